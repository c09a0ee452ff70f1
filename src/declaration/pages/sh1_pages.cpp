/*
 * Fills the two pages of statement 1 line by line. For SH1P1 the page walk hands over each cell
 * with its line number, kLines gives the recipe for that line, ValueOf turns company or date data
 * into the cell's text, and ProblemOf tests the text as typed and may add a declaration error. A
 * failed test does not hold back the value. SH1P2 needs no recipes: a line number converts
 * straight into a check-list item. The writers at the end register each page's function together
 * with the lines it fills.
 */
#include "declaration/pages/sh1_pages.h"

#include "core/values/strings.h"
#include "declaration/pages/declaration_header.h"
#include "declaration/pages/field_validators.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "reference/cadastral_areas.h"
#include "reference/districts.h"
#include "reference/regions.h"

namespace zel {

namespace {

using Text = const QString CompanyDefinition::*;
using Combo = const ComboChoice CompanyDefinition::*;
using Computed = QString (*)(const ExportContext &);

// Decides which member pointer of Sh1Line ValueOf follows: Text to PhoneDigits read Field,
// ComboText to Cadastral read Choice, Region reads SecondChoice as well, and Computed calls
// Compute. The pointers a source does not use stay null.
enum class Source { Text, Trimmed, PhoneText, PhoneDigits, ComboText, Governorate, District, Region, Cadastral, Computed };
// Any check other than None reads Field, so a checked line needs Field set whatever its source is.
enum class Check { None, Phone, Email, PropertyNumber, PropertySection };

// One line of SH1P1: where its value comes from, the Cell_Type the page gives it (0: the
// template's), and the check of the control's text as typed with its rule text and problem.
struct Sh1Line {
    // The default source goes with a null Compute, so a line has to get its pointers from one of
    // the helpers below before ValueOf may use it.
    Source From = Source::Computed;
    // A pointer to member, not a value: the table is tied to no company, and the text is read from
    // the exported company when the line is filled.
    Text Field = nullptr;
    Combo Choice = nullptr;
    Combo SecondChoice = nullptr;  // the district of a region
    Computed Compute = nullptr;
    int CellType = 0;
    Check Checked = Check::None;
    const char *RuleText = nullptr;
    // Null for the property checks, because ProblemOf has its own fixed wording for those. Phone
    // and e-mail lines must supply it.
    const char *Problem = nullptr;
};

// These helpers fill Sh1Line by position, so reordering or inserting a field in the struct means
// changing each of them.
Sh1Line Plain(Text aField) { return {Source::Text, aField}; }
Sh1Line Value(Computed aCompute) { return {Source::Computed, nullptr, nullptr, nullptr, aCompute}; }
Sh1Line ComboName(Combo aChoice) { return {Source::ComboText, nullptr, aChoice}; }
Sh1Line Place(Source aFrom, Combo aChoice, int aCellType = 0, Combo aDistrict = nullptr) {
    return {aFrom, nullptr, aChoice, aDistrict, nullptr, aCellType};
}
Sh1Line Phone(Source aFrom, Text aField, const char *aRuleText, const char *aProblem) {
    return {aFrom, aField, nullptr, nullptr, nullptr, 0, Check::Phone, aRuleText, aProblem};
}
Sh1Line Email(Text aField, const char *aRuleText) {
    return {Source::Text, aField, nullptr, nullptr, nullptr, 0, Check::Email, aRuleText, "بريد إلكتروني غير صحيح"};
}
// The page gets the trimmed text, while the check starts from the text as typed.
Sh1Line Property(Check aCheck, Text aField, const char *aRuleText) {
    return {Source::Trimmed, aField, nullptr, nullptr, nullptr, 0, aCheck, aRuleText, nullptr};
}

// An option that is not selected is written as "0", not left blank.
QString Mark(bool aSelected) { return aSelected ? QStringLiteral("1") : QStringLiteral("0"); }
bool Reasoned(const CompanyDefinition &c) { return c.TaghyirRdio || c.HalRd || c.MergeRd; }

using C = CompanyDefinition;
using E = const ExportContext &;
const Source kPhone = Source::PhoneText;
const Source kDigits = Source::PhoneDigits;

const LineTable<Sh1Line> kLines = {
    // Identity and representative.
    {1005, Plain(&C::CompName)},
    {1010, Plain(&C::DBRef)},
    {1011, Plain(&C::DBMnName)},
    {1012, Plain(&C::DBMnRef)},
    {1013, Phone(kPhone, &C::DBMandoubTel, "ممثل الشركة القانوني/هاتف", "رقم هاتف غير صحيح")},
    {1014, Plain(&C::DbMnTasjil)},
    {1016, Phone(kPhone, &C::DBMnFax, "ممثل الشركة القانوني/فاكس", "رقم فاكس غير صحيح")},
    {1017, Plain(&C::DBNation)},
    {1090, Plain(&C::DBRegist)},
    {1095, Value(+[](E e) { return e.Dates.Fiscal_Year_from.toString(QStringLiteral("dd/MM/yyyy")); })},
    {1100, Value(+[](E e) { return e.Dates.Fiscal_Year_To.toString(QStringLiteral("dd/MM/yyyy")); })},
    {1115, Value(+[](E e) { return DeclarationYearText(e); })},
    {1120, Value(+[](E) { return QString(); })},
    {1125, Plain(&C::DBRegMalieh)},
    {1350, ComboName(&C::CmbRamez)},
    {1355, ComboName(&C::CmbChakl)},
    // Main address.
    {1015, Place(Source::Governorate, &C::DBMouhafaza)},
    {1020, Place(Source::District, &C::DBCaza)},
    {1025, Place(Source::Region, &C::DBRegion, 0, &C::DBCaza)},
    {1030, Plain(&C::DBRue)},
    {1035, Plain(&C::DBRuette)},
    {1040, Plain(&C::DBBatiment)},
    {1045, Plain(&C::DBEtage)},
    {1046, Place(Source::Cadastral, &C::MINTAKAIKARIYA)},
    {1047, Property(Check::PropertyNumber, &C::IKARNUMBER, "عنوان المركز الرئيسي/رقم العقار")},
    {1048, Property(Check::PropertySection, &C::IKARKISSIM, "عنوان المركز الرئيسي/قسم العقار")},
    {1055, Plain(&C::MAINPBOX)},
    {1060, Plain(&C::DBPbox)},
    {1065, Phone(kPhone, &C::DBPhone1, "عنوان المركز الرئيسي/هاتف1", "رقم هاتف1 غير صحيح")},
    {1070, Phone(kPhone, &C::DBPhone2, "عنوان المركز الرئيسي/هاتف2", "رقم هاتف2 غير صحيح")},
    {1075, Phone(kPhone, &C::DBFax, "عنوان المركز الرئيسي/فاكس", "رقم الفاكس غير صحيح")},
    {1080, Email(&C::EMAIL, "عنوان المركز الرئيسي/بريد إلكتروني")},
    // Second address, the chosen address for notices.
    {1400, Place(Source::Governorate, &C::DBMouhafaza1, 5)},
    {1401, Place(Source::District, &C::DBCasa1, 6)},
    {1402, Place(Source::Region, &C::DBReg1, 6, &C::DBCasa1)},
    {1403, Plain(&C::DBRue1)},
    {1404, Plain(&C::DBRuette1)},
    {1405, Place(Source::Cadastral, &C::MINTAKAIKARIYA2, 6)},
    {1406, Property(Check::PropertyNumber, &C::IKARNUMBER2, "محل الاقامة المختار للتبليغ/رقم العقار")},
    {1407, Property(Check::PropertySection, &C::IkarKissimNbr2, "محل الاقامة المختار للتبليغ/قسم العقار")},
    {1408, Plain(&C::DBBat1)},
    {1409, Plain(&C::DBEtage1)},
    {1410, Phone(kDigits, &C::DBScndTel1, "محل الاقامة المختار للتبليغ/هاتف1", "رقم هاتف1 غير صحيح")},
    {1411, Phone(kDigits, &C::DbScndTel2, "محل الاقامة المختار للتبليغ/هاتف2", "رقم هاتف2 غير صحيح")},
    {1412, Phone(kDigits, &C::DBScndFax, "محل الاقامة المختار للتبليغ/فاكس", "رقم الفاكس غير صحيح")},
    {1413, Plain(&C::DBScndPBox)},
    {1414, Plain(&C::DBPReg1)},
    {1415, Email(&C::EMAIL2, "محل الاقامة المختار للتبليغ/بريد إلكتروني")},
    // Persons.
    {1081, Plain(&C::BARIDBNAME)},
    {1082, Plain(&C::BARIDBREF)},
    {1083, Phone(kPhone, &C::BARIDTEL, "الشخص المكلف بتبليغ البريد/هاتف", "رقم هاتف غير صحيح")},
    {1084, Phone(kPhone, &C::BARIDFAX, "الشخص المكلف بتبليغ البريد/فاكس", "رقم فاكس غير صحيح")},
    {1416, Plain(&C::DBRepName)},
    {1417, Plain(&C::REPREF)},
    {1418, Phone(kPhone, &C::DBRepTel, "رئيس مجلس الادارة/أو المدير العام/هاتف", "رقم هاتف غير صحيح")},
    {1419, Phone(kPhone, &C::DBRepFax, "رئيس مجلس الادارة/أو المدير العام/فاكس", "رقم فاكس غير صحيح")},
    {1420, Plain(&C::DBMourakebName)},
    {1421, Plain(&C::MOURAKIBTASJIL)},
    {1422, Plain(&C::DBMKRef)},
    {1423, Phone(kPhone, &C::DBmourakibTel, "مفوّض المراقبة الأساسي/هاتف", "رقم هاتف غير صحيح")},
    {1424, Plain(&C::DBMour1Name)},
    {1425, Plain(&C::MOURAKIBTASJIL1)},
    {1426, Plain(&C::DBMour1Ref)},
    {1427, Phone(kPhone, &C::DBMour1Tel, "مفوّض المراقبة الاضافي/هاتف", "رقم هاتف غير صحيح")},
    {1200, Plain(&C::TahdirName)},
    {1210, Plain(&C::Tahdirref)},
    {1250, Phone(kPhone, &C::Tahdirtel, "الشخص الذي ساهم بتحضير التصريح/هاتف", "رقم هاتف غير صحيح")},
    {1255, Phone(kPhone, &C::Tahdirfax, "الشخص الذي ساهم بتحضير التصريح/فاكس", "رقم فاكس غير صحيح")},
    // Activity and options.
    {1450, Plain(&C::MAINACTIVITY)},
    {1428, Plain(&C::DBMainAct1)},
    {1429, Plain(&C::ActPerc1)},
    {1430, Plain(&C::DBMainAct2)},
    {1431, Plain(&C::ActPer2)},
    {1432, Plain(&C::DBMainAct3)},
    {1433, Plain(&C::ActPer3)},
    {1434, Value(+[](E e) { return Mark(e.Company.IsAutomatic); })},
    {1451, Value(+[](E e) { return Mark(!e.Company.IsAutomatic); })},
    {1435, Value(+[](E e) { return e.Company.IsAutomatic ? e.Company.ProgName : QString(); })},
    {1436, Value(+[](E e) { return e.Company.IsAutomatic ? e.Company.ProgSup : QString(); })},
    {1437, Value(+[](E e) { return e.Company.IsAutomatic ? e.Company.ProgRegist : QString(); })},
    {1438, Value(+[](E e) { return Mark(e.Company.TrueShare); })},
    {1452, Value(+[](E e) { return Mark(e.Company.NoShare); })},
    {1439, Value(+[](E e) { return Mark(e.Company.YesExclude); })},
    {1453, Value(+[](E e) { return Mark(e.Company.NoExclude); })},
    {1440, Value(+[](E e) { return Mark(e.Company.GrossRadio); })},
    {1454, Value(+[](E e) { return Mark(e.Company.DetailRadio); })},
    {1455, Value(+[](E e) { return Mark(e.Company.DetailRadio && e.Company.GrossRadio); })},
    {1441, Value(+[](E e) { return e.Company.GrossRadio ? e.Company.WholePerc : QString(); })},
    {1442, Value(+[](E e) { return e.Company.DetailRadio ? e.Company.DetPerc : QString(); })},
    {1443, Value(+[](E e) { return Mark(e.Company.LastTasRadio); })},
    {1456, Value(+[](E e) { return Mark(!e.Company.LastTasRadio); })},
    {1444, Value(+[](E e) { return Mark(e.Company.MergeRd); })},
    {1457, Value(+[](E e) { return Mark(e.Company.HalRd); })},
    {1458, Value(+[](E e) { return Mark(e.Company.TaghyirRdio); })},
    {1445, Value(+[](E e) { return Mark(e.Company.LastTasRadio && !Reasoned(e.Company)); })},
    {1459, Value(+[](E e) { return Reasoned(e.Company) ? QString() : e.Company.DBWhy; })},
};

QString ValueOf(const Sh1Line &aLine, const ExportContext &aExport) {
    const CompanyDefinition &c = aExport.Company;
    switch (aLine.From) {
    case Source::Text: return c.*aLine.Field;
    case Source::Trimmed: return TrimBlanks(c.*aLine.Field);
    case Source::PhoneText: return PhoneTextOrEmpty(c.*aLine.Field);
    case Source::PhoneDigits: return PhoneDigitsOrEmpty(c.*aLine.Field);
    case Source::ComboText: return (c.*aLine.Choice).text;
    // The list position counts from 0 and the page's number from 1, so the first entry gives "1"
    // and an index of -1 would give "0".
    case Source::Governorate: return QString::number((c.*aLine.Choice).itemIndex + 1);
    case Source::District: return QString::number(DistrictCode((c.*aLine.Choice).text));
    // A region is looked up by its own text together with its district's, so a Region line without
    // SecondChoice would dereference a null member pointer.
    case Source::Region: return QString::number(RegionCode((c.*aLine.Choice).text, (c.*aLine.SecondChoice).text));
    case Source::Cadastral: return QString::number(CadastralAreaNumber((c.*aLine.Choice).text));
    // Computed lines receive the whole export and not just the company, since 1095, 1100 and 1115
    // need the declaration's dates.
    case Source::Computed: return aLine.Compute(aExport);
    }
    return QString();
}

// The problem of the control's text under the line's check; empty when it passes.
QString ProblemOf(const Sh1Line &aLine, const CompanyDefinition &aCompany) {
    static const QString fillIn = QStringLiteral("يرجى تعبئة هذه الخانة");
    static const QString numeric = QStringLiteral("should be numeric");
    // Has to come before Field is followed: combo and computed lines are unchecked and have a null
    // Field.
    if (aLine.Checked == Check::None) return QString();
    const QString &typed = aCompany.*aLine.Field;
    switch (aLine.Checked) {
    case Check::Phone: return IsValidPhoneNumber(typed) ? QString() : QString::fromUtf8(aLine.Problem);
    // The two validators answer opposite questions: the phone one returns true for good text, the
    // e-mail one for bad text.
    case Check::Email: return IsInvalidEmail(typed) ? QString::fromUtf8(aLine.Problem) : QString();
    case Check::PropertyNumber:
    case Check::PropertySection: {
        const QString trimmed = TrimBlanks(typed);
        // A property field that is empty or holds only blanks is a problem in its own right, with
        // a request to fill it in.
        if (trimmed.isEmpty()) return fillIn;
        // Only the property number refuses a plain zero here. The comparison uses the trimmed
        // text, so " 0 " is refused too, while a section of "0" goes on to the parser.
        if (aLine.Checked == Check::PropertyNumber && trimmed == QLatin1String("0")) return numeric;
        return ParseWholeNumber(typed) ? QString() : numeric;
    }
    case Check::None: break;
    }
    return QString();
}

void FillSh1P1Line(PageContext &aContext, FCG &aCell, int aLineNo) {
    const Sh1Line *line = kLines.Find(aLineNo);
    // A line without a recipe gets no value, type or check from here.
    if (!line) return;
    // 0 stands for no override, so the call is skipped and the cell keeps its type. Only the
    // second address's place lines, 1400 to 1402 and 1405, carry a type.
    if (line->CellType) aCell.Set_Cell_Type(line->CellType);
    aCell.Set_Cell_Value(ValueOf(*line, aContext.Export()));
    const QString problem = ProblemOf(*line, aContext.Export().Company);
    // RuleText is converted only once a problem exists, so the null it holds on unchecked lines is
    // never used. The line number goes into the error as text.
    if (!problem.isEmpty())
        aContext.AddDeclarationError(kStatement1Label, QString::fromUtf8(line->RuleText), problem,
                                     QString::number(aLineNo));
}

// The ticks of check-list items 1 to 30; item 0 ("ش  1") has no line.
constexpr int kFirstAttachedLine = 1501;
// Inclusive, so 1501 to 1530 are exactly thirty lines, one for each item.
constexpr int kLastAttachedLine = 1530;

std::vector<int> AttachedLines() {
    std::vector<int> lines;
    for (int n = kFirstAttachedLine; n <= kLastAttachedLine; ++n) lines.push_back(n);
    return lines;
}

}  // namespace

void ExportSh1P1(PageContext &aContext, Attached_Form aForm) {
    WalkCellLines(aForm, CellReset::Empty, [&](FCG &aCell, int aLineNo) { FillSh1P1Line(aContext, aCell, aLineNo); });
}

void ExportSh1P2(PageContext &aContext, Attached_Form aForm) {
    WalkCellLines(aForm, CellReset::Empty, [&](FCG &aCell, int aLineNo) {
        if (aLineNo >= kFirstAttachedLine && aLineNo <= kLastAttachedLine)
            aCell.Set_Cell_Value(Mark(aContext.Export().Ticked(aLineNo - 1500)));
    });
}

const PageWriter &ExportSh1P1Writer() {
    // Built on the first call and kept, so the returned reference stays valid afterwards. It reads
    // kLines, which therefore has to be constructed before that call.
    static const PageWriter w = PageWriter(QStringLiteral("SH1P1"), &ExportSh1P1).WithCellLines(kLines);
    return w;
}

const PageWriter &ExportSh1P2Writer() {
    // AttachedLines uses the same two bounds as the test in ExportSh1P2, so the registered lines
    // and the filled ones stay in step.
    static const PageWriter w = PageWriter(QStringLiteral("SH1P2"), &ExportSh1P2).WithCellLines(AttachedLines());
    return w;
}

}  // namespace zel
