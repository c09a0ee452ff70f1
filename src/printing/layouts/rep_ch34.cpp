#include "printing/layouts/rep_ch34.h"

#include "printing/layouts/exemption_statement.h"

namespace zel {

void TRepCH34::declare(report::ReportBuilder &b) {
    ExemptionPlan plan;
    plan.title = QStringLiteral("بيان بالإعفاءات الضريبية بسبب التوظيف الذاتي");
    plan.headerCaption = QStringLiteral("ش 34");
    plan.prefix = QStringLiteral("P34_");
    plan.reasonCells = {QStringLiteral("Ch34_1_1"), QStringLiteral("Ch34_2_1")};
    plan.items = {
        ExemptionItem::Dated(QStringLiteral("1 -"), QStringLiteral("رقم موافقة الوحدة المالية المختصة"), QStringLiteral("Ch34_3_1"),
                             QStringLiteral("تاريخها"), QStringLiteral("Ch34_3_2")),
        ExemptionItem::Plain(QStringLiteral("2 -"), QStringLiteral("سنة بدء الإقتطاع"), QStringLiteral("Ch34_4_1")),
        ExemptionItem::Plain(QStringLiteral("3 -"), QStringLiteral("مدة الإعفاء الضريبي"), QStringLiteral("Ch34_5_1")),
        ExemptionItem::Plain(QStringLiteral("4 -"), QStringLiteral("النسبة المئوية للإقتطاع من الأرباح الصافية"),
                             QStringLiteral("Ch34_6_1"), &LabelNumPrint),
        ExemptionItem::Plain(QStringLiteral("5 -"), QStringLiteral("مجموع التوظيفات الذاتية"), QStringLiteral("Ch34_6_2"), &LabelNumPrint),
    };
    plan.rowPattern = QStringLiteral("CH34_%1_%2");
    plan.firstRow = 7;
    plan.lastRow = 10;
    plan.thirdHeading = QStringLiteral("المبلغ المقتطع");
    plan.fourthHeading = QStringLiteral("الرصيد ل.ل");
    plan.amountCaption = QStringLiteral("المبلغ المسموح اقتطاعه عن السنة المالية الحالية");
    plan.amountCell = QStringLiteral("Ch34_18_1");
    plan.remarkCells = {QStringLiteral("Ch34_19_1"), QStringLiteral("Ch34_20_1")};
    plan.notes = {{QStringLiteral("1 -"), QStringLiteral("ينظم بيان خاص لكل عملية توظيف ")},
                  {QStringLiteral("2 -"), QStringLiteral("يرفق صورة عن موافقة الوحدة المالية المختصة مع هذا البيان")}};
    const ExemptionGrid grid = DeclareExemptionPage(*this, b, plan);

    // The balances first: the last total adds them. A balance overdrawn prints in parentheses.
    AddBalanceLabels(*this, b, grid, grid.column(4), QStringLiteral("Ch34_6_2"), PrintRule::BlankWhenExactZero);
    AddColumnTotal(*this, b, grid, QStringLiteral("CH34_17_1"), 2);
    AddColumnTotal(*this, b, grid, QStringLiteral("CH34_17_2"), 3);
    AddColumnTotal(*this, b, grid, QStringLiteral("CH34_17_3"), 4);
}

}  // namespace zel
