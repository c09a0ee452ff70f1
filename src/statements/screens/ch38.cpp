#include "statements/screens/ch38.h"

#include <QLabel>

#include "core/tables/company_tables.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Text(const QString &aColumn) {
    return Cell(QStringLiteral("CH38_%1_") + aColumn).Kind(K::tshIdentif);
}
CellDeclaration Amount(const QString &aColumn) {
    return Cell(QStringLiteral("CH38_%1_") + aColumn).Kind(K::tshAmount).Recalc();
}
CellDeclaration Total(const QString &aCode) { return Cell(aCode).Kind(K::tshSum); }

}  // namespace

TFCh38::TFCh38(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

bool TFCh38::Ch38_1_3KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }

QString TFCh38::SubTitleOf(QChar aCompanyType) {
    if (aCompanyType == QLatin1Char('C'))
        return QStringLiteral("(نفقات الإدارة والخدمات وخلافه ونفقات براءات اختراع، حقوق، ماركات مسجلة أو نفقات مماثلة)");
    return QStringLiteral("(نفقات إدارية، براءات إختراع، حقوق ماركات مسجلة أو نفقات مماثلة)");
}

ScreenDeclaration TFCh38::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh38"),
                        QStringLiteral("بيان بالأعباء المدفوعة كنفقات ادارية، براءات اختراع، حقوق، ماركات مسجلة و نفقات مماثلة أخرى"));
    d.Header(QStringLiteral("QRHeader"), 38, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("HeaderTit"),
            QStringLiteral("بيان بالأعباء المدفوعة  لقاء نفقات الادارة والخدمات وخلافه، ولقاء نفقات براءات اختراع، حقوق، ماركات مسجلة و نفقات مماثلة أخرى"));
    d.Label(QStringLiteral("AfradHead1"), QStringLiteral("بيان بالأعباء المدفوعة كنفقات إدارية،"));
    d.Label(QStringLiteral("AfradHead2"), QStringLiteral("براءات إختراع، حقوق، ماركات مسجلة ونفقات مماثلة أخرى"));

    d.Heading(QStringLiteral("(للمقيمين)"));
    d.Label(QStringLiteral("labelTit1"), SubTitleOf(QChar()));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("اسم المستفيد الثلاثي / أو المؤسسة / أو الشركة")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("مدفوع عن ")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("رقم التسجيل (لدى وزارة المالية)")))
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("المبلغ المدفوع ل.ل")));
    const CellDeclaration registration =
        Text(QStringLiteral("3")).Filter(&TFCh38::Ch38_1_3KeyPress).MaxLen(9);
    d.Rows(1, 7, QString(), QString(), {Text(QStringLiteral("1")), Text(QStringLiteral("2")), registration, Amount(QStringLiteral("4"))});
    d.Row(QStringLiteral("300"), QStringLiteral("مجموع المبالغ المدفوعة للمقيمين"))
        .Add(Cell(QStringLiteral("CH38_8_1")).Kind(K::tshIdentif).NoTabStop());

    d.Heading(QStringLiteral("(لغير المقيمين)"));
    d.Label(QStringLiteral("LabelTit2"), SubTitleOf(QChar()));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column5"), QStringLiteral("اسم المستفيد الثلاثي / أو المؤسسة / أو الشركة")))
        .Add(Display(QStringLiteral("Column6"), QStringLiteral("مدفوع عن ")))
        .Add(Display(QStringLiteral("Column7"), QStringLiteral("المبلغ المدفوع ل.ل وفقاً لسعر الصرف المعتمد من قبل مصرف لبنان")))
        .Add(Display(QStringLiteral("Column8"), QStringLiteral("الضريبة المقتطعة والمصرح بها ل.ل")));
    d.Rows(9, 12, QString(), QString(),
           {Text(QStringLiteral("1")), Text(QStringLiteral("2")), Amount(QStringLiteral("3")), Amount(QStringLiteral("4"))});
    d.Row(QStringLiteral("310"), QStringLiteral("مجموع المبالغ المدفوعة لغير المقيمين")).Add(Total(QStringLiteral("CH38_13_1")));
    d.Row(QStringLiteral("320"), QStringLiteral("اجمالي المبالغ المدفوعة  للمقيمين ولغير المقيمين"))
        .Add(Total(QStringLiteral("CH38_14_1")));
    d.Row(QStringLiteral("330"), QStringLiteral("اجمالي الضريبة المقتطعة والمصرح بها وفقاً للمواد 41، 42، و43"))
        .Add(Total(QStringLiteral("CH38_15_1")));
    d.Calculation = &TFCh38::SumUpdate;
    d.OnActivate = [](StatementScreen &aScreen) {
        const QChar type = aScreen.Context().CompanyType();
        for (const char *name : {"labelTit1", "LabelTit2"})
            if (QLabel *label = aScreen.Label(QString::fromLatin1(name))) label->setText(SubTitleOf(type));
        const bool twoLines = TwoLineTitle(type);
        for (const char *name : {"AfradHead1", "AfradHead2"})
            if (QLabel *label = aScreen.Label(QString::fromLatin1(name))) label->setVisible(twoLines);
        if (QLabel *label = aScreen.Label(QStringLiteral("HeaderTit"))) label->setVisible(!twoLines);
    };
    return d;
}

void TFCh38::SumUpdate(ScreenCells &c) {
    const ScreenAmount residents = c.Sum(QStringLiteral("CH38_%1_4"), 1, 7);
    // Line 300 is a text cell: the total is shown there, not stored.
    c.SetWhole(QStringLiteral("CH38_8_1"), residents);
    c.SetWhole(QStringLiteral("CH38_13_1"), c.Sum(QStringLiteral("CH38_%1_3"), 9, 12));
    c.SetWhole(QStringLiteral("CH38_14_1"), c.v(QStringLiteral("CH38_13_1")) + residents);
    const ScreenAmount taxes = c.Sum(QStringLiteral("CH38_%1_4"), 9, 12);
    c.SetWhole(QStringLiteral("CH38_15_1"),
               RoundUpTotal(taxes, TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(c.WorkingYear()))));
}

void EnsureFCh38(const CellContext &aContext, QWidget *aParent) {
    if (!FCh38) FCh38 = new TFCh38(aContext, aParent);
}

}  // namespace zel
