// One test for all pages: every registered writer's page is in the template with every line and
// table it fills, and the template lists the page that writes each running value or flag before
// every page that reads it.
#include <gtest/gtest.h>

#include <set>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "declaration/pages/running_values.h"
#include "page_fixture.h"

using namespace zel;

namespace {

bool HasLine(const Attached_Form &aPage, int aLine, bool aAmount) {
    if (aAmount) {
        const FCList lines = aPage.Get_FC();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines.Get_Item(i).Get_Int_Line_No() == aLine) return true;
    } else {
        const FCGList cells = aPage.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aLine) return true;
    }
    return false;
}

// Matches the table's ID, not its position on the page. A page without tables gives false for any
// ID.
bool HasTable(const Attached_Form &aPage, int aId) {
    const TableList tables = aPage.Get_Table();
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Get_Item(i).Get_ID() == aId) return true;
    return false;
}

// Each writer before each of its readers, among the pages of aOrder.
void CheckFlowOrder(const QStringList &aOrder, const QString &aWhere, QStringList &aProblems) {
    for (const ValueFlow &flow : RunningValueFlows())
        for (const QString &writer : flow.Writers)
            for (const QString &reader : flow.Readers) {
                // indexOf gives -1 for a page that is not in the order, and such a pair is passed
                // over below. This lets the check run on documents holding only a few of the
                // pages.
                const qsizetype w = aOrder.indexOf(writer);
                const qsizetype r = aOrder.indexOf(reader);
                // A page that reads what it writes itself has no order to keep. For the order
                // SH25, SH21 and a value written by SH21 and read by SH25, w is 1 and r is 0, so
                // the pair is reported.
                if (writer != reader && w >= 0 && r >= 0 && w > r)
                    aProblems << QStringLiteral("%1: %2 writes %3 after %4 reads it").arg(aWhere, writer, flow.Name, reader);
            }
}

// Collects the problems as texts instead of failing at once, so the tests can feed it faulty
// writers and compare the exact messages. An empty result means that everything fits.
QStringList ConformanceProblems(pugi::xml_document &aDoc, const std::vector<const PageWriter *> &aWriters,
                                const QStringList &aPageList) {
    QStringList problems;
    const Attached_FormList pages = GetDSAssesment(aDoc).Get_Assessment().Get_Attached_Form();
    // Kept in document order, because the flow check at the end uses this list as the order of the
    // template's pages.
    QStringList present;
    for (int i = 0; i < pages.Count(); ++i) present << pages.Get_Item(i).Get_FormNo();

    std::set<QString> codes;
    for (const PageWriter *w : aWriters) {
        const QString &code = w->PageCode;
        // insert reports false in second when the code was there already, which is how a second
        // writer for one page shows.
        if (!codes.insert(code).second) problems << code + ": two writers";
        // For SH32 the expected name is "ExportSh32". mid(2) drops the first two characters
        // whatever they are, so the prefix needs its own test: a code "XX32" would lead to the
        // same name.
        if (w->Name != "ExportSh" + code.mid(2) || !code.startsWith("SH")) problems << code + ": named " + w->Name;
        if (!w->Write) problems << code + ": no function";
        const qsizetype at = present.indexOf(code);
        if (at < 0) {
            problems << code + ": not in the template";
            // Without a page there is nothing to search: at is -1 here and must not reach
            // Get_Item. The writer's lines and tables then add no further problems.
            continue;
        }
        const Attached_Form page = pages.Get_Item(int(at));
        // Checked in one direction only: the page may hold lines that the writer does not name.
        for (const int n : w->AmountLines)
            if (!HasLine(page, n, true)) problems << QStringLiteral("%1: no FC %2").arg(code).arg(n);
        for (const int n : w->CellLines)
            if (!HasLine(page, n, false)) problems << QStringLiteral("%1: no FCG %2").arg(code).arg(n);
        for (const int n : w->TableIds)
            if (!HasTable(page, n)) problems << QStringLiteral("%1: no table %2").arg(code).arg(n);
    }
    CheckFlowOrder(aPageList, "page list", problems);
    CheckFlowOrder(present, "template", problems);
    return problems;
}

