#include "accounts/bal_import.h"

#include <QSet>
#include <memory>
#include <stdexcept>

#include "accounts/trial_balance_entry.h"
#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "core/values/messages.h"
#include <QFile>
#include <QFileInfo>
#include "core/company/workspace.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field_types.h"
#include "platform/dataset/query.h"
#include "platform/dataset/statement.h"
#include "platform/system/codepage.h"

namespace zel {

namespace {

QString lineReason(const char *aFormat, int aLine) {
    return QString::fromUtf8(aFormat).arg(aLine);
}
QString amountReason(const char *aFormat, int aLine, const QString &aAmount) {
    // The amount may be a whole megabyte of digits: name only its start.
    return QString::fromUtf8(aFormat).arg(aLine).arg(aAmount.size() > 40 ? aAmount.left(40) + QStringLiteral("…") : aAmount);
}

constexpr const char *kFewFields = "السطر %1: أقل من خمسة حقول";
constexpr const char *kNotNumber = "السطر %1: المبلغ %2 ليس رقماً";
constexpr const char *kOutOfRange = "السطر %1: المبلغ %2 يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)";
constexpr const char *kCodeTooLong = "السطر %1: رمز الحساب أطول من 9 أحرف";
constexpr const char *kBadCode = "السطر %1: رمز حساب غير صالح";
constexpr const char *kTrailerNotLast = "السطر %1: سطر المجاميع ليس في آخر الملف";
constexpr const char *kNoTrailer = "لا يوجد سطر المجاميع في آخر الملف";
constexpr const char *kBadEncoding = "السطر %1: ترميز غير صالح";

bool isSeparator(QChar c) { return c == u' ' || c == u',' || c == u';'; }

QList<QStringView> fieldsOf(QStringView aLine) {
    QList<QStringView> fields;
    qsizetype i = 0;
    const qsizetype n = aLine.size();
    while (i < n) {
        while (i < n && isSeparator(aLine[i])) ++i;
        const qsizetype start = i;
        while (i < n && !isSeparator(aLine[i])) ++i;
        if (i > start) fields.append(aLine.mid(start, i - start));
    }
    return fields;
}

// An amount, or the sum of two, as exact decimal text. A sum past 64 bits is written in two parts:
// the whole units above 10^14, then the rest with its fourteen whole digits.
QString amountText(__int128 aScaled) {
    if (aScaled >= INT64_MIN && aScaled <= INT64_MAX) return dataset::ScaledAmountText(static_cast<std::int64_t>(aScaled));
    constexpr std::int64_t kSplit = 1'000'000'000'000'000'000;  // 10^14 in ten-thousandths
    const __int128 m = aScaled < 0 ? -aScaled : aScaled;
    const QString low = dataset::ScaledAmountText(static_cast<std::int64_t>(m % kSplit));
    const qsizetype wholeDigits = low.contains(u'.') ? low.indexOf(u'.') : low.size();
    const QString text = QString::number(static_cast<std::int64_t>(m / kSplit)) + QString(14 - wholeDigits, u'0') + low;
    return aScaled < 0 ? u'-' + text : text;
}

// Lines or rows between two reports of progress.
constexpr int kProgressEvery = 2048;

bool inRange(__int128 aScaled) { return aScaled <= kBalAmountLimit && aScaled >= -kBalAmountLimit; }

}  // namespace

QString BalNotAFileMessage() { return QStringLiteral("VEXA هذا الملف ليس ملف"); }

QString BalTooLargeMessage() {
    return QStringLiteral("الملف أكبر من الحد المسموح به (%1 ميغابايت)").arg(kMaxBalFileBytes / (1024 * 1024));
}

std::optional<TAmount> ParseBalAmount(QStringView aText, bool *aOutOfRange) {
    if (aOutOfRange) *aOutOfRange = false;
    qsizetype i = 0;
    const qsizetype n = aText.size();
    bool negative = false;
    if (i < n && (aText[i] == u'+' || aText[i] == u'-')) negative = aText[i++] == u'-';
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype intStart = i;
    while (i < n && isDigit(aText[i])) ++i;
    const qsizetype intEnd = i;
    if (intEnd == intStart) return std::nullopt;
    qsizetype fracStart = n, fracEnd = n;
    if (i < n) {
        if (aText[i] != u'.') return std::nullopt;
        fracStart = ++i;
        while (i < n && isDigit(aText[i])) ++i;
        fracEnd = i;
        if (fracEnd == fracStart || i != n) return std::nullopt;
    }
    // Digits past the limit make the amount out of range, however many there are.
    const std::int64_t unitLimit = kBalAmountLimit / TAmount::kScale;
    std::int64_t units = 0;
    bool over = false;
    for (qsizetype k = intStart; k < intEnd; ++k) {
        units = units * 10 + (aText[k].unicode() - u'0');
        if (units > unitLimit) {
            over = true;
            break;
        }
    }
    std::int64_t frac = 0;
    int digits = 0;
    bool roundUp = false;
    for (qsizetype k = fracStart; k < fracEnd; ++k) {
        const int d = aText[k].unicode() - u'0';
        if (digits < 4) {
            frac = frac * 10 + d;
            ++digits;
        } else {
            roundUp = d >= 5;
            break;
        }
    }
    for (; digits < 4; ++digits) frac *= 10;
    const __int128 scaled = over ? __int128(kBalAmountLimit) + 1 : __int128(units) * TAmount::kScale + frac + (roundUp ? 1 : 0);
    if (!inRange(scaled)) {
        if (aOutOfRange) *aOutOfRange = true;
        return std::nullopt;
    }
    return TAmount::fromWide(negative ? -scaled : scaled);
}

namespace {

// The end of the line that starts at aPos (the first CR or LF), and the start of the next one.
qsizetype lineEnd(QByteArrayView aText, qsizetype aPos) {
    while (aPos < aText.size() && aText[aPos] != '\r' && aText[aPos] != '\n') ++aPos;
    return aPos;
}
qsizetype pastBreak(QByteArrayView aText, qsizetype aEnd) {
    if (aEnd >= aText.size()) return aEnd;
    return aText[aEnd] == '\r' && aEnd + 1 < aText.size() && aText[aEnd + 1] == '\n' ? aEnd + 2 : aEnd + 1;
}

std::variant<QString, BalFileError> decodeUtf8(QByteArrayView aBody) {
    if (aBody.isValidUtf8()) return QString::fromUtf8(aBody);
    // A line break is never inside a sequence: the first line that is not valid on its own is at fault.
    int lineNo = 0;
    for (qsizetype pos = 0; pos < aBody.size();) {
        const qsizetype end = lineEnd(aBody, pos);
        ++lineNo;
        if (!aBody.sliced(pos, end - pos).isValidUtf8()) return BalFileError{lineNo, lineReason(kBadEncoding, lineNo)};
        pos = pastBreak(aBody, end);
    }
    return BalFileError{lineNo, lineReason(kBadEncoding, lineNo)};
}

std::variant<QString, BalFileError> decodeUtf16(QByteArrayView aBody, bool aLittleEndian) {
    const qsizetype units = aBody.size() / 2;
    const auto *in = reinterpret_cast<const unsigned char *>(aBody.data());
    const auto unit = [&](qsizetype i) {
        return aLittleEndian ? char16_t(in[2 * i] | in[2 * i + 1] << 8) : char16_t(in[2 * i] << 8 | in[2 * i + 1]);
    };
    QString text(units, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    int lineNo = 1;
    const auto bad = [&] { return BalFileError{lineNo, lineReason(kBadEncoding, lineNo)}; };
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        out[i] = u;
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 >= units || !QChar::isLowSurrogate(unit(i + 1))) return bad();
            ++i;
            out[i] = unit(i);
        } else if (QChar::isLowSurrogate(u)) {
            return bad();
        } else if (u == u'\n' || (u == u'\r' && !(i + 1 < units && unit(i + 1) == u'\n'))) {
            ++lineNo;
        }
    }
    // Half a character at the end.
    if (aBody.size() % 2) return bad();
    return text;
}

