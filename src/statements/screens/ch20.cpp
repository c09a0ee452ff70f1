/*
 * Fills a two-page asset and depreciation statement from the trial balance and keeps its second
 * page following the first. The declaration's load step creates a Ch20BalanceLines, binds the cell
 * exits to it and loads the lines. Each account pair is read into a list, the list goes into the
 * free lines of page 1, and from there values go to page 2. Later exits recompute totals and
 * repeat the copy, leaving out page-2 cells whose record is marked overridden. The filling sits in
 * a state object shared by the exits and the reset, so it must exist before either uses it. A
 * reset has to clear the stored flags before it loads again, because the loading respects them.
 */
#include "core/values/amounts.h"
#include "statements/screens/ch20.h"

#include <QTabWidget>
#include <cmath>
#include <set>

#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "core/tables/zel_query.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/statement.h"
#include "platform/ui/grad_progress.h"
#include "statements/cells/cell_store.h"

namespace zel {

namespace {

using K = TTasarihLocationType;
using BalPrt = TTableBalanceToBePrinted;

// Lines count from 1, so arrays indexed by line need kLines + 1 rows. The header's m_page1 and
// m_page2 write that size out as 14, and the pair table has 13 entries; a change here must be
// carried to both.
constexpr int kLines = 13;
// The columns page 1 copies into page 2: codes and names, then the amounts (the rate and the
// revaluation column stay on their page).
constexpr int kCopiedTexts[] = {1, 3};
// Column 6 is absent because the trial balance gives no figure for it and page 2 keeps its own.
// ShowBalanceLines uses the same list, so each column named here also needs a case in ColumnOf.
constexpr int kCopiedAmounts[] = {4, 5, 7, 8, 9, 10};

// The codes of the cells, made once: the exits of a full statement look them up by the hundred.
struct Codes {
    // The indexes are the screen's own line and column numbers. Row 0 and column 0 stay empty
    // strings, as do columns 1 to 3 of the sums, since totals start at column 4.
    QString page1[kLines + 1][11], page2[kLines + 1][11], sum1[11], sum2[11];
    Codes() {
        for (int line = 1; line <= kLines; ++line)
            for (int column = 1; column <= 10; ++column) {
                page1[line][column] = QStringLiteral("CH20_%1_%2").arg(line).arg(column);
                page2[line][column] = QStringLiteral("CH202_%1_%2").arg(line).arg(column);
            }
        for (int column = 4; column <= 10; ++column) {
            sum1[column] = QStringLiteral("Sum1_%1").arg(column);
            sum2[column] = QStringLiteral("Sum2_%1").arg(column);
        }
    }
};
// The table is built on first use and lives until the program ends, so the references P1 and P2
// hand out stay valid. Neither checks its indexes: lines run from 1 to 13 and columns from 1 to
// 10.
const Codes &TheCodes() {
    static const Codes codes;
    return codes;
}
const QString &P1(int aLine, int aColumn) { return TheCodes().page1[aLine][aColumn]; }
const QString &P2(int aLine, int aColumn) { return TheCodes().page2[aLine][aColumn]; }

// Text made only of spaces counts as empty, so a line with such a code is still free for a
// trial-balance entry.
bool Blank(const CellModel &aCell) { return aCell.Text().trimmed().isEmpty(); }


// Column 10 loses its sign here and not in ReadCh20Line, so a TLineCh20 still holds the signed
// balance. A column without a field, such as 6, gives zero.
TAmount ColumnOf(const TLineCh20 &aLine, int aColumn) {
    switch (aColumn) {
    case 4: return aLine.Col4;
    case 5: return aLine.Col5;
    case 7: return aLine.Col7;
    case 8: return aLine.Col8;
    case 9: return aLine.Col9;
    case 10: return Abs(aLine.Col10);
    default: return TAmount();
    }
}

// The reset uses this to pick the setter: these kinds are emptied with a zero amount, the others
// with an empty text.
bool IsAmountKind(K aKind) {
    return aKind == K::tshAmount || aKind == K::tshSum || aKind == K::tshPostiveAmount || aKind == K::tshInteger;
}

// The copy of one line; with aOverridden, a page-2 cell is left alone when its record is overridden.
template <class Overridden>
void CopyLine(ScreenCells &c, int aLine, Overridden aOverridden) {
    for (int column : kCopiedTexts) {
        CellModel &from = c[P1(aLine, column)];
        CellModel &to = c[P2(aLine, column)];
        // An equal text is not copied: an empty code would otherwise mark the page-2 cell overridden
        // and keep a line typed later on page 1 from ever reaching page 2.
        if (to.Text() != from.Text() && !aOverridden(to.Location())) to.SetIdentifValue(from.IdentifValue());
    }
    // The values are compared first, so the override test runs only for a cell that would really
    // change.
    for (int column : kCopiedAmounts) {
        const ScreenAmount value = c.v(P1(aLine, column));
        if (c.v(P2(aLine, column)) != value && !aOverridden(P2(aLine, column))) c.Store(P2(aLine, column), value);
    }
}

QString S(const char *aText) { return QString::fromUtf8(aText); }

struct ColumnCaption {
    const char *Page1;
    const char *Page2;
};
// The order is the column order: entry 0 heads column 1. The two texts differ for columns 2, 3 and
// 6 only, but both are spelled out so that DeclarePage can pick one by page.
constexpr ColumnCaption kColumns[] = {
    {"(1) رمز الفئة", "(1) رمز الفئة"},
    {"(2) نسبة الاستهلاك القانوني", "(2) نسبة الاستهلاك المعتمدة"},
    {"(3) * اســــــم الأصــل", "(3) اســــــم الأصــل"},
    {"(4) القيمة غير الصافية في بداية الدورة المالية الحالية", "(4) القيمة غير الصافية في بداية الدورة المالية الحالية"},
    {"(5) الزيادات نتيجة شراء الأصول", "(5) الزيادات نتيجة شراء الأصول"},
    {"(6) الزيادات نتيجة اعادة التخمين/التقييم", "(6) الزيادات نتيجة اعادة التخمين/التقييم (فرق)"},
    {"(7) التخفيضات الجارية على الأصول (القيمة الدفترية غير الصافية)",
     "(7) التخفيضات الجارية على الأصول (القيمة الدفترية غير الصافية)"},
    {"(8) القيمة الدفترية غير الصافية في نهاية الدورة المالية الحالية",
     "(8) القيمة الدفترية غير الصافية في نهاية الدورة المالية الحالية"},
    {"(9) قيمة الستهلاك القانوني للدورة المالية الحالية", "(9) قيمة الستهلاك القانوني للدورة المالية الحالية"},
    {"(10) الاستهلاكات المجمعة القانونية في نهاية الدورة المالية الحالية",
     "(10) الاستهلاكات المجمعة القانونية في نهاية الدورة المالية الحالية"},
};

const QString kNoteRates = QStringLiteral("يرجى عدم دمج أصلين ذات نسب استهلاك مختلفة");
const QString kNotePage2 = QStringLiteral("ملاحظة: لا لزوم لتعبئة هذه الصفحة في حال إعتماد معدلات الإستهلاك الجائز تنزيلها");

// The filling of the open screen, made once its cells have loaded.
struct Ch20State {
    // Null until the load step of the declaration has run. The exits use it without a test, while
    // the reset tests it first.
    std::unique_ptr<Ch20BalanceLines> Lines;
};

void DeclarePage(ScreenDeclaration &d, bool aPage2) {
    const QString prefix = aPage2 ? QStringLiteral("CH202_%1_") : QStringLiteral("CH20_%1_");
    d.Page(aPage2 ? QStringLiteral("TabSheet2") : QStringLiteral("TabSheet1"),
           aPage2 ? QStringLiteral("صفحة 2/2") : QStringLiteral("صفحة 2/1"));
    d.Scroll(aPage2 ? QStringLiteral("ScrollBox2") : QStringLiteral("ScrollBox1"));
    d.Label(aPage2 ? QStringLiteral("Qheader2") : QStringLiteral("QRHeader"), QStringLiteral("ش 20"));
    d.Heading(aPage2 ? QStringLiteral("بيان الأصول والإستهلاكات والإطفاءات المعتمدة")
                     : QStringLiteral("بيان الأصول والإستهلاكات والإطفاءات الجائز تنزيلها"));
    QStringList captions;
    for (const ColumnCaption &column : kColumns) captions << S(aPage2 ? column.Page2 : column.Page1);
    d.ColumnHeads(captions);
    std::vector<CellDeclaration> cells;
    cells.push_back(Cell(prefix + QLatin1Char('1')).Kind(K::tshIdentif));
    // The rate: a whole number on page 1, a text on page 2; digits only on both.
    cells.push_back(Cell(prefix + QLatin1Char('2'))
                        .Kind(aPage2 ? K::tshIdentif : K::tshInteger)
                        .MaxLen(3)
                        .Filter(&DigitsBackspacePaste));
    cells.push_back(Cell(prefix + QLatin1Char('3')).Kind(K::tshIdentif));
    for (int column = 4; column <= 10; ++column) cells.push_back(Cell(prefix + QString::number(column)).Kind(K::tshPostiveAmount));
    d.Rows(1, kLines, QString(), QString(), cells);
    // Three columns are skipped so that the first total stands under column 4, the first amount
    // column.
    ScreenItem &totals = d.Row(QStringLiteral("300"), QStringLiteral("المجموع")).SkipColumns(3);
    for (int column = 4; column <= 10; ++column) {
        // SumUpdate finds a total by this mixed-case name. Column 7 of page 2 therefore has the
        // code SUM2_7 but is still named Sum2_7; without the name its total could not be addressed
        // in the same way as the others.
        const QString name = QStringLiteral("Sum%1_%2").arg(aPage2 ? 2 : 1).arg(column);
        // Only two totals of page 2 carry a code.
        if (aPage2 && (column == 7 || column == 8))
            totals.Add(Cell(name.toUpper()).Kind(K::tshSum).Named(name));
        else
            totals.Add(Display(name));
    }
    d.Note(kNoteRates);
    if (aPage2) d.Note(kNotePage2);
}

// The exits of the cells: page-1 code, rate and name copy page 1; amounts of both pages total and
// copy; page-2 rates are capped. The exits hold the screen's filling: it lives as long as its cells.
void BindExits(ScreenCells &c, const std::shared_ptr<Ch20State> &aState) {
    // The handlers are kept in the cells themselves, so they hold the cells by plain pointer. The
    // filling is held by shared pointer, which keeps it alive as long as a handler may call it.
    ScreenCells *cells = &c;
    for (int line = 1; line <= kLines; ++line) {
        // Code, rate and name enter no total, so these exits only copy. The rate is not among the
        // copied columns, but leaving it still runs the pass for the others.
        for (int column = 1; column <= 3; ++column)
            c[P1(line, column)].OnExit = [cells, aState](CellModel &) { aState->Lines->CopyToPage2(*cells); };
        for (int column = 4; column <= 10; ++column) {
            const auto change = [cells, aState](CellModel &) {
                TFCh20::SumUpdate(*cells);
                aState->Lines->CopyToPage2(*cells);
            };
            c[P1(line, column)].OnExit = change;
            c[P2(line, column)].OnExit = change;
        }
        c[P2(line, 2)].OnExit = [](CellModel &aCell) { TFCh20::CapRate(aCell); };
    }
}

}  // namespace

// The order decides which account gets the first free line. As there are as many pairs as lines,
// every pair finds a place on an empty page; codes typed by the user can leave fewer lines than
// entries.
const std::array<Ch20AccountPair, 13> &Ch20AccountPairs() {
    static const std::array<Ch20AccountPair, 13> pairs = {{
        {"211", "xxxx"},
        {"212", "2811"},
        {"213", "2813"},
        {"214", "2814"},
        {"219", "2819"},
        {"221", "2821"},
        {"223", "2823"},
        {"224", "2824"},
        {"225", "2825"},
        {"226", "2826"},
        {"227", "2827"},
        {"228", "2828"},
        {"25", "xxxx"},
    }};
    return pairs;
}

// ---- Ch20BalanceLines ----

Ch20BalanceLines::Ch20BalanceLines(const CellContext &aContext) : m_context(aContext) {
    // Either table may be missing and its pointer then stays null. Without the cell table no cell
    // counts as overridden and amounts are stored cell by cell; without the chart a line keeps the
    // name of its trial-balance row.
    if (TTblAccCmpnt *cells = m_context.TblAccCmpnt()) m_cells.reset(TTblAccCmpnt::PublicTable(cells->Company()));
    if (BalPrt *balance = m_context.TableBalanceToBePrinted()) m_chart.reset(TTableChart::PublicTable(balance->Company()));
}

// Defined here because the header only forward-declares the classes its unique_ptr members own,
// and deleting them needs the full types. Members are destroyed in reverse order, so the prepared
// statement goes before the table whose connection made it.
Ch20BalanceLines::~Ch20BalanceLines() = default;

// A cell without a record counts as not overridden, so a first opening can fill it.
bool Ch20BalanceLines::IsCellOverridden(const QString &aLocation) {
    if (!m_cells) return false;
    CellStore store(*m_cells);
    return store.Find(CellKey::ForYear(aLocation, m_context.WorkingYear())) && store.IsOverridden();
}

// Example: opening 1,000, debit 1,300, credit 200 and closing 1,100 give columns 4, 5, 7 and 8 as
// 1,000, 300, 200 and 1,100, which satisfies CheckLines: 1,000 + 300 - 200 = 1,100. Without an
// asset row all columns stay zero and the result is false, even if the depreciation account has a
// balance.
bool ReadCh20Line(const CellContext &aContext, TTableChart *aChart, const QString &aAccount,
                  const QString &aDepreciationAccount, TLineCh20 &aLine) {
    aLine = {};
    BalPrt *balance = aContext.TableBalanceToBePrinted();
    if (!balance) return false;
    const int year = aContext.WorkingYear();
    balance->SetOrderByYearAcc(year, aAccount);
    if (balance->hasCurrentRecord()) {
        aLine.Account = balance->FldRdString(BalPrt::ACCCODE);
        // The chart's name, else the row's own (the roll-up's); the trial balance is not written.
        aLine.Nom = balance->FldRdString(BalPrt::ACCNAME);
        // The name is replaced only when the chart has the account, so a missing chart entry does
        // not blank it.
        if (aChart) {
            aChart->SetOrderPrimaryKey(aLine.Account);
            if (aChart->hasCurrentRecord()) aLine.Nom = aChart->FldRdString(TTableChart::NAME);
        }
        const TAmount opening = balance->FldRdAmount(BalPrt::SOLDEDBPREVYEAR);
        aLine.Col4 = opening;
        // The debit total includes the opening balance, so taking it out leaves what was added
        // during the year.
        aLine.Col5 = balance->FldRdAmount(BalPrt::DEBIT) - opening;
        aLine.Col7 = balance->FldRdAmount(BalPrt::CREDIT);
        aLine.Col8 = balance->FldRdAmount(BalPrt::SOLDEDB);
        // This moves the same cursor that stood on the asset row, so all asset figures must have
        // been read by now.
        balance->SetOrderByYearAcc(year, aDepreciationAccount);
        if (balance->hasCurrentRecord()) {
            // The year's charge: the change of the balance plus the depreciation that left with the
            // assets sold (the year's debits, the opening debit balance taken out as for column 5).
            const TAmount closing = balance->FldRdAmount(BalPrt::SOLDECR);
            const TAmount leaving = balance->FldRdAmount(BalPrt::DEBIT) - balance->FldRdAmount(BalPrt::SOLDEDBPREVYEAR);
            // Example: a credit balance going from 400 to 500 while 50 left with sold assets gives
            // 500 - 400 + 50 = 150 as the charge of the year.
            aLine.Col9 = Abs(closing - balance->FldRdAmount(BalPrt::SOLDECRPREVYEAR) + leaving);
            aLine.Col10 = closing;
        }
    }
    return !aLine.Col4.isZero() || !aLine.Col5.isZero() || !aLine.Col8.isZero() || !aLine.Col9.isZero() || !aLine.Col10.isZero();
}

// The index moves only on success, so the next pair reuses a slot that gave nothing and the list
// has no gaps. The slot is emptied again because a row without figures may already have set its
// account, which ShowBalanceLines takes as the sign of a real entry. Starting from 1, the 13 pairs
// reach at most slot 13 of the 16.
void Ch20BalanceLines::AddBalanceLine(const QString &aAccount, const QString &aDepreciationAccount) {
    TLineCh20 &entry = LineCh20[size_t(iLineCh20)];
    if (ReadCh20Line(m_context, m_chart.get(), aAccount, aDepreciationAccount, entry))
        ++iLineCh20;
    else
        entry = {};
}

void Ch20BalanceLines::LoadBalanceLines(ScreenCells &aCells) {
    // All slots are emptied, since a reload that finds fewer accounts would otherwise show old
    // entries at the end of the list.
    for (TLineCh20 &entry : LineCh20) entry = {};
    iLineCh20 = 1;
    std::set<QString> shown;
    for (int line = 1; line <= kLines; ++line) shown.insert(aCells[P1(line, 1)].Text().trimmed());
    for (const Ch20AccountPair &pair : Ch20AccountPairs())
        if (!shown.count(QLatin1String(pair.Asset))) AddBalanceLine(QLatin1String(pair.Asset), QLatin1String(pair.Depreciation));
    ShowBalanceLines(aCells);
}

void Ch20BalanceLines::ShowBalanceLines(ScreenCells &c) {
    // Decided before anything is written: the first copied line may put a code into page 2, and a
    // later test would then stop the copy for the remaining lines.
    const bool page2Empty = Blank(c[P2(1, 1)]) && Blank(c[P2(2, 1)]);
    std::vector<int> freeLines;
    for (int line = 1; line <= kLines; ++line)
        if (Blank(c[P1(line, 1)])) freeLines.push_back(line);
    InCellTransaction(m_context, [&] {
        size_t next = 0;
        for (int n = 1; n <= kLines && next < freeLines.size(); ++n) {
            const TLineCh20 &entry = LineCh20[size_t(n)];
            if (entry.Account.isEmpty()) continue;
            const int line = freeLines[next++];
            CellModel &code = c[P1(line, 1)];
            if (Blank(code)) code.SetIdentifValue(entry.Account);
            CellModel &name = c[P1(line, 3)];
            if (name.Text().isEmpty() && !IsCellOverridden(name.Location())) name.SetIdentifValue(entry.Nom);
            CellModel &rate = c[P1(line, 2)];
            if (rate.AmountValue().isZero() && !IsCellOverridden(rate.Location())) rate.SetAmountValue(TAmount());
            for (int column : kCopiedAmounts) {
                CellModel &cell = c[P1(line, column)];
                if (cell.AmountValue().isZero() && !IsCellOverridden(cell.Location())) cell.SetAmountValue(ColumnOf(entry, column));
            }
            if (page2Empty) CopyLine(c, line, [](const QString &) { return false; });
        }
    });
}

// The prefix is compared as an exact substring because in a LIKE pattern its underscore would
// match any character. CH202_ selects page-2 cells and leaves out page-1 codes such as CH20_2_4.
// Without a cell table the set is empty.
std::set<QString> Ch20BalanceLines::OverriddenCodes(const QString &aPrefix) {
    std::set<QString> codes;
    if (!m_cells) return codes;
    TZelQuery query;
    query.SQL() << QStringLiteral("SELECT CODE FROM ") + TTblAccCmpnt::TablePhysicalName(m_cells->Company())
                << QStringLiteral("WHERE YEAR = :year AND ISOVERRIDEN = :on AND substr(CODE, 1, :length) = :prefix");
    query.ParamByName(QStringLiteral("year"), m_context.WorkingYear());
    query.ParamByName(QStringLiteral("on"), true);
    query.ParamByName(QStringLiteral("length"), int(aPrefix.size()));
    query.ParamByName(QStringLiteral("prefix"), CellCode(aPrefix));
    query.Open();
    for (; !query.Eof(); query.Next()) codes.insert(query.FieldAsString(QStringLiteral("CODE")));
    return codes;
}

void Ch20BalanceLines::CopyToPage2(ScreenCells &c) {
    // The lookup by code is done once and the cell pointers are kept, as this pass runs on nearly
    // every exit. They stay usable only while that set of cells exists, which holds because the
    // filling belongs to one screen.
    if (m_resolvedFor != &c) {
        for (int line = 1; line <= kLines; ++line)
            for (int column = 1; column <= 10; ++column) {
                m_page1[line][column] = &c[P1(line, column)];
                m_page2[line][column] = &c[P2(line, column)];
            }
        m_resolvedFor = &c;
    }
    InCellTransaction(m_context, [&] {
        // The page-2 flags are read once for the pass: each cell is looked at once in it.
        const std::set<QString> overridden = OverriddenCodes(QStringLiteral("CH202_"));
        // Texts are stored as they are met, but changed amounts are gathered and written together
        // after the loop. If page 1 has 300 and page 2 has 0, the cell is queued unless
        // overridden; if both have 300, nothing is written.
        std::vector<std::pair<CellModel *, TAmount>> amounts;
        for (int line = 1; line <= kLines; ++line) {
            for (int column : kCopiedTexts) {
                CellModel &from = *m_page1[line][column];
                CellModel &to = *m_page2[line][column];
                // An equal text is not copied: an empty code would otherwise mark the page-2 cell
                // overridden and keep a line typed later on page 1 from ever reaching page 2.
                if (to.Text() != from.Text() && !overridden.count(to.Location())) to.SetIdentifValue(from.IdentifValue());
            }
            for (int column : kCopiedAmounts) {
                CellModel &to = *m_page2[line][column];
                const TAmount value = m_page1[line][column]->AmountValue();
                if (to.AmountValue() != value && !overridden.count(to.Location())) amounts.emplace_back(&to, value);
            }
        }
        StoreAmounts(amounts);
    });
}

// The statement sets AMOUNT alone and leaves the override flag as it was, so a cell filled this
// way goes on following page 1.
void Ch20BalanceLines::StoreAmounts(const std::vector<std::pair<CellModel *, TAmount>> &aAmounts) {
    if (aAmounts.empty()) return;
    int updated = 0;
    if (dataset::Connection *connection = m_cells ? m_cells->connection() : nullptr) {
        // One prepared statement for the screen's life; every value and code is bound.
        if (!m_storeAmount)
            m_storeAmount = connection->prepare(QStringLiteral("UPDATE ") + TTblAccCmpnt::TablePhysicalName(m_cells->Company()) +
                                                QStringLiteral(" SET AMOUNT = ?1 WHERE CODE = ?2 AND YEAR = ?3"));
        connection->beforeWrite(m_cells->tableName());
        for (const auto &[cell, value] : aAmounts) {
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            m_storeAmount->reset();
            m_storeAmount->bindInt(1, value.scaled());
            m_storeAmount->bindText(2, cell->Location());
            m_storeAmount->bindInt(3, m_context.WorkingYear());
            m_storeAmount->step();
            // Counts the rows really changed; a code without a record for the year adds 0. With
            // three amounts and two rows found, the comparison below fails and all three cells
            // store themselves. The same happens without a connection, where the count stays 0.
            updated += connection->changes();
        }
        m_storeAmount->reset();
    }
    for (const auto &[cell, value] : aAmounts) {
        // A cell whose record went missing stores itself, creating it.
        if (updated == int(aAmounts.size())) cell->ShowStoredAmount(value);
        else cell->SetAmountValue(value);
    }
}

// ---- TFCh20 ----

TFCh20::TFCh20(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

const QString &TFCh20::LineErrorMessage() {
    static const QString text = QStringLiteral("لقد ورد خطأ في البيانات المالية، الرجاء اعادة النظر بالارقام المدخلة");
    return text;
}

const QString &TFCh20::ResetQuestion() {
    static const QString text =
        QStringLiteral("هل تريد فعلاً إعادة الأرقام الأساسية؟ سيتم مسح جميع ما أدخل في صفحتي هذا البيان لهذه السنة");
    return text;
}

ScreenDeclaration TFCh20::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh20"), QStringLiteral("بيان الأصول و الاطفاءات الجائز تنزيلها"));
    d.Header(QStringLiteral("QRHeader"), 20, HeaderCopy::OnActivate);
    d.Header(QStringLiteral("Qheader2"), 20, HeaderCopy::OnActivate);
    DeclarePage(d, false);
    DeclarePage(d, true);

    // A new state is made at each call, so screens built from separate declarations never share a
    // filling.
    auto state = std::make_shared<Ch20State>();
    d.AfterLoad = [state](ScreenCells &aCells) {
        // Created before the exits are bound, because they dereference it without a test.
        state->Lines = std::make_unique<Ch20BalanceLines>(aCells.Context());
        BindExits(aCells, state);
        state->Lines->LoadBalanceLines(aCells);
    };
    d.Calculation = &TFCh20::SumUpdate;
    d.Reset.Variant = ResetVariant::Custom;
    d.Reset.RecalculateAfter = false;  // the reset shows its totals itself
    d.Reset.Confirm = [](StatementScreen &) { return ConfirmBoxFmt(ResetQuestion(), QStringLiteral("Zelvana")); };
    d.Reset.Custom = [state](StatementScreen &aScreen) {
        // Nothing has been loaded yet, so there is nothing to refill from and the reset ends here.
        if (!state->Lines) return;
        TGradProgress *progress = aScreen.ResetToDefaultGradProgress;
        ResetStatement(aScreen.Cells(), *state->Lines, [progress] {
            if (progress) progress->Stepit();
        });
    };
    d.OnActivate = [](StatementScreen &aScreen) {
        if (QTabWidget *pages = aScreen.PageControl()) pages->setCurrentIndex(0);
    };
    d.OnClose = [](StatementScreen &aScreen) {
        if (QTabWidget *pages = aScreen.PageControl()) pages->setCurrentIndex(0);
        // The result is not passed on: a line that does not balance brings up the message, and
        // this step does nothing further.
        CheckLines(aScreen.Cells());
    };
    return d;
}

// Column 6 is totalled too, although it is not copied between the pages. Amounts are added first
// and only the total is shown whole: 10.4 + 10.4 appears as 21, not 20.
void TFCh20::SumUpdate(ScreenCells &c) {
    const Codes &codes = TheCodes();
    for (int column = 4; column <= 10; ++column) {
        ScreenAmount page1, page2;
        for (int line = 1; line <= kLines; ++line) {
            page1 += c.v(codes.page1[line][column]);
            page2 += c.v(codes.page2[line][column]);
        }
        c.SetWhole(codes.sum1[column], page1);
        c.SetWhole(codes.sum2[column], page2);
    }
}

// The comparison is exact, so 1,000 + 300 + 0 - 200 passes with 1,100 and fails with 1,099. An
// empty line passes as 0 = 0. Page 2 is not checked.
bool TFCh20::CheckLines(ScreenCells &c) {
    const auto amount = [&c](int aLine, int aColumn) { return c.v(P1(aLine, aColumn)).Amount(); };
    for (int line = 1; line <= kLines; ++line) {
        if (amount(line, 4) + amount(line, 5) + amount(line, 6) - amount(line, 7) != amount(line, 8)) {
            ShowAppMessage(LineErrorMessage());
            return false;
        }
    }
    return true;
}

// 150 becomes 100, while 100 and 35 are left alone. Nothing is written unless the cap applies, so
// merely leaving the cell does not store it.
void TFCh20::CapRate(CellModel &aCell) {
    const QString text = aCell.Text().trimmed();
    if (text.isEmpty()) return;
    bool whole = false;
    const qlonglong value = text.toLongLong(&whole);
    if (whole && value > 100) aCell.SetIdentifValue(QStringLiteral("100"));
}

// The order matters. The cells are emptied first, since their setters can mark records overridden;
// the update then clears those flags; only after that can LoadBalanceLines fill names and amounts,
// as it skips overridden cells. The outer transaction encloses all three steps, including the one
// ShowBalanceLines opens itself.
void TFCh20::ResetStatement(ScreenCells &aCells, Ch20BalanceLines &aLines, const std::function<void()> &aStep) {
    const CellContext &context = aCells.Context();
    TTblAccCmpnt *table = context.TblAccCmpnt();
    InCellTransaction(context, [&] {
        for (CellModel *cell : aCells.InOrder()) {
            if (IsAmountKind(cell->LocationType())) cell->SetAmountValue(TAmount());
            else cell->SetIdentifValue(QString());
            if (aStep) aStep();
        }
        // Without a table there are no records to clear, but the lines are still loaded and shown.
        if (table) {
            TZelQuery query;
            query.SQL() << QStringLiteral("UPDATE ") + TTblAccCmpnt::TablePhysicalName(table->Company())
                        << QStringLiteral("SET AMOUNT = :amount, ISOVERRIDEN = :overridden, IDENTIF = NULL")
                        << QStringLiteral("WHERE YEAR = :year AND CODE LIKE :prefix");
            query.ParamByName(QStringLiteral("amount"), 0.0);
            query.ParamByName(QStringLiteral("overridden"), false);
            query.ParamByName(QStringLiteral("year"), context.WorkingYear());
            // The pattern covers both pages, as the codes of page 1 and page 2 begin with CH20_
            // and CH202_.
            query.ParamByName(QStringLiteral("prefix"), QStringLiteral("CH20%"));
            query.ExecSQL();
        }
        aLines.LoadBalanceLines(aCells);
    });
    // Run last, once the refilled lines are in place; the declaration turns off the recalculation
    // after a reset for this reason.
    SumUpdate(aCells);
}

// An open screen is kept with the context and parent it was made with, and the arguments are then
// ignored. The QPointer turns null when the widget is deleted, so the next call builds a new one.
void EnsureFCh20(const CellContext &aContext, QWidget *aParent) {
    if (!FCh20) FCh20 = new TFCh20(aContext, aParent);
}

}  // namespace zel
