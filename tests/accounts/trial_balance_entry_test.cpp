// The entry rules of the trial-balance buffer and the save of a year.
#include <gtest/gtest.h>

#include "accounts/trial_balance_entry.h"
#include "company_fixture.h"
#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

using B = TTblBufBalance;

// Amounts are fixed-point: the SQL helpers below divide the stored integer by 10000 to print it,
// so 25.5 stands in a table as 255000. Raw SQL in these tests has to write the scaled integer
// itself.
TAmount A(double v) { return TAmount::fromDouble(v); }

// A company with its buffer, the buffer's second cursor and the cells' table.
class Entry : public CompanyWithTables {
public:
    // The second cursor must be open before the duplicate and sub-account rules run, and the
    // buffer is emptied so that the record counts in the tests cover just the rows they add
    // themselves.
    Entry() {
        ws().TblBufCheckExsistance.reset(TTblBufBalance::PublicTable());
        ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        ws().TblBufBalance->SetOrderPrimary();
        ws().TblBufBalance->EmptyZelTable();
        // The codes are chosen as pairs: 4011 lies below 401 and 5121 below 512, for the grouping
        // and derivation rules, and 4012 is left out so that it can be offered for creation.
        for (const char *code : {"401", "4011", "512", "5121", "4511", "45", "601", "701"})
            AddChart(QString::fromLatin1(code), QStringLiteral("حساب"));
        // The template chart as the tests need it, whatever the seed holds.
        Exec(QStringLiteral("DELETE FROM \"ChartTemplate\" WHERE CODE IN ('401','512','451DB','601','701','45')"));
        // 45 is deleted above but not put back, so that the chart account 45 has no template
        // account. There is no plain 451 either, just 451DB, which a 451 account has to be given
        // explicitly.
        for (const char *code : {"401", "512", "451DB", "601", "701"})
            Exec(QStringLiteral("INSERT INTO \"ChartTemplate\" (CODE, NAME) VALUES ('%1', 'x')").arg(QLatin1String(code)));
    }
    // A derived destructor body runs before the base is destroyed, so the two tables opened by the
    // constructor are released while the workspace still exists.
    ~Entry() {
        ws().TblBufCheckExsistance.reset();
        ws().TblAccCmpnt.reset();
    }
    // This is the very cursor the rules under test work on. After a rule has run, reading a field
    // here gives what it wrote to the current row, and moving this cursor changes the row the next
    // rule sees.
    B &buf() { return *ws().TblBufBalance; }
    // Appends a posted buffer row.
    void Row(int line, const char *acc, const char *templ, double d, double c, double sd, double sc, int year = 2024) {
        // The amounts are written as given, with no rule applied, so a test can build a row whose
        // balances contradict its debit and credit. The new row stays current after the post, and
        // many tests call a rule on it at once without positioning first.
        buf().append();
        buf().FldWrInteger(B::LINE, line);
        buf().FldWrInteger(B::YEAR, year);
        SetRowAccount(ws(), QString::fromLatin1(acc));
        SetRowTemplateAccount(ws(), QString::fromLatin1(templ));
        buf().FldWrAmount(B::DEBIT, A(d));
        buf().FldWrAmount(B::CREDIT, A(c));
        buf().FldWrAmount(B::SOLDEDB, A(sd));
        buf().FldWrAmount(B::SOLDECR, A(sc));
        buf().post();
    }
    // Puts the buffer on the row of that line.
    void On(int line) {
        // The walk starts from the first row in primary order and stops with the cursor on the
        // match, which is the whole effect of the call. Without a match the test is marked as
        // failed but goes on, with the cursor past the last row.
        buf().SetOrderPrimary();
        for (buf().first(); !buf().eof(); buf().next())
            if (buf().FldRdInteger(B::LINE) == line) return;
        ADD_FAILURE() << "no line " << line;
    }
    // OLDACCOUNT, the flag and IDENTIF get fixed values so that a carry-over shows which fields it
    // copied: 'old' and 1 should turn up in the next year, 'text' should not. LISTYEAR stays
    // unset, which matters to the rule for the flag.
    void AddCell(const char *code, int year, const char *newAcc, double amount) {
        Exec(QStringLiteral("INSERT INTO \"AccComponents\" (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                            "VALUES ('%1', %2, '%3', 'old', 1, %4, 'text')")
                 .arg(QLatin1String(code))
                 .arg(year)
                 .arg(QLatin1String(newAcc))
                 .arg(TAmount::fromDouble(amount).scaled()));
    }
    // Joining a NULL with || gives NULL, and GROUP_CONCAT skips NULLs. A cell with no NEWACCOUNT
    // or OLDACCOUNT is therefore missing from this text altogether and needs a query of its own. A
    // NULL amount prints as 0, the same as a real zero.
    QString Cells(int year) {
        return Raw(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CODE || ':' || NEWACCOUNT || ':' || OLDACCOUNT || ':' || "
                                  "ISOVERRIDEN || ':' || printf('%g', COALESCE(AMOUNT, 0) / 10000.0) || ':' || COALESCE(IDENTIF, ''), ' '), '') "
                                  "FROM (SELECT * FROM \"AccComponents\" WHERE YEAR = %1 ORDER BY CODE)")
                       .arg(year));
    }
    // One entry per account as code=debit/credit, in order of code, for example 601=100/0. A year
    // without rows gives an empty text and not NULL, so texts from before and after a save can be
    // compared directly.
    QString Balance(int year) {
        return Raw(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(ACCCODE || '=' || printf('%g', DEBIT / 10000.0) || '/' || printf('%g', CREDIT / 10000.0), ' '), '') FROM "
                                  "(SELECT * FROM \"Balance\" WHERE YEAR = %1 ORDER BY ACCCODE)")
                       .arg(year));
    }
};

