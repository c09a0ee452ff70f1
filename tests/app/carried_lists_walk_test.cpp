// What the user set stays his wherever the company goes and whatever year it reaches. Random companies
// (support/random_company.h) typed in and saved as a user saves them, the user's lists set from the
// cells' menus in the year before (on working-year and year-before cells, empty lists among them) and
// carried into the working year by saving its first balance:
// - another company with lists and typing of its own takes this one's lists from the copy tab and
//   prints and files what a company with this one's lists and its own typing does, both years;
// - the same company read from a file written before the year of a list was kept (the column gone)
//   prints and files what it printed and filed before.
// In each year the user also types over a few lines the program filled (amounts, zeros, texts); the
// copy brings the lists and leaves what was typed where it was typed.
// And an amount the user typed over every pre-filled line of statement 13 (each family), or over
// statement 20's lines filled from the balance, is that year's own: saving the next year's first
// balance, its screen, printed statement and declaration start each line from its own pre-fill.
// Over every statement that fills lines, what was typed (a 0 over a line of the cash flows included)
// stays in its year while the lists go on: the next year shows, prints and files what the same
// company with the same lists and nothing typed does.
//
// The seed (and the type) are named on every failure.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "accounts/balance_rollups.h"
#include "accounts/company_copy.h"
#include "core/company/company.h"
#include "core/company/print_run_settings.h"
#include "core/tables/company_context.h"
#include "core/values/amounts.h"
#include "declaration/export/declaration_export.h"
#include "declaration/export/declaration_page_table.h"
#include "declaration/export_doubles.h"
#include "declaration/pages/page_values.h"
#include "declaration/valid_definition.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "printing/print_context.h"
#include "printing/print_layout.h"
#include "printing/print_routine_plan.h"
#include "statements/catalogue/statement_buttons.h"
#include "statements/cell_typing.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch13.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch20.h"
#include "statements/screens/statement_dispatch.h"
#include "statements/statement_preparation.h"
#include "support/random_company.h"
#include "support/scripted_prompts.h"
#include "support/users_list.h"

using namespace zel;
using zel::test::scriptedPrompts;

namespace {

constexpr int kYear = 2024;

// A company kept in the program: a folder of its own under the data root with the definition file
// that names its type, opened as the program opens it.
class KeptCompany {
public:
    KeptCompany(const QString &aRoot, const QString &aCode, QChar aType)
        : code(aCode), type(aType), folder(QDir(aRoot).filePath(aCode)) {
        QDir().mkpath(folder);
        QFile definition(QDir(folder).filePath(aCode + QStringLiteral(".XML")));
        EXPECT_TRUE(definition.open(QIODevice::WriteOnly));
        definition.write("<?xml version=\"1.0\" standalone='yes' ?>\r\n<ZELVANAEXPORT>\r\n<ZELVANACOMPANYDEFINITION>\r\n"
                         "<COMPTYPE>\r\n" +
                         QString(aType).toLatin1() + "</COMPTYPE>\r\n</ZELVANACOMPANYDEFINITION>\r\n");
        Open();
    }
    ~KeptCompany() { Close(); }
    KeptCompany(const KeptCompany &) = delete;
    KeptCompany &operator=(const KeptCompany &) = delete;

    void Open() {
        company = std::make_unique<TZelCompany>(code, folder, 0);
        ws.OpenCompanyTables(*company);
        ws.FCompanyType = type;
    }
    void Close() {
        if (!company) return;
        ws.CloseCompanyTables();
        SetCurrentCompany(nullptr);
        company.reset();
    }
    CellContext Cells(int aYear) { return CellContext(ws).WithWorkingYear(aYear); }
    // The year chosen to work on, with its declaration dates; its screens read its own roll-up, as a
    // statement button rebuilds it before opening one.
    void WorkOn(int aYear) {
        ws.ComboInfo = QString::number(aYear);
        ws.DeclarationDates.Fiscal_Year_from = ws.DeclarationDates.Tp_Start_Date = QDate(aYear, 1, 1);
        ws.DeclarationDates.Fiscal_Year_To = ws.DeclarationDates.Tp_End_Date = QDate(aYear, 12, 31);
        EXPECT_TRUE(PrepareBalanceToBePrinted(ws, aYear)) << aYear;
    }
    // The year's screen as it shows: loaded, then activated.
    std::unique_ptr<ScreenCells> Screen(const ScreenDeclaration &aScreen, int aYear) {
        WorkOn(aYear);
        std::unique_ptr<ScreenCells> cells = ScreenCells::Headless(aScreen, Cells(aYear));
        if (aScreen.ActivateCells) aScreen.ActivateCells(*cells);
        return cells;
    }

