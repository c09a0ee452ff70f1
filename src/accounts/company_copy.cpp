#include "accounts/company_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <exception>
#include <vector>

#include "core/company/company.h"
#include "core/tables/company_tables.h"
#include "core/company/definition_lines.h"
#include "core/company/workspace.h"
#include "core/tables/zel_query.h"
#include "core/values/amount.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/db_error.h"
#include "platform/dataset/field_types.h"
#include "platform/dataset/query.h"

namespace zel {

namespace {

const QString kBalanceEntered = QStringLiteral("لا يمكن النسح لانه قد تمّ إدخال ميازين");
const QString kNotACompany = QStringLiteral("الشركة التي سيتمّ نسخ المعلومات منها ليست شركة زلفانا");
const QString kSameCompany = QStringLiteral(
    "الشركة التي سيتمّ نسخ المعلومات منها هي نفسها التي يُعمل عليها الرجاء اختيار شركة أخرى");
const QString kOtherType = QStringLiteral("نوع الشركة المختارة غير مطابق، الرجاء إختيار شركة أخرى من نغس النوع");
const QString kChartEmpty = QStringLiteral("لا يمكن النسخ فالملف الخاص بالحسابات العامة فارغ");
const QString kCellsEmpty = QStringLiteral("لا يمكن النسخ فالملف الخاص بالحسابات فارغ");

const QString kSourceAlias = QStringLiteral("zel_copy_source");
// The cells whose account lists are copied: statements 11, 12, 14 and 16 with their further pages,
// under the codes of the company's family; the exempt establishments keep 11 and 16 as J11 and J16.
const std::vector<const char *> &CellStatementsOf(QChar aCompanyType) {
    static const std::vector<const char *> exempt = {"J11", "J16"};
    static const std::vector<const char *> others = {"CH11", "CH12", "CH14", "CH16"};
    return aCompanyType == QLatin1Char('J') ? exempt : others;
}

// What is read of another company is bounded: a definition file is a few kilobytes, a company table a
// few thousand rows a year.
constexpr qint64 kMaxDefinitionFileBytes = 1 << 20;
constexpr int kMaxSourceRows = 1000000;

CopyOutcome Refused(const QString &aMessage) { return {CopyOutcome::Refused, aMessage, 0}; }
CopyOutcome Failed(const QString &aMessage) { return {CopyOutcome::Failed, aMessage, 0}; }

// The folder as the file system names it: links resolved, no trailing separator; empty when it does
// not exist.
QString CanonicalFolder(const QString &aFolder) {
    return aFolder.isEmpty() ? QString() : QFileInfo(aFolder).canonicalFilePath();
}

// The source folder's refusals shared by both copies; empty when the folder may be copied from.
// aSource receives the folder to read.
QString CheckSourceFolder(const TableCompany &aOpen, const QString &aFolder, QString &aSource) {
    aSource = CanonicalFolder(aFolder);
    if (aSource.isEmpty() || !IsCompanyFolder(aSource))
        return CompanyDefinitionTooLarge(aSource) ? DefinitionTooLargeMessage() : kNotACompany;
    // The company's own folder, however it was reached, not the folder the company tab shows now.
    const QString own = CanonicalFolder(aOpen.Directory());
    if (!own.isEmpty() && own == aSource) return kSameCompany;
    return {};
}

// The other company's database reached read-only under a fixed alias of the open company's
// connection, detached when this goes. A company without a database is a source without rows.
class AttachedSource {
public:
    AttachedSource(const std::shared_ptr<dataset::Connection> &aConnection, const QString &aFolder)
        : m_connection(aConnection) {
        m_attach.setConnection(aConnection);
        if (!QFileInfo(QDir(aFolder).filePath(QString::fromLatin1(TableCompany::kDatabaseFile))).isFile()) return;
        m_attach.AttachCompanyDatabase(aFolder, kSourceAlias);
        m_attached = true;
    }
    ~AttachedSource() {
        if (!m_attached) return;
        try {
            m_attach.DetachCompanyDatabase(kSourceAlias);
        } catch (...) {
            // Nothing more can be done here; the alias goes with the connection at the latest.
        }
    }
    AttachedSource(const AttachedSource &) = delete;
    AttachedSource &operator=(const AttachedSource &) = delete;

