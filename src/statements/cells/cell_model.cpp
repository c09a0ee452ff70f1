#include "statements/cells/cell_model.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "core/company/company_definition_check.h"
#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "platform/dataset/field_types.h"
#include "platform/ui/text_input.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using Kind = TTasarihLocationType;

// The telephone and fax cells of statements 43 and 44, which read left to right.
const QStringList kLeftToRightCells = {
    QStringLiteral("CH44_15_1"),  QStringLiteral("CH44_15_2"),  QStringLiteral("CH44_15_3"),
    QStringLiteral("CH44_16_1"),  QStringLiteral("CH44_16_12"), QStringLiteral("CH44_16_2"),
    QStringLiteral("CH44_16_22"), QStringLiteral("CH44_16_3"),  QStringLiteral("CH44_16_32"),
    QStringLiteral("CH43_15_1"),  QStringLiteral("CH43_15_2"),  QStringLiteral("CH43_15_3"),
    QStringLiteral("CH43_16_1"),  QStringLiteral("CH43_16_12"), QStringLiteral("CH43_16_2"),
    QStringLiteral("CH43_16_22"), QStringLiteral("CH43_16_3"),  QStringLiteral("CH43_16_32")};

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int Number(const QString &aText, int aFrom, int aLength) {
    int value = 0;
    for (int i = aFrom; i < aFrom + aLength; ++i) value = value * 10 + (aText.at(i).unicode() - '0');
    return value;
}

}  // namespace

bool IsValidCellDate(const QString &aText) {
    if (aText.size() != 10 || aText.at(2) != QLatin1Char('/') || aText.at(5) != QLatin1Char('/')) return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!IsDigit(aText.at(i))) return false;
    const int day = Number(aText, 0, 2);
    const int month = Number(aText, 3, 2);
    const int year = Number(aText, 6, 4);
    return year >= 1900 && year <= 2080 && QDate::isValid(year, month, day);
}

CellModel::CellModel(const CellContext &aContext) : m_context(aContext) {}

void CellModel::SetName(const QString &aName) { m_name = aName; }

bool CellModel::SetLocation(const QString &aLocation) {
    if (aLocation.isEmpty() && m_kind != Kind::tshSum) {
        ShowAppMessage(QStringLiteral("Location must not be empty!"));
        return false;
    }
    m_binding.Location = CellCode(aLocation);
    return true;
}

void CellModel::SetEditMask(const QString &aMask) {
    m_mask = EditMask(aMask);
    if (!m_mask.IsEmpty()) m_text = m_mask.TextOf(m_text);
}

void CellModel::BindTables(TTblAccCmpnt *aTable, TTblPartnersAccCompnt *aPartnerTable) {
    m_binding.Table = aTable;
    m_binding.PartnerTable = aPartnerTable;
}

bool CellModel::LeftToRight() const { return kLeftToRightCells.contains(CellCode(m_name)); }

bool CellModel::IsAmountKind() const {
    return m_kind == Kind::tshAmount || m_kind == Kind::tshPostiveAmount || m_kind == Kind::tshInteger ||
           m_kind == Kind::tshPercentageDec;
}

void CellModel::Changed() {
    if (OnShowChanged) OnShowChanged();
}

void CellModel::Show(const QString &aText) {
    m_text = m_mask.IsEmpty() ? aText : m_mask.TextOf(aText);
    Changed();
}

void CellModel::SetText(const QString &aText) { Show(aText); }

void CellModel::HoldShownAmount() {
    m_parsedText = m_text;
    m_parsedAmount = m_amount;
    m_parsedValid = true;
}

void CellModel::ShowHeld(const QString &aText) {
    Show(aText);
    HoldShownAmount();
}

void CellModel::ShowAmount(TAmount aAmount, const QString &aText) {
    m_amount = aAmount;
    Show(aText);
    HoldShownAmount();
}

void CellModel::SetReadOnly(bool aReadOnly) {
    if (m_readOnly == aReadOnly) return;
    m_readOnly = aReadOnly;
    Changed();
}

void CellModel::SetBlue(bool aBlue) {
    if (m_blue == aBlue) return;
    m_blue = aBlue;
    Changed();
}

QString CellModel::AmountText(int aDecimals, bool aBlankWhenZero) const {
    return FormatAmount(aDecimals, aBlankWhenZero, m_amount);
}

// A rate's text: it has no more than four decimals, so its double shows it exactly.
QString CellModel::FloatText() const { return dataset::FormatGeneralFloat(m_amount.toDouble()); }

