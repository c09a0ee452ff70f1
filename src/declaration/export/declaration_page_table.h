#pragma once
// The export's dispatch of pages: for every page code the check-list item that selects it, the export
// flag that also selects it, and when the page steps the progress bar. The writer of a page is found
// by its code among the registered page writers (page_writer_list.h); a page without a row, or not
// selected, stays as the template holds it.

#include <QString>
#include <QStringList>
#include <vector>

#include "declaration/pages/export_context.h"
#include "declaration/pages/running_values.h"

namespace zel {

// The captions of the page check list, items 0 to 30.
const QStringList &DeclarationCheckCaptions();
// The items always exported (ticked and disabled): "ش  1" to "ش 16", "ش 35" and "ش 42".
bool IsAlwaysExportedItem(int aItem);

enum class ProgressStep { Before, After, None };

struct DeclarationPageRow {
    const char *FormNo;
    int Item;  // -1: always filled (the two statement 18 pages)
    bool ExportFlags::*Flag;  // null: none
    ProgressStep Step;
};

const std::vector<DeclarationPageRow> &DeclarationPageTable();
// The row of a FormNo, compared exactly; null when there is none.
const DeclarationPageRow *FindDeclarationPage(const QString &aFormNo);
// Whether the export fills the page: always, its item ticked or its flag set.
bool PageSelected(const DeclarationPageRow &aRow, const ExportContext &aExport, const ExportFlags &aFlags);

// Whether the pruning removes the page of that code: only pages of statements 20 to 53, when their
// item is unticked and their flag (if any) clear. Statements 1 to 18 and unknown codes always stay.
bool PageRemovable(const QString &aFormNo, const DeclarationTicks &aTicks, const ExportFlags &aFlags);

// The statement label of an error row for a page: "SH11P1" gives "ش11 ص1", "SH35" "ش35"; another
// code is its own label.
QString DeclarationPageLabel(const QString &aFormNo);

}  // namespace zel
