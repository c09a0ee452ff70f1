#pragma once
// What a print run and the export read of the statements never depends on which screens the user
// opened: before reading, they prepare the screens involved for their year, each as opening it and
// closing it untouched would (PrepareScreenRecords over the screen's own declaration): records
// created with their design lists, computed lines computed and stored, typed and overridden cells
// kept as the opening keeps them. No window opens.

#include <QChar>
#include <QString>
#include <functional>
#include <vector>

namespace zel {

class CellContext;

struct StatementPreparationFailure {
    int Statement = 0;
    QString Code;    // the statement as its button names it ("ش 11", "أ 47/ت")
    QString Reason;  // why, in the user's words
};

// The statements whose cells a statement's screen and layout read as their own lines' defaults:
// ھ 46 reads the balance sheet's capital and reserves.
std::vector<int> StatementsReadBy(int aStatement);

// The statements among aStatements whose screens a company of aType opens (their buttons enabled),
// with those they read, each once, in the order they are prepared: by statement number, page 3 of
// statement 1 last since it sums what the others hold.
std::vector<int> StatementsToPrepare(QChar aType, const std::vector<int> &aStatements);

// Every statement a company of aType fills on a screen (the export reads them all).
std::vector<int> AllScreenStatements(QChar aType);

// A screen to prepare: the class its button opens, and how the user knows it.
struct ScreenToPrepare {
    int Statement = 0;
    QString Code;
    QString Screen;
};
// Prepares each screen once, in order, in one transaction; one that fails is left as it was and named
// in the result. aStep runs after each screen.
std::vector<StatementPreparationFailure> PrepareScreens(const CellContext &aContext,
                                                       const std::vector<ScreenToPrepare> &aScreens,
                                                       const std::function<void()> &aStep = {});

// Prepares the screens of aStatements for the context's working year, in one transaction; a statement
// whose screen fails is left as it was and named in the result. aStep runs after each statement (progress,
// window events).
std::vector<StatementPreparationFailure> PrepareStatementRecords(const CellContext &aContext, QChar aType, bool aAmended,
                                                                 const std::vector<int> &aStatements,
                                                                 const std::function<void()> &aStep = {});

// One message naming each statement that could not be prepared and why.
QString PreparationFailureMessage(const std::vector<StatementPreparationFailure> &aFailures);

}  // namespace zel
