// Statement ف 4 over a person of a type-A company: the screen's total and the printed one, the
// empty year, the signatory kept for all years with its date of one year, and the window's capacity
// cell and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "core/company/company_definition_check.h"
#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "partners/layouts/partner_layout.h"
#include "partners/layouts/rep_f4.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/ff4.h"
#include "partners/screens/partner_screen_list.h"
#include "partners_fixture.h"
#include "platform/report/report_output.h"
#include "printing/print_preview_queue.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/statement_dispatch.h"
#include "statements/cell_typing.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

const QString kPerson = QStringLiteral("P1");
// What the page prints for a registration that is absent: the nine boxes stay, without digits,
// where other empty cells print nothing.
const QString kNineEmptyBoxes = QStringLiteral("|_|_|_|_|_|_|_|_|_|");

// The print context holds the addresses of the settings, the queue and the logic. It is declared
// after them and so is destroyed before them.
class FF4Test : public ::testing::Test {
protected:
    FF4Test() {
        fx.AddPartner(kPerson, QStringLiteral("Sami"));
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('A'), [this] { return fx.workingYears; });
        context.settings = &settings;
        context.companyType = QLatin1Char('A');
        context.company = &fx.company();
        context.queue = &queue;
        // The year given here is fixed at 2023. The test that selects 2022 still expects that
        // year's page, so the layout has to follow the logic for the year and not this text.
        context.cells.emplace(CellCursors{}, QStringLiteral("2023"), logic.get());
    }

    CellContext cellContext() { return CellContext(fx.ws(), logic.get()); }
    // indexOf gives -1 for a year that is not in the list, which is why the test checks
    // PartnerYearText after selecting.
    void SelectYear(const QString &aYear) { logic->SelectYear(logic->Years().indexOf(aYear)); }

    report::FieldMap Print() { return CreateLayout<TRepF4>(context)->evaluate(); }

    // The person's cell of the selected year (or kept for all years): nullopt without a record.
    std::optional<std::pair<double, QString>> Stored(const QString &aCode, PartnerLookup aLookup = PartnerLookup::PerYear) {
        QObject owner;
        TTblPartnersAccCompnt cells(&owner, &fx.company());
        // The lookup places the table on the record that is read below. Without a record the
        // result is nullopt, which callers can tell from a stored zero.
        if (!LookUpPartnerCell(cells, logic.get(), aCode, aLookup)) return std::nullopt;
        // Amount and text are returned together since a cell may use either one: the payments are
        // in the first, names and registrations in the second.
        return std::make_pair(cells.FldRdAmount(TTblPartnersAccCompnt::AMOUNT).toDouble(),
                              cells.FldRdString(TTblPartnersAccCompnt::IDENTIF));
    }

    PartnerCompany fx{QLatin1Char('A')};
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext context;
};

