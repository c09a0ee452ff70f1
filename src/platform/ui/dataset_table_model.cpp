/*
 * Shows a dataset cursor's rows as a table without loading them whole: cells come from blocks of
 * 64 rows read by the model's own statement, with the record being edited or added laid over them.
 * The cursor's signals arrive in onCursorChanged, which updates one row where it can and calls
 * reload where the rows may differ. A view's moves and writes go the other way, through
 * setCurrentRow and write. m_busy marks cursor moves made by the model, whose signals are ignored.
 * The connection's write serial tells when blocks, lookup texts and sums are out of date.
 */
#include "platform/ui/dataset_table_model.h"

#include <QFont>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/dataset/db_error.h"
#include "platform/dataset/field_types.h"
#include "platform/dataset/query.h"
#include "platform/dataset/statement_ticker.h"

namespace zel {

namespace {

// Keeps a counter raised for the length of a scope, also when the cursor throws inside it. Being a
// counter, it stays raised when an inner scope ends within an outer one.
struct Busy {
    int &depth;
    explicit Busy(int &aDepth) : depth(aDepth) { ++depth; }
    ~Busy() { --depth; }
};

// Moves closer than this are stepped; farther ones seek by key.
constexpr int kStepLimit = 8;
// Rows read at a time, and the blocks held: a few screens.
constexpr int kBlockRows = 64;
// Four blocks of 64 rows make 256 rows at most; after that the block used longest ago is read
// over.
constexpr size_t kBlocksHeld = 4;
// Keys of a lookup remembered before they are forgotten all at once.
constexpr qsizetype kLookupKeysHeld = 4096;

// Resets a statement when the reading ends, however it ends.
struct ResetAfter {
    dataset::Statement &statement;
    ~ResetAfter() { statement.reset(); }
};

// The one text form of a value for plain cells, lookup keys and lookup results, so that a key read
// from a row and a key remembered by a lookup agree.
QString keyText(const QVariant &aValue) {
    return aValue.typeId() == QMetaType::QString ? aValue.toString() : dataset::ValueText(aValue);
}

using Wide = __int128;
// Stored amounts are added to the footers as the scaled integers they are, so both scales have to
// be the same; if they part, the build stops here.
static_assert(kFooterScale == dataset::kAmountScale);

// A real with no amount (infinite, undefined, past the 64-bit range) counts as past the largest.
Wide scaledDouble(double aValue) {
    qint64 s = 0;
    if (dataset::ScaledFromReal(aValue, s)) return s;
    // The cast comes first so that the step past the limit is made in 128 bits. An undefined value
    // fails the comparison with 0 and so counts as past the largest on the positive side.
    return aValue < 0 ? -Wide(kFooterLargestScaled) - 1 : Wide(kFooterLargestScaled) + 1;
}

Wide scaled(const QVariant &aValue) {
    // A scaled amount is taken exactly as held and does not pass through a double; an empty value
    // counts as 0.
    if (dataset::HoldsScaledAmount(aValue)) return dataset::HeldScaledAmount(aValue);
    if (aValue.isNull() || !aValue.isValid()) return 0;
    return scaledDouble(aValue.toDouble());
}

// Sums run in 128 bits, so a total can go past the limit and come back under it when negative rows
// follow, without wrapping. Only the finished sum is judged.
bool pastLargest(Wide aSum) { return aSum > kFooterLargestScaled || aSum < -kFooterLargestScaled; }

QString amountText(const GridColumn &aColumn, qint64 aScaled) {
    const QVariant v = QVariant::fromValue(dataset::ScaledAmount{aScaled});
    return aColumn.format ? aColumn.format(v) : dataset::ValueText(v);
}

// Left to right, whatever the direction around it: "> 922,337,203,685,477.00".
QString pastLargestText(const GridColumn &aColumn, bool aNegative) {
    return QStringLiteral("\u2066%1 %2\u2069")
        .arg(QChar(aNegative ? u'<' : u'>'))
        .arg(amountText(aColumn, aNegative ? -kFooterLargestScaled : kFooterLargestScaled));
}

}  // namespace

DatasetTableModel::DatasetTableModel(QObject *aParent) : GridModel(aParent) {}

DatasetTableModel::~DatasetTableModel() {
    // QObject would cut these links only after this class's members are gone. releaseReading then
    // takes the model off the connection's list of clients.
    for (const auto &link : m_links) disconnect(link);
    releaseReading();
}

void DatasetTableModel::setColumns(const QList<GridColumn> &aColumns) {
    beginResetModel();
    m_columns = aColumns;
    m_lookups.clear();
    m_lookups.resize(m_columns.size());
    // The lists that run parallel to the columns are sized inside the reset, so a view does not
    // meet a column without its entries. A field number of -1 stands for no field until reload has
    // looked the names up.
    m_footers.assign(m_columns.size(), 0);
    m_columnField.assign(m_columns.size(), -1);
    m_lookupKeyField.assign(m_columns.size(), -1);
    endResetModel();
    refresh();
}

int DatasetTableModel::columnOf(const QString &aField) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(aField, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void DatasetTableModel::setCursor(dataset::Cursor *aCursor) {
    for (const auto &link : m_links) disconnect(link);
    m_links.clear();
    releaseReading();
    m_cursor = aCursor;
    if (aCursor) {
        // Both signals lead to the same method, which works out from the cursor's state what has
        // happened.
        m_links << connect(aCursor, &dataset::Cursor::dataChanged, this, &DatasetTableModel::onCursorChanged);
        m_links << connect(aCursor, &dataset::Cursor::stateChanged, this, &DatasetTableModel::onCursorChanged);
        m_links << connect(aCursor, &QObject::destroyed, this, &DatasetTableModel::onCursorDestroyed);
    }
    m_stale = true;
    refresh();
}

// The destroyed signal comes from QObject's destructor, when the cursor can no longer be called,
// so this works on the model's own state alone. With no rows and no sums read, the footers come
// out as 0.
void DatasetTableModel::onCursorDestroyed() {
    m_links.clear();
    beginResetModel();
    clearRows();
    releaseReading();
    m_fieldCount = 0;
    m_currentRow = -1;
    endResetModel();
    RecalcFooters();
    emit currentRowChanged(-1);
}

// ---- reading ----

int DatasetTableModel::rowCount(const QModelIndex &aParent) const {
    if (aParent.isValid()) return 0;
    // A record being added is one more row after the stored ones, so tableRows() is also its row
    // number.
    return tableRows() + (m_pending ? 1 : 0);
}

int DatasetTableModel::columnCount(const QModelIndex &aParent) const { return aParent.isValid() ? 0 : int(m_columns.size()); }

// Looks first at the record being added, then at the unposted values of the row being edited, then
// at the stored blocks. A row or field outside the table gives an empty value. The reference may
// point into a block that a later read overwrites, so a caller copies what it has to keep.
const QVariant &DatasetTableModel::cell(int aRow, int aField) const {
    static const QVariant none;
    if (aField < 0 || aField >= m_fieldCount) return none;
    if (isPendingRow(aRow)) return m_pendingValues[size_t(aField)];
    if (aRow < 0 || aRow >= tableRows()) return none;
    if (aRow == m_editRow) return m_editValues[size_t(aField)];
    return storedCell(aRow, aField);
}

const QVariant &DatasetTableModel::storedCell(int aRow, int aField) const {
    static const QVariant none;
    const Block *block = blockOf(aRow);
    if (!block || aRow - block->first >= block->rows) return none;
    // Values lie row after row in one vector: with 10 fields, row 130 is in the block that starts
    // at 128, and its field 3 is at (130 - 128) * 10 + 3 = 23.
    return block->values[size_t(aRow - block->first) * size_t(m_fieldCount) + size_t(aField)];
}

DatasetTableModel::Block *DatasetTableModel::blockOf(int aRow) const {
    if (!m_blockStatement || aRow < 0 || aRow >= m_rows) return nullptr;
    // The window paints from inside a long statement: rows not held show empty until it is done.
    if (dataset::InsideStatementTicker()) {
        // Nothing is read here: a block already held serves if nothing was written since it was
        // read. Otherwise null makes the cell show empty.
        for (Block &b : m_blocks)
            if (b.first == aRow / kBlockRows * kBlockRows && m_connection->writeSerial() == m_blockSerial) return &b;
        return nullptr;
    }
    // What was read before a write may be gone: the blocks are read again.
    const quint64 serial = m_connection->writeSerial();
    if (serial != m_blockSerial) {
        m_blocks.clear();
        m_blockSerial = serial;
    }
    // Integer division rounds down to the block's first row: row 130 gives 130 / 64 * 64 = 128.
    const int first = aRow / kBlockRows * kBlockRows;
    for (Block &b : m_blocks)
        if (b.first == first) {
            b.used = ++m_blockClock;
            return &b;
        }
    // New blocks are added up to the limit; then the one with the oldest clock value is reused in
    // place, along with its storage.
    Block *slot = nullptr;
    if (m_blocks.size() < kBlocksHeld) {
        slot = &m_blocks.emplace_back();
    } else {
        slot = &*std::min_element(m_blocks.begin(), m_blocks.end(),
                                  [](const Block &a, const Block &b) { return a.used < b.used; });
    }
    // A failed read still takes its slot, with no rows in it, so the same statement is not tried
    // again for each cell painted.
    readBlock(*slot, first);
    slot->used = ++m_blockClock;
    return slot;
}

// Fills one block and tries to leave the statement open behind it, so that scrolling down goes on
// stepping where it stopped. m_streamNext is the row the open statement would give next, or -1
// when it is not in the middle of a reading.
void DatasetTableModel::readBlock(Block &aBlock, int aFirst) const {
    aBlock.first = aFirst;
    aBlock.rows = 0;
    aBlock.values.assign(size_t(kBlockRows) * size_t(m_fieldCount), QVariant());
    dataset::Statement &st = *m_blockStatement;
    try {
        // Reading on from the block before goes on with the open statement; elsewhere it starts
        // again at the block's offset.
        if (m_streamNext != aFirst) {
            st.reset();
            m_streamNext = -1;
            // Parameters count from 1 and the range values come first, so with two of them the
            // offset is parameter 3.
            st.bindInt(int(m_rangeValues.size()) + 1, aFirst);
        }
        bool more = true;
        // The limit is tested before the step: a full block leaves the following row unread for
        // the next block, where a step too many would lose it.
        while (aBlock.rows < kBlockRows && (more = st.step())) {
            const size_t at = size_t(aBlock.rows) * size_t(m_fieldCount);
            for (int f = 0; f < m_fieldCount; ++f) st.readColumn(f, m_fieldTypes[size_t(f)], aBlock.values[at + size_t(f)]);
            ++aBlock.rows;
        }
        // With 200 rows, the block at 64 leaves the statement open for row 128. The block at 192
        // gets 8 rows before the steps run out, and the statement is reset.
        if (more && aFirst + aBlock.rows < m_rows) {
            m_streamNext = aFirst + aBlock.rows;
        } else {
            st.reset();
            m_streamNext = -1;
        }
    } catch (const std::exception &) {
        // Shown empty; read again once something is written.
        st.reset();
        m_streamNext = -1;
        aBlock.rows = 0;
    }
}

QVariant DatasetTableModel::value(int aRow, const QString &aField) const {
    if (!m_cursor || !m_cursor->active()) return {};
    return cell(aRow, m_cursor->fieldIndex(aField));
}

int DatasetTableModel::fieldOf(int aColumn) const {
    return aColumn >= 0 && aColumn < int(m_columnField.size()) ? m_columnField[size_t(aColumn)] : -1;
}

// One cell at a time can show a text that is not in the record; displayText and editText return it
// before they look at the values. The cell that had it before is cleared first, so that it is
// drawn anew as well.
void DatasetTableModel::setTypedText(int aRow, int aColumn, const QString &aText) {
    clearTypedText();
    m_typedRow = aRow;
    m_typedColumn = aColumn;
    m_typedText = aText;
    emit dataChanged(index(aRow, aColumn), index(aRow, aColumn));
}

void DatasetTableModel::clearTypedText() {
    if (m_typedRow < 0) return;
    // The index is made before the position is forgotten, and the signal is sent after, when the
    // cell gives its own value again.
    const QModelIndex cell = index(m_typedRow, m_typedColumn);
    m_typedRow = m_typedColumn = -1;
    m_typedText.clear();
    emit dataChanged(cell, cell);
}

QString DatasetTableModel::displayText(int aRow, int aColumn) const {
    if (aColumn < 0 || aColumn >= m_columns.size()) return {};
    if (aRow == m_typedRow && aColumn == m_typedColumn) return m_typedText;
    const GridColumn &c = m_columns[aColumn];
    if (c.lookup) return lookupText(aColumn, aRow);
    const QVariant &v = cell(aRow, fieldOf(aColumn));
    // The column's format is also called for an empty value, so it has to accept one.
    if (c.format) return c.format(v);
    return keyText(v);
}

QString DatasetTableModel::editText(int aRow, int aColumn) const {
    if (aColumn < 0 || aColumn >= m_columns.size()) return {};
    if (aRow == m_typedRow && aColumn == m_typedColumn) return m_typedText;
    if (m_columns[aColumn].lookup) return lookupText(aColumn, aRow);
    // The column's format is left out here: the user edits the plain value, not the decorated one.
    return keyText(cell(aRow, fieldOf(aColumn)));
}

QVariant DatasetTableModel::data(const QModelIndex &aIndex, int aRole) const {
    if (!aIndex.isValid() || aIndex.column() >= m_columns.size()) return {};
    const int row = aIndex.row(), col = aIndex.column();
    switch (aRole) {
    case Qt::DisplayRole: return displayText(row, col);
    case Qt::EditRole: return editText(row, col);
    case Qt::TextAlignmentRole: return int(m_columns[col].alignment);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        if (!m_rowStyle) return {};
        GridRowStyle style;
        // The hook runs again for each of these roles on each cell drawn, so it should be quick.
        // What it leaves unset gives an empty result, and the view uses its own colour or font.
        m_rowStyle(*this, row, style);
        if (aRole == Qt::ForegroundRole && style.foreground) return *style.foreground;
        if (aRole == Qt::BackgroundRole && style.background) return *style.background;
        if (aRole == Qt::FontRole && style.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    default: return {};
    }
}

QVariant DatasetTableModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aOrientation == Qt::Vertical) {
        // Record numbers; the pending new record has none yet.
        if (aRole == Qt::DisplayRole) return isPendingRow(aSection) ? QStringLiteral("*") : QString::number(aSection + 1);
        return {};
    }
    if (aSection < 0 || aSection >= m_columns.size()) return {};
    if (aRole == Qt::DisplayRole) return m_columns[aSection].title;
    if (aRole == Qt::FontRole && m_columns[aSection].titleBold) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex &aIndex) const {
    if (!aIndex.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &c = m_columns[aIndex.column()];
    // A lookup column shows a text of another table but writes the key field of this row, so that
    // is the field the cursor must have.
    const bool writable = c.lookup ? m_lookupKeyField[size_t(aIndex.column())] >= 0 : fieldOf(aIndex.column()) >= 0;
    if (!c.readOnly && writable) f |= Qt::ItemIsEditable;
    return f;
}

// ---- the rows ----

void DatasetTableModel::readCursorRow(std::vector<QVariant> &aInto, size_t aAt) {
    // Assigns in place, so the caller first sizes aInto to hold m_fieldCount values from aAt on.
    for (int f = 0; f < m_fieldCount; ++f) aInto[aAt + size_t(f)] = m_cursor->value(f);
}

// The values of the index fields, by which a row is found again. Without an index the list is
// empty and two rows compare as equal; locate then rests on the record count and number.
QVariantList DatasetTableModel::keyOf(int aRow) const {
    QVariantList key;
    for (int f : m_keyFields) key << cell(aRow, f);
    return key;
}

QVariantList DatasetTableModel::cursorKey() const {
    QVariantList key;
    for (int f : m_keyFields) key << m_cursor->value(f);
    return key;
}

void DatasetTableModel::refresh() {
    m_stale = true;
    reload();
}

void DatasetTableModel::clearRows() {
    m_blocks.clear();
    m_pendingValues.clear();
    m_pending = false;
    m_editRow = -1;
    m_editValues.clear();
    m_rows = 0;
}

void DatasetTableModel::releaseReading() {
    // The statements are dropped before the connection they were prepared on. Clearing the SQL
    // texts makes prepareReading prepare them anew.
    if (m_connection) m_connection->removeClient(this);
    m_blockStatement.reset();
    m_sumStatement.reset();
    m_streamNext = -1;
    m_blocks.clear();
    m_sumsRead = false;
    m_blockSql.clear();
    m_sumSql.clear();
    m_connection.reset();
    // A lookup may hold the cursor's connection too.
    for (auto &lookup : m_lookups) lookup.reset();
}

void DatasetTableModel::suspendStreams() {
    // Ends a half-read SELECT but keeps the statement and the blocks. With m_streamNext at -1, the
    // next block starts again from its own offset.
    if (m_blockStatement && m_streamNext >= 0) m_blockStatement->reset();
    m_streamNext = -1;
}

bool DatasetTableModel::readsTable(const QString &aTable) const { return aTable.compare(m_table, Qt::CaseInsensitive) == 0; }

// The cursor's rows as it orders them: its range, its index fields, then the row id.
void DatasetTableModel::prepareReading(dataset::Cursor &aCursor) {
    // Statements and lookups made on another connection are given up before anything is prepared
    // on this one.
    if (aCursor.connection() != m_connection.get()) releaseReading();
    m_table = aCursor.tableName();
    m_fieldTypes.clear();
    QStringList fields;
    for (const dataset::FieldDef &def : aCursor.fieldDefs()) {
        m_fieldTypes.push_back(def.type);
        fields << dataset::QuoteIdentifier(def.name);
    }
    // Other rows: other sums.
    if (aCursor.rangeValues() != m_rangeValues) m_sumsRead = false;
    m_rangeValues = aCursor.rangeValues();
    m_rangeTypes.clear();
    QStringList where, order;
    for (size_t i = 0; i < m_keyFields.size(); ++i) {
        const int f = m_keyFields[i];
        if (f < 0) continue;
        const QString name = dataset::QuoteIdentifier(aCursor.fieldDef(f).name);
        order << name;
        // The first index fields take the range values one by one; IS, unlike =, also matches a
        // null with a null. For fields A, B, C and two range values this gives WHERE A IS ? AND B
        // IS ? ORDER BY A, B, C, rowid.
        if (i < size_t(m_rangeValues.size())) {
            where << name + QStringLiteral(" IS ?");
            m_rangeTypes.push_back(aCursor.fieldDef(f).type);
        }
    }
    // The row id settles the order of equal keys, so an offset means the same row each time the
    // statement is started again.
    order << QStringLiteral("rowid");
    const QString from = QStringLiteral(" FROM ") + dataset::QuoteIdentifier(m_table) +
                         (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")));
    // Columns are selected in field order, so result column f is field f in readBlock. SQLite
    // accepts OFFSET only after a LIMIT, and -1 means no limit.
    const QString blockSql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + from + QStringLiteral(" ORDER BY ") +
                             order.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT -1 OFFSET ?");
    m_sumFields.clear();
    QStringList sums;
    for (int i = 0; i < m_columns.size(); ++i) {
        const int f = fieldOf(i);
        if (m_columns[i].footer != FooterKind::Sum || f < 0) continue;
        // A field shown in two summed columns is read once; RecalcFooters gives both columns the
        // same sum.
        if (std::find(m_sumFields.begin(), m_sumFields.end(), f) != m_sumFields.end()) continue;
        m_sumFields.push_back(f);
        sums << fields[f];
    }
    // Selects the plain values; readStoredSums adds them up itself, in 128 bits.
    const QString sumSql = sums.isEmpty() ? QString() : QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + from;
    m_connection = aCursor.sharedConnection();
    if (!m_connection) return;
    m_connection->addClient(this);
    // The text holds placeholders and not the range's values, so going to another range of the
    // same length keeps the statements and binds them anew.
    if (blockSql != m_blockSql) {
        m_blockStatement.reset();
        m_streamNext = -1;
        m_blockStatement = m_connection->prepare(blockSql);
        m_blockSql = blockSql;
    }
    if (sumSql != m_sumSql) {
        m_sumsRead = false;
        m_sumStatement.reset();
        if (!sumSql.isEmpty()) m_sumStatement = m_connection->prepare(sumSql);
        m_sumSql = sumSql;
    }
    // The range's values are bound before anything is read; the offset comes last.
    suspendStreams();
    if (m_blockStatement) bindRange(*m_blockStatement);
    if (m_sumStatement) bindRange(*m_sumStatement);
}

void DatasetTableModel::bindRange(dataset::Statement &aStatement) const {
    for (int i = 0; i < m_rangeValues.size(); ++i) aStatement.bindValue(i + 1, m_rangeValues[i], m_rangeTypes[size_t(i)]);
}

// Reads the table anew as a model reset: finds the field of each column and index part, prepares
// the statements and counts the rows. Cells are left to be read when they are asked for. Footers
// and the current row are announced after endResetModel, because a view can only go to a row once
// the reset is done.
void DatasetTableModel::reload() {
    dataset::Cursor *cur = m_cursor;
    const bool usable = cur && cur->active();
    // An edit in progress keeps its row; the rows are read once the cursor browses again.
    if (usable && cur->state() != dataset::DataSetState::Browse && m_fieldCount == cur->fieldCount() && m_rows > 0) {
        m_stale = true;
        // For an edit or an insert this lays the cursor's record over the rows already held,
        // without coming back here, as the field count is unchanged.
        onCursorChanged();
        return;
    }
    // Rows and sums kept until a write are read again when another program wrote to the file.
    if (usable && cur->connection()) {
        try {
            cur->connection()->noticeOtherWriters();
        } catch (const std::exception &) {
            // The rows are read as they can be; a failure to read them is told below.
        }
    }
    beginResetModel();
    clearRows();
    m_keyFields.clear();
    m_currentRow = -1;
    m_fieldCount = 0;
    for (size_t i = 0; i < m_columnField.size(); ++i) m_columnField[i] = m_lookupKeyField[i] = -1;
    try {
        if (usable) {
            m_fieldCount = cur->fieldCount();
            for (int i = 0; i < m_columns.size(); ++i) {
                const GridColumn &c = m_columns[i];
                if (c.lookup) m_lookupKeyField[size_t(i)] = cur->fieldIndex(c.lookup->rowKeyField);
                else m_columnField[size_t(i)] = cur->fieldIndex(c.field);
            }
            // Kept so that dataStale notices a change of order. With an empty index name
            // m_keyFields stays empty, and the rows are read in row id order.
            m_loadedIndex = cur->indexName();
            for (const dataset::IndexDef &def : cur->indexDefs())
                if (!m_loadedIndex.isEmpty() && def.name.compare(m_loadedIndex, Qt::CaseInsensitive) == 0)
                    for (const QString &f : def.fields) m_keyFields.push_back(cur->fieldIndex(f.trimmed()));
            prepareReading(*cur);
            // Counting can move the cursor to its first row, so it is left out while a record is
            // being edited or added; m_rows is then 0.
            if (cur->state() == dataset::DataSetState::Browse) count();
            m_loadedSerial = cur->connection() ? cur->connection()->writeSerial() : 0;
            m_stale = false;
        } else {
            releaseReading();
        }
    } catch (const std::exception &e) {
        // The model is left empty but consistent, and the reset is ended before the error is told,
        // so that views are not held in an unfinished reset.
        clearRows();
        endResetModel();
        failed(e);
        return;
    }
    endResetModel();
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].lookup) lookupFor(i);
    RecalcFooters();
    // The reset has dropped the row of the record being added; onCursorChanged inserts it again
    // and makes it current.
    if (usable && cur->state() == dataset::DataSetState::Insert) {
        onCursorChanged();
        return;
    }
    emit currentRowChanged(m_currentRow);
}

// The rows of the range and where the cursor stands among them; a cursor without a current row is
// put on the first.
void DatasetTableModel::count() {
    dataset::Cursor &cur = *m_cursor;
    Busy busy(m_busy);
    if (!cur.hasCurrentRecord()) {
        // The guard turns the controls on again even if first() throws. It ends while m_busy is
        // still raised, so a signal sent at that moment is ignored.
        cur.disableControls();
        struct Enable {
            dataset::Cursor &c;
            ~Enable() { c.enableControls(); }
        } enable{cur};
        cur.first();
    }
    m_rows = std::max(0, cur.recordCount());
    // recNo counts from 1 and rows from 0, so record 5 is row 4. The clamp keeps the row inside
    // the count, and -1 means there is no current row.
    m_currentRow = cur.hasCurrentRecord() && m_rows > 0 ? std::clamp(cur.recNo() - 1, 0, m_rows - 1) : -1;
}

// Brings the cursor to a row number. It seeks by the row's key and steps on from there, which
// spares walking from the first row; without an index, or when the key is not found, it does walk.
void DatasetTableModel::restorePosition(int aRow, bool aEof, bool aBof) {
    dataset::Cursor &cur = *m_cursor;
    const int rows = tableRows();
    if (aRow < 0 || rows == 0) {
        cur.first();
        return;
    }
    aRow = std::min(aRow, rows - 1);
    // The key is taken from the rows held, before the cursor moves.
    const QVariantList key = keyOf(aRow);
    int steps = aRow;
    if (!key.isEmpty() && cur.findKey(key)) {
        // The first row of equal keys, then on past the duplicates before it.
        int first = aRow;
        while (first > 0 && keyOf(first - 1) == key) --first;
        // For keys A, B, B, B, C and row 3, the first B is row 1, so the cursor goes 3 - 1 = 2
        // steps on from where the key was found.
        steps = aRow - first;
    } else {
        cur.first();
    }
    for (int i = 0; i < steps; ++i) cur.next();
    // One move more takes the cursor past the last row, or before the first, when it is to stand
    // there.
    if (aEof && aRow == rows - 1) cur.next();
    else if (aBof && aRow == 0) cur.prior();
}

// ---- following the cursor ----

bool DatasetTableModel::dataStale() const {
    if (m_stale || !m_cursor) return true;
    if (m_cursor->fieldCount() != m_fieldCount) return true;
    if (m_cursor->indexName().compare(m_loadedIndex, Qt::CaseInsensitive) != 0) return true;
    // Another range: its rows are read at once, not looked for among the old ones.
    if (m_cursor->rangeValues() != m_rangeValues) return true;
    // A changed serial means that something was written on the connection since the rows were
    // loaded, not necessarily through this cursor.
    return m_cursor->connection() && m_cursor->connection()->writeSerial() != m_loadedSerial;
}

// Checks that the cursor's row is where the model would expect it. The result is that row, -1 when
// both sides are empty, or -2 when they disagree and the rows have to be read again.
int DatasetTableModel::locate() {
    dataset::Cursor &cur = *m_cursor;
    const int rows = tableRows();
    if (!cur.hasCurrentRecord()) return cur.recordCount() == 0 && rows == 0 ? -1 : -2;
    if (cur.recordCount() != rows) return -2;
    const int at = cur.recNo() - 1;
    // The same count does not prove the same rows, so the key at that place is compared with the
    // cursor's own.
    if (at < 0 || at >= rows || keyOf(at) != cursorKey()) return -2;
    return at;
}

void DatasetTableModel::onCursorChanged() {
    if (m_busy || !m_cursor) return;
    dataset::Cursor &cur = *m_cursor;
    try {
        if (!cur.active()) {
            // The first signal after closing empties the model; later ones find no rows and no
            // fields and do nothing.
            if (rowCount() > 0 || m_fieldCount) reload();
            return;
        }
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].lookup) lookupFor(i);
        const dataset::DataSetState state = cur.state();
        if (state == dataset::DataSetState::Insert) {
            // Another set of fields means that the columns have to be resolved again. reload comes
            // back here by itself for an insert, and then the counts agree.
            if (m_fieldCount != cur.fieldCount()) {
                reload();
                return;
            }
            const int row = tableRows();
            if (!m_pending) {
                beginInsertRows({}, row, row);
                // The row's values are in place before endInsertRows, because views may ask for
                // them as soon as the row is announced.
                m_pending = true;
                m_pendingValues.assign(size_t(m_fieldCount), QVariant());
                readCursorRow(m_pendingValues, 0);
                endInsertRows();
            } else {
                readCursorRow(m_pendingValues, 0);
                rowChanged(row);
            }
            RecalcFooters();
            setCurrent(row);
            return;
        }
        // A new record that was dropped no longer counts in the footers.
        bool footersDue = false;
        if (m_pending) {
            const int row = tableRows();
            // The view moves off the removed row: that must not move the cursor off its new record.
            Busy busy(m_busy);
            beginRemoveRows({}, row, row);
            m_pending = false;
            m_pendingValues.clear();
            endRemoveRows();
            footersDue = true;
        }
        if (state == dataset::DataSetState::Edit) {
            // The cursor cannot move while it edits: the row is the one it stood on.
            if (m_currentRow >= 0 && m_currentRow < tableRows()) {
                // The row edited before goes back to its stored values before the overlay moves to
                // another row.
                if (m_editRow >= 0 && m_editRow != m_currentRow) {
                    const int was = m_editRow;
                    m_editRow = -1;
                    rowChanged(was);
                }
                // The unposted values go into m_editValues and the block keeps the stored ones;
                // RecalcFooters needs both to count the difference.
                m_editValues.resize(size_t(m_fieldCount));
                readCursorRow(m_editValues, 0);
                m_editRow = m_currentRow;
                rowChanged(m_currentRow);
                RecalcFooters();
            } else {
                // The edited row is not among the rows held, so nothing can be laid over them;
                // they are read once the cursor browses again.
                m_stale = true;
                if (footersDue) RecalcFooters();
            }
            return;
        }
        // After a write, such as a posted record, the serial differs and the rows are read again.
        // What gets past this test is a move within the same rows or the end of an edit that wrote
        // nothing.
        if (dataStale()) {
            reload();
            return;
        }
        const int at = locate();
        if (at == -2) {
            reload();
            return;
        }
        // A cancelled edit puts the stored values back.
        if (at >= 0) {
            std::vector<QVariant> now(static_cast<size_t>(m_fieldCount));
            readCursorRow(now, 0);
            bool differs = false;
            // Compared while m_editRow is still set, so cell gives the unposted values. If an edit
            // from 30 to 45 is cancelled, 45 meets the cursor's 30, and the row is drawn again.
            for (int f = 0; f < m_fieldCount && !differs; ++f) differs = now[size_t(f)] != cell(at, f);
            const int edited = m_editRow;
            m_editRow = -1;
            m_editValues.clear();
            if (edited >= 0 && edited != at) rowChanged(edited);
            if (differs) {
                // The block takes the cursor's values too, because cells are read from there once
                // the overlay is gone. blockOf may give null, and a failed block has no rows, so
                // both are tested.
                if (Block *block = blockOf(at); block && at - block->first < block->rows)
                    std::copy(now.begin(), now.end(),
                              block->values.begin() + qsizetype(at - block->first) * qsizetype(m_fieldCount));
                rowChanged(at);
            }
            footersDue = footersDue || differs || edited >= 0;
        }
        if (footersDue) RecalcFooters();
        setCurrent(at);
    } catch (const std::exception &e) {
        failed(e);
    }
}

