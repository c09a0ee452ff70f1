#include "printing/layouts/rep_ch26.h"

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

// The shares and tax rates of the print year, in percent: the taxes on non-residents went up in 2024.
struct NonResidentRates {
    int serviceShare;
    int serviceTax;
    int otherShare;
    int otherTax;
};

NonResidentRates RatesOf(int aYear) {
    if (aYear >= 2024) return {50, 17, 20, 17};
    return {50, 15, 15, 15};
}

int PrintYearOf(const PrintContext &aContext) { return aContext.run().PrintYear.trimmed().toInt(); }

TAmount Percent(TAmount aAmount, int aPercent) {
    return RoundAmount(0, aAmount * TAmount::fromScaled(aPercent * TAmount::kScale / 100));
}

QString PercentCaption(int aPercent) { return QStringLiteral("%") + QString::number(aPercent); }

// ch26_2_1Print: the Value SumUpdate set, blank when it shows as 0.
QString ComputedAmountPrint(report::ReportElement &aLabel, const QString &) {
    return ApplyPrintRule(PrintRule::ZeroTextBlank, LabelAmount(aLabel));
}

}  // namespace

void TRepCH26::SumUpdate() {
    const QString year = context().run().PrintYear;
    const auto stored = [&](const char *aCode) {
        return LookUpCell(cells(), QString::fromLatin1(aCode), year) ? cells().FldRdAmount(TTblAccCmpnt::AMOUNT) : TAmount();
    };
    const NonResidentRates rates = RatesOf(PrintYearOf(context()));
    const TAmount base1 = Percent(stored("CH26_1_1"), rates.serviceShare);
    const TAmount base2 = Percent(stored("CH26_1_2"), rates.otherShare);
    const TAmount tax1 = Percent(base1, rates.serviceTax);
    const TAmount tax2 = Percent(base2, rates.otherTax);
    const TAmount unit = TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(PrintYearOf(context())));
    SetLabelAmount(element(QStringLiteral("ch26_2_1")), base1);
    SetLabelAmount(element(QStringLiteral("ch26_2_2")), base2);
    SetLabelAmount(element(QStringLiteral("ch26_3_1")), tax1);
    SetLabelAmount(element(QStringLiteral("ch26_3_2")), tax2);
    SetLabelAmount(element(QStringLiteral("ch26_4_1")), RoundUpToMultiple(tax1 + tax2, unit));
}

