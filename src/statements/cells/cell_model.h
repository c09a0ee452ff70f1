#pragma once
// The behaviour of one statement cell, without a widget: what it reads when the screen loads, what
// entering, typing and leaving do, when and how it stores its record, and what it shows (text,
// colour, read-only). The cell editor TTasarihEdit2 turns focus, keys, paste and the popup into
// calls of this model and shows what it says; screens and their tests drive it directly.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <qnamespace.h>

#include "accounts/modal_result.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/edit_mask.h"

namespace zel {

// The kinds of cell, ordinals 0 to 7.
enum class TTasarihLocationType {
    tshIdentif,
    tshAmount,
    tshDate,
    tshGroupEdit,
    tshSum,
    tshPostiveAmount,
    tshInteger,
    tshPercentageDec
};

// A date cell's text is a real calendar date "dd/mm/yyyy" with every place typed, the year 1900
// to 2080.
bool IsValidCellDate(const QString &aText);

class CellModel {
public:
    using Event = std::function<void(CellModel &)>;
    // Shows the account-list dialog: the cell's component name, the list (lines), the caption code.
    using AccountListDialog =
        std::function<TStrModal(const QString &aEditField, const QString &aMemo, const QString &aCaption)>;

    // What a key-down does besides what the model records.
    enum class KeyAction { Edit, Swallow, Copy, Paste };
    enum class ExitResult { Left, Refused, NotEntered };
    // What a right click shows: nothing, the control's own menu, or the account cell's two items.
    enum class PopupKind { None, Standard, AccountItems };

    explicit CellModel(const CellContext &aContext);

    // ---- design properties ----
    // The component name: decides four decimals (names beginning "CH35") and the reading order.
    const QString &Name() const { return m_name; }
    void SetName(const QString &aName);
    const QString &Location() const { return m_binding.Location; }
    // Upper-cased; an empty code on a cell that is not a sum cell is refused with a message (so a
    // sum cell without a code gets its kind first).
    bool SetLocation(const QString &aLocation);
    TTasarihLocationType LocationType() const { return m_kind; }
    void SetLocationType(TTasarihLocationType aKind) { m_kind = aKind; }
    const QStringList &AccountCode() const { return m_binding.AccountCode; }
    void SetAccountCode(const QStringList &aLines) { m_binding.AccountCode = aLines; }
    bool IsAccountType() const { return m_binding.IsAccountType; }
    void SetIsAccountType(bool aOn) { m_binding.IsAccountType = aOn; }
    bool IsValueToBeStored() const { return m_binding.IsValueToBeStored; }
    void SetIsValueToBeStored(bool aOn) { m_binding.IsValueToBeStored = aOn; }
    bool ForPartnters() const { return m_binding.ForPartnters; }
    void SetForPartnters(bool aOn) { m_binding.ForPartnters = aOn; }
    const EditMask &Mask() const { return m_mask; }
    // A date cell takes the date mask whatever it is given when it loads.
    void SetEditMask(const QString &aMask);
    // Tables of the caller's own; unbound cells take the context's when they load.
    void BindTables(TTblAccCmpnt *aTable, TTblPartnersAccCompnt *aPartnerTable);

    const CellContext &Context() const { return m_context; }
    const CellBinding &Binding() const { return m_binding; }

    Event OnGetDefaultValue;
    Event OnEnter;
    Event OnExit;
    // The user changed the text in the control (typing, paste); never a text the program writes.
    Event OnChange;
    // The user set or reset the cell's account list.
    Event OnListChanged;
    // A screen's own filter of typed characters, after the kind's: false drops the character.
    // Ctrl with a letter arrives as its control character (Ctrl+V as 0x16).
    std::function<bool(CellModel &, QChar)> OnKeyPress;
    AccountListDialog LaunchAccountList;
    // Called whenever what the cell shows changed by the model's own doing.
    std::function<void()> OnShowChanged;

    // ---- what the cell shows ----
    // A masked cell's text always has its mask's shape (blanks where nothing is typed).
    const QString &Text() const { return m_text; }
    // A text written by the program (a computed total, say); stores nothing.
    void SetText(const QString &aText);
    bool IsBlue() const { return m_blue; }
    bool ReadOnly() const { return m_readOnly; }
    // Screens lock and unlock cells; loading sets it by kind.
    void SetReadOnly(bool aReadOnly);
    // A registration number at the Ministry of Finance: a text too long for the printed boxes is refused
    // on leaving the cell, with a message naming the limit, and is not stored.
    void SetRegistration(bool aOn) { m_registration = aOn; }
    // Back to black after a screen returned the cell to its design list.
    void ShowBlack() { SetBlue(false); }
    bool SingleBorder() const { return m_singleBorder; }
    bool LeftToRight() const;
    bool Focused() const { return m_focused; }
    bool HasPopupMenu() const { return m_hasPopup; }

    // ---- state ----
    TAmount FAmountValue() const { return m_amount; }
    // The amount the shown text stands for while it is the text made from it (decimals kept); none
    // once the text changed (a cell being typed in). Reads without parsing into the cell.
    std::optional<TAmount> HeldAmount() const {
        return m_parsedValid && m_amount == m_parsedAmount && m_text == m_parsedText ? std::optional<TAmount>(m_amount)
                                                                                     : std::nullopt;
    }
    const QString &FIdentifValue() const { return m_identif; }
    bool FOverRidden() const { return m_overridden; }
    bool FModified() const { return m_modified; }
    bool FWantExit() const { return m_wantExit; }

