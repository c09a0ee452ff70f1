#pragma once
// Texts as users type them and the order a reader meets their pieces in, and where a line edit shows
// those pieces as it paints them.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QLineEdit;

namespace zel::test {

// A text as a user types it and the pieces of it a reader meets one after the other, in the direction
// it reads in: line after line, each from its start; the last piece ends its line. A run of the other
// direction ("Block C" in a text read right to left) is one piece: it reads in its own order.
struct ReadingOrder {
    QString text;
    Qt::LayoutDirection direction;
    QStringList marks;  // each found in the text after the one before
};

// Texts as users type them, in the order a reader meets their pieces: a text holding an Arabic letter
// reads right to left whatever its first letter (a Latin word first, an Arabic word first, digits and
// brackets, one long enough to wrap); only a text with no Arabic letter reads left to right.
const QList<ReadingOrder> &TypedTextsInReadingOrder();

// Whether aText holds a letter of the Latin script.
bool HoldsLatinLetter(const QString &aText);

// aText without the directional isolates (U+2066 ... U+2069) that hold its runs together.
QString WithoutIsolates(QString aText);

// One line per way aEdit, showing aOrder's text, does not read as aOrder says, where its cursor stands
// between the characters as the edit paints them: a piece of two letters or more before the one it
// follows, a Latin piece of a right-to-left text not read left to right whole, or the text's end short
// of its other pieces when the last is one character (a full stop or bracket at the wrong end). A text
// wider than its box scrolls with its cursor, which is painted inside the box wherever it stands; two
// places are compared where the edit shows them at once.
QStringList LineEditOutOfReadingOrder(QLineEdit &aEdit, const ReadingOrder &aOrder);

// Where aEdit paints its cursor, once it has painted (and scrolled) with the cursor where it stands;
// asked as the input method asks it.
QRect PaintedCursor(QLineEdit &aEdit);

// One line per way aEdit, showing aText (which fits its box), edits otherwise than a plain line edit
// does, found by the pointer, the keys and the pixels painted: a click leaves the cursor painted away
// from where it fell; shift+click or a drag does not select what lies between the two places; Home and
// End do not reach the text's two ends; a letter typed at a place does not appear beside the cursor
// painted there (a Latin letter beside Latin text, an Arabic one beside Arabic); the text or what a
// copy takes holds a character the user did not type. aEdit has the focus and is on screen.
QStringList LineEditOutOfPlainEditing(QLineEdit &aEdit, const QString &aText);

// Types aText into aEdit key by key, each key carrying its character (Arabic letters included).
void TypeText(QLineEdit &aEdit, const QString &aText);

}  // namespace zel::test
