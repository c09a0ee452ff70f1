// Every statement screen lines its amounts up under their columns: a cell's caption (a rate, a
// line's own wording) takes a grid column of its own, which no other line may use for an amount, or
// that line's amounts would stand one column off their heading.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <map>
#include <set>

#include "cell_fixture.h"
#include "statements/cells/statement_screen.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/statement_dispatch.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The named captions of aScreen's grids that stand in a column another line uses for an amount.
QString CaptionsInAmountColumns(const StatementScreen &aScreen) {
    QStringList found;
    for (QGridLayout *grid : aScreen.findChildren<QGridLayout *>()) {
        std::map<int, bool> amounts;
        std::map<int, QString> captions;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            QWidget *widget = grid->itemAt(i)->widget();
            // Columns 0 and 1 hold the line number and the line's caption.
            if (!widget || columns != 1 || column < 2) continue;
            if (qobject_cast<TTasarihEdit2 *>(widget)) amounts[column] = true;
            else if (auto *label = qobject_cast<QLabel *>(widget); label && !label->objectName().isEmpty())
                captions[column] = label->objectName();
        }
        for (const auto &[column, label] : captions)
            if (amounts.count(column)) found << QStringLiteral("%1 in column %2").arg(label).arg(column);
    }
    return found.join(QStringLiteral("; "));
}

}  // namespace

TEST(StatementScreenColumns, NoCellCaptionSharesAColumnWithAnAmount) {
    scriptedPrompts();
    CellCompany c;
    RegisterBuiltStatementScreens();
    std::set<QString> classes;
    for (const StatementButtonEntry &entry : StatementButtonTable())
        for (const char *screen : entry.Screens)
            if (screen && *screen) classes.insert(QString::fromLatin1(screen));
    // Statement 29's free lines hold the provision's name in a cell, so their amounts stand one
    // column after those of the named provisions, under their own headings.
    classes.erase(QStringLiteral("TFCH29"));
    ASSERT_GT(classes.size(), 40u);
    for (const QString &name : classes) {
        const StatementScreenFactory factory = FindStatementScreen(name);
        ASSERT_TRUE(factory) << name.toStdString();
        std::unique_ptr<StatementScreen> screen(factory(c.context(), nullptr));
        screen->BuildAllPages();
        EXPECT_EQ(CaptionsInAmountColumns(*screen).toStdString(), "") << name.toStdString();
        screen->reject();
    }
}
