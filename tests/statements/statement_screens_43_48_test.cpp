// Statements 43 and 44 (and the holding variant of 44): the counterpart page's combos over headless
// cells, its totals, boxes, masks and key filters on the windows; statements 47 and 48: the partners'
// lines and totals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <utility>
#include <vector>

#include "cell_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/a47.h"
#include "statements/screens/ch43.h"
#include "statements/screens/ch44.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

using Texts = std::vector<std::pair<const char *, const char *>>;
// The tab character belongs to the items of the address lists and is stored with them, so
// comparisons have to include it.
const QChar kTab(9);

// Shares one new company per test between headless cells, the counterpart page and the windows,
// and reads the records directly to tell what was stored from what is shown.
class Screens4348Test : public ::testing::Test {
protected:
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;

    // Chooses the column by name in the SQL text, as a parameter cannot stand for a column. AMOUNT
    // alone needs its scale of 10000 removed.
    QString Field(const char *aField, const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM AccComponents WHERE CODE = :p0").arg(qstrcmp(aField, "AMOUNT") == 0 ? QStringLiteral("(AMOUNT / 10000.0)") : QString::fromLatin1(aField)),
                     {aCode});
    }
    QString Identif(const QString &aCode) { return Field("IDENTIF", aCode); }
    // Every record, to see that nothing was written.
    QString Dump() {
        // The inner SELECT sorts the records, so equal contents give equal texts. COALESCE is
        // needed because joining a NULL gives NULL, which group_concat skips: a record with one
        // empty column would vanish from the dump.
        return c.Raw(QStringLiteral("SELECT group_concat(CODE || '|' || YEAR || '|' || COALESCE(IDENTIF, '') || '|' || "
                                    "COALESCE(ISOVERRIDEN, '') || '|' || COALESCE(AMOUNT / 10000.0, ''), ';') FROM "
                                    "(SELECT * FROM AccComponents ORDER BY CODE, YEAR)"));
    }
    // Clears the records first, so that each call stands alone and a test can run several screens
    // one after the other.
    void Check(const ScreenDeclaration &aScreen, const Texts &aTyped, const Texts &aShown) {
        c.Raw(QStringLiteral("DELETE FROM AccComponents"));
        auto cells = ScreenCells::Headless(aScreen, c.context());
        for (const auto &[code, text] : aTyped) Type(*cells, QString::fromUtf8(code), QString::fromUtf8(text));
        for (const auto &[code, text] : aShown)
            EXPECT_EQ((*cells)[QString::fromUtf8(code)].Text(), QString::fromUtf8(text)) << code;
    }
};

TEST_F(Screens4348Test, ComboListsKeepTheirOrderAndTabs) {
    // Codes and legal forms need the same length, since they are matched by position: the item at
    // index 6 of one belongs to index 6 of the other.
    EXPECT_EQ(CounterpartCodes().size(), 10);
    EXPECT_EQ(CounterpartLegalForms().size(), 10);
    EXPECT_EQ(CounterpartLegalForms().at(6), QStringLiteral("شركة مساهمة"));
    EXPECT_EQ(CounterpartLegalForms().at(8), QStringLiteral("أوف شور"));
    EXPECT_EQ(CounterpartGovernorates().size(), 8);
    EXPECT_EQ(CounterpartDistricts().size(), 25);
    for (const QStringList *list : {&CounterpartGovernorates(), &CounterpartDistricts()}) {
        // Stops one before the last item, because that one carries no tab, as the check after the
        // loop confirms.
        for (qsizetype i = 0; i + 1 < list->size(); ++i) EXPECT_TRUE(list->at(i).endsWith(kTab)) << list->at(i).toStdString();
        EXPECT_FALSE(list->last().contains(kTab));
    }
    EXPECT_EQ(CounterpartGovernorates().first(), QStringLiteral("بيروت") + kTab);
    EXPECT_EQ(CounterpartGovernorates().last(), QStringLiteral("بعلبك الهرمل"));
    EXPECT_EQ(CounterpartDistricts().last(), QStringLiteral("حاصبيا"));
}

