#pragma once
// A page writer: the function that fills one page of the declaration, named "ExportSh" and the page
// code after "SH" (ExportSh14 fills "SH14"), with the lines and tables it handles as data. The export
// finds a page's writer here by its FormNo; the driver's own pages register the same way.
//
// A page unit defines its writer and the function giving its registration, and adds its line to
// page_writer_list.h:
//
//     void ExportSh14(PageContext &aContext, Attached_Form aForm);
//     const PageWriter &ExportSh14Writer() {
//         static const PageWriter w = PageWriter("SH14", &ExportSh14).WithAmountLines(kAmounts)
//                                         .WithCellLines(kCells);
//         return w;
//     }

#include <QString>
#include <vector>

#include "declaration/model/declaration_model.h"
#include "declaration/pages/page_walks.h"

namespace zel {

class PageContext;

using PageWriteFn = void (*)(PageContext &, Attached_Form);

struct PageWriter {
    // aPageCode "SH14": Name "ExportSh14".
    PageWriter(const QString &aPageCode, PageWriteFn aWrite);

    template <class R>
    PageWriter &WithAmountLines(const LineTable<R> &aLines) { return Add(AmountLines, aLines.Lines()); }
    template <class R>
    PageWriter &WithCellLines(const LineTable<R> &aLines) { return Add(CellLines, aLines.Lines()); }
    template <class R>
    PageWriter &WithTables(const LineTable<R> &aTables) { return Add(TableIds, aTables.Lines()); }
    PageWriter &WithAmountLines(const std::vector<int> &aLines) { return Add(AmountLines, aLines); }
    PageWriter &WithCellLines(const std::vector<int> &aLines) { return Add(CellLines, aLines); }
    PageWriter &WithTables(const std::vector<int> &aIds) { return Add(TableIds, aIds); }

    QString PageCode;
    QString Name;
    PageWriteFn Write = nullptr;
    // Every Int_Line_No of an FC, of an FCG, and every table ID the writer fills.
    std::vector<int> AmountLines;
    std::vector<int> CellLines;
    std::vector<int> TableIds;

private:
    PageWriter &Add(std::vector<int> &aTo, const std::vector<int> &aNumbers);
};

// The registered writers, in the order of page_writer_list.h.
const std::vector<const PageWriter *> &DeclarationPageWriters();
// The writer of a FormNo (exact case), or null.
const PageWriter *FindPageWriter(const QString &aPageCode);

}  // namespace zel
