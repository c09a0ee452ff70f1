#pragma once
// A table model over a dataset cursor, its index order and its range. The model counts the rows of
// the range when the data behind them change and reads them, in the cursor's order, a block at a
// time as the view asks for them, with its own statement: it does not walk the cursor, and holds
// only the few blocks last read. Moving between rows only asks where the cursor stands. The model's
// current row follows the cursor and the cursor follows setCurrentRow. A pending new record shows
// as a last row; the record being edited shows its unposted values.
//
// Footers sum the stored rows of the range with one statement (each value rounded to
// ten-thousandths first, as amounts are read), then put the unposted values of the record being
// edited or added in place of what is stored.

#include <exception>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dataset/connection.h"
#include "platform/dataset/cursor.h"
#include "platform/dataset/statement.h"
#include "platform/ui/grid_model.h"

namespace zel {

// A column whose text comes from another table: the row's key field is looked up in that table's
// key field, the column shows its result field (empty when the key is missing). The table is read
// directly, whatever range another cursor on it has: by key for the rows shown, whole for its list.
struct GridLookup {
    QString table;
    QString keyField;
    QString resultField;
    QString rowKeyField;
    // The database of the lookup table; the model's cursor's when null.
    std::shared_ptr<dataset::Connection> connection;
};

enum class FooterKind { None, Text, Sum };

struct GridColumn {
    // The cursor field shown; for a lookup column only a name.
    QString field;
    QString title;
    Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
    // The text shown for a value (a footer sum comes as a double); empty: the value as text.
    std::function<QString(const QVariant &)> format;
    // The value written for a typed text; an invalid QVariant refuses the text, an exception refuses
    // it with its text as the message. Empty: the text.
    std::function<QVariant(const QString &)> parse;
    bool readOnly = false;
    bool titleBold = false;
    int width = 0;
    std::optional<GridLookup> lookup;
    FooterKind footer = FooterKind::None;
    QString footerText;  // for FooterKind::Text
};

class DatasetTableModel : public GridModel, private dataset::StreamClient {
    Q_OBJECT
public:
    explicit DatasetTableModel(QObject *aParent = nullptr);
    ~DatasetTableModel() override;

    void setColumns(const QList<GridColumn> &aColumns);
    const QList<GridColumn> &columns() const { return m_columns; }
    // The column of a field or lookup name (case-insensitive), or -1.
    int columnOf(const QString &aField) const;

    // Binds the model to a cursor (null: none) and reads its rows.
    void setCursor(dataset::Cursor *aCursor);
    dataset::Cursor *cursor() const { return m_cursor; }
    // An edit posts at once (the default), or stays pending until the cursor leaves the row.
    void setPostEachEdit(bool aPost) { m_postEachEdit = aPost; }

    int rowCount(const QModelIndex &aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;
    // Writes the field through the cursor: onto its row, edit, value, and post unless told otherwise.
    // A lookup column takes a result of its list and writes the key into the row's key field.
    bool setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole = Qt::EditRole) override;

    int currentRow() const override { return m_currentRow; }
    void setCurrentRow(int aRow) override;
    // Any field of a row as read (the pending values for the record being edited).
    QVariant value(int aRow, const QString &aField) const;
    QString displayText(int aRow, int aColumn) const;
    QString editText(int aRow, int aColumn) const override;
    // The row stands for the cursor's pending new record.
    bool isPendingRow(int aRow) const { return m_pending && aRow == tableRows(); }
    // Reads the rows again.
    void refresh();

    int columnWidthHint(int aColumn) const override {
        return aColumn >= 0 && aColumn < m_columns.size() ? m_columns[aColumn].width : 0;
    }
    bool isLookupColumn(int aColumn) const override;
    // The lookup table's results, in their order.
    QStringList lookupList(int aColumn) override;
    void refreshLookups();
    // A code typed into a lookup cell shows as typed until it is settled, whether or not the lookup
    // table holds it yet.
    void setTypedText(int aRow, int aColumn, const QString &aText);
    void clearTypedText();

    bool hasFooters() const override;
    void RecalcFooters();
    // The sum of a Sum footer in ten-thousandths (0 when past the largest amount), whether it is past
    // the largest amount, its value, and the text shown (the fixed text of a Text footer, empty
    // without a footer; for a sum past the largest, that amount after "<" or ">").
    qint64 footerScaled(int aColumn) const;
    bool footerPastLargest(int aColumn) const;
    double footerValue(int aColumn) const { return double(footerScaled(aColumn)) / kFooterScale; }
    QString footerText(int aColumn) const override;
    // A Sum column's widest: the lowest amount in a cell, a sum under it in the footer.
    QString widestCellText(int aColumn) const override;
    QString widestFooterText(int aColumn) const override;

