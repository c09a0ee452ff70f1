// Page 3 of the partnerships', holding companies' and exempt establishments' declarations over a
// fixture company: the أ branches by the sign of line 100 and its amended header, the ھ and ج
// balances over the cases the entry screens are tested with, and their fixed headers.
#include <gtest/gtest.h>

#include <map>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "printing/layouts/page3_families.h"
#include "support/page3_totals_cases.h"

using namespace zel;
using namespace zel::test;

namespace {

void KeepPdf(PrintLayout &aLayout, const QString &aName) {
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(aLayout.generate(), keep + QLatin1Char('/') + aName + QStringLiteral(".pdf"));
}

TEST(PartnershipPage3Layout, BranchesBySignOfLine100) {
    struct Case {
        const char *what;
        std::map<int, double> stored;
        std::map<int, QString> printed;
    };
    const QString blank;
    const std::vector<Case> cases = {
        {"line 100 at 0 runs the profit branch", {{120, 70}, {130, 30}},
         {{100, blank}, {110, blank}, {140, QStringLiteral("100")}, {150, blank}, {180, blank}, {210, blank}, {220, blank}}},
        {"a loss", {{100, -500}, {120, 70}, {130, 30}, {160, 5}, {170, 6}, {190, 300}, {200, 10}, {230, 20}},
         {{110, blank}, {140, blank}, {150, blank}, {180, blank}, {120, QStringLiteral("70")}, {130, QStringLiteral("30")},
          {160, QStringLiteral("5")}, {170, QStringLiteral("6")}, {210, QStringLiteral("(500)")}, {220, QStringLiteral("(190)")},
          {240, QStringLiteral("(170)")}}},
        {"a profit with a deficit left", {{100, 1000}, {120, -1500}, {160, 10}, {170, 20}, {190, 300}, {200, 10}, {230, 20}},
         {{110, QStringLiteral("1,000")}, {140, blank}, {150, QStringLiteral("(500)")}, {180, QStringLiteral("(470)")},
          {190, QStringLiteral("300")}, {210, blank}, {220, blank}, {240, blank}}},
        {"the lines computed always",
         {{250, 10}, {260, 20}, {280, 1000}, {290, 100}, {310, 50}, {320, 50}, {340, 1200}, {360, 1}, {370, 2}, {380, 3}, {400, 10}},
         {{270, QStringLiteral("30")}, {300, QStringLiteral("900")}, {330, QStringLiteral("1,000")}, {350, QStringLiteral("(200)")},
          {390, QStringLiteral("6")}, {410, QStringLiteral("(4)")}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        PrintFixture fx(QLatin1Char('B'));
        for (const auto &[line, amount] : k.stored) fx.Cell(QStringLiteral("A13_%1").arg(line), 2023, amount);
        fx.Cell(QStringLiteral("A13_100"), 2022, 999999);
        TRepA1p3Form layout(fx.context);
        layout.build();
        // The first evaluation already prints every computed line.
        const report::FieldMap f = layout.evaluate();
        for (const auto &[line, text] : k.printed) EXPECT_EQ(f.text(QStringLiteral("A13_%1").arg(line)), text) << line;
        EXPECT_EQ(layout.paper().paper, report::PaperSize::A4);
        KeepPdf(layout, QStringLiteral("TRepA1p3Form"));
    }
}

TEST(PartnershipPage3Layout, AmendedCodeAndTitle) {
    for (bool amended : {false, true}) {
        PrintFixture fx(QLatin1Char('B'));
        fx.context.amended = amended;
        TRepA1p3Form layout(fx.context);
        layout.build();
        const report::FieldMap f = layout.evaluate();
        EXPECT_EQ(f.text(QStringLiteral("Label6")), amended ? QStringLiteral("أ 1/ت") : QStringLiteral("أ 1"));
        EXPECT_EQ(f.text(QStringLiteral("Label5")),
                  amended ? QStringLiteral("تعديل تصريح ضريبــــة الدخل ") : QStringLiteral("تصريح ضريبــــة الدخل"));
    }
}

TEST(HoldingPage3Layout, BalancesOfTheSharedCases) {
    for (const HoldingTotalsCase &k : HoldingTotalsCases()) {
        SCOPED_TRACE(k.what);
        PrintFixture fx(QLatin1Char('H'));
        fx.settings.PrintYear = QString::number(k.year);
        for (int i = 0; i < 5; ++i) {
            fx.Cell(QStringLiteral("H1_%1").arg(141 + i), k.year, k.taxes[size_t(i)]);
            fx.Cell(QStringLiteral("H1_%1").arg(151 + i), k.year, k.penalties[size_t(i)]);
        }
        fx.Cell(QStringLiteral("H1_161"), k.year, k.paidTax);
        fx.Cell(QStringLiteral("H1_166"), k.year, k.paidPenalty);
        fx.Cell(QStringLiteral("H1_168"), k.year, 777);
        fx.Cell(QStringLiteral("H1_163"), k.year, 123456);  // a stale total is not printed
        TFH1p3 layout(fx.context);
        layout.build();
        const report::FieldMap f = layout.evaluate();
        const std::pair<int, double> expected[] = {{146, k.l146}, {160, k.l146}, {156, k.l156}, {165, k.l156},
                                                   {162, k.l162}, {167, k.l167}, {163, k.l163}};
        for (const auto &[line, amount] : expected) {
            const QString name = QStringLiteral("H1_%1").arg(line);
            EXPECT_EQ(f.value(name), amount) << line;
            if (amount == 0) {
                EXPECT_EQ(f.text(name), QString()) << line;
            }
        }
        EXPECT_EQ(f.text(QStringLiteral("H1_168")), QStringLiteral("777"));
        EXPECT_EQ(layout.paper().paper, report::PaperSize::Letter);
        KeepPdf(layout, QStringLiteral("TFH1p3"));
    }
}

TEST(ExemptPage3Layout, TotalsOfTheSharedCases) {
    for (const ExemptTotalsCase &k : ExemptTotalsCases()) {
        SCOPED_TRACE(k.what);
        PrintFixture fx(QLatin1Char('J'));
        const std::pair<const char *, double> stored[] = {{"J2P3_1", k.l210}, {"J2P3_2", k.l220}, {"J2P3_3", k.l230},
                                                          {"J2P3_4", k.l240}, {"J2P3_6", k.l300}, {"J2P3_10", k.persons250},
                                                          {"J2P3_7", k.persons300}};
        const bool nothing = QLatin1String(k.what) == QLatin1String("nothing stored");
        if (!nothing)
            for (const auto &[code, amount] : stored) fx.Cell(QLatin1String(code), 2023, amount);
        TFG3Page3 layout(fx.context);
        layout.build();
        const report::FieldMap f = layout.evaluate();
        EXPECT_EQ(f.value(QStringLiteral("J2p3_5")), k.l250);
        EXPECT_EQ(f.value(QStringLiteral("J2p3_8")), k.l310);
        EXPECT_EQ(f.value(QStringLiteral("J2p3_9")), k.persons);
        if (nothing) {
            for (int i = 1; i <= 10; ++i) EXPECT_EQ(f.text(QStringLiteral("J2p3_%1").arg(i)), QString()) << i;
        }
        EXPECT_EQ(layout.paper().paper, report::PaperSize::A4);
        KeepPdf(layout, QStringLiteral("TFG3Page3"));
    }
}

TEST(Page3FamilyLayouts, FixedHeadersWhenAmended) {
    PrintFixture fx(QLatin1Char('H'));
    fx.context.amended = true;
    TFH1p3 holding(fx.context);
    holding.build();
    EXPECT_EQ(holding.evaluate().text(QStringLiteral("QRHeader")), QStringLiteral("ھ 1"));
    TFG3Page3 exempt(fx.context);
    exempt.build();
    EXPECT_EQ(exempt.evaluate().text(QStringLiteral("QRHeader")), QStringLiteral("ج 2"));
}

}  // namespace
