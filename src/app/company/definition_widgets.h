#pragma once
// Small builders and setters shared by the company-definition widgets: every control is created with
// its control name as objectName, so the form finds it by the name the snapshot and the checks use.

#include <QString>
#include <QStringList>

#include "core/company/company_definition.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zel {

// A line edit named aName under aLayout's widget, with its label, length limit (0: none) and the key
// filter its name calls for.
QLineEdit *AddTextField(QFormLayout *aLayout, const QString &aName, const QString &aLabel, int aMaxLength = 0);
// Phone and fax masks: two and six digits that must all be typed, or that may be left out and take a
// plus or minus sign too. Nine characters; an empty field shows "  -      ".
inline const QString kPhoneMaskDigits = QStringLiteral("99-999999; ");
inline const QString kPhoneMaskOptional = QStringLiteral("##-######; ");
QLineEdit *AddPhoneField(QFormLayout *aLayout, const QString &aName, const QString &aLabel,
                         const QString &aMask = kPhoneMaskDigits);
// A drop-down list (no typing) with aItems, nothing selected.
QComboBox *AddComboField(QFormLayout *aLayout, const QString &aName, const QString &aLabel,
                         const QStringList &aItems = {});
QRadioButton *AddRadio(QWidget *aParent, const QString &aName, const QString &aCaption, bool aChecked = false);
QCheckBox *AddCheck(QWidget *aParent, const QString &aName, const QString &aCaption);
// A group box named aName with a form layout.
QGroupBox *AddGroup(QWidget *aParent, const QString &aName, const QString &aTitle, QFormLayout **aLayout);

// Installs on aField the key filter its control name calls for (none for the street fields).
void InstallDefinitionKeyFilter(QWidget *aField);

// Sets a radio button as a value, without its partners' exclusivity getting in the way: unchecking one
// leaves its partner as it was.
void SetRadioChecked(QRadioButton *aButton, bool aChecked);

// Selects aChoice in a drop-down list: its item index when it lies in the list, else the first item
// equal to its text in any letter case, else nothing. Runs no selection handler.
void SelectComboChoice(QComboBox *aCombo, const ComboChoice &aChoice);
ComboChoice ComboChoiceOf(const QComboBox *aCombo);
// Replaces the items of aCombo, leaving nothing selected.
void FillCombo(QComboBox *aCombo, const QStringList &aItems);

// Brings every tab page holding aControl to the front, from the outermost in, and scrolls it into view.
void BringControlToFront(QWidget *aControl);

// A page named aName that scrolls aContents when the window is too low to show all its rows.
QWidget *ScrollingPage(QWidget *aContents, const QString &aName);

}  // namespace zel
