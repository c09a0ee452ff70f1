// Every registered layout evaluates for an empty company, with and without blank form, composes
// inside its printable area without overlapping value labels, and writes a PDF of its paper; over a
// filled company every text fits its box and every statement code its code box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "printing/print_layout.h"
#include "printing/print_routine_plan.h"
#include "support/layout_fit_check.h"

using namespace zel;
using namespace zel::test;

namespace {

void CheckGeometry(const QString &aName, const report::ReportDocument &aDoc) {
    const QRectF area = aDoc.page.printableRectMm().adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const report::ReportPage &page : aDoc.pages) {
        std::vector<const report::DisplayItem *> labels;
        for (const report::DisplayItem &item : page.items) {
            const QRectF r = item.rect.normalized();  // lines have no width or no height
            EXPECT_TRUE(r.left() >= area.left() && r.right() <= area.right() && r.top() >= area.top() &&
                        r.bottom() <= area.bottom())
                << aName.toStdString() << ": " << item.element.toStdString() << " lies outside the printable area at "
                << item.rect.top() << "," << item.rect.left() << " " << item.rect.width() << "x" << item.rect.height();
            if (item.valueLabel) labels.push_back(&item);
        }
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                if (labels[i]->element == labels[j]->element) continue;  // the boxes of one nine-box label
                const QRectF overlap = labels[i]->rect.intersected(labels[j]->rect);
                EXPECT_FALSE(overlap.width() > 0.01 && overlap.height() > 0.01)
                    << aName.toStdString() << ": " << labels[i]->element.toStdString() << " overlaps "
                    << labels[j]->element.toStdString();
            }
    }
}

}  // namespace

TEST(LayoutSmoke, EveryRegisteredLayoutPrintsOnItsPaper) {
    ASSERT_TRUE(report::ReportFontAvailable());
    const LayoutRegistry &registry = LayoutRegistry::Standard();
    ASSERT_FALSE(registry.classNames().isEmpty());
    // ZEL_LAYOUT_PDF_DIR keeps the PDFs there, to look at them.
    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR");
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    for (const QString &name : registry.classNames()) {
        PrintFixture fx;
        auto layout = registry.create(name, fx.context);
        for (bool blank : {false, true}) {
            fx.settings.PrintBlankForm = blank;
            const report::ReportDocument doc = layout->generate();
            ASSERT_GE(doc.pageCount(), 1) << name.toStdString();
            CheckGeometry(name, doc);
        }
        // The same with every value label filled, so that none hides an overlap by printing nothing.
        fx.settings.PrintBlankForm = false;
        report::FieldMap filled = layout->evaluate();
        for (const report::Field &field : filled.fields())
            if (field.kind == report::ElementKind::ValueLabel || field.kind == report::ElementKind::ComputedLabel)
                if (field.text.isEmpty()) filled.findMutable(field.name, field.row)->text = QStringLiteral("8");
        CheckGeometry(name, report::compose(layout->report(), filled));
        const report::ReportDocument doc = layout->generate();
        const QString path = dir.filePath(name + QStringLiteral(".pdf"));
        ASSERT_TRUE(report::writePdf(doc, path)) << name.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF")) << name.toStdString();
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
                      pdf.count("/Type /Page "),
                  doc.pageCount())
            << name.toStdString();
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]")).match(QString::fromLatin1(pdf));
        ASSERT_TRUE(box.hasMatch()) << name.toStdString();
        const QSizeF points = doc.page.pageSizeMm() * (72 / 25.4);
        EXPECT_NEAR(box.captured(1).toDouble(), points.width(), 1.5) << name.toStdString();
        EXPECT_NEAR(box.captured(2).toDouble(), points.height(), 1.5) << name.toStdString();
        EXPECT_TRUE(pdf.contains("NotoNaskhArabic")) << name.toStdString() << ": the report font is not embedded";
    }
}

