#pragma once
// What a declaration page test stands on: a small company in a temporary folder with the cursors the
// pages read bound in a workspace, helpers that write its cells and balances with raw SQL (as the
// entry screens and roll-ups would have left them), the export snapshot of one declaration year, and
// documents assembled from inline page fragments.
//
// The workspace's working year is kWorkingYear, on purpose another year than the declaration year:
// a page that reads the working year instead of the declaration year shows.

#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "declaration/errors/declaration_error_list.h"
#include "declaration/model/declaration_model.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/export_context.h"
#include "declaration/pages/page_context.h"
#include "support/test_company.h"

namespace zel::test {

using BalPrtAmounts = EightAmounts;

// A stored cell of the declaration year: an amount or a text.
struct StoredCell {
    const char *code;
    double amount;
    const char *identif = "";
};

// An error row: statement, rule, problem, XML cell.
struct PageError {
    QString statement, text, problem, xml;
};

class DeclarationCompany : public TestCompany {
public:
    static constexpr int kYear = 2023;
    static constexpr int kWorkingYear = 2021;

    DeclarationCompany();

    // A statement cell record (CODE as given: the pages upper-case what they look up).
    void AddCell(const QString &aCode, int aYear, double aAmount, const QString &aIdentif = QString(),
                 const QString &aOldAccount = QString(), bool aOverridden = false,
                 const QString &aNewAccount = QString());
    void AddCells(const std::vector<StoredCell> &aCells);

    // The snapshot of an export of kYear: every item ticked unless told, a joint-stock company
    // ("شركة مساهمة") whose signatory's capacity is "مدير", signature date 31/03/2024, today 15/04/2024.
    ExportContext Export(const DeclarationTicks *aTicks = nullptr) const;
};

// The error rows of the list in order, each field compared.
void ExpectErrorRows(const DeclarationErrorList &aList, const std::vector<PageError> &aExpected);

// The header the inline documents carry: enough for an Assessment.
inline constexpr const char *kTestHeader = "value AmountToBePaid\nvalue AmountToBeReturned\n";

// A document of inline page fragments under the program's page list.
std::unique_ptr<pugi::xml_document> PageDocument(const std::vector<TemplateFragment> &aPages);
// The page of that code; a null handle when the document has none.
Attached_Form PageOf(pugi::xml_document &aDoc, const QString &aCode);

// One export's pages over a document: the error list and the page context.
class PageRun {
public:
    PageRun(DeclarationCompany &aCompany, pugi::xml_document &aDoc, const ExportContext &aExport);
    PageRun(DeclarationCompany &aCompany, pugi::xml_document &aDoc) : PageRun(aCompany, aDoc, aCompany.Export()) {}
    PageContext &ctx() { return m_context; }
    DeclarationErrorList &errors() { return m_errors; }

private:
    DeclarationErrorList m_errors;
    PageContext m_context;
};

}  // namespace zel::test
