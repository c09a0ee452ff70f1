// The two pages of statement 16 over small companies: statement cells with their account lists,
// BalPrt built by the real roll-up, trial-balance rows under template accounts, read through the
// value engine; the sums of statements 12 and 13 set by each case as their pages would leave them.
// Each case checks lines, texts, the error rows in walk order, the running values and the flags.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "balance_pages.h"

using namespace zel;
using zel::test::BalancePages;
using zel::test::BalanceRow;
using zel::test::CellRow;
using zel::test::DeclarationCompany;
using zel::test::PageDocument;
using zel::test::Written;
using Error = zel::test::PageError;

namespace {

// Runs the statement 16 page writers over a table of small companies and compares what one export
// leaves behind with the expected results. A case supplies balance rows, cells and preset sums;
// Company exports the pages over them, and the Expect helpers then read that export's lines, error
// rows, running values and flags, so a check has to come after Export. Presets and expected sums
// are keyed by name, and FieldOf turns each name into the running value it stands for. Three
// further tests cover a company with no trial balance, a template with its lines out of order, and
// page 2 on its own.
constexpr int kYear = DeclarationCompany::kYear;
constexpr int kPrev = kYear - 1;

const QString kP1 = QStringLiteral("ش16 ص1");
const QString kP2 = QStringLiteral("ش16 ص2");
const QString kWrong = QStringLiteral("قيمة غير صحيحة");
// Rows with this message carry no box in their last field, unlike the kWrong rows, which name the
// box that disagrees.
const QString kNegative = QStringLiteral("cannot be negative");

// ExpectSums walks this list and not the map it is given, so a sum is compared only if its name
// stands here. Inputs such as FSumAmount470p1 are left out because the cases set them. If the
// pages come to write another running value, its name has to be added.
const char *const kWrittenSums[] = {"FSumAmountRpt16_240_3", "FSumAmount300_3",         "FSumAmountRpt16_570",
                                    "FSumAmount600_3",       "FSumAmount300_4",         "FSumAmount600_4",
                                    "FSumAmountRpt16_650_3", "FSumAmountRpt16p2_800_2", "FSumAmountRpt16_840",
                                    "FSumAmountRpt16_940_3", "FSumAmountRpt16_960_3"};

// Returns a pointer to member, so the same lookup serves for writing a preset and for reading a
// result. The names must match RunningValueFields() exactly.
TAmount RunningValues::*FieldOf(const std::string &aName) {
    for (const RunningValueField &f : RunningValueFields())
        if (aName == f.Name) return f.Field;
    ADD_FAILURE() << "no running value " << aName;
    // ADD_FAILURE does not end the test, so a usable member still has to be returned. The callers
    // dereference the result at once, and a null pointer to member would be undefined behaviour
    // there.
    return &RunningValues::FSumAmount13_6;
}

// The inherited constructor takes the balance rows and the cells. The two Export overloads hide
// the base class's Export, which is why the second one has to call it by its qualified name.
class Company : public BalancePages {
public:
    using BalancePages::BalancePages;

