// The data-aware grid: its model over a cursor (rows, current row both ways, other cursors' posts,
// edits, pending records, footers, lookups, row styles), the query model, the grid's key rules and
// the type-ahead search.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/dataset/cursor.h"
#include "platform/dataset/query.h"
#include "platform/dataset/schema.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/screen_fonts.h"
#include "platform/ui/type_ahead.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::dataset;

namespace {

// A small trial balance ("Rows") and a chart ("Accts") in one database.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = Connection::open(dir.filePath(QStringLiteral("company.db")));
        schema::CreateTable(*db, QStringLiteral("Rows"),
                            {{"LINE", FieldType::Integer, 0}, {"ACC", FieldType::String, 9},
                             {"DEBIT", FieldType::Float, 0}, {"CREDIT", FieldType::Float, 0},
                             {"FLAG", FieldType::Boolean, 0}});
        schema::CreateIndex(*db, QStringLiteral("Rows"), {"PRIMARY", {"LINE"}, IndexOption::Primary | IndexOption::Unique});
        schema::CreateIndex(*db, QStringLiteral("Rows"), {"ByAcc", {"ACC"}, {}});
        schema::CreateTable(*db, QStringLiteral("Accts"), {{"CODE", FieldType::String, 9}, {"NAME", FieldType::String, 40}});
        schema::CreateIndex(*db, QStringLiteral("Accts"), {"PRIMARY", {"CODE"}, IndexOption::Primary | IndexOption::Unique});
        rows = open(QStringLiteral("Rows"));
        accts = open(QStringLiteral("Accts"));
        for (const char *code : {"401", "411", "512"}) {
            accts->append();
            accts->setValue("CODE", code);
            accts->setValue("NAME", QStringLiteral("n") + code);
            accts->post();
        }
        add(*rows, 1, "401", 100, 0);
        add(*rows, 2, "512", 0, 40.5);
        add(*rows, 3, "999", 7.25, 0, true);  // no such account
        add(*rows, 4, "401", 0, 66.75);
    }

    std::unique_ptr<Cursor> open(const QString &table, const QString &index = QStringLiteral("PRIMARY")) {
        auto c = std::make_unique<Cursor>();
        c->setConnection(db);
        c->setTableName(table);
        c->setIndexName(index);
        c->open();
        return c;
    }

    static void add(Cursor &c, int line, const char *acc, double debit, double credit, bool flag = false) {
        c.append();
        c.setValue("LINE", line);
        c.setValue("ACC", acc);
        c.setValue("DEBIT", debit);
        c.setValue("CREDIT", credit);
        c.setValue("FLAG", flag);
        c.post();
    }

    static QList<GridColumn> columns() {
        GridColumn acc;
        acc.field = "ACC";
        acc.title = "Account";
        acc.lookup = GridLookup{"Accts", "CODE", "CODE", "ACC", nullptr};
        acc.footer = FooterKind::Text;
        acc.footerText = QStringLiteral("مجاميع");
        GridColumn debit;
        debit.field = "DEBIT";
        debit.title = "DB";
        debit.footer = FooterKind::Sum;
        debit.format = [](const QVariant &v) { return QStringLiteral("[%1]").arg(v.toDouble(), 0, 'f', 2); };
        GridColumn credit;
        credit.field = "CREDIT";
        credit.title = "CR";
        credit.footer = FooterKind::Sum;
        GridColumn line;
        line.field = "LINE";
        line.title = "Line";
        line.readOnly = true;
        return {acc, debit, credit, line};
    }

    std::unique_ptr<DatasetTableModel> model(Cursor &c) {
        auto m = std::make_unique<DatasetTableModel>();
        m->setColumns(columns());
        m->setCursor(&c);
        return m;
    }

    QStringList column(const DatasetTableModel &m, int col) {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r) out << m.displayText(r, col);
        return out;
    }

    QTemporaryDir dir;
    std::shared_ptr<Connection> db;
    std::unique_ptr<Cursor> rows, accts;
};

