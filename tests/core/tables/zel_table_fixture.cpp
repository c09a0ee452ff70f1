/*
 * Declares two small tables and opens a company in a temporary folder, so that table tests run
 * against a real database of their own. CompanyFixture makes its company current on construction,
 * tests hang their tables on its owner object, and its destructor deletes those tables before the
 * company goes.
 */
#include "zel_table_fixture.h"

#include <QDir>

#include "platform/dataset/query.h"

namespace zel::test {

void TTestLines::DefineTableProps(TZelTableProps &aProps) {
    TZelCompanyTable::DefineTableProps(aProps);
    aProps.BaseName = QStringLiteral("Lines");
    aProps.Description = QStringLiteral("Lines Table");
    // The first three declared fields, LINE, YEAR and ACCCODE, form PRIMARY, so their order in the
    // enum is also the key order.
    aProps.PrimaryIndexFields = 3;
}

void TTestLines::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) {
    switch (aFieldNo) {
    case LINE: DeclareIntegerField(QStringLiteral("LINE")); break;
    case YEAR: DeclareIntegerField(QStringLiteral("YEAR")); break;
    case ACCCODE: DeclareStringField(QStringLiteral("ACCCODE"), 9); break;
    case ACCNAME: DeclareStringField(QStringLiteral("ACCNAME"), 80); break;
    case DEBIT: DeclareAmountField(QStringLiteral("DEBIT")); break;
    case NOTINTEMPLATE: DeclareBooleanField(QStringLiteral("NOTINTEMPLATE")); break;
    case DAY: DeclareDateField(QStringLiteral("DAY")); break;
    case NOTE: DeclareMemoField(QStringLiteral("NOTE")); break;
    default: break;
    }
}

void TTestLines::DefineIndexes() {
    TZelCompanyTable::DefineIndexes();
    DefineIndexSecondary(QStringLiteral("ByYearCode"), QStringLiteral("YEAR; ACCCODE"));
}

void TTestSeeded::DefineTableProps(TZelTableProps &aProps) {
    TZelCompanyTable::DefineTableProps(aProps);
    aProps.BaseName = QStringLiteral("Seeded");
    aProps.Description = QStringLiteral("Seeded Table");
}

void TTestSeeded::DefineField(int aFieldNo, TableCompany *, TZelCustomTable *) {
    if (aFieldNo == 0) DeclareStringField(QStringLiteral("CODE"), 9);
    else if (aFieldNo == 1) DeclareStringField(QStringLiteral("NAME"), 80);
}

void TTestSeeded::NewTableInitialValues() {
    // Counted per run and not per row, so a test can tell a second seeding from extra rows.
    ++seedRuns;
    const QStringList codes = {QStringLiteral("101"), QStringLiteral("451DB"), QStringLiteral("451CR")};
    for (const QString &code : codes) {
        append();
        FldWrString(0, code);
        FldWrString(1, QStringLiteral("حساب ") + code);
        post();
    }
}

// The members are built in header order, so m_dir already has its path when the company's folder
// is derived from it.
CompanyFixture::CompanyFixture(const QString &aCode)
    : m_company(std::make_unique<TableCompany>(aCode, QDir(m_dir.path()).filePath(aCode))) {
    SetCurrentCompany(m_company.get());
}

CompanyFixture::~CompanyFixture() {
    // Tables first, then the company that owns their registers.
    const QObjectList tables = m_owner.children();
    // Works on a copy of the child list, because each deleted child removes itself from m_owner
    // while the loop runs.
    qDeleteAll(tables);
    SetCurrentCompany(nullptr);
}

QString CompanyFixture::folder() const { return m_company->Directory(); }

QString CompanyFixture::raw(const QString &aSql) {
    dataset::Query q(m_company->Connection());
    q.setSql(aSql);
    q.open();
    // Reads the first column by name, whatever the SQL calls it, so callers need no alias.
    return q.asString(q.fieldNames().first());
}

}  // namespace zel::test
