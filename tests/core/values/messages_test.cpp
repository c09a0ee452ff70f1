/*
 * Checks message boxes and the text formatting behind them. No window opens: a scripted prompt
 * service records each box with its text and caption, and answers confirmations from a list set
 * beforehand. The tests call the message functions first and then read the record. FormatStr is
 * also checked directly, for its directives and for the formats it rejects.
 */
#include <gtest/gtest.h>

#include "core/values/format.h"
#include "core/values/messages.h"
#include "support/scripted_prompts.h"

using namespace zel;
using zel::test::RecordedPrompt;
using zel::test::scriptedPrompts;

TEST(Messages, BoxesReachThePromptServiceWithTheirCaptions) {
    ShowMessageBox(QStringLiteral("نص"), QStringLiteral("Warning"));
    ShowAppMessage(QStringLiteral("app"));
    ShowMessageBoxFmt(QStringLiteral("%s, error in advantage %d"), {QStringLiteral("x"), 5000}, QStringLiteral("C"));
    ShowFormattedMessage(QStringLiteral("%d%%"), {42});
    const auto &all = scriptedPrompts().all();
    // Stops the test before the indexing below if a box is missing. The count also needs a record
    // that was empty when the test began.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].text, QStringLiteral("نص"));
    EXPECT_EQ(all[0].caption, QStringLiteral("Warning"));
    // This call was given no caption, so the function supplies the application's own.
    EXPECT_EQ(all[1].caption, QStringLiteral("Zelvana"));
    EXPECT_EQ(all[2].text, QStringLiteral("x, error in advantage 5000"));
    EXPECT_EQ(all[2].caption, QStringLiteral("C"));
    EXPECT_EQ(all[3].text, QStringLiteral("42%"));
    EXPECT_EQ(all[3].caption, QString());
}

TEST(Messages, ConfirmationsTakeScriptedAnswersAndDefaultToNo) {
    // Answers are used up in order. The third confirmation finds none left, so it gets No and is
    // counted as unanswered.
    scriptedPrompts().answer({true, false});
    EXPECT_TRUE(ConfirmBox(QStringLiteral("a"), QStringLiteral("cap")));
    EXPECT_FALSE(ConfirmBoxNoCaption(QStringLiteral("b")));
    // Without arguments the text arrives unchanged, although FormatStr itself raises on a percent
    // sign that ends the text.
    EXPECT_FALSE(ConfirmBoxFmt(QStringLiteral("100%"), QStringLiteral("c")));
    EXPECT_EQ(scriptedPrompts().unansweredConfirmations(), 1);
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Confirm),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("100%")}));
}

TEST(FormatStr, Directives) {
    struct Case { const char *format; QVariantList args; const char *expected; };
    // A width pads with blanks, and a minus sign moves them to the right. A precision pads %d with
    // zeros but cuts %s short. "1:" picks an argument by its index from 0, and "*" takes the width
    // from the arguments, so {4, 5} prints 5 in four places. In the rounding cases, 1.005 is
    // stored slightly below its decimal value, yet must give 1.01. A value rounded to zero loses
    // its minus sign.
    const Case cases[] = {
        {"%s-%s", {QStringLiteral("a"), QStringLiteral("b")}, "a-b"},
        {"%5d|%-5d|%.3d", {42, 42, 7}, "   42|42   |007"},
        {"%.0n", {1234567.5}, "1,234,568"},
        {"%.2n", {-1234.567}, "-1,234.57"},
        {"%n", {1000}, "1,000.00"},
        {"%.2f", {3.14159}, "3.14"},
        {"%x", {255}, "FF"},
        {"%1:s %0:s", {QStringLiteral("b"), QStringLiteral("a")}, "a b"},
        {"%*d", {4, 5}, "   5"},
        {"%.2s", {QStringLiteral("abc")}, "ab"},
        // Halves round away from zero on the decimal digits, not on the binary value.
        {"%.0n", {2.5}, "3"},
        {"%.0n", {-2.5}, "-3"},
        {"%.2n", {1.005}, "1.01"},
        {"%.0n", {-0.4}, "0"},
        {"%.2f", {999.995}, "1000.00"},
        {"%.1n", {-999999.96}, "-1,000,000.0"},
        {"%.3f", {0.0005}, "0.001"},
        {"%.0f", {0.0}, "0"},
        {"%.0n", {123456789012.0}, "123,456,789,012"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatStr(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

TEST(FormatStr, BadDirectivesRaise) {
    // In turn: an argument missing, one of the wrong type, an unknown directive letter, and a
    // percent sign with nothing after it.
    EXPECT_THROW(FormatStr(QStringLiteral("%d"), {}), FormatError);
    EXPECT_THROW(FormatStr(QStringLiteral("%d"), {QStringLiteral("x")}), FormatError);
    EXPECT_THROW(FormatStr(QStringLiteral("%q"), {1}), FormatError);
    EXPECT_THROW(FormatStr(QStringLiteral("abc%"), {}), FormatError);
}
