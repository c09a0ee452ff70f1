// The two print buttons of the declarations tab run a print run through the window's own services:
// the options dialog, the roll-up, the preview window, and the end of the run; and the export of the
// declaration tab fills its error grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/company/company_definition_file.h"
#include "company/filled_definition.h"
#include "core/tables/company_tables.h"
#include "core/company/company_types.h"
#include "core/company/print_run_settings.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "main_form_world.h"
#include "platform/settings/user_settings.h"
#include "printing/preview_form.h"
#include "printing/print_driver.h"
#include "printing/print_options.h"
#include "printing/print_selection_page.h"
#include "printing/print_service.h"
#include "declaration/errors/declaration_error_grid.h"
#include "declaration/errors/declaration_error_list.h"
#include "declaration/export/declaration_tab.h"
#include "declaration/model/declaration_model.h"
#include "partners/partners_form.h"
#include "support/scripted_prompts.h"
#include "support/small_disk.h"
#include "support/whole_pdf.h"

namespace zel {
namespace {

class PrintButtonsOfTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        OpenUserSettings()->clear();
        CompanyDefinition def = test::Complete();
        def.DBCode = QStringLiteral("COC");
        def.CmbCompType = int(CompanyTypeLetters.indexOf(QLatin1Char('C')));
        const QString folder = root.filePath(def.DBCode);
        ASSERT_TRUE(QDir().mkpath(folder));
        QString error;
        ASSERT_TRUE(WriteCompanyDefinitionFile(folder, def, &error)) << error.toStdString();
        world.dataRoot = folder + u'/';
        startOnTheCompany();
    }
    // The program started on the data root, the company open.
    void startOnTheCompany() {
        ZelStartupOptions options;
        world.createSucceeds = CreateZelvanaSystem(options);
        form = std::make_unique<TMainForm>(world.services());
        form->show();
        form->ModifyBtn->click();
        ASSERT_TRUE(form->Workspace().HasCompany());
    }
    void TearDown() override {
        form.reset();
        FreeZelvanaSystem();
    }

    // Answers the modal windows of the run as they open: OK (or Cancel) on the options, then closes the
    // preview, noting how many reports it pages through.
    void answerModals(bool aConfirmOptions) {
        auto *timer = new QTimer(form.get());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, aConfirmOptions] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *options = qobject_cast<TFPrintOption *>(modal)) {
                ++optionsShown;
                (aConfirmOptions ? options->PrtOkBtn : options->BtnCancelPrint)->click();
            } else if (auto *preview = qobject_cast<TFPreviewForm *>(modal)) {
                previewReports = preview->Navigator().ReportCount();
                messageShownDuringRun = !form->TasarihContents->LabelMessage->isHidden();
                preview->CloseBtn->click();
                timer->stop();
            }
        });
        timer->start();
    }

    // A trial balance of 2023 whose sides agree.
    void balanced() {
        TTableBalance &balance = *form->Workspace().TableBalance;
        balance.AddRecord(QStringLiteral("4011"), 1000, 0, 0, 1000, 1, 2023, 0, 0, 0, 0, QStringLiteral("موردون"), false,
                          QStringLiteral("401"));
        balance.AddRecord(QStringLiteral("5121"), 0, 1000, 1000, 0, 2, 2023, 0, 0, 0, 0, QStringLiteral("مصرف"), false,
                          QStringLiteral("512"));
    }

    void tick(int aStatement) {
        PrintSelectionPage &tab = *form->TasarihContents;
        tab.Selection().SetChecked(PagesToPrintList::CHPagesToPrint,
                                   StatementCatalogue::IndexOf(aStatement, StatementFamily::CH), true);
        tab.Selection().PagesToPrintCheckChanged();
        tab.ChecksChanged();
    }

    QTemporaryDir root;
    test::FakeWorld world;
    std::unique_ptr<TMainForm> form;
    int optionsShown = 0;
    int previewReports = -1;
    bool messageShownDuringRun = false;
};

TEST_F(PrintButtonsOfTheWindow, CancelledOptionsKeepTheChecks) {
    tick(39);
    answerModals(false);
    form->TasarihContents->ScreenBtn->click();
    EXPECT_EQ(optionsShown, 1);
    EXPECT_TRUE(form->TasarihContents->Selection().AnyChecked(PagesToPrintList::CHPagesToPrint));
    EXPECT_TRUE(form->TasarihContents->ScreenBtn->isEnabled());
}

