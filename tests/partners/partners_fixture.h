#pragma once
// A company in a temporary folder, current for the test, with a workspace of the given type, helpers
// to write partners and partner cells as the screens leave them, and the working years the register
// offers types other than M.

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "core/company/workspace.h"
#include "partners/partners_register_logic.h"
#include "printing/print_context.h"
#include "printing/print_preview_queue.h"
#include "statements/cells/cell_context.h"

namespace zel::test {

class PartnerCompany {
public:
    explicit PartnerCompany(QChar aCompanyType = QLatin1Char('B'));
    ~PartnerCompany();
    TZelWorkspace &ws() { return m_ws; }
    TableCompany &company() { return *m_company; }

    void AddPartner(const QString &aCode, const QString &aName);
    void AddCell(const QString &aCode, const QString &aPartner, int aYear, double aAmount = 0,
                 const QString &aIdentif = QString());
    int PartnerCount();
    int CellCount(const QString &aPartner);

    QStringList workingYears{QStringLiteral("2022"), QStringLiteral("2023")};

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TableCompany> m_company;
    TZelWorkspace m_ws;
};

// The register open on person P1 of a company (its last working year, 2023, selected), the cursors
// the partner screens read and a print context on the register. OpenRegister() once the company
// holds what the test needs.
class PartnerRegister {
public:
    explicit PartnerRegister(QChar aCompanyType) : fx(aCompanyType) { fx.AddPartner(kPerson, QStringLiteral("Sami")); }

    void OpenRegister();
    CellContext Context() { return CellContext(cursors, logic->PartnerYearText(), logic.get()); }
    // The stored AMOUNT of P1's cell in the register's year; none without a record.
    std::optional<double> StoredAmount(const QString &aCode);

    static inline const QString kPerson = QStringLiteral("P1");
    PartnerCompany fx;
    QObject owner;
    std::unique_ptr<PartnersRegisterLogic> logic;
    std::unique_ptr<TTblAccCmpnt> companyCells;
    CellCursors cursors;
    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext print;
};

}  // namespace zel::test
