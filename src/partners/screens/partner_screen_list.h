#pragma once
// The screens behind the partners' register's statement buttons, registered with the statement
// dispatch under their class names (the register opens them through FindStatementScreen).

namespace zel {

void RegisterPartnerScreens();

}  // namespace zel
