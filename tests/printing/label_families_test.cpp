// The standard print handlers, the nine-box form, the computed-label form and the print rules,
// over a small AccComponents table.
#include <gtest/gtest.h>

#include "core/tables/company_tables.h"
#include "print_fixture.h"
#include "printing/print_label_families.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The 99 placed in the label beforehand acts as a marker. A case that expects 99 says that the
// handler leaves the value alone, while 0 or an amount says that the handler stored it.
struct FamilyCase {
    const char *family;
    LabelFamily handler;
    const char *label;    // the label's name; the cell code is its upper case
    const char *caption;  // what the label holds before it prints
    QString text;
    double value;         // the label's Value afterwards (it starts at 99)
};

class FamiliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.Cell(QStringLiteral("N_ZERO"), 2023, 0);
        // The amounts probe rounding to whole units from both sides of zero: 0.4 and -0.4 both
        // round to 0, but only the negative one leaves something to print.
        fx.Cell(QStringLiteral("N_SMALL"), 2023, 0.4);
        fx.Cell(QStringLiteral("N_NEG"), 2023, -1234.4);
        fx.Cell(QStringLiteral("N_NEGSMALL"), 2023, -0.4);
        fx.Cell(QStringLiteral("N_BIG"), 2023, 1234567.5);
        // This record carries both an amount and the text TRUE, so a single record can show that
        // the amount handler and the check mark both respect the year.
        fx.Cell(QStringLiteral("N_OTHER"), 2022, 500, QStringLiteral("TRUE"));
        fx.Text(QStringLiteral("S_TEXT"), 2023, QStringLiteral("وزارة الأشغال"));
        fx.Text(QStringLiteral("S_EMPTY"), 2023, QString());
        fx.Text(QStringLiteral("D_DATE"), 2023, QStringLiteral("2024/03/05"));
        fx.Text(QStringLiteral("C_FALSE"), 2023, QStringLiteral("FALSE"));
        fx.Text(QStringLiteral("C_LOWER"), 2023, QStringLiteral("true"));
        fx.Text(QStringLiteral("C_TRUE"), 2023, QStringLiteral("TRUE"));
        // Eleven digits are more than the nine boxes can hold, and the five of the next record
        // fill only some of them.
        fx.Text(QStringLiteral("R_ELEVEN"), 2023, QStringLiteral("12345678901"));
        fx.Text(QStringLiteral("R_SHORT"), 2023, QStringLiteral("12345"));
        fx.settings.PrintCompSignature = QStringLiteral("سمير");
        fx.settings.PrintCompPost = QStringLiteral("مدير");
        fx.settings.PrintCompSignDate = QStringLiteral("2024/03/05");
        fx.settings.PrintCompSignRegist = QStringLiteral("4567");
        fx.context.definition.CompName = QStringLiteral("شركة النور");
        fx.context.definition.DBRef = QStringLiteral("R-77");
    }

    PrintFixture fx;
};

}  // namespace

