#include "accounts/trial_balance_entry.h"

#include <QVariant>

#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "core/values/format.h"
#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "core/tables/zel_query.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field_types.h"
#include "platform/dataset/query.h"
#include "platform/system/codepage.h"

namespace zel {

namespace {

using B = TTblBufBalance;
using dataset::DataSetState;

const QString kUnbalancedRow = QStringLiteral(
    "على الارصدة المدينة والدائنة لهذا الحساب ان تكون معادلة للمدين والدائن، الرجاء اعادة النظر بالقيم المدخلة");
const QString kNeedAccount = QStringLiteral("يجب إدخال أرقام حسابية");
const QString kNeedTemplate = QStringLiteral("يجب إدخال رقم الحساب وفقاً للتصميم المحاسبي");
const QString kDuplicate = QStringLiteral("إنتبه! لقد تم إدخال هذا الحساب من قبل");
const QString kGrouping = QStringLiteral("لقد تمّ إدخال أرصدة لحساب التجميع مسبقاً، الرجاء إدخال حساب آخر");
const QString kSubAccount = QStringLiteral("لقد تمّ إدخال أرصدة لحساب جزئي مسبقاً، الرجاء إدخال حساب آخر");

void editing(TTblBufBalance &aBuffer) {
    if (aBuffer.state() == DataSetState::Browse) aBuffer.edit();
}

// The current row as the grid shows it: its account and template columns, its amounts.
struct Row {
    int line = 0;
    QString account, templateColumn, templateAccount;
    TAmount debit, credit, soldeDb, soldeCr;
};

Row currentRow(TTblBufBalance &aBuffer) {
    Row r;
    if (aBuffer.state() == DataSetState::Browse && !aBuffer.HasRecords()) return r;
    r.line = aBuffer.FldRdInteger(B::LINE);
    r.account = aBuffer.FldRdString(B::ChartCODE);
    r.templateColumn = aBuffer.FldRdString(B::EQUIVACCOUNT);
    r.templateAccount = aBuffer.FldRdString(B::TEMPLATEACCOUNT);
    r.debit = aBuffer.FldRdAmount(B::DEBIT);
    r.credit = aBuffer.FldRdAmount(B::CREDIT);
    r.soldeDb = aBuffer.FldRdAmount(B::SOLDEDB);
    r.soldeCr = aBuffer.FldRdAmount(B::SOLDECR);
    return r;
}

// No account, no template account and no amount.
bool IsBlankRow(const Row &aRow) {
    return aRow.account.isEmpty() && aRow.templateColumn.isEmpty() && aRow.templateAccount.isEmpty() &&
           aRow.debit.isZero() && aRow.credit.isZero() && aRow.soldeDb.isZero() && aRow.soldeCr.isZero();
}

bool is451(const QString &aAccount) { return aAccount.startsWith(QLatin1String("451")); }

int bufferRows(TTblBufBalance &aBuffer) {
    dataset::Query q(aBuffer.sharedConnection());
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(dataset::QuoteIdentifier(aBuffer.tableName())));
    q.open();
    // The pending new row counts as one of the grid's rows.
    return q.value(QStringLiteral("N")).toInt() + (aBuffer.state() == DataSetState::Insert ? 1 : 0);
}

}  // namespace

// ---- the year ----

TBalanceYearOutcome BalanceYearOutcome(TTableBalance &aBalance, const QString &aText, bool aEditEnabled) {
    const QString text = aText.trimmed();
    if (!text.isEmpty()) aBalance.SetOrderBySpecificYear(text.toInt());
    if (!aEditEnabled) return TBalanceYearOutcome::None;
    TBalanceYearOutcome outcome = TBalanceYearOutcome::None;
    if (!text.isEmpty() && aBalance.HasRecords()) outcome = TBalanceYearOutcome::Exists;
    // Compared as text, as the edit holds it.
    if (text < QLatin1String("1900") || text > QLatin1String("2072")) outcome = TBalanceYearOutcome::Invalid;
    if (!text.isEmpty() && text.size() != 4) outcome = TBalanceYearOutcome::Invalid;
    if (text.isEmpty()) outcome = TBalanceYearOutcome::Missing;
    return outcome;
}

