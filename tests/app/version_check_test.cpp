/*
 * Checks how startup decides whether the program may go on, given the published version, and how
 * it finds and loads the file holding that version. The first tests hand CheckLatestVersion a
 * loader lambda, so no network is involved; later ones pass the real LoadVersionFile and point it
 * at loopback servers through a QSettings override. Prompts go to the shared scriptedPrompts
 * recorder, which has to be cleared before each check whose messages are counted.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/startup/version_check.h"
#include "support/scripted_prompts.h"
#include "zel_build_config.h"

namespace zel {
namespace {

using test::RecordedPrompt;
using test::scriptedPrompts;

// One text covers every way of not getting a usable version: no answer, a broken document, a
// missing or malformed number. In all these cases the program still goes on.
const QString kTimeout = QStringLiteral(
    "Internet connection timeout, Zelvana will not be able to check if you are using the latest version!");

// aLatest is inserted as it stands, without XML escaping, so blanks and line breaks around the
// number reach the parser unchanged.
QByteArray versionFile(const QByteArray &aLatest) {
    return "<?xml version=\"1.0\"?><Zelvana><Latest>" + aLatest + "</Latest></Zelvana>";
}

// Parts compare as numbers, so 1.2 is below 1.10, and a missing part counts as zero, so 1.0 equals
// 1.0.0. The twenty-digit parts do not fit in 64 bits, which rules out a plain integer conversion.
// Text that is not a dotted number gives nullopt rather than an order, and CheckLatestVersion must
// not take that for "equal".
TEST(CompareVersions, ComparesNumbersPartByPart) {
    struct Case {
        const char *a, *b;
        std::optional<int> order;
    } cases[] = {
        {"10.0", "9.9", 1},     {"9.9", "10.0", -1},   {"1.0", "1.0", 0},          {"1.0", "1.0.0", 0},
        {"1.2", "1.10", -1},    {"01.2", "1.2", 0},    {" 2.0\n", "2.0", 0},        {"2", "1.99", 1},
        {"99999999999999999999.1", "99999999999999999999.0", 1},
        {"1.0beta", "1.0", std::nullopt}, {"", "1.0", std::nullopt}, {"1..2", "1.2", std::nullopt},
        {"1.2", "v1.2", std::nullopt},    {"-1", "1", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.order) << c.a << " vs " << c.b;
}

struct CheckCase {
    const char *name;
    // nullopt stands for a load that failed; an empty or broken body is a different case, although
    // both lead to the same message.
    std::optional<QByteArray> answer;
    bool goesOn;
    QString message;  // empty: silent
};

TEST(VersionCheck, DecidesFromTheAnswer) {
    // The version in the message is the trimmed one: for " 10.0\n" the user must read "10.0"
    // followed by a single line break.
    const auto newer = [](const char *aVersion) {
        return QStringLiteral("You are not runing the latest version of Zelvana ") + QString::fromUtf8(aVersion) +
               QStringLiteral("\nPlease download the latest version from our website to be able to continue.");
    };
    const CheckCase cases[] = {
        {"newer published version", versionFile("10.0"), false, newer("10.0")},
        {"newer with blanks around it", versionFile(" 10.0\n"), false, newer("10.0")},
        {"equal", versionFile("9.9"), true, {}},
        {"older", versionFile("9.8.7"), true, {}},
        {"newer though it sorts lower as text", versionFile("9.10"), false, newer("9.10")},
        {"no answer", std::nullopt, true, kTimeout},
        {"not a document", QByteArray("<html>Service unavailable"), true, kTimeout},
        {"no Latest", QByteArray("<Zelvana><Version>10.0</Version></Zelvana>"), true, kTimeout},
        {"Latest not under the document element", QByteArray("<Z><A><Latest>10.0</Latest></A></Z>"), true, kTimeout},
        {"malformed version", versionFile("ten"), true, kTimeout},
        {"empty version", versionFile(""), true, kTimeout},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        int loads = 0;
        // The installed version is 9.9 for the whole table, which makes 9.10 newer although it
        // sorts lower as text. The loader counts its calls because a failed answer must not lead
        // to a second attempt.
        const bool goesOn = CheckLatestVersion(
            true, [&](const QUrl &) { ++loads; return c.answer; }, QStringLiteral("9.9"));
        EXPECT_EQ(goesOn, c.goesOn);
        EXPECT_EQ(loads, 1);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(scriptedPrompts().all().empty());
        } else {
            ASSERT_EQ(scriptedPrompts().all().size(), 1u);
            EXPECT_EQ(scriptedPrompts().all()[0].kind, RecordedPrompt::Message);
            EXPECT_EQ(scriptedPrompts().all()[0].text, c.message);
            EXPECT_EQ(scriptedPrompts().all()[0].caption, QStringLiteral("Zelvana"));
        }
    }
    // A build 10.0 is not older than a published 9.9.
    scriptedPrompts().clear();
    // Compared as text, "10.0" would sort before "9.9" and the program would refuse to start; the
    // numeric order lets it through silently.
    EXPECT_TRUE(CheckLatestVersion(true, [](const QUrl &) { return versionFile("9.9"); }, QStringLiteral("10.0")));
    EXPECT_TRUE(scriptedPrompts().all().empty());
}

TEST(VersionCheck, OfflineAsksAndNoEnds) {
    const QString question = QStringLiteral(
        "You are working offline, please connect to the internet to allow Zelvana to check if you are using the "
        "latest version.\nAre you sure you want to continue?");
    for (bool yes : {true, false}) {
        scriptedPrompts().clear();
        scriptedPrompts().answer({yes});
        bool loaded = false;
        // The loader offers version 99, which would stop a 1.0 build. Getting the user's own
        // answer back, with loaded still false, shows that offline mode decides from the question
        // alone.
        EXPECT_EQ(CheckLatestVersion(false, [&](const QUrl &) { loaded = true; return versionFile("99"); },
                                     QStringLiteral("1.0")),
                  yes);
        EXPECT_FALSE(loaded);
        ASSERT_EQ(scriptedPrompts().all().size(), 1u);
        EXPECT_EQ(scriptedPrompts().all()[0].kind, RecordedPrompt::Confirm);
        EXPECT_EQ(scriptedPrompts().all()[0].text, question);
        EXPECT_EQ(scriptedPrompts().all()[0].caption, QString());
    }
}

// Settings outlive a single test, so the override is removed after each one; otherwise the next
// test would resolve its address to a server that is already gone.
class VersionFileAddress : public ::testing::Test {
protected:
    void TearDown() override { QSettings().remove(QLatin1String(kUpdateServerOverrideKey)); }
};

TEST_F(VersionFileAddress, BuildServerOverHttpsWithANumberInTheQuery) {
    QUrl seen;
    // Published 0 is older than installed 1, so the check passes without a prompt and only the
    // address handed to the loader matters.
    CheckLatestVersion(true, [&](const QUrl &url) { seen = url; return versionFile("0"); }, QStringLiteral("1"));
    EXPECT_EQ(seen.scheme(), QString::fromUtf8(build::kUpdateScheme));
    EXPECT_EQ(seen.host(), QString::fromUtf8(build::kUpdateHost));
    EXPECT_EQ(seen.path(), QStringLiteral("/download/ZelvanaVer.xml"));
    bool isNumber = false;
    // The whole query must be a bare number, without a key, from 1000 to 4999; toInt fails on
    // anything else.
    const int n = seen.query().toInt(&isNumber);
    EXPECT_TRUE(isNumber);
    EXPECT_GE(n, 1000);
    EXPECT_LE(n, 4999);
}

TEST_F(VersionFileAddress, OverrideIsHonouredOnlyForLoopback) {
    const struct {
        const char *setting;
        const char *expectedPrefix;
    } cases[] = {
        {"http://127.0.0.1:8123", "http://127.0.0.1:8123/download/ZelvanaVer.xml?"},
        {"http://localhost:99/ignored/path", "http://localhost:99/download/ZelvanaVer.xml?"},
        {"http://[::1]:8080", "http://[::1]:8080/download/ZelvanaVer.xml?"},
        {"http://updates.example.com", nullptr},
        {"http://10.0.0.1", nullptr},
        {"file:///etc/passwd", nullptr},
    };
    const QString official = QString::fromUtf8(build::kUpdateScheme) + QStringLiteral("://") +
                             QString::fromUtf8(build::kUpdateHost) + QStringLiteral("/download/ZelvanaVer.xml?");
    for (const auto &c : cases) {
        QSettings().setValue(QLatin1String(kUpdateServerOverrideKey), QString::fromUtf8(c.setting));
        const QString url = VersionFileUrl(1234).toString();
        const QString prefix = c.expectedPrefix ? QString::fromUtf8(c.expectedPrefix) : official;
        EXPECT_EQ(url, prefix + QStringLiteral("1234")) << c.setting;
    }
}

// A one-answer-per-connection HTTP server on the loopback interface, served by the test's event loop.
class TinyHttpServer {
public:
    // Port 0 lets the system pick a free port, which base() then reports, so parallel test runs do
    // not collide.
    TinyHttpServer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    // The request may arrive in pieces, so it is gathered until the blank line
                    // that ends a GET. m_request is never cleared, so a second connection would be
                    // answered on its first bytes; use a new server for each request.
                    if (!m_request.contains("\r\n\r\n") || m_silent) return;
                    socket->write(m_response);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Call before the load starts, since the reply is written as soon as the request is complete.
    // Content-Length is the true body size, so the client can learn of an oversized body before
    // reading it.
    void respond(int aStatus, const QByteArray &aBody) {
        m_response = "HTTP/1.1 " + QByteArray::number(aStatus) + " X\r\nContent-Type: text/xml\r\nContent-Length: " +
                     QByteArray::number(aBody.size()) + "\r\nConnection: close\r\n\r\n" + aBody;
    }
    // The connection is accepted and the request recorded, but nothing is written and the socket
    // stays open, so only the client's own time limit can end the load.
    void stayQuiet() { m_silent = true; }
    const QByteArray &request() const { return m_request; }

private:
    QTcpServer m_server;
    QByteArray m_response;
    QByteArray m_request;
    bool m_silent = false;
};

TEST_F(VersionFileAddress, RealLoadFromALoopbackServer) {
    // A valid document followed by 70 KiB of blanks, against a limit of 64 KiB. Without the limit
    // it would still parse as the newer version 10.0 and stop the program, so going on proves that
    // the size was enforced. The 404 row uses a valid body for the same reason.
    const QByteArray large = versionFile("10.0") + QByteArray(70 * 1024, ' ');
    const struct {
        const char *name;
        int status;
        QByteArray body;
        bool quiet;
        bool goesOn;
        bool timeoutMessage;
    } cases[] = {
        {"newer", 200, versionFile("10.0"), false, false, false},
        {"same", 200, versionFile("9.9"), false, true, false},
        {"not found", 404, versionFile("10.0"), false, true, true},
        {"server error", 500, QByteArray(), false, true, true},
        {"over the size limit", 200, large, false, true, true},
        {"no answer within the time limit", 200, QByteArray(), true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        TinyHttpServer server;
        server.respond(c.status, c.body);
        if (c.quiet) server.stayQuiet();
        QSettings().setValue(QLatin1String(kUpdateServerOverrideKey), server.base());
        // The silent server needs a short limit, 300 ms, to keep the test quick; the others get 5
        // seconds so that a slow machine does not turn an answer into a timeout.
        const VersionLoadLimits limits{std::chrono::milliseconds(c.quiet ? 300 : 5000), 64 * 1024};
        const bool goesOn = CheckLatestVersion(
            true, [&](const QUrl &url) { return LoadVersionFile(url, limits); }, QStringLiteral("9.9"));
        EXPECT_EQ(goesOn, c.goesOn);
        EXPECT_TRUE(server.request().startsWith("GET /download/ZelvanaVer.xml?")) << server.request().constData();
        const QStringList messages = scriptedPrompts().texts();
        // Only an accepted version is silent. A newer version and a failed load each give exactly
        // one message.
        ASSERT_EQ(messages.size(), c.goesOn && !c.timeoutMessage ? 0 : 1);
        if (c.timeoutMessage) {
            EXPECT_EQ(messages[0], kTimeout);
        }
    }
}


// Answers one request with a body that never ends, written on a thread of its own as fast as the
// socket takes it.
class EndlessServer {
public:
    // The zeroed address leaves the port to the system, and getsockname reads back which one was
    // chosen. The socket listens before the thread starts, so a client may connect before accept
    // is reached. The thread starts last, in the body, when the port and the atomics it shares
    // with the test are already set.
    EndlessServer() {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address);
        listen(m_listen, 1);
        socklen_t length = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // The order matters: m_stop ends the sending loop, shutdown wakes an accept that no client has
    // answered, and join comes last because destroying a thread that is still joinable terminates
    // the process.
    ~EndlessServer() {
        m_stop = true;
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_thread.join();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    qint64 sent() const { return m_sent; }
    // The client closed the connection while the server was still streaming.
    // The server notices the closed connection at its next send, after the load has returned:
    // wait for that (bounded) rather than read the flag at once.
    bool cutByClient() const {
        // Up to 1000 steps of 10 ms, so a client that never closes costs about ten seconds before
        // the answer is false.
        for (int i = 0; i < 1000 && !m_cutByClient; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return m_cutByClient;
    }
    // Ends the stream from the server's side, which leaves m_cutByClient false, so the test can
    // tell this from a cut made by the client.
    void stop() { m_stop = true; }

private:
    void serve() {
        const int client = accept(m_listen, nullptr, nullptr);
        if (client < 0) return;
        // A client that stops reading would block send for good. With a one-second timeout send
        // returns now and then, and the loop gets to look at m_stop.
        const timeval wait{1, 0};
        setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        char request[4096];
        recv(client, request, sizeof request, 0);
        const char head[] = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n";
        // The head carries no Content-Length, so the client cannot refuse the body in advance and
        // has to count while it reads. The -1 leaves out the terminating zero byte.
        send(client, head, sizeof head - 1, MSG_NOSIGNAL);
        const std::vector<char> chunk(64 * 1024, 'x');
        while (!m_stop) {
            // MSG_NOSIGNAL turns writing to a closed connection into an error code; without it
            // SIGPIPE would end the whole test process.
            const ssize_t n = send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n > 0) {
                m_sent += n;
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                m_cutByClient = true;
                break;
            }
        }
        close(client);
    }

    int m_listen = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_cutByClient{false};
};

// The resident memory of the process, in bytes.
qint64 ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages, so it is multiplied by the page size. An
    // unreadable file gives 0.
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

TEST_F(VersionFileAddress, AServerStreamingWithoutEndIsCutAtTheSizeLimit) {
    EndlessServer server;
    QSettings().setValue(QLatin1String(kUpdateServerOverrideKey), server.base());
    const qint64 before = ResidentBytes();
    qint64 peak = before;
    // Sampled while the load runs its own event loop.
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, ResidentBytes()); });
    sampler.start(5);
    // The size limit cuts the load, not the time limit: should it not, the server ends the stream first.
    QTimer::singleShot(std::chrono::seconds(30), &sampler, [&] { server.stop(); });
    // The time limit of five minutes is far longer than the test may take, so the 64 KiB limit has
    // to end the load. The result must then be nullopt, not the part read so far.
    const std::optional<QByteArray> body = LoadVersionFile(VersionFileUrl(1000), {std::chrono::minutes(5), 64 * 1024});
    sampler.stop();
    EXPECT_FALSE(body.has_value());
    EXPECT_TRUE(server.cutByClient());
    // What the loopback's socket buffers hold, not what the server could stream meanwhile.
    EXPECT_LT(server.sent(), 32 * 1024 * 1024);
    EXPECT_LT(peak - before, 64 * 1024 * 1024);
}

}  // namespace
}  // namespace zel
