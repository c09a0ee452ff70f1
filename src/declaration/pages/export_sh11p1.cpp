/*
 * Writes page 1 of statement 11, the assets side of the balance sheet, from one table of rows.
 * Each row says how its four columns are read or totalled, which line carries each column and
 * which checks apply; the line maps, the totals' detail rows and the walk tables are all derived
 * from it. An export walks the amount lines, then the cell lines, and each visit computes a value,
 * keeps it for later lines, writes it and checks it. Some totals read kept values, so the order of
 * the walks and of the rows matters.
 */
#include "declaration/pages/export_sh11p1.h"

#include <map>
#include <utility>

#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch11.h"

namespace zel {

namespace {

using R = Sh11p1Read;
using N = Sh11p1Net;

const char *const kStatement = "ش11 ص1";
const char *const kIncorrect = "قيمة غير صحيحة";
const char *const kCannotBeNegative = "cannot be negative";

// One below the first cell line. The 28 rows of 4 columns take the numbers 1501 to 1612, and the
// signature block starts right after them at 1613, so one more row would run into it.
constexpr int kFirstCellLine = 1500;
constexpr int kSignatureCapacity = 1613;
constexpr int kSignatureRegistration = 1614;
constexpr int kSignatureName = 1615;
constexpr int kSignatureDate = 1616;
constexpr int kSignatureLast = 1617;

// Names a box as the statement does, row first and then the printed column number: row 190 with
// the gross column gives "190(3)".
QString Box(int aRow, int aColumn) { return QStringLiteral("%1(%2)").arg(aRow).arg(Sh11p1ColumnNumber(aColumn)); }

QString PositiveRule(const QString &aBox) {
    return QStringLiteral("على الخانة ") + aBox + QStringLiteral(" أن تكون إيجابية");
}

// Each term counts with sign +1. Row 528 needs a subtraction and mixes debit and credit, so it
// spells out its terms instead of using D or C.
std::vector<Sh11p1TemplateTerm> Terms(std::initializer_list<const char *> aAccounts, bool aCredit) {
    std::vector<Sh11p1TemplateTerm> terms;
    for (const char *a : aAccounts) terms.push_back({QString::fromLatin1(a), aCredit, 1});
    return terms;
}
// The debit balances, the credit balances of the template accounts.
std::vector<Sh11p1TemplateTerm> D(std::initializer_list<const char *> aAccounts) { return Terms(aAccounts, false); }
std::vector<Sh11p1TemplateTerm> C(std::initializer_list<const char *> aAccounts) { return Terms(aAccounts, true); }

// The rows table written row by row.
class RowBuilder {
public:
    // The stem is the cell code without its column suffix; Sh11p1Page adds "_1", "_2" or "_4" when
    // it reads. A detail row has no parts, while a total has parts and no stem.
    static RowBuilder Detail(int aRow, const char *aStem, R aGross, R aDepreciation, N aNet, R aPrevious) {
        RowBuilder b(aRow);
        b.m_row.Stem = QString::fromLatin1(aStem);
        b.m_row.Gross = aGross;
        b.m_row.Depreciation = aDepreciation;
        b.m_row.Net = aNet;
        b.m_row.Previous = aPrevious;
        return b;
    }
    // The parts are statement row numbers, not indexes, and each has to stand earlier in BuildRows
    // than the total, because Leaves resolves them in one pass from top to bottom.
    static RowBuilder Total(int aRow, std::vector<int> aParts, Sh11p1TotalNet aNet = Sh11p1TotalNet::Sum,
                            Sh11p1TotalPrevious aPrevious = Sh11p1TotalPrevious::Sum) {
        RowBuilder b(aRow);
        b.m_row.Parts = std::move(aParts);
        b.m_row.TotalNet = aNet;
        b.m_row.TotalPrevious = aPrevious;
        return b;
    }

