// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include "app/korviversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <vector>

namespace
{

const QString kVersion = QStringLiteral(KORVI_VERSION_TEXT);
const QString kGroup = QStringLiteral("XN_CONFIG");

QString& path()
{
    static QString p;
    return p;
}

QString fileName()
{
    return QStringLiteral("velmoKorvi_") + kVersion + QStringLiteral(".ini");
}

// "1.0.10" as {1, 0, 10}; empty when the text is not such a version.
std::vector<int> versionParts(const QString& text)
{
    std::vector<int> parts;
    for (const QString& part : text.split(QLatin1Char('.'))) {
        bool ok = false;
        const int n = part.toInt(&ok, 10);
        if (!ok || n < 0)
            return {};
        parts.push_back(n);
    }
    return parts;
}

// The newest file of an earlier version in `folder` ("velmoKorvi_1.0.10.ini" before
// "velmoKorvi_1.0.9.ini"), or empty.
QString earlierVersionFile(const QString& folder)
{
    const std::vector<int> current = versionParts(kVersion);
    std::vector<int> best;
    QString bestName;
    const QString prefix = QStringLiteral("velmoKorvi_");
    const QString suffix = QStringLiteral(".ini");
    const QStringList names = QDir(folder).entryList({ prefix + QLatin1Char('*') + suffix }, QDir::Files);
    for (const QString& name : names) {
        const std::vector<int> version
            = versionParts(name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()));
        if (version.empty() || version >= current || version <= best)
            continue;
        best = version;
        bestName = name;
    }
    return bestName.isEmpty() ? QString() : QDir(folder).filePath(bestName);
}

// The file to use: the one in the working directory when it exists there (as it always was),
// else the one in the configuration folder; the working directory's when there is no folder.
QString chooseFile(bool create)
{
    if (QFileInfo::exists(fileName()))
        return fileName();
    const QString folder = settingsFolder();
    if (folder.isEmpty() || !(create ? QDir().mkpath(folder) : QFileInfo(folder).isDir()))
        return fileName();
    return QDir(folder).filePath(fileName());
}

QVariant readValueFrom(const QString& file, const QString& key)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    const QVariant value = settings.value(key);
    settings.endGroup();
    return value;
}

QVariant readValue(const QString& key)
{
    if (path().isEmpty())
        return {};
    return readValueFrom(path(), key);
}

void writeValue(const QString& key, const QVariant& value)
{
    initSettings();
    QSettings settings(path(), QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(key, value);
    settings.endGroup();
}

} // namespace

QString settingsFolder()
{
    // KORVI_CONFIG_HOME moves the folder on every system (Windows has no XDG_CONFIG_HOME).
    const QString chosen = qEnvironmentVariable("KORVI_CONFIG_HOME");
    const QString base
        = chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : chosen;
    return base.isEmpty() ? QString() : base + QStringLiteral("/velmo-korvi");
}

void initSettings()
{
    path() = chooseFile(true);
    if (QFileInfo::exists(path()))
        return;
    // A new version in the configuration folder starts from the values the last one kept.
    if (path() != fileName()) {
        const QString earlier = earlierVersionFile(QFileInfo(path()).absolutePath());
        if (!earlier.isEmpty() && QFile::copy(earlier, path())) {
            QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            QSettings settings(path(), QSettings::IniFormat);
            settings.beginGroup(kGroup);
            if (!settings.contains(SettingsKeys::kCustomVid))
                settings.setValue(SettingsKeys::kCustomVid, 0);
            return;
        }
    }
    QSettings settings(path(), QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(SettingsKeys::kCustomVid, 0);
    settings.endGroup();
}

QString settingsPath()
{
    return path();
}

int readIntSetting(const QString& key)
{
    // The text is a decimal integer; anything else (such as "0x1234") counts as 0.
    bool ok = false;
    const int value = readValue(key).toString().trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

bool vendorFilterUnderstood(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    bool ok = false;
    const int value = trimmed.toInt(&ok, 10);
    return ok && value >= 0 && value <= 0xFFFF;
}

bool readBoolSetting(const QString& key)
{
    return readValue(key).toBool();
}

QString readStringSetting(const QString& key)
{
    return readValue(key).toString();
}

QString peekStringSetting(const QString& key)
{
    QString file = chooseFile(false);
    if (!QFileInfo::exists(file) && file != fileName())
        file = earlierVersionFile(QFileInfo(file).absolutePath()); // what initSettings() carries over
    if (file.isEmpty() || !QFileInfo::exists(file))
        return QString();
    return readValueFrom(file, key).toString();
}

void writeIntSetting(const QString& key, int value)
{
    writeValue(key, value);
}

void writeBoolSetting(const QString& key, bool value)
{
    writeValue(key, value);
}

void writeStringSetting(const QString& key, const QString& value)
{
    writeValue(key, value);
}
