/*
 * Works out the taxable share, the tax and the rounded total for two kinds of payment to
 * non-residents. The working year drives two tables, RatesOf for the calculation and LabelsOf for
 * the captions, which have to change together or the screen would name a rate it does not use.
 * SumUpdate goes column by column, making each base whole before taxing it, and ends with the
 * joint total.
 */
#include "statements/screens/ch26.h"

#include <QLabel>
#include <cstdlib>

#include "core/values/amounts.h"
#include "core/tables/seed_data.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// Whole units, ties to the even neighbour.
TAmount RoundHalfEven(TAmount aValue) {
    const std::int64_t scaled = aValue.scaled();
    // Division truncates toward zero, so -2.7 gives -2 here with a rest of 0.7, and the sign below
    // moves it to -3.
    std::int64_t units = scaled / TAmount::kScale;
    const std::int64_t rest = std::llabs(scaled % TAmount::kScale);
    // Taken from the scaled value, because for -0.6 the units are 0 and have no sign left.
    const int sign = scaled < 0 ? -1 : 1;
    // Comparing twice the rest with the scale keeps this in integers. 2.5 stays 2 and 3.5 becomes
    // 4. The parity test is != 0 because an odd negative number has remainder -1.
    if (rest * 2 > TAmount::kScale || (rest * 2 == TAmount::kScale && units % 2 != 0)) units += sign;
    return TAmount::fromInt(units);
}

// Reads the figure from the cell's text, so later steps build on what the screen shows.
ScreenAmount ShownNumber(const ScreenCells &aCells, const QString &aCode) {
    return ShownAmount(aCells[aCode].Text());
}

}  // namespace

TFCh26::TFCh26(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

TFCh26::Rates TFCh26::RatesOf(int aYear) {
    // From 2024, half of service payments and a fifth of other payments are taxed at 17%; for
    // earlier years the shares are 50% and 15% and the rate is 15%.
    if (aYear >= 2024) return {0.5, 0.17, 0.2, 0.17};
    return {0.5, 0.15, 0.15, 0.15};
}

TFCh26::YearLabels TFCh26::LabelsOf(int aYear) {
    if (aYear >= 2024)
        return {QStringLiteral("%17        الضريبة المتوجبة"), QStringLiteral("%المبلغ الخاضع للضريبة 20")};
    return {QStringLiteral("%15        الضريبة المتوجبة"), QStringLiteral("%المبلغ الخاضع للضريبة 15")};
}

ScreenDeclaration TFCh26::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh26"),
                        QStringLiteral("بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41 و 42 و 43"));
    d.Header(QStringLiteral("QRHeader"), 26, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral(
        "بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41 و 42 و 43 من قانون ضريبة الدخل"));
    // The taxable amounts and taxes carry their rate captions beside them: the amounts of each
    // column stand in the grid column after the caption's.
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("(1) لقاء التعويض عن خدمة")).At(1))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("(2) مبالغ أخرى")).At(3));
    // Declaration is static and knows no working year, so year 0 picks the earlier captions, which
    // stand until OnActivate sets the right ones.
    const YearLabels design = LabelsOf(0);
    d.Row(QStringLiteral("210"), QStringLiteral("المبلغ الاجمالي المدفوع"))
        .Add(Cell(QStringLiteral("CH26_1_1")).Kind(K::tshPostiveAmount).Named(QStringLiteral("ch26_1_1")).Recalc().At(1))
        .Add(Cell(QStringLiteral("CH26_1_2")).Kind(K::tshPostiveAmount).Named(QStringLiteral("ch26_1_2")).Recalc().At(3));
    d.Row(QStringLiteral("220"), QString())
        .Add(Cell(QStringLiteral("CH26_2_1")).Kind(K::tshSum).Named(QStringLiteral("ch26_2_1"))
                 .Captioned(QStringLiteral("QRLabel13"), QStringLiteral("%المبلغ الخاضع للضريبة 50")))
        .Add(Cell(QStringLiteral("CH26_2_2")).Kind(K::tshSum).Named(QStringLiteral("ch26_2_2"))
                 .Captioned(QStringLiteral("QRLabel14"), design.Taxable2));
    d.Row(QStringLiteral("230"), QString())
        .Add(Cell(QStringLiteral("CH26_3_1")).Kind(K::tshSum).Named(QStringLiteral("ch26_3_1"))
                 .Captioned(QStringLiteral("QRLabel15"), design.Tax))
        .Add(Cell(QStringLiteral("CH26_3_2")).Kind(K::tshSum).Named(QStringLiteral("ch26_3_2"))
                 .Captioned(QStringLiteral("QRLabel9"), design.Tax));
    d.Row(QStringLiteral("300"), QStringLiteral("مجموع الضرائب المتوجبة عن مبالغ مدفوعة لغير المقيمين"))
        .Add(Cell(QStringLiteral("CH26_4_1")).Kind(K::tshSum).Named(QStringLiteral("ch26_4_1")).At(1));
    d.Calculation = &TFCh26::SumUpdate;
    d.OnActivate = [](StatementScreen &aScreen) {
        const YearLabels labels = LabelsOf(aScreen.Context().WorkingYear());
        aScreen.Label(QStringLiteral("QRLabel15"))->setText(ShownCaption(labels.Tax));
        aScreen.Label(QStringLiteral("QRLabel9"))->setText(ShownCaption(labels.Tax));
        aScreen.Label(QStringLiteral("QRLabel14"))->setText(ShownCaption(labels.Taxable2));
    };
    d.ScrollOnActivate = false;
    return d;
}

