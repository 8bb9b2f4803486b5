/*
 * Main window: it joins one CodecSession to five pages in a scrolling stack, to a status bar
 * showing transfers and what the device lacks, to an undo menu, a traffic log, a hotplug monitor
 * and compare views. Only the volume page is built in the constructor; the others are built on the
 * first paint, after a timer once the window is shown, or on the first page button click,
 * whichever comes first. Session signals drive the rest: changed words repaint the page on show,
 * transfers lock the pages' input, and finished commands and transfers report in the status bar.
 * Closing the device or quitting passes through guardUnsaved, which can defer the close until a
 * SAVE or a DOWNLOAD has ended. Read-backs of the device's words wait in a queue served in order,
 * and each one ends in a verification or a compare view.
 */
#include "xn7720.h"
#include "ui_xn7720.h"

#include "appmenus.h"
#include "codecsession.h"
#include "compareview.h"
#include "config.h"
#include "drcmodule.h"
#include "eqmodule.h"
#include "filemenu.h"
#include "hotplugmonitor.h"
#include "pageescapefilter.h"
#include "presetactions.h"
#include "prompts.h"
#include "reg.h"
#include "settings.h"
#include "trafficdock.h"
#include "trafficlogmodel.h"
#include "undorecorder.h"
#include "volume.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this free static function.
static void initResources()
{
    // The resources live in a static library: reference them so they are linked in.
    Q_INIT_RESOURCE(resources);
}

namespace
{
// The button's two texts, as the form's own text is translated.
QString openText()
{
    // The OPEN button's text is compared with this text to tell whether a click opens or closes.
    return XN7720::tr("OPEN");
}
QString closeText()
{
    return XN7720::tr("CLOSE");
}
} // namespace

// The order of steps matters: the scroll area goes in while the stack is empty, the session's
// backends exist before a page or the hotplug monitor uses it, and the traffic model exists before
// connectSession connects to it.
XN7720::XN7720(CodecSession& session, QWidget* parent, PageBuild build)
    : QMainWindow(parent)
    , ui(new Ui::XN7720)
    , m_session(session)
{
    initResources();
    ui->setupUi(this);
    putPagesInScrollArea();
    initSettings();
    m_session.initBackends();

    // The page on show first: its one gain write comes before anything the other pages store.
    m_escapeFilter = new PageEscapeFilter(this);
    m_volume = new VOLUME(m_session, this);
    addPage(m_volume);
    ui->stackedWidget->setCurrentIndex(0);
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &XN7720::sizeStackToCurrentPage);
    // Otherwise the remaining pages wait for event(), showEvent() or TabClick().
    if (build == PageBuild::AllAtOnce)
        buildHiddenPages();
    // Listed in the same order as the pages are added, so a button's index in this array is its
    // page's index in the stack.
    m_pageButtons
        = { ui->toolButton_VOLUME, ui->toolButton_EQ, ui->toolButton_DRC, ui->toolButton_REG, ui->toolButton_CONFIG };
    for (QToolButton* button : m_pageButtons)
        connect(button, &QToolButton::clicked, this, &XN7720::TabClick);
    ui->toolButton_VOLUME->setChecked(true);
    fillStatusBar();

    // The traffic log records from the start and is shown from the View menu.
    m_trafficModel = new TrafficLogModel(this);
    m_trafficDock = new TrafficDock(m_trafficModel, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_trafficDock);
    m_trafficDock->hide();
    QAction* showTraffic = m_trafficDock->toggleViewAction();
    showTraffic->setObjectName(QStringLiteral("action_traffic_log"));
    ui->menu_VIEW->addAction(showTraffic);

    // Created but not started here: startHotplugMonitor() starts its polling.
    m_hotplug = new HotplugMonitor(this);
    m_hotplug->setObjectName(QStringLiteral("hotplugMonitor"));
    connect(m_hotplug, &HotplugMonitor::devicesChanged, this, &XN7720::onDevicesChanged);

    connectSession();
    buildEditMenu();
    // Runs after fillStatusBar(), whose labels and button it shows or hides.
    updateDeviceState();
    new PresetActions(m_session, this, ui->menu_FILE, menuBar());
    AppMenus::addLanguageMenu(this);
    AppMenus::addHelpMenu(this);
    AppMenus::applyDeviceBarShortcuts(this);
    // Last: every control built so far takes the style sheet's look in one pass.
    applyStyleSheet();
}

void XN7720::addPage(QWidget* page)
{
    ui->stackedWidget->addWidget(page);
    fitPageToSmallScreens(page);
    // Every page gets the escape filter and, for a form laid out by absolute positions, a recorded
    // minimum size.
    page->installEventFilter(m_escapeFilter);
}

