// Statement 12 over a small company: two years of trial balance rolled up, the cells' account lists
// as the statement-12 screen leaves them, page 1 then page 2 evaluated in one run.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "print_run_support.h"
#include "print_year_company.h"
#include "printing/layouts/income_statement.h"
#include "statements/cells/cell_store.h"
#include "statements/screens/ch12.h"
#include "support/users_list.h"

using namespace zel;
using namespace zel::test;

namespace {

// Writes the account list of one cell for the print year and the year before.
void WriteList(TTblAccCmpnt &aTable, const QString &aCode, const QStringList &aAccounts) {
    // Each call appends two records, one per year, with the same code and the same accounts.
    // Nothing here looks for an existing record, so calling it twice for one code would append a
    // second pair.
    for (int year : {2022, 2023}) {
        aTable.append();
        aTable.FldWrString(TTblAccCmpnt::CODE, aCode);
        aTable.FldWrInteger(TTblAccCmpnt::YEAR, year);
        aTable.FldWrString(TTblAccCmpnt::OLDACCOUNT, JoinAccountList(aAccounts));
        aTable.post();
    }
}

// The four kinds whose amount comes from an account list, debit or credit, for the print year or
// the year before. Cells of other kinds get no list from WriteStandardLists.
bool IsAccountCell(const Ch12Cell &aCell) {
    return aCell.kind == Ch12Kind::DB || aCell.kind == Ch12Kind::CR || aCell.kind == Ch12Kind::PrevDB ||
           aCell.kind == Ch12Kind::PrevCR;
}

// The detail lines with an account of class 6 or 7: each cell of theirs lists that account alone.
QList<Ch12Line> AccountLines() {
    QList<Ch12Line> lines;
    // Charge lines come before revenue lines. A line is left out when its account is empty or
    // starts with 13, or when its third cell is not an account cell; cells[2] is read without a
    // size check, so a line that passes the first two tests must have three cells.
    for (const Ch12Line &l : Ch12ChargeLines() + Ch12RevenueLines())
        if (!l.account.isEmpty() && !l.account.startsWith(QLatin1String("13")) && IsAccountCell(l.cells[2])) lines.append(l);
    return lines;
}

void WriteStandardLists(TTblAccCmpnt &aTable) {
    for (const Ch12Line &l : AccountLines())
        for (const Ch12Cell &c : l.cells)
            if (IsAccountCell(c)) WriteList(aTable, c.code, {l.account});
    // Lines 320 and 340 have no account of their own.
    for (const char *code : {"CH12_320_1", "CH12_320_3"}) WriteList(aTable, QString::fromLatin1(code), {"609"});
    for (const char *code : {"CH12_340_1", "CH12_340_2"}) WriteList(aTable, QString::fromLatin1(code), {"607"});
}

// Joins the fields of the two pages so that a test can ask for a cell without saying which page
// holds it. Page 1 is searched first, so a name present on both pages gives the field of page 1.
struct Pages {
    report::FieldMap first, second;
    QString text(const QString &aName) const {
        if (const report::Field *f = first.find(aName)) return f->text;
        return second.text(aName);
    }
    double value(const QString &aName) const {
        if (const report::Field *f = first.find(aName)) return f->value;
        return second.value(aName);
    }
};

// A company of one type with the statement-12 lists; the print year is 2023.
class IncomeCompany : public PrintYearCompany {
public:
    // The lists go into the fixture's component table at construction, so a test only has to add
    // balances, call RollUp and then Print, in that order.
    explicit IncomeCompany(QChar aType = QLatin1Char('C')) : PrintYearCompany(aType) {
        WriteStandardLists(*fx.ws().TblAccCmpnt);
    }

