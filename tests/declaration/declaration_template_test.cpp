// The declaration template: the compiled-in fragments, the assembler and its refusals, and the
// declaration file written and read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "declaration/model/declaration_file.h"
#include "declaration/model/declaration_model.h"
#include "declaration/model/declaration_template.h"
#include "xml10_reader.h"

using namespace zel;

namespace {

// Renders a node as its canonical text, so two trees are compared as strings and a mismatch prints
// both. A whole document can be passed too, since a pugixml document is itself a node.
std::string Text(const pugi::xml_node &aNode) { return DeclarationCanonicalText(aNode).toStdString(); }

// Reads the page codes in document order and keeps repeats, because the order check below has to
// see a page that stands twice.
QStringList PageCodes(Assessment aAssessment) {
    QStringList codes;
    const Attached_FormList pages = aAssessment.Get_Attached_Form();
    for (int i = 0; i < pages.Count(); ++i) codes << pages.Get_Item(i).Get_FormNo();
    return codes;
}

// Checks the compiled-in template from the outside in: the code list, the header, then each page.
// The list may name codes for which the template holds no page, so the pages are compared by their
// place in the list and not by count.
TEST(DeclarationTemplate, TheCompiledInTemplateHoldsTheHeaderAndPagesInListOrder) {
    const QStringList codes = DeclarationTemplatePageCodes();
    ASSERT_EQ(codes.size(), 46);
    // SH1P3 stands before SH1P2: the order is the list's own and sorting the codes would break it.
    EXPECT_EQ(codes.mid(0, 4), (QStringList{"SH1P1", "SH1P3", "SH1P2", "SH11P1"}));
    EXPECT_EQ(codes.mid(9, 8), (QStringList{"SH15P1", "SH15P2", "SH15P3", "SH15P4", "SH15P5", "SH15P6", "SH15P7",
                                            "SH15P8"}));
    EXPECT_EQ(codes.last(), "SH53");

    // The document owns the tree; the assessment, lists and pages below are handles into it, so it
    // has to stay in scope to the end of the test.
    auto doc = LoadDeclarationTemplate();
    const Assessment assessment = GetDSAssesment(*doc).Get_Assessment();

    // The 21 value elements first, empty, in the binding's order.
    pugi::xml_node n = assessment.node().first_child();
    // One sibling is consumed per name, so a missing, extra or swapped element shows at the first
    // name that no longer fits.
    for (const char *name : kAssessmentValueElements) {
        ASSERT_TRUE(n) << name;
        EXPECT_STREQ(n.name(), name);
        EXPECT_FALSE(n.first_child()) << name;
        n = n.next_sibling();
    }
    // Then the seven header cells with their types.
    const std::vector<std::pair<int, int>> cells = {{1005, 3}, {1010, 3}, {1090, 3}, {1091, 3},
                                                     {1095, 2}, {1100, 2}, {1501, 1}};
    const FCGList header = assessment.Get_FCG();
    // The count is asserted before the loop because the loop indexes the expected cells by the
    // header's own positions.
    ASSERT_EQ(header.Count(), int(cells.size()));
    for (int i = 0; i < header.Count(); ++i) {
        EXPECT_EQ(header.Get_Item(i).Get_Int_Line_No(), cells[i].first);
        EXPECT_EQ(header.Get_Item(i).Get_Cell_Type(), cells[i].second);
        EXPECT_EQ(header.Get_Item(i).Get_Cell_Value(), QString());
    }
    EXPECT_EQ(header.Get_Item(0).node().previous_sibling().name(), std::string("DateCreated"));

    // The pages present stand in the order of the list, each once, with Ver 1.
    const QStringList present = PageCodes(assessment);
    // Starting at -1 lets the page at index 0 pass. The strict comparison then refuses a repeat
    // (places 0, 2, 2 fail at the third) as well as an unknown code, for which indexOf gives -1.
    qsizetype at = -1;
    for (const QString &code : present) {
        const qsizetype next = codes.indexOf(code);
        EXPECT_GT(next, at) << code.toStdString();
        at = next;
    }
    // Every page binds: Ver 1, each cell with its line number and type, each amount line at 0.
    const Attached_FormList pages = assessment.Get_Attached_Form();
    for (int i = 0; i < pages.Count(); ++i) {
        const Attached_Form page = pages.Get_Item(i);
        SCOPED_TRACE(page.Get_FormNo().toStdString());
        EXPECT_EQ(page.Get_Ver(), 1);
        const FCGList pageCells = page.Get_FCG();
        for (int c = 0; c < pageCells.Count(); ++c) {
            EXPECT_GT(pageCells.Get_Item(c).Get_Int_Line_No(), 0);
            EXPECT_GE(pageCells.Get_Item(c).Get_Cell_Type(), 1);
        }
        const FCList lines = page.Get_FC();
        for (int l = 0; l < lines.Count(); ++l) {
            // Amount lines may carry the number 0, unlike the cells above, whose numbers start at
            // 1.
            EXPECT_GE(lines.Get_Item(l).Get_Int_Line_No(), 0);
            EXPECT_EQ(lines.Get_Item(l).Get_Submitted_AMT(), 0.0);
        }
        const TableList tables = page.Get_Table();
        // Tables come without rows; a row is appended with Add(), as the save test below does.
        for (int t = 0; t < tables.Count(); ++t) EXPECT_EQ(tables.Get_Item(t).Count(), 0);
    }
}

// The clean text is taken before the edits and the second load happens after them, so a tree
// shared between loads would show the other company's data. The last check proves that the edits
// did reach the first document, without which the equality would say nothing.
TEST(DeclarationTemplate, EveryLoadIsANewDocument) {
    auto first = LoadDeclarationTemplate();
    const std::string clean = Text(*first);
    Assessment a = GetDSAssesment(*first).Get_Assessment();
    a.Set_UserID(QStringLiteral("other company"));
    a.Get_FCG().Get_Item(0).Set_Cell_Value(QStringLiteral("شركة"));
    auto second = LoadDeclarationTemplate();
    EXPECT_EQ(Text(*second), clean);
    EXPECT_NE(Text(*first), clean);
}

// The blank line and the # line are part of the test: both have to be skipped without yielding an
// element.
const QString kHeader = QStringLiteral("value AssessKeyClient\nvalue UserID\n\n# cells\nfcg 1005 type 3\n");
// One entry ends in a carriage return and line feed, so the code has to be matched without the
// carriage return.
const QString kPageList = QStringLiteral("# order\nSH1P1\r\nSH11P1\nSH13\nSH15P1\n");

// The fragments are handed over as SH15P1, SH1P1, SH13 and have to come out as SH1P1, SH13,
// SH15P1. SH11P1 is listed but has no fragment, and simply yields no page.
TEST(DeclarationTemplate, AssemblesInlineFragmentsInListOrderAndLineOrder) {
    const std::vector<TemplateFragment> pages = {
        {"SH15P1.page", "page SH15P1 ver 1\nfcg 1502,1504-1505 type 1\nfc 1-2\ntable 3\n  fcg   1501   type 4\n"},
        {"SH1P1.page", "page SH1P1 ver 2\n# the same number as an FC line and as a cell\nfc 7\nfcg 7 type 3\n"},
        {"SH13.page", "page SH13 ver 1\n"},
    };
    auto doc = AssembleDeclarationTemplate(kHeader, kPageList, pages);
    // Within a page the fragment's order is kept, so cell 1501 follows the table although its
    // number is lower. "1502,1504-1505" expands to three cells and skips 1503. FC 7 and FCG 7
    // stand together because duplicates are judged per kind of line.
    EXPECT_EQ(Text(*doc),
              "<DSAssesment><Assessment><AssessKeyClient/><UserID/>"
              "<FCG Int_Line_No=\"1005\"><Cell_Type>3</Cell_Type><Cell_Value/></FCG>"
              "<Attached_Form FormNo=\"SH1P1\" Ver=\"2\">"
              "<FC Int_Line_No=\"7\"><Submitted_AMT>0</Submitted_AMT></FC>"
              "<FCG Int_Line_No=\"7\"><Cell_Type>3</Cell_Type><Cell_Value/></FCG></Attached_Form>"
              "<Attached_Form FormNo=\"SH13\" Ver=\"1\"/>"
              "<Attached_Form FormNo=\"SH15P1\" Ver=\"1\">"
              "<FCG Int_Line_No=\"1502\"><Cell_Type>1</Cell_Type><Cell_Value/></FCG>"
              "<FCG Int_Line_No=\"1504\"><Cell_Type>1</Cell_Type><Cell_Value/></FCG>"
              "<FCG Int_Line_No=\"1505\"><Cell_Type>1</Cell_Type><Cell_Value/></FCG>"
              "<FC Int_Line_No=\"1\"><Submitted_AMT>0</Submitted_AMT></FC>"
              "<FC Int_Line_No=\"2\"><Submitted_AMT>0</Submitted_AMT></FC>"
              "<Table ID=\"3\"/>"
              "<FCG Int_Line_No=\"1501\"><Cell_Type>4</Cell_Type><Cell_Value/></FCG>"
              "</Attached_Form></Assessment></DSAssesment>");
    // It binds, and the amount lines read as numbers.
    const Attached_Form last = GetDSAssesment(*doc).Get_Assessment().Get_Attached_Form().Get_Item(2);
    EXPECT_EQ(last.Get_FC().Get_Item(1).Get_Submitted_AMT(), 0.0);
    EXPECT_EQ(last.Get_Table().Get_Item(0).Get_ID(), 3);
}

TEST(DeclarationTemplate, RefusedFragmentsNameTheFragmentAndTheLine) {
    const struct {
        QString header;
        QString pageList;
        // Empty where the header or the page list is itself refused, so the fault has to be found
        // without a page.
        std::vector<TemplateFragment> pages;
        const char *message;
    } cases[] = {
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\nfcg 1-3 type 1\n\nfcg 3 type 1\n"}},
         "SH13.page line 4: duplicate FCG line 3"},
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\nfc 5,5\n"}}, "SH13.page line 2: duplicate FC line 5"},
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\ntable 1\ntable 1\n"}},
         "SH13.page line 3: duplicate table 1"},
        {kHeader, kPageList, {{"SH99.page", "# new\npage SH99 ver 1\n"}},
         "SH99.page line 2: page code SH99 is not in pages.txt"},
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\nfc 1\nfcg 1500\n"}},
         "SH13.page line 3: FCG without Cell_Type"},
        {"value UserID\nfcg 1005\n", kPageList, {}, "header.page line 2: FCG without Cell_Type"},
        {kHeader, kPageList, {{"SH13.page", "page SH11P1 ver 1\n"}},
         "SH13.page line 1: page SH11P1 stands in the fragment of another page"},
        {kHeader, kPageList, {{"SH13.page", "fc 1\n"}}, "SH13.page line 1: expected \"page <FormNo> ver <Ver>\" first"},
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\nfc 1-x\n"}}, "SH13.page line 2: \"x\" is not a line number"},
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\nfc 5-3\n"}},
         "SH13.page line 2: the range \"5-3\" runs backwards"},
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\nfcg 1 kind 3\n"}},
         "SH13.page line 2: expected \"fcg <lines> type <Cell_Type>\""},
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\nvalue UserID\n"}},
         "SH13.page line 2: unknown line \"value UserID\""},
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\npage SH13 ver 1\n"}},
         "SH13.page line 2: a second page line"},
        {kHeader, "SH1P1\nSH13\nSH1P1\n", {}, "pages.txt line 3: duplicate page code SH1P1"},
        {"value UserId\n", kPageList, {}, "header.page line 1: \"UserId\" is no header value element"},
        {"value UserID\nvalue UserID\n", kPageList, {}, "header.page line 2: duplicate value UserID"},
        {"fc 1\n", kPageList, {}, "header.page line 1: the header holds only value and fcg lines"},
        {kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\n"}, {"SH13.page", "page SH13 ver 1\n"}},
         "SH13.page: the page SH13 is given twice"},
    };
    for (const auto &c : cases) {
        try {
            AssembleDeclarationTemplate(c.header, c.pageList, c.pages);
            // Without this a fragment that assembles would pass unnoticed, since the catch block
            // holds the only comparison.
            ADD_FAILURE() << "assembled: " << c.message;
        } catch (const DeclarationTemplateError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Writes values that are easily lost on the way to a file and back: markup characters, Arabic
// text, blanks at the ends, a value of blanks alone, a negative amount and an added table row.
TEST(DeclarationTemplate, SavedFileIsUtf8WithItsDeclarationAndReadsBackTheSame) {
    auto doc = AssembleDeclarationTemplate(
        kHeader, kPageList, {{"SH13.page", "page SH13 ver 1\nfcg 1-3 type 3\nfc 1\ntable 1\n"}});
    Assessment a = GetDSAssesment(*doc).Get_Assessment();
    a.Set_UserID(QStringLiteral("مستخدم & <1>"));
    const Attached_Form page = a.Get_Attached_Form().Get_Item(0);
    page.Get_FCG().Get_Item(0).Set_Cell_Value(QStringLiteral(" "));  // blanks only are a value too
    page.Get_FCG().Get_Item(1).Set_Cell_Value(QStringLiteral("  نص  "));
    page.Get_FC().Get_Item(0).Set_Submitted_AMT(-1234.56);
    // The returned row is a handle into the table, so setting its type and value changes the
    // document that is saved.
    FCG row = page.Get_Table().Get_Item(0).Add();
    row.Set_Cell_Type(7);
    row.Set_Cell_Value(QStringLiteral("أ|12.5"));

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("XMLFileDeclared_20250101.XML"));
    QFile::remove(path);
    QString error;
    ASSERT_TRUE(SaveDeclarationDocument(*doc, path, &error)) << error.toStdString();
    EXPECT_EQ(test::Xml10Error(path).toStdString(), "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The declaration has to start at byte 0, so a byte order mark would fail here, and a single
    // line feed separates it from the root.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DSAssesment>")) << bytes.left(80).data();
    EXPECT_EQ(bytes.count("<?xml"), 1);
    // Looks at the raw bytes, since reading the file back would undo the escaping and hide how it
    // was written.
    EXPECT_TRUE(bytes.contains(QStringLiteral("مستخدم &amp; &lt;1&gt;").toUtf8()));

    pugi::xml_document back;
    ASSERT_TRUE(LoadDeclarationDocument(path, back, &error)) << error.toStdString();
    EXPECT_EQ(Text(back), Text(*doc));
    // Asked for by value as well, because a blank dropped by the canonical text would be missing
    // on both sides above. By default pugixml discards text made of blanks alone, so the loader
    // has to keep it on purpose.
    EXPECT_EQ(GetDSAssesment(back).Get_Assessment().Get_Attached_Form().Get_Item(0).Get_FCG().Get_Item(0).Get_Cell_Value(),
              " ");

    // Saving again replaces the file whole.
    a.Set_UserID(QStringLiteral("2"));
    // The new user name is shorter than the old one, so a tail left over from the first save would
    // make the file ill-formed.
    ASSERT_TRUE(SaveDeclarationDocument(*doc, path, &error));
    EXPECT_EQ(test::Xml10Error(path).toStdString(), "");
    // The same document object is loaded a second time and has to drop the tree of the first load.
    ASSERT_TRUE(LoadDeclarationDocument(path, back, &error));
    EXPECT_EQ(GetDSAssesment(back).Get_Assessment().Get_UserID(), "2");
}

TEST(DeclarationTemplate, FilesThatCannotBeWrittenOrReadGiveTheirReason) {
    QTemporaryDir dir;
    auto doc = LoadDeclarationTemplate();
    QString error;
    // The parent folders do not exist and saving does not create them, so the call returns false
    // and fills the error.
    EXPECT_FALSE(SaveDeclarationDocument(*doc, QDir(dir.path()).filePath("missing/folder/x.XML"), &error));
    EXPECT_FALSE(error.isEmpty());

    pugi::xml_document back;
    // Cleared before each further failure, or the previous message would satisfy the next check.
    error.clear();
    EXPECT_FALSE(LoadDeclarationDocument(QDir(dir.path()).filePath("none.XML"), back, &error));
    EXPECT_FALSE(error.isEmpty());

    const QString broken = QDir(dir.path()).filePath("broken.XML");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Assessment is never closed, so the end tag of the root does not match the open element.
    file.write("<DSAssesment><Assessment></DSAssesment>");
    file.close();
    error.clear();
    EXPECT_FALSE(LoadDeclarationDocument(broken, back, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("broken.XML"))) << error.toStdString();

    // An entity declared in a DTD is not expanded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><DSAssesment>&e;</DSAssesment>");
    file.close();
    ASSERT_TRUE(LoadDeclarationDocument(broken, back, &error)) << error.toStdString();
    // The reference survives as plain text. Its ampersand is escaped in the canonical text, hence
    // &amp;e; and no file content.
    EXPECT_EQ(Text(back), "<DSAssesment>&amp;e;</DSAssesment>");
}

}  // namespace
