#include "statements/cells/cell_context.h"

#include "core/values/convert.h"
#include "core/company/workspace.h"

namespace zel {

int YearOfText(const QString &aYearText) {
    int year = 0;
    return TryStrToInt(aYearText, year) ? year : 0;
}

CellContext::CellContext(TZelWorkspace &aWorkspace, const CellPartnerProvider *aPartners)
    : m_workspace(&aWorkspace), m_partners(aPartners) {}

CellContext::CellContext(const CellCursors &aCursors, const QString &aWorkingYear, const CellPartnerProvider *aPartners)
    : m_cursors(aCursors), m_ownYear(true), m_year(aWorkingYear), m_partners(aPartners) {}

CellContext CellContext::WithWorkingYear(const QString &aYearText) const {
    CellContext copy(*this);
    copy.m_ownYear = true;
    copy.m_year = aYearText;
    return copy;
}

CellContext CellContext::WithPartners(const CellPartnerProvider *aPartners) const {
    CellContext copy(*this);
    copy.m_partners = aPartners;
    return copy;
}

TTblAccCmpnt *CellContext::TblAccCmpnt() const {
    return m_workspace ? m_workspace->TblAccCmpnt.get() : m_cursors.TblAccCmpnt;
}

TTblPartnersAccCompnt *CellContext::TblPartnersAccCompnt() const {
    return m_workspace ? m_workspace->TblPartnersAccCompnt.get() : m_cursors.TblPartnersAccCompnt;
}

TTableBalanceToBePrinted *CellContext::TableBalanceToBePrinted() const {
    return m_workspace ? m_workspace->TableBalanceToBePrinted.get() : m_cursors.TableBalanceToBePrinted;
}

TTableBalance *CellContext::TableBalance() const {
    return m_workspace ? m_workspace->TableBalance.get() : m_cursors.TableBalance;
}

QString CellContext::ComboInfo() const {
    if (m_ownYear || !m_workspace) return m_year;
    return m_workspace->ComboInfo;
}

int CellContext::WorkingYear() const { return YearOfText(ComboInfo()); }

QChar CellContext::CompanyType() const { return m_workspace ? m_workspace->FCompanyType : QChar(); }

bool CellContext::AmendedDeclaration() const { return m_workspace && m_workspace->ChkModification; }

}  // namespace zel
