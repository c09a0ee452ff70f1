#include "printing/layouts/rep_ch20.h"

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

enum class Ch20Page { One, Two, Input };

constexpr int kRows = 15;
constexpr int kScreenRows = 13;  // the rows the entry screen keeps

QString LabelName(Ch20Page aPage, int aRow, int aColumn) {
    return (aPage == Ch20Page::Two ? QStringLiteral("Ch202_%1_%2") : QStringLiteral("Ch20_%1_%2")).arg(aRow).arg(aColumn);
}
QString SumName(Ch20Page aPage, int aColumn) {
    return (aPage == Ch20Page::Input ? QStringLiteral("Sum%1") : QStringLiteral("Sum1_%1")).arg(aColumn);
}

// Columns of codes and names: (1) and (3), and on page 2 the rate as typed.
bool IsText(Ch20Page aPage, int aColumn) { return aColumn == 1 || aColumn == 3 || (aPage == Ch20Page::Two && aColumn == 2); }

LabelFamily FamilyOf(Ch20Page aPage, int aColumn) {
    const bool text = IsText(aPage, aColumn);
    switch (aPage) {
    case Ch20Page::One: return text ? &Ch20_1_3Print : &Ch20_1_4Print;
    default: return text ? &LabelStrPrint : &LabelNumPrint;
    }
}

TableColumn Column(const QList<QStringList> &aHeading, int aNumber, qreal aWeight, LabelFamily aFamily) {
    TableColumn column;
    column.heading = aHeading;
    column.number = QStringLiteral("(%1)").arg(aNumber);
    column.weight = aWeight;
    column.family = aFamily;
    if (aFamily != &LabelStrPrint && aFamily != &Ch20_1_3Print) column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    else column.alignment = Qt::AlignCenter;
    return column;
}

// The stored amount of a cell of the print year (0 without a record), through the layout's cursor.
TAmount StoredAmount(PrintLayout &aLayout, const QString &aLabel) {
    CellCursors cursors;
    cursors.TblAccCmpnt = &aLayout.cells();
    const CellContext cells(cursors, aLayout.context().run().PrintYear.trimmed());
    return GetLocationAmount(cells, aLabel.toUpper());
}

