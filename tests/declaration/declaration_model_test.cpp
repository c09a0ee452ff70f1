// The binding over the declaration XML: root binding, value elements created where missing, the
// four lists and the table, value texts and the conversion errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "declaration/model/declaration_file.h"
#include "declaration/model/declaration_model.h"

using namespace zel;

namespace {

// By default pugixml drops comments and processing instructions, so both are asked for here; the
// list tests need them as children that are not items. A failed parse is reported but the document
// is still returned. The caller must keep it alive as long as it uses nodes or bindings taken from
// it.
std::unique_ptr<pugi::xml_document> Parse(const char *aXml) {
    auto doc = std::make_unique<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(aXml, pugi::parse_default | pugi::parse_pi | pugi::parse_comments)) << aXml;
    return doc;
}

// Compares an element with its attributes, children and their order in a single string.
std::string Text(const pugi::xml_node &aNode) { return DeclarationCanonicalText(aNode).toStdString(); }

// The page is full of near misses: loose text, a comment reading FCG, an instruction named FC, and
// one named Submitted_AMT before the real element. FCG and FC alternate, and the first table has
// FCG children of its own. The lists under test start with two items each, as CheckListChanges
// requires.
const char *const kPage =
    "<DSAssesment><Assessment><AssessKey>k</AssessKey>"
    "<Attached_Form FormNo=\"SH15P1\" Ver=\"1\">"
    "note<!--FCG--><?FC pi?><?Submitted_AMT x?>"
    "<FCG Int_Line_No=\"1501\"><Cell_Type>1</Cell_Type><Cell_Value>7</Cell_Value></FCG>"
    "<FC Int_Line_No=\"1\"><?Submitted_AMT x?><Submitted_AMT>12.5</Submitted_AMT></FC>"
    "<FCG Int_Line_No=\"1502\"><Cell_Type>3</Cell_Type><Cell_Value/></FCG>"
    "<FC Int_Line_No=\"2\"><Submitted_AMT>0</Submitted_AMT></FC>"
    "<Table ID=\"1\"><FCG><Cell_Type>7</Cell_Type><Cell_Value>a|1</Cell_Value></FCG>"
    "<!--row--><FCG><Cell_Type>7</Cell_Type><Cell_Value>b|2</Cell_Value></FCG></Table>"
    "<Table ID=\"2\"/>"
    "</Attached_Form>"
    "<Attached_Form FormNo=\"SH16P1\" Ver=\"1\"/>"
    "</Assessment></DSAssesment>";

// Binds again from the document root on each call, so a result reflects the tree as it is now. It
// needs at least one Attached_Form to be left in the document.
Attached_Form FirstPage(pugi::xml_document &aDoc) {
    return GetDSAssesment(aDoc).Get_Assessment().Get_Attached_Form().Get_Item(0);
}

TEST(DeclarationBinding, BindsOnlyARootNamedExactlyDSAssesment) {
    const struct {
        const char *xml;
        bool bound;
    } cases[] = {
        {"<DSAssesment><Assessment/></DSAssesment>", true},
        {"<?xml version=\"1.0\"?><!--c--><DSAssesment/>", true},
        {"<DSAssessment><Assessment/></DSAssessment>", false},
        {"<dsassesment><Assessment/></dsassesment>", false},
        {"<DSAssesment1/>", false},
        {"", false},
    };
    for (const auto &c : cases) {
        pugi::xml_document doc;
        // The parse result is ignored because the empty text holds no element at all; binding must
        // still answer it with the format error.
        doc.load_string(c.xml);
        if (c.bound) {
            // The second row has no Assessment, so this also checks that one is created instead of
            // an empty handle being returned.
            EXPECT_NO_THROW(EXPECT_TRUE(GetDSAssesment(doc).Get_Assessment())) << c.xml;
        } else {
            EXPECT_THROW(GetDSAssesment(doc), DeclarationFormatError) << c.xml;
        }
    }
}