// Picking in either combo must set the other one and both cells of the same column, whichever side
// the user starts from.
TEST_F(Screens4348Test, LegalFormAndCodeFollowEachOther) {
    struct Case {
        int statement;
        const char *combo;  // what the user picks in
        int index;
        int column;
        const char *form, *code;  // the texts both combos show and their cells hold
    };
    // The code is the index plus one: index 6 gives 7, and index 9 gives 10, the last item. The
    // rows cover both directions and both statements.
    const Case cases[] = {
        {43, "CmbChakl2", 6, 2, "شركة مساهمة", "7"},  // the code follows, from an empty code combo
        {43, "CmbRamez", 8, 1, "أوف شور", "9"},       // the form follows the code
        {44, "CmbChakl3", 0, 3, "مهن", "1"},
        {44, "CmbRamez2", 9, 2, "غير", "10"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.combo);
        c.Raw(QStringLiteral("DELETE FROM AccComponents"));
        const ScreenDeclaration d = k.statement == 43 ? TFCh43::Declaration() : TFCh44::Declaration();
        auto cells = ScreenCells::Headless(d, c.context());
        CounterpartPage page(k.statement, false);
        // Brings the combos in line with the cells before the pick; the records were just deleted,
        // so they start with nothing selected.
        page.Restore(*cells);
        page.Pick(*cells, QLatin1String(k.combo), k.index);
        EXPECT_EQ(page.Combo(CounterpartPage::LegalFormCombo(k.column)).Text(), QString::fromUtf8(k.form));
        EXPECT_EQ(page.Combo(CounterpartPage::CodeCombo(k.column)).Text(), QString::fromUtf8(k.code));
        const QString S = QString::number(k.statement);
        // Row 7 holds the legal form and row 6 the code, so statement 43 with column 2 uses
        // CH43_7_2 and CH43_6_2.
        const QString formCell = QStringLiteral("CH%1_7_%2").arg(S).arg(k.column);
        const QString codeCell = QStringLiteral("CH%1_6_%2").arg(S).arg(k.column);
        EXPECT_EQ(Identif(formCell), QString::fromUtf8(k.form));
        EXPECT_EQ(Identif(codeCell), QString::fromUtf8(k.code));
        EXPECT_EQ(Field("ISOVERRIDEN", formCell), QStringLiteral("1"));
        // The other columns are untouched.
        const int other = k.column == 1 ? 2 : 1;
        // Reads a neighbouring column, column 2 for a pick in column 1 and column 1 otherwise, to
        // catch a pick that spills over.
        EXPECT_EQ(Identif(QStringLiteral("CH%1_7_%2").arg(S).arg(other)), QString());
        EXPECT_EQ(page.Combo(CounterpartPage::CodeCombo(other)).Index, -1);
    }
}

TEST_F(Screens4348Test, CodeIsStoredBeforeTheFormOnACodePick) {
    auto cells = ScreenCells::Headless(TFCh44::Declaration(), c.context());
    CounterpartPage page(44, false);
    // Collects the codes in the order in which their cells report a change; that order is the
    // subject of this test.
    QStringList order;
    for (const char *code : {"CH44_6_1", "CH44_7_1"}) {
        CellModel &cell = (*cells)[QLatin1String(code)];
        // The list is captured by reference so that both cells append to the same one, while the
        // code is copied because the loop variable changes.
        cell.OnShowChanged = [&order, code] { order.append(QLatin1String(code)); };
    }
    page.Pick(*cells, QStringLiteral("CmbRamez"), 2);
    // first() requires a list that is not empty, so the test has to stop here if no cell reported
    // a change.
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), QStringLiteral("CH44_6_1"));
    // Drops the changes of the code pick, so that the first entry below comes from the pick of the
    // form.
    order.clear();
    page.Pick(*cells, QStringLiteral("CmbChakl"), 3);
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), QStringLiteral("CH44_7_1"));
    // The pick at index 3 replaced the 3 stored by the code pick with 4, so the cell that follows
    // is updated as well.
    EXPECT_EQ(Identif(QStringLiteral("CH44_6_1")), QStringLiteral("4"));
}

