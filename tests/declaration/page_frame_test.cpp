// The frame every declaration page stands on, shown by toy pages over inline fragments and a small
// company: the export snapshot and its year, stored cells, the walks and their resets, table rows,
// error rows from rules inside walks, and running values and flags across two exports.
#include <gtest/gtest.h>

#include "core/values/convert.h"
#include "declaration/model/declaration_file.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"
#include "support/amounts.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageDocument;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

QString Amt(const Attached_Form &aForm, int aIndex) {
    return QString::number(aForm.Get_FC().Get_Item(aIndex).Get_Submitted_AMT(), 'g', 17);
}
QString AmtText(const Attached_Form &aForm, int aIndex) {
    return QString::fromUtf8(aForm.Get_FC().Get_Item(aIndex).node().child("Submitted_AMT").text().get());
}
QString Cell(const Attached_Form &aForm, int aIndex) { return aForm.Get_FCG().Get_Item(aIndex).Get_Cell_Value(); }
QStringList Rows(const Table &aTable) {
    QStringList rows;
    for (int i = 0; i < aTable.Count(); ++i) rows << aTable.Get_FCG(i).Get_Cell_Value();
    return rows;
}

// ---- the export snapshot -----------------------------------------------------------------------

TEST(ExportContext, TakesTheDeclarationYearTicksLegalFormSignatureAndToday) {
    DeclarationDateValues dates;
    dates.Fiscal_Year_from = QDate(2023, 7, 1);
    dates.Fiscal_Year_To = QDate(2024, 6, 30);  // the last change, in another year: no matter
    dates.MonthsLate = 3;
    DeclarationTicks ticks{};
    ticks[7] = true;

    const struct {
        int index;
        bool capital, offshore;
    } forms[] = {{-1, false, false}, {2, false, false}, {3, true, false}, {6, true, false}, {7, false, true},
                 {8, false, false}};
    for (const auto &f : forms) {
        CompanyDefinition company;
        company.CmbChakl.itemIndex = f.index;
        const ExportContext c =
            TakeExportContext(company, dates, ticks, QDate(2024, 3, 9), [] { return QDate(2024, 4, 15); });
        EXPECT_EQ(c.LegalFormIndex, f.index);
        EXPECT_EQ(c.CapitalForm, f.capital) << f.index;
        EXPECT_EQ(c.OffshoreForm, f.offshore) << f.index;
        EXPECT_EQ(c.DeclarationYear, 2023);
        EXPECT_EQ(c.WorkingYear(), 2023);
        EXPECT_EQ(c.MonthsLate(), 3);
        EXPECT_TRUE(c.Ticked(7));
        EXPECT_FALSE(c.Ticked(8));
        EXPECT_FALSE(c.Ticked(-1));
        EXPECT_FALSE(c.Ticked(kDeclarationCheckItemCount));
        EXPECT_EQ(c.PrintCompSignDate, "09/03/2024");
        EXPECT_EQ(c.Today, QDate(2024, 4, 15));
    }

    dates.Fiscal_Year_from = QDate();
    EXPECT_THROW(TakeExportContext(CompanyDefinition(), dates, ticks, QDate(2024, 3, 9)), ConvertError);
}

TEST(PageContext, ReadsCellsAndTemplateAccountsOfTheDeclarationYearNotTheWorkingYear) {
    DeclarationCompany company;  // working year 2021, declaration year 2023
    const int year = DeclarationCompany::kYear;
    company.AddCell("CH32_1", year, 1500.5, "نص");
    company.AddCell("CH32_1", DeclarationCompany::kWorkingYear, 7);
    company.AddCell("CH35_1", 2022, 35, "later");
    company.AddCell("CH35_1", 2020, 20, "earliest");
    company.AddBalance(year, "60110", "601", 100, 0);
    company.AddBalance(year, "60120", "601", 25.5, 0);
    company.AddBalance(DeclarationCompany::kWorkingYear, "60110", "601", 999, 0);
    company.AddBalPrt(year, "601", {300, 50, 0, 0, 0, 0, 0, 0});
    company.AddCell("CH12_1", year, 0, QString(), "601");
    auto doc = PageDocument({});
    PageRun run(company, *doc);
    PageContext &c = run.ctx();

    EXPECT_EQ(c.Cells().WorkingYear(), year);
    EXPECT_EQ(c.GetLocationAmount("ch32_1"), 1500.5);
    EXPECT_EQ(c.GetLocationIdentif("ch32_1"), "نص");
    EXPECT_EQ(c.CalcDefaultValue(CellDefaultKind::DB, "ch12_1"), 250.0);
    EXPECT_EQ(SumTemplateAccountDBOnly(c.Cells(), "601"), 125.5);

    const zel::StoredCell stored = c.Stored("ch32_1");
    EXPECT_TRUE(stored.Present);
    EXPECT_EQ(stored.Amount, TAmount::fromScaled(15005000));
    EXPECT_EQ(stored.Identif, "نص");
    EXPECT_EQ(c.Stored("CH32_1", DeclarationCompany::kWorkingYear).Amount, TAmount::fromInt(7));
    EXPECT_FALSE(c.Stored("CH32_2").Present);
    EXPECT_FALSE(c.Stored("CH35_1").Present);
    const zel::StoredCell yearless = c.StoredYearless("ch35_1");
    EXPECT_TRUE(yearless.Present);
    EXPECT_EQ(yearless.Identif, "earliest");
    EXPECT_EQ(run.errors().ErrorCount(), 0);
}

