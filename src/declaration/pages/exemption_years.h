#pragma once
// The yearly lines shared by the exemption statements 32, 33 and 34: each yearly line owns four
// consecutive cell lines (year, profit, deducted or exempted amount, balance or reduced tax), and its
// year is checked against the start year of the exemption, the declaration year and its profit. A
// page describes its lines, and the texts its rows name each line by, as constant data; the year
// checks live here.

#include <QString>
#include <optional>

#include "core/values/amount.h"

namespace zel {

class PageContext;

// What names yearly line n in the error rows, as the page's label tables give it.
struct ExemptionYearLabels {
    const char *Year;      // "سنة سطر 1"
    const char *Line;      // "سطر 1"
    const char *Sequence;  // the rule text of the sequence check
};

// Ten yearly lines whose years run on from the start year (statements 32 and 33).
extern const ExemptionYearLabels kStartYearLabels[10];

struct ExemptionYearSpec {
    const char *Statement;  // "ش32"
    int Lines;              // yearly lines, 1 to Lines
    int FirstCellLine;      // the year cell line of yearly line 1; line n starts 4 (n - 1) later
    QString (*YearCode)(int aLine);
    QString (*ProfitCode)(int aLine);  // for the completeness check
    // An empty year fails the sequence check on line 1 (else an empty year passes everywhere).
    bool FirstYearRequired;
    // The last-year and completeness checks follow the sequence check.
    bool LastYearAndCompleteness;
    // The sequence row's XML cell is the year's cell line (else empty).
    bool SequenceXmlIsCellLine;
    const ExemptionYearLabels *Labels;  // [Lines]
};

// The yearly line and column (1 to 4) a cell line belongs to.
struct ExemptionCell {
    int Line;
    int Column;
};
std::optional<ExemptionCell> LocateExemptionCell(const ExemptionYearSpec &aSpec, int aCellLine);

// Checks the year of yearly line n against the start year, stopping at the first failure, and gives
// the text to write: the year, or "0" when it is empty or out of range (or not a whole number).
//   range     a given year outside 2000 to 2080
//   sequence  a given year other than the start year + n - 1; an empty year on line 1 when required
//   last year a given year after the declaration year with every later year empty
//   complete  an empty year with a profit, or a year with a profit of 0
QString CheckExemptionYear(PageContext &aContext, const ExemptionYearSpec &aSpec, int aLine, qint64 aStartYear);

// A start year or a period as the pages read them: a whole number, none for any other text.
std::optional<qint64> ExemptionNumber(const QString &aText);

}  // namespace zel
