#pragma once
// The printed error list "لائحة الأخطاء" (Letter): the title, the column headings repeated on every
// page, then one line per record of the error list with its statement label and rule text.

#include <QVector>

#include "platform/report/report_definition.h"

class QWidget;

namespace zel {

class DeclarationErrorList;
struct DeclarationErrorRecord;

// Element names of the detail line, one field per record.
inline constexpr char kErrorsReportStatementField[] = "RptNbr";
inline constexpr char kErrorsReportProblemField[] = "Problem";

// The report over a copy of aRecords, from the first record on.
report::ReportDefinition ErrorsReport(const QVector<DeclarationErrorRecord> &aRecords);

// The print button of the error list: asks for the printer (or a PDF file) and prints the list. Says
// "printing completed" only once the printer or the file took every page; a cancelled dialog prints
// and says nothing; a refused job says so. True when printed. Never throws.
bool PrintErrorsListClick(const DeclarationErrorList &aList, QWidget *aParent = nullptr);

}  // namespace zel
