// Statements 21, 22 and 23 over a fixture company year, checked on the field map, and statement 23
// through a print run by company type.
#include <gtest/gtest.h>

#include <QDir>

#include "core/tables/company_tables.h"
#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "print_run_support.h"
#include "printing/layouts/rep_ch21.h"
#include "printing/layouts/rep_ch22.h"
#include "printing/layouts/rep_ch23.h"
#include "printing/print_routine_plan.h"

using namespace zel;
using namespace zel::test;

namespace {

// A stored cell of the statement. The default text lets amount cells be written as just code and
// amount.
struct Stored {
    const char *code;
    double amount;
    const char *text = "";
};

// A label and its exact printed text. Label names may differ in case from the stored codes, as
// ch21_2_2 does from CH21_2_2.
struct Expect {
    const char *label;
    const char *text;
};

// Writes the cells under 2023 unless told otherwise, the year whose cells the layouts print in
// these tests.
void Store(PrintFixture &fx, const std::vector<Stored> &aCells, int aYear = 2023) {
    for (const Stored &cell : aCells)
        fx.Cell(QString::fromLatin1(cell.code), aYear, cell.amount, QString::fromUtf8(cell.text));
}

struct Case {
    const char *name;
    std::vector<Stored> cells;
    std::vector<Expect> expected;
};

// Every case has its own fixture, so a cell stored for one can't reach the next. The cells are
// stored before the layout is created and evaluated, and only the labels a case names are
// compared.
template <class Layout>
void RunCases(const std::vector<Case> &aCases, QChar aType = QLatin1Char('C')) {
    for (const Case &c : aCases) {
        SCOPED_TRACE(c.name);
        PrintFixture fx(aType);
        Store(fx, c.cells);
        auto layout = CreateLayout<Layout>(fx.context);
        const report::FieldMap f = layout->evaluate();
        for (const Expect &e : c.expected)
            EXPECT_EQ(f.text(QString::fromLatin1(e.label)), QString::fromUtf8(e.text)) << e.label;
    }
}

// Does nothing unless ZEL_LAYOUT_PDF_DIR is set, so an ordinary run writes no file here. It serves
// for looking at the pages by eye and takes no part in the checks.
void KeepPdf(PrintLayout &aLayout, const QString &aName) {
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(aLayout.generate(), keep + QLatin1Char('/') + aName + QStringLiteral(".pdf"));
}

}  // namespace

// ---- statement 21 ----

TEST(Statement21, PrintsLapsedAndCarriedLossesTotalsAndTheProfitLeft) {
    const std::vector<Case> cases = {
        {"a loss year stored as 0 prints blank", {{"CH21_2_1", 0, "0"}, {"CH21_3_1", 0, "2019"}}, {{"ch21_2_1", ""}, {"ch21_3_1", "2019"}}},
        {"line 20's remaining loss lapses",
         {{"CH21_2_2", 1000}, {"CH21_2_3", 300}, {"CH21_2_4", 200}},
         {{"ch21_2_2", "1,000"}, {"ch21_2_6", "500"}, {"SumCol6", "500"}, {"ch21_2_7", "0"}, {"SumCol7", ""}, {"SumCol1", "1,000"},
          {"SumCol3", "300"}, {"SumCol4", "200"}}},
        {"line 30's remaining loss is carried forward",
         {{"CH21_3_2", 1000}, {"CH21_3_3", 300}, {"CH21_3_4", 200}, {"CH21_4_2", 40}},
         {{"ch21_3_7", "500"}, {"ch21_3_6", "0"}, {"ch21_4_7", "40"}, {"SumCol7", "540"}, {"SumCol6", ""}, {"ch21_2_6", ""}}},
        {"line 50's loss of the year stands in column 3",
         {{"CH21_2_2", 100}, {"CH21_3_2", 200}, {"CH21_4_2", 300}, {"CH21_5_2", 50}, {"CH21_5_5", 20}},
         {{"SumCol1", "600"}, {"SumCol2", "50"}, {"ch21_5_2", "50"}, {"ch21_5_7", "30"}, {"SumCol5", "20"}, {"SumCol7", "530"}}},
        {"amounts used above the profit print the profit left in parentheses",
         {{"CH21_1_1", 100}, {"CH21_2_3", 150}, {"CH21_1_2", 80}, {"CH21_5_4", 30}, {"CH21_1_3", 10}},
         {{"ch21_1_1", "100"}, {"SumCol3", "150"}, {"ch21_6_1", "(50)"}, {"ch21_6_2", "50"}, {"ch21_6_3", "10"}}},
        {"a result of 0.3 prints blank", {{"CH21_1_2", 0.3}, {"CH21_3_2", 0.3}}, {{"ch21_6_2", ""}, {"ch21_3_7", ""}, {"SumCol1", ""}}},
    };
    // The profit left is row 1 less the amounts used in that group: 100 - 150 prints (50), 80 - 30
    // prints 50. A computed 0.3 is blank on this statement, whereas statements 22 and 23 print it
    // as 0.
    RunCases<TREPCH21>(cases);
}

