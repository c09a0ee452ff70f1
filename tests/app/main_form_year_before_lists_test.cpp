// A capital company's two balance files imported through the window, a year apart. The user takes 709
// off the sales lines of statements 16 and 12 from the cells' menus, on the first year's sales cells
// (the second year's import carries the lists over) or on the second year's year-before cells. The
// second year's screens, printed pages and declaration show, as the year before's sales, the first
// year's sales without 709.
#include <gtest/gtest.h>

#include "company_window.h"
#include "declaration/pages/page_writer.h"

namespace zel {
namespace {

using test::FileLine;
using test::kYear;
using test::scriptedPrompts;

// Sales 701 and the rebates 709 on them, a purchase, the bank and the capital.
const std::vector<FileLine> kFirstYear = {{"7011", false, "300000.25"},
                                          {"7091", true, "2500.10"},
                                          {"6011", true, "20000.02"},
                                          {"5121", true, "367500.38"},
                                          {"1011", false, "90000.25"}};
const std::vector<FileLine> kSecondYear = {{"7011", false, "411000.35"},
                                           {"7091", true, "3425.15"},
                                           {"6011", true, "27400.03"},
                                           {"5121", true, "503475.49"},
                                           {"1011", false, "123300.32"}};

// Each sales line's year-before cell, and the declaration's line that writes it.
const struct {
    int statement;
    const char *working, *yearBefore, *page;
    int line;
} kSales[] = {{16, "CH16_200_1", "CH16_200_3", "SH16P1", 1501}, {12, "CH12_700_2", "CH12_700_3", "SH12P2", 1503}};
// Statement 12's year-before result before tax.
constexpr const char *kResult = "CH12_135_3";

// The cell lines of the pages the test reads, as the export writes them (its checks keep the file of
// this small balance from being saved).
constexpr const char *kReadPages[] = {"SH16P1", "SH12P2", "SH12P1"};
std::map<std::string, std::map<int, std::string>> g_cellLines;

template <int Page>
void WriteAndRead(PageContext &aContext, Attached_Form aForm) {
    FindPageWriter(QLatin1String(kReadPages[Page]))->Write(aContext, aForm);
    const FCGList cells = aForm.Get_FCG();
    for (int i = 0; i < cells.Count(); ++i)
        g_cellLines[kReadPages[Page]][cells.Get_Item(i).Get_Int_Line_No()] = cells.Get_Item(i).Get_Cell_Value().toStdString();
}

const PageWriter *ReadingWriter(const QString &aPageCode) {
    static const PageWriter sh16 = [] {
        PageWriter w = *FindPageWriter(QLatin1String(kReadPages[0]));
        w.Write = &WriteAndRead<0>;
        return w;
    }();
    static const PageWriter sh12p2 = [] {
        PageWriter w = *FindPageWriter(QLatin1String(kReadPages[1]));
        w.Write = &WriteAndRead<1>;
        return w;
    }();
    static const PageWriter sh12p1 = [] {
        PageWriter w = *FindPageWriter(QLatin1String(kReadPages[2]));
        w.Write = &WriteAndRead<2>;
        return w;
    }();
    if (aPageCode == QLatin1String(kReadPages[0])) return &sh16;
    if (aPageCode == QLatin1String(kReadPages[1])) return &sh12p2;
    if (aPageCode == QLatin1String(kReadPages[2])) return &sh12p1;
    return FindPageWriter(aPageCode);
}

// The user takes 709 off a cell's list from its menu, as the account-list dialog returns it; the
// figures that read the list show it before he leaves the cell.
void TakeRebatesOff(StatementScreen &aScreen, const char *aCode) {
    CellModel &cell = aScreen.Cells()[QLatin1String(aCode)];
    cell.LaunchAccountList = [](const QString &, const QString &, const QString &) {
        return TStrModal{mrOk, QStringLiteral("701")};
    };
    cell.Enter();
    cell.EditAccountsItemClick();
}

class YearBeforeListsThroughTheWindow : public ::testing::TestWithParam<bool>, protected test::CompanyWindow {
protected:
    YearBeforeListsThroughTheWindow() : CompanyWindow(QLatin1Char('C')) {}
    void SetUp() override { open(); }
    void TearDown() override { close(); }
};

// With true, the lists are set on the first year's sales cells before the second year's import; with
// false, on the second year's year-before cells themselves.
TEST_P(YearBeforeListsThroughTheWindow, ScreenPrintedPageAndDeclarationShowTheListsFigure) {
    const bool firstYear = GetParam();
    import(kFirstYear, "390000.50", kYear - 1);
    ASSERT_EQ(form->Workspace().ComboInfo, QString::number(kYear - 1));
    if (firstYear)
        for (const auto &s : kSales)
            openStatement(s.statement, [&s](StatementScreen &aScreen) {
                TakeRebatesOff(aScreen, s.working);
                EXPECT_EQ(aScreen.Cells()[QLatin1String(s.working)].Text(), QStringLiteral("300,000")) << s.working;
            });

    import(kSecondYear, "534300.67");
    ASSERT_EQ(form->Workspace().ComboInfo, QString::number(kYear));
    for (const auto &s : kSales)
        openStatement(s.statement, [this, &s, firstYear](StatementScreen &aScreen) {
            if (!firstYear) TakeRebatesOff(aScreen, s.yearBefore);
            for (const char *code : {s.yearBefore, kResult}) {
                const TTasarihEdit2 *edit = aScreen.CellEdit(QLatin1String(code));
                if (edit) shown[code] = edit->text().toStdString();
            }
        });
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    previewStatements({12, 16});
    g_cellLines.clear();
    form->XMLContents->Engine().SetWriterLookup(&ReadingWriter);
    const QStringList errors = runExport();
    for (const auto &s : kSales) {
        EXPECT_EQ(shown[s.yearBefore], "300,000") << "screen " << s.yearBefore;
        const auto it = printed.find(s.yearBefore);
        EXPECT_EQ(it == printed.end() ? "<not printed>" : it->second, "300,000") << "printed " << s.yearBefore;
        EXPECT_EQ(g_cellLines[s.page][s.line], "300000.25") << s.page << " " << s.line << "\n"
                                                             << errors.join(u'\n').toStdString();
    }
    // The year before's result before tax adds up the lines above it: the sales without 709, less the
    // purchases.
    EXPECT_EQ(shown[kResult], "280,000") << "screen " << kResult;
    const auto it = printed.find(kResult);
    EXPECT_EQ(it == printed.end() ? "<not printed>" : it->second, "280,000") << "printed " << kResult;
    EXPECT_EQ(g_cellLines["SH12P1"][1596], "280000.23") << "SH12P1 1596";
}

INSTANTIATE_TEST_SUITE_P(Lists, YearBeforeListsThroughTheWindow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &aInfo) {
                             return std::string(aInfo.param ? "OnTheFirstYearsSalesCells" : "OnTheYearBeforeCells");
                         });

}  // namespace
}  // namespace zel
