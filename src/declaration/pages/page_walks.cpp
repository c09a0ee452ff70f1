#include "declaration/pages/page_walks.h"

#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"

namespace zel {

namespace {

const QChar kCellSeparator = QLatin1Char('|');

}  // namespace

void SetAmount(FC aLine, TAmount aAmount) { aLine.Set_Submitted_AMT(aAmount); }

void SetCell(FCG aCell, int aCellType, const QString &aText) {
    aCell.Set_Cell_Type(aCellType);
    aCell.Set_Cell_Value(aText);
}

void WalkAmountLines(const Attached_Form &aForm, const std::function<void(FC &, int)> &aRule) {
    WalkAmountLines(aForm, AmountReset::Zero, aRule);
}

void WalkAmountLines(const Attached_Form &aForm, AmountReset aReset, const std::function<void(FC &, int)> &aRule) {
    const FCList lines = aForm.Get_FC();
    const int count = lines.Count();
    for (int i = 0; i < count; ++i) {
        FC line = lines.Get_Item(i);
        if (aReset == AmountReset::Zero) line.Set_Submitted_AMT(TAmount());
        aRule(line, line.Get_Int_Line_No());
    }
}

void WalkCellLines(const Attached_Form &aForm, CellReset aReset, const std::function<void(FCG &, int)> &aRule) {
    const FCGList cells = aForm.Get_FCG();
    const int count = cells.Count();
    for (int i = 0; i < count; ++i) {
        FCG cell = cells.Get_Item(i);
        switch (aReset) {
        case CellReset::Empty: cell.Set_Cell_Value(QString()); break;
        case CellReset::NumberZero: SetCell(cell, kNumberCell, QStringLiteral("0")); break;
        case CellReset::NumberEmpty: SetCell(cell, kNumberCell, QString()); break;
        case CellReset::None: break;
        }
        aRule(cell, cell.Get_Int_Line_No());
    }
}

void WalkTables(const Attached_Form &aForm, const std::function<void(Table &, int)> &aRule) {
    const TableList tables = aForm.Get_Table();
    const int count = tables.Count();
    for (int i = 0; i < count; ++i) {
        Table table = tables.Get_Item(i);
        aRule(table, table.Get_ID());
    }
}

RowCell::RowCell(TAmount aAmount) : m_text(NumberText(aAmount)), m_isText(false) {}

RowCell RowCell::Real(double aValue) { return RowCell(NumberText(aValue), false); }

QString JoinRowCells(const TableRowCells &aCells) {
    QString row;
    for (std::size_t i = 0; i < aCells.size(); ++i) {
        if (i > 0) row += kCellSeparator;
        row += aCells[i].Text();
    }
    return row;
}

bool AddTableRow(PageContext &aContext, Table aTable, int aRowNo, TableRowCells aCells, const QString &aEmptyPattern,
                 const QString &aStatement) {
    for (RowCell &cell : aCells) {
        if (!cell.IsText() || !cell.Text().contains(kCellSeparator)) continue;
        aContext.AddDeclarationError(aStatement,
                                     QStringLiteral("الجدول %1، السطر %2: %3").arg(aTable.Get_ID()).arg(aRowNo).arg(cell.Text()),
                                     QStringLiteral("لا يمكن استعمال الرمز | في النص"), QString());
        cell = RowCell(QString(cell.Text()).remove(kCellSeparator));
    }
    const QString row = JoinRowCells(aCells);
    if (row == aEmptyPattern) return false;
    SetCell(aTable.Add(), kTableRowCell, row);
    return true;
}

int FillTable(PageContext &aContext, Table aTable, const std::vector<TableRowCells> &aRows,
              const QString &aEmptyPattern, const QString &aStatement) {
    aTable.Clear();
    int added = 0;
    for (std::size_t r = 0; r < aRows.size(); ++r)
        if (AddTableRow(aContext, aTable, int(r + 1), aRows[r], aEmptyPattern, aStatement)) ++added;
    return added;
}

int FillTable(PageContext &aContext, const Attached_Form &aForm, int aId, const std::vector<TableRowCells> &aRows,
              const QString &aEmptyPattern, const QString &aStatement) {
    const TableList tables = aForm.Get_Table();
    for (int i = 0; i < tables.Count(); ++i) {
        const Table table = tables.Get_Item(i);
        if (table.Get_ID() == aId) return FillTable(aContext, table, aRows, aEmptyPattern, aStatement);
    }
    return -1;
}

}  // namespace zel
