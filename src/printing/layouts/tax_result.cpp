#include "printing/layouts/tax_result.h"

#include <algorithm>

#include "core/tables/company_tables.h"
#include "platform/dataset/connection.h"
#include "printing/print_page_template.h"
#include "printing/print_rules.h"
#include "printing/print_table_spec.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch13.h"

namespace zel {

namespace {

using K = Ch13LineKind;

QString S(const char *aText) { return QString::fromUtf8(aText); }
QStringList L(std::initializer_list<const char *> aCodes) {
    QStringList list;
    for (const char *code : aCodes) list.append(QLatin1String(code));
    return list;
}

Ch13PrintLine Heading(const char *aCaption) { return {"", "", S(aCaption), K::Heading}; }
Ch13PrintLine Stored(const char *aNumber, const char *aCode, const char *aCaption) { return {aNumber, aCode, S(aCaption), K::Stored}; }
Ch13PrintLine Default(const char *aNumber, const char *aCode, const char *aCaption) {
    return {aNumber, aCode, S(aCaption), K::Default};
}
Ch13PrintLine Total(const char *aNumber, const char *aCode, const QString &aCaption, QStringList aPlus, QStringList aMinus = {}) {
    return {aNumber, aCode, aCaption, K::Sum, std::move(aPlus), std::move(aMinus)};
}

const char *const kProfitCaption = "الربح المحاسبي (الخسارة) للدورة المالية الحالية";
const char *const kProfitNote = "(ينقل من الحسابين 135 و 136 في حساب النتيجة)";
const char *const kAddBacks = "(يعاد الى الأرباح (أو ينزل من الخسارة";
const char *const kDeductions = "(ينزل من الأرباح (أو يضاف على الخسارة";
const char *const kAddBacksTotal = "مجموع المبالغ التي يجب اعادتها الى الأرباح";
const char *const kDeductionsTotal = "مجموع المبالغ التــي يجب تنزيلها من الأرباح";

Ch13PrintLine Profit(const char *aCode) {
    return {"210", aCode, S(kProfitCaption) + QLatin1Char(' ') + S(kProfitNote), K::Profit};
}

// The page of capital companies; holding companies print it without the public-works lines.
std::vector<Ch13PrintLine> Ch13Lines(bool aHolding) {
    QStringList additions = L({"CH13_2", "CH13_3", "CH13_4", "CH13_5", "CH13_6", "CH13_7", "CH13_8", "CH13_9", "CH13_10",
                               "CH13_11", "CH13_12", "CH13_273", "CH13_293", "CH13_14", "CH13_15"});
    QStringList deductions = L({"CH13_16", "CH13_17", "CH13_18", "CH13_19", "CH13_20", "CH13_21", "CH13_22", "CH13_471",
                                "CH13_495", "CH13_23", "CH13_24"});
    if (aHolding) {
        additions.removeAll(QStringLiteral("CH13_293"));
        deductions.removeAll(QStringLiteral("CH13_495"));
    }
    std::vector<Ch13PrintLine> lines = {
        Profit("CH13_1"),
        Heading(kAddBacks),
        Default("220", "CH13_2", "مخصصات الاستهلاك كاملة"),
        Default("230", "CH13_3", "الهبات و التبرعات والهدايا كاملة"),
        Default("240", "CH13_4", "مخصصات المؤونات كاملة"),
        Heading("ضرائب و رسوم"),
        Stored("260", "CH13_5", "الضرائب غير الجائز تنزيلها ضريبياً"),
        Stored("270", "CH13_6", "الضرائب الإستثنائية و الغرامات الشخصية"),
        Stored("273", "CH13_273", "ضريبة المادة 51 من القانون رقم 2003/497 المقتطعة من الإيرادات"),
        Heading("الخسائر"),
        Stored("280", "CH13_7", "الخسارة الناتجة عن التفرغ عن أصول رأسمالية بما فيها مصاريف التفرغ"),
        Stored("290", "CH13_8", "خسارة ناتجة عن أعمال مؤسسات و فروع و وكالات خارج لبنان"),
        Stored("293", "CH13_293", "خسارة ناتجة عن أشغال عامة"),
        Heading("أعباء الأملاك المبنية"),
        Stored("295", "CH13_9", "أعباء الأملاك المبنية المؤجرة"),
        Heading("تعويضات و مخصصات"),
        Stored("300", "CH13_10", "تعويضات التمثيل التي تتجاوز 10 % من الراتب الأساسي"),
        Stored("310", "CH13_11", "تعويضات الصرف من الخدمة المدفوعة زيادة على التعويض القانوني"),
        Stored("320", "CH13_12", "مخصصات أعضاء مجلس الادارة المأخوذة من الأرباح"),
        Heading("فوائد غير جائز تنزيلها ضريبياً"),
        {"330", "CH13_14",
         S("فوائد رأس المال، فوائد الحسابات الجارية للشركاء في شركات ") +
             S(".الأموال التي تتعدى قيمتها معدلات أسعار السوق"),
         K::Stored},
        Stored("340", "CH13_15", "مختلف"),
        Total("400", "Ch13_Sum1", S(kAddBacksTotal), additions),
        Heading(kDeductions),
        Default("410", "CH13_16", "الإستهلاكات الجائز تنزيلها ضريبياً"),
        Default("420", "CH13_17", "هبات و تبرعات وهدايا جائز تنزيلها ضريبياً"),
        Default("430", "CH13_18", "مخصصات المؤونات الجائز تنزيلها ضريبياً"),
        Stored("440", "CH13_19", "إستردادات مؤونات خضعت سابقاً للضريبة"),
        Stored("450", "CH13_20", "أرباح تفرغ عن أصول رأسمالية بما فيها مصاريف التفرغ"),
        Stored("470", "CH13_21", "أنصبة الأرباح التي تحصل عليها الشركة نتيجة مشاركتها في شركات أموال لبنانية أخرى"),
        Stored("471", "CH13_471",
               "أنصبة الارباح التي تحصل عليها الشركة نتيجة مشاركتها في شركات أموال أجنبية وتسدد عنها ضريبة الباب الثالث"),
        Stored("480", "CH13_22", "بدلات الايجار غير الصافية المقبوضة و الخاضعة لضريبة الأملاك المبنية و سبق اضافتها للأرباح"),
        Stored("490", "CH13_23", "الأرباح المحققة من الفروع القائمة في الخارج و غير الخاضعة للضريبة في لبنان سبق إضافتها للأرباح"),
        Stored("495", "CH13_495", "أرباح ناتجة عن اشغال عامة"),
        Stored("500", "CH13_24", "مختلف"),
        Total("600", "CH13_SUM2", S(kDeductionsTotal), deductions),
        Total("700", "CH13_SUM3", S("الربح (الخسارة) للدورة المالية الحالية"), L({"CH13_1", "Ch13_Sum1"}), L({"CH13_SUM2"})),
    };
    if (aHolding)
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const Ch13PrintLine &l) {
                                       return qstrcmp(l.code, "CH13_293") == 0 || qstrcmp(l.code, "CH13_495") == 0;
                                   }),
                    lines.end());
    return lines;
}

