/*
 * Implements a table as a database cursor that creates, checks and repairs its own physical table
 * before opening it, then reads and writes fields by their declared number. The flags for that
 * work sit in the register shared by the instances of a class and company, so one instance does it
 * for the others. Initialize must run before use: it binds the register and collects fields and
 * indexes. SetActive works off the flags, and doAfterOpen maps field numbers to columns, which the
 * accessors rely on. The appender at the end inserts rows through a prepared statement with the
 * same defaults as a new record.
 */
#include "core/tables/zel_table.h"

#include "core/tables/write_failures.h"

#include "core/values/stored_amount.h"

#include <QDir>
#include <algorithm>

#include "core/values/format.h"
#include "core/values/messages.h"
#include "core/values/strings.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/schema.h"

namespace zel {

using dataset::DataSetState;
using dataset::DbError;
using dataset::FieldDef;
using dataset::IndexDef;
using dataset::IndexOption;
using dataset::IndexOptions;

namespace {
const QString kPrimary = QStringLiteral("PRIMARY");

// Raises a counter for the life of a scope, so an exception from the write still lowers it. A
// counter rather than a flag lets such scopes nest.
class DepthGuard {
public:
    explicit DepthGuard(int &aDepth) : m_depth(aDepth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }

private:
    int &m_depth;
};

TDateTime Today() { return DateTimeFromQDate(QDate::currentDate()); }

bool Editing(DataSetState aState) { return aState == DataSetState::Edit || aState == DataSetState::Insert; }

bool IsAmountKind(TZelDataKind aKind) { return aKind == pdkTAmount || aKind == pdkAmountCurrency || aKind == pdkCurrency; }
bool IsIntegerKind(TZelDataKind aKind) { return aKind == pdkInt16 || aKind == pdkInt32; }

}  // namespace

// ---- construction ----

TZelCustomTable::TZelCustomTable(const TZelTableClass &aClass, QObject *aOwner, TableCompany *aCompany)
    : dataset::Cursor(aOwner), m_company(aCompany), m_class(&aClass) {
    // Ownership follows the owner. No owner is reported and treated as public; an owner that is
    // itself a table, and not marked tpoOwnedByPrivate, makes this one tpoOwnedByPublic; other
    // owners make it private. ZapTable later uses this to decide whether to close the public
    // instance.
    if (!aOwner) {
        ShowAppMessage(QStringLiteral("at Create: nil Owner specified"));
        m_publicOwnership = tpoPublic;
    } else if (auto *ownerTable = qobject_cast<TZelCustomTable *>(aOwner);
               ownerTable && ownerTable->PublicOwnership() != tpoOwnedByPrivate) {
        m_publicOwnership = tpoOwnedByPublic;
    } else {
        m_publicOwnership = tpoOwnedByPrivate;
    }
}

// The order matters. Binding comes first because the later steps need the register and the
// connection. The missing table can be created before DefineFields because DeclaredColumns reads
// the register's own field list. DefineIndexDefs needs the collected fields to name the key, and
// the index count is published last, for SetActive to compare with the file.
void TZelCustomTable::Initialize() {
    BindToRegister();
    CheckPhysicalTableExists();
    DefineFields();
    AfterDefineStructure();
    DefineIndexDefs();
    if (m_register) m_register->FIndexCount = static_cast<int>(m_indexDefs.size());
}

// A destructor must not throw, so failures are swallowed here. Posting and closing have separate
// try blocks so that a failed post does not skip the close.
TZelCustomTable::~TZelCustomTable() {
    try {
        if (Editing(state())) post();
    } catch (...) {
        // A pending record that cannot be written is dropped with the instance.
    }
    try {
        close();
    } catch (...) {
    }
    // The register keeps plain pointers to its instances; one left behind would dangle the next
    // time it closes them.
    if (m_register) m_register->RemoveTableInstance(this);
}

void TZelCustomTable::BindToRegister() {
    TableCompany *company = BindingCompany();
    m_company = company;
    // The method is also used to change company, so the table leaves the old register before it
    // looks up the new one.
    if (m_register) m_register->RemoveTableInstance(this);
    m_register = FindRegister(*m_class, company);
    if (m_register) {
        m_register->AddTableInstance(this);
        // During Initialize the list is still empty and this does nothing. On a later rebinding
        // the definitions exist already, and the new register has to learn their count.
        if (!m_indexDefs.isEmpty()) m_register->FIndexCount = static_cast<int>(m_indexDefs.size());
    }
    const TZelTableProps props = ClassTableProps(*m_class);
    // A table that belongs to no company still lives in the current company's database. With no
    // company at all the connection is null, and CheckPhysicalTableExists and CheckStructureIndex
    // then leave the table alone.
    TableCompany *home = company ? company : CurrentCompany();
    setConnection(home ? home->Connection() : nullptr);
    setTableName(props.BaseName);
}

QString TZelCustomTable::GetDataPath() const {
    TableCompany *home = CurrentCompany();
    return home ? QDir(home->Directory()).absolutePath() + QLatin1Char('/') : QString();
}

// ---- declaration ----

void TZelCustomTable::DefineTableProps(TZelTableProps &aProps) {
    aProps.MainCodeSize = 8;
    aProps.PrimaryIndexFields = 1;
    aProps.PrimaryIndexOptions = {};
    aProps.DataPathRetreival = tprRegular;
}

namespace {
// Starts a declaration in the shared spec object. Moving Kind away from pdkUnknown is what keeps
// the collecting loops here and in the register going; the returned reference lets the caller add
// sizes and limits.
TZelFieldSpecs &Declare(const QString &aName, TZelDataKind aKind) {
    TZelFieldSpecs &s = ZelFieldSpecs();
    s.SetUniqueName(aName);
    s.Kind = aKind;
    return s;
}
}  // namespace

void TZelCustomTable::DeclareStringField(const QString &aName, int aSize, const QString &aKeyFields,
                                         const QString &aLookupResultField, const QString &aLookupKeyFields,
                                         TZelFieldKind aFieldKind) {
    TZelFieldSpecs &s = Declare(aName, pdkString);
    // The size is kept in 16 bits, so a declared length must not exceed 32767.
    s.Size = static_cast<qint16>(aSize);
    // For a plain data field the key and lookup names passed in are ignored.
    if (aFieldKind != fkData) {
        s.FieldKind = aFieldKind;
        s.KeyFields = aKeyFields;
        s.LookupResultField = aLookupResultField;
        s.LookupKeyFields = aLookupKeyFields;
    }
}

void TZelCustomTable::DeclareAmountField(const QString &aName) {
    TZelFieldSpecs &s = Declare(aName, pdkTAmount);
    s.AmountRange = fariInRange;
    s.Size = 2;
}

void TZelCustomTable::DeclareAmountCurrencyField(const QString &aName) {
    TZelFieldSpecs &s = Declare(aName, pdkAmountCurrency);
    s.AmountRange = fariInRange;
    s.Size = 2;
}

void TZelCustomTable::DeclareIntegerField(const QString &aName) {
    TZelFieldSpecs &s = Declare(aName, pdkInt32);
    // The lower limit leaves out -2147483648, the smallest 32-bit value, which makes the range
    // symmetric: negating a value inside it cannot overflow.
    s.IntMin = -2147483647;
    s.IntMax = 2147483647;
}

void TZelCustomTable::DeclareBooleanField(const QString &aName) { Declare(aName, pdkBoolean); }

// Not allowing the void date has a second effect: a new record gets today's date in this field,
// see BuildNewRecordDefaults.
void TZelCustomTable::DeclareDateField(const QString &aName) { Declare(aName, pdkDate).AllowVoidDate = false; }

void TZelCustomTable::DeclareMemoField(const QString &aName) { Declare(aName, pdkMemo); }

void TZelCustomTable::DefineFields() {
    m_fieldsProps.clear();
    m_mainDescFieldNo = -1;
    m_physFieldsCount = 0;
    TZelFieldSpecs &spec = ZelFieldSpecs();
    // The loop number becomes the field index used by the accessors, so declarations must be
    // numbered from 0 without gaps; the first number with no declaration ends the table.
    for (int i = 0;; ++i) {
        spec.ResetFor(m_class);
        m_class->DefineField(i, m_company, this);
        if (spec.Kind == pdkUnknown) break;
        TZelFieldProps p;
        p.Name = spec.FName;
        p.Kind = spec.Kind;
        p.Roles = spec.Roles;
        p.IsCalculated = spec.FieldKind == fkCalculated;
        p.AmountRange = spec.AmountRange;
        p.HasAmtMin = spec.HasAmtMin;
        p.HasAmtMax = spec.HasAmtMax;
        p.IntMin = spec.IntMin;
        p.IntMax = spec.IntMax;
        p.AllowVoidDate = spec.AllowVoidDate;
        p.DefaultValue = spec.FFieldValueProc;
        p.FieldKind = spec.FieldKind;
        p.FLookupKeyFields = spec.LookupKeyFields;
        p.FLookupResultField = spec.LookupResultField;
        p.FKeyFields = spec.KeyFields;
        p.Size = spec.Size;
        // The first field with the role wins; the register reports a second one when it collects
        // the same declarations.
        if (p.Roles.testFlag(frMainDescription) && m_mainDescFieldNo < 0) m_mainDescFieldNo = i;
        m_fieldsProps << p;
        ++m_physFieldsCount;
    }
}

void TZelCustomTable::DefineIndexDefs() {
    m_indexDefs.clear();
    const TZelTableProps props = ClassTableProps(*m_class);
    if (props.PrimaryIndexFields > 0) {
        if (props.PrimaryIndexOptions.testFlag(IndexOption::CaseInsensitive))
            ShowAppMessage(FormatStr(QStringLiteral("primary-index cannot be [%s]"), {QStringLiteral("CaseInsensitive")}));
        if (props.PrimaryIndexOptions.testFlag(IndexOption::Descending))
            ShowAppMessage(FormatStr(QStringLiteral("primary-index cannot be [%s]"), {QStringLiteral("Descending")}));
        QStringList names;
        // The key consists of the leading declared fields. With PrimaryIndexFields 2 and the
        // fields code, line, text, it is code and line. Reordering the declarations therefore
        // changes the key.
        for (int i = 0; i < props.PrimaryIndexFields && i < m_fieldsProps.size(); ++i) names << m_fieldsProps[i].Name;
        m_indexDefs << IndexDef{kPrimary, names, props.PrimaryIndexOptions | IndexOption::Primary | IndexOption::Unique};
        m_primaryIndexFieldCount = props.PrimaryIndexFields;
    }
    // Secondary indexes come after the primary one, since DefineIndexSecondary reports an empty
    // list as a missing primary index.
    DefineIndexes();
    setIndexDefs(m_indexDefs);
}

void TZelCustomTable::DefineIndex(const QString &aFields, const QString &aName, IndexOptions aOptions) {
    auto report = [&](const QString &aWhy) {
        ShowAppMessage(FormatStr(QStringLiteral("DefineIndex '%s', fields [%s]: %s"), {aName, aFields, aWhy}));
    };
    if (aFields.contains(QLatin1Char(','))) report(QStringLiteral("comma separator in field names: use semicolon"));
    QStringList fields;
    // Names are separated by semicolons, and blanks around them do not count: "code; line" gives
    // code and line. Problems are told by message, and no branch here returns early.
    for (const QString &f : aFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = f.trimmed();
        if (FieldPropsIndex(name) < 0) report(FormatStr(QStringLiteral("field %s do not exist"), {name}));
        fields << name;
    }
    if (aOptions.testFlag(IndexOption::Expression)) report(QStringLiteral("expression-index not supported by Paradox"));
    m_indexDefs << IndexDef{aName, fields, aOptions};
}

void TZelCustomTable::DefineIndexSecondary(const QString &aName, const QString &aFields, IndexOptions aOptions) {
    QString name = aName;
    auto report = [&](const QString &aWhy) {
        ShowAppMessage(FormatStr(QStringLiteral("DefineIndexSecondary: index '%s', fields [%s]: %s"), {name, aFields, aWhy}));
    };
    if (m_indexDefs.isEmpty()) report(QStringLiteral("a primary index must be defined"));
    const QStringList parts = aFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() == 1) {
        const QString field = parts.first().trimmed();
        // An unnamed index over one field takes the field's name. A different name is accepted for
        // a case-insensitive index, so one field can have both a plain and a case-insensitive
        // index. The report lambda captures name by reference and therefore shows the filled-in
        // name.
        if (name.isEmpty()) name = field;
        else if (name != field && !aOptions.testFlag(IndexOption::CaseInsensitive))
            report(QStringLiteral("single-field index must have same Name as field"));
    }
    // The flag is stripped so that a secondary index cannot pass for the primary one, which
    // DeleteAllIndexFiles recognises by that flag.
    aOptions &= ~IndexOptions(IndexOption::Primary);
    DefineIndex(aFields, name, aOptions);
}

