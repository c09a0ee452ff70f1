#include "partners/screens/fp1_3.h"

#include "core/values/amounts.h"
#include "partners/f1_page3_cells.h"
#include "partners/partner_share.h"
#include "partners/screens/cell_amount.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// The window caption and the printed title alike.
const QString kTitle = QStringLiteral("(بيان بالنتائج الخاضعة لضريبة الدخل (الباب الأول  ");

QString Latin(const char *aCode) { return QString::fromLatin1(aCode); }

CellDeclaration Text(const QString &aCode) { return Cell(aCode).Kind(K::tshIdentif).PartnerCell(); }

// A line's exact amount, read without parsing it into the cell: section أ's totals follow the typing.
ScreenAmount Exact(const ScreenCells &aCells, const QString &aCode) { return ExactCellAmount(aCells[aCode]); }

}  // namespace

TFP1_3::TFP1_3(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFP1_3::Declaration() {
    ScreenDeclaration d(QStringLiteral("FP1_3"), kTitle);
    d.Scroll(QStringLiteral("ScrollBox1"));
    const QStringList sectionAChange = F13SectionAChangeCells();
    QStringList shares;
    int section = 0;
    for (const F13Section &s : F13Sections()) {
        ++section;
        d.Heading(s.Title);
        const QString prefix = QStringLiteral("Col%1_").arg(section);
        ScreenItem &headings = d.Row(QString(), QString());
        headings.Add(Display(prefix + QStringLiteral("1"), QStringLiteral("(1) ") + s.NameHeading.join(QLatin1Char(' '))));
        headings.Add(Display(prefix + QStringLiteral("2"), QStringLiteral("(2) ") + s.RegistrationHeading.join(QLatin1Char(' '))));
        for (const F13Column &column : s.Columns)
            headings.Add(Display(prefix + QString::number(column.Number),
                                 QStringLiteral("(%1) ").arg(column.Number) + column.Heading.join(QLatin1Char(' '))));
        for (int line = 0; line < 4; ++line) {
            ScreenItem &row = d.Row(QString::number(s.Lines[size_t(line)]), QString());
            row.Add(Text(Latin(s.Names[size_t(line)])));
            row.Add(Text(Latin(s.Registrations[size_t(line)])).MaxLen(9));
            for (const F13Column &column : s.Columns) {
                const QString code = column.CellOf(line);
                // The share column enters no total and shows the share as typed, decimals and all.
                if (column.Total < 0) {
                    shares << code;
                    row.Add(Cell(code).Kind(K::tshPercentageDec).PartnerCell());
                    continue;
                }
                CellDeclaration cell = Cell(code).Kind(K::tshAmount).PartnerCell();
                // Section أ recomputes on every change (bound after loading).
                if (!sectionAChange.contains(code)) cell.Recalc();
                row.Add(cell);
            }
        }
        ScreenItem &totals = d.Row(QString::number(s.TotalLine), QStringLiteral("المجموع"));
        int skip = 2;
        for (const F13Column &column : s.Columns) {
            if (column.Total < 0) {
                ++skip;
                continue;
            }
            totals.Add(Cell(column.TotalCode()).Kind(K::tshSum).PartnerCell());
        }
        totals.SkipColumns(skip);
    }
    d.AfterLoad = [sectionAChange, shares](ScreenCells &aCells) {
        ScreenCells *cells = &aCells;
        for (const QString &code : sectionAChange)
            aCells[code].OnChange = [cells](CellModel &) { UpdateF13Totals(*cells); };
        for (const QString &code : shares) KeepShareDecimals(aCells[code]);
    };
    d.Calculation = &TFP1_3::UpdateF13Totals;
    return d;
}

void TFP1_3::UpdateF13Totals(ScreenCells &c) {
    for (const F13Total &total : F13Totals) {
        ScreenAmount sum;
        for (const QString &code : F13OperandsOf(total)) sum += Exact(c, code);
        c.SetWhole(Latin(total.Total), sum);
    }
}

void EnsureFP1_3(const CellContext &aContext, QWidget *aParent) {
    if (!FP1_3) FP1_3 = new TFP1_3(aContext, aParent);
}

}  // namespace zel
