// The full print run of a capital company (type C) to one PDF file: every statement the print list
// selects with "select all" (40 reports), through the print driver as the printer button runs it:
// the roll-up of the print year, the buffer by template account for statement 15, each layout
// evaluated and composed, all pages painted into one file. Companies of 5,000 and 20,000 accounts
// over two years whose statement cells are all filled (amounts, texts, the account lists of the
// account cells).
//
// The raw baseline does the same work without the program's framework, in the same run: the two
// roll-ups with prepared SQLite statements (bench/raw_rollups.h), then for each report one keyed
// read of every value it prints (AccComponents by cell code and year, the printed balance for each
// account of an account cell's list, the buffer's rows and the chart's names for statement 15),
// each amount formatted; and paints the same pages onto one QPdfWriter at the printer's
// resolution: the same rectangles, lines and texts, each text drawn with QPainter::drawText in its
// box with its alignment, as a plain Qt program draws a caption.
//
// Both sides are measured after the set-up's capturing run, which builds every report at the
// printers' resolution: the report font's sizes are loaded by then for either side, as they are for
// every print run after a user's first.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sqlite3.h>

#include "accounts/balance_rollups.h"
#include "bench_company.h"
#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "headless.h"
#include "measure.h"
#include "platform/report/report_output.h"
#include "printing/print_driver.h"
#include "printing/print_layout.h"
#include "printing/print_routine_plan.h"
#include "printing/print_selection.h"
#include "printing/print_service.h"
#include "ratio_reporter.h"
#include "raw_rollups.h"
#include "wall_time.h"
#include "statements/catalogue/statement_catalogue.h"
#include "statements/cells/cell_store.h"

using namespace zel;

namespace {

constexpr int kYear = 2023;

class QuietView : public PrintRunView {
public:
    void ShowRunProgress(bool) override {}
    void SetProgressMax(int) override {}
    void SetProgressPosition(int) override {}
    void StepProgress() override {}
    void SetWaitCursor(bool) override {}
    void SetRunControlsEnabled(bool) override {}
    void ChecksChanged() override {}
    void ProcessEvents() override {}
};

// The layouts a type-C run prints, in printing order.
QStringList RunLayoutNames() {
    QStringList names;
    const StatementFamily family = *StatementCatalogue::FamilyOf(QLatin1Char('C'));
    for (int i = 0; i < StatementCatalogue::ListSize(family); ++i)
        for (const PrintRoutine *routine : PrintRoutinePlan::RoutinesFor(StatementCatalogue::StatementAt(family, i), QLatin1Char('C')))
            names += routine->LayoutsFor(QString());
    return names;
}

// The layouts whose amounts are account cells, summed by the value engine from the printed balance.
bool HasAccountCells(const QString &aLayout) {
    for (const char *prefix : {"TFCH11_", "TFCH12_", "TFCH14", "TFCH16_", "TFCH18_"})
        if (aLayout.startsWith(QLatin1String(prefix))) return true;
    return false;
}

// What the raw baseline knows of one report: its pages as the program composed them, and the value
// it reads for each value item.
struct RawReport {
    report::PageSetup page;
    std::vector<report::ReportPage> pages;
    QStringList cellCodes;    // value items: AccComponents keys
    bool accountCells = false;
    bool bufferRows = false;  // statement 15
};

struct Company : bench::BenchCompany {
    PrintRunSettings settings;
    PrintSelection selection;
    QuietView view;
    PrintRunServices services;
    std::unique_ptr<PrintDriver> driver;
    std::vector<RawReport> reports;
    bench::StoredRows printed, buffer;
    QString pdf;
    int pages = 0;

