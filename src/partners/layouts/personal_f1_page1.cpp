/*
 * Places the labels of the declaration's first form page and of its cover. Both declarations work
 * from the right edge leftwards and keep a running y in millimetres that small local lambdas read
 * or advance, so moving a block also moves what follows it. Values are not read here: each label
 * gets a cell code, a family function and a lookup kind, and is filled when it prints. Codes built
 * from numbers tie the address, family-status and contents tables to their stored cells, so the
 * offsets and the array order are part of the data mapping.
 */
#include "partners/layouts/personal_f1_page1.h"

#include <QPen>

#include "printing/print_label_families.h"
#include "printing/print_page_template.h"

namespace zel {

namespace {

// Row height in millimetres, the unit of the vertical steps on the form page.
constexpr qreal kRow = 5.2;
constexpr qreal kFontPt = 8;
// With the 0.4 mm offset used in mark, a box ends at 4.6 mm and leaves 0.6 mm free in a 5.2 mm
// row.
constexpr qreal kMarkMm = 4.2;

// Offset gives both the cell number and the place in the grid, so it must stay equal to the
// field's position in cell order. Captions cannot identify a field: the telephone caption occurs
// twice.
struct AddressField {
    int Offset;  // from the block's first cell
    const char *Caption;
};

// The fields of an address, in cell order from its first cell.
const AddressField kAddressFields[] = {
    {0, "محافظة"},         {1, "قضاء"},      {2, "منطقة - بلدة"}, {3, "المنطقة العقارية"}, {4, "الحي"},
    {5, "الشارع"},          {6, "المبنى"},    {7, "رقم العقار /القسم"}, {8, "الطابق"},     {9, "هاتف"},
    {10, "فاكس"},           {11, "هاتف"},     {12, "رقم"},         {13, "المنطقة"},        {14, "(e-mail) البريد الالكتروني"},
};

// Line is the number in the cell code, 53 for P1_53. Each entry of Wording is printed on a row of
// its own.
struct ContentsLine {
    int Line;
    QStringList Wording;
};

QList<ContentsLine> ContentsLines() {
    return {
        {53, {QStringLiteral("أرباح (خسائر) من شركات أشخاص")}},
        {54, {QStringLiteral("أرباح (خسائر) من مؤسسات فردية ومهن - الربح الحقيقي")}},
        {55, {QStringLiteral("أرباح من مؤسسات فردية ومهن - الربح المقطوع")}},
        {56, {QStringLiteral("الربح المقدر")}},
        {57, {QStringLiteral("ايرادات رواتب وأجور")}},
        {58, {QStringLiteral("(بيان بايرادات ونفقات الؤسسة/المهنة ف3 (الزامي للربح المقطوع")}},
        {59, {QStringLiteral("بيان بالمبالغ المدفوعة للخبراء والمحاسبين والمستشارين والمحامين والمهندسين"),
              QStringLiteral("(للمكلفين على اساس الربح المقطوع- ف4)")}},
        {60, {QStringLiteral("بيان بالعجز الجائز تدويره - للمكلفين على اساس الربح الحقيقي ف21 ")}},
        {61, {QStringLiteral("بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41 و 42 و 43 للمكلفين"),
              QStringLiteral("(على أساس الربح الحقيقي و على أساس الربح المقطوع ف 26 (تصريح شخصي")}},
    };
}

}  // namespace

// The elements go into the band opened last, so the footer, title and detail parts must each
// follow their own band call.
void TF1Page1::declare(report::ReportBuilder &b) {
    using report::ShapeKind;
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    const qreal w = b.widthMm();
    const QPen thin(Qt::black, 0.25);

    // A mark in its box, printed by a partner family.
    const auto mark = [&](const QString &aName, qreal aX, qreal aY, PartnerFamily aFamily, PartnerLookup aLookup,
                          const QString &aCell = QString()) {
        // The frame's name gets a suffix so that the label can keep the bare name, which serves as
        // its cell code when aCell is empty.
        b.shape(aName + QStringLiteral("Box"), ShapeKind::Frame, QRectF(aX, aY + 0.4, kMarkMm, kMarkMm)).pen(thin);
        partnerLabel(b, aName, QRectF(aX, aY + 0.4, kMarkMm, kMarkMm), aFamily, aLookup, aCell)
            .font(kFontPt, true)
            .align(Qt::AlignCenter);
    };
    const auto value = [&](const QString &aName, const QRectF &aRect, PartnerFamily aFamily,
                           PartnerLookup aLookup = PartnerLookup::PerYear) {
        // A zero-height rectangle on the bottom edge underlines the value, and prints even when
        // the cell is missing.
        b.shape(aName + QStringLiteral("Line"), ShapeKind::HorizontalLine, QRectF(aRect.left(), aRect.bottom(), aRect.width(), 0)).pen(thin);
        return &partnerLabel(b, aName, aRect, aFamily, aLookup).font(kFontPt).align(Qt::AlignRight | Qt::AlignVCenter);
    };

    // ---- page footer: the approval footer text ----
    approvalFooterBand(b);

    // ---- title ----
    b.band(report::BandKind::Title, 27);
    // The empty braces take the default measures of F1Heading, ministry lines included.
    f1Heading(b, QStringLiteral("ف 1"), QStringLiteral("صفحة 4/1"), {});
    titleLabel(b, QStringLiteral("QRLabel1"), QRectF(35, 19, w - 70, 7)).font(13, true).align(Qt::AlignCenter);

    // ---- detail ----
    b.band(report::BandKind::Detail, 236);
    NumberedCaptions cap(b, kFontPt);
    cap.aligned(Qt::AlignRight | Qt::AlignVCenter);
    qreal y = 0;
    cap(QRectF(w - 80, y, 80, kRow), QStringLiteral("توضع اشارة     في المربع المناسب ")).font(7);
    y += kRow;

    cap(QRectF(w - 40, y, 40, kRow), QStringLiteral("إسم المكلف الثلاثي"), true);
    value(QStringLiteral("P1_1"), QRectF(w - 150, y, 108, kRow), &PartnerStoredTextPrint);
    y += kRow + 1;

    // Capacity: three boxes kept for every year.
    cap(QRectF(w - 15, y, 15, kRow), QStringLiteral("الصفة"), true);
    // Three separate cells, each with its own yes mark. Nothing here makes them exclusive: if two
    // hold TRUE, two boxes are marked.
    const std::pair<const char *, const char *> capacity[] = {
        {"P1_4", "مكلف فرد على أساس الربح المقطوع"},
        {"P1_5", "مكلف فرد على أساس الربح الحقيقي"},
        {"P1_6", "مكلف شريك في شركة أشخاص"},
    };
    for (int i = 0; i < 3; ++i) {
        // Slots are 58 mm apart, counted from the right. The second starts at w - 75, its caption
        // reaches w - 127 and its box begins at w - 132, which leaves 0.8 mm between box and
        // caption.
        const qreal right = w - 17 - i * 58;
        cap(QRectF(right - 52, y, 52, kRow), QString::fromUtf8(capacity[i].second));
        mark(QString::fromLatin1(capacity[i].first), right - 57, y, &PartnerYesMark, PartnerLookup::AllYears);
    }
    y += kRow + 1;

    cap(QRectF(w - 40, y, 40, kRow), QStringLiteral("رقم التسجيل الشخصي"), true);
    // AllYears must be given here, because PartnerRegistrationBoxes follows the label's lookup,
    // unlike PartnerStoredTextPrint.
    partnerLabel(b, QStringLiteral("P1_7"), QRectF(w - 92, y, 50, kRow), &PartnerRegistrationBoxes, PartnerLookup::AllYears)
        .font(kFontPt);
    cap(QRectF(w - 120, y, 25, kRow), QStringLiteral("منطقة التكليف"), true);
    value(QStringLiteral("P1_8"), QRectF(w - 170, y, 48, kRow), &PartnerStoredTextPrint);
    y += kRow;
    cap(QRectF(w - 40, y, 40, kRow), QStringLiteral("عن أعمال سنة"), true);
    value(QStringLiteral("P1_9"), QRectF(w - 62, y, 20, kRow), &PartnerTextPrint);
    y += kRow + 1;

    // A yes/no question: "نعم" and its box, "لا" and the no box on the same cell.
    const auto question = [&](const QString &aText, const QString &aCell, const QString &aNoName, qreal aY) {
        // Takes aY from the caller and leaves y alone, so more fields can be put on the same row,
        // as the reason beside P1_10 is.
        cap(QRectF(w - 62, aY, 62, kRow), aText);
        cap(QRectF(w - 72, aY, 8, kRow), QStringLiteral("نعم"));
        mark(aCell, w - 77, aY, &PartnerYesMark, PartnerLookup::PerYear);
        cap(QRectF(w - 87, aY, 8, kRow), QStringLiteral("لا"));
        // The no box needs a name of its own, P1_11_1 for example, but tests the cell of the yes
        // box, P1_11. When that cell is missing, both boxes stay empty.
        mark(aNoName, w - 92, aY, &PartnerNoMark, PartnerLookup::PerYear, aCell);
    };
    question(QStringLiteral("هل هذا أول تصريح للمكلف ؟"), QStringLiteral("P1_11"), QStringLiteral("P1_11_1"), y);
    y += kRow;
    question(QStringLiteral("هل هذا آخر تصريح للمكلف؟"), QStringLiteral("P1_10"), QStringLiteral("P1_10_1"), y);
    cap(QRectF(w - 130, y, 36, kRow), QStringLiteral("في حال نعم اذكر السبب"));
    value(QStringLiteral("P1_10_2"), QRectF(0, y, w - 132, kRow), &PartnerTextPrint);
    y += kRow + 1;

    cap(QRectF(w - 30, y, 30, kRow), QStringLiteral("الوضع العائلي"), true);
    // The order fixes the cells: entry 0 reads P1_14 and entry 3 reads P1_17. Reordering the
    // captions would put them beside the wrong marks.
    const char *status[] = {"أعزب", "متأهل", "مطلق", "أرمل"};
    for (int i = 0; i < 4; ++i) {
        const qreal right = w - 32 - i * 28;
        cap(QRectF(right - 16, y, 16, kRow), QString::fromUtf8(status[i]));
        mark(QStringLiteral("P1_%1").arg(14 + i), right - 21, y, &PartnerYesMark, PartnerLookup::PerYear);
    }
    y += kRow;
    cap(QRectF(w - 50, y, 50, kRow), QStringLiteral("عدد الأولاد على عاتق المكلف"));
    value(QStringLiteral("P1_13"), QRectF(w - 72, y, 20, kRow), &PartnerTextPrint);
    y += kRow;
    question(QStringLiteral("الزوج /الزوجة تعمل"), QStringLiteral("P1_18"), QStringLiteral("P1_18_1"), y);
    cap(QRectF(w - 160, y, 66, kRow), QStringLiteral("في حال يعمل/تعمل, رقم التسجيل الشخصي"));
    // Kept for all years, while the question beside it, P1_18, is read for the current year.
    partnerLabel(b, QStringLiteral("P1_19"), QRectF(0, y, w - 162, kRow), &PartnerRegistrationBoxes, PartnerLookup::AllYears)
        .font(kFontPt);
    y += kRow + 2;

    // The two addresses: fifteen labelled fields in three columns.
    const auto address = [&](const QString &aHeading, int aFirst) {
        // Draws one block and advances y past it. aFirst is the number of the block's first cell.
        cap(QRectF(w - 80, y, 80, kRow), aHeading, true);
        y += kRow;
        const qreal column = w / 3;
        for (const AddressField &field : kAddressFields) {
            // Fills three columns row by row, with column 0 on the right. Offset 7 gives row 2,
            // column 1, so its right edge is one column width in from the page edge.
            const int row = field.Offset / 3, col = field.Offset % 3;
            const qreal right = w - col * column, top = y + row * kRow;
            qreal captionWidth = 22;
            // Two captions share this slot, 20 mm and 7 mm wide; 28 mm is reserved for them so
            // that the value starts clear of both.
            if (field.Offset == 12) {
                // The post-office box: its own caption before the number's.
                cap(QRectF(right - 20, top, 20, kRow), QStringLiteral(":صندوق البريد"));
                cap(QRectF(right - 27, top, 7, kRow), QString::fromUtf8(field.Caption));
                captionWidth = 28;
            } else if (field.Offset == 14) {
                // The longest caption needs more room, which is taken from the value's width.
                captionWidth = 36;
                cap(QRectF(right - captionWidth, top, captionWidth, kRow), QString::fromUtf8(field.Caption));
            } else {
                cap(QRectF(right - captionWidth, top, captionWidth, kRow), QString::fromUtf8(field.Caption));
            }
            // Leaves 2 mm at the column's left edge and 2 mm before the caption. In a 60 mm column
            // with a 22 mm caption the value is 34 mm wide. The default PerYear lookup has no
            // effect, as PartnerStoredTextPrint reads the cells for all years.
            value(QStringLiteral("P1_%1").arg(aFirst + field.Offset),
                  QRectF(right - column + 2, top, column - captionWidth - 4, kRow), &PartnerStoredTextPrint);
        }
        // Offsets 0 to 14 in three columns fill five rows; a sixteenth field would need this count
        // raised.
        y += 5 * kRow + 2;
    };
    // The blocks use adjoining ranges, P1_20 to P1_34 and P1_35 to P1_49, and P1_50 is already
    // taken below, so neither can grow without new numbers.
    address(QStringLiteral("العنوان الشخصي"), 20);
    address(QStringLiteral("*محل الاقامة المختار للتبليغ"), 35);

    // The preparer, per year.
    cap(QRectF(w - 80, y, 80, kRow), QStringLiteral("الشخص الذي ساهم بتحضير التصريح"), true);
    y += kRow;
    cap(QRectF(w - 22, y, 22, kRow), QStringLiteral("الإسم الكامل"));
    value(QStringLiteral("P1_50"), QRectF(w - 100, y, 76, kRow), &PartnerTextPrint);
    cap(QRectF(w - 122, y, 20, kRow), QStringLiteral("رقم التسجيل"));
    // Left at the PerYear default, unlike the other two registration numbers on this page.
    partnerLabel(b, QStringLiteral("P1_51"), QRectF(w - 174, y, 50, kRow), &PartnerRegistrationBoxes).font(kFontPt);
    y += kRow;
    cap(QRectF(w - 22, y, 22, kRow), QStringLiteral("هاتف"));
    value(QStringLiteral("P1_52"), QRectF(w - 70, y, 46, kRow), &PartnerTextPrint);
    cap(QRectF(w - 92, y, 20, kRow), QStringLiteral("فاكس"));
    value(QStringLiteral("P1_521"), QRectF(w - 140, y, 46, kRow), &PartnerTextPrint);
    y += kRow + 2;

    // The contents of the declaration: one yes/no pair a line.
    cap(QRectF(w - 80, y, 80, kRow), QStringLiteral("محتويات التصريح"), true);
    cap(QRectF(14, y, 8, kRow), QStringLiteral("نعم")).align(Qt::AlignCenter);
    cap(QRectF(2, y, 8, kRow), QStringLiteral("لا")).align(Qt::AlignCenter);
    y += kRow;
    for (const ContentsLine &line : ContentsLines()) {
        // Kept so that the bullet and both marks stay on the first row while y moves through the
        // wording.
        const qreal top = y;
        cap(QRectF(w - 5, top, 5, kRow), QStringLiteral("o")).font(6);
        for (const QString &part : line.Wording) {
            cap(QRectF(26, y, w - 32, kRow), part);
            // Rows within an entry are 4.6 mm apart, and the 0.6 mm added after the marks
            // separates entries: one row of wording takes 5.2 mm, two rows take 9.8 mm.
            y += kRow - 0.6;
        }
        const QString cell = QStringLiteral("P1_%1").arg(line.Line);
        mark(cell, 16, top, &PartnerYesMark, PartnerLookup::PerYear);
        mark(QStringLiteral("P1_%1").arg(line.Line * 10 + 1), 4, top, &PartnerNoMark, PartnerLookup::PerYear, cell);
        y += 0.6;
    }
    y += 2;

    cap(QRectF(w - 8, y, 8, kRow), QStringLiteral("(*)"));
    // Two rows high because the text wraps.
    cap(QRectF(0, y, w - 9, 2 * kRow),
            QStringLiteral("يتم تبليغ الشخص الطبيعي أو المعنوي في محل الإقامة الذي يصرح عنه للادارة الضريبية، لذا يرجى الانتباه الى "
                           "أحكام المادتين 27 و 28 من قانون الاجراءات الضريبية رقم 44 تاريخ 11/11/2008"))
        .font(7)
        .wrap();
}

void TFPartnFirstPage::declare(report::ReportBuilder &b) {
    using report::ShapeKind;
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    const qreal w = b.widthMm();
    const QPen frame(Qt::black, 0.4);
    // Must match the name given to the title label below.
    setHeaderName(QStringLiteral("QRHeader"));

    b.band(report::BandKind::Title, 200);
    const QStringList ministry = MinistryBlockLines();
    for (int i = 0; i < ministry.size(); ++i)
        b.text(QStringLiteral("Ministry%1").arg(i + 1), QRectF(w - 70, 8 + i * 5.5, 70, 5.5), ministry[i]).font(11, true);
    titleLabel(b, QStringLiteral("QRHeader"), QRectF(20, 45, w - 40, 12)).font(18, true).align(Qt::AlignCenter);

    NumberedCaptions cap(b, kFontPt);
    cap.aligned(Qt::AlignRight | Qt::AlignVCenter);
    const qreal row = 11;
    qreal y = 75;
    // Draws one framed row and advances y by 11 mm. Captions are set from right to left in 46 mm
    // steps, so each additional caption leaves that much less room for the value.
    const auto field = [&](const QStringList &aCaptions, const QString &aName, PartnerFamily aFamily, PartnerLookup aLookup) {
        qreal right = w - 12;
        for (const QString &caption : aCaptions) {
            cap(QRectF(right - 45, y, 45, row - 2), caption, true).font(11, true);
            right -= 46;
        }
        // The nine boxes close the row's frame at their left: a frame reaching past them would draw a tenth.
        const qreal boxesMm = 9 * 8;
        // For the registration number the frame ends where the nine 8 mm boxes end. With two
        // captions, right is w - 104 and the frame starts at w - 177. Other rows run to 10 mm from
        // the left edge.
        const qreal left = aFamily == &PartnerRegistrationBoxes ? right - 1 - boxesMm : 10;
        b.shape(aName + QStringLiteral("Frame"), ShapeKind::Frame, QRectF(left, y, w - 10 - left, row - 2)).pen(frame);
        // The boxes must fill their rectangle exactly, while plain text starts 4 mm inside the
        // frame and stops 2 mm before the caption.
        const QRectF value = aFamily == &PartnerRegistrationBoxes ? QRectF(left, y, boxesMm, row - 2) : QRectF(14, y, right - 16, row - 2);
        partnerLabel(b, aName, value, aFamily, aLookup).font(11).align(Qt::AlignRight | Qt::AlignVCenter);
        y += row;
    };
    field({QStringLiteral("إســم المكلف الثلاثي")}, QStringLiteral("P1_1"), &PartnerStoredTextPrint, PartnerLookup::AllYears);
    field({QStringLiteral("رقم التسجيل"), QStringLiteral("(لدى وزارة المالية)")}, QStringLiteral("P1_7"), &PartnerRegistrationBoxes,
          PartnerLookup::AllYears);
    field({QStringLiteral("عن أعمال سنة")}, QStringLiteral("P1_9"), &PartnerTextPrint, PartnerLookup::PerYear);
    field({QStringLiteral("الوحدة المالية")}, QStringLiteral("P1_1_P0"), &PartnerStoredTextPrint, PartnerLookup::AllYears);
    field({QStringLiteral("منطقة التكليف")}, QStringLiteral("P1_8"), &PartnerStoredTextPrint, PartnerLookup::AllYears);

    // One establishment or several: the marks on P1_2_P0.
    y += 4;
    // The label names are not cell codes; both marks test P1_2_P0 for the current year. TRUE marks
    // the first, FALSE the second, and a missing cell or other text marks neither.
    const auto choice = [&](const QString &aCaption, const QString &aName, PartnerFamily aFamily, qreal aRight) {
        cap(QRectF(aRight - 45, y, 45, 8), aCaption, true).font(11, true);
        b.shape(aName + QStringLiteral("Box"), ShapeKind::Frame, QRectF(aRight - 53, y + 1, 6, 6)).pen(frame);
        partnerLabel(b, aName, QRectF(aRight - 53, y + 1, 6, 6), aFamily, PartnerLookup::PerYear, QStringLiteral("P1_2_P0"))
            .font(11, true)
            .align(Qt::AlignCenter);
    };
    choice(QStringLiteral("عن مؤسسة واحدة"), QStringLiteral("OneComp"), &PartnerYesMark, w - 12);
    choice(QStringLiteral("عن عدة مؤسسات"), QStringLiteral("ManyComp"), &PartnerManyCompMark, w - 80);
    // Stands 2 mm to the left of the second box and refers to the note below.
    cap(QRectF(w - 140, y, 5, 8), QStringLiteral("*")).font(11, true);
    y += 14;

    cap(QRectF(w - 16, y, 6, 6), QStringLiteral("*")).font(10, true);
    cap(QRectF(10, y, w - 27, 6), QStringLiteral("للمكلفين على أساس الربح المقطوع : يرجى تعبئة نموذج ف3 عن كل مؤسسة أو مهنة"))
        .font(10);

    // The approval footer at the foot of the page, as on the company's pages.
    b.band(report::BandKind::PageFooter, 6);
    // This page declares its own footer band and label, where the form page calls
    // approvalFooterBand. It comes last because opening the band ends the title band.
    plainLabel(b, QStringLiteral("RegistNum"), QRectF(0, 1, w, 5), &RegistNumPrint).font(7).align(Qt::AlignCenter);
}

}  // namespace zel
