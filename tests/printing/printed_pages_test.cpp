// Printed pages of a filled company as the print run composes them: long typed texts stay in their
// boxes, headings keep clear of the captions under them and of the table's rules, captions read in
// their order, and every page of the declaration carries the standard footer.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QGlyphRun>
#include <QTextLayout>
#include <vector>

#include "core/tables/company_tables.h"
#include "platform/report/report_output.h"
#include "filled_layout.h"
#include "print_fixture.h"
#include "print_run_support.h"
#include "printing/print_layout.h"
#include "printing/print_label_families.h"
#include "printing/print_routine_plan.h"
#include "support/layout_fit_check.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

constexpr int kYear = 2023;

// What the print run queued for the preview, by layout class.
using Printed = QHash<QString, std::shared_ptr<const report::ReportDocument>>;

void KeepPdf(const Printed &aPrinted, const QString &aPrefix) {
    const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR");
    if (keep.isEmpty()) return;
    for (auto it = aPrinted.cbegin(); it != aPrinted.cend(); ++it)
        report::writePdf(*it.value(), QDir(keep).filePath(aPrefix + QLatin1Char('-') + it.key() + QStringLiteral(".pdf")));
}

// Runs the preview of statement aStatement of the harness's company.
Printed Preview(RunHarness &h, int aStatement) {
    Printed printed;
    h.onPreview = [&h, &printed] {
        for (const PreviewEntry &entry : h.driver->Queue().entries()) printed.insert(entry.className, entry.document);
    };
    h.tick(aStatement);
    h.run(PrintMode::Screen);
    return printed;
}

void StoreCell(RunHarness &h, const QString &aCode, TAmount aAmount, const QString &aIdentif = QString(), bool aOverridden = false) {
    TTblAccCmpnt cells(nullptr, &h.fx.company());
    cells.append();
    cells.FldWrString(TTblAccCmpnt::CODE, aCode);
    cells.FldWrInteger(TTblAccCmpnt::YEAR, kYear);
    cells.FldWrAmount(TTblAccCmpnt::AMOUNT, aAmount);
    cells.FldWrString(TTblAccCmpnt::IDENTIF, aIdentif);
    cells.FldWrBoolean(TTblAccCmpnt::ISOVERRIDEN, aOverridden);
    cells.post();
}

const report::DisplayItem *Find(const report::ReportDocument &aDocument, const QString &aElement, int aPage = 0) {
    for (const report::DisplayItem &item : aDocument.pages.at(size_t(aPage)).items)
        if (item.element == aElement && item.kind == report::ItemKind::Text) return &item;
    return nullptr;
}

const report::DisplayItem *FindText(const report::ReportDocument &aDocument, const QString &aText) {
    for (const report::ReportPage &page : aDocument.pages)
        for (const report::DisplayItem &item : page.items)
            if (item.kind == report::ItemKind::Text && item.text == aText) return &item;
    return nullptr;
}

// The lines of a check, one string to compare with "" and print.
std::string Lines(const QStringList &aLines) { return aLines.join(QLatin1Char('\n')).toStdString(); }

}  // namespace

