#include "printing/layouts/rep_ch43_44.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

const QColor kLightGrey(0xC0, 0xC0, 0xC0);

}  // namespace

QString KeyMoneyLayout::TitleText(bool aReceived, QChar aCompanyType) {
    const bool holding = aCompanyType == QLatin1Char('H');
    if (aReceived)
        return holding ? QStringLiteral("بيان بالمبالغ المقبوضة بدل خلو")
                       : QStringLiteral("بيان بالمبالغ المقبوضة بدل خلو، بيع مؤسسة، تفرغ عن حصص في شركات أشخاص أو محدودة المسؤولية أو أسهم في شركات مساهمة");
    return holding ? QStringLiteral("بيان بالمبالغ المدفوعة بدل خلو، تملك حصص في شركات محدودة المسؤولية أو أسهم في شركات مساهمة")
                   : QStringLiteral("بيان بالمبالغ المدفوعة بدل خلو، شراء مؤسسة، تملك حصص في شركات أشخاص أو محدودة المسؤولية أو أسهم في شركات مساهمة");
}

void KeyMoneyLayout::declare(report::ReportBuilder &b) {
    const bool received = m_received;
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = QString();
    page.headerCaption = received ? QStringLiteral("ف 44") : QStringLiteral("ف 43");
    page.addTo(*this, b);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 160);
    plainLabel(b, QStringLiteral("QRLabel27"), QRectF(10, 0, width - 20, 7), TitleText(received, QLatin1Char('A')),
               [this, received](const QString &) { return TitleText(received, context().companyType); })
        .font(12, true)
        .align(Qt::AlignCenter)
        .wrap();
    if (received)
        plainLabel(b, QStringLiteral("QRHeaderpage"), QRectF(0, 0, 30, 5), QStringLiteral("صفحة 1/2"),
                   [this](const QString &) { return context().companyType == QLatin1Char('H') ? QStringLiteral("صفحة 1/2") : QString(); })
            .font(9)
            .align(Qt::AlignCenter);

    // Cells: "CH43_r_c" and "Ch44_r_c" (looked up upper-cased).
    const QString prefix = received ? QStringLiteral("Ch44_") : QStringLiteral("CH43_");
    const auto cell = [prefix](int aRow, int aColumn) { return QStringLiteral("%1%2_%3").arg(prefix).arg(aRow).arg(aColumn); };
    const QString party = received ? QStringLiteral("المستفيد") : QStringLiteral("المتفرغ");
    struct Row {
        int number;
        QString caption;
    };
    const QList<Row> rows{{1, QString()},
                          {2, received ? QStringLiteral("إسم المستفيد") : QStringLiteral("اسم المتفرغ")},
                          {18, QStringLiteral("رقم التسجيل (لدى وزارة المالية)")},
                          {3, QStringLiteral("عدد الأسهم / الحصص")},
                          {4, QStringLiteral("التاريخ")},
                          {5, received ? QStringLiteral("المبلغ المقبوض") : QStringLiteral("المبلغ المدفوع")},
                          {6, (received ? QStringLiteral("الشكل القانوني للمؤسسة") : QStringLiteral("الشكل القانوني للمتفرغ")) + QStringLiteral(": الرمز")},
                          {7, QStringLiteral("الشكل")},
                          {8, QStringLiteral("عنوان ") + party + QStringLiteral(": محافظة")},
                          {9, QStringLiteral("قضاء")},
                          {10, QStringLiteral("منطقة - بلدة")},
                          {11, QStringLiteral("الحـي")},
                          {12, QStringLiteral("الشـارع")},
                          {13, QStringLiteral("المبنـى")},
                          {14, QStringLiteral("الطابـق")},
                          {15, QStringLiteral("فاكـس")},
                          {16, QStringLiteral("هاتف")},
                          {17, QStringLiteral("صندوق البريد")}};
    TableSpec table;
    table.prefix = QStringLiteral("T4x_");
    table.headingHeightMm = 7;
    table.rowHeightMm = 6.2;
    table.captionWeight = 1.3;
    table.captionHeading = QStringLiteral(" ");
    for (int c = 1; c <= 3; ++c) table.columns.append(TableColumn{{{QStringLiteral("(%1)").arg(c)}}, QString(), 1});
    table.columns.append(TableColumn{{{received ? QStringLiteral("المجموع (1)") : QStringLiteral("المجموع")}}, QString(), 0.8});
    // Rows whose cells print as text go through the table; the others are placed below.
    const QList<int> textRows{2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17};
    for (const Row &row : rows) {
        TableRow r;
        r.caption = row.caption.isEmpty() ? QStringLiteral(" ") : row.caption;
        if (textRows.contains(row.number) || (row.number == 18 && !received))
            r.cells = {cell(row.number, 1), cell(row.number, 2), cell(row.number, 3)};
        table.rows.append(r);
    }
    const TableGeometry g = table.addTo(*this, b, QRectF(0, 9, width, 0));
    const auto at = [&](int aRowNumber) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].number == aRowNumber) return i;
        return -1;
    };
    for (int c = 1; c <= 3; ++c) {
        const QRectF markRow = g.cellRect(at(1), c - 1);
        const qreal half = markRow.width() / 2;
        // Row 1: the pair of marks of the column, "خلو" at the right.
        for (int k = 0; k < 2; ++k) {
            const int index = 2 * (c - 1) + k + 1;
            const qreal right = markRow.right() - k * half;
            b.text(QStringLiteral("MarkCaption%1").arg(index), QRectF(right - half + 7, markRow.top(), half - 8, markRow.height()),
                   k == 0 ? QStringLiteral("خلو") : (received ? QStringLiteral("تفرغ") : QStringLiteral("تملك")))
                .font(8);
            const QRectF box(right - half + 1.5, markRow.top() + 0.8, 4.5, 4.5);
            b.shape(QStringLiteral("MarkBox%1").arg(index), report::ShapeKind::Frame, box);
            label(b, cell(1, index), box, &CheckX).font(9, true).align(Qt::AlignCenter);
        }
        const QRectF inner = [&](int aRow) { return g.cellRect(at(aRow), c - 1).adjusted(1, 0.3, -1, -0.3); }(18);
        if (received) label(b, cell(18, c), inner, &LabelRegistStrPrint).font(8);
        label(b, cell(3, c), g.cellRect(at(3), c - 1).adjusted(1, 0.3, -1, -0.3), &LabelNumPrint).align(Qt::AlignLeft | Qt::AlignVCenter).font(8);
        label(b, cell(4, c), g.cellRect(at(4), c - 1).adjusted(1, 0.3, -1, -0.3), &LabelStrDatePrint).align(Qt::AlignCenter).font(8);
        label(b, cell(5, c), g.cellRect(at(5), c - 1).adjusted(1, 0.3, -9, -0.3), &LabelNumPrint).align(Qt::AlignLeft | Qt::AlignVCenter).font(8);
        const QRectF amount = g.cellRect(at(5), c - 1);
        b.text(QStringLiteral("AmountBox%1").arg(c), QRectF(amount.right() - 8, amount.top(), 8, amount.height()),
               QString::number(190 + 10 * c)).font(7, true).align(Qt::AlignCenter);
        // The phone row: two numbers a column around a "/".
        const QRectF phone = g.cellRect(at(16), c - 1);
        const qreal pw = (phone.width() - 4) / 2;
        label(b, cell(16, c), QRectF(phone.right() - pw - 0.5, phone.top(), pw, phone.height()), &LabelStrPrint).font(8);
        b.text(QStringLiteral("PhoneSlash%1").arg(c), QRectF(phone.left() + pw + 0.5, phone.top(), 3, phone.height()), QStringLiteral("/"))
            .font(8)
            .align(Qt::AlignCenter);
        label(b, QStringLiteral("%1%2_%3").arg(prefix).arg(16).arg(c * 10 + 2), QRectF(phone.left() + 0.5, phone.top(), pw, phone.height()),
              &LabelStrPrint)
            .font(8);
    }
    const QStringList shares{cell(3, 1), cell(3, 2), cell(3, 3)}, amounts{cell(5, 1), cell(5, 2), cell(5, 3)};
    computed(b, QStringLiteral("SumHossas"), g.cellRect(at(3), 3).adjusted(1, 0.3, -1, -0.3), [this, shares] { return sumOf(shares); })
        .align(Qt::AlignLeft | Qt::AlignVCenter)
        .font(8);
    computed(b, QStringLiteral("Sum"), g.cellRect(at(5), 3).adjusted(1, 0.3, -9, -0.3), [this, amounts] { return sumOf(amounts); })
        .align(Qt::AlignLeft | Qt::AlignVCenter)
        .font(8);
    const QRectF total = g.cellRect(at(5), 3);
    b.text(QStringLiteral("SumBox"), QRectF(total.right() - 8, total.top(), 8, total.height()), QStringLiteral("300")).font(7, true).align(Qt::AlignCenter);
    const QRectF dateRow = g.captionRect(at(4));
    b.text(QStringLiteral("DateParts"), QRectF(dateRow.left() + 1, dateRow.top(), dateRow.width() / 2, dateRow.height()),
           received ? QStringLiteral("اليوم الشهر السنة") : QStringLiteral("اليوم الشهر السنة"))
        .font(7);

    if (!received) return;
    // A holding company's page 1 shows neither the marks nor the share row.
    const int shareCaption = at(3) + 1, ruleUnder = at(3) + 2;
    b.definition().beforePrint = [this, shareCaption, ruleUnder, prefix] {
        if (context().companyType != QLatin1Char('H')) return;
        for (int i = 1; i <= 6; ++i) {
            element(QStringLiteral("MarkCaption%1").arg(i)).setCaption(QString());
            element(QStringLiteral("MarkBox%1").arg(i)).pen(QPen(Qt::NoPen)).brush(QBrush(kLightGrey));
            element(QStringLiteral("%1%2_%3").arg(prefix).arg(1).arg(i)).pen(QPen(kLightGrey)).setVisible(false);
        }
        element(QStringLiteral("T4x_Caption%1").arg(shareCaption)).setCaption(QString());
        for (int c = 1; c <= 3; ++c) element(QStringLiteral("%1%2_%3").arg(prefix).arg(3).arg(c)).setVisible(false);
        element(QStringLiteral("SumHossas")).setVisible(false);
        element(QStringLiteral("T4x_Rule%1").arg(ruleUnder)).setVisible(false);
    };
}

