#include "platform/ui/bidi_text.h"

#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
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

namespace {

struct LineEditOption : QLineEdit {
    static void Of(const QLineEdit *aEdit, QStyleOptionFrame *aOption) { (aEdit->*(&LineEditOption::initStyleOption))(aOption); }
};

// Paints a line edit's text with its Latin runs isolated (IsolateLatinRuns), where Qt's line edit
// lays out its text as it is and so moves a Latin run's final signs to its other end. The edit keeps
// its text, its keys and its cursor; only the places along the line are taken from the text as
// painted: the cursor stands beside the character before it (where a letter typed there appears), at
// the text's start beside its first character; a click puts the cursor at the place nearest to it,
// shift+click and a drag select from the anchor, a double click selects the word. A text wider than
// its box scrolls with its cursor as the edit's own does. A masked or hidden text is left to the edit.
class LatinRunsView : public QObject {
public:
    explicit LatinRunsView(QLineEdit *aEdit) : QObject(aEdit), m_edit(aEdit) { aEdit->installEventFilter(this); }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override {
        if (aWatched != m_edit) return false;
        switch (aEvent->type()) {
        case QEvent::Paint: return Laid() && Paint(*static_cast<QPaintEvent *>(aEvent));
        case QEvent::InputMethodQuery: {
            auto *query = static_cast<QInputMethodQueryEvent *>(aEvent);
            if (!(query->queries() & Qt::ImCursorRectangle) || !Laid()) return false;
            // The rest as the edit answers it, the cursor where it is painted.
            m_edit->event(aEvent);
            query->setValue(Qt::ImCursorRectangle, CursorRect());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(aEvent);
            if (mouse->button() != Qt::LeftButton && !(mouse->buttons() & Qt::LeftButton)) return false;
            if (!Laid()) return false;
            // The anchor a shift+click extends from, before the edit's own handling moves it.
            const int cursor = m_edit->cursorPosition();
            const int anchor = !m_edit->hasSelectedText()                ? cursor
                               : cursor == m_edit->selectionStart()     ? m_edit->selectionEnd()
                                                                         : m_edit->selectionStart();
            m_edit->event(aEvent);  // focus, the selection clipboard, the edit's own state
            const int at = Nearest(mouse->position().x());
            if (aEvent->type() == QEvent::MouseButtonDblClick) {
                SelectWordAt(at);
            } else if (aEvent->type() == QEvent::MouseMove) {
                m_edit->setSelection(m_anchor, at - m_anchor);
            } else if (mouse->modifiers() & Qt::ShiftModifier) {
                m_anchor = anchor;
                m_edit->setSelection(m_anchor, at - m_anchor);
            } else {
                m_anchor = at;
                m_edit->setCursorPosition(at);
            }
            return true;
        }
        default: return false;
        }
    }

private:
    // Lays the text out as painted, in the edit's box; false when the edit paints it as it is.
    bool Laid() {
        const QString text = m_edit->text();
        if (m_edit->echoMode() != QLineEdit::Normal || !m_edit->inputMask().isEmpty()) return false;
        if (text != m_text || m_edit->font() != m_font || m_edit->size() != m_size || m_edit->alignment() != m_align) {
            m_text = text;
            m_font = m_edit->font();
            m_size = m_edit->size();
            m_align = m_edit->alignment();
            m_shown = IsolateLatinRuns(text);
            m_layout.reset();
            if (m_shown == text) return false;
            m_layout = std::make_unique<QTextLayout>(m_shown, m_font);
            QTextOption option;
            m_direction = UserTextDirection(text).value_or(Qt::LeftToRight);
            option.setTextDirection(m_direction);
            option.setFlags(QTextOption::IncludeTrailingSpaces);
            m_layout->setTextOption(option);
            m_layout->beginLayout();
            m_layout->createLine();
            m_layout->endLayout();
            MeasurePlaces();
            // Where the edit sets its line: its contents less its margins, the text centred as the
            // edit does it.
            QStyleOptionFrame panel;
            LineEditOption::Of(m_edit, &panel);
            const QRect contents = m_edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, m_edit).marginsRemoved(m_edit->textMargins());
            const QFontMetrics metrics(m_font);
            const int height = std::max(metrics.boundingRect(text).height(), metrics.height());
            constexpr int kMargin = 2;  // the edit's own margin beside its text
            m_line = QRect(contents.x() + kMargin, contents.y() + (contents.height() - height + 1) / 2, contents.width() - 2 * kMargin, height);
            m_top = m_line.y() - (qRound(m_layout->lineAt(0).ascent()) - metrics.ascent());
            m_clip = contents;
        }
        return m_layout != nullptr;
    }

