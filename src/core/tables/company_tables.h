#pragma once
// The ten tables of a company, all in its company.db. Callers address a field by its position:
// each class names its positions in an enum (TTableBalance::DEBIT is 4, and so on).

#include <QPointer>
#include <QString>

#include "core/tables/zel_table.h"

namespace zel {

// The cells of the statements: one row per cell and year.
class TTblAccCmpnt : public TZelCompanyTable {
    ZEL_TABLE(TTblAccCmpnt, TZelCompanyTable)
public:
    // LISTYEAR: the year the user set the record's list for; none (0) for the record's own year. A list
    // carried over into a new year keeps the year it was set for.
    enum { CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF, LISTYEAR };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
    // The table starts empty.
    void NewTableInitialValues() override {}
};

// The cells of the partners' personal declarations: one row per cell, partner and year.
class TTblPartnersAccCompnt : public TZelCompanyTable {
    ZEL_TABLE(TTblPartnersAccCompnt, TZelCompanyTable)
public:
    enum { CODE, PARTNERCODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
};

// The trial balance: one row per line of a year.
class TTableBalance : public TZelCompanyTable {
    ZEL_TABLE(TTableBalance, TZelCompanyTable)
public:
    enum {
        LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, CREDITPREVYEAR,
        SOLDEDBPREVYEAR, SOLDECRPREVYEAR, CHARTCODE, NOTINTEMPLATE, EQUIVACCOUNT, TEMPLATEACCOUNT
    };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
    void DefineIndexes() override;

    void SetOrderByAccountCode(const QString &aAccCode);
    void SetOrderByYearAccountCode();
    void SetOrderBySpecificYear(int aYear);
    void SetOrderByYearAcc(int aYear, const QString &aCode);
    void SetOrderByYearAcc(int aYear, const QString &aCode, const QString &aTemplateCode);
    // aCode is a template account.
    void SetOrderByYearTemplateAcc(int aYear, const QString &aCode);
    void SetOrderByYearTemplates(int aYear);
    void SetOrderByTemplateAccount();

    // Writes the line (aLine, aYear): an existing one takes the codes, name, DEBIT and CREDIT and
    // adds the balances and previous-year amounts to its own; otherwise a new line is appended.
    // Leaves the table on "PRIMARY" with the range (aLine, aYear).
    void AddRecord(const QString &aAccCode, TAmount aCredit, TAmount aDebit, TAmount aSoldeDebit, TAmount aSoldeCredit,
                   int aLine, int aYear, TAmount aDebitPrev, TAmount aCreditPrev, TAmount aSoldeDebitPrev,
                   TAmount aSoldeCreditPrev, const QString &aAccName, bool aNOTINTEMPLATE, const QString &aEquivAccount);
    // The same with the amounts as reals, each rounded to four decimals.
    void AddRecord(const QString &aAccCode, double aCredit, double aDebit, double aSoldeDebit, double aSoldeCredit,
                   int aLine, int aYear, double aDebitPrev, double aCreditPrev, double aSoldeDebitPrev,
                   double aSoldeCreditPrev, const QString &aAccName, bool aNOTINTEMPLATE, const QString &aEquivAccount) {
        AddRecord(aAccCode, TAmount::fromDouble(aCredit), TAmount::fromDouble(aDebit), TAmount::fromDouble(aSoldeDebit),
                  TAmount::fromDouble(aSoldeCredit), aLine, aYear, TAmount::fromDouble(aDebitPrev),
                  TAmount::fromDouble(aCreditPrev), TAmount::fromDouble(aSoldeDebitPrev), TAmount::fromDouble(aSoldeCreditPrev),
                  aAccName, aNOTINTEMPLATE, aEquivAccount);
    }
};

// The editing buffer of one year's trial balance, also the trial balance rolled up by template account.
class TTblBufBalance : public TZelCompanyTable {
    ZEL_TABLE(TTblBufBalance, TZelCompanyTable)
public:
    enum {
        LINE, YEAR, ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, CREDITPREVYEAR,
        SOLDEDBPREVYEAR, SOLDECRPREVYEAR, ChartCODE, NOTINTEMPLATE, EQUIVACCOUNT, ACCNAME
    };
    ~TTblBufBalance() override;
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
    void DefineIndexes() override;

