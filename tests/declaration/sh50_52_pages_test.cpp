// The pages of statements 50, 51 and 52 over small companies: their cells stored for the declaration
// year and trial-balance rows of account 471, read through the value engine; the statement 12 values
// set by each case as its pages would leave them. Every line, cell and table starts with a stale
// value, so each case also shows what the page resets. Each case checks the lines, the names, the
// table rows and the error rows in order.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::ExpectErrorRows;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

// Taken from the fixture, so the 471 balance is booked in the same year the fixture's company
// declares.
constexpr int kYear = DeclarationCompany::kYear;

const QString kS50 = QStringLiteral("ش50");
const QString kS51 = QStringLiteral("ش51");
const QString kS52 = QStringLiteral("ش52");
const QString k471Rule = QStringLiteral("الخانة 200 (4) = الخانة 200 (1) – الخانة 200 (3) =الخانة 471 (3) من ش15");
const QString kIncomplete50 = QStringLiteral("يجب إدخال جميع الخانات عند تعبئة خانة واحدة في كل عامود.");
const QString kSign50 = QStringLiteral("على الخانة 200 (4) أن تكون إيجابية");
// Box 590 is compared with the sum of two statement 12 values. With 1000 and 0.4 preset, a box of
// 1000 passes and a box of 1000.4 gives this row.
const QString k590 = QStringLiteral(
    "الخانة 590 = الخانة 520 + الخانة 570 - الخانة 580= [الخانة 110 (3) + الخانة 150 ( 3 ) ] من ش 12 ص1");
// Box 690 has a single statement 12 value on the other side, rpt12_2_150: 800 against 700 gives
// this row while 590 stays quiet.
const QString k690 = QStringLiteral("الخانة 690 = الخانة 620 + الخانة 670 - الخانة 680 = الخانة 150 (4) من ش 12 ص 2");
const QString kNotCorrect = QStringLiteral("قيمة غير صحيحة");

using Stored = zel::test::StoredCell;

using Error = zel::test::PageError;

// The statement 12 values statement 51 reads.
struct Statement12 {
    // The zero defaults let a case write {} for a company whose statement 12 is empty; the order
    // here is the order of the braces in the cases, as in {139, 0, 268}.
    double rpt12_1_110 = 0, rpt12_1_150 = 0, rpt12_2_150 = 0;
};

// Filled by position in the list of cases, so a new field in the middle shifts the values of each
// existing case.
struct Case {
    const char *name;
    const char *page;
    std::vector<Stored> cells;
    // 0 means that no row for account 471 is added, not a row holding zero.
    double balance471;  // a debit balance under template account 471
    Statement12 preset;
    std::map<int, std::string> lines;  // the others 0
    std::map<int, std::string> names;  // the others empty
    // One text per table row, the columns joined by "|". The last column is column 4 less column
    // 6: 900 and 1200 give -300; column 5 takes no part.
    std::vector<std::string> rows;
    std::vector<Error> errors;
};

// Runs one page for one case. The constructor stores the input, Export writes the page, and the
// readers below are meaningful only after Export.
class Company {
public:
    Company(const std::vector<Stored> &aCells, double aBalance471) {
        m_c.AddCells(aCells);
        // 4711 is the company's own code and 471 the template account it rolls up to; the amount
        // goes on the debit side with 0 as credit.
        if (aBalance471 != 0) m_c.AddBalance(kYear, QStringLiteral("4711"), QStringLiteral("471"), aBalance471, 0);
    }

