/*
 * Prints the stored cells of one partner onto personal-declaration pages. A label made by
 * partnerLabel keeps its family function, lookup kind and optional named cell; when it prints, it
 * bundles them with the layout's cursor and the current register into a PartnerLabelRun and calls
 * the family. The family positions the cursor through LookUpPartnerCell and turns the record into
 * text. All labels of a layout share that one cursor, so a record must be read right after its
 * lookup and only when the lookup succeeded. The rest supplies shared headings, titles and
 * placeholders, and the registry that maps class names to layouts.
 */
#include "partners/layouts/partner_layout.h"

#include "core/values/dates.h"

#include <QPen>

#include "core/tables/company_tables.h"
#include "partners/layouts/partn_rep_ch26.h"
#include "partners/layouts/personal_f1_page1.h"
#include "partners/layouts/personal_f1_page2.h"
#include "partners/layouts/personal_f1_page3.h"
#include "partners/layouts/rep_ch21.h"
#include "partners/layouts/rep_ch49.h"
#include "partners/layouts/rep_f1p4.h"
#include "partners/layouts/rep_f3.h"
#include "partners/layouts/rep_f4.h"
#include "partners/partner_share.h"
#include "partners/partners_register_logic.h"
#include "printing/print_label_families.h"
#include "printing/print_page_template.h"

