// The cell model on a fixture company: what a cell reads, shows and stores as the user enters,
// types and leaves it, the account cell's popup items, and the engine's routines that take a cell.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "cell_fixture.h"
#include "statements/cells/cell_model.h"
#include "statements/cells/value_engine.h"
#include "support/amounts.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;
using Kind = TTasarihLocationType;

namespace {

// The full text of the prompt that a refused date raises. The dates case compares the recorded
// prompts with it as whole strings, so a change to the cell's wording has to be made here too.
const QString kInvalidDate = QStringLiteral("تاريح غير صالح");

// A screen's worth of cells over one company.
class CellModelTest : public ::testing::Test {
public:
    // Public, because the lambdas in kEdgeCases are not members of the fixture and reach the
    // company through the reference they get. It stands before the cells so that it is destroyed
    // after them: their contexts keep following its workspace.
    CellCompany c;
    // Held by pointer so that the references Load hands out stay valid when a later Load makes the
    // vector grow.
    std::vector<std::unique_ptr<CellModel>> cells;

    // The order of the calls matters. The kind comes before the location because a sum cell takes
    // an empty location that another kind would refuse. aDesign runs before Loaded so that the
    // flags, account list and handlers it sets are in place when the record is read and the
    // default event fires. Company cells get the partner context too; it comes into play once a
    // design calls SetForPartnters.
    CellModel &Load(const QString &aName, Kind aKind, const std::function<void(CellModel &)> &aDesign = {}) {
        cells.push_back(std::make_unique<CellModel>(c.partnerContext()));
        CellModel &cell = *cells.back();
        cell.SetName(aName);
        cell.SetLocationType(aKind);
        cell.SetLocation(aName);
        if (aDesign) aDesign(cell);
        cell.Loaded();
        return cell;
    }
    // An account cell is an amount cell with the account flag and a design list. Both go in before
    // Loaded, which writes the list into OLDACCOUNT of the working year's record, joined with
    // CRLF.
    CellModel &Account(const QString &aName, const QStringList &aLines) {
        return Load(aName, Kind::tshAmount, [&](CellModel &cell) {
            cell.SetIsAccountType(true);
            cell.SetAccountCode(aLines);
        });
    }
    // One field of the company record (code, year), "<none>" without one.
    QString Field(const QString &aCode, const char *aField, int aYear = CellCompany::kYear) {
        return c.Raw(QStringLiteral("SELECT CAST(IFNULL(%1, '') AS TEXT) FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1")
                         .arg(qstrcmp(aField, "AMOUNT") == 0 ? QStringLiteral("(AMOUNT / 10000.0)") : QString::fromLatin1(aField)),
                     {aCode, aYear});
    }
    // The user types a text into a cell and leaves it.
    static CellModel::ExitResult Type(CellModel &aCell, const QString &aText) {
        // The result of KeyPress is ignored and EditText then sets the whole text, so characters
        // the key filter drops still reach the cell, such as the commas of "922,337,203,685,478"
        // or the e of "1e300". An empty aText presses no key at all; the change then comes from
        // EditText alone.
        aCell.Enter();
        for (const QChar ch : aText) aCell.KeyPress(ch);
        aCell.EditText(aText);
        return aCell.Exit();
    }
};

// ---- the edge cases of the cell, one table ----

struct EdgeCase {
    // Also becomes part of the test's name, once characters other than letters and digits are
    // replaced.
    const char *name;
    std::function<void(CellModelTest &)> run;
};

// An entry of the table runs as a test of its own with a new fixture, so the records it writes are
// not there for the next entry.
class CellModelEdgeCases : public CellModelTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CellModelEdgeCases, Holds) { GetParam().run(*this); }

