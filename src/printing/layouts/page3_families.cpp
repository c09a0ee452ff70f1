/*
 * Lays out the third page of three Lebanese income tax declarations: partnerships, holding
 * companies, and exempt institutions that are not companies. Each declare sets the paper size,
 * adds the heading, then walks down the detail band with a Rows cursor that draws captions, frames
 * and amount cells. Stored cells print an amount kept under their name; computed cells carry a
 * formula that reads other cells by name. The partnership page does its arithmetic in the formulas
 * themselves, line by line, while the other two gather their stored inputs into a struct and take
 * results from HoldingPage3Totals or ExemptPage3Totals. The cell names therefore tie the pages
 * together: a renamed cell must be renamed in the formulas that read it.
 */
#include "printing/layouts/page3_families.h"

#include <cmath>

#include "core/tables/company_tables.h"
#include "printing/print_page_template.h"
#include "statements/page3_totals.h"

namespace zel {

namespace {

// Height of one row in millimetres and the step of the cursor. The partnership page stacks 37 rows
// of it (32 lines and 5 headings, 192.4 mm), so adding 0.1 here pushes its notes and signature
// block down by 3.7 mm.
constexpr qreal kRow = 5.2;
constexpr qreal kFontPt = 8;

// Some captions are kept as a left-to-right line shows them, as on the other declaration pages: the
// bracket or full stop that ends the reading comes first and stands at the line's left end
// ("(ربح … (ينقل من السطر 100" reads "ربح … (ينقل من السطر 100)"). They keep that base; the
// captions kept in reading order read right to left.
Qt::LayoutDirection CaptionDirection(const QString &aCaption) {
    // Only the first character that is not blank decides, so leading spaces in a caption do no
    // harm. A caption such as "." followed by text gets the left-to-right base; moving that full
    // stop to the end of the string would flip the whole line to right-to-left.
    const QString caption = aCaption.trimmed();
    return caption.startsWith(QLatin1Char('(')) || caption.startsWith(QLatin1Char('.')) ? Qt::LeftToRight : Qt::RightToLeft;
}

// Rows of captions at the right, each with a line number box and an amount box at the left; a
// second column of line and amount boxes where the page has one.
class Rows {
public:
    // The width is read once, so the page size must already be set on the builder when a Rows is
    // made. Captions run from aCaptionLeft to the right edge, and the callers keep their line and
    // amount boxes to the left of it.
    Rows(PrintLayout &aLayout, report::ReportBuilder &aBuilder, qreal aCaptionLeft)
        : m_layout(aLayout), m_b(aBuilder), m_width(aBuilder.widthMm()), m_captionLeft(aCaptionLeft), m_texts(aBuilder, kFontPt) {}

    // Top of the current row. Heading moves it on; Caption, Boxes, Stored and Computed do not, so
    // a caller can put several cells on one row and must then advance it itself.
    qreal y = 0;