    // The source's table of that name for SQL, or empty when the source has no such table.
    QString Table(const QString &aTable) const {
        if (!m_attached) return {};
        dataset::Query q(m_connection);
        q.setSql(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = :NAME COLLATE NOCASE")
                     .arg(dataset::QuoteIdentifier(kSourceAlias)));
        q.setParam(QStringLiteral("NAME"), aTable);
        q.open();
        if (q.isEmpty()) return {};
        return dataset::QuoteIdentifier(kSourceAlias) + QLatin1Char('.') + dataset::QuoteIdentifier(aTable);
    }

    // Whether the source's table aTable (as Table names it) has the column aColumn.
    bool HasColumn(const QString &aTable, const QString &aColumn) const {
        if (!m_attached) return false;
        dataset::Query q(m_connection);
        q.setSql(QStringLiteral("SELECT 1 FROM pragma_table_info(:TABLE, :SCHEMA) WHERE name = :COLUMN COLLATE NOCASE"));
        q.setParam(QStringLiteral("TABLE"), aTable);
        q.setParam(QStringLiteral("SCHEMA"), kSourceAlias);
        q.setParam(QStringLiteral("COLUMN"), aColumn);
        q.open();
        return !q.isEmpty();
    }

    // Opens aQuery, whose SQL bounds its rows by the parameter MAXROWS; raises when the bound is met.
    void Read(dataset::Query &aQuery) const {
        aQuery.setConnection(m_connection);
        aQuery.setParam(QStringLiteral("MAXROWS"), kMaxSourceRows + 1);
        aQuery.open();
        if (aQuery.recordCount() > kMaxSourceRows)
            throw dataset::DbError(dataset::DbError::kBadName,
                                   QStringLiteral("the source company holds more than %1 records").arg(kMaxSourceRows));
    }

private:
    std::shared_ptr<dataset::Connection> m_connection;
    TZelQuery m_attach;
    bool m_attached = false;
};

// Runs aWork, turning an error into a failed outcome; aRecover puts the cursor written back in browse
// state after the transaction was rolled back.
template <class Work, class Recover>
CopyOutcome Guarded(Work aWork, Recover aRecover) {
    try {
        return aWork();
    } catch (const dataset::DbError &e) {
        aRecover();
        return Failed(e.shownText());
    } catch (const std::exception &e) {
        aRecover();
        return Failed(QString::fromLocal8Bit(e.what()));
    }
}

void BackToBrowse(dataset::Cursor *aCursor) {
    if (!aCursor || !aCursor->active()) return;
    try {
        if (aCursor->state() != dataset::DataSetState::Browse) aCursor->cancel();
        aCursor->first();
    } catch (...) {
    }
}

bool BalanceHasRows(TTableBalance &aBalance) {
    dataset::Query q(aBalance.sharedConnection());
    q.setSql(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(dataset::QuoteIdentifier(aBalance.tableName())));
    q.open();
    return !q.isEmpty();
}

}  // namespace

QString SourceCompanyType(const QString &aFolder) {
    QFile file(CompanyDefinitionFileOf(QDir::cleanPath(aFolder)));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDefinitionFileBytes) return {};
    const QStringList lines = DecodeDefinitionLines(file.read(kMaxDefinitionFileBytes));
    const QString tag = QStringLiteral("<COMPTYPE>");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).compare(tag, Qt::CaseInsensitive) != 0) continue;
        if (i + 1 >= lines.size()) return {};
        return QString(lines.at(i + 1)).remove(QStringLiteral("</COMPTYPE>"));
    }
    return {};
}

