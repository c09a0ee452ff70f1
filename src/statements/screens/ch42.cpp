#include "statements/screens/ch42.h"

#include <QLabel>

namespace zel {

namespace {

CellDeclaration Text(const QString &aCode) { return Cell(aCode).Kind(TTasarihLocationType::tshIdentif); }

}  // namespace

TFCh42::TFCh42(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

QString TFCh42::TitleOf(QChar aCompanyType) {
    if (aCompanyType == QLatin1Char('A')) return QStringLiteral("بيان بطرق التقييم المعتمدة في المؤسسة");
    return QStringLiteral("بيان بطرق التقييم المعتمدة في الشركة");
}

ScreenDeclaration TFCh42::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh42"), QStringLiteral("بيان بطرق التقييم المعتمدة في المؤسسة"));
    d.Header(QStringLiteral("QRHeader"), 42, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("Title"), TitleOf(QChar()));
    d.Heading(QStringLiteral("تقييم المخزون"));
    d.CheckBox(QStringLiteral("Ch42_1_1"), QStringLiteral("Ch42_1_1"), QStringLiteral("- 1 سعر ادخاله في القيود"));
    d.CheckBox(QStringLiteral("Ch42_2_1"), QStringLiteral("Ch42_2_1"), QStringLiteral("- 2 سعر الكلفة الوسطى المتوازن"));
    d.CheckBox(QStringLiteral("Ch42_1_2"), QStringLiteral("Ch42_1_2"), QStringLiteral("- 3 الوارد أولا صادر أولا"));
    d.Row(QString(), QStringLiteral("- 4 طريقة أخرى حدد")).Add(Text(QStringLiteral("CH42_2_2")));
    d.Heading(QStringLiteral("العقود الطويلة الأجل"));
    d.CheckBox(QStringLiteral("Ch42_3_1"), QStringLiteral("Ch42_3_1"), QStringLiteral("طريقة نسبة التقدم في الأشغال"));
    d.CheckBox(QStringLiteral("Ch42_3_2"), QStringLiteral("Ch42_3_2"), QStringLiteral("طريقة الانجاز النهائي"));
    d.Heading(QStringLiteral("تحويل العناصر المسعرة بالعملات الأجنبية"));
    d.Heading(QStringLiteral("العمليات الجارية"));
    d.CheckBox(QStringLiteral("Ch42_4_1"), QStringLiteral("Ch42_4_1"), QStringLiteral("سعر الصرف التاريخي"));
    d.CheckBox(QStringLiteral("Ch42_5_1"), QStringLiteral("Ch42_5_1"), QStringLiteral("سعر صرف آخر"));
    d.Row(QString(), QStringLiteral("حدد")).Add(Text(QStringLiteral("CH42_6_1")));
    d.Heading(QStringLiteral("الأصول الثابتة"));
    d.CheckBox(QStringLiteral("CH42_4_2"), QStringLiteral("Ch42_4_2"), QStringLiteral("سعر الصرف التاريخي"));
    d.CheckBox(QStringLiteral("Ch42_5_2"), QStringLiteral("Ch42_5_2"), QStringLiteral("سعر صرف آخر"));
    d.Row(QString(), QStringLiteral("حدد")).Add(Text(QStringLiteral("CH42_6_2")));
    d.Heading(QStringLiteral("في حال تغيير الطريقة ، ارفق مع التصريح شرحا مفصلا مستقلا للتالي"));
    d.Row(QString(), QStringLiteral("نوع التغيير -")).Add(Text(QStringLiteral("CH42_7_1")));
    d.Row(QString(), QStringLiteral("أسباب التغيير -")).Add(Text(QStringLiteral("CH42_8_1")));
    d.Row(QString(), QStringLiteral("أثر التغيير على النتائج -")).Add(Text(QStringLiteral("CH42_9_1")));
    // The boxes load on show (once) and save on close: LoadCheckBoxesOnActivate stays off.
    d.OnActivate = [](StatementScreen &aScreen) {
        if (QLabel *title = aScreen.Label(QStringLiteral("Title"))) title->setText(TitleOf(aScreen.Context().CompanyType()));
    };
    return d;
}

void EnsureFCh42(const CellContext &aContext, QWidget *aParent) {
    if (!FCh42) FCh42 = new TFCh42(aContext, aParent);
}

}  // namespace zel
