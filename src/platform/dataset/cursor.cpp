/*
 * Walks one table in the order of a chosen index, looks rows up by key and edits them, reading
 * through prepared statements that stay open on the row in view. Movement goes through m_stream, a
 * list of WHERE slices worked off one after the other, and the row reached is attached to m_buf,
 * whose columns are read from the statement on demand. Before such a statement is reset or a write
 * is made, the row is materialized, so that the cursor can seek again from its key and row id.
 * Write serials of the connection decide whether remembered first rows, ranges and counts still
 * hold. Moving or searching first settles a pending edit through checkBrowseMode().
 */
#include "platform/dataset/cursor.h"

#include <QMetaMethod>
#include <QStringList>
#include <utility>

#include "platform/dataset/db_error.h"
#include "platform/dataset/schema.h"

namespace zel::dataset {

namespace {
// Statement cache keys: the term kind and its shape, the order and the range length.
constexpr quint64 kOpDeleteRange = 11, kOpInsert = 13, kOpUpdate = 14, kOpDelete = 15;

// The assignments and the condition that write 0 into the empty values of the columns.
std::pair<QString, QString> ZeroNullsSql(const QStringList &aColumns) {
    // SET names the whole column list even for a row where one column is empty, so COALESCE keeps
    // the values that are there: with columns A and B, a row (NULL, 5) becomes (0, 5). The tests
    // are joined by OR, so a caller adding them to another condition has to put them in
    // parentheses.
    QStringList sets, tests;
    for (const QString &c : aColumns) {
        const QString col = QuoteIdentifier(c);
        sets << col + QStringLiteral(" = COALESCE(") + col + QStringLiteral(", 0)");
        tests << col + QStringLiteral(" IS NULL");
    }
    return {sets.join(QStringLiteral(", ")), tests.join(QStringLiteral(" OR "))};
}

// Packs what shapes the SQL text into one number, each part in its own bits, so that two different
// texts do not share a cached statement. The operation has 4 bits, aJ 8, the three flags one each,
// the slot 2, the index 23. The index is shifted by one so that -1, no index, becomes 0:
// kOpDeleteRange (11) on index 0 with a range of one field gives 11 + 2^17 + 2^40.
quint64 cacheKey(quint64 aOp, quint64 aJ, bool aCount, bool aLimit, bool aNull, int aSlot, int aIndexNo, int aRange) {
    return aOp | (aJ << 4) | (quint64(aCount) << 12) | (quint64(aLimit) << 13) | (quint64(aNull) << 14) |
           (quint64(aSlot) << 15) | (quint64(aIndexNo + 1) << 17) | (quint64(aRange) << 40);
}

// The first row of a cursor's range as last known (by first(), or a row posted into the empty
// range) and the connection's write serial then: setting the same range again while nothing was
// written and the cursor stands there keeps the row instead of reading it again. Kept beside the
// cursors, one entry per cursor that has one.
struct FirstRow {
    // Compared with the connection's writeSerial(): an entry with an older serial counts for
    // nothing and needs no removal.
    quint64 serial = 0;
    qint64 rowid = 0;
    // False records that the range was found empty, which is knowledge too: post() relies on it to
    // recognise the first row of an empty range.
    bool valid = false;
};

// The map belongs to the thread, so a cursor finds here just what it stored on the thread it is
// called from. The key is the cursor's address and is not dereferenced.
std::unordered_map<const void *, FirstRow> &FirstRows() {
    thread_local std::unordered_map<const void *, FirstRow> rows;
    return rows;
}

void ForgetFirstRow(const void *aCursor) { FirstRows().erase(aCursor); }

// Binds a value as the field stores it: NormalizeValue's result, without making it when the value
// already is in that form or is a plain integer for an integer field.
void BindAsStored(Statement &aStmt, int aPos, const QVariant &aValue, const FieldDef &aField) {
    // The order of the tests goes from cheapest to dearest. An int for an integer field differs
    // from the stored form just in its width, so it is bound directly; the rest, such as a text
    // given for a number, goes through NormalizeValue.
    if (IsStoredForm(aField.type, aField.size, aValue)) return aStmt.bindValue(aPos, aValue, aField.type);
    if (HeldType(aValue) == QMetaType::Int &&
        (aField.type == FieldType::Integer || aField.type == FieldType::SmallInt || aField.type == FieldType::AutoInc))
        return aStmt.bindInt(aPos, *static_cast<const int *>(aValue.constData()));
    aStmt.bindValue(aPos, NormalizeValue(aField.type, aField.size, aValue), aField.type);
}

// Two normalized keys are equal: integers and texts compared as what they hold, without the
// general variant comparison; other values as QVariant compares them.
bool SameKey(const QVariantList &a, const QVariantList &b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const int t = HeldType(a[i]);
        // Values held as different types may still be equal to QVariant, such as an int 5 and a
        // 64-bit 5, so the direct reading below is kept for equal types.
        if (t != HeldType(b[i])) {
            if (a[i] != b[i]) return false;
        } else if (t == QMetaType::LongLong) {
            if (*static_cast<const qlonglong *>(a[i].constData()) != *static_cast<const qlonglong *>(b[i].constData()))
                return false;
        } else if (t == QMetaType::QString) {
            if (*static_cast<const QString *>(a[i].constData()) != *static_cast<const QString *>(b[i].constData()))
                return false;
        } else if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// At most this many first rows are kept per cursor; past it the oldest go together.
constexpr size_t kKnownRanges = 4096;

// Empties a stream in place, without resetting its statement: the next stream reuses the memory.
template <class Stream>
void ClearStream(Stream &aStream) {
    // Setting the pointer to null does not end the read: the statement stays open until someone
    // resets it. Callers either have reset it, or leave it in m_live, where suspendStreams() finds
    // it.
    aStream.stmt = nullptr;
    aStream.forward = true;
    aStream.terms.clear();
    aStream.termIndex = 0;
    aStream.origin.clear();
    aStream.originRowid = 0;
}
}  // namespace

// Hashes the kinds that SameKey compares directly. An int is widened first, so that it lands in
// the same bucket as an equal 64-bit value. Other kinds contribute just their type number, so two
// different doubles collide and RangeEqual tells them apart. The multiplication makes the position
// of a value count.
size_t Cursor::RangeHash::operator()(const QVariantList &aKey) const {
    size_t h = size_t(aKey.size());
    for (const QVariant &v : aKey) {
        const int t = HeldType(v);
        const size_t one = t == QMetaType::LongLong ? qHash(*static_cast<const qlonglong *>(v.constData()))
                           : t == QMetaType::QString ? qHash(*static_cast<const QString *>(v.constData()))
                           : t == QMetaType::Int     ? qHash(qlonglong(*static_cast<const int *>(v.constData())))
                                                     : size_t(t);
        h = h * 1000003u ^ one;
    }
    return h;
}

bool Cursor::RangeEqual::operator()(const QVariantList &a, const QVariantList &b) const { return SameKey(a, b); }

Cursor::Cursor(QObject *aParent) : QObject(aParent) {}

Cursor::~Cursor() {
    // The entry is keyed by address: left behind, it could be taken for that of a new cursor
    // created in the same place.
    ForgetFirstRow(this);
    // The connection holds a plain pointer to this cursor and calls it before writes, so it has to
    // be told before the object goes.
    if (m_conn) m_conn->removeClient(this);
    // The buffer and the stream point into statements that m_cache owns; they let go before the
    // cache is emptied.
    m_buf.source = nullptr;
    m_stream.stmt = nullptr;
    m_cache.clear();
}

void Cursor::setConnection(std::shared_ptr<Connection> aConnection) {
    // Closing comes first because it still needs the old connection, to sign off there and to drop
    // the statements prepared on it.
    if (active()) close();
    if (m_conn) m_conn->removeClient(this);
    m_conn = std::move(aConnection);
}

void Cursor::setTableName(const QString &aTable) {
    if (active()) close();
    m_table = aTable;
    m_quotedTable = QuoteIdentifier(aTable);
}

void Cursor::setIndexDefs(const QList<IndexDef> &aIndexes) { m_indexDefs = aIndexes; }

QString Cursor::indexName() const { return m_indexName; }

// On a closed cursor the name is just kept, and openCursor() checks it. On an open one a pending
// edit is settled first, the order changes at once and the cursor goes to the first row. An empty
// name selects row id order; an unknown one throws before the current index is touched.
void Cursor::setIndexName(const QString &aName) {
    if (!active()) {
        m_indexName = aName;
        return;
    }
    checkBrowseMode();
    int no = -1;
    if (!aName.isEmpty()) {
        for (int i = 0; i < m_indexDefs.size(); ++i)
            if (m_indexDefs[i].name.compare(aName, Qt::CaseInsensitive) == 0) no = i;
        if (no < 0) throw DbError(DbError::kUnknownIndex, QStringLiteral("Index '%1' not found in %2").arg(aName, m_table));
    }
    m_indexName = aName;
    selectIndex(no);
    first();
}

// Switches the order and forgets what depended on the old one. The cursor is left without a stream
// and without a range, so callers go on to first().
void Cursor::selectIndex(int aIndexNo) {
    endStream();
    // The key fields are in the narrow select list: the row's values are kept before it changes.
    if (m_narrow) materialize();
    m_keyCols.clear();
    QStringList asc, desc;
    if (aIndexNo >= 0) {
        for (const QString &f : m_indexDefs[aIndexNo].fields) {
            const int col = fieldIndex(f.trimmed());
            if (col < 0)
                throw DbError(DbError::kUnknownField,
                              QStringLiteral("Field '%1' of index '%2' not found in %3").arg(f, m_indexDefs[aIndexNo].name, m_table));
            m_keyCols.push_back(col);
            asc << QuoteIdentifier(m_fields[col].name);
            desc << QuoteIdentifier(m_fields[col].name) + QStringLiteral(" DESC");
        }
    }
    // The row id ends both orders, so rows with equal index keys still have a fixed sequence. The
    // RowidAfter and RowidBefore slices depend on it to go on in the middle of such a group.
    // Without an index, row id is the whole order.
    asc << QStringLiteral("rowid");
    desc << QStringLiteral("rowid DESC");
    m_orderAsc = asc.join(QStringLiteral(", "));
    m_orderDesc = desc.join(QStringLiteral(", "));
    m_indexNo = aIndexNo;
    // The range and the remembered rows are keyed by values of the old index's fields and mean
    // nothing under the new one.
    m_range.clear();
    m_countSerial = 0;
    ForgetFirstRow(this);
    m_known.clear();
    buildSelectLists();
}

// Builds the two select lists: layout 0 with every field, layout 1 with the read fields and the
// key fields. colOf maps a field to its result column, or to -1 when it is not selected. With 6
// fields, read fields 1 and 4 and key field 2, layout 1 gets colOf -1, 0, 1, -1, 2, -1 and
// rowidCol 3.
void Cursor::buildSelectLists() {
    const int n = static_cast<int>(m_fields.size());
    std::vector<char> wanted(static_cast<size_t>(n), m_readFields.empty() ? 1 : 0);
    for (int f : m_readFields)
        if (f >= 0 && f < n) wanted[static_cast<size_t>(f)] = 1;
    // Key fields are selected even when not asked for, since currentKey() needs them whenever a
    // walk has to seek again.
    for (int c : m_keyCols) wanted[static_cast<size_t>(c)] = 1;
    for (int l = 0; l < 2; ++l) {
        Layout &out = m_layouts[l];
        out.colOf.assign(static_cast<size_t>(n), -1);
        QStringList cols;
        int k = 0;
        for (int i = 0; i < n; ++i) {
            if (l == 1 && !wanted[static_cast<size_t>(i)]) continue;
            out.colOf[static_cast<size_t>(i)] = k++;
            cols << QuoteIdentifier(m_fields[i].name);
        }
        out.rowidCol = k;
        cols << QStringLiteral("rowid");
        out.select = cols.join(QStringLiteral(", "));
    }
    // rowidCol is also the number of selected fields, so a narrow list that turned out to hold all
    // of them is not worth a second set of statements.
    m_narrow = m_narrow && m_layouts[1].rowidCol < n;
}

void Cursor::useNarrow(bool aNarrow) {
    aNarrow = aNarrow && active() && m_layouts[1].rowidCol < static_cast<int>(m_fields.size());
    m_widen = false;
    if (aNarrow == m_narrow) return;
    // Stream and row are settled while m_narrow still has its old value: materialize() finds the
    // columns of the open statement through layout(), which has to be the one that statement was
    // prepared with.
    endStream();
    materialize();
    m_narrow = aNarrow;
}

void Cursor::setReadFields(const std::vector<int> &aFields) {
    // Asked again for the same fields, as a caller does before each lookup: nothing to sort or build.
    if (aFields != m_readFields) {
        std::vector<int> fields = aFields;
        // Sorted and without duplicates, so that 4, 1, 4 and 1, 4 count as the same request and
        // keep the cached statements.
        std::sort(fields.begin(), fields.end());
        fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
        if (fields != m_readFields) {
            // Has to come before m_readFields changes, because a narrow row is completed through
            // the old layout.
            useNarrow(false);
            // The cached statements of the narrow list read other columns.
            m_readFields = std::move(fields);
            if (active()) {
                clearStatements();
                buildSelectLists();
            }
        }
    }
    useNarrow(!m_readFields.empty());
}

void Cursor::ensureActive() {
    if (!active()) throw DbError(DbError::kNotOpen, QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Cursor::open() {
    if (active()) return;
    if (!m_conn) throw DbError(DbError::kNotOpen, QStringLiteral("%1: no database connection").arg(m_table));
    doBeforeOpen();
    openCursor();
    doAfterOpen();
}

void Cursor::openCursor() {
    // The table is checked by name before its fields are read, so that a missing one gives a plain
    // message.
    if (!schema::TableExists(*m_conn, m_table))
        throw DbError(1, QStringLiteral("no such table: %1").arg(m_table));
    m_fields = schema::Fields(*m_conn, m_table);
    m_fieldByName.clear();
    for (int i = 0; i < m_fields.size(); ++i) m_fieldByName.insert(m_fields[i].name.toUpper(), i);
    // Definitions handed over through setIndexDefs() win; the schema is asked just when there are
    // none.
    if (m_indexDefs.isEmpty()) m_indexDefs = schema::Indexes(*m_conn, m_table);
    int no = -1;
    for (int i = 0; i < m_indexDefs.size(); ++i)
        if (!m_indexName.isEmpty() && m_indexDefs[i].name.compare(m_indexName, Qt::CaseInsensitive) == 0) no = i;
    if (!m_indexName.isEmpty() && no < 0)
        throw DbError(DbError::kUnknownIndex, QStringLiteral("Index '%1' not found in %2").arg(m_indexName, m_table));
    m_buf = RowBuffer();
    m_buf.values.resize(m_fields.size());
    m_buf.loaded.resize(m_fields.size());
    m_narrow = !m_readFields.empty();
    m_widen = false;
    selectIndex(no);
    m_conn->addClient(this);
    m_modified = false;
    // Browse has to be set before first(), which refuses a closed cursor. Listeners thus hear of
    // the state before they hear of the data.
    setStateValue(DataSetState::Browse);
    first();
}

void Cursor::close() {
    if (!active()) return;
    doBeforeClose();
    endStream();
    m_buf = RowBuffer();
    m_saved = RowBuffer();
    clearStatements();
    m_conn->removeClient(this);
    ForgetFirstRow(this);
    m_eof = m_bof = true;
    m_modified = false;
    setStateValue(DataSetState::Inactive);
}

// Drops the prepared statements together with whatever points at them. m_cache owns them and so
// goes last; m_buf, m_stream and m_live hold plain pointers into it. Values of the row not yet
// copied out cannot be read afterwards.
void Cursor::clearStatements() {
    m_known.clear();
    m_buf.source = nullptr;
    m_fullRow.reset();
    m_stream = Stream();
    m_live.clear();
    m_cache.clear();
}

void Cursor::setStateValue(DataSetState aState) {
    if (m_state == aState) return;
    m_state = aState;
    if (m_disableCount == 0 && m_listeners > 0) emit stateChanged();
}

namespace {
// Both method objects are looked up once and kept, since this runs on each connect and disconnect.
bool IsNotification(const QMetaMethod &aSignal) {
    static const QMetaMethod data = QMetaMethod::fromSignal(&Cursor::dataChanged);
    static const QMetaMethod state = QMetaMethod::fromSignal(&Cursor::stateChanged);
    return aSignal == data || aSignal == state;
}
}  // namespace

// Counted rather than asked for on every row; a disconnection the count cannot place leaves it high.
void Cursor::connectNotify(const QMetaMethod &aSignal) {
    if (IsNotification(aSignal)) ++m_listeners;
}

void Cursor::disconnectNotify(const QMetaMethod &aSignal) {
    // Qt passes an invalid method when signals are disconnected wholesale, and that cannot be
    // counted. A count left too high costs an emit that nobody hears, while one too low would
    // silence a listener.
    if (aSignal.isValid() && IsNotification(aSignal) && m_listeners > 0) --m_listeners;
}

void Cursor::disableControls() { ++m_disableCount; }

void Cursor::enableControls() {
    // An enable without a matching disable is ignored, so the count does not go below zero.
    if (m_disableCount == 0) return;
    if (--m_disableCount == 0 && m_pendingNotify) {
        // Cleared before the signals go out: a slot that itself disables and enables controls then
        // does not send the same notification again.
        m_pendingNotify = false;
        emit stateChanged();
        emit dataChanged();
    }
}

// ---- statements ----

template <class MakeSql>
Statement &Cursor::statement(quint64 aKey, MakeSql &&aSql) {
    // The select list is part of a read statement's text, so the layout goes into its key. The SQL
    // is built just on a miss. References handed out stay good as the map grows, because it holds
    // the statements by pointer.
    const quint64 key = layoutKey(aKey);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) it = m_cache.emplace(key, m_conn->prepare(aSql())).first;
    return ready(*it->second);
}

template <class MakeSql>
Statement &Cursor::writeStatement(quint64 aKey, MakeSql &&aSql) {
    // A write has no select list, so the key is used without the layout. The statement is not
    // entered in m_live either: callers step it and reset it at once, and nothing is read from it
    // later.
    auto it = m_cache.find(aKey);
    if (it == m_cache.end()) it = m_cache.emplace(aKey, m_conn->prepare(aSql())).first;
    it->second->reset();
    return *it->second;
}

Statement &Cursor::ready(Statement &st) {
    // Resetting a statement discards the row it stands on, so a current row still being read from
    // it is copied out first.
    if (m_buf.source == &st) materialize();
    if (m_stream.stmt == &st) m_stream.stmt = nullptr;
    st.reset();
    // Entered once, however often it is reused. suspendStreams() resets what is listed here, so a
    // read statement left out would stay open across a write.
    if (std::find(m_live.begin(), m_live.end(), &st) == m_live.end()) m_live.push_back(&st);
    return st;
}

// Builds the SQL of one slice. Parameters are numbered by position, so the order in which
// conditions are added here has to match the order of binding in termStatement().
QString Cursor::termSql(const Term &aTerm, bool aCount, bool aLimitOne, bool aOriginNull) const {
    QStringList where;
    auto key = [&](int i) { return QuoteIdentifier(m_fields[m_keyCols[i]].name); };
    // IS is used instead of = because it also matches NULL with NULL, so an empty key value can be
    // part of a range. A look-up by row id ignores the range.
    if (aTerm.kind != TermKind::ByRowid)
        for (int i = 0; i < m_range.size(); ++i) where << key(i) + QStringLiteral(" IS ?");
    bool backward = false;
    switch (aTerm.kind) {
    case TermKind::All: break;
    case TermKind::ByRowid: where << QStringLiteral("rowid = ?"); break;
    case TermKind::Equal:
        for (int i = 0; i < aTerm.j; ++i) where << key(i) + QStringLiteral(" IS ?");
        break;
    case TermKind::RowidAfter:
    case TermKind::RowidBefore:
        for (int i = 0; i < aTerm.j; ++i) where << key(i) + QStringLiteral(" IS ?");
        where << (aTerm.kind == TermKind::RowidAfter ? QStringLiteral("rowid > ?") : QStringLiteral("rowid < ?"));
        backward = aTerm.kind == TermKind::RowidBefore;
        break;
    case TermKind::Greater:
    case TermKind::Less:
    case TermKind::NullAt:
        for (int i = 0; i < aTerm.j - 1; ++i) where << key(i) + QStringLiteral(" IS ?");
        // NULL sorts first in SQLite and x > NULL is true for no row. The rows after an empty key
        // value are therefore those that are NOT NULL, and this form takes no parameter.
        if (aTerm.kind == TermKind::Greater)
            where << key(aTerm.j - 1) + (aOriginNull ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" > ?"));
        else if (aTerm.kind == TermKind::Less)
            where << key(aTerm.j - 1) + QStringLiteral(" < ?");
        else
            where << key(aTerm.j - 1) + QStringLiteral(" IS NULL");
        // Less and NullAt belong to the backward walk and are read from their end, nearest row
        // first.
        backward = aTerm.kind != TermKind::Greater;
        break;
    }
    QString sql = aCount ? QStringLiteral("SELECT COUNT(*) FROM ") + m_quotedTable
                         : QStringLiteral("SELECT ") + layout().select + QStringLiteral(" FROM ") + m_quotedTable;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!aCount && aTerm.kind != TermKind::ByRowid) sql += QStringLiteral(" ORDER BY ") + (backward ? m_orderDesc : m_orderAsc);
    if (aLimitOne) sql += QStringLiteral(" LIMIT 1");
    return sql;
}

// A TermKind::All slice gets ascending order from termSql(); last() needs the same rows from the
// other end, so it has this text of its own.
QString Cursor::descendingSql() const {
    QString sql = QStringLiteral("SELECT ") + layout().select + QStringLiteral(" FROM ") + m_quotedTable;
    QStringList where;
    for (int i = 0; i < m_range.size(); ++i) where << QuoteIdentifier(m_fields[m_keyCols[i]].name) + QStringLiteral(" IS ?");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") + m_orderDesc;
}

Statement &Cursor::termStatement(const Term &aTerm, bool aCount, bool aLimitOne, const QVariantList &aOrigin,
                                 qint64 aRowid, int aSlot, bool aOriginAsGiven) {
    // Whether the origin value is NULL changes the text for Greater, and with it the number of
    // parameters, so it has to be part of the cache key as well as of the binding below.
    const bool compared = aTerm.kind == TermKind::Greater || aTerm.kind == TermKind::Less;
    const bool originNull = compared && aOrigin.value(aTerm.j - 1).isNull();
    const quint64 k = cacheKey(quint64(aTerm.kind), quint64(aTerm.j), aCount, aLimitOne, originNull, aSlot, m_indexNo,
                               static_cast<int>(m_range.size()));
    Statement &st = statement(k, [&] { return termSql(aTerm, aCount, aLimitOne, originNull); });
    int p = 1;
    auto bindKey = [&](int i, const QVariant &v) { st.bindValue(p++, v, m_fields[m_keyCols[i]].type); };
    // Range values come first, then those of the slice, as termSql() wrote them. With index (A,
    // B), range A = 5 and an Equal slice of two fields, the parameters are 5, A, B: the range
    // field is bound twice.
    if (aTerm.kind != TermKind::ByRowid)
        for (int i = 0; i < m_range.size(); ++i) bindKey(i, m_range[i]);
    switch (aTerm.kind) {
    case TermKind::All: break;
    case TermKind::ByRowid: st.bindInt(p++, aRowid); break;
    case TermKind::Equal:
        // findKey() passes the caller's values as they are, so they are brought to stored form
        // while being bound. Elsewhere the origin is already normalized or comes from a row.
        if (aOriginAsGiven)
            for (int i = 0; i < aTerm.j; ++i) BindAsStored(st, p++, aOrigin[i], m_fields[m_keyCols[i]]);
        else
            for (int i = 0; i < aTerm.j; ++i) bindKey(i, aOrigin[i]);
        break;
    case TermKind::RowidAfter:
    case TermKind::RowidBefore:
        for (int i = 0; i < aTerm.j; ++i) bindKey(i, aOrigin[i]);
        st.bindInt(p++, aRowid);
        break;
    case TermKind::Greater:
    case TermKind::Less:
    case TermKind::NullAt:
        for (int i = 0; i < aTerm.j - 1; ++i) bindKey(i, aOrigin[i]);
        if (compared && !originNull) bindKey(aTerm.j - 1, aOrigin[aTerm.j - 1]);
        break;
    }
    return st;
}

// Rows after the origin in index order, as consecutive slices that each use the index.
std::vector<Cursor::Term> Cursor::forwardTerms(const QVariantList &aOrigin, bool aHasRowid, bool aInclusive,
                                               int aMinField) const {
    // Splits "after this key" into slices, nearest first. For index (A, B) at A = 5, B = 7, row id
    // 12 these are: A = 5, B = 7, row id > 12; then A = 5, B > 7; then A > 5. With aInclusive
    // instead of a row id, the first slice is the equal rows. aMinField stops the list before
    // fields that a range holds fixed.
    std::vector<Term> terms;
    const int m = static_cast<int>(aOrigin.size());
    if (aHasRowid) terms.push_back({TermKind::RowidAfter, m});
    else if (aInclusive) terms.push_back({TermKind::Equal, m});
    for (int j = m; j >= std::max(1, aMinField); --j) terms.push_back({TermKind::Greater, j});
    return terms;
}

std::vector<Cursor::Term> Cursor::backwardTerms(const QVariantList &aOrigin, int aMinField) const {
    // The mirror of forwardTerms(), with one more slice per field: B < 7 does not match rows where
    // B is NULL, yet these sort before 7, so NullAt follows Less to pick them up. For index (A) at
    // 5, row id 12: A = 5 with a smaller row id, then A < 5, then A IS NULL.
    std::vector<Term> terms;
    const int m = static_cast<int>(aOrigin.size());
    terms.push_back({TermKind::RowidBefore, m});
    for (int j = m; j >= std::max(1, aMinField); --j) {
        if (aOrigin[j - 1].isNull()) continue;  // nothing sorts before NULL
        terms.push_back({TermKind::Less, j});
        terms.push_back({TermKind::NullAt, j});
    }
    return terms;
}

// ---- row buffer ----

void Cursor::attach(Statement &aStmt) {
    // Takes just the row id now; the columns are read when asked for, which spares the unread
    // ones. The statement has to stay on its row until materialize() has run or another row is
    // attached.
    m_buf.source = &aStmt;
    m_partialRow = false;
    m_buf.rowid = aStmt.columnInt(layout().rowidCol);
    std::fill(m_buf.loaded.begin(), m_buf.loaded.end(), 0);
    m_buf.valid = true;
}

// Makes the row independent of its statement: selected columns still unread are copied, and under
// the narrow layout the remaining ones are fetched by row id. A row taken from the remembered
// ranges has no statement, and m_partialRow marks that it still lacks columns.
void Cursor::materialize() const {
    if (!m_buf.source) {
        if (m_partialRow) fetchUnselected();
        return;
    }
    const std::vector<int> &colOf = layout().colOf;
    for (size_t i = 0; i < m_buf.loaded.size(); ++i) {
        if (!m_buf.loaded[i] && colOf[i] >= 0) {
            m_buf.source->readColumn(colOf[i], m_fields[static_cast<int>(i)].type, m_buf.values[i]);
            m_buf.loaded[i] = 1;
        }
    }
    m_buf.source = nullptr;
    if (m_narrow) fetchUnselected();
}

// Reads the row again by row id through the full select list, where column number and field number
// are the same, and fills just what is not loaded yet. If the row is gone, the missing values
// become empty. The statement is reset before returning, so it needs no place in m_live.
void Cursor::fetchUnselected() const {
    if (!m_fullRow)
        m_fullRow = m_conn->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(m_layouts[0].select, m_quotedTable));
    Statement &st = *m_fullRow;
    st.reset();
    st.bindInt(1, m_buf.rowid);
    const bool found = st.step();
    for (size_t i = 0; i < m_buf.loaded.size(); ++i) {
        if (m_buf.loaded[i]) continue;
        if (found) st.readColumn(static_cast<int>(i), m_fields[static_cast<int>(i)].type, m_buf.values[i]);
        else m_buf.values[i] = QVariant();
        m_buf.loaded[i] = 1;
    }
    st.reset();
    m_partialRow = false;
}

