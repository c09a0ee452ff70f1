#include "platform/ui/bidi_text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>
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

// Joins aText where a line could break: its blanks made no-break spaces (Qt breaks a line at any
// blank), a word joiner wherever else a line could break. A path kept on one line reads as one unit,
// where a box wrapping it at a slash shows its pieces at opposite ends of two lines.
QString joined(QStringView aText) {
    QString text = aText.toString();
    for (QChar &c : text)
        if (c == u' ' || c == u'\t') c = QChar(QChar::Nbsp);
    QString out;
    out.reserve(text.size() + text.size() / 4);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype at = 0;
    for (qsizetype next = lines.toNextBoundary(); next > 0 && next < text.size(); next = lines.toNextBoundary()) {
        if (!(lines.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity)) continue;
        out += QStringView(text).sliced(at, next - at);
        out += QChar(kWordJoiner);
        at = next;
    }
    out += QStringView(text).sliced(at);
    return out;
}

// How much of aRun, which begins with a path, is the path: up to the end of its last word with a
// separator (a folder named with blanks included), the words after it being the sentence's.
qsizetype pathLength(QStringView aRun) {
    qsizetype length = 0;
    for (qsizetype at = 0; at < aRun.size();) {
        qsizetype end = at;
        while (end < aRun.size() && !isSpace(aRun.at(end).unicode())) ++end;
        const QStringView word = aRun.sliced(at, end - at);
        if (length == 0 || hasSeparator(word)) {
            qsizetype front = 0;
            const qsizetype core = trimmed(word, &front).size();
            length = at + front + core;
        }
        at = end;
        while (at < aRun.size() && isSpace(aRun.at(at).unicode())) ++at;
    }
    return length;
}

// The direction Qt gives a line of a text box: its first strong letter, inside isolates or not.
bool startsLeftToRight(QStringView aLine) {
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        char32_t c = aLine.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < aLine.size() && aLine.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(aLine.at(i).unicode(), aLine.at(i + 1).unicode());
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirL: return true;
        case QChar::DirR:
        case QChar::DirAL: return false;
        default: break;
        }
    }
    return false;
}

}  // namespace

std::optional<Qt::LayoutDirection> UserTextDirection(const QString &aText) {
    const Strength s = strengthOf(aText);
    if (s.rtl) return Qt::RightToLeft;
    if (s.ltr) return Qt::LeftToRight;
    return std::nullopt;
}

namespace {
// A line edit's own handling of a key, reached without the event's way through the filters and the
// check that drops keys on a disabled widget.
struct LineEditKeys : QLineEdit {
    static void Press(QLineEdit *aEdit, QKeyEvent *aKey) { (aEdit->*(&LineEditKeys::keyPressEvent))(aKey); }
};
}  // namespace

void ShowUserTextInItsDirection(QLineEdit *aEdit) {
    const auto follow = [aEdit] {
        const Qt::LayoutDirection wanted = UserTextDirection(aEdit->text()).value_or(Qt::LeftToRight);
        // The line edit's text direction has no setter: it takes the keys that switch it, which change
        // neither the text, the cursor nor the selection; a greyed field is switched too.
        QKeyEvent key(QEvent::KeyPress, wanted == Qt::LeftToRight ? Qt::Key_Direction_L : Qt::Key_Direction_R, Qt::NoModifier);
        LineEditKeys::Press(aEdit, &key);
    };
    QObject::connect(aEdit, &QLineEdit::textChanged, aEdit, follow);
    follow();
}

QString IsolateLeftToRightRuns(const QString &aText) {
    const std::vector<Piece> pieces = split(aText);
    bool arabic = false;
    for (const Piece &p : pieces)
        if (p.kind == Kind::Word && strengthOf(QStringView(aText).sliced(p.begin, p.end - p.begin)).rtl) arabic = true;
    if (!arabic) return aText;

    // What is written between the message's own text: the runs isolated here, and the isolates the
    // message came with; a path at the start of either is joined.
    struct Run {
        qsizetype begin, end;
        bool path, isolated;
    };
    std::vector<Run> runs;
    Run run{-1, -1, false, false};
    const auto close = [&] {
        if (run.begin >= 0) runs.push_back(run);
        run = Run{-1, -1, false, false};
    };
    for (const Piece &p : pieces) {
        if (p.kind == Kind::Space) continue;
        if (p.kind == Kind::Isolated) {
            close();
            const qsizetype end = aText.at(p.end - 1) == QChar(kPopDirectionalIsolate) ? p.end - 1 : p.end;
            if (aText.at(p.begin) == QChar(kLeftToRightIsolate) && end > p.begin + 1 &&
                startsPath(QStringView(aText).sliced(p.begin + 1, end - p.begin - 1)))
                runs.push_back({p.begin + 1, end, true, true});
            continue;
        }
        if (p.kind != Kind::Word) {
            close();
            continue;
        }
        const QStringView word = QStringView(aText).sliced(p.begin, p.end - p.begin);
        const Strength s = strengthOf(word);
        const bool path = startsPath(word);
        const bool ltr = path || (run.path && hasSeparator(word)) || (s.ltr && !s.rtl);
        if (!ltr) {
            // Digits and signs may sit inside a run; Arabic ends it.
            if (s.rtl) close();
            continue;
        }
        qsizetype front = 0;
        const QStringView core = trimmed(word, &front);
        if (run.begin < 0) {
            run.begin = p.begin + front;
            run.path = path;
        }
        run.end = p.begin + front + core.size();
    }
    close();

    QString out;
    out.reserve(aText.size() + 2 * qsizetype(runs.size()) + 8);
    qsizetype at = 0;
    for (const Run &r : runs) {
        out += QStringView(aText).sliced(at, r.begin - at);
        if (!r.isolated) out += QChar(kLeftToRightIsolate);
        const QStringView text = QStringView(aText).sliced(r.begin, r.end - r.begin);
        const qsizetype path = r.path ? pathLength(text) : 0;
        out += joined(text.first(path));
        out += text.sliced(path);
        if (!r.isolated) out += QChar(kPopDirectionalIsolate);
        at = r.end;
    }
    out += QStringView(aText).sliced(at);

    // Every line of the message reads right to left from the right edge, one that begins with a
    // path or a Latin word included: Qt takes a line's direction from its first letter, isolated or not.
    for (qsizetype line = 0; line < out.size();) {
        qsizetype next = line;
        while (next < out.size() && !isBreak(out.at(next).unicode())) ++next;
        if (startsLeftToRight(QStringView(out).sliced(line, next - line))) {
            out.insert(line, QChar(kRightToLeftMark));
            ++next;
        }
        line = next + 1;
    }
    return out;
}

}  // namespace zel
