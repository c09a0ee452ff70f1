#pragma once
// The company-definition file: "<CODE>.XML" in the company folder. It looks like XML but is a sequence
// of text lines in code page 1256 with CR LF line ends, written and read line by line: a declaration
// line, "<ZELVANAEXPORT>", the marker line "<ZELVANACOMPANYDEFINITION>", the code and the name, then
// every tag as two lines (the opening tag alone; the value followed by the closing tag).
//
// Reading returns a snapshot; the form puts it into its controls with ApplyAddressChoices for the
// address combos, whose item lists depend on the choices above them:
//   governorate, then the district list filled, then the district, then the region list filled, then
//   the region, then the cadastral-area list filled, then the cadastral area;
// the head-office address first, then the notification address. Setting a choice this way runs no
// change handler (the handlers would empty the choices below).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/company/company.h"
#include "core/company/company_definition.h"
#include "core/company/definition_lines.h"
#include "reference/address.h"

namespace zel {

// "<aFolder>/<aCode>.XML".
QString CompanyDefinitionFilePath(const QString &aFolder, const QString &aCode);


// The text with "-" inserted after its second character; shorter texts come back unchanged.
QString FormatPhoneText(const QString &aText);

// The lines of the file for aDef, in write order.
QStringList CompanyDefinitionLines(const CompanyDefinition &aDef);

// The lines as the file holds them: code page 1256 (a character outside it becomes "?"), CR LF after
// every line, no byte-order mark.
QByteArray EncodeDefinitionLines(const QStringList &aLines);

// Writes the definition of aDef to "<aFolder>/<code>.XML" (the code being DBCode without surrounding
// blanks) in one operation, replacing an existing file. False with the reason in aError on failure.
bool WriteCompanyDefinitionFile(const QString &aFolder, const CompanyDefinition &aDef, QString *aError);

// Applies the lines of a definition file onto aCurrent, which holds what the controls held before:
// values a tag leaves unchanged when it is missing stay as they were. DBCode becomes aFolderName.
// Without the marker line only DBCode changes and the result says so.
struct DefinitionReadResult {
    bool valid = false;
    CompanyDefinition definition;
};
DefinitionReadResult ParseCompanyDefinition(const QStringList &aLines, const QString &aFolderName,
                                            const CompanyDefinition &aCurrent);

// Reads the definition file of aFolder onto aCurrent. A file without the marker line, or one that
// cannot be read, shows "this is not a valid file to be imported".
DefinitionReadResult ReadCompanyDefinition(const QString &aFolder, const CompanyDefinition &aCurrent);

// The address combos of a form, set in the order the reader restores them (see above).
class AddressComboTarget {
public:
    virtual ~AddressComboTarget() = default;
    virtual void selectGovernorate(Address aAddress, const ComboChoice &aChoice) = 0;
    virtual void fillDistrictList(Address aAddress) = 0;
    virtual void selectDistrict(Address aAddress, const ComboChoice &aChoice) = 0;
    virtual void fillRegionList(Address aAddress) = 0;
    virtual void selectRegion(Address aAddress, const ComboChoice &aChoice) = 0;
    virtual void fillCadastralAreaList(Address aAddress) = 0;
    virtual void selectCadastralArea(Address aAddress, const ComboChoice &aChoice) = 0;
};
void ApplyAddressChoices(const CompanyDefinition &aDef, AddressComboTarget &aTarget);

}  // namespace zel
