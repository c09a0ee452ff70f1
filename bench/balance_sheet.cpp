// Both pages of statement 11 of a capital company (TFCH11_1, TFCH11_2): every account cell through
// the value engine, the totals, composing and writing the PDF, against a raw baseline that reads
// the same AccComponents records and BalPrt rows with prepared SQLite statements and draws the same
// texts with QPainter on a QPdfWriter. Companies of 5,000 and 50,000 accounts over two years,
// rolled up into BalPrt; each account cell's list holds 1 to 6 codes or prefixes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <sqlite3.h>

#include "headless.h"
#include "measure.h"
#include "bench_company.h"
#include "platform/report/report_output.h"
#include "printing/layouts/balance_sheet.h"
#include "ratio_reporter.h"
#include "raw_cells.h"
#include "statements/cells/cell_store.h"

using namespace zel;
using namespace zel::bench;

namespace {

// AccountCells fixes one list of cells that both the fixture and the raw side use: Company stores
// a record for each, and PrintRaw computes the amounts of the same cells. Before timing,
// PreparePages lets the layouts generate both pages once and keeps their text items. The engine
// side then generates and writes the pages anew on each pass, while the raw side puts its own
// amounts into copies of the kept items and paints them. Run needs that preparation done first,
// because PrintRaw indexes the kept pages directly.
constexpr int kYear = 2023;

struct Cell {
    QString code;
    int kind;  // CellDefaultKind
    QStringList lines;
};

// The account cells of both pages, in page order.
std::vector<Cell> AccountCells() {
    // The result depends only on the template codes and the page lines, so separate calls give the
    // same cells in the same order.
    const QStringList templates = ThreeCharTemplates();
    std::vector<Cell> cells;
    int n = 0;
    for (const QList<Ch11Line> &page : {Ch11AssetLines(Ch11Family::CapitalOrHolding), Ch11LiabilityLines(Ch11Family::CapitalOrHolding)})
        for (const Ch11Line &line : page)
            for (int c = 0; c < line.kinds.size(); ++c) {
                const Ch11Kind k = line.kinds[c];
                // Columns whose kind lies outside this range are not account cells and get no
                // record.
                if (k < Ch11Kind::DB || k > Ch11Kind::PrevCROnly) continue;
                // The kind is stored as its distance from DB, so DB becomes 0; this relies on the
                // order of the enumerators. Columns count from 1 in the cell code.
                Cell cell{Ch11Cell(line.code, c + 1), int(k) - int(Ch11Kind::DB), {}};
                for (int l = 0; l <= int(cells.size()) % 6; ++l, ++n) cell.lines << ListedAccount(templates, n);
                cells.push_back(cell);
            }
    return cells;
}

struct Company : RolledUpCompany<kYear> {
    explicit Company(int aAccounts) : RolledUpCompany(aAccounts) {
        sqlite3 *db = Db();
        sqlite3_stmt *st = nullptr;
        Exec(db, "BEGIN");
        // The statement-11 screen's records: one per account cell and year.
        sqlite3_prepare_v2(db,
                           "INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                           "VALUES (?, ?, NULL, ?, 0, 0, NULL)",
                           -1, &st, nullptr);
        // Both years get the same list, placed in OLDACCOUNT with NEWACCOUNT left NULL.
        for (const Cell &cell : AccountCells())
            for (const int year : {kYear - 1, kYear}) {
                const QByteArray code = cell.code.toUtf8(), list = JoinAccountList(cell.lines).toUtf8();
                sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(st, 2, year);
                sqlite3_bind_text(st, 3, list.constData(), int(list.size()), SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        sqlite3_finalize(st);
        Exec(db, "COMMIT");
    }
};

// Static because each PrintContext keeps a pointer to it; the year is filled in once, on first
// use.
PrintRunSettings &Settings() {
    static PrintRunSettings settings = [] {
        PrintRunSettings s;
        s.PrintYear = QString::number(kYear);
        return s;
    }();
    return settings;
}

// The context borrows the settings and the company by pointer, so it must not outlive c.
PrintContext ContextOf(Company &c) {
    PrintContext context;
    context.settings = &Settings();
    context.companyType = QLatin1Char('C');
    context.company = c.company.get();
    context.cells.emplace(c.ws);
    return context;
}

// ---- the layouts, as a print run writes them ----

void PrintWithLayouts(Company &c, const QString &aDir) {
    // Built anew for each print, so the cost of setting up the context and the layouts is part of
    // the measured work.
    PrintContext context = ContextOf(c);
    auto assets = CreateLayout<TFCH11_1>(context);
    auto liabilities = CreateLayout<TFCH11_2>(context);
    report::writePdf(assets->generate(), aDir + QStringLiteral("/assets.pdf"));
    report::writePdf(liabilities->generate(), aDir + QStringLiteral("/liabilities.pdf"));
}

// ---- the raw baseline ----

// The texts of one page (every text the layout draws), where the raw baseline writes them.
struct PageTexts {
    std::vector<report::DisplayItem> items;
    std::map<QString, size_t> byElement;
};

// One set of pages serves all company sizes; it is filled once and emptied in main.
std::vector<PageTexts> &Pages() {
    static std::vector<PageTexts> pages;
    return pages;
}

void PreparePages(Company &c) {
    // The texts come from whichever company runs first. That does not fix the account amounts,
    // since PrintRaw replaces them with those of its own company.
    if (!Pages().empty()) return;
    PrintContext context = ContextOf(c);
    auto assets = CreateLayout<TFCH11_1>(context);
    auto liabilities = CreateLayout<TFCH11_2>(context);
    // Assets first, then liabilities: PrintRaw pairs the pages with its file names by this order.
    for (PrintLayout *layout : {static_cast<PrintLayout *>(assets.get()), static_cast<PrintLayout *>(liabilities.get())}) {
        PageTexts page;
        const report::ReportDocument document = layout->generate();
        // Only the first page of each document is taken, and only its text items.
        for (const report::DisplayItem &item : document.pages.at(0).items)
            if (item.kind == report::ItemKind::Text) {
                page.byElement[item.element] = page.items.size();
                page.items.push_back(item);
            }
        Pages().push_back(std::move(page));
    }
}

void PrintRaw(Company &c, const QString &aDir) {
    RawCellReads s(c.Db());
    static const std::vector<Cell> cells = AccountCells();
    std::map<QString, QString> texts;
    for (const Cell &k : cells) {
        // A zero amount becomes an empty text, which the drawing loop leaves out.
        const QString text = FormatAmount(0, false, TAmount::fromScaled(RawCellValue(s, k.code.toUtf8(), k.kind, kYear)));
        texts[k.code] = text == QLatin1String("0") ? QString() : text;
    }
    const char *files[] = {"/raw-assets.pdf", "/raw-liabilities.pdf"};
    for (int p = 0; p < 2; ++p) {
        // A copy, so that the kept page stays unchanged for the next pass.
        PageTexts page = Pages()[size_t(p)];
        for (report::DisplayItem &item : page.items) {
            // Items that belong to no account cell keep the text the layout gave them.
            const auto it = texts.find(item.element);
            if (it != texts.end()) item.text = it->second;
        }
        QPdfWriter writer(aDir + QString::fromLatin1(files[p]));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        // Declared after the writer, so it is destroyed first and ends the painting while the
        // writer still exists.
        QPainter painter(&writer);
        // Turns millimetres into dots at the resolution set above: 300 / 25.4 is about 11.8, so 10
        // mm become about 118 dots.
        const double scale = 300 / 25.4;
        for (const report::DisplayItem &item : page.items) {
            if (item.text.isEmpty()) continue;
            painter.setFont(report::ReportFont(item.fontPt, item.bold));
            painter.drawText(QRectF(item.rect.topLeft() * scale, item.rect.size() * scale), int(item.alignment), item.text);
        }
    }
}

void MeasuredPrint(Company &c, const QString &aDir, bool aEngine) {
    Measure([&] { aEngine ? PrintWithLayouts(c, aDir) : PrintRaw(c, aDir); });
}

// The preparation stays outside the loop for both sides. Each pass writes over the files of the
// one before, and the directory removes itself at the end.
void Run(benchmark::State &state, bool aEngine) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    PreparePages(c);
    QTemporaryDir dir;
    for (auto _ : state) MeasuredPrint(c, dir.path(), aEngine);
    state.counters["BalPrt"] = c.balPrtRows;
}

void Print_Engine(benchmark::State &state) { Run(state, true); }
void Print_Raw(benchmark::State &state) { Run(state, false); }

BENCHMARK(Print_Engine)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Print_Raw)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // Has to come before QApplication, which picks its platform while it is constructed.
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        // The names and sizes have to match the registered benchmarks.
        reporter.PrintRatios("engine/raw (goal: at most 3) by accounts; BalPrt (goal: at most 1.5)", "Print_Engine",
                             "Print_Raw", 5000, 50000);
    });
    // The pages are static as well, so they are emptied while app still exists.
    Pages().clear();
    FreeCompanies<Company>();
    benchmark::Shutdown();
    return 0;
}
