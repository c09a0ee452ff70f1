#pragma once
// How a statement screen is declared. A screen is a declaration plus plain calculation methods:
//
//   ScreenDeclaration d(QStringLiteral("FCh26"), QStringLiteral("<window caption>"));
//   d.Header(QStringLiteral("QRHeader"), 26);            // copies the caption of statement 26's button
//   d.Scroll(QStringLiteral("ScrollBox1"));               // a scroll area (Page() first for a page control)
//   d.Heading(QStringLiteral("<column captions>"));
//   d.Row(QStringLiteral("210"), QStringLiteral("<line caption>"))
//       .Add(Cell(QStringLiteral("CH26_1_1")).Kind(K::tshPostiveAmount).Name(QStringLiteral("ch26_1_1")).Recalc());
//   d.Rows(1, 6, QStringLiteral("200"), QString(), {Cell(QStringLiteral("CH30_%1_2")).Kind(K::tshPostiveAmount)});
//   d.Calculation = &TFCh26::SumUpdate;                  // void(ScreenCells &), plain C++
//
// A cell's code and name may hold "%1", filled with the row number by Rows(). A cell gets one of the
// generic default handlers (Default(kind, order)) or a handler of the screen (DefaultBy). Recalc()
// makes the cell's exit run the calculation. CheckBox() declares a box carrying a cell code;
// CheckBoxRow() a row of boxes, one a column, under a line caption (AddBox); StoredAs() keeps a
// box in a partner cell; AsBoundBox() shows a bound check box in a row cell's place;
// Label() a plain display label; Display() a display cell without a code. Masked() gives a text
// cell an edit mask; WithCombo() puts a combo box in the cell's place (the cell hidden behind it),
// reached on the window through StatementScreen::ComboBoxNamed; the screen binds its handlers. Hooks (OnCreate, OnShow,
// OnActivate, OnClose) and the reset button variant complete the declaration; StatementScreen
// builds the window, and ScreenCells::Headless builds the cells alone for tests and headless use.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "statements/cells/cell_model.h"
#include "statements/cells/screen_amount.h"
#include "statements/cells/value_engine.h"

namespace zel {

class ScreenCells;
class StatementScreen;

// The order in which a generic default handler sets the cell; the one set last is what it shows.
enum class DefaultOrder { AmountThenText, TextThenAmount };

struct CellDeclaration {
    QString Code;   // may hold %1; empty for a display cell
    QString Name;   // the component name; the code when empty
    TTasarihLocationType LocationKind = TTasarihLocationType::tshAmount;
    // The kind by working year, where the year decides it: the cell loads as that kind.
    std::function<TTasarihLocationType(int aYear)> KindOfYear;
    bool Account = false;
    bool Yearless = false;
    bool Partner = false;
    QStringList Accounts;  // the design list
    std::optional<CellDefaultKind> GenericDefault;
    DefaultOrder Order = DefaultOrder::AmountThenText;
    std::function<void(ScreenCells &, CellModel &)> CustomDefault;
    std::function<bool(CellModel &, QChar)> KeyFilter;
    int MaxLength = 0;
    bool Registration = false;  // a registration number: refused past the printed boxes
    bool TabStop = true;
    bool Visible = true;
    std::optional<bool> ReadOnlyOverride;
    std::optional<bool> LeftToRightOverride;
    bool RunsCalculation = false;
    QString DisplayText;  // a display cell's text
    QString CaptionName;  // a label placed before the cell (named when given)
    QString CaptionText;
    bool Highlighted = false;  // silver background
    bool Underlined = false;   // underlined font
    QString MaskText;          // an edit mask ("!99 999999;1;")
    QString ComboName;         // a combo box shown in the cell's place
    QStringList ComboItems;
    bool ComboEditable = false;
    QString BoxName;           // a bound check box shown in the cell's place
    QString BoxCaption;
    int GridColumn = -1;       // the cell's column among the row's cells (0 first); next free one when -1
    // How the cell's own handler reads its account list, where the screen's handler reads it as a
    // generic kind would; the listing of accounts on no line takes it (else the generic default's).
    std::optional<CellDefaultKind> ListKind;
    // Fixed lines the cell's own handler reads besides its list, each with its kind.
    std::vector<std::pair<CellDefaultKind, QStringList>> FixedReads;
    // The list gives a result of amounts the lines place (a margin, a total column): it places none.
    bool ResultList = false;
    // What the form shows of a result from its list's figure (aKind's side); none where the form shows
    // nothing of it (a column totalling others). Without it the figure shows as the list reads.
    std::function<std::optional<ScreenAmount>(const CellContext &, CellDefaultKind, ScreenAmount)> ShownOfList;