// Statement 43 accepts free text as a legal form, so the code can follow only while the text
// equals an item of the list.
TEST_F(Screens4348Test, TypedFormOnStatement43CountsOnlyWhenItIsAnItem) {
    auto cells = ScreenCells::Headless(TFCh43::Declaration(), c.context());
    CounterpartPage page(43, false);
    page.Type(*cells, QStringLiteral("CmbChakl"), QStringLiteral("تضامن"));
    EXPECT_EQ(page.Combo(QStringLiteral("CmbRamez")).Text(), QStringLiteral("3"));
    EXPECT_EQ(Identif(QStringLiteral("CH43_6_1")), QStringLiteral("3"));
    // One letter short of the item typed before. The form keeps the text as typed, but the code
    // has to be emptied, or the record would pair an unknown form with the old code 3.
    page.Type(*cells, QStringLiteral("CmbChakl"), QStringLiteral("تضام"));
    EXPECT_EQ(page.Combo(QStringLiteral("CmbRamez")).Index, -1);
    EXPECT_EQ(Identif(QStringLiteral("CH43_7_1")), QStringLiteral("تضام"));
    EXPECT_EQ(Identif(QStringLiteral("CH43_6_1")), QString());
    // Statement 44's combos are lists: typing is ignored.
    CounterpartPage p44(44, false);
    auto c44 = ScreenCells::Headless(TFCh44::Declaration(), c.context());
    p44.Type(*c44, QStringLiteral("CmbChakl"), QStringLiteral("تضامن"));
    EXPECT_EQ(Identif(QStringLiteral("CH44_7_1")), QString());
}

TEST_F(Screens4348Test, AddressPicksStoreAllThreeColumns) {
    auto cells = ScreenCells::Headless(TFCh44::Declaration(), c.context());
    CounterpartPage page(44, false);
    page.Pick(*cells, QStringLiteral("Mouhafaza2"), 1);
    // The tab at the end of the item is stored too. Trimming it would break the exact match that
    // Restore needs later.
    EXPECT_EQ(Identif(QStringLiteral("CH44_8_2")), QStringLiteral("جبل لبنان") + kTab);
    // Columns 3 and 1 are picked, leaving column 2 between them without a choice. The first pick
    // must also survive the second, which writes the row again.
    page.Pick(*cells, QStringLiteral("DBCaza3"), 24);
    page.Pick(*cells, QStringLiteral("DBCaza1"), 2);
    EXPECT_EQ(Identif(QStringLiteral("CH44_9_1")), QStringLiteral("المتن") + kTab);
    EXPECT_EQ(Identif(QStringLiteral("CH44_9_3")), QStringLiteral("حاصبيا"));
    // Column 2 had nothing picked: stored empty, as the combo shows it.
    EXPECT_EQ(Identif(QStringLiteral("CH44_9_2")), QString());
    // An empty text alone could also mean that there is no record; the mark of 1 shows that column
    // 2 was really written.
    EXPECT_EQ(Field("ISOVERRIDEN", QStringLiteral("CH44_9_2")), QStringLiteral("1"));
}

