#include "app/company/definition_lists.h"

namespace zel {

QStringList MaliehItems() {
    return {QStringLiteral("بيروت"), QStringLiteral("جبل لبنان"), QStringLiteral("الشمال"),
            QStringLiteral("الجنوب"), QStringLiteral("البقاع"), QStringLiteral("النبطية"),
            QStringLiteral("الضريبة على القيمة المضافة"), QStringLiteral("دائرة ضريبة الرواتب والأجور"),
            QStringLiteral("دائرة كبار المكلفين"), QStringLiteral("عكار"), QStringLiteral("بعلبك - الهرمل")};
}

QStringList RamezItems() {
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("9"),
            QStringLiteral("10")};
}

QStringList ChaklItems() {
    return {QStringLiteral("مهن"), QStringLiteral("مؤسسة فردية"), QStringLiteral("تضامن"),
            QStringLiteral("توصية بسيطة"), QStringLiteral("محدودة المسؤولية"), QStringLiteral("توصية بالأسهم"),
            QStringLiteral("شركة مساهمة"), QStringLiteral("أوف شور"), QStringLiteral("غير")};
}

}  // namespace zel