    // Fluent setters.
    CellDeclaration &Kind(TTasarihLocationType aKind) { LocationKind = aKind; return *this; }
    CellDeclaration &KindByYear(std::function<TTasarihLocationType(int aYear)> aKind) {
        KindOfYear = std::move(aKind); return *this;
    }
    CellDeclaration &Named(const QString &aName) { Name = aName; return *this; }
    CellDeclaration &AccountCell(const QStringList &aDesignList) { Account = true; Accounts = aDesignList; return *this; }
    CellDeclaration &YearlessCell() { Yearless = true; return *this; }
    CellDeclaration &PartnerCell() { Partner = true; return *this; }
    CellDeclaration &Default(CellDefaultKind aKind, DefaultOrder aOrder = DefaultOrder::AmountThenText) {
        GenericDefault = aKind; Order = aOrder; return *this;
    }
    CellDeclaration &DefaultBy(std::function<void(ScreenCells &, CellModel &)> aHandler) {
        CustomDefault = std::move(aHandler); return *this;
    }
    CellDeclaration &Filter(std::function<bool(CellModel &, QChar)> aFilter) { KeyFilter = std::move(aFilter); return *this; }
    CellDeclaration &MaxLen(int aLength) { MaxLength = aLength; return *this; }
    CellDeclaration &RegistrationNumber() { Registration = true; return *this; }
    CellDeclaration &NoTabStop() { TabStop = false; return *this; }
    CellDeclaration &Hidden() { Visible = false; return *this; }
    CellDeclaration &ReadOnly(bool aOn = true) { ReadOnlyOverride = aOn; return *this; }
    CellDeclaration &LeftToRight(bool aOn = true) { LeftToRightOverride = aOn; return *this; }
    CellDeclaration &Recalc() { RunsCalculation = true; return *this; }
    CellDeclaration &Highlight() { Highlighted = true; return *this; }
    CellDeclaration &Underline() { Underlined = true; return *this; }
    CellDeclaration &Masked(const QString &aMask) { MaskText = aMask; return *this; }
    CellDeclaration &WithCombo(const QString &aName, const QStringList &aItems, bool aEditable = false) {
        ComboName = aName; ComboItems = aItems; ComboEditable = aEditable; return *this;
    }
    // A check box in the cell's place in its row, bound to the hidden cell as BoundCheckBox is:
    // ticked exactly when the cell's text is "TRUE", written back "TRUE" or "FALSE" on closing.
    // It belongs to no group: boxes side by side are independent.
    CellDeclaration &AsBoundBox(const QString &aName, const QString &aCaption) {
        BoxName = aName; BoxCaption = aCaption; Visible = false; return *this;
    }
    // Places the cell in column aColumn of the row's cells, so rows with gaps line up.
    CellDeclaration &At(int aColumn) { GridColumn = aColumn; return *this; }
    CellDeclaration &Captioned(const QString &aLabelName, const QString &aText) {
        CaptionName = aLabelName; CaptionText = aText; return *this;
    }
    CellDeclaration &ReadsListAs(CellDefaultKind aKind) { ListKind = aKind; return *this; }
    CellDeclaration &AlsoReads(CellDefaultKind aKind, const QStringList &aLines) {
        FixedReads.emplace_back(aKind, aLines); return *this;
    }
    CellDeclaration &ResultOfLines() { ResultList = true; return *this; }
    CellDeclaration &ShowsListAs(std::function<std::optional<ScreenAmount>(const CellContext &, CellDefaultKind, ScreenAmount)> aShown) {
        ShownOfList = std::move(aShown); return *this;
    }
    // The kind by which the cell places the accounts of its list on its line; none for a cell that
    // places none (a total, a result, a handler of the screen's own that reads no list as a kind).
    std::optional<CellDefaultKind> PlacingKind() const {
        if (ResultList) return std::nullopt;
        return ListKind ? ListKind : GenericDefault;
    }

