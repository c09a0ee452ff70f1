// The band report engine: evaluation order, hidden value labels, elements changed by name, the
// repeated detail band over several pages, nine-box cells and PDF output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "platform/report/field_map.h"
#include "platform/report/report_document.h"
#include "platform/report/report_output.h"
#include "platform/ui/bidi_text.h"
#include "support/layout_fit_check.h"
#include "support/small_disk.h"
#include "support/whole_pdf.h"

using namespace zel::report;

namespace {

PrintHandler Recording(QStringList &aLog, const QString &aText) {
    return [&aLog, aText](ReportElement &e, const QString &) {
        aLog.append(e.name());
        return aText;
    };
}

}  // namespace

TEST(ReportEvaluate, RunsPreparationPreviewBeforePrintThenHandlersInOrder) {
    QStringList log;
    ReportBuilder b;
    b.band(BandKind::Title, 20);
    b.valueLabel(QStringLiteral("A"), {0, 0, 10, 5}).onPrint(Recording(log, QStringLiteral("a")))
        .onPrepare([&log](ReportElement &) { log.append(QStringLiteral("prepare A")); });
    b.band(BandKind::Detail, 20);
    b.text(QStringLiteral("B"), {0, 0, 10, 5}, QStringLiteral("b")).onPrint(Recording(log, QStringLiteral("b")));
    b.valueLabel(QStringLiteral("C"), {20, 0, 10, 5}).onPrint(Recording(log, QStringLiteral("c")))
        .onPrepare([&log](ReportElement &) { log.append(QStringLiteral("prepare C")); });
    ReportDefinition report = b.build();
    report.onPreview = [&log] { log.append(QStringLiteral("preview")); };
    report.beforePrint = [&log] { log.append(QStringLiteral("before")); };

    evaluate(report, {true});
    EXPECT_EQ(log, (QStringList{"prepare A", "prepare C", "preview", "before", "A", "B", "C"}));
    log.clear();
    evaluate(report);
    EXPECT_EQ(log, (QStringList{"prepare A", "prepare C", "before", "A", "B", "C"}));

    // A declared order goes first; the rest follow in band order.
    log.clear();
    report.evaluationOrder = {QStringLiteral("C"), QStringLiteral("A")};
    const FieldMap fields = evaluate(report);
    EXPECT_EQ(log, (QStringList{"prepare A", "prepare C", "before", "C", "A", "B"}));
    EXPECT_EQ(fields.text(QStringLiteral("C")), QStringLiteral("c"));
    report.evaluationOrder = {QStringLiteral("Nothing")};
    EXPECT_THROW(evaluate(report), UnknownElement);
}

TEST(ReportEvaluate, HiddenValueLabelPrintsNothingAndKeepsItsValue) {
    int calls = 0;
    ReportBuilder b;
    b.valueLabel(QStringLiteral("V"), {0, 0, 10, 5}).setCaption(QStringLiteral("old")).onPrint([&calls](ReportElement &e, const QString &) {
        ++calls;
        e.setScaledValue(e.scaledValue() + 50000);
        return QStringLiteral("5");
    });
    b.computedLabel(QStringLiteral("Twice"), {20, 0, 10, 5}, [](ReportElement &e, const QString &) {
        e.setScaledValue(2 * e.scaledValue());
        return QString::number(e.scaledValue());
    });
    b.text(QStringLiteral("Caption"), {40, 0, 10, 5}, QStringLiteral("نص"));
    ReportDefinition report = b.build();
    report.element(QStringLiteral("Twice")).onPrint([&report](ReportElement &e, const QString &) {
        e.setScaledValue(2 * report.element(QStringLiteral("V")).scaledValue());  // reads the label evaluated before it
        return QString::number(e.scaledValue() / 10000);
    });

    FieldMap fields = evaluate(report);
    EXPECT_EQ(fields.text(QStringLiteral("Twice")), QStringLiteral("10"));
    for (const char *name : {"V", "Twice"}) report.element(QString::fromLatin1(name)).setHideValue(true);
    fields = evaluate(report);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fields.text(QStringLiteral("V")), QString());
    EXPECT_EQ(fields.text(QStringLiteral("Twice")), QString());
    EXPECT_DOUBLE_EQ(fields.value(QStringLiteral("V")), 5);
    EXPECT_DOUBLE_EQ(fields.value(QStringLiteral("Twice")), 10);
    EXPECT_EQ(fields.text(QStringLiteral("Caption")), QStringLiteral("نص"));
}

