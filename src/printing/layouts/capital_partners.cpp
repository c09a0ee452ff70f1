/*
 * Lays out three printed statements: the tax on capital and reserves, the partners' current
 * accounts, and the split of taxable profit among partners. Each declare sets up the page, draws a
 * table and then places value labels over the cell rectangles of the geometry the table returns.
 * The computed labels hold formulas that find their operands by label name when the page prints,
 * so a label's name ties its row, its total and its data together. The two partner statements
 * share one page setup, which hands back a half-filled table for the caller to complete.
 */
#include "printing/layouts/capital_partners.h"

#include <cmath>

#include "core/tables/company_tables.h"
#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

const QString kAmendedMark = QStringLiteral("/ت");

// The partnership statements' header (QRLabel26): the design code, "/ت" after it when amended.
void AmendedHeader(PrintLayout &aLayout, report::ReportBuilder &b, const QString &aName) {
    // The handler tests the amended flag when the header prints, not when it is declared, and
    // holds the layout by reference, so the layout must outlive the report definition.
    b.definition().element(aName).onPrint([&aLayout](report::ReportElement &, const QString &aCaption) {
        return aLayout.context().amended ? aCaption + kAmendedMark : aCaption;
    });
}

// A partners' table page (47, 48): A4 landscape, the amended header, and the frame of its table in
// a detail band.
TableSpec PartnersPage(PrintLayout &aLayout, report::ReportBuilder &b, const QString &aTitle, const QString &aHeader,
                       const QString &aPrefix, qreal aHeadingHeightMm) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = aTitle;
    page.headerCaption = aHeader;
    page.headerName = QStringLiteral("QRLabel26");
    page.titleHeightMm = 30;
    page.addTo(aLayout, b);
    // Runs after addTo, which puts the header on the page under headerName; the print handler
    // attaches to that element by name.
    AmendedHeader(aLayout, b, page.headerName);

    // The detail band is opened last, so what the caller adds next lands in it. The returned table
    // still has no columns or rows: the caller fills both before calling addTo.
    b.band(report::BandKind::Detail, 140);
    TableSpec table;
    table.prefix = aPrefix;
    table.headingHeightMm = aHeadingHeightMm;
    table.rowHeightMm = 6.2;
    return table;
}

// Pairs the column with the string printer; AmountColumn differs in using the numeric one, so this
// choice decides how the cells named in the rows are printed.
TableColumn TextColumn(QList<QStringList> aHeading, const QString &aNumber, qreal aWeight) {
    return TableColumn{std::move(aHeading), aNumber, aWeight, &LabelStrPrint};
}

TableColumn AmountColumn(QList<QStringList> aHeading, const QString &aNumber, qreal aWeight = 1) {
    return TableColumn{std::move(aHeading), aNumber, aWeight, &LabelNumPrint};
}

// Builds the printed column number: 3 gives "(3)".
QString Number(int aColumn) { return QStringLiteral("(%1)").arg(aColumn); }

// The total line under the name and registration columns.
TableRow TotalRow(const char *aLine) {
    // No cells are named here, so the row draws only its line number and caption; the callers lay
    // their sum labels over it, starting at grid column 2, just past the two spanned columns.
    TableRow r;
    r.line = QString::fromLatin1(aLine);
    r.caption = QStringLiteral("المجموع");
    r.captionSpan = 2;
    return r;
}

// One line of 5 mm across the band, so stacked notes need tops at least 5 mm apart.
void Note(report::ReportBuilder &b, const QString &aName, qreal aTop, const QString &aText) {
    const qreal width = b.widthMm();
    b.text(aName, QRectF(0, aTop, width, 5), aText).font(9);
}

}  // namespace

// ---- 46 ----

QString TRepH46::CapitalPrint(report::ReportElement &aLabel, const QString &aSource) {
    // The label's own name, in upper case, is the key for an overridden location, while aSource
    // serves only the calculated path. Renaming a label therefore changes which override it picks
    // up.
    const QString code = aLabel.name().toUpper();
    const std::optional<CellContext> &engine = context().cells;
    TAmount amount;
    if (engine && IsLocationOverridden(*engine, code)) {
        // An overridden amount is taken for the print year with its sign as stored, unlike the
        // calculated one below. If the lookup finds nothing, the amount keeps its default and
        // aSource is not tried instead.
        if (LookUpCell(cells(), code, context().run().PrintYear)) amount = cells().FldRdAmount(TTblAccCmpnt::AMOUNT);
    } else if (engine) {
        // A debit balance prints as a positive capital.
        amount = Abs(CalcDefaultValueCR(*engine, aSource, 0));
    }
    // Stores the amount on the label besides returning its text, because the total H46_3_1 reads
    // it back through valueOf.
    SetLabelAmount(aLabel, amount);
    return ApplyPrintRule(PrintRule::ZeroTextBlank, amount);
}

