/*
 * Checks the yearly lines of the exemption statements and maps cell lines to them. A page's
 * ExemptionYearSpec supplies the cell codes, the texts and the switches for the optional checks.
 * CheckExemptionYear reads the year and its profit from the page context, adds at most one error
 * row for a line and returns the text to write, which is the entered year even when a check after
 * the range check fails.
 */
#include "declaration/pages/exemption_years.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"

namespace zel {

namespace {

constexpr qint64 kFirstYear = 2000;
constexpr qint64 kLastYear = 2080;
const char *const kInvalidYear = "سنة غير صالحة ";
const char *const kLastYearRule = "السنة الأخيرة يجب أن تكون أصغر أو تساوي سنة التصريح";

}  // namespace

// Indexed by line - 1. The number added in each sequence text is that same index, so it has to
// stay in step with the aStartYear + aLine - 1 test in CheckExemptionYear.
const ExemptionYearLabels kStartYearLabels[10] = {
    {"سنة سطر 1", "سطر 1", "على خانة السنة أن تساوي سنة الإقتطاع"},
    {"سنة سطر 2", "سطر 2", "على خانة السنة أن تساوي سنة الإقتطاع +1"},
    {"سنة سطر 3", "سطر 3", "على خانة السنة أن تساوي سنة الإقتطاع +2"},
    {"سنة سطر 4", "سطر 4", "على خانة السنة أن تساوي سنة الإقتطاع +3"},
    {"سنة سطر 5", "سطر 5", "على خانة السنة أن تساوي سنة الإقتطاع +4"},
    {"سنة سطر 6", "سطر 6", "على خانة السنة أن تساوي سنة الإقتطاع +5"},
    {"سنة سطر 7", "سطر 7", "على خانة السنة أن تساوي سنة الإقتطاع +6"},
    {"سنة سطر 8", "سطر 8", "على خانة السنة أن تساوي سنة الإقتطاع +7"},
    {"سنة سطر 9", "سطر 9", "على خانة السنة أن تساوي سنة الإقتطاع +8"},
    {"سنة سطر 10", "سطر 10", "على خانة السنة أن تساوي سنة الإقتطاع +9"},
};

std::optional<ExemptionCell> LocateExemptionCell(const ExemptionYearSpec &aSpec, int aCellLine) {
    const int offset = aCellLine - aSpec.FirstCellLine;
    if (offset < 0 || offset >= 4 * aSpec.Lines) return std::nullopt;
    return ExemptionCell{offset / 4 + 1, offset % 4 + 1};
}

std::optional<qint64> ExemptionNumber(const QString &aText) { return ParseWholeNumber(aText); }

QString CheckExemptionYear(PageContext &aContext, const ExemptionYearSpec &aSpec, int aLine, qint64 aStartYear) {
    const ExemptionYearLabels &labels = aSpec.Labels[aLine - 1];
    const QString statement = QString::fromUtf8(aSpec.Statement);
    const QString year = aContext.GetLocationIdentif(aSpec.YearCode(aLine));
    const std::optional<qint64> value = ExemptionNumber(year);

    // A text that is not a whole number cannot be a year.
    if (!year.isEmpty() && (!value || *value < kFirstYear || *value > kLastYear)) {
        aContext.AddDeclarationError(statement, kInvalidYear, "سنة غير صالحة", labels.Year);
        return QStringLiteral("0");
    }
    const QString written = year.isEmpty() ? QStringLiteral("0") : year;
    const bool sequenceFails = year.isEmpty() ? aLine == 1 && aSpec.FirstYearRequired
                                              : *value != aStartYear + aLine - 1;
    if (sequenceFails) {
        const int cellLine = aSpec.FirstCellLine + 4 * (aLine - 1);
        aContext.AddDeclarationError(statement, labels.Sequence, labels.Line,
                                     aSpec.SequenceXmlIsCellLine ? QString::number(cellLine) : QString());
        return written;
    }
    if (!aSpec.LastYearAndCompleteness) return written;
    if (!year.isEmpty() && *value > aContext.DeclarationYear()) {
        // A year past the declaration year is reported only on the last filled line; if a later
        // line has a year, this one goes on to the completeness check. On the last yearly line the
        // loop does not run and the year counts as last.
        bool laterEmpty = true;
        for (int m = aLine + 1; m <= aSpec.Lines && laterEmpty; ++m)
            laterEmpty = aContext.GetLocationIdentif(aSpec.YearCode(m)).isEmpty();
        if (laterEmpty) {
            // Line 1 has its rule and problem texts the other way round.
            if (aLine == 1)
                aContext.AddDeclarationError(statement, kInvalidYear, kLastYearRule, labels.Year);
            else
                aContext.AddDeclarationError(statement, kLastYearRule, kInvalidYear, labels.Year);
            return written;
        }
    }
    const bool hasProfit = aContext.GetLocationAmount(aSpec.ProfitCode(aLine)) != 0;
    // The two flags are equal in just the two incomplete cases: no year but a profit, or a year
    // without a profit. A negative profit counts as a profit.
    if (year.isEmpty() == hasProfit) aContext.AddDeclarationError(statement, "سطر غير كامل", labels.Line, QString());
    return written;
}

}  // namespace zel