// The cases run one after another on the same company and person, so what one case stores is still
// there when the next begins.
TEST_F(FF4Test, SixteenAmountsGiveTheSameTotalOnScreenAndOnPaper) {
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    struct Case {
        const char *what;
        std::vector<const char *> amounts;  // rows 1 onwards
        const char *total;
    };
    const Case cases[] = {
        {"sixteen amounts", {"1000", "2500", "125000", "7", "1", "10", "100", "1000000", "3", "4", "5", "6", "70", "80", "90", "2000000"},
         "3,128,876"},
        {"one payee in the last row", {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "42"}, "42"},
        {"a refund entered as a negative amount", {"1000", "-250"}, "750"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        auto cells = ScreenCells::Headless(TFF4::Declaration(), cellContext());
        // Every row is typed in each case, with an empty text where the case gives no amount.
        // Otherwise the 42 left in row 16 by the second case would turn the third case's 1000 -
        // 250 = 750 into 792.
        for (int row = 1; row <= kF4Rows; ++row) {
            // Rows count from 1 and the vector from 0, so row 1 takes amounts[0]; a row past the
            // end of the list is emptied.
            const char *amount = row <= int(k.amounts.size()) ? k.amounts[row - 1] : "";
            Type(*cells, F4Cell(row, 3), QString::fromLatin1(amount));
        }
        const QString total = QString::fromLatin1(k.total);
        EXPECT_EQ((*cells)[QStringLiteral("F4_SUM")].Text(), total);
        const auto stored = Stored(QStringLiteral("F4_SUM"));
        // The total may have no record or a zero one. The printed Sum below must therefore be
        // added up again from the rows.
        EXPECT_TRUE(!stored || stored->first == 0);
        // The screen is still open here, but the layout is given nothing of it, so the rows must
        // already have been stored while they were typed.
        const report::FieldMap f = Print();
        EXPECT_EQ(f.text(QStringLiteral("Sum")), total);
    }
}

// A payee's registration number prints in nine boxes: a longer one is refused on leaving its cell, as
// the definition refuses it, and is not stored; nine digits are taken.
TEST_F(FF4Test, RegistrationLongerThanNineDigitsIsRefused) {
    auto cells = ScreenCells::Headless(TFF4::Declaration(), cellContext());
    // The first and the last row are both tried, so a check attached to only part of the table
    // would be noticed.
    for (const int row : {1, kF4Rows}) {
        SCOPED_TRACE(row);
        const QString code = F4Cell(row, 2);
        CellModel &cell = (*cells)[code];
        // Earlier messages are cleared so that the list compared below holds just the one raised
        // by this exit.
        scriptedPrompts().clear();
        cell.Enter();
        cell.EditText(QStringLiteral("1234567890"));
        // The check runs on leaving the cell: ten digits can be put in the editor, and only Exit
        // reports the refusal.
        EXPECT_EQ(cell.Exit(), CellModel::ExitResult::Refused);
        EXPECT_EQ(scriptedPrompts().texts(), QStringList{RegistrationTooLongMessage()});
        // Either no record or a record with another text is accepted; what must not be found is
        // the ten-digit number.
        EXPECT_FALSE(Stored(code) && Stored(code)->second == QStringLiteral("1234567890"));
        scriptedPrompts().clear();
        // The refused cell is entered again and given a valid number, which shows that a refusal
        // does not block later entry.
        cell.Enter();
        cell.EditText(QStringLiteral("123456789"));
        EXPECT_EQ(cell.Exit(), CellModel::ExitResult::Left);
        EXPECT_TRUE(scriptedPrompts().texts().isEmpty());
        ASSERT_TRUE(Stored(code));
        EXPECT_EQ(Stored(code)->second, QStringLiteral("123456789"));
    }
}

TEST_F(FF4Test, PayeesPrintInTheirYearAndAnEmptyYearPrintsAnEmptyTable) {
    // The signatory as the page-1 screen keeps it: name, capacity and registration once, entered
    // in 2022; the date per year.
    const std::pair<const char *, const char *> kept[] = {
        {"FCOMPSIGNNAME", "Rana Haddad"}, {"FCOMPSIGNPOST", "Accountant"}, {"FCOMPSIGNREGIST", "12345"}};
    // These three are written under 2022 yet expected on the pages of both years, so they have to
    // be found without regard to the year.
    for (const auto &[code, text] : kept) fx.AddCell(QString::fromLatin1(code), kPerson, 2022, 0, QString::fromLatin1(text));
    // The date belongs to 2023 alone and must disappear when the register moves to 2022.
    fx.AddCell(QStringLiteral("FCOMPSIGNDATE"), kPerson, 2023, 0, QStringLiteral("2024/03/01"));
    // The number in a cell code is one more than the row: F4_2_1 is row 1 and F4_17_1 is row 16.
    // F4Cell takes the row and does this shift.
    const std::pair<const char *, const char *> payee[] = {
        {"F4_2_1", "Karim Nasr"}, {"F4_2_4", "Lawyer"}, {"F4_2_2", "987654321012"}, {"F4_17_1", "Maya Aoun"}};
    for (const auto &[code, text] : payee) fx.AddCell(QString::fromLatin1(code), kPerson, 2023, 0, QString::fromLatin1(text));
    fx.AddCell(QStringLiteral("F4_2_3"), kPerson, 2023, 1500000);
    fx.AddCell(QStringLiteral("F4_17_3"), kPerson, 2023, 0);
    // The half is there to test rounding: the row prints 251, while the total has to keep the
    // exact 250.5.
    fx.AddCell(QStringLiteral("F4_3_3"), kPerson, 2023, 250.5);

    // The registration 12345 is printed from its last digit to its first, and four empty boxes
    // fill up the nine. The capacity field is spelled FCOMPSIGNPost on the page, unlike the cell
    // FCOMPSIGNPOST it comes from.
    const std::vector<std::pair<QString, QString>> signatory = {
        {QStringLiteral("FCOMPSIGNNAME"), QStringLiteral("Rana Haddad")},
        {QStringLiteral("FCOMPSIGNPost"), QStringLiteral("Accountant")},
        {QStringLiteral("FCOMPSIGNREGIST"), QStringLiteral("|5|4|3|2|1|_|_|_|_|")}};

    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    report::FieldMap f = Print();
    const std::pair<QString, QString> year2023[] = {
        {F4Cell(1, 1), QStringLiteral("Karim Nasr")}, {F4Cell(1, 4), QStringLiteral("Lawyer")},
        // A registration longer than nine characters prints whole, never cut to another number.
        {F4Cell(1, 2), QStringLiteral("987654321012")}, {F4Cell(1, 3), QStringLiteral("1,500,000")},
        {F4Cell(2, 3), QStringLiteral("251")}, {F4Cell(2, 2), kNineEmptyBoxes},
        {F4Cell(16, 1), QStringLiteral("Maya Aoun")}, {F4Cell(16, 3), QString()},  // stored 0: blank
        {QStringLiteral("Sum"), QStringLiteral("1,500,251")},
        {QStringLiteral("FCOMPSIGNDATE"), QStringLiteral("2024/03/01")},
    };
    for (const auto &[name, text] : year2023) EXPECT_EQ(f.text(name), text) << name.toStdString();
    for (const auto &[name, text] : signatory) EXPECT_EQ(f.text(name), text) << name.toStdString();
    // The printed text alone cannot show how the total was added, since 1,500,000 + 251 and a
    // rounded 1,500,250.5 both give 1,500,251. The value proves that the unrounded amounts were
    // summed.
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("Sum")), 1500250.5);

    SelectYear(QStringLiteral("2022"));
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2022"));
    f = Print();
    for (int row = 1; row <= kF4Rows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(f.text(F4Cell(row, 1)), QString());
        EXPECT_EQ(f.text(F4Cell(row, 4)), QString());
        // An empty year still prints the boxes of every row, while name, capacity and amount are
        // blank.
        EXPECT_EQ(f.text(F4Cell(row, 2)), kNineEmptyBoxes);
        EXPECT_EQ(f.text(F4Cell(row, 3)), QString());
    }
    // The total of an empty year is blank, not "0".
    EXPECT_EQ(f.text(QStringLiteral("Sum")), QString());
    for (const auto &[name, text] : signatory) EXPECT_EQ(f.text(name), text) << name.toStdString();
    EXPECT_EQ(f.text(QStringLiteral("FCOMPSIGNDATE")), QString());
}

