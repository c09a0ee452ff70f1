// Page 2 of ف 1 over one person of a type-A company: the entry screen TFP1_2 and the layout
// TFPartnersF1P2 on the same cells. Dependants are kept for every year and their deduction dates
// per year; the check boxes are independent; the screen's total and the printed one agree.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTemporaryDir>

#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "partners/layouts/partner_layout.h"
#include "partners/layouts/personal_f1_page2.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/fp1_2.h"
#include "partners/screens/partner_screen_list.h"
#include "partners_fixture.h"
#include "platform/report/report_output.h"
#include "printing/print_preview_queue.h"
#include "statements/cells/bound_controls.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/statement_dispatch.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

const QString kPerson = QStringLiteral("P1");

class F1Page2Test : public ::testing::Test {
protected:
    F1Page2Test() {
        fx.AddPartner(kPerson, QStringLiteral("Sami"));
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('A'), [this] { return fx.workingYears; });
        print.settings = &settings;
        print.companyType = QLatin1Char('A');
        print.company = &fx.company();
        print.queue = &queue;
        print.cells.emplace(CellCursors{}, QStringLiteral("2023"), logic.get());
    }

    CellContext context() { return CellContext(fx.ws(), logic.get()); }
    void SelectYear(const QString &aYear) { logic->SelectYear(logic->Years().indexOf(aYear)); }
    report::FieldMap Printed() { return CreateLayout<TFPartnersF1P2>(print)->evaluate(); }

    // The person's cell now: "<none>" without a record, else its IDENTIF, or its amount with aAmount.
    QString Stored(const QString &aCode, PartnerLookup aLookup, bool aAmount = false) {
        QObject owner;
        TTblPartnersAccCompnt cells(&owner, &fx.company());
        if (!LookUpPartnerCell(cells, logic.get(), aCode, aLookup)) return QStringLiteral("<none>");
        return aAmount ? QString::number(cells.FldRdAmount(TTblPartnersAccCompnt::AMOUNT).toDouble())
                       : cells.FldRdString(TTblPartnersAccCompnt::IDENTIF);
    }

    std::unique_ptr<StatementScreen> OpenWindow() {
        RegisterPartnerScreens();
        const StatementScreenFactory factory = FindStatementScreen(QStringLiteral("TFP1_2"));
        return std::unique_ptr<StatementScreen>(factory ? factory(context(), nullptr) : nullptr);
    }

    ScriptedPrompts &prompts = scriptedPrompts();
    PartnerCompany fx{QLatin1Char('A')};
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext print;
};

}  // namespace

