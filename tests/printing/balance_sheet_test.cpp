// Statement 11 of every family over a small company: two years of trial balance rolled up, the
// cells' account lists written as the statement-11 screen leaves them, each page evaluated.
#include <gtest/gtest.h>

#include <map>

#include "print_run_support.h"
#include "print_year_company.h"
#include "printing/layouts/balance_sheet.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch11.h"
#include "support/balance_sheet_families.h"
#include "support/partners_sheets.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

QString C(const char *aNumber, int aColumn) { return QStringLiteral("CH11_%1_%2").arg(QLatin1String(aNumber)).arg(aColumn); }
QString J(const char *aNumber, int aColumn) { return QStringLiteral("J11_%1_%2").arg(QLatin1String(aNumber)).arg(aColumn); }

// A company of one type with its statement-11 cells; the print year is 2023.
class SheetCompany : public PrintYearCompany {
public:
    using PrintYearCompany::PrintYearCompany;

    // The account list of one cell, for the print year and the year before.
    void List(const QString &aCode, const QStringList &aAccounts) {
        TTblAccCmpnt &t = *fx.ws().TblAccCmpnt;
        for (int year : {2022, 2023}) {
            t.append();
            t.FldWrString(TTblAccCmpnt::CODE, aCode);
            t.FldWrInteger(TTblAccCmpnt::YEAR, year);
            t.FldWrString(TTblAccCmpnt::OLDACCOUNT, JoinAccountList(aAccounts));
            t.post();
        }
    }
    // The same list on every account column of a line (aColumns of them) whose column-1 cell is aCode.
    void Lists(const QString &aCode, const QStringList &aAccounts, std::initializer_list<int> aColumns) {
        for (int column : aColumns) List(Ch11Cell(aCode, column), aAccounts);
    }
    std::unique_ptr<PrintLayout> Layout(const char *aClass) {
        return LayoutRegistry::Standard().create(QString::fromLatin1(aClass), context);
    }
    report::FieldMap Print(const char *aClass) { return Evaluate(*Layout(aClass)); }
};

const char *const kAllPages[] = {"TFCH11_1", "TFCH11_2", "TFA11_2", "TFF11p1", "TFF11_2", "TFJ11_1"};

bool IsCell(const report::Field &aField) {
    return aField.kind == report::ElementKind::ValueLabel || aField.kind == report::ElementKind::ComputedLabel;
}

// The line numbers a page prints.
QStringList LineNumbers(const report::FieldMap &aFields) {
    QStringList numbers;
    for (const report::Field &f : aFields.fields())
        if (((f.name.startsWith(QLatin1String("T11_Line")) && f.name != QLatin1String("T11_LineHead")) ||
             f.name == QLatin1String("QRLabel115") ||
             f.name == QLatin1String("QRLabel84")) &&
            !f.text.isEmpty())
            numbers.append(f.text);
    return numbers;
}

}  // namespace

TEST(AccountCell, PrintsTheKindsTextAndStoresItsValue) {
    SheetCompany co(QLatin1Char('C'));
    co.Balance(2022, "2101", 700);
    co.Balance(2023, "2101", 1234.6);
    co.Balance(2023, "2201", 0.4);
    co.Balance(2023, "2501", -0.4);
    co.Balance(2023, "4111", -50);
    co.RollUp();
    co.List(C("210", 1), {"210"});
    co.List(C("220", 1), {"220"});
    co.List(C("250", 1), {"250"});
    co.List(C("411", 1), {"411"});
    struct Case {
        const char *cell;
        CellDefaultKind kind;
        const char *text;
        double value;
    } cases[] = {
        {"CH11_210_1", CellDefaultKind::DB, "1,235", 1234.6},
        {"CH11_210_1", CellDefaultKind::PreviousYearDB, "700", 700},
        {"CH11_210_1", CellDefaultKind::CR, "(1,235)", -1234.6},
        {"CH11_220_1", CellDefaultKind::DB, "", 0.4},        // formats as "0": blank, the Value kept
        {"CH11_250_1", CellDefaultKind::DB, "(0)", -0.4},    // formats as "(0)": printed
        {"CH11_411_1", CellDefaultKind::DBOnly, "", 0},
        {"CH11_411_1", CellDefaultKind::CROnly, "50", 50},
        {"CH11_999_1", CellDefaultKind::CR, "", 0},          // no record: blank, 0
    };
    for (const Case &c : cases) {
        report::ReportElement label(QString::fromLatin1(c.cell), report::ElementKind::ValueLabel, 0, QRectF());
        label.setScaledValue(10000 * 99);
        EXPECT_EQ(AccountCellPrint(label, co.context, c.kind), QString::fromUtf8(c.text)) << c.cell;
        EXPECT_EQ((label.scaledValue() / 10000.0), c.value) << c.cell;
    }
    // Without the value engine nothing prints and the Value is 0.
    PrintContext bare;
    report::ReportElement label(QStringLiteral("CH11_210_1"), report::ElementKind::ValueLabel, 0, QRectF());
    label.setScaledValue(10000 * 99);
    EXPECT_EQ(AccountCellPrint(label, bare, CellDefaultKind::DB), QString());
    EXPECT_EQ((label.scaledValue() / 10000.0), 0);
}

