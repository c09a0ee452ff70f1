/*
 * Converts between code page 1256 and Unicode by table lookup. The first conversion builds both
 * tables from Qt's converter, and later ones only read them. The charset probe works apart from
 * the tables with a decoder of its own, so the test override changes its answer but no conversion.
 */
#include "platform/system/codepage.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace zel {

namespace {

constexpr char kCodePageName[] = "windows-1256";
constexpr char16_t kReplacement = 0xFFFD;

// Both directions as tables, filled once from the converter: per-character conversion is then a lookup.
struct Cp1256Tables {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> toByte;

    Cp1256Tables() {
        QStringDecoder decoder(kCodePageName, QStringConverter::Flag::Stateless);
        for (int b = 0; b < 256; ++b) {
            char16_t c = kReplacement;
            if (decoder.isValid()) {
                const char byte = static_cast<char>(b);
                const QString s = decoder.decode(QByteArrayView(&byte, 1));
                // A byte counts only if it yields exactly one UTF-16 unit without error; otherwise
                // it keeps U+FFFD.
                if (s.size() == 1 && !decoder.hasError()) c = s.at(0).unicode();
                // Clears the error flag, which would otherwise spoil the bytes after a bad one.
                decoder.resetState();
            } else if (b < 0x80) {
                c = static_cast<char16_t>(b);  // without the converter only ASCII is certain
            }
            toUnicode[b] = c;
            // The lowest byte wins when two decode alike. U+FFFD is left out, so it encodes to '?'
            // rather than to some undefined byte.
            if (c != kReplacement && !toByte.contains(c)) toByte.insert(c, static_cast<unsigned char>(b));
        }
    }
};

const Cp1256Tables &tables() {
    static const Cp1256Tables t;
    return t;
}

QByteArray &ansiNameOverride() {
    static QByteArray name;
    return name;
}

}  // namespace

QChar Cp1256Char(unsigned char aByte) { return QChar(tables().toUnicode[aByte]); }

int Cp1256Code(QChar aChar) {
    const auto &t = tables().toByte;
    const auto it = t.constFind(aChar.unicode());
    return it == t.constEnd() ? -1 : it.value();
}

QString Cp1256ToUnicode(QByteArrayView aBytes) {
    const auto &t = tables().toUnicode;
    // One byte gives one UTF-16 unit, so the size is known beforehand and the loop fills every
    // position.
    QString out(aBytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < aBytes.size(); ++i) dst[i] = QChar(t[static_cast<unsigned char>(aBytes[i])]);
    return out;
}

QByteArray UnicodeToCp1256(QStringView aText) {
    QByteArray out;
    out.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText[i];
        // A pair is consumed whole for a single '?'. A lone surrogate falls through to the lookup.
        if (c.isHighSurrogate() && i + 1 < aText.size() && aText[i + 1].isLowSurrogate()) {
            out.append(kCp1256DefaultChar);
            ++i;
            continue;
        }
        const int code = Cp1256Code(c);
        out.append(code < 0 ? kCp1256DefaultChar : static_cast<char>(code));
    }
    return out;
}

int AnsiCodePageCharset() {
    // Read on each call, so a changed override takes effect at once.
    const QByteArray name = ansiNameOverride().isEmpty() ? QByteArray(kCodePageName) : ansiNameOverride();
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return kWesternCharset;
    // The converter works when it gives the Arabic letters at their code-page places.
    const QString probe = decoder.decode(QByteArrayView("\xC7\xE1\xED", 3));
    return probe == QStringLiteral(u"\u0627\u0644\u064A") ? kArabicCharset : kWesternCharset;
}

void SetAnsiCodePageNameForTest(const QByteArray &aName) { ansiNameOverride() = aName; }

}  // namespace zel
