#pragma once
// A company filled as a large one prints it: long names and addresses within what the company
// definition takes, and every amount as wide as a large trial balance makes it, for the checks
// that every printed text fits its box.

#include <QRegularExpression>
#include <QSet>

#include "core/company/company_definition.h"
#include "core/company/print_run_settings.h"
#include "platform/report/field_map.h"
#include "platform/report/report_definition.h"

namespace zel::test {

// aPhrase repeated, with blanks between, and cut to exactly aLength characters.
inline QString Repeated(const QString &aPhrase, int aLength) {
    QString text = aPhrase;
    while (text.size() < aLength) text += QLatin1Char(' ') + aPhrase;
    return text.left(aLength);
}

// What a user types in a text field at most: a name of 75 characters, Arabic with Latin runs, a
// bracket and full stops.
inline const QString kLongTypedText = QStringLiteral("شركة ABC للتجارة العامة ش.م.ل. - مستودعات المنطقة الصناعية (بلوك C) في زحلة");

// The largest amount a large trial balance holds: thirteen digits with cents.
inline constexpr double kLargestAmount = 8888888888888.88;

// The text a filled company keeps in the cell of a value label: nine figures where the label prints
// nine boxes, the long name everywhere else (an amount label prints its amount, not the text).
inline QString TypedTextOf(const report::ReportElement &aLabel) {
    return aLabel.style().form == report::TextForm::NineBoxes ? QStringLiteral("١٢٣٤٥٦٧٨٩") : kLongTypedText;
}

// The widest values a large company prints: every text as long as its field of the company definition
// takes (a field without a limit gets a long full name), the name and the building with Latin runs
// ("ABC", "(بلوك C)"), and the longest registration numbers.
inline void FillDefinition(CompanyDefinition &d) {
    const QString name = QStringLiteral("عبد الرحمن محمد خليل أبو الحسن الحسيني");  // 39 characters
    const QString phone = QStringLiteral("01-345678");
    d.CompName = Repeated(QStringLiteral("شركة ABC للتجارة والصناعة والمقاولات العامة ش.م.ل."), 100);
    d.DBRegist = QStringLiteral("123456789");
    d.DBRef = Repeated(QStringLiteral("المتوسط للتجارة والصناعة والمقاولات"), 100);
    d.DBNation = QStringLiteral("لبنانية");
    d.DBRue = d.DBRue1 = Repeated(QStringLiteral("الأشرفية - ساحة ساسين الشرقية"), 30);
    d.DBRuette = d.DBRuette1 = Repeated(QStringLiteral("شارع الاستقلال المتفرع من ألفرد"), 30);
    d.IKARNUMBER = d.IKARNUMBER2 = QStringLiteral("1234");
    d.IKARKISSIM = d.IkarKissimNbr2 = QStringLiteral("12345");
    d.DBBatiment = d.DBBat1 = Repeated(QStringLiteral("بناية المركز (بلوك C)"), 30);
    d.DBEtage = d.DBEtage1 = Repeated(QStringLiteral("الطابق السابع فوق السفلي"), 25);
    d.DBPhone1 = d.DBPhone2 = d.DBFax = d.DBScndTel1 = d.DbScndTel2 = d.DBScndFax = phone;
    d.DBRepTel = d.DBRepFax = d.DBMandoubTel = d.DBMnFax = d.Tahdirtel = d.Tahdirfax = phone;
    d.DBmourakibTel = d.DBMour1Tel = d.BARIDTEL = d.BARIDFAX = phone;
    d.MAINPBOX = d.DBScndPBox = QStringLiteral("11-2233445");
    d.DBPbox = d.DBPReg1 = Repeated(QStringLiteral("بيروت الإدارية الكبرى"), 25);
    d.EMAIL = d.EMAIL2 = Repeated(QStringLiteral("accounts.department@mediterranean-trading.com.lb"), 50);
    d.MAINACTIVITY = d.DBMainAct1 = QStringLiteral("تجارة مواد البناء والأدوات الصحية بالجملة");
    d.DBMainAct2 = d.DBMainAct3 = d.Nashat = QStringLiteral("مقاولات أعمال الهندسة المدنية");
    d.ActPerc1 = d.ActPer2 = d.ActPer3 = d.WholePerc = d.DetPerc = QStringLiteral("100");
    d.DBMoukallafName = d.DBRepName = d.DBMnName = d.TahdirName = name;
    d.DBMour1Name = d.BARIDBNAME = d.OwnerName = name;
    d.DBMourakebName = Repeated(name, 100);
    d.DBRepRef = d.DBMnRef = QStringLiteral("رئيس مجلس الإدارة المدير العام");
    d.DBTasjilShkhsiy = d.REPREF = d.Tahdirref = d.MOURAKIBTASJIL1 = d.BARIDBREF = d.OwnerRegist = QStringLiteral("123456789");
    d.DbMnTasjil = d.MOURAKIBTASJIL = QStringLiteral("123456789");
    d.DBMKRef = d.DBMour1Ref = QStringLiteral("1234567890123456");
    d.CounterValue = QStringLiteral("894999999");
}

// The cells that hold a code, a rate or a count of persons, never an amount: the category code and the
// depreciation rate of statement 20, the persons of page 3.
inline bool HoldsNoAmount(const QString &aName) {
    static const QRegularExpression pattern(QStringLiteral("^(Ch20_\\d+_[12]|Ch202_\\d+_[12]|J2p3_7|J2p3_10)$"));
    return pattern.match(aName).hasMatch();
}

// Every amount the layout printed, as wide as the widest of a large trial balance keeps it: thirteen
// digits, its decimals kept, bracketed when negative (totals of many such cells would be wider than
// any real one). A value label left blank (an account cell read from the balance, a total of zero)
// gets the same amount, unless it is a tick box.
inline void WidenAmounts(report::FieldMap &aFields, bool aLoss, const QSet<QString> &aTickBoxes) {
    static const QRegularExpression amount(QStringLiteral("^(\\(?)\\d{1,3}(?:,\\d{3})*(\\.\\d+)?(\\)?)$"));
    const QString widest = QStringLiteral("8,888,888,888,888");
    for (const report::Field &field : aFields.fields()) {
        if (field.kind != report::ElementKind::ValueLabel && field.kind != report::ElementKind::ComputedLabel) continue;
        if (field.style.form != report::TextForm::Plain || aTickBoxes.contains(field.name) || HoldsNoAmount(field.name))
            continue;
        const QRegularExpressionMatch m = amount.match(field.text);
        if (m.hasMatch())
            aFields.findMutable(field.name, field.row)->text = m.captured(1) + widest + m.captured(2) + m.captured(3);
        else if (field.text.isEmpty())
            aFields.findMutable(field.name, field.row)->text = aLoss ? QLatin1Char('(') + widest + QLatin1Char(')') : widest;
    }
}

// The signatory of the print run.
inline void FillSignatory(PrintRunSettings &aSettings) {
    aSettings.PrintCompSignature = QStringLiteral("عبد الرحمن محمد خليل أبو الحسن");
    aSettings.PrintCompPost = QStringLiteral("رئيس مجلس الإدارة المدير العام");
    aSettings.PrintCompSignDate = QStringLiteral("31/12/2023");
    aSettings.PrintCompSignRegist = QStringLiteral("123456789");
}

}  // namespace zel::test
