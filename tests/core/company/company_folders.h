#pragma once
// Company folders on disk for the tests of the data root, the company list and the system object.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>

#include "core/company/company.h"

namespace zel::test {

inline void writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A company folder: <parent>/<code>/<code>.XML with the marker among other lines.
inline QString makeCompany(const QString &parent, const QString &code, const QByteArray &eol = "\r\n") {
    const QString folder = parent + QLatin1Char('/') + code;
    writeFile(folder + QLatin1Char('/') + code + QStringLiteral(".XML"),
              "<?xml?>" + eol + kCompanyDefinitionMarker + eol + "<CODE>" + code.toUtf8() + "</CODE>" + eol);
    return folder;
}

inline QString dataPathSetting() {
    return QSettings(QStringLiteral("Hestrane Software"), QStringLiteral("Zelvana")).value("DataPath").toString();
}

inline bool hasDataPathSetting() {
    return QSettings(QStringLiteral("Hestrane Software"), QStringLiteral("Zelvana")).contains("DataPath");
}

inline void setDataPathSetting(const QString &value) {
    QSettings s(QStringLiteral("Hestrane Software"), QStringLiteral("Zelvana"));
    s.setValue("DataPath", value);
    s.sync();
}

// No "DataPath" and no default data root in the private home.
inline void resetDataRoot() {
    QSettings s(QStringLiteral("Hestrane Software"), QStringLiteral("Zelvana"));
    s.remove("DataPath");
    s.sync();
    QDir(QDir::homePath() + QStringLiteral("/Zelvana")).removeRecursively();
}

}  // namespace zel::test