    const QString code;
    const QChar type;
    const QString folder;
    std::unique_ptr<TZelCompany> company;
    TZelWorkspace ws;
};

// The screen a statement button of the type opens.
ScreenDeclaration ScreenOf(QChar aType, int aStatement) {
    RegisterBuiltStatementScreens();
    const StatementDeclarationSource source = FindStatementDeclaration(StatementScreenClass(aStatement, aType));
    EXPECT_TRUE(source) << aStatement << " " << aType.toLatin1();
    return source ? source() : ScreenDeclaration(QString(), QString());
}

// ---- what a year prints and files ----

// Each figure by where it stands: "<year> <layout> <label>" for a printed label, "<year> <page> <line>"
// for a filed line.
using Figures = std::map<std::string, std::string>;

const std::vector<int> kPrinted = {11, 12, 13, 14, 16};

// The value and computed labels of the year's pages of statements 11, 12, 13, 14 and 16, as the print
// run evaluates them after preparing the statements.
void AddPrinted(KeptCompany &c, int aYear, Figures &aFigures) {
    c.WorkOn(aYear);
    const PrintRunSettings saved = PrintRun();
    PrintRun().PrintYear = QString::number(aYear);
    EXPECT_TRUE(PrepareStatementRecords(c.Cells(aYear), c.type, false, kPrinted).empty()) << aYear;
    PrintContext context;
    context.companyType = c.type;
    context.company = c.company.get();
    context.cells.emplace(c.ws);
    {
        RunLayouts run(LayoutRegistry::Standard(), context);
        for (const int statement : kPrinted)
            for (const PrintRoutine *routine : PrintRoutinePlan::RoutinesFor(statement, c.type))
                for (const QString &layout : routine->Layouts) {
                    const report::FieldMap fields = run.ensureLayout(layout).evaluate();
                    for (const report::Field &f : fields.fields())
                        if (f.kind == report::ElementKind::ValueLabel || f.kind == report::ElementKind::ComputedLabel)
                            aFigures[std::to_string(aYear) + " " + layout.toStdString() + " " + f.name.toStdString() +
                                     (f.row >= 0 ? "#" + std::to_string(f.row) : std::string())] = f.text.toStdString();
                }
    }
    PrintRun() = saved;
}

// Every line of every page of the year's declaration of a capital company, exported with the default
// ticks, whether or not its checks let the file be saved.
void AddFiled(KeptCompany &c, int aYear, Figures &aFigures) {
    c.WorkOn(aYear);
    // The export leaves its sign date for the print run: given back after.
    const PrintRunSettings saved = PrintRun();
    test::SilentView view;
    test::Encrypter encrypter;
    DeclarationExport exporter(c.ws, view, [aYear] { return QDate(aYear + 1, 3, 10); });
    QTemporaryDir out;
    DeclarationExportRequest request;
    request.Company = test::ValidDefinition();
    request.CompSignDate = QDate(aYear + 1, 3, 1);
    request.Folder = out.path();
    for (int i = 0; i < kDeclarationCheckItemCount; ++i) request.Ticks[std::size_t(i)] = IsAlwaysExportedItem(i);
    scriptedPrompts().answer({true});
    exporter.Run(request);
    PrintRun() = saved;
    const pugi::xml_document *document = exporter.Document();
    ASSERT_TRUE(document) << aYear;
    int lines = 0;
    for (const pugi::xpath_node &form : document->select_nodes("//Attached_Form")) {
        const std::string page = form.node().attribute("FormNo").value();
        int row = 0;
        for (const pugi::xml_node &line : form.node().children()) {
            const std::string kind = line.name();
            if (kind != "FC" && kind != "FCG") continue;
            const pugi::xml_attribute number = line.attribute("Int_Line_No");
            const std::string where = number ? number.value() : "row " + std::to_string(row++);
            aFigures[std::to_string(aYear) + " " + page + " " + kind + " " + where] =
                line.child(kind == "FC" ? "Submitted_AMT" : "Cell_Value").text().get();
            ++lines;
        }
    }
    EXPECT_GT(lines, 0) << aYear;
}

Figures PrintedAndFiled(KeptCompany &c, const std::vector<int> &aYears = {kYear - 1, kYear}) {
    Figures figures;
    for (const int year : aYears) {
        AddPrinted(c, year, figures);
        if (c.type == QLatin1Char('C')) AddFiled(c, year, figures);
    }
    return figures;
}

// The figures of aIs that differ from those of aWas, or that one of them lacks; at most a few named.
void ExpectSameFigures(const Figures &aWas, const Figures &aIs) {
    int differ = 0;
    std::string named;
    for (const auto &[where, was] : aWas) {
        const auto is = aIs.find(where);
        const std::string now = is == aIs.end() ? "<none>" : is->second;
        if (now == was) continue;
        if (++differ <= 12) named += "\n  " + where + ": " + now + " for " + was;
    }
    for (const auto &[where, is] : aIs)
        if (!aWas.count(where) && ++differ <= 12) named += "\n  " + where + ": " + is + " where nothing was";
    EXPECT_EQ(differ, 0) << "figures that differ:" << named;
}

// ---- the user's lists ----

struct SetList {
    int Statement;
    QString Code, Accounts;
};

// The account cells of a statement's screen that compute their own figure, working-year or year-before.
std::vector<const CellDeclaration *> ListCells(const ScreenDeclaration &aScreen, bool aYearBefore) {
    std::vector<const CellDeclaration *> cells;
    for (const CellDeclaration *cell : aScreen.AllCells())
        if (cell->Account && cell->GenericDefault && !cell->Accounts.isEmpty() &&
            IsPreviousYearKindOf(*cell->GenericDefault) == aYearBefore)
            cells.push_back(cell);
    return cells;
}

// A list the user may set on a cell: none at all (empty), or one of the company's accounts, or the
// three-digit account above it, of a class the cell's design list reads.
QString DrawAccounts(std::mt19937_64 &aDice, const test::RandomCompany &aBooks, const CellDeclaration &aCell) {
    if (aDice() % 4 == 0) return QString();
    QStringList classes;
    for (const QString &entry : aCell.Accounts) {
        const QString code = entry.trimmed().startsWith(QLatin1Char('-')) ? QString() : entry.trimmed().left(1);
        if (!code.isEmpty() && !classes.contains(code)) classes << code;
    }
    const QStringList held = aBooks.AccountsUnder(classes);
    if (held.isEmpty()) return QString();
    const QString account = held[qsizetype(aDice() % std::uint64_t(held.size()))];
    return aDice() % 2 ? account : account.left(3);
}

// A few lists on 11, 12 and 16: in the year before on year-before and working-year cells; in the
// working year on working-year cells the year before left alone.
std::vector<std::pair<int, SetList>> DrawLists(std::mt19937_64 &aDice, const test::RandomCompany &aBooks, QChar aType) {
    std::vector<std::pair<int, SetList>> lists;
    std::set<QString> taken;
    for (const int statement : {11, 12, 16}) {
        const ScreenDeclaration screen = ScreenOf(aType, statement);
        for (const auto &[year, yearBefore, count] : {std::tuple{kYear - 1, true, 3}, std::tuple{kYear - 1, false, 1},
                                                      std::tuple{kYear, false, 1}}) {
            const std::vector<const CellDeclaration *> cells = ListCells(screen, yearBefore);
            for (int i = 0; i < count && !cells.empty(); ++i) {
                const CellDeclaration &cell = *cells[aDice() % cells.size()];
                if (!taken.insert(cell.Code).second) continue;
                lists.push_back({year, {statement, cell.Code, DrawAccounts(aDice, aBooks, cell)}});
            }
        }
    }
    return lists;
}

std::string Named(const std::vector<std::pair<int, SetList>> &aLists) {
    std::string text;
    for (const auto &[year, list] : aLists)
        text += " " + std::to_string(year) + ":" + list.Code.toStdString() + "=\"" + list.Accounts.toStdString() + "\"";
    return text;
}

// What the user does in a year once its lists are set.
using InYear = std::function<void(KeptCompany &, int aYear)>;

// The company of the seed, its lists set from the cells' menus: the year before's balance saved,
// that year's lists set (then aThen), the working year's first balance saved (carrying them over),
// its own set (then aThen).
void FillWithLists(KeptCompany &c, const test::RandomCompany &aBooks, const std::vector<std::pair<int, SetList>> &aLists,
                   const InYear &aThen = {}) {
    test::SaveRandomChart(c.ws, aBooks);
    for (const int year : {kYear - 1, kYear}) {
        test::SaveRandomCompanyYear(c.ws, aBooks, year, year == kYear);
        for (const auto &[listYear, list] : aLists) {
            if (listYear != year) continue;
            const auto cells = c.Screen(ScreenOf(c.type, list.Statement), year);
            ASSERT_TRUE(cells->Has(list.Code)) << list.Code.toStdString();
            test::SetUsersList((*cells)[list.Code], list.Accounts);
        }
        if (aThen) aThen(c, year);
    }
}

// ---- what the user types over the lines the program fills ----

// The statements whose screens fill lines from the balance, computed or pre-filled.
const std::vector<int> kFilled = {11, 12, 13, 14, 16, 18, 20};

// The screen a statement button of the type opens, when the type has one.
std::optional<ScreenDeclaration> ScreenIfAny(QChar aType, int aStatement) {
    RegisterBuiltStatementScreens();
    const StatementDeclarationSource source = FindStatementDeclaration(StatementScreenClass(aStatement, aType));
    if (!source) return std::nullopt;
    return source();
}

bool IsTypedAmountKind(TTasarihLocationType aKind) {
    return aKind == TTasarihLocationType::tshAmount || aKind == TTasarihLocationType::tshPostiveAmount ||
           aKind == TTasarihLocationType::tshInteger;
}

// The lines of an open screen the program fills and the user may type over, that show something.
std::vector<CellModel *> FilledLines(const ScreenDeclaration &aScreen, ScreenCells &aCells) {
    std::vector<CellModel *> lines;
    for (const CellDeclaration *d : aScreen.AllCells()) {
        if (d->Account || d->Partner || d->Yearless || !d->Visible || d->Registration || !d->MaskText.isEmpty() ||
            d->Code.isEmpty() || d->Code.contains(QLatin1Char('%')) || (!d->CustomDefault && !d->GenericDefault) ||
            !aCells.Has(d->Code))
            continue;
        CellModel &cell = aCells[d->Code];
        if (cell.ReadOnly() || cell.IsAccountType() ||
            (!IsTypedAmountKind(cell.LocationType()) && cell.LocationType() != TTasarihLocationType::tshIdentif))
            continue;
        const QString shown = cell.Text().trimmed();
        if (!shown.isEmpty() && shown != QLatin1String("0")) lines.push_back(&cell);
    }
    return lines;
}

// What the user typed over a line, and what the line showed after.
struct TypedLine {
    int Statement;
    QString Code, Typed, Shown;
    int Year = 0;
};

std::string Named(const std::vector<TypedLine> &aTyped) {
    std::string text;
    for (const TypedLine &t : aTyped) text += " " + t.Code.toStdString() + "=\"" + t.Typed.toStdString() + "\"";
    return text;
}

// The user types over up to aCount lines the program filled on each of the statements' screens of the
// year (all of them for aCount 0): an amount, a 0, or a text in a line of text.
std::vector<TypedLine> TypeOverFilledLines(std::mt19937_64 &aDice, KeptCompany &c, int aYear, const std::vector<int> &aStatements,
                                           std::size_t aCount, bool aZerosOnly = false) {
    std::vector<TypedLine> typed;
    for (const int statement : aStatements) {
        const std::optional<ScreenDeclaration> screen = ScreenIfAny(c.type, statement);
        if (!screen) continue;
        const auto cells = c.Screen(*screen, aYear);
        std::vector<CellModel *> lines = FilledLines(*screen, *cells);
        std::shuffle(lines.begin(), lines.end(), aDice);
        if (aCount && lines.size() > aCount) lines.resize(aCount);
        for (CellModel *cell : lines) {
            QString text;
            if (cell->LocationType() == TTasarihLocationType::tshIdentif) text = QStringLiteral("نص %1").arg(aDice() % 1000);
            else if (aZerosOnly || aDice() % 3 == 0) text = QStringLiteral("0");
            else text = FormatAmount(0, false, TAmount::fromInt(qint64(1 + aDice() % 900000)));
            test::Type(*cell, text);
            typed.push_back({statement, cell->Location(), text, QString()});
        }
        // What each line shows once the screen's calculation ran after the last one.
        for (TypedLine &t : typed)
            if (t.Statement == statement) t.Shown = (*cells)[t.Code].Text();
    }
    return typed;
}

// Every cell of the year's screens of the statements, as they open: "<statement> <code>" -> text.
Figures Shown(KeptCompany &c, int aYear, const std::vector<int> &aStatements) {
    Figures shown;
    for (const int statement : aStatements) {
        const std::optional<ScreenDeclaration> screen = ScreenIfAny(c.type, statement);
        if (!screen) continue;
        const auto cells = c.Screen(*screen, aYear);
        for (const CellModel *cell : cells->InOrder())
            if (!cell->Location().isEmpty())
                shown[std::to_string(statement) + " " + cell->Location().toStdString()] = cell->Text().trimmed().toStdString();
    }
    return shown;
}

// The lines typed show what was typed in their year.
void ExpectTypedShown(KeptCompany &c, int aYear, const std::vector<TypedLine> &aTyped) {
    for (const int statement : kFilled) {
        const std::optional<ScreenDeclaration> screen = ScreenIfAny(c.type, statement);
        if (!screen) continue;
        const auto cells = c.Screen(*screen, aYear);
        for (const TypedLine &t : aTyped)
            if (t.Statement == statement)
                EXPECT_EQ((*cells)[t.Code].Text().toStdString(), t.Shown.toStdString()) << aYear << " " << t.Code.toStdString();
    }
}

struct Case {
    char Type;
    std::uint64_t Seed;
};
void PrintTo(const Case &aCase, std::ostream *aOut) { *aOut << aCase.Type << " seed " << aCase.Seed; }
std::string CaseName(const ::testing::TestParamInfo<Case> &aInfo) {
    return std::string(1, aInfo.param.Type) + "Seed" + std::to_string(aInfo.param.Seed);
}

test::RandomCompanyOptions OptionsOf(const Case &aCase) {
    test::RandomCompanyOptions o;
    o.Year = kYear;
    o.Type = QLatin1Char(aCase.Type);
    o.LossBeforePercent = aCase.Seed % 3 == 0 ? 100 : 0;
    o.LossWorkingPercent = 0;
    return o;
}

// The statements whose cells the copy tab copies: the exempt establishments keep 11 and 16 only.
std::vector<int> CopiedStatements(QChar aType) {
    return aType == QLatin1Char('J') ? std::vector<int>{11, 16} : std::vector<int>{11, 12, 14, 16};
}

// In each year, once its lists are set, the user types over a few lines the program filled on the
// statements the copy copies: amounts, zeros and texts.
InYear TypingOnCopiedStatements(std::mt19937_64 &aDice, std::vector<TypedLine> &aTyped) {
    return [&aDice, &aTyped](KeptCompany &c, int aYear) {
        for (TypedLine &t : TypeOverFilledLines(aDice, c, aYear, CopiedStatements(c.type), 3)) {
            t.Year = aYear;
            aTyped.push_back(std::move(t));
        }
    };
}

// The same typing again, in another company, once each year's lists are set.
InYear TypingAgain(const std::vector<TypedLine> &aTyped) {
    return [&aTyped](KeptCompany &c, int aYear) {
        for (const int statement : CopiedStatements(c.type)) {
            const auto cells = c.Screen(ScreenOf(c.type, statement), aYear);
            for (const TypedLine &t : aTyped)
                if (t.Year == aYear && t.Statement == statement) test::Type((*cells)[t.Code], t.Typed);
        }
    };
}

class CarriedLists : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        scriptedPrompts();
        ASSERT_TRUE(root.isValid());
    }
    QTemporaryDir root;
};

