#include "statements/screens/a47.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Text(const QString &aPattern) { return Cell(aPattern).Kind(K::tshIdentif); }
CellDeclaration Amount(const QString &aPattern) { return Cell(aPattern).Kind(K::tshAmount).Recalc(); }
CellDeclaration Result(const QString &aPattern) { return Cell(aPattern).Kind(K::tshSum); }

// The column headings: read only, so Tab and the opening focus pass them for the first partner's name.
void Captions(ScreenDeclaration &d, const QStringList &aTexts) {
    ScreenItem &row = d.Row(QString(), QString());
    for (int i = 0; i < aTexts.size(); ++i) row.Add(Display(QStringLiteral("Column%1").arg(i + 1), aTexts[i]).NoTabStop());
}

}  // namespace

TFA47::TFA47(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFA47::Declaration() {
    const QString title = QStringLiteral("بيان بالحسابات الجارية للشركاء في شركات الأشخاص");
    ScreenDeclaration d(QStringLiteral("FA47"), title);
    d.Header(QStringLiteral("QrHeader"), 47, HeaderCopy::OnActivate);
    Captions(d, {QStringLiteral("إسم الشريك (1)"), QStringLiteral("(2) رقم التسجيل (لدى وزارة المالية)"),
                 QStringLiteral("(3) رصيد الحساب الجاري في بداية الدورة المالية "), QStringLiteral("(4) تقديمات خلال السنة"),
                 QStringLiteral("(5) مسحوبات خلال السنة"), QStringLiteral("(6) نتيجة الدورة المالية"),
                 QStringLiteral("(7) رصيد الحساب الجاري في نهاية الدورة المالية")});
    for (int line = 1; line <= 15; ++line) {
        ScreenItem &row = d.Row(QString::number(90 + 10 * line), QString());
        const std::vector<CellDeclaration> cells = {Text(QStringLiteral("A47_%1_1")), Text(QStringLiteral("A47_%1_2")),
                                                    Amount(QStringLiteral("A47_%1_3")), Amount(QStringLiteral("A47_%1_4")),
                                                    Amount(QStringLiteral("A47_%1_5")), Amount(QStringLiteral("A47_%1_6")),
                                                    Result(QStringLiteral("A47_%1_7"))};
        for (const CellDeclaration &cell : cells) row.Add(cell.ForRow(line));
    }
    // The totals of columns 3 to 7 stand under them, past the name and the registration number.
    ScreenItem &totals = d.Row(QStringLiteral("340"), QStringLiteral("المجموع")).SkipColumns(2);
    for (int sum = 1; sum <= 5; ++sum) totals.Add(Display(QStringLiteral("Sum%1").arg(sum)));
    d.Calculation = &TFA47::SumUpdate;
    return d;
}

void TFA47::SumUpdate(ScreenCells &c) {
    for (int line = 1; line <= 15; ++line) {
        const auto at = [line](int aColumn) { return QStringLiteral("A47_%1_%2").arg(line).arg(aColumn); };
        c.SetWhole(at(7), c.v(at(3)) + c.v(at(4)) + c.v(at(5)) + c.v(at(6)));
    }
    for (int column = 3; column <= 7; ++column)
        c.SetWhole(QStringLiteral("Sum%1").arg(column - 2), c.Sum(QStringLiteral("A47_%1_") + QString::number(column), 1, 15));
}

TFA48::TFA48(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFA48::Declaration() {
    const QString title = QStringLiteral("بيان توزيع أرباح (خسائر) ضريبية للشركاء في شركات الأشخاص");
    ScreenDeclaration d(QStringLiteral("FA48"), title);
    d.Header(QStringLiteral("QrHeader"), 48, HeaderCopy::OnActivate);
    Captions(d, {QStringLiteral("إسم الشريك"), QStringLiteral("رقم التسجيل"),
                 QStringLiteral("حصة الشريك من الربح الصافي (الخسارة) للدورة المالية الحالية"),
                 QStringLiteral("يضاف المبالغ المدفوعة للشريك خلال السنة المالية"),
                 QStringLiteral("مجموع حصة الشريك (الباب الأول)"), QStringLiteral("أرباح (خسائر) التفرغ عن أصول رأسمالية"),
                 QStringLiteral("أرباح إعادة التخمين"), QStringLiteral("أرباح من إيرادات خاضعة للربح المقطوع")});
    d.Rows(1, 14, QString(), QString(),
           {Text(QStringLiteral("A48_%1_1")), Text(QStringLiteral("A48_%1_2")), Amount(QStringLiteral("A48_%1_3")),
            Amount(QStringLiteral("A48_%1_4")), Result(QStringLiteral("A48_%1_5")), Amount(QStringLiteral("A48_%1_6")),
            Amount(QStringLiteral("A48_%1_7")), Amount(QStringLiteral("A48_%1_8"))});
    // As on statement 47: the totals of columns 3 to 8 under their columns.
    ScreenItem &totals = d.Row(QStringLiteral("200"), QStringLiteral("المجموع")).SkipColumns(2);
    for (int sum = 1; sum <= 6; ++sum) {
        CellDeclaration cell = Display(QStringLiteral("Sum%1").arg(sum));
        if (sum == 6) cell.Recalc();
        totals.Add(cell);
    }
    d.Calculation = &TFA48::SumUpdate;
    return d;
}

void TFA48::SumUpdate(ScreenCells &c) {
    for (int line = 1; line <= 14; ++line) {
        const auto at = [line](int aColumn) { return QStringLiteral("A48_%1_%2").arg(line).arg(aColumn); };
        c.SetWhole(at(5), c.v(at(3)) + c.v(at(4)));
    }
    for (int column = 3; column <= 8; ++column)
        c.SetWhole(QStringLiteral("Sum%1").arg(column - 2), c.Sum(QStringLiteral("A48_%1_") + QString::number(column), 1, 14));
}

void EnsureFA47(const CellContext &aContext, QWidget *aParent) {
    if (!FA47) FA47 = new TFA47(aContext, aParent);
}

void EnsureFA48(const CellContext &aContext, QWidget *aParent) {
    if (!FA48) FA48 = new TFA48(aContext, aParent);
}

}  // namespace zel
