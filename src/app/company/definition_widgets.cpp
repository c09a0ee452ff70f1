#include "app/company/definition_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <vector>

#include "app/company/definition_key_filters.h"
#include "platform/ui/bidi_text.h"

namespace zel {

namespace {

// Applies one key filter to the field it is installed on.
class KeyFilter : public QObject {
public:
    KeyFilter(QWidget *aField, DefinitionKeyFilter aFilter) : QObject(aField), m_filter(aFilter) {}

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override {
        if (aEvent->type() != QEvent::KeyPress) return false;
        auto *key = static_cast<QKeyEvent *>(aEvent);
        QChar ch;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ch = QChar(u'\r');
        else if (key->key() == Qt::Key_Backspace) ch = QChar(u'\b');
        else if (key->text().size() == 1 && key->text().at(0).isPrint()) ch = key->text().at(0);
        else return false;  // navigation, deletion and shortcuts pass
        switch (DefinitionKeyAction(m_filter, ch)) {
        case KeyAction::Accept: return false;
        case KeyAction::Refuse: return true;
        case KeyAction::NextField: {
            auto *field = static_cast<QWidget *>(aWatched);
            if (QWidget *next = field->nextInFocusChain()) next->setFocus(Qt::TabFocusReason);
            return true;
        }
        }
        return false;
    }

private:
    DefinitionKeyFilter m_filter;
};

void AddRow(QFormLayout *aLayout, const QString &aName, const QString &aLabel, QWidget *aField) {
    aField->setObjectName(aName);
    aLayout->addRow(new QLabel(aLabel), aField);
}

}  // namespace

void InstallDefinitionKeyFilter(QWidget *aField) {
    const auto filter = DefinitionKeyFilterOf(aField->objectName());
    if (!filter) return;
    aField->installEventFilter(new KeyFilter(aField, *filter));
    auto *edit = qobject_cast<QLineEdit *>(aField);
    if (!edit || !DefinitionFilterRefusesText(*filter)) return;
    // A paste, a drop or an undo gets past the key filter: the field keeps what typing would have let in.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, f = *filter](const QString &aText) {
        const QString kept = DefinitionTextKept(f, aText);
        if (kept == aText) return;
        const int cursor = edit->cursorPosition();
        const int keptBeforeCursor = int(DefinitionTextKept(f, aText.left(cursor)).size());
        edit->setText(kept);
        edit->setCursorPosition(keptBeforeCursor);
    });
}

QLineEdit *AddTextField(QFormLayout *aLayout, const QString &aName, const QString &aLabel, int aMaxLength) {
    auto *edit = new QLineEdit;
    if (aMaxLength > 0) edit->setMaxLength(aMaxLength);
    AddRow(aLayout, aName, aLabel, edit);
    InstallDefinitionKeyFilter(edit);
    ShowUserTextInItsDirection(edit);
    return edit;
}

QLineEdit *AddPhoneField(QFormLayout *aLayout, const QString &aName, const QString &aLabel, const QString &aMask) {
    auto *edit = new QLineEdit;
    edit->setInputMask(aMask);
    AddRow(aLayout, aName, aLabel, edit);
    InstallDefinitionKeyFilter(edit);
    return edit;
}

QComboBox *AddComboField(QFormLayout *aLayout, const QString &aName, const QString &aLabel, const QStringList &aItems) {
    auto *combo = new QComboBox;
    FillCombo(combo, aItems);
    AddRow(aLayout, aName, aLabel, combo);
    InstallDefinitionKeyFilter(combo);
    return combo;
}

QRadioButton *AddRadio(QWidget *aParent, const QString &aName, const QString &aCaption, bool aChecked) {
    auto *button = new QRadioButton(aCaption, aParent);
    button->setObjectName(aName);
    button->setChecked(aChecked);
    if (aParent->layout()) aParent->layout()->addWidget(button);
    return button;
}

QCheckBox *AddCheck(QWidget *aParent, const QString &aName, const QString &aCaption) {
    auto *box = new QCheckBox(aCaption, aParent);
    box->setObjectName(aName);
    if (aParent->layout()) aParent->layout()->addWidget(box);
    return box;
}

QGroupBox *AddGroup(QWidget *aParent, const QString &aName, const QString &aTitle, QFormLayout **aLayout) {
    auto *group = new QGroupBox(aTitle, aParent);
    group->setObjectName(aName);
    auto *layout = new QFormLayout(group);
    if (aLayout) *aLayout = layout;
    if (aParent->layout()) aParent->layout()->addWidget(group);
    return group;
}

void SetRadioChecked(QRadioButton *aButton, bool aChecked) {
    if (aButton->isChecked() == aChecked) return;
    // An exclusive button refuses to be unchecked; the value may leave both partners unchecked.
    const bool exclusive = aButton->autoExclusive();
    aButton->setAutoExclusive(aChecked && exclusive);
    aButton->setChecked(aChecked);
    aButton->setAutoExclusive(exclusive);
}

void SelectComboChoice(QComboBox *aCombo, const ComboChoice &aChoice) {
    int index = -1;
    if (aChoice.itemIndex >= 0 && aChoice.itemIndex < aCombo->count()) index = aChoice.itemIndex;
    else if (!aChoice.text.isEmpty()) index = aCombo->findText(aChoice.text, Qt::MatchFixedString);
    aCombo->setCurrentIndex(index);
}

ComboChoice ComboChoiceOf(const QComboBox *aCombo) {
    const int index = aCombo->currentIndex();
    return index < 0 ? ComboChoice{} : ComboChoice{index, aCombo->itemText(index)};
}

void FillCombo(QComboBox *aCombo, const QStringList &aItems) {
    aCombo->clear();
    aCombo->addItems(aItems);
    aCombo->setCurrentIndex(-1);
}

void BringControlToFront(QWidget *aControl) {
    std::vector<std::pair<QTabWidget *, QWidget *>> tabs;
    for (QWidget *w = aControl ? aControl->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *tabWidget = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabWidget->count(); ++i)
                if (tabWidget->widget(i)->isAncestorOf(aControl)) tabs.emplace_back(tabWidget, tabWidget->widget(i));
        }
    for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) {
        it->first->setTabVisible(it->first->indexOf(it->second), true);
        it->first->setCurrentWidget(it->second);
    }
    for (QWidget *w = aControl ? aControl->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) scroll->ensureWidgetVisible(aControl);
}

QWidget *ScrollingPage(QWidget *aContents, const QString &aName) {
    auto *scroll = new QScrollArea;
    scroll->setObjectName(aName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(aContents);
    return scroll;
}

}  // namespace zel
