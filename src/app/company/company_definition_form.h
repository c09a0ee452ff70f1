#pragma once
// The company definition as the widgets hold it: the identity panel of the company tab, the three
// pages of the definition tab and the representatives tab. Fills and reads the snapshot, clears it for
// a new company, arranges it by company type, shows a check's failure on its field and keeps the
// percentage gate. It is the register's view of the widgets.

#include <QObject>

#include "app/company/company_register.h"
#include "app/company/percentage_gate.h"

class QWidget;

namespace zel {

class CompanySelectPage;
class CompanyDefinitionPages;
class CompanyPresentPage;

class CompanyDefinitionForm : public QObject, public CompanyRegisterView {
    Q_OBJECT
public:
    CompanyDefinitionForm(CompanySelectPage &aSelect, CompanyDefinitionPages &aPages, CompanyPresentPage &aPresent,
                          QObject *aParent = nullptr);

    // The control of that name on any of the three widgets; nullptr when there is none.
    QWidget *control(const QString &aName) const;

    // CompanyRegisterView
    QString directory() const override;
    void setDirectory(const QString &aPath) override;
    void setCreateCaption(const QString &aCaption) override;
    QString searchText() const override;
    void showSearchControls(bool aSearching) override;
    void setSearchButtonsVisible(bool aVisible) override;
    void setFolderPickerEnabled(bool aEnabled) override;
    void setCodeEnabled(bool aEnabled) override;
    void focusCode() override;
    CompanyDefinition ToDefinition() const override;
    void FromDefinition(const CompanyDefinition &aDef) override;
    void ClearCompanyDefinition() override;
    void ShowCheckResult(const DefinitionCheckResult &aResult) override;
    DefinitionCheckResult percentageRefusal() const override { return m_gate.refusal(); }
    void bindPercentageFlag(bool *aCanPost) override { m_gate.bind(aCanPost); }
    void selectFirstLegalForm() override;
    void forceAccountingProgram(const QString &aName, const QString &aSupplier, const QString &aRegistration) override;
    void ArrangeDefinitionForCompanyType(QChar aCompanyType) override;

signals:
    // A definition field changed (ComInfoChange): the Apply caption is to follow.
    void definitionChanged();

private:
    void percentageLeft(const QString &aControl);

    CompanySelectPage &m_select;
    CompanyDefinitionPages &m_pages;
    CompanyPresentPage &m_present;
    PercentageGate m_gate;
};

}  // namespace zel