    // aFilled: every cell the layouts print holds a record, and the raw side's reports are captured;
    // else the company is as an import leaves it, no statement screen opened.
    explicit Company(int aAccounts, bool aFilled = true) : BenchCompany(aAccounts, kYear) {
        ws.FCompanyType = QLatin1Char('C');
        Balance();
        pdf = QDir(dir.path()).filePath(QStringLiteral("run.pdf"));
        services.LaunchPrintOption = []() -> std::optional<int> {
            PrintRun().PrintYear = QString::number(kYear);
            return kYear;
        };
        services.PrepareBalanceToBePrinted = [](TZelWorkspace &aWs, int aYear) { return PrepareBalanceToBePrinted(aWs, aYear); };
        services.FillBufBalanceByTemplate = [](TZelWorkspace &aWs, int aYear) { FillBufBalanceByTemplate(aWs, aYear); };
        services.AccountsWithoutTemplate = &HasAccountsWithoutTemplate;
        services.ChoosePrinter = [] { return true; };
        services.PrintOnChosenPrinter = [](PrintLayout &aLayout) { return PrintService::instance().Print(aLayout.generate(false)); };
        services.BeginPrinterRun = [] { PrintService::instance().BeginRun(); };
        services.EndPrinterRun = [] { return PrintService::instance().EndRun(); };
        services.Definition = [] {
            CompanyDefinition d;
            d.CompName = QStringLiteral("شركة الاختبار ش.م.ل.");
            d.DBRef = QStringLiteral("1234567");
            d.DBRegist = QStringLiteral("7654321");
            return d;
        };
        services.Registry = &LayoutRegistry::Standard();
        driver = std::make_unique<PrintDriver>(ws, selection, view, services);
        if (!aFilled) return;
        FillStatements();
        Capture();
    }

    // The accounts of each year balanced by one account more, so that the run asks nothing.
    void Balance() {
        const QStringList templates = bench::ThreeCharTemplates();
        sqlite3 *db = Db();
        for (const int year : {kYear - 1, kYear}) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, "SELECT SUM(DEBIT) - SUM(CREDIT), SUM(SOLDEDB) - SUM(SOLDECR), MAX(LINE) FROM Balance WHERE YEAR = ?", -1,
                               &st, nullptr);
            sqlite3_bind_int(st, 1, year);
            sqlite3_step(st);
            const sqlite3_int64 movement = sqlite3_column_int64(st, 0), balance = sqlite3_column_int64(st, 1);
            const int line = sqlite3_column_int(st, 2);
            sqlite3_finalize(st);
            sqlite3_prepare_v2(db,
                               "INSERT INTO Balance (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, CHARTCODE, "
                               "EQUIVACCOUNT, TEMPLATEACCOUNT) VALUES (?, ?, '512999999', 'balance', ?, ?, ?, ?, '512999999', '512', '512')",
                               -1, &st, nullptr);
            sqlite3_bind_int(st, 1, line + 1);
            sqlite3_bind_int(st, 2, year);
            sqlite3_bind_int64(st, 3, movement < 0 ? -movement : 0);
            sqlite3_bind_int64(st, 4, movement > 0 ? movement : 0);
            sqlite3_bind_int64(st, 5, balance < 0 ? -balance : 0);
            sqlite3_bind_int64(st, 6, balance > 0 ? balance : 0);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
    }

