/*
 * Copies the query's cells into one flat list, so showing the grid does not move the query.
 * Setting the columns or the query, in either order, reads everything again through read(), which
 * resets the model and puts the query on its first row. After that setCurrentRow steps the query
 * to the chosen row and currentRowChanged tells the listeners.
 */
#include "platform/ui/query_table_model.h"

namespace zel {

QueryTableModel::QueryTableModel(QObject *aParent) : GridModel(aParent) {}

void QueryTableModel::setColumns(const QList<Column> &aColumns) {
    m_columns = aColumns;
    read();
}

void QueryTableModel::setQuery(dataset::Query *aQuery) {
    m_query = aQuery;
    read();
}

void QueryTableModel::read() {
    beginResetModel();
    m_cells.clear();
    m_rows = 0;
    m_currentRow = -1;
    if (m_query && m_query->active()) {
        std::vector<int> fields;
        // An unknown field keeps its place as an empty cell, since data() relies on every row
        // holding exactly one entry for each column.
        for (const Column &c : m_columns) fields.push_back(m_query->fieldIndex(c.field));
        m_query->first();
        for (; !m_query->eof(); m_query->next(), ++m_rows)
            for (int f : fields) m_cells.push_back(f < 0 ? QString() : m_query->asString(m_query->fieldNames()[f]));
        m_query->first();
        if (m_rows > 0) m_currentRow = 0;
    }
    endResetModel();
    // Sent after the reset has ended, so listeners already see the new rows; -1 says there is
    // none.
    emit currentRowChanged(m_currentRow);
}

int QueryTableModel::rowCount(const QModelIndex &aParent) const { return aParent.isValid() ? 0 : m_rows; }

int QueryTableModel::columnCount(const QModelIndex &aParent) const { return aParent.isValid() ? 0 : int(m_columns.size()); }

QVariant QueryTableModel::data(const QModelIndex &aIndex, int aRole) const {
    if (!aIndex.isValid() || (aRole != Qt::DisplayRole && aRole != Qt::EditRole)) return {};
    // With 3 columns, row 2 and column 1 read cell 2 * 3 + 1 = 7.
    return m_cells[size_t(aIndex.row()) * size_t(m_columns.size()) + size_t(aIndex.column())];
}

QVariant QueryTableModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aRole != Qt::DisplayRole) return {};
    if (aOrientation == Qt::Vertical) return QString::number(aSection + 1);
    return aSection >= 0 && aSection < m_columns.size() ? m_columns[aSection].title : QString();
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex &aIndex) const {
    return aIndex.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void QueryTableModel::setCurrentRow(int aRow) {
    if (!m_query || aRow < 0 || aRow >= m_rows || aRow == m_currentRow) return;
    // The query steps forward only.
    m_query->first();
    for (int i = 0; i < aRow; ++i) m_query->next();
    m_currentRow = aRow;
    emit currentRowChanged(aRow);
}

}  // namespace zel
