/*
 * Lays out the company's tables and moves a year of the trial balance between its stored form and
 * the editing buffer. Static hooks give a table its name, primary index and fields by position, so
 * the switches here must agree with the enums in the header. A load empties the buffer and fills
 * it with one year; a save replaces that year with the buffer's rows and looks up last year's
 * amounts on the way. Both work inside a transaction, with guards that drop a half-written record
 * and switch bound controls back on.
 */
#include "core/tables/company_tables.h"

#include <iterator>
#include <memory>

#include "core/tables/seed_data.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

namespace zel {

namespace {

// The eight amounts of a trial-balance line, at positions 4 to 11 in every balance table.
constexpr int kFirstAmount = 4;
// The order here is the order of the columns: entry 0 is position 4 in the enums of the three
// balance tables and entry 7 is position 11. Moving a name here without moving it in those enums
// would make callers read one amount as another.
const char *const kBalanceAmounts[] = {"DEBIT",         "CREDIT",         "SOLDEDB",         "SOLDECR",
                                       "DEBITPREVYEAR", "CREDITPREVYEAR", "SOLDEDBPREVYEAR", "SOLDECRPREVYEAR"};

// The result tells the caller whether the position was one of the shared amounts, so that its own
// switch can be skipped. Position 6 gives index 2 and declares SOLDEDB; position 3 gives -1 and
// position 12 gives 8, both outside the array, and nothing is declared.
bool DeclareBalanceAmount(int aFieldNo) {
    const int i = aFieldNo - kFirstAmount;
    if (i < 0 || i >= int(std::size(kBalanceAmounts))) return false;
    TZelCustomTable::DeclareAmountField(QLatin1String(kBalanceAmounts[i]));
    return true;
}

// Balance and BalPrt: the same line, but for the Boolean at position 13.
void DeclareBalanceLine(int aFieldNo, const QString &aFlagName) {
    using T = TZelCustomTable;
    // The amounts are tried first, which is why the switch has no cases 4 to 11.
    if (DeclareBalanceAmount(aFieldNo)) return;
    switch (aFieldNo) {
    case 0: T::DeclareIntegerField(QStringLiteral("LINE")); break;
    case 1: T::DeclareIntegerField(QStringLiteral("YEAR")); break;
    case 2: T::DeclareStringField(QStringLiteral("ACCCODE"), 9); break;
    case 3: T::DeclareStringField(QStringLiteral("ACCNAME"), 80); break;
    case 12: T::DeclareStringField(QStringLiteral("CHARTCODE"), 9); break;
    case 13: T::DeclareBooleanField(aFlagName); break;
    case 14: T::DeclareStringField(QStringLiteral("EQUIVACCOUNT"), 9); break;
    case 15: T::DeclareStringField(QStringLiteral("TEMPLATEACCOUNT"), 9); break;
    default: break;
    }
}

// Chart, ChartTemplate and Partners.
void DeclareCodeName(int aFieldNo) {
    // A table that uses this must keep its code at position 0 and its name at position 1; other
    // positions declare nothing.
    if (aFieldNo == 0) TZelCustomTable::DeclareStringField(QStringLiteral("CODE"), 9);
    else if (aFieldNo == 1) TZelCustomTable::DeclareStringField(QStringLiteral("NAME"), 80);
}

// The statement-cell record after its key fields.
void DeclareCellValues(int aFieldNo) {
    using T = TZelCustomTable;
    // The position counts from NEWACCOUNT, because the keys in front differ in number: AMOUNT is 5
    // - 2 = 3 in AccComponents and 6 - 3 = 3 in PartnersAccCompnts.
    switch (aFieldNo) {
    case 0: T::DeclareMemoField(QStringLiteral("NEWACCOUNT")); break;
    case 1: T::DeclareMemoField(QStringLiteral("OLDACCOUNT")); break;
    case 2: T::DeclareBooleanField(QStringLiteral("ISOVERRIDEN")); break;
    case 3: T::DeclareAmountField(QStringLiteral("AMOUNT")); break;
    case 4: T::DeclareStringField(QStringLiteral("IDENTIF"), 80); break;
    default: break;
    }
}

void SetProps(TZelTableProps &aProps, const char *aBaseName, const char *aDescription, int aPrimaryFields) {
    // The base class goes first, so that the table's own values are written over its defaults and
    // not the other way round. aPrimaryFields counts the leading fields that form the primary
    // index, which makes the order of an enum part of the key: 3 for Balance means LINE, YEAR,
    // ACCCODE.
    TZelCompanyTable::DefineTableProps(aProps);
    aProps.BaseName = QLatin1String(aBaseName);
    aProps.Description = QLatin1String(aDescription);
    aProps.PrimaryIndexFields = aPrimaryFields;
}

// Switches a table's bound controls off for the life of the guard.
class ControlsOff {
public:
    // Declare the guard before the transaction. Destructors run in reverse order, so after a
    // failure the controls come back once the rollback is done and do not show rows that are about
    // to vanish.
    explicit ControlsOff(dataset::Cursor &aTable) : m_table(aTable) { m_table.disableControls(); }
    ~ControlsOff() { m_table.enableControls(); }
    ControlsOff(const ControlsOff &) = delete;
    ControlsOff &operator=(const ControlsOff &) = delete;

private:
    dataset::Cursor &m_table;
};

// Cancels a record left pending by a failed write, so that the rolled-back work is not posted
// later on its own.
class PendingChangeDropper {
public:
    // Declare this one after the transaction, so that on an exception the pending record is
    // cancelled first and the rollback follows. The table must outlive the guard, which keeps just
    // a pointer to it.
    explicit PendingChangeDropper(dataset::Cursor &aTable) : m_table(&aTable) {}
    ~PendingChangeDropper() {
        // In other states there is no pending record to cancel, and a null pointer means that
        // release() was called.
        if (m_table && (m_table->state() == dataset::DataSetState::Edit || m_table->state() == dataset::DataSetState::Insert))
            m_table->cancel();
    }
    PendingChangeDropper(const PendingChangeDropper &) = delete;
    PendingChangeDropper &operator=(const PendingChangeDropper &) = delete;
    // Call it after the commit: a commit that throws then still finds the guard armed.
    void release() { m_table = nullptr; }

private:
    dataset::Cursor *m_table;
};

}  // namespace

// ---- AccComponents ----

void TTblAccCmpnt::DefineTableProps(TZelTableProps &aProps) {
    SetProps(aProps, "AccComponents", "Accounts in Components", 2);
}

namespace {

// A file written before the year of a list was kept tells it as it was read then: a list the user set
// that equals his list on the same cell the year before was carried over from it, an empty one too
// (an empty text is bound as NULL, so both sides are read as text).
void ListYearOfAnEarlierFile(TZelCustomTable &aTable, int aField, TZelFieldValueScope aScope) {
    using T = TTblAccCmpnt;
    // Acts just when a restructure adds the field to existing records, and then only for a list
    // the user set himself.
    if (aScope != fvsRestructFieldAdd || !aTable.FldRdBoolean(T::ISOVERRIDEN)) return;
    const int year = aTable.FldRdInteger(T::YEAR);
    dataset::Query q(aTable.sharedConnection());
    // A table name cannot be a bound parameter, so it is quoted into the text, while the values
    // are bound.
    q.setSql(QStringLiteral("SELECT 1 FROM %1 WHERE CODE = :code AND YEAR = :year AND ISOVERRIDEN = 1 AND "
                            "IFNULL(NEWACCOUNT, '') = IFNULL(:list, '')")
                 .arg(dataset::QuoteIdentifier(aTable.tableName())));
    q.setParam(QStringLiteral("code"), aTable.FldRdString(T::CODE));
    q.setParam(QStringLiteral("year"), year - 1);
    q.setParam(QStringLiteral("list"), aTable.FldRdMemo(T::NEWACCOUNT));
    q.open();
    // A 2023 record whose list equals the overridden list of 2022 gets LISTYEAR 2022. Without such
    // a match the field is left unset, which stands for the record's own year.
    if (!q.eof()) aTable.FldWrInteger(aField, year - 1);
}

}  // namespace

void TTblAccCmpnt::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) {
    if (aFieldNo == CODE) DeclareStringField(QStringLiteral("CODE"), 30);
    else if (aFieldNo == YEAR) DeclareIntegerField(QStringLiteral("YEAR"));
    else if (aFieldNo == LISTYEAR) {
        // LISTYEAR needs its own branch, since 7 - 2 = 5 lies past the last shared cell value and
        // would declare nothing. The value proc is attached right after the declaration it belongs
        // to.
        DeclareIntegerField(QStringLiteral("LISTYEAR"));
        ZelFieldSpecs().FFieldValueProc = &ListYearOfAnEarlierFile;
    } else DeclareCellValues(aFieldNo - NEWACCOUNT);
}

