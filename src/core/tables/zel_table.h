#pragma once
// The table framework: every table is a class that declares its structure in code (properties,
// fields by position, "PRIMARY" and named secondary indexes, seed rows). The first opening per
// class and company in a process creates a missing table, compares the columns and indexes with
// the declaration and repairs them; callers read and write fields by position through the typed
// accessors and choose order and range through the SetOrder operations.
//
// A table class:
//   class TTableChart : public TZelCompanyTable {
//       ZEL_TABLE(TTableChart, TZelCompanyTable)
//   public:
//       static void DefineTableProps(TZelTableProps &aProps);   // calls TZelCompanyTable's first
//       static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
//       void DefineIndexes() override;                          // DefineIndexSecondary per index
//       void NewTableInitialValues() override;                  // seed rows, when it has any
//   };

#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <type_traits>

#include "core/values/amount.h"
#include "core/tables/company_context.h"
#include "core/values/datetime.h"
#include "core/values/void_date.h"
#include "core/tables/zel_register.h"
#include "core/tables/zel_table_types.h"
#include "platform/dataset/cursor.h"
#include "platform/dataset/db_error.h"

namespace zel {

enum TbAdsServerTypes { astUndefined, astLocal, astRemote, astInternet };

class TZelCustomTable : public dataset::Cursor {
    Q_OBJECT
public:
    static QString ClassName() { return QStringLiteral("TZelCustomTable"); }
    ~TZelCustomTable() override;

    const TZelTableClass &TableClass() const { return *m_class; }

    // ---- declaration protocol (class side) ----
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int, TableCompany *, TZelCustomTable *) {}
    static void DeclareStringField(const QString &aName, int aSize, const QString &aKeyFields = QString(),
                                   const QString &aLookupResultField = QString(),
                                   const QString &aLookupKeyFields = QString(), TZelFieldKind aFieldKind = fkData);
    static void DeclareAmountField(const QString &aName);
    static void DeclareAmountCurrencyField(const QString &aName);
    static void DeclareIntegerField(const QString &aName);
    static void DeclareBooleanField(const QString &aName);
    static void DeclareDateField(const QString &aName);
    static void DeclareMemoField(const QString &aName);

    virtual void DefineIndexes() {}
    // aFields: field names separated by semicolons.
    void DefineIndex(const QString &aFields, const QString &aName, dataset::IndexOptions aOptions);
    void DefineIndexSecondary(const QString &aName, const QString &aFields, dataset::IndexOptions aOptions = {});

    // ---- registers and class-side finding ----
    static TZelTableRegister *FindRegister(const TZelTableClass &aClass, TableCompany *aCompany = nullptr);
    static TZelTableProps ClassTableProps(const TZelTableClass &aClass);
    static TZelCustomTable *PublicTableOf(const TZelTableClass &aClass, TableCompany *aCompany = nullptr);
    // A new public instance standing on the key, or nullptr.
    static TZelCustomTable *PublicFindOf(const TZelTableClass &aClass, const QVariant &aKeyValue, TableCompany *aCompany = nullptr);
    static TZelCustomTable *PublicFindAOf(const TZelTableClass &aClass, const QVariantList &aKeyValues,
                                          TableCompany *aCompany = nullptr);
    static bool ClassDefaultKeyValueOf(const TZelTableClass &aClass, QString &aKeyValue);
    // A new instance opened for exclusive work. One process owns the database, so exclusive use
    // is the instance's own opening; a failed opening is shown and raised again.
    static TZelCustomTable *CreateExclusiveOf(const TZelTableClass &aClass, QObject *aOwner);
    // The table as SQL names it: a quoted identifier, for splicing as it is ("" without a company).
    static QString TablePhysicalNameOf(const TZelTableClass &aClass, TableCompany *aCompany = nullptr);

    // ---- life cycle ----
    // Opening runs the create-check-repair of the register once, then seeds a new table.
    void SetActive(bool aActive);
    virtual QString GetDataPath() const;
    TZelTableCreateStage CheckPhysicalTableExists();
    bool CheckStructureIndex(TZelStructIndexOptions aOptions, QString &aWhyFailed);
    void SetMustReindexFile();
    bool MustReindexFile() const { return m_register && m_register->FMustReindexFile; }
    void DeleteAllIndexFiles();
    // Closes every open instance of the register; gives how many others are still open.
    int OtherActiveInstances();
    int OtherInstances() const;

