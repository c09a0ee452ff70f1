// The declaration tab under the offscreen platform: its check list, the items the window locks, the
// select-all toggle, the resets when a company is opened and the export button's gate.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/company/workspace.h"
#include "declaration/errors/declaration_error_list.h"
#include "declaration/export/declaration_page_table.h"
#include "declaration/export/declaration_tab.h"
#include "platform/ui/grad_progress.h"

using namespace zel;

namespace {

struct Tab {
    TZelWorkspace ws;
    DeclarationTab tab{ws, {}, [] { return QDate(2025, 3, 10); }};
    Tab() { tab.FormShow(); }
    QStringList ticked() const {
        QStringList t;
        for (int i = 0; i < tab.XMLChkList->Count(); ++i)
            if (tab.XMLChkList->Checked(i)) t << tab.XMLChkList->Item(i)->text();
        return t;
    }
};

const QStringList kAlways = {"ش  1", "ش 11", "ش 12", "ش 13", "ش 14", "ش 15", "ش 16", "ش 35", "ش 42"};

}  // namespace

TEST(DeclarationTab, CaptionsColumnsAndLockedItems) {
    Tab t;
    DeclarationCheckList &list = *t.tab.XMLChkList;
    ASSERT_EQ(list.Count(), 31);
    EXPECT_EQ(list.Item(0)->text(), QStringLiteral("ش  1"));
    EXPECT_EQ(list.Item(7)->text(), QStringLiteral("ش 18"));
    EXPECT_EQ(list.Item(30)->text(), QStringLiteral("ش 53"));
    int columns = 0;
    for (int i = 0; i < list.Count(); ++i) columns = std::max(columns, list.ColumnOf(i) + 1);
    EXPECT_EQ(columns, 7);
    EXPECT_EQ(t.ticked(), kAlways);
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Item(i)->isEnabled(), !kAlways.contains(list.Item(i)->text())) << i;
    EXPECT_EQ(t.tab.XMLValidateBtn->text(), QStringLiteral("تصدير التصاريح إلى XML"));
    EXPECT_EQ(t.tab.PrintErrorsList->text(), QStringLiteral("طبع لاتحة الأخطاء"));
    EXPECT_EQ(t.tab.XMLSelectall->toolTip(), QStringLiteral("اختيار جميع البيانات"));
    EXPECT_EQ(t.tab.CompSignDate->date(), QDate(2025, 3, 10));
    EXPECT_EQ(t.tab.Memo1->toPlainText().count('\n'), 1);
}

// Every date of the tab, the signature date among them, reads day, month and year from the left, as
// every other date on the screen does, although the tab reads right to left.
TEST(DeclarationTab, EveryDateReadsDayMonthYear) {
    Tab t;
    const QList<QDateEdit *> pickers = t.tab.findChildren<QDateEdit *>();
    EXPECT_EQ(pickers.size(), 6);
    for (const QDateEdit *picker : pickers) {
        SCOPED_TRACE(picker->objectName().toStdString());
        EXPECT_EQ(picker->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(picker->layoutDirection(), Qt::LeftToRight);
    }
    EXPECT_EQ(t.tab.CompSignDate->text(), QStringLiteral("10/03/2025"));
}

TEST(DeclarationTab, SelectAllTogglesOnlyEnabledItems) {
    Tab t;
    t.tab.FShouldSelectXML = true;
    t.tab.XMLSelectallClick();
    EXPECT_EQ(t.ticked().size(), 31);
    EXPECT_FALSE(t.tab.FShouldSelectXML);
    // Everything ticked already and the toggle set: nothing changes but the toggle.
    t.tab.FShouldSelectXML = true;
    t.tab.XMLSelectallClick();
    EXPECT_EQ(t.ticked().size(), 31);
    EXPECT_FALSE(t.tab.FShouldSelectXML);
    t.tab.XMLSelectallClick();
    EXPECT_EQ(t.ticked(), kAlways);
    EXPECT_TRUE(t.tab.FShouldSelectXML);
}

TEST(DeclarationTab, OpeningACompanyResetsTheTab) {
    Tab t;
    t.tab.ShowPrintErrorsList();
    t.tab.ShowProgress(3, 9);
    t.tab.SetResultLabel("x", true);
    t.tab.Engine().Errors().AddDeclarationError("a", "b", "c", "d");
    t.tab.Engine().Errors().AddDeclarationError("a", "b", "c", "d");
    t.tab.FShouldSelectXML = false;
    t.tab.ResetDeclarationTab();
    EXPECT_TRUE(t.tab.PrintErrorsList->isHidden());
    EXPECT_TRUE(t.tab.XMLExportProgress->isHidden());
    EXPECT_TRUE(t.tab.FileExportedTo->isHidden());
    EXPECT_TRUE(t.tab.FShouldSelectXML);
    EXPECT_EQ(t.tab.Engine().Errors().RowCount(), 1);
}

TEST(DeclarationTab, ExportButtonFollowsItsGate) {
    Tab t;
    EXPECT_TRUE(t.tab.XMLValidateBtn->isEnabled());
    t.tab.SetExportAllowed(false);
    EXPECT_FALSE(t.tab.XMLValidateBtn->isEnabled());
    t.tab.SetExportAllowed(true);
    EXPECT_TRUE(t.tab.XMLValidateBtn->isEnabled());
}

// The file the export wrote is named in the tab's result line as in the message box: its path one
// unit that reads left to right within the Arabic sentence.
TEST(DeclarationTab, TheExportedFileIsNamedWholeInTheResultLine) {
    Tab t;
    t.tab.SetResultLabel(QStringLiteral(" لقد تمّ تصدير الملف إلى /home/u/My Documents/ZelvanaForOnline_20250310.Encrypt"), true);
    EXPECT_EQ(t.tab.FileExportedTo->text().toStdString(),
              QStringLiteral(" لقد تمّ تصدير الملف إلى \u2066/\u2060home/\u2060u/\u2060My\u00A0Documents/\u2060"
                             "ZelvanaForOnline_20250310.Encrypt\u2069")
                  .toStdString());
    EXPECT_TRUE(t.tab.FileExportedTo->isVisibleTo(&t.tab));
}
