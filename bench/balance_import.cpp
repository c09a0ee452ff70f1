// Importing a balance file of 5,000 and 20,000 nine-character accounts (flagged variant) into a new
// year whose year before holds the same accounts, with 1,000 cell records carried over, against a
// raw SQLite baseline that does the same work: it parses the file, reads the template chart and
// the year before, applies the same checks (totals, repeated accounts), checks every chart code
// with a prepared statement, and inserts the rows, the missing chart codes and the carried cell
// records with prepared statements in one transaction. Prints the ratios and the growth.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <charconv>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "accounts/bal_import.h"
#include "bench_company.h"
#include "measure.h"
#include "ratio_reporter.h"

using namespace zel;
using namespace zel::bench;

namespace {

// Run times one import per iteration on a company that Reset has just put back to the same
// starting state, so both sides meet an empty year and an empty chart. Company builds the file's
// bytes once and keeps them; ProgramImport hands them to ImportBalanceFile, while RawImport cuts
// them into views, refuses bad input before it opens a transaction, and then writes. CompanyOf
// gives both sides the same company for a given size. main releases the companies while the Qt
// application object still exists.
constexpr int kYear = 2024;
constexpr int kCells = 1000;

// Account i's row of the year before.
BalanceRow PreviousYearRow(const QStringList &aTemplates, int i) {
    const QByteArray code = AccountCode(aTemplates, i);
    // Four equal amounts keep the year before balanced. They cycle from 0 to 9: i = 8 gives 1 *
    // 1.5 = 1.5.
    const double amount = i % 7 * 1.5;
    return BalanceRow{code, "n", code.left(3), {amount, amount, amount, amount}, 0};
}

// Only the year before gets balance rows, so the import has kYear to create. aRows has to be even:
// an odd count leaves the last debit without its credit, and RawImport then refuses the file on
// its totals.
struct Company : BenchCompany {
    int rows;
    QByteArray file;

    // The capture reads the template codes once for all rows instead of once per account.
    explicit Company(int aRows)
        : BenchCompany(aRows, kYear, {kYear - 1}, [t = ThreeCharTemplates()](int i) { return PreviousYearRow(t, i); }),
          rows(aRows) {
        ws.TableBalance->SetActive(true);
        ws.TableChart->SetActive(true);
        ws.TableTemplateChart->SetActive(true);
        WriteCarriedCells(Db(), kYear - 1, kCells);

        // A balanced file: each debit line is followed by a credit line of the same amount.
        const QStringList templates = ThreeCharTemplates();
        for (int i = 0; i < aRows; ++i) {
            // Integer division gives both lines of a pair the same amount: i = 2 and i = 3 give 1
            // * 2.5 + 1 = 3.5, written as " 3.5 0 3.5 0" and " 0 3.5 0 3.5".
            const QByteArray amount = QByteArray::number(i / 2 % 5 * 2.5 + 1);
            file += AccountCode(templates, i) +
                    (i % 2 ? " 0 " + amount + " 0 " + amount : ' ' + amount + " 0 " + amount + " 0") + "\r\n";
        }
        // A closing line that is no account: RawImport parses it like the others but does not keep
        // it.
        file += "!@#$%^&* 0 0 0 0\r\n";
    }
    // Back to before the import: no year, no chart codes.
    void Reset() {
        sqlite3 *db = Db();
        Exec(db, "BEGIN");
        // The year is spelled out in these statements and has to change together with kYear.
        Exec(db, "DELETE FROM Balance WHERE YEAR = 2024");
        Exec(db, "DELETE FROM AccComponents WHERE YEAR = 2024");
        Exec(db, "DELETE FROM Chart");
        Exec(db, "COMMIT");
        // The deletes went straight to SQLite, past the table objects, so these are refreshed
        // before the next import uses them.
        ws.TableBalance->refresh();
        ws.TableChart->refresh();
    }
};

bool ProgramImport(Company &c) {
    BalImportRequest request;
    request.variant = BalImportVariant::Flagged;
    // Supplies the year through the callback, so the import runs without asking anyone.
    request.chooseYear = [] { return std::optional<int>(kYear); };
    return ImportBalanceFile(c.ws, c.file, request).imported;
}

// ---- the raw baseline ----

struct RawLine {
    // Points into the company's file bytes, which must stay unchanged while the lines are in use.
    std::string_view code;
    std::int64_t amounts[4];  // ten-thousandths
};

bool IsSeparator(char ch) { return ch == ' ' || ch == ',' || ch == ';'; }

// An amount with "." as decimal point, in ten-thousandths.
bool ParseAmount(std::string_view aText, std::int64_t &aOut) {
    // The sign is kept apart and applied at the end, because "-0.5" has the whole part 0, which
    // cannot carry it.
    const bool negative = !aText.empty() && aText[0] == '-';
    if (!aText.empty() && (aText[0] == '-' || aText[0] == '+')) aText.remove_prefix(1);
    std::int64_t units = 0;
    const auto [end, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), units);
    // At least one digit is needed before the point, so ".5" is refused while "5." passes as 5. A
    // whole part too large for 64 bits is refused too.
    if (ec != std::errc() || end == aText.data()) return false;
    std::int64_t frac = 0;
    int digits = 0;
    const char *p = end;
    if (p != aText.data() + aText.size()) {
        if (*p++ != '.') return false;
        for (; p != aText.data() + aText.size(); ++p) {
            if (*p < '0' || *p > '9') return false;
            // Digits after the fourth are still checked but dropped without rounding: "1.23456"
            // becomes 12345.
            if (digits < 4) frac = frac * 10 + (*p - '0'), ++digits;
        }
    }
    // Pads the fraction to four digits: "3.5" has frac 5, which becomes 5000, and the result is
    // 35000.
    for (; digits < 4; ++digits) frac *= 10;
    aOut = (units * 10000 + frac) * (negative ? -1 : 1);
    return true;
}