const EdgeCase kEdgeCases[] = {
    {"tabbing through an amount cell stores nothing: amount and flag stay as they were, on any kind",
     [](CellModelTest &t) {
         const std::pair<const char *, Kind> kinds[] = {{"CH12_1_1", Kind::tshAmount},
                                                        {"CH14_1_1", Kind::tshPostiveAmount},
                                                        {"CH20_7_1", Kind::tshInteger},
                                                        {"CH20_7_2", Kind::tshPercentageDec}};
         for (const auto &[code, kind] : kinds) {
             SCOPED_TRACE(code);
             t.c.AddCell(QLatin1String(code), 2023, {}, false, {}, 500.55);
             // The record holds 500.55 while a whole-number cell shows 501. If leaving stored the
             // shown text, merely tabbing through would change the amount.
             CellModel &cell = t.Load(QLatin1String(code), kind);
             cell.Enter();
             // A Shift press on its own, as when tabbing backwards, must not pass for an edit.
             cell.KeyDown(Qt::Key_Shift, Qt::ShiftModifier);
             EXPECT_EQ(cell.Exit(), CellModel::ExitResult::Left);
             EXPECT_EQ(t.Field(QLatin1String(code), "ISOVERRIDEN"), QStringLiteral("0"));
             EXPECT_EQ(t.Field(QLatin1String(code), "AMOUNT"), QStringLiteral("500.55"));
             EXPECT_FALSE(cell.IsBlue());
             // It reads back the amount it holds, cents kept, while it shows it whole.
             EXPECT_EQ(cell.AmountValue(), Amt(500.55));
             EXPECT_FALSE(t.Load(QLatin1String(code), kind).IsBlue());
         }
     }},
    {"a typed amount with cents is stored with them, overridden, and reads back exactly", [](CellModelTest &t) {
         CellModel &cell = t.Load(QStringLiteral("CH12_1_3"), Kind::tshAmount);
         // Load has created the record with a zero amount. The typed 10000.55 is stored as it is,
         // while the shown text is rounded up to 10,001.
         CellModelTest::Type(cell, QStringLiteral("10000.55"));
         EXPECT_EQ(cell.Text(), QStringLiteral("10,001"));
         EXPECT_EQ(t.Field(QStringLiteral("CH12_1_3"), "AMOUNT"), QStringLiteral("10000.55"));
         EXPECT_EQ(t.Field(QStringLiteral("CH12_1_3"), "ISOVERRIDEN"), QStringLiteral("1"));
         EXPECT_EQ(cell.AmountValue(), Amt(10000.55));
         // Entered and left again without a change: nothing more is written.
         t.c.Raw(QStringLiteral("UPDATE AccComponents SET ISOVERRIDEN = 0 WHERE CODE = 'CH12_1_3'"));
         // The flag was lowered behind the cell's back, so a store by this visit would show as a 1
         // again. Taking the difference between the shown 10,001 and the stored 10000.55 for a
         // change would cause just that.
         cell.Enter();
         cell.Exit();
         EXPECT_EQ(t.Field(QStringLiteral("CH12_1_3"), "ISOVERRIDEN"), QStringLiteral("0"));
         EXPECT_EQ(t.Load(QStringLiteral("CH12_1_3"), Kind::tshAmount).AmountValue(), Amt(10000.55));
     }},
    {"a changed amount turns blue at once", [](CellModelTest &t) {
         CellModel &cell = t.Load(QStringLiteral("CH12_1_2"), Kind::tshAmount);
         CellModelTest::Type(cell, QStringLiteral("1250"));
         // Nothing is loaded again between the edit and this check: leaving the cell sets the
         // colour, unlike SetIdentifValue, which stores an override without turning the cell blue.
         EXPECT_TRUE(cell.IsBlue());
         EXPECT_EQ(cell.Text(), QStringLiteral("1,250"));
         EXPECT_EQ(t.Field(QStringLiteral("CH12_1_2"), "AMOUNT"), QStringLiteral("1250.0"));
     }},
    {"an account cell edited in an earlier visit opens in its design colour", [](CellModelTest &t) {
         t.c.AddCell(QStringLiteral("CH11_220_1"), 2023, QStringLiteral("22"), true, QStringLiteral("282"));
         // The record carries the design list 22 in OLDACCOUNT, the user's 282 in NEWACCOUNT and a
         // raised override flag. On an account cell that flag does not colour the cell at loading.
         // The cell is read-only because its list is changed through the popup items and not by
         // typing.
         CellModel &cell = t.Account(QStringLiteral("CH11_220_1"), {"22"});
         EXPECT_FALSE(cell.IsBlue());
         EXPECT_TRUE(cell.ReadOnly());
         // The reset item leaves it blue.
         cell.Enter();
         cell.ResetItemClick();
         EXPECT_TRUE(cell.IsBlue());
         // Colour and flag part here: the record is back on its design list although the cell is
         // still blue.
         EXPECT_EQ(t.Field(QStringLiteral("CH11_220_1"), "ISOVERRIDEN"), QStringLiteral("0"));
     }},
    {"a text cell is stored only when its text changed", [](CellModelTest &t) {
         CellModel &cell = t.Load(QStringLiteral("CH1_5_1"), Kind::tshIdentif);
         EXPECT_TRUE(cell.SingleBorder());
         // SetText is the program's own write and not a user's edit. The visit starts from this
         // text, so leaving finds no difference and stores neither the text nor the flag.
         cell.SetText(QStringLiteral("written by the screen"));
         cell.Enter();
         cell.Exit();
         EXPECT_EQ(t.Field(QStringLiteral("CH1_5_1"), "IDENTIF"), QString());
         EXPECT_EQ(t.Field(QStringLiteral("CH1_5_1"), "ISOVERRIDEN"), QStringLiteral("0"));
         // A caret move changes no text.
         cell.Enter();
         cell.KeyDown(Qt::Key_Left, Qt::NoModifier);
         cell.Exit();
         EXPECT_EQ(t.Field(QStringLiteral("CH1_5_1"), "IDENTIF"), QString());
         EXPECT_EQ(t.Field(QStringLiteral("CH1_5_1"), "ISOVERRIDEN"), QStringLiteral("0"));
         // A change made in the control without a key (its menu's paste, a drop) is stored.
         cell.Enter();
         // No KeyPress or KeyDown comes before this, so the decision to store cannot rest on keys.
         // The changed text alone is enough, and it raises the override flag.
         cell.EditText(QStringLiteral("pasted from the menu"));
         cell.Exit();
         EXPECT_EQ(t.Field(QStringLiteral("CH1_5_1"), "IDENTIF"), QStringLiteral("pasted from the menu"));
         EXPECT_EQ(t.Field(QStringLiteral("CH1_5_1"), "ISOVERRIDEN"), QStringLiteral("1"));
     }},
    {"dates: real calendar dates from 1900 to 2080 stored, others refused once with the focus kept",
     [](CellModelTest &t) {
         struct Date {
             const char *typed;
             bool accepted;
         };
         // 2024 is a leap year and 2023 is not, so 29/02 passes in the one and fails in the other.
         // The half-filled "1 /  /20  " is refused, unlike the wholly empty mask further down.
         // 31/12/1899 is one day before the first accepted date.
         const Date dates[] = {{"31/12/2080", true},  {"29/02/2024", true},  {"01/01/1900", true},
                               {"01/13/2020", false}, {"32/01/2020", false}, {"31/02/2020", false},
                               {"29/02/2023", false}, {"00/01/2020", false}, {"01/00/2020", false},
                               {"1 /  /20  ", false}, {"31/12/2081", false}, {"31/12/1899", false}};
         int n = 0;
         for (const Date &d : dates) {
             SCOPED_TRACE(d.typed);
             const QString code = QStringLiteral("CH1_9_%1").arg(++n);
             int exits = 0;
             // A new code per date keeps a stored date from showing up in the next cell. OnExit
             // must not run for a refused date, because the user has not left the cell. The c
             // inside these lambdas is the cell, not the company.
             CellModel &cell = t.Load(code, Kind::tshDate, [&](CellModel &c) { c.OnExit = [&](CellModel &) { ++exits; }; });
             EXPECT_EQ(cell.Text(), QStringLiteral("  /  /    "));
             scriptedPrompts().clear();
             const auto result = CellModelTest::Type(cell, QString::fromUtf8(d.typed));
             EXPECT_EQ(result, d.accepted ? CellModel::ExitResult::Left : CellModel::ExitResult::Refused);
             EXPECT_EQ(exits, d.accepted ? 1 : 0);
             // The lists are compared as a whole, so a second prompt for the same date fails the
             // test just as a missing one does.
             EXPECT_EQ(scriptedPrompts().texts(), d.accepted ? QStringList() : QStringList{kInvalidDate});
             EXPECT_EQ(t.Field(code, "IDENTIF"), d.accepted ? QString::fromUtf8(d.typed) : QString());
         }
         // A date cleared to the empty mask is accepted and stored as it stands.
         CellModel &empty = t.Load(QStringLiteral("CH1_9_99"), Kind::tshDate);
         // A real date is stored first, because clearing a cell that is already empty would be no
         // change and would leave nothing to check.
         CellModelTest::Type(empty, QStringLiteral("01/01/2020"));
         scriptedPrompts().clear();
         // The underscores are the mask's blanks as the control shows them. The cell turns them
         // into spaces, and that is the form the record gets.
         EXPECT_EQ(CellModelTest::Type(empty, QStringLiteral("__/__/____")), CellModel::ExitResult::Left);
         EXPECT_TRUE(scriptedPrompts().texts().isEmpty());
         EXPECT_EQ(t.Field(QStringLiteral("CH1_9_99"), "IDENTIF"), QStringLiteral("  /  /    "));
     }},
    {"(1,250) pasted into an amount cell and left stores -1250", [](CellModelTest &t) {
         CellModel &cell = t.Load(QStringLiteral("CH12_3_1"), Kind::tshAmount);
         cell.Enter();
         // KeyDown pastes nothing itself. It reports the action, and the caller then passes the
         // clipboard text and the selection to Paste.
         EXPECT_EQ(cell.KeyDown(Qt::Key_V, Qt::ControlModifier), CellModel::KeyAction::Paste);
         cell.Paste(QStringLiteral("(1,250)"), 0, int(cell.Text().size()));  // over the whole text, selected on entry
         EXPECT_EQ(cell.Text(), QStringLiteral("(1,250)"));
         cell.Exit();
         // Parentheses are read as a minus sign and the comma as a thousands separator, so
         // "(1,250)" becomes -1250. The same form is used to show the amount afterwards.
         EXPECT_EQ(t.Field(QStringLiteral("CH12_3_1"), "AMOUNT"), QStringLiteral("-1250.0"));
         EXPECT_EQ(cell.Text(), QStringLiteral("(1,250)"));
         EXPECT_EQ(cell.FAmountValue(), Amt(-1250));
     }},
    {"an integer cell holding 0 shows 0, then an empty text after a visit", [](CellModelTest &t) {
         CellModel &cell = t.Load(QStringLiteral("CH20_1_1"), Kind::tshInteger);
         EXPECT_EQ(cell.Text(), QStringLiteral("0"));
         cell.Enter();
         // Entering clears a shown zero, and leaving without a change does not bring it back. An
         // empty text in an integer cell can therefore go with a stored 0.
         EXPECT_EQ(cell.Text(), QString());
         cell.Exit();
         EXPECT_EQ(cell.Text(), QString());
     }},
    {"a yearless cell shows one value in every year", [](CellModelTest &t) {
         auto yearless = [](CellModel &c) { c.SetIsValueToBeStored(true); };
         // The flag makes the key yearless. This visit finds no record, creates one under the
         // working year 2023 and stores 77 there.
         CellModelTest::Type(t.Load(QStringLiteral("CH35_1_1"), Kind::tshAmount, yearless), QStringLiteral("77"));
         // The working year is read from ComboInfo. The next cell is loaded in 2025 and must find
         // the 2023 record without creating another; a second record would show as a second year
         // in the group_concat below.
         t.c.ws().ComboInfo = QStringLiteral("2025");
         CellModel &later = t.Load(QStringLiteral("CH35_1_1"), Kind::tshAmount, yearless);
         EXPECT_EQ(later.Text(), QStringLiteral("77"));
         EXPECT_EQ(t.c.Raw(QStringLiteral("SELECT group_concat(YEAR) FROM AccComponents WHERE CODE = 'CH35_1_1'")),
                   QStringLiteral("2023"));
     }},
    {"CH35 cells show four decimals whatever the case, other cells whole numbers", [](CellModelTest &t) {
         const std::pair<const char *, const char *> shown[] = {
             {"CH35_2_1", "12.5000"}, {"ch35_2_2", "12.5000"}, {"Ch35_2_3", "12.5000"}, {"CH12_2_9", "13"}};
         for (const auto &[name, text] : shown) {
             SCOPED_TRACE(name);
             CellModel &cell = t.Load(QString::fromUtf8(name), Kind::tshAmount);
             // SetAmountValue shows and stores in one step and leaves the override flag alone,
             // which sets it apart from typing. 12.5 is shown as "12.5000" in a CH35 cell and
             // rounded to "13" in the CH12 one.
             cell.SetAmountValue(Amt(12.5));
             EXPECT_EQ(cell.Text(), QString::fromUtf8(text));
             // Stored, overridden flag untouched.
             EXPECT_EQ(t.Field(CellCode(QString::fromUtf8(name)), "AMOUNT"), QStringLiteral("12.5"));
             EXPECT_EQ(t.Field(CellCode(QString::fromUtf8(name)), "ISOVERRIDEN"), QStringLiteral("0"));
         }
     }},
    {"the edit-list item on a missing record creates it without a dialog", [](CellModelTest &t) {
         CellModel &cell = t.Account(QStringLiteral("CH11_230_1"), {"23", "24"});
         int dialogs = 0, defaults = 0;
         // This dialog would answer OK with another list. If it opened, the 9 would be stored and
         // the cell would turn blue, so the checks below would fail in more than one place.
         cell.LaunchAccountList = [&](const QString &, const QString &, const QString &) {
             ++dialogs;
             return TStrModal{mrOk, QStringLiteral("9")};
         };
         // Set after Load, so the one call counted comes from the item click and not from Loaded.
         // Loading also created the record, which is why it is deleted next to get the missing
         // case.
         cell.OnGetDefaultValue = [&](CellModel &) { ++defaults; };
         t.c.Raw(QStringLiteral("DELETE FROM AccComponents WHERE CODE = 'CH11_230_1'"));
         cell.Enter();
         cell.EditAccountsItemClick();
         EXPECT_EQ(dialogs, 0);
         EXPECT_EQ(defaults, 1);
         EXPECT_FALSE(cell.IsBlue());
         EXPECT_EQ(t.Field(QStringLiteral("CH11_230_1"), "OLDACCOUNT"), QStringLiteral("23\r\n24"));
         EXPECT_EQ(t.Field(QStringLiteral("CH11_230_1"), "ISOVERRIDEN"), QStringLiteral("0"));
     }},
    {"a record takes the design list of the day", [](CellModelTest &t) {
         t.Account(QStringLiteral("CH11_240_1"), {"22"});
         // The second cell finds the record made with 22 and replaces its list, since no override
         // of the user's protects it.
         t.Account(QStringLiteral("CH11_240_1"), {"282"});
         EXPECT_EQ(t.Field(QStringLiteral("CH11_240_1"), "OLDACCOUNT"), QStringLiteral("282"));
         t.c.ws().ComboInfo = QStringLiteral("2024");
         t.Account(QStringLiteral("CH11_240_1"), {"282"});
         EXPECT_EQ(t.Field(QStringLiteral("CH11_240_1"), "OLDACCOUNT", 2024), QStringLiteral("282"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cell, CellModelEdgeCases, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase> &info) {
                             // The index in front keeps the names unique after the cut to 60
                             // characters. The third entry, for example, becomes
                             // "2_a_changed_amount_turns_blue_at_once".
                             std::string name = std::to_string(info.index) + "_" + info.param.name;
                             // The cast to unsigned char is needed because isalnum is undefined
                             // for negative values, which a plain char can hold.
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name.substr(0, 60);
                         });

// ---- loading, typing, the popup items ----

TEST_F(CellModelTest, LoadingShowsEachKindAndFiresTheDefaultLast) {
    // One record with both an amount and a text, so that the shown text tells which of the two
    // fields a kind reads.
    c.AddCell(QStringLiteral("CH1_1_1"), 2023, {}, false, {}, -1234.5, QStringLiteral("x"));
    struct Case {
        Kind kind;
        const char *text;
        bool readOnly;
    };
    // -1234.5 is shown in parentheses and rounded away from zero to 1,235, even by the positive
    // and integer kinds; the percentage kind keeps the plain number. In a date cell the text x
    // gives way to the empty mask. The sum cell shows the text and is the one read-only case.
    const Case cases[] = {{Kind::tshIdentif, "x", false},         {Kind::tshAmount, "(1,235)", false},
                          {Kind::tshDate, "  /  /    ", false},   {Kind::tshSum, "x", true},
                          {Kind::tshPostiveAmount, "(1,235)", false}, {Kind::tshInteger, "(1,235)", false},
                          {Kind::tshPercentageDec, "-1234.5", false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(int(k.kind));
        QString seenInDefault;
        // The handler notes the text at the moment it fires. That it equals the final text shows
        // the cell was filled before the event, so a handler can overwrite what was loaded.
        CellModel &cell = Load(QStringLiteral("CH1_1_1"), k.kind,
                               [&](CellModel &m) { m.OnGetDefaultValue = [&](CellModel &s) { seenInDefault = s.Text(); }; });
        EXPECT_EQ(cell.Text(), QString::fromUtf8(k.text));
        EXPECT_EQ(seenInDefault, cell.Text());
        EXPECT_EQ(cell.ReadOnly(), k.readOnly);
        EXPECT_EQ(cell.Mask().Source(), k.kind == Kind::tshDate ? kDateMask : QString());
    }
}

TEST_F(CellModelTest, PartnerCellIsStoredUnderThePartnerKey) {
    CellModel &cell = Load(QStringLiteral("F1_3_1"), Kind::tshAmount, [](CellModel &m) { m.SetForPartnters(true); });
    Type(cell, QStringLiteral("40"));
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT PARTNERCODE || '|' || YEAR || '|' || (AMOUNT / 10000.0) || '|' || ISOVERRIDEN "
                                   "FROM PartnersAccCompnts WHERE CODE = 'F1_3_1'")),
              QStringLiteral("P1|2023|40.0|1"));
    EXPECT_EQ(Field(QStringLiteral("F1_3_1"), "AMOUNT"), QStringLiteral("<none>"));
}

TEST_F(CellModelTest, EmptyLocationIsRefusedExceptOnASumCell) {
    // Built by hand and not through Load, because the location is set here before the kind and
    // Loaded has to wait until the location is empty.
    CellModel cell(c.context());
    cell.SetLocation(QStringLiteral("ch12_1_1"));
    EXPECT_EQ(cell.Location(), QStringLiteral("CH12_1_1"));
    EXPECT_FALSE(cell.SetLocation(QString()));
    EXPECT_EQ(cell.Location(), QStringLiteral("CH12_1_1"));
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{QStringLiteral("Location must not be empty!")});

    scriptedPrompts().clear();
    cell.SetLocationType(Kind::tshSum);
    EXPECT_TRUE(cell.SetLocation(QString()));
    EXPECT_TRUE(scriptedPrompts().texts().isEmpty());
    // A total without a code exists on screen only.
    cell.Loaded();
    // With an empty location Loaded creates no record and SetAmountValue changes the text alone.
    // The earlier CH12_1_1 left no record either, since setting a location does not create one.
    cell.SetAmountValue(Amt(15));
    EXPECT_EQ(cell.Text(), QStringLiteral("15"));
    EXPECT_EQ(c.Count(QStringLiteral("AccComponents")), 0);
}

