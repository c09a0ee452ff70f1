// The company-definition widgets: address cascades, restoring a definition, the snapshot round trip,
// showing check failures and the percentage fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <map>

#include "app/company/company_definition_file.h"
#include "app/company/definition_lists.h"
#include "app/company/definition_widgets.h"
#include "company_widgets_fixture.h"
#include "filled_definition.h"
#include "reference/cadastral_areas.h"
#include "reference/districts.h"
#include "reference/regions.h"
#include "support/reading_order.h"
#include "support/scripted_prompts.h"

using namespace zel;
using zel::test::CompanyWidgets;
using zel::test::Filled;
using zel::test::RecordedPrompt;
using zel::test::scriptedPrompts;

namespace {

QStringList Items(const QComboBox *aCombo) {
    QStringList items;
    for (int i = 0; i < aCombo->count(); ++i) items << aCombo->itemText(i);
    return items;
}

// The user's choice: what a click on an item does.
void Choose(QComboBox *aCombo, int aIndex) {
    aCombo->setCurrentIndex(aIndex);
    emit aCombo->activated(aIndex);
}

class CompanyWidgetsTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    CompanyWidgets w{root.path()};
};

}  // namespace

TEST_F(CompanyWidgetsTest, GovernorateAndDistrictChoicesCascade) {
    for (const Address address : {Address::HeadOffice, Address::Notification}) {
        SCOPED_TRACE(int(address));
        QComboBox *governorate = w.pages->governorateCombo(address);
        QComboBox *district = w.pages->districtCombo(address);
        QComboBox *region = w.pages->regionCombo(address);
        QComboBox *cadastral = w.pages->cadastralAreaCombo(address);

        Choose(governorate, 1);
        EXPECT_EQ(Items(district), DistrictNames(1));
        EXPECT_EQ(district->currentIndex(), -1);
        Choose(district, 2);
        EXPECT_EQ(Items(region), RegionNames(address, 1, 2));
        EXPECT_EQ(Items(cadastral), CadastralAreaNames(address, 1, 2));
        ASSERT_GT(region->count(), 0);
        region->setCurrentIndex(0);
        cadastral->setCurrentIndex(0);

        // Another governorate empties the region and cadastral-area choices of that address only.
        Choose(governorate, 0);
        EXPECT_EQ(Items(district), DistrictNames(0));
        EXPECT_EQ(region->count(), 0);
        EXPECT_EQ(cadastral->count(), 0);
        EXPECT_EQ(region->currentText(), QString());

        // A selection set by the program runs no handler.
        Choose(district, 0);
        const QStringList regions = Items(region);
        governorate->setCurrentIndex(3);
        district->setCurrentIndex(1);
        EXPECT_EQ(Items(district), DistrictNames(0));
        EXPECT_EQ(Items(region), regions);
    }
    // The head office's choices did not touch the notification address.
    Choose(w.pages->governorateCombo(Address::HeadOffice), 2);
    EXPECT_EQ(Items(w.pages->districtCombo(Address::Notification)), DistrictNames(0));
}

TEST_F(CompanyWidgetsTest, ReadingADefinitionRestoresTheAddressListsInOrder) {
    const CompanyDefinition written = Filled();
    QTemporaryDir dir;
    const QString folder = dir.filePath("ACME");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    ASSERT_TRUE(WriteCompanyDefinitionFile(folder, written, &error)) << error.toStdString();

    // The form showed another address before; reading refills every list from the choice above it.
    Choose(w.pages->governorateCombo(Address::HeadOffice), 5);
    Choose(w.pages->districtCombo(Address::HeadOffice), 0);
    const DefinitionReadResult read = ReadCompanyDefinition(folder, w.form->ToDefinition());
    ASSERT_TRUE(read.valid);
    w.form->FromDefinition(read.definition);

    EXPECT_EQ(Items(w.pages->districtCombo(Address::HeadOffice)), DistrictNames(1));
    EXPECT_EQ(Items(w.pages->regionCombo(Address::HeadOffice)), RegionNames(Address::HeadOffice, 1, 2));
    EXPECT_EQ(Items(w.pages->cadastralAreaCombo(Address::Notification)), CadastralAreaNames(Address::Notification, 2, 1));
    const CompanyDefinition shown = w.form->ToDefinition();
    EXPECT_EQ(shown.DBCaza, written.DBCaza);
    EXPECT_EQ(shown.DBRegion, written.DBRegion);
    EXPECT_EQ(shown.MINTAKAIKARIYA, written.MINTAKAIKARIYA);
    EXPECT_EQ(shown.DBCasa1, written.DBCasa1);
    EXPECT_EQ(shown.DBReg1, written.DBReg1);
    EXPECT_EQ(shown.MINTAKAIKARIYA2, written.MINTAKAIKARIYA2);
}