    // Page 1 then page 2 in one run, as the statement-12 routine generates them.
    Pages Print() {
        // Both pages must come from the same RunLayouts: page 1 leaves the result before tax in
        // the run and page 2 reads it from there. Evaluating page 2 first, or in another run,
        // would make it start from 0 and print no loss.
        RunLayouts run(LayoutRegistry::Standard(), context);
        Pages p;
        p.first = Evaluate(run.ensure<TFCH12_1>());
        p.second = Evaluate(run.ensure<TFCH12_2>());
        return p;
    }
};

// One balance of the trial balance. A positive amount is a debit and a negative one a credit, so
// sales of 10,000 are written as -10000.
struct Row {
    int year;
    const char *account;
    double amount;
};

// A profitable year: sales 10,000, purchases 4,000, wages 1,000, taxes on profits 500.
const std::vector<Row> kProfit{{2023, "7001", -10000}, {2023, "6011", 4000}, {2023, "6311", 1000}, {2023, "6901", 500}};

// The rows are taken by value, so extending kProfit for one case leaves the shared constant as it
// was for the next.
std::vector<Row> With(std::vector<Row> aRows, std::initializer_list<Row> aMore) {
    aRows.insert(aRows.end(), aMore);
    return aRows;
}

}  // namespace

// In the profit case, 10,000 less 4,000 less 1,000 gives 5,000 in CH12_135_1, and taxes of 500
// leave 4,500 in CH12_138_1. The grand total of page 1 adds that profit to the charges, 4,000 +
// 1,000 + 500 + 4,500 = 10,000, and so meets the revenues of page 2.
TEST(IncomeStatement, ResultsOfTheYearAcrossBothPages) {
    // The text is compared as printed: parentheses mark a negative amount, and an empty string
    // means that the cell stays blank.
    struct Expect {
        const char *cell;
        const char *text;
    };
    // A loss balances on the other page. With sales of 3,000 against charges of 5,000, page 1
    // totals 5,000 and page 2 reaches the same figure as 3,000 plus the loss of 2,000. In the case
    // with 6851 at 500, the loss is 1,000 + 500 = 1,500 and both totals are 4,500.
    const struct Case {
        const char *name;
        std::vector<Row> rows;
        std::vector<Expect> expected;
    } cases[] = {
        {"profit, nothing outside operations",
         kProfit,
         {{"CH12_600_2", "4,000"}, {"CH12_630_2", "1,000"}, {"CH12_310_2", "5,000"}, {"CH12_135_1", "5,000"},
          {"CH12_136_1", ""}, {"CH12_690_2", "500"}, {"CH12_138_1", "4,500"}, {"CH12_480_2", "10,000"},
          {"CH122_150_2", "10,000"}, {"CH122_250_2", "10,000"}, {"CH122_136_1", ""}, {"CH122_139_2", ""},
          {"CH122_470_2", "10,000"}}},
        {"loss",
         {{2023, "7001", -3000}, {2023, "6011", 4000}, {2023, "6311", 1000}},
         {{"CH12_135_1", "(2,000)"}, {"CH12_138_1", ""}, {"CH12_480_2", "5,000"}, {"CH122_139_2", "(2,000)"},
          {"CH122_470_2", "5,000"}}},
        {"a positive result outside operations",
         With(kProfit, {{2023, "7811", -800}, {2023, "6811", 300}}),
         {{"CH12_680_2", "300"}, {"CH12_136_1", "500"}, {"CH12_138_1", "5,000"}, {"CH12_480_2", "10,800"},
          {"CH122_780_2", "800"}, {"CH122_136_1", ""}, {"CH122_139_2", ""}, {"CH122_470_2", "10,800"}}},
        {"a negative result outside operations",
         With(kProfit, {{2023, "6851", 1200}}),
         {{"CH12_136_1", ""}, {"CH12_138_1", "3,300"}, {"CH12_480_2", "10,000"}, {"CH122_136_1", "1,200"},
          {"CH122_139_2", ""}, {"CH122_470_2", "10,000"}}},
        {"a negative result outside operations in a loss",
         {{2023, "7001", -3000}, {2023, "6011", 4000}, {2023, "6851", 500}},
         {{"CH12_138_1", ""}, {"CH122_136_1", "500"}, {"CH122_139_2", "(1,500)"}, {"CH122_470_2", "4,500"},
          {"CH12_480_2", "4,500"}}},
        {"the gain outside operations covers the loss, no taxes",
         {{2023, "7001", -3000}, {2023, "6011", 4000}, {2023, "7811", -1000}},
         {{"CH12_135_1", "(1,000)"}, {"CH12_136_1", "1,000"}, {"CH12_138_1", ""}, {"CH122_139_2", ""},
          {"CH12_480_2", "4,000"}, {"CH122_470_2", "4,000"}}},
        // 390 takes them as the declaration's box does, so that 480 meets 470.
        {"lines 320 to 340 lower the result and count in 390",
         With(kProfit, {{2023, "6091", 700}, {2023, "6071", 300}}),
         {{"CH12_320_1", "700"}, {"CH12_340_1", "300"}, {"CH12_310_2", "5,000"}, {"CH12_670_2", "1,000"},
          {"CH12_135_1", "4,000"}, {"CH12_138_1", "3,500"}, {"CH12_480_2", "10,000"}, {"CH122_470_2", "10,000"}}},
        {"only an exact 0 prints blank",
         {{2023, "6011", 0.4}, {2023, "6251", -1234.4}, {2023, "6311", 0}},
         {{"CH12_601_1", "0"}, {"CH12_625_1", "(1,234)"}, {"CH12_631_1", ""}, {"CH12_605_1", ""}, {"CH12_600_2", "0"},
          {"CH12_620_2", "(1,234)"}}},
        // The year before's results are that year's, from its lines.
        {"the previous year in profit",
         With(kProfit, {{2022, "7001", -1000}, {2022, "6851", 250}, {2022, "6011", 300}}),
         {{"CH12_601_3", "300"}, {"CH12_600_3", "300"}, {"CH12_138_3", "450"}, {"CH12_480_3", "1,000"},
          {"CH122_139_3", ""}, {"CH122_136_3", "250"}, {"CH122_470_3", "1,000"}}},
        // As the screen and the declaration's page read them, the year before's too.
        {"the previous year's lines 320 to 340 lower its result",
         With(kProfit, {{2022, "7001", -2000}, {2022, "6091", 700}, {2022, "6071", 300}}),
         {{"CH12_320_3", "700"}, {"CH12_340_2", "300"}, {"CH12_670_3", "1,000"}, {"CH12_135_3", "1,000"},
          {"CH12_138_3", "1,000"}, {"CH122_139_3", ""}, {"CH12_480_3", "2,000"}, {"CH122_470_3", "2,000"}}},
        {"the previous year in loss",
         With(kProfit, {{2022, "6011", 1100}, {2022, "7001", -400}}),
         {{"CH12_138_3", ""}, {"CH12_480_3", "1,100"}, {"CH122_139_3", "(700)"}, {"CH122_136_3", ""}, {"CH12_700_3", "400"},
          {"CH122_470_3", "1,100"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new company for each case keeps the balances of one case out of the next.
        IncomeCompany co;
        co.Balance(2023, "5121", 1);
        for (const Row &r : c.rows) co.Balance(r.year, r.account, r.amount);
        co.RollUp();
        const Pages p = co.Print();
        for (const Expect &e : c.expected)
            EXPECT_EQ(p.text(QString::fromLatin1(e.cell)), QString::fromUtf8(e.text)) << e.cell;
    }
}

// The printed text can hide a sign that the value still carries. CH122_136_1 prints 500 without
// parentheses for these same 2023 rows, yet its value is -500, and totals that use the value
// depend on that sign.
TEST(IncomeStatement, LossesKeepTheirSignInTheValue) {
    IncomeCompany co;
    for (const Row &r : std::vector<Row>{{2023, "7001", -3000}, {2023, "6011", 4000}, {2023, "6851", 500}, {2022, "6851", 250}})
        co.Balance(r.year, r.account, r.amount);
    co.RollUp();
    const Pages p = co.Print();
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("CH12_135_1")), -1000);
    // The year ends in a loss of 1,500, but the profit cell of page 1 holds 0 and not the negative
    // result; the loss appears in CH122_139_2 instead.
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("CH12_138_1")), 0);
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("CH122_136_1")), -500);
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("CH122_136_3")), -250);
    // 3,000 less 4,000 gives -1,000 before the items outside operations, and the 500 on 6851
    // brings it to -1,500.
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("CH122_139_2")), -1500);
}

