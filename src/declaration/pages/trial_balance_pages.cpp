/*
 * Fills the eight SH15 pages of the trial balance from one table that gives each account its lines
 * and its check. A run walks the page's amount lines and then its cells; for each line it finds
 * the owning account, moves the shared balance buffer to that account's row, and writes the number
 * or amount. On the account's check line it also tests the row's amounts and adds declaration
 * errors. The check relies on the buffer still standing on the row just written. SH15P8 also gets
 * column sums from a query of its own. The line lists for registration are derived from the same
 * table.
 */
#include "declaration/pages/trial_balance_pages.h"

#include "core/tables/company_tables.h"
#include "core/tables/zel_query.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

using Check = TrialBalanceCheck;
using At = TrialBalanceCheckAt;
using NumberFrom = TrialBalanceNumberFrom;
using Buf = TTblBufBalance;

const QString kLabel = QStringLiteral("الميزان العام");
// Differs from kLabel only by the blank at the end, which TrailingBlankLabel asks for; trimming it
// would make the two labels the same.
const QString kLabelWithBlank = QStringLiteral("الميزان العام ");
const QString kWrongValue = QStringLiteral("قيمة خاطئة");

// The six amounts of an account, in the order of its lines after the account number.
constexpr int kAmountFields[6] = {Buf::DEBIT, Buf::CREDIT, Buf::SOLDEDB, Buf::SOLDECR, Buf::SOLDEDBPREVYEAR,
                                  Buf::SOLDECRPREVYEAR};

// Page 8's column sums, on lines 1634 to 1639.
constexpr int kFirstTotalLine = 1634;
constexpr const char *kTotals[6][2] = {{"DEBIT", "DB"},     {"CREDIT", "CR"},           {"SOLDEDB", "SDB"},
                                       {"SOLDECR", "SCR"}, {"SOLDEDBPREVYEAR", "SPDB"}, {"SOLDECRPREVYEAR", "SPCR"}};

QString Arg(const char *aText, const QString &aCode) { return QString::fromUtf8(aText).arg(aCode); }

// The rule texts; %1 is the three-digit code.
QString CreditSideText(const QString &aTemplate, const QString &aCode) {
    // Compares the full template code, because the three-digit code is "451" for both halves of
    // that account and could not tell them apart.
    return aTemplate == QLatin1String("451CR")
               ? QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 451 حساب الشركاء الجارية الدائنة يجب أن يكون دائن")
               : Arg("حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يكون دائن", aCode);
}
QString DebitSideText(const QString &aTemplate, const QString &aCode) {
    return aTemplate == QLatin1String("451DB")
               ? QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 451 حساب الشركاء الجارية المدينة يجب أن يكون مدين")
               : Arg("حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يكون مدين", aCode);
}
QString MatchText(const QString &aCode) {
    return Arg("رصيد حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يساوي دائن - مدين", aCode);
}
// Account 442 is tested like the other net-balance accounts; only its message takes the other
// wording.
QString NetText(const QString &aCode) {
    return aCode == QLatin1String("442")
               ? MatchText(aCode)
               : Arg("حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يكون رصيد الدائن - رصيد المدين يساوي حساب الدائن - "
                     "حساب المدين",
                     aCode);
}
QString ParentBalanceText(const QString &aCode) { return Arg("رصيد حساب أب رقم %1 يجب أن يساوي دائن - مدين", aCode); }

// The declaration year's four fields of the account's buffer row.
struct YearAmounts {
    // RunCheck fills these by position, so their order must stay debit, credit, debit balance,
    // credit balance.
    TAmount Debit, Credit, SoldeDb, SoldeCr;

    // One balance equals the net movement on its side.
    bool BalanceMatchesMovements() const { return SoldeDb == Debit - Credit || SoldeCr == Credit - Debit; }
    // Compares the two balances together, so neither test implies the other. With debit 100,
    // credit 40 and balances 70 and 10 this one holds (60 = 60) while the one above fails; with
    // balances 60 and 5 the one above holds and this one fails (55 against 60).
    bool NetBalanceMatchesMovements() const { return SoldeDb - SoldeCr == Debit - Credit; }
};