TEST_F(CompanyWidgetsTest, SnapshotRoundTrip) {
    EXPECT_EQ(w.form->ToDefinition(), CompanyDefinition()) << "the new form holds the default snapshot";
    CompanyDefinition filled = Filled();
    // Values only a read file gives: both partners unchecked, the manual system, an emptied default.
    filled.TrueShare = filled.NoShare = false;
    filled.IsAutomatic = false;
    filled.IsManual = true;
    filled.DBPbox.clear();
    w.form->FromDefinition(filled);
    EXPECT_EQ(w.form->ToDefinition(), filled);
    // And back: the default values replace every one of them.
    w.form->FromDefinition(CompanyDefinition());
    EXPECT_EQ(w.form->ToDefinition(), CompanyDefinition());
}

TEST_F(CompanyWidgetsTest, ClearingLeavesNothingOfTheCompanyShownBefore) {
    w.form->FromDefinition(Filled());
    w.form->ClearCompanyDefinition();
    // Every field at the form's default, the first company type, and no finance unit chosen yet.
    CompanyDefinition expected;
    expected.CmbCompType = 0;
    expected.DBMalieh = ComboChoice();
    EXPECT_EQ(w.form->ToDefinition(), expected);
}

TEST_F(CompanyWidgetsTest, ACheckFailureBringsItsPageForwardAndPointsAtTheField) {
    struct Case {
        const char *control;
        const char *tab;
        const char *page;
    };
    const Case cases[] = {
        {"MOFUserID", "Ta3rifTabSheet", "GenInfoSheet"},
        {"EMAIL2", "Ta3rifTabSheet", "AddressSheet"},
        {"BARIDFAX", "PresentSheet", ""},
        {"CompName", "CompSelectSheet", "GenInfoSheet"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        scriptedPrompts().clear();
        w.tabs.setCurrentIndex(c.tab == QStringLiteral("PresentSheet") ? 0 : 2);
        w.pages->ComInfoPgeCtrl()->setCurrentIndex(2);
        DefinitionCheckResult failure;
        failure.passed = false;
        failure.control = c.control;
        failure.page = c.page;
        failure.message = "رسالة";
        w.form->ShowCheckResult(failure);

        QWidget *field = w.form->control(c.control);
        EXPECT_EQ(w.tabs.tabText(w.tabs.currentIndex()), c.tab);
        if (*c.page) {
            EXPECT_EQ(w.pages->ComInfoPgeCtrl()->currentWidget()->objectName(), c.page);
        }
        ASSERT_EQ(scriptedPrompts().all().size(), 1u);
        const RecordedPrompt &balloon = scriptedPrompts().all().front();
        EXPECT_EQ(balloon.kind, RecordedPrompt::Balloon);
        EXPECT_EQ(balloon.control, field);
        EXPECT_EQ(balloon.text, "رسالة");
        EXPECT_EQ(balloon.caption, "Warning");
    }
}

// A capital company without its representative's or its auditor's name: the save's check points at
// the field with a balloon that names it with its words apart, "خانة الإسم".
TEST_F(CompanyWidgetsTest, AnEmptyNameIsPointedAtWithItsWordsApart) {
    for (const char *field : {"DBRepName", "DBMourakebName"}) {
        SCOPED_TRACE(field);
        scriptedPrompts().clear();
        CompanyDefinition d = test::Complete();
        d.ProgName = d.ProgSup = QStringLiteral("برنامج");
        d.ProgRegist = QStringLiteral("123");
        (QLatin1String(field) == QLatin1String("DBRepName") ? d.DBRepName : d.DBMourakebName).clear();
        w.form->FromDefinition(d);
        const DefinitionCheckResult failure = CheckCompanyDefinition(w.form->ToDefinition(), QChar('C'));
        ASSERT_FALSE(failure.passed);
        w.form->ShowCheckResult(failure);
        ASSERT_EQ(scriptedPrompts().texts(RecordedPrompt::Balloon).size(), 1);
        EXPECT_EQ(scriptedPrompts().all().front().control, w.form->control(QLatin1String(field)));
        EXPECT_EQ(scriptedPrompts().all().front().text, QStringLiteral("لا يمكن ترك خانة الإسم فارغة"));
    }
}

TEST_F(CompanyWidgetsTest, TheSaveCheckOfATypeCCompanyPointsAtTheMinistryUserId) {
    CompanyDefinition d = Filled();
    d.MOFUserID.clear();
    w.form->FromDefinition(d);
    w.tabs.setCurrentIndex(2);
    const DefinitionCheckResult failure = CheckCompanyDefinition(w.form->ToDefinition(), QChar('C'));
    ASSERT_FALSE(failure.passed);
    w.form->ShowCheckResult(failure);
    EXPECT_EQ(w.tabs.currentWidget(), w.pages);
    ASSERT_EQ(scriptedPrompts().texts(RecordedPrompt::Balloon).size(), 1);
    EXPECT_EQ(scriptedPrompts().all().front().control, w.form->control("MOFUserID"));
}

TEST_F(CompanyWidgetsTest, APercentageLeftOverTheLimitIsResetWithABalloon) {
    w.tabs.setCurrentIndex(0);
    auto *first = w.get<QLineEdit>("ActPerc1");
    w.get<QLineEdit>("ActPer2")->setText("50");
    first->setText("60");
    emit first->editingFinished();

    EXPECT_EQ(first->text(), "0");
    EXPECT_EQ(w.pages->ComInfoPgeCtrl()->currentWidget()->objectName(), "CompDetSheet");
    ASSERT_EQ(scriptedPrompts().all().size(), 1u);
    EXPECT_EQ(scriptedPrompts().all().front().control, first);
    EXPECT_EQ(scriptedPrompts().all().front().text, PercentageOverLimitMessage());
    EXPECT_FALSE(w.form->percentageRefusal().passed);

    // Leaving a percentage within the limit opens the gate again.
    first->setText("20");
    emit first->editingFinished();
    EXPECT_TRUE(w.form->percentageRefusal().passed);
}

TEST_F(CompanyWidgetsTest, ArrangementByCompanyType) {
    struct Case {
        char type;
        bool ramez, rep, symbols, moukallaf;
    };
    const Case cases[] = {{'A', false, false, false, true}, {'B', true, true, false, false},
                          {'J', false, false, true, false}, {'H', false, true, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        w.form->ArrangeDefinitionForCompanyType(QChar(c.type));
        EXPECT_EQ(!w.form->control("CmbRamez")->isHidden(), c.ramez);
        EXPECT_EQ(!w.form->control("Label_Ramez")->isHidden(), c.ramez);
        EXPECT_EQ(!w.form->control("RepGroup")->isHidden(), c.rep);
        EXPECT_EQ(!w.form->control("SymbolGrpBx")->isHidden(), c.symbols);
        EXPECT_EQ(!w.form->control("DBTasjilShkhsiy")->isHidden(), c.moukallaf);
    }
    // Type M changes nothing.
    w.form->ArrangeDefinitionForCompanyType(QChar('M'));
    EXPECT_FALSE(w.form->control("RepGroup")->isHidden());
}

TEST_F(CompanyWidgetsTest, KeyFiltersAndEnterMoveOn) {
    auto *code = w.get<QLineEdit>("DBCode");
    auto *regist = w.get<QLineEdit>("DBRegist");
    w.tabs.setCurrentIndex(0);
    code->setFocus();
    QTest::keyClicks(code, "A.B/C");
    EXPECT_EQ(code->text(), "ABC");
    QTest::keyClicks(regist, "12a3");
    EXPECT_EQ(regist->text(), "123");
}

TEST_F(CompanyWidgetsTest, AddressPhonesTakeASignWhereRepresentativesTakeDigitsOnly) {
    struct Case { const char *field; const char *shown; };
    const Case cases[] = {
        {"DBPhone1", "+1-      "},   {"DBPhone2", "+1-      "},  {"DBScndTel1", "+1-      "},
        {"DbScndTel2", "+1-      "}, {"DBRepTel", "1 -      "},  {"DBMandoubTel", "1 -      "},
    };
    w.tabs.setCurrentIndex(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        auto *edit = w.get<QLineEdit>(c.field);
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, "+1");
        EXPECT_EQ(edit->displayText(), QString::fromLatin1(c.shown));
    }
}

TEST_F(CompanyWidgetsTest, NoTextFieldTakesAControlCharacter) {
    // What a paste or a drop brings into any field of the three tabs loses its control characters; a
    // tab becomes a blank.
    int fields = 0;
    for (QWidget *page : {static_cast<QWidget *>(w.select), static_cast<QWidget *>(w.pages), static_cast<QWidget *>(w.present)})
        for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
            if (!edit->inputMask().isEmpty() || edit->isReadOnly() || edit->objectName() == "CompSearchEdit") continue;
            SCOPED_TRACE(edit->objectName().toStdString());
            edit->clear();
            edit->insert(QStringLiteral("1\x01" "2\x1f") + QChar(0xFFFF));
            EXPECT_EQ(edit->text(), "12");
            ++fields;
        }
    EXPECT_GT(fields, 60);
    // The clipboard's way in, the cursor kept where the pasted text ends.
    QApplication::clipboard()->setText(QStringLiteral("b\tc\r\nd"));
    auto *name = w.get<QLineEdit>("CompName");
    name->setText("ae");
    name->setCursorPosition(1);
    name->paste();
    EXPECT_EQ(name->text(), "ab cde");
    EXPECT_EQ(name->cursorPosition(), 5);
    EXPECT_EQ(w.form->ToDefinition().CompName, "ab cde");
    // Two words a tab kept apart stay two words.
    QApplication::clipboard()->setText(QStringLiteral("شركة\tالأرز"));
    name->clear();
    name->paste();
    EXPECT_EQ(name->text(), QStringLiteral("شركة الأرز"));
}

