#include "page_fixture.h"

#include <QDir>

#include "core/tables/company_tables.h"
#include "platform/dataset/query.h"

namespace zel::test {

DeclarationCompany::DeclarationCompany()
    : m_company(std::make_unique<TableCompany>(QStringLiteral("ACME"), QDir(m_dir.path()).filePath(QStringLiteral("ACME")))) {
    SetCurrentCompany(m_company.get());
    m_ws.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
    m_ws.TableBalance.reset(TTableBalance::PublicTable());
    m_ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
    m_ws.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
    m_ws.TableChart.reset(TTableChart::PublicTable());  // the roll-up names BalPrt's rows from it
    m_ws.ComboInfo = QString::number(kWorkingYear);
    m_ws.DeclarationDates.Fiscal_Year_from = QDate(kYear, 1, 1);
    m_ws.DeclarationDates.Fiscal_Year_To = QDate(kYear, 12, 31);
}

DeclarationCompany::~DeclarationCompany() {
    m_ws.TblAccCmpnt.reset();
    m_ws.TableBalance.reset();
    m_ws.TblBufBalance.reset();
    m_ws.TableBalanceToBePrinted.reset();
    m_ws.TableChart.reset();
    SetCurrentCompany(nullptr);
}

void DeclarationCompany::AddCell(const QString &aCode, int aYear, double aAmount, const QString &aIdentif,
                                 const QString &aOldAccount, bool aOverridden, const QString &aNewAccount) {
    dataset::Query q(m_company->Connection());
    q.setSql(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                            "VALUES (:c, :y, :n, :o, :v, :a, :i)"));
    q.setParam(QStringLiteral("c"), aCode);
    q.setParam(QStringLiteral("y"), aYear);
    q.setParam(QStringLiteral("n"), aNewAccount);
    q.setParam(QStringLiteral("o"), aOldAccount);
    q.setParam(QStringLiteral("v"), aOverridden);
    q.setParam(QStringLiteral("a"), aAmount);
    q.setParam(QStringLiteral("i"), aIdentif);
    q.exec();
}

void DeclarationCompany::AddBalPrt(int aYear, const QString &aCode, const BalPrtAmounts &aAmounts) {
    using P = TTableBalanceToBePrinted;
    P &t = *m_ws.TableBalanceToBePrinted;
    t.append();
    t.FldWrInteger(P::LINE, ++m_line);
    t.FldWrInteger(P::YEAR, aYear);
    t.FldWrString(P::ACCCODE, aCode);
    for (int i = 0; i < 8; ++i) t.FldWrAmount(P::DEBIT + i, TAmount::fromDouble(aAmounts[size_t(i)]));
    t.post();
}

void DeclarationCompany::AddBalance(int aYear, const QString &aAccount, const QString &aTemplate, double aSoldeDb,
                                    double aSoldeCr) {
    m_ws.TableBalance->AddRecord(aAccount, 0, 0, aSoldeDb, aSoldeCr, ++m_line, aYear, 0, 0, 0, 0, QString(), false,
                                 aTemplate);
}

ExportContext DeclarationCompany::Export(const DeclarationTicks *aTicks) const {
    DeclarationTicks ticks;
    ticks.fill(true);
    CompanyDefinition company;
    company.CompName = QStringLiteral("شركة التجربة");
    company.CmbChakl = {6, QStringLiteral("شركة مساهمة")};
    return TakeExportContext(company, m_ws.DeclarationDates, aTicks ? *aTicks : ticks, QDate(2024, 3, 31),
                             [] { return QDate(2024, 4, 15); });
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

PageRun::PageRun(DeclarationCompany &aCompany, pugi::xml_document &aDoc, const ExportContext &aExport)
    : m_context(aExport, aCompany.ws(), m_errors, GetDSAssesment(aDoc).Get_Assessment()) {
    // The header row the export writes first.
    m_errors.AddDeclarationError(QStringLiteral("بيان رقم"), QStringLiteral("المشكلة/خانة"), QStringLiteral("المشكلة"),
                                 QStringLiteral("XML Cell"));
}

}  // namespace zel::test
