// Page 3 of ف1 over a person of a type-A company: the eleven column totals against their formulas on
// the screen and on the printed page; when each section of the screen recomputes, the amounts as
// shown, closing the window; the printed lines, registrations, signatory and wording.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "partners/layouts/personal_f1_page3.h"
#include "platform/report/report_output.h"
#include "printing/print_preview_queue.h"
#include "partners/f1_page3_cells.h"
#include "partners/layouts/partner_layout.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/fp1_3.h"
#include "partners/screens/partner_screen_list.h"
#include "partners_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/statement_dispatch.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

const char *const kTotalCodes[] = {"F13_25", "F13_26", "F13_27", "F13_48", "F13_49", "F13_50",
                                   "F13_71", "F13_72", "F13_73", "F13_99", "F13_100"};

// The totals as the declaration form defines them, one case each.
struct TotalCase {
    const char *total;
    const char *operands[4];
};
const TotalCase kTotalCases[] = {
    {"F13_25", {"F13_4", "F13_10", "F13_16", "F13_22"}},  {"F13_26", {"F13_5", "F13_11", "F13_17", "F13_23"}},
    {"F13_27", {"F13_6", "F13_12", "F13_18", "F13_24"}},  {"F13_48", {"F13_30", "F13_35", "F13_40", "F13_45"}},
    {"F13_49", {"F13_31", "F13_36", "F13_41", "F13_46"}}, {"F13_50", {"F13_32", "F13_37", "F13_42", "F13_47"}},
    {"F13_71", {"F13_53", "F13_58", "F13_63", "F13_68"}}, {"F13_72", {"F13_54", "F13_59", "F13_64", "F13_69"}},
    {"F13_73", {"F13_55", "F13_60", "F13_65", "F13_70"}}, {"F13_99", {"F13_76", "F13_80", "F13_93", "F13_97"}},
    {"F13_100", {"F13_77", "F13_90", "F13_94", "F13_98"}},
};
const char *const kShareCells[] = {"F13_3", "F13_9", "F13_15", "F13_21"};
const double kOperandAmounts[] = {1000, -250, 30, 7};  // 787 together

class FP1_3Test : public ::testing::Test {
protected:
    FP1_3Test() {
        fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('A'), [this] { return fx.workingYears; });
        printContext.settings = &settings;
        printContext.companyType = QLatin1Char('A');
        printContext.company = &fx.company();
        printContext.queue = &queue;
        printContext.cells.emplace(CellCursors{}, QStringLiteral("2023"), logic.get());
    }

    void SelectYear(const QString &aYear) { logic->SelectYear(logic->Years().indexOf(aYear)); }
    report::FieldMap Printed() { return CreateLayout<TFPartnersF1P3>(printContext)->evaluate(); }

    CellContext context() { return CellContext(fx.ws(), logic.get()); }

    // The person's cell of the selected year: its amount, or nothing without a record.
    std::optional<double> StoredAmount(const QString &aCode) {
        QObject owner;
        TTblPartnersAccCompnt cells(&owner, &fx.company());
        if (!LookUpPartnerCell(cells, logic.get(), aCode, PartnerLookup::PerYear)) return std::nullopt;
        return cells.FldRdAmount(TTblPartnersAccCompnt::AMOUNT).toDouble();
    }

    PartnerCompany fx{QLatin1Char('A')};
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext printContext;
};

}  // namespace

// Each total against its formula: its four lines set to distinct amounts (one negative), every
// other amount zero, and section أ's share column full all along.
TEST_F(FP1_3Test, EachTotalAddsExactlyItsFourLines) {
    ASSERT_EQ(std::size(kTotalCases), F13Totals.size());
    auto cells = ScreenCells::Headless(TFP1_3::Declaration(), context());
    for (const char *share : kShareCells) Type(*cells, QString::fromLatin1(share), QStringLiteral("50"));
    for (const TotalCase &k : kTotalCases) {
        SCOPED_TRACE(k.total);
        for (int i = 0; i < 4; ++i) Type(*cells, QString::fromLatin1(k.operands[i]), QString::number(kOperandAmounts[i]));
        for (const char *total : kTotalCodes)
            EXPECT_EQ((*cells)[QString::fromLatin1(total)].Text(),
                      qstrcmp(total, k.total) == 0 ? QStringLiteral("787") : QStringLiteral("0"))
                << total;
        for (const char *operand : k.operands) Type(*cells, QString::fromLatin1(operand), QStringLiteral("0"));
    }
}

