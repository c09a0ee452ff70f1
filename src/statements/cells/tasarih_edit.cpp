#include "statements/cells/tasarih_edit.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "core/tables/write_failures.h"
#include "core/values/messages.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/measured_label.h"
#include "platform/ui/screen_fonts.h"
#include "statements/cells/fill_accounts.h"

namespace zel {

namespace {

// The cell whose leaving was refused and which gets the focus back once the focus change that
// left it is over. Cells the focus passes through meanwhile are neither entered nor left.
QPointer<TTasarihEdit2> g_refocus;

// Cells whose text is a number: shown in the number font.
bool ShowsNumbers(TTasarihLocationType aKind) {
    switch (aKind) {
    case TTasarihLocationType::tshAmount:
    case TTasarihLocationType::tshSum:
    case TTasarihLocationType::tshPostiveAmount:
    case TTasarihLocationType::tshInteger:
    case TTasarihLocationType::tshPercentageDec: return true;
    default: return false;
    }
}

// Characters that reach a cell's key filter: the printable ones, Backspace and the control
// characters of Ctrl with a letter. Enter and Escape go to the screen as they would anyway.
bool IsFilteredChar(QChar aChar) {
    const char16_t c = aChar.unicode();
    if (c == 13 || c == 27 || c == 9 || c == 0x7f) return false;
    return c >= 0x20 || (c >= 1 && c <= 26);
}

}  // namespace

TTasarihEdit2::TTasarihEdit2(const CellContext &aContext, QWidget *aParent)
    : QLineEdit(aParent), m_model(std::make_unique<CellModel>(aContext)) {
    m_model->LaunchAccountList = &TFFillAccounts::LaunchCompAccountForm;
    Init();
}

TTasarihEdit2::TTasarihEdit2(std::unique_ptr<CellModel> aModel, QWidget *aParent)
    : QLineEdit(aParent), m_model(std::move(aModel)) {
    Init();
}

void TTasarihEdit2::Init() {
    m_model->OnShowChanged = [this] {
        if (!m_loading) ShowModel();
    };
    // A screen's change handler may write (statement 1's page 3): its failure is told here, not thrown
    // through the line edit's key handling.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_showing) Guarded([this] { m_model->EditText(displayText()); });
    });
    // A typed name reads right to left once it holds an Arabic letter; a cell kept left to right
    // (a phone, a code) keeps Qt's own reading; amounts, dates and sums hold no letter to follow.
    const TTasarihLocationType kind = m_model->LocationType();
    if (!m_model->LeftToRight() && (kind == TTasarihLocationType::tshIdentif || kind == TTasarihLocationType::tshGroupEdit))
        ShowUserTextInItsDirection(this);
    ShowModel();
}

TTasarihEdit2::~TTasarihEdit2() { m_model->OnShowChanged = nullptr; }

void TTasarihEdit2::Detach() {
    // The screen's handlers die with it: a focus change while the window goes enters, stores and
    // calculates nothing.
    m_model->OnShowChanged = nullptr;
    m_model->Abandon();
    m_detached = true;
}

QSize TTasarihEdit2::minimumSizeHint() const {
    QSize size = QLineEdit::minimumSizeHint();
    const TTasarihLocationType kind = m_model->LocationType();
    if (kind != TTasarihLocationType::tshAmount && kind != TTasarihLocationType::tshSum &&
        kind != TTasarihLocationType::tshPostiveAmount)
        return size;
    const QMargins margins = textMargins() + contentsMargins();
    // The frame and the text's own margins of the style, as QLineEdit's size hints count them.
    int widest = RememberedTextWidth(*this, QStringLiteral("(888,888,888,888,888)"));
    // A display cell shows a caption of its own: whole, not cut.
    if (kind == TTasarihLocationType::tshSum) widest = std::max(widest, RememberedTextWidth(*this, text()));
    size.setWidth(std::max(size.width(), widest + margins.left() + margins.right() + 12));
    return size;
}

