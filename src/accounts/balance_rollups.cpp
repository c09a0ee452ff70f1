#include "accounts/balance_rollups.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>
#include <memory>
#include <optional>

#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "core/company/print_run_settings.h"
#include "core/company/workspace.h"
#include "platform/dataset/pending_record_guard.h"
#include "platform/dataset/query.h"
#include "platform/dataset/statement.h"

namespace zel {

namespace {

using Amounts = std::array<TAmount, 4>;  // debit, credit, debit balance, credit balance

const QString kNothingToPrint = QStringLiteral("لا يوجد شيء للطباعة");
const QString kNoFiscalYearStart = QStringLiteral("الرجاء تحديد تاريخ بداية السنة المالية في صفحة التصريح");

// The Balance rows of a year in the order of one of its indexes (ties in the order they were
// written), read once with one statement; a column's text is converted only when it is asked for.
class BalanceRows {
public:
    enum Column { ACCCODE, ACCNAME, CHARTCODE, EQUIVACCOUNT, TEMPLATEACCOUNT };

    BalanceRows(TTableBalance &aBalance, int aYear, const char *aOrder)
        : m_statement(aBalance.connection()->prepare(
              QStringLiteral("SELECT ACCCODE, ACCNAME, CHARTCODE, EQUIVACCOUNT, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, "
                             "SOLDECR FROM %1 WHERE YEAR = ? ORDER BY %2, rowid")
                  .arg(TTableBalance::TablePhysicalName(aBalance.GetCompany()), QLatin1String(aOrder)))) {
        m_statement->bindInt(1, aYear);
    }
    bool Next() { return m_statement->step(); }
    QString Text(Column aColumn) const { return m_statement->columnText(aColumn); }
    QByteArrayView Utf8(Column aColumn) const { return m_statement->columnUtf8(aColumn); }
    Amounts AmountsOf() const {
        Amounts a;
        for (int i = 0; i < 4; ++i) a[i] = TAmount::fromScaled(m_statement->columnInt(5 + i));
        return a;
    }

private:
    std::unique_ptr<dataset::Statement> m_statement;
};

void AddTo(Amounts &aSum, const Amounts &aAmounts) {
    for (size_t i = 0; i < aSum.size(); ++i) aSum[i] += aAmounts[i];
}

// Grouping rows of the income statement show the net of their movements, not the sum of balances.
void NetBalances(Amounts &aAmounts) {
    const TAmount diff = aAmounts[0] - aAmounts[1];
    aAmounts[2] = diff > TAmount() ? diff : TAmount();
    aAmounts[3] = diff > TAmount() ? TAmount() : -diff;
}

bool IsIncomeStatementCode(const QString &aCode) {
    return aCode.startsWith(QLatin1Char('6')) || aCode.startsWith(QLatin1Char('7'));
}

QHash<QString, QString> CodeNames(TZelCustomTable &aCodeNameTable) {
    QHash<QString, QString> names;
    aCodeNameTable.SetOrderPrimary();
    for (aCodeNameTable.first(); !aCodeNameTable.eof(); aCodeNameTable.next())
        names.insert(aCodeNameTable.FldRdString(0), aCodeNameTable.FldRdString(1));
    return names;
}

void Execute(TZelCustomTable &aTable, const QString &aSql, const QVariantList &aYear = {}) {
    dataset::Query query(aTable.sharedConnection());
    query.setSql(aSql);
    if (!aYear.isEmpty()) query.setParam(QStringLiteral("YEAR"), aYear.first());
    query.exec();
}

// ---- BalPrt ----

struct PrintedRow {
    QString code;
    int line = 0;
    QString accName, chartCode, equivAccount, templateAccount;
    Amounts amounts, prevAmounts;
    bool terminal = false;
    bool chartNamed = false;  // the name comes from the chart
};

// The printed balance of one year, keyed and written in account-code order.
class PrintedBalance {
public:
    explicit PrintedBalance(int aYear) : m_year(aYear) {}

