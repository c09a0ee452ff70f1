// The head of the declaration: the value elements of Assessment against a golden text, with the
// registration number and legal-type code as typed, and the header cells.
#include <gtest/gtest.h>

#include "core/company/company_definition_check.h"
#include "core/company/print_run_settings.h"
#include "declaration/errors/declaration_error_list.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/declaration_header.h"

using namespace zel;

namespace {

// The value elements of the Assessment, one "name=text" a line, in document order.
QString HeaderText(const Assessment &aAssessment) {
    QStringList lines;
    for (pugi::xml_node n = aAssessment.node().first_child(); n; n = n.next_sibling()) {
        const QString name = QString::fromUtf8(n.name());
        // The cells and the attached pages are lists, not single values. Skipping them by name
        // lets the golden text fail on a value element that is added, lost or moved.
        if (name == QLatin1String("FCG") || name == QLatin1String("Attached_Form")) continue;
        // An element without text gives an empty string here, so it still leaves a line such as
        // "AssessKey=".
        lines << name + QLatin1Char('=') + QString::fromUtf8(n.text().get());
    }
    return lines.join(QLatin1Char('\n'));
}

// The values are chosen so that conversions show: finance office index 2 must come out as region
// 3, the legal type is read from the text "12" while its index is 0, and the blanks around the
// user ID must be trimmed.
CompanyDefinition Company() {
    CompanyDefinition c;
    c.CompName = QStringLiteral("شركة التجربة");
    c.DBRef = QStringLiteral("R-7");
    c.DBRegist = QStringLiteral("1234567");
    c.DBRegMalieh = QStringLiteral("55/ب");
    c.DBMalieh = {2, QStringLiteral("جبل لبنان")};
    c.CmbRamez = {0, QStringLiteral("12")};
    c.MOFUserID = QStringLiteral("  user01 ");
    return c;
}

// The dates all differ, so a swapped pair shows in the output. The period runs from February to
// November inside the fiscal year. 9 May becomes the signing date, and the callback stands for
// today, 15 June, which gives Declaration_Date and DateCreated.
ExportContext Context(const CompanyDefinition &aCompany) {
    DeclarationDateValues dates;
    dates.Fiscal_Year_from = QDate(2024, 1, 1);
    dates.Fiscal_Year_To = QDate(2024, 12, 31);
    dates.Tp_Start_Date = QDate(2024, 2, 1);
    dates.Tp_End_Date = QDate(2024, 11, 30);
    dates.MaxDeclarationDate = QDate(2025, 7, 31);
    DeclarationTicks ticks{};
    return TakeExportContext(aCompany, dates, ticks, QDate(2025, 5, 9), [] { return QDate(2025, 6, 15); });
}

// Members are initialised in the order they are declared, and the constructor body runs last. The
// document must stand before the assessment, which is a handle into its tree and is usable only
// while the document lives.
struct HeaderRun {
    explicit HeaderRun(const CompanyDefinition &aCompany) : context(Context(aCompany)) {
        // An entry from an earlier run. The tests expect either an empty list or exactly their own
        // errors, so filling the header has to clear the list first.
        errors.AddDeclarationError("بيان رقم", "المشكلة/خانة", "المشكلة", "XML Cell");
        FillAssessmentHeader(assessment, context, errors);
    }
    std::unique_ptr<pugi::xml_document> doc = LoadDeclarationTemplate();
    Assessment assessment = GetDSAssesment(*doc).Get_Assessment();
    ExportContext context;
    DeclarationErrorList errors;
};

TEST(DeclarationHeader, TheTwentyOneValuesInOrder) {
    // The print settings are shared by the whole process. Starting from defaults proves that the
    // signing date checked below comes from this run.
    PrintRun() = PrintRunSettings();
    HeaderRun run(Company());
    // The key is the registration number followed by two year digits: 1234567 and 25 give
    // 123456725. The digits are those of 2025, not of the fiscal year 2024. The creation date is
    // the declaration date again, written day first.
    EXPECT_EQ(HeaderText(run.assessment), QStringLiteral("AssessKeyClient=123456725\n"
                                                         "AssessKey=\n"
                                                         "Form_No=SH1\n"
                                                         "Version_No=8\n"
                                                         "Tax_Type_No=601\n"
                                                         "Tax_Payer_No=1234567\n"
                                                         "Mof_Region_No=3\n"
                                                         "LegalTypeCode=12\n"
                                                         "TP_Start_Date=2024-02-01\n"
                                                         "TP_End_Date=2024-11-30\n"
                                                         "Fiscal_Year_From=2024-01-01\n"
                                                         "Fiscal_Year_To=2024-12-31\n"
                                                         "Declaration_Date=2025-06-15\n"
                                                         "UserID=user01\n"
                                                         "Doc_No=\n"
                                                         "Rcp_No=\n"
                                                         "FormTitle=تصريح ضريبة الدخل لشركات الأموال\n"
                                                         "CurrentDecDeadlineDate=2025-07-31\n"
                                                         "AmountToBePaid=0\n"
                                                         "AmountToBeReturned=0\n"
                                                         "DateCreated=15/06/2025"));
    EXPECT_TRUE(run.errors.Errors().isEmpty());
    EXPECT_EQ(run.context.PrintCompSignDate, "09/05/2025");
    // The signing date must reach the shared settings as well as the context.
    EXPECT_EQ(PrintRun().PrintCompSignDate, "09/05/2025");
    PrintRun() = PrintRunSettings();
}

TEST(DeclarationHeader, RegistrationNumberAndLegalTypeAsTyped) {
    // A row gives the typed input, then the expected numbers, then the cells that must report an
    // error. "too large" is a marker for the overflow message, not a cell name.
    const struct {
        const char *regist;
        const char *legalType;
        int financeOffice;
        qint64 key, payer;
        int legalCode, region;
        QStringList errorCells;
    } cases[] = {
        // The file holds both as 32-bit integers: the key with the year's digits must fit too.
        {"21474836", "12", 0, 2147483625LL, 21474836LL, 12, 1, {}},
        {"21474837", "12", 0, 0, 0, 12, 1, {"too large"}},
        {"123456789", "12", 0, 0, 0, 12, 1, {"too large"}},  // nine digits: 12345678925
        {"9876543210123456", "12", 0, 0, 0, 12, 1, {"too large"}},
        {"1234567", "12", -1, 123456725, 1234567, 12, 0, {}},  // no finance office
        {"12a4", "12", 0, 0, 0, 12, 1, {"Tax_Payer_No"}},
        {"", "12", 0, 0, 0, 12, 1, {"Tax_Payer_No"}},
        {"1234567", "", 0, 123456725, 1234567, 0, 1, {"LegalTypeCode"}},
        {"12a4", "أ", 0, 0, 0, 0, 1, {"Tax_Payer_No", "LegalTypeCode"}},
    };
    // The limit is 2147483647. With 25 appended, 21474836 becomes 2147483625 and fits, while
    // 21474837 becomes 2147483725 and does not. In that case the payer number is zero too,
    // although it would fit by itself.
    for (const auto &c : cases) {
        CompanyDefinition company = Company();
        company.DBRegist = QString::fromUtf8(c.regist);
        company.CmbRamez.text = QString::fromUtf8(c.legalType);
        company.DBMalieh.itemIndex = c.financeOffice;
        HeaderRun run(company);
        EXPECT_EQ(run.assessment.Get_AssessKeyClient(), c.key) << c.regist;
        EXPECT_EQ(run.assessment.Get_Tax_Payer_No(), c.payer) << c.regist;
        EXPECT_EQ(run.assessment.Get_LegalTypeCode(), c.legalCode) << c.legalType;
        EXPECT_EQ(run.assessment.Get_Mof_Region_No(), c.region);
        // Errors are expected in the order of the row, the registration number before the legal
        // type, because the lists are compared as a whole.
        QVector<TDeclarationError> expected;
        for (const QString &cell : c.errorCells) {
            if (cell == "too large")
                expected.push_back({"ش1", RegistrationPastDeclarationFileMessage(), "قيمة خاطئة", "Tax_Payer_No"});
            else
                expected.push_back({"ش1", cell == "Tax_Payer_No" ? "رقم التسجيل" : "الرمز", "should be numeric", cell});
        }
        EXPECT_EQ(run.errors.Errors(), expected) << c.regist;
    }
    PrintRun() = PrintRunSettings();
}

TEST(DeclarationHeader, HeaderCellsAreEmptiedThenFilled) {
    HeaderRun run(Company());
    const FCGList cells = run.assessment.Get_FCG();
    // Old text in the cells makes one that the fill passes over show up as "old" in the
    // comparison.
    for (int i = 0; i < cells.Count(); ++i) cells.Get_Item(i).Set_Cell_Value(QStringLiteral("old"));
    FillHeaderCells(run.assessment, run.context);
    QStringList written;
    for (int i = 0; i < cells.Count(); ++i)
        written << QString::number(cells.Get_Item(i).Get_Int_Line_No()) + QLatin1Char('=') +
                       cells.Get_Item(i).Get_Cell_Value();
    // Cells 1095 and 1100 take the fiscal year's bounds, not the shorter period's, and 1501 takes
    // the year alone.
    EXPECT_EQ(written, (QStringList{"1005=شركة التجربة", "1010=R-7", "1090=1234567", "1091=55/ب", "1095=01/01/2024",
                                    "1100=31/12/2024", "1501=2024"}));
    PrintRun() = PrintRunSettings();
}

}  // namespace