// Gives the sample writers a function that is not null. It is never called, since the check only
// asks whether one is set.
void Nothing(PageContext &, Attached_Form) {}

TEST(PageConformance, EveryRegisteredWriterFitsTheTemplateAndWritersComeBeforeReaders) {
    auto doc = LoadDeclarationTemplate();
    EXPECT_EQ(ConformanceProblems(*doc, DeclarationPageWriters(), DeclarationTemplatePageCodes()), QStringList());
    // Compares pointers, so the lookup must return the registered object itself and not an equal
    // one.
    for (const PageWriter *w : DeclarationPageWriters()) EXPECT_EQ(FindPageWriter(w->PageCode), w);
    EXPECT_EQ(FindPageWriter("SH99"), nullptr);

    // The flow table names only pages of the list and exactly the running values and flags.
    std::set<QString> names;
    for (const ValueFlow &flow : RunningValueFlows()) {
        EXPECT_TRUE(names.insert(flow.Name).second) << flow.Name.toStdString();
        // CheckFlowOrder silently skips a code it cannot find, so a misspelt page in the flow
        // table would switch off its own check. This line catches that.
        for (const QString &code : flow.Writers + flow.Readers)
            EXPECT_TRUE(DeclarationTemplatePageCodes().contains(code)) << code.toStdString();
    }
    std::set<QString> fields;
    for (const RunningValueField &f : RunningValueFields()) fields.insert(f.Name);
    for (const ExportFlagField &f : ExportFlagFields()) fields.insert(f.Name);
    // Equality works both ways: a field without a flow fails, and so does a flow that names no
    // field.
    EXPECT_EQ(names, fields);
}

TEST(PageConformance, AWriterNamingWhatItsFragmentLacksOrAReaderBeforeItsWriterIsReported) {
    const LineTable<int> amounts = {{1, 0}, {{3, 4}, 0}};
    const struct {
        const char *what;
        PageWriter writer;
        const char *problem;
    } cases[] = {
        {"fits", PageWriter("SH32", &Nothing).WithAmountLines(amounts).WithCellLines({10}).WithTables({1}), nullptr},
        {"amount line", PageWriter("SH32", &Nothing).WithAmountLines({1, 9}), "SH32: no FC 9"},
        {"cell line", PageWriter("SH32", &Nothing).WithCellLines({3}), "SH32: no FCG 3"},
        {"table", PageWriter("SH32", &Nothing).WithTables({2}), "SH32: no table 2"},
        {"page", PageWriter("SH33", &Nothing), "SH33: not in the template"},
        {"function", PageWriter("SH32", nullptr), "SH32: no function"},
    };
    for (const auto &c : cases) {
        auto doc = test::PageDocument({{"SH32.page", "page SH32 ver 1\nfc 1-4\nfcg 10 type 3\ntable 1\n"}});
        const QStringList problems = ConformanceProblems(*doc, {&c.writer}, DeclarationTemplatePageCodes());
        // The whole list is compared, so a case also fails when a second, unexpected problem turns
        // up. A null problem stands for an empty list.
        EXPECT_EQ(problems, c.problem ? QStringList{c.problem} : QStringList()) << c.what;
    }

    // A template that lists statement 25 before statement 21, which writes box 190 and the flag of SH25.
    auto doc = AssembleDeclarationTemplate(test::kTestHeader, "SH25\nSH21\n",
                                           {{"SH21.page", "page SH21 ver 1\n"}, {"SH25.page", "page SH25 ver 1\n"}});
    // With no writers and an empty page list, only the order of the template is left to check. The
    // two messages come in the order of RunningValueFlows(), so reordering that table changes this
    // expectation.
    EXPECT_EQ(ConformanceProblems(*doc, {}, {}),
              (QStringList{"template: SH21 writes FSumAmount21_190 after SH25 reads it",
                           "template: SH21 writes FExportSh25 after SH25 reads it"}));
}

}  // namespace
