#include "accounts/balance_rollups.h"

#include <QHash>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "core/company_tables.h"
#include "core/messages.h"
#include "core/print_run_settings.h"
#include "core/workspace.h"
#include "platform/dataset/query.h"

namespace zel {

namespace {

using Amounts = std::array<TAmount, 4>;  // debit, credit, debit balance, credit balance

const QString kNothingToPrint = QStringLiteral("لا يوجد شيء للطباعة");
const QString kNoFiscalYearStart = QStringLiteral("الرجاء تحديد تاريخ بداية السنة المالية في صفحة التصريح");

// One trial-balance row as the roll-ups read it.
struct BalanceLine {
    QString accCode, accName, chartCode, equivAccount, templateAccount;
    Amounts amounts;
};

// The rows of the cursor's current range, in its order.
std::vector<BalanceLine> ReadLines(TTableBalance &aBalance) {
    using B = TTableBalance;
    std::vector<BalanceLine> lines;
    for (aBalance.first(); !aBalance.eof(); aBalance.next()) {
        lines.push_back({aBalance.FldRdString(B::ACCCODE), aBalance.FldRdString(B::ACCNAME),
                         aBalance.FldRdString(B::CHARTCODE), aBalance.FldRdString(B::EQUIVACCOUNT),
                         aBalance.FldRdString(B::TEMPLATEACCOUNT),
                         {aBalance.FldRdAmount(B::DEBIT), aBalance.FldRdAmount(B::CREDIT), aBalance.FldRdAmount(B::SOLDEDB),
                          aBalance.FldRdAmount(B::SOLDECR)}});
    }
    return lines;
}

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

// Drops a record left pending by a failed post, so the rolled-back work is not posted later.
class PendingRecordGuard {
public:
    explicit PendingRecordGuard(dataset::Cursor &aTable) : m_table(aTable) {}
    ~PendingRecordGuard() {
        const auto state = m_table.state();
        if (state == dataset::DataSetState::Edit || state == dataset::DataSetState::Insert) m_table.cancel();
    }
    PendingRecordGuard(const PendingRecordGuard &) = delete;
    PendingRecordGuard &operator=(const PendingRecordGuard &) = delete;

private:
    dataset::Cursor &m_table;
};

void Execute(TZelCustomTable &aTable, const QString &aSql, const QVariantList &aYear = {}) {
    dataset::Query query(aTable.sharedConnection());
    query.setSql(aSql);
    if (!aYear.isEmpty()) query.setParam(QStringLiteral("YEAR"), aYear.first());
    query.exec();
}

// ---- BalPrt ----

struct PrintedRow {
    int line = 0;
    QString accName, chartCode, equivAccount, templateAccount;
    Amounts amounts, prevAmounts;
    bool terminal = false;
};

// The printed balance of one year, keyed and written in account-code order.
class PrintedBalance {
public:
    explicit PrintedBalance(int aYear) : m_year(aYear) {}

    // Every leading part of every account of the year, named from the chart where it has the part.
    void AddYear(const std::vector<BalanceLine> &aLines, const QHash<QString, QString> &aChartNames) {
        int counter = 0;
        for (const BalanceLine &l : aLines) {
            AddTo(m_totals, l.amounts);
            for (qsizetype n = 1; n <= l.accCode.size(); ++n) {
                const QString part = l.accCode.left(n);
                auto [it, added] = m_rows.try_emplace(part);
                PrintedRow &row = it->second;
                row.accName = aChartNames.value(part, l.accName);
                AddTo(row.amounts, l.amounts);
                if (added) {
                    row.line = ++counter;
                    row.chartCode = part;
                    row.terminal = n == l.accCode.size();
                    row.equivAccount = l.equivAccount;
                    row.templateAccount = l.templateAccount;
                }
            }
        }
        for (auto &[code, row] : m_rows)
            if (!row.terminal && IsIncomeStatementCode(code)) NetBalances(row.amounts);
    }

    // The template accounts without a row, with zero amounts, numbered on from the line of the
    // highest account code.
    void AddMissingTemplateAccounts(TTableTemplateChart &aTemplateChart) {
        int line = m_rows.empty() ? 0 : m_rows.rbegin()->second.line;
        std::vector<std::pair<QString, QString>> missing;
        aTemplateChart.SetOrderPrimary();
        for (aTemplateChart.first(); !aTemplateChart.eof(); aTemplateChart.next()) {
            const QString code = aTemplateChart.FldRdString(TTableTemplateChart::CODE);
            if (!m_rows.contains(code)) missing.emplace_back(code, aTemplateChart.FldRdString(TTableTemplateChart::NAME));
        }
        for (const auto &[code, name] : missing) {
            PrintedRow &row = m_rows[code];
            row.line = ++line;
            row.accName = name;
            row.equivAccount = row.templateAccount = code;
        }
    }

