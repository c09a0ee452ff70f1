// Statement ف 26 of a person: amounts typed on the screen, the lines the screen works out, what it
// stores, and the page printed from what it stored. The screen and the page work the lines out
// alike; one table holds both.
#include <gtest/gtest.h>

#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "partners/f26_tax.h"
#include "partners/layouts/partn_rep_ch26.h"
#include "partners/layouts/partner_layout.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/fp_26.h"
#include "partners/screens/partner_screen_list.h"
#include "partners_fixture.h"
#include "printing/print_preview_queue.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/statement_dispatch.h"
#include "statements/cell_typing.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

F26Lines Shown(const ScreenCells &c) {
    return {c[QStringLiteral("F26_2")].Text(), c[QStringLiteral("F26_3")].Text(), c[QStringLiteral("F26_5")].Text(),
            c[QStringLiteral("F26_6")].Text(), c[QStringLiteral("F26_7")].Text()};
}

F26Lines Printed(const report::FieldMap &f) {
    return {f.text(QStringLiteral("f26_2")), f.text(QStringLiteral("f26_3")), f.text(QStringLiteral("f26_5")),
            f.text(QStringLiteral("f26_6")), f.text(QStringLiteral("QRvLabel7"))};
}

}  // namespace

// Found by the test framework through the type's namespace: a failed comparison shows the lines.
namespace zel {
void PrintTo(const F26Lines &l, std::ostream *os);
void PrintTo(const F26Lines &l, std::ostream *os) {
    *os << "{" << l.Taxable1.toStdString() << " | " << l.Tax1.toStdString() << " | " << l.Taxable2.toStdString() << " | "
        << l.Tax2.toStdString() << " | " << l.Total.toStdString() << "}";
}
}  // namespace zel

