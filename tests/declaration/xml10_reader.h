#pragma once
// A second reader of saved declaration files: pugixml reads back what it wrote, character references
// that XML 1.0 forbids included; QXmlStreamReader refuses them, as the tax office's reader would.

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

namespace zel::test {

// Empty when the file at aPath is well-formed XML 1.0; else the reader's complaint and where.
inline QString Xml10Error(const QString &aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) reader.readNext();
    if (!reader.hasError()) return QString();
    return QStringLiteral("%1 at line %2, column %3").arg(reader.errorString()).arg(reader.lineNumber()).arg(reader.columnNumber());
}

}  // namespace zel::test
