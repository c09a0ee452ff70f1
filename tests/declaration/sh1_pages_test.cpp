// Statement 1's first two pages over the compiled-in template: one table of cases, each a change to
// a company definition that passes every check, the cells it must give and exactly the error rows
// it must add.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "declaration/pages/sh1_pages.h"
#include "page_fixture.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

const QString kEmail = QStringLiteral("عنوان المركز الرئيسي/بريد إلكتروني");
const QString kEmail2 = QStringLiteral("محل الاقامة المختار للتبليغ/بريد إلكتروني");
const QString kBadEmail = QStringLiteral("بريد إلكتروني غير صحيح");
const QString kNumeric = QStringLiteral("should be numeric");
const QString kFillIn = QStringLiteral("يرجى تعبئة هذه الخانة");

CompanyDefinition PassingCompany() {
    CompanyDefinition c;
    c.CompName = QStringLiteral("شركة التجربة");
    c.DBRegist = QStringLiteral("1234567");
    c.CmbRamez = {0, QStringLiteral("12")};
    c.CmbChakl = {6, QStringLiteral("شركة مساهمة")};
    c.EMAIL = QStringLiteral("info@example.com");
    c.EMAIL2 = QStringLiteral("post@example.com");
    c.IKARNUMBER = QStringLiteral("125");
    c.IKARKISSIM = QStringLiteral("4");
    c.IKARNUMBER2 = QStringLiteral("300");
    c.IkarKissimNbr2 = QStringLiteral("2");
    return c;
}

struct Cell {
    int line;
    QString value;
    int type = 0;  // 0: not looked at
};

struct Sh1Case {
    const char *name;
    std::function<void(CompanyDefinition &, DeclarationTicks &)> change;
    std::vector<Cell> cells;
    QVector<TDeclarationError> errors;
};

TDeclarationError Error(const QString &aRule, const QString &aProblem, int aLine) {
    return {QStringLiteral("ش1"), aRule, aProblem, QString::number(aLine)};
}

// The cell of aLine on either page; a null handle without one.
FCG CellOf(pugi::xml_document &aDoc, int aLine) {
    for (const char *code : {"SH1P1", "SH1P2"}) {
        const FCGList cells = PageOf(aDoc, QString::fromLatin1(code)).Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aLine) return cells.Get_Item(i);
    }
    return FCG();
}

