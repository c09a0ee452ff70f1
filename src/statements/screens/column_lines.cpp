#include <QHash>
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/statement_dispatch.h"

namespace zel {

namespace {

// The statements whose lines place every account of the classes they cover, each column apart.
constexpr int kPlacingStatements[] = {11, 12, 16, 18};

struct TypeColumns {
    std::vector<StatementColumn> Columns;
    QHash<QString, std::pair<std::size_t, std::size_t>> LineOf;  // a code's column and its line there
};

TypeColumns Build(QChar aCompanyType) {
    RegisterBuiltStatementScreens();
    TypeColumns t;
    for (const int statement : kPlacingStatements) {
        const StatementDeclarationSource source = FindStatementDeclaration(StatementScreenClass(statement, aCompanyType));
        if (!source) continue;
        const ScreenDeclaration declaration = source();
        if (declaration.CoveredClasses.isEmpty()) continue;
        std::vector<ColumnLine> columns[2];  // the working year's, the year before's
        for (const CellDeclaration *cell : declaration.AllCells())
            if (const std::optional<CellDefaultKind> kind = cell->PlacingKind(); kind && !cell->Code.isEmpty())
                columns[IsPreviousYearKindOf(*kind)].push_back({CellCode(cell->Code), *kind});
        for (std::vector<ColumnLine> &column : columns) {
            if (column.empty()) continue;
            // A code on two columns is of the last; on two lines of one, of the first.
            for (std::size_t i = column.size(); i-- > 0;) t.LineOf.insert(column[i].Code, {t.Columns.size(), i});
            t.Columns.push_back({std::move(column), declaration.CoveredClasses, declaration.OffFormCells});
        }
    }
    return t;
}

}  // namespace

bool PlacesEveryAccount(int aStatement) {
    return std::find(std::begin(kPlacingStatements), std::end(kPlacingStatements), aStatement) != std::end(kPlacingStatements);
}

std::optional<bool> TypeStatementsPlaceAccount(const CellContext &aContext, const QString &aAccount,
                                               const QString &aTemplateAccount, TAmount aBalance) {
    RegisterBuiltStatementScreens();
    std::optional<bool> placed;
    for (const int statement : kPlacingStatements) {
        const StatementDeclarationSource source = FindStatementDeclaration(StatementScreenClass(statement, aContext.CompanyType()));
        if (!source) continue;
        const std::optional<bool> here = PlacedOnALine(source(), aContext, aAccount, aTemplateAccount, aBalance);
        if (here && *here) return true;
        if (here) placed = false;
    }
    return placed;
}

const StatementColumn *ColumnLinesOf(QChar aCompanyType, const QString &aCode, std::size_t *aLine) {
    static std::map<char16_t, std::unique_ptr<TypeColumns>> byType;
    std::unique_ptr<TypeColumns> &columns = byType[aCompanyType.unicode()];
    if (!columns) columns = std::make_unique<TypeColumns>(Build(aCompanyType));
    const auto it = columns->LineOf.constFind(aCode);
    if (it == columns->LineOf.cend()) return nullptr;
    if (aLine) *aLine = it->second;
    return &columns->Columns[it->first];
}

}  // namespace zel
