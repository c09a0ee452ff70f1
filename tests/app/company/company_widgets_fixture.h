#pragma once
// The company widgets as the main window lays them out: the company tab, the definition tab and the
// representatives tab in one tab widget, shown under the offscreen platform.

#include <QTabWidget>
#include <memory>

#include "app/company/company_definition_form.h"
#include "app/company/company_definition_pages.h"
#include "app/company/company_present_page.h"
#include "app/company/company_select_page.h"

namespace zel::test {

class CompanyWidgets {
public:
    explicit CompanyWidgets(const QString &aDataRoot) {
        tabs.setObjectName(QStringLiteral("MainPgCtrl"));
        select = new CompanySelectPage(aDataRoot);
        pages = new CompanyDefinitionPages;
        present = new CompanyPresentPage;
        tabs.addTab(select, QStringLiteral("CompSelectSheet"));
        tabs.addTab(pages, QStringLiteral("Ta3rifTabSheet"));
        tabs.addTab(present, QStringLiteral("PresentSheet"));
        form = std::make_unique<CompanyDefinitionForm>(*select, *pages, *present);
        tabs.show();
    }

    template <class T>
    T *get(const QString &aName) const { return qobject_cast<T *>(form->control(aName)); }

    QTabWidget tabs;
    CompanySelectPage *select;
    CompanyDefinitionPages *pages;
    CompanyPresentPage *present;
    std::unique_ptr<CompanyDefinitionForm> form;
};

}  // namespace zel::test
