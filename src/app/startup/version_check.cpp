/*
 * Finds out whether a newer version has been published and tells start-up whether to go on.
 * CheckLatestVersion builds the address, has the loader fetch the file, takes the version out of
 * the XML and compares it with the program's own. Each stage hands on an empty optional when it
 * fails, so the failures meet in one branch that lets the program continue. Only a readable,
 * higher version, or a refusal of the offline question, stops it.
 */
#include "app/startup/version_check.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <pugixml.hpp>

#include "core/values/messages.h"
#include "zel_build_config.h"

namespace zel {

namespace {

// Whole numbers compared as digit strings, so no part can overflow.
int compareNumberParts(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == u'0') a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0') b = b.mid(1);
    // With leading zeros gone, the longer string is the larger number, so "9" is below "10"; at
    // equal length, text order is number order. The loops above keep the last digit, so "000"
    // becomes "0".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Surrounding white space is allowed, as an XML text may carry line breaks; an empty text, "10."
// or "1.0b" is refused.
std::optional<QStringList> versionParts(const QString &aVersion) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    const QString text = aVersion.trimmed();
    if (!pattern.match(text).hasMatch()) return std::nullopt;
    return text.split(u'.');
}

// The name is tested first because QHostAddress only parses literal addresses and does no lookup.
bool isLoopbackHost(const QString &aHost) {
    if (aHost.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(aHost);
    return !address.isNull() && address.isLoopback();
}

QString serverBase() {
    const QString overrideText = build::kHonourUpdateServerOverride
                                     ? QSettings().value(QLatin1String(kUpdateServerOverrideKey)).toString()
                                     : QString();
    if (!overrideText.isEmpty()) {
        const QUrl server(overrideText);
        if (server.isValid() && (server.scheme() == u"http" || server.scheme() == u"https") &&
            isLoopbackHost(server.host()))
            return server.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                   QUrl::StripTrailingSlash);
    }
    return QString::fromUtf8(build::kUpdateScheme) + QStringLiteral("://") + QString::fromUtf8(build::kUpdateHost);
}

const QString kTimeoutMessage = QStringLiteral(
    "Internet connection timeout, Zelvana will not be able to check if you are using the latest version!");

}  // namespace

std::optional<int> CompareVersions(const QString &a, const QString &b) {
    const auto left = versionParts(a);
    const auto right = versionParts(b);
    if (!left || !right) return std::nullopt;
    const qsizetype count = std::max(left->size(), right->size());
    // The first differing part decides: "10.0" against "9.9.1" ends at 10 over 9, while "9.9" and
    // "9.9.0" run to the end and are equal.
    for (qsizetype i = 0; i < count; ++i) {
        const QString l = i < left->size() ? left->at(i) : QStringLiteral("0");
        const QString r = i < right->size() ? right->at(i) : QStringLiteral("0");
        if (const int c = compareNumberParts(l, r); c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

std::optional<QString> PublishedVersion(const QByteArray &aDocument) {
    pugi::xml_document doc;
    if (!doc.load_buffer(aDocument.constData(), static_cast<size_t>(aDocument.size()))) return std::nullopt;
    const pugi::xml_node latest = doc.document_element().child("Latest");
    if (!latest) return std::nullopt;
    // An empty element gives an empty string rather than nullopt; CompareVersions then refuses it.
    return QString::fromUtf8(latest.text().get());
}

QUrl VersionFileUrl(int aNonce) {
    // The number is appended directly, so the path setting must end exactly where it belongs.
    return QUrl(serverBase() + QString::fromUtf8(build::kUpdatePath) + QString::number(aNonce));
}

std::optional<QByteArray> LoadVersionFile(const QUrl &aUrl, const VersionLoadLimits &aLimits) {
    QNetworkAccessManager manager;
    QNetworkRequest request(aUrl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(aLimits.timeout.count()));

    QNetworkReply *reply = manager.get(request);
    // Without a bound the reply buffers whatever a fast server streams between two turns of the loop;
    // what arrives is taken as it comes and the load ends as soon as it is over the limit.
    reply->setReadBufferSize(aLimits.maxBytes + 1);
    bool tooLarge = false;
    QByteArray data;
    const auto take = [&] {
        if (tooLarge) return;
        // Reading up to one byte past the limit tells a full answer from one that is too long:
        // 65536 bytes pass, 65537 do not. A declared length over the limit ends the load before
        // the body arrives; a missing one reads as 0.
        data += reply->read(aLimits.maxBytes + 1 - data.size());
        if (data.size() > aLimits.maxBytes || reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > aLimits.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout only counts silence; this bounds the whole load.
    QTimer deadline;
    deadline.setSingleShot(true);
    // Aborting also finishes the reply, which ends the loop below, and leaves an error that keeps
    // the body empty.
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(aLimits.timeout);
    // A reply that has already finished would not quit the loop again. User input is held back
    // meanwhile, while timers and network events still run.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    std::optional<QByteArray> body;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!tooLarge && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        // Fetches what is still buffered in the reply; this can itself pass the limit, so the flag
        // is tested again.
        take();
        if (!tooLarge) body = std::move(data);
    }
    // Deleted before the locals that its connections refer to go out of scope.
    delete reply;
    return body;
}

bool IsOnline() {
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability)) return true;
    // A network that reaches only local machines still counts as online; the load then shows
    // whether the server answers.
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

bool CheckLatestVersion(bool aOnline, const VersionFileLoader &aLoader, const QString &aOwnVersion) {
    if (!aOnline)
        return ConfirmBoxNoCaption(QStringLiteral("You are working offline, please connect to the internet to allow "
                                                  "Zelvana to check if you are using the latest version.") +
                                   u'\n' + QStringLiteral("Are you sure you want to continue?"));

    // Gives 1000 to 4999, so the number has four digits in each case.
    const int nonce = 1000 + static_cast<int>(QRandomGenerator::global()->bounded(4000));
    const std::optional<QByteArray> answer = aLoader(VersionFileUrl(nonce));
    const std::optional<QString> published = answer ? PublishedVersion(*answer) : std::nullopt;
    const std::optional<int> order = published ? CompareVersions(aOwnVersion, *published) : std::nullopt;
    if (!order) {
        ShowAppMessage(kTimeoutMessage);
        return true;
    }
    // The own version is the left operand: own "9.9" against published "10.0" gives -1 and stops,
    // while an own version that is equal or higher goes on.
    if (*order < 0) {
        ShowAppMessage(QStringLiteral("You are not runing the latest version of Zelvana ") + published->trimmed() +
                       u'\n' + QStringLiteral("Please download the latest version from our website to be able to continue."));
        return false;
    }
    return true;
}

bool CheckLatestVersion() {
    // The lambda supplies the default limits, which a function object made from LoadVersionFile
    // itself could not.
    return CheckLatestVersion(IsOnline(), [](const QUrl &url) { return LoadVersionFile(url); },
                              QString::fromUtf8(build::kVersion));
}

}  // namespace zel
