#pragma once
// The declaration file on disk: UTF-8 with its XML declaration.

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

namespace zel {

// A declaration file larger than this is refused when read.
inline constexpr qint64 kMaxDeclarationFileSize = 32 * 1024 * 1024;

// Writes aDoc to aPath as UTF-8 under the declaration <?xml version="1.0" encoding="UTF-8"?>, through
// a temporary file renamed over aPath, so a failure leaves the old file whole. False with the reason
// in aError on failure.
bool SaveDeclarationDocument(const pugi::xml_document &aDoc, const QString &aPath, QString *aError = nullptr);

// Reads a declaration file into aDoc; no DTD and no external entity is loaded, and a value made of
// blanks only is kept. False with the reason in aError when the file cannot be read, is too large or
// is no well-formed XML.
bool LoadDeclarationDocument(const QString &aPath, pugi::xml_document &aDoc, QString *aError = nullptr);

// aNode's markup without XML declaration or indentation, for comparing documents.
QByteArray DeclarationCanonicalText(const pugi::xml_node &aNode);

}  // namespace zel
