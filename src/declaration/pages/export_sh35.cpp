// Statement 35: the holders of the capital with each one's share of the whole. The holders and
// their shares are kept once for all years, so they are read by code alone; the two check boxes
// are kept per year, so they are read for the declaration year.
#include <array>
#include <optional>

#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/catalogue/statement_catalogue.h"

namespace zel {

namespace {

const char *const kStatement = "ش35";
constexpr int kFirstHolder = 2;
constexpr int kLastHolder = 18;

QString Code(int aLine, int aColumn) { return QStringLiteral("CH35_%1_%2").arg(aLine).arg(aColumn); }

struct Sh35Page {
    PageContext &c;
    // The shares of lines 2 to 20, known from cell line 1506 on.
    TAmount total;
    // The percentage of each holder line written as a row.
    std::array<TAmount, kLastHolder + 1> percentage{};

    TAmount Amount(const QString &aCode) { return c.StoredYearless(aCode).Amount; }
    QString Text(const QString &aCode) { return c.StoredYearless(aCode).Identif; }
    TAmount PercentageSum() const {
        TAmount sum;
        for (int n = kFirstHolder; n <= kLastHolder; ++n) sum += percentage[std::size_t(n)];
        return sum;
    }
};

const CellLines<Sh35Page> kCellLines = {
    {{1500, 1501}, [](Sh35Page &p, FCG &aCell, int aNo) {
         SetCell(aCell, kMarkCell, YesNo(p.c.Stored(Code(1, aNo - 1499)).Identif));
     }},
    {{1502, 1505}, [](Sh35Page &p, FCG &aCell, int aNo) {
         const int at = aNo - 1502;  // 19_3, 19_4, 20_3, 20_4
         SetCell(aCell, kTextCell, NumberText(p.Amount(Code(19 + at / 2, 3 + at % 2))));
     }},
    {1506, [](Sh35Page &p, FCG &aCell, int) {
         p.total = TAmount();
         for (int n = kFirstHolder; n <= 20; ++n) p.total += p.Amount(Code(n, 3));
         SetCell(aCell, kTextCell, NumberText(p.total));
     }},
};

void HolderRows(Sh35Page &p, Table &aTable, int) {
    if (p.total.isZero()) return;
    aTable.Clear();
    for (int n = kFirstHolder; n <= kLastHolder; ++n) {
        const QString name = p.Text(Code(n, 1));
        const TAmount shares = p.Amount(Code(n, 3));
        if (!name.isEmpty()) {
            const TAmount share = TAmount::fromQuotient(__int128(shares.scaled()) * 100 * TAmount::kScale, p.total.scaled());
            p.percentage[std::size_t(n)] = share;
            AddTableRow(p.c, aTable, n - 1,
                        {name, p.Text(Code(n, 2)), shares, share.isZero() ? RowCell(QString()) : RowCell(share)},
                        QString(), kStatement);
        }
        if (IsLineIncompleteTextAmount(name, shares))
            p.c.AddDeclarationError(kStatement, "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر",
                                    QStringLiteral("سطر رقم %1 غير كامل").arg(n - 1), QString());
    }
}

const TableRules<Sh35Page> kTables = {{1, &HolderRows}};

const AmountLines<Sh35Page> kAmountLines = {
    {92, [](Sh35Page &p, FC &l, int) { SetAmount(l, TAmount::fromQuotient(p.PercentageSum().scaled(), 100)); }},
};

// The holders' percentages with those of the various holders must make 100, within the rounding of
// four decimals per line; with no holder's percentage at all the row comes in any case. Only a
// company whose statements include statement 35 can name its holders: another one's page goes
// empty and unchecked.
void SharesTotalRule(Sh35Page &p) {
    const std::optional<StatementFamily> family = StatementCatalogue::FamilyOf(p.c.Cells().CompanyType());
    if (!family || StatementCatalogue::IndexOf(35, *family) < 0) return;
    const TAmount named = p.PercentageSum();
    const TAmount all = named + p.Amount(Code(19, 4)) + p.Amount(Code(20, 4));
    if (named.isZero() || all < TAmount::fromScaled(999500) || all > TAmount::fromScaled(1000500))
        p.c.AddDeclarationError(kStatement, "%المجموع العام لنسبة الأسهم المملوكة يجب أن يكون مساوياً ل 100",
                                "قيمة غير صحيحة", "المجموع العام");
}

}  // namespace

void ExportSh35(PageContext &aContext, Attached_Form AForm) {
    Sh35Page page{aContext, TAmount(), {}};
    WalkCellLines(AForm, CellReset::Empty, kCellLines, page);
    WalkTables(AForm, kTables, page);
    WalkAmountLines(AForm, kAmountLines, page);
    SharesTotalRule(page);
}

const PageWriter &ExportSh35Writer() {
    static const PageWriter w =
        PageWriter("SH35", &ExportSh35).WithCellLines(kCellLines).WithTables(kTables).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