// ---- PartnersAccCompnts ----

void TTblPartnersAccCompnt::DefineTableProps(TZelTableProps &aProps) {
    SetProps(aProps, "PartnersAccCompnts", "Accounts in Components", 3);
}

void TTblPartnersAccCompnt::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) {
    if (aFieldNo == CODE) DeclareStringField(QStringLiteral("CODE"), 30);
    else if (aFieldNo == PARTNERCODE) DeclareStringField(QStringLiteral("PARTNERCODE"), 9);
    else if (aFieldNo == YEAR) DeclareIntegerField(QStringLiteral("YEAR"));
    else DeclareCellValues(aFieldNo - NEWACCOUNT);
}

// ---- Balance ----

void TTableBalance::DefineTableProps(TZelTableProps &aProps) { SetProps(aProps, "Balance", "Balance Table", 3); }

void TTableBalance::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) {
    DeclareBalanceLine(aFieldNo, QStringLiteral("NOTINTEMPLATE"));
}

// Keys are matched against the leading fields of an index, so ByYearCode serves a year alone as
// well as a year with an account. The SetOrder methods refer to these indexes by name, so a rename
// here must be repeated there.
void TTableBalance::DefineIndexes() {
    TZelCompanyTable::DefineIndexes();
    DefineIndexSecondary(QStringLiteral("ACCCODE"), QStringLiteral("ACCCODE"));
    DefineIndexSecondary(QStringLiteral("ByYearCode"), QStringLiteral("YEAR; ACCCODE; TEMPLATEACCOUNT"));
    DefineIndexSecondary(QStringLiteral("sIndexByYearCodeTemp"), QStringLiteral("YEAR; ACCCODE; TEMPLATEACCOUNT; DEBIT; CREDIT"));
    DefineIndexSecondary(QStringLiteral("ByYearTempAccCode"), QStringLiteral("YEAR; TEMPLATEACCOUNT"));
}

