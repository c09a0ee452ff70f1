// A person's forms print the same whether or not their screens were opened: the register's print
// run of a person whose forms were never opened reads, label for label, as the run after each form's
// screen was opened and closed from its button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/company/print_run_settings.h"
#include "partners/partner_print_run.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/partner_screen_list.h"
#include "partners_fixture.h"
#include "printing/print_layout.h"
#include "statements/cells/statement_screen.h"
#include "statements/screens/statement_dispatch.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Checks that the register's print run gives the same labels whether or not a person's screens
// were opened first. Person holds a company with one partner, the register logic over it and the
// print settings. OpenEveryForm drives the screens, and Printed runs the print run with a printer
// callback that stores label texts in a map instead of printing. The test builds a fresh Person
// for each side, so the opened side shares no Person state with the unopened one, and Differences
// lists the labels that disagree.
class Person {
public:
    explicit Person(QChar aType) : fx(aType), type(aType) {
        fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
        fx.ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable(&fx.company()));
        // The callback captures this and reads workingYears at each call, so a Person must stay
        // where it was built.
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), aType, [this] { return fx.workingYears; });
    }

    // Each form's screen opened from its button and closed untouched.
    void OpenEveryForm() {
        RegisterPartnerScreens();
        for (const PartnerStatementButton &button : PartnerStatementButtons()) {
            const QString screen = PartnerScreenOf(QLatin1String(button.Button), type);
            // A button may have no screen for this company type and is passed over; a screen name
            // without a factory fails the test.
            if (screen.isEmpty()) continue;
            const StatementScreenFactory factory = FindStatementScreen(screen);
            ASSERT_TRUE(factory) << screen.toStdString();
            std::unique_ptr<StatementScreen> window(factory(CellContext(fx.ws(), logic.get()), nullptr));
            window->show();
            QApplication::setActiveWindow(window.get());
            // Lets the queued show and activation events run before the window closes.
            QCoreApplication::processEvents();
            window->close();
        }
    }

    // "layout/page/element" -> the text of every value label the register's print run prints.
    std::map<std::string, std::string> Printed() {
        PrintContext context;
        context.settings = &settings;
        context.companyType = type;
        context.company = &fx.company();
        context.cells.emplace(fx.ws(), logic.get());
        std::map<std::string, std::string> labels;
        PartnerPrintServices services;
        services.ChoosePrinter = [] { return true; };
        services.PrintOnChosenPrinter = [&labels](PrintLayout &aLayout) {
            const report::ReportDocument document = aLayout.generate(false);
            // The page index keeps an element repeated on two pages apart, as in "layout/0/x" and
            // "layout/1/x"; a repeat on one page keeps the last text.
            for (size_t p = 0; p < document.pages.size(); ++p)
                for (const report::DisplayItem &item : document.pages[p].items)
                    if (item.valueLabel)
                        labels[aLayout.className().toStdString() + '/' + std::to_string(p) + '/' + item.element.toStdString()] =
                            item.text.toStdString();
            return true;
        };
        PartnerPrintRun run(std::move(context), std::move(services));
        EXPECT_TRUE(run.PrintPartnerDeclarations());
        return labels;
    }

    // Declared before logic, which points into this company and so must be destroyed first.
    PartnerCompany fx;
    QChar type;
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
};

// Walks aWant only, so a label found only in aGot goes unlisted; the test's size comparison
// catches that case.
std::string Differences(const std::map<std::string, std::string> &aGot, const std::map<std::string, std::string> &aWant) {
    std::ostringstream out;
    for (const auto &[key, want] : aWant) {
        const auto got = aGot.find(key);
        const std::string text = got == aGot.end() ? "<missing>" : got->second;
        if (text != want) out << key << ": \"" << text << "\" where opened forms give \"" << want << "\"\n";
    }
    return out.str();
}

class PartnerFormsPrepared : public ::testing::TestWithParam<char> {};

TEST_P(PartnerFormsPrepared, PrintAsAfterOpeningEveryForm) {
    scriptedPrompts().clear();
    std::map<std::string, std::string> unopened, opened;
    {
        Person person{QLatin1Char(GetParam())};
        unopened = person.Printed();
    }
    {
        Person person{QLatin1Char(GetParam())};
        person.OpenEveryForm();
        opened = person.Printed();
    }
    // Two empty maps would compare equal, so an empty print run must fail here.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(Differences(unopened, opened), "");
    EXPECT_EQ(unopened.size(), opened.size());
}

INSTANTIATE_TEST_SUITE_P(Types, PartnerFormsPrepared, ::testing::Values('A', 'B', 'M'),
                         [](const ::testing::TestParamInfo<char> &aInfo) { return std::string(1, aInfo.param); });

}  // namespace