// A byte-order mark names the encoding (and is dropped); without one the file is code page 1256,
// one byte a character: decoded a piece at a time, the progress told between pieces.
std::variant<QString, BalFileError> decodeBalFile(QByteArrayView aBytes, const BalProgressListener &aProgress) {
    if (aBytes.startsWith("\xEF\xBB\xBF")) return decodeUtf8(aBytes.sliced(3));
    if (aBytes.startsWith("\xFF\xFE")) return decodeUtf16(aBytes.sliced(2), true);
    if (aBytes.startsWith("\xFE\xFF")) return decodeUtf16(aBytes.sliced(2), false);
    constexpr qsizetype kPiece = 1024 * 1024;
    QString text;
    text.reserve(aBytes.size());
    for (qsizetype at = 0; at < aBytes.size(); at += kPiece) {
        text += Cp1256ToUnicode(aBytes.sliced(at, std::min(kPiece, aBytes.size() - at)));
        if (aProgress && at + kPiece < aBytes.size() &&
            !aProgress(BalImportProgress{BalImportPhase::Reading, 0, aBytes.size(), 0}))
            return BalFileError{0, QString(), true};
    }
    return text;
}

}  // namespace

BalReadResult ReadBalFile(QByteArrayView aBytes, const BalProgressListener &aProgress) {
    if (aBytes.size() > kMaxBalFileBytes) return BalFileError{0, BalTooLargeMessage()};
    std::variant<QString, BalFileError> decoded = decodeBalFile(aBytes, aProgress);
    if (const auto *error = std::get_if<BalFileError>(&decoded)) return *error;
    const QString text = std::move(std::get<QString>(decoded));
    const QStringView all(text);
    const QString marker = QString::fromLatin1(kBalTrailerMarker);
    BalFile file;
    // Hundreds of thousands of lines are not copied over each time the list outgrows its room.
    file.lines.reserve(all.count(u'\n') + 1);
    bool trailerSeen = false;
    int lineNo = 0;
    qsizetype pos = 0;
    const qsizetype n = all.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && all[end] != u'\r' && all[end] != u'\n') ++end;
        const QStringView line = all.mid(pos, end - pos);
        ++lineNo;
        pos = end;
        if (pos < n && all[pos] == u'\r') ++pos;
        if (end < n && all[end] == u'\r' && pos < n && all[pos] == u'\n') ++pos;
        else if (end < n && all[end] == u'\n') ++pos;

        if (aProgress && lineNo % kProgressEvery == 0 &&
            !aProgress(BalImportProgress{BalImportPhase::Reading, pos, n, lineNo}))
            return BalFileError{0, QString(), true};
        const QList<QStringView> fields = fieldsOf(line);
        if (fields.isEmpty()) continue;
        if (trailerSeen) return BalFileError{file.trailerLine, lineReason(kTrailerNotLast, file.trailerLine)};
        const bool trailer = fields.first() == marker;
        if (fields.size() < 5) return BalFileError{lineNo, lineReason(kFewFields, lineNo)};
        std::array<TAmount, 4> amounts;
        for (int k = 0; k < 4; ++k) {
            bool outOfRange = false;
            const std::optional<TAmount> a = ParseBalAmount(fields[k + 1], &outOfRange);
            if (!a)
                return BalFileError{lineNo, amountReason(outOfRange ? kOutOfRange : kNotNumber, lineNo, fields[k + 1].toString())};
            amounts[k] = *a;
        }
        if (trailer) {
            trailerSeen = true;
            file.trailerLine = lineNo;
            file.totals = amounts;
            continue;
        }
        const QStringView code = fields.first();
        for (QChar c : code)
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == QChar::ReplacementCharacter)
                return BalFileError{lineNo, lineReason(kBadCode, lineNo)};
        file.lines.append(BalFileLine{lineNo, code.toString(), amounts, fields.size() > 5});
    }
    // A file without a single field is an empty file, for the caller to say so.
    if (!trailerSeen && !file.lines.isEmpty()) return BalFileError{0, QString::fromUtf8(kNoTrailer)};
    return file;
}