TEST_F(CellModelTest, KeyFilterOfEachKind) {
    // The text includes an Arabic-Indic three, which the amount kinds drop although it is a digit,
    // and a backspace, which has to pass so that the user can correct a text. A null entry below
    // means that the kind lets the whole text through.
    const QString typed = QStringLiteral("12a-.,\u0663 \b");
    const std::pair<Kind, const char *> kept[] = {{Kind::tshAmount, "12-.\b"},
                                                  {Kind::tshPostiveAmount, "12.\b"},
                                                  {Kind::tshInteger, "12\b"},
                                                  {Kind::tshIdentif, nullptr},
                                                  {Kind::tshPercentageDec, nullptr},
                                                  {Kind::tshDate, nullptr}};
    for (const auto &[kind, keep] : kept) {
        SCOPED_TRACE(int(kind));
        CellModel &cell = Load(QStringLiteral("CH12_5_1"), kind);
        cell.Enter();
        QString passed;
        // KeyPress answers whether the character may go in and does not insert it, so the accepted
        // ones are gathered here.
        for (const QChar ch : typed)
            if (cell.KeyPress(ch)) passed += ch;
        EXPECT_EQ(passed, keep ? QString::fromUtf8(keep) : typed);
        EXPECT_TRUE(cell.FModified());
    }
}

