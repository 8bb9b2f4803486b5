// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/language.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

class CodecSession;
class QMainWindow;
class QMenu;

// The window's Edit, Language and Help menus and the keyboard shortcuts of its device bar. Kept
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
    // Edit → Undo, Redo, History...: the session's edits as undo steps, before `before`.
    static void addEditMenu(QMainWindow* window, CodecSession& session, QMenu* before);
    // Undo and Redo made again (their texts are fixed when made), and the menu's texts.
    static void makeUndoActions(QMainWindow* window);
    static void retranslateEditMenu(QMainWindow* window);
    // Redo's keys: Ctrl+Shift+Z and Ctrl+Y.
    static QList<QKeySequence> redoKeys();
    static QString languageName(UiLanguage language); // in itself: "English", "中文"
    // Help → About.
    static void addHelpMenu(QMainWindow* window);
};
