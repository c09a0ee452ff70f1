// The completeness check of the company definition, by company type, and the percentage rules.
#include <gtest/gtest.h>

#include <functional>

#include "core/company/company_definition.h"
#include "core/company/company_definition_check.h"

using namespace zel;

namespace {

// The index is 0 whatever the text, which is enough because the check goes by the text: a row in
// kCases sets the index to -1 and still passes.
ComboChoice Choice(const char *aText) { return {0, QString::fromUtf8(aText)}; }

// A definition every company type accepts.
CompanyDefinition Complete() {
    // Fills enough for all six company types to pass and leaves the rest at the defaults of
    // CompanyDefinition, on which the tests depend too. DBMalieh is not set here, so its default
    // has to count as filled, and the program fields are required only because the definition
    // starts out automatic. When the check gains a required field, give it a value here, or the
    // rows that expect a pass will fail.
    CompanyDefinition d;
    d.DBCode = "X";
    d.CompName = "Company";
    d.DBRegist = "1234";
    d.MOFUserID = "user";
    d.DBRegMalieh = "r";
    d.DBRef = "ref";
    d.DBNation = "n";
    d.ProgName = "p";
    d.ProgSup = "s";
    d.ProgRegist = "9";
    d.DBMnRef = "m";
    d.DBMnName = "m";
    d.DbMnTasjil = "1";
    d.DBMandoubTel = "01-234567";
    d.DBMnFax = "01-234567";
    d.TahdirName = "t";
    d.Tahdirref = "1";
    d.Tahdirtel = "01-234567";
    d.Tahdirfax = "01-234567";
    d.DBRepName = "r";
    d.REPREF = "1";
    d.DBRepTel = "01-234567";
    d.DBMourakebName = "a";
    d.MOURAKIBTASJIL = "1";
    d.DBMKRef = "1";
    d.DBmourakibTel = "01-234567";
    d.BARIDBNAME = "b";
    d.BARIDTEL = "01-234567";
    d.BARIDFAX = "01-234567";
    d.BARIDBREF = "1";
    d.DBMouhafaza = d.DBMouhafaza1 = Choice("بيروت");
    d.DBCaza = d.DBCasa1 = Choice("بيروت");
    d.DBRegion = d.DBReg1 = Choice("region");
    d.MINTAKAIKARIYA = d.MINTAKAIKARIYA2 = Choice("area");
    d.IKARNUMBER = d.IKARNUMBER2 = "12";
    d.IKARKISSIM = d.IkarKissimNbr2 = "3";
    d.DBRue = d.DBRue1 = d.DBRuette = d.DBRuette1 = "street";
    d.DBBatiment = d.DBBat1 = "b";
    d.DBEtage = d.DBEtage1 = "2";
    d.MAINPBOX = d.DBScndPBox = "1100";
    d.DBPhone1 = d.DBPhone2 = d.DBScndTel1 = "01-234567";
    d.EMAIL = d.EMAIL2 = "a@b.c";
    d.DBMainAct1 = "trade";
    return d;
}

// One change to a complete definition and the failure it must cause. When failsFor is empty the
// change is harmless for every type, and the last four texts are not looked at. Otherwise control
// names the first field reported, while tab and page say where it is found; page is empty where
// only a tab is reported.
struct Case {
    const char *name;
    const char *failsFor;  // company types that report the failure; the others pass
    std::function<void(CompanyDefinition &)> change;
    const char *control;
    const char *message;
    const char *tab;
    const char *page;
};

// Rows that break two fields fix the order of the check: with name and registration both blank,
// CompName is reported, and a blank DBMnRef comes before a blank governorate. Others sit on a
// boundary. Floor 2147483648 is one more than a signed 32-bit number holds, while -1 passes. Sales
// of 60 and 41 make 101, over the limit of 100. " 123456789 " has eleven characters but nine
// digits, so blanks around a registration number do not count, and a tenth digit is refused.
const Case kCases[] = {
    {"code blank", "ABCJMH", [](auto &d) { d.DBCode = "  "; }, "DBCode", " لا يمكن ترك رمز الشركة فارغاً",
     "CompSelectSheet", "GenInfoSheet"},
    {"name before registration", "ABCJMH", [](auto &d) { d.CompName = ""; d.DBRegist = ""; }, "CompName",
     "لا يمكن ترك إسم الشركة فارغاً", "CompSelectSheet", ""},
    {"registration blank", "ABCJMH", [](auto &d) { d.DBRegist = " "; }, "DBRegist",
     "لا يمكن ترك رقم التسجيل فارغاً", "CompSelectSheet", ""},
    {"ministry user id, type C only", "C", [](auto &d) { d.MOFUserID = ""; }, "MOFUserID",
     " لا يمكن ترك هذه الخانة فارغة", "Ta3rifTabSheet", "GenInfoSheet"},
    {"finance office", "ABCJH", [](auto &d) { d.DBMalieh = {}; }, "DBMalieh", "لا يمكن ترك الوحدة المالية فارغاً",
     "Ta3rifTabSheet", "GenInfoSheet"},
    {"program name while automatic", "ABCJH", [](auto &d) { d.ProgName = ""; }, "ProgName",
     "لا يمكن ترك خانة اسم البرنامج فارغة", "Ta3rifTabSheet", "GenInfoSheet"},
    {"program fields not needed when manual", "",
     [](auto &d) { d.IsAutomatic = false; d.IsManual = true; d.ProgName = d.ProgSup = d.ProgRegist = ""; }, "", "",
     "", ""},
    {"representatives before the address", "ABCJH", [](auto &d) { d.DBMnRef = ""; d.DBMouhafaza = {}; },
     "DBMnRef", "لا يمكن ترك خانة الصفة لممثل الشركة فارغة", "PresentSheet", ""},
    {"untouched phone mask", "ABCJH", [](auto &d) { d.DBMandoubTel = kEmptyPhoneText; }, "DBMandoubTel",
     "لا يمكن ترك خانة الهاتف لممثل الشركة فارغة", "PresentSheet", ""},
    {"preparer's registration", "ABCJH", [](auto &d) { d.Tahdirref = ""; }, "Tahdirref",
     "لا يمكن ترك خانةالشخص الذي ساهم بتحضير التصريح فارغة", "PresentSheet", ""},
    {"company representative where shown", "BCH", [](auto &d) { d.DBRepName = ""; }, "DBRepName",
     "لا يمكن ترك خانة الإسم فارغة", "PresentSheet", ""},
    {"representative's fax not required", "", [](auto &d) { d.DBRepFax = kEmptyPhoneText; }, "", "", "", ""},
    {"principal auditor for every type but M", "ABCJH", [](auto &d) { d.DBMKRef = ""; }, "DBMKRef",
     "لا يمكن ترك خانةالرقم في النقابة فارغة", "PresentSheet", ""},
    {"mail contact where shown", "BCJH", [](auto &d) { d.BARIDBNAME = ""; }, "BARIDBNAME",
     "لا يمكن ترك خانة الإسم الكامل فارغة", "PresentSheet", ""},
    {"second auditor not checked", "", [](auto &d) { d.DBMour1Name = ""; d.DBMour1Tel = kEmptyPhoneText; }, "",
     "", "", ""},
    {"governorate", "ABCJH", [](auto &d) { d.DBMouhafaza = {}; }, "DBMouhafaza", "لا يمكن ترك خانة المحافظة فارغة",
     "Ta3rifTabSheet", "AddressSheet"},
    {"second cadastral number with a letter, before the region", "ABCJH",
     [](auto &d) { d.IKARNUMBER2 = "12a"; d.DBRegion = {}; }, "IKARNUMBER2", "Should contains only numbers",
     "Ta3rifTabSheet", "AddressSheet"},
    {"blank cadastral number is no number", "ABCJH", [](auto &d) { d.IKARNUMBER = ""; }, "IKARNUMBER",
     "Should contains only numbers", "Ta3rifTabSheet", "AddressSheet"},
    {"cadastral section blank", "ABCJH", [](auto &d) { d.IKARKISSIM = " "; }, "IKARKISSIM",
     "لا يمكن ترك خانة قسم العقار لعنوان المركز الرئيسي فارغة", "Ta3rifTabSheet", "AddressSheet"},
    {"floor below ground passes", "", [](auto &d) { d.DBEtage = "-1"; }, "", "", "", ""},
    {"floor with a letter", "ABCJH", [](auto &d) { d.DBEtage = "2b"; }, "DBEtage", "Should contains only numbers",
     "Ta3rifTabSheet", "AddressSheet"},
    {"floor beyond 32 bits", "ABCJH", [](auto &d) { d.DBEtage = "2147483648"; }, "DBEtage",
     "Should contains only numbers", "Ta3rifTabSheet", "AddressSheet"},
    {"P.O. box with a dash", "ABCJH", [](auto &d) { d.MAINPBOX = "11-22"; }, "MAINPBOX",
     "Should contains only numbers", "Ta3rifTabSheet", "AddressSheet"},
    {"second phone of the main office", "ABCJH", [](auto &d) { d.DBPhone2 = " - "; }, "DBPhone2",
     "لا يمكن ترك خانة الهاتف فارغة", "Ta3rifTabSheet", "AddressSheet"},
    {"notification region", "ABCJH", [](auto &d) { d.DBReg1 = {}; }, "DBReg1", "لا يمكن ترك خانة منطقة-بلدة فارغة",
     "Ta3rifTabSheet", "AddressSheet"},
    {"a combo text alone is a choice", "", [](auto &d) { d.DBReg1.itemIndex = -1; }, "", "", "", ""},
    {"notification second phone and faxes not required", "",
     [](auto &d) { d.DbScndTel2 = d.DBScndFax = d.DBFax = kEmptyPhoneText; }, "", "", "", ""},
    {"notification e-mail", "ABCJH", [](auto &d) { d.EMAIL2 = ""; }, "EMAIL2",
     "لا يمكن ترك خانةالبريد الالكتروني فارغة", "Ta3rifTabSheet", "AddressSheet"},
    {"main activity where shown", "ABC", [](auto &d) { d.DBMainAct1 = ""; }, "DBMainAct1",
     "لا يمكن ترك خانة نشاط الشركة الأساسي فارغة", "Ta3rifTabSheet", "CompDetSheet"},
    {"sale percentages over 100", "ABCJH", [](auto &d) { d.WholePerc = "60"; d.DetPerc = "41"; }, "WholePerc",
     "لا يمكن أن تكون النسب أكبر من 100 الرجاء أعادة ادخال النسب", "Ta3rifTabSheet", "CompDetSheet"},
    {"reason of the last declaration", "ABCJH",
     [](auto &d) { d.LastTasRadio = true; d.NotLastTasRadio = false; d.DBWhy = " "; }, "DBWhy",
     "لا يمكن ترك هذه الخانة فارغة", "Ta3rifTabSheet", "CompDetSheet"},
    {"a named reason needs no text", "",
     [](auto &d) { d.LastTasRadio = true; d.HalRd = true; d.DBWhy = ""; }, "", "", "", ""},
    // Registration numbers print in nine boxes: a longer one is refused, naming the limit.
    {"company registration of ten digits", "ABCJMH", [](auto &d) { d.DBRegist = "1234567890"; }, "DBRegist",
     "لا يمكن أن يتجاوز رقم التسجيل 9 أرقام", "CompSelectSheet", ""},
    {"nine digits and blanks fit", "", [](auto &d) { d.DBRegist = " 123456789 "; d.DbMnTasjil = "123456789"; }, "", "", "", ""},
    {"representative's registration of sixteen digits, before the address", "ABCJH",
     [](auto &d) { d.DbMnTasjil = "1234567890123456"; d.DBMouhafaza = {}; }, "DbMnTasjil",
     "لا يمكن أن يتجاوز رقم التسجيل 9 أرقام", "PresentSheet", ""},
    {"auditor's registration", "ABCJH", [](auto &d) { d.MOURAKIBTASJIL = "1234567890"; }, "MOURAKIBTASJIL",
     "لا يمكن أن يتجاوز رقم التسجيل 9 أرقام", "PresentSheet", ""},
    {"second auditor's registration where shown", "CH", [](auto &d) { d.MOURAKIBTASJIL1 = "1234567890"; }, "MOURAKIBTASJIL1",
     "لا يمكن أن يتجاوز رقم التسجيل 9 أرقام", "PresentSheet", ""},
    {"program supplier's registration while automatic", "ABCJH", [](auto &d) { d.ProgRegist = "1234567890"; }, "ProgRegist",
     "لا يمكن أن يتجاوز رقم التسجيل 9 أرقام", "Ta3rifTabSheet", "GenInfoSheet"},
    {"union numbers keep sixteen digits", "", [](auto &d) { d.DBMKRef = d.DBMour1Ref = "1234567890123456"; }, "", "", "", ""},
};

}  // namespace