bool BalanceFileTotalsMatch(const BalFile &aFile, const ControlTotalRule *aRule) {
    if (!aRule || !aRule->digitValue) return true;
    std::array<std::int64_t, 4> running{};
    for (const BalFileLine &line : aFile.lines)
        for (int k = 0; k < 4; ++k) running[k] += aRule->digitValue(line.amounts[k].scaled() / TAmount::kScale);
    for (int k = 0; k < 4; ++k) {
        const auto total = static_cast<std::int64_t>(static_cast<long double>(running[k]) * aRule->factor);
        if (total != aFile.totals[k].scaled() / TAmount::kScale) return false;
    }
    return true;
}

BalImportVariant BalImportVariantOf(bool aGroup, bool aKeepNonTemplate) {
    if (aGroup) return aKeepNonTemplate ? BalImportVariant::GroupedFlagged : BalImportVariant::Grouped;
    return aKeepNonTemplate ? BalImportVariant::Flagged : BalImportVariant::Plain;
}

PlanResult PlanBalanceImport(const QList<BalFileLine> &aLines, BalImportVariant aVariant, int aGroupLength,
                             const ChartNames &aTemplateChart, const ChartNames &aChart,
                             const BalProgressListener &aProgress) {
    using V = BalImportVariant;
    const bool grouped = aVariant == V::Grouped || aVariant == V::GroupedFlagged;
    const bool flagged = aVariant == V::Flagged || aVariant == V::GroupedFlagged;
    const int groupLength = std::clamp(aGroupLength, 3, 8);

    ImportPlan plan;
    plan.heading = flagged ? QStringLiteral("جدول بالحسابات الغير واردة في التصاريح الرسمية")
                           : QStringLiteral("جدول بالحسابات التي لم يتم استقدامها");
    ChartNames chart = aChart;  // grows with the additions
    QHash<QString, qsizetype> rowOfKey;
    // Hundreds of thousands of lines: no table is grown and rehashed as they come.
    chart.reserve(aChart.size() + aLines.size());
    if (grouped) rowOfKey.reserve(aLines.size());
    plan.rows.reserve(aLines.size());
    plan.chartAdditions.reserve(aLines.size());
    plan.rowFileLines.reserve(aLines.size());
    int counter = 1;

    const auto addToChart = [&](const QString &aCode, const QString &aName) {
        if (chart.contains(aCode)) return;
        chart.insert(aCode, aName);
        plan.chartAdditions.append(ChartAddition{aCode, aName});
    };

    int checked = 0;
    for (const BalFileLine &line : aLines) {
        if (aProgress && ++checked % kProgressEvery == 0 &&
            !aProgress(BalImportProgress{BalImportPhase::Checking, checked, 2 * aLines.size(), checked}))
            return BalFileError{0, QString(), true};
        const QString code = line.code.trimmed();
        const bool isT = aTemplateChart.contains(code);
        const bool isShort = code.size() < 4;
        // 451 accounts have their template account in the template chart itself (451DB, 451CR).
        const bool isP = !isShort && !code.startsWith(QStringLiteral("451")) && aTemplateChart.contains(code.left(3));

        enum { Skip, Own, Group } how = Skip;
        bool notInTemplate = false;
        QString templateAccount;
        if (isT && (!grouped || isShort)) {
            how = Own;
            templateAccount = code;
        } else if (isShort) {
            if (flagged) how = Own, notInTemplate = true;
        } else if (isP) {
            how = grouped ? Group : Own;
            templateAccount = code.left(3);
        } else if (flagged) {
            how = grouped ? Group : Own;
            notInTemplate = true;
        }
        if (notInTemplate || how == Skip) plan.listed.append(code);
        if (how == Skip) continue;

        // A code stored whole, as a row or in the chart, must fit its column.
        const bool storedWhole = how == Own || aVariant == V::GroupedFlagged;
        if (storedWhole && code.size() > kBalCodeWidth) return BalFileError{line.lineNo, lineReason(kCodeTooLong, line.lineNo)};

        const QString key = how == Group && code.size() > groupLength ? code.left(groupLength) : code;
        if (aVariant == V::Flagged || aVariant == V::GroupedFlagged) addToChart(code, QString());

        if (grouped) {
            if (const auto found = rowOfKey.constFind(key); found != rowOfKey.constEnd()) {
                ImportRow &row = plan.rows[*found];
                for (int k = 0; k < 4; ++k) {
                    const __int128 sum = __int128(row.amounts[k].scaled()) + line.amounts[k].scaled();
                    if (!inRange(sum))
                        return BalFileError{line.lineNo, amountReason(kOutOfRange, line.lineNo, amountText(sum))};
                    row.amounts[k] = TAmount::fromWide(sum);
                }
                ++counter;
                continue;
            }
        }
        ImportRow row;
        row.line = counter++;
        row.code = key;
        row.amounts = line.amounts;
        row.notInTemplate = notInTemplate;
        row.templateAccount = templateAccount;
        row.name = flagged ? chart.value(key) : aTemplateChart.value(templateAccount);
        if (grouped) rowOfKey.insert(key, plan.rows.size());
        plan.rows.append(row);
        plan.rowFileLines.append(line.lineNo);
        if (aVariant != V::Flagged) addToChart(key, row.name);
    }
    return plan;
}