namespace {

// A person of a company with F26 amounts in 2022 (that 2023 must not see), the register on 2023.
struct F26Person : PartnerRegister {
    F26Person() : PartnerRegister(QLatin1Char('C')) {
        fx.AddCell(QStringLiteral("F26_1"), kPerson, 2022, 33);
        fx.AddCell(QStringLiteral("F26_4"), kPerson, 2022, 5000);
        OpenRegister();
    }
    std::unique_ptr<ScreenCells> Open() { return ScreenCells::Headless(TFP_26::Declaration(), Context()); }
    report::FieldMap Print() { return CreateLayout<TPartnRepCH26>(print)->evaluate(); }
    // The stored AMOUNT of P1's cell in the register's year; nullopt when there is no record.
    std::optional<double> Stored(const QString &aCode) { return StoredAmount(aCode); }
};

TEST(F26Statement, ScreenAndPageFromTheSameAmounts) {
    struct Case {
        const char *what;
        const char *paid1, *paid2;  // typed; nullptr: not typed
        const char *printed1, *printed2;
        F26Lines screen, paper;
    };
    const Case cases[] = {
        {"services only", "1000000", "0", "1,000,000", "",
         {"500,000", "75,000", "0", "0", "75,000"}, {"500,000", "75,000", "", "", "75,000"}},
        {"other amounts: 22.5 shows 23", nullptr, "1000", "", "1,000",
         {"0", "0", "150", "23", "23"}, {"", "", "150", "23", "23"}},
        // Both add 7.5 and 22.5 before rounding, not 8 and 23 as shown.
        {"both: the exact taxes are added", "100", "1000", "100", "1,000",
         {"50", "8", "150", "23", "30"}, {"50", "8", "150", "23", "30"}},
        // The tax is worked out on the taxable amount as shown: 17 x 15% = 2.55, not 16.5 x 15% = 2.475.
        {"a half taxable amount is read back rounded", "33", nullptr, "33", "",
         {"17", "3", "0", "0", "3"}, {"17", "3", "", "", "3"}},
        {"separators read back", "1234567", "7", "1,234,567", "7",
         {"617,284", "92,593", "1", "0", "92,593"}, {"617,284", "92,593", "1", "", "92,593"}},
        // Parentheses on the page are read back as a minus sign.
        {"a negative amount", "-100", nullptr, "(100)", "",
         {"-50", "-8", "0", "0", "-8"}, {"(50)", "(8)", "", "", "(8)"}},
        {"nothing entered", nullptr, nullptr, "", "",
         {"0", "0", "0", "0", "0"}, {"", "", "", "", ""}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        F26Person p;
        ASSERT_EQ(p.logic->PartnerYearText(), QStringLiteral("2023"));
        {
            auto cells = p.Open();
            if (k.paid1) Type(*cells, QStringLiteral("F26_1"), QLatin1String(k.paid1));
            if (k.paid2) Type(*cells, QStringLiteral("F26_4"), QLatin1String(k.paid2));
            EXPECT_EQ(Shown(*cells), k.screen);
            EXPECT_EQ(F26ScreenLines(cells->v(QStringLiteral("F26_1")).Amount(), cells->v(QStringLiteral("F26_4")).Amount()), k.screen);
        }
        // The computed lines are never stored; opening the screen again works them out anew.
        for (const char *code : {"F26_2", "F26_3", "F26_5", "F26_6", "F26_7"})
            EXPECT_EQ(p.Stored(QLatin1String(code)).value_or(0), 0) << code;
        EXPECT_EQ(Shown(*p.Open()), k.screen);

        const report::FieldMap f = p.Print();
        EXPECT_EQ(f.text(QStringLiteral("f26_1")), QLatin1String(k.printed1));
        EXPECT_EQ(f.text(QStringLiteral("f26_4")), QLatin1String(k.printed2));
        EXPECT_EQ(Printed(f), k.paper);
    }
}

TEST(F26Statement, PagePrintsTheRegisterYearAndNothingOnABlankForm) {
    F26Person p;
    p.fx.AddCell(QStringLiteral("F26_1"), QStringLiteral("P1"), 2023, 100);
    p.fx.AddCell(QStringLiteral("F26_4"), QStringLiteral("P1"), 2023, 1000);
    auto layout = CreateLayout<TPartnRepCH26>(p.print);
    EXPECT_EQ(Printed(layout->evaluate()), (F26Lines{"50", "8", "150", "23", "30"}));
    // The register moves to 2022: 33 and 5,000 (750, then 112.5 printed 113; 2.55 + 112.5 in all).
    p.logic->SelectYear(0);
    ASSERT_EQ(p.logic->PartnerYearText(), QStringLiteral("2022"));
    report::FieldMap f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("f26_1")), QStringLiteral("33"));
    EXPECT_EQ(Printed(f), (F26Lines{"17", "3", "750", "113", "115"}));
    p.settings.PrintBlankForm = true;
    f = layout->evaluate();
    for (const char *name : {"f26_1", "f26_4", "f26_2", "f26_3", "f26_5", "f26_6", "QRvLabel7"})
        EXPECT_TRUE(f.text(QLatin1String(name)).isEmpty()) << name;
    EXPECT_EQ(layout->generate().pageCount(), 1);
    EXPECT_EQ(layout->paper().orientation, report::Orientation::Portrait);
}

TEST(F26Statement, RegisterOpensTheScreenWhichShowsTheLinesReadOnly) {
    F26Person p;
    p.fx.AddCell(QStringLiteral("F26_1"), QStringLiteral("P1"), 2023, 100);
    RegisterPartnerScreens();
    const StatementScreenFactory factory = FindStatementScreen(QStringLiteral("TFP_26"));
    ASSERT_TRUE(factory);
    std::unique_ptr<StatementScreen> screen(factory(p.Context(), nullptr));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("بيان بالمبالغ المدفوعة لغير المقيمين "));
    screen->FormShow();
    EXPECT_EQ(screen->Cells()[QStringLiteral("F26_7")].Text(), QStringLiteral("8"));
    for (const char *code : {"F26_2", "F26_3", "F26_5", "F26_6", "F26_7"})
        EXPECT_TRUE(screen->Cells()[QLatin1String(code)].ReadOnly()) << code;
    // An amount typed and not yet left is stored when the screen closes.
    CellModel &other = screen->CellEdit(QStringLiteral("F26_4"))->Model();
    other.Enter();
    other.EditText(QStringLiteral("1000"));
    screen->done(0);
    EXPECT_EQ(p.Stored(QStringLiteral("F26_4")), 1000);
}

}  // namespace
