#include "platform/ui/prompts.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/ui/bidi_text.h"

namespace zel {

namespace {
DialogPromptService &dialogService() {
    static DialogPromptService service;
    return service;
}
PromptService *g_service = nullptr;
DialogPromptService::BalloonPresenter g_balloonPresenter = nullptr;
}  // namespace

PromptService &prompts() { return g_service ? *g_service : dialogService(); }

PromptService *setPromptService(PromptService *service) {
    PromptService *previous = g_service;
    g_service = service;
    return previous;
}

void DialogPromptService::message(const QString &text, const QString &caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, IsolateLeftToRightRuns(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
}

bool DialogPromptService::confirm(const QString &text, const QString &caption) {
    QMessageBox box(QMessageBox::Question, caption, IsolateLeftToRightRuns(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    box.setLayoutDirection(Qt::RightToLeft);
    return box.exec() == QMessageBox::Yes;
}

void DialogPromptService::balloon(QWidget *control, const QString &title, const QString &text, BalloonIcon icon) {
    if (g_balloonPresenter)
        g_balloonPresenter(control, title, IsolateLeftToRightRuns(text), icon);
    else
        message(text, title);
}

void DialogPromptService::setBalloonPresenter(BalloonPresenter presenter) { g_balloonPresenter = presenter; }

}  // namespace zel
