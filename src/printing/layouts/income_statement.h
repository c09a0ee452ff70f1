#pragma once
// Statement 12, the income statement, of the ش, ھ, أ and ف families: TFCH12_1 (the charges and the
// profit) and TFCH12_2 (the revenues and the loss). Each page is one table of lines as data (line
// number, account, caption and per amount column the cell and how it prints); the intermediate
// results are formulas of the layout. Page 1 leaves the current result before tax in the run for
// page 2.

#include <QList>
#include <QStringList>
#include <array>

#include "printing/print_layout.h"

namespace zel {

// How one amount cell of a statement-12 line prints.
enum class Ch12Kind {
    None,
    DB, PrevDB, CR, PrevCR,  // account cells (value engine, working year = print year)
    Sum,                     // the Values of the listed lines in this column
    Formula,                 // a formula of the layout, by cell code
};

struct Ch12Cell {
    QString code;
    Ch12Kind kind = Ch12Kind::None;
    QStringList lines;  // of a sum: the line numbers it adds
};

struct Ch12Line {
    QString line;
    QString account;
    QString caption;
    QString mark;         // the note mark after the caption
    bool detail = false;  // printed with a dash before its caption
    std::array<Ch12Cell, 3> cells;  // columns (3), (4) and (5)
};

// The lines of page 1 (charges) and page 2 (revenues).
QList<Ch12Line> Ch12ChargeLines();
QList<Ch12Line> Ch12RevenueLines();

// The run value page 1 sets at every evaluation of CH12_135_1 and page 2 reads on line 400.
inline constexpr const char *kCurrentResultBeforeTax = "CurrentResultBeforeTax";

class IncomeStatementLayout : public PrintLayout {
public:
    IncomeStatementLayout(PrintContext &aContext, const char *aClassName);

protected:
    struct Page {
        QString pageLabel;
        QString captionHeading;
        QString previousHeading;
        QString noteMark;
        QString note;
        QList<Ch12Line> lines;
        QStringList shaded;  // lines behind ShapeTot for every type but H
        QStringList holdingUnshaded;  // of those, the lines a holding company prints unshaded
        QString shaded2;  // the line behind ShapeTot2; H prints it unshaded
    };
    virtual Page page() const = 0;
    // The label of a Formula cell.
    virtual report::ReportElement &formula(report::ReportBuilder &aBuilder, const QString &aCode, const QRectF &aRect) = 0;
    void declare(report::ReportBuilder &aBuilder) override;

    // Value-engine reads over a cell's own account list; 0 without the engine.
    TAmount db(const QString &aCode);
    TAmount cr(const QString &aCode);
    TAmount previousDB(const QString &aCode);
    TAmount previousCR(const QString &aCode);
    // A computed label printed blank only for exactly 0.
    report::ReportElement &amount(report::ReportBuilder &aBuilder, const QString &aCode, const QRectF &aRect,
                                  std::function<TAmount()> aFormula);
    // A label that prints the absolute value of a negative result and stores the result; blank and 0
    // otherwise (the loss outside operations).
    report::ReportElement &lossAsPositive(report::ReportBuilder &aBuilder, const QString &aCode, const QRectF &aRect,
                                          std::function<TAmount()> aFormula);
};

class TFCH12_1 : public IncomeStatementLayout {
public:
    static constexpr const char *kClassName = "TFCH12_1";
    explicit TFCH12_1(PrintContext &aContext) : IncomeStatementLayout(aContext, kClassName) {}

protected:
    Page page() const override;
    report::ReportElement &formula(report::ReportBuilder &aBuilder, const QString &aCode, const QRectF &aRect) override;
};

class TFCH12_2 : public IncomeStatementLayout {
public:
    static constexpr const char *kClassName = "TFCH12_2";
    explicit TFCH12_2(PrintContext &aContext) : IncomeStatementLayout(aContext, kClassName) {}

protected:
    Page page() const override;
    report::ReportElement &formula(report::ReportBuilder &aBuilder, const QString &aCode, const QRectF &aRect) override;
};

}  // namespace zel
