#pragma once
// The company's identity and dates at the head of the declaration: the value elements of Assessment
// and the header cells. The export calls FillAssessmentHeader before the pages and FillHeaderCells
// once the trial-balance checks have passed.

#include "declaration/model/declaration_model.h"
#include "declaration/pages/export_context.h"

namespace zel {

class DeclarationErrorList;

// The statement label of the error rows of the header and of statement 1's pages.
inline const QString kStatement1Label = QStringLiteral("ش1");

// The year of Fiscal_Year_from as four digits: the declaration year the cells carry.
QString DeclarationYearText(const ExportContext &aContext);

// The 21 value elements of aAssessment in the binding's order. Sets PrintCompSignDate, in aContext
// and in the print-run settings, to the signature date as "dd/mm/yyyy". A registration number or a
// legal-type code that is no whole number gives 0 and an error row; nothing is raised.
void FillAssessmentHeader(Assessment &aAssessment, ExportContext &aContext, DeclarationErrorList &aErrors);

// Empties every header cell, then writes the company name, reference, registration numbers, the
// fiscal year's dates and the declaration year.
void FillHeaderCells(Assessment &aAssessment, const ExportContext &aContext);

}  // namespace zel