    // The places of the text's cursor positions along the painted line. Qt gives both edges of the
    // first character of a left-to-right piece as the piece's far end: that character's edges are
    // taken from the character after it, or from the end of its piece.
    void MeasurePlaces() {
        const QTextLine line = m_layout->lineAt(0);
        const QFontMetricsF metrics(m_font);
        const auto edge = [&line](int aAt, QTextLine::Edge aEdge) { return line.cursorToX(&aAt, aEdge); };
        const int n = int(m_shown.size());
        std::vector<std::pair<qreal, qreal>> edges(size_t(n) + 1);
        for (int s = 0; s < n; ++s) {
            qreal lead = edge(s, QTextLine::Leading), trail = edge(s, QTextLine::Trailing);
            const qreal advance = metrics.horizontalAdvance(m_shown.at(s));
            if (qFuzzyCompare(lead, trail) && advance > 0 && !m_shown.at(s).isMark()) {
                if (s + 1 < n && !isIsolateStart(m_shown.at(s + 1).unicode()) && m_shown.at(s + 1) != QChar(kPopDirectionalIsolate)) {
                    trail = edge(s + 1, QTextLine::Leading);
                    lead = trail - advance;
                } else {
                    lead = edge(s + 1, QTextLine::Leading);
                    trail = lead + advance;
                }
            }
            edges[size_t(s)] = {lead, trail};
        }
        // The shown place of each character of the text, which the painted text only adds isolates to.
        std::vector<int> shownAt;
        shownAt.reserve(size_t(m_text.size()));
        for (int s = 0, i = 0; s < n && i < m_text.size(); ++s)
            if (m_shown.at(s) == m_text.at(i)) shownAt.push_back(s), ++i;
        m_shownAt = shownAt;
        m_shownAt.push_back(n);
        m_places.assign(shownAt.size() + 1, 0);
        for (size_t p = 0; p <= shownAt.size(); ++p)
            m_places[p] = p > 0 ? edges[size_t(shownAt[p - 1])].second : shownAt.empty() ? 0 : edges[size_t(shownAt[0])].first;
        m_used = qRound(line.naturalTextWidth()) + 1;
    }

    // The edit's way of keeping its cursor in sight: a text that fits stands where its alignment
    // puts it; a wider one moves only as far as the cursor needs.
    void Scroll() {
        const int width = m_line.width();
        if (m_used <= width) {
            const Qt::Alignment align = QStyle::visualAlignment(m_direction, m_edit->alignment());
            m_scroll = (align & Qt::AlignRight) ? m_used - width + 1 : (align & Qt::AlignHCenter) ? (m_used - width) / 2 : 0;
            return;
        }
        const int cursor = qRound(Place(m_edit->cursorPosition()));
        if (cursor - m_scroll >= width) m_scroll = cursor - width + 1;
        else if (cursor - m_scroll < 0 && m_scroll < m_used) m_scroll = cursor;
        else if (m_used - m_scroll < width) m_scroll = m_used - width + 1;
        else m_scroll = std::max(0, m_scroll);
    }

    qreal Place(int aAt) const { return m_places[size_t(std::clamp(aAt, 0, int(m_places.size()) - 1))]; }
    qreal Left() const { return m_line.x() - m_scroll; }

    // The cursor position whose place is nearest to aX, in the edit's coordinates.
    int Nearest(qreal aX) {
        Scroll();
        const qreal x = aX - Left();
        int best = 0;
        for (int p = 1; p < int(m_places.size()); ++p)
            if (std::abs(m_places[size_t(p)] - x) < std::abs(m_places[size_t(best)] - x)) best = p;
        return best;
    }

    void SelectWordAt(int aAt) {
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, m_text);
        words.setPosition(aAt);
        if (!words.isAtBoundary() || aAt == m_text.size()) words.toPreviousBoundary();
        const qsizetype start = words.position(), end = words.toNextBoundary();
        if (start < 0 || end < start) return;
        m_anchor = int(start);
        m_edit->setSelection(int(start), int(end - start));
    }

    QRect CursorRect() {
        Scroll();
        const int width = m_edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, m_edit);
        return QRectF(Left() + Place(m_edit->cursorPosition()), m_top, width, m_layout->lineAt(0).height()).toAlignedRect();
    }

    bool Paint(const QPaintEvent &aEvent) {
        Scroll();
        QPainter painter(m_edit);
        QStyleOptionFrame panel;
        LineEditOption::Of(m_edit, &panel);
        m_edit->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, m_edit);
        painter.setClipRect(m_clip);
        const QPalette palette = m_edit->palette();
        QList<QTextLayout::FormatRange> selections;
        if (m_edit->hasSelectedText()) {
            const int from = m_shownAt[size_t(m_edit->selectionStart())], to = m_shownAt[size_t(m_edit->selectionEnd())];
            QTextLayout::FormatRange selected;
            selected.start = from;
            selected.length = to - from;
            selected.format.setBackground(palette.brush(QPalette::Highlight));
            selected.format.setForeground(palette.brush(QPalette::HighlightedText));
            selections << selected;
        }
        painter.setPen(palette.color(QPalette::Text));
        m_layout->draw(&painter, QPointF(Left(), m_top), selections);
        if (m_edit->hasFocus() && !m_edit->isReadOnly()) painter.fillRect(CursorRect(), palette.color(QPalette::Text));
        // The edit asks for its own cursor's strip alone (as it blinks, as it moves): the cursor here
        // stands elsewhere, so the whole line is painted again.
        if (!(QRegion(m_edit->rect()) - aEvent.region()).isEmpty()) m_edit->update();
        return true;
    }

    QLineEdit *m_edit;
    QString m_text, m_shown;
    QFont m_font;
    QSize m_size;
    Qt::Alignment m_align;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    std::unique_ptr<QTextLayout> m_layout;
    std::vector<int> m_shownAt;  // text position -> place in the painted text
    std::vector<qreal> m_places;  // text position -> x along the painted line
    int m_used = 0, m_scroll = 0, m_top = 0;
    QRect m_line, m_clip;
    int m_anchor = 0;
};

}  // namespace

