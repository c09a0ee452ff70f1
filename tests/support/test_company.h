#pragma once
// A small company in a temporary folder, the current one while it lives, with the cell records,
// printed-balance and trial-balance rows the cell engine and the declaration pages read, written as
// the entry screens and roll-ups would have left them. Its workspace binds the cell, balance and
// printed-balance tables; a fixture binds the others it needs. For the tests of the libraries that
// link the company tables.

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <memory>

#include "core/company/workspace.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/values/stored_amount.h"
#include "platform/dataset/query.h"

namespace zel::test {

// DEBIT, CREDIT, SOLDEDB, SOLDECR, then the same of the year before.
using EightAmounts = std::array<double, 8>;

class TestCompany {
public:
    // The company's folder under aParent (a small disk, say), else under a temporary folder of its own.
    explicit TestCompany(const QString &aParent = QString())
        : m_company(std::make_unique<TableCompany>(QStringLiteral("ACME"),
                                                   QDir(aParent.isEmpty() ? m_dir.path() : aParent).filePath(QStringLiteral("ACME")))) {
        SetCurrentCompany(m_company.get());
        m_ws.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        m_ws.TableBalance.reset(TTableBalance::PublicTable());
        m_ws.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
    }
    ~TestCompany() {
        m_ws.CloseCompanyTables();
        SetCurrentCompany(nullptr);
    }
    TestCompany(const TestCompany &) = delete;
    TestCompany &operator=(const TestCompany &) = delete;

    TZelWorkspace &ws() { return m_ws; }

    void AddBalPrt(int aYear, const QString &aCode, const EightAmounts &aAmounts) {
        using P = TTableBalanceToBePrinted;
        P &t = *m_ws.TableBalanceToBePrinted;
        t.append();
        t.FldWrInteger(P::LINE, ++m_line);
        t.FldWrInteger(P::YEAR, aYear);
        t.FldWrString(P::ACCCODE, aCode);
        for (int i = 0; i < 8; ++i) t.FldWrAmount(P::DEBIT + i, TAmount::fromDouble(aAmounts[size_t(i)]));
        t.post();
    }
    void AddBalance(int aYear, const QString &aAccount, const QString &aTemplate, double aSoldeDb, double aSoldeCr) {
        m_ws.TableBalance->AddRecord(aAccount, 0, 0, aSoldeDb, aSoldeCr, ++m_line, aYear, 0, 0, 0, 0, QString(), false,
                                     aTemplate);
    }

protected:
    // A cell record written with raw SQL (CODE as given).
    void InsertCell(const QString &aCode, int aYear, const QString &aNewAccount, const QString &aOldAccount,
                    bool aOverridden, double aAmount, const QString &aIdentif) {
        dataset::Query q(m_company->Connection());
        q.setSql(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                                "VALUES (:c, :y, :n, :o, :v, :a, :i)"));
        q.setParam(QStringLiteral("c"), aCode);
        q.setParam(QStringLiteral("y"), aYear);
        q.setParam(QStringLiteral("n"), aNewAccount);
        q.setParam(QStringLiteral("o"), aOldAccount);
        q.setParam(QStringLiteral("v"), aOverridden);
        q.setParam(QStringLiteral("a"), StoredAmount(TAmount::fromDouble(aAmount)));
        q.setParam(QStringLiteral("i"), aIdentif);
        q.exec();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TableCompany> m_company;
    TZelWorkspace m_ws;
    int m_line = 0;
};

}  // namespace zel::test
