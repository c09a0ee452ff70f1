#pragma once
// A company of one type open in the main window as a user has it: a balance file imported through the
// import tab, statement screens opened from their buttons, a print run previewed and the declaration
// exported from its tab, with the modal windows each of these opens answered on the way.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/import_tab.h"
#include "declaration/export/declaration_export.h"
#include "declaration/export/declaration_tab.h"
#include "declaration/model/declaration_file.h"
#include "main_form_world.h"
#include "platform/settings/user_settings.h"
#include "platform/shell/process_launcher.h"
#include "printing/preview_form.h"
#include "printing/print_driver.h"
#include "printing/print_options.h"
#include "printing/print_selection.h"
#include "printing/print_selection_page.h"
#include "statements/catalogue/statement_catalogue.h"
#include "statements/cell_typing.h"
#include "statements/cells/statement_screen.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/statement_tab.h"
#include "support/scripted_prompts.h"

namespace zel::test {

constexpr int kYear = 2023;

// A line of an imported file: an account with its balance on one side.
struct FileLine {
    const char *account;
    bool debit;
    const char *amount;
};

class CompanyWindow {
protected:
    explicit CompanyWindow(QChar aType) : type(aType) {}

    void open() {
        ASSERT_TRUE(root.isValid());
        OpenUserSettings()->clear();
        folder = writeCompanyFolder(root, QStringLiteral("EXA"), type);
        world.dataRoot = folder + u'/';
        form = startWindow(world);
        // The encrypter writes its file and ends well; nothing is started.
        previousLauncher = SetProcessLauncher([](const QString &, const QStringList &aArgs, ProcessFinished aDone) {
            QFile out(aArgs.value(1));
            if (out.open(QIODevice::WriteOnly)) out.write("encrypted");
            ProcessOutcome o;
            o.Started = o.NormalExit = true;
            o.ExitCode = 0;
            aDone(o);
        });
        scriptedPrompts().clear();
        form->ModifyBtn->click();
        ASSERT_TRUE(form->Workspace().HasCompany());
    }
    void close() {
        SetProcessLauncher(previousLauncher);
        form.reset();
        FreeZelvanaSystem();
    }

    // Runs aAct once on the first modal window of type T, while the window that opened it waits.
    template <class T>
    void onModal(std::function<void(T &)> aAct) {
        auto *timer = new QTimer(form.get());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, form.get(), [timer, aAct] {
            auto *modal = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            aAct(*modal);
        });
        timer->start();
    }

