// Statement 13 on the four screens over one trial balance: the accounting result and the pre-filled
// lines, an amount typed over a pre-filled line, line 210 rewritten at each pre-fill, the totals
// and their formats, and the cells a close leaves alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <set>

#include "cell_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch13.h"
#include "statements/screens/ch1_page3.h"
#include "statements/screens/ch16.h"
#include "support/amounts.h"
#include "support/scripted_prompts.h"
#include "support/users_list.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

void Debit(CellCompany &c, const char *aAccount, double aAmount) {
    c.AddBalPrt(CellCompany::kYear, QLatin1String(aAccount), {aAmount, 0, aAmount, 0, 0, 0, 0, 0});
}
void Credit(CellCompany &c, const char *aAccount, double aAmount) {
    c.AddBalPrt(CellCompany::kYear, QLatin1String(aAccount), {0, aAmount, 0, aAmount, 0, 0, 0, 0});
}

// Class 7 credits 1,000,000, class 6 debits 800,000 of which 50,000 on 69; 651, 655 and the
// financial provisions 679; 68 of 5,000 of which 2,000 donations (6853) within 685's 3,000.
void TrialBalance(CellCompany &c, double aSales = 1000000) {
    Credit(c, "7", aSales);
    Debit(c, "6", 800000);
    Debit(c, "69", 50000);
    Debit(c, "651", 40000);
    Debit(c, "68", 5000);
    Debit(c, "655", 7000);
    Debit(c, "679", 1500);
    Debit(c, "685", 3000);
    Debit(c, "6853", 2000);
}

QString Overridden(CellCompany &c, const QString &aCode) {
    return c.Raw(QStringLiteral("SELECT CAST(ISOVERRIDEN AS TEXT) FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1"),
                 {aCode, CellCompany::kYear});
}

// What one family's screen is, for the shared cases.
struct Family {
    const char *what;
    std::function<ScreenDeclaration()> declaration;
    std::function<void(ScreenCells &)> activation;  // nothing for TFCh13/TFH13: they pre-fill on load
    const char *result;                             // line 210
    std::vector<std::pair<const char *, double>> prefilled;
    const char *deductibleDepreciation;
    const char *fullDepreciation;
    const char *total;                              // the profit (loss) of the year
    QString lossText;                               // the total at a loss of 50,000
};

std::vector<Family> Families() {
    // Donations as statement 16's line 850 reads them; every provision allowance, 655 and 679.
    const std::vector<std::pair<const char *, double>> ch = {{"CH13_2", 40000}, {"CH13_16", 40000}, {"CH13_3", 2000},
                                                             {"CH13_17", 2000}, {"CH13_4", 8500}, {"CH13_18", 8500},
                                                             {"CH13_5", 3000}};
    return {
        {"TFCh13", &TFCh13::Declaration, {}, "CH13_1", ch, "CH13_16", "CH13_2", "CH13_SUM3", QStringLiteral("(47,000)")},
        {"TFH13", &TFH13::Declaration, {}, "CH13_1", ch, "CH13_16", "CH13_2", "CH13_SUM3", QStringLiteral("(47,000)")},
        {"TFA13", &TFA13::Declaration, &TFA13::Activation, "A13_1",
         {{"A13_2", 40000}, {"A13_14", 40000}, {"A13_3", 2000}, {"A13_15", 2000}, {"A13_4", 8500}, {"A13_16", 8500}}, "A13_14",
         "A13_2", "Sum3", QStringLiteral("-50,000")},
        {"TFF13", &TFF13::Declaration, &TFF13::Activation, "F13_1",
         {{"F13_2", 40000}, {"F13_16", 40000}, {"F13_3", 2000}, {"F13_17", 2000}, {"F13_4", 8500}, {"F13_18", 8500}}, "F13_16",
         "F13_2", "Sum3", QStringLiteral("(50,000)")},
    };
}

std::unique_ptr<ScreenCells> Open(CellCompany &c, const Family &f) {
    auto cells = ScreenCells::Headless(f.declaration(), c.context());
    if (f.activation) f.activation(*cells);
    return cells;
}

