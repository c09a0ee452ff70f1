// The company-definition file: its lines and bytes, reading it back, odd files and the address restore.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "app/company/company_definition_file.h"
#include "filled_definition.h"
#include "app/company/definition_lists.h"
#include "reference/cadastral_areas.h"
#include "reference/districts.h"
#include "reference/regions.h"
#include "support/scripted_prompts.h"

using namespace zel;
using zel::test::Filled;

namespace {

// A file with the given tag lines between the header and the closing lines.
QStringList FileWith(const QStringList &aTagLines) {
    // Tag lines come in pairs: the opening tag alone on one line, then the value with its closing
    // tag on the next. Code "Q" and name "Name" are fixed here, so tests can expect them back.
    return QStringList{"<?xml version=\"1.0\" standalone='yes' ?>", "<ZELVANAEXPORT>", "<ZELVANACOMPANYDEFINITION>",
                       "<CODE>Q</CODE>", "<NAME>Name</NAME>"} +
           aTagLines + QStringList{"</ZELVANACOMPANYDEFINITION>", "</ZELVANAEXPORT>"};
}

// aCurrent is what the form held before the reading; button fields whose tag is missing keep their
// value from it. EXPECT is used because gtest's ASSERT macros need a function that returns void.
CompanyDefinition Parse(const QStringList &aLines, const CompanyDefinition &aCurrent = {}) {
    const DefinitionReadResult result = ParseCompanyDefinition(aLines, "Q", aCurrent);
    EXPECT_TRUE(result.valid);
    return result.definition;
}

}  // namespace

TEST(CompanyDefinitionFile, LinesInWriteOrder) {
    const QStringList lines = CompanyDefinitionLines(Filled());
    // Five header lines, two lines for each of 97 tags and two closing lines make 201. It is an
    // ASSERT because the at() calls below would index past the end of a shorter list.
    ASSERT_EQ(lines.size(), 5 + 2 * 97 + 2);
    EXPECT_EQ(lines.mid(0, 5), QStringList({"<?xml version=\"1.0\" standalone='yes' ?>", "<ZELVANAEXPORT>",
                                            "<ZELVANACOMPANYDEFINITION>", "<CODE>ACME</CODE>",
                                            QString::fromUtf8("<NAME>شركة أكمي  </NAME>")}));
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"</ZELVANACOMPANYDEFINITION>", "</ZELVANAEXPORT>"}));
    // The tag order other programs and earlier files rely on.
    const QStringList order = QString(
        "COMPTYPE REGISTNUM MALIEH REGMALIEH MOFUSERID REF NATIONALITY RAMEZ CHAKL MOUHAFAZA CAZA REGION RUE "
        "RUETTE MINTAKAIKARIYA IKARNUMBER BATIMENT ETAGE MAINFAX MAINPBOX PBOXREGION MAINADRTEL MAINADRTEL1 EMAIL "
        "MOUHAFAZA1 CAZA1 REGION1 RUE1 RUETTE1 MINTAKAIKARIYA2 IKARNUMBER2 BATIMENT1 ETAGE1 SECONDFAX SECONDPBOX "
        "PBOXREGION1 SECONDTEL1 SECONDTEL2 EMAIL2 MAINACTIVITY MAINACT1 MAINACT2 MAINACT3 MAINACT1PER MAINACT2PER "
        "MAINACT3PER SHARE EXCLUDETAX SALEMTHD SALERETPER SALEWHLPER LASTTASA WHY OTHER WHYLASTTASA INVSETED "
        "INVSESTNAME INVESTREGIST INVESTTEL SYMBOL MANDOUBREF MANDOUBNAME MANDOUBTASJIL MANDOUBTEL MANDOUBFAX "
        "TAHDIRNAME Tahdirref Tahdirfax Tahdirtel REPREFSIFA REPREF REPNAME REPTEL REPFAX MOURAKIBNAME "
        "MOURAKIBTASJIL MOURAKIBREF MOURAKIBTEL BARIDBNAME BARIDBREF BARIDTEL BARIDFAX MOUR1NAME MOURAKIBTASJIL1 "
        "MOUR1REF MOUR1TEL MOUKALLAF TASJILSHAKHSIY EXNASHAT ISAUTOMATIC PROGSUP PROGNAME PROGREGIST IKARKISSIM "
        "IKARKISSIMNBR2 CURRENCY CCVALUE").split(' ');
    ASSERT_EQ(order.size(), 97);
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(lines.at(5 + 2 * i), "<" + order.at(i) + ">");
        EXPECT_TRUE(lines.at(6 + 2 * i).endsWith("</" + order.at(i) + ">"));
    }
    // Gives the line after the opening tag. For a tag that is not there indexOf returns -1, so the
    // XML header at index 0 comes back and the comparison fails instead of reading out of range.
    // Case counts, hence "Tahdirtel" below.
    const auto valueOf = [&lines](const char *tag) { return lines.at(lines.indexOf(QString("<%1>").arg(tag)) + 1); };
    EXPECT_EQ(valueOf("COMPTYPE"), "C</COMPTYPE>");
    EXPECT_EQ(valueOf("CURRENCY"), "146</CURRENCY>");
    EXPECT_EQ(valueOf("RUETTE"), "</RUETTE>");  // an empty value is the closing tag alone
    // An empty phone is not an empty text: it is written as the blank input mask, two blanks, a
    // dash and six blanks.
    EXPECT_EQ(valueOf("MAINADRTEL1"), "  -      </MAINADRTEL1>");
    EXPECT_EQ(valueOf("MALIEH"), QString::fromUtf8("دائرة كبار المكلفين</MALIEH>"));
    EXPECT_EQ(valueOf("SALEMTHD"), "B</SALEMTHD>");
    EXPECT_EQ(valueOf("WHY"), "I</WHY>");
    EXPECT_EQ(valueOf("OTHER"), "No</OTHER>");
    EXPECT_EQ(valueOf("SYMBOL"), "16</SYMBOL>");
    EXPECT_EQ(valueOf("ISAUTOMATIC"), "Yes</ISAUTOMATIC>");
    // The tab inside the value is written as it stands, and it survives the reading too, unlike
    // the other control characters.
    EXPECT_EQ(valueOf("PBOXREGION"), QString::fromUtf8("بيروت\t</PBOXREGION>"));
    EXPECT_EQ(valueOf("Tahdirtel"), "70-123456</Tahdirtel>");

    CompanyDefinition none;
    // Index 6 is the value line of the first tag, COMPTYPE. With no type chosen it holds just the
    // closing tag, while a currency without a selection is written as -1.
    EXPECT_EQ(CompanyDefinitionLines(none).at(6), "</COMPTYPE>");
    EXPECT_EQ(CompanyDefinitionLines(none).at(CompanyDefinitionLines(none).indexOf("<CURRENCY>") + 1), "-1</CURRENCY>");
}

