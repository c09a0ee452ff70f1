#include "platform/ui/long_work.h"

#include <QApplication>
#include <QHash>
#include <QProgressDialog>

#include "platform/ui/bidi_text.h"

namespace zel {

// Lets input through to the windows opened since the work began (and to one shown modally by it);
// drops what is meant for the others, keys as well as clicks: a Space or an Enter on a button would
// otherwise run it after the work.
class LongWork::InputGate : public QObject {
public:
    InputGate() : m_modalAtStart(QApplication::activeModalWidget()), m_popupAtStart(QApplication::activePopupWidget()) {
        for (QWidget *w : QApplication::topLevelWidgets()) m_before.insert(w, w);
        qApp->installEventFilter(this);
    }
    ~InputGate() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override {
        if (!isInput(aEvent)) return false;
        auto *widget = qobject_cast<QWidget *>(aWatched);
        return widget && !letThrough(widget->window());
    }

private:
    static bool isInput(const QEvent *aEvent) {
        switch (aEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return true;
        case QEvent::Close: return aEvent->spontaneous();  // the window's close button
        default: return false;
        }
    }
    bool letThrough(QWidget *aWindow) const {
        // A window made at the address of one since gone is a new one.
        const auto before = m_before.constFind(aWindow);
        if (before == m_before.cend() || before->isNull()) return true;
        // A dialog or menu made before the work that the work itself shows (a question, a choice).
        if (aWindow == QApplication::activePopupWidget()) return aWindow != m_popupAtStart;
        return aWindow == QApplication::activeModalWidget() && aWindow != m_modalAtStart;
    }

    QHash<const QWidget *, QPointer<QWidget>> m_before;
    QPointer<QWidget> m_modalAtStart, m_popupAtStart;
};

LongWork::LongWork(QWidget *aParent, const QString &aText)
    : m_parent(aParent), m_text(IsolateLeftToRightRuns(aText)), m_gate(std::make_unique<InputGate>()) {
    m_started.start();
    m_lastStep.start();
    m_previous = dataset::SetStatementTicker([this] {
        Step();
        return true;
    });
}

LongWork::~LongWork() {
    dataset::SetStatementTicker(std::move(m_previous));
    if (m_box) m_box->hide();
    // What the window system still holds of the time the work ran passes the gate too: a click
    // made then is not run now.
    if (m_stepped) QCoreApplication::processEvents();
    m_gate.reset();
}

void LongWork::SetText(const QString &aText) {
    m_text = IsolateLeftToRightRuns(aText);  // a name or a path reads whole
    if (m_box) m_box->setLabelText(m_text);
}

void LongWork::Step() {
    if (m_lastStep.elapsed() < dataset::kStatementTickMs) return;
    // Another box of the work (an import's own progress, a question) is what the user sees then.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_box.get()) {
        if (m_box) m_box->hide();
    } else if (m_started.elapsed() >= kShownAfterMs) {
        if (!m_box) {
            m_box = std::make_unique<QProgressDialog>(m_text, QString(), 0, 0, m_parent);
            m_box->setObjectName(QStringLiteral("LongWorkProgress"));
            m_box->setWindowTitle(QStringLiteral("Zelvana"));
            m_box->setLayoutDirection(Qt::RightToLeft);
            m_box->setWindowModality(Qt::ApplicationModal);
            m_box->setCancelButton(nullptr);
            m_box->setMinimumDuration(0);
            m_box->setMinimumWidth(360);
        }
        if (!m_box->isVisible()) m_box->show();
        m_box->setValue(0);
    }
    m_stepped = true;
    QCoreApplication::processEvents();
    m_lastStep.restart();
}

}  // namespace zel
