/*
 * Ties page codes to check-list items and export flags, and answers from that the export's
 * questions about a page. A page code leads through FindDeclarationPage to its row; PageSelected
 * and PageRemovable then weigh the tick of the row's item against the row's flag. An item number
 * is a position in the caption list and in the ticks alike, so captions and rows have to be
 * changed together. Both tables are constant and built on first use.
 */
#include "declaration/export/declaration_page_table.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace zel {

namespace {
using F = ExportFlags;
constexpr ProgressStep B = ProgressStep::Before;
constexpr ProgressStep A = ProgressStep::After;
constexpr ProgressStep N = ProgressStep::None;
}  // namespace

const QStringList &DeclarationCheckCaptions() {
    // The position here is the item number: "ش 20" stands at index 8, the number the SH20P1 and
    // SH20P2 rows carry. A caption inserted in the middle shifts the items after it.
    static const QStringList captions = {
        QStringLiteral("ش  1"), QStringLiteral("ش 11"), QStringLiteral("ش 12"), QStringLiteral("ش 13"),
        QStringLiteral("ش 14"), QStringLiteral("ش 15"), QStringLiteral("ش 16"), QStringLiteral("ش 18"),
        QStringLiteral("ش 20"), QStringLiteral("ش 21"), QStringLiteral("ش 22"), QStringLiteral("ش 23"),
        QStringLiteral("ش 25"), QStringLiteral("ش 26"), QStringLiteral("ش 29"), QStringLiteral("ش 30"),
        QStringLiteral("ش 31"), QStringLiteral("ش 32"), QStringLiteral("ش 33"), QStringLiteral("ش 34"),
        QStringLiteral("ش 35"), QStringLiteral("ش 38"), QStringLiteral("ش 39"), QStringLiteral("ش 41"),
        QStringLiteral("ش 42"), QStringLiteral("ش 43"), QStringLiteral("ش 44"), QStringLiteral("ش 50"),
        QStringLiteral("ش 51"), QStringLiteral("ش 52"), QStringLiteral("ش 53")};
    return captions;
}

// Item 7, statement 18, is not among them: its two pages are filled whatever its tick says,
// because their rows carry -1.
bool IsAlwaysExportedItem(int aItem) { return (aItem >= 0 && aItem <= 6) || aItem == 20 || aItem == 24; }

const std::vector<DeclarationPageRow> &DeclarationPageTable() {
    // Pages may share an item yet differ in flag: SH20P1 and SH20P2 both have item 8 but a flag
    // each, so one can be exported without the other. Of the eight statement 15 pages the first
    // alone steps the bar.
    static const std::vector<DeclarationPageRow> rows = {
        {"SH1P1", 0, nullptr, B},         {"SH1P3", 0, nullptr, B},         {"SH1P2", 0, nullptr, B},
        {"SH11P1", 1, nullptr, B},        {"SH11P2", 1, nullptr, B},        {"SH12P1", 2, nullptr, B},
        {"SH12P2", 2, nullptr, B},        {"SH13", 3, nullptr, B},          {"SH14", 4, nullptr, B},
        {"SH15P1", 5, nullptr, B},        {"SH15P2", 5, nullptr, N},        {"SH15P3", 5, nullptr, N},
        {"SH15P4", 5, nullptr, N},        {"SH15P5", 5, nullptr, N},        {"SH15P6", 5, nullptr, N},
        {"SH15P7", 5, nullptr, N},        {"SH15P8", 5, nullptr, N},        {"SH16P1", 6, nullptr, A},
        {"SH16P2", 6, nullptr, B},        {"SH18P1", -1, nullptr, B},       {"SH18P2", -1, nullptr, B},
        {"SH20P1", 8, &F::FExportSh20P1, B}, {"SH20P2", 8, &F::FExportSh20P2, B}, {"SH21", 9, &F::FExportSh21, B},
        {"SH22", 10, nullptr, B},         {"SH23P1", 11, &F::FExportSh23, B}, {"SH23P2", 11, &F::FExportSh23, B},
        {"SH25", 12, &F::FExportSh25, B}, {"SH26", 13, &F::FExportSh26, B}, {"SH29", 14, &F::FExportSh29, B},
        {"SH30", 15, nullptr, B},         {"SH31", 16, &F::FExportSh31, B}, {"SH32", 17, nullptr, B},
        {"SH33", 18, nullptr, B},         {"SH34", 19, nullptr, B},         {"SH35", 20, nullptr, B},
        {"SH38", 21, nullptr, B},         {"SH39", 22, nullptr, B},         {"SH41", 23, nullptr, B},
        {"SH42", 24, nullptr, B},         {"SH43", 25, nullptr, B},         {"SH44", 26, nullptr, B},
        {"SH50", 27, nullptr, B},         {"SH51", 28, nullptr, B},         {"SH52", 29, nullptr, B},
        {"SH53", 30, nullptr, B},
    };
    return rows;
}

const DeclarationPageRow *FindDeclarationPage(const QString &aFormNo) {
    for (const DeclarationPageRow &r : DeclarationPageTable())
        if (aFormNo == QLatin1String(r.FormNo)) return &r;
    return nullptr;
}

bool PageSelected(const DeclarationPageRow &aRow, const ExportContext &aExport, const ExportFlags &aFlags) {
    // Has to come before the tick is looked up, since -1 is no item number.
    if (aRow.Item < 0) return true;
    return aExport.Ticked(aRow.Item) || (aRow.Flag && aFlags.*aRow.Flag);
}

bool PageRemovable(const QString &aFormNo, const DeclarationTicks &aTicks, const ExportFlags &aFlags) {
    const DeclarationPageRow *row = FindDeclarationPage(aFormNo);
    // Items 0 to 7 are statements 1 to 18: never removed.
    if (!row || row->Item < 8) return false;
    if (aTicks[std::size_t(row->Item)]) return false;
    // With item 8 unticked and FExportSh20P1 set, SH20P1 stays, while SH20P2 goes if its own flag
    // is clear.
    return !(row->Flag && aFlags.*row->Flag);
}

QString DeclarationPageLabel(const QString &aFormNo) {
    // The page part is optional: "SH35" matches with the second group uncaptured, so its label
    // ends after the statement number.
    static const QRegularExpression code(QStringLiteral("^SH(\\d+)(?:P(\\d+))?$"));
    const QRegularExpressionMatch m = code.match(aFormNo);
    if (!m.hasMatch()) return aFormNo;
    QString label = QStringLiteral("ش") + m.captured(1);
    if (m.hasCaptured(2)) label += QStringLiteral(" ص") + m.captured(2);
    return label;
}

}  // namespace zel