QString BalanceYearMessage(TBalanceYearOutcome aOutcome) {
    switch (aOutcome) {
    case TBalanceYearOutcome::Exists: return QStringLiteral("هذا الميزان موجود سابقاً");
    case TBalanceYearOutcome::Invalid: return QStringLiteral("سنة غير صالحة");
    case TBalanceYearOutcome::Missing: return QStringLiteral("الرجاء إدخال سنة للميزان");
    case TBalanceYearOutcome::None: break;
    }
    return {};
}

// ---- the rows ----

void AppendBalanceRow(TTblBufBalance &aBuffer, int &aBalLineNumber, const QString &aYear, const BalanceSums &aFooters) {
    aBuffer.TTablePost();
    aBuffer.append();
    aBalLineNumber += 1;
    aBuffer.FldWrInteger(B::LINE, aBalLineNumber);
    if (!aYear.trimmed().isEmpty()) aBuffer.FldWrInteger(B::YEAR, aYear.trimmed().toInt());
    const TAmount d = aFooters.Debit - aFooters.Credit;
    if (d >= TAmount()) aBuffer.FldWrAmount(B::CREDIT, d);
    else aBuffer.FldWrAmount(B::DEBIT, -d);
    const TAmount s = aFooters.SoldeDb - aFooters.SoldeCr;
    if (s >= TAmount()) aBuffer.FldWrAmount(B::SOLDECR, s);
    else aBuffer.FldWrAmount(B::SOLDEDB, -s);
}

bool RederiveBalances(TTblBufBalance &aBuffer) {
    const Row r = currentRow(aBuffer);
    const TAmount d = r.debit - r.credit;
    if (r.soldeDb - r.soldeCr == d) return false;
    editing(aBuffer);
    aBuffer.FldWrAmount(B::SOLDEDB, d >= TAmount() ? d : TAmount());
    aBuffer.FldWrAmount(B::SOLDECR, d < TAmount() ? -d : TAmount());
    return true;
}

bool ZeroOthersAfterDebit(TTblBufBalance &aBuffer, int aBalLineNumber) {
    const Row r = currentRow(aBuffer);
    if (r.line != aBalLineNumber || r.debit.isZero()) return false;
    editing(aBuffer);
    aBuffer.FldWrAmount(B::CREDIT, TAmount());
    aBuffer.FldWrAmount(B::SOLDEDB, TAmount());
    aBuffer.FldWrAmount(B::SOLDECR, TAmount());
    return true;
}

std::optional<QString> ChartNameOf(TZelWorkspace &aWs, const QString &aCode, bool aTemplateChart) {
    TZelCustomTable *chart = aTemplateChart ? static_cast<TZelCustomTable *>(aWs.TableTemplateChart.get())
                                            : static_cast<TZelCustomTable *>(aWs.TableChart.get());
    if (!chart || aCode.isEmpty()) return std::nullopt;
    if (!chart->active()) chart->SetActive(true);
    // Not through the cursor: its range would hide codes.
    dataset::Query q(chart->sharedConnection());
    q.setSql(QStringLiteral("SELECT NAME FROM %1 WHERE CODE = :code LIMIT 1").arg(dataset::QuoteIdentifier(chart->tableName())));
    q.setParam(QStringLiteral("code"), aCode);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    return q.asString(QStringLiteral("NAME"));
}

namespace {

// The red mark: the row has no template account the design knows, and its account gives none. A
// corrected account the design knows, or a design account picked for the row, takes it away.
void markOutsideDesign(TZelWorkspace &aWs) {
    TTblBufBalance &buf = *aWs.TblBufBalance;
    const bool outside = buf.FldRdString(B::EQUIVACCOUNT).isEmpty() &&
                         DeriveTemplateAccount(aWs, buf.FldRdString(B::ACCCODE), QString()).notInTemplate;
    buf.FldWrBoolean(B::NOTINTEMPLATE, outside);
}

// A code inside an Arabic sentence keeps its letters in order (451DB).
QString isolated(const QString &aCode) { return QChar(0x2066) + aCode + QChar(0x2069); }

}  // namespace

