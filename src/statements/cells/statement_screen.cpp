#include "statements/cells/statement_screen.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>
#include <QtMath>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <map>
#include <memory>

#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "platform/settings/user_settings.h"
#include "platform/ui/wheel_guard.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/grad_progress.h"
#include "platform/ui/measured_label.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/check_boxes.h"
#include "statements/cells/fill_accounts.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/cells/list_reading.h"
#include "platform/ui/copyable_text.h"
#include "statements/cells/tasarih_edit.h"

namespace zel {

namespace {

// A label of long text broken into lines by the text itself: QLabel shapes the whole right-to-left
// text once to answer its size hints and again to paint it. This one lays each text out once, as a
// plain label paints it, and measures and paints from that layout; what it cannot lay out as a plain
// label would (a tab, a disabled label, a line ending in a blank) it leaves to QLabel.
class ListingLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override {
        if (!m_measured || m_measuredText != text() || m_measuredFont != font()) {
            ensurePolished();
            const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
            const QMargins margins = contentsMargins();
            const int extra = 2 * margin();
            const QRect area(0, 0, 2000 - extra - margins.left() - margins.right(), 2000);
            const QRect text = Laid() ? Bounds(area, Qt::AlignmentFlag(flags & Qt::AlignHorizontal_Mask), m_laidSize).toAlignedRect()
                                      : fontMetrics().boundingRect(area.x(), area.y(), area.width(), area.height(), flags, this->text());
            m_hint = (QSize(text.width() + extra, text.height() + extra) + QSize(margins.left() + margins.right(), margins.top() + margins.bottom()))
                         .expandedTo(minimumSize());
            m_measuredText = this->text();
            m_measuredFont = font();
            m_measured = true;
        }
        return m_hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *aEvent) override {
        if (!isEnabled() || !Laid()) return QLabel::paintEvent(aEvent);
        // As QLabel paints plain text: the frame, then the text in the contents less the margin, set
        // to the side its own direction aligns it to.
        QPainter painter(this);
        drawFrame(&painter);
        QRect area = contentsRect();
        area.adjust(margin(), margin(), -margin(), -margin());
        const Qt::Alignment align = QStyle::visualAlignment(Reading(), alignment());
        // Lines past the first that reaches the bottom are not painted, nor counted to place the text.
        QSizeF drawn;
        int lines = 0;
        while (lines < m_layout->lineCount()) {
            const QTextLine line = m_layout->lineAt(lines++);
            drawn = QSizeF(std::max(drawn.width(), line.naturalTextWidth()), line.y() + line.ascent() + line.descent());
            if (drawn.height() >= area.height()) break;
        }
        const QRectF bounds = Bounds(area, align, drawn);
        painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
        if (!QRectF(area).contains(bounds)) painter.setClipRect(area, Qt::IntersectClip);
        for (int i = 0; i < lines; ++i) {
            const QTextLine line = m_layout->lineAt(i);
            qreal x = 0;
            if (align & Qt::AlignRight) x = area.width() - line.horizontalAdvance();
            else if (align & Qt::AlignHCenter) x = (area.width() - line.horizontalAdvance()) / 2;
            line.draw(&painter, QPointF(area.x() + x, bounds.y()));
        }
    }

private:
    // A listing holding an Arabic letter reads right to left whatever it begins with (an isolated
    // line, a code); the screen's own direction for one without letters.
    Qt::LayoutDirection Reading() const { return UserTextDirection(text()).value_or(layoutDirection()); }
    // The text laid out in its own direction, a line for each of its own; false for a text QLabel
    // lays out otherwise.
    bool Laid() const {
        if (m_layout && m_laidText == text() && m_laidFont == font()) return true;
        m_layout.reset();
        m_laidText = text();
        m_laidFont = font();
        if (wordWrap() || m_laidText.isEmpty() || textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText ||
            (textFormat() == Qt::AutoText && Qt::mightBeRichText(m_laidText)))
            return false;
        if (m_laidText.contains(QLatin1Char('\t')) || m_laidText.contains(QLatin1Char('\r')) || m_laidText.contains(QChar(0x9c)))
            return false;
        const QStringList lines = m_laidText.split(QLatin1Char('\n'));
        if (std::any_of(lines.cbegin(), lines.cend(), [](const QString &l) { return !l.isEmpty() && l.back().isSpace(); })) return false;
        QString laid = m_laidText;
        laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto layout = std::make_unique<QTextLayout>(laid, m_laidFont, const_cast<ListingLabel *>(this));
        QTextOption option;
        option.setTextDirection(Reading());
        option.setAlignment(Qt::AlignLeft);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        const qreal leading = QFontMetricsF(layout->font()).leading();
        qreal height = -leading, width = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(0x01000000);
            height = qCeil(height + leading);  // each line on a whole pixel
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
        }
        layout->endLayout();
        m_laidSize = QSizeF(width, height);
        m_layout = std::move(layout);
        return true;
    }
    // Where text of aSize stands in aArea, aligned as asked.
    static QRectF Bounds(const QRect &aArea, Qt::Alignment aAlign, const QSizeF &aSize) {
        qreal x = 0, y = 0;
        if (aAlign & Qt::AlignRight) x = aArea.width() - aSize.width();
        else if (aAlign & Qt::AlignHCenter) x = (aArea.width() - aSize.width()) / 2;
        if (aAlign & Qt::AlignBottom) y = aArea.height() - aSize.height();
        else if (aAlign & Qt::AlignVCenter) y = (aArea.height() - aSize.height()) / 2;
        return QRectF(aArea.x() + x, aArea.y() + y, aSize.width(), aSize.height());
    }

    mutable bool m_measured = false;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable QSize m_hint;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable QString m_laidText;
    mutable QFont m_laidFont;
    mutable QSizeF m_laidSize;
};

// The BoxStore of a check box, set when the screen builds it.
constexpr char kBoxStoreProperty[] = "BoxStore";

// Where the next rows go: a grid inside the current scroll area, page or the window.
struct Target {
    QGridLayout *grid = nullptr;
    int row = 0;
};

// Brings aChild whole into aScroll's view, as far as it fits. Qt's own ensureWidgetVisible shows a
// line edit's cursor only and counts a right-to-left view from the wrong side.
void ShowWhole(QScrollArea &aScroll, const QWidget &aChild) {
    const QWidget *held = aScroll.widget();
    if (!held || !held->isAncestorOf(&aChild)) return;
    const QRect child(aChild.mapTo(held, QPoint(0, 0)), aChild.size());
    const QRect seen(-held->pos(), aScroll.viewport()->size());  // in the held widget's coordinates
    QPoint corner = seen.topLeft();
    if (child.right() > seen.right()) corner.setX(child.right() - seen.width() + 1);
    if (child.left() < corner.x()) corner.setX(child.left());
    if (child.bottom() > seen.bottom()) corner.setY(child.bottom() - seen.height() + 1);
    if (child.top() < corner.y()) corner.setY(child.top());
    // A right-to-left view's bar counts from its right edge.
    aScroll.horizontalScrollBar()->setValue(aScroll.isRightToLeft() ? held->width() - seen.width() - corner.x() : corner.x());
    aScroll.verticalScrollBar()->setValue(corner.y());
}