    // Every leading part of every account of the year, named from the chart where it has the part.
    void AddYear(BalanceRows &aRows, const QHash<QString, QString> &aChartNames) {
        int counter = 0;
        Path path;
        while (aRows.Next()) {
            const QString accCode = aRows.Text(BalanceRows::ACCCODE);
            const Amounts amounts = aRows.AmountsOf();
            AddTo(m_totals, amounts);
            const qsizetype known = Follow(path, accCode);
            // The account's other texts are read once, when a part first needs them; the parts share them.
            std::optional<QString> accName, equivAccount, templateAccount;
            for (qsizetype n = 1; n <= accCode.size(); ++n) {
                bool added = false;
                PrintedRow &row = RowAt(path, accCode, n, known, added);
                if (added) {
                    row.line = ++counter;
                    row.chartCode = row.code;
                    row.terminal = n == accCode.size();
                    if (!equivAccount) {
                        equivAccount = aRows.Text(BalanceRows::EQUIVACCOUNT);
                        templateAccount = aRows.Text(BalanceRows::TEMPLATEACCOUNT);
                    }
                    row.equivAccount = *equivAccount;
                    row.templateAccount = *templateAccount;
                    const auto named = aChartNames.constFind(row.code);
                    row.chartNamed = named != aChartNames.constEnd();
                    if (row.chartNamed) row.accName = *named;
                }
                if (!row.chartNamed) {
                    if (!accName) accName = aRows.Text(BalanceRows::ACCNAME);
                    row.accName = *accName;
                }
                AddTo(row.amounts, amounts);
            }
        }
        for (PrintedRow &row : m_rows)
            if (!row.terminal && IsIncomeStatementCode(row.code)) NetBalances(row.amounts);
    }

    // The template accounts without a row, with zero amounts, numbered on from the line of the
    // highest account code.
    void AddMissingTemplateAccounts(TTableTemplateChart &aTemplateChart) {
        int line = 0;
        const PrintedRow *highest = nullptr;
        for (const PrintedRow &row : m_rows)
            if (!highest || highest->code < row.code) highest = &row;
        if (highest) line = highest->line;
        std::vector<std::pair<QString, QString>> missing;
        aTemplateChart.SetOrderPrimary();
        for (aTemplateChart.first(); !aTemplateChart.eof(); aTemplateChart.next()) {
            const QString code = aTemplateChart.FldRdString(TTableTemplateChart::CODE);
            if (!m_index.contains(code)) missing.emplace_back(code, aTemplateChart.FldRdString(TTableTemplateChart::NAME));
        }
        for (const auto &[code, name] : missing) {
            PrintedRow &row = Row(code);
            row.line = ++line;
            row.accName = name;
            row.equivAccount = row.templateAccount = code;
        }
    }

    // The year before into the previous-year columns; prefixes this year lacks get rows of their own,
    // numbered from 1 again and without a name.
    void AddPreviousYear(BalanceRows &&aRows) {
        int counter = 0;
        Path path;
        // How the year before holds each row, as an account or only as a prefix of its accounts: its
        // prefixes in the income statement are netted, as that year's own roll-up nets them.
        enum : char { Untouched, Prefix, Account };
        std::vector<char> before(m_rows.size(), Untouched);
        while (aRows.Next()) {
            const QString accCode = aRows.Text(BalanceRows::ACCCODE);
            const Amounts amounts = aRows.AmountsOf();
            const qsizetype known = Follow(path, accCode);
            for (qsizetype n = 1; n <= accCode.size(); ++n) {
                bool added = false;
                PrintedRow &row = RowAt(path, accCode, n, known, added);
                AddTo(row.prevAmounts, amounts);
                const size_t at = size_t(&row - m_rows.data());
                if (at >= before.size()) before.resize(m_rows.size(), Untouched);
                if (before[at] == Untouched) before[at] = n == accCode.size() ? Account : Prefix;
                if (added) {
                    row.line = ++counter;
                    row.chartCode = row.code;
                    row.terminal = n == accCode.size();
                }
            }
        }
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] == Prefix && IsIncomeStatementCode(m_rows[i].code)) NetBalances(m_rows[i].prevAmounts);
    }