TEST_F(FF4Test, WindowTakesSeventeenCharactersOfCapacityAndStoresTheCellBeingTypedOnClosing) {
    // The screens have to be registered before the lookup by class name, which otherwise could not
    // be relied on to return a factory.
    RegisterPartnerScreens();
    const StatementScreenFactory factory = FindStatementScreen(QStringLiteral("TFF4"));
    ASSERT_TRUE(factory);
    // The factory gets no parent widget, so the unique_ptr is the sole owner of the window.
    std::unique_ptr<StatementScreen> screen(factory(cellContext(), nullptr));
    ASSERT_TRUE(screen);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    // Qt gives keyboard focus only within an active window, so the test waits for that before it
    // moves between cells.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // Moves the focus as the Tab key would, then runs the event loop several times so that work
    // queued by leaving one cell and entering the next is finished before anything is checked.
    const auto focus = [](QWidget *aWidget) {
        aWidget->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    TTasarihEdit2 *capacity = screen->CellEdit(QStringLiteral("F4_2_4"));
    TTasarihEdit2 *amount = screen->CellEdit(QStringLiteral("F4_2_3"));
    TTasarihEdit2 *second = screen->CellEdit(QStringLiteral("F4_3_3"));
    TTasarihEdit2 *total = screen->CellEdit(QStringLiteral("F4_SUM"));
    ASSERT_TRUE(capacity && amount && second && total);
    focus(capacity);
    QTest::keyClicks(capacity, QStringLiteral("Chartered accountant"));
    // The typed text has 20 characters and the cell keeps the first 17, so the final "ant" is
    // dropped.
    EXPECT_EQ(capacity->text(), QStringLiteral("Chartered account"));
    focus(amount);
    QTest::keyClicks(amount, QStringLiteral("1200"));
    // Entering the second amount makes the first one lose focus, and that brings its 1,200 into
    // the total.
    focus(second);
    EXPECT_EQ(total->text(), QStringLiteral("1,200"));
    // Typed and not left: closing stores it.
    QTest::keyClicks(second, QStringLiteral("300"));
    screen->done(0);
    const auto capacityStored = Stored(QStringLiteral("F4_2_4"));
    const auto amountStored = Stored(QStringLiteral("F4_2_3"));
    const auto secondStored = Stored(QStringLiteral("F4_3_3"));
    // All three records are confirmed before any is read, because reading an empty optional would
    // be undefined.
    ASSERT_TRUE(capacityStored && amountStored && secondStored);
    EXPECT_EQ(capacityStored->second, QStringLiteral("Chartered account"));
    EXPECT_DOUBLE_EQ(amountStored->first, 1200);
    EXPECT_DOUBLE_EQ(secondStored->first, 300);
    // 1200 + 300: the amount that was still being typed at closing is counted on the page as well.
    EXPECT_EQ(Print().text(QStringLiteral("Sum")), QStringLiteral("1,500"));
}

TEST_F(FF4Test, StaticWordingOnOnePage) {
    ASSERT_TRUE(report::ReportFontAvailable());
    auto layout = CreateLayout<TRepF4>(context);
    QStringList texts;
    // The result is kept in a variable so that the map lives through the loop over its fields.
    const report::FieldMap map = layout->evaluate();
    for (const report::Field &field : map.fields())
        if (field.kind == report::ElementKind::StaticText) texts << field.text;
    // contains compares whole strings, so each wording must match to the last character, including
    // the space that ends the first one.
    for (const char *text : {"الجمهورية اللبنانية ", "مديرية الواردات- ضريبة الدخل", "ف 4",
                             "(يستعمل هذا النموذج من قبل المكلفين على أساس الربح المقطوع)", "الإسم الثلاثي", "الصفة",
                             "رقم التسجيل", "(لدى وزارة المالية)", "المبلغ المدفوع ل.ل", "1", "16",
                             "إجمالي المبالغ المدفوعة", "130",
                             "أنا الموقع أدناه أشهد بصحة المعلومات التي ينطوي عليها هذا التصريح", "إسم الموقع",
                             "التاريخ", "اليوم الشهر السنة", "التوقيع"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // The directory and the PDF written into it are removed when the test ends.
    QTemporaryDir dir;
    const report::ReportDocument doc = layout->generate();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(report::writePdf(doc, dir.filePath(QStringLiteral("TRepF4.pdf"))));
}

}  // namespace
