#include "platform/ui/dataset_table_model.h"

#include <QFont>
#include <cmath>

#include "platform/dataset/db_error.h"
#include "platform/dataset/field_types.h"
#include "platform/dataset/query.h"

namespace zel {

namespace {

struct Busy {
    int &depth;
    explicit Busy(int &aDepth) : depth(aDepth) { ++depth; }
    ~Busy() { --depth; }
};

// Moves closer than this are stepped; farther ones seek by key.
constexpr int kStepLimit = 8;

QString keyText(const QVariant &aValue) {
    return aValue.typeId() == QMetaType::QString ? aValue.toString() : dataset::ValueText(aValue);
}

qint64 scaled(const QVariant &aValue) {
    if (aValue.isNull() || !aValue.isValid()) return 0;
    return static_cast<qint64>(std::nearbyint(static_cast<long double>(aValue.toDouble()) * kFooterScale));
}

}  // namespace

DatasetTableModel::DatasetTableModel(QObject *aParent) : GridModel(aParent) {}

DatasetTableModel::~DatasetTableModel() {
    for (const auto &link : m_links) disconnect(link);
}

void DatasetTableModel::setColumns(const QList<GridColumn> &aColumns) {
    beginResetModel();
    m_columns = aColumns;
    m_lookups.clear();
    m_lookups.resize(m_columns.size());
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
    m_cursor = aCursor;
    if (aCursor) {
        m_links << connect(aCursor, &dataset::Cursor::dataChanged, this, &DatasetTableModel::onCursorChanged);
        m_links << connect(aCursor, &dataset::Cursor::stateChanged, this, &DatasetTableModel::onCursorChanged);
        m_links << connect(aCursor, &QObject::destroyed, this, &DatasetTableModel::onCursorDestroyed);
    }
    for (auto &lookup : m_lookups)
        if (lookup) lookup->serial = 0;
    m_stale = true;
    refresh();
}

void DatasetTableModel::onCursorDestroyed() {
    m_links.clear();
    beginResetModel();
    m_values.clear();
    m_pendingValues.clear();
    m_pending = false;
    m_fieldCount = 0;
    m_currentRow = -1;
    endResetModel();
    RecalcFooters();
    emit currentRowChanged(-1);
}

// ---- reading ----

int DatasetTableModel::rowCount(const QModelIndex &aParent) const {
    if (aParent.isValid()) return 0;
    return tableRows() + (m_pending ? 1 : 0);
}

int DatasetTableModel::columnCount(const QModelIndex &aParent) const { return aParent.isValid() ? 0 : int(m_columns.size()); }

const QVariant &DatasetTableModel::cell(int aRow, int aField) const {
    static const QVariant none;
    if (aField < 0 || aField >= m_fieldCount) return none;
    if (isPendingRow(aRow)) return m_pendingValues[size_t(aField)];
    if (aRow < 0 || aRow >= tableRows()) return none;
    return m_values[size_t(aRow) * size_t(m_fieldCount) + size_t(aField)];
}

QVariant DatasetTableModel::value(int aRow, const QString &aField) const {
    if (!m_cursor || !m_cursor->active()) return {};
    return cell(aRow, m_cursor->fieldIndex(aField));
}

int DatasetTableModel::fieldOf(int aColumn) const {
    return aColumn >= 0 && aColumn < int(m_columnField.size()) ? m_columnField[size_t(aColumn)] : -1;
}

QString DatasetTableModel::displayText(int aRow, int aColumn) const {
    if (aColumn < 0 || aColumn >= m_columns.size()) return {};
    const GridColumn &c = m_columns[aColumn];
    if (c.lookup) return lookupText(aColumn, aRow);
    const QVariant &v = cell(aRow, fieldOf(aColumn));
    if (c.format) return c.format(v);
    return keyText(v);
}

QString DatasetTableModel::editText(int aRow, int aColumn) const {
    if (aColumn < 0 || aColumn >= m_columns.size()) return {};
    if (m_columns[aColumn].lookup) return lookupText(aColumn, aRow);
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
    const bool writable = c.lookup ? m_lookupKeyField[size_t(aIndex.column())] >= 0 : fieldOf(aIndex.column()) >= 0;
    if (!c.readOnly && writable) f |= Qt::ItemIsEditable;
    return f;
}

// ---- the walk ----

void DatasetTableModel::readCursorRow(std::vector<QVariant> &aInto, size_t aAt) {
    for (int f = 0; f < m_fieldCount; ++f) aInto[aAt + size_t(f)] = m_cursor->value(f);
}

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

void DatasetTableModel::reload() {
    dataset::Cursor *cur = m_cursor;
    const bool usable = cur && cur->active();
    // An edit in progress keeps its row; the rows are read once the cursor browses again.
    if (usable && cur->state() != dataset::DataSetState::Browse && m_fieldCount == cur->fieldCount() && !m_values.empty()) {
        m_stale = true;
        onCursorChanged();
        return;
    }
    beginResetModel();
    m_values.clear();
    m_pendingValues.clear();
    m_pending = false;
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
            m_loadedIndex = cur->indexName();
            for (const dataset::IndexDef &def : cur->indexDefs())
                if (!m_loadedIndex.isEmpty() && def.name.compare(m_loadedIndex, Qt::CaseInsensitive) == 0)
                    for (const QString &f : def.fields) m_keyFields.push_back(cur->fieldIndex(f.trimmed()));
            if (cur->state() == dataset::DataSetState::Browse) walk();
            m_loadedSerial = cur->connection() ? cur->connection()->writeSerial() : 0;
            m_stale = false;
        }
    } catch (const std::exception &e) {
        m_values.clear();
        endResetModel();
        emit writeFailed(QString::fromUtf8(e.what()));
        return;
    }
    endResetModel();
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].lookup) lookupFor(i);
    RecalcFooters();
    if (usable && cur->state() == dataset::DataSetState::Insert) {
        onCursorChanged();
        return;
    }
    emit currentRowChanged(m_currentRow);
}