// Another company with its own lists and its own figures typed in both years takes this one's lists
// from the copy tab: it then prints and files what a company with this one's lists and its own typing
// does. What either user typed stays his: the copy brings lists, not amounts nor texts. A design list the
// copy's user confirmed as his own, on a line the original left alone, still reads that design list.
TEST_P(CarriedLists, ACopyTakesTheOriginalsListsAndKeepsItsOwnTypedFigures) {
    const Case k = GetParam();
    const test::RandomCompany books = test::MakeRandomCompany(k.Seed, OptionsOf(k));
    std::mt19937_64 dice(k.Seed * 104729 + 7);
    const auto lists = DrawLists(dice, books, QLatin1Char(k.Type));
    const auto ownLists = DrawLists(dice, books, QLatin1Char(k.Type));
    // A working-year line of the copy whose design list its user confirmed as his own, which the original
    // leaves untouched.
    std::optional<SetList> confirmed;
    for (int tries = 0; tries < 20 && !confirmed; ++tries) {
        const std::vector<int> statements = CopiedStatements(QLatin1Char(k.Type));
        const int statement = statements[dice() % statements.size()];
        if (statement == 14) continue;
        const ScreenDeclaration screen = ScreenOf(QLatin1Char(k.Type), statement);
        const std::vector<const CellDeclaration *> cells = ListCells(screen, false);
        if (cells.empty()) continue;
        const CellDeclaration &cell = *cells[dice() % cells.size()];
        const auto listed = [&cell](const std::vector<std::pair<int, SetList>> &aLists) {
            return std::any_of(aLists.begin(), aLists.end(), [&cell](const auto &l) { return l.second.Code == cell.Code; });
        };
        if (!listed(lists) && !listed(ownLists)) confirmed = SetList{statement, cell.Code, cell.Accounts.join(QLatin1Char(','))};
    }
    ASSERT_TRUE(confirmed.has_value());
    const auto confirm = [&confirmed](KeptCompany &c) {
        const auto cells = c.Screen(ScreenOf(c.type, confirmed->Statement), kYear);
        test::SetUsersList((*cells)[confirmed->Code], confirmed->Accounts);
    };
    SCOPED_TRACE(std::string(1, k.Type) + " seed " + std::to_string(k.Seed) + ", lists:" + Named(lists) +
                 ", the copy's own lists:" + Named(ownLists) + ", its design list confirmed on " + confirmed->Code.toStdString());

    QString originalFolder;
    std::vector<TypedLine> typed, ownTyped;
    {
        KeptCompany c(root.path(), QStringLiteral("ORIG"), QLatin1Char(k.Type));
        FillWithLists(c, books, lists, TypingOnCopiedStatements(dice, typed));
        originalFolder = c.folder;
    }
    // One company open at a time, as in the program.
    Figures copied;
    {
        KeptCompany copy(root.path(), QStringLiteral("COPY"), QLatin1Char(k.Type));
        FillWithLists(copy, books, ownLists, TypingOnCopiedStatements(dice, ownTyped));
        confirm(copy);
        SCOPED_TRACE("typed in the original:" + Named(typed) + ", in the copy:" + Named(ownTyped));
        const CopyOutcome outcome = CopyCellAccountListsFromCompany(copy.ws, originalFolder);
        ASSERT_EQ(outcome.result, CopyOutcome::Done) << outcome.message.toStdString();
        for (const int year : {kYear - 1, kYear}) {
            std::vector<TypedLine> inYear;
            std::copy_if(ownTyped.begin(), ownTyped.end(), std::back_inserter(inYear), [year](const TypedLine &t) { return t.Year == year; });
            ExpectTypedShown(copy, year, inYear);
        }
        copied = PrintedAndFiled(copy);
    }
    SCOPED_TRACE("typed in the original:" + Named(typed) + ", in the copy:" + Named(ownTyped));
    KeptCompany same(root.path(), QStringLiteral("SAME"), QLatin1Char(k.Type));
    FillWithLists(same, books, lists, TypingAgain(ownTyped));
    confirm(same);
    ExpectSameFigures(PrintedAndFiled(same), copied);
}

