// Statements ھ 46, أ 47, أ 48 and ھ 54 to ھ 58: the capital of a holding from its balance-sheet
// accounts, the partners' computed columns and totals, the holding taxes rounded up to the unit of
// the print year, and the codes each layout reads against those its entry screen stores.
#include <gtest/gtest.h>

#include <QDir>

#include "accounts/balance_rollups.h"
#include "accounts/company_fixture.h"
#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "printing/layouts/capital_partners.h"
#include "printing/layouts/holding_statements.h"
#include "statements/cells/cell_store.h"
#include "statements/screens/a47.h"
#include "statements/screens/holding.h"
#include "support/scripted_prompts.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// A holding with its statement-11 capital and reserve lists, a rolled-up trial balance and the print
// year 2023 as working year.
class HoldingCompany {
public:
    // PrintRun() is shared by the whole process, so its settings are copied into m_saved before
    // being reset for this holding. The order of the body matters: Record writes through
    // fx.ws().TblAccCmpnt, which has to be opened before the two account lists can be stored.
    HoldingCompany() : m_saved(PrintRun()) {
        PrintRun() = PrintRunSettings();
        PrintRun().PrintYear = QStringLiteral("2023");
        fx.ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        fx.ws().ComboInfo = QStringLiteral("2023");
        context.companyType = QLatin1Char('H');
        context.company = &fx.company();
        context.cells.emplace(fx.ws());
        // The capital box gathers the accounts listed under CH11_101_1 and the reserves box those
        // under CH11_110_1. The cases post to 1011 and 1101, so a listed account also has to bring
        // in the accounts below it.
        Record(QStringLiteral("CH11_101_1"), [](TTblAccCmpnt &t) { t.FldWrString(TTblAccCmpnt::OLDACCOUNT, JoinAccountList({"101"})); });
        Record(QStringLiteral("CH11_110_1"), [](TTblAccCmpnt &t) { t.FldWrString(TTblAccCmpnt::OLDACCOUNT, JoinAccountList({"110"})); });
    }
    // The cell store was built over the workspace, so it goes before the table it works with. The
    // print settings are put back last, otherwise the year 2023 would leak into the tests that run
    // afterwards.
    ~HoldingCompany() {
        context.cells.reset();
        fx.ws().TblAccCmpnt.reset();
        PrintRun() = m_saved;
    }
    // Appends one 2023 record to the company table. Code and year are written before aFill runs,
    // so a callback adds its own fields and could also replace those two. Nothing is stored until
    // post().
    void Record(const QString &aCode, const std::function<void(TTblAccCmpnt &)> &aFill) {
        TTblAccCmpnt &t = *fx.ws().TblAccCmpnt;
        t.append();
        t.FldWrString(TTblAccCmpnt::CODE, aCode);
        t.FldWrInteger(TTblAccCmpnt::YEAR, 2023);
        aFill(t);
        t.post();
    }
    // A trial-balance row of 2023 (negative: credit).
    void Balance(const char *aAccount, double aAmount) {
        // The sign picks the side and the amount itself is stored unsigned: -10,000,000 becomes
        // debit 0 and credit 10,000,000. Zero gives a row with both sides at 0. The same pair is
        // passed twice to fill both debit and credit pairs of the row.
        const double db = aAmount > 0 ? aAmount : 0, cr = aAmount < 0 ? -aAmount : 0;
        fx.AddBalance({{2023, aAccount, "", db, cr, db, cr}});
    }
    // Call it after the balances and overrides are in place, because the balance is prepared here
    // and the layout is evaluated straight after. A failed preparation is reported but does not
    // stop the evaluation. The layout is a temporary, so the returned map has to stand without it.
    report::FieldMap Print() {
        EXPECT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
        return CreateLayout<TRepH46>(context)->evaluate();
    }

private:
    // Declared ahead of the other members and filled in the initializer list, so it holds the
    // settings as they were before the constructor body overwrote them.
    PrintRunSettings m_saved;

public:
    // context keeps a pointer to the company inside fx. Declaring fx first means it is destroyed
    // after context, so that pointer never outlives its target.
    CompanyWithTables fx;
    PrintContext context;
};

}  // namespace