TEST(ReportEvaluate, HandlersChangeOtherElementsByName) {
    ReportBuilder b;
    b.shape(QStringLiteral("Box"), ShapeKind::Rectangle, {0, 0, 10, 5});
    b.text(QStringLiteral("Header"), {0, 10, 10, 5}, QStringLiteral("ش 34"));
    b.valueLabel(QStringLiteral("V"), {0, 20, 10, 5});
    ReportDefinition report = b.build();
    report.element(QStringLiteral("Header")).setCaption(QStringLiteral("ف 34/ت"));  // as the print routines do
    report.element(QStringLiteral("V")).onPrint([&report](ReportElement &, const QString &) {
        report.element(QStringLiteral("Box")).setVisible(false).setRect({5, 5, 20, 5}).brush(Qt::gray);
        return QStringLiteral("x");
    });
    const FieldMap fields = evaluate(report);
    EXPECT_EQ(fields.text(QStringLiteral("Header")), QStringLiteral("ف 34/ت"));
    EXPECT_FALSE(fields.at(QStringLiteral("Box")).visible);
    EXPECT_EQ(fields.at(QStringLiteral("Box")).rect, QRectF(5, 5, 20, 5));
    EXPECT_EQ(fields.at(QStringLiteral("Box")).style.brush.color(), QColor(Qt::gray));
    EXPECT_THROW(report.element(QStringLiteral("Missing")), UnknownElement);
    EXPECT_THROW(b.text(QStringLiteral("Dup"), {}, {}); b.text(QStringLiteral("Dup"), {}, {}), std::invalid_argument);
}

TEST(ReportCompose, RepeatedDetailBreaksPagesAndRepeatsThePageHeader) {
    int current = -1;
    ReportBuilder b;
    b.page(PaperSize::Letter);
    b.band(BandKind::Title, 20).text(QStringLiteral("Title"), {0, 0, 100, 10}, QStringLiteral("لائحة الأخطاء"));
    b.band(BandKind::PageHeader, 10).text(QStringLiteral("Head"), {0, 0, 100, 8}, QStringLiteral("بيان رقم"));
    b.band(BandKind::Detail, 6, DataSource{[] { return 200; }, [&current](int aRow) { current = aRow; }});
    b.valueLabel(QStringLiteral("Row"), {0, 0, 50, 5}).onPrint([&current](ReportElement &, const QString &) {
        return QString::number(current);
    });
    b.band(BandKind::Summary, 10).text(QStringLiteral("End"), {0, 0, 50, 5}, QStringLiteral("end"));
    b.band(BandKind::PageFooter, 8).text(QStringLiteral("Foot"), {0, 0, 50, 5}, QStringLiteral("foot"));
    ReportDefinition report = b.build();
    const FieldMap fields = evaluate(report);
    EXPECT_EQ(fields.text(QStringLiteral("Row"), 199), QStringLiteral("199"));
    const ReportDocument doc = compose(report, fields);

    ASSERT_GT(doc.pageCount(), 3);
    const QRectF area = doc.page.printableRectMm();
    QStringList rows;
    for (int p = 0; p < doc.pageCount(); ++p) {
        int heads = 0, titles = 0, feet = 0;
        qreal footTop = 0, lastRowBottom = 0;
        for (const DisplayItem &item : doc.pages[p].items) {
            if (item.element == QLatin1String("Head")) ++heads;
            if (item.element == QLatin1String("Title")) ++titles;
            if (item.element == QLatin1String("Foot")) ++feet, footTop = item.rect.top();
            if (item.element == QLatin1String("Row")) rows.append(item.text), lastRowBottom = item.rect.bottom();
        }
        EXPECT_EQ(heads, 1) << p;
        EXPECT_EQ(titles, p == 0 ? 1 : 0) << p;
        EXPECT_EQ(feet, 1) << p;
        EXPECT_LE(lastRowBottom, footTop) << p;
        EXPECT_NEAR(footTop, area.bottom() - 8, 1e-6);
    }
    ASSERT_EQ(rows.size(), 200);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(rows[i], QString::number(i));
    const auto &last = doc.pages.back().items;
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const DisplayItem &i) { return i.element == QLatin1String("End"); }));
}

