// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

// The window's language. The program's own texts are Chinese and English mixed. Chinese shows
// them as written, with Chinese for the texts added in English; English translates the
// Chinese ones. The user's choice lives in the settings file ("Language": "en", "zh_CN";
// missing or anything else follows the system) and takes effect at once: every window and
// dialog retranslates itself on LanguageChange.
enum class UiLanguage { System, English, Chinese };

namespace SettingsKeys
{
inline const QString kLanguage = QStringLiteral("Language");
}

UiLanguage languageFromText(const QString& text);
QString languageText(UiLanguage language); // "" for System
// The language shown for a choice: System becomes Chinese for every Chinese locale
// (simplified or traditional, any territory) and English for all others.
UiLanguage shownLanguage(UiLanguage choice, const QLocale& system);
// The compiled translation for a shown language (English or Chinese), in the resources.
QString translationFile(UiLanguage shown);

// Loads the translation for the choice into the translator and installs it in the running
// application. False (and nothing installed) when the file cannot be loaded.
bool installTranslation(QTranslator& translator, UiLanguage choice, const QLocale& system = QLocale::system());

// Where Qt's own translations are installed (Debian: qttranslations5-l10n, qt6-translations-l10n).
QString qtTranslationFolder();
// Loads Qt's Chinese texts (standard dialogs and buttons: "Cancel", "Look in", ...) when the
// choice shows Chinese, and installs them. False when English is shown or the file is missing.
bool installQtTranslation(QTranslator& translator, UiLanguage choice, const QLocale& system = QLocale::system());
// Switches the running application to the choice: the program's and Qt's translators (kept by
// the application object) are replaced, so every widget gets a LanguageChange. Returns the
// language now shown.
UiLanguage applyLanguage(UiLanguage choice, const QLocale& system = QLocale::system());
