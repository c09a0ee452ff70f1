/*
 * Keeps one register per table class and company, with the fields the class declares, its
 * properties and its live instances. A register fills itself on construction by asking the class
 * for field 0, 1, 2 and so on; TZelRegisters builds it on the first Find and destroys it in
 * ReleaseCompany. Table objects enter and leave FInstances themselves, and a dying register
 * detaches those still listed. Classes and companies are held by plain pointer, so they must
 * outlive their registers.
 */
#include "core/tables/zel_register.h"

#include <QCoreApplication>

#include "core/values/format.h"
#include "core/values/messages.h"
#include "core/tables/zel_table.h"

namespace zel {

TZelTableRegister::TZelTableRegister(const TZelTableClass &aTableClass, TableCompany *aCompany)
    : FTableClass(&aTableClass), FCompany(aCompany) {
    FTableClass->DefineTableProps(FTableProps);
    if (FTableProps.MainCodeSize < 1)
        ShowFormattedMessage(QStringLiteral("%s.TableProps.MainCodeSize < 1-char"), {FTableClass->ClassName()});
    CollectFieldsSpecs();
}

TZelTableRegister::~TZelTableRegister() {
    // A table's destructor calls back through its register pointer, so instances that outlive the
    // register have to let go of it here.
    for (TZelCustomTable *t : FInstances) t->DetachRegister();
}

void TZelTableRegister::CollectFieldsSpecs() {
    TZelFieldSpecs &spec = ZelFieldSpecs();
    for (int i = 0;; ++i) {
        // The class writes into one shared spec object. It is reset before each field so that
        // nothing carries over, and a number for which the class declares nothing leaves the kind
        // at pdkUnknown, which ends the loop.
        spec.ResetFor(FTableClass);
        FTableClass->DefineField(i, FCompany, nullptr);
        if (spec.Kind == pdkUnknown) break;
        TZelFieldRegister r;
        r.FFldName = spec.FName;
        r.FFldIndex = i;
        r.FDataKind = spec.Kind;
        r.FFldSize = spec.Size;
        r.FFieldSizeforRest = spec.Kind == pdkTAmount ? QString() : QStringLiteral(",%1").arg(spec.Size);
        r.FFldRoles = spec.Roles;
        r.FMasterTableClass = spec.MasterTableClass;
        r.FFieldKind = spec.FieldKind;
        r.FLookupKeyFields = spec.LookupKeyFields;
        r.FLookupResultField = spec.LookupResultField;
        r.FKeyFields = spec.KeyFields;
        r.FDefaultValue = spec.FFieldValueProc;
        if (spec.Roles.testFlag(frMainDescription)) {
            if (FMainDescFieldNo >= 0)
                ShowFormattedMessage(QStringLiteral("CollectFieldsSpecs.<%s>: %s"),
                                     {FTableClass->ClassName(), QStringLiteral("more than 1 field with Role MainDescription")});
            else
                FMainDescFieldNo = i;
        }
        FFieldRegs.push_back(std::move(r));
    }
    if (FFieldRegs.empty())
        ShowFormattedMessage(QStringLiteral("CollectFieldsSpecs.<%s>: %s"), {FTableClass->ClassName(), QStringLiteral("no fields defined")});
}

TZelCustomTable *TZelTableRegister::CreateTableInstance(QObject *aOwner) const {
    return FTableClass->NewInstance(aOwner, FCompany);
}

void TZelTableRegister::AddTableInstance(TZelCustomTable *aNewTable) {
    if (FInstances.contains(aNewTable)) return;
    FInstances.append(aNewTable);
    FFieldsPropsChecked = true;
}

void TZelTableRegister::RemoveTableInstance(TZelCustomTable *aTable) { FInstances.removeAll(aTable); }

TZelCustomTable *TZelTableRegister::GetPublicTable() {
    // The unique_ptr frees the instance if opening throws, and FPublicTable is set after that
    // point. It refers to the latest instance alone and, being a QPointer, turns null when the
    // caller deletes the table.
    std::unique_ptr<TZelCustomTable> table(CreateTableInstance(QCoreApplication::instance()));
    table->SetPublicOwnership(tpoPublic);
    table->SetActive(true);
    table->SetOrderPrimary();
    FPublicTable = table.get();
    return table.release();
}

void TZelTableRegister::ClosePublicTable() {
    if (FPublicTable && FPublicTable->active()) FPublicTable->SetActive(false);
}

void TZelTableRegister::ReleasePublicTable() {
    if (!FPublicTable) return;
    TZelCustomTable *table = FPublicTable;
    FPublicTable = nullptr;
    table->SetActive(false);
    delete table;
}

const TZelFieldRegister *TZelTableRegister::FindFieldRegister(const QString &aFieldName) const {
    for (const TZelFieldRegister &r : FFieldRegs)
        if (r.FFldName.compare(aFieldName, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

const TZelFieldRegister *TZelTableRegister::FindFieldRegister(int aFieldIndex, const QString &aFieldName) const {
    // The position decides which register is returned; the name serves as a cross-check.
    if (aFieldIndex < 0 || aFieldIndex >= static_cast<int>(FFieldRegs.size())) return nullptr;
    const TZelFieldRegister &r = FFieldRegs[static_cast<size_t>(aFieldIndex)];
    if (r.FFldName.compare(aFieldName, Qt::CaseInsensitive) != 0)
        ShowFormattedMessage(QStringLiteral("Field %d named %s, FieldReg %0:d named %s"), {aFieldIndex, aFieldName, r.FFldName});
    return &r;
}

int TZelTableRegister::GetRecordCount() {
    std::unique_ptr<TZelCustomTable> table(GetPublicTable());
    return table->recordCount();
}

// ---- the register object ----

TZelRegisters::~TZelRegisters() = default;

void TZelRegisters::RegisterTableClass(const TZelTableClass &aClass, bool aCreate) {
    // Classes are told apart by address, not by name.
    if (m_classes.contains(&aClass)) {
        ShowAppMessage(FormatStr(QStringLiteral("ZelTable: TableClass %s already registered"), {aClass.ClassName()}));
        return;
    }
    m_classes.append(&aClass);
    if (aCreate) Find(aClass, nullptr, true);
}

TZelTableRegister *TZelRegisters::Find(const TZelTableClass &aClass, TableCompany *aCompany, bool aCreate) {
    const auto key = std::make_pair(&aClass, aCompany);
    auto it = m_registers.find(key);
    if (it != m_registers.end()) return it->second.get();
    if (!aCreate) return nullptr;
    // The register is complete before it enters the map, so a throw while its fields are collected
    // leaves no half-made entry.
    auto reg = std::make_unique<TZelTableRegister>(aClass, aCompany);
    return m_registers.emplace(key, std::move(reg)).first->second.get();
}

QList<TZelTableRegister *> TZelRegisters::All() const {
    QList<TZelTableRegister *> out;
    // Registers of no company come first.
    for (const auto &[key, reg] : m_registers)
        if (!key.second) out << reg.get();
    for (const auto &[key, reg] : m_registers)
        if (key.second) out << reg.get();
    return out;
}

void TZelRegisters::ReleaseCompany(TableCompany *aCompany) {
    for (auto it = m_registers.begin(); it != m_registers.end();) {
        // Erasing destroys the register, whose destructor detaches its tables; erase hands back
        // the next valid iterator.
        if (it->first.second == aCompany) it = m_registers.erase(it);
        else ++it;
    }
}

bool TZelRegisters::ReleaseTables() {
    bool none = true;
    for (TZelTableRegister *reg : All()) {
        reg->ReleasePublicTable();
        // The public instance left FInstances in its own destructor, so what remains has other
        // owners. The loop still goes on, to release the public instances of the other registers.
        if (!reg->FInstances.isEmpty()) none = false;
    }
    return none;
}

namespace {
TZelRegisters *g_installed = nullptr;
}

TZelRegisters &ZelRegisters() {
    static TZelRegisters builtIn;
    return g_installed ? *g_installed : builtIn;
}

// The object is not owned here: whoever installs it must install nullptr before destroying it.
void SetZelRegisters(TZelRegisters *aRegisters) { g_installed = aRegisters; }

}  // namespace zel
