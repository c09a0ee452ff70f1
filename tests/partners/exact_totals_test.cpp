// The totals of the personal forms over amounts typed with cents: each total the screen shows is the
// one the page prints, the exact sum of the lines' records in whole units, not the sum of the whole
// units the lines show (9,383 and 9,383 shown for 9,382.55 and 9,382.56 make 18,765).
#include <gtest/gtest.h>

#include <functional>

#include "core/values/amounts.h"
#include "partners/f14_computation.h"
#include "partners/f1_page3_cells.h"
#include "partners/layouts/partner_layout.h"
#include "partners/layouts/personal_f1_page2.h"
#include "partners/layouts/personal_f1_page3.h"
#include "partners/layouts/rep_ch21.h"
#include "partners/layouts/rep_f1p4.h"
#include "partners/layouts/rep_f3.h"
#include "partners/layouts/rep_f4.h"
#include "partners/screens/ff4.h"
#include "partners/screens/form_f14.h"
#include "partners/screens/form_f3.h"
#include "partners/screens/fp1_2.h"
#include "partners/screens/fp1_3.h"
#include "partners/screens/fp_21.h"
#include "partners_fixture.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

// Two amounts typed on two lines of a column.
struct Pair {
    const char *what;
    const char *first, *second;
};
const Pair kPairs[] = {
    {"9,382.55 and 9,382.56: 9,383 twice shown, 18,765.11 held", "9382.55", "9382.56"},
    {".60 twice: 1 twice shown, 1.20 held", "0.60", "0.60"},
    {"100.60 twice: 101 twice shown, 201.20 held", "100.60", "100.60"},
    {".45 pair: 2 and 3 shown, 5.90 held", "2.45", "3.45"},
    {".55 pair: 2 twice shown, 3.10 held", "1.55", "1.55"},
};

// A total: its cell on the screen, its label on the page, the two line cells typed, and what the
// lines add: the typed amounts times aTyped (a revenue), the added ones times aAdded (its profit).
struct Total {
    QString screen, printed;
    QString first, second;
    int typed = 1, added = 1;
};

struct Form {
    const char *what;
    char type;
    std::function<ScreenDeclaration()> declaration;
    std::function<report::FieldMap(PrintContext &)> print;
    std::vector<std::pair<QString, QString>> before;  // typed first: the rates
    std::vector<Total> totals;
};

template <class T>
report::FieldMap Printed(PrintContext &aContext) {
    return CreateLayout<T>(aContext)->evaluate();
}

std::vector<Form> Forms() {
    std::vector<Form> forms;
    {
        // ف1 page 4/3: two lines of every column with a total, section أ's followed while typing.
        Form f{"page 4/3 of ف1", 'A', &TFP1_3::Declaration, &Printed<TFPartnersF1P3>, {}, {}};
        for (int t = 0; t < int(F13Totals.size()); ++t) {
            const QStringList lines = F13OperandsOf(F13Totals[size_t(t)]);
            f.totals.push_back({QString::fromLatin1(F13Totals[size_t(t)].Total), TFPartnersF1P3::SumLabelOf(t), lines[0], lines[3]});
        }
        forms.push_back(std::move(f));
    }
    // ف3: revenues of ten times the amounts at 10 % make profits of the amounts themselves.
    forms.push_back({"ف3",
                     'M',
                     &TFormF3::Declaration,
                     &Printed<TRepF3>,
                     {{QStringLiteral("F3_3_2"), QStringLiteral("10")}, {QStringLiteral("F3_3_11"), QStringLiteral("10")}},
                     {{QStringLiteral("F3_3_13"), QStringLiteral("F3_3_14"), QStringLiteral("F3_3_1"), QStringLiteral("F3_3_10"), 10, 10},
                      {QStringLiteral("F3_3_15"), QStringLiteral("F3_3_16"), QStringLiteral("F3_3_1"), QStringLiteral("F3_3_10"), 10, 1},
                      {QStringLiteral("F3_4_19"), QStringLiteral("F3_4_19"), QStringLiteral("F3_4_1"), QStringLiteral("F3_4_18")}}});
    forms.push_back({"ف4",
                     'C',
                     &TFF4::Declaration,
                     &Printed<TRepF4>,
                     {},
                     {{QStringLiteral("F4_SUM"), QStringLiteral("Sum"), F4Cell(1, 3), F4Cell(kF4Rows, 3)}}});
    forms.push_back({"ف21",
                     'C',
                     &TFP_21::Declaration,
                     &Printed<TFRepCh21>,
                     {},
                     {{QStringLiteral("F 21-40"), QStringLiteral("SUM1"), QStringLiteral("F21_9"), QStringLiteral("F21_17")},
                      {QStringLiteral("F21_42"), QStringLiteral("SUM3"), QStringLiteral("F21_11"), QStringLiteral("F21_35")}}});
    {
        // ف1 page 4/4: lines 190 (170 + 180) and 430 (410 + 420).
        Form f{"page 4/4 of ف1", 'C', &TFormF14::Declaration, &Printed<TRepF1P4Form>, {}, {}};
        for (const auto &[total, first, second] : {std::tuple{190, 170, 180}, std::tuple{430, 410, 420}})
            f.totals.push_back({F14Code(total), F14Code(total).toLower(), F14Code(first), F14Code(second)});
        forms.push_back(std::move(f));
    }
    forms.push_back({"page 4/2 of ف1",
                     'B',
                     &TFP1_2::Declaration,
                     &Printed<TFPartnersF1P2>,
                     {},
                     {{QStringLiteral("F12_115"), QStringLiteral("SUM1"), F12Cell(1, 19), F12Cell(6, 19)}}});
    return forms;
}

