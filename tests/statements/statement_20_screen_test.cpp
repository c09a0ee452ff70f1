// The fixed-assets screen over a company whose printed trial balance comes from the real roll-up:
// the lines the trial balance gives at a first and a later opening, the copy into page 2, the
// totals, the rate cells, the line check on closing and the reset.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QTabWidget>
#include <QTemporaryDir>

#include "accounts/balance_rollups.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/company/workspace.h"
#include "platform/dataset/query.h"
#include "platform/ui/grad_progress.h"
#include "statements/screens/ch20.h"
#include "support/amounts.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

// Test data writes the year before as the literal 2022, so changing this year means changing those
// rows as well, or the opening balances of column 4 no longer match.
constexpr int kYear = 2023;

// A company with the tables the roll-up and the screen read, working year 2023.
class AssetCompany {
public:
    // The company is made current before the tables are opened, and the destructor undoes the
    // steps in the opposite direction. Each test case builds its own object, so it starts from an
    // empty database in its own temporary folder.
    AssetCompany()
        : m_company(std::make_unique<TableCompany>(QStringLiteral("ACME"), QDir(m_dir.path()).filePath(QStringLiteral("ACME")))) {
        SetCurrentCompany(m_company.get());
        m_ws.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        m_ws.TableBalance.reset(TTableBalance::PublicTable());
        m_ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
        m_ws.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
        m_ws.TableChart.reset(TTableChart::PublicTable());
        m_ws.TableTemplateChart.reset(TTableTemplateChart::PublicTable());
        m_ws.TableDeclarationDates.reset(TTableDeclarationDates::PublicTable());
        // The working year reaches the screen through the workspace as text, not as a number.
        m_ws.ComboInfo = QString::number(kYear);
    }
    // The tables are released while the company and its connection still exist, since m_company is
    // destroyed only after this body has run. Clearing the current company last keeps the global
    // pointer from outliving the object it points to.
    ~AssetCompany() {
        m_ws.TblAccCmpnt.reset();
        m_ws.TableBalance.reset();
        m_ws.TblBufBalance.reset();
        m_ws.TableBalanceToBePrinted.reset();
        m_ws.TableChart.reset();
        m_ws.TableTemplateChart.reset();
        m_ws.TableDeclarationDates.reset();
        SetCurrentCompany(nullptr);
    }
    CellContext context() { return CellContext(m_ws); }

    // Adds one trial-balance row. The arguments read debit then credit, but AddRecord is handed
    // the credit first, so keep the swap when editing the call. The running m_line gives each row
    // its own number, counted across both years.
    void Balance(int aYear, const char *aAccount, double aDebit, double aCredit, double aSoldeDb, double aSoldeCr,
                 const char *aName = "") {
        m_ws.TableBalance->AddRecord(QLatin1String(aAccount), aCredit, aDebit, aSoldeDb, aSoldeCr, ++m_line, aYear, 0, 0, 0,
                                     0, QString::fromUtf8(aName), false, QString());
    }
    void Chart(const char *aCode, const char *aName) {
        TTableChart &chart = *m_ws.TableChart;
        chart.append();
        chart.FldWrString(TTableChart::CODE, QLatin1String(aCode));
        chart.FldWrString(TTableChart::NAME, QString::fromUtf8(aName));
        chart.post();
    }
    // Must run after the Balance rows are in and before a screen is opened, and again after rows
    // are added. ASSERT_TRUE in a void helper leaves only the helper: the test is marked failed,
    // but its remaining lines still run.
    void Roll() { ASSERT_TRUE(PrepareBalanceToBePrinted(m_ws, kYear)); }