    // The declaration with %1 in code and name filled.
    CellDeclaration ForRow(int aRow) const;
    QString ComponentName() const { return Name.isEmpty() ? Code : Name; }
};

// A cell by code: Cell("CH26_1_1").Kind(...)...
inline CellDeclaration Cell(const QString &aCode) {
    CellDeclaration cell;
    cell.Code = aCode;
    return cell;
}
// A display cell without a code (shows a text, stores nothing).
inline CellDeclaration Display(const QString &aName, const QString &aText = QString()) {
    CellDeclaration cell;
    cell.Name = aName;
    cell.LocationKind = TTasarihLocationType::tshSum;
    cell.DisplayText = aText;
    return cell;
}

// Where a check box keeps its state: a company cell of the working year, or a partner cell of the
// partner year (Partner) or of all years (PartnerStored), through the routines of check_boxes.h.
enum class BoxStore { Company, Partner, PartnerStored };

// A check box of a row of boxes.
struct BoxDeclaration {
    QString Name;
    QString Code;
    QString Caption;
};

// One item of the screen's layout, in the order declared.
struct ScreenItem {
    enum Type { Page, Scroll, Heading, Row, Note, CheckBox, Label, BoxRow, BoundBox, RadioGroup, ColumnHeads } Type = Row;
    QString Name;     // component name of a page, scroll area, check box or label
    QString Line;     // line number of a row
    QString Caption;  // caption, heading or note text
    QString Code;     // the cell code of a check box
    std::vector<CellDeclaration> Cells;  // a row's cells, right to left
    int Skip = 0;     // empty grid columns before a row's first cell (a totals line under its columns)
    std::vector<BoxDeclaration> Boxes;   // a row of boxes, right to left
    QStringList Choices;  // a radio group's items, in order; the heads of ColumnHeads, right to left
    bool YesNo = false;   // a yes/no group on one cell (else one cell an item)
    BoxStore Store = BoxStore::Company;  // a check box's (or a row's boxes') cell kind

    ScreenItem &Add(CellDeclaration aCell) { Cells.push_back(std::move(aCell)); return *this; }
    ScreenItem &SkipColumns(int aCount) { Skip = aCount; return *this; }
    ScreenItem &StoredAs(BoxStore aStore) { Store = aStore; return *this; }
    ScreenItem &AddBox(const QString &aName, const QString &aCode, const QString &aCaption) {
        Boxes.push_back({aName, aCode, aCaption});
        return *this;
    }
};

// When a header label copies its statement button's caption.
enum class HeaderCopy { OnCreate, OnShow, OnActivate };

struct HeaderDeclaration {
    QString Name;
    int Statement = 0;
    HeaderCopy When = HeaderCopy::OnActivate;
};

// The reset button and the table it looks records up in.
enum class ResetVariant {
    None,
    OwnCursor,       // the screen's own TblAccCmpnt cursor (statements 11, 14)
    SecondInstance,  // a second instance of the table on the company (12, 16, 18)
    Custom           // the screen's own routine (20)
};

struct ResetDeclaration {
    ResetVariant Variant = ResetVariant::None;
    bool RecalculateAfter = true;
    bool Label = true;  // "إعادة الأرقام الأساسية جارية" shown while the reset runs
    std::function<void(StatementScreen &)> Custom;
    // Asked before anything is shown or changed, where given: false leaves the screen as it is.
    std::function<bool(StatementScreen &)> Confirm;
};

struct ScreenDeclaration {
    ScreenDeclaration(const QString &aFormName, const QString &aCaption) : FormName(aFormName), Caption(aCaption) {}

    QString FormName;
    QString Caption;
    std::vector<HeaderDeclaration> Headers;
    std::vector<ScreenItem> Items;
    bool LeaveButton = false;  // BitBtn1 "مغادرة"; Escape closes every screen as it does
    ResetDeclaration Reset;
    QString FirstFocus;  // the code of the cell focused on show, if any
    bool LoadCheckBoxesOnActivate = false;  // else on show
    bool CalculateOnActivate = true;  // else on show only
    // Scroll boxes back to the top on each activation too; else only when the screen opens, so a
    // screen reactivated after a message or dialog keeps its place.
    bool ScrollOnActivate = true;
    // A page after the first that holds a scroll box of lines and captions only (no check box,
    // combo or reading-order override) is built when first made current or looked into: its cells
    // load, calculate and save with the others meanwhile.
    bool BuildPagesWhenShown = false;

