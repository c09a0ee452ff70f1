/*
 * Builds the item list of a statement screen and runs the cells of such a declaration without a
 * window. The builder methods append to Items; Headless then configures a model for each declared
 * cell, registers it, loads them together and runs the calculation. Calculations read cells
 * through v() and write totals back through the setters, which part the totals that fit an amount
 * from those that only have a sign to show. PrepareScreenRecords goes through a whole opening and
 * closing on top of that, inside one transaction.
 */
#include "statements/cells/screen_declaration.h"

#include <stdexcept>

#include "core/tables/company_tables.h"
#include "core/values/format.h"
#include "core/values/amounts.h"
#include "platform/dataset/connection.h"
#include "statements/cells/bound_controls.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/check_boxes.h"

namespace zel {

namespace {

// The test keeps arg() away from a pattern without a marker, where Qt would print a warning.
// "CH30_%1_2" with row 3 gives "CH30_3_2"; a fixed name comes back unchanged.
QString Fill(const QString &aPattern, int aRow) {
    return aPattern.contains(QLatin1String("%1")) ? aPattern.arg(aRow) : aPattern;
}

// An item of the layout with its name, line and caption (empty where the item has none).
ScreenItem NewItem(enum ScreenItem::Type aType, const QString &aName, const QString &aLine, const QString &aCaption) {
    ScreenItem item;
    item.Type = aType;
    item.Name = aName;
    item.Line = aLine;
    item.Caption = aCaption;
    return item;
}

}  // namespace

// Works on a copy, so the same pattern can serve every row that Rows() makes from it.
CellDeclaration CellDeclaration::ForRow(int aRow) const {
    CellDeclaration cell = *this;
    cell.Code = Fill(Code, aRow);
    cell.Name = Fill(Name, aRow);
    return cell;
}

// The reference returned here, as by the other builders, points into the Items vector. Chain Add()
// and the like on it at once: the next item appended may move the storage and leave it dangling.
ScreenItem &ScreenDeclaration::Page(const QString &aName, const QString &aCaption) {
    return Items.emplace_back(NewItem(ScreenItem::Page, aName, {}, aCaption));
}

ScreenItem &ScreenDeclaration::Scroll(const QString &aName) {
    return Items.emplace_back(NewItem(ScreenItem::Scroll, aName, {}, {}));
}

ScreenItem &ScreenDeclaration::Heading(const QString &aText) {
    return Items.emplace_back(NewItem(ScreenItem::Heading, {}, {}, aText));
}

ScreenItem &ScreenDeclaration::ColumnHeads(const QStringList &aHeads, const QString &aCaptionHead) {
    ScreenItem item = NewItem(ScreenItem::ColumnHeads, {}, {}, aCaptionHead);
    item.Choices = aHeads;
    return Items.emplace_back(std::move(item));
}

ScreenItem &ScreenDeclaration::Note(const QString &aText) {
    return Items.emplace_back(NewItem(ScreenItem::Note, {}, {}, aText));
}

void ScreenDeclaration::AccountCellNotes() {
    Note(QStringLiteral("زلفانا يسمح بتعديل الحسابات التي قام بإحتسابها، وعند الطباعة إذا كان الرقم معدلاً سيتم إعتماد الرقم المعدل"));
    Note(QStringLiteral("يمكنكم في أي وقت إستعادة الرقم الأساسي في الخانة المعدلة بالضغط على الزر الأيمن في ال Mouse"));
}

ScreenItem &ScreenDeclaration::Row(const QString &aLine, const QString &aCaption) {
    return Items.emplace_back(NewItem(ScreenItem::Row, {}, aLine, aCaption));
}

void ScreenDeclaration::Rows(int aFirst, int aLast, const QString &aLine, const QString &aCaption,
                             const std::vector<CellDeclaration> &aCells) {
    // The reference to the row is used up before the next Row() call appends. A range with aFirst
    // above aLast adds nothing.
    for (int row = aFirst; row <= aLast; ++row) {
        ScreenItem &item = Row(row == aFirst ? aLine : QString(), row == aFirst ? aCaption : QString());
        for (const CellDeclaration &cell : aCells) item.Add(cell.ForRow(row));
    }
}

ScreenItem &ScreenDeclaration::CheckBox(const QString &aName, const QString &aCode, const QString &aCaption) {
    ScreenItem item = NewItem(ScreenItem::CheckBox, aName, {}, aCaption);
    item.Code = aCode;
    return Items.emplace_back(std::move(item));
}

ScreenItem &ScreenDeclaration::CheckBoxRow(const QString &aLine, const QString &aCaption) {
    return Items.emplace_back(NewItem(ScreenItem::BoxRow, {}, aLine, aCaption));
}

ScreenItem &ScreenDeclaration::Label(const QString &aName, const QString &aCaption) {
    return Items.emplace_back(NewItem(ScreenItem::Label, aName, {}, aCaption));
}

ScreenItem &ScreenDeclaration::BoundCheckBox(const QString &aName, CellDeclaration aCell, const QString &aCaption) {
    ScreenItem item = NewItem(ScreenItem::BoundBox, aName, {}, aCaption);
    // The code has to be copied before the next statement moves the cell away. Hidden() returns a
    // reference to aCell itself, so moving its result empties aCell.
    item.Code = aCell.Code;
    item.Cells.push_back(std::move(aCell.Hidden()));
    return Items.emplace_back(std::move(item));
}

ScreenItem &ScreenDeclaration::YesNoGroup(const QString &aName, const QString &aCaption, CellDeclaration aCell,
                                          const QStringList &aChoices) {
    ScreenItem item = NewItem(ScreenItem::RadioGroup, aName, {}, aCaption);
    item.Choices = aChoices;
    // YesNo tells this group, where one cell answers for both choices, from an ExclusiveGroup,
    // which has the same item type but a cell for each choice.
    item.YesNo = true;
    item.Cells.push_back(std::move(aCell.Hidden()));
    return Items.emplace_back(std::move(item));
}

ScreenItem &ScreenDeclaration::ExclusiveGroup(const QString &aName, const QString &aCaption,
                                              std::vector<CellDeclaration> aCells, const QStringList &aChoices) {
    ScreenItem item = NewItem(ScreenItem::RadioGroup, aName, {}, aCaption);
    item.Choices = aChoices;
    for (CellDeclaration &cell : aCells) item.Cells.push_back(std::move(cell.Hidden()));
    return Items.emplace_back(std::move(item));
}

// The pointers lead into Items and stay good only while no item or cell is added to or removed
// from the declaration.
std::vector<const CellDeclaration *> ScreenDeclaration::AllCells() const {
    std::vector<const CellDeclaration *> cells;
    for (const ScreenItem &item : Items)
        for (const CellDeclaration &cell : item.Cells) cells.push_back(&cell);
    return cells;
}

// ---- ScreenCells ----

std::unique_ptr<ScreenCells> ScreenCells::Headless(const ScreenDeclaration &aDeclaration, const CellContext &aContext) {
    auto cells = std::make_unique<ScreenCells>(aContext);
    // The handlers keep this plain pointer. It stays valid when the unique_ptr is returned,
    // because the ScreenCells object itself does not move.
    ScreenCells *self = cells.get();
    // The calculation is captured by copy, so leaving a cell can still run it after the
    // declaration is gone.
    const auto recalc = [self, calc = aDeclaration.Calculation] {
        if (calc) calc(*self);
    };
    for (const CellDeclaration *declaration : aDeclaration.AllCells()) {
        auto model = std::make_unique<CellModel>(aContext);
        self->Configure(*model, *declaration, recalc);
        // A cell with a code is registered under CellCode(), the key that operator[] tries first;
        // a display cell has only its component name.
        self->Add(declaration->Code.isEmpty() ? declaration->ComponentName() : CellCode(declaration->Code), *model);
        self->m_owned.push_back(std::move(model));
    }
    // Loading waits until all cells are registered, because a CustomDefault handler fired by it
    // receives the whole screen and may look up other cells.
    self->LoadAll();
    for (const CellDeclaration *declaration : aDeclaration.AllCells()) {
        CellModel &cell = (*self)[declaration->Code.isEmpty() ? declaration->ComponentName() : declaration->Code];
        // Display cells are locked first and the override is applied after, so a declared
        // ReadOnly(false) still opens one for input.
        if (declaration->Code.isEmpty()) cell.SetReadOnly(true);
        if (declaration->ReadOnlyOverride) cell.SetReadOnly(*declaration->ReadOnlyOverride);
    }
    if (aDeclaration.AfterLoad) aDeclaration.AfterLoad(*self);
    // Set only now, so a Recalculate() called by a default handler or by AfterLoad does nothing;
    // the first run sees the cells fully loaded.
    self->m_calculation = aDeclaration.Calculation;
    self->Recalculate();
    return cells;
}

bool ScreenCells::Has(const QString &aCode) const {
    return m_cells.count(aCode) || m_cells.count(CellCode(aCode));
}

CellModel &ScreenCells::operator[](const QString &aCode) const {
    // The code form is tried first and the key as written second, which is how a display cell is
    // found by its name. If both exist, the code wins.
    auto it = m_cells.find(CellCode(aCode));
    if (it == m_cells.end()) it = m_cells.find(aCode);
    if (it == m_cells.end()) throw std::out_of_range("no cell " + aCode.toStdString());
    return *it->second;
}

ScreenAmount ScreenCells::v(const QString &aCode) const {
    CellModel &cell = (*this)[aCode];
    bool negative = false;
    // Only the sign survives in such a text, not the size of the total. PastLargest gives the
    // nearest value outside the range, one ten-thousandth beyond the largest amount.
    if (IsPastLargestText(cell.Text(), &negative)) return ScreenAmount::PastLargest(negative);
    return cell.AmountValue();
}

TAmount ScreenCells::StoredAmount(const QString &aCode) const { return (*this)[aCode].FAmountValue(); }

namespace {
// A total within the largest amount is held as it is, so that a total of totals adds amounts, not
// their rounded texts.
void ShowTotal(CellModel &aCell, ScreenAmount aValue, const QString &aText) {
    // The range is tested first because Amount() raises AmountOverflow on a total past the
    // largest. Such a total leaves only its text in the cell.
    if (aValue.IsPastLargest()) aCell.SetText(aText);
    else aCell.ShowAmount(aValue.Amount(), aText);
}
}  // namespace

void ShowWholeTotal(CellModel &aCell, ScreenAmount aValue) { ShowTotal(aCell, aValue, ScreenWholeText(aValue)); }

void ScreenCells::SetWhole(const QString &aCode, ScreenAmount aValue) const { ShowWholeTotal((*this)[aCode], aValue); }

void ScreenCells::SetAmountText(const QString &aCode, ScreenAmount aValue) const {
    ShowTotal((*this)[aCode], aValue, ScreenAmountText(aValue));
}

void ScreenCells::Store(const QString &aCode, ScreenAmount aValue) const { StoreTotal((*this)[aCode], aValue); }

void StoreTotal(CellModel &aCell, ScreenAmount aValue) {
    // As in ShowTotal, the test guards Amount(). The difference is the other branch:
    // SetAmountValue stores the amount, where ShowAmount only shows and holds it.
    if (aValue.IsPastLargest()) aCell.SetText(ScreenAmountText(aValue));
    else aCell.SetAmountValue(aValue.Amount());
}

void ScreenCells::Clear(const QString &aCode) const { (*this)[aCode].SetText(QString()); }

void ScreenCells::Lock(const QString &aCode) const { (*this)[aCode].SetReadOnly(true); }

void ScreenCells::Unlock(const QString &aCode) const { (*this)[aCode].SetReadOnly(false); }

// The running sum is wide, so it may pass the largest amount midway and come back within it when
// later rows are negative. An empty range gives 0; a row without a cell throws from operator[].
ScreenAmount ScreenCells::Sum(const QString &aPattern, int aFirst, int aLast) const {
    ScreenAmount sum;
    for (int row = aFirst; row <= aLast; ++row) sum += v(aPattern.arg(row));
    return sum;
}

void ScreenCells::Configure(CellModel &aCell, const CellDeclaration &aDeclaration, std::function<void()> aRecalc) {
    aCell.SetName(aDeclaration.ComponentName());
    // A cell without a code is a sum cell: its kind goes first, or the empty code is refused.
    aCell.SetLocationType(aDeclaration.KindOfYear ? aDeclaration.KindOfYear(m_context.WorkingYear()) : aDeclaration.LocationKind);
    if (!aDeclaration.Code.isEmpty()) aCell.SetLocation(aDeclaration.Code);
    aCell.SetIsAccountType(aDeclaration.Account);
    aCell.SetAccountCode(aDeclaration.Accounts);
    aCell.SetIsValueToBeStored(aDeclaration.Yearless);
    aCell.SetForPartnters(aDeclaration.Partner);
    // A generic default takes precedence: CustomDefault is looked at only where no generic kind is
    // declared.
    if (aDeclaration.GenericDefault) {
        const CellDefaultKind kind = *aDeclaration.GenericDefault;
        const DefaultOrder order = aDeclaration.Order;
        aCell.OnGetDefaultValue = [kind, order](CellModel &aSender) { FireGenericDefault(aSender, kind, order); };
    } else if (aDeclaration.CustomDefault) {
        // This handler keeps a pointer to the ScreenCells, which therefore must outlive any event
        // of the cell. The generic handler above holds only copied values.
        aCell.OnGetDefaultValue = [this, handler = aDeclaration.CustomDefault](CellModel &aSender) { handler(*this, aSender); };
    }
    aCell.SetRegistration(aDeclaration.Registration);
    if (aDeclaration.KeyFilter) aCell.OnKeyPress = aDeclaration.KeyFilter;
    if (!aDeclaration.MaskText.isEmpty()) aCell.SetEditMask(aDeclaration.MaskText);
    // With no calculation passed in, OnExit is left unset even if the declaration asks for
    // Recalc().
    if (aDeclaration.RunsCalculation && aRecalc) aCell.OnExit = [recalc = std::move(aRecalc)](CellModel &) { recalc(); };
}

void ScreenCells::LoadAll() {
    // Cells load in the order they were added, so a default handler that reads another cell finds
    // it loaded only if it was declared earlier. Cells without a location are skipped.
    InCellTransaction(m_context, [this] {
        for (CellModel *cell : m_order)
            if (!cell->Location().isEmpty()) cell->Loaded();
    });
}

namespace {

// The check boxes of a screen as their cells keep them: (code, where kept).
std::vector<std::pair<QString, BoxStore>> CheckBoxCells(const ScreenDeclaration &aDeclaration) {
    // Only boxes that carry their own code are gathered, those of a row sharing the row's Store.
    // Bound boxes and radio groups live on hidden cells and go through BoundControls instead.
    std::vector<std::pair<QString, BoxStore>> boxes;
    for (const ScreenItem &item : aDeclaration.Items) {
        if (item.Type == ScreenItem::CheckBox) boxes.emplace_back(item.Code, item.Store);
        if (item.Type == ScreenItem::BoxRow)
            for (const BoxDeclaration &box : item.Boxes) boxes.emplace_back(box.Code, item.Store);
    }
    return boxes;
}

bool LoadBox(const CellContext &aContext, const QString &aCode, BoxStore aStore) {
    // Company leaves the switch for the call below it. With no default label, a compiler that
    // checks enum switches can point out a newly added store.
    switch (aStore) {
    case BoxStore::Partner: return LoadPartnerCheckBox(aContext, aCode);
    case BoxStore::PartnerStored: return LoadPartnerStoredCheckBox(aContext, aCode);
    case BoxStore::Company: break;
    }
    return LoadCheckBoxFromLocation(aContext, aCode);
}

void SaveBox(const CellContext &aContext, const QString &aCode, BoxStore aStore, bool aChecked) {
    switch (aStore) {
    case BoxStore::Partner: return SavePartnerCheckBox(aContext, aCode, aChecked);
    case BoxStore::PartnerStored: return SavePartnerStoredCheckBox(aContext, aCode, aChecked);
    case BoxStore::Company: break;
    }
    SaveCheckBoxToLocation(aContext, aCode, aChecked);
}

}  // namespace

void PrepareScreenRecords(const ScreenDeclaration &aDeclaration, const CellContext &aContext) {
    InCellTransaction(aContext, [&] {
        // Opening: the cells load and calculate as the window shows (StatementScreen::FormShow).
        std::unique_ptr<ScreenCells> cells = ScreenCells::Headless(aDeclaration, aContext);
        const auto boxes = CheckBoxCells(aDeclaration);
        // Runs parallel to boxes: the state at index i belongs to the box at index i, from loading
        // to writing back.
        std::vector<bool> checked(boxes.size());
        const auto loadBoxes = [&] {
            for (size_t i = 0; i < boxes.size(); ++i) checked[i] = LoadBox(aContext, boxes[i].first, boxes[i].second);
        };
        // The flag decides when the boxes are read, here or after the activation's calculation,
        // but they are read exactly once. Headless has already run the calculation at this point,
        // so with CalculateOnActivate it runs a second time and must bear repeating.
        if (!aDeclaration.LoadCheckBoxesOnActivate) loadBoxes();
        BoundControls bound(aDeclaration, *cells);
        bound.Load();
        // The first activation (StatementScreen::FormActivate).
        if (aDeclaration.CalculateOnActivate) cells->Recalculate();
        if (aDeclaration.LoadCheckBoxesOnActivate) loadBoxes();
        if (aDeclaration.ActivateCells) aDeclaration.ActivateCells(*cells);
        // Closing untouched (StatementScreen::FormClose): the boxes and bound controls written back.
        for (size_t i = 0; i < boxes.size(); ++i) SaveBox(aContext, boxes[i].first, boxes[i].second, checked[i]);
        bound.Write();
    });
}

void InCellTransaction(const CellContext &aContext, const std::function<void()> &aWork) {
    // The lists stand while the cells load and calculate: read once.
    const ListReadingSession session;
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    dataset::Connection *connection = table ? table->connection() : nullptr;
    // Without a table or a connection the work still runs, but with no transaction around it, so a
    // failure then undoes nothing. The list session is declared earlier and so ends after the
    // transaction does.
    std::optional<dataset::Transaction> tx;
    if (connection) tx.emplace(*connection);
    aWork();
    // An exception from aWork skips this line, and the transaction is then destroyed uncommitted.
    if (tx) tx->commit();
}

void FireGenericDefault(CellModel &aCell, CellDefaultKind aKind, DefaultOrder aOrder) {
    const ScreenAmount total = CalcDefaultTotal(aCell.Context(), aKind, aCell.Location());
    // Past the largest amount the cell shows the total's sign and keeps its record as it was.
    if (total.IsPastLargest()) return aCell.SetText(ScreenAmountText(total));
    const QString text = CalcDefaultText(aKind, total.Amount());
    // The text is made from the total before either setter runs, so both orders store the same
    // amount and differ only in what stays on show.
    if (aOrder == DefaultOrder::TextThenAmount) aCell.SetText(text);
    aCell.SetAmountValue(total.Amount());
    // ShowAmount rather than SetText, so that the cell holds the exact amount behind its text and
    // v() reads it with its decimals.
    if (aOrder == DefaultOrder::AmountThenText) aCell.ShowAmount(total.Amount(), text);
}

bool DigitsBackspacePaste(CellModel &, QChar aChar) {
    // Codes 8 and 22 are the control characters that Backspace and Ctrl+V send. The range covers
    // the ASCII digits alone, so an Arabic-Indic digit such as U+0663 is refused. Only the key is
    // judged here, not the text a paste brings in.
    return aChar == QChar(8) || aChar == QChar(22) || (aChar >= QLatin1Char('0') && aChar <= QLatin1Char('9'));
}

}  // namespace zel
