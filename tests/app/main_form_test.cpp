/*
 * Builds the main window on a FakeWorld, whose fields decide what the system, the network and the
 * clock answer and whose counters show what the window asked of them. Questions and messages go to
 * the shared scriptedPrompts(), so answers are queued before the step that asks and the texts are
 * read afterwards. Startup runs in the window's constructor, the selected folder is read on show,
 * and closing asks before it releases the system. Between these, the tests switch company type and
 * browse mode and call the timer handlers directly. The world is declared before the window so
 * that it outlives it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <stdexcept>
#include <vector>

#include "app/controls/zel_url_label.h"
#include "app/main/main_form.h"
#include "company_window.h"
#include "main_form_world.h"
#include "core/company/company_types.h"
#include "core/company/workspace.h"
#include "platform/ui/grad_progress.h"
#include "platform/ui/screen_fonts.h"
#include "support/scripted_prompts.h"
#include "support/screen_size.h"

namespace zel {
namespace {

using test::FakeWorld;
using test::makeFolder;
using test::RecordedPrompt;
using test::versionFile;
using test::visibleTabs;
using test::scriptedPrompts;

// Times here are counted in days, so a second is 1/86400 of one; three seconds come to about
// 0.0000347.
constexpr double kSecond = 1.0 / 86400.0;

TEST(MainFormStartup, SystemAndVersionCheckDecideWhetherTheProgramRuns) {
    // Messages are compared whole, so this text has to match the program's letter for letter, line
    // break included.
    const auto newer = [](const char *aPublished) {
        return QStringLiteral("You are not runing the latest version of Zelvana ") + QLatin1String(aPublished) +
               QStringLiteral("\nPlease download the latest version from our website to be able to continue.");
    };
    const QString timeout = QStringLiteral(
        "Internet connection timeout, Zelvana will not be able to check if you are using the latest version!");
    const QString offline = QStringLiteral(
        "You are working offline, please connect to the internet to allow Zelvana to check if you are using the "
        "latest version.\nAre you sure you want to continue?");
    using Outcome = TMainForm::StartupOutcome;
    // Rows follow the order of the startup's decisions: a refused system ends it before anything
    // is loaded, being offline asks a question and loads nothing, and only then is the published
    // version compared. The program's own version counts as 2.0 here. The comparison goes number
    // by number: 10.0 is newer because 10 exceeds 2, though as text "10.0" sorts before "2.0", and
    // 1.9.9 is older although it has more parts.
    struct Case {
        const char *name;
        bool createSucceeds;
        bool online;
        // An empty optional means that no reply came; a reply without a version in it leads to the
        // same timeout message, and in both cases the program still runs.
        std::optional<QByteArray> answer;
        bool confirm;  // answer to the offline question
        Outcome outcome;
        QStringList messages;
        QStringList questions;
        // How often the version file is fetched: once when online with a working system, otherwise
        // not at all.
        int loads;
    } cases[] = {
        {"system refused", false, true, versionFile("2.1"), false, Outcome::TerminateAtOnce, {}, {}, 0},
        {"newer published", true, true, versionFile("2.1"), false, Outcome::TerminateAfterShow, {newer("2.1")}, {}, 1},
        {"same version", true, true, versionFile("2.0"), false, Outcome::Running, {}, {}, 1},
        {"older published", true, true, versionFile("1.9.9"), false, Outcome::Running, {}, {}, 1},
        {"newer by number, lower as text", true, true, versionFile("10.0"), false, Outcome::TerminateAfterShow,
         {newer("10.0")}, {}, 1},
        {"no answer", true, true, std::nullopt, false, Outcome::Running, {timeout}, {}, 1},
        {"no Latest", true, true, QByteArray("<Zelvana/>"), false, Outcome::Running, {timeout}, {}, 1},
        {"offline, go on", true, false, versionFile("9.9"), true, Outcome::Running, {}, {offline}, 0},
        {"offline, stop", true, false, versionFile("9.9"), false, Outcome::TerminateAfterShow, {}, {offline}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        // Each row queues one answer, though only the offline rows ask a question.
        scriptedPrompts().answer({c.confirm});
        FakeWorld world;
        world.createSucceeds = c.createSucceeds;
        world.online = c.online;
        world.answer = c.answer;
        // Constructing the window is enough to run the whole startup; nothing is shown before the
        // outcome, the prompts and the load count are read.
        TMainForm form(world.services());

        EXPECT_EQ(form.Outcome(), c.outcome);
        EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message), c.messages);
        EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Confirm), c.questions);
        EXPECT_EQ(world.loads, c.loads);
        // Only a system that could not start keeps the window from being built.
        EXPECT_EQ(form.TabPage(MainTab::CompSelectSheet) == nullptr, c.outcome == Outcome::TerminateAtOnce);
    }
}

TEST(MainFormShell, WindowAndTabsAsANewUserFindsThem) {
    QTemporaryDir root;
    FakeWorld world;
    // The temporary folder holds no company, which is what leaves creating one as the only thing
    // on offer.
    world.dataRoot = root.path() + u'/';
    TMainForm form(world.services());
    form.show();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zelvana"));
    EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(form.minimumSize(), QSize(1066, 690));
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);

    // Both lists are in the order of the MainTab values, because the loop below uses one index for
    // the tab's position, its name, its caption and the enum cast.
    const char *names[] = {"CompSelectSheet", "Ta3rifTabSheet", "PresentSheet",   "MizanTabSheet",   "HisabatTabSheet",
                           "TaabiatSheet",    "TasarihSheet",   "ImportTabSheet", "CopyAccTabSheet", "XMLTabSheet"};
    const QStringList captions = {QStringLiteral("إختيار شركة"),       QStringLiteral("تعريف الشركة"),
                                  QStringLiteral("ممثل الشركة"),       QStringLiteral("الميزان العام"),
                                  QStringLiteral("الحسابات العامة"),   QStringLiteral("تعبئة التصاريح"),
                                  QStringLiteral("التصاريح الضريبية"), QStringLiteral("إستقدام الحسابات من VEXA"),
                                  QStringLiteral("نسخ الحسابات من شركة أخرى"), QStringLiteral("تحميل XML")};
    // Fatal because the loop calls widget(i), which is null past the last tab.
    ASSERT_EQ(form.MainPgCtrl->count(), kMainTabCount);
    for (int i = 0; i < kMainTabCount; ++i) {
        EXPECT_EQ(form.MainPgCtrl->tabText(i), captions[i]) << i;
        EXPECT_EQ(form.MainPgCtrl->widget(i)->objectName(), QLatin1String(names[i]));
        EXPECT_EQ(form.TabPage(static_cast<MainTab>(i)), form.MainPgCtrl->widget(i));
    }
    EXPECT_EQ(form.XMLTabSheet, form.MainPgCtrl->widget(9));
    EXPECT_EQ(form.MainPgCtrl->currentWidget(), form.CompSelectSheet);

    // An empty data root: only the company selection is offered, in browse mode.
    EXPECT_EQ(visibleTabs(form), "v---------");
    EXPECT_TRUE(form.Workspace().FCanCreate);
    EXPECT_FALSE(form.ApplyBtn->isVisibleTo(&form));
    EXPECT_FALSE(form.CancelBtn->isVisibleTo(&form));
    EXPECT_FALSE(form.LinkUrlLabel->isVisibleTo(&form));
    EXPECT_FALSE(form.BtnProperty->isVisibleTo(&form));
    EXPECT_TRUE(form.PDFHelp->isVisibleTo(&form));
    EXPECT_EQ(form.ApplyBtn->text(), QStringLiteral("موافقة"));
    EXPECT_EQ(form.CancelBtn->text(), QStringLiteral("مغادرة"));
    EXPECT_EQ(form.LinkUrlLabel->AddressType(), atEMail);
    EXPECT_EQ(form.Workspace().ComboInfo, QStringLiteral("0"));
    ASSERT_NE(form.FExportList, nullptr);

    form.Workspace().FCanPost = false;  // as a percentage field over its limit leaves it
    // The activation is sent as a plain event, so the check does not depend on a window manager
    // really giving the window focus.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activate);
    EXPECT_TRUE(form.Workspace().FCanPost);
}

TEST(MainFormShell, AtTheSmallestSizeTheSupportTextIsClearOfApplyAndCancel) {
    FakeWorld world;
    TMainForm form(world.services());
    // The window starts maximized, and the minimum size set on the next line would not hold in
    // that state.
    form.setWindowState(Qt::WindowNoState);
    form.resize(form.minimumSize());
    ASSERT_EQ(form.minimumSize(), QSize(1066, 690));
    form.show();
    // Type C is one of the types that show the support text and the address link; for type M or H
    // there would be nothing to measure.
    form.CmbCompType->setCurrentIndex(int(CompanyTypeLetters.indexOf(u'C')));
    form.ApplyCompanyTypeSelection();
    form.SetCompanyBrowseMode(false);  // editing: Apply and Cancel beside the support text
    // Lets the pending layout work finish, since the geometry read below would otherwise be that
    // of the window before the buttons appeared.
    QApplication::processEvents();
    ASSERT_TRUE(form.LinkLbInfo->isVisible());
    ASSERT_TRUE(form.ApplyBtn->isVisible());
    const QRect text = form.LinkLbInfo->geometry();
    for (QWidget *other : {static_cast<QWidget *>(form.ApplyBtn), static_cast<QWidget *>(form.CancelBtn),
                           static_cast<QWidget *>(form.LinkUrlLabel)})
        EXPECT_FALSE(text.intersects(other->geometry())) << other->objectName().toStdString();
    // All of it shows: as high as its wrapped lines need, inside the panel.
    EXPECT_GE(text.height(), form.LinkLbInfo->heightForWidth(text.width()));
    // The label's geometry is in its parent's coordinates, so it can be set against the panel's
    // inner area without mapping.
    EXPECT_TRUE(form.MainBtnPanel->contentsRect().contains(text));
}

// The support line reads left to right as the English sentence it is: the sentence with its colon at
// its end, then the address on its right, where the sentence ends with "on:".
TEST(MainFormShell, TheSupportLineReadsLeftToRightWithTheAddressAfterItsSentence) {
    // On another screen size this run starts the same test in a process that has the small screen,
    // takes over its result and stops. In that process the condition is false and the body below
    // runs.
    if (!test::ScreenIs(test::kSmallScreen)) {
        QString output;
        EXPECT_TRUE(test::RunCurrentTestOnScreen(test::kSmallScreen, &output)) << output.toStdString();
        return;
    }
    QApplication::setFont(ScreenFont());  // in a process of its own
    FakeWorld world;
    TMainForm form(world.services());
    form.resize(test::kSmallScreen);
    form.show();
    form.CmbCompType->setCurrentIndex(int(CompanyTypeLetters.indexOf(u'C')));
    form.ApplyCompanyTypeSelection();
    form.SetCompanyBrowseMode(false);  // a company of type C being edited, Apply and Cancel beside the line
    QApplication::processEvents();
    QLabel &sentence = *form.LinkLbInfo;
    ASSERT_TRUE(sentence.isVisible());
    ASSERT_TRUE(form.LinkUrlLabel->isVisible());
    const QRect text = sentence.geometry(), address = form.LinkUrlLabel->geometry();
    EXPECT_GE(address.left(), text.right()) << "the address on the right of the sentence";
    // Two vertical spans overlap when each begins before the other ends: an address from 25 to 38
    // beside a text from 10 to 40 passes, since 25 < 40 and 10 < 38.
    EXPECT_TRUE(address.top() < text.bottom() && text.top() < address.bottom()) << "on its line";
    // The sentence's last line as the label lays it out in its direction: "on" then the colon.
    const QString words = sentence.text();
    // A label cannot tell where a single character is drawn. The same text is therefore laid out
    // again in a document with the label's font, alignment, direction, wrapping and width, where
    // characters can be coloured and then found by their pixels.
    QTextDocument doc;
    QFont font = sentence.font();
    // The pixel search compares exact colours. Smoothed edges would blend blue and red with the
    // white ground and drop out of the comparison.
    font.setStyleStrategy(QFont::NoAntialias);
    doc.setDefaultFont(font);
    QTextOption option(sentence.alignment());
    // This setting decides the result: a colon has no direction of its own, so at the end of a
    // right-to-left paragraph it is drawn to the left of "on", and in a left-to-right one to its
    // right.
    option.setTextDirection(sentence.layoutDirection());
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    // A document has a margin by default, which would narrow the lines and could wrap the words
    // differently from the label.
    doc.setDocumentMargin(0);
    doc.setPlainText(words);
    doc.setTextWidth(sentence.contentsRect().width());
    // Colours the characters from aFrom up to but not including aTo. Merging the format changes
    // only the foreground and leaves the font, and with it the line breaks, as they were.
    const auto colour = [&](qsizetype aFrom, qsizetype aTo, const QColor &aColour) {
        QTextCursor cursor(&doc);
        cursor.setPosition(int(aFrom));
        cursor.setPosition(int(aTo), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(aColour);
        cursor.mergeCharFormat(format);
    };
    // The offsets below rest on this ending. In a text of 40 characters, 37 to 39 is "on" and 39
    // to 40 is the colon.
    ASSERT_TRUE(words.endsWith(QStringLiteral("on:")));
    colour(words.size() - 3, words.size() - 1, Qt::blue);
    colour(words.size() - 1, words.size(), Qt::red);
    // The two extra pixels keep strokes at the right and bottom edges inside the image when the
    // size is rounded to whole pixels.
    QImage image(doc.size().toSize() + QSize(2, 2), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        doc.drawContents(&painter);
    }
    // Both start outside the image, so the first pixel found replaces them; onRight is still -1
    // only if no blue pixel was drawn, which the assertion after the loop catches.
    int colonLeft = image.width(), onRight = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The leftmost red pixel is set against the rightmost blue one, so the test passes
            // only if the whole colon lies beyond the whole word.
            if (image.pixelColor(x, y) == Qt::red) colonLeft = std::min(colonLeft, x);
            if (image.pixelColor(x, y) == Qt::blue) onRight = std::max(onRight, x);
        }
    ASSERT_GE(onRight, 0);
    EXPECT_GT(colonLeft, onRight) << "the colon after \"on\"";
}

TEST(MainFormShell, ApplyAndCancelAreOfferedToTheCompanyRegister) {
    FakeWorld world;
    TMainForm form(world.services());
    // The buttons are clicked a different number of times, so signals connected to the wrong
    // button would show as swapped counts.
    int applied = 0, cancelled = 0;
    QObject::connect(&form, &TMainForm::ApplyBtnClicked, [&] { ++applied; });
    QObject::connect(&form, &TMainForm::CancelBtnClicked, [&] { ++cancelled; });
    form.ApplyBtn->click();
    form.CancelBtn->click();
    form.CancelBtn->click();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(cancelled, 2);
}

TEST(MainFormShell, TheFolderOfTheDataRootIsReadOnShow) {
    QTemporaryDir parent;
    struct Case {
        const char *code;
        bool company;
    } cases[] = {{"ACME", true}, {"EMPTY", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        FakeWorld world;
        // The system object hands out its root with a trailing separator.
        world.dataRoot = makeFolder(parent, QString::fromLatin1(c.code), c.company) + u'/';
        TMainForm form(world.services());
        form.show();

        // The root was given with a separator at its end, but the selected folder is reported
        // without one.
        EXPECT_EQ(form.SelectedFolder(), parent.filePath(QLatin1String(c.code)));
        EXPECT_EQ(form.Workspace().FCanModify, c.company);
        EXPECT_EQ(form.Workspace().FCanCreate, !c.company);
        // The characters U+2066 and U+2069 enclose the folder's name as a left-to-right run of its
        // own, so a Latin name does not disturb the order of the Arabic caption around it. The
        // space at the end is part of the caption.
        EXPECT_EQ(form.CreateBtn->text(),
                  QStringLiteral("إنشاء شركة جديدة في الملف المختار \u2066") + QLatin1String(c.code) + QStringLiteral("\u2069 "));
        EXPECT_EQ(form.CreateBtn->isVisibleTo(&form), !c.company);
        EXPECT_EQ(form.ModifyBtn->isVisibleTo(&form), c.company);
        EXPECT_EQ(form.CompInfoPanel->isVisibleTo(&form), c.company);
    }
}

class MainFormCompany : public ::testing::Test {
protected:
    void SetUp() override {
        world.dataRoot = makeFolder(parent, QStringLiteral("ACME"), true);
        form = std::make_unique<TMainForm>(world.services());
        form->PartnersBtn = &partnersBtn;  // the statement tab is not built yet
        form->show();
    }
    void selectType(QChar aType) {
        // The folder's company is of that type now; selecting it reads its file.
        CompanyDefinition def;
        def.DBCode = QStringLiteral("ACME");
        def.CmbCompType = int(CompanyTypeLetters.indexOf(aType));
        QString error;
        ASSERT_TRUE(WriteCompanyDefinitionFile(world.dataRoot, def, &error)) << error.toStdString();
        form->Register()->DirListBoxClick();
    }

    QTemporaryDir parent;
    // The world and the button are declared before the window, so they are destroyed after it and
    // its pointers to them hold for its whole life.
    FakeWorld world;
    QPushButton partnersBtn;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormCompany, TabsFollowTheTypeOfTheSelectedCompany) {
    // Each character of tabs stands for one tab in the order listed: 'v' is shown and '-' is
    // hidden. "v----v----" thus shows only the company selection and the statement-filling tab.
    // All rows run in one window, so every row also checks that the tabs of the row before were
    // put back.
    struct Case {
        char type;
        bool browse;
        const char *tabs;  // CompSelect Ta3rif Present Mizan Hisabat Taabiat Tasarih Import CopyAcc XML
        bool link;
    } cases[] = {
        {'C', true, "vvvvvvv--v", true},  {'C', false, "vvvvv-----", true},
        {'M', true, "v----v----", false}, {'M', false, "vvv-------", false},
        {'H', true, "vvvvvvv---", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + (c.browse ? " browse" : " edit"));
        selectType(QChar(c.type));
        EXPECT_EQ(form->Workspace().FCompanyType, QChar(c.type));
        EXPECT_FALSE(form->DBCode->isEnabled());  // an existing company keeps its code
        form->SetCompanyBrowseMode(c.browse);

        EXPECT_EQ(visibleTabs(*form), c.tabs);
        EXPECT_EQ(form->LinkUrlLabel->isVisibleTo(form.get()), c.link);
        EXPECT_EQ(form->LinkLbInfo->isVisibleTo(form.get()), c.link);
        EXPECT_EQ(form->ApplyBtn->isVisibleTo(form.get()), !c.browse);
        EXPECT_EQ(form->CancelBtn->isVisibleTo(form.get()), !c.browse);
        // Browsing a company of type M hides both definition tabs, so whether they are enabled is
        // asked for the other types only.
        if (c.type != 'M') {
            // The definition tabs stay in view; only editing opens them.
            EXPECT_EQ(form->MainPgCtrl->isTabEnabled(int(MainTab::Ta3rifTabSheet)), !c.browse);
            EXPECT_EQ(form->MainPgCtrl->isTabEnabled(int(MainTab::PresentSheet)), !c.browse);
        }
    }
}

// Records how the definition stood when the statement buttons were given the type.
class StatementButtonsProbe : public TMainForm {
public:
    using TMainForm::TMainForm;
    std::vector<bool> chaklShownAtCall;
    // Only records the call and does not pass it to the base class, so the real statement buttons
    // stay as they are.
    void ApplyCompanyTypeToStatementButtons() override {
        chaklShownAtCall.push_back(CmbChakl && !CmbChakl->isHidden());
    }
};

TEST(MainFormCompanyType, TheDefinitionIsArrangedBeforeTheStatementButtonsFollowTheType) {
    FakeWorld world;
    StatementButtonsProbe form(world.services());
    ASSERT_TRUE(form.CmbChakl);
    // A sole establishment has no legal form; a partnership has one.
    for (QChar type : {QChar(u'A'), QChar(u'B')}) {
        form.CmbCompType->setCurrentIndex(int(CompanyTypeLetters.indexOf(type)));
        form.ApplyCompanyTypeSelection();
    }
    // One entry for each choice, in order. Were the buttons handled first, the second entry would
    // still show the state left by type A and read false.
    EXPECT_EQ(form.chaklShownAtCall, (std::vector<bool>{false, true}));
}

TEST_F(MainFormCompany, ChoosingATypeWhileEditingOpensTheDefinitionTabs) {
    selectType(u'M');
    form->SetCompanyBrowseMode(true);
    ASSERT_EQ(visibleTabs(*form), "v----v----");
    const int typeB = int(CompanyTypeLetters.indexOf(u'B'));
    form->CmbCompType->setCurrentIndex(typeB);
    // Setting the index from code does not emit activated(), which Qt reserves for the user's own
    // choice, so the signal is sent by hand.
    emit form->CmbCompType->activated(typeB);
    EXPECT_EQ(form->Workspace().FCompanyType, QChar(u'B'));
    EXPECT_TRUE(form->MainPgCtrl->isTabVisible(int(MainTab::Ta3rifTabSheet)));
    EXPECT_TRUE(form->MainPgCtrl->isTabEnabled(int(MainTab::Ta3rifTabSheet)));
    EXPECT_TRUE(form->MainPgCtrl->isTabVisible(int(MainTab::PresentSheet)));
    EXPECT_TRUE(form->MainPgCtrl->isTabEnabled(int(MainTab::PresentSheet)));
}

TEST_F(MainFormCompany, LockingDuringABalanceEditSparesTheActiveTab) {
    selectType(u'C');
    form->SetCompanyBrowseMode(true);
    form->MainPgCtrl->setCurrentWidget(form->MizanTabSheet);
    // Hidden beforehand, so that finding it shown after the lock proves that locking brings it
    // back.
    partnersBtn.hide();

    form->SetCompanyControlsEnabled(false);
    EXPECT_TRUE(form->MainPgCtrl->isTabEnabled(int(MainTab::MizanTabSheet)));
    EXPECT_FALSE(form->MainPgCtrl->isTabEnabled(int(MainTab::HisabatTabSheet)));
    EXPECT_FALSE(form->MainPgCtrl->isTabEnabled(int(MainTab::Ta3rifTabSheet)));
    EXPECT_FALSE(form->MainBtnPanel->isEnabled());
    EXPECT_TRUE(partnersBtn.isVisibleTo(form.get()));

    form->SetCompanyControlsEnabled(true);
    EXPECT_TRUE(form->MainPgCtrl->isTabEnabled(int(MainTab::HisabatTabSheet)));
    EXPECT_TRUE(form->MainBtnPanel->isEnabled());
}

TEST(MainFormClosing, AsksAndReleasesTheSystemOnlyOnYes) {
    struct Case {
        const char *name;
        bool ready;
        bool freeThrows;
        std::initializer_list<bool> answers;
        int questions;
        bool closed;
        int freed;
    } cases[] = {
        {"no system to release", false, false, {}, 0, true, 0},
        {"No keeps the window", true, false, {false}, 1, false, 0},
        {"Yes releases", true, false, {true}, 1, true, 1},
        {"a failing release still closes", true, true, {true}, 1, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        scriptedPrompts().answer(c.answers);
        FakeWorld world;
        world.freeThrows = c.freeThrows;
        TMainForm form(world.services());
        form.show();
        // Set once the window is up, so that the row's value is what close() finds, whatever
        // startup left there.
        world.ready = c.ready;

        EXPECT_EQ(form.close(), c.closed);
        EXPECT_EQ(form.isVisible(), !c.closed);
        // A release that throws is still counted, which is why the last row expects 1 and a closed
        // window.
        EXPECT_EQ(world.freed, c.freed);
        const QStringList asked = scriptedPrompts().texts(RecordedPrompt::Confirm);
        ASSERT_EQ(asked.size(), c.questions);
        // Rows without a question skip this, as there may be no prompt for front() and back() to
        // return.
        if (c.questions) {
            EXPECT_EQ(asked.front(), QStringLiteral("هل تريد فعلاً الخروج من زلفانا"));
            EXPECT_EQ(scriptedPrompts().all().back().caption, QStringLiteral("Zelvana"));
        }
    }
}

TEST(MainFormClosing, AfterNoTheWindowStaysUsableAndCanStillBeClosed) {
    FakeWorld world;
    TMainForm form(world.services());
    form.show();
    // The answers are used in order: No for the first close, Yes for the second.
    scriptedPrompts().answer({false, true});
    ASSERT_FALSE(form.close());
    EXPECT_EQ(form.FExportList, nullptr);  // the company save makes it again when it needs it
    form.SetCompanyBrowseMode(false);
    EXPECT_TRUE(form.ApplyBtn->isVisibleTo(&form));
    EXPECT_TRUE(form.close());
    EXPECT_EQ(world.freed, 1);
    EXPECT_FALSE(world.ready);
}

// The program names itself one way in the titles of its questions: the export's question before it
// saves the declaration reads the title the question on leaving the program reads.
class NamedOneWay : protected test::CompanyWindow {
public:
    NamedOneWay() : CompanyWindow(QLatin1Char('C')) {}
    ~NamedOneWay() { close(); }
    // The titles of the questions asked on the way, each once.
    QStringList Titles() {
        // The steps build on each other: the company is opened, its balance imported and statement
        // 35 filled before the declaration is exported.
        open();
        import({{"4111", true, "1000"}, {"1011", false, "1000"}}, "1000");
        fillStatement35();
        // Forgets the prompts of the preparation, so that only those of the export and of leaving
        // are collected.
        scriptedPrompts().clear();
        exportDeclaration();
        // Answering No keeps the window open, and the destructor closes it.
        scriptedPrompts().answer({false});
        EXPECT_FALSE(form->close());
        QStringList titles;
        for (const RecordedPrompt &p : scriptedPrompts().all())
            if (p.kind == RecordedPrompt::Confirm && !titles.contains(p.caption)) titles << p.caption;
        return titles;
    }
};

TEST(MainFormClosing, TheProgramNamesItselfOneWayInItsQuestions) {
    NamedOneWay run;
    // A second spelling of the name would add a second entry, and a run without questions would
    // leave the list empty; both fail.
    EXPECT_EQ(run.Titles(), QStringList{QStringLiteral("Zelvana")});
}

TEST(MainFormTimers, CaptionShowsTheCompanyExceptJustAfterATypeAheadKey) {
    struct Case {
        const char *name;
        bool canModify;
        double sinceKey;  // days since the last type-ahead key
        QString caption;
    } cases[] = {
        {"a key a second ago", true, 1 * kSecond, QStringLiteral("typed")},
        {"just inside the interval", true, kFlySearchInterval * 0.999, QStringLiteral("typed")},
        {"exactly the interval", true, kFlySearchInterval, QStringLiteral("Zelvana لشركة ACME")},
        {"a company folder", true, 3 * kSecond, QStringLiteral("Zelvana لشركة ACME")},
        {"no company folder", false, 3 * kSecond, QStringLiteral("Zelvana")},
    };
    FakeWorld world;
    TMainForm form(world.services());
    form.DBCode->setText(QStringLiteral("ACME"));
    EXPECT_EQ(form.Timer1->interval(), 1500);
    EXPECT_TRUE(form.Timer1->isActive());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row: a title that still reads "typed" shows that the handler left it
        // alone.
        form.setWindowTitle(QStringLiteral("typed"));
        form.Workspace().FCanModify = c.canModify;
        // Day 0 keeps the difference exact at the boundary.
        form.FFlySearchTimer = 0.0;
        world.now = c.sinceKey;
        // Called directly instead of waiting 1.5 seconds for the timer. The handler sees the
        // clock's time less the last key's time; at exactly the interval the wait counts as over
        // and the caption is replaced.
        form.Timer1Timer();
        EXPECT_EQ(form.windowTitle(), c.caption);
    }
}

TEST(MainFormTimers, WarningLabelBlinksBetweenRedAndMenuText) {
    FakeWorld world;
    TMainForm form(world.services());
    EXPECT_FALSE(form.WarningTimer->isActive());
    form.WarningTimerTimer();  // no trial-balance tab yet: nothing to blink

    QLabel warning;
    form.warningLabel = &warning;
    // Three calls show an alternation: red, not red, red again. Two would not tell blinking from a
    // colour that changes once and stays.
    form.WarningTimerTimer();
    EXPECT_EQ(warning.palette().color(QPalette::WindowText), QColor(Qt::red));
    form.WarningTimerTimer();
    EXPECT_NE(warning.palette().color(QPalette::WindowText), QColor(Qt::red));
    form.WarningTimerTimer();
    EXPECT_EQ(warning.palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST(MainFormTimers, TheTrialBalanceTabOwnsTheWarningAndSwitchesTheTimer) {
    FakeWorld world;
    TMainForm form(world.services());
    ASSERT_NE(form.MizanContents, nullptr);
    EXPECT_EQ(form.warningLabel, form.MizanContents->warningLabel);
    EXPECT_EQ(form.IncorrectTrialBalance, form.MizanContents->IncorrectTrialBalance);
    form.SetWarningTimerEnabled(true);
    EXPECT_TRUE(form.WarningTimer->isActive());
    form.WarningTimerTimer();
    EXPECT_EQ(form.MizanContents->warningLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    form.SetWarningTimerEnabled(false);
    EXPECT_FALSE(form.WarningTimer->isActive());
    // No year selected: no working year is left from the company before.
    form.Workspace().ComboInfo = QStringLiteral("2019");
    // With no years to offer, the working year becomes an empty text and not the "0" that a
    // freshly started window holds.
    form.SetYearLists({}, {});
    EXPECT_EQ(form.Workspace().ComboInfo, QString());
    EXPECT_EQ(form.MizanContents->ComboBalance->count(), 0);
}

TEST(MainFormTimers, EnteringTheTabsClearsTheLastRunsProgress) {
    FakeWorld world;
    TMainForm form(world.services());
    // These controls belong to the window's own sheets, so they are deleted with it.
    auto *message = new QLabel(QStringLiteral("done"), form.TasarihSheet);
    auto *progress = new TGradProgress(form.TasarihSheet);
    auto *field = new QLineEdit(form.CompSelectSheet);
    form.LabelMessage = message;
    form.GradProgress1 = progress;
    form.show();
    // Focus changes reach the controls only in an active window, so the test waits for activation
    // before it moves the focus.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // The last print run left its message and progress; the user goes from the top panel to a tab.
    form.AboutBtn->setFocus();
    message->show();
    progress->show();
    // Any position other than 0 would do; it makes the 0 at the end evidence of a reset.
    progress->SetPosition(40);
    field->setFocus();
    EXPECT_FALSE(message->isVisibleTo(&form));
    EXPECT_FALSE(progress->isVisibleTo(&form));
    EXPECT_EQ(progress->Position(), 0);
}

}  // namespace
}  // namespace zel
