/*
 * Carries a statement page from its declaration to a previewed or printed document, and keeps the
 * layouts of one run. A registry factory constructs a layout and builds it; evaluation then runs
 * the label handlers into a field map, and composing turns that map into pages. Handlers look up
 * the run settings and other labels when they print, not when they are declared. The layouts of a
 * run share one PrintContext, which collects overlong registration numbers, leads to the preview
 * queue and points to the RunLayouts object, so it must outlive them all.
 */
#include "printing/print_layout.h"

#include <QRegularExpression>

#include "core/company/company_definition_check.h"
#include "core/tables/company_tables.h"
#include "core/values/amount.h"
#include "core/values/messages.h"
#include "platform/ui/bidi_text.h"
#include "platform/report/report_output.h"
#include "printing/print_preview_queue.h"

namespace zel {

// Declaring is left to build(), because a constructor of the base cannot reach the derived class's
// declare. The cursor is declared after its owner object in the class and so is destroyed before
// it; swapping the two members would let the owner go first while m_cells still holds the table.
PrintLayout::PrintLayout(PrintContext &aContext, QString aClassName)
    : m_context(aContext), m_className(std::move(aClassName)), m_cells(std::make_unique<TTblAccCmpnt>(&m_cellsOwner, aContext.company)) {}

// Defined here because the header only forward-declares TTblAccCmpnt, and destroying m_cells needs
// the full type.
PrintLayout::~PrintLayout() = default;

void PrintLayout::build() {
    report::ReportBuilder builder;
    declare(builder);
    m_report = builder.build();
    // Taken now, while the header still holds its declared text; print routines may write another
    // code into it later.
    if (const report::ReportElement *header = m_report.find(m_headerName)) m_designCaption = header->caption();
    // The standard registration comes first; a layout's own preview work follows it.
    m_report.onPreview = [this, own = std::move(m_report.onPreview)] {
        // Without a queue in the context nothing is registered and m_queued stays empty, which
        // preview() reads as a document standing on its own.
        if (m_context.queue) m_queued = m_context.queue->add(m_className);
        if (own) own();
    };
}

report::ReportElement &PrintLayout::label(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                          LabelFamily aFamily, PrintRule aRule, LabelCellKey aKey) {
    report::ReportElement &e = aBuilder.valueLabel(aName, aRectMm);
    e.onPrint([this, aFamily, aRule, aKey](report::ReportElement &aLabel, const QString &aCaption) {
        // The run is put together afresh at each print, around the layout's one cursor. Handlers
        // therefore cannot count on where an earlier label left that cursor and look their record
        // up themselves.
        LabelRun run{aLabel, m_context, *m_cells, aRule, aKey};
        return aFamily(run, aCaption);
    });
    prepareAsValueLabel(e);
    // The form also marks the field for the overlong check in evaluate().
    if (PrintsNineBoxes(aFamily)) e.form(report::TextForm::NineBoxes);
    return e;
}

void PrintLayout::prepareAsValueLabel(report::ReportElement &aLabel) {
    aLabel.onPrepare([this](report::ReportElement &aElement) {
        // The setting is read when the label is prepared, not when it is declared, so the layout
        // follows the run settings in force at that time.
        aElement.setHideValue(m_context.run().PrintBlankForm);
        if (aElement.hideValue()) aElement.setCaption(QString());
    });
}

report::ReportElement &PrintLayout::valueLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                               report::PrintHandler aHandler) {
    report::ReportElement &e = aBuilder.valueLabel(aName, aRectMm).onPrint(std::move(aHandler));
    prepareAsValueLabel(e);
    return e;
}

report::ReportElement &PrintLayout::accountLabel(report::ReportBuilder &aBuilder, const QString &aName,
                                                 const QRectF &aRectMm, CellDefaultKind aKind) {
    return valueLabel(aBuilder, aName, aRectMm, [this, aKind](report::ReportElement &aLabel, const QString &) {
        return AccountCellPrint(aLabel, m_context, aKind);
    });
}

report::ReportElement &PrintLayout::computed(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                             std::function<TAmount()> aFormula, const QString &aTarget, PrintRule aRule) {
    // The target is kept by name because m_report is filled only after declare() has returned; the
    // element is looked up when the label prints. The formula runs then too, so labels it reads
    // through valueOf must print earlier in the pass to hold this pass's amounts.
    const QString target = aTarget.isEmpty() ? aName : aTarget;
    report::ReportElement &e = aBuilder.computedLabel(
        aName, aRectMm, [this, formula = std::move(aFormula), target, aRule](report::ReportElement &, const QString &) {
            return ComputedLabelPrint(m_report.element(target), formula(), aRule);
        });
    prepareAsValueLabel(e);
    return e;
}

