// The item lists of the definition combos, the currency list above all: the file stores its index.
#include <gtest/gtest.h>

#include <QSet>

#include "app/company/definition_lists.h"
#include "core/company/company_definition.h"

using namespace zel;

TEST(DefinitionLists, CurrencyItemsKeepTheirIndexes) {
    const QStringList items = CurrencyItems();
    ASSERT_EQ(items.size(), kCurrencyCount);
    const std::pair<int, const char *> fixed[] = {
        {0, "AED"}, {47, "EUR"}, {82, "LBP"}, {130, "SRD"}, {131, "2"}, {132, "STD"}, {146, "USD"}, {147, "SIL"},
        {148, "UYU"}, {161, "ZWL"}, {162, ""},
    };
    for (const auto &[index, code] : fixed) EXPECT_EQ(CurrencyCodes().at(index), code) << index;
    const QStringList codes = CurrencyCodes();
    const QSet<QString> distinct(codes.begin(), codes.end());
    EXPECT_EQ(distinct.size(), kCurrencyCount);
    for (int i = 0; i < kCurrencyCount; ++i)
        EXPECT_TRUE(items.at(i).startsWith(CurrencyCodes().at(i) + "\t| ")) << i;
}

TEST(DefinitionLists, CurrencyNames) {
    const QStringList items = CurrencyItems();
    EXPECT_EQ(items.at(82), QString::fromUtf8("LBP\t| ليرة"));
    EXPECT_EQ(items.at(147), QString::fromUtf8("SIL\t| دولار سيلاند"));
    EXPECT_EQ(items.at(131), "2\t| ");
    EXPECT_EQ(items.at(162), "\t| ");
    EXPECT_EQ(items.at(47), QString::fromUtf8("EUR\t| يورو"));
    // Arabic names from ICU; a code without one shows itself.
    EXPECT_EQ(items.at(146), QString::fromUtf8("USD\t| دولار أمريكي"));
    EXPECT_EQ(items.at(28), "CHE\t| CHE");
    int withArabicName = 0;
    for (const QString &item : items) {
        const QString name = item.section("| ", 1);
        if (!name.isEmpty() && name.at(0).script() == QChar::Script_Arabic) ++withArabicName;
    }
    EXPECT_EQ(withArabicName, kCurrencyCount - 2 - 4);  // not "2", the blank item, CHE, CHW, CLF, COU
}

TEST(DefinitionLists, LegalFormAndCodeItemsPairUp) {
    ASSERT_EQ(RamezItems().size(), ChaklItems().size());
    EXPECT_EQ(RamezItems().indexOf("9"), ChaklItems().indexOf(QString::fromUtf8("أوف شور")));
    EXPECT_EQ(RamezItems().last(), "10");
    EXPECT_EQ(MaliehItems().size(), 11);
    EXPECT_EQ(MaliehItems().last(), QString::fromUtf8("بعلبك - الهرمل"));
    // A new definition starts on the first finance office.
    EXPECT_EQ(CompanyDefinition().DBMalieh, (ComboChoice{0, MaliehItems().first()}));
}
