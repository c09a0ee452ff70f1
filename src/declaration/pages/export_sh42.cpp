// Statement 42: the valuation methods of the company, marks and texts with no rule. The lines
// follow the cell codes, not the numbering of the methods on the screen.
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

struct Sh42Line {
    int Line;
    const char *Code;
    bool Mark;  // a check box, else a text as stored
};
const Sh42Line kLines[] = {
    {1501, "CH42_1_1", true},  {1502, "CH42_1_2", true},  {1503, "CH42_2_1", true},  {1504, "CH42_2_2", false},
    {1505, "CH42_3_1", true},  {1506, "CH42_3_2", true},  {1507, "CH42_4_1", true},  {1508, "CH42_4_2", true},
    {1509, "CH42_5_1", true},  {1510, "CH42_5_2", true},  {1511, "CH42_6_1", false}, {1512, "CH42_6_2", false},
    {1513, "CH42_7_1", false}, {1514, "CH42_8_1", false}, {1515, "CH42_9_1", false},
};

void Method(PageContext &c, FCG &aCell, int aNo) {
    const Sh42Line &line = kLines[aNo - 1501];
    const QString text = c.GetLocationIdentif(line.Code);
    SetCell(aCell, line.Mark ? kMarkCell : kTextCell, line.Mark ? YesNo(text) : text);
}

const CellLines<PageContext> kCellLines = {{{1501, 1515}, &Method}};

}  // namespace

void ExportSh42(PageContext &aContext, Attached_Form AForm) {
    WalkCellLines(AForm, CellReset::Empty, kCellLines, aContext);
}

const PageWriter &ExportSh42Writer() {
    static const PageWriter w = PageWriter("SH42", &ExportSh42).WithCellLines(kCellLines);
    return w;
}

}  // namespace zel
