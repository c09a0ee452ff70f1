// The partners' register: control states, new years, and the register over a fixture company
// (create, modify, delete, the duplicate code, type-M years, cells kept after a delete).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>

#include "core/tables/company_tables.h"
#include "partners/partners_form.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/partner_screen_list.h"
#include "partners_fixture.h"
#include "platform/ui/data_grid.h"
#include "statements/screens/statement_dispatch.h"
#include "support/dialog_fit.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The expected states while nothing is being edited. The arguments are expected results rather
// than inputs: for an empty register with years listed, aYears is still false, because a year is
// of no use without a person.
PartnerControlStates Browse(bool aPartners, bool aYears, bool aF3, bool aNewYearBox) {
    PartnerControlStates s;
    s.CreateEnabled = true;
    s.ModifyEnabled = s.DeleteEnabled = aPartners;
    s.PrintButtonsVisible = true;
    s.PrintButtonsEnabled = aYears;
    s.YearLabelEnabled = s.NewYearBoxEnabled = aPartners;
    s.YearComboEnabled = aYears;
    s.NewYearBoxVisible = aNewYearBox;
    s.StatementButtonsEnabled = aYears;
    s.BitBtnF3Enabled = aF3;
    return s;
}

// The expected states while a person is created or modified. What is not set here keeps the
// default of PartnerControlStates, so a changed default there changes what these cases expect.
PartnerControlStates Editing(bool aCodeEnabled, bool aNewYearBox) {
    PartnerControlStates s;
    s.OkVisible = s.CancelVisible = true;
    s.PrintButtonsVisible = true;  // shown, disabled
    s.CodeEnabled = aCodeEnabled;
    s.NameEnabled = true;
    s.NewYearBoxVisible = aNewYearBox;
    return s;
}

}  // namespace

TEST(PartnerControlStates, FollowModeRegisterAndType) {
    struct Case {
        const char *what;
        bool editing, inserting, partners, years;
        char type;
        PartnerControlStates expected;
    };
    // The four flags are editing, inserting, partners and years. BitBtnF3 needs both years and a
    // type with a screen behind it: with the same flags it is on for B and M and off for C and H.
    // The new-year box follows type M alone and shows even before the first establishment exists.
    const Case cases[] = {
        {"empty register", false, false, false, false, 'B', Browse(false, false, false, false)},
        {"empty register, years listed", false, false, false, true, 'C', Browse(false, false, false, false)},
        {"persons without years", false, false, true, false, 'C', Browse(true, false, false, false)},
        {"type-M person without cells", false, false, true, false, 'M', Browse(true, false, false, true)},
        {"type-B person with years", false, false, true, true, 'B', Browse(true, true, true, false)},
        {"type-M person with years", false, false, true, true, 'M', Browse(true, true, true, true)},
        {"type-C person with years: no أ 49", false, false, true, true, 'C', Browse(true, true, false, false)},
        {"type-H person with years", false, false, true, true, 'H', Browse(true, true, false, false)},
        {"creating", true, true, true, true, 'B', Editing(true, false)},
        {"creating an establishment", true, true, false, false, 'M', Editing(true, true)},
        {"modifying: the code stays", true, false, true, true, 'B', Editing(false, false)},
    };
    // The whole structure is compared at once, so a control that changes by mistake fails the case
    // even if the case is about another one.
    for (const Case &c : cases)
        EXPECT_EQ(PartnerControlStatesOf(c.editing, c.inserting, c.partners, c.years, QLatin1Char(c.type)), c.expected)
            << c.what;
}