// ---- walks --------------------------------------------------------------------------------------

TEST(PageWalks, CellWalkResetsEachCellAsItsPageSays) {
    const struct {
        CellReset reset;
        const char *value;
        int type;
    } cases[] = {{CellReset::Empty, "", 3}, {CellReset::NumberZero, "0", 1}, {CellReset::None, "template", 3}};
    for (const auto &c : cases) {
        auto doc = PageDocument({{"SH32.page", "page SH32 ver 1\nfcg 10-11 type 3\n"}});
        const Attached_Form page = PageOf(*doc, "SH32");
        for (int i = 0; i < 2; ++i) page.Get_FCG().Get_Item(i).Set_Cell_Value("template");
        std::vector<int> seen;
        WalkCellLines(page, c.reset, [&](FCG &aCell, int aLine) {
            seen.push_back(aLine);
            if (aLine == 10) SetCell(aCell, kMarkCell, YesNo("TRUE"));
        });
        EXPECT_EQ(seen, (std::vector<int>{10, 11}));
        EXPECT_EQ(Cell(page, 0), "1");
        EXPECT_EQ(page.Get_FCG().Get_Item(0).Get_Cell_Type(), kMarkCell);
        EXPECT_EQ(Cell(page, 1), c.value);
        EXPECT_EQ(page.Get_FCG().Get_Item(1).Get_Cell_Type(), c.type);
    }
}

TEST(PageWalks, AnEmptyAmountListWritesAndReportsNothing) {
    DeclarationCompany company;
    auto doc = PageDocument({{"SH33.page", "page SH33 ver 1\nfcg 1 type 3\n"}});
    const Attached_Form page = PageOf(*doc, "SH33");
    const QByteArray before = DeclarationCanonicalText(page.node());
    PageRun run(company, *doc);
    int visited = 0;
    WalkAmountLines(page, [&](FC &, int) {
        ++visited;
        run.ctx().AddDeclarationError("ش33", "", "", "");
    });
    WalkTables(page, [&](Table &, int) { ++visited; });
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(DeclarationCanonicalText(page.node()), before);
    EXPECT_EQ(run.errors().ErrorCount(), 0);
}

// A toy page of statement 32: its amount lines, cell lines and table, with a running sum of its own.
struct ToyPage {
    PageContext &c;
    TAmount total;
};

const AmountLines<ToyPage> kToyAmounts = {
    {1, [](ToyPage &p, FC &aLine, int) {
         const TAmount v = p.c.GetLocationAmount("ch32_1");
         SetAmount(aLine, v);
         p.total += v;
     }},
    // A cell without a record: the zero is written.
    {2, [](ToyPage &p, FC &aLine, int) { SetAmount(aLine, p.c.GetLocationAmount("CH32_2")); }},
    {3, [](ToyPage &p, FC &aLine, int) { SetAmount(aLine, SumTemplateAccountDBOnly(p.c.Cells(), "601")); }},
    // One rule for three lines, checked on each.
    {{5, 7},
     [](ToyPage &p, FC &aLine, int aNo) {
         const TAmount v = (p.c.GetLocationAmount(QStringLiteral("ch32_%1").arg(aNo)));
         SetAmount(aLine, v);
         if (AmountSign(v) < 0)
             p.c.AddDeclarationError("ش32", QStringLiteral("الخانة %1").arg(aNo), "cannot be negative",
                                     QString::number(aNo));
     }},
    {8, [](ToyPage &p, FC &aLine, int) { SetAmount(aLine, p.total); }},
};

const CellLines<ToyPage> kToyCells = {
    {10, [](ToyPage &p, FCG &aCell, int) { SetCell(aCell, kTextCell, p.c.GetLocationIdentif("ch32_10")); }},
    {11, [](ToyPage &p, FCG &aCell, int) { SetCell(aCell, kNumberCell, NumberText(p.total)); }},
};