TEST(BalanceSheet, AnEmptyTrialBalancePrintsEveryAmountBlank) {
    for (const char *type : {"C", "H", "B", "A", "J"}) {
        SheetCompany co{QLatin1Char(type[0])};
        co.List(C("210", 1), {"210"});
        co.List(C("101", 1), {"101"});
        co.List(J("211", 1), {"211"});
        for (const char *page : kAllPages) {
            const report::FieldMap f = co.Print(page);
            int cells = 0;
            for (const report::Field &field : f.fields())
                if (IsCell(field) && field.name.contains(QLatin1String("11"))) {
                    ++cells;
                    EXPECT_EQ(field.text, QString()) << type << " " << page << " " << field.name.toStdString();
                }
            EXPECT_GT(cells, 20) << page;
        }
    }
}

TEST(BalanceSheet, AssetLinesOfTheCapitalHoldingAndPartnershipPage) {
    for (const char *type : {"C", "H", "B"}) {
        SheetCompany co{QLatin1Char(type[0])};
        // Line 190: gross below its depreciation.
        co.Balance(2023, "2101", 1000);
        co.Balance(2023, "2811", -1500);
        co.List(C("210", 1), {"210"});
        co.List(C("210", 2), {"281"});
        // Line 512, column 4: previous-year customers less the previous-year provisions "49".
        co.Balance(2022, "4111", 300);
        co.Balance(2022, "4911", -500);
        co.List(C("411", 4), {"411"});
        // The receivables printed gross in the net column, nothing in column 2.
        const char *copies[] = {"409", "428", "438", "441", "449", "469", "471"};
        const char *accounts[] = {"4091", "4281", "4381", "4411", "4491", "4691", "4711"};
        for (int i = 0; i < 7; ++i) {
            co.Balance(2023, accounts[i], 10 * (i + 1));
            co.List(C(copies[i], 1), {QString::fromLatin1(copies[i])});
            co.List(C(copies[i], 2), {QString::fromLatin1(copies[i])});  // never printed
        }
        co.Balance(2023, "4421", 80);
        co.List(QStringLiteral("CH111_442_1"), {"442"});
        // Two lines whose amounts only format as zero.
        co.Balance(2023, "5301", 0.4);
        co.List(C("530", 1), {"530"});
        co.Balance(2023, "5001", -0.4);
        co.List(C("500", 1), {"500"});
        co.RollUp();

        const report::FieldMap f = co.Print("TFCH11_1");
        EXPECT_EQ(f.text(C("210", 1)), QStringLiteral("1,000"));
        EXPECT_EQ(f.text(C("210", 2)), QStringLiteral("1,500"));
        EXPECT_EQ(f.text(C("210", 3)), QStringLiteral("(500)")) << type;
        EXPECT_EQ(f.value(C("210", 3)), -500);
        EXPECT_EQ(f.text(C("411", 4)), QStringLiteral("(200)"));
        EXPECT_EQ(f.value(C("411", 4)), -200);
        for (int i = 0; i < 7; ++i) {
            const QString amount = QString::number(10 * (i + 1));
            EXPECT_EQ(f.text(C(copies[i], 2)), QString()) << copies[i];
            EXPECT_EQ(f.text(C(copies[i], 3)), amount) << copies[i];
        }
        EXPECT_EQ(f.text(QStringLiteral("CH111_442_3")), QStringLiteral("80"));
        // Their provisions column, never printed, counts in the receivables total as the entry screen
        // counts it: a capital or holding company's screen shows it, a partnership's hides it as 0.
        const bool counted = type[0] != 'B';
        EXPECT_EQ(f.text(C("520", 1)), QStringLiteral("360"));
        EXPECT_EQ(f.text(C("520", 2)), counted ? QStringLiteral("(280)") : QString()) << type;
        EXPECT_EQ(f.text(C("520", 3)), counted ? QStringLiteral("640") : QStringLiteral("360")) << type;
        EXPECT_EQ(f.text(C("520", 4)), QStringLiteral("(200)"));
        EXPECT_EQ(f.text(C("530", 1)), QString());
        EXPECT_EQ(f.text(C("530", 3)), QString());
        EXPECT_EQ(f.text(C("500", 1)), QStringLiteral("(0)"));
        EXPECT_EQ(f.text(C("500", 3)), QStringLiteral("(0)"));
        // -500 + 360 + 0.4 - 0.4, and the capital or holding company's 280 of column 2 off.
        EXPECT_EQ(f.text(C("600", 3)), counted ? QStringLiteral("140") : QStringLiteral("(140)")) << type;
    }
}