// A row holds the template code, the number line, the first amount line, the check and where it
// runs, and the label choice; the halves of 451 add where their number comes from. With 0 as first
// amount line the account is a cell group of seven successive lines: 101 takes 1501 to 1507, so
// 102 starts at 1508. Otherwise the number has one cell and the six amounts have lines of their
// own: 186 has its number on 1627 and its amounts on 1 to 6, so 187 starts at 7. Ranges within a
// page must not overlap, since the first match wins.
const std::vector<TrialBalanceFormPage> &Tables() {
    // The two flags closing each page are whether amount lines are walked and whether there are
    // totals. SH15P8 is the only page with totals and has only cell groups; its last account ends
    // on 1633, right before the first total on 1634.
    static const std::vector<TrialBalanceFormPage> pages = {
    {"SH15P1",
     {
      {"101", 1501, 0, Check::CreditSide, At::NumberLine, false},
      {"102", 1508, 0, Check::CreditSide, At::NumberLine, false},
      {"103", 1515, 0, Check::CreditSide, At::NumberLine, false},
      {"109", 1522, 0, Check::Zero, At::NumberLine, false},
      {"111", 1529, 0, Check::CreditSide, At::NumberLine, false},
      {"112", 1536, 0, Check::CreditSide, At::NumberLine, false},
      {"119", 1543, 0, Check::CreditSide, At::NumberLine, false},
      {"121", 1550, 0, Check::CreditSide, At::NumberLine, false},
      {"125", 1557, 0, Check::DebitSide, At::NumberLine, false},
      {"130", 1564, 0, Check::ZeroBalances, At::NumberLine, false},
      {"141", 1571, 0, Check::CreditSide, At::NumberLine, false},
      {"145", 1578, 0, Check::CreditSide, At::NumberLine, false},
      {"151", 1585, 0, Check::CreditSide, At::NumberLine, false},
      {"155", 1592, 0, Check::CreditSide, At::NumberLine, false},
      {"161", 1599, 0, Check::CreditSide, At::NumberLine, false},
      {"162", 1606, 0, Check::CreditSide, At::NumberLine, false},
      {"168", 1613, 0, Check::CreditSide, At::NumberLine, false},
      {"181", 1620, 0, Check::MatchMovements, At::NumberLine, false},
      {"186", 1627, 1, Check::DebitSide, At::NumberLine, false},
      {"187", 1634, 7, Check::CreditSide, At::NumberLine, false}},
     true, false},
    {"SH15P2",
     {
      {"211", 1501, 0, Check::DebitSide, At::NumberLine, true},
      {"212", 1508, 0, Check::DebitSide, At::NumberLine, true},
      {"213", 1515, 0, Check::DebitSide, At::NumberLine, true},
      {"214", 1522, 0, Check::DebitSide, At::NumberLine, true},
      {"219", 1529, 0, Check::DebitSide, At::NumberLine, true},
      {"221", 1536, 13, Check::DebitSide, At::NumberLine, true},
      {"223", 1537, 19, Check::DebitSide, At::NumberLine, true},
      {"224", 1538, 0, Check::DebitSide, At::NumberLine, true},
      {"225", 1545, 0, Check::DebitSide, At::NumberLine, true},
      {"226", 1552, 0, Check::DebitSide, At::NumberLine, true},
      {"227", 1559, 0, Check::DebitSide, At::NumberLine, true},
      {"228", 1566, 0, Check::DebitSide, At::NumberLine, true},
      {"251", 1573, 25, Check::DebitSide, At::NumberLine, true},
      {"252", 1574, 0, Check::DebitSide, At::NumberLine, true},
      {"253", 1581, 0, Check::DebitSide, At::NumberLine, true},
      {"255", 1588, 0, Check::DebitSide, At::NumberLine, true},
      {"259", 1595, 0, Check::DebitSide, At::NumberLine, true},
      {"270", 1602, 0, Check::DebitSide, At::NumberLine, true},
      {"280", 1609, 0, Check::CreditSide, At::NumberLine, true},
      {"281", 1616, 0, Check::CreditSide, At::NumberLine, true}},
     true, false},
    {"SH15P3",
     {
      {"282", 1501, 0, Check::CreditSide, At::LastLine, false},
      {"290", 1508, 0, Check::CreditSide, At::LastLine, true},
      {"291", 1515, 0, Check::CreditSide, At::LastLine, true},
      {"292", 1522, 0, Check::CreditSide, At::LastLine, true},
      {"295", 1529, 0, Check::CreditSide, At::LastLine, true},
      {"311", 1536, 0, Check::DebitSide, At::LastLine, true},
      {"315", 1543, 0, Check::DebitSide, At::LastLine, true},
      {"331", 1550, 0, Check::DebitSide, At::LastLine, true},
      {"332", 1557, 0, Check::DebitSide, At::LastLine, true},
      {"335", 1564, 0, Check::DebitSide, At::LastLine, false},
      {"336", 1571, 0, Check::DebitSide, At::LastLine, false},
      {"351", 1578, 0, Check::DebitSide, At::LastLine, true},
      {"355", 1585, 0, Check::DebitSide, At::LastLine, true},
      {"358", 1592, 0, Check::DebitSide, At::LastLine, true},
      {"370", 1599, 0, Check::DebitSide, At::LastLine, true},
      {"391", 1606, 0, Check::CreditSide, At::LastLine, true},
      {"393", 1613, 0, Check::CreditSide, At::LastLine, true},
      {"395", 1620, 0, Check::CreditSide, At::LastLine, true},
      {"397", 1627, 0, Check::CreditSide, At::LastLine, true},
      {"401", 1634, 31, Check::NetBalance, At::NumberLine, false}},
     true, false},
    {"SH15P4",
     {
      {"403", 1501, 0, Check::NetBalance, At::LastLine, false},
      {"409", 1508, 0, Check::DebitSide, At::LastLine, false},
      {"411", 1515, 37, Check::NetBalance, At::LastLine, false},
      {"413", 1516, 0, Check::DebitSide, At::LastLine, false},
      {"415", 1523, 0, Check::DebitSide, At::LastLine, false},
      {"418", 1530, 0, Check::DebitSide, At::LastLine, false},
      {"419", 1537, 0, Check::CreditSide, At::LastLine, false},
      {"421", 1544, 0, Check::CreditSide, At::LastLine, false},
      {"428", 1551, 0, Check::DebitSide, At::NumberLine, false},
      {"431", 1558, 0, Check::CreditSide, At::LastLine, false},
      {"438", 1565, 0, Check::DebitSide, At::LastLine, false},
      {"441", 1572, 0, Check::MatchMovements, At::LastLine, false},
      {"442", 1579, 0, Check::NetBalance, At::LastLine, false},
      {"443", 1586, 0, Check::MatchMovements, At::LastLine, false},
      {"445", 1593, 0, Check::CreditSide, At::LastLine, false},
      {"449", 1600, 0, Check::DebitSide, At::LastLine, false},
      {"451DB", 1607, 0, Check::DebitSide, At::LastLine, false, NumberFrom::BalanceAfterBuffer},
      {"451CR", 1614, 43, Check::CreditSide, At::LastLine, false, NumberFrom::Balance},
      {"453", 1615, 0, Check::CreditSide, At::LastLine, false},
      {"455", 1622, 0, Check::CreditSide, At::LastLine, false}},
     true, false},
    {"SH15P5",
     {
      {"459", 1501, 49, Check::DebitSide, At::LastLine, false},
      {"461", 1502, 55, Check::CreditSide, At::LastLine, false},
      {"463", 1503, 0, Check::CreditSide, At::LastLine, false},
      {"465", 1510, 61, Check::CreditSide, At::LastLine, false},
      {"468", 1511, 67, Check::DebitSide, At::LastLine, false},
      {"469", 1512, 73, Check::DebitSide, At::LastLine, false},
      {"471", 1513, 0, Check::DebitSide, At::LastLine, false},
      {"472", 1520, 0, Check::DebitSide, At::LastLine, false},
      {"473", 1527, 0, Check::CreditSide, At::LastLine, false},
      {"474", 1534, 0, Check::CreditSide, At::LastLine, false},
      {"481", 1541, 0, Check::DebitSide, At::LastLine, false},
      {"482", 1548, 0, Check::CreditSide, At::LastLine, false},
      {"491", 1555, 0, Check::CreditSide, At::LastLine, false},
      {"495", 1562, 0, Check::CreditSide, At::LastLine, false},
      {"496", 1569, 0, Check::CreditSide, At::LastLine, false},
      {"501", 1576, 0, Check::DebitSide, At::LastLine, false},
      {"502", 1583, 0, Check::DebitSide, At::LastLine, false},
      {"505", 1590, 0, Check::DebitSide, At::LastLine, false},
      {"506", 1597, 0, Check::DebitSide, At::LastLine, false},
      {"511", 1604, 0, Check::Account511, At::LastLine, false}},
     true, false},
    {"SH15P6",
     {
      {"512", 1501, 79, Check::ParentDebit512, At::LastLine, false},
      {"519", 1502, 85, Check::ParentCredit519, At::LastLine, false},
      {"530", 1503, 91, Check::ParentNet530, At::LastLine, false},
      {"580", 1504, 0, Check::ParentBalance, At::LastLine, false},
      {"590", 1511, 0, Check::ParentZeroDebit590, At::LastLine, false},
      {"601", 1518, 0, Check::ParentBalance, At::LastLine, false},
      {"605", 1525, 0, Check::ParentBalance, At::LastLine, false},
      {"611", 1532, 0, Check::ParentBalance, At::LastLine, false},
      {"615", 1539, 0, Check::ParentBalance, At::LastLine, false},
      {"621", 1546, 0, Check::ParentBalance, At::LastLine, false},
      {"625", 1553, 0, Check::ParentBalance, At::LastLine, false},
      {"626", 1560, 0, Check::ParentBalance, At::LastLine, false},
      {"631", 1567, 0, Check::ParentBalance, At::LastLine, false},
      {"635", 1574, 0, Check::ParentBalance, At::LastLine, false},
      {"641", 1581, 0, Check::ParentBalance, At::LastLine, false},
      {"642", 1588, 0, Check::ParentBalance, At::LastLine, false},
      {"643", 1595, 0, Check::ParentNature643, At::LastLine, false},
      {"644", 1602, 0, Check::ParentBalance, At::LastLine, false},
      {"645", 1609, 0, Check::ParentBalance, At::LastLine, false},
      {"651", 1616, 0, Check::ParentBalance, At::LastLine, false}},
     true, false},
    {"SH15P7",
     {
      {"701", 1578, 97, Check::ParentBalance, At::LastLine, false},
      {"709", 1579, 103, Check::ParentBalance, At::LastLine, false},
      {"711", 1580, 109, Check::ParentBalance, At::LastLine, false},
      {"712", 1581, 115, Check::ParentBalance, At::LastLine, false},
      {"713", 1582, 121, Check::ParentBalance, At::LastLine, false},
      {"717", 1583, 127, Check::ParentBalance, At::LastLine, false},
      {"655", 1501, 0, Check::ParentBalance, At::LastLine, false},
      {"661", 1508, 0, Check::ParentBalance, At::LastLine, false},
      {"665", 1515, 0, Check::ParentBalance, At::LastLine, false},
      {"673", 1522, 0, Check::ParentBalance, At::LastLine, false},
      {"675", 1529, 0, Check::ParentBalance, At::LastLine, false},
      {"676", 1536, 0, Check::ParentBalance, At::LastLine, false},
      {"679", 1543, 0, Check::ParentBalance, At::LastLine, false},
      {"681", 1550, 0, Check::ParentBalance, At::LastLine, false},
      {"685", 1557, 0, Check::ParentBalance, At::LastLine, false},
      {"689", 1564, 0, Check::ParentBalance, At::LastLine, false},
      {"690", 1571, 0, Check::ParentBalance, At::LastLine, false},
      {"719", 1584, 0, Check::ParentBalance, At::LastLine, false},
      {"721", 1591, 0, Check::ParentBalance, At::LastLine, false},
      {"722", 1598, 0, Check::ParentBalance, At::LastLine, false}},
     true, false},
    {"SH15P8",
     {
      {"725", 1501, 0, Check::ParentBalance, At::LastLine, false},
      {"731", 1508, 0, Check::ParentBalance, At::LastLine, false},
      {"732", 1515, 0, Check::ParentBalance, At::LastLine, false},
      {"741", 1522, 0, Check::ParentBalance, At::LastLine, false},
      {"742", 1529, 0, Check::ParentBalance, At::LastLine, false},
      {"752", 1536, 0, Check::ParentBalance, At::LastLine, false},
      {"753", 1543, 0, Check::ParentBalance, At::LastLine, false},
      {"761", 1550, 0, Check::ParentBalance, At::LastLine, false},
      {"765", 1557, 0, Check::ParentBalance, At::LastLine, false},
      {"771", 1564, 0, Check::ParentBalance, At::LastLine, false},
      {"772", 1571, 0, Check::ParentBalance, At::LastLine, false},
      {"773", 1578, 0, Check::ParentBalance, At::LastLine, false},
      {"775", 1585, 0, Check::ParentBalance, At::LastLine, false},
      {"778", 1592, 0, Check::ParentBalance, At::LastLine, false},
      {"779", 1599, 0, Check::ParentBalance, At::LastLine, false},
      {"781", 1606, 0, Check::ParentBalance, At::LastLine, false},
      {"782", 1613, 0, Check::ParentBalance, At::LastLine, false},
      {"788", 1620, 0, Check::ParentBalance, At::LastLine, false},
      {"789", 1627, 0, Check::ParentBalance, At::LastLine, false}},
     false, true},
    };
    // The table is built on first use and never changed, so references and pointers to its pages
    // stay valid.
    return pages;
}

