#pragma once
// Statement 13, from the accounting result to the tax result, in four families: capital companies
// (TRepCH13), holding companies (TRepH13, the same cells without the public-works lines), partnerships
// (TRepA13) and sole establishments (TRepF13). Line 210 is the accounting result of the printed
// trial balance; the depreciation, donation and provision lines are defaults from single accounts,
// stored for the print year while the page prints unless the user overrode them on the entry
// screen; the other lines print the stored amounts, and the totals add the values printed above
// them, so a first print already counts the defaults it stores.

#include <QHash>
#include <optional>
#include <vector>

#include "printing/print_layout.h"

namespace zel {

enum class Ch13LineKind { Heading, Profit, Default, Stored, Sum };

struct Ch13PrintLine {
    const char *number;   // empty on a heading
    const char *code;     // the label: a cell code, or a total's name
    QString caption;
    Ch13LineKind kind;
    QStringList plus = {};          // of a total
    QStringList minus = {};
};

class Statement13Layout : public PrintLayout {
public:
    Statement13Layout(PrintContext &aContext, const char *aClassName) : PrintLayout(aContext, QString::fromLatin1(aClassName)) {}

    // Stores the six defaults of the page for the print year in one transaction, leaving the cells
    // the user overrode; nothing on a blank form or without a printed balance.
    void StoreDefaults();
    // The Value of every total from the Values printed before it.
    void CalcSums();
    // The lines of the page, top to bottom.
    virtual std::vector<Ch13PrintLine> lines() const = 0;

protected:
    virtual QString headerCaption() const = 0;
    // The note under the table; none when empty.
    virtual QString closingNote() const { return {}; }
    void declare(report::ReportBuilder &aBuilder) override;

private:
    // The value engine on the layout's own cells at the print year; none without a printed balance.
    std::optional<CellContext> engine();
    QHash<QString, TAmount> m_defaults;  // as stored by the last generation
};

class TRepCH13 : public Statement13Layout {
public:
    static constexpr const char *kClassName = "TRepCH13";
    explicit TRepCH13(PrintContext &aContext) : Statement13Layout(aContext, kClassName) {}
    std::vector<Ch13PrintLine> lines() const override;

protected:
    QString headerCaption() const override;
    QString closingNote() const override;
};

class TRepH13 : public Statement13Layout {
public:
    static constexpr const char *kClassName = "TRepH13";
    explicit TRepH13(PrintContext &aContext) : Statement13Layout(aContext, kClassName) {}
    std::vector<Ch13PrintLine> lines() const override;

protected:
    QString headerCaption() const override;
};

class TRepA13 : public Statement13Layout {
public:
    static constexpr const char *kClassName = "TRepA13";
    explicit TRepA13(PrintContext &aContext) : Statement13Layout(aContext, kClassName) {}
    std::vector<Ch13PrintLine> lines() const override;

protected:
    QString headerCaption() const override;
    QString closingNote() const override;
};

class TRepF13 : public Statement13Layout {
public:
    static constexpr const char *kClassName = "TRepF13";
    explicit TRepF13(PrintContext &aContext) : Statement13Layout(aContext, kClassName) {}
    std::vector<Ch13PrintLine> lines() const override;
    void SumUpdate() { CalcSums(); }

protected:
    QString headerCaption() const override;
};

}  // namespace zel
