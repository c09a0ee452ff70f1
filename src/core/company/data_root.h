#pragma once
// Where the companies live: the remembered "DataPath" when it names a company folder, else the
// default root; and the companies found there.

#include <QString>

namespace zel {

class TZelCompanyList;

// ~/Zelvana/DATA, without a trailing separator.
QString DefaultDataRoot();
// aPath with exactly one trailing separator.
QString WithTrailingSeparator(const QString &aPath);

// The per-user "DataPath" value; empty when it is missing or cannot be read.
QString ReadDataPathSetting();
// Writes "DataPath"; a failure is passed over, as the default root serves then.
void WriteDataPathSetting(const QString &aPath);

struct DataRootChoice {
    QString root;               // the data root
    bool createNewData = false; // the default root is used: remember it and create it
};

// The data root from the remembered path and the default root; only a company folder is accepted
// as remembered, anything else falls back to the default root with a trailing separator.
DataRootChoice ChooseDataRoot(const QString &aRemembered, const QString &aDefaultRoot);

// ChooseDataRoot over the "DataPath" setting; on falling back, writes the setting and creates the
// folder with its parents.
DataRootChoice FindDataRoot(const QString &aDefaultRoot = DefaultDataRoot());

// Adds the companies of aRoot to aCompanies, each made current in turn. When aRoot is itself a
// company folder it is the one company; otherwise every sub-folder not beginning with a period is one,
// in name order, the last ending current. Returns true when aRoot is itself a company folder.
bool FindCompanies(const QString &aRoot, TZelCompanyList &aCompanies);

}  // namespace zel
