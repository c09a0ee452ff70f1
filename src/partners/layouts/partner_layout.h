#pragma once
// The base of the personal-declaration layouts (cover, ف1 pages 1 to 4, ف 3, ف 4, ف 21, ف 26, أ 49).
// They are built like the statement layouts (PrintLayout: house style, value labels, computed
// labels, blank forms, the preview registration, the approval footer RegistNum) but their value
// labels read the partner cells of the register's current person and year, not the company cells
// of the print year. The print year plays no part.
//
// The partner key comes from the run's context: context().cells->Partners() (the register, a
// CellPartnerProvider) gives the person's code and the year text at the moment of each lookup.
// The layout owns its own cursor on PartnersAccCompnts, bound to the run's company.
//
//   class TRepF4 : public PartnerLayout {
//   public:
//       static constexpr const char *kClassName = "TRepF4";
//       explicit TRepF4(PrintContext &c) : PartnerLayout(c, kClassName) {}
//   protected:
//       void declare(report::ReportBuilder &b) override {
//           ...
//           partnerLabel(b, "F4_1_1", rect, &PartnerAmountPrint);                        // per year
//           partnerLabel(b, "F4_NAME", rect, &PartnerStoredTextPrint);                   // all years
//           partnerLabel(b, "F4_2", rect, &PartnerNoMark, PartnerLookup::PerYear, "F4_1"); // named cell
//           computed(b, "F4_SUM", rect, [this] { return sumOf({"F4_1_1", "F4_1_2"}); });  // sum label
//       }
//   };
//
// Value-label families (each label is declared with its family and its lookup):
//   PartnerAmountPrint      AMOUNT in whole units, "0" printed blank, negatives in parentheses;
//                           Value = AMOUNT (0 when missing); missing prints blank.
//   PartnerSharePrint       a partner's share: AMOUNT with up to two decimals (PartnerShareText), "0"
//                           printed blank; Value = AMOUNT.
//   PartnerTextPrint        IDENTIF; blank when missing.
//   PartnerStoredTextPrint  IDENTIF of the cell kept for all years (the lookup is always AllYears).
//   PartnerCaptionDatePrint, PartnerStoredCaptionDatePrint  the same for a date over "اليوم الشهر السنة": in
//                           the caption's order (DateInCaptionOrder).
//   PartnerYesMark          "X" when IDENTIF is exactly "TRUE"; blank otherwise or when missing.
//   PartnerNoMark           on the named cell: "X" when it exists and IDENTIF is not "TRUE".
//   PartnerManyCompMark     on the named cell: "X" when it exists and IDENTIF is "FALSE".
//   PartnerRegistrationBoxes the nine-box form of IDENTIF (nine "_" boxes when missing).
// Sum labels: PrintLayout::computed, whose result goes to the label's Value and prints in whole
// units, blank when the total is 0.

#include "printing/print_layout.h"

