#include "statements/screens/ch41.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Text(const QString &aColumn) { return Cell(QStringLiteral("CH41_%1_") + aColumn).Kind(K::tshIdentif); }
CellDeclaration Amount(const QString &aColumn) {
    return Cell(QStringLiteral("CH41_%1_") + aColumn).Kind(K::tshAmount).Recalc();
}

}  // namespace

TFCh41::TFCh41(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

bool TFCh41::Ch41_1_2KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }

ScreenDeclaration TFCh41::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh41"), QStringLiteral("بيان بالمشاركات"));
    d.Header(QStringLiteral("QRHeader"), 41, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان بالمشاركات وبإيراداتها"));

    d.Heading(QStringLiteral("أ - شركات لبنانية"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QString()))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("رقم التسجيل (لدى وزارة المالية)")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("قيمة المشاركة  ل.ل")))
        .Add(Display(QStringLiteral("Column5"), QStringLiteral("إيرادات المشاركة ل.ل")));
    const CellDeclaration registration = Text(QStringLiteral("2")).Filter(&TFCh41::Ch41_1_2KeyPress).RegistrationNumber();
    d.Rows(1, 7, QString(), QString(),
           {Text(QStringLiteral("1")), registration, Amount(QStringLiteral("3")), Amount(QStringLiteral("5"))});
    d.Row(QStringLiteral("200"), QStringLiteral("المجموع (*)")).Add(Display(QStringLiteral("Sum1")));
    d.Row(QStringLiteral("220"), QString()).Add(Display(QStringLiteral("Sum220")));

    d.Heading(QStringLiteral("ب - شركات أجنبية"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column6"), QString()))
        .Add(Display(QStringLiteral("Column7"), QStringLiteral("الجنسية: البلد")))
        .Add(Display(QStringLiteral("Column8"), QStringLiteral("الرمز")))
        .Add(Display(QStringLiteral("Column9"), QStringLiteral("قيمة المشاركة  ل.ل محولة وفقاً لسعر الصرف المعتمد من مصرف لبنان")))
        .Add(Display(QStringLiteral("Column10"), QStringLiteral("إيرادات المشاركة ل.ل")));
    d.Rows(9, 17, QString(), QString(),
           {Text(QStringLiteral("1")), Text(QStringLiteral("2")), Text(QStringLiteral("3")), Amount(QStringLiteral("5")),
            Amount(QStringLiteral("6"))});
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع (**)")).Add(Display(QStringLiteral("Sum2")));
    d.Row(QStringLiteral("320"), QString()).Add(Display(QStringLiteral("Sum320")));
    d.Calculation = &TFCh41::SumUpdate;
    return d;
}

void TFCh41::SumUpdate(ScreenCells &c) {
    c.SetWhole(QStringLiteral("Sum1"), c.Sum(QStringLiteral("CH41_%1_3"), 1, 7));
    c.SetWhole(QStringLiteral("Sum220"), c.Sum(QStringLiteral("CH41_%1_5"), 1, 7));
    c.SetWhole(QStringLiteral("Sum320"), c.Sum(QStringLiteral("CH41_%1_6"), 9, 17));
    c.SetWhole(QStringLiteral("Sum2"), c.Sum(QStringLiteral("CH41_%1_5"), 9, 17));
}

void EnsureFCh41(const CellContext &aContext, QWidget *aParent) {
    if (!FCh41) FCh41 = new TFCh41(aContext, aParent);
}

}  // namespace zel