    void post() override;
    // Posts unless the table is browsing.
    void TTablePost();
    // Deletes every record of the current range (the whole table without one), in one transaction.
    void DeleteAllRecordsInScope();
    void EmptyZelTable();
    void DeleteWithoutLog() { deleteRecord(); }
    bool ZapTable(QString &aWhyFailed);
    bool ZapTable();
    // Copies the records of the current range into the destination with one INSERT ... SELECT, in the
    // caller's transaction: each pair is (destination field, source field), by declaration position,
    // converted as reading and writing them through the field accessors would (NULL amounts and
    // Booleans of the source are repaired to zero too); the destination's other fields take a new
    // record's values. Strings, integers, amounts and Booleans only. Gives the number of records.
    int CopyRangeInto(TZelCustomTable &aDestination, const QList<std::pair<int, int>> &aFields);
    // Copies every record into the destination (fields matched by name), in one transaction.
    void AdsBatchMove(TZelCustomTable &aDestinationTable, bool aEmptyDestinationTable);
    // Shows the refusal: orders are chosen by index name only.
    void SetIndexFieldNames(const QString &aNames);
    TbAdsServerTypes AdsServerType() const { return astLocal; }

    TableCompany *GetCompany() const { return m_company; }
    QString GetCompanyCode() const { return m_company ? m_company->Code() : QString(); }
    TZelTableRegister *TableRegister() const { return m_register; }
    TZelPublicOwnership PublicOwnership() const { return m_publicOwnership; }
    void SetPublicOwnership(TZelPublicOwnership aOwnership) { m_publicOwnership = aOwnership; }
    int MainDescFieldNo() const { return m_mainDescFieldNo; }
    bool ProgrammaticChange() const { return m_programmaticChangeDepth > 0; }
    int PhysFieldsCount() const { return m_physFieldsCount; }
    int PrimaryIndexFieldCount() const { return m_primaryIndexFieldCount; }
    int CurrentRangeKeysCount() const { return m_currentRangeKeysCount; }

    // ---- field access by declaration position ----
    QString FldRdString(int aFldIndex);
    void FldWrString(int aFldIndex, const QString &aFieldValue);
    QString FldRdMemo(int aFldIndex) { return FldRdString(aFldIndex); }
    void FldWrMemo(int aFldIndex, const QString &aFieldValue);
    TAmount FldRdAmount(int aFldIndex);
    void FldWrAmount(int aFldIndex, TAmount aFieldValue);
    qint32 FldRdInteger(int aFldIndex);
    void FldWrInteger(int aFldIndex, qint32 aFieldValue);
    bool FldRdBoolean(int aFldIndex);
    void FldWrBoolean(int aFldIndex, bool aFieldValue);
    TDateTime FldRdDate(int aFldIndex);
    // Needs the table editing or inserting: raises the not-editing error otherwise.
    void FldWrDate(int aFldIndex, TDateTime aDate);
    QByteArray FldRdGraphic(int aFldIndex);

    // True while editing or inserting; otherwise moves onto a record when the cursor stands
    // outside the records and tells whether there is a current record.
    bool HasRecords();
    bool IsLastRecord();

    // ---- orderings ----
    void SetOrderIndexKeys(const QString &aIdxName, const QVariantList &aRangeKeys) {
        SetOrderIndexKeys(aIdxName, std::span<const QVariant>(aRangeKeys.constData(), aRangeKeys.size()));
    }
    // Keys written in place ({aYear, aCode}): no list is made of them for a lookup.
    void SetOrderIndexKeys(const QString &aIdxName, std::initializer_list<QVariant> aRangeKeys) {
        SetOrderIndexKeys(aIdxName, std::span<const QVariant>(aRangeKeys.begin(), aRangeKeys.size()));
    }
    void SetOrderIndexKeys(const QString &aIdxName, std::span<const QVariant> aRangeKeys);
    // The caller reads only these fields of the rows it goes to (by field number; see setReadFields).
    void ReadFieldsOnly(std::initializer_list<int> aFldIndexes);
    void SetOrderIndex(const QString &aIdxName) { SetOrderIndexKeys(aIdxName, {}); }
    void SetOrderIndexKey(const QString &aIdxName, const QString &aRangeKey) { SetOrderIndexKeys(aIdxName, {aRangeKey}); }
    void SetOrderPrimary();
    void SetOrderPrimaryKey(const QString &aKeyValue);
    void SetOrderPrimaryKeys(const QVariantList &aKeyValues);
    void SetOrderPrimaryKeys(std::initializer_list<QVariant> aKeyValues);