void DatasetTableModel::walk() {
    dataset::Cursor &cur = *m_cursor;
    Busy busy(m_busy);
    const bool had = cur.hasCurrentRecord();
    const int at = had ? cur.recNo() - 1 : -1;
    const bool eof = cur.eof(), bof = cur.bof();
    cur.disableControls();
    struct Enable {
        dataset::Cursor &c;
        ~Enable() { c.enableControls(); }
    } enable{cur};
    const size_t n = size_t(std::max(0, cur.recordCount()));
    m_values.reserve(n * size_t(m_fieldCount));
    size_t rows = 0;
    for (cur.first(); !cur.eof() && cur.hasCurrentRecord(); cur.next()) {
        m_values.resize((rows + 1) * size_t(m_fieldCount));
        readCursorRow(m_values, rows * size_t(m_fieldCount));
        ++rows;
    }
    restorePosition(at, eof, bof);
    m_currentRow = cur.hasCurrentRecord() ? std::min(at, int(rows) - 1) : -1;
    if (m_currentRow < 0 && rows > 0 && cur.hasCurrentRecord()) m_currentRow = 0;
}

void DatasetTableModel::restorePosition(int aRow, bool aEof, bool aBof) {
    dataset::Cursor &cur = *m_cursor;
    const int rows = tableRows();
    if (aRow < 0 || rows == 0) {
        cur.first();
        return;
    }
    aRow = std::min(aRow, rows - 1);
    const QVariantList key = keyOf(aRow);
    int steps = aRow;
    if (!key.isEmpty() && cur.findKey(key)) {
        // The first row of equal keys, then on past the duplicates before it.
        int first = aRow;
        while (first > 0 && keyOf(first - 1) == key) --first;
        steps = aRow - first;
    } else {
        cur.first();
    }
    for (int i = 0; i < steps; ++i) cur.next();
    if (aEof && aRow == rows - 1) cur.next();
    else if (aBof && aRow == 0) cur.prior();
}

// ---- following the cursor ----