void TRepH46::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالضريبة المتوجبة       على رأس المال والإحتياطيات");
    page.headerCaption = QStringLiteral("ھ 46");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 80);
    // Draws a three-line block without headings, centred on the page: with a width of 200 mm it
    // runs from 40 to 160. The rows name no cells, so the returned geometry is what the value
    // labels are placed by.
    const auto table = [&](const char *aPrefix, const QString &aNumber, const QList<std::pair<const char *, QString>> &aLines,
                           qreal aTop) {
        TableSpec t;
        t.prefix = QString::fromLatin1(aPrefix);
        t.headingHeightMm = 0;
        t.rowHeightMm = 8;
        t.fontPt = 10;
        t.captionWeight = 2;
        t.columns = {AmountColumn({}, aNumber)};
        for (const auto &[line, caption] : aLines) {
            TableRow r;
            r.line = QString::fromLatin1(line);
            r.caption = caption;
            t.rows.append(r);
        }
        return t.addTo(*this, b, QRectF(width * 0.2, aTop, width * 0.6, 0));
    };
    const TableGeometry capital = table("T46A_", Number(1),
                                        {{"100", QStringLiteral("رأس مال الشركة")},
                                         {"110", QStringLiteral("الإحتياط")},
                                         {"150", QStringLiteral("المجموع")}},
                                        4);
    // Placed from the bottom of the first block, so adding a capital line there moves this one
    // down with it.
    const TableGeometry tax = table("T46B_", Number(2),
                                    {{"200", QStringLiteral("الضريبة المحتسبة")},
                                     {"210", QStringLiteral("الحد الأقصى للضريبة")},
                                     {"220", QStringLiteral("الضريبة المتوجبة")}},
                                    capital.bottom() + 8);
    // Insets the label from the ruled lines by 1 mm at each side and 0.5 mm above and below.
    const auto cell = [](const TableGeometry &aGrid, int aRow) { return aGrid.cellRect(aRow, 0).adjusted(1, 0.5, -1, -0.5); };

    valueLabel(b, QStringLiteral("H46_1_1"), cell(capital, 0), [this](report::ReportElement &aLabel, const QString &) {
        return CapitalPrint(aLabel, QStringLiteral("CH11_101_1"));
    }).font(10);
    valueLabel(b, QStringLiteral("H46_2_1"), cell(capital, 1), [this](report::ReportElement &aLabel, const QString &) {
        return CapitalPrint(aLabel, QStringLiteral("CH11_110_1"));
    }).font(10);
    // The total prints also when 0; its own Value stays unset.
    valueLabel(b, QStringLiteral("H46_3_1"), cell(capital, 2), [this](report::ReportElement &, const QString &) {
        // Adds the two stored amounts with their signs, so an overridden -30 beside 100 gives 70.
        return ApplyPrintRule(PrintRule::AlwaysPrinted,
                              (valueOf(QStringLiteral("H46_1_1")) + valueOf(QStringLiteral("H46_2_1"))));
    }).font(10, true);
    // The tax boxes print the fixed amount whatever the capital, as the entry screen shows them.
    const char *const taxes[] = {"H46_1_2", "H46_2_2", "H46_3_2"};
    for (int row = 0; row < 3; ++row)
        valueLabel(b, QLatin1String(taxes[row]), cell(tax, row), [](report::ReportElement &, const QString &) {
            return QStringLiteral("50,000,000");
        }).font(10, row == 2);
}

// ---- 47 ----