    // ---- record descriptions ----
    QString MainCodeFieldName() const;
    QString RecordMainCodeField() { return FldRdString(0); }
    QString RecordMainDescriptionField();
    void SetRecordMainDescriptionField(const QString &aValue);
    QString RecordPrimaryCodes();
    virtual QString RecordFriendlyCode() { return RecordPrimaryCodes(); }
    virtual QString RecordFriendlyDescription();
    static QString RemoveCommasFromField(const QString &aText);
    int FieldPropsIndex(const QString &aName, TZelDataKind aKind = pdkUnknown) const;
    const TZelFieldProps *FieldPropsPtr(int aFieldIndex) const;
    const TZelFieldProps *FieldPropsPtr(const QString &aName, TZelDataKind aKind) const;

    // Called by the register when it goes away before the instance.
    void DetachRegister() { m_register = nullptr; }

signals:
    // The record moved or was posted (after-scroll).
    void afterScroll();

protected:
    TZelCustomTable(const TZelTableClass &aClass, QObject *aOwner, TableCompany *aCompany);
    // The construction steps that need the most derived class; its constructor calls it.
    void Initialize();
    // Binds the instance to the register of its class and company, and to its table.
    void BindToRegister();
    virtual TableCompany *BindingCompany() const { return m_company; }

    virtual void AfterDefineStructure() {}
    virtual void AfterStructureChecked() {}
    virtual void BeginRestructure() {}
    virtual void EndRestructure() {}
    // Asked after a post met a lock; true to try again.
    virtual bool LockedRecordRetry() { return false; }
    virtual void NewTableInitialValues() {}
    virtual void AfterInsertZelt() {}

    void ensureActive() override;
    void doBeforeInsert() override;
    void doOnNewRecord() override;
    void doBeforeClose() override;
    void doAfterOpen() override;

    TableCompany *m_company = nullptr;

private:
    void DefineFields();
    void DefineIndexDefs();
    QList<dataset::FieldDef> DeclaredColumns() const;
    bool CheckPhysicalTableFields(QList<int> &aAdded);
    void RebuildIndexes();
    void OpenChecked();
    int Column(int aFldIndex) const;
    bool MayRead(int aFldIndex);
    bool MayWrite(int aFldIndex);
    void WriteByProgram(int aColumn, const QVariant &aValue, bool aNormalized = false);
    void BuildNewRecordDefaults();
    void RepairNull(int aColumn, const QVariant &aNeutral);
    QVariant StoredDate(int aFldIndex, TDateTime aDate) const;

    const TZelTableClass *m_class;
    TZelTableRegister *m_register = nullptr;
    QList<TZelFieldProps> m_fieldsProps;
    QList<dataset::IndexDef> m_indexDefs;
    std::vector<int> m_columns;  // cursor column of each declared field
    std::vector<int> m_readColumns;  // the columns ReadFieldsOnly last asked for
    std::vector<QVariant> m_newRecordDefaults;  // by column, built once per opening
    std::vector<int> m_todayDateFields;         // dates a new record takes as today's
    friend class TZelTableAppender;
    int m_physFieldsCount = 0;
    int m_primaryIndexFieldCount = 0;
    int m_mainDescFieldNo = -1;
    TZelPublicOwnership m_publicOwnership = tpoPublic;
    int m_currentRangeKeysCount = 0;
    bool m_structureIndexNoRecurse = false;
    bool m_badRngWrAtRdRecursing = false;
    bool m_inGridPaintCopy = false;
    int m_programmaticChangeDepth = 0;
};

// Appends records to a table through one prepared INSERT, bound straight from the values, for
// writers of many rows. The values are stored as the field accessors store them; a field not set
// for a record takes a new record's value. The caller holds the transaction; the table's cursors
// see the rows after their next move.
class TZelTableAppender {
public:
    explicit TZelTableAppender(TZelCustomTable &aTable);
    ~TZelTableAppender();
    TZelTableAppender(const TZelTableAppender &) = delete;
    TZelTableAppender &operator=(const TZelTableAppender &) = delete;

    void SetString(int aFldIndex, const QString &aValue);
    void SetInteger(int aFldIndex, qint32 aValue);
    void SetAmount(int aFldIndex, TAmount aValue);
    void SetBoolean(int aFldIndex, bool aValue);
    // Writes the record; gives its row id.
    qint64 Append();

private:
    int Position(int aFldIndex);
    void BindDefault(size_t aField);

