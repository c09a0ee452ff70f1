// Statement ف 21 of a person: the totals and profits left that the entry screen shows and the ones
// the layout prints from the stored cells, over a table of cases; the totals are never stored.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "partners/layouts/rep_ch21.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/f21_totals.h"
#include "partners/screens/fp_21.h"
#include "partners_fixture.h"
#include "printing/print_preview_queue.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cell_typing.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// A person of a type-C company, the register on year 2023.
struct Person : PartnerRegister {
    // The register is opened during construction because the tests use logic as soon as the object
    // exists, starting with the check of the selected year.
    Person() : PartnerRegister(QLatin1Char('C')) { OpenRegister(); }
    std::unique_ptr<ScreenCells> Open() { return ScreenCells::Headless(TFP_21::Declaration(), Context()); }
    // Each call builds a new layout and evaluates its fields, so a year or print setting changed
    // between two calls shows in the second result.
    report::FieldMap Print() { return CreateLayout<TFRepCh21>(print)->evaluate(); }
    std::optional<double> Stored(const QString &aCode) { return StoredAmount(aCode); }
};

// Decides how a typed text is compared later. A loss year such as 2019 has to come back as the
// same text; treated as an amount it would be expected as 2,019.
bool IsYearCell(const char *aCode) { return F21ColumnCells(1).contains(QString::fromLatin1(aCode)); }

// The arrays are matched by index: kSums[i] on the screen, kSumLabels[i] on the page and Sum[i] of
// the plain computation are the same total. The first cell code is spelled with a space and a
// dash, unlike the other six, and is looked up exactly so.
const char *const kSums[] = {"F 21-40", "F21_41", "F21_42", "F21_43", "F21_44", "F21_45", "F21_46"};
const char *const kSumLabels[] = {"SUM1", "SUM2", "SUM3", "SUM4", "SUM5", "SUM6", "SUM7"};
// Paired by index with kRemainingLabels in the same way: what is left of the first, second and
// third profit.
const char *const kRemainingFields[] = {"SumCol3_1", "SumCol4_1", "SumCol5_1"};
const char *const kRemainingLabels[] = {"Sum3_1", "Sum4_1", "Sum5_1"};

// The screen and the page need separate expectations because they write the same value
// differently. Zero is "0" on the screen and blank on paper, and minus 500 is "-500" on the screen
// and "(500)" on paper.
struct Case {
    const char *what;
    std::vector<std::pair<const char *, const char *>> typed;  // cell, text
    std::array<const char *, 7> screenSums;                    // as the screen shows them
    std::array<const char *, 3> screenRemaining;
    std::array<const char *, 7> printedSums;                   // as the layout prints them
    std::array<const char *, 3> printedRemaining;
};

// In the second case the first total is 4000 + 2500 + 600 = 7,100, and the second is the year's
// own loss, 1,700. The third is 3000 + 1000 + 600 + 1500 = 6,100, which leaves 10000 - 6100 =
// 3,900 of the first profit. The fourth is 500 + 100 = 600 and leaves 800 - 600 = 200. In the
// third case no second profit is typed, so using 40 leaves -40.
const Case kCases[] = {
    {"no loss entered: blank totals, the profits left are the year's profits",
     {{"F21_1", "5000"}, {"F21_2", "300"}},
     {"0", "0", "0", "0", "0", "0", "0"},
     {"5,000", "300", "0"},
     {"", "", "", "", "", "", ""},
     {"5,000", "300", ""}},
    {"losses of three earlier years and of the year set against the three profits",
     {{"F21_1", "10000"}, {"F21_2", "800"}, {"F21_3", "200"},
      {"F21_8", "2019"}, {"F21_9", "4000"}, {"F21_11", "3000"}, {"F21_13", "200"}, {"F21_15", "800"},
      {"F21_16", "2020"}, {"F21_17", "2500"}, {"F21_19", "1000"}, {"F21_20", "500"}, {"F21_22", "1000"},
      {"F21_24", "2021"}, {"F21_25", "600"}, {"F21_27", "600"},
      {"F21_32", "2023"}, {"F21_34", "1,700"}, {"F21_35", "1500"}, {"F21_36", "100"}, {"F21_39", "100"}},
     {"7,100", "1,700", "6,100", "600", "200", "1,000", "900"},
     {"3,900", "200", "0"},
     {"7,100", "1,700", "6,100", "600", "200", "1,000", "900"},
     {"3,900", "200", ""}},
    {"more used than the profit: a negative profit left",
     {{"F21_1", "1000"}, {"F21_9", "2000"}, {"F21_11", "1500"}, {"F21_12", "40"}},
     {"2,000", "0", "1,500", "40", "0", "0", "0"},
     {"-500", "-40", "0"},
     {"2,000", "", "1,500", "40", "", "", ""},
     {"(500)", "(40)", ""}},
};

