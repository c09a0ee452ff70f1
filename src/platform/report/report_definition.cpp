/*
 * Collects a report's declaration through chained builder calls and keeps it as one definition:
 * the page, its bands and their named elements. Each element belongs to the band started last, so
 * the order of the calls decides the layout. The definition owns its elements in declaration order
 * and finds them by name through an index of plain pointers, which its add() keeps in step with
 * the list. build() comes last, as it hands the definition over.
 */
#include "platform/report/report_definition.h"

namespace zel::report {

QSizeF PageSetup::pageSizeMm() const {
    // Sizes are kept upright and swapped for landscape: Letter becomes 279.4 x 215.9.
    const QSizeF portrait = paper == PaperSize::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

QRectF PageSetup::printableRectMm() const {
    const QSizeF size = pageSizeMm();
    // In page coordinates: A4 portrait with 10 mm margins gives (10, 10), 190 x 277.
    return QRectF(marginsMm.left(), marginsMm.top(), size.width() - marginsMm.left() - marginsMm.right(),
                  size.height() - marginsMm.top() - marginsMm.bottom());
}

const QPen &DefaultElementPen() {
    static const QPen pen{Qt::black, 0.3};
    return pen;
}

const QBrush &DefaultElementBrush() {
    static const QBrush brush{Qt::NoBrush};
    return brush;
}

ReportElement::ReportElement(QString aName, ElementKind aKind, int aBand, QRectF aRectMm)
    : m_name(std::move(aName)), m_kind(aKind), m_band(aBand), m_rect(aRectMm) {
    // Only starting values: later calls to direction() or elide() on the element replace them.
    if (isValueLabel()) {
        m_style.direction = Qt::RightToLeft;
        m_style.elide = true;
    }
}

UnknownElement::UnknownElement(const QString &aName)
    : std::runtime_error("The report has no element named " + aName.toStdString()) {}

ReportDefinition::ReportDefinition() = default;
// Moving keeps the pointers in m_byName right, since the elements stay where they are on the heap.
ReportDefinition::ReportDefinition(ReportDefinition &&) noexcept = default;
ReportDefinition &ReportDefinition::operator=(ReportDefinition &&) noexcept = default;
ReportDefinition::~ReportDefinition() = default;

ReportElement &ReportDefinition::add(std::unique_ptr<ReportElement> aElement) {
    // Checked before anything is stored, so a duplicate name throws with the report unchanged.
    // aElement must not be null.
    if (find(aElement->name()))
        throw std::invalid_argument("Two elements of a report are named " + aElement->name().toStdString());
    m_elements.push_back(std::move(aElement));
    // Read back from the list because aElement is empty after the move.
    m_byName.insert(m_elements.back()->name(), m_elements.back().get());
    return *m_elements.back();
}

ReportElement *ReportDefinition::find(const QString &aName) const {
    return m_byName.value(aName, nullptr);
}

ReportElement &ReportDefinition::element(const QString &aName) {
    if (ReportElement *e = find(aName)) return *e;
    throw UnknownElement(aName);
}

const ReportElement &ReportDefinition::element(const QString &aName) const {
    if (ReportElement *e = find(aName)) return *e;
    throw UnknownElement(aName);
}

// aBand is an index into bands; one that no element carries gives an empty list.
std::vector<ReportElement *> ReportDefinition::bandElements(int aBand) const {
    std::vector<ReportElement *> result;
    for (const auto &e : m_elements)
        if (e->band() == aBand) result.push_back(e.get());
    return result;
}

ReportBuilder::ReportBuilder() = default;

ReportBuilder &ReportBuilder::page(PaperSize aPaper, Orientation aOrientation) {
    m_def.page.paper = aPaper;
    m_def.page.orientation = aOrientation;
    return *this;
}

ReportBuilder &ReportBuilder::margins(qreal aAllMm) { return margins(QMarginsF(aAllMm, aAllMm, aAllMm, aAllMm)); }

ReportBuilder &ReportBuilder::margins(const QMarginsF &aMarginsMm) {
    m_def.page.marginsMm = aMarginsMm;
    return *this;
}

ReportBuilder &ReportBuilder::band(BandKind aKind, qreal aHeightMm, DataSource aSource) {
    m_def.bands.push_back(Band{aKind, aHeightMm, std::move(aSource)});
    return *this;
}

ReportElement &ReportBuilder::add(const QString &aName, ElementKind aKind, const QRectF &aRectMm) {
    // Without a band, a detail band as high as the printable area is started. Its height is taken
    // now, so page() and margins() must come first.
    if (m_def.bands.empty()) band(BandKind::Detail, m_def.page.printableRectMm().height());
    return m_def.add(std::make_unique<ReportElement>(aName, aKind, static_cast<int>(m_def.bands.size()) - 1, aRectMm));
}

ReportElement &ReportBuilder::text(const QString &aName, const QRectF &aRectMm, const QString &aCaption) {
    return add(aName, ElementKind::StaticText, aRectMm).setCaption(aCaption);
}

ReportElement &ReportBuilder::shape(const QString &aName, ShapeKind aShape, const QRectF &aRectMm) {
    return add(aName, ElementKind::Shape, aRectMm).setShape(aShape);
}

ReportElement &ReportBuilder::valueLabel(const QString &aName, const QRectF &aRectMm) {
    return add(aName, ElementKind::ValueLabel, aRectMm);
}

ReportElement &ReportBuilder::computedLabel(const QString &aName, const QRectF &aRectMm, PrintHandler aHandler) {
    return add(aName, ElementKind::ComputedLabel, aRectMm).onPrint(std::move(aHandler));
}

// Leaves m_def moved from; references to elements obtained earlier remain valid while the returned
// definition lives.
ReportDefinition ReportBuilder::build() { return std::move(m_def); }

}  // namespace zel::report