// Returns a reference into the row buffer, good until the row or its value changes. Without a row
// it returns an empty value. A column outside the narrow list is fetched at once and sets m_widen,
// so that the next move or search goes back to the full list instead of paying an extra query for
// each row.
const QVariant &Cursor::cell(int aIndex) const {
    if (aIndex < 0 || aIndex >= m_fields.size()) throwNoField(aIndex);
    const size_t i = static_cast<size_t>(aIndex);
    if (!m_buf.valid) return m_none;
    if (!m_buf.loaded[i]) {
        if (!m_buf.source) {
            if (!m_partialRow) return m_none;
            fetchUnselected();
            m_widen = true;
            return m_buf.values[i];
        }
        const int col = layout().colOf[i];
        if (col < 0) {
            fetchUnselected();
            m_widen = true;
        } else {
            m_buf.source->readColumn(col, m_fields.at(aIndex).type, m_buf.values[i]);
            m_buf.loaded[i] = 1;
        }
    }
    return m_buf.values[i];
}

QVariant Cursor::value(int aIndex) const { return cell(aIndex); }

// Values come as the field types store them: the usual kinds are read without a conversion.
QString Cursor::asString(int aIndex) const {
    // A stored text is returned directly; ValueText() is left to the other kinds.
    const QVariant &v = cell(aIndex);
    return v.typeId() == QMetaType::QString ? *static_cast<const QString *>(v.constData()) : ValueText(v);
}

