#pragma once
// The base of every print layout: one statement page (or page group) declared in code on the
// report engine. A layout is created for one print run, bound then to the run's company through
// its own cursor on AccComponents, and evaluated, previewed or printed as often as the run asks.
//
//   class TRepCH31 : public PrintLayout {
//   public:
//       static constexpr const char *kClassName = "TRepCH31";
//       explicit TRepCH31(PrintContext &c) : PrintLayout(c, kClassName) {}
//   protected:
//       void declare(report::ReportBuilder &b) override;   // page, bands, labels by family
//   };

#include <QHash>
#include <QObject>
#include <QPrinter>
#include <functional>
#include <memory>

#include "platform/report/field_map.h"
#include "platform/report/report_document.h"
#include "printing/print_context.h"
#include "printing/print_label_families.h"

namespace zel {

class TTblAccCmpnt;

class PrintLayout {
public:
    PrintLayout(PrintContext &aContext, QString aClassName);
    virtual ~PrintLayout();
    PrintLayout(const PrintLayout &) = delete;
    PrintLayout &operator=(const PrintLayout &) = delete;

    // Declares the report; the factories call it once, right after construction.
    void build();

    const QString &className() const { return m_className; }
    PrintContext &context() { return m_context; }
    TTblAccCmpnt &cells() { return *m_cells; }
    report::ReportDefinition &report() { return m_report; }
    report::ReportElement &element(const QString &aName) { return m_report.element(aName); }
    // The statement-code label that the print routines write (QRHeader, QHeader on a few layouts).
    report::ReportElement &header() { return m_report.element(m_headerName); }
    const QString &headerName() const { return m_headerName; }
    // The statement code the header label holds as declared ("ش 31"); empty without a header.
    const QString &designCaption() const { return m_designCaption; }
    // The statement code the header label holds now, else the class name: how messages name the page.
    QString statementCode() const;
    // The line number printed in the table row of an element; empty where it stands in no numbered row.
    QString printedLineOf(const QString &aElement) const;
    const report::PageSetup &paper() const { return m_report.page; }
    // Before a run prints the layout again from its first row: the layouts that keep running totals
    // over their rows (statement 15) set them back to 0.
    virtual void ResetRunningTotals() {}

    // One pass over the labels, as printing or previewing runs it.
    report::FieldMap evaluate(bool aPreviewing = false);
    // Evaluates and lays the pages out.
    report::ReportDocument generate(bool aPreviewing = false);
    // Queues one entry in the run's preview queue, before the pages are generated, then fills it.
    std::shared_ptr<report::ReportDocument> preview();
    // Prints on the printer; queues nothing. False when the printer refused the job.
    bool print(QPrinter &aPrinter);
    // The fields of the last evaluation.
    const report::FieldMap &lastFields() const { return m_lastFields; }

    // ---- declaring (the layout's declare and the house style use these) ----
    // A value label printed by a standard family (and its print rule where it prints amounts).
    report::ReportElement &label(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                 LabelFamily aFamily, PrintRule aRule = PrintRule::ZeroTextBlank,
                                 LabelCellKey aKey = LabelCellKey::CodeAndPrintYear);
    // A computed label: its formula's result goes into aTarget's Value (the label itself when
    // aTarget is empty) and prints by aRule.
    report::ReportElement &computed(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                    std::function<TAmount()> aFormula, const QString &aTarget = QString(),
                                    PrintRule aRule = PrintRule::BlankWhenExactZero);
    // An account cell printed through the value engine (AccountCellPrint) by its kind.
    report::ReportElement &accountLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                        CellDefaultKind aKind);
    // A value label with a handler of its own (blank forms hide it like every value label).
    report::ReportElement &valueLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                      report::PrintHandler aHandler);
    // A plain label whose handler writes its text; it prints on blank forms too.
    report::ReportElement &plainLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                      const QString &aCaption, std::function<QString(const QString &)> aHandler);
    // A plain label printed by a standard family (RegistNum by RegistNumPrint).
    report::ReportElement &plainLabel(report::ReportBuilder &aBuilder, const QString &aName, const QRectF &aRectMm,
                                      LabelFamily aFamily);
    void setHeaderName(const QString &aName) { m_headerName = aName; }

    // The Value of a label printed earlier in the pass.
    TAmount valueOf(const QString &aName) const { return LabelAmount(m_report.element(aName)); }
    TAmount sumOf(const QStringList &aNames) const;

