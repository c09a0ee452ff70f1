#pragma once
// A cursor over one table: named index orders, equal-key ranges on the leading fields of the
// order, exact and nearest key search, first/next/prior/last with eof and bof, record count and
// record number within the range, edit/append/insert/post/cancel/delete, typed field access by
// position and by name, and change notifications for views.
//
// Navigation is keyset-based: the cursor remembers the key (index fields and row id) of its
// current row and reads the next row after that key in index order. While nothing is written it
// keeps one statement open and steps it; a write anywhere on the connection suspends that
// statement and the next move seeks again from the key, so rows posted by another cursor are seen.
// NULL key values sort first, as SQLite orders them. Prepared statements are cached per cursor.

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/dataset/connection.h"
#include "platform/dataset/field_types.h"

namespace zel::dataset {

enum class DataSetState { Inactive, Browse, Edit, Insert };

class Cursor : public QObject, public StreamClient {
    Q_OBJECT
public:
    explicit Cursor(QObject *aParent = nullptr);
    ~Cursor() override;

    void setConnection(std::shared_ptr<Connection> aConnection);
    Connection *connection() const { return m_conn.get(); }
    const std::shared_ptr<Connection> &sharedConnection() const { return m_conn; }
    void setTableName(const QString &aTable);
    const QString &tableName() const { return m_table; }

    // The orders the cursor offers; when none are set, opening takes the table's own indexes.
    void setIndexDefs(const QList<IndexDef> &aIndexes);
    const QList<IndexDef> &indexDefs() const { return m_indexDefs; }
    // Selects an order by name (empty: row order) and cancels any range.
    void setIndexName(const QString &aName);
    QString indexName() const;
    int indexFieldCount() const { return static_cast<int>(m_keyCols.size()); }

    void open();
    void close();

    // Rows are read with only the columns of these fields and of the order's key fields, for a
    // caller that reads no others. A field left out is still read when asked for (from its row, by
    // row id), and from the next move on the cursor reads every column again, until the same fields
    // are asked for again; a row that is edited or left for a write is read whole. Empty (the
    // default): every column.
    void setReadFields(const std::vector<int> &aFields);
    bool active() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }

    // Restricts the cursor to the rows whose leading index fields equal the values, in order,
    // and moves to the first of them.
    void setRange(const QVariantList &aValues) { setRangeKeys(std::span<const QVariant>(aValues.constData(), aValues.size())); }
    void cancelRange();
    int rangeCount() const { return static_cast<int>(m_range.size()); }
    // The values of the range, as the leading index fields hold them.
    const QVariantList &rangeValues() const { return m_range; }

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // The buffer holds a record: a row of the table, or the new record while inserting.
    bool hasCurrentRecord() const { return m_buf.valid; }
    bool isEmpty() const { return !m_buf.valid; }
    int recordCount();
    // Position of the current row within the range, from 1; 0 without a current row.
    int recNo();
    // Moves to the first row whose leading index fields equal the values; stays put when none.
    bool findKey(const QVariantList &aValues);
    // Moves to the first row whose key is not below the values; to the end when none.
    bool findNearest(const QVariantList &aValues);
    // Reads the current row again.
    void refresh();

    void edit();
    void append();
    void insert();
    virtual void post();
    void cancel();
    void deleteRecord();
    // Deletes every row of the current range (the whole table without one) with one statement
    // and leaves the cursor empty; gives the number of rows deleted. A pending record is posted
    // or dropped first, as a move would.
    int deleteRange();
    // Copies the rows of the current range, in the cursor's order, into another table of the
    // connection with one INSERT ... SELECT; gives the number of rows inserted. aExpressions are
    // SQL over this table's columns, built by the caller from quoted identifiers only. Empty values
    // the copy left in the aZeroIfNull columns are then made 0 in the inserted rows; aZeroed (when
    // given) tells in how many rows.
    int insertRangeInto(const QString &aTable, const QStringList &aColumns, const QStringList &aExpressions,
                        const QStringList &aZeroIfNull = {}, int *aZeroed = nullptr);
    // Writes 0 into the empty values of the columns in the rows of the current range, with one
    // statement. Gives the rows changed.
    int zeroNullsInRange(const QStringList &aColumns);
    // Moves to the row with the row id (one written past the cursor); stays put when there is none.
    bool gotoRowid(qint64 aRowid);
    bool modified() const { return m_modified; }
    // Posts a modified pending record, cancels an unmodified one.
    void checkBrowseMode();

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const FieldDef &fieldDef(int aIndex) const {
        if (aIndex < 0 || aIndex >= m_fields.size()) throwNoField(aIndex);
        return m_fields[aIndex];
    }
    const QList<FieldDef> &fieldDefs() const { return m_fields; }
    // Case-insensitive; -1 when the cursor has no such field.
    int fieldIndex(const QString &aName) const;
    int fieldIndexChecked(const QString &aName) const;