TEST_F(FamiliesTest, EachFamilyPrintsWhatItsCellOrSettingHolds) {
    // Nine empty boxes between bars, the expected result for a missing record and for a record
    // with empty text alike.
    const QString nothingBoxed = QStringLiteral("|_|_|_|_|_|_|_|_|_|");
    const FamilyCase cases[] = {
        // No record: blank, Value 0, the date mask, no mark, empty boxes.
        {"LabelNumPrint", &LabelNumPrint, "n_missing", "", QString(), 0},
        {"LabelStrPrint", &LabelStrPrint, "s_missing", "old", QString(), 99},
        {"LabelStrDatePrint", &LabelStrDatePrint, "d_missing", "", kEmptyDateMask, 99},
        {"CheckX", &CheckX, "c_missing", "X", QString(), 99},
        {"LabelRegistStrPrint", &LabelRegistStrPrint, "r_missing", "", nothingBoxed, 99},
        // Amounts: "0" prints blank, so a small negative one shows "(0)".
        {"LabelNumPrint", &LabelNumPrint, "n_zero", "", QString(), 0},
        {"LabelNumPrint", &LabelNumPrint, "n_small", "", QString(), 0.4},
        {"LabelNumPrint", &LabelNumPrint, "N_NEG", "", QStringLiteral("(1,234)"), -1234.4},
        {"LabelNumPrint", &LabelNumPrint, "n_negsmall", "", QStringLiteral("(0)"), -0.4},
        {"LabelNumPrint", &LabelNumPrint, "n_big", "", QStringLiteral("1,234,568"), 1234567.5},
        // A record of another year is never printed.
        {"LabelNumPrint", &LabelNumPrint, "n_other", "", QString(), 0},
        {"CheckX", &CheckX, "n_other", "", QString(), 99},
        // Texts and dates.
        {"LabelStrPrint", &LabelStrPrint, "s_text", "", QStringLiteral("وزارة الأشغال"), 99},
        {"LabelStrDatePrint", &LabelStrDatePrint, "d_date", "", QStringLiteral("2024/03/05"), 99},
        {"LabelStrDatePrint", &LabelStrDatePrint, "s_empty", "", kEmptyDateMask, 99},
        // Check marks: only "TRUE" exactly.
        {"CheckX", &CheckX, "c_false", "", QString(), 99},
        {"CheckX", &CheckX, "s_empty", "", QString(), 99},
        {"CheckX", &CheckX, "c_lower", "", QString(), 99},
        {"CheckX", &CheckX, "c_true", "", QStringLiteral("X"), 99},
        // Nine boxes: the characters reversed between bars; a longer number whole, never cut to another one.
        {"LabelRegistStrPrint", &LabelRegistStrPrint, "r_eleven", "", QStringLiteral("12345678901"), 99},
        {"LabelRegistStrPrint", &LabelRegistStrPrint, "r_short", "", QStringLiteral("|5|4|3|2|1|_|_|_|_|"), 99},
        {"LabelRegistStrPrint", &LabelRegistStrPrint, "s_empty", "", nothingBoxed, 99},
        {"RegistPrint", &RegistPrint, "any", "12345", QStringLiteral("|5|4|3|2|1|_|_|_|_|"), 99},
        // Captions set by the layout.
        {"LabelSumPrint", &LabelSumPrint, "any", "0", QString(), 99},
        {"LabelSumPrint", &LabelSumPrint, "any", "1,200", QStringLiteral("1,200"), 99},
        {"LabelSumPrint", &LabelSumPrint, "any", "00", QStringLiteral("00"), 99},
        // The signatory and the company.
        {"FCOMPSIGNPrint", &FCOMPSIGNPrint, "any", "", QStringLiteral("سمير"), 99},
        {"FCOMPanySIGNPostPrint", &FCOMPanySIGNPostPrint, "any", "", QStringLiteral("مدير"), 99},
        {"FCOMPanySIGNDATEPrint", &FCOMPanySIGNDATEPrint, "any", "", QStringLiteral("2024/03/05"), 99},
        {"FCOMPanySIGNRegistPrint", &FCOMPanySIGNRegistPrint, "any", "", QStringLiteral("|7|6|5|4|_|_|_|_|_|"), 99},
        {"CompNamePrint", &CompNamePrint, "any", "", QStringLiteral("شركة النور"), 99},
        {"DBRefPrint", &DBRefPrint, "any", "", QStringLiteral("R-77"), 99},
        {"QRTitlePrint", &QRTitlePrint, "any", "", QStringLiteral("بيان بطرق التقييم المعتمدة في الشركة"), 99},
        {"RegistNumPrint", &RegistNumPrint, "any", "", ApprovalFooterText(), 99},
    };
    TTblAccCmpnt cells(nullptr, fx.context.company);
    for (const FamilyCase &c : cases) {
        report::ReportElement label(QString::fromLatin1(c.label), report::ElementKind::ValueLabel, 0, {});
        // The label stores its value as a whole number of ten-thousandths, so 99 is written as
        // 990000. It is set again for each case because every case builds a new label.
        label.setScaledValue(10000 * 99);
        LabelRun run{label, fx.context, cells};
        EXPECT_EQ(c.handler(run, QString::fromUtf8(c.caption)), c.text) << c.family << " " << c.label;
        // The value keeps the fraction that the text loses: 1234567.5 prints as 1,234,568 but is
        // stored as 1234567.5. Exact comparison works because these amounts have no more than four
        // decimals.
        EXPECT_EQ((label.scaledValue() / 10000.0), c.value) << c.family << " " << c.label;
    }
}

TEST_F(FamiliesTest, TitleFollowsTheCompanyTypeAndTheFooterIsNeverEmpty) {
    report::ReportElement label(QStringLiteral("QRTitle"), report::ElementKind::StaticText, 0, {});
    TTblAccCmpnt cells(nullptr, fx.context.company);
    // The run sees later changes to the fixture's context, which is why the company type can be
    // switched below without building it again.
    LabelRun run{label, fx.context, cells};
    // These five types share the title that speaks of a company; type A, checked after the loop,
    // gets a different last word.
    for (QChar type : QStringLiteral("BCJMH")) {
        fx.context.companyType = type;
        EXPECT_EQ(QRTitlePrint(run, QString()), QStringLiteral("بيان بطرق التقييم المعتمدة في الشركة")) << type.toLatin1();
    }
    fx.context.companyType = QLatin1Char('A');
    EXPECT_EQ(QRTitlePrint(run, QString()), QStringLiteral("بيان بطرق التقييم المعتمدة في المؤسسة"));
    // The table test compares the footer with this same function, so an empty text would pass
    // there. Only this line would catch it.
    EXPECT_FALSE(ApprovalFooterText().isEmpty());
}

