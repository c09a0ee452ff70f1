// The list statements 35 (capital distribution), 39 (branches) and 53 (fees paid to the liberal
// professions) over small companies: cell lines, table rows, amount lines and the error rows in
// order; statements 35 and 39 also read back what their entry screens store.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "declaration/pages/page_values.h"
#include "page_probe.h"
#include "statements/cells/check_boxes.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch35.h"
#include "statements/screens/ch39.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

constexpr int kYear = DeclarationCompany::kYear;
const std::string kIncompleteRule = "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر";

// A row already in a table, to show whether the page clears it.
void StaleRow(const Attached_Form &aPage, int aId) {
    const TableList tables = aPage.Get_Table();
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Get_Item(i).Get_ID() == aId) SetCell(tables.Get_Item(i).Add(), kTableRowCell, "stale|row");
}

// ---- statement 35 ------------------------------------------------------------------------------

// The year the statement 35 screen first stored its cells in.
constexpr int kStoredYear = 2020;

void Holder(DeclarationCompany &c, int aLine, const char *aName, double aShares, const char *aRegistration = "") {
    if (aName) c.AddCell(QStringLiteral("CH35_%1_1").arg(aLine), kStoredYear, 0, QString::fromUtf8(aName));
    if (*aRegistration) c.AddCell(QStringLiteral("CH35_%1_2").arg(aLine), kStoredYear, 0, QString::fromUtf8(aRegistration));
    c.AddCell(QStringLiteral("CH35_%1_3").arg(aLine), kStoredYear, aShares);
}
void Various(DeclarationCompany &c, int aLine, double aShares, double aPercentage) {
    c.AddCell(QStringLiteral("CH35_%1_3").arg(aLine), kStoredYear, aShares);
    c.AddCell(QStringLiteral("CH35_%1_4").arg(aLine), kStoredYear, aPercentage);
}

std::string Incomplete35(int aNo) {
    return Row("ش35", kIncompleteRule, "سطر رقم " + std::to_string(aNo) + " غير كامل", "");
}
const std::string kSharesTotal =
    Row("ش35", "%المجموع العام لنسبة الأسهم المملوكة يجب أن يكون مساوياً ل 100", "قيمة غير صحيحة", "المجموع العام");

struct Case35 {
    const char *name;
    std::function<void(DeclarationCompany &)> fill;
    Strings rows;
    Strings errors;
    double line92;
    std::map<int, std::string> cells = {};
};

TEST(PageSh35, HoldersPercentagesAndTheTotalRule) {
    const Case35 cases[] = {
        {"600 and 400 shares", [](DeclarationCompany &c) { Holder(c, 2, "أحمد", 600, "111"), Holder(c, 3, "Sami", 400); },
         {"أحمد|111|600|60", "Sami||400|40"}, {}, 1, {{1506, "1000"}, {1502, "0"}}},
        {"three holders of one share",
         [](DeclarationCompany &c) { Holder(c, 2, "a", 1), Holder(c, 3, "b", 1), Holder(c, 4, "c", 1); },
         // 0.999999 is written with the four decimals of every amount line.
         {"a||1|33.3333", "b||1|33.3333", "c||1|33.3333"}, {}, 1, {{1506, "3"}}},
        {"shares on the various holders' lines only",
         [](DeclarationCompany &c) { Various(c, 19, 30, 30), Various(c, 20, 70, 70); }, {}, {kSharesTotal}, 0,
         {{1502, "30"}, {1503, "30"}, {1504, "70"}, {1505, "70"}, {1506, "100"}}},
        {"the various holders count in the total",
         [](DeclarationCompany &c) { Holder(c, 2, "a", 90), Various(c, 19, 10, 10); }, {"a||90|90"}, {}, 0.9},
        {"the various holders' percentage off the total",
         [](DeclarationCompany &c) { Holder(c, 2, "a", 60), Various(c, 19, 40, 30); }, {"a||60|60"}, {kSharesTotal}, 0.6},
        {"a named line without shares, shares without a name",
         [](DeclarationCompany &c) {
             Holder(c, 2, "a", 600);
             Holder(c, 3, "b", 400);
             Holder(c, 4, "c", 0);
             Holder(c, 5, nullptr, 1000);
         },
         {"a||600|30", "b||400|20", "c||0|"}, {Incomplete35(3), Incomplete35(4), kSharesTotal}, 0.5},
    };
    for (const Case35 &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        company.ws().FCompanyType = QLatin1Char('C');
        k.fill(company);
        PageProbe p(company, "SH35");
        StaleRow(p.page(), 1);
        p.Build();
        EXPECT_EQ(p.Rows(1), k.rows);
        EXPECT_EQ(p.Errors(), k.errors);
        EXPECT_EQ(p.Line(92), k.line92);
        for (const auto &[line, text] : k.cells) EXPECT_EQ(p.Cell(line), text) << line;
    }
}