    QString Raw(const QString &aSql, const QVariantList &aValues = {}) {
        dataset::Query q(m_company->Connection());
        q.setSql(aSql);
        for (int i = 0; i < aValues.size(); ++i) q.setParam(QStringLiteral("p%1").arg(i), aValues[i]);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.asString(q.fieldNames().first());
    }
    // Binds its values like Raw, but runs a statement that returns no rows.
    void Exec(const QString &aSql, const QVariantList &aValues = {}) {
        dataset::Query q(m_company->Connection());
        q.setSql(aSql);
        for (int i = 0; i < aValues.size(); ++i) q.setParam(QStringLiteral("p%1").arg(i), aValues[i]);
        q.exec();
    }
    // The whole of BalPrt as one text.
    QString BalPrtDump() {
        // The name goes through IFNULL because a NULL in a || chain makes the entire text NULL,
        // and group_concat would then leave that row out. The inner ORDER BY rowid keeps two dumps
        // comparable.
        return Raw(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT LINE || ',' || YEAR || ',' || ACCCODE || ',' || "
                                  "IFNULL(ACCNAME, '') || ',' || DEBIT || ',' || CREDIT || ',' || SOLDEDB || ',' || SOLDECR "
                                  "|| ',' || SOLDEDBPREVYEAR || ',' || SOLDECRPREVYEAR AS r FROM BalPrt ORDER BY rowid)"));
    }
    QString Identif(const QString &aCode, int aYear = kYear) {
        return Raw(QStringLiteral("SELECT IFNULL(IDENTIF, '') FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1"), {aCode, aYear});
    }
    double Amount(const QString &aCode, int aYear = kYear) {
        return Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1"), {aCode, aYear})
            .toDouble();
    }
    int OverriddenCount(const QString &aLike) {
        return Raw(QStringLiteral("SELECT COUNT(*) FROM AccComponents WHERE CODE LIKE :p0 AND YEAR = :p1 AND ISOVERRIDEN"),
                   {aLike, kYear})
            .toInt();
    }

private:
    // Declared ahead of m_company because members are built in this order: the folder must exist
    // before the company path is made from it, and it is removed after the company is gone.
    QTemporaryDir m_dir;
    std::unique_ptr<TableCompany> m_company;
    TZelWorkspace m_ws;
    int m_line = 0;
};

// Builds cell codes from line and column: P1(2, 9) is CH20_2_9 and P2(2, 9) is CH202_2_9.
QString P1(int aLine, int aColumn) { return QStringLiteral("CH20_%1_%2").arg(aLine).arg(aColumn); }
QString P2(int aLine, int aColumn) { return QStringLiteral("CH202_%1_%2").arg(aLine).arg(aColumn); }

// A line as the screen shows it: code, name, columns 4, 5, 7, 8, 9, 10.
struct Line {
    QString code, name;
    std::array<ScreenAmount, 6> amounts{};
};
// Positions in Line::amounts follow this list, so amounts[4] is column 9. Columns 2 and 6 are left
// out, and the tests check them separately.
constexpr int kAmountColumns[] = {4, 5, 7, 8, 9, 10};

Line Page1(ScreenCells &c, int aLine) {
    Line line{c[P1(aLine, 1)].Text(), c[P1(aLine, 3)].Text(), {}};
    for (size_t i = 0; i < 6; ++i) line.amounts[i] = c.v(P1(aLine, kAmountColumns[i]));
    return line;
}
Line Page2(ScreenCells &c, int aLine) {
    Line line{c[P2(aLine, 1)].Text(), c[P2(aLine, 3)].Text(), {}};
    for (size_t i = 0; i < 6; ++i) line.amounts[i] = c.v(P2(aLine, kAmountColumns[i]));
    return line;
}
// Uses EXPECT for the three parts, so a wrong code does not hide a wrong name or amount on the
// same line.
void ExpectLine(const Line &aActual, const Line &aExpected, const std::string &aWhere) {
    EXPECT_EQ(aActual.code, aExpected.code) << aWhere;
    EXPECT_EQ(aActual.name, aExpected.name) << aWhere;
    EXPECT_EQ(aActual.amounts, aExpected.amounts) << aWhere;
}
// A cell showing "0" counts as empty, so a zero left in an amount cell does not make the line look
// used. All ten columns are looked at, including 2 and 6, which Line does not hold.
bool Empty(ScreenCells &c, int aLine, bool aPage2 = false) {
    for (int column = 1; column <= 10; ++column) {
        const QString code = aPage2 ? P2(aLine, column) : P1(aLine, column);
        if (!c[code].Text().isEmpty() && c[code].Text() != QLatin1String("0")) return false;
    }
    return true;
}

