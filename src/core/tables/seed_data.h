#pragma once
// The fixed rows two company tables are filled with when they are created, read from the data files
// compiled into the program, and the unit income tax is rounded up to.

#include <QList>
#include <QString>
#include <stdexcept>

#include "core/values/amount.h"

namespace zel {

// One row of the national chart-of-accounts template (table ChartTemplate).
struct ChartTemplateRow {
    QString code;  // string 9
    QString name;  // string 80, kept exactly, trailing blanks included
};

// One row of the income-tax table: a six-digit activity code and its whole percentage (16 means 16%).
struct IncomeTaxRow {
    QString code;  // string 30
    TAmount percentage;
};

// A data file that cannot be read or has a malformed line.
class SeedDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rows of a tab-separated UTF-8 data file, one row a line, each with exactly aFieldCount fields.
// Fields are taken as they stand; only the line ending is removed. Throws SeedDataError.
QList<QStringList> ReadSeedRows(const QString &aPath, int aFieldCount);

// The 163 template rows in table order.
QList<ChartTemplateRow> ChartTemplateRows();
// The income-tax rows in ascending code order.
QList<IncomeTaxRow> IncomeTaxRows();
// Rows of the income-tax layout from any file of that layout (percentages must be whole numbers).
QList<IncomeTaxRow> ReadIncomeTaxRows(const QString &aPath);

inline constexpr int kIncomeTaxRoundingBefore2024 = 1000;
inline constexpr int kIncomeTaxRoundingFrom2024 = 10000;
inline constexpr int kIncomeTaxRoundingChangeYear = 2024;

// The unit the income tax of fiscal year aYear is rounded up to.
int GetIncomeTaxRoundingAmount(int aYear);

}  // namespace zel