void CellModel::ShowEditedAmount() {
    switch (m_kind) {
    case Kind::tshAmount:
    case Kind::tshPostiveAmount: ShowHeld(AmountText(0, false)); break;
    case Kind::tshInteger: ShowHeld(AmountText(0, true)); break;
    case Kind::tshPercentageDec: ShowHeld(FloatText()); break;
    default: break;
    }
}

// ---- the record ----

bool CellModel::GotoLocation() { return zel::GotoLocation(m_context, m_binding); }

void CellModel::GetSetFieldValue(bool aSet, bool aOverRidden) {
    if (!GotoLocation()) return;
    CellValue value;
    value.Amount = m_amount;
    value.Identif = m_identif;
    value.Overridden = m_overridden;
    zel::GetSetFieldValue(m_context, m_binding, aSet, aOverRidden, value);
    if (!aSet && !m_binding.IsAccountType) {
        m_amount = value.Amount;
        m_identif = value.Identif;
        m_overridden = value.Overridden;
    }
    if (m_overridden) SetBlue(true);
    switch (m_kind) {
    case Kind::tshIdentif: Show(m_identif); break;
    case Kind::tshAmount:
    case Kind::tshPostiveAmount:
    case Kind::tshInteger: ShowHeld(AmountText(0, false)); break;
    case Kind::tshPercentageDec: ShowHeld(FloatText()); break;
    default: break;
    }
}

// ---- loading ----

void CellModel::Loaded() {
    BindDefaultTables(m_context, m_binding);
    if (m_binding.IsAccountType) {
        m_readOnly = true;
        m_hasPopup = true;
        bool created = false;
        if (zel::GotoLocation(m_context, m_binding, &created) && created) SetBlue(false);
    } else {
        m_readOnly = m_kind == Kind::tshSum;
        if (m_kind == Kind::tshDate) SetEditMask(kDateMask);
        GetSetFieldValue(false, false);
        switch (m_kind) {
        case Kind::tshAmount:
        case Kind::tshPostiveAmount:
        case Kind::tshInteger: ShowHeld(AmountText(0, false)); break;
        case Kind::tshPercentageDec: ShowHeld(FloatText()); break;
        default: Show(m_identif); break;
        }
        m_singleBorder = m_kind == Kind::tshIdentif;
    }
    Changed();
    if (OnGetDefaultValue) OnGetDefaultValue(*this);
}

// ---- entering, typing, leaving ----

void CellModel::Enter() {
    m_focused = true;
    m_wantExit = true;
    m_modified = false;
    if (IsAmountKind()) {
        AmountValue();
        ShowEditedAmount();
    }
    m_enteredText = m_text;
    m_enteredAmount = m_amount;
    if (OnEnter) OnEnter(*this);
}

CellModel::KeyAction CellModel::KeyDown(int aKey, Qt::KeyboardModifiers aModifiers) {
    const bool ctrl = aModifiers & Qt::ControlModifier;
    const bool shift = aModifiers & Qt::ShiftModifier;
    const bool alt = aModifiers & Qt::AltModifier;
    if (alt && aKey == Qt::Key_Down) return KeyAction::Swallow;
    if (ctrl && aKey == Qt::Key_C) return KeyAction::Copy;
    if (m_kind == Kind::tshAmount || m_kind == Kind::tshPostiveAmount || m_kind == Kind::tshInteger) {
        if (ctrl && aKey == Qt::Key_Insert) return KeyAction::Copy;
        if ((shift && aKey == Qt::Key_Insert) || (ctrl && aKey == Qt::Key_V)) return KeyAction::Paste;
    }
    m_modified = true;
    return KeyAction::Edit;
}

bool CellModel::KeyPress(QChar aChar) {
    m_modified = true;
    bool kept = true;
    if (m_mask.IsEmpty()) {
        const char16_t c = aChar.unicode();
        switch (m_kind) {
        case Kind::tshAmount: kept = c == 8 || c == '-' || c == '.' || IsDigit(aChar); break;
        case Kind::tshPostiveAmount: kept = c == 8 || c == '.' || IsDigit(aChar); break;
        case Kind::tshInteger: kept = c == 8 || IsDigit(aChar); break;
        default: break;
        }
    }
    return kept && (!OnKeyPress || OnKeyPress(*this, aChar));
}

void CellModel::Paste(const QString &aClipboard, int aStart, int aLength) {
    if (m_readOnly) return;
    const int start = std::clamp(aStart, 0, int(m_text.size()));
    const int length = std::clamp(aLength, 0, int(m_text.size()) - start);
    Show(m_text.left(start) + WithoutControlCharacters(aClipboard) + m_text.mid(start + length));
}

