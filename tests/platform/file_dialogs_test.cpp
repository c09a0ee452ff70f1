// The program's file dialogs as a user meets them: the import's chooser names types, sizes and dates
// in Arabic, and the print dialog chooses a PDF file only through the program's own chooser, whose
// folder views never look into the files they list.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTreeView>
#include <functional>

#include "platform/report/print_dialog.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/qt_translations.h"
#include "support/dialog_fit.h"
#include "support/modal_user.h"

namespace zel {
namespace {

using test::BrowseTo;
using test::DialogMisfits;
using test::ChooseFileNamed;
using test::ClickSoon;
using test::ModalUser;

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InstallQtTranslations());
    }
    ~FileDialogs() override { RemoveQtTranslations(); }

    QString write(const QString &aName, qint64 aSize) {
        QFile f(dir.filePath(aName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(aSize));
        return f.fileName();
    }

    QTemporaryDir dir;
};

TEST_F(FileDialogs, TheImportsChooserNamesTypesSizesAndDatesInArabic) {
    struct Shown {
        const char *name;
        qint64 size;
        const char *type, *sizeText;
    };
    const Shown files[] = {
        {"small.BAL", 210, "ملف", "210 بايت"},
        {"medium.BAL", 20 * 1024, "ملف", "20 ك.بايت"},
        {"large.BAL", 1536 * 1024, "ملف", "1.5 م.بايت"},
        {"SUB", -1, "مجلد", ""},
    };
    for (const Shown &f : files) {
        if (f.size >= 0) write(QString::fromLatin1(f.name), f.size);
        else ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(f.name)));
    }
    QStringList seen;
    BrowseTo browse(dir.path(), [&](QFileDialog &aChooser) {
        // What the detail view shows, through whatever model it is given.
        const QAbstractItemModel *shown = aChooser.findChild<QTreeView *>(QStringLiteral("treeView"))->model();
        auto *model = aChooser.findChild<QFileSystemModel *>();
        seen.clear();
        for (const Shown &f : files) {
            QModelIndex name = model->index(dir.filePath(QString::fromLatin1(f.name)));
            if (auto *proxy = qobject_cast<const QAbstractProxyModel *>(shown)) name = proxy->mapFromSource(name);
            const auto text = [&](int aColumn) { return name.siblingAtColumn(aColumn).data().toString(); };
            seen << text(0) + u'|' + text(1) + u'|' + text(2);
            // The program's dates: dd/mm/yyyy.
            EXPECT_EQ(text(3), QFileInfo(dir.filePath(QString::fromLatin1(f.name))).lastModified().date().toString(QStringLiteral("dd/MM/yyyy")))
                << f.name;
        }
        ChooseFileNamed(aChooser, QStringLiteral("small.BAL"));
    });
    ModalUser user([&](QWidget *aModal) {
        if (auto *chooser = qobject_cast<QFileDialog *>(aModal)) browse(*chooser);
    });
    EXPECT_EQ(ChooseFileToOpen(nullptr, QStringLiteral("VEXA Balance (*.dbf *.bal)")), dir.filePath(QStringLiteral("small.BAL")));
    QStringList expected;
    for (const Shown &f : files)
        expected << QString::fromLatin1(f.name) + u'|' + QString::fromUtf8(f.sizeText) + u'|' + QString::fromUtf8(f.type);
    EXPECT_EQ(seen.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

// Qt's own file field and its chooser are gone from the print dialog; its PDF button opens the
// program's chooser, and the printer then writes the file chosen there.
TEST_F(FileDialogs, ThePrintDialogChoosesItsPdfFileThroughTheProgramsChooser) {
    QPrinter printer(QPrinter::HighResolution);
    int choosers = 0;
    bool ownChooserShown = false, defaultLookup = false, waitingForChooser = false, printEnabled = false;
    bool cancelPrintDialog = false;
    QString proposed;
    QStringList printMisfits;
    BrowseTo browse(dir.path(), [&](QFileDialog &aChooser) { ChooseFileNamed(aChooser, QStringLiteral("run")); });
    // What the user does in the chooser, run by run.
    std::function<void(QFileDialog &)> choose = [&](QFileDialog &aChooser) {
        cancelPrintDialog = true;
        aChooser.reject();
    };
    ModalUser user([&](QWidget *aModal) {
        if (auto *print = qobject_cast<QPrintDialog *>(aModal)) {
            // Qt's output-file field and its "..." button.
            for (const char *own : {"filename", "fileBrowser"}) {
                auto *w = print->findChild<QWidget *>(QLatin1String(own));
                ownChooserShown = ownChooserShown || (w && w->isVisibleTo(print));
            }
            for (QFileSystemModel *m : print->findChildren<QFileSystemModel *>())
                defaultLookup = defaultLookup || !dynamic_cast<PlainIconProvider *>(m->iconProvider());
            printEnabled = print->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled();
            // Fixed, its buttons whole: no resize bar under them.
            if (!waitingForChooser) printMisfits << DialogMisfits(*print);
            if (waitingForChooser) return;
            if (cancelPrintDialog) {
                print->reject();
                return;
            }
            waitingForChooser = true;
            ClickSoon(*print, QLatin1String(report::kPrintToPdfButton));
        } else if (auto *chooser = qobject_cast<QFileDialog *>(aModal)) {
            if (waitingForChooser) {
                waitingForChooser = false;
                ++choosers;
                proposed = chooser->selectedFiles().value(0);
            }
            choose(*chooser);
        }
    });

    // The chooser cancelled: back in the print dialog, which is then cancelled.
    EXPECT_FALSE(report::RunPrintDialog(printer, nullptr));
    EXPECT_EQ(choosers, 1);
    EXPECT_FALSE(ownChooserShown);
    EXPECT_FALSE(defaultLookup);
    // Without a printer, Print would print nowhere: the file is the only way on.
    EXPECT_EQ(printEnabled, !QPrinterInfo::availablePrinterNames().isEmpty());
    EXPECT_EQ(printer.outputFileName(), QString());
    EXPECT_EQ(printMisfits, QStringList());

    // A file chosen in the folder: the dialog ends confirmed, the printer writing that file.
    cancelPrintDialog = false;
    choose = [&](QFileDialog &aChooser) { browse(aChooser); };
    EXPECT_TRUE(report::RunPrintDialog(printer, nullptr));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), dir.filePath(QStringLiteral("run.pdf")));

    // The next run offers that file again, in its folder.
    choose = [&](QFileDialog &aChooser) { ChooseFileNamed(aChooser, QStringLiteral("again")); };
    EXPECT_TRUE(report::RunPrintDialog(printer, nullptr));
    EXPECT_EQ(proposed, dir.filePath(QStringLiteral("run.pdf")));
    EXPECT_EQ(printer.outputFileName(), dir.filePath(QStringLiteral("again.pdf")));
}