// Each case gets its own Person, so no cell typed for one case can add to the totals of the next.
// The same expected totals are then checked three ways: on the screen, on the page and through
// ComputeF21Totals.
TEST(F21Totals, ScreenAndLayoutGiveTheSameTotals) {
    for (const Case &k : kCases) {
        SCOPED_TRACE(k.what);
        Person p;
        ASSERT_EQ(p.logic->PartnerYearText(), QStringLiteral("2023"));
        std::map<QString, double> amounts;
        {
            // The screen lives only to the end of this block, so the page printed afterwards
            // cannot lean on an open screen.
            auto cells = p.Open();
            for (const auto &[code, text] : k.typed) {
                Type(*cells, QString::fromLatin1(code), QString::fromLatin1(text));
                if (!IsYearCell(code)) amounts[QString::fromLatin1(code)] = QString::fromLatin1(text).remove(QLatin1Char(',')).toDouble();
            }
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ((*cells)[QString::fromLatin1(kSums[i])].Text(), QString::fromLatin1(k.screenSums[i])) << kSums[i];
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ((*cells)[QString::fromLatin1(kRemainingFields[i])].Text(), QString::fromLatin1(k.screenRemaining[i]))
                    << kRemainingFields[i];
            // Box 110 repeats the text of the year's own loss, as typed or as shown.
            EXPECT_EQ((*cells)[QStringLiteral("F21_41")].Text(), (*cells)[QStringLiteral("F21_34")].Text());
        }
        const report::FieldMap f = p.Print();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(f.text(QString::fromLatin1(kSumLabels[i])), QString::fromLatin1(k.printedSums[i])) << kSumLabels[i];
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.text(QString::fromLatin1(kRemainingLabels[i])), QString::fromLatin1(k.printedRemaining[i]))
                << kRemainingLabels[i];
        // The stored cells print in their places: loss years as text, amounts in whole units.
        for (const auto &[code, text] : k.typed) {
            const QString cell = QString::fromLatin1(code);
            // A year is expected exactly as typed, while an amount is formatted again from its
            // number, so "5000" is expected as "5,000".
            const QString expected =
                IsYearCell(code) ? QString::fromLatin1(text) : FormatAmount(0, false, TAmount::fromDouble(amounts[cell]));
            EXPECT_EQ(f.text(cell), expected) << code;
        }
        // The plain computation agrees with both.
        const F21Totals totals = ComputeF21Totals([&amounts](const QString &aCode) {
            // A cell that was not typed is handed over as a default ScreenAmount, not as an amount
            // of zero, so the computation also meets cells without an entry.
            const auto it = amounts.find(aCode);
            return it == amounts.end() ? ScreenAmount() : ScreenAmount(Amt(it->second));
        });
        for (int i = 0; i < 7; ++i) {
            const QString printed = QString::fromLatin1(k.printedSums[i]);
            // The page leaves a zero total blank where FormatAmount writes "0", so a blank is
            // turned into "0" before the two are compared.
            EXPECT_EQ(printed.isEmpty() ? QStringLiteral("0") : printed, FormatAmount(0, false, totals.Sum[i].Amount()))
                << kSumLabels[i];
        }
    }
}

