// Statement 23: the net book values, gains or losses and totals of the disposed assets on both pages,
// what the company type hides, and what closing stores.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>

#include "cell_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch23.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

class Statement23Test : public ::testing::Test {
protected:
    // The fixture is built anew for every test, but this is a reference to prompts shared by all
    // of them.
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;
};

TEST_F(Statement23Test, GainsLossesAndTotalsOnBothPages) {
    // Net value is booked less depreciation, 10,000 - 6,000 = 4,000. The result is proceeds less
    // net value less expenses: 5,000 - 4,000 - 500 = 500, or with proceeds of 3,000 a loss of
    // 1,500, shown in parentheses. The last three fields are what the totals show when this is the
    // page's single filled line.
    struct Case {
        const char *prefix;
        int row;
        const char *booked, *depreciation, *expenses, *proceeds;
        const char *net, *result, *total290, *total300, *line310;
    };
    const Case cases[] = {
        {"CH23_", 1, "10000", "6000", "500", "5000", "4,000", "500", "0", "500", "500"},
        {"CH23_", 2, "10000", "6000", "500", "3000", "4,000", "(1,500)", "0", "(1,500)", "(1,500)"},
        {"CH232_", 5, "10000", "6000", "500", "3000", "4,000", "(1,500)", "0", "(1,500)", "(1,500)"},
        // A gain on a non-depreciable asset counts in 290 and 300, not in 310.
        {"CH23_", 7, "10000", "6000", "500", "5000", "4,000", "500", "500", "500", "0"},
        {"CH23_", 10, "2000", "0", "0", "2500", "2,000", "500", "500", "500", "0"},
        {"CH232_", 8, "2000", "0", "0", "2500", "2,000", "500", "500", "500", "0"},
    };
    for (const Case &k : cases) {
        const QString p = QLatin1String(k.prefix);
        SCOPED_TRACE(QStringLiteral("%1 line %2").arg(p).arg(k.row).toStdString());
        // A company for each case, so that totals hold the amounts of one line and nothing stored
        // by the case before.
        CellCompany company;
        auto cells = ScreenCells::Headless(TFCh23::Declaration(), company.context());
        auto key = [&](int aRow, int aColumn) { return TFCh23::Key(p, aRow, aColumn); };
        Type(*cells, key(k.row, 4), QLatin1String(k.booked));
        Type(*cells, key(k.row, 5), QLatin1String(k.depreciation));
        Type(*cells, key(k.row, 7), QLatin1String(k.expenses));
        Type(*cells, key(k.row, 8), QLatin1String(k.proceeds));
        // Nothing is recalculated by hand: typing the four inputs must be enough to update the
        // line and its totals.
        EXPECT_EQ((*cells)[key(k.row, 6)].Text(), QLatin1String(k.net));
        EXPECT_EQ((*cells)[key(k.row, 9)].Text(), QLatin1String(k.result));
        EXPECT_EQ((*cells)[key(11, 9)].Text(), QLatin1String(k.total290));
        EXPECT_EQ((*cells)[key(12, 9)].Text(), QLatin1String(k.total300));
        EXPECT_EQ((*cells)[p + QStringLiteral("310_TOTAL")].Text(), QLatin1String(k.line310));
        // An empty line shows 0; the other page is untouched.
        EXPECT_EQ((*cells)[key(k.row == 3 ? 4 : 3, 6)].Text(), QStringLiteral("0"));
        EXPECT_EQ((*cells)[key(k.row == 3 ? 4 : 3, 9)].Text(), QStringLiteral("0"));
        const QString other = p == QLatin1String("CH23_") ? QStringLiteral("CH232_") : QStringLiteral("CH23_");
        EXPECT_EQ((*cells)[TFCh23::Key(other, 12, 9)].Text(), QStringLiteral("0"));
        // The typed amounts are stored; the computed ones are not.
        EXPECT_EQ(company.Raw(QStringLiteral("SELECT COUNT(*) FROM AccComponents WHERE CODE = :p0 AND AMOUNT <> 0"),
                              {key(k.row, 4)}), QStringLiteral("1"));
        // The query counts non-zero amounts, so a computed cell may have a record as long as its
        // amount is 0.
        if (p == QLatin1String("CH232_")) {
            EXPECT_EQ(company.Raw(QStringLiteral("SELECT COUNT(*) FROM AccComponents WHERE CODE = :p0 AND AMOUNT <> 0"),
                                  {key(k.row, 6)}), QStringLiteral("0"));
        }
    }
}

