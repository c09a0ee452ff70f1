// Statement 20, the fixed assets: page 1 with the depreciation allowed, page 2 with the depreciation
// the company adopted. One routine fills both: a table of up to 13 asset lines of ten columns, then
// the totals of line 300 with the checks of the purchases and of the movement of the gross values.
// Page 1 keeps its box 300 (9); page 2 ties box 300 (9) to statements 13 and 16, and clears its own
// flag when it has no line, so that the empty page drops out of the file.
#include <unordered_map>

#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

constexpr int kAssetLines = 13;
const char *const kEmptyRow = "|0||0|0|0|0|0|0|0";
const char *const kWrongValue = "قيمة خاطئة";
const char *const kNegative = "cannot be negative";

QString Text(const char *aText) { return QString::fromUtf8(aText); }

// What tells the two pages apart.
struct AssetPage {
    const char *Prefix;     // of the cell codes: "CH20" gives CH20_n_c
    bool RateIsText;        // column 2: the stored text ("0" when empty), or an amount
    const char *Statement;  // the label of the page's error rows
};

const AssetPage kPage1 = {"CH20", false, "ش20 ص1"};
const AssetPage kPage2 = {"CH202", true, "ش20 ص2"};

// One call of an asset page: what it reads, the totals kept so far and whether table 1 got a row.
class AssetRun {
public:
    AssetRun(PageContext &aContext, const AssetPage &aPage) : c(aContext), m_page(aPage) {}

    QString Code(int aLine, int aColumn) const {
        return QStringLiteral("%1_%2_%3").arg(QString::fromLatin1(m_page.Prefix)).arg(aLine).arg(aColumn);
    }
    TAmount Amount(int aLine, int aColumn) const { return c.GetLocationAmount(Code(aLine, aColumn)); }
    QString Identif(int aLine, int aColumn) const { return c.GetLocationIdentif(Code(aLine, aColumn)); }

    // A column of the 13 lines summed as reals in line order, converted once.
    TAmount Total(int aColumn) const {
        TAmount sum;
        for (int n = 1; n <= kAssetLines; ++n) sum += Amount(n, aColumn);
        return sum;
    }
    TAmount K(int aLine) const {
        const auto it = m_kept.find(aLine);
        return it == m_kept.end() ? TAmount() : it->second;
    }
    void Keep(int aLine, TAmount aValue) { m_kept[aLine] = aValue; }

    void Error(const char *aRule, const char *aProblem, const char *aXmlCell) {
        c.AddDeclarationError(Text(m_page.Statement), Text(aRule), Text(aProblem), Text(aXmlCell));
    }

    // Table 1: the rows of the asset lines, each followed by the check of its purchases. The number
    // of rows added.
    int FillAssetTable(Table &aTable) {
        aTable.Clear();
        int added = 0;
        for (int n = 1; n <= kAssetLines; ++n) {
            TableRowCells cells;
            cells.emplace_back(Identif(n, 1));
            if (m_page.RateIsText) {
                const QString rate = Identif(n, 2);
                cells.emplace_back(rate.isEmpty() ? QStringLiteral("0") : rate);
            } else {
                cells.push_back(RowCell(Amount(n, 2)));
            }
            cells.emplace_back(Identif(n, 3));
            for (int column = 4; column <= 10; ++column) cells.push_back(RowCell(Amount(n, column)));
            if (!AddTableRow(c, aTable, n, std::move(cells), Text(kEmptyRow), Text(m_page.Statement))) continue;
            ++added;
            if (Amount(n, 5) < 0)
                c.AddDeclarationError(Text(m_page.Statement),
                                      QStringLiteral("على الخانة نتيجة شراء الأصول أن تكون إيجابية سطر %1").arg(n),
                                      Text(kNegative), QString());
        }
        return added;
    }

    PageContext &c;
    // Set once table 1 was filled without a row.
    bool TableEmpty = false;

private:
    const AssetPage &m_page;
    std::unordered_map<int, TAmount> m_kept;
};

