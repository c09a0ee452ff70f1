#pragma once
// Statement 18, the supplementary result statement of establishments doing public and private works
// together, on two pages: TFCH18_1 (lines 200 to 600) and TFCH18_2 (610 to 960), each line split into
// private works (_1), public works (_2) and their total (_3). Every figure is worked out at print time
// for the print year: account cells through the value engine, the rest from labels printed before
// (line 650 of page 2 reads page 1 of the same run; without it those operands count 0).

#include "printing/layouts/result_statement.h"

namespace zel {

QList<ResultPrintLine> Statement18Page1Lines();
QList<ResultPrintLine> Statement18Page2Lines();

class Statement18Layout : public ResultLayout {
public:
    Statement18Layout(PrintContext &aContext, const char *aClassName);

protected:
    virtual QList<ResultPrintLine> lines() const = 0;
    virtual QString pageLabel() const = 0;
    virtual bool firstPage() const = 0;
    void declare(report::ReportBuilder &aBuilder) override;
};

class TFCH18_1 : public Statement18Layout {
public:
    static constexpr const char *kClassName = "TFCH18_1";
    explicit TFCH18_1(PrintContext &aContext) : Statement18Layout(aContext, kClassName) {}

protected:
    QList<ResultPrintLine> lines() const override { return Statement18Page1Lines(); }
    QString pageLabel() const override { return QStringLiteral("صفحة 1\\2"); }
    bool firstPage() const override { return true; }
};

class TFCH18_2 : public Statement18Layout {
public:
    static constexpr const char *kClassName = "TFCH18_2";
    explicit TFCH18_2(PrintContext &aContext) : Statement18Layout(aContext, kClassName) {}

protected:
    QList<ResultPrintLine> lines() const override { return Statement18Page2Lines(); }
    QString pageLabel() const override { return QStringLiteral("صفحة 2\\2"); }
    bool firstPage() const override { return false; }
};

}  // namespace zel