namespace zel {

namespace {

// Compared with exact case, so a stored "True" does not count as TRUE.
const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");

// A named cell wins over the label's own name, which lets two labels with different names read one
// cell: P1_11_1 with the named cell P1_11 reads P1_11.
QString CellCodeOf(const PartnerLabelRun &aRun) {
    return (aRun.namedCell.isEmpty() ? aRun.label.name() : aRun.namedCell).toUpper();
}

bool LookUp(PartnerLabelRun &aRun, PartnerLookup aLookup) {
    return LookUpPartnerCell(aRun.cells, aRun.partners, CellCodeOf(aRun), aLookup);
}

// Reads whatever record the cursor stands on, so call it only after LookUp has returned true; the
// families below rely on && and ?: for that order.
QString Identif(PartnerLabelRun &aRun) { return aRun.cells.FldRdString(TTblPartnersAccCompnt::IDENTIF); }

}  // namespace

// Asks the provider for the person and year on every call, so a change in the register takes
// effect at the next lookup. Without a provider it returns before touching the cursor, which then
// still has its earlier position: do not read fields after false.
bool LookUpPartnerCell(TTblPartnersAccCompnt &aCells, const CellPartnerProvider *aPartners, const QString &aCellCode,
                       PartnerLookup aLookup) {
    if (!aPartners) return false;
    const QString partner = aPartners->CurrentPartnerCode();
    if (aLookup == PartnerLookup::AllYears) {
        aCells.SetOrderPrimaryKeys({aCellCode.toUpper(), partner});
    } else {
        // A numeric year goes into the key as an integer, so " 2023 " looks up 2023. Other text
        // goes in unchanged; the flag is needed because a failed toInt yields 0, which would
        // otherwise be searched as a year.
        const QString yearText = aPartners->PartnerYearText();
        bool isNumber = false;
        const int year = yearText.trimmed().toInt(&isNumber);
        aCells.SetOrderPrimaryKeys({aCellCode.toUpper(), partner, isNumber ? QVariant(year) : QVariant(yearText)});
    }
    return aCells.HasRecords();
}

QString PartnerAmountPrint(PartnerLabelRun &aRun, const QString &) {
    const bool found = LookUp(aRun, aRun.lookup);
    const TAmount amount = found ? aRun.cells.FldRdAmount(TTblPartnersAccCompnt::AMOUNT) : TAmount();
    // Set even when the cell is missing, so the label's value becomes 0 and does not keep the
    // amount of an earlier run.
    SetLabelAmount(aRun.label, amount);
    return found ? ApplyPrintRule(PrintRule::ZeroTextBlank, amount) : QString();
}

QString PartnerSharePrint(PartnerLabelRun &aRun, const QString &) {
    const bool found = LookUp(aRun, aRun.lookup);
    const TAmount share = found ? aRun.cells.FldRdAmount(TTblPartnersAccCompnt::AMOUNT) : TAmount();
    SetLabelAmount(aRun.label, share);
    return share == TAmount() ? QString() : PartnerShareText(share);
}

QString PartnerTextPrint(PartnerLabelRun &aRun, const QString &) {
    return LookUp(aRun, aRun.lookup) ? Identif(aRun) : QString();
}

// Ignores the lookup the label was declared with, so a label left at the PerYear default still
// reads the cell kept for all years.
QString PartnerStoredTextPrint(PartnerLabelRun &aRun, const QString &) {
    return LookUp(aRun, PartnerLookup::AllYears) ? Identif(aRun) : QString();
}

QString PartnerCaptionDatePrint(PartnerLabelRun &aRun, const QString &aCaption) {
    return DateInCaptionOrder(PartnerTextPrint(aRun, aCaption));
}

QString PartnerStoredCaptionDatePrint(PartnerLabelRun &aRun, const QString &aCaption) {
    return DateInCaptionOrder(PartnerStoredTextPrint(aRun, aCaption));
}

// Follows the label's own lookup, unlike the two marks below, which are fixed to PerYear.
QString PartnerYesMark(PartnerLabelRun &aRun, const QString &) {
    return LookUp(aRun, aRun.lookup) && Identif(aRun) == kTrue ? QStringLiteral("X") : QString();
}

// A record with an empty IDENTIF gets this mark, since only TRUE is excluded. A missing record
// gets neither this mark nor the yes mark.
QString PartnerNoMark(PartnerLabelRun &aRun, const QString &) {
    return LookUp(aRun, PartnerLookup::PerYear) && Identif(aRun) != kTrue ? QStringLiteral("X") : QString();
}

// Stricter than PartnerNoMark: an empty IDENTIF leaves the box blank.
QString PartnerManyCompMark(PartnerLabelRun &aRun, const QString &) {
    return LookUp(aRun, PartnerLookup::PerYear) && Identif(aRun) == kFalse ? QStringLiteral("X") : QString();
}

// Passes an empty string on when the cell is missing, so the empty boxes still print instead of
// nothing.
QString PartnerRegistrationBoxes(PartnerLabelRun &aRun, const QString &) {
    return NineBoxForm(LookUp(aRun, aRun.lookup) ? Identif(aRun) : QString());
}

QString PartnerDeclarationTitle(bool aAmended) {
    const QString title = QStringLiteral("تصريح شخصي -  ضريبة الدخل");
    return aAmended ? QStringLiteral("تعديل ") + title : title;
}

// m_owner is declared before m_partnerCells, so it exists when the cursor is given its address and
// is destroyed after the cursor. Keep that order in the class.
PartnerLayout::PartnerLayout(PrintContext &aContext, QString aClassName)
    : PrintLayout(aContext, std::move(aClassName)),
      m_partnerCells(std::make_unique<TTblPartnersAccCompnt>(&m_owner, aContext.company)) {}

// Defined here because the header only forward-declares TTblPartnersAccCompnt, and unique_ptr
// needs the complete type to delete it.
PartnerLayout::~PartnerLayout() = default;

const CellPartnerProvider *PartnerLayout::partners() {
    return context().cells ? context().cells->Partners() : nullptr;
}

report::ReportElement &PartnerLayout::partnerLabel(report::ReportBuilder &aBuilder, const QString &aName,
                                                   const QRectF &aRectMm, PartnerFamily aFamily, PartnerLookup aLookup,
                                                   const QString &aNamedCell) {
    // The lambda runs at print time, after the arguments are gone, so it holds copies of them. The
    // run is rebuilt on each call to pick up the register as it is then.
    report::ReportElement &e =
        valueLabel(aBuilder, aName, aRectMm, [this, aFamily, aLookup, aNamedCell](report::ReportElement &aLabel, const QString &aCaption) {
            PartnerLabelRun run{aLabel, context(), *m_partnerCells, partners(), aLookup, aNamedCell};
            return aFamily(run, aCaption);
        });
    // The family returns only text; the element must also be told to draw it as nine boxes.
    if (aFamily == &PartnerRegistrationBoxes) e.form(report::TextForm::NineBoxes);
    return e;
}

// The caption starts as the title without the amendment prefix; the flag is read when the label
// prints.
report::ReportElement &PartnerLayout::titleLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm) {
    return plainLabel(aBuilder, aName, aRectMm, PartnerDeclarationTitle(false),
                      [this](const QString &) { return PartnerDeclarationTitle(context().amended); });
}

// Moves the cursor shared with the labels, so a record positioned earlier is no longer current
// after this call.
TAmount PartnerLayout::partnerAmount(const QString &aCellCode, PartnerLookup aLookup) {
    return LookUpPartnerCell(*m_partnerCells, partners(), aCellCode, aLookup)
               ? m_partnerCells->FldRdAmount(TTblPartnersAccCompnt::AMOUNT)
               : TAmount();
}

void PartnerLayout::f1Heading(report::ReportBuilder &b, const QString &aCode, const QString &aPage, const F1Heading &m) {
    const qreal w = b.widthMm();
    if (m.ministry) {
        const QStringList ministry = MinistryBlockLines();
        for (int i = 0; i < ministry.size(); ++i)
            b.text(QStringLiteral("Ministry%1").arg(i + 1), QRectF(w - 62, i * m.ministryRow, 62, m.ministryRow), ministry[i])
                .font(m.ministryPt, true);
    }
    // By default the frame spans 1 to 11 mm, the code inside it 2 to 10 mm and the page label 12
    // to 17 mm; a larger box needs codeTop and pageTop moved with it.
    b.shape(QStringLiteral("HeaderBox"), report::ShapeKind::Frame, QRectF(QPointF(0, 1), m.box)).pen(QPen(Qt::black, 0.5));
    b.text(QStringLiteral("QRHeader"), QRectF(1, m.codeTop, m.box.width() - 2, 8), aCode).font(m.codePt, true).align(Qt::AlignCenter);
    b.text(QStringLiteral("PageLabel"), QRectF(0, m.pageTop, m.box.width(), m.pageHeight), aPage)
        .font(m.pagePt)
        .align(Qt::AlignCenter);
}