    void SetOrderByAccountCode(const QString &aAccCode);
    void SetOrderByAccTemplateCode(const QString &aAccCode, const QString &aTemplCode);
    void SetOrderByTemplateCode(const QString &aTemplCode);
    void SetOrderByYearAccountCode();
    void SetOrderBySpecificYear(int aYear);
    void SetOrderByYearAcc(int aYear, const QString &aCode);
    void SetOrderByYearTemplateAccount(int aYear, const QString &aTempAcc);
    void SetOrderByYearTempAcc(int aYear);
    void SetOrderByTemplateAccount();

    // The buffer's own trial-balance cursor, made on first use and kept on the current company.
    TTableBalance &TblBalance();

    // Replaces the buffer's rows with the trial balance of aYear. DEBITPREVYEAR and CREDITPREVYEAR
    // are not carried over: they stay 0.
    void LoadDataFormBalTable(int aYear);
    // Replaces the trial balance of aYear with the buffer's rows, in the buffer's current order,
    // with the previous-year amounts taken from last year's lines of the same account and template
    // account. One transaction: the year is saved whole or not at all.
    void SaveBufferToBalanceTable(int aYear);

private:
    QPointer<TTableBalance> FTblBalance;
};

// The trial balance rolled up by account-code prefix, read by the statements and the layouts.
class TTableBalanceToBePrinted : public TZelCompanyTable {
    ZEL_TABLE(TTableBalanceToBePrinted, TZelCompanyTable)
public:
    enum {
        LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, CREDITPREVYEAR,
        SOLDEDBPREVYEAR, SOLDECRPREVYEAR, CHARTCODE, ISTERMINAL, EQUIVACCOUNT, TEMPLATEACCOUNT
    };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
    void DefineIndexes() override;

    void SetOrderByAccountCode(const QString &aAccCode);
    void SetOrderByAccCode();
    void SetOrderByYearAccountCode();
    void SetOrderBySpecificYear(int aYear);
    void SetOrderByYearAcc(int aYear, const QString &aCode);
    void SetOrderByYearTemplateAccount(int aYear, const QString &aTempAcc);
    // Only the terminal lines of the template account.
    void SetOrderByYearTerminalTempAccount(int aYear, const QString &aTempAcc);
    void SetOrderByYearTerminalTempAcc();
};

// The company's chart of accounts.
class TTableChart : public TZelCompanyTable {
    ZEL_TABLE(TTableChart, TZelCompanyTable)
public:
    enum { CODE, NAME };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
};

// The national chart-of-accounts template, filled with its rows when the table is created.
class TTableTemplateChart : public TZelCompanyTable {
    ZEL_TABLE(TTableTemplateChart, TZelCompanyTable)
public:
    enum { CODE, NAME };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
    void NewTableInitialValues() override;
};

// The dates of the declaration per fiscal year.
class TTableDeclarationDates : public TZelCompanyTable {
    ZEL_TABLE(TTableDeclarationDates, TZelCompanyTable)
public:
    enum {
        YEAR, Fiscal_Year_From, Fiscal_Year_To, TP_Start_Date, TP_End_Date, TP_PostPoned_Date,
        MONTHSLATEFORDECLARATION
    };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
};

// The company's partners or establishments.
class TTblPartners : public TZelCompanyTable {
    ZEL_TABLE(TTblPartners, TZelCompanyTable)
public:
    enum { CODE, NAME };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
};

// The income-tax percentage per six-digit activity code (17 means 17 percent), filled with its
// rows when the table is created.
class TTblIncomeTax : public TZelCompanyTable {
    ZEL_TABLE(TTblIncomeTax, TZelCompanyTable)
public:
    enum { CODE, PERCENTAGE };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
    void NewTableInitialValues() override;
    // The unit the income tax of fiscal year aYear is rounded up to.
    static int GetIncomeTaxRoundingAmount(int aYear);
};

// Where a table class lives: tables of no company, a company's tables, the editing buffers.
enum TZelTableScope { tsGlobal, tsCompany, tsBuffer };

struct TZelTableClassEntry {
    const TZelTableClass *tableClass;
    TZelTableScope scope;
};

// The table classes of the system with their scopes, in the order the system holds them.
const QList<TZelTableClassEntry> &ZelTableClasses();

}  // namespace zel