void CellModel::EditText(const QString &aShown) {
    // A change made in the control without a key (its own menu, a drop) is a change all the same.
    m_modified = true;
    const QString shown = WithoutControlCharacters(aShown);
    m_text = m_mask.IsEmpty() ? shown : m_mask.TextOf(shown);
    if (shown != aShown) Changed();  // the control shows the text without them
    if (OnChange) OnChange(*this);
}

void CellModel::Abandon() {
    m_focused = false;
    m_modified = false;
    OnGetDefaultValue = nullptr;
    OnEnter = nullptr;
    OnExit = nullptr;
    OnChange = nullptr;
    OnListChanged = nullptr;
    OnKeyPress = nullptr;
    OnShowChanged = nullptr;
}

CellModel::ExitResult CellModel::Exit() {
    if (!m_focused) return ExitResult::NotEntered;
    m_focused = false;
    // Only a text the user changed is stored: what is stored never depends on the cells the user
    // went through.
    const bool changed = m_text != m_enteredText;
    // A message runs an event loop of its own, in which the screen and this cell may go: nothing of
    // the cell is touched after one once it is gone.
    const std::weak_ptr<const char> life = m_life;
    if (IsAmountKind()) {
        if (changed) {
            const TAmount before = m_amount;
            const TAmount value = AmountValue();
            try {
                GetSetFieldValue(true, true);
            } catch (...) {
                if (life.expired()) throw;
                // Not stored: the cell shows what its record still holds, so that the screen's
                // figures are the stored ones and nothing else tries to write the typed amount.
                m_amount = m_enteredAmount;
                m_modified = false;
                ShowEditedAmount();
                throw;
            }
            if (value != before) SetBlue(true);
        }
        ShowEditedAmount();
    } else if (m_kind == Kind::tshIdentif || m_kind == Kind::tshDate) {
        IdentifValue();
        if (m_kind == Kind::tshDate && !IsValidCellDate(m_text) && !m_mask.IsBlank(m_text)) {
            ShowAppMessage(QStringLiteral("تاريح غير صالح"));
            if (life.expired()) return ExitResult::Refused;
            m_modified = false;
            m_wantExit = false;
        }
        if (m_registration && RegistrationTooLong(m_text)) {
            ShowAppMessage(RegistrationTooLongMessage());
            if (life.expired()) return ExitResult::Refused;
            m_modified = false;
            m_wantExit = false;
        }
        if (m_modified && changed) {
            try {
                GetSetFieldValue(true, true);
            } catch (...) {
                if (life.expired()) throw;
                m_identif = m_enteredText;
                m_modified = false;
                Show(m_enteredText);
                throw;
            }
        }
    }
    if (!m_wantExit) return ExitResult::Refused;
    if (OnExit) OnExit(*this);
    return ExitResult::Left;
}

// ---- values ----

TAmount CellModel::AmountValue() {
    if (!IsAmountKind() && m_kind != Kind::tshSum) return m_amount;
    // The text and amount of the last parse, or an amount the program showed, unchanged: the
    // amount stands for the text.
    if (HeldAmount()) {
        m_modified = false;
        return m_amount;
    }
    const TAmount before = m_amount;
    TAmount value = before;
    try {
        value = StrToAmountOrDefault(UnformatAmountText(m_text), before);
    } catch (const AmountOverflow &e) {
        ShowAppFailure(e);
    }
    m_amount = value;
    HoldShownAmount();
    m_modified = value != before;
    return value;
}

void CellModel::SetAmountValue(TAmount aValue) {
    switch (m_kind) {
    case Kind::tshAmount:
    case Kind::tshSum:
    case Kind::tshPostiveAmount:
    case Kind::tshInteger:
    case Kind::tshPercentageDec:
        m_amount = aValue;
        GetSetFieldValue(true, false);
        ShowStoredAmount(aValue);
        break;
    default: break;
    }
}

void CellModel::ShowStoredAmount(TAmount aValue) {
    switch (m_kind) {
    case Kind::tshAmount:
    case Kind::tshSum:
    case Kind::tshPostiveAmount:
    case Kind::tshInteger: {
        m_amount = aValue;
        const bool fourDecimals = m_kind != Kind::tshInteger && CellCode(m_name).startsWith(QLatin1String("CH35"));
        Show(AmountText(fourDecimals ? 4 : 0, false));
        break;
    }
    case Kind::tshPercentageDec:
        m_amount = aValue;
        Show(FloatText());
        break;
    default: return;
    }
    HoldShownAmount();
}

QString CellModel::IdentifValue() {
    m_identif = m_text;
    return m_identif;
}

