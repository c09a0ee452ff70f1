#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <string>

#include "platform/ui/grad_progress.h"
#include "printing/print_selection_page.h"

namespace zel {
namespace {

using L = PagesToPrintList;

class PrintSelectionPageTest : public ::testing::Test {
protected:
    void SetUp() override { page.show(); }

    QListView &list(L aList) { return *page.PagesToPrint(aList); }
    // The one list the page shows, by name; empty when none.
    std::string listOnShow() {
        std::string shown;
        for (int i = 0; i < kPagesToPrintListCount; ++i)
            if (page.PagesToPrint(L(i))->isVisible()) shown += PagesToPrintListName(L(i));
        return shown;
    }
    // A press of the space bar on an item, as the user ticks it from the keyboard.
    void toggle(L aList, int aRow) {
        QListView &view = list(aList);
        view.setCurrentIndex(view.model()->index(aRow, 0));
        QTest::keyClick(&view, Qt::Key_Space);
    }
    bool ticked(L aList, int aRow) {
        return list(aList).model()->index(aRow, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    bool printing() { return page.ScreenBtn->isEnabled() && page.PrinterBtn->isEnabled(); }
    bool printingOff() { return !page.ScreenBtn->isEnabled() && !page.PrinterBtn->isEnabled(); }

    PrintSelectionPage page;
};

TEST_F(PrintSelectionPageTest, ControlsOfTheTab) {
    EXPECT_EQ(page.BtnSelectDeselectAll->text(), QStringLiteral("اختيار جميع البيانات"));
    EXPECT_EQ(page.ScreenBtn->text(), QStringLiteral("الطبع على الشاشة"));
    EXPECT_EQ(page.PrinterBtn->text(), QStringLiteral("الطبع على الطابعة"));
    EXPECT_EQ(page.LabelMessage->text(), QStringLiteral("الرجاء الإنتظار، يتم إحتساب الأرصدة"));
    EXPECT_FALSE(page.LabelMessage->isVisible());
    EXPECT_TRUE(printingOff());
    EXPECT_EQ(listOnShow(), "");
    EXPECT_EQ(list(L::CHMODPagesToPrint).model()->rowCount(), 31);
    EXPECT_EQ(list(L::CHPagesToPrint).model()->index(1, 0).data().toString(),
              QStringLiteral("ش 11     الميزانية العمومية"));
}

TEST_F(PrintSelectionPageTest, AmendedHoldingShowsItsListAndOneTickEnablesPrinting) {
    page.ShowPagesToPrintList(u'H', true);
    EXPECT_EQ(listOnShow(), "HPagesToPrint");
    EXPECT_TRUE(printingOff());
    toggle(L::HPagesToPrint, 22);
    EXPECT_TRUE(ticked(L::HPagesToPrint, 22));
    EXPECT_TRUE(printing());
    EXPECT_EQ(page.BtnSelectDeselectAll->text(), QStringLiteral("الغاء جميع الاختيارات"));
}

TEST_F(PrintSelectionPageTest, UntickingTheOnlyTickDisablesPrintingAgain) {
    page.ShowPagesToPrintList(u'C', false);
    toggle(L::CHPagesToPrint, 4);
    ASSERT_TRUE(printing());
    toggle(L::CHPagesToPrint, 4);
    EXPECT_FALSE(ticked(L::CHPagesToPrint, 4));
    EXPECT_TRUE(printingOff());
    EXPECT_EQ(page.BtnSelectDeselectAll->text(), QStringLiteral("اختيار جميع البيانات"));
}

TEST_F(PrintSelectionPageTest, SelectAllOfAnExemptEstablishmentTicksBothListsThenClearsThem) {
    page.ShowPagesToPrintList(u'J', false);
    QTest::mouseClick(page.BtnSelectDeselectAll, Qt::LeftButton);
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(ticked(L::JPagesToPrint, row)) << row;
        EXPECT_TRUE(ticked(L::JMODPagesToPrint, row)) << row;
    }
    EXPECT_TRUE(printing());
    EXPECT_EQ(page.CountPagesToPrint(), 5);
    EXPECT_EQ(page.GradProgress1->MaxValue(), 5);

    QTest::mouseClick(page.BtnSelectDeselectAll, Qt::LeftButton);
    for (int row = 0; row < 5; ++row) {
        EXPECT_FALSE(ticked(L::JPagesToPrint, row)) << row;
        EXPECT_FALSE(ticked(L::JMODPagesToPrint, row)) << row;
    }
    EXPECT_TRUE(printingOff());
    EXPECT_EQ(page.BtnSelectDeselectAll->text(), QStringLiteral("اختيار جميع البيانات"));
}

TEST_F(PrintSelectionPageTest, TogglingTheAmendedFlagClearsTheTicksAndSwitchesLists) {
    page.ShowPagesToPrintList(u'C', false);
    toggle(L::CHPagesToPrint, 0);
    toggle(L::CHPagesToPrint, 7);
    ASSERT_TRUE(printing());

    page.ShowPagesToPrintList(u'C', true);
    EXPECT_EQ(listOnShow(), "CHMODPagesToPrint");
    EXPECT_FALSE(ticked(L::CHPagesToPrint, 0));
    EXPECT_FALSE(ticked(L::CHPagesToPrint, 7));
    EXPECT_TRUE(printingOff());
    EXPECT_EQ(page.BtnSelectDeselectAll->text(), QStringLiteral("اختيار جميع البيانات"));

    toggle(L::CHMODPagesToPrint, 3);
    ASSERT_TRUE(printing());
    page.ShowPagesToPrintList(u'C', false);
    EXPECT_EQ(listOnShow(), "CHPagesToPrint");
    EXPECT_FALSE(ticked(L::CHMODPagesToPrint, 3));
    EXPECT_TRUE(printingOff());
}

TEST_F(PrintSelectionPageTest, LumpSumProfitShowsNoListAndNeverPrints) {
    page.ShowPagesToPrintList(u'B', false);
    toggle(L::APagesToPrint, 1);
    page.ShowPagesToPrintList(u'M', false);
    EXPECT_EQ(listOnShow(), "");
    EXPECT_TRUE(printingOff());
    QTest::mouseClick(page.BtnSelectDeselectAll, Qt::LeftButton);
    EXPECT_TRUE(printingOff());
    EXPECT_EQ(page.BtnSelectDeselectAll->text(), QStringLiteral("اختيار جميع البيانات"));
    EXPECT_EQ(page.CountPagesToPrint(), 0);
}

}  // namespace
}  // namespace zel
