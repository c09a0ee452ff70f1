// Statement 42 (valuation methods) and statements 43 and 44 (key money and transfers paid and
// received) over small companies: the marks and texts written, the codes looked up, the date and
// phone checks, the column completeness check and the amount lines.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "page_under_test.h"
#include "statements/cells/cell_store.h"
#include "statements/screens/ch42.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageUnderTest;
using zel::test::Strings;

namespace {

constexpr int kYear = DeclarationCompany::kYear;

void Text(DeclarationCompany &c, const QString &aCode, const QString &aText) { c.AddCell(aCode, kYear, 0, aText); }
void Amount(DeclarationCompany &c, const QString &aCode, double aAmount) { c.AddCell(aCode, kYear, aAmount); }

// ---- statement 42 ------------------------------------------------------------------------------

const std::vector<int> kMarkLines = {1501, 1502, 1503, 1505, 1506, 1507, 1508, 1509, 1510};
const std::vector<int> kTextLines = {1504, 1511, 1512, 1513, 1514, 1515};

TEST(PageSh42, NothingStored) {
    DeclarationCompany company;
    PageUnderTest p(company, "SH42");
    p.Build();
    for (const int n : kMarkLines) {
        EXPECT_EQ(p.Text(n), "0") << n;
        EXPECT_EQ(p.Type(n), 4) << n;
    }
    for (const int n : kTextLines) {
        EXPECT_EQ(p.Text(n), "") << n;
        EXPECT_EQ(p.Type(n), 3) << n;
    }
    EXPECT_EQ(p.Errors(), Strings());
}

TEST(PageSh42, LinesFollowTheCellCodes) {
    const std::map<int, const char *> marks = {{1501, "CH42_1_1"}, {1502, "CH42_1_2"}, {1503, "CH42_2_1"},
                                               {1505, "CH42_3_1"}, {1506, "CH42_3_2"}, {1507, "CH42_4_1"},
                                               {1508, "CH42_4_2"}, {1509, "CH42_5_1"}, {1510, "CH42_5_2"}};
    const std::map<int, const char *> texts = {{1504, "CH42_2_2"}, {1511, "CH42_6_1"}, {1512, "CH42_6_2"},
                                               {1513, "CH42_7_1"}, {1514, "CH42_8_1"}, {1515, "CH42_9_1"}};
    // Each box ticked alone marks its own line only.
    for (const auto &[line, code] : marks) {
        DeclarationCompany company;
        Text(company, code, "TRUE");
        PageUnderTest p(company, "SH42");
        p.Build();
        for (const int n : kMarkLines) EXPECT_EQ(p.Text(n), n == line ? "1" : "0") << code << " " << n;
    }
    DeclarationCompany company;
    for (const auto &[line, code] : texts) Text(company, code, QStringLiteral(" نص %1 ").arg(line));
    PageUnderTest p(company, "SH42");
    p.Build();
    for (const auto &[line, code] : texts) EXPECT_EQ(p.Text(line), QStringLiteral(" نص %1 ").arg(line).toStdString());
}

TEST(PageSh42, MarksAreExactlyTrueAndNoRuleRuns) {
    const struct {
        const char *what;
        std::vector<std::pair<const char *, const char *>> cells;
        std::map<int, std::string> lines;
    } cases[] = {
        {"\"true\" in lower case", {{"CH42_1_1", "true"}}, {{1501, "0"}}},
        {"two inventory methods ticked", {{"CH42_1_1", "TRUE"}, {"CH42_2_1", "TRUE"}}, {{1501, "1"}, {1503, "1"}}},
        {"a described other rate with its box unticked", {{"CH42_5_1", "FALSE"}, {"CH42_6_1", "سعر السوق"}},
         {{1509, "0"}, {1511, "سعر السوق"}}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        for (const auto &[code, text] : c.cells) Text(company, code, QString::fromUtf8(text));
        PageUnderTest p(company, "SH42");
        p.Build();
        for (const auto &[line, text] : c.lines) EXPECT_EQ(p.Text(line), text) << c.what;
        EXPECT_EQ(p.Errors(), Strings()) << c.what;
    }
}

TEST(PageSh42, EveryCellReadIsACellOfItsScreen) {
    std::set<QString> codes;
    const ScreenDeclaration screen = TFCh42::Declaration();
    for (const CellDeclaration *cell : screen.AllCells())
        if (!cell->Code.isEmpty()) codes.insert(CellCode(cell->Code));
    for (const ScreenItem &item : screen.Items)
        if (item.Type == ScreenItem::CheckBox) codes.insert(CellCode(item.Code));
    for (const char *code : {"CH42_1_1", "CH42_1_2", "CH42_2_1", "CH42_2_2", "CH42_3_1", "CH42_3_2", "CH42_4_1",
                             "CH42_4_2", "CH42_5_1", "CH42_5_2", "CH42_6_1", "CH42_6_2", "CH42_7_1", "CH42_8_1",
                             "CH42_9_1"})
        EXPECT_TRUE(codes.count(code)) << code;
}

// ---- statements 43 and 44 ----------------------------------------------------------------------

struct Statement {
    const char *prefix, *code, *label;
};
const Statement kStatements[] = {{"CH44", "SH44", "ش44"}, {"CH43", "SH43", "ش43"}};

QString C(const Statement &s, int aRow, int aColumn) { return QStringLiteral("%1_%2_%3").arg(s.prefix).arg(aRow).arg(aColumn); }

const std::string kColumnRule =
    "يجب إدخال جميع الخانات عند تعبئة خانة واحدة في كل عامود. باستثناء رقم الفاكس وصندوق البريد والرمز والشكل القانوني "
    "اختياري تعبئتها";
std::string ColumnRow(const Statement &s, int n) {
    return std::string(s.label) + " | " + kColumnRule + " | عامود رقم " + std::to_string(n) + " غير كامل | ";
}
std::string DateRow(const Statement &s, int aLine) {
    return std::string(s.label) + " | تاريح غير صالح  | تاريح غير صالح | " + std::to_string(aLine);
}
std::string PhoneRow(const Statement &s, const std::string &aRule, int aLine) {
    return std::string(s.label) + " | " + aRule + " | رقم هاتف غير صحيح | " + std::to_string(aLine);
}

// Column n complete: "خلو" ticked, "تملك" not, every cell rule 4 reads given.
void CompleteColumn(DeclarationCompany &c, const Statement &s, int n, bool aDate = true,
                    const char *aSecondBox = "FALSE") {
    Text(c, C(s, 1, 2 * n - 1), "TRUE");
    Text(c, C(s, 1, 2 * n), aSecondBox);
    Text(c, C(s, 2, n), "شركة");
    Text(c, C(s, 18, n), "1234");
    Amount(c, C(s, 3, n), 10);
    if (aDate) Text(c, C(s, 4, n), "01/02/2023");
    Amount(c, C(s, 5, n), 1000);
    Text(c, C(s, 8, n), QStringLiteral("الشمال\t"));
    Text(c, C(s, 9, n), QStringLiteral(" بعبدا"));
    for (int row = 10; row <= 14; ++row) Text(c, C(s, row, n), QStringLiteral("عنوان"));
    Text(c, C(s, 16, n), "01234567");
}

TEST(PageSh43Sh44, TickedButNeverOpened) {
    for (const Statement &s : kStatements) {
        DeclarationCompany company;
        PageUnderTest p(company, s.code);
        p.Build();
        for (int n = 1501; n <= 1558; ++n) {
            const bool zero = n <= 1506 || (n >= 1513 && n <= 1516) || (n >= 1523 && n <= 1531);
            EXPECT_EQ(p.Text(n), zero ? "0" : "") << s.code << " " << n;
            EXPECT_EQ(p.Type(n), n <= 1506 ? 4 : n >= 1517 && n <= 1519 ? 2 : 3) << s.code << " " << n;
        }
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(p.Line(n), 0) << s.code << " " << n;
        EXPECT_EQ(p.Errors(), Strings()) << s.code;
    }
}

TEST(PageSh43Sh44, ColumnsEmptyOrComplete) {
    struct Case {
        const char *what;
        void (*fill)(DeclarationCompany &, const Statement &);
        std::vector<int> columnRows;  // the columns reported
        std::map<int, std::string> lines;
        std::vector<int> dateRows;
    };
    const Case cases[] = {
        {"column 1 with only \"خلو\" ticked",
         [](DeclarationCompany &c, const Statement &s) {
             Text(c, C(s, 1, 1), "TRUE");
             Text(c, C(s, 1, 2), "FALSE");
         },
         {1}, {{1501, "1"}, {1502, "0"}}, {}},
        {"column 1 complete, columns 2 and 3 never touched",
         [](DeclarationCompany &c, const Statement &s) { CompleteColumn(c, s, 1); }, {},
         {{1501, "1"}, {1502, "0"}, {1517, "01/02/2023"}, {1526, "3"}, {1529, "201"}, {1513, "10"}}, {}},
        {"column 1 complete but for its date",
         [](DeclarationCompany &c, const Statement &s) { CompleteColumn(c, s, 1, false); }, {1}, {{1517, ""}}, {}},
        {"column 3 complete with both boxes ticked",
         [](DeclarationCompany &c, const Statement &s) { CompleteColumn(c, s, 3, true, "TRUE"); },
         {}, {{1505, "1"}, {1506, "1"}}, {}},
        {"column 1 holding only a date after 2080",
         [](DeclarationCompany &c, const Statement &s) { Text(c, C(s, 4, 1), "31/12/2081"); }, {1},
         {{1517, "31/12/2081"}}, {1517}},
        {"column 2 holding only the blank date mask",
         [](DeclarationCompany &c, const Statement &s) { Text(c, C(s, 4, 2), "  /  /    "); }, {},
         {{1518, "  /  /    "}}, {}},
        {"a column of blank texts counts as given",
         [](DeclarationCompany &c, const Statement &s) { Text(c, C(s, 2, 2), " "); }, {2}, {{1508, " "}}, {}},
        // Boxes stored "FALSE", the date left as its mask: the optional cells alone.
        {"column 2 with only a fax, a second phone, a post-office box and a legal form",
         [](DeclarationCompany &c, const Statement &s) {
             Text(c, C(s, 1, 3), "FALSE");
             Text(c, C(s, 1, 4), "FALSE");
             Text(c, C(s, 4, 2), "  /  /    ");
             Text(c, C(s, 15, 2), "01234567");
             Text(c, C(s, 16, 22), "03123456");
             Text(c, C(s, 17, 2), "صندوق 12");
             Text(c, C(s, 6, 2), "5");
             Text(c, C(s, 7, 2), "تضامن");
         },
         {}, {{1548, "01234567"}, {1553, "03123456"}, {1557, "صندوق 12"}, {1521, "5"}, {1524, "3"}}, {}},
        {"a box stored empty is not \"FALSE\"",
         [](DeclarationCompany &c, const Statement &s) { Text(c, C(s, 1, 1), ""); }, {1}, {{1501, "0"}}, {}},
    };
    for (const Statement &s : kStatements)
        for (const Case &c : cases) {
            DeclarationCompany company;
            c.fill(company, s);
            PageUnderTest p(company, s.code);
            p.Build();
            for (const auto &[line, text] : c.lines) EXPECT_EQ(p.Text(line), text) << s.code << " " << c.what << " " << line;
            Strings expected;
            for (const int line : c.dateRows) expected.push_back(DateRow(s, line));
            for (const int n : c.columnRows) expected.push_back(ColumnRow(s, n));
            EXPECT_EQ(p.Errors(), expected) << s.code << " " << c.what;
        }
}

TEST(PageSh43Sh44, PhoneAndFaxChecks) {
    const struct {
        const char *text;
        bool row;
    } cases[] = {
        {"01234567", false}, {"02 345678", true}, {"", false}, {"  -      ", false}, {"         ", false},
        {"0123456", true},   {"70-123456", false},
    };
    for (const Statement &s : kStatements)
        for (const auto &c : cases) {
            DeclarationCompany company;
            // Outside the column check: the second phone of column 1 and the fax of column 3.
            Text(company, C(s, 16, 12), c.text);
            Text(company, C(s, 15, 3), c.text);
            PageUnderTest p(company, s.code);
            p.Build();
            EXPECT_EQ(p.Text(1551), c.text);
            const Strings expected = c.row ? Strings{PhoneRow(s, "فاكس في عامود رقم 3 غير صحيح", 1549),
                                                     PhoneRow(s, "هاتف 2 في عامود رقم 1 غير صحيح", 1551)}
                                           : Strings{};
            EXPECT_EQ(p.Errors(), expected) << s.code << " [" << c.text << "]";
        }
    // Each phone line under its own rule text, in line order.
    for (const Statement &s : kStatements) {
        DeclarationCompany company;
        for (const int column : {1, 2, 3}) {
            Text(company, C(s, 16, column), "02");
            Text(company, C(s, 16, column * 10 + 2), "02");
        }
        PageUnderTest p(company, s.code);
        p.Build();
        const Strings errors = p.Errors();
        const Strings phones(errors.begin(), errors.begin() + 6);
        EXPECT_EQ(phones, (Strings{PhoneRow(s, "هاتف 1 في عامود رقم 1 غير صحيح", 1550),
                                   PhoneRow(s, "هاتف 2 في عامود رقم 1 غير صحيح", 1551),
                                   PhoneRow(s, "هاتف 1 في عامود رقم 2 غير صحيح", 1552),
                                   PhoneRow(s, "هاتف 2 في عامود رقم 2 غير صحيح", 1553),
                                   PhoneRow(s, "هاتف 1 في عامود رقم 3 غير صحيح", 1554),
                                   PhoneRow(s, "هاتف 2 في عامود رقم 3 غير صحيح", 1555)}))
            << s.code;
    }
}

TEST(PageSh43Sh44, SharesCodesAndAmounts) {
    for (const Statement &s : kStatements) {
        DeclarationCompany company;
        Amount(company, C(s, 3, 1), 2.5);
        Amount(company, C(s, 5, 1), 100);
        Amount(company, C(s, 5, 2), 200.5);
        Amount(company, C(s, 5, 3), 0);
        Text(company, C(s, 8, 2), QStringLiteral("الشمال\t"));
        Text(company, C(s, 9, 2), QStringLiteral(" بعبدا"));
        Text(company, C(s, 7, 3), QStringLiteral("اسم غير معروف"));
        PageUnderTest p(company, s.code);
        p.Build();
        EXPECT_EQ(p.Text(1513), "2.5");
        EXPECT_EQ(p.Text(1514), "0");
        EXPECT_EQ(p.Text(1516), "2.5");
        EXPECT_EQ(p.Text(1527), "3");
        EXPECT_EQ(p.Text(1530), "201");
        EXPECT_EQ(p.Text(1525), "0");
        EXPECT_EQ(p.Line(1), 100);
        EXPECT_EQ(p.Line(2), 200.5);
        EXPECT_EQ(p.Line(3), 0);
        EXPECT_EQ(p.Line(4), 300.5);
        // Column 3 holds only a legal form and a zero amount: empty.
        EXPECT_EQ(p.Errors(), (Strings{ColumnRow(s, 1), ColumnRow(s, 2)})) << s.code;
    }
}

}  // namespace
