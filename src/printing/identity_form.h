#pragma once
// The house style of the identity pages (the cover and page 1 of the declarations): blocks of a
// heading and rows of caption and value pairs read from the right, with an optional frame round the
// block. A value is a label named after the definition control it shows, drawn as a line of text,
// as nine boxes or as a mark square ("X" or empty) beside its caption. The page's before-print step
// writes the values into the labels' captions; the labels print their captions (a tab as a blank).

#include <QList>
#include <QString>

#include "platform/report/report_definition.h"

namespace zel {

enum class FormValue { None, Text, Boxes, Mark };

struct FormField {
    QString caption;                    // at the right of the value; none when empty
    QString name;                       // the value label; a caption alone when empty
    FormValue kind = FormValue::Text;
    qreal valueMm = 0;                  // the value's width; 0 shares what the row leaves
    QString design = {};                // the label's design caption
    QString captionName = {};           // the caption's element name; "<prefix>Cap<n>" when empty
    QString under = {};                 // a caption alone, centred under this value of an earlier row
};

struct FormBlock {
    QString heading;  // above the rows; none when empty
    QString note;     // a second heading line beside the first (a bracketed remark); none when empty
    QList<QList<FormField>> rows;
    bool framed = true;
};

struct FormStyle {
    qreal rowMm = 5;
    qreal fontPt = 8;
    qreal gapMm = 1.5;  // between a value and the next caption
};

// What a value label prints for the caption the page wrote: a tab drawn as a blank, a nine-box
// value in its nine-box form, a mark as it is.
QString FormValueText(FormValue aKind, const QString &aCaption);

// Declares aBlock in the current band from aTopMm, between aLeftMm and aLeftMm + aWidthMm; returns
// the bottom of the block. Element names: the fields' label names, the captions "<prefix>Cap<n>",
// the heading "<prefix>Head", the frame "<prefix>Frame".
qreal DeclareFormBlock(report::ReportBuilder &aBuilder, const FormBlock &aBlock, const QString &aPrefix, qreal aTopMm,
                       qreal aLeftMm, qreal aWidthMm, const FormStyle &aStyle = FormStyle());

// The width a caption takes in the style's font, with a little air.
qreal FormCaptionWidthMm(const QString &aCaption, const FormStyle &aStyle, bool aBold = false);

}  // namespace zel