TEST_F(GridFixture, ModelShowsTheRangeInIndexOrderAndItsCurrentRowFollowsTheCursorBothWays) {
    auto m = model(*rows);
    EXPECT_EQ(column(*m, 3), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(*m, 1), QStringList({"[100.00]", "[0.00]", "[7.25]", "[0.00]"}));
    EXPECT_EQ(m->headerData(2, Qt::Vertical).toString(), "3");  // record numbers
    EXPECT_EQ(m->currentRow(), 3);  // the cursor stands on the row it posted last

    QSignalSpy moved(m.get(), &GridModel::currentRowChanged);
    rows->first();
    EXPECT_EQ(m->currentRow(), 0);
    rows->next();
    rows->next();
    EXPECT_EQ(m->currentRow(), 2);
    rows->last();
    EXPECT_EQ(m->currentRow(), 3);
    EXPECT_EQ(moved.count(), 4);

    // The cursor follows the model, near and far, and keeps notifying its other listeners.
    QSignalSpy notified(rows.get(), &Cursor::dataChanged);
    for (int target : {2, 0, 3, 1}) {
        m->setCurrentRow(target);
        EXPECT_EQ(rows->value("LINE").toInt(), target + 1);
        EXPECT_EQ(m->currentRow(), target);
    }
    EXPECT_GE(notified.count(), 4);

    // Equal keys of a non-unique order: the cursor lands on the very row asked for.
    rows->setIndexName(QStringLiteral("ByAcc"));
    EXPECT_EQ(column(*m, 3), QStringList({"1", "4", "2", "3"}));
    m->setCurrentRow(1);
    EXPECT_EQ(rows->value("LINE").toInt(), 4);
    m->setCurrentRow(0);
    EXPECT_EQ(rows->value("LINE").toInt(), 1);

    // A range is what the model shows; reading it leaves the cursor where it stood.
    rows->setRange({"401"});
    rows->next();
    EXPECT_EQ(column(*m, 3), QStringList({"1", "4"}));
    EXPECT_EQ(m->currentRow(), 1);
    m->refresh();
    EXPECT_EQ(rows->value("LINE").toInt(), 4);
    EXPECT_EQ(m->currentRow(), 1);
    rows->cancelRange();
    EXPECT_EQ(m->rowCount(), 4);
}

TEST_F(GridFixture, ARowPostedThroughAnotherCursorAppearsAfterTheChangeNotification) {
    auto m = model(*rows);
    auto other = open(QStringLiteral("Rows"));
    add(*other, 5, "411", 1, 0);
    EXPECT_EQ(m->rowCount(), 4);  // nothing told the model yet
    rows->refresh();
    EXPECT_EQ(column(*m, 3), QStringList({"1", "2", "3", "4", "5"}));

    // Held-back notifications: one update when the controls come back.
    QSignalSpy resets(m.get(), &QAbstractItemModel::modelReset);
    rows->disableControls();
    rows->last();
    rows->deleteRecord();
    rows->first();
    EXPECT_EQ(m->rowCount(), 5);
    rows->enableControls();
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(m->currentRow(), 0);
}

TEST_F(GridFixture, EditsWriteThroughTheCursorAndPendingRecordsShowAsALastRow) {
    auto m = model(*rows);
    EXPECT_TRUE(m->setData(m->index(1, 1), "12.5"));
    EXPECT_EQ(rows->state(), DataSetState::Browse);
    EXPECT_EQ(rows->value("LINE").toInt(), 2);
    EXPECT_DOUBLE_EQ(rows->value("DEBIT").toDouble(), 12.5);
    EXPECT_EQ(m->displayText(1, 1), "[12.50]");
    EXPECT_FALSE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(m->index(0, 3), "9"));

    // Left pending: the row shows the unposted value, the footers count it, leaving the row posts it.
    m->setPostEachEdit(false);
    EXPECT_TRUE(m->setData(m->index(2, 2), "3"));
    EXPECT_EQ(rows->state(), DataSetState::Edit);
    EXPECT_EQ(m->displayText(2, 2), "3");
    EXPECT_EQ(m->footerScaled(2), 1102500);
    m->setCurrentRow(0);
    EXPECT_EQ(rows->state(), DataSetState::Browse);
    auto check = open(QStringLiteral("Rows"));
    ASSERT_TRUE(check->findKey({3}));
    EXPECT_DOUBLE_EQ(check->value("CREDIT").toDouble(), 3);

    // A new record is a last row until it is posted into its place, or cancelled.
    rows->append();
    ASSERT_EQ(m->rowCount(), 5);
    EXPECT_TRUE(m->isPendingRow(4));
    EXPECT_EQ(m->currentRow(), 4);
    EXPECT_EQ(m->headerData(4, Qt::Vertical).toString(), "*");
    rows->setValue("LINE", 0);
    rows->setValue("DEBIT", 1);
    EXPECT_EQ(m->displayText(4, 1), "[1.00]");
    rows->post();
    EXPECT_EQ(column(*m, 3), QStringList({"0", "1", "2", "3", "4"}));
    EXPECT_EQ(m->currentRow(), 0);
    rows->append();
    rows->cancel();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_FALSE(m->isPendingRow(5));
}