TEST_F(CompanyWidgetsTest, APastedTextKeepsOnlyWhatTheFieldsKeysLetThrough) {
    const QString pasted = QStringLiteral("12ab/ -x");
    const struct {
        const char *field;
        const char *tag;   // its tag in the definition file
        const char *kept;
    } cases[] = {
        {"DBRegist", "REGISTNUM", "12"},         {"DBTasjilShkhsiy", "TASJILSHAKHSIY", "12"},
        {"WholePerc", "SALEWHLPER", "12"},       {"DetPerc", "SALERETPER", "12"},
        {"ActPerc1", "MAINACT1PER", "12"},       {"ActPer2", "MAINACT2PER", "12"},
        {"ActPer3", "MAINACT3PER", "12"},        {"CounterValue", "CCVALUE", "12"},
        {"IKARNUMBER", "IKARNUMBER", "12"},      {"IKARNUMBER2", "IKARNUMBER2", "12"},
        {"IKARKISSIM", "IKARKISSIM", "12"},      {"IkarKissimNbr2", "IKARKISSIMNBR2", "12"},
        {"DBMKRef", "MOURAKIBREF", "12/"},       {"DBMour1Ref", "MOUR1REF", "12/"},
        {"MOURAKIBTASJIL1", "MOURAKIBTASJIL1", "12/"}, {"DBScndPBox", "SECONDPBOX", "12-"},
        {"MAINPBOX", "MAINPBOX", "12-"},         {"DBCode", "CODE", "12ab -x"},
        {"CompName", "NAME", "12ab/ -x"},        {"DBRue", "RUE", "12ab/ -x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        auto *edit = w.get<QLineEdit>(QString::fromLatin1(c.field));
        ASSERT_NE(edit, nullptr);
        edit->clear();
        edit->insert(pasted);  // what a paste or a drop does
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.kept));
    }
    // The clipboard's way in, with text already in the field and the cursor inside it.
    QApplication::clipboard()->setText(pasted);
    auto *regist = w.get<QLineEdit>("DBRegist");
    regist->setText("99");
    regist->setCursorPosition(1);
    regist->paste();
    EXPECT_EQ(regist->text(), "9129");
    EXPECT_EQ(regist->cursorPosition(), 3);
    regist->setText("12");

    // The file written from the fields holds no refused character.
    const QStringList lines = CompanyDefinitionLines(w.form->ToDefinition());
    for (const auto &c : cases) {
        const QString tag = QString::fromLatin1(c.tag);
        const QString open = "<" + tag + ">", close = "</" + tag + ">";
        const qsizetype at = lines.indexOf(open);
        const QString value = at >= 0 ? lines.at(at + 1) : lines.filter(open).value(0);
        EXPECT_EQ(value, (at >= 0 ? QString() : open) + QString::fromUtf8(c.kept) + close) << c.field;
    }
}

