#pragma once
// Statement 20, fixed assets and depreciation, on A4 landscape pages of 15 lines by 10 columns and
// the totals of line 300: page 1 worked out of the printed trial balance of the print year (a cell
// overridden on the entry screen prints its stored value), page 2 from the stored cells of the
// screen's page 2, and the statement as entered on one page from the stored cells of page 1.

#include <QObject>
#include <array>
#include <memory>

#include "printing/print_layout.h"
#include "statements/screens/ch20.h"

namespace zel {

class TTableBalanceToBePrinted;
class TTableChart;

class TRepCH20p1 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH20p1";
    explicit TRepCH20p1(PrintContext &aContext);
    ~TRepCH20p1() override;

    // Builds the working lines over the 13 pairs and writes rows 1 to 13.
    void QuickRpCH20p1BeforePrint();
    // Fills the line LineIndexCh20 from the pair; moves on when it has figures.
    void FillAssetLine(const QString &aAccount, const QString &aDepreciationAccount);
    void ShowAssetLines();

    std::array<TLineCh20, 16> LinesCh20;  // 1 to 15
    int LineIndexCh20 = 1;

protected:
    void declare(report::ReportBuilder &aBuilder) override;

private:
    QObject m_owner;
    std::unique_ptr<TTableBalanceToBePrinted> m_balance;
    std::unique_ptr<TTableChart> m_chart;
};

class TRepCh20p2 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCh20p2";
    explicit TRepCh20p2(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}
    // The totals of rows 1 to 13 from the stored cells of the print year.
    void SumUpdate();

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TRepCH20Input : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH20Input";
    explicit TRepCH20Input(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}
    // The totals of rows 1 to 15: the stored amounts the rows above them print.
    void UpdateSums();

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// The text rule of page 1: an overridden record prints its IDENTIF, otherwise the caption the
// lines wrote; a text equal to the label's own name prints nothing.
QString Ch20_1_3Print(LabelRun &aRun, const QString &aCaption);
// The amount rule of page 1: an overridden record's AMOUNT replaces the Value; the Value prints in
// whole units, nothing for "0".
QString Ch20_1_4Print(LabelRun &aRun, const QString &aCaption);

}  // namespace zel
