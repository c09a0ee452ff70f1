/*
 * Prints a trial balance from rows held in memory. Rep_CH15BeforePrint runs before printing,
 * rebuilds the buffer table when that is asked for, and copies its rows and the account names into
 * m_rows and m_names. The detail band then steps m_current through m_rows, and its labels read the
 * current row. The amount labels also add what they print to the running totals, which the summary
 * band shows after the last row, so the totals depend on the rows having been printed first.
 */
#include "printing/layouts/fch15.h"

#include <algorithm>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "platform/dataset/connection.h"
#include "printing/print_page_template.h"

namespace zel {

namespace {

using Buf = TTblBufBalance;
using Bal = TTableBalance;

// Column widths from the right-hand edge: design account, the taxpayer's number, the name, then
// the six amounts.
constexpr qreal kWidths[] = {20, 22, 73, 27, 27, 27, 27, 27, 27};
// The first three columns hold texts and columns 3 to 8 the amounts. The widths add up to 277 mm,
// 20 less than the long side of A4.
constexpr int kColumns = 9;
constexpr qreal kTopMm = 24;
constexpr qreal kLevelMm = 6;
constexpr qreal kRowMm = 5.5;

// The buffer fields of the six amount columns.
constexpr int kAmountFields[] = {Buf::DEBIT, Buf::CREDIT, Buf::SOLDEDB, Buf::SOLDECR, Buf::SOLDEDBPREVYEAR, Buf::SOLDECRPREVYEAR};
// The detail names, the sum names, the buffer fields, Row::amounts and the totals array in declare
// share one order. Index i stands for the same amount in each of them and is printed in column 3 +
// i, so a change to one needs the same change in the others.
const char *const kDetailNames[] = {"QRDBDebit", "QRDBCredit", "QRDBSoldeDB", "QRDBSoldeCR", "QRDBSolde1DB", "QRDBSolde1CR"};
const char *const kSumNames[] = {"SumDB", "SumCR", "SumSOLDEDB", "SumSoldeCR", "SumSolde1DB", "SumSolde1CR"};

// The span of columns aFirst to aLast (counted from the right), aTop and aHeight in the band.
QRectF Span(qreal aWidth, int aFirst, int aLast, qreal aTop, qreal aHeight) {
    // Columns are numbered from 0 at the right, while the rectangle is given by its left edge. On
    // a width of 277, columns 3 to 4 start from 277 - 20 - 22 - 73 = 162 and are 54 wide, so the
    // result runs from 108 to 162.
    qreal right = aWidth;
    for (int i = 0; i < aFirst; ++i) right -= kWidths[i];
    qreal width = 0;
    for (int i = aFirst; i <= aLast; ++i) width += kWidths[i];
    return QRectF(right - width, aTop, width, aHeight);
}

}  // namespace

// The tables are given the address of m_owner, which is declared before them and therefore is
// built first and destroyed last.
TFCH15::TFCH15(PrintContext &aContext)
    : PrintLayout(aContext, QString::fromLatin1(kClassName)),
      m_buffer(std::make_unique<TTblBufBalance>(&m_owner, aContext.company)),
      m_previousYear(std::make_unique<TTableBalance>(&m_owner, aContext.company)),
      m_chart(std::make_unique<TTableChart>(&m_owner, aContext.company)) {}

// Defined here because the header only forward-declares the table classes, and unique_ptr needs
// the complete types to delete them.
TFCH15::~TFCH15() = default;

const QString &TFCH15::Name451CR() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QString name = QStringLiteral("حسابات الشركاء الجارية الدائنة ");
    return name;
}

const QString &TFCH15::Name451DB() {
    static const QString name = QStringLiteral("حسابات الشركاء الجارية المدينة");
    return name;
}

// AmountText only ever adds to these, so a second pass over the same rows without a reset would
// double the totals.
void TFCH15::ResetRunningTotals() { vDebit = vCredit = vSoldeDB = vSoldeCR = vSolde1DB = vSolde1CR = TAmount(); }