// The page: the house title band, then the table of 15 lines and line 300, and the notes. Gives
// where the table landed.
TableGeometry DeclarePage(PrintLayout &aLayout, report::ReportBuilder &b, Ch20Page aPage) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.headerName = QStringLiteral("QHeader");
    page.headerCaption = QStringLiteral("ش 20");
    if (aPage == Ch20Page::Two) {
        page.pageLabel = QStringLiteral("صفحة 2\\2");
    } else {
        page.title = QStringLiteral("بيان الأصول والإستهلاكات والإطفاءات الجائز تنزيلها");
        if (aPage == Ch20Page::One) page.pageLabel = QStringLiteral("صفحة 1\\2");
    }
    page.addTo(aLayout, b);
    const qreal width = b.widthMm();

    b.band(report::BandKind::Detail, 152);
    if (aPage == Ch20Page::Two)
        aLayout
            .plainLabel(b, QStringLiteral("QRLabel27"), QRectF(20, 0, width - 40, 7),
                        QStringLiteral("بيان الأصول والإستهلاكات والإطفاءات المعتمدة من قبل الشركة"),
                        [&aLayout](const QString &) {
                            return aLayout.context().companyType == QLatin1Char('A')
                                       ? QStringLiteral("بيان الأصول والإستهلاكات والإطفاءات المعتمدة من قبل المؤسسة")
                                       : QStringLiteral("بيان الأصول والإستهلاكات والإطفاءات المعتمدة من قبل الشركة");
                        })
            .font(13, true)
            .align(Qt::AlignCenter);

    const QString rate = aPage == Ch20Page::One   ? QStringLiteral("نسبة الاستهلاك القانوني")
                         : aPage == Ch20Page::Two ? QStringLiteral("نسبة الاستهلاك المعتمدة")
                                                  : QStringLiteral("نسبة الاستهلاك");
    const QString accumulated = aPage == Ch20Page::Two
                                    ? QStringLiteral("الاستهلاكات المجمعة المعتمدة في نهاية الدورة المالية الحالية")
                                    : QStringLiteral("الاستهلاكات المجمعة القانونية في نهاية الدورة المالية الحالية");
    TableSpec table;
    table.prefix = QStringLiteral("T20_");
    table.headingHeightMm = 24;
    table.rowHeightMm = 6.2;
    table.fontPt = 7.5;
    table.columns = {
        Column({{QStringLiteral("رمز الفئة")}}, 1, 0.8, FamilyOf(aPage, 1)),
        Column({{rate}}, 2, 0.8, FamilyOf(aPage, 2)),
        Column({{QStringLiteral("*")}, {QStringLiteral("اسـم الأصل")}}, 3, 2.2, FamilyOf(aPage, 3)),
        Column({{QStringLiteral("القيمة غير الصافية في بداية الدورة المالية الحالية")}}, 4, 1.2, FamilyOf(aPage, 4)),
        Column({{QStringLiteral("الزيادات")}, {QStringLiteral("نتيجة شراء أصول")}}, 5, 1.2, FamilyOf(aPage, 5)),
        Column({{QStringLiteral("الزيادات")}, {QStringLiteral("نتيجة اعادة التخمين/التقييم ")}, {QStringLiteral("(فرق)")}}, 6,
               1.2, FamilyOf(aPage, 6)),
        Column({{QStringLiteral("التخفيضات الجارية على الأصول")}, {QStringLiteral("(القيمة الدفترية غير الصافية)")}}, 7, 1.2,
               FamilyOf(aPage, 7)),
        Column({{QStringLiteral("القيمة الدفترية غير الصافية في نهاية الدورة المالية الحالية")}}, 8, 1.2, FamilyOf(aPage, 8)),
        Column({{QStringLiteral("قيمة الاستهلاك القانوني للدورة المالية الحالية")}}, 9, 1.2, FamilyOf(aPage, 9)),
        Column({{accumulated}}, 10, 1.2, FamilyOf(aPage, 10)),
    };
    for (int row = 1; row <= kRows; ++row) {
        TableRow r;
        for (int column = 1; column <= 10; ++column) r.cells.append(LabelName(aPage, row, column));
        table.rows.append(r);
    }
    TableRow totals;
    totals.line = QStringLiteral("300");
    totals.caption = QStringLiteral("المجموع");
    totals.captionSpan = 3;
    table.rows.append(totals);
    const TableGeometry grid = table.addTo(aLayout, b, QRectF(0, 8, width, 0));
    // Column (7)'s bracketed heading wraps onto two lines: read right to left, each bracket stays
    // at its end of the words.
    b.definition().element(QStringLiteral("T20_Head7_2_1")).direction(Qt::RightToLeft);

    qreal y = grid.bottom() + 2;
    if (aPage == Ch20Page::Input) {
        b.text(QStringLiteral("Note1"), QRectF(0, y, width, 5), QStringLiteral("* 1 ... 199 : مجموع فئات")).font(8);
    } else {
        b.text(QStringLiteral("Note1"), QRectF(0, y, width, 5), QStringLiteral("* يرجى عدم دمج أصلين ذات نسب استهلاك مختلفة")).font(8);
        if (aPage == Ch20Page::Two)
            b.text(QStringLiteral("Note2"), QRectF(0, y + 5, width, 5),
                   QStringLiteral("ملاحظة: لا لزوم لتعبئة هذه الصفحة في حال إعتماد معدلات الإستهلاك الجائز تنزيلها"))
                .font(8);
    }
    return grid;
}

QRectF TotalRect(const TableGeometry &aGrid, int aColumn) { return aGrid.cellRect(kRows, aColumn - 1).adjusted(1, 0.3, -1, -0.3); }

}  // namespace

QString Ch20_1_3Print(LabelRun &aRun, const QString &aCaption) {
    QString text = aCaption;
    if (LookUpCell(aRun.cells, aRun.label.name().toUpper(), aRun.context.run().PrintYear) &&
        aRun.cells.FldRdBoolean(TTblAccCmpnt::ISOVERRIDEN))
        text = aRun.cells.FldRdString(TTblAccCmpnt::IDENTIF);
    return text == aRun.label.name() ? QString() : text;
}

QString Ch20_1_4Print(LabelRun &aRun, const QString &) {
    if (LookUpCell(aRun.cells, aRun.label.name().toUpper(), aRun.context.run().PrintYear) &&
        aRun.cells.FldRdBoolean(TTblAccCmpnt::ISOVERRIDEN))
        SetLabelAmount(aRun.label, aRun.cells.FldRdAmount(TTblAccCmpnt::AMOUNT));
    const QString text = FormatAmount(0, false, LabelAmount(aRun.label));
    return text == QLatin1String("0") ? QString() : text;
}

// ---- page 1 ----

TRepCH20p1::TRepCH20p1(PrintContext &aContext)
    : PrintLayout(aContext, QString::fromLatin1(kClassName)),
      m_balance(std::make_unique<TTableBalanceToBePrinted>(&m_owner, aContext.company)),
      m_chart(std::make_unique<TTableChart>(&m_owner, aContext.company)) {}

TRepCH20p1::~TRepCH20p1() = default;