report::ReportElement &PrintLayout::plainLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                               const QString &aCaption, std::function<QString(const QString &)> aHandler) {
    return aBuilder.text(aName, aRectMm, aCaption)
        .onPrint([handler = std::move(aHandler)](report::ReportElement &, const QString &aText) { return handler(aText); });
}

report::ReportElement &PrintLayout::plainLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                               LabelFamily aFamily) {
    // The caption starts empty, so a family that prints its own caption, such as RegistPrint,
    // needs one set before the pass. No preparation step is attached, which is why this label also
    // prints on blank forms.
    report::ReportElement &e = aBuilder.text(aName, aRectMm, QString());
    e.onPrint([this, aFamily](report::ReportElement &aLabel, const QString &aCaption) {
        LabelRun run{aLabel, m_context, *m_cells};
        return aFamily(run, aCaption);
    });
    if (PrintsNineBoxes(aFamily)) e.form(report::TextForm::NineBoxes);
    return e;
}

TAmount PrintLayout::sumOf(const QStringList &aNames) const {
    TAmount sum;
    // A name listed twice is added twice, and an empty list gives zero.
    for (const QString &name : aNames) sum += valueOf(name);
    return sum;
}

QString TakeOverlongRegistrationsText(PrintContext &aContext) {
    QStringList found = aContext.overlongRegistrations;
    // Clearing makes the next call return nothing, so the numbers are reported once. Duplicates
    // arise because each evaluation of a page adds its numbers again.
    aContext.overlongRegistrations.clear();
    found.removeDuplicates();
    if (found.isEmpty()) return QString();
    return QStringLiteral("رقم التسجيل يتجاوز %1 أرقام فطُبع كاملاً دون المربعات، فصحّحه قبل تقديم التصريح:\n").arg(kRegistrationDigits) +
           found.join(QLatin1Char('\n'));
}

void ShowOverlongRegistrations(PrintContext &aContext) {
    const QString text = TakeOverlongRegistrationsText(aContext);
    if (!text.isEmpty()) ShowAppMessage(text);
}

QString PrintLayout::printedLineOf(const QString &aElement) const {
    const report::ReportElement *element = m_report.find(aElement);
    if (!element) return QString();
    // The line number a table prints at the right of the row the element stands in.
    static const QRegularExpression lineNumber(QStringLiteral("Line\\d+$"));
    // The middle of the element is tested, not its edges, so a box that merely touches the next
    // row still finds its own. An element from 40 to 46 has its middle at 43 and matches a line
    // box from 40 to 46, not one from 46 to 52.
    const qreal middle = element->rect().center().y();
    for (const auto &candidate : m_report.elements()) {
        // Positions are compared only within one band. The pattern is tied to the end of the name:
        // "QRLine7" counts as a line label, "Line7a" does not.
        if (candidate->band() != element->band() || !lineNumber.match(candidate->name()).hasMatch()) continue;
        const QRectF box = candidate->rect();
        if (middle >= box.top() && middle <= box.bottom()) return candidate->caption().trimmed();
    }
    return QString();
}

QString PrintLayout::statementCode() const {
    const report::ReportElement *header = m_report.find(m_headerName);
    const QString code = header ? header->caption() : m_designCaption;
    // A header with an empty caption gives the class name, so the message still says which page is
    // meant.
    return code.isEmpty() ? m_className : code;
}

report::FieldMap PrintLayout::evaluate(bool aPreviewing) {
    QString printing;
    try {
        // The engine writes the name of the element it is working on into printing, which lets the
        // handler below find the line. When a handler throws, the assignment does not happen and
        // m_lastFields keeps the fields of the previous pass.
        m_lastFields = report::evaluate(m_report, report::EvaluateOptions{aPreviewing, &printing});
    } catch (const AmountOverflow &e) {
        // Said with the statement and the line whose amount it is, as the printed page shows them.
        const QString line = printedLineOf(printing);
        const QString where = line.isEmpty() ? QStringLiteral("البيان %1").arg(statementCode())
                                             : QStringLiteral("البيان %1، السطر %2").arg(statementCode(), line);
        throw std::overflow_error(AmountOverflowWhere(where, QString::fromUtf8(e.what())).toStdString());
    }
    // NineBoxForm starts its text with "|" when the number fits, so a filled nine-box field
    // without that start holds a number printed whole. Hidden labels have empty text and are
    // passed over. The isolates keep the number's reading order inside the right-to-left message.
    for (const report::Field &field : m_lastFields.fields())
        if (field.style.form == report::TextForm::NineBoxes && !field.text.isEmpty() && !field.text.startsWith(QLatin1Char('|')))
            m_context.overlongRegistrations << QStringLiteral("%1: %2").arg(
                statementCode(), QChar(kLeftToRightIsolate) + field.text + QChar(kPopDirectionalIsolate));
    return m_lastFields;
}