TEST(DeclarationBinding, MissingValueElementsAreCreatedLastAndExistingOnesKeepTheirPlace) {
    auto doc = Parse(kPage);
    Assessment a = GetDSAssesment(*doc).Get_Assessment();
    // The page has no UserID, so the new element lands behind the attached forms, at the very end
    // of the Assessment.
    a.Set_UserID(QStringLiteral("user7"));
    EXPECT_STREQ(a.node().last_child().name(), "UserID");
    EXPECT_EQ(a.Get_UserID(), "user7");
    a.Set_AssessKey(QString());  // in place, and empty leaves no text node
    EXPECT_STREQ(a.node().first_child().name(), "AssessKey");
    EXPECT_EQ(Text(a.node().first_child()), "<AssessKey/>");

    // A getter creates the element too; a missing Assessment is created under the root.
    EXPECT_EQ(a.Get_DateCreated(), QString());
    EXPECT_STREQ(a.node().last_child().name(), "DateCreated");
    // The x element shows where the new Assessment goes: after the children already there.
    auto bare = Parse("<DSAssesment><x/></DSAssesment>");
    EXPECT_STREQ(GetDSAssesment(*bare).Get_Assessment().node().previous_sibling().name(), "x");

    // Cell values and attributes of a bare cell.
    FCG cell = FirstPage(*doc).Get_Table().Get_Item(1).Add();
    // The elements are created in the order of the calls. Cell_Value therefore comes before
    // Cell_Type here, the reverse of the cells in kPage.
    cell.Set_Cell_Value(QStringLiteral("ش 11"));
    cell.Set_Cell_Type(7);
    cell.Set_Int_Line_No(12);
    EXPECT_EQ(Text(cell.node()), "<FCG Int_Line_No=\"12\"><Cell_Value>ش 11</Cell_Value><Cell_Type>7</Cell_Type></FCG>");
    EXPECT_EQ(cell.Get_Cell_Value(), QStringLiteral("ش 11"));
    FC line = FirstPage(*doc).Get_FC().Add();
    // The getter creates the element before it converts the text, so the new empty element stays
    // behind even though the call throws.
    EXPECT_THROW(line.Get_Submitted_AMT(), DeclarationFormatError);  // created empty: no number
    EXPECT_EQ(Text(line.node()), "<FC><Submitted_AMT/></FC>");
}

TEST(DeclarationBinding, ValuesReplaceTheWholeContentOfTheirElement) {
    // The value is split in two by a comment. Replacing just the first text would leave "b" behind
    // and give "newb".
    auto doc = Parse("<FCG Int_Line_No=\"3\"><Cell_Value>a<!--c-->b</Cell_Value><Cell_Type/></FCG>");
    FCG cell(doc->first_child());
    cell.Set_Cell_Value(QStringLiteral("new"));
    cell.Set_Cell_Type(4);
    EXPECT_EQ(Text(cell.node()), "<FCG Int_Line_No=\"3\"><Cell_Value>new</Cell_Value><Cell_Type>4</Cell_Type></FCG>");
    cell.Set_Cell_Value(QStringLiteral("x"));
    // Clearing after a value was set must remove the text node itself, so that the element is
    // written in its short form.
    cell.Set_Cell_Value(QString());
    EXPECT_EQ(cell.Get_Cell_Value(), QString());
    EXPECT_EQ(Text(cell.node().child("Cell_Value")), "<Cell_Value/>");
}

