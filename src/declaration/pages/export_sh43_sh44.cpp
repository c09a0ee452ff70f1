// Statements 43 and 44: the key money and transfers paid (43) and received (44). One routine over
// the statement's cells: up to three counterparts, one a column (kind of transaction, identity,
// shares, date, amount, legal form, address, phones), with the date and phone checks and the check
// that each column is either empty or complete.
#include "declaration/pages/field_validators.h"
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "reference/districts.h"

namespace zel {

namespace {

// How a cell line's value comes from its source cell.
enum class Transform { Mark, Text, Number, ShareSum, Date, LegalForm, Governorate, District, Phone };

struct CounterpartLine {
    int Line;
    const char *Cell;  // after the prefix: "_1_1" of "CH43_1_1"; none for the share sum
    Transform How;
    const char *Rule = nullptr;  // the rule text of a phone or fax line
};

// The page's lines in template order.
const CounterpartLine kLines[] = {
    {1501, "_1_1", Transform::Mark},   {1502, "_1_2", Transform::Mark},   {1503, "_1_3", Transform::Mark},
    {1504, "_1_4", Transform::Mark},   {1505, "_1_5", Transform::Mark},   {1506, "_1_6", Transform::Mark},
    {1507, "_2_1", Transform::Text},   {1508, "_2_2", Transform::Text},   {1509, "_2_3", Transform::Text},
    {1510, "_18_1", Transform::Text},  {1511, "_18_2", Transform::Text},  {1512, "_18_3", Transform::Text},
    {1513, "_3_1", Transform::Number}, {1514, "_3_2", Transform::Number}, {1515, "_3_3", Transform::Number},
    {1516, nullptr, Transform::ShareSum},
    {1517, "_4_1", Transform::Date},   {1518, "_4_2", Transform::Date},   {1519, "_4_3", Transform::Date},
    {1520, "_6_1", Transform::Text},   {1521, "_6_2", Transform::Text},   {1522, "_6_3", Transform::Text},
    {1523, "_7_1", Transform::LegalForm}, {1524, "_7_2", Transform::LegalForm}, {1525, "_7_3", Transform::LegalForm},
    {1526, "_8_1", Transform::Governorate}, {1527, "_8_2", Transform::Governorate},
    {1528, "_8_3", Transform::Governorate},
    {1529, "_9_1", Transform::District}, {1530, "_9_2", Transform::District}, {1531, "_9_3", Transform::District},
    {1532, "_10_1", Transform::Text},  {1533, "_10_2", Transform::Text},  {1534, "_10_3", Transform::Text},
    {1535, "_11_1", Transform::Text},  {1536, "_11_2", Transform::Text},  {1537, "_11_3", Transform::Text},
    {1538, "_12_1", Transform::Text},  {1539, "_12_2", Transform::Text},  {1540, "_12_3", Transform::Text},
    {1541, "_13_1", Transform::Text},  {1542, "_13_2", Transform::Text},  {1543, "_13_3", Transform::Text},
    {1544, "_14_1", Transform::Text},  {1545, "_14_2", Transform::Text},  {1546, "_14_3", Transform::Text},
    {1547, "_15_1", Transform::Phone, "فاكس في عامود رقم 1 غير صحيح"},
    {1548, "_15_2", Transform::Phone, "فاكس في عامود رقم 2 غير صحيح"},
    {1549, "_15_3", Transform::Phone, "فاكس في عامود رقم 3 غير صحيح"},
    {1550, "_16_1", Transform::Phone, "هاتف 1 في عامود رقم 1 غير صحيح"},
    {1551, "_16_12", Transform::Phone, "هاتف 2 في عامود رقم 1 غير صحيح"},
    {1552, "_16_2", Transform::Phone, "هاتف 1 في عامود رقم 2 غير صحيح"},
    {1553, "_16_22", Transform::Phone, "هاتف 2 في عامود رقم 2 غير صحيح"},
    {1554, "_16_3", Transform::Phone, "هاتف 1 في عامود رقم 3 غير صحيح"},
    {1555, "_16_32", Transform::Phone, "هاتف 2 في عامود رقم 3 غير صحيح"},
    {1556, "_17_1", Transform::Text},  {1557, "_17_2", Transform::Text},  {1558, "_17_3", Transform::Text},
};
constexpr int kFirstLine = 1501;

struct CounterpartPage {
    PageContext &c;
    QString Prefix;     // "CH43"
    QString Statement;  // "ش43"

    QString Code(const char *aCell) const { return Prefix + QLatin1String(aCell); }
    QString Code(int aRow, int aColumn) const { return QStringLiteral("%1_%2_%3").arg(Prefix).arg(aRow).arg(aColumn); }
    QString T(const QString &aCode) const { return c.GetLocationIdentif(aCode); }
    TAmount L(const QString &aCode) const { return c.GetLocationAmount(aCode); }