TEST(Statement21, AnEmptyYearPrintsOnlyTheFourFixedZeros) {
    PrintFixture fx;
    fx.Cell(QStringLiteral("CH21_2_2"), 2022, 700);  // another year is not read
    auto layout = CreateLayout<TREPCH21>(fx.context);
    const report::FieldMap f = layout->evaluate();
    const QStringList zeros{QStringLiteral("ch21_2_7"), QStringLiteral("ch21_3_6"), QStringLiteral("ch21_4_6"), QStringLiteral("ch21_5_6")};
    int labels = 0;
    for (const report::Field &field : f.fields()) {
        // Captions and other fixed elements have text of their own and are passed over; only
        // labels that carry a figure or stored text count.
        if (field.kind != report::ElementKind::ValueLabel && field.kind != report::ElementKind::ComputedLabel) continue;
        ++labels;
        EXPECT_EQ(field.text, zeros.contains(field.name) ? QStringLiteral("0") : QString()) << field.name.toStdString();
        EXPECT_EQ(field.value, 0) << field.name.toStdString();
    }
    // Without this count of 41 the loop would also pass on a layout that had lost some of its
    // labels.
    EXPECT_EQ(labels, 4 + 19 + 4 + 4 + 7 + 3);
    KeepPdf(*layout, QStringLiteral("statement21-empty"));
}

// ---- statement 22 ----

TEST(Statement22, ComputesTheBalancesOfEachYearColumn) {
    const std::vector<Case> cases = {
        {"line 490 takes 410 from the stored cell and 420 to 460 from the labels",
         {{"CH22_15_1", 1000}, {"CH22_16_1", 200}, {"CH22_17_1", 50}, {"CH22_18_1", 0}, {"CH22_19_1", 30}, {"CH22_20_1", 10}},
         {{"CH22_15_1", "1,000"}, {"CH22_21_1", "1,170"}, {"CH22_27_1", "1,170"}, {"CH22_21_2", ""}}},
        {"line 590 from the four stored cells",
         {{"CH22_22_2", 100}, {"CH22_23_2", 50}, {"CH22_24_2", 20}, {"CH22_25_2", 5}},
         {{"CH22_26_2", "125"}, {"CH22_27_2", "125"}}},
        {"the results down to line 320",
         {{"CH22_2_4", 1000}, {"CH22_3_4", 50}, {"CH22_4_4", 30}, {"CH22_5_4", 20}, {"CH22_7_4", -100}, {"CH22_8_4", 10},
          {"CH22_10_4", 100}, {"CH22_11_4", 100}, {"CH22_12_4", 500}, {"CH22_13_4", 300}},
         {{"CH22_6_4", "900"}, {"CH22_9_4", "810"}, {"CH22_14_4", "(190)"}, {"CH22_27_4", "(190)"}, {"CH22_7_4", "(100)"}}},
        {"an amount in column 3 changes only column 3",
         {{"CH22_2_3", 500}},
         {{"CH22_6_3", "500"}, {"CH22_9_3", "500"}, {"CH22_14_3", "500"}, {"CH22_27_3", "500"}, {"CH22_6_1", ""}, {"CH22_14_2", ""},
          {"CH22_27_4", ""}}},
        {"0.3 prints 0 and exactly 0 blank",
         {{"CH22_2_1", 0.3}, {"CH22_2_2", 100}, {"CH22_3_2", 100}},
         {{"CH22_6_1", "0"}, {"CH22_27_1", "0"}, {"CH22_6_2", ""}, {"CH22_2_1", ""}}},
        {"the year heads print the stored text", {{"CH22_1_1", 0, "31/12/2023"}}, {{"CH22_1_1", "31/12/2023"}, {"CH22_1_2", ""}}},
    };
    // In the 0.3 case the computed label prints 0 while the stored one prints blank; a computed
    // 100 - 100 is exactly 0 and prints blank as well.
    RunCases<TRepCh22>(cases);
}

