#include "statements/cells/left_out_accounts.h"

#include <QSet>
#include <optional>

#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "platform/dataset/query.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using Kind = CellDefaultKind;

struct Account {
    QString Code;
    QString TemplateAccount;
    TAmount Amount;  // debit positive
};

// The side of a balance a kind takes: both (the net), one side, or one side of the whole list's net.
enum class Side { Both, Debit, Credit, DebitOfNet, CreditOfNet };

bool PreviousYear(Kind aKind) {
    return aKind == Kind::PreviousYearDB || aKind == Kind::PreviousYearCR || aKind == Kind::PreviousYearDBOnly ||
           aKind == Kind::PreviousYearCROnly;
}

Side SideOf(Kind aKind) {
    switch (aKind) {
    case Kind::DBOnly:
    case Kind::PreviousYearDBOnly: return Side::Debit;
    case Kind::CROnly:
    case Kind::PreviousYearCROnly: return Side::Credit;
    case Kind::DBWhenDebit: return Side::DebitOfNet;
    case Kind::CRWhenCredit: return Side::CreditOfNet;
    default: return Side::Both;
    }
}

struct Reader {
    Side side;
    QStringList lines;
};

// The accounts of the year's trial balance in the covered classes with a balance, in code order; the
// rows of one account under one template account are one.
std::vector<Account> AccountsOf(const CellContext &aContext, int aYear, const QString &aClasses) {
    std::vector<Account> accounts;
    TTableBalance *balance = aContext.TableBalance();
    if (!balance || aYear == 0) return accounts;
    dataset::Query query(balance->sharedConnection());
    query.setSql(QStringLiteral("SELECT ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT FROM ") +
                 TTableBalance::TablePhysicalName(balance->GetCompany()) +
                 QStringLiteral(" WHERE YEAR = :year ORDER BY ACCCODE, TEMPLATEACCOUNT"));
    query.setParam(QStringLiteral("year"), aYear);
    query.open();
    for (query.first(); !query.eof(); query.next()) {
        const QString code = query.asString(QStringLiteral("ACCCODE"));
        if (code.isEmpty() || !aClasses.contains(code.front())) continue;
        const QString templateAccount = query.asString(QStringLiteral("TEMPLATEACCOUNT"));
        const TAmount amount = TAmount::fromScaled(query.value(QStringLiteral("DEBIT")).toLongLong()) -
                               TAmount::fromScaled(query.value(QStringLiteral("CREDIT")).toLongLong());
        if (!accounts.empty() && accounts.back().Code == code && accounts.back().TemplateAccount == templateAccount)
            accounts.back().Amount += amount;
        else
            accounts.push_back({code, templateAccount, amount});
    }
    std::erase_if(accounts, [](const Account &a) { return a.Amount == TAmount(); });
    return accounts;
}

// Marks the accounts a reader places.
void Place(const Reader &aReader, const std::vector<Account> &aAccounts, std::vector<bool> &aPlaced) {
    std::vector<size_t> read;
    TAmount net;
    for (size_t i = 0; i < aAccounts.size(); ++i)
        if (AccountListReads(aReader.lines, aAccounts[i].Code, aAccounts[i].TemplateAccount)) {
            read.push_back(i);
            net += aAccounts[i].Amount;
        }
    // A line over a list's net on one side shows the whole net there, or nothing.
    if (aReader.side == Side::DebitOfNet && net < TAmount()) return;
    if (aReader.side == Side::CreditOfNet && net > TAmount()) return;
    for (size_t i : read) {
        const TAmount amount = aAccounts[i].Amount;
        if (aReader.side == Side::Debit && amount < TAmount()) continue;
        if (aReader.side == Side::Credit && amount > TAmount()) continue;
        aPlaced[i] = true;
    }
}

QString ColumnCaption(bool aPreviousYear) {
    return aPreviousYear ? QStringLiteral("الدورة المالية السابقة") : QStringLiteral("الدورة المالية الحالية");
}

}  // namespace

std::vector<LeftOutColumn> AccountsOnNoLine(const ScreenDeclaration &aDeclaration, const CellContext &aContext) {
    std::vector<LeftOutColumn> columns;
    if (aDeclaration.CoveredClasses.isEmpty()) return columns;
    QSet<QString> offForm;
    if (aDeclaration.OffFormCells)
        for (const QString &code : aDeclaration.OffFormCells(aContext)) offForm.insert(CellCode(code));

    std::vector<Reader> readers[2];  // working year, year before
    for (const CellDeclaration *cell : aDeclaration.AllCells()) {
        if (cell->Code.isEmpty()) continue;
        const QString code = CellCode(cell->Code);
        if (offForm.contains(code)) continue;
        if (const std::optional<Kind> kind = cell->PlacingKind())
            readers[PreviousYear(*kind)].push_back({SideOf(*kind), CellAccountList(aContext, code).value_or(cell->Accounts)});
        for (const auto &[kind, lines] : cell->FixedReads) readers[PreviousYear(kind)].push_back({SideOf(kind), lines});
    }

    for (const bool previousYear : {false, true}) {
        const std::vector<Reader> &column = readers[previousYear];
        if (column.empty()) continue;
        const int year = aContext.WorkingYear();
        const std::vector<Account> accounts = AccountsOf(aContext, previousYear ? year - 1 : year, aDeclaration.CoveredClasses);
        std::vector<bool> placed(accounts.size(), false);
        for (const Reader &reader : column) Place(reader, accounts, placed);
        LeftOutColumn left;
        left.PreviousYear = previousYear;
        for (size_t i = 0; i < accounts.size(); ++i)
            if (!placed[i]) left.Accounts.push_back({accounts[i].Code, accounts[i].Amount});
        if (!left.Accounts.empty()) columns.push_back(std::move(left));
    }
    return columns;
}

QString LeftOutAccountsText(const LeftOutColumn &aColumn) {
    QStringList named;
    for (const LeftOutAccount &account : aColumn.Accounts) {
        const bool debit = account.Amount > TAmount();
        // Each isolated, so that an amount and the next account's code do not read as one number.
        named << QStringLiteral("\u2067%1 %2 %3\u2069")
                     .arg(account.Account, debit ? QStringLiteral("مدين") : QStringLiteral("دائن"),
                          FormatAmount(2, false, debit ? account.Amount : -account.Amount));
    }
    return named.join(QStringLiteral("، "));
}

QString LeftOutColumnsText(const std::vector<LeftOutColumn> &aColumns) {
    QStringList lines;
    for (const LeftOutColumn &column : aColumns)
        lines << ColumnCaption(column.PreviousYear) + QStringLiteral(": ") + LeftOutAccountsText(column);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace zel
