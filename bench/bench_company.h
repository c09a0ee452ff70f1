#pragma once
// The benchmarks' fixture company: the workspace's tables open on a temporary company and a trial
// balance written with raw SQL, by default two years of aAccounts nine-character accounts under the
// three-character template accounts. Also the companies of a benchmark program, one per size.

#include <cmath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

#include "accounts/balance_rollups.h"
#include "accounts/trial_balance_page.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/tables/seed_data.h"
#include "core/company/workspace.h"
#include "platform/dataset/connection.h"

namespace zel::bench {

inline void Exec(sqlite3 *aDb, const char *aSql) { sqlite3_exec(aDb, aSql, nullptr, nullptr, nullptr); }

// A statement whose one parameter is a year, run once.
inline void ExecForYear(sqlite3 *aDb, const char *aSql, int aYear) {
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(aDb, aSql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, aYear);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

inline QStringList ThreeCharTemplates() {
    QStringList templates;
    for (const ChartTemplateRow &t : ChartTemplateRows())
        if (t.code.size() == 3) templates << t.code;
    return templates;
}

// The nine-character code of account i.
inline QByteArray AccountCode(const QStringList &aTemplates, int i) {
    return aTemplates[i % aTemplates.size()].toUtf8() + QByteArray::number(100000 + i).right(6);
}

// Line n of the cells' account lists: a code or prefix of 1 to 9 characters of one of the first
// 5,000 accounts.
inline QString ListedAccount(const QStringList &aTemplates, int n) {
    return QString::fromUtf8(AccountCode(aTemplates, (n * 37) % 5000).left(1 + n % 9));
}

// The trial-balance row of account i of a year.
struct BalanceRow {
    QByteArray code, name, templ;  // templ: the equivalent and template account
    std::array<double, 4> amounts;  // DEBIT, CREDIT, SOLDEDB, SOLDECR
    std::optional<int> notInTemplate;  // NULL when none
};
using BalanceRowOf = std::function<BalanceRow(int i)>;

// The default rows: account i's code under the three-character templates, named "account", with
// amounts that vary with i.
inline BalanceRowOf SpreadRows() {
    return [templates = ThreeCharTemplates()](int i) {
        const QByteArray code = AccountCode(templates, i);
        return BalanceRow{code, "account", code.left(3), {i % 7 * 10.5, i % 5 * 12.25, i % 3 * 4.0, i % 2 * 3.0}, {}};
    };
}

// The default rows named "حساب i", as the roll-ups' companies hold them.
inline BalanceRowOf NamedRows() {
    return [spread = SpreadRows()](int i) {
        BalanceRow row = spread(i);
        row.name = QStringLiteral("حساب %1").arg(i).toUtf8();
        return row;
    };
}

// aAccounts rows of each of aYears into Balance, the lines numbered on across the years, in one
// transaction.
inline void WriteBalance(sqlite3 *aDb, const std::vector<int> &aYears, int aAccounts, const BalanceRowOf &aRowOf) {
    Exec(aDb, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(aDb,
                       "INSERT INTO Balance (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, CHARTCODE, "
                       "EQUIVACCOUNT, TEMPLATEACCOUNT, NOTINTEMPLATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    int line = 0;
    for (const int year : aYears)
        for (int i = 0; i < aAccounts; ++i) {
            const BalanceRow row = aRowOf(i);
            sqlite3_bind_int(st, 1, ++line);
            sqlite3_bind_int(st, 2, year);
            sqlite3_bind_text(st, 3, row.code.constData(), int(row.code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, row.name.constData(), int(row.name.size()), SQLITE_TRANSIENT);
            for (int k = 0; k < 4; ++k) sqlite3_bind_int64(st, 5 + k, std::llround(row.amounts[size_t(k)] * 10000));
            sqlite3_bind_text(st, 9, row.code.constData(), int(row.code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 10, row.templ.constData(), int(row.templ.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 11, row.templ.constData(), int(row.templ.size()), SQLITE_TRANSIENT);
            if (row.notInTemplate) sqlite3_bind_int(st, 12, *row.notInTemplate);
            else sqlite3_bind_null(st, 12);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    Exec(aDb, "COMMIT");
}

// aCount cell records S0, S1, ... of aYear with account lists of their own, one transaction: what
// a new year's trial balance carries over.
inline void WriteCarriedCells(sqlite3 *aDb, int aYear, int aCount) {
    Exec(aDb, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(aDb,
                       "INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                       "VALUES (?, ?, '601;602;603', '601', 0, 12.5, 'x')",
                       -1, &st, nullptr);
    for (int i = 0; i < aCount; ++i) {
        const QByteArray code = "S" + QByteArray::number(i);
        sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, aYear);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(aDb, "COMMIT");
}

// The raw baseline of that carrying over, inside the caller's transaction: aYear's cell records
// replaced by the account lists of the year before.
inline void RawCarryCells(sqlite3 *aDb, int aYear) {
    ExecForYear(aDb, "DELETE FROM AccComponents WHERE YEAR = ?", aYear);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(aDb,
                       "INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN) SELECT CODE, ?, "
                       "NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN FROM AccComponents WHERE YEAR = ?",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, aYear);
    sqlite3_bind_int(st, 2, aYear - 1);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

// Every account i of aAccounts in the chart, named as a supplier's account.
inline void WriteChart(sqlite3 *aDb, int aAccounts) {
    const QStringList templates = ThreeCharTemplates();
    Exec(aDb, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(aDb, "INSERT INTO Chart (CODE, NAME) VALUES (?, ?)", -1, &st, nullptr);
    for (int i = 0; i < aAccounts; ++i) {
        const QByteArray code = AccountCode(templates, i);
        const QByteArray name = QStringLiteral("حساب المورد رقم %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(aDb, "COMMIT");
}

// A connection of its own on a company's file, as a plain SQLite program opens it, for the raw
// sides whose wall time counts: the program's synchronous setting and SQLite's own automatic
// checkpoint (the program's connection runs its own), so that each side pays its own checkpoints.
class OwnConnection {
public:
    explicit OwnConnection(const QString &aPath) {
        sqlite3_open_v2(QFile::encodeName(aPath).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 600);
        Exec(m_db, "PRAGMA synchronous=NORMAL");
    }
    ~OwnConnection() { sqlite3_close_v2(m_db); }
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// The trial-balance tab's window, which the benchmarks leave as it is.
struct NoTrialBalanceHost : TrialBalancePageHost {
    void SetCompanyControlsEnabled(bool) override {}
    void SetMainButtonsEnabled(bool) override {}
    void SetMainCaption(const QString &) override {}
    void SetWarningTimerEnabled(bool) override {}
};

struct BenchCompany {
    QTemporaryDir dir;
    std::unique_ptr<TableCompany> company;
    TZelWorkspace ws;
    std::unique_ptr<OwnConnection> own;  // closed before the program's tables

    // Balance rows for aYear - 1 and aYear; the working year is aYear.
    BenchCompany(int aAccounts, int aYear) : BenchCompany(aAccounts, aYear, {aYear - 1, aYear}, SpreadRows()) {}
    // aAccounts rows of aRowOf in each of aBalanceYears; the working year is aYear.
    BenchCompany(int aAccounts, int aYear, const std::vector<int> &aBalanceYears, const BalanceRowOf &aRowOf,
                 const QString &aName = QStringLiteral("BENCH")) {
        company = std::make_unique<TableCompany>(aName, QDir(dir.path()).filePath(aName));
        SetCurrentCompany(company.get());
        ws.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        ws.TableBalance.reset(TTableBalance::PublicTable());
        ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
        ws.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
        ws.TableChart.reset(TTableChart::PublicTable());
        ws.TableTemplateChart.reset(TTableTemplateChart::PublicTable());
        ws.ComboInfo = QString::number(aYear);
        WriteBalance(Db(), aBalanceYears, aAccounts, aRowOf);
    }
    sqlite3 *Db() const { return company->Connection()->handle(); }
    // The raw side's connection of its own, opened on first use.
    sqlite3 *OwnDb() {
        if (!own) own = std::make_unique<OwnConnection>(company->Connection()->path());
        return own->handle();
    }
    // What the window does whenever it waits for the user: no read of the program's stays open.
    void Idle() { company->Connection()->endReads(); }
    // The rows of the printed balance.
    int BalPrtRows() const {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(Db(), "SELECT COUNT(*) FROM BalPrt", -1, &st, nullptr);
        sqlite3_step(st);
        const int rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return rows;
    }
    // Every cell record gone: the next opening of a screen is a year's first.
    void DeleteCells() {
        company->Connection()->beforeWrite();
        company->Connection()->exec(QStringLiteral("DELETE FROM AccComponents"));
    }
};

// The fixture rolled up into BalPrt for its working year, as the statements read it.
template <int Year>
struct RolledUpCompany : BenchCompany {
    int balPrtRows = 0;
    explicit RolledUpCompany(int aAccounts) : BenchCompany(aAccounts, Year) {
        PrepareBalanceToBePrinted(ws, Year);
        balPrtRows = BalPrtRows();
    }
};

// The companies of a benchmark program by size, each built on first use; FreeCompanies before the
// application object goes, like every company's tables.
template <class Company>
std::map<int, std::unique_ptr<Company>> &Companies() {
    static std::map<int, std::unique_ptr<Company>> companies;
    return companies;
}

// The company of that size, made the current one.
template <class Company>
Company &CompanyOf(int aSize) {
    std::unique_ptr<Company> &slot = Companies<Company>()[aSize];
    if (!slot) slot = std::make_unique<Company>(aSize);
    SetCurrentCompany(slot->company.get());
    return *slot;
}

template <class Company>
void FreeCompanies() {
    Companies<Company>().clear();
    SetCurrentCompany(nullptr);
}

}  // namespace zel::bench
