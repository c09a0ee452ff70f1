// The balance-file reader and the plan of the four import variants, without a database.
#include <gtest/gtest.h>

#include "accounts/bal_import.h"
#include "marked_text.h"

using namespace zel;

namespace {

// Whole units to an amount. Amounts hold four decimals as a scaled integer, so A(100) equals
// fromScaled(1000000).
TAmount A(std::int64_t units) { return TAmount::fromInt(units); }

// Unwraps a read that should succeed. ADD_FAILURE does not stop the test, so an empty file is
// returned after a refusal; callers assert the number of lines before they index into it.
BalFile fileOf(const BalReadResult &r) {
    const BalFile none;
    if (const auto *f = std::get_if<BalFile>(&r)) return *f;
    ADD_FAILURE() << "refused: line " << std::get<BalFileError>(r).line << " "
                  << std::get<BalFileError>(r).reason.toStdString();
    return none;
}

TEST(BalReader, AcceptsSeparatorsLineEndsAndFurtherFields) {
    const QByteArray bytes = "4011  100,,0;; 100 0 extra field\r\n"
                             "\r\n"
                             "512;0;100.5;0;100.5\n"
                             "  \n"
                             "60112 -1.23456 +7 0.00005 0\r"
                             "!@#$%^&* 1 2 3 4\n\n";
    const BalFile f = fileOf(ReadBalFile(bytes));
    ASSERT_EQ(f.lines.size(), 3);
    EXPECT_EQ(f.lines[0].code, QStringLiteral("4011"));
    EXPECT_EQ(f.lines[0].lineNo, 1);
    EXPECT_EQ(f.lines[0].amounts, (std::array<TAmount, 4>{A(100), A(0), A(100), A(0)}));
    EXPECT_EQ(f.lines[1].lineNo, 3);
    EXPECT_EQ(f.lines[1].amounts[1], TAmount::fromScaled(1005000));
    EXPECT_EQ(f.lines[2].lineNo, 5);
    // Rounded to four decimals.
    EXPECT_EQ(f.lines[2].amounts[0], TAmount::fromScaled(-12346));
    EXPECT_EQ(f.lines[2].amounts[1], A(7));
    // 0.00005 is half of the smallest unit and rounds up to 0.0001, one scaled unit.
    EXPECT_EQ(f.lines[2].amounts[2], TAmount::fromScaled(1));
    EXPECT_EQ(f.trailerLine, 6);
    EXPECT_EQ(f.totals, (std::array<TAmount, 4>{A(1), A(2), A(3), A(4)}));
}

// No byte order mark is present, so the code page applies. Read as UTF-8, 0xC7 followed by a space
// would be a cut sequence and the file would be refused.
TEST(BalReader, DecodesArabicCodePage) {
    // 0xC7 is alef in code page 1256: a code may hold letters.
    const BalFile f = fileOf(ReadBalFile(QByteArray("40\xC7 1 0 1 0\n!@#$%^&* 1 0 1 0")));
    ASSERT_EQ(f.lines.size(), 1);
    EXPECT_EQ(f.lines[0].code, QStringLiteral("40ا"));
}

TEST(BalReader, AByteOrderMarkNamesTheEncodingAndIsDropped) {
    // The same text goes through three encodings and must give the same lines. The Arabic letter
    // shows that the mark really chose the decoder, since digits alone would look alike in UTF-8
    // and in the code page.
    const QString text = QStringLiteral("101 1 0 1 0\r\n40ا 0 1 0 1\r\n!@#$%^&* 1 1 1 1\r\n");
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 LE", test::Utf16WithMark(text, true)},
        {"UTF-16 BE", test::Utf16WithMark(text, false)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BalFile f = fileOf(ReadBalFile(c.bytes));
        ASSERT_EQ(f.lines.size(), 2);
        // An exact match on the first code also proves that the mark was removed; left in place it
        // would be the first character of this code.
        EXPECT_EQ(f.lines[0].code, QStringLiteral("101"));
        EXPECT_EQ(f.lines[1].code, QStringLiteral("40ا"));
        EXPECT_EQ(f.trailerLine, 3);
    }
}

TEST(BalReader, ABytesSequenceInvalidInTheMarkedEncodingIsRefusedWithItsLine) {
    const QByteArray lines = "101 1 0 1 0\n\n";
    QByteArray oddUtf16 = test::Utf16WithMark(QStringLiteral("101 1 0 1 0\r\n"), true);
    oddUtf16 += 'x';
    struct Case {
        const char *name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"UTF-8 lone continuation byte", "\xEF\xBB\xBF" + lines + "40\x80 1 0 1 0\n!@#$%^&* 0 0 0 0", 3},
        {"UTF-8 cut sequence on the first line", "\xEF\xBB\xBF" "40\xD8\r\n!@#$%^&* 0 0 0 0", 1},
        {"UTF-8 encoded surrogate", "\xEF\xBB\xBF" + lines + "\xED\xA0\x80\n", 3},
        {"UTF-16 lone low surrogate", test::Utf16WithMark(QStringLiteral("101 1 0 1 0\r\n\r") + QChar(0xDC00), true), 3},
        {"UTF-16 high surrogate without its pair", test::Utf16WithMark(QStringLiteral("1") + QChar(0xD800) + QStringLiteral("1 1 0 1 0"), false), 1},
        {"UTF-16 half a character at the end", oddUtf16, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BalReadResult r = ReadBalFile(c.bytes);
        ASSERT_TRUE(std::holds_alternative<BalFileError>(r));
        EXPECT_EQ(std::get<BalFileError>(r), (BalFileError{c.line, QStringLiteral("السطر %1: ترميز غير صالح").arg(c.line)}));
    }
    // Without a mark the same bytes are code page 1256 and no sequence is invalid.
    EXPECT_TRUE(std::holds_alternative<BalFile>(ReadBalFile(QByteArray("40\x80 1 0 1 0\n!@#$%^&* 0 0 0 0"))));
}

// A line made only of separators counts as blank. With no account line at all, the missing totals
// line is no error and trailerLine stays 0; once there are accounts, a missing totals line is
// refused. Turning down an empty file is left to the import.
TEST(BalReader, OnlyBlankLinesIsAnEmptyFile) {
    const BalFile f = fileOf(ReadBalFile(QByteArray(" \r\n ,; \n")));
    EXPECT_TRUE(f.lines.isEmpty());
    EXPECT_EQ(f.trailerLine, 0);
}

TEST(BalReader, RefusesWithTheLineAtFault) {
    // A well-formed totals line ends most cases, so that the only thing wrong is the one the case
    // is named after.
    const QByteArray trailer = "!@#$%^&* 0 0 0 0\n";
    struct Case {
        const char *name;
        QByteArray bytes;
        // The line the error must carry. It is 0 when no single line is to blame, as when the
        // totals line is absent.
        int line;
        QString reason;
    } cases[] = {
        {"four fields", "401 1 1 1 0\n512 1 2 3\n" + trailer, 2, QStringLiteral("السطر 2: أقل من خمسة حقول")},
        {"letters", "401 12a 0 0 0\n" + trailer, 1, QStringLiteral("السطر 1: المبلغ 12a ليس رقماً")},
        {"exponent", "\n401 0 1e5 0 0\n" + trailer, 2, QStringLiteral("السطر 2: المبلغ 1e5 ليس رقماً")},
        {"inf", "401 0 0 inf 0\n" + trailer, 1, QStringLiteral("السطر 1: المبلغ inf ليس رقماً")},
        {"lone point", "401 0 0 0 1.\n" + trailer, 1, QStringLiteral("السطر 1: المبلغ 1. ليس رقماً")},
        {"beyond the range", "401 922337203685477.0001 0 0 0\n" + trailer, 1,
         QStringLiteral("السطر 1: المبلغ 922337203685477.0001 يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)")},
        {"marker in the middle", "401 1 0 1 0\n" + trailer + "512 0 1 0 1\n" + trailer, 2,
         QStringLiteral("السطر 2: سطر المجاميع ليس في آخر الملف")},
        {"no trailer", "401 1 0 1 0\n512 0 1 0 1\n", 0, QStringLiteral("لا يوجد سطر المجاميع في آخر الملف")},
        {"trailer of three numbers", "401 1 0 1 0\n!@#$%^&* 1 0 1\n", 2, QStringLiteral("السطر 2: أقل من خمسة حقول")},
        {"control character in a code", "40\x01" "1 1 0 1 0\n" + trailer, 1, QStringLiteral("السطر 1: رمز حساب غير صالح")},
        {"tab inside a line", "401\t1 0 1 0 0\n" + trailer, 1, QStringLiteral("السطر 1: رمز حساب غير صالح")},
    };
    // Some cases depend on details. A tab is no separator, so "401\t1" is one code holding a
    // control character, and the line still has its five fields. The totals line needs five fields
    // as well, the marker being the first. 922337203685477.0001 would still fit a 64-bit integer
    // when scaled by 10000, but the limit is the whole number 922,337,203,685,477, so it is
    // refused.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BalReadResult r = ReadBalFile(c.bytes);
        ASSERT_TRUE(std::holds_alternative<BalFileError>(r));
        EXPECT_EQ(std::get<BalFileError>(r), (BalFileError{c.line, c.reason}));
    }
}

