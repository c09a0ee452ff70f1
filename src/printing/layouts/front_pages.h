#pragma once
// The front pages of the statement-1 declarations: the cover (TFCHpage0 for the families ف, أ, ش
// and ج, TFHpage0 for ھ), page 1 with the taxpayer's identity (one field table per family) and
// page 2, the list of the family's statements with a filled square for each one ticked to print.
// The pages read the definition snapshot and the run's print selection, never a stored cell.

#include <QHash>
#include <QList>

#include "printing/identity_form.h"
#include "printing/print_layout.h"
#include "statements/catalogue/statement_catalogue.h"

namespace zel {

// ---- the cover ----

// The foot note of the cover for a company type and amended flag (blank for most).
QString CoverFootNote(QChar aCompanyType, bool aAmended);

class TFCHpage0 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFCHpage0";
    explicit TFCHpage0(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TFHpage0 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFHpage0";
    explicit TFHpage0(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// ---- page 1 ----

// The families' page 1, by their letter: ش, ھ, أ, ف and ج.
enum class Page1Family { CH, H, A, F, G };

// The page's before-print step over the snapshot: the caption of every value label and mark the
// family's page sets (copied fields, then the exemption marks, the sale method, the last declaration
// and its reasons, the shares, the legal status, the investment contract, the accounting system).
QHash<QString, QString> Page1Captions(Page1Family aFamily, const CompanyDefinition &aDefinition);
// The title, statement code and page labels of the family's page 1.
QString Page1Title(Page1Family aFamily, bool aAmended);
QString Page1Code(Page1Family aFamily, bool aAmended);
QString Page1PageText(Page1Family aFamily, bool aAmended);
// The blocks of the family's page, top to bottom.
QList<FormBlock> Page1Blocks(Page1Family aFamily);

class FrontPage1 : public PrintLayout {
public:
    FrontPage1(PrintContext &aContext, const char *aClassName, Page1Family aFamily)
        : PrintLayout(aContext, QString::fromLatin1(aClassName)), m_family(aFamily) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;

private:
    Page1Family m_family;
};

#define ZEL_FRONT_PAGE1(Class, Family)                                                   \
    class Class : public FrontPage1 {                                                    \
    public:                                                                              \
        static constexpr const char *kClassName = #Class;                                \
        explicit Class(PrintContext &aContext) : FrontPage1(aContext, kClassName, Family) {} \
    };
ZEL_FRONT_PAGE1(TFCHPage1, Page1Family::CH)
ZEL_FRONT_PAGE1(TFHPage1, Page1Family::H)
ZEL_FRONT_PAGE1(TFAPage1, Page1Family::A)
ZEL_FRONT_PAGE1(TF2Page1, Page1Family::F)
ZEL_FRONT_PAGE1(TFGPage2, Page1Family::G)
#undef ZEL_FRONT_PAGE1

// ---- page 2 ----

struct Page2Row {
    int statement = 0;
    int item = -1;  // the list item that fills its square; -1 for none
    QString square;  // the square's name
};

// The rows of the family's page 2: its list after statement 1, row k filled by item k (the أ page
// adds row 49, which no item fills).
QList<Page2Row> Page2Rows(StatementFamily aFamily);
// The description the family's page prints for a statement.
QString Page2Description(int aStatement, StatementFamily aFamily);
// The code of a statement row as printed ("ش 11", "ش 11 /ت", "ف 11/ت").
QString Page2StatementCode(StatementFamily aFamily, int aStatement, bool aAmended);
QString Page2Code(StatementFamily aFamily, bool aAmended);
QString Page2Title(StatementFamily aFamily, bool aAmended);
QString Page2PageText(StatementFamily aFamily, bool aAmended);

class FrontPage2 : public PrintLayout {
public:
    FrontPage2(PrintContext &aContext, const char *aClassName, StatementFamily aFamily)
        : PrintLayout(aContext, QString::fromLatin1(aClassName)), m_family(aFamily) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;

private:
    StatementFamily m_family;
};

#define ZEL_FRONT_PAGE2(Class, Family)                                                   \
    class Class : public FrontPage2 {                                                    \
    public:                                                                              \
        static constexpr const char *kClassName = #Class;                                \
        explicit Class(PrintContext &aContext) : FrontPage2(aContext, kClassName, Family) {} \
    };
ZEL_FRONT_PAGE2(TFPage2, StatementFamily::CH)
ZEL_FRONT_PAGE2(TAPage2, StatementFamily::A)
ZEL_FRONT_PAGE2(TF2Page2, StatementFamily::F)
ZEL_FRONT_PAGE2(TJ2Page2, StatementFamily::J)
ZEL_FRONT_PAGE2(TFHPage2, StatementFamily::H)
#undef ZEL_FRONT_PAGE2

}  // namespace zel