// Every class-6 and class-7 account on exactly one detail line, each with an amount of its own, so a
// line missing from any total shows as a difference between the two grand totals.
TEST(IncomeStatement, TheGrandTotalsOfBothPagesAgree) {
    // With 3.0 the revenues exceed the charges and with 0.2 they fall short, so the balancing
    // result is tested once as a profit on page 1 and once as a loss on page 2.
    for (const double revenueScale : {3.0, 0.2}) {
        SCOPED_TRACE(revenueScale);
        IncomeCompany co;
        int i = 0;
        for (const Ch12Line &l : AccountLines()) {
            // The counter rises before it is used, so the amounts run 117, 134, 151 and so on. No
            // two lines share an amount before the revenue scale is applied.
            const double amount = 100 + 17 * ++i;
            // The added 1 turns an account of a line into a longer one beneath it, which the
            // roll-up brings back. The byte array is a named variable because the pointer passed
            // to Balance must stay valid during the call.
            const QByteArray account = (l.account + QLatin1Char('1')).toLatin1();
            co.Balance(2023, account.constData(), l.account.startsWith(QLatin1Char('7')) ? -amount * revenueScale : amount);
        }
        co.RollUp();
        const Pages p = co.Print();
        const double total1 = p.value(QStringLiteral("CH12_480_2")), total2 = p.value(QStringLiteral("CH122_470_2"));
        // Two totals of 0 would agree as well, so the comparison below only means something once
        // this holds.
        EXPECT_GT(total1, 0);
        // Scaling by 0.2 brings in binary rounding, hence a tolerance on the values; the printed
        // texts must still be identical.
        EXPECT_NEAR(total1, total2, 1e-6);
        EXPECT_EQ(p.text(QStringLiteral("CH12_480_2")), p.text(QStringLiteral("CH122_470_2")));
        const bool profit = revenueScale > 1;
        // The balancing result appears on one page only: the profit cell is blank in a loss and
        // the loss cell is blank in a profit.
        EXPECT_EQ(p.text(QStringLiteral("CH12_138_1")).isEmpty(), !profit);
        EXPECT_EQ(p.text(QStringLiteral("CH122_139_2")).isEmpty(), profit);
        EXPECT_EQ(p.text(QStringLiteral("CH122_139_2")).startsWith(QLatin1Char('(')), !profit);
    }
}

