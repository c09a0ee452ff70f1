#include "partners/layouts/personal_f1_page2.h"

#include <QPen>

#include "partners/screens/fp1_2.h"
#include "printing/print_label_families.h"
#include "printing/print_page_template.h"

namespace zel {

namespace {

constexpr int kRows = 6;
constexpr int kColumns = 19;
constexpr qreal kFontPt = 7;
constexpr qreal kHeadingMm = 7;  // each of the two heading lines
constexpr qreal kRowMm = 12;
constexpr qreal kMarkMm = 4.5;

enum class Column { StoredText, Box, YearText, Amount };

struct ColumnInfo {
    Column Kind;
    qreal WidthMm;
    const char *Heading;  // under the group heading of a box or date column
};

// Columns 1 to 19, right to left after the row number.
const ColumnInfo kColumnInfo[kColumns] = {
    {Column::StoredText, 22, "الاسم"},
    {Column::StoredText, 22, "الشهرة"},
    {Column::StoredText, 20, "تاريخ الولادة"},
    {Column::Box, 8, "ذكر"},
    {Column::Box, 8, "انثى"},
    {Column::Box, 8, "نعم "},
    {Column::Box, 8, "لا"},
    {Column::StoredText, 24, "المؤسسة التعليمية "},
    {Column::StoredText, 16, "المستوى"},
    {Column::Box, 8, "نعم "},
    {Column::Box, 8, "لا"},
    {Column::Box, 9, "اعزب"},
    {Column::Box, 9, "متأهل"},
    {Column::Box, 9, "مطلق"},
    {Column::Box, 9, "أرمل"},
    {Column::Box, 9, "وفاة"},
    {Column::YearText, 20, "تاريخ الابتداء"},
    {Column::YearText, 20, "تاريخ الانتهاء"},
    {Column::Amount, 26, "قيمة التنزيل العائلي"},
};
constexpr qreal kRowNumberMm = 6;

// A heading over several columns (first and last, 1-based); its columns' own headings go under it.
struct GroupHeading {
    int First;
    int Last;
    const char *Text;
};
const GroupHeading kGroups[] = {
    {4, 5, "الجنس"},
    {6, 7, "طالب"},
    {10, 11, "عطل دائم "},
    {12, 16, "الوضع العائلي"},
    {17, 18, "تاريخ إبتداء وإنتهاء التنزيل العائلي"},
};

const GroupHeading *GroupOf(int aColumn) {
    for (const GroupHeading &group : kGroups)
        if (aColumn >= group.First && aColumn <= group.Last) return &group;
    return nullptr;
}

}  // namespace

void TFPartnersF1P2::declare(report::ReportBuilder &b) {
    using report::ShapeKind;
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    const qreal w = b.widthMm();
    const QPen thin(Qt::black, 0.25);
    const QPen frame(Qt::black, 0.5);
    NumberedCaptions caption(b, kFontPt);
    caption.aligned(Qt::AlignCenter).wrapped();

    // The right edge of column c (0: the row number).
    qreal right[kColumns + 1];
    right[0] = w;
    qreal x = w - kRowNumberMm;
    for (int c = 1; c <= kColumns; ++c) {
        right[c] = x;
        x -= kColumnInfo[c - 1].WidthMm;
    }
    const qreal tableLeft = x;
    const auto columnRect = [&](int aColumn, qreal aTop, qreal aHeight) {
        const qreal width = aColumn == 0 ? kRowNumberMm : kColumnInfo[aColumn - 1].WidthMm;
        return QRectF(right[aColumn] - width, aTop, width, aHeight);
    };

    // ---- page footer: the approval footer text ----
    approvalFooterBand(b);

    // ---- title ----
    b.band(report::BandKind::Title, 22);
    f1Heading(b, QStringLiteral("ف1"), QStringLiteral("صفحة 4/2"), {.ministry = false, .box = {26, 10}});
    b.text(QStringLiteral("QRLabel1"), QRectF(35, 6, w - 70, 8),
           QStringLiteral("جدول الأشخاص الذين هم على عاتق المكلف لغاية احتساب التنزيل العائلي"))
        .font(12, true)
        .align(Qt::AlignCenter);

    // ---- the table ----
    const qreal headingTop = 0;
    const qreal rowsTop = headingTop + 2 * kHeadingMm;
    const qreal totalTop = rowsTop + kRows * kRowMm;
    b.band(report::BandKind::Detail, totalTop + 8 + 16);

    // Headings: a column's own over both lines, or its group's over the first and its own under it.
    for (const GroupHeading &group : kGroups) {
        const QRectF first = columnRect(group.First, headingTop, kHeadingMm);
        const QRectF last = columnRect(group.Last, headingTop, kHeadingMm);
        const QRectF span = first.united(last);
        b.shape(QStringLiteral("GroupFrame%1").arg(group.First), ShapeKind::Frame, span).pen(thin);
        // The dates' heading carries the mark of their note at its left end.
        const bool dates = group.First == 17;
        caption(dates ? span.adjusted(5, 0, 0, 0) : span, QString::fromUtf8(group.Text)).font(kFontPt, true);
        if (dates) caption(QRectF(span.left(), span.top(), 5, span.height()), QStringLiteral("**"));
    }
    b.shape(QStringLiteral("NumberFrame"), ShapeKind::Frame, columnRect(0, headingTop, 2 * kHeadingMm)).pen(thin);
    for (int c = 1; c <= kColumns; ++c) {
        const bool grouped = GroupOf(c) != nullptr;
        const QRectF rect = grouped ? columnRect(c, headingTop + kHeadingMm, kHeadingMm) : columnRect(c, headingTop, 2 * kHeadingMm);
        b.shape(QStringLiteral("HeadingFrame%1").arg(c), ShapeKind::Frame, rect).pen(thin);
        caption(rect, QString::fromUtf8(kColumnInfo[c - 1].Heading)).font(kFontPt, !grouped);
    }

    for (int row = 1; row <= kRows; ++row) {
        const qreal top = rowsTop + (row - 1) * kRowMm;
        b.shape(QStringLiteral("RowFrame%1").arg(row), ShapeKind::Frame, QRectF(tableLeft, top, w - tableLeft, kRowMm)).pen(thin);
        caption(columnRect(0, top, kRowMm), QString::number(row));
        for (int c = 1; c <= kColumns; ++c) {
            const QString cell = F12Cell(row, c);
            const QRectF rect = columnRect(c, top, kRowMm);
            b.shape(cell + QStringLiteral("Frame"), ShapeKind::Frame, rect).pen(thin);
            switch (kColumnInfo[c - 1].Kind) {
            case Column::StoredText:
                if (c == 3) {
                    // The birth date as stored, and how it reads under it.
                    partnerLabel(b, cell, QRectF(rect.left(), top, rect.width(), 7), &PartnerStoredCaptionDatePrint, PartnerLookup::AllYears)
                        .font(kFontPt)
                        .align(Qt::AlignCenter);
                    caption(QRectF(rect.left(), top + 7, rect.width(), kRowMm - 7), QStringLiteral("اليوم الشهر السنة")).font(5);
                } else {
                    partnerLabel(b, cell, rect.adjusted(0.5, 0, -0.5, 0), &PartnerStoredTextPrint, PartnerLookup::AllYears)
                        .font(kFontPt)
                        .align(Qt::AlignRight | Qt::AlignVCenter)
                        .wrap();
                }
                break;
            case Column::YearText:
                partnerLabel(b, cell, rect, &PartnerTextPrint).font(kFontPt).align(Qt::AlignCenter);
                break;
            case Column::Box: {
                const QRectF box(rect.center().x() - kMarkMm / 2, rect.center().y() - kMarkMm / 2, kMarkMm, kMarkMm);
                b.shape(cell + QStringLiteral("Box"), ShapeKind::Frame, box).pen(thin);
                partnerLabel(b, cell, box, &PartnerYesMark, PartnerLookup::AllYears).font(kFontPt + 1, true).align(Qt::AlignCenter);
                break;
            }
            case Column::Amount:
                partnerLabel(b, cell, rect.adjusted(1, 0, -1, 0), &PartnerAmountPrint, PartnerLookup::AllYears)
                    .font(kFontPt + 1)
                    .align(Qt::AlignLeft | Qt::AlignVCenter);
                break;
            }
        }
    }

    // The total of the deductions, box 100.
    const QRectF amount = columnRect(kColumns, totalTop, 8);
    b.shape(QStringLiteral("TotalFrame"), ShapeKind::Frame, amount).pen(frame);
    QStringList deductions;
    for (int row = 1; row <= kRows; ++row) deductions << F12Cell(row, kColumns);
    computed(b, QStringLiteral("SUM1"), amount.adjusted(1, 0, -1, 0), [this, deductions] { return sumOf(deductions); })
        .font(kFontPt + 1, true)
        .align(Qt::AlignLeft | Qt::AlignVCenter);
    caption(QRectF(amount.right(), totalTop, 14, 8), QStringLiteral("100      ")).align(Qt::AlignRight | Qt::AlignVCenter);
    caption(QRectF(amount.right() + 14, totalTop, 60, 8), QStringLiteral("مجموع قيمة التنزيل العائلي"))
        .font(kFontPt + 1, true)
        .align(Qt::AlignRight | Qt::AlignVCenter);

    // The notes.
    const qreal notes = totalTop + 10;
    caption(QRectF(w - 6, notes, 6, 5), QStringLiteral("*"));
    caption(QRectF(w - 24, notes, 18, 5), QStringLiteral("توضع علامة "));
    caption(QRectF(w - 30, notes, 6, 5), QStringLiteral("X")).font(kFontPt, true);
    caption(QRectF(w - 60, notes, 30, 5), QStringLiteral("في المكان المناسب")).align(Qt::AlignRight | Qt::AlignVCenter);
    caption(QRectF(w - 6, notes + 5, 6, 5), QStringLiteral("**"));
    caption(QRectF(w - 70, notes + 5, 64, 5), QStringLiteral("تاريخ إبتداء وإنتهاء التنزيل العائلي"))
        .align(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace zel