void TRepCH20p1::declare(report::ReportBuilder &b) {
    const TableGeometry grid = DeclarePage(*this, b, Ch20Page::One);
    for (int column = 4; column <= 10; ++column) {
        QStringList rows;
        for (int row = 1; row <= kScreenRows; ++row) rows.append(LabelName(Ch20Page::One, row, column));
        computed(b, SumName(Ch20Page::One, column), TotalRect(grid, column), [this, rows] { return sumOf(rows); }, QString(),
                 PrintRule::AlwaysPrinted)
            .font(7.5, true)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    }
    b.definition().beforePrint = [this] { QuickRpCH20p1BeforePrint(); };
}

void TRepCH20p1::FillAssetLine(const QString &aAccount, const QString &aDepreciationAccount) {
    CellCursors cursors;
    cursors.TblAccCmpnt = &cells();
    cursors.TableBalanceToBePrinted = m_balance.get();
    const CellContext balance(cursors, context().run().PrintYear.trimmed());
    TLineCh20 &line = LinesCh20[static_cast<size_t>(LineIndexCh20)];
    if (ReadCh20Line(balance, m_chart.get(), aAccount, aDepreciationAccount, line))
        ++LineIndexCh20;
    else
        line = {};
}

void TRepCH20p1::ShowAssetLines() {
    for (int row = 1; row <= kScreenRows; ++row) {
        const TLineCh20 &line = LinesCh20[static_cast<size_t>(row)];
        element(LabelName(Ch20Page::One, row, 1)).setCaption(line.Account);
        element(LabelName(Ch20Page::One, row, 2)).setCaption(QStringLiteral("0"));
        element(LabelName(Ch20Page::One, row, 3)).setCaption(line.Nom);
        const std::pair<int, TAmount> values[] = {{4, line.Col4}, {5, line.Col5}, {7, line.Col7},
                                                 {8, line.Col8}, {9, line.Col9}, {10, line.Col10}};
        for (const auto &[column, value] : values) SetLabelAmount(element(LabelName(Ch20Page::One, row, column)), value);
    }
}

void TRepCH20p1::QuickRpCH20p1BeforePrint() {
    for (TLineCh20 &line : LinesCh20) line = {};
    LineIndexCh20 = 1;
    // What an earlier pass left: the Values of the rate and revaluation columns and of rows 14 and 15.
    for (int row = 1; row <= kRows; ++row)
        for (int column = 2; column <= 10; ++column)
            if (column != 3) SetLabelAmount(element(LabelName(Ch20Page::One, row, column)), TAmount());
    for (const Ch20AccountPair &pair : Ch20AccountPairs()) FillAssetLine(QLatin1String(pair.Asset), QLatin1String(pair.Depreciation));
    ShowAssetLines();
}

// ---- page 2 ----

void TRepCh20p2::declare(report::ReportBuilder &b) {
    const TableGeometry grid = DeclarePage(*this, b, Ch20Page::Two);
    for (int column = 4; column <= 10; ++column)
        valueLabel(b, SumName(Ch20Page::Two, column), TotalRect(grid, column), [](report::ReportElement &aLabel, const QString &aCaption) {
            return aCaption == QLatin1String("0") || aCaption == QLatin1String("xxx") || aCaption == aLabel.name() ? QString()
                                                                                                                   : aCaption;
        })
            .font(7.5, true)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    b.definition().beforePrint = [this] { SumUpdate(); };
}

void TRepCh20p2::SumUpdate() {
    for (int column = 4; column <= 10; ++column) {
        TAmount sum;
        for (int row = 1; row <= kScreenRows; ++row) sum += StoredAmount(*this, LabelName(Ch20Page::Two, row, column));
        report::ReportElement &total = element(SumName(Ch20Page::Two, column));
        SetLabelAmount(total, sum);
        total.setCaption(FormatAmount(0, false, sum));
    }
}

// ---- as entered ----

void TRepCH20Input::declare(report::ReportBuilder &b) {
    const TableGeometry grid = DeclarePage(*this, b, Ch20Page::Input);
    for (int column = 4; column <= 10; ++column)
        valueLabel(b, SumName(Ch20Page::Input, column), TotalRect(grid, column), [](report::ReportElement &, const QString &aCaption) {
            return aCaption == QLatin1String("0") ? QString() : aCaption;
        })
            .font(7.5, true)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    b.definition().beforePrint = [this] { UpdateSums(); };
}

void TRepCH20Input::UpdateSums() {
    for (int column = 4; column <= 10; ++column) {
        TAmount sum;
        for (int row = 1; row <= kRows; ++row) sum += StoredAmount(*this, LabelName(Ch20Page::Input, row, column));
        element(SumName(Ch20Page::Input, column)).setCaption(FormatAmount(0, false, sum));
    }
}

}  // namespace zel
