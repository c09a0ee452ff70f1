#include "partners/layouts/rep_f4.h"

#include "partners/screens/ff4.h"
#include "printing/print_page_template.h"

namespace zel {

void TRepF4::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.headerCaption = QStringLiteral("ف 4");
    page.addTo(*this, b);

    const qreal w = b.widthMm();
    // The title is longer than the template's single line: two lines of its own.
    b.band(report::BandKind::Detail, 18);
    b.text(QStringLiteral("F4Title"), QRectF(10, 0, w - 20, 11), PartnerLayoutTitleOf(className()).Title)
        .font(12, true)
        .align(Qt::AlignCenter)
        .wrap();
    b.text(QStringLiteral("F4Subtitle"), QRectF(10, 12, w - 20, 5),
           QStringLiteral("(يستعمل هذا النموذج من قبل المكلفين على أساس الربح المقطوع)"))
        .font(9)
        .align(Qt::AlignCenter);

    // Columns, right to left: row number, full name, capacity, registration boxes, amount.
    const qreal numW = 8, capacityW = 34, registW = 46, amountW = 34;
    const qreal nameW = w - numW - capacityW - registW - amountW;
    const qreal xName = w - numW - nameW, xCapacity = xName - capacityW, xRegist = xCapacity - registW, xAmount = 0;
    const qreal headH = 11, rowH = 7;
    const QPen frame(Qt::black, 0.3);
    const auto box = [&](const QString &aName, const QRectF &aRect) {
        b.shape(aName, report::ShapeKind::Frame, aRect).pen(frame);
    };

    b.band(report::BandKind::Detail, headH + (kF4Rows + 1) * rowH + 2);
    const auto heading = [&](const char *aName, qreal aX, qreal aWidth, const QString &aText) {
        box(QStringLiteral("Frame_") + QLatin1String(aName), QRectF(aX, 0, aWidth, headH));
        b.text(QLatin1String(aName), QRectF(aX + 0.5, 0.5, aWidth - 1, headH - 1), aText).font(8, true).align(Qt::AlignCenter).wrap();
    };
    heading("Head_Number", w - numW, numW, QString());
    heading("Head_Name", xName, nameW, QStringLiteral("الإسم الثلاثي"));
    heading("Head_Capacity", xCapacity, capacityW, QStringLiteral("الصفة"));
    heading("Head_Regist", xRegist, registW, QString());
    b.text(QStringLiteral("Head_Regist1"), QRectF(xRegist + 0.5, 0.5, registW - 1, headH / 2 - 0.5), QStringLiteral("رقم التسجيل"))
        .font(8, true)
        .align(Qt::AlignCenter);
    b.text(QStringLiteral("Head_Regist2"), QRectF(xRegist + 0.5, headH / 2, registW - 1, headH / 2 - 0.5),
           QStringLiteral("(لدى وزارة المالية)"))
        .font(7)
        .align(Qt::AlignCenter);
    heading("Head_Amount", xAmount, amountW, QStringLiteral("المبلغ المدفوع ل.ل"));