// SetOrderIndexKeys narrows the table to the records that match the keys, while SetOrderIndex
// sorts without a range. Keys go by position and must follow the field order of the index; leaving
// out the last ones widens the range.
void TTableBalance::SetOrderByAccountCode(const QString &aAccCode) { SetOrderIndexKeys(QStringLiteral("ACCCODE"), {aAccCode}); }
void TTableBalance::SetOrderByYearAccountCode() { SetOrderIndex(QStringLiteral("ByYearCode")); }
// Within the year the lines come sorted by account code, the next field of the index.
void TTableBalance::SetOrderBySpecificYear(int aYear) { SetOrderIndexKeys(QStringLiteral("ByYearCode"), {aYear}); }
void TTableBalance::SetOrderByYearAcc(int aYear, const QString &aCode) {
    SetOrderIndexKeys(QStringLiteral("ByYearCode"), {aYear, aCode});
}
// Year, account and template account must all match; DEBIT and CREDIT at the end of the index get
// no key. SaveBufferToBalanceTable finds last year's lines this way.
void TTableBalance::SetOrderByYearAcc(int aYear, const QString &aCode, const QString &aTemplateCode) {
    SetOrderIndexKeys(QStringLiteral("sIndexByYearCodeTemp"), {aYear, aCode, aTemplateCode});
}
void TTableBalance::SetOrderByYearTemplateAcc(int aYear, const QString &aCode) {
    SetOrderIndexKeys(QStringLiteral("ByYearTempAccCode"), {aYear, aCode});
}
void TTableBalance::SetOrderByYearTemplates(int aYear) { SetOrderIndexKeys(QStringLiteral("ByYearTempAccCode"), {aYear}); }
void TTableBalance::SetOrderByTemplateAccount() { SetOrderIndex(QStringLiteral("ByYearTempAccCode")); }

