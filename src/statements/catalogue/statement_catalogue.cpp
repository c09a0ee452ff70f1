#include "statements/catalogue/statement_catalogue.h"

#include <algorithm>

namespace zel {

namespace {

constexpr int N = -1;  // not in that family's list

// Titles are the forms' own, their spellings included.
//  statement, index in the ش ف أ ج ھ lists, title, family titles (ش ف أ ج ھ)
constexpr StatementCatalogueRow kRows[] = {
    { 1, { 0,  0,  0,  0,  0}, "تصريح ضريبة الدخل", {}},
    {11, { 1,  1,  1,  1,  1}, "الميزانية العمومية", {}},
    {12, { 2,  2,  2,  N,  2}, "حساب النتيجة", {}},
    {13, { 3,  3,  3,  N,  3}, "بيان الإنتقال من النتيجة المحاسبية الى النتيجة الضريبية", {}},
    {14, { 4,  4,  4,  N,  4}, "بيان التدفقات المالية", {}},
    {15, { 5,  5,  5,  N,  5}, "ميزان المراجعة العام", {}},
    {16, { 6,  6,  6,  2,  6}, "بيان النتيجة", {}},
    {18, { 7,  7,  7,  N,  N}, "بيان النتيجة الإضافي للمؤسسات و الشركات التي تتعاطى الأشغال العامة و الخاصة معاً", {}},
    {20, { 8,  8,  8,  N,  7}, "بيان الأصول والإستهلاكات والاطفائات الجائز تنزيلها والاستهلاكات المعتمدة من قبل الشركة",
     {nullptr, "بيان الأصول و الإستهلاكات والإطفاءات الجائز تنزيلها", "بيان الأصول و الإستهلاكات والإطفاءات الجائز تنزيلها", nullptr, nullptr}},
    {21, { 9,  N,  N,  N,  N}, "بيان بالعجز الجائز تدويره", {}},
    {22, {10,  N,  N,  N,  8}, "بيان مقارنة بوجهة تخصيص النتائج", {}},
    {23, {11,  9,  9,  N,  9}, "بيان التفرغ عن أصول رأسمالية", {}},
    {25, {12, 10, 10,  N, 10}, "بيان اعادة التخمين التقييم", {}},
    {26, {13, 11, 11,  3, 11}, "بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41و42و43",
     {nullptr, nullptr, nullptr, nullptr, "بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41 و42 و 43"}},
    {29, {14, 12, 12,  N, 12}, "بيان بالمؤونات", {}},
    {30, {15, 13, 13,  N, 13}, "بيان بالهبات والتبرعات",
     {nullptr, nullptr, nullptr, nullptr, "بيان بالهبات والتبرعات والهدايا"}},
    {31, {16, 14, 14,  N,  N}, "بيان مفصل بعقود الأشغال العامة", {}},
    {32, {17, 15, 15,  N,  N}, "بيات بالإعفاءات الضريبية لغايات تشجيع الإستثمارات", {}},
    {33, {18, 16, 16,  N,  N}, "بيان بالاعفاءات الضريبة لغايات الانماء الصناعي", {}},
    {34, {19, 17, 17,  N,  N}, "بيان بالاعفاءات الضريبة بسبب التوظيف الذاتي", {}},
    {35, {20,  N,  N,  N, 14}, "بيان توزيع رأس المال", {}},
    {37, { N,  N,  N,  4,  N}, "لائحة بالمدفوعات الى أصحاب المهن الحرة", {}},
    {38, {21, 18, 18,  N,  N}, "بيان بالأعباء المدفوعة كنفقات إدارية براءات إختراع حقوق ماركات مسجلة ونفقات مماثلة أخرى", {}},
    {39, {22, 19, 19,  N,  N}, "بيان بالفروع", {}},
    {41, {23, 20, 20,  N, 15}, "بيان بالمشاركات وبإيراداتها",
     {nullptr, "بيان بالمشاركات", "بيان بالمشاركات", nullptr, nullptr}},
    {42, {24, 21, 21,  N,  N}, "بيان بطرق التقييم المعتمدة في الشركة",
     {nullptr, "بيان بطرق التقييم المعتمدة في المؤسسة", "بيان بطرق التقييم المعتمدة في المؤسسة", nullptr, nullptr}},
    {43, {25, 22, 22,  N, 16}, "بيان بالمبالغ المدفوعة بدل خلو شراء مؤسسة تملك حصص في شركات أشخاص او محدودة المسؤولية او أسهم في شركات مساهمة", {}},
    {44, {26, 23, 23,  N, 17}, "بيان بالمبالغ المقبوضة بدل خلو بيع مؤسسة تفرغ عن حصص في شركات أشخاص او محدودة المسؤلية او أسهم في شركات مساهمة",
     {nullptr, nullptr, nullptr, nullptr, "بيان بالمبالغ المقبوضة بدل خلو, بيان بالتفرغات عن الأسهم أو الحصص"}},
    {46, { N,  N,  N,  N, 18}, "بيان بالضريبة المتوجبة على رأس المال والإحتياطيات", {}},
    {47, { N,  N, 24,  N,  N}, "بيان بالحسابات الجارية للشركاء في شركات الأشخاص", {}},
    {48, { N,  N, 25,  N,  N}, "بيان توزيع أرباح خسائر للشركاء في شركات الأشخاص", {}},
    {50, {27, 24, 26,  N, 19}, "بيان بالأعباء الواجب توزيعها على عدة دورات مالية", {}},
    {51, {28, 25, 27,  N, 20}, "بيان بالمشتريات والمصاريف التابعة ورقم الاعمال", {}},
    {52, {29, 26, 28,  N,  N}, "بيان باسماء الموردين المحليين وبالزبائن", {}},
    {53, {30, 27, 29,  N, 21}, "بيان بالمبالغ المدفوعة لخبراء المحاسبة ومفوضي المراقبة والمحامين والمستشارين وخلافهم من اصحاب المهن الحرة",
     {nullptr, nullptr, "بيان بالمبالغ المفوعة لخبراء المحاسبة ومفوضي المراقبة والمحامين والمستشارين وخلافهم من اصحاب المهن الحرة", nullptr, nullptr}},
    {54, { N,  N,  N,  N, 22}, "بيان ببراءات الإختراع والحقوق المحفوظة التي تمتلكها الشركة والشركات التابعة التي تستعمل هذه الحقوق", {}},
    {55, { N,  N,  N,  N, 23}, "بيان تفصيلي بالخدمات الإدارية المقدمة للشركات التابعة", {}},
    {56, { N,  N,  N,  N, 24}, "بيان تفصيلي بالإقتراض من جهات مختلفة", {}},
    {57, { N,  N,  N,  N, 25}, "بيان تفصيلي بالقروض الممنوحة للشركات التابعة", {}},
    {58, { N,  N,  N,  N, 26}, "بيان بالحسابات مع المساهمين والشركات الشقيقة أو المترابطة", {}},
};

constexpr std::array<int, kStatementFamilyCount> kListSizes = {31, 28, 30, 5, 27};

const QString kAmendedMark = QStringLiteral("/ت");
const QString kCodeTitleGap = QStringLiteral("     ");
const QString kAmendedFirstTitle = QStringLiteral("تعديل تصريح ضريبة الدخل");
// The amended capital-company declaration lacks its fourth page of statement 1.
const QString kAmendedCHFirstItem =
    QStringLiteral("ش 1/ت     تعديل تصريح ضريبــــة الدخل (الصفحة \"ش1 ص4/4\" غير متاحة، يجب على المستخدم إضافتها يدويًا)");

int slot(StatementFamily aFamily) { return static_cast<int>(aFamily); }

const StatementCatalogueRow *rowOf(int aStatement) {
    for (const StatementCatalogueRow &row : kRows)
        if (row.Statement == aStatement) return &row;
    return nullptr;
}

}  // namespace

std::span<const StatementCatalogueRow> StatementCatalogue::Rows() { return kRows; }

std::optional<StatementFamily> StatementCatalogue::FamilyOf(QChar aCompanyType) {
    switch (aCompanyType.unicode()) {
    case u'C': return StatementFamily::CH;
    case u'A': return StatementFamily::F;
    case u'B': return StatementFamily::A;
    case u'J': return StatementFamily::J;
    case u'H': return StatementFamily::H;
    default: return std::nullopt;
    }
}

QChar StatementCatalogue::FamilyLetter(StatementFamily aFamily) {
    static constexpr char16_t kLetters[kStatementFamilyCount] = {u'ش', u'ف', u'أ', u'ج', u'ھ'};
    return QChar(kLetters[slot(aFamily)]);
}

int StatementCatalogue::ListSize(StatementFamily aFamily) { return kListSizes[slot(aFamily)]; }

bool StatementCatalogue::HasAmendedList(StatementFamily aFamily) { return aFamily != StatementFamily::H; }

int StatementCatalogue::IndexOf(int aStatement, StatementFamily aFamily) {
    const StatementCatalogueRow *row = rowOf(aStatement);
    return row ? row->Index[slot(aFamily)] : N;
}

int StatementCatalogue::StatementAt(StatementFamily aFamily, int aIndex) {
    for (const StatementCatalogueRow &row : kRows)
        if (row.Index[slot(aFamily)] == aIndex && aIndex >= 0) return row.Statement;
    return 0;
}

std::vector<int> StatementCatalogue::Statements(StatementFamily aFamily) {
    std::vector<int> list(ListSize(aFamily), 0);
    for (const StatementCatalogueRow &row : kRows) {
        const int index = row.Index[slot(aFamily)];
        if (index >= 0) list[index] = row.Statement;
    }
    return list;
}

QString StatementCatalogue::Title(int aStatement, StatementFamily aFamily) {
    const StatementCatalogueRow *row = rowOf(aStatement);
    if (!row || row->Index[slot(aFamily)] < 0) return {};
    const char *own = row->FamilyTitle[slot(aFamily)];
    return QString::fromUtf8(own ? own : row->Title);
}

QString StatementCatalogue::ItemText(StatementFamily aFamily, int aIndex, bool aAmended) {
    const int statement = StatementAt(aFamily, aIndex);
    if (statement == 0) return {};
    if (aAmended && aIndex == 0 && aFamily == StatementFamily::CH) return kAmendedCHFirstItem;
    QString code = FamilyLetter(aFamily);
    // The ordinary front pages of the ش, ف and أ lists have no blank in their code.
    const bool joined = !aAmended && aIndex == 0 &&
                        (aFamily == StatementFamily::CH || aFamily == StatementFamily::F || aFamily == StatementFamily::A);
    if (!joined) code += QLatin1Char(' ');
    code += QString::number(statement);
    if (aAmended) code += kAmendedMark;
    const QString title = aAmended && aIndex == 0 ? kAmendedFirstTitle : Title(statement, aFamily);
    return code + kCodeTitleGap + title;
}

QStringList StatementCatalogue::ItemTexts(StatementFamily aFamily, bool aAmended) {
    QStringList items;
    for (int i = 0; i < ListSize(aFamily); ++i) items << ItemText(aFamily, i, aAmended);
    return items;
}

}  // namespace zel