    // A date no one has left holds no text: judged as the blank mask the editor leaves.
    static QString JudgedDate(const QString &aText) { return aText.isEmpty() ? kEmptyDateText : aText; }
    // A box whose screen was never opened has no record: judged as the "FALSE" the screen stores.
    QString JudgedBox(const QString &aCode) {
        const StoredCell box = c.Stored(aCode);
        return box.Present ? box.Identif : QStringLiteral("FALSE");
    }

    void Write(FCG &aCell, int aNo) {
        const CounterpartLine &line = kLines[aNo - kFirstLine];
        const QString text = line.Cell ? T(Code(line.Cell)) : QString();
        switch (line.How) {
        case Transform::Mark: SetCell(aCell, kMarkCell, YesNo(text)); break;
        case Transform::Text: SetCell(aCell, kTextCell, text); break;
        case Transform::Number: SetCell(aCell, kTextCell, NumberText(L(Code(line.Cell)))); break;
        case Transform::ShareSum:
            SetCell(aCell, kTextCell, NumberText(L(Code(3, 1)) + L(Code(3, 2)) + L(Code(3, 3))));
            break;
        case Transform::Date:
            SetCell(aCell, kDateCell, text);
            if (IsInvalidDate(JudgedDate(text)))
                c.AddDeclarationError(Statement, "تاريح غير صالح ", "تاريح غير صالح", QString::number(aNo));
            break;
        case Transform::LegalForm: SetCell(aCell, kTextCell, LegalFormCode(text)); break;
        case Transform::Governorate: SetCell(aCell, kTextCell, QString::number(GovernorateCode(text))); break;
        case Transform::District: SetCell(aCell, kTextCell, QString::number(DistrictCode(text))); break;
        case Transform::Phone:
            SetCell(aCell, kTextCell, text);
            // The masks leave blanks where a number was typed and erased: no number.
            if (!text.trimmed().isEmpty() && !IsValidPhoneNumber(text))
                c.AddDeclarationError(Statement, line.Rule, "رقم هاتف غير صحيح", QString::number(aNo));
            break;
        }
    }

    void CheckColumn(int n) {
        const bool incomplete = IsColumnIncomplete(
            JudgedBox(Code(1, 2 * n - 1)), JudgedBox(Code(1, 2 * n)), T(Code(2, n)), T(Code(18, n)),
            JudgedDate(T(Code(4, n))), T(Code(16, n)), T(Code(8, n)), T(Code(9, n)), T(Code(10, n)), T(Code(11, n)),
            T(Code(12, n)), T(Code(13, n)), T(Code(14, n)), L(Code(3, n)), L(Code(5, n)));
        if (incomplete)
            c.AddDeclarationError(Statement,
                                  "يجب إدخال جميع الخانات عند تعبئة خانة واحدة في كل عامود. باستثناء رقم الفاكس "
                                  "وصندوق البريد والرمز والشكل القانوني اختياري تعبئتها",
                                  QStringLiteral("عامود رقم %1 غير كامل").arg(n), QString());
    }
};

void CellRule(CounterpartPage &p, FCG &aCell, int aNo) { p.Write(aCell, aNo); }

const CellLines<CounterpartPage> kCellLines = {{{1501, 1558}, &CellRule}};

// Boxes 200, 210 and 220, and their sum, box 300, unrounded.
void AmountRule(CounterpartPage &p, FC &aLine, int aNo) {
    TAmount value;
    if (aNo <= 3)
        value = p.L(p.Code(5, aNo));
    else
        for (int n = 1; n <= 3; ++n) value += p.L(p.Code(5, n));
    SetAmount(aLine, value);
}

const AmountLines<CounterpartPage> kAmountLines = {{{1, 4}, &AmountRule}};

void ExportCounterparts(PageContext &aContext, Attached_Form AForm, const char *aPrefix, const char *aStatement) {
    CounterpartPage page{aContext, QString::fromUtf8(aPrefix), QString::fromUtf8(aStatement)};
    WalkCellLines(AForm, CellReset::Empty, kCellLines, page);
    WalkAmountLines(AForm, kAmountLines, page);
    for (int n = 1; n <= 3; ++n) page.CheckColumn(n);
}

}  // namespace

void ExportSh43(PageContext &aContext, Attached_Form AForm) { ExportCounterparts(aContext, AForm, "CH43", "ش43"); }
void ExportSh44(PageContext &aContext, Attached_Form AForm) { ExportCounterparts(aContext, AForm, "CH44", "ش44"); }

const PageWriter &ExportSh43Writer() {
    static const PageWriter w =
        PageWriter("SH43", &ExportSh43).WithCellLines(kCellLines).WithAmountLines(kAmountLines);
    return w;
}

const PageWriter &ExportSh44Writer() {
    static const PageWriter w =
        PageWriter("SH44", &ExportSh44).WithCellLines(kCellLines).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
