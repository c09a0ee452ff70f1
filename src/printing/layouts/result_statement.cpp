#include "printing/layouts/result_statement.h"

#include <algorithm>

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch16.h"

namespace zel {

namespace {

using L = ResultPrintLine;

constexpr qreal kFontPt = 7.5;

L Line(int aNumber, const char *aCaption, L::Rule aRule, const char *aFormula = "", const char *aMark = "") {
    return L{aNumber, QString::fromUtf8(aCaption), aRule, QString::fromLatin1(aFormula), QString::fromUtf8(aMark)};
}
L Heading(const char *aCaption) { return L{0, QString::fromUtf8(aCaption), L::Heading, {}, {}}; }

QString Prefix(bool aExempt) { return aExempt ? QStringLiteral("J16") : QStringLiteral("CH16"); }

}  // namespace

QList<ResultTerm> ResultTerms(const QString &aFormula) {
    QList<ResultTerm> terms;
    for (QString term : aFormula.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int sign = term.startsWith(QLatin1Char('-')) ? -1 : 1;
        if (sign < 0) term.remove(0, 1);
        const bool first = term.startsWith(QLatin1Char('p'));
        if (first) term.remove(0, 1);
        terms.append({term.toInt(), sign, first});
    }
    return terms;
}

QList<ResultPrintLine> Statement16Page1Lines() {
    return {
        Line(200, "مبيعات البضاعة", L::CR),
        Line(210, "مبيعات الانتاج", L::CR),
        Line(220, "مبيعات الأشغال", L::CR),
        Line(230, "مبيعات الخدمات", L::CR),
        Line(240, "رقم الأعمال", L::Total, "200 210 220 230"),
        Line(250, "كلفة البضاعة المباعة", L::DB),
        Line(260, "كلفة الانتاج المباع", L::DB),
        Line(270, "كلفة الأشغال", L::DB),
        Line(280, "كلفة اداء الخدمات", L::DB),
        Line(290, "اجمالي الكلفة", L::Total, "250 260 270 280"),
        Line(300, "الربح القائم", L::Total, "240 -290"),
        Line(310, "كلفة  اللوازم الاستهلاكية", L::TotalDB),
        Heading("الخدمات الخارجية"),
        Line(320, "أتاوى", L::DB),
        Line(330, "صيانة و تصليحات", L::DB),
        Line(340, "دعاية و اعلان", L::DB),
        Line(350, "نقليات", L::DB),
        Line(360, "ايجارات", L::DB),
        Line(370, "مصاريف تمثيل", L::DB),
        Line(380, "مصاريف تشريفات", L::DB),
        Line(390, "مصاريف السفر", L::DB),
        Line(400, "أعباء مستشارين و خبراء", L::DB),
        Line(410, "تأمين", L::DB),
        Line(415, "عمولات مدفوعة", L::DB),
        Line(420, "خدمات خارجية اخرى", L::DB),
        Line(430, "مجموع الخدمات الخارجية", L::Total, "320 330 340 350 360 370 380 390 400 410 420 415"),
        Heading("أعباء المستخدمين"),
        Line(440, "رواتب و أجور", L::DB),
        Line(450, "عمولات", L::DB),
        Line(460, "ضمان اجتماعي", L::DB),
        Line(470, "تنقلات", L::DB),
        Line(480, "اطعام المستخدمين", L::DB),
        Line(490, "مصاريف التدريب", L::DB),
        Line(500, "تأمينات المستخدمين", L::DB),
        Line(510, "مصاريف أخرى", L::DB),
        Line(520, "مجموع أعباء المستخدمين", L::Total, "440 450 460 470 480 490 500 510"),
        Heading("ضرائب و رسوم و مدفوعات مماثلة"),
        Line(530, "ضرائب و رسوم و مدفوعات مماثلة", L::DB),
        Line(533, "ضريبة المادة 51 من القانون رقم 2003/497", L::DB),
        Line(540, "غرامات", L::DB),
        Line(550, "أعباء ادارية أخرى ", L::DB),
        Line(560, "مجموع الضرائب و الرسوم و المدفوعات المماثلة", L::Total, "530 540 550 533"),
        Heading("مخصصات الإستهلاكات والمؤونات للإستثمار"),
        Line(570, "مخصصات الاستهلاكات ", L::DB, "", "*"),
        Line(580, "مخصصات المؤونات ", L::DB),
        Line(590, "مجموع مخصصات الإستهلاكات والمؤونات للإستثمار ", L::Total, "570 580"),
        Line(600, "مجموع الأعباء ", L::Total, "310 430 520 560 590"),
    };
}

QList<ResultPrintLine> Statement16Page2Lines() {
    return {
        Line(610, "استردادات من المؤونات غير المالية", L::CR),
        Line(620, "منتجات لها طابع الاصول الثابتة", L::CR),
        Line(630, "ايرادات أخرى", L::CR),
        Line(640, "اجمالي إيرادات الإستثمار غير المالية", L::Total, "610 620 630"),
        Line(650, "ربح أو خسارة ناتجة عن الإستثمار", L::Total, "p300 -p310 -p430 -p520 -p560 -p590 640"),
        Line(660, "حصص أرباح العمليات المشتركة", L::CR),
        Line(670, "ايرادات سندات المشاركة و التوظيف", L::CR),
        Line(680, "أرباح صافية من عمليات التفرغ عن سندات التوظيف", L::CR),
        Line(690, "ايرادات القيم المنقولة الأخرى", L::CR),
        Line(700, "فوائد و ايرادات مشابهة", L::CR),
        Line(710, "فروقات صرف إيجابية", L::CR),
        Line(720, "استردادات من المؤونات المالية", L::CR),
        Line(730, "ايرادات مالية أخرى", L::CR),
        Line(740, "إجمالي الإيرادات المالية", L::Total, "660 670 680 690 700 710 720 730"),
        Line(750, "حصة المؤسسة من الخسائر على عمليات مشتركة", L::DB),
        Line(760, "فروقات صرف سلبية", L::DB),
        Line(770, "أعباء صافية على عمليات التفرغ عن سندات التوظيف", L::DB),
        Line(780, "مخصصات الاستهلاكات و المؤونات المالية", L::DB),
        Line(790, "فوائد مؤسسات مالية", L::DB),
        Line(800, "مصاريف  مؤسسات مالية", L::DB),
        Line(810, "فوائد أخرى", L::DB),
        Line(820, "إجمالي الأعباء المالية", L::Total, "750 760 770 780 790 800 810"),
        Line(830, "صافي الإيرادات و الأعباء المالية", L::Total, "740 -820"),
        Line(840, "خسائر ناتجة عن التفرغ عن أصول ثابتة", L::DB),
        Line(850, "هبات و تبرعات وهدايا", L::DB),
        Line(860, "أعباء أخرى", L::DB),
        Line(870, "إجمالي الأعباء الاخرى", L::Total, "840 850 860"),
        Line(880, "أرباح التفرغ عن أصول ثابتة", L::CR),
        Line(890, "ايرادات أخرى", L::CR),
        Line(900, "إجمالي الإيرادات الاخرى", L::Total, "880 890"),
        Line(910, "ايرادات أحداث استثنائية", L::CR),
        Line(920, "خسائر أحداث استثنائية", L::CR),
        Line(930, "فروقات نتيجة تغيير السياسات المحاسبية", L::CR),
        // Line 920 is a credit line, so a loss is negative: it is added signed.
        Line(940, "النتيجة قبل الضريبة على الارباح", L::Total, "650 740 -820 -870 910 920 930 900"),
        Line(950, "الضريبة على الارباح", L::TotalDB),
        Line(960, "صافي النتيجة بعد الضريبة (أرباح أو خسائر)", L::Total, "940 -950"),
    };
}

QList<ResultPrintLine> Statement16JLines() {
    // The exempt form keeps these lines of the full statement as they are.
    const QList<ResultPrintLine> full = Statement16Page1Lines() + Statement16Page2Lines();
    const auto same = [&full](int aNumber) {
        return *std::find_if(full.cbegin(), full.cend(), [aNumber](const L &l) { return l.number == aNumber; });
    };
    return {
        same(270),
        Line(280, "كلفة الخدمات", L::DB),
        Line(290, "اجمالي الكلفة", L::Total, "270 280"),
        same(330),
        same(340),
        same(350),
        same(360),
        same(400),
        same(410),
        same(420),
        Line(430, "مجموع الخدمات الخارجية", L::Total, "330 340 350 360 400 410 420"),
        same(440),
        same(460),
        same(470),
        same(480),
        same(490),
        same(500),
        same(510),
        Line(520, "مجموع أعباء المستخدمين", L::Total, "440 460 470 480 490 500 510"),
        same(550),
        Line(600, "اجمالي الاعباء ", L::Total, "290 430 520 550"),
        Line(610, "ايرادات اشتراكات", L::CR),
        Line(620, "ايرادات اعانات ومساعدات  وهبات وتبرعات", L::CR),
        same(630),
        Line(700, "ايرادات فوائد و ايرادات مشابهة", L::CR),
        Line(740, "اجمالي الايرادات", L::Total, "610 620 630 700"),
        // Charges less revenues: a surplus prints negative.
        Line(960, "فائض أو عجز الدورة المالية", L::Total, "600 -740"),
    };
}

QString Statement16Footnote(QChar aCompanyType) {
    const QString text = QStringLiteral("يدوّن في هذه الخانة مخصصات إستهلاكات الاصول الثابتة المعتمدة من قبل المكلف");
    if (aCompanyType == QLatin1Char('B')) return QStringLiteral("( ") + text + QStringLiteral(" (أ 20 ص 2/2");
    if (aCompanyType == QLatin1Char('C')) return QStringLiteral("( ") + text + QStringLiteral(" (ش 20 ص 2/2");
    return text;
}

ResultLayout::ResultLayout(PrintContext &aContext, const char *aClassName, const char *aFirstPageClass)
    : PrintLayout(aContext, QString::fromLatin1(aClassName)), m_firstPageClass(QString::fromLatin1(aFirstPageClass)) {}

TableSpec ResultLayout::LineTable(const QString &aPrefix, qreal aRowHeightMm, qreal aCaptionWeight) {
    TableSpec table;
    table.prefix = aPrefix;
    table.headingHeightMm = 10;
    table.numberHeightMm = 4.5;
    table.rowHeightMm = aRowHeightMm;
    table.lineColumnMm = 10;
    table.captionWeight = aCaptionWeight;
    table.fontPt = kFontPt;
    table.lineHeading = QStringLiteral("رقم السطر");
    table.captionHeading = QStringLiteral("وصف الحساب");
    table.captionNumber = QStringLiteral("(1)");
    return table;
}

void ResultLayout::spanCurrentYearHead(report::ReportBuilder &b, const TableSpec &aTable, const TableGeometry &aGrid,
                                       int aLastColumn) {
    const qreal half = aTable.headingHeightMm / 2;
    const QRectF right = aGrid.cellRect(0, 0), left = aGrid.cellRect(0, aLastColumn);
    b.text(QStringLiteral("CurrentYearHead"), QRectF(left.left() + 0.5, 0, right.right() - left.left() - 1, half),
           QStringLiteral("الدورة المالية الحالية"))
        .font(kFontPt, true)
        .align(Qt::AlignCenter);
    // The rules between the spanned columns start under the shared heading.
    for (int column = 2; column <= aLastColumn + 1; ++column) {
        report::ReportElement &e = b.definition().element(aTable.prefix + QStringLiteral("HeadCol%1").arg(column));
        const QRectF r = e.rect();
        e.setRect(QRectF(r.left(), half, r.width(), aTable.headingHeightMm - half + aTable.numberHeightMm));
    }
}

void ResultLayout::footnote570(report::ReportBuilder &b, const TableGeometry &aGrid) {
    const qreal width = b.widthMm();
    b.text(QStringLiteral("FootMark"), QRectF(width - 6, aGrid.bottom() + 1.5, 5, 5), QStringLiteral("*")).font(kFontPt);
    plainLabel(b, QStringLiteral("QRLabel9"), QRectF(0, aGrid.bottom() + 1.5, width - 7, 5), Statement16Footnote(QChar()),
               [this](const QString &) { return Statement16Footnote(context().companyType); })
        .font(kFontPt)
        .align(Qt::AlignRight | Qt::AlignVCenter);
}

report::ReportElement &ResultLayout::accountAmount(report::ReportBuilder &b, const QString &aCode, const QRectF &aRect,
                                                   CellDefaultKind aKind) {
    return valueLabel(b, aCode, aRect, [this, aKind](report::ReportElement &aLabel, const QString &) {
        const TAmount v = context().cells ? CalcDefaultValue(*context().cells, aKind, aLabel.name().toUpper()) : TAmount();
        SetLabelAmount(aLabel, v);
        return ApplyPrintRule(PrintRule::ZeroTextBlank, v);
    });
}

report::ReportElement &ResultLayout::total(report::ReportBuilder &b, const QString &aCode, const QRectF &aRect,
                                           QList<Operand> aOperands, PrintRule aRule) {
    return computed(b, aCode, aRect, [this, operands = std::move(aOperands)] {
        TAmount sum;
        for (const Operand &o : operands) sum += (o.first ? firstPageValue(o.name) : valueOf(o.name)) * o.sign;
        return sum;
    }, QString(), aRule);
}

TAmount ResultLayout::firstPageValue(const QString &aName) {
    PrintLayout *first = context().layouts ? context().layouts->find(m_firstPageClass) : nullptr;
    return first ? first->valueOf(aName) : TAmount();
}

Statement16Layout::Statement16Layout(PrintContext &aContext, const char *aClassName, bool aExempt)
    : ResultLayout(aContext, aClassName, TFCH16_1::kClassName), m_exempt(aExempt) {
    // The exempt form's code box keeps its design text: no routine writes it.
    setHeaderName(aExempt ? QStringLiteral("QRHeader") : QStringLiteral("QHeader"));
}

QString Statement16Layout::currentCode(const ResultPrintLine &aLine) const {
    const bool total = aLine.rule == L::Total || aLine.rule == L::TotalDB;
    return QStringLiteral("%1_%2_%3").arg(Prefix(m_exempt)).arg(aLine.number).arg(total ? 2 : 1);
}

QString Statement16Layout::previousCode(const ResultPrintLine &aLine) const {
    return QStringLiteral("%1_%2_3").arg(Prefix(m_exempt)).arg(aLine.number);
}

void Statement16Layout::declare(report::ReportBuilder &b) {
    const Page p = page();
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate frame;
    frame.title = p.title;
    frame.headerCaption = p.header;
    frame.headerName = headerName();
    frame.pageLabel = p.pageLabel;
    frame.addTo(*this, b);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 225);

