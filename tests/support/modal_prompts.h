#pragma once
// The tests' scripted prompts as a user meets them: each message is recorded by the double, then held
// a moment in a modal window of its own, so that its event loop, the focus it takes and the window's
// activation after it run as a message box's would. Installed for its lifetime.

#include <QDialog>
#include <QTimer>

#include "platform/ui/prompts.h"
#include "support/scripted_prompts.h"

namespace zel::test {

class ModalPrompts : public PromptService {
public:
    ModalPrompts() : m_before(setPromptService(this)) {}
    ~ModalPrompts() override { setPromptService(m_before); }
    ModalPrompts(const ModalPrompts &) = delete;
    ModalPrompts &operator=(const ModalPrompts &) = delete;

    void message(const QString &text, const QString &caption) override {
        scriptedPrompts().message(text, caption);
        // A message told again and again would hold the test: the first few only are held.
        if (++m_held > 4) return;
        QDialog box;
        box.setModal(true);
        QTimer::singleShot(20, &box, &QDialog::accept);
        box.exec();
    }
    bool confirm(const QString &text, const QString &caption) override { return scriptedPrompts().confirm(text, caption); }
    void balloon(QWidget *control, const QString &title, const QString &text, BalloonIcon icon) override {
        scriptedPrompts().balloon(control, title, text, icon);
    }

private:
    PromptService *m_before;
    int m_held = 0;
};

}  // namespace zel::test
