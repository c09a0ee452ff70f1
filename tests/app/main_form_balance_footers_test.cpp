// The trial-balance grid's footers through the main window: the amounts of a year are summed once
// for each change of the rows they sum, when a company with a balance is opened and after a file is
// imported through the import tab and its year dialog, however often the grid is bound again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QTimer>
#include <sqlite3.h>

#include "accounts/balance_years.h"
#include "accounts/import_tab.h"
#include "accounts/trial_balance_page.h"
#include "app/company/company_definition_file.h"
#include "company/filled_definition.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "core/tables/company_tables.h"
#include "main_form_world.h"
#include "platform/dataset/field_types.h"
#include "platform/ui/dataset_table_model.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

using test::scriptedPrompts;

// The times the four amounts of a table were summed, by table, seen on the company's connection.
class SumCounter {
public:
    explicit SumCounter(sqlite3 *aDb) : m_db(aDb) { sqlite3_trace_v2(aDb, SQLITE_TRACE_STMT, &SumCounter::traced, this); }
    ~SumCounter() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    int of(const char *aTable) const { return m_counts.value(dataset::QuoteIdentifier(QString::fromLatin1(aTable))); }
    void clear() { m_counts.clear(); }

private:
    static int traced(unsigned, void *aSelf, void *aStatement, void *) {
        static const QString sums = QStringLiteral("SELECT %1, %2, %3, %4 FROM ")
                                        .arg(dataset::QuoteIdentifier(QStringLiteral("DEBIT")),
                                             dataset::QuoteIdentifier(QStringLiteral("CREDIT")),
                                             dataset::QuoteIdentifier(QStringLiteral("SOLDEDB")),
                                             dataset::QuoteIdentifier(QStringLiteral("SOLDECR")));
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(aStatement)));
        if (sql.startsWith(sums)) ++static_cast<SumCounter *>(aSelf)->m_counts[sql.mid(sums.size()).section(u' ', 0, 0)];
        return 0;
    }
    sqlite3 *m_db;
    QHash<QString, int> m_counts;
};

class BalanceFooters : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        scriptedPrompts().clear();
        CompanyDefinition def = test::Filled();  // type C
        folder = root.filePath(def.DBCode);
        ASSERT_TRUE(QDir().mkpath(folder));
        QString error;
        ASSERT_TRUE(WriteCompanyDefinitionFile(folder, def, &error)) << error.toStdString();
        world.dataRoot = folder + u'/';
        world.createSucceeds = CreateZelvanaSystem(ZelStartupOptions{});
        form = std::make_unique<TMainForm>(world.services());
        form->show();
    }
    void TearDown() override {
        form.reset();
        FreeZelvanaSystem();
    }

    TZelWorkspace &ws() { return form->Workspace(); }
    sqlite3 *db() { return ws().TableBalance->connection()->handle(); }
    QString write(const QByteArray &aBytes) {
        const QString path = root.filePath(QStringLiteral("balance.BAL"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
        return path;
    }
    // The company left and opened again, as the user does it.
    void reopen() {
        scriptedPrompts().answer({true});
        form->CancelBtn->click();
        form->ModifyBtn->click();
        ASSERT_TRUE(ws().HasCompany());
    }
    // Imports through the import tab, the year dialog answered with aYear as soon as it shows.
    void import(const QString &aPath, int aYear) {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("FPrintOption")) return;
            modal->findChild<QComboBox *>(QStringLiteral("WhichYearComboBox"))->setCurrentText(QString::number(aYear));
            modal->findChild<QPushButton *>(QStringLiteral("PrtOkBtn"))->click();
        });
        answer.start(10);
        form->ImportContents->ImportFile(aPath);
    }

    QTemporaryDir root;
    QString folder;
    test::FakeWorld world;
    std::unique_ptr<TMainForm> form;
};

TEST_F(BalanceFooters, AreSummedOnceWhenTheCompanyOpensAndOnceAfterAnImport) {
    form->ModifyBtn->click();
    ASSERT_TRUE(ws().HasCompany());
    for (int i = 0; i < 3; ++i)
        ws().TableBalance->AddRecord(QStringLiteral("401%1").arg(i), 0, 100, 0, 0, i + 1, 2021, 0, 0, 0, 0,
                                     QStringLiteral("حساب"), false, QString());
    {
        SumCounter sums(db());
        reopen();
        // The year shown and the editing buffer it was copied into.
        EXPECT_EQ(sums.of("Balance"), 1);
        EXPECT_EQ(sums.of("BufBalance"), 1);
        EXPECT_EQ(form->MizanContents->BalanceModel->footerText(2), QStringLiteral("300.00"));
    }

    scriptedPrompts().clear();
    SumCounter sums(db());
    import(write("4011 150 0 150 0\r\n4012 0 150 0 150\r\n!@#$%^&* 150 150 150 150\r\n"), 2022);
    ASSERT_EQ(CompanyBalanceYears(ws()), (QStringList{QStringLiteral("2021"), QStringLiteral("2022")}));
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    EXPECT_EQ(sums.of("Balance"), 1);
    EXPECT_EQ(form->MizanContents->ComboBalance->currentText(), QStringLiteral("2022"));
    EXPECT_EQ(form->MizanContents->BalanceModel->footerText(2), QStringLiteral("150.00"));
    EXPECT_EQ(form->MizanContents->BalanceModel->footerText(3), QStringLiteral("150.00"));

    // Another year shown: its rows are summed, once.
    sums.clear();
    form->MizanContents->ComboBalance->setCurrentIndex(0);
    emit form->MizanContents->ComboBalance->activated(0);
    form->MizanContents->ShowBalances();
    EXPECT_EQ(sums.of("Balance"), 1);
    EXPECT_EQ(form->MizanContents->BalanceModel->footerText(2), QStringLiteral("300.00"));
}

}  // namespace
}  // namespace zel