// Asset names of 60 to 100 characters from the chart, a typed code as long, and amounts of thirteen
// digits with cents in rows 211, 219 and 225: every text stays in its box, cut with an ellipsis where
// the row's height is that of the form, and the amounts print whole.
TEST(PrintedStatement20, LongNamesAreCutInTheirBoxesAndThirteenDigitAmountsPrintWhole) {
    const QString names[] = {
        QStringLiteral("أراضي ومباني المصنع الرئيسي في المنطقة الصناعية مع ملحقاتها والطرق الداخلية والأسوار المحيطة"),
        QStringLiteral("أصول ثابتة أخرى مادية تشمل المعدات المكتبية وأجهزة الكمبيوتر والطابعات"),
        QStringLiteral("تجهيزات وتركيبات وتحسينات على المباني المستأجرة في فروع بيروت وطرابلس وصيدا وزحلة"),
    };
    const QString typedCode = QStringLiteral("رمز فئة مطول أدخله المستخدم يدوياً في الخانة الأولى من الجدول ليتجاوز عرضها");
    RunHarness h(QLatin1Char('C'));
    const char *const assets[] = {"211", "219", "225"}, *const subAccounts[] = {"2111", "2191", "2251"};
    for (int i = 0; i < 3; ++i) {
        h.fx.AddChart(QLatin1String(assets[i]), names[i]);
        const double gross = 1234567890123.25 + i;
        h.fx.AddBalance({{kYear, subAccounts[i], assets[i], gross, 0, gross, 0}});
        // The entry screen stored the lines' codes and names as the trial balance gave them; the
        // second line's code was typed over.
        if (i == 1) StoreCell(h, QStringLiteral("CH20_2_1"), TAmount(), typedCode, true);
        else StoreCell(h, QStringLiteral("CH20_%1_1").arg(i + 1), TAmount());
        StoreCell(h, QStringLiteral("CH20_%1_3").arg(i + 1), TAmount());
    }
    // Depreciation of 219, and the capital that balances the trial balance.
    h.fx.AddBalance({{kYear, "28191", "2819", 0, 987654321098.75, 0, 987654321098.75},
                     {kYear, "1011", "101", 0, 2716049349274.00, 0, 2716049349274.00}});
    // Page 2 as typed on the entry screen.
    for (int row = 1; row <= 3; ++row) {
        StoreCell(h, QStringLiteral("CH202_%1_1").arg(row), TAmount(), typedCode, true);
        StoreCell(h, QStringLiteral("CH202_%1_3").arg(row), TAmount(), names[row - 1], true);
        for (int column = 4; column <= 10; ++column)
            StoreCell(h, QStringLiteral("CH202_%1_%2").arg(row).arg(column), TAmount::fromDouble(1234567890123.25), QString(), true);
    }

    const Printed printed = Preview(h, 20);
    KeepPdf(printed, QStringLiteral("statement20"));
    for (const char *const name : {"TRepCH20p1", "TRepCh20p2"}) {
        const QString page = QLatin1String(name);
        SCOPED_TRACE(page.toStdString());
        ASSERT_TRUE(printed.contains(page)) << Lines(scriptedPrompts().texts());
        const report::ReportDocument &doc = *printed.value(page);
        EXPECT_EQ(Lines(TextOverflows(page, doc) << Overprints(page, doc)), "");
        const QString prefix = page == QLatin1String("TRepCH20p1") ? QStringLiteral("Ch20_") : QStringLiteral("Ch202_");
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(row);
            // The name prints from its start, cut where its box ends.
            const report::DisplayItem *name = Find(doc, prefix + QStringLiteral("%1_3").arg(row));
            ASSERT_TRUE(name);
            EXPECT_TRUE(name->text.endsWith(QChar(0x2026))) << name->text.toStdString();
            EXPECT_TRUE(names[row - 1].startsWith(name->text.chopped(1).trimmed())) << name->text.toStdString();
            const report::DisplayItem *gross = Find(doc, prefix + QStringLiteral("%1_8").arg(row));
            ASSERT_TRUE(gross);
            EXPECT_TRUE(gross->text.startsWith(QStringLiteral("1,234,567,890,12"))) << gross->text.toStdString();
        }
        const report::DisplayItem *code = Find(doc, prefix + QStringLiteral("2_1"));
        ASSERT_TRUE(code);
        EXPECT_TRUE(code->text.endsWith(QChar(0x2026))) << code->text.toStdString();
        // Short texts print as they are.
        if (const report::DisplayItem *first = Find(doc, prefix + QStringLiteral("1_1")); first && page == QLatin1String("TRepCH20p1")) {
            EXPECT_EQ(first->text, QStringLiteral("211"));
        }
    }
}

