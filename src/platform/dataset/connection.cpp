#include "platform/dataset/connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <sqlite3.h>
#include <thread>

#include "platform/dataset/db_error.h"
#include "platform/dataset/schema.h"
#include "platform/dataset/statement_ticker.h"

namespace zel::dataset {

namespace {
QHash<QString, std::weak_ptr<Connection>> &openConnections() {
    static QHash<QString, std::weak_ptr<Connection>> map;
    return map;
}

// Set and called on the window's thread alone; what a worker's statement also reads (its progress
// handler) is atomic.
StatementTicker g_ticker;
std::atomic<std::thread::id> g_tickerThread;
std::atomic<bool> g_insideTicker{false};
std::atomic<std::chrono::steady_clock::rep> g_lastTick{0};
// Engine instructions between two looks at the clock.
constexpr int kTickInstructions = 20000;
// The page cache of a connection, at most (it grows as pages are used).
constexpr int kPageCacheKiB = 64 * 1024;

std::chrono::steady_clock::rep now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

// Statements finalized inside the ticker, while another thread may use their connection: finalized
// once the thread is outside the ticker again.
std::vector<sqlite3_stmt *> &finalizeLater() {
    static std::vector<sqlite3_stmt *> statements;
    return statements;
}

void finalizePending() {
    auto &pending = finalizeLater();
    if (pending.empty() || g_insideTicker.load(std::memory_order_relaxed)) return;
    for (sqlite3_stmt *st : std::exchange(pending, {})) sqlite3_finalize(st);
}

bool tick() {
    g_insideTicker.store(true, std::memory_order_relaxed);
    bool goOn = true;
    try {
        goOn = g_ticker();
    } catch (...) {
        // Nothing may unwind through the engine.
    }
    g_insideTicker.store(false, std::memory_order_relaxed);
    g_lastTick.store(now(), std::memory_order_relaxed);
    return goOn;
}

int onProgress(void *) {
    // A statement a worker runs (see offThread) ticks nothing.
    if (std::this_thread::get_id() != g_tickerThread.load(std::memory_order_relaxed) || !g_ticker ||
        g_insideTicker.load(std::memory_order_relaxed))
        return 0;
    const auto since = std::chrono::steady_clock::duration(now() - g_lastTick.load(std::memory_order_relaxed));
    if (since < std::chrono::milliseconds(kStatementTickMs)) return 0;
    return tick() ? 0 : 1;
}

// Work the engine does in one piece, without stepping through statements (the integrity check of a
// file, a commit, a checkpoint): while a ticker is set it runs on a thread of its own, and this
// thread ticks until it is done (it cannot be stopped). Inside the ticker every call of the layer on
// a connection is refused (RefuseInsideStatementTicker), so the worker has the connection to itself.
// Failures come back here.
void offThread(const std::function<void()> &aWork) {
    if (!g_ticker || g_insideTicker.load(std::memory_order_relaxed)) return aWork();
    std::future<void> done = std::async(std::launch::async, aWork);
    while (done.wait_for(std::chrono::milliseconds(kStatementTickMs)) != std::future_status::ready) tick();
    done.get();
    finalizePending();
}

// The pages in the write-ahead log after the last commit (told on the thread that committed); past
// kCheckpointPages they are copied into the database, as SQLite's own automatic checkpoint would.
// Any commit counts, a single statement's included.
std::atomic<int> g_walPages{0};
std::atomic<sqlite3 *> g_walDb{nullptr};

int onWalCommit(void *, sqlite3 *aDb, const char *, int aPages) {
    g_walDb = aDb;
    g_walPages = aPages;
    return SQLITE_OK;
}

// Passive: what a reader still needs stays in the log for the next time.
void checkpointIfDue(sqlite3 *aDb) {
    if (g_walPages < Connection::kCheckpointPages || g_walDb != aDb || !sqlite3_get_autocommit(aDb)) return;
    g_walPages = 0;
    offThread([aDb] { sqlite3_wal_checkpoint_v2(aDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); });
}
}  // namespace

StatementTicker SetStatementTicker(StatementTicker aTicker) {
    g_lastTick.store(now(), std::memory_order_relaxed);
    g_tickerThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return std::exchange(g_ticker, std::move(aTicker));
}

bool InsideStatementTicker() { return g_insideTicker.load(std::memory_order_relaxed); }

void RefuseInsideStatementTicker() {
    if (g_insideTicker.load(std::memory_order_relaxed))
        throw DbError(SQLITE_MISUSE, QStringLiteral("a statement was used while another one was running"));
}

// Without a statement: finalizes those kept from inside the ticker.
void FinalizeStatement(sqlite3_stmt *aStatement) {
    if (aStatement && g_insideTicker.load(std::memory_order_relaxed)) return finalizeLater().push_back(aStatement);
    finalizePending();
    if (aStatement) sqlite3_finalize(aStatement);
}

void AfterStatementDone(sqlite3 *aDb) { checkpointIfDue(aDb); }

bool EndReadsForStaleSnapshot(sqlite3 *aDb) {
    if (!sqlite3_get_autocommit(aDb)) return false;  // a transaction keeps its snapshot to the end
    for (const std::weak_ptr<Connection> &weak : std::as_const(openConnections())) {
        const std::shared_ptr<Connection> c = weak.lock();
        if (!c || c->handle() != aDb) continue;
        c->beforeWrite();
        return true;
    }
    return false;
}

namespace {
// While the window's thread waits for the user no read stays open: another program may then read
// the file and write to it later without a snapshot of ours in its way.
void endIdleReads() {
    if (InsideStatementTicker()) return;
    for (const std::weak_ptr<Connection> &weak : std::as_const(openConnections()))
        if (const std::shared_ptr<Connection> c = weak.lock(); c && sqlite3_txn_state(c->handle(), nullptr) == SQLITE_TXN_READ)
            c->endReads();
}

void endReadsWhenIdle() {
    static QPointer<QAbstractEventDispatcher> watched;
    QCoreApplication *app = QCoreApplication::instance();
    QAbstractEventDispatcher *dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    if (!dispatcher || dispatcher == watched) return;
    watched = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, &endIdleReads);
}
}  // namespace

