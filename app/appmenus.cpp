// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appmenus.h"

#include "app/aboutdialog.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/undorecorder.h"
#include "common/retranslate.h"
#include "device/codecsession.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>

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
            window->statusBar()->showMessage(
                tr("The window now speaks %1.").arg(languageName(shownLanguage(language, QLocale::system()))));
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

namespace
{
// The Edit menu's texts are the window's: they keep the translation context of its form.
struct WindowText {
    Q_DECLARE_TR_FUNCTIONS(XN7720)
};
} // namespace

QList<QKeySequence> AppMenus::redoKeys()
{
    return { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) };
}

namespace
{
// Lets the window's Undo and Redo keys reach its actions while a text field or spin box of
// the window has focus; without it the field takes them for its own one-line undo.
class EditKeysFilter : public QObject
{
public:
    EditKeysFilter(QWidget* window, QList<QKeySequence> keys, QObject* parent)
        : QObject(parent)
        , m_window(window)
        , m_keys(std::move(keys))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()
            || static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(int(key->modifiers()) | key->key());
        for (const QKeySequence& keys : m_keys) {
            if (keys.matches(pressed) == QKeySequence::ExactMatch) {
                event->ignore(); // not the field's: the shortcut goes to the action
                return true;
            }
        }
        return false;
    }

private:
    QWidget* m_window;
    QList<QKeySequence> m_keys;
};
} // namespace

void AppMenus::addEditMenu(QMainWindow* window, CodecSession& session, QMenu* before)
{
    auto* stack = new QUndoStack(window);
    new UndoRecorder(session, *stack, window);
    // Undo and redo write to the device: not while the whole image is on its way. The group's
    // actions are off while it has no active stack.
    auto* group = new QUndoGroup(window);
    group->addStack(stack);
    group->setActiveStack(stack);
    // File, Edit, then the rest. The texts are set by retranslateEditMenu().
    auto* edit = new QMenu(window);
    window->menuBar()->insertMenu(before->menuAction(), edit);
    edit->setObjectName(QStringLiteral("menu_EDIT"));
    makeUndoActions(window);
    // A field with focus would take these keys for its own text: the window's steps come first.
    QList<QKeySequence> editKeys = redoKeys();
    editKeys.prepend(QKeySequence(QKeySequence::Undo));
    qApp->installEventFilter(new EditKeysFilter(window, editKeys, window));
    edit->addSeparator();
    QAction* history = edit->addAction(QString());
    history->setObjectName(QStringLiteral("action_history"));
    QObject::connect(history, &QAction::triggered, window, [window, stack] {
        auto* dialog = window->findChild<QDialog*>(QStringLiteral("dialog_HISTORY"));
        if (!dialog) {
            dialog = new QDialog(window);
            dialog->setObjectName(QStringLiteral("dialog_HISTORY"));
            Retranslate::bind(dialog, [dialog] { dialog->setWindowTitle(WindowText::tr("Edit history")); });
            auto* layout = new QVBoxLayout(dialog);
            layout->addWidget(new QUndoView(stack, dialog));
            dialog->resize(360, 420);
        }
        dialog->show();
        dialog->raise();
    });
    QObject::connect(&session, &CodecSession::transferStarted, group, [group] { group->setActiveStack(nullptr); });
    QObject::connect(
        &session, &CodecSession::transferFinished, group, [group, stack] { group->setActiveStack(stack); });
}

void AppMenus::makeUndoActions(QMainWindow* window)
{
    // Qt's undo actions keep the word they put before the step's name ("Undo Band 1 gain") as
    // it was when they were made: in another language they are made again.
    auto* group = window->findChild<QUndoGroup*>();
    QMenu* edit = window->findChild<QMenu*>(QStringLiteral("menu_EDIT"));
    QAction* before = edit->actions().value(0);
    for (const char* name : { "action_undo", "action_redo" }) {
        if (QAction* old = window->findChild<QAction*>(QLatin1String(name))) {
            before = edit->actions().value(edit->actions().indexOf(old) + 1);
            edit->removeAction(old);
            delete old;
        }
    }
    QAction* undo = group->createUndoAction(window, WindowText::tr("Undo"));
    undo->setObjectName(QStringLiteral("action_undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = group->createRedoAction(window, WindowText::tr("Redo"));
    redo->setObjectName(QStringLiteral("action_redo"));
    redo->setShortcuts(redoKeys());
    edit->insertActions(before, { undo, redo });
}

void AppMenus::retranslateEditMenu(QMainWindow* window)
{
    window->findChild<QMenu*>(QStringLiteral("menu_EDIT"))->setTitle(WindowText::tr("Edit"));
    window->findChild<QAction*>(QStringLiteral("action_history"))->setText(WindowText::tr("History..."));
}
