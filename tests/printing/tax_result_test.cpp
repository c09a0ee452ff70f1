// Statement 13 in its four families: the accounting result of the printed trial balance, the six
// defaults stored while the page prints unless overridden, the stored lines and the totals over the
// values printed above them; and the codes the pages print against the codes the entry screens store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/tables/seed_data.h"
#include "print_year_company.h"
#include "printing/layouts/tax_result.h"
#include "printing/print_label_families.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch13.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

const char *LayoutOf(char aType) {
    switch (aType) {
    case 'C': return TRepCH13::kClassName;
    case 'H': return TRepH13::kClassName;
    case 'B': return TRepA13::kClassName;
    default: return TRepF13::kClassName;
    }
}

struct Record {
    bool found = false;
    double amount = 0;
    bool overridden = false;
    QString accounts;
};

class Statement13Company : public PrintYearCompany {
public:
    explicit Statement13Company(char aType = 'C') : PrintYearCompany(QLatin1Char(aType)) {}
    // A trial-balance row of 2023: positive on the debit side, negative on the credit side.
    void Balance(const char *aAccount, double aAmount) { PrintYearCompany::Balance(2023, aAccount, aAmount); }
    // Revenues of 1,000,000, charges of 800,000 of which 50,000 income tax: a result of 250,000.
    void Result250000() {
        Balance("7001", -1000000);
        Balance("6011", 750000);
        Balance("6911", 50000);
    }
    void Cell(const char *aCode, double aAmount, bool aOverridden = false, const char *aAccounts = "") {
        TTblAccCmpnt &t = *fx.ws().TblAccCmpnt;
        t.append();
        t.FldWrString(TTblAccCmpnt::CODE, QLatin1String(aCode));
        t.FldWrInteger(TTblAccCmpnt::YEAR, 2023);
        t.FldWrString(TTblAccCmpnt::OLDACCOUNT, QLatin1String(aAccounts));
        t.FldWrString(TTblAccCmpnt::NEWACCOUNT, QLatin1String(aAccounts));
        t.FldWrBoolean(TTblAccCmpnt::ISOVERRIDEN, aOverridden);
        t.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromDouble(aAmount));
        t.post();
    }
    Record Stored(const QString &aCode) {
        TTblAccCmpnt t(nullptr, &fx.company());
        Record r;
        r.found = LookUpCell(t, aCode, QStringLiteral("2023"));
        if (!r.found) return r;
        r.amount = t.FldRdAmount(TTblAccCmpnt::AMOUNT).toDouble();
        r.overridden = t.FldRdBoolean(TTblAccCmpnt::ISOVERRIDEN);
        r.accounts = t.FldRdString(TTblAccCmpnt::NEWACCOUNT);
        return r;
    }
    // One generation of the family's page; a preview when asked.
    report::FieldMap Print(bool aPreview = false) {
        EXPECT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
        RunLayouts run(LayoutRegistry::Standard(), context);
        PrintLayout &layout = run.ensureLayout(QLatin1String(LayoutOf(context.companyType.toLatin1())));
        KeepPdf(layout);
        if (aPreview) {
            layout.preview();
            return layout.lastFields();
        }
        return layout.evaluate();
    }
};

struct Printed {
    const char *label;
    const char *text;
};

TEST(Statement13Layouts, AccountingResultOnEveryFamily) {
    for (const auto &[type, code] : {std::pair{'C', "CH13_1"}, {'H', "CH13_1"}, {'B', "A13_1"}, {'A', "F13_1"}}) {
        SCOPED_TRACE(type);
        Statement13Company c(type);
        c.Result250000();
        const report::FieldMap f = c.Print();
        EXPECT_EQ(f.text(QLatin1String(code)), QStringLiteral("250,000"));
    }
}

