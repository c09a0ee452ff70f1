/*
 * Builds the empty declaration XML from small text fragments: a header, a list of page codes and
 * one fragment per page. Each text passes through a line reader that drops blank and comment lines
 * and throws with the fragment name and line number on bad input. The parsers turn the lines into
 * element records, and only when every fragment has been parsed is the document created and filled
 * from them. The page list decides which pages are allowed and in what order they appear.
 */
#include "declaration/model/declaration_template.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "declaration/model/declaration_model.h"

namespace zel {

namespace {

// The leading ":" makes this a path in Qt's resource system, so the fragments are read from the
// binary and not from disk.
const QString kTemplateFolder = QStringLiteral(":/declaration/template");
const QString kHeaderName = QStringLiteral("header.page");
const QString kPageListName = QStringLiteral("pages.txt");
const QString kPageSuffix = QStringLiteral(".page");

// Cell, Amount and Table double as indexes 0 to 2 into the aSeen arrays and kKindNames, so they
// must stay first and in this order. Value has no slot there.
enum class ElementKind { Cell, Amount, Table, Value };

// Filled by position in braces, so the order of the fields matters to ReadElementLine and
// ReadHeader.
struct TemplateElement {
    ElementKind kind;
    int number = 0;      // line number or table ID
    int cellType = 0;    // FCG only
    QByteArray name;     // header value element only
};

struct ParsedPage {
    QString code;
    int ver = 0;
    std::vector<TemplateElement> elements;
};

// One fragment's text, line by line, with its name for messages.
class FragmentReader {
public:
    FragmentReader(const QString &aName, const QString &aText) : m_name(aName), m_lines(aText.split(u'\n')) {}

    // The next line's words; false at the end. Blank and comment lines are skipped.
    bool Next(QStringList &aWords) {
        while (m_index < m_lines.size()) {
            const QString line = m_lines.at(m_index++).simplified();
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            aWords = line.split(u' ');
            return true;
        }
        return false;
    }

    // m_index has already moved past the line Next returned, so it equals that line's number
    // counted from 1. Callers rely on this never returning: ReadElementLine leaves kind unset on
    // its failing branch.
    [[noreturn]] void Fail(const QString &aProblem) const {
        throw DeclarationTemplateError(
            QStringLiteral("%1 line %2: %3").arg(m_name).arg(m_index).arg(aProblem).toStdString());
    }

    int Number(const QString &aText) const {
        bool ok = false;
        const int n = aText.toInt(&ok);
        // toInt alone would accept a sign, as in "+5" or "-0"; the digit check refuses those.
        // Empty text and numbers too large for int already leave ok false.
        if (!ok || n < 0 || !std::all_of(aText.begin(), aText.end(), [](QChar c) { return c.isDigit(); }))
            Fail(QStringLiteral("\"%1\" is not a line number").arg(aText));
        return n;
    }