namespace {

// The widest values a large company prints: long names and addresses within what the company
// definition takes, and 12-digit amounts.
void FillDefinition(CompanyDefinition &d) {
    const QString name = QStringLiteral("عبد الرحمن محمد خليل أبو الحسن");
    const QString phone = QStringLiteral("01-345678");
    d.CompName = QStringLiteral("شركة البحر المتوسط للتجارة والصناعة والمقاولات العامة ش.م.ل.");
    d.DBRegist = QStringLiteral("123456789");
    d.DBRef = QStringLiteral("المتوسط للتجارة والصناعة والمقاولات");
    d.DBNation = QStringLiteral("لبنانية");
    d.DBRue = d.DBRue1 = QStringLiteral("الأشرفية - ساحة ساسين الشرقية");
    d.DBRuette = d.DBRuette1 = QStringLiteral("شارع الاستقلال المتفرع من ألفرد");
    d.IKARNUMBER = d.IKARNUMBER2 = QStringLiteral("1234");
    d.IKARKISSIM = d.IkarKissimNbr2 = QStringLiteral("12345");
    d.DBBatiment = d.DBBat1 = QStringLiteral("بناية مركز المتوسط التجاري بلوك ب");
    d.DBEtage = d.DBEtage1 = QStringLiteral("الطابق السابع");
    d.DBPhone1 = d.DBPhone2 = d.DBFax = d.DBScndTel1 = d.DbScndTel2 = d.DBScndFax = phone;
    d.DBRepTel = d.DBRepFax = d.DBMandoubTel = d.DBMnFax = d.Tahdirtel = d.Tahdirfax = phone;
    d.DBmourakibTel = d.DBMour1Tel = d.BARIDTEL = d.BARIDFAX = phone;
    d.MAINPBOX = d.DBScndPBox = QStringLiteral("11-2233445");
    d.DBPbox = d.DBPReg1 = QStringLiteral("بيروت");
    d.EMAIL = d.EMAIL2 = QStringLiteral("accounts@mediterranean-trading.com.lb");
    d.MAINACTIVITY = d.DBMainAct1 = QStringLiteral("تجارة مواد البناء والأدوات الصحية بالجملة");
    d.DBMainAct2 = d.DBMainAct3 = d.Nashat = QStringLiteral("مقاولات أعمال الهندسة المدنية");
    d.ActPerc1 = d.ActPer2 = d.ActPer3 = d.WholePerc = d.DetPerc = QStringLiteral("100");
    d.DBMoukallafName = d.DBRepName = d.DBMnName = d.TahdirName = name;
    d.DBMourakebName = d.DBMour1Name = d.BARIDBNAME = d.OwnerName = name;
    d.DBRepRef = d.DBMnRef = QStringLiteral("رئيس مجلس الإدارة المدير العام");
    d.DBTasjilShkhsiy = d.REPREF = d.Tahdirref = d.MOURAKIBTASJIL1 = d.BARIDBREF = d.OwnerRegist = QStringLiteral("123456789");
    d.DbMnTasjil = d.MOURAKIBTASJIL = d.DBMKRef = d.DBMour1Ref = QStringLiteral("1234567890123456");
    d.CounterValue = QStringLiteral("894999999");
}

// The cells that hold a code, a rate or a count of persons, never an amount: the category code and the
// depreciation rate of statement 20, the persons of page 3.
bool HoldsNoAmount(const QString &aName) {
    static const QRegularExpression pattern(QStringLiteral("^(Ch20_\\d+_[12]|Ch202_\\d+_[12]|J2p3_7|J2p3_10)$"));
    return pattern.match(aName).hasMatch();
}

// Every amount the layout printed, as wide as the widest of a large trial balance keeps it: twelve
// digits, bracketed when negative (totals of many such cells would be wider than any real one). A
// value label left blank (an account cell read from the balance, a total of zero) gets the same
// amount, unless it is a tick box.
void WidenAmounts(report::FieldMap &aFields, bool aLoss, const QSet<QString> &aTickBoxes) {
    static const QRegularExpression amount(QStringLiteral("^(\\(?)\\d{1,3}(?:,\\d{3})*(\\)?)$"));
    const QString widest = QStringLiteral("888,888,888,888");
    for (const report::Field &field : aFields.fields()) {
        if (field.kind != report::ElementKind::ValueLabel && field.kind != report::ElementKind::ComputedLabel) continue;
        if (field.style.form != report::TextForm::Plain || aTickBoxes.contains(field.name) || HoldsNoAmount(field.name))
            continue;
        const QRegularExpressionMatch m = amount.match(field.text);
        if (m.hasMatch())
            aFields.findMutable(field.name, field.row)->text = m.captured(1) + widest + m.captured(2);
        else if (field.text.isEmpty())
            aFields.findMutable(field.name, field.row)->text = aLoss ? QLatin1Char('(') + widest + QLatin1Char(')') : widest;
    }
}

}  // namespace

