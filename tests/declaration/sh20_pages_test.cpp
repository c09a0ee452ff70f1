// The two asset pages of statement 20 over small companies: the asset cells stored for the
// declaration year, read through the value engine; the values of statements 13 and 16 and page 1's
// box 300 (9) set by each case as their pages would leave them. Each case checks the table rows, the
// lines, the error rows in order, box 300 (9) as kept and the flag of page 2. Every case starts with
// a stale row in table 1, so each shows that the table is cleared.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::ExpectErrorRows;
using zel::test::PageDocument;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

constexpr int kYear = DeclarationCompany::kYear;

const QString kP1 = QStringLiteral("ش20 ص1");
const QString kP2 = QStringLiteral("ش20 ص2");
const QString kS16 = QStringLiteral("ش16 ص1");
const QString kNegative = QStringLiteral("cannot be negative");
const QString kWrong = QStringLiteral("قيمة خاطئة");

QString Rule1(int aLine) { return QStringLiteral("على الخانة نتيجة شراء الأصول أن تكون إيجابية سطر %1").arg(aLine); }
const QString kRule2 = QStringLiteral("cannot be negative (خانة 300 (5");
const QString kRule2Problem = QStringLiteral("(خانة 300 (5");
const QString kRule3 = QStringLiteral(
    "(الخانة 300 (8) يجب أن تساوي الخانة 300 (4) + الخانة 300 (5) + الخانة 300 (6) – الخانة 300 ( 7");
const QString kRule4a = QStringLiteral("الخانة 300 (9) = الخانة 220 من ش 13 إذا كانت الخانة معبأة بمبلغ أكبر من صفر");
const QString kRule4b = QStringLiteral("الخانة 300 (9) =الخانة 220 من ش 13 إذا كانت الخانة 300 (9) من ش 20ص 2 تساوي صفر");
const QString kRule5 = QStringLiteral(
    "الخانة 570 (2)  = الخانة 300 (9) من ش 20 ص 2= [ الخانة 651 الخانة(3) – الخانة 651 (4) ] من ش15");

// A stored cell: an amount or a text.
using Stored = zel::test::StoredCell;

using Error = zel::test::PageError;

// The values other pages leave: page 1's box 300 (9), statement 13's box 220, statement 16's box 570.
struct Before {
    double sum300_9 = 0, sum13_2 = 0, rpt16_570 = 0;
    bool flag = true;
};

struct Case {
    const char *name;
    const char *page;
    std::vector<Stored> cells;
    Before before;
    std::vector<std::string> rows;
    std::map<int, std::string> lines;  // the others of 1 to 9: 0
    std::vector<Error> errors;
    double sum300_9;  // after
    bool flag;        // after
};

class Company {
public:
    explicit Company(const std::vector<Stored> &aCells) {
        m_c.AddCells(aCells);
    }

    void Export(const char *aPage, const Before &aBefore,
                std::unique_ptr<pugi::xml_document> aDoc = LoadDeclarationTemplate()) {
        m_doc = std::move(aDoc);
        m_page = aPage;
        const Attached_Form page = PageOf(*m_doc, QString::fromLatin1(aPage));
        ASSERT_TRUE(page);
        const TableList tables = page.Get_Table();
        for (int i = 0; i < tables.Count(); ++i) SetCell(tables.Get_Item(i).Add(), kTableRowCell, "stale");
        m_run = std::make_unique<PageRun>(m_c, *m_doc);
        RunningValues &v = m_run->ctx().Values();
        v.FSumAmount300_9 = TAmount::fromDouble(aBefore.sum300_9);
        v.FSumAmount13_2 = TAmount::fromDouble(aBefore.sum13_2);
        v.FSumAmountRpt16_570 = TAmount::fromDouble(aBefore.rpt16_570);
        m_run->ctx().Flags().FExportSh20P2 = aBefore.flag;
        const PageWriter *w = FindPageWriter(QString::fromLatin1(aPage));
        ASSERT_TRUE(w);
        w->Write(m_run->ctx(), page);
    }

    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        const TableList tables = PageOf(*m_doc, QString::fromLatin1(m_page)).Get_Table();
        for (int i = 0; i < tables.Count(); ++i) {
            const Table table = tables.Get_Item(i);
            for (int r = 0; r < table.Count(); ++r) {
                EXPECT_EQ(table.Get_FCG(r).Get_Cell_Type(), kTableRowCell);
                rows.push_back(table.Get_FCG(r).Get_Cell_Value().toStdString());
            }
        }
        return rows;
    }
    std::map<int, std::string> Lines() {
        std::map<int, std::string> lines;
        const FCList fc = PageOf(*m_doc, QString::fromLatin1(m_page)).Get_FC();
        for (int i = 0; i < fc.Count(); ++i)
            lines[fc.Get_Item(i).Get_Int_Line_No()] =
                QString::number(fc.Get_Item(i).Get_Submitted_AMT(), 'g', 15).toStdString();
        return lines;
    }
    void ExpectErrors(const std::vector<Error> &aErrors) { ExpectErrorRows(m_run->errors(), aErrors); }
    PageContext &ctx() { return m_run->ctx(); }

