/*
 * Turns day numbers into date parts and text. FormatDateTime builds a Formatter, which splits the
 * value once into date and time and then walks the format from left to right, taking one directive
 * per step. A directive that stands for a stored format re-enters run one level deeper.
 * DateTimeToStrFmt takes the same path with its own copy of the process formats.
 */
#include "core/values/dates.h"

#include <QRegularExpression>

#include <cmath>

namespace zel {

namespace {

// Both day tables are indexed by QDate::dayOfWeek() - 1, so Monday must stay first.
const char *const kShortDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kLongDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char *const kShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kLongMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

QString num(int aValue, int aDigits) { return QString::number(aValue).rightJustified(aDigits, QLatin1Char('0')); }

// Compares after rounding to milliseconds, so a fraction under half a millisecond counts as no
// time and "c" prints the date alone.
bool hasTime(TDateTime aValue) { return QTimeFromDateTime(aValue).msecsSinceStartOfDay() != 0; }

class Formatter {
public:
    Formatter(TDateTime aValue, const ZelFormatSettings &aFormats)
        : m_value(aValue), m_date(QDateFromDateTime(aValue)), m_time(QTimeFromDateTime(aValue)), m_fs(aFormats) {}

    QString run(const QString &aFormat, int aDepth) {
        QString out;
        // A stored format naming another stored format ("c" inside the short date format) stops here.
        if (aDepth > 2) return out;
        const QString f = aFormat;
        const qsizetype n = f.size();
        // Decided over the whole format before the scan, because the hour usually stands ahead of
        // its marker: at 15:00, "hh:nn am/pm" must already give 03 when it reaches hh. A nested
        // format is judged by its own text.
        const bool twelveHour = usesAmPm(f);
        // Tells minutes from months for m and mm. Quoted text, separators, markers and literals
        // use continue and so skip the update at the end of the loop: in "hh:mm mm" the first mm
        // prints minutes, which clears the flag, and the second prints the month.
        bool lastWasHour = false;
        qsizetype i = 0;
        // Counts the equal letters from i on, in either case. The branches below take only as many
        // as they understand and leave the rest for the next step: "mmmmm" gives the long month
        // name and then the month number.
        auto runOf = [&](QChar c) {
            qsizetype k = i;
            while (k < n && f[k].toLower() == c) ++k;
            return k - i;
        };
        auto startsWith = [&](const char *s) { return f.mid(i).startsWith(QLatin1String(s), Qt::CaseInsensitive); };
        while (i < n) {
            const QChar c = f[i];
            const QChar lc = c.toLower();
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                // A quote that is never closed takes the rest of the format as text.
                const qsizetype end = f.indexOf(c, i + 1);
                out += f.mid(i + 1, end < 0 ? -1 : end - i - 1);
                i = end < 0 ? n : end + 1;
                continue;
            }
            if (c == QLatin1Char('/')) { out += m_fs.dateSeparator; ++i; continue; }
            if (c == QLatin1Char(':')) { out += m_fs.timeSeparator; ++i; continue; }
            // An "a" that begins none of the three markers falls through to the switch and is
            // copied as a literal.
            if (lc == QLatin1Char('a')) {
                // The marker keeps the letter case the format gives it.
                if (startsWith("am/pm")) { out += f.mid(m_time.hour() < 12 ? i : i + 3, 2); i += 5; continue; }
                if (startsWith("a/p")) { out += f[m_time.hour() < 12 ? i : i + 2]; i += 3; continue; }
                if (startsWith("ampm")) { out += m_time.hour() < 12 ? m_fs.timeAMString : m_fs.timePMString; i += 4; continue; }
            }
            const qsizetype len = runOf(lc);
            bool isHour = false;
            switch (lc.unicode()) {
            case 'c':
                out += run(m_fs.shortDateFormat, aDepth + 1);
                if (hasTime(m_value)) out += QLatin1Char(' ') + run(m_fs.longTimeFormat, aDepth + 1);
                i += 1;
                break;
            case 'd':
                if (len >= 6) out += run(m_fs.longDateFormat, aDepth + 1);
                else if (len == 5) out += run(m_fs.shortDateFormat, aDepth + 1);
                else if (len == 4) out += QLatin1String(kLongDayNames[m_date.dayOfWeek() - 1]);
                else if (len == 3) out += QLatin1String(kShortDayNames[m_date.dayOfWeek() - 1]);
                else out += num(m_date.day(), static_cast<int>(len));
                i += std::min<qsizetype>(len, 6);
                break;
            case 'm':
                // Only m and mm can mean minutes; mmm and mmmm are month names even right after an
                // hour.
                if (lastWasHour && len <= 2) out += num(m_time.minute(), static_cast<int>(len));
                else if (len >= 4) out += QLatin1String(kLongMonthNames[m_date.month() - 1]);
                else if (len == 3) out += QLatin1String(kShortMonthNames[m_date.month() - 1]);
                else out += num(m_date.month(), static_cast<int>(len));
                i += std::min<qsizetype>(len, 4);
                break;
            case 'y':
                // A single y gives two digits like yy, and yyy gives four like yyyy.
                out += len <= 2 ? num(m_date.year() % 100, 2) : num(m_date.year(), 4);
                i += len <= 2 ? len : std::min<qsizetype>(len, 4);
                break;
            case 'h': {
                int h = m_time.hour();
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
                out += num(h, len >= 2 ? 2 : 1);
                i += std::min<qsizetype>(len, 2);
                isHour = true;
                break;
            }
            case 'n': out += num(m_time.minute(), len >= 2 ? 2 : 1); i += std::min<qsizetype>(len, 2); break;
            case 's': out += num(m_time.second(), len >= 2 ? 2 : 1); i += std::min<qsizetype>(len, 2); break;
            case 'z': out += num(m_time.msec(), len >= 3 ? 3 : 1); i += len >= 3 ? 3 : 1; break;
            case 't':
                out += run(len >= 2 ? m_fs.longTimeFormat : m_fs.shortTimeFormat, aDepth + 1);
                i += std::min<qsizetype>(len, 2);
                break;
            default:
                out += c;
                ++i;
                continue;  // a literal keeps "m after h" alive, as in "hh:mm"
            }
            lastWasHour = isHour;
        }
        return out;
    }

private:
    static bool usesAmPm(const QString &aFormat) {
        return aFormat.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
               aFormat.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
               aFormat.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
    }

