// Statement 39: the branches inside Lebanon (table 1, complete lines only) and outside it (table
// 2, every line with something in it), and the lines partly filled.
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

const char *const kStatement = "ش39";
const char *const kIncomplete = "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر";

struct Sh39Page {
    PageContext &c;
    QString T(int aLine, int aColumn) const {
        return c.GetLocationIdentif(QStringLiteral("CH39_%1_%2").arg(aLine).arg(aColumn));
    }
    void Error(const QString &aProblem) { c.AddDeclarationError(kStatement, kIncomplete, aProblem, QString()); }
};

void InsideRows(Sh39Page &p, Table &aTable, int) {
    aTable.Clear();
    for (int n = 1; n <= 9; ++n) {
        const QString branch = p.T(n, 1), address = p.T(n, 2);
        if (!branch.isEmpty() && !address.isEmpty())
            AddTableRow(p.c, aTable, n, {branch, address}, QString(), kStatement);
        else if (!branch.isEmpty() || !address.isEmpty())
            p.Error(QStringLiteral("فروع داخل لبنان سطر رقم %1 غير كامل").arg(n));
    }
}

void OutsideRows(Sh39Page &p, Table &aTable, int) {
    aTable.Clear();
    for (int n = 10; n <= 19; ++n)
        AddTableRow(p.c, aTable, n - 9, {p.T(n, 1), p.T(n, 2), p.T(n, 3)}, QStringLiteral("||"), kStatement);
}

const TableRules<Sh39Page> kTables = {{1, &InsideRows}, {2, &OutsideRows}};

}  // namespace

void ExportSh39(PageContext &aContext, Attached_Form AForm) {
    Sh39Page page{aContext};
    WalkTables(AForm, kTables, page);
    // The branches outside Lebanon are checked with or without their table.
    for (int n = 10; n <= 19; ++n)
        if (IsLineIncomplete3Texts(page.T(n, 1), page.T(n, 2), page.T(n, 3)))
            page.Error(QStringLiteral("فروع خارج لبنان سطر رقم %1 غير كامل").arg(n - 9));
}

const PageWriter &ExportSh39Writer() {
    static const PageWriter w = PageWriter("SH39", &ExportSh39).WithTables(kTables);
    return w;
}

}  // namespace zel
