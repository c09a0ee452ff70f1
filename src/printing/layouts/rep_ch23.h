#pragma once
// Statement 23, the disposals of fixed assets: two A4 landscape pages of the same grid (nine asset
// rows, depreciable and not, with their net book values and profit or loss, and the totals), page 1
// with the legal depreciation and the tax due on the improvement gain, page 2 with the depreciation
// the taxpayer adopted. A holding company prints page 1 alone, without line 320 and its notes.

#include "printing/print_layout.h"

namespace zel {

class TRepCH23p1 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH23p1";
    explicit TRepCH23p1(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

    // Line 320 drawn only when the company is not a holding company, in preview and on paper.
    void ShowLine320();

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TRepCH23p2 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH23p2";
    explicit TRepCH23p2(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// Page 1's amount rule: a holding company's tax of line 320 prints blank and keeps Value 0; every
// other label is the standard LabelNumPrint.
QString Ch23LabelNumPrint(LabelRun &aRun, const QString &aCaption);

}  // namespace zel