// The baseline for the table below: if this fails, look at Complete() first, since the rows there
// change one complete definition at a time. No zeroed fields means that the default percentages
// are not blank.
TEST(CompanyDefinitionCheck, CompleteDefinitionPassesEveryType) {
    for (const char type : {'A', 'B', 'C', 'J', 'M', 'H'}) {
        const DefinitionCheckResult result = CheckCompanyDefinition(Complete(), QLatin1Char(type));
        EXPECT_TRUE(result.passed) << type << " " << result.control.toStdString();
        EXPECT_TRUE(result.zeroedFields.isEmpty());
    }
}

TEST(CompanyDefinitionCheck, FirstFailingFieldByCompanyType) {
    for (const Case &c : kCases) {
        // Each row starts from a fresh definition, so changes do not pile up, and the same changed
        // definition then goes through all six types.
        CompanyDefinition d = Complete();
        c.change(d);
        for (const char type : {'A', 'B', 'C', 'J', 'M', 'H'}) {
            SCOPED_TRACE(std::string(c.name) + ", type " + type);
            const DefinitionCheckResult result = CheckCompanyDefinition(d, QLatin1Char(type));
            // failsFor is a set of letters, not a sequence. A type that is missing from it must
            // pass, so a rule that spreads to another company type by mistake is caught as well.
            if (!QByteArray(c.failsFor).contains(type)) {
                EXPECT_TRUE(result.passed) << result.control.toStdString();
                continue;
            }
            ASSERT_FALSE(result.passed);
            EXPECT_EQ(result.control, QString::fromUtf8(c.control));
            EXPECT_EQ(result.message, QString::fromUtf8(c.message));
            EXPECT_EQ(result.tab, QString::fromUtf8(c.tab));
            EXPECT_EQ(result.page, QString::fromUtf8(c.page));
        }
    }
}

