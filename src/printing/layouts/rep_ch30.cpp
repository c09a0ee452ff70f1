#include "printing/layouts/rep_ch30.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

constexpr qreal kNameWeight = 2.4;
constexpr qreal kRegistrationWeight = 1.8;
constexpr qreal kAmountWeight = 1.6;

QString C30(int aRow, int aColumn) { return QStringLiteral("Ch30_%1_%2").arg(aRow).arg(aColumn); }

TableColumn AmountColumn() {
    return TableColumn{{{QStringLiteral("المبلغ المدفوع ل.ل")}}, QStringLiteral("(1)"), kAmountWeight, &LabelNumPrint};
}

TableSpec Section(const QString &aPrefix, const QList<QStringList> &aHeading, bool aRegistrations) {
    TableSpec table;
    table.prefix = aPrefix;
    table.headingHeightMm = 8;
    table.numberHeightMm = 4;
    table.rowHeightMm = 5;
    table.columns.append(TableColumn{aHeading, QString(), aRegistrations ? kNameWeight : kNameWeight + kRegistrationWeight});
    if (aRegistrations)
        table.columns.append(TableColumn{{{QStringLiteral("رقم التسجيل")}, {QStringLiteral("(لدى وزارة المالية)")}},
                                         QString(),
                                         kRegistrationWeight,
                                         &LabelRegistStrPrint});
    table.columns.append(AmountColumn());
    return table;
}

}  // namespace

void TRepCH30::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالهبات والتبرعات والهدايا");
    page.headerCaption = QStringLiteral("ش 30");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 243);

    // One section: its rows of beneficiary, registration (sections 2 and 3) and amount, then its
    // total line, computed from the amounts printed just before it.
    qreal y = 0;
    const auto section = [&](const QString &aPrefix, const QList<QStringList> &aHeading, int aFirst, int aLast, const char *aLine,
                             const QString &aTotal) {
        const bool registrations = aFirst > 6;
        TableSpec table = Section(aPrefix, aHeading, registrations);
        QStringList amounts;
        for (int row = aFirst; row <= aLast; ++row) {
            TableRow r;
            r.cells.append(C30(row, 1));
            if (registrations) r.cells.append(C30(row, 2));
            r.cells.append(C30(row, registrations ? 3 : 2));
            amounts.append(r.cells.last());
            table.rows.append(r);
        }
        TableRow total;
        total.line = QString::fromLatin1(aLine);
        total.caption = QStringLiteral("المجموع");
        total.captionSpan = registrations ? 2 : 1;
        table.rows.append(total);
        const TableGeometry grid = table.addTo(*this, b, QRectF(0, y, width, 0));
        const int totalRow = aLast - aFirst + 1;
        computed(b, aTotal, grid.cellRect(totalRow, table.columns.size() - 1).adjusted(1, 0.3, -1, -0.3), [this, amounts] {
            return sumOf(amounts);
        }).font(table.fontPt, true);
        y = grid.bottom() + 2;
        return grid.cellRect(totalRow, 0);
    };
    const QRectF line200 = section(QStringLiteral("T30A_"), {{QStringLiteral("الدولة اللبنانية : الوزارة أو المؤسسة العامة")}}, 1,
                                   6, "200", QStringLiteral("Ch30_Sum1"));
    // QRLabel24 lies over the line number 200 and prints nothing.
    plainLabel(b, QStringLiteral("QRLabel24"), QRectF(width - 10, line200.top(), 10, line200.height()), QString(),
               [](const QString &) { return QString(); });
    section(QStringLiteral("T30B_"), {{QStringLiteral("مؤسسات ذات منفعة عامة")}, {QStringLiteral("(*)")}}, 7, 12, "220",
            QStringLiteral("Ch30_Sum2"));
    section(QStringLiteral("T30C_"), {{QStringLiteral("أفراد وجمعيات و مؤسسات أخرى")}}, 13, 28, "230",
            QStringLiteral("Ch30_Sum3"));

    // Presents in kind: two stored amounts, their total and the total of the page.
    TableSpec gifts;
    gifts.prefix = QStringLiteral("T30D_");
    gifts.headingHeightMm = 8;
    gifts.numberHeightMm = 4;
    gifts.rowHeightMm = 5;
    gifts.captionWeight = kNameWeight + kRegistrationWeight;
    gifts.captionHeading = QStringLiteral("هدايا عينية");
    gifts.columns = {AmountColumn()};
    const auto giftLine = [&gifts](const char *aLine, const QString &aCaption, const QString &aCell) {
        TableRow r;
        r.line = QString::fromLatin1(aLine);
        r.caption = aCaption;
        if (!aCell.isEmpty()) r.cells = {aCell};
        gifts.rows.append(r);
    };
    giftLine("240", QStringLiteral("هدايا عينية مقبولة ضريبياً"), QStringLiteral("Ch30_Sum4"));
    giftLine("250", QStringLiteral("هدايا غير مقبولة ضريبياً"), QStringLiteral("Ch30_Sum5"));
    giftLine("260", QString(), QString());
    giftLine("270", QStringLiteral("مجموع الهبات والتبرعات والهدايا"), QString());
    const TableGeometry grid = gifts.addTo(*this, b, QRectF(0, y, width, 0));
    // The sub-totals' captions at the left of the caption column.
    const QList<std::pair<QString, QString>> sums{{QStringLiteral("المجموع"), QStringLiteral("(1)")},
                                                  {QStringLiteral("المجموع"), QStringLiteral("(2)")},
                                                  {QStringLiteral("المجموع"), QStringLiteral("(1) + (2)")}};
    for (int i = 0; i < sums.size(); ++i) {
        const QRectF caption = grid.captionRect(i);
        b.text(QStringLiteral("GiftSum%1").arg(i + 1), QRectF(caption.left() + 16, caption.top(), 20, caption.height()),
               sums[i].first)
            .font(gifts.fontPt, true);
        b.text(QStringLiteral("GiftSumMark%1").arg(i + 1), QRectF(caption.left() + 1, caption.top(), 15, caption.height()),
               sums[i].second)
            .font(gifts.fontPt)
            .align(Qt::AlignCenter);
    }
    const auto cell = [&grid](int aRow) { return grid.cellRect(aRow, 0).adjusted(1, 0.3, -1, -0.3); };
    computed(b, QStringLiteral("Ch30_Sum6"), cell(2), [this] {
        return valueOf(QStringLiteral("Ch30_Sum4")) + valueOf(QStringLiteral("Ch30_Sum5"));
    }).font(gifts.fontPt, true);
    // The page total includes the presents not accepted for tax.
    computed(b, QStringLiteral("Ch30_Sum7"), cell(3), [this] {
        return sumOf(
            {QStringLiteral("Ch30_Sum6"), QStringLiteral("Ch30_Sum2"), QStringLiteral("Ch30_Sum1"), QStringLiteral("Ch30_Sum3")});
    }).font(gifts.fontPt, true);

    const qreal notes = grid.bottom() + 2;
    b.text(QStringLiteral("NoteMark"), QRectF(width - 6, notes, 6, 5), QStringLiteral("*")).font(9, true);
    b.text(QStringLiteral("Note"), QRectF(0, notes, width - 8, 9),
           QStringLiteral(".يتعين على المكلف الحصول على ايصال من المتبرع له مع رقم تسجيله في وزارة المالية مطبوعاً على الايصالات، "
                          "كما يتعين عليه الحصول على صورة من مرسوم اكتساب المؤسسة صفة المنفعة العامة "))
        .font(8)
        .wrap();
}

}  // namespace zel