// Each case builds its own company, so an override recorded in one case cannot reach the next. The
// boxes are compared as printed text, which also fixes the thousands separators and when a box
// stays blank.
TEST(Statement46, CapitalAndReservesFromTheAccountsUnlessOverridden) {
    struct Case {
        const char *name;
        double capital, reserves;  // trial balance, negative: credit
        bool overridden;           // H46_1_1 overridden by the user
        double stored;             // its stored amount
        const char *capitalText, *reservesText, *total;
    };
    // The override replaces the capital even when its amount is 0: the box goes blank and the
    // total falls to the 2,000,000 of reserves. With 7,500,000 stored, the total is 7,500,000 +
    // 2,000,000 = 9,500,000, and the 10,000,000 in the accounts no longer counts.
    const Case cases[] = {
        {"credit balances", -10000000, -2000000, false, 0, "10,000,000", "2,000,000", "12,000,000"},
        {"debit capital prints positive", 10000000, 0, false, 0, "10,000,000", "", "10,000,000"},
        {"overridden, nothing stored", -10000000, -2000000, true, 0, "", "2,000,000", "2,000,000"},
        {"overridden with an amount", -10000000, -2000000, true, 7500000, "7,500,000", "2,000,000", "9,500,000"},
        {"no capital and no reserves", 0, 0, false, 0, "", "", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HoldingCompany co;
        if (c.capital != 0) co.Balance("1011", c.capital);
        if (c.reserves != 0) co.Balance("1101", c.reserves);
        // The counterpart keeps the trial balance in equilibrium: capital -10,000,000 and reserves
        // -2,000,000 give 5121 a debit of 12,000,000. It lies outside both account lists, so it
        // must not show up in a box.
        co.Balance("5121", -(c.capital + c.reserves));
        if (c.overridden)
            co.Record(QStringLiteral("H46_1_1"), [&c](TTblAccCmpnt &t) {
                // The amount is written even when it is 0, so it is the flag and not the presence
                // of an amount that makes the case an override.
                t.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromDouble(c.stored));
                t.FldWrBoolean(TTblAccCmpnt::ISOVERRIDEN, true);
            });
        const report::FieldMap f = co.Print();
        EXPECT_EQ(f.text(QStringLiteral("H46_1_1")), QLatin1String(c.capitalText));
        EXPECT_EQ(f.text(QStringLiteral("H46_2_1")), QLatin1String(c.reservesText));
        // A total of zero prints as "0", whereas the capital and reserve boxes above it print
        // nothing for zero.
        EXPECT_EQ(f.text(QStringLiteral("H46_3_1")), QLatin1String(c.total));
        // The second column does not follow the capital: the three boxes print the same figure in
        // every case, including the one without capital or reserves, and the third is not the sum
        // of the first two.
        for (const char *tax : {"H46_1_2", "H46_2_2", "H46_3_2"}) EXPECT_EQ(f.text(QLatin1String(tax)), QStringLiteral("50,000,000"));
        EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ھ 46"));
    }
}

