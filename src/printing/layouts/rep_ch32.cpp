#include "printing/layouts/rep_ch32.h"

#include "printing/layouts/exemption_statement.h"

namespace zel {

void TRepCH32::declare(report::ReportBuilder &b) {
    ExemptionPlan plan;
    plan.title = QStringLiteral("بيان بالاعفاءات الضريبية لغايات تشجيع الإستثمارات");
    plan.headerCaption = QStringLiteral("ش 32");
    plan.prefix = QStringLiteral("P32_");
    plan.reasonCells = {QStringLiteral("Ch32_1"), QStringLiteral("Ch32_2")};
    plan.items = {
        ExemptionItem::Dated(QStringLiteral("1 ."), QStringLiteral(" *رقم مرسوم الاعفاء"), QStringLiteral("Ch32_3"),
                             QStringLiteral("تاريخه"), QStringLiteral("Ch32_4")),
        ExemptionItem::Dated(QStringLiteral("2 ."), QStringLiteral("رقم قرار الإعفاء"), QStringLiteral("Ch32_5"),
                             QStringLiteral("تاريخه"), QStringLiteral("Ch32_8")),
        ExemptionItem::Plain(QStringLiteral("3 ."), QStringLiteral("سنة بدء الاقتطاع"), QStringLiteral("Ch32_6")),
        ExemptionItem::Plain(QString(), QStringLiteral("مدة الإعفاء الضريبي"), QStringLiteral("Ch32_7"), &LabelNumPrint),
    };
    plan.rowPattern = QStringLiteral("Ch32_%1_%2");
    plan.thirdHeading = QStringLiteral("الأرباح المعفاة");
    plan.fourthHeading = QStringLiteral("الضريبة المخفضة");
    plan.storedFourth = true;
    plan.amountCaption = QStringLiteral("المبلغ المسموح اقتطاعه عن السنة المالية الحالية");
    plan.amountCell = QStringLiteral("Ch32_12_1");
    plan.secondAmountCell = QStringLiteral("Ch32_12_2");
    plan.remarkCells = {QStringLiteral("Ch32_13_1"), QStringLiteral("Ch32_14_1")};
    plan.notes = {{QStringLiteral("1 ."), QStringLiteral(".يرفق صورة عن نص الإعفاء مع هذا البيان")}};
    const ExemptionGrid grid = DeclareExemptionPage(*this, b, plan);

    AddColumnTotal(*this, b, grid, QStringLiteral("Tot1"), 2);
    AddColumnTotal(*this, b, grid, QStringLiteral("Tot3"), 3);
    AddColumnTotal(*this, b, grid, QStringLiteral("Tot4"), 4);
}

}  // namespace zel
