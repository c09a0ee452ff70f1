#pragma once
// The one way the program asks or tells the user something. Production shows Qt dialogs, with the
// left-to-right runs of an Arabic text held in isolates (bidi_text.h); tests install a scripted
// service that records the texts as the program wrote them and answers as the test says.

#include <QString>

class QWidget;

namespace zel {

enum class BalloonIcon { None, Info, Warning, Error };

class PromptService {
public:
    virtual ~PromptService() = default;
    // An OK box.
    virtual void message(const QString &text, const QString &caption) = 0;
    // A Yes/No question with No as the default button; true for Yes.
    virtual bool confirm(const QString &text, const QString &caption) = 0;
    // A balloon pointing at one control; closes by itself.
    virtual void balloon(QWidget *control, const QString &title, const QString &text, BalloonIcon icon) = 0;
};

// The service in force; the dialog service until another is installed.
PromptService &prompts();
// Installs a service (nullptr restores the dialogs) and returns the one it replaces.
PromptService *setPromptService(PromptService *service);

// The dialog-backed service.
class DialogPromptService : public PromptService {
public:
    void message(const QString &text, const QString &caption) override;
    bool confirm(const QString &text, const QString &caption) override;
    void balloon(QWidget *control, const QString &title, const QString &text, BalloonIcon icon) override;

    // Shows balloons; the controls library registers its balloon window here.
    using BalloonPresenter = void (*)(QWidget *control, const QString &title, const QString &text, BalloonIcon icon);
    static void setBalloonPresenter(BalloonPresenter presenter);
};

}  // namespace zel
