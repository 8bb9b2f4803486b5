#include "app/language.h"

#include <QCoreApplication>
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