    // Every value label of every report gets a record of both years: an amount, a short text, and on
    // statements 11 and 12 a list of one to six account codes or prefixes.
    void FillStatements() {
        PrintContext context;
        context.settings = &settings;
        context.companyType = QLatin1Char('C');
        context.company = company.get();
        RunLayouts layouts(LayoutRegistry::Standard(), context);
        const QStringList templates = bench::ThreeCharTemplates();
        std::set<QString> codes;
        sqlite3 *db = Db();
        sqlite3_stmt *st = nullptr;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                           "VALUES (?, ?, NULL, ?, 0, ?, ?)",
                           -1, &st, nullptr);
        int n = 0;
        for (const QString &name : RunLayoutNames()) {
            PrintLayout &layout = layouts.ensureLayout(name);
            for (const auto &element : layout.report().elements()) {
                if (element->kind() != report::ElementKind::ValueLabel) continue;
                const QString code = element->name().toUpper();
                if (!codes.insert(code).second) continue;
                QStringList list;
                if (HasAccountCells(name))
                    for (int l = 0; l <= n % 6; ++l)
                        list << QString::fromUtf8(bench::AccountCode(templates, (n * 37 + l) % 5000).left(1 + (n + l) % 9));
                const QByteArray key = code.toUtf8(), accounts = JoinAccountList(list).toUtf8();
                const QByteArray text = QByteArray::number(100 + n % 900);
                for (const int year : {kYear - 1, kYear}) {
                    sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int(st, 2, year);
                    if (list.isEmpty()) sqlite3_bind_null(st, 3);
                    else sqlite3_bind_text(st, 3, accounts.constData(), int(accounts.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int64(st, 4, (1000 * (1 + n % 97) + year % 10) * TAmount::kScale);
                    sqlite3_bind_text(st, 5, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    sqlite3_step(st);
                    sqlite3_reset(st);
                }
                ++n;
            }
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // One run as the baseline's model: the composed pages of every report, and the rows the two
    // roll-ups wrote.
    void Capture() {
        PrintRunServices capturing = services;
        capturing.PrintOnChosenPrinter = [this](PrintLayout &aLayout) {
            RawReport r;
            const report::ReportDocument document = aLayout.generate(false);
            r.page = document.page;
            r.pages = document.pages;
            r.accountCells = HasAccountCells(aLayout.className());
            r.bufferRows = aLayout.className() == QLatin1String("TFCH15");
            for (const auto &element : aLayout.report().elements())
                if (element->kind() == report::ElementKind::ValueLabel) r.cellCodes << element->name().toUpper();
            pages += document.pageCount();
            reports.push_back(std::move(r));
            return true;
        };
        PrintDriver once(ws, selection, view, capturing);
        SelectAll();
        once.Run(PrintMode::Printer);
        printed = bench::Capture(Db(), "BalPrt");
        buffer = bench::Capture(Db(), "BufBalance");
    }

    void SelectAll() {
        selection.ShowPagesToPrintList(QLatin1Char('C'), false);
        selection.BtnSelectDeselectAllClick();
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

// A company straight after its import, whose statement screens were never opened.
Company &UnopenedCompanyOf(int aAccounts) {
    auto &c = Companies()[-aAccounts];
    if (!c) c = std::make_unique<Company>(aAccounts, false);
    SetCurrentCompany(c->company.get());
    return *c;
}

// ---- the program ----

[[gnu::noinline]] void PrintProgram(Company &c) { c.driver->Run(PrintMode::Printer); }

// ---- the raw baseline ----

struct RawReads {
    bench::Raw &raw;
    sqlite3_stmt *cell, *balance, *rows, *names;
    explicit RawReads(bench::Raw &aRaw)
        : raw(aRaw),
          cell(aRaw("SELECT ISOVERRIDEN, NEWACCOUNT, OLDACCOUNT, AMOUNT, IDENTIF FROM AccComponents WHERE CODE = ? AND YEAR = ?")),
          balance(aRaw("SELECT DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, CREDITPREVYEAR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR "
                       "FROM BalPrt WHERE YEAR = ? AND ACCCODE = ?")),
          rows(aRaw("SELECT TEMPLATEACCOUNT, ACCCODE, DEBIT, CREDIT, SOLDEDB, SOLDECR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR "
                    "FROM BufBalance WHERE YEAR = ? ORDER BY YEAR, TEMPLATEACCOUNT")),
          names(aRaw("SELECT CODE, NAME FROM Chart ORDER BY CODE")) {}

    QString Amount(sqlite3_stmt *aSt, int aColumn) {
        return FormatAmount(0, true, TAmount::fromScaled(sqlite3_column_int64(aSt, aColumn)));
    }

    // The sum of an account list's rows in the printed balance.
    qint64 Accounts(const QString &aList) {
        qint64 sum = 0;
        for (const QString &line : SplitAccountList(aList)) {
            const QByteArray account = line.toUtf8();
            sqlite3_bind_int(balance, 1, kYear);
            sqlite3_bind_text(balance, 2, account.constData(), int(account.size()), SQLITE_STATIC);
            if (sqlite3_step(balance) == SQLITE_ROW)
                sum += sqlite3_column_int64(balance, 0) - sqlite3_column_int64(balance, 1);
            sqlite3_reset(balance);
        }
        return sum;
    }

    // Reads every value of a report; gives the length of what it formatted.
    qint64 Read(const RawReport &aReport) {
        qint64 read = 0;
        for (const QString &code : aReport.cellCodes) {
            const QByteArray key = code.toUtf8();
            sqlite3_bind_text(cell, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(cell, 2, kYear);
            if (sqlite3_step(cell) == SQLITE_ROW) {
                if (aReport.accountCells) {
                    const int column = sqlite3_column_int(cell, 0) ? 1 : 2;
                    const qint64 sum = Accounts(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(cell, column))));
                    read += FormatAmount(0, true, TAmount::fromScaled(sum)).size();
                } else {
                    read += Amount(cell, 3).size();
                    read += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(cell, 4))).size();
                }
            }
            sqlite3_reset(cell);
        }
        if (aReport.bufferRows) {
            while (sqlite3_step(names) == SQLITE_ROW)
                read += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names, 1))).size();
            sqlite3_reset(names);
            sqlite3_bind_int(rows, 1, kYear);
            while (sqlite3_step(rows) == SQLITE_ROW) {
                read += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows, 1))).size();
                for (int c = 2; c < 8; ++c) read += Amount(rows, c).size();
            }
            sqlite3_reset(rows);
        }
        return read;
    }
};

