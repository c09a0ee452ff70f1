// The page-3 totals of holding companies and exempt establishments, and their two screens: the
// totals shown at once, the balances rounded to the working year's unit, a close while typing, the
// amended header and the statement-1 button by company type.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "cell_fixture.h"
#include "core/tables/company_tables.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/page3_totals.h"
#include "statements/screens/page3_jh.h"
#include "statements/screens/statement_dispatch.h"
#include "support/amounts.h"
#include "support/page3_totals_cases.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Checks the page-3 arithmetic twice over the same case tables: by calling the totals functions
// directly, then by feeding the amounts through the statement screens and reading the resulting
// cells. The function tests compare TAmount values, while the screen tests compare doubles read by
// cell code. Each screen case builds a fresh CellCompany, so amounts from one case cannot leak
// into the next. The remaining tests cover saving an unfinished entry on close, the supplied
// header text, and the choice of screen class by company type.
TAmount A(double aUnits) { return TAmount::fromDouble(aUnits); }
QString H1(int aLine) { return QStringLiteral("H1_%1").arg(aLine); }

TEST(Page3Totals, HoldingTotals) {
    for (const HoldingTotalsCase &k : HoldingTotalsCases()) {
        SCOPED_TRACE(k.what);
        HoldingPage3Input in;
        for (size_t i = 0; i < 5; ++i) {
            in.Taxes[i] = A(k.taxes[i]);
            in.Penalties[i] = A(k.penalties[i]);
        }
        in.PaidTax = A(k.paidTax);
        in.PaidPenalty = A(k.paidPenalty);
        // The rounding unit depends on the case's year, so the expected amounts hold for that year
        // alone.
        in.Unit = TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(k.year));
        const HoldingPage3Result r = HoldingPage3Totals(in);
        EXPECT_EQ(r.L146, A(k.l146));
        EXPECT_EQ(r.L160, A(k.l146));
        EXPECT_EQ(r.L156, A(k.l156));
        EXPECT_EQ(r.L165, A(k.l156));
        EXPECT_EQ(r.L162, A(k.l162));
        EXPECT_EQ(r.L167, A(k.l167));
        EXPECT_EQ(r.L163, A(k.l163));
    }
}

TEST(Page3Totals, ExemptTotals) {
    for (const ExemptTotalsCase &k : ExemptTotalsCases()) {
        SCOPED_TRACE(k.what);
        const ExemptPage3Result r =
            ExemptPage3Totals({A(k.l210), A(k.l220), A(k.l230), A(k.l240), A(k.l300), A(k.persons250), A(k.persons300)});
        EXPECT_EQ(r.L250, A(k.l250));
        EXPECT_EQ(r.L310, A(k.l310));
        EXPECT_EQ(r.Persons, A(k.persons));
    }
}

// The holding screen over the same cases, the amounts typed into the cells.
TEST(Page3Screens, HoldingScreenShowsTheSharedTotals) {
    for (const HoldingTotalsCase &k : HoldingTotalsCases()) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        // The year enters through the working set here, before the cells are created, where the
        // function test passes a unit.
        c.ws().ComboInfo = QString::number(k.year);
        auto cells = ScreenCells::Headless(TFHPage3::Declaration(), c.context());
        EXPECT_EQ((*cells)[H1(162)].Text(), QStringLiteral("0"));
        for (int i = 0; i < 5; ++i) {
            (*cells)[H1(141 + i)].SetAmountValue(Amt(k.taxes[size_t(i)]));
            (*cells)[H1(151 + i)].SetAmountValue(Amt(k.penalties[size_t(i)]));
        }
        // A negative paid amount reaches the positive cells by a paste: written to the text here.
        (*cells)[H1(161)].SetText(QString::number(k.paidTax));
        (*cells)[H1(166)].SetText(QString::number(k.paidPenalty));
        // The totals are read after this call so that they take in the amounts just written.
        cells->Recalculate();
        EXPECT_EQ(cells->v(H1(146)), k.l146);
        EXPECT_EQ(cells->v(H1(160)), k.l146);
        EXPECT_EQ(cells->v(H1(165)), k.l156);
        EXPECT_EQ(cells->v(H1(162)), k.l162);
        EXPECT_EQ(cells->v(H1(167)), k.l167);
        EXPECT_EQ(cells->v(H1(163)), k.l163);
        // A numeric comparison says nothing about what is displayed, so a zero is checked as text
        // too.
        if (k.l162 == 0) {
            EXPECT_EQ((*cells)[H1(162)].Text(), QStringLiteral("0"));
        }
        // The totals are shown, never stored.
        EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = 'H1_163'")).toDouble(), 0.0);
    }
}