// The purchases of goods a user moves to line 320 from the cell's menu, both years: the margins follow
// them off their lines, as the screen and the declaration show them. Sales 10,000, purchases 4,000
// (1,500 the year before, sales 2,500).
TEST(IncomeStatement, TheMarginsFollowPurchasesMovedTo320) {
    // The base company is used here and not IncomeCompany, so WriteStandardLists does not run. The
    // one list this test sets itself is the user's list of CH12_320_1.
    PrintYearCompany co;
    co.fx.ws().FCompanyType = QLatin1Char('C');
    for (const Row &r : std::vector<Row>{{2023, "7001", -10000}, {2023, "6011", 4000}, {2022, "7001", -2500}, {2022, "6011", 1500}})
        co.Balance(r.year, r.account, r.amount);
    // Each year is edited through its own screen cells, under that year as the working year. The
    // cell is CH12_320_1 both times; the list set for 2022 shows on the 2023 page as CH12_320_3.
    for (const int year : {2022, 2023}) {
        ASSERT_TRUE(PrepareBalanceToBePrinted(co.fx.ws(), year));
        const auto cells = ScreenCells::Headless(TFOv_CH12::Declaration(), CellContext(co.fx.ws()).WithWorkingYear(year));
        SetUsersList((*cells)[QStringLiteral("CH12_320_1")], QStringLiteral("601"));
    }
    co.RollUp();
    RunLayouts run(LayoutRegistry::Standard(), co.context);
    const report::FieldMap page = co.Evaluate(run.ensure<TFCH12_1>());
    const struct {
        const char *cell, *text;
    } expected[] = {{"CH12_601_1", ""}, {"CH12_600_2", ""}, {"CH12_320_1", "4,000"}, {"CH12_131_1", "10,000"},
                    {"CH12_132_1", "10,000"}, {"CH12_133_1", "10,000"}, {"CH12_135_1", "6,000"}, {"CH12_320_3", "1,500"},
                    {"CH12_131_3", "2,500"}, {"CH12_132_3", "2,500"}, {"CH12_133_3", "2,500"}};
    for (const auto &e : expected) EXPECT_EQ(page.text(QLatin1String(e.cell)).toStdString(), e.text) << e.cell;
}