QList<FieldDef> TZelCustomTable::DeclaredColumns() const {
    QList<FieldDef> cols;
    // The register's list is preferred because it is complete from the register's construction,
    // while m_fieldsProps is still empty when Initialize creates the table. Sizes are given for
    // strings alone, matching the comparison in CheckPhysicalTableFields.
    if (m_register) {
        for (const TZelFieldRegister &r : m_register->FFieldRegs)
            cols << FieldDef{r.FFldName, KindFieldType(r.FDataKind), r.FDataKind == pdkString ? int(r.FFldSize) : 0};
    } else {
        for (const TZelFieldProps &p : m_fieldsProps)
            cols << FieldDef{p.Name, KindFieldType(p.Kind), p.Kind == pdkString ? int(p.Size) : 0};
    }
    return cols;
}

// ---- registers and class side ----

TZelTableRegister *TZelCustomTable::FindRegister(const TZelTableClass &aClass, TableCompany *aCompany) {
    // Classes of no company share one register under a null company. Company classes fall back to
    // the current company, and the result is null when there is none, so callers must test it.
    // Find creates the register on first use.
    if (!aClass.IsCompanyTable()) return ZelRegisters().Find(aClass, nullptr);
    TableCompany *company = aCompany ? aCompany : CurrentCompany();
    return company ? ZelRegisters().Find(aClass, company) : nullptr;
}

TZelTableProps TZelCustomTable::ClassTableProps(const TZelTableClass &aClass) {
    // Works without a reachable register too: the class is then asked directly and the answer is
    // not kept.
    if (TZelTableRegister *reg = FindRegister(aClass, nullptr)) return reg->FTableProps;
    TZelTableProps props;
    aClass.DefineTableProps(props);
    return props;
}

TZelCustomTable *TZelCustomTable::PublicTableOf(const TZelTableClass &aClass, TableCompany *aCompany) {
    TZelTableRegister *reg = FindRegister(aClass, aCompany);
    return reg ? reg->GetPublicTable() : nullptr;
}

TZelCustomTable *TZelCustomTable::PublicFindOf(const TZelTableClass &aClass, const QVariant &aKeyValue, TableCompany *aCompany) {
    return PublicFindAOf(aClass, {aKeyValue}, aCompany);
}

