#pragma once
// The process-wide number and date formats, the same whatever the system's locale says.

#include <QChar>
#include <QString>

namespace zel {

struct ZelFormatSettings {
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:mm");
};

// The formats every amount and date is shown with.
const ZelFormatSettings &ProcessFormats();

}  // namespace zel