TEST(CompanyDefinitionFile, BytesAreCodePage1256WithCrLf) {
    // The Chinese character has no place in code page 1256 and becomes "?", while the euro sign
    // has one, 0x80. The last line gets its CR LF as well.
    const QByteArray bytes = EncodeDefinitionLines({QString::fromUtf8("ليرة"), "a\tb", QString::fromUtf8("中€")});
    EXPECT_EQ(bytes, QByteArray("\xE1\xED\xD1\xC9\r\na\tb\r\n?\x80\r\n"));
    // Control characters are dropped on reading: no value of the definition may carry one.
    EXPECT_EQ(DecodeDefinitionLines(bytes), QStringList({QString::fromUtf8("ليرة"), "a\tb", "?€"}));
    // The length 21 is given because the bytes hold a NUL, at which the constructor would
    // otherwise stop. The literal is split after \x01 since a following "b" would be taken as one
    // more hex digit.
    EXPECT_EQ(DecodeDefinitionLines(QByteArray("<NAME>a\x01" "b\x1f\x00</NAME>\r\nx", 21)),
              QStringList({"<NAME>ab</NAME>", "x"}));
    // A byte-order mark selects the Unicode forms; each line is then held as the code page holds it.
    EXPECT_EQ(DecodeDefinitionLines("\xEF\xBB\xBF" + QString::fromUtf8("ليرة\r\n中").toUtf8()),
              QStringList({QString::fromUtf8("ليرة"), "?"}));
    const QString utf16Text = QString::fromUtf8("<A>\nليرة");
    QByteArray utf16("\xFF\xFE", 2);
    // size() counts 16-bit units, so the byte count is twice that. The two bytes in front are the
    // little-endian mark, which has to agree with the order utf16() gives on the machine.
    utf16.append(reinterpret_cast<const char *>(utf16Text.utf16()), utf16Text.size() * 2);
    EXPECT_EQ(DecodeDefinitionLines(utf16), QStringList({"<A>", QString::fromUtf8("ليرة")}));
    // CR, LF and CR LF all end a line; the last line ends without one too.
    EXPECT_EQ(DecodeDefinitionLines("a\rb\nc\r\n\r\nd"), QStringList({"a", "b", "c", "", "d"}));
}