TEST(ReportCompose, NineBoxCellsReadAsTheRightToLeftDisplayShowsThem) {
    ReportBuilder b;
    b.valueLabel(QStringLiteral("Regist"), {10, 10, 45, 6}).form(TextForm::NineBoxes).onPrint([](ReportElement &, const QString &) {
        return QStringLiteral("|5|4|3|2|1|_|_|_|_|");
    });
    b.valueLabel(QStringLiteral("Blank"), {10, 20, 45, 6}).form(TextForm::NineBoxes);
    ReportDefinition report = b.build();
    const ReportDocument doc = compose(report, evaluate(report));
    QStringList regist, blank;
    qreal lastX = -1;
    for (const DisplayItem &item : doc.pages.at(0).items) {
        ASSERT_EQ(item.kind, ItemKind::Cell);
        if (item.element == QLatin1String("Regist")) {
            EXPECT_GT(item.rect.left(), lastX);
            lastX = item.rect.left();
            regist.append(item.text);
        } else {
            blank.append(item.text);
        }
    }
    EXPECT_EQ(regist.join(QLatin1Char(' ')), QStringLiteral("_ _ _ _ 1 2 3 4 5"));
    EXPECT_EQ(blank, QStringList(9, QString()));  // the boxes print without characters
}

TEST(ReportCompose, ATextWiderThanItsBoxIsSetSmallerDownToTheSmallestSize) {
    ASSERT_TRUE(ReportFontAvailable());
    const QString amount = QStringLiteral("(888,888,888,888)");
    ReportBuilder b;
    b.valueLabel(QStringLiteral("Roomy"), {0, 0, 60, 6}).font(9).setCaption(amount);
    b.valueLabel(QStringLiteral("Narrow"), {0, 10, 20, 6}).font(9).setCaption(amount);
    b.valueLabel(QStringLiteral("TooNarrow"), {0, 20, 6, 6}).font(9).setCaption(amount);
    b.text(QStringLiteral("Caption"), {0, 30, 20, 9}, QStringLiteral("مجموع الضرائب المدفوعة خلال الدورة المالية")).font(9).wrap();
    ReportDefinition report = b.build();
    for (const auto &e : report.elements()) e->onPrint([](ReportElement &, const QString &aCaption) { return aCaption; });
    const ReportDocument doc = compose(report, evaluate(report));
    QHash<QString, DisplayItem> items;
    for (const DisplayItem &item : doc.pages.at(0).items) items.insert(item.element, item);

    EXPECT_EQ(items[QStringLiteral("Roomy")].fontPt, 9);  // a text that fits keeps its size
    const DisplayItem narrow = items[QStringLiteral("Narrow")];
    EXPECT_LT(narrow.fontPt, 9);
    EXPECT_GE(narrow.fontPt, kSmallestFittedPt);
    EXPECT_TRUE(TextFitsBox(narrow));
    EXPECT_EQ(narrow.text, amount);  // whole, never cut
    DisplayItem larger = narrow;
    larger.fontPt += 0.5;
    EXPECT_FALSE(TextFitsBox(larger));  // no smaller than it takes
    // No size fits: the smallest, and the text is still whole (the layout check reports it).
    const DisplayItem tooNarrow = items[QStringLiteral("TooNarrow")];
    EXPECT_EQ(tooNarrow.fontPt, kSmallestFittedPt);
    EXPECT_FALSE(TextFitsBox(tooNarrow));
    EXPECT_EQ(tooNarrow.text, amount);
    // A wrapped caption too tall for its box is set smaller until its lines fit.
    const DisplayItem caption = items[QStringLiteral("Caption")];
    EXPECT_LT(caption.fontPt, 9);
    EXPECT_TRUE(TextFitsBox(caption));
    EXPECT_LE(MeasureText(caption).heightMm, 9.05);
}

