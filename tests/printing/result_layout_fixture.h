#pragma once
// A company for the result-statement layouts (statements 16 and 18): two years of trial balance
// rolled up, cell account lists written as the entry screens leave them, pages evaluated in one run.

#include <gtest/gtest.h>

#include <QDir>

#include "accounts/balance_rollups.h"
#include "accounts/company_fixture.h"
#include "core/company_tables.h"
#include "core/print_run_settings.h"
#include "platform/report/report_output.h"
#include "printing/print_layout.h"
#include "statements/cells/cell_store.h"

namespace zel::test {

struct Pages {
    report::FieldMap first, second;
    QString text(const char *aName) const {
        const QString name = QLatin1String(aName);
        if (const report::Field *f = first.find(name)) return f->text;
        return second.text(name);
    }
    double value(const char *aName) const {
        const QString name = QLatin1String(aName);
        if (const report::Field *f = first.find(name)) return f->value;
        return second.value(name);
    }
};

// A company of one type; the print year is 2023.
class ResultCompany {
public:
    explicit ResultCompany(QChar aType = QLatin1Char('C')) : m_saved(PrintRun()) {
        PrintRun() = PrintRunSettings();
        PrintRun().PrintYear = QStringLiteral("2023");
        fx.ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        fx.ws().ComboInfo = QStringLiteral("2023");
        context.companyType = aType;
        context.company = &fx.company();
        context.cells.emplace(fx.ws());
    }
    ~ResultCompany() {
        context.cells.reset();
        fx.ws().TblAccCmpnt.reset();
        PrintRun() = m_saved;
    }
    // A trial-balance row of a year: positive on the debit side, negative on the credit side.
    void Balance(int aYear, const QString &aAccount, double aAmount) {
        const double db = aAmount > 0 ? aAmount : 0, cr = aAmount < 0 ? -aAmount : 0;
        const QByteArray account = aAccount.toLatin1();
        fx.AddBalance({{aYear, account.constData(), "", db, cr, db, cr}});
    }
    // The same balance in both years.
    void Both(const QString &aAccount, double aAmount) {
        Balance(2022, aAccount, aAmount);
        Balance(2023, aAccount, aAmount);
    }
    // The list of one cell of the print year.
    void List(const QString &aCode, const QStringList &aAccounts) {
        TTblAccCmpnt &t = *fx.ws().TblAccCmpnt;
        t.append();
        t.FldWrString(TTblAccCmpnt::CODE, aCode);
        t.FldWrInteger(TTblAccCmpnt::YEAR, 2023);
        t.FldWrString(TTblAccCmpnt::OLDACCOUNT, JoinAccountList(aAccounts));
        t.post();
    }
    // Both years' cells of a line listing one account.
    void Line(const char *aPrefix, int aLine, bool aTotalColumn, const QString &aAccount) {
        List(QStringLiteral("%1_%2_%3").arg(QLatin1String(aPrefix)).arg(aLine).arg(aTotalColumn ? 2 : 1), {aAccount});
        List(QStringLiteral("%1_%2_3").arg(QLatin1String(aPrefix)).arg(aLine), {aAccount});
    }
    void RollUp() { ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023)); }

    // The pages of one run, in order.
    template <class First, class Second>
    Pages Print() {
        RunLayouts run(LayoutRegistry::Standard(), context);
        Pages p;
        p.first = evaluate(run.ensure<First>());
        p.second = evaluate(run.ensure<Second>());
        return p;
    }
    template <class T>
    report::FieldMap PrintOne() {
        RunLayouts run(LayoutRegistry::Standard(), context);
        return evaluate(run.ensure<T>());
    }

    CompanyWithTables fx;
    PrintContext context;

private:
    report::FieldMap evaluate(PrintLayout &aLayout) {
        // ZEL_LAYOUT_PDF_DIR keeps the filled pages, to look at them.
        const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR");
        if (!keep.isEmpty())
            report::writePdf(aLayout.generate(), QDir(keep).filePath(QStringLiteral("%1-filled-%2.pdf")
                                                                        .arg(aLayout.className(), QString(context.companyType))));
        return aLayout.evaluate();
    }
    PrintRunSettings m_saved;
};

}  // namespace zel::test
