#include "printing/layouts/rep_ch25.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

constexpr int kGrandTotal = 13;
const QList<int> kDepreciable{1, 2, 3, 4, 5};
const QList<int> kNonDepreciable{7, 8, 9, 10, 11};

// The label of column aColumn (1 to 7) of row aRow: stored cells ch25_r_c, the computed columns
// col5_r and col7_r; on a total line (6, 12, 13) columns 3, 4 and 6 take the cell numbering of
// the line's first three labels (ch25_6_1, ch25_6_2, ch25_6_6).
QString Cell(int aRow, int aColumn) {
    const bool total = aRow == 6 || aRow == 12 || aRow == kGrandTotal;
    if (aColumn == 5 || aColumn == 7) return QStringLiteral("col%1_%2").arg(aColumn).arg(aRow);
    const int last = total && aColumn != 6 ? aColumn - 2 : aColumn;
    return QStringLiteral("ch25_%1_%2").arg(aRow).arg(last);
}

// Row of the table of the asset or total row aRow (the two section captions take rows 0 and 7).
int TableRowOf(int aRow) { return aRow + (aRow >= 7 ? 1 : 0); }

}  // namespace

void TRepCH25::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان اعادة التخمين / التقييم");
    page.headerCaption = QStringLiteral("ش 25");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 240);
    b.text(QStringLiteral("Subtitle1"), QRectF(20, 0, width - 40, 6), QStringLiteral("ربح التحسين الخاضع لضريبة الدخل"))
        .font(11, true)
        .align(Qt::AlignCenter);
    b.text(QStringLiteral("Subtitle2"), QRectF(20, 6, width - 40, 5), QStringLiteral("المادة 45 من قانون ضريبة الدخل"))
        .font(9)
        .align(Qt::AlignCenter);

    TableSpec table;
    table.prefix = QStringLiteral("T25_");
    table.headingHeightMm = 20;
    table.rowHeightMm = 6.5;
    const auto text = [](const QString &aHeading, const char *aNumber, qreal aWeight) {
        return TableColumn{{{aHeading}}, QString::fromLatin1(aNumber), aWeight};
    };
    const auto amount = [](const QString &aHeading, const char *aNumber, qreal aWeight) {
        return TableColumn{{{aHeading}}, QString::fromLatin1(aNumber), aWeight, &LabelNumPrint};
    };
    table.columns = {
        text(QStringLiteral("رمز الفئة"), "(1)", 1.2),
        text(QStringLiteral("اسم الأصل"), "(2)", 2.4),
        amount(QStringLiteral("التكلفة التاريخية في القيود"), "(3)", 1.6),
        amount(QStringLiteral("قيمة الإستهلاكات الجائز تنزيلها حتى تاريخ إعادة التخمين/التقييم"), "(4)", 1.8),
        amount(QStringLiteral("القيمة الدفترية الصافية للأصل"), "(5)", 1.6),
        amount(QStringLiteral("قيمة الأصل بعد اعادة التخمين / التقييم"), "(6)", 1.8),
        amount(QStringLiteral("فرق اعادة التخمين / التقييم"), "(7)", 1.6),
    };
    const auto section = [&table](const QString &aCaption) {
        TableRow r;
        r.caption = aCaption;
        r.captionSpan = 7;
        table.rows.append(r);
    };
    const auto assets = [&table](const QList<int> &aRows) {
        for (int row : aRows) {
            TableRow r;
            for (int column = 1; column <= 7; ++column)
                r.cells.append(column == 5 || column == 7 ? QString() : Cell(row, column));
            table.rows.append(r);
        }
    };
    const auto total = [&table](const char *aLine, const QString &aCaption) {
        TableRow r;
        r.line = QString::fromLatin1(aLine);
        r.caption = aCaption;
        r.captionSpan = 2;
        table.rows.append(r);
    };
    section(QStringLiteral("أصول قابلة للاستهلاك"));
    assets(kDepreciable);
    total("270", QStringLiteral("مجموع"));
    section(QStringLiteral("أصول غير قابلة للاستهلاك"));
    assets(kNonDepreciable);
    total("290", QStringLiteral("مجموع"));
    total("300", QStringLiteral("المجموع"));
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 13, width, 0));

    // The computed labels: each takes the Values printed before it in the pass.
    QStringList order;
    const auto add = [&](int aRow, int aColumn, std::function<TAmount()> aFormula) {
        computed(b, Cell(aRow, aColumn), grid.cellRect(TableRowOf(aRow), aColumn - 1).adjusted(1, 0.3, -1, -0.3),
                 std::move(aFormula))
            .font(table.fontPt, aRow == 6 || aRow == 12 || aRow == kGrandTotal);
    };
    const auto rowOrder = [&order](int aRow) {
        for (int column = 1; column <= 7; ++column) order.append(Cell(aRow, column));
    };
    const auto assetRows = [&](const QList<int> &aRows) {
        for (int row : aRows) {
            add(row, 5, [this, row] { return valueOf(Cell(row, 3)) - valueOf(Cell(row, 4)); });
            // A write-down prints as a negative difference on every row.
            add(row, 7, [this, row] { return valueOf(Cell(row, 6)) - valueOf(Cell(row, 5)); });
            rowOrder(row);
        }
    };
    const auto totalRow = [&](int aRow, const QList<int> &aRows) {
        for (int column = 3; column <= 7; ++column) {
            QStringList cells;
            for (int row : aRows) cells.append(Cell(row, column));
            add(aRow, column, [this, cells] { return sumOf(cells); });
        }
        for (int column = 3; column <= 7; ++column) order.append(Cell(aRow, column));
    };
    assetRows(kDepreciable);
    totalRow(6, kDepreciable);
    assetRows(kNonDepreciable);
    totalRow(12, kNonDepreciable);
    totalRow(kGrandTotal, {6, 12});
    // QRLa54 lies over the line number 270 and prints nothing.
    const QRectF line270 = grid.cellRect(TableRowOf(6), 0);
    plainLabel(b, QStringLiteral("QRLa54"),
               QRectF(width - table.lineColumnMm, line270.top(), table.lineColumnMm, line270.height()), QString(),
               [](const QString &) { return QString(); });

    // The date of the revaluation.
    qreal y = grid.bottom() + 4;
    b.text(QStringLiteral("DateCaption"), QRectF(width - 80, y, 80, 6),
           QStringLiteral("ـ تاريخ اجراء عملية اعادة التخمين / التقييم"))
        .font(9, true);
    label(b, QStringLiteral("ch25_14_1"), QRectF(width - 125, y, 40, 6), &LabelCaptionDatePrint).font(9).align(Qt::AlignCenter);
    b.text(QStringLiteral("DateParts"), QRectF(width - 125, y + 6, 40, 5), QStringLiteral("اليوم الشهر السنة"))
        .font(7)
        .align(Qt::AlignCenter);

    // The use of the difference: lines 310 to 330 under column (8).
    y += 13;
    b.text(QStringLiteral("UseTitle"), QRectF(width - 56, y, 56, 6), QStringLiteral("وجهة استعمال فروقات اعادة التخمين"))
        .font(10, true);
    b.text(QStringLiteral("UseColon"), QRectF(width - 60, y, 4, 6), QStringLiteral(":")).font(10, true);
    TableSpec use;
    use.prefix = QStringLiteral("T25U_");
    use.headingHeightMm = 0;
    use.rowHeightMm = 7;
    use.captionWeight = 3.5;
    use.columns = {TableColumn{{}, QStringLiteral("(8)"), 1, &LabelNumPrint}};
    const auto useLine = [&use](const char *aLine, const QString &aCaption, const QString &aCell) {
        TableRow r;
        r.line = QString::fromLatin1(aLine);
        r.caption = aCaption;
        if (!aCell.isEmpty()) r.cells = {aCell};
        use.rows.append(r);
    };
    useLine("310", QStringLiteral("ـ المبلغ المستعمل"), QStringLiteral("ch25_15_1"));
    useLine("320", QStringLiteral("ـ الضريبة المتوجبة على فروقات اعادة التخمين / التقييم"), QStringLiteral("ch25_15_2"));
    useLine("330", QStringLiteral("ـ رصيد فرق اعادة التخمين غير المستعمل"), QString());
    const TableGeometry useGrid = use.addTo(*this, b, QRectF(width - 150, y + 7, 150, 0));
    computed(b, QStringLiteral("ch25_16_2"), useGrid.cellRect(2, 0).adjusted(1, 0.3, -1, -0.3), [this] {
        return valueOf(Cell(kGrandTotal, 7)) - valueOf(QStringLiteral("ch25_15_1"));
    }).font(use.fontPt, true);

    y = useGrid.bottom() + 3;
    b.text(QStringLiteral("UseCaption"), QRectF(width - 35, y, 35, 6), QStringLiteral("ـ وجهة الاستعمال")).font(9, true);
    label(b, QStringLiteral("ch25_16_1"), QRectF(0, y, width - 37, 6), &LabelStrPrint).font(9);
    b.shape(QStringLiteral("UseRule1"), report::ShapeKind::HorizontalLine, QRectF(0, y + 6, width - 37, 0))
        .pen(QPen(Qt::black, 0.2, Qt::DotLine));
    label(b, QStringLiteral("ch25_17_1"), QRectF(0, y + 7, width - 37, 6), &LabelStrPrint).font(9);
    b.shape(QStringLiteral("UseRule2"), report::ShapeKind::HorizontalLine, QRectF(0, y + 13, width - 37, 0))
        .pen(QPen(Qt::black, 0.2, Qt::DotLine));
    order << QStringLiteral("ch25_14_1") << QStringLiteral("ch25_15_1") << QStringLiteral("ch25_15_2")
          << QStringLiteral("ch25_16_2") << QStringLiteral("ch25_16_1") << QStringLiteral("ch25_17_1");
    b.definition().evaluationOrder = order;

    // The notes.
    y += 17;
    b.text(QStringLiteral("NoteTitle"), QRectF(width - 25, y, 25, 5), QStringLiteral(":ملاحظة ")).font(9, true);
    b.text(QStringLiteral("Note1Number"), QRectF(width - 8, y + 6, 8, 5), QStringLiteral("1-")).font(9);
    b.text(QStringLiteral("Note1"), QRectF(0, y + 6, width - 10, 10),
           QStringLiteral("لا يخضع ربح التحسين لضريبة الدخل في حال استعمل في تغطية خسائر مقبولة ضريبياً ضمن حدود ما يستعمل منه "
                          "لتغطية هذه الخسائر أو في حال بقي مستقلا في حساب خاص في كل من جانبي الأصول و الخصوم من الميزانية"))
        .font(9)
        .wrap();
    b.text(QStringLiteral("Note1Stop"), QRectF(0, y + 11, 3, 5), QStringLiteral(".")).font(9);
    b.text(QStringLiteral("Note2Number"), QRectF(width - 8, y + 17, 8, 5), QStringLiteral("2-")).font(9);
    b.text(QStringLiteral("Note2"), QRectF(0, y + 17, width - 10, 5),
           QStringLiteral(".يرفق مع هذا البيان موافقة الدائرة المالية المختصة على وجهة الاستعمال"))
        .font(9);
}

}  // namespace zel