void XN7720::buildHiddenPages()
{
    // Safe to call more than once: a queued call, the show timer and a page button click may all
    // arrive, and only the first builds.
    if (m_eq)
        return;
    // What these pages put into the image while they are built (the equalizer's defaults) is
    // no change to the page on show.
    m_buildingPages = true;
    m_eq = new EqModule(m_session, this);
    addPage(m_eq);
    m_drc = new DrcModule(m_session, this);
    addPage(m_drc);
    m_reg = new REG(m_session, this);
    addPage(m_reg);
    m_config = new Config(m_session, this);
    addPage(m_config);
    m_buildingPages = false;
    emit pagesComplete();
}

bool XN7720::pagesAreComplete() const
{
    // The equalizer page is the first one buildHiddenPages creates, so its pointer stands for all
    // four.
    return m_eq != nullptr;
}

bool XN7720::event(QEvent* event)
{
    // The window's first paint opens the pass that draws the page on show; the other pages
    // are built once that picture is out, before anything else waits in the queue.
    if (event->type() == QEvent::Paint && !m_eq && !m_pageBuildQueued) {
        m_pageBuildQueued = true;
        // A queued call runs only after this paint event has been handled and its picture is out.
        QMetaObject::invokeMethod(this, &XN7720::buildHiddenPages, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void XN7720::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window shown but never painted (minimised, covered) still gets all its pages.
    if (!m_eq)
        QTimer::singleShot(kPageBuildFallbackMs, this, &XN7720::buildHiddenPages);
}

namespace
{
// A form laid out by absolute positions has no minimum size of its own: the extent of its
// controls, so a scroll area shows scroll bars instead of cutting them off.
QSize extentOfContents(const QWidget* form)
{
    constexpr int kMargin = 5; // px right of and below the last control
    const QRect contents = form->childrenRect();
    // QRect::right() is left + width - 1, hence the + 1: controls spanning x 10 to 309 and y 20 to
    // 219 give a size of 315 by 225.
    return contents.isValid() ? QSize(contents.right() + 1 + kMargin, contents.bottom() + 1 + kMargin) : QSize(0, 0);
}
} // namespace

void XN7720::fitPageToSmallScreens(QWidget* page)
{
    // A top-level page's minimum is only recorded, and sizeStackToCurrentPage applies it while
    // that page is on show; the pages of inner stacks get their minimum at once.
    if (!page->layout())
        m_pageMinimum.insert(page, extentOfContents(page));
    for (QStackedWidget* inner : page->findChildren<QStackedWidget*>()) {
        for (int k = 0; k < inner->count(); ++k) {
            if (!inner->widget(k)->layout())
                inner->widget(k)->setMinimumSize(extentOfContents(inner->widget(k)));
        }
    }
    // Keeps the stack's size in step with the page on show now that another page is in it.
    sizeStackToCurrentPage(ui->stackedWidget->currentIndex());
}

void XN7720::sizeStackToCurrentPage(int current)
{
    // The stack asks for the size of the page on show only, so a small page does not scroll
    // to the extent of a large one: the pages not on show ask for nothing.
    for (int i = 0; i < ui->stackedWidget->count(); ++i) {
        QWidget* page = ui->stackedWidget->widget(i);
        // With Ignored, a page not on show adds nothing to the stack's size hint; its minimum is
        // cleared for the same reason.
        const auto policy = i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        page->setSizePolicy(policy, policy);
        page->setMinimumSize(i == current ? m_pageMinimum.value(page, QSize(0, 0)) : QSize(0, 0));
    }
}

void XN7720::putPagesInScrollArea()
{
    // On a screen smaller than a page, the page area scrolls and the window still fits. Done
    // while the stack is empty: moving it with the pages in it would restyle every control.
    auto* scroll = new QScrollArea(ui->centralwidget);
    scroll->setObjectName(QStringLiteral("scrollArea_pages"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // replaceWidget returns the layout item that held the stack; deleting that item leaves the
    // stack widget alive for the scroll area to take.
    delete ui->gridLayout->replaceWidget(ui->stackedWidget, scroll);
    scroll->setWidget(ui->stackedWidget);
}

void XN7720::buildEditMenu()
{
    m_undoStack = new QUndoStack(this);
    // The recorder fills m_undoStack with one command per gesture; undoing one writes its words
    // back through the session.
    m_undo = new UndoRecorder(m_session, *m_undoStack, this);
    // Undo and redo write to the device: not while the whole image is on its way. The group's
    // actions are off while it has no active stack.
    auto* group = new QUndoGroup(this);
    group->addStack(m_undoStack);
    group->setActiveStack(m_undoStack);
    // File, Edit, then the rest.
    auto* edit = new QMenu(tr("Edit"), this);
    menuBar()->insertMenu(ui->menu_COMPARE->menuAction(), edit);
    edit->setObjectName(QStringLiteral("menu_EDIT"));
    // Actions made by the group follow its active stack: the text names the step, and they are
    // disabled while no stack is active.
    QAction* undo = group->createUndoAction(this, tr("Undo"));
    undo->setObjectName(QStringLiteral("action_undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = group->createRedoAction(this, tr("Redo"));
    redo->setObjectName(QStringLiteral("action_redo"));
    // Ctrl+Shift+Z is added next to the platform's own redo key.
    redo->setShortcuts({ QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo });
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction* history = edit->addAction(tr("History..."));
    history->setObjectName(QStringLiteral("action_history"));
    connect(history, &QAction::triggered, this, [this] {
        // The history dialog is found by its object name, so it is created once and shown again
        // after that.
        auto* dialog = findChild<QDialog*>(QStringLiteral("dialog_HISTORY"));
        if (!dialog) {
            dialog = new QDialog(this);
            dialog->setObjectName(QStringLiteral("dialog_HISTORY"));
            dialog->setWindowTitle(tr("Edit history"));
            auto* layout = new QVBoxLayout(dialog);
            layout->addWidget(new QUndoView(m_undoStack, dialog));
            dialog->resize(360, 420);
        }
        dialog->show();
        dialog->raise();
    });
    // Detaching the stack disables undo and redo for the length of a transfer; the next line
    // attaches it again once the transfer has ended, whatever its outcome.
    connect(&m_session, &CodecSession::transferStarted, group, [group] { group->setActiveStack(nullptr); });
    connect(&m_session, &CodecSession::transferFinished, group, [this, group] { group->setActiveStack(m_undoStack); });
}

XN7720::~XN7720()
{
    // Stopped before the window's members go, since its thread calls into the session.
    m_hotplug->stop(); // its polling thread enumerates through the session
    delete ui;
}

void XN7720::applyStyleSheet()
{
    QFile file(QStringLiteral(":/blacksoft.css"));
    if (!file.open(QIODevice::ReadOnly))
        return; // Qt's default look, nothing reported
    const QByteArray bytes = file.readAll();
    // The style sheet is cut at its first NUL byte, if it has one, and read as Latin-1.
    const int end = bytes.indexOf('\0');
    qApp->setStyleSheet(QString::fromLatin1(end < 0 ? bytes : bytes.left(end)));
}

void XN7720::fillStatusBar()
{
    ui->statusbar->setSizeGripEnabled(false);
    // SYNC and DOWNLOAD show their progress here, with a way to stop them.
    m_progress = new QProgressBar(this);
    // The range starts at 256 words, and "%v / %m" shows for example "12 / 256";
    // onTransferProgress replaces the maximum with each transfer's own total.
    m_progress->setRange(0, 256);
    m_progress->setMaximumWidth(200);
    m_progress->setFormat(QStringLiteral("%v / %m"));
    m_progress->hide();
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancelTransfer"));
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, &m_session, &CodecSession::cancelTransfer);
    ui->statusbar->addWidget(m_progress);
    ui->statusbar->addWidget(m_cancel);
    // What the device holds compared with the host, left of the three fixed labels.
    m_notInFlash = new QLabel(tr("not in flash"), this);
    m_notInFlash->setObjectName(QStringLiteral("label_NOT_IN_FLASH"));
    m_notInFlash->setToolTip(tr("Edits made since the last SAVE: the device forgets them when it restarts."));
    m_notInFlash->setStyleSheet(QStringLiteral("color: #e0a030;"));
    m_unsent = new QLabel(this);
    m_unsent->setObjectName(QStringLiteral("label_UNSENT"));
    m_unsent->setStyleSheet(QStringLiteral("color: #e05050;"));
    m_resend = new QPushButton(tr("Re-send"), this);
    m_resend->setObjectName(QStringLiteral("pushButton_RESEND"));
    m_resend->setToolTip(tr("Write the words the device did not get again"));
    // Re-send and the unsent label are shown only while updateDeviceState finds unsent words.
    connect(m_resend, &QPushButton::clicked, &m_session, &CodecSession::resendUnsent);
    ui->statusbar->addPermanentWidget(m_notInFlash);
    ui->statusbar->addPermanentWidget(m_unsent);
    ui->statusbar->addPermanentWidget(m_resend);
    // A label holding one space, to keep the fixed labels apart.
    ui->statusbar->addPermanentWidget(new QLabel(QStringLiteral(" "), this));
    auto* link = new QLabel(QStringLiteral("<a href=\"\"></a>"), this);
    link->setFrameStyle(QFrame::Box | QFrame::Sunken);
    link->setOpenExternalLinks(true);
    ui->statusbar->addPermanentWidget(link);
    ui->statusbar->addPermanentWidget(
        new QLabel(QStringLiteral("  ") + QSysInfo::productVersion() + QStringLiteral("  "), this));
}

void XN7720::refreshCurrentPage()
{
    QWidget* page = ui->stackedWidget->currentWidget();
    // Only the page on show reloads from the image; each other page reloads when its button makes
    // it current.
    if (page == m_volume)
        m_volume->loadFromImage();
    else if (page == m_eq)
        m_eq->loadFromImage();
    else if (page == m_drc)
        m_drc->loadFromImage();
    else if (page == m_reg)
        m_reg->loadFromImage();
    else if (page == m_config)
        m_config->loadFromImage();
}

void XN7720::TabClick()
{
    // Builds the other pages first, so that the index taken below exists in the stack.
    buildHiddenPages();
    // The button is found by comparing sender() with each page button; a call without a matching
    // sender leaves the current page as it is.
    const auto button = std::find(m_pageButtons.cbegin(), m_pageButtons.cend(), sender());
    if (button != m_pageButtons.cend())
        ui->stackedWidget->setCurrentIndex(int(button - m_pageButtons.cbegin()));
    refreshCurrentPage();
}

void XN7720::listDevices()
{
    // The combo is emptied first, so a listing that finds nothing leaves it empty.
    ui->comboBox_LIST->clear();
    // Only the low 16 bits of the setting are a vendor id; 0 lists every vendor.
    const auto vendorId = static_cast<uint16_t>(readIntSetting(SettingsKeys::kCustomVid));
    const QString filterText = readStringSetting(SettingsKeys::kCustomVid);
    if (!vendorFilterUnderstood(filterText))
        ui->statusbar->showMessage(
            tr("设置中的 CustomVID \"%1\" 无法识别，按厂商 %2 列出设备（0 为所有厂商）").arg(filterText).arg(vendorId));
    for (const QString& entry : m_session.enumerateDevices(vendorId)) {
        // Each entry is "text|path": the text is shown and the path is kept as the item's data; an
        // entry with no bar uses the whole entry for both.
        const int bar = entry.indexOf(QLatin1Char('|'));
        ui->comboBox_LIST->addItem(entry.left(bar), entry.mid(bar + 1));
    }
}

void XN7720::on_pushButton_REFRESH_clicked()
{
    listDevices();
}

void XN7720::startHotplugMonitor(bool preferUdev)
{
    const auto vendorId = static_cast<uint16_t>(readIntSetting(SettingsKeys::kCustomVid));
    CodecSession* session = &m_session;
    // Runs on the monitor's polling thread; the session's listing takes its backend lock.
    m_hotplug->start(
        [session, vendorId] {
            QVector<QByteArray> entries;
            for (const QString& entry : session->enumerateDevices(vendorId))
                entries << entry.toUtf8();
            return entries;
        },
        preferUdev);
}

void XN7720::onDevicesChanged()
{
    // Kept before listDevices() empties the combo, so the same device can be selected again
    // afterwards.
    const QString selected = ui->comboBox_LIST->currentData(Qt::UserRole).toString();
    listDevices();
    const int lostIndex = m_lostPath.isEmpty() ? -1 : ui->comboBox_LIST->findData(m_lostPath);
    const int selectedIndex = ui->comboBox_LIST->findData(selected);
    // The device that was unplugged comes first, so that one click on OPEN takes it back.
    if (lostIndex >= 0 && !m_session.isOpen())
        ui->comboBox_LIST->setCurrentIndex(lostIndex);
    else if (selectedIndex >= 0)
        ui->comboBox_LIST->setCurrentIndex(selectedIndex);

    // The open device's path is missing from the new listing: it was unplugged, so it is closed
    // and its path kept in m_lostPath.
    if (m_session.isOpen() && ui->comboBox_LIST->findData(m_openPath) < 0) {
        m_lostPath = m_openPath;
        const QString name = m_openName;
        if (m_afterSave == AfterSave::CloseDevice)
            m_afterSave = AfterSave::None; // nothing is left to close; SAVE's failure still shows
        closeDevice();
        ui->statusbar->showMessage(
            tr("The device %1 was unplugged and is closed. Plug it in again and click OPEN.").arg(name));
    } else if (lostIndex >= 0 && !m_session.isOpen()) {
        ui->statusbar->showMessage(
            tr("The device %1 is back: click OPEN to reopen it.").arg(ui->comboBox_LIST->itemText(lostIndex)));
    }
}

void XN7720::on_pushButton_OPEN_clicked()
{
    // The button's text tells the state: OPEN opens the device selected in the list, and CLOSE
    // closes only once guardUnsaved allows it.
    if (ui->pushButton_OPEN->text() == openText()) {
        // The outcome arrives through the session's opened signal, in onOpened.
        m_session.open(ui->comboBox_LIST->currentData(Qt::UserRole).toString());
    } else if (guardUnsaved(AfterSave::CloseDevice)) {
        closeDevice();
    }
}

void XN7720::closeDevice()
{
    m_session.close();
    m_openPath.clear();
    ui->pushButton_OPEN->setText(openText());
    updateDeviceState();
}

// Returns true when the close or quit may go ahead now; false when the user stays, or when it
// waits for a SAVE or for DOWNLOAD to end, after which onCommandFinished or
// finishCloseAfterDownload carries it on.
bool XN7720::guardUnsaved(AfterSave then)
{
    if (m_afterSave != AfterSave::None) {
        ui->statusbar->showMessage(tr("Still saving to flash; please wait."));
        return false;
    }
    if (!guardDownload(then))
        return false;
    if (!m_session.flashOutdated())
        return true;
    if (!m_session.isOpen()) {
        // Edits made with no device to store them: quitting loses them unless asked.
        if (then != AfterSave::Quit)
            return true;
        return Prompts::current().confirm(this, tr("Quit"),
            tr("The configuration holds edits that are in no device's flash. Quit and lose them? (To keep them, "
               "open the device and SAVE, save a preset, or write a program file.)"),
            tr("Quit without saving"));
    }
    QString text = tr("The device holds edits that are not stored in its flash; it forgets them when it restarts.");
    if (m_session.unsentCount() > 0)
        text += QLatin1Char(' ')
            + tr("%n word(s) did not reach the device and are sent again first.", nullptr, m_session.unsentCount());
    const QString title = then == AfterSave::Quit ? tr("Quit") : tr("Close the device");
    switch (Prompts::current().askSave(this, title, text, tr("Save to flash"))) {
    case Prompts::SaveChoice::Discard:
        return true;
    case Prompts::SaveChoice::Cancel:
        return false;
    case Prompts::SaveChoice::Save:
        break;
    }
    // SAVE after the unsent words; the close or quit follows once it succeeded.
    m_afterSave = then;
    m_session.resendUnsent();
    m_session.save();
    ui->statusbar->showMessage(tr("Saving to flash..."));
    return false;
}

bool XN7720::guardDownload(AfterSave then)
{
    if (m_afterDownload != AfterSave::None) {
        ui->statusbar->showMessage(tr("Waiting for DOWNLOAD to end; please wait."));
        return false;
    }
    if (m_session.transfer() != CodecSession::Transfer::WriteAll)
        return true;
    // The progress bar's value is the number of words moved so far, as set by onTransferProgress.
    const int done = m_progress->value();
    const QString title = then == AfterSave::Quit ? tr("Quit") : tr("Close the device");
    const QString text = tr("DOWNLOAD is writing the configuration to the device (%1 of 256 words so far). Stopping "
                            "it leaves the device's RAM with the new words before the word it stops at and its "
                            "earlier words from there on; its flash is unchanged either way.")
                             .arg(done);
    switch (Prompts::current().choose(this, title, text, { tr("Wait for DOWNLOAD"), tr("Stop DOWNLOAD") })) {
    case 0:
        ui->statusbar->showMessage(tr("Waiting for DOWNLOAD to end; please wait."));
        break;
    case 1:
        m_session.cancelTransfer();
        ui->statusbar->showMessage(tr("Stopping DOWNLOAD..."));
        break;
    default:
        return false;
    }
    // Whether the user waits or stops, onTransferFinished picks this up once DOWNLOAD has ended.
    m_afterDownload = then; // carried on once the transfer has ended
    return false;
}

void XN7720::finishCloseAfterDownload(AfterSave then, bool ok, int stoppedAt)
{
    if (!ok) {
        const QString title = then == AfterSave::Quit ? tr("Quit") : tr("Close the device");
        Prompts::current().warning(this, title,
            stoppedAt <= 0
                ? tr("DOWNLOAD stopped before its first word: the device holds its earlier configuration, unchanged.")
                : tr("DOWNLOAD stopped at word %1 of 256: the device's RAM holds the new configuration in words 0 to "
                     "%2 and its earlier one from word %1 on; its flash is unchanged.")
                      .arg(stoppedAt)
                      .arg(stoppedAt - 1));
    }
    // Checked again, because the flash may still be outdated after DOWNLOAD and can call for a
    // save.
    if (!guardUnsaved(then))
        return;
    if (then == AfterSave::CloseDevice) {
        closeDevice();
    } else {
        // Set before close() so closeEvent lets this quit through without asking again.
        m_quitConfirmed = true;
        close();
    }
}

void XN7720::onCommandFinished(int command, bool ok)
{
    // A SAVE asked for by guardUnsaved: the close or quit waiting on it is carried out or given up
    // here.
    if (CodecSession::Command(command) == CodecSession::Command::Save && m_afterSave != AfterSave::None) {
        const AfterSave then = m_afterSave;
        m_afterSave = AfterSave::None;
        if (ok && !m_session.flashOutdated()) {
            ui->statusbar->showMessage(tr("Saved to flash."));
            if (then == AfterSave::CloseDevice) {
                closeDevice();
            } else {
                m_quitConfirmed = true;
                close();
            }
            return;
        }
        // With ok true the SAVE itself worked, but unsent words leave the flash outdated, so the
        // close or quit does not go ahead.
        const QString why = ok ? tr("%n word(s) did not reach the device, so its flash does not hold them.", nullptr,
                                m_session.unsentCount())
                               : tr("SAVE failed: %1").arg(m_lastLinkError);
        const QString text = why + QLatin1Char(' ')
            + (then == AfterSave::Quit ? tr("The program stays open.") : tr("The device stays open."));
        ui->statusbar->showMessage(text);
        Prompts::current().warning(this, tr("Save to flash"), text);
        return;
    }
    // Any other failed SAVE or CLEAR is only reported in the status bar, with the last link error
    // as its reason.
    if (!ok) {
        ui->statusbar->showMessage(CodecSession::Command(command) == CodecSession::Command::Save
                ? tr("SAVE failed: %1").arg(m_lastLinkError)
                : tr("CLEAR failed: %1").arg(m_lastLinkError));
    }
}

void XN7720::closeEvent(QCloseEvent* event)
{
    // Once a quit is confirmed, a later close event passes without the guard.
    if (!m_quitConfirmed && !guardUnsaved(AfterSave::Quit)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void XN7720::on_pushButton_SYNC_clicked()
{
    m_session.readAll();
}

void XN7720::on_pushButton_CLEAR_clicked()
{
    if (!Prompts::current().confirm(this, QStringLiteral("CLEAR"),
            tr("CLEAR erases the configuration stored in the device's flash: from its next restart the device "
               "starts without it. Erase the flash?"),
            tr("Erase flash")))
        return;
    m_session.clear();
}

void XN7720::on_pushButton_SAVE_clicked()
{
    m_session.save();
}

void XN7720::on_pushButton_DOWNLOAD_clicked()
{
    // Over a device whose words the host knows, say how many DOWNLOAD changes.
    int unknown = 0;
    // unknown counts the words never read from the device; changing counts the known words that
    // DOWNLOAD would alter.
    const int changing = m_session.wordsDifferingFromDevice(&unknown);
    // A question is asked only when something would change and the device's words are not all
    // unknown: with 3 changing and 0 unknown it reads "DOWNLOAD changes 3 of the 256 words".
    if (m_session.isOpen() && unknown < RegisterImage::kWordCount && changing + unknown > 0) {
        QString text = tr("DOWNLOAD changes %n of the 256 words on the device.", nullptr, changing);
        if (unknown > 0)
            text += QLatin1Char(' ')
                + tr("%n more word(s) were never read from it and are overwritten too.", nullptr, unknown);
        if (!Prompts::current().confirm(this, QStringLiteral("DOWNLOAD"), text, tr("Download")))
            return;
    }
    // Taken before writeAll() and kept only if the transfer started, so the verification compares
    // against exactly what was sent.
    const RegisterImage::Words sent = m_session.image().words();
    if (m_session.writeAll())
        m_downloadSent = sent; // the words to verify once DOWNLOAD is done
}

void XN7720::connectSession()
{
    connect(&m_session, &CodecSession::opened, this, &XN7720::onOpened);
    connect(&m_session, &CodecSession::deviceStateChanged, this, &XN7720::updateDeviceState);
    connect(&m_session, &CodecSession::closed, this, &XN7720::updateDeviceState);
    // The last reason is kept, and later status messages and warnings quote it.
    connect(&m_session, &CodecSession::linkError, this, [this](const QString& reason) { m_lastLinkError = reason; });
    connect(&m_session, &CodecSession::commandFinished, this,
        [this](CodecSession::Command command, bool ok) { onCommandFinished(int(command), ok); });
    // index is the word the device refused; its value is not shown.
    connect(&m_session, &CodecSession::writeFailed, this, [this](int index, uint32_t) {
        ui->statusbar->showMessage(tr("The device did not take word %1: %2").arg(index).arg(m_lastLinkError));
    });
    connect(&m_session, &CodecSession::deviceWordsRead, this, &XN7720::onDeviceWordsRead);
    connect(&m_session, &CodecSession::reportTraffic, m_trafficModel, &TrafficLogModel::addReport);
    connect(&m_session, &CodecSession::wordsChanged, this, &XN7720::onWordsChanged);
    connect(&m_session, &CodecSession::transferStarted, this,
        [this](CodecSession::Transfer t) { onTransferStarted(int(t)); });
    connect(&m_session, &CodecSession::transferProgress, this,
        [this](CodecSession::Transfer, int done, int total) { onTransferProgress(done, total); });
    connect(&m_session, &CodecSession::transferFinished, this,
        [this](CodecSession::Transfer t, bool ok, bool cancelled, int stoppedAt) {
            onTransferFinished(int(t), ok, cancelled, stoppedAt);
        });
}

void XN7720::onOpened(bool ok, const QString& path, const QString& reason)
{
    if (!ok) {
        // With nothing listed there was nothing to open, and nothing to explain.
        if (path.isEmpty())
            return;
        ui->statusbar->showMessage(tr("OPEN failed: %1").arg(reason));
        Prompts::current().warning(this, QStringLiteral("OPEN"), reason);
        return;
    }
    m_openPath = path;
    const int listed = ui->comboBox_LIST->findData(path);
    // The name shown in the list, or the path when the list does not hold it; it is quoted if the
    // device is later unplugged.
    m_openName = listed >= 0 ? ui->comboBox_LIST->itemText(listed) : path;
    // Once a device is open again, the one unplugged earlier is no longer put first in the list.
    m_lostPath.clear();
    ui->statusbar->showMessage(tr("打开成功"));
    ui->pushButton_OPEN->setText(closeText());
    updateDeviceState();
}

void XN7720::updateDeviceState()
{
    m_notInFlash->setVisible(m_session.flashOutdated());
    const int unsent = m_session.unsentCount();
    m_unsent->setText(tr("%n word(s) not on device", nullptr, unsent));
    m_unsent->setVisible(unsent > 0);
    m_resend->setVisible(unsent > 0);
    // Re-send is offered only while a device is open and no transfer runs.
    m_resend->setEnabled(m_session.isOpen() && !m_session.transferRunning());
}

void XN7720::onWordsChanged(int first, int last, QObject* source)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    // A page's own edit is already on show; anything else (SYNC, an import) repaints the
    // page on show, and only that page.
    if (source != ui->stackedWidget->currentWidget() && !m_buildingPages)
        refreshCurrentPage();
}

void XN7720::onTransferStarted(int transfer)
{
    Q_UNUSED(transfer)
    // The pages are read-only while the whole image moves: their input is held back (the
    // session refuses edits as well). Greying them out would repaint every control twice.
    ui->stackedWidget->installEventFilter(this);
    // Each existing child gets the filter because input goes to the control itself first; a filter
    // on the stack alone would not catch it.
    for (QWidget* w : ui->stackedWidget->findChildren<QWidget*>())
        w->installEventFilter(this);
    ui->stackedWidget->setCursor(Qt::BusyCursor);
    ui->pushButton_SYNC->setEnabled(false);
    ui->pushButton_DOWNLOAD->setEnabled(false);
    m_progress->setValue(0);
    m_progress->show();
    m_cancel->show();
}

bool XN7720::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse, wheel and key events are swallowed only while a transfer runs; everything else, paint
    // included, passes on.
    if (m_session.transferRunning()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void XN7720::onTransferProgress(int done, int total)
{
    // The maximum is set on each call, since a transfer's total need not be 256.
    m_progress->setMaximum(total);
    m_progress->setValue(done);
}

void XN7720::onTransferFinished(int transfer, bool ok, bool cancelled, int stoppedAt)
{
    // Undoes onTransferStarted step by step, for whatever outcome, before anything is reported.
    ui->stackedWidget->removeEventFilter(this);
    for (QWidget* w : ui->stackedWidget->findChildren<QWidget*>())
        w->removeEventFilter(this);
    ui->stackedWidget->unsetCursor();
    ui->pushButton_SYNC->setEnabled(true);
    ui->pushButton_DOWNLOAD->setEnabled(true);
    m_progress->hide();
    m_cancel->hide();
    updateDeviceState();
    const bool download = CodecSession::Transfer(transfer) == CodecSession::Transfer::WriteAll;
    if (download && m_afterDownload != AfterSave::None) {
        // The close or quit asked for meanwhile, once this handler has told what happened.
        const AfterSave then = std::exchange(m_afterDownload, AfterSave::None);
        QTimer::singleShot(0, this, [this, then, ok, stoppedAt] { finishCloseAfterDownload(then, ok, stoppedAt); });
    }
    // The read-back queued here is answered in onDeviceWordsRead, which compares the device's
    // words with the snapshot.
    if (download && ok && m_downloadSent) {
        ui->statusbar->showMessage(tr("DOWNLOAD done; reading the words back to verify them..."));
        readBack({ ReadBack::Purpose::Verify, *m_downloadSent, QString() });
    }
    // The snapshot is dropped at the end of any DOWNLOAD, verified or not.
    if (download)
        m_downloadSent.reset();
    // A successful DOWNLOAD leaves the status bar to the verification, if one was started.
    if (download && ok)
        return;
    if (CodecSession::Transfer(transfer) == CodecSession::Transfer::ReadAll) {
        if (ok)
            ui->statusbar->showMessage(tr("同步成功"));
        else if (cancelled)
            ui->statusbar->showMessage(tr("SYNC cancelled at word %1 of 256; the image is unchanged.").arg(stoppedAt));
        else
            ui->statusbar->showMessage(tr("同步失败"));
        return;
    }
    // Past here only a transfer that did not succeed is reported.
    if (ok)
        return;
    ui->statusbar->showMessage(cancelled
            ? tr("DOWNLOAD cancelled at word %1 of 256: the device now holds a mix of old and new words.")
                  .arg(stoppedAt)
            : tr("DOWNLOAD failed at word %1 of 256: the device now holds a mix of old and new words.").arg(stoppedAt));
}

void XN7720::on_action_export_factory_triggered()
{
    exportProgramFile(this, m_session);
}

void XN7720::on_action_import_factory_triggered()
{
    // The session's change signal repaints the page on show.
    importProgramFile(this, m_session);
}

void XN7720::readBack(ReadBack request)
{
    // Requests are queued: each deviceWordsRead answer goes to the oldest one waiting.
    m_readBacks.push_back(std::move(request));
    m_session.readDeviceWords();
}

void XN7720::onDeviceWordsRead(bool ok, const RegisterImage::Words& words)
{
    // An answer that arrives with no request queued here is ignored.
    if (m_readBacks.empty())
        return;
    // Copied before it is popped, because pop_front destroys the element the reference would name.
    const ReadBack request = m_readBacks.front();
    m_readBacks.pop_front();
    if (!ok) {
        ui->statusbar->showMessage(tr("Reading the device's words back failed: %1").arg(m_lastLinkError));
        return;
    }
    switch (request.purpose) {
    case ReadBack::Purpose::Verify: {
        // Any word that differs between the snapshot sent and the words read back counts as one
        // mismatch.
        const int mismatches = differingWords(request.other, words).size();
        if (mismatches == 0) {
            ui->statusbar->showMessage(tr("DOWNLOAD verified: the device holds the 256 words sent."));
            return;
        }
        ui->statusbar->showMessage(
            tr("DOWNLOAD verify: the device holds %n word(s) other than those sent.", nullptr, mismatches));
        CompareView* view = showCompare(tr("Sent"), request.other, tr("Read back"), words, false, false);
        view->setWindowTitle(tr("DOWNLOAD verify"));
        view->setReadOnly(true);
        return;
    }
    case ReadBack::Purpose::CompareHost:
        // The device's words are compared with the image as it is now, not as it was when the read
        // was asked for.
        if (differingWords(words, m_session.image().words()).isEmpty()) {
            ui->statusbar->showMessage(tr("Verified: the device holds the same 256 words as the host image."));
            return;
        }
        // Taking a value on either side stores it in the image and writes it to the device.
        showCompare(tr("Device"), words, tr("Host image"), m_session.image().words(), true, true);
        return;
    case ReadBack::Purpose::CompareFile:
        // The file is never written: only its values can be taken.
        showCompare(tr("Device"), words, request.otherName, request.other, false, true);
        return;
    }
}

CompareView* XN7720::showCompare(const QString& leftName, const RegisterImage::Words& left, const QString& rightName,
    const RegisterImage::Words& right, bool takeLeft, bool takeRight)
{
    // Only one compare view exists at a time: the old one is closed, and WA_DeleteOnClose deletes
    // it.
    if (m_compare)
        m_compare->close();
    auto* view = new CompareView(this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setSources(leftName, left, rightName, right);
    // Whether the view offers taking the left side's values, the right side's, or both.
    view->setChoices(takeLeft, takeRight);
    // Values the user takes come back through wordsChosen and are stored by storeChosen.
    connect(view, &CompareView::wordsChosen, this, &XN7720::storeChosen);
    m_compare = view;
    view->open(); // window-modal, without a nested event loop
    return view;
}

void XN7720::storeChosen(const WordValues& takeLeft, const WordValues& takeRight)
{
    // Whichever side the value came from, the host image and an open device both get it.
    for (const WordValues& chosen : { takeLeft, takeRight }) {
        for (const auto& entry : chosen) {
            // store() fails while a transfer runs; the words already stored stay, and the rest are
            // dropped.
            if (!m_session.store(entry.first, entry.second)) {
                ui->statusbar->showMessage(tr("The chosen words were not stored: a transfer is running."));
                return;
            }
        }
    }
}

void XN7720::on_action_compare_device_triggered()
{
    if (!m_session.isOpen()) {
        ui->statusbar->showMessage(tr("Open a device to compare with it."));
        return;
    }
    ui->statusbar->showMessage(tr("Reading the device's words..."));
    // The request carries no words of its own: the host image is taken when the answer comes.
    readBack({ ReadBack::Purpose::CompareHost, {}, QString() });
}

void XN7720::on_action_compare_file_triggered()
{
    // Zero-filled, so words the file does not set compare as 0.
    RegisterImage::Words file {};
    QString fileName;
    const QString title = tr("Compare with program file");
    if (!readProgramFileWords(this, title, title, &file, &fileName))
        return;
    const QString name = QFileInfo(fileName).fileName();
    // No device is involved: the file is compared with the host image at once.
    if (differingWords(m_session.image().words(), file).isEmpty()) {
        ui->statusbar->showMessage(tr("The host image and %1 hold the same 256 words.").arg(name));
        return;
    }
    showCompare(tr("Host image"), m_session.image().words(), name, file, false, true);
}

void XN7720::on_action_compare_device_file_triggered()
{
    if (!m_session.isOpen()) {
        ui->statusbar->showMessage(tr("Open a device to compare with it."));
        return;
    }
    RegisterImage::Words file {};
    QString fileName;
    const QString title = tr("Compare device with program file");
    if (!readProgramFileWords(this, title, title, &file, &fileName))
        return;
    ui->statusbar->showMessage(tr("Reading the device's words..."));
    // The file's words travel with the request and are compared once the device's words have been
    // read.
    readBack({ ReadBack::Purpose::CompareFile, file, QFileInfo(fileName).fileName() });
}
