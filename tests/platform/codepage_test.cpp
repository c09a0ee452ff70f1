/*
 * Checks the conversion between Unicode and code page 1256 in both directions, for single
 * characters and whole strings, and the charset reported for the ANSI code page. That charset
 * depends on a converter name the last test overrides and must reset.
 */
#include <gtest/gtest.h>

#include "platform/system/codepage.h"

using namespace zel;

TEST(Cp1256, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = Cp1256ToUnicode(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        // U+FFFD is the replacement character, so meeting it would mean a byte without a mapping.
        EXPECT_NE(text.at(b).unicode(), 0xFFFD) << "byte " << b << " has no character";
        EXPECT_EQ(Cp1256Code(text.at(b)), b);
    }
    EXPECT_EQ(UnicodeToCp1256(text), all);
}

TEST(Cp1256, KnownPlacesMatchTheCodePage) {
    struct Case { unsigned char byte; char16_t unicode; } cases[] = {
        {0x41, u'A'}, {0xC7, 0x0627 /* alef */}, {0xE1, 0x0644 /* lam */}, {0xE9, 0x00E9 /* e acute */},
        {0x80, 0x20AC /* euro */}, {0xAA, 0x06BE /* heh doachashmee */}, {0xFE, 0x200F /* RLM */},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Cp1256Char(c.byte).unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(UnicodeToCp1256(QString(QChar(c.unicode))), QByteArray(1, static_cast<char>(c.byte)));
    }
}

TEST(Cp1256, CharactersOutsideTheCodePageBecomeTheDefaultChar) {
    // Cyrillic, a CJK ideograph and an emoji (a surrogate pair) between mappable letters.
    const QString text = QStringLiteral(u"a\u0416b\u4E2Dc") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(u"\u0628");
    // The emoji is two UTF-16 units but gives one "?", so a converter working unit by unit would
    // fail here.
    EXPECT_EQ(UnicodeToCp1256(text), QByteArray("a?b?c?\xC8"));
    EXPECT_EQ(Cp1256Code(QChar(0x0416)), -1);
}

TEST(Cp1256, AnsiCharsetIsArabicOnlyWhileTheConverterWorks) {
    EXPECT_EQ(AnsiCodePageCharset(), kArabicCharset);
    for (const char *name : {"no-such-codepage", "ISO-8859-1"}) {
        SetAnsiCodePageNameForTest(name);
        EXPECT_NE(AnsiCodePageCharset(), kArabicCharset) << name;
    }
    // The override outlives the calls above, so it is undone for later tests, and the Arabic
    // charset must return.
    SetAnsiCodePageNameForTest({});
    EXPECT_EQ(AnsiCodePageCharset(), kArabicCharset);
}