TEST_F(CellModelTest, ScreenKeyFilterRunsAfterTheKinds) {
    CellModel &cell = Load(QStringLiteral("CH30_7_2"), Kind::tshIdentif, [](CellModel &m) {
        // 8 is the backspace and 0x16 the character that Ctrl+V sends. A filter that let digits
        // alone through would block correcting and pasting as well.
        m.OnKeyPress = [](CellModel &, QChar ch) { return ch.isDigit() || ch.unicode() == 8 || ch.unicode() == 0x16; };
    });
    cell.Enter();
    QString passed;
    for (const QChar ch : QStringLiteral("1a2\b\x16"))
        if (cell.KeyPress(ch)) passed += ch;
    EXPECT_EQ(passed, QStringLiteral("12\b\x16"));
    // A character the kind drops never reaches the screen's filter.
    int seen = 0;
    CellModel &amount = Load(QStringLiteral("CH30_7_3"), Kind::tshInteger,
                             [&](CellModel &m) { m.OnKeyPress = [&](CellModel &, QChar) { ++seen; return true; }; });
    amount.Enter();
    EXPECT_FALSE(amount.KeyPress(QLatin1Char('a')));
    EXPECT_TRUE(amount.KeyPress(QLatin1Char('1')));
    EXPECT_EQ(seen, 1);
}