TEST_F(FamiliesTest, TheYearKeyIsThePrintYear) {
    report::ReportElement label(QStringLiteral("N_OTHER"), report::ElementKind::ValueLabel, 0, {});
    TTblAccCmpnt cells(nullptr, fx.context.company);
    LabelRun run{label, fx.context, cells};
    // The record from 2022 that the table test could not find is now the one that matches, without
    // any change to the table.
    fx.settings.PrintYear = QStringLiteral("2022");
    EXPECT_EQ(LabelNumPrint(run, QString()), QStringLiteral("500"));
    EXPECT_EQ(CheckX(run, QString()), QStringLiteral("X"));
    fx.settings.PrintYear.clear();  // no print year: nothing is found
    EXPECT_EQ(LabelNumPrint(run, QString()), QString());
    // The call for 2022 had stored 500 in this label, so reading 0 now shows that a failed lookup
    // clears the value instead of leaving the old amount behind.
    EXPECT_EQ((label.scaledValue() / 10000.0), 0);
}

TEST(ComputedLabel, StoresItsResultInItsTargetAndPrintsBlankOnlyForExactlyZero) {
    // Unlike LabelNumPrint, which leaves 0.4 blank because its text would be "0", a computed label
    // prints that "0" and is blank only when the amount itself is 0. The 1e9 case becomes
    // 10000000000000 once scaled, far beyond 32 bits.
    struct Case {
        double result;
        QString text;
    } cases[] = {{0, QString()}, {0.4, QStringLiteral("0")}, {-0.4, QStringLiteral("(0)")},
                 {-1234.4, QStringLiteral("(1,234)")}, {1234.5, QStringLiteral("1,235")}, {1e9, QStringLiteral("1,000,000,000")}};
    for (const Case &c : cases) {
        report::ReportElement target(QStringLiteral("Other"), report::ElementKind::ValueLabel, 0, {});
        // Starting from 7 shows that a result of 0 is stored too, even though it prints as blank.
        target.setScaledValue(10000 * 7);
        EXPECT_EQ(ComputedLabelPrint(target, Amt(c.result)), c.text) << c.result;
        EXPECT_EQ((target.scaledValue() / 10000.0), c.result);
    }
}

TEST(PrintRules, EachRuleTurnsAnAmountIntoItsText) {
    // The rules differ mostly around zero. For 0.4, ZeroTextBlank prints nothing because the
    // rounded text is "0", while BlankWhenExactZero and PositiveOnly print "0". AlwaysPrinted and
    // AbsoluteValue show "0" even for an exact 0, and FourDecimals leaves it blank.
    struct Case {
        PrintRule rule;
        double amount;
        QString text;
    } cases[] = {
        {PrintRule::ZeroTextBlank, 0, QString()},         {PrintRule::ZeroTextBlank, 0.4, QString()},
        {PrintRule::ZeroTextBlank, -0.4, QStringLiteral("(0)")}, {PrintRule::ZeroTextBlank, 0.5, QStringLiteral("1")},
        {PrintRule::BlankWhenExactZero, 0, QString()},    {PrintRule::BlankWhenExactZero, 0.4, QStringLiteral("0")},
        {PrintRule::AlwaysPrinted, 0, QStringLiteral("0")}, {PrintRule::AlwaysPrinted, -2000, QStringLiteral("(2,000)")},
        {PrintRule::AbsoluteValue, -2000, QStringLiteral("2,000")}, {PrintRule::AbsoluteValue, 0, QStringLiteral("0")},
        {PrintRule::PositiveOnly, 0, QString()},          {PrintRule::PositiveOnly, -50, QString()},
        {PrintRule::PositiveOnly, 0.4, QStringLiteral("0")}, {PrintRule::PositiveOnly, 1234.5, QStringLiteral("1,235")},
        {PrintRule::FourDecimals, 0, QString()},          {PrintRule::FourDecimals, 33.33333, QStringLiteral("33.3333")},
        {PrintRule::FourDecimals, 1234.5, QStringLiteral("1,234.5000")}, {PrintRule::FourDecimals, -2, QStringLiteral("(2.0000)")},
    };
    // The rule is cast to int because a scoped enum has no stream output of its own; the number
    // and the amount identify the failing row.
    for (const Case &c : cases)
        EXPECT_EQ(ApplyPrintRule(c.rule, TAmount::fromDouble(c.amount)), c.text) << static_cast<int>(c.rule) << " " << c.amount;
}

TEST(NineBoxForm, CountsCharactersNotBytes) {
    // Each of these digits takes two bytes in UTF-8, so counting bytes would fill six boxes
    // instead of three. The order is reversed as it is for Latin digits.
    EXPECT_EQ(NineBoxForm(QStringLiteral("١٢٣")), QStringLiteral("|٣|٢|١|_|_|_|_|_|_|"));
    // Nine characters are the most that fit: every box is filled and no underscore remains.
    EXPECT_EQ(NineBoxForm(QStringLiteral("123456789")), QStringLiteral("|9|8|7|6|5|4|3|2|1|"));
}