TZelCustomTable *TZelCustomTable::PublicFindAOf(const TZelTableClass &aClass, const QVariantList &aKeyValues,
                                                TableCompany *aCompany) {
    std::unique_ptr<TZelCustomTable> table(PublicTableOf(aClass, aCompany));
    if (!table) return nullptr;
    // An open table without index fields cannot be searched by key. The rebuild is requested and
    // tried at once, but this call still reports nothing found; a later call can use the new
    // index.
    if (table->indexFieldCount() == 0) {
        table->SetMustReindexFile();
        QString why;
        table->CheckStructureIndex({}, why);
        return nullptr;
    }
    // On success the caller takes over an open instance standing on the record. Otherwise the
    // unique_ptr deletes it, so a failed search leaves no instance behind.
    return table->findKey(aKeyValues) ? table.release() : nullptr;
}

bool TZelCustomTable::ClassDefaultKeyValueOf(const TZelTableClass &aClass, QString &aKeyValue) {
    std::unique_ptr<TZelCustomTable> table(PublicTableOf(aClass, nullptr));
    // On false aKeyValue keeps the value it had.
    if (!table || !table->HasRecords()) return false;
    table->SetOrderPrimary();
    aKeyValue = table->FldRdString(0);
    return true;
}

TZelCustomTable *TZelCustomTable::CreateExclusiveOf(const TZelTableClass &aClass, QObject *aOwner) {
    // The unique_ptr deletes the new instance when opening throws; the error is passed on after
    // the message, so the caller has to handle it as well.
    std::unique_ptr<TZelCustomTable> table(aClass.NewInstance(aOwner, nullptr));
    try {
        table->SetActive(false);
        table->SetActive(true);
    } catch (const DbError &) {
        ShowFormattedMessage(QStringLiteral("This table [%s] is in use by another\r\ntry this operation later"),
                             {ClassTableProps(aClass).Description});
        throw;
    }
    return table.release();
}

QString TZelCustomTable::TablePhysicalNameOf(const TZelTableClass &aClass, TableCompany *aCompany) {
    if (!CurrentCompany() && !aCompany) return QString();
    return dataset::QuoteIdentifier(ClassTableProps(aClass).BaseName);
}

// ---- life cycle ----

TZelTableCreateStage TZelCustomTable::CheckPhysicalTableExists() {
    if (!m_register) return tcsNotChecked;
    // The stage leaves tcsNotChecked once per register, so the database is asked once for the
    // instances sharing it. A table created here is marked as still needing its initial values,
    // which SetActive supplies after the first opening.
    if (m_register->FTableCreateStage == tcsNotChecked && connection()) {
        if (dataset::schema::TableExists(*connection(), tableName())) {
            m_register->FTableCreateStage = tcsCreatedInited;
        } else {
            dataset::schema::CreateTable(*connection(), tableName(), DeclaredColumns());
            m_register->FTableCreateStage = tcsCreatedNeedInitVal;
            // CreateTable is given columns alone. No rebuild has to be requested for the declared
            // indexes: FMustCheckIndexesCount starts out true, and SetActive finds them missing
            // and requests it.
            m_register->FMustReindexFile = false;
        }
    }
    return m_register->FTableCreateStage;
}

namespace {

// Each declared index is in the file over the same fields: an index widened since the file was written
// is built again.
bool IndexesAsDeclared(const QList<dataset::IndexDef> &aFound, const QList<dataset::IndexDef> &aDeclared) {
    // Field order counts, while case and surrounding blanks do not. A declared index over code and
    // line does not match a found one over code: the sizes 2 and 1 differ already.
    const auto sameFields = [](const QStringList &a, const QStringList &b) {
        return a.size() == b.size() &&
               std::equal(a.cbegin(), a.cend(), b.cbegin(), [](const QString &x, const QString &y) {
                   return x.trimmed().compare(y.trimmed(), Qt::CaseInsensitive) == 0;
               });
    };
    // Looks in one direction, from declared to found. Surplus indexes in the file are caught by
    // the comparison of counts in SetActive.
    return std::all_of(aDeclared.cbegin(), aDeclared.cend(), [&](const dataset::IndexDef &declared) {
        return std::any_of(aFound.cbegin(), aFound.cend(), [&](const dataset::IndexDef &found) {
            return found.name.compare(declared.name, Qt::CaseInsensitive) == 0 && sameFields(found.fields, declared.fields);
        });
    });
}

}  // namespace

void TZelCustomTable::SetActive(bool aActive) {
    if (!aActive) return close();
    if (active()) return;
    const TZelTableProps props = ClassTableProps(*m_class);
    // Set before the opening, so that a table whose caller chose no index comes up in key order.
    if (indexName().isEmpty() && props.PrimaryIndexFields > 0) setIndexName(kPrimary);
    CheckPhysicalTableExists();
    if (!m_register || !connection()) return dataset::Cursor::open();
    // Two passes are enough for one repair. The first checks and opens, and may find the indexes
    // unfit and set FMustReindexFile; the second then has CheckStructureIndex rebuild them and
    // opens again. With nothing to repair, the first pass ends the loop.
    for (int pass = 0; pass < 2; ++pass) {
        if (m_register->FMustCheckIndexesCount) {
            try {
                const auto found = dataset::schema::Indexes(*connection(), tableName());
                // Cleared after the list has been read, so a failed read leaves the check to be
                // made again.
                m_register->FMustCheckIndexesCount = false;
                if (found.size() != m_register->FIndexCount || !IndexesAsDeclared(found, m_indexDefs)) SetMustReindexFile();
            } catch (const DbError &) {
                SetMustReindexFile();
            }
        }
        try {
            // CheckPhysicalTableFields clears the flag, so its value is noted first. Set before
            // and clear after means that this very call did the check, and AfterStructureChecked
            // runs for that call alone.
            const bool fieldsToCheck = m_register->FMustCheckPhysTblFields;
            QString why;
            CheckStructureIndex({}, why);
            if (!active()) dataset::Cursor::open();
            // Checks the key the file really has. If properties ask for 2 key fields and PRIMARY
            // is found over 1, or is not found and counts as 0, a rebuild is requested for the
            // next pass.
            if (props.PrimaryIndexFields > 0 && indexName().compare(kPrimary, Qt::CaseInsensitive) == 0) {
                int keyFields = 0;
                for (const IndexDef &idx : dataset::schema::Indexes(*connection(), tableName()))
                    if (idx.name.compare(kPrimary, Qt::CaseInsensitive) == 0) keyFields = static_cast<int>(idx.fields.size());
                if (keyFields != props.PrimaryIndexFields) SetMustReindexFile();
            }
            if (fieldsToCheck && !m_register->FMustCheckPhysTblFields) AfterStructureChecked();
        } catch (const DbError &e) {
            if (e.isBusy()) throw;  // told by whoever handles it
            ShowAppMessage(e.shownText());
            // Index damage is the one failure worth another pass, since a rebuild can cure it.
            // Other errors leave the method.
            if (!e.isIndexDamage()) throw;
            SetMustReindexFile();
        }
        if (!m_register->FMustReindexFile && active()) break;
    }
    if (m_register->FTableCreateStage == tcsCreatedNeedInitVal && active()) {
        // The stage is moved on before the values are written, so that an opening of the same
        // table from within NewTableInitialValues does not start them again. The catch puts it
        // back, and the next opening tries once more.
        m_register->FTableCreateStage = tcsCreatedInited;
        try {
            dataset::Transaction tx(*connection());
            NewTableInitialValues();
            checkBrowseMode();
            tx.commit();
        } catch (...) {
            m_register->FTableCreateStage = tcsCreatedNeedInitVal;
            throw;
        }
    }
}

void TZelCustomTable::ensureActive() {
    if (!active()) SetActive(true);
    // SetActive can return without an exception and with the table still closed; the base class
    // then has the last word.
    if (!active()) dataset::Cursor::ensureActive();
}