// Serves one page for one run. Its methods share the buffer, whose current row changes with each
// account line, so a method that reads it must follow a successful Position.
class PageFill {
public:
    PageFill(PageContext &aContext, const TrialBalanceFormPage &aPage)
        : m_context(aContext), m_page(aPage), m_buffer(aContext.TblBufBalance()), m_year(aContext.DeclarationYear()) {}

    // Amount lines come first, so an error found there is added before any found among the cells.
    // On SH15P4 the check of 411 runs in the first walk and that of 403 in the second, although
    // 403 stands earlier in the table.
    void Run(const Attached_Form &aForm) {
        if (m_page.WalksAmountLines) WalkAmountLines(aForm, [this](FC &aLine, int aNo) { AmountLine(aLine, aNo); });
        WalkCellLines(aForm, CellReset::NumberZero, [this](FCG &aCell, int aNo) { CellLine(aCell, aNo); });
    }

private:
    // The buffer on the account's row of the declaration year, anew for every line.
    bool Position(const TrialBalanceAccount &aAccount) {
        // The buffer may be null; callers then stop just as they do for an account without a row.
        if (!m_buffer) return false;
        // Selects by the full template code, so 451DB and 451CR find separate rows.
        m_buffer->SetOrderByYearTemplateAccount(m_year, QString::fromLatin1(aAccount.Code));
        // Without a row for the year the caller returns at once: nothing is written for the line
        // and the account's check does not run.
        return m_buffer->HasRecords();
    }

