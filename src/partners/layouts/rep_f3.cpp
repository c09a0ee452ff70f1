#include "partners/layouts/rep_f3.h"

#include <iterator>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "partners/f3_expenses.h"
#include "printing/print_page_template.h"
#include "printing/print_rules.h"

namespace zel {

namespace {

QString Code(const char *aFormat, int aNumber) { return QString::fromLatin1(aFormat).arg(aNumber); }

// A total printed in whole units, blank at "0"; its Value stays unset.
QString TotalText(TAmount aTotal) { return ApplyPrintRule(PrintRule::ZeroTextBlank, aTotal); }

}  // namespace

QString F3RatePrint(PartnerLabelRun &aRun, const QString &) {
    const bool found = LookUpPartnerCell(aRun.cells, aRun.partners, aRun.label.name(), PartnerLookup::PerYear);
    const TAmount rate = found ? aRun.cells.FldRdAmount(TTblPartnersAccCompnt::AMOUNT) : TAmount();
    SetLabelAmount(aRun.label, rate);
    return found ? FormatAmount(2, false, rate) : QString();
}

void TRepF3::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان بايرادات ونفقات المؤسسة / المهنة");
    page.subtitle = QStringLiteral("للمكلفين على طريقة الربح المقطوع");
    page.headerCaption = QStringLiteral("ف 3");
    page.addTo(*this, b);

    const qreal w = b.widthMm();
    // Rows low enough for the whole statement to stand on one page under its two-line title.
    const qreal rowH = 4.6;
    // Identity and address: a caption at the right, its value beside it; five rows, the address
    // title and eight rows of two address lines.
    b.band(report::BandKind::Detail, 14 * rowH + 2);
    qreal y = 0;
    const auto identity = [&](const char *aCaption, const QString &aCell, PartnerFamily aFamily, const char *aNote = nullptr) {
        b.text(QStringLiteral("Cap_") + aCell, QRectF(w - 62, y, 62, rowH), QString::fromUtf8(aCaption)).font(8);
        partnerLabel(b, aCell, QRectF(w - 150, y, 86, rowH), aFamily, PartnerLookup::AllYears).font(9);
        if (aNote) b.text(QStringLiteral("Note_") + aCell, QRectF(w - 190, y, 38, rowH), QString::fromUtf8(aNote)).font(7);
        y += rowH;
    };
    identity("رقم تسجيل المؤسسة/المهنة", QStringLiteral("F3_2"), &PartnerRegistrationBoxes, "(لدى وزارة المالية)");
    identity("إسم المكلف", QStringLiteral("P1_1"), &PartnerStoredTextPrint);
    identity("الشهرة التجارية", QStringLiteral("F3_3"), &PartnerStoredTextPrint);
    identity("رقم التسجيل الشخصي", QStringLiteral("P1_7"), &PartnerRegistrationBoxes);
    b.text(QStringLiteral("Cap_P1_9"), QRectF(w - 62, y, 62, rowH), QStringLiteral("أعمال سنة")).font(8);
    partnerLabel(b, QStringLiteral("P1_9"), QRectF(w - 150, y, 86, rowH), &PartnerTextPrint).font(9);
    y += rowH;
    b.text(QStringLiteral("AddressTitle"), QRectF(0, y, w, rowH), QStringLiteral("عنوان المؤسسة / المهنة")).font(9, true);
    y += rowH;
    const std::pair<const char *, const char *> address[] = {
        {"F3_2_1", "محافظة"}, {"F3_2_2", "قضاء"}, {"F3_2_3", "منطقة - بلدة"}, {"F3_2_4", "المنطقة العقارية"},
        {"F3_2_5", "رقم العقار / القسم"}, {"F3_2_13", "الحي"}, {"F3_2_14", "الشارع"}, {"F3_2_6", "المبنى"},
        {"F3_2_7", "الطابق"}, {"F3_2_8", "هاتف"}, {"F3_2_9", "هاتف"}, {"F3_2_10", "صندوق البريد : رقم"},
        {"F3_2_11", "المنطقة"}, {"F3_2_12", "فاكس"}, {"F3_2_15", "البريد الالكتروني (e-mail)"}};
    // Two columns of address lines.
    for (int i = 0; i < int(std::size(address)); ++i) {
        const qreal x = (i % 2 == 0) ? w / 2 : 0;
        const qreal top = y + (i / 2) * rowH;
        const QString cell = QString::fromLatin1(address[i].first);
        b.text(QStringLiteral("Cap_") + cell, QRectF(x + w / 2 - 34, top, 34, rowH), QString::fromUtf8(address[i].second)).font(8);
        partnerLabel(b, cell, QRectF(x + 2, top, w / 2 - 38, rowH), &PartnerStoredTextPrint, PartnerLookup::AllYears).font(8);
    }

