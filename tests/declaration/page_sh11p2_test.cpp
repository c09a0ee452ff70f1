// Statement 11 page 2 over a small balance sheet: the boxes from the account lists, the totals kept
// along the walk, the checks against the trial balance by template account, the signs of the year
// before, and the two totals against page 1 (its running values set here).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/company/print_run_settings.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageDocument;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

constexpr int kYear = DeclarationCompany::kYear;

std::string Row(const char *aRule, const char *aProblem, const char *aXmlCell) {
    return std::string("ش11 ص2 | ") + aRule + " | " + aProblem + " | " + aXmlCell;
}

struct Sh11P2 {
    Sh11P2(DeclarationCompany &aCompany, TAmount a41, TAmount a1612, const char *aFragment = nullptr,
           const ExportContext *aExport = nullptr)
        : doc(aFragment ? PageDocument({{"SH11P2.page", aFragment}}) : LoadDeclarationTemplate()),
          page(PageOf(*doc, "SH11P2")),
          run(aCompany, *doc, aExport ? *aExport : aCompany.Export()) {
        run.ctx().Values().FSumAmountCh11p1_41 = a41;
        run.ctx().Values().FSumAmountCh11p1_1612 = a1612;
        Build();
    }
    void Build() {
        const PageWriter *writer = FindPageWriter("SH11P2");
        ASSERT_TRUE(writer);
        writer->Write(run.ctx(), page);
    }
    double Line(int aNo) const {
        const FCList lines = page.Get_FC();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines.Get_Item(i).Get_Int_Line_No() == aNo) return lines.Get_Item(i).Get_Submitted_AMT();
        ADD_FAILURE() << "no line " << aNo;
        return NAN;
    }
    FCG Cell(int aNo) const {
        const FCGList cells = page.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aNo) return cells.Get_Item(i);
        ADD_FAILURE() << "no cell " << aNo;
        return FCG();
    }
    QString Value(int aNo) const { return Cell(aNo).Get_Cell_Value(); }
    std::vector<std::string> Errors() {
        std::vector<std::string> rows;
        for (const TDeclarationError &e : run.errors().Errors())
            rows.push_back((e.Statement + " | " + e.ProblemCell + " | " + e.Problem + " | " + e.XmlCell).toStdString());
        return rows;
    }

    std::unique_ptr<pugi::xml_document> doc;
    Attached_Form page;
    PageRun run;
};

// A cell summing one account of the printed trial balance, and that account's row:
// DEBIT, CREDIT, SOLDEDB, SOLDECR, then the same of the year before.
void Account(DeclarationCompany &aCompany, const QString &aCell, const QString &aAccount,
             const zel::test::BalPrtAmounts &aAmounts) {
    aCompany.AddCell(aCell, kYear, 0, QString(), aAccount);
    aCompany.AddBalPrt(kYear, aAccount, aAmounts);
}

// Box 610 (7) 5,000 and (8) 4,000; box 650 (7) 800 against 121 less the debit of 125; box 715 (7) 300.
// Page 1's totals that match: 790 (7) = 6,100 and 790 (8) = 4,000.
void BalanceSheet(DeclarationCompany &c) {
    Account(c, "CH11_101_1", "101", {0, 5000, 0, 5000, 0, 4000, 0, 4000});
    c.AddCell("CH11_101_2", kYear, 0, QString(), "101");
    c.AddBalance(kYear, "10100", "101", 0, 5000);
    Account(c, "CH11_120_1", "120", {0, 800, 0, 800, 0, 0, 0, 0});
    c.AddBalance(kYear, "12100", "121", 0, 1000);
    c.AddBalance(kYear, "12500", "125", 200, 0);
    Account(c, "CH11_4411", "441", {0, 300, 0, 300, 0, 0, 0, 0});
    c.AddBalance(kYear, "44100", "441", 0, 300);
    // The workspace's working year: not the year of the export.
    c.AddBalance(DeclarationCompany::kWorkingYear, "10100", "101", 0, 777);
    c.AddBalance(DeclarationCompany::kWorkingYear, "44100", "441", 0, 1);
}
const TAmount k41 = TAmount::fromInt(6100);
const TAmount k1612 = TAmount::fromInt(4000);