// Code, name and registration number are enough for type M. DBMalieh is blanked on purpose,
// because its default would hide a check on it. The same definition fails for type A, which shows
// that the type makes the difference and not the defaults.
TEST(CompanyDefinitionCheck, TypeMNeedsOnlyTheIdentity) {
    CompanyDefinition d;
    d.DBCode = "M1";
    d.CompName = "n";
    d.DBRegist = "1";
    d.DBMalieh = {};
    EXPECT_TRUE(CheckCompanyDefinition(d, QLatin1Char('M')).passed);
    EXPECT_FALSE(CheckCompanyDefinition(d, QLatin1Char('A')).passed);
}

// Blank percentages are not an error: they are taken as 0, and the result lists their names in
// zeroedFields so that the caller can update the fields. The list is filled as the check goes
// along, so it depends on how far the check gets.
TEST(CompanyDefinitionCheck, EmptySalePercentagesBecomeZeroOnceReached) {
    CompanyDefinition d = Complete();
    d.WholePerc = "";
    d.DetPerc = " ";
    DefinitionCheckResult result = CheckCompanyDefinition(d, QLatin1Char('C'));
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.zeroedFields, QStringList({"WholePerc", "DetPerc"}));

    // An earlier failure ends the check before the percentages are touched.
    d.EMAIL = "";
    result = CheckCompanyDefinition(d, QLatin1Char('C'));
    EXPECT_EQ(result.control, "EMAIL");
    EXPECT_TRUE(result.zeroedFields.isEmpty());

    // The failure on the reason still reports the zeroed percentages.
    d = Complete();
    d.WholePerc = "";
    // The reason is checked after the percentages. DBWhy is blank by default, so selecting
    // LastTasRadio alone makes the check fail there, with WholePerc already zeroed. A caller must
    // therefore use zeroedFields even when passed is false.
    d.LastTasRadio = true;
    result = CheckCompanyDefinition(d, QLatin1Char('C'));
    EXPECT_EQ(result.control, "DBWhy");
    EXPECT_EQ(result.zeroedFields, QStringList({"WholePerc"}));
}

