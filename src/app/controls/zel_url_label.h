#pragma once
// A label that looks like a link; a click starts a new mail to the support address (or opens a web
// address) in the desktop's default program.

#include <QColor>
#include <QLabel>
#include <functional>

namespace zel {

enum TAddressType { atEMail, atHTTP };

class TZelURLlabel;
// May change what is opened, or clear aProceed to open nothing.
using TURLBeforeCalling =
    std::function<void(TZelURLlabel *aSender, QString &aAddress, QString &aSubject, QString &aBody, bool &aProceed)>;

// Subject and body text for a mailto address: '"', '?', '&' and '%' become '_', CR "%0D" and LF "%0A".
QString EncodeMailText(const QString &aText);
// "mailto:" address, "?Subject=" and "&Body=" when given; or the web address.
QString LinkTarget(TAddressType aType, const QString &aAddress, const QString &aSubject, const QString &aBody);

class TZelURLlabel : public QLabel {
    Q_OBJECT
public:
    explicit TZelURLlabel(QWidget *aParent = nullptr);

    // The caption when no address was set.
    QString Address() const { return m_address.isEmpty() ? text() : m_address; }
    void SetAddress(const QString &aAddress) { m_address = aAddress; }
    TAddressType AddressType() const { return m_addressType; }
    void SetAddressType(TAddressType aType) { m_addressType = aType; }
    QString EmailSubject() const { return m_emailSubject; }
    void SetEmailSubject(const QString &aSubject) { m_emailSubject = aSubject; }
    QColor ActiveColor() const { return m_activeColor; }
    void SetActiveColor(const QColor &aColor) { m_activeColor = aColor; }
    void SetBeforeCalling(TURLBeforeCalling aHandler) { m_beforeCalling = std::move(aHandler); }

    // With an address: shows it (captioned aCaption, or the address); without: hides the label and aLeader.
    void SetAddressCaption(const QString &aAddress, const QString &aCaption, QLabel *aLeader);

    // What a click does: the label's own click event, then the link.
    void Click();

signals:
    void clicked();
    void mouseEntered();
    void mouseExited();

protected:
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void enterEvent(QEnterEvent *aEvent) override;
    void leaveEvent(QEvent *aEvent) override;

private:
    QString m_address;
    TAddressType m_addressType = atHTTP;
    QString m_emailSubject;
    QColor m_activeColor{255, 0, 0};
    TURLBeforeCalling m_beforeCalling;
    QColor m_oldColor;
    bool m_oldUnderlined = false;
};

}  // namespace zel
