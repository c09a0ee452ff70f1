// The balance sheet of every family's form, walked one account at a time: each balance-sheet account of
// the template chart, numbered one digit below as the family numbers it, on the debit side and then on
// the credit side, balanced by a revenue account (the result of the year on line 130). Its screen,
// opened headless over the rolled-up trial balance, must show the account on one line at most and
// balance (600 = 790); an account the form has no line for is listed below with the reason.
#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accounts/balance_rollups.h"
#include "core/tables/company_tables.h"
#include "core/tables/seed_data.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch11.h"

using namespace zel;
using namespace zel::test;

namespace {

constexpr int kYear = DeclarationCompany::kYear;

bool PreviousYearKind(CellDefaultKind aKind) {
    return aKind == CellDefaultKind::PreviousYearDB || aKind == CellDefaultKind::PreviousYearCR ||
           aKind == CellDefaultKind::PreviousYearDBOnly || aKind == CellDefaultKind::PreviousYearCROnly;
}

// A walked account: the company's code, its template account.
struct Walked {
    QString Code, Template;
};

// The capital company numbers on the template chart; a partnership (and a sole establishment or a
// lump-sum taxpayer) numbers its partners, reserves, provisions and long-term debts under codes of its
// own. 287, the depreciation of revaluation differences, has no template account.
std::vector<Walked> BalanceSheetAccounts(bool aPartnershipNumbering) {
    static const QHash<QString, QString> capital = {{"451DB", "4511"}, {"451CR", "4512"}};
    static const QHash<QString, QString> partnership = {
        {"451DB", "4501"}, {"451CR", "4502"}, {"119", "1101"}, {"151", "1501"}, {"168", "1601"}};
    std::vector<Walked> all;
    for (const ChartTemplateRow &row : ChartTemplateRows()) {
        const QString t = row.code;
        if (t.isEmpty() || t[0] < QLatin1Char('1') || t[0] > QLatin1Char('5')) continue;
        const QHash<QString, QString> &own = aPartnershipNumbering ? partnership : capital;
        all.push_back({own.value(t, t + QLatin1Char('1')), t});
    }
    all.push_back({QStringLiteral("2871"), QString()});
    return all;
}

struct Form {
    const char *Name;
    QChar Type;
    ScreenDeclaration (*Declaration)();
};

const Form kForms[] = {
    {"Capital", QLatin1Char('C'), &TFOV_CH11::Declaration},     {"Holding", QLatin1Char('H'), &TFOV_CH11::Declaration},
    {"Partnership", QLatin1Char('B'), &TFOV_A11::Declaration}, {"LumpSum", QLatin1Char('M'), &TFOV_A11::Declaration},
    {"Sole", QLatin1Char('A'), &TFOV_A11::Declaration},
};

bool Abm(QChar aType) { return aType != QLatin1Char('C') && aType != QLatin1Char('H'); }

// The accounts no line of a form carries, on both sides unless the side is named: "<template> [debit|credit]".
std::map<std::string, std::string> OnNoLine(QChar aType) {
    std::map<std::string, std::string> kept = {
        {"181", "branch links: the form has no line for them"},
        {"186", "branch links"},
        {"187", "branch links"},
        // Alone, the provision exceeds the receivables it reduces (none): line 519 cannot take it.
        {"496 credit", "a provision beyond the gross of line 519 would turn its net negative"},
    };
    if (!Abm(aType)) return kept;
    kept.insert({
        {"121", "retained results: the partnership form does not show line 650 (120)"},
        {"125", "retained results, as 121"},
        {"130", "retained results, as 121"},
        {"102", "premiums: the partnership form does not show line 620"},
        {"111", "reserves: the partnership form does not show line 640"},
        {"112", "reserves, as 111"},
        {"119", "reserves, as 111"},
    });
    // The sole establishment's form nets every line, 270 with 287 among them.
    if (aType != QLatin1Char('A'))
        kept.emplace("", "287, the depreciation of revaluation differences: column 2 of line 400 is not on the form");
    if (aType == QLatin1Char('A'))
        kept.insert({
            {"451DB", "the owner's accounts: a sole establishment's form has no partners' lines 500 and 710"},
            {"451CR", "the owner's accounts, as 451DB"},
            {"453", "the owner's accounts, as 451DB"},
            {"455", "the owner's accounts, as 451DB"},
            {"459", "the owner's accounts, as 451DB"},
            {"495", "the provisions of line 500, which a sole establishment's form does not have"},
        });
    return kept;
}

// A company of the form's type whose trial balance is one account and the revenue that balances it.
class Walk {
public:
    explicit Walk(const Form &aForm) : m_type(aForm.Type), m_declaration(aForm.Declaration()) {
        company.ws().ComboInfo = QString::number(kYear);
        company.ws().FCompanyType = aForm.Type;
        m_cells = ScreenCells::Headless(m_declaration, CellContext(company.ws()).WithWorkingYear(kYear));
        const QStringList hidden = Statement11HiddenCells(aForm.Type);
        for (const CellDeclaration *cell : m_declaration.AllCells()) {
            if (!cell->Account || !cell->GenericDefault || PreviousYearKind(*cell->GenericDefault)) continue;
            // Line 130 carries the balancing revenue.
            if (cell->Code == QLatin1String("CH11_130_1")) continue;
            (hidden.contains(cell->Code) ? m_hidden : m_lines) << cell->Code;
        }
    }