void PartnerLayout::approvalFooterBand(report::ReportBuilder &b) { PageTemplate().addFooterTo(*this, b); }

// An unknown class name yields an empty title and code, not an error.
PartnerLayoutTitle PartnerLayoutTitleOf(const QString &aClassName) {
    const QString f1 = QStringLiteral("ف1");
    if (aClassName == kCoverLayout || aClassName == kF1Page1Layout) return {PartnerDeclarationTitle(false), f1};
    if (aClassName == kF1Page2Layout)
        return {QStringLiteral("جدول الأشخاص الذين هم على عاتق المكلف لغاية احتساب التنزيل العائلي"), f1};
    if (aClassName == kF1Page3Layout) return {QStringLiteral("بيان بالنتائج الخاضعة لضريبة الدخل (الباب الأول)"), f1};
    if (aClassName == kF1Page4Layout) return {QStringLiteral("مجموع الأرباح والضرائب المتوجبة"), f1};
    if (aClassName == kF3Layout) return {QStringLiteral("بيان بايرادات ونفقات المؤسسة / المهنة"), QStringLiteral("ف 3")};
    if (aClassName == kF4Layout)
        return {QStringLiteral("بيان بالمبالغ المدفوعة للخبراء والمحاسبين والمستشارين والمحامين والمهندسين وخلافهم من اصحاب المهن الحرّة"),
                QStringLiteral("ف 4")};
    if (aClassName == kF21Layout) return {QStringLiteral("العجز الممكن تدويره"), QStringLiteral("ف 21")};
    // Shorter than the title TPartnRepCH26 prints itself; the two are separate texts.
    if (aClassName == kF26Layout)
        return {QStringLiteral("بيان بالمبالغ المدفوعة لغير المقيمين"), QStringLiteral("ف 26")};
    if (aClassName == kA49Layout) return {QStringLiteral("بيان بحصة الشريك من الأرباح (الخسائر)"), QStringLiteral("أ 49")};
    return {};
}

PartnerPlaceholderLayout::PartnerPlaceholderLayout(PrintContext &aContext, const QString &aClassName)
    : PartnerLayout(aContext, aClassName) {}

void PartnerPlaceholderLayout::declare(report::ReportBuilder &b) {
    const PartnerLayoutTitle title = PartnerLayoutTitleOf(className());
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    // The cover and page 1 print the declaration's title through their title label, amended or not.
    const bool titled = className() == kCoverLayout || className() == kF1Page1Layout;
    PageTemplate page;
    page.title = titled ? QString() : title.Title;
    page.headerCaption = title.Code;
    page.addTo(*this, b);
    // The page template got an empty title for these two layouts, so the title is not printed
    // twice.
    if (titled) {
        b.band(report::BandKind::Detail, 12);
        titleLabel(b, QStringLiteral("QRLabel1"), QRectF(0, 2, b.widthMm(), 8)).font(12, true);
    }
}

void RegisterPartnerLayouts(LayoutRegistry &aRegistry) {
    // The name is captured by value because the factory may run long after the loop variable is
    // gone.
    for (const QString &name : PartnerTypeInfoOf(QLatin1Char('M')).PrintedLayouts + QStringList{kA49Layout})
        aRegistry.addPlaceholder(name, [name](PrintContext &aContext) -> std::unique_ptr<PrintLayout> {
            auto layout = std::make_unique<PartnerPlaceholderLayout>(aContext, name);
            // Called once the object is fully constructed; a virtual call from the base
            // constructor would not reach this class's declare.
            layout->build();
            return layout;
        });
    // The built partner layouts, one line each: aRegistry.add<TRepF4>();
    aRegistry.add<TFPartnFirstPage>();
    aRegistry.add<TF1Page1>();
    aRegistry.add<TRepF3>();
    aRegistry.add<TRepCH49>();
    aRegistry.add<TFPartnersF1P3>();
    aRegistry.add<TFPartnersF1P2>();
    aRegistry.add<TRepF1P4Form>();
    aRegistry.add<TRepF4>();
    aRegistry.add<TFRepCh21>();
    aRegistry.add<TPartnRepCH26>();
}

// Built on the first call and shared from then on; initialisation of a local static is
// thread-safe, and the lambda lets the registry be const.
const LayoutRegistry &PartnerLayouts() {
    static const LayoutRegistry registry = [] {
        LayoutRegistry r;
        RegisterPartnerLayouts(r);
        return r;
    }();
    return registry;
}

}  // namespace zel