QString Printed(report::ReportElement &aLabel, TAmount aValue) {
    SetLabelAmount(aLabel, aValue);
    return ApplyPrintRule(PrintRule::ZeroTextBlank, aValue);
}

}  // namespace

std::vector<Ch13PrintLine> TRepCH13::lines() const { return Ch13Lines(false); }
QString TRepCH13::headerCaption() const { return QStringLiteral("ش 13"); }
QString TRepCH13::closingNote() const {
    return QStringLiteral("(ينقل الى البيان ش 1 صفحة 3 السطر 101 في حال الربح أو 113 في حال الخسارة)");
}

std::vector<Ch13PrintLine> TRepH13::lines() const { return Ch13Lines(true); }
QString TRepH13::headerCaption() const { return QStringLiteral("ھ 13"); }

std::vector<Ch13PrintLine> TRepA13::lines() const {
    return {
        Profit("A13_1"),
        Heading(kAddBacks),
        Default("220", "A13_2", "مخصصات الاستهلاك كاملة"),
        Default("230", "A13_3", "الهبات والتبرعات والهدايا كاملة"),
        Default("240", "A13_4", "مخصصات المؤونات كاملة"),
        Stored("260", "A13_5", "الضرائب غير الجائز تنزيلها ضريبياً"),
        Stored("270", "A13_6", "الضرائب الاستثنائية و الغرامات الشخصية"),
        Stored("273", "A13_273", "ضريبة المادة 51 من القانون رقم 2003/497"),
        Stored("280", "A13_7", "الخسارة الناتجة عن التفرغ عن أصول رأسمالية بما فيها مصاريف التفرغ"),
        Stored("290", "A13_8", "خسارة ناتجة عن أعمال مؤسسات و فروع و وكالات خارج لبنان"),
        Stored("293", "A13_293", "خسارة ناتجة عن أشغال عامة"),
        Stored("295", "A13_9", "أعباء الأملاك المبنية المؤجرة"),
        Stored("300", "A13_10", "تعويضات التمثيل التي تتجاوز 10 % من الراتب الأساسي للمستخدمين"),
        Stored("310", "A13_11", "تعويضات الصرف عن الخدمة المدفوعة زيادة على التعويض القانوني"),
        Stored("315", "A13_12", "مختلف"),
        Total("320", "Sum1", S(kAddBacksTotal),
              L({"A13_2", "A13_3", "A13_4", "A13_5", "A13_6", "A13_7", "A13_8", "A13_273", "A13_9", "A13_10", "A13_11", "A13_12",
                 "A13_293"})),
        Heading(kDeductions),
        Default("330", "A13_14", "الاستهلاكات الجائز تنزيلها ضريبياً"),
        Default("340", "A13_15", "هبات و تبرعات وهدايا جائز تنزيلها ضريبياً"),
        Default("400", "A13_16", "مخصصات المؤونات الجائز تنزيلها ضريبياً"),
        Stored("410", "A13_17", "إستردادات مؤونات خضعت سابقا للضريبة"),
        Stored("420", "A13_18", "أرباح تفرغ عن أصول رأسمالية بما فيها مصاريف التفرغ"),
        Stored("430", "A13_19", "أنصبة الأرباح التي تحصل عليها الشركة نتيجة مشاركتها في شركات أموال لبنانية أخرى"),
        Stored("431", "A13_431",
               "أنصبة الارباح التي تحصل عليها الشركة نتيجة مشاركتها في شركات أموال أجنبية وتسدد عنها ضريبة الباب الثالث"),
        Stored("440", "A13_20", "بدلات الايجار غير الصافية المقبوضة و الخاضعة لضريبة الأملاك المبنية و سبق إضافتها للأرباح"),
        Stored("450", "A13_21", "الأرباح المحققة من الفروع القائمة في الخارج و غير الخاضعة للضريبة في لبنان سبق اضافتها للأرباح"),
        Stored("451", "A13_451", "أرباح ناتجة عن أشغال عامة"),
        Stored("455", "A13_22", "مختلف"),
        Total("460", "Sum2", S(kDeductionsTotal),
              L({"A13_14", "A13_15", "A13_16", "A13_17", "A13_18", "A13_19", "A13_20", "A13_21", "A13_22", "A13_431", "A13_451"})),
        Total("470", "Sum3", S("الربح (الخسارة) للدورة المالية الحالية"), L({"A13_1", "Sum1"}), L({"Sum2"})),
        Stored("480", "A13_23", "ينزل اعفاءات مؤقتة"),
        Total("490", "Sum4", S("الربح (الخسارة) للدورة المالية الحالية") + QLatin1Char(' ') + S("(يوزع حسب عقد الشركة)"),
              L({"Sum3"}), L({"A13_23"})),
        Heading("يضاف : مبالغ دفعت للشركاء خلال السنة المالية"),
        Stored("500", "A13_24", "الرواتب و المنافع النقدية و العينية للشركاء"),
        Stored("510", "A13_25", "فوائد عائدة للشركاء"),
        Total("520", "Sum5", S("مجموع المبالغ التي دفعت للشركاء خلال السنة المالية"), L({"A13_24", "A13_25"})),
        Total("530", "Sum6", S("مجموع الربح/الخسارة للدورة المالية الحالية الخاضع للضريبة") + QStringLiteral(" *"),
              L({"Sum4", "Sum5"})),
    };
}
QString TRepA13::headerCaption() const { return QStringLiteral("أ 13"); }
QString TRepA13::closingNote() const { return QStringLiteral(" *  530=490+520"); }

