#pragma once
// Statements 43 and 44, the amounts paid and received for key money, an establishment or shares:
// one landscape builder for both (three transaction columns, column 1 at the right, and a total
// column), and the holding companies' second page of statement 44, the share disposals.

#include "printing/print_layout.h"

namespace zel {

class KeyMoneyLayout : public PrintLayout {
public:
    KeyMoneyLayout(PrintContext &aContext, const char *aClassName, bool aReceived)
        : PrintLayout(aContext, QString::fromLatin1(aClassName)), m_received(aReceived) {}
    // The title by company type (the holding companies' short titles).
    static QString TitleText(bool aReceived, QChar aCompanyType);

protected:
    void declare(report::ReportBuilder &aBuilder) override;

private:
    bool m_received;
};

class TRepCH43 : public KeyMoneyLayout {
public:
    static constexpr const char *kClassName = "TRepCH43";
    explicit TRepCH43(PrintContext &aContext) : KeyMoneyLayout(aContext, kClassName, false) {}
};

class TRepCH44 : public KeyMoneyLayout {
public:
    static constexpr const char *kClassName = "TRepCH44";
    explicit TRepCH44(PrintContext &aContext) : KeyMoneyLayout(aContext, kClassName, true) {}
};

class TRepH44p2 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepH44p2";
    explicit TRepH44p2(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
