#include "printing/layouts/rept_ch35.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

constexpr int kHolders = 17;    // printed rows 1 to 17, cells Ch35_2_n to Ch35_18_n
constexpr int kLines = 19;      // with the two lines of the various shareholders
constexpr qreal kFont = 9;

QString Cell(int aPrintedRow, int aColumn) { return QStringLiteral("Ch35_%1_%2").arg(aPrintedRow + 1).arg(aColumn); }

}  // namespace

QString TReptCH35::CH35_1_1Print(LabelRun &aRun, const QString &aCaption) {
    // During a print run the working year is the print year: the print options set both.
    return CheckX(aRun, aCaption);
}

void TReptCH35::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيـان توزيـع رأس المـال");
    page.headerCaption = QStringLiteral("ش 35");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 240);

    // The two boxes, the mark inside a framed square.
    const auto box = [&](const QString &aCaption, const QString &aCell, qreal aRight, const QString &aName) {
        b.text(aName, QRectF(aRight - 25, 2, 25, 7), aCaption).font(kFont + 1, true);
        b.shape(aName + QStringLiteral("Box"), report::ShapeKind::Frame, QRectF(aRight - 33, 2, 7, 7)).pen(QPen(Qt::black, 0.4));
        label(b, aCell, QRectF(aRight - 32.5, 2.5, 6, 6), &CH35_1_1Print).font(kFont + 1, true).align(Qt::AlignCenter);
    };
    box(QStringLiteral("مساهمون"), QStringLiteral("CH35_1_1"), width - 20, QStringLiteral("Shareholders"));
    box(QStringLiteral("شركاء"), QStringLiteral("CH35_1_2"), width - 80, QStringLiteral("Partners"));

    TableSpec table;
    table.prefix = QStringLiteral("T35_");
    table.headingHeightMm = 12;
    table.rowHeightMm = 8;
    table.lineColumnMm = 9;
    table.fontPt = kFont;
    const auto byCode = [](QList<QStringList> aHeading, qreal aWeight, LabelFamily aFamily, Qt::Alignment aAlignment) {
        TableColumn column{std::move(aHeading), QString(), aWeight, aFamily};
        column.alignment = aAlignment;
        column.key = LabelCellKey::CodeAlone;
        return column;
    };
    table.columns = {
        byCode({{QStringLiteral("الاســــــــم الثلاثي أو المؤسسة")}}, 3, &LabelStrPrint, Qt::AlignRight | Qt::AlignVCenter),
        byCode({{QStringLiteral("رقم التسجيل")}, {QStringLiteral("(لدى وزارة المالية)")}}, 2.3, &LabelRegistStrPrint, Qt::AlignCenter),
        byCode({{QStringLiteral("عدد الأسهم")}}, 1.5, &LabelNumPrint, Qt::AlignRight | Qt::AlignVCenter),
        TableColumn{{{QStringLiteral(" % نسبة")}, {QStringLiteral("الأسهم المملوكة")}}, QString(), 1.4},
    };
    for (int row = 1; row <= kHolders; ++row) {
        TableRow r;
        r.line = QString::number(row);
        r.cells = {Cell(row, 1), Cell(row, 2), Cell(row, 3)};
        table.rows.append(r);
    }
    const QString various[] = {QStringLiteral("مساهمون مختلفون: أسهم اسمية"), QStringLiteral("مساهمون مختلفون: أسهم  لحامله")};
    for (int row = kHolders + 1; row <= kLines; ++row) {
        TableRow r;
        r.line = QString::number(row);
        r.caption = various[row - kHolders - 1];
        r.captionSpan = 2;
        r.cells = {QString(), QString(), Cell(row, 3)};
        table.rows.append(r);
    }
    TableRow total;
    total.caption = QStringLiteral("المجموع العام");
    total.captionSpan = 2;
    table.rows.append(total);
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 12, width, 0));
    const auto cellRect = [&grid](int aRow, int aColumn) { return grid.cellRect(aRow, aColumn).adjusted(1, 0.3, -1, -0.3); };

    QStringList shares;
    for (int row = 1; row <= kLines; ++row) shares.append(Cell(row, 3));
    computed(b, QStringLiteral("Ch35_Sum1"), cellRect(kLines, 2), [this, shares] { return sumOf(shares); }).font(kFont, true);
    QStringList percentages, counts;
    // A share of all the holdings in percent: one quotient, rounded once.
    const auto share = [this](TAmount aCount) {
        const TAmount all = valueOf(QStringLiteral("Ch35_Sum1"));
        return all != TAmount() ? TAmount::fromQuotient(__int128(aCount.scaled()) * 100 * TAmount::kScale, all.scaled())
                                : TAmount();
    };
    for (int row = 1; row <= kLines; ++row) {
        const QString count = Cell(row, 3);
        percentages.append(Cell(row, 4));
        counts.append(count);
        computed(
            b, Cell(row, 4), cellRect(row - 1, 3), [this, count, share] { return share(valueOf(count)); }, QString(),
            PrintRule::FourDecimals)
            .font(kFont);
    }
    // The share of all the counts, not the sum of the rounded shares: three equal holders add up to 100.
    computed(b, QStringLiteral("Ch35_Sum2"), cellRect(kLines, 3), [this, counts, share] { return share(sumOf(counts)); },
             QString(), PrintRule::FourDecimals)
        .font(kFont, true);

    // Counts before their total, the total before the percentages, the percentages before theirs.
    QStringList order;
    for (int row = 1; row <= kHolders; ++row) order << Cell(row, 1) << Cell(row, 2) << Cell(row, 3);
    for (int row = kHolders + 1; row <= kLines; ++row) order << Cell(row, 3);
    order << QStringLiteral("Ch35_Sum1") << percentages << QStringLiteral("Ch35_Sum2");
    b.definition().evaluationOrder = order;

    const qreal notes = grid.bottom() + 4;
    b.text(QStringLiteral("Note1"), QRectF(0, notes, width, 10),
           QStringLiteral("ـ يذكر جميع الشركاء في الشركات المحدودة المسؤولية و المساهمين الرئيسيين في الشركات المساهمة و باقي "
                          "المساهمين يذكرون كمساهمين مختلفين"))
        .font(kFont)
        .wrap();
    b.text(QStringLiteral("Note2"), QRectF(0, notes + 11, width, 10),
           QStringLiteral("ـ في حال عدم وجود رقم تسجيل، يرجى ارفاق نموذج تعريف عن الشركاء أو المساهمين الرئيسيين"))
        .font(kFont)
        .wrap();
}

}  // namespace zel
