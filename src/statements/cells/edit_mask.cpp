#include "statements/cells/edit_mask.h"

#include <QStringList>

namespace zel {

namespace {

const QChar kPlace = QChar(0);

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

EditMask::EditMask(const QString &aMask) : m_source(aMask) {
    const QStringList fields = aMask.split(QLatin1Char(';'));
    QString layout = fields.value(0);
    if (layout.startsWith(QLatin1Char('!'))) layout.remove(0, 1);
    for (const QChar c : layout) m_layout += c == QLatin1Char('9') ? kPlace : c;
    m_keepLiterals = fields.size() < 2 || fields.at(1).isEmpty() || fields.at(1).trimmed() != QLatin1String("0");
    if (fields.size() > 2 && !fields.at(2).isEmpty()) m_blank = fields.at(2).at(0);
}

int EditMask::PlaceCount() const { return int(m_layout.count(kPlace)); }

QString EditMask::TextOf(const QString &aText) const {
    if (IsEmpty()) return aText;
    QString text;
    qsizetype in = 0;
    for (const QChar m : m_layout) {
        if (m != kPlace) {
            if (in < aText.size() && aText.at(in) == m) ++in;
            if (m_keepLiterals) text += m;
            continue;
        }
        QChar placed = QLatin1Char(' ');
        while (in < aText.size()) {
            const QChar c = aText.at(in++);
            if (IsDigit(c)) {
                placed = c;
                break;
            }
            if (c == QLatin1Char(' ') || c == m_blank) break;
        }
        text += placed;
    }
    return text;
}

QString EditMask::DisplayOf(const QString &aText) const {
    if (IsEmpty()) return aText;
    const QString text = TextOf(aText);
    QString shown;
    qsizetype in = 0;
    for (const QChar m : m_layout) {
        if (m != kPlace) {
            shown += m;
            if (m_keepLiterals) ++in;
            continue;
        }
        const QChar c = text.at(in++);
        shown += c == QLatin1Char(' ') ? m_blank : c;
    }
    return shown;
}

bool EditMask::IsBlank(const QString &aText) const {
    const QString text = TextOf(aText);
    qsizetype in = 0;
    for (const QChar m : m_layout) {
        if (m != kPlace) {
            if (m_keepLiterals) ++in;
            continue;
        }
        if (text.at(in++) != QLatin1Char(' ')) return false;
    }
    return true;
}

QString EditMask::InputMask() const {
    if (IsEmpty()) return QString();
    static const QString meta = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\;");
    QString mask;
    for (const QChar m : m_layout) {
        if (m == kPlace) {
            mask += QLatin1Char('9');
        } else {
            if (meta.contains(m)) mask += QLatin1Char('\\');
            mask += m;
        }
    }
    return mask + QLatin1Char(';') + m_blank;
}

}  // namespace zel
