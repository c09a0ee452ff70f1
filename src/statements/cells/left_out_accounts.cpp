#include "statements/cells/left_out_accounts.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>

#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/statement.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/provisions.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/value_engine.h"
#include "statements/cells/year_before.h"

namespace zel {

namespace {

using Kind = CellDefaultKind;
using Side = ReadSide;

// A line as the listing reads it: what it reads, on which side, and whether it is a user's list.
struct ReaderLines {
    Side side = Side::Both;
    LineReading reading;
    bool users = false;
    QStringList prefixes;
    bool placesAll = false;  // over a net on its side: every account it reads
    bool placesNone = false;  // over a net on the other side
    // Over a net of nothing: the debit line places what it reads, yet, as its figure, takes nothing from
    // the other lines; another user's list that reads an account of it does not count it twice.
    bool takesNothing = false;
    ListReading design;  // a user's list's line: what its design list reads
    // Where a one-sided line's list takes from it: what it reads of the debit balances, of the credit ones.
    std::optional<std::pair<LineReading, LineReading>> byBalances;
};

// The first code past every code a prefix starts.
QString Following(const QString &aPrefix) {
    QString next = aPrefix;
    next.back() = QChar(char16_t(next.back().unicode() + 1));
    return next;
}

// What the readers do to the accounts of a region of codes: the accounts under one prefix of the
// lists and under none of the longer ones, which every line reads alike.
struct RegionPlacing {
    bool all = false, debit = false, credit = false;
};

// A reader places the balances on the sides it counts, of those it reads (aDebits, aCredits).
void PlaceBySide(RegionPlacing &aPlacing, const ReaderLines &aReader, bool aDebits = true, bool aCredits = true) {
    if (aReader.placesNone) return;
    const bool all = aReader.placesAll || aReader.side == Side::Both;
    if (all && aDebits && aCredits) aPlacing.all = true;
    else if ((all || aReader.side == Side::Debit) && aDebits) aPlacing.debit = true;
    else if ((all || aReader.side == Side::Credit) && aCredits) aPlacing.credit = true;
}

bool Places(const RegionPlacing &aPlacing, TAmount aAmount) {
    return aPlacing.all || (aPlacing.debit && aAmount > TAmount()) || (aPlacing.credit && aAmount < TAmount());
}

// A stretch of codes read alone: between a region's prefix and its longer ones, or between two of these.
struct Stretch {
    QString From, To;
    std::size_t Region;
};

// How a region's readers place its accounts.
struct RegionReaders {
    RegionPlacing ByCode;
    std::vector<RegionPlacing> ByUsers;  // the user's lists that read the region
    bool Twice() const { return ByUsers.size() > 1; }
};

// The accounts of the year on no line, in code order: the lists cut the codes into regions, and only
// a region some line reads on one side only, or none reads, has its accounts read (the rows of one
// account under one template account as one). Reading only the named, the stretches are read in code
// order and the accounts past the first named are only counted and summed.
void LeftOutOf(const CellContext &aContext, const std::vector<ReaderLines> &aReaders, int aYear, const QString &aClasses,
               const QStringList &aAlso, LeftOutReading aReading, LeftOutColumn &aLeft) {
    std::vector<LeftOutAccount> &left = aLeft.Accounts;
    TTableBalance *balance = aContext.TableBalance();
    if (!balance || aYear == 0) return;
    QStringList prefixes = aAlso;
    for (const QChar c : aClasses) prefixes << QString(c);
    for (const ReaderLines &r : aReaders) prefixes << r.prefixes;
    prefixes.removeIf([&aClasses, &aAlso](const QString &p) {
        return !aClasses.contains(p.front()) && std::none_of(aAlso.begin(), aAlso.end(), [&p](const QString &a) { return p.startsWith(a); });
    });
    prefixes.sort();
    prefixes.removeDuplicates();

    // Accounts filed under a template account a line names may be placed all the same.
    std::vector<const ReaderLines *> byTemplate;
    for (const ReaderLines &r : aReaders)
        if (!r.reading.Own.Templates.isEmpty()) byTemplate.push_back(&r);

    // The readers of each region: a line reads only the regions under its own entries, which follow
    // each entry in order.
    struct RegionReader {
        const ReaderLines *r;
        bool debits, credits;  // whether it reads the region's debit balances, its credit ones
    };
    std::vector<std::vector<RegionReader>> readersOf(size_t(prefixes.size()));
    for (const ReaderLines &r : aReaders)
        for (const QString &entry : r.reading.Own.Codes)
            for (auto p = std::lower_bound(prefixes.cbegin(), prefixes.cend(), entry); p != prefixes.cend() && p->startsWith(entry); ++p) {
                const bool debits = r.byBalances ? r.byBalances->first.Reads(*p) : r.reading.Reads(*p);
                const bool credits = r.byBalances ? r.byBalances->second.Reads(*p) : debits;
                if (debits || credits) readersOf[size_t(p - prefixes.cbegin())].push_back({&r, debits, credits});
            }

    std::vector<RegionReaders> regions;
    std::vector<Stretch> stretches;
    for (qsizetype i = 0; i < prefixes.size(); ++i) {
        const QString &region = prefixes[i];
        // The longer prefixes under this one are regions of their own (they follow it in order).
        QStringList under;
        for (qsizetype j = i + 1; j < prefixes.size() && prefixes[j].startsWith(region); ++j)
            if (under.isEmpty() || !prefixes[j].startsWith(under.back())) under << prefixes[j];
        RegionReaders readers;
        for (const RegionReader &r : readersOf[size_t(i)]) {
            PlaceBySide(readers.ByCode, *r.r, r.debits, r.credits);
            if (r.r->users && !r.r->takesNothing) PlaceBySide(readers.ByUsers.emplace_back(), *r.r, r.debits, r.credits);
        }
        if (!readers.Twice() && (readers.ByCode.all || (readers.ByCode.debit && readers.ByCode.credit))) continue;
        // The codes of the region lie between those of its longer prefixes: each stretch is read alone.
        QString from = region;
        for (qsizetype k = 0; k <= under.size(); ++k) {
            const QString to = k < under.size() ? under[k] : Following(region);
            // Between two longer prefixes that follow each other there is no code.
            if (from < to) stretches.push_back({from, to, regions.size()});
            if (k < under.size()) from = Following(under[k]);
        }
        regions.push_back(std::move(readers));
    }
    const QString table = TTableBalance::TablePhysicalName(balance->GetCompany());
    const std::unique_ptr<dataset::Statement> rows = balance->connection()->prepare(
        QStringLiteral("SELECT ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT FROM ") + table +
        QStringLiteral(" WHERE YEAR = ? AND ACCCODE >= ? AND ACCCODE < ? ORDER BY ACCCODE, TEMPLATEACCOUNT"));
    const bool named = aReading == LeftOutReading::Named;
    // In code order, so that the first read are the first named: the rest are only counted and summed.
    if (named) std::sort(stretches.begin(), stretches.end(), [](const Stretch &a, const Stretch &b) { return a.From < b.From; });
    qsizetype count = 0;  // the accounts left out, named or summed
    for (const Stretch &stretch : stretches) {
        const RegionReaders &readers = regions[stretch.Region];
        // The codes as stored, turned into text only for an account that may be named or placed by its
        // template account: a long stretch is mostly counted and summed.
        std::string code, templateAccount;
        TAmount amount;
        const auto text = [](const std::string &aUtf8) { return QString::fromUtf8(aUtf8.data(), qsizetype(aUtf8.size())); };
        const auto settle = [&] {
            if (code.empty() || amount == TAmount()) return;
            if (readers.Twice() &&
                std::count_if(readers.ByUsers.begin(), readers.ByUsers.end(), [&](const RegionPlacing &p) { return Places(p, amount); }) > 1) {
                aLeft.Twice.push_back({text(code), amount});
            }
            if (Places(readers.ByCode, amount)) return;
            if (!byTemplate.empty()) {
                const QString account = text(code), itsTemplate = text(templateAccount);
                for (const ReaderLines *r : byTemplate)
                    if (r->reading.ReadsAccount(account, itsTemplate)) {
                        RegionPlacing byItsTemplate;
                        PlaceBySide(byItsTemplate, *r);
                        if (Places(byItsTemplate, amount)) return;
                    }
            }
            ++count;
            (amount > TAmount() ? aLeft.Debit : aLeft.Credit) += amount;
            if (!named || qsizetype(left.size()) <= kLeftOutNamedAtMost) left.push_back({text(code), amount});
        };
        rows->reset();
        rows->bindInt(1, aYear);
        rows->bindText(2, stretch.From);
        rows->bindText(3, stretch.To);
        while (rows->step()) {
            // Codes hold no NUL character: their length is found in the text.
            const QByteArrayView rowCode = rows->columnUtf8NoNul(0), rowTemplate = rows->columnUtf8NoNul(1);
            const TAmount rowAmount = TAmount::fromScaled(rows->columnInt(2)) - TAmount::fromScaled(rows->columnInt(3));
            if (std::string_view(code) == std::string_view(rowCode.data(), size_t(rowCode.size())) &&
                std::string_view(templateAccount) == std::string_view(rowTemplate.data(), size_t(rowTemplate.size()))) {
                amount += rowAmount;
                continue;
            }
            settle();
            code.assign(rowCode.data(), size_t(rowCode.size()));
            templateAccount.assign(rowTemplate.data(), size_t(rowTemplate.size()));
            amount = rowAmount;
        }
        settle();
        rows->reset();
    }
    const auto byCode = [](const LeftOutAccount &a, const LeftOutAccount &b) { return a.Account < b.Account; };
    std::stable_sort(left.begin(), left.end(), byCode);
    std::stable_sort(aLeft.Twice.begin(), aLeft.Twice.end(), byCode);
    if (!named) {
        aLeft.All = left;
        aLeft.AllTwice = aLeft.Twice;
    }
    aLeft.More = count > kLeftOutNamedAtMost;
    if (aLeft.More) left.resize(size_t(kLeftOutNamedAtMost));
    aLeft.MoreTwice = qsizetype(aLeft.Twice.size()) > kLeftOutNamedAtMost;
    if (aLeft.MoreTwice) aLeft.Twice.resize(size_t(kLeftOutNamedAtMost));
}

// The accounts the user's lists read outside the classes: each as often as a list counts it, an entry
// whose net is on the side its line shows.
void OutsideOf(const CellContext &aContext, const std::vector<ReaderLines> &aReaders, int aYear, const QString &aClasses,
               const QStringList &aAlso, LeftOutReading aReading, LeftOutColumn &aLeft) {
    TTableBalance *balance = aContext.TableBalance();
    if (!balance || aYear == 0) return;
    std::unique_ptr<dataset::Statement> rows;
    std::vector<LeftOutAccount> outside;
    for (const ReaderLines &r : aReaders) {
        if (!r.users) continue;
        RegionPlacing placing;
        PlaceBySide(placing, r);
        for (const QString &entry : r.reading.Own.Codes) {
            // What the line's design reads outside the classes is no stranger there (11's result, 130); nor,
            // once a user's list stands on such a line, is what another list takes of it: it is on one line.
            if (entry.isEmpty() || aClasses.contains(entry.front()) || r.design.Reads(entry) ||
                std::any_of(aAlso.begin(), aAlso.end(), [&entry](const QString &a) { return entry.startsWith(a); }))
                continue;
            if (!rows)
                rows = balance->connection()->prepare(QStringLiteral("SELECT ACCCODE, DEBIT, CREDIT FROM ") +
                                                      TTableBalance::TablePhysicalName(balance->GetCompany()) +
                                                      QStringLiteral(" WHERE YEAR = ? AND ACCCODE >= ? AND ACCCODE < ? ORDER BY ACCCODE"));
            // A one-sided line reads a class 6 or 7 entry by its net, as the rolled-up balance holds it, and
            // any other account by account.
            const bool byNet = placing.all || IsNettedClassCode(entry);
            std::vector<LeftOutAccount> read;
            TAmount net;
            QString code;
            TAmount amount;
            const auto settle = [&] {
                if (code.isEmpty() || amount == TAmount() || !r.reading.Reads(code)) return;
                if (!byNet && !Places(placing, amount)) return;
                read.push_back({code, amount});
                net += amount;
            };
            rows->reset();
            rows->bindInt(1, aYear);
            rows->bindText(2, entry);
            rows->bindText(3, Following(entry));
            while (rows->step()) {
                const QString rowCode = rows->columnText(0);
                const TAmount rowAmount = TAmount::fromScaled(rows->columnInt(1)) - TAmount::fromScaled(rows->columnInt(2));
                if (rowCode == code) {
                    amount += rowAmount;
                    continue;
                }
                settle();
                code = rowCode;
                amount = rowAmount;
            }
            settle();
            rows->reset();
            if (!byNet || (net != TAmount() && Places(placing, net))) outside.insert(outside.end(), read.begin(), read.end());
        }
    }
    std::stable_sort(outside.begin(), outside.end(), [](const LeftOutAccount &a, const LeftOutAccount &b) { return a.Account < b.Account; });
    for (const LeftOutAccount &a : outside) aLeft.OutsideSum += a.Amount;
    if (aReading == LeftOutReading::Whole) aLeft.AllOutside = outside;
    aLeft.MoreOutside = qsizetype(outside.size()) > kLeftOutNamedAtMost;
    if (aLeft.MoreOutside) outside.resize(size_t(kLeftOutNamedAtMost));
    aLeft.Outside = std::move(outside);
}

QString ColumnCaption(bool aPreviousYear) {
    return aPreviousYear ? QStringLiteral("الدورة المالية السابقة") : QStringLiteral("الدورة المالية الحالية");
}

}  // namespace

namespace {

// The lines of a screen as the listing reads them, each column settled: the working year's, and the
// year before's with the margins and results apart from their lines where the whole listing is read
// (aWhole). Without it, a line over a net reads what it reads on either side, the net being the
// year's to tell.
struct ScreenReaders {
    std::vector<ReaderLines> readers[2];  // working year, year before
    std::vector<ListedDifference> differing[2];
    QStringList also[2];  // the codes outside the classes a design line reads where a user's list stands
};

ScreenReaders ReadersOf(const ScreenDeclaration &aDeclaration, const CellContext &aContext, bool aWhole) {
    ScreenReaders out;
    QSet<QString> offForm;
    if (aDeclaration.OffFormCells)
        for (const QString &code : aDeclaration.OffFormCells(aContext)) offForm.insert(CellCode(code));

    const int year = aContext.WorkingYear();
    std::vector<ReaderLines> (&readers)[2] = out.readers;
    std::vector<ListedDifference> (&differing)[2] = out.differing;
    std::vector<ListReading> beyondGross[2];  // provisions beyond their gross: no line takes them
    QStringList (&also)[2] = out.also;
    const auto add = [&readers, &also, &aDeclaration](bool aPreviousYear, Kind aKind, LineReading aReading, bool aUsers,
                                                       const QStringList &aDesign = {}) {
        ReaderLines r;
        r.side = SideOfKind(aKind);
        r.reading = std::move(aReading);
        r.users = aUsers;
        if (aUsers) {
            r.design = ReadList(aDesign);
            // A user's list that reads outside the classes what its design reads there (the design
            // confirmed) leaves those accounts as the design leaves them: another list that reads one is
            // named as reading it outside them, as before.
            const auto outside = [&aDeclaration](QStringList aCodes) {
                aCodes.removeIf([&aDeclaration](const QString &c) { return aDeclaration.CoveredClasses.contains(c.front()); });
                return aCodes;
            };
            if (outside(r.reading.Own.Codes) != outside(r.design.Codes) || outside(r.reading.Own.Less) != outside(r.design.Less))
                for (const QString &code : r.design.Codes)
                    if (!aDeclaration.CoveredClasses.contains(code.front()) && !also[aPreviousYear].contains(code)) also[aPreviousYear] << code;
        }
        readers[aPreviousYear].push_back(std::move(r));
    };
    for (const CellDeclaration *cell : aDeclaration.AllCells()) {
        if (cell->Code.isEmpty()) continue;
        const QString code = CellCode(cell->Code);
        if (offForm.contains(code)) continue;
        // A margin or a result the user set a list on says by how much it leaves its lines.
        if (aWhole) {
            std::optional<Kind> kind = cell->ResultList ? (cell->ListKind ? cell->ListKind : cell->GenericDefault) : std::nullopt;
            // A year-before margin or result is its rule's figure, whatever handler shows it.
            if (const YearBeforeRule *rule = YearBeforeRuleOf(aContext.CompanyType(), code); rule && RuleOfOtherLines(*rule, code))
                kind = IsDebitSideKind(rule->Terms.front().Kind) ? Kind::PreviousYearDB : Kind::PreviousYearCR;
            if (kind) try {
                    if (std::optional<ListedFigure> f = ListedFigureOf(aContext, *kind, code, year)) {
                        // The figure the form shows, and the one its lines give it.
                        if (cell->ShownOfList) {
                            const std::optional<ScreenAmount> shown = cell->ShownOfList(aContext, *kind, f->Shown);
                            const std::optional<ScreenAmount> ofLines = cell->ShownOfList(aContext, *kind, f->OfLines);
                            f = shown && ofLines ? std::optional<ListedFigure>(ListedFigure{*shown, *ofLines}) : std::nullopt;
                        }
                        if (f && f->Shown != f->OfLines)
                            differing[IsPreviousYearKindOf(*kind)].push_back({code, f->Shown.Amount(), f->OfLines.Amount()});
                    }
                } catch (const AmountOverflow &) {
                }
        }
        if (const std::optional<Kind> kind = cell->PlacingKind(); kind && (aWhole || !IsPreviousYearKindOf(*kind))) {
            const bool previousYear = IsPreviousYearKindOf(*kind);
            // A year-before figure of its line's rule reads what the year before's own lines read.
            if (const YearBeforeRule *rule = previousYear ? YearBeforeRuleOf(aContext.CompanyType(), code) : nullptr) {
                for (YearBeforeReading &r : YearBeforeReadings(aContext, *rule, code, year))
                    add(true, r.Kind, std::move(r.Reading), r.Users, cell->Accounts);
                for (ListReading &off : YearBeforeProvisionsOff(aContext, *rule, code, year)) beyondGross[1].push_back(std::move(off));
            } else {
                std::optional<LineReading> reading = CellReading(aContext, code, year);
                if (!reading) reading = LinesReading(aContext, code, year, cell->Accounts, false);
                if (!previousYear && ProvisionBeyondItsGross(aContext, code, 0))
                    beyondGross[0].push_back(std::move(reading->Own));
                else
                    add(previousYear, *kind, std::move(*reading), UsersList(aContext, code, year).has_value(), cell->Accounts);
            }
        }
        // A year-before figure its rule computes reads what the rule reads, and no more.
        const bool byRule = YearBeforeRuleOf(aContext.CompanyType(), code) != nullptr;
        for (const auto &[kind, lines] : cell->FixedReads)
            if (!(byRule && IsPreviousYearKindOf(kind)) && (aWhole || !IsPreviousYearKindOf(kind))) add(IsPreviousYearKindOf(kind), kind, LineReading{ReadList(lines), {}}, false);
    }

    for (const bool previousYear : {false, true}) {
        std::vector<ReaderLines> &column = readers[previousYear];
        // A one-sided line reads a class 6 or 7 entry by its net as read: one reader for each such entry.
        std::vector<ReaderLines> entries;
        for (ReaderLines &r : column) {
            // A user's list stands as it reads: what it takes of a provision's accounts is on its line.
            if (!r.users && !beyondGross[previousYear].empty())
                r.reading.Taken.insert(r.reading.Taken.end(), beyondGross[previousYear].begin(), beyondGross[previousYear].end());
            r.reading = NettedEntriesSettled(aContext, r.reading, 0, previousYear);
            if (r.side != Side::Debit && r.side != Side::Credit) continue;
            const QStringList codes = r.reading.Own.Codes;
            for (const QString &entry : codes) {
                if (!IsNettedClassCode(entry)) continue;
                ReaderLines e = r;
                e.reading.Own.Codes = {entry};
                e.reading.Own.Less.removeIf([&entry](const QString &l) { return !l.startsWith(entry); });
                e.reading.Own.Templates.clear();
                TAmount net;
                try {
                    net = SumReading(aContext, previousYear ? Kind::PreviousYearDB : Kind::DB, e.reading);
                } catch (const AmountOverflow &) {
                }
                const bool onItsSide = !aWhole || (r.side == Side::Debit ? net > TAmount() : net < TAmount());
                e.placesAll = onItsSide;
                e.placesNone = !onItsSide;
                entries.push_back(std::move(e));
            }
            r.reading.Own.Codes.removeIf(IsNettedClassCode);
            r.reading.Own.Less.removeIf(IsNettedClassCode);
        }
        for (ReaderLines &e : entries) column.push_back(std::move(e));
        for (ReaderLines &r : column) {
            r.prefixes = r.reading.Prefixes();
            if (r.reading.TakesBySide()) r.byBalances.emplace(r.reading.OfBalances(true), r.reading.OfBalances(false));
            // A line over a list's net on one side shows the whole net there, or nothing; a net of nothing
            // is the debit line's, so that two lines sharing one list never count it twice.
            if (r.side == Side::DebitOfNet || r.side == Side::CreditOfNet) {
                TAmount net;
                try {
                    net = SumReading(aContext, previousYear ? Kind::PreviousYearDB : Kind::DB, r.reading);
                } catch (const AmountOverflow &) {
                }
                const bool onItsSide = !aWhole || (r.side == Side::DebitOfNet ? net >= TAmount() : net < TAmount());
                r.placesAll = onItsSide;
                r.placesNone = !onItsSide;
                r.takesNothing = aWhole && net == TAmount();
            }
        }
    }
    return out;
}

}  // namespace

std::vector<LeftOutColumn> AccountsOnNoLine(const ScreenDeclaration &aDeclaration, const CellContext &aContext, LeftOutReading aReading) {
    std::vector<LeftOutColumn> columns;
    if (aDeclaration.CoveredClasses.isEmpty()) return columns;
    ScreenReaders s = ReadersOf(aDeclaration, aContext, true);
    const int year = aContext.WorkingYear();
    for (const bool previousYear : {false, true}) {
        const std::vector<ReaderLines> &column = s.readers[previousYear];
        if (column.empty() && s.differing[previousYear].empty()) continue;
        LeftOutColumn left;
        left.PreviousYear = previousYear;
        LeftOutOf(aContext, column, previousYear ? year - 1 : year, aDeclaration.CoveredClasses, s.also[previousYear], aReading, left);
        OutsideOf(aContext, column, previousYear ? year - 1 : year, aDeclaration.CoveredClasses, s.also[previousYear], aReading, left);
        left.Differing = std::move(s.differing[previousYear]);
        if (!left.Empty()) columns.push_back(std::move(left));
    }
    return columns;
}

std::optional<bool> PlacedOnALine(const ScreenDeclaration &aDeclaration, const CellContext &aContext, const QString &aAccount,
                                  const QString &aTemplateAccount, TAmount aBalance) {
    if (aAccount.isEmpty() || !aDeclaration.CoveredClasses.contains(aAccount.front())) return std::nullopt;
    const ScreenReaders s = ReadersOf(aDeclaration, aContext, false);
    // As the listing settles an account: the lines that read it by its code, on the sides they count, then
    // those that name its design account.
    RegionPlacing byCode, byTemplate;
    for (const ReaderLines &r : s.readers[0]) {
        const bool debits = r.byBalances ? r.byBalances->first.Reads(aAccount) : r.reading.Reads(aAccount);
        const bool credits = r.byBalances ? r.byBalances->second.Reads(aAccount) : debits;
        if (debits || credits) PlaceBySide(byCode, r, debits, credits);
        if (!r.reading.Own.Templates.isEmpty() && r.reading.ReadsAccount(aAccount, aTemplateAccount)) PlaceBySide(byTemplate, r);
    }
    const auto places = [&](TAmount aAmount) { return Places(byCode, aAmount) || Places(byTemplate, aAmount); };
    // A balance not yet typed may fall on either side.
    if (aBalance == TAmount()) return places(TAmount::fromScaled(1)) || places(TAmount::fromScaled(-1));
    return places(aBalance);
}

namespace {

QString NamedAccounts(const std::vector<LeftOutAccount> &aAccounts, bool aMore, int aPerLine, qsizetype aAtMost = kLeftOutNamedAtMost) {
    QStringList named;
    const auto shown = aAccounts.begin() + std::min(qsizetype(aAccounts.size()), aAtMost);
    for (const LeftOutAccount &account : std::ranges::subrange(aAccounts.begin(), shown)) {
        const bool debit = account.Amount > TAmount();
        // Each isolated, so that an amount and the next account's code do not read as one number, and
        // held on one line (no-break spaces), so that a message that wraps never parts an account from
        // its amount.
        named << QStringLiteral("\u2067%1\u00A0%2\u00A0%3\u2069")
                     .arg(account.Account, debit ? QStringLiteral("مدين") : QStringLiteral("دائن"),
                          FormatAmount(2, false, debit ? account.Amount : -account.Amount));
    }
    if (aMore || shown != aAccounts.end()) named << QStringLiteral("وحسابات أخرى");
    QString text;
    for (qsizetype i = 0; i < named.size(); ++i) {
        if (i > 0) text += aPerLine > 0 && i % aPerLine == 0 ? QStringLiteral("،\n") : QStringLiteral("، ");
        text += named[i];
    }
    return text;
}

}  // namespace

namespace {

// What every account on no line of the column adds up to, by side, so that the names explain the
// difference they leave; aUnbroken holds each side with its amount on one line.
QString SumsText(const LeftOutColumn &aColumn, bool aUnbroken = false) {
    const QChar space = aUnbroken ? QChar(QChar::Nbsp) : QChar(u' ');
    return QStringLiteral(" (مجموع الحسابات خارج السطور: مدين%1%2، دائن%1%3)")
        .arg(space)
        .arg(FormatAmount(2, false, aColumn.Debit), FormatAmount(2, false, -aColumn.Credit));
}

// The heading of the accounts two user's lists of the column take.
QString TwiceCaption(const LeftOutColumn &aColumn) {
    return ColumnCaption(aColumn.PreviousYear) + QStringLiteral("، حسابات تأخذها قائمتان وضعهما المستخدم فتُحسب مرتين");
}

// Accounts one a line, to be copied: the code, the side and the amount apart.
void AppendAccountLines(QStringList &aLines, const std::vector<LeftOutAccount> &aAccounts) {
    for (const LeftOutAccount &account : aAccounts) {
        const bool debit = account.Amount > TAmount();
        aLines << QStringLiteral("%1\t%2\t%3").arg(account.Account, debit ? QStringLiteral("مدين") : QStringLiteral("دائن"),
                                                  FormatAmount(2, false, debit ? account.Amount : -account.Amount));
    }
}

}  // namespace

namespace {

QString OutsideCaption(const LeftOutColumn &aColumn) {
    return ColumnCaption(aColumn.PreviousYear) + QStringLiteral("، حسابات من خارج صفوف البيان تقرؤها قائمة وضعها المستخدم");
}

// Their sum as the column's figures count it.
QString OutsideSumText(const LeftOutColumn &aColumn) {
    const bool debit = aColumn.OutsideSum > TAmount();
    return QStringLiteral(" (مجموعها %1 %2)")
        .arg(debit ? QStringLiteral("مدين") : QStringLiteral("دائن"), FormatAmount(2, false, debit ? aColumn.OutsideSum : -aColumn.OutsideSum));
}

QString DifferingCaption(const LeftOutColumn &aColumn) {
    return ColumnCaption(aColumn.PreviousYear) + QStringLiteral("، مجاميع وضع لها المستخدم قائمة فخالفت سطورها");
}

// "السطر 131: 1,000.00 وسطوره 600.00 (الفرق 400.00)", each isolated.
QStringList DifferingTexts(const LeftOutColumn &aColumn) {
    QStringList texts;
    for (const ListedDifference &d : aColumn.Differing)
        texts << QStringLiteral("\u2067السطر %1: %2 وسطوره %3 (الفرق %4)\u2069")
                     .arg(d.Cell.section(QLatin1Char('_'), 1, 1), FormatAmount(2, false, d.Shown), FormatAmount(2, false, d.OfLines),
                          FormatAmount(2, false, d.Shown - d.OfLines));
    return texts;
}

}  // namespace

QString LeftOutAccountsText(const LeftOutColumn &aColumn, int aPerLine) {
    return NamedAccounts(aColumn.Accounts, aColumn.More, aPerLine);
}

QString LeftOutColumnsText(const std::vector<LeftOutColumn> &aColumns, int aPerLine, qsizetype aAtMost) {
    QStringList lines;
    for (const LeftOutColumn &column : aColumns) {
        // The sums first, beside the year: a line of names wider than its box or window leaves them in sight.
        if (!column.Accounts.empty())
            lines << ColumnCaption(column.PreviousYear) + SumsText(column, true) + QStringLiteral(": ") +
                         NamedAccounts(column.Accounts, column.More, aPerLine, aAtMost);
        if (!column.Twice.empty())
            lines << TwiceCaption(column) + QStringLiteral(": ") + NamedAccounts(column.Twice, column.MoreTwice, aPerLine, aAtMost);
        if (!column.Outside.empty())
            lines << OutsideCaption(column) + QStringLiteral(": ") + NamedAccounts(column.Outside, column.MoreOutside, aPerLine, aAtMost) +
                         OutsideSumText(column);
        if (!column.Differing.empty()) lines << DifferingCaption(column) + QStringLiteral(": ") + DifferingTexts(column).join(QStringLiteral("، "));
    }
    return lines.join(QLatin1Char('\n'));
}

QString LeftOutWholeListText(const std::vector<LeftOutColumn> &aColumns) {
    QStringList lines;
    for (const LeftOutColumn &column : aColumns) {
        if (!column.All.empty()) {
            lines << ColumnCaption(column.PreviousYear) + SumsText(column);
            AppendAccountLines(lines, column.All);
        }
        if (!column.AllTwice.empty()) {
            lines << TwiceCaption(column) + QLatin1Char(':');
            AppendAccountLines(lines, column.AllTwice);
        }
        if (!column.AllOutside.empty()) {
            lines << OutsideCaption(column) + OutsideSumText(column) + QLatin1Char(':');
            AppendAccountLines(lines, column.AllOutside);
        }
        if (!column.Differing.empty()) {
            lines << DifferingCaption(column) + QLatin1Char(':');
            lines << DifferingTexts(column);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

bool LeftOutMoreThanNamed(const std::vector<LeftOutColumn> &aColumns, qsizetype aAtMost) {
    return std::any_of(aColumns.begin(), aColumns.end(),
                       [aAtMost](const LeftOutColumn &c) {
                           return c.More || c.MoreOutside || qsizetype(c.Accounts.size()) > aAtMost || qsizetype(c.Twice.size()) > aAtMost ||
                                  qsizetype(c.Outside.size()) > aAtMost;
                       });
}

}  // namespace zel
