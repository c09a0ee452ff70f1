#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGlyphRun>
#include <QMap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextLayout>

#include "platform/ui/folder_picker.h"

namespace zel {
namespace {

TEST(FolderPicker, TheProgramSetsTheDirectoryAndAClickOpensTheFolderClicked) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("CO1/SUB"));
    FolderPicker picker(root.path() + '/');
    QSignalSpy clicks(&picker, &FolderPicker::folderClicked);
    EXPECT_EQ(picker.directory(), QDir::cleanPath(root.path())) << "no trailing separator";
    EXPECT_EQ(clicks.count(), 0);

    picker.setDirectory(root.filePath("CO1/../CO1"));
    EXPECT_EQ(picker.directory(), root.filePath("CO1"));
    EXPECT_EQ(clicks.count(), 0) << "setting the directory is no click";

    const QModelIndex index = picker.folderModel()->index(root.filePath("CO1/SUB"));
    ASSERT_TRUE(index.isValid());
    emit picker.clicked(index);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(picker.directory(), root.filePath("CO1/SUB"));
    EXPECT_TRUE(picker.isExpanded(index));
}

// A home with a data folder of companies, deep enough that the tree scrolls to show the company chosen.
class PickerOverAHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (int i = 1; i <= 20; ++i) mkdir(QStringLiteral("home/P%1").arg(i, 2, 10, QLatin1Char('0')));
        mkdir(QStringLiteral("home/BB01"));
        for (const char *company : {"AA01/2022", "AA01/2023"}) mkdir(QStringLiteral("home/Zelvana/DATA/") + company);
        for (int i = 1; i <= 20; ++i) mkdir(QStringLiteral("home/Zelvana/DATA/C%1").arg(i, 2, 10, QLatin1Char('0')));
        picker.resize(300, 240);
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    }

    void mkdir(const QString &aPath) { ASSERT_TRUE(QDir(root.path()).mkpath(aPath)); }
    void write(const QString &aPath) {
        QFile file(root.filePath(aPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QString path(const QString &aPath) const { return root.filePath(aPath); }

    // The folders the tree shows, each with where its row stands.
    QMap<QString, QRect> rowsShown() {
        QMap<QString, QRect> rows;
        for (int y = 0; y < picker.viewport()->height();) {
            const QModelIndex index = picker.indexAt(QPoint(picker.viewport()->width() / 2, y));
            if (!index.isValid()) break;
            const QRect rect = picker.visualRect(index);
            rows.insert(picker.folderModel()->filePath(index), rect);
            y = rect.bottom() + 1;
        }
        return rows;
    }

    // Until the model has listed aFolder (again, when aTimes counts the listings before).
    bool waitListed(const QString &aFolder, int aTimes = 0) {
        return QTest::qWaitFor([&] { return listings(aFolder) > aTimes; });
    }
    int listings(const QString &aFolder) const {
        int n = 0;
        for (const QList<QVariant> &signal : loaded)
            if (QDir::cleanPath(signal.at(0).toString()) == aFolder) ++n;
        return n;
    }
    // The sorts and showings queued after a listing.
    static void settle() {
        for (int i = 0; i < 10; ++i) QTest::qWait(10);
    }

    QTemporaryDir root;
    FolderPicker picker;
    QSignalSpy loaded{picker.folderModel(), &QFileSystemModel::directoryLoaded};

    // Chooses the company folder and waits for the tree's first load of it.
    void chooseCompany() {
        picker.setDirectory(company);
        ASSERT_TRUE(waitListed(company));
        settle();
    }
    // Where aFolder's row stands.
    QRect rowOf(const QString &aFolder) const { return picker.visualRect(picker.folderModel()->index(aFolder)); }
    void click(QPoint aAt) {
        QTest::mousePress(picker.viewport(), Qt::LeftButton, {}, aAt);
        QTest::mouseRelease(picker.viewport(), Qt::LeftButton, {}, aAt);
    }

    const QString company = path("home/Zelvana/DATA/AA01");
};

// The chosen folder is kept in view while the tree first lists the folders to it; after that,
// files and folders written in the folders the tree shows leave every row where the user saw it,
// and a press and release on a row selects the folder of that row.
TEST_F(PickerOverAHome, HoldsStillAfterTheFirstLoadSoAClickSelectsTheRowClicked) {
    chooseCompany();
    const QModelIndex chosen = picker.folderModel()->index(company);
    EXPECT_EQ(picker.currentIndex(), chosen);
    EXPECT_TRUE(picker.isExpanded(chosen));
    EXPECT_TRUE(picker.viewport()->rect().contains(picker.visualRect(chosen))) << "kept in view";
    EXPECT_GT(picker.verticalScrollBar()->value(), 0) << "the tree scrolled to it";

    // The window gives the tree more room (as when a company is left): the chosen folder is off centre.
    picker.resize(300, 400);
    const QMap<QString, QRect> before = rowsShown();
    ASSERT_GT(before.size(), 8);
    const QString target = picker.folderModel()->filePath(picker.indexAt(QPoint(150, 40)));
    const QPoint aim = before.value(target).center();

    const QModelIndex home = picker.folderModel()->index(path("home"));
    const int homeRows = picker.folderModel()->rowCount(home);
    const int homeListed = listings(path("home")), dataListed = listings(path("home/Zelvana/DATA")),
              companyListed = listings(company);
    write("home/notes.txt");
    write("home/Zelvana/DATA/forms.pdf");
    write("home/Zelvana/DATA/AA01/company.db-wal");
    mkdir("home/000 new");  // above the rows shown
    mkdir("home/Zelvana/DATA/ZZ99");  // below them
    ASSERT_TRUE(waitListed(path("home"), homeListed));
    ASSERT_TRUE(waitListed(path("home/Zelvana/DATA"), dataListed));
    ASSERT_TRUE(waitListed(company, companyListed));
    settle();
    ASSERT_EQ(picker.folderModel()->rowCount(home), homeRows + 1);

    const QMap<QString, QRect> after = rowsShown();
    for (auto row = before.cbegin(); row != before.cend(); ++row)
        EXPECT_EQ(after.value(row.key()), row.value()) << row.key().toStdString();

    QSignalSpy clicks(&picker, &FolderPicker::folderClicked);
    click(aim);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(picker.directory().toStdString(), target.toStdString());
    EXPECT_EQ(picker.folderModel()->filePath(picker.currentIndex()).toStdString(), target.toStdString());
}

// A folder that comes between the row the pointer is on and the chosen folder below it moves the rows
// below it and not the row under the pointer.
TEST_F(PickerOverAHome, TheRowUnderThePointerHoldsStillWhenAFolderComesBelowIt) {
    chooseCompany();
    // A folder of the home near the top, above the chosen folder.
    const QModelIndex top = picker.indexAt(QPoint(150, 0));
    const QString target = picker.folderModel()->filePath(top.siblingAtRow(top.row() + 1));
    ASSERT_EQ(QFileInfo(target).path(), path("home"));
    const QRect row = rowOf(target);
    ASSERT_TRUE(picker.viewport()->rect().contains(row));
    QTest::mouseMove(picker.viewport(), row.center());

    const QString below = target + QStringLiteral("a");  // sorts right after it
    const int homeListed = listings(path("home"));
    ASSERT_TRUE(QDir().mkdir(below));
    mkdir("home/000 new");
    ASSERT_TRUE(waitListed(path("home"), homeListed));
    settle();
    ASSERT_GT(rowOf(below).top(), row.top()) << "it came below";
    ASSERT_LT(rowOf(below).top(), rowOf(company).top()) << "above the chosen folder";

    EXPECT_EQ(rowOf(target), row);
    QSignalSpy clicks(&picker, &FolderPicker::folderClicked);
    click(row.center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(picker.directory().toStdString(), target.toStdString());
}

// A folder reached with the keys near the foot of the tree stays in sight when the window then gives
// the tree less room, as it does to show the company's fields under it.
TEST_F(PickerOverAHome, AFolderReachedByTheKeyboardStaysInSightWhenTheTreeGetsShorter) {
    chooseCompany();
    picker.setFocus();
    // Its name in sight: the middle of its row within the view.
    const auto inSight = [this] { return picker.viewport()->rect().contains(picker.visualRect(picker.currentIndex()).center()); };
    // Down to the last row in sight.
    for (int i = 0; i < 40; ++i) {
        const QModelIndex below = picker.indexBelow(picker.currentIndex());
        if (!below.isValid() || !picker.viewport()->rect().contains(picker.visualRect(below))) break;
        QTest::keyClick(&picker, Qt::Key_Down);
        settle();
    }
    ASSERT_TRUE(inSight());
    ASSERT_GT(picker.visualRect(picker.currentIndex()).top(), picker.viewport()->height() / 2);
    const QString reached = picker.directory();
    picker.resize(300, 140);
    settle();
    EXPECT_TRUE(inSight()) << reached.toStdString();
    EXPECT_EQ(picker.directory(), reached);
}

// A folder's name reads in its own order in the right-to-left tree: "DATA-" with its hyphen after
// the letters, at the right, and an Arabic name from the right as ever.
TEST(FolderPicker, ANameEndingInAHyphenKeepsItAtItsEnd) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("DATA-")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("شركة-")));
    FolderPicker picker(root.path());
    picker.setLayoutDirection(Qt::RightToLeft);
    for (const QString name : {QStringLiteral("DATA-"), QStringLiteral("شركة-")}) {
        SCOPED_TRACE(name.toStdString());
        const QModelIndex index = picker.folderModel()->index(root.filePath(name));
        ASSERT_TRUE(index.isValid());
        auto *delegate = qobject_cast<QStyledItemDelegate *>(picker.itemDelegateForIndex(index));
        ASSERT_TRUE(delegate);
        // The row's text laid out as the view lays it out, from the right.
        const QString shown = delegate->displayText(index.data(), QLocale());
        QTextLayout layout(shown, picker.font());
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const int hyphen = int(shown.indexOf(u'-')), first = int(shown.indexOf(name.at(0)));
        line.setPosition(QPointF(0, 0));
        // The left edge of a character's glyph as drawn.
        const auto left = [&](int aAt) {
            qreal x = 1e9;
            for (const QGlyphRun &run : layout.glyphRuns(aAt, 1)) x = std::min(x, run.boundingRect().left());
            return x;
        };
        if (name.at(0).isLetter() && name.at(0).script() == QChar::Script_Latin)
            EXPECT_GT(left(hyphen), left(first)) << "the hyphen right of the letters";
        else
            EXPECT_LT(left(hyphen), left(first)) << "the hyphen left of the Arabic letters, where they end";
    }
}

}  // namespace
}  // namespace zel
