// The routine table, the texts the routines write into their layouts, and the placeholder layouts.
#include <gtest/gtest.h>

#include "print_fixture.h"
#include "printing/layouts/placeholder_layout.h"
#include "printing/print_layout.h"
#include "printing/print_routine_plan.h"
#include "statements/catalogue/statement_catalogue.h"

namespace zel {
namespace {

using test::PrintFixture;

TEST(PrintRoutinePlan, EveryCatalogueItemHasRegisteredLayouts) {
    const LayoutRegistry &registry = LayoutRegistry::Standard();
    const QString types = QStringLiteral("ABCJH");
    for (const QChar type : types) {
        const StatementFamily family = *StatementCatalogue::FamilyOf(type);
        for (const int statement : StatementCatalogue::Statements(family)) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(type).arg(statement).toStdString());
            const auto routines = PrintRoutinePlan::RoutinesFor(statement, type);
            ASSERT_FALSE(routines.empty());
            EXPECT_EQ(routines.size(), type == QLatin1Char('H') && (statement == 41 || statement == 44) ? 2u : 1u);
            for (const PrintRoutine *routine : routines)
                for (const QString &name : routine->Layouts + routine->AlternateLayouts) EXPECT_TRUE(registry.contains(name)) << name.toStdString();
        }
    }
    // Type M prints nothing; a statement outside a type's list has no routine.
    EXPECT_TRUE(PrintRoutinePlan::RoutinesFor(11, QLatin1Char('M')).empty());
    EXPECT_TRUE(PrintRoutinePlan::RoutinesFor(37, QLatin1Char('C')).empty());
    EXPECT_TRUE(PrintRoutinePlan::RoutinesFor(46, QLatin1Char('B')).empty());

    // The built layouts replaced their placeholders; every other class still has one.
    QStringList expected = PrintRoutinePlan::LayoutClasses();
    for (const char *built : {
             "TRepCH25",
             "TRepCH26",
             "TRepCH29",
             "TRepCH30",
             "TRepCH31",
             "TRepCH32",
             "TRepCH33",
             "TRepCH34",
             "TReptCH35",
             "TRepCH39",
             "TFCH11_1",
             "TFCH11_2",
             "TFA11_2",
             "TFF11p1",
             "TFF11_2",
             "TFJ11_1",
             "TFCH12_1",
             "TFCH12_2",
             "TFCh1p3",
             "TRepA1p3Form",
             "TFH1p3",
             "TFG3Page3",
             "TFCH16_1",
             "TFCH16_2",
             "TFJ16",
             "TFCH18_1",
             "TFCH18_2",
             "TFCH15",
             "TRepCH20p1",
             "TRepCh20p2",
             "TRepCH20Input",
             "TFCH14",
             "TFEmpty_CH14",
             "TFCHpage0",
             "TFHpage0",
             "TFCHPage1",
             "TFHPage1",
             "TFAPage1",
             "TF2Page1",
             "TFGPage2",
             "TFPage2",
             "TAPage2",
             "TF2Page2",
             "TJ2Page2",
             "TFHPage2",
             "TREPCH21",
             "TRepCh22",
             "TRepCH23p1",
             "TRepCH23p2",
             "TRepJ37",
             "TRepCH38",
             "TRepCH50",
             "TRepCH51",
             "TRepCH52",
             "TRepCH53",
             "TRepH46",
             "TRepCH47",
             "TRepA48",
             "TFHRep54",
             "TFHRep55",
             "TFRepH56",
             "TFHRep57",
             "TFRepH58",
             "TRepCH41",
             "TRepH41",
             "TRepH412",
             "TRepCH42",
             "TRepCH43",
             "TRepCH44",
             "TRepH44p2",
             "TRepCH13",
             "TRepH13",
             "TRepA13",
             "TRepF13",
         })
        EXPECT_EQ(expected.removeAll(QLatin1String(built)), 1) << built;
    EXPECT_EQ(registry.placeholders(), expected);
}

TEST(PrintRoutinePlan, APlaceholderIsAHouseStylePageWithoutValueLabels) {
    PrintFixture fx(QLatin1Char('A'));
    // The stand-in of a page whose routine writes several captions.
    auto layout = std::make_unique<PlaceholderLayout>(fx.context, QStringLiteral("TRepCH23p1"));
    layout->build();
    const report::FieldMap f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("Title")), QStringLiteral("بيان التفرغ عن أصول رأسمالية"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ف 23"));
    for (const char *name : {"QRName", "QRBottom", "QRBottom1", "QRBottom2", "RegistNum"})
        EXPECT_NE(f.find(QLatin1String(name)), nullptr) << name;
    for (const report::Field &field : f.fields())
        EXPECT_FALSE(field.kind == report::ElementKind::ValueLabel || field.kind == report::ElementKind::ComputedLabel)
            << field.name.toStdString();
    EXPECT_EQ(layout->generate().pageCount(), 1);

    // Statement 12 prints its code in QHeader; the cover carries its title in QRHeader.
    EXPECT_EQ(LayoutRegistry::Standard().create(QStringLiteral("TFCH12_2"), fx.context)->headerName(), QStringLiteral("QHeader"));
    auto cover = LayoutRegistry::Standard().create(QStringLiteral("TFCHpage0"), fx.context);
    EXPECT_EQ(cover->evaluate().text(QStringLiteral("QRHeader")), QStringLiteral("تصريح ضريبة الدخل"));
    EXPECT_NE(cover->lastFields().find(QStringLiteral("QRType")), nullptr);
}