TEST(BalReader, LargestAmountInRangeIsRead) {
    // Starts as true so that the first EXPECT_FALSE proves the call resets it.
    bool out = true;
    EXPECT_EQ(ParseBalAmount(u"922337203685477", &out), TAmount::largest());
    EXPECT_FALSE(out);
    // The range is tested after rounding to four decimals. Here .00004 rounds to nothing and the
    // amount is exactly the limit, while .00005 two checks below becomes .0001 and is past it.
    EXPECT_EQ(ParseBalAmount(u"-922337203685477.00004", &out), -TAmount::largest());
    EXPECT_FALSE(out);
    EXPECT_EQ(ParseBalAmount(u"922337203685477.00005", &out), std::nullopt);
    EXPECT_TRUE(out);
    // Leading zeros do not count towards the size: thirty digits, yet the value is -5.
    EXPECT_EQ(ParseBalAmount(u"-000000000000000000000000000005", &out), A(-5));
    // Malformed text gives nullopt just as an amount out of range does; only the flag tells them
    // apart. In a file the comma separates fields, so 1,000 would arrive as the two fields 1 and
    // 000.
    EXPECT_EQ(ParseBalAmount(u"1,000"), std::nullopt);
    EXPECT_EQ(ParseBalAmount(u"nan"), std::nullopt);
    EXPECT_EQ(ParseBalAmount(u"--1"), std::nullopt);
}

