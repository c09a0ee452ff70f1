#pragma once
// Statement pages over a small company: trial-balance rows under template accounts, BalPrt built by
// the real roll-up, statement cells with their account lists (or stored amounts), read through the
// value engine. The pages of one export are written in order by their registered writers; the tests
// read back the lines and texts written, the error rows in walk order and the running values.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "accounts/balance_rollups.h"
#include "core/tables/company_tables.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/year_before.h"

namespace zel::test {

// A trial-balance row: year, own code, template account, DEBIT, CREDIT, SOLDEDB, SOLDECR.
struct BalanceRow {
    int year;
    const char *account;
    const char *templ;
    double debit, credit, soldeDb, soldeCr;
};

// A statement cell of the declaration year: its account list ("\r\n" between accounts), or its
// stored amount.
struct CellRow {
    const char *code;
    const char *accounts;
    double amount = 0;
};

// A written line: page, amount line (FC) or cell line (FCG), line number, text.
struct Written {
    const char *page;
    bool amount;
    int line;
    const char *text;
};

class BalancePages {
public:
    BalancePages(const std::vector<BalanceRow> &aRows, const std::vector<CellRow> &aCells) {
        int line = 0;
        bool thisYear = false;
        for (const BalanceRow &r : aRows) {
            m_c.ws().TableBalance->AddRecord(QString::fromLatin1(r.account), r.credit, r.debit, r.soldeDb, r.soldeCr,
                                             ++line, r.year, 0, 0, 0, 0, QString(), false,
                                             QString::fromLatin1(r.templ));
            thisYear = thisYear || r.year == DeclarationCompany::kYear;
        }
        if (thisYear) {
            EXPECT_TRUE(PrepareBalanceToBePrinted(m_c.ws(), DeclarationCompany::kYear));
        }
        // A list on a year-before cell is the user's own, set over the cell's design (not written here): it stands.
        for (const CellRow &c : aCells) {
            const QString code = QString::fromLatin1(c.code);
            const bool yearBefore = YearBeforeRuleOf(m_c.ws().FCompanyType, CellCode(code)) != nullptr;
            m_c.AddCell(code, DeclarationCompany::kYear, c.amount, QString(), yearBefore ? QString() : QString::fromLatin1(c.accounts),
                        yearBefore, yearBefore ? QString::fromLatin1(c.accounts) : QString());
        }
    }

    // Writes the pages of aDoc in the order given, once aBefore has set what earlier pages leave.
    void Export(std::unique_ptr<pugi::xml_document> aDoc, const std::vector<const char *> &aPages,
                const std::function<void(PageContext &)> &aBefore = {}) {
        m_doc = std::move(aDoc);
        m_run = std::make_unique<PageRun>(m_c, *m_doc);
        if (aBefore) aBefore(m_run->ctx());
        for (const char *code : aPages) {
            const PageWriter *w = FindPageWriter(QString::fromLatin1(code));
            ASSERT_TRUE(w) << code;
            const Attached_Form page = PageOf(*m_doc, QString::fromLatin1(code));
            ASSERT_TRUE(page) << code;
            w->Write(m_run->ctx(), page);
        }
    }

    DeclarationCompany &Company() { return m_c; }
    Attached_Form Page(const char *aCode) { return PageOf(*m_doc, QString::fromLatin1(aCode)); }
    FCG CellOf(const char *aPage, int aLine) {
        const FCGList cells = Page(aPage).Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aLine) return cells.Get_Item(i);
        ADD_FAILURE() << aPage << " has no cell " << aLine;
        return FCG();
    }
    QString AmountText(const char *aPage, int aLine) {
        const FCList lines = Page(aPage).Get_FC();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines.Get_Item(i).Get_Int_Line_No() == aLine)
                return QString::number(lines.Get_Item(i).Get_Submitted_AMT(), 'g', 15);
        ADD_FAILURE() << aPage << " has no amount line " << aLine;
        return QString();
    }
    QString Text(const Written &w) { return w.amount ? AmountText(w.page, w.line) : CellOf(w.page, w.line).Get_Cell_Value(); }
    const DeclarationErrorList &Errors() { return m_run->errors(); }
    RunningValues &Values() { return m_run->ctx().Values(); }
    ExportFlags &Flags() { return m_run->ctx().Flags(); }

private:
    DeclarationCompany m_c;
    std::unique_ptr<pugi::xml_document> m_doc;
    std::unique_ptr<PageRun> m_run;
};

// The lines as written; a cell line holds text (type 1).
inline void ExpectWritten(BalancePages &aPages, const std::vector<Written> &aWritten) {
    for (const Written &w : aWritten) {
        EXPECT_EQ(aPages.Text(w), QString::fromUtf8(w.text)) << w.page << " " << w.line;
        if (!w.amount) {
            EXPECT_EQ(aPages.CellOf(w.page, w.line).Get_Cell_Type(), 1) << w.line;
        }
    }
}

inline void ExpectErrors(BalancePages &aPages, const std::vector<PageError> &aErrors) {
    ExpectErrorRows(aPages.Errors(), aErrors);
}

// Every amount line of the pages 0 and every cell line the text "0".
inline void ExpectAllZero(BalancePages &aPages, const std::vector<const char *> &aCodes) {
    for (const char *code : aCodes) {
        const Attached_Form page = aPages.Page(code);
        const FCList lines = page.Get_FC();
        ASSERT_GT(lines.Count(), 0);
        for (int i = 0; i < lines.Count(); ++i) EXPECT_EQ(lines.Get_Item(i).Get_Submitted_AMT(), 0.0);
        const FCGList cells = page.Get_FCG();
        ASSERT_GT(cells.Count(), 0);
        for (int i = 0; i < cells.Count(); ++i) {
            EXPECT_EQ(cells.Get_Item(i).Get_Cell_Type(), 1);
            EXPECT_EQ(cells.Get_Item(i).Get_Cell_Value(), QStringLiteral("0")) << cells.Get_Item(i).Get_Int_Line_No();
        }
    }
}

}  // namespace zel::test