void TRepCH47::declare(report::ReportBuilder &b) {
    TableSpec table = PartnersPage(*this, b, QStringLiteral("بيان بالحسابات الجارية للشركاء في شركات الأشخاص"),
                                   QStringLiteral("أ 47"), QStringLiteral("T47_"), 14);
    const qreal width = b.widthMm();
    table.columns = {
        TextColumn({{QStringLiteral("إسم الشريك")}}, Number(1), 2.2),
        TextColumn({{QStringLiteral("رقم التسجيل")}, {QStringLiteral("(لدى وزارة المالية)")}}, Number(2), 1.3),
        AmountColumn({{QStringLiteral("رصيد الحساب الجاري في بداية الدورة المالية *")}}, Number(3)),
        AmountColumn({{QStringLiteral("تقديمات خلال السنة")}}, Number(4)),
        AmountColumn({{QStringLiteral("مسحوبات خلال السنة")}}, Number(5)),
        AmountColumn({{QStringLiteral("نتيجة الدورة المالية *")}}, Number(6)),
        AmountColumn({{QStringLiteral("رصيد الحساب الجاري في نهاية الدورة المالية *")}}, Number(7)),
    };
    // Names a partner's cell by line and column, both counted from 1: at(3, 4) is "A47_3_4".
    const auto at = [](int aLine, int aColumn) { return QStringLiteral("A47_%1_%2").arg(aLine).arg(aColumn); };
    for (int line = 1; line <= 15; ++line) {
        TableRow r;
        // Printed line numbers run from 100 for the first partner to 240 for the fifteenth.
        r.line = QString::number(90 + 10 * line);
        for (int column = 1; column <= 6; ++column) r.cells.append(at(line, column));
        // The seventh cell stays unnamed because the computed col7 label is laid over it.
        r.cells.append(QString());
        table.rows.append(r);
    }
    // Must follow the fifteen partner rows: the sums below are placed at row index 15.
    table.rows.append(TotalRow("300"));
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 0, width, 0));

    // Row and column are grid indexes from 0, one less than the printed numbers; row 15, the
    // total, gets the same font flag as the other totals.
    const auto amount = [&](const QString &aName, int aRow, int aColumn, std::function<TAmount()> aFormula) {
        computed(b, aName, grid.cellRect(aRow, aColumn).adjusted(1, 0.3, -1, -0.3), std::move(aFormula))
            .font(table.fontPt, aRow == 15);
    };
    // Withdrawals add as stored: only a negative amount lowers the balance.
    for (int line = 1; line <= 15; ++line)
        amount(QStringLiteral("col7_%1").arg(line), line - 1, 6, [this, at, line] {
            // For example 1,000 + 500 + (-200) + 300 gives 1,600. The lambda copies at and line
            // because it runs after declare has returned.
            return valueOf(at(line, 3)) + valueOf(at(line, 4)) + valueOf(at(line, 5)) + valueOf(at(line, 6));
        });
    // Sum1 to Sum5 stand under columns 3 to 7. The last adds the computed col7 labels instead of
    // stored cells, so their names must match those given above.
    for (int column = 3; column <= 7; ++column) {
        QStringList operands;
        for (int line = 1; line <= 15; ++line)
            operands.append(column == 7 ? QStringLiteral("col7_%1").arg(line) : at(line, column));
        amount(QStringLiteral("Sum%1").arg(column - 2), 15, column - 1, [this, operands] { return sumOf(operands); });
    }
    Note(b, QStringLiteral("Note1"), grid.bottom() + 2,
         QStringLiteral("* يوضع مبلغ الرصيد في حال كان سلبيا و كذلك النتيجة في حال كانت خسارة بين قوسين"));
}

// ---- 48 ----

QString TRepA48::ShareLabel(int aLine) {
    const bool capital = aLine == 4 || aLine >= 6;
    return QStringLiteral("%1_%2").arg(capital ? QStringLiteral("Col3") : QStringLiteral("col3")).arg(aLine);
}

