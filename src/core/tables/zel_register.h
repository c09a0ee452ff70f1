#pragma once
// Table classes and their registers: one register per table class and company holds the
// declared fields, the properties, the instances in the process and the flags that make the
// create-check-repair work run once per class and company.

#include <QList>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "core/tables/zel_table_types.h"

class QObject;

namespace zel {

class TableCompany;
class TZelCustomTable;

// What the framework needs of a table class without an instance (the class-side operations).
class TZelTableClass {
public:
    virtual ~TZelTableClass() = default;
    virtual QString ClassName() const = 0;
    virtual bool IsCompanyTable() const = 0;
    virtual void DefineTableProps(TZelTableProps &aProps) const = 0;
    virtual void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable) const = 0;
    virtual TZelCustomTable *NewInstance(QObject *aOwner, TableCompany *aCompany) const = 0;
};

struct TZelFieldRegister {
    QString FFldName;
    int FFldIndex = 0;
    TZelDataKind FDataKind = pdkUnknown;
    QString FFieldSizeforRest;  // "" for an amount, else "," and the declared size
    qint16 FFldSize = 0;
    TZelFieldRoles FFldRoles;
    const TZelTableClass *FMasterTableClass = nullptr;
    TZelFieldKind FFieldKind = fkData;
    QString FLookupKeyFields, FLookupResultField, FKeyFields;
    TZelFieldDefaultValue FDefaultValue;
};

class TZelTableRegister {
public:
    TZelTableRegister(const TZelTableClass &aTableClass, TableCompany *aCompany);
    ~TZelTableRegister();
    TZelTableRegister(const TZelTableRegister &) = delete;
    TZelTableRegister &operator=(const TZelTableRegister &) = delete;

    bool FFieldsPropsChecked = false;
    bool FMustCheckPhysTblFields = true;
    bool FMustCheckIndexesCount = true;
    bool FMustReindexFile = false;
    int FIndexCount = 0;
    int FMainDescFieldNo = -1;
    QList<TZelCustomTable *> FInstances;
    std::vector<TZelFieldRegister> FFieldRegs;
    const TZelTableClass *FTableClass;
    TZelTableProps FTableProps;
    QPointer<TZelCustomTable> FPublicTable;
    TZelTableCreateStage FTableCreateStage = tcsNotChecked;
    TableCompany *FCompany;

    TZelCustomTable *CreateTableInstance(QObject *aOwner) const;
    void AddTableInstance(TZelCustomTable *aNewTable);
    void RemoveTableInstance(TZelCustomTable *aTable);
    // A new open instance owned by the application, ordered by "PRIMARY"; the caller may delete it.
    TZelCustomTable *GetPublicTable();
    void ClosePublicTable();
    void ReleasePublicTable();

    const TZelFieldRegister *FindFieldRegister(const QString &aFieldName) const;
    // The register at the field's position; a different name there is reported.
    const TZelFieldRegister *FindFieldRegister(int aFieldIndex, const QString &aFieldName) const;

    const TZelTableProps &GetTableProps() const { return FTableProps; }
    QString GetDescription() const { return FTableProps.Description; }
    int GetRecordCount();

private:
    void CollectFieldsSpecs();
};

// All registers of the process: the register object the system object owns.
class TZelRegisters {
public:
    TZelRegisters() = default;
    ~TZelRegisters();
    TZelRegisters(const TZelRegisters &) = delete;
    TZelRegisters &operator=(const TZelRegisters &) = delete;

    void RegisterTableClass(const TZelTableClass &aClass, bool aCreate);
    const QList<const TZelTableClass *> &TableClasses() const { return m_classes; }
    // The register of the class and company (none for a table of no company).
    TZelTableRegister *Find(const TZelTableClass &aClass, TableCompany *aCompany, bool aCreate = true);
    QList<TZelTableRegister *> All() const;
    void ReleaseCompany(TableCompany *aCompany);
    // Releases every register's public instance; true when no register has instances left.
    bool ReleaseTables();

private:
    QList<const TZelTableClass *> m_classes;
    std::map<std::pair<const TZelTableClass *, TableCompany *>, std::unique_ptr<TZelTableRegister>> m_registers;
};

TZelRegisters &ZelRegisters();
// Installs the register object of the system (nullptr returns to the built-in one).
void SetZelRegisters(TZelRegisters *aRegisters);

}  // namespace zel