    // Both pages of the compiled-in template, page 1 first, after the sums of the pages before them.
    void Export(const std::map<std::string, double> &aPreset = {}) {
        Export(LoadDeclarationTemplate(), {"SH16P1", "SH16P2"}, aPreset);
    }
    void Export(std::unique_ptr<pugi::xml_document> aDoc, std::vector<const char *> aPages,
                const std::map<std::string, double> &aPreset = {}) {
        // The document moves into the base class, so the caller no longer owns it. The presets go
        // in through the callback because the context that holds the running values is handed over
        // only there. The callback keeps aPreset by reference, so it must run before this call
        // returns: the map may be a temporary default argument.
        BalancePages::Export(std::move(aDoc), aPages, [&aPreset](PageContext &aContext) {
            for (const auto &[name, value] : aPreset) aContext.Values().*FieldOf(name) = TAmount::fromDouble(value);
        });
    }
};

// The running values the pages write: the named ones as given, the others 0.
void ExpectSums(Company &aCompany, const std::map<std::string, double> &aSums) {
    for (const char *name : kWrittenSums) {
        const auto it = aSums.find(name);
        // A name missing from aSums is expected to be 0, so a page that writes a sum the case did
        // not foresee fails here too.
        const TAmount expected = TAmount::fromDouble(it == aSums.end() ? 0.0 : it->second);
        // Comparing the scaled values makes the test exact, with no tolerance for double residue.
        // The previous-year amounts 0.1 and 0.2 must give FSumAmount300_4 the same scaled value as
        // 0.3, although 0.1 + 0.2 in doubles is not quite 0.3.
        EXPECT_EQ((aCompany.Values().*FieldOf(name)).scaled(), expected.scaled()) << name;
    }
}

void ExpectFlags(Company &aCompany, const std::vector<std::string> &aSet) {
    for (const ExportFlagField &f : ExportFlagFields()) {
        // Both directions are checked: a listed flag must be set and an unlisted one must be
        // clear. For example, 200 on row 880 or 30 on row 840 must raise FExportSh23 and leave the
        // flags of statement 20 alone.
        const bool expected = std::find(aSet.begin(), aSet.end(), f.Name) != aSet.end();
        EXPECT_EQ(aCompany.Flags().*f.Field, expected) << f.Name;
    }
}

const QString k570 = QStringLiteral(
    "الخانة 570 (2)  = الخانة 300 (9) من ش 20 ص 2= [ الخانة 651 (3) – الخانة 651 (4) ] من ش15");
const QString k530 = QStringLiteral(
    "الخانة 530 ( 2 ) + الخانة 533(2) = [الخانة 641 ( 3 ) -الخانة 641 ( 4 ) + الخانة 642 ( 3  ) - الخانة 642 ( 4 ) "
    "+ الخانة 643 ( 3 ) -الخانة 643  ( 4  ) + الخانة 644 ( 3 ) - الخانة 644 ( 4  ) + الخانة 645 ( 3 )- الخانة 645 "
    "( 4 ) + الخانة 646 ( 3 ) - الخانة 646 ( 4 ) [ من ش15");
// Starts from the same accounts as k530 but is stricter: the difference of 0.0009 that k530 lets
// through is listed here. Both rules therefore need their own expected row when the difference
// reaches 0.0011, with k530 first.
const QString k560 = QStringLiteral(
    "الخانة 560 (3) =[الخانة 641 (3) - الخانة 641 ( 4 )+ الخانة 642 (3) - الخانة642 (4) + الخانة 643 ( 3 ) -الخانة "
    "643 (4) + الخانة 644 ( 3 )- الخانة 644 (4) + الخانة645 (3) - الخانة 645 ( 4 + )الخانة 646 (3) - الخانة 646 ( 4 "
    ") + الحسابات 647 و 648 و 649 و 6851 و 6852 + الخانة 661 (3) - الخانة 661 ( 4 ) ]من ش15");
// The row is listed under statement 14, not under the page being written. A gain of 200 on row 880
// fails while CH14_155_1 is missing and passes once that cell holds 200.
const QString k155 = QStringLiteral("الخانة 155 ( 1 ) = الخانة 880 ( 2 ) من ش16");
// The counterpart for a loss: 30 on row 840 needs 30 in CH14_156_2.
const QString k156 = QStringLiteral("الخانة 156 ( 2 ) = الخانة 840 ( 2 ) من ش16");
// Compares the absolute value of the result, so a loss can agree with positive sums. A result of
// -500 passes against 300 + 200 and is listed against 200 + 200.
const QString k960 = QStringLiteral(
    "القيمة المطلقة للخانة 960 ( 3 ) ش 16 = الخانة 470 ( 3 ) من ش 12 ص 1 +الخانة 400 ( 3 ) من ش 12 ص2");

struct Case {
    const char *name;
    // Year, account, the account it rolls up under, then two debit and credit pairs. The statement
    // lines come from the first pair and the account rules from the second, so a row such as 100,
    // 0, 90, 0 makes the two sides of a rule disagree.
    std::vector<BalanceRow> rows;
    // A cell normally names the accounts it reads. The CH14 cells give an amount as a third value
    // instead, because the rules compare them as stored figures.
    std::vector<CellRow> cells;
    // FSumAmount470p1 is mostly here to keep k960 quiet: where a case ends with a result on row
    // 960, the preset equals its absolute value unless the case is about that rule. A new case
    // with a result needs the same, or it gets one more error row.
    std::map<std::string, double> preset;  // the sums of statements 12 and 13
    // Only the lines worth checking; others on the page may hold amounts too. The case with box
    // 240 off by 0.0001 names none, though its row 580 comes out at 100.0002.
    std::vector<Written> written;
    // In walk order, which is part of the check: rows raised by the amount lines come before those
    // of the cell lines, so k155 precedes the row on the negative previous-year 950.
    std::vector<Error> errors;
    std::map<std::string, double> sums;  // the others 0
    std::vector<std::string> flags;
};

// The 530 + 533 cells against accounts 641 and 642 whose balances differ from them by aOff.
Case Line56Case(const char *aName, double aOff, std::vector<Error> aErrors) {
    return {aName,
            {{kYear, "6411", "641", 100, 0, 100 + aOff, 0}, {kYear, "6421", "642", 50, 0, 50, 0}},
            {{"CH16_530_1", "6411"}, {"CH16_533_1", "6421"}},
            {{"FSumAmount470p1", 150}},
            {{"SH16P1", true, 55, "100"}, {"SH16P1", true, 56, "50"}, {"SH16P1", true, 61, "150"},
             {"SH16P1", true, 68, "150"}},
            std::move(aErrors),
            {{"FSumAmount600_3", 150}, {"FSumAmountRpt16_650_3", -150}, {"FSumAmountRpt16_940_3", -150},
             {"FSumAmountRpt16_960_3", -150}},
            {}};
}

const std::vector<Case> &Cases() {
    // Signs follow the side of the line. A debit of 50 on 7011 gives turnover of -50 and a credit
    // of 30 on 6011 gives purchases of -30, so row 300 is -50 + 30 = -20. In the case that joins
    // the pages, row 650 is 1,000 - 400 + 50 = 650. In the last case a previous-year tax of -20
    // raises that year's result to 20.
    static const std::vector<Case> cases = {
        {"row 570 not 0 against a different balance of account 651",
         {{kYear, "6511", "651", 100, 0, 90, 0}},
         {{"CH16_570_1", "6511"}},
         {{"FSumAmount470p1", 100}},
         {{"SH16P1", true, 62, "100"}, {"SH16P1", true, 64, "100"}, {"SH16P1", true, 68, "100"},
          {"SH16P2", true, 75, "-100"}, {"SH16P2", true, 121, "-100"}, {"SH16P2", true, 123, "-100"}},
         {{kP1, k570, kWrong, "570(2)"}},
         {{"FSumAmountRpt16_570", 100}, {"FSumAmount600_3", 100}, {"FSumAmountRpt16_650_3", -100},
          {"FSumAmountRpt16_940_3", -100}, {"FSumAmountRpt16_960_3", -100}},
         {"FExportSh20P1", "FExportSh20P2"}},
        {"turnover and purchases below 0, their account rules passing",
         {{kYear, "7011", "701", 50, 0, 50, 0}, {kYear, "6011", "601", 0, 30, 0, 30}},
         {{"CH16_200_1", "7011"}, {"CH16_250_1", "6011"}},
         {{"FSumAmount470p1", 20}},
         {{"SH16P1", true, 1, "-50"}, {"SH16P1", true, 7, "-50"}, {"SH16P1", true, 8, "-30"},
          {"SH16P1", true, 14, "-30"}, {"SH16P1", true, 15, "-20"}, {"SH16P2", true, 75, "-20"}},
         {{kP1, QStringLiteral("على الخانة 240(3) أن تكون إيجابية "), kNegative, QString()},
          {kP1, QStringLiteral("على الخانة 290(4) أن تكون إيجابية "), kNegative, QString()}},
         {{"FSumAmountRpt16_240_3", -50}, {"FSumAmount300_3", -20}, {"FSumAmountRpt16_650_3", -20},
          {"FSumAmountRpt16_940_3", -20}, {"FSumAmountRpt16_960_3", -20}},
         {}},
        Line56Case("530 + 533 off by 0.0009: line 56 passes, line 61 does not", 0.0009,
                   {{kP1, k560, kWrong, "560(2)"}}),
        Line56Case("530 + 533 off by 0.0011: both fail", 0.0011,
                   {{kP1, k530, kWrong, "530(2)"}, {kP1, k560, kWrong, "560(2)"}}),
        // The working year nets 681 against 781 on one side; the year before does the same, over the
        // lists its working-year cells had.
        {"the year before's disposals netted: a loss on 840 only",
         {{kYear, "1011", "101", 1, 1, 0, 0}, {kPrev, "6811", "681", 25000, 0, 25000, 0},
          {kPrev, "7811", "781", 0, 1600, 0, 1600}},
         {},
         {},
         {{"SH16P2", false, 1528, "23400"}, {"SH16P2", false, 1532, "23400"}, {"SH16P2", false, 1533, "0"},
          {"SH16P2", false, 1536, "0"}},
         {},
         {},
         {}},
        {"previous-year amounts 0.1 and 0.2 on rows 200 and 210",
         {{kYear, "1011", "101", 1, 1, 0, 0}, {kPrev, "7011", "999", 0, 0.1, 0, 0.1},
          {kPrev, "7012", "999", 0, 0.2, 0, 0.2}},
         {{"CH16_200_3", "7011"}, {"CH16_210_3", "7012"}},
         {},
         {{"SH16P1", false, 1501, "0.1"}, {"SH16P1", false, 1502, "0.2"}, {"SH16P1", false, 1506, "0.3"},
          {"SH16P1", false, 1514, "0.3"}, {"SH16P1", false, 1505, "0"}, {"SH16P2", false, 1508, "0.3"},
          {"SH16P2", false, 1540, "0.3"}, {"SH16P2", false, 1542, "0.3"}},
         {},
         {{"FSumAmount300_4", 0.3}},
         {}},
        {"a gain on disposals that statement 14 lacks",
         {{kYear, "7751", "999", 0, 200, 0, 200}},
         {{"CH16_880_1", "7751"}},
         {{"FSumAmount470p1", 200}},
         {{"SH16P2", true, 110, "200"}, {"SH16P2", true, 112, "200"}, {"SH16P2", true, 121, "200"}},
         {{QStringLiteral("ش14"), k155, kWrong, "155"}},
         {{"FSumAmountRpt16_940_3", 200}, {"FSumAmountRpt16_960_3", 200}},
         {"FExportSh23"}},
        {"a gain on disposals that statement 14 carries",
         {{kYear, "7751", "999", 0, 200, 0, 200}},
         {{"CH16_880_1", "7751"}, {"CH14_155_1", "", 200}},
         {{"FSumAmount470p1", 200}},
         {{"SH16P2", true, 110, "200"}},
         {},
         {{"FSumAmountRpt16_940_3", 200}, {"FSumAmountRpt16_960_3", 200}},
         {"FExportSh23"}},
        {"a loss on disposals, statement 14 agreeing",
         {{kYear, "6751", "999", 30, 0, 30, 0}},
         {{"CH16_840_1", "6751"}, {"CH14_156_2", "", 30}},
         {{"FSumAmount470p1", 30}},
         {{"SH16P2", true, 105, "30"}, {"SH16P2", true, 109, "30"}, {"SH16P2", true, 121, "-30"}},
         {},
         {{"FSumAmountRpt16_840", 30}, {"FSumAmountRpt16_940_3", -30}, {"FSumAmountRpt16_960_3", -30}},
         {"FExportSh23"}},
        {"a loss on disposals that statement 14 lacks",
         {{kYear, "6751", "999", 30, 0, 30, 0}},
         {{"CH16_840_1", "6751"}},
         {{"FSumAmount470p1", 30}},
         {{"SH16P2", true, 105, "30"}},
         {{QStringLiteral("ش14"), k156, kWrong, "156"}},
         {{"FSumAmountRpt16_840", 30}, {"FSumAmountRpt16_940_3", -30}, {"FSumAmountRpt16_960_3", -30}},
         {"FExportSh23"}},
        {"row 960 of -500 against 470 (3) + 400 (3) of 500",
         {{kYear, "6951", "999", 500, 0, 500, 0}},
         {{"CH16_950_2", "6951"}},
         {{"FSumAmount470p1", 300}, {"FSumAmountCh12_400p2", 200}},
         {{"SH16P2", true, 122, "500"}, {"SH16P2", true, 123, "-500"}},
         {},
         {{"FSumAmountRpt16_960_3", -500}},
         {}},
        {"row 960 of -500 against 470 (3) + 400 (3) of 400",
         {{kYear, "6951", "999", 500, 0, 500, 0}},
         {{"CH16_950_2", "6951"}},
         {{"FSumAmount470p1", 200}, {"FSumAmountCh12_400p2", 200}},
         {{"SH16P2", true, 123, "-500"}},
         {{kP2, k960, kWrong, "890(2)"}},
         {{"FSumAmountRpt16_960_3", -500}},
         {}},
        {"rows 300 and 600 of page 1 enter row 650 of page 2",
         {{kYear, "7011", "701", 0, 1000, 0, 1000}, {kYear, "6251", "625", 400, 0, 400, 0},
          {kYear, "7521", "752", 0, 50, 0, 50}},
         {{"CH16_200_1", "7011"}, {"CH16_320_1", "6251"}, {"CH16_610_1", "7521"}},
         {{"FSumAmount470p1", 650}},
         {{"SH16P1", true, 15, "1000"}, {"SH16P1", true, 39, "400"}, {"SH16P1", true, 68, "400"},
          {"SH16P2", true, 69, "50"}, {"SH16P2", true, 73, "50"}, {"SH16P2", true, 75, "650"},
          {"SH16P2", true, 121, "650"}},
         {},
         {{"FSumAmountRpt16_240_3", 1000}, {"FSumAmount300_3", 1000}, {"FSumAmount600_3", 400},
          {"FSumAmountRpt16_650_3", 650}, {"FSumAmountRpt16_940_3", 650}, {"FSumAmountRpt16_960_3", 650}},
         {}},
        // Row 920 is credit less debit: the loss is -1,000 and lowers both years' results alike.
        {"a loss of 1,000 under row 920 in both years",
         // A debit balance: the check of 860 and 920 takes the loss on 920 as the charge it is.
         {{kYear, "6891", "689", 1000, 0, 1000, 0}, {kPrev, "6891", "999", 1000, 0, 1000, 0}},
         // 689 is on the other charges of 860 by default: the user moves it to 920 in both years.
         {{"CH16_920_1", "6891"}, {"CH16_920_3", "6891"}, {"CH16_860_1", ""}, {"CH16_860_3", ""}},
         {{"FSumAmount470p1", 1000}},
         {{"SH16P2", true, 114, "-1000"}, {"SH16P2", true, 121, "-1000"}, {"SH16P2", true, 123, "-1000"},
          {"SH16P2", false, 1538, "-1000"}, {"SH16P2", false, 1540, "-1000"}, {"SH16P2", false, 1542, "-1000"}},
         {},
         {{"FSumAmountRpt16_940_3", -1000}, {"FSumAmountRpt16_960_3", -1000}},
         {}},
        {"statement 13's box 240 of 100.0002 against row 580 of 100.0002 and row 780 of 0",
         {{kYear, "6551", "655", 100.0002, 0, 100.0002, 0}},
         {{"CH16_580_1", "6551"}},
         {{"FSumAmount13_6", 100.0002}, {"FSumAmount470p1", 100.0002}},
         {{"SH16P1", true, 63, "100.0002"}, {"SH16P1", true, 64, "100.0002"}, {"SH16P2", true, 94, "0"}},
         {},
         {{"FSumAmount600_3", 100.0002}, {"FSumAmountRpt16_650_3", -100.0002},
          {"FSumAmountRpt16_940_3", -100.0002}, {"FSumAmountRpt16_960_3", -100.0002}},
         {}},
        {"statement 13's box 240 off by 0.0001",
         {{kYear, "6551", "655", 100.0002, 0, 100.0002, 0}},
         {{"CH16_580_1", "6551"}},
         {{"FSumAmount13_6", 100.0003}, {"FSumAmount470p1", 100.0002}},
         {},
         {{QStringLiteral("ش 13"), QStringLiteral("الخانة 240 = الخانة 580 ( 2 ) من ش 16 + الخانة 780 ( 2 ) من ش16"),
           kWrong, "240"}},
         {{"FSumAmount600_3", 100.0002}, {"FSumAmountRpt16_650_3", -100.0002},
          {"FSumAmountRpt16_940_3", -100.0002}, {"FSumAmountRpt16_960_3", -100.0002}},
         {}},
        {"a previous-year tax on profits below 0, after the amount lines' rows",
         {{kYear, "7751", "999", 0, 200, 0, 200}, {kPrev, "6952", "999", 0, 20, 0, 20}},
         {{"CH16_880_1", "7751"}, {"CH16_950_3", "6952"}},
         {{"FSumAmount470p1", 200}},
         {{"SH16P2", false, 1541, "-20"}, {"SH16P2", false, 1542, "20"}},
         {{QStringLiteral("ش14"), k155, kWrong, "155"},
          {QStringLiteral("ش16ص2"), QStringLiteral("على الخانة 950(4) أن تكون إيجابية"), kNegative, QString()}},
         {{"FSumAmountRpt16_940_3", 200}, {"FSumAmountRpt16_960_3", 200}},
         {"FExportSh23"}},
    };
    return cases;
}

TEST(Sh16Pages, EachCaseWritesItsLinesListsItsRowsAndLeavesItsSumsAndFlags) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        // A fresh company for each case keeps running values and flags from leaking into the next
        // one, where the sums not named must be 0.
        Company company(c.rows, c.cells);
        company.Export(c.preset);
        ExpectWritten(company, c.written);
        ExpectErrors(company, c.errors);
        ExpectSums(company, c.sums);
        ExpectFlags(company, c.flags);
    }
}