void SetRowAccount(TZelWorkspace &aWs, const QString &aAccount) {
    TTblBufBalance &buf = *aWs.TblBufBalance;
    editing(buf);
    buf.FldWrString(B::ACCCODE, aAccount);
    buf.FldWrString(B::ChartCODE, ChartNameOf(aWs, aAccount, false) ? aAccount : QString());
    markOutsideDesign(aWs);
}

void SetRowTemplateAccount(TZelWorkspace &aWs, const QString &aTemplate) {
    TTblBufBalance &buf = *aWs.TblBufBalance;
    editing(buf);
    buf.FldWrString(B::TEMPLATEACCOUNT, aTemplate);
    buf.FldWrString(B::EQUIVACCOUNT, ChartNameOf(aWs, aTemplate, true) ? aTemplate : QString());
    markOutsideDesign(aWs);
}

QString DesignAccountOnNoLineQuestion(const QString &aAccount, const QString &aTemplateAccount) {
    return QStringLiteral("لا يقرأ أي سطر من بيانات هذا النوع من الشركات الحساب %1 برقم الحساب وفقاً للتصميم المحاسبي %2: "
                          "لن يظهر مبلغه في أي سطر من البيانات. هل تريد اعتماد هذا الرقم؟")
        .arg(isolated(aAccount), isolated(aTemplateAccount));
}

bool TakePickedTemplateAccount(TZelWorkspace &aWs, const QString &aPicked, const QString &aBefore,
                               const DesignAccountPlacing &aPlacing) {
    TTblBufBalance &buf = *aWs.TblBufBalance;
    const QString account = buf.FldRdString(B::ChartCODE);
    if (aPlacing && !account.isEmpty() && !aPicked.isEmpty() && aPicked != aBefore) {
        // The balance as the statements read it: the movements' difference.
        const TAmount balance = buf.FldRdAmount(B::DEBIT) - buf.FldRdAmount(B::CREDIT);
        const std::optional<bool> placed = aPlacing(account, aPicked, buf.FldRdInteger(B::YEAR), balance);
        if (placed && !*placed && !ConfirmBox(DesignAccountOnNoLineQuestion(account, aPicked), QStringLiteral("Zelvana"))) {
            SetRowTemplateAccount(aWs, aBefore);
            return false;
        }
    }
    SetRowTemplateAccount(aWs, aPicked);
    return true;
}

QString ReplacePickedTemplateQuestion(const QString &aPicked, const QString &aDerived, const QString &aAccount) {
    return QStringLiteral("لقد اخترت لهذا السطر رقم الحساب وفقاً للتصميم المحاسبي %1. هل تريد استبداله بالرقم %2 "
                          "الذي يعطيه الحساب %3؟")
        .arg(isolated(aPicked), isolated(aDerived), isolated(aAccount));
}

bool TemplateFollowsAccount(TZelWorkspace &aWs, const QString &aBefore) {
    TTblBufBalance &buf = *aWs.TblBufBalance;
    const QString account = buf.FldRdString(B::ACCCODE);
    if (account == aBefore) return false;
    const QString held = buf.FldRdString(B::TEMPLATEACCOUNT);
    const QString derived = DerivedTemplateAccount(aWs, account);
    if (held == derived) return false;
    // What the account before gave was derived, not chosen: it follows the account without a word.
    const bool picked = !held.isEmpty() && held != DerivedTemplateAccount(aWs, aBefore);
    if (picked && (derived.isEmpty() ||
                   !ConfirmBox(ReplacePickedTemplateQuestion(held, derived, account), QStringLiteral("Zelvana"))))
        return false;
    SetRowTemplateAccount(aWs, derived);
    return true;
}

DuplicateAccount FindDuplicateAccount(TZelWorkspace &aWs, const QString &aAccount, int aLine, bool aLineAboveZero) {
    DuplicateAccount found;
    TTblBufBalance &check = *aWs.TblBufCheckExsistance;
    check.SetOrderByAccountCode(aAccount);
    for (check.first(); !check.eof(); check.next()) {
        const int line = check.FldRdInteger(B::LINE);
        if (line == aLine || (aLineAboveZero && line <= 0)) continue;
        found.found = true;
        found.templateAccount = check.FldRdString(B::TEMPLATEACCOUNT);
        break;
    }
    return found;
}