// أ 1 page 3 keeps the captions that are written for a left-to-right line (as ش 1 page 3 and ش 13
// print them): the bracket or full stop they start with stands at the left end of the line, where
// the reading ends.
TEST(PrintedA1Page3, BracketsAndFullStopsStandWhereTheReadingEnds) {
    RunHarness h(QLatin1Char('B'));
    h.balanced(kYear);
    const Printed printed = Preview(h, 1);
    KeepPdf(printed, QStringLiteral("a1"));
    ASSERT_TRUE(printed.contains(QStringLiteral("TRepA1p3Form")));
    const report::ReportDocument &doc = *printed.value(QStringLiteral("TRepA1p3Form"));
    const QString captions[] = {
        QStringLiteral("(ضريبة الأرباح التجارية والصناعية وغير التجارية  (الباب الأول"),
        QStringLiteral("(ربح الدورة المالية الحالية (ينقل من السطر 100 "),
        QStringLiteral(".عجز إيرادي مدور كما في أول السنة المالية "),
        QStringLiteral(".صافي أرباح التفرغ عن أصول رأسمالية المستخدمة في إطفاء عجز مدور"),
        QStringLiteral("(رصيد العجز المدور للسنة القادمة (بعد تنزيل العجز الساقط بمرور الزمن "),
        QStringLiteral("(يضاف : خسارة الدورة المالية الحالية (ينقل من السطر 100 "),
        QStringLiteral("(رصيد العجز المدور للسنة القادمة (بعد تنزيل العجز الساقط بمرور الزمن"),
        QStringLiteral(".تصرح الشركة عن حصص الشركاء الموصين القاصرين بدون تنزيل عائلي ووفقاً لمعدلات الضرائب المعتمدة للأشخاص الطبيعيين"),
    };
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(report::kLayoutDpi / 0.0254));
    device.setDotsPerMeterY(qRound(report::kLayoutDpi / 0.0254));
    const qreal k = device.logicalDpiX() / 25.4;
    for (const QString &caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        const report::DisplayItem *item = FindText(doc, caption);
        ASSERT_TRUE(item);
        const auto layout = report::LayoutTextItem(*item, &device, k);
        ASSERT_EQ(layout->lineCount(), 1);
        const QTextLine line = layout->lineAt(0);
        // The first character's place against the line's two ends, in millimetres.
        const qreal first = line.cursorToX(0) / k;
        const QRectF ends(line.naturalTextRect().left() / k, 0, line.naturalTextWidth() / k, 1);
        EXPECT_LT(first - ends.left(), 0.5) << "at " << first << " between " << ends.left() << " and " << ends.right();
    }
}

// Statement 38 of each family: "مدفوع عن" stands above the small caption under it in both tables.
TEST(PrintedStatement38, PaidForHeadingsClearTheirCaptions) {
    for (const char type : {'C', 'A', 'B'}) {
        SCOPED_TRACE(type);
        RunHarness h{QLatin1Char(type)};
        h.balanced(kYear);
        const Printed printed = Preview(h, 38);
        KeepPdf(printed, QStringLiteral("statement38-%1").arg(QLatin1Char(type)));
        ASSERT_TRUE(printed.contains(QStringLiteral("TRepCH38")));
        const report::ReportDocument &doc = *printed.value(QStringLiteral("TRepCH38"));
        EXPECT_EQ(Lines(TextsOverTexts(QStringLiteral("TRepCH38"), doc)), "");
        for (const char *heading : {"T38R_Head2_1_1", "T38N_Head2_1_1"}) EXPECT_TRUE(Find(doc, QLatin1String(heading))) << heading;
        // The bracketed caption under it, wrapped, opens at the right of its first line.
        for (const char *caption : {"QRLabel17", "QRLabel10"}) {
            const report::DisplayItem *item = Find(doc, QLatin1String(caption));
            ASSERT_TRUE(item) << caption;
            const auto layout = report::LayoutTextItem(*item, nullptr, 10);
            ASSERT_GE(layout->lineCount(), 1);
            const QTextLine line = layout->lineAt(0);
            EXPECT_NEAR(line.cursorToX(0), line.naturalTextRect().right(), 1) << caption;
        }
    }
}

// The headings that span columns (statement 22's "الدورة المالية" over its four years, أ 48's
// "أرباح/خسائر أخرى" over its two) have no column rule through their words.
TEST(PrintedSharedHeadings, NoColumnRuleCrossesThem) {
    struct Case {
        char type;
        int statement;
        const char *layout;
        const char *heading;
    };
    for (const Case &c : {Case{'C', 22, "TRepCh22", "FiscalYears"}, Case{'H', 22, "TRepCh22", "FiscalYears"},
                          Case{'B', 48, "TRepA48", "T48_OtherHead"}}) {
        SCOPED_TRACE(c.layout + std::string(1, c.type));
        RunHarness h{QLatin1Char(c.type)};
        h.balanced(kYear);
        const Printed printed = Preview(h, c.statement);
        KeepPdf(printed, QStringLiteral("statement%1-%2").arg(c.statement).arg(QLatin1Char(c.type)));
        const QString layout = QLatin1String(c.layout);
        ASSERT_TRUE(printed.contains(layout));
        const report::ReportDocument &doc = *printed.value(layout);
        EXPECT_EQ(Lines(RulesThroughTexts(layout, doc) << TextsOverTexts(layout, doc)), "");
        EXPECT_TRUE(Find(doc, QLatin1String(c.heading)));
    }
}