void TRepCH26::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالمبالغ المدفوعة لغير المقيمين وفقاً لأحكام المواد 41 و 42 و 43 من قانون ضريبة الدخل");
    page.headerCaption = QStringLiteral("ش 26/ت");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 150);
    TableSpec table;
    table.prefix = QStringLiteral("T26_");
    table.headingHeightMm = 10;
    table.rowHeightMm = 10;
    table.lineColumnMm = 12;
    table.captionWeight = 2.2;
    table.fontPt = 10;
    table.columns = {
        TableColumn{{{QStringLiteral("لقاء التعويض عن خدمة")}}, QStringLiteral("(1)"), 1, &LabelNumPrint},
        TableColumn{{{QStringLiteral("مبالغ أخرى")}}, QStringLiteral("(2)"), 1, &LabelNumPrint},
    };
    const auto line = [&table](const char *aLine, const QString &aCaption, QStringList aCells) {
        TableRow r;
        r.line = QString::fromLatin1(aLine);
        r.caption = aCaption;
        r.cells = std::move(aCells);
        table.rows.append(r);
    };
    line("210", QStringLiteral("المبلغ الإجمالي المدفوع"), {QStringLiteral("ch26_1_1"), QStringLiteral("ch26_1_2")});
    line("220", QStringLiteral("المبلغ الخاضع للضريبة"), {});
    line("230", QStringLiteral("الضريبة المتوجبة"), {});
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 4, width, 0));

    // Lines 220 and 230: the year's rate at the left of each cell, the amount beside it.
    const int rows[2] = {1, 2};
    for (int row : rows)
        for (int column = 0; column < 2; ++column) {
            const QRectF cell = grid.cellRect(row, column);
            const QString name = QStringLiteral("ch26_%1_%2").arg(row + 1).arg(column + 1);
            valueLabel(b, name, cell.adjusted(15, 0.3, -1, -0.3), &ComputedAmountPrint).font(table.fontPt);
            plainLabel(b, QStringLiteral("Rate%1_%2").arg(row + 1).arg(column + 1),
                       QRectF(cell.left() + 1, cell.top(), 13, cell.height()), QString(),
                       [this, row, column](const QString &) {
                           const NonResidentRates rates = RatesOf(PrintYearOf(context()));
                           if (row == 1) return PercentCaption(column == 0 ? rates.serviceShare : rates.otherShare);
                           return PercentCaption(column == 0 ? rates.serviceTax : rates.otherTax);
                       })
                .font(9, true)
                .align(Qt::AlignLeft | Qt::AlignVCenter);
        }

    // Line 300, one amount across both columns.
    const QRectF right = grid.cellRect(0, 0);
    const QRectF left = grid.cellRect(0, 1);
    const qreal top = grid.bottom() + 4;
    const QRectF total(left.left(), top, right.right() - left.left(), 10);
    b.shape(QStringLiteral("TotalFrame"), report::ShapeKind::Frame, QRectF(0, top, width, 10)).pen(QPen(Qt::black, 0.5));
    b.shape(QStringLiteral("TotalLineRule"), report::ShapeKind::VerticalLine,
            QRectF(width - table.lineColumnMm - 0.5, top, 1, 10))
        .pen(QPen(Qt::black, 0.25));
    b.shape(QStringLiteral("TotalRule"), report::ShapeKind::VerticalLine, QRectF(total.right() - 0.5, top, 1, 10))
        .pen(QPen(Qt::black, 0.25));
    b.text(QStringLiteral("TotalLine"), QRectF(width - table.lineColumnMm, top, table.lineColumnMm, 10), QStringLiteral("300"))
        .font(table.fontPt)
        .align(Qt::AlignCenter);
    b.text(QStringLiteral("TotalCaption"), QRectF(total.right() + 8, top, width - table.lineColumnMm - total.right() - 9, 10),
           QStringLiteral("مجموع الضرائب المتوجبة عن مبالغ مدفوعة لغير المقيمين"))
        .font(table.fontPt, true)
        .wrap();
    b.text(QStringLiteral("TotalMark"), QRectF(total.right() + 1, top, 7, 10), QStringLiteral("(3)"))
        .font(9)
        .align(Qt::AlignCenter);
    valueLabel(b, QStringLiteral("ch26_4_1"), total.adjusted(1, 0.3, -1, -0.3), &ComputedAmountPrint)
        .font(table.fontPt, true)
        .align(Qt::AlignCenter);

    // The notes.
    qreal y = top + 16;
    b.text(QStringLiteral("Note1Mark"), QRectF(width - 10, y, 10, 6), QStringLiteral("(1)")).font(9, true);
    b.text(QStringLiteral("Note1Title"), QRectF(width - 50, y, 40, 6), QStringLiteral(":لقاء التعويض عن خدمة")).font(9, true);
    b.text(QStringLiteral("Note1"), QRectF(0, y + 6, width - 10, 6),
           QStringLiteral("تمثل الخدمة تقديم الخبرة والجهد الشخصي مثل الدراسات والاستشارات الهندسية والتقنية، وغيرها"))
        .font(9);
    y += 14;
    b.text(QStringLiteral("Note2Mark"), QRectF(width - 10, y, 10, 6), QStringLiteral("(2)")).font(9, true);
    b.text(QStringLiteral("Note2"), QRectF(0, y, width - 10, 6),
           QStringLiteral(
               " . ...مبالغ أخرى مدفوعة لغير المقيمين عن أعمال وحقوق لقاء تقديم مواد ولوازم وأشغال وبضاعة بالأمانة، ألخ"))
        .font(9);
    y += 8;
    plainLabel(b, QStringLiteral("QRLabel1"), QRectF(width - 10, y, 10, 6), QString(), [this](const QString &) {
        return context().companyType == QLatin1Char('J') ? QStringLiteral("(3)") : QStringLiteral("-");
    }).font(9, true);
    b.text(QStringLiteral("Note3"), QRectF(0, y, width - 10, 6),
           QStringLiteral(" يعتبر غير المقيم في لبنان، الأشخاص أو الشركات أو المؤسسات الذين ليس لهم فيه محل لمزاولة المهنة "))
        .font(9);

    b.definition().beforePrint = [this] { SumUpdate(); };
}

}  // namespace zel
