// The declaration pages read what the entry screens store: statement 1 page 3 from the page-3
// screen of capital companies, statement 13 from the statement-13 screen, amounts typed over the
// pre-filled lines included.
#include <gtest/gtest.h>

#include <cmath>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"
#include "statements/cells/cell_context.h"
#include "statements/screens/ch13.h"
#include "statements/screens/ch1_page3.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"
#include "support/amounts.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageOf;
using zel::test::PageRun;
using zel::test::scriptedPrompts;
using zel::test::Type;

namespace {

constexpr int Y = DeclarationCompany::kYear;

// The lines of a page written over the company.
std::map<int, double> WritePage(DeclarationCompany &aCompany, const char *aCode, const ExportContext &aExport) {
    auto doc = LoadDeclarationTemplate();
    Attached_Form page = PageOf(*doc, QLatin1String(aCode));
    PageRun run(aCompany, *doc, aExport);
    const PageWriter *writer = FindPageWriter(QLatin1String(aCode));
    EXPECT_TRUE(writer) << aCode;
    if (writer) writer->Write(run.ctx(), page);
    std::map<int, double> lines;
    const FCList fc = page.Get_FC();
    for (int i = 0; i < fc.Count(); ++i) lines[fc.Get_Item(i).Get_Int_Line_No()] = fc.Get_Item(i).Get_Submitted_AMT();
    return lines;
}

TEST(PageScreenCodes, Sh1P3ReadsThePage3Screen) {
    scriptedPrompts();
    DeclarationCompany company;
    company.ws().FCompanyChakl = 6;
    auto cells = ScreenCells::Headless(TFPage3::Declaration(), CellContext(company.ws()).WithWorkingYear(Y));
    Type((*cells)[QStringLiteral("CH1_101")], QStringLiteral("200500"));
    Type((*cells)[QStringLiteral("CH1_120")], QStringLiteral("200500"));
    EXPECT_EQ(cells->v(QStringLiteral("CH1_121")), 35000.0);
    EXPECT_EQ(cells->v(QStringLiteral("CH1_126")), 35000.0);

    ExportContext e = company.Export();
    e.LegalFormIndex = 6;
    e.CapitalForm = true;
    const auto lines = WritePage(company, "SH1P3", e);
    EXPECT_EQ(lines.at(11), 200500);  // 105
    EXPECT_EQ(lines.at(34), 35000);   // 121
    EXPECT_EQ(lines.at(40), 35000);   // 126
}

TEST(PageScreenCodes, Sh13ReadsTheStatement13Screen) {
    scriptedPrompts();
    DeclarationCompany company;
    const auto debit = [&](const char *aAccount, double aAmount) {
        company.AddBalPrt(Y, QLatin1String(aAccount), {aAmount, 0, aAmount, 0, 0, 0, 0, 0});
    };
    company.AddBalPrt(Y, QStringLiteral("7"), {0, 1000000, 0, 1000000, 0, 0, 0, 0});
    debit("6", 800000);
    debit("69", 50000);
    debit("651", 40000);
    debit("68", 5000);
    debit("655", 7000);
    auto cells = ScreenCells::Headless(TFCh13::Declaration(), CellContext(company.ws()).WithWorkingYear(Y));
    Type((*cells)[QStringLiteral("CH13_16")], QStringLiteral("30000"));
    Type((*cells)[QStringLiteral("CH13_6")], QStringLiteral("1234"));
    Type((*cells)[QStringLiteral("CH13_471")], QStringLiteral("5"));
    const ScreenAmount total = cells->v(QStringLiteral("CH13_SUM3"));
    EXPECT_EQ(total, 250000.0 + 52000 + 1234 - 42000 - 5);

    const auto lines = WritePage(company, "SH13", company.Export());
    EXPECT_EQ(lines.at(2), 40000);   // 220
    EXPECT_EQ(lines.at(32), 30000);  // 410, typed over its pre-fill
    EXPECT_EQ(lines.at(8), 1234);    // 270
    EXPECT_EQ(lines.at(61), 5);      // 471
    EXPECT_EQ(lines.at(55), total);  // 700
}

}  // namespace
