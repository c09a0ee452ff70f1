/*
 * Checks which statement buttons a company type may press, how they are captioned and whether the
 * partners button shows. The states are first computed from a type letter and an amended flag and
 * compared with the expected table and with the catalogue's lists. The same states are then
 * applied to a real tab and read back from its buttons. Applying is cumulative where a state
 * carries no caption, since the button then keeps its earlier text, so some tests apply two types
 * in a row and their order matters.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <set>

#include "statements/catalogue/statement_buttons.h"
#include "statements/catalogue/statement_catalogue.h"
#include "statements/statement_tab.h"

namespace zel {
namespace {

// Collects statement numbers, not positions, so a result can be compared directly with the lists
// in kTypes.
std::set<int> disabledOf(const StatementButtonStates &aStates) {
    std::set<int> disabled;
    for (const StatementButtonState &b : aStates.Buttons)
        if (!b.Enabled) disabled.insert(b.Statement);
    return disabled;
}

const std::set<int> kNone;

struct TypeCase {
    char type;
    const char *prefix;  // family letter, and the blank of ھ
    std::set<int> disabled;
    bool partners;
};

// The disabled sets hold for both values of the amended flag, which changes captions alone. Type M
// is left out because its states carry no captions and it has a test of its own.
const TypeCase kTypes[] = {
    {'C', "ش", {37, 46, 47, 48, 54, 55, 56, 57, 58}, false},
    {'A', "ف", {1, 21, 22, 35, 37, 46, 47, 48, 54, 55, 56, 57, 58}, true},
    {'B', "أ", {21, 22, 35, 37, 46, 54, 55, 56, 57, 58}, true},
    {'J', "ج", {12, 13, 14, 18, 20, 21, 22, 23, 25, 29, 30, 31, 32, 33, 34, 35, 38, 39, 41, 42, 43, 44, 46, 47, 48, 50,
                51, 52, 53, 54, 55, 56, 57, 58},
     false},
    {'H', "ھ ", {18, 21, 31, 32, 33, 34, 37, 38, 39, 42, 47, 48, 52}, false},
};

TEST(StatementButtonStates, CaptionsEnablingAndPartnersByTypeAndAmendedFlag) {
    for (const TypeCase &c : kTypes) {
        for (bool amended : {false, true}) {
            SCOPED_TRACE(std::string(1, c.type) + (amended ? " amended" : ""));
            const StatementButtonStates states = statementButtonStates(QChar(c.type), amended);
            for (int i = 0; i < kStatementButtonCount; ++i) {
                const StatementButtonState &b = states.Buttons[i];
                // The order of the buttons is fixed by kStatementButtonNumbers. A mismatch stops
                // the test, as the captions after it would be compared with the wrong statement.
                ASSERT_EQ(b.Statement, kStatementButtonNumbers[i]);
                // Prefix, number and suffix are joined without separators, so the blank in 'ھ 46'
                // comes from the prefix.
                const QString expected = QString::fromUtf8(c.prefix) + QString::number(b.Statement) +
                                         (amended ? QStringLiteral("/ت") : QString());
                EXPECT_EQ(b.Caption, expected);
            }
            EXPECT_EQ(disabledOf(states), c.disabled);
            EXPECT_EQ(states.PartnersBtnVisible, c.partners);
        }
    }
}

// The buttons a type may press are the statements its print list holds.
TEST(StatementButtonStates, EnabledButtonsAreTheStatementsOfTheTypesList) {
    for (const TypeCase &c : kTypes) {
        SCOPED_TRACE(c.type);
        // FamilyOf is dereferenced unchecked, so each type in kTypes must have a family.
        const StatementFamily family = *StatementCatalogue::FamilyOf(QChar(c.type));
        std::set<int> listed;
        // Two listed statements are left out of the comparison: 15, which has no button, and
        // statement 1 for type A, whose button is disabled although the list holds it.
        for (int statement : StatementCatalogue::Statements(family))
            if (statement != 15 && !(c.type == 'A' && statement == 1)) listed.insert(statement);
        std::set<int> enabled;
        for (const StatementButtonState &b : statementButtonStates(QChar(c.type), false).Buttons)
            if (b.Enabled) enabled.insert(b.Statement);
        EXPECT_EQ(enabled, listed);
    }
}

TEST(StatementButtonStates, LumpSumProfitKeepsCaptionsAndEnablesEverything) {
    for (bool amended : {false, true}) {
        const StatementButtonStates states = statementButtonStates(u'M', amended);
        // A missing caption means "leave the text alone", which differs from an empty caption that
        // would blank the button.
        for (const StatementButtonState &b : states.Buttons) EXPECT_FALSE(b.Caption.has_value()) << b.Statement;
        EXPECT_EQ(disabledOf(states), kNone);
        EXPECT_TRUE(states.PartnersBtnVisible);
    }
}

class StatementTabTest : public ::testing::Test {
protected:
    void apply(char aType, bool aAmended) { tab.ApplyStatementButtonStates(statementButtonStates(QChar(aType), aAmended)); }
    QPushButton &button(int aStatement) { return *tab.StatementButton(aStatement); }
    // Asks for the button's own hidden flag, because the tab is not shown in these tests and
    // isVisible would be false throughout.
    bool partnersShown() const { return !tab.PartnersBtn->isHidden(); }
    StatementTab tab;
};

TEST_F(StatementTabTest, ButtonsAreFoundByStatementNumber) {
    // An unknown number gives a null pointer, while button() dereferences without a check. The
    // loop below therefore asserts the pointer before using it.
    EXPECT_EQ(tab.StatementButton(15), nullptr);
    EXPECT_EQ(tab.StatementButton(59), nullptr);
    struct Case {
        int statement;
        const char *name;
        const char *caption;
    } cases[] = {{1, "BtnCH1", "ش 1"},     {11, "BtnCh11", "ش 11"}, {16, "BtnCH16", "ش 16 "},
                 {18, "BtnCh18", "ش 18 "}, {32, "BtnCh32", "ش 32"}, {58, "BtnCH58", "ش 58"}};
    for (const Case &c : cases) {
        ASSERT_TRUE(tab.StatementButton(c.statement)) << c.statement;
        EXPECT_EQ(button(c.statement).objectName(), QLatin1String(c.name));
        EXPECT_EQ(button(c.statement).text(), QString::fromUtf8(c.caption));
        // The lookup by object name is case-sensitive, so the mixed spellings BtnCH and BtnCh in
        // the table must stay as they are.
        EXPECT_EQ(tab.findChild<QPushButton *>(QLatin1String(c.name)), &button(c.statement));
    }
    EXPECT_EQ(tab.PartnersBtn->text(), QStringLiteral("التصاريح الشخصية"));
}

TEST_F(StatementTabTest, PartnershipAmendedOffersStatement47AndThePartners) {
    apply('B', true);
    EXPECT_EQ(button(47).text(), QStringLiteral("أ47/ت"));
    EXPECT_TRUE(button(47).isEnabled());
    EXPECT_TRUE(partnersShown());
}

TEST_F(StatementTabTest, HoldingShowsItsOwnStatementsWithoutThePartners) {
    apply('H', false);
    EXPECT_EQ(button(46).text(), QStringLiteral("ھ 46"));
    EXPECT_TRUE(button(46).isEnabled());
    // A disabled button is still given the caption of its type.
    EXPECT_EQ(button(18).text(), QStringLiteral("ھ 18"));
    EXPECT_FALSE(button(18).isEnabled());
    EXPECT_FALSE(partnersShown());
}

TEST_F(StatementTabTest, SwitchingCapitalToSoleDisablesTheFrontPagesAndShowsThePartners) {
    apply('C', false);
    // These asserts fix the starting point, so that the checks after the switch show a real change
    // and not a state that was there all along.
    ASSERT_TRUE(button(1).isEnabled());
    ASSERT_FALSE(partnersShown());
    apply('A', false);
    EXPECT_EQ(button(1).text(), QStringLiteral("ف1"));
    EXPECT_FALSE(button(1).isEnabled());
    EXPECT_TRUE(partnersShown());
}

TEST_F(StatementTabTest, LumpSumProfitKeepsTheCaptionsOfTheTypeBefore) {
    // The first type leaves amended captions and many disabled buttons, 54 among them. The second
    // must enable them all yet leave the '/ت' in place, even though its own amended flag is false.
    apply('J', true);
    apply('M', false);
    EXPECT_EQ(button(11).text(), QStringLiteral("ج11/ت"));
    EXPECT_EQ(button(54).text(), QStringLiteral("ج54/ت"));
    for (QPushButton *b : tab.StatementButtons()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(partnersShown());
}

TEST_F(StatementTabTest, EnableAndShowReachEveryButton) {
    // Type C starts with some statements disabled, such as 37, so enabling everything later shows
    // that these calls override the type's rules. Code that needs the rules back has to apply the
    // states again.
    apply('C', false);
    tab.EnableStatementButtons(false);
    tab.ShowStatementButtons(false);
    for (QPushButton *b : tab.StatementButtons()) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(b->isHidden());
    }
    tab.EnableStatementButtons(true);
    tab.ShowStatementButtons(true);
    for (QPushButton *b : tab.StatementButtons()) {
        EXPECT_TRUE(b->isEnabled()) << "enabling ignores the type";
        EXPECT_FALSE(b->isHidden());
    }
}

}  // namespace
}  // namespace zel