TEST(PageSh35, NothingStoredLeavesTheTableAndGivesTheTotalRow) {
    DeclarationCompany company;
    company.ws().FCompanyType = QLatin1Char('C');
    PageProbe p(company, "SH35");
    StaleRow(p.page(), 1);
    p.Build();
    EXPECT_EQ(p.Rows(1), Strings{"stale|row"});
    EXPECT_EQ(p.Errors(), Strings{kSharesTotal});
    EXPECT_EQ(p.Line(92), 0);
    for (const int n : {1500, 1501}) {
        EXPECT_EQ(p.Cell(n), "0");
        EXPECT_EQ(p.CellType(n), 4);
    }
    for (int n = 1502; n <= 1506; ++n) {
        EXPECT_EQ(p.Cell(n), "0") << n;
        EXPECT_EQ(p.CellType(n), 3) << n;
    }
}

// Only capital and holding companies have statement 35 to name their holders in: a partnership, a
// sole or an exempt establishment, a lump-sum taxpayer writes the page empty and is not held to the
// total.
TEST(PageSh35, TheTotalRuleHoldsOnlyWhereStatement35CanBeFilled) {
    for (const char type : {'C', 'H', 'B', 'A', 'J', 'M'}) {
        SCOPED_TRACE(type);
        DeclarationCompany company;
        company.ws().FCompanyType = QLatin1Char(type);
        PageProbe p(company, "SH35");
        p.Build();
        EXPECT_EQ(p.Errors(), type == 'C' || type == 'H' ? Strings{kSharesTotal} : Strings{});
        EXPECT_EQ(p.Line(92), 0);
        EXPECT_EQ(p.Cell(1506), "0");
    }
}

// The holders are kept once for all years, the two boxes per year.
TEST(PageSh35, HoldersOfAnEarlierYearAndTheBoxesOfTheDeclarationYear) {
    DeclarationCompany company;
    company.ws().DeclarationDates.Fiscal_Year_from = QDate(2024, 1, 1);
    Holder(company, 2, "a", 100);
    company.AddCell("CH35_1_1", kStoredYear, 0, "TRUE");
    company.AddCell("CH35_1_1", 2024, 0, "FALSE");
    company.AddCell("CH35_1_2", 2024, 0, "TRUE");
    PageProbe p(company, "SH35", nullptr, company.Export());
    p.Build();
    EXPECT_EQ(p.Rows(1), Strings{"a||100|100"});
    EXPECT_EQ(p.Cell(1500), "0");
    EXPECT_EQ(p.Cell(1501), "1");
    EXPECT_EQ(p.Errors(), Strings{});
}