    void AmountLine(FC &aLine, int aNo) {
        for (const TrialBalanceAccount &a : m_page.Accounts) {
            if (a.IsCellGroup() || aNo < a.FirstAmountLine || aNo > a.FirstAmountLine + 5) continue;
            if (!Position(a)) return;
            SetAmount(aLine, m_buffer->FldRdAmount(kAmountFields[aNo - a.FirstAmountLine]));
            // An account checked at its number line never matches here, as that line belongs to
            // the cell walk. 186 is checked there, 411 here on its sixth amount.
            if (aNo == a.CheckLine()) RunCheck(a);
            return;
        }
    }

    void CellLine(FCG &aCell, int aNo) {
        // HasTotals matters because 1634 is also an account's number line elsewhere, for 187 on
        // SH15P1 and 401 on SH15P3.
        if (m_page.HasTotals && aNo >= kFirstTotalLine && aNo < kFirstTotalLine + 6) {
            Total(aCell, aNo - kFirstTotalLine);
            return;
        }
        for (const TrialBalanceAccount &a : m_page.Accounts) {
            // A cell group owns its number line and the six amounts after it; other accounts own
            // just the number cell, their amounts being written by AmountLine.
            const int last = a.IsCellGroup() ? a.NumberLine + 6 : a.NumberLine;
            if (aNo < a.NumberLine || aNo > last) continue;
            // This branch returns before the check below, so an account whose number comes from
            // the trial balance must be checked at its last line, as both halves of 451 are.
            if (aNo == a.NumberLine && a.NumberFrom != NumberFrom::Buffer) {
                NumberFromBalance(aCell, a);
                return;
            }
            if (!Position(a)) return;
            const QString text = aNo == a.NumberLine
                                     ? m_buffer->FldRdString(Buf::ACCCODE)
                                     : NumberText(m_buffer->FldRdAmount(kAmountFields[aNo - a.NumberLine - 1]));
            SetCell(aCell, kNumberCell, text);
            // The row's amounts are all read by RunCheck itself, so the check needs only one line
            // to trigger it and runs when the walk reaches that line.
            if (aNo == a.CheckLine()) RunCheck(a);
            return;
        }
    }

