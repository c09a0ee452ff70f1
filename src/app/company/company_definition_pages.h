#pragma once
// The company-definition tab (Ta3rifTabSheet): the page control ComInfoPgeCtrl with the general page,
// the address page and the details page, every control under its own name. The two address cascades
// run on the user's choice only (a choice set by the program runs no handler); the address combos are
// also the target the definition reader restores them through.

#include <QWidget>

#include "app/company/company_definition_file.h"

class QComboBox;
class QTabWidget;

namespace zel {

class CompanyDefinitionPages : public QWidget, public AddressComboTarget {
    Q_OBJECT
public:
    explicit CompanyDefinitionPages(QWidget *aParent = nullptr);

    QTabWidget *ComInfoPgeCtrl() const { return m_pages; }

    // The combos of one address.
    QComboBox *governorateCombo(Address aAddress) const;
    QComboBox *districtCombo(Address aAddress) const;
    QComboBox *regionCombo(Address aAddress) const;
    QComboBox *cadastralAreaCombo(Address aAddress) const;

    // The district list of the governorate selected in that address, the text emptied.
    void FillDistrictList(Address aAddress);
    // The region list of the address's governorate and district.
    void FillRegionList(Address aAddress);
    // The cadastral-area list of the address's governorate and district.
    void FillCadastralAreaList(Address aAddress);

    // AddressComboTarget: what the reader calls, in its restore order.
    void selectGovernorate(Address aAddress, const ComboChoice &aChoice) override;
    void fillDistrictList(Address aAddress) override { FillDistrictList(aAddress); }
    void selectDistrict(Address aAddress, const ComboChoice &aChoice) override;
    void fillRegionList(Address aAddress) override { FillRegionList(aAddress); }
    void selectRegion(Address aAddress, const ComboChoice &aChoice) override;
    void fillCadastralAreaList(Address aAddress) override { FillCadastralAreaList(aAddress); }
    void selectCadastralArea(Address aAddress, const ComboChoice &aChoice) override;

    // The visibility that follows the radio buttons and check boxes (IsAutomaticClick,
    // LastTasRadioClick, TaghyirRdioClick, RdInvestYesClick, GrossRadioClick without their resets).
    void SyncDependentVisibility();

signals:
    // A district was chosen: the Apply caption follows (as after any change of a definition field).
    void districtChosen();

private:
    void buildGeneralPage();
    void buildAddressPage();
    void buildDetailsPage();
    void wireHandlers();
    void DBMouhafazaChange(Address aAddress);
    void DBCazaSelect(Address aAddress);
    void CmbChaklChange(QComboBox *aChosen, QComboBox *aOther);
    void IsAutomaticClick();
    void GrossRadioClick();

    QTabWidget *m_pages = nullptr;
};

}  // namespace zel