TEST_F(Screens4348Test, RestoringMatchesExactTextsAndWritesNothing) {
    c.AddCell(QStringLiteral("CH44_8_1"), 2023, {}, false, {}, 0, QStringLiteral("الشمال") + kTab);
    c.AddCell(QStringLiteral("CH44_8_2"), 2023, {}, false, {}, 0, QStringLiteral("الشمال"));  // its tab lost
    c.AddCell(QStringLiteral("CH44_8_3"), 2023, {}, false, {}, 0, QStringLiteral("بعلبك الهرمل"));
    c.AddCell(QStringLiteral("CH44_7_1"), 2023, {}, false, {}, 0, QStringLiteral("هولدنغ"));
    c.AddCell(QStringLiteral("CH44_6_1"), 2023, {}, false, {}, 0, QStringLiteral("8"));
    auto cells = ScreenCells::Headless(TFCh44::Declaration(), c.context());
    // Taken once the cells exist, so the comparison at the end covers Restore and not the building
    // of the cells.
    const QString before = Dump();
    CounterpartPage page(44, false);
    page.Restore(*cells);
    // Columns 1 and 2 hold the same name, but the list item ends with a tab: column 1 matches at
    // index 2, and column 2, stored without it, matches nothing. Column 3 matches without a tab
    // because the last item has none.
    EXPECT_EQ(page.Combo(QStringLiteral("Mouhafaza1")).Index, 2);
    EXPECT_EQ(page.Combo(QStringLiteral("Mouhafaza2")).Index, -1);
    EXPECT_EQ(page.Combo(QStringLiteral("Mouhafaza3")).Index, 7);
    EXPECT_EQ(page.Combo(QStringLiteral("CmbChakl")).Index, 7);
    EXPECT_EQ(page.Combo(QStringLiteral("CmbRamez")).Index, 7);
    // The combo shows no choice, yet the stored text stays in the cell, so a record that matches
    // no item is not lost by opening the page.
    EXPECT_EQ((*cells)[QStringLiteral("CH44_8_2")].Text(), QStringLiteral("الشمال"));
    EXPECT_EQ(Dump(), before);
}

TEST_F(Screens4348Test, CounterpartTotals) {
    for (const ScreenDeclaration &d : {TFCh43::Declaration(), TFCh44::Declaration(), TFH44::Declaration()}) {
        SCOPED_TRACE(d.FormName.toStdString());
        // The holding variant uses the same CH44 codes as statement 44, so two prefixes serve the
        // three screens.
        const QString S = d.FormName == QLatin1String("FCh43") ? QStringLiteral("43") : QStringLiteral("44");
        // These arrays need names because the lists below keep bare pointers into them. With
        // temporaries, the pointers would dangle before Check reads them.
        const QByteArray a5 = QStringLiteral("CH%1_5_1").arg(S).toUtf8(), b5 = QStringLiteral("CH%1_5_3").arg(S).toUtf8();
        const QByteArray a3 = QStringLiteral("CH%1_3_2").arg(S).toUtf8(), b3 = QStringLiteral("CH%1_3_3").arg(S).toUtf8();
        const QByteArray sum2 = QStringLiteral("CH%1_SUM2").arg(S).toUtf8();
        // Row 5 adds 1500000 + 250 = 1,500,250 into Sum, and row 3 adds 40 + 2 = 42 into the
        // second total.
        Check(d, {{a5.constData(), "1500000"}, {b5.constData(), "250"}, {a3.constData(), "40"}, {b3.constData(), "2"}},
              {{"Sum", "1,500,250"}, {sum2.constData(), "42"}});
        // With nothing typed, both totals must read 0 and not stay blank.
        Check(d, {}, {{"Sum", "0"}, {sum2.constData(), "0"}});
    }
    // The holding variant's page 2 total of the taxes, lines 1 to 7 only.
    Check(TFH44::Declaration(), {{"H44P2_1_8", "100"}, {"H44P2_7_8", "23"}, {"H44P2_2_7", "999"}, {"H44P2_8_6", "5"}},
          {{"Sum220", "123"}, {"Sum", "0"}});
}

