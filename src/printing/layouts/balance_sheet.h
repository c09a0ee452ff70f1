#pragma once
// Statement 11, the balance sheet, of every family: one table of lines (line number, accounts,
// caption, and per column the cell and how it prints), the family variants built from it, and the
// six layouts: TFCH11_1 (assets of types C, H and B), TFCH11_2 (liabilities of C and H), TFA11_2
// (liabilities of B), TFF11p1 and TFF11_2 (type A) and TFJ11_1 (type J, one page).

#include <QList>
#include <QStringList>

#include "printing/print_layout.h"

namespace zel {

// How one cell of a statement-11 line prints.
enum class Ch11Kind {
    None,         // no label
    DB, CR, DBOnly, CROnly, PrevDB, PrevCR, PrevDBOnly, PrevCROnly,  // account cells (value engine)
    Blank,        // prints nothing, Value untouched
    Net,          // column 1 − column 2 of the line
    Copy,         // column 1, Value taken
    CopyNoValue,  // column 1 printed, Value untouched (line 400, column 3)
    Total,        // the sum of the line's operands in this column
};

// An amount that the entry screen's total counts and this page prints no cell for: a cell read with
// its kind, counted in one column of the total for the company
// types whose screen counts it.
struct Ch11Unprinted {
    QString cell;
    Ch11Kind kind = Ch11Kind::CR;
    int column = 1;
    QString types;  // empty: every type
};

struct Ch11Line {
    QString line;          // printed line number; empty: none
    QString lineLabel;     // a line number printed by a handler of its own (QRLabel115, QRLabel84)
    QStringList accounts;
    QString caption;
    QString code;          // the cell of column 1; column c ends in c instead of 1
    QList<Ch11Kind> kinds; // per column
    QStringList operands;  // of a total, by their column-1 cells
    QList<Ch11Unprinted> unprinted;  // of a total, beside its operands
};

enum class Ch11Family { CapitalOrHolding, Partnership, Sole };

// The cell of column aColumn of a line whose column-1 cell is aCode: its last digit replaced.
QString Ch11Cell(const QString &aCode, int aColumn);
// The lines of the assets page (TFCH11_1, or TFF11p1 for Sole) and of the liabilities page.
QList<Ch11Line> Ch11AssetLines(Ch11Family aFamily);
QList<Ch11Line> Ch11LiabilityLines(Ch11Family aFamily);
// The assets and the liabilities of TFJ11_1.
QList<Ch11Line> J11AssetLines();
QList<Ch11Line> J11LiabilityLines();

// The line numbers and the signatory caption that depend on the company type.
QString ReceivablesTotalLine(QChar aCompanyType);  // QRLabel115Print
QString PayablesTotalLine(QChar aCompanyType);     // QRLabel84Print
QString SignatoryCaption(QChar aCompanyType);      // QRLabel79Print

// A statement-11 page: the common page top, its tables, and the signature block.
class BalanceSheetLayout : public PrintLayout {
public:
    struct Page {
        QString headerCaption;
        QString pageLabel;
        QString signatory;        // the fixed signatory caption; empty: by company type
        bool assets = true;       // the assets headings, else the liabilities ones
        QList<Ch11Line> lines;
    };
    BalanceSheetLayout(PrintContext &aContext, const char *aClassName, Page aPage);

protected:
    void declare(report::ReportBuilder &aBuilder) override;
    Page m_page;
};

class TFCH11_1 : public BalanceSheetLayout {
public:
    static constexpr const char *kClassName = "TFCH11_1";
    explicit TFCH11_1(PrintContext &aContext);
};

class TFCH11_2 : public BalanceSheetLayout {
public:
    static constexpr const char *kClassName = "TFCH11_2";
    explicit TFCH11_2(PrintContext &aContext);
};

class TFA11_2 : public BalanceSheetLayout {
public:
    static constexpr const char *kClassName = "TFA11_2";
    explicit TFA11_2(PrintContext &aContext);
};

class TFF11p1 : public BalanceSheetLayout {
public:
    static constexpr const char *kClassName = "TFF11p1";
    explicit TFF11p1(PrintContext &aContext);
};

class TFF11_2 : public BalanceSheetLayout {
public:
    static constexpr const char *kClassName = "TFF11_2";
    explicit TFF11_2(PrintContext &aContext);
};

class TFJ11_1 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFJ11_1";
    explicit TFJ11_1(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
