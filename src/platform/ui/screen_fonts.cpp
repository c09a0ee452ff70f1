/*
 * Builds the text and number fonts and tells, character by character, whether a text counts as a
 * number.
 */
#include "platform/ui/screen_fonts.h"

#include <QStringList>

namespace zel {

QFont ScreenFont() { return QFont(QStringLiteral("Noto Naskh Arabic"), 11); }

QFont NumberFont(const QFont &aBase) {
    QFont font = aBase;
    font.setFamilies(QStringList{QStringLiteral("Noto Sans")});
    return font;
}

// At least one digit is required and one foreign character refuses the text: "(1,000.50)" passes,
// while "-", "12a" and an empty text do not. Arabic-Indic digits count too.
bool ShowsAsNumber(QStringView aText) {
    bool digit = false;
    for (const QChar c : aText) {
        if (c.isDigit()) {
            digit = true;
            continue;
        }
        switch (c.unicode()) {
        case u'.':
        case u',':
        case u'-':
        case u'+':
        case u'(':
        case u')':
        case u'<':
        case u'>':
        case u'%':
        case u'/':
        case u' ':
        case u'\u2066':  // the isolates that keep a number's order in a right-to-left line
        case u'\u2067':
        case u'\u2069': continue;
        default: return false;
        }
    }
    return digit;
}

}  // namespace zel
