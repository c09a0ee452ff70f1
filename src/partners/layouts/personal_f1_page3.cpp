#include "partners/layouts/personal_f1_page3.h"

#include <QPen>

#include "partners/f1_page3_cells.h"
#include "printing/print_label_families.h"
#include "printing/print_page_template.h"
#include "printing/print_rules.h"

namespace zel {

namespace {

constexpr qreal kRow = 5;
constexpr qreal kHeadingRow = 3.4;
constexpr qreal kFontPt = 7.5;

QString Latin(const char *aCode) { return QString::fromLatin1(aCode); }

}  // namespace

QString TFPartnersF1P3::SumLabelOf(int aIndex) { return QStringLiteral("Sum%1").arg(aIndex + 1); }

void TFPartnersF1P3::declare(report::ReportBuilder &b) {
    using report::ShapeKind;
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    const qreal w = b.widthMm();
    const QPen thin(Qt::black, 0.2);
    NumberedCaptions cap(b, kFontPt);
    cap.aligned(Qt::AlignCenter);

    // ---- page footer: the approval footer text ----
    approvalFooterBand(b);

    // ---- title ----
    b.band(report::BandKind::Title, 27);
    f1Heading(b, QStringLiteral("ف1"), QStringLiteral("صفحة 4/3"), {});
    b.text(QStringLiteral("Title"), QRectF(30, 19, w - 60, 7), QStringLiteral("(بيان بالنتائج الخاضعة لضريبة الدخل (الباب الأول  "))
        .font(12, true)
        .align(Qt::AlignCenter);

    // ---- the four sections ----
    // Columns from the right: line number, name (1), registration (2), then the amount columns
    // sharing what is left.
    const qreal lineW = 9, nameW = 42, regW = 40;
    const qreal nameRight = w - lineW, regRight = nameRight - nameW, amountsRight = regRight - regW;
    const std::vector<F13Section> &sections = F13Sections();
    const qreal headingH = 3 * kHeadingRow;
    const qreal sectionH = kRow + headingH + 4 + 5 * kRow + 2;
    b.band(report::BandKind::Detail, sectionH * qreal(sections.size()));
    qreal y = 0;
    int frames = 0;
    for (const F13Section &s : sections) {
        cap(QRectF(0, y, w, kRow), s.Title, true).align(Qt::AlignRight | Qt::AlignVCenter);
        y += kRow;
        const qreal amountW = amountsRight / qreal(s.Columns.size());
        const auto columnRect = [&](int aIndex, qreal aTop, qreal aHeight) {
            return QRectF(amountsRight - (aIndex + 1) * amountW, aTop, amountW, aHeight);
        };
        // Headings, then the column numbers.
        const auto heading = [&](const QRectF &aRect, const QStringList &aLines) {
            b.shape(QStringLiteral("HeadFrame%1").arg(++frames), ShapeKind::Frame,
                    QRectF(aRect.left(), aRect.top(), aRect.width(), headingH + 4))
                .pen(thin);
            const qreal top = aRect.top() + (headingH - aLines.size() * kHeadingRow) / 2;
            for (int i = 0; i < aLines.size(); ++i)
                cap(QRectF(aRect.left(), top + i * kHeadingRow, aRect.width(), kHeadingRow), aLines[i]).font(6.5, true);
        };
        const auto number = [&](const QRectF &aRect, int aNumber) {
            cap(QRectF(aRect.left(), y + headingH, aRect.width(), 4), QStringLiteral("(%1)").arg(aNumber)).font(6.5);
        };
        heading(QRectF(regRight, y, nameW, headingH), s.NameHeading);
        number(QRectF(regRight, y, nameW, 0), 1);
        heading(QRectF(amountsRight, y, regW, headingH), s.RegistrationHeading);
        number(QRectF(amountsRight, y, regW, 0), 2);
        for (int c = 0; c < int(s.Columns.size()); ++c) {
            heading(columnRect(c, y, headingH), s.Columns[size_t(c)].Heading);
            number(columnRect(c, y, 0), s.Columns[size_t(c)].Number);
        }
        y += headingH + 4;

        for (int line = 0; line < 4; ++line) {
            b.shape(QStringLiteral("LineFrame%1").arg(s.Lines[size_t(line)]), ShapeKind::Frame, QRectF(0, y, w, kRow)).pen(thin);
            cap(QRectF(nameRight, y, lineW, kRow), QString::number(s.Lines[size_t(line)])).font(7, true);
            partnerLabel(b, Latin(s.Names[size_t(line)]), QRectF(regRight + 1, y, nameW - 2, kRow), &PartnerTextPrint)
                .font(kFontPt)
                .align(Qt::AlignRight | Qt::AlignVCenter);
            partnerLabel(b, Latin(s.Registrations[size_t(line)]), QRectF(amountsRight + 1, y + 0.5, regW - 2, kRow - 1),
                         &PartnerRegistrationBoxes)
                .font(kFontPt);
            for (int c = 0; c < int(s.Columns.size()); ++c) {
                // The share column (no total) prints the share as typed, decimals and all.
                const F13Column &column = s.Columns[size_t(c)];
                partnerLabel(b, column.CellOf(line), columnRect(c, y, kRow).adjusted(1, 0, -1, 0),
                             column.Total < 0 ? &PartnerSharePrint : &PartnerAmountPrint)
                    .font(kFontPt)
                    .align(Qt::AlignLeft | Qt::AlignVCenter);
            }
            y += kRow;
        }

        // The totals, after the labels they add: "0" when zero, no Value of their own.
        b.shape(QStringLiteral("TotalFrame%1").arg(s.TotalLine), ShapeKind::Frame, QRectF(0, y, w, kRow)).pen(QPen(Qt::black, 0.4));
        cap(QRectF(nameRight, y, lineW, kRow), QString::number(s.TotalLine)).font(7, true);
        cap(QRectF(amountsRight, y, nameRight - amountsRight, kRow), QStringLiteral("المجموع"), true);
        for (int c = 0; c < int(s.Columns.size()); ++c) {
            const F13Column &column = s.Columns[size_t(c)];
            if (column.Total < 0) continue;
            const QStringList operands = F13OperandsOf(F13Totals[size_t(column.Total)]);
            valueLabel(b, SumLabelOf(column.Total), columnRect(c, y, kRow).adjusted(1, 0, -1, 0),
                       [this, operands](report::ReportElement &, const QString &) {
                           return ApplyPrintRule(PrintRule::AlwaysPrinted, sumOf(operands));
                       })
                .font(kFontPt, true)
                .align(Qt::AlignLeft | Qt::AlignVCenter);
        }
        y += kRow + 2;
    }

    // ---- the note and the signatory ----
    b.band(report::BandKind::Detail, 42);
    cap(QRectF(w - 5, 0, 5, kRow), QStringLiteral("*"), true);
    cap(QRectF(0, 0, w - 6, 2 * kRow),
            QStringLiteral("ينزل صافي الخسارة الرأسمالية من الأرباح الإيرادية إذا كان صافي هذه الخسارة ناتجاً عن تفرغ عن أصول "
                           "رأسمالية تستهلك, وذلك بالنسبة للمكلفين على أساس الربح الحقيقي فقط"))
        .font(7)
        .wrap()
        .align(Qt::AlignRight | Qt::AlignTop);
    y = 2 * kRow + 2;
    cap(QRectF(0, y, w, kRow), QStringLiteral("أنا الموقع أدناه أشهد بصحة المعلومات التي ينطوي عليها هذا التصريح "), true)
        .align(Qt::AlignRight | Qt::AlignVCenter);
    y += kRow + 1;
    const qreal captionW = 30;
    const auto signatory = [&](const QString &aCaption, const QString &aLabel, PartnerFamily aFamily, qreal aWidth) {
        cap(QRectF(w - captionW, y, captionW, kRow), aCaption, true).align(Qt::AlignRight | Qt::AlignVCenter);
        report::ReportElement &label =
            partnerLabel(b, aLabel, QRectF(w - captionW - 2 - aWidth, y, aWidth, kRow), aFamily, PartnerLookup::AllYears)
                .font(kFontPt + 0.5)
                .align(Qt::AlignRight | Qt::AlignVCenter);
        if (aFamily != &PartnerRegistrationBoxes)
            b.shape(aLabel + QStringLiteral("Line"), ShapeKind::HorizontalLine,
                    QRectF(label.rect().left(), label.rect().bottom(), aWidth, 0))
                .pen(thin);
        return label.rect();
    };
    signatory(QStringLiteral("الاسم"), QStringLiteral("FCOMPSIGNNAME"), &PartnerStoredTextPrint, 80);
    y += kRow;
    signatory(QStringLiteral("الصفة"), QStringLiteral("FCOMPSIGNPost"), &PartnerStoredTextPrint, 80);
    y += kRow;
    const QRectF regist = signatory(QStringLiteral("رقم التسجيل الشخصي"), QStringLiteral("FCOMPSIGNREGIST"), &PartnerRegistrationBoxes, 42);
    cap(QRectF(regist.left() - 32, y, 30, kRow), QStringLiteral("(لدى وزارة المالية)")).font(7);
    cap(QRectF(0, y - kRow, 40, kRow), QStringLiteral("التوقيع"), true);
}

}  // namespace zel
