/*
 * Builds mail and web links and gives a label the look and behaviour of one. A left-button release
 * inside the label runs Click(), which lets the optional handler change or cancel the mail before
 * the finished link goes to the desktop opener. Entering and leaving swap colour and underline,
 * and members hold the old look between the two events.
 */
#include "app/controls/zel_url_label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QUrl>

#include "platform/shell/url_opener.h"
#include "zel_build_config.h"

namespace zel {

QString EncodeMailText(const QString &aText) {
    QString out;
    out.reserve(aText.size());
    // One pass over the input, so the "%" of an inserted "%0A" is not itself replaced: "a?"
    // followed by LF gives "a_%0A".
    for (const QChar c : aText) {
        if (c == u'"' || c == u'?' || c == u'&' || c == u'%')
            out += u'_';
        else if (c == u'\r')
            out += QStringLiteral("%0D");
        else if (c == u'\n')
            out += QStringLiteral("%0A");
        else
            out += c;
    }
    return out;
}

QString LinkTarget(TAddressType aType, const QString &aAddress, const QString &aSubject, const QString &aBody) {
    if (aType == atHTTP) return QStringLiteral("http://") + aAddress;
    QString target = QStringLiteral("mailto:") + aAddress;
    if (!aSubject.isEmpty()) target += QStringLiteral("?Subject=") + EncodeMailText(aSubject);
    if (!aBody.isEmpty()) target += QStringLiteral("&Body=") + EncodeMailText(aBody);
    return target;
}

TZelURLlabel::TZelURLlabel(QWidget *aParent) : QLabel(aParent) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void TZelURLlabel::SetAddressCaption(const QString &aAddress, const QString &aCaption, QLabel *aLeader) {
    // Returns before touching m_address or the text, so an earlier address survives while the
    // label is hidden.
    if (aAddress.isEmpty()) {
        hide();
        if (aLeader) aLeader->hide();
        return;
    }
    m_address = aAddress;
    setText(aCaption.isEmpty() ? aAddress : aCaption);
    show();
}

void TZelURLlabel::Click() {
    emit clicked();
    QString address = QString::fromUtf8(build::kSupportMail);
    QString subject = QStringLiteral("Zelvana, version ") + QString::fromUtf8(build::kVersion);
    QString body;
    bool proceed = true;
    if (m_beforeCalling) m_beforeCalling(this, address, subject, body, proceed);
    if (!proceed || address.isEmpty()) return;

    const QUrl target(LinkTarget(m_addressType, address, subject, body), QUrl::TolerantMode);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    repaint();
    // Override cursors stack, so each set needs its restore; the destructor does it even if
    // OpenUrl throws.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    OpenUrl(target);
}

void TZelURLlabel::mouseReleaseEvent(QMouseEvent *aEvent) {
    QLabel::mouseReleaseEvent(aEvent);
    // A press dragged off the label before release opens nothing.
    if (aEvent->button() == Qt::LeftButton && rect().contains(aEvent->position().toPoint())) Click();
}

void TZelURLlabel::enterEvent(QEnterEvent *aEvent) {
    QLabel::enterEvent(aEvent);
    // Both values must be read before the changes below, or leaveEvent would put back the hover
    // look.
    m_oldColor = palette().color(QPalette::WindowText);
    m_oldUnderlined = font().underline();
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, m_activeColor);
    setPalette(colours);
    update();
    emit mouseEntered();
}

void TZelURLlabel::leaveEvent(QEvent *aEvent) {
    QLabel::leaveEvent(aEvent);
    unsetCursor();
    QFont f = font();
    f.setUnderline(m_oldUnderlined);
    setFont(f);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, m_oldColor);
    setPalette(colours);
    update();
    emit mouseExited();
}

}  // namespace zel
