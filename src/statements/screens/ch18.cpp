#include "statements/screens/ch18.h"

#include <QTabWidget>
#include <map>

#include "statements/catalogue/statement_catalogue.h"
#include "statements/cells/year_before.h"
#include "statements/screens/ch16.h"

namespace zel {

namespace {

using K = TTasarihLocationType;
using R = ResultLine;

// The lists that differ from statement 16; every other line reads statement 16's list, so that the
// total column is statement 16 line by line (Statement18Kind). Line 310 has no account, as on statement 16, whose gross profit (300) holds 611.
const std::map<int, const char *> kLists = {
    {310, ""},
};

// Lines without a public-works cell: their total is the private-works amount.
bool PrivateOnly(int aLine) { return aLine == 200 || aLine == 210 || aLine == 250 || aLine == 260; }

QString S(const char *aText) { return QString::fromUtf8(aText); }
QString Code(int aLine, int aColumn) { return QStringLiteral("CH18_%1_%2").arg(aLine).arg(aColumn); }

const char *ListOf(const ResultLine &aLine) {
    const auto it = kLists.find(aLine.Number);
    return it == kLists.end() ? aLine.List : it->second;
}

// Line 310 is an ordinary debit line on this statement.
ResultLine::Rule RuleOf(const ResultLine &aLine) { return aLine.Number == 310 ? R::DB : aLine.Kind; }

CellDeclaration Declared(const ResultLine &aLine, int aColumn) {
    const QString code = Code(aLine.Number, aColumn);
    CellDeclaration cell = Cell(code).Kind(K::tshAmount).Recalc().At(aColumn - 1);
    const ResultLine::Rule rule = RuleOf(aLine);
    if (rule == R::Total) {
        cell.AccountCell({});
    } else {
        // The public works read no account until the user moves accounts there: with the design lists
        // the total column is the statement of private works alone, as statement 16 has it.
        const char *list = aColumn == 2 ? "" : ListOf(aLine);
        cell.AccountCell(list[0] ? S(list).split(QLatin1Char(',')) : QStringList());
        std::optional<CellDefaultKind> kind = Statement18Kind(aLine.Number, aColumn);
        if (code == QLatin1String("CH18_200_3")) kind.reset();
        if (code == QLatin1String("CH18_880_3")) kind = CellDefaultKind::CROnly;
        if (kind) cell.Default(*kind, DefaultOrder::TextThenAmount);
    }
    if (code == QLatin1String("CH18_900_3") || code == QLatin1String("CH18_950_3")) cell.Kind(K::tshSum);
    // The total column adds the two works' columns: its own lists place nothing.
    if (aColumn == 3)
        cell.ResultOfLines().ShowsListAs([](const CellContext &, CellDefaultKind, ScreenAmount) { return std::optional<ScreenAmount>(); });
    return cell;
}

}  // namespace

CellDefaultKind Statement18Kind(int aLine, int aColumn) {
    const CellDefaultKind kind = Statement16Kind(aLine, true);
    if (aColumn == 1) return kind;
    return IsDebitSideKind(kind) ? CellDefaultKind::DB : CellDefaultKind::CR;
}

TFOV_CH18::TFOV_CH18(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFOV_CH18::Declaration() {
    ScreenDeclaration d(QStringLiteral("FOV_CH18"), StatementCatalogue::Title(18, StatementFamily::CH));
    d.Header(QStringLiteral("CH18_1HeaderLabel"), 18, HeaderCopy::OnCreate);
    d.Header(QStringLiteral("CH18_2HeaderLabel"), 18, HeaderCopy::OnCreate);
    d.LeaveButton = true;
    d.Reset.Variant = ResetVariant::SecondInstance;
    d.Reset.RecalculateAfter = true;
    d.Label(QStringLiteral("TitleLabel"),
            QStringLiteral("بيان النتيجة الإضافي للمؤسسات و الشركات  التي تتعاطى الأشغال العامة و الخاصة معاً"));
    d.AccountCellNotes();
    d.CoveredClasses = QStringLiteral("67");

    const auto page = [&d](const char *aSheet, const char *aTab, const char *aPageLabel, const char *aScroll,
                           const char *aHeader) {
        d.Page(S(aSheet), S(aTab));
        d.Scroll(S(aScroll));
        d.Label(S(aHeader), QString());
        d.Label(QString(), S(aPageLabel));
        d.ColumnHeads({QStringLiteral("الدورة المالية الحالية: أشغال خاصة"), QStringLiteral("أشغال عامة"),
                       QStringLiteral("المجموع")});
    };
    page("TabSheetCH18_1", "CH18_1", "صفحة 1\\2", "ScrollBox2", "CH18_1HeaderLabel");
    for (const ResultLine &line : Statement16Lines()) {
        if (line.Number == 610) page("TabSheetCH18_2", "CH18_2", "صفحة 2\\2", "ScrollBox1", "CH18_2HeaderLabel");
        const QString caption = line.Number == 310 ? QStringLiteral("كلفة  اللوازم الاستهلاكية") : S(line.Caption);
        ScreenItem &row = d.Row(line.Number ? QString::number(line.Number) : QString(), caption);
        if (line.Kind == R::Heading) continue;
        for (int column = 1; column <= 3; ++column)
            if (column != 2 || !PrivateOnly(line.Number)) row.Add(Declared(line, column));
    }
    d.Calculation = &TFOV_CH18::Calculations_CH18;
    d.OnCreate = [](StatementScreen &aScreen) {
        if (QTabWidget *pages = aScreen.PageControl()) pages->setCurrentIndex(0);
    };
    d.ScrollOnActivate = false;
    return d;
}

void TFOV_CH18::Calculations_CH18(ScreenCells &c) {
    const auto value = [&c](int aLine, int aColumn) {
        const QString code = Code(aLine, aColumn);
        return c.Has(code) ? c.v(code) : ScreenAmount();
    };
    for (const ResultLine &line : Statement16Lines()) {
        if (line.Kind == R::Heading) continue;
        const int n = line.Number;
        if (RuleOf(line) == R::Total) {
            for (int column : {1, 2}) {
                ScreenAmount sum;
                for (const auto &[term, sign] : FormulaTerms(line.Formula)) sum += sign < 0 ? -value(term, column) : value(term, column);
                c.SetAmountText(Code(n, column), sum);
            }
        }
        // The financial net result's total is taken from the two totals' own column.
        const ScreenAmount total = n == 830 ? value(740, 3) - value(820, 3) : value(n, 1) + value(n, 2);
        c.SetAmountText(Code(n, 3), total);
    }
}

void EnsureFOV_CH18(const CellContext &aContext, QWidget *aParent) {
    if (!FOV_CH18) FOV_CH18 = new TFOV_CH18(aContext, aParent);
}

}  // namespace zel
