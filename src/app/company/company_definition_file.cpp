/*
 * Turns a company definition into lines of tagged text in code page 1256 and back again. One tag
 * table drives both directions: the writer puts each opening tag on a line of its own with the
 * value and closing tag on the next, and the reader finds the opening line and takes the one below
 * it. Values are applied in table order because the address lists depend on choices already read.
 * Reading starts from the caller's current definition, so what the file does not settle can keep
 * its earlier value. A last step replays the address choices into the combo boxes in that same
 * dependent order.
 */
#include "app/company/company_definition_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <vector>

#include "app/company/definition_lists.h"
#include "core/company/company.h"
#include "core/values/messages.h"
#include "platform/system/codepage.h"
#include "reference/cadastral_areas.h"
#include "reference/districts.h"
#include "reference/regions.h"

namespace zel {

namespace {

// Selects the branch in WrittenValue, ApplyFound and ApplyMissing, so a new kind has to be
// considered in all three. InvestTel differs from Phone in that it is not masked and becomes an
// empty text when its tag is missing.
enum class Kind { Text, Phone, InvestTel, CompType, Combo, YesNo, SaleMethod, Why, Symbol, Currency };
enum class List { None, Malieh, Ramez, Chakl, Governorate, District, Region, CadastralArea };

using TextField = QString CompanyDefinition::*;
using ComboField = ComboChoice CompanyDefinition::*;
using Flag = bool CompanyDefinition::*;

// Only the member pointer that the kind uses is set; the others stay null and must not be
// followed. Company type, sale method, reason, symbol and currency carry no pointer, since their
// branches name the fields directly.
struct Tag {
    const char *name;
    Kind kind;
    TextField text = nullptr;
    ComboField combo = nullptr;
    List list = List::None;
    Address address = Address::HeadOffice;
    Flag flag = nullptr;
};

Tag TextTag(const char *aName, TextField aField) { return {aName, Kind::Text, aField}; }
Tag PhoneTag(const char *aName, TextField aField) { return {aName, Kind::Phone, aField}; }
Tag ComboTag(const char *aName, ComboField aField, List aList, Address aAddress = Address::HeadOffice) {
    return {aName, Kind::Combo, nullptr, aField, aList, aAddress};
}
Tag YesNoTag(const char *aName, Flag aFlag) { return {aName, Kind::YesNo, nullptr, nullptr, List::None, {}, aFlag}; }
Tag OtherTag(const char *aName, Kind aKind) { return {aName, aKind}; }

using D = CompanyDefinition;
constexpr Address kHead = Address::HeadOffice;
constexpr Address kNotice = Address::Notification;

// The tags in write order; reading takes them in the same order.
const std::vector<Tag> &Tags() {
    // Within each address the governorate must come before the district, and both before the
    // region and cadastral area: ComboItems picks the later lists by the indexes of the earlier
    // choices. Moving REGION above CAZA would look the region up under the district held before
    // the read.
    static const std::vector<Tag> tags = {
        OtherTag("COMPTYPE", Kind::CompType),
        TextTag("REGISTNUM", &D::DBRegist),
        ComboTag("MALIEH", &D::DBMalieh, List::Malieh),
        TextTag("REGMALIEH", &D::DBRegMalieh),
        TextTag("MOFUSERID", &D::MOFUserID),
        TextTag("REF", &D::DBRef),
        TextTag("NATIONALITY", &D::DBNation),
        ComboTag("RAMEZ", &D::CmbRamez, List::Ramez),
        ComboTag("CHAKL", &D::CmbChakl, List::Chakl),
        ComboTag("MOUHAFAZA", &D::DBMouhafaza, List::Governorate, kHead),
        ComboTag("CAZA", &D::DBCaza, List::District, kHead),
        ComboTag("REGION", &D::DBRegion, List::Region, kHead),
        TextTag("RUE", &D::DBRue),
        TextTag("RUETTE", &D::DBRuette),
        ComboTag("MINTAKAIKARIYA", &D::MINTAKAIKARIYA, List::CadastralArea, kHead),
        TextTag("IKARNUMBER", &D::IKARNUMBER),
        TextTag("BATIMENT", &D::DBBatiment),
        TextTag("ETAGE", &D::DBEtage),
        PhoneTag("MAINFAX", &D::DBFax),
        TextTag("MAINPBOX", &D::MAINPBOX),
        TextTag("PBOXREGION", &D::DBPbox),
        PhoneTag("MAINADRTEL", &D::DBPhone1),
        PhoneTag("MAINADRTEL1", &D::DBPhone2),
        TextTag("EMAIL", &D::EMAIL),
        ComboTag("MOUHAFAZA1", &D::DBMouhafaza1, List::Governorate, kNotice),
        ComboTag("CAZA1", &D::DBCasa1, List::District, kNotice),
        ComboTag("REGION1", &D::DBReg1, List::Region, kNotice),
        TextTag("RUE1", &D::DBRue1),
        TextTag("RUETTE1", &D::DBRuette1),
        ComboTag("MINTAKAIKARIYA2", &D::MINTAKAIKARIYA2, List::CadastralArea, kNotice),
        TextTag("IKARNUMBER2", &D::IKARNUMBER2),
        TextTag("BATIMENT1", &D::DBBat1),
        TextTag("ETAGE1", &D::DBEtage1),
        PhoneTag("SECONDFAX", &D::DBScndFax),
        TextTag("SECONDPBOX", &D::DBScndPBox),
        TextTag("PBOXREGION1", &D::DBPReg1),
        PhoneTag("SECONDTEL1", &D::DBScndTel1),
        PhoneTag("SECONDTEL2", &D::DbScndTel2),
        TextTag("EMAIL2", &D::EMAIL2),
        TextTag("MAINACTIVITY", &D::MAINACTIVITY),
        TextTag("MAINACT1", &D::DBMainAct1),
        TextTag("MAINACT2", &D::DBMainAct2),
        TextTag("MAINACT3", &D::DBMainAct3),
        TextTag("MAINACT1PER", &D::ActPerc1),
        TextTag("MAINACT2PER", &D::ActPer2),
        TextTag("MAINACT3PER", &D::ActPer3),
        YesNoTag("SHARE", &D::TrueShare),
        YesNoTag("EXCLUDETAX", &D::YesExclude),
        OtherTag("SALEMTHD", Kind::SaleMethod),
        TextTag("SALERETPER", &D::DetPerc),
        TextTag("SALEWHLPER", &D::WholePerc),
        YesNoTag("LASTTASA", &D::LastTasRadio),
        OtherTag("WHY", Kind::Why),
        YesNoTag("OTHER", &D::otherRD),
        TextTag("WHYLASTTASA", &D::DBWhy),
        YesNoTag("INVSETED", &D::RdInvestYes),
        TextTag("INVSESTNAME", &D::OwnerName),
        TextTag("INVESTREGIST", &D::OwnerRegist),
        {"INVESTTEL", Kind::InvestTel, &D::OwnerTel},
        OtherTag("SYMBOL", Kind::Symbol),
        TextTag("MANDOUBREF", &D::DBMnRef),
        TextTag("MANDOUBNAME", &D::DBMnName),
        TextTag("MANDOUBTASJIL", &D::DbMnTasjil),
        PhoneTag("MANDOUBTEL", &D::DBMandoubTel),
        PhoneTag("MANDOUBFAX", &D::DBMnFax),
        TextTag("TAHDIRNAME", &D::TahdirName),
        TextTag("Tahdirref", &D::Tahdirref),
        PhoneTag("Tahdirfax", &D::Tahdirfax),
        PhoneTag("Tahdirtel", &D::Tahdirtel),
        TextTag("REPREFSIFA", &D::DBRepRef),
        TextTag("REPREF", &D::REPREF),
        TextTag("REPNAME", &D::DBRepName),
        PhoneTag("REPTEL", &D::DBRepTel),
        PhoneTag("REPFAX", &D::DBRepFax),
        TextTag("MOURAKIBNAME", &D::DBMourakebName),
        TextTag("MOURAKIBTASJIL", &D::MOURAKIBTASJIL),
        TextTag("MOURAKIBREF", &D::DBMKRef),
        PhoneTag("MOURAKIBTEL", &D::DBmourakibTel),
        TextTag("BARIDBNAME", &D::BARIDBNAME),
        TextTag("BARIDBREF", &D::BARIDBREF),
        PhoneTag("BARIDTEL", &D::BARIDTEL),
        PhoneTag("BARIDFAX", &D::BARIDFAX),
        TextTag("MOUR1NAME", &D::DBMour1Name),
        TextTag("MOURAKIBTASJIL1", &D::MOURAKIBTASJIL1),
        TextTag("MOUR1REF", &D::DBMour1Ref),
        PhoneTag("MOUR1TEL", &D::DBMour1Tel),
        TextTag("MOUKALLAF", &D::DBMoukallafName),
        TextTag("TASJILSHAKHSIY", &D::DBTasjilShkhsiy),
        TextTag("EXNASHAT", &D::Nashat),
        YesNoTag("ISAUTOMATIC", &D::IsAutomatic),
        TextTag("PROGSUP", &D::ProgSup),
        TextTag("PROGNAME", &D::ProgName),
        TextTag("PROGREGIST", &D::ProgRegist),
        TextTag("IKARKISSIM", &D::IKARKISSIM),
        TextTag("IKARKISSIMNBR2", &D::IkarKissimNbr2),
        OtherTag("CURRENCY", Kind::Currency),
        TextTag("CCVALUE", &D::CounterValue),
    };
    return tags;
}

// Radio buttons that share a group: checking one unchecks the others, unchecking one checks none.
const std::vector<std::vector<Flag>> &RadioGroups() {
    static const std::vector<std::vector<Flag>> groups = {
        {&D::IsAutomatic, &D::IsManual},
        {&D::TrueShare, &D::NoShare},
        {&D::YesExclude, &D::NoExclude},
        {&D::LastTasRadio, &D::NotLastTasRadio},
        {&D::TaghyirRdio, &D::HalRd, &D::MergeRd, &D::otherRD},
        {&D::RdInvestYes, &D::RdInvestNo},
        {&D::RdBtn11, &D::RdBtn12, &D::RdBtn13, &D::RdBtn14, &D::RdBtn15, &D::RdBtn16, &D::RdBtn17},
    };
    return groups;
}

// A flag that belongs to no group is simply set. Unchecking touches that flag alone, so reading
// "No" for SHARE clears TrueShare and leaves NoShare as it was.
void SetRadio(CompanyDefinition &aDef, Flag aFlag, bool aChecked) {
    if (aChecked)
        for (const auto &group : RadioGroups())
            if (std::find(group.begin(), group.end(), aFlag) != group.end())
                for (Flag other : group) aDef.*other = false;
    // Has to follow the loop, which clears the whole group including aFlag itself.
    aDef.*aFlag = aChecked;
}

// The position gives the number in the file, 11 + index: RdBtn11 is written as "11" and RdBtn17 as
// "17". The loops over this array count to 7 and must change with it.
const Flag kSymbols[] = {&D::RdBtn11, &D::RdBtn12, &D::RdBtn13, &D::RdBtn14, &D::RdBtn15, &D::RdBtn16, &D::RdBtn17};

QString YesNo(bool aValue) { return aValue ? QStringLiteral("Yes") : QStringLiteral("No"); }

// The counterpart of ApplyFound: a code returned here must be one that is understood there. An
// empty result still produces a tag with an empty value, which the reader treats as found, not
// missing.
QString WrittenValue(const CompanyDefinition &d, const Tag &aTag) {
    switch (aTag.kind) {
    case Kind::Text:
    case Kind::Phone:
    case Kind::InvestTel:
        return d.*aTag.text;
    case Kind::Combo:
        return (d.*aTag.combo).text;
    case Kind::CompType: {
        // A type without a letter is written as an empty value, and ApplyFound then keeps the type
        // the definition already had.
        const QChar letter = CompanyTypeLetter(d.CmbCompType);
        return letter.isNull() ? QString() : QString(letter);
    }
    case Kind::YesNo:
        return YesNo(d.*aTag.flag);
    case Kind::SaleMethod:
        // Both flags are tested first; otherwise a company with both would be written as "G" and
        // lose DetailRadio on the next read.
        if (d.GrossRadio && d.DetailRadio) return QStringLiteral("B");
        if (d.GrossRadio) return QStringLiteral("G");
        if (d.DetailRadio) return QStringLiteral("D");
        return {};
    // otherRD gives no letter here, because the OTHER tag carries it as Yes or No.
    case Kind::Why:
        if (d.TaghyirRdio) return QStringLiteral("T");
        if (d.HalRd) return QStringLiteral("H");
        if (d.MergeRd) return QStringLiteral("I");
        return {};
    case Kind::Symbol:
        for (int i = 0; i < 7; ++i)
            if (d.*kSymbols[i]) return QString::number(11 + i);
        return {};
    case Kind::Currency:
        // An unselected currency is written as "-1", which ReadCurrency turns back into -1 because
        // it is below the range.
        return QString::number(d.currency);
    }
    return {};
}

// The items a combo holds once the fillers above it have run for the choices already read.
QStringList ComboItems(const CompanyDefinition &d, const Tag &aTag) {
    const bool head = aTag.address == Address::HeadOffice;
    // The indexes come from the definition being filled, not from the file, so the lists follow
    // what was actually matched. For REGION1 they are those of DBMouhafaza1 and DBCasa1.
    const int governorate = (head ? d.DBMouhafaza : d.DBMouhafaza1).itemIndex;
    const int district = (head ? d.DBCaza : d.DBCasa1).itemIndex;
    switch (aTag.list) {
    case List::Malieh: return MaliehItems();
    case List::Ramez: return RamezItems();
    case List::Chakl: return ChaklItems();
    case List::Governorate: return GovernorateNames();
    case List::District: return DistrictNames(governorate);
    case List::Region: return RegionNames(aTag.address, governorate, district);
    case List::CadastralArea: return CadastralAreaNames(aTag.address, governorate, district);
    case List::None: break;
    }
    return {};
}

// A drop-down list shows an item or nothing: the first item equal to the value in any letter case.
ComboChoice FindItem(const QStringList &aItems, const QString &aValue) {
    // The result carries the list's own spelling, so a value that differs only in case is
    // normalised on reading. A value that matches no item is dropped for a default ComboChoice.
    for (qsizetype i = 0; i < aItems.size(); ++i)
        if (aItems.at(i).compare(aValue, Qt::CaseInsensitive) == 0) return {int(i), aItems.at(i)};
    return {};
}

// Blanks and slashes go first so that the dash falls after the second digit: "01 / 234567" becomes
// "01234567", then "01-234567", and is then masked. A number that already has a dash keeps it
// where it is.
QString ReadPhone(QString aValue) {
    aValue.remove(QLatin1Char(' ')).remove(QLatin1Char('/'));
    if (!aValue.contains(QLatin1Char('-'))) aValue = FormatPhoneText(aValue);
    return MaskedPhoneText(aValue);
}

// A value that is not a whole number, or no item of the list, leaves the currency unselected.
int ReadCurrency(const QString &aValue) {
    bool ok = false;
    const int index = aValue.trimmed().toInt(&ok, 10);
    // The ok test matters because toInt gives 0 on failure: without it "abc" would select the
    // first currency.
    return ok && index >= 0 && index < kCurrencyCount ? index : -1;
}

// Runs when the opening tag was found, even if the value is empty. What an unusable value does
// depends on the kind: texts take it as it is, combos lose their choice, and the company type
// keeps its former value.
void ApplyFound(CompanyDefinition &d, const Tag &aTag, const QString &aValue) {
    switch (aTag.kind) {
    case Kind::Text: d.*aTag.text = aValue; break;
    case Kind::Phone: d.*aTag.text = ReadPhone(aValue); break;
    case Kind::InvestTel:
        d.*aTag.text = aValue.contains(QLatin1Char('-')) ? aValue : FormatPhoneText(aValue);
        break;
    case Kind::CompType:
        // Only a single letter with a known index is taken, so an empty or longer value cannot
        // disturb the current type.
        if (aValue.size() == 1 && CompanyTypeIndex(aValue.at(0)) >= 0) d.CmbCompType = CompanyTypeIndex(aValue.at(0));
        break;
    // The list is built at this moment from the choices already stored in d, which is why the
    // table order matters.
    case Kind::Combo: d.*aTag.combo = FindItem(ComboItems(d, aTag), aValue); break;
    // The comparison is exact: "yes", an empty value or other text unchecks the flag.
    case Kind::YesNo: SetRadio(d, aTag.flag, aValue == QLatin1String("Yes")); break;
    case Kind::SaleMethod:
        // "B" sets both flags. They are assigned directly rather than through SetRadio because
        // they do not exclude each other.
        d.GrossRadio = aValue == QLatin1String("G") || aValue == QLatin1String("B");
        d.DetailRadio = aValue == QLatin1String("D") || aValue == QLatin1String("B");
        break;
    case Kind::Why:
        // At most one of the three calls checks a button, and the unchecking ones leave the rest
        // alone. With "H" the second call clears the group and sets HalRd, and the third only
        // clears MergeRd. An empty value clears these three and leaves otherRD to the OTHER tag,
        // which comes later in the table.
        SetRadio(d, &D::TaghyirRdio, aValue == QLatin1String("T"));
        SetRadio(d, &D::HalRd, aValue == QLatin1String("H"));
        SetRadio(d, &D::MergeRd, aValue == QLatin1String("I"));
        break;
    case Kind::Symbol:
        // For "13" the call with i = 2 checks RdBtn13 and the later calls uncheck only their own
        // buttons. A value outside 11 to 17 leaves all seven unchecked.
        for (int i = 0; i < 7; ++i) SetRadio(d, kSymbols[i], aValue == QString::number(11 + i));
        break;
    case Kind::Currency:
        // A blank value keeps the currency already in the definition, whereas a missing tag or an
        // invalid number sets it to -1.
        if (!aValue.trimmed().isEmpty()) d.currency = ReadCurrency(aValue);
        break;
    }
}

// Clears what the caller's definition held in these fields, so that texts, telephones and combo
// choices of the earlier company do not show up in one whose file lacks the tag.
void ApplyMissing(CompanyDefinition &d, const Tag &aTag) {
    switch (aTag.kind) {
    case Kind::Text:
    case Kind::InvestTel: d.*aTag.text = QString(); break;
    case Kind::Phone: d.*aTag.text = kEmptyPhoneText; break;
    case Kind::Combo: d.*aTag.combo = ComboChoice(); break;
    case Kind::Currency: d.currency = -1; break;
    default: break;  // check boxes, radio buttons and the company type stay as they are
    }
}

}  // namespace

// The file bears the same name as its folder when aCode is the folder's name, as
// ReadCompanyDefinition assumes: folder "C1" is expected to hold "C1.XML".
QString CompanyDefinitionFilePath(const QString &aFolder, const QString &aCode) {
    return aFolder + QLatin1Char('/') + aCode + QStringLiteral(".XML");
}

// "03123456" becomes "03-123456", and a text of fewer than two characters is returned unchanged.
// An existing dash is not noticed, so a second pass would give "03--123456"; the readers here test
// for a dash before calling.
QString FormatPhoneText(const QString &aText) {
    if (aText.size() < 2) return aText;
    return aText.left(2) + QLatin1Char('-') + aText.mid(2);
}

QStringList CompanyDefinitionLines(const CompanyDefinition &aDef) {
    // The order of these lines is part of the format: the reader takes the name two lines below
    // the marker, so with the marker at index 2, CODE must stay at 3 and NAME at 4. CODE itself is
    // not read back; the folder name supplies the code.
    QStringList lines = {
        QStringLiteral("<?xml version=\"1.0\" standalone='yes' ?>"),
        QStringLiteral("<ZELVANAEXPORT>"),
        QString::fromLatin1(kCompanyDefinitionMarker),
        QStringLiteral("<CODE>") + aDef.DBCode.trimmed() + QStringLiteral("</CODE>"),
        QStringLiteral("<NAME>") + aDef.CompName + QStringLiteral("</NAME>"),
    };
    for (const Tag &tag : Tags()) {
        const QString name = QString::fromLatin1(tag.name);
        // The opening tag must stand alone on its line, because the reader looks for a line equal
        // to it and takes the following line as the value.
        lines << QLatin1Char('<') + name + QLatin1Char('>');
        lines << WrittenValue(aDef, tag) + QStringLiteral("</") + name + QLatin1Char('>');
    }
    lines << QStringLiteral("</ZELVANACOMPANYDEFINITION>") << QStringLiteral("</ZELVANAEXPORT>");
    return lines;
}

QByteArray EncodeDefinitionLines(const QStringList &aLines) {
    QByteArray bytes;
    for (const QString &line : aLines) bytes += UnicodeToCp1256(line) + "\r\n";
    return bytes;
}

bool WriteCompanyDefinitionFile(const QString &aFolder, const CompanyDefinition &aDef, QString *aError) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the previous definition intact. It does not create the folder, which must
    // already exist.
    QSaveFile file(CompanyDefinitionFilePath(aFolder, aDef.DBCode.trimmed()));
    const QByteArray bytes = EncodeDefinitionLines(CompanyDefinitionLines(aDef));
    // A short write counts as a failure: commit is then skipped and the temporary file is
    // discarded when the object goes out of scope.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    if (aError) *aError = file.errorString();
    return false;
}