TEST_F(Screens4348Test, RegistrationAndPageTwoFilters) {
    auto s43 = ScreenCells::Headless(TFCh43::Declaration(), c.context());
    auto s44 = ScreenCells::Headless(TFCh44::Declaration(), c.context());
    auto h44 = ScreenCells::Headless(TFH44::Declaration(), c.context());
    // Digits, Backspace as character 8 and Ctrl+V as character 22 pass; a letter does not.
    for (CellModel *cell : {&(*s43)[QStringLiteral("CH43_18_1")], &(*s44)[QStringLiteral("CH44_18_3")]}) {
        EXPECT_TRUE(cell->KeyPress(QLatin1Char('7')));
        EXPECT_TRUE(cell->KeyPress(QChar(8)));
        EXPECT_TRUE(cell->KeyPress(QChar(22)));
        EXPECT_FALSE(cell->KeyPress(QLatin1Char('a')));
    }
    // Page 2, lines 1 to 7, columns 2 to 5 (the dates too); lines 8 to 14 have no filter.
    for (const char *code : {"H44P2_1_2", "H44P2_7_4", "H44P2_1_3", "H44P2_3_5"}) {
        EXPECT_TRUE((*h44)[QLatin1String(code)].KeyPress(QLatin1Char('7'))) << code;
        EXPECT_FALSE((*h44)[QLatin1String(code)].KeyPress(QLatin1Char('a'))) << code;
    }
    EXPECT_TRUE((*h44)[QStringLiteral("H44P2_8_3")].KeyPress(QLatin1Char('a')));
    EXPECT_TRUE((*h44)[QStringLiteral("CH44_18_1")].KeyPress(QLatin1Char('a')));
    EXPECT_TRUE((*h44)[QStringLiteral("H44P2_1_1")].KeyPress(QLatin1Char('a')));
}

TEST_F(Screens4348Test, PartnersCurrentAccountsAndDistribution) {
    // Withdrawals are added as entered.
    Check(TFA47::Declaration(), {{"A47_1_3", "1000"}, {"A47_1_4", "500"}, {"A47_1_5", "-300"}, {"A47_1_6", "200"},
                                 {"A47_2_3", "1000"}, {"A47_2_4", "500"}, {"A47_2_5", "300"}, {"A47_2_6", "200"}},
          {{"A47_1_7", "1,400"}, {"A47_2_7", "2,000"}, {"A47_15_7", "0"}, {"Sum1", "2,000"}, {"Sum2", "1,000"},
           {"Sum3", "0"}, {"Sum4", "400"}, {"Sum5", "3,400"}});
    Check(TFA47::Declaration(), {}, {{"Sum1", "0"}, {"Sum5", "0"}, {"A47_1_7", "0"}});
    // Column 5 is column 3 plus column 4: -5000 + 2000 = -3,000, and 700 on the last line. Down
    // the columns, -5000 + 700 = -4,300, and with the 2,000 this leaves -2,300 in Sum3. Sum6 takes
    // column 8 by itself.
    Check(TFA48::Declaration(), {{"A48_1_3", "-5000"}, {"A48_1_4", "2000"}, {"A48_14_3", "700"}, {"A48_3_8", "50"}},
          {{"A48_1_5", "-3,000"}, {"A48_14_5", "700"}, {"Sum1", "-4,300"}, {"Sum2", "2,000"}, {"Sum3", "-2,300"},
           {"Sum6", "50"}, {"Sum4", "0"}});
    // The results are shown, never stored.
    EXPECT_EQ(Field("AMOUNT", QStringLiteral("A48_1_5")).toDouble(), 0);
}

// Drives the real windows, where a pick, a key or a change of page passes through Qt's events
// before it reaches the cells.
class Screens4348WidgetTest : public Screens4348Test {
protected:
    static void ShowActive(QWidget &aWindow) {
        aWindow.show();
        QApplication::setActiveWindow(&aWindow);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aWindow));
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Runs the events after the move, so that the cell being left has finished its exit work, such
    // as storing and totalling, before the test goes on.
    static void Focus(QWidget *aWidget) {
        aWidget->setFocus(Qt::TabFocusReason);
        Settle();
    }
    // Arabic text typed key by key (QTest only types Latin keys).
    static void TypeText(QWidget *aWidget, const QString &aText) {
        // Sends a press and a release for each character, with the letter as the event's text and
        // no key code. sendEvent delivers at once and does not take ownership, so the events can
        // live on the stack.
        for (const QChar ch : aText) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(aWidget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(aWidget, &release);
        }
    }
};