void ShowUserTextInItsDirection(QLineEdit *aEdit) {
    new LatinRunsView(aEdit);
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

namespace {

bool isClosingBracket(char16_t c) { return c == u')' || c == u']' || c == u'}'; }
bool isOpeningBracket(char16_t c) { return c == u'(' || c == u'[' || c == u'{'; }
// Signs a Latin word may end with ("S.A.L.", "Inc.,"); the Arabic ones end the Arabic sentence.
bool isLatinSign(char16_t c) { return QStringView(u".,:;!?").contains(QChar(c)); }

// Where a run of Latin words that ends at aEnd of aText (its last word's letters) really ends: past
// the closing brackets of the brackets it opened, and past the signs its last word ends with when
// they are its own: always in a user's text ("Cedar Trading S.A.L. - فرع بيروت"); in a message, the
// full stop of an abbreviation ("S.A.L.") that the sentence goes on after, the sentence's own signs
// staying outside ("الخانة CH12: ...", "... Zelvana.").
qsizetype runEnd(const QString &aText, qsizetype aBegin, qsizetype aEnd, bool aUserText) {
    int open = 0;
    for (qsizetype i = aBegin; i < aEnd; ++i) {
        if (isOpeningBracket(aText.at(i).unicode())) ++open;
        else if (isClosingBracket(aText.at(i).unicode()) && open > 0) --open;
    }
    qsizetype wordBegin = aEnd;
    while (wordBegin > aBegin && !isSpace(aText.at(wordBegin - 1).unicode())) --wordBegin;
    const bool abbreviation = QStringView(aText).sliced(wordBegin, aEnd - wordBegin).contains(u'.');
    const auto sentenceGoesOn = [&aText](qsizetype aAt) {
        while (aAt < aText.size() && (isSpace(aText.at(aAt).unicode()) || isCloser(aText.at(aAt).unicode()))) ++aAt;
        return aAt < aText.size() && !isBreak(aText.at(aAt).unicode());
    };
    qsizetype end = aEnd;
    while (end < aText.size()) {
        const char16_t c = aText.at(end).unicode();
        if (isClosingBracket(c) && open > 0) --open;
        else if (!isLatinSign(c) || !(aUserText || (c == u'.' && abbreviation && sentenceGoesOn(end + 1)))) break;
        ++end;
    }
    return end;
}

// The runs of Latin words of aText, each with the digits, blanks and signs inside it, held in isolates;
// in a message, paths as well, and lines beginning with one read from the right edge.
QString isolateRuns(const QString &aText, bool aUserText) {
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
        if (run.begin >= 0) {
            if (!run.path) run.end = runEnd(aText, run.begin, run.end, aUserText);
            runs.push_back(run);
        }
        run = Run{-1, -1, false, false};
    };
    for (const Piece &p : pieces) {
        if (p.kind == Kind::Space) continue;
        if (p.kind == Kind::Isolated) {
            close();
            const qsizetype end = aText.at(p.end - 1) == QChar(kPopDirectionalIsolate) ? p.end - 1 : p.end;
            if (!aUserText && aText.at(p.begin) == QChar(kLeftToRightIsolate) && end > p.begin + 1 &&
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
        const bool path = !aUserText && startsPath(word);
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

    if (aUserText) return out;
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

}  // namespace

QString IsolateLeftToRightRuns(const QString &aText) { return isolateRuns(aText, false); }

QString IsolateLatinRuns(const QString &aText) {
    // Most texts hold one script only: they are given back at once.
    bool latin = false, arabic = false;
    for (const QChar c : aText) {
        const QChar::Direction d = c.direction();
        latin = latin || d == QChar::DirL;
        arabic = arabic || d == QChar::DirR || d == QChar::DirAL;
        if (latin && arabic) return isolateRuns(aText, true);
    }
    return aText;
}

}  // namespace zel