    using RowStyleHook = std::function<void(const DatasetTableModel &, int aRow, GridRowStyle &)>;
    void setRowStyleHook(RowStyleHook aHook);

private:
    // A lookup table is read for the keys shown (kept until something is written) and, whole, for
    // its list.
    struct Lookup {
        quint64 serial = 0;
        std::shared_ptr<dataset::Connection> connection;
        std::unique_ptr<dataset::Statement> resultOf;  // key -> result
        std::unique_ptr<dataset::Statement> keyOf;     // result -> key
        QHash<QString, QString> resultByKey;           // the keys asked for so far
    };
    // Consecutive rows of the range as stored, field after field.
    struct Block {
        int first = 0;
        int rows = 0;
        quint64 used = 0;
        std::vector<QVariant> values;
    };

    int tableRows() const { return m_rows; }
    const QVariant &cell(int aRow, int aField) const;
    // A field of a row as stored, read with its block when the block is not held.
    const QVariant &storedCell(int aRow, int aField) const;
    Block *blockOf(int aRow) const;
    void readBlock(Block &aBlock, int aFirst) const;
    QVariantList keyOf(int aRow) const;
    QVariantList cursorKey() const;
    void readCursorRow(std::vector<QVariant> &aInto, size_t aAt);
    void reload();
    void count();
    void prepareReading(dataset::Cursor &aCursor);
    void bindRange(dataset::Statement &aStatement) const;
    void releaseReading();
    void clearRows();
    void suspendStreams() override;
    bool readsTable(const QString &aTable) const override;
    void restorePosition(int aRow, bool aEof, bool aBof);
    void moveCursorTo(int aRow);
    void onCursorChanged();
    void onCursorDestroyed();
    void setCurrent(int aRow);
    void rowChanged(int aRow);
    // Says a failed write (writeFailed) unless the table told it already as it passed it on.
    void failed(const std::exception &aError);
    int locate();
    bool dataStale() const;
    Lookup &lookupFor(int aColumn) const;
    QString lookupText(int aColumn, int aRow) const;
    std::optional<QVariant> lookupKey(int aColumn, const QString &aResult);
    bool write(int aRow, int aColumn, const QVariant &aValue);
    int fieldOf(int aColumn) const;
    void readStoredSums();

    QList<GridColumn> m_columns;
    int m_typedRow = -1, m_typedColumn = -1;
    QString m_typedText;
    std::vector<int> m_columnField;  // cursor field of each column, -1 for lookups
    std::vector<int> m_lookupKeyField;
    QPointer<dataset::Cursor> m_cursor;
    QList<QMetaObject::Connection> m_links;
    bool m_postEachEdit = true;

    int m_fieldCount = 0;
    int m_rows = 0;  // rows of the range as last counted
    std::vector<QVariant> m_pendingValues;
    bool m_pending = false;
    // The record being edited: its row and its unposted values.
    int m_editRow = -1;
    std::vector<QVariant> m_editValues;
    std::vector<int> m_keyFields;
    QString m_loadedIndex;
    quint64 m_loadedSerial = 0;
    bool m_stale = false;
    int m_currentRow = -1;
    int m_busy = 0;  // moving the cursor: its notifications are ours

    // Reading the range: the cursor's table, order and range, on the cursor's connection.
    std::shared_ptr<dataset::Connection> m_connection;
    QString m_table;
    std::vector<dataset::FieldType> m_fieldTypes;
    QVariantList m_rangeValues;
    std::vector<dataset::FieldType> m_rangeTypes;
    QString m_blockSql, m_sumSql;
    mutable std::unique_ptr<dataset::Statement> m_blockStatement;
    mutable int m_streamNext = -1;  // the row the open block statement reads next; -1 when reset
    std::unique_ptr<dataset::Statement> m_sumStatement;
    std::vector<int> m_sumFields;
    mutable std::vector<Block> m_blocks;
    mutable quint64 m_blockSerial = 0;
    mutable quint64 m_blockClock = 0;
    // The sums of the stored rows of each Sum column's field, by m_sumFields, and when they were read.
    std::vector<__int128> m_storedSums;
    bool m_sumsRead = false;
    quint64 m_sumSerial = 0;

    mutable std::vector<std::unique_ptr<Lookup>> m_lookups;
    std::vector<__int128> m_footers;
    RowStyleHook m_rowStyle;
};

}  // namespace zel
