#include "printing/layouts/rep_ch23.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

constexpr int kColumns = 9;
const QList<int> kDepreciable{1, 2, 3, 4, 5};
const QList<int> kNonDepreciable{7, 8, 9, 10};
constexpr int kDepreciableTotal = 6, kNonDepreciableTotal = 11, kGrandTotal = 12;

bool IsHolding(const PrintContext &aContext) { return aContext.companyType == QLatin1Char('H'); }

const QString kTaxNoteCompany =
    QStringLiteral(".تحتسب الضريبة بعد أن ينزل من ربح التحسين ما يستعمل منه في إطفاء الخسائر اللاحقة بالشركة");
const QString kTaxNoteEstablishment =
    QStringLiteral(".تحتسب الضريبة بعد أن ينزل من ربح التحسين ما يستعمل منه في إطفاء الخسائر اللاحقة بالمؤسسة");

// What one page declares: its cell prefix ("ch23_", "ch232_") and its column-5 heading.
struct Page23 {
    QString prefix;
    QString column5;
    QString total310;
    bool first = true;
};

struct Grid23 {
    TableGeometry grid;
    qreal fontPt = 0;
};

// Row of the table of an asset or total row (the two section captions take rows 0 and 7).
int TableRowOf(int aRow) { return aRow + (aRow >= 7 ? 1 : 0); }