TEST_F(PrintButtonsOfTheWindow, AScreenRunPreviewsTheTickedStatementsAndResetsTheTab) {
    balanced();
    for (int statement : {30, 31, 39}) tick(statement);
    answerModals(true);
    form->TasarihContents->ScreenBtn->click();

    EXPECT_TRUE(test::scriptedPrompts().all().empty()) << test::scriptedPrompts().texts().join(u'|').toStdString();
    EXPECT_EQ(optionsShown, 1);
    EXPECT_EQ(previewReports, 3);
    EXPECT_TRUE(messageShownDuringRun);
    EXPECT_EQ(form->Workspace().ComboInfo, QStringLiteral("2023"));
    EXPECT_EQ(form->StatementPrintRun()->LiveLayouts(), 0);
    EXPECT_FALSE(form->TasarihContents->Selection().AnyChecked(PagesToPrintList::CHPagesToPrint));
    EXPECT_FALSE(form->TasarihContents->ScreenBtn->isEnabled());
    EXPECT_TRUE(form->TasarihContents->LabelMessage->isHidden());
    EXPECT_TRUE(form->Timer1->isActive());  // the caption goes on following the company after the run
}

// A print to a file in a folder that does not exist prints nothing and says so: the statements stay
// ticked for the next try, the print buttons with them.
TEST_F(PrintButtonsOfTheWindow, AFailedPrintKeepsTheTicks) {
    struct ChooserScope {
        ~ChooserScope() {
            PrintService::instance().SetChooser({});
            PrintService::instance().Reset();
        }
    } scope;
    const QString pdf = root.filePath(QStringLiteral("no such folder/forms.pdf"));
    PrintService::instance().SetChooser([&](QPrinter &aPrinter, QWidget *) {
        aPrinter.setOutputFormat(QPrinter::PdfFormat);
        aPrinter.setOutputFileName(pdf);
        return true;
    });
    balanced();
    for (int statement : {30, 31}) tick(statement);
    answerModals(true);
    form->TasarihContents->PrinterBtn->click();

    EXPECT_EQ(optionsShown, 1);
    const QStringList said = test::scriptedPrompts().texts();
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(pdf))) << said[0].toStdString();
    PrintSelection &selection = form->TasarihContents->Selection();
    for (int statement : {30, 31, 39})
        EXPECT_EQ(selection.Checked(PagesToPrintList::CHPagesToPrint, StatementCatalogue::IndexOf(statement, StatementFamily::CH)),
                  statement != 39)
            << statement;
    EXPECT_TRUE(form->TasarihContents->PrinterBtn->isEnabled());
    EXPECT_TRUE(form->TasarihContents->ScreenBtn->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(pdf));
}


