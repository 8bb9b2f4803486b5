// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The settings store: a few values that outlive a run, kept in an INI file named
// velmoKorvi_<version>.ini, all in the group "XN_CONFIG". A file of that name in the current
// working directory is used as it always was; otherwise the file lives in the user's
// configuration folder (settingsFolder()), where a new version starts from a copy of the newest
// earlier version's file. Each call opens the file, reads or writes one value and closes it.

namespace SettingsKeys
{
inline const QString kCustomVid = QStringLiteral("CustomVID");
}

// The user's configuration folder for the file: velmo-korvi in $KORVI_CONFIG_HOME when that
// is set, else in the system's (~/.config on Linux, following XDG_CONFIG_HOME;
// %LOCALAPPDATA% on Windows); empty when the system names none.
QString settingsFolder();
// Chooses the file and creates it when it does not exist: a copy of an earlier version's file
// in the configuration folder, else one with "CustomVID" = 0. Without a usable configuration
// folder the file goes to the working directory.
void initSettings();
// The path built by initSettings(); empty before the first call.
QString settingsPath();

int readIntSetting(const QString& key); // 0 when missing or not a decimal integer
bool readBoolSetting(const QString& key); // false when missing
QString readStringSetting(const QString& key); // empty when missing
// Reads a value from the file initSettings() would use, before it runs and without creating
// the file: what the program needs before its window exists (the language). Empty when the
// file or the key is missing.
QString peekStringSetting(const QString& key);

// Whether the "CustomVID" text says what the user meant: unset (missing or blank), or a
// decimal integer from 0 to 65535. Junk (also "0x1234"), a negative number and one above
// 0xFFFF are not understood; REFRESH still reads them by readIntSetting's rule (junk as 0,
// only the low 16 bits of a number) and says so in the status bar.
bool vendorFilterUnderstood(const QString& text);

void writeIntSetting(const QString& key, int value);
void writeBoolSetting(const QString& key, bool value);
void writeStringSetting(const QString& key, const QString& value);
