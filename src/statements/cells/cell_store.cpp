/*
 * Finds, creates, reads and writes the record behind a statement cell, in either the company or
 * the partner table. A key sets the table's range first, and the readers and Write then act on
 * whatever record is current, so a successful Find, Create or FindOrCreate has to come before
 * them. Posts that touch an account list are reported to ListReadingSession. The free functions at
 * the end choose table and key from a cell's binding; there GotoLocation positions the record that
 * GetSetFieldValue then reads or writes.
 */
#include "statements/cells/cell_store.h"

#include <algorithm>

#include "core/tables/company_tables.h"
#include "platform/dataset/pending_record_guard.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/list_reading.h"

namespace zel {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

// Changes only a to z, so "ch35é" becomes "CH35é"; other characters stay as they are.
QString CellCode(const QString &aLocation) {
    // Most codes are upper case already: they are shared, not copied.
    const auto lower = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
    const auto first = std::find_if(aLocation.cbegin(), aLocation.cend(), lower);
    if (first == aLocation.cend()) return aLocation;
    QString code = aLocation;
    // The offset is taken from aLocation because the iterator belongs to that string, while data()
    // gives code a buffer of its own. For "CH35a" the loop starts at index 4.
    for (QChar *c = code.data() + (first - aLocation.cbegin()), *end = code.data() + code.size(); c != end; ++c)
        if (lower(*c)) *c = QChar(c->unicode() - 'a' + 'A');
    return code;
}

QString JoinAccountList(const QStringList &aLines) { return aLines.join(kLineBreak); }

// Accepts lines ended by "\n" or "\r\n" and drops one empty last line: "A\r\nB\r\n" splits into
// "A\r", "B\r" and "", and gives A and B. An empty text gives an empty list. A list whose last
// line is blank does not survive joining and splitting: {"A", ""} comes back as {"A"}.
QStringList SplitAccountList(const QString &aText) {
    QStringList lines = aText.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// ---- CellKey ----

CellKey::CellKey(Form aForm, const QString &aLocation, const QString &aPartner, int aYear)
    : m_form(aForm), m_code(CellCode(aLocation)), m_partner(aPartner), m_year(aYear) {}

CellKey CellKey::ForYear(const QString &aLocation, int aYear) { return CellKey(CodeYear, aLocation, {}, aYear); }
// The year takes no part in the search here; it is only what Create writes into a new record.
CellKey CellKey::Yearless(const QString &aLocation, int aCreationYear) {
    return CellKey(CodeOnly, aLocation, {}, aCreationYear);
}
CellKey CellKey::ForPartnerYear(const QString &aLocation, const QString &aPartnerCode, int aYear) {
    return CellKey(CodePartnerYear, aLocation, aPartnerCode, aYear);
}
CellKey CellKey::ForPartnerYearless(const QString &aLocation, const QString &aPartnerCode, int aCreationYear) {
    return CellKey(CodePartnerOnly, aLocation, aPartnerCode, aCreationYear);
}

// ---- CellStore ----

CellStore::CellStore(TTblAccCmpnt &aTable) : m_table(&aTable), m_partner(false) {}
CellStore::CellStore(TTblPartnersAccCompnt &aTable) : m_table(&aTable), m_partner(true) {}

// The partner table has PARTNERCODE after CODE; the company positions name the others.
int CellStore::Field(int aCompanyField) const {
    // CODE lies before YEAR and keeps its position in both tables; YEAR and the fields after it
    // move up by one in the partner table.
    return m_partner && aCompanyField >= TTblAccCmpnt::YEAR ? aCompanyField + 1 : aCompanyField;
}

bool CellStore::Matches(const CellKey &aKey) const { return aKey.ForPartner() == m_partner; }

// Refuses a key made for the other table, and a zero year where the year is part of the range. On
// false the table keeps the range it had, so its current record says nothing about this key.
bool CellStore::SetKeyRange(const CellKey &aKey) {
    if (!Matches(aKey)) return false;
    switch (aKey.KeyForm()) {
    case CellKey::CodeYear:
        if (aKey.Year() == 0) return false;
        m_table->SetOrderPrimaryKeys({aKey.Code(), aKey.Year()});
        break;
    case CellKey::CodeOnly: m_table->SetOrderPrimaryKeys({aKey.Code()}); break;
    case CellKey::CodePartnerYear:
        if (aKey.Year() == 0) return false;
        m_table->SetOrderPrimaryKeys({aKey.Code(), aKey.PartnerCode(), aKey.Year()});
        break;
    case CellKey::CodePartnerOnly: m_table->SetOrderPrimaryKeys({aKey.Code(), aKey.PartnerCode()}); break;
    }
    return true;
}

// The range is tested first: after a refused key the table may still stand on a record of an
// earlier search, which must not count as found.
bool CellStore::Find(const CellKey &aKey) { return SetKeyRange(aKey) && m_table->hasCurrentRecord(); }

bool CellStore::Create(const CellKey &aKey, const NewCellValues &aValues) {
    // A zero year is refused for the yearless forms too, since each new record gets a year. No
    // search for an existing record is made here; FindOrCreate does that.
    if (!Matches(aKey) || aKey.Year() == 0) return false;
    // Stands within the key's range, so that the posted record is the current one.
    SetKeyRange(aKey);
    dataset::PendingRecordGuard guard(*m_table);
    m_table->append();
    m_table->FldWrString(TTblAccCmpnt::CODE, aKey.Code());
    if (m_partner) m_table->FldWrString(TTblPartnersAccCompnt::PARTNERCODE, aKey.PartnerCode());
    m_table->FldWrInteger(Field(TTblAccCmpnt::YEAR), aKey.Year());
    m_table->FldWrAmount(Field(TTblAccCmpnt::AMOUNT), aValues.Amount);
    // A new record starts out not overridden, so AccountList reads its OLDACCOUNT until a user's
    // list is stored.
    m_table->FldWrBoolean(Field(TTblAccCmpnt::ISOVERRIDEN), false);
    m_table->FldWrString(Field(TTblAccCmpnt::IDENTIF), aValues.Identif);
    m_table->FldWrMemo(Field(TTblAccCmpnt::OLDACCOUNT), aValues.OldAccount);
    m_table->FldWrMemo(Field(TTblAccCmpnt::NEWACCOUNT), aValues.NewAccount);
    m_table->post();
    ListReadingSession::ListWritten(aKey.Year(), false, aKey.Code());
    return m_table->hasCurrentRecord();
}

// aCreated becomes true only when this call appended the record; it is false both for a record
// found and for a failure.
bool CellStore::FindOrCreate(const CellKey &aKey, const NewCellValues &aValues, bool *aCreated) {
    if (aCreated) *aCreated = false;
    if (Find(aKey)) return true;
    if (!Create(aKey, aValues)) return false;
    if (aCreated) *aCreated = true;
    return true;
}

QString CellStore::Code() const { return m_table->FldRdString(TTblAccCmpnt::CODE); }
QString CellStore::PartnerCode() const {
    return m_partner ? m_table->FldRdString(TTblPartnersAccCompnt::PARTNERCODE) : QString();
}
int CellStore::Year() const { return m_table->FldRdInteger(Field(TTblAccCmpnt::YEAR)); }
TAmount CellStore::Amount() const { return m_table->FldRdAmount(Field(TTblAccCmpnt::AMOUNT)); }
QString CellStore::Identif() const { return m_table->FldRdString(Field(TTblAccCmpnt::IDENTIF)); }
bool CellStore::IsOverridden() const { return m_table->FldRdBoolean(Field(TTblAccCmpnt::ISOVERRIDEN)); }
QString CellStore::NewAccount() const { return m_table->FldRdMemo(Field(TTblAccCmpnt::NEWACCOUNT)); }
QString CellStore::OldAccount() const { return m_table->FldRdMemo(Field(TTblAccCmpnt::OLDACCOUNT)); }
QString CellStore::AccountList() const { return IsOverridden() ? NewAccount() : OldAccount(); }
CellValue CellStore::Value() const { return {Amount(), Identif(), IsOverridden()}; }

// Tells a list set for the record's own year from one set for another. In a company record of
// 2024, LISTYEAR 2024 or 0 gives true and 2023 gives false. Partner records are judged by the
// overridden flag alone.
bool CellStore::HoldsUsersListOfItsYear() const {
    if (!IsOverridden()) return false;
    if (m_partner) return true;
    const int listYear = m_table->FldRdInteger(TTblAccCmpnt::LISTYEAR);
    return listYear == 0 || listYear == Year();
}

// True when a list and the overridden flag are set together on a record whose LISTYEAR is another
// year. The list's text is not compared, so storing an unchanged list still counts as a change and
// gets the year stamped.
bool CellStore::SetsUsersList(const CellChanges &aChanges) const {
    return !m_partner && aChanges.NewAccount && aChanges.Overridden && *aChanges.Overridden &&
           m_table->FldRdInteger(TTblAccCmpnt::LISTYEAR) != Year();
}

// Compares only the fields the caller filled in; an absent one means leave as is. A partner code
// is ignored for the company table.
bool CellStore::Changes(const CellChanges &aChanges) const {
    return (aChanges.Amount && *aChanges.Amount != Amount()) || (aChanges.Identif && *aChanges.Identif != Identif()) ||
           (aChanges.Overridden && *aChanges.Overridden != IsOverridden()) ||
           (aChanges.NewAccount && *aChanges.NewAccount != NewAccount()) ||
           (aChanges.OldAccount && *aChanges.OldAccount != OldAccount()) ||
           (aChanges.PartnerCode && m_partner && *aChanges.PartnerCode != PartnerCode()) || SetsUsersList(aChanges);
}

void CellStore::Write(const CellChanges &aChanges) {
    // A record that already holds the values is not posted: preparing a prepared company writes nothing.
    if (!m_table->hasCurrentRecord() || !Changes(aChanges)) return;
    // These three are worked out before edit, because the getters read the current record and
    // would return the new values once the fields are written.
    const bool setsUsersList = SetsUsersList(aChanges);
    const bool wasUsers = IsOverridden();
    const bool listChanges = setsUsersList || (aChanges.Overridden && *aChanges.Overridden != wasUsers) ||
                             (aChanges.NewAccount && *aChanges.NewAccount != NewAccount()) ||
                             (aChanges.OldAccount && *aChanges.OldAccount != OldAccount());
    dataset::PendingRecordGuard guard(*m_table);
    m_table->edit();
    if (setsUsersList) m_table->FldWrInteger(TTblAccCmpnt::LISTYEAR, Year());
    if (aChanges.Amount) m_table->FldWrAmount(Field(TTblAccCmpnt::AMOUNT), *aChanges.Amount);
    if (aChanges.Identif) m_table->FldWrString(Field(TTblAccCmpnt::IDENTIF), *aChanges.Identif);
    if (aChanges.Overridden) m_table->FldWrBoolean(Field(TTblAccCmpnt::ISOVERRIDEN), *aChanges.Overridden);
    if (aChanges.NewAccount) m_table->FldWrMemo(Field(TTblAccCmpnt::NEWACCOUNT), *aChanges.NewAccount);
    if (aChanges.OldAccount) m_table->FldWrMemo(Field(TTblAccCmpnt::OLDACCOUNT), *aChanges.OldAccount);
    if (aChanges.PartnerCode && m_partner)
        m_table->FldWrString(TTblPartnersAccCompnt::PARTNERCODE, *aChanges.PartnerCode);
    // A field takes only a value that differs as stored (a list's blanks trimmed, a text cut to its
    // length): nothing taken, nothing posted.
    if (!m_table->modified()) return;
    m_table->post();
    // Passes true if the record was overridden before or is now, so returning a user's list to the
    // design list (true to false) still reports true. A change of amount or text alone reports
    // nothing.
    if (listChanges) ListReadingSession::ListWritten(Year(), wasUsers || IsOverridden(), Code());
}

// ---- the record of a cell editor ----

void BindDefaultTables(const CellContext &aContext, CellBinding &aCell) {
    // Fills only the bindings still empty, so tables the caller bound itself are kept.
    if (!aCell.Table) aCell.Table = aContext.TblAccCmpnt();
    if (!aCell.PartnerTable && aContext.Partners()) aCell.PartnerTable = aContext.Partners()->PartnerCellTable();
}

namespace {

// An account cell uses the company table even when ForPartnters is set. CellKeyOf tests
// IsAccountType first as well, which keeps the key's form and the table in agreement.
bool IsPartnerRecord(const CellBinding &aCell) { return aCell.ForPartnters && !aCell.IsAccountType; }

std::optional<CellStore> StoreOf(const CellBinding &aCell) {
    if (IsPartnerRecord(aCell)) {
        if (aCell.PartnerTable) return CellStore(*aCell.PartnerTable);
    } else if (aCell.Table) {
        return CellStore(*aCell.Table);
    }
    return std::nullopt;
}

}  // namespace

// For account cells the key always includes the working year, whatever IsValueToBeStored says. For
// the others that flag selects the yearless key, so one record serves across years.
std::optional<CellKey> CellKeyOf(const CellContext &aContext, const CellBinding &aCell) {
    if (aCell.IsAccountType) return CellKey::ForYear(aCell.Location, aContext.WorkingYear());
    if (!aCell.ForPartnters) {
        return aCell.IsValueToBeStored ? CellKey::Yearless(aCell.Location, aContext.WorkingYear())
                                       : CellKey::ForYear(aCell.Location, aContext.WorkingYear());
    }
    const CellPartnerProvider *partners = aContext.Partners();
    if (!partners) return std::nullopt;
    const QString partner = partners->CurrentPartnerCode();
    // If this comes out as 0, a key with year neither finds nor creates a record, while a yearless
    // one can still find an existing record but not create it.
    const int year = YearOfText(partners->PartnerYearText());
    return aCell.IsValueToBeStored ? CellKey::ForPartnerYearless(aCell.Location, partner, year)
                                   : CellKey::ForPartnerYear(aCell.Location, partner, year);
}

bool GotoLocation(const CellContext &aContext, const CellBinding &aCell, bool *aCreated) {
    if (aCreated) *aCreated = false;
    if (aCell.Location.isEmpty()) return false;
    std::optional<CellStore> store = StoreOf(aCell);
    const std::optional<CellKey> key = CellKeyOf(aContext, aCell);
    if (!store || !key) return false;
    NewCellValues values;
    // Only account cells carry their design list into a new record; for other cells both lists
    // start empty.
    if (aCell.IsAccountType) values.OldAccount = JoinAccountList(aCell.AccountCode);
    bool created = false;
    if (!store->FindOrCreate(*key, values, &created)) return false;
    if (aCreated) *aCreated = created;
    // A record kept from an earlier version of the design list (an older file, a year carried over)
    // reads the design list as it now stands; a list the user set (NEWACCOUNT) is left alone.
    if (aCell.IsAccountType && !created && store->OldAccount() != values.OldAccount) {
        CellChanges changes;
        changes.OldAccount = values.OldAccount;
        store->Write(changes);
    }
    return true;
}

// Works on the record the table stands on and does not search, so GotoLocation has to succeed
// first. For an account cell, an unbound table or no current record it returns with aValue
// untouched.
void GetSetFieldValue(const CellContext &aContext, const CellBinding &aCell, bool aSet, bool aOverRidden,
                      CellValue &aValue) {
    if (aCell.IsAccountType) return;
    std::optional<CellStore> store = StoreOf(aCell);
    if (!store || !store->Table().hasCurrentRecord()) return;
    if (!aSet) {
        aValue = store->Value();
        return;
    }
    CellChanges changes;
    // Amount and text are both written whatever the cell's kind, so aValue must also carry the one
    // that is meant to stay.
    changes.Amount = aValue.Amount;
    changes.Identif = aValue.Identif;
    // False leaves the stored flag alone and does not clear it: a record already overridden stays
    // so when a value is written with aOverRidden false.
    if (aOverRidden) changes.Overridden = true;
    if (store->ForPartners() && aContext.Partners()) changes.PartnerCode = aContext.Partners()->CurrentPartnerCode();
    store->Write(changes);
}

}  // namespace zel