TEST(BalReader, OversizedFileIsRefusedUnreadNamingTheLimit) {
    // One byte over the limit and made only of spaces. Read normally this would be an accepted
    // blank file, so the refusal can come only from the size.
    const QByteArray big(static_cast<qsizetype>(kMaxBalFileBytes + 1), ' ');
    const BalReadResult r = ReadBalFile(big);
    ASSERT_TRUE(std::holds_alternative<BalFileError>(r));
    EXPECT_EQ(std::get<BalFileError>(r).reason, QStringLiteral("الملف أكبر من الحد المسموح به (32 ميغابايت)"));
}

TEST(BalReader, StopsWhenTheListenerSaysSo) {
    QByteArray bytes;
    // 5000 lines are enough for two reports, since the listener is called every 2048 lines: at
    // 2048 and at 4096.
    for (int i = 0; i < 5000; ++i) bytes += "401 1 1 0 0\n";
    bytes += "!@#$%^&* 0 0 0 0\n";
    QList<int> told;
    const BalReadResult r = ReadBalFile(bytes, [&](const BalImportProgress &p) {
        told << p.lines;
        EXPECT_EQ(p.phase, BalImportPhase::Reading);
        EXPECT_EQ(p.total, bytes.size());
        // True continues and false stops. The first call sees a size of 1 and goes on, the second
        // sees 2 and ends the read.
        return told.size() < 2;
    });
    ASSERT_TRUE(std::holds_alternative<BalFileError>(r));
    // This flag separates a stop by the user from a file that is wrong, although both arrive as a
    // BalFileError.
    EXPECT_TRUE(std::get<BalFileError>(r).cancelled);
    EXPECT_EQ(told, (QList<int>{2048, 4096}));
}