    // The account number of a half of 451: the trial balance's first row of the year under it (the
    // lowest code, so storage order plays no part); "451" when that row carries the half's own code.
    void NumberFromBalance(FCG &aCell, const TrialBalanceAccount &aAccount) {
        // 451DB gets a number only if the buffer also has its row; 451CR skips this test and
        // depends on the trial balance alone.
        if (aAccount.NumberFrom == NumberFrom::BalanceAfterBuffer && !Position(aAccount)) return;
        TTableBalance *balance = m_context.TableBalance();
        if (!balance) return;
        TZelQuery q;
        // The table name depends on the company and cannot be a bound parameter, so it is put into
        // the text, while the year and the code are bound.
        q.SQL() << QStringLiteral("SELECT ACCCODE FROM %1 WHERE YEAR = :year AND TEMPLATEACCOUNT = :account "
                                  "ORDER BY ACCCODE LIMIT 1")
                       .arg(TTableBalance::TablePhysicalName(balance->GetCompany()));
        q.ParamByName(QStringLiteral("year"), m_year);
        q.ParamByName(QStringLiteral("account"), QString::fromLatin1(aAccount.Code));
        q.Open();
        // No account under this half for the year, so the number cell is not written.
        if (q.IsEmpty()) return;
        const QString code = q.FieldAsString(QStringLiteral("ACCCODE"));
        const bool ownCode = code == QLatin1String("451DB") || code == QLatin1String("451CR");
        // A row coded "451DB" or "451CR" is shown as "451"; any other code is written unchanged.
        SetCell(aCell, kNumberCell, ownCode ? QStringLiteral("451") : code);
    }