void TZelCustomTable::doAfterOpen() {
    m_newRecordDefaults.clear();
    // Columns are found by name because the file may hold them in another order than the
    // declaration. A declared field missing from the file gets -1, which the accessors treat as
    // unreadable. The defaults are cleared as well, since they are laid out by column.
    m_columns.assign(static_cast<size_t>(m_fieldsProps.size()), -1);
    for (int i = 0; i < m_fieldsProps.size(); ++i) m_columns[static_cast<size_t>(i)] = fieldIndex(m_fieldsProps[i].Name);
}

void TZelCustomTable::doBeforeInsert() {
    if (active()) return;
    try {
        SetActive(true);
    } catch (const DbError &) {
        ShowAppMessage(QStringLiteral("CheckTableActive failed at DoBeforeInsert"));
        throw;
    }
}

void TZelCustomTable::BuildNewRecordDefaults() {
    // This list is indexed by column, m_todayDateFields by declared field number. Strings, memos
    // and the other kinds not handled below keep an invalid value, meaning no default.
    m_newRecordDefaults.assign(static_cast<size_t>(fieldCount()), QVariant());
    m_todayDateFields.clear();
    for (int i = 0; i < m_fieldsProps.size(); ++i) {
        const TZelFieldProps &p = m_fieldsProps[i];
        const int col = Column(i);
        if (p.IsCalculated || col < 0) continue;
        QVariant value;
        switch (p.Kind) {
        case pdkTAmount:
        case pdkAmountCurrency:
        case pdkCurrency: value = StoredAmount(TAmount()); break;
        case pdkInt16:
        case pdkInt32: value = 0; break;
        case pdkBoolean: value = false; break;
        case pdkDate:
            // Today's date is not stored with the other defaults but looked up for each new
            // record: a table opened on 31 December and still open the next day must give 1
            // January.
            if (!p.AllowVoidDate) m_todayDateFields.push_back(i);
            continue;
        default: continue;
        }
        const FieldDef &f = fieldDef(col);
        m_newRecordDefaults[static_cast<size_t>(col)] = dataset::NormalizeValue(f.type, f.size, value);
    }
}

void TZelCustomTable::doOnNewRecord() {
    // The values are the same for every record of the opening but today's dates.
    if (m_newRecordDefaults.size() != static_cast<size_t>(fieldCount())) BuildNewRecordDefaults();
    setNewRecordValues(m_newRecordDefaults);
    for (int i : m_todayDateFields) setValue(Column(i), StoredDate(i, Today()));
}

void TZelCustomTable::doBeforeClose() {
    // Closing saves a record still in edit, so closing can fail with the error of a post.
    if (Editing(state())) post();
}

void TZelCustomTable::SetMustReindexFile() {
    // Ignored while CheckStructureIndex is at work on this instance; a request raised by the
    // repair itself would lead to another repair.
    if (m_register && !m_structureIndexNoRecurse) m_register->FMustReindexFile = true;
}

int TZelCustomTable::OtherActiveInstances() {
    if (!m_register) return 0;
    int stillOpen = 0;
    // Closes the instances of the register, this one included, and counts the others that stayed
    // open. Callers must note beforehand whether this table was open and reopen it; the others are
    // left closed and open again on their next use. The loop runs over a copy of the list, so a
    // change to FInstances during a close cannot upset it.
    for (TZelCustomTable *t : QList<TZelCustomTable *>(m_register->FInstances)) {
        if (t->active()) {
            try {
                t->dataset::Cursor::close();
            } catch (const DbError &) {
            }
        }
        if (t != this && t->active()) ++stillOpen;
    }
    return stillOpen;
}

int TZelCustomTable::OtherInstances() const {
    return m_register ? static_cast<int>(m_register->FInstances.size()) - (m_register->FInstances.contains(this) ? 1 : 0) : 0;
}

bool TZelCustomTable::CheckPhysicalTableFields(QList<int> &aAdded) {
    // Cleared before the read, so the check is not repeated when reading the columns fails. In
    // that case the answer is "differs", which makes the caller attempt a restructure.
    m_register->FMustCheckPhysTblFields = false;
    QList<FieldDef> physical;
    try {
        physical = dataset::schema::Fields(*connection(), tableName());
    } catch (const DbError &e) {
        ShowAppMessage(e.shownText());
        return true;
    }
    bool differs = false;
    const QList<FieldDef> declared = DeclaredColumns();
    for (int i = 0; i < declared.size(); ++i) {
        const FieldDef &d = declared[i];
        const auto found = std::find_if(physical.begin(), physical.end(),
                                        [&](const FieldDef &p) { return p.name.compare(d.name, Qt::CaseInsensitive) == 0; });
        if (found == physical.end()) {
            // The number is a position in DeclaredColumns, which follows the register's field
            // order; CheckStructureIndex uses it to index FFieldRegs. Changed columns make the
            // structure differ but are not listed, because they already hold data.
            aAdded << i;
            // A string declared with 80 characters and found with 60 differs. For other types the
            // size is not compared.
            differs = true;
        } else if (found->type != d.type || (d.type == dataset::FieldType::String && found->size != d.size)) {
            differs = true;
        }
    }
    // The reverse look finds columns that are no longer declared.
    for (const FieldDef &p : physical) {
        if (std::none_of(declared.begin(), declared.end(),
                         [&](const FieldDef &d) { return p.name.compare(d.name, Qt::CaseInsensitive) == 0; }))
            differs = true;
    }
    return differs;
}

void TZelCustomTable::RebuildIndexes() {
    dataset::schema::DropIndexes(*connection(), tableName());
    for (const IndexDef &idx : m_indexDefs) dataset::schema::CreateIndex(*connection(), tableName(), idx);
    // Cleared last, so an error while an index is built leaves the request standing. The method
    // relies on the caller for a register, a connection and the transaction.
    m_register->FMustReindexFile = false;
}

bool TZelCustomTable::CheckStructureIndex(TZelStructIndexOptions, QString &aWhyFailed) {
    aWhyFailed.clear();
    const bool wasOpen = active();
    if (!m_register) {
        aWhyFailed = QStringLiteral("has no TableRegister");
        return false;
    }
    // Nothing due, a check already running in this instance, or no connection: the answer is false
    // with an empty reason, which tells it apart from the refusals that give one.
    if ((!m_register->FMustCheckPhysTblFields && !m_register->FMustReindexFile) || m_structureIndexNoRecurse || !connection())
        return false;
    // The file is rebuilt with its cursors closed, and this call closes them. It closes this table
    // too, hence wasOpen above.
    if (OtherActiveInstances() > 0) {
        aWhyFailed = QStringLiteral("in use elsewhere on this station");
        return false;
    }
    m_structureIndexNoRecurse = true;
    bool result = true;
    try {
        QList<int> added;
        // The comparison of columns is skipped when just an index rebuild was requested; differs
        // is then false and no restructure takes place.
        const bool differs = m_register->FMustCheckPhysTblFields && CheckPhysicalTableFields(added);
        if (differs || m_register->FMustReindexFile) {
            // Restructure and index rebuild share one transaction, so an index that cannot be
            // built does not leave a changed table without its indexes.
            dataset::Transaction tx(*connection());
            if (differs) {
                BeginRestructure();
                try {
                    dataset::schema::Restructure(*connection(), tableName(), DeclaredColumns());
                } catch (const DbError &e) {
                    // The rebuild rolled back whole; the indexes are rebuilt on the old columns.
                    ShowAppMessage(e.shownText());
                }
            }
            RebuildIndexes();
            tx.commit();
        }
        if (differs) {
            std::vector<int> withProc;
            // Of the added fields, those with a default procedure need the pass over the records
            // below; without such a field the table is not opened for it. Existing records get
            // their value with fvsRestructFieldAdd, which lets the procedure tell this case from
            // others.
            for (int i : added)
                if (m_register->FFieldRegs[static_cast<size_t>(i)].FDefaultValue) withProc.push_back(i);
            if (!withProc.empty()) {
                dataset::Transaction tx(*connection());
                // The base class's open is called directly, stepping past the checks in SetActive
                // that led here.
                dataset::Cursor::open();
                for (first(); !eof(); next()) {
                    edit();
                    for (int i : withProc) m_register->FFieldRegs[static_cast<size_t>(i)].FDefaultValue(*this, i, fvsRestructFieldAdd);
                }
                checkBrowseMode();
                tx.commit();
                dataset::Cursor::close();
            }
            EndRestructure();
        }
    } catch (const DbError &) {
        result = false;
    }
    m_structureIndexNoRecurse = false;
    if (wasOpen && !active()) dataset::Cursor::open();
    return result;
}

