#pragma once
// One page of a document built by its registered writer over a fixture company, with what the
// tests read back: amount lines, cell lines, table rows and the error rows as
// "statement | rule | problem | XML cell".

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"

namespace zel::test {

using Strings = std::vector<std::string>;

// Every check item ticked but the given one (-1: none left out).
inline DeclarationTicks TicksWithout(int aItem) {
    DeclarationTicks t;
    t.fill(true);
    if (aItem >= 0) t[std::size_t(aItem)] = false;
    return t;
}

struct PageUnderTest {
    // The page of the compiled-in template, or of an inline fragment.
    PageUnderTest(DeclarationCompany &aCompany, const char *aCode, const char *aFragment = nullptr,
                  const DeclarationTicks &aTicks = TicksWithout(-1))
        : code(aCode),
          doc(aFragment ? PageDocument({{QString(aCode) + ".page", aFragment}}) : LoadDeclarationTemplate()),
          page(PageOf(*doc, aCode)),
          run(aCompany, *doc, aCompany.Export(&aTicks)) {}
    void Build() {
        const PageWriter *writer = FindPageWriter(code);
        ASSERT_TRUE(writer);
        writer->Write(run.ctx(), page);
    }
    double Line(int aNo) const {
        const FCList lines = page.Get_FC();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines.Get_Item(i).Get_Int_Line_No() == aNo) return lines.Get_Item(i).Get_Submitted_AMT();
        ADD_FAILURE() << "no line " << aNo;
        return NAN;
    }
    FCG CellLine(int aNo) const {
        const FCGList cells = page.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aNo) return cells.Get_Item(i);
        ADD_FAILURE() << "no cell line " << aNo;
        return FCG();
    }
    std::string Text(int aNo) const { return CellLine(aNo).Get_Cell_Value().toStdString(); }
    int Type(int aNo) const { return CellLine(aNo).Get_Cell_Type(); }
    Table TableOf(int aId) const {
        const TableList tables = page.Get_Table();
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.Get_Item(i).Get_ID() == aId) return tables.Get_Item(i);
        ADD_FAILURE() << "no table " << aId;
        return Table();
    }
    Strings Rows(int aId) const {
        Strings rows;
        const Table table = TableOf(aId);
        for (int i = 0; i < table.Count(); ++i) {
            EXPECT_EQ(table.Get_FCG(i).Get_Cell_Type(), 7);
            rows.push_back(table.Get_FCG(i).Get_Cell_Value().toStdString());
        }
        return rows;
    }
    Strings Errors() {
        Strings rows;
        for (const TDeclarationError &e : run.errors().Errors())
            rows.push_back((e.Statement + " | " + e.ProblemCell + " | " + e.Problem + " | " + e.XmlCell).toStdString());
        return rows;
    }

    QString code;
    std::unique_ptr<pugi::xml_document> doc;
    Attached_Form page;
    PageRun run;
};

}  // namespace zel::test
