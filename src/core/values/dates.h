#pragma once
// Date helpers over TDateTime (days since 30 December 1899; 0.0 is the zero date).

#include <QString>
#include <cstdint>

#include "core/values/datetime.h"
#include "core/values/formats.h"

namespace zel {

struct TDecodedDate {
    std::uint16_t Day = 0;         // 1 to 31
    std::uint16_t MonthIndex = 0;  // the month minus 1
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;       // 1 to 12
    std::uint8_t WeekDay = 0;      // Monday 0 ... Sunday 6
};

// For the zero date: Day 0, MonthIndex 255, Year 0, Month 0, WeekDay 255.
TDecodedDate DecodeDateParts(TDateTime aDate);
// The year as four digits; empty for the zero date.
QString DateToYearStr(TDateTime aDate);
// The digits of aValue right-aligned in aLength, zero-filled; a value of 0 or less gives aLength zeros,
// a longer value keeps its last aLength digits.
QString ZeroPaddedStr(qint64 aValue, int aLength);

// The date-time under a format of the program's directives, case-insensitive:
//   d dd ddd dddd   day, two-digit day, short and long day name
//   ddddd dddddd    the short and the long date format
//   m mm mmm mmmm   month, two-digit month, short and long month name (minutes right after h or hh)
//   yy yyyy         two- and four-digit year
//   h hh n nn s ss z zzz   hour, minute, second, millisecond
//   t tt            the short and the long time format
//   am/pm a/p ampm  12-hour clock with its marker
//   c               the short date format, then a blank and the long time format when there is a time
//   / and :         the date and time separators of aFormats
//   '...' "..."     text as it stands
QString FormatDateTime(const QString &aFormat, TDateTime aDateTime, const ZelFormatSettings &aFormats = ProcessFormats());

// The date-time under the short date format aDateFormat and, when aTimeFormat is not empty, the long
// time format aTimeFormat, for this call only; a time is appended only when the value carries one.
QString DateTimeToStrFmt(const QString &aDateFormat, const QString &aTimeFormat, TDateTime aDateTime);

// A date printed over the caption "اليوم الشهر السنة", which reads right to left: the year first, so
// that year, month and day stand from left to right under their words. A day-first "dd/mm/yyyy" is
// turned round ("yyyy/mm/dd"); any other text comes back as it is.
QString DateInCaptionOrder(const QString &aText);

}  // namespace zel
