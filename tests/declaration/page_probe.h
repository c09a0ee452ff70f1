#pragma once
// One page of a document built once over a company, and what the tests read back: amount lines,
// cell lines, table rows and the error rows as "statement | rule | problem | xml".
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"

namespace zel::test {

using Strings = std::vector<std::string>;

class PageProbe {
public:
    // The compiled-in page, or the inline fragment when given.
    PageProbe(DeclarationCompany &aCompany, const char *aCode, const char *aFragment, const ExportContext &aExport)
        : m_code(aCode),
          m_doc(aFragment ? PageDocument({{m_code + ".page", QString::fromUtf8(aFragment)}}) : LoadDeclarationTemplate()),
          m_page(PageOf(*m_doc, m_code)),
          m_run(aCompany, *m_doc, aExport) {
        EXPECT_TRUE(m_page) << aCode;
    }
    PageProbe(DeclarationCompany &aCompany, const char *aCode, const char *aFragment = nullptr)
        : PageProbe(aCompany, aCode, aFragment, aCompany.Export()) {}

    PageContext &ctx() { return m_run.ctx(); }
    Attached_Form page() const { return m_page; }

    void Build() {
        const PageWriter *writer = FindPageWriter(m_code);
        ASSERT_TRUE(writer) << m_code.toStdString();
        writer->Write(m_run.ctx(), m_page);
    }

    FC AmountLine(int aNo) const {
        const FCList lines = m_page.Get_FC();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines.Get_Item(i).Get_Int_Line_No() == aNo) return lines.Get_Item(i);
        ADD_FAILURE() << "no line " << aNo;
        return FC();
    }
    double Line(int aNo) const {
        const FC line = AmountLine(aNo);
        return line ? line.Get_Submitted_AMT() : NAN;
    }
    void SetLine(int aNo, double aValue) {
        if (FC line = AmountLine(aNo)) line.Set_Submitted_AMT(aValue);
    }
    // Cell_Value of a cell line; "<none>" without the line.
    std::string Cell(int aNo) const { return CellLine(aNo).second; }
    int CellType(int aNo) const { return CellLine(aNo).first; }
    void SetCellLine(int aNo, int aType, const char *aText) {
        const FCGList cells = m_page.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aNo) {
                cells.Get_Item(i).Set_Cell_Type(aType);
                cells.Get_Item(i).Set_Cell_Value(QString::fromUtf8(aText));
            }
    }
    Strings Rows(int aId) const {
        Strings rows;
        const TableList tables = m_page.Get_Table();
        for (int t = 0; t < tables.Count(); ++t) {
            const Table table = tables.Get_Item(t);
            if (table.Get_ID() != aId) continue;
            for (int i = 0; i < table.Count(); ++i) {
                EXPECT_EQ(table.Get_FCG(i).Get_Cell_Type(), 7);
                rows.push_back(table.Get_FCG(i).Get_Cell_Value().toStdString());
            }
        }
        return rows;
    }
    // The rows the page added (the list's header row not among them).
    Strings Errors() const {
        Strings rows;
        for (const TDeclarationError &e : m_run.errors().Errors())
            rows.push_back((e.Statement + " | " + e.ProblemCell + " | " + e.Problem + " | " + e.XmlCell).toStdString());
        return rows;
    }

private:
    std::pair<int, std::string> CellLine(int aNo) const {
        const FCGList cells = m_page.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aNo)
                return {cells.Get_Item(i).Get_Cell_Type(), cells.Get_Item(i).Get_Cell_Value().toStdString()};
        ADD_FAILURE() << "no cell line " << aNo;
        return {-1, "<none>"};
    }

    QString m_code;
    std::unique_ptr<pugi::xml_document> m_doc;
    Attached_Form m_page;
    mutable PageRun m_run;
};

// An error row as the probe shows it.
inline std::string Row(const std::string &aStatement, const std::string &aRule, const std::string &aProblem,
                       const std::string &aXml) {
    return aStatement + " | " + aRule + " | " + aProblem + " | " + aXml;
}

}  // namespace zel::test