    // The amount lines of columns (3) to (6); 0 leaves the column on its cell line.
    RowBuilder &Fc(int aGross, int aDepreciation, int aNet, int aPrevious = 0) {
        // The array follows the column indexes, gross first. Column (6) is usually left at 0 and
        // so stays on a cell line; row 510 is the one row that gives it an amount line, 42.
        const int lines[] = {aGross, aDepreciation, aNet, aPrevious};
        for (int c = 0; c < kSh11p1ColumnCount; ++c) m_row.Cells[size_t(c)].Fc = lines[c];
        return *this;
    }
    // 0 or more, labelled with the row and column unless told.
    RowBuilder &NotNegative(int aColumn, const QString &aLabel = QString()) {
        return Add(aColumn, {Sh11p1Check::Kind::NotNegative,
                             PositiveRule(aLabel.isEmpty() ? Box(m_row.Row, aColumn) : aLabel),
                             QString::fromUtf8(kCannotBeNegative), QString(), {}});
    }
    // 0 or more, reported with texts of its own.
    RowBuilder &NotNegative(int aColumn, const char *aRuleText, const char *aXmlCell) {
        return Add(aColumn, {Sh11p1Check::Kind::NotNegative, QString::fromUtf8(aRuleText),
                             QString::fromUtf8(kIncorrect), QString::fromLatin1(aXmlCell), {}});
    }
    RowBuilder &Equals(int aColumn, std::vector<Sh11p1TemplateTerm> aSide, const char *aRuleText) {
        // The box of the row and column becomes the XML cell of the error row, while the rule text
        // is passed in, as it lists the accounts in words.
        return Add(aColumn, {Sh11p1Check::Kind::EqualsTrialBalance, QString::fromUtf8(aRuleText),
                             QString::fromUtf8(kIncorrect), Box(m_row.Row, aColumn), std::move(aSide)});
    }
    RowBuilder &Running(int aColumn, TAmount RunningValues::*aField) {
        // Stores a pointer to a member of RunningValues, not a value. Keep writes the column's
        // value through it each time the line is computed.
        m_row.Cells[size_t(aColumn)].Running = aField;
        return *this;
    }