// A value label's words too long for their box: set smaller down to four fifths, then cut there with
// an ellipsis, on one line or wrapped; words that fit at four fifths are only set smaller; a caption
// of the layout is never cut.
TEST(ReportCompose, TypedWordsTooLongForTheirBoxAreCutAtFourFifthsOfTheirSize) {
    ASSERT_TRUE(ReportFontAvailable());
    const QString name = QStringLiteral("شركة ABC للتجارة العامة ش.م.ل. - مستودعات المنطقة الصناعية (بلوك C) في زحلة");
    const QString caption = QStringLiteral("مجموع الضرائب المدفوعة خلال الدورة المالية");
    ReportBuilder b;
    b.valueLabel(QStringLiteral("Line"), {0, 0, 40, 5}).font(8).setCaption(name);
    b.valueLabel(QStringLiteral("Wrapped"), {0, 8, 30, 10}).font(8).wrap().setCaption(name);
    b.valueLabel(QStringLiteral("Nearly"), {0, 20, 60, 5}).font(8).setCaption(caption);
    b.text(QStringLiteral("Caption"), {0, 30, 30, 5}, caption).font(8);
    ReportDefinition report = b.build();
    for (const auto &e : report.elements()) e->onPrint([](ReportElement &, const QString &aCaption) { return aCaption; });
    const ReportDocument doc = compose(report, evaluate(report));
    QHash<QString, DisplayItem> items;
    for (const DisplayItem &item : doc.pages.at(0).items) items.insert(item.element, item);

    // Printed with its Latin runs isolated ("ABC", "C").
    const QString printed = zel::IsolateLatinRuns(name);
    for (const char *cut : {"Line", "Wrapped"}) {
        SCOPED_TRACE(cut);
        const DisplayItem item = items[QLatin1String(cut)];
        EXPECT_TRUE(TextFitsBox(item));
        EXPECT_DOUBLE_EQ(item.fontPt, 0.8 * 8);
        ASSERT_TRUE(item.text.endsWith(QChar(0x2026)));
        EXPECT_TRUE(printed.startsWith(item.text.chopped(1))) << item.text.toStdString();
        EXPECT_GT(item.text.size(), 10);
        // The longest start that fits: one letter more does not.
        qsizetype kept = item.text.size() - 1;
        while (kept < printed.size() && printed.at(kept).isSpace()) ++kept;
        DisplayItem longer = item;
        longer.text = printed.left(kept + 1) + QChar(0x2026);
        EXPECT_FALSE(TextFitsBox(longer)) << longer.text.toStdString();
    }
    EXPECT_GT(MeasureText(items[QStringLiteral("Wrapped")]).lines, 1);
    const DisplayItem nearly = items[QStringLiteral("Nearly")];
    EXPECT_EQ(nearly.text, caption);
    EXPECT_TRUE(TextFitsBox(nearly));
    const DisplayItem fixed = items[QStringLiteral("Caption")];
    EXPECT_EQ(fixed.text, caption);
    EXPECT_LT(fixed.fontPt, 0.8 * 8);
}

