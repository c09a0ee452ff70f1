#pragma once
// The representatives tab (PresentSheet): six groups of persons, every control under its own name.

#include <QWidget>

namespace zel {

class CompanyPresentPage : public QWidget {
    Q_OBJECT
public:
    explicit CompanyPresentPage(QWidget *aParent = nullptr);
};

}  // namespace zel
