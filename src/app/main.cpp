#include <QApplication>
#include <QTimer>

#include "app/main/guarded_application.h"
#include "app/main/main_form.h"
#include "platform/ui/balloon.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/screen_fonts.h"

int main(int argc, char **argv) {
    zel::ZelApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Hestrane Software"));
    QApplication::setApplicationName(QStringLiteral("Zelvana"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setFont(zel::ScreenFont());
    // Before the first window or question; without the catalogue Qt's own texts stay English.
    zel::InstallQtTranslations();
    QApplication::setStyle(new zel::NoShortcutUnderlineStyle);
    zel::InstallBalloonPresenter();

    zel::TMainForm mainForm;
    using Outcome = zel::TMainForm::StartupOutcome;
    // The system object could not start and has said why.
    if (mainForm.Outcome() == Outcome::TerminateAtOnce) return 1;
    mainForm.show();
    // The version check ended the program: the loop ends at its first turn.
    if (mainForm.Outcome() == Outcome::TerminateAfterShow) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
