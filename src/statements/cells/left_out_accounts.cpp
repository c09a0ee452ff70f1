#include "statements/cells/left_out_accounts.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/statement.h"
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
    const std::unique_ptr<dataset::Statement> rows = balance->connection()->prepare(
        QStringLiteral("SELECT ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT FROM ") + TTableBalance::TablePhysicalName(balance->GetCompany()) +
        QStringLiteral(" WHERE YEAR = ?"));
    rows->bindInt(1, aYear);
    while (rows->step()) {
        const QByteArrayView code = rows->columnUtf8(0);
        if (code.isEmpty() || !aClasses.contains(QLatin1Char(code.front()))) continue;
        const TAmount amount = TAmount::fromScaled(rows->columnInt(2)) - TAmount::fromScaled(rows->columnInt(3));
        accounts.push_back({QString::fromUtf8(code), rows->columnText(1), amount});
    }
    std::sort(accounts.begin(), accounts.end(), [](const Account &a, const Account &b) {
        return a.Code != b.Code ? a.Code < b.Code : a.TemplateAccount < b.TemplateAccount;
    });
    std::vector<Account> merged;
    for (Account &a : accounts)
        if (!merged.empty() && merged.back().Code == a.Code && merged.back().TemplateAccount == a.TemplateAccount)
            merged.back().Amount += a.Amount;
        else
            merged.push_back(std::move(a));
    std::erase_if(merged, [](const Account &a) { return a.Amount == TAmount(); });
    return merged;
}

// A year's accounts with what finds them fast: a list line reads the run of codes it starts, and a
// template-account line the accounts filed under it.
struct YearAccounts {
    std::vector<Account> accounts;  // in code order
    QHash<QString, std::vector<size_t>> byTemplate;
    std::vector<unsigned> seen;  // the reader that last met each account
    unsigned reader = 0;
};

// Marks the accounts a reader places, as AccountListReads reads them.
void Place(const Reader &aReader, YearAccounts &aYear, std::vector<bool> &aPlaced) {
    const std::vector<Account> &accounts = aYear.accounts;
    ++aYear.reader;
    QStringList less;
    for (const QString &l : aReader.lines)
        if (l.startsWith(kLessMark) && l.size() > 1) less << l.mid(1);
    std::vector<size_t> read;
    TAmount net;
    const auto take = [&](size_t i) {
        if (aYear.seen[i] == aYear.reader) return;
        aYear.seen[i] = aYear.reader;
        const QString &code = accounts[i].Code;
        if (std::any_of(less.cbegin(), less.cend(), [&code](const QString &l) { return code.startsWith(l); })) return;
        read.push_back(i);
        net += accounts[i].Amount;
    };
    for (const QString &line : aReader.lines) {
        if (line.isEmpty() || line.startsWith(kLessMark)) continue;
        auto it = std::lower_bound(accounts.begin(), accounts.end(), line,
                                   [](const Account &a, const QString &l) { return a.Code < l; });
        for (; it != accounts.end() && it->Code.startsWith(line); ++it) take(size_t(it - accounts.begin()));
        if (ReadsByTemplateAccount(line))
            if (const auto filed = aYear.byTemplate.constFind(line); filed != aYear.byTemplate.cend())
                for (size_t i : *filed) take(i);
    }
    // A line over a list's net on one side shows the whole net there, or nothing.
    if (aReader.side == Side::DebitOfNet && net < TAmount()) return;
    if (aReader.side == Side::CreditOfNet && net > TAmount()) return;
    for (size_t i : read) {
        const TAmount amount = accounts[i].Amount;
        if (aReader.side == Side::Debit && amount < TAmount()) continue;
        if (aReader.side == Side::Credit && amount > TAmount()) continue;
        aPlaced[i] = true;
    }
}

// A chart set apart from the design can leave thousands out: the first are named, the rest counted.
constexpr qsizetype kNamedAtMost = 40;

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
        YearAccounts found;
        found.accounts = AccountsOf(aContext, previousYear ? year - 1 : year, aDeclaration.CoveredClasses);
        const std::vector<Account> &accounts = found.accounts;
        for (size_t i = 0; i < accounts.size(); ++i)
            if (ReadsByTemplateAccount(accounts[i].TemplateAccount)) found.byTemplate[accounts[i].TemplateAccount].push_back(i);
        found.seen.assign(accounts.size(), 0);
        std::vector<bool> placed(accounts.size(), false);
        for (const Reader &reader : column) Place(reader, found, placed);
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
        if (named.size() == kNamedAtMost) {
            named << QStringLiteral("وحسابات أخرى عددها %1").arg(aColumn.Accounts.size() - kNamedAtMost);
            break;
        }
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
