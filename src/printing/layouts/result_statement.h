#pragma once
// Statement 16, the result statement of the print year beside the year before: TFCH16_1 (lines 200
// to 600) and TFCH16_2 (610 to 960) for the ف, أ, ش and ھ families, and TFJ16, the one-page form of
// exempt establishments. Each page is a table of lines as data; every figure is worked out at print
// time, an account line through the value engine over its own cell, a total from labels printed
// before it (line 650 of page 2 reads page 1 of the same run).

#include <QList>
#include <QString>

#include "printing/print_layout.h"
#include "printing/print_rules.h"

namespace zel {

// One line of a result-statement page.
struct ResultPrintLine {
    enum Rule { Heading, CR, DB, Total, TotalDB };  // TotalDB: a debit line in the totals column
    int number = 0;  // 0 for a heading
    QString caption;
    Rule rule = Heading;
    // A total: line numbers, "-" before a subtracted one, "p" before a line of the first page.
    QString formula;
    QString mark;
};

// A total's terms: (line, sign, on the first page).
struct ResultTerm {
    int line;
    int sign;
    bool firstPage;
};
QList<ResultTerm> ResultTerms(const QString &aFormula);

QList<ResultPrintLine> Statement16Page1Lines();
QList<ResultPrintLine> Statement16Page2Lines();
QList<ResultPrintLine> Statement16JLines();

// The footnote of line 570 ("*") by company type.
QString Statement16Footnote(QChar aCompanyType);

class TableGeometry;
class TableSpec;

// What the result-statement layouts (16 and 18) share: the ruled table of their lines, the current
// year's heading over its columns, the footnote of line 570, account labels and totals, and the
// labels of the run's first page that page 2 reads.
class ResultLayout : public PrintLayout {
public:
    ResultLayout(PrintContext &aContext, const char *aClassName, const char *aFirstPageClass);

protected:
    // A total's operand: a label of this layout or, with first, of the run's first page.
    struct Operand {
        QString name;
        int sign = 1;
        bool first = false;
    };
    // The line table's frame: the line number, "وصف الحساب" (1) and the caption's share aCaptionWeight.
    static TableSpec LineTable(const QString &aPrefix, qreal aRowHeightMm, qreal aCaptionWeight);
    // "الدورة المالية الحالية" over the value columns 0 to aLastColumn, whose rules start below it.
    void spanCurrentYearHead(report::ReportBuilder &b, const TableSpec &aTable, const TableGeometry &aGrid, int aLastColumn);
    // The mark "*" and the type's footnote under the table.
    void footnote570(report::ReportBuilder &b, const TableGeometry &aGrid);
    // An account line's amount through the value engine, blank when it formats as "0".
    report::ReportElement &accountAmount(report::ReportBuilder &b, const QString &aCode, const QRectF &aRect,
                                         CellDefaultKind aKind);
    // A total of labels printed before it (or of the first page), printed by aRule.
    report::ReportElement &total(report::ReportBuilder &b, const QString &aCode, const QRectF &aRect,
                                 QList<Operand> aOperands, PrintRule aRule);

private:
    // The Value of a label of the first page; 0 when the run has none.
    TAmount firstPageValue(const QString &aName);
    QString m_firstPageClass;
};

class Statement16Layout : public ResultLayout {
public:
    Statement16Layout(PrintContext &aContext, const char *aClassName, bool aExempt);

    // The label code of a line in the working year (details _1, totals _2) or the year before (_3).
    QString currentCode(const ResultPrintLine &aLine) const;
    QString previousCode(const ResultPrintLine &aLine) const;

protected:
    struct Page {
        QString title;
        QString header;
        QString pageLabel;
        QList<ResultPrintLine> lines;
        bool footnote = false;
    };
    virtual Page page() const = 0;
    void declare(report::ReportBuilder &aBuilder) override;

private:
    bool m_exempt;
};

class TFCH16_1 : public Statement16Layout {
public:
    static constexpr const char *kClassName = "TFCH16_1";
    explicit TFCH16_1(PrintContext &aContext) : Statement16Layout(aContext, kClassName, false) {}

protected:
    Page page() const override;
};

class TFCH16_2 : public Statement16Layout {
public:
    static constexpr const char *kClassName = "TFCH16_2";
    explicit TFCH16_2(PrintContext &aContext) : Statement16Layout(aContext, kClassName, false) {}

protected:
    Page page() const override;
};

class TFJ16 : public Statement16Layout {
public:
    static constexpr const char *kClassName = "TFJ16";
    explicit TFJ16(PrintContext &aContext) : Statement16Layout(aContext, kClassName, true) {}

protected:
    Page page() const override;
};

}  // namespace zel