// Mind the order of the arguments: aCredit comes before aDebit, while the other pairs run debit
// first. Two swapped amounts would still compile.
void TTableBalance::AddRecord(const QString &aAccCode, TAmount aCredit, TAmount aDebit, TAmount aSoldeDebit,
                              TAmount aSoldeCredit, int aLine, int aYear, TAmount aDebitPrev, TAmount aCreditPrev,
                              TAmount aSoldeDebitPrev, TAmount aSoldeCreditPrev, const QString &aAccName,
                              bool aNOTINTEMPLATE, const QString &aEquivAccount) {
    // The account code plays no part in finding the line.
    SetOrderPrimaryKeys({aLine, aYear});
    if (HasRecords()) edit();
    else append();
    FldWrString(ACCCODE, aAccCode);
    FldWrString(CHARTCODE, aAccCode);
    FldWrString(ACCNAME, aAccName);
    FldWrAmount(CREDIT, aCredit);
    FldWrAmount(DEBIT, aDebit);
    FldWrInteger(LINE, aLine);
    FldWrInteger(YEAR, aYear);
    FldWrBoolean(NOTINTEMPLATE, aNOTINTEMPLATE);
    // Adds to the stored value instead of replacing it: a line with SOLDEDB 100 that is written
    // again with 50 ends at 150, whereas its DEBIT and CREDIT take the newest value. A caller that
    // wants a fresh line must delete the old one first.
    const auto addTo = [this](int aField, TAmount aValue) {
        FldWrAmount(aField, FldRdAmount(aField) + aValue);
    };
    addTo(SOLDEDB, aSoldeDebit);
    addTo(SOLDECR, aSoldeCredit);
    addTo(DEBITPREVYEAR, aDebitPrev);
    addTo(CREDITPREVYEAR, aCreditPrev);
    addTo(SOLDEDBPREVYEAR, aSoldeDebitPrev);
    addTo(SOLDECRPREVYEAR, aSoldeCreditPrev);
    FldWrString(EQUIVACCOUNT, aEquivAccount);
    // TEMPLATEACCOUNT gets the same code as EQUIVACCOUNT. The save relies on this when it looks up
    // last year's lines by the buffer's EQUIVACCOUNT through an index on TEMPLATEACCOUNT.
    FldWrString(TEMPLATEACCOUNT, aEquivAccount);
    post();
}

// ---- BufBalance ----

TTblBufBalance::~TTblBufBalance() { delete FTblBalance.data(); }

void TTblBufBalance::DefineTableProps(TZelTableProps &aProps) {
    SetProps(aProps, "BufBalance", "Balance buffer table", 4);
}

void TTblBufBalance::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) {
    // DeclareBalanceLine does not fit here: position 3 is TEMPLATEACCOUNT and position 15 is
    // ACCNAME, the reverse of Balance. The amounts do keep positions 4 to 11. Go by each class's
    // own enum and do not carry a position from one table to the other.
    if (DeclareBalanceAmount(aFieldNo)) return;
    switch (aFieldNo) {
    case LINE: DeclareIntegerField(QStringLiteral("LINE")); break;
    case YEAR: DeclareIntegerField(QStringLiteral("YEAR")); break;
    case ACCCODE: DeclareStringField(QStringLiteral("ACCCODE"), 9); break;
    case TEMPLATEACCOUNT: DeclareStringField(QStringLiteral("TEMPLATEACCOUNT"), 9); break;
    case ChartCODE: DeclareStringField(QStringLiteral("ChartCODE"), 9); break;
    case NOTINTEMPLATE: DeclareBooleanField(QStringLiteral("NOTINTEMPLATE")); break;
    case EQUIVACCOUNT: DeclareStringField(QStringLiteral("EQUIVACCOUNT"), 9); break;
    case ACCNAME: DeclareStringField(QStringLiteral("ACCNAME"), 80); break;
    default: break;
    }
}