// The same company as a file written before the year of a list was kept: the column is gone when the
// program opens it, and it prints and files what it did.
TEST_P(CarriedLists, AnOlderFilePrintsAndFilesWhatItDid) {
    const Case k = GetParam();
    const test::RandomCompany books = test::MakeRandomCompany(k.Seed, OptionsOf(k));
    std::mt19937_64 dice(k.Seed * 104729 + 7);
    const auto lists = DrawLists(dice, books, QLatin1Char(k.Type));
    SCOPED_TRACE(std::string(1, k.Type) + " seed " + std::to_string(k.Seed) + ", lists:" + Named(lists));

    KeptCompany c(root.path(), QStringLiteral("OLD"), QLatin1Char(k.Type));
    std::vector<TypedLine> typed;
    FillWithLists(c, books, lists, TypingOnCopiedStatements(dice, typed));
    SCOPED_TRACE("typed:" + Named(typed));
    const Figures before = PrintedAndFiled(c);
    c.Close();
    dataset::Connection::open(QDir(c.folder).filePath(QString::fromLatin1(TableCompany::kDatabaseFile)))
        ->exec(QStringLiteral("ALTER TABLE AccComponents DROP COLUMN LISTYEAR"));
    c.Open();
    ExpectSameFigures(before, PrintedAndFiled(c));
}

