#pragma once
// How a page is filled. A walk takes the count of a page's amount lines (FC), cell lines (FCG) or
// tables once, visits them in document order, resets each before deciding anything, then hands it to
// the rule of its Int_Line_No (or ID); a line without a rule keeps its reset value. A page's rules are
// a line table: the same table the page dispatches on and registers (page_writer.h), so what a page
// claims to fill and what it fills cannot drift apart. A page calls the walks in the order its rules
// need: a later walk may use what an earlier one kept.

#include <QString>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/values/amount.h"
#include "declaration/model/declaration_model.h"

namespace zel {

class PageContext;

// Cell_Type of cell lines and table rows.
enum DeclarationCellType { kNumberCell = 1, kDateCell = 2, kTextCell = 3, kMarkCell = 4, kTableRowCell = 7 };

// What a cell-line walk does to a cell before its rule: an empty Cell_Value; Cell_Type 1 and "0";
// Cell_Type 1 and an empty Cell_Value; nothing (the template's value stays where no rule writes).
enum class CellReset { Empty, NumberZero, NumberEmpty, None };

// What an amount-line walk does to a line before its rule: Submitted_AMT 0; nothing (a line no rule
// writes keeps the template's value).
enum class AmountReset { Zero, None };

// Submitted_AMT as the exact decimal of the amount ("0" for zero).
void SetAmount(FC aLine, TAmount aAmount);
void SetCell(FCG aCell, int aCellType, const QString &aText);

// Every FC: Submitted_AMT 0, then aRule(line, Int_Line_No).
void WalkAmountLines(const Attached_Form &aForm, const std::function<void(FC &, int)> &aRule);
// The same with the reset of aReset.
void WalkAmountLines(const Attached_Form &aForm, AmountReset aReset, const std::function<void(FC &, int)> &aRule);
// Every FCG standing in the page: the reset, then aRule(cell, Int_Line_No).
void WalkCellLines(const Attached_Form &aForm, CellReset aReset, const std::function<void(FCG &, int)> &aRule);
// Every Table: aRule(table, ID). Nothing is reset: a table rule clears its table (FillTable does).
void WalkTables(const Attached_Form &aForm, const std::function<void(Table &, int)> &aRule);

// ---- line tables -------------------------------------------------------------------------------

// One line number or an inclusive range of them.
struct LineRange {
    LineRange(int aLine) : First(aLine), Last(aLine) {}
    LineRange(int aFirst, int aLast) : First(aFirst), Last(aLast) {}
    bool Contains(int aLine) const { return aLine >= First && aLine <= Last; }
    int First;
    int Last;
};

// The rules of one kind of element of a page, by line number (or table ID). The first rule whose
// range holds the number applies.
template <class R>
class LineTable {
public:
    struct Entry {
        LineRange Lines;
        R Rule;
    };

    LineTable(std::initializer_list<Entry> aEntries) : m_entries(aEntries) {}
    // From entries computed at run time, for a page whose lines follow from a table of its own.
    explicit LineTable(std::vector<Entry> aEntries) : m_entries(std::move(aEntries)) {}

    const R *Find(int aLine) const {
        for (const Entry &e : m_entries)
            if (e.Lines.Contains(aLine)) return &e.Rule;
        return nullptr;
    }

    // Every number a rule handles, in the order of the rules, each once.
    std::vector<int> Lines() const {
        std::vector<int> lines;
        for (const Entry &e : m_entries)
            for (int n = e.Lines.First; n <= e.Lines.Last; ++n)
                if (std::find(lines.begin(), lines.end(), n) == lines.end()) lines.push_back(n);
        return lines;
    }

private:
    std::vector<Entry> m_entries;
};

// A page's rules take the page's own state (a struct of the page, or the PageContext itself), the
// element and its line number or ID.
template <class Page>
using AmountLineRule = void (*)(Page &, FC &, int);
template <class Page>
using CellLineRule = void (*)(Page &, FCG &, int);
template <class Page>
using TableRule = void (*)(Page &, Table &, int);

template <class Page>
using AmountLines = LineTable<AmountLineRule<Page>>;
template <class Page>
using CellLines = LineTable<CellLineRule<Page>>;
template <class Page>
using TableRules = LineTable<TableRule<Page>>;

template <class Page>
void WalkAmountLines(const Attached_Form &aForm, const AmountLines<Page> &aLines, Page &aPage) {
    WalkAmountLines(aForm, [&](FC &aLine, int aNo) {
        if (const auto *rule = aLines.Find(aNo)) (*rule)(aPage, aLine, aNo);
    });
}

template <class Page>
void WalkAmountLines(const Attached_Form &aForm, AmountReset aReset, const AmountLines<Page> &aLines, Page &aPage) {
    WalkAmountLines(aForm, aReset, [&](FC &aLine, int aNo) {
        if (const auto *rule = aLines.Find(aNo)) (*rule)(aPage, aLine, aNo);
    });
}

template <class Page>
void WalkCellLines(const Attached_Form &aForm, CellReset aReset, const CellLines<Page> &aLines, Page &aPage) {
    WalkCellLines(aForm, aReset, [&](FCG &aCell, int aNo) {
        if (const auto *rule = aLines.Find(aNo)) (*rule)(aPage, aCell, aNo);
    });
}

template <class Page>
void WalkTables(const Attached_Form &aForm, const TableRules<Page> &aTables, Page &aPage) {
    WalkTables(aForm, [&](Table &aTable, int aId) {
        if (const auto *rule = aTables.Find(aId)) (*rule)(aPage, aTable, aId);
    });
}

// ---- table rows --------------------------------------------------------------------------------

// One cell of a table row: a text or a date as stored, or an amount as its number text.
class RowCell {
public:
    RowCell(const QString &aText) : m_text(aText), m_isText(true) {}
    RowCell(const char *aText) : m_text(QString::fromUtf8(aText)), m_isText(true) {}
    RowCell(TAmount aAmount);
    static RowCell Real(double aValue);

    const QString &Text() const { return m_text; }
    bool IsText() const { return m_isText; }

private:
    RowCell(const QString &aText, bool aIsText) : m_text(aText), m_isText(aIsText) {}
    QString m_text;
    bool m_isText;
};

using TableRowCells = std::vector<RowCell>;

// The row text of a line: its cells joined by "|".
QString JoinRowCells(const TableRowCells &aCells);

// Clears the table, then adds one row (Cell_Type 7) per line whose joined text differs from
// aEmptyPattern, in order. A "|" inside a text cell would shift the cells of its row: the row is
// written without it and an error row under aStatement names the row and the text. Returns the
// number of rows added.
int FillTable(PageContext &aContext, Table aTable, const std::vector<TableRowCells> &aRows,
              const QString &aEmptyPattern, const QString &aStatement);
// One row of that walk, for a page whose row errors follow their row: the "|" check, the empty test,
// the row added. aRowNo names the row in the error. True when the row was added.
bool AddTableRow(PageContext &aContext, Table aTable, int aRowNo, TableRowCells aCells, const QString &aEmptyPattern,
                 const QString &aStatement);
// The same on the page's table of that ID; -1, with nothing done, when the page has none.
int FillTable(PageContext &aContext, const Attached_Form &aForm, int aId, const std::vector<TableRowCells> &aRows,
              const QString &aEmptyPattern, const QString &aStatement);

}  // namespace zel
