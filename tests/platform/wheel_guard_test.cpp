// The wheel over a page of fields: it scrolls the page, and a field passing under the pointer keeps its
// value, focused or not; a field the user focused turns with a wheel of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "platform/ui/wheel_guard.h"

namespace zel {
namespace {

// A wheel notch down at aAt milliseconds, sent to aWidget.
void WheelDownOn(QWidget *aWidget, unsigned long aAt) {
    const QPointF middle(aWidget->width() / 2.0, aWidget->height() / 2.0);
    QWheelEvent wheel(middle, aWidget->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.setTimestamp(aAt);
    QApplication::sendEvent(aWidget, &wheel);
}

// A wheel notch down over the middle of aWidget, as the window system gives it: to the window first,
// which hands it to the widget under the pointer.
void WheelDownOver(QWidget *aWidget, unsigned long aAt) {
    QWidget *window = aWidget->window();
    const QPointF at = aWidget->mapTo(window, QPointF(aWidget->width() / 2.0, aWidget->height() / 2.0));
    ASSERT_EQ(window->childAt(at.toPoint()), aWidget) << "under the pointer";
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.setTimestamp(aAt);
    QApplication::sendEvent(window->windowHandle(), &wheel);
}

TEST(FieldWheelGuard, AFieldTurnsOnlyFocusedAndNotWhileThePageScrolls) {
    struct Field {
        const char *what;
        std::function<QWidget *()> make;
        std::function<QString(QWidget *)> value;
    };
    const Field fields[] = {
        {"combo box",
         [] {
             auto *c = new QComboBox;
             c->addItems({QStringLiteral("بيروت"), QStringLiteral("جبل لبنان"), QStringLiteral("الشمال")});
             c->setCurrentIndex(-1);
             return c;
         },
         [](QWidget *w) { return QString::number(static_cast<QComboBox *>(w)->currentIndex()); }},
        {"spin box",
         [] {
             auto *s = new QSpinBox;
             s->setRange(0, 100);
             s->setValue(50);
             return s;
         },
         [](QWidget *w) { return QString::number(static_cast<QSpinBox *>(w)->value()); }},
        {"date edit", [] { return new QDateEdit(QDate(2024, 6, 15)); },
         [](QWidget *w) { return static_cast<QDateEdit *>(w)->date().toString(Qt::ISODate); }},
    };
    FieldWheelGuard guard;
    qApp->installEventFilter(&guard);
    for (const Field &f : fields) {
        SCOPED_TRACE(f.what);
        QScrollArea page;
        auto *contents = new QWidget;
        auto *layout = new QVBoxLayout(contents);
        auto *above = new QWidget;
        above->setMinimumHeight(400);
        layout->addWidget(above);
        QWidget *field = f.make();
        layout->addWidget(field);
        auto *other = new QComboBox;
        other->addItem(QStringLiteral("أ"));
        layout->addWidget(other);
        layout->addSpacing(800);
        page.setWidget(contents);
        page.setWidgetResizable(true);
        page.resize(300, 300);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        const QString start = f.value(field);
        unsigned long now = 10000;
        // The page as the pointer finds it: the field (and the focus's editor in it) under the pointer.
        const auto bringUnderPointer = [&] {
            page.ensureWidgetVisible(field);
            QApplication::processEvents();
        };
        bringUnderPointer();
        QWidget *under = field->childAt(field->width() / 2, field->height() / 2);
        if (!under) under = field;  // the spin boxes' text editor, or the combo itself

        // Unfocused: the wheel neither turns it nor gives it the focus.
        other->setFocus();
        WheelDownOver(under, now += 1000);
        EXPECT_EQ(f.value(field), start);
        EXPECT_FALSE(field->hasFocus());
        WheelDownOn(field, now += 1000);  // after its editor passed it on
        EXPECT_EQ(f.value(field), start);

        // Focused, and the wheel scrolling the page comes over it: it keeps its value.
        field->setFocus();
        QScrollBar *bar = page.verticalScrollBar();
        const int top = bar->value();
        WheelDownOn(page.viewport(), now += 2000);
        EXPECT_GT(bar->value(), top) << "the page scrolled";
        bringUnderPointer();
        WheelDownOver(under, now += 120);
        WheelDownOn(field, now += 1);
        WheelDownOver(under, now += 120);
        WheelDownOn(field, now += 1);
        EXPECT_EQ(f.value(field), start);

        // A pause, then a wheel on the focused field: the user's own, it turns it.
        WheelDownOver(under, now += FieldWheelGuard::kScrollingGapMs);
        if (under != field) WheelDownOn(field, now);  // its editor passes the wheel on
        EXPECT_NE(f.value(field), start);
        const QString turned = f.value(field);
        WheelDownOver(under, now += 120);
        if (under != field) WheelDownOn(field, now);
        EXPECT_NE(f.value(field), turned) << "and goes on turning it";
    }
}

}  // namespace
}  // namespace zel