TEST_F(GridFixture, FootersGiveSumsAndTextsAndFollowTheData) {
    auto m = model(*rows);
    EXPECT_EQ(m->footerText(0), QStringLiteral("مجاميع"));
    EXPECT_EQ(m->footerScaled(1), 1072500);  // 100 + 7.25
    EXPECT_DOUBLE_EQ(m->footerValue(2), 107.25);
    EXPECT_EQ(m->footerText(1), "[107.25]");  // the column's own format
    EXPECT_EQ(m->footerText(2), "107.25");
    EXPECT_EQ(m->footerText(3), "");
    EXPECT_TRUE(m->hasFooters());

    QSignalSpy changed(m.get(), &GridModel::footersChanged);
    rows->setRange({});
    rows->setIndexName(QStringLiteral("ByAcc"));
    rows->setRange({"401"});
    EXPECT_EQ(m->footerScaled(1), 1000000);
    EXPECT_GE(changed.count(), 1);
    rows->cancelRange();
    rows->first();
    rows->deleteRecord();  // the first row in account order: line 1, debit 100
    EXPECT_EQ(m->footerScaled(1), 72500);
}

TEST_F(GridFixture, LookupColumnsShowTheOtherTablesCodeAndWriteTheKeyField) {
    auto m = model(*rows);
    // 999 is in no account: empty. Another cursor's range on the chart changes nothing.
    accts->setRange({"512"});
    m->refreshLookups();
    EXPECT_EQ(column(*m, 0), QStringList({"401", "512", "", "401"}));
    EXPECT_TRUE(m->isLookupColumn(0));
    EXPECT_FALSE(m->isLookupColumn(1));
    EXPECT_EQ(m->lookupList(0), QStringList({"401", "411", "512"}));

    EXPECT_TRUE(m->setData(m->index(2, 0), "411"));
    EXPECT_EQ(rows->value("LINE").toInt(), 3);
    EXPECT_EQ(rows->value("ACC").toString(), "411");
    EXPECT_EQ(m->displayText(2, 0), "411");
    EXPECT_FALSE(m->setData(m->index(2, 0), "777"));  // not in the list
    EXPECT_EQ(rows->value("ACC").toString(), "411");

    // An account added to the chart shows as soon as the rows are read again.
    add(*rows, 9, "600", 0, 0);
    EXPECT_EQ(m->displayText(4, 0), "");
    accts->append();
    accts->setValue("CODE", "600");
    accts->post();
    rows->refresh();
    EXPECT_EQ(m->displayText(4, 0), "600");
    EXPECT_TRUE(m->lookupList(0).contains("600"));
}

TEST_F(GridFixture, TheRowStyleHookColoursRows) {
    auto m = model(*rows);
    m->setRowStyleHook([](const DatasetTableModel &aModel, int aRow, GridRowStyle &aStyle) {
        if (aModel.value(aRow, "FLAG").toBool()) aStyle.foreground = QColor(Qt::red);
    });
    for (int r = 0; r < m->rowCount(); ++r) {
        SCOPED_TRACE(r);
        const QVariant fg = m->data(m->index(r, 1), Qt::ForegroundRole);
        EXPECT_EQ(fg.isValid(), r == 2);
        if (fg.isValid()) {
            EXPECT_EQ(fg.value<QColor>(), QColor(Qt::red));
        }
    }
}