    report::ReportElement &Text(const QRectF &aRect, const QString &aCaption, bool aBold = false) {
        return m_texts(aRect, aCaption, aBold);
    }
    void Heading(const QString &aMark, const QString &aCaption, qreal aHeight = kRow) {
        // The mark takes the last 7 mm at the right; the caption then gives up 8 mm, which leaves
        // a gap of 1 mm between them. Without a mark the caption reaches the right edge.
        if (!aMark.isEmpty()) Text(QRectF(m_width - 7, y, 7, aHeight), aMark, true);
        Text(QRectF(m_captionLeft, y, m_width - m_captionLeft - (aMark.isEmpty() ? 0 : 8), aHeight), aCaption, true)
            .direction(CaptionDirection(aCaption));
        y += aHeight;
    }
    // A caption at the right; aLines > 1 wraps it over that many rows.
    void Caption(const QString &aCaption, int aLines = 1) {
        report::ReportElement &e =
            Text(QRectF(m_captionLeft, y, m_width - m_captionLeft, kRow * aLines), aCaption).direction(CaptionDirection(aCaption));
        // A wrapped caption gets aLines rows of height, but the cursor stays at its top, so boxes
        // drawn next stand beside its first row.
        if (aLines > 1) e.wrap();
    }
    // The frames and the number of a line (no line box when aLineLeft is negative); returns the amount box.
    QRectF Boxes(const QString &aLine, qreal aLineLeft, qreal aAmountLeft, qreal aAmountWidth) {
        const QRectF lineBox(aLineLeft, y, 9, kRow), amountBox(aAmountLeft, y, aAmountWidth, kRow);
        // The counter goes up on each call, even when no line box is drawn, so that "LineBox7",
        // "Line7" and "AmountBox7" belong to the same call. A second Rows on the same page would
        // start again from 1 and repeat these names.
        ++m_boxes;
        if (aLineLeft >= 0)
            m_b.shape(QStringLiteral("LineBox%1").arg(m_boxes), report::ShapeKind::Frame, lineBox).pen(QPen(Qt::black, 0.3));
        m_b.shape(QStringLiteral("AmountBox%1").arg(m_boxes), report::ShapeKind::Frame, amountBox).pen(QPen(Qt::black, 0.3));
        // An empty line text leaves the frame without a number, and a negative aLineLeft drops
        // both frame and number.
        if (!aLine.isEmpty() && aLineLeft >= 0)
            m_b.text(QStringLiteral("Line%1").arg(m_boxes), lineBox, aLine).font(kFontPt, true).align(Qt::AlignCenter);
        // The returned box is inset so that the digits keep clear of the frame: an amount box of
        // 39 by 5.2 mm gives a label of 37 by 4.6 mm.
        return amountBox.adjusted(1, 0.3, -1, -0.3);
    }
    // A stored amount printed by the standard family.
    void Stored(const QString &aName, const QRectF &aBox) {
        m_layout.label(m_b, aName, aBox, &LabelNumPrint).font(kFontPt).align(Qt::AlignRight | Qt::AlignVCenter);
    }
    // A computed amount: FormatAmount with no decimals, blank when 0, its amount in its Value.
    void Computed(const QString &aName, const QRectF &aBox, std::function<TAmount()> aFormula) {
        m_layout.computed(m_b, aName, aBox, std::move(aFormula)).font(kFontPt).align(Qt::AlignRight | Qt::AlignVCenter);
    }

private:
    PrintLayout &m_layout;
    report::ReportBuilder &m_b;
    qreal m_width;
    qreal m_captionLeft;
    NumberedCaptions m_texts;
    int m_boxes = 0;
};

// Finds the cell by its name at each call, so a formula sees the amount the cell holds at that
// moment, and cells declared further down the page can be read too. The cast is there because the
// layout comes in as const while element() is called on a mutable one.
TAmount AmountOf(const PrintLayout &aLayout, const QString &aName) {
    return LabelAmount(const_cast<PrintLayout &>(aLayout).element(aName));
}

}  // namespace

// ---- أ 1 page 3 ----

QString TRepA1p3Form::HeaderCode(bool aAmended) { return aAmended ? QStringLiteral("أ 1/ت") : QStringLiteral("أ 1"); }

QString TRepA1p3Form::TitleText(bool aAmended) {
    return aAmended ? QStringLiteral("تعديل تصريح ضريبــــة الدخل ") : QStringLiteral("تصريح ضريبــــة الدخل");
}

void TRepA1p3Form::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    const qreal width = b.widthMm();
    setHeaderName(QStringLiteral("Label6"));

    // ---- title band ----
    b.band(report::BandKind::Title, 28);
    const QStringList ministry = {QStringLiteral("الجمهورية اللبنانية"), QStringLiteral("وزارة المالية "),
                                  QStringLiteral("مديرية المالية العامة "), QStringLiteral("مديرية الواردات - ضريبة الدخل")};
    for (int i = 0; i < ministry.size(); ++i)
        b.text(QStringLiteral("Ministry%1").arg(i + 1), QRectF(width - 70, i * 5.0, 70, 5), ministry[i]).font(10, true);
    b.text(QStringLiteral("FamilyLabel"), QRectF(width / 2 - 40, 12, 80, 6), QStringLiteral("شركات الأشخاص"))
        .font(11, true)
        .align(Qt::AlignCenter);
    // The fixed text is the title of a declaration that is not amended. The function ignores the
    // text handed to it and chooses by context().amended, as the header code below does, so title
    // and code change together.
    plainLabel(b, QStringLiteral("Label5"), QRectF(10, 20, width - 20, 8), TitleText(false),
               [this](const QString &) { return TitleText(context().amended); })
        .font(14, true)
        .align(Qt::AlignCenter);
    b.shape(QStringLiteral("HeaderBox"), report::ShapeKind::Frame, QRectF(0, 1, 34, 12)).pen(QPen(Qt::black, 0.5));
    plainLabel(b, QStringLiteral("Label6"), QRectF(1, 2, 32, 10), HeaderCode(false),
               [this](const QString &) { return HeaderCode(context().amended); })
        .font(14, true)
        .align(Qt::AlignCenter);
    b.text(QStringLiteral("PageLabel"), QRectF(0, 14, 34, 5), QStringLiteral("صفحة 3/3")).font(9).align(Qt::AlignCenter);

