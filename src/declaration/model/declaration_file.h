#pragma once
// The declaration file on disk: UTF-8 with its XML declaration.

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
#include <vector>

namespace zel {

// A declaration file larger than this is refused when read.
inline constexpr qint64 kMaxDeclarationFileSize = 32 * 1024 * 1024;

// Writes aDoc to aPath as UTF-8 under the declaration <?xml version="1.0" encoding="UTF-8"?>, through
// a temporary file renamed over aPath, so a failure leaves the old file whole. False with the reason
// in aError on failure.
bool SaveDeclarationDocument(const pugi::xml_document &aDoc, const QString &aPath, QString *aError = nullptr);
// The bytes SaveDeclarationDocument writes.
QByteArray DeclarationDocumentBytes(const pugi::xml_document &aDoc);

// Reads a declaration file into aDoc; no DTD and no external entity is loaded, and a value made of
// blanks only is kept. False with the reason in aError when the file cannot be read, is too large or
// is no well-formed XML.
bool LoadDeclarationDocument(const QString &aPath, pugi::xml_document &aDoc, QString *aError = nullptr);

// A value that XML 1.0 cannot hold: a control character other than tab, CR and LF, or U+FFFE or
// U+FFFF. pugixml writes such a character as a character reference that every other reader refuses.
struct ForbiddenCharacterValue {
    QString Page;     // FormNo of its page; empty in the header
    QString Element;  // the element or attribute that holds it
    int Line = -1;    // Int_Line_No of its cell or amount line; -1 without
    int Table = -1;   // ID of its table; -1 outside tables
    int Row = 0;      // its row in that table, from 1
    QString Text;     // the value, each such character shown as U+FFFD
};
// Every such value under aRoot, in document order.
std::vector<ForbiddenCharacterValue> FindForbiddenCharacters(const pugi::xml_node &aRoot);

// aNode's markup without XML declaration or indentation, for comparing documents.
QByteArray DeclarationCanonicalText(const pugi::xml_node &aNode);

}  // namespace zel