void CellModel::SetIdentifValue(const QString &aValue) {
    if (m_kind != Kind::tshIdentif && m_kind != Kind::tshDate) return;
    m_identif = m_mask.IsEmpty() ? aValue : m_mask.TextOf(aValue);
    GetSetFieldValue(true, true);
    Show(m_identif);
}

// ---- the account cell's popup ----

CellModel::PopupKind CellModel::Popup() const {
    if (!m_focused) return PopupKind::None;
    return m_hasPopup ? PopupKind::AccountItems : PopupKind::Standard;
}

CellModel::OwnRecord CellModel::OnOwnRecord(const std::function<void(CellStore &)> &aOnFound) {
    if (!m_binding.IsAccountType || m_binding.Location.isEmpty()) return OwnRecord::None;
    const std::unique_ptr<TTblAccCmpnt> table(
        TTblAccCmpnt::PublicTable(m_binding.Table ? m_binding.Table->Company() : nullptr));
    if (!table) return OwnRecord::None;
    CellStore store(*table);
    const CellKey key = CellKey::ForYear(m_binding.Location, m_context.WorkingYear());
    if (store.Find(key)) {
        aOnFound(store);
        return OwnRecord::Found;
    }
    NewCellValues values;
    values.OldAccount = JoinAccountList(m_binding.AccountCode);
    return store.Create(key, values) ? OwnRecord::Created : OwnRecord::NotCreated;
}

void CellModel::ResetItemClick() {
    const OwnRecord record = OnOwnRecord([](CellStore &aStore) {
        CellChanges changes;
        changes.Overridden = false;
        aStore.Write(changes);
    });
    if (record == OwnRecord::None) return;
    if (OnGetDefaultValue) OnGetDefaultValue(*this);
    if (OnExit) OnExit(*this);
    SetBlue(true);
    if (OnListChanged) OnListChanged(*this);
}

void CellModel::EditAccountsItemClick() {
    bool changed = false;
    const OwnRecord record = OnOwnRecord([this, &changed](CellStore &aStore) {
        // The list the cell's figure reads, so that confirming it as it stands changes nothing.
        const QString list = JoinAccountList(ShownAccountList(m_context, m_binding.Location, m_binding.AccountCode));
        const TStrModal result = LaunchAccountList ? LaunchAccountList(m_name, list, aStore.Code()) : TStrModal();
        if (result.ModalResult == mrOk) {
            CellChanges changes;
            changes.NewAccount = result.Contents;
            changes.Overridden = true;
            aStore.Write(changes);
            SetBlue(true);
            changed = true;
        }
    });
    if (record == OwnRecord::None) return;
    if (record == OwnRecord::Created) SetBlue(false);
    if (OnGetDefaultValue) OnGetDefaultValue(*this);
    if (changed && OnListChanged) OnListChanged(*this);
}

// ---- the engine's routines that take a cell ----

#define ZEL_CELL_ROUTINE(Name)                                                                                        \
    TAmount CalcCellDefaultValue##Name(const CellModel &aCell, int aYear) {                                            \
        return CalcCellDefaultValue##Name(aCell.Context(), aCell.Location(), aCell.AccountCode(), aYear);             \
    }

ZEL_CELL_ROUTINE(DB)
ZEL_CELL_ROUTINE(CR)
ZEL_CELL_ROUTINE(DBOnly)
ZEL_CELL_ROUTINE(CROnly)
ZEL_CELL_ROUTINE(PreviousYearDB)
ZEL_CELL_ROUTINE(PreviousYearCR)
ZEL_CELL_ROUTINE(PreviousYearDBOnly)
ZEL_CELL_ROUTINE(PreviousYearCROnly)
#undef ZEL_CELL_ROUTINE

void StoreCellDefaultUnlessOverridden(CellModel &aCell, int aYear, TAmount aValue) {
    TTblAccCmpnt *table = aCell.Context().TblAccCmpnt();
    if (!table) return;
    CellStore store(*table);
    const CellKey key = CellKey::ForYear(aCell.Location(), aCell.Context().YearOrWorking(aYear));
    if (store.Find(key)) {
        if (!store.IsOverridden()) {
            CellChanges changes;
            changes.Amount = aValue;
            changes.Overridden = false;
            store.Write(changes);
        }
    } else {
        NewCellValues values;
        values.Amount = aValue;
        if (!store.Create(key, values)) return;
    }
    const TAmount stored = store.Amount();
    aCell.SetText(FormatAmount(0, false, stored));
    aCell.SetAmountValue(stored);
}

}  // namespace zel