private:
    DeclarationCompany m_c;
    std::unique_ptr<pugi::xml_document> m_doc;
    std::unique_ptr<PageRun> m_run;
    const char *m_page = "";
};

// Lines 1 to 9 of line 300: the named ones as given, the others 0.
std::map<int, std::string> AllLines(const std::map<int, std::string> &aNamed) {
    std::map<int, std::string> lines;
    for (int n = 1; n <= 9; ++n) lines[n] = "0";
    for (const auto &[n, text] : aNamed) lines[n] = text;
    return lines;
}

// Page 2 with the only depreciation aT9 on line 1 (an asset name beside it).
Case Page2Case(const char *aName, double aT9, const Before &aBefore, std::vector<Error> aErrors) {
    const std::string t9 = QString::number(aT9, 'g', 15).toStdString();
    return {aName, "SH20P2", {{"CH202_1_3", 0, "Car"}, {"CH202_1_9", aT9}}, aBefore,
            {"|0|Car|0|0|0|0|0|" + t9 + "|0"}, {{8, t9}}, std::move(aErrors), aBefore.sum300_9, aBefore.flag};
}

const std::vector<Case> &Cases() {
    static const std::vector<Case> cases = {
        {"page 1, no line filled", "SH20P1", {}, {5, 0, 0, true}, {}, {}, {}, 0, true},
        {"page 1, line 4 with a purchase of -50",
         "SH20P1",
         {{"CH20_4_5", -50}, {"CH20_4_8", -50}},
         {},
         {"|0||0|-50|0|0|-50|0|0"},
         {{2, "-50"}, {7, "-50"}},
         {{kP1, Rule1(4), kNegative, ""}, {kP1, kRule2, kRule2Problem, ""}},
         0,
         true},
        {"page 1, line 2 empty, lines 1 and 3 filled",
         "SH20P1",
         {{"CH20_1_1", 0, "A1"}, {"CH20_1_2", 10}, {"CH20_1_5", 100}, {"CH20_1_8", 100}, {"CH20_1_9", 10},
          {"CH20_3_3", 0, "Car"}, {"CH20_3_5", -10}, {"CH20_3_8", -10}, {"CH20_3_10", 2.25}},
         {},
         {"A1|10||0|100|0|0|100|10|0", "|0|Car|0|-10|0|0|-10|0|2.25"},
         {{2, "90"}, {7, "90"}, {8, "10"}, {9, "2.25"}},
         {{kP1, Rule1(3), kNegative, ""}},
         10,
         true},
        {"page 1, a line with only an asset name",
         "SH20P1",
         {{"CH20_5_3", 0, "آلة"}},
         {},
         {"|0|آلة|0|0|0|0|0|0|0"},
         {},
         {},
         0,
         true},
        {"page 1, gross values moving from 1,000 to 1,100.5",
         "SH20P1",
         {{"CH20_1_4", 1000}, {"CH20_1_5", 200.5}, {"CH20_1_7", 100}, {"CH20_1_8", 1100.5}},
         {},
         {"|0||1000|200.5|0|100|1100.5|0|0"},
         {{1, "1000"}, {2, "200.5"}, {4, "100"}, {7, "1100.5"}},
         {},
         0,
         true},
        {"page 1, an end value of 1,100.4999",
         "SH20P1",
         {{"CH20_1_4", 1000}, {"CH20_1_5", 200.5}, {"CH20_1_7", 100}, {"CH20_1_8", 1100.4999}},
         {},
         {"|0||1000|200.5|0|100|1100.4999|0|0"},
         {{1, "1000"}, {2, "200.5"}, {4, "100"}, {7, "1100.4999"}},
         {{kP1, kRule3, kWrong, "300(8)"}},
         0,
         true},
        {"page 1, a negative purchase offset by another line",
         "SH20P1",
         {{"CH20_1_5", -50}, {"CH20_1_8", -50}, {"CH20_2_5", 80}, {"CH20_2_8", 80}},
         {},
         {"|0||0|-50|0|0|-50|0|0", "|0||0|80|0|0|80|0|0"},
         {{2, "30"}, {7, "30"}},
         {{kP1, Rule1(1), kNegative, ""}},
         0,
         true},
        {"page 1, a \"|\" in an asset name",
         "SH20P1",
         {{"CH20_2_3", 0, "A|B"}},
         {},
         {"|0|AB|0|0|0|0|0|0|0"},
         {},
         {{kP1, QStringLiteral("الجدول 1، السطر 2: A|B"), QStringLiteral("لا يمكن استعمال الرمز | في النص"), ""}},
         0,
         true},
        {"page 2, a line with only the rate \"15\"",
         "SH20P2",
         {{"CH202_3_2", 0, "15"}},
         {},
         {"|15||0|0|0|0|0|0|0"},
         {},
         {},
         0,
         true},
        {"page 2, a line with only the rate \"0\": no row",
         "SH20P2",
         {{"CH202_3_2", 0, "0"}},
         {},
         {},
         {},
         {},
         0,
         false},
        {"page 2 empty, page 1's 300 (9) equal to statement 13's 220 and to box 570",
         "SH20P2",
         {},
         {500, 500, 500, true},
         {},
         {},
         {},
         500,
         false},
        {"page 2 empty, box 570 different from page 1's 300 (9)",
         "SH20P2",
         {},
         {500, 500, 400, true},
         {},
         {},
         {{kS16, kRule5, QStringLiteral("قيمة غير صحيحة"), "570(2)"}},
         500,
         false},
        Page2Case("page 2, T9 equal to statement 13's 220 and to box 570", 300, {0, 300, 300, true}, {}),
        Page2Case("page 2, T9 of 0, page 1's 300 (9) equal to statement 13's 220", 0, {500, 500, 0, true}, {}),
        Page2Case("page 2, T9 of 0, page 1's 300 (9) off statement 13's 220 by 0.0001", 0,
                  {500.0001, 500, 0, true}, {{kP1, kRule4b, kWrong, "300(9)"}}),
        Page2Case("page 2, T9 negative, equal to box 570", -20, {0, 7, -20, true}, {}),
        Page2Case("page 2, T9 negative, off box 570", -20, {0, 7, 0, true},
                  {{kS16, kRule5, QStringLiteral("قيمة غير صحيحة"), "570(2)"}}),
        Page2Case("page 2, T9 positive, off 220 and off box 570", 300, {0, 299, 301, true},
                  {{kP2, kRule4a, kWrong, "300(9)"}, {kS16, kRule5, QStringLiteral("قيمة غير صحيحة"), "570(2)"}}),
    };
    return cases;
}

