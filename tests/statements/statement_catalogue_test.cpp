/*
 * Pins the statement catalogue to expected values written out by hand. For a family, the catalogue
 * gives an ordered list of statement numbers and the text of each item, in a plain and, where the
 * family has one, an amended form. IndexOf goes from a statement number to its place in that list
 * and StatementAt goes back, while FamilyOf picks the family from a company type letter. A change
 * to a list, its order or a spelling therefore has to be matched in these tables.
 */
#include <gtest/gtest.h>

#include <vector>

#include "statements/catalogue/statement_catalogue.h"

namespace zel {
namespace {

using F = StatementFamily;

TEST(StatementCatalogue, ListSizesAndFirstItemsOfEveryList) {
    // The blank after the family letter is part of the expected text: the plain CH, F and A lists
    // open without one, while J, H and the amended lists have it. H appears once because it has no
    // amended list.
    struct Case {
        F family;
        bool amended;
        int size;
        const char *first;
    } cases[] = {
        {F::CH, false, 31, "ش1     تصريح ضريبة الدخل"},
        {F::F, false, 28, "ف1     تصريح ضريبة الدخل"},
        {F::A, false, 30, "أ1     تصريح ضريبة الدخل"},
        {F::J, false, 5, "ج 1     تصريح ضريبة الدخل"},
        {F::H, false, 27, "ھ 1     تصريح ضريبة الدخل"},
        {F::CH, true, 31,
         "ش 1/ت     تعديل تصريح ضريبــــة الدخل (الصفحة \"ش1 ص4/4\" غير متاحة، يجب على المستخدم إضافتها يدويًا)"},
        {F::F, true, 28, "ف 1/ت     تعديل تصريح ضريبة الدخل"},
        {F::A, true, 30, "أ 1/ت     تعديل تصريح ضريبة الدخل"},
        {F::J, true, 5, "ج 1/ت     تعديل تصريح ضريبة الدخل"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        const QStringList items = StatementCatalogue::ItemTexts(c.family, c.amended);
        // Stops the test on a wrong size, so first() is not called on an empty list.
        ASSERT_EQ(items.size(), c.size);
        EXPECT_EQ(items.first(), QString::fromUtf8(c.first));
        for (const QString &item : items) EXPECT_FALSE(item.isEmpty());
    }
    EXPECT_FALSE(StatementCatalogue::HasAmendedList(F::H));
}

TEST(StatementCatalogue, EveryListRunsInStatementOrderWithoutHoles) {
    for (F family : kStatementFamilies) {
        SCOPED_TRACE(int(family));
        const std::vector<int> statements = StatementCatalogue::Statements(family);
        // Both counts must agree before the indices are compared; a mismatch ends the whole test,
        // leaving later families unchecked.
        ASSERT_EQ(int(statements.size()), StatementCatalogue::ListSize(family));
        for (size_t i = 0; i < statements.size(); ++i) {
            // The first number is compared with 0 and each later one with its predecessor, so
            // numbers are positive, ascending and free of duplicates. Gaps between numbers are
            // allowed: J runs 1, 11, 16, 26, 37.
            EXPECT_GT(statements[i], i ? statements[i - 1] : 0) << "index " << i;
            // Looking a number up must lead back to the position it was read from, which ties
            // IndexOf to the order of Statements.
            EXPECT_EQ(StatementCatalogue::IndexOf(statements[i], family), int(i));
        }
    }
}

TEST(StatementCatalogue, IndicesOfStatementsInEachFamily) {
    // An index has meaning only within its family: statement 26 is at 13 for CH, at 11 for F, A
    // and H, and at 3 for J. Statement 2 is in none of the five lists.
    struct Case {
        int statement;
        int ch, f, a, j, h;  // -1: not filed by that family
    } cases[] = {
        {1, 0, 0, 0, 0, 0},       {11, 1, 1, 1, 1, 1},      {15, 5, 5, 5, -1, 5},     {16, 6, 6, 6, 2, 6},
        {26, 13, 11, 11, 3, 11},  {37, -1, -1, -1, 4, -1},  {47, -1, -1, 24, -1, -1}, {48, -1, -1, 25, -1, -1},
        {46, -1, -1, -1, -1, 18}, {53, 30, 27, 29, -1, 21}, {54, -1, -1, -1, -1, 22}, {55, -1, -1, -1, -1, 23},
        {56, -1, -1, -1, -1, 24}, {57, -1, -1, -1, -1, 25}, {58, -1, -1, -1, -1, 26}, {2, -1, -1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(StatementCatalogue::IndexOf(c.statement, F::CH), c.ch);
        EXPECT_EQ(StatementCatalogue::IndexOf(c.statement, F::F), c.f);
        EXPECT_EQ(StatementCatalogue::IndexOf(c.statement, F::A), c.a);
        EXPECT_EQ(StatementCatalogue::IndexOf(c.statement, F::J), c.j);
        EXPECT_EQ(StatementCatalogue::IndexOf(c.statement, F::H), c.h);
    }
    EXPECT_EQ(StatementCatalogue::StatementAt(F::J, 4), 37);
    // J has five items, so 4 is the last index and 5 is one past it. Out-of-range indices on
    // either side give 0, which cannot be mistaken for a statement because the listed numbers
    // start above 0.
    EXPECT_EQ(StatementCatalogue::StatementAt(F::J, 5), 0);
    EXPECT_EQ(StatementCatalogue::StatementAt(F::J, -1), 0);
    EXPECT_EQ(StatementCatalogue::ItemText(F::J, 5, false), QString());
}

// Items read the code, five blanks and the family's own title, spellings included.
TEST(StatementCatalogue, ItemTextsCarryEachFamilysTitle) {
    // The same statement can be worded differently by family, so titles cannot be shared freely:
    // CH and H agree on statement 20 while F differs, and CH and J agree on 26 while H spaces the
    // article numbers differently.
    struct Case {
        F family;
        int statement;
        bool amended;
        const char *item;
    } cases[] = {
        {F::CH, 11, false, "ش 11     الميزانية العمومية"},
        {F::CH, 11, true, "ش 11/ت     الميزانية العمومية"},
        {F::F, 1, true, "ف 1/ت     تعديل تصريح ضريبة الدخل"},
        {F::CH, 32, false, "ش 32     بيات بالإعفاءات الضريبية لغايات تشجيع الإستثمارات"},
        {F::CH, 20, false, "ش 20     بيان الأصول والإستهلاكات والاطفائات الجائز تنزيلها والاستهلاكات المعتمدة من قبل الشركة"},
        {F::H, 20, false, "ھ 20     بيان الأصول والإستهلاكات والاطفائات الجائز تنزيلها والاستهلاكات المعتمدة من قبل الشركة"},
        {F::F, 20, false, "ف 20     بيان الأصول و الإستهلاكات والإطفاءات الجائز تنزيلها"},
        {F::A, 20, true, "أ 20/ت     بيان الأصول و الإستهلاكات والإطفاءات الجائز تنزيلها"},
        {F::CH, 26, false, "ش 26     بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41و42و43"},
        {F::J, 26, false, "ج 26     بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41و42و43"},
        {F::H, 26, false, "ھ 26     بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41 و42 و 43"},
        {F::H, 30, false, "ھ 30     بيان بالهبات والتبرعات والهدايا"},
        {F::F, 30, false, "ف 30     بيان بالهبات والتبرعات"},
        {F::H, 41, false, "ھ 41     بيان بالمشاركات وبإيراداتها"},
        {F::A, 41, false, "أ 41     بيان بالمشاركات"},
        {F::CH, 42, false, "ش 42     بيان بطرق التقييم المعتمدة في الشركة"},
        {F::F, 42, false, "ف 42     بيان بطرق التقييم المعتمدة في المؤسسة"},
        {F::CH, 44, false,
         "ش 44     بيان بالمبالغ المقبوضة بدل خلو بيع مؤسسة تفرغ عن حصص في شركات أشخاص او محدودة المسؤلية او أسهم في شركات مساهمة"},
        {F::H, 44, false, "ھ 44     بيان بالمبالغ المقبوضة بدل خلو, بيان بالتفرغات عن الأسهم أو الحصص"},
        {F::A, 53, false,
         "أ 53     بيان بالمبالغ المفوعة لخبراء المحاسبة ومفوضي المراقبة والمحامين والمستشارين وخلافهم من اصحاب المهن الحرة"},
        {F::CH, 53, false,
         "ش 53     بيان بالمبالغ المدفوعة لخبراء المحاسبة ومفوضي المراقبة والمحامين والمستشارين وخلافهم من اصحاب المهن الحرة"},
        {F::J, 37, true, "ج 37/ت     لائحة بالمدفوعات الى أصحاب المهن الحرة"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const int index = StatementCatalogue::IndexOf(c.statement, c.family);
        // A statement the family does not file gives -1; stopping here reports that directly
        // instead of as a wrong text.
        ASSERT_GE(index, 0);
        EXPECT_EQ(StatementCatalogue::ItemText(c.family, index, c.amended), QString::fromUtf8(c.item));
    }
    // Title takes a statement number, unlike ItemText, which takes an index. Statement 47 is filed
    // by A alone, at index 24, so CH gets an empty title.
    EXPECT_EQ(StatementCatalogue::Title(47, F::CH), QString()) << "not filed by capital companies";
}

// Type letters and family names do not line up: type A belongs to family F, and type B to family
// A. Type M and a null character have no family, so callers must check the optional before using
// it.
TEST(StatementCatalogue, FamilyOfEachCompanyType) {
    EXPECT_EQ(StatementCatalogue::FamilyOf(u'C'), F::CH);
    EXPECT_EQ(StatementCatalogue::FamilyOf(u'A'), F::F);
    EXPECT_EQ(StatementCatalogue::FamilyOf(u'B'), F::A);
    EXPECT_EQ(StatementCatalogue::FamilyOf(u'J'), F::J);
    EXPECT_EQ(StatementCatalogue::FamilyOf(u'H'), F::H);
    EXPECT_EQ(StatementCatalogue::FamilyOf(u'M'), std::nullopt);
    EXPECT_EQ(StatementCatalogue::FamilyOf(QChar()), std::nullopt);
}

}  // namespace
}  // namespace zel