// A scroll area whose view follows the focus as Tab moves it: once every view around the new cell
// has moved, each shows the cell whole, the innermost first.
class FollowingScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool aNext) override {
        if (!QScrollArea::focusNextPrevChild(aNext)) return false;
        QTimer::singleShot(0, this, [focus = QPointer<QWidget>(QApplication::focusWidget())] {
            if (!focus) return;
            for (QWidget *w = focus->parentWidget(); w; w = w->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(w)) ShowWhole(*scroll, *focus);
        });
        return true;
    }
};

// A scroll area that asks for the size of its rows (the plain one asks for a fixed few hundred pixels,
// so a screen opened at its size hint cut its captions and showed two lines); the window, kept within
// the screen, cuts what does not fit and the rows scroll.
class RowsWideScrollArea : public FollowingScrollArea {
public:
    using FollowingScrollArea::FollowingScrollArea;
    QSize sizeHint() const override {
        QSize size = QScrollArea::sizeHint();
        if (const QWidget *rows = widget()) {
            const QSize held = rows->sizeHint().expandedTo(rows->minimumSizeHint());
            size.setWidth(std::max(size.width(), held.width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
            // Wrapped captions: the height they take at that width.
            int height = held.height();
            if (rows->hasHeightForWidth()) height = std::max(height, rows->heightForWidth(held.width()));
            size.setHeight(std::max(size.height(), height + 2 * frameWidth()));
        }
        return size;
    }
};

// The body of a window without scroll boxes of its own: it asks for the whole size of its contents,
// and scrolls them when the window, kept within the screen, is smaller (a screen of many columns is
// wider than a small screen).
class BodyScrollArea : public FollowingScrollArea {
public:
    using FollowingScrollArea::FollowingScrollArea;
    QSize sizeHint() const override {
        const QWidget *body = widget();
        if (!body) return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        QSize size = body->sizeHint().expandedTo(body->minimumSizeHint());
        // Wrapped captions: the height they take at that width.
        if (body->hasHeightForWidth()) size.setHeight(std::max(size.height(), body->heightForWidth(size.width())));
        // Room for the vertical bar, so that one shown does not narrow the rows (and lengthen wrapped captions).
        return size + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
};

// Opens aWindow at its contents' size, so that it shows its lines, as far as the screen's free area
// allows, its frame always within the free area, so that its
// title bar and close box stay on the screen; its one scrolling view (the body, or the screen's scroll
// boxes) scrolls what is cut. A size the user gave the window before (aKept) is taken again, as far as
// the free area holds it.
void FitWithinScreen(QWidget &aWindow, QSize aKept) {
    const QScreen *shown = aWindow.screen();
    if (!shown) return;
    // The frame is known once the window is mapped; until then another window's tells its size.
    QMargins frame = aWindow.windowHandle() ? aWindow.windowHandle()->frameMargins() : QMargins();
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (!frame.isNull()) break;
        if (other != &aWindow && other->isVisible() && other->windowHandle())
            frame = other->windowHandle()->frameMargins();
    }
    // Without another window, room for a title bar and borders, so that the close box stays on the screen.
    if (frame.isNull()) {
        const int border = 8;
        frame = QMargins(border, aWindow.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &aWindow) + border, border, border);
    }
    const QSize most = shown->availableGeometry().size().shrunkBy(frame);
    if (aKept.isValid()) {
        aWindow.resize(aKept.boundedTo(most));
        return;
    }
    const QSize whole = aWindow.sizeHint().expandedTo(aWindow.minimumSizeHint());
    QSize size = whole.boundedTo(most);
    // A cut side brings the scroll bar along the other.
    const int bar = aWindow.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &aWindow);
    if (size.width() < whole.width()) size.setHeight(std::min(most.height(), size.height() + bar));
    if (size.height() < whole.height()) size.setWidth(std::min(most.width(), size.width() + bar));
    aWindow.resize(size);
}

// Once the window manager has framed aWindow its frame is known: a frame larger than the one guessed
// at the opening (a maximized main window told none of its borders) is brought back within the
// screen's free area, title bar and close box included. Returns whether the window was resized.
bool KeepFrameWithinScreen(QWidget &aWindow) {
    const QScreen *shown = aWindow.screen();
    if (!shown || !aWindow.windowHandle()) return false;
    const QRect free = shown->availableGeometry();
    const QRect frame = aWindow.frameGeometry();
    if (free.contains(frame)) return false;
    const QMargins margins = aWindow.windowHandle()->frameMargins();
    const QSize size = aWindow.size().boundedTo(free.size().shrunkBy(margins));
    const QSize framed = size.grownBy(margins);
    const int x = std::clamp(frame.x(), free.left(), std::max(free.left(), free.right() + 1 - framed.width()));
    const int y = std::clamp(frame.y(), free.top(), std::max(free.top(), free.bottom() + 1 - framed.height()));
    const bool resized = size != aWindow.size();
    if (resized) aWindow.resize(size);
    aWindow.move(x, y);
    return resized;
}

