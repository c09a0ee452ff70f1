// Statements ج 37, 38 and 50 to 53 over a fixture company year, checked on the field map.
#include <gtest/gtest.h>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "print_run_support.h"
#include "printing/layouts/payment_lists.h"
#include "printing/layouts/rep_ch38.h"
#include "printing/layouts/rep_ch50_51.h"
#include "printing/print_routine_plan.h"

using namespace zel;
using namespace zel::test;

namespace {

const QString kNineEmptyBoxes = QStringLiteral("|_|_|_|_|_|_|_|_|_|");

struct Stored {
    const char *code;
    double amount;
    const char *text = "";
};

struct Expect {
    const char *label;
    const char *text;
};

struct Case {
    const char *name;
    std::vector<Stored> cells;
    std::vector<Expect> expected;
};

void KeepPdf(PrintLayout &aLayout, const QString &aName) {
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(aLayout.generate(), keep + QLatin1Char('/') + aName + QStringLiteral(".pdf"));
}

template <class Layout>
void RunCases(const std::vector<Case> &aCases, QChar aType = QLatin1Char('C')) {
    for (const Case &c : aCases) {
        SCOPED_TRACE(c.name);
        PrintFixture fx{aType};
        for (const Stored &cell : c.cells)
            fx.Cell(QString::fromLatin1(cell.code), 2023, cell.amount, QString::fromUtf8(cell.text));
        fx.Cell(QString::fromLatin1(c.cells.empty() ? "CH50_1_4" : c.cells.front().code), 2022, 777);  // another year
        auto layout = CreateLayout<Layout>(fx.context);
        const report::FieldMap f = layout->evaluate();
        for (const Expect &e : c.expected)
            EXPECT_EQ(f.text(QString::fromLatin1(e.label)), QString::fromUtf8(e.text)) << e.label;
    }
}

// Every value and computed label of an empty year: blank, or nine empty boxes for a registration.
void ExpectEmptyYear(const report::FieldMap &aFields, const QStringList &aFilled = {}) {
    for (const report::Field &field : aFields.fields()) {
        if (field.kind != report::ElementKind::ValueLabel && field.kind != report::ElementKind::ComputedLabel) continue;
        if (aFilled.contains(field.name)) continue;
        if (field.style.form == report::TextForm::NineBoxes)
            EXPECT_EQ(field.text, kNineEmptyBoxes) << field.name.toStdString();
        else
            EXPECT_EQ(field.text, QString()) << field.name.toStdString();
    }
}

}  // namespace

// ---- ج 37 and 53 ----

TEST(ProfessionalsList, J37And53PrintTheStatement53CellsAndTheSignatory) {
    for (const bool j37 : {true, false}) {
        SCOPED_TRACE(j37 ? "J37" : "53");
        const QChar type = j37 ? QLatin1Char('J') : QLatin1Char('C');
        const QString sign = j37 ? QStringLiteral("QRvLabel1") : QStringLiteral("FCOMPSIGN");
        const QString post = j37 ? QStringLiteral("QRvLabel2") : QStringLiteral("FCOMPanySIGNPost");
        const QString regist = j37 ? QStringLiteral("QRvLabel3") : QStringLiteral("FCOMPanySIGNRegist");
        const QString date = j37 ? QStringLiteral("QRvLabel4") : QStringLiteral("FCOMPanySIGNDATE");
        const auto create = [j37](PrintFixture &fx) {
            return j37 ? CreateLayout<TRepJ37>(fx.context) : CreateLayout<TRepCH53>(fx.context);
        };
        {
            SCOPED_TRACE("empty year, signatory set");
            PrintFixture fx{type};
            fx.settings.PrintCompSignature = QStringLiteral("سامي");
            fx.settings.PrintCompPost = QStringLiteral("مدير");
            fx.settings.PrintCompSignRegist = QStringLiteral("12345");
            fx.settings.PrintCompSignDate = QStringLiteral("2024/03/31");
            auto layout = create(fx);
            const report::FieldMap f = layout->evaluate();
            ExpectEmptyYear(f, {sign, post, regist, date});
            EXPECT_EQ(f.text(QStringLiteral("CH53_2_2")), kNineEmptyBoxes);
            EXPECT_EQ(f.text(sign), QStringLiteral("سامي"));
            EXPECT_EQ(f.text(post), QStringLiteral("مدير"));
            EXPECT_EQ(f.text(regist), QStringLiteral("|5|4|3|2|1|_|_|_|_|"));
            EXPECT_EQ(f.text(date), QStringLiteral("2024/03/31"));
            KeepPdf(*layout, j37 ? QStringLiteral("J37-empty") : QStringLiteral("53-empty"));
        }
        {
            SCOPED_TRACE("sixteen lines, no signatory");
            PrintFixture fx{type};
            double total = 0;
            for (int n = 2; n <= 17; ++n) {
                fx.Cell(QStringLiteral("CH53_%1_3").arg(n), 2023, 100 * n);
                total += 100 * n;
            }
            fx.Text(QStringLiteral("CH53_2_1"), 2023, QStringLiteral("نبيل"));
            fx.Text(QStringLiteral("CH53_2_4"), 2023, QStringLiteral("محام"));
            fx.Text(QStringLiteral("CH53_2_2"), 2023, QStringLiteral("987"));
            auto layout = create(fx);
            const report::FieldMap f = layout->evaluate();
            EXPECT_DOUBLE_EQ(f.value(QStringLiteral("Sum")), total);
            EXPECT_EQ(f.text(QStringLiteral("Sum")), QStringLiteral("15,200"));
            EXPECT_EQ(f.text(QStringLiteral("CH53_2_1")), QStringLiteral("نبيل"));
            EXPECT_EQ(f.text(QStringLiteral("CH53_2_4")), QStringLiteral("محام"));
            EXPECT_EQ(f.text(QStringLiteral("CH53_2_2")), QStringLiteral("|7|8|9|_|_|_|_|_|_|"));
            EXPECT_EQ(f.text(QStringLiteral("CH53_3_2")), kNineEmptyBoxes);  // a line without registration
            EXPECT_EQ(f.text(sign), QString());
            EXPECT_EQ(f.text(regist), kNineEmptyBoxes);
        }
    }
}

