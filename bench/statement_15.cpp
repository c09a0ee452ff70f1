// Statement 15 as entered (TFCH15) for a company of 5,000 and 10,000 accounts over two years: the
// buffer rebuilt from the print year's trial balance with the year before merged in, the rows
// evaluated, composed and written as a PDF. Against a raw baseline in the same run that copies the
// same Balance rows into the buffer with prepared SQLite statements (the year's rows, then the
// year before's merged by account and design account), reads them back in account order and draws
// the same row texts with QPainter on a QPdfWriter with the same page breaks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "headless.h"
#include "measure.h"
#include "bench_company.h"
#include "core/values/amounts.h"
#include "platform/report/report_output.h"
#include "printing/layouts/fch15.h"
#include "ratio_reporter.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2023;
// One order of nine serves three places: index i here is also index i in Geometry::columns and
// column i of the query PrintRaw draws from. Changing the order in one place puts texts under the
// wrong heading.
const char *const kDetail[] = {"QRDBCode",    "QRDBText1",   "QRDBNom",      "QRDBDebit",   "QRDBCredit",
                               "QRDBSoldeDB", "QRDBSoldeCR", "QRDBSolde1DB", "QRDBSolde1CR"};

// The settings live in the company because each PrintContext holds only a pointer to them; a
// context must therefore not outlive its company.
struct Company : BenchCompany {
    explicit Company(int aAccounts) : BenchCompany(aAccounts, kYear) {}
    PrintRunSettings settings;
    PrintContext Context() {
        settings.PrintYear = QString::number(kYear);
        settings.PrintDepthGret3Digit = true;
        PrintContext context;
        context.settings = &settings;
        context.companyType = QLatin1Char('C');
        context.company = company.get();
        return context;
    }
};

// Where the engine put things, for the baseline to draw the same: the page header's texts, the
// rectangle of each detail column, the row pitch and the rows a page holds.
struct Geometry {
    std::vector<report::DisplayItem> header;
    // Each matching item overwrites the one before, so a column keeps the rectangle of its last
    // row on the first page. Only its left edge and size matter to PrintRaw, which shifts the top
    // away.
    QRectF columns[9];
    qreal firstTop = 0, pitch = 0;
    int rowsPerPage = 0;
};

// Runs the whole engine layout once per company and keeps what the first page shows. A nonzero
// rowsPerPage marks an entry as filled, so later calls are a map lookup.
Geometry &GeometryOf(Company &c) {
    static std::map<Company *, Geometry> geometries;
    Geometry &g = geometries[&c];
    if (g.rowsPerPage) return g;
    PrintContext context = c.Context();
    TFCH15 layout(context);
    layout.build();
    const report::ReportDocument doc = layout.generate();
    std::vector<qreal> tops;
    for (const report::DisplayItem &item : doc.pages.at(0).items) {
        for (int i = 0; i < 9; ++i)
            if (item.element == QLatin1String(kDetail[i])) g.columns[i] = item.rect;
        if (item.element == QLatin1String("QRDBCode")) tops.push_back(item.rect.top());
        // Taken from the first page only, yet PrintRaw repeats these texts on every page it
        // starts.
        if (item.kind == report::ItemKind::Text && !item.valueLabel) g.header.push_back(item);
    }
    g.rowsPerPage = int(tops.size());
    g.firstTop = tops.at(0);
    // The pitch is the distance between the first two rows, so the first page must hold at least
    // two; with fewer, at() throws.
    g.pitch = tops.at(1) - tops.at(0);
    return g;
}

// Builds a new layout on every call, so construction and build() count in the measured time along
// with the evaluation and the PDF.
[[gnu::noinline]] void PrintWithLayout(Company &c, const QString &aPath) {
    PrintContext context = c.Context();
    TFCH15 layout(context);
    layout.build();
    layout.ResetRunningTotals();
    report::writePdf(layout.generate(), aPath);
}

struct Prepared {
    explicit Prepared(sqlite3 *aDb, const char *aSql) { sqlite3_prepare_v2(aDb, aSql, -1, &st, nullptr); }
    ~Prepared() { sqlite3_finalize(st); }
    sqlite3_stmt *st = nullptr;
};

// Blank for zero and for negative amounts as well as for NULL, which SQLite reads as 0; draw then
// skips the empty text.
QString Amount(sqlite3_stmt *aRow, int aColumn) {
    const TAmount amount = TAmount::fromScaled(sqlite3_column_int64(aRow, aColumn));
    return amount > TAmount() ? FormatAmount(0, false, amount) : QString();
}

