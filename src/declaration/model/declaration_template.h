#pragma once
// The declaration template, assembled from compiled-in fragments (":/declaration/template/"):
//
//   header.page    the header value elements of Assessment ("value AssessKeyClient", one a line) and
//                  the header cells ("fcg 1095,1100 type 2")
//   pages.txt      every page code the export knows, one a line, in the order of the pages in the
//                  document: a page that writes a value another page reads stands before it
//   <FormNo>.page  one page: "page SH15P1 ver 1" first, then its elements in document order:
//                  "fcg 1501-1634 type 1" (cells with their Cell_Type), "fc 1-12" (amount lines),
//                  "table 1" (a table by ID). Numbers are single, ranges "a-b" or lists "a,b-c".
//
// Blank lines and lines starting with "#" are ignored. A page whose fragment does not exist is not in
// the template. Cells start with an empty Cell_Value, amount lines with Submitted_AMT 0.

#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>

namespace zel {

// A fragment that cannot be assembled; the message names the fragment and its line.
class DeclarationTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TemplateFragment {
    QString name;  // "SH15P1.page"
    QString text;
};

// The document of the given fragments; the page fragments in any order. Raises
// DeclarationTemplateError for a line it cannot read, a duplicate line number of one kind (FCG, FC,
// Table ID) within a page, a page code not in the page list or not matching its fragment's name, and
// an FCG without Cell_Type.
std::unique_ptr<pugi::xml_document> AssembleDeclarationTemplate(const QString &aHeader, const QString &aPageList,
                                                                const std::vector<TemplateFragment> &aPages);

// A new document from the compiled-in fragments on every call, so nothing of an earlier export is
// carried into the next.
std::unique_ptr<pugi::xml_document> LoadDeclarationTemplate();

// The page codes of the compiled-in pages.txt, in order.
QStringList DeclarationTemplatePageCodes();

}  // namespace zel
