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
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    int currencyDecimals = 4;
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, MMMM dd, yyyy");
    QString shortTimeFormat = QStringLiteral("hh:mm");
    QString longTimeFormat = QStringLiteral("hh:mm:ss");
};

// The formats every amount and date is shown with. They never change while the program runs: a call
// that needs other patterns formats with a copy.
const ZelFormatSettings &ProcessFormats();

}  // namespace zel
