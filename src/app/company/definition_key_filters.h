#pragma once
// The key filters of the company-definition fields, as predicates on a typed key or a pasted text.
// Enter always moves on to the next field. A character beyond code 255 (an Arabic letter, an
// Arabic-Indic digit) is never one of the listed keys.

#include <QChar>
#include <QString>
#include <optional>

namespace zel {

enum class DefinitionKeyFilter {
    CompanyCode,  // everything but  " * . / : < > ? \ |  (the code becomes a folder name)
    AnyText,      // everything
    NoTyping,     // nothing: the fixed drop-down lists
    Digits,       // digits and Backspace
    DigitsSlash,  // digits, "/" and Backspace
    DigitsDash,   // digits, "-" and Backspace
};

enum class KeyAction { Accept, Refuse, NextField };

// What a key press does in a field with aFilter. Ctrl+V passes wherever Backspace does, so a paste
// reaches the field; what it brings is then cut down by DefinitionTextKept.
KeyAction DefinitionKeyAction(DefinitionKeyFilter aFilter, QChar aKey);
// The characters of aText the filter would have let through key by key, in order: what a field keeps
// of a text pasted or dropped into it.
QString DefinitionTextKept(DefinitionKeyFilter aFilter, const QString &aText);
// Whether text entered other than by typing is cut down (the filters that refuse some characters).
bool DefinitionFilterRefusesText(DefinitionKeyFilter aFilter);

// The filter of a text or phone field of the definition, by control name; none for the street and
// P.O. box region fields, which have no key handler (Enter does not move on there).
std::optional<DefinitionKeyFilter> DefinitionKeyFilterOf(const QString &aControl);

}  // namespace zel
