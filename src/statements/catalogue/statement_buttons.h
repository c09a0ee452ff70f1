#pragma once
// The statement buttons of the statement-filling tab as the company type and the amended flag set
// them: one button per statement number, captioned with the type's family letter and enabled for the
// statements the type files.

#include <QChar>
#include <QString>
#include <array>
#include <optional>

namespace zel {

inline constexpr int kStatementButtonCount = 39;

// The statement of every button, in the order the tab shows them (15 has no button).
inline constexpr std::array<int, kStatementButtonCount> kStatementButtonNumbers = {
    1,  11, 12, 13, 14, 16, 18, 20, 21, 22, 23, 25, 26, 29, 30, 31, 32, 33, 34, 35,
    37, 38, 39, 41, 42, 43, 44, 46, 47, 48, 50, 51, 52, 53, 54, 55, 56, 57, 58};

// The button's object name (BtnCH1, BtnCh11, ...), empty for a statement without a button.
const char *StatementButtonName(int aStatement);
// The caption the button has before any company type is applied ("ش 11", "ش 16 ").
QString StatementButtonDesignCaption(int aStatement);
// The position of the statement's button, -1 when it has none.
int StatementButtonSlot(int aStatement);

struct StatementButtonState {
    int Statement = 0;
    std::optional<QString> Caption;  // unset: the caption stays as it is (type M)
    bool Enabled = true;
};

struct StatementButtonStates {
    std::array<StatementButtonState, kStatementButtonCount> Buttons;  // in kStatementButtonNumbers order
    bool PartnersBtnVisible = true;
};

// The captions, enabling and partners' button of a company type ("ABCJMH"), amended or not.
StatementButtonStates statementButtonStates(QChar aCompanyType, bool aAmended);

}  // namespace zel
