// The register's print run: the layouts by company type in order, placeholders, the preview window,
// the printer, and the release of every layout, cursor and control on every path.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/company/print_run_settings.h"
#include "partners/layouts/partner_layout.h"
#include "partners/partner_print_run.h"
#include "partners/partners_register_logic.h"
#include "partners_fixture.h"
#include "printing/print_driver.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The lambdas that Services builds write into it by reference, so a Recorder is declared before
// its run and outlives it. Its counts and lists only grow; a test that makes several runs takes a
// fresh one for each.
struct Recorder {
    int previews = 0;
    int previewPages = 0;
    int choose = 0;
    // The answer ChoosePrinter gives; set to false before the run, it plays a user who cancels the
    // dialog.
    bool confirm = true;
    QStringList printed;
    QStringList cursor;    // "wait" / "normal"
    QStringList controls;  // "off" / "on"
    QStringList run;       // "begin" / "end" of the printer run
    bool fileFinished = true;
    int liveAtPreview = 0;
};

// Stands in for a layout that fails while it is being filled. The exception sits in the label's
// value callback, not in declare itself, so it comes up only when the callback is asked for its
// text.
class ThrowingLayout : public PartnerLayout {
public:
    explicit ThrowingLayout(PrintContext &c) : PartnerLayout(c, kF4Layout) {}

protected:
    void declare(report::ReportBuilder &b) override {
        b.page(report::PaperSize::A4);
        b.band(report::BandKind::Detail, 20);
        valueLabel(b, QStringLiteral("boom"), QRectF(0, 0, 20, 5), [](report::ReportElement &, const QString &) -> QString {
            throw std::runtime_error("ف 4 cannot print");
        });
    }
};

class PartnerPrintRunTest : public ::testing::Test {
protected:
    void SetUp() override { scriptedPrompts().clear(); }

    // Builds the print context for one company type. P1 is added only to an empty company, so a
    // test may call this again without a second P1. The fixture's workspace stays type B; only the
    // logic and the context take aType.
    PrintContext Context(QChar aType) {
        if (fx.PartnerCount() == 0) fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
        // The old logic goes before the new one is built over the same company; a plain assignment
        // would have both alive for a moment. A context returned earlier points to the old logic,
        // so its run must be finished by now.
        logic.reset();
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), aType, [] { return QStringList{QStringLiteral("2023")}; });
        PrintContext c;
        c.settings = &settings;
        c.companyType = aType;
        c.company = &fx.company();
        c.cells.emplace(CellCursors{}, QStringLiteral("2023"), logic.get());
        return c;
    }

    PartnerPrintServices Services(Recorder &r, const LayoutRegistry *aRegistry = nullptr) {
        PartnerPrintServices s;
        s.ChoosePrinter = [&r] {
            ++r.choose;
            return r.confirm;
        };
        // The layout is evaluated as a print would do it, and its name is noted only afterwards: a
        // layout that throws while evaluated never reaches the printed list.
        s.PrintOnChosenPrinter = [&r](PrintLayout &aLayout) {
            aLayout.evaluate();
            r.printed << aLayout.className();
            return true;
        };
        s.LaunchPrintPreview = [&r](const std::vector<const PageSource *> &aSources) {
            ++r.previews;
            r.previewPages = int(aSources.size());
        };
        s.SetWaitCursor = [&r](bool aWait) { r.cursor << (aWait ? QStringLiteral("wait") : QStringLiteral("normal")); };
        s.SetPartnerControlsEnabled = [&r](bool aOn) { r.controls << (aOn ? QStringLiteral("on") : QStringLiteral("off")); };
        s.BeginPrinterRun = [&r] { r.run << QStringLiteral("begin"); };
        // The value returned here decides the outcome of a run whose layouts all printed: false
        // makes PrintPartnerDeclarations return false and show a message.
        s.EndPrinterRun = [&r] {
            r.run << QStringLiteral("end");
            return r.fileFinished;
        };
        s.Registry = aRegistry;
        return s;
    }

    // Declared before logic, so the company is destroyed after the logic that points to it.
    PartnerCompany fx{QLatin1Char('B')};
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
};

// Compared as a whole list, so a missing "normal" fails a test, and so does a second "wait".
const QStringList kWaitThenNormal{QStringLiteral("wait"), QStringLiteral("normal")};

}  // namespace

TEST_F(PartnerPrintRunTest, PreviewQueuesTheLayoutsOfTheTypeInOrder) {
    const QStringList common = {kCoverLayout, kF1Page1Layout, kF1Page2Layout, kF1Page3Layout, kF1Page4Layout};
    // Type M has ف3 between page 4 and ف4, type B has أ 49 at the end, type C has neither: 9, 9
    // and 8 layouts.
    const std::pair<char, QStringList> cases[] = {
        {'M', common + QStringList{kF3Layout, kF4Layout, kF21Layout, kF26Layout}},
        {'B', common + QStringList{kF4Layout, kF21Layout, kF26Layout, kA49Layout}},
        {'C', common + QStringList{kF4Layout, kF21Layout, kF26Layout}},
    };
    for (const auto &[type, order] : cases) {
        Recorder r;
        PartnerPrintRun run(Context(QLatin1Char(type)), Services(r));
        EXPECT_TRUE(run.PreviewPartnerDeclarations()) << type;
        EXPECT_EQ(run.LastQueued(), order) << type;
        EXPECT_EQ(r.previews, 1);
        // The recorder counts the sources handed to the preview window, one for each queued
        // layout.
        EXPECT_EQ(r.previewPages, order.size());
        EXPECT_EQ(r.choose, 0);  // no dialog for the screen
        EXPECT_EQ(run.LiveLayouts(), 0);
        EXPECT_EQ(r.cursor, kWaitThenNormal);
    }
}