TEST(BalTotals, NoRuleMeansNoCheckAndARuleRefusesOtherTotals) {
    const BalFile f = fileOf(ReadBalFile(QByteArray("401 12 3 9 0\n512 30 0 30 0\n!@#$%^&* 21 1 19 0")));
    // A null rule accepts whatever the totals line holds.
    EXPECT_TRUE(BalanceFileTotalsMatch(f, nullptr));
    // A test rule: the sum of the digits of the integer part, halved.
    ControlTotalRule rule{[](std::int64_t v) {
                              std::int64_t s = 0;
                              // Negative values are turned positive first, because the remainder
                              // of a negative number would be negative. Zero skips the loop and
                              // gives 0.
                              for (v = v < 0 ? -v : v; v; v /= 10) s += v % 10;
                              return s;
                          },
                          0.5L};
    // Digits: debit 1+2 + 3 = 6 -> 3; credit 3 -> 1; debit balance 9+3 = 12 -> 6; 0.
    EXPECT_FALSE(BalanceFileTotalsMatch(f, &rule));
    // The same accounts with the totals the rule expects. The credit digits sum to 3, half of
    // which is 1.5, and the fraction is dropped to give 1.
    const BalFile g = fileOf(ReadBalFile(QByteArray("401 12 3 9 0\n512 30 0 30 0\n!@#$%^&* 3 1 6 0")));
    EXPECT_TRUE(BalanceFileTotalsMatch(g, &rule));
}

// ---- the plan ----

const ChartNames kTemplate{{"401", "Suppliers"}, {"512", "Banks"}, {"451DB", "Partners debit"},
                           {"451CR", "Partners credit"}, {"60", "Purchases"}};

// A parsed line whose two balance amounts are zero; the tests using it follow only debit and
// credit through the plan.
BalFileLine L(int aLineNo, const char *aCode, std::int64_t aDebit, std::int64_t aCredit = 0) {
    return BalFileLine{aLineNo, QString::fromLatin1(aCode), {A(aDebit), A(aCredit), A(0), A(0)}};
}

// The counterpart of fileOf for plans: a refusal is recorded as a failure and an empty plan is
// returned, so the comparisons that follow fail without an exception.
ImportPlan planOf(const PlanResult &r) {
    const ImportPlan none;
    if (const auto *p = std::get_if<ImportPlan>(&r)) return *p;
    ADD_FAILURE() << "refused: " << std::get<BalFileError>(r).reason.toStdString();
    return none;
}

// An expected row. The first argument is the row's number in the plan, not the line of the file.
// When aNit is true, no template account was found and aTemplate is empty.
ImportRow R(int aLine, const char *aCode, const char *aName, std::int64_t aDebit, bool aNit, const char *aTemplate,
            std::int64_t aCredit = 0) {
    return ImportRow{aLine, QString::fromLatin1(aCode), QString::fromLatin1(aName), {A(aDebit), A(aCredit), A(0), A(0)},
                     aNit, QString::fromLatin1(aTemplate)};
}

// One line for each way a code can meet the template: 12 and 7777 match nothing, 4011 begins with
// 401, 512 and 451DB match exactly, and 4512 begins with no template code, as 451 exists only with
// its letters. Each debit equals its line number, so a mixed-up row shows at once.
const QList<BalFileLine> kEdgeLines{L(1, "12", 1), L(2, "7777", 2), L(3, "4011", 3), L(4, "512", 4),
                                   L(5, "451DB", 5), L(6, "4512", 6)};