// What the statement 35 screen stores, typed in an earlier year, is what a later declaration reads.
TEST(PageSh35, ReadsWhatTheScreenStores) {
    DeclarationCompany company;
    company.ws().DeclarationDates.Fiscal_Year_from = QDate(2024, 1, 1);
    {
        auto cells = ScreenCells::Headless(TFCH35::Declaration(), CellContext(company.ws()).WithWorkingYear(kStoredYear));
        const std::pair<const char *, const char *> typed[] = {
            {"CH35_2_1", "أحمد"}, {"CH35_2_2", "123456789"}, {"CH35_2_3", "600"},
            {"CH35_3_1", "Sami"}, {"CH35_3_3", "300"},       {"CH35_20_3", "100"}};
        for (const auto &[code, text] : typed) Type(*cells, code, text);
    }
    const CellContext declarationYear = CellContext(company.ws()).WithWorkingYear(2024);
    LoadCheckBoxFromLocation(declarationYear, QStringLiteral("CH35_1_2"));
    SaveCheckBoxToLocation(declarationYear, QStringLiteral("CH35_1_2"), true);
    PageProbe p(company, "SH35", nullptr, company.Export());
    p.Build();
    EXPECT_EQ(p.Rows(1), (Strings{"أحمد|123456789|600|60", "Sami||300|30"}));
    EXPECT_EQ(p.Cell(1501), "1");
    EXPECT_EQ(p.Cell(1504), "100");
    EXPECT_EQ(p.Cell(1505), "10");
    EXPECT_EQ(p.Cell(1506), "1000");
    EXPECT_EQ(p.Errors(), Strings{});
}

// ---- statement 39 ------------------------------------------------------------------------------

void Branch(DeclarationCompany &c, int aLine, int aColumn, const char *aText) {
    c.AddCell(QStringLiteral("CH39_%1_%2").arg(aLine).arg(aColumn), kYear, 0, QString::fromUtf8(aText));
}
std::string Inside(int aNo) {
    return Row("ش39", kIncompleteRule, "فروع داخل لبنان سطر رقم " + std::to_string(aNo) + " غير كامل", "");
}
std::string Outside(int aNo) {
    return Row("ش39", kIncompleteRule, "فروع خارج لبنان سطر رقم " + std::to_string(aNo) + " غير كامل", "");
}