void TFCH15::declare(report::ReportBuilder &b) {
    using report::ShapeKind;
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    const qreal width = b.widthMm();
    setHeaderName(QStringLiteral("QHeader"));

    // QRHeader: on every page.
    const qreal headingsBottom = kTopMm + 3 * kLevelMm;
    b.band(report::BandKind::PageHeader, headingsBottom + 1);
    const QStringList ministry = MinistryBlockLines();
    for (int i = 0; i < ministry.size(); ++i)
        b.text(QStringLiteral("Ministry%1").arg(i + 1), QRectF(width - 70, i * 5.0, 70, 5), ministry[i]).font(10, true);
    b.text(QStringLiteral("Title"), QRectF(60, 8, width - 120, 8), QStringLiteral("ميزان المراجعة العام"))
        .font(14, true)
        .align(Qt::AlignCenter);
    b.shape(QStringLiteral("HeaderBox"), ShapeKind::Frame, QRectF(0, 1, 34, 12)).pen(QPen(Qt::black, 0.5));
    b.text(QStringLiteral("QHeader"), QRectF(1, 2, 32, 10), QStringLiteral("أ15")).font(14, true).align(Qt::AlignCenter);
    b.text(QStringLiteral("PageCaption"), QRectF(16, 14, 18, 5), QStringLiteral("صفحة")).font(9);
    b.text(QStringLiteral("PageNumber"), QRectF(9, 14, 7, 5), QString()).font(9).align(Qt::AlignCenter).form(report::TextForm::PageNumber);
    plainLabel(b, QStringLiteral("QRLabel19"), QRectF(6, 14, 3, 5), QStringLiteral("/"), [](const QString &) { return QString(); });
    plainLabel(b, QStringLiteral("QRLabel20"), QRectF(0, 14, 6, 5), QStringLiteral("6"), [](const QString &) { return QString(); });

    // The headings, three levels high.
    // A heading cell: its frame and its lines, stacked and centred.
    const auto heading = [&](const QString &aName, const QRectF &aRect, const QString &aText) {
        // The line height is at most 6 mm, and less when the lines would not fit: three lines fill
        // an 18 mm cell, while a single line sits in its middle, 6 mm from the top. The first line
        // keeps the bare name and later ones get 2, 3 and so on, as in HeadCode, HeadCode2.
        b.shape(aName + QStringLiteral("Frame"), ShapeKind::Frame, aRect).pen(QPen(Qt::black, 0.3));
        const QStringList lines = aText.split(QLatin1Char('\n'));
        const qreal lineHeight = std::min<qreal>(kLevelMm, aRect.height() / lines.size());
        qreal top = aRect.center().y() - lineHeight * lines.size() / 2;
        for (int i = 0; i < lines.size(); ++i, top += lineHeight)
            b.text(i ? aName + QString::number(i + 1) : aName, QRectF(aRect.left() + 0.5, top, aRect.width() - 1, lineHeight),
                   lines[i])
                .font(8, true)
                .align(Qt::AlignCenter);
    };
    const qreal levels = 3 * kLevelMm;
    heading(QStringLiteral("HeadCode"), Span(width, 0, 0, kTopMm, levels), QStringLiteral("رقم الحساب\nوفقاً للتصميم\nالمحاسبي"));
    heading(QStringLiteral("HeadNumber"), Span(width, 1, 1, kTopMm, levels), QStringLiteral("الرقم الموازي\nالمعتمد من قبل\nالمكلّف"));
    heading(QStringLiteral("HeadName"), Span(width, 2, 2, kTopMm, levels), QStringLiteral(" الحساب"));
    heading(QStringLiteral("HeadCurrent"), Span(width, 3, 6, kTopMm, kLevelMm), QStringLiteral("الدورة المالية الحالية"));
    heading(QStringLiteral("HeadPrevious"), Span(width, 7, 8, kTopMm, kLevelMm), QStringLiteral("الدورة المالية السابقة"));
    heading(QStringLiteral("HeadTotals"), Span(width, 3, 4, kTopMm + kLevelMm, kLevelMm), QStringLiteral("المجاميع"));
    heading(QStringLiteral("HeadBalances"), Span(width, 5, 6, kTopMm + kLevelMm, kLevelMm), QStringLiteral("الأرصدة"));
    heading(QStringLiteral("HeadBalances1"), Span(width, 7, 8, kTopMm + kLevelMm, kLevelMm), QStringLiteral("الأرصدة"));
    // Odd columns are the debit side and even ones the credit side, which holds because the
    // amounts start at column 3 and come in pairs.
    for (int column = 3; column < kColumns; ++column)
        heading(QStringLiteral("HeadSide%1").arg(column), Span(width, column, column, kTopMm + 2 * kLevelMm, kLevelMm),
                column % 2 ? QStringLiteral("مدين") : QStringLiteral("دائن"));

    // QRDetail: one per buffer row of the print year.
    report::DataSource rows;
    // Both callbacks look at m_rows when they are called, since it is filled after this
    // declaration, just before printing.
    rows.rowCount = [this] { return static_cast<int>(m_rows.size()); };
    rows.moveTo = [this](int aRow) { m_current = aRow; };
    b.band(report::BandKind::Detail, kRowMm, rows);
    const auto cell = [&](int aColumn) { return Span(width, aColumn, aColumn, 0, kRowMm).adjusted(1, 0, -1, 0); };
    valueLabel(b, QStringLiteral("QRDBCode"), cell(0), [this](report::ReportElement &, const QString &) {
        const QString templ = Current().templ;
        // The two partner accounts are told apart by a suffix inside the program; on paper both
        // show plain 451.
        return templ == QLatin1String("451DB") || templ == QLatin1String("451CR") ? QStringLiteral("451") : templ;
    }).font(8).align(Qt::AlignCenter);
    valueLabel(b, QStringLiteral("QRDBText1"), cell(1), [this](report::ReportElement &, const QString &) {
        return Current().account;
    }).font(8).align(Qt::AlignCenter);
    valueLabel(b, QStringLiteral("QRDBNom"), cell(2), [this](report::ReportElement &, const QString &) {
        return NameOf(Current().account);
    }).font(8);
    // Pointers to the members are copied into the callbacks, so the detail labels and the summary
    // labels work on the same six totals.
    TAmount *const totals[] = {&vDebit, &vCredit, &vSoldeDB, &vSoldeCR, &vSolde1DB, &vSolde1CR};
    for (int i = 0; i < 6; ++i)
        valueLabel(b, QLatin1String(kDetailNames[i]), cell(3 + i), [this, i, total = totals[i]](report::ReportElement &, const QString &) {
            return AmountText(i, *total);
        }).font(8).align(Qt::AlignLeft | Qt::AlignVCenter);
    b.shape(QStringLiteral("RowLine"), ShapeKind::HorizontalLine, QRectF(0, kRowMm, width, 0)).pen(QPen(Qt::black, 0.1));

    // QRBand2: the totals, once after the last row.
    b.band(report::BandKind::Summary, 9);
    b.shape(QStringLiteral("TotalsFrame"), ShapeKind::Frame, QRectF(0, 0.5, width, 7)).pen(QPen(Qt::black, 0.4));
    b.text(QStringLiteral("TotalsCaption"), Span(width, 0, 2, 0.5, 7).adjusted(1, 0, -1, 0), QStringLiteral("المجاميع"))
        .font(9, true)
        .align(Qt::AlignCenter);
    for (int i = 0; i < 6; ++i)
        valueLabel(b, QLatin1String(kSumNames[i]), Span(width, 3 + i, 3 + i, 0.5, 7).adjusted(1, 0, -1, 0),
                   [total = totals[i]](report::ReportElement &, const QString &) {
                       // Reads the total without adding to it, and prints it even when it is zero,
                       // unlike the detail amounts.
                       return FormatAmount(0, false, (*total));
                   })
            .font(8, true)
            .align(Qt::AlignLeft | Qt::AlignVCenter);

    b.band(report::BandKind::PageFooter, 7);
    plainLabel(b, QStringLiteral("RegistNum"), QRectF(0, 1, width, 5), &RegistNumPrint).font(8).align(Qt::AlignCenter);

    b.definition().beforePrint = [this] { Rep_CH15BeforePrint(); };
}

