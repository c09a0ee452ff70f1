#pragma once
// The standard print handlers of value labels, under the names every layout uses, the nine-box
// form of registration numbers, the computed-label form and the approval footer. A handler gets
// the label, the print context and the layout's own cursor on AccComponents; the cell code is the
// label's name upper-cased and the YEAR key the print year.

#include <QString>

#include "platform/report/report_definition.h"
#include "printing/print_context.h"
#include "printing/print_rules.h"
#include "statements/cells/value_engine.h"

namespace zel {

class TTblAccCmpnt;

// How a value label finds its record: by (cell code, print year), or by the cell code alone for
// the cells stored once for all years (the first record in key order, so the lowest year).
enum class LabelCellKey { CodeAndPrintYear, CodeAlone };

struct LabelRun {
    report::ReportElement &label;
    const PrintContext &context;
    TTblAccCmpnt &cells;
    PrintRule rule = PrintRule::ZeroTextBlank;
    LabelCellKey key = LabelCellKey::CodeAndPrintYear;
};

using LabelFamily = QString (*)(LabelRun &, const QString &aCaption);

QString LabelNumPrint(LabelRun &aRun, const QString &aCaption);
QString LabelStrPrint(LabelRun &aRun, const QString &aCaption);
QString LabelStrDatePrint(LabelRun &aRun, const QString &aCaption);
// LabelStrPrint of a date printed over "اليوم الشهر السنة", in the caption's order.
QString LabelCaptionDatePrint(LabelRun &aRun, const QString &aCaption);
QString CheckX(LabelRun &aRun, const QString &aCaption);
QString LabelSumPrint(LabelRun &aRun, const QString &aCaption);
QString LabelRegistStrPrint(LabelRun &aRun, const QString &aCaption);
QString RegistPrint(LabelRun &aRun, const QString &aCaption);
QString FCOMPSIGNPrint(LabelRun &aRun, const QString &aCaption);
QString FCOMPanySIGNPostPrint(LabelRun &aRun, const QString &aCaption);
QString FCOMPanySIGNDATEPrint(LabelRun &aRun, const QString &aCaption);
QString FCOMPanySIGNRegistPrint(LabelRun &aRun, const QString &aCaption);
QString CompNamePrint(LabelRun &aRun, const QString &aCaption);
QString DBRefPrint(LabelRun &aRun, const QString &aCaption);
QString RegistNumPrint(LabelRun &aRun, const QString &aCaption);
QString QRTitlePrint(LabelRun &aRun, const QString &aCaption);

// The families that print a nine-box text, drawn as nine framed boxes.
bool PrintsNineBoxes(LabelFamily aFamily);

// What a date label prints for no date: eight blanks, "/", six blanks, "/".
inline const QString kEmptyDateMask = QStringLiteral("        /      /");

// A registration text one character a box: padded on the left with "_" to nine characters, then the
// characters from the ninth to the first, each after a "|", and a closing "|": 12345 gives
// "|5|4|3|2|1|_|_|_|_|". A number of more than nine characters (blanks aside) is returned whole,
// unboxed: the page prints it so and the run flags it.
QString NineBoxForm(const QString &aText);

// Positions aCells on (cell code, print year); true when the cell has a record for that year.
bool LookUpCell(TTblAccCmpnt &aCells, const QString &aCellCode, const QString &aPrintYear);

// The computed-label form: stores aResult in aTarget's Value and prints it in whole units by
// aRule (blank for exactly 0 by default).
QString ComputedLabelPrint(report::ReportElement &aTarget, TAmount aResult,
                           PrintRule aRule = PrintRule::BlankWhenExactZero);

// The footer line of every layout: the configured approval footer, or the program's name, its maker
// and its printing-approval reference, leaving out any that is not set.
QString ApprovalFooterText();

// Positions aCells on the first record of aCellCode in key order (the lowest year); true when there
// is one.
bool LookUpCellByCode(TTblAccCmpnt &aCells, const QString &aCellCode);

// An account cell recomputed by the value engine over the label's name as cell code, for the working
// year: stores the kind's value in the label's Value and prints the kind's text, blank where that
// text is "0". Without the engine (no company cells in the context) it prints blank and stores 0.
QString AccountCellPrint(report::ReportElement &aLabel, const PrintContext &aContext, CellDefaultKind aKind);

}  // namespace zel
