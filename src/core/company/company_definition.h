#pragma once
// CompanyDefinition: a value snapshot of everything the company-definition controls hold, one member
// per control, named after it. The form fills it, the definition file is written from it and read into
// it, and the checks, the layouts and the declaration export read it. A default snapshot holds what the
// controls hold when the form is created.

#include <QChar>
#include <QString>

namespace zel {

// The company types in the order of the company-type combo: its item index is the letter's position.
inline constexpr char kCompanyTypeLetters[] = "ABCJMH";
inline constexpr int kCompanyTypeCount = 6;

// The letter of company-type item aIndex; a null QChar for -1 or any index outside the list.
QChar CompanyTypeLetter(int aIndex);
// The item index of aLetter (exact case); -1 for any other character.
int CompanyTypeIndex(QChar aLetter);

// A drop-down list: the selected item and the text it shows (the item's own text; empty when nothing
// is selected).
struct ComboChoice {
    int itemIndex = -1;
    QString text;
    bool operator==(const ComboChoice &) const = default;
};

// What a masked phone or fax field ("##-######") shows for nothing typed.
inline const QString kEmptyPhoneText = QStringLiteral("  -      ");

// What a phone field shows once aText is put into its mask: up to two characters before the first "-"
// and up to six after it, each part padded with blanks; a text without "-" fills the first part.
QString MaskedPhoneText(const QString &aText);

struct CompanyDefinition {
    // Identity panel of the company tab.
    QString DBCode;
    QString CompName;
    int CmbCompType = -1;  // item index, letters in kCompanyTypeLetters
    QString DBRegist;

    // General page.
    QString MOFUserID;
    ComboChoice DBMalieh{0, QStringLiteral("بيروت")};
    QString DBRegMalieh;
    QString DBRef;
    QString DBNation;
    ComboChoice CmbRamez;
    ComboChoice CmbChakl;
    QString DBMoukallafName;
    QString DBTasjilShkhsiy;
    bool IsAutomatic = true;
    bool IsManual = false;
    QString ProgName;
    QString ProgSup;
    QString ProgRegist;

    // Address page, main office.
    ComboChoice DBMouhafaza;
    ComboChoice DBCaza;
    ComboChoice DBRegion;
    QString DBRue;
    QString DBRuette;
    ComboChoice MINTAKAIKARIYA;
    QString IKARNUMBER;
    QString IKARKISSIM;
    QString DBBatiment;
    QString DBEtage;
    QString DBFax = kEmptyPhoneText;
    QString MAINPBOX;
    QString DBPbox = QStringLiteral("بيروت\t");
    QString DBPhone1 = kEmptyPhoneText;
    QString DBPhone2 = kEmptyPhoneText;
    QString EMAIL;

    // Address page, chosen domicile for notification.
    ComboChoice DBMouhafaza1;
    ComboChoice DBCasa1;
    ComboChoice DBReg1;
    QString DBRue1;
    QString DBRuette1;
    ComboChoice MINTAKAIKARIYA2;
    QString IKARNUMBER2;
    QString IkarKissimNbr2;
    QString DBBat1;
    QString DBEtage1;
    QString DBScndFax = kEmptyPhoneText;
    QString DBScndPBox;
    QString DBPReg1 = QStringLiteral("بيروت\t");
    QString DBScndTel1 = kEmptyPhoneText;
    QString DbScndTel2 = kEmptyPhoneText;
    QString EMAIL2;

    // Details page.
    QString MAINACTIVITY;
    QString DBMainAct1;
    QString DBMainAct2;
    QString DBMainAct3;
    QString ActPerc1 = QStringLiteral("0");
    QString ActPer2 = QStringLiteral("0");
    QString ActPer3 = QStringLiteral("0");
    bool GrossRadio = false;  // check boxes, both may be checked
    bool DetailRadio = false;
    QString WholePerc = QStringLiteral("0");
    QString DetPerc = QStringLiteral("0");
    bool TrueShare = false;
    bool NoShare = true;
    bool YesExclude = false;
    bool NoExclude = true;
    bool LastTasRadio = false;
    bool NotLastTasRadio = true;
    bool TaghyirRdio = false;  // the reasons of a last declaration: one radio group
    bool HalRd = false;
    bool MergeRd = false;
    bool otherRD = true;
    QString DBWhy;
    bool RdInvestYes = false;
    bool RdInvestNo = true;
    QString OwnerName;
    QString OwnerRegist;
    QString OwnerTel;  // a plain text, not masked
    bool RdBtn11 = true;  // the symbol list: one radio group
    bool RdBtn12 = false;
    bool RdBtn13 = false;
    bool RdBtn14 = false;
    bool RdBtn15 = false;
    bool RdBtn16 = false;
    bool RdBtn17 = false;
    QString Nashat;
    int currency = -1;  // item index of the currency list
    QString CounterValue = QStringLiteral("0");

    // Representatives page.
    QString DBRepRef;
    QString DBRepName;
    QString REPREF;
    QString DBRepTel = kEmptyPhoneText;
    QString DBRepFax = kEmptyPhoneText;
    QString DBMnRef;
    QString DBMnName;
    QString DbMnTasjil;
    QString DBMandoubTel = kEmptyPhoneText;
    QString DBMnFax = kEmptyPhoneText;
    QString TahdirName;
    QString Tahdirref;
    QString Tahdirtel = kEmptyPhoneText;
    QString Tahdirfax = kEmptyPhoneText;
    QString DBMourakebName;
    QString MOURAKIBTASJIL;
    QString DBMKRef;
    QString DBmourakibTel = kEmptyPhoneText;
    QString DBMour1Name;
    QString MOURAKIBTASJIL1;
    QString DBMour1Ref;
    QString DBMour1Tel = kEmptyPhoneText;
    QString BARIDBNAME;
    QString BARIDBREF;
    QString BARIDTEL = kEmptyPhoneText;
    QString BARIDFAX = kEmptyPhoneText;

    bool operator==(const CompanyDefinition &) const = default;

    // The letter of the selected company type; a null QChar when none is selected.
    QChar companyType() const { return CompanyTypeLetter(CmbCompType); }
};

}  // namespace zel
