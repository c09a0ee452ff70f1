#include "statements/screens/ch39.h"

namespace zel {

namespace {

CellDeclaration Text(const QString &aColumn) {
    return Cell(QStringLiteral("CH39_%1_") + aColumn).Kind(TTasarihLocationType::tshIdentif);
}

}  // namespace

TFCh39::TFCh39(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCh39::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh39"), QStringLiteral("بيان بالفروع"));
    d.Header(QStringLiteral("QRHeader"), 39, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان بالفروع"));
    d.Heading(QStringLiteral("أ - فروع داخل لبنان"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QString()))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("العنوان")));
    d.Rows(1, 9, QString(), QString(), {Text(QStringLiteral("1")), Text(QStringLiteral("2"))});
    d.Heading(QStringLiteral("ب - فروع خارج لبنان"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column3"), QString()))
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("البلد")))
        .Add(Display(QStringLiteral("Column5"), QStringLiteral("العنوان")));
    d.Rows(10, 19, QString(), QString(), {Text(QStringLiteral("1")), Text(QStringLiteral("2")), Text(QStringLiteral("3"))});
    return d;
}

void EnsureFCh39(const CellContext &aContext, QWidget *aParent) {
    if (!FCh39) FCh39 = new TFCh39(aContext, aParent);
}

}  // namespace zel