const TableRules<ToyPage> kToyTables = {
    {1, [](ToyPage &p, Table &aTable, int) {
         FillTable(p.c, aTable,
                   {{"أ", "01/02/2023", TAmount::fromInt(5)},
                    {"", "  /  /    ", TAmount()},
                    {"ب|ج", "", TAmount::fromScaled(12345000)}},
                   "|  /  /    |0", "ش32");
     }},
};

void ExportSh32(PageContext &aContext, Attached_Form aForm) {
    ToyPage page{aContext, {}};
    WalkAmountLines(aForm, kToyAmounts, page);
    WalkCellLines(aForm, CellReset::Empty, kToyCells, page);
    WalkTables(aForm, kToyTables, page);
}

const char *kToyFragment = "page SH32 ver 1\nfc 1-9\nfcg 10-12 type 3\ntable 1\ntable 2\n";

TEST(PageWalks, AToyPageShowsTheFrame) {
    DeclarationCompany company;
    const int year = DeclarationCompany::kYear;
    company.AddCell("CH32_1", year, 1500.5);
    company.AddCell("CH32_1", DeclarationCompany::kWorkingYear, 7);
    for (int line = 5; line <= 7; ++line) company.AddCell(QStringLiteral("CH32_%1").arg(line), year, -line);
    company.AddCell("CH32_10", year, 0, "  نص  ");
    company.AddBalance(year, "60110", "601", 100.25, 0);
    company.AddBalance(DeclarationCompany::kWorkingYear, "60110", "601", 999, 0);

    auto doc = PageDocument({{"SH32.page", kToyFragment}});
    Attached_Form page = PageOf(*doc, "SH32");
    // What an earlier export left in the document: every line is written again.
    for (int i = 0; i < 9; ++i) page.Get_FC().Get_Item(i).Set_Submitted_AMT(TAmount::fromInt(55));
    for (int i = 0; i < 3; ++i) page.Get_FCG().Get_Item(i).Set_Cell_Value("old");
    SetCell(page.Get_Table().Get_Item(1).Add(), kTableRowCell, "kept");

    PageRun run(company, *doc);
    ExportSh32(run.ctx(), page);
    ExportSh32(run.ctx(), page);  // built twice: the table holds no duplicate row

    const QStringList amounts = {AmtText(page, 0), AmtText(page, 1), AmtText(page, 2), AmtText(page, 3),
                                 AmtText(page, 4), AmtText(page, 5), AmtText(page, 6), AmtText(page, 7),
                                 AmtText(page, 8)};
    EXPECT_EQ(amounts, (QStringList{"1500.5", "0", "100.25", "0", "-5", "-6", "-7", "1500.5", "0"}));
    EXPECT_EQ(Amt(page, 0), "1500.5");
    EXPECT_EQ(Cell(page, 0), "  نص  ");  // texts as stored, untrimmed
    EXPECT_EQ(Cell(page, 1), "1500.5");
    EXPECT_EQ(page.Get_FCG().Get_Item(1).Get_Cell_Type(), kNumberCell);
    EXPECT_EQ(Cell(page, 2), "");  // unknown cell: the reset

    const Table table = page.Get_Table().Get_Item(0);
    EXPECT_EQ(Rows(table), (QStringList{"أ|01/02/2023|5", "بج||1234.5"}));
    EXPECT_EQ(table.Get_FCG(0).Get_Cell_Type(), kTableRowCell);
    EXPECT_EQ(Rows(page.Get_Table().Get_Item(1)), QStringList{"kept"});  // a table the page does not know

    // Per build: three rows from the rule inside the walk, one for the "|" typed in a text.
    ASSERT_EQ(run.errors().ErrorCount(), 8);
    const QVector<TDeclarationError> errors = run.errors().Errors();
    EXPECT_EQ(errors[0], (TDeclarationError{"ش32", "الخانة 5", "cannot be negative", "5"}));
    EXPECT_EQ(errors[2].XmlCell, "7");
    EXPECT_EQ(errors[3].Statement, "ش32");
    EXPECT_EQ(errors[3].ProblemCell, "الجدول 1، السطر 3: ب|ج");  // the table, the row and the text
    EXPECT_EQ(errors[4], errors[0]);
}