    // A column sum of the declaration year in the pages' number text; empty without a row. A sum
    // past the largest amount raises AmountOverflow.
    void Total(FCG &aCell, int aColumn) {
        // Unlike the account lines, a total without a buffer is written as an empty text instead
        // of being passed over.
        if (!m_buffer) {
            SetCell(aCell, kNumberCell, QString());
            return;
        }
        // This query object belongs to the context and is reused for each total. It has to be
        // closed and its text cleared first, or the new statement would be appended to the
        // previous one.
        TZelQuery &q = m_context.TotQuery();
        q.Close();
        q.SQL().clear();
        // For index 2 this selects SOLDEDB as SDB for the year where SOLDEDB is not null. It
        // returns single rows; the adding up is done in the loop below.
        q.SQL() << QStringLiteral("select %1 as %2 from %3 where (YEAR = :year) and (%1 is not null)")
                       .arg(QLatin1String(kTotals[aColumn][0]), QLatin1String(kTotals[aColumn][1]),
                            Buf::TablePhysicalName(m_buffer->GetCompany()));
        q.ParamByName(QStringLiteral("year"), m_year);
        q.Open();
        // Reached when the year has no row with a value in this column. Rows that add up to zero
        // take the other path and go through NumberText.
        if (q.IsEmpty()) {
            SetCell(aCell, kNumberCell, QString());
            return;
        }
        TAmount sum;
        // The column is read as a scaled integer and turned into an amount before it is added, so
        // the sum is kept in exact units and not in floating point.
        for (; !q.Eof(); q.Next()) sum += TAmount::fromScaled(q.value(QLatin1String(kTotals[aColumn][1])).toLongLong());
        SetCell(aCell, kNumberCell, NumberText(sum));
    }

    // The error carries the three-digit code, so both halves of 451 are reported under "451", and
    // the page's label varies only by its trailing blank.
    void Error(const TrialBalanceAccount &aAccount, const QString &aRule) {
        m_context.AddDeclarationError(aAccount.TrailingBlankLabel ? kLabelWithBlank : kLabel, aRule, kWrongValue,
                                      QString::fromLatin1(aAccount.Code).left(3));
    }

