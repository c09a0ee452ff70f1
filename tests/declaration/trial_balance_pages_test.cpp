// The eight trial-balance pages over small companies whose buffer the real roll-up fills: the lines
// of each account, the account numbers of 451, page 8's totals, and the nature checks with their
// error rows (texts, labels, XML cells and order).
#include <gtest/gtest.h>

#include <set>

#include "accounts/balance_rollups.h"
#include "core/tables/company_tables.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "declaration/pages/trial_balance_pages.h"
#include "page_fixture.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

constexpr int kYear = DeclarationCompany::kYear;
// The previous-balance columns of the declaration year come from the rows of this year.
constexpr int kPrev = kYear - 1;

const QString kLabel = QStringLiteral("الميزان العام");
// Differs from kLabel by its trailing space alone. Some accounts are reported under this form, so
// trimming it would break the comparisons for 280 and 290.
const QString kBlank = QStringLiteral("الميزان العام ");
const QString kWrong = QStringLiteral("قيمة خاطئة");

// The order matters: the pages share one run, and the error rows are compared in the order in
// which the pages add them.
const QStringList kPages = {"SH15P1", "SH15P2", "SH15P3", "SH15P4", "SH15P5", "SH15P6", "SH15P7", "SH15P8"};

// A trial-balance row: year, own code, template account, DEBIT, CREDIT, SOLDEDB, SOLDECR.
struct BalanceRow {
    // The test companies fill this by position, with debit before credit in both pairs.
    int year;
    const char *account;
    // The account of the declaration's chart that the row rolls up to. It is mostly three digits,
    // but 451 is split into 451DB and 451CR.
    const char *templ;
    double debit, credit, soldeDb, soldeCr;
};

// Holds one company from its trial balance to its written pages. The constructor fills the buffer,
// a test may then add buffer rows through ws(), and Export must run before the cells, the amounts
// or the document are read.
class Company {
public:
    explicit Company(const std::vector<BalanceRow> &aRows) {
        // AddRecord takes the credit movement before the debit one, the reverse of BalanceRow,
        // while the two balances keep their order. The running m_line gives each record its own
        // line number.
        for (const BalanceRow &r : aRows)
            m_c.ws().TableBalance->AddRecord(QString::fromLatin1(r.account), r.credit, r.debit, r.soldeDb, r.soldeCr,
                                             ++m_line, r.year, 0, 0, 0, 0, QString(), false,
                                             QString::fromLatin1(r.templ));
        // Must come after all the records are added, because the pages read the rolled-up buffer.
        // Export does not fill it again, so rows that a test appends to the buffer later are still
        // there.
        FillBufBalanceByTemplate(m_c.ws(), kYear);
    }

    // Runs the eight pages of the compiled-in template in order; the error rows without the header.
    QVector<TDeclarationError> Export() {
        // Each call starts from a fresh template and a fresh run, so error rows of an earlier call
        // do not add up.
        m_doc = LoadDeclarationTemplate();
        m_run = std::make_unique<PageRun>(m_c, *m_doc);
        for (const QString &code : kPages) {
            const PageWriter *w = FindPageWriter(code);
            // A non-fatal check, since this function returns a value; the test on the next line
            // keeps a missing writer from being called.
            EXPECT_TRUE(w) << code.toStdString();
            if (w) w->Write(m_run->ctx(), PageOf(*m_doc, code));
        }
        return m_run->errors().Errors();
    }

    // Looks the cell up by its line number in the written document. A missing line is recorded as
    // a failure and an empty cell is returned, so that the test can go on with its other lines.
    FCG CellOf(const QString &aPage, int aLine) {
        const FCGList cells = PageOf(*m_doc, aPage).Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aLine) return cells.Get_Item(i);
        ADD_FAILURE() << aPage.toStdString() << " has no cell " << aLine;
        return FCG();
    }
    QString Cell(const QString &aPage, int aLine) { return CellOf(aPage, aLine).Get_Cell_Value(); }
    double Amount(const QString &aPage, int aLine) {
        const FCList lines = PageOf(*m_doc, aPage).Get_FC();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines.Get_Item(i).Get_Int_Line_No() == aLine) return lines.Get_Item(i).Get_Submitted_AMT();
        ADD_FAILURE() << aPage.toStdString() << " has no amount line " << aLine;
        // No expected amount in these tests is negative, so this value cannot be taken for a
        // match.
        return -1;
    }
    pugi::xml_document &doc() { return *m_doc; }
    // Lets a test put rows straight into the roll-up buffer, for values that BalanceRow cannot
    // carry.
    TZelWorkspace &ws() { return m_c.ws(); }

