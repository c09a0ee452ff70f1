/*
 * Loads fixed seed rows from tab-separated resources, turns them into typed records, and picks the
 * unit income tax is rounded to. Both loaders go through ReadSeedRows, which decodes the text and
 * checks the shape of the lines; the income-tax loader then converts the second field to an
 * amount. Problems in the data end in fail, which throws SeedDataError with the path and, where it
 * is known, the line.
 */
#include "core/tables/seed_data.h"

#include <QFile>
#include <QStringDecoder>

namespace zel {

namespace {
const QString kChartTemplateFile = QStringLiteral(":/core/chart_template.txt");
const QString kIncomeTaxFile = QStringLiteral(":/core/income_tax.txt");

[[noreturn]] void fail(const QString &aPath, int aLine, const QString &aWhat) {
    const QString where = aLine > 0 ? QStringLiteral("%1:%2").arg(aPath).arg(aLine) : aPath;
    throw SeedDataError(QStringLiteral("%1: %2").arg(where, aWhat).toStdString());
}
}  // namespace

QList<QStringList> ReadSeedRows(const QString &aPath, int aFieldCount) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) fail(aPath, 0, file.errorString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    if (utf8.hasError()) fail(aPath, 0, QStringLiteral("not UTF-8"));

    QStringList lines = text.split(QLatin1Char('\n'));
    // An empty file splits into one empty string, which is dropped here too, so it gives no rows
    // and no error.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line ending
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        QStringList fields = line.split(QLatin1Char('\t'));
        // A blank line splits into a single empty field and is refused; an empty field after the
        // first passes as long as the count is right.
        if (fields.size() != aFieldCount || fields.first().isEmpty())
            fail(aPath, i + 1, QStringLiteral("expected %1 tab-separated fields").arg(aFieldCount));
        rows.append(std::move(fields));
    }
    return rows;
}

QList<ChartTemplateRow> ChartTemplateRows() {
    QList<ChartTemplateRow> rows;
    for (const QStringList &f : ReadSeedRows(kChartTemplateFile, 2)) rows.append({f[0], f[1]});
    return rows;
}

QList<IncomeTaxRow> ReadIncomeTaxRows(const QString &aPath) {
    QList<IncomeTaxRow> rows;
    const QList<QStringList> raw = ReadSeedRows(aPath, 2);
    for (int i = 0; i < raw.size(); ++i) {
        bool ok = false;
        // Text such as "16.5" or an empty field fails. Row i came from line i + 1, since
        // ReadSeedRows skips no line.
        const int percentage = raw[i][1].toInt(&ok);
        if (!ok) fail(aPath, i + 1, QStringLiteral("percentage \"%1\" is not a whole number").arg(raw[i][1]));
        rows.append({raw[i][0], TAmount::fromInt(percentage)});
    }
    return rows;
}

QList<IncomeTaxRow> IncomeTaxRows() { return ReadIncomeTaxRows(kIncomeTaxFile); }

int GetIncomeTaxRoundingAmount(int aYear) {
    return aYear < kIncomeTaxRoundingChangeYear ? kIncomeTaxRoundingBefore2024 : kIncomeTaxRoundingFrom2024;
}

}  // namespace zel