// Capital companies and exempt establishments, whose forms differ most; three seeds each.
INSTANTIATE_TEST_SUITE_P(Seeds, CarriedLists,
                         ::testing::Values(Case{'C', 1}, Case{'C', 2}, Case{'C', 3}, Case{'J', 1}, Case{'J', 2}, Case{'J', 3}),
                         CaseName);

// ---- an amount typed over a pre-filled line ----

class TypedOverPreFill : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        scriptedPrompts();
        ASSERT_TRUE(root.isValid());
    }
    QTemporaryDir root;
};

// The lines of the declaration's page of statement 13 that file the pre-filled cells.
const std::map<QString, std::string> kFiledLineOf = {{"CH13_2", "2"},   {"CH13_3", "3"},   {"CH13_4", "6"}, {"CH13_5", "7"},
                                                     {"CH13_16", "32"}, {"CH13_17", "58"}, {"CH13_18", "37"}};

// The user types an amount or a 0 over every pre-filled line of the year before's statement 13, then saves
// the working year's first balance: each line of the working year shows, prints and files its own
// pre-fill, while the year before keeps what he typed.
TEST_P(TypedOverPreFill, TheNextYearStartsEachLineFromItsPreFill) {
    const Case k = GetParam();
    const QChar type = QLatin1Char(k.Type);
    const test::RandomCompany books = test::MakeRandomCompany(k.Seed, OptionsOf(k));
    std::mt19937_64 dice(k.Seed * 7907 + 3);
    SCOPED_TRACE(std::string(1, k.Type) + " seed " + std::to_string(k.Seed));
    KeptCompany c(root.path(), QStringLiteral("TYPED"), type);
    test::SaveRandomChart(c.ws, books);
    test::SaveRandomCompanyYear(c.ws, books, kYear - 1, false);

    const ScreenDeclaration screen = ScreenOf(type, 13);
    QStringList preFilled;
    for (const CellDeclaration *cell : screen.AllCells())
        if (!Statement13DefaultAccounts(cell->Code).isEmpty()) preFilled << cell->Code;
    ASSERT_FALSE(preFilled.isEmpty());
    std::map<QString, QString> typed;
    {
        const auto cells = c.Screen(screen, kYear - 1);
        // A zero is typed too: it stays in its year as any amount does.
        for (const QString &code : preFilled) {
            const QString text =
                dice() % 3 == 0 ? QStringLiteral("0") : FormatAmount(0, false, TAmount::fromInt(qint64(1 + dice() % 900000)));
            test::Type(*cells, code, text);
            typed[code] = (*cells)[code].Text();
        }
    }
    test::SaveRandomCompanyYear(c.ws, books, kYear, true);

    {
        const auto before = c.Screen(screen, kYear - 1);
        for (const QString &code : preFilled) EXPECT_EQ((*before)[code].Text(), typed[code]) << kYear - 1 << " " << code.toStdString();
    }
    const auto cells = c.Screen(screen, kYear);
    Figures printed;
    AddPrinted(c, kYear, printed);
    Figures filed;
    if (type == QLatin1Char('C')) AddFiled(c, kYear, filed);
    for (const QString &code : preFilled) {
        SCOPED_TRACE(code.toStdString());
        const TAmount preFill = Statement13DefaultAmount(c.Cells(kYear), code, kYear);
        EXPECT_EQ((*cells)[code].Text(), FormatAmount(0, false, preFill)) << "on the screen";
        int labels = 0;
        for (const auto &[where, text] : printed)
            if (where.size() > std::size_t(code.size()) && where.compare(where.size() - code.size() - 1, std::string::npos, " " + code.toStdString()) == 0) {
                ++labels;
                // The printed statement leaves a line of nothing blank.
                EXPECT_EQ(text.empty() ? "0" : text, FormatAmount(0, false, preFill).toStdString()) << where;
            }
        EXPECT_GT(labels, 0) << "printed";
        if (type == QLatin1Char('C') && kFiledLineOf.count(code)) {
            const std::string where = std::to_string(kYear) + " SH13 FC " + kFiledLineOf.at(code);
            ASSERT_TRUE(filed.count(where)) << where;
            EXPECT_EQ(filed.at(where), NumberText(preFill).toStdString()) << where;
        }
    }
}