    TDateTime m_value;
    QDate m_date;
    QTime m_time;
    // Held by reference: the settings must outlive the Formatter, which FormatDateTime uses only
    // within one expression.
    const ZelFormatSettings &m_fs;
};

}  // namespace

TDecodedDate DecodeDateParts(TDateTime aDate) {
    TDecodedDate r;
    // Only exactly 0.0 is the zero date; 0.5, noon of day 0, decodes as 30 December 1899.
    if (aDate == 0.0) {
        r.MonthIndex = 255;
        r.WeekDay = 255;
        return r;
    }
    const QDate d = QDateFromDateTime(aDate);
    r.Day = static_cast<std::uint16_t>(d.day());
    r.Month = static_cast<std::uint16_t>(d.month());
    r.MonthIndex = static_cast<std::uint16_t>(d.month() - 1);
    r.Year = static_cast<std::uint16_t>(d.year());
    r.WeekDay = static_cast<std::uint8_t>(d.dayOfWeek() - 1);
    return r;
}

QString DateToYearStr(TDateTime aDate) {
    // Tested before decoding, since the zero date decodes to Year 0 and would print as "0000".
    if (aDate == 0.0) return QString();
    return ZeroPaddedStr(DecodeDateParts(aDate).Year, 4);
}

QString ZeroPaddedStr(qint64 aValue, int aLength) {
    if (aLength <= 0) return QString();
    if (aValue <= 0) return QString(aLength, QLatin1Char('0'));
    // Padding comes first, then the cut from the left: at length 3, 7 gives "007" and 12345 gives
    // "345".
    return QString::number(aValue).rightJustified(aLength, QLatin1Char('0')).right(aLength);
}

QString FormatDateTime(const QString &aFormat, TDateTime aDateTime, const ZelFormatSettings &aFormats) {
    return Formatter(aDateTime, aFormats).run(aFormat.isEmpty() ? QStringLiteral("c") : aFormat, 0);
}

QString DateTimeToStrFmt(const QString &aDateFormat, const QString &aTimeFormat, TDateTime aDateTime) {
    // A copy, so the process-wide formats stay as they are. The "c" directive reads exactly the
    // two fields replaced here, the short date and the long time format.
    ZelFormatSettings formats = ProcessFormats();
    formats.shortDateFormat = aDateFormat;
    if (!aTimeFormat.isEmpty()) formats.longTimeFormat = aTimeFormat;
    return FormatDateTime(QStringLiteral("c"), aDateTime, formats);
}

QString DateInCaptionOrder(const QString &aText) {
    // Compiled once and shared by later calls. The captured digits are reused as typed, neither
    // padded nor checked as a date: " 5/1/2024 " becomes "2024/1/5", and the surrounding blanks
    // are dropped.
    static const QRegularExpression dayFirst(QStringLiteral("^\\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})\\s*$"));
    const QRegularExpressionMatch m = dayFirst.match(aText);
    if (!m.hasMatch()) return aText;
    return m.captured(3) + u'/' + m.captured(2) + u'/' + m.captured(1);
}

}  // namespace zel