// Where the character at aAt stands, from the left, in aText painted on one line in aDirection.
qreal PaintedLeft(const QString &aText, Qt::LayoutDirection aDirection, const QFont &aFont, int aAt) {
    QTextLayout layout(aText, aFont);
    QTextOption option;
    option.setTextDirection(aDirection);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(100000);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns(aAt, 1);
    return runs.isEmpty() ? -1 : runs.first().boundingRect().left();
}

// The box's text and a row of its list as the box paints them in a right-to-left application, once
// as they are and once held left to right in an isolate: the two alike when the box paints in its own
// (left-to-right) direction.
struct ComboOption : QComboBox {
    static void Of(const QComboBox *aBox, QStyleOptionComboBox *aOption) { (aBox->*(&ComboOption::initStyleOption))(aOption); }
};
std::pair<bool, bool> PaintsAsHeldLeftToRight(const QComboBox &aBox) {
    const auto paint = [&aBox](const QString &aText, bool aRow) {
        QImage image(aBox.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setLayoutDirection(Qt::RightToLeft);  // as a painter on a widget begins, the application's
        if (aRow) {
            QStyleOptionMenuItem row;
            row.initFrom(&aBox);
            row.direction = Qt::RightToLeft;  // as the list, a window of the application's, sets it
            row.rect = image.rect();
            row.text = aText;
            row.menuItemType = QStyleOptionMenuItem::Normal;
            aBox.style()->drawControl(QStyle::CE_MenuItem, &row, &painter, &aBox);
        } else {
            QStyleOptionComboBox box;
            ComboOption::Of(&aBox, &box);
            box.currentText = aText;
            box.currentIcon = QIcon();
            aBox.style()->drawControl(QStyle::CE_ComboBoxLabel, &box, &painter, &aBox);
        }
        return image;
    };
    const QString text = aBox.currentText(), held = QChar(0x2066) + text + QChar(0x2069);
    return {paint(text, false) == paint(held, false), paint(text, true) == paint(held, true)};
}

// The PDF file chooser of the print dialog names the folder it shows as a path reads, from the left:
// its leading "/" stands before the first folder's name, not after the last, in the box and its list.
TEST_F(FileDialogs, ThePdfChoosersFolderReadsLeftToRight) {
    const QString folder = dir.filePath(QStringLiteral("run/gui"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QPrinter printer(QPrinter::HighResolution);
    QString shown;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    QFont font;
    std::pair<bool, bool> painted{false, false};
    bool choosing = false, chosen = false;
    BrowseTo browse(folder, [&](QFileDialog &aChooser) {
        auto *lookIn = aChooser.findChild<QComboBox *>(QStringLiteral("lookInCombo"));
        if (lookIn) {
            shown = lookIn->currentText();
            direction = lookIn->layoutDirection();
            font = lookIn->font();
            painted = PaintsAsHeldLeftToRight(*lookIn);
        }
        chosen = true;
        aChooser.reject();
    });
    ModalUser user([&](QWidget *aModal) {
        if (auto *print = qobject_cast<QPrintDialog *>(aModal)) {
            if (chosen) {
                print->reject();
            } else if (!choosing) {
                choosing = true;
                ClickSoon(*print, QLatin1String(report::kPrintToPdfButton));
            }
        } else if (auto *chooser = qobject_cast<QFileDialog *>(aModal)) {
            browse(*chooser);
        }
    });
    report::RunPrintDialog(printer, nullptr);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(shown, QDir::toNativeSeparators(folder));
    const qsizetype slash = shown.indexOf(u'/');
    ASSERT_GE(slash, 0);
    EXPECT_LT(PaintedLeft(shown, direction, font, int(slash)), PaintedLeft(shown, direction, font, int(slash) + 1))
        << shown.toStdString();
    EXPECT_TRUE(painted.first) << "the box paints the path right to left";
    EXPECT_TRUE(painted.second) << "the list paints the path right to left";
}

}  // namespace
}  // namespace zel
