/*
 * Holds the rows the grid shows and, in step with them, the records the report prints. After
 * construction both change only in Clear and AddDeclarationError, which announce the row changes
 * through Qt's model signals; attached views rely on these to keep their row count right.
 */
#include "declaration/errors/declaration_error_list.h"

namespace zel {

DeclarationErrorList::DeclarationErrorList(QObject *aParent) : QAbstractTableModel(aParent), m_rows(1) {}

void DeclarationErrorList::Clear() {
    beginResetModel();
    m_rows = QVector<TDeclarationError>(1);
    m_records.clear();
    endResetModel();
}

void DeclarationErrorList::AddDeclarationError(const QString &AStatement, const QString &AProblemCell,
                                               const QString &AProblem, const QString &AXmlCell) {
    const int r = RowCount() - 1;
    m_rows[r] = {AStatement, AProblemCell, AProblem, AXmlCell};
    // Announced before the insertion, so a view can measure the written row before it handles the
    // new empty one.
    emit dataChanged(index(r, 0), index(r, kColumnCount - 1));
    beginInsertRows(QModelIndex(), r + 1, r + 1);
    m_rows.append(TDeclarationError());
    endInsertRows();
    if (r == 0) return;
    m_records.append({AStatement, AProblemCell});
}

QVector<TDeclarationError> DeclarationErrorList::Errors() const {
    // With 5 rows ErrorCount is 3, and mid(1, 3) takes rows 1 to 3.
    return ErrorCount() ? m_rows.mid(1, ErrorCount()) : QVector<TDeclarationError>();
}

int DeclarationErrorList::rowCount(const QModelIndex &aParent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return aParent.isValid() ? 0 : RowCount();
}

int DeclarationErrorList::columnCount(const QModelIndex &aParent) const {
    return aParent.isValid() ? 0 : kColumnCount;
}

QVariant DeclarationErrorList::data(const QModelIndex &aIndex, int aRole) const {
    if (aRole != Qt::DisplayRole || !aIndex.isValid() || aIndex.row() >= RowCount()) return {};
    const TDeclarationError &row = m_rows.at(aIndex.row());
    switch (aIndex.column()) {
    case 0: return row.Statement;
    case 1: return row.ProblemCell;
    case 2: return row.Problem;
    case 3: return row.XmlCell;
    default: return {};
    }
}

}  // namespace zel
