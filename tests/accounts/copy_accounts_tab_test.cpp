// The copy tab: its panels follow their check boxes, and a copy keeps its controls out of reach while it
// runs and gives them back as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "accounts/copy_accounts_tab.h"
#include "company_fixture.h"
#include "core/tables/company_tables.h"
#include "platform/ui/folder_picker.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *aEvent) override {
        if (aEvent->type() == QEvent::Paint) ++paints;
        // False lets the event go on to the widget, so the label is still painted while its paints
        // are counted.
        return false;
    }
};

class CopyTab : public ::testing::Test {
protected:
    // The folder has to exist before a picker is pointed at it. The wait matters for the paint
    // counts: a window that is not yet exposed gets no paint events.
    void SetUp() override {
        ASSERT_TRUE(QDir(root.path()).mkpath("SRC"));
        tab.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    }

    // The panels as "chart/cells", each shown (v) or hidden (-).
    std::string panels() const {
        // isHidden looks at the widget's own state, so a panel reads the same whether or not the
        // tab around it is on screen.
        return std::string(tab.CopyChartPanel->isHidden() ? "-" : "v") + '/' + (tab.CopyAccCompntPnl->isHidden() ? "-" : "v");
    }

    // The tab takes this company's workspace and the path of root, so both are declared before it:
    // they are built first and destroyed last.
    CompanyWithTables open;
    QTemporaryDir root;
    CopyAccountsTab tab{open.ws(), root.path()};
};

TEST_F(CopyTab, ThePanelsFollowTheirCheckBoxes) {
    EXPECT_EQ(panels(), "-/-");
    tab.CopyChartChbx->click();
    EXPECT_EQ(panels(), "v/-");
    tab.CopyAccChbk->click();
    EXPECT_EQ(panels(), "v/v");
    tab.CopyChartChbx->click();
    EXPECT_EQ(panels(), "-/v");

    // Ticked without a click: showing the tab sets the panels.
    tab.hide();
    // setChecked sends no clicked signal, so a tab that listened to clicks alone would still show
    // the panels as "-/v" here.
    tab.CopyChartChbx->setChecked(true);
    tab.CopyAccChbk->setChecked(false);
    tab.show();
    EXPECT_EQ(panels(), "v/-");
}