TEST_F(CellModelTest, PasteReplacesTheSelectionUnlessReadOnly) {
    CellModel &cell = Load(QStringLiteral("CH12_8_1"), Kind::tshAmount);
    cell.SetText(QStringLiteral("1234"));
    // Paste takes the text, then the start and length of the selection. The "23" of "1234" gives
    // way to "x9", which makes "1x94". The letter gets in because the amount kind's key filter
    // does not apply to pasted text.
    cell.Paste(QStringLiteral("x9"), 1, 2);
    EXPECT_EQ(cell.Text(), QStringLiteral("1x94"));
    cell.Paste(QStringLiteral("5"), 99, 5);  // out of range: at the end
    EXPECT_EQ(cell.Text(), QStringLiteral("1x945"));
    // Control characters of the clipboard stay out; so do those of a drop or the control's own paste.
    cell.Paste(QStringLiteral("\x01" "6\x1f"), 0, 0);
    // The clipboard text above is written as two literals because a hex escape takes in the hex
    // digits after it: "\x016" would be one character and not a control character followed by a 6.
    EXPECT_EQ(cell.Text(), QStringLiteral("61x945"));
    CellModel &name = Load(QStringLiteral("CH35_2_1"), Kind::tshIdentif);
    name.Enter();
    // The tab becomes a space, while \x02 and U+FFFF, which is not a character, are dropped.
    name.EditText(QStringLiteral("a\tb\x02") + QChar(0xFFFF));
    EXPECT_EQ(name.Text(), QStringLiteral("a b"));
    CellModel &total = Load(QString(), Kind::tshSum);
    // The program can still set the text of a read-only cell; Paste, as a user's action, leaves it
    // alone.
    total.SetText(QStringLiteral("10"));
    total.Paste(QStringLiteral("7"), 0, 2);
    EXPECT_EQ(total.Text(), QStringLiteral("10"));
}