std::vector<Ch13PrintLine> TRepF13::lines() const {
    return {
        Profit("F13_1"),
        Heading(kAddBacks),
        Default("220", "F13_2", "مخصصات الإستهلاك كاملة"),
        Default("230", "F13_3", "الهبات و التبرعات والهدايا كاملة"),
        Default("240", "F13_4", "مخصصات المؤونات كاملة"),
        Heading("ضرائب و رسوم"),
        Stored("260", "F13_5", "الضرائب غير الجائز تنزيلها ضريبياً"),
        Stored("270", "F13_6", "الضرائب الإستثنائية والغرامات الشخصية"),
        Stored("273", "F13_273", "ضريبة المادة 51 من القانون رقم 2003/497"),
        Heading("الخسائر"),
        Stored("280", "F13_7", "الخسارة الناتجة عن التفرغ عن أصول رأسمالية بما فيها مصاريف التفرغ"),
        Stored("290", "F13_8", "خسارة ناتجة عن أعمال مؤسسات و فروع و وكالات خارج لبنان"),
        Stored("293", "F13_293", "خسارة ناتجة عن أشغال عامة"),
        Heading("أعباء الأملاك المبنية"),
        Stored("295", "F13_9", "أعباء الأملاك المبنية المؤجرة"),
        Heading("تعويضات و مخصصات"),
        Stored("300", "F13_10", "تعويضات التمثيل التي تتجاوز 10 % من الراتب الأساسي للمستخدم"),
        Stored("310", "F13_11", "النفقات الشخصية لصاحب المؤسسة بما فيها الأجور و المنافع النقدية و العينية"),
        Stored("320", "F13_12", "تعويضات الصرف من الخدمة المدفوعة زيادة على التعويض القانوني"),
        Heading("فوائد غير جائز تنزيلها ضريبيا"),
        Stored("330", "F13_13", "فوائد رأس المال "),
        Stored("340", "F13_14", "فوائد الحسابات الجارية لصاحب المؤسسة"),
        Stored("350", "F13_15", "مختلف"),
        Total("400", "Sum1", S(kAddBacksTotal),
              L({"F13_2", "F13_3", "F13_4", "F13_5", "F13_6", "F13_7", "F13_273", "F13_8", "F13_9", "F13_10", "F13_11", "F13_12",
                 "F13_13", "F13_293", "F13_14", "F13_15"})),
        Heading(kDeductions),
        Default("410", "F13_16", "الاستهلاكات الجائز تنزيلها ضريبياً"),
        Default("420", "F13_17", "هبات و تبرعات وهدايا جائز تنزيلها ضريبياً"),
        Default("430", "F13_18", "مخصصات المؤونات الجائز تنزيلها ضريبياً"),
        Stored("440", "F13_19", "استردادات مؤونات خضعت سابقا للضريبة"),
        Stored("450", "F13_20", "أرباح تفرغ عن أصول رأسمالية بما فيها مصاريف التفرغ"),
        Stored("470", "F13_21", "أنصبة الأرباح التي تحصل عليها المؤسسة نتيجة حيازتها أسهماً وحصصاً في شركات أموال لبنانية"),
        Stored("475", "F13_431",
               "أنصبة الارباح التي تحصل عليها المؤسسة نتيجة مشاركتها في شركات أموال أجنبية وتسدد عنها ضريبة الباب الثالث"),
        Stored("480", "F13_22", "بدلات الايجار غير الصافية المقبوضة و الخاضعة لضريبة الأملاك المبنية و سبق إضافتها للأرباح"),
        Stored("490", "F13_23", "الأرباح المحققة من الفروع القائمة في الخارج و غير الخاضعة للضريبة في لبنان سبق إضافتها للأرباح"),
        Stored("495", "F13_451", "أرباح ناتجة عن اشغال عامة"),
        Stored("500", "F13_24", "مختلف"),
        Total("600", "Sum2", S(kDeductionsTotal),
              L({"F13_16", "F13_17", "F13_18", "F13_19", "F13_20", "F13_431", "F13_451", "F13_21", "F13_22", "F13_23", "F13_24"})),
        // With the accounting result printed on line 210, not the one the entry screen stored.
        Total("700", "Sum3", S("الربح الضريبي (الخسارة) للدورة المالية الحالية"), L({"Sum1", "F13_1"}), L({"Sum2"})),
        Stored("800", "F13_25", "يحسم : إعفاءات مؤقتة"),
        Total("810", "Sum4",
              S("الربح الخاضع للضريبة (الخسارة) للدورة المالية الحالية") + QLatin1Char(' ') + S("(ينقل الى البيان ف1 ص 4/3)"),
              L({"Sum3"}), L({"F13_25"})),
    };
}
QString TRepF13::headerCaption() const { return QStringLiteral("ف 13"); }