bool ApplyDuplicateRule(TZelWorkspace &aWs, bool aLineAboveZero) {
    const Row r = currentRow(*aWs.TblBufBalance);
    if (r.account.isEmpty()) return false;
    const DuplicateAccount other = FindDuplicateAccount(aWs, r.account, r.line, aLineAboveZero);
    if (!other.found) return false;
    if (!other.templateAccount.isEmpty() && !is451(r.account)) SetRowTemplateAccount(aWs, other.templateAccount);
    return true;
}

QHash<QString, QString> CarriedTemplateAccounts(TZelWorkspace &aWs, int aYear, const QSet<QString> &aAccounts) {
    QHash<QString, QString> carried;
    if (!aWs.TableBalance || aYear <= 0 || aAccounts.isEmpty()) return carried;
    // One account is looked up by its code; many are read in one pass over the earlier years.
    const bool one = aAccounts.size() == 1;
    dataset::Query q(aWs.TableBalance->sharedConnection());
    q.setSql(QStringLiteral("SELECT ACCCODE, TEMPLATEACCOUNT FROM %1 WHERE %2YEAR < :year AND TEMPLATEACCOUNT IS NOT NULL "
                            "AND TEMPLATEACCOUNT <> '' ORDER BY ACCCODE, YEAR DESC")
                 .arg(dataset::QuoteIdentifier(aWs.TableBalance->tableName()),
                      one ? QStringLiteral("ACCCODE = :account AND ") : QString()));
    if (one) q.setParam(QStringLiteral("account"), *aAccounts.cbegin());
    q.setParam(QStringLiteral("year"), aYear);
    q.open();
    QSet<QString> seen;
    for (q.first(); !q.eof(); q.next()) {
        const QString account = q.asString(QStringLiteral("ACCCODE"));
        // The latest year comes first: an older one is not looked at.
        if (!aAccounts.contains(account) || seen.contains(account)) continue;
        seen.insert(account);
        const QString templateAccount = q.asString(QStringLiteral("TEMPLATEACCOUNT"));
        if (ChartNameOf(aWs, templateAccount, true)) carried.insert(account, templateAccount);
    }
    return carried;
}

namespace {

// The design account the account had in the latest balance before the year of the buffer's current
// row (CarriedTemplateAccounts). Empty when there is none.
QString CarriedTemplateAccount(TZelWorkspace &aWs, const QString &aAccount) {
    if (!aWs.TableBalance || !aWs.TblBufBalance) return {};
    TTblBufBalance &buf = *aWs.TblBufBalance;
    if (buf.state() == DataSetState::Browse && !buf.HasRecords()) return {};
    return CarriedTemplateAccounts(aWs, buf.FldRdInteger(B::YEAR), {aAccount}).value(aAccount);
}

}  // namespace

TemplateDerivation DeriveTemplateAccount(TZelWorkspace &aWs, const QString &aAccount, const QString &aTemplate) {
    TemplateDerivation out;
    if (aAccount.isEmpty() || !aTemplate.isEmpty() || is451(aAccount)) return out;
    out.derived = true;
    const QString key = aAccount.size() > 3 ? aAccount.left(3) : aAccount;
    out.notInTemplate = !ChartNameOf(aWs, key, true).has_value();
    if (!out.notInTemplate) out.templateAccount = key;
    else if (QString carried = CarriedTemplateAccount(aWs, aAccount); !carried.isEmpty()) {
        out.templateAccount = std::move(carried);
        out.notInTemplate = false;
    }
    return out;
}

QString DerivedTemplateAccount(TZelWorkspace &aWs, const QString &aAccount) {
    return DeriveTemplateAccount(aWs, aAccount, QString()).templateAccount;
}

bool ApplyTemplateDerivation(TZelWorkspace &aWs) {
    TTblBufBalance &buf = *aWs.TblBufBalance;
    const Row r = currentRow(buf);
    const TemplateDerivation t = DeriveTemplateAccount(aWs, r.account, r.templateAccount);
    if (!t.derived) return false;
    editing(buf);
    buf.FldWrString(B::ACCNAME, ChartNameOf(aWs, r.account, false).value_or(QString()));
    // The red mark follows: set there.
    SetRowTemplateAccount(aWs, t.templateAccount);
    return true;
}

