#include "reference/districts.h"

#include <QHash>
#include <QList>

#include "reference/data_file.h"
#include "reference/trim.h"

namespace zel {

namespace {

struct Tables {
    QStringList governorates;
    QHash<QString, int> governorateCodes;
    QList<QStringList> districts;  // by governorate index
    QHash<QString, int> districtCodes;
    QHash<QString, QString> legalFormCodes;
};

Tables Load() {
    Tables t;
    const QString governorateFile = QStringLiteral(":/reference/governorates.tsv");
    for (const DataRow &row : ReadDataFile(governorateFile)) {
        CheckFieldCount(governorateFile, row, 2, 2);
        t.governorates.append(row.fields[0]);
        InsertFirst(t.governorateCodes, row.fields[0], DataInt(governorateFile, row, 1));
    }

    t.districts.resize(t.governorates.size());
    const QString districtFile = QStringLiteral(":/reference/districts.tsv");
    for (const DataRow &row : ReadDataFile(districtFile)) {
        CheckFieldCount(districtFile, row, 3, 3);
        const int governorate = DataInt(districtFile, row, 0, 0, t.districts.size() - 1);
        t.districts[governorate].append(row.fields[1]);
        InsertFirst(t.districtCodes, row.fields[1], DataInt(districtFile, row, 2));
    }

    const QString legalFormFile = QStringLiteral(":/reference/legal_forms.tsv");
    for (const DataRow &row : ReadDataFile(legalFormFile)) {
        CheckFieldCount(legalFormFile, row, 2, 2);
        DataInt(legalFormFile, row, 1);  // the code is kept as text but must be a number
        InsertFirst(t.legalFormCodes, row.fields[0], row.fields[1]);
    }
    return t;
}

const Tables &tables() {
    static const Tables t = Load();
    return t;
}

}  // namespace

QStringList GovernorateNames() { return tables().governorates; }

QStringList DistrictNames(int aGovernorateIndex) { return tables().districts.value(aGovernorateIndex); }

int GovernorateCode(const QString &aName) { return tables().governorateCodes.value(TrimName(aName), 0); }

int DistrictCode(const QString &aName) { return tables().districtCodes.value(TrimName(aName), 0); }

QString LegalFormCode(const QString &aName) {
    return tables().legalFormCodes.value(TrimName(aName), QStringLiteral("0"));
}

}  // namespace zel