struct HeaderCase {
    char type;
    bool amended;
    const char *routine;
    int layout;  // position in the routine's layouts
    const char *element;
    QString expected;
};

// Creates the routine's layouts under the company type and writes what the routine writes.
class RoutineLayouts {
public:
    RoutineLayouts(QChar aType, bool aAmended, const char *aRoutine) : fx(aType), layouts(LayoutRegistry::Standard(), fx.context) {
        fx.context.amended = aAmended;
        routine = PrintRoutinePlan::Find(QLatin1String(aRoutine), aType);
        if (!routine) return;
        for (const QString &name : routine->LayoutsFor(QString())) created.push_back(&layouts.ensureLayout(name));
        WriteRoutineHeaders(*routine, created, aType, aAmended);
    }
    PrintFixture fx;
    RunLayouts layouts;
    const PrintRoutine *routine = nullptr;
    std::vector<PrintLayout *> created;
};

TEST(PrintRoutinePlan, TheRoutinesWriteTheHeadersOfTheTypeAndFlag) {
    const QString bottom = QStringLiteral("ينقل المبلغ الى البيان ف 1 ص 4/4 ويدون في الخانات المخصصة");
    const QString name23 = QStringLiteral("رأسمالية");
    const std::vector<HeaderCase> cases = {
        {'A', true, "PrintStatement31", 0, "QRHeader", QStringLiteral("ف 31/ت")},  // a built layout
        {'A', true, "PrintStatement33", 0, "QRHeader", QStringLiteral("ف 33/ت")},
        {'C', false, "PrintStatement39", 0, "QRHeader", QStringLiteral("ش 39")},
        {'B', false, "PrintStatement41", 0, "QRHeader", QStringLiteral("أ 41")},
        {'B', true, "PrintStatement12", 1, "QHeader", QStringLiteral("أ 12/ت")},
        {'H', false, "PrintStatement20", 1, "QHeader", QStringLiteral("ھ 20")},
        // Both pages of the result statements carry the routine's code.
        {'C', true, "PrintStatement18", 0, "QHeader", QStringLiteral("ش 18/ت")},
        {'C', true, "PrintStatement18", 1, "QHeader", QStringLiteral("ش 18/ت")},
        {'B', false, "PrintStatement18", 1, "QHeader", QStringLiteral("أ 18")},
        {'A', false, "PrintStatement16", 0, "QHeader", QStringLiteral("ف 16")},
        {'H', true, "PrintStatement16", 1, "QHeader", QStringLiteral("ھ 16/ت")},
        {'A', true, "PrintStatement11A", 1, "QRHeader", QStringLiteral("ف 11/ت")},
        {'C', true, "PrintStatement13C", 0, "QHeader", QStringLiteral("ش 13 /ت")},
        {'C', false, "PrintStatement13C", 0, "QHeader", QStringLiteral("ش 13")},
        {'H', true, "PrintStatement13H", 0, "QHeader", QStringLiteral("ھ 13 /ت")},
        // No header set: the design caption stays, amended or not.
        {'J', true, "PrintStatement11J", 0, "QRHeader", QStringLiteral("ج 11")},
        {'J', true, "PrintStatement16J", 0, "QRHeader", QStringLiteral("ج 16")},
        {'J', true, "PrintStatement37J", 0, "QRHeader", QStringLiteral("ج 37")},
        {'H', true, "PrintStatement41H", 0, "QRHeader", QStringLiteral("ھ 41")},
        {'H', true, "PrintStatement44H2", 0, "QRHeader", QStringLiteral("ھ 44")},
        {'B', true, "PrintStatement47", 0, "QRLabel26", QStringLiteral("أ 47/ت")},  // its own handler
        {'B', false, "PrintStatement48", 0, "QRLabel26", QStringLiteral("أ 48")},
        {'H', true, "PrintStatement56", 0, "Label8", QStringLiteral("ھ 56")},
        {'J', false, "PrintStatement26", 0, "QRHeader", QStringLiteral("ج 26")},
        {'H', true, "PrintStatement44", 0, "QRHeader", QStringLiteral("ھ 44/ت")},
        {'C', false, "PrintStatement42", 0, "QRTitle", QStringLiteral("بيان بطرق التقييم المعتمدة في الشركة")},
        {'A', false, "PrintStatement42", 0, "QRTitle", QStringLiteral("بيان بطرق التقييم المعتمدة في المؤسسة")},  // the layout's own handler
        // Statement 23.
        {'A', false, "PrintStatement23", 0, "QRBottom", bottom},
        {'B', true, "PrintStatement23", 0, "QRBottom1", QStringLiteral("*")},
        {'B', true, "PrintStatement23", 0, "QRBottom2", QStringLiteral("*")},
        {'A', false, "PrintStatement23", 0, "QRName", name23},
        {'A', false, "PrintStatement23", 1, "QRName", name23},
        {'C', false, "PrintStatement23", 0, "QRBottom", QStringLiteral("ينقل المبلغ الى البيان ش 1 ص 3/3 ويدون في الخانات المخصصة")},
        {'C', true, "PrintStatement23", 1, "QRHeader", QStringLiteral("ش 23/ت")},
        {'H', true, "PrintStatement23", 0, "QRHeader", QStringLiteral("ھ 23/ت")},
        {'H', false, "PrintStatement23", 0, "QRName", name23},
        // Front pages.
        {'C', false, "PrintStatement1C", 0, "QRHeader", QStringLiteral("تصريح ضريبة الدخل لشركات الأموال")},
        {'C', true, "PrintStatement1C", 0, "QRHeader", QStringLiteral("تعديل تصريح ضريبة الدخل لشركات الأموال")},
        {'C', true, "PrintStatement1C", 0, "QRType", QStringLiteral("إسم الشركة")},
        {'A', false, "PrintStatement1A", 0, "QRHeader", QStringLiteral("تصريح ضريبة الدخل للمؤسسات الفردية (الربح الحقيقي")},
        {'A', true, "PrintStatement1A", 0, "QRHeader", QStringLiteral("تعديل تصريح ضريبة الدخل للمؤسسات الفردية (الربح الحقيقي")},
        {'A', false, "PrintStatement1A", 0, "QRType", QStringLiteral("إســم المؤسسة/ المكلف")},
        {'B', false, "PrintStatement1B", 0, "QRHeader", QStringLiteral("تصريح ضريبة الدخل لشركات الأشخاص")},
        {'B', true, "PrintStatement1B", 0, "QRHeader", QStringLiteral("تعديل تصريح ضريبة الدخل لشركات الأشخاص")},
        {'B', false, "PrintStatement1B", 0, "QRType", QStringLiteral("إسم الشركة")},
        {'J', false, "PrintStatement1J", 0, "QRHeader", QStringLiteral("تصريح المؤسسات المستثناة من ضريبة الدخل من غير الشركات")},
        {'J', true, "PrintStatement1J", 0, "QRHeader",
         QStringLiteral("تعديل تصريح المؤسسات المستثناة من ضريبة الدخل من غير الشركات")},
        {'J', true, "PrintStatement1J", 0, "QRType", QStringLiteral("إسم المؤسسة")},
        {'H', true, "PrintStatement1H", 0, "QRHeader", QStringLiteral("تصريح ضريبة الدخل للشركات القابضة (ھولدنغ)")},  // as designed
    };
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1Char(c.type)).arg(c.amended).arg(QLatin1String(c.routine)).arg(c.layout).arg(QLatin1String(c.element)).toStdString());
        RoutineLayouts r(QLatin1Char(c.type), c.amended, c.routine);
        ASSERT_NE(r.routine, nullptr);
        ASSERT_LT(c.layout, int(r.created.size()));
        EXPECT_EQ(r.created[c.layout]->evaluate().text(QLatin1String(c.element)), c.expected);
    }
}

TEST(PrintRoutinePlan, TheCoverTitleIsAlignedByType) {
    const struct {
        char type;
        Qt::Alignment horizontal;
    } cases[] = {{'C', Qt::AlignHCenter}, {'B', Qt::AlignHCenter}, {'A', Qt::AlignLeft}};
    for (const auto &c : cases) {
        RoutineLayouts r(QLatin1Char(c.type), false, c.type == 'C' ? "PrintStatement1C" : c.type == 'B' ? "PrintStatement1B" : "PrintStatement1A");
        EXPECT_EQ(r.created[0]->element(QStringLiteral("QRHeader")).style().alignment & Qt::AlignHorizontal_Mask, c.horizontal)
            << c.type;
    }
    // Type J keeps the designed alignment.
    PrintFixture fx(QLatin1Char('J'));
    const Qt::Alignment design = LayoutRegistry::Standard().create(QStringLiteral("TFCHpage0"), fx.context)->element(QStringLiteral("QRHeader")).style().alignment;
    RoutineLayouts j(QLatin1Char('J'), true, "PrintStatement1J");
    EXPECT_EQ(j.created[0]->element(QStringLiteral("QRHeader")).style().alignment, design);
}

}  // namespace
}  // namespace zel