    // Lets a finished chain of calls stand directly in the list of BuildRows, where a Sh11p1Row is
    // expected.
    operator Sh11p1Row() const { return m_row; }

private:
    explicit RowBuilder(int aRow) { m_row.Row = aRow; }
    RowBuilder &Add(int aColumn, Sh11p1Check aCheck) {
        m_row.Cells[size_t(aColumn)].Checks.push_back(std::move(aCheck));
        return *this;
    }
    Sh11p1Row m_row;
};

// The columns by their numbers on the statement.
constexpr int Col3 = kSh11p1Gross;
constexpr int Col4 = kSh11p1Depreciation;
constexpr int Col5 = kSh11p1Net;
constexpr int Col6 = kSh11p1Previous;

std::vector<Sh11p1Row> BuildRows() {
    using B = RowBuilder;
    return {
        // Fixed assets.
        B::Detail(190, "CH11_210", R::DB, R::CR, N::GrossLessCr, R::PreviousYearDB)
            .Fc(1, 2, 3)
            .NotNegative(Col3)
            .Equals(Col3, D({"211", "212", "213", "214", "219"}),
                    "الخانة 190(3)= [الخانة 211 (3) + الخانة 212 ( + الخانة 213 ( + الخانة 214 ( + الخانة 219 ( 3 ) ] من ش15")
            .NotNegative(Col4)
            .Equals(Col4, C({"280", "281", "290", "291"}),
                    "الخانة 190 ( 4 = ) ]الخانة 280 (4) + الخانة 281 ( + الخانة 290 ( + الخانة 291 ( 4 ) ] من ش15")
            .NotNegative(Col5, "على الخانة 190(3) أن تكون إيجابية", "210(3)")
            .NotNegative(Col6),
        B::Detail(290, "CH11_220", R::DB, R::CR, N::GrossLessCr, R::PreviousYearDB)
            .Fc(4, 5, 6)
            .Equals(Col3, D({"221", "223", "224", "225", "226", "227", "228"}),
                    "الخانة 290(3)= [الخانة 221 (3) + الخانة 223 ( + الخانة 224 ( + الخانة 225 ( + الخانة 226 ( + الخانة 227 ( 3 )الخانة 228 ( 3 ) ] من ش15")
            .Equals(Col4, C({"282", "292"}), "الخانة 290 ( 4 = ) ]الخانة 282 (4) + الخانة 292 ( 4 ) ] من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(390, "CH11_250", R::DB, R::CR, N::GrossLessCr, R::PreviousYearDB)
            .Fc(7, 8, 9)
            .Equals(Col3, D({"251", "252", "253", "255", "259"}),
                    "الخانة 390(3)= [الخانة 251 (3) + الخانة 252 ( + الخانة 253 ( + الخانة 255 ( + الخانة 259 ( 3 ) ] من ش15")
            .Equals(Col4, C({"295"}), "الخانة 390 (4) = الخانة 295 (4) من ش 15")
            .NotNegative(Col6),
        // (5) is DB of "_1" again: the gross.
        B::Detail(400, "CH11_270", R::DB, R::Zero, N::Gross, R::PreviousYearDB)
            .Fc(10, 11, 12)
            .Equals(Col3, D({"270"}), "الخانة 400 (3) = الخانة 270 (3) من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Total(490, {190, 290, 390, 400}).Fc(15, 18, 19),

        // Current assets.
        B::Detail(500, "CH11_290", R::DBOnly, R::CR, N::GrossLessCr, R::PreviousYearDBOnly)
            .Fc(20, 21, 22)
            .NotNegative(Col3)
            .Equals(Col4, C({"495"}), "الخانة 500 (4) = الخانة 495 (4) من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(501, "CH11_310", R::DB, R::CR, N::GrossLessCr, R::PreviousYearDB)
            .Equals(Col3, D({"311", "315"}), "الخانة 501(3)= [الخانة 311 (3) + الخانة 315 ( 3 ) ] من ش15")
            .Equals(Col4, C({"391"}), "الخانة 501 (4) = الخانة 391 (4) من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(502, "CH11_330", R::DB, R::CR, N::GrossLessCr, R::PreviousYearDB)
            .Equals(Col3, D({"331", "332", "335", "336"}),
                    "الخانة 502(3)= [الخانة 331 (3) + الخانة 332 ( + الخانة 335 ( + الخانة 336 ( 3 ) ] من ش15")
            .Equals(Col4, C({"393"}), "الخانة 502 (4) = الخانة 393 (4) من ش 15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(503, "CH11_350", R::DB, R::CR, N::GrossLessCr, R::PreviousYearDB)
            .Equals(Col3, D({"351", "355", "358"}),
                    "الخانة 503(3)= [الخانة 351 (3) + الخانة 355 ( + الخانة 358 ( 3 ) ] من ش15")
            .Equals(Col4, C({"395"}), "الخانة 503 (4) = الخانة 395 (4) من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(504, "CH11_370", R::DB, R::CR, N::GrossLessCr, R::PreviousYearDB)
            .Equals(Col3, D({"370"}), "الخانة 504 (3) = الخانة 370 (3) من ش15")
            .Equals(Col4, C({"397"}), "الخانة 504 (4) = الخانة 397 (4) من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Total(510, {501, 502, 503, 504}).Fc(23, 24, 25, 42),
        B::Detail(511, "CH11_409", R::DBOnly, R::Zero, N::GrossLessCr, R::PreviousYearDBOnly)
            .Equals(Col3, D({"409", "419"}), "الخانة 511 (3) = [الخانة 409 (3) + الخانة 419 ( 3 ) ] من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(512, "CH11_411", R::DBOnly, R::CR, N::GrossLessCr, R::PreviousYearDBOnly)
            .Equals(Col3, D({"411", "413", "415", "418"}),
                    "الخانة 512(3)= [الخانة 411 (3) + الخانة 413 ( + الخانة 415 ( + الخانة 418 ( 3 ) ] من ش15")
            .Equals(Col4, C({"491"}), "الخانة 512 (4) = الخانة 491 (4) من ش 15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(513, "CH11_428", R::DBOnly, R::Zero, N::GrossLessCr, R::PreviousYearDBOnly)
            .Equals(Col3, D({"421", "428"}), "الخانة 513(3)= [الخانة 421 (3) + الخانة 428 ( 3 ) ] من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(514, "CH11_438", R::DBOnly, R::Zero, N::Gross, R::PreviousYearDBOnly)
            .Equals(Col3, D({"438", "431"}), "الخانة 514 (3) = [الخانة 438 (3) + الخانة 431 ( 3 ) ] من ش 15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(515, "CH11_441", R::DBOnly, R::Zero, N::Gross, R::PreviousYearDBOnly)
            .Equals(Col3, D({"441"}), "الخانة 515 (3) = الخانة 441 (3) من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        // Three ones, as on the entry screen and the print layout.
        B::Detail(516, "CH111_442", R::DBOnly, R::Zero, N::Gross, R::PreviousYearDBOnly)
            .Equals(Col3, D({"442"}), "الخانة 516 (3) = الخانة 442 (3) من ش 15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(518, "CH11_449", R::DBOnly, R::Zero, N::Gross, R::PreviousYearDBOnly)
            .Equals(Col3, D({"449", "445"}), "الخانة 518 (3) = [الخانة 449 (3) + الخانة 445 ( 3 ) ] من ش 15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(519, "CH11_468", R::DBOnly, R::CR, N::GrossLessCr, R::PreviousYearDBOnly)
            .Equals(Col3, D({"468", "401", "403", "461", "463"}),
                    "الخانة 519 (3) = الخانة 468 [ + ( الخانة 401 ( + الخانة 403 ( + الخانة 461 ( + الخانة 463 (3)] من ش15")
            .Equals(Col4, C({"496"}), "الخانة 519 (4) = الخانة 496 (4) من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(520, "CH11_469", R::DBOnly, R::Zero, N::Gross, R::PreviousYearDBOnly)
            .Equals(Col3, D({"469", "443", "465"}), "الخانة 520 (3) = الخانة 469 ( + ]الخانة 443 ( + الخانة 465 (3)] من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(521, "CH11_471", R::DBOnly, R::Zero, N::Gross, R::PreviousYearDBOnly)
            .Equals(Col3, D({"471", "472", "473", "474", "475", "476", "481", "482"}),
                    "الخانة 521(3)= [الخانة 47 (3) + الخانة 48 ( 3 ) ] من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Total(525, {511, 512, 513, 514, 515, 516, 518, 519, 520, 521}).Fc(26, 27, 28),
        B::Detail(526, "CH11_500", R::DB, R::CR, N::GrossLessCr, R::PreviousYearDB)
            .Equals(Col3, D({"501", "502", "505", "506"}),
                    "الخانة 526(3)= [الخانة 501 (3) + الخانة 502 ( + الخانة 505 ( + الخانة 506 ( 3 ) ] من ش15")
            .Equals(Col4, C({"590"}), "الخانة 526 (4) = الخانة 590 (4) من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(527, "CH11_519", R::DBOnly, R::Zero, N::Gross, R::PreviousYearDBOnly)
            .Equals(Col3, D({"511", "512", "519"}),
                    "الخانة 527 (3) = الخانة 511 + الخانة 512  + الخانة 519 (3) من ش15")
            .NotNegative(Col5)
            .NotNegative(Col6),
        B::Detail(528, "CH11_530", R::DB, R::Zero, N::Gross, R::PreviousYearDB)
            .Equals(Col3, {{"530", false, 1}, {"530", true, -1}, {"580", false, 1}},
                    "الخانة 528( 3 ) = [الخانة 530 ( 3 ) - 530 ( 4 ) ] من ش 15 + الخانة 580 ( 3 ) من ش15")
            .NotNegative(Col5, QStringLiteral("530(5)"))
            .NotNegative(Col6, "على الخانة 528(3) أن تكون إيجابية", "528(3)"),
        B::Total(540, {526, 527, 528}).Fc(29, 30, 31).NotNegative(Col6, "على الخانة 540(3) أن تكون إيجابية", "540(3)"),
        B::Total(550, {500, 510, 525, 540}, Sh11p1TotalNet::Sum, Sh11p1TotalPrevious::KeptParts).Fc(34, 37, 38),

        // Total assets.
        B::Total(600, {490, 550}, Sh11p1TotalNet::KeptDifference, Sh11p1TotalPrevious::KeptParts)
            .Fc(39, 40, 41)
            .Running(Col5, &RunningValues::FSumAmountCh11p1_41)
            .Running(Col6, &RunningValues::FSumAmountCh11p1_1612),
    };
}

// ---- what follows from the rows ------------------------------------------------------------

int IndexOfRow(int aRow) {
    // Gives the index of a statement row number, or -1 when the table has none. The callers index
    // with the result directly, so Parts may name only rows that are in the table.
    const std::vector<Sh11p1Row> &rows = Sh11p1Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Row == aRow) return int(i);
    return -1;
}

// The detail rows under each row, in the order of its parts (a detail row: itself).
const std::vector<std::vector<int>> &Leaves() {
    // Built once, on first use. Nested totals are flattened: row 600 has the parts 490 and 550 but
    // ends up with all 22 detail rows, each once, because no detail row lies under two parts of
    // the same total.
    static const std::vector<std::vector<int>> leaves = [] {
        const std::vector<Sh11p1Row> &rows = Sh11p1Rows();
        std::vector<std::vector<int>> all(rows.size());
        // Parts stand before their totals, so a part's leaves are known when its total is met.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].IsTotal()) {
                all[i] = {int(i)};
                continue;
            }
            for (const int part : rows[i].Parts) {
                // The reference stays valid during the insert: the outer vector has its full size
                // from the start, and a part is never the total itself.
                const std::vector<int> &under = all[size_t(IndexOfRow(part))];
                all[i].insert(all[i].end(), under.begin(), under.end());
            }
        }
        return all;
    }();
    return leaves;
}

// Both members are zero-based indexes, the column from 0 to 3, not the printed numbers (3) to (6).
struct RowColumn {
    int Index;
    int Column;
};

// The lines of one kind to the row and column they carry.
const std::map<int, RowColumn> &LineIndex(bool aAmount) {
    // Asks Sh11p1LineOf for all 112 row and column pairs and keeps those of the wanted kind, which
    // gives 34 amount lines and 78 cell lines.
    static const auto build = [](bool aWanted) {
        std::map<int, RowColumn> index;
        for (int i = 0; i < int(Sh11p1Rows().size()); ++i)
            for (int c = 0; c < kSh11p1ColumnCount; ++c) {
                const Sh11p1Line line = Sh11p1LineOf(i, c);
                // emplace keeps the first entry of a number, so an amount line given to two
                // columns would leave the second without a line; Fc numbers must be unique across
                // the table.
                if (line.Amount == aWanted) index.emplace(line.Line, RowColumn{i, c});
            }
        return index;
    };
    static const std::map<int, RowColumn> amounts = build(true);
    static const std::map<int, RowColumn> cells = build(false);
    return aAmount ? amounts : cells;
}

// ---- the page's state for one call ---------------------------------------------------------

struct Sh11p1Page {
    PageContext &c;
    // One entry for each table row, 0 until Keep fills it. A total that reads a kept value depends
    // on that line having been visited earlier in the same export; a new Sh11p1Page starts again
    // from 0.
    std::vector<std::array<TAmount, kSh11p1ColumnCount>> kept =
        std::vector<std::array<TAmount, kSh11p1ColumnCount>>(Sh11p1Rows().size());

    QString Cell(const Sh11p1Row &aRow, const char *aSuffix) const { return aRow.Stem + QLatin1String(aSuffix); }

    // Every figure of a detail row comes through here, so the hidden-cell rule reaches the totals
    // as well: a hidden cell adds 0 to each total above it.
    TAmount Read(R aRead, const QString &aLocation) const {
        // A cell the company type's form does not show declares 0, as its screen and page count it.
        if (Statement11HiddenCells(c.Cells().CompanyType()).contains(aLocation)) return TAmount();
        switch (aRead) {
        case R::DB: return c.CalcDefaultValue(CellDefaultKind::DB, aLocation);
        case R::CR: return c.CalcDefaultValue(CellDefaultKind::CR, aLocation);
        case R::DBOnly: return c.CalcDefaultValue(CellDefaultKind::DBOnly, aLocation);
        case R::PreviousYearDB: return c.CalcDefaultValue(CellDefaultKind::PreviousYearDB, aLocation);
        case R::PreviousYearDBOnly: return c.CalcDefaultValue(CellDefaultKind::PreviousYearDBOnly, aLocation);
        case R::Zero: return TAmount();
        }
        return TAmount();
    }

    TAmount Gross(const Sh11p1Row &aRow) const { return Read(aRow.Gross, Cell(aRow, "_1")); }
    // Reads "_2" as a credit whatever the row's Depreciation says, since that setting decides only
    // what column (4) shows. The net of a GrossLessCr row and the totals use this reading.
    TAmount DepreciationCr(const Sh11p1Row &aRow) const { return Read(R::CR, Cell(aRow, "_2")); }
    TAmount Previous(const Sh11p1Row &aRow) const { return Read(aRow.Previous, Cell(aRow, "_4")); }

    TAmount DetailValue(const Sh11p1Row &aRow, int aColumn) const {
        switch (aColumn) {
        case kSh11p1Gross: return Gross(aRow);
        case kSh11p1Depreciation:
            // A row marked Zero shows 0 in column (4) without reading its cell.
            return aRow.Depreciation == R::Zero ? TAmount() : Read(aRow.Depreciation, Cell(aRow, "_2"));
        case kSh11p1Net: {
            // The net is computed from the cells again, not from the kept columns, so it does not
            // depend on which lines were visited before. Gross 1000 with a credit of 300 gives
            // 700; a row marked Gross repeats the 1000.
            TAmount v = Gross(aRow);
            if (aRow.Net == N::GrossLessCr) v -= DepreciationCr(aRow);
            return v;
        }
        default: return Previous(aRow);
        }
    }

    TAmount TotalValue(int aIndex, int aColumn) const {
        const Sh11p1Row &row = Sh11p1Rows()[size_t(aIndex)];
        const std::vector<int> &leaves = Leaves()[size_t(aIndex)];
        const auto leaf = [](int i) -> const Sh11p1Row & { return Sh11p1Rows()[size_t(i)]; };
        TAmount v;
        switch (aColumn) {
        case kSh11p1Gross:
            for (const int i : leaves) v += Gross(leaf(i));
            return v;
        case kSh11p1Depreciation:
            // Every row's "_2" cell, also where the row's own (4) line is 0.
            for (const int i : leaves) v += DepreciationCr(leaf(i));
            return v;
        case kSh11p1Net:
            if (row.TotalNet == Sh11p1TotalNet::KeptDifference)
                return kept[size_t(aIndex)][kSh11p1Gross] - kept[size_t(aIndex)][kSh11p1Depreciation];
            for (const int i : leaves) v += Gross(leaf(i));
            for (const int i : leaves) v -= DepreciationCr(leaf(i));
            return v;
        default: {
            if (row.TotalPrevious == Sh11p1TotalPrevious::KeptParts) {
                TAmount sum;
                for (const int part : row.Parts) sum += kept[size_t(IndexOfRow(part))][kSh11p1Previous];
                return sum;
            }
            for (const int i : leaves) v += Previous(leaf(i));
            return v;
        }
        }
    }

    // The line's value, kept for the lines after it and written to its running value.
    TAmount Keep(int aIndex, int aColumn) {
        const Sh11p1Row &row = Sh11p1Rows()[size_t(aIndex)];
        const TAmount v = row.IsTotal() ? TotalValue(aIndex, aColumn) : DetailValue(row, aColumn);
        // Kept before anything is written or checked, so later totals count the value even when
        // one of its checks fails.
        kept[size_t(aIndex)][size_t(aColumn)] = v;
        // The pointer is null for a column without a running value. Only columns (5) and (6) of
        // row 600 set one, which puts total assets into the context's shared running values.
        if (const auto field = row.Cells[size_t(aColumn)].Running) c.Values().*field = v;
        return v;
    }

    // Adds up the accounts of one side with their signs. For row 528, a debit of 500 and a credit
    // of 120 on 530 and a debit of 40 on 580 give 500 - 120 + 40 = 420.
    TAmount TrialBalance(const std::vector<Sh11p1TemplateTerm> &aSide) const {
        TAmount v;
        for (const Sh11p1TemplateTerm &t : aSide) {
            const TAmount term = t.Credit ? SumTemplateAccountCROnly(c.Cells(), t.Account)
                                          : SumTemplateAccountDBOnly(c.Cells(), t.Account);
            v += t.Sign < 0 ? -term : term;
        }
        return v;
    }

    void Check(int aIndex, int aColumn, TAmount aValue) {
        const Sh11p1Row &row = Sh11p1Rows()[size_t(aIndex)];
        // A box the form does not show has no rule against the trial balance: its accounts show in 600
        // against 790.
        const char *suffix = aColumn == kSh11p1Gross ? "_1" : aColumn == kSh11p1Depreciation ? "_2" : nullptr;
        // Only columns (3) and (4) of a detail row can be hidden here, as the other columns have
        // no suffix and a total has no stem. A hidden box was read as 0, so comparing it with
        // accounts that hold a balance would report a difference the user cannot see on the form.
        const bool hidden = !row.IsTotal() && suffix &&
                            Statement11HiddenCells(c.Cells().CompanyType()).contains(Cell(row, suffix));
        // The loop does not stop at a failure: a negative gross on row 190 that also differs from
        // the trial balance gives two error rows.
        for (const Sh11p1Check &check : row.Cells[size_t(aColumn)].Checks) {
            if (hidden && check.What == Sh11p1Check::Kind::EqualsTrialBalance) continue;
            // The trial balance has to match exactly, with no tolerance for rounding; a value of 0
            // passes the sign check.
            const bool failed = check.What == Sh11p1Check::Kind::NotNegative
                                    ? AmountSign(aValue) < 0
                                    : aValue != TrialBalance(check.Side);
            if (failed) c.AddDeclarationError(QString::fromUtf8(kStatement), check.RuleText, check.Problem, check.XmlCell);
        }
    }
};

void AmountRule(Sh11p1Page &aPage, FC &aLine, int aNo) {
    // at() raises std::out_of_range for an unknown number. That does not arise through
    // AmountTable, whose entries come from this same map.
    const RowColumn at = LineIndex(true).at(aNo);
    const TAmount v = aPage.Keep(at.Index, at.Column);
    // Written before the check, so the file shows the computed value next to any error about it.
    SetAmount(aLine, v);
    aPage.Check(at.Index, at.Column, v);
}

void CellRule(Sh11p1Page &aPage, FCG &aCell, int aNo) {
    const RowColumn at = LineIndex(false).at(aNo);
    const TAmount v = aPage.Keep(at.Index, at.Column);
    // The same steps as AmountRule, but the value goes into the cell as text, together with its
    // number type.
    SetCell(aCell, kNumberCell, NumberText(v));
    aPage.Check(at.Index, at.Column, v);
}

// The signature block, its texts as they stand.
void SignatureRule(Sh11p1Page &aPage, FCG &aCell, int aNo) {
    const ExportContext &e = aPage.c.Export();
    switch (aNo) {
    case kSignatureCapacity: SetCell(aCell, kTextCell, e.Company.DBMnName); break;
    case kSignatureRegistration: SetCell(aCell, kTextCell, e.Company.DbMnTasjil); break;
    case kSignatureName: SetCell(aCell, kTextCell, e.Company.DBMnRef); break;
    case kSignatureDate: SetCell(aCell, kDateCell, e.PrintCompSignDate); break;
    // Of the registered signature lines only 1617 gets here, and it is written as an empty text.
    default: SetCell(aCell, kTextCell, QString()); break;
    }
}

const AmountLines<Sh11p1Page> &AmountTable() {
    static const AmountLines<Sh11p1Page> table = [] {
        std::vector<AmountLines<Sh11p1Page>::Entry> entries;
        // Each mapped amount line is registered with the same rule, which finds its row and column
        // again by number; a new row needs no change here.
        for (const auto &[line, at] : LineIndex(true)) entries.push_back({line, &AmountRule});
        return AmountLines<Sh11p1Page>(std::move(entries));
    }();
    return table;
}

const CellLines<Sh11p1Page> &CellTable() {
    static const CellLines<Sh11p1Page> table = [] {
        std::vector<CellLines<Sh11p1Page>::Entry> entries;
        for (const auto &[line, at] : LineIndex(false)) entries.push_back({line, &CellRule});
        // The signature lines belong to no table row, so they are added as one range, 1613 to
        // 1617, beside the lines taken from the map.
        entries.push_back({{kSignatureCapacity, kSignatureLast}, &SignatureRule});
        return CellLines<Sh11p1Page>(std::move(entries));
    }();
    return table;
}

}  // namespace

const std::vector<Sh11p1Row> &Sh11p1Rows() {
    // Built on the first call and unchanged afterwards, so row indexes, references to rows and the
    // maps derived from them hold for the rest of the run.
    static const std::vector<Sh11p1Row> rows = BuildRows();
    return rows;
}

Sh11p1Line Sh11p1LineOf(int aIndex, int aColumn) {
    const int fc = Sh11p1Rows()[size_t(aIndex)].Cells[size_t(aColumn)].Fc;
    if (fc != 0) return {true, fc};
    return {false, kFirstCellLine + 4 * aIndex + aColumn + 1};
}

void ExportSh11P1(PageContext &aContext, Attached_Form aForm) {
    Sh11p1Page page{aContext};
    WalkAmountLines(aForm, AmountTable(), page);
    WalkCellLines(aForm, CellReset::NumberZero, CellTable(), page);
}

const PageWriter &ExportSh11P1Writer() {
    // The writer gets the same two tables that the walks use, so the lines it announces and the
    // lines the export handles cannot drift apart.
    static const PageWriter w =
        PageWriter(QStringLiteral("SH11P1"), &ExportSh11P1).WithAmountLines(AmountTable()).WithCellLines(CellTable());
    return w;
}

}  // namespace zel
