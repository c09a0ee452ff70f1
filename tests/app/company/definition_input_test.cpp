// What the definition fields let in: key filters, the company code as a folder name, and the gate the
// percentage fields keep on the save.
#include <gtest/gtest.h>

#include <QDir>

#include "app/company/company_code.h"
#include "app/company/definition_key_filters.h"
#include "app/company/percentage_gate.h"

using namespace zel;

// Backspace passes for Digits and CompanyCode, but NoTyping refuses it along with every digit
// tried, so the key can't clear such a field either. Carriage return still moves on there.
TEST(DefinitionKeyFilters, KeysByFilter) {
    using F = DefinitionKeyFilter;
    const KeyAction A = KeyAction::Accept, R = KeyAction::Refuse, N = KeyAction::NextField;
    struct Case { F filter; char16_t key; KeyAction action; };
    const Case cases[] = {
        {F::CompanyCode, u'a', A}, {F::CompanyCode, u'ب', A}, {F::CompanyCode, u'-', A}, {F::CompanyCode, u'.', R},
        {F::CompanyCode, u'/', R}, {F::CompanyCode, u'\\', R}, {F::CompanyCode, u'"', R}, {F::CompanyCode, u'|', R},
        {F::CompanyCode, u'?', R}, {F::CompanyCode, u'\r', N}, {F::CompanyCode, u'\b', A},
        {F::AnyText, u'.', A}, {F::AnyText, u'\r', N},
        {F::NoTyping, u'1', R}, {F::NoTyping, u'\b', R}, {F::NoTyping, u'\r', N},
        {F::Digits, u'7', A}, {F::Digits, u'\b', A}, {F::Digits, 0x16, A}, {F::Digits, u'-', R},
        {F::Digits, u'٣', R}, {F::Digits, u'a', R}, {F::Digits, u'\r', N},
        {F::DigitsSlash, u'/', A}, {F::DigitsSlash, u'-', R},
        {F::DigitsDash, u'-', A}, {F::DigitsDash, u'/', R}, {F::DigitsDash, u'0', A},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DefinitionKeyAction(c.filter, QChar(c.key)), c.action) << int(c.filter) << " " << int(c.key);

    // What a field keeps of a pasted text: the characters its keys let through.
    const std::pair<F, const char *> kept[] = {{F::Digits, "12"}, {F::DigitsSlash, "12/"}, {F::DigitsDash, "12-"},
                                               {F::CompanyCode, "12ab -x"}, {F::AnyText, "12ab/ -x"}};
    // The one pasted text holds a slash, a space, a dash and letters, so each filter leaves a
    // different rest: CompanyCode loses just the slash, Digits all but the 12.
    for (const auto &[filter, text] : kept)
        EXPECT_EQ(DefinitionTextKept(filter, "12ab/ -x"), QString::fromUtf8(text)) << int(filter);
    EXPECT_EQ(DefinitionTextKept(F::Digits, "١٢3"), "3") << "Arabic-Indic digits are not listed";
}

TEST(DefinitionKeyFilters, FilterOfEachField) {
    using F = DefinitionKeyFilter;
    // An empty optional means the field has no filter at all, which is not the same as AnyText:
    // that one still turns carriage return into NextField.
    const std::pair<const char *, std::optional<F>> fields[] = {
        {"DBCode", F::CompanyCode}, {"DBMalieh", F::NoTyping}, {"CounterValue", F::Digits},
        {"IkarKissimNbr2", F::Digits}, {"MOURAKIBTASJIL1", F::DigitsSlash}, {"MAINPBOX", F::DigitsDash},
        {"CompName", F::AnyText}, {"DBMnFax", F::AnyText}, {"DBRue1", std::nullopt}, {"DBPbox", std::nullopt},
    };
    for (const auto &[field, filter] : fields) EXPECT_EQ(DefinitionKeyFilterOf(field), filter) << field;
}