    // Returns void because the fatal assertions of GoogleTest may only be used in a function
    // without a return value.
    void Export(const char *aPage, const Statement12 &aPreset) {
        m_doc = LoadDeclarationTemplate();
        m_page = PageOf(*m_doc, QString::fromLatin1(aPage));
        ASSERT_TRUE(m_page);
        const FCList lines = m_page.Get_FC();
        // A line that the page forgets to write would read 99 and not the expected 0.
        for (int i = 0; i < lines.Count(); ++i) lines.Get_Item(i).Set_Submitted_AMT(99);
        const FCGList cells = m_page.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i) cells.Get_Item(i).Set_Cell_Value(QStringLiteral("stale"));
        const TableList tables = m_page.Get_Table();
        // Puts one extra row in each table, so a page that does not clear its table leaves "stale"
        // in what Rows() returns.
        for (int i = 0; i < tables.Count(); ++i) SetCell(tables.Get_Item(i).Add(), kTableRowCell, "stale");
        m_run = std::make_unique<PageRun>(m_c, *m_doc);
        // Taken by reference, so that the presets land in the run's own context. They must be set
        // before Write, since statement 51 compares its boxes with them.
        RunningValues &v = m_run->ctx().Values();
        v.FRpt12_1_110 = TAmount::fromDouble(aPreset.rpt12_1_110);
        v.FRpt12_1_150 = TAmount::fromDouble(aPreset.rpt12_1_150);
        v.FRpt12_2_150 = TAmount::fromDouble(aPreset.rpt12_2_150);
        const PageWriter *w = FindPageWriter(QString::fromLatin1(aPage));
        ASSERT_TRUE(w);
        w->Write(m_run->ctx(), m_page);
    }

    // Keyed by line number and turned into text with up to 15 significant digits, so that
    // 1500.0001 compares as written in the case and binary noise from 4.1 less 0.1 does not show.
    std::map<int, std::string> Lines() const {
        std::map<int, std::string> out;
        const FCList lines = m_page.Get_FC();
        for (int i = 0; i < lines.Count(); ++i)
            out[lines.Get_Item(i).Get_Int_Line_No()] =
                QString::number(lines.Get_Item(i).Get_Submitted_AMT(), 'g', 15).toStdString();
        return out;
    }
    std::map<int, std::string> Names() const {
        std::map<int, std::string> out;
        const FCGList cells = m_page.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i) {
            // Checked here for each cell of the page, so a page that writes a name but leaves
            // another cell type fails too. The check is non-fatal, which a function returning a
            // value needs.
            EXPECT_EQ(cells.Get_Item(i).Get_Cell_Type(), kTextCell);
            out[cells.Get_Item(i).Get_Int_Line_No()] = cells.Get_Item(i).Get_Cell_Value().toStdString();
        }
        return out;
    }
    // Puts the rows of the page's tables into one list, in table order and then row order; a case
    // cannot tell from it which table a row came from.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        const TableList tables = m_page.Get_Table();
        for (int i = 0; i < tables.Count(); ++i) {
            const Table table = tables.Get_Item(i);
            for (int r = 0; r < table.Count(); ++r) out.push_back(table.Get_FCG(r).Get_Cell_Value().toStdString());
        }
        return out;
    }
    void ExpectErrors(const std::vector<Error> &aErrors) { ExpectErrorRows(m_run->errors(), aErrors); }

private:
    DeclarationCompany m_c;
    std::unique_ptr<pugi::xml_document> m_doc;
    Attached_Form m_page;
    // Built from m_c and *m_doc and declared after both, so it is destroyed before them. Keep this
    // order.
    std::unique_ptr<PageRun> m_run;
};

// The page's lines (or names): the named ones as given, the others aDefault.
std::map<int, std::string> Expected(const std::map<int, std::string> &aGot, const std::map<int, std::string> &aNamed,
                                    const char *aDefault) {
    // The keys come from what the page really holds, so a case lists just the lines that matter. A
    // named line that the page lacks is still added here, and the comparison then fails.
    std::map<int, std::string> out;
    for (const auto &entry : aGot) out[entry.first] = aDefault;
    for (const auto &[n, text] : aNamed) out[n] = text;
    return out;
}

Error Incomplete50(int aLine) {
    return {kS50, kIncomplete50, QStringLiteral("عامود رقم %1 غير كامل").arg(aLine), ""};
}
Error Sign50(int aLine) { return {kS50, kSign50, QStringLiteral("سطر رقم %1").arg(aLine), "200(4)"}; }
Error Incomplete52(int aK, bool aSupplier) {
    return {kS52,
            QStringLiteral("سطر رقم %1 من %2 غير كامل").arg(aK).arg(aSupplier ? QStringLiteral("الموردين")
                                                                            : QStringLiteral("الزبائن")),
            QStringLiteral("سطر رقم %1").arg(aK), ""};
}
// aLine is the page line of the registration number: 2K-1 for supplier K, 19+2K for customer K. So
// supplier 3 gives 5 and customer 1 gives 21. "1,234" is accepted as 1234, while "123-45", "1.2.3"
// and Arabic-Indic digits give this row.
Error Numeric52(int aLine) { return {kS52, QStringLiteral("رقم التسجيل"), QStringLiteral("should be numeric"), QString::number(aLine)}; }