TEST(LayoutSmoke, EveryTextFitsItsBoxOnAFilledCompany) {
    ASSERT_TRUE(report::ReportFontAvailable());
    const LayoutRegistry &registry = LayoutRegistry::Standard();
    QStringList overflows;
    for (const QString &name : registry.classNames())
        // Each amount as a gain and as a loss: a loss prints bracketed, two characters wider.
        for (double amount : {888888888888.0, -888888888888.0}) {
            // The tick boxes: the labels that print "X" for a cell of "TRUE".
            QSet<QString> tickBoxes;
            {
                PrintFixture ticks;
                auto ticked = registry.create(name, ticks.context);
                for (const auto &e : ticked->report().elements())
                    if (e->isValueLabel()) ticks.Text(e->name().toUpper(), 2023, QStringLiteral("TRUE"));
                const report::FieldMap printed = ticked->evaluate();
                for (const report::Field &field : printed.fields())
                    if (field.text == QLatin1String("X")) tickBoxes.insert(field.name);
            }
            PrintFixture fx;
            FillDefinition(fx.context.definition);
            fx.settings.PrintCompSignature = QStringLiteral("عبد الرحمن محمد خليل أبو الحسن");
            fx.settings.PrintCompPost = QStringLiteral("رئيس مجلس الإدارة المدير العام");
            fx.settings.PrintCompSignDate = QStringLiteral("31/12/2023");
            fx.settings.PrintCompSignRegist = QStringLiteral("123456789");
            auto layout = registry.create(name, fx.context);
            for (const auto &e : layout->report().elements())
                if (e->isValueLabel())
                    fx.Cell(e->name().toUpper(), 2023, HoldsNoAmount(e->name()) ? 12.5 : amount, QStringLiteral("١٢٣٤٥٦٧٨٩"));
            // The longest statement code the print run writes: amended, in each family the layout prints for.
            const PrintRoutine *routine = PrintRoutinePlan::RoutineOf(name);
            QStringList codes;
            if (routine && (routine->Header == HeaderRule::Common || routine->Header == HeaderRule::Statement23 ||
                            routine->Header == HeaderRule::Statement42))
                for (const char *type = routine->Types; *type; ++type)
                    if (StatementHeader::FamilyLetter(QLatin1Char(*type)) != QChar())
                        codes << StatementHeader::Common(QLatin1Char(*type), routine->Statement, true);
            if (routine && routine->Header == HeaderRule::Statement13)
                codes << StatementHeader::Statement13(layout->designCaption(), true);
            if (!codes.isEmpty()) layout->header().setCaption(codes.front());

            report::FieldMap fields = layout->evaluate();
            WidenAmounts(fields, amount < 0, tickBoxes);
            report::ReportDocument doc = report::compose(layout->report(), fields);
            overflows << TextOverflows(name, doc);
            // ZEL_LAYOUT_PDF_DIR keeps the filled pages there, to look at them.
            const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR");
            if (!keep.isEmpty())
                report::writePdf(doc, QDir(keep).filePath(QStringLiteral("%1-filled%2.pdf").arg(name, amount < 0 ? "-loss" : "")));
            for (const QString &code : codes) {
                for (report::ReportPage &page : doc.pages)
                    for (report::DisplayItem &item : page.items)
                        if (item.element == layout->headerName() && item.kind == report::ItemKind::Text) item.text = code;
                overflows << CodeBoxOverflows(name, doc, layout->headerName());
            }
        }
    overflows.removeDuplicates();
    EXPECT_TRUE(overflows.isEmpty()) << overflows.size() << " texts do not fit:\n"
                                     << overflows.join(QLatin1Char('\n')).toStdString();
}