std::optional<CellContext> Statement13Layout::engine() {
    if (!context().cells) return std::nullopt;
    CellCursors cursors;
    cursors.TblAccCmpnt = &cells();
    cursors.TableBalanceToBePrinted = context().cells->TableBalanceToBePrinted();
    cursors.TableBalance = context().cells->TableBalance();
    if (!cursors.TableBalanceToBePrinted) return std::nullopt;
    return CellContext(cursors, context().run().PrintYear.trimmed());
}

void Statement13Layout::StoreDefaults() {
    m_defaults.clear();
    if (context().run().PrintBlankForm) return;
    const std::optional<CellContext> c = engine();
    if (!c) return;
    const int year = c->WorkingYear();
    dataset::Transaction tx(*cells().connection());
    for (const Ch13PrintLine &line : lines()) {
        if (line.kind != K::Default) continue;
        const QString code = QLatin1String(line.code);
        m_defaults.insert(code, StoreDefaultUnlessOverridden(*c, code, year, Statement13DefaultAmount(*c, code, year)));
    }
    tx.commit();
}

void Statement13Layout::CalcSums() {
    for (const Ch13PrintLine &line : lines()) {
        if (line.kind != K::Sum) continue;
        SetLabelAmount(element(QLatin1String(line.code)), sumOf(line.plus) - sumOf(line.minus));
    }
}