void DatasetTableModel::failed(const std::exception &aError) {
    const auto *engine = dynamic_cast<const dataset::DbError *>(&aError);
    // An error whose told() is already set is not reported a second time; other exceptions are
    // reported with their text.
    if (engine && engine->told()) return;
    emit writeFailed(QString::fromUtf8(aError.what()));
}

void DatasetTableModel::rowChanged(int aRow) {
    // Without columns there is no valid index to name in the signal.
    if (m_columns.isEmpty()) return;
    emit dataChanged(index(aRow, 0), index(aRow, int(m_columns.size()) - 1));
    emit headerDataChanged(Qt::Vertical, aRow, aRow);
}

void DatasetTableModel::setCurrent(int aRow) {
    // Signals real changes only, which ends the exchange between model and view once both stand on
    // the same row.
    if (aRow == m_currentRow) return;
    m_currentRow = aRow;
    emit currentRowChanged(aRow);
}

void DatasetTableModel::setCurrentRow(int aRow) {
    if (!m_cursor || !m_cursor->active() || aRow < 0 || aRow >= rowCount() || aRow == m_currentRow) return;
    if (isPendingRow(aRow)) return;  // the cursor is on it already
    if (m_busy) return;              // a view following our own change, not the user
    try {
        moveCursorTo(aRow);
    } catch (const std::exception &e) {
        failed(e);
    }
    // Leaving a pending record posts it: the rows are read again around the cursor's new row.
    if (m_pending || dataStale()) {
        reload();
        return;
    }
    setCurrent(aRow);
}