// Checks in one place what depends on the company type, so a change to one type that spills over
// to another is caught.
TEST(PartnerTypeInfo, WordingScreensAndLayoutsByType) {
    struct Case {
        char type;
        // An empty f3Screen means the type has no screen behind BitBtnF3. Types C and A still show
        // the أ49 caption, so the caption says nothing about whether the button leads anywhere.
        const char *create, *bitBtnF3, *f3Screen;
        QStringList layouts;
    };
    const QStringList common = {kCoverLayout, kF1Page1Layout, kF1Page2Layout, kF1Page3Layout, kF1Page4Layout};
    const QStringList tail = {kF4Layout, kF21Layout, kF26Layout};
    // The differences lie only in the place of one layout: M has ف3 before the tail, B has أ 49
    // after it, C and A have the common part and the tail alone.
    const Case cases[] = {
        {'M', "خلق مؤسسة", "تصريح ف3", "TFormF3", common + QStringList{kF3Layout} + tail},
        {'B', "خلق شريك", "تصريح أ49", "TFA49", common + tail + QStringList{kA49Layout}},
        {'C', "خلق شريك", "تصريح أ49", "", common + tail},
        {'A', "خلق شريك", "تصريح أ49", "", common + tail},
    };
    for (const Case &c : cases) {
        const PartnerTypeInfo info = PartnerTypeInfoOf(QLatin1Char(c.type));
        EXPECT_EQ(info.CreateCaption, QString::fromUtf8(c.create)) << c.type;
        EXPECT_EQ(info.BitBtnF3Caption, QString::fromUtf8(c.bitBtnF3)) << c.type;
        EXPECT_EQ(PartnerScreenOf(QStringLiteral("BitBtnF3"), QLatin1Char(c.type)), QString::fromUtf8(c.f3Screen)) << c.type;
        EXPECT_EQ(info.PrintedLayouts, c.layouts) << c.type;
    }
    EXPECT_EQ(PartnerTypeInfoOf(QLatin1Char('M')).DeleteCaption, QStringLiteral("إلغاء مؤسسة"));
    EXPECT_EQ(PartnerScreenOf(QStringLiteral("BtnF1"), QLatin1Char('C')), QStringLiteral("TFP1_1"));
    EXPECT_EQ(PartnerScreenOf(QStringLiteral("BitBtnF4"), QLatin1Char('M')), QStringLiteral("TFF4"));
}

TEST(PartnerNewYear, OnlyFourDigitYearsInRange) {
    // Both ends of the range, 1900 and 2072, are valid. The text must be exactly four digits and
    // is not trimmed, so " 2024" fails although its number is in range.
    const std::pair<const char *, bool> cases[] = {
        {"1899", false}, {"2073", false}, {"1900", true}, {"2072", true}, {"2024", true},
        {"20", false},   {"2a", false},   {"", false},    {"20245", false}, {" 2024", false},
    };
    for (const auto &[text, valid] : cases) EXPECT_EQ(IsValidNewYear(QString::fromLatin1(text)), valid) << text;
    EXPECT_TRUE(NewYearKeyPasses(QLatin1Char('7')));
    // Backspace must pass the key filter, or a typed digit could not be taken back.
    EXPECT_TRUE(NewYearKeyPasses(QChar(0x08)));
    EXPECT_FALSE(NewYearKeyPasses(QLatin1Char('a')));
    EXPECT_FALSE(NewYearKeyPasses(QChar(0x0663)));  // an Arabic-Indic digit is no year digit here
}