qint64 Cursor::asInteger(int aIndex) const {
    const QVariant &v = cell(aIndex);
    return v.typeId() == QMetaType::LongLong ? *static_cast<const qlonglong *>(v.constData()) : v.toLongLong();
}

double Cursor::asFloat(int aIndex) const {
    const QVariant &v = cell(aIndex);
    if (v.typeId() == QMetaType::Double) return *static_cast<const double *>(v.constData());
    // A scaled amount is held as a whole number, so it is divided by kAmountScale to give the
    // actual value.
    return HoldsScaledAmount(v) ? double(HeldScaledAmount(v)) / kAmountScale : v.toDouble();
}

void Cursor::throwNoField(int aIndex) const {
    throw DbError(DbError::kUnknownField, QStringLiteral("Field index %1 out of range in %2").arg(aIndex).arg(m_table));
}

// Names are kept in upper case, which makes the look-up independent of case; an unknown name gives
// -1.
int Cursor::fieldIndex(const QString &aName) const { return m_fieldByName.value(aName.toUpper(), -1); }

int Cursor::fieldIndexChecked(const QString &aName) const {
    const int i = fieldIndex(aName);
    if (i < 0) throw DbError(DbError::kUnknownField, QStringLiteral("Field '%1' not found in %2").arg(aName, m_table));
    return i;
}