// Works on lines alone, without touching the disk. When the marker is absent the result is the
// caller's definition with nothing but the code replaced.
DefinitionReadResult ParseCompanyDefinition(const QStringList &aLines, const QString &aFolderName,
                                            const CompanyDefinition &aCurrent) {
    DefinitionReadResult result;
    result.definition = aCurrent;
    CompanyDefinition &d = result.definition;
    d.DBCode = aFolderName;

    // The first line equal to each text in any letter case.
    QHash<QString, qsizetype> firstLine;
    for (qsizetype i = aLines.size() - 1; i >= 0; --i) firstLine.insert(aLines.at(i).toCaseFolded(), i);
    const auto marker = firstLine.constFind(QString::fromLatin1(kCompanyDefinitionMarker).toCaseFolded());
    if (marker == firstLine.constEnd()) return result;
    result.valid = true;

    // The name is taken by position, two lines below the marker.
    const qsizetype nameLine = *marker + 2;
    // A file that ends before this line gives an empty name instead of reading past the list.
    d.CompName = nameLine < aLines.size() ? aLines.at(nameLine) : QString();
    d.CompName.remove(QStringLiteral("<NAME>")).remove(QStringLiteral("</NAME>"));

    for (const Tag &tag : Tags()) {
        const QString name = QString::fromLatin1(tag.name);
        // The lookup does not depend on where the tag stands in the file, so a file listing REGION
        // before CAZA is still applied in the order the combos need.
        const auto found = firstLine.constFind((QLatin1Char('<') + name + QLatin1Char('>')).toCaseFolded());
        if (found == firstLine.constEnd()) {
            ApplyMissing(d, tag);
            continue;
        }
        // An opening tag on the very last line has no value below it and counts as found with an
        // empty value.
        QString value = *found + 1 < aLines.size() ? aLines.at(*found + 1) : QString();
        value.remove(QStringLiteral("</") + name + QLatin1Char('>'));
        ApplyFound(d, tag, value);
    }
    return result;
}

