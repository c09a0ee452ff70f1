/*
 * Declares one fixed page of an income tax return and prints the results of its computation. Just
 * before printing, ReadInput gathers the run's settings and the stored amounts,
 * Page3TaxComputation turns them into m_result, and the amount labels then look up their own line
 * there. The page is built by small lambdas that share the position y: some draw a row and move y
 * down, others draw at the current y and leave it alone, so the order of the calls is the order on
 * paper.
 */
#include "printing/layouts/fch1_p3.h"

#include <QFontMetricsF>
#include <algorithm>

#include "core/tables/company_tables.h"
#include "platform/report/report_output.h"
#include "printing/print_page_template.h"

namespace zel {

namespace {

// Height of an ordinary line and of the number and amount boxes. The rows add up to nearly the
// whole detail band, so even a small increase has to be checked against kDetailMm.
constexpr qreal kRow = 4.2;
constexpr qreal kFontPt = 7.5;
constexpr qreal kDetailMm = 228;

// The columns, from the left: penalty amount, penalty line, tax amount, tax line, then the captions.
constexpr qreal kPenaltyAmount = 0, kPenaltyLine = 30, kTaxAmount = 38, kTaxLine = 72, kCaption = 80;

// The lines whose stored amount the computation reads.
const QList<int> kStoredLines{101, 102, 103, 104, 107, 108, 109, 110, 111, 113, 115, 116, 117, 118,
                              120, 121, 122, 124, 125, 126, 127, 130, 152, 161, 166};

QString CellName(int aLine) { return QStringLiteral("Ch1_%1").arg(aLine); }

}  // namespace

QString TFCh1p3::HeaderCode(bool aAmended) { return aAmended ? QStringLiteral("ش1/ت") : QStringLiteral("ش1"); }

QString TFCh1p3::TitleText(bool aAmended) {
    return aAmended ? QStringLiteral("تعديل تصريح ضريبــــة الدخل") : QStringLiteral("تصريح ضريبــــة الدخل");
}

QString TFCh1p3::PageText(bool aAmended) { return aAmended ? QStringLiteral("صفحة 4/3") : QStringLiteral("صفحة 3/3"); }

Page3Input TFCh1p3::ReadInput() {
    Page3Input input;
    input.year = context().run().PrintYear.trimmed().toInt();
    // The position of the chosen entry is passed on, not its text, so reordering that list changes
    // what the computation receives.
    input.legalForm = context().definition.CmbChakl.itemIndex;
    input.monthsLate = context().monthsLate;
    for (int line : kStoredLines)
        if (LookUpCell(cells(), CellName(line).toUpper(), context().run().PrintYear))
            input.stored[line] = cells().FldRdAmount(TTblAccCmpnt::AMOUNT);
    return input;
}

void TFCh1p3::declare(report::ReportBuilder &b) {
    using report::ShapeKind;
    b.page(report::PaperSize::Letter, report::Orientation::Portrait);
    const qreal width = b.widthMm();
    const QPen framePen(Qt::black, 0.3);

    // ---- title band ----
    setHeaderName(QStringLiteral("QHeader"));
    b.band(report::BandKind::Title, 24);
    const QStringList ministry = MinistryBlockLines();
    for (int i = 0; i < ministry.size(); ++i)
        b.text(QStringLiteral("Ministry%1").arg(i + 1), QRectF(width - 60, i * 4.5, 60, 4.5), ministry[i]).font(9, true);
    b.text(QStringLiteral("FamilyLabel"), QRectF(width / 2 - 30, 6, 60, 6), QStringLiteral("شركات أموال"))
        .font(11, true)
        .align(Qt::AlignCenter);
    // The page is declared with the wording of an ordinary return; the callback picks the final
    // wording from context().amended when it runs. The header code and the page number below work
    // the same way.
    plainLabel(b, QStringLiteral("QRLabel116"), QRectF(40, 13, width - 80, 8), TitleText(false),
               [this](const QString &) { return TitleText(context().amended); })
        .font(13, true)
        .align(Qt::AlignCenter);
    b.shape(QStringLiteral("HeaderBox"), ShapeKind::Frame, QRectF(0, 1, 30, 11)).pen(QPen(Qt::black, 0.5));
    plainLabel(b, QStringLiteral("QHeader"), QRectF(1, 2, 28, 9), HeaderCode(false),
               [this](const QString &) { return HeaderCode(context().amended); })
        .font(14, true)
        .align(Qt::AlignCenter);
    plainLabel(b, QStringLiteral("QRLabel99"), QRectF(0, 13, 30, 5), PageText(false),
               [this](const QString &) { return PageText(context().amended); })
        .font(9)
        .align(Qt::AlignCenter);

    // ---- the sub-detail band: every line, the notes and the signature block ----
    b.band(report::BandKind::Detail, kDetailMm);
    // The amount labels take their figures from m_result, so it has to be filled before the first
    // of them prints. Being worked out anew before each print, it follows changes in the stored
    // cells.
    b.definition().beforePrint = [this] { m_result = Page3TaxComputation(ReadInput()); };
    NumberedCaptions text(b, kFontPt);
    const auto frame = [&](const QString &aName, const QRectF &aRect) { b.shape(aName, ShapeKind::Frame, aRect).pen(framePen); };
    // A line number in its box and its amount in the box beside it.
    const auto amount = [&](int aLine, qreal aLineLeft, qreal aAmountLeft, qreal aAmountWidth, qreal aTop) {
        // Draws two boxes, the line number and the amount label, all at aTop and without moving y.
        // The element names are built from the line number, so placing a line twice would repeat
        // them.
        const QRectF lineBox(aLineLeft, aTop, 8, kRow), amountBox(aAmountLeft, aTop, aAmountWidth, kRow);
        frame(QStringLiteral("LineBox%1").arg(aLine), lineBox);
        frame(QStringLiteral("AmountBox%1").arg(aLine), amountBox);
        b.text(QStringLiteral("Line%1").arg(aLine), lineBox, QString::number(aLine)).font(kFontPt, true).align(Qt::AlignCenter);
        valueLabel(b, CellName(aLine), amountBox.adjusted(1, 0.2, -1, -0.2),
                   [this, aLine](report::ReportElement &aLabel, const QString &) {
                       const Page3Line line = m_result.line(aLine);
                       SetLabelAmount(aLabel, line.value);
                       return line.text;
                   })
            .font(kFontPt)
            .align(Qt::AlignRight | Qt::AlignVCenter);
    };
    const auto taxCell = [&](int aLine, qreal aTop) { amount(aLine, kTaxLine, kTaxAmount, kTaxLine - kTaxAmount, aTop); };
    const auto penaltyCell = [&](int aLine, qreal aTop) {
        amount(aLine, kPenaltyLine, kPenaltyAmount, kPenaltyLine - kPenaltyAmount, aTop);
    };
    qreal y = 0;
    // A row of one or two amounts; aIndent leaves room for a "ينزل" at the right.
    const auto row = [&](const QString &aCaption, int aTax, int aPenalty = 0, qreal aIndent = 0) {
        // The caption rectangle runs from 81 mm to the right margin, less aIndent. A line number
        // of 0 means that the row has no such cell.
        text(QRectF(kCaption + 1, y, width - kCaption - 1 - aIndent, kRow), aCaption);
        if (aTax) taxCell(aTax, y);
        if (aPenalty) penaltyCell(aPenalty, y);
        y += kRow;
    };
    const auto heading = [&](const QString &aCaption) {
        text(QRectF(kCaption + 1, y, width - kCaption - 1, kRow), aCaption, true);
        y += kRow;
    };
    // Does not move y, so it is called before the row it stands beside. It takes the last 9 mm,
    // and the rows next to it pass an indent of 10, which leaves 1 mm between the word and the
    // caption.
    const auto deduct = [&](qreal aTop) { text(QRectF(width - 9, aTop, 9, kRow), QStringLiteral("ينزل"), true); };
    const auto columnHeading = [&](const QString &aName, qreal aLeft, const QStringList &aLines) {
        // The frame is 42 mm wide and y stays where it is, so two headings can stand side by side;
        // the caller adds the 7.5 mm afterwards.
        frame(aName + QStringLiteral("Frame"), QRectF(aLeft, y, 42, 7));
        b.text(aName, QRectF(aLeft, y + 0.3, 42, 6.4), aLines.join(QLatin1Char('\n'))).font(kFontPt, true).align(Qt::AlignCenter).wrap();
    };

    // Section 1, the income tax.
    text(QRectF(width - 6, y, 6, 7), QStringLiteral("1-"), true).font(9, true);
    text(QRectF(kCaption + 1, y, width - kCaption - 7, 7), QStringLiteral(" ضريبة الباب الأول"), true).font(9, true);
    columnHeading(QStringLiteral("TaxableHeading"), kTaxAmount, {QStringLiteral("المبلغ الخاضع للضريبة"), QStringLiteral("(1)")});
    y += 7.5;
    heading(QStringLiteral("أ- في حال كانت نتيجة الدورة المالية الحالية ربحاً"));
    row(QStringLiteral("(ربح الدورة الحالية (ش13"), 101);
    deduct(y);
    row(QStringLiteral("(خسارة ناتجة عن التفرغ عن أصول رأسمالية قابلة للأستهلاك (ش23"), 102, 0, 10);
    // The deducted lines share the same indent although the word stands only beside the first, so
    // their captions line up.
    row(QStringLiteral("(عجز مدور (ش 21"), 103, 0, 10);
    row(QStringLiteral("(إعفاءات مؤقتة (ش 32و 33 و34"), 104, 0, 10);
    row(QStringLiteral("الربح الخاضع للضريبة"), 105);
    row(QStringLiteral("أو عجز باق"), 106);
    deduct(y);
    row(QStringLiteral("(أرباح اعادة التخمين المستخدمة في اطفاء عجز مدور (ش 21 و 25"), 107, 0, 10);
    row(QStringLiteral("(صافي أرباح التفرغ عن أصول رأسمالية مستخدمة في اطفاء خسائر (ش 21 و 23"), 108, 0, 10);
    // Drawn on the same line as the row that follows, at the left end of its caption. The mark
    // refers to the note with the asterisk near the foot of the page.
    text(QRectF(kCaption + 1, y, 7, kRow), QStringLiteral("(*)"));
    row(QStringLiteral("(رصيد العجز المدور للسنة القادمة  (بعد تنزيل العجز الساقط بمرور الزمن "), 109, 0, 10 + 0);
    heading(QStringLiteral("ب- في حال كانت نتيجة الدورة المالية الحالية خسارة"));
    row(QStringLiteral("(عجز مدور (ش 21"), 110);
    row(QStringLiteral("ينزل: أرباح اعادة التخمين المستخدمة في اطفاء عجز مدور (ش 21 و 25"), 111);
    row(QStringLiteral("رصيد العجز المدور "), 112);
    // Placed at the left end of the next row's caption area, apart from the caption itself; it
    // must come before row moves y.
    text(QRectF(kCaption + 1, y, 16, kRow), QStringLiteral("(ش 13)"));
    row(QStringLiteral("يضاف : خسائر الدورة المالية الحالية"), 113);
    row(QStringLiteral("مجموع العجز والخسائر"), 114);
    row(QStringLiteral("(ينزل: صافي أرباح التفرغ عن أصول رأسمالية المستخدمة في اطفاء خسائر (ش 21 و 23"), 115);
    text(QRectF(kCaption + 1, y, 7, kRow), QStringLiteral("(*)"));
    row(QStringLiteral("(رصيد العجز المدور للسنة القادمة  (بعد تنزيل العجز الساقط بمرور الزمن "), 116);
    heading(QStringLiteral("(ج-أرباح التحسين الخاضعة للضريبة - المادة 45 (بما فيها شركات الاوف شور"));
    row(QStringLiteral("(أرباح اعادة التخمين المستخدمة لاغراض غير اطفاء الخسائر (ش 25"), 117);
    row(QStringLiteral("رصيد أرباح التفرغ عن أصول رأسمالية "), 118);
    row(QStringLiteral("(مجموع أرباح التحسين الخاضعة للضريبة  (مادة 45"), 119);

    // Section d, the tax and its penalty side by side.
    text(QRectF(kCaption + 1, y, width - kCaption - 1, 7), QStringLiteral("د- احتساب الضريبة"), true);
    columnHeading(QStringLiteral("TaxHeading"), kTaxAmount, {QStringLiteral("(الضريبة (2")});
    // The heading spans the tax amount and its line number, 80 - 38 = 42 mm. The elements are
    // found by name, so columnHeading must have created them already.
    b.definition().element(QStringLiteral("TaxHeadingFrame")).setRect(QRectF(kTaxAmount, y, kCaption - kTaxAmount, 7));
    b.definition().element(QStringLiteral("TaxHeading")).setRect(QRectF(kTaxAmount, y + 0.3, kCaption - kTaxAmount, 6.4));
    columnHeading(QStringLiteral("PenaltyHeading"), kPenaltyAmount, {QStringLiteral("(غرامة التحقق (2")});
    // At the usual 42 mm this heading would run into the tax heading, which starts at 38, so it is
    // cut to 37 mm and 1 mm stays free between them.
    b.definition().element(QStringLiteral("PenaltyHeadingFrame")).setRect(QRectF(kPenaltyAmount, y, kTaxAmount - 1, 7));
    b.definition().element(QStringLiteral("PenaltyHeading")).setRect(QRectF(kPenaltyAmount, y + 0.3, kTaxAmount - 1, 6.4));
    y += 7.5;
    // From here on a row carries two figures, the tax line first and the penalty line that goes
    // with it second.
    row(QStringLiteral("الضريبة المتوجبة على الأرباح التجارية والصناعية وغير التجارية"), 121, 150);
    row(QStringLiteral("ينزل: إعفاءات خاصة وأو ضريبة المادة 51 من القانون رقم 2003/497"), 122, 151);
    row(QStringLiteral(" رصيد الضريبة المتوجبة على الأرباح التجارية والصناعية وغير التجارية"), 123, 152);
    row(QStringLiteral("الضريبة المتوجبة على أرباح التحسين"), 124, 153);
    row(QStringLiteral("(الضريبة المتوجبة عن مبالغ مدفوعة لغير المقيمين (بيان رقم ش 26"), 125, 154);
    // Line 126 carries its base, line 120, boxed on the line below its caption.
    const QString lumpSum = QStringLiteral("الضريبة على ربح الايرادات الخاضعة للربح المقطوع (بيان رقم ش 31");
    // Written out without row, because the caption ends in a separately placed piece. y must
    // therefore be moved by hand, once, after both cells are drawn.
    text(QRectF(kCaption + 6, y, width - kCaption - 6, kRow), lumpSum);
    // The closing piece sits against the caption's left end.
    const qreal lumpSumMm = QFontMetricsF(report::ReportFont(kFontPt, false)).horizontalAdvance(lumpSum) * 25.4 / 96;
    // The piece is 5 mm wide and ends 1 mm short of the caption: on a width of 200 with a caption
    // of 79.4 mm it runs from 114.6 to 119.6. The lower bound of 81 keeps a long caption from
    // pushing it into the tax line box.
    text(QRectF(std::max(kCaption + 1, width - lumpSumMm - 6), y, 5, kRow), QStringLiteral(":(")).align(Qt::AlignRight | Qt::AlignVCenter);
    taxCell(126, y);
    penaltyCell(155, y);
    y += kRow;
    text(QRectF(width - 45, y, 45, kRow), QStringLiteral("-المبلغ الخاضع للضريبة -"));
    // Measured from the right margin, as this amount belongs to the caption and not to the tax
    // column: caption in the last 45 mm, line number box in the 8 mm before it, then a 1 mm gap
    // and the 34 mm amount box.
    amount(120, width - 53, width - 88, 34, y);
    y += kRow + 0.6;
    row(QStringLiteral("مختلف"), 127, 156);
    row(QStringLiteral("مجموع الضرائب وغرامات التحقق المتوجبة"), 128, 157);

    // Section 2, the offshore companies.
    text(QRectF(width - 6, y, 6, kRow), QStringLiteral("2-"), true);
    text(QRectF(kCaption + 1, y, width - kCaption - 7, kRow), QStringLiteral("شركات الاوف شور "), true);
    y += kRow;
    row(QStringLiteral("الضريبة السنوية المقطوعة"), 130, 132);

    // Section 3, the balance: the taxes at the right, the penalties at the left.
    y += 0.8;
    text(QRectF(width - 6, y, 6, kRow), QStringLiteral("3-"), true);
    text(QRectF(0, y, width - 7, kRow),
         QStringLiteral("الضرائب المدفوعة مسبقا") + QLatin1Char('"') + QStringLiteral(" عن الدورة المالية الحالية حتى تاريخ التصريح"),
         true)
        .direction(Qt::RightToLeft);
    y += kRow + 0.4;
    const qreal half = width / 2;
    // A caption keeps a millimetre from the line box at its left; the row of a caption that takes two
    // lines is as tall as they are at the page's size, the others as one line.
    const auto balanceRow = [&](const QString &aTaxCaption, int aTax, const QString &aPenaltyCaption, int aPenalty, qreal h = 6) {
        // Both halves have the same build: amount box from 2 to 36 mm, line number from 36 to 44
        // and caption from 45, counted from the page's left edge for the penalty and from its
        // middle for the tax.
        text(QRectF(half + 45, y, width - half - 45, h), aTaxCaption).wrap().direction(Qt::RightToLeft);
        // Centres the 4.2 mm boxes in the row: 0.9 mm down in a row of 6 and 2.5 mm down in the
        // one of 9.2.
        amount(aTax, half + 36, half + 2, 34, y + (h - kRow) / 2);
        text(QRectF(45, y, half - 47, h), aPenaltyCaption).wrap().direction(Qt::RightToLeft);
        amount(aPenalty, 36, 2, 34, y + (h - kRow) / 2);
        y += h + 0.5;
    };
    balanceRow(QStringLiteral("مجموع ضرائب الدخل المتوجبة عن السنة المالية الحالية"), 160,
               QStringLiteral("غرامة التحقق المتوجبة") + QLatin1Char(' ') + QStringLiteral("عن السنة المالية الحالية"), 165);
    balanceRow(QStringLiteral("مجموع الضريبة المدفوعة من أصل الضرائب أعلاه") + QLatin1Char(' ') + QStringLiteral("باستثناء ضريبة المادة 51"), 161,
               QStringLiteral("غرامة التحقق") + QLatin1Char(' ') + QStringLiteral("المدفوعة من أصل الغرامات أعلاه"), 166, 9.2);
    balanceRow(QStringLiteral("رصيد الضريبة المتوجب دفعها"), 162, QStringLiteral("رصيدغرامة التحقق المتوجب دفعها"), 167);
    balanceRow(QStringLiteral("إجمالي المتوجب دفعه"), 163, QStringLiteral("إجمالي المتوجب إسترداده"), 168);

    // The notes.
    text(QRectF(width - 4, y, 4, 4), QStringLiteral("*"), true);
    text(QRectF(0, y, width - 5, 4),
         QStringLiteral("ملاحظة: يدون العجز الصافي المدور بعد تنزيل العجز الساقط بمرور الزمن كما في البيان") +
             QStringLiteral(" \"ش 21\" ") + QStringLiteral("الخانة 150  ") + QStringLiteral("."))
        .font(7)
        .direction(Qt::RightToLeft);
    // The text calls leave y alone, so the notes and the declaration below move it on by their own
    // heights.
    y += 4;
    text(QRectF(0, y, width, 4), QStringLiteral("ملاحظة: ") + QStringLiteral("يعتبر مزوراً كل من يوقع تصريحاً غير مخول بتوقيعه قانونياً"))
        .font(7)
        .direction(Qt::RightToLeft);
    y += 5;

    // The signature block.
    text(QRectF(width - 20, y, 20, 4.5), QStringLiteral("إفادة"), true).font(9, true);
    y += 4.5;
    text(QRectF(0, y, width, 8),
         QStringLiteral("أنا ممثل الشركة رئيس مجلس الإدارة/المدير المسؤول، أفيد أن هذا التصريح وملحقاته هو صحيح ومكتمل، وأؤكد "
                        "أيضاً أن الطريقة المستعملة في احتساب الدخل لهذه السنة المالية هي نفسها الطريقة التي إستعملت لتصاريح "
                        "السنين السابقة ما عدا التغيير المذكور في البيانات المرفقة بهذا التصريح"))
        .font(7)
        .wrap()
        .direction(Qt::RightToLeft);
    y += 9;
    // Kept because y moves on for the registration and date line, while the signature box at the
    // left hangs from the top of the block.
    const qreal signTop = y;
    text(QRectF(width - 16, y, 16, 5), QStringLiteral("الإسم"), true);
    label(b, QStringLiteral("FCOMPSIGN"), QRectF(width - 90, y, 72, 5), &FCOMPSIGNPrint).font(8);
    text(QRectF(width - 108, y, 16, 5), QStringLiteral("الصفة"), true);
    label(b, QStringLiteral("QRvLabel1"), QRectF(width - 150, y, 40, 5), &FCOMPanySIGNPostPrint).font(8);
    y += 6;
    text(QRectF(width - 22, y, 22, 4), QStringLiteral("رقم التسجيل"), true);
    text(QRectF(width - 30, y + 4, 30, 4), QStringLiteral("لدى وزارة المالية")).font(7);
    label(b, QStringLiteral("QRvLabel2"), QRectF(width - 90, y + 1, 54, 6), &FCOMPanySIGNRegistPrint).font(8);
    // The date's caption stands against the date, well clear of the registration boxes.
    text(QRectF(width - 109, y, 16, 5), QStringLiteral("التاريخ"), true).align(Qt::AlignLeft | Qt::AlignVCenter);
    label(b, QStringLiteral("QRvLabel3"), QRectF(width - 150, y, 40, 4.5), &FCOMPanySIGNDATEPrint).font(8).align(Qt::AlignCenter);
    text(QRectF(width - 150, y + 4.5, 40, 4), QStringLiteral("اليوم الشهر السنة")).font(7).align(Qt::AlignCenter);
    text(QRectF(0, signTop, 40, 5), QStringLiteral("التوقيع"), true).align(Qt::AlignCenter);
    frame(QStringLiteral("SignBox"), QRectF(0, signTop + 5, 40, 10));
    // The signature box ends 15 mm below signTop, which is y + 9 here. With the present rows that
    // comes to about 226.3 mm of 228, so another row of 4.2 mm needs a taller band or less
    // spacing. The check runs when the page is declared, and only in builds that keep Q_ASSERT.
    Q_ASSERT(y + 9 <= kDetailMm);

    // ---- the approval footer ----
    b.band(report::BandKind::PageFooter, 6);
    plainLabel(b, QStringLiteral("RegistNum"), QRectF(0, 1, width, 5), &RegistNumPrint).font(8).align(Qt::AlignCenter);
}

}  // namespace zel
