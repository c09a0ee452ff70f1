#pragma once
// What a DataGrid asks of its model beyond a table model: a current row that the grid and the data
// behind it share, footers, lookup lists, and the style of a row.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <optional>

#include "platform/dataset/field_types.h"

namespace zel {

// Sums in footers are kept in ten-thousandths, as amounts are, summed wide so that they never wrap;
// a sum past the largest amount shows as past it instead of a number.
inline constexpr qint64 kFooterScale = dataset::kAmountScale;
inline constexpr qint64 kFooterLargestScaled = dataset::kAmountLargestScaled;

struct GridRowStyle {
    std::optional<QColor> foreground;
    std::optional<QColor> background;
    bool bold = false;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The row the data behind the model stands on; -1 without one.
    virtual int currentRow() const = 0;
    // Moves the data behind the model to the row.
    virtual void setCurrentRow(int aRow) = 0;

    virtual bool hasFooters() const { return false; }
    virtual QString footerText(int aColumn) const {
        Q_UNUSED(aColumn)
        return {};
    }
    // The column takes its value from a list of another table.
    virtual bool isLookupColumn(int aColumn) const {
        Q_UNUSED(aColumn)
        return false;
    }
    virtual QStringList lookupList(int aColumn) {
        Q_UNUSED(aColumn)
        return {};
    }
    // The width a column asks for in pixels; 0 leaves it to the view.
    virtual int columnWidthHint(int aColumn) const {
        Q_UNUSED(aColumn)
        return 0;
    }
    // The widest texts the column may show in a cell and in its footer (empty: none known); the
    // grid makes the column wide enough for both.
    virtual QString widestCellText(int aColumn) const {
        Q_UNUSED(aColumn)
        return {};
    }
    virtual QString widestFooterText(int aColumn) const {
        Q_UNUSED(aColumn)
        return {};
    }
    // Text of a cell as an editor starts with it (the stored value, unformatted).
    virtual QString editText(int aRow, int aColumn) const { return data(index(aRow, aColumn), Qt::EditRole).toString(); }

signals:
    void currentRowChanged(int aRow);
    void footersChanged();
    // A cell was written to the data behind the model.
    void fieldWritten(int aRow, int aColumn);
    // A write was refused by the data layer; the text says why.
    void writeFailed(const QString &aText);
};

}  // namespace zel