report::ReportDocument PrintLayout::generate(bool aPreviewing) {
    evaluate(aPreviewing);
    // Composes from m_lastFields, which the evaluation has just replaced.
    return report::compose(m_report, m_lastFields);
}

std::shared_ptr<report::ReportDocument> PrintLayout::preview() {
    // Forgets the entry of an earlier preview; otherwise a pass that registers nothing would
    // overwrite those older pages.
    m_queued.reset();
    report::ReportDocument document = generate(true);
    if (!m_queued) return std::make_shared<report::ReportDocument>(std::move(document));
    *m_queued = std::move(document);
    return m_queued;
}

bool PrintLayout::print(QPrinter &aPrinter) { return report::printDocument(generate(false), aPrinter); }

void LayoutRegistry::put(const QString &aClassName, LayoutFactory aFactory, bool aPlaceholder) {
    // A known name is replaced in its place, so classNames() keeps the order of first
    // registration. The last registration wins, whether it is a placeholder or not.
    for (Entry &entry : m_factories)
        if (entry.className == aClassName) {
            entry.factory = std::move(aFactory);
            entry.placeholder = aPlaceholder;
            return;
        }
    m_factories.push_back(Entry{aClassName, std::move(aFactory), aPlaceholder});
}

void LayoutRegistry::add(const QString &aClassName, LayoutFactory aFactory) { put(aClassName, std::move(aFactory), false); }

void LayoutRegistry::addPlaceholder(const QString &aClassName, LayoutFactory aFactory) {
    put(aClassName, std::move(aFactory), true);
}

bool LayoutRegistry::contains(const QString &aClassName) const {
    for (const Entry &entry : m_factories)
        if (entry.className == aClassName) return true;
    return false;
}

QStringList LayoutRegistry::classNames() const {
    QStringList names;
    for (const Entry &entry : m_factories) names.append(entry.className);
    return names;
}

QStringList LayoutRegistry::placeholders() const {
    QStringList names;
    for (const Entry &entry : m_factories)
        if (entry.placeholder) names.append(entry.className);
    return names;
}

std::unique_ptr<PrintLayout> LayoutRegistry::create(const QString &aClassName, PrintContext &aContext) const {
    for (const Entry &entry : m_factories)
        if (entry.className == aClassName) return entry.factory(aContext);
    throw std::invalid_argument("No print layout is registered as " + aClassName.toStdString());
}

const LayoutRegistry &LayoutRegistry::Standard() {
    // Filled once, on first use, and read-only from then on.
    static const LayoutRegistry registry = [] {
        LayoutRegistry r;
        RegisterStatementLayouts(r);
        return r;
    }();
    return registry;
}

RunLayouts::RunLayouts(const LayoutRegistry &aRegistry, PrintContext &aContext)
    : m_registry(aRegistry), m_context(aContext) {
    // Lets pages reach the run's other layouts through the context.
    m_context.layouts = this;
}

RunLayouts::~RunLayouts() {
    releaseAll();
    // The pointer is cleared only if it is still this object's, so a newer RunLayouts on the same
    // context keeps its own.
    if (m_context.layouts == this) m_context.layouts = nullptr;
}

PrintLayout &RunLayouts::ensureLayout(const QString &aClassName) {
    if (PrintLayout *existing = find(aClassName)) return *existing;
    // If no layout is registered under the name, create throws before anything is added. The
    // vector holds pointers, so references returned earlier stay valid as it grows, until their
    // layout is released.
    m_layouts.push_back(m_registry.create(aClassName, m_context));
    return *m_layouts.back();
}

PrintLayout *RunLayouts::find(const QString &aClassName) const {
    for (const auto &layout : m_layouts)
        if (layout->className() == aClassName) return layout.get();
    return nullptr;
}

void RunLayouts::release(const QString &aClassName) {
    std::erase_if(m_layouts, [&aClassName](const std::unique_ptr<PrintLayout> &aLayout) { return aLayout->className() == aClassName; });
}

// Frees the layouts only; values left with setRunValue stay until this object is destroyed.
void RunLayouts::releaseAll() { m_layouts.clear(); }

}  // namespace zel