TEST_F(FP1_3Test, SectionARecomputesWhileTypingTheOthersOnLeaving) {
    auto cells = ScreenCells::Headless(TFP1_3::Declaration(), context());
    for (const char *total : kTotalCodes) EXPECT_EQ((*cells)[QString::fromLatin1(total)].Text(), QStringLiteral("0")) << total;

    CellModel &revenue = (*cells)[QStringLiteral("F13_10")];
    revenue.Enter();
    revenue.EditText(QStringLiteral("12"));
    EXPECT_EQ((*cells)[QStringLiteral("F13_25")].Text(), QStringLiteral("12"));
    revenue.EditText(QStringLiteral("1234"));
    EXPECT_EQ((*cells)[QStringLiteral("F13_25")].Text(), QStringLiteral("1,234"));
    revenue.Exit();
    EXPECT_EQ(StoredAmount(QStringLiteral("F13_10")), 1234);

    // Section ب: nothing until the cell is left.
    CellModel &other = (*cells)[QStringLiteral("F13_35")];
    other.Enter();
    other.EditText(QStringLiteral("-500"));
    EXPECT_EQ((*cells)[QStringLiteral("F13_48")].Text(), QStringLiteral("0"));
    other.Exit();
    EXPECT_EQ((*cells)[QStringLiteral("F13_48")].Text(), QStringLiteral("-500"));
    // The share column enters no total, typed or left.
    Type(*cells, QStringLiteral("F13_9"), QStringLiteral("40"));
    EXPECT_EQ((*cells)[QStringLiteral("F13_25")].Text(), QStringLiteral("1,234"));
}

TEST_F(FP1_3Test, TotalsAddTheHeldAmountsAndStoreNothing) {
    // Entered with decimals in another visit: each shows in whole units, the total adds them exactly.
    fx.AddCell(QStringLiteral("F13_54"), QStringLiteral("P1"), 2023, 0.6);
    fx.AddCell(QStringLiteral("F13_59"), QStringLiteral("P1"), 2023, 0.6);
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    auto cells = ScreenCells::Headless(TFP1_3::Declaration(), context());
    EXPECT_EQ((*cells)[QStringLiteral("F13_54")].Text(), QStringLiteral("1"));
    EXPECT_EQ((*cells)[QStringLiteral("F13_72")].Text(), QStringLiteral("1"));
    cells.reset();
    // Working the totals out leaves the stored amounts as they were.
    EXPECT_EQ(StoredAmount(QStringLiteral("F13_54")), 0.6);
    for (const char *total : kTotalCodes) {
        const std::optional<double> stored = StoredAmount(QString::fromLatin1(total));
        EXPECT_TRUE(!stored || *stored == 0) << total;
    }
}

TEST_F(FP1_3Test, TheRegisteredWindowShowsTotalsAndStoresTheCellBeingTyped) {
    RegisterPartnerScreens();
    const StatementScreenFactory factory = FindStatementScreen(QStringLiteral("TFP1_3"));
    ASSERT_TRUE(factory);
    std::unique_ptr<StatementScreen> screen(factory(context(), nullptr));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("(بيان بالنتائج الخاضعة لضريبة الدخل (الباب الأول  "));
    screen->FormShow();
    // Registration numbers take at most nine characters, as the page prints them in nine boxes.
    for (const F13Section &s : F13Sections())
        for (const char *code : s.Registrations) {
            TTasarihEdit2 *registration = screen->CellEdit(QString::fromLatin1(code));
            ASSERT_TRUE(registration) << code;
            EXPECT_EQ(registration->maxLength(), 9) << code;
        }
    TTasarihEdit2 *revenue = screen->CellEdit(QStringLiteral("F13_4"));
    TTasarihEdit2 *name = screen->CellEdit(QStringLiteral("F13_1"));
    ASSERT_TRUE(revenue && name);
    name->Model().Enter();
    name->Model().EditText(QStringLiteral("Haddad & Co"));
    name->Model().Exit();
    revenue->Model().Enter();
    revenue->Model().EditText(QStringLiteral("2500"));
    EXPECT_EQ(screen->Cells()[QStringLiteral("F13_25")].Text(), QStringLiteral("2,500"));
    screen->done(0);
    EXPECT_EQ(StoredAmount(QStringLiteral("F13_4")), 2500);
    const std::optional<double> total = StoredAmount(QStringLiteral("F13_25"));
    EXPECT_TRUE(!total || *total == 0);
    QObject owner;
    TTblPartnersAccCompnt cells(&owner, &fx.company());
    ASSERT_TRUE(LookUpPartnerCell(cells, logic.get(), QStringLiteral("F13_1"), PartnerLookup::PerYear));
    EXPECT_EQ(cells.FldRdString(TTblPartnersAccCompnt::IDENTIF), QStringLiteral("Haddad & Co"));
}