    // ---- the lines ----
    b.band(report::BandKind::Detail, 226);
    // Captions start at 52 mm, 1 mm clear of the line boxes, which run from 42 to 51 mm; the
    // amount boxes run from 2 to 41 mm.
    Rows r(*this, b, 52);
    // Reads a line of this page by its number. V, profit and s are copied into the formulas, and
    // the copies hold nothing but the layout pointer, so the formulas do not depend on the locals
    // of declare.
    const auto V = [this](int aLine) { return valueOf(QStringLiteral("A13_%1").arg(aLine)); };
    const auto name = [](int aLine) { return QStringLiteral("A13_%1").arg(aLine); };
    // These two helpers capture the cursor by reference and may only be called within declare. A
    // formula passed to them must not capture r or b, which are gone once declare returns.
    const auto stored = [&](int aLine, const QString &aCaption) {
        r.Caption(aCaption);
        r.Stored(name(aLine), r.Boxes(QString::number(aLine), 42, 2, 39));
        r.y += kRow;
    };
    const auto computed = [&](int aLine, const QString &aCaption, std::function<TAmount()> aFormula) {
        r.Caption(aCaption);
        r.Computed(name(aLine), r.Boxes(QString::number(aLine), 42, 2, 39), std::move(aFormula));
        r.y += kRow;
    };
    // Chooses between sections أ and ب of the form. A result of exactly zero counts as a profit,
    // so the computed lines of the loss section are then 0.
    const auto profit = [V] { return V(100) >= TAmount(); };
    const auto s = [V] { return V(110) + V(120) + V(130); };