TEST(CompanyCode, OnlyAPlainFolderNameDirectlyUnderTheChosenFolder) {
    const QString chosen = QDir::tempPath() + "/data";
    struct Case { const char *code; CompanyCodeFault fault; };
    const Case cases[] = {
        {"ACME", CompanyCodeFault::None}, {"  ACME ", CompanyCodeFault::None}, {"شركة", CompanyCodeFault::None},
        {"", CompanyCodeFault::Empty}, {"   ", CompanyCodeFault::Empty}, {".", CompanyCodeFault::DotName},
        {" .. ", CompanyCodeFault::DotName}, {"../x", CompanyCodeFault::PathSeparator},
        {"a/b", CompanyCodeFault::PathSeparator}, {"a\\b", CompanyCodeFault::PathSeparator},
        {"a\tb", CompanyCodeFault::ControlCharacter}, {"a\x01", CompanyCodeFault::ControlCharacter},
        {"a\x7f", CompanyCodeFault::ControlCharacter}, {".acme", CompanyCodeFault::HiddenName},
        {" .x.", CompanyCodeFault::HiddenName}, {"a.b", CompanyCodeFault::None},
        {"rtl\u202Egpj.exe", CompanyCodeFault::DirectionalMark}, {"\u202Aab", CompanyCodeFault::DirectionalMark},
        {"ab\u2066", CompanyCodeFault::DirectionalMark}, {"a\u2069", CompanyCodeFault::DirectionalMark},
    };
    for (const Case &c : cases) {
        QString folder;
        EXPECT_EQ(CheckNewCompanyCode(chosen, QString::fromUtf8(c.code), &folder), c.fault) << c.code;
        if (c.fault == CompanyCodeFault::None) {
            EXPECT_EQ(folder, chosen + "/" + QString::fromUtf8(c.code).trimmed());
        }
    }
    // The rules bind the code, not the chosen folder, which may itself contain "..". The folder
    // result can be left out.
    EXPECT_EQ(CheckNewCompanyCode(chosen + "/sub/..", "X"), CompanyCodeFault::None);
    EXPECT_FALSE(CompanyCodeFaultMessage().isEmpty());
}

TEST(PercentageGate, ClearsTheFlagTheSaveReadsUntilAFieldIsLeftWithinOrTheWindowIsActivated) {
    // The gate works on this variable through the pointer given to bind, so it must outlive the
    // gate's use of it.
    bool canPost = true;  // the workspace's FCanPost
    PercentageGate gate;
    gate.bind(&canPost);
    EXPECT_TRUE(gate.refusal().passed);

    CompanyDefinition d;
    // Each share is under 100, but 60 + 50 = 110.
    d.ActPerc1 = "60";
    d.ActPer2 = "50";
    // The result only names the field to zero; the test writes the "0" into the definition itself
    // further down.
    DefinitionCheckResult left = gate.fieldLeft(d, "ActPerc1");
    EXPECT_FALSE(left.passed);
    EXPECT_EQ(left.zeroedFields, QStringList({"ActPerc1"}));
    EXPECT_FALSE(canPost);
    d.ActPerc1 = "0";

    // The save now says why it does nothing, on the field that cleared the flag.
    const DefinitionCheckResult refusal = gate.refusal();
    EXPECT_FALSE(refusal.passed);
    EXPECT_EQ(refusal.control, "ActPerc1");
    EXPECT_EQ(refusal.page, "CompDetSheet");
    EXPECT_EQ(refusal.message, PercentageOverLimitMessage());

    // With 0 + 50 the check passes, and leaving a different field than the one that failed is
    // enough to set the flag again.
    EXPECT_TRUE(gate.fieldLeft(d, "ActPer2").passed);
    EXPECT_TRUE(canPost);

    d.WholePerc = "101";
    EXPECT_FALSE(gate.fieldLeft(d, "WholePerc").passed);
    // The flag is set behind the gate's back while WholePerc is still 101. The gate has to follow
    // the bound flag and not the failure it remembers.
    canPost = true;  // the window was activated
    EXPECT_TRUE(gate.canPost());
    EXPECT_TRUE(gate.refusal().passed);
}
