#pragma once
// The statements each company type files, in the order of its print list: one table read by the
// statement buttons, the print selection, the print routines and the list of attached statements.

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace zel {

// The statement families, named by their cell-code prefixes: ش (CH), ف (F), أ (A), ج (J), ھ (H).
enum class StatementFamily { CH, F, A, J, H };
inline constexpr int kStatementFamilyCount = 5;
inline constexpr std::array<StatementFamily, kStatementFamilyCount> kStatementFamilies = {
    StatementFamily::CH, StatementFamily::F, StatementFamily::A, StatementFamily::J, StatementFamily::H};

// One statement: its position in each family's list (-1 where the family does not file it), its
// title, and the title a family prints instead (null where it prints the common one).
struct StatementCatalogueRow {
    int Statement;
    std::array<int, kStatementFamilyCount> Index;
    const char *Title;
    std::array<const char *, kStatementFamilyCount> FamilyTitle;
};

class StatementCatalogue {
public:
    static std::span<const StatementCatalogueRow> Rows();

    // The family of a company type (A ف, B أ, C ش, J ج, H ھ); none for M or an unknown letter.
    static std::optional<StatementFamily> FamilyOf(QChar aCompanyType);
    static QChar FamilyLetter(StatementFamily aFamily);
    // The number of items in the family's list; an amended list has as many.
    static int ListSize(StatementFamily aFamily);
    // The family has an amended list (every family but ھ).
    static bool HasAmendedList(StatementFamily aFamily);

    // The statement's position in the family's list, -1 when the family does not file it.
    static int IndexOf(int aStatement, StatementFamily aFamily);
    // The statement at a position of the family's list, 0 when the position is outside it.
    static int StatementAt(StatementFamily aFamily, int aIndex);
    // The family's statements in list order.
    static std::vector<int> Statements(StatementFamily aFamily);
    // The statement's title as the family prints it; empty when the family does not file it.
    static QString Title(int aStatement, StatementFamily aFamily);

    // The text of an item of the family's print list, or of its amended list: the code, five blanks
    // and the title.
    static QString ItemText(StatementFamily aFamily, int aIndex, bool aAmended);
    static QStringList ItemTexts(StatementFamily aFamily, bool aAmended);
};

}  // namespace zel