TEST(Statement22, LinesFromStoredCellsFollowTheValueEnginesWorkingYear) {
    PrintFixture fx;
    // The two years hold different amounts for the same cell, so the printed figure tells which
    // year was read. CH22_22_1 exists only in 2022, so a 70 can have come from nowhere else.
    fx.Cell(QStringLiteral("CH22_15_1"), 2023, 1000);
    fx.Cell(QStringLiteral("CH22_15_1"), 2022, 400);
    fx.Cell(QStringLiteral("CH22_22_1"), 2022, 70);
    // The value engine reads through this cursor, so the table has to stay alive until evaluate
    // has finished.
    TTblAccCmpnt table(nullptr, fx.context.company);
    CellCursors cursors;
    cursors.TblAccCmpnt = &table;
    // Puts in an engine working on 2022 while the layout still prints 2023. It must be in place
    // before the layout is evaluated.
    fx.context.cells.emplace(cursors, QStringLiteral("2022"));
    auto layout = CreateLayout<TRepCh22>(fx.context);
    const report::FieldMap f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("CH22_15_1")), QStringLiteral("1,000"));  // the label: the print year
    EXPECT_EQ(f.text(QStringLiteral("CH22_21_1")), QStringLiteral("400"));    // the engine: its working year
    EXPECT_EQ(f.text(QStringLiteral("CH22_26_1")), QStringLiteral("70"));
}

TEST(Statement22, Line600IsCaptionedByCompanyType) {
    // C stands for the ordinary wording and H for the holding's. The two extra note labels have
    // text for H only and must be blank for C, not merely different.
    for (const char type : {'C', 'H'}) {
        SCOPED_TRACE(type);
        PrintFixture fx{QLatin1Char(type)};
        auto layout = CreateLayout<TRepCh22>(fx.context);
        const report::FieldMap f = layout->evaluate();
        const bool holding = type == 'H';
        EXPECT_EQ(f.text(QStringLiteral("QRLabel61")),
                  holding ? QStringLiteral("صافي رصيد الرساميل الخاصة=") : QStringLiteral("صافي رصيد حقوق المساهمين ="));
        EXPECT_EQ(f.text(QStringLiteral("QRLabel81")), holding ? QStringLiteral("(4)**") : QStringLiteral("(4) = (1) + (2) + (3)"));
        EXPECT_EQ(f.text(QStringLiteral("QRLabel1")), holding ? QStringLiteral("(**)") : QString());
        EXPECT_EQ(f.text(QStringLiteral("QRLabel82")), holding ? QStringLiteral("4= 1+2+3") : QString());
        KeepPdf(*layout, QStringLiteral("statement22-%1").arg(QLatin1Char(type)));
    }
}

// ---- statement 23 ----

