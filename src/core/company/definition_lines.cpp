#include "core/company/definition_lines.h"

#include <QStringDecoder>

#include "platform/system/codepage.h"
#include "platform/ui/text_input.h"

namespace zel {

QStringList DecodeDefinitionLines(const QByteArray &aBytes) {
    QString text;
    bool unicode = true;
    if (aBytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(aBytes.mid(3));
    } else if (aBytes.startsWith("\xFF\xFE") || aBytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(aBytes.at(0) == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decoder(aBytes.mid(2));
    } else {
        text = Cp1256ToUnicode(aBytes);
        unicode = false;
    }
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);
    // Every line is interpreted as an 8-bit string of the code page.
    if (unicode)
        for (QString &line : lines) line = Cp1256ToUnicode(UnicodeToCp1256(line));
    // A tab stays: the program's own defaults hold one ("بيروت\t"), and the file may carry it.
    for (QString &line : lines) line.removeIf([](QChar c) { return c != QLatin1Char('\t') && IsControlCharacter(c); });
    return lines;
}

}  // namespace zel