    r.Heading(QStringLiteral("1-"), QStringLiteral("(ضريبة الأرباح التجارية والصناعية وغير التجارية  (الباب الأول"));
    stored(100, QStringLiteral("مجموع الأرباح (الخسائر) من شركات الأشخاص للشركاء الموصين القاصرين"));
    r.Heading(QString(), QStringLiteral("أ - في حال كانت نتيجة السطر 100 أعلاه ربحاً"));
    computed(110, QStringLiteral("(ربح الدورة المالية الحالية (ينقل من السطر 100 "), [=] { return profit() ? V(100) : TAmount(); });
    stored(120, QStringLiteral("ينزل : خسارة ناتجة عن التفرغ عن أصول رأسمالية قابلة للإستهلاك"));
    stored(130, QStringLiteral(".") + QStringLiteral("عجز إيرادي مدور كما في أول السنة المالية "));
    computed(140, QStringLiteral("النتيجة ربح "), [=] { return profit() && s() >= TAmount() ? s() : TAmount(); });
    computed(150, QStringLiteral("أو عجز باق"), [=] { return profit() && s() < TAmount() ? s() : TAmount(); });
    stored(160, QStringLiteral("ينزل من العجز الباقي : أرباح إعادة التخمين المستخدمة في إطفاء عجز مدور"));
    stored(170, QStringLiteral(".") + QStringLiteral("صافي أرباح التفرغ عن أصول رأسمالية المستخدمة في إطفاء عجز مدور"));
    // Carries forward what is left of the deficit, with 160 and 170 added to a negative s.
    // Continuing with s = -100, 160 = 30 and 170 = 20 give -50. A positive s leaves nothing to
    // carry and gives 0.
    computed(180, QStringLiteral("(رصيد العجز المدور للسنة القادمة (بعد تنزيل العجز الساقط بمرور الزمن "),
             [=] { return profit() && s() <= TAmount() ? s() + V(170) + V(160) : TAmount(); });
    r.Heading(QString(), QStringLiteral("ب - في حال كانت نتيجة السطر 100 أعلاه خسارة "));
    stored(190, QStringLiteral("عجز إيرادي مدور كما في أول السنة المالية"));
    stored(200, QStringLiteral("ينزل : أرباح إعادة التخمين المستخدمة في إطفاء عجز مدور"));
    // The loss is brought down with its minus sign, so the lines below can simply add it.
    computed(210, QStringLiteral("(يضاف : خسارة الدورة المالية الحالية (ينقل من السطر 100 "), [=] { return profit() ? TAmount() : V(100); });
    computed(220, QStringLiteral("مجموع العجز والخسائر"), [=] { return profit() ? TAmount() : V(190) + V(200) + V(210); });
    stored(230, QStringLiteral("ينزل : صافي أرباح التفرغ عن أصول رأسمالية المستخدمة في إطفاء عجز مدور"));
    computed(240, QStringLiteral("(رصيد العجز المدور للسنة القادمة (بعد تنزيل العجز الساقط بمرور الزمن"),
             [=] { return profit() ? TAmount() : V(220) + V(230); });
    r.Heading(QString(), QStringLiteral("ج - أرباح التحسين الخاضعة لضريبة المادة 45 ") + QStringLiteral("(البيان أ48)  "));
    stored(250, QStringLiteral(" أرباح إعادة التخمين المستخدمة لأغراض غير إطفاء عجز مدور"));
    stored(260, QStringLiteral("رصيد إرباح التفرغ عن أصول رأسمالية "));
    // Independent of the profit or loss choice above: both sections end before it, and it adds its
    // two stored lines in either case.
    computed(270, QStringLiteral("مجموع أرباح التحسين الخاضعة للضريبة "), [=] { return V(250) + V(260); });
    r.Heading(QStringLiteral("2-"), QStringLiteral("مجموع الضرائب المتوجبة"));
    stored(280, QStringLiteral("الضريبة المتوجبة على الأرباح التجارية  والصناعية وغير التجارية عن حصص الشركاء الموصين القاصرين") +
                    QStringLiteral(" * "));
    stored(290, QStringLiteral("ينزل: إعفاءات خاصة و/أو ضربية المادة 51 من القانون رقم 2003/497"));
    computed(300, QStringLiteral("رصيد الضريبة المتوجبة على الأرباح"), [=] { return V(280) - V(290); });
    stored(310, QStringLiteral("الضريبة المتوجبة على أرباح التحسين") + QStringLiteral(" **"));
    stored(320, QStringLiteral("الضريبة المتوجبة على غير المقيمين م. 41، 42، 43"));
    computed(330, QStringLiteral("إجمالي الضرائب المتوجبة"), [=] { return V(300) + V(310) + V(320); });
    stored(340, QStringLiteral("مجموع الضرائب المدفوعة"));
    computed(350, QStringLiteral("رصيد الضرائب المتوجب دفعها أو إستردادها"), [=] { return V(330) - V(340); });
    stored(360, QStringLiteral("غرامة تحقق على ضريبة الأرباح التجارية وغير التجارية"));
    stored(370, QStringLiteral("غرامة تحقق على ضريبة ربح التحسين"));
    stored(380, QStringLiteral("غرامة تحقق على ضريبة غير المقيمين"));
    computed(390, QStringLiteral("إجمالي غرامات التحقق"), [=] { return V(360) + V(370) + V(380); });
    stored(400, QStringLiteral("إجمالي غرامات التحقق المدفوعة"));
    computed(410, QStringLiteral("رصيد الغرامة المتوجب دفعها أو إستردادها"), [=] { return V(390) - V(400); });

    // The notes.
    r.y += 1;
    r.Text(QRectF(width - 6, r.y, 6, 4), QStringLiteral("* "), true);
    // Text does not pick a direction from its caption as Heading and Caption do, so the notes set
    // theirs: left-to-right for this one, which starts with its full stop, and right-to-left for
    // the next, which ends with it.
    r.Text(QRectF(0, r.y, width - 7, 4),
           QStringLiteral(".تصرح الشركة عن حصص الشركاء الموصين القاصرين بدون تنزيل عائلي ووفقاً لمعدلات الضرائب المعتمدة للأشخاص الطبيعيين"))
        .font(7)
        .direction(Qt::LeftToRight);
    r.y += 4.5;
    r.Text(QRectF(width - 6, r.y, 6, 4), QStringLiteral("**"), true);
    r.Text(QRectF(0, r.y, width - 7, 8),
           QStringLiteral("يمكن للشركة أن تصرّح عن حصة الشركاء الموصين القاصرين من الضريبة عن أرباح التحسين أو الضريبة عن المبالغ "
                          "المدفوعة لغير المقيمين، وعن حصة بقية الشركاء ضمن تصاريحهم الشخصية، أو يمكنها التصريح عن ضريبة أرباح "
                          "التحسين أو ضريبة المبالغ المدفوعة لغير المقيمين المتوجبة على الشركة") +
               QStringLiteral("."))
        .font(7)
        .wrap()
        .direction(Qt::RightToLeft);
    r.y += 9;