// A total is recalculated over whatever is typed into it. On page 1 the 99 gives way to 700, the
// one amount in the column, and on page 2, where the column is empty, to 0.
TEST_F(Statement23Test, TextTypedIntoATotalIsReplaced) {
    auto cells = ScreenCells::Headless(TFCh23::Declaration(), c.context());
    Type(*cells, QStringLiteral("CH23_1_4"), QStringLiteral("700"));
    Type(*cells, QStringLiteral("ch23_6_4"), QStringLiteral("99"));
    EXPECT_EQ((*cells)[QStringLiteral("ch23_6_4")].Text(), QStringLiteral("700"));
    Type(*cells, QStringLiteral("CH232_6_4"), QStringLiteral("99"));
    EXPECT_EQ((*cells)[QStringLiteral("CH232_6_4")].Text(), QStringLiteral("0"));
}

TEST_F(Statement23Test, CompanyTypeNotesAndHiddenPage) {
    struct Case {
        char type;
        bool page2;
        const char *note;
    };
    // Types C and H share a note while A has its own, and H is the type that loses the second
    // page. This shows that the note and the page depend on the type separately.
    const Case cases[] = {
        {'C', true, " * ينقل المبلغ الى البيان ش 1 ص 3/3 ويدون في الخانات المخصصة"},
        {'A', true, "ينقل المبلغ الى البيان ف 1 ص 4/4 ويدون في الخانات المخصصة"},
        {'H', false, " * ينقل المبلغ الى البيان ش 1 ص 3/3 ويدون في الخانات المخصصة"},
    };
    // The caption source is set on the class, not on one screen, so it outlasts this test unless
    // it is taken away again at the end. The stub returns a caption made from the statement
    // number, which the header checks then look for.
    StatementScreen::SetButtonCaptionSource([](int aStatement) { return QStringLiteral("ش %1 ").arg(aStatement); });
    for (const Case &k : cases) {
        SCOPED_TRACE(k.type);
        // The type is set before the screen is built, and a new screen is made for each type.
        c.ws().FCompanyType = QLatin1Char(k.type);
        TFCh23 screen(c.context());
        screen.FormActivate();
        EXPECT_EQ(screen.Label(QStringLiteral("QrBottom1"))->text(), QString::fromUtf8(k.note));
        EXPECT_EQ(screen.PageControl()->isTabVisible(1), k.page2);
        // isHidden reads the label's own flag, so the check works without the window being on
        // screen, where isVisible would be false for every label.
        for (const char *name : {"Ta7sinLabel", "Ta7sinNbr", "QrBottom2"})
            EXPECT_EQ(!screen.Label(QLatin1String(name))->isHidden(), k.page2) << name;
        // The 320 total stays for all three types, even where page 2 is gone.
        EXPECT_FALSE(screen.CellEdit(QStringLiteral("CH23_320_TOTAL"))->isHidden());
        EXPECT_EQ(screen.Label(QStringLiteral("QRHeader"))->text(), QStringLiteral("ش 23 "));
        EXPECT_EQ(screen.Label(QStringLiteral("QRHeader2"))->text(), QStringLiteral("ش 23 "));
        screen.reject();
    }
    StatementScreen::SetButtonCaptionSource({});
}

TEST_F(Statement23Test, ClosingStoresTheCellBeingEdited) {
    {
        TFCh23 screen(c.context());
        // The cell is entered and edited but not left, so the text is still pending when the form
        // closes. FormClose has to commit it, otherwise the last entry would be lost.
        CellModel &cell = screen.Cells()[QStringLiteral("CH23_1_2")];
        cell.Enter();
        cell.EditText(QStringLiteral("سيارة"));
        screen.FormClose();
        screen.reject();
    }
    // The screen is gone by now, so the text found by this new set of cells must have been stored.
    auto cells = ScreenCells::Headless(TFCh23::Declaration(), c.context());
    EXPECT_EQ((*cells)[QStringLiteral("CH23_1_2")].Text(), QStringLiteral("سيارة"));
}

}  // namespace