QVariantList Cursor::currentKey() const {
    QVariantList key;
    for (int col : m_keyCols) key << value(col);
    return key;
}

QVariantList Cursor::normalizedKey(const QVariantList &aValues) const {
    QVariantList out;
    normalizeKeyInto(std::span<const QVariant>(aValues.constData(), aValues.size()), out);
    return out;
}

void Cursor::normalizeKeyInto(std::span<const QVariant> aValues, QVariantList &aOut) const {
    // Values beyond the fields of the index are dropped: three values on a two-field index give a
    // key of two. Without an index the key is empty.
    const qsizetype n = std::min(static_cast<qsizetype>(aValues.size()), static_cast<qsizetype>(m_keyCols.size()));
    // The values are written over the kept ones: no list or value made anew per lookup.
    aOut.resize(n);
    QVariant *out = aOut.data();
    for (qsizetype i = 0; i < n; ++i) {
        const FieldDef &f = m_fields[m_keyCols[i]];
        const QVariant &v = aValues[size_t(i)];
        if (IsStoredForm(f.type, f.size, v)) out[i] = v;
        else out[i] = NormalizeValue(f.type, f.size, v);
    }
}

void Cursor::setEmpty() {
    m_buf.valid = false;
    m_buf.source = nullptr;
    m_partialRow = false;
    m_eof = m_bof = true;
}