// The title, the grid with its stored labels, and the computed labels of the grid and of line 310.
Grid23 DeclareGrid(PrintLayout &aLayout, report::ReportBuilder &b, const Page23 &aPage, LabelFamily aAmounts) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = QStringLiteral("بيان التفرغ عن أصول ");
    page.headerCaption = QStringLiteral("ش 23/ت");
    page.addTo(aLayout, b);
    const qreal width = b.widthMm();
    // The title ends with the named element QRName, which the print routine fills.
    report::ReportElement &title = b.definition().element(QStringLiteral("Title"));
    title.setRect(QRectF(width / 2 - 8, 20, width / 2 - 2, 8)).align(Qt::AlignLeft | Qt::AlignVCenter);
    const auto inTitle = [&b, band = title.band()](const QString &aName, const QRectF &aRect, const QString &aCaption) -> report::ReportElement & {
        report::ReportElement &e =
            b.definition().add(std::make_unique<report::ReportElement>(aName, report::ElementKind::StaticText, band, aRect));
        e.setCaption(aCaption);
        return e;
    };
    inTitle(QStringLiteral("QRName"), QRectF(10, 20, width / 2 - 19, 8), QStringLiteral("ثابتة"))
        .font(14, true)
        .align(Qt::AlignRight | Qt::AlignVCenter);
    inTitle(QStringLiteral("QRLabel32"), QRectF(0, 14, 34, 5), aPage.first ? QStringLiteral("صفحة 1\\2") : QStringLiteral("صفحة 2\\2"))
        .font(9)
        .align(Qt::AlignCenter);

    b.band(report::BandKind::Detail, 150);
    const auto cell = [prefix = aPage.prefix](int aRow, int aColumn) { return prefix + QStringLiteral("%1_%2").arg(aRow).arg(aColumn); };

    TableSpec table;
    table.prefix = aPage.first ? QStringLiteral("T23_") : QStringLiteral("T232_");
    table.headingHeightMm = 18;
    table.rowHeightMm = 6;
    table.fontPt = 7.5;
    const auto text = [](const QString &aHeading, int aNumber, qreal aWeight) {
        TableColumn c{{{aHeading}}, QStringLiteral("(%1)").arg(aNumber), aWeight};
        c.alignment = Qt::AlignCenter;
        return c;
    };
    const auto amount = [aAmounts](const QString &aHeading, int aNumber) {
        TableColumn c{{}, QStringLiteral("(%1)").arg(aNumber), 1.3, aAmounts};
        if (!aHeading.isEmpty()) c.heading = {{aHeading}};
        c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        return c;
    };
    table.columns = {
        text(QStringLiteral("رمز الفئة"), 1, 0.8),
        text(QStringLiteral("اسم الأصل"), 2, 2.2),
        text(QStringLiteral("تاريخ الشراء"), 3, 1.1),
        amount(QStringLiteral("قيمة الادخال في القيود"), 4),
        amount(QString(), 5),  // its heading is QRLabel5
        amount(QStringLiteral("القيمة الدفترية الصافية للأصل"), 6),
        amount(QStringLiteral("مصاريف التفرغ"), 7),
        amount(QStringLiteral("ايرادات التفرغ"), 8),
        amount(QStringLiteral("الربح أو الخسارة"), 9),
    };
    const auto section = [&table](const QString &aCaption) {
        TableRow r;
        r.caption = aCaption;
        r.captionSpan = kColumns;
        table.rows.append(r);
    };
    const auto assets = [&](const QList<int> &aRows) {
        for (int row : aRows) {
            TableRow r;
            for (int column = 1; column <= kColumns; ++column)
                r.cells.append(column == 6 || column == 9 ? QString() : cell(row, column));
            table.rows.append(r);
        }
    };
    const auto total = [&table](const char *aLine, const QString &aCaption) {
        TableRow r;
        r.line = QString::fromLatin1(aLine);
        r.caption = aCaption;
        r.captionSpan = 3;
        table.rows.append(r);
    };
    section(QStringLiteral("أصول قابلة للإستهلاك"));
    assets(kDepreciable);
    total("270", QStringLiteral("مجموع"));
    section(QStringLiteral("أصول غير قابلة للإستهلاك"));
    assets(kNonDepreciable);
    total("290", QStringLiteral("مجموع"));
    total("300", QStringLiteral("المجموع العام"));
    constexpr qreal kTop = 7;
    const TableGeometry grid = table.addTo(aLayout, b, QRectF(0, kTop, width, 0));

    const QRectF column5 = grid.cellRect(1, 4);
    aLayout
        .plainLabel(b, QStringLiteral("QRLabel5"), QRectF(column5.left() + 0.5, kTop + 0.5, column5.width() - 1, table.headingHeightMm - 1),
                    aPage.column5,
                    [&aLayout, first = aPage.first](const QString &aCaption) {
                        return first && IsHolding(aLayout.context()) ? QStringLiteral("قيمة الاستهلاك حتى تاريخ التفرغ") : aCaption;
                    })
        .font(table.fontPt, true)
        .align(Qt::AlignCenter)
        .wrap();

    // The computed labels, each after the Values it reads: rows top to bottom, columns 4 to 9.
    const auto add = [&](const QString &aName, const QRectF &aRect, std::function<TAmount()> aFormula, bool aBold) {
        aLayout.computed(b, aName, aRect.adjusted(1, 0.3, -1, -0.3), std::move(aFormula))
            .font(table.fontPt, aBold)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    };
    const auto v = [&aLayout, cell](int aRow, int aColumn) { return aLayout.valueOf(cell(aRow, aColumn)); };
    const auto assetRows = [&](const QList<int> &aRows) {
        for (int row : aRows) {
            add(cell(row, 6), grid.cellRect(TableRowOf(row), 5), [v, row] { return v(row, 4) - v(row, 5); }, false);
            add(cell(row, 9), grid.cellRect(TableRowOf(row), 8), [v, row] { return -(v(row, 6) + v(row, 7) - v(row, 8)); },
                false);
        }
    };
    const auto totalRow = [&](int aRow, const QList<int> &aRows) {
        for (int column = 4; column <= kColumns; ++column)
            add(cell(aRow, column), grid.cellRect(TableRowOf(aRow), column - 1),
                [v, aRows, column] {
                    TAmount sum;
                    for (int row : aRows) sum += v(row, column);
                    return sum;
                },
                true);
    };
    assetRows(kDepreciable);
    totalRow(kDepreciableTotal, kDepreciable);
    assetRows(kNonDepreciable);
    totalRow(kNonDepreciableTotal, kNonDepreciable);
    totalRow(kGrandTotal, {kNonDepreciableTotal, kDepreciableTotal});

    // Line 310: the profit or loss on the depreciable assets alone.
    const QRectF value9 = grid.cellRect(1, 8);
    const qreal y = grid.bottom() + 2;
    const qreal numberLeft = width - table.lineColumnMm;
    b.shape(table.prefix + QStringLiteral("Box310"), report::ShapeKind::Frame, QRectF(numberLeft, y, table.lineColumnMm, 6));
    b.text(table.prefix + QStringLiteral("Line310"), QRectF(numberLeft, y, table.lineColumnMm, 6), QStringLiteral("310"))
        .font(table.fontPt, true)
        .align(Qt::AlignCenter);
    b.text(table.prefix + QStringLiteral("Caption310a"), QRectF(numberLeft - 22, y, 21, 6), QStringLiteral("إجمالي الربح"))
        .font(table.fontPt, true);
    b.text(table.prefix + QStringLiteral("Caption310b"), QRectF(value9.right() + 6, y, numberLeft - 23 - value9.right() - 6, 6),
           QStringLiteral("أو الخسارة) الناتج عن التفرغ عن أصول قابلة للإستهلاك) "))
        .font(table.fontPt, true);
    b.shape(aPage.total310 + QStringLiteral("Frame"), report::ShapeKind::Frame, QRectF(value9.left(), y, value9.width(), 6));
    add(aPage.total310, QRectF(value9.left(), y, value9.width(), 6), [v] { return v(kDepreciableTotal, 9); }, true);

    return {grid, table.fontPt};
}

}  // namespace