void DatasetTableModel::moveCursorTo(int aRow) {
    dataset::Cursor &cur = *m_cursor;
    Busy busy(m_busy);
    // While a record is being added, m_currentRow is its extra row, which has no place in the
    // stored order to count steps from; the row is then sought by key.
    const int from = m_pending ? -1 : m_currentRow;
    // From row 10 to row 15 the cursor takes five steps; from 10 to 40 it seeks. In both loops one
    // of the two conditions fails at once, so only one direction runs.
    if (from >= 0 && std::abs(aRow - from) <= kStepLimit) {
        for (int i = from; i < aRow; ++i) cur.next();
        for (int i = from; i > aRow; --i) cur.prior();
        return;
    }
    restorePosition(aRow, false, false);
}

// ---- writing ----

bool DatasetTableModel::setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole) {
    if (aRole != Qt::EditRole || !aIndex.isValid() || !(flags(aIndex) & Qt::ItemIsEditable)) return false;
    return write(aIndex.row(), aIndex.column(), aValue);
}

// Turns the text into a field value first, moves the cursor second and writes last, so a text the
// column cannot take leaves the cursor where it was. It returns true only when the field was set
// and, where each edit is posted, the post went through.
bool DatasetTableModel::write(int aRow, int aColumn, const QVariant &aValue) {
    if (!m_cursor || !m_cursor->active()) return false;
    const GridColumn &c = m_columns[aColumn];
    int field = fieldOf(aColumn);
    QVariant value = aValue;
    if (c.lookup) {
        field = m_lookupKeyField[size_t(aColumn)];
        const QString text = aValue.toString();
        // An emptied lookup cell empties the key field; there is no need for a lookup entry with
        // an empty text.
        if (text.isEmpty()) {
            value = QVariant();
        } else {
            std::optional<QVariant> key;
            try {
                key = lookupKey(aColumn, text);
            } catch (const std::exception &e) {
                failed(e);
                return false;
            }
            // A text that is not among the results has no key, so nothing is written.
            if (!key) return false;
            value = *key;
        }
    } else if (c.parse) {
        // A text the column cannot take says why (an amount past the largest), never a silent revert.
        try {
            value = c.parse(aValue.toString());
        } catch (const std::exception &e) {
            failed(e);
            return false;
        }
        if (!value.isValid()) return false;
    }
    if (field < 0) return false;
    dataset::Cursor &cur = *m_cursor;
    try {
        setCurrentRow(aRow);
        // The move may have failed, or leaving another record may have changed the rows. The field
        // is written only if the wanted row is now the current one, so the value cannot land in a
        // different record.
        if (aRow != m_currentRow) return false;
        // A record already being edited or added simply takes one more value.
        if (cur.state() == dataset::DataSetState::Browse) cur.edit();
        cur.setValue(field, value);
        // Without this the record stays in edit, and its values show through the overlay until it
        // is posted or cancelled.
        if (m_postEachEdit) cur.post();
    } catch (const std::exception &e) {
        failed(e);
        return false;
    }
    // The row may have moved in the order: it is where the cursor now stands.
    emit fieldWritten(m_currentRow, aColumn);
    return true;
}