// A typed text cut at any width keeps the ellipsis at the end of what is kept, where the glyphs
// print: at the end of a Latin run cut inside it or where it ends ("Cedar Trading S.A.L.…", never
// "…Cedar"), after the closing bracket of a run kept whole in its brackets, after the Arabic letters
// kept at the left, and never after an opening bracket alone.
TEST(ReportCompose, ACutTextEndsWithItsEllipsisAtTheEndOfWhatIsKept) {
    ASSERT_TRUE(ReportFontAvailable());
    const QStringList texts = {QStringLiteral("Cedar Trading S.A.L. - فرع بيروت الرئيسي"),
                               QStringLiteral("KPMG للتدقيق (فرع بيروت) 2025"),
                               QStringLiteral("شركة Cedar (Trading) Holding للتجارة العامة"),
                               QStringLiteral("Block C (بناية 5) - Hamra Street"),
                               QStringLiteral("شركة (Cedar Holding) للتجارة العامة")};
    // One box a width, 0.3 mm apart (less than a letter): the cut falls after each letter in turn.
    constexpr int kWidths = 160;
    ReportBuilder b;
    for (int t = 0; t < texts.size(); ++t)
        for (int w = 0; w < kWidths; ++w)
            b.valueLabel(QStringLiteral("T%1W%2").arg(t).arg(w), {0, 6.0 * (t * kWidths + w), 4 + w * 0.3, 5}).font(8).setCaption(texts[t]);
    ReportDefinition report = b.build();
    for (const auto &e : report.elements()) e->onPrint([](ReportElement &, const QString &aCaption) { return aCaption; });
    const ReportDocument doc = compose(report, evaluate(report));
    int cut = 0;
    const QStringList faults = zel::test::CutTextsOutOfOrder(QStringLiteral("widths"), doc, &cut);
    EXPECT_GT(cut, 300);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " of " << cut << " cut texts, the first:\n"
                                  << faults.mid(0, 20).join(QLatin1Char('\n')).toStdString();
}

// Each glyph a printed text sets is one its font gives a character (the PDF's text layer names a glyph
// by the font's own table, and a glyph that stands for none is lost to a copy): the Latin full stops
// of "Cedar Trading S.A.L." and "info@cedar.com.lb" included, alone and inside Arabic.
TEST(ReportOutput, EachGlyphPrintedStandsForACharacter) {
    ASSERT_TRUE(ReportFontAvailable());
    const QStringList texts = {QStringLiteral("Cedar Trading S.A.L."), QStringLiteral("info@cedar.com.lb"),
                               QStringLiteral("Cedar Trading S.A.L. - فرع بيروت"), QStringLiteral("شركة Cedar للتجارة ش.م.ل."),
                               QStringLiteral("Unit 7 (2025), Hamra St.")};
    ReportBuilder b;
    for (int t = 0; t < texts.size(); ++t)
        b.valueLabel(QStringLiteral("T%1").arg(t), {0, 8.0 * t, 120, 6}).font(9).setCaption(texts[t]);
    ReportDefinition report = b.build();
    for (const auto &e : report.elements()) e->onPrint([](ReportElement &, const QString &aCaption) { return aCaption; });
    const ReportDocument doc = compose(report, evaluate(report));
    // The glyphs a font's table reaches from the characters it names, by font.
    QHash<QString, QSet<quint32>> named;
    const auto namedBy = [&named](const QRawFont &aFont) -> const QSet<quint32> & {
        auto found = named.find(aFont.familyName());
        if (found != named.end()) return *found;
        QString all;
        for (char16_t c = 0x20; c < 0xFFFE; ++c)
            if (!QChar::isSurrogate(c)) all += QChar(c);
        const QList<quint32> glyphs = aFont.glyphIndexesForString(all);
        return *named.insert(aFont.familyName(), QSet<quint32>(glyphs.begin(), glyphs.end()));
    };
    int seen = 0;
    for (const DisplayItem &item : doc.pages.at(0).items) {
        if (item.kind != ItemKind::Text) continue;
        ++seen;
        const auto layout = LayoutTextItem(item, nullptr, 10);
        for (const QGlyphRun &run : layout->glyphRuns())
            for (const quint32 glyph : run.glyphIndexes())
                EXPECT_TRUE(namedBy(run.rawFont()).contains(glyph))
                    << item.text.toStdString() << ": glyph " << glyph << " of " << run.rawFont().familyName().toStdString();
    }
    EXPECT_EQ(seen, texts.size());
}

