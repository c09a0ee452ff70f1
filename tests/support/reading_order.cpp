#include "support/reading_order.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QtTest/QTest>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <optional>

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
    const QRect box = aEdit.contentsRect();
    // Along the reading: the cursor's place, once the edit has painted (and scrolled) with it there;
    // wherever it stands it is painted inside the box.
    const auto along = [&](qsizetype aAt) {
        aEdit.setCursorPosition(int(aAt));
        const QRect cursor = PaintedCursor(aEdit);
        if (!box.contains(cursor.center())) found << QStringLiteral("the cursor at %1 is painted out of the box, at %2 px").arg(aAt).arg(cursor.center().x());
        return sign * QRectF(cursor).center().x();
    };
    // Two places as painted at one scroll of a text wider than its box (the edit scrolls only as far
    // as its cursor needs, so a pair shown at once gives the first place again), or nothing.
    const auto both = [&](qsizetype aFirst, qsizetype aSecond) -> std::optional<std::pair<qreal, qreal>> {
        const qreal first = along(aFirst), second = along(aSecond);
        if (along(aFirst) != first) return std::nullopt;
        return std::make_pair(first, second);
    };
    qsizetype lastAt = -1;
    QString lastMark;
    qsizetype from = 0;
    for (const QString &mark : aOrder.marks) {
        const qsizetype at = aOrder.text.indexOf(mark, from);
        from = at + mark.size();
        if (at < 0 || mark.size() < 2) continue;
        // A Latin piece of a right-to-left text reads left to right whole: its second character
        // stands left of its last (a full stop moved to its other end stands left of the first).
        if (sign < 0 && mark.size() > 2 && HoldsLatinLetter(mark))
            if (const auto ends = both(at + 1, at + mark.size() - 1); ends && -ends->first >= -ends->second)
                found << QStringLiteral("\"%1\" does not read left to right whole").arg(mark);
        const qsizetype middle = at + mark.size() / 2;
        if (lastAt >= 0)
            if (const auto pair = both(lastAt, middle); pair && pair->second <= pair->first)
                found << QStringLiteral("\"%1\" stands before \"%2\"").arg(mark, lastMark);
        lastAt = middle;
        lastMark = mark;
    }
    // A last piece of one character (a full stop, a bracket) is found by the text's end, past the rest.
    if (aOrder.marks.back().size() == 1)
        if (const auto pair = both(lastAt, aOrder.text.size()); pair && pair->second <= pair->first)
            found << QStringLiteral("the text ends before \"%1\"").arg(lastMark);
    aEdit.setCursorPosition(kept);
    return found;
}