// ---- lookups ----

bool DatasetTableModel::isLookupColumn(int aColumn) const {
    return aColumn >= 0 && aColumn < m_columns.size() && m_columns[aColumn].lookup.has_value();
}

// Gives the state of a lookup column, made on first use; calling it for another kind of column is
// not allowed, as the lookup is read without a test. The lookup's own connection is used, or else
// the cursor's, and a change of connection starts from nothing.
DatasetTableModel::Lookup &DatasetTableModel::lookupFor(int aColumn) const {
    std::unique_ptr<Lookup> &slot = m_lookups[size_t(aColumn)];
    if (!slot) slot = std::make_unique<Lookup>();
    Lookup &l = *slot;
    const GridLookup &spec = *m_columns[aColumn].lookup;
    std::shared_ptr<dataset::Connection> conn = spec.connection;
    if (!conn && m_cursor) conn = m_cursor->sharedConnection();
    if (conn != l.connection) {
        l = Lookup();
        l.connection = conn;
    }
    // A write may have changed the table: the keys are asked again.
    if (conn && l.serial != conn->writeSerial()) {
        // Only the remembered texts go; the prepared statements stay, as their SQL has not
        // changed.
        l.resultByKey.clear();
        l.serial = conn->writeSerial();
    }
    return l;
}