std::shared_ptr<Connection> Connection::open(const QString &aPath, const QStringList &aDeclaredTables) {
    endReadsWhenIdle();
    const QString key = QFileInfo(aPath).absoluteFilePath();
    auto &map = openConnections();
    if (auto existing = map.value(key).lock()) return existing;
    std::shared_ptr<Connection> c(new Connection(key, aDeclaredTables));
    map.insert(key, c);
    return c;
}

Connection::Connection(const QString &aPath, const QStringList &aDeclaredTables) : m_path(aPath) {
    const QByteArray file = QDir::toNativeSeparators(aPath).toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        DbError err = DbError::fromDb(m_db, rc, aPath);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw err;
    }
    try {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        sqlite3_progress_handler(m_db, kTickInstructions, &onProgress, nullptr);
        // In place of the automatic checkpoint, which would copy a large import's log in one piece.
        sqlite3_wal_hook(m_db, &onWalCommit, nullptr);
        // A database file may come from elsewhere: its schema runs no code of its own on our writes.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
        verifyBeforeUse(aDeclaredTables);
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // A year of hundreds of thousands of rows is written or copied in one transaction: in the
        // default 2 MB of page cache its index pages would be spilled and read back over and over.
        exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kPageCacheKiB));
        noticeOtherWriters();
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