TEST_F(F1Page2Test, ADependantEnteredInOneYearShowsAndPrintsInEveryYear) {
    // Entered while 2022 was selected.
    const std::pair<const char *, const char *> kept[] = {
        {"F12_1", "رامي"}, {"F12_2", "حداد"}, {"F12_3", "01/02/2010"}, {"F12_4", "TRUE"}, {"F12_5", "FALSE"},
        {"F12_6", "TRUE"}, {"F12_8", "مدرسة"}, {"F12_9", "ثانوي"}, {"F12_12", "TRUE"},
    };
    for (const auto &[code, text] : kept) fx.AddCell(QString::fromLatin1(code), kPerson, 2022, 0, QString::fromUtf8(text));
    fx.AddCell(QStringLiteral("F12_19"), kPerson, 2022, 1500000);
    fx.AddCell(QStringLiteral("F12_17"), kPerson, 2022, 0, QStringLiteral("01/01/2022"));
    fx.AddCell(QStringLiteral("F12_17"), kPerson, 2023, 0, QStringLiteral("01/03/2023"));
    fx.AddCell(QStringLiteral("F12_18"), kPerson, 2023, 0, QStringLiteral("31/12/2023"));

    // The screen, opened in 2023.
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    const ScreenDeclaration declaration = TFP1_2::Declaration();
    auto cells = ScreenCells::Headless(declaration, context());
    const std::pair<const char *, const char *> shown[] = {
        {"F12_1", "رامي"}, {"F12_3", "01/02/2010"}, {"F12_8", "مدرسة"}, {"F12_17", "01/03/2023"},
        {"F12_18", "31/12/2023"}, {"F12_19", "1,500,000"}, {"F12_115", "1,500,000"}, {"F12_20", ""},
    };
    for (const auto &[code, text] : shown) EXPECT_EQ((*cells)[QString::fromLatin1(code)].Text(), QString::fromUtf8(text)) << code;
    BoundControls bound(declaration, *cells);
    bound.Load();
    EXPECT_TRUE(bound.Checked(QStringLiteral("F12_4_1")));
    EXPECT_FALSE(bound.Checked(QStringLiteral("F12_5_1")));
    EXPECT_TRUE(bound.Checked(QStringLiteral("F12_12_1")));
    // The 66 boxes: columns 4 to 7 and 10 to 16 of each row, none on a text, date or amount column.
    const QStringList boxes = bound.BoxNames();
    for (const char *name : {"F12_4_1", "F12_7_1", "F12_10_1", "F12_16_1", "F12_99_1", "F12_111_1"})
        EXPECT_TRUE(boxes.contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"F12_3_1", "F12_8_1", "F12_9_1", "F12_17_1", "F12_19_1", "F12_112_1"})
        EXPECT_FALSE(boxes.contains(QString::fromLatin1(name))) << name;

    // The page, in both years: only the deduction dates change.
    struct Case {
        const char *label;
        const char *in2022;
        const char *in2023;
    };
    const Case cases[] = {
        {"F12_1", "رامي", "رامي"},          {"F12_2", "حداد", "حداد"},   {"F12_3", "2010/02/01", "2010/02/01"},
        {"F12_4", "X", "X"},                {"F12_5", "", ""},           {"F12_6", "X", "X"},
        {"F12_7", "", ""},                  {"F12_8", "مدرسة", "مدرسة"}, {"F12_9", "ثانوي", "ثانوي"},
        {"F12_12", "X", "X"},               {"F12_13", "", ""},
        {"F12_17", "01/01/2022", "01/03/2023"}, {"F12_18", "", "31/12/2023"},
        {"F12_19", "1,500,000", "1,500,000"}, {"SUM1", "1,500,000", "1,500,000"},
        // A row with no entry: blank cells, no mark.
        {"F12_20", "", ""}, {"F12_22", "", ""}, {"F12_23", "", ""}, {"F12_24", "", ""}, {"F12_35", "", ""},
        {"F12_36", "", ""}, {"F12_38", "", ""},
    };
    for (const char *year : {"2022", "2023"}) {
        SelectYear(QString::fromLatin1(year));
        const report::FieldMap f = Printed();
        const bool first = QString::fromLatin1(year) == QStringLiteral("2022");
        for (const Case &c : cases)
            EXPECT_EQ(f.text(QString::fromLatin1(c.label)), QString::fromUtf8(first ? c.in2022 : c.in2023)) << year << ' ' << c.label;
    }
}

TEST_F(F1Page2Test, BoxesLoadOnShowAreIndependentAndAreStoredAtClosing) {
    // Both boxes of the sex pair were ticked in an earlier visit.
    fx.AddCell(QStringLiteral("F12_4"), kPerson, 2022, 0, QStringLiteral("TRUE"));
    fx.AddCell(QStringLiteral("F12_5"), kPerson, 2022, 0, QStringLiteral("TRUE"));
    fx.AddCell(QStringLiteral("F12_12"), kPerson, 2022, 0, QStringLiteral("true"));  // only "TRUE" ticks
    std::unique_ptr<StatementScreen> screen = OpenWindow();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("جدول الأشخاص الذين هم على عاتق المكلف لغاية احتساب التنزيل العائلي"));
    const auto box = [&](const char *aName) {
        QCheckBox *found = screen->CheckBoxNamed(QString::fromLatin1(aName));
        EXPECT_TRUE(found) << aName;
        return found;
    };
    ASSERT_TRUE(box("F12_4_1") && box("F12_5_1") && box("F12_12_1") && box("F12_25_1") && box("F12_26_1"));
    EXPECT_FALSE(screen->CheckBoxNamed(QStringLiteral("F12_17_1")));
    EXPECT_EQ(box("F12_5_1")->text(), QStringLiteral("انثى"));
    screen->FormShow();
    EXPECT_TRUE(box("F12_4_1")->isChecked());
    EXPECT_TRUE(box("F12_5_1")->isChecked());
    EXPECT_FALSE(box("F12_12_1")->isChecked());

    // Row 2: a student both "yes" and "no"; row 6: every status at once.
    box("F12_25_1")->setChecked(true);
    box("F12_26_1")->setChecked(true);
    for (int column = 12; column <= 16; ++column)
        screen->CheckBoxNamed(F12Cell(6, column) + QStringLiteral("_1"))->setChecked(true);
    box("F12_5_1")->setChecked(false);
    screen->FormActivate();  // a message box came and went: the choices stay
    EXPECT_TRUE(box("F12_25_1")->isChecked());
    screen->done(0);

    // Kept for every year, so 2022 prints what was stored while 2023 was selected.
    SelectYear(QStringLiteral("2022"));
    const std::pair<const char *, const char *> stored[] = {
        {"F12_4", "TRUE"}, {"F12_5", "FALSE"}, {"F12_12", "FALSE"}, {"F12_25", "TRUE"}, {"F12_26", "TRUE"},
        {"F12_107", "TRUE"}, {"F12_111", "TRUE"}, {"F12_106", "FALSE"},
    };
    const report::FieldMap f = Printed();
    for (const auto &[code, text] : stored) {
        const QString cell = QString::fromLatin1(code);
        EXPECT_EQ(Stored(cell, PartnerLookup::AllYears), QString::fromUtf8(text)) << code;
        EXPECT_EQ(f.text(cell), QString::fromUtf8(text) == QStringLiteral("TRUE") ? QStringLiteral("X") : QString()) << code;
    }
}

