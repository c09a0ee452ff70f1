#pragma once
// The result of evaluating a report: for every element (and every row of a repeated band) the
// text to print, the value, the visibility and the style. Tests read it; the composer lays it out.

#include <QHash>
#include <QString>
#include <vector>

#include "platform/report/report_definition.h"

namespace zel::report {

struct Field {
    QString name;
    ElementKind kind = ElementKind::StaticText;
    int band = 0;
    int row = -1;  // the data-source row of a repeated band; -1 for elements printed once
    QRectF rect;
    QString text;
    // A value label's amount in ten-thousandths, and the same in units for a look at it.
    qint64 scaledValue = 0;
    double value = 0;
    bool visible = true;
    ShapeKind shape = ShapeKind::Rectangle;
    ElementStyle style;
};

class FieldMap {
public:
    // Fields in evaluation order.
    const std::vector<Field> &fields() const { return m_fields; }
    const Field *find(const QString &aName, int aRow = -1) const;
    // Raises UnknownElement when the report printed no such field.
    const Field &at(const QString &aName, int aRow = -1) const;
    QString text(const QString &aName, int aRow = -1) const { return at(aName, aRow).text; }
    double value(const QString &aName, int aRow = -1) const { return at(aName, aRow).value; }
    // The rows a repeated band printed.
    int rowCount(int aBand) const;

    Field &append(Field aField);
    Field *findMutable(const QString &aName, int aRow);

private:
    std::vector<Field> m_fields;
    QHash<QPair<QString, int>, int> m_index;
};

struct EvaluateOptions {
    bool previewing = false;
    // Where given, the name of the element whose print handler runs, so that a caller can say where
    // a handler failed.
    QString *printing = nullptr;
};

// Runs the preparation step of every element, the preview hook when previewing, the before-print
// hook, then every element's print handler: once-printed elements in the declared evaluation order
// or in band and element order, repeated bands once per row of their source. A hidden value label
// prints nothing and its handler is not called.
FieldMap evaluate(ReportDefinition &aReport, const EvaluateOptions &aOptions = {});

}  // namespace zel::report