[[gnu::noinline]] void PrintRaw(Company &c, const QString &aPath) {
    sqlite3 *db = c.Db();
    // One transaction around the delete and all the inserts and updates, so that SQLite does not
    // commit each row by itself.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "DELETE FROM BufBalance", nullptr, nullptr, nullptr);
    {
        // The inner scope finalizes these four statements before the COMMIT. Result columns count
        // from 0 and parameters from 1, which is why the indexes below differ: DEBIT is column 4
        // here and parameter 6 of the insert.
        Prepared read(db, "SELECT LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, EQUIVACCOUNT, TEMPLATEACCOUNT "
                          "FROM Balance WHERE YEAR = ?");
        Prepared insert(db, "INSERT INTO BufBalance (LINE, YEAR, ACCCODE, ChartCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, "
                            "DEBITPREVYEAR, CREDITPREVYEAR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, EQUIVACCOUNT, TEMPLATEACCOUNT) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Prepared find(db, "SELECT rowid FROM BufBalance WHERE ACCCODE = ? AND TEMPLATEACCOUNT = ?");
        Prepared update(db, "UPDATE BufBalance SET DEBITPREVYEAR = ?, CREDITPREVYEAR = ?, SOLDEDBPREVYEAR = ?, SOLDECRPREVYEAR = ? "
                            "WHERE rowid = ?");
        sqlite3_bind_int(read.st, 1, kYear);
        while (sqlite3_step(read.st) == SQLITE_ROW) {
            for (int i = 0; i < 2; ++i) sqlite3_bind_int(insert.st, i + 1, sqlite3_column_int(read.st, i));
            // The account code fills both ACCCODE and ChartCODE.
            for (int to : {3, 4}) sqlite3_bind_value(insert.st, to, sqlite3_column_value(read.st, 2));
            sqlite3_bind_value(insert.st, 5, sqlite3_column_value(read.st, 3));
            for (int i = 0; i < 4; ++i) sqlite3_bind_int64(insert.st, 6 + i, sqlite3_column_int64(read.st, 4 + i));
            // The year before's four amounts start at zero and stay so unless the second pass
            // finds the account.
            for (int i = 0; i < 4; ++i) sqlite3_bind_int64(insert.st, 10 + i, 0);
            sqlite3_bind_value(insert.st, 14, sqlite3_column_value(read.st, 8));
            sqlite3_bind_value(insert.st, 15, sqlite3_column_value(read.st, 9));
            sqlite3_step(insert.st);
            sqlite3_reset(insert.st);
        }
        // SQLite refuses a new binding on a statement that has been stepped and not reset, so the
        // reset must come before the other year is bound.
        sqlite3_reset(read.st);
        sqlite3_bind_int(read.st, 1, kYear - 1);
        int counter = 0;
        while (sqlite3_step(read.st) == SQLITE_ROW) {
            sqlite3_int64 amounts[4];
            for (int i = 0; i < 4; ++i) amounts[i] = sqlite3_column_int64(read.st, 4 + i);
            // An account with no amounts in the year before neither changes a row nor adds one.
            if (amounts[0] == 0 && amounts[1] == 0 && amounts[2] == 0 && amounts[3] == 0) continue;
            sqlite3_bind_value(find.st, 1, sqlite3_column_value(read.st, 2));
            sqlite3_bind_value(find.st, 2, sqlite3_column_value(read.st, 9));
            // Both codes must match, and a NULL in either matches nothing, so such a row goes to
            // the insert. The search also sees rows this loop has added: a second row with the
            // same pair replaces the first one's amounts and does not add to them.
            if (sqlite3_step(find.st) == SQLITE_ROW) {
                for (int i = 0; i < 4; ++i) sqlite3_bind_int64(update.st, i + 1, amounts[i]);
                sqlite3_bind_int64(update.st, 5, sqlite3_column_int64(find.st, 0));
                sqlite3_step(update.st);
                sqlite3_reset(update.st);
            } else {
                // An account found only in the year before gets zeros for the current amounts and
                // its own in the previous-year columns: 300, 0, 300, 0 become parameters 10 to 13.
                // It is stored under kYear, or the query for the drawing would miss it. The
                // counter numbers only these added rows, from 1.
                sqlite3_bind_int(insert.st, 1, ++counter);
                sqlite3_bind_int(insert.st, 2, kYear);
                for (int to : {3, 4}) sqlite3_bind_value(insert.st, to, sqlite3_column_value(read.st, 2));
                sqlite3_bind_value(insert.st, 5, sqlite3_column_value(read.st, 3));
                for (int i = 0; i < 4; ++i) sqlite3_bind_int64(insert.st, 6 + i, 0);
                for (int i = 0; i < 4; ++i) sqlite3_bind_int64(insert.st, 10 + i, amounts[i]);
                sqlite3_bind_value(insert.st, 14, sqlite3_column_value(read.st, 8));
                sqlite3_bind_value(insert.st, 15, sqlite3_column_value(read.st, 9));
                sqlite3_step(insert.st);
                sqlite3_reset(insert.st);
            }
            // Reset only here, because the update branch still reads the rowid from the found row.
            sqlite3_reset(find.st);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

    const Geometry &g = GeometryOf(c);
    QPdfWriter writer(aPath);
    // Page size, orientation and resolution must be set before the painter begins, since that
    // opens the first page.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(300);
    QPainter painter(&writer);
    // Dots per millimetre at 300 dpi, about 11.81: an offset of 10 becomes about 118 dots.
    const double scale = 300 / 25.4;
    const auto draw = [&](const QRectF &aRect, const report::DisplayItem &aStyle, const QString &aText) {
        if (aText.isEmpty()) return;
        painter.setFont(report::ReportFont(aStyle.fontPt, aStyle.bold));
        painter.drawText(QRectF(aRect.topLeft() * scale, aRect.size() * scale), int(aStyle.alignment), aText);
    };
    report::DisplayItem rowStyle;
    rowStyle.fontPt = 8;
    // ACCCODE is selected twice so that the column numbers stay in step with kDetail; the second
    // is a placeholder for QRDBNom, which is drawn empty.
    Prepared rows(db, "SELECT TEMPLATEACCOUNT, ACCCODE, ACCCODE, DEBIT, CREDIT, SOLDEDB, SOLDECR, SOLDEDBPREVYEAR, "
                      "SOLDECRPREVYEAR FROM BufBalance WHERE YEAR = ? ORDER BY YEAR, ACCCODE");
    sqlite3_bind_int(rows.st, 1, kYear);
    // Starting at a full page makes the first row draw the header. The writer already has its
    // first page, so newPage() is skipped that once. With 30 rows a page, row 31 finds onPage at
    // 30 and starts page two.
    int onPage = g.rowsPerPage;
    bool first = true;
    while (sqlite3_step(rows.st) == SQLITE_ROW) {
        if (onPage == g.rowsPerPage) {
            if (!first) writer.newPage();
            first = false;
            for (const report::DisplayItem &item : g.header) draw(item.rect, item, item.text);
            onPage = 0;
        }
        const qreal dy = onPage * g.pitch;
        for (int i = 0; i < 9; ++i) {
            const QString text = i < 2 ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows.st, i)))
                                 : i == 2 ? QString()
                                          : Amount(rows.st, i);
            // The column's own top cancels out, leaving firstTop + dy. With firstTop 40 and pitch
            // 5, the third row has dy 10; a column stored at top 185 moves by -135 to 50.
            draw(g.columns[i].translated(0, g.firstTop + dy - g.columns[i].top()), rowStyle, text);
        }
        ++onPage;
    }
}

void Run(benchmark::State &state, bool aEngine) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    // Called before the loop so that the engine run behind the geometry is not counted in the raw
    // baseline's first iteration.
    GeometryOf(c);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement15.pdf"));
    for (auto _ : state) Measure([&] { aEngine ? PrintWithLayout(c, path) : PrintRaw(c, path); });
}

void Statement15_Engine(benchmark::State &state) { Run(state, true); }
void Statement15_Raw(benchmark::State &state) { Run(state, false); }

// The function names and the two sizes are the keys main looks up, as in
// "Statement15_Engine/5000"; rename or resize them in both places, or the ratio line is not
// printed.
BENCHMARK(Statement15_Engine)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Statement15_Raw)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // Qt picks its platform plugin when the QApplication is constructed, so this must come first.
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        reporter.PrintRatios("engine/raw (goal: at most 3) by accounts; growth (goal: at most 2.2)", "Statement15_Engine",
                             "Statement15_Raw", 5000, 10000);
    });
    FreeCompanies<Company>();
    benchmark::Shutdown();
    return 0;
}
