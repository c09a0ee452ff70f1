#include "partners/screens/fp_21.h"

#include "partners/screens/f21_totals.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

const QString kTitle = QStringLiteral("بيان بالعجز الجائز تدويره ");

// The column headings of the screen, (1) to (8); column (2) speaks of the years still open.
const char *const kHeadings[] = {
    "(1) خسارة  سنة ",
    "(2) رصيد خسارة السنوات الباقية",
    "(3) خسارة السنة  الحالية ل.ل",
    "(4) المبلغ المستخدم من ربح الدورة  الماليةالحالية لإطفاء الخسارة",
    "(5) المبلغ المستخدم من ربح التفرغ عن أصول ثابتة لإطفاء الخسارة",
    "(6) المبلغ المستخدم من ربح إعادة التخمين لإطفاء الخسارة",
    "(7) العجز الساقط بمرور  الزمن",
    "(8) رصيد الخسارة  الجائز تدويره",
};

CellDeclaration Amount(const QString &aCode) { return Cell(aCode).Kind(K::tshAmount).PartnerCell().Recalc(); }
CellDeclaration Sum(const QString &aCode) { return Cell(aCode).Kind(K::tshSum).PartnerCell().NoTabStop(); }

QString RemainingField(int aColumn) { return QStringLiteral("SumCol%1_1").arg(aColumn - 1); }

}  // namespace

TFP_21::TFP_21(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFP_21::Declaration() {
    ScreenDeclaration d(QStringLiteral("FP_21"), kTitle);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(kTitle);

    // The year's three profits stand above columns (4) to (6).
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("LabelProfit1"), QStringLiteral("ربح الدورة المالية الحالية ل.ل")).At(3))
        .Add(Display(QStringLiteral("LabelProfit2"), QStringLiteral("ربح التفرغ عن أصول ثابتة (الدورة المالية الحالية)")).At(4))
        .Add(Display(QStringLiteral("LabelProfit3"), QStringLiteral("ربح اعادة التخمين  (الدورة المالية الحالية)")).At(5));
    ScreenItem &profits = d.Row(QString(), QString());
    for (int k = 1; k <= 3; ++k) profits.Add(Amount(F21ProfitCell(k)).At(k + 2));

    ScreenItem &headings = d.Row(QString(), QString());
    for (int column = 1; column <= 8; ++column)
        headings.Add(Display(QStringLiteral("Column%1").arg(column), QString::fromUtf8(kHeadings[column - 1])));
    for (int row = 0; row < kF21Rows; ++row) {
        ScreenItem &line = d.Row(QString(), QString());
        for (int column = 1; column <= 8; ++column) {
            const QString code = F21ColumnCells(column)[row];
            if (code.isEmpty()) continue;
            line.Add((column == 1 ? Cell(code).Kind(K::tshIdentif).PartnerCell() : Amount(code)).At(column - 1));
        }
    }
    ScreenItem &totals = d.Row(QString(), QStringLiteral("المجموع"));
    for (int column = 2; column <= 8; ++column)
        totals.Add(Sum(F21SumCell(column)).At(column - 1));
    ScreenItem &remaining = d.Row(QString(), QStringLiteral("رصيد الأرباح للدورة المالية الحالية"));
    for (int column = 4; column <= 6; ++column)
        remaining.Add(Display(RemainingField(column)).NoTabStop().At(column - 1));
    d.Note(QStringLiteral("(*) رصيد خسارة السنوات السابقة بعد تنزيل ما أطفىء منها بأرباح السنوات السابقة "));
    d.Calculation = &TFP_21::UpdateF21Totals;
    return d;
}

void TFP_21::UpdateF21Totals(ScreenCells &c) {
    const F21Totals totals = ComputeF21Totals([&c](const QString &aCode) { return c.v(aCode); });
    for (int column = 2; column <= 8; ++column) {
        if (column == 3)
            c[F21SumCell(3)].SetText(c[F21ColumnCells(3).back()].Text());
        else
            c.SetWhole(F21SumCell(column), totals.Sum[column - 2]);
    }
    for (int column = 4; column <= 6; ++column) c.SetWhole(RemainingField(column), totals.Remaining[column - 4]);
}

void EnsureFP_21(const CellContext &aContext, QWidget *aParent) {
    if (!FP_21) FP_21 = new TFP_21(aContext, aParent);
}

}  // namespace zel