    // On the buffer row the walk has just written from.
    void RunCheck(const TrialBalanceAccount &aAccount) {
        // Reads all four fields afresh from the current row, whichever line triggered the check.
        // The previous year's balances take no part in any check.
        const YearAmounts v{m_buffer->FldRdAmount(Buf::DEBIT), m_buffer->FldRdAmount(Buf::CREDIT),
                            m_buffer->FldRdAmount(Buf::SOLDEDB), m_buffer->FldRdAmount(Buf::SOLDECR)};
        const QString templ = QString::fromLatin1(aAccount.Code);
        // The first three characters serve the messages; the full template code is kept for the
        // two texts that tell the halves of 451 apart.
        const QString code = templ.left(3);
        const TAmount zero;
        switch (aAccount.Check) {
        case Check::None: break;
        case Check::CreditSide:
            // Only a debit balance breaks this rule. The credit balance and the movements are not
            // compared, so an account with zero balances passes.
            if (v.SoldeDb != zero) Error(aAccount, CreditSideText(templ, code));
            break;
        case Check::DebitSide:
            // The mirror case: a credit balance other than zero is the error, whatever the debit
            // balance is.
            if (v.SoldeCr != zero) Error(aAccount, DebitSideText(templ, code));
            break;
        case Check::Zero:
            // Movements count as well as balances, so an account with debit 50, credit 50 and no
            // balance still fails; one error covers all four fields.
            if (v.Debit != zero || v.Credit != zero || v.SoldeDb != zero || v.SoldeCr != zero)
                Error(aAccount, Arg("حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يكون 0", code));
            break;
        case Check::ZeroBalances:
            // Two independent tests: a row with both balances set adds two errors, one for each
            // side.
            if (v.SoldeDb != zero) Error(aAccount, Arg("رصيد مدين لحساب %1 يجب ان يكون صفر", code));
            if (v.SoldeCr != zero) Error(aAccount, Arg("رصيد دائن %1 لحساب يجب ان يكون صفر", code));
            break;
        case Check::MatchMovements:
            if (!v.BalanceMatchesMovements()) Error(aAccount, MatchText(code));
            break;
        case Check::NetBalance:
            if (!v.NetBalanceMatchesMovements()) Error(aAccount, NetText(code));
            break;
        case Check::Account511:
            // The nature of the account is tested first, and the match with the movements only if
            // that holds, so at most one error is added. Equal balances pass the first test.
            if (v.SoldeCr > v.SoldeDb) Error(aAccount, Arg("حساب رقم %1 طبيعته مدين", code));
            else if (!v.BalanceMatchesMovements()) Error(aAccount, MatchText(code));
            break;
        case Check::ParentBalance:
            if (!v.BalanceMatchesMovements()) Error(aAccount, ParentBalanceText(code));
            break;
        case Check::ParentDebit512:
            // The balance must match the movements before their direction is judged. Debit 50,
            // credit 80 and a credit balance of 30 pass the first test, then fail because the
            // debit is the smaller.
            if (!v.BalanceMatchesMovements()) Error(aAccount, ParentBalanceText(code));
            else if (v.Debit < v.Credit) Error(aAccount, Arg("رصيد حساب أب رقم %1 يجب أن يكون مدين", code));
            break;
        case Check::ParentCredit519:
            // The same order as for 512 with the direction reversed; equal debit and credit
            // violate neither direction.
            if (!v.BalanceMatchesMovements()) Error(aAccount, ParentBalanceText(code));
            else if (v.Debit > v.Credit) Error(aAccount, Arg("رصيد حساب أب رقم %1 يجب أن يكون دائن", code));
            break;
        case Check::ParentNet530:
            // The same test as NetBalance, with a message worded for a parent account.
            if (!v.NetBalanceMatchesMovements())
                Error(aAccount, Arg("حساب أب رقم %1 يجب أن يكون رصيد الدائن - رصيد المدين يساوي حساب الدائن - حساب "
                                    "المدين",
                                    code));
            break;
        case Check::ParentZeroDebit590:
            // Looks at the debit balance alone; the movements are not matched for this account.
            if (v.SoldeDb != zero) Error(aAccount, Arg("حساب أب رقم %1 يجب أن يكون دائن", code));
            break;
        case Check::ParentNature643:
            // The logic of Account511 with the parent account's messages.
            if (v.SoldeCr > v.SoldeDb) Error(aAccount, Arg("رصيد حساب أب رقم %1 طبيعته مدين", code));
            else if (!v.BalanceMatchesMovements()) Error(aAccount, ParentBalanceText(code));
            break;
        }
    }

    PageContext &m_context;
    // Held by reference, so the page must outlive the run; the entries of Tables do.
    const TrialBalanceFormPage &m_page;
    // Obtained from the context, not owned here, and possibly null. Position and Total test it
    // before use.
    Buf *m_buffer;
    int m_year;
};

