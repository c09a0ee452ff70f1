// The declaration error list: its rows and records, and the grid that shows it.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolTip>

#include "declaration/errors/declaration_error_grid.h"
#include "declaration/errors/declaration_error_list.h"

using namespace zel;

namespace {

// Checks the error list as a table model and as the source of its records, then the grid over it
// by pixels, row heights and hints. The first row added to a new or cleared list is the header and
// makes no record; each later one adds a row and a record, and an empty row stays last.
// GridFixture shows a grid over such a list and sends mouse and help events straight to its
// viewport, so no real pointer is needed.
const TDeclarationError kHeader = {"بيان رقم", "المشكلة/خانة", "المشكلة", "XML Cell"};
const TDeclarationError kPhone = {"ش1", "ممثل الشركة القانوني/هاتف", "رقم هاتف غير صحيح", "1013"};
// A trial-balance error fills only the first two texts; its problem and XML cell stay empty.
const TDeclarationError kBalance = {"الميزان العام سنة 2024",
                                    "الرجاء إدخال رقم الحساب وفقاً للتصميم المحاسبي لكل ارقام الحسابات المعتمدة ", "",
                                    ""};

void Add(DeclarationErrorList &aList, const TDeclarationError &aRow) {
    aList.AddDeclarationError(aRow.Statement, aRow.ProblemCell, aRow.Problem, aRow.XmlCell);
}

TEST(DeclarationErrorList, HeaderRowThenOneRowAndOneRecordPerError) {
    DeclarationErrorList list;
    // Checks the model's signals and indexes at every change and aborts on an inconsistency. It is
    // declared after the list, so it is destroyed before the model it watches.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The row count is the header, the errors and one empty row: after kHeader and kPhone that
    // makes 3 rows and 1 record. The second Clear shows that counting starts over.
    const struct {
        const TDeclarationError *add;  // nullptr: Clear
        int rows;
        int records;
    } steps[] = {
        {nullptr, 1, 0}, {&kHeader, 2, 0}, {&kPhone, 3, 1}, {&kBalance, 4, 2}, {&kPhone, 5, 3},
        {nullptr, 1, 0}, {&kHeader, 2, 0}, {&kBalance, 3, 1},
    };
    for (const auto &s : steps) {
        if (s.add) Add(list, *s.add);
        else list.Clear();
        EXPECT_EQ(list.RowCount(), s.rows);
        EXPECT_EQ(list.rowCount(), s.rows);
        EXPECT_EQ(list.Records().size(), s.records);
        EXPECT_EQ(list.ErrorCount(), s.records);
        EXPECT_EQ(list.Row(list.RowCount() - 1), TDeclarationError());  // the last row is empty
    }
    EXPECT_EQ(list.Row(0), kHeader);
    // Only the error added after the second Clear is left.
    EXPECT_EQ(list.Errors(), QVector<TDeclarationError>{kBalance});
    // The record holds the statement and the rule text, not the problem.
    EXPECT_EQ(list.Records().at(0), (DeclarationErrorRecord{kBalance.Statement, kBalance.ProblemCell}));
    // Model row 0 is the header, so the first error is at row 1; column 0 holds the statement and
    // column 3 the XML cell.
    EXPECT_EQ(list.data(list.index(1, 0)).toString(), kBalance.Statement);
    EXPECT_EQ(list.data(list.index(1, 3)).toString(), QString());
    EXPECT_EQ(list.columnCount(), 4);
}

TEST(DeclarationErrorList, TheFirstRowAfterClearingIsAlwaysTheHeader) {
    DeclarationErrorList list;
    // The header is known by its position, not its text: this error takes its place, giving 2 rows
    // with the empty one and no record.
    Add(list, kPhone);  // whatever its texts
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.ErrorCount(), 0);
    EXPECT_TRUE(list.Records().isEmpty());
    Add(list, {"", "", "", ""});  // empty texts are a row too
    EXPECT_EQ(list.ErrorCount(), 1);
    EXPECT_EQ(list.Records().size(), 1);
}

TEST(DeclarationErrorGrid, CellLookByRowAndColumn) {
    // The header has its own colour; below it the background alternates by odd and even row
    // number.
    const QColor silver(0xC0, 0xC0, 0xC0), odd(0xDF, 0xEB, 0xFF), even(0xF9, 0xFF, 0xE1);
    const QColor black(Qt::black), blue(Qt::blue);
    // AlignAbsolute keeps left and right as they are; without it Qt would mirror them in a
    // right-to-left grid.
    const Qt::Alignment left = Qt::AlignAbsolute | Qt::AlignLeft, right = Qt::AlignAbsolute | Qt::AlignRight;
    // Below the header, columns 1 and 3 are blue, and column 1 alone is right-aligned and
    // unframed. Row 5 shows that the odd colour goes on past the first rows.
    const struct {
        int row, column;
        bool bold;
        QColor background, text;
        Qt::Alignment alignment;
        bool framed;
    } cases[] = {
        {0, 0, true, silver, black, left, true},   {0, 1, true, silver, black, right, true},
        {0, 3, true, silver, black, left, true},   {1, 0, false, odd, black, left, true},
        {1, 1, false, odd, blue, right, false},    {1, 2, false, odd, black, left, true},
        {1, 3, false, odd, blue, left, true},      {2, 1, false, even, blue, right, false},
        {2, 2, false, even, black, left, true},    {5, 3, false, odd, blue, left, true},
    };
    for (const auto &c : cases) {
        const ErrorCellLook look = DeclarationErrorCellLook(c.row, c.column);
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(look.bold, c.bold);
        EXPECT_EQ(look.background, c.background);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.alignment, c.alignment);
        EXPECT_EQ(look.framed, c.framed);
    }
}