// What the user does: enter the cell, type a text over it, leave.
// 212 with depreciation 2811 (300 to 500) and 224 with 2824; in 2022 212 stood at 1,000 and 224 at 4,000.
void TwoCategories(AssetCompany &co) {
    co.Chart("212", "مباني");
    co.Chart("224", "معدات");
    co.Balance(2022, "212", 1000, 0, 1000, 0);
    co.Balance(2022, "2811", 0, 300, 0, 300);
    co.Balance(2022, "224", 4000, 0, 4000, 0);
    co.Balance(2022, "2824", 0, 1000, 0, 1000);
    co.Balance(kYear, "212", 1500, 0, 1500, 0);
    co.Balance(kYear, "2811", 0, 500, 0, 500);
    co.Balance(kYear, "224", 4600, 600, 4000, 0);
    co.Balance(kYear, "2824", 0, 1800, 0, 1800);
}

// Column 4 is the 2022 balance of 1,000, column 5 the growth of the debits, 1,500 - 1,000 = 500,
// and column 7 the credits, 0. Column 8 is 1,000 + 500 - 0 = 1,500. Depreciation went from 300 to
// 500, giving 200 in column 9 and 500 in column 10.
const Line k212{QStringLiteral("212"), QStringLiteral("مباني"), {1000, 500, 0, 1500, 200, 500}};
// Here something leaves as well: additions are 4,600 - 4,000 = 600, reductions are the 600
// credited, and the balance stays at 4,000. Depreciation of 1,800 less the earlier 1,000 gives 800
// for the year.
const Line k224{QStringLiteral("224"), QStringLiteral("معدات"), {4000, 600, 600, 4000, 800, 1800}};