TEST(PartnerNewYear, AddedOnceAndTheHighestSelected) {
    PartnerCompany fx(QLatin1Char('M'));
    fx.AddPartner(QStringLiteral("E1"), QStringLiteral("Shop"));
    fx.AddCell(QStringLiteral("P1_1"), QStringLiteral("E1"), 2023);
    // No working years are supplied: for type M the list comes from the person's cells, here the
    // single year 2023.
    PartnersRegisterLogic logic(&fx.company(), QLatin1Char('M'), {});
    ASSERT_EQ(logic.Years(), QStringList{QStringLiteral("2023")});

    EXPECT_FALSE(logic.ApplyNewYear(QStringLiteral("20")));
    // An accepted year is sorted into the list, and the highest year is then selected, not the one
    // just added: 2021 goes in and 2023 stays current.
    EXPECT_TRUE(logic.ApplyNewYear(QStringLiteral("2021")));
    EXPECT_EQ(logic.Years(), (QStringList{QStringLiteral("2021"), QStringLiteral("2023")}));
    EXPECT_EQ(logic.PartnerYearText(), QStringLiteral("2023"));
    // Moves the selection to 2021 first. Without this, 2023 would already be current and the check
    // below could not show that it is selected again.
    logic.SelectYear(0);
    EXPECT_TRUE(logic.ApplyNewYear(QStringLiteral("2021")));  // listed: not doubled, the highest again
    EXPECT_EQ(logic.Years().size(), 2);
    EXPECT_EQ(logic.PartnerYearText(), QStringLiteral("2023"));
    // A year without a cell lives only in the list: the next rebuild drops it.
    logic.PartnerChanged();
    EXPECT_EQ(logic.Years(), QStringList{QStringLiteral("2023")});
}

TEST(PartnerYears, TypeMTakesThePersonsCellYearsOthersTheWorkingYears) {
    PartnerCompany fx(QLatin1Char('M'));
    // The apostrophe would break a query that pasted the code into its text; the years must be
    // found for such a code too.
    const QString quoted = QStringLiteral("O'NEIL");
    fx.AddPartner(quoted, QStringLiteral("Quoted"));
    fx.AddPartner(QStringLiteral("Z9"), QStringLiteral("Other"));
    // Two cells of 2022 must give one entry, and 2020, written after them, must be listed before
    // it. Z9's 2019 must not appear under this person.
    fx.AddCell(QStringLiteral("P1_1"), quoted, 2022);
    fx.AddCell(QStringLiteral("P1_2"), quoted, 2022);
    fx.AddCell(QStringLiteral("P1_1"), quoted, 2020);
    fx.AddCell(QStringLiteral("P1_1"), QStringLiteral("Z9"), 2019);
    {
        // The working years 2022 and 2023 are offered here as well, but the result is 2020 and
        // 2022, so type M does not use them. The inner block ends this logic before the next one
        // opens on the same company.
        PartnersRegisterLogic logic(&fx.company(), QLatin1Char('M'), [&fx] { return fx.workingYears; });
        ASSERT_EQ(logic.CurrentPartnerCode(), quoted);
        EXPECT_EQ(logic.Years(), (QStringList{QStringLiteral("2020"), QStringLiteral("2022")}));
        EXPECT_EQ(logic.PartnerYearText(), QStringLiteral("2022"));
        logic.Partners().next();
        logic.PartnerChanged();
        EXPECT_EQ(logic.Years(), QStringList{QStringLiteral("2019")});
    }
    // The same company and person, but the logic is told type B: the cells no longer matter and
    // the working years are taken as they stand.
    PartnersRegisterLogic logic(&fx.company(), QLatin1Char('B'), [&fx] { return fx.workingYears; });
    EXPECT_EQ(logic.Years(), fx.workingYears);
    EXPECT_EQ(logic.PartnerYearText(), QStringLiteral("2023"));
    EXPECT_EQ(logic.States().NewYearBoxVisible, false);
}

class PartnersFormTest : public ::testing::Test {
protected:
    // The recorded prompts are shared by all tests in the process, so each one starts by clearing
    // what the last left behind.
    void SetUp() override { scriptedPrompts().clear(); }
    // Returns every balloon since the last clear, oldest first; a test that has already caused one
    // looks at back() or at the size.
    QStringList balloons() const { return scriptedPrompts().texts(RecordedPrompt::Balloon); }
};