TEST(ReportOutput, PdfHasThePaperThePagesAndTheEmbeddedFont) {
    ASSERT_TRUE(ReportFontAvailable()) << "the report font Noto Naskh Arabic is not installed";
    ReportBuilder b;
    b.page(PaperSize::A4, Orientation::Landscape);
    b.band(BandKind::Detail, 100).text(QStringLiteral("T"), {0, 0, 100, 10}, QStringLiteral("الجمهورية اللبنانية"));
    ReportDefinition report = b.build();
    const ReportDocument doc = compose(report, evaluate(report));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(writePdf(doc, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 842")) << "not A4 landscape";
    EXPECT_TRUE(pdf.contains("NotoNaskhArabic"));
    EXPECT_FALSE(writePdf(doc, dir.filePath(QStringLiteral("missing/folder/a.pdf"))));
}

// A run printed to a PDF file: every report in the one file, each on its own paper.
TEST(ReportOutput, APrintJobToAFileKeepsEveryReportWithItsOwnPaper) {
    ReportDocument portrait;
    portrait.pages.resize(2);
    ReportDocument landscape;
    landscape.page.orientation = Orientation::Landscape;
    landscape.pages.resize(1);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_FALSE(PdfPrintJob::WritesFile(printer));
    printer.setOutputFileName(dir.filePath(QStringLiteral("run.pdf")));
    ASSERT_TRUE(PdfPrintJob::WritesFile(printer));
    {
        PdfPrintJob job(printer);
        EXPECT_TRUE(job.add(portrait));
        EXPECT_TRUE(job.add(ReportDocument()));  // a report without pages adds none
        EXPECT_TRUE(job.add(landscape));
        EXPECT_TRUE(job.end());
    }
    QFile file(printer.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), 3);
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")) << "no A4 portrait page";
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 842")) << "no A4 landscape page";

    // A file that cannot be written fails the job, and the failure stays to its end.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/run.pdf")));
    PdfPrintJob failing(printer);
    EXPECT_FALSE(failing.add(portrait));
    EXPECT_FALSE(failing.add(landscape));
    EXPECT_FALSE(failing.end());
}

// A PDF that the disk cannot take whole is not made: the writer says why, the name chosen keeps what
// it held, nothing of the attempt is left beside it; the next file, on a disk with room, is whole.
TEST(ReportOutput, APdfIsMadeUnderItsNameOnlyWhenWrittenWhole) {
    ASSERT_TRUE(ReportFontAvailable());
    zel::test::SmallDisk disk(1024);
    if (!disk.WhyNot().isEmpty()) GTEST_SKIP() << disk.WhyNot().toStdString();
    ReportBuilder b;
    b.page(PaperSize::A4, Orientation::Portrait);
    b.band(BandKind::Detail, 100).text(QStringLiteral("T"), {0, 0, 100, 10}, QStringLiteral("الجمهورية اللبنانية"));
    ReportDefinition report = b.build();
    // Pages enough that the file is larger than the room left on the disk.
    ReportDocument doc = compose(report, evaluate(report));
    for (int page = 0; page < 40; ++page) doc.pages.push_back(doc.pages.front());
    ReportDocument two = doc;
    two.pages.push_back(doc.pages.front());

    const QString chosen = disk.filePath(QStringLiteral("statements.pdf"));
    {
        QFile earlier(chosen);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the user's earlier file");
    }
    const QStringList before = QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    disk.FillLeaving(8 * 1024);
    const QStringList filled = QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Each way of writing a file: one report, a job of several, a printer that writes a file.
    for (const char *way : {"writePdf", "job", "printer"}) {
        SCOPED_TRACE(way);
        QString reason;
        bool made = false;
        if (QByteArray(way) == "writePdf") {
            made = writePdf(doc, chosen, &reason);
        } else if (QByteArray(way) == "job") {
            PdfPrintJob job(chosen, kLayoutDpi);
            made = job.add(doc) && job.add(two) && job.end();
            reason = job.reason();
        } else {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(chosen);
            made = printDocument(two, printer, &reason);
        }
        EXPECT_FALSE(made);
        EXPECT_EQ(reason, QStringLiteral("القرص ممتلئ"));
        QFile kept(chosen);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("the user's earlier file"));
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), filled);
    }
    for (const QString &name : filled)
        if (!before.contains(name)) QFile::remove(disk.filePath(name));
    QString reason;
    ASSERT_TRUE(writePdf(two, chosen, &reason)) << reason.toStdString();
    EXPECT_TRUE(zel::test::WholePdf(chosen));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

