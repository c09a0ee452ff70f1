#include "platform/ui/bidi_text.h"

#include <vector>

namespace zel {

namespace {

enum class Kind { Space, Break, Isolated, Word };

struct Piece {
    qsizetype begin = 0, end = 0;
    Kind kind = Kind::Word;
};

bool isIsolateStart(char16_t c) { return c == u'\u2066' || c == u'\u2067' || c == u'\u2068'; }
bool isBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2029'; }
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }

// Signs that bracket a run or end the sentence around it.
bool isOpener(char16_t c) { return QStringView(u"([{\"'\u00AB\u201C\u2018").contains(QChar(c)); }
bool isCloser(char16_t c) { return QStringView(u".,:;!?)]}\"'\u00BB\u201D\u2019\u060C\u061B\u061F").contains(QChar(c)); }

std::vector<Piece> split(const QString &aText) {
    std::vector<Piece> pieces;
    const qsizetype n = aText.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = aText.at(i).unicode();
        Piece p{i, i + 1, Kind::Word};
        if (isBreak(c)) {
            p.kind = Kind::Break;
        } else if (isSpace(c)) {
            p.kind = Kind::Space;
            while (p.end < n && isSpace(aText.at(p.end).unicode())) ++p.end;
        } else if (isIsolateStart(c)) {
            // To its matching pop, or to the end of the line when it has none.
            p.kind = Kind::Isolated;
            int depth = 1;
            while (p.end < n && depth > 0 && !isBreak(aText.at(p.end).unicode())) {
                const char16_t d = aText.at(p.end).unicode();
                if (isIsolateStart(d)) ++depth;
                else if (d == kPopDirectionalIsolate) --depth;
                ++p.end;
            }
        } else {
            while (p.end < n) {
                const char16_t d = aText.at(p.end).unicode();
                if (isBreak(d) || isSpace(d) || isIsolateStart(d)) break;
                ++p.end;
            }
        }
        pieces.push_back(p);
        i = p.end;
    }
    return pieces;
}

struct Strength {
    bool ltr = false, rtl = false;
};

Strength strengthOf(QStringView aText) {
    Strength s;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        char32_t c = aText.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < aText.size() && aText.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(aText.at(i).unicode(), aText.at(i + 1).unicode());
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirL: s.ltr = true; break;
        case QChar::DirR:
        case QChar::DirAL: s.rtl = true; break;
        default: break;
        }
    }
    return s;
}

QStringView trimmed(QStringView aWord, qsizetype *aFront = nullptr) {
    qsizetype b = 0, e = aWord.size();
    while (b < e - 1 && isOpener(aWord.at(b).unicode())) ++b;
    while (e > b + 1 && isCloser(aWord.at(e - 1).unicode())) --e;
    if (aFront) *aFront = b;
    return aWord.mid(b, e - b);
}

// A path or an address, whatever letters its folders are named in.
bool startsPath(QStringView aWord) {
    const QStringView w = trimmed(aWord);
    if (w.startsWith(u'/') || w.startsWith(u'\\') || w.startsWith(u"~/") || w.startsWith(u"./") || w.startsWith(u"../"))
        return true;
    if (w.size() >= 3 && w.at(0).isLetter() && w.at(0).unicode() < 128 && w.at(1) == u':' && (w.at(2) == u'\\' || w.at(2) == u'/'))
        return true;
    return w.contains(u"://");
}

bool hasSeparator(QStringView aWord) { return aWord.contains(u'/') || aWord.contains(u'\\'); }

}  // namespace

QString IsolateLeftToRightRuns(const QString &aText) {
    const std::vector<Piece> pieces = split(aText);
    bool arabic = false;
    for (const Piece &p : pieces)
        if (p.kind == Kind::Word && strengthOf(QStringView(aText).sliced(p.begin, p.end - p.begin)).rtl) arabic = true;
    if (!arabic) return aText;

    struct Run {
        qsizetype begin, end;
    };
    std::vector<Run> runs;
    qsizetype runBegin = -1, runEnd = -1;
    bool pathRun = false;
    const auto close = [&] {
        if (runBegin >= 0) runs.push_back({runBegin, runEnd});
        runBegin = runEnd = -1;
        pathRun = false;
    };
    for (const Piece &p : pieces) {
        if (p.kind == Kind::Space) continue;
        if (p.kind != Kind::Word) {
            close();
            continue;
        }
        const QStringView word = QStringView(aText).sliced(p.begin, p.end - p.begin);
        const Strength s = strengthOf(word);
        const bool path = startsPath(word);
        const bool ltr = path || (pathRun && hasSeparator(word)) || (s.ltr && !s.rtl);
        if (!ltr) {
            // Digits and signs may sit inside a run; Arabic ends it.
            if (s.rtl) close();
            continue;
        }
        qsizetype front = 0;
        const QStringView core = trimmed(word, &front);
        if (runBegin < 0) {
            runBegin = p.begin + front;
            pathRun = path;
        }
        runEnd = p.begin + front + core.size();
    }
    close();
    if (runs.empty()) return aText;

    QString out;
    out.reserve(aText.size() + 2 * qsizetype(runs.size()));
    qsizetype at = 0;
    for (const Run &r : runs) {
        out += QStringView(aText).sliced(at, r.begin - at);
        out += QChar(kLeftToRightIsolate);
        out += QStringView(aText).sliced(r.begin, r.end - r.begin);
        out += QChar(kPopDirectionalIsolate);
        at = r.end;
    }
    out += QStringView(aText).sliced(at);
    return out;
}

}  // namespace zel