void Connection::verifyBeforeUse(const QStringList &aDeclaredTables) {
    // Only reads: a damaged file stays as it was.
    const QString malformed = QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT));
    // With the engine's interface alone: it may run on the worker's thread.
    const auto quickCheck = [&malformed](sqlite3 *aDb) {
        sqlite3_stmt *check = nullptr;
        int rc = sqlite3_prepare_v2(aDb, "PRAGMA quick_check(1)", -1, &check, nullptr);
        const auto finalize = qScopeGuard([&check] { sqlite3_finalize(check); });
        if (rc == SQLITE_OK) rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)), "ok") != 0)
                throw DbError(SQLITE_CORRUPT, malformed);
        } else if (rc != SQLITE_DONE) {
            throw DbError::fromDb(aDb, rc);
        }
    };
    offThread([&] { quickCheck(m_db); });
    auto foreign = prepare(QStringLiteral("SELECT type, name FROM sqlite_schema WHERE (type = 'view' AND name = ?1 "
                                          "COLLATE NOCASE) OR (type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE)"));
    for (const QString &table : aDeclaredTables) {
        foreign->reset();
        foreign->bindText(1, table);
        if (foreign->step())
            throw DbError(SQLITE_CORRUPT, QStringLiteral("%1 (%2: %3 %4)")
                                              .arg(malformed, table, foreign->columnText(0), foreign->columnText(1)));
    }
}

Connection::~Connection() {
    m_dataVersion.reset();
    m_schemaMemo.reset();
    auto &map = openConnections();
    auto it = map.find(m_path);
    if (it != map.end() && it->expired()) map.erase(it);
    sqlite3_close_v2(m_db);
}

void Connection::exec(const QString &aSql) {
    RefuseInsideStatementTicker();
    finalizePending();
    const QByteArray sql = aSql.toUtf8();
    char *err = nullptr;
    int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &err);
    // Another program wrote since a read of ours began: with no read open the write starts afresh.
    if (rc == SQLITE_BUSY_SNAPSHOT && EndReadsForStaleSnapshot(m_db)) {
        sqlite3_free(std::exchange(err, nullptr));
        rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &err);
    }
    if (rc == SQLITE_OK) checkpointIfDue(m_db);
    if (rc != SQLITE_OK) {
        const QString text = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        // A lock held elsewhere, a full disk or a read-only folder is told as every failed statement tells it.
        DbError told = DbError::fromDb(m_db, rc);
        if (told.isToldInWords()) throw told;
        throw DbError(sqlite3_extended_errcode(m_db), text);
    }
}

std::unique_ptr<Statement> Connection::prepare(const QString &aSql) const {
    return std::make_unique<Statement>(m_db, aSql);
}

int Connection::changes() const {
    RefuseInsideStatementTicker();
    return sqlite3_changes(m_db);
}

qint64 Connection::lastInsertRowid() const {
    RefuseInsideStatementTicker();
    return sqlite3_last_insert_rowid(m_db);
}

void Connection::beforeWrite() {
    for (StreamClient *c : m_clients) c->suspendStreams();
    m_untoldSerial = ++m_serial;
}

void Connection::beforeWrite(const QString &aTable) {
    for (StreamClient *c : m_clients)
        if (c->readsTable(aTable)) c->suspendStreams();
    ++m_serial;
    // Rows are mostly written one table at a time: its slot is kept (a slot moves when another is added).
    if (!m_lastTableSerial || aTable.constData() != m_lastTable.constData() || aTable.size() != m_lastTable.size()) {
        m_lastTableSerial = &m_tableSerials[aTable];
        m_lastTable = aTable;
    }
    *m_lastTableSerial = m_serial;
}

quint64 Connection::tableWriteSerial(const QString &aTable) const {
    return std::max(m_untoldSerial, m_tableSerials.value(aTable));
}

void Connection::suspendForTransaction() {
    // Beginning or ending a transaction changes no table's rows.
    for (StreamClient *c : m_clients) c->suspendStreams();
    ++m_serial;
}

bool Connection::noticeOtherWriters() {
    if (!m_dataVersion) m_dataVersion = prepare(QStringLiteral("PRAGMA data_version"));
    Statement &st = *m_dataVersion;
    const qint64 version = st.step() ? st.columnInt(0) : 0;
    st.reset();
    const bool changed = m_seenDataVersion != 0 && version != m_seenDataVersion;
    m_seenDataVersion = version;
    if (changed) beforeWrite();
    return changed;
}

void Connection::endReads() {
    for (StreamClient *c : m_clients) c->suspendStreams();
}