TEST(CompanyDefinitionFile, WriteReadWriteGivesTheSameBytes) {
    QTemporaryDir root;
    // The file is named after the last part of the folder, so ACME here leads to ACME/ACME.XML. It
    // is also the code of Filled(), which the comparison of whole definitions below depends on.
    const QString folder = root.path() + "/ACME";
    ASSERT_TRUE(QDir().mkpath(folder));
    const CompanyDefinition written = Filled();
    QString error;
    ASSERT_TRUE(WriteCompanyDefinitionFile(folder, written, &error)) << error.toStdString();
    QFile file(folder + "/ACME.XML");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    // The same QFile is opened again after the second write, and open() fails on a file that is
    // still open.
    file.close();
    EXPECT_TRUE(first.startsWith("<?xml version=\"1.0\" standalone='yes' ?>\r\n<ZELVANAEXPORT>\r\n"));

    // Reading starts from a blank definition, so a value lost in the file cannot be covered up by
    // one that was there before.
    const DefinitionReadResult read = ReadCompanyDefinition(folder, CompanyDefinition());
    ASSERT_TRUE(read.valid);
    // Comparing the lines first shows which tag differs. The comparison after it also covers
    // fields that have no tag of their own.
    EXPECT_EQ(CompanyDefinitionLines(read.definition), CompanyDefinitionLines(written));
    EXPECT_EQ(read.definition, written);  // every control comes back as it was, radio partners too
    EXPECT_TRUE(test::scriptedPrompts().all().empty());

    ASSERT_TRUE(WriteCompanyDefinitionFile(folder, read.definition, &error));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The second write goes over the existing file. Bytes left from the first one, or lines added
    // after them, would show up here.
    EXPECT_EQ(file.readAll(), first);
}