// The totals of line 300: amount line, the column it sums.
struct TotalLine {
    int Line;
    int Column;
};
const TotalLine kTotals[] = {{1, 4}, {2, 5}, {3, 6}, {4, 7}, {7, 8}, {8, 9}, {9, 10}};

// The table, then the totals with the checks of purchases (after line 2) and of the movement of the
// gross values (after line 7); aAfterLine8 runs once box 300 (9) is written.
template <class AfterLine8>
void ExportAssetPage(AssetRun &aRun, const Attached_Form &aForm, AfterLine8 aAfterLine8) {
    WalkTables(aForm, [&](Table &aTable, int aId) {
        if (aId == 1) aRun.TableEmpty = aRun.FillAssetTable(aTable) == 0;
    });
    WalkAmountLines(aForm, [&](FC &aLine, int aNo) {
        for (const TotalLine &t : kTotals) {
            if (t.Line != aNo) continue;
            const TAmount total = aRun.Total(t.Column);
            SetAmount(aLine, total);
            aRun.Keep(aNo, total);
            if (aNo == 2 && total < TAmount())
                aRun.Error("cannot be negative (خانة 300 (5", "(خانة 300 (5", "");
            if (aNo == 7 && total != aRun.K(1) + aRun.K(2) + aRun.K(3) - aRun.K(4))
                aRun.Error("(الخانة 300 (8) يجب أن تساوي الخانة 300 (4) + الخانة 300 (5) + الخانة 300 (6) – الخانة 300 ( 7",
                           kWrongValue, "300(8)");
            if (aNo == 8) aAfterLine8(total);
        }
    });
}

std::vector<int> TotalLines() {
    std::vector<int> lines;
    for (const TotalLine &t : kTotals) lines.push_back(t.Line);
    return lines;
}

}  // namespace

void ExportSh20P1(PageContext &aContext, Attached_Form AForm) {
    AssetRun run(aContext, kPage1);
    ExportAssetPage(run, AForm, [&](TAmount aT9) { aContext.Values().FSumAmount300_9 = aT9; });
}

void ExportSh20P2(PageContext &aContext, Attached_Form AForm) {
    AssetRun run(aContext, kPage2);
    ExportAssetPage(run, AForm, [&](TAmount aT9) {
        const RunningValues &v = aContext.Values();
        if (AmountSign(aT9) > 0 && aT9 != v.FSumAmount13_2)
            aContext.AddDeclarationError(
                Text("ش20 ص2"), Text("الخانة 300 (9) = الخانة 220 من ش 13 إذا كانت الخانة معبأة بمبلغ أكبر من صفر"),
                Text(kWrongValue), QStringLiteral("300(9)"));
        if (AmountSign(aT9) == 0 && v.FSumAmount300_9 != v.FSumAmount13_2)
            aContext.AddDeclarationError(
                Text("ش20 ص1"), Text("الخانة 300 (9) =الخانة 220 من ش 13 إذا كانت الخانة 300 (9) من ش 20ص 2 تساوي صفر"),
                Text(kWrongValue), QStringLiteral("300(9)"));
        // An empty page 2 leaves the file: box 570 then answers to page 1's box 300 (9).
        const TAmount depreciation = run.TableEmpty ? v.FSumAmount300_9 : aT9;
        if (v.FSumAmountRpt16_570 != depreciation)
            aContext.AddDeclarationError(
                Text("ش16 ص1"),
                Text("الخانة 570 (2)  = الخانة 300 (9) من ش 20 ص 2= [ الخانة 651 الخانة(3) – الخانة 651 (4) ] من ش15"),
                Text("قيمة غير صحيحة"), QStringLiteral("570(2)"));
    });
    if (run.TableEmpty) aContext.Flags().FExportSh20P2 = false;
}

const PageWriter &ExportSh20P1Writer() {
    static const PageWriter w = PageWriter("SH20P1", &ExportSh20P1).WithTables(std::vector<int>{1}).WithAmountLines(TotalLines());
    return w;
}

const PageWriter &ExportSh20P2Writer() {
    static const PageWriter w = PageWriter("SH20P2", &ExportSh20P2).WithTables(std::vector<int>{1}).WithAmountLines(TotalLines());
    return w;
}

}  // namespace zel