    // "1501-1634", "3" or "1,5-7".
    std::vector<int> Numbers(const QString &aText) const {
        // "1,5-7" gives 1, 5, 6, 7. An empty item or an open range such as "5-" fails in Number,
        // because the missing part is empty text. "4-4" is a valid range of one.
        std::vector<int> out;
        for (const QString &item : aText.split(u',')) {
            const qsizetype dash = item.indexOf(u'-');
            if (dash < 0) {
                out.push_back(Number(item));
                continue;
            }
            const int from = Number(item.left(dash)), to = Number(item.mid(dash + 1));
            if (from > to) Fail(QStringLiteral("the range \"%1\" runs backwards").arg(item));
            for (int n = from; n <= to; ++n) out.push_back(n);
        }
        return out;
    }

private:
    QString m_name;
    QStringList m_lines;
    // Index of the next line to read.
    qsizetype m_index = 0;
};

// Reads "fcg", "fc" and "table" lines into aElements, refusing a repeated number of one kind.
void ReadElementLine(FragmentReader &aReader, const QStringList &aWords, std::vector<TemplateElement> &aElements,
                     QSet<int> (&aSeen)[3]) {
    const QString &keyword = aWords.at(0);
    ElementKind kind;
    int cellType = 0;
    if (keyword == u"fcg") {
        kind = ElementKind::Cell;
        // Tested ahead of the general form check so that a line such as "fcg 1-5" gets the more
        // precise message.
        if (aWords.size() == 2) aReader.Fail(QStringLiteral("FCG without Cell_Type"));
        if (aWords.size() != 4 || aWords.at(2) != u"type")
            aReader.Fail(QStringLiteral("expected \"fcg <lines> type <Cell_Type>\""));
        cellType = aReader.Number(aWords.at(3));
    } else if (keyword == u"fc") {
        kind = ElementKind::Amount;
        if (aWords.size() != 2) aReader.Fail(QStringLiteral("expected \"fc <lines>\""));
    } else if (keyword == u"table") {
        kind = ElementKind::Table;
        if (aWords.size() != 2) aReader.Fail(QStringLiteral("expected \"table <ID>\""));
    } else {
        aReader.Fail(QStringLiteral("unknown line \"%1\"").arg(aWords.join(u' ')));
    }
    static const char *const kKindNames[] = {"FCG line", "FC line", "table"};
    // A table line names a single ID: "table 3-5" fails in Number instead of being expanded.
    const std::vector<int> numbers =
        kind == ElementKind::Table ? std::vector<int>{aReader.Number(aWords.at(1))} : aReader.Numbers(aWords.at(1));
    for (const int n : numbers) {
        QSet<int> &seen = aSeen[int(kind)];
        if (seen.contains(n))
            aReader.Fail(QStringLiteral("duplicate %1 %2").arg(QString::fromLatin1(kKindNames[int(kind)])).arg(n));
        seen.insert(n);
        aElements.push_back({kind, n, cellType, {}});
    }
}

// The elements keep the order of the fragment's lines, not that of kAssessmentValueElements, which
// serves only to check the names. A value element left out of the fragment is not reported.
std::vector<TemplateElement> ReadHeader(const QString &aText) {
    FragmentReader reader(kHeaderName, aText);
    std::vector<TemplateElement> elements;
    QSet<int> seen[3];
    QSet<QString> values;
    QStringList words;
    while (reader.Next(words)) {
        if (words.at(0) == u"value") {
            if (words.size() != 2) reader.Fail(QStringLiteral("expected \"value <element>\""));
            const QByteArray name = words.at(1).toUtf8();
            if (std::find_if(kAssessmentValueElements.begin(), kAssessmentValueElements.end(),
                             [&](const char *e) { return name == e; }) == kAssessmentValueElements.end())
                reader.Fail(QStringLiteral("\"%1\" is no header value element").arg(words.at(1)));
            if (values.contains(words.at(1))) reader.Fail(QStringLiteral("duplicate value %1").arg(words.at(1)));
            values.insert(words.at(1));
            elements.push_back({ElementKind::Value, 0, 0, name});
        } else if (words.at(0) == u"fcg") {
            ReadElementLine(reader, words, elements, seen);
        } else {
            reader.Fail(QStringLiteral("the header holds only value and fcg lines"));
        }
    }
    return elements;
}

// The order of the returned codes becomes the order of the pages in the document.
QStringList ReadPageList(const QString &aText) {
    FragmentReader reader(kPageListName, aText);
    QStringList codes;
    QStringList words;
    while (reader.Next(words)) {
        if (words.size() != 1) reader.Fail(QStringLiteral("expected one page code"));
        if (codes.contains(words.at(0))) reader.Fail(QStringLiteral("duplicate page code %1").arg(words.at(0)));
        codes << words.at(0);
    }
    return codes;
}

// The code must agree in three places: the page line, pages.txt and the fragment's name. A
// fragment "X.page" has to start with "page X ver <Ver>". A page line with no elements after it is
// accepted.
ParsedPage ReadPage(const TemplateFragment &aFragment, const QStringList &aCodes) {
    FragmentReader reader(aFragment.name, aFragment.text);
    ParsedPage page;
    QSet<int> seen[3];
    QStringList words;
    if (!reader.Next(words)) reader.Fail(QStringLiteral("the fragment is empty"));
    if (words.size() != 4 || words.at(0) != u"page" || words.at(2) != u"ver")
        reader.Fail(QStringLiteral("expected \"page <FormNo> ver <Ver>\" first"));
    page.code = words.at(1);
    if (!aCodes.contains(page.code)) reader.Fail(QStringLiteral("page code %1 is not in pages.txt").arg(page.code));
    if (aFragment.name != page.code + kPageSuffix)
        reader.Fail(QStringLiteral("page %1 stands in the fragment of another page").arg(page.code));
    page.ver = reader.Number(words.at(3));
    while (reader.Next(words)) {
        if (words.at(0) == u"page") reader.Fail(QStringLiteral("a second page line"));
        ReadElementLine(reader, words, page.elements, seen);
    }
    return page;
}

// Appends without looking for an existing attribute, so it suits freshly created nodes only; a
// second call with the same name would leave two attributes.
void SetAttribute(pugi::xml_node aNode, const char *aName, int aValue) {
    aNode.append_attribute(aName).set_value(aValue);
}

// Creates the child elements along with their parent, so that later reads through the model find
// them in place instead of adding them at the end. Header values and Cell_Value start empty,
// Submitted_AMT starts as "0".
void AppendElement(pugi::xml_node aParent, const TemplateElement &aElement) {
    switch (aElement.kind) {
    case ElementKind::Value:
        aParent.append_child(aElement.name.constData());
        break;
    case ElementKind::Cell: {
        pugi::xml_node cell = aParent.append_child(FCG::kTag);
        SetAttribute(cell, "Int_Line_No", aElement.number);
        cell.append_child("Cell_Type").text().set(aElement.cellType);
        cell.append_child("Cell_Value");
        break;
    }
    case ElementKind::Amount: {
        pugi::xml_node line = aParent.append_child(FC::kTag);
        SetAttribute(line, "Int_Line_No", aElement.number);
        line.append_child("Submitted_AMT").text().set("0");
        break;
    }
    case ElementKind::Table:
        SetAttribute(aParent.append_child(Table::kTag), "ID", aElement.number);
        break;
    }
}

QString ReadResource(const QString &aName) {
    QFile file(kTemplateFolder + u'/' + aName);
    if (!file.open(QIODevice::ReadOnly))
        throw DeclarationTemplateError(QStringLiteral("the template fragment %1 is missing").arg(aName).toStdString());
    return QString::fromUtf8(file.readAll());
}

}  // namespace

std::unique_ptr<pugi::xml_document> AssembleDeclarationTemplate(const QString &aHeader, const QString &aPageList,
                                                                const std::vector<TemplateFragment> &aPages) {
    const std::vector<TemplateElement> header = ReadHeader(aHeader);
    const QStringList codes = ReadPageList(aPageList);
    QHash<QString, ParsedPage> pages;
    for (const TemplateFragment &fragment : aPages) {
        ParsedPage page = ReadPage(fragment, codes);
        // Since a fragment's name must match its code, this catches a caller passing the same page
        // twice; two files in one folder cannot have the same name.
        if (pages.contains(page.code))
            throw DeclarationTemplateError(
                QStringLiteral("%1: the page %2 is given twice").arg(fragment.name, page.code).toStdString());
        pages.insert(page.code, std::move(page));
    }

    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_node decl = doc->append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    // GetDSAssesment compares the root name exactly, so this spelling must not change on one side
    // only.
    pugi::xml_node assessment = doc->append_child("DSAssesment").append_child("Assessment");
    for (const TemplateElement &e : header) AppendElement(assessment, e);
    for (const QString &code : codes) {
        const auto it = pages.constFind(code);
        // A listed code without a fragment is skipped, so the document may hold fewer pages than
        // pages.txt names. The opposite case, a fragment that is not listed, has already thrown in
        // ReadPage.
        if (it == pages.constEnd()) continue;
        pugi::xml_node form = assessment.append_child(Attached_Form::kTag);
        form.append_attribute("FormNo").set_value(code.toUtf8().constData());
        SetAttribute(form, "Ver", it->ver);
        for (const TemplateElement &e : it->elements) AppendElement(form, e);
    }
    return doc;
}

std::unique_ptr<pugi::xml_document> LoadDeclarationTemplate() {
    std::vector<TemplateFragment> pages;
    // The header shares the page suffix and must be left out here, or ReadPage would refuse it for
    // lacking a page line. Sorting by name does not affect the page order, only which of several
    // bad fragments is reported first.
    for (const QString &name : QDir(kTemplateFolder).entryList(QDir::Files, QDir::Name))
        if (name.endsWith(kPageSuffix) && name != kHeaderName) pages.push_back({name, ReadResource(name)});
    return AssembleDeclarationTemplate(ReadResource(kHeaderName), ReadResource(kPageListName), pages);
}

// Returns every listed code, including those for which no fragment exists, and reads the resource
// anew on each call.
QStringList DeclarationTemplatePageCodes() { return ReadPageList(ReadResource(kPageListName)); }

}  // namespace zel
