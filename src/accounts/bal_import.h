#pragma once
// Import of the trial balance the accounting package VEXA exports as a ".BAL" text file: a strict
// reader, the plan of the four import variants (pure), and the writing of a plan into a year in one
// transaction. The file is outside input: a bad one is refused with the line at fault.

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <variant>

#include "core/values/amount.h"

namespace zel {

class TZelWorkspace;

// Larger files are refused before they are read.
inline constexpr qint64 kMaxBalFileBytes = 32LL * 1024 * 1024;
// Codes are stored in columns of this many characters.
inline constexpr int kBalCodeWidth = 9;
// An amount (and any sum of amounts) must not pass the largest amount, in ten-thousandths, either way.
inline constexpr std::int64_t kBalAmountLimit = TAmount::kLargestScaled;
inline constexpr char kBalTrailerMarker[] = "!@#$%^&*";

// The first line of the refusal message.
QString BalNotAFileMessage();
// The refusal of a file over kMaxBalFileBytes, with the limit.
QString BalTooLargeMessage();

struct BalFileError {
    int line = 0;  // 1-based; 0 when the fault belongs to no line
    QString reason;
    bool cancelled = false;  // the user stopped the import: nothing to tell
    bool operator==(const BalFileError &) const = default;
};

struct BalFileLine {
    int lineNo = 0;
    QString code;
    std::array<TAmount, 4> amounts;  // debit, credit, debit balance, credit balance
    bool moreFields = false;  // fields after the fifth (amounts written with thousands separators split so)
};

// How far the import has gone, told now and then; false from the listener stops it.
enum class BalImportPhase { Reading, Checking, Asking, Writing };
struct BalImportProgress {
    BalImportPhase phase = BalImportPhase::Reading;
    qint64 done = 0;   // characters read, lines checked, rows written
    qint64 total = 0;
    int lines = 0;     // lines read, file lines written as rows
    int lineTotal = 0; // writing: the file lines to write as rows
};
using BalProgressListener = std::function<bool(const BalImportProgress &)>;

struct BalFile {
    QList<BalFileLine> lines;
    std::array<TAmount, 4> totals;
    int trailerLine = 0;
};

using BalReadResult = std::variant<BalFile, BalFileError>;

// Decodes the bytes (UTF-8 or UTF-16 after a byte-order mark, else code page 1256) and reads them.
BalReadResult ReadBalFile(QByteArrayView aBytes, const BalProgressListener &aProgress = {});
// One amount: an optional sign, digits, optionally "." and digits; rounded to ten-thousandths.
std::optional<TAmount> ParseBalAmount(QStringView aText, bool *aOutOfRange = nullptr);

// The origin check of the control totals: every amount's integer part turned into a number by the
// digit rule, summed per column, the sums scaled by the factor and truncated.
struct ControlTotalRule {
    std::function<std::int64_t(std::int64_t aIntegerPart)> digitValue;
    long double factor = 1;
};
// True without a rule (none is known for the format).
bool BalanceFileTotalsMatch(const BalFile &aFile, const ControlTotalRule *aRule);

enum class BalImportVariant { Plain, Grouped, Flagged, GroupedFlagged };
BalImportVariant BalImportVariantOf(bool aGroup, bool aKeepNonTemplate);

struct ImportRow {
    int line = 0;  // LINE
    QString code;
    QString name;
    std::array<TAmount, 4> amounts;
    bool notInTemplate = false;
    QString templateAccount;
    bool operator==(const ImportRow &) const = default;
};

struct ChartAddition {
    QString code;
    QString name;
    bool operator==(const ChartAddition &) const = default;
};

struct ImportPlan {
    QString heading;
    QList<ImportRow> rows;
    QList<int> rowFileLines;  // the file line of each row (its first, for merged rows)
    QList<ChartAddition> chartAdditions;  // in order, each code once and absent from the chart
    QStringList listed;
};

// Code to name.
using ChartNames = QHash<QString, QString>;
using PlanResult = std::variant<ImportPlan, BalFileError>;

// aGroupLength is used by the grouped variants only (3 to 8). Stopped by the listener, the result is
// a cancelled error.
PlanResult PlanBalanceImport(const QList<BalFileLine> &aLines, BalImportVariant aVariant, int aGroupLength,
                             const ChartNames &aTemplateChart, const ChartNames &aChart,
                             const BalProgressListener &aProgress = {});
PlanResult ImportBalancePlain(const QList<BalFileLine> &aLines, const ChartNames &aTemplateChart, const ChartNames &aChart);
PlanResult ImportBalanceGrouped(const QList<BalFileLine> &aLines, int aGroupLength, const ChartNames &aTemplateChart,
                                const ChartNames &aChart);
PlanResult ImportBalanceFlagged(const QList<BalFileLine> &aLines, const ChartNames &aTemplateChart, const ChartNames &aChart);
PlanResult ImportBalanceGroupedFlagged(const QList<BalFileLine> &aLines, int aGroupLength,
                                       const ChartNames &aTemplateChart, const ChartNames &aChart);

// The checks of a typed balance's save on the rows a plan would write: at least one row; the totals
// of debit and credit, and of the two balances, equal as the grid's footers show them; no account twice. The
// refusal is the save's message with the lines concerned; nothing when the rows pass. The listener
// is told of the rows checked (and cannot stop the check).
// The refusal of a plan that places no line of the file: why, and the codes left out (aListed).
QString NoLinePlacedMessage(const QStringList &aListed);
std::optional<QString> ImportPlanRefusal(const ImportPlan &aPlan, const QList<BalFileLine> &aLines,
                                         const BalProgressListener &aProgress = {});

// The names of the company's chart and of the template chart.
ChartNames LoadChartNames(TZelWorkspace &aWs, bool aTemplateChart);

// Appends a code and name the chart lacks (the chart of the workspace's company).
void AddBalanceAccountToChart(TZelWorkspace &aWs, const QString &aCode, const QString &aName);

// Writes the plan as the balance of aYear in one transaction: a year that has rows loses them
// first and keeps its cell records; a new year gets the year before's cell account lists. Raises on
// failure, nothing written. aAfterRow (tests) runs after each row is written.
struct ApplyHooks {
    std::function<void(int aRowIndex)> afterRow;
    BalProgressListener progress;  // stopping rolls everything back (BalImportCancelled)
};
struct BalImportCancelled : std::exception {
    const char *what() const noexcept override { return "import cancelled"; }
};
void ApplyImportPlan(TZelWorkspace &aWs, int aYear, const ImportPlan &aPlan, const ApplyHooks &aHooks = {});

// The rows the design does not know (flagged) take the design account their code had in the latest
// balance before aYear, as a typed row does (CarriedTemplateAccounts): no longer red, nor listed.
void CarryPickedDesignAccounts(TZelWorkspace &aWs, int aYear, ImportPlan &aPlan);

// Whether the year has balance rows.
bool BalanceYearHasRows(TZelWorkspace &aWs, int aYear);

// ---- the driver ----

struct BalImportRequest {
    BalImportVariant variant = BalImportVariant::Flagged;
    int groupLength = 3;
    const ControlTotalRule *rule = nullptr;  // none is known for the format
    // The year chooser (the print-options dialog in import mode); nothing when cancelled.
    std::function<std::optional<int>()> chooseYear;
    ApplyHooks hooks;
};
struct BalImportOutcome {
    bool imported = false;
    bool cancelled = false;
    int year = 0;
    bool newYear = false;
    QString heading;
    QStringList listed;
};
// Reads, checks and plans the file's bytes, asks for the year (and whether to replace its
// balance), then writes. Every refusal and failure is told through the prompt service.
BalImportOutcome ImportBalanceFile(TZelWorkspace &aWs, QByteArrayView aBytes, const BalImportRequest &aRequest);
// The bytes of a ".BAL" file (any case), or nothing after telling why.
std::optional<QByteArray> ReadBalFileBytes(const QString &aPath);

}  // namespace zel