TEST_F(CellModelTest, KeyDownActionsAndWhatSetsModified) {
    struct Case {
        Kind kind;
        int key;
        Qt::KeyboardModifiers mods;
        CellModel::KeyAction action;
        bool modified;
    };
    using A = CellModel::KeyAction;
    // Where the cell handles the clipboard itself it reports Copy or Paste and leaves FModified
    // down; a paste is then noticed by its changed text. On a text cell Ctrl+Insert and Ctrl+V
    // count as ordinary editing and raise the flag, as a bare arrow key does on a date. The flag
    // alone is therefore no proof that the text changed.
    const Case cases[] = {
        {Kind::tshAmount, Qt::Key_Down, Qt::AltModifier, A::Swallow, false},
        {Kind::tshIdentif, Qt::Key_Down, Qt::AltModifier, A::Swallow, false},
        {Kind::tshIdentif, Qt::Key_C, Qt::ControlModifier, A::Copy, false},
        {Kind::tshAmount, Qt::Key_Insert, Qt::ControlModifier, A::Copy, false},
        {Kind::tshIdentif, Qt::Key_Insert, Qt::ControlModifier, A::Edit, true},
        {Kind::tshInteger, Qt::Key_Insert, Qt::ShiftModifier, A::Paste, false},
        {Kind::tshPostiveAmount, Qt::Key_V, Qt::ControlModifier, A::Paste, false},
        {Kind::tshIdentif, Qt::Key_V, Qt::ControlModifier, A::Edit, true},  // the line edit's own paste
        {Kind::tshPercentageDec, Qt::Key_V, Qt::ControlModifier, A::Edit, true},
        {Kind::tshIdentif, Qt::Key_Delete, Qt::NoModifier, A::Edit, true},
        {Kind::tshDate, Qt::Key_Down, Qt::NoModifier, A::Edit, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.kind) << " key " << k.key);
        CellModel &cell = Load(QStringLiteral("CH12_6_1"), k.kind);
        cell.Enter();
        EXPECT_EQ(cell.KeyDown(k.key, k.mods), k.action);
        EXPECT_EQ(cell.FModified(), k.modified);
    }
}

TEST_F(CellModelTest, UnparsableOrOversizedAmountKeepsThePreviousValue) {
    c.AddCell(QStringLiteral("CH12_7_1"), 2023, {}, false, {}, 300);
    CellModel &cell = Load(QStringLiteral("CH12_7_1"), Kind::tshAmount);
    // "1-2" gets through the key filter but is no number, and the old amount comes back without a
    // prompt. The other texts are numbers beyond the largest amount, 922,337,203,685,477, and are
    // reported. That whole number is the bound, so 922337203685477.0001 is already too large.
    const struct {
        const char *text;
        bool tooLarge;  // the user is told why the amount stays
    } cases[] = {{"1-2", false},
                 {"1e300", true},
                 {"99999999999999999999", true},
                 {"922337203685477.0001", true},
                 {"922,337,203,685,478", true},
                 {"-922,337,203,685,477.5", true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        scriptedPrompts().clear();
        Type(cell, QString::fromUtf8(k.text));
        EXPECT_EQ(cell.Text(), QStringLiteral("300"));
        EXPECT_EQ(Field(QStringLiteral("CH12_7_1"), "AMOUNT"), QStringLiteral("300.0"));
        // The one message of every amount past the largest.
        EXPECT_EQ(scriptedPrompts().texts(),
                  k.tooLarge ? QStringList{QString::fromUtf8(AmountOverflow::kText)} : QStringList());
    }
    // The largest amount either way is taken, to the last cent.
    const std::pair<const char *, const char *> taken[] = {{"922,337,203,685,477", "922,337,203,685,477"},
                                                           {"-922337203685477", "(922,337,203,685,477)"},
                                                           {"900000000000000.55", "900,000,000,000,001"}};
    for (const auto &[typed, shown] : taken) {
        SCOPED_TRACE(typed);
        scriptedPrompts().clear();
        Type(cell, QString::fromUtf8(typed));
        // The expected amount is parsed from the typed text and not written as a double, whose
        // steps near 900,000,000,000,000 are 0.125 and cannot hold the .55.
        EXPECT_EQ(cell.FAmountValue(), StrToAmountOrDefault(UnformatAmountText(QString::fromUtf8(typed)), TAmount()));
        EXPECT_EQ(cell.Text(), QString::fromUtf8(shown));
        EXPECT_TRUE(scriptedPrompts().texts().isEmpty());
    }
    // Read as the raw integer and not through Field, whose division by 10000.0 would lose the
    // cents at this size: 900000000000000.55 is 9000000000000005500 ten-thousandths.
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT AMOUNT FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1"),
                    {QStringLiteral("CH12_7_1"), CellCompany::kYear}),
              QStringLiteral("9000000000000005500"));
    // An emptied cell is zero.
    Type(cell, QString());
    EXPECT_EQ(Field(QStringLiteral("CH12_7_1"), "AMOUNT"), QStringLiteral("0.0"));
}