void LoadCell(CellModel &aCell) {
    try {
        aCell.Loaded();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
}

template <class F>
void TTasarihEdit2::Guarded(F &&aWork) {
    // No engine failure leaves an event handler: the user is told and the screen goes on.
    try {
        aWork();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
}

void TTasarihEdit2::SetEditMask(const QString &aMask) {
    m_model->SetEditMask(aMask);
    ShowModel();
}

void TTasarihEdit2::Loaded() {
    m_model->SetName(objectName());
    // Loading changes the text, the colour and the read-only state one after the other: the cell
    // shows the outcome once, below.
    m_loading = true;
    LoadCell(*m_model);
    m_loading = false;
    ShowModel();
}

QMenu *TTasarihEdit2::PopupMenu() {
    if (!m_popup && m_model->HasPopupMenu()) {
        m_popup = new QMenu(this);
        connect(m_popup->addAction(QStringLiteral("إعادة الى الاصل")), &QAction::triggered, this,
                [this] { Guarded([this] { m_model->ResetItemClick(); }); });
        connect(m_popup->addAction(QStringLiteral("تعديل الحسابات المستعملة في هذه الخانة")), &QAction::triggered, this,
                [this] { Guarded([this] { m_model->EditAccountsItemClick(); }); });
    }
    return m_popup;
}

void TTasarihEdit2::ShowModel() {
    m_showing = true;
    const zel::EditMask &mask = m_model->Mask();
    if (inputMask() != mask.InputMask()) setInputMask(mask.InputMask());
    const QString shown = mask.IsEmpty() ? m_model->Text() : mask.DisplayOf(m_model->Text());
    if (displayText() != shown) setText(shown);

    QPalette colours = palette();
    const QColor font = m_model->IsBlue() ? QColor(0, 0, 255) : QColor(Qt::black);
    if (colours.color(QPalette::Text) != font) {
        colours.setColor(QPalette::Text, font);
        setPalette(colours);
    }
    // Each setter below restyles or relays the line even when nothing changes: set what changed only.
    if (isReadOnly() != m_model->ReadOnly()) setReadOnly(m_model->ReadOnly());
    if (ShowsNumbers(m_model->LocationType())) {
        const QFont number = NumberFont(QWidget::font());
        if (QWidget::font().families() != number.families()) {
            // As tall as the screen's text cells: the number font is shorter than the Arabic one.
            const int height = sizeHint().height();
            setFont(number);
            setMinimumHeight(std::max(minimumHeight(), height));
        }
    }
    const QString border = m_model->SingleBorder() ? QStringLiteral("QLineEdit { border: 1px solid palette(dark); }") : QString();
    if (styleSheet() != border) setStyleSheet(border);
    // The text starts where the cell's reading order starts, whatever the direction of its own
    // characters (a number alone would otherwise sit at the left of a right-to-left cell).
    const bool leftToRight = m_model->LeftToRight();
    // A date reads day, month, year from the left, as it is typed: its empty places too, which hold no
    // digit to set their order.
    const bool date = m_model->LocationType() == TTasarihLocationType::tshDate;
    const Qt::LayoutDirection direction = leftToRight || date ? Qt::LeftToRight : Qt::RightToLeft;
    if (layoutDirection() != direction || !testAttribute(Qt::WA_SetLayoutDirection)) setLayoutDirection(direction);
    const Qt::Alignment alignment = (leftToRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter;
    if (this->alignment() != alignment) setAlignment(alignment);
    m_showing = false;
}

void TTasarihEdit2::focusInEvent(QFocusEvent *aEvent) {
    QLineEdit::focusInEvent(aEvent);
    if (m_detached) return;
    // Back from a message box or a menu, or passing through while another cell takes the focus
    // back: not an entry.
    if (m_model->Focused() || (g_refocus && g_refocus != this)) return;
    Guarded([this] { m_model->Enter(); });
    selectAll();
}

void TTasarihEdit2::focusOutEvent(QFocusEvent *aEvent) {
    QLineEdit::focusOutEvent(aEvent);
    // Another window or a popup took the focus for a while; the cell is still the one being edited.
    if (aEvent->reason() == Qt::ActiveWindowFocusReason || aEvent->reason() == Qt::PopupFocusReason) return;
    Leave(true);
}

CellModel::ExitResult TTasarihEdit2::LeaveCell() {
    CellModel::ExitResult result = CellModel::ExitResult::NotEntered;
    Guarded([this, &result] { result = m_model->Exit(); });
    return result;
}

void TTasarihEdit2::Leave(bool aRefocus) {
    if (!m_model->Focused()) return;
    // While this cell decides, a cell the focus moves to is not entered.
    const QPointer<TTasarihEdit2> before = g_refocus;
    g_refocus = this;
    // A message of the exit runs an event loop of its own, in which the screen may go.
    const QPointer<TTasarihEdit2> self(this);
    CellModel::ExitResult result = CellModel::ExitResult::NotEntered;
    QString failure;
    {
        // A failed store is told once the focus change is over: a message's event loop in the middle
        // of it would leave Qt's own focus handling on a window that may have gone.
        const CallerTellsWriteFailures later;
        try {
            result = m_model->Exit();
        } catch (const std::exception &e) {
            failure = WriteFailureText(e);
        }
    }
    if (!failure.isEmpty()) QTimer::singleShot(0, qApp, [failure] { ShowAppMessage(failure); });
    if (!self) {
        g_refocus = before;
        return;
    }
    if (result != CellModel::ExitResult::Refused || !aRefocus) {
        g_refocus = before;
        // A cell that took the focus while this one decided is entered now.
        auto *next = qobject_cast<TTasarihEdit2 *>(QApplication::focusWidget());
        if (next && next != this && !next->m_model->Focused() && !g_refocus) {
            next->Guarded([next] { next->m_model->Enter(); });
            next->selectAll();
        }
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (g_refocus == this) g_refocus = nullptr;
        if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
    });
}

void TTasarihEdit2::keyPressEvent(QKeyEvent *aEvent) {
    // A key typed while a cell whose leaving was refused takes the focus back (right after its message)
    // is that cell's: it is not lost on the cell the focus was leaving for.
    if (g_refocus && g_refocus != this && g_refocus->isVisible() && g_refocus->isEnabled()) {
        TTasarihEdit2 *owner = g_refocus;
        owner->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(owner, aEvent);
        return;
    }
    // The keys that set the text's direction (sent as the text changes) are no entry.
    if (aEvent->key() == Qt::Key_Direction_L || aEvent->key() == Qt::Key_Direction_R) return QLineEdit::keyPressEvent(aEvent);
    CellModel::KeyAction action = CellModel::KeyAction::Edit;
    Guarded([&] { action = m_model->KeyDown(aEvent->key(), aEvent->modifiers()); });
    switch (action) {
    case CellModel::KeyAction::Swallow: aEvent->accept(); return;
    case CellModel::KeyAction::Copy:
        if (hasSelectedText()) {
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setText(selectedText());
        }
        aEvent->accept();
        return;
    case CellModel::KeyAction::Paste:
        // Not filtered: the amount is parsed when the cell is left.
        if (!isReadOnly()) {
            const QString clip = QApplication::clipboard()->text();
            const int start = hasSelectedText() ? selectionStart() : cursorPosition();
            const int length = int(selectedText().size());
            Guarded([&] { m_model->Paste(clip, start, length); });
            setCursorPosition(start + int(clip.size()));
        }
        aEvent->accept();
        return;
    case CellModel::KeyAction::Edit: break;
    }
    if (aEvent->key() != Qt::Key_Delete) {
        // Ctrl with a letter is its control character, whatever text the platform gives the event.
        QString typed = aEvent->text();
        if ((aEvent->modifiers() & Qt::ControlModifier) && aEvent->key() >= Qt::Key_A && aEvent->key() <= Qt::Key_Z)
            typed = QChar(char16_t(aEvent->key() - Qt::Key_A + 1));
        for (const QChar c : typed) {
            if (!IsFilteredChar(c)) continue;
            bool kept = false;
            Guarded([&] { kept = m_model->KeyPress(c); });
            if (!kept) {
                aEvent->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(aEvent);
}

void TTasarihEdit2::mouseReleaseEvent(QMouseEvent *aEvent) {
    QLineEdit::mouseReleaseEvent(aEvent);
    if (aEvent->button() == Qt::LeftButton && !hasSelectedText()) selectAll();
}

void TTasarihEdit2::contextMenuEvent(QContextMenuEvent *aEvent) {
    switch (m_model->Popup()) {
    case CellModel::PopupKind::None: aEvent->accept(); return;
    case CellModel::PopupKind::AccountItems:
        if (QMenu *menu = PopupMenu()) menu->popup(aEvent->globalPos());
        aEvent->accept();
        return;
    case CellModel::PopupKind::Standard: QLineEdit::contextMenuEvent(aEvent); return;
    }
}

}  // namespace zel
