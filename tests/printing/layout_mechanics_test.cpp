// What every layout shares: the blank form, the preview registration and the layouts of a run.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

#include "print_fixture.h"
#include "printing/print_layout.h"
#include "printing/print_page_template.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

int gCalls = 0;
int gQueuedAtFirstCall = -1;
PreviewQueue *gQueue = nullptr;

QString Counting(LabelRun &aRun, const QString &) {
    if (gCalls++ == 0 && gQueue) gQueuedAtFirstCall = gQueue->count();
    aRun.label.setScaledValue(aRun.label.scaledValue() + 10000);
    return QStringLiteral("v");
}

// A small layout with one of each kind of element.
class TTestLayout : public PrintLayout {
public:
    static constexpr const char *kClassName = "TTestLayout";
    explicit TTestLayout(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}
    int formulaCalls = 0;

protected:
    void declare(report::ReportBuilder &b) override {
        PageTemplate page;
        page.title = QStringLiteral("عنوان");
        page.headerCaption = QStringLiteral("ش 99");
        page.addTo(*this, b);
        b.band(report::BandKind::Detail, 40);
        label(b, QStringLiteral("V1"), {0, 0, 30, 6}, &Counting);
        label(b, QStringLiteral("V2"), {40, 0, 30, 6}, &Counting);
        label(b, QStringLiteral("Sign"), {80, 0, 30, 6}, &FCOMPSIGNPrint);
        computed(b, QStringLiteral("Total"), {120, 0, 30, 6}, [this] {
            ++formulaCalls;
            return valueOf(QStringLiteral("V1")) + valueOf(QStringLiteral("V2"));
        });
        valueLabel(b, QStringLiteral("Own"), {160, 0, 20, 6}, [](report::ReportElement &, const QString &) {
            ++gCalls;
            return QStringLiteral("o");
        });
        plainLabel(b, QStringLiteral("QRLabel9"), {0, 10, 60, 6}, QString(), [](const QString &) { return QStringLiteral("ملاحظة"); });
        b.text(QStringLiteral("Caption"), {0, 20, 60, 6}, QStringLiteral("بيان"));
        b.shape(QStringLiteral("Box"), report::ShapeKind::Frame, {0, 30, 60, 8});
    }
};

class MechanicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls = 0;
        gQueuedAtFirstCall = -1;
        gQueue = &fx.queue;
        fx.settings.PrintCompSignature = QStringLiteral("سمير");
        registry.add<TTestLayout>();
    }
    void TearDown() override { gQueue = nullptr; }

    PrintFixture fx;
    LayoutRegistry registry;
};

}  // namespace

TEST_F(MechanicsTest, ComputedLabelAddsTheValuesPrintedBeforeIt) {
    auto layout = registry.create(QStringLiteral("TTestLayout"), fx.context);
    const report::FieldMap fields = layout->evaluate();
    EXPECT_EQ(fields.text(QStringLiteral("V1")), QStringLiteral("v"));
    EXPECT_EQ(fields.value(QStringLiteral("Total")), 2);
    EXPECT_EQ(fields.text(QStringLiteral("Total")), QStringLiteral("2"));
    // Values are kept between evaluations of the same layout.
    EXPECT_EQ(layout->evaluate().text(QStringLiteral("Total")), QStringLiteral("4"));
}

TEST_F(MechanicsTest, BlankFormPrintsNoValueLabelButEverythingElse) {
    auto layout = registry.create(QStringLiteral("TTestLayout"), fx.context);
    layout->evaluate();  // V1 = V2 = 1, Total = 2
    gCalls = 0;
    auto &test = static_cast<TTestLayout &>(*layout);
    test.formulaCalls = 0;
    layout->header().setCaption(QStringLiteral("ش 99/ت"));

    fx.settings.PrintBlankForm = true;
    const report::FieldMap fields = layout->evaluate();
    EXPECT_EQ(gCalls, 0);
    EXPECT_EQ(test.formulaCalls, 0);
    for (const char *name : {"V1", "V2", "Sign", "Total", "Own"}) EXPECT_EQ(fields.text(QString::fromLatin1(name)), QString()) << name;
    EXPECT_EQ(fields.value(QStringLiteral("V1")), 1);
    EXPECT_EQ(fields.value(QStringLiteral("Total")), 2);
    EXPECT_EQ(fields.text(QStringLiteral("QRLabel9")), QStringLiteral("ملاحظة"));
    EXPECT_EQ(fields.text(QStringLiteral("Caption")), QStringLiteral("بيان"));
    EXPECT_EQ(fields.text(QStringLiteral("QRHeader")), QStringLiteral("ش 99/ت"));
    EXPECT_EQ(fields.text(QStringLiteral("RegistNum")), ApprovalFooterText());
    EXPECT_EQ(fields.text(QStringLiteral("Ministry2")), QStringLiteral("وزارة المالية"));

    const report::ReportDocument doc = report::compose(layout->report(), fields);
    int frames = 0;
    for (const report::DisplayItem &item : doc.pages.at(0).items) {
        EXPECT_FALSE(item.valueLabel && item.kind == report::ItemKind::Text) << item.element.toStdString();
        if (item.kind == report::ItemKind::Rect) ++frames;
    }
    EXPECT_GE(frames, 2);  // the code box and the layout's frame

    fx.settings.PrintBlankForm = false;  // the next pass prints again
    EXPECT_EQ(layout->evaluate().text(QStringLiteral("Total")), QStringLiteral("4"));
}

TEST_F(MechanicsTest, PreviewQueuesOneEntryBeforeItsPagesAndPrintingQueuesNone) {
    auto layout = registry.create(QStringLiteral("TTestLayout"), fx.context);
    const auto document = layout->preview();
    ASSERT_EQ(fx.queue.count(), 1);
    EXPECT_EQ(gQueuedAtFirstCall, 1);
    EXPECT_EQ(fx.queue.entries()[0].className, QStringLiteral("TTestLayout"));
    EXPECT_EQ(fx.queue.entries()[0].document, document);
    EXPECT_EQ(document->pageCount(), 1);

    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    EXPECT_TRUE(layout->print(printer));
    EXPECT_EQ(fx.queue.count(), 1);

    // A printer that refuses the job is reported as a failure.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/out.pdf")));
    EXPECT_FALSE(layout->print(printer));

    layout->preview();
    EXPECT_EQ(fx.queue.count(), 2);
}

TEST_F(MechanicsTest, ARunCreatesEachLayoutOnceAndFreesThemAll) {
    RunLayouts run(registry, fx.context);
    EXPECT_EQ(run.find(QStringLiteral("TTestLayout")), nullptr);
    PrintLayout &first = run.ensureLayout(QStringLiteral("TTestLayout"));
    first.evaluate();
    EXPECT_EQ(&run.ensure<TTestLayout>(), &first);
    EXPECT_EQ(run.find(QStringLiteral("TTestLayout")), &first);
    // A later page reads the labels of an earlier one.
    EXPECT_EQ(run.find(QStringLiteral("TTestLayout"))->element(QStringLiteral("Total")).scaledValue(), 20000);
    EXPECT_THROW(run.ensureLayout(QStringLiteral("TRepNone")), std::invalid_argument);
    run.releaseAll();
    EXPECT_EQ(run.count(), 0);
    EXPECT_EQ(run.find(QStringLiteral("TTestLayout")), nullptr);
}
