#include "statements/screens/statement_dispatch.h"

#include <QPointer>
#include <map>

#include "accounts/balance_rollups.h"
#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/statement_screen.h"
#include "statements/statement_preparation.h"

namespace zel {

namespace {

using S = std::array<const char *, 6>;
constexpr S All(const char *aScreen) { return {aScreen, aScreen, aScreen, aScreen, aScreen, aScreen}; }

//                                                        A            B            C            J            M            H
const std::array<StatementButtonEntry, kStatementButtonCount> kTable = {{
    {1, "BtnCH1Click", false, S{"", "TFormA1p3", "TFPage3", "TFJ2Page3", "", "TFHPage3"}},
    {11, "BtnCh11Click", true, S{"TFOV_A11", "TFOV_A11", "TFOV_CH11", "TFOV_J11", "TFOV_A11", "TFOV_CH11"}},
    {12, "BtnCH12Click", true, All("TFOv_CH12")},
    {13, "BtnCH13Click", true, S{"TFF13", "TFA13", "TFCh13", "TFCh13", "TFCh13", "TFH13"}},
    {14, "BtnCH14Click", true, All("TFOV_CH14")},
    {16, "BtnCH16Click", true, S{"TFOV_CH16", "TFOV_CH16", "TFOV_CH16", "TFOV_J16", "TFOV_CH16", "TFOV_CH16"}},
    {18, "BtnCh18Click", true, All("TFOV_CH18")},
    {20, "BtnCH20Click", true, All("TFCh20")},
    {21, "BtnCH21Click", false, All("TFCh21")},
    {22, "BtnCH22Click", false, All("TFCH22")},
    {23, "BtnCH23Click", false, All("TFCh23")},
    {25, "BtnCH25Click", false, All("TFCh25")},
    {26, "BtnCH26Click", false, All("TFCh26")},
    {29, "BtnCH29Click", false, All("TFCH29")},
    {30, "BtnCH30Click", false, All("TFCH30")},
    {31, "BtnCH31Click", false, All("TFCH31")},
    {32, "BtnCh32Click", false, All("TFCH32")},
    {33, "BtnCH33Click", false, All("TFCH33")},
    {34, "BtnCH34Click", false, All("TFCH34")},
    {35, "BtnCH35Click", false, All("TFCH35")},
    {37, "BtnCH37Click", false, All("TFCH53")},
    {38, "BtnCH38Click", false, All("TFCh38")},
    {39, "BtnCH39Click", false, All("TFCh39")},
    {41, "BtnCH41Click", false, S{"TFCh41", "TFCh41", "TFCh41", "TFCh41", "TFCh41", "TFH41"}},
    {42, "BtnCH42Click", false, All("TFCh42")},
    {43, "BtnCH43Click", false, All("TFCh43")},
    {44, "BtnCH44Click", false, S{"TFCh44", "TFCh44", "TFCh44", "TFCh44", "TFCh44", "TFH44"}},
    {46, "BtnCH46Click", false, All("TFH46")},
    {47, "BtnCH47Click", false, All("TFA47")},
    {48, "BtnCH48Click", false, All("TFA48")},
    {50, "BtnCH50Click", false, All("TFCh50")},
    {51, "BtnCH51Click", false, All("TFCh51")},
    {52, "BtnCH52Click", false, All("TFCH52")},
    {53, "BtnCH53Click", false, All("TFCH53")},
    {54, "BtnCH54Click", false, All("TFormH54")},
    {55, "BtnCH55Click", false, All("TFormH55")},
    {56, "BtnCH56Click", false, All("TFormH56")},
    {57, "BtnCH57Click", false, All("TFormH57")},
    {58, "BtnCH58Click", false, All("TFormH58")},
}};

std::map<QString, StatementScreenFactory> &Registry() {
    static std::map<QString, StatementScreenFactory> registry;
    return registry;
}

std::map<QString, StatementDeclarationSource> &Declarations() {
    static std::map<QString, StatementDeclarationSource> declarations;
    return declarations;
}

}  // namespace

const std::array<StatementButtonEntry, kStatementButtonCount> &StatementButtonTable() { return kTable; }

const StatementButtonEntry *StatementButtonEntryOf(int aStatement) {
    for (const StatementButtonEntry &entry : kTable)
        if (entry.Statement == aStatement) return &entry;
    return nullptr;
}

QString StatementScreenClass(int aStatement, QChar aCompanyType) {
    const StatementButtonEntry *entry = StatementButtonEntryOf(aStatement);
    if (!entry) return {};
    for (int i = 0; i < 6; ++i)
        if (aCompanyType == QLatin1Char(kCompanyTypes[i])) return QString::fromLatin1(entry->Screens[i]);
    return {};
}

QString Statement26Message() {
    return QStringLiteral(
        " في حال تم التصريح عن الفصول الاربعة بشكل مستقل لكل فصل، هل يتوجب ذكر  المبالغ المدفوعة في البيان المالي رقم ٢٦: "
        "لا يتوجب ذكر المبانغ في ذلك البيان تفادياً لأي ازدواجية في التكليف بالضريبة قد ينتج عن الترجيل الذي يقوم به النظام لهذا المبلغ");
}

void RegisterStatementScreen(const QString &aClass, StatementScreenFactory aFactory) {
    Registry()[aClass] = std::move(aFactory);
}

QStringList RegisteredStatementScreens() {
    RegisterBuiltStatementScreens();
    QStringList classes;
    for (const auto &entry : Registry()) classes << entry.first;
    return classes;
}

StatementScreenFactory FindStatementScreen(const QString &aClass) {
    RegisterBuiltStatementScreens();
    const auto it = Registry().find(aClass);
    return it == Registry().end() ? StatementScreenFactory() : it->second;
}

void RegisterStatementDeclaration(const QString &aClass, StatementDeclarationSource aSource) {
    Declarations()[aClass] = std::move(aSource);
}

StatementDeclarationSource FindStatementDeclaration(const QString &aClass) {
    RegisterBuiltStatementScreens();
    const auto it = Declarations().find(aClass);
    return it == Declarations().end() ? StatementDeclarationSource() : it->second;
}

StatementButtonPlan PlanStatementButton(int aStatement, QChar aCompanyType, const QString &aWorkingYear) {
    StatementButtonPlan plan;
    // The cells key their records by the working year: without one nothing opens.
    if (aWorkingYear.trimmed().isEmpty()) return plan;
    const StatementButtonEntry *entry = StatementButtonEntryOf(aStatement);
    if (!entry) return plan;
    plan.Year = YearOfText(aWorkingYear);
    plan.Rebuild = entry->Rebuild;
    // A statement that reads another's lines reads them over the printed balance that one's button rebuilds.
    for (const int read : StatementsReadBy(aStatement))
        if (const StatementButtonEntry *readEntry = StatementButtonEntryOf(read); readEntry && readEntry->Rebuild) plan.Rebuild = true;
    plan.Statement26Message = aStatement == 26 && plan.Year >= 2024;
    plan.Screen = StatementScreenClass(aStatement, aCompanyType);
    return plan;
}

void StatementButtonHost::RunModal(StatementScreen &aScreen) { aScreen.exec(); }

namespace {
PartnersLauncher &PartnersLauncherSlot() {
    static PartnersLauncher launcher;
    return launcher;
}
}  // namespace

void SetPartnersLauncher(PartnersLauncher aLauncher) { PartnersLauncherSlot() = std::move(aLauncher); }

void StatementButtonHost::PartnersBtnClick() {
    if (PartnersLauncherSlot()) PartnersLauncherSlot()(Workspace(), ParentWindow());
}

void StatementButtonHost::PrepareBalanceToBePrinted(int aYear) { zel::PrepareBalanceToBePrinted(Workspace(), aYear); }

QString ClickStatementButton(int aStatement, StatementButtonHost &aHost) {
    try {
        TZelWorkspace &ws = aHost.Workspace();
        const StatementButtonPlan plan = PlanStatementButton(aStatement, ws.FCompanyType, ws.ComboInfo);
        if (plan.Rebuild) aHost.PrepareBalanceToBePrinted(plan.Year);
        if (plan.Statement26Message) ShowAppMessage(Statement26Message());
        if (plan.Screen.isEmpty()) return {};
        const StatementScreenFactory factory = FindStatementScreen(plan.Screen);
        if (!factory) return {};
        const CellContext context(ws);
        // The statements it reads show what their screens would leave, opened or not.
        if (const std::vector<int> read = StatementsReadBy(aStatement); !read.empty()) {
            const std::vector<StatementPreparationFailure> failures =
                PrepareStatementRecords(context, ws.FCompanyType, ws.ChkModification, read);
            if (!failures.empty()) ShowAppMessage(PreparationFailureMessage(failures));
        }
        QPointer<StatementScreen> screen = factory(context, aHost.ParentWindow());
        if (!screen) return {};
        struct Free {
            QPointer<StatementScreen> &screen;
            ~Free() { delete screen.data(); }
        } free{screen};
        aHost.RunModal(*screen);
        return plan.Screen;
    } catch (const std::exception &error) {
        ShowAppFailure(error);
        return {};
    }
}

}  // namespace zel