QString DatasetTableModel::lookupText(int aColumn, int aRow) const {
    const int keyField = m_lookupKeyField[size_t(aColumn)];
    // No statement is run from inside another one's ticker. The empty text returned here is not
    // remembered, so the cell is looked up properly when it is next drawn.
    if (keyField < 0 || dataset::InsideStatementTicker()) return {};
    const QVariant &key = cell(aRow, keyField);
    if (key.isNull()) return {};
    Lookup &l = lookupFor(aColumn);
    if (!l.connection) return {};
    const QString text = keyText(key);
    if (const auto it = l.resultByKey.constFind(text); it != l.resultByKey.cend()) return *it;
    QString result;
    try {
        if (!l.resultOf) {
            const GridLookup &spec = *m_columns[aColumn].lookup;
            // Of equal keys, the last in the order of the results, as a list read in that order keeps.
            l.resultOf = l.connection->prepare(QStringLiteral("SELECT %2 FROM %3 WHERE %1 = ? ORDER BY %2 DESC LIMIT 1")
                                                   .arg(dataset::QuoteIdentifier(spec.keyField),
                                                        dataset::QuoteIdentifier(spec.resultField),
                                                        dataset::QuoteIdentifier(spec.table)));
        }
        dataset::Statement &st = *l.resultOf;
        // Resets the statement on each way out of this block, so that it can be bound again for
        // the next key.
        ResetAfter done{st};
        st.bindText(1, text);
        // A key without a match leaves the text empty, and that is remembered too, so the table is
        // not asked again for it before the next write. A failed reading returns earlier and is
        // not remembered.
        if (st.step()) result = keyText(st.columnVariant(0));
    } catch (const std::exception &) {
        return {};
    }
    if (l.resultByKey.size() >= kLookupKeysHeld) l.resultByKey.clear();
    l.resultByKey.insert(text, result);
    return result;
}