TEST(Statement13Screens, PreFillAndOverrides) {
    for (const Family &f : Families()) {
        SCOPED_TRACE(f.what);
        scriptedPrompts();
        CellCompany c;
        TrialBalance(c);
        {
            auto cells = Open(c, f);
            EXPECT_EQ(cells->v(QLatin1String(f.result)), 250000.0);
            for (const auto &[code, amount] : f.prefilled) {
                EXPECT_EQ(cells->v(QLatin1String(code)), amount) << code;
                EXPECT_EQ(Overridden(c, QLatin1String(code)), QStringLiteral("0")) << code;
            }
            // Every full amount is deducted again: the result is unchanged.
            EXPECT_EQ(cells->v(QLatin1String(f.total)), 250000.0 + (QLatin1String(f.result) == QLatin1String("CH13_1") ? 3000 : 0));
            Type((*cells)[QLatin1String(f.deductibleDepreciation)], QStringLiteral("30000"));
            Type((*cells)[QLatin1String(f.result)], QStringLiteral("1"));
        }
        auto again = Open(c, f);
        EXPECT_EQ(again->v(QLatin1String(f.deductibleDepreciation)), 30000.0);
        EXPECT_EQ(Overridden(c, QLatin1String(f.deductibleDepreciation)), QStringLiteral("1"));
        EXPECT_EQ(again->v(QLatin1String(f.fullDepreciation)), 40000.0);
        // The typed accounting result is replaced by the computed one.
        EXPECT_EQ(again->v(QLatin1String(f.result)), 250000.0);
    }
}

// A user who moves the other charges outside operations (685) to statement 16's donations line from the
// cell's menu: each family's statement 13 takes in full the donations 16 then shows.
TEST(Statement13Screens, DonationsInFullAreWhatSixteensLine850Reads) {
    const struct {
        char type;
        std::function<ScreenDeclaration()> declaration;
        std::function<void(ScreenCells &)> activation;
        const char *donations;
    } families[] = {{'C', &TFCh13::Declaration, {}, "CH13_3"},
                    {'H', &TFH13::Declaration, {}, "CH13_3"},
                    {'B', &TFA13::Declaration, &TFA13::Activation, "A13_3"},
                    {'A', &TFF13::Declaration, &TFF13::Activation, "F13_3"}};
    for (const auto &f : families) {
        SCOPED_TRACE(f.donations + std::string(" type ") + f.type);
        scriptedPrompts();
        CellCompany c;
        c.ws().FCompanyType = QLatin1Char(f.type);
        c.AddAccount(QStringLiteral("70111"), QStringLiteral("701"), {0, 100000, 0, 100000, 0, 0, 0, 0});
        c.AddAccount(QStringLiteral("68531"), QStringLiteral("6853"), {2000, 0, 2000, 0, 0, 0, 0, 0});
        c.AddAccount(QStringLiteral("68541"), QStringLiteral("685"), {3000, 0, 3000, 0, 0, 0, 0, 0});
        c.RollUp();
        {
            TFOV_CH16 sixteen(c.context());
            sixteen.FormShow();
            SetUsersList(sixteen.Cells()[QStringLiteral("CH16_850_1")], QStringLiteral("6853,685"));
            ASSERT_EQ(sixteen.Cells().v(QStringLiteral("CH16_850_1")), 5000);
        }
        auto cells = ScreenCells::Headless(f.declaration(), c.context());
        if (f.activation) f.activation(*cells);
        EXPECT_EQ(cells->v(QLatin1String(f.donations)), 5000);
    }
}

TEST(Statement13Screens, LossFormats) {
    for (const Family &f : Families()) {
        SCOPED_TRACE(f.what);
        scriptedPrompts();
        CellCompany c;
        Credit(c, "7", 750000);
        Debit(c, "6", 800000);
        Debit(c, "685", 3000);
        auto cells = Open(c, f);
        EXPECT_EQ((*cells)[QLatin1String(f.total)].Text(), f.lossText);
    }
}