private:
    DeclarationCompany m_c;
    int m_line = 0;
    std::unique_ptr<pugi::xml_document> m_doc;
    // Declared after the company and the document it is built from, so it goes away before them.
    std::unique_ptr<PageRun> m_run;
};

// The third field is the same for each check of these pages; what tells the rows apart is the
// label, the rule text and the account in aXml.
TDeclarationError Row(const QString &aLabel, const QString &aRule, const QString &aXml) {
    return {aLabel, aRule, kWrong, aXml};
}

// For accounts that must stand on the credit side. A debit balance is enough to fail, even beside
// a larger credit one: 101 with 10 and 50 gives this text.
QString CreditText(const char *aCode) {
    return QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يكون دائن").arg(QLatin1String(aCode));
}
// The mirror of CreditText: a credit balance of 2 on 125, 221 or 335 gives it.
QString DebitText(const char *aCode) {
    return QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يكون مدين").arg(QLatin1String(aCode));
}
// For accounts whose balance must equal the net movement on the side where that net falls.
// Movements of 100 and 0 need a debit balance of 100, so 181 without a balance fails.
QString MatchText(const char *aCode) {
    return QStringLiteral("رصيد حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يساوي دائن - مدين").arg(QLatin1String(aCode));
}
// The same kind of balance rule as MatchText in another wording, used for 512, 519 and 580. The
// two texts are not interchangeable in the expected rows.
QString ParentText(const char *aCode) {
    return QStringLiteral("رصيد حساب أب رقم %1 يجب أن يساوي دائن - مدين").arg(QLatin1String(aCode));
}

// ---- an empty trial balance ----------------------------------------------------------------------

TEST(TrialBalancePages, AnEmptyTrialBalanceGivesZerosEverywhereEmptyTotalsAndNoRow) {
    // No record at all, so the roll-up has nothing to sum and the pages must still write each of
    // their cells.
    Company c({});
    EXPECT_TRUE(c.Export().isEmpty());
    for (const QString &code : kPages) {
        const Attached_Form page = PageOf(c.doc(), code);
        ASSERT_TRUE(page) << code.toStdString();
        const FCGList cells = page.Get_FCG();
        // Without this a page with no cells would pass the loop below unchecked.
        ASSERT_GT(cells.Count(), 0);
        for (int i = 0; i < cells.Count(); ++i) {
            const FCG cell = cells.Get_Item(i);
            // Lines from 1634 on page 8 are the column totals. With an empty buffer they are
            // written as empty text, while an account without rows gets "0".
            const bool total = code == "SH15P8" && cell.Get_Int_Line_No() >= 1634;
            EXPECT_EQ(cell.Get_Cell_Value(), total ? QString() : QStringLiteral("0"))
                << code.toStdString() << " " << cell.Get_Int_Line_No();
            EXPECT_EQ(cell.Get_Cell_Type(), 1) << code.toStdString() << " " << cell.Get_Int_Line_No();
        }
        const FCList lines = page.Get_FC();
        // Page 8 is the one page without amount lines; the other seven have both kinds.
        EXPECT_EQ(lines.Count() > 0, code != "SH15P8") << code.toStdString();
        for (int i = 0; i < lines.Count(); ++i) EXPECT_EQ(lines.Get_Item(i).Get_Submitted_AMT(), 0.0);
    }
}

// ---- one company over two years --------------------------------------------------------------------

