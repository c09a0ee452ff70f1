#pragma once
// The open company's working state, owned by the main window and passed to the logic of every
// subsystem: its tables, the working year, the company type and flags, the running sums and the
// declaration dates. Nothing here is a widget.

#include <QChar>
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "core/values/amount.h"

namespace zel {

class TZelCompany;
class TTblAccCmpnt;
class TTblPartnersAccCompnt;
class TTableBalance;
class TTblBufBalance;
class TTableBalanceToBePrinted;
class TTableChart;
class TTableTemplateChart;
class TTableDeclarationDates;

// The declaration dates of the working year, as the declaration tab shows them.
struct DeclarationDateValues {
    QDate Fiscal_Year_from;
    QDate Fiscal_Year_To;
    QDate Tp_Start_Date;
    QDate Tp_End_Date;
    QDate MaxDeclarationDate;
    QDate MaxDeclarationDateMinimum;  // earliest date the postponed-declaration picker allows
    int MonthsLate = 0;
};

class TZelWorkspace {
public:
    TZelWorkspace();
    ~TZelWorkspace();
    TZelWorkspace(const TZelWorkspace &) = delete;
    TZelWorkspace &operator=(const TZelWorkspace &) = delete;

    // Binds every table field to a new open instance of its class for aCompany, which becomes current.
    // When any table cannot be opened the error passes on and the workspace is left without a
    // company, aCompany no longer current.
    void OpenCompanyTables(TZelCompany &aCompany);
    // Frees the table instances; the workspace then has no company.
    void CloseCompanyTables();
    bool HasCompany() const { return m_company != nullptr; }
    TZelCompany *Company() const { return m_company; }

    // The open company's tables (null while no company is open). TableBalancePrevYear and
    // TblBufCheckExsistance are second cursors on the files of TableBalance and TblBufBalance.
    std::unique_ptr<TTblAccCmpnt> TblAccCmpnt;
    std::unique_ptr<TTblPartnersAccCompnt> TblPartnersAccCompnt;
    std::unique_ptr<TTableBalance> TableBalance;
    std::unique_ptr<TTableBalance> TableBalancePrevYear;
    std::unique_ptr<TTblBufBalance> TblBufBalance;
    std::unique_ptr<TTblBufBalance> TblBufCheckExsistance;
    std::unique_ptr<TTableBalanceToBePrinted> TableBalanceToBePrinted;
    std::unique_ptr<TTableChart> TableChart;
    std::unique_ptr<TTableTemplateChart> TableTemplateChart;
    std::unique_ptr<TTableDeclarationDates> TableDeclarationDates;

    // The company type, one letter of "ABCJMH" (null before any company), and the legal-form index.
    QChar FCompanyType;
    int FCompanyChakl = -1;
    // The selected folder holds no company definition / holds one.
    bool FCanCreate = false;
    bool FCanModify = false;
    // A new company is being defined.
    bool FCreateNewComp = false;
    // No percentage field is in error: the save may run. Set by the window's activation and by a
    // percentage field left within its limit, cleared by one left over it.
    bool FCanPost = true;
    // The company files an amended declaration.
    bool ChkModification = false;
    // The working year of the statement screens and layouts (the text of the year combo).
    QString ComboInfo = QStringLiteral("0");

    // Sums of the year's balance rows, set by the printed-balance roll-up.
    TAmount FSumDB, FSumCR, FSumSoldeDb, FSumSoldeCR;

    DeclarationDateValues DeclarationDates;
    // Called once LoadDeclarationDates has replaced DeclarationDates: the declaration tab shows them.
    std::function<void()> DeclarationDatesLoaded;
    // Called before the table instances are freed, so that views over them let go first.
    std::function<void()> TablesClosing;

private:
    TZelCompany *m_company = nullptr;
};

}  // namespace zel