// A name or an address reads right to left once it holds an Arabic letter, a Latin first word
// included ("ABC للتجارة ش.م.ل." with ABC at the right and its full stop at the left), and left to
// right only with none: as the fields show it typed key by key, and shown again from a definition.
TEST_F(CompanyWidgetsTest, ATextHoldingAnArabicLetterReadsRightToLeftWhateverItsFirstLetter) {
    w.tabs.resize(1366, 768);
    int checked = 0;
    for (const char *name : {"CompName", "DBBatiment", "DBRepName"}) {
        SCOPED_TRACE(name);
        auto *edit = w.get<QLineEdit>(QLatin1String(name));
        ASSERT_TRUE(edit);
        BringControlToFront(edit);
        QCoreApplication::processEvents();
        for (const zel::test::ReadingOrder &order : zel::test::TypedTextsInReadingOrder()) {
            SCOPED_TRACE(order.text.toStdString());
            // A text wider than the field scrolls as the cursor moves: its places are not comparable; one
            // longer than the field takes is cut.
            if (edit->fontMetrics().horizontalAdvance(order.text) > edit->contentsRect().width() - 20 ||
                order.text.size() > edit->maxLength())
                continue;
            ++checked;
            edit->clear();
            edit->setFocus();
            zel::test::TypeText(*edit, order.text);
            EXPECT_EQ(zel::test::LineEditOutOfReadingOrder(*edit, order).join(QLatin1Char('\n')).toStdString(), "") << "typed";
            edit->clear();
            edit->setText(order.text);
            EXPECT_EQ(zel::test::LineEditOutOfReadingOrder(*edit, order).join(QLatin1Char('\n')).toStdString(), "") << "shown";
        }
    }
    EXPECT_GE(checked, 15);
}