TEST(CompanyDefinitionCheck, LeavingAPercentageField) {
    // The values are text because the fields hold what was typed; empty or unreadable input counts
    // as 0. left names the field being left and thereby picks the group to add up: the two sale
    // percentages or the three activities. Activities of 60 and 50 make 110 and fail, whereas 60
    // and 40 reach exactly 100 and pass.
    struct LeaveCase {
        const char *whole, *det, *act1, *act2, *act3;
        const char *left;
        bool passes;
    };
    const LeaveCase cases[] = {
        {"0", "0", "60", "50", "0", "ActPerc1", false},   // the sum of the activities is over 100
        {"0", "0", "60", "40", "0", "ActPer2", true},
        {"0", "0", "101", "0", "0", "ActPerc1", false},   // the field itself is over 100
        {"0", "0", "", "abc", "100", "ActPer3", true},    // empty and unreadable count as 0
        {"70", "31", "0", "0", "0", "DetPerc", false},
        {"70", "31", "0", "0", "0", "ActPerc1", true},    // the other group is not looked at
        {"70", "30", "0", "0", "0", "WholePerc", true},
        {"70", "31", "0", "0", "0", "DBRegist", true},    // not a percentage field
    };
    for (const LeaveCase &c : cases) {
        // The definition is otherwise at its defaults, since leaving a field looks only at the
        // percentages and does not need a complete company.
        CompanyDefinition d;
        d.WholePerc = c.whole;
        d.DetPerc = c.det;
        d.ActPerc1 = c.act1;
        d.ActPer2 = c.act2;
        d.ActPer3 = c.act3;
        const DefinitionCheckResult result = CheckPercentageLeft(d, c.left);
        EXPECT_EQ(result.passed, c.passes) << c.left << " " << c.act1 << "+" << c.act2;
        if (c.passes) continue;
        EXPECT_EQ(result.control, c.left);
        // Only the field just left is reset, even when the sum is at fault: with sales of 70 and
        // 31, leaving DetPerc clears DetPerc and keeps the 70.
        EXPECT_EQ(result.zeroedFields, QStringList({c.left}));
        EXPECT_EQ(result.message, PercentageOverLimitMessage());
        EXPECT_EQ(result.page, "CompDetSheet");
    }
}