TEST_F(PartnersFormTest, CreateModifyAndDeleteWithTheirBalloons) {
    PartnerCompany fx(QLatin1Char('B'));
    // The callback holds fx by reference, so the company is declared first and outlives the form.
    TPartnersForm form(fx.ws(), nullptr, [&fx] { return fx.workingYears; });
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("التصاريح الشخصية"));
    EXPECT_FALSE(form.BtnPartnerModify->isEnabled());
    EXPECT_FALSE(form.OnScreenBtn->isEnabled());
    EXPECT_FALSE(form.BitBtnF3->isEnabled());
    EXPECT_EQ(form.BitBtnF3->text(), QStringLiteral("تصريح أ49"));

    // Fixed, its buttons whole, browsing, editing a partner or opening a new year: no resize bar under them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(test::DialogMisfits(form), QStringList());

    form.BtnPartnerCreateClick();
    EXPECT_TRUE(form.CodeTxt->isEnabled());
    EXPECT_TRUE(form.BtnOk->isVisibleTo(&form));
    // Starting to edit brings OK and Cancel into sight; the events are run so that the layout has
    // settled before it is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(test::DialogMisfits(form), QStringList());
    form.CodeTxt->setText(QStringLiteral("  P1 "));
    // The caption of OK follows the fields: it offers a check while the name is missing and turns
    // into an agreement once code and name are both there.
    EXPECT_EQ(form.BtnOk->text(), QStringLiteral("تدقيق"));
    // Refused without leaving edit mode. The balloon is tied to the name field, the one that has
    // to be filled, and a second press with a name goes through.
    form.BtnOkClick();  // no name
    EXPECT_EQ(balloons(), QStringList{QStringLiteral("الرجاء إدخال اسم الشريك")});
    EXPECT_EQ(scriptedPrompts().all().back().caption, QStringLiteral("Warning"));
    EXPECT_EQ(scriptedPrompts().all().back().icon, BalloonIcon::Warning);
    EXPECT_EQ(scriptedPrompts().all().back().control, form.NameTxt);
    form.NameTxt->setText(QStringLiteral("Sami"));
    EXPECT_EQ(form.BtnOk->text(), QStringLiteral("موافقة"));
    form.BtnOkClick();
    EXPECT_EQ(fx.PartnerCount(), 1);
    EXPECT_EQ(form.Logic().CurrentPartnerCode(), QStringLiteral("P1"));  // trimmed
    EXPECT_FALSE(form.Logic().Editing());
    EXPECT_TRUE(form.OnScreenBtn->isEnabled());
    EXPECT_TRUE(form.BitBtnF3->isEnabled());
    // With a person saved, the working years 2022 and 2023 are listed and the last one is
    // selected.
    EXPECT_EQ(form.ComboTaabiiatYear->currentText(), QStringLiteral("2023"));

    form.BtnPartnerCreateClick();
    form.CodeTxt->clear();
    form.BtnOkClick();
    EXPECT_EQ(balloons().back(), QStringLiteral("الرجاء إدخال الرمز"));
    // Cancelling adds no record and puts the current person's code back into the field that was
    // emptied.
    form.BtnCancelClick();
    EXPECT_EQ(fx.PartnerCount(), 1);
    EXPECT_EQ(form.CodeTxt->text(), QStringLiteral("P1"));

    form.BtnPartnerModifyClick();
    // The cells are found by the partner's code, so it cannot be changed here; only the name can.
    EXPECT_FALSE(form.CodeTxt->isEnabled());
    form.NameTxt->setText(QStringLiteral("Sami Haddad"));
    form.BtnOkClick();
    EXPECT_EQ(form.Logic().CurrentPartnerName(), QStringLiteral("Sami Haddad"));
    // Still one record: the change was written into it, not added as a new one.
    EXPECT_EQ(fx.PartnerCount(), 1);

    // The answer has to be set before the click, as the question is asked within it.
    scriptedPrompts().answer({false});
    form.BtnPartnerDeleteClick();
    EXPECT_EQ(fx.PartnerCount(), 1);
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Confirm).back(), QStringLiteral("هل فعلاً تريد إلغاء هذا الشريك"));
    scriptedPrompts().answer({true});
    form.BtnPartnerDeleteClick();
    EXPECT_EQ(fx.PartnerCount(), 0);
    EXPECT_FALSE(form.BtnPartnerDelete->isEnabled());
    EXPECT_FALSE(form.OnScreenBtn->isEnabled());
    // The working years still exist, but without a person the register lists none of them, so the
    // statement and print buttons have nothing to work on.
    EXPECT_EQ(form.ComboTaabiiatYear->count(), 0);
}