// The printed totals against the same formulas: one year a case, the share column full in each.
TEST_F(FP1_3Test, EachPrintedTotalAddsExactlyItsFourLines) {
    const QString p1 = QStringLiteral("P1");
    fx.workingYears.clear();
    for (int i = 0; i < int(std::size(kTotalCases)); ++i) {
        const int year = 2001 + i;
        fx.workingYears << QString::number(year);
        for (const char *share : kShareCells) fx.AddCell(QString::fromLatin1(share), p1, year, 50);
        for (int n = 0; n < 4; ++n) fx.AddCell(QString::fromLatin1(kTotalCases[i].operands[n]), p1, year, kOperandAmounts[n]);
    }
    logic->FillPartnerYears();
    auto layout = CreateLayout<TFPartnersF1P3>(printContext);
    for (int i = 0; i < int(std::size(kTotalCases)); ++i) {
        const TotalCase &k = kTotalCases[i];
        SCOPED_TRACE(k.total);
        SelectYear(QString::number(2001 + i));
        const report::FieldMap f = layout->evaluate();
        // A negative line prints in parentheses and reduces its column's total.
        EXPECT_EQ(f.text(QString::fromLatin1(k.operands[1])), QStringLiteral("(250)"));
        EXPECT_EQ(f.text(QString::fromLatin1(k.operands[0])), QStringLiteral("1,000"));
        for (int t = 0; t < int(F13Totals.size()); ++t) {
            const QString label = TFPartnersF1P3::SumLabelOf(t);
            EXPECT_EQ(f.text(label), qstrcmp(F13Totals[size_t(t)].Total, k.total) == 0 ? QStringLiteral("787") : QStringLiteral("0"))
                << label.toStdString() << ' ' << F13Totals[size_t(t)].Total;
            EXPECT_DOUBLE_EQ(f.value(label), 0) << label.toStdString();
        }
    }
}

TEST_F(FP1_3Test, EmptyPagePrintsZeroTotalsAndBlankLines) {
    const report::FieldMap f = Printed();
    for (int t = 0; t < int(F13Totals.size()); ++t) EXPECT_EQ(f.text(TFPartnersF1P3::SumLabelOf(t)), QStringLiteral("0")) << t;
    int lines = 0;
    for (const F13Section &s : F13Sections()) {
        for (int line = 0; line < 4; ++line) {
            EXPECT_EQ(f.text(QString::fromLatin1(s.Names[size_t(line)])), QString()) << s.Names[size_t(line)];
            EXPECT_EQ(f.text(QString::fromLatin1(s.Registrations[size_t(line)])), QStringLiteral("|_|_|_|_|_|_|_|_|_|"));
            for (const F13Column &column : s.Columns) {
                EXPECT_EQ(f.text(column.CellOf(line)), QString()) << column.CellOf(line).toStdString();
                ++lines;
            }
        }
    }
    EXPECT_EQ(lines, 48);
}

// The layout adds the stored amounts, as the screen does: 0.6 twice prints 1 as a total.
TEST_F(FP1_3Test, PrintedTotalsAddTheStoredAmounts) {
    fx.AddCell(QStringLiteral("F13_54"), QStringLiteral("P1"), 2023, 0.6);
    fx.AddCell(QStringLiteral("F13_59"), QStringLiteral("P1"), 2023, 0.6);
    const report::FieldMap f = Printed();
    EXPECT_EQ(f.text(QStringLiteral("F13_54")), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("F13_54")), 0.6);
    EXPECT_EQ(f.text(QStringLiteral("Sum8")), QStringLiteral("1"));
}

