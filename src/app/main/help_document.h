#pragma once
// The help document for the electronic declaration, kept beside the program.

#include <QString>

namespace zel {

inline constexpr const char *kHelpDocumentName = "ZelvanaHelp.pdf";

// Opens the document of aProgramFolder in the desktop's viewer; when it is missing says the installation
// is incomplete and returns false.
bool OpenHelpDocument(const QString &aProgramFolder);

}  // namespace zel