QPageLayout PageLayoutOf(const report::PageSetup &aPage) {
    return QPageLayout(QPageSize(aPage.paper == report::PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter),
                       aPage.orientation == report::Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(), QPageLayout::Millimeter);
}

void PaintRaw(QPainter &aPainter, const report::ReportPage &aPage, qreal k) {
    const auto device = [k](const QRectF &r) { return QRectF(r.topLeft() * k, r.size() * k); };
    const auto pen = [k](const QPen &p) {
        QPen scaled(p);
        scaled.setWidthF(p.widthF() * k);
        return scaled;
    };
    for (const report::DisplayItem &item : aPage.items) {
        switch (item.kind) {
        case report::ItemKind::Rect:
            aPainter.setPen(pen(item.pen));
            aPainter.setBrush(item.brush);
            aPainter.drawRect(device(item.rect));
            continue;
        case report::ItemKind::Line:
            aPainter.setPen(pen(item.pen));
            aPainter.drawLine(QLineF(item.line.p1() * k, item.line.p2() * k));
            continue;
        case report::ItemKind::Cell:
            aPainter.setPen(pen(item.pen));
            aPainter.setBrush(Qt::NoBrush);
            aPainter.drawRect(device(item.rect));
            break;
        case report::ItemKind::Text: break;
        }
        if (item.text.isEmpty()) continue;
        aPainter.setFont(report::ReportFont(item.fontPt, item.bold));
        aPainter.setPen(QPen(item.pen.color()));
        aPainter.setLayoutDirection(item.direction);
        aPainter.drawText(device(item.rect), int(item.alignment | Qt::AlignAbsolute) | (item.wrap ? Qt::TextWordWrap : 0), item.text);
    }
}

