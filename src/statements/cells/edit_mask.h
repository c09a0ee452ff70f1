#pragma once
// Edit masks as the cells write them: "9" is a digit place, any other character a literal, a
// leading "!" is allowed, and the fields after ";" say whether the literals stay in the text ("0"
// drops them; kept when the field is missing) and which character shows an empty place ("_" unless given). "!99/99/9999;1;" is the date mask.
//
// A masked cell's text has one character a place, a blank where nothing was typed, and the
// literals when they are kept: the empty date is "  /  /    ".

#include <QString>

namespace zel {

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString &aMask);

    bool IsEmpty() const { return m_layout.isEmpty(); }
    const QString &Source() const { return m_source; }
    bool KeepsLiterals() const { return m_keepLiterals; }
    QChar BlankChar() const { return m_blank; }
    int PlaceCount() const;

    // The cell text of any text: characters go to their places in order (a digit fills a place, a
    // blank or the blank character leaves it empty, anything else is passed over), literals typed
    // in their position are taken as literals, and places left over stay empty.
    QString TextOf(const QString &aText) const;
    // What the control shows for a text: every literal, and the blank character in empty places.
    QString DisplayOf(const QString &aText) const;
    // The text with nothing typed.
    QString EmptyText() const { return TextOf(QString()); }
    // True when no place holds a character.
    bool IsBlank(const QString &aText) const;

    // The same mask in the syntax of QLineEdit::setInputMask.
    QString InputMask() const;

private:
    // The place and literal characters in order, a place as '\0'.
    QString m_layout;
    QString m_source;
    bool m_keepLiterals = false;
    QChar m_blank = QLatin1Char('_');
};

// The mask every date cell takes.
inline const QString kDateMask = QStringLiteral("!99/99/9999;1;");

}  // namespace zel