void TZelCustomTable::DeleteAllIndexFiles() {
    if (!connection()) return;
    const bool wasOpen = active();
    dataset::Cursor::close();
    const auto indexes = dataset::schema::Indexes(*connection(), tableName());
    // Requested before the first index is dropped, so a drop that fails halfway still leads to a
    // rebuild. The table is reopened through the base class below, without that rebuild; it waits
    // for a later SetActive on the closed table.
    SetMustReindexFile();
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (it->options.testFlag(IndexOption::Primary)) continue;
        try {
            dataset::schema::DropIndex(*connection(), tableName(), it->name);
        } catch (const DbError &) {
            break;
        }
    }
    if (wasOpen) dataset::Cursor::open();
}

// ---- writing ----

void TZelCustomTable::post() {
    if (!Editing(state())) return;
    // Noted before posting, because a successful post ends the insert state that the steps after
    // the loop ask about.
    const bool inserting = state() == DataSetState::Insert;
    for (;;) {
        try {
            dataset::Cursor::post();
            break;
        } catch (DbError &e) {
            // Another program holds the company: the record stays in edit to be posted again, and the
            // error, which says so, is told once by whoever handles it.
            if (e.isBusy()) {
                // LockedRecordRetry decides whether to try again; the loop has no limit of its
                // own.
                if (LockedRecordRetry()) continue;
                throw;
            }
            if (CallerTellsWriteFailures::Active()) throw;
            // The error is caught by reference and rethrown as the same object, so the mark
            // travels with it: WriteFailureText then returns an empty text and the failure is not
            // shown twice.
            if (!e.told()) ShowAppMessage(e.shownText());
            e.setTold();
            throw;
        }
    }
    if (inserting) {
        AfterInsertZelt();
        emit afterScroll();
    }
}

void TZelCustomTable::TTablePost() {
    if (state() != DataSetState::Browse) post();
}

void TZelCustomTable::DeleteAllRecordsInScope() {
    ensureActive();
    dataset::Transaction tx(*connection());
    deleteRange();
    tx.commit();
}

void TZelCustomTable::EmptyZelTable() { DeleteAllRecordsInScope(); }

int TZelCustomTable::CopyRangeInto(TZelCustomTable &aDestination, const QList<std::pair<int, int>> &aFields) {
    ensureActive();
    aDestination.ensureActive();
    // The rows are copied by a single statement on one connection, which is why both tables must
    // share it.
    if (aDestination.connection() != connection())
        throw DbError(DbError::kBadName, QStringLiteral("tables of two databases cannot be copied directly"));
    const auto unsupported = [](const TZelFieldProps &aProps) {
        return DbError(DbError::kBadName, QStringLiteral("field %1 cannot be copied in bulk").arg(aProps.Name));
    };
    QStringList repairs, zeroIfNull;  // source columns to repair, destination columns to zero
    // Both vectors are indexed by the destination's field number. The pairs in aFields name the
    // destination first and the source second.
    std::vector<QString> expressions(static_cast<size_t>(aDestination.m_fieldsProps.size()));
    std::vector<char> mapped(expressions.size(), 0);
    for (const auto &[to, from] : aFields) {
        const TZelFieldProps *dst = aDestination.FieldPropsPtr(to);
        const TZelFieldProps *src = FieldPropsPtr(from);
        if (!dst || !src || Column(from) < 0 || aDestination.Column(to) < 0)
            throw DbError(DbError::kUnknownField, QStringLiteral("%1: bad field in a copy").arg(tableName()));
        const QString col = dataset::QuoteIdentifier(fieldDef(Column(from)).name);
        QString read;
        // With a destination length of 5, "ABCDEFG" arrives as "ABCDE", "ABC" unchanged and an
        // empty text as NULL.
        if (src->Kind == pdkString && dst->Kind == pdkString) {
            // FldRdString, then FldWrString: cut to the destination's length, empty as NULL. Most
            // texts need neither and are copied as they are, without a function called per row.
            read = QStringLiteral("CASE WHEN %1 = '' THEN NULL WHEN length(%1) > %2 THEN substr(%1, 1, %2) ELSE %1 END")
                       .arg(col)
                       .arg(aDestination.fieldDef(aDestination.Column(to)).size);
        } else if (IsAmountKind(src->Kind) && IsAmountKind(dst->Kind)) {
            // A calculated amount reads as zero when NULL and is not repaired, as in FldRdAmount.
            // A stored one passes through unchanged and is dealt with below.
            read = src->IsCalculated ? QStringLiteral("COALESCE(%1, 0)").arg(col) : col;
        } else if (IsIntegerKind(src->Kind) && IsIntegerKind(dst->Kind)) {
            // FldRdInteger also reads NULL as 0 without writing it back, so integers need no
            // repair in the source.
            read = QStringLiteral("COALESCE(%1, 0)").arg(col);
        } else if (src->Kind == pdkBoolean && dst->Kind == pdkBoolean) {
            // Turns a stored number into 0 or 1: 5 becomes 1. NULL stays NULL in this comparison,
            // which the repair below depends on.
            read = QStringLiteral("(%1 <> 0)").arg(col);
        } else {
            throw unsupported(*dst);
        }
        // Reading a NULL amount or Boolean through the accessors writes its zero back. The copy
        // keeps it empty and zeroes it in the destination, which tells whether the source has any.
        if ((IsAmountKind(src->Kind) && !src->IsCalculated) || src->Kind == pdkBoolean) {
            zeroIfNull << aDestination.fieldDef(aDestination.Column(to)).name;
            // One source field may feed several destination fields but needs repairing once.
            if (!repairs.contains(fieldDef(Column(from)).name)) repairs << fieldDef(Column(from)).name;
        }
        expressions[static_cast<size_t>(to)] = read;
        mapped[static_cast<size_t>(to)] = 1;
    }
    QStringList columns, values;
    for (size_t i = 0; i < expressions.size(); ++i) {
        const TZelFieldProps &p = aDestination.m_fieldsProps[static_cast<int>(i)];
        const int col = aDestination.Column(static_cast<int>(i));
        if (col < 0) continue;
        QString value = expressions[i];
        // A destination field without a source gets what a new record would have: zero for numbers
        // and false for Booleans. Fields whose default is NULL are left out of the statement. A
        // date that defaults to today is refused instead of being left empty.
        if (!mapped[i]) {
            if (p.IsCalculated) continue;
            if (IsAmountKind(p.Kind)) value = QStringLiteral("0");
            else if (IsIntegerKind(p.Kind) || p.Kind == pdkBoolean) value = QStringLiteral("0");
            else if (p.Kind == pdkDate && !p.AllowVoidDate) throw unsupported(p);
            else continue;
        }
        columns << aDestination.fieldDef(col).name;
        values << value;
    }
    int zeroed = 0;
    const int copied = insertRangeInto(aDestination.tableName(), columns, values, zeroIfNull, &zeroed);
    // The count from the destination shows whether the source held such NULLs, so a range without
    // them is spared a second statement.
    if (zeroed > 0) zeroNullsInRange(repairs);
    return copied;
}