    QVariant value(int aIndex) const;
    QVariant value(const QString &aName) const { return value(fieldIndexChecked(aName)); }
    bool isNull(int aIndex) const { return cell(aIndex).isNull(); }
    void setValue(int aIndex, const QVariant &aValue);
    void setValue(const QString &aName, const QVariant &aValue) { setValue(fieldIndexChecked(aName), aValue); }
    QString asString(int aIndex) const;
    qint64 asInteger(int aIndex) const;
    double asFloat(int aIndex) const;
    bool asBoolean(int aIndex) const { return cell(aIndex).toBool(); }

    // While disabled, notifications are held back; enabling sends one if something changed.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    void suspendStreams() override;
    bool readsTable(const QString &aTable) const override;

signals:
    // The current record, its values or the rows in view changed.
    void dataChanged();
    void stateChanged();

protected:
    // Called by every operation that needs an open cursor; raises by default.
    virtual void ensureActive();
    virtual void doBeforeOpen() {}
    virtual void doAfterOpen() {}
    virtual void doBeforeClose() { checkBrowseMode(); }
    virtual void doBeforeInsert() {}
    virtual void doOnNewRecord() {}
    virtual void doAfterPost() {}
    void notifyDataChanged() {
        if (m_disableCount > 0) m_pendingNotify = true;
        else if (m_listeners > 0) emit dataChanged();
    }
    void setStateValue(DataSetState aState);
    void connectNotify(const QMetaMethod &aSignal) override;
    void disconnectNotify(const QMetaMethod &aSignal) override;
    // Sets the new record's values at once, as they are (inserting only; already normalized).
    void setNewRecordValues(const std::vector<QVariant> &aValues);
    // Stores an already normalized value: setValue without converting it again.
    void setNormalizedValue(int aIndex, const QVariant &aValue);
    // setRange from values the caller holds, with no list made of them (an exact-key lookup per call).
    void setRangeKeys(std::span<const QVariant> aValues);
    // The value of the current record, read from its row when first asked for; no copy (it stands
    // until the cursor moves or writes).
    const QVariant &cell(int aIndex) const;

private:
    enum class TermKind : quint8 { All, Equal, RowidAfter, Greater, RowidBefore, Less, NullAt, ByRowid };
    struct Term {
        TermKind kind;
        int j;  // key fields fixed by the term (its prefix), or the field compared (from 1)
    };
    struct RowBuffer {
        std::vector<QVariant> values;
        std::vector<char> loaded;
        Statement *source = nullptr;
        qint64 rowid = 0;
        bool valid = false;
    };
    struct Stream {
        Statement *stmt = nullptr;
        bool forward = true;
        std::vector<Term> terms;
        size_t termIndex = 0;
        QVariantList origin;
        qint64 originRowid = 0;
    };