// The lines a page's table names, for its registration.
std::vector<int> AmountLinesOf(const TrialBalanceFormPage &aPage) {
    // Repeats the rule of AmountLine: six lines for each account that is not a cell group. SH15P8
    // has only groups, so its list is empty.
    std::vector<int> lines;
    for (const TrialBalanceAccount &a : aPage.Accounts)
        if (!a.IsCellGroup())
            for (int n = 0; n < 6; ++n) lines.push_back(a.FirstAmountLine + n);
    return lines;
}

// Must cover the same ranges as CellLine, or the registered lines would differ from those written.
// The list follows table order and is not sorted: SH15P7 begins with 1578, ahead of 1501.
std::vector<int> CellLinesOf(const TrialBalanceFormPage &aPage) {
    std::vector<int> lines;
    for (const TrialBalanceAccount &a : aPage.Accounts)
        for (int n = a.NumberLine; n <= (a.IsCellGroup() ? a.NumberLine + 6 : a.NumberLine); ++n) lines.push_back(n);
    // Adds 1634 to 1639, which no account's row names.
    if (aPage.HasTotals)
        for (int n = 0; n < 6; ++n) lines.push_back(kFirstTotalLine + n);
    return lines;
}

// The code must be one of the table's pages, because the search result is dereferenced without a
// test.
const TrialBalanceFormPage &PageOf(const char *aCode) { return *FindTrialBalancePage(QString::fromLatin1(aCode)); }

// Takes both line lists from the page's table entry, so changing a row there changes the
// registration too.
PageWriter WriterOf(const char *aCode, PageWriteFn aWrite) {
    const TrialBalanceFormPage &page = PageOf(aCode);
    return PageWriter(QString::fromLatin1(aCode), aWrite)
        .WithAmountLines(AmountLinesOf(page))
        .WithCellLines(CellLinesOf(page));
}

}  // namespace

int TrialBalanceAccount::CheckLine() const {
    if (CheckAt == At::NumberLine) return NumberLine;
    // The sixth amount in either layout: 403 is a group at 1501 and gives 1507, while 451CR has
    // amounts from 43 and gives 48.
    return IsCellGroup() ? NumberLine + 6 : FirstAmountLine + 5;
}

const std::vector<TrialBalanceFormPage> &TrialBalancePages() { return Tables(); }

// Compares the whole code exactly. The pointer leads into the static table, so the caller must not
// delete it, and it is null for an unknown code.
const TrialBalanceFormPage *FindTrialBalancePage(const QString &aPageCode) {
    for (const TrialBalanceFormPage &p : Tables())
        if (aPageCode == QLatin1String(p.PageCode)) return &p;
    return nullptr;
}

void ExportTrialBalancePage(PageContext &aContext, Attached_Form aForm, const TrialBalanceFormPage &aPage) {
    // The filler exists for this call only, so the buffer pointer and the year are fetched anew
    // for each page.
    PageFill(aContext, aPage).Run(aForm);
}

// One suffix yields both the function names and the page code: 15P1 gives ExportSh15P1,
// ExportSh15P1Writer and "SH15P1". The writer is built on its first call and kept.
#define ZEL_TRIAL_BALANCE_PAGE(suffix)                                                                     \
    void ExportSh##suffix(PageContext &aContext, Attached_Form aForm) {                                    \
        ExportTrialBalancePage(aContext, aForm, PageOf("SH" #suffix));                                     \
    }                                                                                                      \
    const PageWriter &ExportSh##suffix##Writer() {                                                         \
        static const PageWriter w = WriterOf("SH" #suffix, &ExportSh##suffix);                            \
        return w;                                                                                          \
    }

// Each suffix here needs a matching SH15 entry in Tables, since both generated functions look
// their page up through PageOf.
ZEL_TRIAL_BALANCE_PAGE(15P1)
ZEL_TRIAL_BALANCE_PAGE(15P2)
ZEL_TRIAL_BALANCE_PAGE(15P3)
ZEL_TRIAL_BALANCE_PAGE(15P4)
ZEL_TRIAL_BALANCE_PAGE(15P5)
ZEL_TRIAL_BALANCE_PAGE(15P6)
ZEL_TRIAL_BALANCE_PAGE(15P7)
ZEL_TRIAL_BALANCE_PAGE(15P8)

#undef ZEL_TRIAL_BALANCE_PAGE

}  // namespace zel
