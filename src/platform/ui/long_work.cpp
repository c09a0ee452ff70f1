#include "platform/ui/long_work.h"

#include <QApplication>
#include <QProgressDialog>

namespace zel {

LongWork::LongWork(QWidget *aParent, const QString &aText) : m_parent(aParent), m_text(aText) {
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
}

void LongWork::SetText(const QString &aText) {
    m_text = aText;
    if (m_box) m_box->setLabelText(aText);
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
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_lastStep.restart();
}

}  // namespace zel
