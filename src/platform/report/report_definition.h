#pragma once
// A band report declared in code: the page, the bands in printing order and their named elements
// (static texts, shapes, value labels, computed labels). The engine knows nothing of cells or
// companies: an element's print handler turns its caption into the text to print, and the layout
// that declares the report gives the handlers their meaning.
//
//   ReportBuilder b;
//   b.page(PaperSize::A4, Orientation::Landscape);
//   b.band(BandKind::Title, 40);
//   b.text("Title", {60, 0, 157, 8}, "…").font(13, true);
//   b.valueLabel("Ch31_1_5", {10, 20, 30, 6}).onPrint([](ReportElement &, const QString &caption) { … });
//   ReportDefinition def = b.build();

#include <QBrush>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zel::report {

enum class PaperSize { A4, Letter };
enum class Orientation { Portrait, Landscape };

// The page in millimetres; the printable area is the page less its margins.
struct PageSetup {
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    QSizeF pageSizeMm() const;
    QRectF printableRectMm() const;
};

enum class BandKind {
    Title,       // once, at the top of the first page
    PageHeader,  // at the top of every page (below the title on the first)
    Detail,      // once, or once per row of its data source
    Summary,     // once, after the detail
    PageFooter,  // at the bottom of every page
};

enum class ElementKind { StaticText, Shape, ValueLabel, ComputedLabel };
enum class ShapeKind { Rectangle, HorizontalLine, VerticalLine, Frame };
// How a text is drawn: as a line of text, as the characters of a nine-box registration text
// ("|5|4|3|2|1|_|_|_|_|") placed one a framed cell, or as the number of the page it lands on
// (from 1; the element's own text is not printed).
enum class TextForm { Plain, NineBoxes, PageNumber };

// The default pen and brush, shared: every element and printed field starts from copies of them.
const QPen &DefaultElementPen();
const QBrush &DefaultElementBrush();

struct ElementStyle {
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    qreal fontPt = 9;
    bool bold = false;
    bool wrap = false;
    // A text of words too long for its box at a size that still reads well is cut there, with an
    // ellipsis: a typed name must not print over its neighbours. Figures are never cut (a cut amount
    // reads as another amount); they are set smaller. Value labels start with it set.
    bool elide = false;
    TextForm form = TextForm::Plain;
    QPen pen = DefaultElementPen();  // black, 0.3: width in millimetres
    QBrush brush = DefaultElementBrush();  // none
};

class ReportElement;
// Receives the element and its current caption; returns the text to print.
using PrintHandler = std::function<QString(ReportElement &, const QString &)>;
// The preparation step, run on every element before anything is evaluated.
using PrepareHandler = std::function<void(ReportElement &)>;

class ReportElement {
public:
    ReportElement(QString aName, ElementKind aKind, int aBand, QRectF aRectMm);

    const QString &name() const { return m_name; }
    ElementKind kind() const { return m_kind; }
    bool isValueLabel() const { return m_kind == ElementKind::ValueLabel || m_kind == ElementKind::ComputedLabel; }
    int band() const { return m_band; }

    // Position within its band's area, in millimetres from the band's top-left corner.
    QRectF rect() const { return m_rect; }
    ReportElement &setRect(const QRectF &aRectMm) { m_rect = aRectMm; return *this; }
    const QString &caption() const { return m_caption; }
    ReportElement &setCaption(const QString &aCaption) { m_caption = aCaption; return *this; }
    bool visible() const { return m_visible; }
    ReportElement &setVisible(bool aVisible) { m_visible = aVisible; return *this; }
    ShapeKind shape() const { return m_shape; }
    ReportElement &setShape(ShapeKind aShape) { m_shape = aShape; return *this; }

    const ElementStyle &style() const { return m_style; }
    ElementStyle &style() { return m_style; }
    ReportElement &align(Qt::Alignment aAlignment) { m_style.alignment = aAlignment; return *this; }
    ReportElement &direction(Qt::LayoutDirection aDirection) { m_style.direction = aDirection; return *this; }
    ReportElement &font(qreal aPointSize, bool aBold = false) { m_style.fontPt = aPointSize; m_style.bold = aBold; return *this; }
    ReportElement &wrap(bool aWrap = true) { m_style.wrap = aWrap; return *this; }
    ReportElement &elide(bool aElide = true) { m_style.elide = aElide; return *this; }
    ReportElement &form(TextForm aForm) { m_style.form = aForm; return *this; }
    ReportElement &pen(const QPen &aPen) { m_style.pen = aPen; return *this; }
    ReportElement &brush(const QBrush &aBrush) { m_style.brush = aBrush; return *this; }