// A name holding a Latin run inside Arabic edits as a plain line edit does: the cursor painted where
// a click fell, shift+click and a drag select, Home and End, a letter typed beside the cursor, and the
// text kept and copied as typed.
TEST_F(CompanyWidgetsTest, AMixedNameEditsAsAPlainLineEdit) {
    w.tabs.resize(1366, 768);
    auto *edit = w.get<QLineEdit>(QStringLiteral("CompName"));
    ASSERT_TRUE(edit);
    BringControlToFront(edit);
    edit->setFocus();
    QCoreApplication::processEvents();
    for (const char *text : {"Cedar Trading S.A.L. - فرع بيروت", "ABC للتجارة ش.م.ل."}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(zel::test::LineEditOutOfPlainEditing(*edit, QString::fromUtf8(text)).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// Each field of an address has a label of its own: the property's number and its section, two fields,
// are each named for what they hold, from the words of their shared caption; only the two phones
// share theirs.
TEST_F(CompanyWidgetsTest, EachAddressFieldHasALabelOfItsOwn) {
    const struct {
        const char *group, *number, *section;
    } addresses[] = {{"MainAddressGroup", "IKARNUMBER", "IKARKISSIM"}, {"SecondAddressGroup", "IKARNUMBER2", "IkarKissimNbr2"}};
    for (const auto &a : addresses) {
        SCOPED_TRACE(a.group);
        auto *group = w.pages->findChild<QGroupBox *>(QLatin1String(a.group));
        ASSERT_TRUE(group);
        auto *form = qobject_cast<QFormLayout *>(group->layout());
        ASSERT_TRUE(form);
        std::map<QString, QStringList> fieldsOf;
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
            ASSERT_TRUE(label && field && label->widget() && field->widget()) << row;
            fieldsOf[qobject_cast<QLabel *>(label->widget())->text()] << field->widget()->objectName();
        }
        for (const auto &[label, fields] : fieldsOf)
            if (label != QStringLiteral("هاتف")) EXPECT_EQ(fields.size(), 1) << label.toStdString() << ": " << fields.join(' ').toStdString();
        const auto labelOf = [form, this](const char *aField) {
            auto *label = qobject_cast<QLabel *>(form->labelForField(w.form->control(QLatin1String(aField))));
            return label ? label->text() : QString();
        };
        EXPECT_EQ(labelOf(a.number), QStringLiteral("رقم العقار"));
        EXPECT_EQ(labelOf(a.section), QStringLiteral("القسم"));
    }
}
