// Setting every cell of a declaration through the binding against a raw pugixml loop doing the same
// child lookups and writes: an assembled template of 40 pages with 50 FCG cells and 50 FC amount
// lines each (4,000 cells). Each pass reads every Int_Line_No, writes every Submitted_AMT from a
// fixed-point amount and every Cell_Value from a text. Prints the ratio binding/raw.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>
#include <charconv>
#include <cstdio>
#include <memory>
#include <vector>

#include "declaration/model/declaration_model.h"
#include "declaration/model/declaration_template.h"
#include "ratio_reporter.h"

using namespace zel;

namespace {

constexpr int kPages = 40;
constexpr int kCellsPerKind = 50;
// Distinct cell texts, picked by line number modulo this count, so both sides must use the same
// modulus to write the same text.
constexpr int kTexts = 16;

// Each page gets a fragment named after its code, P1 with "P1.page", and the page list holds the
// same codes in the same order. With 50 cells per kind, the ranges come out as fcg 1001-1050 and
// fc 1-50.
std::unique_ptr<pugi::xml_document> BuildTemplate() {
    QString header = QStringLiteral("value AssessKeyClient\nfcg 1005 type 3\n");
    QString pageList;
    std::vector<TemplateFragment> pages;
    for (int p = 1; p <= kPages; ++p) {
        const QString code = QStringLiteral("P%1").arg(p);
        pageList += code + u'\n';
        pages.push_back({code + QStringLiteral(".page"),
                         QStringLiteral("page %1 ver 1\nfcg 1001-%2 type 1\nfc 1-%3\n")
                             .arg(code)
                             .arg(1000 + kCellsPerKind)
                             .arg(kCellsPerKind)});
    }
    return AssembleDeclarationTemplate(header, pageList, pages);
}

// Both cases write into this one document. They set the same values on existing nodes, so neither
// depends on which ran before it.
struct Fixture {
    std::unique_ptr<pugi::xml_document> doc = BuildTemplate();
    QStringList texts;
    // The same texts converted beforehand, index for index, so the raw loop spends no time on
    // UTF-8 conversion.
    std::vector<QByteArray> utf8;
    Fixture() {
        for (int i = 0; i < kTexts; ++i) {
            texts << QStringLiteral("قيمة %1 | 12.5").arg(i);
            utf8.push_back(texts.last().toUtf8());
        }
    }
};

// Built on the first call and kept until the program ends.
Fixture &Data() {
    static Fixture f;
    return f;
}

TAmount AmountOf(int aLine, int aPage) { return TAmount::fromScaled(std::int64_t(aLine) * 12345 + aPage); }

void Binding(benchmark::State &state) {
    Fixture &f = Data();
    for (auto _ : state) {
        // Looked up again in every pass, so reaching the pages counts in the binding's time as it
        // does in the raw loop's.
        const Attached_FormList pages = GetDSAssesment(*f.doc).Get_Assessment().Get_Attached_Form();
        for (int p = 0; p < pages.Count(); ++p) {
            const Attached_Form form = pages.Get_Item(p);
            const FCList lines = form.Get_FC();
            for (int i = 0, n = lines.Count(); i < n; ++i) {
                FC line = lines.Get_Item(i);
                line.Set_Submitted_AMT(AmountOf(line.Get_Int_Line_No(), p));
            }
            const FCGList cells = form.Get_FCG();
            for (int i = 0, n = cells.Count(); i < n; ++i) {
                FCG cell = cells.Get_Item(i);
                cell.Set_Cell_Value(f.texts.at(cell.Get_Int_Line_No() % kTexts));
            }
        }
    }
    state.counters["cells"] = kPages * kCellsPerKind * 2;
}

// The same decimal text as the binding writes for a non-negative amount.
const char *RawAmountText(TAmount aAmount, char (&aBuf)[32]) {
    const std::int64_t s = aAmount.scaled();
    // A 64-bit value divided by the scale fits well within 24 characters, and the rest of the
    // buffer holds the point, four decimals and the terminator.
    char *end = std::to_chars(aBuf, aBuf + 24, s / TAmount::kScale).ptr;
    // A whole amount gets no decimal point.
    if (const int frac = int(s % TAmount::kScale)) {
        *end++ = '.';
        // Stops once the remainder is zero, which drops trailing zeros but keeps leading ones:
        // 370350 leaves 350, written as 0, 3, 5, hence "37.035".
        for (int d = 1000, f = frac; d > 0 && f; d /= 10) {
            *end++ = char('0' + f / d);
            f %= d;
        }
    }
    *end = '\0';
    return aBuf;
}

void Raw(benchmark::State &state) {
    Fixture &f = Data();
    char buf[32];
    for (auto _ : state) {
        // Counts pages from 0 like the binding's index, so both sides compute the same amounts.
        int p = 0;
        for (pugi::xml_node form : f.doc->document_element().child("Assessment").children("Attached_Form")) {
            for (pugi::xml_node line : form.children("FC"))
                line.child("Submitted_AMT").text().set(RawAmountText(AmountOf(line.attribute("Int_Line_No").as_int(), p), buf));
            for (pugi::xml_node cell : form.children("FCG"))
                cell.child("Cell_Value").text().set(f.utf8[cell.attribute("Int_Line_No").as_int() % kTexts].constData());
            ++p;
        }
    }
    state.counters["cells"] = kPages * kCellsPerKind * 2;
}

BENCHMARK(Binding)->Unit(benchmark::kMicrosecond);
BENCHMARK(Raw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    Data();  // the template is assembled outside the measured runs
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        const double binding = reporter.Time("Binding"), raw = reporter.Time("Raw");
        // Both times must be positive, which also keeps a zero out of the division.
        if (binding > 0 && raw > 0) std::printf("\nratio binding/raw (goal: at most 2): %.2f\n", binding / raw);
    });
    benchmark::Shutdown();
    return 0;
}