QString TFCH15::AmountText(int aColumn, TAmount &aTotal) const {
    // With no rows there is no current row to read, so the label stays blank.
    if (m_rows.empty()) return QString();
    const TAmount amount = Current().amounts[aColumn];
    // Zero and negative amounts print blank and are left out of the total: 100, -20 and 50 print
    // as 100, blank and 50 with a total of 150.
    if (amount <= TAmount()) return QString();
    // Producing the text changes the total, so a label evaluated twice for one row would count its
    // amount twice.
    aTotal += amount;
    return FormatAmount(0, false, amount);
}

QString TFCH15::NameOf(const QString &aAccount) const {
    // The two partner accounts take their fixed names before the chart is consulted. Any other
    // account missing from the chart gets an empty name.
    if (aAccount == QLatin1String("451CR")) return Name451CR();
    if (aAccount == QLatin1String("451DB")) return Name451DB();
    return m_names.value(aAccount);
}

void TFCH15::Rep_CH15BeforePrint() {
    const int year = context().run().PrintYear.trimmed().toInt();
    // Cleared before the company is checked, so a print without a company shows no rows left from
    // an earlier one.
    m_rows.clear();
    m_names.clear();
    m_current = 0;
    if (!context().company) return;
    // The rebuild leaves the buffer in whichever order its last lookup used, so the print order is
    // set after it. In the other case the buffer's contents are used as they stand and only the
    // order differs.
    if (context().run().PrintDepthGret3Digit) {
        RebuildAsEntered(year);
        m_buffer->SetOrderBySpecificYear(year);
    } else {
        m_buffer->SetOrderByYearTempAcc(year);
    }
    for (m_buffer->first(); !m_buffer->eof() && m_buffer->hasCurrentRecord(); m_buffer->next()) {
        Row row;
        row.templ = m_buffer->FldRdString(Buf::TEMPLATEACCOUNT);
        row.account = m_buffer->FldRdString(Buf::ACCCODE);
        for (int i = 0; i < 6; ++i) row.amounts[i] = m_buffer->FldRdAmount(kAmountFields[i]);
        m_rows.push_back(std::move(row));
    }
    m_buffer->first();
    // The names are read once through the layout's chart cursor.
    m_chart->SetOrderPrimary();
    for (m_chart->first(); !m_chart->eof() && m_chart->hasCurrentRecord(); m_chart->next())
        m_names.insert(m_chart->FldRdString(TTableChart::CODE), m_chart->FldRdString(TTableChart::NAME));
}