TEST(Statement23, BothPagesComputeNetBookValuesProfitsAndTotals) {
    // Cells and labels are written without the page's prefix so that one table serves both pages;
    // the loop below adds it.
    struct Case23 {
        const char *name;
        std::vector<std::pair<const char *, double>> cells;  // row_column under the page's prefix
        std::vector<std::pair<const char *, const char *>> expected;
    };
    const std::vector<Case23> cases = {
        {"a profit on row 1",
         {{"1_4", 10000}, {"1_5", 4000}, {"1_7", 500}, {"1_8", 7000}},
         {{"1_4", "10,000"}, {"1_6", "6,000"}, {"1_9", "500"}, {"6_6", "6,000"}, {"6_9", "500"}, {"12_9", "500"}, {"310", "500"}}},
        {"a loss on row 1",
         {{"1_4", 10000}, {"1_5", 4000}, {"1_7", 500}, {"1_8", 5000}},
         {{"1_9", "(1,500)"}, {"6_9", "(1,500)"}, {"310", "(1,500)"}}},
        {"row 10 keeps the sign of the other rows",
         {{"10_4", 10000}, {"10_5", 4000}, {"10_7", 500}, {"10_8", 7000}},
         {{"10_6", "6,000"}, {"10_9", "500"}, {"11_9", "500"}, {"12_9", "500"}, {"6_9", ""}, {"310", ""}}},
        {"line 310 is row 6 column 9, not row 12",
         {{"1_8", 500}, {"7_8", 300}, {"2_4", 100}, {"8_7", 20}},
         {{"310", "400"}, {"6_9", "400"}, {"11_9", "280"}, {"12_9", "680"}, {"12_4", "100"}, {"12_7", "20"}, {"12_6", "100"}}},
        {"0.3 prints 0", {{"1_4", 0.3}}, {{"1_6", "0"}, {"1_4", ""}, {"12_6", "0"}, {"1_9", "(0)"}}},
    };
    for (const bool first : {true, false}) {
        // Labels use the prefix in lower case and stored codes in upper case: on page 2, 1_4 is
        // label ch232_1_4 and cell CH232_1_4.
        const QString prefix = first ? QStringLiteral("ch23_") : QStringLiteral("ch232_");
        for (const Case23 &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (first ? " page 1" : " page 2"));
            PrintFixture fx;
            for (const auto &[cell, amount] : c.cells) fx.Cell((prefix + QLatin1String(cell)).toUpper(), 2023, amount);
            std::unique_ptr<PrintLayout> layout = first ? CreateLayout<TRepCH23p1>(fx.context) : CreateLayout<TRepCH23p2>(fx.context);
            const report::FieldMap f = layout->evaluate();
            for (const auto &[label, text] : c.expected) {
                // The key 310 is no row and column; its label keeps the upper-case prefix, as in
                // CH232_310_TOTAL.
                const QString name = QLatin1String(label) == QLatin1String("310") ? prefix.toUpper() + QStringLiteral("310_TOTAL")
                                                                                  : prefix + QLatin1String(label);
                EXPECT_EQ(f.text(name), QString::fromUtf8(text)) << name.toStdString();
            }
        }
    }
}

TEST(Statement23, AnEmptyYearPrintsEveryValueBlank) {
    for (const bool first : {true, false}) {
        PrintFixture fx;
        // Cells of the year before on both pages: were the year ignored, 900 would show in row 1
        // and in the totals.
        fx.Cell(QStringLiteral("CH23_1_4"), 2022, 900);
        fx.Cell(QStringLiteral("CH232_1_4"), 2022, 900);
        std::unique_ptr<PrintLayout> layout = first ? CreateLayout<TRepCH23p1>(fx.context) : CreateLayout<TRepCH23p2>(fx.context);
        const report::FieldMap f = layout->evaluate();
        int labels = 0;
        for (const report::Field &field : f.fields()) {
            if (field.kind != report::ElementKind::ValueLabel && field.kind != report::ElementKind::ComputedLabel) continue;
            ++labels;
            EXPECT_EQ(field.text, QString()) << field.name.toStdString();
        }
        // 27 texts, 36 amounts and 45 computed labels a page, and page 1's line 320.
        EXPECT_EQ(labels, 27 + 36 + 18 + 18 + 1 + (first ? 1 : 0)) << first;
    }
}

