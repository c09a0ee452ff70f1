#pragma once
// Filling the open company from another company kept in the program: its whole chart of accounts, or
// the account lists of the cells of statements 11, 12, 14 and 16 for every year. The other company's
// database is attached read-only and never written; what is written here lands in one transaction or
// not at all. Nothing here shows a message: the outcome carries it for the caller to show.

#include <QString>

namespace zel {

class TZelWorkspace;

struct CopyOutcome {
    enum Result { Done, Refused, Failed };
    Result result = Done;
    QString message;  // the refusal or the failure; empty when done
    int rows = 0;     // records written
};

// Replaces the open chart (aWs.TableChart) with the distinct (CODE, NAME) pairs of the chart of the
// company in aFolder. Refused while the open company's balance holds rows in any year, for a folder
// that holds no company, for the open company's own folder and for a source without chart rows.
CopyOutcome CopyChartFromCompany(TZelWorkspace &aWs, const QString &aFolder);

// Writes into aWs.TblAccCmpnt the account lists (with their year) of every cell record of statements
// 11, 12, 14 and 16 of every year of the company in aFolder, and the override flag where it marks a
// list of the user's; a record the open company holds keeps its amount, its text and the flag that
// marks them, one it lacks is added without an amount. Refused for a folder that holds no company,
// for the open company's own folder, for a company of another type than aWs.FCompanyType and for a
// source without such records.
CopyOutcome CopyCellAccountListsFromCompany(TZelWorkspace &aWs, const QString &aFolder);

// The company type written in the definition file of the company in aFolder: the line after
// "<COMPTYPE>" with "</COMPTYPE>" removed; empty without that tag or a line after it.
QString SourceCompanyType(const QString &aFolder);

}  // namespace zel
