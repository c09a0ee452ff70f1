/*
 * Moves a declaration between a pugixml document and its bytes on disk, and finds values that XML
 * cannot hold. Saving and comparing share one printer that leaves out the document's own XML
 * declaration: the saved bytes get a fixed one in front, the comparison text gets none. Saving
 * does not look for forbidden characters, so a caller that must refuse them runs
 * FindForbiddenCharacters first. Loading checks the size before it parses.
 */
#include "declaration/model/declaration_file.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace zel {

namespace {

// pugixml hands over its output in pieces, and each is appended to the caller's array, which must
// outlive the writer.
class ByteWriter : public pugi::xml_writer {
public:
    explicit ByteWriter(QByteArray &aOut) : m_out(aOut) {}
    void write(const void *aData, size_t aSize) override {
        m_out.append(static_cast<const char *>(aData), qsizetype(aSize));
    }

private:
    QByteArray &m_out;
};

// The children of a document (or the node itself), an XML declaration of the document left out.
void PrintWithoutDeclaration(const pugi::xml_node &aNode, QByteArray &aOut, const char *aIndent,
                             unsigned aFlags) {
    ByteWriter writer(aOut);
    if (aNode.type() != pugi::node_document) {
        aNode.print(writer, aIndent, aFlags, pugi::encoding_utf8);
        return;
    }
    // The children are printed one by one because printing the document itself would include its
    // declaration, and a saved file would then have two.
    for (pugi::xml_node child = aNode.first_child(); child; child = child.next_sibling())
        if (child.type() != pugi::node_declaration) child.print(writer, aIndent, aFlags, pugi::encoding_utf8);
}

// XML 1.0's Char production: tab, LF, CR, U+0020-U+D7FF, U+E000-U+FFFD and the planes above.
bool ForbiddenInXml(char32_t aChar) {
    // Surrogates need no test: the text comes through QString::fromUtf8 and toUcs4, which join
    // pairs and turn broken ones into U+FFFD.
    if (aChar < 0x20) return aChar != 0x09 && aChar != 0x0A && aChar != 0x0D;
    return aChar == 0xFFFE || aChar == 0xFFFF;
}

// The value with each forbidden character replaced, or a null string when it holds none.
QString Flagged(const char *aUtf8) {
    const QString text = QString::fromUtf8(aUtf8);
    QString shown;
    bool found = false;
    for (const char32_t c : text.toUcs4()) {
        const bool forbidden = ForbiddenInXml(c);
        found = found || forbidden;
        if (forbidden) shown += QChar(0xFFFD);
        else shown += QString::fromUcs4(&c, 1);
    }
    // Null is the sign for "nothing found", so callers test isNull. A flagged value holds at least
    // one U+FFFD and cannot be null.
    return found ? shown : QString();
}

bool Named(const pugi::xml_node &aNode, const char *aName) {
    return aNode.type() == pugi::node_element && std::strcmp(aNode.name(), aName) == 0;
}

// Where a flagged value stands: its page, its cell or line, its table row.
ForbiddenCharacterValue Place(pugi::xml_node aHolder, const char *aElement, const QString &aText) {
    ForbiddenCharacterValue v;
    v.Element = QString::fromUtf8(aElement);
    v.Text = aText;
    // Climbs from the holder to its page. The nearest line number wins, and the walk ends at
    // Attached_Form; a header value runs out of parents instead and keeps Page empty.
    for (pugi::xml_node n = aHolder; n; n = n.parent()) {
        if ((Named(n, "FCG") || Named(n, "FC")) && v.Line < 0 && n.attribute("Int_Line_No"))
            v.Line = n.attribute("Int_Line_No").as_int();
        if (Named(n, "FCG") && Named(n.parent(), "Table")) {
            int row = 1;
            // Counts the FCG siblings in front: two before it make this row 3.
            for (pugi::xml_node p = n.previous_sibling("FCG"); p; p = p.previous_sibling("FCG")) ++row;
            v.Row = row;
            v.Table = n.parent().attribute("ID").as_int();
        }
        if (Named(n, "Attached_Form")) {
            v.Page = QString::fromUtf8(n.attribute("FormNo").value());
            break;
        }
    }
    return v;
}

// Attributes come before content, which gives document order. A text is placed at the element
// around it, an attribute's value under the attribute's name.
void Scan(const pugi::xml_node &aNode, std::vector<ForbiddenCharacterValue> &aFound) {
    for (const pugi::xml_attribute a : aNode.attributes())
        if (const QString shown = Flagged(a.value()); !shown.isNull()) aFound.push_back(Place(aNode, a.name(), shown));
    for (const pugi::xml_node child : aNode.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (const QString shown = Flagged(child.value()); !shown.isNull())
                aFound.push_back(Place(aNode, aNode.name(), shown));
        } else if (child.type() == pugi::node_element) {
            Scan(child, aFound);
        }
    }
}

}  // namespace

std::vector<ForbiddenCharacterValue> FindForbiddenCharacters(const pugi::xml_node &aRoot) {
    std::vector<ForbiddenCharacterValue> found;
    Scan(aRoot, found);
    return found;
}

QByteArray DeclarationDocumentBytes(const pugi::xml_document &aDoc) {
    QByteArray bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    PrintWithoutDeclaration(aDoc, bytes, "  ", pugi::format_indent);
    return bytes;
}

bool SaveDeclarationDocument(const pugi::xml_document &aDoc, const QString &aPath, QString *aError) {
    const QByteArray bytes = DeclarationDocumentBytes(aDoc);
    QSaveFile file(aPath);
    // The commit is what renames the temporary file, and it is reached only after a complete
    // write. On an earlier failure QSaveFile discards the temporary file when it goes out of
    // scope.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    if (aError) *aError = file.errorString();
    return false;
}

bool LoadDeclarationDocument(const QString &aPath, pugi::xml_document &aDoc, QString *aError) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (aError) *aError = file.errorString();
        return false;
    }
    if (file.size() > kMaxDeclarationFileSize) {
        if (aError) *aError = QStringLiteral("%1: the file is too large").arg(aPath);
        return false;
    }
    // One byte above the limit is asked for, so a file that grew after the size check is still
    // noticed.
    const QByteArray bytes = file.read(kMaxDeclarationFileSize + 1);
    if (bytes.size() > kMaxDeclarationFileSize) {
        if (aError) *aError = QStringLiteral("%1: the file is too large").arg(aPath);
        return false;
    }
    // The parse flags keep the XML declaration as a node, and keep blank text where it is an
    // element's sole content: the blank in "<a> </a>" stays, line breaks between elements go.
    const pugi::xml_parse_result result =
        aDoc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_declaration |
                                                                     pugi::parse_ws_pcdata_single);
    // After a failed parse aDoc may hold part of the file, so a caller must not use it.
    if (!result) {
        if (aError)
            *aError = QStringLiteral("%1: %2 at byte %3")
                          .arg(aPath, QString::fromUtf8(result.description()))
                          .arg(result.offset);
        return false;
    }
    return true;
}

QByteArray DeclarationCanonicalText(const pugi::xml_node &aNode) {
    QByteArray out;
    // Raw format adds no line breaks or indentation, so a document built in memory and one loaded
    // from an indented file can give the same text.
    PrintWithoutDeclaration(aNode, out, "", pugi::format_raw);
    return out;
}

}  // namespace zel