    // ---- transitions ----
    // The screen has set the design properties: bind, read or create the record, show, default.
    void Loaded();
    void Enter();
    // Its owner goes: the cell is no longer being typed in, and its handlers are dropped.
    void Abandon();
    // Key-down of a key with its modifiers (Qt key codes); Tab never reaches a cell.
    KeyAction KeyDown(int aKey, Qt::KeyboardModifiers aModifiers);
    // A typed character; false when the cell or the screen's filter drops it.
    bool KeyPress(QChar aChar);
    // The paste of an amount cell (KeyAction::Paste): the clipboard text, not filtered, takes the
    // place of aLength characters from aStart (the selection, or nothing at the caret); nothing on
    // a read-only cell. The amount is parsed when the cell is left.
    void Paste(const QString &aClipboard, int aStart, int aLength);
    // The user changed the text in the control (typing, paste); a masked cell may pass what the
    // control shows, blank characters included.
    void EditText(const QString &aShown);
    // Leaving: stores what the user changed (a typed amount exactly, to the ten-thousandth, marked
    // overridden) or refuses, then fires OnExit unless refused (the focus then goes back). A text
    // left as it was entered stores nothing, neither amount nor overridden flag.
    ExitResult Exit();

    // The amount parsed from the text (amount and sum kinds); records whether it changed. A number
    // past the largest amount has none: the amount stays and the user is told why (AmountOverflow's
    // text, the one message for every amount past it).
    TAmount AmountValue();
    // Stores the amount, overridden flag untouched, and shows it.
    void SetAmountValue(TAmount aValue);
    // Shows an amount its record already holds (a screen stored several cells in one statement):
    // the value and text SetAmountValue leaves, nothing written.
    void ShowStoredAmount(TAmount aValue);
    // A total the screen computed, shown as aText and held as the amount it is; stores nothing.
    void ShowAmount(TAmount aAmount, const QString &aText);
    QString IdentifValue();
    // Text and date cells: stores the text, marked overridden, and shows it.
    void SetIdentifValue(const QString &aValue);

    PopupKind Popup() const;
    // "إعادة الى الاصل": the record of the working year back to its design list.
    void ResetItemClick();
    // "تعديل الحسابات المستعملة في هذه الخانة": the list edited in the account-list dialog.
    void EditAccountsItemClick();

    // Positions the bound table on the cell's record, creating it when missing.
    bool GotoLocation();
    // Writes (aSet) or reads the record, then shows: blue when overridden, the text by kind.
    void GetSetFieldValue(bool aSet, bool aOverRidden);

private:
    bool IsAmountKind() const;  // kinds 1, 5, 6, 7
    void Show(const QString &aText);
    // The cell shows a text made from its amount (a stored or typed amount, a default from the
    // trial balance, a computed total): reading the text gives that amount, decimals kept, until
    // the text changes.
    void HoldShownAmount();
    // Shows a text the cell made from its amount, which reading it then gives back exactly.
    void ShowHeld(const QString &aText);
    void SetBlue(bool aBlue);
    void Changed();
    QString AmountText(int aDecimals, bool aBlankWhenZero) const;
    QString FloatText() const;
    // The text an amount kind shows on entering and leaving.
    void ShowEditedAmount();
    // What the popup's actions found of the working year's record, looked up through a table of
    // their own: none (not an account cell, or no table), found (aOnFound ran on it), or missing and
    // then created with the design list (or not).
    enum class OwnRecord { None, Found, Created, NotCreated };
    OwnRecord OnOwnRecord(const std::function<void(CellStore &)> &aOnFound);

    CellContext m_context;
    CellBinding m_binding;
    QString m_name;
    TTasarihLocationType m_kind = TTasarihLocationType::tshIdentif;
    EditMask m_mask;

    QString m_text;
    bool m_blue = false;
    bool m_readOnly = false;
    bool m_singleBorder = false;
    bool m_focused = false;
    bool m_hasPopup = false;

    TAmount m_amount;
    // What the last AmountValue parsed and gave.
    QString m_parsedText;
    TAmount m_parsedAmount;
    bool m_parsedValid = false;
    // The text when the cell was entered: leaving it with the same text stores nothing.
    QString m_enteredText;
    // What the cell held when it was entered, shown again when its store fails.
    TAmount m_enteredAmount;
    std::shared_ptr<const char> m_life = std::make_shared<const char>();  // expires with the cell
    QString m_identif;
    bool m_overridden = false;
    bool m_modified = false;
    bool m_wantExit = false;
    bool m_registration = false;
};

// The current-year kinds over the cell's design list, which they then save as the cell's list of
// the working year; the previous-year kinds save nothing.
TAmount CalcCellDefaultValueDB(const CellModel &aCell, int aYear = 0);
TAmount CalcCellDefaultValueCR(const CellModel &aCell, int aYear = 0);
TAmount CalcCellDefaultValueDBOnly(const CellModel &aCell, int aYear = 0);
TAmount CalcCellDefaultValueCROnly(const CellModel &aCell, int aYear = 0);
TAmount CalcCellDefaultValuePreviousYearDB(const CellModel &aCell, int aYear = 0);
TAmount CalcCellDefaultValuePreviousYearCR(const CellModel &aCell, int aYear = 0);
TAmount CalcCellDefaultValuePreviousYearDBOnly(const CellModel &aCell, int aYear = 0);
TAmount CalcCellDefaultValuePreviousYearCROnly(const CellModel &aCell, int aYear = 0);

// The record (cell code, year): overridden, the cell shows its stored amount; otherwise it takes
// aValue, not overridden (appended when missing). Then the cell's AmountValue is set to the stored
// amount, which stores it again as the cell's own record.
void StoreCellDefaultUnlessOverridden(CellModel &aCell, int aYear, TAmount aValue);

}  // namespace zel
