#include "printing/layouts/rep_ch22.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

constexpr int kColumns = 4;

QString Cell(int aLine, int aColumn) { return QStringLiteral("CH22_%1_%2").arg(aLine).arg(aColumn); }

bool IsHolding(const PrintContext &aContext) { return aContext.companyType == QLatin1Char('H'); }

// One line of the table: its box, caption and mark, the cell line number (0 for a caption-only
// line) and whether its cells are stored or computed.
struct Line22 {
    const char *box;
    QString caption;
    QString mark;
    int cells = 0;
    bool stored = true;
};

Line22 Caption(const QString &aCaption) { return Line22{"", aCaption, QString(), 0, true}; }
Line22 Stored(const char *aBox, const QString &aCaption, int aCells, const QString &aMark) {
    return Line22{aBox, aCaption, aMark, aCells, true};
}
Line22 Computed(const char *aBox, const QString &aCaption, int aCells, const QString &aMark) {
    return Line22{aBox, aCaption, aMark, aCells, false};
}

}  // namespace

TAmount TRepCh22::GetLocationAmount(const QString &aLocation) {
    if (context().cells) return zel::GetLocationAmount(*context().cells, aLocation.toUpper());
    CellCursors cursors;
    cursors.TblAccCmpnt = &cells();
    const CellContext own(cursors, context().run().PrintYear.trimmed());
    return zel::GetLocationAmount(own, aLocation.toUpper());
}

