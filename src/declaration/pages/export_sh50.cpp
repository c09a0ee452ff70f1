// Statement 50, the charges spread over several fiscal periods: the totals of line 200, checked
// against account 471 of the trial balance, then one table row per filled line with the checks of its
// completeness and of its remaining amount.
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

QString Text(const char *aText) { return QString::fromUtf8(aText); }

QString CellCode(int aLine, int aColumn) { return QStringLiteral("CH50_%1_%2").arg(aLine).arg(aColumn); }

const char *const kSh50 = "ش50";
constexpr int kSh50Lines = 9;

struct Sh50Page {
    PageContext &c;
    TAmount S1, S3;

    TAmount Amount(int aLine, int aColumn) const { return c.GetLocationAmount(CellCode(aLine, aColumn)); }
    QString Identif(int aLine, int aColumn) const { return c.GetLocationIdentif(CellCode(aLine, aColumn)); }
    TAmount ColumnSum(int aColumn) const {
        TAmount sum;
        for (int n = 1; n <= kSh50Lines; ++n) sum += Amount(n, aColumn);
        return sum;
    }
};

const AmountLines<Sh50Page> kSh50Amounts = {
    {1, [](Sh50Page &p, FC &l, int) { SetAmount(l, p.S1 = p.ColumnSum(4)); }},
    {2, [](Sh50Page &p, FC &l, int) { SetAmount(l, p.ColumnSum(5)); }},
    {3, [](Sh50Page &p, FC &l, int) { SetAmount(l, p.S3 = p.ColumnSum(6)); }},
    {4, [](Sh50Page &p, FC &l, int) {
         SetAmount(l, p.S1 - p.S3);
         if (l.Get_Submitted_Amount() != SumTemplateAccountDBOnly(p.c.Cells(), QStringLiteral("471")))
             p.c.AddDeclarationError(Text(kSh50),
                                     Text("الخانة 200 (4) = الخانة 200 (1) – الخانة 200 (3) =الخانة 471 (3) من ش15"),
                                     Text("قيمة خاطئة"), QStringLiteral("200(4)"));
     }},
};

// The lines of the statement: an incomplete line gets its error and nothing more; another gets its
// row unless it is empty (a cleared date counts as empty), then the check of its remaining amount.
void Sh50Rows(Sh50Page &p, Table &aTable, int) {
    aTable.Clear();
    for (int n = 1; n <= kSh50Lines; ++n) {
        const QString text = p.Identif(n, 1);
        const QString date = p.Identif(n, 2);
        if (IsLineIncompleteTextDate4Amounts(text, date, p.Amount(n, 3), p.Amount(n, 4),
                                             p.Amount(n, 5), p.Amount(n, 6))) {
            p.c.AddDeclarationError(Text(kSh50), Text("يجب إدخال جميع الخانات عند تعبئة خانة واحدة في كل عامود."),
                                    QStringLiteral("عامود رقم %1 غير كامل").arg(n), QString());
            continue;
        }
        TableRowCells cells = {RowCell(text), RowCell(LineValue::Date(date).Given() ? date : QString())};
        for (int column = 3; column <= 6; ++column) cells.push_back(RowCell(p.Amount(n, column)));
        cells.push_back(RowCell(p.Amount(n, 4) - p.Amount(n, 6)));
        const bool empty = JoinRowCells(cells) == QLatin1String("||0|0|0|0|0");
        cells[1] = RowCell(date);
        if (!empty) AddTableRow(p.c, aTable, n, std::move(cells), QString(), Text(kSh50));
        if (p.Amount(n, 6) > p.Amount(n, 4))
            p.c.AddDeclarationError(Text(kSh50), Text("على الخانة 200 (4) أن تكون إيجابية"),
                                    QStringLiteral("سطر رقم %1").arg(n), QStringLiteral("200(4)"));
    }
}

const TableRules<Sh50Page> kSh50Tables = {{1, &Sh50Rows}};

}  // namespace

void ExportSh50(PageContext &aContext, Attached_Form AForm) {
    Sh50Page page{aContext, {}, {}};
    WalkAmountLines(AForm, kSh50Amounts, page);
    WalkTables(AForm, kSh50Tables, page);
}

const PageWriter &ExportSh50Writer() {
    static const PageWriter w = PageWriter("SH50", &ExportSh50).WithAmountLines(kSh50Amounts).WithTables(kSh50Tables);
    return w;
}

}  // namespace zel