void TFCh26::SumUpdate(ScreenCells &c) {
    const int year = c.WorkingYear();
    const Rates rates = RatesOf(year);
    c[QStringLiteral("CH26_1_2")].AmountValue();

    // For 2024, 10,000,000 gives a base of 5,000,000 and a tax of 850,000. The rate is applied to
    // the whole base, so the tax fits the base shown.
    const TAmount base1 = RoundAmount(0, c.v(QStringLiteral("CH26_1_1")).Amount() * TAmount::fromDouble(rates.Share1));
    c.SetWhole(QStringLiteral("CH26_2_1"), base1);

    TAmount tax1 = base1 * TAmount::fromDouble(rates.Rate1);
    // This tax goes through RoundHalfEven while the second one uses RoundAmount; merging the
    // columns into one helper could change results on ties.
    if (!tax1.isZero()) tax1 = RoundHalfEven(tax1);
    c.SetWhole(QStringLiteral("CH26_3_1"), tax1);

    // The second column starts from the displayed text: for 2024, 10,000,000 gives a base of
    // 2,000,000 and a tax of 340,000.
    TAmount base2 = ShownNumber(c, QStringLiteral("CH26_1_2")).Amount() * TAmount::fromDouble(rates.Share2);
    if (!base2.isZero()) base2 = RoundAmount(0, base2);
    c.SetWhole(QStringLiteral("CH26_2_2"), base2);

    TAmount tax2 = base2 * TAmount::fromDouble(rates.Rate2);
    if (!tax2.isZero()) tax2 = RoundAmount(0, tax2);
    c.SetWhole(QStringLiteral("CH26_3_2"), tax2);

    // Both taxes are read back from their cells, so they must be written before this. Here 850,000
    // + 340,000 gives 1,190,000.
    const ScreenAmount total = ShownNumber(c, QStringLiteral("CH26_3_1")) + ShownNumber(c, QStringLiteral("CH26_3_2"));
    // The rounding amount depends on the year, and the result can differ from the plain sum of the
    // two taxes above it.
    c.SetWhole(QStringLiteral("CH26_4_1"), RoundUpTotal(total, TAmount::fromInt(GetIncomeTaxRoundingAmount(year))));
}

void EnsureFCh26(const CellContext &aContext, QWidget *aParent) {
    // An existing screen is kept, and the arguments then have no effect.
    if (!FCh26) FCh26 = new TFCh26(aContext, aParent);
}

}  // namespace zel