DefinitionReadResult ReadCompanyDefinition(const QString &aFolder, const CompanyDefinition &aCurrent) {
    // Cleaning removes a trailing slash, without which fileName would be empty: "/data/C1/" has to
    // yield the code "C1".
    const QString folder = QDir::cleanPath(aFolder);
    const QString code = QFileInfo(folder).fileName();
    QStringList lines;
    QFile file(CompanyDefinitionFilePath(folder, code));
    // A file larger than any definition is no company's: it is not read into memory.
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxDefinitionFileSize) {
        // Asks for one byte beyond the limit, so a file that grew after the size test is
        // recognised as too large and dropped rather than parsed cut short.
        const QByteArray bytes = file.read(kMaxDefinitionFileSize + 1);
        if (bytes.size() <= kMaxDefinitionFileSize) lines = DecodeDefinitionLines(bytes);
    }
    // Also runs when nothing could be read: with no lines there is no marker, so a missing,
    // unreadable or oversized file takes the same path as one of another format.
    DefinitionReadResult result = ParseCompanyDefinition(lines, code, aCurrent);
    if (!result.valid)
        ShowAppMessage(CompanyDefinitionTooLarge(folder) ? DefinitionTooLargeMessage()
                                                         : QStringLiteral("this is not a valid file to be imported"));
    return result;
}

// Each list is filled after the choices it depends on and before its own item is selected,
// following the dependencies in ComboItems. Selecting a district before fillDistrictList would
// address the list of the previous governorate. The two addresses are handled one after the other
// and share no choices.
void ApplyAddressChoices(const CompanyDefinition &aDef, AddressComboTarget &aTarget) {
    struct Combos { Address address; const ComboChoice &governorate, &district, &region, &cadastral; };
    for (const Combos &c : {Combos{Address::HeadOffice, aDef.DBMouhafaza, aDef.DBCaza, aDef.DBRegion, aDef.MINTAKAIKARIYA},
                            Combos{Address::Notification, aDef.DBMouhafaza1, aDef.DBCasa1, aDef.DBReg1,
                                   aDef.MINTAKAIKARIYA2}}) {
        aTarget.selectGovernorate(c.address, c.governorate);
        aTarget.fillDistrictList(c.address);
        aTarget.selectDistrict(c.address, c.district);
        aTarget.fillRegionList(c.address);
        aTarget.selectRegion(c.address, c.region);
        aTarget.fillCadastralAreaList(c.address);
        aTarget.selectCadastralArea(c.address, c.cadastral);
    }
}

}  // namespace zel