namespace {

const QString kUnbalanced = QStringLiteral("يجب على الأرصدة المدينة والدائنة أن تكون معادلة للمدين و الدائن");
const QString kNoCompanyToImportInto = QStringLiteral("لا توجد شركة مفتوحة لاستيراد الميزان إليها، لم يتم تغيير أي شيء");
const QString kImportDuplicate = QStringLiteral("إنتبه! لقد تم إدخال هذا الحساب من قبل");
// Lines named in a refusal; the rest are counted.
constexpr int kLinesNamed = 10;

void nameLines(QStringList &aOut, const QStringList &aLines) {
    aOut << aLines.mid(0, kLinesNamed);
    if (aLines.size() > kLinesNamed) aOut << QStringLiteral("... و%1 سطراً آخر").arg(aLines.size() - kLinesNamed);
}

}  // namespace

QString NoLinePlacedMessage(const QStringList &aListed) {
    // Only the variants that leave such codes out place nothing: the others keep them, flagged.
    QStringList text{QStringLiteral("لم يتم وضع أي سطر من الملف في الميزان، ولا يمكن ترك الميزان فارغاً."),
                     QStringLiteral("لم يتم استقدام أي حساب من حسابات الملف لأنها غير واردة في التصميم المحاسبي، "
                                    "وخانة \"تجاهل الحسابات الغير واردة في ميزان المراجعة الموجود في التصاريح الرسمية\" "
                                    "غير مؤشر عليها؛ بالتأشير عليها تُستقدم هذه الحسابات وتظهر باللون الأحمر."),
                     QStringLiteral("الحسابات التي لم يتم استقدامها:")};
    nameLines(text, aListed);
    return text.join(u'\n');
}

