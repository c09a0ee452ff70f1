#include "partners/screens/fp1_1.h"

#include "statements/screens/statement_dispatch.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// Kept for every year of the person.
CellDeclaration Kept(const QString &aCode) { return Cell(aCode).Kind(K::tshIdentif).PartnerCell().YearlessCell(); }
// One value a partner year.
CellDeclaration PerYear(const QString &aCode) { return Cell(aCode).Kind(K::tshIdentif).PartnerCell(); }

const QStringList kYesNo{QStringLiteral("نعم"), QStringLiteral("لا")};

// The fields of an address, in cell order.
const char *const kAddressCaptions[] = {
    "محافظة", "قضاء", "منطقة - بلدة", "المنطقة العقارية", "الحي", "الشارع", "المبنى", "رقم العقار /القسم",
    "الطابق", "هاتف", "فاكس", "هاتف", ":صندوق البريد", "المنطقة", "(e-mail) البريد الالكتروني",
};

void Address(ScreenDeclaration &d, const QString &aHeading, int aFirst) {
    d.Heading(aHeading);
    for (int i = 0; i < 15; ++i) {
        CellDeclaration cell = Kept(QStringLiteral("P1_%1").arg(aFirst + i));
        if (i == 12) cell.Captioned(QString(), QStringLiteral("رقم"));
        d.Row(QString(), QString::fromUtf8(kAddressCaptions[i])).Add(cell);
    }
}

}  // namespace