    void Load(TTableBalanceToBePrinted &aTable) {
        using P = TTableBalanceToBePrinted;
        aTable.SetOrderBySpecificYear(m_year);
        for (aTable.first(); !aTable.eof(); aTable.next()) {
            PrintedRow &row = Row(aTable.FldRdString(P::ACCCODE));
            row.line = aTable.FldRdInteger(P::LINE);
            row.accName = aTable.FldRdString(P::ACCNAME);
            row.chartCode = aTable.FldRdString(P::CHARTCODE);
            row.equivAccount = aTable.FldRdString(P::EQUIVACCOUNT);
            row.templateAccount = aTable.FldRdString(P::TEMPLATEACCOUNT);
            row.terminal = aTable.FldRdBoolean(P::ISTERMINAL);
            for (int i = 0; i < 4; ++i) {
                row.amounts[i] = aTable.FldRdAmount(P::DEBIT + i);
                row.prevAmounts[i] = aTable.FldRdAmount(P::DEBITPREVYEAR + i);
            }
        }
    }

    // Appends the rows in account-code order; the caller has emptied what they replace.
    void Write(TTableBalanceToBePrinted &aTable) const {
        using P = TTableBalanceToBePrinted;
        dataset::PendingRecordGuard guard(aTable);
        aTable.SetOrderPrimary();
        std::vector<const PrintedRow *> ordered;
        ordered.reserve(m_rows.size());
        for (const PrintedRow &row : m_rows) ordered.push_back(&row);
        // The accounts of the year come in code order; only rows added after them need sorting.
        const auto byCode = [](const PrintedRow *a, const PrintedRow *b) { return a->code < b->code; };
        const auto sortedEnd = std::is_sorted_until(ordered.begin(), ordered.end(), byCode);
        std::sort(sortedEnd, ordered.end(), byCode);
        std::inplace_merge(ordered.begin(), sortedEnd, ordered.end(), byCode);
        TZelTableAppender out(aTable);
        for (const PrintedRow *row : ordered) {
            out.SetInteger(P::LINE, row->line);
            out.SetInteger(P::YEAR, m_year);
            out.SetString(P::ACCCODE, row->code);
            out.SetString(P::ACCNAME, row->accName);
            for (int i = 0; i < 4; ++i) {
                out.SetAmount(P::DEBIT + i, row->amounts[i]);
                out.SetAmount(P::DEBITPREVYEAR + i, row->prevAmounts[i]);
            }
            out.SetString(P::CHARTCODE, row->chartCode);
            out.SetBoolean(P::ISTERMINAL, row->terminal);
            out.SetString(P::EQUIVACCOUNT, row->equivAccount);
            out.SetString(P::TEMPLATEACCOUNT, row->templateAccount);
            out.Append();
        }
        aTable.SetOrderBySpecificYear(m_year);
    }

    const Amounts &Totals() const { return m_totals; }

private:
    // The rows of the leading parts of the last account walked: rows come in account-code order,
    // so most parts are the last account's and need no look-up.
    struct Path {
        QString code;
        std::vector<size_t> rows;  // by length - 1
    };

    // Makes the path the account's; gives how many leading parts it shares with the one before.
    static qsizetype Follow(Path &aPath, const QString &aCode) {
        const qsizetype limit = std::min(aPath.code.size(), aCode.size());
        qsizetype k = 0;
        while (k < limit && aPath.code[k] == aCode[k]) ++k;
        aPath.code = aCode;
        aPath.rows.resize(static_cast<size_t>(aCode.size()));
        return k;
    }

    PrintedRow &RowAt(Path &aPath, const QString &aCode, qsizetype aLength, qsizetype aKnown, bool &aAdded) {
        const size_t slot = static_cast<size_t>(aLength - 1);
        if (aLength <= aKnown) return m_rows[aPath.rows[slot]];
        const QString part = aCode.left(aLength);
        auto it = m_index.constFind(part);
        if (it == m_index.constEnd()) {
            aAdded = true;
            it = m_index.insert(part, m_rows.size());
            m_rows.emplace_back();
            m_rows.back().code = part;
        }
        aPath.rows[slot] = *it;
        return m_rows[*it];
    }

    PrintedRow &Row(const QString &aCode) {
        auto it = m_index.constFind(aCode);
        if (it == m_index.constEnd()) {
            it = m_index.insert(aCode, m_rows.size());
            m_rows.emplace_back();
            m_rows.back().code = aCode;
        }
        return m_rows[*it];
    }