TEST(ProfessionalsList, J37KeepsItsCodeAnd53IsHeadedByTheRoutine) {
    for (const bool amended : {false, true}) {
        PrintFixture fx{QLatin1Char('J')};
        fx.context.amended = amended;
        RunLayouts layouts(LayoutRegistry::Standard(), fx.context);
        const PrintRoutine *routine = PrintRoutinePlan::Find(QStringLiteral("PrintStatement37J"), QLatin1Char('J'));
        ASSERT_NE(routine, nullptr);
        std::vector<PrintLayout *> pages{&layouts.ensureLayout(QStringLiteral("TRepJ37"))};
        WriteRoutineHeaders(*routine, pages, QLatin1Char('J'), amended);
        const report::FieldMap f = pages[0]->evaluate();
        EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ج 37")) << amended;

        PrintFixture c{QLatin1Char('C')};
        c.context.amended = amended;
        RunLayouts cLayouts(LayoutRegistry::Standard(), c.context);
        const PrintRoutine *r53 = PrintRoutinePlan::Find(QStringLiteral("PrintStatement53"), QLatin1Char('C'));
        ASSERT_NE(r53, nullptr);
        std::vector<PrintLayout *> p53{&cLayouts.ensureLayout(QStringLiteral("TRepCH53"))};
        WriteRoutineHeaders(*r53, p53, QLatin1Char('C'), amended);
        EXPECT_EQ(p53[0]->evaluate().text(QStringLiteral("QRHeader")), amended ? QStringLiteral("ش 53/ت") : QStringLiteral("ش 53"));
    }
}

// ---- statement 38 ----

TEST(Statement38, TotalsResidentsAndNonResidentsAndTheirTax) {
    const std::vector<Case> cases = {
        {"line 320 adds both sections, line 330 the tax alone",
         {{"CH38_1_4", 1000}, {"CH38_7_4", 500}, {"CH38_9_3", 2000}, {"CH38_12_3", 300}, {"CH38_9_4", 150}, {"CH38_12_4", 45}},
         {{"Ch38_8_1", "1,500"}, {"Ch38_13_1", "2,300"}, {"Ch38_14_1", "3,800"}, {"Ch38_15_1", "195"}, {"Ch38_1_4", "1,000"}}},
        {"residents alone", {{"CH38_3_4", 250}}, {{"Ch38_8_1", "250"}, {"Ch38_13_1", ""}, {"Ch38_14_1", "250"}, {"Ch38_15_1", ""}}},
    };
    RunCases<TRepCH38>(cases);

    PrintFixture fx;
    auto layout = CreateLayout<TRepCH38>(fx.context);
    const report::FieldMap f = layout->evaluate();
    ExpectEmptyYear(f);
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(f.text(QStringLiteral("Ch38_%1_3").arg(row)), kNineEmptyBoxes) << row;
}

TEST(Statement38, TitleAndSubheadingsFollowTheCompanyType) {
    const QString longSub =
        QStringLiteral("(نفقات الإدارة والخدمات وخلافه ونفقات براءات اختراع، حقوق، ماركات مسجلة أو نفقات مماثلة)");
    const QString shortSub = QStringLiteral("(نفقات إدارية، براءات إختراع، حقوق ماركات مسجلة أو نفقات مماثلة)");
    for (const char type : {'C', 'A', 'B'}) {
        SCOPED_TRACE(type);
        PrintFixture fx{QLatin1Char(type)};
        auto layout = CreateLayout<TRepCH38>(fx.context);
        const report::FieldMap f = layout->evaluate();
        const bool capital = type == 'C';
        EXPECT_EQ(f.at(QStringLiteral("HeaderTit")).visible, capital);
        EXPECT_EQ(f.at(QStringLiteral("AfradHead1")).visible, !capital);
        EXPECT_EQ(f.at(QStringLiteral("AfradHead2")).visible, !capital);
        EXPECT_EQ(f.text(QStringLiteral("QRLabel17")), capital ? longSub : shortSub);
        EXPECT_EQ(f.text(QStringLiteral("QRLabel10")), capital ? longSub : shortSub);
        KeepPdf(*layout, QStringLiteral("38-%1").arg(QLatin1Char(type)));
    }
}