    // The signature block.
    r.Text(QRectF(width - 20, r.y, 20, 5), QStringLiteral("إفادة"), true).font(9, true);
    r.y += 5.5;
    // Remembers the top of the block, because the signature caption and frame at the left are
    // placed after the cursor has moved down. The frame is 40 mm wide, and the date beside it
    // starts at 50 mm.
    const qreal signTop = r.y;
    r.Text(QRectF(width - 40, r.y, 40, 5), QStringLiteral("إسم الموقّع عن الشركة"), true);
    label(b, QStringLiteral("COMPSIGNNAME"), QRectF(width - 110, r.y, 68, 5), &FCOMPSIGNPrint).font(8);
    r.Text(QRectF(width - 126, r.y, 14, 5), QStringLiteral("الصفة"), true);
    // The post reaches left to the signature caption: "رئيس مجلس الإدارة المدير العام" prints whole.
    label(b, QStringLiteral("COMPSIGNPost"), QRectF(37, r.y, width - 165, 5), &FCOMPanySIGNPostPrint).font(8);
    r.y += 6;
    r.Text(QRectF(width - 40, r.y, 40, 4), QStringLiteral("رقم التسجيل الشخصي"), true);
    r.Text(QRectF(width - 40, r.y + 4, 40, 4), QStringLiteral("(لدى وزارة المالية)")).font(7);
    label(b, QStringLiteral("COMPSIGNRegist"), QRectF(width - 100, r.y + 1, 54, 6), &FCOMPanySIGNRegistPrint).font(8);
    r.Text(QRectF(width - 126, r.y, 14, 5), QStringLiteral("التاريخ"), true);
    label(b, QStringLiteral("COMPanySIGNDATE"), QRectF(50, r.y, width - 178, 4.5), &FCOMPanySIGNDATEPrint).font(8).align(Qt::AlignCenter);
    r.Text(QRectF(50, r.y + 4.5, width - 178, 4), QStringLiteral("اليوم الشهر السنة")).font(7).align(Qt::AlignCenter);
    r.Text(QRectF(0, signTop, 36, 5), QStringLiteral("التوقيع"), true).align(Qt::AlignCenter);
    b.shape(QStringLiteral("SignBox"), report::ShapeKind::Frame, QRectF(0, signTop + 5, 40, 10)).pen(QPen(Qt::black, 0.3));

    b.band(report::BandKind::PageFooter, 6);
    plainLabel(b, QStringLiteral("RegistNum"), QRectF(0, 1, width, 5), &RegistNumPrint).font(8).align(Qt::AlignCenter);
}

// ---- ھ 1 page 3 ----

