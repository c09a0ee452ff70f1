// The statement-16 screen and the two statement-16 declaration pages read the same records: after
// the screen's first opening over a trial balance where every design account has its own amount in
// each year, every line of the pages equals the line the screen shows.
#include <gtest/gtest.h>

#include <set>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch16.h"
#include "support/scripted_prompts.h"
#include "support/amounts.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

constexpr int kYear = DeclarationCompany::kYear;

struct Pair {
    const char *page;
    bool amount;  // an amount line (the declaration year) or a cell line (the year before)
    int line;
    const char *code;
};

// The page lines and the screen cells that show the same line.
const Pair kPairs[] = {
    {"SH16P1", true, 1, "CH16_200_1"},   {"SH16P1", true, 2, "CH16_210_1"},   {"SH16P1", true, 3, "CH16_220_1"},
    {"SH16P1", true, 4, "CH16_230_1"},   {"SH16P1", true, 7, "CH16_240_2"},   {"SH16P1", true, 8, "CH16_250_1"},
    {"SH16P1", true, 9, "CH16_260_1"},   {"SH16P1", true, 11, "CH16_280_1"},  {"SH16P1", true, 14, "CH16_290_2"},
    {"SH16P1", true, 15, "CH16_300_2"},  {"SH16P1", true, 16, "CH16_310_2"},  {"SH16P1", true, 17, "CH16_320_1"},
    {"SH16P1", true, 18, "CH16_330_1"},  {"SH16P1", true, 22, "CH16_370_1"},  {"SH16P1", true, 27, "CH16_415_1"},
    {"SH16P1", true, 28, "CH16_420_1"},  {"SH16P1", true, 39, "CH16_430_2"},  {"SH16P1", true, 40, "CH16_440_1"},
    {"SH16P1", true, 41, "CH16_450_1"},  {"SH16P1", true, 54, "CH16_520_2"},  {"SH16P1", true, 55, "CH16_530_1"},
    {"SH16P1", true, 56, "CH16_533_1"},  {"SH16P1", true, 57, "CH16_540_1"},  {"SH16P1", true, 58, "CH16_550_1"},
    {"SH16P1", true, 61, "CH16_560_2"},  {"SH16P1", true, 62, "CH16_570_1"},  {"SH16P1", true, 63, "CH16_580_1"},
    {"SH16P1", true, 64, "CH16_590_2"},  {"SH16P1", true, 68, "CH16_600_2"},  {"SH16P1", false, 1501, "CH16_200_3"},
    {"SH16P1", false, 1506, "CH16_240_3"}, {"SH16P1", false, 1507, "CH16_250_3"}, {"SH16P1", false, 1508, "CH16_260_3"},
    {"SH16P1", false, 1512, "CH16_290_3"}, {"SH16P1", false, 1514, "CH16_300_3"}, {"SH16P1", false, 1516, "CH16_310_3"},
    {"SH16P1", false, 1531, "CH16_430_3"}, {"SH16P1", false, 1544, "CH16_520_3"}, {"SH16P1", false, 1549, "CH16_560_3"},
    {"SH16P1", false, 1553, "CH16_590_3"}, {"SH16P1", false, 1555, "CH16_600_3"},
    {"SH16P2", true, 69, "CH16_610_1"},  {"SH16P2", true, 71, "CH16_630_1"},  {"SH16P2", true, 73, "CH16_640_2"},
    {"SH16P2", true, 75, "CH16_650_2"},  {"SH16P2", true, 76, "CH16_660_1"},  {"SH16P2", true, 90, "CH16_740_2"},
    {"SH16P2", true, 91, "CH16_750_1"},  {"SH16P2", true, 103, "CH16_820_2"}, {"SH16P2", true, 104, "CH16_830_2"},
    {"SH16P2", true, 105, "CH16_840_1"}, {"SH16P2", true, 106, "CH16_850_1"}, {"SH16P2", true, 109, "CH16_870_2"},
    {"SH16P2", true, 110, "CH16_880_1"}, {"SH16P2", true, 111, "CH16_890_1"}, {"SH16P2", true, 112, "CH16_900_2"},
    {"SH16P2", true, 114, "CH16_920_1"}, {"SH16P2", true, 121, "CH16_940_2"}, {"SH16P2", true, 122, "CH16_950_2"},
    {"SH16P2", true, 123, "CH16_960_2"}, {"SH16P2", false, 1502, "CH16_610_3"}, {"SH16P2", false, 1507, "CH16_640_3"},
    {"SH16P2", false, 1508, "CH16_650_3"}, {"SH16P2", false, 1518, "CH16_740_3"}, {"SH16P2", false, 1526, "CH16_820_3"},
    {"SH16P2", false, 1527, "CH16_830_3"}, {"SH16P2", false, 1528, "CH16_840_3"}, {"SH16P2", false, 1532, "CH16_870_3"},
    {"SH16P2", false, 1533, "CH16_880_3"}, {"SH16P2", false, 1536, "CH16_900_3"}, {"SH16P2", false, 1538, "CH16_920_3"},
    {"SH16P2", false, 1540, "CH16_940_3"}, {"SH16P2", false, 1541, "CH16_950_3"}, {"SH16P2", false, 1542, "CH16_960_3"},
};