TEST_F(PartnersFormTest, OkRightAfterADuplicateCodeRefusesIt) {
    PartnerCompany fx(QLatin1Char('C'));
    fx.AddPartner(QStringLiteral("P1"), QStringLiteral("First"));
    TPartnersForm form(fx.ws(), nullptr, [&fx] { return fx.workingYears; });
    form.show();
    form.BtnPartnerCreateClick();
    form.CodeTxt->setText(QStringLiteral("P1 "));
    // Leaving the field trims the code and warns at once, but does not hold the user there.
    form.CodeTxtExit();
    EXPECT_EQ(form.CodeTxt->text(), QStringLiteral("P1"));
    EXPECT_EQ(balloons(), QStringList{QStringLiteral("Partner code already exists")});
    form.NameTxt->setText(QStringLiteral("Second"));
    // OK tests the code again instead of relying on the earlier warning, hence a second balloon.
    // The form stays in edit mode, so the code can be corrected.
    form.BtnOkClick();
    EXPECT_EQ(balloons().size(), 2);
    EXPECT_EQ(balloons().back(), QStringLiteral("Partner code already exists"));
    EXPECT_TRUE(form.Logic().Editing());
    EXPECT_EQ(fx.PartnerCount(), 1);
    EXPECT_TRUE(scriptedPrompts().texts(RecordedPrompt::Message).isEmpty()) << scriptedPrompts().texts(RecordedPrompt::Message).join(QLatin1Char('|')).toStdString();
}

TEST_F(PartnersFormTest, ADeletedPersonsCellsAreFoundByANewPersonOfThatCode) {
    PartnerCompany fx(QLatin1Char('M'));
    fx.AddPartner(QStringLiteral("E1"), QStringLiteral("Shop"));
    fx.AddCell(QStringLiteral("P1_1"), QStringLiteral("E1"), 2021, 5);
    // The working years do not include 2021, so when that year shows up at the end it can only
    // come from the cell that was kept.
    TPartnersForm form(fx.ws(), nullptr, [&fx] { return fx.workingYears; });
    form.show();
    EXPECT_EQ(form.BitBtnF3->text(), QStringLiteral("تصريح ف3"));
    EXPECT_EQ(form.BtnPartnerCreate->text(), QStringLiteral("خلق مؤسسة"));
    scriptedPrompts().answer({true});
    form.BtnPartnerDeleteClick();
    EXPECT_EQ(fx.PartnerCount(), 0);
    // Deleting a person removes the register's record alone; the cells stay in their table under
    // the code.
    EXPECT_EQ(fx.CellCount(QStringLiteral("E1")), 1);

    form.BtnPartnerCreateClick();
    form.CodeTxt->setText(QStringLiteral("E1"));
    form.NameTxt->setText(QStringLiteral("Shop again"));
    form.BtnOkClick();
    // The new record has the same code, so the old cells belong to it at once, and their year is
    // listed and selected without being entered.
    EXPECT_EQ(form.ComboTaabiiatYear->currentText(), QStringLiteral("2021"));
    EXPECT_TRUE(form.BtnF1->isEnabled());
}

