// The calculations of statements 26 and 30 on headless cells, and the screens' own labels and filter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "cell_fixture.h"
#include "statements/screens/ch26.h"
#include "statements/screens/ch30.h"
#include "statements/cells/tasarih_edit.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

// The user types into a cell and leaves it.
QString Shown(ScreenCells &aCells, const char *aCode) { return aCells[QLatin1String(aCode)].Text(); }

class ScreensTest : public ::testing::Test {
protected:
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;
};

TEST_F(ScreensTest, Statement26ByYear) {
    struct Case {
        const char *year, *amount1, *amount2;
        const char *base1, *tax1, *base2, *tax2, *total;
    };
    const Case cases[] = {
        {"2023", "1000000", "1000000", "500,000", "75,000", "150,000", "22,500", "98,000"},
        {"2024", "1000000", "1000000", "500,000", "85,000", "200,000", "34,000", "120,000"},
        // 0.5 rounds away from zero, a tax of 0.15 and 0.3 to nothing.
        {"2023", "1", "0", "1", "0", "0", "0", "0"},
        {"2023", "3", "0", "2", "0", "0", "0", "0"},
        {"2023", "0", "0", "0", "0", "0", "0", "0"},
        // Ties on tax 1 go to the even neighbour: 30 x 15% = 4.5 -> 4, 10 x 15% = 1.5 -> 2.
        {"2023", "60", "0", "30", "4", "0", "0", "1,000"},
        {"2023", "20", "0", "10", "2", "0", "0", "1,000"},
        // Column 2 rounds away from zero: 10 x 15% = 1.5 -> 2, then 2 x 15% = 0.3 -> 0.
        {"2023", "0", "10", "0", "0", "2", "0", "0"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(k.year, k.amount1, k.amount2).toStdString());
        c.ws().ComboInfo = QLatin1String(k.year);
        auto cells = ScreenCells::Headless(TFCh26::Declaration(), c.context());
        Type(*cells, QStringLiteral("CH26_1_1"), QLatin1String(k.amount1));
        Type(*cells, QStringLiteral("CH26_1_2"), QLatin1String(k.amount2));
        EXPECT_EQ(Shown(*cells, "CH26_2_1"), QLatin1String(k.base1));
        EXPECT_EQ(Shown(*cells, "CH26_3_1"), QLatin1String(k.tax1));
        EXPECT_EQ(Shown(*cells, "CH26_2_2"), QLatin1String(k.base2));
        EXPECT_EQ(Shown(*cells, "CH26_3_2"), QLatin1String(k.tax2));
        EXPECT_EQ(Shown(*cells, "CH26_4_1"), QLatin1String(k.total));
    }
    // The totals are not stored.
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = 'CH26_4_1'")).toDouble(), 0);
}

TEST_F(ScreensTest, Statement26LabelsFollowTheYear) {
    for (const char *year : {"2023", "2024"}) {
        c.ws().ComboInfo = QLatin1String(year);
        TFCh26 screen(c.context());
        screen.FormActivate();
        const bool from2024 = QLatin1String(year) == QLatin1String("2024");
        // The rates read after their words, as a right-to-left line says them.
        const QString tax = from2024 ? QStringLiteral("الضريبة المتوجبة 17%") : QStringLiteral("الضريبة المتوجبة 15%");
        EXPECT_EQ(screen.Label(QStringLiteral("QRLabel15"))->text(), tax);
        EXPECT_EQ(screen.Label(QStringLiteral("QRLabel9"))->text(), tax);
        EXPECT_EQ(screen.Label(QStringLiteral("QRLabel14"))->text(),
                  from2024 ? QStringLiteral("المبلغ الخاضع للضريبة 20%") : QStringLiteral("المبلغ الخاضع للضريبة 15%"));
        EXPECT_EQ(screen.Label(QStringLiteral("QRLabel13"))->text(), QStringLiteral("المبلغ الخاضع للضريبة 50%"));
        // Beside their rate captions, each column's amounts stand under the column's paid amount.
        screen.resize(900, 400);
        screen.show();
        QApplication::processEvents();
        const auto x = [&screen](const char *aCode) {
            return screen.CellEdit(QLatin1String(aCode))->mapTo(&screen, QPoint()).x();
        };
        for (const char *code : {"CH26_2_1", "CH26_3_1", "CH26_4_1"}) EXPECT_EQ(x(code), x("CH26_1_1")) << code;
        for (const char *code : {"CH26_2_2", "CH26_3_2"}) EXPECT_EQ(x(code), x("CH26_1_2")) << code;
        screen.reject();
    }
}

TEST_F(ScreensTest, Statement30Totals) {
    struct Case {
        std::vector<std::pair<const char *, const char *>> typed;
        const char *sum1, *sum2, *sum3, *sum6, *sum7;
    };
    const Case cases[] = {
        {{{"CH30_1_2", "1000"}, {"CH30_6_2", "2500"}, {"CH30_7_3", "300"}, {"CH30_12_3", "700"}, {"CH30_13_3", "5"},
          {"CH30_24_3", "10"}, {"CH30_SUM4", "400"}, {"CH30_SUM5", "600"}},
         "3,500", "1,000", "15", "1,000", "5,515"},
        // A negative present in kind lowers the presents and the grand total.
        {{{"CH30_1_2", "1000"}, {"CH30_SUM4", "-1500"}, {"CH30_SUM5", "200"}}, "1,000", "0", "0", "-1,300", "-300"},
        // Each 0.6 shows 1 once left; the sums add the amounts as typed, as the printed statement does.
        {{{"CH30_1_2", "0.6"}, {"CH30_2_2", "0.6"}}, "1", "0", "0", "0", "1"},
        {{}, "0", "0", "0", "0", "0"},
    };
    for (const Case &k : cases) {
        auto cells = ScreenCells::Headless(TFCH30::Declaration(), c.context());
        for (const auto &[code, text] : k.typed) Type(*cells, QLatin1String(code), QLatin1String(text));
        EXPECT_EQ(Shown(*cells, "CH30_SUM1"), QLatin1String(k.sum1));
        EXPECT_EQ(Shown(*cells, "CH30_SUM2"), QLatin1String(k.sum2));
        EXPECT_EQ(Shown(*cells, "CH30_SUM3"), QLatin1String(k.sum3));
        EXPECT_EQ(Shown(*cells, "CH30_SUM6"), QLatin1String(k.sum6));
        EXPECT_EQ(Shown(*cells, "CH30_SUM7"), QLatin1String(k.sum7));
        c.Raw(QStringLiteral("DELETE FROM AccComponents"));
    }
}

TEST_F(ScreensTest, Statement30RegistrationNumbersKeepDigitsBackspaceAndCtrlV) {
    auto cells = ScreenCells::Headless(TFCH30::Declaration(), c.context());
    for (const char *code : {"CH30_7_2", "CH30_24_2"}) {
        CellModel &cell = (*cells)[QLatin1String(code)];
        EXPECT_TRUE(cell.KeyPress(QLatin1Char('7')));
        EXPECT_TRUE(cell.KeyPress(QChar(8)));
        EXPECT_TRUE(cell.KeyPress(QChar(22)));
        EXPECT_FALSE(cell.KeyPress(QLatin1Char('a')));
        EXPECT_FALSE(cell.KeyPress(QChar(0x0663)));  // an Arabic-Indic digit
        EXPECT_FALSE(cell.KeyPress(QLatin1Char('-')));
    }
    // The recipient cells take any text.
    EXPECT_TRUE((*cells)[QStringLiteral("CH30_7_1")].KeyPress(QLatin1Char('a')));
}

}  // namespace