std::optional<QString> ImportPlanRefusal(const ImportPlan &aPlan, const QList<BalFileLine> &aLines,
                                         const BalProgressListener &aProgress) {
    // Every line listed, none placed: the year would be emptied.
    if (aPlan.rows.isEmpty()) return NoLinePlacedMessage(aPlan.listed);
    // The plan was checked line by line: the rows are the second half of the check.
    const qint64 total = aLines.size() + aPlan.rows.size();
    const auto tell = [&](qsizetype aRow) {
        if (aProgress && aRow > 0 && aRow % kProgressEvery == 0)
            aProgress(BalImportProgress{BalImportPhase::Checking, aLines.size() + aRow, total, int(aLines.size() + aRow)});
    };
    // Summed wide: the rows of a large file may pass what one amount can hold.
    std::array<__int128, 4> sums{};
    for (const ImportRow &row : aPlan.rows)
        for (int k = 0; k < 4; ++k) sums[k] += row.amounts[k].scaled();
    const auto footer = [](__int128 aSum) -> std::optional<QString> {
        if (!inRange(aSum)) return std::nullopt;
        return FormatAmount(2, false, TAmount::fromWide(aSum));
    };
    std::array<std::optional<QString>, 4> footers;
    for (int k = 0; k < 4; ++k) footers[k] = footer(sums[k]);
    const bool inRangeAll = std::all_of(footers.begin(), footers.end(), [](const auto &f) { return f.has_value(); });
    if (!inRangeAll || *footers[0] != *footers[1] || *footers[2] != *footers[3]) {
        QStringList text{kUnbalanced};
        if (inRangeAll) {
            text << QStringLiteral("المدين %1، الدائن %2").arg(*footers[0], *footers[1])
                 << QStringLiteral("الرصيد المدين %1، الرصيد الدائن %2").arg(*footers[2], *footers[3]);
        } else {
            text << QStringLiteral("مجموع المبالغ يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)");
        }
        QStringList wide;
        for (const BalFileLine &line : aLines)
            if (line.moreFields)
                wide << QStringLiteral("السطر %1: أكثر من خمسة حقول").arg(line.lineNo);
        if (!wide.isEmpty()) {
            text << QStringLiteral("تُكتب المبالغ دون فواصل الآلاف (20000000.00 وليس 20,000,000.00):");
            nameLines(text, wide);
        }
        return text.join(u'\n');
    }
    QHash<QString, int> firstLine;
    firstLine.reserve(aPlan.rows.size());
    QStringList repeated;
    for (qsizetype i = 0; i < aPlan.rows.size(); ++i) {
        tell(i);
        const int lineNo = i < aPlan.rowFileLines.size() ? aPlan.rowFileLines[i] : aPlan.rows[i].line;
        const QString &code = aPlan.rows[i].code;
        if (const auto it = firstLine.constFind(code); it != firstLine.constEnd())
            repeated << QStringLiteral("السطر %1 والسطر %2: الحساب %3").arg(*it).arg(lineNo).arg(code);
        else
            firstLine.insert(code, lineNo);
    }
    if (!repeated.isEmpty()) {
        QStringList text{kImportDuplicate};
        nameLines(text, repeated);
        return text.join(u'\n');
    }
    return std::nullopt;
}