    // The account classes (first digits) whose every account of the trial balance the screen's lines
    // are to place; the screen names those that reach none. Empty: the screen names nothing.
    QString CoveredClasses;
    // The cells the form leaves off for the company (hidden, zeroed or left out of its totals): their
    // accounts reach no line.
    std::function<std::vector<QString>(const CellContext &)> OffFormCells;

    std::function<void(ScreenCells &)> Calculation;
    // Runs once the cells have loaded, before the first calculation: on a window and headless alike.
    std::function<void(ScreenCells &)> AfterLoad;
    // What each activation does to the cells, after the calculation and before OnActivate: on a window
    // and in an opening without one (PrepareScreenRecords) alike.
    std::function<void(ScreenCells &)> ActivateCells;
    // The window's own steps: widgets only (captions, pages, focus, combos); they change no record.
    std::function<void(StatementScreen &)> OnCreate, OnShow, OnActivate, OnClose;
    // The window's own step after each calculation (widgets only): what it shows beside the cells
    // follows what the calculation read.
    std::function<void(StatementScreen &)> OnCalculated;

    ScreenDeclaration &Header(const QString &aName, int aStatement, HeaderCopy aWhen = HeaderCopy::OnActivate) {
        Headers.push_back({aName, aStatement, aWhen});
        return *this;
    }
    ScreenItem &Page(const QString &aName, const QString &aCaption);
    // A scroll box: the items after it scroll in it. A screen with scroll boxes scrolls there alone,
    // each box filling its page, so what it declares outside them (headers, notes) stays in place.
    ScreenItem &Scroll(const QString &aName);
    ScreenItem &Heading(const QString &aText);
    // The heads of the columns of the rows below, right to left, each over its column: aHeads[0] over
    // the rows' first cell column, and so on; aCaptionHead over the lines' captions. A head wraps
    // within its column's width and scrolls sideways with it.
    ScreenItem &ColumnHeads(const QStringList &aHeads, const QString &aCaptionHead = QString());
    ScreenItem &Note(const QString &aText);
    // The two notes of the screens whose calculated account cells the user may change.
    void AccountCellNotes();
    ScreenItem &Row(const QString &aLine, const QString &aCaption);
    // Rows aFirst to aLast, each with the cells (codes and names filled with the row number); the
    // line number and caption go on the first row only.
    void Rows(int aFirst, int aLast, const QString &aLine, const QString &aCaption,
              const std::vector<CellDeclaration> &aCells);
    ScreenItem &CheckBox(const QString &aName, const QString &aCode, const QString &aCaption);
    ScreenItem &CheckBoxRow(const QString &aLine, const QString &aCaption);
    ScreenItem &Label(const QString &aName, const QString &aCaption);
    // A check box mirroring one hidden cell (declared here, visibility off, so it loads and stores
    // like any cell): ticked exactly when the cell's text is "TRUE"; written back as "TRUE" or
    // "FALSE" through SetIdentifValue when the screen closes (BoundControls).
    ScreenItem &BoundCheckBox(const QString &aName, CellDeclaration aCell, const QString &aCaption);
    // A radio group on one hidden cell: the first item is "TRUE", the second "FALSE"; a cell that is
    // not "TRUE" selects the second item.
    ScreenItem &YesNoGroup(const QString &aName, const QString &aCaption, CellDeclaration aCell,
                           const QStringList &aChoices);
    // A radio group on one hidden cell an item: the first cell holding "TRUE" selects its item, else
    // none; writing gives "TRUE" to the selected item's cell and "FALSE" to the others, and nothing
    // without a selection.
    ScreenItem &ExclusiveGroup(const QString &aName, const QString &aCaption, std::vector<CellDeclaration> aCells,
                               const QStringList &aChoices);