// Statement 1 of every family: each of its pages, page 1 included, carries the standard footer.
TEST(PrintedStatement1, EveryPageCarriesTheStandardFooter) {
    for (const char type : {'C', 'A', 'B', 'J', 'H'}) {
        SCOPED_TRACE(type);
        RunHarness h{QLatin1Char(type)};
        h.balanced(kYear);
        const Printed printed = Preview(h, 1);
        ASSERT_GE(printed.size(), 3);
        for (auto it = printed.cbegin(); it != printed.cend(); ++it)
            for (int page = 0; page < it.value()->pageCount(); ++page) {
                const report::DisplayItem *footer = Find(*it.value(), QStringLiteral("RegistNum"), page);
                ASSERT_TRUE(footer) << it.key().toStdString() << " page " << page + 1;
                EXPECT_EQ(footer->text, ApprovalFooterText()) << it.key().toStdString();
                EXPECT_GT(footer->rect.top(), it.value()->page.printableRectMm().bottom() - 10) << it.key().toStdString();
            }
        // Page 1 keeps its last notes clear of the footer.
        const QString page1 = type == 'J' ? QStringLiteral("TFGPage2") : PrintRoutinePlan::RoutinesFor(1, QLatin1Char(type)).front()->Layouts.at(1);
        ASSERT_TRUE(printed.contains(page1)) << page1.toStdString();
        EXPECT_EQ(Lines(TextsOverTexts(page1, *printed.value(page1))), "");
    }
}

// ش 1 page 3: the caption of line 161 prints at a readable size and keeps clear of the line's box;
// the signature block's captions keep clear of one another.
TEST(PrintedCh1Page3, LongCaptionsReadAndKeepClearOfTheirBoxes) {
    RunHarness h(QLatin1Char('C'));
    h.balanced(kYear);
    FillSignatory(PrintRun());
    const Printed printed = Preview(h, 1);
    KeepPdf(printed, QStringLiteral("ch1"));
    ASSERT_TRUE(printed.contains(QStringLiteral("TFCh1p3")));
    const report::ReportDocument &doc = *printed.value(QStringLiteral("TFCh1p3"));
    const report::DisplayItem *caption =
        FindText(doc, QStringLiteral("مجموع الضريبة المدفوعة من أصل الضرائب أعلاه باستثناء ضريبة المادة 51"));
    ASSERT_TRUE(caption);
    EXPECT_GE(caption->fontPt, 0.85 * caption->designPt);
    EXPECT_TRUE(report::TextFitsBox(*caption));
    const report::DisplayItem *box = nullptr;
    for (const report::DisplayItem &item : doc.pages.at(0).items)
        if (item.element == QLatin1String("LineBox161")) box = &item;
    ASSERT_TRUE(box);
    EXPECT_GE(LettersRect(*caption).left() - box->rect.right(), 1.0);
    EXPECT_EQ(Lines(TextsOverTexts(QStringLiteral("TFCh1p3"), doc)), "");

    // The date's caption reads as the date's, not as the registration boxes' beside it.
    const report::DisplayItem *dateCaption = FindText(doc, QStringLiteral("التاريخ"));
    ASSERT_TRUE(dateCaption);
    const QRectF letters = LettersRect(*dateCaption);
    qreal boxes = 1e9, date = -1e9;
    for (const report::DisplayItem &item : doc.pages.at(0).items) {
        if (item.element == QLatin1String("QRvLabel2")) boxes = std::min(boxes, item.rect.left());
        if (item.element == QLatin1String("QRvLabel3")) date = item.rect.right();
    }
    ASSERT_LT(date, letters.left());
    ASSERT_GT(boxes, letters.right());
    EXPECT_LT(letters.left() - date, boxes - letters.right());
}