TAmount AmountOf(const char *aText, int aTimes) { return StrToAmount(QString::fromLatin1(aText)) * TAmount::fromInt(aTimes); }

}  // namespace

TEST(PartnerFormTotals, ScreenAndPageShowTheExactSumOfTheLines) {
    for (const Form &form : Forms()) {
        for (const Pair &pair : kPairs) {
            SCOPED_TRACE(std::string(form.what) + ": " + pair.what);
            PartnerRegister r{QLatin1Char(form.type)};
            // An establishment's years are those it has cells in.
            if (form.type == 'M') r.fx.AddCell(QStringLiteral("P1_9"), PartnerRegister::kPerson, 2023, 0, QStringLiteral("2023"));
            r.OpenRegister();
            ASSERT_EQ(r.logic->PartnerYearText(), QStringLiteral("2023"));
            {
                auto cells = ScreenCells::Headless(form.declaration(), r.Context());
                for (const auto &[code, text] : form.before) Type(*cells, code, text);
                for (const Total &t : form.totals) {
                    Type(*cells, t.first, FormatAmount(4, false, AmountOf(pair.first, t.typed)));
                    Type(*cells, t.second, FormatAmount(4, false, AmountOf(pair.second, t.typed)));
                }
                const report::FieldMap printed = form.print(r.print);
                for (const Total &t : form.totals) {
                    SCOPED_TRACE(t.screen.toStdString());
                    // The records hold the amounts as typed, cents and all.
                    const double first = r.StoredAmount(t.first).value_or(-1), second = r.StoredAmount(t.second).value_or(-1);
                    EXPECT_DOUBLE_EQ(first, AmountOf(pair.first, t.typed).toDouble());
                    EXPECT_DOUBLE_EQ(second, AmountOf(pair.second, t.typed).toDouble());
                    const QString exact = FormatAmount(0, false, AmountOf(pair.first, t.added) + AmountOf(pair.second, t.added));
                    EXPECT_EQ((*cells)[t.screen].Text(), exact);
                    EXPECT_EQ(printed.text(t.printed), exact);
                }
            }
            // Opened again over the stored lines, the screen still adds them exactly.
            auto again = ScreenCells::Headless(form.declaration(), r.Context());
            for (const Total &t : form.totals)
                EXPECT_EQ((*again)[t.screen].Text(),
                          FormatAmount(0, false, AmountOf(pair.first, t.added) + AmountOf(pair.second, t.added)))
                    << t.screen.toStdString() << " reopened";
        }
    }
}

// Section أ of page 4/3 follows the typing: the total adds the line being typed as typed and the
// other lines as they are held, and leaving the line changes nothing it shows or stores.
TEST(PartnerFormTotals, PageThreeSectionAWhileTyping) {
    PartnerRegister r{QLatin1Char('B')};
    r.OpenRegister();
    auto cells = ScreenCells::Headless(TFP1_3::Declaration(), r.Context());
    Type(*cells, QStringLiteral("F13_4"), QStringLiteral("9382.55"));
    EXPECT_EQ((*cells)[QStringLiteral("F13_4")].Text(), QStringLiteral("9,383"));
    CellModel &line = (*cells)[QStringLiteral("F13_10")];
    line.Enter();
    line.EditText(QStringLiteral("9382.5"));
    EXPECT_EQ((*cells)[QStringLiteral("F13_25")].Text(), QStringLiteral("18,765"));  // 18,765.05
    line.EditText(QStringLiteral("9382.56"));
    EXPECT_EQ((*cells)[QStringLiteral("F13_25")].Text(), QStringLiteral("18,765"));  // 18,765.11
    line.Exit();
    EXPECT_EQ(line.Text(), QStringLiteral("9,383"));
    EXPECT_TRUE(line.IsBlue());
    EXPECT_DOUBLE_EQ(r.StoredAmount(QStringLiteral("F13_10")).value_or(0), 9382.56);
    EXPECT_EQ((*cells)[QStringLiteral("F13_25")].Text(), QStringLiteral("18,765"));
}
