#include <gtest/gtest.h>

#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/ui/folder_picker.h"

namespace zel {
namespace {

TEST(FolderPicker, TheProgramSetsTheDirectoryAndAClickOpensTheFolderClicked) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("CO1/SUB"));
    FolderPicker picker(root.path() + '/');
    QSignalSpy clicks(&picker, &FolderPicker::folderClicked);
    EXPECT_EQ(picker.directory(), QDir::cleanPath(root.path())) << "no trailing separator";
    EXPECT_EQ(clicks.count(), 0);

    picker.setDirectory(root.filePath("CO1/../CO1"));
    EXPECT_EQ(picker.directory(), root.filePath("CO1"));
    EXPECT_EQ(clicks.count(), 0) << "setting the directory is no click";

    const QModelIndex index = picker.folderModel()->index(root.filePath("CO1/SUB"));
    ASSERT_TRUE(index.isValid());
    emit picker.clicked(index);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(picker.directory(), root.filePath("CO1/SUB"));
    EXPECT_TRUE(picker.isExpanded(index));
}

}  // namespace
}  // namespace zel
