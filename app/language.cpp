// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include "common/retranslate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

static void initTranslationResources()
{
    // The .qm files live in a static library: reference them so they are linked in.
    Q_INIT_RESOURCE(translations);
}

namespace
{
const QString kEnglish = QStringLiteral("en");
const QString kChinese = QStringLiteral("zh_CN");
} // namespace

UiLanguage languageFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t == kEnglish)
        return UiLanguage::English;
    if (t == kChinese)
        return UiLanguage::Chinese;
    return UiLanguage::System;
}

QString languageText(UiLanguage language)
{
    switch (language) {
    case UiLanguage::English:
        return kEnglish;
    case UiLanguage::Chinese:
        return kChinese;
    case UiLanguage::System:
        break;
    }
    return QString();
}

UiLanguage shownLanguage(UiLanguage choice, const QLocale& system)
{
    if (choice != UiLanguage::System)
        return choice;
    return system.language() == QLocale::Chinese ? UiLanguage::Chinese : UiLanguage::English;
}

QString translationFile(UiLanguage shown)
{
    return shown == UiLanguage::Chinese ? QStringLiteral(":/i18n/korvi_zh_CN.qm")
                                        : QStringLiteral(":/i18n/korvi_en.qm");
}

bool installTranslation(QTranslator& translator, UiLanguage choice, const QLocale& system)
{
    initTranslationResources();
    if (!translator.load(translationFile(shownLanguage(choice, system))))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

QString qtTranslationFolder()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

namespace
{
// A program that carries Qt with it (the Windows packages) keeps Qt's catalogues in the
// translations folder beside it; an installed Qt (Debian's) keeps them in its own folder.
bool loadQtCatalogue(QTranslator& translator, const QString& name)
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    return translator.load(name, beside) || translator.load(name, qtTranslationFolder());
}
} // namespace

bool installQtTranslation(QTranslator& translator, UiLanguage choice, const QLocale& system)
{
    // Qt's own texts are English: only Chinese needs its catalogue (Debian's qttranslations).
    if (shownLanguage(choice, system) != UiLanguage::Chinese)
        return false;
    if (!loadQtCatalogue(translator, QStringLiteral("qtbase_zh_CN")))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

UiLanguage applyLanguage(UiLanguage choice, const QLocale& system)
{
    QCoreApplication* app = QCoreApplication::instance();
    const auto find = [app](const QString& name) {
        auto* translator = app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly);
        if (!translator) {
            translator = new QTranslator(app);
            translator->setObjectName(name);
        }
        return translator;
    };
    QTranslator* own = find(QStringLiteral("korvi_translator"));
    QTranslator* qt = find(QStringLiteral("korvi_qt_translator"));
    // Removing and installing each sends every widget a LanguageChange; the widgets then
    // retranslate themselves.
    QCoreApplication::removeTranslator(qt);
    QCoreApplication::removeTranslator(own);
    installQtTranslation(*qt, choice, system);
    installTranslation(*own, choice, system);
    Retranslate::languageChanged();
    return shownLanguage(choice, system);
}
