/*
 * Builds what a page test runs on and compares the errors it leaves. A test fills a
 * DeclarationCompany with cells, assembles a document with PageDocument and joins both with an
 * export snapshot in a PageRun, whose context the pages work with. PageOf then finds a page of the
 * document for inspection. PageRun puts a header row into its error list first, so the rows
 * expected from that list must begin with it.
 */
#include "page_fixture.h"

#include <gtest/gtest.h>

namespace zel::test {

DeclarationCompany::DeclarationCompany() {
    m_ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
    m_ws.TableChart.reset(TTableChart::PublicTable());  // the roll-up names BalPrt's rows from it
    m_ws.ComboInfo = QString::number(kWorkingYear);
    m_ws.DeclarationDates.Fiscal_Year_from = QDate(kYear, 1, 1);
    m_ws.DeclarationDates.Fiscal_Year_To = QDate(kYear, 12, 31);
}

void DeclarationCompany::AddCell(const QString &aCode, int aYear, double aAmount, const QString &aIdentif,
                                 const QString &aOldAccount, bool aOverridden, const QString &aNewAccount) {
    // InsertCell takes the new account before the old one, the reverse of this signature. Both are
    // QStrings, so a swap would compile unnoticed.
    InsertCell(aCode, aYear, aNewAccount, aOldAccount, aOverridden, aAmount, aIdentif);
}

void DeclarationCompany::AddCells(const std::vector<StoredCell> &aCells) {
    for (const StoredCell &c : aCells) AddCell(QString::fromLatin1(c.code), kYear, c.amount, QString::fromUtf8(c.identif));
}

ExportContext DeclarationCompany::Export(const DeclarationTicks *aTicks) const {
    DeclarationTicks ticks;
    ticks.fill(true);
    CompanyDefinition company;
    company.CompName = QStringLiteral("شركة التجربة");
    company.CmbChakl = {6, QStringLiteral("شركة مساهمة")};
    // The signatory's capacity, without which the definition check stops an export first.
    company.DBMnRef = QStringLiteral("مدير");
    // Today's date is passed in as a function with a fixed result, so the snapshot does not depend
    // on the day the tests run.
    return TakeExportContext(company, m_ws.DeclarationDates, aTicks ? *aTicks : ticks, QDate(2024, 3, 31),
                             [] { return QDate(2024, 4, 15); });
}

void ExpectErrorRows(const DeclarationErrorList &aList, const std::vector<PageError> &aExpected) {
    const QVector<TDeclarationError> got = aList.Errors();
    // Stops before got is indexed past its end. ASSERT leaves only this helper; the calling test
    // continues.
    ASSERT_EQ(std::size_t(got.size()), aExpected.size());
    for (std::size_t i = 0; i < aExpected.size(); ++i) {
        const TDeclarationError &e = got[qsizetype(i)];
        EXPECT_EQ(e.Statement, aExpected[i].statement) << i;
        EXPECT_EQ(e.ProblemCell, aExpected[i].text) << i;
        EXPECT_EQ(e.Problem, aExpected[i].problem) << i;
        EXPECT_EQ(e.XmlCell, aExpected[i].xml) << i;
    }
}

std::unique_ptr<pugi::xml_document> PageDocument(const std::vector<TemplateFragment> &aPages) {
    return AssembleDeclarationTemplate(QString::fromUtf8(kTestHeader), DeclarationTemplatePageCodes().join('\n'),
                                       aPages);
}

Attached_Form PageOf(pugi::xml_document &aDoc, const QString &aCode) {
    const Attached_FormList pages = GetDSAssesment(aDoc).Get_Assessment().Get_Attached_Form();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages.Get_Item(i).Get_FormNo() == aCode) return pages.Get_Item(i);
    return Attached_Form();
}

// m_errors must stay declared before m_context, because members are built in that order and the
// context is given the list here.
PageRun::PageRun(DeclarationCompany &aCompany, pugi::xml_document &aDoc, const ExportContext &aExport)
    : m_context(aExport, aCompany.ws(), m_errors, GetDSAssesment(aDoc).Get_Assessment()) {
    // The header row the export writes first.
    m_errors.AddDeclarationError(QStringLiteral("بيان رقم"), QStringLiteral("المشكلة/خانة"), QStringLiteral("المشكلة"),
                                 QStringLiteral("XML Cell"));
}

}  // namespace zel::test