PlanResult ImportBalancePlain(const QList<BalFileLine> &aLines, const ChartNames &aTemplateChart, const ChartNames &aChart) {
    return PlanBalanceImport(aLines, BalImportVariant::Plain, 0, aTemplateChart, aChart);
}
PlanResult ImportBalanceGrouped(const QList<BalFileLine> &aLines, int aGroupLength, const ChartNames &aTemplateChart,
                                const ChartNames &aChart) {
    return PlanBalanceImport(aLines, BalImportVariant::Grouped, aGroupLength, aTemplateChart, aChart);
}
PlanResult ImportBalanceFlagged(const QList<BalFileLine> &aLines, const ChartNames &aTemplateChart, const ChartNames &aChart) {
    return PlanBalanceImport(aLines, BalImportVariant::Flagged, 0, aTemplateChart, aChart);
}
PlanResult ImportBalanceGroupedFlagged(const QList<BalFileLine> &aLines, int aGroupLength,
                                       const ChartNames &aTemplateChart, const ChartNames &aChart) {
    return PlanBalanceImport(aLines, BalImportVariant::GroupedFlagged, aGroupLength, aTemplateChart, aChart);
}

// ---- the database side ----

namespace {

TZelCustomTable &chartTable(TZelWorkspace &aWs, bool aTemplateChart, std::unique_ptr<TZelCustomTable> &aOwned) {
    TZelCustomTable *table = aTemplateChart ? static_cast<TZelCustomTable *>(aWs.TableTemplateChart.get())
                                            : static_cast<TZelCustomTable *>(aWs.TableChart.get());
    if (!table) {
        aOwned.reset(aTemplateChart ? static_cast<TZelCustomTable *>(TTableTemplateChart::PublicTable())
                                    : static_cast<TZelCustomTable *>(TTableChart::PublicTable()));
        table = aOwned.get();
    }
    if (!table->active()) table->SetActive(true);
    return *table;
}

TTableBalance &balanceTable(TZelWorkspace &aWs) {
    TTableBalance &balance = *aWs.TableBalance;
    if (!balance.active()) balance.SetActive(true);
    return balance;
}

}  // namespace

ChartNames LoadChartNames(TZelWorkspace &aWs, bool aTemplateChart) {
    std::unique_ptr<TZelCustomTable> owned;
    TZelCustomTable &chart = chartTable(aWs, aTemplateChart, owned);
    // Not through the cursor: its range would hide codes.
    dataset::Query q(chart.sharedConnection());
    q.setSql(QStringLiteral("SELECT CODE, NAME FROM %1").arg(dataset::QuoteIdentifier(chart.tableName())));
    q.open();
    ChartNames names;
    for (q.first(); !q.eof(); q.next()) names.insert(q.asString(QStringLiteral("CODE")), q.asString(QStringLiteral("NAME")));
    return names;
}

void AddBalanceAccountToChart(TZelWorkspace &aWs, const QString &aCode, const QString &aName) {
    if (aCode.isEmpty() || ChartNameOf(aWs, aCode, false)) return;
    std::unique_ptr<TZelCustomTable> owned;
    TZelCustomTable &chart = chartTable(aWs, false, owned);
    chart.append();
    chart.FldWrString(TTableChart::CODE, aCode);
    chart.FldWrString(TTableChart::NAME, aName);
    chart.post();
}

void CarryPickedDesignAccounts(TZelWorkspace &aWs, int aYear, ImportPlan &aPlan) {
    QSet<QString> flagged;
    for (const ImportRow &row : aPlan.rows)
        if (row.notInTemplate) flagged.insert(row.code);
    const QHash<QString, QString> carried = CarriedTemplateAccounts(aWs, aYear, flagged);
    if (carried.isEmpty()) return;
    for (ImportRow &row : aPlan.rows) {
        const auto it = carried.constFind(row.code);
        if (!row.notInTemplate || it == carried.cend()) continue;
        row.templateAccount = *it;
        row.notInTemplate = false;
    }
    aPlan.listed.removeIf([&carried](const QString &aCode) { return carried.contains(aCode); });
}

bool BalanceYearHasRows(TZelWorkspace &aWs, int aYear) {
    TTableBalance &balance = balanceTable(aWs);
    dataset::Query q(balance.sharedConnection());
    q.setSql(QStringLiteral("SELECT 1 FROM %1 WHERE YEAR = :year LIMIT 1").arg(dataset::QuoteIdentifier(balance.tableName())));
    q.setParam(QStringLiteral("year"), aYear);
    q.open();
    return !q.isEmpty();
}

namespace {

// Text as the tables store it: an empty text is no value.
void bindStored(dataset::Statement &aStatement, int aPos, const QString &aText) {
    if (aText.isEmpty()) aStatement.bindNull(aPos);
    else aStatement.bindText(aPos, aText);
}

}  // namespace

