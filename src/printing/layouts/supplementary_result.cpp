#include "printing/layouts/supplementary_result.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using L = ResultPrintLine;

constexpr qreal kFontPt = 7.5;

L Line(int aNumber, const char *aCaption, L::Rule aRule, const char *aFormula = "", const char *aMark = "") {
    return L{aNumber, QString::fromUtf8(aCaption), aRule, QString::fromLatin1(aFormula), QString::fromUtf8(aMark)};
}
L Heading(const char *aCaption) { return L{0, QString::fromUtf8(aCaption), L::Heading, {}, {}}; }

QString Code(int aLine, int aColumn) { return QStringLiteral("CH18_%1_%2").arg(aLine).arg(aColumn); }

// The public-works cells of lines 200 and 210 print nothing and count 0.
bool BlankCell(int aLine, int aColumn) { return aColumn == 2 && (aLine == 200 || aLine == 210); }

}  // namespace

QList<ResultPrintLine> Statement18Page1Lines() {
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
        Line(310, "كلفة  اللوازم الاستهلاكية", L::DB),
        Heading("الخدمات الخارجية"),
        Line(320, "اتاوى", L::DB),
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
        Heading("مخصصات الاستهلاكات و المؤونات للاستثمار"),
        Line(570, "مخصصات الاستهلاكات ", L::DB, "", "*"),
        Line(580, "مخصصات المؤونات ", L::DB),
        Line(590, "مخصصات الإستهلاكات والمؤونات للإستثمار", L::Total, "570 580"),
        Line(600, "مجموع الاعباء ", L::Total, "310 430 520 560 590"),
    };
}

QList<ResultPrintLine> Statement18Page2Lines() {
    return {
        Line(610, "استردادات من المؤونات غير المالية", L::CR),
        Line(620, "منتجات لها طابع الاصول الثابتة", L::CR),
        Line(630, "ايرادات أخرى", L::CR),
        Line(640, "اجمالي ايرادات الاستثمار غير المالية", L::Total, "610 620 630"),
        Line(650, "ربح أو خسارة ناتجة عن الإستثمار", L::Total, "p300 -p310 -p430 -p520 -p560 -p590 640"),
        Line(660, "حصص أرباح العمليات المشتركة", L::CR),
        Line(670, "ايرادات سندات المشاركة و التوظيف", L::CR),
        Line(680, "أرباح صافية من عمليات التفرغ عن سندات التوظيف", L::CR),
        Line(690, "ايرادات القيم المنقولة الأخرى", L::CR),
        Line(700, "فوائد و ايرادات مشابهة", L::CR),
        Line(710, "فروقات صرف إيجابية", L::CR),
        Line(720, "استردادات من المؤونات المالية", L::CR),
        Line(730, "ايرادات مالية أخرى", L::CR),
        Line(740, "اجمالي الايرادات المالية", L::Total, "660 670 680 690 700 710 720 730"),
        Line(750, "حصة المؤسسة من الخسائر على عمليات مشتركة", L::DB),
        Line(760, "فروقات صرف سلبية", L::DB),
        Line(770, "أعباء صافية على عمليات التفرغ عن سندات التوظيف", L::DB),
        Line(780, "مخصصات الاستهلاكات و المؤونات المالية", L::DB),
        Line(790, "فوائد مؤسسات مالية", L::DB),
        Line(800, "مصاريف  مؤسسات مالية", L::DB),
        Line(810, "فوائد أخرى", L::DB),
        Line(820, "اجمالي الاعباء المالية", L::Total, "750 760 770 780 790 800 810"),
        Line(830, "صافي الايرادات و الاعباء المالية", L::Total, "740 -820"),
        Line(840, "خسائر ناتجة عن التفرغ عن أصول ثابتة", L::DB),
        Line(850, "هبات و تبرعات وهدايا", L::DB),
        Line(860, "أعباء أخرى", L::DB),
        Line(870, "اجمالي الاعباء الاخرى", L::Total, "840 850 860"),
        Line(880, "أرباح التفرغ عن أصول ثابتة", L::CR),
        Line(890, "ايرادات أخرى", L::CR),
        Line(900, "اجمالي الايرادات الاخرى", L::Total, "880 890"),
        Line(910, "ايرادات أحداث استثنائية", L::CR),
        Line(920, "خسائر أحداث استثنائية", L::CR),
        Line(930, "فروقات نتيجة تغيير السياسات المحاسبية", L::CR),
        // Line 920 is a credit line, so a loss is negative: it is added signed.
        Line(940, "النتيجة قبل الضريبة على الارباح", L::Total, "650 830 900 -870 910 920 930"),
        Line(950, "الضريبة على الارباح", L::DB),
        Line(960, "صافي النتيجة بعد الضريبة (أرباح أو خسائر)", L::Total, "940 -950"),
    };
}