TEST(BalPlan, Plain) {
    const ImportPlan p = planOf(ImportBalancePlain(kEdgeLines, kTemplate, ChartNames{{"512", "Bank A"}}));
    EXPECT_EQ(p.heading, QStringLiteral("جدول بالحسابات التي لم يتم استقدامها"));
    EXPECT_EQ(p.rows, (QList<ImportRow>{R(1, "4011", "Suppliers", 3, false, "401"), R(2, "512", "Banks", 4, false, "512"),
                                        R(3, "451DB", "Partners debit", 5, false, "451DB")}));
    EXPECT_EQ(p.listed, (QStringList{"12", "7777", "4512"}));
    // After each row, its code with its name when the chart lacks it.
    EXPECT_EQ(p.chartAdditions, (QList<ChartAddition>{{"4011", "Suppliers"}, {"451DB", "Partners debit"}}));
}

// Here each line gets a row, and those without a template account are flagged as well as listed.
// Names come from the company's chart and not from the template, so 4011 stays unnamed while 512
// is "Bank A". Accounts new to the chart are added with an empty name.
TEST(BalPlan, Flagged) {
    const ImportPlan p = planOf(ImportBalanceFlagged(kEdgeLines, kTemplate, ChartNames{{"512", "Bank A"}}));
    EXPECT_EQ(p.heading, QStringLiteral("جدول بالحسابات الغير واردة في التصاريح الرسمية"));
    EXPECT_EQ(p.rows, (QList<ImportRow>{R(1, "12", "", 1, true, ""), R(2, "7777", "", 2, true, ""),
                                        R(3, "4011", "", 3, false, "401"), R(4, "512", "Bank A", 4, false, "512"),
                                        R(5, "451DB", "", 5, false, "451DB"), R(6, "4512", "", 6, true, "")}));
    EXPECT_EQ(p.listed, (QStringList{"12", "7777", "4512"}));
    EXPECT_EQ(p.chartAdditions,
              (QList<ChartAddition>{{"12", ""}, {"7777", ""}, {"4011", ""}, {"451DB", ""}, {"4512", ""}}));
}

TEST(BalPlan, Grouped) {
    // Debit 100 and 50 under one key; the counter advances for both; order does not matter.
    const QList<BalFileLine> lines{L(1, "40112", 100), L(2, "12", 1), L(3, "40113", 50), L(4, "4011", 7),
                                   L(5, "512", 2), L(6, "5129", 3), L(7, "451DB", 9), L(8, "60", 1)};
    // Codes are cut to four characters before they are matched. 40112, 40113 and 4011 share the
    // key 4011 and add up to 100 + 50 + 7 = 157. Only placed lines advance the counter, and a
    // merged row keeps the number of its first line: the 4011 lines take 1, 2 and 3, so 512 is row
    // 4. 451DB is cut to 451D, matches nothing and is listed under its whole code.
    const ImportPlan p = planOf(ImportBalanceGrouped(lines, 4, kTemplate, ChartNames{}));
    EXPECT_EQ(p.rows, (QList<ImportRow>{R(1, "4011", "Suppliers", 157, false, "401"), R(4, "512", "Banks", 2, false, "512"),
                                        R(5, "5129", "Banks", 3, false, "512"), R(6, "60", "Purchases", 1, false, "60")}));
    EXPECT_EQ(p.listed, (QStringList{"12", "451DB"}));
    EXPECT_EQ(p.chartAdditions,
              (QList<ChartAddition>{{"4011", "Suppliers"}, {"512", "Banks"}, {"5129", "Banks"}, {"60", "Purchases"}}));

    // Grouped to 3, a long P code joins the template account's own row.
    const ImportPlan q = planOf(ImportBalanceGrouped({L(1, "512", 1), L(2, "51277", 2)}, 3, kTemplate, ChartNames{}));
    EXPECT_EQ(q.rows, (QList<ImportRow>{R(1, "512", "Banks", 3, false, "512")}));
}

