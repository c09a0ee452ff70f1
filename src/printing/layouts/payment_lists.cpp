#include "printing/layouts/payment_lists.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

const QList<QStringList> kRegistrationHeading{{QStringLiteral("رقم التسجيل")}, {QStringLiteral("(لدى وزارة المالية)")}};

// What differs between statement 53 and ج 37.
struct ProfessionalsList {
    QString title;
    QString subtitle;  // none when empty
    QString headerCaption;
    QString nameHeading;
    QString totalCaption;
    QString signatoryCaption;
    // The signatory's name, post, registration and date labels.
    QString sign, post, regist, date;
};

void DeclareProfessionals(PrintLayout &aLayout, report::ReportBuilder &b, const ProfessionalsList &aList) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = aList.title;
    page.headerCaption = aList.headerCaption;
    page.addTo(aLayout, b);
    report::ReportElement &title = b.definition().element(QStringLiteral("Title"));
    title.font(11, true).wrap();
    title.setRect(title.rect().adjusted(30, -6, -30, 2));
    const qreal width = b.widthMm();

    b.band(report::BandKind::Detail, 215);
    qreal top = 0;
    if (!aList.subtitle.isEmpty()) {
        b.text(QStringLiteral("Subtitle"), QRectF(20, 0, width - 40, 6), aList.subtitle).font(10).align(Qt::AlignCenter);
        top = 7;
    }
    TableSpec table;
    table.prefix = QStringLiteral("T53_");
    table.headingHeightMm = 12;
    table.numberHeightMm = 0;
    table.rowHeightMm = 7.5;
    table.fontPt = 8.5;
    TableColumn name{{{aList.nameHeading}}, QString(), 2.4, &LabelStrPrint};
    TableColumn capacity{{{QStringLiteral("الصفة")}}, QString(), 1.4, &LabelStrPrint};
    TableColumn registration{kRegistrationHeading, QString(), 2.2, &LabelRegistStrPrint};
    TableColumn amount{{{QStringLiteral("المبلغ المدفوع ل.ل")}}, QString(), 1.5, &LabelNumPrint};
    amount.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    table.columns = {name, capacity, registration, amount};
    QStringList amounts;
    for (int line = 1; line <= 16; ++line) {
        const int n = line + 1;
        TableRow r;
        r.line = QString::number(line);
        r.cells = {QStringLiteral("CH53_%1_1").arg(n), QStringLiteral("CH53_%1_4").arg(n), QStringLiteral("CH53_%1_2").arg(n),
                   QStringLiteral("CH53_%1_3").arg(n)};
        amounts.append(r.cells.last());
        table.rows.append(r);
    }
    TableRow total;
    total.line = QStringLiteral("130");
    total.caption = aList.totalCaption;
    total.captionSpan = 3;
    table.rows.append(total);
    const TableGeometry grid = table.addTo(aLayout, b, QRectF(0, top, width, 0));
    aLayout
        .computed(b, QStringLiteral("Sum"), grid.cellRect(16, 3).adjusted(1, 0.3, -1, -0.3),
                  [&aLayout, amounts] { return aLayout.sumOf(amounts); })
        .font(table.fontPt, true)
        .align(Qt::AlignLeft | Qt::AlignVCenter);

    // The signatory's attestation.
    qreal y = grid.bottom() + 5;
    b.text(QStringLiteral("Attestation"), QRectF(0, y, width, 6),
           QStringLiteral("أنا الموقع أدناه أشهد بصحة المعلومات التي ينطوي عليها هذا التصريح"))
        .font(10, true)
        .align(Qt::AlignCenter);
    y += 9;
    const auto line = [&](const char *aCaptionName, const QString &aCaption, const QString &aLabel, LabelFamily aFamily, qreal aY) {
        b.text(QString::fromLatin1(aCaptionName), QRectF(width - 45, aY, 45, 6), aCaption).font(9, true);
        aLayout.label(b, aLabel, QRectF(width - 120, aY, 73, 6), aFamily).font(9);
    };
    line("SignCaption", aList.signatoryCaption, aList.sign, &FCOMPSIGNPrint, y);
    line("PostCaption", QStringLiteral("الصفة"), aList.post, &FCOMPanySIGNPostPrint, y + 8);
    b.text(QStringLiteral("RegistCaption"), QRectF(width - 45, y + 16, 45, 6), QStringLiteral("رقم التسجيل")).font(9, true);
    b.text(QStringLiteral("RegistCaption2"), QRectF(width - 45, y + 21, 45, 5), QStringLiteral("(لدى وزارة المالية)")).font(8);
    aLayout.label(b, aList.regist, QRectF(width - 120, y + 16, 73, 7), &FCOMPanySIGNRegistPrint).font(9);
    // The date centred over its day-month-year caption, each part over its word.
    b.text(QStringLiteral("DateCaption"), QRectF(width - 45, y + 28, 45, 6), QStringLiteral("التاريخ")).font(9, true);
    aLayout.label(b, aList.date, QRectF(width - 120, y + 28, 73, 6), &FCOMPanySIGNDATEPrint).font(9).align(Qt::AlignCenter);
    b.text(QStringLiteral("DateParts"), QRectF(width - 120, y + 34, 73, 5), QStringLiteral("اليوم الشهر السنة")).font(7).align(Qt::AlignCenter);
    b.text(QStringLiteral("SignatureCaption"), QRectF(10, y, 50, 6), QStringLiteral("التوقيع")).font(9, true).align(Qt::AlignCenter);
}

}  // namespace