    TZelCustomTable &m_table;
    std::unique_ptr<dataset::Statement> m_statement;
    std::vector<int> m_position;  // parameter of each declared field, 0 when not written
    enum : char { kDefault, kSetNow, kSetBefore };
    std::vector<char> m_set;  // what each field's parameter holds
};

class TZelCompanyTable : public TZelCustomTable {
    Q_OBJECT
public:
    static QString ClassName() { return QStringLiteral("TZelCompanyTable"); }
    // The current company's folder; the table takes the current company as its own.
    QString GetDataPath() const override;
    TableCompany *Company() const { return m_company; }
    // Another company: closes, rebinds to the company (the current one, as tables follow it) and
    // reopens. The company it already has: nothing changes.
    void SetCompany(TableCompany *aCompany);

protected:
    TZelCompanyTable(const TZelTableClass &aClass, QObject *aOwner, TableCompany *aCompany)
        : TZelCustomTable(aClass, aOwner, aCompany) {}
    TableCompany *BindingCompany() const override;
};

template <class T>
class TZelTableClassOf final : public TZelTableClass {
public:
    QString ClassName() const override { return T::ClassName(); }
    bool IsCompanyTable() const override { return std::is_base_of_v<TZelCompanyTable, T>; }
    void DefineTableProps(TZelTableProps &aProps) const override { T::DefineTableProps(aProps); }
    void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable) const override {
        T::DefineField(aFieldNo, aCompany, aTable);
    }
    TZelCustomTable *NewInstance(QObject *aOwner, TableCompany *aCompany) const override { return new T(aOwner, aCompany); }
};

template <class T>
const TZelTableClass &ZelTableClass() {
    static const TZelTableClassOf<T> tableClass;
    return tableClass;
}

// Declares a table class: its name, its constructors (the public one completes construction,
// the protected one is for classes derived from it) and its class-side operations.
#define ZEL_TABLE(Class, Base)                                                                                   \
public:                                                                                                          \
    static QString ClassName() { return QStringLiteral(#Class); }                                                \
    explicit Class(QObject *aOwner = nullptr, ::zel::TableCompany *aCompany = nullptr)                           \
        : Base(::zel::ZelTableClass<Class>(), aOwner, aCompany) {                                                \
        Initialize();                                                                                            \
    }                                                                                                            \
    static Class *CreateSameCompany(::zel::TZelCustomTable *aOwnerTable) {                                       \
        return new Class(aOwnerTable, aOwnerTable ? aOwnerTable->GetCompany() : nullptr);                         \
    }                                                                                                            \
    static Class *PublicTable(::zel::TableCompany *aCompany = nullptr) {                                         \
        return static_cast<Class *>(PublicTableOf(::zel::ZelTableClass<Class>(), aCompany));                     \
    }                                                                                                            \
    static Class *PublicFind(const QVariant &aKeyValue, ::zel::TableCompany *aCompany = nullptr) {               \
        return static_cast<Class *>(PublicFindOf(::zel::ZelTableClass<Class>(), aKeyValue, aCompany));           \
    }                                                                                                            \
    static Class *PublicFindA(const QVariantList &aKeyValues, ::zel::TableCompany *aCompany = nullptr) {         \
        return static_cast<Class *>(PublicFindAOf(::zel::ZelTableClass<Class>(), aKeyValues, aCompany));         \
    }                                                                                                            \
    static Class *CreateExclusive(QObject *aOwner) {                                                             \
        return static_cast<Class *>(CreateExclusiveOf(::zel::ZelTableClass<Class>(), aOwner));                   \
    }                                                                                                            \
    static bool ClassDefaultKeyValue(QString &aKeyValue) {                                                       \
        return ClassDefaultKeyValueOf(::zel::ZelTableClass<Class>(), aKeyValue);                                 \
    }                                                                                                            \
    static QString TablePhysicalName(::zel::TableCompany *aCompany = nullptr) {                                  \
        return TablePhysicalNameOf(::zel::ZelTableClass<Class>(), aCompany);                                     \
    }                                                                                                            \
    static ::zel::TZelTableRegister *FindRegister(::zel::TableCompany *aCompany = nullptr) {                     \
        return ::zel::TZelCustomTable::FindRegister(::zel::ZelTableClass<Class>(), aCompany);                    \
    }                                                                                                            \
                                                                                                                 \
protected:                                                                                                       \
    Class(const ::zel::TZelTableClass &aClass, QObject *aOwner, ::zel::TableCompany *aCompany)                   \
        : Base(aClass, aOwner, aCompany) {}                                                                      \
                                                                                                                 \
private:

}  // namespace zel