    TableSpec table = LineTable(QStringLiteral("T16_"), m_exempt ? 6 : 4.1, 3.2);
    const QStringList current{QStringLiteral("الدورة المالية الحالية")};
    const QStringList previous{QStringLiteral("الدورة المالية السابقة")};
    if (m_exempt) {
        table.columns = {TableColumn{{current}, QStringLiteral("(2)"), 1}, TableColumn{{previous}, QStringLiteral("(3)"), 1}};
    } else {
        // Columns (2) and (3) share the current year's heading, written over both below.
        table.columns = {TableColumn{{{QString()}, {QStringLiteral("التفاصيل")}}, QStringLiteral("(2)"), 1},
                         TableColumn{{{QString()}, {QStringLiteral("المجموع")}}, QStringLiteral("(3)"), 1},
                         TableColumn{{previous}, QStringLiteral("(4)"), 1}};
    }
    for (const ResultPrintLine &l : p.lines) {
        TableRow row;
        if (l.number) row.line = QString::number(l.number);
        row.caption = l.caption;
        row.mark = l.mark;
        table.rows.append(row);
    }
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 0, width, 0));
    if (!m_exempt) spanCurrentYearHead(b, table, grid, 1);
    if (p.footnote) footnote570(b, grid);

    const PrintRule rule = m_exempt ? PrintRule::BlankWhenExactZero : PrintRule::ZeroTextBlank;
    const auto account = [&](const QString &aCode, const QRectF &aRect, CellDefaultKind aKind) -> report::ReportElement & {
        if (m_exempt)
            // The text form: a text of "0" (or none) prints nothing and leaves the Value at 0.
            return valueLabel(b, aCode, aRect, [this, aKind](report::ReportElement &aLabel, const QString &) {
                SetLabelAmount(aLabel, TAmount());
                if (!context().cells) return QString();
                const QString code = aLabel.name().toUpper();
                const QString text = CalcDefaultValueText(*context().cells, aKind, code);
                if (text.isEmpty() || text == QLatin1String("0")) return QString();
                SetLabelAmount(aLabel, CalcDefaultValue(*context().cells, aKind, code));
                return text;
            });
        return accountAmount(b, aCode, aRect, aKind);
    };
    const auto codeOf = [&](int aLine, bool aCurrent) {
        for (const ResultPrintLine &l : p.lines)
            if (l.number == aLine) return aCurrent ? currentCode(l) : previousCode(l);
        return QStringLiteral("%1_%2_%3").arg(Prefix(m_exempt)).arg(aLine).arg(aCurrent ? 2 : 3);
    };
    const auto sum = [&](const QString &aCode, const QRectF &aRect, const QString &aFormula, bool aCurrent) -> report::ReportElement & {
        QList<Operand> operands;
        for (const ResultTerm &t : ResultTerms(aFormula)) {
            const QString name = t.firstPage ? QStringLiteral("CH16_%1_%2").arg(t.line).arg(aCurrent ? 2 : 3)
                                             : codeOf(t.line, aCurrent);
            operands.append({name, t.sign, t.firstPage});
        }
        return total(b, aCode, aRect, operands, rule);
    };

    // Rows top to bottom, columns right to left: every total comes after its operands.
    QStringList order;
    for (int r = 0; r < p.lines.size(); ++r) {
        const ResultPrintLine &l = p.lines[r];
        if (l.rule == L::Heading) continue;
        const bool isTotal = l.rule == L::Total;
        const int currentColumn = m_exempt ? 0 : (isTotal || l.rule == L::TotalDB ? 1 : 0);
        const int previousColumn = m_exempt ? 1 : 2;
        const QRectF currentRect = grid.cellRect(r, currentColumn).adjusted(1, 0.2, -1, -0.2);
        const QRectF previousRect = grid.cellRect(r, previousColumn).adjusted(1, 0.2, -1, -0.2);
        report::ReportElement *now = nullptr, *before = nullptr;
        if (isTotal) {
            now = &sum(currentCode(l), currentRect, l.formula, true);
            before = &sum(previousCode(l), previousRect, l.formula, false);
        } else {
            const bool debit = l.rule != L::CR;
            // The full form's cells read as its screen computes them.
            now = &account(currentCode(l), currentRect,
                           m_exempt ? (debit ? CellDefaultKind::DB : CellDefaultKind::CR) : Statement16Kind(l.number, true));
            before = &account(previousCode(l), previousRect,
                              m_exempt ? (debit ? CellDefaultKind::PreviousYearDB : CellDefaultKind::PreviousYearCR)
                                       : Statement16Kind(l.number, false));
        }
        for (report::ReportElement *e : {now, before}) e->font(kFontPt, isTotal).align(Qt::AlignRight | Qt::AlignVCenter);
        order << currentCode(l) << previousCode(l);
    }
    b.definition().evaluationOrder = order;
}

Statement16Layout::Page TFCH16_1::page() const {
    return {QStringLiteral("بيان النتيجة"), QStringLiteral("ش 16"), QStringLiteral("صفحة 1\\2"), Statement16Page1Lines(), true};
}

Statement16Layout::Page TFCH16_2::page() const {
    return {QStringLiteral("بيان النتيجة"), QStringLiteral("ش 16"), QStringLiteral("صفحة 2\\2"), Statement16Page2Lines(), false};
}

Statement16Layout::Page TFJ16::page() const {
    return {QStringLiteral("بيان بايرادات ونفقات الدورة المالية"), QStringLiteral("ج 16"), QString(), Statement16JLines(), false};
}

}  // namespace zel
