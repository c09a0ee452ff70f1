// What a reader sees on a printed page or a screen is Arabic: no Latin word stands in any layout's
// static texts or any screen's captions but the program's name, codes and units. A placeholder word
// copied from seed data into a caption or an official form shows here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>

#include "partners/layouts/partner_layout.h"
#include "partners/screens/partner_screen_list.h"
#include "partners_fixture.h"
#include "statements/cells/statement_screen.h"
#include "statements/screens/statement_dispatch.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The program's name and its maker's (the footer of every page), the mark of a ticked box and the small
// circles of the personal form, the e-mail caption of the official forms, the statement codes on page
// tabs, and the mouse the screens' hint names.
const QSet<QString> kAllowed = {QStringLiteral("Zelvana"), QStringLiteral("Hestrane"), QStringLiteral("Software"),
                                QStringLiteral("X"),       QStringLiteral("o"),        QStringLiteral("e-mail"),
                                QStringLiteral("CH"),      QStringLiteral("Ch"),       QStringLiteral("J"),
                                QStringLiteral("Mouse")};

// The Latin words of aText that the allow-list does not hold, as "where: word".
void CollectLatin(const QString &aWhere, const QString &aText, QStringList &aFound) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+(?:-[A-Za-z]+)*"));
    for (auto it = word.globalMatch(aText); it.hasNext();) {
        const QString w = it.next().captured();
        if (!kAllowed.contains(w)) aFound << aWhere + QStringLiteral(": ") + w;
    }
}

void CollectLayout(const LayoutRegistry &aRegistry, const QString &aName, PrintContext &aContext, QStringList &aFound) {
    const std::unique_ptr<PrintLayout> layout = aRegistry.create(aName, aContext);
    // As declared, and as printed for this company (titles follow the company type).
    for (const auto &e : layout->report().elements())
        if (e->kind() == report::ElementKind::StaticText) CollectLatin(aName + QLatin1Char('.') + e->name(), e->caption(), aFound);
    const auto printed = layout->evaluate();
    for (const report::Field &f : printed.fields())
        if (f.kind == report::ElementKind::StaticText) CollectLatin(aName + QLatin1Char('.') + f.name, f.text, aFound);
}

void CollectScreen(QWidget &aScreen, const QString &aName, QStringList &aFound) {
    CollectLatin(aName, aScreen.windowTitle(), aFound);
    for (const QLabel *label : aScreen.findChildren<QLabel *>())
        CollectLatin(aName + QLatin1Char('.') + label->objectName(), label->text(), aFound);
    for (const QAbstractButton *button : aScreen.findChildren<QAbstractButton *>())
        CollectLatin(aName + QLatin1Char('.') + button->objectName(), button->text(), aFound);
    for (const QGroupBox *group : aScreen.findChildren<QGroupBox *>())
        CollectLatin(aName + QLatin1Char('.') + group->objectName(), group->title(), aFound);
    for (const QTabWidget *tabs : aScreen.findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i) CollectLatin(aName + QStringLiteral(".tab"), tabs->tabText(i), aFound);
}

}  // namespace

TEST(LatinWords, NoneOnAnyLayoutOrScreenButNamesCodesAndUnits) {
    scriptedPrompts();
    RegisterPartnerScreens();
    QStringList found;
    // Titles and captions follow the company type: every family is walked.
    for (const char type : {'A', 'B', 'C', 'J', 'H', 'M'}) {
        PartnerRegister r{QLatin1Char(type)};
        r.OpenRegister();
        const QString family = QStringLiteral("%1 ").arg(QLatin1Char(type));

        const LayoutRegistry &statements = LayoutRegistry::Standard();
        ASSERT_GT(statements.classNames().size(), 50);
        for (const QString &name : statements.classNames()) CollectLayout(statements, name, r.print, found);
        const LayoutRegistry &partners = PartnerLayouts();
        ASSERT_FALSE(partners.classNames().isEmpty());
        for (const QString &name : partners.classNames()) CollectLayout(partners, name, r.print, found);

        const QStringList screens = RegisteredStatementScreens();
        ASSERT_GT(screens.size(), 50);
        for (const QString &name : screens) {
            std::unique_ptr<StatementScreen> screen(FindStatementScreen(name)(r.Context(), nullptr));
            // The pages a screen builds when first shown (statements 11 and 12) are read as well.
            screen->BuildAllPages();
            CollectScreen(*screen, family + name, found);
            screen->reject();
        }
    }
    found.removeDuplicates();
    EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), "");
}