// Looks the row up without regard to the range. If it no longer exists, the cursor is left empty
// with both end marks set.
void Cursor::reloadRow(qint64 aRowid) {
    Statement &st = termStatement({TermKind::ByRowid, 0}, false, false, {}, aRowid);
    if (st.step()) attach(st);
    else setEmpty();
}

void Cursor::scrolled() { notifyDataChanged(); }

// ---- streams ----

void Cursor::endStream() {
    if (m_stream.stmt) {
        // The row in view may still be read from this statement, and the reset would take its
        // values away.
        if (m_buf.source == m_stream.stmt) materialize();
        m_stream.stmt->reset();
    }
    ClearStream(m_stream);
}

bool Cursor::startStream(bool aForward, std::vector<Term> aTerms, QVariantList aOrigin, qint64 aRowid) {
    endStream();
    m_stream.forward = aForward;
    m_stream.terms = std::move(aTerms);
    m_stream.origin = std::move(aOrigin);
    m_stream.originRowid = aRowid;
    return advanceStream();
}

// Steps the current slice, and opens the next one when it is used up, until a row turns up or no
// slice is left. The end marks are left to the caller. On false the previous row keeps its row id
// but may have lost columns not yet read, which move() repairs.
bool Cursor::advanceStream() {
    while (m_stream.termIndex < m_stream.terms.size()) {
        if (!m_stream.stmt) {
            m_stream.stmt = &termStatement(m_stream.terms[m_stream.termIndex], false, false, m_stream.origin,
                                           m_stream.originRowid);
        }
        Statement *st = m_stream.stmt;
        if (st->step()) {
            attach(*st);
            return true;
        }
        // The slice is done; a row still read from it is gone with it.
        if (m_buf.source == st) m_buf.source = nullptr;
        m_stream.stmt = nullptr;
        ++m_stream.termIndex;
    }
    return false;
}

void Cursor::suspendStreams() {
    // The row is copied out before the resets below end its statement. With the stream then empty,
    // the next move finds nothing to continue and seeks from the key and row id of the row.
    materialize();
    for (Statement *st : m_live) st->reset();
    m_live.clear();
    ClearStream(m_stream);
}

// A cursor holding no statement open has nothing a write could overtake.
bool Cursor::readsTable(const QString &aTable) const {
    if (m_live.empty()) return false;
    return m_table == aTable || m_table.compare(aTable, Qt::CaseInsensitive) == 0;
}

// ---- navigation ----

void Cursor::first() {
    ensureActive();
    checkBrowseMode();
    if (m_widen) useNarrow(false);
    // The row in view is left whatever is found: its unread values are not copied out.
    setEmpty();
    endStream();
    m_stream.terms.push_back({TermKind::All, 0});
    if (advanceStream()) m_eof = false;
    else setEmpty();
    m_bof = true;
    // Stored for an empty range as well, with valid false.
    FirstRows()[this] = {m_conn->writeSerial(), m_buf.rowid, m_buf.valid};
    scrolled();
}

void Cursor::last() {
    ensureActive();
    checkBrowseMode();
    if (m_widen) useNarrow(false);
    endStream();
    Term t{TermKind::All, 0};
    // Slot 1 keeps the descending text apart from the ascending one under the same term kind. The
    // statement is put into the stream here, already bound, because advanceStream() would open the
    // ascending form by itself.
    m_stream.forward = false;
    m_stream.terms = {t};
    // The descending walk uses the same term with the reversed order.
    Statement &st = statement(cacheKey(quint64(TermKind::All), 0, false, false, false, 1, m_indexNo,
                                       static_cast<int>(m_range.size())),
                              [&] { return descendingSql(); });
    int p = 1;
    for (int i = 0; i < m_range.size(); ++i) st.bindValue(p++, m_range[i], m_fields[m_keyCols[i]].type);
    m_stream.stmt = &st;
    if (advanceStream()) m_bof = false;
    else setEmpty();
    m_eof = true;
    scrolled();
}

void Cursor::next() { move(true); }

void Cursor::prior() { move(false); }

