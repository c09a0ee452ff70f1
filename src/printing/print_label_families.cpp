/*
 * Turns stored company cells, run settings and computed amounts into the text a label prints. A
 * cell handler first moves the layout's shared cursor to the label's record and then reads a field
 * from it, so the lookup has to come before the read. Amount handlers also store the number in the
 * label, where formulas evaluated later in the same pass can read it. Registration numbers go
 * through one boxed form, whose leading "|" tells the layout that the number fitted.
 */
#include "printing/print_label_families.h"

#include <QStringList>

#include "core/company/company_definition_check.h"
#include "core/tables/company_tables.h"
#include "core/values/dates.h"
#include "core/values/strings.h"
#include "zel_build_config.h"

namespace zel {

namespace {

bool LookUp(LabelRun &aRun) {
    if (aRun.key == LabelCellKey::CodeAlone) return LookUpCellByCode(aRun.cells, aRun.label.name().toUpper());
    return LookUpCell(aRun.cells, aRun.label.name().toUpper(), aRun.context.run().PrintYear);
}

// Reads whatever record the cursor stands on, so call it only after LookUp has returned true.
QString Identif(LabelRun &aRun) { return aRun.cells.FldRdString(TTblAccCmpnt::IDENTIF); }

}  // namespace

bool LookUpCell(TTblAccCmpnt &aCells, const QString &aCellCode, const QString &aPrintYear) {
    bool isNumber = false;
    const int year = aPrintYear.trimmed().toInt(&isNumber);
    // A year text such as " 2023 " becomes the number 2023; a text that is no number goes into the
    // key unchanged, blanks included.
    aCells.SetOrderPrimaryKeys({aCellCode, isNumber ? QVariant(year) : QVariant(aPrintYear)});
    return aCells.HasRecords();
}

QString NineBoxForm(const QString &aText) {
    // A number too long for the boxes prints whole, not boxed: cutting it would print another number.
    if (RegistrationTooLong(aText)) return TrimBlanks(aText);
    // Blanks are trimmed only when they push the text past nine characters, as in "123456789 "
    // with its ten; a shorter text keeps its blanks, each in a box. The loop below reads positions
    // 8 to 0, so the padded text must have at least nine characters.
    const QString padded = PadLeftStr(aText.size() > kRegistrationDigits ? TrimBlanks(aText) : aText, kRegistrationDigits, QLatin1Char('_'));
    QString result;
    for (int i = 8; i >= 0; --i) result += QLatin1Char('|') + padded[i];
    return result + QLatin1Char('|');
}

QString LabelNumPrint(LabelRun &aRun, const QString &) {
    const bool found = LookUp(aRun);
    const TAmount amount = found ? aRun.cells.FldRdAmount(TTblAccCmpnt::AMOUNT) : TAmount();
    // Zero is stored even when there is no record, so a formula over this label does not read a
    // value left by an earlier pass. The text differs: a missing record prints blank whatever the
    // rule, while a recorded zero prints as the rule says.
    SetLabelAmount(aRun.label, amount);
    return found ? ApplyPrintRule(aRun.rule, amount) : QString();
}

QString LabelStrPrint(LabelRun &aRun, const QString &) { return LookUp(aRun) ? Identif(aRun) : QString(); }

QString LabelCaptionDatePrint(LabelRun &aRun, const QString &aCaption) {
    return DateInCaptionOrder(LabelStrPrint(aRun, aCaption));
}

QString LabelStrDatePrint(LabelRun &aRun, const QString &) {
    const QString text = LookUp(aRun) ? Identif(aRun) : QString();
    return text.isEmpty() ? kEmptyDateMask : text;
}

QString CheckX(LabelRun &aRun, const QString &) {
    // Only the exact text "TRUE" gives the X; "True" or a missing record prints blank.
    return LookUp(aRun) && Identif(aRun) == QLatin1String("TRUE") ? QStringLiteral("X") : QString();
}

QString LabelSumPrint(LabelRun &, const QString &aCaption) {
    // The text is compared, not an amount: "0" prints blank, "0.00" stays.
    return aCaption == QLatin1String("0") ? QString() : aCaption;
}

QString LabelRegistStrPrint(LabelRun &aRun, const QString &) {
    // A missing record still prints the boxes, each holding "_", not a blank label.
    return NineBoxForm(LookUp(aRun) ? Identif(aRun) : QString());
}

QString RegistPrint(LabelRun &, const QString &aCaption) { return NineBoxForm(aCaption); }
QString FCOMPSIGNPrint(LabelRun &aRun, const QString &) { return aRun.context.run().PrintCompSignature; }
QString FCOMPanySIGNPostPrint(LabelRun &aRun, const QString &) { return aRun.context.run().PrintCompPost; }
// Over its "اليوم الشهر السنة" caption: the year at the left, under "السنة".
QString FCOMPanySIGNDATEPrint(LabelRun &aRun, const QString &) { return DateInCaptionOrder(aRun.context.run().PrintCompSignDate); }

QString FCOMPanySIGNRegistPrint(LabelRun &aRun, const QString &) {
    return NineBoxForm(aRun.context.run().PrintCompSignRegist);
}

QString CompNamePrint(LabelRun &aRun, const QString &) { return aRun.context.definition.CompName; }
QString DBRefPrint(LabelRun &aRun, const QString &) { return aRun.context.definition.DBRef; }
QString RegistNumPrint(LabelRun &, const QString &) { return ApprovalFooterText(); }

QString QRTitlePrint(LabelRun &aRun, const QString &) {
    return aRun.context.companyType == QLatin1Char('A') ? QStringLiteral("بيان بطرق التقييم المعتمدة في المؤسسة")
                                                        : QStringLiteral("بيان بطرق التقييم المعتمدة في الشركة");
}

bool PrintsNineBoxes(LabelFamily aFamily) {
    // A new family that returns NineBoxForm text must be added here. Otherwise its label is not
    // given the nine-box form, and the layout's check for overlong numbers, which looks only at
    // fields of that form, passes it by.
    return aFamily == &LabelRegistStrPrint || aFamily == &RegistPrint || aFamily == &FCOMPanySIGNRegistPrint;
}

QString ComputedLabelPrint(report::ReportElement &aTarget, TAmount aResult, PrintRule aRule) {
    SetLabelAmount(aTarget, aResult);
    return ApplyPrintRule(aRule, aResult);
}

QString ApprovalFooterText() {
    const QString configured = QString::fromUtf8(build::kApprovalFooter).trimmed();
    if (!configured.isEmpty()) return configured;
    QStringList parts;
    for (const char *setting : {build::kAccountingProgram, build::kAccountingSupplier, build::kApprovalReference}) {
        const QString part = QString::fromUtf8(setting).trimmed();
        // Blank parts are dropped before joining, so "A", "" and "C" give "A - C" with no stray
        // dash; three blank parts give an empty footer.
        if (!part.isEmpty()) parts.append(part);
    }
    return parts.join(QStringLiteral(" - "));
}

bool LookUpCellByCode(TTblAccCmpnt &aCells, const QString &aCellCode) {
    aCells.SetOrderPrimaryKey(aCellCode);
    return aCells.HasRecords();
}

QString AccountCellPrint(report::ReportElement &aLabel, const PrintContext &aContext, CellDefaultKind aKind) {
    if (!aContext.cells) {
        SetLabelAmount(aLabel, TAmount());
        return QString();
    }
    const TAmount amount = CalcDefaultValue(*aContext.cells, aKind, aLabel.name().toUpper());
    SetLabelAmount(aLabel, amount);
    const QString text = CalcDefaultText(aKind, amount);
    // Only the text is blanked; the amount stored above stays as the engine gave it.
    return text == QLatin1String("0") ? QString() : text;
}

}  // namespace zel
