#pragma once
// A company for the result-statement layouts (statements 16 and 18): two years of trial balance
// rolled up, cell account lists written as the entry screens leave them, pages evaluated in one run.

#include "print_year_company.h"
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
class ResultCompany : public PrintYearCompany {
public:
    using PrintYearCompany::PrintYearCompany;

    // The same balance in both years.
    void Both(const QString &aAccount, double aAmount) {
        Balance(2022, aAccount, aAmount);
        Balance(2023, aAccount, aAmount);
    }
    // The list of one cell of the print year (or another year).
    void List(const QString &aCode, const QStringList &aAccounts, int aYear = 2023) {
        TTblAccCmpnt &t = *fx.ws().TblAccCmpnt;
        t.append();
        t.FldWrString(TTblAccCmpnt::CODE, aCode);
        t.FldWrInteger(TTblAccCmpnt::YEAR, aYear);
        t.FldWrString(TTblAccCmpnt::OLDACCOUNT, JoinAccountList(aAccounts));
        t.post();
    }
    // Both years' cells of a line listing one account, and the working year's cell of the year before
    // (the year before's column repeats what it computed).
    void Line(const char *aPrefix, int aLine, bool aTotalColumn, const QString &aAccount) {
        const QString current = QStringLiteral("%1_%2_%3").arg(QLatin1String(aPrefix)).arg(aLine).arg(aTotalColumn ? 2 : 1);
        List(current, {aAccount});
        List(current, {aAccount}, 2022);
        List(QStringLiteral("%1_%2_3").arg(QLatin1String(aPrefix)).arg(aLine), {aAccount});
    }
    // The pages of one run, in order.
    template <class First, class Second>
    Pages Print() {
        RunLayouts run(LayoutRegistry::Standard(), context);
        Pages p;
        p.first = Evaluate(run.ensure<First>());
        p.second = Evaluate(run.ensure<Second>());
        return p;
    }
    template <class T>
    report::FieldMap PrintOne() {
        RunLayouts run(LayoutRegistry::Standard(), context);
        return Evaluate(run.ensure<T>());
    }
};

}  // namespace zel::test