void Cursor::move(bool aForward) {
    if (m_state != DataSetState::Browse) {
        ensureActive();
        checkBrowseMode();
    }
    if (m_widen) useNarrow(false);
    bool &atEnd = aForward ? m_eof : m_bof;
    bool &atOtherEnd = aForward ? m_bof : m_eof;
    if (!m_buf.valid) {
        atEnd = true;
        return;
    }
    // At the end, the last row stays in view and a further move in that direction does nothing.
    // The mark of the other end is cleared just when a move succeeds.
    if (atEnd) return;
    const qint64 rowid = m_buf.rowid;
    bool moved;
    // An open stream in the same direction goes on with a single step. After a change of
    // direction, a search or a suspension there is none to continue, and the walk starts anew from
    // the key.
    if (m_stream.forward == aForward && !m_stream.terms.empty() &&
        (m_stream.stmt || m_stream.termIndex < m_stream.terms.size())) {
        moved = advanceStream();
    } else {
        const QVariantList key = currentKey();
        // rangeCount() + 1 leaves out slices on the fields the range holds fixed. With index (A,
        // B) and range A = 5, the slice A > 5 could match nothing inside the range.
        moved = startStream(aForward,
                            aForward ? forwardTerms(key, true, false, rangeCount() + 1) : backwardTerms(key, rangeCount() + 1),
                            key, rowid);
    }
    if (moved) {
        atOtherEnd = false;
        scrolled();
        return;
    }
    atEnd = true;
    // The finished slice took the unread values of the current row with it.
    if (!m_buf.source && std::find(m_buf.loaded.begin(), m_buf.loaded.end(), 0) != m_buf.loaded.end()) reloadRow(rowid);
}

// Tries three ways, cheapest first: the cursor already stands on the first row of this range; the
// range was visited before and its first row is remembered; or the row is read through first() and
// remembered for later.
void Cursor::setRangeKeys(std::span<const QVariant> aValues) {
    ensureActive();
    checkBrowseMode();
    // A lookup per call on the hot paths: the key is normalized into kept room, not a new list.
    normalizeKeyInto(aValues, m_rangeAsked);
    // The same range, nothing written since its first row was known, and the cursor still on it.
    const auto known = FirstRows().find(this);
    // The row id is compared too, since the cursor may have moved on within the range. For a range
    // known empty, it is enough that the cursor still has no row.
    if (known != FirstRows().end() && known->second.serial == m_conn->writeSerial() && m_state == DataSetState::Browse &&
        m_buf.valid == known->second.valid && (!m_buf.valid || m_buf.rowid == known->second.rowid) &&
        SameKey(m_rangeAsked, m_range)) {
        m_bof = true;
        m_eof = !m_buf.valid;
        scrolled();
        return;
    }
    if (m_widen) useNarrow(false);
    if (knownRange()) return;
    // Swapped rather than copied: the old range's list becomes the room for the next key to be
    // normalized.
    std::swap(m_range, m_rangeAsked);
    m_countSerial = 0;
    first();
    rememberRange();
}

bool Cursor::knownRange() {
    if (m_state != DataSetState::Browse) return false;
    // Kept until the table is written (the connection's own writes to other tables leave them).
    const quint64 serial = m_conn->tableWriteSerial(m_table);
    // Remembered rows hold the columns of one layout, so a change of layout drops them just as a
    // write to the table does. The new serial is noted even on a miss, as rememberRange() stores
    // nothing under an outdated one.
    if (m_knownSerial != serial || m_knownNarrow != m_narrow) {
        m_known.clear();
        m_knownSerial = serial;
        m_knownNarrow = m_narrow;
        return false;
    }
    const auto it = m_known.find(m_rangeAsked);
    if (it == m_known.end()) return false;
    std::swap(m_range, m_rangeAsked);
    m_countSerial = 0;
    // As first() leaves it, the row's values copied in (shared, not read again).
    setEmpty();
    endStream();
    const KnownRange &k = it->second;
    if (k.valid) {
        m_buf.values = k.values;
        m_buf.loaded = k.loaded;
        m_buf.rowid = k.rowid;
        m_buf.valid = true;
        // A row remembered under the narrow layout may lack columns. The mark lets cell() and
        // materialize() fetch them by row id, as there is no statement to read from.
        m_partialRow = m_narrow;
        m_eof = false;
    }
    m_bof = true;
    // Noted as first() would, so that asking for the same range once more takes the short way in
    // setRangeKeys().
    FirstRows()[this] = {m_conn->writeSerial(), m_buf.rowid, m_buf.valid};
    scrolled();
    return true;
}

void Cursor::rememberRange() {
    // The serial is checked again because first() has run since knownRange() noted it; a row is
    // not filed under a state of the table it was not read in.
    if (m_state != DataSetState::Browse || m_knownSerial != m_conn->tableWriteSerial(m_table) || m_knownNarrow != m_narrow) return;
    // A full map is emptied as a whole: with 4096 ranges stored, the next one clears them and
    // starts again at one entry.
    if (m_known.size() >= kKnownRanges) m_known.clear();
    KnownRange k;
    k.valid = m_buf.valid;
    if (m_buf.valid) {
        // Every column of the select list read now: a later visit takes them from here.
        const std::vector<int> &colOf = layout().colOf;
        // The columns are copied while the statement stays attached, so the stream that first()
        // opened can still go on with next().
        if (m_buf.source)
            for (size_t i = 0; i < m_buf.loaded.size(); ++i)
                if (!m_buf.loaded[i] && colOf[i] >= 0) {
                    m_buf.source->readColumn(colOf[i], m_fields[static_cast<int>(i)].type, m_buf.values[i]);
                    m_buf.loaded[i] = 1;
                }
        k.rowid = m_buf.rowid;
        k.values = m_buf.values;
        k.loaded = m_buf.loaded;
    }
    // A key of its own: the cursor keeps normalizing into the room of m_range.
    QVariantList key;
    key.reserve(m_range.size());
    for (const QVariant &v : m_range) key.append(v);
    m_known.insert_or_assign(std::move(key), std::move(k));
}

void Cursor::cancelRange() {
    ensureActive();
    checkBrowseMode();
    m_range.clear();
    m_countSerial = 0;
    first();
}

int Cursor::recordCount() {
    ensureActive();
    // Zero stands for no known count. The serial starts at 1, so it does not collide with a real
    // one.
    if (m_countSerial == m_conn->writeSerial() && m_countSerial != 0) return m_count;
    Statement &st = termStatement({TermKind::All, 0}, true, false, {}, 0);
    st.step();
    m_count = static_cast<int>(st.columnInt(0));
    st.reset();
    m_countSerial = m_conn->writeSerial();
    return m_count;
}

// Counts the rows before the current one, slice by slice, and adds one. With 2 rows of equal key
// and smaller row id, 3 with a smaller key and 1 with an empty key, the result is 7. The cost
// grows with the position. Without a row, and while inserting, the result is 0.
int Cursor::recNo() {
    ensureActive();
    if (!m_buf.valid || m_state == DataSetState::Insert) return 0;
    const QVariantList key = currentKey();
    qint64 before = 0;
    for (const Term &t : backwardTerms(key, rangeCount() + 1)) {
        Statement &st = termStatement(t, true, false, key, m_buf.rowid);
        st.step();
        before += st.columnInt(0);
        st.reset();
    }
    return static_cast<int>(before) + 1;
}

