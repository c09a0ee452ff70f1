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
#include <memory>
#include <sqlite3.h>

#include "headless.h"
#include "measure.h"
#include "accounts/balance_rollups.h"
#include "core/values/amounts.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/tables/seed_data.h"
#include "core/company/workspace.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_output.h"
#include "printing/layouts/balance_sheet.h"
#include "bench_company.h"
#include "ratio_reporter.h"
#include "statements/cells/cell_store.h"

using namespace zel;

namespace {

constexpr int kYear = 2023;

using bench::AccountCode;
using bench::ThreeCharTemplates;

struct Cell {
    QString code;
    int kind;  // CellDefaultKind
    QStringList lines;
};

// The account cells of both pages, in page order.
std::vector<Cell> AccountCells() {
    const QStringList templates = ThreeCharTemplates();
    std::vector<Cell> cells;
    int n = 0;
    for (const QList<Ch11Line> &page : {Ch11AssetLines(Ch11Family::CapitalOrHolding), Ch11LiabilityLines(Ch11Family::CapitalOrHolding)})
        for (const Ch11Line &line : page)
            for (int c = 0; c < line.kinds.size(); ++c) {
                const Ch11Kind k = line.kinds[c];
                if (k < Ch11Kind::DB || k > Ch11Kind::PrevCROnly) continue;
                Cell cell{Ch11Cell(line.code, c + 1), int(k) - int(Ch11Kind::DB), {}};
                for (int l = 0; l <= int(cells.size()) % 6; ++l, ++n) {
                    const QByteArray code = AccountCode(templates, (n * 37) % 5000);
                    cell.lines << QString::fromUtf8(code.left(1 + n % 9));
                }
                cells.push_back(cell);
            }
    return cells;
}

struct Company : bench::BenchCompany {
    int balPrtRows = 0;

    explicit Company(int aAccounts) : BenchCompany(aAccounts, kYear) {
        sqlite3 *db = Db();
        sqlite3_stmt *st = nullptr;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // The statement-11 screen's records: one per account cell and year.
        sqlite3_prepare_v2(db,
                           "INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                           "VALUES (?, ?, NULL, ?, 0, 0, NULL)",
                           -1, &st, nullptr);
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
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        PrepareBalanceToBePrinted(ws, kYear);
        balPrtRows = BalPrtRows();
    }
};

std::map<int, std::unique_ptr<Company>> &Companies() {
    static std::map<int, std::unique_ptr<Company>> companies;
    return companies;
}

Company &CompanyOf(int aAccounts) {
    auto &c = Companies()[aAccounts];
    if (!c) c = std::make_unique<Company>(aAccounts);
    SetCurrentCompany(c->company.get());
    return *c;
}

PrintRunSettings &Settings() {
    static PrintRunSettings settings = [] {
        PrintRunSettings s;
        s.PrintYear = QString::number(kYear);
        return s;
    }();
    return settings;
}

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
    PrintContext context = ContextOf(c);
    auto assets = CreateLayout<TFCH11_1>(context);
    auto liabilities = CreateLayout<TFCH11_2>(context);
    report::writePdf(assets->generate(), aDir + QStringLiteral("/assets.pdf"));
    report::writePdf(liabilities->generate(), aDir + QStringLiteral("/liabilities.pdf"));
}

// ---- the raw baseline ----

struct RawStatements {
    sqlite3_stmt *list = nullptr, *row = nullptr;
    explicit RawStatements(sqlite3 *db) {
        sqlite3_prepare_v2(db, "SELECT ISOVERRIDEN, NEWACCOUNT, OLDACCOUNT FROM AccComponents WHERE CODE = ? AND YEAR = ?",
                           -1, &list, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, CREDITPREVYEAR, SOLDEDBPREVYEAR, "
                           "SOLDECRPREVYEAR FROM BalPrt WHERE YEAR = ? AND ACCCODE = ?",
                           -1, &row, nullptr);
    }
    ~RawStatements() {
        sqlite3_finalize(list);
        sqlite3_finalize(row);
    }
};

std::int64_t Scaled(sqlite3_stmt *st, int col) { return TAmount::fromDouble(sqlite3_column_double(st, col)).scaled(); }