    // Every cell in declaration order.
    std::vector<const CellDeclaration *> AllCells() const;
};

// The cells of one open screen by code, as the calculations use them. Steps run in the order
// written; each read sees what the earlier steps wrote.
class ScreenCells {
public:
    explicit ScreenCells(const CellContext &aContext) : m_context(aContext) {}

    // Cells created and loaded without a window: records created, defaults fired, in one transaction;
    // then the calculation runs once, as on showing a screen.
    static std::unique_ptr<ScreenCells> Headless(const ScreenDeclaration &aDeclaration, const CellContext &aContext);

    const CellContext &Context() const { return m_context; }
    int WorkingYear() const { return m_context.WorkingYear(); }

    bool Has(const QString &aCode) const;
    // The cell of a code (or a display cell's name); throws std::out_of_range for an unknown one.
    CellModel &operator[](const QString &aCode) const;
    // The amount as AmountValue reads it: the amount the cell holds while it shows the text made
    // from it (decimals kept), else parsed from the shown text; a total shown past the largest
    // amount reads as such a total.
    ScreenAmount v(const QString &aCode) const;
    // The amount the cell loaded or last stored, decimals kept.
    TAmount StoredAmount(const QString &aCode) const;
    // Writes a total in whole units with a leading "-" (ScreenWholeText); stores nothing.
    void SetWhole(const QString &aCode, ScreenAmount aValue) const;
    // Writes a total as FormatAmount text (no decimals); stores nothing.
    void SetAmountText(const QString &aCode, ScreenAmount aValue) const;
    // Writes a total through AmountValue: stored, shown formatted. A total past the largest amount is
    // shown as such and stores nothing.
    void Store(const QString &aCode, ScreenAmount aValue) const;
    void Clear(const QString &aCode) const;
    void Lock(const QString &aCode) const;
    void Unlock(const QString &aCode) const;
    // The sum of v() over a code pattern with %1 from aFirst to aLast.
    ScreenAmount Sum(const QString &aPattern, int aFirst, int aLast) const;
    // The screen's calculation (Headless cells only; a window runs its own).
    void Recalculate() { if (m_calculation) m_calculation(*this); }

    // Registration of the cells (by the screen or Headless).
    void Add(const QString &aKey, CellModel &aCell) { m_cells[aKey] = &aCell; m_order.push_back(&aCell); }
    const std::vector<CellModel *> &InOrder() const { return m_order; }

    // Sets a cell's design properties and events from its declaration (before Loaded()).
    void Configure(CellModel &aCell, const CellDeclaration &aDeclaration, std::function<void()> aRecalc);
    // Loads every cell in one transaction on the cell table's connection.
    void LoadAll();

private:
    CellContext m_context;
    std::map<QString, CellModel *> m_cells;
    std::vector<CellModel *> m_order;
    std::vector<std::unique_ptr<CellModel>> m_owned;
    std::function<void(ScreenCells &)> m_calculation;
};

// A computed amount stored through the cell's AmountValue and shown; past the largest amount the cell
// shows the total's sign and stores nothing.
void StoreTotal(CellModel &aCell, ScreenAmount aValue);
// A total shown in whole units (ScreenWholeText) and held as the amount it is; stores nothing.
void ShowWholeTotal(CellModel &aCell, ScreenAmount aValue);

// The generic default handler of a kind on a cell: AmountValue := the kind's value, Text := its text,
// in the given order.
void FireGenericDefault(CellModel &aCell, CellDefaultKind aKind, DefaultOrder aOrder);

// What opening the screen and closing it untouched leaves in the records, without a window: the cells
// load (records created with their design lists, defaults fired), the calculation runs as on showing
// and on activating, the activation's own steps run, and the check boxes and bound controls are read
// and written back as closing writes them. Everything in one transaction.
void PrepareScreenRecords(const ScreenDeclaration &aDeclaration, const CellContext &aContext);

// Runs aWork in one transaction on the connection of the context's cell table (committed when it
// returns, rolled back when it throws).
void InCellTransaction(const CellContext &aContext, const std::function<void()> &aWork);

// The key filter of registration numbers: Backspace, Ctrl+V and the digits.
bool DigitsBackspacePaste(CellModel &, QChar aChar);

}  // namespace zel