// The company's name and building with Latin runs print in their reading order on the cover and
// page 1: "شركة" at the right, "ABC" after it, the final full stop of "ش.م.ل." at the left end, and
// "(بلوك C)" where it was typed, at the end of its line.
TEST(PrintedCompanyTexts, LatinRunsStayInPlaceReadingRightToLeft) {
    RunHarness h(QLatin1Char('C'));
    h.balanced(kYear);
    CompanyDefinition definition;
    FillDefinition(definition);
    definition.CompName = QStringLiteral("شركة ABC للتجارة العامة ش.م.ل.");
    definition.DBBatiment = QStringLiteral("بناية المركز التجاري (بلوك C)");
    h.services.Definition = [definition] { return definition; };
    const Printed printed = Preview(h, 1);
    KeepPdf(printed, QStringLiteral("company-texts"));

    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(report::kLayoutDpi / 0.0254));
    device.setDotsPerMeterY(qRound(report::kLayoutDpi / 0.0254));
    const qreal k = device.logicalDpiX() / 25.4;
    // Characters of each text that must stand from right to left in this order; the last one at the
    // left end of the line.
    const struct {
        QString text;
        QStringList marks;
    } texts[] = {
        {definition.CompName, {QStringLiteral("ركة"), QStringLiteral("BC"), QStringLiteral("لتجارة"), QStringLiteral("ش.م.ل"), QStringLiteral(".")}},
        {definition.DBBatiment, {QStringLiteral("ناية"), QStringLiteral("التجاري"), QStringLiteral("لوك"), QStringLiteral("C"), QStringLiteral(")")}},
    };
    int seen = 0;
    for (auto it = printed.cbegin(); it != printed.cend(); ++it)
        for (const report::ReportPage &page : it.value()->pages)
            for (const report::DisplayItem &item : page.items)
                for (const auto &text : texts) {
                    // Printed with its Latin runs isolated: the places are the printed text's.
                    if (item.kind != report::ItemKind::Text || WithoutIsolates(item.text) != text.text) continue;
                    SCOPED_TRACE(it.key().toStdString() + " " + item.element.toStdString());
                    ++seen;
                    EXPECT_EQ(item.direction, Qt::RightToLeft);
                    const auto layout = report::LayoutTextItem(item, &device, k);
                    ASSERT_EQ(layout->lineCount(), 1);
                    const QTextLine line = layout->lineAt(0);
                    qreal right = line.naturalTextRect().right() + 1;
                    for (const QString &mark : text.marks) {
                        // The middle of the mark's characters (the last mark: its last character).
                        const int at = mark == text.marks.back() ? static_cast<int>(item.text.size()) - 1
                                                                 : static_cast<int>(item.text.indexOf(mark) + mark.size() / 2);
                        const qreal x = (line.cursorToX(at) + line.cursorToX(at + 1)) / 2;
                        EXPECT_LT(x, right) << mark.toStdString();
                        right = x;
                    }
                    EXPECT_LT((right - line.naturalTextRect().left()) / k, 1.5) << "the last character is not at the left end";
                }
    EXPECT_GE(seen, 3) << "the name on the cover and page 1, the building on page 1";
}


namespace {

// Where each character of an item's text stands as the painter lays the item out at the printers'
// resolution: the middle of the character, in millimetres from the line's left end.
struct LaidOutCharacters {
    explicit LaidOutCharacters(const report::DisplayItem &aItem) : m_text(aItem.text) {
        m_device.setDotsPerMeterX(qRound(report::kLayoutDpi / 0.0254));
        m_device.setDotsPerMeterY(qRound(report::kLayoutDpi / 0.0254));
        m_k = m_device.logicalDpiX() / 25.4;
        m_layout = report::LayoutTextItem(aItem, &m_device, m_k);
    }
    int lines() const { return m_layout->lineCount(); }
    // The middle of the glyphs of the character at aAt (a mark that takes no room beside it, such as
    // the end of an isolate, moves no cursor place into the count).
    qreal at(qsizetype aAt) const {
        QRectF glyphs;
        for (const QGlyphRun &run : m_layout->glyphRuns(int(aAt), 1)) glyphs |= run.boundingRect();
        return (glyphs.center().x() - m_layout->lineAt(0).naturalTextRect().left()) / m_k;
    }
    qreal width() const { return m_layout->lineAt(0).naturalTextWidth() / m_k; }

private:
    QString m_text;
    QImage m_device{1, 1, QImage::Format_ARGB32};
    qreal m_k = 1;
    std::unique_ptr<QTextLayout> m_layout;
};

}  // namespace