// ByYearCode ends at ACCCODE here, unlike the Balance index of the same name, so a lookup that
// also needs the template account has to go through another index.
void TTblBufBalance::DefineIndexes() {
    TZelCompanyTable::DefineIndexes();
    DefineIndexSecondary(QStringLiteral("ACCCODE"), QStringLiteral("ACCCODE"));
    DefineIndexSecondary(QStringLiteral("ByYearCode"), QStringLiteral("YEAR; ACCCODE"));
    DefineIndexSecondary(QStringLiteral("TEMPLATEACCOUNT"), QStringLiteral("TEMPLATEACCOUNT"));
    DefineIndexSecondary(QStringLiteral("ByYearTemplateAcc"), QStringLiteral("YEAR; TEMPLATEACCOUNT"));
    DefineIndexSecondary(QStringLiteral("ByAccTemplateCode"), QStringLiteral("ACCCODE; TEMPLATEACCOUNT"));
}

void TTblBufBalance::SetOrderByAccountCode(const QString &aAccCode) { SetOrderIndexKeys(QStringLiteral("ACCCODE"), {aAccCode}); }
void TTblBufBalance::SetOrderByAccTemplateCode(const QString &aAccCode, const QString &aTemplCode) {
    SetOrderIndexKeys(QStringLiteral("ByAccTemplateCode"), {aAccCode, aTemplCode});
}
void TTblBufBalance::SetOrderByTemplateCode(const QString &aTemplCode) {
    SetOrderIndexKeys(QStringLiteral("TEMPLATEACCOUNT"), {aTemplCode});
}
void TTblBufBalance::SetOrderByYearAccountCode() { SetOrderIndex(QStringLiteral("ByYearCode")); }
void TTblBufBalance::SetOrderBySpecificYear(int aYear) { SetOrderIndexKeys(QStringLiteral("ByYearCode"), {aYear}); }
void TTblBufBalance::SetOrderByYearAcc(int aYear, const QString &aCode) {
    SetOrderIndexKeys(QStringLiteral("ByYearCode"), {aYear, aCode});
}
void TTblBufBalance::SetOrderByYearTemplateAccount(int aYear, const QString &aTempAcc) {
    SetOrderIndexKeys(QStringLiteral("ByYearTemplateAcc"), {aYear, aTempAcc});
}
// With the year as the one key, the year's rows come sorted by template account, so rows of the
// same template account lie together.
void TTblBufBalance::SetOrderByYearTempAcc(int aYear) { SetOrderIndexKeys(QStringLiteral("ByYearTemplateAcc"), {aYear}); }
void TTblBufBalance::SetOrderByTemplateAccount() { SetOrderIndex(QStringLiteral("ByYearTemplateAcc")); }

// The buffer owns this cursor and deletes it in its destructor. The QPointer turns null should the
// cursor be destroyed earlier, and the next call then makes a new one. A cursor that already
// exists is moved to the current company when that differs, so a reference kept from an earlier
// call may since have changed company.
TTableBalance &TTblBufBalance::TblBalance() {
    if (!FTblBalance) {
        FTblBalance = TTableBalance::PublicTable(GetCompany());
    } else if (TableCompany *current = CurrentCompany(); current && FTblBalance->GetCompany() != current) {
        FTblBalance->SetCompany(current);
    }
    if (!FTblBalance) throw dataset::DbError(dataset::DbError::kBadName, QStringLiteral("Balance: no company is open"));
    return *FTblBalance;
}

