#pragma once
// Whether a file is a whole PDF as a reader opens it: its header, the trailer at its end, and the
// cross-reference table where the trailer says it starts; with at least one page.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace zel::test {

inline bool WholePdf(const QString &aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray pdf = file.readAll();
    const QByteArray end = pdf.trimmed();
    const qsizetype at = end.lastIndexOf("startxref");
    if (!pdf.startsWith("%PDF-") || !end.endsWith("%%EOF") || at < 0) return false;
    const qint64 xref = end.mid(at + 9, end.size() - 5 - at - 9).trimmed().toLongLong();
    return pdf.mid(xref, 4) == "xref" &&
           QString::fromLatin1(pdf).contains(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])")));
}

}  // namespace zel::test
