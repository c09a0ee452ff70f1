#pragma once
// Statement 1's inline pages: "SH1P1", the company's identity, addresses, persons and activity from
// the company definition and the declaration dates, with the checks of its phone, fax, e-mail and
// property fields; "SH1P2", the statements the declaration attaches, from the page check list.

#include "declaration/model/declaration_model.h"

namespace zel {

class PageContext;

void ExportSh1P1(PageContext &aContext, Attached_Form aForm);
void ExportSh1P2(PageContext &aContext, Attached_Form aForm);

}  // namespace zel
