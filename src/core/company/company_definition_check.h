#pragma once
// The completeness check of a company definition, the one gate of the company save and of the
// declaration export, and the rules of the percentage fields; all pure functions of the snapshot.

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/company/company_definition.h"

namespace zel {

// What the definition shows for a company type. Type M changes nothing (no arrangement).
struct DefinitionArrangement {
    bool ramezAndChakl = false;     // Label_Ramez, Label_Chakl, CmbRamez, CmbChakl
    bool Mourakeb1Group = false;
    bool RepGroup = false;
    bool BaridGroup = false;
    bool LastTasrihGroup = false;
    bool salesTaxAndActivity = false;  // WhlRetGroup, I3fa2DaribiyGroup, NashatGroup
    bool ShareGroupBox = false;
    bool MainInvestGrpBx = false;
    bool SymbolGrpBx = false;
    bool CurrencyCounterValue = false;
    bool moukallaf = false;  // DBMoukallafName, MoukallafName, TasjilShkhsiy, DBTasjilShkhsiy
    // Captions of Label_Mourakeb and RepRelatedField; empty: leave the caption as it is (type J).
    QString mourakebCaption;
    QString repCaption;
};

std::optional<DefinitionArrangement> ArrangementForCompanyType(QChar aCompanyType);

// The outcome of a check: success, or the first failing field (its control name), where it lives (the
// main-window tab and, on the definition tab, the inner page to bring to the front) and its message.
struct DefinitionCheckResult {
    bool passed = true;
    QString control;
    QString tab;
    QString page;
    QString message;
    // Percentage fields the check put to "0": the caller writes "0" into them, silent or not.
    QStringList zeroedFields;

    explicit operator bool() const { return passed; }
};

// Runs the checks in their fixed order and stops at the first failure. Groups of the representatives
// page are checked only where the company type shows them. A type M company needs only the identity.
DefinitionCheckResult CheckCompanyDefinition(const CompanyDefinition &aDef, QChar aCompanyType);

// Registration numbers at the Ministry of Finance print one digit a box in nine boxes: a longer one is
// refused when the definition is saved or exported, and flagged where a page prints it, never cut.
inline constexpr int kRegistrationDigits = 9;
bool RegistrationTooLong(const QString &aText);
// The message that refuses one, naming the limit.
QString RegistrationTooLongMessage();

// The declaration file carries the company's registration number followed by the year's two digits
// as a 32-bit integer: a number past this one cannot be carried. The printed forms still take it, so
// the save only warns; the export refuses it.
inline constexpr qint64 kLargestDeclaredRegistration = 21474836;
// A number of digits (blanks around it aside) past kLargestDeclaredRegistration.
bool RegistrationPastDeclarationFile(const QString &aText);
// Why such a number stops the export, in the user's words.
QString RegistrationPastDeclarationFileMessage();

// Leaving a percentage field (WholePerc, DetPerc, ActPerc1, ActPer2, ActPer3): fails on the field left
// when it exceeds 100 or the sum of its group does; the field is then to be set to "0" (zeroedFields).
// An empty or unreadable percentage counts as 0.
DefinitionCheckResult CheckPercentageLeft(const CompanyDefinition &aDef, const QString &aControl);

// The one message of the percentage rules.
QString PercentageOverLimitMessage();

// Control names of the tabs and pages the checks bring to the front.
inline const QString kCompanyTab = QStringLiteral("CompSelectSheet");
inline const QString kDefinitionTab = QStringLiteral("Ta3rifTabSheet");
inline const QString kRepresentativesTab = QStringLiteral("PresentSheet");
inline const QString kGeneralPage = QStringLiteral("GenInfoSheet");
inline const QString kAddressPage = QStringLiteral("AddressSheet");
inline const QString kDetailsPage = QStringLiteral("CompDetSheet");

}  // namespace zel
