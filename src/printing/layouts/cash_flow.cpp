#include "printing/layouts/cash_flow.h"

#include <cmath>

#include "core/values/format.h"
#include "printing/print_page_template.h"
#include "printing/print_rules.h"
#include "printing/print_table_spec.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch14.h"

namespace zel {

namespace {

// How a line's figures are found.
enum class Entry {
    Result,     // 120: the result after tax, a loss in (1), a profit in (2)
    Any2,       // 130, 140: DB in (2) whatever its sign, (1) blank
    Recovery,   // 150: the recoveries, a credit of the line's accounts, in (1); (2) blank
    Gain,       // 155: a disposal gain in (1), (2) blank
    Loss,       // 156: a disposal loss in (2), (1) blank
    Increase,   // V+: an increase to uses, with what moved the accounts without cash added back
    Decrease,   // V-: an increase to resources, the same
    Proceeds,   // 285: the price of the disposals, a credit of the line's accounts, in (2)
    Cash,       // 530: the cash at the end of the year
    Stored,     // 390, 520: the stored amounts
    Sum,        // 160, 240, 320, 420, 500: the labels of the listed lines
    Net,        // 165, 250, 330, 430: the net of the listed total
    Net260,     // 260: the net of 165 and 250
    Balance510, // 510: the difference of 500 on the smaller side
};

enum class Kind { DB, DBOnly, CR, CROnly };

struct Line {
    const char *number;
    const char *caption;
    Entry entry;
    Kind kind;
    std::initializer_list<const char *> lines;  // of a sum or a net
};

const Line kLines[] = {
    {"", "أ - التدفقات النقدية من النشاط التشغيلي و رأس المال العامل", Entry::Stored, Kind::DB, {}},
    {"", "1-  التدفقات النقدية من النشاط التشغيلي", Entry::Stored, Kind::DB, {}},
    {"120", "صافي النتيجة بعد الضريبة", Entry::Result, Kind::CR, {}},
    {"130", "تعاد الإستهلاكات", Entry::Any2, Kind::DB, {}},
    {"140", "تعاد المؤونات", Entry::Any2, Kind::DB, {}},
    {"150", "تنقص الإستردادات", Entry::Recovery, Kind::DB, {}},
    {"155", "ينقص ربح التفرغ عن الأصول الثابتة", Entry::Gain, Kind::CR, {}},
    {"156", "يعاد خسارة التفرغ عن الأصول الثابتة", Entry::Loss, Kind::DB, {}},
    {"160", "مجموع التدفقات النقدية من النشاط التشغيلي", Entry::Sum, Kind::DB, {"120", "130", "140", "150", "155", "156"}},
    {"165", "صافي التدفقات النقدية من النشاط التشغيلي (1)", Entry::Net, Kind::DB, {"160"}},
    {"", "2- التدفقات النقدية من رأس المال العامل", Entry::Stored, Kind::DB, {}},
    {"170", "المخزون", Entry::Increase, Kind::DB, {}},
    {"180", "زبائن و ذمم مدينة أخرى للإستثمار", Entry::Increase, Kind::DBOnly, {}},
    {"190", "موردون و ذمم دائنة أخرى للإستثمار", Entry::Decrease, Kind::CROnly, {}},
    {"200", "ذمم الضمان الإجتماعي و المستخدمين", Entry::Decrease, Kind::CR, {}},
    {"210", "ذمم ضريبية", Entry::Decrease, Kind::CR, {}},
    {"220", "حسابات تسوية الأصول", Entry::Increase, Kind::DB, {}},
    {"230", "حسابات تسوية الخصوم", Entry::Increase, Kind::DB, {}},
    {"240", "مجموع التدفقات النقدية من رأس المال العامل", Entry::Sum, Kind::DB, {"170", "180", "190", "200", "210", "220", "230"}},
    {"250", "صافي التدفقات النقدية من رأس المال العامل (2) (*)", Entry::Net, Kind::DB, {"240"}},
    {"260", "صافي التدفقات النقدية من النشاط التشغيلي و رأس المال العامل (2+1)", Entry::Net260, Kind::DB, {}},
    {"", "ب - التدفقات النقدية من النشاط الإستثماري", Entry::Stored, Kind::DB, {}},
    {"270", "اقتناء الأصول الثابتة المادية و غير المادية", Entry::Increase, Kind::DB, {}},
    {"280", "تملك الأصول الثابتة المالية", Entry::Increase, Kind::DB, {}},
    {"285", "إيرادات التفرغ عن الأصول الثابتة", Entry::Proceeds, Kind::CR, {}},
    {"300", "ذمم مدينة للأطراف المقربة", Entry::Increase, Kind::DBOnly, {}},
    {"310", "ذمم مدينة خارج الإستثمار", Entry::Increase, Kind::DBOnly, {}},
    {"320", "مجموع التدفقات النقدية من النشاط الإستثماري", Entry::Sum, Kind::DB, {"270", "280", "285", "300", "310"}},
    {"330", "صافي التدفقات النقدية من النشاط الإستثماري", Entry::Net, Kind::DB, {"320"}},
    {"", "ج - التدفقات النقدية من النشاط التمويلي", Entry::Stored, Kind::DB, {}},
    {"350", "رأس المال", Entry::Increase, Kind::DB, {}},
    {"360", "فروقات اعادة التخمين / التقييم", Entry::Increase, Kind::DB, {}},
    {"370", "الإحتياطيات", Entry::Increase, Kind::DB, {}},
    {"380", "قروض و اعانات", Entry::Increase, Kind::DB, {}},
    {"390", "النتائج السابقة المدورة", Entry::Stored, Kind::DB, {}},
    {"400", "ذمم دائنة للاطراف المقربة", Entry::Decrease, Kind::CROnly, {}},
    {"410", "ذمم دائنة خارج الإستثمار", Entry::Decrease, Kind::CROnly, {}},
    {"420", "مجموع التدفقات النقدية من النشاط التمويلي", Entry::Sum, Kind::DB, {"350", "360", "370", "380", "390", "400", "410"}},
    {"430", "صافي التدفقات النقدية من النشاط التمويلي", Entry::Net, Kind::DB, {"420"}},
    {"500", "مجموع صافي التدفقات النقدية من (أ+ب+ج)", Entry::Sum, Kind::DB, {"260", "330", "430"}},
    {"510", "صافي قيم الأموال الجاهزة من التدفقات النقدية", Entry::Balance510, Kind::DB, {}},
    {"520", "رصيد أول المدة لقيم الأموال الجاهزة", Entry::Stored, Kind::DB, {}},
    {"530", "رصيد آخر المدة لقيم الأموال الجاهزة", Entry::Cash, Kind::DB, {}},
};

const char *const kFootnote =
    ".صافي التدفقات النقدية من رأس المال العامل يساوي مجموع إستخدامات التدفقات النقدية من رأس المال العامل ناقصاً "
    "موارد التدفقات النقدية من رأس المال العامل";

// The blank form words a few lines its own way: by line number, or by the computed caption of a
// section heading.
const struct {
    const char *line;
    const char *caption;
} kBlankCaptions[] = {
    {"130", "تعاد الاستهلاكات"},
    {"150", "تنقص الاستردادات"},
    {"2- التدفقات النقدية من رأس المال العامل", "2- التدفقات النقدية من الرأس المال العامل"},
    {"180", "زبائن و ذمم مدينة أخرى للاستثمار"},
    {"190", "مورودون و ذمم دائنة أخرى للاستثمار"},
    {"200", "ذمم الضمان الاجتماعي و المستخدمين"},
    {"ب - التدفقات النقدية من النشاط الإستثماري", "ب - التدفقات النقدية من النشاط الاستثماري"},
    {"285", "ايرادلت التفرغ عن الأصول الثابتة"},
    {"310", "ذمم مدينة خارج الاستثمار"},
    {"320", "مجموع التدفقات النقدية من النشاط الاستثماري"},
    {"330", "صافي التدفقات النقدية من النشاط الاستثماري"},
    {"370", "الاحتياطات"},
    {"410", "ذمم دائنة خارج الاستثمار"},
    {"500", " مجموع صافي التدفقات النقدية من  (أ+ب+ج)"},
};

// The width of the table's rules, and of the thicker ones around line 500 (twice as wide).
constexpr qreal kDesignRuleMm = 0.25;
constexpr qreal kThickRuleMm = 0.5;

QString S(const char *aText) { return QString::fromUtf8(aText); }

QString CaptionOf(const char *aLine, const char *aCaption, bool aBlankForm) {
    if (aBlankForm)
        for (const auto &b : kBlankCaptions) {
            const char *key = aLine[0] ? aLine : aCaption;
            if (QString::fromUtf8(b.line) == QString::fromUtf8(key)) return S(b.caption);
        }
    return S(aCaption);
}
QString Code(const char *aLine, int aColumn) { return QStringLiteral("CH14_%1_%2").arg(QLatin1String(aLine)).arg(aColumn); }

bool IsAccountEntry(Entry aEntry) {
    switch (aEntry) {
    case Entry::Result: case Entry::Any2: case Entry::Recovery: case Entry::Gain: case Entry::Loss:
    case Entry::Increase: case Entry::Decrease: case Entry::Proceeds: case Entry::Cash: return true;
    default: return false;
    }
}

// The labels that print nothing whatever the figures.
bool AlwaysBlank(const Line &aLine, int aColumn) {
    return (aColumn == 1 && (aLine.entry == Entry::Any2 || aLine.entry == Entry::Loss)) ||
           (aColumn == 2 && (aLine.entry == Entry::Gain || aLine.entry == Entry::Recovery));
}

TAmount Current(const CellContext &c, Kind aKind, const QString &aCell) {
    switch (aKind) {
    case Kind::DB: return CalcDefaultValueDB(c, aCell);
    case Kind::DBOnly: return CalcDefaultValueDBOnly(c, aCell);
    case Kind::CR: return CalcDefaultValueCR(c, aCell);
    default: return CalcDefaultValueCROnly(c, aCell);
    }
}
TAmount Previous(const CellContext &c, Kind aKind, const QString &aCell) {
    switch (aKind) {
    case Kind::DB: return CalcDefaultValuePreviousYearDB(c, aCell);
    case Kind::DBOnly: return CalcDefaultValuePreviousYearDBOnly(c, aCell);
    case Kind::CR: return CalcDefaultValuePreviousYearCR(c, aCell);
    default: return CalcDefaultValuePreviousYearCROnly(c, aCell);
    }
}

QString Printed(report::ReportElement &aLabel, TAmount aValue) {
    SetLabelAmount(aLabel, aValue);
    return ApplyPrintRule(PrintRule::ZeroTextBlank, aValue);
}

}  // namespace

Ch14Columns Ch14Variation(TAmount aCurrent, TAmount aPrevious, bool aIncreaseToUses) {
    const TAmount d = aCurrent - aPrevious;
    Ch14Columns c;
    if (aIncreaseToUses) {
        if (d > TAmount()) c.uses = d;
        if (d < TAmount()) c.resources = aPrevious - aCurrent;
    } else {
        if (d < TAmount()) c.uses = aPrevious - aCurrent;
        if (d > TAmount()) c.resources = d;
    }
    return c;
}

Ch14Columns Ch14Net(TAmount aUses, TAmount aResources) {
    Ch14Columns c;
    if (aUses - aResources > TAmount()) c.uses = aUses - aResources;
    if (aResources - aUses > TAmount()) c.resources = aResources - aUses;
    return c;
}

bool TFCH14::IsOverridden(const QString &aCode) {
    return context().cells && IsLocationOverridden(*context().cells, aCode);
}

void TFCH14::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان التدفقات النقدية");
    page.headerCaption = QStringLiteral("ش 14");
    page.headerName = QStringLiteral("QHeader");
    page.addTo(*this, b);
    setHeaderName(page.headerName);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 250);
    TableSpec table;
    table.prefix = QStringLiteral("T14_");
    table.headingHeightMm = 14;
    table.rowHeightMm = 4.7;
    table.lineColumnMm = 10;
    table.captionWeight = 2.4;
    table.fontPt = 7;
    table.captionHeading = QStringLiteral("عناصر البيان");
    table.columns = {
        TableColumn{{{QStringLiteral("استخدامات")}, {QStringLiteral("الزيادة في الأصول و النقص في الخصوم و الرساميل الدائمة")}},
                    QStringLiteral("(1)")},
        TableColumn{{{QStringLiteral("موارد")}, {QStringLiteral("النقص في الأصول و الزيادة في الخصوم و الرساميل الدائمة")}},
                    QStringLiteral("(2)")},
    };
    for (const Line &line : kLines) {
        TableRow r;
        r.line = S(line.number);
        // The caption of line 380 is a label of its own: company type H leaves it blank.
        if (m_blankForm || QLatin1String(line.number) != QLatin1String("380"))
            r.caption = CaptionOf(line.number, line.caption, m_blankForm);
        table.rows.append(r);
    }
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 4, width, 0));

    for (int row = 0; row < int(std::size(kLines)); ++row) {
        const Line &line = kLines[row];
        if (!line.number[0] || m_blankForm) continue;
        if (QLatin1String(line.number) == QLatin1String("380"))
            plainLabel(b, QStringLiteral("QRLabel72"), grid.captionRect(row), S(line.caption), [this](const QString &aCaption) {
                return context().companyType == QLatin1Char('H') ? QString() : aCaption;
            }).font(table.fontPt).align(Qt::AlignRight | Qt::AlignVCenter);
        for (int column = 1; column <= 2; ++column) {
            const QString name = Code(line.number, column);
            valueLabel(b, name, grid.cellRect(row, column - 1).adjusted(1, 0.2, -1, -0.2),
                       [this, &line, column, name](report::ReportElement &aLabel, const QString &) -> QString {
                           if (AlwaysBlank(line, column)) return Printed(aLabel, TAmount());
                           if (!context().cells) return QString();
                           const CellContext &c = *context().cells;
                           if (IsAccountEntry(line.entry) && IsOverridden(name))
                               return Printed(aLabel, GetLocationAmount(c, name));
                           const QString first = Code(line.number, 1);
                           const auto pick = [column](const Ch14Columns &aColumns) {
                               return column == 1 ? aColumns.uses : aColumns.resources;
                           };
                           const auto valueOfLine = [this](const char *aLine, int aColumn) { return valueOf(Code(aLine, aColumn)); };
                           switch (line.entry) {
                           case Entry::Result: {
                               const TAmount v = Current(c, Kind::CR, first);
                               return Printed(aLabel, pick({v < TAmount() ? -v : TAmount(), v > TAmount() ? v : TAmount()}));
                           }
                           case Entry::Any2: return Printed(aLabel, CalcDefaultValueDB(c, first));
                           case Entry::Recovery: {
                               // Income no cash brought, deducted once; a debit is a charge the
                               // result already holds.
                               const TAmount v = CalcDefaultValueCR(c, first);
                               return Printed(aLabel, v > TAmount() ? v : TAmount());
                           }
                           case Entry::Gain: {
                               const TAmount v = CalcDefaultValueCR(c, name);
                               return Printed(aLabel, v > TAmount() ? v : TAmount());
                           }
                           case Entry::Loss: {
                               const TAmount v = CalcDefaultValueDB(c, first);
                               return Printed(aLabel, v > TAmount() ? v : TAmount());
                           }
                           case Entry::Increase:
                           case Entry::Decrease:
                               return Printed(aLabel, pick(Ch14Variation(Current(c, line.kind, first) +
                                                                             TFOV_CH14::MovedWithoutCash(c, S(line.number)),
                                                                         Previous(c, line.kind, first), line.entry == Entry::Increase)));
                           case Entry::Proceeds: {
                               const TAmount v = CalcDefaultValueCR(c, first);
                               return Printed(aLabel, pick({v < TAmount() ? -v : TAmount(), v > TAmount() ? v : TAmount()}));
                           }
                           case Entry::Cash: {
                               const TAmount v = CalcDefaultValueDB(c, first);
                               return Printed(aLabel, pick({v > TAmount() ? v : TAmount(), v < TAmount() ? -v : TAmount()}));
                           }
                           case Entry::Stored: return Printed(aLabel, GetLocationAmount(c, name));
                           case Entry::Sum: {
                               TAmount sum;
                               for (const char *l : line.lines) sum += valueOfLine(l, column);
                               return Printed(aLabel, sum);
                           }
                           case Entry::Net: {
                               const char *total = *line.lines.begin();
                               return Printed(aLabel, pick(Ch14Net(valueOfLine(total, 1), valueOfLine(total, 2))));
                           }
                           case Entry::Net260: {
                               const TAmount t = valueOfLine("165", 1) + valueOfLine("250", 1) - valueOfLine("165", 2) -
                                                valueOfLine("250", 2);
                               return Printed(aLabel, pick({t > TAmount() ? t : TAmount(), t < TAmount() ? -t : TAmount()}));
                           }
                           case Entry::Balance510: {
                               const TAmount d = valueOfLine("500", 1) - valueOfLine("500", 2);
                               return Printed(aLabel, pick({d < TAmount() ? -d : TAmount(), d > TAmount() ? d : TAmount()}));
                           }
                           }
                           return QString();
                       })
                .font(table.fontPt);
        }
    }
    // The rules above and below line 500 are drawn thicker on every page but that of sole
    // establishments (type A), which keeps the design thickness.
    if (!m_blankForm) {
        int row500 = 0;
        while (QLatin1String(kLines[row500].number) != QLatin1String("500")) ++row500;
        const QStringList rules = {table.prefix + QStringLiteral("Rule%1").arg(row500 + 1),
                                   table.prefix + QStringLiteral("Rule%1").arg(row500 + 2)};
        b.definition().beforePrint = [this, rules] {
            for (const QString &name : rules) {
                report::ReportElement &rule = element(name);
                QPen pen = rule.style().pen;
                pen.setWidthF(context().companyType == QLatin1Char('A') ? kDesignRuleMm : kThickRuleMm);
                rule.pen(pen);
            }
        };
    }
    // The blank form's footnote has no leading full stop.
    const QString footnote = m_blankForm ? S(kFootnote).mid(1) : S(kFootnote);
    b.text(QStringLiteral("Footnote"), QRectF(0, grid.bottom() + 3, width, 8), QStringLiteral("* ") + footnote)
        .font(7.5)
        .wrap();
}

}  // namespace zel