bool GroupingAccountHasRows(TZelWorkspace &aWs, const QString &aAccount, int aLine) {
    TTblBufBalance &check = *aWs.TblBufCheckExsistance;
    // Every shorter leading part: the full length is the duplicate rule's.
    for (int i = 1; i < aAccount.size(); ++i) {
        check.SetOrderByAccountCode(aAccount.left(i));
        for (check.first(); !check.eof(); check.next())
            if (check.FldRdInteger(B::LINE) != aLine) return true;
    }
    return false;
}

bool SubAccountHasRows(TZelWorkspace &aWs, const QString &aAccount) {
    TTblBufBalance &buf = *aWs.TblBufBalance;
    TZelQuery query;
    query.setConnection(buf.sharedConnection());
    // The account is a bound value, never part of the statement.
    query.SQL() << QStringLiteral("SELECT ACCCODE FROM %1 WHERE ACCCODE LIKE :acc")
                       .arg(TTblBufBalance::TablePhysicalName(buf.Company()));
    query.ParamByName(QStringLiteral("acc"), QString(aAccount + QLatin1Char('%')));
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        if (query.FieldAsString(QStringLiteral("ACCCODE")) != aAccount) return true;
    return false;
}

// ---- the keys ----

bool IsLeavingKey(int aKey) {
    switch (aKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
    }
}

BalanceKeyDecision BalanceKeyDown(TZelWorkspace &aWs, const BalanceKeyInput &aInput) {
    BalanceKeyDecision d;
    TTblBufBalance &buf = *aWs.TblBufBalance;
    int key = (aInput.key == Qt::Key_Return || aInput.key == Qt::Key_Enter) ? Qt::Key_Tab : aInput.key;
    const auto toLeft = [&] {
        key = Qt::Key_Left;
        d.key = BalanceKeyDecision::Left;
    };
    const bool upDown = key == Qt::Key_Up || key == Qt::Key_Down;
    if (upDown) {
        buf.TTablePost();
        d.post = true;
        d.focusColumn = colAccount;
    }
    Row r = currentRow(buf);
    const bool noMovement = r.debit.isZero() && r.credit.isZero();
    if (aInput.modify) {
        if (r.soldeDb - r.soldeCr != r.debit - r.credit &&
            (upDown || (key == Qt::Key_Tab && aInput.column == colSoldeCr))) {
            toLeft();
            d.messages << kUnbalancedRow;
            d.focusColumn = colDebit;
            return d;
        }
        if (noMovement && upDown) {
            if (!r.account.isEmpty()) {
                toLeft();
            } else {
                // Nothing on the row: it goes, and no rule looks at it any more.
                d.deleteRow = true;
                return d;
            }
        }
        // Leaving the account derives its template account first, as the column's exit would a moment
        // later: only an account the design does not know is asked for one.
        if (!noMovement && !r.account.isEmpty() && r.templateAccount.isEmpty() && IsLeavingKey(key) &&
            (aInput.column == colAccount || aInput.column == colTemplate) && ApplyTemplateDerivation(aWs))
            r = currentRow(buf);
        if (!noMovement && r.account.isEmpty() && IsLeavingKey(key)) {
            toLeft();
            if (bufferRows(buf) > 1) d.deleteRow = true;
            else d.messages << kNeedAccount;
            d.focusColumn = colAccount;
        } else if (!noMovement && r.templateAccount.isEmpty() && IsLeavingKey(key)) {
            toLeft();
            d.messages << kNeedTemplate;
            d.focusColumn = colTemplate;
            return d;
        }
        if ((key == Qt::Key_Space || (key == Qt::Key_Down && r.account.isEmpty())) &&
            (aInput.column == colAccount || aInput.column == colTemplate))
            d.openLookup = true;
    }
    if (d.deleteRow || !IsLeavingKey(key)) return d;
    if (aInput.create || aInput.modify) {
        if (aInput.column == colDebit || aInput.column == colCredit) RederiveBalances(buf);
        if (aInput.column == colAccount && !aInput.duplicateTold && ApplyDuplicateRule(aWs, false)) {
            // The key has taken the cursor to the template column, where the other row's account is.
            d.messages << kDuplicate;
            d.focusColumn = colTemplate;
            d.key = BalanceKeyDecision::Discard;
            return d;
        }
    }
    if (r.account.isEmpty()) return d;
    buf.TTablePost();
    aWs.TblBufCheckExsistance->TTablePost();
    d.post = true;
    if (GroupingAccountHasRows(aWs, r.account, r.line)) {
        d.messages << kGrouping;
        d.focusColumn = colAccount;
        d.key = BalanceKeyDecision::Discard;
    }
    if (SubAccountHasRows(aWs, r.account)) {
        d.messages << kSubAccount;
        d.focusColumn = colAccount;
        d.key = BalanceKeyDecision::Discard;
    }
    return d;
}