// Finds the key to store for a chosen text. No connection or no match gives nullopt; a failing
// statement throws, and write catches and reports it.
std::optional<QVariant> DatasetTableModel::lookupKey(int aColumn, const QString &aResult) {
    Lookup &l = lookupFor(aColumn);
    if (!l.connection) return std::nullopt;
    if (!l.keyOf) {
        const GridLookup &spec = *m_columns[aColumn].lookup;
        // Of equal results, the first in their order.
        l.keyOf = l.connection->prepare(QStringLiteral("SELECT %1 FROM %3 WHERE %2 = ? ORDER BY %2 LIMIT 1")
                                            .arg(dataset::QuoteIdentifier(spec.keyField), dataset::QuoteIdentifier(spec.resultField),
                                                 dataset::QuoteIdentifier(spec.table)));
    }
    dataset::Statement &st = *l.keyOf;
    ResetAfter done{st};
    st.bindText(1, aResult);
    if (!st.step()) return std::nullopt;
    return st.columnVariant(0);
}

QStringList DatasetTableModel::lookupList(int aColumn) {
    if (!isLookupColumn(aColumn)) return {};
    // Called for the connection it settles on; the list itself is read afresh on each call.
    const Lookup &l = lookupFor(aColumn);
    if (!l.connection) return {};
    const GridLookup &spec = *m_columns[aColumn].lookup;
    QStringList results;
    try {
        dataset::Query q(l.connection);
        q.setSql(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                     .arg(dataset::QuoteIdentifier(spec.resultField), dataset::QuoteIdentifier(spec.table)));
        q.open();
        QSet<QString> seen;
        for (; !q.eof(); q.next()) {
            const QString result = keyText(q.value(0));
            // Repeated results are listed once, at their first place, since a choice is made by
            // text and lookupKey finds one key for it. If the reading fails on the way, the
            // results read so far are returned.
            if (!seen.contains(result)) {
                seen.insert(result);
                results << result;
            }
        }
    } catch (const std::exception &e) {
        failed(e);
    }
    return results;
}