TEST(Statement20Pages, CasesOverSmallCompanies) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        Company company(c.cells);
        company.Export(c.page, c.before);
        EXPECT_EQ(company.Rows(), c.rows);
        EXPECT_EQ(company.Lines(), AllLines(c.lines));
        company.ExpectErrors(c.errors);
        EXPECT_EQ(company.ctx().Values().FSumAmount300_9.scaled(), TAmount::fromDouble(c.sum300_9).scaled());
        EXPECT_EQ(company.ctx().Flags().FExportSh20P2, c.flag);
    }
}

// Line 7 listed before lines 1 to 4: the movement of the gross values counts them 0.
TEST(Statement20Pages, GrossMovementBeforeItsTermsCountsThemZero) {
    Company company({{"CH20_1_4", 1000}, {"CH20_1_8", 1000}});
    company.Export("SH20P1", {}, PageDocument({{"SH20P1.page", "page SH20P1 ver 1\ntable 1\nfc 7,1-6,8-9\n"}}));
    EXPECT_EQ(company.Lines(), AllLines({{1, "1000"}, {7, "1000"}}));
    company.ExpectErrors({{kP1, kRule3, kWrong, "300(8)"}});
}

// A page 2 without table 1 leaves its flag alone and answers to box 570 with its own box 300 (9).
TEST(Statement20Pages, Page2WithoutItsTableKeepsTheFlag) {
    Company company({});
    company.Export("SH20P2", {500, 500, 500, true}, PageDocument({{"SH20P2.page", "page SH20P2 ver 1\nfc 1-9\n"}}));
    EXPECT_TRUE(company.ctx().Flags().FExportSh20P2);
    company.ExpectErrors({{kS16, kRule5, QStringLiteral("قيمة غير صحيحة"), "570(2)"}});
}

}  // namespace