std::int64_t RawTerm(sqlite3_stmt *st, int kind, bool fallback) {
    if (fallback) kind -= 4;
    switch (kind) {
    case 0: return Scaled(st, 0) - Scaled(st, 1);
    case 1: return Scaled(st, 1) - Scaled(st, 0);
    case 2: return Scaled(st, 2);
    case 3: return Scaled(st, 3);
    case 4: return Scaled(st, 4) - Scaled(st, 5);
    case 5: return Scaled(st, 5) - Scaled(st, 4);
    case 6: return Scaled(st, 6);
    default: return Scaled(st, 7);
    }
}

std::int64_t RawCompute(RawStatements &s, const QByteArray &code, int kind) {
    sqlite3_bind_text(s.list, 1, code.constData(), int(code.size()), SQLITE_STATIC);
    sqlite3_bind_int(s.list, 2, kYear);
    std::int64_t sum = 0;
    if (sqlite3_step(s.list) == SQLITE_ROW) {
        const int col = sqlite3_column_int(s.list, 0) ? 1 : 2;
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.list, col)));
        sqlite3_reset(s.list);
        for (const QString &line : SplitAccountList(text)) {
            const QByteArray acc = line.toUtf8();
            bool found = false;
            for (int year = kYear; year >= kYear - 1 && !found; --year) {
                sqlite3_bind_int(s.row, 1, year);
                sqlite3_bind_text(s.row, 2, acc.constData(), int(acc.size()), SQLITE_STATIC);
                if (sqlite3_step(s.row) == SQLITE_ROW) {
                    sum += RawTerm(s.row, kind, year != kYear);
                    found = true;
                }
                sqlite3_reset(s.row);
                if (kind < 4) break;
            }
        }
    } else {
        sqlite3_reset(s.list);
    }
    return sum;
}

// The texts of one page (every text the layout draws), where the raw baseline writes them.
struct PageTexts {
    std::vector<report::DisplayItem> items;
    std::map<QString, size_t> byElement;
};

std::vector<PageTexts> &Pages() {
    static std::vector<PageTexts> pages;
    return pages;
}

void PreparePages(Company &c) {
    if (!Pages().empty()) return;
    PrintContext context = ContextOf(c);
    auto assets = CreateLayout<TFCH11_1>(context);
    auto liabilities = CreateLayout<TFCH11_2>(context);
    for (PrintLayout *layout : {static_cast<PrintLayout *>(assets.get()), static_cast<PrintLayout *>(liabilities.get())}) {
        PageTexts page;
        const report::ReportDocument document = layout->generate();
        for (const report::DisplayItem &item : document.pages.at(0).items)
            if (item.kind == report::ItemKind::Text) {
                page.byElement[item.element] = page.items.size();
                page.items.push_back(item);
            }
        Pages().push_back(std::move(page));
    }
}

void PrintRaw(Company &c, const QString &aDir) {
    RawStatements s(c.Db());
    static const std::vector<Cell> cells = AccountCells();
    std::map<QString, QString> texts;
    for (const Cell &k : cells) {
        const QString text = FormatAmount(0, false, TAmount::fromScaled(RawCompute(s, k.code.toUtf8(), k.kind)));
        texts[k.code] = text == QLatin1String("0") ? QString() : text;
    }
    const char *files[] = {"/raw-assets.pdf", "/raw-liabilities.pdf"};
    for (int p = 0; p < 2; ++p) {
        PageTexts page = Pages()[size_t(p)];
        for (report::DisplayItem &item : page.items) {
            const auto it = texts.find(item.element);
            if (it != texts.end()) item.text = it->second;
        }
        QPdfWriter writer(aDir + QString::fromLatin1(files[p]));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        QPainter painter(&writer);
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

void Run(benchmark::State &state, bool aEngine) {
    Company &c = CompanyOf(int(state.range(0)));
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
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto time = [&](const std::string &name) { return reporter.Time(name); };
    const double e = time("Print_Engine/5000"), eBig = time("Print_Engine/50000"), r = time("Print_Raw/5000"),
                 rBig = time("Print_Raw/50000");
    if (e > 0 && r > 0)
        std::printf("\nengine/raw (goal: at most 3): %.2f (5,000 accounts)  %.2f (50,000); BalPrt x10 (goal: at most 1.5): %.2f\n",
                    e / r, rBig > 0 ? eBig / rBig : 0.0, eBig / e);
    std::fflush(stdout);
    Pages().clear();
    Companies().clear();
    SetCurrentCompany(nullptr);
    benchmark::Shutdown();
    return 0;
}
