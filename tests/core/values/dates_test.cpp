/*
 * Checks how date values are split into parts and printed as text. A date value is a count of days
 * whose fraction is the time of day, so one fixed moment serves the date, time and millisecond
 * checks alike. Texts come from format strings, and FormatDateTime uses the process formats unless
 * the call passes its own. The expected texts rest on those process formats staying at dd/mm/yyyy,
 * so a test that altered them would upset the others.
 */
#include <gtest/gtest.h>

#include "core/values/dates.h"

using namespace zel;

namespace {
// Tuesday 5 March 2024, 18:07:09.250.
const TDateTime kMoment = EncodeDate(2024, 3, 5) + (18 * 3600 + 7 * 60 + 9.25) / 86400.0;
}  // namespace

TEST(Dates, DecodeDateParts) {
    // Zero stands for no date: the parts are 0, and the two zero-based indexes give 255, which no
    // real month or weekday can have.
    const TDecodedDate zero = DecodeDateParts(0.0);
    EXPECT_EQ(zero.Day, 0);
    EXPECT_EQ(zero.MonthIndex, 255);
    EXPECT_EQ(zero.Year, 0);
    EXPECT_EQ(zero.Month, 0);
    EXPECT_EQ(zero.WeekDay, 255);

    const TDecodedDate d = DecodeDateParts(kMoment);
    EXPECT_EQ(d.Day, 5);
    EXPECT_EQ(d.MonthIndex, 2);
    EXPECT_EQ(d.Year, 2024);
    EXPECT_EQ(d.Month, 3);
    // Weekdays count from Monday as 0, so this Tuesday is 1 and Sunday 10 March is 6.
    EXPECT_EQ(d.WeekDay, 1);
    EXPECT_EQ(DecodeDateParts(EncodeDate(2024, 3, 10)).WeekDay, 6);
    EXPECT_EQ(DecodeDateParts(EncodeDate(2024, 3, 4)).WeekDay, 0);
}

TEST(Dates, YearAndZeroPadding) {
    EXPECT_EQ(DateToYearStr(0.0), QString());
    EXPECT_EQ(DateToYearStr(EncodeDate(2024, 3, 5)), QStringLiteral("2024"));
    EXPECT_EQ(DateToYearStr(EncodeDate(99, 1, 1)), QStringLiteral("0099"));

    // The length is exact: longer numbers keep their last digits (12345 at 3 gives 345), and a
    // negative value gives zeros only.
    const struct { qint64 value; int length; const char *text; } cases[] = {
        {7, 3, "007"}, {12345, 3, "345"}, {0, 4, "0000"}, {-5, 3, "000"}, {42, 0, ""}, {42, 2, "42"},
    };
    for (const auto &c : cases) EXPECT_EQ(ZeroPaddedStr(c.value, c.length), QString::fromLatin1(c.text)) << c.value;
}

TEST(Dates, FormatDateTimeDirectives) {
    const struct { const char *format; const char *text; } cases[] = {
        {"dddd, MMMM dd, yyyy", "Tuesday, March 05, 2024"},
        {"ddd d mmm yy", "Tue 5 Mar 24"},
        {"d/m/yy", "5/3/24"},
        {"yyyymmdd", "20240305"},
        {"hh:mm", "18:07"},                  // m after h is the minute
        {"hh:nn:ss.zzz", "18:07:09.250"},
        {"h:nn am/pm", "6:07 pm"},
        {"h:nn AMPM", "6:07 PM"},
        {"'dd' dd \"mm\"", "dd 05 mm"},
        {"ddddd", "05/03/2024"},
        {"dddddd", "Tuesday, March 05, 2024"},
        {"t", "18:07"},
        {"tt", "18:07:09"},
        {"c", "05/03/2024 18:07:09"},
    };
    for (const auto &c : cases) EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.format), kMoment), QString::fromLatin1(c.text)) << c.format;

    // A changed copy, so the process formats stay as they are. The "/" and ":" of a format are
    // placeholders that print as these separators.
    ZelFormatSettings other = ProcessFormats();
    other.dateSeparator = QLatin1Char('-');
    other.timeSeparator = QLatin1Char('.');
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm hh:nn"), kMoment, other), QStringLiteral("05-03 18.07"));
    // "c" expands to the short date format, here "c" again, so the expansion has to be cut off.
    // Only its ending is checked, not the text.
    other.shortDateFormat = QStringLiteral("c");  // a format naming itself ends
    EXPECT_NO_THROW(FormatDateTime(QStringLiteral("c"), kMoment, other));
}

TEST(Dates, DateTimeToStrFmtUsesItsFormatsForOneCallOnly) {
    const TDateTime day = EncodeDate(2024, 3, 5);
    // An empty time format still prints a time when the value has a fraction: 0.75 of a day is
    // 18:00:00.
    const struct { const char *date; const char *time; TDateTime value; const char *text; } cases[] = {
        {"yyyymmdd", "", day, "20240305"},
        {"yy", "", day, "24"},
        {"yyyy-mm-dd", "", day, "2024-03-05"},
        {"dd/mm/yyyy", "", day + 0.75, "05/03/2024 18:00:00"},  // a time only when the value has one
        {"dd/mm/yyyy", "hh:nn", day + 0.75, "05/03/2024 18:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateTimeToStrFmt(QString::fromLatin1(c.date), QString::fromLatin1(c.time), c.value), QString::fromLatin1(c.text)) << c.date;
    // The date formats passed above must not have stayed in the process formats.
    EXPECT_EQ(ProcessFormats().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), day), QStringLiteral("05/03/2024"));
}