QString DuplicateAccountMessage() { return kDuplicate; }

// ---- typing the account ----

namespace {

void positionChart(TZelWorkspace &aWs, const QString &aAccount) {
    TTableChart *chart = aWs.TableChart.get();
    if (!chart) return;
    chart->cancelRange();
    chart->first();
    chart->findKey({aAccount});
}

}  // namespace

QString TypeAccountDigit(TZelWorkspace &aWs, const QString &aAccount, QChar aDigit) {
    const QString typed = aAccount + aDigit;
    positionChart(aWs, typed);
    return typed;
}

bool ChartHasAccountsBeginningWith(TZelWorkspace &aWs, const QString &aCode) {
    TTableChart *chart = aWs.TableChart.get();
    if (!chart || aCode.isEmpty()) return false;
    if (!chart->active()) chart->SetActive(true);
    dataset::Query q(chart->sharedConnection());
    // Compared by its leading part, not LIKE: a code is a bound value and holds no pattern.
    q.setSql(QStringLiteral("SELECT 1 AS FOUND FROM %1 WHERE substr(CODE, 1, length(:code)) = :code LIMIT 1")
                 .arg(dataset::QuoteIdentifier(chart->tableName())));
    q.setParam(QStringLiteral("code"), aCode);
    q.open();
    return !q.isEmpty();
}

AccountTyping SettleTypedAccount(TZelWorkspace &aWs, const QString &aTyped, const QString &aBefore,
                                 const AccountCreator &aCreate) {
    AccountTyping out{aTyped, false};
    if (aTyped.isEmpty() || ChartNameOf(aWs, aTyped, false)) {
        positionChart(aWs, out.account);
        return out;
    }
    out = {aBefore, true};
    if (!ChartHasAccountsBeginningWith(aWs, aTyped) &&
        ConfirmBox(FormatStr(QStringLiteral("حساب %s غير موجود في لائحة الحسابات العامة هل تريد إنشاءه؟"), {aTyped}),
                   QStringLiteral("Zelvana"))) {
        if (const std::optional<QString> name = aCreate ? aCreate(aTyped) : std::nullopt) {
            TTableChart &chart = *aWs.TableChart;
            chart.append();
            chart.FldWrString(TTableChart::CODE, aTyped);
            // Names are kept as 8-bit text of the Arabic code page.
            chart.FldWrString(TTableChart::NAME, Cp1256ToUnicode(UnicodeToCp1256(*name)));
            chart.post();
            out = {aTyped, false};
        }
    }
    positionChart(aWs, out.account);
    return out;
}

QString TypeAccountBackspace(TZelWorkspace &aWs, const QString &aAccount) {
    const QString shorter = aAccount.left(aAccount.size() - 1);
    positionChart(aWs, shorter);
    return shorter;
}

// ---- the save ----

QString EmptyBalanceMessage() { return QStringLiteral("لا يمكن ترك الميزان فارغاً"); }

BalanceSaveRefusal BalanceTotalTooLarge(const QString &aColumnTitle, int aColumn) {
    return BalanceSaveRefusal{QStringLiteral("مجموع العمود \u2066%1\u2069 يتجاوز أكبر مبلغ يمكن حسابه (%2)")
                                  .arg(aColumnTitle, FormatAmount(0, false, TAmount::largest())),
                              false, aColumn};
}