bool TZelCustomTable::ZapTable(QString &aWhyFailed) {
    aWhyFailed.clear();
    if (!m_register || !connection()) {
        aWhyFailed = QStringLiteral("has no TableRegister");
        return false;
    }
    // Closing, not freeing: the public instance belongs to whoever asked for it.
    if (m_publicOwnership == tpoOwnedByPrivate) m_register->ClosePublicTable();
    // Has to be noted before OtherActiveInstances, which closes this table as well.
    const bool wasOpen = active();
    if (OtherActiveInstances() > 0) {
        aWhyFailed = QStringLiteral("in use elsewhere here");
        return false;
    }
    dataset::schema::EmptyTable(*connection(), tableName());
    if (wasOpen) dataset::Cursor::open();
    return true;
}

bool TZelCustomTable::ZapTable() {
    QString why;
    return ZapTable(why);
}

void TZelCustomTable::AdsBatchMove(TZelCustomTable &aDestinationTable, bool aEmptyDestinationTable) {
    ensureActive();
    aDestinationTable.ensureActive();
    if (aDestinationTable.connection() != connection())
        throw DbError(DbError::kBadName, QStringLiteral("tables of two databases cannot be copied directly"));
    dataset::Transaction tx(*connection());
    // The source and destination share a connection, so this deletion takes place while the
    // transaction above is open; a failed insert must not leave the destination emptied.
    if (aEmptyDestinationTable) aDestinationTable.DeleteAllRecordsInScope();
    QStringList cols;
    // Columns are matched by name and the shared list serves both sides of the statement, so
    // differing column orders do no harm. Source columns unknown to the destination are dropped.
    for (const FieldDef &f : fieldDefs())
        if (aDestinationTable.fieldIndex(f.name) >= 0) cols << dataset::QuoteIdentifier(f.name);
    connection()->beforeWrite();
    connection()->exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                           .arg(dataset::QuoteIdentifier(aDestinationTable.tableName()), cols.join(QStringLiteral(", ")),
                                dataset::QuoteIdentifier(tableName())));
    tx.commit();
    // The rows were inserted past the destination's cursor, which has to read again to see them.
    aDestinationTable.refresh();
}

void TZelCustomTable::SetIndexFieldNames(const QString &aNames) {
    ShowAppMessage(FormatStr(QStringLiteral("setting IndexFieldNames: %s\r\nnot supported by Zelvana:Use named indexes instead (IndexName)"),
                             {aNames}));
}

// ---- field access ----

int TZelCustomTable::Column(int aFldIndex) const {
    // Gives -1 for a field number outside the map, and so for any number before the first opening,
    // when the map is empty.
    return aFldIndex >= 0 && aFldIndex < static_cast<int>(m_columns.size()) ? m_columns[static_cast<size_t>(aFldIndex)] : -1;
}

// Gate for the accessors: true means the table is open, stands on a record and has the column. A
// closed table is opened on the way, so even a read can trigger the structure checks. On false the
// readers return a neutral value and the writers do nothing.
bool TZelCustomTable::MayRead(int aFldIndex) {
    if (!FieldPropsPtr(aFldIndex)) return false;
    if (!active()) {
        try {
            SetActive(true);
        } catch (const DbError &) {
            return false;
        }
    }
    return active() && hasCurrentRecord() && Column(aFldIndex) >= 0;
}

bool TZelCustomTable::MayWrite(int aFldIndex) { return MayRead(aFldIndex); }

void TZelCustomTable::WriteByProgram(int aColumn, const QVariant &aValue, bool aNormalized) {
    DepthGuard guard(m_programmaticChangeDepth);
    // Starts an edit if none is open and leaves it open: posting is up to the caller. A record
    // already in edit or insert is simply changed further.
    if (state() == DataSetState::Browse) edit();
    if (aNormalized) setNormalizedValue(aColumn, aValue);
    else setValue(aColumn, aValue);
}

void TZelCustomTable::RepairNull(int aColumn, const QVariant &aNeutral) {
    // Posting can cause further reads, and these would start the same repair again; the flag stops
    // that. While m_inGridPaintCopy is set, reading must not write at all.
    if (m_badRngWrAtRdRecursing || m_inGridPaintCopy) return;
    m_badRngWrAtRdRecursing = true;
    const bool wasBrowsing = state() == DataSetState::Browse;
    try {
        WriteByProgram(aColumn, aNeutral);
        // A record that was merely being read is saved at once. One already in edit keeps the
        // neutral value until its own post, so a read does not save half-entered data.
        if (wasBrowsing) post();
    } catch (...) {
        // Undoes the edit started here and swallows the failure; the reader still gets its neutral
        // value.
        if (wasBrowsing && Editing(state())) cancel();
    }
    m_badRngWrAtRdRecursing = false;
}

QString TZelCustomTable::FldRdString(int aFldIndex) {
    if (!MayRead(aFldIndex)) return QString();
    return asString(Column(aFldIndex));
}

void TZelCustomTable::FldWrString(int aFldIndex, const QString &aFieldValue) {
    if (!MayWrite(aFldIndex)) return;
    const int col = Column(aFldIndex);
    const FieldDef &f = fieldDef(col);
    // Normalised before the comparison, so a text that ends up the same after being cut to the
    // field length does not put the record into edit. The last argument below says that the value
    // need not be normalised again.
    const QVariant wanted = dataset::NormalizeValue(f.type, f.size, aFieldValue);
    if (wanted != value(col)) WriteByProgram(col, wanted, true);
}

void TZelCustomTable::FldWrMemo(int aFldIndex, const QString &aFieldValue) { FldWrString(aFldIndex, TrimBlanks(aFieldValue)); }

TAmount TZelCustomTable::FldRdAmount(int aFldIndex) {
    if (!MayRead(aFldIndex)) return TAmount();
    const int col = Column(aFldIndex);
    const QVariant &v = cell(col);
    if (v.isNull()) {
        // A calculated field is not repaired. The variable v refers to the record's cell, which
        // the repair may change, so zero is returned without looking at it again.
        if (!m_fieldsProps[aFldIndex].IsCalculated) RepairNull(col, StoredAmount(TAmount()));
        return TAmount();
    }
    return ReadStoredAmount(v);
}

void TZelCustomTable::FldWrAmount(int aFldIndex, TAmount aFieldValue) {
    if (!MayWrite(aFldIndex)) return;
    const int col = Column(aFldIndex);
    const QVariant v = value(col);
    // NULL counts as different even from zero, so writing 0 to an empty field does store a zero.
    if (v.isNull() || ReadStoredAmount(v) != aFieldValue) WriteByProgram(col, StoredAmount(aFieldValue));
}

qint32 TZelCustomTable::FldRdInteger(int aFldIndex) {
    if (!MayRead(aFldIndex)) return 0;
    // A NULL converts to 0 and, unlike an amount or a Boolean, is left as it is in the record.
    return static_cast<qint32>(value(Column(aFldIndex)).toLongLong());
}

void TZelCustomTable::FldWrInteger(int aFldIndex, qint32 aFieldValue) {
    if (!MayWrite(aFldIndex)) return;
    const int col = Column(aFldIndex);
    const QVariant v = value(col);
    // For a 16-bit field both sides are cut to 16 bits first. Writing 65537 over a stored 1 is no
    // change, since 65537 - 65536 = 1.
    const bool small = m_fieldsProps[aFldIndex].Kind == pdkInt16;
    const bool differs = small ? static_cast<qint16>(v.toLongLong()) != static_cast<qint16>(aFieldValue)
                               : static_cast<qint32>(v.toLongLong()) != aFieldValue;
    if (v.isNull() || differs) WriteByProgram(col, aFieldValue);
}