TEST(PageWalks, FillTableByIdSkipsTheEmptyPatternAndTellsAMissingTable) {
    DeclarationCompany company;
    auto doc = PageDocument({{"SH32.page", "page SH32 ver 1\ntable 3\n"}});
    const Attached_Form page = PageOf(*doc, "SH32");
    PageRun run(company, *doc);
    const std::vector<TableRowCells> rows = {{"", TAmount(), RowCell::Real(0.0)},
                                             {" ", TAmount(), TAmount()},
                                             {"", TAmount::fromInt(-70), RowCell::Real(1000.5)}};
    EXPECT_EQ(FillTable(run.ctx(), page, 3, rows, "|0|0", "ش32"), 2);
    EXPECT_EQ(Rows(page.Get_Table().Get_Item(0)), (QStringList{" |0|0", "|-70|1000.5"}));
    EXPECT_EQ(FillTable(run.ctx(), page, 4, rows, "|0|0", "ش32"), -1);
    EXPECT_EQ(run.errors().ErrorCount(), 0);
}

TEST(PageWalks, ALineTableMadeFromEntriesComputedAtRunTimeFindsTheFirstRuleOfALine) {
    std::vector<LineTable<int>::Entry> entries;
    for (const int line : {1520, 42}) entries.push_back({line, line});
    entries.push_back({{40, 45}, 0});
    const LineTable<int> table(std::move(entries));
    EXPECT_EQ(*table.Find(42), 42);
    EXPECT_EQ(*table.Find(44), 0);
    EXPECT_EQ(table.Find(46), nullptr);
    EXPECT_EQ(table.Lines(), (std::vector<int>{1520, 42, 40, 41, 43, 44, 45}));
}

// ---- running values and flags across exports ---------------------------------------------------

// A writer of statement 21 and a reader of statement 25, sharing box 190 and the flag of SH25.
void ExportSh21(PageContext &aContext, Attached_Form aForm) {
    WalkAmountLines(aForm, [&](FC &aLine, int aNo) {
        if (aNo != 1) return;
        aContext.Values().FSumAmount21_190 = aContext.GetLocationAmount("CH21_1_3");
        SetAmount(aLine, aContext.Values().FSumAmount21_190);
        if (AmountSign(aContext.Values().FSumAmount21_190) > 0) aContext.Flags().FExportSh25 = true;
    });
}

void ExportSh25(PageContext &aContext, Attached_Form aForm) {
    WalkAmountLines(aForm, [&](FC &aLine, int aNo) {
        if (aNo == 1) SetAmount(aLine, aContext.Values().FSumAmount21_190);
    });
}

TEST(RunningValues, AReaderWhoseWriterIsNotBuiltReadsZeroAndEveryFlagStartsCleared) {
    DeclarationCompany company;
    company.AddCell("CH21_1_3", DeclarationCompany::kYear, 640.25);
    auto doc = PageDocument({{"SH21.page", "page SH21 ver 1\nfc 1\n"}, {"SH25.page", "page SH25 ver 1\nfc 1\n"}});

    {  // statements 21 and 25 ticked
        PageRun first(company, *doc);
        for (const ExportFlagField &f : ExportFlagFields()) first.ctx().Flags().*f.Field = true;
        ExportSh21(first.ctx(), PageOf(*doc, "SH21"));
        ExportSh25(first.ctx(), PageOf(*doc, "SH25"));
        EXPECT_EQ(AmtText(PageOf(*doc, "SH25"), 0), "640.25");
        EXPECT_TRUE(first.ctx().Flags().FExportSh25);
    }
    {  // statement 21 unticked
        PageRun second(company, *doc);
        for (const ExportFlagField &f : ExportFlagFields()) EXPECT_FALSE(second.ctx().Flags().*f.Field) << f.Name;
        for (const RunningValueField &f : RunningValueFields())
            EXPECT_EQ(second.ctx().Values().*f.Field, TAmount()) << f.Name;
        ExportSh25(second.ctx(), PageOf(*doc, "SH25"));
        EXPECT_EQ(AmtText(PageOf(*doc, "SH25"), 0), "0");
    }
}

TEST(RunningValues, ResetForExportClearsEveryFieldAndFlag) {
    RunningValues values;
    ExportFlags flags;
    for (const RunningValueField &f : RunningValueFields()) values.*f.Field = TAmount::fromInt(3);
    for (const ExportFlagField &f : ExportFlagFields()) flags.*f.Field = true;
    values.ResetForExport();
    flags.ResetForExport();
    for (const RunningValueField &f : RunningValueFields()) EXPECT_EQ(values.*f.Field, TAmount()) << f.Name;
    for (const ExportFlagField &f : ExportFlagFields()) EXPECT_FALSE(flags.*f.Field) << f.Name;
    // The name tables cover every member once.
    EXPECT_EQ(RunningValueFields().size() * sizeof(TAmount), sizeof(RunningValues));
    EXPECT_EQ(ExportFlagFields().size() * sizeof(bool), sizeof(ExportFlags));
}

}  // namespace
