#pragma once
// A user at the modal windows the code under test opens and waits in: a timer hands each step the
// active modal window; a chooser is taken to a folder, and used once that folder is listed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace zel::test {

class ModalUser {
public:
    // A step may open a modal window of its own only from an event of its own (ClickSoon): the timer
    // does not fire again while its step runs.
    explicit ModalUser(std::function<void(QWidget *)> aStep) : m_step(std::move(aStep)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) m_step(modal);
        });
        m_timer.start(20);
    }

private:
    std::function<void(QWidget *)> m_step;
    QTimer m_timer;
};

class BrowseTo {
public:
    BrowseTo(QString aFolder, std::function<void(QFileDialog &)> aThen) : m_folder(std::move(aFolder)), m_then(std::move(aThen)) {}
    // Called on every step while a chooser is shown.
    void operator()(QFileDialog &aChooser) {
        if (m_chooser != &aChooser) {
            m_chooser = &aChooser;
            m_listed = false;
            QObject::connect(aChooser.findChild<QFileSystemModel *>(), &QFileSystemModel::directoryLoaded, &aChooser,
                             [this](const QString &aPath) { m_listed = m_listed || QDir(aPath) == QDir(m_folder); });
            aChooser.setDirectory(m_folder);
        } else if (m_listed) {
            m_then(aChooser);
        }
    }
    bool listed() const { return m_listed; }

private:
    QString m_folder;
    std::function<void(QFileDialog &)> m_then;
    QFileDialog *m_chooser = nullptr;
    bool m_listed = false;
};

// Clicks aDialog's button named aButton from an event of its own, so that a window the click opens
// runs while the steps go on; without such a button the dialog is cancelled and the test fails.
inline void ClickSoon(QDialog &aDialog, const QString &aButton) {
    auto *button = aDialog.findChild<QAbstractButton *>(aButton);
    if (!button) {
        ADD_FAILURE() << "no button " << aButton.toStdString();
        aDialog.reject();
        return;
    }
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

// Types aName as the chooser's file name and presses Enter.
inline void ChooseFileNamed(QFileDialog &aChooser, const QString &aName) {
    auto *name = aChooser.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
        ADD_FAILURE() << "the chooser has no file name field";
        aChooser.reject();
        return;
    }
    name->setText(aName);
    QTest::keyClick(name, Qt::Key_Return);
}

}  // namespace zel::test