void DatasetTableModel::refreshLookups() {
    // Forgets the texts without waiting for the write serial to change, then has the whole table
    // drawn again so that they are asked for anew.
    for (auto &l : m_lookups)
        if (l) l->resultByKey.clear();
    if (rowCount() > 0 && !m_columns.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_columns.size()) - 1));
}

// ---- footers and styles ----

bool DatasetTableModel::hasFooters() const {
    for (const GridColumn &c : m_columns)
        if (c.footer != FooterKind::None) return true;
    return false;
}

// Adds up the stored rows of the range, one total for each distinct summed field. Unposted values
// are left to RecalcFooters, so typing in a row does not read the table again.
void DatasetTableModel::readStoredSums() {
    const quint64 serial = m_connection ? m_connection->writeSerial() : 0;
    // Reading the rows again sums nothing again until something is written or the range changes.
    if (m_sumsRead && m_sumSerial == serial) return;
    m_storedSums.assign(m_sumFields.size(), 0);
    m_sumsRead = false;
    // Rows not counted (the cursor was adding or editing) may be there: nothing is kept.
    if (m_rows == 0 || !m_sumStatement) return;
    m_sumsRead = true;
    m_sumSerial = serial;
    dataset::Statement &st = *m_sumStatement;
    ResetAfter done{st};
    QVariant v;
    try {
        while (st.step()) {
            for (size_t i = 0; i < m_sumFields.size(); ++i) {
                const int col = int(i);
                // Amount fields hold scaled integers and are added exactly. A real is scaled row
                // by row, and other types are read into a QVariant and go through scaled.
                const dataset::FieldType type = m_fieldTypes[size_t(m_sumFields[i])];
                Wide add = 0;
                if (type == dataset::FieldType::Amount) {
                    // An empty amount reads as 0: no need to ask first.
                    add = st.columnInt(col);
                } else if (st.isNull(col)) {
                    continue;
                } else if (type == dataset::FieldType::Float || type == dataset::FieldType::Currency) {
                    add = scaledDouble(st.columnDouble(col));
                } else {
                    st.readColumn(col, type, v);
                    add = scaled(v);
                }
                m_storedSums[i] += add;
            }
        }
    } catch (...) {
        // A half-finished total must not pass for a complete one, so the mark is taken back before
        // the error goes on to RecalcFooters.
        m_sumsRead = false;
        throw;
    }
}