CopyOutcome CopyChartFromCompany(TZelWorkspace &aWs, const QString &aFolder) {
    TTableChart *chart = aWs.TableChart.get();
    return Guarded(
        [&]() -> CopyOutcome {
            if (!chart || !chart->GetCompany() || !aWs.TableBalance)
                throw dataset::DbError(dataset::DbError::kNotOpen, QStringLiteral("no company is open"));
            chart->SetOrderPrimary();
            if (BalanceHasRows(*aWs.TableBalance)) return Refused(kBalanceEntered);
            QString source;
            const QString refusal = CheckSourceFolder(*chart->GetCompany(), aFolder, source);
            if (!refusal.isEmpty()) return Refused(refusal);

            // The source is read first: a source without rows leaves the chart as it was.
            std::vector<std::pair<QString, QString>> pairs;
            {
                AttachedSource attached(chart->sharedConnection(), source);
                const QString table = attached.Table(chart->tableName());
                if (!table.isEmpty()) {
                    dataset::Query q;
                    q.setSql(QStringLiteral("SELECT DISTINCT \"CODE\", \"NAME\" FROM %1 ORDER BY 1, 2 LIMIT :MAXROWS").arg(table));
                    attached.Read(q);
                    pairs.reserve(std::size_t(q.recordCount()));
                    for (q.first(); !q.eof(); q.next())
                        pairs.emplace_back(q.value(QStringLiteral("CODE")).toString(), q.value(QStringLiteral("NAME")).toString());
                }
            }
            if (pairs.empty()) return Refused(kChartEmpty);

            dataset::Transaction tx(*chart->connection());
            chart->DeleteAllRecordsInScope();
            for (const auto &[code, name] : pairs) {
                chart->append();
                chart->FldWrString(TTableChart::CODE, code);
                chart->FldWrString(TTableChart::NAME, name);
                chart->post();
            }
            tx.commit();
            chart->first();
            return {CopyOutcome::Done, QString(), int(pairs.size())};
        },
        [chart] { BackToBrowse(chart); });
}