void ApplyImportPlan(TZelWorkspace &aWs, int aYear, const ImportPlan &aPlan, const ApplyHooks &aHooks) {
    TTableBalance &balance = balanceTable(aWs);
    dataset::Connection &db = *balance.connection();
    const QString balanceTable = dataset::QuoteIdentifier(balance.tableName());
    const bool replacing = BalanceYearHasRows(aWs, aYear);

    // The year before, summed by account.
    QHash<QString, std::array<TAmount, 4>> previous;
    {
        const std::unique_ptr<dataset::Statement> prev = db.prepare(
            QStringLiteral("SELECT ACCCODE, DEBIT, CREDIT, SOLDEDB, SOLDECR FROM %1 WHERE YEAR = ?").arg(balanceTable));
        prev->bindInt(1, aYear - 1);
        while (prev->step()) {
            std::array<TAmount, 4> &sum = previous[prev->columnText(0)];
            for (int k = 0; k < 4; ++k) sum[k] += TAmount::fromScaled(prev->columnInt(k + 1));
        }
    }

    // A failed write leaves no pending row behind, and the cursors reread what the rollback kept.
    struct CursorGuard {
        TZelWorkspace &ws;
        TTableBalance &balance;
        bool done = false;
        ~CursorGuard() {
            if (done) return;
            try {
                if (balance.state() == dataset::DataSetState::Edit || balance.state() == dataset::DataSetState::Insert)
                    balance.cancel();
                balance.refresh();
                if (ws.TableChart && ws.TableChart->active()) ws.TableChart->refresh();
            } catch (const std::exception &) {
            }
        }
    } guard{aWs, balance};
    dataset::Transaction tx(db);
    if (replacing) {
        balance.SetOrderBySpecificYear(aYear);
        balance.DeleteAllRecordsInScope();
    }
    const qint64 total = aPlan.rows.size() + aPlan.chartAdditions.size();
    qint64 written = 0;
    // The lines told are the file's lines written as rows; the chart's additions only move the bar.
    int linesWritten = 0;
    const int lines = int(aPlan.rows.size());
    const auto wrote = [&](bool aLine) {
        ++written;
        if (aLine) ++linesWritten;
        if (aHooks.progress && (written % kProgressEvery == 0 || written == total) &&
            !aHooks.progress(BalImportProgress{BalImportPhase::Writing, written, total, linesWritten, lines}))
            throw BalImportCancelled();
    };
    // Tens of thousands of rows: each goes in through one prepared statement, not the cursor.
    const std::unique_ptr<dataset::Statement> insertRow = db.prepare(
        QStringLiteral("INSERT INTO %1 (LINE, YEAR, ACCCODE, CHARTCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, "
                       "DEBITPREVYEAR, CREDITPREVYEAR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, NOTINTEMPLATE, TEMPLATEACCOUNT, "
                       "EQUIVACCOUNT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(balanceTable));
    for (qsizetype i = 0; i < aPlan.rows.size(); ++i) {
        const ImportRow &row = aPlan.rows[i];
        const std::array<TAmount, 4> prev = previous.value(row.code);

        db.beforeWrite(balance.tableName());
        dataset::Statement &st = *insertRow;
        st.bindInt(1, row.line);
        st.bindInt(2, aYear);
        const QByteArray code = row.code.toUtf8();
        st.bindText(3, code);
        st.bindText(4, code);
        bindStored(st, 5, row.name);
        for (int k = 0; k < 4; ++k) {
            st.bindInt(6 + k, row.amounts[k].scaled());
            st.bindInt(10 + k, prev[k].scaled());
        }
        st.bindInt(14, row.notInTemplate ? 1 : 0);
        bindStored(st, 15, row.templateAccount);
        bindStored(st, 16, row.templateAccount);
        st.step();
        st.reset();
        if (aHooks.afterRow) aHooks.afterRow(static_cast<int>(i));
        wrote(true);
    }
    // The plan's additions are codes the chart lacked when it was read for the plan.
    {
        std::unique_ptr<TZelCustomTable> owned;
        TZelCustomTable &chart = chartTable(aWs, false, owned);
        const std::unique_ptr<dataset::Statement> insertCode = db.prepare(
            QStringLiteral("INSERT INTO %1 (CODE, NAME) VALUES (?, ?)").arg(dataset::QuoteIdentifier(chart.tableName())));
        for (const ChartAddition &addition : aPlan.chartAdditions) {
            db.beforeWrite(chart.tableName());
            bindStored(*insertCode, 1, addition.code);
            bindStored(*insertCode, 2, addition.name);
            insertCode->step();
            insertCode->reset();
            wrote(false);
        }
    }
    if (!replacing) {
        // The account lists are a convenience: the balance is imported without them.
        try {
            dataset::Transaction carry(db);
            CarryOverCellAccountLists(aWs, aYear);
            carry.commit();
        } catch (const std::exception &) {
        }
    }
    tx.commit();
    guard.done = true;
    // The cursors read the rows written past them.
    balance.SetOrderBySpecificYear(aYear);
    if (aWs.TableChart && aWs.TableChart->active()) aWs.TableChart->refresh();
}

// ---- the driver ----

namespace {

const QString kEmptyFile = QStringLiteral("file to be imported turned out to be empty");

void refuse(const QString &aReason) {
    ShowAppMessage(aReason.isEmpty() ? BalNotAFileMessage() : BalNotAFileMessage() + u'\n' + aReason);
}

}  // namespace

std::optional<QByteArray> ReadBalFileBytes(const QString &aPath) {
    if (QFileInfo(aPath).suffix().toUpper() != QStringLiteral("BAL")) {
        ShowAppMessage(BalNotAFileMessage());
        return std::nullopt;
    }
    QFile file(aPath);
    if (file.size() > kMaxBalFileBytes) {
        ShowAppMessage(BalTooLargeMessage());
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        ShowAppMessage(file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.read(kMaxBalFileBytes + 1);
    if (bytes.size() > kMaxBalFileBytes) {
        ShowAppMessage(BalTooLargeMessage());
        return std::nullopt;
    }
    return bytes;
}

BalImportOutcome ImportBalanceFile(TZelWorkspace &aWs, QByteArrayView aBytes, const BalImportRequest &aRequest) {
    BalImportOutcome outcome;
    // The window's guards keep the button from a closed company; a call past them changes nothing.
    if (!aWs.TableBalance) {
        ShowAppMessage(kNoCompanyToImportInto);
        return outcome;
    }
    if (aBytes.isEmpty()) {
        ShowAppMessage(kEmptyFile);
        return outcome;
    }
    const BalProgressListener &progress = aRequest.hooks.progress;
    const BalReadResult read = ReadBalFile(aBytes, progress);
    if (const auto *error = std::get_if<BalFileError>(&read)) {
        if (error->cancelled) outcome.cancelled = true;
        else if (error->reason == BalTooLargeMessage()) ShowAppMessage(error->reason);
        else refuse(error->reason);
        return outcome;
    }
    const BalFile &file = std::get<BalFile>(read);
    if (progress && !progress(BalImportProgress{BalImportPhase::Reading, aBytes.size(), aBytes.size(), file.trailerLine})) {
        outcome.cancelled = true;
        return outcome;
    }
    if (file.lines.isEmpty()) {
        ShowAppMessage(kEmptyFile);
        return outcome;
    }
    if (!BalanceFileTotalsMatch(file, aRequest.rule)) {
        refuse(QString());
        return outcome;
    }
    ImportPlan plan;
    try {
        PlanResult planned = PlanBalanceImport(file.lines, aRequest.variant, aRequest.groupLength,
                                               LoadChartNames(aWs, true), LoadChartNames(aWs, false), progress);
        if (const auto *error = std::get_if<BalFileError>(&planned)) {
            if (error->cancelled) outcome.cancelled = true;
            else refuse(error->reason);
            return outcome;
        }
        plan = std::move(std::get<ImportPlan>(planned));
    } catch (const std::exception &e) {
        ShowAppFailure(e);
        return outcome;
    }
    // What saving the rows from the grid would refuse, the import refuses.
    if (const std::optional<QString> refusal = ImportPlanRefusal(plan, file.lines, progress)) {
        ShowAppMessage(*refusal);
        return outcome;
    }
    if (progress && !progress(BalImportProgress{BalImportPhase::Asking, 0, 0, 0})) {
        outcome.cancelled = true;
        return outcome;
    }
    const std::optional<int> year = aRequest.chooseYear ? aRequest.chooseYear() : std::nullopt;
    if (!year) return outcome;
    try {
        const bool exists = BalanceYearHasRows(aWs, *year);
        if (exists && !ConfirmBox(QStringLiteral("يوجد ميزان بهذا التاريخ, هل تريد إستبداله"), QStringLiteral("Zelvana")))
            return outcome;
        CarryPickedDesignAccounts(aWs, *year, plan);
        ApplyImportPlan(aWs, *year, plan, aRequest.hooks);
        outcome.imported = true;
        outcome.year = *year;
        outcome.newYear = !exists;
        outcome.heading = plan.heading;
        outcome.listed = plan.listed;
    } catch (const BalImportCancelled &) {
        outcome.cancelled = true;
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
    return outcome;
}

}  // namespace zel
