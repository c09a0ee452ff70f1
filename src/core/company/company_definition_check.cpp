/*
 * Checks a company-definition snapshot and reports the first rule it breaks, with the control, tab
 * and page to go to and the message to show. The full check walks through tables of conditions in
 * a fixed order, and the arrangement for the company type decides which optional groups take part.
 * A smaller check handles one percentage field at a time, and two predicates judge registration
 * numbers by length and by size. The snapshot is never changed here: fields that should be reset
 * to "0" are only named in the result's zeroedFields, and applying that is up to the caller.
 */
#include "core/company/company_definition_check.h"

#include "core/values/strings.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <vector>

namespace zel {

namespace {

bool Blank(const QString &aText) { return TrimBlanks(aText).isEmpty(); }

// An untouched phone mask trims to a lone "-".
bool PhoneEmpty(const QString &aText) {
    // One typed half is enough to count as filled: "03-" passes.
    const QString trimmed = TrimBlanks(aText);
    return trimmed.isEmpty() || trimmed == QLatin1String("-");
}

// Either half makes a choice: text typed without picking an item counts, and so does a picked item
// whose text is blank.
bool NoChoice(const ComboChoice &aCombo) { return aCombo.itemIndex < 0 && Blank(aCombo.text); }

// A signed 32-bit decimal integer: leading blanks, an optional sign, digits and nothing else.
bool NotANumber(const QString &aText) {
    // Only leading blanks are skipped, so " 12" is a number and "12 " is not.
    qsizetype i = 0;
    while (i < aText.size() && aText.at(i) == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < aText.size() && (aText.at(i) == QLatin1Char('-') || aText.at(i) == QLatin1Char('+')))
        negative = aText.at(i++) == QLatin1Char('-');
    // Empty text, blanks alone and a lone sign all end here as not a number, which makes this test
    // reject an unfilled field too.
    if (i == aText.size()) return true;
    qint64 value = 0;
    for (; i < aText.size(); ++i) {
        const char16_t c = aText.at(i).unicode();
        if (c < u'0' || c > u'9') return true;
        value = value * 10 + (c - u'0');
        // The bound is one above the largest positive value because the sign matters only at the
        // end: 2147483648 may still belong to "-2147483648". Leaving the loop here also keeps a
        // long run of digits from overflowing the 64-bit value.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1) return true;
    }
    return !negative && value > std::numeric_limits<qint32>::max();
}

// A percentage as a number; an empty or unreadable text counts as 0.
qint64 Percentage(const QString &aText) {
    // Text that fails the integer test adds nothing to a sum instead of raising an error: "12.5"
    // and "40 " both count as 0, while " 40" counts as 40.
    return NotANumber(aText) ? 0 : TrimBlanks(aText).toLongLong();
}

// One row of a check table. The condition is already evaluated when the table is built, so every
// row's test runs even if an earlier row fails, and none may rely on an earlier one having passed.
struct Step {
    bool fails;
    const char *control;
    const char *message;  // UTF-8
};

DefinitionCheckResult Failure(const QString &aControl, const QString &aTab, const QString &aPage,
                              const QString &aMessage) {
    DefinitionCheckResult result;
    result.passed = false;
    result.control = aControl;
    result.tab = aTab;
    result.page = aPage;
    result.message = aMessage;
    return result;
}

// Table order is the order of reporting: the first failing row wins and later failures stay unseen
// until it is corrected. An empty optional means the caller goes on to its next group.
std::optional<DefinitionCheckResult> FirstFailure(const QString &aTab, const QString &aPage,
                                                  std::initializer_list<Step> aSteps) {
    for (const Step &step : aSteps)
        if (step.fails)
            return Failure(QString::fromLatin1(step.control), aTab, aPage, QString::fromUtf8(step.message));
    return std::nullopt;
}

const char kNotANumber[] = "Should contains only numbers";

// Holds references, not copies, so the strings must outlive the FirstTooLong call that reads the
// row.
struct Registration {
    bool shown;
    const QString &text;
    const char *control;
    const QString &tab;
    const QString &page;
};

// Rows not shown are skipped, so an overlong number left in a hidden group cannot block the
// definition.
std::optional<DefinitionCheckResult> FirstTooLong(std::initializer_list<Registration> aFields) {
    for (const Registration &r : aFields)
        if (r.shown && RegistrationTooLong(r.text))
            return Failure(QString::fromLatin1(r.control), r.tab, r.page, RegistrationTooLongMessage());
    return std::nullopt;
}

}  // namespace

// Turns on the groups and captions that belong to one company type; whatever a case does not name
// keeps the default of DefinitionArrangement.
std::optional<DefinitionArrangement> ArrangementForCompanyType(QChar aCompanyType) {
    DefinitionArrangement a;
    switch (aCompanyType.unicode()) {
    case 'A':
        a.LastTasrihGroup = a.salesTaxAndActivity = a.MainInvestGrpBx = a.moukallaf = true;
        a.mourakebCaption = QStringLiteral("خبير المحاسبة");
        a.repCaption = QStringLiteral("رئيس مجلس الادارة/أو المدير العام");
        break;
    case 'B':
        a.ramezAndChakl = a.RepGroup = a.BaridGroup = a.LastTasrihGroup = a.salesTaxAndActivity = true;
        a.mourakebCaption = QStringLiteral("خبير المحاسبةالمجاز");
        a.repCaption = QStringLiteral("الشريك المفوض بالتوقيع عن الشركة");
        break;
    case 'C':
        a.ramezAndChakl = a.Mourakeb1Group = a.RepGroup = a.BaridGroup = a.LastTasrihGroup = true;
        a.salesTaxAndActivity = a.ShareGroupBox = true;
        a.mourakebCaption = QStringLiteral("مفوّض المراقبة الأساسي");
        a.repCaption = QStringLiteral("رئيس مجلس الادارة/أو المدير العام");
        break;
    case 'J':
        a.BaridGroup = a.SymbolGrpBx = true;
        break;
    case 'H':
        a.Mourakeb1Group = a.RepGroup = a.BaridGroup = a.LastTasrihGroup = true;
        a.ShareGroupBox = a.CurrencyCounterValue = true;
        a.mourakebCaption = QStringLiteral("مفوّض المراقبة الأساسي");
        a.repCaption = QStringLiteral("رئيس مجلس الادارة");
        break;
    default:
        // 'M' and the null QChar of an unselected type also end here, so callers must handle an
        // empty optional.
        return std::nullopt;
    }
    return a;
}

// Works in stages, each returning at its first failure: identity, general page, representatives,
// registration lengths, address, then details. The type comes from the argument and not from the
// snapshot's own companyType(), so the caller must pass the one it means to check.
DefinitionCheckResult CheckCompanyDefinition(const CompanyDefinition &d, QChar aCompanyType) {
    if (Blank(d.DBCode))
        return Failure(QStringLiteral("DBCode"), kCompanyTab, kGeneralPage,
                       QStringLiteral(" لا يمكن ترك رمز الشركة فارغاً"));
    if (auto f = FirstFailure(kCompanyTab, QString(), {
            {Blank(d.CompName), "CompName", "لا يمكن ترك إسم الشركة فارغاً"},
            {Blank(d.DBRegist), "DBRegist", "لا يمكن ترك رقم التسجيل فارغاً"},
        }))
        return *f;

    // Comes after the blank test, so an empty registration number gets the message about being
    // empty and this one judges length alone.
    if (auto f = FirstTooLong({{true, d.DBRegist, "DBRegist", kCompanyTab, QString()}})) return *f;

    const bool typeC = aCompanyType == QLatin1Char('C');
    if (typeC && Blank(d.MOFUserID))
        return Failure(QStringLiteral("MOFUserID"), kDefinitionTab, kGeneralPage,
                       QStringLiteral(" لا يمكن ترك هذه الخانة فارغة"));
    // Type 'M' passes once code, name and registration number are in order. The percentages are
    // not reached, so no field is named for zeroing either.
    if (aCompanyType == QLatin1Char('M')) return {};

    // The three program fields are required only while IsAutomatic is set; with it off they may
    // stay blank.
    if (auto f = FirstFailure(kDefinitionTab, kGeneralPage, {
            {Blank(d.DBMalieh.text), "DBMalieh", "لا يمكن ترك الوحدة المالية فارغاً"},
            {Blank(d.DBRegMalieh), "DBRegMalieh", "لا يمكن ترك منطقة التكليف فارغة"},
            {Blank(d.DBRef), "DBRef", "لا يمكن ترك الشهرة التجارية فارغة"},
            {Blank(d.DBNation), "DBNation", "لا يمكن ترك خانة الجنسية فارغة"},
            {d.IsAutomatic && Blank(d.ProgName), "ProgName", "لا يمكن ترك خانة اسم البرنامج فارغة"},
            {d.IsAutomatic && Blank(d.ProgSup), "ProgSup", "لا يمكن ترك خانة اسم مورد البرنامج فارغة"},
            {d.IsAutomatic && Blank(d.ProgRegist), "ProgRegist", "لا يمكن ترك رقم التسجيل فارغاً"},
        }))
        return *f;

    // An unknown type has no arrangement of its own: every group counts as shown.
    DefinitionArrangement shown;
    shown.RepGroup = shown.BaridGroup = shown.salesTaxAndActivity = true;
    // A known type replaces the whole arrangement, so the three flags set just above matter only
    // for a type that has none. Type 'A', for example, does not turn on RepGroup, and its
    // representative fields are then not demanded.
    if (const auto a = ArrangementForCompanyType(aCompanyType)) shown = *a;

    if (auto f = FirstFailure(kRepresentativesTab, QString(), {
            {Blank(d.DBMnRef), "DBMnRef", "لا يمكن ترك خانة الصفة لممثل الشركة فارغة"},
            {Blank(d.DBMnName), "DBMnName", "لا يمكن ترك خانة الأسم لممثل الشركة فارغة"},
            {Blank(d.DbMnTasjil), "DbMnTasjil", "لا يمكن ترك خانة رقم التسجيل لممثل الشركة فارغة"},
            {PhoneEmpty(d.DBMandoubTel), "DBMandoubTel", "لا يمكن ترك خانة الهاتف لممثل الشركة فارغة"},
            {PhoneEmpty(d.DBMnFax), "DBMnFax", "لا يمكن ترك خانة الفاكس لممثل الشركة فارغة"},
            {Blank(d.TahdirName), "TahdirName", "لا يمكن ترك خانةالشخص الذي ساهم بتحضير التصريح فارغة"},
            {Blank(d.Tahdirref), "Tahdirref", "لا يمكن ترك خانةالشخص الذي ساهم بتحضير التصريح فارغة"},
            {PhoneEmpty(d.Tahdirtel), "Tahdirtel", "لا يمكن ترك خانة الهاتف الشخص الذي ساهم بتحضير التصريح فارغة"},
            {PhoneEmpty(d.Tahdirfax), "Tahdirfax", "لا يمكن ترك خانة الفاكس الشخص الذي ساهم بتحضير التصريح فارغة"},
            {shown.RepGroup && Blank(d.DBRepName), "DBRepName", "لا يمكن ترك خانة الإسم فارغة"},
            {shown.RepGroup && Blank(d.REPREF), "REPREF", "لا يمكن ترك خانة رقم التسجيل لممثل الشركة فارغة"},
            {shown.RepGroup && PhoneEmpty(d.DBRepTel), "DBRepTel", "لا يمكن ترك خانة رقم الهاتف لممثل الشركة فارغة"},
            // The principal auditor is checked whatever the type shows.
            {Blank(d.DBMourakebName), "DBMourakebName", "لا يمكن ترك خانة الإسم فارغة"},
            {Blank(d.MOURAKIBTASJIL), "MOURAKIBTASJIL", "لا يمكن ترك خانة رقم التسجيل لممثل الشركة فارغة"},
            {Blank(d.DBMKRef), "DBMKRef", "لا يمكن ترك خانةالرقم في النقابة فارغة"},
            {PhoneEmpty(d.DBmourakibTel), "DBmourakibTel", "لا يمكن ترك خانة الهاتف فارغة"},
            {shown.BaridGroup && Blank(d.BARIDBNAME), "BARIDBNAME", "لا يمكن ترك خانة الإسم الكامل فارغة"},
            {shown.BaridGroup && PhoneEmpty(d.BARIDTEL), "BARIDTEL", "لا يمكن ترك خانة الإسم الهاتف فارغة"},
            {shown.BaridGroup && PhoneEmpty(d.BARIDFAX), "BARIDFAX", "لا يمكن ترك خانة الفاكس فارغة"},
            {shown.BaridGroup && Blank(d.BARIDBREF), "BARIDBREF", "لا يمكن ترك خانة رقم التسجيل فارغة"},
        }))
        return *f;

    // A named empty page, because the rows below keep a reference to it.
    const QString none;
    // Each length test carries the condition under which its field is in use: ProgRegist needs
    // IsAutomatic, and OwnerRegist needs both its group shown and RdInvestNo off. MOURAKIBTASJIL1
    // has no blank test above, so it may stay empty but not grow too long.
    if (auto f = FirstTooLong({
            {shown.moukallaf, d.DBTasjilShkhsiy, "DBTasjilShkhsiy", kDefinitionTab, kGeneralPage},
            {d.IsAutomatic, d.ProgRegist, "ProgRegist", kDefinitionTab, kGeneralPage},
            {true, d.DbMnTasjil, "DbMnTasjil", kRepresentativesTab, none},
            {true, d.Tahdirref, "Tahdirref", kRepresentativesTab, none},
            {shown.RepGroup, d.REPREF, "REPREF", kRepresentativesTab, none},
            {true, d.MOURAKIBTASJIL, "MOURAKIBTASJIL", kRepresentativesTab, none},
            {shown.Mourakeb1Group, d.MOURAKIBTASJIL1, "MOURAKIBTASJIL1", kRepresentativesTab, none},
            {shown.BaridGroup, d.BARIDBREF, "BARIDBREF", kRepresentativesTab, none},
            {shown.MainInvestGrpBx && !d.RdInvestNo, d.OwnerRegist, "OwnerRegist", kDefinitionTab, kDetailsPage},
        }))
        return *f;

    // NotANumber rejects empty text, so the fields with no blank test of their own, such as
    // IKARNUMBER and MAINPBOX, are required too and report the numbers-only message. Where both
    // tests exist, as for DBEtage, the blank one must come first to give an empty field its own
    // message.
    if (auto f = FirstFailure(kDefinitionTab, kAddressPage, {
            {NoChoice(d.DBMouhafaza), "DBMouhafaza", "لا يمكن ترك خانة المحافظة فارغة"},
            {NoChoice(d.DBCaza), "DBCaza", "لا يمكن ترك خانة القضاء فارغة"},
            {NotANumber(d.IKARNUMBER), "IKARNUMBER", kNotANumber},
            {NotANumber(d.IKARNUMBER2), "IKARNUMBER2", kNotANumber},
            {NoChoice(d.DBRegion), "DBRegion", "لا يمكن ترك خانة منطقة-بلدة فارغة"},
            {Blank(d.DBRue), "DBRue", "لا يمكن ترك خانة الحيّ فارغة"},
            {Blank(d.DBRuette), "DBRuette", "لا يمكن ترك خانة الشارع فارغة"},
            {NoChoice(d.MINTAKAIKARIYA), "MINTAKAIKARIYA", "لا يمكن ترك خانة المنطقة العقارية فارغة"},
            {Blank(d.IKARKISSIM), "IKARKISSIM", "لا يمكن ترك خانة قسم العقار لعنوان المركز الرئيسي فارغة"},
            {NotANumber(d.IKARKISSIM), "IKARKISSIM", kNotANumber},
            {Blank(d.DBBatiment), "DBBatiment", "لا يمكن ترك خانة المبنى فارغة"},
            {Blank(d.DBEtage), "DBEtage", "لا يمكن ترك خانة الطابق فارغة"},
            {NotANumber(d.DBEtage), "DBEtage", kNotANumber},
            {NotANumber(d.MAINPBOX), "MAINPBOX", kNotANumber},
            {PhoneEmpty(d.DBPhone1), "DBPhone1", "لا يمكن ترك خانة الهاتف فارغة"},
            {PhoneEmpty(d.DBPhone2), "DBPhone2", "لا يمكن ترك خانة الهاتف فارغة"},
            {Blank(d.EMAIL), "EMAIL", "لا يمكن ترك خانةالبريد الالكترونيي فارغة"},
            {NoChoice(d.DBMouhafaza1), "DBMouhafaza1", "لا يمكن ترك خانة المحافظة فارغة"},
            {NoChoice(d.DBCasa1), "DBCasa1", "لا يمكن ترك خانة القضاء فارغة"},
            {NoChoice(d.DBReg1), "DBReg1", "لا يمكن ترك خانة منطقة-بلدة فارغة"},
            {Blank(d.DBRue1), "DBRue1", "لا يمكن ترك خانة الحيّ فارغة"},
            {Blank(d.DBRuette1), "DBRuette1", "لا يمكن ترك خانة الشارع فارغة"},
            {NoChoice(d.MINTAKAIKARIYA2), "MINTAKAIKARIYA2", "لا يمكن ترك خانة المنطقة العقارية فارغة"},
            {Blank(d.IkarKissimNbr2), "IkarKissimNbr2", "لا يمكن ترك خانة قسم العقار فارغة"},
            {Blank(d.DBBat1), "DBBat1", "لا يمكن ترك خانة المبنى فارغة"},
            {Blank(d.DBEtage1), "DBEtage1", "لا يمكن ترك خانة الطابق فارغة"},
            {NotANumber(d.DBEtage1), "DBEtage1", kNotANumber},
            {NotANumber(d.DBScndPBox), "DBScndPBox", kNotANumber},
            {PhoneEmpty(d.DBScndTel1), "DBScndTel1", "لا يمكن ترك خانة الهاتف فارغة"},
            {Blank(d.EMAIL2), "EMAIL2", "لا يمكن ترك خانةالبريد الالكتروني فارغة"},
        }))
        return *f;

    // Required only for types whose arrangement shows the activity group: 'A', 'B' and 'C' turn it
    // on, 'J' and 'H' do not.
    if (shown.salesTaxAndActivity && Blank(d.DBMainAct1))
        return Failure(QStringLiteral("DBMainAct1"), kDefinitionTab, kDetailsPage,
                       QStringLiteral("لا يمكن ترك خانة نشاط الشركة الأساسي فارغة"));

    // Empty sale percentages become "0" once the check gets this far, silent or not.
    QStringList zeroed;
    if (Blank(d.WholePerc)) zeroed << QStringLiteral("WholePerc");
    if (Blank(d.DetPerc)) zeroed << QStringLiteral("DetPerc");
    DefinitionCheckResult result;
    // Exactly 100 is accepted: 60 and 40 pass, 60 and 41 fail. The failure names WholePerc
    // whichever of the two is larger. The reason text is looked at only if the sum is fine, and is
    // demanded when a last declaration is marked with otherRD as its reason.
    if (Percentage(d.WholePerc) + Percentage(d.DetPerc) > 100)
        result = Failure(QStringLiteral("WholePerc"), kDefinitionTab, kDetailsPage, PercentageOverLimitMessage());
    else if (d.LastTasRadio && !d.TaghyirRdio && !d.HalRd && !d.MergeRd && d.otherRD && Blank(d.DBWhy))
        result = Failure(QStringLiteral("DBWhy"), kDefinitionTab, kDetailsPage,
                         QStringLiteral("لا يمكن ترك هذه الخانة فارغة"));
    // Set last, because a failure above replaces the whole result; this way the blank percentages
    // are named whether the check passed or not.
    result.zeroedFields = zeroed;
    return result;
}

// Counts characters after trimming, digits or not; a text of exactly kRegistrationDigits
// characters is still accepted.
bool RegistrationTooLong(const QString &aText) { return TrimBlanks(aText).size() > kRegistrationDigits; }

bool RegistrationPastDeclarationFile(const QString &aText) {
    const QString digits = TrimBlanks(aText);
    // Empty text or any character other than 0 to 9 answers false: this test judges only the size
    // of plain numbers, so false does not mean the text is a valid registration.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // Leading zeros do not add to the size, and stopping before the last digit keeps one for an
    // all-zero text: "000" becomes "0" and "00123" becomes "123".
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0') ++first;
    // More digits than the largest number has are past it, however many there are.
    const QStringView significant = QStringView(digits).mid(first);
    // The length test must come first: toLongLong gives 0 for a number too big for 64 bits, which
    // would then look small enough.
    return significant.size() > 8 || significant.toLongLong() > kLargestDeclaredRegistration;
}

QString RegistrationPastDeclarationFileMessage() {
    return QStringLiteral("رقم التسجيل أكبر من %1: لا يتسع له ملف التصريح الإلكتروني، الذي يحمله مع رقمي السنة "
                          "عدداً لا يتجاوز 2147483647")
        .arg(kLargestDeclaredRegistration);
}

QString RegistrationTooLongMessage() {
    return QStringLiteral("لا يمكن أن يتجاوز رقم التسجيل %1 أرقام").arg(kRegistrationDigits);
}

QString PercentageOverLimitMessage() {
    return QStringLiteral("لا يمكن أن تكون النسب أكبر من 100 الرجاء أعادة ادخال النسب");
}

// Checks the percentage field named by aControl together with the others of its group. Sales
// shares and activity shares are separate groups, so each may reach 100 without affecting the
// other.
DefinitionCheckResult CheckPercentageLeft(const CompanyDefinition &d, const QString &aControl) {
    struct Field { const char *name; const QString *text; };
    // The entries point into the snapshot instead of copying its texts, so they are valid only
    // while it lives.
    const std::vector<std::vector<Field>> groups = {
        {{"WholePerc", &d.WholePerc}, {"DetPerc", &d.DetPerc}},
        {{"ActPerc1", &d.ActPerc1}, {"ActPer2", &d.ActPer2}, {"ActPer3", &d.ActPer3}},
    };
    for (const auto &group : groups) {
        const QString *left = nullptr;
        qint64 sum = 0;
        // The loop does not stop at the named field, since the sum needs the whole group.
        for (const Field &f : group) {
            if (aControl == QLatin1String(f.name)) left = f.text;
            sum += Percentage(*f.text);
        }
        if (!left) continue;
        // The field's own limit is tested as well as the sum because negative numbers are
        // readable: 120 beside -30 adds up to 90, yet the 120 is refused.
        if (Percentage(*left) <= 100 && sum <= 100) return {};
        DefinitionCheckResult result = Failure(aControl, kDefinitionTab, kDetailsPage, PercentageOverLimitMessage());
        // Only the named field is to be zeroed and its neighbours keep their values: with 50 and
        // 40 in place, a third value of 20 makes 110 and just that 20 is reset.
        result.zeroedFields = {aControl};
        return result;
    }
    // A control that is in neither group has nothing to check and gets the default result.
    return {};
}

}  // namespace zel