TEST(CompanyDefinitionFile, WritingFailsWithAReason) {
    QString error;
    EXPECT_FALSE(WriteCompanyDefinitionFile("/nonexistent/folder", Filled(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CompanyDefinitionFile, OddValuesReadWithoutHarm) {
    // Starting from a filled definition makes it possible to tell a field that was emptied from
    // one that was left alone.
    CompanyDefinition before = Filled();
    const CompanyDefinition d = Parse(FileWith({
        "<UNKNOWN>", "x</UNKNOWN>",
        "<CURRENCY>", "2.5</CURRENCY>",  // not a whole number: no selection, and reading goes on
        "<CCVALUE>", "1500</CCVALUE>",
        "<registnum>", "77</REGISTNUM>",  // an opening tag in any case; the closing tag removed in its own case
        "<REF>", "r</ref>",
        "<SHARE>", "No</SHARE>",
        "<SYMBOL>", "13</SYMBOL>",
        "<WHY>", "H</WHY>",
        "<COMPTYPE>", "c</COMPTYPE>",  // letters are exact: the type stays
    }), before);
    EXPECT_EQ(d.currency, -1);
    EXPECT_EQ(d.CounterValue, "1500");
    EXPECT_EQ(d.DBRegist, "77");
    // Closing tags are matched by exact case, so "</ref>" is not recognised and stays in the value
    // as plain text.
    EXPECT_EQ(d.DBRef, "r</ref>");
    EXPECT_EQ(d.CmbCompType, before.CmbCompType);
    EXPECT_EQ(d.CompName, "Name");
    EXPECT_EQ(d.DBCode, "Q");
    // "No" unchecks TrueShare without checking its partner.
    EXPECT_FALSE(d.TrueShare);
    EXPECT_FALSE(d.NoShare);
    // Both share buttons are unchecked now, and the writer still gives "No", so the tag follows
    // TrueShare and not its partner.
    EXPECT_EQ(CompanyDefinitionLines(d).at(CompanyDefinitionLines(d).indexOf("<SHARE>") + 1), "No</SHARE>");
    // Radio buttons of one group: checking one unchecks the others.
    EXPECT_TRUE(d.RdBtn13);
    // Filled() comes with symbol 16, as the write test shows. Reading 13 therefore has to clear a
    // button that was checked, not just set a new one.
    EXPECT_FALSE(d.RdBtn16 || d.RdBtn11);
    EXPECT_TRUE(d.HalRd);
    EXPECT_FALSE(d.MergeRd || d.TaghyirRdio || d.otherRD);
    // Tags missing from the file: texts and lists emptied, buttons left as they were.
    EXPECT_EQ(d.DBMouhafaza1, ComboChoice());
    EXPECT_EQ(d.DBCasa1, ComboChoice());
    EXPECT_EQ(d.DBScndTel1, kEmptyPhoneText);
    EXPECT_EQ(d.OwnerTel, "");
    // A missing tag says nothing about a button, so the value from the definition passed in is
    // carried over.
    EXPECT_EQ(d.IsManual, before.IsManual);
    EXPECT_EQ(d.GrossRadio, before.GrossRadio);

    // Blanks around the number are ignored. 0 is the first currency and a real choice, while 163
    // lies outside the list and gives -1, the same as text that is no number.
    const std::pair<const char *, int> currencies[] = {{" 82 ", 82}, {"163", -1}, {"-1", -1}, {"abc", -1}, {"0", 0}};
    for (const auto &[value, index] : currencies)
        EXPECT_EQ(Parse(FileWith({"<CURRENCY>", QString(value) + "</CURRENCY>"})).currency, index) << value;
}

TEST(CompanyDefinitionFile, TruncatedFilesReadWithoutACrash) {
    // The marker as the last line: no name line, no tags.
    DefinitionReadResult result = ParseCompanyDefinition({"<ZELVANACOMPANYDEFINITION>"}, "Q", Filled());
    // The marker line alone makes the file valid, whatever is missing after it. The texts of
    // Filled() are still cleared, so nothing of the previous company remains in them.
    EXPECT_TRUE(result.valid);
    EXPECT_EQ(result.definition.CompName, "");
    EXPECT_EQ(result.definition.DBRegist, "");
    EXPECT_EQ(result.definition.currency, -1);
    // A tag on the last line reads as an empty value.
    result = ParseCompanyDefinition({"<ZELVANACOMPANYDEFINITION>", "", "<NAME>N</NAME>", "<EMAIL>"}, "Q", Filled());
    // The blank line stands where the code line would be, and the name is still found on the line
    // below it.
    EXPECT_EQ(result.definition.CompName, "N");
    EXPECT_EQ(result.definition.EMAIL, "");
    result = ParseCompanyDefinition({}, "Q", Filled());
    // With no lines there is no marker, and the result is invalid.
    EXPECT_FALSE(result.valid);
}

TEST(CompanyDefinitionFile, PhoneValuesOnReading) {
    // Digits are put into the mask of two, a dash and six, and other characters are dropped: "01
    // 234/567" gives "01-234567". A short number is padded with blanks, so "5" becomes "5 -      "
    // and the result is nine characters long in each case.
    const std::pair<const char *, const char *> phones[] = {
        {"01234567", "01-234567"}, {"01 234/567", "01-234567"}, {"01-234567", "01-234567"},
        {"  -      ", "  -      "}, {"", "  -      "}, {"5", "5 -      "},
    };
    for (const auto &[value, shown] : phones)
        EXPECT_EQ(Parse(FileWith({"<MAINFAX>", QString(value) + "</MAINFAX>"})).DBFax, shown) << value;
    // The investment owner's phone is a plain text: only the dash is added.
    const std::pair<const char *, const char *> owner[] = {
        {"01234567", "01-234567"}, {"01 23/4567", "01- 23/4567"}, {"0-1", "0-1"}, {"7", "7"}};
    // The dash goes in after the second character and the rest stays: "01 23/4567" keeps its blank
    // and slash. A text that has a dash already, such as "0-1", or is shorter than two characters
    // is unchanged.
    for (const auto &[value, text] : owner)
        EXPECT_EQ(Parse(FileWith({"<INVESTTEL>", QString(value) + "</INVESTTEL>"})).OwnerTel, text) << value;
    // Two characters are enough for the dash, even with nothing to follow it, and they need not be
    // digits.
    EXPECT_EQ(FormatPhoneText("ab"), "ab-");
    EXPECT_EQ(FormatPhoneText("a"), "a");
}

TEST(CompanyDefinitionFile, AddressChoicesFollowTheListsAboveThem) {
    // The names are taken from the reference lists by index, so the expected item indexes below
    // hold whatever the spelling in the lists.
    const QString beirut = GovernorateNames().at(0);
    const QString mountLebanon = GovernorateNames().at(1);
    const QString metn = DistrictNames(1).at(1);
    const QString region = RegionNames(Address::HeadOffice, 1, 1).at(4);
    const CompanyDefinition d = Parse(FileWith({
        "<MOUHAFAZA>", mountLebanon + "</MOUHAFAZA>",
        "<CAZA>", metn + "</CAZA>",
        "<REGION>", region + "</REGION>",
        "<MOUHAFAZA1>", beirut + "</MOUHAFAZA1>",
        "<CAZA1>", metn + "</CAZA1>",  // a district of another governorate is no item of the list
        "<REGION1>", region + "</REGION1>",
        "<MALIEH>", "nowhere</MALIEH>",
        "<RAMEZ>", "9</RAMEZ>",
    }));
    // A choice is the item's index together with its text. The district is looked up among those
    // of governorate 1, and the region among those of district 1 in it.
    EXPECT_EQ(d.DBMouhafaza, (ComboChoice{1, mountLebanon}));
    EXPECT_EQ(d.DBCaza, (ComboChoice{1, metn}));
    EXPECT_EQ(d.DBRegion, (ComboChoice{4, region}));
    EXPECT_EQ(d.MINTAKAIKARIYA, ComboChoice());
    EXPECT_EQ(d.DBMouhafaza1, (ComboChoice{0, beirut}));
    EXPECT_EQ(d.DBCasa1, ComboChoice());
    // The region itself exists, but with no district chosen above it there is no list to find it
    // in, so it is dropped as well.
    EXPECT_EQ(d.DBReg1, ComboChoice());
    EXPECT_EQ(d.DBMalieh, ComboChoice());
    // The index is the position in the list and not the number shown: "9" is item 7.
    EXPECT_EQ(d.CmbRamez, (ComboChoice{7, "9"}));
    EXPECT_EQ(d.CmbChakl, ComboChoice());
}

TEST(CompanyDefinitionFile, MarkerLineInAnyCaseButWhole) {
    QTemporaryDir root;
    // Writes the folder with its file named after it and returns the path without a closing
    // separator, which the lookup of the file name depends on. The QFile is closed on return, so
    // the bytes are on disk before the path is used.
    const auto make = [&root](const char *name, const QByteArray &content) {
        const QString folder = root.path() + "/" + name;
        QDir().mkpath(folder);
        QFile file(folder + "/" + name + ".XML");
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return folder;
    };
    EXPECT_TRUE(IsCompanyFolder(make("A", "<?xml?>\r\n<zelvanaCompanyDefinition>\r\n")));
    // The marker counts without a line end after it.
    EXPECT_TRUE(IsCompanyFolder(make("B", "<ZELVANACOMPANYDEFINITION>")) );
    // A path ending in a separator has no last part of its own to name the file.
    EXPECT_FALSE(IsCompanyFolder(root.path() + "/B/"));
    // A blank before the marker is enough to refuse it: the line has to match whole, apart from
    // letter case.
    EXPECT_FALSE(IsCompanyFolder(make("C", " <ZELVANACOMPANYDEFINITION>\r\n")));
    EXPECT_FALSE(IsCompanyFolder(make("D", "<ZELVANAEXPORT>\r\n")));
    EXPECT_FALSE(IsCompanyFolder(root.path() + "/none"));

    // Reading a folder without the marker says so and changes only the code.
    const CompanyDefinition before = Filled();
    // Uses folder D from above, which has the export header but not the marker.
    const DefinitionReadResult result = ReadCompanyDefinition(root.path() + "/D", before);
    EXPECT_FALSE(result.valid);
    CompanyDefinition expected = before;
    // The code comes from the folder's name, so it is set even when the file is refused.
    expected.DBCode = "D";
    EXPECT_EQ(result.definition, expected);
    // The list holds exactly one message, so the IsCompanyFolder checks above told the user
    // nothing; only the reading does.
    EXPECT_EQ(test::scriptedPrompts().texts(test::RecordedPrompt::Message),
              QStringList({"this is not a valid file to be imported"}));
}

TEST(CompanyDefinitionFile, AddressCombosAreRestoredInListOrder) {
    // Records the calls in order, because the order is what matters: each list depends on the
    // choice above it, so it must be filled after that choice and before an item is selected in
    // it.
    struct Recorder : AddressComboTarget {
        QStringList calls;
        QString tag(Address a) { return a == Address::HeadOffice ? "main " : "second "; }
        void selectGovernorate(Address a, const ComboChoice &c) override { calls << tag(a) + "governorate " + QString::number(c.itemIndex); }
        void fillDistrictList(Address a) override { calls << tag(a) + "fill districts"; }
        void selectDistrict(Address a, const ComboChoice &c) override { calls << tag(a) + "district " + QString::number(c.itemIndex); }
        void fillRegionList(Address a) override { calls << tag(a) + "fill regions"; }
        void selectRegion(Address a, const ComboChoice &c) override { calls << tag(a) + "region " + QString::number(c.itemIndex); }
        void fillCadastralAreaList(Address a) override { calls << tag(a) + "fill areas"; }
        void selectCadastralArea(Address a, const ComboChoice &c) override { calls << tag(a) + "area " + QString::number(c.itemIndex); }
    } recorder;
    ApplyAddressChoices(Filled(), recorder);
    EXPECT_EQ(recorder.calls,
              QStringList({"main governorate 1", "main fill districts", "main district 2", "main fill regions",
                           "main region 5", "main fill areas", "main area 3", "second governorate 2",
                           "second fill districts", "second district 1", "second fill regions", "second region 0",
                           "second fill areas", "second area 1"}));
}

TEST(CompanyDefinitionFile, TheMarkerIsFoundInEveryEncodingTheReaderTakes) {
    QTemporaryDir root;
    const auto make = [&root](const char *name, const QByteArray &content) {
        const QString folder = root.path() + "/" + name;
        QDir().mkpath(folder);
        QFile file(folder + "/" + name + ".XML");
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return folder;
    };
    // The marker is in mixed case and the name is Arabic, so the encodings really give different
    // bytes.
    const QString text = QStringLiteral("<?xml?>\r\n<ZELVANAEXPORT>\r\n<ZelvanaCompanyDefinition>\r\n<NAME>شركة</NAME>\r\n");
    // By default these encoders write no byte-order mark, so the cases below put it in front
    // themselves.
    QStringEncoder le(QStringConverter::Utf16LE), be(QStringConverter::Utf16BE);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"LE", QByteArray("\xFF\xFE") + QByteArray(le(text))},
        {"BE", QByteArray("\xFE\xFF") + QByteArray(be(text))},
        {"UTF8", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"CP", EncodeDefinitionLines(text.split("\r\n"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = make(c.name, c.bytes);
        // The quick check and the full reading must accept the same files; otherwise a company
        // could be offered that then cannot be read.
        EXPECT_TRUE(IsCompanyFolder(folder));
        EXPECT_TRUE(ReadCompanyDefinition(folder, {}).valid) << "the reader agrees";
    }
}

TEST(CompanyDefinitionFile, AFileOverOneMebibyteIsNoCompanyAndIsNotRead) {
    QTemporaryDir root;
    const QString folder = root.path() + "/BIG";
    QDir().mkpath(folder);
    QFile file(folder + "/BIG.XML");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<ZELVANACOMPANYDEFINITION>\r\n<NAME>Big</NAME>\r\n");
    // The start of the file is a proper definition and the rest is blanks, so its size is the only
    // ground for refusing it.
    file.write(QByteArray(2 * 1024 * 1024, ' '));
    file.close();
    EXPECT_FALSE(IsCompanyFolder(folder));
    const DefinitionReadResult result = ReadCompanyDefinition(folder, {});
    EXPECT_FALSE(result.valid);
    // "Big" stands near the start of the file, and an empty name shows that not even that part was
    // taken over.
    EXPECT_TRUE(result.definition.CompName.isEmpty());

    // Just within the limit it still is one.
    ASSERT_TRUE(file.resize(kMaxDefinitionFileSize));
    // The file has been cut to exactly the limit, so the limit itself is still allowed.
    EXPECT_TRUE(IsCompanyFolder(folder));
}
