#include "platform/ui/prompts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextOption>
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

bool isSentenceEnd(QChar c) { return QStringView(u".,:;!?\u060C\u061B\u061F").contains(c); }

// A path held whole that is wider than aWidth, broken after its separators into pieces that fit, each
// on a line of its own and read left to right, the pieces in order from the top; the words before it
// end their line and those after it start the next. What fits stays as it is.
QString breakLongPaths(const QString &aText, const QFontMetrics &aMetrics, int aWidth) {
    QString out;
    qsizetype at = 0;
    for (qsizetype open = aText.indexOf(QChar(kLeftToRightIsolate)); open >= 0;
         open = aText.indexOf(QChar(kLeftToRightIsolate), at)) {
        const qsizetype close = aText.indexOf(QChar(kPopDirectionalIsolate), open);
        if (close < 0) break;
        const QString inside = aText.mid(open + 1, close - open - 1);
        if (aMetrics.horizontalAdvance(inside) <= aWidth ||
            (!inside.contains(u'/') && !inside.contains(u'\\'))) {
            out += QStringView(aText).sliced(at, close + 1 - at);
            at = close + 1;
            continue;
        }
        // The words before it, without the blanks and the mark that began their line.
        QString before = aText.mid(at, open - at);
        while (!before.isEmpty() && (before.back().isSpace() || before.back() == QChar(kRightToLeftMark))) before.chop(1);
        out += before;
        if (!out.isEmpty() && !out.endsWith(u'\n')) out += u'\n';
        // Greedy: as many separators' worth as fit on each line.
        QStringList pieces(QString{});
        qsizetype from = 0;
        for (qsizetype i = 0; i < inside.size(); ++i) {
            if (inside.at(i) != u'/' && inside.at(i) != u'\\' && i + 1 < inside.size()) continue;
            const QString part = inside.mid(from, i + 1 - from);
            if (!pieces.back().isEmpty() && aMetrics.horizontalAdvance(pieces.back() + part) > aWidth) pieces.append(QString());
            pieces.back() += part;
            from = i + 1;
        }
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0) out += u'\n';
            out += QChar(kRightToLeftMark);
            out += QChar(kLeftToRightIsolate) + pieces.at(i) + QChar(kPopDirectionalIsolate);
        }
        // The sign that ends the sentence stays with the path; the words after it take the next line.
        at = close + 1;
        while (at < aText.size() && isSentenceEnd(aText.at(at))) out += aText.at(at++);
        while (at < aText.size() && aText.at(at) == u' ') ++at;
        if (at < aText.size() && aText.at(at) != u'\n') out += u'\n';
    }
    out += QStringView(aText).sliced(at);
    // A line that now begins left to right reads from the right edge too.
    return IsolateLeftToRightRuns(out);
}

// A box wide enough for the widest piece of its text that no line may break (a path held whole),
// as far as Qt lets a message box grow. Qt sizes the box when it shows it (QMessageBox's soft and hard
// limits): a text wider than the soft limit wraps, and a box past the hard limit breaks words anywhere.
// A label at least that wide, and past the soft limit, keeps the piece on one line; a path wider than
// the box can grow is broken at its separators.
void fitUnbreakable(QMessageBox &aBox) {
    auto *label = aBox.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    const QFontMetrics metrics(label->font());
    const QScreen *screen = aBox.screen() ? aBox.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int soft = std::min(screenWidth / 2, 500);
    const int hard = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    constexpr int kFrame = 150;  // more than the box's margins and icon take beside the label
    // With a letter's room to spare: the layout rounds what the metrics add up.
    const int room = hard - kFrame - metrics.averageCharWidth();
    if (const QString broken = breakLongPaths(label->text(), metrics, room); broken != label->text()) aBox.setText(broken);
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n'))) {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
        qsizetype from = 0;
        for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
            if (at < line.size() && !(breaks.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity)) continue;
            widest = std::max(widest, metrics.horizontalAdvance(line.mid(from, at - from).trimmed()) + metrics.averageCharWidth());
            from = at;
        }
    }
    if (widest > soft - kFrame) label->setMinimumWidth(std::min(std::max(widest, soft + 1), hard - kFrame));
}

// Every paragraph of a message that holds Arabic reads right to left from the right edge. Qt gives each
// paragraph the direction of its first letter, and one without a letter (a code and its amounts, a
// blank line) left to right; the text itself is left as it is. A label lays its text out through a
// document, whose direction holds for all its paragraphs, only while its text can be selected.
void readRightToLeft(QMessageBox &aBox) {
    auto *label = aBox.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label || UserTextDirection(label->text()) != Qt::RightToLeft) return;
    label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
    auto *document = label->findChild<QTextDocument *>();
    if (!document) return;
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    document->setDefaultTextOption(option);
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
    readRightToLeft(box);
    box.exec();
}

bool DialogPromptService::confirm(const QString &text, const QString &caption) {
    QMessageBox box(QMessageBox::Question, caption, IsolateLeftToRightRuns(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    box.setLayoutDirection(Qt::RightToLeft);
    fitUnbreakable(box);
    readRightToLeft(box);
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