// Goes to the first row, in index order within the range, whose leading key fields equal the
// values. On a miss the cursor stays on its row, with its end marks unchanged.
bool Cursor::findKey(const QVariantList &aValues) {
    ensureActive();
    checkBrowseMode();
    if (m_widen) useNarrow(false);
    const Term t{TermKind::Equal, std::min(static_cast<int>(aValues.size()), static_cast<int>(m_keyCols.size()))};
    // Two statements take turns, so the current row can stay read from the other one.
    const quint64 k0 = layoutKey(cacheKey(quint64(t.kind), quint64(t.j), false, true, false, 0, m_indexNo, rangeCount()));
    auto it = m_cache.find(k0);
    // Running the statement that the row in view is read from would force that row to be copied
    // out first. If slot 0 is in use, slot 1 is taken, so repeated look-ups alternate between the
    // two and a miss still leaves the old row readable.
    const int slot = (it != m_cache.end() && m_buf.source == it->second.get()) ? 1 : 0;
    // The values are bound as the key fields store them, with no normalized copy of the key made.
    Statement &st = termStatement(t, false, true, aValues, 0, slot, true);
    if (!st.step()) return false;
    if (m_stream.stmt) {
        // The search has succeeded and the old row is being left, so its unread values are let go
        // instead of being copied.
        if (m_buf.source == m_stream.stmt) m_buf.source = nullptr;
        m_stream.stmt->reset();
    }
    ClearStream(m_stream);
    attach(st);
    m_eof = m_bof = false;
    scrolled();
    return true;
}

bool Cursor::findNearest(const QVariantList &aValues) {
    ensureActive();
    checkBrowseMode();
    if (m_widen) useNarrow(false);
    const QVariantList key = normalizedKey(aValues);
    // Tries the equal rows first, then the following ones from the last key field to the first.
    // For index (A, B) and the key 5, 7: A = 5 and B = 7, then A = 5 and B > 7, then A > 5. The
    // minimum field is 1 even under a range, so that a key sorting before the range still finds
    // its first row.
    for (const Term &t : forwardTerms(key, false, true, 1)) {
        Statement &st = termStatement(t, false, true, key, 0, 2);
        if (st.step()) {
            ClearStream(m_stream);
            attach(st);
            m_eof = m_bof = false;
            scrolled();
            return true;
        }
    }
    // Nothing is equal or greater: the cursor ends on the last row, with the end mark set, and
    // reports false.
    last();
    m_eof = true;
    return false;
}

void Cursor::refresh() {
    ensureActive();
    checkBrowseMode();
    endStream();
    // The row is looked up again by its row id. If it was deleted meanwhile, the cursor falls back
    // to the first row.
    if (m_buf.valid) reloadRow(m_buf.rowid);
    if (!m_buf.valid) first();
    scrolled();
}

// ---- editing ----

void Cursor::edit() {
    ensureActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return;
    // With no row to change, editing starts a new record.
    if (!m_buf.valid) return insert();
    endStream();
    // The copy kept for cancel() has to be complete and must not point at a statement, since the
    // write in post() resets the open ones.
    materialize();
    m_saved = m_buf;
    m_modified = false;
    setStateValue(DataSetState::Edit);
    notifyDataChanged();
}

void Cursor::append() { insert(); }

void Cursor::insert() {
    doBeforeInsert();
    ensureActive();
    checkBrowseMode();
    endStream();
    // The row in view has to be whole before it is set aside: cancel() brings it back without
    // reading it again.
    materialize();
    // The row in view is kept for cancel; the new record takes the buffers it leaves.
    std::swap(m_saved, m_buf);
    m_savedEof = m_eof;
    m_savedBof = m_bof;
    m_buf.values.resize(m_fields.size());
    for (QVariant &v : m_buf.values)
        if (v.isValid()) v.clear();
    // Marked as loaded so that cell() returns the empty values instead of looking for a statement
    // to read them from.
    m_buf.loaded.assign(m_fields.size(), 1);
    m_buf.source = nullptr;
    m_partialRow = false;
    m_buf.rowid = 0;
    m_buf.valid = true;
    // The state is set before doOnNewRecord(), because setValue() refuses to work outside Edit and
    // Insert.
    setStateValue(DataSetState::Insert);
    doOnNewRecord();
    // Defaults filled in by doOnNewRecord() do not count as a change, so a new record left
    // untouched is cancelled by checkBrowseMode() instead of being posted.
    m_modified = false;
    notifyDataChanged();
}

void Cursor::setValue(int aIndex, const QVariant &aValue) {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DbError(DbError::kNotEditing, QStringLiteral("Dataset not in edit or insert mode"));
    const FieldDef &f = fieldDef(aIndex);
    QVariant &slot = m_buf.values[static_cast<size_t>(aIndex)];
    if (IsStoredForm(f.type, f.size, aValue)) slot = aValue;
    else slot = NormalizeValue(f.type, f.size, aValue);
    m_buf.loaded[aIndex] = 1;
    m_modified = true;
    notifyDataChanged();
}

// Stores the value as given, without the check and conversion of setValue(). The caller has to
// pass it in the field's stored form.
void Cursor::setNormalizedValue(int aIndex, const QVariant &aValue) {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DbError(DbError::kNotEditing, QStringLiteral("Dataset not in edit or insert mode"));
    fieldDef(aIndex);
    m_buf.values[aIndex] = aValue;
    m_buf.loaded[aIndex] = 1;
    m_modified = true;
    notifyDataChanged();
}

// Fills a new record in one go without marking it modified or notifying, so these values alone do
// not make checkBrowseMode() post it. Surplus values are ignored, and fields beyond the list keep
// what they have.
void Cursor::setNewRecordValues(const std::vector<QVariant> &aValues) {
    if (m_state != DataSetState::Insert) return;
    const size_t n = std::min(aValues.size(), m_buf.values.size());
    for (size_t i = 0; i < n; ++i) m_buf.values[i] = aValues[i];
}

void Cursor::post() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    const bool inserting = m_state == DataSetState::Insert;
    // A row posted into the range known empty, with nothing else written, is its first row.
    const auto known = inserting ? FirstRows().find(this) : FirstRows().end();
    // Has to be decided before beforeWrite(), which moves the serial on and would make the entry
    // look outdated.
    const bool intoEmptyRange =
        known != FirstRows().end() && known->second.serial == m_conn->writeSerial() && !known->second.valid;
    m_conn->beforeWrite(m_table);
    const int n = static_cast<int>(m_fields.size());
    // The text depends on neither index nor range, so one insert and one update statement serve
    // the cursor while its fields stay the same.
    Statement &st = writeStatement(cacheKey(inserting ? kOpInsert : kOpUpdate, 0, false, false, false, 0, -1, 0), [&] {
        QStringList cols, marks;
        for (const FieldDef &f : m_fields) {
            cols << QuoteIdentifier(f.name) + (inserting ? QString() : QStringLiteral(" = ?"));
            marks << QStringLiteral("?");
        }
        return inserting ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(m_quotedTable, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                         : QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m_quotedTable, cols.join(QStringLiteral(", ")));
    });
    // Fields take parameters 1 to n in field order, and the row id of an update follows as n + 1:
    // with 3 fields it is parameter 4.
    for (int i = 0; i < n; ++i) st.bindValue(i + 1, m_buf.values[i], m_fields[i].type);
    if (!inserting) st.bindInt(n + 1, m_buf.rowid);
    st.step();
    st.reset();
    // An update that matched no row means the record has gone. The throw leaves the cursor in Edit
    // with m_saved untouched, so cancel() can still end the edit.
    if (!inserting && m_conn->changes() == 0)
        throw DbError(DbError::kNoRecord, QStringLiteral("Record not found: it was deleted by another user"));
    if (inserting) m_buf.rowid = m_conn->lastInsertRowid();
    if (intoEmptyRange) {
        // A row whose key lies outside the range does not become its first row; the entry then
        // keeps its old serial and no longer counts.
        bool inRange = true;
        for (int i = 0; i < m_range.size() && inRange; ++i) inRange = m_buf.values[m_keyCols[i]] == m_range[i];
        if (inRange) known->second = {m_conn->writeSerial(), m_buf.rowid, true};
    }
    m_modified = false;
    // The posted row may have a new place in the index order. With the stream cleared, the next
    // move seeks from the key it has now.
    m_eof = m_bof = false;
    ClearStream(m_stream);
    setStateValue(DataSetState::Browse);
    doAfterPost();
    notifyDataChanged();
}

