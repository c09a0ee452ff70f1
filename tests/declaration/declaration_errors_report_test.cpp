// The printed error list: its report over the list's records, and the print button's outcome
// through the print dialog (printed to a PDF, cancelled, refused).
#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "declaration/errors/declaration_error_list.h"
#include "declaration/errors/declaration_errors_report.h"
#include "platform/report/field_map.h"
#include "platform/report/print_dialog.h"
#include "platform/report/report_document.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::report;

namespace {

// Evaluates and composes the printed error list, then runs the print button against a scripted
// dialog. Fill builds a list, ErrorsReport takes its records, evaluate turns the report into field
// values by row, and compose lays those out on pages. PrintErrorsListClick asks the function
// installed through setPrintDialog, so a test decides whether printing is confirmed and which file
// it goes to. The outcome is read from the return value, the prompts and the PDF.
const QString kStatement = QLatin1String(kErrorsReportStatementField);
const QString kProblem = QLatin1String(kErrorsReportProblemField);

// An export's list: the header row, then aCount errors.
void Fill(DeclarationErrorList &aList, int aCount) {
    // Clearing first makes the next row the header, which is no record, so the list ends with
    // exactly aCount records.
    aList.Clear();
    aList.AddDeclarationError("بيان رقم", "المشكلة/خانة", "المشكلة", "XML Cell");
    // The statement number counts from 1 and the rule text from 0: the first error is number 1
    // with the text ending in 0.
    for (int i = 0; i < aCount; ++i)
        aList.AddDeclarationError(QStringLiteral("ش%1").arg(i + 1), QStringLiteral("ممثل الشركة القانوني/هاتف %1").arg(i),
                                  "رقم هاتف غير صحيح", "1013");
}

// Counts page objects in the raw file. The lookahead skips "/Type /Pages", the page tree's own
// node, which would add to the count. An unreadable file gives -1, which matches no page count.
int PdfPageCount(const QString &aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // Latin-1 maps each byte to one character, so binary streams cannot upset the decoding.
    const QString text = QString::fromLatin1(file.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

// Installs a print dialog for one test: it records the printer it is offered, then either picks
// the PDF file aPath or cancels.
class ScriptedPrintDialog {
public:
    ScriptedPrintDialog(bool aConfirm, QString aPath) {
        // Keeps the dialog function that was installed, for the destructor to put back. The new
        // one captures this object, so it must not stay installed after the object is gone.
        m_previous = setPrintDialog([this, aConfirm, aPath](QPrinter &aPrinter, QWidget *) {
            ++calls;
            // The paper is noted before the printer is changed, so it is what the print button
            // itself offered.
            offeredPaper = aPrinter.pageLayout().pageSize().id();
            aPrinter.setOutputFormat(QPrinter::PdfFormat);
            // The file name is set on a cancel too, so a job printed in spite of it would leave a
            // file for the test to find.
            aPrinter.setOutputFileName(aPath);
            return aConfirm;
        });
    }
    ~ScriptedPrintDialog() { setPrintDialog(std::move(m_previous)); }
    int calls = 0;
    QPageSize::PageSizeId offeredPaper = QPageSize::Custom;

private:
    PrintDialogFunction m_previous;
};

TEST(ErrorsReport, PrintsTheTitleTheHeadingsAndOneLinePerRecord) {
    DeclarationErrorList list;
    Fill(list, 2);
    list.AddDeclarationError("الميزان العام سنة 2024", "الرجاء إدخال رقم الحساب", "", "");
    ReportDefinition report = ErrorsReport(list.Records());
    EXPECT_EQ(report.page.paper, PaperSize::Letter);
    EXPECT_EQ(report.page.orientation, Orientation::Portrait);

    const FieldMap fields = evaluate(report);
    EXPECT_EQ(fields.text("ErrorsTitle"), "لائحة الأخطاء");
    EXPECT_EQ(fields.text("HeaderStatement"), "بيان رقم");
    EXPECT_EQ(fields.text("HeaderProblem"), "المشكلة/الخانة");
    // The header row of the grid is not a record: three errors, three lines, in the list's order.
    const struct {
        QString statement, problem;
    } lines[] = {{"ش1", "ممثل الشركة القانوني/هاتف 0"},
                 {"ش2", "ممثل الشركة القانوني/هاتف 1"},
                 {"الميزان العام سنة 2024", "الرجاء إدخال رقم الحساب"}};
    // The detail band is found through a field known to lie in it, so the test needs no fixed band
    // number.
    int detailBand = fields.at(kStatement, 0).band;
    // Stops here on a wrong count, since the loop reads rows 0 to 2.
    ASSERT_EQ(fields.rowCount(detailBand), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(fields.text(kStatement, row), lines[row].statement) << row;
        EXPECT_EQ(fields.text(kProblem, row), lines[row].problem) << row;
        EXPECT_TRUE(fields.at("DetailLine", row).visible) << row;
    }

    // Printed again, the report starts from the first record.
    const FieldMap again = evaluate(report);
    EXPECT_EQ(again.text(kStatement, 0), "ش1");

    // The line reads right to left: the statement label stands right of the rule text.
    const ReportDocument doc = compose(report, fields);
    ASSERT_EQ(doc.pageCount(), 1);
    const QRectF area = doc.page.printableRectMm();
    // Negative until the first item of each field is met; later rows do not change them.
    qreal statementLeft = -1, problemRight = -1;
    for (const DisplayItem &item : doc.pages[0].items) {
        const QRectF r = item.rect.normalized();  // a line's rectangle has no height
        // The small tolerance absorbs floating-point rounding at the edges of the printable area.
        EXPECT_TRUE(r.left() >= area.left() - 1e-6 && r.right() <= area.right() + 1e-6 && r.top() >= area.top() - 1e-6 &&
                    r.bottom() <= area.bottom() + 1e-6)
            << item.element.toStdString();
        if (item.element == kStatement && statementLeft < 0) statementLeft = item.rect.left();
        if (item.element == kProblem && problemRight < 0) problemRight = item.rect.right();
    }
    EXPECT_GT(statementLeft, problemRight);
}

TEST(ErrorsReport, AnEmptyListPrintsTheTitleAndHeadingsOnly) {
    ReportDefinition report = ErrorsReport({});
    const FieldMap fields = evaluate(report);
    // Without records the detail band has no row, so the statement field has no value at row 0;
    // the page is still composed.
    EXPECT_EQ(fields.find(kStatement, 0), nullptr);
    EXPECT_EQ(compose(report, fields).pageCount(), 1);
}

TEST(PrintErrorsListClick, ALongListReachesThePdfOverTwoPagesThenSaysPrintingCompleted) {
    QTemporaryDir dir;
    const QString path = dir.filePath("errors.pdf");
    ScriptedPrintDialog dialog(true, path);
    DeclarationErrorList list;
    // Forty errors are more than one Letter page holds.
    Fill(list, 40);

    EXPECT_TRUE(PrintErrorsListClick(list));
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(dialog.offeredPaper, QPageSize::Letter);
    ReportDefinition report = ErrorsReport(list.Records());
    // Composing the same records again gives the page count the PDF must have, so the layout can
    // change without a fixed number here.
    const int pages = compose(report, evaluate(report)).pageCount();
    EXPECT_GE(pages, 2);
    EXPECT_EQ(PdfPageCount(path), pages);
    EXPECT_EQ(test::scriptedPrompts().texts(), QStringList{"printing completed"});
}

TEST(PrintErrorsListClick, SaysPrintingCompletedOnlyWhenTheJobWasTaken) {
    QTemporaryDir dir;
    // A cancel is silent, while a file in a folder that does not exist cannot be opened by the
    // printer and is reported. The click returns false for both.
    const struct {
        const char *name;
        bool confirm;
        QString path;
        QStringList messages;
    } cases[] = {
        {"cancelled", false, dir.filePath("cancelled.pdf"), {}},
        {"refused", true, dir.filePath("missing/folder/errors.pdf"), {"printing failed"}},
    };
    DeclarationErrorList list;
    Fill(list, 3);
    for (const auto &c : cases) {
        // The prompts pile up from case to case, so they are cleared before each comparison.
        test::scriptedPrompts().clear();
        // Lives for one pass of the loop: its call count starts at 0 each time, and the previous
        // dialog is back before the next case.
        ScriptedPrintDialog dialog(c.confirm, c.path);
        EXPECT_FALSE(PrintErrorsListClick(list)) << c.name;
        EXPECT_EQ(dialog.calls, 1) << c.name;
        EXPECT_EQ(test::scriptedPrompts().texts(), c.messages) << c.name;
        EXPECT_FALSE(QFile::exists(c.path)) << c.name;
    }
}

}  // namespace