Statement18Layout::Statement18Layout(PrintContext &aContext, const char *aClassName)
    : ResultLayout(aContext, aClassName, TFCH18_1::kClassName) {
    setHeaderName(QStringLiteral("QHeader"));
}

void Statement18Layout::declare(report::ReportBuilder &b) {
    const QList<ResultPrintLine> rows = lines();
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate frame;
    frame.familyLabel = QStringLiteral("بيان النتيجة الإضافي للمؤسسات و الشركات ");
    frame.title = QStringLiteral("التي تتعاطى الأشغال العامة و الخاصة معاً");
    frame.headerCaption = QStringLiteral("ش 18");
    frame.headerName = QStringLiteral("QHeader");
    frame.pageLabel = pageLabel();
    frame.addTo(*this, b);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 225);

    TableSpec table = LineTable(QStringLiteral("T18_"), firstPage() ? 4.1 : 5, 2.6);
    table.columns = {TableColumn{{{QString()}, {QStringLiteral("أشغال خاصة")}}, QStringLiteral("(2)"), 1},
                     TableColumn{{{QString()}, {QStringLiteral("أشغال عامة")}}, QStringLiteral("(3)"), 1},
                     TableColumn{{{QString()}, {QStringLiteral("المجموع")}}, QStringLiteral("(4)"), 1}};
    for (const ResultPrintLine &l : rows) {
        TableRow row;
        // Line 640's number is a label of its own (QRLabel27).
        if (l.number && l.number != 640) row.line = QString::number(l.number);
        row.caption = l.caption;
        row.mark = l.mark;
        table.rows.append(row);
    }
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 0, width, 0));
    // The current year's heading over the three amount columns.
    spanCurrentYearHead(b, table, grid, 2);
    if (firstPage()) footnote570(b, grid);

    // Rows top to bottom, within a row columns (2), (3), (4): operands always come first.
    QStringList order;
    for (int r = 0; r < rows.size(); ++r) {
        const ResultPrintLine &l = rows[r];
        if (l.rule == L::Heading) continue;
        const bool isTotal = l.rule == L::Total;
        for (int column = 1; column <= 3; ++column) {
            const QString code = Code(l.number, column);
            const QRectF rect = grid.cellRect(r, column - 1).adjusted(1, 0.2, -1, -0.2);
            report::ReportElement *e = nullptr;
            if (isTotal && !(l.number == 650 && column == 3)) {
                QList<Operand> operands;
                for (const ResultTerm &t : ResultTerms(l.formula)) operands.append({Code(t.line, column), t.sign, t.firstPage});
                e = &total(b, code, rect, operands, PrintRule::ZeroTextBlank);
            } else if (column == 3) {
                // A line's total column is its two columns, never a stored cell.
                e = &total(b, code, rect, {{Code(l.number, 1), 1, false}, {Code(l.number, 2), 1, false}}, PrintRule::ZeroTextBlank);
            } else if (BlankCell(l.number, column)) {
                e = &valueLabel(b, code, rect, [](report::ReportElement &aLabel, const QString &) {
                    aLabel.setValue(0);
                    return QString();
                });
            } else {
                e = &accountAmount(b, code, rect, l.rule == L::CR ? CellDefaultKind::CR : CellDefaultKind::DB);
            }
            e->font(kFontPt, isTotal).align(Qt::AlignRight | Qt::AlignVCenter);
            order << code;
        }
        if (l.number == 640) {
            const QRectF cell = grid.cellRect(r, 0);
            plainLabel(b, QStringLiteral("QRLabel27"), QRectF(width - table.lineColumnMm, cell.top(), table.lineColumnMm, cell.height()),
                       QStringLiteral("640"), [](const QString &) { return QStringLiteral("640"); })
                .font(kFontPt)
                .align(Qt::AlignCenter);
        }
    }
    b.definition().evaluationOrder = order;
}

}  // namespace zel
