/*
 * Evaluates a report into a flat list of printed fields and looks them up by element name and row.
 * evaluate runs the hooks and handlers, Print turns one element into a Field, and append stores it
 * and indexes its place. Handlers may change elements while the report runs, so a last pass copies
 * the final state of the elements into the fields printed once.
 */
#include "platform/report/field_map.h"

#include <QSet>

namespace zel::report {

// The index holds positions rather than pointers, since the vector moves its fields as it grows.
// The pointer returned is good only until the next append.
const Field *FieldMap::find(const QString &aName, int aRow) const {
    const auto it = m_index.constFind(qMakePair(aName, aRow));
    return it == m_index.constEnd() ? nullptr : &m_fields[static_cast<size_t>(*it)];
}

Field *FieldMap::findMutable(const QString &aName, int aRow) {
    const auto it = m_index.constFind(qMakePair(aName, aRow));
    return it == m_index.constEnd() ? nullptr : &m_fields[static_cast<size_t>(*it)];
}

const Field &FieldMap::at(const QString &aName, int aRow) const {
    if (const Field *f = find(aName, aRow)) return *f;
    // The row is shown as counted from 0, "Total (row 2)" for the third; a negative row leaves the
    // name alone.
    throw UnknownElement(aRow < 0 ? aName : aName + QStringLiteral(" (row %1)").arg(aRow));
}

// The highest row plus one: rows 0, 1 and 2 give 3. Fields printed once have row -1 and never
// raise the count, so their band gives 0.
int FieldMap::rowCount(int aBand) const {
    int rows = 0;
    for (const Field &f : m_fields)
        if (f.band == aBand && f.row >= rows) rows = f.row + 1;
    return rows;
}

Field &FieldMap::append(Field aField) {
    // Indexed before the push, while the size is still the new field's position and its name has
    // not been moved away. A repeated name and row makes lookups find the later field.
    m_index.insert(qMakePair(aField.name, aField.row), static_cast<int>(m_fields.size()));
    m_fields.push_back(std::move(aField));
    return m_fields.back();
}

namespace {

// Leaves name, row and text alone, so the last pass of evaluate can use it without losing a
// handler's text. A scaled value of 125000 gives 12.5.
void Snapshot(const ReportElement &aElement, Field &aField) {
    aField.kind = aElement.kind();
    aField.band = aElement.band();
    aField.rect = aElement.rect();
    aField.visible = aElement.visible();
    aField.shape = aElement.shape();
    aField.style = aElement.style();
    aField.scaledValue = aElement.scaledValue();
    aField.value = double(aElement.scaledValue()) / 10000;
}

Field Print(ReportElement &aElement, int aRow, QString *aPrinting) {
    // Set before the handler runs, so the name is still there when the handler throws.
    if (aPrinting) *aPrinting = aElement.name();
    Field field;
    field.name = aElement.name();
    field.row = aRow;
    if (aElement.kind() != ElementKind::Shape) {
        if (aElement.isValueLabel() && aElement.hideValue())
            field.text.clear();
        else if (aElement.printHandler())
            field.text = aElement.printHandler()(aElement, aElement.caption());
        else
            field.text = aElement.caption();
    }
    // Taken after the handler, which may have changed the element's look or value for this very
    // row.
    Snapshot(aElement, field);
    return field;
}

}  // namespace

FieldMap evaluate(ReportDefinition &aReport, const EvaluateOptions &aOptions) {
    for (const auto &e : aReport.elements())
        if (e->prepareHandler()) e->prepareHandler()(*e);
    if (aOptions.previewing && aReport.onPreview) aReport.onPreview();
    if (aReport.beforePrint) aReport.beforePrint();

    FieldMap map;
    QSet<const ReportElement *> done;
    for (const QString &name : aReport.evaluationOrder) {
        ReportElement &e = aReport.element(name);
        // Elements of repeated bands are left to the row loop below, and one named twice in the
        // order is printed only once.
        if (aReport.bands[static_cast<size_t>(e.band())].repeated() || done.contains(&e)) continue;
        map.append(Print(e, -1, aOptions.printing));
        done.insert(&e);
    }
    for (size_t b = 0; b < aReport.bands.size(); ++b) {
        const Band &band = aReport.bands[b];
        const std::vector<ReportElement *> elements = aReport.bandElements(static_cast<int>(b));
        if (!band.repeated()) {
            for (ReportElement *e : elements)
                if (!done.contains(e)) map.append(Print(*e, -1, aOptions.printing));
            continue;
        }
        const int rows = band.source.rowCount();
        for (int row = 0; row < rows; ++row) {
            // The source moves before the row's first element, so that all handlers of the row
            // read the same record. With no rows the band adds no fields.
            if (band.source.moveTo) band.source.moveTo(row);
            for (ReportElement *e : elements) map.append(Print(*e, row, aOptions.printing));
        }
    }
    // A handler may restyle, move or hide elements printed before it: once-printed fields take the
    // final look and value of their elements (and shapes and handler-less texts their final captions).
    for (const auto &e : aReport.elements()) {
        // Row -1 finds only once-printed fields; those of repeated bands keep the look they had at
        // their own row.
        Field *field = map.findMutable(e->name(), -1);
        if (!field) continue;
        Snapshot(*e, *field);
        if (!e->printHandler() && !(e->isValueLabel() && e->hideValue())) field->text = e->caption();
    }
    return map;
}

}  // namespace zel::report