ScreenDeclaration TFP1_1::Declaration() {
    ScreenDeclaration d(QStringLiteral("FP1_1"), QStringLiteral("تصريح شخصي - ضريبة الدخل "));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Row(QString(), QStringLiteral("اسم المكلف الثلاثي")).Add(Kept(QStringLiteral("P1_1")));
    d.BoundCheckBox(QStringLiteral("ChBx_4"), Kept(QStringLiteral("P1_4")), QStringLiteral("مكلف فرد على أساس الربح المقطوع"));
    d.BoundCheckBox(QStringLiteral("ChBx_5"), Kept(QStringLiteral("P1_5")), QStringLiteral("مكلف فرد على أساس الربح الحقيقي"));
    d.BoundCheckBox(QStringLiteral("ChBx_6"), Kept(QStringLiteral("P1_6")), QStringLiteral("مكلف شريك في شركة أشخاص"));
    d.Row(QString(), QStringLiteral("رقم التسجيل"))
        .Add(Kept(QStringLiteral("P1_7")).RegistrationNumber().Captioned(QString(), QStringLiteral("(لدى وزارة المالية)")));
    d.Row(QString(), QStringLiteral("منطقة التكليف")).Add(Kept(QStringLiteral("P1_8")));
    d.Row(QString(), QStringLiteral("عن أعمال سنة")).Add(PerYear(QStringLiteral("P1_9")).MaxLen(4));
    d.YesNoGroup(QStringLiteral("p1_11A"), QStringLiteral("هل هذا أول تصريح للمكلف ؟"), PerYear(QStringLiteral("P1_11")), kYesNo);
    d.YesNoGroup(QStringLiteral("P1_10A"), QStringLiteral("هل هذا آخر تصريح للمكلف؟"), PerYear(QStringLiteral("P1_10")), kYesNo);
    d.Row(QString(), QStringLiteral("في حال نعم اذكر السبب")).Add(PerYear(QStringLiteral("P1_10_2")));
    d.ExclusiveGroup(QStringLiteral("p1_14A"), QStringLiteral("الوضع العائلي"),
                     {PerYear(QStringLiteral("P1_14")), PerYear(QStringLiteral("P1_15")), PerYear(QStringLiteral("P1_16")),
                      PerYear(QStringLiteral("P1_17"))},
                     {QStringLiteral("أعزب"), QStringLiteral("متأهل"), QStringLiteral("مطلق"), QStringLiteral("أرمل")});
    d.Row(QString(), QStringLiteral("عدد الأولاد على عاتق المكلف")).Add(PerYear(QStringLiteral("P1_13")));
    d.YesNoGroup(QStringLiteral("P1_18A"), QStringLiteral("الزوج /الزوجة تعمل"), PerYear(QStringLiteral("P1_18")), kYesNo);
    d.Row(QString(), QStringLiteral("في حال يعمل/تعمل, رقم التسجيل الشخصي")).Add(Kept(QStringLiteral("P1_19")).RegistrationNumber());

    Address(d, QStringLiteral("العنوان الشخصي"), 20);
    Address(d, QStringLiteral("*محل الاقامة المختار للتبليغ"), 35);

    d.Heading(QStringLiteral("الشخص الذي ساهم بتحضير التصريح"));
    d.Row(QString(), QStringLiteral("الإسم الكامل")).Add(PerYear(QStringLiteral("P1_50")));
    d.Row(QString(), QStringLiteral("رقم التسجيل")).Add(PerYear(QStringLiteral("P1_51")).RegistrationNumber());
    d.Row(QString(), QStringLiteral("هاتف")).Add(PerYear(QStringLiteral("P1_52")));
    d.Row(QString(), QStringLiteral("فاكس")).Add(PerYear(QStringLiteral("P1_521")));

    d.Row(QString(), QStringLiteral("الوحدة المالية:  في محافظة")).Add(Kept(QStringLiteral("P1_1_P0")));
    d.YesNoGroup(QStringLiteral("P1_2_P0_A"), QString(), PerYear(QStringLiteral("P1_2_P0")),
                 {QStringLiteral("عن مؤسسة واحدة"), QStringLiteral("عن عدة مؤسسات")});

    d.Heading(QStringLiteral("محتويات التصريح"));
    const std::pair<int, QString> contents[] = {
        {53, QStringLiteral("أرباح (خسائر) من شركات أشخاص")},
        {54, QStringLiteral("أرباح (خسائر) من مؤسسات فردية ومهن - الربح الحقيقي")},
        {55, QStringLiteral("أرباح من مؤسسات فردية ومهن - الربح المقطوع")},
        {56, QStringLiteral("الربح المقدر")},
        {57, QStringLiteral("ايرادات رواتب وأجور")},
        {58, QStringLiteral("(بيان بايرادات ونفقات الؤسسة/المهنة ف3 (الزامي للربح المقطوع")},
        {59, QStringLiteral("بيان بالمبالغ المدفوعة للخبراء والمحاسبين والمستشارين والمحامين والمهندسين\n"
                            "(للمكلفين على اساس الربح المقطوع- ف4)")},
        {60, QStringLiteral("بيان بالعجز الجائز تدويره - للمكلفين على اساس الربح الحقيقي ف21 ")},
        {61, QStringLiteral("بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41 و 42 و 43 للمكلفين\n"
                            "(على أساس الربح الحقيقي و على أساس الربح المقطوع ف 26 (تصريح شخصي")},
    };
    for (const auto &[line, wording] : contents)
        d.YesNoGroup(line == 53 ? QStringLiteral("p1_53A") : QStringLiteral("P1_%1A").arg(line), wording,
                     PerYear(QStringLiteral("P1_%1").arg(line)), kYesNo);

    d.Note(QStringLiteral("أنا الموقع أدناه أشهد بصدق وصحة المعلومات التي ينطوي عليها هذا التصريح "));
    d.Row(QString(), QStringLiteral("الاسم")).Add(Kept(QStringLiteral("FCOMPSIGNNAME")));
    d.Row(QString(), QStringLiteral("الصفة")).Add(Kept(QStringLiteral("FCOMPSIGNPOST")));
    d.Row(QString(), QStringLiteral("رقم التسجيل الشخصي")).Add(Kept(QStringLiteral("FCOMPSIGNREGIST")));
    d.Row(QString(), QStringLiteral("التاريخ")).Add(Cell(QStringLiteral("FCOMPSIGNDATE")).Kind(K::tshDate).PartnerCell());
    return d;
}

TFP1_1::TFP1_1(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

void EnsureFP1_1(const CellContext &aContext, QWidget *aParent) {
    if (!FP1_1) FP1_1 = new TFP1_1(aContext, aParent);
}

}  // namespace zel
