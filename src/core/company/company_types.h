#pragma once
// The company types: one letter each, and the Arabic names the company form lists in the same order.

#include <QString>
#include <array>

namespace zel {

// A sole establishment, B partnership, C capital company, J exempt from income tax, M lump-sum
// profit, H holding company.
inline const QString CompanyTypeLetters = QStringLiteral("ABCJMH");

inline const std::array<QString, 6> CompanyTypeNames = {
    QStringLiteral("مؤسسة أفراد"),
    QStringLiteral("شركة أشخاص"),
    QStringLiteral("شركة أموال"),
    QStringLiteral("مؤسسة مستثناة من ضريبة الدخل"),
    QStringLiteral("ربح مقطوع"),
    QStringLiteral("شركة قابضة - هولدنغ"),
};

}  // namespace zel
