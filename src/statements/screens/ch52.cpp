#include "statements/screens/ch52.h"

#include <QLabel>

#include "statements/catalogue/statement_catalogue.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

void Block(ScreenDeclaration &d, const QString &aTitleName, const QString &aTitle, const QString &aName,
           const QString &aAmount, int aFirst) {
    d.Label(aTitleName, aTitle);
    d.Row(QString(), QString())
        .Add(Display(aTitleName + QStringLiteral("Name"), aName))
        .Add(Display(aTitleName + QStringLiteral("Number"), QStringLiteral("رقم التسجيل (لدى وزارة المالية)")))
        .Add(Display(aTitleName + QStringLiteral("Amount"), aAmount));
    d.Rows(aFirst, aFirst + 9, QString(), QString(),
           {Cell(QStringLiteral("CH52_%1_1")).Kind(K::tshIdentif),
            Cell(QStringLiteral("CH52_%1_2")).Kind(K::tshIdentif).MaxLen(9).Filter(&TFCH52::CH52_2_2KeyPress),
            Cell(QStringLiteral("CH52_%1_3")).Kind(K::tshAmount)});
}

}  // namespace

TFCH52::TFCH52(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCH52::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCH52"), StatementCatalogue::Title(52, StatementFamily::CH));
    d.Header(QStringLiteral("QRHeader"), 52, HeaderCopy::OnActivate);
    // Twenty lines and their captions are taller than a small screen: they scroll.
    d.Scroll(QStringLiteral("ScrollBox1"));
    Block(d, QStringLiteral("Title1"), QStringLiteral("(بيان بأسماء الموردين المحليين (أكبر عشرة موردين"),
          QStringLiteral("اسم المورد"), QStringLiteral("قيمة المشتريات خلال السنة المالية"), 2);
    Block(d, QStringLiteral("Title2"), QStringLiteral("(بيان بأسماء الزبائن (أكبر عشرة زبائن"), QStringLiteral("اسم الزبون"),
          QStringLiteral("قيمة المبيعات خلال السنة المالية"), 12);
    // The titles are stored with their brackets in reading order from the left.
    d.OnCreate = [](StatementScreen &aScreen) {
        for (const char *name : {"Title1", "Title2"})
            if (QLabel *title = aScreen.Label(QLatin1String(name))) {
                title->setLayoutDirection(Qt::LeftToRight);
                title->setAlignment(Qt::AlignCenter);
            }
    };
    return d;
}

void EnsureFCH52(const CellContext &aContext, QWidget *aParent) {
    if (!FCH52) FCH52 = new TFCH52(aContext, aParent);
}

}  // namespace zel