// Each case fills a company, rolls it up, opens the screen without a window and compares both
// pages with the same expected lines, because a first opening copies page 1 into page 2.
TEST(Statement20Screen, LinesFromTheTrialBalance) {
    struct Case {
        const char *what;
        std::function<void(AssetCompany &)> fill;
        std::vector<Line> lines;  // page 1 from line 1; the lines after them stay empty
    };
    const std::vector<Case> cases = {
        {"two categories with amounts", &TwoCategories, {k212, k224}},
        {"a credit-only category takes no line",
         [](AssetCompany &co) {
             // Added on top of the two normal categories, 213 has a credit of 700 and no debit. It
             // must neither take a line nor shift 212 and 224.
             TwoCategories(co);
             co.Chart("213", "سيارات");
             co.Balance(kYear, "213", 0, 700, 0, 700);
         },
         {k212, k224}},
        {"depreciation falling from 300 to 200, a negative balance shown positive",
         [](AssetCompany &co) {
             co.Chart("212", "مباني");
             co.Chart("214", "أثاث");
             // The change of 200 - 300 = -100 is expected as 100. There is no 2022 row for 212, so
             // its opening is 0 and the full 900 is an addition.
             co.Balance(2022, "2811", 0, 300, 0, 300);
             co.Balance(kYear, "212", 900, 0, 900, 0);
             co.Balance(kYear, "2811", 0, 200, 0, 200);
             co.Balance(kYear, "214", 50, 0, 50, 0);
             // With no earlier depreciation row, the closing balance of -400 gives 400 both as the
             // year's charge and as the accumulated amount.
             co.Balance(kYear, "2814", 0, 0, 0, -400);
         },
         {{QStringLiteral("212"), QStringLiteral("مباني"), {0, 900, 0, 900, 100, 200}},
          {QStringLiteral("214"), QStringLiteral("أثاث"), {0, 50, 0, 50, 400, 400}}}},
        {"an asset sold: the depreciation leaving with it still counts in the year's",
         [](AssetCompany &co) {
             // 224 bought for 600 and sold at a gross 1,000 with 300 of depreciation; 800 charged.
             co.Chart("224", "معدات");
             // Depreciation for the year is 1,500 - 1,000 + 300 = 800. The plain difference of the
             // balances would give 500 and lose the 300 that left with the sold asset.
             co.Balance(2022, "224", 4000, 0, 4000, 0);
             co.Balance(2022, "2824", 0, 1000, 0, 1000);
             co.Balance(kYear, "224", 4600, 1000, 3600, 0);
             co.Balance(kYear, "2824", 300, 1800, 0, 1500);
         },
         {{QStringLiteral("224"), QStringLiteral("معدات"), {4000, 600, 1000, 3600, 800, 1500}}}},
        {"a category without amounts leaves nothing for the next pair",
         [](AssetCompany &co) {
             // 212 without amounts, then 213 without an asset row but with depreciation.
             co.Chart("212", "مباني");
             co.Chart("219", "أخرى");
             co.Balance(kYear, "212", 0, 0, 0, 0);
             co.Balance(kYear, "2813", 0, 300, 0, 300);
             co.Balance(kYear, "219", 10, 0, 10, 0);
         },
         {{QStringLiteral("219"), QStringLiteral("أخرى"), {0, 10, 0, 10, 0, 0}}}},
        {"an asset account missing from the chart keeps the trial balance's name",
         [](AssetCompany &co) { co.Balance(kYear, "221", 80, 0, 80, 0, "اراضي"); },
         {{QStringLiteral("221"), QStringLiteral("اراضي"), {0, 80, 0, 80, 0, 0}}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Prompts are shared between cases, so they are cleared first; the check for no prompts at
        // the end then concerns this case alone.
        scriptedPrompts().clear();
        AssetCompany co;
        k.fill(co);
        co.Roll();
        // Taken after the roll-up and before the opening, so a difference later can come only from
        // the screen.
        const QString before = co.BalPrtDump();
        auto cells = ScreenCells::Headless(TFCh20::Declaration(), co.context());
        ScreenCells &c = *cells;
        for (size_t n = 0; n < k.lines.size(); ++n) {
            const int line = int(n) + 1;
            ExpectLine(Page1(c, line), k.lines[n], "page 1 line " + std::to_string(line));
            ExpectLine(Page2(c, line), k.lines[n], "page 2 line " + std::to_string(line));
            // Page 1 is given a rate of 0, while the same cell on page 2 stays blank. Column 6
            // also stays zero after an opening.
            EXPECT_EQ(c[P1(line, 2)].Text(), QStringLiteral("0"));
            EXPECT_EQ(c[P2(line, 2)].Text(), QString()) << "the rate is not copied";
            EXPECT_EQ(c.v(P1(line, 6)), 0.0);
        }
        // Both pages have 13 lines, and those past the expected ones must be untouched.
        for (int line = int(k.lines.size()) + 1; line <= 13; ++line) {
            EXPECT_TRUE(Empty(c, line)) << line;
            EXPECT_TRUE(Empty(c, line, true)) << line;
        }
        // Nothing of an account without a line appears anywhere.
        const bool has212 = std::any_of(k.lines.begin(), k.lines.end(), [](const Line &l) { return l.code == QLatin1String("212"); });
        for (CellModel *cell : c.InOrder()) {
            EXPECT_NE(cell->Text(), QStringLiteral("213"));
            EXPECT_NE(cell->Text(), QStringLiteral("سيارات"));
            // 213 is not an expected line in any case, so it is checked every time, but 212 is a
            // proper line in some of them and is checked only where it should be absent.
            if (!has212) {
                EXPECT_NE(cell->Text(), QStringLiteral("212"));
            }
        }
        EXPECT_EQ(co.BalPrtDump(), before) << "the trial balance is read, never written";
        EXPECT_TRUE(scriptedPrompts().all().empty());
    }
}

// A later opening looks up only the categories not shown yet and puts them on the first empty
// lines; what was shown, stored or typed stays.
TEST(Statement20Screen, LaterOpeningMatchesByAccount) {
    scriptedPrompts();
    AssetCompany co;
    TwoCategories(co);
    co.Roll();
    {
        // The inner block ends the first set of cells before the second opening, so what the
        // second one shows has to come from the stored records and the new trial balance.
        auto first = ScreenCells::Headless(TFCh20::Declaration(), co.context());
        ExpectLine(Page1(*first, 1), k212, "first opening");
        // A value typed on page 1 is the user's.
        Type(*first, P1(2, 9), QStringLiteral("777"));
    }
    co.Chart("213", "سيارات");
    // There is no 2022 row for 213, so column 4 is 0 and the 250 debited is all addition; 250 - 40
    // leaves 210. Its depreciation of 30 appears in both columns 9 and 10.
    co.Balance(kYear, "213", 250, 40, 210, 0);
    co.Balance(kYear, "2813", 0, 30, 0, 30);
    // The trial balance has to be rebuilt here, because the rows for 213 were added after the
    // first roll-up.
    co.Roll();
    auto cells = ScreenCells::Headless(TFCh20::Declaration(), co.context());
    ScreenCells &c = *cells;
    ExpectLine(Page1(c, 1), k212, "line 1");
    Line typed = k224;
    // Index 4 is column 9, where 777 was typed in place of the computed 800.
    typed.amounts[4] = 777;
    ExpectLine(Page1(c, 2), typed, "line 2");
    ExpectLine(Page1(c, 3), {QStringLiteral("213"), QStringLiteral("سيارات"), {0, 250, 40, 210, 30, 30}}, "line 3");
    // Line 1's column 7 was zero: it did not take 213's reduction.
    EXPECT_EQ(c.v(P1(1, 7)), 0.0);
    EXPECT_TRUE(Empty(c, 4));
    // Page 2 held codes: the opening did not copy line 3 there.
    EXPECT_EQ(c[P2(3, 1)].Text(), QString());
}

TEST(Statement20Screen, Page2HoldingACodeIsNotCopiedAtOpening) {
    for (const int line : {1, 2}) {
        SCOPED_TRACE(line);
        scriptedPrompts();
        AssetCompany co;
        TwoCategories(co);
        co.Roll();
        // The record is placed before the opening and carries only a code, with an amount of 0, so
        // it is the code and not an amount that holds back the copy.
        co.Exec(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, ISOVERRIDEN, AMOUNT, IDENTIF) VALUES (:p0, :p1, 1, 0, 'X')"),
                {P2(line, 1), kYear});
        auto cells = ScreenCells::Headless(TFCh20::Declaration(), co.context());
        ExpectLine(Page1(*cells, 1), k212, "page 1 is filled");
        // Looks at the code cell of the line that was not seeded, which a copy would have filled.
        EXPECT_EQ((*cells)[P2(line == 1 ? 2 : 1, 1)].Text(), QString());
        EXPECT_EQ(cells->v(P2(1, 4)), 0.0);
    }
}

TEST(Statement20Screen, CopyToPage2AndTotals) {
    scriptedPrompts();
    AssetCompany co;
    TwoCategories(co);
    co.Roll();
    auto cells = ScreenCells::Headless(TFCh20::Declaration(), co.context());
    ScreenCells &c = *cells;
    // 1,000 + 4,000 on page 1, and 500 + 1,800 in column 10 of page 2.
    EXPECT_EQ(c[QStringLiteral("Sum1_4")].Text(), QStringLiteral("5,000"));
    EXPECT_EQ(c[QStringLiteral("Sum2_10")].Text(), QStringLiteral("2,300"));
    // A code reaches page 2 once; an amount follows page 1 until typed over on page 2.
    Type(c, P1(1, 1), QStringLiteral("2121"));
    // Page 2 already had 212 from the opening, so the new code 2121 stays on page 1, both on the
    // screen and in the stored record.
    EXPECT_EQ(c[P2(1, 1)].Text(), QStringLiteral("212"));
    EXPECT_EQ(co.Identif(P2(1, 1)), QStringLiteral("212"));
    Type(c, P1(1, 4), QStringLiteral("1200"));
    // Amounts behave differently from codes: the change is passed on and stored, and the total
    // moves to 1,200 + 4,000 = 5,200.
    EXPECT_EQ(c.v(P2(1, 4)), 1200.0);
    EXPECT_EQ(co.Amount(P2(1, 4)), 1200.0);
    EXPECT_EQ(c[QStringLiteral("Sum1_4")].Text(), QStringLiteral("5,200"));
    Type(c, P2(1, 4), QStringLiteral("900"));
    Type(c, P1(1, 4), QStringLiteral("1300"));
    // Once 900 has been typed on page 2, that cell no longer follows page 1, so 1,300 does not
    // reach it.
    EXPECT_EQ(c.v(P2(1, 4)), 900.0);
    // A code typed on a page-1 line that page 2 has not seen reaches it, though earlier copies ran.
    Type(c, P1(5, 1), QStringLiteral("228"));
    EXPECT_EQ(c[P2(5, 1)].Text(), QStringLiteral("228"));
    // The totals are text only, rounded to whole units with the sign in front.
    c[P1(1, 5)].SetText(QStringLiteral("-1000.2"));
    c[P1(2, 5)].SetText(QStringLiteral("-250.2"));
    c[P2(1, 5)].SetText(QStringLiteral("1000.2"));
    c[P2(2, 5)].SetText(QStringLiteral("250.2"));
    // The sums are -1,000.2 - 250.2 = -1,250.4 and the same without the sign, so both must round
    // to 1,250 and differ only in the minus.
    TFCh20::SumUpdate(c);
    EXPECT_EQ(c[QStringLiteral("Sum1_5")].Text(), QStringLiteral("-1,250"));
    EXPECT_EQ(c[QStringLiteral("Sum2_5")].Text(), QStringLiteral("1,250"));
    // SQLite's LIKE ignores the case of ASCII letters, so 'SUM%' also matches codes such as
    // Sum1_4.
    EXPECT_EQ(co.Raw(QStringLiteral("SELECT COUNT(*) FROM AccComponents WHERE CODE LIKE 'SUM%' AND AMOUNT <> 0")),
              QStringLiteral("0"));
}

TEST(Statement20Screen, RateCells) {
    scriptedPrompts();
    AssetCompany co;
    auto cells = ScreenCells::Headless(TFCh20::Declaration(), co.context());
    ScreenCells &c = *cells;
    for (const QString &code : {P1(1, 2), P1(13, 2), P2(1, 2), P2(7, 2)}) {
        // 0x0661 is a digit in Unicode but not one of 0 to 9, so a test by digit category would
        // wrongly let it through.
        for (const QChar key : {QChar(u'a'), QChar(u'-'), QChar(u'.'), QChar(0x0661), QChar(0x20AC)})
            EXPECT_FALSE(c[code].KeyPress(key)) << code.toStdString() << " " << int(key.unicode());
        for (const QChar key : {QChar(u'0'), QChar(u'9'), QChar(8)}) EXPECT_TRUE(c[code].KeyPress(key)) << code.toStdString();
    }
    EXPECT_TRUE(c[P2(7, 2)].KeyPress(QChar(22)));
    struct Case {
        const char *typed;
        const char *shown;
    };
    // 150 is cut to 100, while 100 itself is within the limit. A text that is not a number is kept
    // as it was typed, and an empty one clears the cell. The cases use the same cell in turn, so
    // each replaces the text before it.
    const Case cases[] = {{"150", "100"}, {"100", "100"}, {"35", "35"}, {"1a5", "1a5"}, {"", ""}};
    for (const Case &k : cases) {
        Type(c, P2(3, 2), QLatin1String(k.typed));
        EXPECT_EQ(c[P2(3, 2)].Text(), QLatin1String(k.shown)) << k.typed;
        EXPECT_EQ(co.Identif(P2(3, 2)), QLatin1String(k.shown)) << k.typed;
    }
    EXPECT_TRUE(scriptedPrompts().all().empty());
}

TEST(Statement20Screen, ClosingChecksPage1Lines) {
    struct Case {
        const char *what;
        std::vector<std::pair<QString, const char *>> typed;
        bool message;
    };
    const std::vector<Case> cases = {
        {"a passing line", {{P1(1, 4), "1000"}, {P1(1, 5), "200"}, {P1(1, 7), "100"}, {P1(1, 8), "1100"}}, false},
        {"empty lines", {}, false},
        {"several wrong lines",
         {{P1(1, 4), "1000"}, {P1(1, 5), "200"}, {P1(1, 7), "100"}, {P1(1, 8), "1000"}, {P1(3, 8), "5"}},
         true},
        {"page 2 is not checked", {{P2(1, 8), "5"}}, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts().clear();
        AssetCompany co;
        {
            TFCh20 screen(co.context());
            for (const auto &[code, text] : k.typed) Type(screen.Cells(), code, QLatin1String(text));
            // Page 2 is brought to the front so that the return to page 1 on closing can be seen.
            screen.PageControl()->setCurrentIndex(1);
            screen.reject();
            // The message does not keep the dialog open: it closes with Rejected in every case.
            EXPECT_EQ(screen.result(), QDialog::Rejected);
            EXPECT_EQ(screen.PageControl()->currentIndex(), 0);
        }
        const QStringList shown = scriptedPrompts().texts();
        EXPECT_EQ(shown, k.message ? QStringList{TFCh20::LineErrorMessage()} : QStringList());
        // The typed amounts are stored even when the line check fails.
        for (const auto &[code, text] : k.typed) EXPECT_EQ(co.Amount(code), QString::fromLatin1(text).toDouble()) << code.toStdString();
    }
}

TEST(Statement20Screen, ResetAsksThenFillsBothPagesAgain) {
    scriptedPrompts();
    AssetCompany co;
    TwoCategories(co);
    co.Roll();
    // Records of another statement and of another year.
    co.Exec(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, ISOVERRIDEN, AMOUNT, IDENTIF) VALUES "
                           "('CH21_1_1', :p0, 1, 550000, 'x'), ('CH20_1_4', :p1, 1, 660000, 'y')"),
            {kYear, kYear - 1});
    TFCh20 screen(co.context());
    ScreenCells &c = screen.Cells();
    // These edits cover a code, an amount, a name on page 2 and a line the trial balance does not
    // fill, so the reset has to restore some cells and empty others.
    Type(c, P1(1, 1), QStringLiteral("999"));
    Type(c, P1(1, 4), QStringLiteral("12"));
    Type(c, P2(2, 3), QStringLiteral("يدوي"));
    Type(c, P1(4, 1), QStringLiteral("228"));

    // Answering no must leave both the cells and the stored records as typed.
    scriptedPrompts().answer({false});
    screen.BtnResetToDefaultClick();
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Confirm), QStringList{TFCh20::ResetQuestion()});
    EXPECT_EQ(scriptedPrompts().all().front().caption, QStringLiteral("Zelvana"));
    EXPECT_EQ(c[P1(1, 1)].Text(), QStringLiteral("999"));
    EXPECT_EQ(co.Amount(P1(1, 4)), 12.0);

    // Clearing drops the refused question before the yes is queued.
    scriptedPrompts().clear();
    scriptedPrompts().answer({true});
    screen.BtnResetToDefaultClick();
    for (int line : {1, 2}) {
        const Line &expected = line == 1 ? k212 : k224;
        ExpectLine(Page1(c, line), expected, "page 1 line " + std::to_string(line));
        ExpectLine(Page2(c, line), expected, "page 2 line " + std::to_string(line));
    }
    for (int line = 3; line <= 13; ++line) {
        EXPECT_TRUE(Empty(c, line)) << line;
        EXPECT_TRUE(Empty(c, line, true)) << line;
    }
    EXPECT_EQ(co.Identif(P1(4, 1)), QString());
    EXPECT_EQ(co.Amount(P1(1, 4)), 1000.0);
    EXPECT_EQ(co.Identif(P2(2, 3)), QStringLiteral("معدات"));
    EXPECT_EQ(c[QStringLiteral("Sum1_4")].Text(), QStringLiteral("5,000"));
    EXPECT_FALSE(screen.ResetToDefaultGradProgress->isVisible());
    // Nothing of the statement is overridden but what the refill wrote through the text cells.
    EXPECT_EQ(co.Raw(QStringLiteral("SELECT COUNT(*) FROM AccComponents WHERE CODE LIKE 'CH20%' AND YEAR = :p0 AND ISOVERRIDEN "
                                    "AND NOT (CODE GLOB 'CH20*_[13]' AND IFNULL(IDENTIF, '') <> '')"),
                     {kYear}),
              QStringLiteral("0"));
    EXPECT_EQ(co.Amount(QStringLiteral("CH21_1_1")), 55.0);
    EXPECT_EQ(co.Identif(QStringLiteral("CH21_1_1")), QStringLiteral("x"));
    EXPECT_EQ(co.Amount(QStringLiteral("CH20_1_4"), kYear - 1), 66.0);
    EXPECT_EQ(co.Identif(QStringLiteral("CH20_1_4"), kYear - 1), QStringLiteral("y"));
    EXPECT_EQ(co.Raw(QStringLiteral("SELECT ISOVERRIDEN FROM AccComponents WHERE CODE = 'CH20_1_4' AND YEAR = :p0"), {kYear - 1}),
              QStringLiteral("1"));
}

TEST(Statement20Screen, ActivationShowsPage1AndTheHeaders) {
    scriptedPrompts();
    AssetCompany co;
    TwoCategories(co);
    co.Roll();
    TFCh20 screen(co.context(), nullptr);
    // The second page is selected and a total cleared first, so that FormActivate has something to
    // put right.
    screen.PageControl()->setCurrentIndex(1);
    screen.Cells().Clear(QStringLiteral("Sum1_4"));
    screen.FormActivate();
    EXPECT_EQ(screen.PageControl()->currentIndex(), 0);
    EXPECT_EQ(screen.PageControl()->tabText(0), QStringLiteral("صفحة 2/1"));
    EXPECT_EQ(screen.Cells()[QStringLiteral("Sum1_4")].Text(), QStringLiteral("5,000"));
    EXPECT_TRUE(screen.Cells()[QStringLiteral("Sum2_7")].ReadOnly());
}

}  // namespace