    QStringList amounts;
    qreal y = headH;
    for (int k = 1; k <= kF4Rows; ++k) {
        const QString row = QString::number(k);
        box(QStringLiteral("Frame_Number") + row, QRectF(w - numW, y, numW, rowH));
        box(QStringLiteral("Frame_Name") + row, QRectF(xName, y, nameW, rowH));
        box(QStringLiteral("Frame_Capacity") + row, QRectF(xCapacity, y, capacityW, rowH));
        box(QStringLiteral("Frame_Regist") + row, QRectF(xRegist, y, registW, rowH));
        box(QStringLiteral("Frame_Amount") + row, QRectF(xAmount, y, amountW, rowH));
        b.text(QStringLiteral("Row_") + row, QRectF(w - numW, y, numW, rowH), row).font(8).align(Qt::AlignCenter);
        partnerLabel(b, F4Cell(k, 1), QRectF(xName + 1, y, nameW - 2, rowH), &PartnerTextPrint).font(8);
        partnerLabel(b, F4Cell(k, 4), QRectF(xCapacity + 1, y, capacityW - 2, rowH), &PartnerTextPrint).font(8);
        partnerLabel(b, F4Cell(k, 2), QRectF(xRegist + 1, y, registW - 2, rowH), &PartnerRegistrationBoxes)
            .font(8)
            .align(Qt::AlignCenter);
        partnerLabel(b, F4Cell(k, 3), QRectF(xAmount + 1, y, amountW - 2, rowH), &PartnerAmountPrint).font(8);
        amounts << F4Cell(k, 3);
        y += rowH;
    }
    box(QStringLiteral("Frame_Total"), QRectF(0, y, w, rowH));
    box(QStringLiteral("Frame_TotalNumber"), QRectF(w - numW, y, numW, rowH));
    box(QStringLiteral("Frame_TotalAmount"), QRectF(xAmount, y, amountW, rowH));
    b.text(QStringLiteral("Line_Total"), QRectF(w - numW, y, numW, rowH), QStringLiteral("130")).font(8, true).align(Qt::AlignCenter);
    b.text(QStringLiteral("Cap_Total"), QRectF(amountW + 2, y, w - numW - amountW - 4, rowH), QStringLiteral("إجمالي المبالغ المدفوعة"))
        .font(9, true);
    computed(b, QStringLiteral("Sum"), QRectF(xAmount + 1, y, amountW - 2, rowH), [this, amounts] { return sumOf(amounts); })
        .font(8, true);

    // The signatory of the ف1 page-1 screen.
    const qreal capW = 40, lineH = 7;
    b.band(report::BandKind::Detail, 8 + 5 * lineH);
    b.text(QStringLiteral("Cap_Certify"), QRectF(0, 0, w, 6),
           QStringLiteral("أنا الموقع أدناه أشهد بصحة المعلومات التي ينطوي عليها هذا التصريح"))
        .font(9, true);
    y = 8;
    b.text(QStringLiteral("Cap_FCOMPSIGNNAME"), QRectF(w - capW, y, capW, lineH), QStringLiteral("إسم الموقع")).font(8);
    partnerLabel(b, QStringLiteral("FCOMPSIGNNAME"), QRectF(w - capW - 90, y, 88, lineH), &PartnerStoredTextPrint).font(8);
    y += lineH;
    b.text(QStringLiteral("Cap_FCOMPSIGNPost"), QRectF(w - capW, y, capW, lineH), QStringLiteral("الصفة")).font(8);
    partnerLabel(b, QStringLiteral("FCOMPSIGNPost"), QRectF(w - capW - 90, y, 88, lineH), &PartnerStoredTextPrint).font(8);
    y += lineH;
    b.text(QStringLiteral("Cap_FCOMPSIGNREGIST"), QRectF(w - capW, y, capW, lineH), QStringLiteral("رقم التسجيل")).font(8);
    partnerLabel(b, QStringLiteral("FCOMPSIGNREGIST"), QRectF(w - capW - 50, y, 48, lineH), &PartnerRegistrationBoxes,
                 PartnerLookup::AllYears)
        .font(8);
    b.text(QStringLiteral("Note_FCOMPSIGNREGIST"), QRectF(w - capW - 90, y, 38, lineH), QStringLiteral("(لدى وزارة المالية)")).font(7);
    y += lineH;
    b.text(QStringLiteral("Cap_FCOMPSIGNDATE"), QRectF(w - capW, y, capW, lineH), QStringLiteral("التاريخ")).font(8);
    partnerLabel(b, QStringLiteral("FCOMPSIGNDATE"), QRectF(w - capW - 50, y, 48, lineH), &PartnerCaptionDatePrint).font(8).align(Qt::AlignCenter);
    b.text(QStringLiteral("Cap_SignSignature"), QRectF(0, y, 40, lineH), QStringLiteral("التوقيع")).font(9, true);
    y += lineH;
    b.text(QStringLiteral("Cap_DateParts"), QRectF(w - capW - 50, y, 48, lineH - 2), QStringLiteral("اليوم الشهر السنة"))
        .font(6)
        .align(Qt::AlignCenter);
}

}  // namespace zel
