// Statement 51, purchases with their attached expenses and turnover: the boxes of both sides, their
// totals 590 and 690 checked against statement 12, and box 692 for its sign.
#include "core/values/amounts.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

QString Text(const char *aText) { return QString::fromUtf8(aText); }

const char *const kSh51 = "ش51";

struct Sh51Page {
    PageContext &c;
    TAmount P520, T620, P570, T670;

    TAmount Cell(const char *aCode) const { return c.GetLocationAmount(QString::fromLatin1(aCode)); }
    void Error(const char *aRule, const char *aProblem, const char *aXmlCell) {
        c.AddDeclarationError(Text(kSh51), Text(aRule), Text(aProblem), Text(aXmlCell));
    }
};

// A total of the page, kept for boxes 590 and 690.
void P520(Sh51Page &p, FC &l, int) { SetAmount(l, p.P520 = (p.Cell("CH51_1_1") + p.Cell("CH51_2_1"))); }
void T620(Sh51Page &p, FC &l, int) { SetAmount(l, p.T620 = (p.Cell("CH51_1_2") + p.Cell("CH51_2_2"))); }
void P570(Sh51Page &p, FC &l, int) {
    SetAmount(l, p.P570 = (p.Cell("CH51_3_1") + p.Cell("CH51_4_1") + p.Cell("CH51_5_1") + p.Cell("CH51_6_1")));
}
void T670(Sh51Page &p, FC &l, int) {
    SetAmount(l, p.T670 = (p.Cell("CH51_3_2") + p.Cell("CH51_4_2") + p.Cell("CH51_5_2") + p.Cell("CH51_6_2")));
}

// Boxes 590 and 690 go out unrounded; each is compared at the amount scale, so that a binary
// remainder (4.1 - 0.1 is 3.9999999999999996) does not fail a whole statement 12 total.
void Box590(Sh51Page &p, FC &l, int) {
    SetAmount(l, (p.P520 + p.P570) - p.Cell("CH51_7_1"));
    const RunningValues &v = p.c.Values();
    if (l.Get_Submitted_Amount() != RoundAmount(0, v.FRpt12_1_110 + v.FRpt12_1_150))
        p.Error("الخانة 590 = الخانة 520 + الخانة 570 - الخانة 580= [الخانة 110 (3) + الخانة 150 ( 3 ) ] من ش 12 ص1",
                "قيمة غير صحيحة", "590");
}
void Box690(Sh51Page &p, FC &l, int) {
    SetAmount(l, (p.T620 + p.T670) - p.Cell("CH51_7_2"));
    if (l.Get_Submitted_Amount() != RoundAmount(0, p.c.Values().FRpt12_2_150))
        p.Error("الخانة 690 = الخانة 620 + الخانة 670 - الخانة 680 = الخانة 150 (4) من ش 12 ص 2", "قيمة غير صحيحة", "690");
}
void CheckBox692(Sh51Page &p, FC &l, int) {
    if (l.Get_Submitted_Amount() < TAmount()) p.Error("على الخانة 692 أن تكون إيجابية", "cannot be negative", "");
}

// The lines of both sides, interleaved as the page numbers them: a stored cell written as read, or a
// formula; then the check of the line, if any.
struct Sh51Line {
    int Line;
    int Box;
    const char *Cell;
    AmountLineRule<Sh51Page> Formula;
    AmountLineRule<Sh51Page> Check;
};
const Sh51Line kSh51Lines[] = {
    {1, 500, "CH51_1_1", nullptr, nullptr},   {2, 600, "CH51_1_2", nullptr, nullptr},
    {3, 510, "CH51_2_1", nullptr, nullptr},   {4, 610, "CH51_2_2", nullptr, nullptr},
    {5, 520, nullptr, &P520, nullptr},        {6, 620, nullptr, &T620, nullptr},
    {7, 530, "CH51_3_1", nullptr, nullptr},   {8, 630, "CH51_3_2", nullptr, nullptr},
    {9, 540, "CH51_4_1", nullptr, nullptr},   {10, 640, "CH51_4_2", nullptr, nullptr},
    {11, 550, "CH51_5_1", nullptr, nullptr},  {12, 650, "CH51_5_2", nullptr, nullptr},
    {13, 560, "CH51_6_1", nullptr, nullptr},  {14, 660, "CH51_6_2", nullptr, nullptr},
    {17, 570, nullptr, &P570, nullptr},       {20, 670, nullptr, &T670, nullptr},
    {21, 580, "CH51_7_1", nullptr, nullptr},  {22, 680, "CH51_7_2", nullptr, nullptr},
    {28, 590, nullptr, &Box590, nullptr},     {29, 690, nullptr, &Box690, nullptr},
    {30, 591, "CH51_591", nullptr, nullptr},  {31, 691, "CH51_691", nullptr, nullptr},
    {32, 592, "CH51_592", nullptr, nullptr},  {33, 692, "CH51_692", nullptr, &CheckBox692},
};

void Sh51AmountLine(Sh51Page &p, FC &aLine, int aNo) {
    for (const Sh51Line &line : kSh51Lines) {
        if (line.Line != aNo) continue;
        if (line.Cell)
            SetAmount(aLine, p.Cell(line.Cell));
        else
            line.Formula(p, aLine, aNo);
        if (line.Check) line.Check(p, aLine, aNo);
    }
}

const AmountLines<Sh51Page> &Sh51Amounts() {
    static const AmountLines<Sh51Page> t = [] {
        std::vector<AmountLines<Sh51Page>::Entry> entries;
        for (const Sh51Line &line : kSh51Lines) entries.push_back({line.Line, &Sh51AmountLine});
        return AmountLines<Sh51Page>(std::move(entries));
    }();
    return t;
}

}  // namespace

void ExportSh51(PageContext &aContext, Attached_Form AForm) {
    Sh51Page page{aContext, {}, {}, {}, {}};
    WalkAmountLines(AForm, Sh51Amounts(), page);
}

const PageWriter &ExportSh51Writer() {
    static const PageWriter w = PageWriter("SH51", &ExportSh51).WithAmountLines(Sh51Amounts());
    return w;
}

}  // namespace zel