TEST(BalanceSheet, LineNumbersAndSignatoryByCompanyType) {
    struct Case {
        char type;
        const char *page;
        const char *receivablesOrPayables;  // the total's line number
        const char *other;                  // the number it must not print
    } cases[] = {
        {'C', "TFCH11_1", "525", "520"}, {'C', "TFCH11_2", "725", "720"}, {'H', "TFCH11_1", "520", "525"},
        {'H', "TFCH11_2", "720", "725"}, {'B', "TFCH11_1", "520", "525"}, {'B', "TFA11_2", "720", "725"},
        {'A', "TFF11p1", "520", "525"},  {'A', "TFF11_2", "720", "725"},
    };
    for (const Case &c : cases) {
        SheetCompany co(QLatin1Char(c.type));
        const QStringList numbers = LineNumbers(co.Print(c.page));
        EXPECT_TRUE(numbers.contains(QLatin1String(c.receivablesOrPayables))) << c.type << c.page;
        EXPECT_FALSE(numbers.contains(QLatin1String(c.other))) << c.type << c.page;
    }
    // The pages of the partnership and the sole establishment number only their main lines.
    SheetCompany sole(QLatin1Char('A'));
    EXPECT_EQ(LineNumbers(sole.Print("TFF11p1")),
              (QStringList{"190", "290", "390", "400", "490", "510", "520", "540", "550", "600"}));
    EXPECT_EQ(LineNumbers(sole.Print("TFF11_2")),
              (QStringList{"610", "630", "660", "670", "680", "690", "700", "720", "730", "790"}));
    SheetCompany partnership(QLatin1Char('B'));
    EXPECT_EQ(LineNumbers(partnership.Print("TFA11_2")),
              (QStringList{"610", "630", "660", "670", "680", "690", "700", "710", "720", "730", "790"}));
    // The signatory caption of the sole establishment's assets page follows the type.
    EXPECT_EQ(sole.Print("TFF11p1").text(QStringLiteral("SignCaption1")), QStringLiteral("إسم الموقع عن المؤسسة"));
    SheetCompany capital(QLatin1Char('C'));
    EXPECT_EQ(capital.Print("TFF11p1").text(QStringLiteral("SignCaption1")), QStringLiteral("إسم الموقع عن الشركة"));
    EXPECT_EQ(capital.Print("TFF11_2").text(QStringLiteral("SignCaption1")), QStringLiteral("إسم الموقع عن المؤسسة"));
    EXPECT_EQ(capital.Print("TFCH11_2").text(QStringLiteral("PageLabel")), QStringLiteral("صفحة  2/2"));
    EXPECT_EQ(capital.Print("TFF11p1").text(QStringLiteral("PageLabel")), QStringLiteral("صفحة 2/1 "));
}

TEST(BalanceSheet, PartnersCreditAccounts) {
    struct Case {
        char type;
        const char *page;
        const char *current;  // line 730
        const char *total;    // line 790
    } cases[] = {{'B', "TFA11_2", "", "900"}, {'H', "TFCH11_2", "900", "900"}, {'C', "TFCH11_2", "900", "900"}};
    for (const Case &c : cases) {
        SheetCompany co(QLatin1Char(c.type));
        co.Balance(2023, "4501", -900);
        co.List(C("450", 1), {"450"});
        co.RollUp();
        const report::FieldMap f = co.Print(c.page);
        EXPECT_EQ(f.text(C("450", 1)), QStringLiteral("900")) << c.page;
        EXPECT_EQ(f.text(C("730", 1)), QString::fromLatin1(c.current)) << c.page;
        EXPECT_EQ(f.text(C("790", 1)), QString::fromLatin1(c.total)) << c.page;
    }
    SheetCompany sole(QLatin1Char('A'));
    const report::FieldMap f = sole.Print("TFF11_2");
    EXPECT_EQ(f.find(C("450", 1)), nullptr);
    EXPECT_EQ(f.find(C("102", 1)), nullptr);
    EXPECT_EQ(sole.Print("TFF11p1").find(C("290", 1)), nullptr);
}