    int m_year;
    std::vector<PrintedRow> m_rows;  // in the order they came
    QHash<QString, size_t> m_index;  // by account code
    Amounts m_totals;
};

BalanceRows ByAccountCode(TTableBalance &aBalance, int aYear) {
    return BalanceRows(aBalance, aYear, "ACCCODE, TEMPLATEACCOUNT");
}

PrintedBalance CurrentYear(TZelWorkspace &aWorkspace, BalanceRows &aRows, int aYear) {
    PrintedBalance printed(aYear);
    printed.AddYear(aRows, CodeNames(*aWorkspace.TableChart));
    if (PrintRun().PrintAddAccNotXacted) printed.AddMissingTemplateAccounts(*aWorkspace.TableTemplateChart);
    return printed;
}

// BalPrt emptied and refilled in one transaction; the running sums change only when it lands.
void ReplacePrintedBalance(TZelWorkspace &aWorkspace, const PrintedBalance &aPrinted) {
    TTableBalanceToBePrinted &table = *aWorkspace.TableBalanceToBePrinted;
    dataset::Transaction tx(*table.connection());
    Execute(table, QStringLiteral("DELETE FROM ") + TTableBalanceToBePrinted::TablePhysicalName(table.GetCompany()));
    aPrinted.Write(table);
    tx.commit();
    const Amounts &totals = aPrinted.Totals();
    aWorkspace.FSumDB = totals[0];
    aWorkspace.FSumCR = totals[1];
    aWorkspace.FSumSoldeDb = totals[2];
    aWorkspace.FSumSoldeCR = totals[3];
}

// ---- BufBalance ----

struct TemplateRow {
    int line = 0;
    QString accCode, accName, chartCode, equivAccount, templateAccount;
    Amounts amounts, prevAmounts;
};

}  // namespace

// The passes are taken in memory, but readers of the editing buffer (print layouts among them) expect it
// as a walk over the year's rows leaves it: holding the rows of the last year walked, on its last row.
void LeaveBufferOnWalkedYear(TZelWorkspace &aWorkspace, int aYear) {
    TTblBufBalance &buffer = *aWorkspace.TblBufBalance;
    buffer.LoadDataFormBalTable(aYear);
    buffer.SetOrderByYearAccountCode();
    buffer.last();
}

bool PrepareBalanceToBePrinted(TZelWorkspace &aWorkspace, int aYear) {
    TTableBalance &balance = *aWorkspace.TableBalance;
    balance.SetOrderBySpecificYear(aYear);
    if (!balance.HasRecords()) {
        ShowAppMessage(kNothingToPrint);
        return false;
    }
    BalanceRows rows = ByAccountCode(balance, aYear);
    PrintedBalance printed = CurrentYear(aWorkspace, rows, aYear);
    // Both passes are taken in memory and written once.
    printed.AddPreviousYear(ByAccountCode(balance, aYear - 1));
    ReplacePrintedBalance(aWorkspace, printed);
    balance.SetOrderBySpecificYear(aYear - 1);
    const bool hasPrevious = balance.HasRecords();
    LeaveBufferOnWalkedYear(aWorkspace, hasPrevious ? aYear - 1 : aYear);
    balance.SetOrderPrimary();
    return true;
}

void BuildBalanceToBePrinted(TZelWorkspace &aWorkspace, int aYear) {
    BalanceRows rows = ByAccountCode(*aWorkspace.TableBalance, aYear);
    ReplacePrintedBalance(aWorkspace, CurrentYear(aWorkspace, rows, aYear));
    LeaveBufferOnWalkedYear(aWorkspace, aYear);
}

void AddPreviousYearToBalanceToBePrinted(TZelWorkspace &aWorkspace, int aPrevYear) {
    TTableBalanceToBePrinted &table = *aWorkspace.TableBalanceToBePrinted;
    PrintedBalance printed(aPrevYear + 1);
    printed.Load(table);
    printed.AddPreviousYear(ByAccountCode(*aWorkspace.TableBalance, aPrevYear));
    dataset::Transaction tx(*table.connection());
    Execute(table,
            QStringLiteral("DELETE FROM ") + TTableBalanceToBePrinted::TablePhysicalName(table.GetCompany()) +
                QStringLiteral(" WHERE YEAR = :YEAR"),
            {aPrevYear + 1});
    printed.Write(table);
    tx.commit();
    LeaveBufferOnWalkedYear(aWorkspace, aPrevYear);
}

