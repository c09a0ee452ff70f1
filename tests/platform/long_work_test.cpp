// Input during long work: what is aimed at a window that was there before the work is dropped, keys
// as well as clicks, so nothing pressed meanwhile runs during or after it; the windows the work opens
// take input as usual.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/long_work.h"

namespace zel {
namespace {

struct Press {
    const char *name;
    std::function<void(QPushButton *)> press;
};

const Press kPresses[] = {
    {"mouse click", [](QPushButton *aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }},
    {"Space", [](QPushButton *aButton) { QTest::keyClick(aButton, Qt::Key_Space); }},
    {"Enter", [](QPushButton *aButton) { QTest::keyClick(aButton, Qt::Key_Return); }},
};

// A dialog's focused button, as a screen of the program holds one: Enter presses it too.
struct Screen {
    Screen() {
        auto *layout = new QVBoxLayout(&dialog);
        button = new QPushButton(QStringLiteral("موافقة"), &dialog);
        layout->addWidget(button);
        dialog.show();
        dialog.activateWindow();
        button->setFocus();
    }
    QDialog dialog;
    QPushButton *button = nullptr;
};

TEST(LongWork, APressOnAButtonDuringTheWorkRunsNeitherThenNorAfterAndTheButtonAnswersAfterwards) {
    for (const Press &p : kPresses) {
        SCOPED_TRACE(p.name);
        Screen screen;
        QSignalSpy clicks(screen.button, &QPushButton::clicked);
        {
            LongWork work(&screen.dialog, QStringLiteral("جارٍ العمل..."));
            p.press(screen.button);
            work.Step();
            EXPECT_EQ(clicks.count(), 0);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks.count(), 0);

        p.press(screen.button);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks.count(), 1);
    }
}

TEST(LongWork, AWindowTheWorkOpensTakesItsPresses) {
    Screen before;
    for (const Press &p : kPresses) {
        SCOPED_TRACE(p.name);
        LongWork work(&before.dialog, QStringLiteral("جارٍ العمل..."));
        Screen opened;
        QSignalSpy clicks(opened.button, &QPushButton::clicked);
        p.press(opened.button);
        EXPECT_EQ(clicks.count(), 1);
    }
}

}  // namespace
}  // namespace zel