    [[noreturn]] void throwNoField(int aIndex) const;
    void openCursor();
    // The select lists of the order (every column, and the read fields' ones) and each field's
    // column in them.
    void buildSelectLists();
    // Reads rows through the narrow select list or the whole one, keeping the current row's values.
    void useNarrow(bool aNarrow);
    // The fields left out of the select list, read from the current row by its row id.
    void fetchUnselected() const;
    // Statements of the narrow and of the whole select list are cached apart.
    quint64 layoutKey(quint64 aKey) const { return aKey | (quint64(m_narrow) << 39); }
    void selectIndex(int aIndexNo);
    void clearStatements();
    // The cached statement of the key, prepared from aSql() the first time, reset and ready.
    template <class MakeSql>
    Statement &statement(quint64 aKey, MakeSql &&aSql);
    Statement &ready(Statement &aStmt);
    // The same for a statement that writes: stepped and reset at once, it never holds a read open.
    template <class MakeSql>
    Statement &writeStatement(quint64 aKey, MakeSql &&aSql);
    // aOriginAsGiven: an Equal term's values are bound as the fields store them (not yet normalized).
    Statement &termStatement(const Term &aTerm, bool aCount, bool aLimitOne, const QVariantList &aOrigin, qint64 aRowid,
                             int aSlot = 0, bool aOriginAsGiven = false);
    QString termSql(const Term &aTerm, bool aCount, bool aLimitOne, bool aOriginNull) const;
    // Every row of the range, in descending index order: the walk from the last row.
    QString descendingSql() const;
    std::vector<Term> forwardTerms(const QVariantList &aOrigin, bool aHasRowid, bool aInclusive, int aMinField) const;
    std::vector<Term> backwardTerms(const QVariantList &aOrigin, int aMinField) const;
    bool startStream(bool aForward, std::vector<Term> aTerms, QVariantList aOrigin, qint64 aRowid);
    bool advanceStream();
    void move(bool aForward);
    void endStream();
    void attach(Statement &aStmt);
    QString rangeWhere() const;
    int bindRange(Statement &aStmt) const;
    void materialize() const;
    void reloadRow(qint64 aRowid);
    QVariantList currentKey() const;
    QVariantList normalizedKey(const QVariantList &aValues) const;
    void normalizeKeyInto(std::span<const QVariant> aValues, QVariantList &aOut) const;
    void setEmpty();
    void scrolled();

    std::shared_ptr<Connection> m_conn;
    QString m_table;
    QString m_quotedTable;
    QList<IndexDef> m_indexDefs;
    QString m_indexName;
    int m_indexNo = -1;
    QList<FieldDef> m_fields;
    QHash<QString, int> m_fieldByName;
    std::vector<int> m_keyCols;
    QString m_orderAsc, m_orderDesc;
    struct Layout {
        QString select;          // the columns, then rowid
        std::vector<int> colOf;  // each field's column, -1 when left out
        int rowidCol = 0;
    };
    Layout m_layouts[2];            // every column; the read fields' ones
    std::vector<int> m_readFields;  // sorted; empty: every field
    bool m_narrow = false;          // rows are read through the narrow select list
    mutable bool m_widen = false;   // a field left out was asked for
    mutable std::unique_ptr<Statement> m_fullRow;
    const Layout &layout() const { return m_layouts[m_narrow ? 1 : 0]; }
    QVariantList m_range;
    QVariantList m_rangeAsked;  // the next range, normalized into kept room

    // The first rows of the ranges set since the table was last written, in this order and select
    // list: a range set again is not read again (a screen, a roll-up or an export asks the same cells
    // and balance rows over and over between two writes).
    struct KnownRange {
        qint64 rowid = 0;
        bool valid = false;
        std::vector<QVariant> values;
        std::vector<char> loaded;
    };
    struct RangeHash {
        size_t operator()(const QVariantList &aKey) const;
    };
    struct RangeEqual {
        bool operator()(const QVariantList &a, const QVariantList &b) const;
    };
    std::unordered_map<QVariantList, KnownRange, RangeHash, RangeEqual> m_known;
    quint64 m_knownSerial = 0;
    bool m_knownNarrow = false;
    // The row in view came from m_known through the narrow select list: the fields left out of it are
    // read by its row id when asked.
    mutable bool m_partialRow = false;
    bool knownRange();
    void rememberRange();

    DataSetState m_state = DataSetState::Inactive;
    mutable RowBuffer m_buf;
    RowBuffer m_saved;
    bool m_savedEof = false, m_savedBof = false;
    bool m_eof = true, m_bof = true;
    bool m_modified = false;
    Stream m_stream;
    int m_findSlot = 0;

    std::unordered_map<quint64, std::unique_ptr<Statement>> m_cache;
    std::vector<Statement *> m_live;  // handed out since the last suspension: may hold a read open
    quint64 m_countSerial = 0;
    int m_count = 0;

    int m_disableCount = 0;
    int m_listeners = 0;
    QVariant m_none;  // connections to the notifications: none, and nothing is sent
    bool m_pendingNotify = false;
};

}  // namespace zel::dataset
