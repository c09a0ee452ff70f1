#include "reference/data_file.h"

#include <QFile>
#include <QtGlobal>

namespace zel {

void DataFault(const QString &aFile, int aLine, const char *aWhat) {
    qFatal("reference table %s, line %d: %s", qPrintable(aFile), aLine, aWhat);
}

QList<DataRow> ReadDataFile(const QString &aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) DataFault(aPath, 0, "cannot be read");
    const QString text = QString::fromUtf8(file.readAll());
    QList<DataRow> rows;
    int line = 0;
    for (QStringView view : QStringView(text).split(u'\n')) {
        ++line;
        if (view.endsWith(u'\r')) view.chop(1);  // a checkout with Windows line ends
        if (view.isEmpty() || view.startsWith(u'#')) continue;
        rows.append({line, view.toString().split(u'\t')});
    }
    return rows;
}

int DataInt(const QString &aFile, const DataRow &aRow, int aIndex, int aMin, int aMax) {
    bool ok = false;
    const int value = aRow.fields.value(aIndex).toInt(&ok);
    if (!ok || value < aMin || value > aMax) DataFault(aFile, aRow.line, "a number in range is expected");
    return value;
}

void CheckFieldCount(const QString &aFile, const DataRow &aRow, int aMin, int aMax) {
    if (aRow.fields.size() < aMin || aRow.fields.size() > aMax) DataFault(aFile, aRow.line, "wrong number of fields");
}

}  // namespace zel