TEST(F21Totals, TotalsAreNeverStored) {
    Person p;
    auto cells = p.Open();
    EXPECT_TRUE(cells->Has(QStringLiteral("F 21-40")));
    Type(*cells, QStringLiteral("F21_9"), QStringLiteral("900"));
    Type(*cells, QStringLiteral("F21_34"), QStringLiteral("400"));
    Type(*cells, QStringLiteral("F21_11"), QStringLiteral("300"));
    // The total stays at 900 and not 1,300, because the 400 typed in F21_34 is the year's own loss
    // and belongs to the second total.
    EXPECT_EQ((*cells)[QStringLiteral("F 21-40")].Text(), QStringLiteral("900"));
    EXPECT_EQ(*p.Stored(QStringLiteral("F21_9")), 900);
    for (const char *code : kSums) {
        const auto stored = p.Stored(QString::fromLatin1(code));
        // A missing record and a record holding zero both pass; only a total other than zero kept
        // in the table would fail.
        EXPECT_TRUE(!stored || *stored == 0) << code;
    }
}

TEST(F21Totals, LayoutReadsTheRegistersYearAndHonoursBlankForms) {
    Person p;
    // All three cells belong to 2022 while the register stands on 2023, so the first print must be
    // blank. The loss year is kept as text with an amount of 0.
    p.fx.AddCell(QStringLiteral("F21_1"), QStringLiteral("P1"), 2022, 700);
    p.fx.AddCell(QStringLiteral("F21_9"), QStringLiteral("P1"), 2022, 250);
    p.fx.AddCell(QStringLiteral("F21_8"), QStringLiteral("P1"), 2022, 0, QStringLiteral("2018"));
    {
        const report::FieldMap f = p.Print();
        for (const char *name : {"F21_1", "F21_9", "F21_8", "SUM1", "Sum3_1"}) EXPECT_EQ(f.text(QString::fromLatin1(name)), QString()) << name;
    }
    p.logic->SelectYear(0);
    ASSERT_EQ(p.logic->PartnerYearText(), QStringLiteral("2022"));
    {
        const report::FieldMap f = p.Print();
        // The loss of 250 appears in SUM1 but takes nothing from the profit, because no used
        // amount is entered; Sum3_1 therefore stays at the full 700.
        const std::pair<const char *, const char *> expected[] = {
            {"F21_1", "700"}, {"F21_9", "250"}, {"F21_8", "2018"}, {"SUM1", "250"}, {"Sum3_1", "700"}};
        for (const auto &[name, text] : expected) EXPECT_EQ(f.text(QString::fromLatin1(name)), QString::fromLatin1(text)) << name;
    }
    // The stored cells and the selected year are unchanged from the print before, so the blanks
    // below come from this setting alone.
    p.settings.PrintBlankForm = true;
    const report::FieldMap f = p.Print();
    for (const char *name : {"F21_1", "F21_8", "SUM1", "Sum3_1"}) EXPECT_EQ(f.text(QString::fromLatin1(name)), QString()) << name;
}

TEST(F21Totals, WindowStoresTheCellBeingTypedOnClose) {
    Person p;
    TFP_21 screen(CellContext(p.cursors, p.logic->PartnerYearText(), p.logic.get()));
    screen.FormShow();
    Type(screen.Cells(), QStringLiteral("F21_2"), QStringLiteral("300"));
    Type(screen.Cells(), QStringLiteral("F21_36"), QStringLiteral("120"));
    // 300 of profit less 120 used gives 180, shown while the window is still open.
    EXPECT_EQ(screen.Cells()[QStringLiteral("SumCol4_1")].Text(), QStringLiteral("180"));
    screen.FormClose();
    EXPECT_EQ(*p.Stored(QStringLiteral("F21_36")), 120);
}

}  // namespace