TEST(Statement23, PageOneFollowsTheCompanyType) {
    const QString bottomC = QStringLiteral("ينقل المبلغ الى البيان ش 1 ص 3/3 ويدون في الخانات المخصصة");
    const QString bottomAB = QStringLiteral("ينقل المبلغ الى البيان ف 1 ص 4/4 ويدون في الخانات المخصصة");
    const QString taxCompany =
        QStringLiteral(".تحتسب الضريبة بعد أن ينزل من ربح التحسين ما يستعمل منه في إطفاء الخسائر اللاحقة بالشركة");
    const QString taxEstablishment =
        QStringLiteral(".تحتسب الضريبة بعد أن ينزل من ربح التحسين ما يستعمل منه في إطفاء الخسائر اللاحقة بالمؤسسة");
    const QString legal = QStringLiteral("قيمة الاستهلاك القانونية و المقبولة التنزيل حتى تاريخ التفرغ");
    // An amended declaration adds a suffix to the header and changes nothing else, as the two H
    // rows show. A and B share the bottom note and its mark but differ in the tax note, where B
    // has the same wording as C.
    const struct {
        char type;
        bool amended;
        QString header, bottom, mark, taxNote, column5;
    } cases[] = {
        {'H', false, QStringLiteral("ھ 23"), QString(), QString(), QString(), QStringLiteral("قيمة الاستهلاك حتى تاريخ التفرغ")},
        {'H', true, QStringLiteral("ھ 23/ت"), QString(), QString(), QString(), QStringLiteral("قيمة الاستهلاك حتى تاريخ التفرغ")},
        {'A', false, QStringLiteral("ف 23"), bottomAB, QStringLiteral("*"), taxEstablishment, legal},
        {'B', false, QStringLiteral("أ 23"), bottomAB, QStringLiteral("*"), taxCompany, legal},
        {'C', true, QStringLiteral("ش 23/ت"), bottomC, QString(), taxCompany, legal},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + (c.amended ? " amended" : ""));
        PrintFixture fx(QLatin1Char(c.type));
        fx.context.amended = c.amended;
        fx.Cell(QStringLiteral("CH23_320_TOTAL"), 2023, 250);
        RunLayouts layouts(LayoutRegistry::Standard(), fx.context);
        const PrintRoutine *routine = PrintRoutinePlan::Find(QStringLiteral("PrintStatement23"), QLatin1Char(c.type));
        ASSERT_NE(routine, nullptr);
        // Plain pointers to layouts kept by the run above, valid only as long as it lives.
        std::vector<PrintLayout *> pages;
        for (const QString &name : routine->LayoutsFor(QString())) pages.push_back(&layouts.ensureLayout(name));
        // Fatal on a mismatch, because pages[0] is used right after. A holding prints page 1
        // alone.
        ASSERT_EQ(pages.size(), c.type == 'H' ? 1u : 2u);
        // Has to come before evaluate, as the field map checked below is taken from the layouts at
        // that moment.
        WriteRoutineHeaders(*routine, pages, QLatin1Char(c.type), c.amended);
        const report::FieldMap f = pages[0]->evaluate();
        const bool holding = c.type == 'H';
        EXPECT_EQ(f.text(QStringLiteral("QRHeader")), c.header);
        EXPECT_EQ(f.text(QStringLiteral("QRName")), QStringLiteral("رأسمالية"));
        EXPECT_EQ(f.text(QStringLiteral("QRBottom")), c.bottom);
        EXPECT_EQ(f.text(QStringLiteral("QRBottom1")), c.mark);
        EXPECT_EQ(f.text(QStringLiteral("QRBottom2")), c.mark);
        EXPECT_EQ(f.text(QStringLiteral("QRLabel36")), c.taxNote);
        EXPECT_EQ(f.text(QStringLiteral("QRLabel5")), c.column5);
        for (const char *name : {"Label300", "QRLabel26", "QRLabel35", "QRLabel37", "QRLabel23", "QRLabel32"})
            EXPECT_EQ(f.text(QLatin1String(name)).isEmpty(), holding) << name;
        EXPECT_EQ(f.text(QStringLiteral("CH23_320_TOTAL")), holding ? QString() : QStringLiteral("250"));
        // The amount itself must be 0 for a holding, not just its text, so that nothing can still
        // pick up the hidden 250.
        EXPECT_EQ(f.value(QStringLiteral("CH23_320_TOTAL")), holding ? 0 : 250);
        for (const char *name : {"CH23_320_TOTAL", "Label300", "CH23_320_TOTALFrame"})
            EXPECT_EQ(f.at(QLatin1String(name)).visible, !holding) << name;
        // The holding's frame is also given a white pen, besides being marked invisible.
        if (holding) {
            EXPECT_EQ(pages[0]->element(QStringLiteral("CH23_320_TOTALFrame")).style().pen.color(), QColor(Qt::white));
        }
        // Page 2 takes the same header and name, but its column 5 caption has wording of its own
        // that is the same for types A, B and C.
        if (pages.size() > 1) {
            const report::FieldMap f2 = pages[1]->evaluate();
            EXPECT_EQ(f2.text(QStringLiteral("QRHeader")), c.header);
            EXPECT_EQ(f2.text(QStringLiteral("QRName")), QStringLiteral("رأسمالية"));
            EXPECT_EQ(f2.text(QStringLiteral("QRLabel5")), QStringLiteral("قيمة الاستهلاك المعتمدة من قبل المكلف حتى تاريخ التفرغ"));
            EXPECT_EQ(f2.text(QStringLiteral("QRLabel32")), QStringLiteral("صفحة 2\\2"));
        }
        for (PrintLayout *page : pages) KeepPdf(*page, QStringLiteral("statement23-%1-%2").arg(QLatin1Char(c.type)).arg(page->className()));
    }
}