// Every kind of print to a PDF file, in one run of the program: the tab's print run, a partner's forms
// and the preview's print, first on a small disk that fills part-way through the file, then on a
// healthy one. A print is said done only with a whole file; a failed one says the disk is full and
// that no file was made, leaves what the chosen name held as it was and nothing beside it, and the
// next print, to another folder, is whole.
TEST_F(PrintButtonsOfTheWindow, EveryPrintToAFileIsWholeOrNotMadeAndTheNextIsWhole) {
    test::SmallDisk disk(2048);
    if (!disk.WhyNot().isEmpty()) GTEST_SKIP() << disk.WhyNot().toStdString();
    struct ChooserScope {
        ~ChooserScope() {
            PrintService::instance().SetChooser({});
            PrintService::instance().Reset();
        }
    } scope;
    QString pdf;
    PrintService::instance().SetChooser([&pdf](QPrinter &aPrinter, QWidget *) {
        aPrinter.setOutputFormat(QPrinter::PdfFormat);
        aPrinter.setOutputFileName(pdf);
        return true;
    });
    balanced();
    // The partner whose forms print.
    TPartnersForm partners(form->Workspace(), form.get(), [] { return QStringList{QStringLiteral("2023")}; });
    partners.BtnPartnerCreateClick();
    partners.CodeTxt->setText(QStringLiteral("P1"));
    partners.NameTxt->setText(QStringLiteral("Sami"));
    partners.BtnOkClick();
    ASSERT_EQ(partners.Logic().CurrentPartnerCode(), QStringLiteral("P1"));

    // Confirms the print options, then presses the preview's print button when a preview shows.
    const auto answer = [this](bool aPreview) {
        auto *timer = new QTimer(form.get());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, form.get(), [timer, aPreview] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *options = qobject_cast<TFPrintOption *>(modal)) {
                options->PrtOkBtn->click();
                if (!aPreview) timer->deleteLater();
            } else if (auto *preview = qobject_cast<TFPreviewForm *>(modal)) {
                timer->deleteLater();
                preview->PrtBtn->click();
            }
        });
        timer->start();
    };
    const std::pair<const char *, std::function<void()>> prints[] = {
        {"the print run",
         [&] {
             for (int statement : {30, 31}) tick(statement);
             answer(false);
             form->TasarihContents->PrinterBtn->click();
         }},
        {"a partner's forms", [&partners] { partners.OnPrinterBtn->click(); }},
        {"the preview's print",
         [&] {
             tick(39);
             answer(true);
             form->TasarihContents->ScreenBtn->click();
         }},
    };
    QTemporaryDir healthy;
    const auto names = [&disk] { return QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    for (const auto &[kind, print] : prints) {
        SCOPED_TRACE(kind);
        pdf = disk.filePath(QString::fromLatin1(kind).replace(u' ', u'_') + QStringLiteral(".pdf"));
        {
            QFile earlier(pdf);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("the user's earlier file");
        }
        disk.FillLeaving(24 * 1024);
        const QStringList before = names();
        test::scriptedPrompts().clear();
        print();
        const QStringList said = test::scriptedPrompts().texts(test::RecordedPrompt::Message);
        ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
        EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(pdf))) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(QStringLiteral("القرص ممتلئ"))) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(QStringLiteral("لم يُنشأ الملف"))) << said[0].toStdString();
        QFile kept(pdf);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("the user's earlier file"));
        EXPECT_EQ(names(), before);

        // The next print, in the same program, to a folder with room.
        pdf = healthy.filePath(QString::fromLatin1(kind).replace(u' ', u'_') + QStringLiteral(".pdf"));
        test::scriptedPrompts().clear();
        print();
        EXPECT_TRUE(test::scriptedPrompts().texts(test::RecordedPrompt::Message).isEmpty())
            << test::scriptedPrompts().texts().join(u'|').toStdString();
        EXPECT_TRUE(test::WholePdf(pdf)) << pdf.toStdString();
    }
    // A failed run keeps its statements ticked; a whole one clears them.
    EXPECT_FALSE(form->TasarihContents->Selection().AnyChecked(PagesToPrintList::CHPagesToPrint));
}

using ExportOfTheWindow = PrintButtonsOfTheWindow;

// The rows of the grid that show.
QList<int> RowsShown(const DeclarationErrorGrid &aGrid) {
    QList<int> rows;
    for (int row = 0; row < aGrid.model()->rowCount(); ++row)
        if (!aGrid.isRowHidden(row)) rows << row;
    return rows;
}

