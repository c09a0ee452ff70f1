#pragma once
// The benchmarks' fixture company: the workspace's tables open on a temporary company and two years
// of trial balance of aAccounts nine-character accounts under the three-character template accounts.

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/tables/seed_data.h"
#include "core/company/workspace.h"
#include "platform/dataset/connection.h"

namespace zel::bench {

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

struct BenchCompany {
    QTemporaryDir dir;
    std::unique_ptr<TableCompany> company;
    TZelWorkspace ws;

    // Balance rows for aYear - 1 and aYear; the working year is aYear.
    BenchCompany(int aAccounts, int aYear) {
        company = std::make_unique<TableCompany>(QStringLiteral("BENCH"), QDir(dir.path()).filePath(QStringLiteral("BENCH")));
        SetCurrentCompany(company.get());
        ws.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        ws.TableBalance.reset(TTableBalance::PublicTable());
        ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
        ws.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
        ws.TableChart.reset(TTableChart::PublicTable());
        ws.TableTemplateChart.reset(TTableTemplateChart::PublicTable());
        ws.ComboInfo = QString::number(aYear);

        const QStringList templates = ThreeCharTemplates();
        sqlite3 *db = Db();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Balance (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, CHARTCODE, "
                           "EQUIVACCOUNT, TEMPLATEACCOUNT) VALUES (?, ?, ?, 'account', ?, ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        int line = 0;
        for (const int year : {aYear - 1, aYear})
            for (int i = 0; i < aAccounts; ++i) {
                const QByteArray code = AccountCode(templates, i);
                const QByteArray templ = code.left(3);
                sqlite3_bind_int(st, 1, ++line);
                sqlite3_bind_int(st, 2, year);
                sqlite3_bind_text(st, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 4, i % 7 * 10.5);
                sqlite3_bind_double(st, 5, i % 5 * 12.25);
                sqlite3_bind_double(st, 6, i % 3 * 4.0);
                sqlite3_bind_double(st, 7, i % 2 * 3.0);
                sqlite3_bind_text(st, 8, code.constData(), int(code.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 9, templ.constData(), int(templ.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 10, templ.constData(), int(templ.size()), SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3 *Db() const { return company->Connection()->handle(); }
    // The rows of the printed balance.
    int BalPrtRows() const {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(Db(), "SELECT COUNT(*) FROM BalPrt", -1, &st, nullptr);
        sqlite3_step(st);
        const int rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return rows;
    }
};

}  // namespace zel::bench