void TRepCh22::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان مقارنة بوجهة تخصيص النتائج وبالتغييرات الحاصلة في الرساميل الخاصة");
    page.headerCaption = QStringLiteral("ش 22");
    page.addTo(*this, b);
    b.definition().element(QStringLiteral("Title")).font(11, true).wrap();

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 235);

    const QString minus = QStringLiteral(": يطرح"), plus = QStringLiteral(": يضاف"), signs = QStringLiteral("(-\\+)");
    const QList<Line22> lines = {
        Caption(QStringLiteral("أ- التغييرات الحاصلة في النتائج")),
        Stored("200", QStringLiteral("النتيجة المحاسبية الصافية بعد الضريبة"), 2, QString()),
        Caption(minus),
        Stored("210", QStringLiteral("احتياطي قانوني"), 3, QString()),
        Stored("220", QStringLiteral("احتياطي نظامي و تعاقدي"), 4, QString()),
        Stored("230", QStringLiteral("احتياطيات أخرى"), 5, QString()),
        Computed("250", QStringLiteral("نتيجة الدورة المالية قبل ضم النتائج المدورة"), 6, QString()),
        Caption(plus),
        Stored("260", QStringLiteral("النتيجة المدورة"), 7, signs),
        Stored("270", QStringLiteral("تعديلات سنوات سابقة"), 8, QStringLiteral("(*)") + QLatin1Char(' ') + signs),
        Computed("275", QStringLiteral("رصيد النتائج"), 9, QString()),
        Caption(minus),
        Stored("280", QStringLiteral("الأموال المأخوذة من الاحتياطيات و الأرباح لرفع رأس المال"), 10, QString()),
        Stored("290", QStringLiteral("الأموال المأخوذة من الاحتياطيات لإسترداد أسهم"), 11, QString()),
        Stored("300", QStringLiteral("أنصبة الأرباح المخصصة للتوزيع"), 12, QString()),
        Stored("310", QStringLiteral("توزيعات أخرى"), 13, QString()),
        Computed("320", QStringLiteral("النتيجة الصافية المدورة للدورة المالية اللاحقة (1)"), 14, QString()),
        Caption(QStringLiteral("ب- التغييرات الحاصلة في رأس المال وعلاواته")),
        Stored("410", QStringLiteral("رأس المال الإسمي و علاوات الإصدار"), 15, QString()),
        Stored("420", QStringLiteral("الزيادات الطارئة على رأس المال +"), 16, QString()),
        Stored("430", QStringLiteral("التخفيضات الطارئة على رأس المال -"), 17, QString()),
        Stored("440", QStringLiteral("فروقات اعادة تخمين الاصول +"), 18, QString()),
        Stored("450", QStringLiteral("حسابات المساهمين الدائنة على رأس المال +"), 19, QString()),
        Stored("460", QStringLiteral("حسابات المساهمين المدينة على رأس المال -"), 20, QString()),
        Computed("490", QStringLiteral(" = مقدار رأس المال والعلاوات بعد التعديلات أعلاه (2)"), 21, QString()),
        Caption(QStringLiteral("ج- التغييرات الحاصلة في الاحتياطيات")),
        Stored("510", QStringLiteral("مجموع الاحتياطيات في أول الدورة المالية"), 22, QString()),
        Stored("520", QStringLiteral("مجموع مخصصات الاحتياطيات المحولة من النتيجة +"), 23, QString()),
        Stored("530", QStringLiteral("المقتطع من الاحتياطيات لرفع رأس المال -"), 24, QString()),
        Stored("540", QStringLiteral("المقتطع من الاحتياطيات لإسترداد أسهم -"), 25, QString()),
        Computed("590", QStringLiteral("رصيد الاحتياطات في نهاية الدورة ="), 26, QStringLiteral("(3)")),
        Computed("600", QString(), 27, QString()),
    };

    // The year heads: "الدورة المالية" over the four columns, then "سنة " and the year of each.
    constexpr qreal kTop = 8, kHeading = 14;
    TableSpec table;
    table.prefix = QStringLiteral("T22_");
    table.headingHeightMm = kHeading;
    table.rowHeightMm = 5.6;
    table.captionWeight = 3.2;
    table.fontPt = 7.5;
    for (int c = 1; c <= kColumns; ++c) {
        TableColumn column{{}, QStringLiteral("(%1)").arg(c), 1, &LabelNumPrint};
        column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        table.columns.append(column);
    }
    QList<int> rowOf(28, -1);
    for (const Line22 &line : lines) {
        TableRow r;
        r.line = QString::fromLatin1(line.box);
        r.caption = line.caption;
        r.mark = line.mark;
        if (line.cells > 0) rowOf[line.cells] = static_cast<int>(table.rows.size());
        if (line.stored && line.cells > 0)
            for (int c = 1; c <= kColumns; ++c) r.cells.append(Cell(line.cells, c));
        table.rows.append(r);
    }
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, kTop, width, 0));

    const QRectF first = grid.cellRect(0, 0), last = grid.cellRect(0, kColumns - 1);
    b.text(QStringLiteral("FiscalYears"), QRectF(last.left(), kTop, first.right() - last.left(), kHeading / 2),
           QStringLiteral("الدورة المالية"))
        .font(9, true)
        .align(Qt::AlignCenter);
    b.shape(QStringLiteral("FiscalYearsRule"), report::ShapeKind::HorizontalLine,
            QRectF(last.left(), kTop + kHeading / 2, first.right() - last.left(), 0));
    // Line 270's two marks take the room they need at the caption's left end.
    report::ReportElement &marks = b.definition().element(QStringLiteral("T22_Mark%1").arg(rowOf[8] + 1));
    marks.setRect(QRectF(marks.rect().topLeft(), QSizeF(14, marks.rect().height())));
    // The rules between the year columns start under the heading they share.
    for (int c = 2; c <= kColumns; ++c) {
        report::ReportElement &rule = b.definition().element(QStringLiteral("T22_HeadCol%1").arg(c));
        const QRectF r = rule.rect();
        rule.setRect(QRectF(r.left(), kTop + kHeading / 2, r.width(), r.bottom() - kTop - kHeading / 2));
    }
    for (int c = 1; c <= kColumns; ++c) {
        const QRectF cell = grid.cellRect(0, c - 1);
        const qreal y = kTop + kHeading / 2;
        b.text(QStringLiteral("YearCaption%1").arg(c), QRectF(cell.right() - 9, y, 8, kHeading / 2), QStringLiteral("سنة "))
            .font(8, true);
        label(b, Cell(1, c), QRectF(cell.left() + 0.5, y, cell.width() - 10, kHeading / 2), &LabelStrPrint)
            .font(8)
            .align(Qt::AlignCenter);
    }

    // The computed labels, column by column, each after the Values it reads.
    const auto add = [&](int aLine, int aColumn, std::function<TAmount()> aFormula) {
        computed(b, Cell(aLine, aColumn), grid.cellRect(rowOf[aLine], aColumn - 1).adjusted(1, 0.3, -1, -0.3),
                 std::move(aFormula))
            .font(table.fontPt, true)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    };
    for (int c = 1; c <= kColumns; ++c) {
        const auto v = [this, c](int aLine) { return valueOf(Cell(aLine, c)); };
        const auto stored = [this, c](int aLine) { return GetLocationAmount(QStringLiteral("ch22_%1_%2").arg(aLine).arg(c)); };
        add(6, c, [v] { return v(2) - v(3) - v(4) - v(5); });
        add(9, c, [v] { return v(6) + v(7) + v(8); });
        add(14, c, [v] { return v(9) - v(10) - v(11) - v(12) - v(13); });
        // Line 410 comes from the stored cell itself, 420 to 460 from the labels.
        add(21, c, [v, stored] { return stored(15) + v(16) - v(17) + v(18) + v(19) - v(20); });
        add(26, c, [stored] { return stored(22) + stored(23) - stored(24) - stored(25); });
        add(27, c, [v] { return v(14) + v(21) + v(26); });
    }

    // Line 600 and its notes by company type.
    plainLabel(b, QStringLiteral("QRLabel61"), grid.captionRect(rowOf[27]).adjusted(0, 0, -1, 0),
               QStringLiteral("صافي رصيد حقوق المساهمين ="),
               [this](const QString &) {
                   return IsHolding(context()) ? QStringLiteral("صافي رصيد الرساميل الخاصة=")
                                               : QStringLiteral("صافي رصيد حقوق المساهمين =");
               })
        .font(table.fontPt, true);
    qreal y = grid.bottom() + 1.5;
    plainLabel(b, QStringLiteral("QRLabel81"), QRectF(last.left(), y, first.right() - last.left(), 5),
               QStringLiteral("(4) = (1) + (2) + (3)"),
               [this](const QString &) {
                   return IsHolding(context()) ? QStringLiteral("(4)**") : QStringLiteral("(4) = (1) + (2) + (3)");
               })
        .font(8)
        .align(Qt::AlignCenter);
    y += 6;
    b.text(QStringLiteral("NoteMark270"), QRectF(width - 12, y, 12, 5), QStringLiteral("=(*)")).font(8);
    b.text(QStringLiteral("Note270"), QRectF(0, y, width - 13, 5),
           QStringLiteral("تعديلات ناتجة عن تغيير في السياسات المحاسبية  أو عن تصحيح أخطاء محاسبية"))
        .font(8);
    y += 6;
    const auto holdingOnly = [this](const QString &aText) { return IsHolding(context()) ? aText : QString(); };
    plainLabel(b, QStringLiteral("QRLabel1"), QRectF(width - 12, y, 12, 5), QStringLiteral("(**)"), holdingOnly).font(8);
    plainLabel(b, QStringLiteral("QRLabel82"), QRectF(width - 50, y, 37, 5), QStringLiteral("4= 1+2+3"), holdingOnly).font(8);
}

}  // namespace zel