class TrialBalanceCompany : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so each test below gets its own company
    // and runs its own Export. A change to one row here can move the results of both tests.
    Company c{{
        // Page 1: 101 with a debit balance beside a larger credit one; 130 with both balances; 109
        // with equal movements; 181 with a movement and no balance; 186 on amount lines.
        {kYear, "1011", "101", 0, 0, 10, 50},
        {kYear, "1301", "130", 0, 0, 5, 7},
        {kYear, "1091", "109", 20, 20, 0, 0},
        {kYear, "1811", "181", 100, 0, 0, 0},
        {kYear, "1861", "186", 1234.56, 0, 1234.56, 0},
        // Page 2: 211 only in the year before; 212 fed by two rows; 280 fails under the blank label.
        {kPrev, "2111", "211", 0, 0, 80, 0},
        {kYear, "2121", "212", 10, 0, 10, 0},
        {kYear, "2122", "212", 5, 0, 5, 0},
        {kPrev, "2122", "212", 0, 0, 3, 0},
        {kYear, "2801", "280", 0, 0, 1, 0},
        // Page 3: 282 (plain label) and 290 (blank) fail; 401 passes its net-balance rule.
        {kYear, "2821", "282", 0, 0, 1, 0},
        {kYear, "2901", "290", 0, 0, 1, 0},
        {kYear, "4011", "401", 100, 0, 150, 50},
        // Page 4: 403 on cells and 411 on amount lines fail; both halves of 451 fail.
        {kYear, "4031", "403", 0, 0, 7, 0},
        {kYear, "4111", "411", 0, 0, 5, 0},
        {kYear, "4511", "451DB", 0, 0, 40, 3},
        {kYear, "451CR", "451CR", 0, 0, 5, 25},
        // Page 5: 459 on amount lines, then 511 on cells.
        {kYear, "4591", "459", 0, 0, 0, 1},
        {kYear, "5111", "511", 0, 0, 10, 30},
        // Page 6: 512 with balances not matching, 590 with a ten-thousandth, 643 credit.
        {kYear, "5121", "512", 30, 100, 10, 10},
        {kYear, "5901", "590", 0, 0, 0.0001, 0},
        {kYear, "6431", "643", 30, 100, 0, 0},
        // Page 7: 701 on amount lines.
        {kYear, "7011", "701", 0, 40, 0, 0},
    }};
};

// Ties each faulty account of the fixture to its row. 130 gives two rows, one for each side that
// is not zero, and 451 gives one for each half. On page 4 the accounts on amount lines, 411 and
// 451CR, come before 403 and 451DB, which sit on cells.
TEST_F(TrialBalanceCompany, EveryFailedCheckGivesItsRowsInTheOrderThePagesMeetThem) {
    const QVector<TDeclarationError> expected = {
        Row(kLabel, CreditText("101"), "101"),
        Row(kLabel, QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 109 يجب أن يكون 0"), "109"),
        Row(kLabel, QStringLiteral("رصيد مدين لحساب 130 يجب ان يكون صفر"), "130"),
        Row(kLabel, QStringLiteral("رصيد دائن 130 لحساب يجب ان يكون صفر"), "130"),
        Row(kLabel, MatchText("181"), "181"),
        Row(kBlank, CreditText("280"), "280"),
        Row(kLabel, CreditText("282"), "282"),
        Row(kBlank, CreditText("290"), "290"),
        // Pages 4 and 5: the amount-line accounts first.
        Row(kLabel,
            QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 411 يجب أن يكون رصيد الدائن - رصيد المدين يساوي حساب الدائن - "
                           "حساب المدين"),
            "411"),
        Row(kLabel, QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 451 حساب الشركاء الجارية الدائنة يجب أن يكون دائن"),
            "451"),
        Row(kLabel,
            QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 403 يجب أن يكون رصيد الدائن - رصيد المدين يساوي حساب الدائن - "
                           "حساب المدين"),
            "403"),
        Row(kLabel, QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 451 حساب الشركاء الجارية المدينة يجب أن يكون مدين"),
            "451"),
        Row(kLabel, DebitText("459"), "459"),
        Row(kLabel, QStringLiteral("حساب رقم 511 طبيعته مدين"), "511"),
        Row(kLabel, ParentText("512"), "512"),
        Row(kLabel, QStringLiteral("حساب أب رقم 590 يجب أن يكون دائن"), "590"),
        Row(kLabel, QStringLiteral("رصيد حساب أب رقم 643 طبيعته مدين"), "643"),
    };
    const QVector<TDeclarationError> errors = c.Export();
    // Fatal on purpose: the loop indexes expected by the size of errors, so unequal sizes must
    // stop the test here.
    ASSERT_EQ(errors.size(), expected.size());
    for (qsizetype i = 0; i < errors.size(); ++i) {
        // Compared field by field, so that a failure names the field and the index and does not
        // just print two unequal rows.
        EXPECT_EQ(errors[i].Statement, expected[i].Statement) << i;
        EXPECT_EQ(errors[i].ProblemCell, expected[i].ProblemCell) << i;
        EXPECT_EQ(errors[i].Problem, expected[i].Problem) << i;
        EXPECT_EQ(errors[i].XmlCell, expected[i].XmlCell) << i;
    }
}

