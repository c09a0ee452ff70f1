#pragma once
// The print routine of every statement item, as data: which layouts a statement prints for a company
// type, in which order, and what the routine writes into them before they print (the statement code
// of their header labels, the front-page titles, the statement-23 and statement-42 captions). The
// print run creates the layouts and applies the rule; StatementHeader builds the texts.

#include <QChar>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace zel {

class PrintLayout;

enum class HeaderRule {
    Common,       // "<letter> <n>" ("/ت" amended) on each layout's header label
    Statement13,  // the design caption, " /ت" appended when amended
    None,         // the layouts keep their design captions
    FrontPages,   // the cover's title (QRHeader), its alignment and QRType; the other pages untouched
    Statement23,  // the common header on both pages and the QRName / QRBottom captions by type
    Statement42,  // the common header; type C also titles QRTitle
};

struct PrintRoutine {
    const char *Name;       // "PrintStatement11A"
    int Statement;
    const char *Types;      // the company types that reach it ("ABCH")
    QStringList Layouts;    // printing order
    HeaderRule Header = HeaderRule::Common;
    QString HeaderLabel = QStringLiteral("QRHeader");  // QHeader on a few layouts
    // A setting that, when exactly "T", prints AlternateLayouts instead ("CH14", "CH20"); none when empty.
    QString ChoiceSetting;
    QStringList AlternateLayouts;

    bool ReachedBy(QChar aCompanyType) const;
    // The layouts to print, given the value of ChoiceSetting.
    QStringList LayoutsFor(const QString &aSettingValue) const;
};

class PrintRoutinePlan {
public:
    static std::span<const PrintRoutine> Routines();
    // The routines of a statement item for a company type, in calling order (two for the ھ items 41
    // and 44); empty when the type does not print the statement.
    static std::vector<const PrintRoutine *> RoutinesFor(int aStatement, QChar aCompanyType);
    static const PrintRoutine *Find(const QString &aName, QChar aCompanyType);
    // Every layout class the routines name, each once, in table order.
    static QStringList LayoutClasses();
    // The routine (first in table order) that prints a layout class; null for an unknown class.
    static const PrintRoutine *RoutineOf(const QString &aClassName);
    // The elements of a layout class that its routine writes: its header label always, then QRType,
    // QRName, QRBottom, QRBottom1, QRBottom2 or QRTitle where the routine sets them.
    static QStringList WrittenElements(const QString &aClassName);
};

// The texts the routines write.
namespace StatementHeader {
// The family letter of a company type: ف A, أ B, ش C, ج J, ھ H; null for M.
QChar FamilyLetter(QChar aCompanyType);
// "<letter> <n>", "/ت" appended when amended.
QString Common(QChar aCompanyType, int aStatement, bool aAmended);
// Statement 13: the design caption, " /ت" appended when amended.
QString Statement13(const QString &aDesignCaption, bool aAmended);

struct FrontPage {
    bool Sets = false;  // type H writes nothing
    QString Title;
    Qt::Alignment Alignment;  // none: as designed
    QString QRType;
};
FrontPage FrontPageOf(QChar aCompanyType, bool aAmended);
}  // namespace StatementHeader

// Writes what aRoutine sets into its layouts (in LayoutsFor order) for the company type and flag.
void WriteRoutineHeaders(const PrintRoutine &aRoutine, const std::vector<PrintLayout *> &aLayouts, QChar aCompanyType,
                         bool aAmended);

}  // namespace zel
