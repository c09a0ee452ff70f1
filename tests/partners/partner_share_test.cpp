// A partner's share, typed with decimals on أ 49 (one per partner) and on ف1 page 4/3 (one per
// partnership), is shown, kept and printed as typed: the partners' papers add to 100 %.
#include <gtest/gtest.h>

#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "partners/layouts/partner_layout.h"
#include "partners/layouts/personal_f1_page3.h"
#include "partners/layouts/rep_ch49.h"
#include "partners/partner_share.h"
#include "partners/screens/fa49.h"
#include "partners/screens/fp1_3.h"
#include "partners_fixture.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

// The text typed into a cell and the text expected back. The expected text is also parsed as a
// number to check the stored amount.
struct Share {
    const char *typed, *shown;
};

// On أ 49 each share goes to the next partner, on page 3 to the next share cell of one partner.
// With partners P1 to P3 and four cells, a case can hold at most three shares.
struct Case {
    const char *what;
    std::vector<Share> shares;
};

const Case kCases[] = {
    {"two partners, halves", {{"50.5", "50.5"}, {"49.5", "49.5"}}},
    {"three partners, hundredths", {{"33.33", "33.33"}, {"33.33", "33.33"}, {"33.34", "33.34"}}},
    {"whole shares and a trailing zero", {{"60", "60"}, {"39.50", "39.5"}, {"0.5", "0.5"}}},
    // Two decimals at most: a third rounds, halves away from zero.
    {"a third decimal rounds", {{"12.345", "12.35"}, {"87.655", "87.66"}}},
};

const char *const kF13Shares[] = {"F13_3", "F13_9", "F13_15", "F13_21"};

// A partnership whose partners P1, P2 and P3 file through the register.
struct Partnership : PartnerRegister {
    // The base has already added P1. The other two are written before the register opens, so it
    // starts on P1 with all three in the table.
    Partnership() : PartnerRegister(QLatin1Char('B')) {
        fx.AddPartner(QStringLiteral("P2"), QStringLiteral("Rana"));
        fx.AddPartner(QStringLiteral("P3"), QStringLiteral("Hadi"));
        OpenRegister();
    }
    // Moving the table is not enough: PartnerChanged lets the logic take up the new current
    // record. There is no check for the last partner, so the caller must know that another one
    // follows.
    void NextPartner() {
        logic->Partners().next();
        logic->PartnerChanged();
    }
    // The stored AMOUNT of the current partner's cell in the register's year.
    std::optional<double> Stored(const QString &aCode) {
        TTblPartnersAccCompnt cells(&owner, &fx.company());
        // No record gives nullopt, which keeps a missing cell apart from a stored zero. The tests
        // turn it into -1, a value no case expects.
        if (!LookUpPartnerCell(cells, logic.get(), aCode, PartnerLookup::PerYear)) return std::nullopt;
        return cells.FldRdAmount(TTblPartnersAccCompnt::AMOUNT).toDouble();
    }
};

}  // namespace

TEST(PartnerShare, TextHasUpToTwoDecimals) {
    // Rounding comes before trailing zeros are dropped: 99.999 becomes 100.00 and then "100",
    // while 0.05 keeps both decimals. A negative share stands in parentheses.
    const std::pair<double, const char *> cases[] = {
        {50.5, "50.5"}, {33.33, "33.33"}, {50, "50"}, {0.05, "0.05"}, {12.345, "12.35"}, {99.999, "100"}, {-2.5, "(2.5)"}};
    for (const auto &[share, text] : cases) EXPECT_EQ(PartnerShareText(TAmount::fromDouble(share)), QLatin1String(text)) << share;
}

TEST(PartnerShare, A49ShowsAndPrintsEachPartnersShareAsTyped) {
    for (const Case &k : kCases) {
        SCOPED_TRACE(k.what);
        Partnership p;
        for (size_t i = 0; i < k.shares.size(); ++i) {
            if (i > 0) p.NextPartner();
            const Share &s = k.shares[i];
            SCOPED_TRACE(p.logic->CurrentPartnerCode().toStdString());
            {
                // These cells go out of scope before the store is read and the screen is opened
                // again, so the later checks see what was kept, not what the first screen still
                // held.
                auto cells = ScreenCells::Headless(TFA49::Declaration(), p.Context());
                Type(*cells, QStringLiteral("A49_3_3"), QLatin1String(s.typed));
                EXPECT_EQ((*cells)[QStringLiteral("A49_3_3")].Text(), QLatin1String(s.shown));
            }
            // The rounded value is what gets stored: 12.345 typed must be found as 12.35, not
            // hidden behind a rounded display.
            EXPECT_DOUBLE_EQ(p.Stored(QStringLiteral("A49_3_3")).value_or(-1), QString::fromLatin1(s.shown).toDouble());
            auto again = ScreenCells::Headless(TFA49::Declaration(), p.Context());
            EXPECT_EQ((*again)[QStringLiteral("A49_3_3")].Text(), QLatin1String(s.shown));
            // The print context holds the register's logic, so the layout is filled for the
            // partner that is current in this turn of the loop.
            const report::FieldMap printed = CreateLayout<TRepCH49>(p.print)->evaluate();
            EXPECT_EQ(printed.text(QStringLiteral("A49_3_3")), QLatin1String(s.shown));
        }
    }
}

// All the shares belong to one partner's page here, so the register stays on P1 and the cells are
// typed in a single screen.
TEST(PartnerShare, PageThreeShowsAndPrintsTheSharesAsTyped) {
    for (const Case &k : kCases) {
        SCOPED_TRACE(k.what);
        Partnership p;
        {
            auto cells = ScreenCells::Headless(TFP1_3::Declaration(), p.Context());
            for (size_t i = 0; i < k.shares.size(); ++i) {
                const QString code = QString::fromLatin1(kF13Shares[i]);
                Type(*cells, code, QLatin1String(k.shares[i].typed));
                EXPECT_EQ((*cells)[code].Text(), QLatin1String(k.shares[i].shown)) << kF13Shares[i];
            }
            // A share enters no total.
            EXPECT_EQ((*cells)[QStringLiteral("F13_25")].Text(), QStringLiteral("0"));
        }
        auto again = ScreenCells::Headless(TFP1_3::Declaration(), p.Context());
        const report::FieldMap printed = CreateLayout<TFPartnersF1P3>(p.print)->evaluate();
        // Checked only after every share is typed, so a later cell that overwrote an earlier one
        // would show up here.
        for (size_t i = 0; i < k.shares.size(); ++i) {
            const QString code = QString::fromLatin1(kF13Shares[i]);
            EXPECT_DOUBLE_EQ(p.Stored(code).value_or(-1), QString::fromLatin1(k.shares[i].shown).toDouble()) << kF13Shares[i];
            EXPECT_EQ((*again)[code].Text(), QLatin1String(k.shares[i].shown)) << kF13Shares[i] << " reopened";
            EXPECT_EQ(printed.text(code), QLatin1String(k.shares[i].shown)) << kF13Shares[i] << " printed";
        }
    }
}