TEST(BalPlan, GroupedFlagged) {
    const QList<BalFileLine> lines{L(1, "4011", 7), L(2, "40112", 100), L(3, "12", 1), L(4, "77771", 2),
                                   L(5, "77772", 3), L(6, "451DB", 9)};
    // Lines without a template account are grouped too: 77771 and 77772 become 7777 with 2 + 3 =
    // 5, named "Misc" by the chart. Each line advances the counter here, so 12 on the third line
    // is row 3 and 451D on the sixth is row 6.
    const ImportPlan p = planOf(ImportBalanceGroupedFlagged(lines, 4, kTemplate, ChartNames{{"7777", "Misc"}}));
    EXPECT_EQ(p.heading, QStringLiteral("جدول بالحسابات الغير واردة في التصاريح الرسمية"));
    EXPECT_EQ(p.rows, (QList<ImportRow>{R(1, "4011", "", 107, false, "401"), R(3, "12", "", 1, true, ""),
                                        R(4, "7777", "Misc", 5, true, ""), R(6, "451D", "", 9, true, "")}));
    // The list names the codes as the file has them, so both lines merged into 7777 appear.
    EXPECT_EQ(p.listed, (QStringList{"12", "77771", "77772", "451DB"}));
    // Before each row the whole code, empty; after it the grouped code with the row's name.
    EXPECT_EQ(p.chartAdditions, (QList<ChartAddition>{{"4011", ""}, {"40112", ""}, {"12", ""}, {"77771", ""},
                                                      {"77772", ""}, {"451DB", ""}, {"451D", ""}}));
}

TEST(BalPlan, CodesTooLongForTheirColumnAreRefusedWhereStoredWhole) {
    // The second code has ten characters, one more than fits. The group length of 4 does not help
    // the grouped and flagged variant, because it also adds the whole code to the chart.
    const QList<BalFileLine> lines{L(1, "401", 1), L(2, "4011234567", 2)};
    for (BalImportVariant v : {BalImportVariant::Plain, BalImportVariant::Flagged, BalImportVariant::GroupedFlagged}) {
        const PlanResult r = PlanBalanceImport(lines, v, 4, kTemplate, {});
        ASSERT_TRUE(std::holds_alternative<BalFileError>(r));
        EXPECT_EQ(std::get<BalFileError>(r), (BalFileError{2, QStringLiteral("السطر 2: رمز الحساب أطول من 9 أحرف")}));
    }
    // Grouped keeps only the key; a listed code is never stored.
    EXPECT_TRUE(std::holds_alternative<ImportPlan>(PlanBalanceImport(lines, BalImportVariant::Grouped, 4, kTemplate, {})));
    EXPECT_TRUE(std::holds_alternative<ImportPlan>(ImportBalancePlain({L(1, "9999999999", 1)}, kTemplate, {})));
}