    void Only(const Walked &aAccount, bool aCredit, double aAmount) {
        TTableBalance &b = *company.ws().TableBalance;
        b.SetOrderPrimary();
        while (b.HasRecords()) b.deleteRecord();
        const double debit = aCredit ? 0 : aAmount, credit = aCredit ? aAmount : 0;
        b.AddRecord(aAccount.Code, credit, debit, debit, credit, 1, kYear, 0.0, 0.0, 0.0, 0.0, QString(), false,
                    aAccount.Template);
        b.AddRecord(QStringLiteral("7011"), debit, credit, credit, debit, 2, kYear, 0.0, 0.0, 0.0, 0.0, QString(), false,
                    QStringLiteral("701"));
        ASSERT_TRUE(PrepareBalanceToBePrinted(company.ws(), kYear));
        m_cells->LoadAll();
        m_cells->Recalculate();
    }

    // The lines of the working year that show an amount: their cells less the column.
    std::set<QString> Showing() const {
        std::set<QString> lines;
        for (const QString &code : m_lines)
            if (m_cells->v(code) != ScreenAmount()) lines.insert(code.left(code.lastIndexOf(QLatin1Char('_'))));
        return lines;
    }
    bool HiddenShowing() const {
        for (const QString &code : m_hidden)
            if (m_cells->v(code) != ScreenAmount()) return true;
        return false;
    }
    ScreenAmount AssetsLessLiabilities() const {
        return m_cells->v(QStringLiteral("CH11_600_3")) - m_cells->v(QStringLiteral("CH11_790_1"));
    }

    DeclarationCompany company;

private:
    QChar m_type;
    ScreenDeclaration m_declaration;
    std::unique_ptr<ScreenCells> m_cells;
    QStringList m_lines, m_hidden;
};

class BalanceSheetWalk : public ::testing::TestWithParam<Form> {};

}  // namespace

TEST_P(BalanceSheetWalk, EveryAccountOnOneLineAndTheSheetBalances) {
    const Form &form = GetParam();
    Walk walk(form);
    const std::map<std::string, std::string> kept = OnNoLine(form.Type);
    std::set<std::string> onNoLine;
    for (const Walked &account : BalanceSheetAccounts(Abm(form.Type))) {
        for (const bool credit : {false, true}) {
            walk.Only(account, credit, 1000);
            const std::string what = account.Code.toStdString() + (credit ? " credit" : " debit");
            const std::set<QString> lines = walk.Showing();
            if (lines.size() > 1) {
                std::string on;
                for (const QString &l : lines) on += " " + l.toStdString();
                ADD_FAILURE() << what << ": on" << on;
            }
            const ScreenAmount difference = walk.AssetsLessLiabilities();
            if (difference == ScreenAmount()) {
                EXPECT_FALSE(walk.HiddenShowing()) << what << ": on a line the form does not show, yet counted";
                continue;
            }
            // On no line: then the sheet is out by the account's own amount, and no line shows it.
            EXPECT_EQ(Abs(difference), ScreenAmount(TAmount::fromInt(1000))) << what;
            EXPECT_TRUE(lines.empty()) << what << ": on a line, yet the sheet does not balance";
            const std::string side = account.Template.toStdString() + (credit ? " credit" : " debit");
            onNoLine.insert(kept.count(side) ? side : account.Template.toStdString());
            if (!kept.count(side) && !kept.count(account.Template.toStdString()))
                ADD_FAILURE() << what << ": on no line of the balance sheet";
        }
    }
    for (const auto &[account, why] : kept)
        if (!onNoLine.count(account)) ADD_FAILURE() << "kept account on no line no longer found: " << account << " (" << why << ")";
}

INSTANTIATE_TEST_SUITE_P(Forms, BalanceSheetWalk, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<Form> &aInfo) { return std::string(aInfo.param.Name); });
