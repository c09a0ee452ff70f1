#include "partners/layouts/rep_f1p4.h"

#include <QPen>

#include "partners/f14_computation.h"
#include "printing/print_page_template.h"
#include "printing/print_rules.h"

namespace zel {

namespace {

constexpr qreal kRow = 3.8;
constexpr qreal kFontPt = 7;
constexpr qreal kAmountMm = 38;
constexpr qreal kLineMm = 10;

// A label's name: its cell code in lower case.
QString LabelOf(int aLine) { return F14Code(aLine).toLower(); }

struct Heading {
    int Before;          // the line it opens
    const char *Number;  // "1-", "2-", "3-" or none
    const char *Text;
    const char *Second;  // a second caption after the first, or none
};

const Heading kHeadings[] = {
    {120, "1-", "احتساب ضريبة الرواتب والأجور المصرح بها (الباب الثاني) التي تقاضاها صاحب التصريح", nullptr},
    {170, "2-", "(ضريبة الأرباح التجارية والصناعية  وغير التجارية  (الباب الأول", nullptr},
    {200, nullptr, "أ - في حال كانت نتيجة السطر 190 أعلاه ربحاً", nullptr},
    {280, nullptr, "ب - في حال كانت نتيجة السطر 190 أعلاه خسارة ", nullptr},
    {340, nullptr, "إحتساب الربح الخاضع للضريبة (ضريبة الأرباح)", nullptr},
    {410, nullptr, "ج - أرباح التحسين الخاضعة لضريبة المادة 45 ", "(يرجى استعمال نموذج ف23) "},
    {440, "3-", "مجموع الضرائب المتوجبة", nullptr},
};

}  // namespace

void TRepF1P4Form::declare(report::ReportBuilder &b) {
    using report::ShapeKind;
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    b.margins(7);
    const qreal w = b.widthMm();
    const QPen thin(Qt::black, 0.25);
    setHeaderName(QStringLiteral("QRHeader"));
    NumberedCaptions caption(b, kFontPt);
    caption.aligned(Qt::AlignRight | Qt::AlignVCenter);

    // ---- page footer: the approval footer text ----
    approvalFooterBand(b);

    // ---- title ----
    b.band(report::BandKind::Title, 24);
    f1Heading(b, QStringLiteral("ف1"), QStringLiteral("صفحة 4/4"),
              {.ministryRow = 4.2, .ministryPt = 8, .box = {26, 9}, .codeTop = 1.5, .codePt = 13, .pageTop = 11,
               .pageHeight = 4.5, .pagePt = 8});
    b.text(QStringLiteral("Title"), QRectF(30, 17, w - 60, 6.5), QStringLiteral("احتساب مجموع الأرباح والضرائب    "))
        .font(12, true)
        .align(Qt::AlignCenter);

    // ---- the lines, in line order so that every computed label reads labels printed before it ----
    b.band(report::BandKind::Detail, 226);
    qreal y = 0;
    const auto heading = [&](const Heading &aHeading) {
        qreal right = w;
        if (aHeading.Number) {
            caption(QRectF(w - 6, y, 6, kRow + 0.6), QString::fromUtf8(aHeading.Number), true);
            right -= 7;
        }
        const QString text = QString::fromUtf8(aHeading.Text);
        const qreal width = aHeading.Second ? right * 0.55 : right;
        caption(QRectF(right - width, y, width, kRow + 0.6), text, true);
        if (aHeading.Second) caption(QRectF(0, y, right - width - 1, kRow + 0.6), QString::fromUtf8(aHeading.Second));
        y += kRow + 0.8;
    };
    for (const F14Line &line : F14Lines()) {
        for (const Heading &h : kHeadings)
            if (h.Before == line.Number) heading(h);
        const QString name = LabelOf(line.Number);
        caption(QRectF(kAmountMm + kLineMm + 1, y, w - kAmountMm - kLineMm - 1, kRow), QString::fromUtf8(line.Wording));
        b.shape(name + QStringLiteral("LineBox"), ShapeKind::Frame, QRectF(kAmountMm, y, kLineMm, kRow)).pen(thin);
        b.text(name + QStringLiteral("Line"), QRectF(kAmountMm, y, kLineMm, kRow), QString::number(line.Number))
            .font(kFontPt)
            .align(Qt::AlignCenter);
        b.shape(name + QStringLiteral("Box"), ShapeKind::Frame, QRectF(0, y, kAmountMm, kRow)).pen(thin);
        const QRectF value(1, y, kAmountMm - 2, kRow);
        if (line.Kind == F14Kind::Entered) {
            partnerLabel(b, name, value, &PartnerAmountPrint).font(kFontPt).align(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            const int number = line.Number;
            computed(
                b, name, value,
                [this, number] {
                    return F14Computation::LayoutValue(number, [this](int aLine) {
                               return valueOf(LabelOf(aLine));
                           });
                },
                QString(), PrintRule::ZeroTextBlank)
                .font(kFontPt, true)
                .align(Qt::AlignLeft | Qt::AlignVCenter);
        }
        y += kRow;
        if (line.Number == 160) {
            caption(QRectF(0, y + 0.3, w, 2 * kRow),
                    QStringLiteral("تنبيه: إن التصريح عن رواتب وأجور صاحب التصريح في هذا الحقل هو للإفادة من التنزيل العائلي على "
                                   "ايرادات الباب الأول ولا يغني عن تقديم النموذج ر 8"))
                .font(6)
                .wrap();
            y += 2 * kRow + 0.5;
        }
    }
    caption(QRectF(0, y + 0.5, w, kRow),
            QStringLiteral(".ملاحظة: إذا كانت ضريبة المادة 51 أكبر من ضريبة الأرباح لا ينزل الفرق من إجمالي الضرائب المتوجبة"))
        .font(6);

    // ---- the signatory, kept for all years ----
    b.band(report::BandKind::Detail, 24);
    b.shape(QStringLiteral("SignFrame"), ShapeKind::Frame, QRectF(0, 0, w, 23)).pen(thin);
    caption(QRectF(w - 30, 1, 28, 4.5), QStringLiteral("إفادة"), true).font(9, true);
    caption(QRectF(20, 5.5, w - 22, 4.5), QStringLiteral("أنا الموقع أدناه أشهد بصدق وصحة المعلومات التي ينطوي عليها هذا التصريح "));
    caption(QRectF(w - 30, 10.5, 28, 4), QStringLiteral("الإسم"), true);
    partnerLabel(b, QStringLiteral("FCOMPSIGNNAME"), QRectF(w - 110, 10.5, 78, 4), &PartnerStoredTextPrint, PartnerLookup::AllYears)
        .font(kFontPt)
        .align(Qt::AlignRight | Qt::AlignVCenter);
    caption(QRectF(w - 30, 14.5, 28, 4), QStringLiteral("الصفة"), true);
    partnerLabel(b, QStringLiteral("FCOMPSIGNPost"), QRectF(w - 110, 14.5, 78, 4), &PartnerStoredTextPrint, PartnerLookup::AllYears)
        .font(kFontPt)
        .align(Qt::AlignRight | Qt::AlignVCenter);
    caption(QRectF(w - 30, 18.5, 28, 4), QStringLiteral("رقم التسجيل الشخصي"), true);
    caption(QRectF(w - 62, 18.5, 31, 4), QStringLiteral("(لدى وزارة المالية)"));
    partnerLabel(b, QStringLiteral("FCOMPSIGNREGIST"), QRectF(w - 112, 18.5, 48, 4), &PartnerRegistrationBoxes,
                 PartnerLookup::AllYears)
        .font(kFontPt)
        .align(Qt::AlignCenter);
    caption(QRectF(4, 10.5, 30, 4), QStringLiteral("التوقيع"), true).align(Qt::AlignCenter);
}

}  // namespace zel