TEST_F(Screens4348WidgetTest, PicksBoxAndFaxComeBackAfterReopening) {
    {
        TFCh43 screen(c.context());
        ShowActive(screen);
        screen.CheckBoxNamed(QStringLiteral("Ch43_1_2"))->setChecked(true);
        QComboBox *form = screen.ComboBoxNamed(QStringLiteral("CmbChakl"));
        ASSERT_TRUE(form);
        // Setting the index from code does not emit activated, which Qt reserves for a choice by
        // the user. The test emits it as well, so that the screen handles the change as a pick.
        form->setCurrentIndex(4);
        emit form->activated(4);
        QComboBox *district = screen.ComboBoxNamed(QStringLiteral("DBCaza1"));
        district->setCurrentIndex(5);
        emit district->activated(5);
        // Index 4 of the legal forms gives code 5, although the code combo itself was not touched.
        EXPECT_EQ(screen.ComboBoxNamed(QStringLiteral("CmbRamez"))->currentText(), QStringLiteral("5"));
        // A key in a governorate combo of statement 43 does nothing.
        QComboBox *governorate = screen.ComboBoxNamed(QStringLiteral("Mouhafaza1"));
        governorate->setFocus();
        QTest::keyClicks(governorate, QStringLiteral("ab"));
        EXPECT_EQ(governorate->currentText(), QString());
        EXPECT_EQ(Identif(QStringLiteral("CH43_8_1")), QString());

        TTasarihEdit2 *fax = screen.CellEdit(QStringLiteral("CH43_15_1"));
        Focus(fax);
        // Typed without a separator; once the cell is left, the record holds 01 234567, with the
        // space put in after the second digit.
        QTest::keyClicks(fax, QStringLiteral("01234567"));
        TTasarihEdit2 *phone = screen.CellEdit(QStringLiteral("CH43_16_12"));
        EXPECT_EQ(phone->layoutDirection(), Qt::LeftToRight);
        Focus(phone);
        QTest::keyClicks(phone, QStringLiteral("03123456"));
        TTasarihEdit2 *registration = screen.CellEdit(QStringLiteral("CH43_18_1"));
        Focus(registration);
        QTest::keyClicks(registration, QStringLiteral("12ab3"));
        EXPECT_EQ(registration->text(), QStringLiteral("123"));
        QApplication::clipboard()->setText(QStringLiteral("99"));
        QTest::keyClick(registration, Qt::Key_V, Qt::ControlModifier);
        // Nothing was selected, so the paste goes in at the cursor behind 123 instead of replacing
        // it.
        EXPECT_EQ(registration->text(), QStringLiteral("12399"));
        screen.reject();
    }
    EXPECT_EQ(Identif(QStringLiteral("CH43_15_1")), QStringLiteral("01 234567"));
    EXPECT_EQ(Identif(QStringLiteral("CH43_16_12")), QStringLiteral("03 123456"));
    EXPECT_EQ(Identif(QStringLiteral("CH43_7_1")), QStringLiteral("محدودة المسؤولية"));
    EXPECT_EQ(Identif(QStringLiteral("CH43_6_1")), QStringLiteral("5"));
    EXPECT_EQ(Identif(QStringLiteral("CH43_9_1")), QStringLiteral("كسروان") + kTab);
    // All six boxes must have a record, so an unticked one reads FALSE and not an empty text.
    for (int box = 1; box <= 6; ++box)
        EXPECT_EQ(Identif(QStringLiteral("CH43_1_%1").arg(box)), box == 2 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));

    // Taken after the first screen has been closed, so it holds the stored picks and boxes.
    // Opening, activating and rejecting the second screen must leave it unchanged.
    const QString before = Dump();
    TFCh43 again(c.context());
    ShowActive(again);
    again.FormActivate();
    EXPECT_EQ(again.ComboBoxNamed(QStringLiteral("CmbChakl"))->currentIndex(), 4);
    // The code 5 was stored as text and is found again at index 4.
    EXPECT_EQ(again.ComboBoxNamed(QStringLiteral("CmbRamez"))->currentIndex(), 4);
    EXPECT_EQ(again.ComboBoxNamed(QStringLiteral("DBCaza1"))->currentIndex(), 5);
    // The keys typed in this combo earlier left no choice behind, so it comes back with none.
    EXPECT_EQ(again.ComboBoxNamed(QStringLiteral("Mouhafaza1"))->currentIndex(), -1);
    EXPECT_TRUE(again.CheckBoxNamed(QStringLiteral("Ch43_1_2"))->isChecked());
    EXPECT_EQ(again.CellEdit(QStringLiteral("CH43_15_1"))->text(), QStringLiteral("01 234567"));
    again.reject();
    // Opening over stored picks wrote nothing (the boxes are saved as they were).
    EXPECT_EQ(Dump(), before);
}