TEST_F(F1Page2Test, ScreenTotalAgreesWithThePrintedTotal) {
    // Deductions with decimals, typed in an earlier visit: the cells show them whole.
    fx.AddCell(QStringLiteral("F12_19"), kPerson, 2022, 1234.6);
    fx.AddCell(QStringLiteral("F12_38"), kPerson, 2022, 0.6);
    std::unique_ptr<StatementScreen> screen = OpenWindow();
    ASSERT_TRUE(screen);
    screen->FormShow();
    ScreenCells &cells = screen->Cells();
    EXPECT_EQ(cells[QStringLiteral("F12_38")].Text(), QStringLiteral("1"));
    EXPECT_EQ(cells[QStringLiteral("F12_115")].Text(), QStringLiteral("1,235"));
    EXPECT_EQ(Printed().text(QStringLiteral("SUM1")), QStringLiteral("1,235"));

    // Leaving a deduction updates the total at once.
    TTasarihEdit2 *last = screen->CellEdit(QStringLiteral("F12_114"));
    ASSERT_TRUE(last);
    last->Model().Enter();
    last->Model().EditText(QStringLiteral("500"));
    last->Model().Exit();
    EXPECT_EQ(cells[QStringLiteral("F12_115")].Text(), QStringLiteral("1,735"));
    screen->done(0);
    EXPECT_EQ(Printed().text(QStringLiteral("SUM1")), QStringLiteral("1,735"));
    // The total is shown only.
    EXPECT_EQ(Stored(QStringLiteral("F12_115"), PartnerLookup::PerYear, true), QStringLiteral("0"));
}

TEST_F(F1Page2Test, StaticWordingBlankFormAndOneLandscapePage) {
    ASSERT_TRUE(report::ReportFontAvailable());
    fx.AddCell(QStringLiteral("F12_1"), kPerson, 2022, 0, QStringLiteral("رامي"));
    fx.AddCell(QStringLiteral("F12_19"), kPerson, 2022, 1000);
    auto layout = CreateLayout<TFPartnersF1P2>(print);
    EXPECT_EQ(layout->paper().orientation, report::Orientation::Landscape);
    QStringList texts;
    report::FieldMap f = layout->evaluate();
    for (const report::Field &field : f.fields())
        if (field.kind == report::ElementKind::StaticText) texts << field.text;
    for (const char *text :
         {"جدول الأشخاص الذين هم على عاتق المكلف لغاية احتساب التنزيل العائلي", "ف1", "صفحة 4/2", "الاسم", "الشهرة",
          "تاريخ الولادة", "الجنس", "ذكر", "انثى", "طالب", "نعم ", "لا", "المؤسسة التعليمية ", "المستوى", "عطل دائم ",
          "الوضع العائلي", "اعزب", "متأهل", "مطلق", "أرمل", "وفاة", "تاريخ الابتداء", "تاريخ الانتهاء", "قيمة التنزيل العائلي",
          "مجموع قيمة التنزيل العائلي", "100      ", "*", "X", "توضع علامة ", "في المكان المناسب", "**",
          "تاريخ إبتداء وإنتهاء التنزيل العائلي", "1", "6"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(texts.count(QStringLiteral("اليوم الشهر السنة")), 6);
    EXPECT_FALSE(f.text(QStringLiteral("RegistNum")).isEmpty());
    EXPECT_EQ(f.text(QStringLiteral("SUM1")), QStringLiteral("1,000"));

    QTemporaryDir dir;
    const report::ReportDocument doc = layout->generate();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(report::writePdf(doc, dir.filePath(QStringLiteral("f1p2.pdf"))));

    settings.PrintBlankForm = true;
    f = layout->evaluate();
    for (const char *name : {"F12_1", "F12_19", "SUM1"}) EXPECT_EQ(f.text(QString::fromLatin1(name)), QString()) << name;
}
