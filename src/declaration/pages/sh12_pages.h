#pragma once
// Statement 12, the statement of results: "SH12P1", the charges and the result boxes, and "SH12P2",
// the revenues and the loss boxes. Page 2 reads the running values page 1 leaves in the same export.

#include "declaration/model/declaration_model.h"

namespace zel {

class PageContext;

void ExportSh12P1(PageContext &aContext, Attached_Form aForm);
void ExportSh12P2(PageContext &aContext, Attached_Form aForm);

}  // namespace zel