void TFH1p3::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::Letter, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("تصريح ضريبـــة الدخل");
    page.familyLabel = QStringLiteral("شركات الهولدينغ");
    page.headerCaption = QStringLiteral("ھ 1");
    page.pageLabel = QStringLiteral("صفحة 3/3");
    page.addTo(*this, b);
    const qreal width = b.widthMm();

    b.band(report::BandKind::Detail, 150);
    // Captions at the right; the tax column, then the penalty column at the left.
    constexpr qreal kTaxLine = 80, kTaxAmount = 44, kPenaltyLine = 36, kPenaltyAmount = 0;
    // Both columns of boxes lie left of the captions, which start at 90 mm; the tax line boxes end
    // at 89 mm.
    Rows r(*this, b, 90);
    const auto name = [](int aLine) { return QStringLiteral("H1_%1").arg(aLine); };
    const auto totals = [this, name] {
        HoldingPage3Input in;
        for (int i = 0; i < 5; ++i) {
            in.Taxes[size_t(i)] = AmountOf(*this, name(141 + i));
            in.Penalties[size_t(i)] = AmountOf(*this, name(151 + i));
        }
        in.PaidTax = AmountOf(*this, name(161));
        in.PaidPenalty = AmountOf(*this, name(166));
        // The rounding unit follows the year being printed, not the current date. A year text that
        // is empty or not a number becomes 0 through toInt, and the lookup is then made for year
        // 0.
        in.Unit = TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(context().run().PrintYear.trimmed().toInt()));
        return HoldingPage3Totals(in);
    };
    // One line of the two columns: each either stored or one of the totals.
    using Pick = TAmount HoldingPage3Result::*;
    // A null aTotal makes a stored cell; otherwise it names the field of the result to print. The
    // amount is returned by value, since the result struct is a temporary. The box width leaves 1
    // mm before the line box: 80 - 44 - 1 = 35 mm for taxes and 36 - 0 - 1 = 35 mm for penalties.
    const auto cell = [&](int aLine, Pick aTotal, qreal aLineLeft, qreal aAmountLeft) {
        const QRectF box = r.Boxes(QString::number(aLine), aLineLeft, aAmountLeft, aLineLeft - aAmountLeft - 1);
        if (aTotal) r.Computed(name(aLine), box, [totals, aTotal] { return (totals().*aTotal); });
        else r.Stored(name(aLine), box);
    };
    // Draws one caption with its tax and penalty cells, then moves down. A caption over two rows
    // takes 5.2 * 2 + 0.6 = 11 mm, the extra 0.6 keeping it apart from the next one.
    const auto row = [&](const QString &aCaption, int aTax, Pick aTaxTotal, int aPenalty, Pick aPenaltyTotal, int aLines = 1) {
        r.Caption(aCaption, aLines);
        cell(aTax, aTaxTotal, kTaxLine, kTaxAmount);
        cell(aPenalty, aPenaltyTotal, kPenaltyLine, kPenaltyAmount);
        r.y += kRow * aLines + (aLines > 1 ? 0.6 : 0);
    };

    r.Heading(QStringLiteral("1-"), QStringLiteral("بيان بالضرائب المتوجبة"));
    r.Text(QRectF(kTaxAmount, r.y, kTaxLine + 9 - kTaxAmount, kRow), QStringLiteral("ضريبة") + QStringLiteral(" (1)"), true)
        .align(Qt::AlignCenter);
    r.Text(QRectF(kPenaltyAmount, r.y, kPenaltyLine + 9, kRow), QStringLiteral("غرامة") + QStringLiteral(" (2)"), true)
        .align(Qt::AlignCenter);
    r.y += kRow;
    row(QStringLiteral("الضريبة على رأس المال والإحتياطات (ينقل من البيان رقم ھ 46) "), 141, nullptr, 151, nullptr);
    row(QStringLiteral("الضريبة على الخدمات الإدارية (ينقل من البيان رقم ھ 55)"), 142, nullptr, 152, nullptr);
    row(QStringLiteral("الضريبة على تأجير الحقوق المحفوظة (ينقل من البيان رقم ھ 54)"), 143, nullptr, 153, nullptr);
    row(QStringLiteral("الضريبة على ربح التحسين الحاصل في لبنان (ينفل من البيان رقم ھ 44 - 2/2)"), 144, nullptr, 154, nullptr);
    row(QStringLiteral("ضريبة المواد 41 و 42 و 43 (ينقل من البيان رقم ھ 26)"), 145, nullptr, 155, nullptr);
    row(QStringLiteral("مجموع الضرائب وغرامات التحقق المتوجبة"), 146, &HoldingPage3Result::L146, 156, &HoldingPage3Result::L156);
    r.y += 2;
    r.Heading(QStringLiteral("2-"), QStringLiteral("الضرائب المدفوعة مسبقا") + QLatin1Char('"') +
                                        QStringLiteral(" عن الدورة المالية الحالية حتى تاريخ التصريح"));
    row(QStringLiteral("مجموع ضرائب الدخل المتوجبة عن السنة المالية الحالية / ") + QStringLiteral("غرامة التحقق المتوجبة") +
            QLatin1Char(' ') + QStringLiteral("عن السنة المالية الحالية"),
        160, &HoldingPage3Result::L160, 165, &HoldingPage3Result::L165, 2);
    // The two stored cells of this section that feed the totals, as PaidTax and PaidPenalty; the
    // rows around them take their results from the same calculation.
    row(QStringLiteral("مجموع الضريبة المدفوعة من أصل الضرائب أعلاه") + QLatin1Char(' ') + QStringLiteral("باستثناء ضريبة المادة 51") +
            QStringLiteral(" / ") + QStringLiteral("غرامة التحقق") + QLatin1Char(' ') + QStringLiteral("المدفوعة من أصل الغرامات أعلاه"),
        161, nullptr, 166, nullptr, 2);
    row(QStringLiteral("رصيد الضريبة المتوجب دفعها / رصيد غرامة التحقق المتوجب دفعها"), 162, &HoldingPage3Result::L162, 167,
        &HoldingPage3Result::L167, 2);
    row(QStringLiteral("إجمالي المتوجب دفعه / إجمالي المتوجب إسترداده"), 163, &HoldingPage3Result::L163, 168, nullptr);

    // The attestation and its note; the signature labels as on the capital companies' page 3.
    r.y += 3;
    r.Text(QRectF(width - 20, r.y, 20, 5), QStringLiteral("إفادة"), true).font(9, true);
    r.y += 5;
    r.Text(QRectF(0, r.y, width, 9),
           QStringLiteral("أنا ممثل الشركة رئيس مجلس الإدارة/المدير المسؤول، المفوض بالتوقيع عنها، أفيد أن هذا التصريح وملحقاته هو "
                          "صحيح ومكتمل، وأؤكد أيضاً أن الطريقة المستعملة في احتساب الدخل لهذه السنة المالية هي نفسها الطريقة التي "
                          "إستعملت لتصاريح السنين السابقة ما عدا التغيير المذكور في البيانات المرفقة بهذا التصريح"))
        .font(7)
        .wrap()
        .direction(Qt::RightToLeft);
    r.y += 10;
    const qreal signTop = r.y;
    r.Text(QRectF(width - 16, r.y, 16, 5), QStringLiteral("الإسم"), true);
    label(b, QStringLiteral("FCOMPSIGN"), QRectF(width - 90, r.y, 72, 5), &FCOMPSIGNPrint).font(8);
    r.Text(QRectF(width - 108, r.y, 16, 5), QStringLiteral("الصفة"), true);
    label(b, QStringLiteral("QRvLabel1"), QRectF(width - 150, r.y, 40, 5), &FCOMPanySIGNPostPrint).font(8);
    r.y += 6;
    r.Text(QRectF(width - 22, r.y, 22, 4), QStringLiteral("رقم التسجيل"), true);
    r.Text(QRectF(width - 30, r.y + 4, 30, 4), QStringLiteral("لدى وزارة المالية")).font(7);
    label(b, QStringLiteral("QRvLabel2"), QRectF(width - 90, r.y + 1, 54, 6), &FCOMPanySIGNRegistPrint).font(8);
    r.Text(QRectF(width - 108, r.y, 16, 5), QStringLiteral("التاريخ"), true);
    label(b, QStringLiteral("QRvLabel3"), QRectF(width - 150, r.y, 40, 5), &FCOMPanySIGNDATEPrint).font(8);
    r.Text(QRectF(0, signTop, 40, 5), QStringLiteral("التوقيع"), true).align(Qt::AlignCenter);
    b.shape(QStringLiteral("SignBox"), report::ShapeKind::Frame, QRectF(0, signTop + 5, 40, 10)).pen(QPen(Qt::black, 0.3));
    // The second signature row starts 6 mm below signTop, so the note lands at signTop + 17, which
    // is 2 mm under the signature frame that ends at signTop + 15.
    r.y += 11;
    r.Text(QRectF(0, r.y, width, 4), QStringLiteral("ملاحظة: ") + QStringLiteral("يعتبر مزوراً كل من يوقع تصريحاً غير مخول بتوقيعه قانونياً"))
        .font(7)
        .direction(Qt::RightToLeft);
}

