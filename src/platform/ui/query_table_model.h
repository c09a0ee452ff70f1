#pragma once
// A read-only table model over the rows of an open query, columns bound by field name. The query
// keeps its rows; its current row follows the model's.

#include <QList>
#include <QString>
#include <vector>

#include "platform/dataset/query.h"
#include "platform/ui/grid_model.h"

namespace zel {

class QueryTableModel : public GridModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width = 0;
    };

    explicit QueryTableModel(QObject *aParent = nullptr);

    void setColumns(const QList<Column> &aColumns);
    // Reads the query's rows (null: none) and puts it on its first row. The query must outlive its use here.
    void setQuery(dataset::Query *aQuery);
    dataset::Query *query() const { return m_query; }

    int rowCount(const QModelIndex &aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;

    int columnWidthHint(int aColumn) const override {
        return aColumn >= 0 && aColumn < m_columns.size() ? m_columns[aColumn].width : 0;
    }
    int currentRow() const override { return m_currentRow; }
    void setCurrentRow(int aRow) override;

private:
    void read();

    QList<Column> m_columns;
    dataset::Query *m_query = nullptr;
    std::vector<QString> m_cells;  // row after row
    int m_rows = 0;
    int m_currentRow = -1;
};

}  // namespace zel