bool FillBufBalanceByTemplate(TZelWorkspace &aWorkspace) {
    // The year comes from the date before anything is emptied: without it the buffer stays as it is.
    const QDate fiscalYearFrom = aWorkspace.DeclarationDates.Fiscal_Year_from;
    if (!fiscalYearFrom.isValid()) {
        ShowAppMessage(kNoFiscalYearStart);
        return false;
    }
    FillBufBalanceByTemplate(aWorkspace, fiscalYearFrom.year());
    return true;
}

void FillBufBalanceByTemplate(TZelWorkspace &aWorkspace, int aYear) {
    const int year = aYear;
    TTblBufBalance &buffer = *aWorkspace.TblBufBalance;

    std::vector<TemplateRow> rows;
    QHash<QString, size_t> byTemplate;
    for (const int y : {year, year - 1}) {
        BalanceRows lines(*aWorkspace.TableBalance, y, "TEMPLATEACCOUNT");
        // Rows come in template order: a row of the template account before needs no look-up.
        QByteArray lastBytes;
        size_t last = 0;
        bool hasLast = false;
        while (lines.Next()) {
            const QByteArrayView bytes = lines.Utf8(BalanceRows::TEMPLATEACCOUNT);
            size_t at;
            if (hasLast && bytes == lastBytes) {
                at = last;
                rows[at].accCode = rows[at].templateAccount;
            } else {
                const QString templateAccount = QString::fromUtf8(bytes);
                auto it = byTemplate.find(templateAccount);
                if (it == byTemplate.end()) {
                    it = byTemplate.insert(templateAccount, rows.size());
                    using L = BalanceRows;
                    rows.push_back({int(rows.size()) + 1, lines.Text(L::ACCCODE), lines.Text(L::ACCNAME),
                                    lines.Text(L::CHARTCODE), lines.Text(L::EQUIVACCOUNT), templateAccount, {}, {}});
                } else {
                    // A template account with several rows shows its own number as account code.
                    rows[*it].accCode = templateAccount;
                }
                at = *it;
                last = at;
                lastBytes = bytes.toByteArray();
                hasLast = true;
            }
            AddTo(y == year ? rows[at].amounts : rows[at].prevAmounts, lines.AmountsOf());
        }
    }
    // The year before nets as that year's own roll-up did, so its columns repeat what that year printed.
    for (TemplateRow &row : rows)
        if (IsIncomeStatementCode(row.templateAccount)) {
            NetBalances(row.amounts);
            NetBalances(row.prevAmounts);
        }

    using F = TTblBufBalance;
    dataset::Transaction tx(*buffer.connection());
    dataset::PendingRecordGuard guard(buffer);
    buffer.SetOrderPrimary();
    Execute(buffer, QStringLiteral("DELETE FROM ") + TTblBufBalance::TablePhysicalName(buffer.GetCompany()));
    if (!rows.empty()) {
        TZelTableAppender out(buffer);
        qint64 last = 0;
        for (const TemplateRow &row : rows) {
            out.SetInteger(F::LINE, row.line);
            out.SetInteger(F::YEAR, year);
            out.SetString(F::ACCCODE, row.accCode);
            out.SetString(F::ACCNAME, row.accName);
            out.SetString(F::ChartCODE, row.chartCode);
            out.SetString(F::EQUIVACCOUNT, row.equivAccount);
            out.SetString(F::TEMPLATEACCOUNT, row.templateAccount);
            for (int i = 0; i < 4; ++i) {
                out.SetAmount(F::DEBIT + i, row.amounts[i]);
                out.SetAmount(F::DEBITPREVYEAR + i, row.prevAmounts[i]);
            }
            last = out.Append();
        }
        // The buffer stands on the last row written, as appending it record by record leaves it.
        buffer.gotoRowid(last);
    }
    tx.commit();
}

}  // namespace zel
