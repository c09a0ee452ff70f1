#pragma once
// printf-like formatting with the program's directives: %[index:][-][width][.precision]type where type
// is d, u, x, e, f, g, n, m, p or s; "*" takes a width or precision from the arguments; %% is a percent
// sign. Numbers use the process-wide separators ("n" and "m" group thousands).

#include <QString>
#include <QVariantList>
#include <stdexcept>

namespace zel {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises FormatError on a bad directive, a missing argument or one of the wrong kind.
QString FormatStr(const QString &aFormat, const QVariantList &aArgs);

// Puts the process-wide thousands separator into a plain number text ("-1234567.5" with the process
// decimal separator gives "-1,234,567.5").
QString GroupThousands(const QString &aPlainNumber);

// A floating value with thousands grouping and a fixed number of decimals ("%.Nn").
QString FormatNumber(double aValue, int aDecimals);

}  // namespace zel
