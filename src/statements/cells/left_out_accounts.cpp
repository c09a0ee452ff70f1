#include "statements/cells/left_out_accounts.h"

#include <QSet>
#include <algorithm>
#include <optional>

#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/statement.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/provisions.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/value_engine.h"
#include "statements/cells/year_before.h"

namespace zel {

namespace {

using Kind = CellDefaultKind;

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

// A reader's list by what it does: code prefixes it reads, prefixes it takes out, template accounts
// it reads their accounts by.
struct ReaderLines {
    Side side;
    QStringList codes, less, templates;
    bool placesAll = false;  // over a net on its side: every account it reads
    bool placesNone = false;  // over a net on the other side
};

ReaderLines Split(const Reader &aReader) {
    ReaderLines r{aReader.side, {}, {}, {}};
    for (const QString &l : aReader.lines) {
        if (l.startsWith(kLessMark)) {
            if (l.size() > 1) r.less << l.mid(1);
        } else if (!l.isEmpty()) {
            r.codes << l;
            if (ReadsByTemplateAccount(l)) r.templates << l;
        }
    }
    return r;
}

// The first code past every code a prefix starts.
QString Following(const QString &aPrefix) {
    QString next = aPrefix;
    next.back() = QChar(char16_t(next.back().unicode() + 1));
    return next;
}

bool UnderAny(const QString &aCode, const QStringList &aPrefixes) {
    return std::any_of(aPrefixes.cbegin(), aPrefixes.cend(), [&aCode](const QString &p) { return aCode.startsWith(p); });
}

// What the readers do to the accounts of a region of codes: the accounts under one prefix of the
// lists and under none of the longer ones, which every line reads alike.
struct RegionPlacing {
    bool all = false, debit = false, credit = false;
};

void PlaceBySide(RegionPlacing &aPlacing, const ReaderLines &aReader) {
    if (aReader.placesNone) return;
    if (aReader.placesAll || aReader.side == Side::Both) aPlacing.all = true;
    else if (aReader.side == Side::Debit) aPlacing.debit = true;
    else if (aReader.side == Side::Credit) aPlacing.credit = true;
}

bool Places(const RegionPlacing &aPlacing, TAmount aAmount) {
    return aPlacing.all || (aPlacing.debit && aAmount > TAmount()) || (aPlacing.credit && aAmount < TAmount());
}

// The accounts of the year on no line, in code order: the lists cut the codes into regions, and only
// a region some line reads on one side only, or none reads, has its accounts read (the rows of one
// account under one template account as one).
void LeftOutOf(const CellContext &aContext, const std::vector<ReaderLines> &aReaders, int aYear, const QString &aClasses,
               LeftOutColumn &aLeft) {
    std::vector<LeftOutAccount> &left = aLeft.Accounts;
    TTableBalance *balance = aContext.TableBalance();
    if (!balance || aYear == 0) return;
    QStringList prefixes;
    for (const QChar c : aClasses) prefixes << QString(c);
    for (const ReaderLines &r : aReaders) prefixes << r.codes << r.less;
    prefixes.removeIf([&aClasses](const QString &p) { return !aClasses.contains(p.front()); });
    prefixes.sort();
    prefixes.removeDuplicates();

    const std::unique_ptr<dataset::Statement> rows = balance->connection()->prepare(
        QStringLiteral("SELECT ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT FROM ") + TTableBalance::TablePhysicalName(balance->GetCompany()) +
        QStringLiteral(" WHERE YEAR = ? AND ACCCODE >= ? AND ACCCODE < ? ORDER BY ACCCODE, TEMPLATEACCOUNT"));
    for (qsizetype i = 0; i < prefixes.size(); ++i) {
        const QString &region = prefixes[i];
        // The longer prefixes under this one are regions of their own (they follow it in order).
        QStringList under;
        for (qsizetype j = i + 1; j < prefixes.size() && prefixes[j].startsWith(region); ++j)
            if (under.isEmpty() || !prefixes[j].startsWith(under.back())) under << prefixes[j];
        RegionPlacing byCode;
        for (const ReaderLines &r : aReaders)
            if (UnderAny(region, r.codes) && !UnderAny(region, r.less)) PlaceBySide(byCode, r);
        if (byCode.all || (byCode.debit && byCode.credit)) continue;
        // Accounts filed under a template account a line names may be placed all the same.
        std::vector<const ReaderLines *> byTemplate;
        for (const ReaderLines &r : aReaders)
            if (!r.templates.isEmpty() && !UnderAny(region, r.less)) byTemplate.push_back(&r);

        QString code, templateAccount;
        TAmount amount;
        qsizetype inRegion = 0;  // the region's first ones are enough to name the column's first ones
        const auto settle = [&] {
            if (code.isEmpty() || amount == TAmount() || Places(byCode, amount)) return;
            for (const ReaderLines *r : byTemplate)
                if (r->templates.contains(templateAccount) && !UnderAny(code, r->less)) {
                    RegionPlacing byItsTemplate;
                    PlaceBySide(byItsTemplate, *r);
                    if (Places(byItsTemplate, amount)) return;
                }
            left.push_back({code, amount});
            ++inRegion;
        };
        // The codes of the region lie between those of its longer prefixes: each stretch is read alone.
        QString from = region;
        for (qsizetype k = 0; k <= under.size() && inRegion <= kLeftOutNamedAtMost; ++k) {
            const QString to = k < under.size() ? under[k] : Following(region);
            rows->reset();
            rows->bindInt(1, aYear);
            rows->bindText(2, from);
            rows->bindText(3, to);
            // One past the names tells there are more.
            while (inRegion <= kLeftOutNamedAtMost && rows->step()) {
                const QString rowCode = rows->columnText(0);
                const QString rowTemplate = rows->columnText(1);
                const TAmount rowAmount = TAmount::fromScaled(rows->columnInt(2)) - TAmount::fromScaled(rows->columnInt(3));
                if (rowCode == code && rowTemplate == templateAccount) {
                    amount += rowAmount;
                    continue;
                }
                settle();
                code = rowCode;
                templateAccount = rowTemplate;
                amount = rowAmount;
            }
            if (inRegion <= kLeftOutNamedAtMost) settle();
            code.clear();
            if (k < under.size()) from = Following(under[k]);
        }
        rows->reset();
    }
    std::stable_sort(left.begin(), left.end(), [](const LeftOutAccount &a, const LeftOutAccount &b) { return a.Account < b.Account; });
    aLeft.More = qsizetype(left.size()) > kLeftOutNamedAtMost;
    if (aLeft.More) left.resize(size_t(kLeftOutNamedAtMost));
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
    QStringList beyondGross[2];      // the accounts of provisions beyond their gross: no line takes them
    const auto takeOff = [&beyondGross](bool aPreviousYear, const QStringList &aLines) {
        for (const QString &l : aLines)
            if (!l.isEmpty() && !l.startsWith(kLessMark)) beyondGross[aPreviousYear] << l;
    };
    for (const CellDeclaration *cell : aDeclaration.AllCells()) {
        if (cell->Code.isEmpty()) continue;
        const QString code = CellCode(cell->Code);
        if (offForm.contains(code)) continue;
        if (const std::optional<Kind> kind = cell->PlacingKind()) {
            const QStringList lines = CellAccountList(aContext, code).value_or(cell->Accounts);
            readers[PreviousYear(*kind)].push_back({SideOf(*kind), lines});
            if (!PreviousYear(*kind) && ProvisionBeyondItsGross(aContext, code, 0)) takeOff(false, lines);
            if (PreviousYear(*kind))
                if (const YearBeforeRule *rule = YearBeforeRuleOf(aContext.CompanyType(), code))
                    for (const QStringList &off : YearBeforeProvisionsOff(aContext, *rule, code, aContext.WorkingYear())) takeOff(true, off);
        }
        for (const auto &[kind, lines] : cell->FixedReads) readers[PreviousYear(kind)].push_back({SideOf(kind), lines});
    }

    for (const bool previousYear : {false, true}) {
        if (readers[previousYear].empty()) continue;
        std::vector<ReaderLines> column;
        for (const Reader &reader : readers[previousYear]) {
            ReaderLines r = Split(reader);
            r.less << beyondGross[previousYear];
            // A line over a list's net on one side shows the whole net there, or nothing.
            if (r.side == Side::DebitOfNet || r.side == Side::CreditOfNet) {
                TAmount net;
                try {
                    net = SumAccountList(aContext, previousYear ? Kind::PreviousYearDB : Kind::DB, reader.lines);
                } catch (const AmountOverflow &) {
                }
                const bool onItsSide = r.side == Side::DebitOfNet ? net >= TAmount() : net <= TAmount();
                r.placesAll = onItsSide;
                r.placesNone = !onItsSide;
            }
            column.push_back(std::move(r));
        }
        const int year = aContext.WorkingYear();
        LeftOutColumn left;
        left.PreviousYear = previousYear;
        LeftOutOf(aContext, column, previousYear ? year - 1 : year, aDeclaration.CoveredClasses, left);
        if (!left.Accounts.empty()) columns.push_back(std::move(left));
    }
    return columns;
}

QString LeftOutAccountsText(const LeftOutColumn &aColumn, int aPerLine) {
    QStringList named;
    for (const LeftOutAccount &account : aColumn.Accounts) {
        const bool debit = account.Amount > TAmount();
        // Each isolated, so that an amount and the next account's code do not read as one number.
        named << QStringLiteral("\u2067%1 %2 %3\u2069")
                     .arg(account.Account, debit ? QStringLiteral("مدين") : QStringLiteral("دائن"),
                          FormatAmount(2, false, debit ? account.Amount : -account.Amount));
    }
    if (aColumn.More) named << QStringLiteral("وحسابات أخرى");
    QString text;
    for (qsizetype i = 0; i < named.size(); ++i) {
        if (i > 0) text += aPerLine > 0 && i % aPerLine == 0 ? QStringLiteral("،\n") : QStringLiteral("، ");
        text += named[i];
    }
    return text;
}

QString LeftOutColumnsText(const std::vector<LeftOutColumn> &aColumns, int aPerLine) {
    QStringList lines;
    for (const LeftOutColumn &column : aColumns)
        lines << ColumnCaption(column.PreviousYear) + QStringLiteral(": ") + LeftOutAccountsText(column, aPerLine);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace zel