TEST_F(TrialBalanceCompany, EachAccountTakesItsNumberAndSixAmountsOnItsLines) {
    c.Export();
    // An account on cells takes seven lines: number, debit, credit, debit balance, credit balance,
    // then the two balances of the year before. On page 2, 211 starts at 1501 and 212 at 1508, so
    // the debit of 212 is on 1509 (10 + 5 = 15) and its previous debit balance on 1513 (3).
    const struct {
        const char *page;
        int line;
        const char *value;
    } cells[] = {
        // 101 on 1501-1507, the number being the own code of its single row.
        {"SH15P1", 1501, "1011"}, {"SH15P1", 1502, "0"}, {"SH15P1", 1504, "10"}, {"SH15P1", 1505, "50"},
        {"SH15P1", 1522, "1091"}, {"SH15P1", 1523, "20"}, {"SH15P1", 1524, "20"},
        // 186's number line; the unnamed 1628 stays "0".
        {"SH15P1", 1627, "1861"}, {"SH15P1", 1628, "0"}, {"SH15P1", 1634, "0"},
        // 211 only in the year before: its number, current amounts 0, previous balances filled.
        {"SH15P2", 1501, "2111"}, {"SH15P2", 1502, "0"}, {"SH15P2", 1504, "0"}, {"SH15P2", 1506, "80"},
        {"SH15P2", 1507, "0"},
        // 212 fed by two rows: the template code, the sums.
        {"SH15P2", 1508, "212"}, {"SH15P2", 1509, "15"}, {"SH15P2", 1511, "15"}, {"SH15P2", 1513, "3"},
        {"SH15P2", 1623, "0"},
        {"SH15P3", 1634, "4011"},
        // 451DB under its own code 4511; 451CR under the code "451CR".
        {"SH15P4", 1607, "4511"}, {"SH15P4", 1610, "40"}, {"SH15P4", 1611, "3"}, {"SH15P4", 1614, "451"},
        {"SH15P4", 1515, "4111"},
        {"SH15P5", 1501, "4591"}, {"SH15P5", 1604, "5111"}, {"SH15P5", 1607, "10"}, {"SH15P5", 1608, "30"},
        {"SH15P6", 1501, "5121"}, {"SH15P6", 1511, "5901"}, {"SH15P6", 1514, "0.0001"},
        // 643 rolled up as an income-statement account: its balance is the net movement.
        {"SH15P6", 1595, "6431"}, {"SH15P6", 1598, "0"}, {"SH15P6", 1599, "70"},
        {"SH15P7", 1578, "7011"}, {"SH15P7", 1501, "0"},
    };
    // The type is checked with the value, because each of these cells must be of type 1 whether it
    // holds an account number or an amount.
    for (const auto &e : cells) {
        const FCG cell = c.CellOf(e.page, e.line);
        EXPECT_EQ(cell.Get_Cell_Value(), QString::fromUtf8(e.value)) << e.page << " " << e.line;
        EXPECT_EQ(cell.Get_Cell_Type(), 1) << e.page << " " << e.line;
    }
    // Accounts on amount lines take six lines in the same order, with their number in a cell
    // elsewhere. 401 has its debit on 31 and its balances on 33 and 34; 411 starts six lines
    // later, so its debit balance is on 39. 701 shows 40 on 98 as credit and again on 100, because
    // its balance comes from its movement.
    const struct {
        const char *page;
        int line;
        double value;
    } amounts[] = {
        {"SH15P1", 1, 1234.56}, {"SH15P1", 2, 0},  {"SH15P1", 3, 1234.56}, {"SH15P1", 7, 0},
        {"SH15P3", 31, 100},    {"SH15P3", 33, 150}, {"SH15P3", 34, 50},
        {"SH15P4", 39, 5},      {"SH15P4", 45, 5},  {"SH15P4", 46, 25},
        {"SH15P5", 52, 1},      {"SH15P6", 79, 30}, {"SH15P6", 80, 100},   {"SH15P6", 81, 10},
        {"SH15P7", 98, 40},     {"SH15P7", 100, 40},
    };
    // Exact equality is meant here: the amounts must come back from the document as the same
    // double.
    for (const auto &e : amounts) EXPECT_EQ(c.Amount(e.page, e.line), e.value) << e.page << " " << e.line;
}