TEST(IncomeStatement, PageTwoReadsTheResultOfItsOwnRun) {
    IncomeCompany co;
    for (const Row &r : std::vector<Row>{{2023, "7001", -3000}, {2023, "6011", 4000}}) co.Balance(r.year, r.account, r.amount);
    co.RollUp();
    EXPECT_EQ(co.Print().text(QStringLiteral("CH122_139_2")), QStringLiteral("(1,000)"));
    // A later run that prints page 2 alone starts from 0: no loss is printed.
    {
        RunLayouts run(LayoutRegistry::Standard(), co.context);
        // This is checked before any page is evaluated: the -1,000 of the previous run must not
        // have carried over into a new one.
        EXPECT_EQ(run.runValue(QLatin1String(kCurrentResultBeforeTax)), 0);
        EXPECT_EQ(run.ensure<TFCH12_2>().evaluate().text(QStringLiteral("CH122_139_2")), QString());
    }
    // With a blank form nothing is evaluated, the result before tax included.
    PrintRun().PrintBlankForm = true;
    // The balances are still those of the loss, so page 1 would leave -1,000 in the run if the
    // blank form did not stop the evaluation.
    RunLayouts run(LayoutRegistry::Standard(), co.context);
    const report::FieldMap first = run.ensure<TFCH12_1>().evaluate();
    const report::FieldMap second = run.ensure<TFCH12_2>().evaluate();
    EXPECT_EQ(run.runValue(QLatin1String(kCurrentResultBeforeTax)), 0);
    int cells = 0;
    for (const report::FieldMap *f : {&first, &second})
        for (const report::Field &field : f->fields())
            if (field.kind == report::ElementKind::ValueLabel || field.kind == report::ElementKind::ComputedLabel) {
                ++cells;
                EXPECT_EQ(field.text, QString()) << field.name.toStdString();
            }
    // Guards the loop above, which would also pass if the pages returned no value or computed
    // fields at all.
    EXPECT_GT(cells, 140);
    // The context must point at the run that is alive now, not at one of the earlier runs that
    // have already been destroyed.
    EXPECT_EQ(co.context.layouts, &run);
}

namespace {

// A statement-12 run through the print driver for one company; what each page printed, by page.
class Statement12Run {
public:
    // The two callbacks set below capture this object, so it has to stay where it was built until
    // the run is over.
    Statement12Run(QChar aType, std::vector<Row> aRows) : h(aType) {
        h.fx.ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        WriteStandardLists(*h.fx.ws().TblAccCmpnt);
        // Balanced rows, every account under its template account.
        double sum = 0;
        for (const Row &r : aRows) {
            // Splits the signed amount into the two columns: -10000 becomes debit 0 and credit
            // 10,000. One of the two is always 0.
            const double db = r.amount > 0 ? r.amount : 0, cr = r.amount < 0 ? -r.amount : 0;
            sum += r.amount;
            // The template account is the first three characters, so 6011 goes under 601. The
            // named byte array keeps its pointer valid for the AddBalance call.
            const QByteArray tpl = QByteArray(r.account).left(3);
            h.fx.AddBalance({{r.year, r.account, tpl.constData(), db, cr, db, cr}});
        }
        // Posts the difference to 5121 so that debits equal credits. The rows of kProfit add up to
        // -4,500, which gives a debit of 4,500; sales of 3,000 against purchases of 4,000 add up
        // to 1,000 and give a credit of 1,000. Rows that already balance get no entry.
        if (sum != 0) h.fx.AddBalance({{2023, "5121", "512", sum < 0 ? -sum : 0, sum > 0 ? sum : 0, sum < 0 ? -sum : 0, sum > 0 ? sum : 0}});
        h.tick(12);
        // A screen run delivers its pages through the preview queue and a printer run through
        // printLayout below. Both fill the same map, so the tests read either mode alike.
        h.onPreview = [this] {
            for (const PreviewEntry &entry : h.driver->Queue().entries()) pages[entry.className] = Items(*entry.document);
        };
        h.printLayout = [this](PrintLayout &aLayout) {
            // The PDF goes to the folder named by ZEL_LAYOUT_PDF_DIR, or to the temporary folder
            // when that variable is not set.
            const QString dir = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR", QDir::tempPath());
            const report::ReportDocument document = aLayout.generate();
            pdfWritten = report::writePdf(document, QDir(dir).filePath(aLayout.className() + QStringLiteral("-run.pdf")));
            pages[aLayout.className()] = Items(document);
            return true;
        };
    }
    // The table put in place by the constructor is released here, while the harness that holds it
    // still exists.
    ~Statement12Run() { h.fx.ws().TblAccCmpnt.reset(); }

