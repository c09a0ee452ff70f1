#include "partners/f1_page3_cells.h"

namespace zel {

namespace {

const QString kRevenueResults = QStringLiteral("أرباح (خسائر) ايرادية");
const QString kCapitalResults = QStringLiteral("أرباح (خسائر) رأسمالية");
const QString kRevaluation = QStringLiteral("أرباح اعادة التخمين");
const QString kAtFinance = QStringLiteral("(لدى  وزارة المالية )");

}  // namespace

QStringList F13OperandsOf(const F13Total &aTotal) {
    QStringList codes;
    for (const char *code : aTotal.Operands) codes << QString::fromLatin1(code);
    return codes;
}

QString F13Column::CellOf(int aLine) const {
    return QString::fromLatin1(Total >= 0 ? F13Totals[size_t(Total)].Operands[size_t(aLine)] : OwnCells[size_t(aLine)]);
}

QString F13Column::TotalCode() const { return Total >= 0 ? QString::fromLatin1(F13Totals[size_t(Total)].Total) : QString(); }

const std::vector<F13Section> &F13Sections() {
    static const std::vector<F13Section> sections{
        {QStringLiteral("أ- نتائج من شركات أشخاص خاضعة للضريبة على طريقة الربح الحقيقي"),
         {QStringLiteral("إسم الشركة")},
         {QStringLiteral("رقم تسجيل الشركة"), kAtFinance},
         {100, 110, 120, 130},
         140,
         {"F13_1", "F13_7", "F13_13", "F13_19"},
         {"F13_2", "F13_8", "F13_14", "F13_20"},
         {{3, {QStringLiteral("نسبة"), QStringLiteral("الشراكة")}, -1, {"F13_3", "F13_9", "F13_15", "F13_21"}},
          {4, {kRevenueResults}, 0, {}},
          {5, {kCapitalResults, QStringLiteral("(تفرغ عن أصول (5")}, 1, {}},
          {6, {kRevaluation}, 2, {}}}},
        {QStringLiteral("ب- نتائج من مؤسسات فردية ومهن تجارية وصناعية وغير تجارية خاضعة للضريبة على طريقة الربح الحقيقي"),
         {QStringLiteral("إسم المؤسسة")},
         {QStringLiteral("رقم تسجيل المؤسسة"), kAtFinance},
         {150, 160, 170, 180},
         190,
         {"F13_28", "F13_33", "F13_38", "F13_43"},
         {"F13_29", "F13_34", "F13_39", "F13_44"},
         {{4, {kRevenueResults}, 3, {}},
          {5, {kCapitalResults, QStringLiteral("(تفرغ عن أصول (5")}, 4, {}},
          {6, {kRevaluation}, 5, {}}}},
        {QStringLiteral("ج- نتائج من مؤسسات ومهن تجارية وصناعية وغير تجارية خاضعة لطريقة الربح المقطوع"),
         {QStringLiteral("إسم المؤسسة/المهنة")},
         {QStringLiteral("رقم التسجيل"), kAtFinance},
         {200, 210, 220, 230},
         240,
         {"F13_51", "F13_56", "F13_61", "F13_66"},
         {"F13_52", "F13_57", "F13_62", "F13_67"},
         {{3, {QStringLiteral("مجموع الايرادات")}, 6, {}},
          {4, {QStringLiteral("الربح المقطوع"), QStringLiteral("الخاضع للضريبة")}, 7, {}},
          {5, {kCapitalResults, QStringLiteral("(تفرغ عن أصول (5")}, 8, {}}}},
        {QStringLiteral("د- نتائج من مؤسسات ومهن تجارية وصناعية وغير تجارية خاضعة لطريقة الربح المقدر"),
         {QStringLiteral("إسم المؤسسة/المهنة")},
         {QStringLiteral("رقم التسجيل"), kAtFinance},
         {250, 260, 270, 280},
         290,
         {"F13_74", "F13_78", "F13_91", "F13_95"},
         {"F13_75", "F13_79", "F13_92", "F13_96"},
         {{3, {QStringLiteral("الأرباح المقدرة قبل التنزيل")}, 9, {}},
          {4, {kCapitalResults, QStringLiteral("(تفرغ عن أصول (4")}, 10, {}}}},
    };
    return sections;
}

QStringList F13SectionAChangeCells() {
    QStringList codes;
    for (int total = 0; total < 3; ++total) codes << F13OperandsOf(F13Totals[size_t(total)]);
    return codes;
}

}  // namespace zel