// Type M has no arrangement at all, so callers must test the optional before reading it. The flags
// agree with the rows of kCases: type A has neither RepGroup nor BaridGroup, and there a blank
// DBRepName or BARIDBNAME passes. An empty caption means that the type sets none, as for J.
TEST(CompanyDefinitionCheck, ArrangementByCompanyType) {
    EXPECT_FALSE(ArrangementForCompanyType(QLatin1Char('M')).has_value());
    const auto a = *ArrangementForCompanyType(QLatin1Char('A'));
    EXPECT_TRUE(a.MainInvestGrpBx && a.moukallaf && a.salesTaxAndActivity);
    EXPECT_FALSE(a.RepGroup || a.BaridGroup || a.ramezAndChakl);
    EXPECT_EQ(a.mourakebCaption, "خبير المحاسبة");
    const auto j = *ArrangementForCompanyType(QLatin1Char('J'));
    EXPECT_TRUE(j.SymbolGrpBx && j.BaridGroup);
    EXPECT_FALSE(j.LastTasrihGroup);
    EXPECT_TRUE(j.mourakebCaption.isEmpty() && j.repCaption.isEmpty());
    const auto h = *ArrangementForCompanyType(QLatin1Char('H'));
    EXPECT_TRUE(h.CurrencyCounterValue && h.ShareGroupBox && h.Mourakeb1Group);
    EXPECT_EQ(h.repCaption, "رئيس مجلس الادارة");
}

TEST(CompanyDefinitionSnapshot, CompanyTypeLettersAndPhoneMask) {
    // The letters have the fixed positions 0 to 5. An index outside that range gives a null
    // character, and an unknown letter gives -1; lower case counts as unknown.
    EXPECT_EQ(CompanyTypeLetter(3), QLatin1Char('J'));
    EXPECT_TRUE(CompanyTypeLetter(-1).isNull());
    EXPECT_TRUE(CompanyTypeLetter(6).isNull());
    EXPECT_EQ(CompanyTypeIndex(QLatin1Char('H')), 5);
    EXPECT_EQ(CompanyTypeIndex(QLatin1Char('h')), -1);
    // The mask has two places, a dash and six places, nine characters in all. The parts before and
    // after the dash are fitted separately: "1-2345" is padded on the right in both parts and
    // becomes "1 -2345  ", while "0123-45678901" is cut to its first two and first six digits,
    // giving "01-456789". Without a dash the text goes to the first part.
    const std::pair<const char *, const char *> masks[] = {
        {"", "  -      "}, {"-", "  -      "}, {"01-234567", "01-234567"}, {"1-2345", "1 -2345  "},
        {"5", "5 -      "}, {"0123-45678901", "01-456789"},
    };
    for (const auto &[text, shown] : masks) EXPECT_EQ(MaskedPhoneText(text), shown) << text;
}