TEST_F(PartnerPrintRunTest, UnbuiltLayoutsArePlaceholdersTitledWithTheirStatement) {
    Recorder r;
    PartnerPrintRun run(Context(QLatin1Char('B')), Services(r));
    const QStringList placeholders = PartnerLayouts().placeholders();
    // ف3 is listed although a type-B run does not hold it. That does no harm, as the loop walks
    // the run's own layouts.
    const QStringList built{kCoverLayout, kF1Page1Layout, kF3Layout, kA49Layout, kF1Page3Layout, kF1Page2Layout, kF1Page4Layout, kF4Layout, kF21Layout, kF26Layout};
    for (const QString &name : run.Layouts())
        EXPECT_NE(placeholders.contains(name), built.contains(name)) << name.toStdString();
    EXPECT_EQ(PartnerLayoutTitleOf(kA49Layout).Code, QStringLiteral("أ 49"));
    EXPECT_EQ(PartnerLayoutTitleOf(kF4Layout).Code, QStringLiteral("ف 4"));
}

// The whole printer path with nothing going wrong: controls off, begin, the layouts in order, end,
// controls on, and no prompt at all.
TEST_F(PartnerPrintRunTest, PrinterPrintsInOrderWithTheControlsHeldBack) {
    Recorder r;
    PartnerPrintRun run(Context(QLatin1Char('M')), Services(r));
    EXPECT_TRUE(run.PrintPartnerDeclarations());
    EXPECT_EQ(r.printed, run.Layouts());
    EXPECT_EQ(r.controls, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
    EXPECT_EQ(r.run, (QStringList{QStringLiteral("begin"), QStringLiteral("end")}));
    EXPECT_EQ(r.previews, 0);
    EXPECT_EQ(run.LiveLayouts(), 0);
    EXPECT_EQ(r.cursor, kWaitThenNormal);
    EXPECT_TRUE(scriptedPrompts().texts().isEmpty());

    // A file that could not be finished is reported, not taken for a printed run.
    Recorder unfinished;
    // The layouts print as before and only EndPrinterRun answers false, so the failure below can
    // come from nothing but the unfinished file.
    unfinished.fileFinished = false;
    PartnerPrintRun again(Context(QLatin1Char('M')), Services(unfinished));
    EXPECT_FALSE(again.PrintPartnerDeclarations());
    // The prompts were still empty after the first run, so this single message belongs to the
    // second.
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message), QStringList{kPrinterFailed});
}

// The dialog is answered before the controls are switched off and before the printer run begins,
// hence the two empty lists. The cursor has its pair even so, since it is restored on this path
// too.
TEST_F(PartnerPrintRunTest, CancelledPrinterDialogPrintsNothingAndReleasesAll) {
    Recorder r;
    r.confirm = false;
    PartnerPrintRun run(Context(QLatin1Char('B')), Services(r));
    EXPECT_FALSE(run.PrintPartnerDeclarations());
    EXPECT_EQ(r.choose, 1);
    EXPECT_TRUE(r.printed.isEmpty());
    EXPECT_TRUE(r.controls.isEmpty());
    EXPECT_TRUE(r.run.isEmpty());
    EXPECT_EQ(run.LiveLayouts(), 0);
    EXPECT_EQ(r.cursor, kWaitThenNormal);
}

TEST_F(PartnerPrintRunTest, ALayoutThatThrowsShowsTheErrorAndReleasesEverything) {
    LayoutRegistry registry;
    RegisterPartnerLayouts(registry);
    // Added after the standard layouts under a name they already hold, so this test relies on the
    // later entry taking the place of the earlier one. In the other order the real ف4 would be
    // used and nothing would throw.
    registry.add(kF4Layout, &CreateLayout<ThrowingLayout>);
    for (bool printer : {false, true}) {
        scriptedPrompts().clear();
        Recorder r;
        PartnerPrintRun run(Context(QLatin1Char('C')), Services(r, &registry));
        // Both ways of printing must catch the exception themselves: they return false and show
        // its text, and nothing may escape to the caller.
        EXPECT_FALSE(printer ? run.PrintPartnerDeclarations() : run.PreviewPartnerDeclarations());
        EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message), QStringList{QStringLiteral("ف 4 cannot print")});
        EXPECT_EQ(r.previews, 0);  // the run stopped before the preview window
        EXPECT_EQ(run.LiveLayouts(), 0);
        EXPECT_EQ(r.cursor, kWaitThenNormal);
        if (printer) {
            // ف4 is sixth in the type-C order, so the five layouts before it are printed and the
            // ones after it are not tried.
            EXPECT_EQ(r.printed, (QStringList{kCoverLayout, kF1Page1Layout, kF1Page2Layout, kF1Page3Layout, kF1Page4Layout}));
            EXPECT_EQ(r.controls, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
            // The file is finished with the reports printed before the error.
            EXPECT_EQ(r.run, (QStringList{QStringLiteral("begin"), QStringLiteral("end")}));
        }
    }
}
