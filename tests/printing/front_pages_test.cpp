// The front pages of the statement-1 declarations: the cover by company type and amended flag, the
// marks of page 1 from definition snapshots, and the squares and codes of page 2 from the run's ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "print_run_support.h"
#include "printing/layouts/front_pages.h"
#include "printing/print_routine_plan.h"
#include "printing/print_selection.h"

using namespace zel;
using namespace zel::test;

namespace {

// The text a ticked mark carries in the caption maps of page 1 and in the evaluated fields. An
// unticked mark has an empty text, so each check is for either this or an empty string.
const QString X = QStringLiteral("X");
// What a nine-box label evaluates to when its value has no digits: ten bars around nine
// underscores. The field map keeps the boxes as text, so a blank number is not an empty string.
const QString kNineEmpty = QStringLiteral("|_|_|_|_|_|_|_|_|_|");

// Writes the layout as a PDF for looking at by eye, and does nothing unless ZEL_LAYOUT_PDF_DIR is
// set to a non-empty folder. No check depends on it. The name must differ for each case, or a
// later case uses the path of an earlier one.
void KeepPdf(PrintLayout &aLayout, const QString &aName) {
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(aLayout.generate(), keep + QLatin1Char('/') + aName + QStringLiteral(".pdf"));
}

// The cover as the statement-1 routine of the type prints it.
report::FieldMap PrintCover(PrintFixture &fx, PrintLayout &aCover, bool aAmended) {
    // The flag goes into the fixture's own context and stays there after the call, so a caller
    // that prints twice with one fixture must pass the flag it wants each time.
    fx.context.amended = aAmended;
    const QChar type = fx.context.companyType;
    // The first routine of statement 1 for this type writes the captions. The list must not be
    // empty, as front() requires an element; a null first entry leaves the cover as it was built.
    if (const PrintRoutine *routine = PrintRoutinePlan::RoutinesFor(1, type).front())
        WriteRoutineHeaders(*routine, {&aCover}, type, aAmended);
    // Evaluated after the headers are written, so that the map holds the captions of the routine
    // and the boxes that were moved to suit them.
    return aCover.evaluate();
}

// Runs the cover of four company types twice each, as a main and as an amended declaration. The
// flag changes the header for all four, but the note in QRLabel4 for type C alone: types A and B
// have no note and J keeps its exemption note both times.
TEST(DeclarationCover, AdaptsToTheCompanyTypeAndAmendedFlag) {
    struct Case {
        char type;
        bool amended;
        // What the cover must show, in the order of the columns below. The row {'C', true, false,
        // true, false, true, false, true} reads: amended type C, no bracket, the exclusion text,
        // no stars, the trade name, no exemption note, the amendment note.
        bool bracket, exclusion, stars, tradeName, exemptNote, amendNote;
    };
    const Case cases[] = {
        {'A', false, true, false, false, true, false, false}, {'A', true, true, false, false, true, false, false},
        {'B', false, false, false, false, true, false, false}, {'B', true, false, false, false, true, false, false},
        {'C', false, false, true, false, true, false, false},  {'C', true, false, true, false, true, false, true},
        {'J', false, false, false, true, false, true, false},  {'J', true, false, false, true, false, true, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(1, k.type) + (k.amended ? " amended" : ""));
        // A new fixture and cover for each case, so that neither the flag nor the captions written
        // for one case can reach the next.
        PrintFixture fx(QLatin1Char(k.type));
        fx.context.definition.CompName = QStringLiteral("شركة الأمل");
        fx.context.definition.DBRef = QStringLiteral("الأمل");
        // Shorter than nine digits on purpose, so that the check of the boxes below also covers
        // how the unused ones are filled.
        fx.context.definition.DBRegist = QStringLiteral("12345");
        fx.context.definition.DBRegMalieh = QStringLiteral("المنطقة 3");
        fx.settings.PrintFromDate = QStringLiteral("01/01/2023");
        fx.settings.PrintToDate = QStringLiteral("31/12/2023");
        TFCHpage0 cover(fx.context);
        cover.build();
        const report::FieldMap f = PrintCover(fx, cover, k.amended);
        EXPECT_EQ(f.text(QStringLiteral("QRAttach")), k.bracket ? QStringLiteral("(") : QString());
        // Only the presence of this text is checked, not its wording; the texts beside it are
        // compared in full or by their beginning.
        EXPECT_EQ(!f.text(QStringLiteral("QRLabel8")).isEmpty(), k.exclusion);
        EXPECT_EQ(f.text(QStringLiteral("QRLabel3")), k.stars ? QStringLiteral("(*)") : QString());
        EXPECT_EQ(f.text(QStringLiteral("QRLabel7")), k.stars ? QStringLiteral("(*)") : QString());
        EXPECT_EQ(f.text(QStringLiteral("DBRef")), k.tradeName ? QStringLiteral("الأمل") : QString());
        EXPECT_EQ(f.text(QStringLiteral("QRLabel5")).isEmpty(), !k.tradeName);
        // The line under the trade name is an element of its own and has to be hidden together
        // with the name and its caption, or type J would print a rule with nothing on it.
        EXPECT_EQ(f.at(QStringLiteral("DBRefLine")).visible, k.tradeName);
        EXPECT_EQ(f.text(QStringLiteral("QRLabel4")).startsWith(QStringLiteral("هذا النموذج")), k.exemptNote);
        EXPECT_EQ(f.text(QStringLiteral("QRLabel4")).startsWith(QStringLiteral("يعتبر تعديل")), k.amendNote);
        // The third outcome of the note: with neither flag set the label must be empty, which also
        // rules out a wording that the two checks of its beginning would miss.
        EXPECT_EQ(f.text(QStringLiteral("QRLabel4")).isEmpty(), !k.exemptNote && !k.amendNote);
        EXPECT_EQ(f.text(QStringLiteral("CompName")), QStringLiteral("شركة الأمل"));
        // The boxes are filled from the last digit to the first and the unused ones follow: 12345
        // becomes 5, 4, 3, 2, 1 and then four blanks. The style form is checked next, since the
        // text alone does not prove that the label is drawn as boxes.
        EXPECT_EQ(f.text(QStringLiteral("DBRegist")), QStringLiteral("|5|4|3|2|1|_|_|_|_|"));
        EXPECT_EQ(f.at(QStringLiteral("DBRegist")).style.form, report::TextForm::NineBoxes);
        EXPECT_EQ(f.text(QStringLiteral("DBMalieh")), QStringLiteral("بيروت"));
        EXPECT_EQ(f.text(QStringLiteral("DBRegMalieh")), QStringLiteral("المنطقة 3"));
        EXPECT_EQ(f.text(QStringLiteral("QRvLabel1")), QStringLiteral("01/01/2023"));
        EXPECT_EQ(f.text(QStringLiteral("QRvLabel2")), QStringLiteral("31/12/2023"));
        EXPECT_EQ(f.text(QStringLiteral("QRvLabel3")), QStringLiteral("2023"));
        EXPECT_EQ(f.text(QStringLiteral("QRLabel15")), QStringLiteral("سنة الاعمال"));
        // The amended header is looked for with its trailing blank, so the word must stand apart
        // from the title that follows it.
        EXPECT_TRUE(f.text(QStringLiteral("QRHeader")).startsWith(k.amended ? QStringLiteral("تعديل ") : QStringLiteral("تصريح")));
        // The name box ends where the caption the routine wrote begins.
        const QRectF type = f.at(QStringLiteral("QRType")).rect, name = f.at(QStringLiteral("CompName")).rect;
        // The caption stands to the right of the name, with a gap of 3 units between them. The
        // tolerance of 0.01 allows for rounding in the text measurement that places the caption.
        EXPECT_NEAR(name.right() + 3, type.left(), 0.01);
        KeepPdf(cover, QStringLiteral("TFCHpage0_%1%2").arg(QLatin1Char(k.type)).arg(k.amended ? "_amended" : ""));
    }
}

// The name box gives way to the caption beside it: a longer caption starts further to the left and
// leaves less room for the name. Type A has the longer one, so its width, stored first, must be
// the smaller of the two.
TEST(DeclarationCover, LongerCaptionOfTypeALeavesTheNarrowerNameBox) {
    qreal widths[2];
    int i = 0;
    for (char type : {'A', 'C'}) {
        PrintFixture fx{QLatin1Char(type)};
        TFCHpage0 cover(fx.context);
        cover.build();
        widths[i++] = PrintCover(fx, cover, false).at(QStringLiteral("CompName")).rect.width();
    }
    EXPECT_LT(widths[0], widths[1]);
}

// One cover object is printed twice, first as main and then as amended, so the second pass writes
// its headers over those of the first. Every field text must come out the same, since the holding
// cover shows no sign of the amendment.
TEST(DeclarationCover, HoldingCoverIsTheSameAmendedOrNotAndAnEmptyRegistrationPrintsNineBoxes) {
    PrintFixture fx(QLatin1Char('H'));
    fx.context.definition.CompName = QStringLiteral("القابضة");
    TFHpage0 cover(fx.context);
    cover.build();
    const report::FieldMap main = PrintCover(fx, cover, false);
    const report::FieldMap amended = PrintCover(fx, cover, true);
    // Has to stop the test on a difference, because the loop below uses one index for both lists
    // and would read past the end of the shorter one.
    ASSERT_EQ(main.fields().size(), amended.fields().size());
    for (size_t i = 0; i < main.fields().size(); ++i) EXPECT_EQ(main.fields()[i].text, amended.fields()[i].text) << main.fields()[i].name.toStdString();
    EXPECT_EQ(main.text(QStringLiteral("QRHeader")), QStringLiteral("تصريح ضريبة الدخل للشركات القابضة (ھولدنغ)"));
    EXPECT_EQ(main.text(QStringLiteral("QRType")), QStringLiteral("إسم الشركة"));
    EXPECT_EQ(main.text(QStringLiteral("QRLabel15")), QStringLiteral("سنة الاعمال:"));
    EXPECT_EQ(main.text(QStringLiteral("QRLabel13")), QStringLiteral("إلى"));
    // The test gives the company no registration number, so the label prints its empty boxes
    // rather than nothing.
    EXPECT_EQ(main.text(QStringLiteral("DBRegist")), kNineEmpty);
    EXPECT_EQ(main.text(QStringLiteral("CompName")), QStringLiteral("القابضة"));
    KeepPdf(cover, QStringLiteral("TFHpage0"));
}

// ---- page 1 ----

using Captions = QHash<QString, QString>;
using Edit = std::function<void(CompanyDefinition &)>;

// Starts from a default CompanyDefinition and applies the edit, so a test states only what differs
// from the defaults. Where a test sets no radio button, its expected marks therefore also pin the
// default choice.
Captions CaptionsOf(Page1Family aFamily, const Edit &aEdit) {
    CompanyDefinition d;
    aEdit(d);
    return Page1Captions(aFamily, d);
}

// Checks a group of marks both ways: the names in aMarked must hold the X and the other names of
// the group must be empty. A caption missing from the map reads as empty and so passes as
// unmarked, and a name in aMarked that is not in aNames is not checked at all.
void ExpectMarks(const Captions &c, const QStringList &aNames, const QStringList &aMarked) {
    for (const QString &name : aNames) EXPECT_EQ(c.value(name), aMarked.contains(name) ? X : QString()) << name.toStdString();
}

// Wholesale and retail together give the one mark SALEB, not SALEW and SALER side by side. Each
// percentage is copied only when its own flag is on, even though the definition still holds both
// numbers.
TEST(DeclarationPage1, SaleMethod) {
    const QStringList marks{QStringLiteral("SALEW"), QStringLiteral("SALER"), QStringLiteral("SALEB")};
    struct Case {
        const char *what;
        bool gross, detail;
        QStringList marked;
        QString whole, det;
    };
    const Case cases[] = {
        {"both", true, true, {QStringLiteral("SALEB")}, QStringLiteral("60"), QStringLiteral("40")},
        {"wholesale alone", true, false, {QStringLiteral("SALEW")}, QStringLiteral("60"), QString()},
        {"retail alone", false, true, {QStringLiteral("SALER")}, QString(), QStringLiteral("40")},
        {"neither: no mark", false, false, {}, QString(), QString()},
    };
    // Family H is left out because its page has no sale marks, as LayoutsPrintTheSnapshot checks
    // on TFHPage1.
    for (Page1Family family : {Page1Family::CH, Page1Family::A, Page1Family::F})
        for (const Case &k : cases) {
            SCOPED_TRACE(k.what);
            const Captions c = CaptionsOf(family, [&](CompanyDefinition &d) {
                d.GrossRadio = k.gross;
                d.DetailRadio = k.detail;
                // Both percentages are filled in every case, so an empty caption can only come
                // from the flag and not from an empty field.
                d.WholePerc = QStringLiteral("60");
                d.DetPerc = QStringLiteral("40");
            });
            ExpectMarks(c, marks, k.marked);
            EXPECT_EQ(c.value(QStringLiteral("WholePerc")), k.whole);
            EXPECT_EQ(c.value(QStringLiteral("DetPerc")), k.det);
        }
}

// A last declaration marks LASTTASYES and one reason, while one that is not the last marks
// LASTTASNO alone. The free text is copied for the reason "other" only, although every case fills
// DBWhy.
TEST(DeclarationPage1, LastDeclarationAndItsReason) {
    const QStringList marks{QStringLiteral("LASTTASYES"), QStringLiteral("LASTTASNO"), QStringLiteral("WHYA"), QStringLiteral("WHYB"),
                            QStringLiteral("WHYC"), QStringLiteral("WHYD")};
    struct Case {
        const char *what;
        Edit edit;
        QStringList marked;
        QString why;
    };
    // Makes the edit of a last declaration with one reason. It sets the common fields first and
    // runs aReason last, so that the case can switch otherRD back on after it was cleared here.
    // The reason is captured by value because the returned edit outlives this call.
    const auto last = [](std::function<void(CompanyDefinition &)> aReason) {
        return [aReason](CompanyDefinition &d) {
            d.LastTasRadio = true;
            d.NotLastTasRadio = false;
            d.otherRD = false;
            d.DBWhy = QStringLiteral("سبب آخر");
            aReason(d);
        };
    };
    const Case cases[] = {
        {"change of legal form", last([](CompanyDefinition &d) { d.TaghyirRdio = true; }), {QStringLiteral("LASTTASYES"), QStringLiteral("WHYC")}, QString()},
        {"dissolution", last([](CompanyDefinition &d) { d.HalRd = true; }), {QStringLiteral("LASTTASYES"), QStringLiteral("WHYB")}, QString()},
        {"merger", last([](CompanyDefinition &d) { d.MergeRd = true; }), {QStringLiteral("LASTTASYES"), QStringLiteral("WHYA")}, QString()},
        {"other copies the reason", last([](CompanyDefinition &d) { d.otherRD = true; }), {QStringLiteral("LASTTASYES"), QStringLiteral("WHYD")},
         QStringLiteral("سبب آخر")},
        {"not the last with a reason still set",
         [](CompanyDefinition &d) {
             // This case leaves the two radio buttons at their defaults, which mean "not the
             // last". The merger flag and the text are leftovers that must reach neither a mark
             // nor the DBWhy caption.
             d.MergeRd = true;
             d.DBWhy = QStringLiteral("سبب");
         },
         {QStringLiteral("LASTTASNO")}, QString()},
    };
    for (Page1Family family : {Page1Family::CH, Page1Family::H, Page1Family::A, Page1Family::F})
        for (const Case &k : cases) {
            SCOPED_TRACE(k.what);
            const Captions c = CaptionsOf(family, k.edit);
            ExpectMarks(c, marks, k.marked);
            EXPECT_EQ(c.value(QStringLiteral("DBWhy")), k.why);
        }
}

// Covers the default choices, then their opposites, then the families whose captions go by other
// names. The program's name, supplier and number belong to automated accounting and are cleared
// for a manual system even when the definition still holds them.
TEST(DeclarationPage1, ExemptionsSharesAndAccountingSystem) {
    // No radio button is touched here, so the marks expected below show the defaults: not
    // excluded, no shares and automated accounting.
    const Captions defaults = CaptionsOf(Page1Family::CH, [](CompanyDefinition &d) {
        d.ProgName = QStringLiteral("Zel");
        d.ProgSup = QStringLiteral("مورد");
        d.ProgRegist = QStringLiteral("777");
    });
    ExpectMarks(defaults, {QStringLiteral("EXCLUDEYES"), QStringLiteral("EXCLUDENO"), QStringLiteral("SHAREYES"), QStringLiteral("SHARENO"),
                           QStringLiteral("isAutomated"), QStringLiteral("isManual")},
                {QStringLiteral("EXCLUDENO"), QStringLiteral("SHARENO"), QStringLiteral("isAutomated")});
    EXPECT_EQ(defaults.value(QStringLiteral("ProgName")), QStringLiteral("Zel"));
    EXPECT_EQ(defaults.value(QStringLiteral("ProgSup")), QStringLiteral("مورد"));
    EXPECT_EQ(defaults.value(QStringLiteral("ProgTasjilNbr")), QStringLiteral("777"));

    // Turns round each of the three choices, setting both buttons of every pair, since a pair is
    // two separate flags. The program fields stay filled so that the empty captions prove they
    // were cleared.
    const auto manualExempt = [](CompanyDefinition &d) {
        d.NoExclude = false;
        d.YesExclude = true;
        d.NoShare = false;
        d.TrueShare = true;
        d.IsAutomatic = false;
        d.IsManual = true;
        d.ProgName = QStringLiteral("Zel");
        d.ProgSup = QStringLiteral("مورد");
        d.ProgRegist = QStringLiteral("777");
    };
    const Captions ch = CaptionsOf(Page1Family::CH, manualExempt);
    ExpectMarks(ch, {QStringLiteral("EXCLUDEYES"), QStringLiteral("EXCLUDENO"), QStringLiteral("SHAREYES"), QStringLiteral("SHARENO"),
                     QStringLiteral("isAutomated"), QStringLiteral("isManual")},
                {QStringLiteral("EXCLUDEYES"), QStringLiteral("SHAREYES"), QStringLiteral("isManual")});
    for (const char *cleared : {"ProgName", "ProgSup", "ProgTasjilNbr"}) EXPECT_EQ(ch.value(QLatin1String(cleared)), QString()) << cleared;

    // The partnerships' own mark and label names.
    const Captions a = CaptionsOf(Page1Family::A, manualExempt);
    // Here the pair for the accounting system is ProfAtom and ProgNonAuto in place of isAutomated
    // and isManual. A manual system marks the second.
    ExpectMarks(a, {QStringLiteral("ProfAtom"), QStringLiteral("ProgNonAuto")}, {QStringLiteral("ProgNonAuto")});
    EXPECT_EQ(a.value(QStringLiteral("progfournis")), QString());
    // Uses contains() because value() returns an empty string for an absent caption as well as for
    // an unmarked one; this family must not have the caption at all.
    EXPECT_FALSE(a.contains(QStringLiteral("SHAREYES")));
    // The supplier goes under a different label in each family: ProgSup for CH, progfournis for A
    // and Progsup for G. The keys are case-sensitive, so the spelling must match that of the
    // layout. Both definitions here keep the automated default, so the supplier is copied.
    EXPECT_EQ(CaptionsOf(Page1Family::A, [](CompanyDefinition &d) { d.ProgSup = QStringLiteral("م"); }).value(QStringLiteral("progfournis")),
              QStringLiteral("م"));
    EXPECT_EQ(CaptionsOf(Page1Family::G, [](CompanyDefinition &d) { d.ProgSup = QStringLiteral("م"); }).value(QStringLiteral("Progsup")),
              QStringLiteral("م"));
}

// Two choices of single families: the investment contract of F, which decides whether the owner's
// details are printed, and the legal status of G, where one of seven symbols is marked.
TEST(DeclarationPage1, InvestmentContractAndLegalStatus) {
    const auto owner = [](bool aContract) {
        return [aContract](CompanyDefinition &d) {
            d.RdInvestNo = !aContract;
            d.RdInvestYes = aContract;
            // The owner is filled with and without a contract, so the empty captions of the first
            // run show that the contract flag holds the details back.
            d.OwnerName = QStringLiteral("المالك");
            d.OwnerRegist = QStringLiteral("99");
            d.OwnerTel = QStringLiteral("01-123456");
        };
    };
    const Captions without = CaptionsOf(Page1Family::F, owner(false));
    ExpectMarks(without, {QStringLiteral("InvestYes"), QStringLiteral("InvestNo")}, {QStringLiteral("InvestNo")});
    for (const char *name : {"OwnerName", "OwnerRegist", "OwnerTel"}) EXPECT_EQ(without.value(QLatin1String(name)), QString()) << name;
    const Captions with = CaptionsOf(Page1Family::F, owner(true));
    ExpectMarks(with, {QStringLiteral("InvestYes"), QStringLiteral("InvestNo")}, {QStringLiteral("InvestYes")});
    EXPECT_EQ(with.value(QStringLiteral("OwnerName")), QStringLiteral("المالك"));
    EXPECT_EQ(with.value(QStringLiteral("OwnerRegist")), QStringLiteral("99"));
    EXPECT_EQ(with.value(QStringLiteral("OwnerTel")), QStringLiteral("01-123456"));

    QStringList symbols;
    for (int i = 11; i <= 17; ++i) symbols << QStringLiteral("Symbol%1").arg(i);
    // Makes an edit that checks just the given buttons, numbered 11 to 17. A copied
    // initializer_list still refers to the array of the call, so the edit has to be used within
    // the same expression that calls status, as it is below.
    const auto status = [](std::initializer_list<int> aChecked) {
        return [aChecked](CompanyDefinition &d) {
            bool *buttons[] = {&d.RdBtn11, &d.RdBtn12, &d.RdBtn13, &d.RdBtn14, &d.RdBtn15, &d.RdBtn16, &d.RdBtn17};
            // All seven are cleared first, so that a button checked by default cannot add to the
            // case.
            for (bool *b : buttons) *b = false;
            // The button number less 11 is the index: 14 gives buttons[3], which is RdBtn14. A
            // number outside 11 to 17 would leave the array.
            for (int i : aChecked) *buttons[i - 11] = true;
        };
    };
    ExpectMarks(CaptionsOf(Page1Family::G, status({14})), symbols, {QStringLiteral("Symbol14")});
    // With two buttons checked only one symbol is marked, and the lower number wins whatever the
    // order in which they are given: 16 and 13 mark Symbol13.
    ExpectMarks(CaptionsOf(Page1Family::G, status({16, 13})), symbols, {QStringLiteral("Symbol13")});
    // With no button checked no symbol is marked; there is no fallback to the first.
    ExpectMarks(CaptionsOf(Page1Family::G, status({})), symbols, {});
}

// The code, title and page text for each family. G keeps its code when amended, and only CH
// changes its page text, from 3/1 to 4/1, because its amended declaration counts four pages.
TEST(DeclarationPage1, AmendedHeaders) {
    struct Case {
        Page1Family family;
        QString code, codeAmended, title, page, pageAmended;
    };
    // Shared by four families, but A expects one more blank at the end. The texts are compared
    // exactly, so that blank counts.
    const QString title = QStringLiteral("تعديل تصريح ضريبــــة الدخل");
    const Case cases[] = {
        {Page1Family::CH, QStringLiteral("ش1"), QStringLiteral("ش1/ت"), title, QStringLiteral("صفحة 3/1"), QStringLiteral("صفحة 4/1")},
        {Page1Family::A, QStringLiteral("أ 1"), QStringLiteral("أ 1/ت"), title + QLatin1Char(' '), QStringLiteral("صفحة 3/1"), QStringLiteral("صفحة 3/1")},
        {Page1Family::F, QStringLiteral("ف 2"), QStringLiteral("ف 2/ت"), title, QStringLiteral("صفحة 2/1"), QStringLiteral("صفحة 2/1")},
        {Page1Family::G, QStringLiteral("ج 2"), QStringLiteral("ج 2"), QStringLiteral("تصريح المؤسسات المستثناة من ضريبة الدخل من غير الشركات"),
         QStringLiteral("صفحة 3/1"), QStringLiteral("صفحة 3/1")},
        {Page1Family::H, QStringLiteral("ھ 1"), QStringLiteral("ھ 1/ت"), title, QStringLiteral("صفحة 3/1"), QStringLiteral("صفحة 3/1")},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(Page1Code(k.family, false), k.code);
        EXPECT_EQ(Page1Code(k.family, true), k.codeAmended);
        EXPECT_EQ(Page1Title(k.family, true), k.title);
        EXPECT_EQ(Page1PageText(k.family, false), k.page);
        EXPECT_EQ(Page1PageText(k.family, true), k.pageAmended);
    }
}

// Prints one page of class T from the fixture as it stands. The layout is built anew on each call,
// so the definition and the settings must be filled before it. Unlike PrintCover it runs no
// routine headers: what the page shows comes from the context alone. The amended flag stays set in
// the fixture.
template <class T>
report::FieldMap PrintPage(PrintFixture &fx, bool aAmended, const QString &aPdf) {
    fx.context.amended = aAmended;
    T page(fx.context);
    page.build();
    KeepPdf(page, aPdf);
    return page.evaluate();
}

// Checks that the captions and the definition reach the labels of the real layouts, first in
// detail for TFCHPage1 and then by what sets each other family's page apart.
TEST(DeclarationPage1, LayoutsPrintTheSnapshot) {
    PrintFixture fx(QLatin1Char('C'));
    CompanyDefinition &d = fx.context.definition;
    d.CompName = QStringLiteral("شركة الأمل");
    d.DBRegist = QStringLiteral("12345");
    // The choice holds a number and a text, and the page prints the text.
    d.CmbChakl = {6, QStringLiteral("شركة مساهمة")};
    d.DBPbox = QStringLiteral("بيروت\t");
    d.DBPhone1 = MaskedPhoneText(QStringLiteral("01-123456"));
    fx.settings.PrintFromDate = QStringLiteral("01/01/2023");
    const report::FieldMap f = PrintPage<TFCHPage1>(fx, true, QStringLiteral("TFCHPage1_amended"));
    EXPECT_EQ(f.text(QStringLiteral("CompName")), QStringLiteral("شركة الأمل"));
    EXPECT_EQ(f.text(QStringLiteral("QRvLabel5")), QStringLiteral("|5|4|3|2|1|_|_|_|_|"));
    EXPECT_EQ(f.text(QStringLiteral("CmbChakl")), QStringLiteral("شركة مساهمة"));
    EXPECT_EQ(f.text(QStringLiteral("DBPbox")), QStringLiteral("بيروت "));  // a tab drawn as a blank
    EXPECT_EQ(f.text(QStringLiteral("DBPhone1")), QStringLiteral("01-123456"));
    EXPECT_EQ(f.text(QStringLiteral("DBFax")), kEmptyPhoneText);  // an empty phone prints its mask
    EXPECT_EQ(f.text(QStringLiteral("DBRue")), QString());
    // REPREF is not filled by the test; as a nine-box label it prints empty boxes, where the plain
    // DBRue above prints nothing.
    EXPECT_EQ(f.text(QStringLiteral("REPREF")), kNineEmpty);
    EXPECT_EQ(f.text(QStringLiteral("QRvLabel1")), QStringLiteral("01/01/2023"));
    EXPECT_EQ(f.text(QStringLiteral("QRLabel2")), QStringLiteral("ش1/ت"));
    EXPECT_EQ(f.text(QStringLiteral("QRLabel1")), QStringLiteral("تعديل تصريح ضريبــــة الدخل"));
    EXPECT_EQ(f.text(QStringLiteral("QRLabel3")), QStringLiteral("صفحة 4/1"));
    EXPECT_EQ(f.text(QStringLiteral("EXCLUDENO")), X);

    // The other families' pages: their own blocks and nothing of the others'.
    PrintFixture h(QLatin1Char('H'));
    // Currency 0 is a real choice, printed as a text that begins with AED. It must not be taken
    // for "none": the fixture after this one sets no currency and prints an empty label.
    h.context.definition.currency = 0;
    const report::FieldMap hf = PrintPage<TFHPage1>(h, true, QStringLiteral("TFHPage1"));
    EXPECT_EQ(hf.text(QStringLiteral("QRLabel2")), QStringLiteral("ھ 1/ت"));
    EXPECT_TRUE(hf.text(QStringLiteral("DBCur")).startsWith(QStringLiteral("AED")));
    // find() returns null when the page has no such label, which is a stronger check than an empty
    // text: the block must not be on the page at all.
    EXPECT_EQ(hf.find(QStringLiteral("CmbChakl")), nullptr);
    EXPECT_EQ(hf.find(QStringLiteral("SALEW")), nullptr);
    PrintFixture noCurrency(QLatin1Char('H'));
    EXPECT_EQ(PrintPage<TFHPage1>(noCurrency, false, QString()).text(QStringLiteral("DBCur")), QString());

    PrintFixture a(QLatin1Char('B'));
    const report::FieldMap af = PrintPage<TFAPage1>(a, false, QStringLiteral("TFAPage1"));
    EXPECT_NE(af.find(QStringLiteral("ProfAtom")), nullptr);
    EXPECT_EQ(af.find(QStringLiteral("EMail2")), nullptr);
    EXPECT_EQ(af.find(QStringLiteral("Kissem1")), nullptr);
    EXPECT_EQ(af.find(QStringLiteral("DBMour1Name")), nullptr);

    PrintFixture sole(QLatin1Char('A'));
    sole.context.definition.DbMnTasjil = QStringLiteral("123");
    const report::FieldMap ff = PrintPage<TF2Page1>(sole, false, QStringLiteral("TF2Page1"));
    EXPECT_EQ(ff.text(QStringLiteral("DbMnTasjil")), QStringLiteral("123"));  // plain text on this page
    // A registration number that does print as boxes, against DbMnTasjil just above, which holds
    // digits too but prints them as typed.
    EXPECT_EQ(ff.text(QStringLiteral("DBTasjilShkhsiy")), kNineEmpty);
    EXPECT_EQ(ff.text(QStringLiteral("InvestNo")), X);
    EXPECT_EQ(ff.find(QStringLiteral("BARIDBNAME")), nullptr);

    PrintFixture exempt(QLatin1Char('J'));
    exempt.context.definition.ProgRegist = QStringLiteral("55");
    const report::FieldMap gf = PrintPage<TFGPage2>(exempt, true, QStringLiteral("TFGPage2"));
    EXPECT_EQ(gf.text(QStringLiteral("ProgTasjilNbr")), QStringLiteral("55"));
    // No legal status is chosen here, so this also shows that button 11 is the one checked by
    // default.
    EXPECT_EQ(gf.text(QStringLiteral("Symbol11")), X);
    EXPECT_EQ(gf.text(QStringLiteral("QRLabel2")), QStringLiteral("ج 2"));
    EXPECT_EQ(gf.find(QStringLiteral("DBRef")), nullptr);
}

// ---- page 2 ----

struct Page2Case {
    // The company type for the fixture, the family that selects the rows and the tick list, and a
    // printer for the layout class. All three must belong together, since the test looks up the
    // squares of the family in the fields of the layout.
    QChar type;
    StatementFamily family;
    std::function<report::FieldMap(PrintFixture &, bool)> print;
};

// Hides the layout class behind a function, so that pages of different classes can stand in one
// table. The PDF name is made of the class name and the flag, which keeps the main and amended
// files apart.
template <class T>
Page2Case Page2Of(char aType, StatementFamily aFamily) {
    return {QLatin1Char(aType), aFamily, [](PrintFixture &fx, bool aAmended) {
                return PrintPage<T>(fx, aAmended, QStringLiteral("%1_%2").arg(QLatin1String(T::kClassName)).arg(aAmended));
            }};
}

const Page2Case kPage2Cases[] = {
    Page2Of<TFPage2>('C', StatementFamily::CH), Page2Of<TAPage2>('B', StatementFamily::A), Page2Of<TF2Page2>('A', StatementFamily::F),
    Page2Of<TJ2Page2>('J', StatementFamily::J), Page2Of<TFHPage2>('H', StatementFamily::H),
};

// A square shows its tick by its fill, not by a text: any brush style other than Qt::NoBrush
// counts, whatever its colour.
bool Filled(const report::FieldMap &f, const QString &aSquare) { return f.at(aSquare).style.brush.style() != Qt::NoBrush; }

// Drives each family's page through four sets of ticks on one selection: none, item 0 alone, all
// items, and item 1 alone. The squares are compared with the item number that each row carries.
TEST(DeclarationPage2, SquaresFollowTheTicksOfTheOrdinaryList) {
    for (const Page2Case &k : kPage2Cases) {
        SCOPED_TRACE(QString(k.type).toStdString());
        const PagesToPrintList list = PagesToPrintListOf(k.family, false);
        PrintSelection selection;
        PrintFixture fx(k.type);
        // The context keeps a pointer, so ticks changed later are seen by the next print without
        // setting it again. The selection is declared before the fixture and therefore outlives
        // it.
        fx.context.selection = &selection;
        const QList<Page2Row> rows = Page2Rows(k.family);
        // Nothing ticked, then item 0 alone: every square empty.
        for (bool statement1 : {false, true}) {
            // Item 0 has no row in the list of page 2, so ticking it must leave every square
            // empty, just as with no ticks.
            selection.SetChecked(list, 0, statement1);
            const report::FieldMap f = k.print(fx, false);
            for (const Page2Row &row : rows) EXPECT_FALSE(Filled(f, row.square)) << row.statement;
        }
        // All ticked: every square but the one without an item.
        for (int i = 0; i < selection.Count(list); ++i) selection.SetChecked(list, i, true);
        report::FieldMap f = k.print(fx, false);
        // A row whose item is -1 has nothing to tick and stays empty even now; statement 49 of
        // family A is such a row.
        for (const Page2Row &row : rows) EXPECT_EQ(Filled(f, row.square), row.item > 0) << row.statement;
        // One item: its row alone, and a later run without the tick finds the square empty again.
        for (int i = 0; i < selection.Count(list); ++i) selection.SetChecked(list, i, i == 1);
        f = k.print(fx, false);
        for (const Page2Row &row : rows) EXPECT_EQ(Filled(f, row.square), row.item == 1) << row.statement;
        EXPECT_EQ(rows.front().statement, 11);
    }
}

TEST(DeclarationPage2, RowsOfTheFamilies) {
    // Looks up the item of a statement. It returns -2 when the family has no such row, which
    // differs from the -1 of a row that exists without an item, so a missing row cannot pass for
    // one of those.
    const auto itemOf = [](StatementFamily aFamily, int aStatement) {
        for (const Page2Row &row : Page2Rows(aFamily))
            if (row.statement == aStatement) return row.item;
        return -2;
    };
    EXPECT_EQ(Page2Rows(StatementFamily::CH).size(), 30);
    EXPECT_EQ(Page2Rows(StatementFamily::A).size(), 30);
    EXPECT_EQ(Page2Rows(StatementFamily::F).size(), 27);
    EXPECT_EQ(Page2Rows(StatementFamily::J).size(), 4);
    EXPECT_EQ(Page2Rows(StatementFamily::H).size(), 26);
    EXPECT_EQ(itemOf(StatementFamily::J, 37), 4);
    EXPECT_EQ(itemOf(StatementFamily::J, 16), 2);
    EXPECT_EQ(itemOf(StatementFamily::A, 49), -1);
    // Statement 49 takes no item number, so the count runs on across it: 48 is item 25 and 50 is
    // item 26.
    EXPECT_EQ(itemOf(StatementFamily::A, 48), 25);
    EXPECT_EQ(itemOf(StatementFamily::A, 50), 26);
    EXPECT_EQ(itemOf(StatementFamily::CH, 53), 30);
    EXPECT_EQ(itemOf(StatementFamily::F, 53), 27);
    // The last five statements follow one another without a gap: 54 is item 22 and 58 is item 26.
    for (int s = 54; s <= 58; ++s) EXPECT_EQ(itemOf(StatementFamily::H, s), s - 32);
    // The squares of H are numbered by their place in the list and not by statement: 26 rows
    // starting at 11 end at QRShape_36, although the statements go up to 58.
    const QList<Page2Row> h = Page2Rows(StatementFamily::H);
    EXPECT_EQ(h.front().square, QStringLiteral("QRShape_11"));
    EXPECT_EQ(h.back().square, QStringLiteral("QRShape_36"));
    // The same statement number can have a different description in another family, so the family
    // has to be passed along with it.
    EXPECT_EQ(Page2Description(16, StatementFamily::J), QStringLiteral("بيان بإيرادات ونفقات الدورة المالية"));
    EXPECT_EQ(Page2Description(16, StatementFamily::CH), QStringLiteral("بيان النتيجة"));
    EXPECT_EQ(Page2Description(30, StatementFamily::F), QStringLiteral("بيان بالهبات والتبرعات"));
}

// How far the amended suffix reaches differs by family. CH, F and H put it on the statement codes
// and the page code, A on the page code only, and J on neither. CH and H have a blank before the
// slash in the statement codes, F has none.
TEST(DeclarationPage2, AmendedCodes) {
    PrintFixture ch(QLatin1Char('C'));
    report::FieldMap f = PrintPage<TFPage2>(ch, true, QString());
    EXPECT_EQ(f.text(QStringLiteral("StatementCodeLabel11")), QStringLiteral("ش 11 /ت"));
    EXPECT_EQ(f.text(QStringLiteral("StatementCodeLabel53")), QStringLiteral("ش 53 /ت"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader1")), QStringLiteral("ش1/ت"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader2")), QStringLiteral("صفحة 4/2"));
    // The same fixture printed again as a main declaration: the suffix must go and the page text
    // return from 4/2 to 3/2, so nothing of the amended print may remain.
    f = PrintPage<TFPage2>(ch, false, QString());
    EXPECT_EQ(f.text(QStringLiteral("StatementCodeLabel11")), QStringLiteral("ش 11"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader2")), QStringLiteral("صفحة 3/2"));

    PrintFixture sole(QLatin1Char('A'));
    f = PrintPage<TF2Page2>(sole, true, QString());
    EXPECT_EQ(f.text(QStringLiteral("StatementCodeLabel11")), QStringLiteral("ف 11/ت"));
    EXPECT_EQ(f.text(QStringLiteral("QRLabel21")), QStringLiteral("ف 2/ت"));
    // Ends with a blank, unlike the title of page 1 for the same family; the comparison is exact.
    EXPECT_EQ(f.text(QStringLiteral("QRLabel2")), QStringLiteral("تعديل تصريح ضريبــــة الدخل "));

    PrintFixture partnership(QLatin1Char('B'));
    f = PrintPage<TAPage2>(partnership, true, QString());
    EXPECT_EQ(f.text(QStringLiteral("StatementCodeLabel11")), QStringLiteral("أ 11"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader1")), QStringLiteral("أ 1/ت"));

    PrintFixture exempt(QLatin1Char('J'));
    f = PrintPage<TJ2Page2>(exempt, true, QString());
    EXPECT_EQ(f.text(QStringLiteral("StatementCodeLabel37")), QStringLiteral("ج 37"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader1")), QStringLiteral("ج 2"));
    EXPECT_EQ(f.find(QStringLiteral("SectionMandatory")), nullptr);

    PrintFixture holding(QLatin1Char('H'));
    f = PrintPage<TFHPage2>(holding, true, QString());
    EXPECT_EQ(f.text(QStringLiteral("StatementCodeLabel58")), QStringLiteral("ھ 58 /ت"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader1")), QStringLiteral("ھ 1/ت"));
}

// Goes through a whole print run instead of a single layout, to show that the run gives page 2 the
// amended ticks. Ordinary and amended ticks are set to different statements, so a mix-up would
// show in the squares.
TEST(DeclarationPage2, AnAmendedRunFillsTheSquaresTickedInTheAmendedList) {
    RunHarness h(QLatin1Char('C'), true);
    h.balanced(2023);
    h.tick(1, true);
    h.tick(30, true);
    h.tick(41, true);
    h.tick(31, false);  // not on show: replaced by the amended ticks
    QStringList filled;
    // The page is evaluated inside the callback, while the run is printing it with its own
    // selection. Other layouts pass through unexamined.
    h.printLayout = [&](PrintLayout &aLayout) {
        if (aLayout.className() != QLatin1String("TFPage2")) return true;
        const report::FieldMap f = aLayout.evaluate();
        for (const Page2Row &row : Page2Rows(StatementFamily::CH))
            if (Filled(f, row.square)) filled.append(row.square);
        EXPECT_EQ(f.text(QStringLiteral("QRHeader1")), QStringLiteral("ش1/ت"));
        return true;
    };
    h.run(PrintMode::Printer);
    // Without this check the test could miss the reason for a failure: if the page is not printed,
    // the callback collects nothing and its own check of the header does not run.
    EXPECT_TRUE(h.printed.contains(QStringLiteral("TFPage2"))) << h.printed.join(QLatin1Char(' ')).toStdString();
    // In the order of the rows. Statement 1 is ticked but has no square, and 31 must be absent
    // because its tick was in the ordinary list.
    EXPECT_EQ(filled, QStringList({QStringLiteral("QRShape_30"), QStringLiteral("QRShape_41")}));
}

}  // namespace

// Looks at the layouts as built, without evaluating them, since the places of the captions do not
// depend on any value. The covers and first pages of all families are checked in one loop.
TEST(DeclarationFrontPages, DayMonthYearStandsUnderEachDateOfTheFiscalYear) {
    PrintFixture fx;
    const std::function<std::unique_ptr<PrintLayout>()> layouts[] = {
        [&] { return CreateLayout<TFCHpage0>(fx.context); }, [&] { return CreateLayout<TFHpage0>(fx.context); },
        [&] { return CreateLayout<TFCHPage1>(fx.context); }, [&] { return CreateLayout<TFHPage1>(fx.context); },
        [&] { return CreateLayout<TFAPage1>(fx.context); },  [&] { return CreateLayout<TF2Page1>(fx.context); },
        [&] { return CreateLayout<TFGPage2>(fx.context); },
    };
    for (const auto &make : layouts) {
        const std::unique_ptr<PrintLayout> layout = make();
        SCOPED_TRACE(layout->className().toStdString());
        std::vector<QRectF> captions;
        // The captions are found by kind and text because the same words stand twice on the page;
        // their rectangles are then matched to the two dates.
        for (const auto &e : layout->report().elements())
            if (e->kind() == report::ElementKind::StaticText && e->caption() == QStringLiteral("اليوم الشهر السنة"))
                captions.push_back(e->rect());
        // Exactly two, one for each date. A failure here ends the test, so the remaining layouts
        // are not looked at.
        ASSERT_EQ(captions.size(), 2u);
        // Each caption spans its date's box on the line below it.
        for (const char *date : {"QRvLabel1", "QRvLabel2"}) {
            const QRectF value = layout->element(QString::fromLatin1(date)).rect();
            const bool under = std::any_of(captions.begin(), captions.end(), [&](const QRectF &c) {
                // qFuzzyCompare is relative and does not work against zero, so 1 is added to both
                // left edges, which may be 0. The caption must have the same left edge and width
                // as the date, and its top must meet the bottom of the date's box.
                return qFuzzyCompare(c.left() + 1, value.left() + 1) && qFuzzyCompare(c.width(), value.width()) &&
                       qFuzzyCompare(c.top(), value.bottom());
            });
            EXPECT_TRUE(under) << date;
        }
    }
}

// The headings are fixed texts of each layout class, so a default fixture will do for all four.
// TJ2Page2 is not listed because it has no SectionMandatory label.
TEST(DeclarationPage2, ListAndSectionHeadingsNameTheFinancialStatements) {
    const struct {
        std::function<std::unique_ptr<PrintLayout>(PrintContext &)> make;
        // The wording, spelling and brackets of this heading differ between the classes, so each
        // row has its own text and the comparison is exact.
        const char *mandatory;
    } families[] = {
        {&CreateLayout<TFPage2>, "البيانات المالية و المحاسبية (الزامية)"},
        {&CreateLayout<TFHPage2>, "البيانات المالية و المحاسبية (الزامية)"},
        {&CreateLayout<TAPage2>, "البيانات المالية و المحاسبية (إلزامية)"},
        {&CreateLayout<TF2Page2>, "(البيانات المالية والمحاسبية الأساسية العامة (الزامية لجميع المؤسسات"},
    };
    for (const auto &k : families) {
        PrintFixture fx;
        const std::unique_ptr<PrintLayout> page = k.make(fx.context);
        SCOPED_TRACE(page->className().toStdString());
        const report::FieldMap f = page->evaluate();
        EXPECT_EQ(f.text(QStringLiteral("ListTitle")), QStringLiteral("لائحة البيانات المالية و المحاسبية و التكميلية"));
        EXPECT_EQ(f.text(QStringLiteral("SectionMandatory")), QString::fromUtf8(k.mandatory));
    }
}