TEST_F(FP1_3Test, RegistrationsByYearSignatoryInEveryYear) {
    const QString p1 = QStringLiteral("P1");
    // The signatory was entered on page 1 while 2022 was selected.
    fx.AddCell(QStringLiteral("FCOMPSIGNNAME"), p1, 2022, 0, QStringLiteral("سامي حداد"));
    fx.AddCell(QStringLiteral("FCOMPSIGNPOST"), p1, 2022, 0, QStringLiteral("مدير"));
    fx.AddCell(QStringLiteral("FCOMPSIGNREGIST"), p1, 2022, 0, QStringLiteral("987654321"));
    fx.AddCell(QStringLiteral("F13_1"), p1, 2023, 0, QStringLiteral("Haddad & Co"));
    fx.AddCell(QStringLiteral("F13_2"), p1, 2023, 0, QStringLiteral("12345"));
    fx.AddCell(QStringLiteral("F13_96"), p1, 2023, 0, QStringLiteral("1234567890"));
    struct Case {
        const char *label;
        const char *in2022;
        const char *in2023;
    };
    const Case cases[] = {
        {"FCOMPSIGNNAME", "سامي حداد", "سامي حداد"},
        {"FCOMPSIGNPost", "مدير", "مدير"},
        {"FCOMPSIGNREGIST", "|1|2|3|4|5|6|7|8|9|", "|1|2|3|4|5|6|7|8|9|"},
        {"F13_1", "", "Haddad & Co"},
        {"F13_2", "|_|_|_|_|_|_|_|_|_|", "|5|4|3|2|1|_|_|_|_|"},
        {"F13_96", "|_|_|_|_|_|_|_|_|_|", "1234567890"},  // too long for the boxes: whole
    };
    auto layout = CreateLayout<TFPartnersF1P3>(printContext);
    for (const char *year : {"2022", "2023"}) {
        SelectYear(QString::fromLatin1(year));
        const report::FieldMap f = layout->evaluate();
        for (const Case &c : cases)
            EXPECT_EQ(f.text(QString::fromLatin1(c.label)), QString::fromUtf8(qstrcmp(year, "2022") == 0 ? c.in2022 : c.in2023))
                << year << ' ' << c.label;
    }
}

TEST_F(FP1_3Test, StaticWordingOnOnePage) {
    ASSERT_TRUE(report::ReportFontAvailable());
    auto layout = CreateLayout<TFPartnersF1P3>(printContext);
    QStringList texts;
    const report::FieldMap map = layout->evaluate();
    for (const report::Field &field : map.fields())
        if (field.kind == report::ElementKind::StaticText) texts << field.text;
    for (const char *text :
         {"الجمهورية اللبنانية ", "ف1", "صفحة 4/3", "(بيان بالنتائج الخاضعة لضريبة الدخل (الباب الأول  ",
          "أ- نتائج من شركات أشخاص خاضعة للضريبة على طريقة الربح الحقيقي",
          "د- نتائج من مؤسسات ومهن تجارية وصناعية وغير تجارية خاضعة لطريقة الربح المقدر", "إسم الشركة", "رقم تسجيل المؤسسة",
          "إسم المؤسسة/المهنة", "(لدى  وزارة المالية )", "نسبة", "الشراكة", "(تفرغ عن أصول (5", "(تفرغ عن أصول (4",
          "الخاضع للضريبة", "الأرباح المقدرة قبل التنزيل", "(1)", "(6)", "100", "290", "*",
          "أنا الموقع أدناه أشهد بصحة المعلومات التي ينطوي عليها هذا التصريح ", "الاسم", "الصفة", "رقم التسجيل الشخصي",
          "(لدى وزارة المالية)", "التوقيع"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(texts.count(QStringLiteral("المجموع")), 4);
    const report::ReportDocument doc = layout->generate();
    EXPECT_EQ(doc.pageCount(), 1);
    QTemporaryDir dir;
    EXPECT_TRUE(report::writePdf(doc, dir.filePath(QStringLiteral("f1p3.pdf"))));
}
