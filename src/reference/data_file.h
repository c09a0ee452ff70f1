#pragma once
// Reads the compiled-in reference tables: UTF-8 text, one row a line, fields split by tabs, lines
// starting with '#' ignored.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zel {

struct DataRow {
    int line = 0;  // 1-based, for the message of a malformed row
    QStringList fields;
};

// aPath is normally a file of the ":/reference/" resource folder. The tables are part of the program,
// so a missing file or a malformed row is a build fault: it stops the program with a message naming
// the file and line instead of letting every lookup quietly find nothing.
QList<DataRow> ReadDataFile(const QString &aPath);

// Stops the program with a message naming the file and line.
[[noreturn]] void DataFault(const QString &aFile, int aLine, const char *aWhat);
// Field aIndex of aRow as a decimal integer from aMin to aMax; stops the program on anything else.
int DataInt(const QString &aFile, const DataRow &aRow, int aIndex, int aMin = 0, int aMax = 999999);
// Stops the program unless aRow has between aMin and aMax fields.
void CheckFieldCount(const QString &aFile, const DataRow &aRow, int aMin, int aMax);

// The lookups answer with the first entry of a name in table order; later equal names are never found.
template <typename Value>
void InsertFirst(QHash<QString, Value> &aIndex, const QString &aName, const Value &aValue) {
    if (!aIndex.contains(aName)) aIndex.insert(aName, aValue);
}

}  // namespace zel
