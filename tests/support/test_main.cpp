// Every test executable runs with a private home, settings folder and XDG folders, under the
// offscreen platform, with the scripted prompt double installed.
//
// Tests run many to a process: CTest asks each executable for its shards (`--zel_list_shards=COSTS`),
// the tests of one source file packed in order until their measured processor time reaches a target
// (a test not yet measured counted as its file's dearest),
// and runs each shard as one process with a --gtest_filter. ZEL_TEST_COSTS=FILE makes a run append
// each test's processor time, its child processes' included, to FILE, from which
// scripts/test-costs.sh rewrites the cost table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <ctime>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/scripted_prompts.h"
#include "support/shard_packing.h"

namespace {
class ClearPrompts : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { zel::test::scriptedPrompts().clear(); }
};

// The process's own processor time and that of its children that ended and were waited for: a test
// that runs the program or itself again (a fork, another screen size) costs what its children took.
double ProcessorSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9 + seconds(children.ru_utime) + seconds(children.ru_stime);
}

QString FullName(const ::testing::TestInfo &t) {
    return QString::fromUtf8(t.test_suite_name()) + u'.' + QString::fromUtf8(t.name());
}

// Appends "executable<TAB>Suite.Name<TAB>seconds" for each test that ends.
class RecordCosts : public ::testing::EmptyTestEventListener {
public:
    RecordCosts(QString exe, QString path) : exe_(std::move(exe)), path_(std::move(path)) {}
    void OnTestStart(const ::testing::TestInfo &) override { start_ = ProcessorSeconds(); }
    void OnTestEnd(const ::testing::TestInfo &t) override {
        const QByteArray line = QStringLiteral("%1\t%2\t%3\n")
                                    .arg(exe_, FullName(t), QString::number(ProcessorSeconds() - start_, 'f', 3))
                                    .toUtf8();
        // One short append per line: runs in parallel processes share the file.
        if (FILE *f = std::fopen(path_.toLocal8Bit().constData(), "a")) {
            std::fwrite(line.constData(), 1, size_t(line.size()), f);
            std::fclose(f);
        }
    }

private:
    QString exe_, path_;
    double start_ = 0;
};

QString FileStem(const char *file) {
    QString stem = QFileInfo(QString::fromUtf8(file)).completeBaseName();
    if (stem.endsWith(QStringLiteral("_test"))) stem.chop(5);
    return stem;
}

// Prints "name<TAB>cost<TAB>filter" for each shard of this executable.
int ListShards(const QString &exe, const QString &costsPath) {
    QHash<QString, double> costs;
    QFile in(costsPath);
    if (in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream ts(&in);
        while (!ts.atEnd()) {
            const QStringList f = ts.readLine().split(u'\t');
            if (f.size() == 3 && f[0] == exe) costs.insert(f[1], f[2].toDouble());
        }
    }
    std::vector<QString> order;  // source files in the order their first test registered
    std::map<QString, std::vector<zel::test::CostedTest>> byFile;
    const auto &unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const auto &suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const auto &t = *suite.GetTestInfo(j);
            const QString name = FullName(t);
            if (QString::fromUtf8(t.name()).startsWith(QStringLiteral("DISABLED_")) ||
                QString::fromUtf8(t.test_suite_name()).startsWith(QStringLiteral("DISABLED_")))
                continue;
            const QString stem = FileStem(t.file());
            if (!byFile.count(stem)) order.push_back(stem);
            byFile[stem].push_back({name, costs.contains(name) ? std::optional(costs.value(name)) : std::nullopt});
        }
    }
    QTextStream out(stdout);
    for (const QString &stem : order) {
        const std::vector<zel::test::Shard> shards = zel::test::PackShards(byFile[stem]);
        for (size_t k = 0; k < shards.size(); ++k) {
            const QString name = shards.size() == 1 ? stem : QStringLiteral("%1.%2").arg(stem).arg(k + 1);
            out << name << u'\t' << QString::number(shards[k].seconds, 'f', 1) << u'\t'
                << shards[k].tests.join(u':') << u'\n';
        }
    }
    return 0;
}
}  // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("TMPDIR", root + "/tmp");
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_RUNTIME_DIR", root + "/run");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *sub : {"/tmp", "/.config", "/.local/share", "/.cache", "/run"}) QDir().mkpath(home.path() + sub);
    QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Hestrane Software"));
    QApplication::setApplicationName(QStringLiteral("Zelvana"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + "/.config");

    zel::setPromptService(&zel::test::scriptedPrompts());
    ::testing::InitGoogleTest(&argc, argv);
    const QString exe = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    const QString listFlag = QStringLiteral("--zel_list_shards=");
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(listFlag)) {
            const int rc = ListShards(exe, arg.mid(listFlag.size()));
            zel::setPromptService(nullptr);
            return rc;
        }
    }
    auto &listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new ClearPrompts);
    if (const QString costs = qEnvironmentVariable("ZEL_TEST_COSTS"); !costs.isEmpty()) {
        listeners.Append(new RecordCosts(exe, costs));
        // A test that runs this executable again counts the child's time as its own; the child records nothing.
        qunsetenv("ZEL_TEST_COSTS");
    }
    const int rc = RUN_ALL_TESTS();
    zel::setPromptService(nullptr);
    return rc;
}