// Depreciation of 30,000 on account 651 (a result of 220,000), the deductible part typed as 10,000,
// and a few stored lines: the defaults enter the totals on the first print.
TEST(Statement13Layouts, DefaultsStoredLinesAndTotalsByFamily) {
    struct Case {
        const char *what;
        char type;
        std::function<void(Statement13Company &)> fill;
        std::vector<Printed> expected;
        std::vector<const char *> absent = {};
    };
    const std::vector<Case> cases = {
        {"capital: 700 = 210 + 400 - 600, the public-works lines counted",
         'C',
         [](Statement13Company &c) {
             c.Cell("CH13_16", 10000, true, "651");
             c.Cell("CH13_5", 1000);
             c.Cell("CH13_293", 7000);
             c.Cell("CH13_495", 3000);
         },
         {{"CH13_1", "220,000"}, {"CH13_2", "30,000"}, {"CH13_16", "10,000"}, {"CH13_3", ""}, {"CH13_5", "1,000"},
          {"CH13_293", "7,000"}, {"CH13_495", "3,000"}, {"Ch13_Sum1", "38,000"}, {"CH13_SUM2", "13,000"},
          {"CH13_SUM3", "245,000"}}},
        {"holding: no public-works lines, nor in the totals",
         'H',
         [](Statement13Company &c) {
             c.Cell("CH13_16", 10000, true, "651");
             c.Cell("CH13_5", 1000);
             c.Cell("CH13_293", 7000);
             c.Cell("CH13_495", 3000);
         },
         {{"CH13_2", "30,000"}, {"CH13_16", "10,000"}, {"Ch13_Sum1", "31,000"}, {"CH13_SUM2", "10,000"},
          {"CH13_SUM3", "241,000"}},
         {"CH13_293", "CH13_495"}},
        {"partnership: 530 = 490 + 520",
         'B',
         [](Statement13Company &c) {
             c.Cell("A13_14", 10000, true, "651");
             c.Cell("A13_23", 500);
             c.Cell("A13_24", 2000);
             c.Cell("A13_25", 1000);
         },
         {{"A13_2", "30,000"}, {"A13_14", "10,000"}, {"Sum1", "30,000"}, {"Sum2", "10,000"}, {"Sum3", "240,000"},
          {"Sum4", "239,500"}, {"Sum5", "3,000"}, {"Sum6", "242,500"}}},
        {"sole establishment: the new defaults and the printed line 210 in the totals",
         'A',
         [](Statement13Company &c) {
             c.Cell("F13_1", 999);  // left by the entry screen before the balance changed
             c.Cell("F13_16", 10000, true, "651");
             c.Cell("F13_5", 1000);
             c.Cell("F13_25", 500);
         },
         {{"F13_1", "220,000"}, {"F13_2", "30,000"}, {"F13_16", "10,000"}, {"Sum1", "31,000"}, {"Sum2", "10,000"},
          {"Sum3", "241,000"}, {"Sum4", "240,500"}}},
        {"a loss prints in parentheses and carries into the totals",
         'A',
         [](Statement13Company &c) { c.Balance("6061", 400000); },
         {{"F13_1", "(180,000)"}, {"Sum1", "30,000"}, {"Sum2", "30,000"}, {"Sum3", "(180,000)"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Statement13Company c(k.type);
        c.Result250000();
        c.Balance("6511", 30000);
        k.fill(c);
        const report::FieldMap f = c.Print();
        for (const Printed &p : k.expected) EXPECT_EQ(f.text(QLatin1String(p.label)), QString::fromUtf8(p.text)) << p.label;
        for (const char *label : k.absent) EXPECT_EQ(f.find(QLatin1String(label)), nullptr) << label;
    }
}

// The six defaults are stored unless overridden, by a print as by a preview; a blank form stores nothing.
TEST(Statement13Layouts, PrintingStoresTheDefaultsUnlessOverridden) {
    const QStringList defaults = {QStringLiteral("CH13_2"),  QStringLiteral("CH13_3"),  QStringLiteral("CH13_4"),
                                  QStringLiteral("CH13_17"), QStringLiteral("CH13_18")};
    for (const char *how : {"print", "preview", "blank form"}) {
        SCOPED_TRACE(how);
        Statement13Company c('C');
        c.Result250000();
        c.Balance("6511", 30000);
        c.Balance("6811", 4000);  // a disposal's book value: no donation
        c.Balance("6853", 1500);
        c.Balance("6551", 2500);
        c.Balance("6552", -500);  // a credit on 655 lowers its default
        c.Balance("6791", 700);   // financial provisions are provisions too
        c.Cell("CH13_16", 10000, true, "651");
        const bool blank = QLatin1String(how) == QLatin1String("blank form");
        PrintRun().PrintBlankForm = blank;
        c.Print(QLatin1String(how) == QLatin1String("preview"));
        const double expected[] = {30000, 1500, 2700, 1500, 2700};
        for (int i = 0; i < defaults.size(); ++i) {
            const Record r = c.Stored(defaults[i]);
            EXPECT_EQ(r.found, !blank) << defaults[i].toStdString();
            if (blank) continue;
            EXPECT_EQ(r.amount, expected[i]) << defaults[i].toStdString();
            EXPECT_FALSE(r.overridden) << defaults[i].toStdString();
        }
        const Record kept = c.Stored(QStringLiteral("CH13_16"));
        EXPECT_TRUE(kept.found);
        EXPECT_EQ(kept.amount, 10000);
        EXPECT_TRUE(kept.overridden);
        EXPECT_EQ(kept.accounts, QStringLiteral("651"));
    }
}

// A default already stored follows the balance at the next print.
TEST(Statement13Layouts, AStoredDefaultFollowsTheBalance) {
    Statement13Company c('B');
    c.Balance("6511", 30000);
    c.Cell("A13_2", 12000);
    const report::FieldMap f = c.Print();
    EXPECT_EQ(f.text(QStringLiteral("A13_2")), QStringLiteral("30,000"));
    EXPECT_EQ(c.Stored(QStringLiteral("A13_2")).amount, 30000);
}

// A smaller deductible depreciation typed on the entry screen: the next print shows it on line 410,
// the full depreciation on line 220, and line 700 rises by the difference.
TEST(Statement13Layouts, AnAmountTypedOnTheScreenIsPrintedAndKept) {
    scriptedPrompts();
    Statement13Company c('C');
    c.Result250000();
    c.Balance("6511", 30000);
    const report::FieldMap before = c.Print();
    EXPECT_EQ(before.text(QStringLiteral("CH13_16")), QStringLiteral("30,000"));
    EXPECT_EQ(before.text(QStringLiteral("CH13_SUM3")), QStringLiteral("220,000"));

    auto screen = ScreenCells::Headless(TFCh13::Declaration(), *c.context.cells);
    CellModel &cell = (*screen)[QStringLiteral("CH13_16")];
    cell.Enter();
    cell.EditText(QStringLiteral("12000"));
    cell.Exit();
    screen.reset();

    const report::FieldMap after = c.Print();
    EXPECT_EQ(after.text(QStringLiteral("CH13_16")), QStringLiteral("12,000"));
    EXPECT_EQ(after.text(QStringLiteral("CH13_2")), QStringLiteral("30,000"));
    EXPECT_EQ(after.text(QStringLiteral("CH13_SUM3")), QStringLiteral("238,000"));
    EXPECT_TRUE(c.Stored(QStringLiteral("CH13_16")).overridden);
}

// Every line a page reads or stores is a cell its entry screen stores, and every cell the screen
// stores is printed: a code mistyped on either side would leave a line blank.
TEST(Statement13Layouts, PagesPrintTheCellsTheScreensStore) {
    scriptedPrompts();
    struct Family {
        char type;
        ScreenDeclaration (*declaration)();
    } families[] = {{'C', &TFCh13::Declaration}, {'H', &TFH13::Declaration}, {'B', &TFA13::Declaration}, {'A', &TFF13::Declaration}};
    for (const Family &family : families) {
        SCOPED_TRACE(family.type);
        Statement13Company c(family.type);
        CellCursors cursors;
        cursors.TblAccCmpnt = c.fx.ws().TblAccCmpnt.get();
        auto screen = ScreenCells::Headless(family.declaration(), CellContext(cursors, QStringLiteral("2023")));
        RunLayouts run(LayoutRegistry::Standard(), c.context);
        auto &layout = static_cast<Statement13Layout &>(run.ensureLayout(QLatin1String(LayoutOf(family.type))));
        QStringList printed;
        for (const Ch13PrintLine &line : layout.lines()) {
            if (line.kind == Ch13LineKind::Heading || line.kind == Ch13LineKind::Sum) continue;
            printed << QLatin1String(line.code);
            EXPECT_TRUE(screen->Has(QLatin1String(line.code))) << line.code;
        }
        // The totals are worked out on both sides, not stored.
        for (CellModel *cell : screen->InOrder()) {
            const QString code = CellCode(cell->Location());
            if (!code.isEmpty() && !code.contains(QLatin1String("_SUM"))) {
                EXPECT_TRUE(printed.contains(code)) << code.toStdString();
            }
        }
    }
}

}  // namespace

// The accounts whose balances the statement 13 layouts print as defaults are accounts of the template
// chart, or leading parts of them, in every family.
TEST(Statement13Layouts, DefaultAccountsReadTemplateAccounts) {
    QStringList templateAccounts;
    for (const ChartTemplateRow &row : ChartTemplateRows()) templateAccounts << row.code;
    PrintContext context;
    const std::vector<std::unique_ptr<Statement13Layout>> layouts = [&] {
        std::vector<std::unique_ptr<Statement13Layout>> all;
        all.push_back(std::make_unique<TRepCH13>(context));
        all.push_back(std::make_unique<TRepH13>(context));
        all.push_back(std::make_unique<TRepA13>(context));
        all.push_back(std::make_unique<TRepF13>(context));
        return all;
    }();
    int defaults = 0;
    for (const auto &layout : layouts)
        for (const Ch13PrintLine &line : layout->lines()) {
            if (line.kind != Ch13LineKind::Default) continue;
            ++defaults;
            const QStringList accounts = Statement13DefaultAccounts(QLatin1String(line.code));
            EXPECT_FALSE(accounts.isEmpty()) << line.code;
            for (const QString &account : accounts)
                EXPECT_TRUE(std::any_of(templateAccounts.begin(), templateAccounts.end(),
                                        [&](const QString &t) { return t.startsWith(account) || account.startsWith(t); }))
                    << line.code << " " << account.toStdString();
        }
    EXPECT_GT(defaults, 0);
}