struct GridFixture : testing::Test {
    DeclarationErrorList list;
    // Declared after the list it points to, so the grid is destroyed first.
    DeclarationErrorGrid grid{&list};
    void SetUp() override {
        Add(list, kHeader);
        Add(list, kPhone);
        // The rule text is short on purpose: the paint test needs most of its wide cell to stay
        // empty.
        Add(list, {"ش11 ص1", "قصير", "قيمة خاطئة", "110(3)"});
        grid.setLayoutDirection(Qt::RightToLeft);
        grid.resize(1900, 300);
        grid.show();
        // Lets the pending show and layout events run before any test reads cell rectangles.
        QCoreApplication::processEvents();
    }
    QPoint CellCenter(int aRow, int aColumn) { return grid.visualRect(list.index(aRow, aColumn)).center(); }
    // Item views take mouse events on their viewport, so the position is in viewport coordinates,
    // as visualRect gives it.
    void MoveTo(const QPoint &aPos) {
        QMouseEvent move(QEvent::MouseMove, aPos, grid.viewport()->mapToGlobal(aPos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &move);
    }
    void AskForHint(const QPoint &aPos) {
        QHelpEvent help(QEvent::ToolTip, aPos, grid.viewport()->mapToGlobal(aPos));
        QApplication::sendEvent(grid.viewport(), &help);
    }
};

TEST_F(GridFixture, PaintsTheRowColoursAndAlignsTheRuleTextRight) {
    EXPECT_EQ(grid.objectName(), "XMLListErrors");
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.columnWidth(c), kErrorGridColumnWidths[c]);
    const QImage image = grid.viewport()->grab().toImage();
    // Samples 4 pixels in from one side and 3 up from the bottom, to hit the background instead of
    // the frame or the text. The caller picks the end away from the text.
    const auto pixel = [&](int aRow, int aColumn, bool aRightEnd) {
        const QRect r = grid.visualRect(list.index(aRow, aColumn));
        return image.pixelColor(aRightEnd ? r.right() - 4 : r.left() + 4, r.bottom() - 3);
    };
    EXPECT_EQ(pixel(0, 0, false), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(pixel(1, 0, false), QColor(0xDF, 0xEB, 0xFF));
    EXPECT_EQ(pixel(2, 2, true), QColor(0xF9, 0xFF, 0xE1));

    // The short rule text of row 2 in blue at the right end of its 1500-pixel cell, none at the left.
    const QRect rule = grid.visualRect(list.index(2, 1));
    // Counts pixels that are clearly blue instead of exactly blue, since smoothed glyph edges
    // blend with the background. The pale row colour has red and green far above 120 and is not
    // counted.
    const auto blueIn = [&](int aFrom, int aTo) {
        int count = 0;
        for (int x = aFrom; x < aTo; ++x)
            for (int y = rule.top(); y <= rule.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 120 && c.green() < 120) ++count;
            }
        return count;
    };
    // The text must leave blue in the last 150 pixels and none in the first 700, which tells right
    // alignment from left or centred.
    EXPECT_GT(blueIn(rule.right() - 150, rule.right()), 0);
    EXPECT_EQ(blueIn(rule.left(), rule.left() + 700), 0);
}

TEST_F(GridFixture, ARowGrowsToItsWrappedRuleText) {
    EXPECT_EQ(grid.rowHeight(1), kErrorGridRowHeight);
    QString longRule;
    // Sixty repeats are far wider than the rule column, so the text has to wrap.
    for (int i = 0; i < 60; ++i) longRule += QStringLiteral("الخانة 120 (1) = الخانة 400 (3) ");
    Add(list, {"ش12ص1", longRule, "قيمة خاطئة", QString(400, u'9')});
    // Row heights are read only after pending events have run, as a resize may be deferred until
    // then.
    QCoreApplication::processEvents();
    EXPECT_GT(grid.rowHeight(3), 2 * kErrorGridRowHeight);
    // A long XML cell in the hidden column makes no row taller.
    Add(list, {"ش1", "x", "y", QString(400, u'9')});
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rowHeight(4), kErrorGridRowHeight);
}

TEST_F(GridFixture, TheHintFollowsTheCellUnderTheMouse) {
    // Set up before the first move, so entering the first cell is already counted.
    QSignalSpy cancelled(&grid, &DeclarationErrorGrid::HintCancelled);
    MoveTo(CellCenter(1, 2));
    EXPECT_EQ(grid.HintText(), kPhone.Problem);
    EXPECT_EQ(grid.LastRow(), 1);
    EXPECT_EQ(grid.LastCol(), 2);
    AskForHint(CellCenter(1, 2));
    EXPECT_EQ(QToolTip::text(), kPhone.Problem);

    // Within the same cell the hint stays.
    MoveTo(CellCenter(1, 2) + QPoint(3, 1));
    // The one signal is from entering cell (1, 2); moving 3 pixels within it adds none.
    EXPECT_EQ(cancelled.count(), 1);

    // Another cell cancels it and shows its own text.
    MoveTo(CellCenter(2, 0));
    EXPECT_EQ(cancelled.count(), 2);
    EXPECT_EQ(grid.HintText(), QStringLiteral("ش11 ص1"));
    AskForHint(CellCenter(2, 0));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("ش11 ص1"));
    // The tooltip is shared by the whole application, so it is hidden before the list is cleared.
    QToolTip::hideText();

    // A cleared list leaves no hint behind.
    list.Clear();
    EXPECT_EQ(grid.HintText(), QString());
}

}  // namespace
