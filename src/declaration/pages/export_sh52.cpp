// Statement 52, the ten largest local suppliers and the ten largest customers: each party's
// registration number and amount as amount lines, its name as a cell line, then the completeness of
// every line.
#include <optional>

#include "core/values/amounts.h"
#include "core/values/convert.h"
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

QString Text(const char *aText) { return QString::fromUtf8(aText); }

QString CellCode(int aLine, int aColumn) { return QStringLiteral("CH52_%1_%2").arg(aLine).arg(aColumn); }

const char *const kSh52 = "ش52";
constexpr int kParties = 20;  // suppliers 1 to 10 on statement lines 2 to 11, customers on 12 to 21

struct Sh52Page {
    PageContext &c;

    QString Identif(int aLine, int aColumn) const { return c.GetLocationIdentif(CellCode(aLine, aColumn)); }
    TAmount Amount(int aLine) const { return c.GetLocationAmount(CellCode(aLine, 3)); }
};

// A registration number as an amount: ASCII digits, with commas skipped and one point at most. No
// value for any other text (Arabic-Indic digits included), nor for a text of commas alone.
std::optional<TAmount> RegistrationNumber(const QString &aText) {
    for (const QChar ch : aText)
        if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && ch != QLatin1Char(',') && ch != QLatin1Char('.'))
            return std::nullopt;
    try {
        return StrToAmount(aText);
    } catch (const ConvertError &) {
        return std::nullopt;
    }
}

// Lines 2k - 1 and 2k: party k's registration number and amount.
void Sh52AmountLine(Sh52Page &p, FC &aLine, int aNo) {
    const int line = (aNo + 1) / 2 + 1;
    if (aNo % 2 == 0) {
        SetAmount(aLine, p.Amount(line));
        return;
    }
    const std::optional<TAmount> number = RegistrationNumber(p.Identif(line, 2));
    if (number) {
        SetAmount(aLine, *number);
        return;
    }
    p.c.AddDeclarationError(Text(kSh52), Text("رقم التسجيل"), QStringLiteral("should be numeric"),
                            QString::number(aNo));
}

const AmountLines<Sh52Page> kSh52Amounts = {{{1, 2 * kParties}, &Sh52AmountLine}};

const CellLines<Sh52Page> kSh52Cells = {
    {{1501, 1500 + kParties},
     [](Sh52Page &p, FCG &aCell, int aNo) { aCell.Set_Cell_Value(p.Identif(aNo - 1499, 1)); }}};

void Sh52Completeness(Sh52Page &p) {
    for (int n = 2; n <= kParties + 1; ++n) {
        if (!IsLineIncompleteTextAmount(p.Identif(n, 1), p.Amount(n))) continue;
        const bool supplier = n <= 11;
        const int k = supplier ? n - 1 : n - 11;
        p.c.AddDeclarationError(Text(kSh52),
                                QStringLiteral("سطر رقم %1 من %2 غير كامل").arg(k).arg(Text(supplier ? "الموردين" : "الزبائن")),
                                QStringLiteral("سطر رقم %1").arg(k), QString());
    }
}

}  // namespace

void ExportSh52(PageContext &aContext, Attached_Form AForm) {
    Sh52Page page{aContext};
    WalkAmountLines(AForm, kSh52Amounts, page);
    WalkCellLines(AForm, CellReset::Empty, kSh52Cells, page);
    Sh52Completeness(page);
}

const PageWriter &ExportSh52Writer() {
    static const PageWriter w =
        PageWriter("SH52", &ExportSh52).WithAmountLines(kSh52Amounts).WithCellLines(kSh52Cells);
    return w;
}

}  // namespace zel