// ---- statements 50, 51, 52 ----

TEST(Statement50, TheBalanceIsTheAmountLessWhatWasSpreadToDate) {
    const std::vector<Case> cases = {
        {"spread to date", {{"CH50_1_4", 1200000}, {"CH50_1_6", 800000}}, {{"col1_7", "400,000"}, {"Sum1", "1,200,000"}, {"Sum3", "800,000"}, {"Sum4", "400,000"}}},
        {"column 2 plays no part",
         {{"CH50_2_4", 1200000}, {"CH50_2_5", 800000}},
         {{"col2_7", "1,200,000"}, {"Sum2", "800,000"}, {"Sum4", "1,200,000"}, {"Ch50_2_5", "800,000"}}},
        {"texts and years", {{"CH50_9_1", 0, "تأسيس"}, {"CH50_9_3", 5}}, {{"Ch50_9_1", "تأسيس"}, {"Ch50_9_3", "5"}, {"col9_7", ""}}},
        {"all amounts zero", {{"CH50_1_4", 0}}, {{"col1_7", ""}, {"Sum1", ""}, {"Sum4", ""}}},
    };
    RunCases<TRepCH50>(cases);
    // Sum4 keeps no Value.
    PrintFixture fx;
    fx.Cell(QStringLiteral("CH50_1_4"), 2023, 100);
    auto layout = CreateLayout<TRepCH50>(fx.context);
    EXPECT_EQ(layout->evaluate().value(QStringLiteral("Sum4")), 0);
}

TEST(Statement51, PurchasesAndTurnoverTotals) {
    const std::vector<Case> cases = {
        {"purchases",
         {{"CH51_1_1", 1000}, {"CH51_2_1", 200}, {"CH51_3_1", 500}, {"CH51_4_1", 50}, {"CH51_7_1", 30}, {"CH51_591", 999}},
         {{"Ch51_31Sum", "1,200"}, {"Ch51_8_1", "550"}, {"Ch51_10_1", "1,720"}, {"Ch51_591", "999"}}},
        {"turnover",
         {{"CH51_1_2", 800}, {"CH51_2_2", 100}, {"CH51_3_2", 40}, {"CH51_6_2", 10}, {"CH51_7_2", 5}, {"CH51_691", 70}},
         {{"Ch51_32Sum", "900"}, {"Ch51_8_2", "50"}, {"ch51_10_2", "945"}, {"Ch51_10_1", ""}}},
        {"all amounts zero", {{"CH51_1_1", 0}},
         {{"Ch51_31Sum", ""}, {"Ch51_8_1", ""}, {"Ch51_10_1", ""}, {"Ch51_32Sum", ""}, {"Ch51_8_2", ""}, {"ch51_10_2", ""}}},
    };
    RunCases<TRepCH51>(cases);
}

TEST(Statement52, TenSuppliersAndTenCustomers) {
    const std::vector<Case> cases = {
        {"a supplier and a customer",
         {{"CH52_2_1", 0, "مورد"}, {"CH52_2_2", 0, "4321"}, {"CH52_2_3", 5000}, {"CH52_21_1", 0, "زبون"}, {"CH52_21_3", 700}},
         {{"CH52_2_1", "مورد"}, {"CH52_2_2", "|1|2|3|4|_|_|_|_|_|"}, {"CH52_2_3", "5,000"}, {"CH52_21_1", "زبون"},
          {"CH52_21_2", "|_|_|_|_|_|_|_|_|_|"}, {"CH52_21_3", "700"}}},
    };
    RunCases<TRepCH52>(cases);
    PrintFixture fx;
    auto layout = CreateLayout<TRepCH52>(fx.context);
    ExpectEmptyYear(layout->evaluate());
    KeepPdf(*layout, QStringLiteral("52-empty"));
}

TEST(ProfessionalsList, ThePrintRunHeadsJ37AsDesignedAnd53ByTheFlag) {
    for (const bool amended : {false, true}) {
        SCOPED_TRACE(amended);
        RunHarness j{QLatin1Char('J'), amended};
        j.balanced(2023);
        j.tick(37, amended);
        j.run(PrintMode::Screen);
        EXPECT_EQ(j.queued, QStringList{QStringLiteral("TRepJ37")});
        EXPECT_EQ(j.queuedHeaders, QStringList{QStringLiteral("ج 37")});

        RunHarness c{QLatin1Char('C'), amended};
        c.balanced(2023);
        c.tick(53, amended);
        c.run(PrintMode::Screen);
        EXPECT_EQ(c.queued, QStringList{QStringLiteral("TRepCH53")});
        EXPECT_EQ(c.queuedHeaders, QStringList{amended ? QStringLiteral("ش 53/ت") : QStringLiteral("ش 53")});
    }
}