TEST(DeclarationBinding, ListsHoldOnlyTheirElementsInDocumentOrder) {
    auto doc = Parse(kPage);
    const Attached_Form page = FirstPage(*doc);
    EXPECT_EQ(page.Get_FormNo(), "SH15P1");
    EXPECT_EQ(page.Get_Ver(), 1);
    const FCGList cells = page.Get_FCG();
    // Two rather than four also shows that the list looks at direct children and does not reach
    // into the tables.
    ASSERT_EQ(cells.Count(), 2);  // the text, the comment and the instruction named FC are no items
    EXPECT_EQ(cells.Get_Item(0).Get_Int_Line_No(), 1501);
    EXPECT_EQ(cells.Get_Item(1).Get_Int_Line_No(), 1502);
    const FCList lines = page.Get_FC();
    ASSERT_EQ(lines.Count(), 2);
    // This line has an instruction with the same name before its amount, so reading 12.5 proves
    // that the lookup takes elements and passes over other nodes.
    EXPECT_EQ(lines.Get_Item(0).Get_Submitted_AMT(), 12.5);
    const TableList tables = page.Get_Table();
    ASSERT_EQ(tables.Count(), 2);
    EXPECT_EQ(tables.Get_Item(0).Get_ID(), 1);
    ASSERT_EQ(tables.Get_Item(0).Count(), 2);
    // A table is itself a list of FCG, so its cells are counted from 0 within the table.
    EXPECT_EQ(tables.Get_Item(0).Get_FCG(1).Get_Cell_Value(), "b|2");
    EXPECT_EQ(tables.Get_Item(1).Count(), 0);
    // Valid indexes run from 0 to Count() - 1; both neighbours of that range must throw instead of
    // giving an empty item.
    EXPECT_THROW(cells.Get_Item(2), std::out_of_range);
    EXPECT_THROW(cells.Get_Item(-1), std::out_of_range);

    // A page without FC lines.
    const Attached_Form empty = GetDSAssesment(*doc).Get_Assessment().Get_Attached_Form().Get_Item(1);
    EXPECT_EQ(empty.Get_FC().Count(), 0);
    EXPECT_EQ(empty.Get_FCG().Count(), 0);
}

// Runs the same changes on any list and checks it against the document after each one: a list that
// keeps a wrong reading of its children, or puts an item in the wrong place, fails here.
template <class List>
void CheckListChanges(pugi::xml_document &aDoc, const std::function<List()> &aFresh, const char *aTag) {
    SCOPED_TRACE(aTag);
    // The children of the parent that are not items of the list.
    const auto others = [&] {
        // Type, name and value are recorded, but not attributes or children. The snapshot can thus
        // be compared before and after, and it shows a foreign node that was removed, added or
        // moved among the others.
        std::vector<std::string> out;
        for (pugi::xml_node n = aFresh().node().first_child(); n; n = n.next_sibling())
            if (n.type() != pugi::node_element || std::strcmp(n.name(), aTag) != 0)
                out.push_back(std::to_string(int(n.type())) + n.name() + n.value());
        return out;
    };
    // Compares node identity, not content: the list that made the changes must point at the very
    // nodes that a newly bound list finds. The ASSERT leaves just this lambda, so the caller goes
    // on after a failure.
    const auto same = [&](const List &aList) {
        const List fresh = aFresh();
        ASSERT_EQ(aList.Count(), fresh.Count());
        for (int i = 0; i < fresh.Count(); ++i) EXPECT_EQ(aList.Get_Item(i).node(), fresh.Get_Item(i).node()) << i;
    };
    // Writes a key on the node itself, so an item can be recognised wherever later changes move
    // it.
    const auto mark = [](auto aItem, const char *aKey) { aItem.node().append_attribute("k").set_value(aKey); };
    const auto keys = [](const List &aList) {
        std::vector<std::string> out;
        for (int i = 0; i < aList.Count(); ++i) out.push_back(aList.Get_Item(i).node().attribute("k").value());
        return out;
    };

    List list = aFresh();
    // The positions used below are worked out from two starting items, so the check stops here if
    // there are more or fewer.
    ASSERT_EQ(list.Count(), 2);
    mark(list.Get_Item(0), "0");
    mark(list.Get_Item(1), "1");
    const std::vector<std::string> before = others();

    // Starting from 0 1, Add gives 0 1 A, inserting at 0 gives I 0 1 A, and inserting at the count
    // gives I 0 1 A E. Inserting at 2 then puts M before 1: I 0 M 1 A E.
    mark(list.Add(), "A");
    mark(list.Insert(0), "I");
    mark(list.Insert(list.Count()), "E");  // the end: as Add
    mark(list.Insert(2), "M");
    same(list);
    EXPECT_EQ(keys(list), (std::vector<std::string>{"I", "0", "M", "1", "A", "E"}));
    // Added items stand right after the last item, before the parent's other children.
    const pugi::xml_node last = list.Get_Item(list.Count() - 1).node();
    for (pugi::xml_node n = last.next_sibling(); n; n = n.next_sibling())
        EXPECT_FALSE(n.type() == pugi::node_element && std::strcmp(n.name(), aTag) == 0);

    list.Delete(2);
    EXPECT_EQ(list.Remove(list.Get_Item(0)), 0);
    // The root element is no item of the list, so Remove answers -1 and must change nothing.
    EXPECT_EQ(list.Remove(decltype(list.Get_Item(0))(aDoc.document_element())), -1);
    same(list);
    EXPECT_EQ(keys(list), (std::vector<std::string>{"0", "1", "A", "E"}));
    // Four items are left, so Delete accepts 0 to 3 and Insert 0 to 4, where 4 means the end. Both
    // calls are one past their range.
    EXPECT_THROW(list.Delete(4), std::out_of_range);
    EXPECT_THROW(list.Insert(5), std::out_of_range);
    EXPECT_EQ(others(), before);

    // Clearing removes this list's items only; an empty list adds as the last child.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    same(list);
    EXPECT_EQ(others(), before);
    // With no item left to stand behind, the new one goes after the parent's other children.
    mark(list.Add(), "N");
    EXPECT_EQ(aFresh().node().last_child(), list.Get_Item(0).node());
}

