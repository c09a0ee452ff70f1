#include "declaration/model/declaration_file.h"

#include <QFile>
#include <QSaveFile>

namespace zel {

namespace {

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
    for (pugi::xml_node child = aNode.first_child(); child; child = child.next_sibling())
        if (child.type() != pugi::node_declaration) child.print(writer, aIndent, aFlags, pugi::encoding_utf8);
}

}  // namespace

bool SaveDeclarationDocument(const pugi::xml_document &aDoc, const QString &aPath, QString *aError) {
    QByteArray bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    PrintWithoutDeclaration(aDoc, bytes, "  ", pugi::format_indent);
    QSaveFile file(aPath);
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
    const QByteArray bytes = file.read(kMaxDeclarationFileSize + 1);
    if (bytes.size() > kMaxDeclarationFileSize) {
        if (aError) *aError = QStringLiteral("%1: the file is too large").arg(aPath);
        return false;
    }
    const pugi::xml_parse_result result =
        aDoc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_declaration |
                                                                     pugi::parse_ws_pcdata_single);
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
    PrintWithoutDeclaration(aNode, out, "", pugi::format_raw);
    return out;
}

}  // namespace zel
