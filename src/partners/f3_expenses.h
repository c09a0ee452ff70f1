#pragma once
// The charges and expenses of the ف 3 form, shared by its entry screen TFormF3 and its layout TRepF3:
// cell F3_4_<Number> on line <Line>. Line 19 is their total.

#include <array>

namespace zel {

struct F3Expense {
    int Number;
    const char *Line;
    const char *Caption;
    const char *Printed = nullptr;  // the layout's own wording, where it differs from the screen's

    const char *PrintedCaption() const { return Printed ? Printed : Caption; }
};

inline constexpr int kF3ExpenseTotal = 19;

inline constexpr std::array<F3Expense, 21> F3Expenses{{
    {1, "150", "مشتريات بضاعة و مواد", "مشتريات بضاعة و مواد أولية واستهلاكية"},
    {2, "160", "رواتب و أجور و تقديمات أخرى نقدية وعينية للمستخدمين"},
    {3, "170", "اشتراكات الضمان الاجتماعي"},
    {4, "180", "عمولات مدفوعة للغير"},
    {5, "190", "مبالغ مدفوعة الى الخبراء والمحامين والمحاسبين والمستشارين والمهندسين"},
    {6, "200", "مصاريف سيارة و نقل و انتقال"},
    {7, "210", "مصاريف و فوائد و عمولات مصرفية"},
    {8, "220", "مصاريف و فوائد و عمولات مدفوعة لغير المصارف"},
    {9, "230", "مصاريف صيانة و تصليحات"},
    {10, "240", "مصاريف قانونية , استشارات وما شابه"},
    {11, "250", "ايجارات أو استثمار"},
    {12, "260", "مصاريف مكتبية أخرى"},
    {13, "270", "ضرائب و رسوم و رخص"},
    {14, "280", "مصاريف سفر"},
    {15, "290", "دعاية و اعلان"},
    {16, "300", "مصاريف تأمين نشاط المؤسسة / المهنة"},
    {17, "310", "استهلاكات", "استهلاكات **"},
    {18, "320", "مصاريف أخرى"},
    {19, "330", "اجمالي الأعباء و المصاريف"},
    {20, "340", "مشتريات أصول ثابتة"},
    {21, "350", "مبالغ مدفوعة لغير المقيمين"},
}};

}  // namespace zel