TEST_F(PartnersFormTest, NewYearPanelOfAnEstablishment) {
    PartnerCompany fx(QLatin1Char('M'));
    fx.AddPartner(QStringLiteral("E1"), QStringLiteral("Shop"));
    // No working years are passed: an establishment gets its years from its cells, and this one
    // has none yet.
    TPartnersForm form(fx.ws());
    form.show();
    EXPECT_FALSE(form.ComboTaabiiatYear->isEnabled());  // no cell yet: no year
    EXPECT_FALSE(form.BtnF1->isEnabled());
    form.ChkCreateNewYear->setChecked(true);
    // In Qt setChecked does not send the clicked signal, so the handler is called by hand.
    form.ChkCreateNewYearClick();
    EXPECT_TRUE(form.NewYearPnl->isVisible());

    // One past the last valid year. The refusal leaves the year list empty.
    form.TaabiatYear->setText(QStringLiteral("2073"));
    form.ApplyNewYearClick();
    EXPECT_EQ(balloons(), QStringList{QStringLiteral("سنة غير صالحة")});
    EXPECT_EQ(form.ComboTaabiiatYear->count(), 0);

    form.TaabiatYear->clear();
    // The two digits are accepted first; the letter then clears the whole field, not just itself.
    QTest::keyClicks(form.TaabiatYear, QStringLiteral("20a"));
    EXPECT_TRUE(form.TaabiatYear->text().isEmpty());  // a typed letter empties the field

    form.TaabiatYear->setText(QStringLiteral("2024"));
    form.ApplyNewYearClick();
    // The first year of an establishment that has no cells: it is selected, the box and the panel
    // close, and the statement buttons open, so that the first cell can be typed.
    EXPECT_EQ(form.ComboTaabiiatYear->currentText(), QStringLiteral("2024"));
    EXPECT_TRUE(form.ComboTaabiiatYear->isEnabled());
    EXPECT_FALSE(form.ChkCreateNewYear->isChecked());
    EXPECT_FALSE(form.NewYearPnl->isVisible());
    EXPECT_TRUE(form.BtnF1->isEnabled());
    EXPECT_EQ(form.Logic().PartnerYearText(), QStringLiteral("2024"));
}

// The register is a single form for the process. It must be freed before fx goes, as it works on
// that company, and the next test expects to find none.
TEST_F(PartnersFormTest, EnsureCreatesTheOneRegisterAndFreeClearsIt) {
    PartnerCompany fx(QLatin1Char('B'));
    EXPECT_EQ(PartnersForm(), nullptr);
    TPartnersForm &form = EnsurePartnersForm(fx.ws(), nullptr);
    EXPECT_EQ(&EnsurePartnersForm(fx.ws(), nullptr), &form);
    EXPECT_EQ(PartnersForm(), &form);
    FreePartnersForm();
    EXPECT_EQ(PartnersForm(), nullptr);
}

TEST_F(PartnersFormTest, StatementButtonsOpenTheirScreenWithTheRegisterAsPartnerKey) {
    PartnerCompany fx(QLatin1Char('B'));
    fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
    TPartnersForm form(fx.ws(), nullptr, [&fx] { return fx.workingYears; });
    QStringList opened;
    const CellPartnerProvider *seen = nullptr;
    RegisterPartnerScreens();
    // Screen factories are registered for the whole process. The real ones are kept here before
    // the stubs replace them and are put back at the end.
    std::map<QString, StatementScreenFactory> real;
    for (const char *screen : {"TFP1_1", "TFA49"}) real[QString::fromLatin1(screen)] = FindStatementScreen(QString::fromLatin1(screen));
    for (const char *screen : {"TFP1_1", "TFA49"})
        RegisterStatementScreen(QString::fromLatin1(screen), [&opened, &seen, screen](const CellContext &aContext, QWidget *) {
            // The stub writes into locals of this test, so it must not stay registered once they
            // are gone.
            opened << QString::fromLatin1(screen);
            seen = aContext.Partners();
            // Returns no screen: the test is about which factory is asked and with what context.
            // The cast gives the lambda the pointer type a factory returns.
            return static_cast<StatementScreen *>(nullptr);
        });
    form.StatementButtonClick(QStringLiteral("BtnF1"));
    form.StatementButtonClick(QStringLiteral("BitBtnF3"));
    // A screen not stubbed here runs (and closes at once) through the runner, recording nothing.
    form.SetScreenRunner([](StatementScreen &) {});
    form.StatementButtonClick(QStringLiteral("BtnF26"));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TFP1_1"), QStringLiteral("TFA49")}));
    ASSERT_EQ(seen, form.PartnerProvider());
    EXPECT_EQ(seen->CurrentPartnerCode(), QStringLiteral("P1"));
    EXPECT_EQ(seen->PartnerYearText(), QStringLiteral("2023"));
    // The statement screens work on the register's own partner cell table, not on a second cursor.
    EXPECT_EQ(seen->PartnerCellTable(), &form.Logic().PartnerCells());
    form.ComboTaabiiatYear->setCurrentIndex(0);
    EXPECT_EQ(seen->PartnerYearText(), QStringLiteral("2022"));  // read live
    // The real screens again, for the tests that open them.
    for (const auto &[screen, factory] : real) RegisterStatementScreen(screen, factory);
}