QRect PaintedCursor(QLineEdit &aEdit) {
    aEdit.grab();
    QInputMethodQueryEvent query(Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(&aEdit, &query);
    return query.value(Qt::ImCursorRectangle).toRect();
}

namespace {

// The edit painted without its cursor (read-only for the moment: a field that loses the focus may
// check its text).
QImage PaintedText(QLineEdit &aEdit) {
    aEdit.setReadOnly(true);
    const QImage image = aEdit.grab().toImage();
    aEdit.setReadOnly(false);
    return image;
}

// The right-most column where aAfter has dark ink with none in aBefore, or aBefore with none in
// aAfter, a pixel either way allowed (the text is set at whole pixels, its letters at fractions, so
// a stroke may print grey in one and dark in the other); -1 when there is none.
int RightmostChange(const QImage &aBefore, const QImage &aAfter) {
    const auto gray = [](const QImage &aImage, int aX, int aY) {
        return aX >= 0 && aX < aImage.width() && aY < aImage.height() ? qGray(aImage.pixel(aX, aY)) : 255;
    };
    const auto anyInk = [&gray](const QImage &aImage, int aX, int aY) {
        return std::min({gray(aImage, aX - 1, aY), gray(aImage, aX, aY), gray(aImage, aX + 1, aY)}) < 224;
    };
    for (int x = aAfter.width() - 1; x >= 0; --x)
        for (int y = 0; y < aAfter.height(); ++y)
            if ((gray(aAfter, x, y) < 96 && !anyInk(aBefore, x, y)) || (gray(aBefore, x, y) < 96 && !anyInk(aAfter, x, y))) return x;
    return -1;
}

void Click(QLineEdit &aEdit, int aX, Qt::KeyboardModifiers aModifiers = Qt::NoModifier) {
    QTest::mouseClick(&aEdit, Qt::LeftButton, aModifiers, QPoint(aX, aEdit.height() / 2));
}

}  // namespace

QStringList LineEditOutOfPlainEditing(QLineEdit &aEdit, const QString &aText) {
    QStringList found;
    aEdit.setText(aText);
    // Where the text stands: between the cursor's places farthest apart.
    int left = aEdit.width(), right = 0;
    for (qsizetype at = 0; at <= aText.size(); ++at) {
        aEdit.setCursorPosition(int(at));
        const int x = PaintedCursor(aEdit).center().x();
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // The cursor painted where each click on the text fell (a place between two characters is at
    // most half a letter away).
    const int half = aEdit.fontMetrics().averageCharWidth();
    std::vector<std::pair<int, int>> clicked;  // x clicked, position reached
    for (int x = left + 2; x < right - 1; x += 5) {
        Click(aEdit, x);
        const int painted = PaintedCursor(aEdit).center().x();
        if (std::abs(painted - x) > half)
            found << QStringLiteral("a click at %1 px puts the cursor (position %2) at %3 px").arg(x).arg(aEdit.cursorPosition()).arg(painted);
        clicked.emplace_back(x, aEdit.cursorPosition());
    }
    // Shift+click and a drag select from the first place to the second.
    const auto between = [&aText](int aFrom, int aTo) { return aText.mid(std::min(aFrom, aTo), std::abs(aTo - aFrom)); };
    for (size_t i = 0; i + 3 < clicked.size(); i += 3) {
        const auto [x1, at1] = clicked[i];
        const auto [x2, at2] = clicked[i + 3];
        if (at1 == at2) continue;
        Click(aEdit, x1);
        Click(aEdit, x2, Qt::ShiftModifier);
        if (aEdit.selectedText() != between(at1, at2))
            found << QStringLiteral("shift+click from %1 px to %2 px selects \"%3\", not \"%4\"").arg(x1).arg(x2).arg(aEdit.selectedText(), between(at1, at2));
        const int y = aEdit.height() / 2;
        QTest::mousePress(&aEdit, Qt::LeftButton, Qt::NoModifier, QPoint(x1, y));
        QMouseEvent move(QEvent::MouseMove, QPointF(x2, y), aEdit.mapToGlobal(QPointF(x2, y)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&aEdit, &move);
        QTest::mouseRelease(&aEdit, Qt::LeftButton, Qt::NoModifier, QPoint(x2, y));
        if (aEdit.selectedText() != between(at1, at2))
            found << QStringLiteral("a drag from %1 px to %2 px selects \"%3\", not \"%4\"").arg(x1).arg(x2).arg(aEdit.selectedText(), between(at1, at2));
    }
    // Home and End reach the text's two ends.
    QTest::keyClick(&aEdit, Qt::Key_End);
    if (aEdit.cursorPosition() != aText.size()) found << QStringLiteral("End stops at %1").arg(aEdit.cursorPosition());
    QTest::keyClick(&aEdit, Qt::Key_Home);
    if (aEdit.cursorPosition() != 0) found << QStringLiteral("Home stops at %1").arg(aEdit.cursorPosition());
    // A letter typed at each place appears beside the cursor painted there: in a text read right to
    // left the text right of it stays, so the right-most pixel changed is the letter's right edge (an
    // Arabic hamza, which joins no letter, leaves its neighbours' forms as they are).
    const auto joins = [](QChar aBefore, QChar aAfter) {
        return (aBefore.joiningType() == QChar::Joining_Dual || aBefore.joiningType() == QChar::Joining_Left) &&
               (aAfter.joiningType() == QChar::Joining_Dual || aAfter.joiningType() == QChar::Joining_Right);
    };
    for (qsizetype at = 0; at <= aText.size(); ++at) {
        const QChar beside = at > 0 ? aText.at(at - 1) : aText.at(0);
        if (!beside.isLetter()) continue;
        const bool latin = beside.script() == QChar::Script_Latin;
        // Two letters joined there change their forms when a letter comes between them.
        if (!latin && at > 0 && at < aText.size() && joins(aText.at(at - 1), aText.at(at))) continue;
        aEdit.setText(aText);
        aEdit.setCursorPosition(int(at));
        const int cursor = PaintedCursor(aEdit).center().x();
        const QImage before = PaintedText(aEdit);
        aEdit.setCursorPosition(int(at));
        const QString letter = latin ? QStringLiteral("x") : QStringLiteral("ء");
        QKeyEvent press(QEvent::KeyPress, latin ? Qt::Key_X : 0, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(&aEdit, &press);
        // Its right edge at the cursor, or inside the letter where it overlaps the letter it pushed on.
        const int edge = RightmostChange(before, PaintedText(aEdit));
        if (edge > cursor + 3 || edge < cursor - aEdit.fontMetrics().horizontalAdvance(letter) - 3)
            found << QStringLiteral("\"%1\" typed at %2 (the cursor at %3 px) appears at %4 px").arg(letter).arg(at).arg(cursor).arg(edge);
    }
    aEdit.setText(aText);
    // What is kept and what a copy takes are the text as typed.
    aEdit.selectAll();
    aEdit.copy();
    if (QApplication::clipboard()->text() != aText) found << QStringLiteral("a copy takes \"%1\"").arg(QApplication::clipboard()->text());
    if (aEdit.text() != aText) found << QStringLiteral("the edit holds \"%1\"").arg(aEdit.text());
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