TEST_F(GridFixture, ACursorThatGoesAwayEmptiesTheModel) {
    auto m = model(*rows);
    rows.reset();
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(m->currentRow(), -1);
    EXPECT_EQ(m->footerScaled(1), 0);
}

// Sums are exact in ten-thousandths, however the stored doubles would add up, and the record being
// edited counts with its unposted amount in place of the stored one until the edit ends.
TEST_F(GridFixture, FootersAreExactSumsOfTheStoredAmountsAndTheUnpostedOnes) {
    const struct {
        const char *acc;
        std::vector<double> debits;
        qint64 sum;  // in ten-thousandths
    } cases[] = {
        {"A1", std::vector<double>(10, 0.1), 10000},  // ten tenths add up to one, not 0.9999999999999999
        {"A2", {1234.5678, 0.0001, -0.0001}, 12345678},
        {"A3", {0.3333, 0.3333, 0.3334}, 10000},
        {"A4", {99999999999.9999, 99999999999.9999}, 1999999999999998},
        {"A5", {123456789012.3456, -0.0006, -123456789012.345}, 0},
        {"A6", {-5.5, -0.0001}, -55001},
        {"A7", {}, 0},
    };
    // A stored NULL counts as nothing.
    db->exec(QStringLiteral("INSERT INTO \"Rows\" (LINE, ACC, DEBIT, CREDIT) VALUES (99, 'A2', NULL, NULL)"));
    int line = 100;
    for (const auto &c : cases)
        for (double d : c.debits) add(*rows, ++line, c.acc, d, 0);
    rows->setIndexName(QStringLiteral("ByAcc"));
    auto m = model(*rows);
    m->setPostEachEdit(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.acc);
        rows->setRange({c.acc});
        EXPECT_EQ(m->footerScaled(1), c.sum);
        EXPECT_EQ(m->footerScaled(2), 0);
        if (c.debits.empty()) continue;
        // Editing the last row: its new amount in place of its stored one; cancelled, the stored sum.
        const int last = m->rowCount() - 1;
        const qint64 stored = qint64(std::nearbyint(static_cast<long double>(c.debits.back()) * 10000));
        ASSERT_TRUE(m->setData(m->index(last, 1), "0.0007"));
        EXPECT_EQ(rows->state(), DataSetState::Edit);
        EXPECT_EQ(m->footerScaled(1), c.sum - stored + 7);
        rows->cancel();
        EXPECT_EQ(m->footerScaled(1), c.sum);
        // A new record counts too, until it is cancelled.
        rows->append();
        rows->setValue("DEBIT", 0.0003);
        rows->setValue("ACC", c.acc);
        rows->setValue("LINE", 999);
        EXPECT_EQ(m->footerScaled(1), c.sum + 3);
        rows->cancel();
        EXPECT_EQ(m->footerScaled(1), c.sum);
    }
}

// Rows are read a block at a time as they are asked for, in any order: each shows what a walk of the
// cursor reads, equal keys across blocks keep their order, and far rows put the cursor on the very
// record; a write read again shows at once.
TEST_F(GridFixture, RowsReadAsAskedShowWhatTheCursorWalks) {
    Transaction tx(*db);
    for (int i = 0; i < 700; ++i) add(*rows, 1000 + (i * 379) % 700, i % 3 ? "777" : "778", i * 0.0001, i % 7 ? 0 : 1.5, i % 5 == 0);
    tx.commit();
    rows->setIndexName(QStringLiteral("ByAcc"));
    rows->setRange({"777"});
    QList<QVariantList> walked;
    for (rows->first(); !rows->eof(); rows->next()) {
        QVariantList values;
        for (int f = 0; f < rows->fieldCount(); ++f) values << rows->value(f);
        walked << values;
    }
    ASSERT_EQ(walked.size(), 466);
    auto m = model(*rows);
    ASSERT_EQ(m->rowCount(), walked.size());
    const QStringList fields{"LINE", "ACC", "DEBIT", "CREDIT", "FLAG"};
    const auto check = [&](int aRow) {
        SCOPED_TRACE(aRow);
        for (int f = 0; f < fields.size(); ++f) EXPECT_EQ(m->value(aRow, fields[f]), walked[aRow][f]) << fields[f].toStdString();
    };
    for (int r = m->rowCount() - 1; r >= 0; r -= 3) check(r);
    for (int r : {0, 465, 64, 63, 300, 1, 200, 128, 127, 400}) check(r);
    for (int r = 0; r < m->rowCount(); ++r) check(r);

    // Equal keys everywhere: moving the cursor by the model lands on the record of the row.
    for (int target : {400, 3, 250, 130, 465, 0}) {
        m->setCurrentRow(target);
        EXPECT_EQ(rows->value("LINE"), walked[target][0]) << target;
        EXPECT_EQ(m->currentRow(), target);
    }

    // Written through another cursor: the rows read again show it.
    auto other = open(QStringLiteral("Rows"));
    ASSERT_TRUE(other->findKey({walked[300][0]}));
    other->edit();
    other->setValue("DEBIT", 12.3456);
    other->post();
    rows->refresh();
    EXPECT_DOUBLE_EQ(m->value(300, "DEBIT").toDouble(), 12.3456);
    EXPECT_EQ(m->footerScaled(1), [&] {
        qint64 sum = 0;
        for (int r = 0; r < walked.size(); ++r)
            sum += qint64(std::nearbyint(static_cast<long double>(r == 300 ? 12.3456 : walked[r][2].toDouble()) * 10000));
        return sum;
    }());
}