// A typed text reads in the direction of its own first letters: a name of Latin letters alone keeps
// its final full stop at its right end on the cover, page 1 and ش 31, and the ellipsis of a text cut
// inside a Latin run (ش 41) stands at the end of that run, whichever the text's first letters are.
TEST(PrintedCompanyTexts, ATextReadsInTheDirectionOfItsOwnFirstLetters) {
    const QString latin = QStringLiteral("Cedar Trading S.A.L.");
    const QString ministry = QStringLiteral("Beirut Port Authority.");
    // Both far too long for their column: cut inside their Latin run.
    const QString latinCut = QStringLiteral("Cedar International Trading and Contracting Holding Company S.A.L.");
    const QString mixedCut = QStringLiteral("شركة Cedar International Trading and Contracting Holding Company S.A.L.");
    RunHarness h(QLatin1Char('C'));
    h.balanced(kYear);
    CompanyDefinition definition;
    FillDefinition(definition);
    definition.CompName = latin;
    h.services.Definition = [definition] { return definition; };
    StoreCell(h, QStringLiteral("CH31_1_1"), TAmount(), ministry);
    StoreCell(h, QStringLiteral("CH41_1_1"), TAmount(), latinCut);
    StoreCell(h, QStringLiteral("CH41_2_1"), TAmount(), mixedCut);
    h.tick(1);
    h.tick(31);
    const Printed printed = Preview(h, 41);
    KeepPdf(printed, QStringLiteral("latin-texts"));

    int whole = 0;
    for (auto it = printed.cbegin(); it != printed.cend(); ++it)
        for (const report::ReportPage &page : it.value()->pages)
            for (const report::DisplayItem &item : page.items) {
                if (item.kind != report::ItemKind::Text || (item.text != latin && item.text != ministry)) continue;
                SCOPED_TRACE(it.key().toStdString() + " " + item.element.toStdString());
                ++whole;
                EXPECT_EQ(item.direction, Qt::LeftToRight);
                const LaidOutCharacters line(item);
                ASSERT_EQ(line.lines(), 1);
                // From left to right: its first word, its last word, its full stop at the right end.
                const qsizetype stop = item.text.size() - 1;
                EXPECT_LT(line.at(0), line.at(item.text.lastIndexOf(QLatin1Char(' ')) + 1));
                EXPECT_LT(line.at(stop - 1), line.at(stop));
                EXPECT_LT(line.width() - line.at(stop), 1.0) << "the full stop is not at the right end";
            }
    EXPECT_EQ(whole, 3) << "the name on the cover and page 1, the ministry on ش 31";

    ASSERT_TRUE(printed.contains(QStringLiteral("TRepCH41")));
    const report::ReportDocument &ch41 = *printed.value(QStringLiteral("TRepCH41"));
    for (const char *cell : {"CH41_1_1", "CH41_2_1"}) {
        SCOPED_TRACE(cell);
        const report::DisplayItem *item = Find(ch41, QLatin1String(cell));
        ASSERT_TRUE(item);
        const qsizetype ellipsis = item->text.indexOf(QChar(0x2026));
        ASSERT_GT(ellipsis, 5) << item->text.toStdString();
        const QString kept = item->text.left(ellipsis);
        ASSERT_TRUE(latinCut.startsWith(WithoutIsolates(kept)) || mixedCut.startsWith(WithoutIsolates(kept))) << item->text.toStdString();
        ASSERT_TRUE(kept.back().isLetter() && kept.back().script() == QChar::Script_Latin) << "not cut inside its Latin run";
        const LaidOutCharacters line(*item);
        ASSERT_EQ(line.lines(), 1);
        // The Latin run reads left to right: the ellipsis just right of its last letter kept.
        EXPECT_GT(line.at(ellipsis), line.at(ellipsis - 1));
        EXPECT_LT(line.at(ellipsis) - line.at(ellipsis - 1), 2.0);
        if (kept.startsWith(QStringLiteral("شركة"))) {
            EXPECT_EQ(item->direction, Qt::RightToLeft);
            EXPECT_LT(line.width() - line.at(0), 1.5) << "the Arabic word does not open the line at its right";
        } else {
            EXPECT_EQ(item->direction, Qt::LeftToRight);
            EXPECT_LT(line.width() - line.at(ellipsis), 1.0) << "the ellipsis is not at the right end";
        }
    }
}

