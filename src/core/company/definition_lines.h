#pragma once
// The text lines of a company-definition file, as every reader of such a file takes them.

#include <QByteArray>
#include <QStringList>

namespace zel {

// The lines of a file's bytes: a byte-order mark selects UTF-8 or UTF-16, else code page 1256; every
// line is brought to what code page 1256 can hold. CR, LF and CR LF all end a line;
// other control characters but the tab are dropped.
QStringList DecodeDefinitionLines(const QByteArray &aBytes);

}  // namespace zel