void Statement13Layout::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان الانتقال من النتيجة المحاسبية الى النتيجة الضريبية");
    page.headerCaption = headerCaption();
    page.headerName = QStringLiteral("QHeader");
    page.addTo(*this, b);
    setHeaderName(page.headerName);

    const std::vector<Ch13PrintLine> all = lines();
    const qreal width = b.widthMm();
    const qreal room = b.pageSetup().printableRectMm().height() - page.titleHeightMm - page.footerHeightMm() - 14;
    b.band(report::BandKind::Detail, room + 10);
    TableSpec table;
    table.prefix = QStringLiteral("T13_");
    table.headingHeightMm = 0;
    table.numberHeightMm = 0;
    table.rowHeightMm = std::min<qreal>(6, room / qreal(all.size()));
    table.lineColumnMm = 10;
    table.captionWeight = 4.5;
    table.fontPt = 7;
    table.columns = {TableColumn{}};
    for (const Ch13PrintLine &line : all) {
        TableRow r;
        r.line = QLatin1String(line.number);
        r.caption = line.caption;
        table.rows.append(r);
    }
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 2, width, 0));

    for (int row = 0; row < int(all.size()); ++row) {
        const Ch13PrintLine &line = all[size_t(row)];
        const QString code = QLatin1String(line.code);
        const QRectF rect = grid.cellRect(row, 0).adjusted(1, 0.2, -1, -0.2);
        switch (line.kind) {
        case K::Heading: break;
        case K::Stored: label(b, code, rect, &LabelNumPrint).font(table.fontPt).align(Qt::AlignLeft | Qt::AlignVCenter); break;
        case K::Profit:
            valueLabel(b, code, rect, [this](report::ReportElement &aLabel, const QString &) {
                const std::optional<CellContext> c = engine();
                return Printed(aLabel, c ? Statement13Result(*c).Amount() : TAmount());
            }).font(table.fontPt).align(Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case K::Default:
            valueLabel(b, code, rect, [this, code](report::ReportElement &aLabel, const QString &) {
                return Printed(aLabel, m_defaults.value(code, TAmount()));
            }).font(table.fontPt).align(Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case K::Sum:
            valueLabel(b, code, rect, [this](report::ReportElement &aLabel, const QString &) {
                CalcSums();
                return Printed(aLabel, LabelAmount(aLabel));
            }).font(table.fontPt, true).align(Qt::AlignLeft | Qt::AlignVCenter);
            break;
        }
    }
    if (!closingNote().isEmpty())
        b.text(QStringLiteral("Note"), QRectF(0, grid.bottom() + 2, width, 5), closingNote()).font(7.5);
    // The defaults are stored once a generation, before any label prints; the partnership page
    // also works its totals out there.
    b.definition().beforePrint = [this] {
        StoreDefaults();
        CalcSums();
    };
}

}  // namespace zel