TEST(PageSh39, BranchesInsideAndOutside) {
    struct Case {
        const char *name;
        std::function<void(DeclarationCompany &)> fill;
        Strings rows1, rows2, errors;
        const char *fragment = nullptr;
    } cases[] = {
        {"a branch without address between two complete lines",
         [](DeclarationCompany &c) {
             Branch(c, 3, 1, "فرع 3"), Branch(c, 3, 2, "عنوان 3");
             Branch(c, 4, 1, "فرع 4");
             Branch(c, 5, 1, "فرع 5"), Branch(c, 5, 2, "عنوان 5");
         },
         {"فرع 3|عنوان 3", "فرع 5|عنوان 5"}, {}, {Inside(4)}},
        {"a country only outside Lebanon, reported after every row",
         [](DeclarationCompany &c) {
             Branch(c, 2, 2, "عنوان");
             Branch(c, 12, 2, "France");
             Branch(c, 13, 1, "Paris"), Branch(c, 13, 2, "France"), Branch(c, 13, 3, "rue");
         },
         {}, {"|France|", "Paris|France|rue"}, {Inside(2), Outside(3)}},
        {"an address of blanks is filled", [](DeclarationCompany &c) { Branch(c, 1, 1, "x"), Branch(c, 1, 2, "  "); },
         {"x|  "}, {}, {}},
        {"all nineteen lines empty", [](DeclarationCompany &) {}, {}, {}, {}},
        {"no table 2: part B reported, not written",
         [](DeclarationCompany &c) { Branch(c, 12, 2, "France"), Branch(c, 1, 1, "x"); }, {}, {}, {Inside(1), Outside(3)},
         "page SH39 ver 1\ntable 1\n"},
        {"no table 1: part A neither written nor reported",
         [](DeclarationCompany &c) { Branch(c, 4, 1, "فرع"), Branch(c, 19, 3, "rue"); }, {}, {"||rue"}, {Outside(10)},
         "page SH39 ver 1\ntable 2\n"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        company.ws().FCompanyType = QLatin1Char('C');
        k.fill(company);
        PageProbe p(company, "SH39", k.fragment, company.Export());
        StaleRow(p.page(), 1);
        StaleRow(p.page(), 2);
        p.Build();
        EXPECT_EQ(p.Rows(1), k.rows1);
        EXPECT_EQ(p.Rows(2), k.rows2);
        EXPECT_EQ(p.Errors(), k.errors);
    }
}

TEST(PageSh39, ReadsWhatTheScreenStores) {
    DeclarationCompany company;
    {
        auto cells = ScreenCells::Headless(TFCh39::Declaration(), CellContext(company.ws()).WithWorkingYear(kYear));
        Type(*cells, "CH39_1_1", "بيروت");
        Type(*cells, "CH39_1_2", "الحمرا");
        Type(*cells, "CH39_10_2", "France");
    }
    PageProbe p(company, "SH39");
    p.Build();
    EXPECT_EQ(p.Rows(1), Strings{"بيروت|الحمرا"});
    EXPECT_EQ(p.Rows(2), Strings{"|France|"});
    EXPECT_EQ(p.Errors(), Strings{Outside(1)});
}

// ---- statement 53 ------------------------------------------------------------------------------

void Payee(DeclarationCompany &c, int aLine, const char *aName, const char *aNumber, double aAmount,
           const char *aCapacity) {
    const char *texts[] = {aName, aNumber, nullptr, aCapacity};
    for (int column = 1; column <= 4; ++column)
        if (column != 3 && *texts[column - 1])
            c.AddCell(QStringLiteral("CH53_%1_%2").arg(aLine).arg(column), kYear, 0, QString::fromUtf8(texts[column - 1]));
    c.AddCell(QStringLiteral("CH53_%1_3").arg(aLine), kYear, aAmount);
}
std::string Incomplete53(int aNo) {
    const std::string line = "سطر رقم " + std::to_string(aNo);
    return Row("ش53", line + " غير كامل", line, "");
}

TEST(PageSh53, PaymentsTotalAndSignatory) {
    struct Case {
        const char *name;
        std::function<void(DeclarationCompany &)> fill;
        Strings rows, errors;
        double line62;
    } cases[] = {
        {"line 1 complete", [](DeclarationCompany &c) { Payee(c, 2, "سامي", "4455", 2500, "محامي"); },
         {"سامي|محامي|4455|2500"}, {}, 2500},
        {"line 5 without capacity; a full line with amount 0",
         [](DeclarationCompany &c) {
             Payee(c, 6, "a", "1", 300, "");
             Payee(c, 7, "b", "2", 0, "خبير");
         },
         {}, {Incomplete53(5), Incomplete53(6)}, 300},
        {"amounts of one and a half and a thousand",
         [](DeclarationCompany &c) {
             Payee(c, 2, "a", "1", 1.5, "x");
             Payee(c, 17, "b", "2", 1000, "y");
         },
         {"a|x|1|1.5", "b|y|2|1000"}, {}, 1001.5},
        {"nothing filled", [](DeclarationCompany &) {}, {}, {}, 0},
    };
    CompanyDefinition definition;
    definition.DBMnName = QStringLiteral("فادي الخوري");
    definition.DbMnTasjil = QStringLiteral("987");
    definition.DBMnRef = QStringLiteral("مدير عام");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        company.ws().FCompanyType = QLatin1Char('C');
        k.fill(company);
        DeclarationTicks ticks;
        ticks.fill(true);
        const ExportContext e = TakeExportContext(definition, company.ws().DeclarationDates, ticks, QDate(2025, 7, 5),
                                                  [] { return QDate(2025, 8, 1); });
        PageProbe p(company, "SH53", nullptr, e);
        StaleRow(p.page(), 1);
        p.SetCellLine(1505, 3, "old");
        p.Build();
        EXPECT_EQ(p.Rows(1), k.rows);
        EXPECT_EQ(p.Errors(), k.errors);
        EXPECT_EQ(p.Line(62), k.line62);
        const std::map<int, std::pair<int, std::string>> cells = {{1501, {3, "فادي الخوري"}}, {1502, {3, "987"}},
                                                                  {1503, {3, "مدير عام"}},    {1504, {2, "05/07/2025"}},
                                                                  {1505, {3, ""}}};
        for (const auto &[line, cell] : cells) {
            EXPECT_EQ(p.CellType(line), cell.first) << line;
            EXPECT_EQ(p.Cell(line), cell.second) << line;
        }
    }
}

}  // namespace
