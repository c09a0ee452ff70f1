#include "partners/layouts/rep_ch49.h"

#include "core/tables/company_tables.h"
#include "printing/print_label_families.h"
#include "printing/print_page_template.h"

namespace zel {

QString A49Code(bool aAmended) { return aAmended ? QStringLiteral("أ 49/ت") : QStringLiteral("أ 49"); }

QString PartnerDatePrint(PartnerLabelRun &aRun, const QString &) {
    if (!LookUpPartnerCell(aRun.cells, aRun.partners, aRun.label.name(), PartnerLookup::PerYear)) return kEmptyDateMask;
    const QString date = aRun.cells.FldRdString(TTblPartnersAccCompnt::IDENTIF);
    // A date cell left empty keeps the mask's separators and blanks.
    QString digits = date;
    digits.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return digits.trimmed().isEmpty() ? kEmptyDateMask : date;
}

void TRepCH49::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("(بيان بحصة الشريك من الأرباح (الخسائر  (*)");
    // The statement code sits in the code box, as on every page, printed by its own handler.
    page.headerName = QStringLiteral("QRLabel1");
    page.headerCaption = A49Code(false);
    page.addTo(*this, b);
    b.definition().element(page.headerName).onPrint(
        [this](report::ReportElement &, const QString &) { return A49Code(context().amended); });

    const qreal w = b.widthMm();
    const qreal rowH = 5;
    const qreal capW = 48;
    qreal y = 0;
    b.band(report::BandKind::Detail, 250);
    const auto heading = [&](const char *aName, const char *aText) {
        b.text(QString::fromLatin1(aName), QRectF(0, y, w, rowH), QString::fromUtf8(aText)).font(9, true);
        y += rowH;
    };
    // Two columns of caption and value.
    const auto pairs = [&](std::initializer_list<std::pair<const char *, const char *>> aRows,
                           const std::function<void(const QString &, const QRectF &)> &aLabel) {
        int i = 0;
        for (const auto &[code, caption] : aRows) {
            const qreal x = (i % 2 == 0) ? w / 2 : 0;
            const qreal top = y + (i / 2) * rowH;
            const QString cell = QString::fromLatin1(code);
            b.text(QStringLiteral("Cap_") + cell, QRectF(x + w / 2 - capW, top, capW, rowH), QString::fromUtf8(caption)).font(8);
            aLabel(cell, QRectF(x + 2, top, w / 2 - capW - 4, rowH));
            ++i;
        }
        y += ((i + 1) / 2) * rowH;
    };
    const auto companyText = [&](const QString &aCell, const QRectF &aRect) {
        label(b, aCell, aRect, &LabelStrPrint, PrintRule::ZeroTextBlank, LabelCellKey::CodeAlone).font(8);
    };
    const auto partnerText = [&](const QString &aCell, const QRectF &aRect) {
        partnerLabel(b, aCell, aRect, &PartnerStoredTextPrint, PartnerLookup::AllYears).font(8);
    };

    heading("Head_Company", "الشركة");
    pairs({{"A49_1_1", "الاسم"}, {"A49_1_2", "الشهرة التجارية"}}, companyText);
    b.text(QStringLiteral("Cap_LegalForm"), QRectF(w - capW, y, capW, rowH), QStringLiteral("الشكل القانوني")).font(8);
    const std::pair<const char *, const char *> forms[] = {{"A49_1_3", "تضامن"}, {"A49_1_4", "توصية بسيطة"}, {"A49_1_5", "غير               حدد"}};
    qreal x = w - capW;
    for (const auto &[code, caption] : forms) {
        const QString cell = QString::fromLatin1(code);
        partnerLabel(b, cell, QRectF(x - 6, y, 5, rowH), &PartnerYesMark, PartnerLookup::AllYears).font(9, true);
        b.text(QStringLiteral("Cap_") + cell, QRectF(x - 40, y, 33, rowH), QString::fromUtf8(caption)).font(8);
        x -= 42;
    }
    companyText(QStringLiteral("A49_1_6"), QRectF(0, y, x + 2, rowH));
    y += rowH;
    b.text(QStringLiteral("Cap_A49_1_7"), QRectF(w - capW, y, capW, rowH), QStringLiteral("رقم التسجيل (لدي وزارة المالية)")).font(8);
    label(b, QStringLiteral("A49_1_7"), QRectF(w - capW - 60, y, 58, rowH), &LabelRegistStrPrint, PrintRule::ZeroTextBlank,
          LabelCellKey::CodeAlone)
        .font(8);
    y += rowH;
    b.text(QStringLiteral("Cap_FiscalYear"), QRectF(w - capW, y, capW, rowH), QStringLiteral("السنة المالية")).font(8);
    b.text(QStringLiteral("Cap_A49_1_8"), QRectF(w - capW - 10, y, 9, rowH), QStringLiteral("من")).font(8);
    partnerLabel(b, QStringLiteral("A49_1_8"), QRectF(w - capW - 50, y, 39, rowH), &PartnerDatePrint).font(8);
    b.text(QStringLiteral("Cap_A49_1_9"), QRectF(w - capW - 62, y, 10, rowH), QStringLiteral("الى")).font(8);
    partnerLabel(b, QStringLiteral("A49_1_9"), QRectF(w - capW - 102, y, 39, rowH), &PartnerDatePrint).font(8);
    y += rowH;
    b.text(QStringLiteral("Cap_DateParts"), QRectF(w - capW - 102, y, 92, rowH - 1),
           QStringLiteral("اليوم   الشهر   السنة          اليوم   الشهر   السنة")).font(6);
    y += rowH;

