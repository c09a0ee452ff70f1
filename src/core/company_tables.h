#pragma once
// The ten tables of a company.

namespace zel {

class TTblAccCmpnt {};
class TTblPartnersAccCompnt {};
class TTableBalance {};
class TTblBufBalance {};
class TTableBalanceToBePrinted {};
class TTableChart {};
class TTableTemplateChart {};
class TTableDeclarationDates {};
class TTblPartners {};
class TTblIncomeTax {};

}  // namespace zel