CopyOutcome CopyCellAccountListsFromCompany(TZelWorkspace &aWs, const QString &aFolder) {
    TTblAccCmpnt *cells = aWs.TblAccCmpnt.get();
    return Guarded(
        [&]() -> CopyOutcome {
            if (!cells || !cells->GetCompany())
                throw dataset::DbError(dataset::DbError::kNotOpen, QStringLiteral("no company is open"));
            QString source;
            const QString refusal = CheckSourceFolder(*cells->GetCompany(), aFolder, source);
            if (!refusal.isEmpty()) return Refused(refusal);
            if (SourceCompanyType(source) != QString(aWs.FCompanyType)) return Refused(kOtherType);

            struct Row {
                QString code;
                int year;
                QString newAccount, oldAccount;
                bool overridden;
                bool usersList;  // the flag marks a list of the user's, not a typed amount
                int listYear;
            };
            std::vector<Row> rows;
            {
                AttachedSource attached(cells->sharedConnection(), source);
                const QString table = attached.Table(cells->tableName());
                if (!table.isEmpty()) {
                    // A source written before the year of a list was kept has none: its years are told
                    // below, as opening that file tells them.
                    const bool keepsListYears = attached.HasColumn(cells->tableName(), QStringLiteral("LISTYEAR"));
                    QStringList tests;
                    dataset::Query q;
                    const std::vector<const char *> &statements = CellStatementsOf(aWs.FCompanyType);
                    for (std::size_t i = 0; i < statements.size(); ++i) {
                        const QString param = QStringLiteral("STATEMENT%1").arg(i);
                        tests << QStringLiteral("instr(\"CODE\", :%1) > 0").arg(param);
                        q.setParam(param, QString::fromLatin1(statements[i]));
                    }
                    // A flag beside a list that differs from the design list the record holds marks the
                    // user's list, as a new year tells it; any other marks an amount or a text typed.
                    q.setSql(QStringLiteral("SELECT \"CODE\", \"YEAR\", \"NEWACCOUNT\", \"OLDACCOUNT\", \"ISOVERRIDEN\", "
                                            "CASE WHEN \"ISOVERRIDEN\" <> 0 AND \"NEWACCOUNT\" IS NOT \"OLDACCOUNT\" THEN 1 ELSE 0 END "
                                            "AS \"USERSLIST\", %3 AS \"LISTYEAR\" "
                                            "FROM %1 WHERE %2 ORDER BY \"YEAR\", \"CODE\" LIMIT :MAXROWS")
                                 .arg(table, tests.join(QStringLiteral(" OR ")),
                                      keepsListYears ? QStringLiteral("IFNULL(\"LISTYEAR\", 0)") : QStringLiteral("0")));
                    attached.Read(q);
                    rows.reserve(std::size_t(q.recordCount()));
                    for (q.first(); !q.eof(); q.next())
                        rows.push_back({q.value(QStringLiteral("CODE")).toString(), q.value(QStringLiteral("YEAR")).toInt(),
                                        q.value(QStringLiteral("NEWACCOUNT")).toString(),
                                        q.value(QStringLiteral("OLDACCOUNT")).toString(),
                                        q.value(QStringLiteral("ISOVERRIDEN")).toBool(), q.value(QStringLiteral("USERSLIST")).toBool(),
                                        q.value(QStringLiteral("LISTYEAR")).toInt()});
                    if (!keepsListYears) {
                        // A list of the user's equal to his list on the same cell the year before was
                        // carried over from it.
                        QHash<std::pair<QString, int>, const Row *> byKey;
                        for (const Row &row : rows) byKey.insert({row.code, row.year}, &row);
                        for (Row &row : rows) {
                            const Row *before = byKey.value({row.code, row.year - 1});
                            if (row.overridden && before && before->overridden && before->newAccount == row.newAccount)
                                row.listYear = row.year - 1;
                        }
                    }
                }
            }
            if (rows.empty()) return Refused(kCellsEmpty);

            dataset::Transaction tx(*cells->connection());
            cells->SetOrderPrimary();
            for (const Row &row : rows) {
                bool overridden = row.usersList;
                if (cells->findKey({row.code, row.year})) {
                    // The open company's own amount and text stay, and so does its flag where it marks them.
                    overridden = overridden || (cells->FldRdBoolean(TTblAccCmpnt::ISOVERRIDEN) &&
                                                cells->FldRdMemo(TTblAccCmpnt::NEWACCOUNT) == cells->FldRdMemo(TTblAccCmpnt::OLDACCOUNT));
                    cells->edit();
                } else {
                    cells->append();
                    cells->FldWrString(TTblAccCmpnt::CODE, row.code);
                    cells->FldWrInteger(TTblAccCmpnt::YEAR, row.year);
                    cells->FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount());
                    cells->FldWrString(TTblAccCmpnt::IDENTIF, QString());
                }
                // Where the other company set no list of its own, a flag the open company keeps there reads
                // the design list, never a list the other company left unread.
                cells->FldWrMemo(TTblAccCmpnt::NEWACCOUNT, overridden && !row.usersList ? row.oldAccount : row.newAccount);
                cells->FldWrMemo(TTblAccCmpnt::OLDACCOUNT, row.oldAccount);
                cells->FldWrBoolean(TTblAccCmpnt::ISOVERRIDEN, overridden);
                // The year a list was set for goes with it: carried over, it is not the year's own.
                cells->FldWrInteger(TTblAccCmpnt::LISTYEAR, row.listYear);
                cells->post();
            }
            tx.commit();
            cells->first();
            return {CopyOutcome::Done, QString(), int(rows.size())};
        },
        [cells] { BackToBrowse(cells); });
}

}  // namespace zel
