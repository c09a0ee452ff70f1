#pragma once
// A text as the bytes of a UTF-16 file with its byte-order mark, code unit by code unit (so lone
// surrogates survive), for the readers of imported files.

#include <QByteArray>
#include <QString>

namespace zel::test {

inline QByteArray Utf16WithMark(const QString &aText, bool aLittleEndian) {
    QByteArray out = aLittleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : aText) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += aLittleEndian ? lo : hi;
        out += aLittleEndian ? hi : lo;
    }
    return out;
}

}  // namespace zel::test