// Page 1 of every family: the post-office box's caption ends with its colon, at the left of its words
// where the reading ends (ج 2's head office printed it at the right, before them).
TEST(PrintedStatement1, ThePostOfficeBoxCaptionEndsWithItsColon) {
    const QString words = QStringLiteral("صندوق البريد");
    for (const char type : {'C', 'A', 'B', 'J', 'H'}) {
        SCOPED_TRACE(type);
        RunHarness h{QLatin1Char(type)};
        h.balanced(kYear);
        const Printed printed = Preview(h, 1);
        int captions = 0;
        for (auto it = printed.cbegin(); it != printed.cend(); ++it)
            for (const report::ReportPage &page : it.value()->pages)
                for (const report::DisplayItem &item : page.items) {
                    const qsizetype at = item.text.indexOf(words), colon = item.text.indexOf(QLatin1Char(':'));
                    if (item.kind != report::ItemKind::Text || at < 0 || colon < 0) continue;
                    SCOPED_TRACE(it.key().toStdString() + " " + item.element.toStdString() + " \"" + item.text.toStdString() + "\"");
                    ++captions;
                    const LaidOutCharacters line(item);
                    ASSERT_EQ(line.lines(), 1);
                    for (qsizetype i = at; i < at + words.size(); ++i) {
                        if (!item.text.at(i).isSpace()) EXPECT_LT(line.at(colon), line.at(i)) << "letter " << i;
                    }
                }
        // The head office's and the chosen domicile's.
        EXPECT_EQ(captions, 2);
    }
}

// A typed text that holds an Arabic letter reads right to left where its glyphs print, whatever its
// first letter ("ABC للتجارة ش.م.ل." with ABC at the right end and its full stop at the left); one
// with none reads left to right. On every family's statement 1 (the cover, page 1 as ش 1, ج 2 and
// ف 2, and the pages after) and on ش 31: the company's name and addresses, and every typed cell, the
// texts dealt out over them in turn, from another text on each page. A Latin run reads whole with the
// signs it ends with ("Cedar Trading S.A.L. - فرع بيروت"), and a text cut to its box keeps the
// ellipsis at the end of what it keeps, never after an opening bracket.
TEST(PrintedCompanyTexts, ATextHoldingAnArabicLetterReadsRightToLeftWhateverItsFirstLetter) {
    const struct {
        char type;
        int statement;
    } statements[] = {{'C', 1}, {'A', 1}, {'B', 1}, {'J', 1}, {'H', 1}, {'C', 31}};
    const QList<ReadingOrder> &orders = TypedTextsInReadingOrder();
    QStringList faults;
    std::vector<int> seen(size_t(orders.size()), 0);
    int page = 0, cut = 0;
    for (const auto &s : statements)
        for (const PrintRoutine *routine : PrintRoutinePlan::RoutinesFor(s.statement, QLatin1Char(s.type)))
            for (const QString &name : routine->Layouts) {
                ++page;
                const auto text = [&](int aAt) { return orders[(page + aAt) % orders.size()].text; };
                PrintFixture fx{QLatin1Char(s.type)};
                CompanyDefinition &d = fx.context.definition;
                FillDefinition(d);
                int at = 0;
                for (QString *field : {&d.CompName, &d.DBRef, &d.DBRue, &d.DBRuette, &d.DBBatiment, &d.DBEtage}) *field = text(at++);
                const auto layout = LayoutRegistry::Standard().create(name, fx.context);
                for (const auto &e : layout->report().elements())
                    if (e->isValueLabel() && e->style().form == report::TextForm::Plain && !HoldsNoAmount(e->name()))
                        fx.Cell(e->name().toUpper(), kYear, 0, text(at++), true);
                const report::ReportDocument doc = report::compose(layout->report(), layout->evaluate());
                const QString where = QStringLiteral("%1 %2").arg(QLatin1Char(s.type)).arg(name);
                for (qsizetype k = 0; k < orders.size(); ++k) faults << TextsOutOfReadingOrder(where, doc, orders[k], &seen[size_t(k)]);
                faults << CutTextsOutOfOrder(where, doc, &cut);
                // ZEL_LAYOUT_PDF_DIR keeps the pages there, to look at them.
                if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
                    report::writePdf(doc, QDir(keep).filePath(QStringLiteral("typed-%1-%2.pdf").arg(QLatin1Char(s.type)).arg(name)));
            }
    for (qsizetype k = 0; k < orders.size(); ++k) EXPECT_GE(seen[size_t(k)], 3) << orders[k].text.toStdString();
    EXPECT_GT(cut, 0) << "no typed text was cut";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts out of their reading order, the first:\n" << Lines(faults.mid(0, 30));
}