    // The year before into the previous-year columns; prefixes this year lacks get rows of their own,
    // numbered from 1 again and without a name.
    void AddPreviousYear(const std::vector<BalanceLine> &aLines) {
        int counter = 0;
        for (const BalanceLine &l : aLines) {
            for (qsizetype n = 1; n <= l.accCode.size(); ++n) {
                const QString part = l.accCode.left(n);
                auto [it, added] = m_rows.try_emplace(part);
                PrintedRow &row = it->second;
                AddTo(row.prevAmounts, l.amounts);
                if (added) {
                    row.line = ++counter;
                    row.chartCode = part;
                    row.terminal = n == l.accCode.size();
                }
            }
        }
    }

    void Load(TTableBalanceToBePrinted &aTable) {
        using P = TTableBalanceToBePrinted;
        aTable.SetOrderBySpecificYear(m_year);
        for (aTable.first(); !aTable.eof(); aTable.next()) {
            PrintedRow &row = m_rows[aTable.FldRdString(P::ACCCODE)];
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

    // Appends the rows; the caller has emptied what they replace.
    void Write(TTableBalanceToBePrinted &aTable) const {
        using P = TTableBalanceToBePrinted;
        PendingRecordGuard guard(aTable);
        aTable.SetOrderPrimary();
        for (const auto &[code, row] : m_rows) {
            aTable.append();
            aTable.FldWrInteger(P::LINE, row.line);
            aTable.FldWrInteger(P::YEAR, m_year);
            aTable.FldWrString(P::ACCCODE, code);
            aTable.FldWrString(P::ACCNAME, row.accName);
            for (int i = 0; i < 4; ++i) {
                aTable.FldWrAmount(P::DEBIT + i, row.amounts[i]);
                aTable.FldWrAmount(P::DEBITPREVYEAR + i, row.prevAmounts[i]);
            }
            aTable.FldWrString(P::CHARTCODE, row.chartCode);
            aTable.FldWrBoolean(P::ISTERMINAL, row.terminal);
            aTable.FldWrString(P::EQUIVACCOUNT, row.equivAccount);
            aTable.FldWrString(P::TEMPLATEACCOUNT, row.templateAccount);
            aTable.post();
        }
        aTable.SetOrderBySpecificYear(m_year);
    }

    const Amounts &Totals() const { return m_totals; }

private:
    int m_year;
    std::map<QString, PrintedRow> m_rows;
    Amounts m_totals;
};

std::vector<BalanceLine> BalanceLinesOf(TTableBalance &aBalance, int aYear) {
    aBalance.SetOrderBySpecificYear(aYear);
    return ReadLines(aBalance);
}

void EmptyPrintedBalance(TTableBalanceToBePrinted &aTable) {
    Execute(aTable, QStringLiteral("DELETE FROM ") + TTableBalanceToBePrinted::TablePhysicalName(aTable.GetCompany()));
}

PrintedBalance CurrentYear(TZelWorkspace &aWorkspace, const std::vector<BalanceLine> &aLines, int aYear) {
    PrintedBalance printed(aYear);
    printed.AddYear(aLines, CodeNames(*aWorkspace.TableChart));
    if (PrintRun().PrintAddAccNotXacted) printed.AddMissingTemplateAccounts(*aWorkspace.TableTemplateChart);
    return printed;
}

void SetRunningSums(TZelWorkspace &aWorkspace, const Amounts &aTotals) {
    aWorkspace.FSumDB = aTotals[0];
    aWorkspace.FSumCR = aTotals[1];
    aWorkspace.FSumSoldeDb = aTotals[2];
    aWorkspace.FSumSoldeCR = aTotals[3];
}

// ---- BufBalance ----

struct TemplateRow {
    int line = 0;
    QString accCode, accName, chartCode, equivAccount, templateAccount;
    Amounts amounts, prevAmounts;
};

}  // namespace

bool PrepareBalanceToBePrinted(TZelWorkspace &aWorkspace, int aYear) {
    TTableBalance &balance = *aWorkspace.TableBalance;
    const std::vector<BalanceLine> lines = BalanceLinesOf(balance, aYear);
    if (lines.empty()) {
        ShowAppMessage(kNothingToPrint);
        return false;
    }
    PrintedBalance printed = CurrentYear(aWorkspace, lines, aYear);
    // Both passes are taken in memory and written once.
    printed.AddPreviousYear(BalanceLinesOf(balance, aYear - 1));
    TTableBalanceToBePrinted &table = *aWorkspace.TableBalanceToBePrinted;
    dataset::Transaction tx(*table.connection());
    EmptyPrintedBalance(table);
    printed.Write(table);
    tx.commit();
    SetRunningSums(aWorkspace, printed.Totals());
    balance.SetOrderPrimary();
    return true;
}

void BuildBalanceToBePrinted(TZelWorkspace &aWorkspace, int aYear) {
    const PrintedBalance printed = CurrentYear(aWorkspace, BalanceLinesOf(*aWorkspace.TableBalance, aYear), aYear);
    TTableBalanceToBePrinted &table = *aWorkspace.TableBalanceToBePrinted;
    dataset::Transaction tx(*table.connection());
    EmptyPrintedBalance(table);
    printed.Write(table);
    tx.commit();
    SetRunningSums(aWorkspace, printed.Totals());
}

void AddPreviousYearToBalanceToBePrinted(TZelWorkspace &aWorkspace, int aPrevYear) {
    TTableBalanceToBePrinted &table = *aWorkspace.TableBalanceToBePrinted;
    PrintedBalance printed(aPrevYear + 1);
    printed.Load(table);
    printed.AddPreviousYear(BalanceLinesOf(*aWorkspace.TableBalance, aPrevYear));
    dataset::Transaction tx(*table.connection());
    Execute(table,
            QStringLiteral("DELETE FROM ") + TTableBalanceToBePrinted::TablePhysicalName(table.GetCompany()) +
                QStringLiteral(" WHERE YEAR = :YEAR"),
            {aPrevYear + 1});
    printed.Write(table);
    tx.commit();
}

bool FillBufBalanceByTemplate(TZelWorkspace &aWorkspace) {
    // The year comes from the date before anything is emptied: without it the buffer stays as it is.
    const QDate fiscalYearFrom = aWorkspace.DeclarationDates.Fiscal_Year_from;
    if (!fiscalYearFrom.isValid()) {
        ShowAppMessage(kNoFiscalYearStart);
        return false;
    }
    const int year = fiscalYearFrom.year();
    TTblBufBalance &buffer = *aWorkspace.TblBufBalance;
    std::unique_ptr<TTableBalance> balance(TTableBalance::PublicTable(buffer.GetCompany()));

    std::vector<TemplateRow> rows;
    QHash<QString, size_t> byTemplate;
    for (const int y : {year, year - 1}) {
        balance->SetOrderByYearTemplates(y);
        for (const BalanceLine &l : ReadLines(*balance)) {
            auto it = byTemplate.find(l.templateAccount);
            if (it == byTemplate.end()) {
                it = byTemplate.insert(l.templateAccount, rows.size());
                rows.push_back({int(rows.size()) + 1, l.accCode, l.accName, l.chartCode, l.equivAccount,
                                l.templateAccount, {}, {}});
            } else {
                // A template account with several rows shows its own number as account code.
                rows[*it].accCode = l.templateAccount;
            }
            AddTo(y == year ? rows[*it].amounts : rows[*it].prevAmounts, l.amounts);
        }
    }
    for (TemplateRow &row : rows)
        if (IsIncomeStatementCode(row.templateAccount)) NetBalances(row.amounts);

    using F = TTblBufBalance;
    dataset::Transaction tx(*buffer.connection());
    PendingRecordGuard guard(buffer);
    buffer.SetOrderPrimary();
    Execute(buffer, QStringLiteral("DELETE FROM ") + TTblBufBalance::TablePhysicalName(buffer.GetCompany()));
    for (const TemplateRow &row : rows) {
        buffer.append();
        buffer.FldWrInteger(F::LINE, row.line);
        buffer.FldWrInteger(F::YEAR, year);
        buffer.FldWrString(F::ACCCODE, row.accCode);
        buffer.FldWrString(F::ACCNAME, row.accName);
        buffer.FldWrString(F::ChartCODE, row.chartCode);
        buffer.FldWrString(F::EQUIVACCOUNT, row.equivAccount);
        buffer.FldWrString(F::TEMPLATEACCOUNT, row.templateAccount);
        for (int i = 0; i < 4; ++i) {
            buffer.FldWrAmount(F::DEBIT + i, row.amounts[i]);
            buffer.FldWrAmount(F::DEBITPREVYEAR + i, row.prevAmounts[i]);
        }
        buffer.post();
    }
    tx.commit();
    return true;
}

}  // namespace zel
