#pragma once
// What the cell store and the value engine work on: the open company's cell and balance cursors,
// the working year and, for partner cells, the partner key. The program builds it from the
// workspace; a print run or the export may give it a working year of its own. It holds no widget.

#include <QString>

namespace zel {

class TZelWorkspace;
class TTblAccCmpnt;
class TTblPartnersAccCompnt;
class TTableBalance;
class TTableBalanceToBePrinted;

// The partner key of the partners' register, read live at every access: the current partner, the
// partner year and the cursor the partner cells are bound to. The partners' register implements it.
class CellPartnerProvider {
public:
    virtual QString CurrentPartnerCode() const = 0;
    // The text of the partner-year chooser.
    virtual QString PartnerYearText() const = 0;
    virtual TTblPartnersAccCompnt *PartnerCellTable() const = 0;

protected:
    ~CellPartnerProvider() = default;
};

// The four cursors the engine reads and writes (any may be null: what needs it then does nothing).
struct CellCursors {
    TTblAccCmpnt *TblAccCmpnt = nullptr;
    TTblPartnersAccCompnt *TblPartnersAccCompnt = nullptr;
    TTableBalanceToBePrinted *TableBalanceToBePrinted = nullptr;
    TTableBalance *TableBalance = nullptr;
};

class CellContext {
public:
    // The workspace's cursors and working year, read at each call, so that a context made once
    // follows the company and the year the workspace holds.
    explicit CellContext(TZelWorkspace &aWorkspace, const CellPartnerProvider *aPartners = nullptr);
    // Cursors of the caller's own and a fixed working year.
    CellContext(const CellCursors &aCursors, const QString &aWorkingYear, const CellPartnerProvider *aPartners = nullptr);

    // The same cursors with a working year of its own (the print year, the declaration year).
    CellContext WithWorkingYear(const QString &aYearText) const;
    CellContext WithWorkingYear(int aYear) const { return WithWorkingYear(QString::number(aYear)); }
    CellContext WithPartners(const CellPartnerProvider *aPartners) const;

    TTblAccCmpnt *TblAccCmpnt() const;
    TTblPartnersAccCompnt *TblPartnersAccCompnt() const;
    TTableBalanceToBePrinted *TableBalanceToBePrinted() const;
    TTableBalance *TableBalance() const;

    // The working year as text ("0" in the workspace while no company is open) and its integer
    // value; a text that is no integer, the empty text included, counts as 0.
    QString ComboInfo() const;
    int WorkingYear() const;
    // aYear, or the working year when aYear is 0.
    int YearOrWorking(int aYear) const { return aYear != 0 ? aYear : WorkingYear(); }

    const CellPartnerProvider *Partners() const { return m_partners; }
    // The open company's type letter (A, B, C, H, J, M); null without a workspace.
    QChar CompanyType() const;
    // Whether the main window's amended-declaration switch is on; false without a workspace.
    bool AmendedDeclaration() const;
    // The workspace the context reads (the declaration dates, the legal form); null when built from cursors.
    TZelWorkspace *Workspace() const { return m_workspace; }

private:
    TZelWorkspace *m_workspace = nullptr;
    CellCursors m_cursors;
    bool m_ownYear = false;
    QString m_year;
    const CellPartnerProvider *m_partners = nullptr;
};

// The integer value of a year text; 0 for a text that is no integer.
int YearOfText(const QString &aYearText);

}  // namespace zel