// The partners' current accounts as a capital company and a partnership number them, in both years,
// rolled up, the cells' lists as opening the statement-11 screen leaves them: lines 500 and 710 carry
// the partners and both columns of the sheet balance. The partnership's liabilities page prints no
// reserves line, and its total adds only the lines it prints: the reserves (200) are left out.
TEST(BalanceSheet, PartnersCurrentAccountsBalanceBothColumns) {
    struct Case {
        char type;
        std::vector<SheetAccount> accounts;
        ScreenDeclaration (*screen)();
        const char *liabilities;
        const char *total;
        const char *liabilitiesTotal;
    } cases[] = {
        {'C', {std::begin(kCapitalPartners), std::end(kCapitalPartners)}, &TFOV_CH11::Declaration, "TFCH11_2", "800", "800"},
        {'B', {std::begin(kPartnershipAccounts), std::end(kPartnershipAccounts)}, &TFOV_A11::Declaration, "TFA11_2", "1,400",
         "1,200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        SheetCompany co(QLatin1Char(c.type));
        co.fx.ws().FCompanyType = QLatin1Char(c.type);
        for (int year : {2022, 2023})
            for (const SheetAccount &a : c.accounts)
                co.fx.AddBalance({{year, a.code, a.templ, a.Debit(), a.Credit(), a.Debit(), a.Credit()}});
        co.RollUp();
        ScreenCells::Headless(c.screen(), *co.context.cells);
        const report::FieldMap assets = co.Print("TFCH11_1");
        const report::FieldMap liabilities = co.Print(c.liabilities);
        for (int column : {3, 4}) EXPECT_EQ(assets.text(C("290", column)), QStringLiteral("800")) << column;
        for (int column : {1, 2}) EXPECT_EQ(liabilities.text(C("450", column)), QStringLiteral("500")) << column;
        for (int column : {3, 4}) EXPECT_EQ(assets.text(C("600", column)), QLatin1String(c.total)) << column;
        for (int column : {1, 2}) EXPECT_EQ(liabilities.text(C("790", column)), QLatin1String(c.liabilitiesTotal)) << column;
    }
}

TEST(BalanceSheet, SoleEstablishmentAssets) {
    SheetCompany co(QLatin1Char('A'));
    co.fx.ws().FCompanyType = QLatin1Char('A');
    const char *receivables[] = {"409", "411", "428", "438", "441", "449", "468", "469", "471"};
    int n = 0;
    for (const char *r : receivables) {
        ++n;
        const QByteArray account = QByteArray(r) + "1";
        const QByteArray provision = "49" + QByteArray::number(n);
        co.Balance(2023, account.constData(), 100 * n);
        co.Balance(2023, provision.constData(), -10 * n);
        co.List(C(r, 1), {QString::fromLatin1(r)});
        co.List(C(r, 2), {QString::fromLatin1(provision.left(3))});
    }
    // Previous year: customers and provisions, and a revaluation difference.
    co.Balance(2022, "4111", 300);
    co.Balance(2022, "4911", -500);
    co.Balance(2022, "2701", 250);
    co.List(C("411", 4), {"411"});
    co.List(C("270", 4), {"270"});
    co.RollUp();
    const report::FieldMap f = co.Layout("TFF11p1")->evaluate();  // the first generation
    n = 0;
    for (const char *r : receivables) {
        ++n;
        EXPECT_EQ(f.text(C(r, 2)), QString::number(10 * n)) << r;
        EXPECT_EQ(f.text(C(r, 3)), QString::number(90 * n)) << r;
    }
    EXPECT_EQ(f.text(C("520", 3)), QStringLiteral("4,050"));  // 90 × 45
    // Each line of the year before is net of its own list's provisions, as the working year's: 4911 is
    // on line 409's list, not on 411's (492); the totals add up the lines.
    EXPECT_EQ(f.text(C("411", 4)), QStringLiteral("300"));
    EXPECT_EQ(f.text(C("409", 4)), QStringLiteral("(500)"));
    EXPECT_EQ(f.text(C("280", 4)), QStringLiteral("250"));
    EXPECT_EQ(f.text(C("520", 4)), QStringLiteral("(200)"));
    EXPECT_EQ(f.text(C("600", 4)), QStringLiteral("50"));
}

TEST(BalanceSheet, ExemptEstablishmentPage) {
    SheetCompany co(QLatin1Char('J'));
    co.context.amended = true;
    co.context.definition.DBRegist = QStringLiteral("12345");
    PrintRun().PrintFromDate = QStringLiteral("2023/01/01");
    PrintRun().PrintToDate = QStringLiteral("2023/12/31");
    co.Balance(2023, "2111", 0.4);
    co.List(J("211", 1), {"211"});
    co.Balance(2023, "1011", 100);
    co.Balance(2023, "1301", -100);
    co.List(J("101", 1), {"101"});
    co.List(J("130", 1), {"130"});
    co.RollUp();
    auto layout = co.Layout("TFJ11_1");
    const report::FieldMap f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ج 11"));
    EXPECT_EQ(f.text(J("211", 1)), QString());
    EXPECT_EQ(f.text(J("600", 1)), QStringLiteral("0"));   // 0.4
    EXPECT_EQ(f.text(J("101", 1)), QStringLiteral("(100)"));
    EXPECT_EQ(f.text(J("130", 1)), QStringLiteral("100"));
    EXPECT_EQ(f.text(J("660", 1)), QString());              // exactly 0
    EXPECT_EQ(f.text(QStringLiteral("DBRegist")), NineBoxForm(QStringLiteral("12345")));
    EXPECT_EQ(f.text(QStringLiteral("QRvLabel5")), QStringLiteral("2023/01/01"));
    EXPECT_EQ(f.text(QStringLiteral("QRvLabel6")), QStringLiteral("2023/12/31"));
    EXPECT_EQ(f.text(QStringLiteral("J11Paren")), QStringLiteral("("));
    EXPECT_EQ(f.text(QStringLiteral("SignCaption1")), QStringLiteral("إسم الموقع عن المؤسسة"));
}

// A balanced trial balance whose every account is on some line: both pages of every family give
// the same totals, and every line carries an amount, so a line left out of a formula shows.
TEST(BalanceSheet, EveryFamilyBalancesOnTheSameTotals) {
    const struct {
        const char *account;
        double amount;
    } balance[] = {
        {"2101", 1000}, {"2811", -200}, {"2201", 5000}, {"2821", -1500}, {"2501", 700}, {"2951", -100}, {"2701", 300},
        {"3101", 400},  {"3911", -50},  {"3301", 200},  {"3501", 150},   {"3701", 250}, {"4091", 60},   {"4111", 900},
        {"4911", -90},  {"4281", 80},   {"4381", 40},   {"4411", 30},    {"4421", 20},  {"4491", 10},   {"4681", 70},
        {"4691", 15},   {"4711", 25},   {"5001", 120},  {"5901", -20},   {"5101", 800}, {"5301", 60},   {"1011", -2000},
        {"1021", -300}, {"1031", -200}, {"1101", -400}, {"1201", -100},  {"1401", -150}, {"1501", -250}, {"1601", -1500},
        {"4191", -70},  {"4011", -600}, {"4211", -90},  {"4311", -60},   {"4412", -35}, {"4422", -45},  {"4431", -25},
        {"4451", -40},  {"4611", -30},  {"4651", -20},  {"4731", -55},   {"5191", -300}, {"1301", -2000},
    };
    const auto fill = [&](SheetCompany &co) {
        for (int year : {2022, 2023})
            for (const auto &row : balance) co.Balance(year, row.account, row.amount * (year == 2022 ? 0.5 : 1));
        co.RollUp();
    };
    struct Family {
        char type;
        const char *assets;
        const char *liabilities;
    } families[] = {{'C', "TFCH11_1", "TFCH11_2"}, {'H', "TFCH11_1", "TFCH11_2"}, {'B', "TFCH11_1", "TFA11_2"},
                    {'A', "TFF11p1", "TFF11_2"}};
    for (const Family &fam : families) {
        SheetCompany co(QLatin1Char(fam.type));
        fill(co);
        const bool ch = fam.type == 'C' || fam.type == 'H';
        // Assets: the gross accounts in column 1, depreciation and provisions in column 2.
        const struct {
            const char *cell;
            QStringList gross, provisions;
        } assets[] = {
            {"210", {"210"}, {"281"}}, {"220", {"220"}, {"282"}}, {"250", {"250"}, {"295"}}, {"270", {"270"}, {}},
            {"310", {"310"}, {"391"}}, {"330", {"330"}, {}},      {"350", {"350"}, {}},      {"370", {"370"}, {}},
            {"409", {"409"}, {}},      {"411", {"411"}, {"491"}}, {"428", {"428"}, {}},      {"438", {"438"}, {}},
            {"441", {"441"}, {}},      {"449", {"449"}, {}},      {"468", {"468"}, {}},      {"469", {"469"}, {}},
            {"471", {"471"}, {}},      {"500", {"500"}, {"590"}}, {"519", {"510"}, {}},      {"530", {"530"}, {}},
        };
        for (const auto &a : assets) {
            co.Lists(C(a.cell, 1), a.gross, {1, 4});
            if (!a.provisions.isEmpty()) co.List(C(a.cell, 2), a.provisions);
        }
        co.Lists(QStringLiteral("CH111_442_1"), {"442"}, {1, 4});
        // The partnership's and the sole establishment's pages have no premiums, reserves and carried-
        // forward lines: their accounts go with capital.
        const QStringList capital = ch ? QStringList{"101"} : QStringList{"101", "102", "110", "120"};
        co.Lists(C("101", 1), capital, {1, 2});
        for (const char *l : {"102", "103", "110", "120", "130", "140", "150", "160", "419", "401", "421", "431", "442",
                              "443", "445", "461", "465"})
            co.Lists(C(l, 1), {QString::fromLatin1(l)}, {1, 2});
        co.Lists(QStringLiteral("CH11_4411"), {"441"}, {1, 2});
        co.Lists(C("473", 1), {"473"}, {1, 2});
        co.Lists(QStringLiteral("CH112_519_1"), {"519"}, {1, 2});

        const report::FieldMap a = co.Print(fam.assets);
        const report::FieldMap l = co.Print(fam.liabilities);
        EXPECT_EQ(a.value(C("600", 3)), 8270) << fam.type;
        EXPECT_EQ(a.text(C("600", 3)), QStringLiteral("8,270")) << fam.type;
        EXPECT_EQ(l.value(C("790", 1)), 8270) << fam.type;
        EXPECT_EQ(l.value(C("790", 2)), 4135) << fam.type;
        for (const report::Field &field : a.fields()) {
            if (IsCell(field) && field.name.endsWith(QLatin1String("_1")) && field.name != C("290", 1)) {
                EXPECT_NE(field.text, QString()) << fam.type << " " << field.name.toStdString();
            }
        }
        for (const report::Field &field : l.fields()) {
            if (IsCell(field) && field.name.startsWith(QLatin1String("CH11")) && field.name != C("450", 1) &&
                field.name != C("450", 2)) {
                EXPECT_NE(field.text, QString()) << fam.type << " " << field.name.toStdString();
            }
        }
    }

    SheetCompany co(QLatin1Char('J'));
    fill(co);
    const struct {
        const char *cell;
        QStringList accounts;
    } lists[] = {
        {"211", {"210", "281"}}, {"221", {"220", "282"}}, {"223", {"250", "295"}}, {"224", {"270"}},
        {"225", {"310", "391", "330"}}, {"226", {"350", "370"}}, {"251", {"409"}},
        {"428", {"411", "428", "438", "441", "442", "449", "468", "469", "471"}}, {"500", {"500", "590", "491"}},
        {"510", {"510"}}, {"530", {"530"}}, {"101", {"101", "102", "103", "110", "120", "140"}}, {"130", {"130"}},
        {"162", {"150"}}, {"168", {"160"}}, {"431", {"421", "431"}}, {"463", {"401", "443"}},
        {"445", {"419", "441", "442", "445", "461", "465", "473"}}, {"519", {"519"}},
    };
    for (const auto &l : lists) co.Lists(J(l.cell, 1), l.accounts, {1, 2});
    const report::FieldMap f = co.Print("TFJ11_1");
    EXPECT_EQ(f.value(J("600", 1)), 8270);
    EXPECT_EQ(f.value(J("790", 1)), 8270);
    EXPECT_EQ(f.value(J("600", 2)), 4135);
    EXPECT_EQ(f.value(J("790", 2)), 4135);
    for (const report::Field &field : f.fields())
        if (IsCell(field) && field.name.startsWith(QLatin1String("J11"))) {
            EXPECT_NE(field.text, QString()) << field.name.toStdString();
        }
}

namespace {

// The trial balance of the print year and, each amount times aBefore, of the year before, rolled up;
// the statement-11 screen of the company's type opened over it as the user opens it.
template <typename Accounts>
std::unique_ptr<ScreenCells> OpenedSheet(SheetCompany &co, const Accounts &aAccounts, double aBefore) {
    const QChar type = co.context.companyType;
    co.fx.ws().FCompanyType = type;
    for (int year : {2022, 2023}) {
        const double k = year == 2022 ? aBefore : 1;
        for (const SheetAccount &a : aAccounts)
            co.fx.AddBalance({{year, a.code, a.templ, k * a.Debit(), k * a.Credit(), k * a.Debit(), k * a.Credit()}});
    }
    co.RollUp();
    const ScreenDeclaration screen = type == QLatin1Char('J')   ? TFOV_J11::Declaration()
                                     : QStringLiteral("CH").contains(type) ? TFOV_CH11::Declaration()
                                                                           : TFOV_A11::Declaration();
    return ScreenCells::Headless(screen, *co.context.cells);
}

}  // namespace

// A partnership whose partner's current account is numbered on the template chart (4511 under 451DB):
// line 500 reads it, and the sheet balances on screen and on paper in both years.
TEST(BalanceSheet, PartnershipNumberedOnTheTemplateChart) {
    SheetCompany co(QLatin1Char('B'));
    const auto screen = OpenedSheet(co, kPartnershipOnTemplateCodes, 1);
    const report::FieldMap assets = co.Print("TFCH11_1");
    const report::FieldMap liabilities = co.Print("TFA11_2");
    const struct {
        const char *line;
        double amount;
    } lines[] = {{"290", 800}, {"550", 1800}, {"600", 1800}};
    for (int column : {3, 4})
        for (const auto &l : lines) {
            EXPECT_EQ(screen->v(C(l.line, column)), l.amount) << l.line << " " << column;
            EXPECT_DOUBLE_EQ(assets.value(C(l.line, column)), l.amount) << l.line << " " << column;
        }
    for (int column : {1, 2}) {
        EXPECT_EQ(screen->v(C("790", column)), 1800) << column;
        EXPECT_EQ(liabilities.text(C("790", column)), QStringLiteral("1,800")) << column;
    }
}

// Each type's balanced trial balance, touching every account its lists read: the printed pages give
// the totals of the screen, 600 = 790, in the year and the year before. Lump-sum taxpayers print no
// statement 11.
TEST(BalanceSheet, EveryFamilyPrintsTheTotalsOfItsScreen) {
    const std::map<char, std::vector<const char *>> pages = {
        {'C', {"TFCH11_1", "TFCH11_2"}}, {'H', {"TFCH11_1", "TFCH11_2"}}, {'B', {"TFCH11_1", "TFA11_2"}},
        {'A', {"TFF11p1", "TFF11_2"}},   {'M', {}},                       {'J', {"TFJ11_1"}},
    };
    for (const FamilySheet &sheet : FamilySheets()) {
        SCOPED_TRACE(sheet.type);
        SheetCompany co(QLatin1Char(sheet.type));
        const auto screen = OpenedSheet(co, sheet.accounts, 2);
        const bool exempt = sheet.type == 'J';
        // 600 and 790 of the year, then of the year before.
        const QString totals[] = {exempt ? J("600", 1) : C("600", 3), exempt ? J("790", 1) : C("790", 1),
                                  exempt ? J("600", 2) : C("600", 4), exempt ? J("790", 2) : C("790", 2)};
        const double expected[] = {sheet.total, sheet.total, 2 * sheet.total, 2 * sheet.total};
        std::map<QString, double> printed;
        for (const char *page : pages.at(sheet.type)) {
            const report::FieldMap f = co.Print(page);
            for (const QString &total : totals)
                if (f.find(total)) printed[total] = f.value(total);
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(screen->v(totals[i]), expected[i]) << totals[i].toStdString();
            if (pages.at(sheet.type).empty()) continue;
            ASSERT_TRUE(printed.count(totals[i])) << totals[i].toStdString();
            EXPECT_DOUBLE_EQ(printed[totals[i]], expected[i]) << totals[i].toStdString();
        }
    }
}

// Statement 11 ticked and previewed for each company type: the type's pages, in page order, each
// registered for preview with the header its routine writes.
TEST(BalanceSheet, PreviewedForEachCompanyType) {
    const struct {
        char type;
        bool amended;
        QStringList classes, headers;
    } cases[] = {
        {'C', false, {"TFCH11_1", "TFCH11_2"}, {"ش 11", "ش 11"}},
        {'C', true, {"TFCH11_1", "TFCH11_2"}, {"ش 11/ت", "ش 11/ت"}},
        {'H', false, {"TFCH11_1", "TFCH11_2"}, {"ھ 11", "ھ 11"}},
        {'B', false, {"TFCH11_1", "TFA11_2"}, {"أ 11", "أ 11"}},
        {'A', true, {"TFF11p1", "TFF11_2"}, {"ف 11/ت", "ف 11/ت"}},
        {'J', true, {"TFJ11_1"}, {"ج 11"}},
    };
    for (const auto &c : cases) {
        RunHarness h(QLatin1Char(c.type), c.amended);
        h.balanced(2023);
        h.tick(11, c.amended);
        h.run(PrintMode::Screen);
        EXPECT_EQ(h.previews, 1) << c.type;
        EXPECT_EQ(h.queued, c.classes) << c.type;
        EXPECT_EQ(h.queuedHeaders, c.headers) << c.type << c.amended;
        EXPECT_EQ(h.previewPages, std::vector<int>(size_t(c.classes.size()), 1)) << c.type;
    }
}

// The headings of the narrow line-number and account columns wrap inside their frame lines, clear
// of them, on both pages.
TEST(BalanceSheet, NarrowColumnHeadingsStayInsideTheirFrames) {
    for (const char *page : {"TFCH11_1", "TFCH11_2"}) {
        SCOPED_TRACE(page);
        SheetCompany co(QLatin1Char('C'));
        const report::ReportDocument doc = co.Layout(page)->generate();
        ASSERT_FALSE(doc.pages.empty());
        // The vertical frame lines: x, top and bottom.
        struct Vertical {
            qreal x, top, bottom;
        };
        QList<Vertical> verticals;
        for (const report::DisplayItem &item : doc.pages.front().items) {
            if (item.kind == report::ItemKind::Line && item.line.dx() == 0)
                verticals.append({item.line.x1(), std::min(item.line.y1(), item.line.y2()), std::max(item.line.y1(), item.line.y2())});
            if (item.kind == report::ItemKind::Rect) {
                verticals.append({item.rect.left(), item.rect.top(), item.rect.bottom()});
                verticals.append({item.rect.right(), item.rect.top(), item.rect.bottom()});
            }
        }
        int headings = 0;
        for (const report::DisplayItem &item : doc.pages.front().items) {
            if (!item.element.endsWith(QLatin1String("_LineHead")) && !item.element.endsWith(QLatin1String("_AccHead"))) continue;
            ++headings;
            EXPECT_TRUE(report::TextFitsBox(item)) << item.element.toStdString();
            for (const Vertical &v : verticals)
                if (v.top < item.rect.bottom() && item.rect.top() < v.bottom) {
                    EXPECT_FALSE(v.x > item.rect.left() - 0.5 && v.x < item.rect.right() + 0.5)
                        << item.element.toStdString() << " crosses the line at " << v.x;
                }
        }
        EXPECT_GE(headings, 2);
    }
}

// The liabilities pages of a partnership and a sole establishment print no premiums, reserves and
// results carried forward: their 790 is the sum of the lines they print, as on the screen, and leaves
// those amounts out (the partners' 50 is on no line of the sole establishment's form either).
TEST(BalanceSheet, SmallBusinessTotalAddsOnlyThePrintedLines) {
    static constexpr SheetAccount kHiddenLines[] = {{"1011", "101", -1000}, {"1021", "102", -300}, {"1101", "", -400},
                                                    {"1211", "121", -100},  {"4551", "455", -50},  {"1511", "151", -70},
                                                    {"5301", "530", 1920}};
    for (const auto &[type, page] : {std::pair{'B', "TFA11_2"}, std::pair{'A', "TFF11_2"}}) {
        SCOPED_TRACE(type);
        SheetCompany co{QLatin1Char(type)};
        const auto screen = OpenedSheet(co, kHiddenLines, 1);
        const report::FieldMap f = co.Print(page);
        for (int column : {1, 2}) {
            double printed = 0;
            for (const char *line : {"141", "150", "160", "450", "730"})
                if (f.find(C(line, column))) printed += f.value(C(line, column));
            const double expected = type == 'A' ? 1070 : 1120;
            EXPECT_DOUBLE_EQ(printed, expected) << column;
            EXPECT_DOUBLE_EQ(f.value(C("790", column)), expected) << column;
            EXPECT_EQ(screen->v(C("790", column)), expected) << column;
        }
    }
}
