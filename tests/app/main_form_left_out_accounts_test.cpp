// An account of the trial balance that reaches no line of a statement is named: below the lines of
// the statement's screen, opened from its button, and in the closing message of a print run that
// prints the statement. A company imports its balance through the import tab, as a user does.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "company_window.h"
#include "statements/cells/fill_accounts.h"
#include "statements/cells/left_out_accounts.h"

namespace zel {
namespace {

using test::FileLine;
using test::scriptedPrompts;

struct NoLineCase {
    const char *name;
    char type;
    int statement;
    std::vector<FileLine> lines;  // balanced
    const char *total;
    std::vector<const char *> named;  // what the screen and the run's message name; none: all placed
};
// An account as the screen and the message name it: its code, side and amount held on one line.
QString NamedAsListed(const char *aAccount) { return QString::fromUtf8(aAccount).replace(u' ', QChar(QChar::Nbsp)); }
void PrintTo(const NoLineCase &aCase, std::ostream *aOut) { *aOut << aCase.name; }

const NoLineCase kCases[] = {
    // The sole establishment's form has neither retained results nor the owner's accounts.
    {"SoleEstablishment", 'A', 11,
     {{"1211", false, "70978.05"}, {"4551", false, "12000.25"}, {"4591", true, "1500"}, {"5301", true, "81478.30"}},
     "82978.30", {"1211 دائن 70,978.05", "4551 دائن 12,000.25", "4591 مدين 1,500.00"}},
    {"PartnershipRetainedResults", 'B', 11, {{"1211", false, "5000"}, {"5301", true, "5000"}}, "5000", {"1211 دائن 5,000.00"}},
    {"BranchLink", 'C', 11, {{"1811", true, "3000"}, {"1011", false, "3000"}}, "3000", {"1811 مدين 3,000.00"}},
    // The exempt establishment's short form takes the sales of goods on its other revenues; its short
    // balance sheet has no line for the suppliers.
    {"ExemptEstablishmentSales", 'J', 16, {{"7011", false, "10000"}, {"5301", true, "10000"}}, "10000", {}},
    {"ExemptEstablishmentSuppliers", 'J', 11, {{"4011", false, "1000"}, {"5301", true, "1000"}}, "1000", {"4011 دائن 1,000.00"}},
    {"EveryAccountPlaced", 'C', 11, {{"4011", false, "1000"}, {"5121", true, "1000"}}, "1000", {}},
};

class Company : protected test::CompanyWindow {
public:
    explicit Company(QChar aType) : CompanyWindow(aType) {}
    ~Company() { close(); }
    using CompanyWindow::form;
    using CompanyWindow::import;
    using CompanyWindow::onModal;
    using CompanyWindow::open;
    using CompanyWindow::openStatement;
    using CompanyWindow::previewStatements;
};

class NamedAccounts : public ::testing::TestWithParam<NoLineCase> {};

TEST_P(NamedAccounts, NamedOnTheScreenAndAfterPrinting) {
    const NoLineCase &k = GetParam();
    Company run{QLatin1Char(k.type)};
    run.open();
    run.import(k.lines, k.total);

    QString shown;
    bool visible = false;
    run.openStatement(k.statement, [&](StatementScreen &aScreen) {
        QLabel *label = aScreen.LeftOutLabel();
        ASSERT_NE(label, nullptr);
        visible = label->isVisibleTo(&aScreen);
        shown = label->text();
        if (k.type != 'A') return;
        // What the balance sheet leaves out is exactly what its assets and liabilities differ by.
        TAmount leftOut;
        for (const LeftOutColumn &column : zel::AccountsOnNoLine(aScreen.Declaration(), aScreen.Context()))
            if (!column.PreviousYear)
                for (const LeftOutAccount &account : column.Accounts) leftOut -= account.Amount;
        const ScreenAmount assets = aScreen.Cells().v(QStringLiteral("CH11_600_3"));
        const ScreenAmount liabilities = aScreen.Cells().v(QStringLiteral("CH11_790_1"));
        EXPECT_EQ(assets - liabilities, ScreenAmount(leftOut));
        EXPECT_EQ(leftOut, TAmount::fromScaled(814783000));
    });
    EXPECT_EQ(visible, !k.named.empty());
    for (const char *account : k.named) EXPECT_TRUE(shown.contains(NamedAsListed(account))) << shown.toStdString();

    scriptedPrompts().clear();
    run.previewStatements({k.statement});
    const QString said = scriptedPrompts().texts().join(u'\n');
    const QString statement = QStringLiteral("%1 %2")
                                  .arg(StatementCatalogue::FamilyLetter(*StatementCatalogue::FamilyOf(QLatin1Char(k.type))))
                                  .arg(k.statement);
    EXPECT_EQ(said.contains(statement), !k.named.empty()) << said.toStdString();
    for (const char *account : k.named) EXPECT_TRUE(said.contains(NamedAsListed(account))) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Companies, NamedAccounts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NoLineCase> &aInfo) { return std::string(aInfo.param.name); });

// The user attaches the branch link to a line through the cell's menu: the screen recomputes and names
// nothing more.
TEST(NamedAccountAttached, TheScreenStopsNamingIt) {
    Company run{QLatin1Char('C')};
    run.open();
    run.import({{"1811", true, "3000"}, {"1011", false, "3000"}}, "3000");
    run.openStatement(11, [&run](StatementScreen &aScreen) {
        ASSERT_TRUE(aScreen.LeftOutLabel()->isVisibleTo(&aScreen));
        TTasarihEdit2 *edit = aScreen.CellEdit(QStringLiteral("CH11_250_1"));
        ASSERT_NE(edit, nullptr);
        run.onModal<TFFillAccounts>([](TFFillAccounts &aDialog) {
            aDialog.AccountMemo->setPlainText(QStringLiteral("25\n181"));
            aDialog.ApplyBtn->click();
        });
        edit->Model().Enter();
        edit->PopupMenu()->actions().at(1)->trigger();
        edit->Model().Exit();
        EXPECT_EQ(edit->text(), QStringLiteral("3,000"));
        EXPECT_FALSE(aScreen.LeftOutLabel()->isVisibleTo(&aScreen)) << aScreen.LeftOutLabel()->text().toStdString();
    });
}

}  // namespace
}  // namespace zel