void Connection::addClient(StreamClient *aClient) {
    if (std::find(m_clients.begin(), m_clients.end(), aClient) == m_clients.end()) m_clients.push_back(aClient);
}

void Connection::removeClient(StreamClient *aClient) {
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), aClient), m_clients.end());
}

void Connection::begin() {
    suspendForTransaction();
    exec(m_depth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT zel_%1").arg(m_depth));
    ++m_depth;
}

void Connection::commit() {
    if (m_depth == 0) return;
    suspendForTransaction();
    if (m_depth > 1) {
        exec(QStringLiteral("RELEASE zel_%1").arg(m_depth - 1));
        --m_depth;
        return;
    }
    // A large transaction's pages are written to the log in one piece.
    RefuseInsideStatementTicker();
    int rc = SQLITE_OK;
    g_walPages = 0;
    offThread([&] { rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); });
    if (rc != SQLITE_OK) throw DbError::fromDb(m_db, rc);
    --m_depth;
    checkpointIfDue(m_db);
}

void Connection::rollback() {
    if (m_depth == 0) return;
    beforeWrite();
    // The schema goes back to a state whose version number a later change may give again.
    forgetSchema();
    --m_depth;
    if (m_depth == 0) {
        // A failed statement may already have ended the transaction.
        if (!sqlite3_get_autocommit(m_db)) exec(QStringLiteral("ROLLBACK"));
    } else {
        exec(QStringLiteral("ROLLBACK TO zel_%1; RELEASE zel_%1").arg(m_depth));
    }
}

void Connection::addFunction(const char *aName, NumericFunction aFunction) {
    const QByteArray name(aName);
    if (std::find(m_functions.begin(), m_functions.end(), name) != m_functions.end()) return;
    RefuseInsideStatementTicker();
    const auto call = [](sqlite3_context *aContext, int, sqlite3_value **aArgs) {
        if (sqlite3_value_type(aArgs[0]) == SQLITE_NULL) return sqlite3_result_null(aContext);
        const auto f = reinterpret_cast<NumericFunction>(sqlite3_user_data(aContext));
        sqlite3_result_double(aContext, f(sqlite3_value_double(aArgs[0])));
    };
    const int rc = sqlite3_create_function_v2(m_db, aName, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                              reinterpret_cast<void *>(aFunction), call, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw DbError::fromDb(m_db, rc);
    m_functions.push_back(name);
}

void Connection::attach(const QString &aPath, const QString &aAlias, bool aReadOnly) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(aAlias).hasMatch()) throw DbError(DbError::kBadName, QStringLiteral("bad alias: %1").arg(aAlias));
    const QFileInfo info(aPath);
    if (!info.isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("unable to open database file: %1").arg(aPath));
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (aReadOnly) url.setQuery(QStringLiteral("mode=ro"));
    beforeWrite();
    forgetSchema();
    auto st = prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(QuoteIdentifier(aAlias)));
    st->bindText(1, QString::fromUtf8(url.toEncoded()));
    st->step();
}

void Connection::detach(const QString &aAlias) {
    beforeWrite();
    forgetSchema();
    auto st = prepare(QStringLiteral("DETACH DATABASE ?"));
    st->bindText(1, aAlias);
    st->step();
}

SchemaMemo &Connection::schemaMemo() {
    if (!m_schemaMemo) m_schemaMemo = std::make_unique<SchemaMemo>();
    return *m_schemaMemo;
}

void Connection::forgetSchema() {
    if (m_schemaMemo) m_schemaMemo->Forget();
}

Transaction::Transaction(Connection &aConnection) : m_connection(aConnection) { m_connection.begin(); }

Transaction::~Transaction() {
    if (!m_open) return;
    try {
        m_connection.rollback();
    } catch (...) {
        // Nothing more can be done while unwinding.
    }
}

void Transaction::commit() {
    if (!m_open) return;
    m_connection.commit();
    m_open = false;
}

void Transaction::rollback() {
    if (!m_open) return;
    m_open = false;
    m_connection.rollback();
}

}  // namespace zel::dataset