// Statement 20's first page, filled from the year before's balance when its screen opened, an amount
// typed over each line's opening value; then the working year's first balance saved. The working
// year's page is what its reset fills from its own balance: names, codes and amounts alike.
class TypedOverStatementTwenty : public TypedOverPreFill {};

TEST_P(TypedOverStatementTwenty, TheNextYearFillsItFromItsOwnBalance) {
    const Case k = GetParam();
    const test::RandomCompany books = test::MakeRandomCompany(k.Seed, OptionsOf(k));
    std::mt19937_64 dice(k.Seed * 6151 + 5);
    SCOPED_TRACE(std::string(1, k.Type) + " seed " + std::to_string(k.Seed));
    KeptCompany c(root.path(), QStringLiteral("TWENTY"), QLatin1Char(k.Type));
    test::SaveRandomChart(c.ws, books);
    test::SaveRandomCompanyYear(c.ws, books, kYear - 1, false);
    const ScreenDeclaration screen = TFCh20::Declaration();
    const auto code = [](int aLine, int aColumn) { return QStringLiteral("CH20_%1_%2").arg(aLine).arg(aColumn); };
    int typedLines = 0;
    {
        const auto cells = c.Screen(screen, kYear - 1);
        for (int line = 1; cells->Has(code(line, 4)); ++line)
            if (!(*cells)[code(line, 1)].Text().trimmed().isEmpty()) {
                test::Type(*cells, code(line, 4), FormatAmount(0, false, TAmount::fromInt(qint64(1 + dice() % 900000))));
                ++typedLines;
            }
    }
    ASSERT_GT(typedLines, 0) << "no line of assets to type over";
    test::SaveRandomCompanyYear(c.ws, books, kYear, true);

    const auto cells = c.Screen(screen, kYear);
    const auto page = [&] {
        std::vector<std::string> shown;
        for (int line = 1; cells->Has(code(line, 4)); ++line)
            for (int column = 1; column <= 10; ++column)
                if (cells->Has(code(line, column)))
                    shown.push_back(code(line, column).toStdString() + "=" + (*cells)[code(line, column)].Text().trimmed().toStdString());
        return shown;
    };
    const std::vector<std::string> opened = page();
    Ch20BalanceLines lines(c.Cells(kYear));
    TFCh20::ResetStatement(*cells, lines);
    EXPECT_EQ(opened, page());
}