bool TZelCustomTable::FldRdBoolean(int aFldIndex) {
    if (!MayRead(aFldIndex)) return false;
    const int col = Column(aFldIndex);
    const QVariant v = value(col);
    if (v.isNull()) {
        RepairNull(col, false);
        return false;
    }
    return v.toBool();
}

void TZelCustomTable::FldWrBoolean(int aFldIndex, bool aFieldValue) {
    if (!MayWrite(aFldIndex)) return;
    const int col = Column(aFldIndex);
    const QVariant v = value(col);
    if (v.isNull() || v.toBool() != aFieldValue) WriteByProgram(col, aFieldValue);
}

QVariant TZelCustomTable::StoredDate(int aFldIndex, TDateTime aDate) const {
    if (IsVoidDate(aDate)) return QVariant();
    switch (m_fieldsProps[aFldIndex].Kind) {
    case pdkTimeStamp: return QDateTimeFromDateTime(aDate);
    // A time of day is stored as milliseconds since midnight, and FldRdDate turns it back into a
    // fraction of a day: 06:00 is 21600000, and 21600000 / 86400000 = 0.25.
    case pdkTime: return static_cast<qint64>(QTimeFromDateTime(aDate).msecsSinceStartOfDay());
    default: return QDateFromDateTime(aDate);
    }
}

TDateTime TZelCustomTable::FldRdDate(int aFldIndex) {
    // An unreadable field gives today's date, whereas a NULL in a readable one gives the void
    // date; a caller cannot tell the first case from a real date.
    if (!MayRead(aFldIndex)) return Today();
    const QVariant v = value(Column(aFldIndex));
    // NULL is the void date; writing the void date back stores NULL again, so the repair
    // of a date has nothing to write.
    if (v.isNull()) return kVoidDate;
    switch (m_fieldsProps[aFldIndex].Kind) {
    case pdkTimeStamp: return DateTimeFromQDateTime(v.toDateTime());
    case pdkTime: return v.toLongLong() / 86400000.0;
    default: return DateTimeFromQDate(v.toDate());
    }
}

void TZelCustomTable::FldWrDate(int aFldIndex, TDateTime aDate) {
    if (!MayWrite(aFldIndex)) return;
    if (!Editing(state()) && IsVoidDate(aDate) && !m_fieldsProps[aFldIndex].AllowVoidDate) aDate = Today();
    DepthGuard guard(m_programmaticChangeDepth);
    setValue(Column(aFldIndex), StoredDate(aFldIndex, aDate));
}

QByteArray TZelCustomTable::FldRdGraphic(int aFldIndex) {
    if (!MayRead(aFldIndex)) return QByteArray();
    return value(Column(aFldIndex)).toByteArray();
}

bool TZelCustomTable::HasRecords() {
    // A record being entered counts, even when the table holds no other. A table that cannot be
    // opened counts as having none.
    if (Editing(state())) return true;
    if (!active()) {
        try {
            SetActive(true);
        } catch (const DbError &) {
            return false;
        }
        if (!active()) return false;
    }
    // The cursor may stand before the first or behind the last record; it is then moved back onto
    // one before the answer is given. The call can therefore change the position.
    if (!hasCurrentRecord()) {
        if (bof()) first();
        else if (eof()) last();
    }
    return hasCurrentRecord();
}

bool TZelCustomTable::IsLastRecord() { return recNo() == recordCount(); }

// ---- orderings ----

void TZelCustomTable::SetOrderIndexKeys(const QString &aIdxName, std::span<const QVariant> aRangeKeys) {
    // The index is set again just when the name differs beyond case; the exact comparison comes
    // first as the quicker one.
    if (const QString current = indexName(); current != aIdxName && current.compare(aIdxName, Qt::CaseInsensitive) != 0)
        setIndexName(aIdxName);
    if (indexName().isEmpty() && ClassTableProps(*m_class).PrimaryIndexFields > 0) setIndexName(kPrimary);
    m_currentRangeKeysCount = static_cast<int>(aRangeKeys.size());
    // The index is chosen before the opening, so the table opens in the wanted order, and the
    // range is set after it. Calling with no keys removes an earlier range.
    if (!active()) SetActive(true);
    if (aRangeKeys.empty()) cancelRange();
    else setRangeKeys(aRangeKeys);
}

void TZelCustomTable::ReadFieldsOnly(std::initializer_list<int> aFldIndexes) {
    // On a closed table the request is dropped, not remembered, so it has to be made after the
    // opening. Fields without a column are left out.
    if (!active()) return;  // the columns are known once open
    m_readColumns.clear();  // kept room: asked before each lookup
    for (int f : aFldIndexes)
        if (const int col = Column(f); col >= 0) m_readColumns.push_back(col);
    setReadFields(m_readColumns);
}

void TZelCustomTable::SetOrderPrimary() { SetOrderIndexKeys(kPrimary, {}); }

void TZelCustomTable::SetOrderPrimaryKey(const QString &aKeyValue) { SetOrderIndexKeys(kPrimary, {aKeyValue}); }

void TZelCustomTable::SetOrderPrimaryKeys(const QVariantList &aKeyValues) { SetOrderIndexKeys(kPrimary, aKeyValues); }
void TZelCustomTable::SetOrderPrimaryKeys(std::initializer_list<QVariant> aKeyValues) { SetOrderIndexKeys(kPrimary, aKeyValues); }

// ---- record descriptions ----

QString TZelCustomTable::MainCodeFieldName() const { return m_fieldsProps.isEmpty() ? QString() : m_fieldsProps.first().Name; }

QString TZelCustomTable::RecordMainDescriptionField() {
    return m_mainDescFieldNo >= 0 ? FldRdString(m_mainDescFieldNo) : QString();
}

void TZelCustomTable::SetRecordMainDescriptionField(const QString &aValue) {
    if (m_mainDescFieldNo >= 0) FldWrString(m_mainDescFieldNo, aValue);
}

QString TZelCustomTable::RecordPrimaryCodes() {
    QStringList parts;
    // At least the first field is used, even for a table without a primary index. A key of "100"
    // and a void date gives "100.<void>", so an empty part stays visible.
    const int n = std::max(1, m_primaryIndexFieldCount);
    for (int i = 0; i < n && i < m_fieldsProps.size(); ++i) {
        QString text;
        if (m_fieldsProps[i].Kind == pdkDate) {
            const TDateTime d = FldRdDate(i);
            text = IsVoidDate(d) ? QString() : FldRdString(i);
        } else {
            text = FldRdString(i);
        }
        parts << (text.isEmpty() ? QStringLiteral("<void>") : text);
    }
    return parts.join(QLatin1Char('.'));
}

QString TZelCustomTable::RecordFriendlyDescription() {
    // A code 100 described as Cash reads "100: Cash"; a table without a description field shows
    // the code alone.
    if (m_mainDescFieldNo < 0) return RecordFriendlyCode();
    return FormatStr(QStringLiteral("%s: %s"), {RecordFriendlyCode(), RecordMainDescriptionField()});
}

QString TZelCustomTable::RemoveCommasFromField(const QString &aText) {
    QString s = aText;
    return s.replace(QLatin1Char(','), QLatin1Char(' '));
}