TEST(Statement47, ClosingBalancesAndTotalsAsStored) {
    PrintFixture fx(QLatin1Char('B'));
    const auto cell = [&fx](int aLine, int aColumn, double aAmount) {
        fx.Cell(QStringLiteral("A47_%1_%2").arg(aLine).arg(aColumn), 2023, aAmount);
    };
    // Line 1: withdrawals stored negative; line 2: stored positive; line 15 the last one.
    cell(1, 3, 1000), cell(1, 4, 500), cell(1, 5, -300), cell(1, 6, 200);
    cell(2, 3, 1000), cell(2, 4, 500), cell(2, 5, 300), cell(2, 6, 200);
    cell(15, 6, -5000);
    fx.Text(QStringLiteral("A47_1_1"), 2023, QStringLiteral("سمير"));
    fx.Text(QStringLiteral("A47_1_2"), 2023, QStringLiteral("1234567"));
    cell(3, 3, 999);
    // The same cell in another year. Sum1 is 1000 + 1000 + 999 = 2,999 only as long as this 5 is
    // left out.
    fx.Cell(QStringLiteral("A47_3_3"), 2022, 5);

    // Both passes use the same stored cells, so the amended declaration may change the statement's
    // code and none of the figures.
    for (bool amended : {false, true}) {
        fx.context.amended = amended;
        const report::FieldMap f = CreateLayout<TRepCH47>(fx.context)->evaluate();
        EXPECT_EQ(f.text(QStringLiteral("QRLabel26")), amended ? QStringLiteral("أ 47/ت") : QStringLiteral("أ 47"));
        EXPECT_EQ(f.text(QStringLiteral("A47_1_1")), QStringLiteral("سمير"));
        EXPECT_EQ(f.text(QStringLiteral("A47_1_2")), QStringLiteral("1234567"));
        EXPECT_EQ(f.text(QStringLiteral("A47_1_5")), QStringLiteral("(300)"));
        EXPECT_EQ(f.text(QStringLiteral("col7_1")), QStringLiteral("1,400"));
        EXPECT_EQ(f.text(QStringLiteral("col7_2")), QStringLiteral("2,000"));
        // A line with no cells prints a blank closing balance, not a zero.
        EXPECT_EQ(f.text(QStringLiteral("col7_4")), QString());
        EXPECT_EQ(f.text(QStringLiteral("col7_15")), QStringLiteral("(5,000)"));
        EXPECT_EQ(f.value(QStringLiteral("col7_15")), -5000);
        EXPECT_EQ(f.text(QStringLiteral("Sum1")), QStringLiteral("2,999"));
        EXPECT_EQ(f.text(QStringLiteral("Sum2")), QStringLiteral("1,000"));
        EXPECT_EQ(f.text(QStringLiteral("Sum3")), QString());  // -300 + 300
        EXPECT_EQ(f.value(QStringLiteral("Sum3")), 0);
        // Column 6 over its lines: 200 + 200 - 5,000 = -4,600. The last line has to be part of the
        // totals for this to come out.
        EXPECT_EQ(f.text(QStringLiteral("Sum4")), QStringLiteral("(4,600)"));
        EXPECT_EQ(f.text(QStringLiteral("Sum5")), QStringLiteral("(601)"));
    }
}

TEST(Statement48, SharesLeaveColumnThreeOutAndTheTotalsAddTheirColumns) {
    PrintFixture fx(QLatin1Char('B'));
    const auto cell = [&fx](int aLine, int aColumn, double aAmount) {
        fx.Cell(QStringLiteral("A48_%1_%2").arg(aLine).arg(aColumn), 2023, aAmount);
    };
    cell(1, 3, -5000), cell(1, 4, 2000), cell(1, 8, 700), cell(1, 6, 40), cell(1, 7, 9);
    cell(4, 3, 100), cell(14, 4, 10), cell(14, 8, 1);
    for (bool amended : {false, true}) {
        fx.context.amended = amended;
        const report::FieldMap f = CreateLayout<TRepA48>(fx.context)->evaluate();
        EXPECT_EQ(f.text(QStringLiteral("QRLabel26")), amended ? QStringLiteral("أ 48/ت") : QStringLiteral("أ 48"));
        EXPECT_EQ(f.text(QStringLiteral("col3_1")), QStringLiteral("(3,000)"));
        EXPECT_EQ(f.text(QStringLiteral("Col3_4")), QStringLiteral("100"));
        EXPECT_EQ(f.text(QStringLiteral("Col3_14")), QStringLiteral("10"));
        EXPECT_EQ(f.text(QStringLiteral("col3_2")), QString());
        EXPECT_EQ(f.text(QStringLiteral("A48_1_8")), QStringLiteral("700"));
        EXPECT_EQ(f.text(QStringLiteral("Sum1")), QStringLiteral("(4,900)"));
        EXPECT_EQ(f.text(QStringLiteral("Sum2")), QStringLiteral("2,010"));
        EXPECT_EQ(f.text(QStringLiteral("Sum6")), QStringLiteral("701"));
        // Sum3 totals the computed column, -3,000 + 100 + 10 = -2,890, which must also equal Sum1
        // plus Sum2: -4,900 + 2,010.
        EXPECT_EQ(f.text(QStringLiteral("Sum3")), QStringLiteral("(2,890)"));
        EXPECT_EQ(f.text(QStringLiteral("Sum4")), QStringLiteral("40"));
        EXPECT_EQ(f.text(QStringLiteral("Sum5")), QStringLiteral("9"));
    }
}

