#include "app/appmenus.h"

#include "app/aboutdialog.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/undorecorder.h"
#include "device/codecsession.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QDialog>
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
    QMenu* menu = window->menuBar()->addMenu(tr("Language"));
    menu->setObjectName(QStringLiteral("menu_LANGUAGE"));
    auto* group = new QActionGroup(menu);
    const UiLanguage current = languageFromText(readStringSetting(SettingsKeys::kLanguage));
    // Each language is named in itself, so that it can be found whatever the window shows.
    const struct {
        UiLanguage language;
        QString text;
        QString objectName;
    } entries[] = {
        { UiLanguage::System, tr("System"), QStringLiteral("action_language_system") },
        { UiLanguage::English, QStringLiteral("English"), QStringLiteral("action_language_en") },
        { UiLanguage::Chinese, QStringLiteral("中文"), QStringLiteral("action_language_zh_CN") },
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(entry.text);
        action->setObjectName(entry.objectName);
        action->setCheckable(true);
        action->setChecked(entry.language == current);
        group->addAction(action);
        const UiLanguage language = entry.language;
        QObject::connect(action, &QAction::triggered, window, [window, language] {
            writeStringSetting(SettingsKeys::kLanguage, languageText(language));
            window->statusBar()->showMessage(tr("The language changes at the next start of the program."));
        });
    }
}

void AppMenus::addHelpMenu(QMainWindow* window)
{
    QMenu* menu = window->menuBar()->addMenu(tr("Help"));
    menu->setObjectName(QStringLiteral("menu_HELP"));
    QAction* about = menu->addAction(tr("About velmo EQ Korvi..."));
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

void AppMenus::addEditMenu(QMainWindow* window, CodecSession& session, QMenu* before)
{
    auto* stack = new QUndoStack(window);
    new UndoRecorder(session, *stack, window);
    // Undo and redo write to the device: not while the whole image is on its way. The group's
    // actions are off while it has no active stack.
    auto* group = new QUndoGroup(window);
    group->addStack(stack);
    group->setActiveStack(stack);
    // File, Edit, then the rest.
    auto* edit = new QMenu(WindowText::tr("Edit"), window);
    window->menuBar()->insertMenu(before->menuAction(), edit);
    edit->setObjectName(QStringLiteral("menu_EDIT"));
    QAction* undo = group->createUndoAction(window, WindowText::tr("Undo"));
    undo->setObjectName(QStringLiteral("action_undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = group->createRedoAction(window, WindowText::tr("Redo"));
    redo->setObjectName(QStringLiteral("action_redo"));
    redo->setShortcuts({ QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo });
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction* history = edit->addAction(WindowText::tr("History..."));
    history->setObjectName(QStringLiteral("action_history"));
    QObject::connect(history, &QAction::triggered, window, [window, stack] {
        auto* dialog = window->findChild<QDialog*>(QStringLiteral("dialog_HISTORY"));
        if (!dialog) {
            dialog = new QDialog(window);
            dialog->setObjectName(QStringLiteral("dialog_HISTORY"));
            dialog->setWindowTitle(WindowText::tr("Edit history"));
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