void TTblBufBalance::LoadDataFormBalTable(int aYear) {
    TTableBalance &balance = TblBalance();
    balance.first();
    // Returns to the primary order without keys, so that a range left by an earlier lookup does
    // not limit the delete below to a part of the buffer.
    SetOrderPrimary();
    ControlsOff controlsOff(*this);
    // Emptying and refilling belong to one transaction: a failure half way leaves the buffer with
    // its former rows.
    dataset::Transaction tx(*connection());
    PendingChangeDropper dropper(*this);
    DeleteAllRecordsInScope();
    balance.SetOrderBySpecificYear(aYear);
    using B = TTableBalance;
    // The bulk copy further down needs both tables on one connection. The two branches must carry
    // the same fields, so a field added to one has to be added to the other.
    if (balance.connection() != connection()) {
        // The trial balance of another company's database: record by record.
        for (balance.first(); !balance.eof(); balance.next()) {
            append();
            FldWrInteger(LINE, balance.FldRdInteger(B::LINE));
            FldWrInteger(YEAR, balance.FldRdInteger(B::YEAR));
            // ChartCODE is filled from the account code and not from the CHARTCODE of the balance
            // line; the bulk copy maps it the same way.
            const QString accCode = balance.FldRdString(B::ACCCODE);
            FldWrString(ACCCODE, accCode);
            FldWrString(ChartCODE, accCode);
            FldWrString(ACCNAME, balance.FldRdString(B::ACCNAME));
            FldWrBoolean(NOTINTEMPLATE, balance.FldRdBoolean(B::NOTINTEMPLATE));
            FldWrAmount(DEBIT, balance.FldRdAmount(B::DEBIT));
            FldWrAmount(CREDIT, balance.FldRdAmount(B::CREDIT));
            FldWrAmount(SOLDEDB, balance.FldRdAmount(B::SOLDEDB));
            FldWrAmount(SOLDECR, balance.FldRdAmount(B::SOLDECR));
            FldWrAmount(SOLDEDBPREVYEAR, balance.FldRdAmount(B::SOLDEDBPREVYEAR));
            FldWrAmount(SOLDECRPREVYEAR, balance.FldRdAmount(B::SOLDECRPREVYEAR));
            FldWrString(EQUIVACCOUNT, balance.FldRdString(B::EQUIVACCOUNT));
            FldWrString(TEMPLATEACCOUNT, balance.FldRdString(B::TEMPLATEACCOUNT));
            post();
        }
        tx.commit();
        dropper.release();
        return;
    }
    // Copies the lines in the range of aYear set above. Each pair names the buffer's field first
    // and the balance field it is taken from second.
    const int copied = balance.CopyRangeInto(
        *this, {{LINE, B::LINE}, {YEAR, B::YEAR}, {ACCCODE, B::ACCCODE}, {ChartCODE, B::ACCCODE}, {ACCNAME, B::ACCNAME},
                {NOTINTEMPLATE, B::NOTINTEMPLATE}, {DEBIT, B::DEBIT}, {CREDIT, B::CREDIT}, {SOLDEDB, B::SOLDEDB},
                {SOLDECR, B::SOLDECR}, {SOLDEDBPREVYEAR, B::SOLDEDBPREVYEAR}, {SOLDECRPREVYEAR, B::SOLDECRPREVYEAR},
                {EQUIVACCOUNT, B::EQUIVACCOUNT}, {TEMPLATEACCOUNT, B::TEMPLATEACCOUNT}});
    // Both cursors stand where a walk copying the rows would have left them.
    balance.last();
    // SQLite keeps the rowid of the latest insert per connection. After a copy of no rows it would
    // belong to some earlier insert, so the jump is made only when rows were copied.
    if (copied > 0) gotoRowid(connection()->lastInsertRowid());
    tx.commit();
    dropper.release();
}

void TTblBufBalance::SaveBufferToBalanceTable(int aYear) {
    TTableBalance &balance = TblBalance();
    ensureActive();
    // Controls come back on also when the save fails, so the grid does not stay frozen.
    ControlsOff controlsOff(*this);
    // A cursor of its own for last year: the other one is repositioned by each AddRecord and
    // cannot hold a second range meanwhile. The unique_ptr frees it on an exception too.
    std::unique_ptr<TTableBalance> lastYear(TTableBalance::PublicTable(GetCompany()));
    // The transaction belongs to the database the year is written to, which follows the current
    // company and need not be the buffer's.
    balance.SetActive(true);
    dataset::Transaction tx(*balance.connection());
    PendingChangeDropper dropper(balance);
    first();
    balance.SetOrderBySpecificYear(aYear);
    // The year has to be emptied first because AddRecord adds to a line it finds: without this, a
    // second save would double the balances. The range covers aYear alone, so last year's lines
    // stay for the lookup below.
    balance.DeleteAllRecordsInScope();
    using B = TTableBalance;
    // Rows are taken in the order and range the buffer has on entry, so a caller who wants the
    // whole buffer saved must not leave it narrowed to a range.
    for (first(); !eof(); next()) {
        const QString accCode = FldRdString(ACCCODE);
        const QString equivAccount = FldRdString(EQUIVACCOUNT);
        // Declared inside the loop so that the sums start from zero for each buffer row. Two
        // matching lines of last year with DEBIT 100 and 50 give a DEBITPREVYEAR of 150; no match
        // gives 0.
        TAmount debit, credit, soldeDb, soldeCr;
        lastYear->SetOrderByYearAcc(aYear - 1, accCode, equivAccount);
        for (lastYear->first(); !lastYear->eof(); lastYear->next()) {
            debit += lastYear->FldRdAmount(B::DEBIT);
            credit += lastYear->FldRdAmount(B::CREDIT);
            soldeDb += lastYear->FldRdAmount(B::SOLDEDB);
            soldeCr += lastYear->FldRdAmount(B::SOLDECR);
        }
        // The line is written under aYear, whatever YEAR the buffer row holds. Buffer rows that
        // share a LINE end in one record: codes, name, DEBIT and CREDIT come from the later row,
        // while balances and previous-year amounts are added up.
        balance.AddRecord(accCode, FldRdAmount(CREDIT), FldRdAmount(DEBIT), FldRdAmount(SOLDEDB), FldRdAmount(SOLDECR),
                          FldRdInteger(LINE), aYear, debit, credit, soldeDb, soldeCr,
                          FldRdString(ACCNAME), FldRdBoolean(NOTINTEMPLATE), equivAccount);
    }
    tx.commit();
    dropper.release();
}