// Each case fills one taxable line, so its tax and the statement's total must agree. Going through
// the registry by name lets one loop cover three layouts.
TEST(HoldingTaxes, EachLineRoundedUpToTheUnitOfThePrintYear) {
    struct Case {
        const char *layout;
        const char *year;
        int line;
        std::vector<std::pair<int, double>> cells;  // column, amount
        const char *tax;
    };
    // Rounding goes upwards, to 1,000 in 2023 and to 10,000 in 2024. At 10 %, 123,456 gives
    // 12,345.6, hence 13,000 or 20,000, while an exact 10,000 stays as it is. In statement 57
    // column 3 decides whether the line is taxed: 2 still is, 3 no longer. In statement 55 amounts
    // in columns 4 and 6 carry no tax.
    const Case cases[] = {
        {"TFHRep54", "2023", 1, {{4, 123456}}, "13,000"},
        {"TFHRep54", "2024", 1, {{4, 123456}}, "20,000"},
        {"TFHRep54", "2023", 11, {{4, 100000}}, "10,000"},
        {"TFHRep54", "2023", 2, {{3, 900000}}, ""},  // the cost is not taxed
        {"TFHRep55", "2023", 3, {{2, 50000}}, "3,000"},
        {"TFHRep55", "2023", 3, {{4, 50000}, {6, 50000}}, ""},
        {"TFHRep57", "2023", 1, {{2, 1000000}, {3, 2}}, "100,000"},
        {"TFHRep57", "2023", 1, {{2, 1000000}, {3, 3}}, ""},
        {"TFHRep57", "2023", 1, {{2, 1000000}}, "100,000"},  // no term: counts 0
        {"TFHRep57", "2024", 5, {{2, 1000010}, {3, 1}}, "110,000"},
    };
    for (const Case &c : cases) {
        const QString layoutName = QLatin1String(c.layout);
        // The last two characters of the layout name give the cell prefix, so "TFHRep54" reads and
        // writes cells starting with "H54".
        const QString statement = QStringLiteral("H%1").arg(layoutName.right(2));
        SCOPED_TRACE(QStringLiteral("%1 %2 line %3").arg(layoutName, QLatin1String(c.year)).arg(c.line).toStdString());
        PrintFixture fx(QLatin1Char('H'));
        fx.settings.PrintYear = QLatin1String(c.year);
        for (const auto &[column, amount] : c.cells)
            fx.Cell(QStringLiteral("%1_%2_%3").arg(statement).arg(c.line).arg(column), QString::fromLatin1(c.year).toInt(), amount);
        // A foreign line is never taxed.
        fx.Cell(QStringLiteral("%1_12_2").arg(statement), QString::fromLatin1(c.year).toInt(), 5000000);
        fx.Cell(QStringLiteral("%1_12_4").arg(statement), QString::fromLatin1(c.year).toInt(), 5000000);
        // The first evaluation already totals the taxes it printed.
        const report::FieldMap f = LayoutRegistry::Standard().create(layoutName, fx.context)->evaluate();
        // The tax sits in column 9 of statement 57 and in column 5 of statements 54 and 55.
        const QString taxCell = QStringLiteral("%1_%2_%3").arg(statement).arg(c.line).arg(statement == QLatin1String("H57") ? 9 : 5);
        EXPECT_EQ(f.text(taxCell), QLatin1String(c.tax));
        EXPECT_EQ(f.text(statement + QStringLiteral("_SUM")), QLatin1String(c.tax));
        EXPECT_EQ(f.value(statement + QStringLiteral("_SUM")), f.value(taxCell));
        for (const report::Field &field : f.fields())
            if (field.kind == report::ElementKind::ComputedLabel && !field.name.endsWith(QLatin1String("_SUM"))) {
                // The second part of a computed label's name is its line, so "H57_11_9" yields 11.
                // A label above 11 would mean that the layout computes something for the foreign
                // line.
                EXPECT_LE(field.name.section(QLatin1Char('_'), 1, 1).toInt(), 11) << field.name.toStdString();
            }
        EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ھ %1").arg(layoutName.right(2)));
    }
}

TEST(HoldingTaxes, TheTotalAddsTheElevenLines) {
    PrintFixture fx(QLatin1Char('H'));
    for (int line = 1; line <= 12; ++line) fx.Cell(QStringLiteral("H55_%1_2").arg(line), 2023, 50000);
    const report::FieldMap f = CreateLayout<TFHRep55>(fx.context)->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("H55_SUM")), QStringLiteral("33,000"));
    EXPECT_EQ(f.text(QStringLiteral("H55_12_2")), QStringLiteral("50,000"));
}

