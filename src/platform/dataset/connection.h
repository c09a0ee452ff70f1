#pragma once
// A connection to one SQLite database file (a company's company.db), shared by every cursor and
// query on that file in the process. WAL journal, synchronous=NORMAL, a busy timeout.
//
// Cursors read through statements they keep open while they walk. Before anything writes through
// the connection, those statements are suspended (the cursor keeps its row and key and seeks
// again from it), so that no open read holds a write back from committing and every cursor sees
// what another one posted. A write to one known table suspends only the reads of that table.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/dataset/statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zel::dataset {

struct SchemaMemo;

// What a connection asks of a cursor before a write.
class StreamClient {
public:
    virtual void suspendStreams() = 0;
    // Whether a write to the table can change what the client reads through what it holds open.
    virtual bool readsTable(const QString &) const { return true; }

protected:
    ~StreamClient() = default;
};

class Connection {
public:
    // How long a write waits for another program's lock on the file before it fails: short, so that
    // the window answers and the user hears why within a second.
    static constexpr int kBusyTimeoutMs = 600;
    // Log pages past which a commit, of a transaction or of a single statement, is followed by a
    // checkpoint (SQLite's own automatic one is off: it would copy a large import's log in one piece).
    static constexpr int kCheckpointPages = 1000;

    // The connection to the file, opened (and the file created) on first use; one per path.
    // Opening refuses a file that is no sound database, and one where a name of aDeclaredTables
    // is a view or a table with a trigger of its own, before anything is written to it.
    static std::shared_ptr<Connection> open(const QString &aPath, const QStringList &aDeclaredTables = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    // Runs SQL without parameters (statements the layer builds from fixed identifiers).
    void exec(const QString &aSql);
    std::unique_ptr<Statement> prepare(const QString &aSql) const;
    // Rows changed by the last write, and the row id of the last insert.
    int changes() const;
    qint64 lastInsertRowid() const;

    // Call before every write: suspends open reads and moves the write serial on.
    void beforeWrite();
    // The same before a write that changes only the table (no trigger of ours writes elsewhere).
    void beforeWrite(const QString &aTable);
    // Changes whenever something was written (or rolled back) through this connection.
    quint64 writeSerial() const { return m_serial; }
    // Changes whenever the table (named as its cursors name it) may have changed: a write told to be
    // to it, or one not told to be to any table in particular (a rollback, another program's commit).
    quint64 tableWriteSerial(const QString &aTable) const;
    // Whether another program committed to the file since the last look; when it did, the write
    // serial moves on as for a write of ours (SQLite's data_version).
    bool noticeOtherWriters();
    // Suspends every open read; outside a transaction the connection then holds no snapshot.
    void endReads();
    void addClient(StreamClient *aClient);
    void removeClient(StreamClient *aClient);

    // Transactions nest: the outer level is BEGIN IMMEDIATE ... COMMIT, inner ones savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // A deterministic SQL function of one number (NULL gives NULL), registered once per connection:
    // later calls with the same name change nothing.
    using NumericFunction = double (*)(double);
    void addFunction(const char *aName, NumericFunction aFunction);

    // Another database reached under an alias; the path is a bound parameter. The file must exist.
    void attach(const QString &aPath, const QString &aAlias, bool aReadOnly = true);
    void detach(const QString &aAlias);

    // What the schema functions have read of the file's tables (schema.h); forgotten on a rollback
    // and on attaching or detaching a database, where the schema may be one it was read in before.
    SchemaMemo &schemaMemo();

private:
    Connection(const QString &aPath, const QStringList &aDeclaredTables);
    void verifyBeforeUse(const QStringList &aDeclaredTables);
    void forgetSchema();
    void suspendForTransaction();

    sqlite3 *m_db = nullptr;
    QString m_path;
    quint64 m_serial = 1;
    quint64 m_untoldSerial = 1;               // the last write told to be to no table in particular
    QHash<QString, quint64> m_tableSerials;   // the last write told to be to each table
    QString m_lastTable;                      // the table last written, and its slot there
    quint64 *m_lastTableSerial = nullptr;
    int m_depth = 0;
    std::vector<StreamClient *> m_clients;
    std::vector<QByteArray> m_functions;
    std::unique_ptr<Statement> m_dataVersion;
    qint64 m_seenDataVersion = 0;
    std::unique_ptr<SchemaMemo> m_schemaMemo;
};

// For Statement: a statement finalized inside the ticker waits until the other thread is done with
// its connection; after a statement is done, a commit that left the log long is checkpointed; a
// write that meets a snapshot another program has since written past ends every read of the
// connection (true when it did) to be tried once more.
void FinalizeStatement(sqlite3_stmt *aStatement);
void AfterStatementDone(sqlite3 *aDb);
bool EndReadsForStaleSnapshot(sqlite3 *aDb);

// Commits when told, rolls back when left without commit (an exception passing through).
class Transaction {
public:
    explicit Transaction(Connection &aConnection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    void rollback();

private:
    Connection &m_connection;
    bool m_open = true;
};

}  // namespace zel::dataset