bool DatasetTableModel::dataStale() const {
    if (m_stale || !m_cursor) return true;
    if (m_cursor->fieldCount() != m_fieldCount) return true;
    if (m_cursor->indexName().compare(m_loadedIndex, Qt::CaseInsensitive) != 0) return true;
    return m_cursor->connection() && m_cursor->connection()->writeSerial() != m_loadedSerial;
}

int DatasetTableModel::locate() {
    dataset::Cursor &cur = *m_cursor;
    const int rows = tableRows();
    if (!cur.hasCurrentRecord()) return cur.recordCount() == 0 && rows == 0 ? -1 : -2;
    if (cur.recordCount() != rows) return -2;
    const int at = cur.recNo() - 1;
    if (at < 0 || at >= rows || keyOf(at) != cursorKey()) return -2;
    return at;
}

void DatasetTableModel::onCursorChanged() {
    if (m_busy || !m_cursor) return;
    dataset::Cursor &cur = *m_cursor;
    try {
        if (!cur.active()) {
            if (rowCount() > 0 || m_fieldCount) reload();
            return;
        }
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].lookup) lookupFor(i);
        const dataset::DataSetState state = cur.state();
        if (state == dataset::DataSetState::Insert) {
            if (m_fieldCount != cur.fieldCount()) {
                reload();
                return;
            }
            const int row = tableRows();
            if (!m_pending) {
                beginInsertRows({}, row, row);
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
        if (m_pending) {
            const int row = tableRows();
            // The view moves off the removed row: that must not move the cursor off its new record.
            Busy busy(m_busy);
            beginRemoveRows({}, row, row);
            m_pending = false;
            m_pendingValues.clear();
            endRemoveRows();
        }
        if (state == dataset::DataSetState::Edit) {
            // The cursor cannot move while it edits: the row is the one it stood on.
            if (m_currentRow >= 0 && m_currentRow < tableRows()) {
                readCursorRow(m_values, size_t(m_currentRow) * size_t(m_fieldCount));
                rowChanged(m_currentRow);
                RecalcFooters();
            } else {
                m_stale = true;
            }
            return;
        }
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
            const size_t base = size_t(at) * size_t(m_fieldCount);
            if (!std::equal(now.begin(), now.end(), m_values.begin() + qsizetype(base))) {
                std::copy(now.begin(), now.end(), m_values.begin() + qsizetype(base));
                rowChanged(at);
                RecalcFooters();
            }
        }
        setCurrent(at);
    } catch (const std::exception &e) {
        emit writeFailed(QString::fromUtf8(e.what()));
    }
}

void DatasetTableModel::rowChanged(int aRow) {
    if (m_columns.isEmpty()) return;
    emit dataChanged(index(aRow, 0), index(aRow, int(m_columns.size()) - 1));
    emit headerDataChanged(Qt::Vertical, aRow, aRow);
}