// ---- the grid ----

class GridViewTest : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        rows->first();
        m = model(*rows);
        grid.setGridModel(m.get());
        grid.resize(600, 300);
        grid.setFootersVisible(true);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
    }

    void key(int aKey, Qt::KeyboardModifiers aModifiers = {}) { QTest::keyClick(&grid, Qt::Key(aKey), aModifiers); }

    std::unique_ptr<DatasetTableModel> m;
    DataGrid grid;
};

TEST_F(GridViewTest, OptionSetsAndLayout) {
    EXPECT_EQ(grid.layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(grid.verticalHeader()->isVisible());
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    key(Qt::Key_5);  // browsing: no editor
    EXPECT_EQ(grid.cellEditor(), nullptr);
    // A key the grid has no use for goes on to its parents (Escape closes a dialog).
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &escape);
    EXPECT_FALSE(escape.isAccepted());
    grid.setMode(DataGrid::Mode::Editing);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_TRUE(grid.editTriggers() & QAbstractItemView::AnyKeyPressed);

    // The footer row lies under the cells, each footer cell under its column.
    const QRect viewport = grid.viewport()->geometry();
    EXPECT_EQ(grid.footer()->geometry().top(), viewport.bottom() + 1);
    EXPECT_GT(grid.footer()->height(), 0);
    for (int c = 0; c < m->columnCount(); ++c) {
        SCOPED_TRACE(c);
        const QRect cell = grid.visualRect(m->index(0, c));
        EXPECT_EQ(grid.footer()->cellRect(c).left(), cell.left());
        EXPECT_EQ(grid.footer()->cellRect(c).width(), grid.horizontalHeader()->sectionSize(c));
    }
}

TEST_F(GridViewTest, TheViewAndTheCursorShareTheCurrentRow) {
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(rows->value("LINE").toInt(), 3);
    rows->first();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    grid.setCurrentIndex(m->index(3, 1));
    EXPECT_EQ(rows->value("LINE").toInt(), 4);
}