// ---- BalPrt ----

void TTableBalanceToBePrinted::DefineTableProps(TZelTableProps &aProps) {
    SetProps(aProps, "BalPrt", "Balance printed Table", 3);
}

void TTableBalanceToBePrinted::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) {
    // The same positions as in Balance, with ISTERMINAL in place of NOTINTEMPLATE at 13.
    DeclareBalanceLine(aFieldNo, QStringLiteral("ISTERMINAL"));
}

void TTableBalanceToBePrinted::DefineIndexes() {
    TZelCompanyTable::DefineIndexes();
    DefineIndexSecondary(QStringLiteral("ACCCODE"), QStringLiteral("ACCCODE"));
    DefineIndexSecondary(QStringLiteral("ByYearCode"), QStringLiteral("YEAR; ACCCODE"));
    DefineIndexSecondary(QStringLiteral("ByYearTemplateAcc"), QStringLiteral("YEAR; TEMPLATEACCOUNT"));
    DefineIndexSecondary(QStringLiteral("ByYearTerminalTempAcc"), QStringLiteral("YEAR; TEMPLATEACCOUNT;ISTERMINAL"));
}

void TTableBalanceToBePrinted::SetOrderByAccountCode(const QString &aAccCode) {
    SetOrderIndexKeys(QStringLiteral("ACCCODE"), {aAccCode});
}
// Without a key the whole table is walked by account code, with the years mixed.
void TTableBalanceToBePrinted::SetOrderByAccCode() { SetOrderIndex(QStringLiteral("ACCCODE")); }
void TTableBalanceToBePrinted::SetOrderByYearAccountCode() { SetOrderIndex(QStringLiteral("ByYearCode")); }
void TTableBalanceToBePrinted::SetOrderBySpecificYear(int aYear) { SetOrderIndexKeys(QStringLiteral("ByYearCode"), {aYear}); }
void TTableBalanceToBePrinted::SetOrderByYearAcc(int aYear, const QString &aCode) {
    SetOrderIndexKeys(QStringLiteral("ByYearCode"), {aYear, aCode});
}
void TTableBalanceToBePrinted::SetOrderByYearTemplateAccount(int aYear, const QString &aTempAcc) {
    SetOrderIndexKeys(QStringLiteral("ByYearTemplateAcc"), {aYear, aTempAcc});
}
// The third key, true, falls on ISTERMINAL, the last field of the index, and so leaves out rows
// whose flag is off.
void TTableBalanceToBePrinted::SetOrderByYearTerminalTempAccount(int aYear, const QString &aTempAcc) {
    SetOrderIndexKeys(QStringLiteral("ByYearTerminalTempAcc"), {aYear, aTempAcc, true});
}
void TTableBalanceToBePrinted::SetOrderByYearTerminalTempAcc() { SetOrderIndex(QStringLiteral("ByYearTerminalTempAcc")); }

// ---- Chart, ChartTemplate, Partners ----

void TTableChart::DefineTableProps(TZelTableProps &aProps) { SetProps(aProps, "Chart", "Chart of account", 1); }
void TTableChart::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) { DeclareCodeName(aFieldNo); }