TEST(Statements56And58, LetterPagesTextRatesTheTotalAndTheFootnote) {
    PrintFixture fx(QLatin1Char('H'));
    // Rates and terms are stored as text and must come out exactly as typed, percent sign and
    // decimals included.
    fx.Text(QStringLiteral("H56_1_4"), 2023, QStringLiteral("5%"));
    fx.Text(QStringLiteral("H56_1_3"), 2023, QStringLiteral("سنتان"));
    fx.Cell(QStringLiteral("H56_1_7"), 2023, 1234.4);
    fx.Cell(QStringLiteral("H56_25_7"), 2023, 100);
    fx.Text(QStringLiteral("H57_1_5"), 2023, QStringLiteral("60%"));
    fx.Text(QStringLiteral("H57_12_6"), 2023, QStringLiteral("4.5%"));
    fx.Cell(QStringLiteral("H58_3_3"), 2023, -250);

    // This layout and that of statement 58 are kept in variables because their paper and bands are
    // examined further down, after the evaluation.
    auto h56 = CreateLayout<TFRepH56>(fx.context);
    const report::FieldMap f56 = h56->evaluate();
    EXPECT_EQ(f56.text(QStringLiteral("H56_1_4")), QStringLiteral("5%"));
    EXPECT_EQ(f56.text(QStringLiteral("H56_1_3")), QStringLiteral("سنتان"));
    EXPECT_EQ(f56.text(QStringLiteral("H56_SUM")), QStringLiteral("1,334"));  // not rounded to the unit
    EXPECT_EQ(f56.text(QStringLiteral("Label8")), QStringLiteral("ھ 56"));

    const report::FieldMap f57 = CreateLayout<TFHRep57>(fx.context)->evaluate();
    EXPECT_EQ(f57.text(QStringLiteral("H57_1_5")), QStringLiteral("60%"));
    EXPECT_EQ(f57.text(QStringLiteral("H57_12_6")), QStringLiteral("4.5%"));

    auto h58 = CreateLayout<TFRepH58>(fx.context);
    const report::FieldMap f58 = h58->evaluate();
    EXPECT_EQ(f58.text(QStringLiteral("H58_3_3")), QStringLiteral("(250)"));
    // Statement 58 has no total field at all, which is stricter than having one that prints blank.
    EXPECT_EQ(f58.find(QStringLiteral("H58_SUM")), nullptr);
    EXPECT_EQ(f58.text(QStringLiteral("Label8")), QStringLiteral("ھ 58"));

    for (PrintLayout *layout : {h56.get(), h58.get()}) {
        EXPECT_EQ(layout->paper().paper, report::PaperSize::Letter);
        EXPECT_EQ(layout->paper().orientation, report::Orientation::Portrait);
        // The footnote closes the page, after the band of the lines.
        const auto &bands = layout->report().bands;
        // band() gives an index into the report's bands. at() checks the range, so an element
        // without a valid band fails the test instead of reading past the end.
        const int footnoteBand = layout->element(QStringLiteral("Footnote")).band();
        EXPECT_EQ(bands.at(size_t(footnoteBand)).kind, report::BandKind::Summary);
        EXPECT_EQ(bands.at(size_t(layout->element(QStringLiteral("T_Head1_1_1")).band())).kind, report::BandKind::Detail);
    }
    EXPECT_EQ(CreateLayout<TRepCH47>(fx.context)->paper().orientation, report::Orientation::Landscape);
}

namespace {

// Pairs an entry screen with the layout that prints it. The declaration is held as a function so
// that a screen is built only when its turn comes in the loop.
struct ScreenLayout {
    ScreenDeclaration (*declaration)();
    const char *layout;
    // Screen cells the layout computes under another name (or not at all) rather than reads.
    QStringList computedOnScreen;
};

// Both ends are included: Pattern("A47_%1_7", 1, 15) yields A47_1_7 up to A47_15_7.
QStringList Pattern(const char *aPattern, int aFirst, int aLast) {
    QStringList codes;
    for (int i = aFirst; i <= aLast; ++i) codes.append(QString::fromLatin1(aPattern).arg(i));
    return codes;
}

}  // namespace

