// How long the window's event loop stands still while a large company is worked on through the
// main window as a user does it: importing an 840,000-line balance file (the year dialog answered
// as soon as it shows) into a new company, then opening that company after a new start of the
// program. A timer ticking every 10 ms records the longest gap between its ticks in each phase;
// every gap over a quarter second is listed with what the progress box said at its end. A timing
// harness, not a Google Benchmark case: wall-clock figures depend on the machine and its load.
//
//   bench_event_loop_gaps [LINES]     (default 840000)
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>

#include "accounts/import_tab.h"
#include "app/company/company_definition_file.h"
#include "app/company/company_select_page.h"
#include "app/main/main_form.h"
#include "bench_company.h"
#include "core/company/company_types.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "headless.h"
#include "platform/ui/prompts.h"
#include "support/scripted_prompts.h"

using namespace zel;

namespace {

constexpr int kYear = 2024;

// The longest stand-still of the event loop, and the long ones listed.
class GapMeter : public QObject {
public:
    GapMeter() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }
    void start(const char *aPhase) {
        m_phase = aPhase;
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    qint64 stop() {
        tick();
        m_timer.stop();
        std::printf("%-8s total %7.2f s, longest gap %6.3f s\n", m_phase, m_clock.elapsed() / 1000.0, m_longest / 1000.0);
        return m_longest;
    }

private:
    void tick() {
        const qint64 now = m_clock.elapsed();
        const qint64 gap = now - m_last;
        if (gap > m_longest) m_longest = gap;
        if (gap > 250) {
            QString label;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<QProgressDialog *>(w); p && p->isVisible())
                    label = p->labelText().replace(u'\n', QStringLiteral(" | "));
            std::printf("  %-8s gap %6.3f s ending at %7.2f s  %s\n", m_phase, gap / 1000.0, now / 1000.0, qPrintable(label));
        }
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0, m_longest = 0;
    const char *m_phase = "";
};

// A balanced file of aLines nine-character accounts under the three-character template accounts.
void WriteBalFile(const QString &aPath, int aLines) {
    const QStringList templates = bench::ThreeCharTemplates();
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    QByteArray chunk;
    for (int i = 0; i < aLines; ++i) {
        const QByteArray amount = QByteArray::number(i / 2 % 500 * 2.5 + 1);
        chunk += bench::AccountCode(templates, i) +
                 (i % 2 ? " 0 " + amount + " 0 " + amount : ' ' + amount + " 0 " + amount + " 0") + "\r\n";
        if (chunk.size() > (1 << 20)) file.write(chunk), chunk.clear();
    }
    chunk += "!@#$%^&* 0 0 0 0\r\n";
    file.write(chunk);
}

// Sets the year in the year dialog and confirms it once it shows.
void AnswerYearDialog() {
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->objectName() == QLatin1String("FPrintOption")) {
        modal->findChild<QComboBox *>(QStringLiteral("WhichYearComboBox"))->setCurrentText(QString::number(kYear));
        modal->findChild<QPushButton *>(QStringLiteral("PrtOkBtn"))->click();
    }
}

}  // namespace

int main(int argc, char **argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 840000;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    UseOffscreenUnlessSet();
    QTemporaryDir home;
    // Settings and data stay in the temporary folder.
    setenv("HOME", qPrintable(home.path()), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Hestrane Software"));
    QApplication::setApplicationName(QStringLiteral("Zelvana"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Messages are kept; the run asks no question (one would be answered No and named at the end).
    test::ScriptedPrompts &answers = test::scriptedPrompts();
    setPromptService(&answers);

    const QString root = home.filePath(QStringLiteral("DATA"));
    QDir().mkpath(root);
    const QString balFile = home.filePath(QStringLiteral("large.BAL"));
    WriteBalFile(balFile, lines);
    std::printf("file: %d lines, %.1f MB\n", lines, QFile(balFile).size() / 1048576.0);

    TMainFormServices services;
    services.CreateSystem = [] { return CreateZelvanaSystem(ZelStartupOptions{}); };
    services.SystemReady = [] { return ZelvanaSystem() != nullptr; };
    services.FreeSystem = [] { FreeZelvanaSystem(); };
    services.DataRoot = [root] { return root + u'/'; };
    services.IsOnline = [] { return false; };
    services.LoadVersionFile = [](const QUrl &) { return std::optional<QByteArray>(); };
    services.OwnVersion = QStringLiteral("2.0");
    services.Now = [] { return TDateTime(45000.0); };
    auto form = std::make_unique<TMainForm>(services);
    form->show();

    CompanyDefinition def;
    def.DBCode = QStringLiteral("LARGE");
    def.CompName = QStringLiteral("شركة كبيرة");
    def.CmbCompType = int(CompanyTypeLetters.indexOf(u'C'));
    const QString folder = root + QStringLiteral("/LARGE");
    QDir().mkpath(folder);
    QString error;
    if (!WriteCompanyDefinitionFile(folder, def, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const auto openCompany = [&] {
        QTreeView *tree = form->CompSelectContents->DirListBox;
        const auto *model = qobject_cast<const QFileSystemModel *>(tree->model());
        emit tree->clicked(model->index(folder));
        form->ModifyBtn->click();
    };

    GapMeter meter;
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, &AnswerYearDialog);
    answering.start();
    int status = 0;
    QTimer::singleShot(0, [&] {
        openCompany();  // a new company: its tables are created
        if (!form->Workspace().HasCompany()) {
            std::fprintf(stderr, "the company did not open: %s\n", qPrintable(answers.texts().join(u'|')));
            status = 1;
            QApplication::quit();
            return;
        }
        meter.start("import");
        form->ImportContents->ImportFile(balFile);
        QApplication::processEvents();
        meter.stop();
        // The program ended and started again, then the company opened.
        form->CancelBtn->click();
        form.reset();
        FreeZelvanaSystem();
        form = std::make_unique<TMainForm>(services);
        form->show();
        QApplication::processEvents();
        meter.start("open");
        openCompany();
        QApplication::processEvents();
        meter.stop();
        if (!form->Workspace().HasCompany()) status = 1;
        if (!answers.texts().isEmpty()) std::printf("messages: %s\n", qPrintable(answers.texts().join(QStringLiteral(" | "))));
        if (answers.unansweredConfirmations() > 0) status = 1;
        QApplication::quit();
    });
    app.exec();
    setPromptService(nullptr);
    form.reset();
    FreeZelvanaSystem();
    return status;
}