void TTableTemplateChart::DefineTableProps(TZelTableProps &aProps) { SetProps(aProps, "ChartTemplate", "Chart Template", 1); }
void TTableTemplateChart::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) { DeclareCodeName(aFieldNo); }

// Appends without looking for codes already present, so it suits a newly created table and not the
// refilling of an old one.
void TTableTemplateChart::NewTableInitialValues() {
    for (const ChartTemplateRow &row : ChartTemplateRows()) {
        append();
        FldWrString(CODE, row.code);
        FldWrString(NAME, row.name);
        post();
    }
}

void TTblPartners::DefineTableProps(TZelTableProps &aProps) { SetProps(aProps, "Partners", "Partners", 1); }
void TTblPartners::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) { DeclareCodeName(aFieldNo); }

// ---- DeclarationDates ----

void TTableDeclarationDates::DefineTableProps(TZelTableProps &aProps) {
    // YEAR is the one primary field, so the dates are kept per fiscal year and not per
    // declaration.
    SetProps(aProps, "DeclarationDates", "Declaration Dates Table", 1);
}

void TTableDeclarationDates::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) {
    switch (aFieldNo) {
    case YEAR: DeclareIntegerField(QStringLiteral("YEAR")); break;
    case Fiscal_Year_From: DeclareDateField(QStringLiteral("Fiscal_Year_From")); break;
    case Fiscal_Year_To: DeclareDateField(QStringLiteral("Fiscal_Year_To")); break;
    case TP_Start_Date: DeclareDateField(QStringLiteral("TP_Start_Date")); break;
    case TP_End_Date: DeclareDateField(QStringLiteral("TP_End_Date")); break;
    case TP_PostPoned_Date: DeclareDateField(QStringLiteral("TP_PostPoned_Date")); break;
    case MONTHSLATEFORDECLARATION: DeclareIntegerField(QStringLiteral("MONTHSLATEFORDECLARATION")); break;
    default: break;
    }
}

// ---- IncomeTax ----

void TTblIncomeTax::DefineTableProps(TZelTableProps &aProps) { SetProps(aProps, "IncomeTax", "Income Tax", 1); }

void TTblIncomeTax::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) {
    // The percentage is stored as an amount and not as an integer, which leaves room for a
    // fraction of a percent.
    if (aFieldNo == CODE) DeclareStringField(QStringLiteral("CODE"), 30);
    else if (aFieldNo == PERCENTAGE) DeclareAmountCurrencyField(QStringLiteral("PERCENTAGE"));
}

void TTblIncomeTax::NewTableInitialValues() {
    for (const IncomeTaxRow &row : IncomeTaxRows()) {
        append();
        FldWrString(CODE, row.code);
        FldWrAmount(PERCENTAGE, row.percentage);
        post();
    }
}

// The zel:: prefix is needed: without it the name would find this member itself, and the call
// would recurse without end.
int TTblIncomeTax::GetIncomeTaxRoundingAmount(int aYear) { return zel::GetIncomeTaxRoundingAmount(aYear); }

// ---- the list of classes ----

const QList<TZelTableClassEntry> &ZelTableClasses() {
    // Built on the first call and kept for the life of the process, so callers may hold the
    // reference. A new table class has to be entered here, since the table names declared when a
    // company database is opened are gathered from this list, the buffer's among them.
    static const QList<TZelTableClassEntry> classes = {
        {&ZelTableClass<TTblAccCmpnt>(), tsCompany},
        {&ZelTableClass<TTableChart>(), tsCompany},
        {&ZelTableClass<TTblBufBalance>(), tsBuffer},
        {&ZelTableClass<TTableBalance>(), tsCompany},
        {&ZelTableClass<TTableTemplateChart>(), tsCompany},
        {&ZelTableClass<TTblPartners>(), tsCompany},
        {&ZelTableClass<TTblPartnersAccCompnt>(), tsCompany},
        {&ZelTableClass<TTableBalanceToBePrinted>(), tsCompany},
        {&ZelTableClass<TTblIncomeTax>(), tsCompany},
        {&ZelTableClass<TTableDeclarationDates>(), tsCompany},
    };
    return classes;
}

}  // namespace zel