// ---- ج 2 page 3 ----

void TFG3Page3::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("تصريح المؤسسات المستثناة من ضريبة الدخل من غير الشركات");
    page.headerCaption = QStringLiteral("ج 2");
    page.pageLabel = QStringLiteral("صفحة 3/3");
    page.addTo(*this, b);
    const qreal width = b.widthMm();

    b.band(report::BandKind::Detail, 90);
    // Captions at the right; the amounts, then the persons at the left.
    constexpr qreal kLine = 80, kAmount = 44, kPersonsCaption = 18, kPersons = 0;
    Rows r(*this, b, 90);
    const auto totals = [this] {
        ExemptPage3Input in;
        in.L210 = AmountOf(*this, QStringLiteral("J2p3_1"));
        in.L220 = AmountOf(*this, QStringLiteral("J2p3_2"));
        in.L230 = AmountOf(*this, QStringLiteral("J2p3_3"));
        in.L240 = AmountOf(*this, QStringLiteral("J2p3_4"));
        in.L300 = AmountOf(*this, QStringLiteral("J2p3_6"));
        in.Persons250 = AmountOf(*this, QStringLiteral("J2p3_10"));
        in.Persons300 = AmountOf(*this, QStringLiteral("J2p3_7"));
        return ExemptPage3Totals(in);
    };
    const auto amountBox = [&](const char *aLine) { return r.Boxes(QLatin1String(aLine), kLine, kAmount, kLine - kAmount - 1); };
    // Adds the head count at the left of the current row, so it has to be called before the cursor
    // moves on. The line position of -1 suppresses the number box, and an empty function makes the
    // cell a stored one, as with both counts below.
    const auto persons = [&](const QString &aName, std::function<TAmount()> aFormula) {
        r.Text(QRectF(kPersonsCaption, r.y, kAmount - kPersonsCaption - 1, kRow), QStringLiteral("عدد الأشخاص المستفيدين")).font(7);
        const QRectF box = r.Boxes(QString(), -1, kPersons, kPersonsCaption - 1);
        if (aFormula) r.Computed(aName, box, std::move(aFormula));
        else r.Stored(aName, box);
    };
    const auto stored = [&](const char *aLine, const QString &aCaption, const char *aName) {
        r.Caption(aCaption);
        r.Stored(QLatin1String(aName), amountBox(aLine));
        r.y += kRow;
    };

    r.Heading(QStringLiteral("1."),
              QStringLiteral("معلومات عن الرواتب والأجور والمخصصات والتعويضات والمكافأت للمستخدمين والعمال وللأشخاص التابعين"), 8);
    stored("210", QStringLiteral("2-1") + QStringLiteral("  رواتب وأجور"), "J2p3_1");
    stored("220", QStringLiteral("2-2 ") + QStringLiteral("ضمان اجتماعي"), "J2p3_2");
    stored("230", QStringLiteral("2-3 ") + QStringLiteral("مكافأت وتعويضات ومخصصات وبدلات"), "J2p3_3");
    stored("240", QStringLiteral("2-4 ") + QStringLiteral("منافع نقدية وعينية أخرى"), "J2p3_4");
    r.Caption(QStringLiteral("المجموع ل.ل"));
    r.Computed(QStringLiteral("J2p3_5"), amountBox("250"), [totals] { return totals().L250; });
    persons(QStringLiteral("J2p3_10"), {});
    r.y += kRow + 1;
    r.Caption(QStringLiteral("2. ") + QStringLiteral("أجور مقطوعة"));
    r.Stored(QStringLiteral("J2p3_6"), amountBox("300"));
    persons(QStringLiteral("J2p3_7"), {});
    r.y += kRow + 1;
    r.Caption(QStringLiteral("3. ") + QStringLiteral("المجموع العام"));
    r.Computed(QStringLiteral("J2p3_8"), amountBox("310"), [totals] { return totals().L310; });
    r.y += kRow;
    r.Caption(QStringLiteral("مجموع عدد المستخدمين والعمال والأشخاص التابعين"));
    // The head count total has no line number on the form; the empty text still draws the line
    // frame, so the row keeps the same look as the others.
    r.Computed(QStringLiteral("J2p3_9"), amountBox(""), [totals] { return totals().Persons; });
    r.y += kRow + 3;
    r.Text(QRectF(0, r.y, width, 8),
           QStringLiteral(":ملاحظة") + QLatin1Char(' ') +
               QStringLiteral("يتوجب تقديم التصاريح العائدة لضريبة الرواتب والأجور الفصلية والسنوية وفقاً للنماذج المتعمدة من قبل وزارة "
                              "المالية وضمن المهل القانونية المحددة"))
        .font(7)
        .wrap()
        .direction(Qt::RightToLeft);
}

}  // namespace zel
