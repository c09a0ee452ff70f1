#include "partners/screens/fp1_2.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

constexpr int kRows = 6;
constexpr int kColumns = 19;

// What a column holds: a text or date cell, a box on a hidden cell, or the deduction.
enum class Column { Text, Date, Box, YearDate, Amount };

struct ColumnInfo {
    Column Kind;
    const char *Caption;  // a box's own caption
};

const ColumnInfo kColumnInfo[kColumns] = {
    {Column::Text, ""},     {Column::Text, ""},      {Column::Date, ""},     {Column::Box, "ذكر"},
    {Column::Box, "انثى"},  {Column::Box, "نعم "},   {Column::Box, "لا"},    {Column::Text, ""},
    {Column::Text, ""},     {Column::Box, "نعم "},   {Column::Box, "لا"},    {Column::Box, "اعزب"},
    {Column::Box, "متأهل"}, {Column::Box, "مطلق"},   {Column::Box, "أرمل"},  {Column::Box, "وفاة"},
    {Column::YearDate, ""}, {Column::YearDate, ""},  {Column::Amount, ""},
};

// The headings above the columns (0 first); a pair or the statuses under one heading.
const std::pair<int, const char *> kHeadings[] = {
    {0, "الاسم"},         {1, "الشهرة"},  {2, "تاريخ الولادة"}, {3, "الجنس"},          {5, "طالب"},
    {7, "المؤسسة التعليمية "}, {8, "المستوى"}, {9, "عطل دائم "},      {11, "الوضع العائلي"}, {16, "تاريخ الابتداء"},
    {17, "تاريخ الانتهاء"}, {18, "قيمة التنزيل العائلي"},
};

CellDeclaration CellOf(int aRow, int aColumn) {
    const QString code = F12Cell(aRow, aColumn);
    const ColumnInfo &info = kColumnInfo[aColumn - 1];
    switch (info.Kind) {
    case Column::Text: return Cell(code).Kind(K::tshIdentif).PartnerCell().YearlessCell();
    case Column::Date: return Cell(code).Kind(K::tshDate).PartnerCell().YearlessCell();
    case Column::YearDate: return Cell(code).Kind(K::tshDate).PartnerCell();
    case Column::Amount: return Cell(code).Kind(K::tshAmount).PartnerCell().YearlessCell().Recalc();
    case Column::Box: break;
    }
    return Cell(code).Kind(K::tshIdentif).PartnerCell().YearlessCell().AsBoundBox(code + QStringLiteral("_1"),
                                                                                QString::fromUtf8(info.Caption));
}

}  // namespace

QString F12Cell(int aRow, int aColumn) { return QStringLiteral("F12_%1").arg(kColumns * (aRow - 1) + aColumn); }

ScreenDeclaration TFP1_2::Declaration() {
    const QString title = QStringLiteral("جدول الأشخاص الذين هم على عاتق المكلف لغاية احتساب التنزيل العائلي");
    ScreenDeclaration d(QStringLiteral("FP1_2"), title);
    d.Scroll(QStringLiteral("ScrollBox1"));
    // Scrolled to the top and totalled when shown; an activation changes nothing.
    d.ScrollOnActivate = false;
    d.CalculateOnActivate = false;

    ScreenItem &headings = d.Row(QString(), QString());
    for (const auto &[column, caption] : kHeadings)
        headings.Add(Display(QStringLiteral("Heading%1").arg(column + 1), QString::fromUtf8(caption)).At(column));
    for (int row = 1; row <= kRows; ++row) {
        ScreenItem &line = d.Row(QString::number(row), QString());
        for (int column = 1; column <= kColumns; ++column) line.Add(CellOf(row, column));
    }
    // The total under the deductions, its caption beside it.
    d.Row(QStringLiteral("100"), QString())
        .SkipColumns(kColumns - 2)
        .Add(Cell(QStringLiteral("F12_115"))
                 .Kind(K::tshSum)
                 .PartnerCell()
                 .Captioned(QStringLiteral("LabelTotal"), QStringLiteral("مجموع قيمة التنزيل العائلي")));
    d.Calculation = &TFP1_2::SumUpdate;
    return d;
}

void TFP1_2::SumUpdate(ScreenCells &c) {
    // The stored amounts, as the printed page adds them: a deduction with decimals counts whole.
    ScreenAmount total;
    for (int row = 1; row <= kRows; ++row) total += c.StoredAmount(F12Cell(row, kColumns));
    c.SetWhole(QStringLiteral("F12_115"), total);
}

TFP1_2::TFP1_2(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

void EnsureFP1_2(const CellContext &aContext, QWidget *aParent) {
    if (!FP1_2) FP1_2 = new TFP1_2(aContext, aParent);
}

}  // namespace zel
