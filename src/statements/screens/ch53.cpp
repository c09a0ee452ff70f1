#include "statements/screens/ch53.h"

#include <QLabel>

#include "statements/catalogue/statement_catalogue.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

const QString kTitle = QStringLiteral(
    "بيان بالمبالغ المدفوعة لخبراء المحاسبة ومفوضي المراقبة والمحامين والمستشارين وخلافهم من أصحاب المهن الحرة");

}  // namespace

TFCH53::TFCH53(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

TFCH53::Headers TFCH53::HeadersOf(QChar aCompanyType, bool aAmended, const QString &aButtonCaption) {
    if (aCompanyType != QLatin1Char('J')) return {kTitle, QString(), aButtonCaption};
    return {QStringLiteral("بيان بالمبالغ المدفوعة الى أصحاب المهن الحرة"),
            QStringLiteral("(... /محام/ مستشار/ خبير محاسبة/ طبيب/ مهندس)"),
            QStringLiteral("ج 37") + (aAmended ? QStringLiteral("/ت") : QString())};
}

ScreenDeclaration TFCH53::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCH53"), kTitle);
    d.Header(QStringLiteral("QRHeader"), 53, HeaderCopy::OnActivate);
    d.Label(QStringLiteral("HeaderLabel"), kTitle);
    d.Label(QStringLiteral("JHeader"), QString());
    // Read-only headings: Tab and the opening focus pass them for the first name.
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("الاسم الثلاثي")).NoTabStop())
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("الصفة")).NoTabStop())
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("رقم التسجيل (لدى وزارة المالية)")).NoTabStop())
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("المبلغ المدفوع ل.ل")).NoTabStop());
    d.Rows(2, 17, QString(), QString(),
           {Cell(QStringLiteral("CH53_%1_1")).Kind(K::tshIdentif), Cell(QStringLiteral("CH53_%1_4")).Kind(K::tshIdentif).MaxLen(40),
            Cell(QStringLiteral("CH53_%1_2")).Kind(K::tshIdentif).MaxLen(9),
            Cell(QStringLiteral("CH53_%1_3")).Kind(K::tshAmount).Recalc()});
    // The total of the amounts paid stands under them, the fourth column.
    d.Row(QStringLiteral("130"), QStringLiteral("اجمالي المبالغ المدفوعة")).SkipColumns(3).Add(Cell(QStringLiteral("CH53_SUM")).Kind(K::tshSum));
    d.Calculation = &TFCH53::SumUpdate;
    // Opened as statement 37 of an exempt establishment, the window names that statement.
    d.OnCreate = [](StatementScreen &aScreen) {
        if (aScreen.Context().CompanyType() == QLatin1Char('J'))
            aScreen.SetCaption(StatementCatalogue::Title(37, StatementFamily::J));
    };
    d.OnActivate = [](StatementScreen &aScreen) {
        QLabel *header = aScreen.Label(QStringLiteral("QRHeader"));
        const Headers texts = HeadersOf(aScreen.Context().CompanyType(), aScreen.Context().AmendedDeclaration(),
                                        header ? header->text() : QString());
        if (QLabel *label = aScreen.Label(QStringLiteral("HeaderLabel"))) label->setText(texts.HeaderLabel);
        if (QLabel *label = aScreen.Label(QStringLiteral("JHeader"))) label->setText(texts.JHeader);
        if (header) header->setText(texts.QRHeader);
    };
    return d;
}

void TFCH53::SumUpdate(ScreenCells &c) { c.SetWhole(QStringLiteral("CH53_SUM"), c.Sum(QStringLiteral("CH53_%1_3"), 2, 17)); }

void EnsureFCH53(const CellContext &aContext, QWidget *aParent) {
    if (!FCH53) FCH53 = new TFCH53(aContext, aParent);
}

}  // namespace zel