void TRepA48::declare(report::ReportBuilder &b) {
    TableSpec table = PartnersPage(*this, b, QStringLiteral("بيان توزيع أرباح (خسائر) ضريبية للشركاء في شركات الأشخاص"),
                                   QStringLiteral("أ 48"), QStringLiteral("T48_"), 18);
    const qreal width = b.widthMm();
    const QString other = QStringLiteral("أرباح/خسائر أخرى");
    table.columns = {
        TextColumn({{QStringLiteral("إسم الشريك")}}, QString(), 2.2),
        TextColumn({{QStringLiteral("رقم التسجيل")}, {QStringLiteral("(لدى وزارة المالية)")}}, QString(), 1.3),
        AmountColumn({{QStringLiteral("حصة الشريك من الربح الصافي (الخسارة) للدورة المالية الحالية *")}}, Number(1), 1.2),
        AmountColumn({{QStringLiteral("يضاف المبالغ المدفوعة للشريك خلال السنة المالية **")}}, Number(2), 1.2),
        AmountColumn({{QStringLiteral("أرباح من إيرادات خاضعة للربح المقطوع")}, {QStringLiteral("(أشغال عامة)")}}, Number(3), 1.2),
        AmountColumn({{QStringLiteral("مجموع حصة الشريك (الباب الأول)")}}, Number(4), 1.2),
        AmountColumn({{QString()}, {QStringLiteral("أرباح(خسائر) التفرغ عن أصول رأسمالية")}}, Number(5), 1.2),
        AmountColumn({{QString()}, {QStringLiteral("أرباح اعادة التخمين")}}, Number(6), 1.2),
    };
    const auto at = [](int aLine, int aColumn) { return QStringLiteral("A48_%1_%2").arg(aLine).arg(aColumn); };
    for (int line = 1; line <= 14; ++line) {
        TableRow r;
        // Cell numbers do not follow the printed order: the column headed (3) takes cell 8, and
        // (5) and (6) take cells 6 and 7. The empty name leaves room for the computed share under
        // (4).
        r.cells = {at(line, 1), at(line, 2), at(line, 3), at(line, 4), at(line, 8), QString(), at(line, 6), at(line, 7)};
        table.rows.append(r);
    }
    table.rows.append(TotalRow("200"));
    const QRectF area(0, 0, width, 0);
    const TableGeometry grid = table.addTo(*this, b, area);
    // The heading over columns (5) and (6).
    const QRectF fifth = grid.cellRect(0, 6), sixth = grid.cellRect(0, 7);
    // Columns run right to left, so the sixth lies left of the fifth: if they span 0 to 30 and 30
    // to 60, the heading starts at 0 and is 60 wide. It fills the upper half of the heading, 9 of
    // 18 mm, above the two columns' own captions.
    b.text(QStringLiteral("T48_OtherHead"), QRectF(sixth.left(), 0, fifth.right() - sixth.left(), table.headingHeightMm / 2), other)
        .font(table.fontPt, true)
        .align(Qt::AlignCenter);
    // The rule between the two columns starts under the heading they share.
    report::ReportElement &between = b.definition().element(QStringLiteral("T48_HeadCol8"));
    // The old rectangle is copied first because its bottom must survive the change: a rule ending
    // at 110 now starts at 9 and is 101 high.
    const QRectF rule = between.rect();
    between.setRect(QRectF(rule.left(), table.headingHeightMm / 2, rule.width(), rule.bottom() - table.headingHeightMm / 2));

    const auto amount = [&](const QString &aName, int aRow, int aColumn, std::function<TAmount()> aFormula) {
        computed(b, aName, grid.cellRect(aRow, aColumn).adjusted(1, 0.3, -1, -0.3), std::move(aFormula))
            .font(table.fontPt, aRow == 14);
    };
    // Column (3) is not part of the share.
    for (int line = 1; line <= 14; ++line)
        amount(ShareLabel(line), line - 1, 5, [this, at, line] { return valueOf(at(line, 3)) + valueOf(at(line, 4)); });
    // Collects one operand name per partner line through aOperand, then places the sum in row 14,
    // the total row.
    const auto total = [&](const char *aName, int aColumn, const std::function<QString(int)> &aOperand) {
        QStringList operands;
        for (int line = 1; line <= 14; ++line) operands.append(aOperand(line));
        amount(QLatin1String(aName), 14, aColumn, [this, operands] { return sumOf(operands); });
    };
    total("Sum1", 2, [at](int aLine) { return at(aLine, 3); });
    total("Sum2", 3, [at](int aLine) { return at(aLine, 4); });
    // The Sum numbers do not follow the columns: Sum6 stands under (3), and Sum3 to Sum5 under (4)
    // to (6).
    total("Sum6", 4, [at](int aLine) { return at(aLine, 8); });
    // Adds the fourteen computed shares, so the result matches Sum1 plus Sum2 and leaves out Sum6,
    // as each share does.
    total("Sum3", 5, &TRepA48::ShareLabel);
    total("Sum4", 6, [at](int aLine) { return at(aLine, 6); });
    total("Sum5", 7, [at](int aLine) { return at(aLine, 7); });

    // The first note starts 2 mm below the table; the others follow in steps of 5 mm, the height
    // of a note.
    const qreal notes = grid.bottom() + 2;
    Note(b, QStringLiteral("Note1"), notes, QStringLiteral("* ينقل المجموع من البند 490 من البيان أ 13"));
    Note(b, QStringLiteral("Note2"), notes + 5, QStringLiteral("** ينقل المجموع من البند 520 من البيان أ 13"));
    Note(b, QStringLiteral("Note3"), notes + 10, QStringLiteral("يستعمل بيان ثان اذا زاد عدد الشركاء عن الخانات الموجودة"));
}

}  // namespace zel