// Every cell the entry screen stores, text or amount, prints in its place; every value label the
// layout reads is a cell of the screen: a code mistyped on either side leaves a blank.
TEST(Statements46To58, LayoutsReadWhatTheScreensStore) {
    scriptedPrompts();
    const ScreenLayout pairs[] = {
        {&TFH46::Declaration, "TRepH46", {"H46_1_1", "H46_2_1", "H46_3_1", "H46_1_2", "H46_2_2", "H46_3_2"}},
        {&TFA47::Declaration, "TRepCH47", Pattern("A47_%1_7", 1, 15)},
        {&TFA48::Declaration, "TRepA48", Pattern("A48_%1_5", 1, 14)},
        {&TFormH54::Declaration, "TFHRep54", Pattern("H54_%1_5", 1, 11) << QStringLiteral("H54_SUM")},
        {&TFormH55::Declaration, "TFHRep55", Pattern("H55_%1_5", 1, 11) << QStringLiteral("H55_SUM")},
        {&TFormH56::Declaration, "TFRepH56", {QStringLiteral("H56_SUM")}},
        {&TFormH57::Declaration, "TFHRep57", Pattern("H57_%1_9", 1, 11) << QStringLiteral("H57_SUM")},
        {&TFormH58::Declaration, "TFRepH58", {}},
    };
    for (const ScreenLayout &pair : pairs) {
        SCOPED_TRACE(pair.layout);
        PrintFixture fx(QLatin1Char('H'));
        std::unique_ptr<TTblAccCmpnt> table(TTblAccCmpnt::PublicTable());
        CellCursors cursors;
        // The cursors only borrow the table. It is declared before them and before the screen, so
        // it is still there when they are destroyed.
        cursors.TblAccCmpnt = table.get();
        auto screen = ScreenCells::Headless(pair.declaration(), CellContext(cursors, QStringLiteral("2023")));
        // A distinct entry in every cell the user fills, stored as the cell editor stores it.
        QHash<QString, QString> expected;
        int n = 0;
        for (CellModel *cell : screen->InOrder()) {
            const QString code = CellCode(cell->Location());
            if (code.isEmpty() || pair.computedOnScreen.contains(code)) continue;
            // Counting from 1 gives each cell its own value, so two swapped codes show up as a
            // mismatch, and avoids 0, which could print as a blank. Amounts are expected without a
            // thousands separator, which holds while a screen has fewer than 1,000 such cells.
            ++n;
            if (cell->LocationType() == TTasarihLocationType::tshIdentif) {
                cell->SetIdentifValue(QStringLiteral("t%1").arg(n));
                expected.insert(code, QStringLiteral("t%1").arg(n));
            } else {
                cell->SetAmountValue(Amt(n));
                expected.insert(code, QString::number(n));
            }
        }
        // Statement 46 computes all its boxes: only its codes are checked.
        if (QLatin1String(pair.layout) != QLatin1String("TRepH46")) {
            // Without this check, a screen yielding no cells would make the first comparison below
            // pass without testing anything.
            ASSERT_FALSE(expected.isEmpty());
        }

        auto layout = LayoutRegistry::Standard().create(QLatin1String(pair.layout), fx.context);
        const report::FieldMap f = layout->evaluate();
        // ZEL_LAYOUT_PDF_DIR keeps the filled pages, to look at them.
        const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR");
        if (!keep.isEmpty())
            report::writePdf(layout->generate(), QDir(keep).filePath(QStringLiteral("%1-filled.pdf").arg(QLatin1String(pair.layout))));
        // Layouts do not spell their label names in the same case as the screen codes, so names
        // are upper-cased before matching. Computed labels are left out: they have no stored cell
        // to be compared with.
        QHash<QString, QString> printed;
        for (const report::Field &field : f.fields())
            if (field.kind == report::ElementKind::ValueLabel) printed.insert(field.name.toUpper(), field.text);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(printed.value(it.key(), QStringLiteral("<none>")), it.value()) << it.key().toStdString();
        for (auto it = printed.cbegin(); it != printed.cend(); ++it)
            EXPECT_TRUE(screen->Has(it.key())) << it.key().toStdString();
    }
}
