#include "support/reading_order.h"

#include <QCoreApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace zel::test {

const QList<ReadingOrder> &TypedTextsInReadingOrder() {
    static const QList<ReadingOrder> texts = {
        {QStringLiteral("ABC للتجارة ش.م.ل."), Qt::RightToLeft,
         {QStringLiteral("ABC"), QStringLiteral("للتجارة"), QStringLiteral("ش.م.ل"), QStringLiteral(".")}},
        {QStringLiteral("KPMG للتدقيق (بيروت) 2025"), Qt::RightToLeft,
         {QStringLiteral("KPMG"), QStringLiteral("للتدقيق"), QStringLiteral("بيروت"), QStringLiteral("2025")}},
        {QStringLiteral("Block C (بناية 5)"), Qt::RightToLeft,
         {QStringLiteral("Block C"), QStringLiteral("بناية"), QStringLiteral("5"), QStringLiteral(")")}},
        {QStringLiteral("شركة Cedar للتجارة ش.م.ل."), Qt::RightToLeft,
         {QStringLiteral("شركة"), QStringLiteral("Cedar"), QStringLiteral("للتجارة"), QStringLiteral(".")}},
        {QStringLiteral("Cedar Trading S.A.L."), Qt::LeftToRight,
         {QStringLiteral("Cedar"), QStringLiteral("Trading"), QStringLiteral("S.A.L"), QStringLiteral(".")}},
        {QStringLiteral("Unit 7 (2025)"), Qt::LeftToRight, {QStringLiteral("Unit"), QStringLiteral("7"), QStringLiteral("2025"), QStringLiteral(")")}},
        {QStringLiteral("ABC للتجارة العامة والصناعة والمقاولات وتأجير المعدات الثقيلة في بيروت وجبل لبنان والشمال ش.م.ل."),
         Qt::RightToLeft,
         {QStringLiteral("ABC"), QStringLiteral("للتجارة"), QStringLiteral("المعدات"), QStringLiteral("لبنان"), QStringLiteral("ش.م.ل"),
          QStringLiteral(".")}},
        // A Latin run ending in a full stop, then Arabic: the run reads whole, its stop at its end.
        {QStringLiteral("Cedar Trading S.A.L. - فرع بيروت"), Qt::RightToLeft,
         {QStringLiteral("Cedar Trading S.A.L."), QStringLiteral("فرع"), QStringLiteral("بيروت")}},
        // Brackets the Latin run opened stay in it.
        {QStringLiteral("KPMG (Beirut) للتدقيق"), Qt::RightToLeft, {QStringLiteral("KPMG (Beirut)"), QStringLiteral("للتدقيق")}},
    };
    return texts;
}

bool HoldsLatinLetter(const QString &aText) {
    return std::any_of(aText.begin(), aText.end(), [](QChar c) { return c.isLetter() && c.script() == QChar::Script_Latin; });
}

QString WithoutIsolates(QString aText) {
    aText.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return aText;
}

QStringList LineEditOutOfReadingOrder(QLineEdit &aEdit, const ReadingOrder &aOrder) {
    QStringList found;
    if (aEdit.text() != aOrder.text) return {QStringLiteral("shows \"%1\"").arg(aEdit.text())};
    const qreal sign = aOrder.direction == Qt::RightToLeft ? -1 : 1;
    const int kept = aEdit.cursorPosition();
    // Along the reading: the cursor's place, once the edit has painted (and scrolled) with it there.
    const auto along = [&](qsizetype aAt) {
        aEdit.setCursorPosition(int(aAt));
        aEdit.grab();
        // Asked as the input method asks it: where the cursor is painted.
        QInputMethodQueryEvent query(Qt::ImCursorRectangle);
        QCoreApplication::sendEvent(&aEdit, &query);
        return sign * query.value(Qt::ImCursorRectangle).toRectF().center().x();
    };
    qreal last = -1e9;
    QString lastMark;
    qsizetype from = 0;
    for (const QString &mark : aOrder.marks) {
        const qsizetype at = aOrder.text.indexOf(mark, from);
        from = at + mark.size();
        if (at < 0 || mark.size() < 2) continue;
        // A Latin piece of a right-to-left text reads left to right whole: its second character
        // stands left of its last (a full stop moved to its other end stands left of the first).
        if (sign < 0 && mark.size() > 2 && HoldsLatinLetter(mark) && -along(at + 1) >= -along(at + mark.size() - 1))
            found << QStringLiteral("\"%1\" does not read left to right whole").arg(mark);
        const qreal x = along(at + mark.size() / 2);
        if (x <= last) found << QStringLiteral("\"%1\" stands before \"%2\"").arg(mark, lastMark);
        last = x;
        lastMark = mark;
    }
    // A last piece of one character (a full stop, a bracket) is found by the text's end, past the rest.
    if (aOrder.marks.back().size() == 1 && along(aOrder.text.size()) <= last)
        found << QStringLiteral("the text ends before \"%1\"").arg(lastMark);
    aEdit.setCursorPosition(kept);
    return found;
}

void TypeText(QLineEdit &aEdit, const QString &aText) {
    for (const QChar c : aText) {
        const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : (c == u' ' ? int(Qt::Key_Space) : 0);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&aEdit, &press);
        QCoreApplication::sendEvent(&aEdit, &release);
    }
}

}  // namespace zel::test