// The export of a company with errors: the grid shows the header and one row per error, none empty
// after them (nor any row before an export); the share rule reads with its "%" beside the 100 it
// qualifies, at the left end where the sentence ends.
TEST_F(ExportOfTheWindow, TheErrorGridShowsTheErrorsAndNoEmptyRow) {
    DeclarationTab &tab = *form->XMLContents;
    const DeclarationErrorGrid &grid = *tab.XMLListErrors;
    EXPECT_TRUE(RowsShown(grid).isEmpty());

    balanced();
    // The fiscal year of the trial balance, as the tab's date pickers give it.
    DeclarationDateValues &dates = form->Workspace().DeclarationDates;
    dates.Fiscal_Year_from = dates.Tp_Start_Date = QDate(2023, 1, 1);
    dates.Fiscal_Year_To = dates.Tp_End_Date = QDate(2023, 12, 31);
    test::scriptedPrompts().answer({true});
    tab.XMLValidateBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab.Engine().Running(); }, 60000));
    const DeclarationErrorList &errors = tab.Engine().Errors();
    ASSERT_GT(errors.ErrorCount(), 0) << test::scriptedPrompts().texts().join(u'|').toStdString();

    const QList<int> shown = RowsShown(grid);
    ASSERT_EQ(shown.size(), errors.ErrorCount() + 1) << "the header and the errors";
    EXPECT_EQ(shown.front(), 0);
    const QModelIndex last = grid.model()->index(shown.back(), 0);
    EXPECT_FALSE(last.data().toString().isEmpty()) << "no empty row after the last error";

    int shareRow = -1;
    for (int row : shown)
        if (grid.model()->index(row, 1).data().toString().startsWith(u'%')) shareRow = row;
    ASSERT_GE(shareRow, 0);
    // The cell's text laid out as the grid paints it, right to left, the "%" in red and the 100 in blue.
    const QString text = DeclarationErrorCellText(grid.model()->index(shareRow, 1).data().toString());
    QTextDocument doc;
    QFont font = grid.font();
    font.setStyleStrategy(QFont::NoAntialias);  // colours as painted
    doc.setDefaultFont(font);
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
    doc.setDocumentMargin(0);
    doc.setPlainText(text);
    doc.setTextWidth(kErrorGridColumnWidths[1]);
    const auto colour = [&](const QString &aPart, const QColor &aColour) {
        QTextCursor cursor(&doc);
        cursor.setPosition(int(text.indexOf(aPart)));
        cursor.setPosition(int(text.indexOf(aPart) + aPart.size()), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(aColour);
        cursor.mergeCharFormat(format);
    };
    colour(QStringLiteral("%"), Qt::red);
    colour(QStringLiteral("100"), Qt::blue);
    QImage image(doc.size().toSize() + QSize(2, 2), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        doc.drawContents(&painter);
    }
    int inkLeft = image.width(), percentLeft = image.width(), percentRight = -1, hundredLeft = image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::white) continue;
            inkLeft = std::min(inkLeft, x);
            if (c == Qt::red) percentLeft = std::min(percentLeft, x), percentRight = std::max(percentRight, x);
            if (c == Qt::blue) hundredLeft = std::min(hundredLeft, x);
        }
    ASSERT_GE(percentRight, 0);
    EXPECT_EQ(percentLeft, inkLeft) << "the % at the left end, where the sentence ends";
    EXPECT_LT(percentRight, hundredLeft) << "on the left of the 100";
    EXPECT_LT(hundredLeft - percentRight, QFontMetrics(font).horizontalAdvance(u' ') + 2) << "beside it";
}

// The signatory's capacity written into statement 11 page 2 (box 1555) is the company's, as its
// name and registration number beside it are: a capacity typed for a print does not change it, and
// after a restart, with no print since, it is still there.
TEST_F(ExportOfTheWindow, TheSignatorysCapacityIsTheCompanysAlsoAfterARestart) {
    const auto exportedCapacity = [this]() -> QString {
        DeclarationDateValues &dates = form->Workspace().DeclarationDates;
        dates.Fiscal_Year_from = dates.Tp_Start_Date = QDate(2023, 1, 1);
        dates.Fiscal_Year_To = dates.Tp_End_Date = QDate(2023, 12, 31);
        DeclarationTab &tab = *form->XMLContents;
        test::scriptedPrompts().answer({true});
        tab.XMLValidateBtn->click();
        if (!QTest::qWaitFor([&] { return !tab.Engine().Running(); }, 60000)) return QStringLiteral("<still running>");
        if (!tab.Engine().Document()) return QStringLiteral("<no declaration>");
        pugi::xml_document doc;
        doc.reset(*tab.Engine().Document());
        const Attached_FormList pages = GetDSAssesment(doc).Get_Assessment().Get_Attached_Form();
        for (int i = 0; i < pages.Count(); ++i) {
            if (pages.Get_Item(i).Get_FormNo() != QLatin1String("SH11P2")) continue;
            const FCGList cells = pages.Get_Item(i).Get_FCG();
            for (int j = 0; j < cells.Count(); ++j)
                if (cells.Get_Item(j).Get_Int_Line_No() == 1555) return cells.Get_Item(j).Get_Cell_Value();
        }
        return QStringLiteral("<no box 1555>");
    };
    const QString capacity = test::Complete().DBMnRef;
    ASSERT_FALSE(capacity.isEmpty());
    balanced();  // kept in the company's database
    PrintRun().PrintCompPost = QStringLiteral("mgr");  // typed in the print options of a run
    EXPECT_EQ(exportedCapacity(), capacity);

    // The program starts again on the same data root: no print since.
    form.reset();
    FreeZelvanaSystem();
    PrintRun() = PrintRunSettings();
    startOnTheCompany();
    ASSERT_TRUE(form->Workspace().HasCompany());
    EXPECT_EQ(exportedCapacity(), capacity);
    EXPECT_FALSE(test::scriptedPrompts().texts().join(u'|').contains(QStringLiteral("الصفة")));
}

}  // namespace
}  // namespace zel