void DatasetTableModel::RecalcFooters() {
    m_footers.assign(m_columns.size(), 0);
    try {
        readStoredSums();
    } catch (const std::exception &e) {
        // After a failed reading the stored part counts as 0, and the error is reported.
        m_storedSums.assign(m_sumFields.size(), 0);
        failed(e);
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        const int field = fieldOf(i);
        if (m_columns[i].footer != FooterKind::Sum || field < 0) continue;
        // m_storedSums runs parallel to m_sumFields and not to the columns, so the column's field
        // is looked up to find its total.
        const auto at = std::find(m_sumFields.begin(), m_sumFields.end(), field);
        if (at == m_sumFields.end()) continue;
        // A stored total of 500 with one row edited from 30 to 45 shows 500 + 45 - 30 = 515; a
        // record of 20 being added makes it 535.
        Wide sum = m_storedSums[size_t(at - m_sumFields.begin())];
        // The row being edited counts with its unposted values, the new record with its own.
        if (m_editRow >= 0 && m_editRow < m_rows) sum += scaled(m_editValues[size_t(field)]) - scaled(storedCell(m_editRow, field));
        if (m_pending) sum += scaled(m_pendingValues[size_t(field)]);
        m_footers[size_t(i)] = sum;
    }
    emit footersChanged();
}

qint64 DatasetTableModel::footerScaled(int aColumn) const {
    // A sum past the limit gives 0 here, so a caller that has to tell it from a true zero asks
    // footerPastLargest as well.
    if (aColumn < 0 || aColumn >= int(m_footers.size()) || pastLargest(m_footers[size_t(aColumn)])) return 0;
    return qint64(m_footers[size_t(aColumn)]);
}

bool DatasetTableModel::footerPastLargest(int aColumn) const {
    return aColumn >= 0 && aColumn < int(m_footers.size()) && pastLargest(m_footers[size_t(aColumn)]);
}

QString DatasetTableModel::footerText(int aColumn) const {
    if (aColumn < 0 || aColumn >= m_columns.size()) return {};
    const GridColumn &c = m_columns[aColumn];
    switch (c.footer) {
    case FooterKind::None: return {};
    case FooterKind::Text: return c.footerText;
    case FooterKind::Sum:
        if (!footerPastLargest(aColumn)) return amountText(c, footerScaled(aColumn));
        // The sum itself is not shown past the limit; its sign picks between "<" with the lowest
        // amount and ">" with the largest.
        return pastLargestText(c, m_footers[size_t(aColumn)] < 0);
    }
    return {};
}

QString DatasetTableModel::widestCellText(int aColumn) const {
    if (aColumn < 0 || aColumn >= m_columns.size() || m_columns[aColumn].footer != FooterKind::Sum) return {};
    // The lowest amount has the most digits and a minus sign, which makes it the measure for the
    // column's width. Columns without a sum give an empty text and add nothing to the width.
    return amountText(m_columns[aColumn], -kFooterLargestScaled);
}

QString DatasetTableModel::widestFooterText(int aColumn) const {
    if (aColumn < 0 || aColumn >= m_columns.size() || m_columns[aColumn].footer != FooterKind::Sum) return {};
    // The past-the-limit text is the longest a sum can show: the lowest amount with a sign and a
    // blank before it.
    return pastLargestText(m_columns[aColumn], true);
}

void DatasetTableModel::setRowStyleHook(RowStyleHook aHook) {
    m_rowStyle = std::move(aHook);
    // No value has changed; the signal makes the views ask for colours and fonts again, now from
    // the new hook.
    if (rowCount() > 0 && !m_columns.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_columns.size()) - 1));
}

}  // namespace zel
