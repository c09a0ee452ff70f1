#include "partners/screens/form_f3.h"

#include <memory>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "partners/f3_expenses.h"
#include "statements/cells/value_engine.h"
#include "statements/cells/cell_context.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

const QString kPhoneMask = QStringLiteral("!99 999999;1;_");

QString Code(const char *aFormat, int aNumber) { return QString::fromLatin1(aFormat).arg(aNumber); }

// Line n's cells: activity, revenue, rate, profit.
QString Activity(int n) { return Code("F3_2_N%1", n); }
QString Revenue(int n) { return Code("F3_3_%1", 3 * n - 2); }
QString Rate(int n) { return Code("F3_3_%1", 3 * n - 1); }
QString Profit(int n) { return Code("F3_3_%1", 3 * n); }

CellDeclaration Stored(const QString &aCode) { return Cell(aCode).Kind(K::tshIdentif).PartnerCell().YearlessCell(); }
CellDeclaration Text(const QString &aCode) { return Cell(aCode).Kind(K::tshIdentif).PartnerCell(); }
CellDeclaration Amount(const QString &aCode) { return Cell(aCode).Kind(K::tshAmount).PartnerCell().Recalc(); }
CellDeclaration Sum(const QString &aCode) { return Cell(aCode).Kind(K::tshSum).PartnerCell(); }

}  // namespace

TFormF3::TFormF3(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {
    BindActivityExits(Cells(), [this] { Recalculate(); });
}

ScreenDeclaration TFormF3::Declaration() {
    ScreenDeclaration d(QStringLiteral("FormF3"),
                        QStringLiteral("بيان بايرادات ونفقات المؤسسة / المهنة للمكلفين على طريقة الربح المقطوع"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان بايرادات ونفقات المؤسسة / المهنة للمكلفين على طريقة الربح المقطوع"));
    d.Row(QString(), QStringLiteral("رقم تسجيل المؤسسة/المهنة"))
        .Add(Stored(QStringLiteral("F3_2")).RegistrationNumber());
    d.Row(QString(), QStringLiteral("إسم المكلف")).Add(Stored(QStringLiteral("P1_1")));
    d.Row(QString(), QStringLiteral("الشهرة التجارية")).Add(Stored(QStringLiteral("F3_3")));
    d.Row(QString(), QStringLiteral("رقم التسجيل الشخصي"))
        .Add(Stored(QStringLiteral("P1_7")).RegistrationNumber());
    d.Row(QString(), QStringLiteral("أعمال سنة")).Add(Text(QStringLiteral("P1_9")));

    d.Heading(QStringLiteral("عنوان المؤسسة / المهنة"));
    const std::pair<const char *, const char *> address[] = {
        {"F3_2_1", "محافظة"},      {"F3_2_2", "قضاء"},        {"F3_2_3", "منطقة - بلدة"},
        {"F3_2_4", "المنطقة العقارية"}, {"F3_2_5", "رقم العقار / القسم"}, {"F3_2_13", "الحي"},
        {"F3_2_14", "الشارع"},     {"F3_2_6", "المبنى"},      {"F3_2_7", "الطابق"},
        {"F3_2_8", "هاتف"},        {"F3_2_9", "هاتف"},        {"F3_2_10", "صندوق البريد : رقم"},
        {"F3_2_11", "المنطقة"},    {"F3_2_12", "فاكس"},       {"F3_2_15", "البريد الالكتروني (e-mail)"},
    };
    for (const auto &[code, caption] : address) {
        CellDeclaration cell = Stored(QString::fromLatin1(code));
        if (cell.Code == QLatin1String("F3_2_8") || cell.Code == QLatin1String("F3_2_9") ||
            cell.Code == QLatin1String("F3_2_12"))
            cell.Masked(kPhoneMask).LeftToRight();
        d.Row(QString(), QString::fromUtf8(caption)).Add(cell);
    }

    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("LabelActivity"), QStringLiteral("نوع النشاط")))
        .Add(Display(QStringLiteral("LabelRevenue"), QStringLiteral("الايرادات")))
        .Add(Display(QStringLiteral("LabelRate"), QStringLiteral("معدل الربح %")))
        .Add(Display(QStringLiteral("LabelProfit"), QStringLiteral("الربح الصافي المقطوع")));
    for (int n = 1; n <= 4; ++n) {
        d.Row(QString::number(89 + n), QString())
            .Add(Text(Activity(n)))
            .Add(Amount(Revenue(n)))
            .Add(Cell(Rate(n)).Kind(K::tshPercentageDec).PartnerCell().Recalc())
            .Add(Sum(Profit(n)));
    }
    d.Row(QStringLiteral("94"), QStringLiteral("المجموع"))
        .Add(Display(QStringLiteral("LabelTotal"), QString()))
        .Add(Sum(QStringLiteral("F3_3_13")))
        .Add(Sum(QStringLiteral("F3_3_14")))
        .Add(Sum(QStringLiteral("F3_3_15")));

    d.Heading(QStringLiteral("تفاصيل الاعباء و المصاريف:"));
    for (const F3Expense &e : F3Expenses) {
        const QString code = Code("F3_4_%1", e.Number);
        d.Row(QString::fromLatin1(e.Line), QString::fromUtf8(e.Caption)).Add(e.Number == kF3ExpenseTotal ? Sum(code) : Amount(code));
    }
    d.Calculation = &TFormF3::UpdateF3Totals;
    return d;
}

void TFormF3::UpdateF3Totals(ScreenCells &c) {
    // Line 94 adds the exact profits, as the printed page does, not the whole units they show.
    ScreenAmount revenues, profits;
    for (int n = 1; n <= 4; ++n) {
        const ScreenAmount revenue = c.v(Revenue(n));
        revenues += revenue;
        const TAmount profit = PercentOf(revenue.Amount(), c.v(Rate(n)).Amount());
        profits += profit;
        c.SetAmountText(Profit(n), profit);
    }
    c.SetWhole(QStringLiteral("F3_3_13"), revenues);
    c.Clear(QStringLiteral("F3_3_14"));
    c.SetWhole(QStringLiteral("F3_3_15"), profits);
    c.SetWhole(QStringLiteral("F3_4_19"), c.Sum(QStringLiteral("F3_4_%1"), 1, 18));
}

void TFormF3::ActivityExit(ScreenCells &aCells, int aLine) {
    const QString code = aCells[Activity(aLine)].Text();
    TZelCustomTable *bound = aCells.Context().TblPartnersAccCompnt();
    if (!bound) bound = aCells.Context().TblAccCmpnt();
    if (code.isEmpty() || !bound) return;
    std::unique_ptr<TTblIncomeTax> rates(TTblIncomeTax::PublicTable(bound->GetCompany()));
    if (!rates) return;
    rates->SetOrderPrimaryKeys({code});
    if (!rates->HasRecords()) return;
    CellModel &rate = aCells[Rate(aLine)];
    rate.SetAmountValue(rates->FldRdAmount(TTblIncomeTax::PERCENTAGE));
    rate.SetText(FormatAmount(0, false, rate.FAmountValue()));
}

void TFormF3::BindActivityExits(ScreenCells &aCells, const std::function<void()> &aRecalc) {
    for (int n = 1; n <= 4; ++n)
        aCells[Activity(n)].OnExit = [&aCells, n, aRecalc](CellModel &) {
            ActivityExit(aCells, n);
            if (aRecalc) aRecalc();
        };
}

void EnsureFormF3(const CellContext &aContext, QWidget *aParent) {
    if (!FormF3) FormF3 = new TFormF3(aContext, aParent);
}

}  // namespace zel