    // Reads only the first page of the document, which must exist. If two items carry the same
    // element name, the later one replaces the earlier.
    static QHash<QString, QString> Items(const report::ReportDocument &aDocument) {
        QHash<QString, QString> items;
        for (const report::DisplayItem &item : aDocument.pages.at(0).items) items.insert(item.element, item.text);
        return items;
    }
    // Tells whether the element was drawn at all. A shape has to be checked this way, because
    // text() gives an empty string both for an absent element and for one without text.
    bool printed(const char *aPage, const char *aElement) const { return pages.value(QLatin1String(aPage)).contains(QLatin1String(aElement)); }
    QString text(const char *aPage, const char *aElement) const { return pages.value(QLatin1String(aPage)).value(QLatin1String(aElement)); }

    RunHarness h;
    QHash<QString, QHash<QString, QString>> pages;
    bool pdfWritten = false;
};

}  // namespace

// Three shading shapes, 385 on page 1 and 245 and 330 on page 2, are drawn for type C and left out
// for type H. The neighbouring shapes are checked as well, to show that only those lines change.
TEST(IncomeStatement, AHoldingCompanyLeavesItsOwnLinesUnshaded) {
    for (const PrintMode mode : {PrintMode::Screen, PrintMode::Printer})
        for (const char type : {'C', 'H'}) {
            SCOPED_TRACE(std::string(1, type) + (mode == PrintMode::Screen ? " screen" : " printer"));
            Statement12Run r(QLatin1Char(type), kProfit);
            r.h.run(mode);
            ASSERT_EQ(r.pages.size(), 2);
            if (mode == PrintMode::Printer) {
                EXPECT_TRUE(r.pdfWritten);
            }
            const bool holding = type == 'H';
            EXPECT_EQ(r.printed("TFCH12_1", "ShapeTot_385"), !holding);
            EXPECT_TRUE(r.printed("TFCH12_1", "ShapeTot_390"));
            EXPECT_TRUE(r.printed("TFCH12_1", "ShapeTot_400"));
            EXPECT_EQ(r.printed("TFCH12_2", "ShapeTot_245"), !holding);
            EXPECT_TRUE(r.printed("TFCH12_2", "ShapeTot_250"));
            EXPECT_EQ(r.printed("TFCH12_2", "ShapeTot2_330"), !holding);
            EXPECT_EQ(r.text("TFCH12_1", "QHeader"), holding ? QStringLiteral("ھ 12") : QStringLiteral("ش 12"));
            EXPECT_EQ(r.text("TFCH12_1", "CH12_138_1"), QStringLiteral("4,500"));
        }
}

// The runs follow one another in one process, so a result kept outside the run would show here:
// the loss of 1,000 must not reach page 2 of the profitable company.
TEST(IncomeStatement, TwoRunsForTwoCompaniesEachReadTheirOwnResult) {
    Statement12Run loss(QLatin1Char('C'), {{2023, "7001", -3000}, {2023, "6011", 4000}});
    loss.h.run(PrintMode::Screen);
    EXPECT_EQ(loss.text("TFCH12_2", "CH122_139_2"), QStringLiteral("(1,000)"));
    EXPECT_EQ(loss.text("TFCH12_1", "CH12_138_1"), QString());

    Statement12Run profit(QLatin1Char('B'), kProfit);
    profit.h.run(PrintMode::Screen);
    EXPECT_EQ(profit.text("TFCH12_2", "CH122_139_2"), QString());
    EXPECT_EQ(profit.text("TFCH12_1", "CH12_138_1"), QStringLiteral("4,500"));

    Statement12Run blank(QLatin1Char('C'), {{2023, "7001", -3000}, {2023, "6011", 4000}});
    PrintRun().PrintBlankForm = true;
    blank.h.run(PrintMode::Screen);
    // A page that was never produced would also read as empty, so both pages must be present
    // before the blank texts prove anything.
    ASSERT_EQ(blank.pages.size(), 2);
    EXPECT_EQ(blank.text("TFCH12_2", "CH122_139_2"), QString());
    EXPECT_EQ(blank.text("TFCH12_1", "CH12_135_1"), QString());
}