protected:
    virtual void declare(report::ReportBuilder &aBuilder) = 0;

private:
    // The preparation step of a value label: a blank form hides it and clears its caption.
    void prepareAsValueLabel(report::ReportElement &aLabel);

    PrintContext &m_context;
    QString m_className;
    QString m_headerName = QStringLiteral("QRHeader");
    QString m_designCaption;
    QObject m_cellsOwner;  // the layout's own table is owned like a component of a form
    std::unique_ptr<TTblAccCmpnt> m_cells;
    report::ReportDefinition m_report;
    report::FieldMap m_lastFields;
    std::shared_ptr<report::ReportDocument> m_queued;
};

using LayoutFactory = std::function<std::unique_ptr<PrintLayout>(PrintContext &)>;

template <class T>
std::unique_ptr<PrintLayout> CreateLayout(PrintContext &aContext) {
    auto layout = std::make_unique<T>(aContext);
    layout->build();
    return layout;
}

// The layouts by class name.
class LayoutRegistry {
public:
    // Registers a layout, replacing any layout (or placeholder) of that name.
    void add(const QString &aClassName, LayoutFactory aFactory);
    template <class T>
    void add() { add(QString::fromLatin1(T::kClassName), &CreateLayout<T>); }
    // Registers a stand-in for a layout not built yet; add() of the real one replaces it.
    void addPlaceholder(const QString &aClassName, LayoutFactory aFactory);
    bool contains(const QString &aClassName) const;
    QStringList classNames() const;
    // The class names still served by a placeholder.
    QStringList placeholders() const;
    // Raises std::invalid_argument for a class name that is not registered.
    std::unique_ptr<PrintLayout> create(const QString &aClassName, PrintContext &aContext) const;

    // Every statement layout of the program.
    static const LayoutRegistry &Standard();

private:
    struct Entry {
        QString className;
        LayoutFactory factory;
        bool placeholder = false;
    };
    void put(const QString &aClassName, LayoutFactory aFactory, bool aPlaceholder);
    std::vector<Entry> m_factories;
};

// What a run says when its pages printed registration numbers too long for their nine boxes (the
// context's overlongRegistrations), and tells nothing when there were none.
void ShowOverlongRegistrations(PrintContext &aContext);
// The same text, taken from the context without showing it; empty when there were none.
QString TakeOverlongRegistrationsText(PrintContext &aContext);

// Adds the statement layouts (layouts/statement_layouts.cpp).
void RegisterStatementLayouts(LayoutRegistry &aRegistry);

// The layouts one print run created: each at most once, found again by class name by the later
// pages that read an earlier page's labels, and all freed at the end of the run.
class RunLayouts {
public:
    RunLayouts(const LayoutRegistry &aRegistry, PrintContext &aContext);
    ~RunLayouts();

    PrintLayout &ensureLayout(const QString &aClassName);
    template <class T>
    T &ensure() { return static_cast<T &>(ensureLayout(QString::fromLatin1(T::kClassName))); }
    PrintLayout *find(const QString &aClassName) const;
    int count() const { return static_cast<int>(m_layouts.size()); }
    // Frees one layout (nothing when it is not alive); a later ensureLayout creates it afresh.
    void release(const QString &aClassName);
    void releaseAll();
    // A named value one page leaves for a later page of the same run; 0 until a page sets it.
    void setRunValue(const QString &aName, TAmount aValue) { m_runValues.insert(aName, aValue); }
    TAmount runValue(const QString &aName) const { return m_runValues.value(aName, TAmount()); }

private:
    const LayoutRegistry &m_registry;
    PrintContext &m_context;
    std::vector<std::unique_ptr<PrintLayout>> m_layouts;
    QHash<QString, TAmount> m_runValues;
};

}  // namespace zel