int TZelCustomTable::FieldPropsIndex(const QString &aName, TZelDataKind aKind) const {
    // Passing pdkUnknown as the kind matches a field of whatever kind. The answer is -1 when
    // nothing matches, so callers must test it before using it as an index.
    for (int i = 0; i < m_fieldsProps.size(); ++i)
        if (m_fieldsProps[i].Name.compare(aName, Qt::CaseInsensitive) == 0 && (aKind == pdkUnknown || m_fieldsProps[i].Kind == aKind))
            return i;
    return -1;
}

const TZelFieldProps *TZelCustomTable::FieldPropsPtr(int aFieldIndex) const {
    if (aFieldIndex < 0 || aFieldIndex >= m_fieldsProps.size()) {
        ShowAppMessage(FormatStr(QStringLiteral("FieldPropsPtr: field-index %d, out of bounds)"), {aFieldIndex}));
        return nullptr;
    }
    // Points into m_fieldsProps, so it must not be kept across DefineFields, which rebuilds that
    // list.
    return &m_fieldsProps[aFieldIndex];
}

const TZelFieldProps *TZelCustomTable::FieldPropsPtr(const QString &aName, TZelDataKind aKind) const {
    const int i = FieldPropsIndex(aName, aKind);
    return i < 0 ? nullptr : &m_fieldsProps[i];
}

// ---- company tables ----

TableCompany *TZelCompanyTable::BindingCompany() const {
    // The current company comes before the one the table holds, and BindToRegister stores the
    // answer in m_company, so rebinding moves a table to the current company.
    TableCompany *current = CurrentCompany();
    return current ? current : m_company;
}

QString TZelCompanyTable::GetDataPath() const {
    TableCompany *company = BindingCompany();
    return company ? QDir(company->Directory()).absolutePath() + QLatin1Char('/') : QString();
}

void TZelCompanyTable::SetCompany(TableCompany *aCompany) {
    if (aCompany == m_company) return;
    const bool wasOpen = active();
    // Closed before the change, so that a record still in edit is saved in the database it came
    // from.
    SetActive(false);
    m_company = aCompany;
    BindToRegister();
    if (wasOpen && m_company) SetActive(true);
}

// ---- appending in bulk ----

TZelTableAppender::TZelTableAppender(TZelCustomTable &aTable) : m_table(aTable) {
    m_table.ensureActive();
    m_table.checkBrowseMode();
    // The defaults belong to one opening of the table and may not have been built yet, as that
    // happens at its first new record.
    if (m_table.m_newRecordDefaults.size() != static_cast<size_t>(m_table.fieldCount())) m_table.BuildNewRecordDefaults();
    const size_t n = static_cast<size_t>(m_table.m_fieldsProps.size());
    // Holds the 1-based parameter number of each field, 0 meaning no column. If the second of
    // three fields has no column, the numbers are 1, 0, 2.
    m_position.assign(n, 0);
    m_set.assign(n, kDefault);
    QStringList cols, marks;
    for (size_t i = 0; i < n; ++i) {
        const int col = m_table.Column(static_cast<int>(i));
        if (col < 0) continue;
        cols << dataset::QuoteIdentifier(m_table.fieldDef(col).name);
        marks << QStringLiteral("?");
        m_position[i] = static_cast<int>(cols.size());
    }
    m_statement = m_table.connection()->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                    .arg(dataset::QuoteIdentifier(m_table.tableName()),
                                                         cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    // The parameters start out bound to their defaults, so a row needs calls just for the fields
    // that deviate from them.
    for (size_t i = 0; i < n; ++i) BindDefault(i);
}

TZelTableAppender::~TZelTableAppender() = default;

void TZelTableAppender::BindDefault(size_t aField) {
    const int pos = m_position[aField];
    if (pos == 0) return;
    const int col = m_table.Column(static_cast<int>(aField));
    const QVariant &v = m_table.m_newRecordDefaults[static_cast<size_t>(col)];
    // A date field that defaults to today has no value in m_newRecordDefaults, so the date is
    // bound from the clock here.
    if (m_table.m_fieldsProps[static_cast<int>(aField)].Kind == pdkDate && !v.isValid() &&
        std::find(m_table.m_todayDateFields.begin(), m_table.m_todayDateFields.end(), static_cast<int>(aField)) !=
            m_table.m_todayDateFields.end())
        return m_statement->bindValue(pos, m_table.StoredDate(static_cast<int>(aField), Today()), m_table.fieldDef(col).type);
    m_statement->bindValue(pos, v, m_table.fieldDef(col).type);
}

int TZelTableAppender::Position(int aFldIndex) {
    // Unlike the accessors of the table, which ignore a field they cannot reach, a wrong number is
    // an error here. Asking for the position also marks the field as set for the present row.
    if (aFldIndex < 0 || static_cast<size_t>(aFldIndex) >= m_position.size() || m_position[static_cast<size_t>(aFldIndex)] == 0)
        throw DbError(DbError::kUnknownField,
                      QStringLiteral("Field index %1 out of range in %2").arg(aFldIndex).arg(m_table.tableName()));
    m_set[static_cast<size_t>(aFldIndex)] = kSetNow;
    return m_position[static_cast<size_t>(aFldIndex)];
}

void TZelTableAppender::SetString(int aFldIndex, const QString &aValue) {
    const int pos = Position(aFldIndex);
    const TZelFieldProps &p = m_table.m_fieldsProps[aFldIndex];
    QStringView text(aValue);
    // Follows the table's own writing: a memo loses its surrounding blanks, other text is cut to
    // the column size, and an empty result is stored as NULL. With size 3, "ABCD" is stored as
    // "ABC".
    if (p.Kind == pdkMemo) {
        const QString trimmed = TrimBlanks(aValue);
        return trimmed.isEmpty() ? m_statement->bindNull(pos) : m_statement->bindText(pos, trimmed);
    }
    const int size = m_table.fieldDef(m_table.Column(aFldIndex)).size;
    if (size > 0 && text.size() > size) text = text.left(size);
    if (text.isEmpty()) m_statement->bindNull(pos);
    else m_statement->bindText(pos, text);
}

void TZelTableAppender::SetInteger(int aFldIndex, qint32 aValue) { m_statement->bindInt(Position(aFldIndex), aValue); }

void TZelTableAppender::SetAmount(int aFldIndex, TAmount aValue) { m_statement->bindInt(Position(aFldIndex), aValue.scaled()); }

void TZelTableAppender::SetBoolean(int aFldIndex, bool aValue) { m_statement->bindInt(Position(aFldIndex), aValue ? 1 : 0); }

qint64 TZelTableAppender::Append() {
    dataset::Connection &db = *m_table.connection();
    // A field left unset takes the default again when the record before set it.
    for (size_t i = 0; i < m_set.size(); ++i)
        if (m_set[i] == kSetBefore) {
            BindDefault(i);
            m_set[i] = kDefault;
        }
    // The insert goes past the cursor's post, so the connection has to be told of the coming write
    // here.
    db.beforeWrite(m_table.tableName());
    for (;;) {
        try {
            m_statement->step();
            break;
        } catch (DbError &e) {
            // As a post of the record would.
            m_statement->reset();
            if (e.isBusy()) {
                // The statement was reset above, so it can be stepped again; its bindings are
                // still in place and the same row is retried.
                if (m_table.LockedRecordRetry()) continue;
                throw;
            }
            if (CallerTellsWriteFailures::Active()) throw;
            if (!e.told()) ShowAppMessage(e.shownText());
            e.setTold();
            throw;
        }
    }
    m_statement->reset();
    // Reached after a successful insert alone. Fields set for this row now count as set before: if
    // the next row does not set them, the loop at the start binds their defaults again. After a
    // failed insert the marks stay, so the caller can correct one field and append again without
    // setting the rest.
    for (char &set : m_set)
        if (set == kSetNow) set = kSetBefore;
    return db.lastInsertRowid();
}

}  // namespace zel
