#include "partners/screens/form_f14.h"

#include "partners/f14_computation.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// The section headings, before the line they open.
const std::pair<int, const char *> kHeadings[] = {
    {120, "1- احتساب ضريبة الرواتب والأجور المصرح بها (الباب الثاني) التي تقاضاها صاحب التصريح"},
    {170, "2- (ضريبة الأرباح التجارية والصناعية  وغير التجارية  (الباب الأول"},
    {200, "أ - في حال كانت نتيجة السطر 190 أعلاه ربحاً"},
    {280, "ب - في حال كانت نتيجة السطر 190 أعلاه خسارة "},
    {340, "إحتساب الربح الخاضع للضريبة (ضريبة الأرباح)"},
    {410, "ج - أرباح التحسين الخاضعة لضريبة المادة 45 (يرجى استعمال نموذج ف23) "},
    {440, "3- مجموع الضرائب المتوجبة"},
};

}  // namespace

TFormF14::TFormF14(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFormF14::Declaration() {
    ScreenDeclaration d(QStringLiteral("FormF14"), QStringLiteral("احتساب مجموع الأرباح والضرائب    "));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("احتساب مجموع الأرباح والضرائب    "));
    for (const F14Line &line : F14Lines()) {
        for (const auto &[before, heading] : kHeadings)
            if (before == line.Number) d.Heading(QString::fromUtf8(heading));
        const QString code = QString::fromLatin1(line.Code);
        CellDeclaration cell = line.Kind == F14Kind::Entered ? Cell(code).Kind(K::tshAmount).PartnerCell().Recalc()
                                                              : Cell(code).Kind(K::tshSum).PartnerCell();
        d.Row(QString::number(line.Number), QString::fromUtf8(line.Wording)).Add(cell);
    }
    d.Calculation = &TFormF14::UpdateF14Totals;
    return d;
}

void TFormF14::UpdateF14Totals(ScreenCells &c) {
    F14Amounts entered;
    for (const F14Line &line : F14Lines())
        if (line.Kind == F14Kind::Entered) entered[line.Number] = c.v(QString::fromLatin1(line.Code)).Amount();
    const F14ScreenResult r = F14Computation::Screen(entered);
    for (const auto &[line, amount] : r.Shown) c.SetAmountText(F14Code(line), amount);
    for (int line : r.StoredZero) c.Store(F14Code(line), 0);
    for (int line : r.Editable) c.Unlock(F14Code(line));
    for (int line : r.ReadOnly) c.Lock(F14Code(line));
}

void EnsureFormF14(const CellContext &aContext, QWidget *aParent) {
    if (!FormF14) FormF14 = new TFormF14(aContext, aParent);
}

}  // namespace zel
