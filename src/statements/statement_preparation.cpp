#include "statements/statement_preparation.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "core/tables/company_tables.h"
#include "platform/dataset/connection.h"
#include "statements/catalogue/statement_buttons.h"
#include "statements/catalogue/statement_catalogue.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/statement_dispatch.h"

namespace zel {

namespace {

const StatementButtonState *ButtonOf(const StatementButtonStates &aStates, int aStatement) {
    const int slot = StatementButtonSlot(aStatement);
    return slot < 0 ? nullptr : &aStates.Buttons[size_t(slot)];
}

QString CodeOf(const StatementButtonStates &aStates, int aStatement) {
    const StatementButtonState *button = ButtonOf(aStates, aStatement);
    if (button && button->Caption) return button->Caption->trimmed();
    return StatementButtonDesignCaption(aStatement).trimmed();
}

}  // namespace

std::vector<int> StatementsReadBy(int aStatement) {
    if (aStatement == 46) return {11};
    return {};
}

std::vector<int> StatementsToPrepare(QChar aType, const std::vector<int> &aStatements) {
    // A lump-sum establishment files its own forms, not the company statements.
    if (!StatementCatalogue::FamilyOf(aType)) return {};
    const StatementButtonStates states = statementButtonStates(aType, false);
    std::set<int> chosen;
    const auto choose = [&](int aStatement) {
        const StatementButtonState *button = ButtonOf(states, aStatement);
        if (button && button->Enabled && !StatementScreenClass(aStatement, aType).isEmpty()) chosen.insert(aStatement);
    };
    for (const int statement : aStatements) {
        choose(statement);
        // What it reads is prepared before it: the lower number.
        if (chosen.count(statement))
            for (const int read : StatementsReadBy(statement)) choose(read);
    }
    std::vector<int> order(chosen.begin(), chosen.end());
    // Page 3 of statement 1 goes last.
    if (!order.empty() && order.front() == 1) std::rotate(order.begin(), order.begin() + 1, order.end());
    return order;
}

std::vector<int> AllScreenStatements(QChar aType) {
    return StatementsToPrepare(aType, std::vector<int>(kStatementButtonNumbers.begin(), kStatementButtonNumbers.end()));
}

std::vector<StatementPreparationFailure> PrepareScreens(const CellContext &aContext,
                                                       const std::vector<ScreenToPrepare> &aScreens,
                                                       const std::function<void()> &aStep) {
    std::vector<StatementPreparationFailure> failures;
    // The company's database, through whichever cell table the context has.
    dataset::Connection *company = aContext.TblAccCmpnt() ? aContext.TblAccCmpnt()->connection()
                                   : aContext.TblPartnersAccCompnt() ? aContext.TblPartnersAccCompnt()->connection()
                                                                     : nullptr;
    if (!company) return failures;
    dataset::Connection &connection = *company;
    dataset::Transaction all(connection);
    std::set<QString> prepared;  // a screen serving two statements (37 and 53) opens once
    for (const ScreenToPrepare &screen : aScreens) {
        if (screen.Screen.isEmpty() || !prepared.insert(screen.Screen).second) continue;
        const StatementDeclarationSource declaration = FindStatementDeclaration(screen.Screen);
        if (!declaration) continue;
        std::optional<QString> reason;
        try {
            // A screen that fails leaves its statement as it was; the others keep what they prepared.
            dataset::Transaction one(connection);
            PrepareScreenRecords(declaration(), aContext);
            one.commit();
        } catch (const std::exception &error) {
            reason = QString::fromUtf8(error.what());
        }
        if (reason) failures.push_back({screen.Statement, screen.Code, *reason});
        if (aStep) aStep();
    }
    all.commit();
    return failures;
}

std::vector<StatementPreparationFailure> PrepareStatementRecords(const CellContext &aContext, QChar aType, bool aAmended,
                                                                 const std::vector<int> &aStatements,
                                                                 const std::function<void()> &aStep) {
    const StatementButtonStates states = statementButtonStates(aType, aAmended);
    std::vector<ScreenToPrepare> screens;
    for (const int statement : StatementsToPrepare(aType, aStatements))
        screens.push_back({statement, CodeOf(states, statement), StatementScreenClass(statement, aType)});
    return PrepareScreens(aContext, screens, aStep);
}

QString PreparationFailureMessage(const std::vector<StatementPreparationFailure> &aFailures) {
    QStringList lines;
    lines << QStringLiteral("تعذر تحضير البيانات التالية:");
    for (const StatementPreparationFailure &failure : aFailures)
        lines << QStringLiteral("البيان %1: %2").arg(failure.Code, failure.Reason);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace zel
