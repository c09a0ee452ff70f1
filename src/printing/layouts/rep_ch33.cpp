#include "printing/layouts/rep_ch33.h"

#include "printing/layouts/exemption_statement.h"

namespace zel {

void TRepCH33::declare(report::ReportBuilder &b) {
    ExemptionPlan plan;
    plan.title = QStringLiteral("بيان بالإعفاءات الضريبية لغايات الإنماء الصناعي");
    plan.headerCaption = QStringLiteral("ش 33");
    plan.prefix = QStringLiteral("P33_");
    plan.reasonCells = {QStringLiteral("CH33_1"), QStringLiteral("CH33_2")};
    plan.items = {
        ExemptionItem::Dated(QStringLiteral("1 ."), QStringLiteral("رقم مرسوم الإعفاء"), QStringLiteral("CH33_3"),
                             QStringLiteral("تاريخه"), QStringLiteral("CH33_4")),
        ExemptionItem::Plain(QStringLiteral("2 ."), QStringLiteral("سنة بدء الإقتطاع"), QStringLiteral("CH33_5")),
        ExemptionItem::Plain(QString(), QStringLiteral("مدة الإعفاء الضريبي"), QStringLiteral("CH33_6")),
        ExemptionItem::Plain(QStringLiteral("3 ."), QStringLiteral("مجموع التوظيفات في الأصول الثابتة بتاريخ مباشرة الإنتاج"),
                             QStringLiteral("CH33_7"), &LabelNumPrint),
    };
    plan.rowPattern = QStringLiteral("CH33_%1_%2");
    plan.thirdHeading = QStringLiteral("المبلغ المقتطع");
    plan.fourthHeading = QStringLiteral("الرصيد ل.ل");
    plan.fourthTotalCell = QStringLiteral("CH33_11_3");
    plan.amountCaption = QStringLiteral("المبلغ المسموح إقتطاعه عن السنة المالية الحالية");
    plan.amountCell = QStringLiteral("CH33_12_1");
    plan.remarkCells = {QStringLiteral("CH33_13_1"), QStringLiteral("CH33_14_1")};
    plan.notes = {{QStringLiteral("1 ."), QStringLiteral("ينظم بيان خاص لكل عملية اعفاء ")},
                  {QStringLiteral("2 ."), QStringLiteral("يرفق صورة عن مرسوم الاعفاء مع هذا البيان")}};
    const ExemptionGrid grid = DeclareExemptionPage(*this, b, plan);

    QStringList balances;
    for (int row = 1; row <= 10; ++row) balances.append(QStringLiteral("Col4%1").arg(row));
    // What remains of the investments; nothing prints once they are used up.
    AddBalanceLabels(*this, b, grid, balances, QStringLiteral("CH33_7"), PrintRule::PositiveOnly);
    AddColumnTotal(*this, b, grid, QStringLiteral("Tot1"), 2);
    AddColumnTotal(*this, b, grid, QStringLiteral("Tot3"), 3);
}

}  // namespace zel