// ---- what was typed stays in its year, what was set goes on ----

// The company of the seed twice, with the same lists: once as it is, once with lines the program
// fills on the statements' screens typed over in the year before (aTypeOver). The lines typed show
// what was typed in that year; the working year, started after the typing, shows, prints and files
// what the untyped one does.
void ExpectTypedStaysInItsYear(const QString &aRoot, const test::RandomCompany &aBooks, QChar aType,
                               const std::vector<std::pair<int, SetList>> &aLists, const std::vector<int> &aStatements,
                               const std::function<std::vector<TypedLine>(KeptCompany &, int aYear)> &aTypeOver) {
    Figures untypedShown, untypedFigures;
    {
        KeptCompany u(aRoot, QStringLiteral("UNTYPED"), aType);
        FillWithLists(u, aBooks, aLists);
        untypedShown = Shown(u, kYear, aStatements);
        untypedFigures = PrintedAndFiled(u, {kYear});
    }
    KeptCompany c(aRoot, QStringLiteral("TYPED"), aType);
    std::vector<TypedLine> typed;
    FillWithLists(c, aBooks, aLists, [&](KeptCompany &aCompany, int aYear) {
        if (aYear == kYear - 1) typed = aTypeOver(aCompany, aYear);
    });
    SCOPED_TRACE("typed in " + std::to_string(kYear - 1) + ":" + Named(typed));
    ASSERT_FALSE(typed.empty()) << "no line to type over";
    ExpectTypedShown(c, kYear - 1, typed);
    {
        SCOPED_TRACE("the screens");
        ExpectSameFigures(untypedShown, Shown(c, kYear, aStatements));
    }
    ExpectSameFigures(untypedFigures, PrintedAndFiled(c, {kYear}));
}

