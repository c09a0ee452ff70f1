#include "platform/ui/text_input.h"

#include <QLineEdit>
#include <algorithm>

namespace zel {

bool IsControlCharacter(QChar aChar) {
    const char16_t c = aChar.unicode();
    return c < 0x20 || c == 0xFFFE || c == 0xFFFF;
}

QString WithoutControlCharacters(const QString &aText) {
    if (std::none_of(aText.begin(), aText.end(), IsControlCharacter)) return aText;
    QString kept = aText;
    // A tab stands between two words: they stay apart.
    kept.replace(QLatin1Char('\t'), QLatin1Char(' '));
    kept.removeIf(IsControlCharacter);
    return kept;
}

void DropControlCharactersOnInput(QLineEdit *aEdit) {
    // The text as it stands, not as the signal carried it: another handler may have cut it down already.
    QObject::connect(aEdit, &QLineEdit::textEdited, aEdit, [aEdit] {
        const QString text = aEdit->text();
        const QString kept = WithoutControlCharacters(text);
        if (kept == text) return;
        const int cursor = int(WithoutControlCharacters(text.left(aEdit->cursorPosition())).size());
        aEdit->setText(kept);
        aEdit->setCursorPosition(cursor);
    });
}

}  // namespace zel
