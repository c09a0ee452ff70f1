#include "reference/cadastral_areas.h"

#include <QHash>

#include "reference/block_lists.h"
#include "reference/data_file.h"
#include "reference/trim.h"

namespace zel {

namespace {

QHash<QString, int> LoadNumbers() {
    const QString file = QStringLiteral(":/reference/cadastral_area_numbers.tsv");
    QHash<QString, int> numbers;
    for (const DataRow &row : ReadDataFile(file)) {
        CheckFieldCount(file, row, 2, 3);  // an entry may carry a second name
        const int number = DataInt(file, row, 0, 1, 999999);
        for (qsizetype i = 1; i < row.fields.size(); ++i) InsertFirst(numbers, row.fields[i], number);
    }
    return numbers;
}

const QHash<QString, int> &numbers() {
    static const QHash<QString, int> table = LoadNumbers();
    return table;
}

const BlockLists &lists() {
    static const BlockLists table(QStringLiteral(":/reference/cadastral_area_lists.tsv"));
    return table;
}

}  // namespace

QStringList CadastralAreaNames(Address aAddress, int aGovernorateIndex, int aDistrictIndex) {
    return lists().names(aAddress, aGovernorateIndex, aDistrictIndex);
}

int CadastralAreaNumber(const QString &aName) { return numbers().value(TrimName(aName), 0); }

}  // namespace zel