TEST(Page3Screens, ExemptScreenShowsStoredTotalsAtOnce) {
    for (const ExemptTotalsCase &k : ExemptTotalsCases()) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        // Codes 5, 8 and 9 are left out because they are the totals: a value found there has to be
        // calculated. The code numbers do not follow the order of the fields.
        const std::pair<const char *, double> stored[] = {{"J2P3_1", k.l210}, {"J2P3_2", k.l220}, {"J2P3_3", k.l230},
                                                          {"J2P3_4", k.l240}, {"J2P3_6", k.l300}, {"J2P3_10", k.persons250},
                                                          {"J2P3_7", k.persons300}};
        for (const auto &[code, amount] : stored)
            c.AddCell(QLatin1String(code), CellCompany::kYear, QString(), false, QString(), amount);
        TFJ2Page3 screen(c.context());
        screen.show();
        QApplication::processEvents();
        // No cell is edited and no recalculation is requested, so the totals must be present from
        // opening alone.
        screen.FormActivate();
        ScreenCells &cells = screen.Cells();
        EXPECT_EQ(cells.v(QStringLiteral("J2P3_5")), k.l250);
        EXPECT_EQ(cells.v(QStringLiteral("J2P3_8")), k.l310);
        EXPECT_EQ(cells.v(QStringLiteral("J2P3_9")), k.persons);
        for (const char *code : {"J2P3_1", "J2P3_5", "J2P3_8", "J2P3_9"})
            if (cells.v(QLatin1String(code)) == 0) {
                EXPECT_EQ(cells[QLatin1String(code)].Text(), QStringLiteral("0")) << code;
            }
    }
}

TEST(Page3Screens, HoldingCloseWhileTypingAndAmendedHeader) {
    scriptedPrompts();
    CellCompany c;
    {
        // Statement 1 gets the amended header; any other number gets a null string.
        StatementScreen screen(TFHPage3::Declaration(), c.context(), nullptr, [](int aStatement) {
            return aStatement == 1 ? QStringLiteral("ھ 1/ت") : QString();
        });
        screen.show();
        QApplication::processEvents();
        EXPECT_EQ(screen.Label(QStringLiteral("QRHeader"))->text(), QStringLiteral("ھ 1/ت"));
        TTasarihEdit2 *tax = screen.CellEdit(H1(142));
        ASSERT_TRUE(tax);
        tax->setFocus();
        // The text is entered without leaving the cell, so closing the screen has to commit it.
        tax->Model().Enter();
        tax->Model().EditText(QStringLiteral("12345"));
        screen.done(0);
    }
    // AMOUNT is stored in ten-thousandths: 123450000 / 10000.0 gives 12345. The query runs after
    // the inner scope has destroyed the screen.
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = 'H1_142'")).toDouble(), 12345.0);
}

TEST(Page3Screens, StatementOneButtonByType) {
    // The same statement number leads to a different class for each company letter.
    EXPECT_EQ(StatementScreenClass(1, QLatin1Char('J')), QStringLiteral("TFJ2Page3"));
    EXPECT_EQ(StatementScreenClass(1, QLatin1Char('H')), QStringLiteral("TFHPage3"));
    // A class name is of use only when a factory is registered under it, so both names are looked
    // up.
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFJ2Page3")));
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFHPage3")));
}

}  // namespace
