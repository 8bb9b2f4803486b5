#include "app/settings.h"

#include "app/korviversion.h"

#include <QFileInfo>
#include <QSettings>
#include <QVariant>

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

void initSettings()
{
    path() = fileName();
    if (QFileInfo::exists(path()))
        return;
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
    if (!QFileInfo::exists(fileName()))
        return QString();
    return readValueFrom(fileName(), key).toString();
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
