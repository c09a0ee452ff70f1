/*
 * Builds pairs of labels, a plain QLabel and a MeasuredLabel, with the same text and settings, and
 * requires equal answers from both, so QLabel itself is the reference and no pixel size is written
 * down. Single labels are compared through their size hints and their heights at given widths,
 * first as new labels under many settings, then as one pair changed step by step. The last test
 * compares the places a grid gives whole columns of them.
 */
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/measured_label.h"

namespace zel {
namespace {

// Many words, so wrapping has places to break it, while kShort is a single word with none.
const QString kLong = QStringLiteral("إجمالي الأصول الثابتة غير المادية المتوجبة على الاستثمار خلال الدورة المالية");
const QString kShort = QStringLiteral("بضائع");

// The same label set up twice: as QLabel measures it, and remembered.
struct LabelCase {
    const char *name;
    QString text;
    // Takes the base class, so one function sets up both labels of a pair identically.
    std::function<void(QLabel &)> apply;
};

void ExpectSameHints(QLabel &aPlain, MeasuredLabel &aMeasured, const char *aName) {
    SCOPED_TRACE(aName);
    EXPECT_EQ(aMeasured.sizeHint(), aPlain.sizeHint());
    EXPECT_EQ(aMeasured.minimumSizeHint(), aPlain.minimumSizeHint());
    EXPECT_EQ(aMeasured.hasHeightForWidth(), aPlain.hasHeightForWidth());
    // From 40, narrower than the margins of many layouts leave, to 900, so the same label is asked
    // for several widths in a row and an answer for one width must not serve another.
    for (const int width : {40, 120, 300, 900}) EXPECT_EQ(aMeasured.heightForWidth(width), aPlain.heightForWidth(width)) << width;
}

// Each label measured twice (the second answer is the remembered one) answers as QLabel does,
// whatever of the things its size depends on differs from a label measured before it.
TEST(MeasuredLabel, AnswersAsQLabelForEveryVariantOfTheSameText) {
    // Most cases share kLong and differ from "wrapped" by one setting, so an answer remembered by
    // text alone would be wrong for them.
    const LabelCase cases[] = {
        {"plain", kLong, [](QLabel &) {}},
        {"wrapped", kLong, [](QLabel &l) { l.setWordWrap(true); }},
        {"wrapped short", kShort, [](QLabel &l) { l.setWordWrap(true); }},
        {"wrapped bold", kLong,
         [](QLabel &l) {
             l.setWordWrap(true);
             QFont f = l.font();
             f.setBold(true);
             l.setFont(f);
         }},
        {"wrapped larger", kLong,
         [](QLabel &l) {
             l.setWordWrap(true);
             QFont f = l.font();
             f.setPointSize(f.pointSize() + 4);
             l.setFont(f);
         }},
        {"wrapped at most 200 wide", kLong,
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setMaximumWidth(200);
         }},
        {"wrapped with a margin", kLong,
         [](QLabel &l) {
             l.setWordWrap(true);
             // The margin counts on both sides: at width 120 the text has 106 left to wrap in.
             l.setMargin(7);
         }},
        {"wrapped and indented", kLong,
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setIndent(12);
             // AlignAbsolute keeps the text on the right whatever the layout direction, so the
             // indent is taken from the right edge.
             l.setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
         }},
        {"wrapped with a frame", kLong,
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setFrameStyle(QFrame::Box | QFrame::Plain);
             // A plain box frame is as thick as its line, so it takes 3 pixels from each side.
             l.setLineWidth(3);
         }},
        {"wrapped right to left", kLong,
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setLayoutDirection(Qt::RightToLeft);
         }},
        {"wrapped at least 500 wide", kShort,
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setMinimumWidth(500);
         }},
    };
    // The second round meets every setup again after all the others have been measured.
    for (int round = 0; round < 2; ++round)
        for (const LabelCase &setup : cases) {
            // Both labels are new on each pass, so nothing held in an earlier label object can
            // answer for them.
            QLabel plain(setup.text);
            MeasuredLabel measured(setup.text);
            setup.apply(plain);
            setup.apply(measured);
            ExpectSameHints(plain, measured, setup.name);
        }
}

// A label changed after it was measured answers for what it shows now.
TEST(MeasuredLabel, AChangedLabelIsMeasuredAgain) {
    MeasuredLabel measured(kShort);
    measured.setWordWrap(true);
    // Asked before the text changes, so that there is an earlier answer that could go stale.
    const QSize before = measured.sizeHint();
    measured.setText(kLong);
    QLabel plain(kLong);
    plain.setWordWrap(true);
    ExpectSameHints(plain, measured, "new text");
    // Shows that the two texts really differ in size, without which a stale answer could pass
    // unseen.
    EXPECT_NE(measured.sizeHint(), before);

    QFont bold = measured.font();
    bold.setBold(true);
    measured.setFont(bold);
    plain.setFont(bold);
    ExpectSameHints(plain, measured, "bold");

    measured.setWordWrap(false);
    plain.setWordWrap(false);
    ExpectSameHints(plain, measured, "no longer wrapped");
}

// Laid out in a grid beside a stretching column, the labels take the places QLabels take.
TEST(MeasuredLabel, LaysOutAsQLabelInAGrid) {
    // The window owns the labels; the pointers put in aLabels are good only while the returned
    // window lives.
    const auto build = [](bool aMeasured, std::vector<QLabel *> &aLabels) {
        auto window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        auto *grid = new QGridLayout(window.get());
        // Column 1 takes the spare width, so the wrapped labels' heights follow from the width the
        // grid gives them.
        grid->setColumnStretch(1, 1);
        const QString texts[] = {kLong, kShort, kLong + QLatin1Char(' ') + kLong, QStringLiteral("(يعاد الى الأرباح (أو ينزل")};
        int row = 0;
        for (const QString &text : texts) {
            QLabel *label = aMeasured ? new MeasuredLabel(text, window.get()) : new QLabel(text, window.get());
            label->setWordWrap(true);
            grid->addWidget(label, row, 1);
            grid->addWidget(new QLabel(QString::number(100 + row), window.get()), row, 0);
            aLabels.push_back(label);
            ++row;
        }
        window->resize(420, 300);
        // Showing the window runs its layout, which must happen before the geometries are read.
        window->show();
        return window;
    };
    for (int round = 0; round < 2; ++round) {
        std::vector<QLabel *> plain, measured;
        const auto plainWindow = build(false, plain);
        const auto measuredWindow = build(true, measured);
        EXPECT_EQ(measuredWindow->minimumSizeHint(), plainWindow->minimumSizeHint());
        // Geometry is relative to each label's own window, so where the two windows stand on the
        // screen doesn't matter.
        for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(measured[i]->geometry(), plain[i]->geometry()) << i;
    }
}

}  // namespace
}  // namespace zel
