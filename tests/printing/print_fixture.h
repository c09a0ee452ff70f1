#pragma once
// A company in a temporary folder, current for the test, with AccComponents records to print, its
// own print-run settings and a print context over them.

#include <QTemporaryDir>
#include <memory>

#include "core/tables/company_context.h"
#include "printing/print_context.h"
#include "printing/print_preview_queue.h"

namespace zel::test {

class PrintFixture {
public:
    explicit PrintFixture(QChar aCompanyType = QLatin1Char('C'));
    ~PrintFixture();

    // One AccComponents record; aOverridden as when the user typed over the computed value.
    void Cell(const QString &aCode, int aYear, double aAmount, const QString &aIdentif = QString(), bool aOverridden = false);
    void Text(const QString &aCode, int aYear, const QString &aIdentif) { Cell(aCode, aYear, 0, aIdentif); }

    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext context;
    QTemporaryDir dir;

private:
    std::unique_ptr<TableCompany> m_company;
};

}  // namespace zel::test
