/*
 * Checks that OpenHelpDocument finds ZelvanaHelp.pdf in the folder it is given and passes its file
 * URL to the desktop, and that it returns false otherwise. One temporary folder goes through three
 * states: empty, holding a folder of that name, then holding the file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/main/help_document.h"
#include "recording_opener.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

TEST(HelpDocument, OpensTheDocumentBesideTheProgramOrSaysItIsMissing) {
    test::RecordingOpener desktop;
    const std::vector<QUrl> &opened = desktop.opened;
    QTemporaryDir folder;

    EXPECT_FALSE(OpenHelpDocument(folder.path()));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(test::scriptedPrompts().texts(), QStringList(QStringLiteral("Please reinstall Zelvana, some files are missing")));

    // A folder of that name is not the document.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ZelvanaHelp.pdf")));
    EXPECT_FALSE(OpenHelpDocument(folder.path()));
    // The folder has to go before a file can take its name.
    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("ZelvanaHelp.pdf")));

    QFile pdf(folder.filePath(QStringLiteral("ZelvanaHelp.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // Left empty on purpose: the document's content plays no part.
    pdf.close();
    test::scriptedPrompts().clear();
    EXPECT_TRUE(OpenHelpDocument(folder.path()));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(folder.filePath(QStringLiteral("ZelvanaHelp.pdf"))));
    EXPECT_TRUE(test::scriptedPrompts().all().empty());
}

}  // namespace
}  // namespace zel
