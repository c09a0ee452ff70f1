#pragma once
// Statement 15, the general trial balance of the print year on as many A4 landscape pages as it
// needs: one row per row of the company's balance buffer, the current period's totals and balances
// and the previous period's balances, the column totals once after the last row. Per design
// account the rows are the buffer as the print run left it; as entered the layout rebuilds the
// buffer from the trial balance of the print year and of the year before.

#include <QHash>
#include <QObject>
#include <memory>
#include <vector>

#include "core/values/amount.h"
#include "printing/print_layout.h"

namespace zel {

class TTblBufBalance;
class TTableBalance;
class TTableChart;

class TFCH15 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFCH15";
    explicit TFCH15(PrintContext &aContext);
    ~TFCH15() override;

    void ResetRunningTotals() override;
    // Prepares and orders the buffer's rows of the print year, then reads them for the detail band.
    void Rep_CH15BeforePrint();

    // The running totals of the printed positive amounts, in currency units.
    TAmount vDebit, vCredit, vSoldeDB, vSoldeCR, vSolde1DB, vSolde1CR;

    // The fixed names of the partners' current accounts.
    static const QString &Name451CR();
    static const QString &Name451DB();

protected:
    void declare(report::ReportBuilder &aBuilder) override;

private:
    struct Row {
        QString templ, account;
        TAmount amounts[6];  // DEBIT, CREDIT, SOLDEDB, SOLDECR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR
    };
    // The as-entered rows: the year's trial balance, the year before merged in, the chart's
    // three-character accounts added on request. One transaction.
    void RebuildAsEntered(int aYear);
    const Row &Current() const { return m_rows[static_cast<size_t>(m_current)]; }
    QString AmountText(int aColumn, TAmount &aTotal) const;
    QString NameOf(const QString &aAccount) const;

    QObject m_owner;
    std::unique_ptr<TTblBufBalance> m_buffer;
    std::unique_ptr<TTableBalance> m_previousYear;
    std::unique_ptr<TTableChart> m_chart;
    std::vector<Row> m_rows;
    QHash<QString, QString> m_names;
    int m_current = 0;
};

}  // namespace zel