// A caption label; one laid out left to right still stands at the right, as the others do.
QLabel *NewCaption(const QString &aText, QWidget *aParent) {
    const QString shown = ShownCaption(aText);
    auto *label = new MeasuredLabel(shown, aParent);
    if (shown.startsWith(QChar(0x200E))) label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

// The head of a column: it wraps within the width its column's cells give it, so that it neither
// widens the column nor runs over the heads beside it.
class ColumnHead : public MeasuredLabel {
public:
    ColumnHead(const QString &aText, QWidget *aParent) : MeasuredLabel(aText, aParent) {
        setWordWrap(true);
        setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    QSize sizeHint() const override {
        const int width = minimumSizeHint().width();
        return QSize(width, heightForWidth(width));
    }
};

// Rows standing at the top of their box, each as tall as its wrapped captions need at the width the
// box gives them. A grid aligned to the top gave its rows no more than the height of its size hint,
// which counts each caption on one line, so that a wrapped caption ran into the rows below it.
class TopRowsGrid : public QGridLayout {
public:
    using QGridLayout::QGridLayout;
    void setGeometry(const QRect &aRect) override {
        QRect rows = aRect;
        rows.setHeight(std::min(aRect.height(), hasHeightForWidth() ? heightForWidth(aRect.width()) : sizeHint().height()));
        QGridLayout::setGeometry(rows);
    }
};

QGridLayout *NewGrid(QWidget *aOwner) {
    auto *grid = new TopRowsGrid(aOwner);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

// A tab widget that tells which page is about to be made current before it shows it: its own
// tab bar's signal reaches the screen ahead of the tab widget's.
class PageTabs : public QTabWidget {
public:
    PageTabs(QWidget *aParent, std::function<void(int)> aBeforeShow) : QTabWidget(aParent) {
        auto *bar = new QTabBar(this);
        bar->setObjectName(tabBar()->objectName());
        bar->setDrawBase(tabBar()->drawBase());
        connect(bar, &QTabBar::currentChanged, this, std::move(aBeforeShow));
        setTabBar(bar);
    }
};

StatementScreen::ButtonCaption &CaptionSource() {
    static StatementScreen::ButtonCaption source;
    return source;
}

}  // namespace

// A caption opening with a bracket was written for a left-to-right line, as the printed forms lay
// it out ("(يعاد الى الأرباح (أو ينزل من الخسارة"): a left-to-right mark keeps its brackets around
// the right words. A numbered one ("2- (...") keeps its number at the right and isolates the rest
// left to right. A rate written so ("%المبلغ الخاضع للضريبة 50", "%17  الضريبة المتوجبة") reads its
// words first and the rate after them ("المبلغ الخاضع للضريبة 50%"). Other captions follow the
// window's right-to-left direction.
QString ShownCaption(const QString &aText) {
    static const QRegularExpression numbered(QStringLiteral("^(\\S{1,2} ?- ?)(\\(.*)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rateLast(QStringLiteral("^%(\\D+?)\\s*(\\d+)$"));
    static const QRegularExpression rateFirst(QStringLiteral("^%(\\d+)\\s+(\\D+?)\\s*$"));
    if (const QRegularExpressionMatch m = rateLast.match(aText); m.hasMatch())
        return m.captured(1).trimmed() + QLatin1Char(' ') + m.captured(2) + QLatin1Char('%');
    if (const QRegularExpressionMatch m = rateFirst.match(aText); m.hasMatch())
        return m.captured(2).trimmed() + QLatin1Char(' ') + m.captured(1) + QLatin1Char('%');
    if (aText.startsWith(QLatin1Char('('))) return QChar(0x200E) + aText;
    const QRegularExpressionMatch m = numbered.match(aText);
    if (!m.hasMatch()) return aText;
    return QChar(0x200F) + m.captured(1) + QChar(0x2066) + m.captured(2) + QChar(0x2069);
}

void StatementScreen::SetButtonCaptionSource(ButtonCaption aSource) { CaptionSource() = std::move(aSource); }

StatementScreen::StatementScreen(ScreenDeclaration aDeclaration, const CellContext &aContext, QWidget *aParent,
                                 ButtonCaption aButtonCaption)
    : QDialog(aParent),
      m_declaration(std::move(aDeclaration)),
      m_cells(std::make_unique<ScreenCells>(aContext)),
      m_buttonCaption(aButtonCaption ? std::move(aButtonCaption) : CaptionSource()) {
    setObjectName(m_declaration.FormName);
    setWindowTitle(m_declaration.Caption);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    Build();
    Trace(QStringLiteral("load"));
    {
        const ListReadingSession loading(*m_loadReading);
        InCellTransaction(Context(), [this] {
            // In declaration order: a screen's own handlers read the cells declared before them.
            for (CellModel *cell : m_loadOrder) {
                if (cell->Location().isEmpty()) continue;
                if (const auto edit = m_edits.find(cell); edit != m_edits.end()) edit->second->Loaded();
                else LoadCell(*cell);
            }
        });
    }
    // The screen's overrides win over what loading set by kind.
    for (const CellDeclaration *cell : m_declaration.AllCells()) {
        CellModel *model = ModelOf(cell->ComponentName());
        if (!model) continue;
        if (cell->Code.isEmpty()) model->SetReadOnly(true);
        if (cell->ReadOnlyOverride) model->SetReadOnly(*cell->ReadOnlyOverride);
        // Never on a page still to be built (such a page has no reading-order override).
        if (const auto edit = m_edits.find(model); cell->LeftToRightOverride && edit != m_edits.end())
            edit->second->setLayoutDirection(*cell->LeftToRightOverride ? Qt::LeftToRight : Qt::RightToLeft);
    }
    m_bound = std::make_unique<BoundControls>(m_declaration, Cells());
    if (m_declaration.AfterLoad) m_declaration.AfterLoad(Cells());
    CopyHeaders(HeaderCopy::OnCreate);
    Trace(QStringLiteral("create"));
    if (m_declaration.OnCreate) m_declaration.OnCreate(*this);
    // An activation after a window of the program itself had the focus; another application's does not count.
    m_focusWatch = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *aWindow) {
        if (aWindow && aWindow != windowHandle()) m_ownWindowSeen = true;
    });
}

StatementScreen::~StatementScreen() {
    disconnect(m_focusWatch);
    // The cells outlive this part of the window (they go with its children): one still being typed in
    // must not store, prompt or call the screen's handlers as the window hides and goes.
    for (const auto &[model, edit] : m_edits) edit->Detach();
    for (const auto &page : m_laterPages)
        for (const auto &cell : page->Cells)
            if (cell) cell->Abandon();
}

bool StatementScreen::CanWait(size_t aIndex) const {
    const std::vector<ScreenItem> &items = m_declaration.Items;
    if (!m_declaration.BuildPagesWhenShown || !m_pages || m_pages->count() == 0) return false;
    if (aIndex + 1 >= items.size() || items[aIndex + 1].Type != ScreenItem::Scroll) return false;
    for (size_t i = aIndex + 2; i < items.size() && items[i].Type != ScreenItem::Page; ++i) {
        const ScreenItem &item = items[i];
        switch (item.Type) {
        case ScreenItem::Heading:
        case ScreenItem::Note:
        case ScreenItem::Label:
        case ScreenItem::ColumnHeads: break;
        case ScreenItem::Row:
            for (const CellDeclaration &cell : item.Cells)
                if (!cell.ComboName.isEmpty() || !cell.BoxName.isEmpty() || cell.LeftToRightOverride) return false;
            break;
        default: return false;
        }
    }
    return true;
}

void StatementScreen::Build() {
    auto *outer = new QVBoxLayout(this);
    // A screen that puts its lines in scroll boxes scrolls them there, each box filling what the
    // captions above it leave of the window; its body does not scroll as well, since a box taller
    // than the body would carry its horizontal bar out of sight. A screen without one scrolls its body.
    const bool ownScrolls = std::any_of(m_declaration.Items.begin(), m_declaration.Items.end(),
                                        [](const ScreenItem &aItem) { return aItem.Type == ScreenItem::Scroll; });
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    if (ownScrolls) {
        outer->addWidget(body, 1);
    } else {
        auto *bodyScroll = new BodyScrollArea(this);
        bodyScroll->setObjectName(QStringLiteral("ScreenBody"));
        bodyScroll->setFrameShape(QFrame::NoFrame);
        bodyScroll->setFocusPolicy(Qt::NoFocus);  // the focus goes to the cells, not to the body
        bodyScroll->setWidgetResizable(true);
        bodyScroll->setWidget(body);
        outer->addWidget(bodyScroll, 1);
    }
    // A header the screen also places as a label (one per page) shows there, not again at the top.
    QSet<QString> placedLabels;
    for (const ScreenItem &item : m_declaration.Items)
        if (item.Type == ScreenItem::Heading || item.Type == ScreenItem::Note || item.Type == ScreenItem::Label)
            if (!item.Name.isEmpty()) placedLabels.insert(item.Name);
    // The header of each page of a two-page screen shows the same code: the window shows it once.
    QSet<int> shownStatements;
    for (const HeaderDeclaration &header : m_declaration.Headers) {
        if (placedLabels.contains(header.Name)) continue;
        auto *label = new MeasuredLabel(this);
        if (shownStatements.contains(header.Statement)) label->hide();
        shownStatements.insert(header.Statement);
        label->setObjectName(header.Name);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 4);
        label->setFont(font);
        if (m_buttonCaption) label->setText(m_buttonCaption(header.Statement));
        column->addWidget(label);
        m_labels[header.Name] = label;
    }
    m_title = new MeasuredLabel(ShownCaption(m_declaration.Caption), this);
    m_title->setObjectName(QStringLiteral("ScreenTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);

    Target target;
    QWidget *page = this;
    LaterPage *later = nullptr;  // the page being declared, when it waits to be shown
    const auto ensureTarget = [&] {
        if (target.grid) return;
        auto *holder = new QWidget(page == this ? this : page);
        target.grid = NewGrid(holder);
        target.row = 0;
        if (page == this) column->addWidget(holder);
        else page->layout()->addWidget(holder);
    };
    // The most cells a row of each grid holds.
    std::map<QGridLayout *, int> widestRow;

    for (size_t index = 0; index < m_declaration.Items.size(); ++index) {
        const ScreenItem &item = m_declaration.Items[index];
        if (later && item.Type != ScreenItem::Page && item.Type != ScreenItem::Scroll) {
            // Declared now (cells and names), built when the page is first shown.
            if (item.Type == ScreenItem::Row) {
                int &widest = widestRow[target.grid];
                widest = std::max(widest, int(item.Cells.size()));
                target.row++;
                for (const CellDeclaration &cell : item.Cells) {
                    later->Cells.push_back(NewCell(cell));
                    m_waiting[cell.ComponentName()] = later;
                    if (!cell.Code.isEmpty()) m_waiting[CellCode(cell.Code)] = later;
                    if (!cell.CaptionName.isEmpty()) m_waiting[cell.CaptionName] = later;
                }
            } else {
                target.row++;
                if (!item.Name.isEmpty()) m_waiting[item.Name] = later;
            }
            later->EndItem = index + 1;
            continue;
        }
        switch (item.Type) {
        case ScreenItem::Page: {
            if (!m_pages) {
                if (m_declaration.BuildPagesWhenShown)
                    m_pages = new PageTabs(this, [this](int aTab) { BuildPageAt(aTab); });
                else
                    m_pages = new QTabWidget(this);
                m_pages->setObjectName(QStringLiteral("PageControl1"));
                column->addWidget(m_pages, 1);
            }
            const bool wait = CanWait(index);
            page = new QWidget(m_pages);
            page->setObjectName(item.Name);
            new QVBoxLayout(page);
            m_pages->addTab(page, item.Caption);
            target = {};
            later = nullptr;
            if (wait) {
                m_laterPages.push_back(std::make_unique<LaterPage>());
                later = m_laterPages.back().get();
                later->Tab = m_pages->count() - 1;
            }
            break;
        }
        case ScreenItem::Scroll: {
            auto *scroll = new RowsWideScrollArea(page);
            scroll->setObjectName(item.Name);
            scroll->setWidgetResizable(true);
            auto *inner = new QWidget(scroll);
            target.grid = NewGrid(inner);
            target.row = 0;
            scroll->setWidget(inner);
            if (page == this) column->addWidget(scroll, 1);
            else page->layout()->addWidget(scroll);
            m_scrolls[item.Name] = scroll;
            if (later) {
                later->Grid = target.grid;
                later->Inner = inner;
                later->FirstItem = later->EndItem = index + 1;
            }
            break;
        }
        case ScreenItem::Heading:
        case ScreenItem::Note:
        case ScreenItem::Label: {
            ensureTarget();
            AddCaption(item, target.grid, target.row++);
            break;
        }
        case ScreenItem::ColumnHeads: {
            ensureTarget();
            AddColumnHeads(item, target.grid, target.row++);
            break;
        }
        case ScreenItem::CheckBox: {
            ensureTarget();
            auto *box = new QCheckBox(item.Caption, target.grid->parentWidget());
            box->setObjectName(item.Name);
            SetCheckBoxLocation(*box, item.Code);
            box->setProperty(kBoxStoreProperty, int(item.Store));
            target.grid->addWidget(box, target.row++, 1, 1, -1);
            m_boxes[item.Name] = box;
            break;
        }
        case ScreenItem::BoundBox: {
            ensureTarget();
            auto *box = new QCheckBox(item.Caption, target.grid->parentWidget());
            box->setObjectName(item.Name);
            target.grid->addWidget(box, target.row++, 1, 1, -1);
            m_boundBoxes[item.Name] = box;
            for (const CellDeclaration &cell : item.Cells) AddHiddenCell(cell, target.grid->parentWidget());
            break;
        }
        case ScreenItem::RadioGroup: {
            ensureTarget();
            auto *frame = new QGroupBox(item.Caption, target.grid->parentWidget());
            frame->setObjectName(item.Name);
            auto *row = new QHBoxLayout(frame);
            auto *group = new QButtonGroup(frame);
            group->setObjectName(item.Name);
            for (int i = 0; i < item.Choices.size(); ++i) {
                auto *button = new QRadioButton(item.Choices[i], frame);
                group->addButton(button, i);
                row->addWidget(button);
            }
            row->addStretch(1);
            target.grid->addWidget(frame, target.row++, 1, 1, -1);
            m_radioGroups[item.Name] = group;
            for (const CellDeclaration &cell : item.Cells) AddHiddenCell(cell, frame);
            break;
        }
        case ScreenItem::BoxRow: {
            ensureTarget();
            QWidget *owner = target.grid->parentWidget();
            const int row = target.row++;
            int &widest = widestRow[target.grid];
            widest = std::max(widest, int(item.Boxes.size()));
            if (!item.Line.isEmpty()) target.grid->addWidget(new MeasuredLabel(item.Line, owner), row, 0);
            if (!item.Caption.isEmpty()) target.grid->addWidget(NewCaption(item.Caption, owner), row, 1);
            int col = 2;
            for (const BoxDeclaration &declared : item.Boxes) {
                auto *box = new QCheckBox(declared.Caption, owner);
                box->setObjectName(declared.Name);
                SetCheckBoxLocation(*box, declared.Code);
                box->setProperty(kBoxStoreProperty, int(item.Store));
                target.grid->addWidget(box, row, col++);
                m_boxes[declared.Name] = box;
            }
            break;
        }
        case ScreenItem::Row: {
            ensureTarget();
            int &widest = widestRow[target.grid];
            widest = std::max(widest, int(item.Cells.size()));
            std::vector<std::unique_ptr<CellModel>> cells;
            for (const CellDeclaration &cell : item.Cells) cells.push_back(NewCell(cell));
            size_t next = 0;
            AddRow(item, target.grid, target.row++, cells, next);
            break;
        }
        }
    }
    // A list of lines of one amount each: the captions take the room beyond the amount's width, so
    // long captions read on one line instead of wrapping beside a stretched field. Tables keep
    // their columns.
    for (const auto &[grid, widest] : widestRow)
        if (widest == 1) grid->setColumnStretch(1, 1);
    // Overrides set after the cells' own loading would undo them are applied once loaded (below).
    auto *buttons = new QHBoxLayout;
    if (m_declaration.Reset.Variant != ResetVariant::None) {
        BtnResetToDefault = new QPushButton(QStringLiteral("إعادة الأرقام الأساسية"), this);
        BtnResetToDefault->setObjectName(QStringLiteral("BtnResetToDefault"));
        connect(BtnResetToDefault, &QPushButton::clicked, this, &StatementScreen::BtnResetToDefaultClick);
        buttons->addWidget(BtnResetToDefault);
        ResetToDefaultLabel = new QLabel(QStringLiteral("إعادة الأرقام الأساسية جارية"), this);
        ResetToDefaultLabel->setObjectName(QStringLiteral("ResetToDefaultLabel"));
        ResetToDefaultLabel->hide();
        buttons->addWidget(ResetToDefaultLabel);
        ResetToDefaultGradProgress = new TGradProgress(this);
        ResetToDefaultGradProgress->setObjectName(QStringLiteral("ResetToDefaultGradProgress"));
        ResetToDefaultGradProgress->setMinimumSize(160, 16);
        ResetToDefaultGradProgress->hide();
        buttons->addWidget(ResetToDefaultGradProgress);
    }
    buttons->addStretch();
    AddLeftOutBox(*outer, *buttons);
    if (m_declaration.LeaveButton) {
        BitBtn1 = new QPushButton(QStringLiteral("مغادرة"), this);
        BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
        connect(BitBtn1, &QPushButton::clicked, this, &StatementScreen::BitBtn1Click);
        buttons->addWidget(BitBtn1);
    }
    // The buttons stay in sight below the body.
    outer->addLayout(buttons);
}

void StatementScreen::AddLeftOutBox(QVBoxLayout &aOuter, QHBoxLayout &aButtons) {
    if (m_declaration.CoveredClasses.isEmpty()) return;
    // Below the lines, above the buttons, whatever page shows; a long list scrolls within a few lines.
    m_leftOutBox = new QScrollArea(this);
    m_leftOutBox->setObjectName(QStringLiteral("LeftOutAccountsBox"));
    m_leftOutBox->setWidgetResizable(true);
    m_leftOutBox->setFrameShape(QFrame::NoFrame);
    m_leftOutBox->setFocusPolicy(Qt::NoFocus);
    m_leftOut = new ListingLabel(m_leftOutBox);
    m_leftOut->setObjectName(QStringLiteral("LeftOutAccounts"));
    // Broken into lines of a few accounts by the text itself: a wrapped label is laid out again at
    // every width the layouts try, which costs more than the whole screen.
    m_leftOut->setWordWrap(false);
    QPalette palette = m_leftOut->palette();
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    m_leftOut->setPalette(palette);
    m_leftOutBox->setWidget(m_leftOut);
    // Three lines at most, and the scroll bar below them that a line wider than the window brings: a
    // window at its opening size keeps its room for the statement's lines, and the rest of the listing
    // scrolls (the whole list has its own box).
    m_leftOutBox->setMaximumHeight(LeftOutBoxHeight(3));
    m_leftOutBox->hide();
    aOuter.addWidget(m_leftOutBox);
    m_leftOutAll = new QPushButton(QStringLiteral("عرض كل الحسابات خارج السطور ونسخها"), this);
    m_leftOutAll->setObjectName(QStringLiteral("LeftOutWholeList"));
    m_leftOutAll->setFlat(true);
    m_leftOutAll->setAutoDefault(false);
    m_leftOutAll->setFocusPolicy(Qt::NoFocus);
    m_leftOutAll->hide();
    connect(m_leftOutAll, &QPushButton::clicked, this,
            [this] { ShowCopyableText(this, QStringLiteral("حسابات خارج سطور البيان"), LeftOutWholeList()); });
    // Among the window's buttons, where it takes no line of its own.
    aButtons.addWidget(m_leftOutAll);
}

namespace {
// Accounts the screen's listing names of each column, on one line, so that the heading and both years
// fit the box's three lines (a line wider than the window scrolls sideways). The rest are counted in
// the sums and shown whole on asking.
constexpr qsizetype kLeftOutNamedOnScreen = 5;
}  // namespace

int StatementScreen::LeftOutBoxHeight(int aLines) const {
    return aLines * m_leftOut->fontMetrics().lineSpacing() + m_leftOutBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_leftOutBox);
}

void StatementScreen::ListsChanged(CellModel &aChanged) {
    ListReadingSession::Forget();
    ListReadingSession session;
    for (CellModel *cell : m_cells->InOrder())
        if (cell != &aChanged && cell->IsAccountType() && cell->OnGetDefaultValue) cell->OnGetDefaultValue(*cell);
    Recalculate();
    ShowLeftOutAccounts();
}

void StatementScreen::ShowLeftOutAccounts() {
    if (!m_leftOut) return;
    ListReadingSession session;
    // The names and the sums only: the whole list is read when it is asked for, as it can name thousands.
    const std::vector<LeftOutColumn> columns = AccountsOnNoLine(m_declaration, Context(), LeftOutReading::Named);
    const bool leftOut = std::any_of(columns.begin(), columns.end(), [](const LeftOutColumn &c) { return !c.Accounts.empty(); });
    m_leftOut->setText((leftOut ? QStringLiteral("حسابات من الميزان لا تصل إلى أي سطر من هذا البيان، فلا تدخل في "
                                                 "مجاميعه (تُضاف إلى حسابات الخانة المناسبة بالزر الأيمن):\n")
                                : QString()) +
                       LeftOutColumnsText(columns, 0, kLeftOutNamedOnScreen));
    m_leftOutBox->setVisible(!columns.empty());
    m_leftOutAll->setVisible(LeftOutMoreThanNamed(columns, kLeftOutNamedOnScreen));
    // As high as its lines, up to a few: a longer list scrolls.
    if (!columns.empty())
        m_leftOutBox->setMinimumHeight(
            std::min(m_leftOutBox->maximumHeight(), LeftOutBoxHeight(int(m_leftOut->text().count(QLatin1Char('\n')) + 1))));
}

QString StatementScreen::LeftOutWholeList() const {
    const ListReadingSession session;
    return LeftOutWholeListText(AccountsOnNoLine(m_declaration, Context()));
}

std::unique_ptr<CellModel> StatementScreen::NewCell(const CellDeclaration &aCell) {
    auto model = std::make_unique<CellModel>(Context());
    model->LaunchAccountList = &TFFillAccounts::LaunchCompAccountForm;
    model->OnListChanged = [this](CellModel &aCell) { ListsChanged(aCell); };
    m_cells->Configure(*model, aCell, aCell.RunsCalculation ? std::function<void()>([this] { Recalculate(); }) : nullptr);
    if (aCell.RunsCalculation) {
        const QString code = aCell.Code;
        CellModel::Event calc = model->OnExit;
        model->OnExit = [this, code, calc](CellModel &aSender) {
            Trace(QStringLiteral("exit:") + CellCode(code));
            if (calc) calc(aSender);
        };
    }
    if (!aCell.DisplayText.isEmpty()) model->SetText(aCell.DisplayText);
    Register(aCell.Code.isEmpty() ? aCell.ComponentName() : CellCode(aCell.Code), aCell.ComponentName(), *model);
    return model;
}

void StatementScreen::Register(const QString &aKey, const QString &aName, CellModel &aModel) {
    m_cells->Add(aKey, aModel);
    m_models[aName] = &aModel;
    if (aKey != aName) m_models[aKey] = &aModel;
    m_loadOrder.push_back(&aModel);
}

void StatementScreen::AddCaption(const ScreenItem &aItem, QGridLayout *aGrid, int aRow) {
    auto *label = NewCaption(aItem.Caption, aGrid->parentWidget());
    label->setWordWrap(true);
    if (!aItem.Name.isEmpty()) {
        label->setObjectName(aItem.Name);
        m_labels[aItem.Name] = label;
    }
    if (aItem.Type == ScreenItem::Heading) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    aGrid->addWidget(label, aRow, 0, 1, -1);
}

void StatementScreen::AddColumnHeads(const ScreenItem &aItem, QGridLayout *aGrid, int aRow) {
    QWidget *owner = aGrid->parentWidget();
    // The grid's columns: the line number, the caption, then the cells.
    if (!aItem.Caption.isEmpty()) aGrid->addWidget(new ColumnHead(aItem.Caption, owner), aRow, 1);
    for (int i = 0; i < aItem.Choices.size(); ++i)
        if (!aItem.Choices[i].isEmpty()) aGrid->addWidget(new ColumnHead(aItem.Choices[i], owner), aRow, 2 + i);
}

void StatementScreen::AddRow(const ScreenItem &aItem, QGridLayout *aGrid, int aRow,
                             std::vector<std::unique_ptr<CellModel>> &aCells, size_t &aNext) {
    QWidget *owner = aGrid->parentWidget();
    if (!aItem.Line.isEmpty()) aGrid->addWidget(new MeasuredLabel(aItem.Line, owner), aRow, 0);
    if (!aItem.Caption.isEmpty()) {
        auto *caption = NewCaption(aItem.Caption, owner);
        caption->setWordWrap(true);
        aGrid->addWidget(caption, aRow, 1);
    }
    int col = 2 + aItem.Skip;
    for (const CellDeclaration &cell : aItem.Cells) {
        if (!cell.CaptionText.isEmpty() || !cell.CaptionName.isEmpty()) {
            auto *caption = NewCaption(cell.CaptionText, owner);
            caption->setWordWrap(true);
            if (!cell.CaptionName.isEmpty()) {
                caption->setObjectName(cell.CaptionName);
                m_labels[cell.CaptionName] = caption;
            }
            aGrid->addWidget(caption, aRow, col++);
        }
        if (cell.GridColumn >= 0) col = std::max(col, 2 + cell.GridColumn);
        CellModel &model = *aCells[aNext];
        auto *edit = new TTasarihEdit2(std::move(aCells[aNext++]), owner);
        edit->setObjectName(cell.ComponentName());
        if (cell.MaxLength > 0) edit->setMaxLength(cell.MaxLength);
        if (!cell.TabStop) edit->setFocusPolicy(Qt::ClickFocus);
        if (!cell.Visible) edit->setVisible(false);
        if (cell.Highlighted) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
            edit->setPalette(palette);
        }
        if (cell.Underlined) {
            QFont font = edit->font();
            font.setUnderline(true);
            edit->setFont(font);
        }
        if (!cell.ComboName.isEmpty()) {
            // The combo takes the cell's place; the cell keeps the text behind it.
            auto *combo = new QComboBox(owner);
            combo->setObjectName(cell.ComboName);
            combo->setEditable(cell.ComboEditable);
            combo->setInsertPolicy(QComboBox::NoInsert);  // a typed text never joins the list
            combo->addItems(cell.ComboItems);
            combo->setCurrentIndex(-1);
            GuardComboWheel(combo);
            m_combos[cell.ComboName] = combo;
            edit->setVisible(false);
            aGrid->addWidget(combo, aRow, col);
        }
        if (!cell.BoxName.isEmpty()) {
            // The box takes the cell's place; the hidden cell keeps its text.
            auto *box = new QCheckBox(cell.BoxCaption, owner);
            box->setObjectName(cell.BoxName);
            m_boundBoxes[cell.BoxName] = box;
            aGrid->addWidget(box, aRow, col);
        }
        aGrid->addWidget(edit, aRow, col++);
        m_edits[&model] = edit;
    }
}

void StatementScreen::BuildPage(LaterPage &aPage) {
    if (aPage.Built) return;
    aPage.Built = true;
    // New controls join the end of the window's tab order: they are moved to where the page stands.
    QWidget *last = previousInFocusChain();
    int row = 0;
    size_t next = 0;
    for (size_t index = aPage.FirstItem; index < aPage.EndItem; ++index) {
        const ScreenItem &item = m_declaration.Items[index];
        if (item.Type == ScreenItem::Row) AddRow(item, aPage.Grid, row++, aPage.Cells, next);
        else if (item.Type == ScreenItem::ColumnHeads) AddColumnHeads(item, aPage.Grid, row++);
        else AddCaption(item, aPage.Grid, row++);
    }
    aPage.Cells.clear();
    QWidget *after = aPage.Inner;
    while (after != this && after->focusPolicy() == Qt::NoFocus) after = after->previousInFocusChain();
    std::vector<QWidget *> added;
    for (QWidget *w = last->nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus) added.push_back(w);
    if (after != this)
        for (QWidget *w : added) {
            QWidget::setTabOrder(after, w);
            after = w;
        }
    for (auto it = m_waiting.begin(); it != m_waiting.end();) it = it->second == &aPage ? m_waiting.erase(it) : std::next(it);
    for (auto it = m_waitingTexts.begin(); it != m_waitingTexts.end();) {
        const auto label = m_labels.find(it->first);
        if (label == m_labels.end()) {
            ++it;
            continue;
        }
        label->second->setText(it->second);
        it = m_waitingTexts.erase(it);
    }
}

void StatementScreen::BuildPageAt(int aTab) {
    for (const auto &page : m_laterPages)
        if (page->Tab == aTab) BuildPage(*page);
}

void StatementScreen::BuildAllPages() {
    for (const auto &page : m_laterPages) BuildPage(*page);
}

void StatementScreen::SetCaption(const QString &aCaption) {
    setWindowTitle(aCaption);
    m_title->setText(ShownCaption(aCaption));
}

CellModel *StatementScreen::ModelOf(const QString &aCodeOrName) const {
    auto it = m_models.find(aCodeOrName);
    if (it == m_models.end()) it = m_models.find(CellCode(aCodeOrName));
    return it == m_models.end() ? nullptr : it->second;
}

StatementScreen::LaterPage *StatementScreen::WaitingPageOf(const QString &aCodeOrName) const {
    if (m_waiting.empty()) return nullptr;
    auto it = m_waiting.find(aCodeOrName);
    if (it == m_waiting.end()) it = m_waiting.find(CellCode(aCodeOrName));
    return it == m_waiting.end() ? nullptr : it->second;
}

TTasarihEdit2 *StatementScreen::CellEdit(const QString &aCodeOrName) const {
    const CellModel *model = ModelOf(aCodeOrName);
    if (!model) return nullptr;
    auto it = m_edits.find(model);
    if (it == m_edits.end()) {
        // Looking into a page builds it, as showing it would.
        if (LaterPage *page = WaitingPageOf(aCodeOrName)) const_cast<StatementScreen *>(this)->BuildPage(*page);
        it = m_edits.find(model);
    }
    return it == m_edits.end() ? nullptr : it->second;
}

QLabel *StatementScreen::Label(const QString &aName) const {
    auto it = m_labels.find(aName);
    if (it == m_labels.end()) {
        if (LaterPage *page = WaitingPageOf(aName)) const_cast<StatementScreen *>(this)->BuildPage(*page);
        it = m_labels.find(aName);
    }
    return it == m_labels.end() ? nullptr : it->second;
}

QCheckBox *StatementScreen::CheckBoxNamed(const QString &aName) const {
    if (const auto it = m_boxes.find(aName); it != m_boxes.end()) return it->second;
    const auto bound = m_boundBoxes.find(aName);
    return bound == m_boundBoxes.end() ? nullptr : bound->second;
}

QButtonGroup *StatementScreen::RadioGroupNamed(const QString &aName) const {
    const auto it = m_radioGroups.find(aName);
    return it == m_radioGroups.end() ? nullptr : it->second;
}

void StatementScreen::AddHiddenCell(const CellDeclaration &aCell, QWidget *aOwner) {
    auto model = std::make_unique<CellModel>(Context());
    model->LaunchAccountList = &TFFillAccounts::LaunchCompAccountForm;
    m_cells->Configure(*model, aCell, {});
    Register(CellCode(aCell.Code), aCell.ComponentName(), *model);
    CellModel *cell = model.get();
    auto *edit = new TTasarihEdit2(std::move(model), aOwner);
    edit->setObjectName(aCell.ComponentName());
    edit->setVisible(false);
    m_edits[cell] = edit;
}

void StatementScreen::LoadBoundControls() {
    m_bound->Load();
    for (const auto &[name, box] : m_boundBoxes) box->setChecked(m_bound->Checked(name));
    for (const auto &[name, group] : m_radioGroups) {
        const int selection = m_bound->Selection(name);
        group->setExclusive(false);
        for (QAbstractButton *button : group->buttons()) button->setChecked(group->id(button) == selection);
        group->setExclusive(true);
    }
}

void StatementScreen::SaveBoundControls() {
    for (const auto &[name, box] : m_boundBoxes) m_bound->SetChecked(name, box->isChecked());
    for (const auto &[name, group] : m_radioGroups) m_bound->Select(name, group->checkedId());
    m_bound->Write();
}

QScrollArea *StatementScreen::ScrollBox(const QString &aName) const {
    const auto it = m_scrolls.find(aName);
    return it == m_scrolls.end() ? nullptr : it->second;
}

QComboBox *StatementScreen::ComboBoxNamed(const QString &aName) const {
    const auto it = m_combos.find(aName);
    return it == m_combos.end() ? nullptr : it->second;
}

void StatementScreen::Recalculate() {
    Trace(QStringLiteral("calc"));
    if (m_declaration.Calculation) m_declaration.Calculation(*m_cells);
    if (m_declaration.OnCalculated) m_declaration.OnCalculated(*this);
}

void StatementScreen::CopyHeaders(HeaderCopy aWhen) {
    if (!m_buttonCaption) return;
    for (const HeaderDeclaration &header : m_declaration.Headers) {
        if (header.When != aWhen) continue;
        if (const auto label = m_labels.find(header.Name); label != m_labels.end())
            label->second->setText(m_buttonCaption(header.Statement));
        else if (WaitingPageOf(header.Name))
            m_waitingTexts[header.Name] = m_buttonCaption(header.Statement);  // set when its page is built
    }
}

void StatementScreen::ScrollToTop() {
    for (const auto &[name, scroll] : m_scrolls) scroll->verticalScrollBar()->setValue(0);
}

void StatementScreen::LoadCheckBoxes() {
    for (const auto &[name, box] : m_boxes) {
        switch (BoxStore(box->property(kBoxStoreProperty).toInt())) {
        case BoxStore::Company: LoadCheckBoxFromLocation(Context(), *box); break;
        case BoxStore::Partner: LoadPartnerCheckBox(Context(), *box); break;
        case BoxStore::PartnerStored: LoadPartnerStoredCheckBox(Context(), *box); break;
        }
    }
}

void StatementScreen::SaveCheckBoxes() {
    for (const auto &[name, box] : m_boxes) {
        switch (BoxStore(box->property(kBoxStoreProperty).toInt())) {
        case BoxStore::Company: SaveCheckBoxToLocation(Context(), *box); break;
        case BoxStore::Partner: SavePartnerCheckBox(Context(), *box); break;
        case BoxStore::PartnerStored: SavePartnerStoredCheckBox(Context(), *box); break;
        }
    }
}

void StatementScreen::FormShow() {
    Trace(QStringLiteral("show"));
    CopyHeaders(HeaderCopy::OnShow);
    if (m_pages) m_pages->setCurrentIndex(0);
    ScrollToTop();
    Recalculate();
    // The accounts placed change only with the lists: named once here and after a list is edited.
    if (m_loadReading) {
        const ListReadingSession loaded(*m_loadReading);
        ShowLeftOutAccounts();
    }
    m_loadReading.reset();
    if (!m_declaration.FirstFocus.isEmpty())
        if (TTasarihEdit2 *first = CellEdit(m_declaration.FirstFocus)) first->setFocus();
    if (!m_declaration.LoadCheckBoxesOnActivate) LoadCheckBoxes();
    LoadBoundControls();
    if (m_declaration.OnShow) m_declaration.OnShow(*this);
}

void StatementScreen::FormActivate() {
    Trace(QStringLiteral("activate"));
    CopyHeaders(HeaderCopy::OnActivate);
    if (m_declaration.ScrollOnActivate) ScrollToTop();
    if (m_declaration.CalculateOnActivate) Recalculate();
    if (m_declaration.LoadCheckBoxesOnActivate) LoadCheckBoxes();
    if (m_declaration.ActivateCells) m_declaration.ActivateCells(*m_cells);
    if (m_declaration.OnActivate) m_declaration.OnActivate(*this);
}

void StatementScreen::FormClose() {
    Trace(QStringLiteral("close"));
    // The cell being typed in stores its value; a cell merely visited is left alone, so that a
    // computed cell is not marked overridden by opening and closing the screen.
    auto *edit = qobject_cast<TTasarihEdit2 *>(QApplication::focusWidget());
    if (!edit || !isAncestorOf(edit)) {
        for (const auto &[model, candidate] : m_edits)
            if (model->Focused()) edit = candidate;
    }
    if (edit && isAncestorOf(edit) && edit->Model().Focused() && edit->Model().FModified()) edit->LeaveCell();
    SaveCheckBoxes();
    SaveBoundControls();
    if (m_declaration.OnClose) m_declaration.OnClose(*this);
}

namespace {
// Where the size the user gave a statement's window is kept, by the window's name.
QString KeptSizeKey(const QString &aWindow) { return QStringLiteral("StatementWindows/%1/Size").arg(aWindow); }

QSize KeptWindowSize(const QString &aWindow) {
    if (aWindow.isEmpty()) return {};
    return OpenUserSettings()->value(KeptSizeKey(aWindow)).toSize();
}
}  // namespace

void StatementScreen::resizeEvent(QResizeEvent *aEvent) {
    QDialog::resizeEvent(aEvent);
    // The program's own resizing (the opening size, a layout that grows) is not spontaneous; what the
    // window system gives the window past it (a drag of its edge) is the user's.
    if (!aEvent->spontaneous()) m_programSize = aEvent->size();
}

void StatementScreen::done(int aResult) {
    if (!m_closed) {
        m_closed = true;
        // The size the user gave the window is kept for its next opening.
        if (m_shown && isVisible() && size() != m_programSize && !objectName().isEmpty())
            OpenUserSettings()->setValue(KeptSizeKey(objectName()), size());
        try {
            FormClose();
        } catch (const std::exception &error) {
            ShowAppFailure(error);
        }
    }
    QDialog::done(aResult);
}

void StatementScreen::BtnResetToDefaultClick() {
    try {
        if (m_declaration.Reset.Confirm && !m_declaration.Reset.Confirm(*this)) return;
        // Every cell once, by its component name, built or not.
        std::vector<CellModel *> cells;
        for (CellModel *model : m_cells->InOrder())
            if (const auto named = m_models.find(model->Name()); named != m_models.end() && named->second == model)
                cells.push_back(model);
        if (m_declaration.Reset.Label) {
            ResetToDefaultLabel->show();
            ResetToDefaultLabel->repaint();
        }
        ResetToDefaultGradProgress->SetPosition(0);
        ResetToDefaultGradProgress->SetMaxValue(int(cells.size()));
        ResetToDefaultGradProgress->show();
        if (m_declaration.Reset.Variant == ResetVariant::Custom) {
            if (m_declaration.Reset.Custom) m_declaration.Reset.Custom(*this);
        } else {
            // Both cursor variants use a fresh instance on the open company.
            TTblAccCmpnt *bound = Context().TblAccCmpnt();
            std::unique_ptr<TTblAccCmpnt> table(TTblAccCmpnt::PublicTable(bound ? bound->Company() : nullptr));
            if (table) {
                CellStore store(*table);
                for (CellModel *model : cells) {
                    CellModel &cell = *model;
                    // Looked up by the cell's upper-cased code, whatever the component's spelling.
                    if (!cell.Location().isEmpty() &&
                        store.Find(CellKey::ForYear(cell.Location(), Context().WorkingYear())) && store.IsOverridden()) {
                        CellChanges changes;
                        changes.Overridden = false;
                        store.Write(changes);
                        if (cell.OnGetDefaultValue) {
                            cell.OnGetDefaultValue(cell);
                            cell.ShowBlack();
                        }
                    }
                    ResetToDefaultGradProgress->Stepit();
                }
                // The design lists read again what the lists reset no longer take.
                ListReadingSession::Forget();
                const ListReadingSession session;
                for (CellModel *model : cells)
                    if (model->IsAccountType() && model->OnGetDefaultValue) model->OnGetDefaultValue(*model);
            }
        }
        if (m_declaration.Reset.RecalculateAfter) Recalculate();
    } catch (const std::exception &error) {
        ShowAppFailure(error);
    }
    ResetToDefaultGradProgress->hide();
    ResetToDefaultLabel->hide();
}

void StatementScreen::setVisible(bool aVisible) {
    // Sized before the dialog lays it out and places it; a size the caller chose stays, and a size the
    // user gave it before is taken again.
    if (aVisible && !m_shown && !isVisible() && !testAttribute(Qt::WA_Resized)) FitWithinScreen(*this, KeptWindowSize(objectName()));
    // Return in a cell moves to the next cell: no button of the screen is pressed by it (the dialog
    // would make its first button the default one as it shows).
    if (aVisible)
        for (QPushButton *button : findChildren<QPushButton *>())
            if (button->window() == this) {
                button->setAutoDefault(false);
                button->setDefault(false);
            }
    QDialog::setVisible(aVisible);
}

void StatementScreen::showEvent(QShowEvent *aEvent) {
    QDialog::showEvent(aEvent);
    if (m_shown) return;
    m_shown = true;
    try {
        FormShow();
    } catch (const std::exception &error) {
        ShowAppFailure(error);
    }
}

bool StatementScreen::event(QEvent *aEvent) {
    if (aEvent->type() == QEvent::WindowActivate && m_shown) {
        static const char kActivated[] = "zelActivated";
        const bool first = !property(kActivated).toBool();
        if (first && KeepFrameWithinScreen(*this)) m_programSize = size();
        if (first || m_ownWindowSeen) {
            setProperty(kActivated, true);
            m_ownWindowSeen = false;
            try {
                FormActivate();
            } catch (const std::exception &error) {
                ShowAppFailure(error);
            }
        }
    }
    return QDialog::event(aEvent);
}

void StatementScreen::keyPressEvent(QKeyEvent *aEvent) {
    // Escape closes every screen as its leave button does: the typed cell is stored on closing.
    if (aEvent->key() == Qt::Key_Escape) {
        aEvent->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

}  // namespace zel