TEST_F(CellModelTest, IdentifValueStoresOverriddenAndAmountKindsIgnoreIt) {
    CellModel &text = Load(QStringLiteral("CH1_2_1"), Kind::tshIdentif);
    text.SetIdentifValue(QStringLiteral("شركة"));
    EXPECT_EQ(text.Text(), QStringLiteral("شركة"));
    EXPECT_FALSE(text.IsBlue());  // blue once the record is read back as overridden
    EXPECT_EQ(Field(QStringLiteral("CH1_2_1"), "IDENTIF"), QStringLiteral("شركة"));
    EXPECT_EQ(Field(QStringLiteral("CH1_2_1"), "ISOVERRIDEN"), QStringLiteral("1"));

    CellModel &amount = Load(QStringLiteral("CH1_2_2"), Kind::tshAmount);
    amount.SetIdentifValue(QStringLiteral("x"));
    EXPECT_EQ(Field(QStringLiteral("CH1_2_2"), "IDENTIF"), QString());
}

TEST_F(CellModelTest, EditListItemStoresOnlyAnOkResult) {
    c.AddBalPrt(2023, QStringLiteral("22"), {100, 40, 0, 0, 0, 0, 0, 0});
    c.AddBalPrt(2023, QStringLiteral("282"), {7, 0, 0, 0, 0, 0, 0, 0});
    CellModel &cell = Account(QStringLiteral("ch11_220_1"), {"22"});
    // Loaded has already run, so the handler is called once by hand below. It takes debit less
    // credit over the accounts of the cell's list: 100 - 40 = 60 for account 22.
    cell.OnGetDefaultValue = [](CellModel &s) { s.SetAmountValue(CalcDefaultValueDB(s.Context(), s.Location())); };
    cell.OnGetDefaultValue(cell);
    EXPECT_EQ(cell.Text(), QStringLiteral("60"));

    QStringList shown;
    // The dialog captures this by reference, so the test can change the answer between clicks
    // without setting the handler again.
    TStrModal answer{mrAbort, {}};
    cell.LaunchAccountList = [&](const QString &aField, const QString &aMemo, const QString &aCaption) {
        shown << aField << aMemo << aCaption;
        return answer;
    };
    cell.Enter();
    cell.EditAccountsItemClick();
    // The dialog gets the cell's name as it was set, the list in force and the location in upper
    // case.
    EXPECT_EQ(shown, QStringList({"ch11_220_1", "22", "CH11_220_1"}));
    EXPECT_FALSE(cell.IsBlue());
    EXPECT_EQ(Field(QStringLiteral("CH11_220_1"), "ISOVERRIDEN"), QStringLiteral("0"));

    answer = {mrOk, QStringLiteral("22\r\n282")};
    // An OK stores the list in NEWACCOUNT, raises the flag and runs the default again, which now
    // adds account 282: 60 + 7 = 67.
    cell.EditAccountsItemClick();
    EXPECT_TRUE(cell.IsBlue());
    EXPECT_EQ(Field(QStringLiteral("CH11_220_1"), "NEWACCOUNT"), QStringLiteral("22\r\n282"));
    EXPECT_EQ(Field(QStringLiteral("CH11_220_1"), "ISOVERRIDEN"), QStringLiteral("1"));
    EXPECT_EQ(cell.Text(), QStringLiteral("67"));

    // The list shown next is the user's; the reset returns to the design list and recomputes.
    shown.clear();
    answer = {mrCancel, {}};
    cell.EditAccountsItemClick();
    EXPECT_EQ(shown.value(1), QStringLiteral("22\r\n282"));
    cell.ResetItemClick();
    EXPECT_EQ(cell.Text(), QStringLiteral("60"));
    // The reset leaves the user's list in NEWACCOUNT. With the flag down that list is no longer
    // used, so the 60 comes from account 22 alone.
    EXPECT_EQ(Field(QStringLiteral("CH11_220_1"), "NEWACCOUNT"), QStringLiteral("22\r\n282"));
}

TEST_F(CellModelTest, PopupOnlyWhileFocusedAndItsItemsOnAccountCells) {
    CellModel &account = Account(QStringLiteral("CH11_250_1"), {"22"});
    CellModel &value = Load(QStringLiteral("CH11_250_2"), Kind::tshAmount);
    EXPECT_EQ(account.Popup(), CellModel::PopupKind::None);
    EXPECT_EQ(value.Popup(), CellModel::PopupKind::None);
    account.Enter();
    value.Enter();
    EXPECT_EQ(account.Popup(), CellModel::PopupKind::AccountItems);
    EXPECT_EQ(value.Popup(), CellModel::PopupKind::Standard);
    account.Exit();
    EXPECT_EQ(account.Popup(), CellModel::PopupKind::None);
    // A second Exit without an Enter returns NotEntered and not Left, so a caller can tell it from
    // a visit that has just ended.
    EXPECT_EQ(account.Exit(), CellModel::ExitResult::NotEntered);
}

