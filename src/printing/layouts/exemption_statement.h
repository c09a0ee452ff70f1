#pragma once
// What the three exemption statements (32, 33 and 34) share: the page plan (reason, numbered
// particulars, table of fiscal years with its total line and amount line, remarks and notes) and
// the running balance of the deductions.

#include <QList>
#include <QPair>
#include <QStringList>

#include "printing/print_layout.h"
#include "printing/print_table_spec.h"

namespace zel {

// What remains of aCeiling after each row's deduction, in row order: the first row is the ceiling
// less its deduction, every later row the row before less its own, whatever the year's profit.
QList<TAmount> ExemptionBalances(TAmount aCeiling, const QList<TAmount> &aDeductions);

// One particular of the heading: number, caption and value, and beside it a date where it has one.
struct ExemptionItem {
    QString number;  // "1 ."; none when empty
    QString caption;
    QString cell;    // the value label
    LabelFamily family = &LabelStrPrint;
    QString dateCaption;
    QString dateCell;

    static ExemptionItem Plain(QString aNumber, QString aCaption, QString aCell, LabelFamily aFamily = &LabelStrPrint) {
        return {std::move(aNumber), std::move(aCaption), std::move(aCell), aFamily, QString(), QString()};
    }
    static ExemptionItem Dated(QString aNumber, QString aCaption, QString aCell, QString aDateCaption, QString aDateCell) {
        return {std::move(aNumber), std::move(aCaption), std::move(aCell), &LabelStrPrint, std::move(aDateCaption), std::move(aDateCell)};
    }
};

struct ExemptionPlan {
    QString title;
    QString headerCaption;  // "ش 32"
    QString prefix;         // of the page's own texts and rules
    QStringList reasonCells;  // the two lines of the reason
    QList<ExemptionItem> items;

    // Year table: row r, column c is the cell rowPattern.arg(r).arg(c), c from 1 to 4.
    QString rowPattern;
    int firstRow = 1;
    int lastRow = 10;
    QString thirdHeading;
    QString fourthHeading;
    bool storedFourth = false;  // false: the fourth column is the computed balance
    QString fourthTotalCell;    // a stored amount under the fourth column on the total line

    QString amountCaption;    // line 350
    QString amountCell;       // under the third column
    QString secondAmountCell; // line 360, under the fourth column; none when empty

    QStringList remarkCells;
    QList<QPair<QString, QString>> notes;  // number, text
};

// Where the computed labels of an exemption page go.
struct ExemptionGrid {
    TableGeometry table;
    int totalRow = 0;  // the table row of the total line
    // The cell of year row aRow (firstRow ... lastRow) in column aColumn (1 to 4).
    QString cell(int aRow, int aColumn) const { return rowPattern.arg(aRow).arg(aColumn); }
    QStringList column(int aColumn) const;
    QRectF rect(int aTableRow, int aColumn) const { return table.cellRect(aTableRow, aColumn - 1).adjusted(1, 0.3, -1, -0.3); }

    QString rowPattern;
    int firstRow = 1;
    int lastRow = 10;
};

// Declares the page of aPlan on aLayout; the layout adds its totals and balances at the grid.
ExemptionGrid DeclareExemptionPage(PrintLayout &aLayout, report::ReportBuilder &aBuilder, const ExemptionPlan &aPlan);

// A computed label under column aColumn of the total line: the sum of the column's Values.
void AddColumnTotal(PrintLayout &aLayout, report::ReportBuilder &aBuilder, const ExemptionGrid &aGrid,
                    const QString &aName, int aColumn);

// The balance labels aNames of the year rows, in order: each takes its row's ExemptionBalances of the
// Value of aCeilingCell and the Values of the rows' deductions (third column), and prints by aRule.
void AddBalanceLabels(PrintLayout &aLayout, report::ReportBuilder &aBuilder, const ExemptionGrid &aGrid,
                      const QStringList &aNames, const QString &aCeilingCell, PrintRule aRule);

}  // namespace zel