TEST(BalPlanChecks, TheSavesChecksOnTheRowsToBeWritten) {
    const QString unbalanced = QStringLiteral("يجب على الأرصدة المدينة والدائنة أن تكون معادلة للمدين و الدائن");
    const QString twice = QStringLiteral("إنتبه! لقد تم إدخال هذا الحساب من قبل");
    // Builds a line from all four amounts, in the order debit, credit, debit balance, credit
    // balance. aMore marks a line that had more than five fields in the file.
    const auto line = [](int aNo, const char *aCode, double d, double c, double sd, double sc, bool aMore = false) {
        return BalFileLine{aNo, QString::fromLatin1(aCode),
                           {TAmount::fromDouble(d), TAmount::fromDouble(c), TAmount::fromDouble(sd), TAmount::fromDouble(sc)},
                           aMore};
    };
    using V = BalImportVariant;
    struct Case {
        const char *name;
        QList<BalFileLine> lines;
        V variant;
        // The exact message expected, or nullopt when the plan may be written.
        std::optional<QString> refusal;
    } cases[] = {
        {"balanced", {line(1, "4011", 10, 0, 10, 0), line(2, "512", 0, 10, 0, 10)}, V::Plain, std::nullopt},
        // Every line listed, none placed: the year would be left without a row.
        {"no line placed", {line(1, "9001", 100, 0, 100, 0), line(2, "9002", 0, 100, 0, 100)}, V::Plain,
         NoLinePlacedMessage({QStringLiteral("9001"), QStringLiteral("9002")})},
        {"debit and credit differ",
         {line(1, "4011", 380001020, 0, 10, 0), line(2, "512", 0, 370001000, 0, 10)},
         V::Flagged,
         unbalanced + QStringLiteral("\nالمدين 380,001,020.00، الدائن 370,001,000.00\nالرصيد المدين 10.00، الرصيد الدائن 10.00")},
        {"the balances differ",
         {line(1, "4011", 10, 0, 10, 0), line(2, "512", 0, 10, 0, 9)},
         V::Flagged,
         unbalanced + QStringLiteral("\nالمدين 10.00، الدائن 10.00\nالرصيد المدين 10.00، الرصيد الدائن 9.00")},
        // A difference the footers' two decimals do not show passes, as it does in the grid.
        {"below a cent", {line(1, "4011", 10.0001, 0, 0, 0), line(2, "512", 0, 10, 0, 0)}, V::Flagged, std::nullopt},
        // Lines not imported do not count: 12 is listed, not written, in the plain variant.
        {"listed line left out", {line(1, "4011", 10, 0, 0, 0), line(2, "512", 0, 10, 0, 0), line(3, "12", 5, 0, 0, 0)},
         V::Plain, std::nullopt},
        {"thousands separators",
         {line(1, "4011", 20, 0, 0, 0, true), line(2, "512", 0, 5, 0, 0), line(4, "60", 0, 1, 0, 0, true)},
         V::Flagged,
         unbalanced + QStringLiteral("\nالمدين 20.00، الدائن 6.00\nالرصيد المدين 0.00، الرصيد الدائن 0.00\n"
                                     "تُكتب المبالغ دون فواصل الآلاف (20000000.00 وليس 20,000,000.00):\n"
                                     "السطر 1: أكثر من خمسة حقول\nالسطر 4: أكثر من خمسة حقول")},
        {"repeated account, plain",
         {line(1, "4011", 10, 0, 0, 0), line(2, "512", 0, 5, 0, 0), line(3, "4011", 0, 5, 0, 0)},
         V::Plain, twice + QStringLiteral("\nالسطر 1 والسطر 3: الحساب 4011")},
        {"repeated account, flagged",
         {line(2, "7777", 10, 0, 0, 0), line(5, "7777", 0, 10, 0, 0)},
         V::Flagged, twice + QStringLiteral("\nالسطر 2 والسطر 5: الحساب 7777")},
        {"repeated account, grouped: merged",
         {line(1, "4011", 10, 0, 0, 0), line(2, "512", 0, 5, 0, 0), line(3, "4011", 0, 5, 0, 0)},
         V::Grouped, std::nullopt},
        {"repeated account, grouped and flagged: merged",
         {line(1, "77771", 10, 0, 0, 0), line(2, "77772", 0, 10, 0, 0), line(3, "77771", 0, 0, 0, 0)},
         V::GroupedFlagged, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Planning has to succeed in all cases; the refusal under test comes from the separate
        // check on the finished plan. The group length 4 matters only to the grouped variants.
        const ImportPlan plan = planOf(PlanBalanceImport(c.lines, c.variant, 4, kTemplate, {}));
        EXPECT_EQ(ImportPlanRefusal(plan, c.lines), c.refusal);
    }
}

TEST(BalPlanChecks, ManyRepeatedAccountsNameTheFirstTenAndCountTheRest) {
    QList<BalFileLine> lines;
    for (int i = 1; i <= 13; ++i) lines << L(i, "512", 0);
    const std::optional<QString> refusal = ImportPlanRefusal(planOf(ImportBalancePlain(lines, kTemplate, {})), lines);
    ASSERT_TRUE(refusal);
    const QStringList text = refusal->split(u'\n');
    ASSERT_EQ(text.size(), 12);
    EXPECT_EQ(text[10], QStringLiteral("السطر 1 والسطر 11: الحساب 512"));
    EXPECT_EQ(text[11], QStringLiteral("... و2 سطراً آخر"));
}

TEST(BalPlan, MergedSumLeavingTheRangeIsRefused) {
    const std::int64_t big = kBalAmountLimit / TAmount::kScale - 1;
    const PlanResult r = ImportBalanceGrouped({L(3, "40111", big), L(4, "40112", big)}, 4, kTemplate, {});
    ASSERT_TRUE(std::holds_alternative<BalFileError>(r));
    EXPECT_EQ(std::get<BalFileError>(r).line, 4);
}

}  // namespace
