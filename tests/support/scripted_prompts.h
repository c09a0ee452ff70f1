#pragma once
// Double of the prompt service for the tests and the benchmarks: records every prompt and answers
// confirmations from a script.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/ui/prompts.h"

namespace zel::test {

struct RecordedPrompt {
    enum Kind { Message, Confirm, Balloon } kind;
    QString text;
    QString caption;  // the title for a balloon
    QWidget *control = nullptr;
    BalloonIcon icon = BalloonIcon::None;
};

class ScriptedPrompts : public PromptService {
public:
    void message(const QString &text, const QString &caption) override;
    bool confirm(const QString &text, const QString &caption) override;
    void balloon(QWidget *control, const QString &title, const QString &text, BalloonIcon icon) override;

    // Answers for the next confirmations, in order; when none is left the answer is No.
    void answer(std::initializer_list<bool> answers);
    void clear();

    const std::vector<RecordedPrompt> &all() const { return m_prompts; }
    QStringList texts() const;
    QStringList texts(RecordedPrompt::Kind kind) const;
    int unansweredConfirmations() const { return m_unanswered; }

private:
    std::vector<RecordedPrompt> m_prompts;
    std::deque<bool> m_answers;
    int m_unanswered = 0;
};

// The double installed for the whole test or benchmark run; the tests clear it before each test.
ScriptedPrompts &scriptedPrompts();

// Folder of the checked-in test fixtures.
QString fixturePath(const QString &name);

}  // namespace zel::test