TEST(PartnersLauncher, TheStatementTabsButtonReachesTheRegisteredLauncher) {
    PartnerCompany fx(QLatin1Char('C'));
    int launched = 0;
    // Adds 1 only if the workspace passed on is the very one of this company; a copy would add 0
    // and fail the check.
    SetPartnersLauncher([&launched, &fx](TZelWorkspace &aWs, QWidget *) { launched += &aWs == &fx.ws(); });
    WorkspaceStatementHost host(fx.ws(), nullptr);
    host.PartnersBtnClick();
    EXPECT_EQ(launched, 1);
    // With an empty launcher the button does nothing and the count stays at 1. It also drops the
    // lambda, which refers to locals of this test.
    SetPartnersLauncher({});
    host.PartnersBtnClick();
    EXPECT_EQ(launched, 1);
}

// The print buttons keep their place while a person is created, disabled until it is saved.
TEST_F(PartnersFormTest, PrintButtonsStayInTheWindowWhileAPersonIsCreated) {
    PartnerCompany fx(QLatin1Char('B'));
    fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
    TPartnersForm form(fx.ws(), nullptr, [&fx] { return fx.workingYears; });
    form.show();
    // The layout is activated and the events are run first, since a button's place is out of date
    // right after controls are shown or hidden. The button must then be visible and lie wholly
    // within the form; one cut off at the edge does not count.
    const auto inWindow = [&form](QPushButton *aButton) {
        form.layout()->activate();
        QApplication::processEvents();
        const QRect place(aButton->mapTo(&form, QPoint(0, 0)), aButton->size());
        return aButton->isVisible() && form.rect().contains(place);
    };
    ASSERT_TRUE(inWindow(form.OnScreenBtn) && inWindow(form.OnPrinterBtn));
    // Place and size while browsing, kept to compare with edit mode: the print buttons may be
    // disabled there but must not move or shrink.
    const QRect before(form.OnScreenBtn->mapTo(&form, QPoint(0, 0)), form.OnScreenBtn->size());

    form.BtnPartnerCreateClick();
    ASSERT_TRUE(form.Logic().Editing());
    for (QPushButton *button : {form.OnScreenBtn, form.OnPrinterBtn}) {
        EXPECT_TRUE(inWindow(button)) << button->objectName().toStdString();
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();  // nothing to print before saving
    }
    EXPECT_EQ(QRect(form.OnScreenBtn->mapTo(&form, QPoint(0, 0)), form.OnScreenBtn->size()), before);
    // OK and Cancel have to find room beside the print buttons, without pushing anything out of
    // the window.
    EXPECT_TRUE(inWindow(form.BtnOk) && inWindow(form.BtnCancel));

    form.CodeTxt->setText(QStringLiteral("P2"));
    form.NameTxt->setText(QStringLiteral("Rana"));
    form.BtnOkClick();
    EXPECT_FALSE(form.Logic().Editing());
    // Saving ends the edit mode, and with a current person and a year there is something to print
    // again.
    EXPECT_TRUE(inWindow(form.OnScreenBtn) && form.OnScreenBtn->isEnabled());
}