// Runs each of the two copies through three endings. The copier is replaced by a lambda that
// checks the controls from inside the run, and the checks after the click see what was given back.
TEST_F(CopyTab, ACopyRunsWithItsControlsDisabledAndGivesThemBackOnEveryPath) {
    struct Copy {
        const char *name;
        QCheckBox *box;
        FolderPicker *picker;
        QPushButton *button;
        QLabel *wait;
        // Points at the tab's own member, so assigning through it changes what the button runs.
        CopyAccountsTab::Copier *copier;
        QWidget *otherButton;
    } copies[] = {
        {"chart", tab.CopyChartChbx, tab.ChartDirListBox, tab.CopyChartBtn, tab.LabelWaitChart, &tab.ChartCopier,
         tab.CopyAccCmpntBtn},
        {"cell lists", tab.CopyAccChbk, tab.AccCompDir, tab.CopyAccCmpntBtn, tab.LabelWaitAccComp, &tab.CellListCopier,
         tab.CopyChartBtn},
    };
    enum class Ends { Done, Refused, Throws };
    for (const Copy &copy : copies) {
        // The box starts unticked, so one click ticks it and opens the panel that holds the picker
        // and the button.
        copy.box->click();
        copy.picker->setDirectory(root.filePath("SRC"));
        for (Ends ends : {Ends::Done, Ends::Refused, Ends::Throws}) {
            SCOPED_TRACE(std::string(copy.name) + " ends " + std::to_string(int(ends)));
            scriptedPrompts().clear();
            PaintCounter painted;
            // A new counter for each run starts at zero, so paints from an earlier run cannot
            // satisfy the check inside the copier.
            copy.wait->installEventFilter(&painted);
            bool ran = false;
            *copy.copier = [&](TZelWorkspace &aWs, const QString &aFolder) -> CopyOutcome {
                ran = true;
                EXPECT_EQ(&aWs, &open.ws());
                EXPECT_EQ(aFolder, root.filePath("SRC"));
                // overrideCursor is null when no cursor is set, so it is tested before its shape
                // is read.
                EXPECT_TRUE(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
                EXPECT_FALSE(copy.box->isEnabled());
                EXPECT_FALSE(copy.picker->isEnabled());
                EXPECT_FALSE(copy.button->isEnabled());
                EXPECT_TRUE(copy.otherButton->isEnabled()) << "the other copy's controls stay";
                EXPECT_TRUE(copy.wait->isVisible());
                EXPECT_GT(painted.paints, 0) << "the wait label is painted before the work";
                // Leaves the copier without an outcome. The tab has to catch this, show the text
                // and still restore the cursor and the controls.
                if (ends == Ends::Throws) throw std::runtime_error("engine gone");
                if (ends == Ends::Refused) return {CopyOutcome::Refused, "refused here", 0};
                return {CopyOutcome::Done, QString(), 3};
            };
            copy.button->click();
            copy.wait->removeEventFilter(&painted);
            // The checks in the lambda prove nothing if the button never called it, so the call
            // itself is checked.
            EXPECT_TRUE(ran);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_TRUE(copy.box->isEnabled());
            EXPECT_TRUE(copy.picker->isEnabled());
            EXPECT_TRUE(copy.button->isEnabled());
            EXPECT_TRUE(copy.wait->isHidden());
            // A finished copy prompts nothing, even with a count of 3. A refusal shows its own
            // message and an exception shows its what() text.
            const QStringList expected = ends == Ends::Done      ? QStringList()
                                         : ends == Ends::Refused ? QStringList{"refused here"}
                                                                 : QStringList{"engine gone"};
            EXPECT_EQ(scriptedPrompts().texts(), expected);
        }
    }

    // A control disabled before the copy is disabled after it.
    tab.CopyChartChbx->setEnabled(false);
    // A default outcome is enough, since only the state of the controls is looked at afterwards.
    tab.ChartCopier = [](TZelWorkspace &, const QString &) { return CopyOutcome{}; };
    tab.CopyChartBtn->click();
    EXPECT_FALSE(tab.CopyChartChbx->isEnabled());
    EXPECT_TRUE(tab.CopyChartBtn->isEnabled());
}

TEST_F(CopyTab, TheChartButtonCopiesFromThePickedFolderAndShowsARefusal) {
    // This row tells the two results apart: it is still there after the refusal and gone after the
    // real copy.
    open.AddChart("401", "Suppliers");
    tab.CopyChartChbx->click();
    scriptedPrompts().clear();
    tab.ChartDirListBox->setDirectory(root.filePath("SRC"));
    tab.CopyChartBtn->click();
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{"الشركة التي سيتمّ نسخ المعلومات منها ليست شركة زلفانا"});
    EXPECT_EQ(open.Count("Chart"), 1);

    // The same folder once it holds a company with a chart.
    QFile definition(root.filePath("SRC/SRC.XML"));
    ASSERT_TRUE(definition.open(QIODevice::WriteOnly));
    definition.write("<ZELVANACOMPANYDEFINITION>\r\n");
    // Closed before the button is pressed, so that the text is in the file when the copy looks at
    // the folder.
    definition.close();
    {
        // PublicTable takes no company, so the source is made current while its chart is created
        // and filled. The open company is remembered here to be put back for the copy.
        TableCompany *current = CurrentCompany();
        TableCompany source("SRC", root.filePath("SRC"));
        SetCurrentCompany(&source);
        std::unique_ptr<TTableChart> chart(TTableChart::PublicTable());
        chart->append();
        chart->FldWrString(TTableChart::CODE, "60");
        chart->FldWrString(TTableChart::NAME, "Purchases");
        chart->post();
        // The table is released while its company is still alive and current.
        chart.reset();
        // Has to come before the block ends: source is destroyed there, and the current company
        // would be left pointing at it.
        SetCurrentCompany(current);
    }
    scriptedPrompts().clear();
    tab.CopyChartBtn->click();
    EXPECT_TRUE(scriptedPrompts().texts().isEmpty());
    // The chart is replaced, not merged: 401 is gone. Joining the rows into one text makes an
    // extra row show up as well as a wrong one.
    EXPECT_EQ(open.Raw("SELECT group_concat(CODE || '=' || NAME) FROM Chart"), "60=Purchases");
}

}  // namespace