TEST(PageSh11P2, BoxesAndTotalsOfABalanceSheetThatMatchesItsTrialBalance) {
    DeclarationCompany company;
    BalanceSheet(company);
    Sh11P2 p(company, k41, k1612);
    EXPECT_EQ(p.Errors(), std::vector<std::string>());
    const struct {
        int line;
        double amount;
    } lines[] = {{42, 5000}, {43, 0}, {46, 800}, {54, 5800}, {58, 300}, {63, 300}, {64, 6100}, {66, 0}};
    for (const auto &l : lines) EXPECT_EQ(p.Line(l.line), l.amount) << l.line;
    const struct {
        int line;
        const char *value;
    } cells[] = {{1502, "4000"}, {1504, "0"}, {1516, "4000"}, {1531, "300"}, {1546, "0"}, {1550, "0"}, {1552, "4000"}};
    for (const auto &c : cells) {
        EXPECT_EQ(p.Value(c.line), c.value) << c.line;
        EXPECT_EQ(p.Cell(c.line).Get_Cell_Type(), 1) << c.line;
    }
}

TEST(PageSh11P2, RulesAgainstTheTrialBalancePageOneAndSigns) {
    using Setup = void (*)(DeclarationCompany &);
    const char *const kT4 = "الخانة 640 ( 7 = ) ]الخانة 111 (4) + الخانة 112 ( 4 + ) الخانة 119 ( 4 ) ] من ش15";
    const char *const kT16 = "الخانة 717 (7)  = الخانة 443 (4) من ش 15";
    const char *const kP1 = "الخانة 600(5) = الخانة 600(3) – الخانة 600(4) والخانة 600(5) = الخانة 790(7) من ش11ص2";
    const char *const kP2 = "الخانة 600(6) = الخانة 490(6) + الخانة 550(6) ولخانة 600(6)= الخانة 790(8) من ش11 ص2";
    const struct {
        const char *what;
        Setup setup;
        double plus41, plus1612;
        std::vector<std::string> errors;
    } cases[] = {
        {"matching", [](DeclarationCompany &) {}, 0, 0, {}},
        {"640 (7) of 1,000 against 400 + 500 + 99",
         [](DeclarationCompany &c) {
             Account(c, "CH11_110_1", "110", {0, 1000, 0, 1000, 0, 0, 0, 0});
             c.AddBalance(kYear, "11100", "111", 0, 400);
             c.AddBalance(kYear, "11200", "112", 0, 500);
             c.AddBalance(kYear, "11900", "119", 0, 99);
         },
         1000, 0, {Row(kT4, "قيمة غير صحيحة", "640(7)")}},
        {"640 (7) of 999 against 400 + 500 + 99",
         [](DeclarationCompany &c) {
             Account(c, "CH11_110_1", "110", {0, 999, 0, 999, 0, 0, 0, 0});
             c.AddBalance(kYear, "11100", "111", 0, 400);
             c.AddBalance(kYear, "11200", "112", 0, 500);
             c.AddBalance(kYear, "11900", "119", 0, 99);
         },
         999, 0, {}},
        {"a negative 620 (8)",
         [](DeclarationCompany &c) {
             Account(c, "CH11_102_2", "102", {0, 0, 0, 0, 700, 0, 0, 0});
         },
         0, -700, {Row("على الخانة 620(8) أن تكون إيجابية", "cannot be negative", "")}},
        {"a negative 443 (7)",
         [](DeclarationCompany &c) { Account(c, "CH11_443_1", "443", {250, 0, 0, 0, 0, 0, 0, 0}); },
         -250, 0,
         {Row(kT16, "قيمة غير صحيحة", "717(7)"),
          Row("على الخانة 443(7) أن تكون إيجابية", "قيمة غير صحيحة", "210(3)")}},
        {"a positive 443 (7) that matches",
         [](DeclarationCompany &c) {
             Account(c, "CH11_443_1", "443", {0, 250, 0, 0, 0, 0, 0, 0});
             c.AddBalance(kYear, "44300", "443", 0, 250);
         },
         250, 0, {}},
        {"a negative 443 (8)",
         [](DeclarationCompany &c) { Account(c, "CH11_443_2", "443", {0, 0, 0, 0, 10, 0, 0, 0}); },
         0, -10, {Row("على الخانة 443(8) أن تكون إيجابية", "قيمة غير صحيحة", "210(3)")}},
        {"650 (7) with a debit of 125 left out",
         [](DeclarationCompany &c) { c.AddBalance(kYear, "12510", "125", 0, 50); },
         0, 0, {}},
        {"650 (7) against a larger debit of 125",
         [](DeclarationCompany &c) { c.AddBalance(kYear, "12510", "125", 0.5, 0); },
         0, 0, {Row("الخانة 650 ( 7 = ) ]الخانة 121 (4) - الخانة 125 ( 3 ) ] من ش15", "قيمة غير صحيحة", "650(7)")}},
        {"790 (7) within a thousandth of page 1", [](DeclarationCompany &) {}, 0.0005, 0, {}},
        {"790 (7) a hundredth off page 1", [](DeclarationCompany &) {}, 0.01, 0, {Row(kP1, "", "")}},
        {"790 (8) a ten-thousandth off page 1", [](DeclarationCompany &) {}, 0, 0.0001, {Row(kP2, "", "")}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        BalanceSheet(company);
        c.setup(company);
        Sh11P2 p(company, k41 + TAmount::fromDouble(c.plus41), k1612 + TAmount::fromDouble(c.plus1612));
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
    }
}

TEST(PageSh11P2, TotalsFollowTheOrderOfTheTemplateAndStartAtZeroOnEveryBuild) {
    DeclarationCompany company;
    BalanceSheet(company);
    // Lines 63 and 64 before the lines of their totals.
    Sh11P2 p(company, TAmount(), TAmount(), "page SH11P2 ver 1\nfc 63\nfc 64\nfc 54\nfc 58\nfcg 1552 type 1\n");
    for (int build = 0; build < 2; ++build) {
        EXPECT_EQ(p.Line(63), 0) << build;
        EXPECT_EQ(p.Line(64), 0) << build;
        EXPECT_EQ(p.Line(54), 5800) << build;
        EXPECT_EQ(p.Line(58), 300) << build;
        if (build == 0) p.Build();
    }
    // 790 (8) against a page 1 total of 0.
    EXPECT_EQ(p.run.errors().ErrorCount(), 2);
}

TEST(PageSh11P2, CellsItDoesNotNameHoldZeroAndTheSignatoryIsWritten) {
    DeclarationCompany company;
    BalanceSheet(company);
    ExportContext e = company.Export();
    e.Company.DBMnName = QStringLiteral("سمير");
    e.Company.DbMnTasjil = QStringLiteral("998877");
    e.Company.DBMnRef = QStringLiteral("مدير مالي");
    Sh11P2 p(company, k41, k1612, nullptr, &e);
    for (const int line : {1501, 1503, 1545, 1551}) {
        SetCell(p.Cell(line), kTextCell, "from an earlier export");
    }
    p.Build();
    for (const int line : {1501, 1503, 1545, 1551}) {
        EXPECT_EQ(p.Value(line), "0") << line;
        EXPECT_EQ(p.Cell(line).Get_Cell_Type(), 1) << line;
    }
    const struct {
        int line, type;
        const char *value;
    } cells[] = {{1553, 3, "سمير"}, {1554, 3, "998877"}, {1555, 3, "مدير مالي"}, {1556, 2, "31/03/2024"}, {1557, 3, ""}};
    for (const auto &c : cells) {
        EXPECT_EQ(p.Cell(c.line).Get_Cell_Type(), c.type) << c.line;
        EXPECT_EQ(p.Value(c.line), QString::fromUtf8(c.value)) << c.line;
    }
    EXPECT_EQ(p.Errors(), std::vector<std::string>());
}

// The capacity (1555) is the company's, as the name and the registration number are: a print run's
// capacity does not change it, and a company without one gets an error row naming the field.
TEST(PageSh11P2, TheSignatorysCapacityIsTheCompanysAndItsLackIsARow) {
    DeclarationCompany company;
    BalanceSheet(company);
    for (const char *capacity : {"مدير عام", "", "   "}) {
        SCOPED_TRACE(capacity);
        ExportContext e = company.Export();
        e.Company.DBMnRef = QString::fromUtf8(capacity);
        PrintRun().PrintCompPost = QStringLiteral("mgr");
        Sh11P2 p(company, k41, k1612, nullptr, &e);
        p.Build();
        PrintRun() = PrintRunSettings();
        EXPECT_EQ(p.Value(1555), QString::fromUtf8(capacity));
        const std::vector<std::string> errors = p.Errors();
        const bool missing = QString::fromUtf8(capacity).trimmed().isEmpty();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), "ش11 ص2 | الصفة | الرجاء إدخال الصفة | 1555") > 0, missing)
            << ::testing::PrintToString(errors);
    }
}

}  // namespace
