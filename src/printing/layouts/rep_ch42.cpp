#include "printing/layouts/rep_ch42.h"

#include "printing/print_page_template.h"

namespace zel {

namespace {

// One line of the page: an option with its mark, an option with a text, or a caption alone.
struct Option {
    QString number;   // "1 -"
    QString caption;
    QString cell;     // the mark or text label; none for a caption alone
    bool mark = true;
};

struct Group {
    QString heading;
    QString part;  // a sub-heading of the group; none when empty
    QList<Option> options;
};

}  // namespace

void TRepCH42::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.headerCaption = QStringLiteral("ف 42");
    page.addTo(*this, b);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 200);
    // The title that QRTitlePrint writes by company type (the print routine also writes it for type C).
    label(b, QStringLiteral("QRTitle"), QRectF(10, 0, width - 20, 9), &QRTitlePrint).font(14, true).align(Qt::AlignCenter);

    const QString specify = QStringLiteral("حدد");
    const QList<Group> groups{
        {QStringLiteral("تقييم المخزون"), QString(),
         {{QStringLiteral("1 -"), QStringLiteral("سعر ادخاله في القيود"), QStringLiteral("Ch42_1_1")},
          {QStringLiteral("2 -"), QStringLiteral("سعر الكلفة الوسطي المتوازن"), QStringLiteral("Ch42_2_1")},
          {QStringLiteral("3 -"), QStringLiteral("الوارد أولا صادر أولا"), QStringLiteral("Ch42_1_2")},
          {QStringLiteral("4 -"), QStringLiteral("طريقة أخرى") + QLatin1Char(' ') + specify, QStringLiteral("Ch42_2_2"), false}}},
        {QStringLiteral("العقود الطويلة الأجل"), QString(),
         {{QStringLiteral("1 -"), QStringLiteral("طريقة نسبة التقدم في الأشغال"), QStringLiteral("Ch42_3_1")},
          {QStringLiteral("2 -"), QStringLiteral("طريقة الانجاز النهائي"), QStringLiteral("Ch42_3_2")}}},
        {QStringLiteral("تحويل العناصر المسعرة بالعملات الأجنبية"), QStringLiteral("العمليات الجارية"),
         {{QStringLiteral("1 -"), QStringLiteral("سعر الصرف التاريخي"), QStringLiteral("Ch42_4_1")},
          {QStringLiteral("2 -"), QStringLiteral("سعر صرف آخر"), QStringLiteral("Ch42_5_1")},
          {QString(), specify, QStringLiteral("CH42_6_1"), false}}},
        {QString(), QStringLiteral("الأصول الثابتة"),
         {{QStringLiteral("1 -"), QStringLiteral("سعر الصرف التاريخي"), QStringLiteral("Ch42_4_2")},
          {QStringLiteral("2 -"), QStringLiteral("سعر صرف آخر"), QStringLiteral("Ch42_5_2")},
          {QString(), specify, QStringLiteral("CH42_6_2"), false}}},
        {QStringLiteral(":في حال تغيير الطريقة ، ارفق مع التصريح شرحا مفصلا مستقلا للتالي"), QString(),
         {{QString(), QStringLiteral("نوع التغيير -"), QStringLiteral("CH42_7_1"), false},
          {QString(), QStringLiteral("أسباب التغيير -"), QStringLiteral("CH42_8_1"), false},
          {QString(), QStringLiteral("أثر التغيير على النتائج -"), QStringLiteral("CH42_9_1"), false}}},
    };
    qreal y = 14;
    NumberedCaptions text(b, 10);
    for (const Group &group : groups) {
        if (!group.heading.isEmpty()) {
            text(QRectF(0, y, width, 7), group.heading, true).direction(Qt::RightToLeft);
            y += 8;
        }
        if (!group.part.isEmpty()) {
            text(QRectF(0, y, width - 8, 6), group.part, true);
            y += 7;
        }
        for (const Option &option : group.options) {
            if (!option.number.isEmpty()) text(QRectF(width - 18, y, 8, 6), option.number);
            text(QRectF(width - 95, y, 76, 6), option.caption);
            if (option.mark) {
                const QRectF box(width - 103, y + 0.5, 5, 5);
                b.shape(option.cell + QStringLiteral("Box"), report::ShapeKind::Frame, box);
                label(b, option.cell, box, &CheckX).font(10, true).align(Qt::AlignCenter);
            } else {
                const QRectF line(10, y, width - 107, 6);
                label(b, option.cell, line, &LabelStrPrint).font(10);
                b.shape(option.cell + QStringLiteral("Line"), report::ShapeKind::HorizontalLine, QRectF(line.left(), line.bottom(), line.width(), 0))
                    .pen(QPen(Qt::black, 0.15, Qt::DotLine));
            }
            y += 7.5;
        }
        y += 3;
    }
}

}  // namespace zel