TEST_F(Screens4348WidgetTest, TypingALegalFormOnStatement43) {
    TFCh43 screen(c.context());
    ShowActive(screen);
    QComboBox *form = screen.ComboBoxNamed(QStringLiteral("CmbChakl3"));
    ASSERT_TRUE(form->isEditable());
    Focus(form);
    // The keys go to the line edit inside the combo, which is where an editable combo receives its
    // text.
    TypeText(form->lineEdit(), QStringLiteral("تضامن"));
    Settle();
    EXPECT_EQ(screen.ComboBoxNamed(QStringLiteral("CmbRamez3"))->currentText(), QStringLiteral("3"));
    EXPECT_EQ(Identif(QStringLiteral("CH43_7_3")), QStringLiteral("تضامن"));
    EXPECT_EQ(Identif(QStringLiteral("CH43_6_3")), QStringLiteral("3"));
    // Enter adds nothing to the list.
    TypeText(form->lineEdit(), QStringLiteral("ي"));
    // By default, Enter in an editable QComboBox adds an unknown text to the list. The count has
    // to stay 10, because codes and forms are matched by position.
    QTest::keyClick(form->lineEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(form->count(), 10);
    // The added letter turns the item into a text outside the list, so the form is stored as typed
    // and the code is cleared.
    EXPECT_EQ(Identif(QStringLiteral("CH43_7_3")), QStringLiteral("تضامني"));
    EXPECT_EQ(Identif(QStringLiteral("CH43_6_3")), QString());
    screen.reject();
}

TEST_F(Screens4348WidgetTest, WheelOverAnUnfocusedComboPicksNothing) {
    TFCh44 screen(c.context());
    ShowActive(screen);
    QComboBox *code = screen.ComboBoxNamed(QStringLiteral("CmbRamez2"));
    // Gives the focus to an ordinary cell first, because the rule concerns a combo that the user
    // is merely scrolling past.
    Focus(screen.CellEdit(QStringLiteral("CH44_2_1")));
    const QPointF at(code->width() / 2.0, code->height() / 2.0);
    // An angle of -120 is one notch downwards, which would normally move a combo from no choice to
    // its first item and store it.
    QWheelEvent wheel(at, code->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(code, &wheel);
    Settle();
    EXPECT_EQ(code->currentIndex(), -1);
    EXPECT_EQ(Identif(QStringLiteral("CH44_6_2")), QString());
    screen.reject();
}

TEST_F(Screens4348WidgetTest, TickSurvivesARefusedDateAndEveryBoxIsSaved) {
    {
        TFCh44 screen(c.context());
        ShowActive(screen);
        screen.CheckBoxNamed(QStringLiteral("Ch44_1_5"))->setChecked(true);
        // Works on the cell's model directly: 31 February does not exist, so Exit refuses and a
        // message is recorded.
        CellModel &date = screen.Cells()[QStringLiteral("CH44_4_1")];
        date.Enter();
        date.EditText(QStringLiteral("31/02/2020"));
        EXPECT_EQ(date.Exit(), CellModel::ExitResult::Refused);
        EXPECT_FALSE(prompts.all().empty());
        // Activation loads the screen's values again, and the tick has not been stored yet at this
        // point; it must not be reset from the records.
        screen.FormActivate();  // back from the message
        EXPECT_TRUE(screen.CheckBoxNamed(QStringLiteral("Ch44_1_5"))->isChecked());
        EXPECT_EQ(screen.CheckBoxNamed(QStringLiteral("Ch44_1_1"))->text(), QStringLiteral("خلو"));
        EXPECT_EQ(screen.CheckBoxNamed(QStringLiteral("Ch44_1_2"))->text(), QStringLiteral("تفرغ"));
        screen.reject();
    }
    // Box 5 alone was ticked. The refused date must not keep the boxes from being stored when the
    // screen closes.
    for (int box = 1; box <= 6; ++box)
        EXPECT_EQ(Identif(QStringLiteral("CH44_1_%1").arg(box)), box == 5 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

TEST_F(Screens4348WidgetTest, HoldingVariantOpensOnPageOneAndTotalsPageTwoOnLeaving) {
    c.AddCell(QStringLiteral("H44P2_3_8"), 2023, {}, false, {}, 700);
    TFH44 screen(c.context());
    ShowActive(screen);
    EXPECT_EQ(screen.PageControl()->currentIndex(), 0);
    // The 700 came from a record on page 2, while page 1 is showing: the total is ready without
    // visiting the other page.
    EXPECT_EQ(screen.CellEdit(QStringLiteral("Sum220"))->text(), QStringLiteral("700"));
    // A cell on a hidden page does not get the keyboard focus, so the page is switched before
    // typing.
    screen.PageControl()->setCurrentIndex(1);
    TTasarihEdit2 *tax = screen.CellEdit(QStringLiteral("H44P2_1_8"));
    Focus(tax);
    QTest::keyClicks(tax, QStringLiteral("50"));
    // Moving to another cell ends the entry, and that is when the total takes it in: 700 + 50 =
    // 750.
    Focus(screen.CellEdit(QStringLiteral("H44P2_2_1")));
    EXPECT_EQ(screen.CellEdit(QStringLiteral("Sum220"))->text(), QStringLiteral("750"));
    // The registration number of the holding variant takes letters.
    screen.PageControl()->setCurrentIndex(0);
    TTasarihEdit2 *registration = screen.CellEdit(QStringLiteral("CH44_18_1"));
    Focus(registration);
    QTest::keyClicks(registration, QStringLiteral("ab1"));
    EXPECT_EQ(registration->text(), QStringLiteral("ab1"));
    // The pick of the holding variant stores as on statement 44.
    QComboBox *governorate = screen.ComboBoxNamed(QStringLiteral("Mouhafaza3"));
    EXPECT_FALSE(governorate->isEditable());
    // Selecting from code does not count as a user's pick, so the signal is emitted after it to
    // have the choice stored.
    governorate->setCurrentIndex(0);
    emit governorate->activated(0);
    EXPECT_EQ(Identif(QStringLiteral("CH44_8_3")), QStringLiteral("بيروت") + kTab);
    // A second activation must keep the first page in front and find the stored pick again at
    // index 0.
    screen.FormActivate();
    EXPECT_EQ(screen.PageControl()->currentIndex(), 0);
    EXPECT_EQ(screen.ComboBoxNamed(QStringLiteral("Mouhafaza3"))->currentIndex(), 0);
    screen.reject();
}

}  // namespace