QString Ch23LabelNumPrint(LabelRun &aRun, const QString &aCaption) {
    if (IsHolding(aRun.context) && aRun.label.name() == QLatin1String("CH23_320_TOTAL")) return QString();
    return LabelNumPrint(aRun, aCaption);
}

void TRepCH23p1::declare(report::ReportBuilder &b) {
    Page23 page{QStringLiteral("ch23_"), QStringLiteral("قيمة الاستهلاك القانونية و المقبولة التنزيل حتى تاريخ التفرغ"),
                QStringLiteral("CH23_310_TOTAL"), true};
    const Grid23 g = DeclareGrid(*this, b, page, &Ch23LabelNumPrint);
    const qreal width = b.widthMm();
    const qreal font = g.fontPt;

    // Written by the print routine; a holding company prints none of the marks and notes.
    const auto unlessHolding = [this](const QString &aCaption) { return IsHolding(context()) ? QString() : aCaption; };
    const QRectF value9 = g.grid.cellRect(1, 8);
    const qreal y310 = g.grid.bottom() + 2;
    plainLabel(b, QStringLiteral("QRBottom1"), QRectF(value9.right() + 0.5, y310, 5, 6), QString(), unlessHolding).font(font, true);

    // Line 320: the tax due on the improvement gain.
    const qreal y = y310 + 8;
    const qreal numberLeft = width - 10;
    plainLabel(b, QStringLiteral("Label300"), QRectF(numberLeft, y, 10, 6), QStringLiteral("320"), unlessHolding)
        .font(font, true)
        .align(Qt::AlignCenter);
    plainLabel(b, QStringLiteral("QRLabel26"), QRectF(value9.right() + 6, y, numberLeft - value9.right() - 7, 6),
               QStringLiteral("الضريبة المتوجبة على ربح التحسين"), unlessHolding)
        .font(font, true);
    plainLabel(b, QStringLiteral("QRLabel35"), QRectF(value9.right() + 0.5, y, 5, 6), QStringLiteral("**"), unlessHolding)
        .font(font, true);
    b.shape(QStringLiteral("CH23_320_TOTALFrame"), report::ShapeKind::Frame, QRectF(value9.left(), y, value9.width(), 6));
    label(b, QStringLiteral("CH23_320_TOTAL"), QRectF(value9.left() + 1, y + 0.3, value9.width() - 2, 5.4), &Ch23LabelNumPrint)
        .font(font, true)
        .align(Qt::AlignLeft | Qt::AlignVCenter);

    // The notes of the marks.
    qreal note = y + 9;
    plainLabel(b, QStringLiteral("QRBottom2"), QRectF(width - 6, note, 6, 5), QString(), unlessHolding).font(8, true);
    plainLabel(b, QStringLiteral("QRBottom"), QRectF(40, note, width - 47, 5),
               QStringLiteral("ينقل المبلغ الى البيان ش 1 ص 3/3 ويدون في الخانات المخصصة"), unlessHolding)
        .font(8);
    note += 6;
    plainLabel(b, QStringLiteral("QRLabel37"), QRectF(width - 6, note, 6, 5), QStringLiteral("**"), unlessHolding).font(8, true);
    plainLabel(b, QStringLiteral("QRLabel36"), QRectF(40, note, width - 47, 5), kTaxNoteCompany,
               [this](const QString &) {
                   if (IsHolding(context())) return QString();
                   return context().companyType == QLatin1Char('A') ? kTaxNoteEstablishment : kTaxNoteCompany;
               })
        .font(8);
    plainLabel(b, QStringLiteral("QRLabel23"), QRectF(0, note, 3, 5), QStringLiteral("."), unlessHolding).font(8);
    b.definition().element(QStringLiteral("QRLabel32")).onPrint([unlessHolding](report::ReportElement &, const QString &aCaption) {
        return unlessHolding(aCaption);
    });

    b.definition().beforePrint = [this] { ShowLine320(); };
}

void TRepCH23p1::ShowLine320() {
    const bool shown = !IsHolding(context());
    element(QStringLiteral("CH23_320_TOTAL")).setVisible(shown);
    element(QStringLiteral("Label300")).setVisible(shown);
    report::ReportElement &frame = element(QStringLiteral("CH23_320_TOTALFrame"));
    frame.setVisible(shown);
    if (!shown) {
        frame.style().pen.setColor(Qt::white);
        element(QStringLiteral("Label300")).style().pen.setColor(Qt::white);
    }
}

void TRepCH23p2::declare(report::ReportBuilder &b) {
    Page23 page{QStringLiteral("ch232_"), QStringLiteral("قيمة الاستهلاك المعتمدة من قبل المكلف حتى تاريخ التفرغ"),
                QStringLiteral("CH232_310_TOTAL"), false};
    DeclareGrid(*this, b, page, &LabelNumPrint);
}

}  // namespace zel