    // The balanced file of aLines, whose debits and credits each add up to aTotal, imported for aYear
    // through the import tab.
    void import(const std::vector<FileLine> &aLines, const char *aTotal, int aYear = kYear) {
        const QString path = root.filePath(QStringLiteral("amount.BAL"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const FileLine &line : aLines) {
            const QByteArray a(line.amount);
            f.write(QByteArray(line.account) + (line.debit ? ' ' + a + " 0 " + a + " 0\r\n" : " 0 " + a + " 0 " + a + "\r\n"));
        }
        const QByteArray t(aTotal);
        f.write("!@#$%^&* " + t + ' ' + t + ' ' + t + ' ' + t + "\r\n");
        f.close();
        onModal<TFPrintOption>([aYear](TFPrintOption &aDialog) {
            aDialog.WhichYearComboBox->setCurrentText(QString::number(aYear));
            aDialog.PrtOkBtn->click();
        });
        form->ImportContents->ImportFile(path);
    }

    // Opens the screen of aStatement from its button; aAct does what the user does there, then the
    // screen is closed as its window's close box closes it.
    void openStatement(int aStatement, std::function<void(StatementScreen &)> aAct = {}) {
        onModal<StatementScreen>([aAct](StatementScreen &aScreen) {
            if (aAct) aAct(aScreen);
            aScreen.close();
        });
        form->TaabiatContents->StatementButton(aStatement)->click();
    }

    // The texts the statement-11 screen shows in aCells.
    std::map<std::string, std::string> shown;
    void openStatement11(const std::vector<const char *> &aCells) {
        openStatement(11, [this, aCells](StatementScreen &aScreen) {
            for (const char *code : aCells) {
                const TTasarihEdit2 *edit = aScreen.CellEdit(QLatin1String(code));
                shown[code] = edit ? edit->text().toStdString() : "<no cell>";
            }
        });
    }
    // One holder of the whole capital typed into statement 35, which every declaration carries.
    void fillStatement35() {
        openStatement(35, [](StatementScreen &aScreen) {
            Type(aScreen.Cells(), QStringLiteral("CH35_2_1"), QStringLiteral("المساهم"));
            Type(aScreen.Cells(), QStringLiteral("CH35_2_3"), QStringLiteral("100"));
        });
    }

    // The texts of the value labels of aStatements as the preview of a print run shows them.
    std::map<std::string, std::string> printed;
    void previewStatements(std::initializer_list<int> aStatements) {
        PrintSelectionPage &tab = *form->TasarihContents;
        for (int statement : aStatements)
            tab.Selection().SetChecked(*PagesToPrintListFor(type, false),
                                       StatementCatalogue::IndexOf(statement, *StatementCatalogue::FamilyOf(type)), true);
        tab.Selection().PagesToPrintCheckChanged();
        tab.ChecksChanged();
        onModal<TFPrintOption>([](TFPrintOption &aDialog) {
            aDialog.WhichYearComboBox->setCurrentText(QString::number(kYear));
            aDialog.PrtOkBtn->click();
        });
        onModal<TFPreviewForm>([this](TFPreviewForm &aPreview) {
            for (const PreviewEntry &entry : form->StatementPrintRun()->Queue().entries())
                for (const report::ReportPage &page : entry.document->pages)
                    for (const report::DisplayItem &item : page.items)
                        if (item.valueLabel) printed[item.element.toStdString()] = item.text.toStdString();
            aPreview.CloseBtn->click();
        });
        tab.ScreenBtn->click();
    }
    void previewStatement11() { previewStatements({11}); }

    // The export run from the declarations tab, its question answered yes: the error rows it listed
    // ("statement | rule | problem | cell"), none when it saved its file.
    QStringList runExport() {
        scriptedPrompts().answer({true});
        form->XMLContents->XMLValidateBtn->click();
        QStringList errors;
        for (const TDeclarationError &e : form->XMLContents->Engine().Errors().Errors())
            errors << e.Statement + " | " + e.ProblemCell + " | " + e.Problem + " | " + e.XmlCell;
        return errors;
    }
    // The declaration exported through the declarations tab, read back from the file it saved.
    pugi::xml_document saved;
    void exportDeclaration() {
        const QStringList errors = runExport();
        // A file an earlier export left is not this one's.
        ASSERT_EQ(form->XMLContents->Engine().Outcome(), DeclarationExportOutcome::Exported) << errors.join(u'\n').toStdString();
        const QStringList files = QDir(folder).entryList({QStringLiteral("XMLFileDeclared_*.XML")}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << errors.join(u'\n').toStdString();
        QString error;
        ASSERT_TRUE(LoadDeclarationDocument(QDir(folder).filePath(files.first()), saved, &error)) << error.toStdString();
    }
    // The text of a line of a saved page: an amount line's Submitted_AMT, a cell line's Cell_Value.
    std::string savedLine(const char *aPage, const char *aKind, int aLine) const {
        const std::string path = std::string("//Attached_Form[@FormNo='") + aPage + "']/" + aKind + "[@Int_Line_No='" +
                                 std::to_string(aLine) + "']/" + (std::string(aKind) == "FC" ? "Submitted_AMT" : "Cell_Value");
        const pugi::xpath_node node = saved.select_node(path.c_str());
        return node ? node.node().text().get() : "<none>";
    }

    const QChar type;
    QTemporaryDir root;
    QString folder;
    FakeWorld world;
    std::unique_ptr<TMainForm> form;
    ProcessLauncher previousLauncher;
};

}  // namespace zel::test
