/*
 * Prompts of all three kinds go into one list in call order, and confirm also takes its reply from
 * a queue that must be filled through answer before the asking code runs.
 */
#include "support/scripted_prompts.h"

namespace zel::test {

void ScriptedPrompts::message(const QString &text, const QString &caption) {
    m_prompts.push_back({RecordedPrompt::Message, text, caption});
}

bool ScriptedPrompts::confirm(const QString &text, const QString &caption) {
    m_prompts.push_back({RecordedPrompt::Confirm, text, caption});
    // The prompt is already recorded here, so an unscripted one still shows in the list: after
    // answer({true}), two confirmations return true, then false, and the unanswered count is 1.
    if (m_answers.empty()) {
        ++m_unanswered;
        return false;
    }
    const bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

void ScriptedPrompts::balloon(QWidget *control, const QString &title, const QString &text, BalloonIcon icon) {
    m_prompts.push_back({RecordedPrompt::Balloon, text, title, control, icon});
}

void ScriptedPrompts::answer(std::initializer_list<bool> answers) {
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

void ScriptedPrompts::clear() {
    m_prompts.clear();
    m_answers.clear();
    m_unanswered = 0;
}

QStringList ScriptedPrompts::texts() const {
    QStringList out;
    for (const auto &p : m_prompts) out << p.text;
    return out;
}

QStringList ScriptedPrompts::texts(RecordedPrompt::Kind kind) const {
    QStringList out;
    for (const auto &p : m_prompts)
        if (p.kind == kind) out << p.text;
    return out;
}

ScriptedPrompts &scriptedPrompts() {
    static ScriptedPrompts prompts;
    return prompts;
}

QString fixturePath(const QString &name) {
    // With the variable unset the prefix is empty, so the result is "/" plus the name.
    return QString::fromLocal8Bit(qgetenv("ZEL_TEST_FIXTURES")) + QLatin1Char('/') + name;
}

}  // namespace zel::test
