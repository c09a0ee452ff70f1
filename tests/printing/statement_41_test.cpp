// Statement 41 over a fixture company year: the two sections of TRepCH41 with their totals and
// transfer notes, and the holding companies' two landscape pages.
#include <gtest/gtest.h>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "core/tables/company_tables.h"
#include "print_run_support.h"
#include "printing/layouts/rep_ch41.h"

using namespace zel;
using namespace zel::test;

namespace {

const QString kNineEmpty = QStringLiteral("|_|_|_|_|_|_|_|_|_|");

void KeepPdf(PrintLayout &aLayout, const QString &aName) {
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(aLayout.generate(), keep + QLatin1Char('/') + aName + QStringLiteral(".pdf"));
}

TEST(Statement41Layout, SectionsTotalsAndRegistrations) {
    struct Case {
        const char *what;
        std::function<void(PrintFixture &)> store;
        QHash<QString, QString> printed;
    };
    const QString blank;
    const Case cases[] = {
        {"nothing stored", [](PrintFixture &) {},
         {{"Sum1", blank}, {"Sum220", blank}, {"Sum2", blank}, {"Sum320", blank}, {"CH41_1_1", blank}, {"CH41_17_6", blank},
          {"CH41_1_2", kNineEmpty}, {"CH41_8_2", kNineEmpty}}},
        {"registrations",
         [](PrintFixture &fx) {
             fx.Text(QStringLiteral("CH41_1_2"), 2023, QStringLiteral("12345"));
             fx.Text(QStringLiteral("CH41_2_2"), 2023, QStringLiteral("12345678901"));
             fx.Text(QStringLiteral("CH41_3_2"), 2022, QStringLiteral("999"));
         },
         {{"CH41_1_2", QStringLiteral("|5|4|3|2|1|_|_|_|_|")}, {"CH41_2_2", QStringLiteral("12345678901")}, {"CH41_3_2", kNineEmpty}}},
        {"the last foreign line alone",
         [](PrintFixture &fx) {
             fx.Cell(QStringLiteral("CH41_17_5"), 2023, 5000);
             fx.Cell(QStringLiteral("CH41_17_6"), 2023, 700);
             fx.Text(QStringLiteral("CH41_17_1"), 2023, QStringLiteral("Foreign Ltd"));
         },
         {{"Sum2", QStringLiteral("5,000")}, {"Sum320", QStringLiteral("700")}, {"Sum1", blank}, {"Sum220", blank},
          {"CH41_17_1", QStringLiteral("Foreign Ltd")}}},
        {"Lebanese totals, one negative; the foreign ones apart",
         [](PrintFixture &fx) {
             fx.Cell(QStringLiteral("CH41_1_3"), 2023, 100);
             fx.Cell(QStringLiteral("CH41_8_3"), 2023, 50);
             fx.Cell(QStringLiteral("CH41_1_5"), 2023, -300);
             fx.Cell(QStringLiteral("CH41_2_5"), 2023, 100);
             fx.Cell(QStringLiteral("CH41_1_3"), 2022, 1000000);
         },
         {{"Sum1", QStringLiteral("150")}, {"Sum220", QStringLiteral("(200)")}, {"Sum2", blank}, {"Sum320", blank}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        PrintFixture fx(QLatin1Char('C'));
        k.store(fx);
        TRepCH41 layout(fx.context);
        layout.build();
        const report::FieldMap f = layout.evaluate();
        for (auto it = k.printed.cbegin(); it != k.printed.cend(); ++it) EXPECT_EQ(f.text(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(f.find(QStringLiteral("CH41_1_4")), nullptr);
        EXPECT_EQ(f.at(QStringLiteral("CH41_1_2")).style.form, report::TextForm::NineBoxes);
        EXPECT_EQ(layout.paper().orientation, report::Orientation::Portrait);
        KeepPdf(layout, QStringLiteral("TRepCH41"));
    }
}

TEST(Statement41Layout, TransferNotesByCompanyType) {
    struct Case {
        char type;
        QString first, second;
    };
    const Case cases[] = {
        {'A', QStringLiteral("ينقل بند 220 الى ف13 بند 470"), QStringLiteral("ينقل بند 320 الى ف13 بند 475")},
        {'B', QStringLiteral("ينقل بند 220 الى أ13 بند 430"), QStringLiteral("ينقل بند 320 الى أ13 بند 431")},
        {'C', QStringLiteral("ينقل بند 220 الى ش13 بند 470"), QStringLiteral("ينقل بند 320 الى ش13 بند 471")},
    };
    for (const Case &k : cases) {
        PrintFixture fx(QLatin1Char(k.type));
        TRepCH41 layout(fx.context);
        layout.build();
        const report::FieldMap f = layout.evaluate();
        EXPECT_EQ(f.text(QStringLiteral("QRLabel16")), k.first);
        EXPECT_EQ(f.text(QStringLiteral("QRLabel18")), k.second);
    }
}

TEST(Statement41Layout, HoldingPages) {
    PrintFixture fx(QLatin1Char('H'));
    fx.Cell(QStringLiteral("H41_1_5"), 2023, 33.4);
    fx.Cell(QStringLiteral("H41_1_8"), 2023, 1000);
    fx.Cell(QStringLiteral("H41_12_8"), 2023, 500);
    fx.Text(QStringLiteral("H41_1_3"), 2023, QStringLiteral("12345"));
    for (int row = 1; row <= 12; ++row) fx.Cell(QStringLiteral("H412_%1_8").arg(row), 2023, row);
    fx.Text(QStringLiteral("H412_1_3"), 2023, QStringLiteral("USD"));
    fx.Text(QStringLiteral("H412_1_10"), 2023, QStringLiteral("840"));

    TRepH41 first(fx.context);
    first.build();
    const report::FieldMap f1 = first.evaluate();
    EXPECT_EQ(f1.text(QStringLiteral("H41_1_5")), QStringLiteral("33"));
    EXPECT_EQ(f1.text(QStringLiteral("H41_SUM")), QStringLiteral("1,500"));
    EXPECT_EQ(f1.text(QStringLiteral("H41_1_3")), QStringLiteral("|5|4|3|2|1|_|_|_|_|"));
    EXPECT_EQ(f1.text(QStringLiteral("H41_2_3")), kNineEmpty);
    EXPECT_EQ(f1.text(QStringLiteral("QRHeader")), QStringLiteral("ھ 41"));
    EXPECT_EQ(f1.text(QStringLiteral("PageLabel")), QStringLiteral("صفحة 1/2"));
    EXPECT_EQ(first.paper().orientation, report::Orientation::Landscape);
    KeepPdf(first, QStringLiteral("TRepH41"));

    TRepH412 second(fx.context);
    second.build();
    const report::FieldMap f2 = second.evaluate();
    EXPECT_EQ(f2.text(QStringLiteral("H412_SUM")), QStringLiteral("78"));
    EXPECT_EQ(f2.text(QStringLiteral("H412_1_3")), QStringLiteral("USD"));
    EXPECT_EQ(f2.text(QStringLiteral("H412_1_10")), QStringLiteral("840"));
    EXPECT_EQ(f2.text(QStringLiteral("PageLabel")), QStringLiteral("صفحة 2/2"));
    EXPECT_EQ(second.paper().orientation, report::Orientation::Landscape);
    KeepPdf(second, QStringLiteral("TRepH412"));
}

}  // namespace

// Statement 42 shares this file: the valuation methods as marks and texts.
#include "printing/layouts/rep_ch42.h"

namespace {

TEST(Statement42Layout, MarksTextsAndTitle) {
    struct Case {
        const char *what;
        std::function<void(PrintFixture &)> store;
        QHash<QString, QString> printed;
    };
    const QString blank, x = QStringLiteral("X");
    const Case cases[] = {
        {"nothing stored", [](PrintFixture &) {}, {{"Ch42_1_1", blank}, {"Ch42_5_2", blank}, {"CH42_9_1", blank}}},
        {"marks and texts",
         [](PrintFixture &fx) {
             fx.Text(QStringLiteral("CH42_1_1"), 2023, QStringLiteral("TRUE"));
             fx.Text(QStringLiteral("CH42_2_1"), 2023, QStringLiteral("FALSE"));
             fx.Text(QStringLiteral("CH42_5_2"), 2022, QStringLiteral("TRUE"));
             fx.Text(QStringLiteral("CH42_2_2"), 2023, QStringLiteral("طريقة"));
             fx.Text(QStringLiteral("CH42_9_1"), 2023, QStringLiteral("أثر"));
         },
         {{"Ch42_1_1", x}, {"Ch42_2_1", blank}, {"Ch42_5_2", blank}, {"Ch42_2_2", QStringLiteral("طريقة")}, {"CH42_9_1", QStringLiteral("أثر")}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        PrintFixture fx(QLatin1Char('B'));
        k.store(fx);
        TRepCH42 layout(fx.context);
        layout.build();
        const report::FieldMap f = layout.evaluate();
        for (auto it = k.printed.cbegin(); it != k.printed.cend(); ++it) EXPECT_EQ(f.text(it.key()), it.value()) << it.key().toStdString();
        EXPECT_TRUE(f.text(QStringLiteral("QRTitle")).endsWith(QStringLiteral("في الشركة")));
        KeepPdf(layout, QStringLiteral("TRepCH42"));
    }
    for (char type : {'A', 'C'}) {
        PrintFixture fx{QLatin1Char(type)};
        TRepCH42 layout(fx.context);
        layout.build();
        EXPECT_TRUE(layout.evaluate().text(QStringLiteral("QRTitle")).endsWith(type == 'A' ? QStringLiteral("في المؤسسة") : QStringLiteral("في الشركة")));
    }
}

}  // namespace

// Statements 43 and 44 share this file: key money, establishments and shares.
#include "printing/layouts/rep_ch43_44.h"

namespace {

TEST(Statement43And44Layouts, DatesRegistrationsPhonesAndTotals) {
    for (bool received : {false, true}) {
        SCOPED_TRACE(received ? "44" : "43");
        const QString p = received ? QStringLiteral("CH44_") : QStringLiteral("CH43_");
        const QString label = received ? QStringLiteral("Ch44_") : QStringLiteral("CH43_");
        PrintFixture fx(QLatin1Char('C'));
        fx.Text(p + QStringLiteral("4_1"), 2023, QString());
        fx.Text(p + QStringLiteral("4_2"), 2023, QStringLiteral("05/03/2023"));
        fx.Text(p + QStringLiteral("18_1"), 2022, QStringLiteral("111"));
        fx.Text(p + QStringLiteral("18_1"), 2023, QStringLiteral("222"));
        fx.Text(p + QStringLiteral("16_1"), 2023, QStringLiteral("01-111111"));
        fx.Text(p + QStringLiteral("16_12"), 2023, QStringLiteral("03-222222"));
        fx.Text(p + QStringLiteral("1_1"), 2023, QStringLiteral("TRUE"));
        fx.Cell(p + QStringLiteral("5_1"), 2023, 100);
        fx.Cell(p + QStringLiteral("5_3"), 2023, -300);
        fx.Cell(p + QStringLiteral("3_2"), 2023, 10);
        std::unique_ptr<PrintLayout> layout = received ? CreateLayout<TRepCH44>(fx.context) : CreateLayout<TRepCH43>(fx.context);
        const report::FieldMap f = layout->evaluate();
        EXPECT_EQ(f.text(label + QStringLiteral("4_1")), kEmptyDateMask);
        EXPECT_EQ(f.text(label + QStringLiteral("4_3")), kEmptyDateMask);
        EXPECT_EQ(f.text(label + QStringLiteral("4_2")), QStringLiteral("05/03/2023"));
        EXPECT_EQ(f.text(label + QStringLiteral("18_1")), received ? QStringLiteral("|2|2|2|_|_|_|_|_|_|") : QStringLiteral("222"));
        EXPECT_EQ(f.text(label + QStringLiteral("18_2")), received ? kNineEmpty : QString());
        EXPECT_EQ(f.text(label + QStringLiteral("16_1")), QStringLiteral("01-111111"));
        EXPECT_EQ(f.text(label + QStringLiteral("16_12")), QStringLiteral("03-222222"));
        EXPECT_EQ(f.text(label + QStringLiteral("1_1")), QStringLiteral("X"));
        EXPECT_EQ(f.text(label + QStringLiteral("1_2")), QString());
        EXPECT_EQ(f.text(QStringLiteral("Sum")), QStringLiteral("(200)"));
        EXPECT_EQ(f.text(QStringLiteral("SumHossas")), QStringLiteral("10"));
        EXPECT_TRUE(f.text(QStringLiteral("QRLabel27")).contains(QStringLiteral("شراء مؤسسة")) ||
                    f.text(QStringLiteral("QRLabel27")).contains(QStringLiteral("بيع مؤسسة")));
        if (received) {
            EXPECT_EQ(f.text(QStringLiteral("QRHeaderpage")), QString());
        }
        EXPECT_EQ(layout->paper().orientation, report::Orientation::Landscape);
        KeepPdf(*layout, received ? QStringLiteral("TRepCH44") : QStringLiteral("TRepCH43"));
    }
    PrintFixture empty(QLatin1Char('C'));
    TRepCH43 layout(empty.context);
    layout.build();
    const report::FieldMap f = layout.evaluate();
    EXPECT_EQ(f.text(QStringLiteral("Sum")), QString());
    EXPECT_EQ(f.text(QStringLiteral("SumHossas")), QString());
}

TEST(Statement43And44Layouts, HoldingPagesOf44) {
    PrintFixture fx(QLatin1Char('H'));
    fx.Cell(QStringLiteral("CH44_3_1"), 2023, 10);
    fx.Text(QStringLiteral("CH44_1_1"), 2023, QStringLiteral("TRUE"));
    for (int row : {1, 4, 7}) fx.Cell(QStringLiteral("H44P2_%1_8").arg(row), 2023, 100 * row);
    fx.Cell(QStringLiteral("H44P2_8_6"), 2023, 5000);
    TRepCH44 first(fx.context);
    first.build();
    const report::FieldMap f = first.evaluate();
    EXPECT_EQ(f.text(QStringLiteral("QRLabel27")), QStringLiteral("بيان بالمبالغ المقبوضة بدل خلو"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeaderpage")), QStringLiteral("صفحة 1/2"));
    EXPECT_EQ(f.text(QStringLiteral("MarkCaption1")), QString());
    EXPECT_EQ(f.text(QStringLiteral("MarkCaption2")), QString());
    EXPECT_FALSE(f.at(QStringLiteral("Ch44_1_1")).visible);
    EXPECT_FALSE(f.at(QStringLiteral("Ch44_3_1")).visible);
    EXPECT_FALSE(f.at(QStringLiteral("SumHossas")).visible);
    EXPECT_EQ(f.at(QStringLiteral("MarkBox1")).style.pen.style(), Qt::NoPen);
    KeepPdf(first, QStringLiteral("TRepCH44_H"));

    TRepH44p2 second(fx.context);
    second.build();
    const report::FieldMap f2 = second.evaluate();
    EXPECT_EQ(f2.text(QStringLiteral("Sum220")), QStringLiteral("1,200"));
    EXPECT_EQ(f2.text(QStringLiteral("H44P2_8_6")), QStringLiteral("5,000"));
    EXPECT_EQ(f2.find(QStringLiteral("H44P2_8_8")), nullptr);
    EXPECT_EQ(f2.text(QStringLiteral("QRHeader")), QStringLiteral("ھ 44"));
    EXPECT_EQ(f2.text(QStringLiteral("PageLabel")), QStringLiteral("صفحة 2/2"));
    KeepPdf(second, QStringLiteral("TRepH44p2"));
}

}  // namespace

namespace {

TEST(Statement43And44Layouts, HoldingItems41And44PrintTheirTwoPagesInOrder) {
    for (PrintMode mode : {PrintMode::Screen, PrintMode::Printer}) {
        RunHarness h(QLatin1Char('H'));
        h.balanced(2023);
        {
            TTblAccCmpnt cells(nullptr, &h.fx.company());
            cells.append();
            cells.FldWrString(TTblAccCmpnt::CODE, QStringLiteral("H44P2_1_8"));
            cells.FldWrInteger(TTblAccCmpnt::YEAR, 2023);
            cells.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromDouble(10));
            cells.post();
        }
        h.tick(44);
        h.tick(41);
        QHash<QString, QString> totals;
        h.printLayout = [&](PrintLayout &aLayout) {
            if (aLayout.className() == QLatin1String("TRepH44p2")) totals.insert(aLayout.className(), aLayout.evaluate().text(QStringLiteral("Sum220")));
            if (aLayout.className() == QLatin1String("TRepCH44")) totals.insert(aLayout.className(), aLayout.evaluate().text(QStringLiteral("QRHeaderpage")));
            return true;
        };
        h.run(mode);
        const QStringList expected{QStringLiteral("TRepH41"), QStringLiteral("TRepH412"), QStringLiteral("TRepCH44"), QStringLiteral("TRepH44p2")};
        if (mode == PrintMode::Screen) {
            EXPECT_EQ(h.queued, expected);
        } else {
            EXPECT_EQ(h.printed, expected);
            EXPECT_EQ(totals.value(QStringLiteral("TRepH44p2")), QStringLiteral("10"));
            EXPECT_EQ(totals.value(QStringLiteral("TRepCH44")), QStringLiteral("صفحة 1/2"));
        }
    }
}

}  // namespace