// ---- the account numbers of 451 -------------------------------------------------------------------

TEST(TrialBalancePages, TheNumbersOf451ComeFromTheFirstTrialBalanceRowOfTheYear) {
    const struct {
        const char *what;
        std::vector<BalanceRow> rows;
        const char *line1607, *line1610, *line1612, *line1614;
    } cases[] = {
        {"own code", {{kYear, "4511", "451DB", 0, 0, 40, 0}}, "4511", "40", "0", "0"},
        {"the half's code", {{kYear, "451DB", "451DB", 0, 0, 40, 0}}, "451", "40", "0", "0"},
        {"the other half's code under 451CR", {{kYear, "451DB", "451CR", 0, 0, 0, 9}}, "0", "0", "0", "451"},
        {"lowest code of two, whatever the order",
         {{kYear, "4519", "451DB", 0, 0, 1, 0}, {kYear, "4512", "451DB", 0, 0, 2, 0}},
         "4512", "3", "0", "0"},
        {"only in the year before",
         {{kPrev, "4511", "451DB", 0, 0, 40, 0}, {kPrev, "4521", "451CR", 0, 0, 0, 6}},
         "0", "0", "40", "0"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        // Built from the rows of this case alone, so the number cannot come from a row of another
        // case.
        Company c(k.rows);
        c.Export();
        const auto cell = [&](int aLine) { return c.Cell("SH15P4", aLine); };
        EXPECT_EQ(cell(1607), QString::fromLatin1(k.line1607));
        EXPECT_EQ(cell(1610), QString::fromLatin1(k.line1610));
        EXPECT_EQ(cell(1612), QString::fromLatin1(k.line1612));
        EXPECT_EQ(cell(1614), QString::fromLatin1(k.line1614));
    }
}

// ---- the checks, one account at a time ------------------------------------------------------------

TEST(TrialBalancePages, EachAccountIsCheckedByItsRule) {
    // The net rule compares credit less debit on both pairs: for 401, balances give 50 - 150 =
    // -100 and movements 0 - 100 = -100, so it passes. The same figures fail on 441, where the net
    // debit movement of 100 is compared with the debit balance of 150 itself.
    const QString net401 =
        QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 401 يجب أن يكون رصيد الدائن - رصيد المدين يساوي حساب الدائن - حساب المدين");
    // The 519 cases show the order of its two checks: with movements of 100 and 30 and no balance,
    // the balance rule fails and the nature rule adds no second row. With a balance of 70 the
    // first rule holds and the nature text appears. 443 with balances of 5 and 70 passes, because
    // its net movement of 70 is on the credit side and the 5 is not looked at.
    const struct {
        const char *what;
        BalanceRow row;
        // An empty list means that the row must pass without an error.
        QStringList rules;
        // Works as a flag: the text itself is never compared, and a value that is not null selects
        // kBlank.
        const char *label = nullptr;  // kLabel unless told
    } cases[] = {
        {"credit side passes", {kYear, "1011", "101", 0, 0, 0, 50}, {}},
        {"credit side, debit balance alone", {kYear, "1871", "187", 0, 0, 0.0001, 0}, {CreditText("187")}},
        {"debit side", {kYear, "1251", "125", 0, 0, 0, 2}, {DebitText("125")}},
        {"debit side on page 2", {kYear, "2211", "221", 0, 0, 0, 2}, {DebitText("221")}, "blank"},
        {"page 3's plain labels", {kYear, "3351", "335", 0, 0, 0, 2}, {DebitText("335")}},
        {"page 3's blank labels", {kYear, "3111", "311", 0, 0, 0, 2}, {DebitText("311")}, "blank"},
        {"428 checked at its number line", {kYear, "4281", "428", 0, 0, 0, 2}, {DebitText("428")}},
        {"net balance passes", {kYear, "4011", "401", 100, 0, 150, 50}, {}},
        {"net balance fails", {kYear, "4011", "401", 100, 0, 0, 0}, {net401}},
        {"balance matches movements fails where net passes", {kYear, "4411", "441", 100, 0, 150, 50}, {MatchText("441")}},
        {"balance matches on the credit side", {kYear, "4431", "443", 30, 100, 5, 70}, {}},
        {"442's text", {kYear, "4421", "442", 0, 0, 5, 0},
         {QStringLiteral("رصيد حساب وفقاً للتصميم المحاسبي رقم 442 يجب أن يساوي دائن - مدين")}},
        {"511 with equal balances goes on to the movements", {kYear, "5111", "511", 0, 0, 10, 10}, {MatchText("511")}},
        {"511 passes", {kYear, "5111", "511", 100, 30, 70, 0}, {}},
        {"512 debit nature", {kYear, "5121", "512", 30, 100, 0, 70},
         {QStringLiteral("رصيد حساب أب رقم 512 يجب أن يكون مدين")}},
        {"512 passes", {kYear, "5121", "512", 100, 30, 70, 0}, {}},
        {"519 credit nature", {kYear, "5191", "519", 100, 30, 70, 0},
         {QStringLiteral("رصيد حساب أب رقم 519 يجب أن يكون دائن")}},
        {"519 with no movement net", {kYear, "5191", "519", 40, 40, 0, 0}, {}},
        {"519 balance before nature", {kYear, "5191", "519", 100, 30, 0, 0}, {ParentText("519")}},
        {"530 passes", {kYear, "5301", "530", 100, 30, 70, 0}, {}},
        {"530 fails", {kYear, "5301", "530", 100, 30, 70, 70},
         {QStringLiteral("حساب أب رقم 530 يجب أن يكون رصيد الدائن - رصيد المدين يساوي حساب الدائن - حساب المدين")}},
        {"580 balance rule", {kYear, "5801", "580", 100, 30, 0, 0}, {ParentText("580")}},
        {"580 passes on the debit side whatever the credit balance", {kYear, "5801", "580", 100, 30, 70, 9}, {}},
        {"590 looks at no movement", {kYear, "5901", "590", 100, 0, 0, 0}, {}},
        {"only in the year before", {kPrev, "1031", "103", 0, 0, 9, 0}, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Company c({k.row});
        const QVector<TDeclarationError> errors = c.Export();
        // Stops before the loop, which would otherwise index past the end of the expected rules.
        ASSERT_EQ(errors.size(), k.rules.size());
        for (qsizetype i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i], Row(k.label ? kBlank : kLabel, k.rules[i], QString::fromLatin1(k.row.templ).left(3)));
    }
}

// ---- page 8's totals ------------------------------------------------------------------------------

TEST(TrialBalancePages, PageEightCarriesTheBuffersColumnSumsAsNumberText) {
    // 601 is given no balance but adds 100 - 30 = 70 to the debit balances. The 12.25 of 701 in
    // the year before disappears for the same reason: its movements are 0, so the previous debit
    // total is 0.
    Company c({
        {kYear, "1011", "101", 0.5, 1000, 0, 999.5},
        {kPrev, "1011", "101", 0, 0, 0, 20},
        {kYear, "6011", "601", 100, 30, 0, 0},
        {kPrev, "7011", "701", 0, 0, 12.25, 0},
        // Another year's rows are not in the buffer's year.
        {kYear - 5, "1021", "102", 7, 7, 7, 7},
    });
    // A buffer row of another year, as an earlier fill could leave one: not in the sums.
    TTblBufBalance &buffer = *c.ws().TblBufBalance;
    // Appended after the constructor has filled the buffer, so the roll-up cannot remove it before
    // the pages read it.
    buffer.append();
    buffer.FldWrInteger(TTblBufBalance::LINE, 99);
    buffer.FldWrInteger(TTblBufBalance::YEAR, kPrev);
    buffer.FldWrString(TTblBufBalance::TEMPLATEACCOUNT, QStringLiteral("101"));
    // Walks the amount columns by their field numbers, which relies on them following one another
    // from DEBIT to SOLDECRPREVYEAR. The 1000 in each one makes a leak visible in each total:
    // 100.5 would become 1100.5.
    for (int f = TTblBufBalance::DEBIT; f <= TTblBufBalance::SOLDECRPREVYEAR; ++f)
        buffer.FldWrAmount(f, TAmount::fromDouble(1000));
    buffer.post();
    // Also shows that the row of the other year is left out of the checks, since its debit balance
    // of 1000 on 101 would break the credit rule.
    EXPECT_TRUE(c.Export().isEmpty());
    // 601 and, in the year before, 701 take their balances from their movements.
    const char *expected[] = {"100.5", "1030", "70", "999.5", "0", "20"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.Cell("SH15P8", 1634 + i), QString::fromLatin1(expected[i])) << 1634 + i;
}

// Sums past 15 significant digits are rounded like every other number text of the pages, the
// half away from zero.
TEST(TrialBalancePages, PageEightTotalsKeepFifteenSignificantDigits) {
    // Starts with an empty trial balance, so that the two rows below are the whole buffer. They
    // are written directly because the doubles of BalanceRow cannot hold such amounts to the last
    // decimal.
    Company c({});
    TTblBufBalance &buffer = *c.ws().TblBufBalance;
    // The amounts are whole numbers of ten-thousandths, so 2'500 at the end stands for 0.25. The
    // columns are first set to zero, and then debit and credit are written over.
    const auto addRow = [&](int aLine, qint64 aDebit, qint64 aCredit) {
        buffer.append();
        buffer.FldWrInteger(TTblBufBalance::LINE, aLine);
        buffer.FldWrInteger(TTblBufBalance::YEAR, kYear);
        buffer.FldWrString(TTblBufBalance::TEMPLATEACCOUNT, QStringLiteral("101"));
        for (int f = TTblBufBalance::DEBIT; f <= TTblBufBalance::SOLDECRPREVYEAR; ++f)
            buffer.FldWrAmount(f, TAmount());
        buffer.FldWrAmount(TTblBufBalance::DEBIT, TAmount::fromScaled(aDebit));
        buffer.FldWrAmount(TTblBufBalance::CREDIT, TAmount::fromScaled(aCredit));
        buffer.post();
    };
    // 35,000,000,000,000.01 on one row; 100,000,000,000,000.50 as two halves.
    addRow(1, 350'000'000'000'000'100, 500'000'000'000'002'500);
    addRow(2, 0, 500'000'000'000'002'500);
    c.Export();
    // Fourteen digits stand before the point, which leaves one decimal: .01 rounds to .0 and is
    // dropped.
    EXPECT_EQ(c.Cell("SH15P8", 1634), QStringLiteral("35000000000000"));
    // Fifteen digits stand before the point, so .50 must be rounded away. Half away from zero
    // gives 1 at the end; rounding half to even would give 0.
    EXPECT_EQ(c.Cell("SH15P8", 1635), QStringLiteral("100000000000001"));
    // A column that sums to nothing reads "0" here, not the empty text of an empty buffer, because
    // the buffer has rows this time.
    EXPECT_EQ(c.Cell("SH15P8", 1636), QStringLiteral("0"));
}

// ---- the tables ---------------------------------------------------------------------------------

TEST(TrialBalancePages, TheTablesHold159AccountsOnDistinctLinesAndRegisterThem) {
    // Guards the account tables themselves, without a company: a page that is not registered, a
    // line used twice or a changed number of accounts fails here.
    int accounts = 0;
    for (const TrialBalanceFormPage &page : TrialBalancePages()) {
        accounts += int(page.Accounts.size());
        const PageWriter *w = FindPageWriter(QString::fromLatin1(page.PageCode));
        // Needed before the line lists of the writer are read through the pointer below.
        ASSERT_TRUE(w) << page.PageCode;
        // A set drops repeated values, so it is as large as the list just when no line occurs
        // twice. Cells and amount lines are compared apart, as they are numbered separately.
        std::set<int> cells(w->CellLines.begin(), w->CellLines.end());
        std::set<int> amounts(w->AmountLines.begin(), w->AmountLines.end());
        // Each line belongs to one account only.
        EXPECT_EQ(cells.size(), w->CellLines.size()) << page.PageCode;
        EXPECT_EQ(amounts.size(), w->AmountLines.size()) << page.PageCode;
    }
    // The sum over the pages; adding an account to a table or taking one out means changing this
    // number and the test's name.
    EXPECT_EQ(accounts, 159);
}

}  // namespace