TEST(DeclarationBinding, AddInsertDeleteRemoveAndClearOnEveryList) {
    auto doc = Parse(kPage);
    // These bind anew at each call, which gives CheckListChanges a list with no memory of earlier
    // changes.
    const auto assessment = [&] { return GetDSAssesment(*doc).Get_Assessment(); };
    const auto page = [&] { return FirstPage(*doc); };
    CheckListChanges<FCGList>(*doc, [&] { return page().Get_FCG(); }, "FCG");
    CheckListChanges<FCList>(*doc, [&] { return page().Get_FC(); }, "FC");
    CheckListChanges<Table>(*doc, [&] { return page().Get_Table().Get_Item(0); }, "FCG");
    // Order matters from here on. A check ends by clearing its list, so the tables go after the
    // check that needs the first table's two cells, and the attached forms go last because page()
    // needs the original first page.
    CheckListChanges<TableList>(*doc, [&] { return page().Get_Table(); }, "Table");
    CheckListChanges<Attached_FormList>(*doc, [&] { return assessment().Get_Attached_Form(); }, "Attached_Form");
}

TEST(DeclarationBinding, AmountTextsFromFixedPointAndFromDoubles) {
    // The scaled value counts ten-thousandths: 12345600 is 1234.5600, and the trailing zeros are
    // dropped to give 1234.56. The smallest 64-bit value has no positive counterpart, so its sign
    // cannot simply be removed by negation.
    const struct {
        std::int64_t scaled;
        const char *text;
    } fixed[] = {
        {12345600, "1234.56"}, {-700000, "-70"}, {0, "0"}, {1, "0.0001"}, {-1, "-0.0001"}, {10000, "1"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto &c : fixed) EXPECT_EQ(AmountText(TAmount::fromScaled(c.scaled)), c.text) << c.scaled;

    // Doubles are rounded to four decimals, with halves going away from zero: 1.00005 gives 1.0001
    // and -1.00005 gives -1.0001. Rounding may carry into the whole part, as 9.99995 gives 10, and
    // a negative value that rounds to zero loses its minus sign.
    const struct {
        double value;
        const char *text;
    } reals[] = {
        {0.1 + 0.2, "0.3"},      {4.1 - 0.1, "4"},       {1.23456, "1.2346"},   {1.00005, "1.0001"},
        {-1.00005, "-1.0001"},   {0.00004, "0"},          {-0.00004, "0"},       {-0.0, "0"},
        {9.99995, "10"},         {-99.99999, "-100"},    {1234.5, "1234.5"},    {0.0001, "0.0001"},
        {1e15, "1000000000000000"}, {123456789.12345, "123456789.1235"}, {5e-324, "0"},
    };
    for (const auto &c : reals) EXPECT_EQ(AmountText(c.value), c.text) << c.value;
    // Neither has a decimal text, so the conversion throws instead of writing a word into the
    // file.
    EXPECT_THROW(AmountText(std::nan("")), DeclarationFormatError);
    EXPECT_THROW(AmountText(-std::numeric_limits<double>::infinity()), DeclarationFormatError);

    // Through the cell: the text, and a four-decimal double read back unchanged.
    auto doc = Parse("<FC Int_Line_No=\"1\"><Submitted_AMT>5</Submitted_AMT></FC>");
    FC line(doc->first_child());
    // Exact equality is intended: a value with at most four decimals must survive writing and
    // parsing without drift.
    for (const double v : {1234.5678, -0.0001, 70.0, 987654321.4321, 0.0}) {
        line.Set_Submitted_AMT(v);
        EXPECT_EQ(line.Get_Submitted_AMT(), v);
    }
    // The fixed-point overload writes through the same element: -12345 ten-thousandths are
    // -1.2345.
    line.Set_Submitted_AMT(TAmount::fromScaled(-12345));
    EXPECT_EQ(Text(line.node()), "<FC Int_Line_No=\"1\"><Submitted_AMT>-1.2345</Submitted_AMT></FC>");
    EXPECT_EQ(line.Get_Submitted_AMT(), -1.2345);
}

TEST(DeclarationBinding, NumbersThatDoNotConvertRaiseTheFormatErrorNamingTheElement) {
    // The rows cover text that is no number, trailing characters, a fraction, a double sign, a
    // value one above the 32-bit maximum, and an attribute that is missing altogether.
    const struct {
        const char *xml;
        const char *named;
    } bad[] = {
        {"<FCG Int_Line_No=\"abc\"/>", "Int_Line_No"},
        {"<FCG Int_Line_No=\"\"/>", "Int_Line_No"},
        {"<FCG Int_Line_No=\"12x\"/>", "Int_Line_No"},
        {"<FCG Int_Line_No=\"1.0\"/>", "Int_Line_No"},
        {"<FCG Int_Line_No=\"+-3\"/>", "Int_Line_No"},
        {"<FCG Int_Line_No=\"2147483648\"/>", "Int_Line_No"},
        {"<FCG/>", "Int_Line_No"},
    };
    for (const auto &c : bad) {
        auto doc = Parse(c.xml);
        // Caught by hand rather than with EXPECT_THROW, because the message has to be examined as
        // well.
        try {
            FCG(doc->first_child()).Get_Int_Line_No();
            ADD_FAILURE() << c.xml << " converted";
        } catch (const DeclarationFormatError &e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    // Blanks around the number and a single leading sign are accepted, up to the largest 32-bit
    // value.
    const struct {
        const char *text;
        int value;
    } good[] = {{"1501", 1501}, {" 12 ", 12}, {"+5", 5}, {"-3", -3}, {"2147483647", 2147483647}};
    for (const auto &c : good) {
        pugi::xml_document doc;
        // The attribute is set directly on a new FC node, which also covers the getter of the
        // other line type.
        doc.append_child("FC").append_attribute("Int_Line_No").set_value(c.text);
        EXPECT_EQ(FC(doc.first_child()).Get_Int_Line_No(), c.value) << c.text;
    }

    // Child values and the other attributes name their element and the page.
    auto doc = Parse(
        "<Attached_Form FormNo=\"SH13\" Ver=\"v\"><FCG Int_Line_No=\"7\"><Cell_Type>x</Cell_Type></FCG>"
        "<FC Int_Line_No=\"9\"><Submitted_AMT>1,5</Submitted_AMT></FC><Table/></Attached_Form>");
    const Attached_Form page(doc->first_child());
    // Returns the error text, or "no error" when the call succeeds, so that a missing exception
    // shows up as a plain mismatch.
    const auto message = [](const std::function<void()> &aCall) {
        try {
            aCall();
        } catch (const DeclarationFormatError &e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The message starts with the page's FormNo, the element and its line number, then names the
    // value and quotes its text, so the place can be found in a long declaration.
    EXPECT_EQ(message([&] { page.Get_FCG().Get_Item(0).Get_Cell_Type(); }), "SH13 FCG 7: Cell_Type \"x\" is not an integer");
    EXPECT_EQ(message([&] { page.Get_FC().Get_Item(0).Get_Submitted_AMT(); }),
              "SH13 FC 9: Submitted_AMT \"1,5\" is not a number");
    EXPECT_EQ(message([&] { page.Get_Ver(); }), "SH13 Attached_Form: Ver \"v\" is not an integer");
    // An absent attribute is reported as missing, unlike one whose text does not convert.
    EXPECT_EQ(message([&] { page.Get_Table().Get_Item(0).Get_ID(); }), "SH13 Table: no ID");
    // The C library's strtod would take nan, inf and 0x10 and turn 1e999 into infinity. The getter
    // must refuse them all, and empty text too.
    for (const char *text : {"nan", "inf", "", "1e999", "0x10"}) {
        page.Get_FC().Get_Item(0).node().child("Submitted_AMT").text().set(text);
        EXPECT_THROW(page.Get_FC().Get_Item(0).Get_Submitted_AMT(), DeclarationFormatError) << text;
    }
}

TEST(DeclarationBinding, HeaderValuesKeepTheirTypes) {
    auto doc = Parse("<DSAssesment><Assessment/></DSAssesment>");
    Assessment a = GetDSAssesment(*doc).Get_Assessment();
    // A registration number of 16 digits, and with the year's two digits after it.
    a.Set_Tax_Payer_No(1234567890123456);
    a.Set_AssessKeyClient(123456789012345625);
    a.Set_Version_No(8);
    a.Set_Tax_Type_No(601);
    a.Set_Mof_Region_No(0);
    a.Set_LegalTypeCode(-1);
    a.Set_AmountToBePaid(TAmount::fromScaled(15000));
    // The sum is slightly more than 0.3 as a double; writing rounds it to four decimals, so
    // exactly 0.3 is read back.
    a.Set_AmountToBeReturned(0.1 + 0.2);
    a.Set_FormTitle(QStringLiteral("تصريح ضريبة الدخل لشركات الأموال"));
    EXPECT_EQ(a.Get_Tax_Payer_No(), 1234567890123456);
    EXPECT_EQ(a.Get_AssessKeyClient(), 123456789012345625);
    EXPECT_EQ(a.Get_Version_No(), 8);
    EXPECT_EQ(a.Get_Tax_Type_No(), 601);
    EXPECT_EQ(a.Get_Mof_Region_No(), 0);
    EXPECT_EQ(a.Get_LegalTypeCode(), -1);
    EXPECT_EQ(a.Get_AmountToBePaid(), 1.5);
    EXPECT_EQ(a.Get_AmountToBeReturned(), 0.3);
    EXPECT_EQ(a.Get_FormTitle(), QStringLiteral("تصريح ضريبة الدخل لشركات الأموال"));
    // The Assessment started empty, so its elements stand in the order of the setter calls. The
    // getters in between found theirs present and added nothing.
    EXPECT_EQ(Text(a.node()),
              "<Assessment><Tax_Payer_No>1234567890123456</Tax_Payer_No><AssessKeyClient>123456789012345625"
              "</AssessKeyClient><Version_No>8</Version_No><Tax_Type_No>601</Tax_Type_No><Mof_Region_No>0"
              "</Mof_Region_No><LegalTypeCode>-1</LegalTypeCode><AmountToBePaid>1.5</AmountToBePaid>"
              "<AmountToBeReturned>0.3</AmountToBeReturned><FormTitle>تصريح ضريبة الدخل لشركات الأموال</FormTitle>"
              "</Assessment>");
    // An integer header value that is empty does not convert.
    auto empty = Parse("<DSAssesment><Assessment><Version_No/></Assessment></DSAssesment>");
    EXPECT_THROW(GetDSAssesment(*empty).Get_Assessment().Get_Version_No(), DeclarationFormatError);
}

}  // namespace