const std::vector<Case> &Cases() {
    // Static, so the list is built once, on the first call, and the returned reference stays valid
    // for the rest of the run.
    static const std::vector<Case> cases = {
        // ---- statement 50
        {"SH50: no line filled, account 471 with a debit balance of 500", "SH50", {}, 500, {}, {}, {}, {},
         {{kS50, k471Rule, QStringLiteral("قيمة خاطئة"), "200(4)"}}},
        {"SH50: line 3 complete, more spread so far than to spread",
         "SH50",
         {{"CH50_3_1", 0, "إيجار"}, {"CH50_3_2", 0, "01/01/2022"}, {"CH50_3_3", 3}, {"CH50_3_4", 900},
          {"CH50_3_5", 300}, {"CH50_3_6", 1200}},
         0,
         {},
         {{1, "900"}, {2, "300"}, {3, "1200"}, {4, "-300"}},
         {},
         {"إيجار|01/01/2022|3|900|300|1200|-300"},
         {{kS50, k471Rule, QStringLiteral("قيمة خاطئة"), "200(4)"}, Sign50(3)}},
        {"SH50: line 5 with only an amount; line 6 with 0 in column 5",
         "SH50",
         {{"CH50_5_4", 100}, {"CH50_6_1", 0, "B"}, {"CH50_6_2", 0, "02/02/2023"}, {"CH50_6_3", 2},
          {"CH50_6_4", 500}, {"CH50_6_6", 200}},
         400,
         {},
         {{1, "600"}, {3, "200"}, {4, "400"}},
         {},
         {},
         {Incomplete50(5), Incomplete50(6)}},
        {"SH50: lines 2 and 6 filled",
         "SH50",
         {{"CH50_2_1", 0, "A"}, {"CH50_2_2", 0, "01/02/2023"}, {"CH50_2_3", 2}, {"CH50_2_4", 100}, {"CH50_2_5", 50},
          {"CH50_2_6", 50}, {"CH50_6_1", 0, "B"}, {"CH50_6_2", 0, "15/06/2023"}, {"CH50_6_3", 4},
          {"CH50_6_4", 400}, {"CH50_6_5", 100}, {"CH50_6_6", 100}},
         350,
         {},
         {{1, "500"}, {2, "150"}, {3, "150"}, {4, "350"}},
         {},
         {"A|01/02/2023|2|100|50|50|50", "B|15/06/2023|4|400|100|100|300"},
         {}},
        {"SH50: a line holding only the stored empty mask", "SH50", {{"CH50_4_2", 0, "  /  /    "}}, 0, {}, {}, {},
         {}, {}},
        {"SH50: totals matching a 471 balance of 1,000.0001",
         "SH50",
         {{"CH50_1_1", 0, "X"}, {"CH50_1_2", 0, "01/01/2023"}, {"CH50_1_3", 1}, {"CH50_1_4", 1500.0001},
          {"CH50_1_5", 1}, {"CH50_1_6", 500}},
         1000.0001,
         {},
         {{1, "1500.0001"}, {2, "1"}, {3, "500"}, {4, "1000.0001"}},
         {},
         {"X|01/01/2023|1|1500.0001|1|500|1000.0001"},
         {}},
        // ---- statement 51
        {"SH51: statements 51 and 12 empty", "SH51", {}, 0, {}, {}, {}, {}, {}},
        {"SH51: every box",
         "SH51",
         {{"CH51_1_1", 100}, {"CH51_2_1", 10}, {"CH51_3_1", 20}, {"CH51_4_1", 2}, {"CH51_5_1", 3}, {"CH51_6_1", 5},
          {"CH51_7_1", 1}, {"CH51_591", 60}, {"CH51_592", 40}, {"CH51_1_2", 200}, {"CH51_2_2", 20},
          {"CH51_3_2", 30}, {"CH51_4_2", 4}, {"CH51_5_2", 6}, {"CH51_6_2", 10}, {"CH51_7_2", 2}, {"CH51_691", 150},
          {"CH51_692", 50}},
         0,
         {139, 0, 268},
         {{1, "100"}, {2, "200"}, {3, "10"},   {4, "20"},   {5, "110"},  {6, "220"},  {7, "20"},  {8, "30"},
          {9, "2"},   {10, "4"},  {11, "3"},   {12, "6"},   {13, "5"},   {14, "10"},  {17, "30"}, {20, "50"},
          {21, "1"},  {22, "2"},  {28, "139"}, {29, "268"}, {30, "60"},  {31, "150"}, {32, "40"}, {33, "50"}},
         {},
         {},
         {}},
        {"SH51: 110 (3) + 150 (3) of 1000.4 against box 590 of 1000",
         "SH51", {{"CH51_1_1", 1000}}, 0, {1000, 0.4, 0}, {{1, "1000"}, {5, "1000"}, {28, "1000"}}, {}, {}, {}},
        {"SH51: 110 (3) + 150 (3) of 1000.4 against box 590 of 1000.4",
         "SH51", {{"CH51_1_1", 1000.4}}, 0, {1000, 0.4, 0}, {{1, "1000.4"}, {5, "1000.4"}, {28, "1000.4"}}, {}, {},
         {{kS51, k590, kNotCorrect, "590"}}},
        {"SH51: 590 right, 690 off",
         "SH51", {{"CH51_1_1", 500}, {"CH51_1_2", 800}}, 0, {500, 0, 700},
         {{1, "500"}, {2, "800"}, {5, "500"}, {6, "800"}, {28, "500"}, {29, "800"}}, {}, {},
         {{kS51, k690, kNotCorrect, "690"}}},
        {"SH51: 4.1 less 0.1 on both sides against statement 12 at 4",
         "SH51", {{"CH51_1_1", 4.1}, {"CH51_7_1", 0.1}, {"CH51_1_2", 4.1}, {"CH51_7_2", 0.1}}, 0, {4, 0, 4},
         {{1, "4.1"}, {2, "4.1"}, {5, "4.1"}, {6, "4.1"}, {21, "0.1"}, {22, "0.1"}, {28, "4"}, {29, "4"}}, {}, {}, {}},
        {"SH51: box 692 negative",
         "SH51", {{"CH51_692", -5}}, 0, {}, {{33, "-5"}}, {}, {},
         {{kS51, QStringLiteral("على الخانة 692 أن تكون إيجابية"), QStringLiteral("cannot be negative"), ""}}},
        // ---- statement 52
        {"SH52: twenty empty lines", "SH52", {}, 0, {}, {}, {}, {}, {}},
        {"SH52: supplier 3 with a name and no amount",
         "SH52", {{"CH52_4_1", 0, "مورد"}, {"CH52_4_2", 0, "12345"}}, 0, {}, {{5, "12345"}}, {{1503, "مورد"}}, {},
         {Incomplete52(3, true)}},
        {"SH52: customer 3 with an amount and no name",
         "SH52", {{"CH52_14_3", 700}}, 0, {}, {{26, "700"}}, {}, {}, {Incomplete52(3, false)}},
        {"SH52: suppliers 2 and 7 with name and amount, no number",
         "SH52", {{"CH52_3_1", 0, "S2"}, {"CH52_3_3", 20}, {"CH52_8_1", 0, "S7"}, {"CH52_8_3", 70}}, 0, {},
         {{4, "20"}, {14, "70"}}, {{1502, "S2"}, {1507, "S7"}}, {}, {}},
        {"SH52: numbers \"123-45\", \"1,234\", \"1.2.3\" and Arabic-Indic digits",
         "SH52",
         {{"CH52_2_1", 0, "S1"}, {"CH52_2_2", 0, "123-45"}, {"CH52_2_3", 1}, {"CH52_3_1", 0, "S2"},
          {"CH52_3_2", 0, "1,234"}, {"CH52_3_3", 2}, {"CH52_4_1", 0, "S3"}, {"CH52_4_2", 0, "1.2.3"},
          {"CH52_4_3", 3}, {"CH52_21_1", 0, "C10"}, {"CH52_21_2", 0, "987.5"}, {"CH52_21_3", 10}, {"CH52_12_1", 0, "C1"},
          {"CH52_12_2", 0, "١٢٣"}, {"CH52_12_3", 4}},
         0,
         {},
         {{2, "1"}, {3, "1234"}, {4, "2"}, {6, "3"}, {22, "4"}, {39, "987.5"}, {40, "10"}},
         {{1501, "S1"}, {1502, "S2"}, {1503, "S3"}, {1511, "C1"}, {1520, "C10"}},
         {},
         {Numeric52(1), Numeric52(5), Numeric52(21)}},
    };
    return cases;
}

TEST(Statements50To52Pages, CasesOverSmallCompanies) {
    for (const Case &c : Cases()) {
        // Adds the case name to each failure below; without it a failed comparison would not tell
        // which company it belongs to.
        SCOPED_TRACE(c.name);
        // A new company for each case, so that no stored cell, document or error row carries over.
        Company company(c.cells, c.balance471);
        company.Export(c.page, c.preset);
        const auto lines = company.Lines();
        // The page's own lines are passed as the source of the keys, so the lines that the case
        // does not name are checked to be 0.
        EXPECT_EQ(lines, Expected(lines, c.lines, "0"));
        const auto names = company.Names();
        EXPECT_EQ(names, Expected(names, c.names, ""));
        EXPECT_EQ(company.Rows(), c.rows);
        company.ExpectErrors(c.errors);
    }
}

}  // namespace