class TypedInItsYear : public TypedOverPreFill {};

// Random lines the program fills on every statement typed over (amounts, zeros, texts), beside
// random lists.
TEST_P(TypedInItsYear, TheNextYearShowsWhatItsOwnPreFillOrCarriedListComputes) {
    const Case k = GetParam();
    const QChar type = QLatin1Char(k.Type);
    const test::RandomCompany books = test::MakeRandomCompany(k.Seed, OptionsOf(k));
    std::mt19937_64 dice(k.Seed * 104729 + 7);
    const auto lists = DrawLists(dice, books, type);
    SCOPED_TRACE(std::string(1, k.Type) + " seed " + std::to_string(k.Seed) + ", lists:" + Named(lists));
    ExpectTypedStaysInItsYear(root.path(), books, type, lists, kFilled, [&dice](KeptCompany &c, int aYear) {
        return TypeOverFilledLines(dice, c, aYear, kFilled, 4);
    });
}

// A 0 typed over every line of the cash flows that shows an amount: the lines' records hold their
// design lists. The next year computes each line again.
class ZeroOverCashFlow : public TypedOverPreFill {};

TEST_P(ZeroOverCashFlow, TheNextYearComputesEachLineAgain) {
    const Case k = GetParam();
    const test::RandomCompany books = test::MakeRandomCompany(k.Seed, OptionsOf(k));
    std::mt19937_64 dice(k.Seed * 7919 + 11);
    SCOPED_TRACE(std::string(1, k.Type) + " seed " + std::to_string(k.Seed));
    ExpectTypedStaysInItsYear(root.path(), books, QLatin1Char(k.Type), {}, {14}, [&dice](KeptCompany &c, int aYear) {
        return TypeOverFilledLines(dice, c, aYear, {14}, 0, true);
    });
}

// A list the user set on a cell whose record also holds an amount and a text (as a file written by
// an earlier version may hold them): the next year keeps the list and its flag, not the amount nor
// the text, and the cell computes its figure from the list.
TEST(UsersListBesideTyped, TheNextYearKeepsTheListAndLeavesWhatWasTyped) {
    scriptedPrompts();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const Case k{'C', 1};
    const test::RandomCompany books = test::MakeRandomCompany(k.Seed, OptionsOf(k));
    const QString code = QStringLiteral("CH11_220_1");
    const QStringList held = books.AccountsUnder({QStringLiteral("22")});
    ASSERT_FALSE(held.isEmpty());
    // One account of the design list's, so that the list reads less than the design list does.
    const std::vector<std::pair<int, SetList>> lists = {{kYear - 1, {11, code, held.front()}}};
    Figures listed;
    {
        KeptCompany u(root.path(), QStringLiteral("LISTED"), QLatin1Char(k.Type));
        FillWithLists(u, books, lists);
        listed = Shown(u, kYear, {11});
    }
    KeptCompany c(root.path(), QStringLiteral("TYPED"), QLatin1Char(k.Type));
    FillWithLists(c, books, lists, [&code](KeptCompany &aCompany, int aYear) {
        if (aYear != kYear - 1) return;
        CellStore store(*aCompany.ws.TblAccCmpnt);
        ASSERT_TRUE(store.Find(CellKey::ForYear(code, aYear)));
        CellChanges typed;
        typed.Amount = TAmount::fromInt(500);
        typed.Identif = QStringLiteral("x");
        store.Write(typed);
    });
    CellStore store(*c.ws.TblAccCmpnt);
    ASSERT_TRUE(store.Find(CellKey::ForYear(code, kYear)));
    EXPECT_TRUE(store.IsOverridden());
    EXPECT_EQ(SplitAccountList(store.NewAccount()), QStringList{held.front()});
    EXPECT_TRUE(store.Amount().isZero());
    EXPECT_TRUE(store.Identif().isEmpty());
    ExpectSameFigures(listed, Shown(c, kYear, {11}));
}

// Each family of statement 13's screens: capital (C), holding (H), sole (A) and partnership (B).
INSTANTIATE_TEST_SUITE_P(Seeds, TypedOverPreFill,
                         ::testing::Values(Case{'C', 4}, Case{'C', 5}, Case{'H', 4}, Case{'A', 4}, Case{'B', 4}), CaseName);

// The depreciations statement of capital companies.
INSTANTIATE_TEST_SUITE_P(Seeds, TypedOverStatementTwenty, ::testing::Values(Case{'C', 4}, Case{'C', 5}), CaseName);

// Every family whose screens fill lines: capital (C), holding (H), sole (A), partnership (B) and
// exempt (J) companies.
INSTANTIATE_TEST_SUITE_P(Seeds, TypedInItsYear,
                         ::testing::Values(Case{'C', 6}, Case{'C', 7}, Case{'H', 6}, Case{'A', 6}, Case{'B', 6}, Case{'J', 6}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Seeds, ZeroOverCashFlow, ::testing::Values(Case{'C', 1}, Case{'H', 1}), CaseName);

}  // namespace