void TRepCH53::declare(report::ReportBuilder &b) {
    DeclareProfessionals(*this, b,
                         {QStringLiteral("بيان بالمبالغ المدفوعة لخبراء المحاسبة ومفوضي المراقبة والمحامين والمستشارين وخلافهم من "
                                         "أصحاب المهن الحرة"),
                          QString(), QStringLiteral("ش 53"), QStringLiteral("الاسم الثلاثي"),
                          QStringLiteral("اجمالي المبالغ المدفوعة"), QStringLiteral("إسم الموقع عن الشركة"),
                          QStringLiteral("FCOMPSIGN"), QStringLiteral("FCOMPanySIGNPost"), QStringLiteral("FCOMPanySIGNRegist"),
                          QStringLiteral("FCOMPanySIGNDATE")});
}

void TRepJ37::declare(report::ReportBuilder &b) {
    DeclareProfessionals(*this, b,
                         {QStringLiteral("بيان بالمبالغ المدفوعة الى أصحاب المهن الحرة"),
                          QStringLiteral("(... /محام/ مستشار/ خبير محاسبة/ طبيب/ مهندس)"), QStringLiteral("ج 37"),
                          QStringLiteral("الإسم الثلاثي"), QStringLiteral("إجمالي المبالغ المدفوعة"),
                          QStringLiteral("إسم الموقع عن المؤسسة"), QStringLiteral("QRvLabel1"), QStringLiteral("QRvLabel2"),
                          QStringLiteral("QRvLabel3"), QStringLiteral("QRvLabel4")});
}

void TRepCH52::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    // The two tables carry the titles.
    page.headerCaption = QStringLiteral("ش 52");
    page.addTo(*this, b);
    const qreal width = b.widthMm();

    b.band(report::BandKind::Detail, 225);
    const auto list = [&](const QString &aPrefix, const QString &aTitle, const QString &aName, const QString &aAmount, int aFirst,
                          qreal aTop) {
        b.text(aPrefix + QStringLiteral("Title"), QRectF(10, aTop, width - 20, 7), aTitle).font(11, true).align(Qt::AlignCenter);
        TableSpec table;
        table.prefix = aPrefix;
        table.headingHeightMm = 12;
        table.numberHeightMm = 0;
        table.rowHeightMm = 7.5;
        table.fontPt = 8.5;
        TableColumn amount{{{aAmount}}, QString(), 1.6, &LabelNumPrint};
        amount.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        table.columns = {TableColumn{{{aName}}, QString(), 2.6, &LabelStrPrint},
                         TableColumn{kRegistrationHeading, QString(), 2.2, &LabelRegistStrPrint}, amount};
        for (int line = 1; line <= 10; ++line) {
            const int n = aFirst + line - 1;
            TableRow r;
            r.line = QString::number(line);
            r.cells = {QStringLiteral("CH52_%1_1").arg(n), QStringLiteral("CH52_%1_2").arg(n), QStringLiteral("CH52_%1_3").arg(n)};
            table.rows.append(r);
        }
        return table.addTo(*this, b, QRectF(0, aTop + 8, width, 0)).bottom();
    };
    const qreal next = list(QStringLiteral("T52S_"), QStringLiteral("(بيان بأسماء الموردين المحليين (أكبر عشرة موردين"),
                            QStringLiteral("إسم المورد"), QStringLiteral("قيمة المشتريات خلال السنة المالية"), 2, 0);
    list(QStringLiteral("T52C_"), QStringLiteral("(بيان بأسماء الزبائن (أكبر عشرة زبائن"), QStringLiteral("إسم الزبون"),
         QStringLiteral("قيمة المبيعات خلال السنة المالية"), 12, next + 6);
}

}  // namespace zel