TEST(Sh16Pages, NoTrialBalanceWritesZeroEverywhereWithNoRowAndNoFlag) {
    // With no rows and no presets both sides of the rules are 0, so none of them may list a row.
    Company company({}, {});
    company.Export();
    ExpectAllZero(company, {"SH16P1", "SH16P2"});
    ExpectErrors(company, {});
    ExpectSums(company, {});
    ExpectFlags(company, {});
}

// Line 68 adds the totals kept so far: a template listing it before line 39 counts 0 for it.
TEST(Sh16Pages, Line68BeforeLine39CountsZeroForIt) {
    Company company({{kYear, "6251", "625", 40, 0, 40, 0}}, {{"CH16_320_1", "6251"}});
    company.Export(PageDocument({{"SH16P1.page", "page SH16P1 ver 1\nfc 68\nfc 17-28\nfc 39\n"}}), {"SH16P1"});
    EXPECT_EQ(company.AmountText("SH16P1", 17), "40");
    EXPECT_EQ(company.AmountText("SH16P1", 39), "40");
    EXPECT_EQ(company.AmountText("SH16P1", 68), "0");
    EXPECT_EQ(company.Values().FSumAmount600_3, TAmount());
    ExpectErrors(company, {});
}

// Page 2 alone in an export reads 0 for the sums of page 1.
TEST(Sh16Pages, Page2WithoutPage1ReadsZeroForItsSums) {
    Company company({{kYear, "7521", "752", 0, 50, 0, 50}}, {{"CH16_610_1", "7521"}});
    // Only 50 on row 610 enters row 650, as the sums for rows 300 and 600 are still 0. The preset
    // of 50 matches the result that follows, which keeps k960 quiet.
    company.Export(LoadDeclarationTemplate(), {"SH16P2"}, {{"FSumAmount470p1", 50}});
    EXPECT_EQ(company.AmountText("SH16P2", 75), "50");
    ExpectErrors(company, {});
    EXPECT_FALSE(company.Flags().FExportSh23);
}

}  // namespace