TEST(ReportDocumentPages, PaintsPagesFromOneInMillimetresAtAnyScale) {
    auto doc = std::make_shared<ReportDocument>();
    DisplayItem box;
    box.kind = ItemKind::Rect;
    box.rect = QRectF(20, 30, 40, 10);
    box.pen = QPen(Qt::black);
    box.brush = QBrush(Qt::black);
    doc->pages.resize(2);
    doc->pages[1].items.push_back(box);
    const ReportDocumentPages pages(doc);
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(pages.pageSizeMm(), QSizeF(210, 297));

    for (const qreal pixelsPerMm : {1.0, 3.0}) {
        QImage image(QSize(210, 297) * pixelsPerMm, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(pixelsPerMm, pixelsPerMm);
        pages.paintPage(2, painter);
        painter.end();
        EXPECT_EQ(image.pixelColor(QPointF(40, 35).toPoint() * pixelsPerMm), QColor(Qt::black)) << pixelsPerMm;
        EXPECT_EQ(image.pixelColor(QPointF(100, 100).toPoint() * pixelsPerMm), QColor(Qt::white)) << pixelsPerMm;
        EXPECT_EQ(image.pixelColor(QPointF(70, 35).toPoint() * pixelsPerMm), QColor(Qt::white)) << pixelsPerMm;
    }
}

namespace {

DisplayItem TextItem(const QRectF &aRect, qreal aFontPt, Qt::Alignment aAlignment, bool aValueLabel = false) {
    DisplayItem item;
    item.rect = aRect;
    item.text = QStringLiteral("الميزانية العمومية 2023");
    item.fontPt = aFontPt;
    item.alignment = aAlignment | Qt::AlignVCenter;
    item.direction = Qt::RightToLeft;
    item.valueLabel = aValueLabel;
    return item;
}

QImage PageImage(int aDotsPerMeter) {
    QImage image(QSize(210, 297) * 8, QImage::Format_RGB32);
    image.setDotsPerMeterX(aDotsPerMeter);
    image.setDotsPerMeterY(aDotsPerMeter);
    image.fill(Qt::white);
    return image;
}

}  // namespace

// The same text in other boxes, fonts, alignments, wrapping and resolutions, painted through one
// cache of laid-out texts, looks as each painted alone; a value label wider than its box stays in it.
TEST(ReportOutput, TextsLaidOutOnceDrawEachBoxAndFontAsDrawnAlone) {
    ASSERT_TRUE(ReportFontAvailable()) << "the report font Noto Naskh Arabic is not installed";
    ReportDocument doc;
    doc.pages.resize(2);
    std::vector<DisplayItem> &items = doc.pages[0].items;
    items.push_back(TextItem({10, 10, 80, 8}, 9, Qt::AlignRight));
    items.push_back(TextItem({10, 25, 150, 8}, 9, Qt::AlignRight));  // wider box: the text moves right
    items.push_back(TextItem({10, 40, 80, 10}, 14, Qt::AlignRight));
    items.push_back(TextItem({10, 55, 80, 10}, 14, Qt::AlignRight));
    items.back().bold = true;
    items.push_back(TextItem({10, 70, 80, 8}, 9, Qt::AlignLeft));
    items.push_back(TextItem({10, 85, 25, 20}, 9, Qt::AlignRight));
    items.back().wrap = true;
    items.push_back(TextItem({10, 115, 80, 8}, 9, Qt::AlignRight, true));
    items.back().pen = QPen(Qt::red);  // the pen is not part of the laid-out text
    // The second page holds the texts the first page's cache already has, in their own boxes.
    doc.pages[1].items = {items[0], items[2]};
    for (DisplayItem &item : doc.pages[1].items) item.rect.translate(100, 150);

    // One item per document: nothing laid out before it.
    const auto alone = [&items](int aDotsPerMeter) {
        QImage image = PageImage(aDotsPerMeter);
        QPainter painter(&image);
        for (const DisplayItem &item : items) {
            ReportDocument single;
            single.pages.push_back({{item}});
            paintPage(single, 0, painter);
        }
        return image;
    };
    TextLayoutCache cache;
    for (const int dotsPerMeter : {3780, 7559}) {  // 96 and 192 dots per inch
        QImage cached = PageImage(dotsPerMeter);
        {
            QPainter painter(&cached);
            QImage other = PageImage(dotsPerMeter);
            QPainter otherPainter(&other);
            paintPage(doc, 1, otherPainter, &cache);
            paintPage(doc, 0, painter, &cache);
        }
        EXPECT_EQ(cached, alone(dotsPerMeter)) << dotsPerMeter;
    }

    // A text still wider than its box is printed whole past it, value label or not: a cut amount
    // would read as another number.
    const qreal k = 3780 / 1000.0;
    DisplayItem narrow = TextItem({60, 10, 12, 8}, 9, Qt::AlignRight, true);
    for (const bool valueLabel : {true, false}) {
        narrow.valueLabel = valueLabel;
        ReportDocument single;
        single.pages.push_back({{narrow}});
        QImage image = PageImage(3780);
        QPainter painter(&image);
        paintPage(single, 0, painter, &cache);
        painter.end();
        bool inkLeftOfBox = false;
        for (int x = int(20 * k); x < int(59 * k); ++x)
            for (int y = int(10 * k); y < int(18 * k); ++y) inkLeftOfBox = inkLeftOfBox || image.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_TRUE(inkLeftOfBox) << valueLabel;
    }
}

// A composed text carries the layout its fit measured; on a device of the printers' resolution it
// is drawn from there, and looks as one laid out afresh. An item changed after the build (another
// text, size or box) is drawn as it now is, not as it was measured.
TEST(ReportOutput, ATextLaidOutByTheBuildIsDrawnAsLaidOutAfreshUnlessChangedSince) {
    ASSERT_TRUE(ReportFontAvailable());
    ReportBuilder b;
    b.valueLabel(QStringLiteral("Amount"), {2, 2, 12, 5}).font(9).setCaption(QStringLiteral("(888,888,888,888)"));
    b.text(QStringLiteral("Caption"), {2, 10, 30, 5}, QStringLiteral("الميزانية العمومية")).font(9);
    ReportDefinition report = b.build();
    for (const auto &e : report.elements()) e->onPrint([](ReportElement &, const QString &aCaption) { return aCaption; });
    const ReportDocument doc = compose(report, evaluate(report));
    ASSERT_EQ(doc.pages.at(0).items.size(), 2u);
    for (const DisplayItem &item : doc.pages[0].items) {
        ASSERT_TRUE(item.laidOut) << item.element.toStdString();
        EXPECT_EQ(item.laidOut->key.dpiX, kLayoutDpi);
        EXPECT_EQ(item.laidOut->key.fontPt, item.fontPt);
    }

    const auto painted = [](const ReportDocument &aDoc, bool aDropLayouts) {
        ReportDocument copy = aDoc;
        if (aDropLayouts)
            for (DisplayItem &item : copy.pages[0].items) item.laidOut.reset();
        QImage image(QSize(40, 20) * kLayoutDpi / 25.4, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        TextLayoutCache job;
        paintPage(copy, 0, painter, &job);
        return image;
    };
    EXPECT_EQ(painted(doc, false), painted(doc, true));

    ReportDocument changed = doc;
    DisplayItem &amount = changed.pages[0].items[0];
    DisplayItem &caption = changed.pages[0].items[1];
    amount.text = QStringLiteral("(1)");
    caption.fontPt += 2;
    EXPECT_EQ(painted(changed, false), painted(changed, true));
    EXPECT_NE(painted(changed, false), painted(doc, false));
}
