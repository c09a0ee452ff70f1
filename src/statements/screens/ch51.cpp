#include "statements/screens/ch51.h"

#include "statements/catalogue/statement_catalogue.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Amount(const QString &aCode) { return Cell(aCode).Kind(K::tshAmount).Recalc(); }
CellDeclaration Total(const QString &aCode) { return Cell(aCode).Kind(K::tshSum); }

}  // namespace

TFCh51::TFCh51(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCh51::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh51"), StatementCatalogue::Title(51, StatementFamily::CH));
    d.Header(QStringLiteral("QRHeader"), 51, HeaderCopy::OnActivate);
    d.Heading(QStringLiteral("بيان المشتريات والمصاريف التابعة ورقم الاعمال"));
    d.Row(QString(), QStringLiteral("بيان المشتريات والمصاريف التابعة "))
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("القيمة ل.ل")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("بيان برقم الأعمال")));
    struct Line {
        const char *line, *caption;
        CellDeclaration cell;
        const char *line2, *caption2;
        CellDeclaration cell2;
    };
    const Line lines[] = {
        {"500", "مشتريات محلية للبضائع والمواد الأولية والاستهلاكية", Amount(QStringLiteral("CH51_1_1")), "600",
         "مبيعات محلية للبضائع والمنتجات ", Amount(QStringLiteral("CH51_1_2"))},
        {"510", "مصاريف محلية تابعة للمشتريات والمواد الأولية والاستهلاكية", Amount(QStringLiteral("CH51_2_1")).NoTabStop(),
         "610", "مبيعات خارجية للبضائع والمنتجات ", Amount(QStringLiteral("CH51_2_2"))},
        {"520", "اجمالي مشتريات محلية والمصاريف التابعة", Total(QStringLiteral("CH51_SUM1")), "620",
         "اجمالي مبيعات بضاعة ومنتجات", Total(QStringLiteral("CH51_SUM2"))},
        {"530", "مشتريات خارجية للبضائع والمواد الأولية والاستهلاكية", Amount(QStringLiteral("CH51_3_1")), "630",
         "ايرادات أشغال", Amount(QStringLiteral("CH51_3_2"))},
        {"540", "رسوم جمركية", Amount(QStringLiteral("CH51_4_1")), "640", "ايرادات خدمات", Amount(QStringLiteral("CH51_4_2"))},
        {"550", "شحن ونقليات", Amount(QStringLiteral("CH51_5_1")), "650", "ايرادات نشاطات فرعية",
         Amount(QStringLiteral("CH51_5_2"))},
        {"560", "مصاريف أخرى تابعة", Amount(QStringLiteral("CH51_6_1")), "660", "عمولات مقبوضة",
         Amount(QStringLiteral("CH51_6_2"))},
        {"570", "اجمالي مشتريات خارجية والمصاريف التابعة", Total(QStringLiteral("CH51_SUM3")), "670", "اجمالي ايرادات اخرى",
         Total(QStringLiteral("CH51_SUM4"))},
        {"580", "حسومات مكتسبة", Amount(QStringLiteral("CH51_7_1")), "680", "حسومات ممنوحة", Amount(QStringLiteral("CH51_7_2"))},
        {"590", "اجمالي المشتريات والمصاريف التابعة", Total(QStringLiteral("CH51_SUM5")), "690", "اجمالي رقم الأعمال",
         Total(QStringLiteral("CH51_SUM6"))},
        {"591", "مشتريات خاضعة للضريبة على القيمة المضافة", Amount(QStringLiteral("CH51_591")), "691",
         "مبيعات خاضعة للضريبة على القيمة المضافة", Amount(QStringLiteral("CH51_691"))},
        {"592", "مشتريات غير خاضعة للضريبة على القيمة المضافة", Amount(QStringLiteral("CH51_592")), "692",
         "مبيعات غير خاضعة للضريبة على القيمة المضافة", Amount(QStringLiteral("CH51_692"))},
    };
    for (const Line &line : lines) {
        CellDeclaration turnover = line.cell2;
        turnover.Captioned(QString(), QString::fromUtf8(line.line2) + QStringLiteral("  ") + QString::fromUtf8(line.caption2));
        d.Row(QString::fromUtf8(line.line), QString::fromUtf8(line.caption)).Add(line.cell).Add(turnover);
    }
    d.Calculation = &TFCh51::SumUpdate;
    return d;
}

void TFCh51::SumUpdate(ScreenCells &c) {
    const auto v = [&c](const char *aCode) { return c.v(QLatin1String(aCode)); };
    c.SetWhole(QStringLiteral("CH51_SUM1"), v("CH51_1_1") + v("CH51_2_1"));
    c.SetWhole(QStringLiteral("CH51_SUM2"), v("CH51_1_2") + v("CH51_2_2"));
    c.SetWhole(QStringLiteral("CH51_SUM3"), v("CH51_3_1") + v("CH51_4_1") + v("CH51_5_1") + v("CH51_6_1"));
    c.SetWhole(QStringLiteral("CH51_SUM4"), v("CH51_3_2") + v("CH51_4_2") + v("CH51_5_2") + v("CH51_6_2"));
    c.SetWhole(QStringLiteral("CH51_SUM5"), v("CH51_SUM1") + v("CH51_SUM3") - v("CH51_7_1"));
    c.SetWhole(QStringLiteral("CH51_SUM6"), v("CH51_SUM2") + v("CH51_SUM4") - v("CH51_7_2"));
}

void EnsureFCh51(const CellContext &aContext, QWidget *aParent) {
    if (!FCh51) FCh51 = new TFCh51(aContext, aParent);
}

}  // namespace zel
