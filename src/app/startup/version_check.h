#pragma once
// The start-up check of the published version. The decision is headless; the load is a replaceable
// function so that tests decide what the update server answers.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace zel {

// Per-user setting naming a loopback server ("http://127.0.0.1:8080") that stands in for the update
// server; any other host is ignored so the answer that may stop the program stays authenticated.
// Only builds made for tests honour it (build option ZEL_UPDATE_SERVER_OVERRIDE).
inline constexpr const char *kUpdateServerOverrideKey = "UpdateServerOverride";

// Compares two versions made of dot-separated whole numbers ("10.0", "9.9.1"; missing parts count as 0).
// Negative, zero or positive as a is lower, equal or higher; nullopt when either is not such a number.
std::optional<int> CompareVersions(const QString &a, const QString &b);

// The text of the element "Latest" under the document element; nullopt when the document does not parse
// or has no such element.
std::optional<QString> PublishedVersion(const QByteArray &aDocument);

// Address of the version file with aNonce in the query, from the build settings or the loopback override.
QUrl VersionFileUrl(int aNonce);

struct VersionLoadLimits {
    std::chrono::milliseconds timeout{10000};
    qint64 maxBytes = 64 * 1024;
};

// Body of the answer, or nullopt on any failure: no answer, an HTTP or TLS error, the time limit, an answer
// over the size limit. Certificates are checked; redirects never go from HTTPS to HTTP. Blocks the caller
// while it runs its own event loop.
std::optional<QByteArray> LoadVersionFile(const QUrl &aUrl, const VersionLoadLimits &aLimits = {});

using VersionFileLoader = std::function<std::optional<QByteArray>(const QUrl &)>;

// False only when the system says the machine has no network; when it cannot tell, the load decides.
bool IsOnline();

// The whole check. Online: loads the version file and stops the program (false) when the published
// version is newer than aOwnVersion; any failure shows the time-out message and start-up goes on.
// Offline: asks whether to go on. Returns true when start-up goes on.
bool CheckLatestVersion(bool aOnline, const VersionFileLoader &aLoader, const QString &aOwnVersion);
// The same with the build's own version, the network loader and the machine's online state.
bool CheckLatestVersion();

}  // namespace zel