TEST_F(GridViewTest, KeyHookReplacesSwallowsAndRedirectsKeys) {
    grid.setMode(DataGrid::Mode::Editing);
    std::vector<DataGrid::Key> seen;
    grid.setKeyHook([&](const DataGrid::Key &k) {
        seen.push_back(k);
        if (k.key == Qt::Key_X) return DataGrid::KeyDecision::swallow();
        if (k.key == Qt::Key_Down && k.row == 0) return DataGrid::KeyDecision::replace(Qt::Key_Tab);
        if (k.key == Qt::Key_F5) return DataGrid::KeyDecision::moveTo(2);
        if (k.key == Qt::Key_Up) {
            DataGrid::KeyDecision d = DataGrid::KeyDecision::replace(Qt::Key_Left);
            d.column = 1;
            return d;
        }
        return DataGrid::KeyDecision::pass();
    });
    grid.setCurrentIndex(m->index(0, 0));
    key(Qt::Key_Down);  // becomes Tab: next column, same row
    EXPECT_EQ(grid.currentIndex(), m->index(0, 1));
    key(Qt::Key_X);  // swallowed: no editor opens
    EXPECT_EQ(grid.cellEditor(), nullptr);
    key(Qt::Key_F5);
    EXPECT_EQ(grid.currentIndex(), m->index(0, 2));
    key(Qt::Key_Return);  // Enter acts as Tab
    EXPECT_EQ(grid.currentIndex(), m->index(0, 3));
    key(Qt::Key_Return);  // past the last column: the next row
    EXPECT_EQ(grid.currentIndex(), m->index(1, 0));
    EXPECT_EQ(rows->value("LINE").toInt(), 2);

    // Keys typed into a cell editor pass the hook too.
    grid.setCurrentIndex(m->index(1, 1));
    key(Qt::Key_7);
    ASSERT_NE(grid.cellEditor(), nullptr);
    const size_t before = seen.size();
    QTest::keyClick(grid.cellEditor(), Qt::Key_X);
    QTest::keyClick(grid.cellEditor(), Qt::Key_8);
    EXPECT_EQ(seen.size(), before + 2);
    EXPECT_TRUE(seen.back().inEditor);
    EXPECT_EQ(qobject_cast<QLineEdit *>(grid.cellEditor())->text(), "78");
    // Up is moved to column 1 and the replacement Left goes on from there: the edit is written first.
    QTest::keyClick(grid.cellEditor(), Qt::Key_Up);
    EXPECT_EQ(grid.cellEditor(), nullptr);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_DOUBLE_EQ(rows->value("DEBIT").toDouble(), 78);
}

TEST_F(GridViewTest, APendingRowPostedByProgramStaysTheCurrentRow) {
    grid.setMode(DataGrid::Mode::Editing);
    m->setPostEachEdit(false);
    rows->last();
    rows->append();
    rows->setValue("LINE", 9);
    rows->setValue("ACC", "512");
    ASSERT_EQ(m->rowCount(), 5);
    grid.setCurrentIndex(m->index(4, 1));
    // Posted where the program sees fit (an entry rule), not by the grid leaving the row.
    rows->post();
    EXPECT_EQ(rows->value("LINE").toInt(), 9) << "the cursor stays on the posted record";
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->currentRow(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 4);
}

