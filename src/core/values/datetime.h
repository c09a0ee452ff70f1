#pragma once
// TDateTime: days since 30 December 1899, the fraction being the time of day; 0.0 is the zero date.
// Stored dates and the void date rely on this numbering.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace zel {

using TDateTime = double;

// Day 0 of the numbering.
inline QDate DateTimeEpoch() { return QDate(1899, 12, 30); }

inline TDateTime DateTimeFromQDate(const QDate &aDate) {
    return aDate.isValid() ? static_cast<TDateTime>(DateTimeEpoch().daysTo(aDate)) : 0.0;
}

inline TDateTime DateTimeFromQDateTime(const QDateTime &aDateTime) {
    if (!aDateTime.isValid()) return 0.0;
    const double fraction = aDateTime.time().msecsSinceStartOfDay() / 86400000.0;
    const double days = DateTimeFromQDate(aDateTime.date());
    // Before the epoch the fraction still counts forward from midnight.
    return days < 0 ? days - fraction : days + fraction;
}

// The day numbers of 1 January 0001 and 31 December 9999, the range of dates the program knows.
inline constexpr double kMinDateTime = -693593.0;
inline constexpr double kMaxDateTime = 2958466.0;  // exclusive: the day after 31 December 9999

// Whether aValue is a day number of that range (not NaN, not infinite, not 1e300).
inline bool IsDateTimeInRange(double aValue) {
    return std::isfinite(aValue) && aValue >= kMinDateTime && aValue < kMaxDateTime;
}

// An invalid date for a number outside the range: converting such a number to a day count is undefined.
inline QDate QDateFromDateTime(TDateTime aValue) {
    if (!IsDateTimeInRange(aValue)) return QDate();
    return DateTimeEpoch().addDays(static_cast<qint64>(aValue));  // truncation keeps the day
}

inline QTime QTimeFromDateTime(TDateTime aValue) {
    if (!IsDateTimeInRange(aValue)) return QTime();
    double fraction = std::abs(aValue - static_cast<double>(static_cast<qint64>(aValue)));
    int msecs = static_cast<int>(fraction * 86400000.0 + 0.5);
    if (msecs >= 86400000) msecs = 86400000 - 1;
    return QTime::fromMSecsSinceStartOfDay(msecs);
}

inline QDateTime QDateTimeFromDateTime(TDateTime aValue) {
    return QDateTime(QDateFromDateTime(aValue), QTimeFromDateTime(aValue));
}

inline TDateTime EncodeDate(int aYear, int aMonth, int aDay) { return DateTimeFromQDate(QDate(aYear, aMonth, aDay)); }

}  // namespace zel
