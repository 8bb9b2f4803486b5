#include "appmenus.h"

#include "aboutdialog.h"
#include "language.h"
#include "retranslate.h"
#include "settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

std::vector<AppMenus::Shortcut> AppMenus::deviceBarShortcuts()
{
    return {
        { QStringLiteral("pushButton_REFRESH"), QKeySequence(Qt::Key_F5) },
        { QStringLiteral("pushButton_OPEN"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O) },
        { QStringLiteral("pushButton_SYNC"), QKeySequence(Qt::CTRL | Qt::Key_R) },
        { QStringLiteral("pushButton_DOWNLOAD"), QKeySequence(Qt::CTRL | Qt::Key_D) },
        { QStringLiteral("pushButton_SAVE"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F) },
    };
}

void AppMenus::applyDeviceBarShortcuts(QMainWindow* window)
{
    for (const Shortcut& s : deviceBarShortcuts()) {
        auto* button = window->findChild<QAbstractButton*>(s.objectName);
        if (!button)
            continue;
        button->setShortcut(s.keys);
        const QString keys = s.keys.toString(QKeySequence::NativeText);
        button->setToolTip(button->toolTip().isEmpty() ? keys : tr("%1 (%2)").arg(button->toolTip(), keys));
    }
}

void AppMenus::addLanguageMenu(QMainWindow* window)
{
    QMenu* menu = window->menuBar()->addMenu(QString());
    menu->setObjectName(QStringLiteral("menu_LANGUAGE"));
    auto* group = new QActionGroup(menu);
    const UiLanguage current = languageFromText(readStringSetting(SettingsKeys::kLanguage));
    // Each language is named in itself, so that it can be found whatever the window shows.
    const struct {
        UiLanguage language;
        QString text;
        QString objectName;
    } entries[] = {
        { UiLanguage::System, QString(), QStringLiteral("action_language_system") },
        { UiLanguage::English, QStringLiteral("English"), QStringLiteral("action_language_en") },
        { UiLanguage::Chinese, QStringLiteral("中文"), QStringLiteral("action_language_zh_CN") },
    };
    QAction* system = nullptr;
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(entry.text);
        action->setObjectName(entry.objectName);
        action->setCheckable(true);
        action->setChecked(entry.language == current);
        group->addAction(action);
        if (entry.language == UiLanguage::System)
            system = action;
        const UiLanguage language = entry.language;
        QObject::connect(action, &QAction::triggered, window, [window, language] {
            writeStringSetting(SettingsKeys::kLanguage, languageText(language));
            // Every window and dialog takes the new language at once.
            applyLanguage(language);
            window->statusBar()->showMessage(tr("The window now speaks %1.").arg(languageName(shownLanguage(language, QLocale::system()))));
        });
    }
    Retranslate::bind(menu, [menu, system] {
        menu->setTitle(tr("Language"));
        system->setText(tr("System"));
    });
}

QString AppMenus::languageName(UiLanguage language)
{
    return language == UiLanguage::Chinese ? QStringLiteral("中文") : QStringLiteral("English");
}

void AppMenus::addHelpMenu(QMainWindow* window)
{
    QMenu* menu = window->menuBar()->addMenu(QString());
    menu->setObjectName(QStringLiteral("menu_HELP"));
    QAction* about = menu->addAction(QString());
    Retranslate::bind(menu, [menu, about] {
        menu->setTitle(tr("Help"));
        about->setText(tr("About velmo EQ Korvi..."));
    });
    about->setObjectName(QStringLiteral("action_about"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, window, [window] {
        auto* dialog = window->findChild<AboutDialog*>();
        if (!dialog)
            dialog = new AboutDialog(window);
        dialog->show();
        dialog->raise();
    });
}