void TFCH15::RebuildAsEntered(int aYear) {
    TTblBufBalance &buffer = *m_buffer;
    // Opened before the delete and committed after the last addition, so emptying and refilling
    // the buffer form one transaction.
    dataset::Transaction tx(*buffer.connection());
    buffer.SetOrderPrimary();
    buffer.DeleteAllRecordsInScope();
    buffer.LoadDataFormBalTable(aYear);

    // Numbers the rows appended below, running on from the previous year's accounts to those taken
    // from the chart.
    int counter = 0;
    TTableBalance &previous = *m_previousYear;
    previous.SetOrderBySpecificYear(aYear - 1);
    for (previous.first(); !previous.eof() && previous.hasCurrentRecord(); previous.next()) {
        const TAmount debit = previous.FldRdAmount(Bal::DEBIT), credit = previous.FldRdAmount(Bal::CREDIT);
        const TAmount soldeDb = previous.FldRdAmount(Bal::SOLDEDB), soldeCr = previous.FldRdAmount(Bal::SOLDECR);
        // An account whose four amounts were all zero last year adds nothing, so it neither
        // creates a row nor touches an existing one.
        if (debit == TAmount() && credit == TAmount() && soldeDb == TAmount() && soldeCr == TAmount()) continue;
        const QString account = previous.FldRdString(Bal::ACCCODE);
        const QString templ = previous.FldRdString(Bal::TEMPLATEACCOUNT);
        // Looks for the same account under the same design account. A match keeps its current-year
        // amounts and merely gains the previous-year ones.
        buffer.SetOrderByAccTemplateCode(account, templ);
        if (buffer.hasCurrentRecord()) {
            buffer.edit();
        } else {
            buffer.append();
            buffer.FldWrInteger(Buf::LINE, ++counter);
            buffer.FldWrInteger(Buf::YEAR, aYear);
            buffer.FldWrString(Buf::ACCCODE, account);
            buffer.FldWrString(Buf::ACCNAME, previous.FldRdString(Bal::ACCNAME));
            // An account known only from last year gets explicit zeros for this year: with 500
            // debit, 200 credit and a debit balance of 300 last year, its new row holds four zeros
            // beside 500, 200, 300 and 0.
            for (int field : {Buf::DEBIT, Buf::CREDIT, Buf::SOLDEDB, Buf::SOLDECR}) buffer.FldWrAmount(field, TAmount());
            buffer.FldWrString(Buf::EQUIVACCOUNT, previous.FldRdString(Bal::EQUIVACCOUNT));
            buffer.FldWrString(Buf::TEMPLATEACCOUNT, templ);
        }
        buffer.FldWrAmount(Buf::DEBITPREVYEAR, debit);
        buffer.FldWrAmount(Buf::CREDITPREVYEAR, credit);
        buffer.FldWrAmount(Buf::SOLDEDBPREVYEAR, soldeDb);
        buffer.FldWrAmount(Buf::SOLDECRPREVYEAR, soldeCr);
        buffer.post();
    }

    if (context().run().PrintAddAccNotXacted) {
        TTableChart &chart = *m_chart;
        chart.SetOrderPrimary();
        for (chart.first(); !chart.eof() && chart.hasCurrentRecord(); chart.next()) {
            const QString code = chart.FldRdString(TTableChart::CODE);
            // Only codes of exactly three characters are added; longer and shorter ones are passed
            // over.
            if (code.size() != 3) continue;
            buffer.SetOrderByYearAcc(aYear, code);
            // This runs after the merge, so an account brought in from last year already counts as
            // present and is not added again.
            if (buffer.hasCurrentRecord()) continue;
            buffer.append();
            buffer.FldWrInteger(Buf::LINE, ++counter);
            buffer.FldWrInteger(Buf::YEAR, aYear);
            buffer.FldWrString(Buf::ACCCODE, code);
            buffer.FldWrString(Buf::ACCNAME, chart.FldRdString(TTableChart::NAME));
            buffer.post();
        }
    }
    tx.commit();
}

}  // namespace zel