TEST(Statement23, AHoldingCompanysPageOneIsTheSameOnScreenAndOnPaper) {
    for (const PrintMode mode : {PrintMode::Screen, PrintMode::Printer})
        for (const char type : {'C', 'H'}) {
            SCOPED_TRACE(std::string(1, type) + (mode == PrintMode::Screen ? " screen" : " printer"));
            RunHarness h{QLatin1Char(type)};
            h.balanced(2023);
            {
                // The row is written straight to the company's table: append opens it, the fields
                // are set and post stores it. The block closes the table object before the run
                // starts.
                TTblAccCmpnt cells(nullptr, &h.fx.company());
                cells.append();
                cells.FldWrString(TTblAccCmpnt::CODE, QStringLiteral("CH23_320_TOTAL"));
                cells.FldWrInteger(TTblAccCmpnt::YEAR, 2023);
                cells.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromDouble(250));
                cells.post();
            }
            h.tick(23);
            // Printed text by layout class and element name, filled by whichever of the two
            // callbacks the mode uses. Both hold references to these locals, so the run must take
            // place within this pass of the loop.
            QHash<QString, QHash<QString, QString>> pages;
            // Reads the finished document and not the field map, so an element that was not drawn
            // is missing altogether. Only the document's first page is taken.
            const auto items = [](const report::ReportDocument &aDocument) {
                QHash<QString, QString> found;
                for (const report::DisplayItem &item : aDocument.pages.at(0).items) found.insert(item.element, item.text);
                return found;
            };
            // On screen the pages are collected from the preview queue, under the class name of
            // each entry.
            h.onPreview = [&] {
                for (const PreviewEntry &entry : h.driver->Queue().entries()) pages[entry.className] = items(*entry.document);
            };
            bool pdf = false;
            // On paper each layout arrives here, is generated once, and the same document is both
            // written as a PDF and compared. The file goes to the temporary directory unless
            // ZEL_LAYOUT_PDF_DIR names another.
            h.printLayout = [&](PrintLayout &aLayout) {
                const QString dir = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR", QDir::tempPath());
                const report::ReportDocument document = aLayout.generate();
                pdf = report::writePdf(document, QDir(dir).filePath(aLayout.className() + QStringLiteral("-%1-run.pdf").arg(QLatin1Char(type))));
                pages[aLayout.className()] = items(document);
                return true;
            };
            h.run(mode);
            // Only the printer callback sets the flag, so on screen it stays false and is not
            // checked.
            if (mode == PrintMode::Printer) {
                EXPECT_TRUE(pdf);
            }
            const bool holding = type == 'H';
            ASSERT_EQ(pages.size(), holding ? 1 : 2);
            const QHash<QString, QString> &page1 = pages[QStringLiteral("TRepCH23p1")];
            EXPECT_EQ(page1.value(QStringLiteral("QRHeader")), holding ? QStringLiteral("ھ 23") : QStringLiteral("ش 23"));
            // Absence is what counts here: a label drawn with blank text would still be contained
            // and would fail for the holding.
            EXPECT_EQ(page1.contains(QStringLiteral("CH23_320_TOTAL")), !holding);
            EXPECT_EQ(page1.contains(QStringLiteral("CH23_320_TOTALFrame")), !holding);
            EXPECT_EQ(page1.contains(QStringLiteral("Label300")), !holding);
            // For a holding the lookup would just return an empty string, which the contains
            // checks above already cover.
            if (!holding) {
                EXPECT_EQ(page1.value(QStringLiteral("CH23_320_TOTAL")), QStringLiteral("250"));
            }
        }
}
