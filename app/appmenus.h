#pragma once

#include "language.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QString>
#include <vector>

class QMainWindow;

// The window's Language and Help menus and the keyboard shortcuts of its device bar. Kept
// apart from the window so that they find what they need by object name.
class AppMenus
{
    Q_DECLARE_TR_FUNCTIONS(AppMenus)

public:
    struct Shortcut {
        QString objectName;
        QKeySequence keys;
    };
    // The device bar's buttons and their keys. None of them is a standard key of a file or
    // edit action (Ctrl+O, Ctrl+S, Ctrl+Z, ...), which the menus keep for themselves. CLEAR,
    // which erases the flash, has none.
    static std::vector<Shortcut> deviceBarShortcuts();

    // Gives each device-bar button its key and shows the key in the button's tool tip.
    static void applyDeviceBarShortcuts(QMainWindow* window);
    // Language → System / English / 中文; the choice is kept in the settings file and the
    // window and its dialogs switch to it at once, which the status bar says.
    static void addLanguageMenu(QMainWindow* window);
    static QString languageName(UiLanguage language); // in itself: "English", "中文"
    // Help → About.
    static void addHelpMenu(QMainWindow* window);
};
