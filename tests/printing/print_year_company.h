#pragma once
// A company of one type printed for the print year 2023 over its own statement cells: the run's
// settings are set aside and given back, trial-balance rows go in by side, the roll-up builds the
// printed balance, and a layout's filled pages can be kept as a PDF to look at.

#include <gtest/gtest.h>

#include <QDir>

#include "accounts/balance_rollups.h"
#include "accounts/company_fixture.h"
#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "platform/report/report_output.h"
#include "printing/print_layout.h"

namespace zel::test {

class PrintYearCompany {
public:
    explicit PrintYearCompany(QChar aType = QLatin1Char('C')) : m_saved(PrintRun()) {
        PrintRun() = PrintRunSettings();
        PrintRun().PrintYear = QStringLiteral("2023");
        fx.ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        fx.ws().ComboInfo = QStringLiteral("2023");
        context.companyType = aType;
        context.company = &fx.company();
        context.cells.emplace(fx.ws());
    }
    ~PrintYearCompany() {
        context.cells.reset();
        fx.ws().TblAccCmpnt.reset();
        PrintRun() = m_saved;
    }
    PrintYearCompany(const PrintYearCompany &) = delete;
    PrintYearCompany &operator=(const PrintYearCompany &) = delete;

    // A trial-balance row: movements and balances on the side of the amount (negative: credit).
    void Balance(int aYear, const QString &aAccount, double aAmount) {
        const double db = aAmount > 0 ? aAmount : 0, cr = aAmount < 0 ? -aAmount : 0;
        const QByteArray account = aAccount.toLatin1();
        fx.AddBalance({{aYear, account.constData(), "", db, cr, db, cr}});
    }
    void RollUp() { ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023)); }

    // ZEL_LAYOUT_PDF_DIR keeps the filled pages there, to look at them.
    void KeepPdf(PrintLayout &aLayout) {
        const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR");
        if (!keep.isEmpty())
            report::writePdf(aLayout.generate(), QDir(keep).filePath(QStringLiteral("%1-filled-%2.pdf")
                                                                        .arg(aLayout.className(), QString(context.companyType))));
    }
    report::FieldMap Evaluate(PrintLayout &aLayout) {
        KeepPdf(aLayout);
        return aLayout.evaluate();
    }

private:
    PrintRunSettings m_saved;

public:
    CompanyWithTables fx;
    PrintContext context;
};

}  // namespace zel::test
