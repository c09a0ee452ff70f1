#include "platform/ui/prompts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/ui/bidi_text.h"

namespace zel {

namespace {
DialogPromptService &dialogService() {
    static DialogPromptService service;
    return service;
}
PromptService *g_service = nullptr;
DialogPromptService::BalloonPresenter g_balloonPresenter = nullptr;

// A box wide enough for the widest piece of its text that no line may break (a path held whole),
// as far as Qt lets a message box grow. Qt sizes the box when it shows it (QMessageBox's soft and hard
// limits): a text wider than the soft limit wraps, and a box past the hard limit breaks words anywhere.
// A label at least that wide, and past the soft limit, keeps the piece on one line.
void fitUnbreakable(QMessageBox &aBox) {
    auto *label = aBox.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n'))) {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
        qsizetype from = 0;
        for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
            if (at < line.size() && !(breaks.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity)) continue;
            // With a letter's room to spare: the layout rounds what the metrics add up.
            widest = std::max(widest, metrics.horizontalAdvance(line.mid(from, at - from).trimmed()) + metrics.averageCharWidth());
            from = at;
        }
    }
    const QScreen *screen = aBox.screen() ? aBox.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int soft = std::min(screenWidth / 2, 500);
    const int hard = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    constexpr int kFrame = 150;  // more than the box's margins and icon take beside the label
    if (widest > soft - kFrame) label->setMinimumWidth(std::min(std::max(widest, soft + 1), hard - kFrame));
}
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
    fitUnbreakable(box);
    box.exec();
}

bool DialogPromptService::confirm(const QString &text, const QString &caption) {
    QMessageBox box(QMessageBox::Question, caption, IsolateLeftToRightRuns(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    box.setLayoutDirection(Qt::RightToLeft);
    fitUnbreakable(box);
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