    heading("Head_CompanyAddress", "عنوان الشركة");
    pairs({{"A49_2_1", "محافظة"}, {"A49_2_2", "قضاء"}, {"A49_2_3", "منطقة - بلدة"}, {"A49_2_4", "الحي"},
           {"A49_2_5", "الشارع"}, {"A49_2_6", "المبنى"}, {"A49_2_7", "الطابق"}, {"A49_2_8", "هاتف"},
           {"A49_2_9", "هاتف"}, {"A49_2_10", "صندوق البريد : رقم"}, {"A49_2_11", "المنطقة"}, {"A49_2_12", "فاكس"}},
          companyText);

    heading("Head_Partner", "الشريك");
    pairs({{"A49_3_1", "الاسم"}, {"A49_3_2", "الجنسية"}, {"A49_3_5", "منطقة التكليف"}}, partnerText);
    b.text(QStringLiteral("Cap_A49_3_4"), QRectF(w - capW, y, capW, rowH), QStringLiteral("رقم التسجيل الشخصي")).font(8);
    partnerLabel(b, QStringLiteral("A49_3_4"), QRectF(w - capW - 60, y, 58, rowH), &PartnerRegistrationBoxes, PartnerLookup::AllYears)
        .font(8);
    b.text(QStringLiteral("Cap_A49_3_3"), QRectF(40, y, 40, rowH), QStringLiteral("نسبة الشراكة")).font(8);
    partnerLabel(b, QStringLiteral("A49_3_3"), QRectF(8, y, 30, rowH), &PartnerSharePrint).font(8).align(Qt::AlignLeft | Qt::AlignVCenter);
    b.text(QStringLiteral("Cap_Percent"), QRectF(2, y, 5, rowH), QStringLiteral("%")).font(8);
    y += rowH + 1;
    const std::tuple<const char *, const char *, const char *> shares[] = {
        {"A49_3_6", "100", "حصة الشريك من الأرباح (الخسائر)"},
        {"A49_3_7", "110", "حصة الشريك من أرباح (خسائر) التفرغ عن أصول رأسمالية"},
        {"A49_3_8", "120", "حصة الشريك من أرباح اعادة التخمين"},
        {"A49_3_9", "130", "حصة الشريك من الربح المقطوع"},
    };
    for (const auto &[code, line, caption] : shares) {
        const QString cell = QString::fromLatin1(code);
        b.text(QStringLiteral("Line_") + cell, QRectF(w - 10, y, 10, rowH), QString::fromLatin1(line)).font(7);
        b.text(QStringLiteral("Cap_") + cell, QRectF(60, y, w - 72, rowH), QString::fromUtf8(caption)).font(8);
        partnerLabel(b, cell, QRectF(10, y, 48, rowH), &PartnerAmountPrint).font(8);
        y += rowH;
    }

    heading("Head_Kind", "نوع الشراكة");
    const std::pair<const char *, const char *> kinds[] = {
        {"A49_4_1", "شريك متضامن"},
        {"A49_4_2", "شريك موصي يتمتع بالأهلية"},
        {"A49_4_3", "شريك موصي قاصر آلت اليه الشراكة عملا بالمادة 66 من قانون التجارة"},
        {"A49_4_4", "شريك موصي تصرح عنه الشركة"},
    };
    for (const auto &[code, caption] : kinds) {
        const QString cell = QString::fromLatin1(code);
        partnerLabel(b, cell, QRectF(w - 8, y, 6, rowH), &PartnerYesMark).font(9, true);
        b.text(QStringLiteral("Cap_") + cell, QRectF(20, y, w - 30, rowH), QString::fromUtf8(caption)).font(8);
        y += rowH;
    }

    heading("Head_PartnerAddress", "العنوان الشخصي للشريك");
    pairs({{"A49_5_1", "محافظة"}, {"A49_5_2", "قضاء"}, {"A49_5_3", "منطقة - بلدة"}, {"A49_5_4", "الحي"},
           {"A49_5_5", "الشارع"}, {"A49_5_13", "رقم العقار/قسم"}, {"A49_5_6", "المبنى"}, {"A49_5_7", "الطابق"},
           {"A49_5_8", "هاتف"}, {"A49_5_9", "هاتف"}, {"A49_5_10", "صندوق البريد : رقم"}, {"A49_5_11", "المنطقة"},
           {"A49_5_12", "فاكس"}},
          partnerText);

    // The signatory of the ف1 page-1 screen; the date is the per-year one that screen keeps.
    y += 2;
    pairs({{"FCOMPSIGNNAME", "إسم الموقع عن المؤسسة"}, {"FCOMPSIGNPOST", "الصفة"}}, partnerText);
    b.text(QStringLiteral("Cap_FCOMPSIGNREGIST"), QRectF(w - capW, y, capW, rowH), QStringLiteral("رقم التسجيل (لدى وزارة المالية)")).font(8);
    partnerLabel(b, QStringLiteral("FCOMPSIGNREGIST"), QRectF(w - capW - 60, y, 58, rowH), &PartnerRegistrationBoxes,
                 PartnerLookup::AllYears)
        .font(8);
    b.text(QStringLiteral("Cap_SignDate"), QRectF(60, y, 20, rowH), QStringLiteral("التاريخ")).font(8);
    partnerLabel(b, QStringLiteral("FCOMPanySIGNDATE"), QRectF(20, y, 38, rowH), &PartnerTextPrint, PartnerLookup::PerYear,
                 QStringLiteral("FCOMPSIGNDATE"))
        .font(8);
    y += rowH;
    b.text(QStringLiteral("Cap_Signature"), QRectF(0, y, 50, rowH), QStringLiteral("التوقيع")).font(9, true);
    y += rowH + 2;
    b.text(QStringLiteral("Note1"), QRectF(0, y, w, rowH), QStringLiteral("* تصدر نسخة لكل شريك وترفق مع تصريحه الشخصي")).font(7);
}

}  // namespace zel