// ---- the engine's routines on a cell ----

TEST_F(CellModelTest, CellDefaultsReadTheDesignListAndCurrentKindsSaveIt) {
    c.AddBalPrt(2023, QStringLiteral("22"), {100, 40, 0, 0, 30, 10, 0, 0});
    c.AddBalPrt(2022, QStringLiteral("282"), {5, 0, 0, 0, 0, 0, 0, 0});
    // Without the account flag, loading does not write the design list, so OLDACCOUNT stays empty
    // until one of the routines below saves it.
    CellModel &cell = Load(QStringLiteral("ch14_1_1"), Kind::tshAmount, [](CellModel &m) { m.SetAccountCode({"22", "282"}); });
    // The year before has two sources here. Account 22 gives the second group of amounts in its
    // 2023 row, 30 - 10 = 20, and account 282, which has no 2023 row, gives the 5 of its 2022 row.
    EXPECT_EQ(CalcCellDefaultValuePreviousYearDB(cell), 20 + 5);
    EXPECT_EQ(Field(QStringLiteral("CH14_1_1"), "OLDACCOUNT"), QString());
    // Credit less debit in 2023: 40 - 100 = -60, with nothing from 282. This call also saves the
    // list into OLDACCOUNT and NEWACCOUNT, which the previous-year routine did not do.
    EXPECT_EQ(CalcCellDefaultValueCR(cell), -60);
    EXPECT_EQ(Field(QStringLiteral("CH14_1_1"), "OLDACCOUNT"), QStringLiteral("22\r\n282"));
    EXPECT_EQ(Field(QStringLiteral("CH14_1_1"), "NEWACCOUNT"), QStringLiteral("22\r\n282"));
    EXPECT_EQ(CalcCellDefaultValueDB(cell, 2022), 5);
}

TEST_F(CellModelTest, StoreCellDefaultUnlessOverridden) {
    struct Case {
        const char *name;
        int year;  // of the default
        bool present, overridden;
        const char *amount, *text;  // of the record of that year, shown
    };
    // In the missing case the default is for 2022, which has no record, while loading creates one
    // for 2023; both end at 42. An overridden record keeps its 9 against the 42, and the cell goes
    // on showing it.
    const Case cases[] = {{"missing", 2022, false, false, "42.0", "42"},
                          {"present", 2023, true, false, "42.0", "42"},
                          {"overridden", 2023, true, true, "9.0", "9"}};
    int n = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const QString code = QStringLiteral("CH13_1_%1").arg(++n);
        if (k.present) c.AddCell(code, k.year, {}, k.overridden, {}, 9);
        CellModel &cell = Load(code, Kind::tshAmount);
        StoreCellDefaultUnlessOverridden(cell, k.year, Amt(42));
        EXPECT_EQ(Field(code, "AMOUNT", k.year), QString::fromUtf8(k.amount));
        EXPECT_EQ(Field(code, "ISOVERRIDEN", k.year), k.overridden ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(cell.Text(), QString::fromUtf8(k.text));
        // The cell's own record of the working year takes the stored amount too.
        EXPECT_EQ(Field(code, "AMOUNT"), QString::fromUtf8(k.amount));
    }
}

// ---- masks and dates ----

TEST(EditMaskTest, TextsKeepTheMaskShape) {
    struct Case {
        const char *mask, *input, *text, *shown;
    };
    // The text is what the cell works with and shown is what the user sees, with _ for blanks. A
    // second field of 1 keeps the literals in the text and 0 leaves them out, but they are shown
    // either way. Input without literals is spread over the digit places, so "31122080" becomes
    // "31/12/2080".
    const Case cases[] = {
        {"!99/99/9999;1;", "", "  /  /    ", "__/__/____"},
        {"!99/99/9999;1;", "12/__/2020", "12/  /2020", "12/__/2020"},
        {"!99/99/9999;1;", "1 /  /20  ", "1 /  /20  ", "1_/__/20__"},
        {"!99/99/9999;1;", "31122080", "31/12/2080", "31/12/2080"},
        {"!99 999999;1;", "03 123456", "03 123456", "03 123456"},
        // Without the second field the literal stays, as with ";1".
        {"!99 999999", "03 123456", "03 123456", "03 123456"},
        {"!99 999999", "03123456", "03 123456", "03 123456"},
        {"!99 999999;0;", "03123456", "03123456", "03 123456"},
        {"", "abc", "abc", "abc"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.mask << " " << k.input);
        const EditMask mask{QString::fromUtf8(k.mask)};
        EXPECT_EQ(mask.TextOf(QString::fromUtf8(k.input)), QString::fromUtf8(k.text));
        EXPECT_EQ(mask.DisplayOf(QString::fromUtf8(k.input)), QString::fromUtf8(k.shown));
    }
    // The form for Qt drops the leading ! and the literal flag and names _ as the blank character.
    EXPECT_EQ(EditMask(kDateMask).InputMask(), QStringLiteral("99/99/9999;_"));
    // A text of separators and spaces counts as blank; a single digit is enough to end that.
    EXPECT_TRUE(EditMask(kDateMask).IsBlank(QStringLiteral("  /  /    ")));
    EXPECT_FALSE(EditMask(kDateMask).IsBlank(QStringLiteral("  /  /2   ")));
}

}  // namespace