TEST(Statement13Screens, TotalsOfEachFamily) {
    scriptedPrompts();
    CellCompany c;
    // TFH13 leaves the public-works lines out of its totals.
    auto ch = ScreenCells::Headless(TFCh13::Declaration(), c.context());
    EXPECT_TRUE(ch->Has(QStringLiteral("CH13_293")));
    auto h = ScreenCells::Headless(TFH13::Declaration(), c.context());
    EXPECT_FALSE(h->Has(QStringLiteral("CH13_293")));
    EXPECT_FALSE(h->Has(QStringLiteral("CH13_495")));
    (*ch)[QStringLiteral("CH13_293")].SetAmountValue(Amt(100));
    (*ch)[QStringLiteral("CH13_495")].SetAmountValue(Amt(30));
    (*ch)[QStringLiteral("CH13_471")].SetAmountValue(Amt(5));
    ch->Recalculate();
    EXPECT_EQ(ch->v(QStringLiteral("CH13_SUM1")), 100.0);
    EXPECT_EQ(ch->v(QStringLiteral("CH13_SUM2")), 35.0);
    EXPECT_EQ(ch->v(QStringLiteral("CH13_SUM3")), 65.0);

    // Partnerships: temporary exemptions, then the partners' salaries and interest.
    auto a = ScreenCells::Headless(TFA13::Declaration(), c.context());
    for (const auto &[code, amount] : std::vector<std::pair<const char *, double>>{
             {"A13_1", 1000}, {"A13_12", 200}, {"A13_293", 1}, {"A13_451", 50}, {"A13_23", 100}, {"A13_24", 7}, {"A13_25", 3}})
        (*a)[QLatin1String(code)].SetAmountValue(Amt(amount));
    a->Recalculate();
    EXPECT_EQ((*a)[QStringLiteral("Sum1")].Text(), QStringLiteral("201"));
    EXPECT_EQ((*a)[QStringLiteral("Sum3")].Text(), QStringLiteral("1,151"));
    EXPECT_EQ((*a)[QStringLiteral("Sum4")].Text(), QStringLiteral("1,051"));
    EXPECT_EQ((*a)[QStringLiteral("Sum6")].Text(), QStringLiteral("1,061"));

    // Sole establishments: leaving line 800 does not recalculate; the next exit does.
    auto f = ScreenCells::Headless(TFF13::Declaration(), c.context());
    (*f)[QStringLiteral("F13_1")].SetAmountValue(Amt(1000));
    f->Recalculate();
    Type((*f)[QStringLiteral("F13_25")], QStringLiteral("400"));
    EXPECT_EQ(f->v(QStringLiteral("Sum4")), 1000.0);
    Type((*f)[QStringLiteral("F13_13")], QStringLiteral("5"));
    EXPECT_EQ(f->v(QStringLiteral("Sum4")), 605.0);
}

// Opening and closing without typing leaves the focused line 240 to its pre-fill; a key typed
// into it is committed.
TEST(Statement13Screens, CloseCommitsOnlyATypedCell) {
    scriptedPrompts();
    for (bool typed : {false, true}) {
        CellCompany c;
        TrialBalance(c);
        {
            TFA13 screen(c.context());
            screen.show();
            QApplication::processEvents();
            screen.FormActivate();
            TTasarihEdit2 *line240 = screen.CellEdit(QStringLiteral("A13_4"));
            ASSERT_TRUE(line240);
            line240->setFocus();
            line240->Model().Enter();
            if (typed) line240->Model().EditText(QStringLiteral("9000"));
            screen.FormClose();
        }
        EXPECT_EQ(Overridden(c, QStringLiteral("A13_4")), typed ? QStringLiteral("1") : QStringLiteral("0")) << typed;
    }
}

// Statement أ 13 and page 3 of أ 1 share the prefix A13_ without sharing a code.
TEST(Statement13Screens, PartnershipCodesDoNotMeet) {
    std::set<QString> statement13;
    const ScreenDeclaration a13 = TFA13::Declaration(), a1p3 = TFormA1p3::Declaration();
    for (const CellDeclaration *cell : a13.AllCells())
        if (!cell->Code.isEmpty()) statement13.insert(CellCode(cell->Code));
    int page3 = 0;
    for (const CellDeclaration *cell : a1p3.AllCells()) {
        EXPECT_FALSE(statement13.count(CellCode(cell->Code))) << cell->Code.toStdString();
        ++page3;
    }
    EXPECT_EQ(page3, 32);
}

}  // namespace