TEST_F(GridViewTest, TabInAWindowWithOtherControlsStaysInTheGrid) {
    // A parent with a button after the grid: the focus chain would take Tab away.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    DataGrid inner;
    inner.setGridModel(m.get());
    inner.setMode(DataGrid::Mode::Editing);
    layout->addWidget(&inner);
    layout->addWidget(new QPushButton(QStringLiteral("next"), &window));
    int tabs = 0;
    inner.setKeyHook([&](const DataGrid::Key &k) {
        if (k.key == Qt::Key_Tab) ++tabs;
        return DataGrid::KeyDecision::pass();
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    inner.setFocus();
    inner.setCurrentIndex(m->index(0, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &inner);
    EXPECT_EQ(inner.currentIndex(), m->index(0, 1));
    EXPECT_EQ(tabs, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(inner.currentIndex(), m->index(0, 0));

    // A column-exit handler that reads the rows again leaves the grid in the column it went to.
    QObject::connect(&inner, &DataGrid::columnExited, &inner, [&] { m->refresh(); });
    rows->first();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(inner.currentIndex().column(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(inner.currentIndex().column(), 2);

    // An edit whose handler reads the rows again (and so lets go of the editor) keeps the keys in the grid.
    QObject::connect(&inner, &DataGrid::fieldEdited, &inner, [&] { m->refresh(); });
    inner.setCurrentIndex(m->index(0, 1));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    ASSERT_NE(inner.cellEditor(), nullptr);
    QTest::keyClick(inner.cellEditor(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &inner);
    inner.setGridModel(nullptr);
}

TEST_F(GridViewTest, DownOnTheLastRowAndCtrlDeleteCallTheirHooksWhileEditing) {
    int appended = 0, deleted = 0;
    grid.setAppendHook([&] {
        ++appended;
        rows->append();
    });
    grid.setDeleteHook([&] { ++deleted; });
    QSignalSpy entered(&grid, &DataGrid::columnEntered), exited(&grid, &DataGrid::columnExited);
    grid.setCurrentIndex(m->index(3, 0));
    key(Qt::Key_Down);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(appended + deleted, 0);  // browsing

    grid.setMode(DataGrid::Mode::Editing);
    grid.setCurrentIndex(m->index(3, 1));
    EXPECT_EQ(exited.count(), 1);
    EXPECT_EQ(exited.last().at(0).toInt(), 0);
    EXPECT_EQ(entered.last().at(0).toInt(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(appended, 1);
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(grid.currentIndex(), m->index(4, 1));  // on the new row, same column
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(deleted, 1);
}

TEST_F(GridViewTest, LookupListsOpenByProgramAndChoosingWritesTheKey) {
    QSignalSpy edited(&grid, &DataGrid::fieldEdited);
    grid.setCurrentIndex(m->index(2, 0));
    EXPECT_FALSE(grid.openLookupList());  // browsing: no lists
    grid.setMode(DataGrid::Mode::Editing);
    grid.setCurrentIndex(m->index(2, 1));
    EXPECT_FALSE(grid.openLookupList());  // not a lookup column
    grid.setCurrentIndex(m->index(2, 0));
    ASSERT_TRUE(grid.openLookupList());
    auto *combo = qobject_cast<QComboBox *>(grid.cellEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(combo->count(), 3);
    combo->hidePopup();
    combo->setCurrentIndex(combo->findText("512"));
    emit combo->activated(combo->currentIndex());
    EXPECT_EQ(rows->value("LINE").toInt(), 3);
    EXPECT_EQ(rows->value("ACC").toString(), "512");
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 0);
}

TEST_F(GridViewTest, AnEditorLetGoWhileItHasTheFocusLeavesTheFocusInTheGrid) {
    // As in a window: other controls follow the grid in the focus chain.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *inWindow = new DataGrid(&window);
    layout->addWidget(inWindow);
    layout->addWidget(new QPushButton(QStringLiteral("next"), &window));
    grid.hide();
    inWindow->setGridModel(m.get());
    inWindow->setMode(DataGrid::Mode::Editing);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    inWindow->setCurrentIndex(m->index(2, 0));
    ASSERT_TRUE(inWindow->openLookupList());
    auto *list = qobject_cast<QComboBox *>(inWindow->cellEditor());
    ASSERT_NE(list, nullptr);
    list->hidePopup();
    ASSERT_TRUE(list->hasFocus());
    // The rows read again under the open list (a choice from it reads them again).
    m->refresh();
    EXPECT_EQ(inWindow->cellEditor(), nullptr);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == inWindow || inWindow->isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "none");
}

TEST(ShowsAsNumber, NumbersAsTheScreensShowThem) {
    const std::pair<const char *, bool> cases[] = {
        {"1,000.50", true}, {"(1,000.50)", true}, {"-12", true}, {"15.5%", true}, {"05/03/2024", true}, {"512", true},
        {"\u2066> 922,337,203,685,477.00\u2069", true}, {"", false}, {".", false}, {"4511DB", false},
        {"\u0645\u062c\u0627\u0645\u064a\u0639", false}, {"[100.00]", false}};
    for (const auto &[text, number] : cases) EXPECT_EQ(ShowsAsNumber(QString::fromUtf8(text)), number) << text;
}

// Naskh's full stop reads as a comma on screen: number cells, their editor and the footers' sums are
// drawn in the number font at the grid's size; texts keep the grid's font.
TEST_F(GridViewTest, NumbersAreShownAndTypedInTheNumberFont) {
    grid.setFont(ScreenFont());
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    QStyleOptionViewItem asNumber = option;
    asNumber.font = NumberFont(grid.font());
    const auto hint = [&](const QStyleOptionViewItem &aOption, int aRow, int aColumn) {
        return grid.itemDelegate()->sizeHint(aOption, m->index(aRow, aColumn));
    };
    ASSERT_EQ(m->displayText(1, 2), "40.5");
    EXPECT_EQ(hint(option, 1, 2), hint(asNumber, 1, 2));
    ASSERT_EQ(m->displayText(0, 1), "[100.00]");
    EXPECT_NE(hint(option, 0, 1), hint(asNumber, 0, 1)) << "a text keeps the grid's font";

    grid.setMode(DataGrid::Mode::Editing);
    grid.setCurrentIndex(m->index(1, 2));
    key(Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(grid.cellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->font().families(), QStringList{"Noto Sans"});
    EXPECT_EQ(editor->font().pointSize(), ScreenFont().pointSize());
}

// Qt's warnings while a test runs, for the faults Qt only reports in its log.
class WarningLog {
public:
    WarningLog() : m_previous(qInstallMessageHandler(&WarningLog::record)) { lines().clear(); }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    static QStringList &lines() {
        static QStringList seen;
        return seen;
    }

private:
    static void record(QtMsgType, const QMessageLogContext &, const QString &aText) { lines() << aText; }
    QtMessageHandler m_previous;
};

TEST_F(GridViewTest, AnEditorTheViewClosedItselfIsNeverCommittedAgain) {
    grid.setMode(DataGrid::Mode::Editing);
    // As the trial-balance buffer: the row is posted when the grid leaves it.
    m->setPostEachEdit(false);
    WarningLog log;
    const auto openEditor = [&](int aRow) {
        grid.setCurrentIndex(m->index(aRow, 1));
        key(Qt::Key_7);
        return grid.cellEditor();
    };
    const struct {
        const char *how;
        std::function<void(QWidget *)> close;
    } ways[] = {
        {"Escape in the editor", [](QWidget *aEditor) { QTest::keyClick(aEditor, Qt::Key_Escape); }},
        {"another cell chosen", [&](QWidget *) { grid.setCurrentIndex(m->index(0, 2)); }},
        {"the rows read again", [&](QWidget *) { m->refresh(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        QWidget *editor = openEditor(1);
        ASSERT_NE(editor, nullptr);
        way.close(editor);
        // The released editor still exists until the event loop deletes it.
        EXPECT_EQ(grid.cellEditor(), nullptr);
        grid.commitEditor();
        key(Qt::Key_Tab);
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('|')).toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The grid's own keys still commit the editor they find open.
    QTest::keyClick(openEditor(2), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(m->value(2, QStringLiteral("DEBIT")).toDouble(), 7);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('|')).toStdString();
}

// ---- the query model ----

TEST_F(GridFixture, QueryModelBindsColumnsByNameAndMovesTheQuery) {
    Query q(db);
    q.setSql(QStringLiteral("SELECT * FROM \"Accts\" WHERE CODE LIKE :p ORDER BY CODE"));
    q.setParam("p", "%1%");
    q.open();
    QueryTableModel m;
    m.setColumns({{"Name", "Name"}, {"Code", "Code"}, {"Missing", "?"}});
    m.setQuery(&q);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.data(m.index(1, 0)).toString(), "n411");
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), "411");
    EXPECT_EQ(m.data(m.index(1, 2)).toString(), "");
    EXPECT_EQ(m.currentRow(), 0);
    m.setCurrentRow(2);
    EXPECT_EQ(q.asString("Code"), "512");
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
}

// ---- type-ahead ----

TEST(TypeAheadSearch, KeysWithinTheIntervalOfTheStringsStartExtendIt) {
    constexpr double kSecond = 1.0 / 86400;
    double now = 45000.0;
    TypeAheadSearch search([&] { return now; });
    const struct {
        double after;  // seconds since the previous key
        const char *typed;
        const char *string;
    } keys[] = {
        {10, "4", "4"},     {1, "0", "40"},  {1.5, "1", "401"},  // 2.5 s after the "4": still one string
        {0.2, "2", "2"},                                          // 2.7 s after the "4": a new string
        {2.5, "5", "25"},   {3, "6", "6"},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.typed);
        now += k.after * kSecond;
        EXPECT_EQ(search.AddKey(QString::fromLatin1(k.typed)), QString::fromLatin1(k.string));
    }
    EXPECT_EQ(search.Caption(), "<6...>");
    EXPECT_TRUE(search.Recent());
    now += TypeAheadSearch::kInterval;
    EXPECT_FALSE(search.Recent());
}

}  // namespace
