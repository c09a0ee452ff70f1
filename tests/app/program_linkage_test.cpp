// What only the whole program shows: its libraries linked together. Two classes of one name in two
// libraries share one destructor there, and building the declaration's page writers then broke the
// stack.
#include <gtest/gtest.h>

#include <type_traits>

#include "accounts/account_dialogs.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/cell_model.h"

namespace zel {
namespace {

TEST(ProgramLinkage, DeclarationPageWritersBuildBesideTheTrialBalanceTab) {
    EXPECT_FALSE(DeclarationPageWriters().empty());
    const PageWriter *writer = FindPageWriter(QStringLiteral("SH15P1"));
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->Name, QStringLiteral("ExportSh15P1"));
}

// The new-account dialog and the cells' account-list dialog hand back one and the same result type.
TEST(ProgramLinkage, TheAccountDialogsAndTheCellEditorShareOneModalResult) {
    using FromAccounts = decltype(TFAcctCreate::LaunchAccCreation(QString()));
    using FromCells = std::invoke_result_t<CellModel::AccountListDialog, QString, QString, QString>;
    static_assert(std::is_same_v<FromAccounts, FromCells>);
    const CellModel::AccountListDialog dialog = [](const QString &, const QString &, const QString &aCaption) {
        return FromAccounts{mrOk, aCaption};
    };
    const TStrModal result = dialog(QString(), QString(), QStringLiteral("CH11_101_1"));
    EXPECT_EQ(result.ModalResult, mrOk);
    EXPECT_EQ(result.Contents, QStringLiteral("CH11_101_1"));
}

}  // namespace
}  // namespace zel