[[gnu::noinline]] void PrintRaw(Company &c, const QString &aPath) {
    bench::Raw raw(c.OwnDb());
    bench::RawPrepare(raw, kYear, c.printed);
    bench::RawFill(raw, kYear, c.buffer);
    RawReads reads(raw);
    QPdfWriter writer(aPath);
    writer.setResolution(1200);
    writer.setPageLayout(PageLayoutOf(c.reports.front().page));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal k = 1200 / 25.4;
    qint64 read = 0;
    bool first = true;
    for (const RawReport &r : c.reports) {
        read += reads.Read(r);
        writer.setPageLayout(PageLayoutOf(r.page));
        for (const report::ReportPage &page : r.pages) {
            if (!first) writer.newPage();
            first = false;
            PaintRaw(painter, page, k);
        }
    }
    painter.end();
    benchmark::DoNotOptimize(read);
}

// The printer set to write one PDF file in aDir, whose path is returned.
QString PrintToPdfIn(const QTemporaryDir &aDir) {
    const QString path = aDir.filePath(QStringLiteral("run.pdf"));
    QPrinter &printer = PrintService::instance().CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return path;
}

void Run(benchmark::State &state, bool aProgram) {
    Company &c = CompanyOf(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = PrintToPdfIn(dir);
    for (auto _ : state) {
        c.SelectAll();
        Measure([&] { aProgram ? PrintProgram(c) : PrintRaw(c, path); });
        c.Idle();
    }
    // ZEL_PRINT_RUN_KEEP=<dir> keeps the last file of each case there, to look at or compare.
    if (const QString keep = qEnvironmentVariable("ZEL_PRINT_RUN_KEEP"); !keep.isEmpty()) {
        const QString kept = QDir(keep).filePath(QStringLiteral("%1_%2.pdf").arg(aProgram ? QLatin1String("program") : QLatin1String("raw")).arg(state.range(0)));
        QFile::remove(kept);
        QFile::copy(path, kept);
    }
    state.counters["reports"] = double(c.reports.size());
    state.counters["pages"] = c.pages;
}

// The same run on a company whose screens were never opened (its statement records go before each
// run, outside the count) against the run after they were opened (the run before has prepared them).
void Prepared(benchmark::State &state, bool aUnopened) {
    Company &c = UnopenedCompanyOf(int(state.range(0)));
    QTemporaryDir dir;
    PrintToPdfIn(dir);
    c.SelectAll();
    PrintProgram(c);
    for (auto _ : state) {
        if (aUnopened) bench::Exec(c.Db(), "DELETE FROM AccComponents");
        c.SelectAll();
        Measure([&] { PrintProgram(c); });
    }
}

void PrintRun_Unopened(benchmark::State &state) { Prepared(state, true); }
void PrintRun_Opened(benchmark::State &state) { Prepared(state, false); }

BENCHMARK(PrintRun_Unopened)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintRun_Opened)->Arg(5000)->Unit(benchmark::kMillisecond);

void PrintRun_Program(benchmark::State &state) { Run(state, true); }
void PrintRun_Raw(benchmark::State &state) { Run(state, false); }

BENCHMARK(PrintRun_Program)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintRun_Raw)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The wall time of the two in turn (bench/wall_time.h).
void PrintRun_Wall(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = PrintToPdfIn(dir);
    c.SelectAll();
    bench::MeasureWall(state, [&] { PrintProgram(c); }, [&] { PrintRaw(c, path); }, [&] {
        c.Idle();
        c.SelectAll();
    });
}

BENCHMARK(PrintRun_Wall)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        const double p = reporter.Time("PrintRun_Program/5000"), r = reporter.Time("PrintRun_Raw/5000");
        const double pBig = reporter.Time("PrintRun_Program/20000"), rBig = reporter.Time("PrintRun_Raw/20000");
        if (p > 0 && r > 0)
            std::printf("\nprogram/raw: %.2f (5,000 accounts)  %.2f (20,000)\n", p / r, rBig > 0 ? pBig / rBig : 0.0);
        bench::PrintWall(reporter, "print run C 5,000", "PrintRun_Wall/5000", 1.3);
    });
    Companies().clear();
    PrintService::instance().Reset();
    SetCurrentCompany(nullptr);
    benchmark::Shutdown();
    return 0;
}
