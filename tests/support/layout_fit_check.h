#pragma once
// What a reader of a printed page would find wrong with its texts: a text wider than its box (or,
// wrapped, taller than it), measured as the painter lays it out, and a statement code outside its
// code box.

#include <QString>
#include <QStringList>

#include "platform/report/report_document.h"
#include "support/reading_order.h"


namespace zel::test {

// One line per value text of aDocument whose box overlaps the box of another element's text (a value
// printed over a caption): layout, page, both elements and their texts.
QStringList Overprints(const QString &aLayout, const report::ReportDocument &aDocument);

// One line per text the fit rule set smaller than aShare of the size it was declared with, for a
// reader to judge whether it is still legible.
QStringList ShrunkTexts(const QString &aLayout, const report::ReportDocument &aDocument, qreal aShare = 0.8);

// One line per text of aDocument that does not fit its box: layout, page, element, text, the text's
// width (and height where it wraps) against its box's, and its font size.
QStringList TextOverflows(const QString &aLayout, const report::ReportDocument &aDocument);

// Where the letters of a Text item lie on the page, as the painter sets them in its box (the room the
// font keeps above and below the letters left out).
QRectF LettersRect(const report::DisplayItem &aItem);

// Where the ink of a Text item lies on the page, in millimetres, as the painter draws it on its own
// at aPixelsPerMm (its font's side bearings and blank space left out); an empty rectangle for an item
// that leaves no ink.
QRectF InkRect(const report::DisplayItem &aItem, qreal aPixelsPerMm = 20);

// One line per two texts of aDocument whose letters, as the painter sets them in their boxes, overlap
// (a heading printed on top of the caption under it): layout, page, both elements and their texts.
QStringList TextsOverTexts(const QString &aLayout, const report::ReportDocument &aDocument);

// One line per rule of aDocument that runs through the letters of a text (a column rule through a
// heading that spans the columns): layout, page, the rule and the text.
QStringList RulesThroughTexts(const QString &aLayout, const report::ReportDocument &aDocument);

// One line per text of aDocument that starts with an Arabic word and holds aLatinRun but does not
// read right to left: laid out left to right, or its first word not at the right end of its first
// line.
QStringList MixedTextsOutOfOrder(const QString &aLayout, const report::ReportDocument &aDocument, const QString &aLatinRun);

// One line per Text item of aDocument that holds aOrder's text whole and does not read as aOrder
// says, where the painter sets its glyphs: laid out in the other direction, a piece before the one
// it follows, the first piece away from the start of its line or the last away from its end.
QStringList TextsOutOfReadingOrder(const QString &aLayout, const report::ReportDocument &aDocument, const ReadingOrder &aOrder,
                                   int *aSeen = nullptr);

// One line per typed text of aDocument cut with an ellipsis that does not stand at the end of what
// is kept, where the painter sets its glyphs: away from the last letter kept ("…Cedar Trading S.A.L."
// for "Cedar Trading S.A.L.…"), or after an opening bracket ("(…"). aSeen counts the cut texts.
QStringList CutTextsOutOfOrder(const QString &aLayout, const report::ReportDocument &aDocument, int *aSeen = nullptr);

// One line per page whose code box (the frame "HeaderBox" of the page top) holds no text.
QStringList EmptyCodeBoxes(const QString &aLayout, const report::ReportDocument &aDocument);

// One line per page where the text of the statement-code label aHeader does not lie within the frame
// around it (the smallest frame holding the label's centre; a label in no frame is left to
// TextOverflows).
QStringList CodeBoxOverflows(const QString &aLayout, const report::ReportDocument &aDocument, const QString &aHeader);

}  // namespace zel::test