    // Value labels: the amount as printed, exact in ten-thousandths (kept between evaluations of the
    // same element), and the switch that makes the label print nothing without calling its handler.
    qint64 scaledValue() const { return m_scaledValue; }
    ReportElement &setScaledValue(qint64 aScaled) { m_scaledValue = aScaled; return *this; }
    bool hideValue() const { return m_hideValue; }
    ReportElement &setHideValue(bool aHide) { m_hideValue = aHide; return *this; }

    const PrintHandler &printHandler() const { return m_onPrint; }
    ReportElement &onPrint(PrintHandler aHandler) { m_onPrint = std::move(aHandler); return *this; }
    const PrepareHandler &prepareHandler() const { return m_onPrepare; }
    ReportElement &onPrepare(PrepareHandler aHandler) { m_onPrepare = std::move(aHandler); return *this; }

private:
    QString m_name;
    ElementKind m_kind;
    int m_band;
    QRectF m_rect;
    QString m_caption;
    bool m_visible = true;
    ShapeKind m_shape = ShapeKind::Rectangle;
    ElementStyle m_style;
    qint64 m_scaledValue = 0;
    bool m_hideValue = false;
    PrintHandler m_onPrint;
    PrepareHandler m_onPrepare;
};

// A detail band repeated over the rows of a data source: the engine moves the source to each row
// before it evaluates the band's elements for it.
struct DataSource {
    std::function<int()> rowCount;
    std::function<void(int)> moveTo;
};

struct Band {
    BandKind kind;
    qreal heightMm;
    DataSource source;  // empty: printed once
    bool repeated() const { return static_cast<bool>(source.rowCount); }
};

class UnknownElement : public std::runtime_error {
public:
    explicit UnknownElement(const QString &aName);
};

class ReportDefinition {
public:
    ReportDefinition();
    ReportDefinition(ReportDefinition &&) noexcept;
    ReportDefinition &operator=(ReportDefinition &&) noexcept;
    ~ReportDefinition();

    PageSetup page;
    std::vector<Band> bands;
    // Hooks of the report: when previewing (after the preparation step, before any handler runs)
    // and before printing (each evaluation, after the preview hook).
    std::function<void()> onPreview;
    std::function<void()> beforePrint;
    // When not empty, the once-printed elements named here are evaluated first, in this order;
    // the others follow in band and element order.
    QStringList evaluationOrder;

    // Elements in band and declaration order.
    const std::vector<std::unique_ptr<ReportElement>> &elements() const { return m_elements; }
    ReportElement &add(std::unique_ptr<ReportElement> aElement);
    // Raises UnknownElement for a name the report lacks.
    ReportElement &element(const QString &aName);
    const ReportElement &element(const QString &aName) const;
    ReportElement *find(const QString &aName) const;
    // The elements of one band, in declaration order.
    std::vector<ReportElement *> bandElements(int aBand) const;

private:
    std::vector<std::unique_ptr<ReportElement>> m_elements;
    QHash<QString, ReportElement *> m_byName;
};

class ReportBuilder {
public:
    ReportBuilder();

    ReportBuilder &page(PaperSize aPaper, Orientation aOrientation = Orientation::Portrait);
    ReportBuilder &margins(qreal aAllMm);
    ReportBuilder &margins(const QMarginsF &aMarginsMm);
    // Starts a band; the elements added next belong to it.
    ReportBuilder &band(BandKind aKind, qreal aHeightMm, DataSource aSource = {});

    ReportElement &text(const QString &aName, const QRectF &aRectMm, const QString &aCaption);
    ReportElement &shape(const QString &aName, ShapeKind aShape, const QRectF &aRectMm);
    ReportElement &valueLabel(const QString &aName, const QRectF &aRectMm);
    ReportElement &computedLabel(const QString &aName, const QRectF &aRectMm, PrintHandler aHandler);

    ReportDefinition &definition() { return m_def; }
    PageSetup pageSetup() const { return m_def.page; }
    // The width of the band area (the printable width).
    qreal widthMm() const { return m_def.page.printableRectMm().width(); }
    ReportDefinition build();

private:
    ReportElement &add(const QString &aName, ElementKind aKind, const QRectF &aRectMm);
    ReportDefinition m_def;
};

}  // namespace zel::report