    // Activities: activity, revenue, rate, profit.
    // The line numbers ("90/95/100") in a column of their own, a gap between them and the activity.
    b.band(report::BandKind::Detail, 7 * rowH + 3);
    const qreal lineW = 14, gap = 2;
    const qreal colW = (w - lineW) / 4;
    const auto col = [&](int aIndex) { return w - lineW - (aIndex + 1) * colW; };
    const auto lineNumber = [&](const QString &aName, const QString &aText) {
        b.text(aName, QRectF(w - lineW, y, lineW, rowH), aText).font(6).align(Qt::AlignCenter);
    };
    y = 0;
    b.text(QStringLiteral("Head_Line"), QRectF(w - lineW, y, lineW, 2 * rowH), QString());
    b.text(QStringLiteral("Head_Activity"), QRectF(col(0), y, colW, 2 * rowH), QStringLiteral("نوع النشاط")).font(8, true);
    b.text(QStringLiteral("Head_Revenue"), QRectF(col(1), y, colW, 2 * rowH), QStringLiteral("الايرادات (*)")).font(8, true);
    b.text(QStringLiteral("Head_Rate"), QRectF(col(2), y, colW, 2 * rowH), QStringLiteral("معدل الربح %")).font(8, true);
    b.text(QStringLiteral("Head_Profit"), QRectF(col(3), y, colW, 2 * rowH), QStringLiteral("الربح الصافي المقطوع")).font(8, true);
    y += 2 * rowH;
    for (int n = 1; n <= 4; ++n) {
        const QString revenue = Code("F3_3_%1", 3 * n - 2), rate = Code("F3_3_%1", 3 * n - 1), profit = Code("F3_3_%1", 3 * n);
        lineNumber(Code("Line_%1", n), QStringLiteral("%1/%2/%3").arg(89 + n).arg(94 + n).arg(100 + 10 * (n - 1)));
        // A gap on both sides: a name ending in digits must not read as part of the revenue beside it.
        partnerLabel(b, Code("F3_2_N%1", n), QRectF(col(0) + gap, y, colW - 2 * gap, rowH), &PartnerTextPrint).font(8);
        partnerLabel(b, revenue, QRectF(col(1), y, colW, rowH), &PartnerAmountPrint).font(8);
        partnerLabel(b, rate, QRectF(col(2), y, colW, rowH), &F3RatePrint).font(8);
        computed(b, profit, QRectF(col(3), y, colW, rowH),
                 [this, revenue, rate] { return PercentOf(valueOf(revenue), valueOf(rate)); }, QString(), PrintRule::ZeroTextBlank)
            .font(8);
        y += rowH;
    }
    lineNumber(QStringLiteral("Line_Total"), QStringLiteral("94/99/140"));
    b.text(QStringLiteral("Cap_Total"), QRectF(col(0) + gap, y, colW - 2 * gap, rowH), QStringLiteral("المجموع")).font(8, true);
    const auto total = [this](QStringList aNames) {
        return [this, names = std::move(aNames)](report::ReportElement &, const QString &) { return TotalText(sumOf(names)); };
    };
    valueLabel(b, QStringLiteral("F3_3_14"), QRectF(col(1), y, colW, rowH),
               total({QStringLiteral("F3_3_1"), QStringLiteral("F3_3_4"), QStringLiteral("F3_3_7"), QStringLiteral("F3_3_10")}))
        .font(8);
    valueLabel(b, QStringLiteral("F3_3_15"), QRectF(col(2), y, colW, rowH),
               [](report::ReportElement &, const QString &) { return QString(); });
    valueLabel(b, QStringLiteral("F3_3_16"), QRectF(col(3), y, colW, rowH),
               total({QStringLiteral("F3_3_3"), QStringLiteral("F3_3_6"), QStringLiteral("F3_3_9"), QStringLiteral("F3_3_12")}))
        .font(8);

    // Charges and expenses.
    b.band(report::BandKind::Detail, 8 + 21 * rowH);
    b.text(QStringLiteral("ExpensesTitle"), QRectF(0, 0, w, rowH), QStringLiteral("تفاصيل الاعباء و المصاريف:")).font(9, true);
    y = rowH + 1;
    QStringList expenses;
    for (int n = 1; n <= 18; ++n) expenses << Code("F3_4_%1", n);
    for (const F3Expense &e : F3Expenses) {
        const QString cell = Code("F3_4_%1", e.Number);
        b.text(Code("Line_F3_4_%1", e.Number), QRectF(w - 10, y, 10, rowH), QString::fromLatin1(e.Line)).font(7);
        b.text(QStringLiteral("Cap_") + cell, QRectF(60, y, w - 72, rowH), QString::fromUtf8(e.PrintedCaption())).font(8);
        if (e.Number == kF3ExpenseTotal)
            valueLabel(b, cell, QRectF(10, y, 48, rowH), total(expenses)).font(8, true);
        else
            partnerLabel(b, cell, QRectF(10, y, 48, rowH), &PartnerAmountPrint).font(8);
        y += rowH;
    }

    b.band(report::BandKind::Detail, 24);
    b.text(QStringLiteral("Note1"), QRectF(0, 0, w, 8),
           QStringLiteral("* اذا كان المكلف يمارس عدة نشاطات في ذات المؤسسة ولم يفصل ايرادات كل نشاط يطبق أعلى معدل\n"
                          "للربح المقطوع بين هذه النشاطات وعلى اجمالي الايرادات"))
        .font(7).wrap();
    b.text(QStringLiteral("Note2"), QRectF(0, 8, w, 8),
           QStringLiteral("** الآلات والمعدات والمفروشات المستعملة في المؤسسة في أول السنة زائد الزيادات ناقص المتفرغ عنها تضرب\n"
                          "النتيجة بمعدل الاستهلاك المحدد لكل نوع منها"))
        .font(7).wrap();
    b.text(QStringLiteral("Signature"), QRectF(0, 17, 50, 6), QStringLiteral("التوقيع")).font(9, true);
}

}  // namespace zel