void TRepH44p2::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالتفرغات عن الأسهم أو الحصص");
    page.headerCaption = QStringLiteral("ھ 44");
    page.pageLabel = QStringLiteral("صفحة 2/2");
    page.addTo(*this, b);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 150);
    const auto text = [](const QString &aHeading, qreal aWeight) { return TableColumn{{{aHeading}}, QString(), aWeight}; };
    const auto amount = [](const QString &aHeading) {
        return TableColumn{{{aHeading}}, QString(), 1, &LabelNumPrint, PrintRule::ZeroTextBlank, Qt::AlignLeft | Qt::AlignVCenter};
    };
    const QList<TableColumn> all{text(QStringLiteral("اسم الشركة"), 1.8), amount(QStringLiteral("عدد الأسهم المتفرغ عنها")),
                                 text(QStringLiteral("تاريخ شراء السهم"), 1), amount(QStringLiteral("القيمة عند الشراء")),
                                 text(QStringLiteral("تاريخ التفرغ"), 1), amount(QStringLiteral("قيمة التفرغ")),
                                 amount(QStringLiteral("ربح التفرغ")), amount(QStringLiteral("قيمة الضريبة"))};
    const auto section = [&](const QString &aPrefix, int aColumns, int aFirst, int aLast, qreal aTop) {
        TableSpec table;
        table.prefix = aPrefix;
        table.headingHeightMm = 10;
        table.rowHeightMm = 6.5;
        table.columns = all.mid(0, aColumns);
        for (int row = aFirst; row <= aLast; ++row) {
            TableRow r;
            for (int c = 1; c <= aColumns; ++c) r.cells.append(QStringLiteral("H44P2_%1_%2").arg(row).arg(c));
            table.rows.append(r);
        }
        return table.addTo(*this, b, QRectF(0, aTop, aColumns == 8 ? width : width * 6.8 / 8.8, 0));
    };
    b.text(QStringLiteral("SectionA"), QRectF(0, 0, width, 6), QStringLiteral("اسهم أو حصص في شركات لبنانية")).font(10, true);
    const TableGeometry lebanese = section(QStringLiteral("TA_"), 8, 1, 7, 6);
    const QRectF taxCell = lebanese.cellRect(6, 7);
    const qreal totalTop = lebanese.bottom() + 0.5;
    b.text(QStringLiteral("TotalCaption"), QRectF(taxCell.right() + 2, totalTop, 30, taxCell.height()), QStringLiteral("المجموع")).font(9, true);
    const QRectF box(taxCell.left(), totalTop, taxCell.width(), taxCell.height());
    b.shape(QStringLiteral("Sum220Frame"), report::ShapeKind::Frame, box);
    b.text(QStringLiteral("Sum220Box"), QRectF(box.right() - 8, totalTop, 8, box.height()), QStringLiteral("300")).font(7, true).align(Qt::AlignCenter);
    QStringList taxes;
    for (int row = 1; row <= 7; ++row) taxes.append(QStringLiteral("H44P2_%1_8").arg(row));
    computed(b, QStringLiteral("Sum220"), box.adjusted(0.5, 0, -9, 0), [this, taxes] { return sumOf(taxes); }).align(Qt::AlignLeft | Qt::AlignVCenter);
    const qreal foreignTop = totalTop + box.height() + 4;
    b.text(QStringLiteral("SectionB"), QRectF(0, foreignTop, width, 6), QStringLiteral("اسهم أو حصص في شركات أجنبية")).font(10, true);
    section(QStringLiteral("TB_"), 6, 8, 14, foreignTop + 6);
}

}  // namespace zel