namespace zel {

class CellPartnerProvider;
class TTblPartnersAccCompnt;

// Per year: (cell code, partner code, partner year). All years: (cell code, partner code), for the
// cells the screens keep for every year.
enum class PartnerLookup { PerYear, AllYears };

struct PartnerLabelRun {
    report::ReportElement &label;
    const PrintContext &context;
    TTblPartnersAccCompnt &cells;
    const CellPartnerProvider *partners;
    PartnerLookup lookup = PartnerLookup::PerYear;
    QString namedCell;  // the no-mark families' cell; empty: the label's own
};

using PartnerFamily = QString (*)(PartnerLabelRun &, const QString &aCaption);

QString PartnerAmountPrint(PartnerLabelRun &aRun, const QString &aCaption);
QString PartnerSharePrint(PartnerLabelRun &aRun, const QString &aCaption);
QString PartnerCaptionDatePrint(PartnerLabelRun &aRun, const QString &aCaption);
QString PartnerStoredCaptionDatePrint(PartnerLabelRun &aRun, const QString &aCaption);
QString PartnerTextPrint(PartnerLabelRun &aRun, const QString &aCaption);
QString PartnerStoredTextPrint(PartnerLabelRun &aRun, const QString &aCaption);
QString PartnerYesMark(PartnerLabelRun &aRun, const QString &aCaption);
QString PartnerNoMark(PartnerLabelRun &aRun, const QString &aCaption);
QString PartnerManyCompMark(PartnerLabelRun &aRun, const QString &aCaption);
QString PartnerRegistrationBoxes(PartnerLabelRun &aRun, const QString &aCaption);

// Positions aCells on the partner cell of aCellCode (upper-cased) for the provider's current person
// and year (or for all years); false when there is no such record or no provider.
bool LookUpPartnerCell(TTblPartnersAccCompnt &aCells, const CellPartnerProvider *aPartners, const QString &aCellCode,
                       PartnerLookup aLookup);

// The title of the cover page and of ف1 page 1: "تصريح شخصي -  ضريبة الدخل" (two blanks after
// the hyphen), with "تعديل " before it for an amended declaration.
QString PartnerDeclarationTitle(bool aAmended);

class PartnerLayout : public PrintLayout {
public:
    PartnerLayout(PrintContext &aContext, QString aClassName);
    ~PartnerLayout() override;

    TTblPartnersAccCompnt &partnerCells() { return *m_partnerCells; }
    // The register of the run (null outside one: every lookup then finds nothing).
    const CellPartnerProvider *partners();

    // A value label of a partner family; aNamedCell for the no-mark families.
    report::ReportElement &partnerLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                        PartnerFamily aFamily, PartnerLookup aLookup = PartnerLookup::PerYear,
                                        const QString &aNamedCell = QString());
    // The title label (QRHeaderPrint, QRLabel1Print): PartnerDeclarationTitle of the run.
    report::ReportElement &titleLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm);
    // The amount of a partner cell, as the sum handlers read stored cells (0 when missing).
    TAmount partnerAmount(const QString &aCellCode, PartnerLookup aLookup = PartnerLookup::PerYear);

    // The measures of the heading of a ف1 page (millimetres and points).
    struct F1Heading {
        bool ministry = true;  // the ministry lines at the top right
        qreal ministryRow = 4.5, ministryPt = 9;
        QSizeF box{28, 10};  // the framed code at the top left, from 1 mm down
        qreal codeTop = 2, codePt = 14;
        qreal pageTop = 12, pageHeight = 5, pagePt = 9;
    };
    // Into the current band: the ministry lines, the framed code aCode (the header label QRHeader)
    // and the page number aPage under it.
    void f1Heading(report::ReportBuilder &aBuilder, const QString &aCode, const QString &aPage, const F1Heading &aMeasures);
    // The page-footer band of the ف1 pages: the approval footer text RegistNum at the foot of the
    // page, where the company's statements print it.
    void approvalFooterBand(report::ReportBuilder &aBuilder);

private:
    QObject m_owner;
    std::unique_ptr<TTblPartnersAccCompnt> m_partnerCells;
};

// A stand-in for a partner layout not built yet: the house-style page with the statement's title
// and its code, no value label. Registering the real layout replaces it.
class PartnerPlaceholderLayout : public PartnerLayout {
public:
    PartnerPlaceholderLayout(PrintContext &aContext, const QString &aClassName);

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// The statement title and code of a partner layout class ("ف 4", ...); empty for an unknown class.
struct PartnerLayoutTitle {
    QString Title;
    QString Code;
};
PartnerLayoutTitle PartnerLayoutTitleOf(const QString &aClassName);

// Every partner layout: placeholders first, then one add<T>() line per built layout
// (partner_layouts.cpp).
void RegisterPartnerLayouts(LayoutRegistry &aRegistry);
const LayoutRegistry &PartnerLayouts();

}  // namespace zel