// BalanceSaveRefusalOf takes the four footers as formatted text, as the screen shows them, so the
// tests have to format their numbers the same way.
QString F(double v) { return FormatAmount(2, false, A(v)); }

}  // namespace

// The outcome is that of the last rule that applies: 2020 is within the range 1900 to 2072, yet
// ends as Exists because a balance of that year is stored. Spaces around the year are ignored, and
// blanks alone count as Missing, not Invalid.
TEST(TrialBalanceEntry, YearCheckLaterRulesOverrideEarlierOnes) {
    Entry fx;
    // This row is what makes 2020 an existing year. With the check disabled the same year gives
    // None, as the last case shows.
    fx.AddBalance({{2020, "401", "401", 10, 10}});
    struct Case {
        const char *text;
        bool enabled;
        TBalanceYearOutcome outcome;
    } cases[] = {
        {"1899", true, TBalanceYearOutcome::Invalid}, {"1900", true, TBalanceYearOutcome::None},
        {"2072", true, TBalanceYearOutcome::None},    {"2073", true, TBalanceYearOutcome::Invalid},
        {"199", true, TBalanceYearOutcome::Invalid},  {"20201", true, TBalanceYearOutcome::Invalid},
        {"", true, TBalanceYearOutcome::Missing},     {"  ", true, TBalanceYearOutcome::Missing},
        {"2020", true, TBalanceYearOutcome::Exists},  {" 2021 ", true, TBalanceYearOutcome::None},
        {"2020", false, TBalanceYearOutcome::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BalanceYearOutcome(*fx.ws().TableBalance, QString::fromLatin1(c.text), c.enabled), c.outcome) << c.text;
    // The messages are compared as whole texts, so a change of wording in the rules has to be made
    // here as well.
    EXPECT_EQ(BalanceYearMessage(TBalanceYearOutcome::Exists), QStringLiteral("هذا الميزان موجود سابقاً"));
    EXPECT_EQ(BalanceYearMessage(TBalanceYearOutcome::Invalid), QStringLiteral("سنة غير صالحة"));
    EXPECT_EQ(BalanceYearMessage(TBalanceYearOutcome::Missing), QStringLiteral("الرجاء إدخال سنة للميزان"));
}

// The difference of each footer pair goes to the side that is short. With debit 100 and credit 40
// the new row gets credit 60. The two pairs are handled apart: 10 and 10 leave debit and credit at
// 0 while 0 and 25.5 still give a debit balance of 25.5.
TEST(TrialBalanceEntry, NewRowIsPrefilledSoThatTheFootersBalance) {
    struct Case {
        BalanceSums footers;
        double debit, credit, soldeDb, soldeCr;
    } cases[] = {
        {{A(100), A(40), A(100), A(40)}, 0, 60, 0, 60},
        {{A(40), A(100), A(40), A(100)}, 60, 0, 60, 0},
        {{A(10), A(10), A(0), A(25.5)}, 0, 0, 25.5, 0},
    };
    Entry fx;
    // AppendBalanceRow raises this counter itself and gives the row the raised value: starting
    // from 3, the rows get 4, 5 and 6. The caller has to keep the variable from one call to the
    // next.
    int lineNumber = 3;
    for (const Case &c : cases) {
        // The footers are passed in and not summed from the buffer, so the cases need not agree
        // with the rows appended before them.
        AppendBalanceRow(fx.buf(), lineNumber, QStringLiteral("2024"), c.footers);
        EXPECT_EQ(fx.buf().FldRdAmount(B::DEBIT), A(c.debit));
        EXPECT_EQ(fx.buf().FldRdAmount(B::CREDIT), A(c.credit));
        EXPECT_EQ(fx.buf().FldRdAmount(B::SOLDEDB), A(c.soldeDb));
        EXPECT_EQ(fx.buf().FldRdAmount(B::SOLDECR), A(c.soldeCr));
        EXPECT_EQ(fx.buf().FldRdInteger(B::YEAR), 2024);
    }
    // Each new row takes the next line; appending posts the row before.
    EXPECT_EQ(lineNumber, 6);
    EXPECT_EQ(fx.buf().FldRdInteger(B::LINE), 6);
    // The last row has no later append to post it, so it is posted by hand before the rows are
    // counted.
    fx.buf().post();
    EXPECT_EQ(fx.buf().recordCount(), 3);
}

// A row is in order when debit less credit equals debit balance less credit balance. 400 and 100
// with 350 and 50 give 300 on both sides, so the split is kept and the result is false. Otherwise
// the difference is put on one side: 0 and 250 become a credit balance of 250.
TEST(TrialBalanceEntry, BalancesAreRederivedAndADebitOnTheNewestRowZeroesTheRest) {
    struct Case {
        double debit, credit, soldeDbBefore, soldeCrBefore, soldeDb, soldeCr;
        bool changed;
    } cases[] = {
        {0, 250, 0, 0, 0, 250, true},
        {400, 100, 0, 0, 300, 0, true},
        {400, 100, 350, 50, 350, 50, false},  // a balanced row keeps its own split
        {0, 0, 10, 0, 0, 0, true},
    };
    Entry fx;
    int line = 0;
    for (const Case &c : cases) {
        fx.Row(++line, "601", "601", c.debit, c.credit, c.soldeDbBefore, c.soldeCrBefore);
        // The result tells whether the row was rewritten. In the last case there is no movement
        // but a balance of 10, so 0 differs from 10 and the balance is cleared.
        EXPECT_EQ(RederiveBalances(fx.buf()), c.changed) << line;
        EXPECT_EQ(fx.buf().FldRdAmount(B::SOLDEDB), A(c.soldeDb)) << line;
        EXPECT_EQ(fx.buf().FldRdAmount(B::SOLDECR), A(c.soldeCr)) << line;
        // The changed row is posted before the next case appends its own.
        fx.buf().TTablePost();
    }

    fx.Row(7, "701", "701", 500, 60, 0, 60);
    EXPECT_FALSE(ZeroOthersAfterDebit(fx.buf(), 8)) << "not the newest row";
    EXPECT_EQ(fx.buf().FldRdAmount(B::CREDIT), A(60));
    // On the newest row the debit of 500 stays and the other three amounts become 0. The debit
    // balance is cleared too, not set to 500, so the row is out of balance until its balances are
    // rederived or typed.
    EXPECT_TRUE(ZeroOthersAfterDebit(fx.buf(), 7));
    EXPECT_EQ(fx.buf().FldRdAmount(B::DEBIT), A(500));
    EXPECT_EQ(fx.buf().FldRdAmount(B::CREDIT), A(0));
    EXPECT_EQ(fx.buf().FldRdAmount(B::SOLDEDB), A(0));
    EXPECT_EQ(fx.buf().FldRdAmount(B::SOLDECR), A(0));
}

// A template account is derived just for a row that has an account, has no template account yet
// and does not begin with 451. The first three characters are then looked up in the template
// chart: 5121 gives 512, while 45 is used whole and not found.
TEST(TrialBalanceEntry, TemplateAccountFromTheFirstThreeCharacters) {
    Entry fx;
    struct Case {
        const char *account, *templ;
        bool derived;
        const char *result;
        bool notInTemplate;
    } cases[] = {
        {"5121", "", true, "512", false},
        {"401", "", true, "401", false},
        {"4011", "", true, "401", false},
        {"45", "", true, "", true},  // shorter than three: the whole account, missing
        {"4511", "", false, "", false},
        {"5121", "601", false, "", false},
        {"", "", false, "", false},
    };
    for (const Case &c : cases) {
        // This call works on the codes passed in and hands back its result.
        // ApplyTemplateDerivation, used further down, does the same for the current row and writes
        // the outcome into it.
        const TemplateDerivation t = DeriveTemplateAccount(fx.ws(), QString::fromLatin1(c.account), QString::fromLatin1(c.templ));
        EXPECT_EQ(t.derived, c.derived) << c.account;
        EXPECT_EQ(t.templateAccount, QString::fromLatin1(c.result)) << c.account;
        EXPECT_EQ(t.notInTemplate, c.notInTemplate) << c.account;
    }

    // On the row: 5121 takes 512 and its name; without 512 in the template chart it is flagged.
    fx.Row(1, "5121", "", 10, 0, 10, 0);
    EXPECT_TRUE(ApplyTemplateDerivation(fx.ws()));
    EXPECT_EQ(fx.buf().FldRdString(B::TEMPLATEACCOUNT), QStringLiteral("512"));
    EXPECT_EQ(fx.buf().FldRdString(B::EQUIVACCOUNT), QStringLiteral("512"));
    // The name expected here is the one the constructor gave the chart's accounts, not the 'x' of
    // the template chart.
    EXPECT_EQ(fx.buf().FldRdString(B::ACCNAME), QStringLiteral("حساب"));
    EXPECT_FALSE(fx.buf().FldRdBoolean(B::NOTINTEMPLATE));
    fx.buf().post();
    // The account is the same as before, and just the template chart has changed. The rule still
    // reports that it acted, but it now leaves the template account empty and sets the flag.
    fx.Exec(QStringLiteral("DELETE FROM \"ChartTemplate\" WHERE CODE = '512'"));
    fx.Row(2, "5121", "", 10, 0, 10, 0);
    EXPECT_TRUE(ApplyTemplateDerivation(fx.ws()));
    EXPECT_TRUE(fx.buf().FldRdBoolean(B::NOTINTEMPLATE));
    EXPECT_EQ(fx.buf().FldRdString(B::TEMPLATEACCOUNT), QString());
    fx.buf().post();
    // 451x waits for the list.
    fx.Row(3, "4511", "", 10, 0, 10, 0);
    EXPECT_FALSE(ApplyTemplateDerivation(fx.ws()));
    EXPECT_EQ(fx.buf().FldRdString(B::TEMPLATEACCOUNT), QString());
    // A template account set by hand fills EQUIVACCOUNT as well, just as a derived one does. The
    // two fields have to stay equal.
    SetRowTemplateAccount(fx.ws(), QStringLiteral("451DB"));
    EXPECT_EQ(fx.buf().FldRdString(B::EQUIVACCOUNT), QStringLiteral("451DB"));
}

// Three rules look at the other rows when the account is left: a shorter code that already has
// amounts, a longer code below this one, and the same code again. The first two refuse the account
// and hold the focus there. The third just warns and sends the focus on.
TEST(TrialBalanceEntry, GroupingSubAccountAndDuplicateRulesOnLeavingTheAccount) {
    const QString grouping = QStringLiteral("لقد تمّ إدخال أرصدة لحساب التجميع مسبقاً، الرجاء إدخال حساب آخر");
    const QString sub = QStringLiteral("لقد تمّ إدخال أرصدة لحساب جزئي مسبقاً، الرجاء إدخال حساب آخر");
    const QString duplicate = QStringLiteral("إنتبه! لقد تم إدخال هذا الحساب من قبل");
    // Both modes are switched on. The fifth value is left out and so is false, which means that
    // the user has not yet been told of a duplicate.
    const BalanceKeyInput tabInAccount{Qt::Key_Tab, colAccount, true, true};
    {
        Entry fx;
        fx.Row(1, "401", "401", 100, 0, 100, 0);
        fx.Row(2, "4011", "401", 0, 100, 0, 100);
        BalanceKeyDecision d = BalanceKeyDown(fx.ws(), tabInAccount);
        EXPECT_EQ(d.messages, QStringList{grouping}) << "4011 after 401";
        EXPECT_EQ(d.key, BalanceKeyDecision::Discard);
        EXPECT_EQ(d.focusColumn, colAccount);
        fx.On(1);
        d = BalanceKeyDown(fx.ws(), tabInAccount);
        EXPECT_EQ(d.messages, QStringList{sub}) << "401 with 4011 below it";
        EXPECT_EQ(d.key, BalanceKeyDecision::Discard);
    }
    {
        Entry fx;
        fx.Row(1, "401", "601", 100, 0, 100, 0);
        // The two rows have different template accounts on purpose: the change from 701 to 601
        // proves that the rule overwrote what the row held.
        fx.Row(2, "401", "701", 0, 100, 0, 100);
        // Tab in the account column: the warning sends the focus on to the template column.
        BalanceKeyDecision d = BalanceKeyDown(fx.ws(), tabInAccount);
        EXPECT_EQ(d.messages, QStringList{duplicate});
        EXPECT_EQ(d.focusColumn, colTemplate);
        EXPECT_EQ(fx.buf().FldRdString(B::TEMPLATEACCOUNT), QStringLiteral("601")) << "takes the other row's template";
        EXPECT_EQ(d.key, BalanceKeyDecision::Discard) << "the Tab is spent reaching the template column";
        // Told once already: the rules go on as for any account, and the template chosen since stays.
        SetRowTemplateAccount(fx.ws(), QStringLiteral("701"));
        // The last value says that the duplicate was already reported. Without it the warning
        // would come back on every Tab, and the template account just chosen would be replaced by
        // 601 again.
        d = BalanceKeyDown(fx.ws(), {Qt::Key_Tab, colAccount, true, true, true});
        EXPECT_EQ(d.messages, QStringList());
        EXPECT_TRUE(d.post);
        EXPECT_EQ(d.key, BalanceKeyDecision::AsIs);
        EXPECT_EQ(fx.buf().FldRdString(B::TEMPLATEACCOUNT), QStringLiteral("701"));
        // The column exit's form skips rows of line 0 or below.
        fx.Row(0, "701", "701", 1, 0, 1, 0);
        fx.Row(3, "701", "", 0, 1, 0, 1);
        EXPECT_FALSE(FindDuplicateAccount(fx.ws(), QStringLiteral("701"), 3, true).found);
        EXPECT_TRUE(FindDuplicateAccount(fx.ws(), QStringLiteral("701"), 3, false).found);
    }
    {
        Entry fx;
        fx.Row(1, "4511", "451DB", 100, 0, 100, 0);
        fx.Row(2, "4511", "", 0, 100, 0, 100);
        // The rule reports the duplicate but leaves the template account empty, although the other
        // row of 4511 has 451DB to offer.
        EXPECT_TRUE(ApplyDuplicateRule(fx.ws(), true));
        EXPECT_EQ(fx.buf().FldRdString(B::TEMPLATEACCOUNT), QString()) << "a 451 account chooses its own";
    }
}

// One key press is judged by the state of the row, the column and the mode. An expected key of
// Left means that the key is turned into another one, AsIs that the grid handles it as pressed.
TEST(TrialBalanceEntry, KeyDownRulesWhileModifying) {
    const QString unbalanced = QStringLiteral(
        "على الارصدة المدينة والدائنة لهذا الحساب ان تكون معادلة للمدين والدائن، الرجاء اعادة النظر بالقيم المدخلة");
    using D = BalanceKeyDecision;
    struct Case {
        const char *what;
        const char *acc, *templ;
        double d, c, sd, sc;
        bool otherRows;
        BalanceKeyInput in;
        D expected;
    } cases[] = {
        {"unbalanced row, Down", "601", "601", 100, 0, 50, 0, false, {Qt::Key_Down, colDebit, true, false},
         {D::Left, {unbalanced}, colDebit, true, false, false}},
        {"unbalanced row, Enter in the last column", "601", "601", 100, 0, 50, 0, false,
         {Qt::Key_Return, colSoldeCr, true, false}, {D::Left, {unbalanced}, colDebit, false, false, false}},
        {"unbalanced row, Tab elsewhere passes", "601", "601", 100, 0, 50, 0, false, {Qt::Key_Tab, colSoldeDb, true, false},
         {D::AsIs, {}, -1, true, false, false}},
        {"no movement with an account, Up", "601", "601", 0, 0, 0, 0, false, {Qt::Key_Up, colDebit, true, false},
         {D::Left, {}, colAccount, true, false, false}},
        {"no movement, no account, Down", "", "", 0, 0, 0, 0, true, {Qt::Key_Down, colAccount, true, false},
         {D::AsIs, {}, colAccount, true, true, false}},
        {"amount without account among other rows", "", "", 0, 60, 0, 60, true, {Qt::Key_Tab, colDebit, true, false},
         {D::Left, {}, colAccount, false, true, false}},
        {"amount without account alone", "", "", 0, 60, 0, 60, false, {Qt::Key_Tab, colDebit, true, false},
         {D::Left, {QStringLiteral("يجب إدخال أرقام حسابية")}, colAccount, false, false, false}},
        {"amount without template account", "4511", "", 10, 0, 10, 0, false, {Qt::Key_Home, colCredit, true, false},
         {D::Left, {QStringLiteral("يجب إدخال رقم الحساب وفقاً للتصميم المحاسبي")}, colTemplate, false, false, false}},
        {"space opens the list", "601", "601", 10, 0, 10, 0, false, {Qt::Key_Space, colTemplate, true, false},
         {D::AsIs, {}, -1, false, false, true}},
        {"Right is not a leaving key", "", "", 0, 60, 0, 60, false, {Qt::Key_Right, colDebit, true, false},
         {D::AsIs, {}, -1, false, false, false}},
        {"creating only: no entry rules", "", "", 0, 60, 0, 60, false, {Qt::Key_Tab, colDebit, false, true},
         {D::AsIs, {}, -1, false, false, false}},
    };
    // A rule may post or change rows, so each case gets a buffer of its own.
    for (const Case &c : cases) {
        Entry fx;
        // The other row is complete and balanced, so that it cannot set off a rule itself.
        if (c.otherRows) fx.Row(1, "701", "701", 5, 0, 5, 0);
        fx.Row(2, c.acc, c.templ, c.d, c.c, c.sd, c.sc);
        fx.On(2);
        // The decision is compared as a whole, so an extra message, a wrong focus or an unexpected
        // post fails the case as well as a wrong key.
        EXPECT_EQ(BalanceKeyDown(fx.ws(), c.in), c.expected) << c.what;
    }
}

// The credit is written but not posted, as when the user has just typed it. Leaving the column has
// to settle the balances first: 0 less 250 gives a credit balance of 250.
TEST(TrialBalanceEntry, LeavingTheCreditColumnRederivesTheBalances) {
    Entry fx;
    fx.Row(1, "601", "601", 0, 0, 0, 0);
    fx.buf().edit();
    fx.buf().FldWrAmount(B::CREDIT, A(250));
    const BalanceKeyDecision d = BalanceKeyDown(fx.ws(), {Qt::Key_Tab, colCredit, true, true});
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(fx.buf().FldRdAmount(B::SOLDEDB), A(0));
    EXPECT_EQ(fx.buf().FldRdAmount(B::SOLDECR), A(250));
    // The edit is closed by the rule and not by the test, which does not post after writing the
    // credit.
    EXPECT_EQ(fx.buf().state(), dataset::DataSetState::Browse) << "posted before the account checks";
}

// Digits are typed without a question; leaving the cell settles the code: the chart's code is
// taken, an unfinished one (a beginning of chart codes) and a refused one give back the account as
// it was, and only a code no chart account begins with is offered for creation, once.
TEST(TrialBalanceEntry, ATypedAccountIsSettledWhenTheCellIsLeft) {
    // This one fixture serves the whole test, including the loop of cases, so an account created
    // by one case is in the chart for those after it.
    Entry fx;
    // The typing functions return the new text of the cell and, when the chart has that code, move
    // the chart to it. A code that is not there, such as 9, is accepted without a question, since
    // it may be a beginning.
    EXPECT_EQ(TypeAccountDigit(fx.ws(), QStringLiteral("40"), u'1'), QStringLiteral("401"));
    EXPECT_EQ(fx.ws().TableChart->FldRdString(TTableChart::CODE), QStringLiteral("401")) << "the chart follows";
    EXPECT_EQ(TypeAccountDigit(fx.ws(), QString(), u'9'), QStringLiteral("9"));
    EXPECT_EQ(TypeAccountBackspace(fx.ws(), QStringLiteral("4012")), QStringLiteral("401"));
    EXPECT_EQ(fx.ws().TableChart->FldRdString(TTableChart::CODE), QStringLiteral("401"));
    EXPECT_TRUE(scriptedPrompts().all().empty()) << "typing asks nothing";

    EXPECT_TRUE(ChartHasAccountsBeginningWith(fx.ws(), QStringLiteral("4")));
    EXPECT_TRUE(ChartHasAccountsBeginningWith(fx.ws(), QStringLiteral("401")));
    EXPECT_FALSE(ChartHasAccountsBeginningWith(fx.ws(), QStringLiteral("4012")));
    // A % in the typed text is an ordinary character. Were it taken as a wildcard, 4% would match
    // 401 and the code would pass for an unfinished one.
    EXPECT_FALSE(ChartHasAccountsBeginningWith(fx.ws(), QStringLiteral("4%"))) << "no pattern";

    // The case that really creates 4012 has to stay last. Once the chart holds that code, the
    // cases before it would be accepted without a question and their counts would be wrong.
    const struct {
        const char *typed, *before;
        int answer;                         // to the question, when it is asked: 1 Yes, 0 No
        std::optional<const char *> named;  // the dialog's name; none: cancelled
        const char *account;
        bool refused;
        int questions, dialogs;
    } cases[] = {
        {"401", "", 0, {}, "401", false, 0, 0},
        {"", "401", 0, {}, "", false, 0, 0},
        {"40", "512", 1, {}, "512", true, 0, 0},  // unfinished: 401 and 4011 begin with it
        {"4012", "401", 0, {}, "401", true, 1, 0},
        {"4012", "", 1, {}, "", true, 1, 1},
        {"4012", "401", 1, "صندوق", "4012", false, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " after " + c.before);
        // The recorded prompts are shared and outlive a case. Clearing them first keeps the count
        // of questions, and the first entry read below, those of this case.
        scriptedPrompts().clear();
        // The answer is laid ready even when no question is expected. For 40 it is Yes, so a
        // question asked by mistake would go on to the dialog and show in both counts.
        scriptedPrompts().answer({c.answer == 1});
        int dialogs = 0;
        // This stands in for the dialog that names a new account. An empty result means cancelled,
        // and the account then goes back to what it was, just as after a No.
        const AccountCreator create = [&](const QString &aCandidate) -> std::optional<QString> {
            ++dialogs;
            EXPECT_EQ(aCandidate, QLatin1String(c.typed));
            if (!c.named) return std::nullopt;
            return QString::fromUtf8(*c.named);
        };
        // The third argument is the account before typing, which comes back on a refusal: 4012
        // typed over 401 and declined gives 401, with the focus kept in the account column.
        const AccountTyping t = SettleTypedAccount(fx.ws(), QString::fromUtf8(c.typed), QString::fromUtf8(c.before), create);
        EXPECT_EQ(t.account, QString::fromUtf8(c.account));
        EXPECT_EQ(t.focusAccountColumn, c.refused);
        EXPECT_EQ(dialogs, c.dialogs);
        const QStringList asked = scriptedPrompts().texts(RecordedPrompt::Confirm);
        // The check has to stop the test here, since the lines below read the first question and
        // would go out of range if there were none.
        ASSERT_EQ(asked.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(asked[0], QStringLiteral("حساب %1 غير موجود في لائحة الحسابات العامة هل تريد إنشاءه؟").arg(QLatin1String(c.typed)));
            EXPECT_EQ(scriptedPrompts().all()[0].caption, QStringLiteral("Zelvana"));
        }
    }
    // The last case has stored the account with the name from the dialog, and the chart stands on
    // it.
    EXPECT_EQ(ChartNameOf(fx.ws(), QStringLiteral("4012"), false), QStringLiteral("صندوق"));
    EXPECT_EQ(fx.ws().TableChart->FldRdString(TTableChart::CODE), QStringLiteral("4012"));
}

// The refusals of the save, in their order. The grid adds an empty row after the last one typed;
// the save drops it before the row checks, while a last row holding anything typed keeps its
// refusal.
TEST(TrialBalanceEntry, EachRefusalOfTheSave) {
    // The footers are given apart from the rows, so a case can fail on the footers alone. The
    // rules run in the order of the cases: empty balance, footers, year, last row, then the
    // earlier rows. A case for a later rule has to satisfy those before it.
    struct RowSpec {
        int line;
        const char *acc, *templ;
        double d, c, sd, sc;
    };
    struct Case {
        const char *what;
        std::vector<RowSpec> rows;
        double fd, fc, fsd, fsc;
        const char *year;
        std::optional<BalanceSaveRefusal> refusal;
        bool gridRow = false;  // the grid's own empty row follows the typed ones
    };
    // The second value places the message in a balloon at the year, and the third is the column to
    // focus, with -1 where the refusal names none.
    const auto R = [](const char *m, bool balloon, int col) { return BalanceSaveRefusal{QString::fromUtf8(m), balloon, col}; };
    // Template account 999 is not among the codes the constructor inserts and serves for a row
    // without one. The earlier row without account has balances of 5 and 5 with no movement, so it
    // is in balance and just its missing account is refused.
    const Case cases[] = {
        {"empty", {}, 0, 0, 0, 0, "2024", R("لا يمكن ترك الميزان فارغاً", false, -1)},
        {"debit footers differ", {{1, "601", "601", 100, 0, 100, 0}}, 100, 0, 100, 0, "2024",
         R("يجب على الأرصدة المدينة والدائنة أن تكون معادلة للمدين و الدائن", false, -1)},
        {"balance footers differ", {{1, "601", "601", 100, 0, 100, 0}}, 100, 100, 100, 0, "2024",
         R("يجب على الأرصدة المدينة والدائنة أن تكون معادلة للمدين و الدائن", false, -1)},
        {"no year", {{1, "601", "601", 100, 100, 0, 0}}, 100, 100, 0, 0, " ", R("الرجاء إدخال سنة للميزان", true, -1)},
        {"last row with an amount but no account",
         {{1, "601", "601", 100, 0, 100, 0}, {2, "", "", 0, 100, 0, 100}}, 100, 100, 100, 100, "2024",
         R("يجب إدخال أرقام حسابية", false, colAccount)},
        {"last row without template account",
         {{1, "601", "601", 100, 0, 100, 0}, {2, "701", "999", 0, 100, 0, 100}}, 100, 100, 100, 100, "2024",
         R("يجب إدخال رقم الحساب وفقاً للتصميم المحاسبي", false, -1)},
        {"last row empty", {{1, "601", "601", 100, 100, 0, 0}, {2, "701", "701", 0, 0, 0, 0}}, 100, 100, 0, 0, "2024",
         R("لا يمكن ترك السطر فارغاً", false, colAccount)},
        {"an earlier row without account",
         {{1, "", "601", 0, 0, 5, 5}, {2, "701", "701", 100, 100, 0, 0}}, 100, 100, 5, 5, "2024",
         R("يجب إدخال أرقام حسابية", false, colAccount)},
        {"complete", {{1, "601", "601", 100, 0, 100, 0}, {2, "701", "701", 0, 100, 0, 100}}, 100, 100, 100, 100, "2024",
         std::nullopt},
        {"complete, then the grid's own row", {{1, "601", "601", 100, 0, 100, 0}, {2, "701", "701", 0, 100, 0, 100}}, 100,
         100, 100, 100, "2024", std::nullopt, true},
        {"only the grid's own row", {}, 0, 0, 0, 0, "2024", R("لا يمكن ترك الميزان فارغاً", false, -1), true},
        {"the grid's own row after a row without template account",
         {{1, "601", "601", 100, 0, 100, 0}, {2, "701", "999", 0, 100, 0, 100}}, 100, 100, 100, 100, "2024",
         R("يجب إدخال رقم الحساب وفقاً للتصميم المحاسبي", false, -1), true},
        {"a typed last row with only a template account",
         {{1, "601", "601", 100, 0, 100, 0}, {2, "701", "701", 0, 100, 0, 100}, {3, "", "601", 0, 0, 0, 0}}, 100, 100,
         100, 100, "2024", R("لا يمكن ترك السطر فارغاً", false, colAccount)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Entry fx;
        for (const RowSpec &r : c.rows) fx.Row(r.line, r.acc, r.templ, r.d, r.c, r.sd, r.sc);
        if (c.gridRow) {
            // AppendBalanceRow raises the counter, so starting from the number of typed rows gives
            // the next line, 3 after two rows. The footers of these cases agree in pairs, so the
            // pre-filled amounts are 0 and the row is truly empty.
            int line = int(c.rows.size());
            AppendBalanceRow(fx.buf(), line, QStringLiteral("2024"), {A(c.fd), A(c.fc), A(c.fsd), A(c.fsc)});
        }
        const std::optional<BalanceSaveRefusal> got =
            BalanceSaveRefusalOf(fx.ws(), F(c.fd), F(c.fc), F(c.fsd), F(c.fsc), QString::fromLatin1(c.year));
        // A mismatch ends the test here, because the lines below read the refusal and would
        // otherwise open an empty one.
        ASSERT_EQ(got.has_value(), c.refusal.has_value());
        // The typed rows stay, without the grid's own.
        EXPECT_EQ(fx.buf().recordCount(), int(c.rows.size()));
        if (!got) {
            // The accepted cases hold the same two rows, so one expected text serves them. The
            // false means that no cells are carried over.
            SaveTrialBalance(fx.ws(), 2024, false);
            EXPECT_EQ(fx.Balance(2024), QStringLiteral("601=100/0 701=0/100"));
            continue;
        }
        EXPECT_EQ(got->message, c.refusal->message);
        EXPECT_EQ(got->balloonOnYear, c.refusal->balloonOnYear);
        EXPECT_EQ(got->focusColumn, c.refusal->focusColumn);
    }
}

// The last argument of SaveTrialBalance tells a new year from a modified one. For a new year the
// cells of the year before replace whatever the year holds; for a modified one its cells are left
// as they are.
TEST(TrialBalanceEntry, NewYearCarriesTheCellListsOverAndAModifiedYearLeavesThem) {
    Entry fx;
    fx.AddCell("S11_1", 2023, "601;602", 1500);
    fx.AddCell("S12_4", 2023, "701", 20);
    // This cell belongs to the year being saved and has no counterpart in 2023, so it shows
    // whether the old rows are removed before the copy.
    fx.AddCell("S11_9", 2024, "stale", 3);
    // A list the user set, as the cell's menu leaves it, and an amount he typed over a pre-filled line.
    fx.Exec(QStringLiteral("INSERT INTO \"AccComponents\" (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, LISTYEAR) "
                           "VALUES ('S16_1', 2023, '60', 'old', 1, 2023)"));
    // There is no list here, just an amount of 1234, so the flag is set on account of the amount
    // alone and must not go on.
    fx.Exec(QStringLiteral("INSERT INTO \"AccComponents\" (CODE, YEAR, ISOVERRIDEN, AMOUNT) VALUES ('S13_2', 2023, 1, 12340000)"));
    // A computed line keeps its design list in both list fields: 0 typed over it, then an amount; an
    // empty list of the user's on a cell whose design list is "22".
    fx.Exec(QStringLiteral("INSERT INTO \"AccComponents\" (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT) VALUES "
                           "('S14_270_1', 2023, '51', '51', 1, 0), ('S14_130_2', 2023, '51', '51', 1, 7770000)"));
    // NEWACCOUNT stays NULL and LISTYEAR is set. That is what tells a list the user emptied from a
    // cell he gave no list: here the flag must go on although there are no accounts to copy.
    fx.Exec(QStringLiteral("INSERT INTO \"AccComponents\" (CODE, YEAR, OLDACCOUNT, ISOVERRIDEN, LISTYEAR) "
                           "VALUES ('S11_5', 2023, '22', 1, 2023)"));
    fx.Row(1, "601", "601", 100, 0, 100, 0);
    fx.Row(2, "701", "701", 0, 100, 0, 100);

    // The flag is kept where LISTYEAR is set or the two lists differ, as 701 and 'old' do.
    // S14_130_2 has 51 in both and no LISTYEAR, so its flag falls to 0.
    SaveTrialBalance(fx.ws(), 2024, true);
    // The flag goes on with the user's list, whatever was typed in the same record; the amount and
    // the text stay in their year.
    EXPECT_EQ(fx.Cells(2024), QStringLiteral("S11_1:601;602:old:1:0: S12_4:701:old:1:0: S14_130_2:51:51:0:0: "
                                             "S14_270_1:51:51:0:0: S16_1:60:old:1:0:"))
        << "codes and accounts only; the year's own rows are gone";
    // Cells leaves out records with a NULL list and prints a NULL amount as 0. This query shows
    // both, with 'none' for an amount that was not carried over.
    const QString flagAndAmount = QStringLiteral("SELECT ISOVERRIDEN || ':' || IFNULL(AMOUNT, 'none') FROM \"AccComponents\" "
                                                 "WHERE YEAR = 2024 AND CODE = '%1'");
    EXPECT_EQ(fx.Raw(flagAndAmount.arg("S13_2")), QStringLiteral("0:none"))
        << "a typed amount is its year's own: the next year's line starts from its pre-fill";
    EXPECT_EQ(fx.Raw(flagAndAmount.arg("S14_270_1")), QStringLiteral("0:none"))
        << "a 0 typed over a computed line is its year's own: its design list is not the user's";
    EXPECT_EQ(fx.Raw(flagAndAmount.arg("S11_5")), QStringLiteral("1:none")) << "an empty list of the user's goes on";
    // The source year must come through unchanged, amounts and texts included. S13_2 and S11_5 are
    // absent here because their NEWACCOUNT is NULL, not because they were deleted.
    EXPECT_EQ(fx.Cells(2023), QStringLiteral("S11_1:601;602:old:1:1500:text S12_4:701:old:1:20:text S14_130_2:51:51:1:777: "
                                             "S14_270_1:51:51:1:0: S16_1:60:old:1:0:"));
    EXPECT_EQ(fx.Balance(2024), QStringLiteral("601=100/0 701=0/100"));

    // Two changes that a second carry-over would betray: S13_1 would appear in 2024, and the
    // amount of 7 in S11_1 would be lost.
    fx.AddCell("S13_1", 2023, "801", 1);
    fx.Exec(QStringLiteral("UPDATE \"AccComponents\" SET AMOUNT = 70000 WHERE YEAR = 2024 AND CODE = 'S11_1'"));
    SaveTrialBalance(fx.ws(), 2024, false);
    EXPECT_EQ(fx.Cells(2024), QStringLiteral("S11_1:601;602:old:1:7: S12_4:701:old:1:0: S14_130_2:51:51:0:0: "
                                             "S14_270_1:51:51:0:0: S16_1:60:old:1:0:"));
}

// The balance and the cells differ in weight. A failure to write the balance throws and leaves
// both tables as they were, while a failure to copy the cells is swallowed and the balance is
// still saved.
TEST(TrialBalanceEntry, ACarryOverErrorIsIgnoredAndARewriteErrorUndoesEverything) {
    Entry fx;
    // The stored balance differs from the one in the buffer, so that a half-done rewrite would
    // show: 5 and 5 have to come back after the error.
    fx.AddBalance({{2024, "601", "601", 5, 5}});
    fx.AddCell("S11_1", 2023, "601", 0);
    fx.AddCell("S11_1", 2024, "keep", 9);
    fx.Row(1, "601", "601", 100, 0, 100, 0);
    fx.Row(2, "701", "701", 0, 100, 0, 100);
    const QString balanceBefore = fx.Balance(2024);
    const QString cellsBefore = fx.Cells(2024);

    // The trigger refuses inserts but not deletes, so the old rows can already be gone when the
    // error comes. The check proves that they are restored.
    fx.Exec(QStringLiteral("CREATE TRIGGER fail_balance BEFORE INSERT ON \"Balance\" BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_ANY_THROW(SaveTrialBalance(fx.ws(), 2024, true));
    EXPECT_EQ(fx.Balance(2024), balanceBefore);
    EXPECT_EQ(fx.Cells(2024), cellsBefore);
    EXPECT_EQ(fx.buf().recordCount(), 2) << "the buffer keeps the rows";
    // The first trigger has to go before the second part, or the save would fail on the balance
    // again and not reach the outcome under test.
    fx.Exec(QStringLiteral("DROP TRIGGER fail_balance"));

    fx.Exec(QStringLiteral("CREATE TRIGGER fail_cells BEFORE INSERT ON \"AccComponents\" BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The save is repeated with the rows still in the buffer after the first failure, without
    // entering them again.
    EXPECT_NO_THROW(SaveTrialBalance(fx.ws(), 2024, true));
    EXPECT_EQ(fx.Balance(2024), QStringLiteral("601=100/0 701=0/100"));
    // The 'keep' cell of 2024 would be replaced by a carry-over that worked. It has to survive a
    // failed one, so the removal of the year's cells is undone together with the copy.
    EXPECT_EQ(fx.Cells(2024), cellsBefore) << "the failed carry-over is undone whole";
}
