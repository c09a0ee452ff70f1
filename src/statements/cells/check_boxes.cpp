#include "statements/cells/check_boxes.h"

#include <QAbstractButton>
#include <optional>

#include "core/tables/company_tables.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"

namespace zel {

namespace {

const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");

enum class BoxScope { Company, Partner, PartnerAllYears };

// The store and key of a box's record; none when it has no table or no key.
std::optional<std::pair<CellStore, CellKey>> BoxRecord(const CellContext &aContext, BoxScope aScope,
                                                       const QString &aLocation) {
    if (aLocation.isEmpty()) return std::nullopt;
    if (aScope == BoxScope::Company) {
        TTblAccCmpnt *table = aContext.TblAccCmpnt();
        if (!table) return std::nullopt;
        return std::pair{CellStore(*table), CellKey::ForYear(aLocation, aContext.WorkingYear())};
    }
    TTblPartnersAccCompnt *table = aContext.TblPartnersAccCompnt();
    const CellPartnerProvider *partners = aContext.Partners();
    if (!table || !partners) return std::nullopt;
    const QString partner = partners->CurrentPartnerCode();
    const int year = YearOfText(partners->PartnerYearText());
    return std::pair{CellStore(*table), aScope == BoxScope::Partner ? CellKey::ForPartnerYear(aLocation, partner, year)
                                                                     : CellKey::ForPartnerYearless(aLocation, partner, year)};
}

// None when the box has no record to read or make.
std::optional<bool> Load(const CellContext &aContext, BoxScope aScope, const QString &aLocation) {
    auto record = BoxRecord(aContext, aScope, aLocation);
    if (!record) return std::nullopt;
    auto &[store, key] = *record;
    if (store.Find(key)) return store.Identif() == kTrue;
    NewCellValues values;
    values.Identif = kFalse;
    store.Create(key, values);
    return false;
}

bool LoadOrFalse(const CellContext &aContext, BoxScope aScope, const QString &aLocation) {
    return Load(aContext, aScope, aLocation).value_or(false);
}

void Save(const CellContext &aContext, BoxScope aScope, const QString &aLocation, bool aChecked) {
    auto record = BoxRecord(aContext, aScope, aLocation);
    if (!record) return;
    auto &[store, key] = *record;
    if (!store.Find(key)) return;
    CellChanges changes;
    changes.Identif = aChecked ? kTrue : kFalse;
    store.Write(changes);
}

void LoadBox(const CellContext &aContext, BoxScope aScope, QAbstractButton &aBox) {
    if (const std::optional<bool> checked = Load(aContext, aScope, CheckBoxLocation(aBox))) aBox.setChecked(*checked);
}

}  // namespace

QString CheckBoxLocation(const QAbstractButton &aBox) {
    return CellCode(aBox.property(kCheckBoxLocationProperty).toString());
}

void SetCheckBoxLocation(QAbstractButton &aBox, const QString &aLocation) {
    aBox.setProperty(kCheckBoxLocationProperty, aLocation);
}

bool LoadCheckBoxFromLocation(const CellContext &aContext, const QString &aLocation) {
    return LoadOrFalse(aContext, BoxScope::Company, aLocation);
}
bool LoadPartnerCheckBox(const CellContext &aContext, const QString &aLocation) {
    return LoadOrFalse(aContext, BoxScope::Partner, aLocation);
}
bool LoadPartnerStoredCheckBox(const CellContext &aContext, const QString &aLocation) {
    return LoadOrFalse(aContext, BoxScope::PartnerAllYears, aLocation);
}
void SaveCheckBoxToLocation(const CellContext &aContext, const QString &aLocation, bool aChecked) {
    Save(aContext, BoxScope::Company, aLocation, aChecked);
}
void SavePartnerCheckBox(const CellContext &aContext, const QString &aLocation, bool aChecked) {
    Save(aContext, BoxScope::Partner, aLocation, aChecked);
}
void SavePartnerStoredCheckBox(const CellContext &aContext, const QString &aLocation, bool aChecked) {
    Save(aContext, BoxScope::PartnerAllYears, aLocation, aChecked);
}

void LoadCheckBoxFromLocation(const CellContext &aContext, QAbstractButton &aBox) {
    LoadBox(aContext, BoxScope::Company, aBox);
}
void LoadPartnerCheckBox(const CellContext &aContext, QAbstractButton &aBox) { LoadBox(aContext, BoxScope::Partner, aBox); }
void LoadPartnerStoredCheckBox(const CellContext &aContext, QAbstractButton &aBox) {
    LoadBox(aContext, BoxScope::PartnerAllYears, aBox);
}
void SaveCheckBoxToLocation(const CellContext &aContext, const QAbstractButton &aBox) {
    Save(aContext, BoxScope::Company, CheckBoxLocation(aBox), aBox.isChecked());
}
void SavePartnerCheckBox(const CellContext &aContext, const QAbstractButton &aBox) {
    Save(aContext, BoxScope::Partner, CheckBoxLocation(aBox), aBox.isChecked());
}
void SavePartnerStoredCheckBox(const CellContext &aContext, const QAbstractButton &aBox) {
    Save(aContext, BoxScope::PartnerAllYears, CheckBoxLocation(aBox), aBox.isChecked());
}

}  // namespace zel