TEST(Sh1Pages, CellsAndChecksOfTheIdentityAndAttachmentPages) {
    const Sh1Case cases[] = {
        {"identity, dates and legal form",
         [](CompanyDefinition &, DeclarationTicks &) {},
         {{1005, "شركة التجربة", 3}, {1090, "1234567"}, {1095, "01/01/2023", 2}, {1100, "31/12/2023", 2},
          {1115, "2023", 1}, {1120, ""}, {1350, "12"}, {1355, "شركة مساهمة"}, {1015, "0", 5}, {1400, "0", 5},
          {1020, "0", 6}, {1401, "0", 6}, {1013, ""}, {1410, ""}},
         {}},
        {"empty e-mails",
         [](CompanyDefinition &c, DeclarationTicks &) { c.EMAIL.clear(), c.EMAIL2.clear(); },
         {{1080, ""}, {1415, ""}},
         {Error(kEmail, kBadEmail, 1080), Error(kEmail2, kBadEmail, 1415)}},
        {"phone masks and prefixes",
         [](CompanyDefinition &c, DeclarationTicks &) {
             c.DBPhone1 = kEmptyPhoneText;
             c.DBPhone2 = QStringLiteral("01-234567");
             c.DBFax = QStringLiteral("02-234567");
             c.DBmourakibTel = QStringLiteral("03-12");
         },
         {{1065, ""}, {1070, "01-234567"}, {1075, "02-234567"}, {1423, "03-12"}},
         {Error("عنوان المركز الرئيسي/فاكس", "رقم الفاكس غير صحيح", 1075),
          Error("مفوّض المراقبة الأساسي/هاتف", "رقم هاتف غير صحيح", 1423)}},
        {"the second address's phones lose their hyphen",
         [](CompanyDefinition &c, DeclarationTicks &) {
             c.DBPhone1 = c.DBScndTel1 = QStringLiteral("01-234567");
             c.DBScndFax = QStringLiteral("20-234567");
         },
         {{1065, "01-234567"}, {1410, "01234567"}, {1412, "20234567"}},
         {Error("محل الاقامة المختار للتبليغ/فاكس", "رقم الفاكس غير صحيح", 1412)}},
        {"property numbers and sections",
         [](CompanyDefinition &c, DeclarationTicks &) {
             c.IKARNUMBER = QStringLiteral("0");
             c.IKARKISSIM = QStringLiteral("0");
             c.IKARNUMBER2 = QStringLiteral("   ");
             c.IkarKissimNbr2 = QStringLiteral(" 12 ");  // trailing characters fail
         },
         {{1047, "0"}, {1048, "0"}, {1406, ""}, {1407, "12"}},
         {Error("عنوان المركز الرئيسي/رقم العقار", kNumeric, 1047),
          Error("محل الاقامة المختار للتبليغ/رقم العقار", kFillIn, 1406),
          Error("محل الاقامة المختار للتبليغ/قسم العقار", kNumeric, 1407)}},
        {"wholesale and retail",
         [](CompanyDefinition &c, DeclarationTicks &) {
             c.GrossRadio = false;
             c.WholePerc = QStringLiteral("40");
             c.DetailRadio = true;
             c.DetPerc = QStringLiteral("60");
         },
         {{1440, "0", 4}, {1441, "", 1}, {1454, "1", 4}, {1442, "60"}, {1455, "0"}},
         {}},
        {"last declaration on dissolution",
         [](CompanyDefinition &c, DeclarationTicks &) {
             c.LastTasRadio = true, c.NotLastTasRadio = false;
             c.HalRd = true, c.otherRD = false;
             c.DBWhy = QStringLiteral("سبب");
         },
         {{1443, "1"}, {1456, "0"}, {1457, "1"}, {1444, "0"}, {1458, "0"}, {1445, "0"}, {1459, ""}},
         {}},
        {"last declaration for another reason",
         [](CompanyDefinition &c, DeclarationTicks &) {
             c.LastTasRadio = true, c.NotLastTasRadio = false;
             c.DBWhy = QStringLiteral("سبب");
         },
         {{1443, "1"}, {1445, "1"}, {1459, "سبب"}},
         {}},
        {"manual accounting",
         [](CompanyDefinition &c, DeclarationTicks &) {
             c.IsAutomatic = false, c.IsManual = true;
             c.ProgName = QStringLiteral("برنامج");
         },
         {{1434, "0"}, {1451, "1"}, {1435, ""}},
         {}},
        {"codes of both addresses",
         [](CompanyDefinition &c, DeclarationTicks &) {
             c.DBMouhafaza = {0, QStringLiteral("بيروت")};
             c.DBCaza = {0, QStringLiteral("بيروت")};
             c.DBRegion = {3, QStringLiteral("المزرعة")};  // in Beirut: the Beirut code
             c.MINTAKAIKARIYA = {1, QStringLiteral("الرميل")};
             c.DBMouhafaza1 = {1, QStringLiteral("جبل لبنان")};
             c.DBCasa1 = {0, QStringLiteral("بعبدا")};
             c.DBReg1 = {3, QStringLiteral("المزرعة")};
             c.MINTAKAIKARIYA2 = {0, QStringLiteral("لا مكان")};  // unknown: 0 and no error
         },
         {{1015, "1", 5}, {1020, "101", 6}, {1025, "604037", 6}, {1046, "2", 6}, {1400, "2", 5}, {1401, "201", 6},
          {1402, "403033", 6}, {1405, "0", 6}},
         {}},
        {"attachments: all ticked but statement 18",
         [](CompanyDefinition &, DeclarationTicks &t) { t[7] = false; },
         {{1501, "1", 4}, {1506, "1"}, {1507, "0"}, {1508, "1"}, {1530, "1"}},
         {}},
        {"attachments: none ticked",
         [](CompanyDefinition &, DeclarationTicks &t) { t.fill(false); },
         {{1501, "0"}, {1530, "0"}},
         {}},
    };

    for (const Sh1Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeclarationCompany company;
        CompanyDefinition definition = PassingCompany();
        DeclarationTicks ticks;
        ticks.fill(true);
        c.change(definition, ticks);
        const ExportContext exportContext =
            TakeExportContext(definition, company.ws().DeclarationDates, ticks, QDate(2024, 3, 31),
                              [] { return QDate(2024, 4, 15); });
        std::unique_ptr<pugi::xml_document> doc = LoadDeclarationTemplate();
        // What an earlier export left is replaced.
        for (int line : {1459, 1501, 1120}) CellOf(*doc, line).Set_Cell_Value(QStringLiteral("old"));
        PageRun run(company, *doc, exportContext);
        for (const char *code : {"SH1P1", "SH1P2"}) {
            const PageWriter *writer = FindPageWriter(QString::fromLatin1(code));
            ASSERT_NE(writer, nullptr);
            writer->Write(run.ctx(), PageOf(*doc, QString::fromLatin1(code)));
        }
        for (const Cell &cell : c.cells) {
            const FCG fcg = CellOf(*doc, cell.line);
            ASSERT_TRUE(fcg) << cell.line;
            EXPECT_EQ(fcg.Get_Cell_Value(), cell.value) << cell.line;
            if (cell.type) {
                EXPECT_EQ(fcg.Get_Cell_Type(), cell.type) << cell.line;
            }
        }
        EXPECT_EQ(run.errors().Errors(), c.errors);
    }
}

}  // namespace