// NULL comes back as an empty string. The text is copied because SQLite's own buffer is gone after
// the next step, reset or finalize.
std::string Text(sqlite3_stmt *aSt, int aCol) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(aSt, aCol));
    return text ? std::string(text, size_t(sqlite3_column_bytes(aSt, aCol))) : std::string();
}

// Reads, checks and writes as the program does; false when the file is refused.
bool RawImport(Company &c) {
    // The file's lines.
    std::vector<RawLine> lines;
    const std::string_view all(c.file.constData(), size_t(c.file.size()));
    for (size_t pos = 0; pos < all.size();) {
        size_t end = all.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(pos, end - pos);
        // "\r\n" counts as one line end, a lone "\r" or "\n" as well. On a last line without an
        // end, pos goes past the size and the loop stops.
        pos = end < all.size() && all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? end + 2 : end + 1;
        std::string_view fields[5];
        int n = 0;
        // Runs of separators count as one, so no field is empty. Reading stops at the fifth field,
        // and whatever follows it on the line is ignored.
        for (size_t i = 0; i < line.size() && n < 5;) {
            while (i < line.size() && IsSeparator(line[i])) ++i;
            const size_t start = i;
            while (i < line.size() && !IsSeparator(line[i])) ++i;
            if (i > start) fields[n++] = line.substr(start, i - start);
        }
        if (n == 0) continue;
        // Blank lines are skipped, but one line with too few fields refuses the whole file.
        if (n < 5) return false;
        RawLine raw{fields[0], {}};
        for (int k = 0; k < 4; ++k)
            if (!ParseAmount(fields[k + 1], raw.amounts[k])) return false;
        if (fields[0] != "!@#$%^&*") lines.push_back(raw);
    }

    sqlite3 *db = c.Db();
    sqlite3_stmt *st = nullptr;
    // The template chart's names.
    std::unordered_map<std::string, std::string> templ;
    sqlite3_prepare_v2(db, "SELECT CODE, NAME FROM ChartTemplate", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) templ.emplace(Text(st, 0), Text(st, 1));
    sqlite3_finalize(st);

    // The checks of the save: the totals, no account twice.
    std::int64_t sums[4] = {};
    // Holds views of the codes rather than copies; a second insert of the same code fails and
    // refuses the file.
    std::unordered_set<std::string_view> seen;
    for (const RawLine &line : lines) {
        for (int k = 0; k < 4; ++k) sums[k] += line.amounts[k];
        if (!seen.insert(line.code).second) return false;
    }
    // Compares debit with credit in whole hundredths, cutting off the rest: 10049 and 10000 both
    // give 100 and agree, 10100 gives 101 and does not.
    if (sums[0] / 100 != sums[1] / 100 || sums[2] / 100 != sums[3] / 100) return false;

    // The year before, summed by account.
    std::unordered_map<std::string, std::array<std::int64_t, 4>> previous;
    sqlite3_prepare_v2(db, "SELECT ACCCODE, DEBIT, CREDIT, SOLDEDB, SOLDECR FROM Balance WHERE YEAR = ?", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kYear - 1);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // A new account starts from four zeros, and further rows of the same account add to it.
        std::array<std::int64_t, 4> &sum = previous[Text(st, 0)];
        for (int k = 0; k < 4; ++k) sum[k] += sqlite3_column_int64(st, k + 1);
    }
    sqlite3_finalize(st);

    // Every refusal lies above this line, so no early return leaves a transaction open. IMMEDIATE
    // takes the write lock now, before the look at the year and the inserts that depend on it.
    Exec(db, "BEGIN IMMEDIATE");
    sqlite3_prepare_v2(db, "SELECT 1 FROM Balance WHERE YEAR = ? LIMIT 1", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kYear);
    // Has to be read before the first insert, since the new rows would make the year look present
    // and the cells would not be carried over.
    const bool replacing = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    sqlite3_stmt *insert = nullptr, *inChart = nullptr, *addChart = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Balance (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, "
                       "CREDITPREVYEAR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, CHARTCODE, NOTINTEMPLATE, EQUIVACCOUNT, "
                       "TEMPLATEACCOUNT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "SELECT NAME FROM Chart WHERE CODE = ?", -1, &inChart, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Chart (CODE, NAME) VALUES (?, ?)", -1, &addChart, nullptr);
    int lineNo = 0;
    for (const RawLine &line : lines) {
        ++lineNo;
        const std::string code(line.code);
        // Flagged: a whole template account, a code under a three-character one, or flagged.
        const bool isT = templ.count(code) != 0;
        // With 601 in the template, "601100030" falls under it and gets 601 as template account.
        // Codes that start with 451 are left out of this rule and end up flagged unless the whole
        // code is in the template.
        const bool isP = !isT && code.size() >= 4 && code.compare(0, 3, "451") != 0 && templ.count(code.substr(0, 3)) != 0;
        const std::string templateAccount = isT ? code : isP ? code.substr(0, 3) : std::string();
        // SQLITE_STATIC makes no copy, so the bound strings must live until the step. They are
        // locals of this pass, and each pass binds anew before stepping.
        sqlite3_bind_text(inChart, 1, code.data(), int(code.size()), SQLITE_STATIC);
        const bool known = sqlite3_step(inChart) == SQLITE_ROW;
        // Copied before the reset below, which invalidates the column's text.
        const std::string name = known ? Text(inChart, 0) : std::string();
        sqlite3_reset(inChart);
        // After Reset the chart is empty and the file repeats no account, so in this benchmark
        // each line adds its code, with a NULL name.
        if (!known) {
            sqlite3_bind_text(addChart, 1, code.data(), int(code.size()), SQLITE_STATIC);
            sqlite3_bind_null(addChart, 2);
            sqlite3_step(addChart);
            sqlite3_reset(addChart);
        }
        const auto prev = previous.find(code);
        sqlite3_bind_int(insert, 1, lineNo);
        sqlite3_bind_int(insert, 2, kYear);
        sqlite3_bind_text(insert, 3, code.data(), int(code.size()), SQLITE_STATIC);
        if (name.empty()) sqlite3_bind_null(insert, 4);
        else sqlite3_bind_text(insert, 4, name.data(), int(name.size()), SQLITE_STATIC);
        // Parameters 5 to 8 take this year's amounts and 9 to 12 the same columns of the year
        // before: k = 2 fills 7 and 11. An account without rows in that year gets zeros.
        for (int k = 0; k < 4; ++k) {
            sqlite3_bind_int64(insert, 5 + k, line.amounts[k]);
            sqlite3_bind_int64(insert, 9 + k, prev == previous.end() ? 0 : prev->second[size_t(k)]);
        }
        sqlite3_bind_text(insert, 13, code.data(), int(code.size()), SQLITE_STATIC);
        // Stores 1 for an account with no template account, whose two template columns then stay
        // NULL.
        sqlite3_bind_int(insert, 14, templateAccount.empty());
        if (templateAccount.empty()) {
            sqlite3_bind_null(insert, 15);
            sqlite3_bind_null(insert, 16);
        } else {
            sqlite3_bind_text(insert, 15, templateAccount.data(), int(templateAccount.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 16, templateAccount.data(), int(templateAccount.size()), SQLITE_STATIC);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(inChart);
    sqlite3_finalize(addChart);
    // Only a year that had no rows takes over the cell lists, because the carrying over first
    // deletes that year's cell records.
    if (!replacing) RawCarryCells(db, kYear);
    Exec(db, "COMMIT");
    return true;
}

void Run(benchmark::State &state, bool aProgram) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Needed before each pass: without it, a second import would find the year and the chart
        // codes already there and do different work. The pause keeps it out of the time.
        c.Reset();
        state.ResumeTiming();
        bool imported = false;
        Measure([&] { imported = aProgram ? ProgramImport(c) : RawImport(c); });
        // A refused file stops early, so its time must not pass for that of an import.
        if (!imported) state.SkipWithError("import refused");
    }
    state.counters["rows"] = c.rows;
}

void Import_Program(benchmark::State &state) { Run(state, true); }
void Import_Raw(benchmark::State &state) { Run(state, false); }

BENCHMARK(Import_Program)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(Import_Raw)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        // The names and sizes have to match the registered benchmarks.
        reporter.PrintRatios("import/raw in time (the figure of record is the instruction count, goal: at most 1.3); lines",
                             "Import_Program", "Import_Raw", 5000, 20000);
    });
    // The companies sit in a static map that would otherwise outlive app.
    FreeCompanies<Company>();
    benchmark::Shutdown();
    return 0;
}