std::optional<BalanceSaveRefusal> BalanceSaveRefusalOf(TZelWorkspace &aWs, const QString &aFooterDebit,
                                                       const QString &aFooterCredit, const QString &aFooterSoldeDb,
                                                       const QString &aFooterSoldeCr, const QString &aYear) {
    TTblBufBalance &buf = *aWs.TblBufBalance;
    buf.TTablePost();
    if (!buf.HasRecords()) return BalanceSaveRefusal{EmptyBalanceMessage(), false, -1};
    buf.last();
    if (aFooterDebit != aFooterCredit || aFooterSoldeDb != aFooterSoldeCr)
        return BalanceSaveRefusal{QStringLiteral("يجب على الأرصدة المدينة والدائنة أن تكون معادلة للمدين و الدائن"), false, -1};
    if (aYear.trimmed().isEmpty()) return BalanceSaveRefusal{QStringLiteral("الرجاء إدخال سنة للميزان"), true, -1};
    // The row the grid adds after the last typed one holds nothing: it is not part of the balance
    // and is dropped, so that the checks read the last row the user typed.
    if (IsBlankRow(currentRow(buf))) {
        buf.deleteRecord();
        if (!buf.HasRecords()) return BalanceSaveRefusal{EmptyBalanceMessage(), false, -1};
        buf.last();
    }
    const Row last = currentRow(buf);
    const bool noMovement = last.debit.isZero() && last.credit.isZero();
    if (!noMovement && last.account.isEmpty()) return BalanceSaveRefusal{kNeedAccount, false, colAccount};
    if (last.templateColumn.isEmpty()) return BalanceSaveRefusal{kNeedTemplate, false, -1};
    if ((noMovement && last.account.isEmpty()) || (noMovement && last.soldeDb.isZero() && last.soldeCr.isZero()))
        return BalanceSaveRefusal{QStringLiteral("لا يمكن ترك السطر فارغاً"), false, colAccount};
    // An empty account sorts first.
    buf.SetOrderByYearAccountCode();
    buf.first();
    if (currentRow(buf).account.isEmpty()) return BalanceSaveRefusal{kNeedAccount, false, colAccount};
    return std::nullopt;
}

void CarryOverCellAccountLists(TZelWorkspace &aWs, int aYear) {
    TableCompany *company = aWs.TableBalance->Company();
    const QString table = TTblAccCmpnt::TablePhysicalName(company);
    TZelQuery remove;
    remove.setConnection(aWs.TableBalance->sharedConnection());
    remove.SQL() << QStringLiteral("DELETE FROM %1 WHERE YEAR = :year").arg(table);
    remove.ParamByName(QStringLiteral("year"), aYear);
    remove.ExecSQL();
    TZelQuery copy;
    copy.setConnection(aWs.TableBalance->sharedConnection());
    // A list keeps the year it was set for: carried over, it is not the new year's own. The flag goes
    // on only with a list of the user's: a typed amount or text (zero included) stays in its year, and
    // the new year's line starts from its pre-fill. A computed line keeps its design list in both list
    // fields, so a list equal to the design list is not taken for the user's: carried or not, the
    // line reads the same accounts.
    copy.SQL() << QStringLiteral("INSERT INTO %1 (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, LISTYEAR)").arg(table)
               << QStringLiteral("SELECT CODE, :year, NEWACCOUNT, OLDACCOUNT, "
                                 "CASE WHEN NEWACCOUNT IS NOT OLDACCOUNT THEN ISOVERRIDEN ELSE 0 END, "
                                 "IFNULL(NULLIF(LISTYEAR, 0), YEAR) FROM %1 WHERE YEAR = :before")
                      .arg(table);
    copy.ParamByName(QStringLiteral("year"), aYear);
    copy.ParamByName(QStringLiteral("before"), aYear - 1);
    copy.ExecSQL();
}

void SaveTrialBalance(TZelWorkspace &aWs, int aYear, bool aNewYear) {
    TTableBalance &balance = *aWs.TableBalance;
    if (!balance.active()) balance.SetActive(true);
    dataset::Connection &db = *balance.connection();
    dataset::Transaction tx(db);
    if (aNewYear) {
        // The account lists are a convenience: the balance is saved without them.
        try {
            dataset::Transaction carry(db);
            CarryOverCellAccountLists(aWs, aYear);
            carry.commit();
        } catch (const std::exception &) {
        }
    }
    aWs.TblBufBalance->TTablePost();
    aWs.TblBufBalance->SaveBufferToBalanceTable(aYear);
    tx.commit();
}

}  // namespace zel
