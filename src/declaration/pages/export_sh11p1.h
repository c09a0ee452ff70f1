#pragma once
// Page SH11P1: statement 11 page 1, the assets side of the balance sheet. The page is one table of
// rows, 190 to 600, each with four columns: (3) gross, (4) depreciation and provisions, (5) net, (6)
// previous year. A column is carried by an amount line (FC) where the table names one, else by the
// cell line 1500 + 4 × row index + column. The page's two line tables, the value of every line and
// its checks all follow from that rows table.
//
// Two passes in one call: the amount lines, then the cell lines. A line keeps its value for the
// lines after it in the same call (the kept values): 600(5) is the difference of the kept 600(3) and
// 600(4), and 550(6) and 600(6) add the kept previous-year values of their parts. The other totals
// read their rows' cells again in one floating-point sum, rounded once.

#include <QString>
#include <array>
#include <vector>

#include "core/values/amount.h"
#include "declaration/model/declaration_model.h"
#include "declaration/pages/running_values.h"

namespace zel {

class PageContext;
struct PageWriter;

// The columns of a row, in order.
enum Sh11p1Column { kSh11p1Gross = 0, kSh11p1Depreciation = 1, kSh11p1Net = 2, kSh11p1Previous = 3 };
inline constexpr int kSh11p1ColumnCount = 4;
// The column's number on the statement: (3) to (6).
inline int Sh11p1ColumnNumber(int aColumn) { return aColumn + 3; }

// How a detail row reads one of its cells through the value engine, for the declaration year.
enum class Sh11p1Read { DB, CR, DBOnly, PreviousYearDB, PreviousYearDBOnly, Zero };

// The net of a detail row: (3) less the CR of its "_2" cell (also where its own (4) line is 0), or
// (3) alone.
enum class Sh11p1Net { GrossLessCr, Gross };

// A total's net: one sum over its rows' cells, or the kept (3) less the kept (4) (row 600).
enum class Sh11p1TotalNet { Sum, KeptDifference };
// A total's previous year: one sum over its rows' cells, or the kept (6) of its parts (550, 600).
enum class Sh11p1TotalPrevious { Sum, KeptParts };

// One term of a trial-balance side: the debit or credit balances of a template account.
struct Sh11p1TemplateTerm {
    QString Account;
    bool Credit = false;
    int Sign = 1;
};

// One check of a line, with the texts of its error row (the statement is always "ش11 ص1").
struct Sh11p1Check {
    enum class Kind { NotNegative, EqualsTrialBalance };
    Kind What = Kind::NotNegative;
    QString RuleText;
    QString Problem;
    QString XmlCell;
    // EqualsTrialBalance: summed in this order, rounded once.
    std::vector<Sh11p1TemplateTerm> Side;
};

struct Sh11p1Cell {
    // The amount line carrying the column; 0: its cell line.
    int Fc = 0;
    // Run in order after the line is written.
    std::vector<Sh11p1Check> Checks;
    // The running value the line also writes, whatever its value.
    TAmount RunningValues::*Running = nullptr;
};

struct Sh11p1Row {
    int Row = 0;
    // A detail row: the stem of its cells ("_1" gross, "_2" depreciation, "_4" previous year).
    QString Stem;
    Sh11p1Read Gross = Sh11p1Read::DB;
    Sh11p1Read Depreciation = Sh11p1Read::CR;
    Sh11p1Net Net = Sh11p1Net::GrossLessCr;
    Sh11p1Read Previous = Sh11p1Read::PreviousYearDB;
    // A total: its parts (row numbers, detail rows or totals) and how its (5) and (6) are made.
    std::vector<int> Parts;
    Sh11p1TotalNet TotalNet = Sh11p1TotalNet::Sum;
    Sh11p1TotalPrevious TotalPrevious = Sh11p1TotalPrevious::Sum;
    std::array<Sh11p1Cell, kSh11p1ColumnCount> Cells;

    bool IsTotal() const { return Stem.isEmpty(); }
};

// The 28 rows, 190 (index 0) to 600 (index 27).
const std::vector<Sh11p1Row> &Sh11p1Rows();

// Where a row's column is written: an amount line or a cell line, and its Int_Line_No.
struct Sh11p1Line {
    bool Amount = false;
    int Line = 0;
    bool operator==(const Sh11p1Line &) const = default;
};
Sh11p1Line Sh11p1LineOf(int aIndex, int aColumn);

void ExportSh11P1(PageContext &aContext, Attached_Form aForm);
const PageWriter &ExportSh11P1Writer();

}  // namespace zel