void Cursor::cancel() {
    if (m_state == DataSetState::Edit) {
        // The saved row was materialized in edit(), so it can be put back without a read.
        m_buf = m_saved;
    } else if (m_state == DataSetState::Insert) {
        std::swap(m_buf, m_saved);
        m_eof = m_savedEof;
        m_bof = m_savedBof;
    } else {
        return;
    }
    m_modified = false;
    setStateValue(DataSetState::Browse);
    notifyDataChanged();
}

// Called before leaving a row: a changed record is posted, an untouched one is dropped. Moving or
// searching can therefore write to the table, and fails when that post fails.
void Cursor::checkBrowseMode() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    if (m_modified) post();
    else cancel();
}

// Deletes the row in view and moves to the one that followed it, or to the one before if there was
// none. A new record not yet posted is simply cancelled.
void Cursor::deleteRecord() {
    ensureActive();
    if (m_state == DataSetState::Insert) return cancel();
    if (!m_buf.valid) throw DbError(DbError::kNoRecord, QStringLiteral("Cannot perform this operation on an empty dataset"));
    // Brings back the stored values first: the key taken below has to be the one the row has in
    // the table, not one half edited.
    if (m_state == DataSetState::Edit) cancel();
    endStream();
    materialize();
    // Key and row id are taken before the delete, since the gap the row leaves is found again just
    // through them.
    const QVariantList key = currentKey();
    const qint64 rowid = m_buf.rowid;
    m_conn->beforeWrite(m_table);
    Statement &st = writeStatement(cacheKey(kOpDelete, 0, false, false, false, 0, -1, 0),
                              [&] { return QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(m_quotedTable); });
    st.bindInt(1, rowid);
    st.step();
    st.reset();
    m_countSerial = 0;
    if (startStream(true, forwardTerms(key, true, false, rangeCount() + 1), key, rowid)) {
        m_eof = m_bof = false;
    } else if (startStream(false, backwardTerms(key, rangeCount() + 1), key, rowid)) {
        m_bof = false;
        m_eof = true;
    } else {
        setEmpty();
    }
    notifyDataChanged();
}

// ---- whole ranges ----

QString Cursor::rangeWhere() const {
    QStringList where;
    for (int i = 0; i < m_range.size(); ++i) where << QuoteIdentifier(m_fields[m_keyCols[i]].name) + QStringLiteral(" IS ?");
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

int Cursor::bindRange(Statement &aStmt) const {
    int p = 1;
    for (int i = 0; i < m_range.size(); ++i) aStmt.bindValue(p++, m_range[i], m_fields[m_keyCols[i]].type);
    return p;
}

// Deletes the rows of the current range, or of the whole table when no range is set, and returns
// how many there were. The cursor is then empty, as no row of its range is left to stand on.
int Cursor::deleteRange() {
    ensureActive();
    checkBrowseMode();
    endStream();
    m_conn->beforeWrite(m_table);
    // The condition names the leading key fields, so index and range length go into the cache key.
    Statement &st = writeStatement(cacheKey(kOpDeleteRange, 0, false, false, false, 0, m_indexNo, rangeCount()),
                              [&] { return QStringLiteral("DELETE FROM %1%2").arg(m_quotedTable, rangeWhere()); });
    bindRange(st);
    st.step();
    st.reset();
    // Read right after the statement, since changes() speaks of the last write.
    const int deleted = m_conn->changes();
    m_countSerial = 0;
    setEmpty();
    notifyDataChanged();
    return deleted;
}

// Copies the rows of the range to another table within SQLite, in index order, and returns how
// many were inserted. The expressions go into the SELECT as SQL text, so they can compute a value
// from the source row. Columns in aZeroIfNull that came out empty are set to 0 afterwards, and
// aZeroed receives the number of rows changed by that.
int Cursor::insertRangeInto(const QString &aTable, const QStringList &aColumns, const QStringList &aExpressions,
                            const QStringList &aZeroIfNull, int *aZeroed) {
    ensureActive();
    checkBrowseMode();
    if (aZeroed) *aZeroed = 0;
    if (aColumns.size() != aExpressions.size() || aColumns.isEmpty())
        throw DbError(DbError::kBadName, QStringLiteral("%1: columns and values of the copy do not match").arg(m_table));
    QStringList cols;
    for (const QString &c : aColumns) cols << QuoteIdentifier(c);
    const QString table = QuoteIdentifier(aTable);
    // The inserted rows are those past the largest row id before the copy.
    qint64 lastBefore = 0;
    // Taken before the insert and just when needed. With a largest row id of 40, the update
    // further down touches ids from 41 on. An empty table gives NULL, and the limit is 0.
    if (!aZeroIfNull.isEmpty()) {
        auto last = m_conn->prepare(QStringLiteral("SELECT max(rowid) FROM %1").arg(table));
        if (last->step()) lastBefore = last->columnInt(0);
    }
    m_conn->beforeWrite(aTable);
    auto st = m_conn->prepare(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4%5 ORDER BY %6")
                                  .arg(table, cols.join(QStringLiteral(", ")), aExpressions.join(QStringLiteral(", ")),
                                       m_quotedTable, rangeWhere(), m_orderAsc));
    bindRange(*st);
    st->step();
    const int copied = m_conn->changes();
    // No second pass when there is nothing to fill or nothing arrived; aZeroed was already set to
    // 0 above.
    if (aZeroIfNull.isEmpty() || copied == 0) return copied;
    // One pass over the new rows, stored together at the table's end, without a look-up per row.
    const auto [sets, empty] = ZeroNullsSql(aZeroIfNull);
    auto zero = m_conn->prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid > ?1 AND (%3)").arg(table, sets, empty));
    zero->bindInt(1, lastBefore);
    zero->step();
    if (aZeroed) *aZeroed = m_conn->changes();
    return copied;
}

int Cursor::zeroNullsInRange(const QStringList &aColumns) {
    ensureActive();
    checkBrowseMode();
    endStream();
    if (aColumns.isEmpty()) return 0;
    // The tests are put in parentheses below because AND binds tighter than OR: without them, the
    // range would limit just the first column's test.
    const auto [sets, empty] = ZeroNullsSql(aColumns);
    QString where = rangeWhere();
    where += (where.isEmpty() ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + empty + QLatin1Char(')');
    m_conn->beforeWrite(m_table);
    auto st = m_conn->prepare(QStringLiteral("UPDATE %1 SET %2%3").arg(m_quotedTable, sets, where));
    bindRange(*st);
    st->step();
    m_countSerial = 0;
    return m_conn->changes();
}

// Goes to a row by its row id whether or not it lies in the range. If there is none, it returns
// false and the cursor keeps its row; the next move then seeks from that row's key.
bool Cursor::gotoRowid(qint64 aRowid) {
    ensureActive();
    checkBrowseMode();
    if (m_widen) useNarrow(false);
    endStream();
    Statement &st = termStatement({TermKind::ByRowid, 0}, false, false, {}, aRowid);
    if (!st.step()) return false;
    attach(st);
    m_eof = m_bof = false;
    scrolled();
    return true;
}

}  // namespace zel::dataset