double PageValue(Attached_Form aPage, bool aAmount, int aLine) {
    if (aAmount) {
        const FCList lines = aPage.Get_FC();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines.Get_Item(i).Get_Int_Line_No() == aLine) return lines.Get_Item(i).Get_Submitted_AMT();
    } else {
        const FCGList cells = aPage.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aLine) return cells.Get_Item(i).Get_Cell_Value().toDouble();
    }
    ADD_FAILURE() << "no line " << aLine;
    return -1;
}

TEST(Statement16ScreenAndPages, ReadTheSameCells) {
    zel::test::scriptedPrompts();
    DeclarationCompany c;
    // Every account of a design list with its own balance in each year, on the side of its line's rule;
    // line 920 with a loss attached, so the sign of its sum shows.
    std::set<QString> seen;
    int n = 0;
    for (const ResultLine &line : Statement16Lines()) {
        if (line.Kind != ResultLine::DB && line.Kind != ResultLine::CR) continue;
        QStringList accounts = QString::fromUtf8(line.List).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (line.PreviousList) accounts += QString::fromUtf8(line.PreviousList).split(QLatin1Char(','));
        for (const QString &account : accounts) {
            // An entry taken out of its list ("-613") reads the row of an account listed elsewhere.
            if (account.startsWith(kLessMark) || !seen.insert(account).second) continue;
            const double a = 10 * ++n, p = 7 * n + 3;
            if (line.Kind == ResultLine::DB) c.AddBalPrt(kYear, account, {a, 0, a, 0, p, 0, p, 0});
            else c.AddBalPrt(kYear, account, {0, a, 0, a, 0, p, 0, p});
        }
    }
    // 6871: a row of its own, apart from 687, which line 860 reads.
    c.AddBalPrt(kYear, QStringLiteral("6871"), {300, 0, 300, 0, 200, 0, 200, 0});
    c.AddCell(QStringLiteral("CH16_920_1"), kYear, 0, QString(), QString(), true, QStringLiteral("6871"));
    c.AddCell(QStringLiteral("CH16_920_3"), kYear, 0, QString(), QString(), true, QStringLiteral("6871"));

    auto cells = ScreenCells::Headless(TFOV_CH16::Declaration(), CellContext(c.ws()).WithWorkingYear(kYear));
    EXPECT_EQ(cells->v(QStringLiteral("CH16_920_1")), -300.0);

    auto doc = LoadDeclarationTemplate();
    PageRun run(c, *doc);
    for (const char *code : {"SH16P1", "SH16P2"}) {
        const PageWriter *w = FindPageWriter(QString::fromLatin1(code));
        ASSERT_TRUE(w) << code;
        w->Write(run.ctx(), PageOf(*doc, QString::fromLatin1(code)));
    }
    for (const Pair &p : kPairs) {
        SCOPED_TRACE(p.code);
        EXPECT_EQ(PageValue(PageOf(*doc, QString::fromLatin1(p.page)), p.amount, p.line), cells->v(QLatin1String(p.code)));
    }
    EXPECT_NE(cells->v(QStringLiteral("CH16_960_2")), 0.0);
    EXPECT_NE(cells->v(QStringLiteral("CH16_960_3")), 0.0);
}

}  // namespace
