#pragma once
// The records of statement cells: one per cell code and year in AccComponents, one per cell code,
// partner and year in PartnersAccCompnts. CellKey names a record in one of its four forms,
// CellStore finds, creates, reads and writes it through one cursor, and GotoLocation and
// GetSetFieldValue do for a cell editor what its kind of cell asks.
//
// A store reads and writes through the cursor it is given and keeps nothing between calls: a
// record posted through another cursor on the same company is read at the next call.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/values/amount.h"

namespace zel {

class CellContext;
class TZelCustomTable;
class TTblAccCmpnt;
class TTblPartnersAccCompnt;

// The cell code as every record is keyed: upper-cased (ASCII letters only, as the codes are).
QString CellCode(const QString &aLocation);

// An account list is kept as text, one code or code prefix a line, CR LF between lines.
QString JoinAccountList(const QStringList &aLines);
// Split at CR LF or LF; the lines are taken as they stand; a final line break makes no empty line.
QStringList SplitAccountList(const QString &aText);

class CellKey {
public:
    enum Form { CodeYear, CodeOnly, CodePartnerYear, CodePartnerOnly };

    // The record of the code for the year.
    static CellKey ForYear(const QString &aLocation, int aYear);
    // The first record of the code in key order, the earliest year; a new one takes aCreationYear.
    static CellKey Yearless(const QString &aLocation, int aCreationYear);
    static CellKey ForPartnerYear(const QString &aLocation, const QString &aPartnerCode, int aYear);
    // One record of the code and partner for all years; a new one takes aCreationYear.
    static CellKey ForPartnerYearless(const QString &aLocation, const QString &aPartnerCode, int aCreationYear);

    Form KeyForm() const { return m_form; }
    const QString &Code() const { return m_code; }
    const QString &PartnerCode() const { return m_partner; }
    // The year of the key, or of a new record for the yearless forms.
    int Year() const { return m_year; }
    bool HasYear() const { return m_form == CodeYear || m_form == CodePartnerYear; }
    bool ForPartner() const { return m_form == CodePartnerYear || m_form == CodePartnerOnly; }

private:
    CellKey(Form aForm, const QString &aLocation, const QString &aPartner, int aYear);
    Form m_form;
    QString m_code;
    QString m_partner;
    int m_year;
};

// The values of a new record besides its key; AMOUNT 0 and ISOVERRIDEN False unless told.
struct NewCellValues {
    TAmount Amount;
    QString Identif;
    QString OldAccount;
    QString NewAccount;
};

// Fields to write on the current record; the others are left as they are.
struct CellChanges {
    std::optional<TAmount> Amount;
    std::optional<QString> Identif;
    std::optional<bool> Overridden;
    std::optional<QString> NewAccount;
    std::optional<QString> OldAccount;
    std::optional<QString> PartnerCode;  // partner records only
};

// What a value cell reads from and writes to its record.
struct CellValue {
    TAmount Amount;
    QString Identif;
    bool Overridden = false;
};

class CellStore {
public:
    explicit CellStore(TTblAccCmpnt &aTable);
    explicit CellStore(TTblPartnersAccCompnt &aTable);

    bool ForPartners() const { return m_partner; }
    TZelCustomTable &Table() const { return *m_table; }

    // Positions the cursor on the key's record; false, creating nothing, when there is none. A key
    // with year 0 (no working year) finds nothing; a partner key needs a partner store and back.
    bool Find(const CellKey &aKey);
    // Appends the record with the key's code, partner and year and the values, posts it and stands
    // on it. False, with nothing written, for year 0 or a key of the other table.
    bool Create(const CellKey &aKey, const NewCellValues &aValues = {});
    // Find, else Create. aCreated tells which; false when neither stands on a record.
    bool FindOrCreate(const CellKey &aKey, const NewCellValues &aValues = {}, bool *aCreated = nullptr);

    // The current record (empty or zero without one).
    QString Code() const;
    QString PartnerCode() const;
    int Year() const;
    TAmount Amount() const;
    QString Identif() const;
    bool IsOverridden() const;
    QString NewAccount() const;
    QString OldAccount() const;
    // The list the cell sums: NEWACCOUNT when overridden, else OLDACCOUNT.
    QString AccountList() const;
    // Whether the record holds a list the user set for the record's own year, not one carried over
    // into it with a new year's balance. Writing a list the user sets (NewAccount with Overridden
    // True) records the year it is set for.
    bool HoldsUsersListOfItsYear() const;
    CellValue Value() const;

    // Edits the current record, writes the changes and posts; posts nothing when the record already
    // holds them.
    void Write(const CellChanges &aChanges);

private:
    // Whether aChanges differ from the current record as read.
    bool Changes(const CellChanges &aChanges) const;
    // Whether aChanges set a list of the user's on a company record, and it is not yet of its year.
    bool SetsUsersList(const CellChanges &aChanges) const;
    int Field(int aCompanyField) const;
    bool SetKeyRange(const CellKey &aKey);
    bool Matches(const CellKey &aKey) const;

    TZelCustomTable *m_table;
    bool m_partner;
};

// What a cell editor knows of its cell to reach its record. The tables are the ones the cell is
// bound to; BindDefaultTables gives an unbound cell the context's.
struct CellBinding {
    QString Location;
    bool IsAccountType = false;
    bool IsValueToBeStored = false;
    bool ForPartnters = false;
    QStringList AccountCode;  // the design list of an account cell
    TTblAccCmpnt *Table = nullptr;
    TTblPartnersAccCompnt *PartnerTable = nullptr;
};

// A company cell takes the context's AccComponents cursor, a partner cell the partner provider's.
void BindDefaultTables(const CellContext &aContext, CellBinding &aCell);

// The key of a cell's record by its kind: account and company cells (code, working year), or the
// code alone for a year-independent cell; partner cells (code, partner, partner year), or without
// the year. None for a partner cell without a partner provider.
std::optional<CellKey> CellKeyOf(const CellContext &aContext, const CellBinding &aCell);

// Positions the cell's table on its record, appending and posting it when missing (a value cell
// with AMOUNT 0, an account cell with its design list in OLDACCOUNT; ISOVERRIDEN False). An account
// cell's existing record whose OLDACCOUNT is not the design list takes it. False,
// with nothing done, for an empty code, a cell without a table, a partner cell without a partner
// key, or no working year. aCreated tells whether the record was appended.
bool GotoLocation(const CellContext &aContext, const CellBinding &aCell, bool *aCreated = nullptr);

// After a successful GotoLocation, for a cell that is not an account cell: with aSet, writes AMOUNT
// and IDENTIF from aValue (a partner cell also the current partner's code), ISOVERRIDEN True when
// aOverRidden, and posts; without aSet reads the record into aValue.
void GetSetFieldValue(const CellContext &aContext, const CellBinding &aCell, bool aSet, bool aOverRidden,
                      CellValue &aValue);

}  // namespace zel