void DatasetTableModel::setCurrent(int aRow) {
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
        emit writeFailed(QString::fromUtf8(e.what()));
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
    const int from = m_pending ? -1 : m_currentRow;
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

bool DatasetTableModel::write(int aRow, int aColumn, const QVariant &aValue) {
    if (!m_cursor || !m_cursor->active()) return false;
    const GridColumn &c = m_columns[aColumn];
    int field = fieldOf(aColumn);
    QVariant value = aValue;
    if (c.lookup) {
        field = m_lookupKeyField[size_t(aColumn)];
        const QString text = aValue.toString();
        const Lookup &lookup = lookupFor(aColumn);
        if (text.isEmpty()) value = QVariant();
        else if (lookup.keyByResult.contains(text)) value = lookup.keyByResult.value(text);
        else return false;
    } else if (c.parse) {
        value = c.parse(aValue.toString());
        if (!value.isValid()) return false;
    }
    if (field < 0) return false;
    dataset::Cursor &cur = *m_cursor;
    try {
        setCurrentRow(aRow);
        if (aRow != m_currentRow) return false;
        if (cur.state() == dataset::DataSetState::Browse) cur.edit();
        cur.setValue(field, value);
        if (m_postEachEdit) cur.post();
    } catch (const std::exception &e) {
        emit writeFailed(QString::fromUtf8(e.what()));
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

DatasetTableModel::Lookup &DatasetTableModel::lookupFor(int aColumn) {
    std::unique_ptr<Lookup> &slot = m_lookups[size_t(aColumn)];
    if (!slot) slot = std::make_unique<Lookup>();
    Lookup &l = *slot;
    const GridLookup &spec = *m_columns[aColumn].lookup;
    std::shared_ptr<dataset::Connection> conn = spec.connection;
    if (!conn && m_cursor) conn = m_cursor->sharedConnection();
    if (!conn) {
        l = Lookup();
        return l;
    }
    if (l.connection == conn.get() && l.serial == conn->writeSerial()) return l;
    Lookup fresh;
    fresh.connection = conn.get();
    fresh.serial = conn->writeSerial();
    try {
        dataset::Query q(conn);
        q.setSql(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2")
                     .arg(dataset::QuoteIdentifier(spec.keyField), dataset::QuoteIdentifier(spec.resultField),
                          dataset::QuoteIdentifier(spec.table)));
        q.open();
        for (; !q.eof(); q.next()) {
            const QVariant key = q.value(0);
            const QString result = keyText(q.value(1));
            fresh.resultByKey.insert(keyText(key), result);
            if (!fresh.keyByResult.contains(result)) {
                fresh.keyByResult.insert(result, key);
                fresh.results << result;
            }
        }
    } catch (const std::exception &e) {
        emit writeFailed(QString::fromUtf8(e.what()));
    }
    l = std::move(fresh);
    return l;
}

QString DatasetTableModel::lookupText(int aColumn, int aRow) const {
    const std::unique_ptr<Lookup> &l = m_lookups[size_t(aColumn)];
    const int keyField = m_lookupKeyField[size_t(aColumn)];
    if (!l || keyField < 0) return {};
    const QVariant &key = cell(aRow, keyField);
    if (key.isNull()) return {};
    return l->resultByKey.value(keyText(key));
}

QStringList DatasetTableModel::lookupList(int aColumn) {
    if (!isLookupColumn(aColumn)) return {};
    return lookupFor(aColumn).results;
}

void DatasetTableModel::refreshLookups() {
    for (auto &l : m_lookups)
        if (l) l->serial = 0;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].lookup) lookupFor(i);
    if (rowCount() > 0 && !m_columns.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_columns.size()) - 1));
}

// ---- footers and styles ----

bool DatasetTableModel::hasFooters() const {
    for (const GridColumn &c : m_columns)
        if (c.footer != FooterKind::None) return true;
    return false;
}

void DatasetTableModel::RecalcFooters() {
    m_footers.assign(m_columns.size(), 0);
    const int rows = rowCount();
    for (int i = 0; i < m_columns.size(); ++i) {
        const int field = fieldOf(i);
        if (m_columns[i].footer != FooterKind::Sum || field < 0) continue;
        qint64 sum = 0;
        for (int r = 0; r < rows; ++r) sum += scaled(cell(r, field));
        m_footers[size_t(i)] = sum;
    }
    emit footersChanged();
}

qint64 DatasetTableModel::footerScaled(int aColumn) const {
    return aColumn >= 0 && aColumn < int(m_footers.size()) ? m_footers[size_t(aColumn)] : 0;
}

QString DatasetTableModel::footerText(int aColumn) const {
    if (aColumn < 0 || aColumn >= m_columns.size()) return {};
    const GridColumn &c = m_columns[aColumn];
    switch (c.footer) {
    case FooterKind::None: return {};
    case FooterKind::Text: return c.footerText;
    case FooterKind::Sum: {
        const QVariant v(footerValue(aColumn));
        return c.format ? c.format(v) : dataset::FormatGeneralFloat(v.toDouble());
    }
    }
    return {};
}

void DatasetTableModel::setRowStyleHook(RowStyleHook aHook) {
    m_rowStyle = std::move(aHook);
    if (rowCount() > 0 && !m_columns.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_columns.size()) - 1));
}

}  // namespace zel
