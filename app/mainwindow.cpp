#include "app/mainwindow.h"
#include "ui_xn7720.h"

#include "app/appmenus.h"
#include "app/compareactions.h"
#include "app/filemenu.h"
#include "app/pageescapefilter.h"
#include "app/presetactions.h"
#include "app/settings.h"
#include "app/transferstatus.h"
#include "app/undorecorder.h"
#include "app/unsavededitsguard.h"
#include "common/prompts.h"
#include "device/codecsession.h"
#include "device/hotplugmonitor.h"
#include "pages/config/configpage.h"
#include "pages/drc/drcpage.h"
#include "pages/eq/eqpage.h"
#include "pages/pageview.h"
#include "pages/reg/registerpage.h"
#include "pages/volume/volumepage.h"
#include "traffic/trafficdock.h"
#include "traffic/trafficlogmodel.h"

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

static void initResources()
{
    // The resources live in a static library: reference them so they are linked in.
    Q_INIT_RESOURCE(resources);
}

namespace
{
// The window's texts keep the translation context of its form.
struct WindowText {
    Q_DECLARE_TR_FUNCTIONS(XN7720)
};

// The button's two texts, as the form's own text is translated.
QString openText()
{
    return WindowText::tr("OPEN");
}
QString closeText()
{
    return WindowText::tr("CLOSE");
}
} // namespace

MainWindow::MainWindow(CodecSession& session, QWidget* parent, PageBuild build)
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
    m_volume = new VolumePage(m_session, this);
    addPage(m_volume);
    ui->stackedWidget->setCurrentIndex(0);
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &MainWindow::sizeStackToCurrentPage);
    if (build == PageBuild::AllAtOnce)
        buildHiddenPages();
    m_pageButtons
        = { ui->toolButton_VOLUME, ui->toolButton_EQ, ui->toolButton_DRC, ui->toolButton_REG, ui->toolButton_CONFIG };
    for (QToolButton* button : m_pageButtons)
        connect(button, &QToolButton::clicked, this, &MainWindow::showPageOfButton);
    ui->toolButton_VOLUME->setChecked(true);
    m_status = new TransferStatus(
        m_session, this, ui->statusbar, ui->stackedWidget, ui->pushButton_SYNC, ui->pushButton_DOWNLOAD);

    // The traffic log records from the start and is shown from the View menu.
    m_trafficModel = new TrafficLogModel(this);
    m_trafficDock = new TrafficDock(m_trafficModel, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_trafficDock);
    m_trafficDock->hide();
    QAction* showTraffic = m_trafficDock->toggleViewAction();
    showTraffic->setObjectName(QStringLiteral("action_traffic_log"));
    ui->menu_VIEW->addAction(showTraffic);

    m_compare = new CompareActions(m_session, this, ui->statusbar);
    connect(ui->action_compare_device, &QAction::triggered, m_compare, &CompareActions::compareDeviceWithHost);
    connect(ui->action_compare_file, &QAction::triggered, m_compare, &CompareActions::compareHostWithFile);
    connect(ui->action_compare_device_file, &QAction::triggered, m_compare, &CompareActions::compareDeviceWithFile);
    m_unsavedGuard = new UnsavedEditsGuard(m_session, this, ui->statusbar);
    connect(m_unsavedGuard, &UnsavedEditsGuard::closeNow, this, &MainWindow::closeDevice);
    connect(m_unsavedGuard, &UnsavedEditsGuard::quitNow, this, &MainWindow::close);

    m_hotplug = new HotplugMonitor(this);
    m_hotplug->setObjectName(QStringLiteral("hotplugMonitor"));
    connect(m_hotplug, &HotplugMonitor::devicesChanged, this, &MainWindow::onDevicesChanged);

    connectSession();
    AppMenus::addEditMenu(this, m_session, ui->menu_COMPARE);
    m_status->updateDeviceState();
    new PresetActions(m_session, this, ui->menu_FILE, menuBar());
    AppMenus::addLanguageMenu(this);
    AppMenus::addHelpMenu(this);
    AppMenus::applyDeviceBarShortcuts(this);
    // Last: every control built so far takes the style sheet's look in one pass.
    applyStyleSheet();
}

void MainWindow::addPage(QWidget* page)
{
    ui->stackedWidget->addWidget(page);
    fitPageToSmallScreens(page);
    page->installEventFilter(m_escapeFilter);
}

void MainWindow::buildHiddenPages()
{
    if (m_eq)
        return;
    // What these pages put into the image while they are built (the equalizer's defaults) is
    // no change to the page on show.
    m_buildingPages = true;
    m_eq = new EqPage(m_session, this);
    addPage(m_eq);
    m_drc = new DrcPage(m_session, this);
    addPage(m_drc);
    m_reg = new RegisterPage(m_session, this);
    addPage(m_reg);
    m_config = new ConfigPage(m_session, this);
    addPage(m_config);
    m_buildingPages = false;
    emit pagesComplete();
}

bool MainWindow::pagesAreComplete() const
{
    return m_eq != nullptr;
}

bool MainWindow::event(QEvent* event)
{
    // The window's first paint opens the pass that draws the page on show; the other pages
    // are built once that picture is out, before anything else waits in the queue.
    if (event->type() == QEvent::Paint && !m_eq && !m_pageBuildQueued) {
        m_pageBuildQueued = true;
        QMetaObject::invokeMethod(this, &MainWindow::buildHiddenPages, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window shown but never painted (minimised, covered) still gets all its pages.
    if (!m_eq)
        QTimer::singleShot(kPageBuildFallbackMs, this, &MainWindow::buildHiddenPages);
}

namespace
{
// A form laid out by absolute positions has no minimum size of its own: the extent of its
// controls, so a scroll area shows scroll bars instead of cutting them off.
QSize extentOfContents(const QWidget* form)
{
    constexpr int kMargin = 5; // px right of and below the last control
    const QRect contents = form->childrenRect();
    return contents.isValid() ? QSize(contents.right() + 1 + kMargin, contents.bottom() + 1 + kMargin) : QSize(0, 0);
}
} // namespace

void MainWindow::fitPageToSmallScreens(QWidget* page)
{
    if (!page->layout())
        m_pageMinimum.insert(page, extentOfContents(page));
    for (QStackedWidget* inner : page->findChildren<QStackedWidget*>()) {
        for (int k = 0; k < inner->count(); ++k) {
            if (!inner->widget(k)->layout())
                inner->widget(k)->setMinimumSize(extentOfContents(inner->widget(k)));
        }
    }
    sizeStackToCurrentPage(ui->stackedWidget->currentIndex());
}

void MainWindow::sizeStackToCurrentPage(int current)
{
    // The stack asks for the size of the page on show only, so a small page does not scroll
    // to the extent of a large one: the pages not on show ask for nothing.
    for (int i = 0; i < ui->stackedWidget->count(); ++i) {
        QWidget* page = ui->stackedWidget->widget(i);
        const auto policy = i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        page->setSizePolicy(policy, policy);
        page->setMinimumSize(i == current ? m_pageMinimum.value(page, QSize(0, 0)) : QSize(0, 0));
    }
}

void MainWindow::putPagesInScrollArea()
{
    // On a screen smaller than a page, the page area scrolls and the window still fits. Done
    // while the stack is empty: moving it with the pages in it would restyle every control.
    auto* scroll = new QScrollArea(ui->centralwidget);
    scroll->setObjectName(QStringLiteral("scrollArea_pages"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    delete ui->gridLayout->replaceWidget(ui->stackedWidget, scroll);
    scroll->setWidget(ui->stackedWidget);
}

MainWindow::~MainWindow()
{
    m_hotplug->stop(); // its polling thread enumerates through the session
    delete ui;
}

void MainWindow::applyStyleSheet()
{
    QFile file(QStringLiteral(":/blacksoft.css"));
    if (!file.open(QIODevice::ReadOnly))
        return; // Qt's default look, nothing reported
    const QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    qApp->setStyleSheet(QString::fromLatin1(end < 0 ? bytes : bytes.left(end)));
}

void MainWindow::refreshCurrentPage()
{
    if (auto* page = dynamic_cast<PageView*>(ui->stackedWidget->currentWidget()))
        page->showFromModel();
}

void MainWindow::showPageOfButton()
{
    buildHiddenPages();
    const auto button = std::find(m_pageButtons.cbegin(), m_pageButtons.cend(), sender());
    if (button != m_pageButtons.cend())
        ui->stackedWidget->setCurrentIndex(int(button - m_pageButtons.cbegin()));
    refreshCurrentPage();
}

void MainWindow::listDevices()
{
    ui->comboBox_LIST->clear();
    // Only the low 16 bits of the setting are a vendor id; 0 lists every vendor.
    const auto vendorId = static_cast<uint16_t>(readIntSetting(SettingsKeys::kCustomVid));
    const QString filterText = readStringSetting(SettingsKeys::kCustomVid);
    if (!vendorFilterUnderstood(filterText))
        ui->statusbar->showMessage(
            WindowText::tr("设置中的 CustomVID \"%1\" 无法识别，按厂商 %2 列出设备（0 为所有厂商）")
                .arg(filterText)
                .arg(vendorId));
    for (const QString& entry : m_session.enumerateDevices(vendorId)) {
        const int bar = entry.indexOf(QLatin1Char('|'));
        ui->comboBox_LIST->addItem(entry.left(bar), entry.mid(bar + 1));
    }
}

void MainWindow::on_pushButton_REFRESH_clicked()
{
    listDevices();
}

void MainWindow::startHotplugMonitor(bool preferUdev)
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

void MainWindow::onDevicesChanged()
{
    const QString selected = ui->comboBox_LIST->currentData(Qt::UserRole).toString();
    listDevices();
    const int lostIndex = m_lostPath.isEmpty() ? -1 : ui->comboBox_LIST->findData(m_lostPath);
    const int selectedIndex = ui->comboBox_LIST->findData(selected);
    // The device that was unplugged comes first, so that one click on OPEN takes it back.
    if (lostIndex >= 0 && !m_session.isOpen())
        ui->comboBox_LIST->setCurrentIndex(lostIndex);
    else if (selectedIndex >= 0)
        ui->comboBox_LIST->setCurrentIndex(selectedIndex);

    if (m_session.isOpen() && ui->comboBox_LIST->findData(m_openPath) < 0) {
        m_lostPath = m_openPath;
        const QString name = m_openName;
        m_unsavedGuard->forgetWaitingClose();
        closeDevice();
        ui->statusbar->showMessage(
            WindowText::tr("The device %1 was unplugged and is closed. Plug it in again and click OPEN.").arg(name));
    } else if (lostIndex >= 0 && !m_session.isOpen()) {
        ui->statusbar->showMessage(WindowText::tr("The device %1 is back: click OPEN to reopen it.")
                                       .arg(ui->comboBox_LIST->itemText(lostIndex)));
    }
}

void MainWindow::on_pushButton_OPEN_clicked()
{
    if (ui->pushButton_OPEN->text() == openText()) {
        m_session.open(ui->comboBox_LIST->currentData(Qt::UserRole).toString());
    } else if (m_unsavedGuard->allows(UnsavedEditsGuard::Then::CloseDevice)) {
        closeDevice();
    }
}

void MainWindow::closeDevice()
{
    m_session.close();
    m_openPath.clear();
    ui->pushButton_OPEN->setText(openText());
    m_status->updateDeviceState();
}

void MainWindow::onCommandFinished(CodecSession::Command command, bool ok, const QString& reason)
{
    const bool save = command == CodecSession::Command::Save;
    if (m_unsavedGuard->onCommandFinished(save, ok, reason) || ok)
        return;
    ui->statusbar->showMessage(
        save ? WindowText::tr("SAVE failed: %1").arg(reason) : WindowText::tr("CLEAR failed: %1").arg(reason));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_unsavedGuard->allows(UnsavedEditsGuard::Then::Quit)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::on_pushButton_SYNC_clicked()
{
    m_session.readAll();
}

void MainWindow::on_pushButton_CLEAR_clicked()
{
    if (!Prompts::current().confirm(this, QStringLiteral("CLEAR"),
            WindowText::tr(
                "CLEAR erases the configuration stored in the device's flash: from its next restart the device "
                "starts without it. Erase the flash?"),
            WindowText::tr("Erase flash")))
        return;
    m_session.clear();
}

void MainWindow::on_pushButton_SAVE_clicked()
{
    m_session.save();
}

void MainWindow::on_pushButton_DOWNLOAD_clicked()
{
    // Over a device whose words the host knows, say how many DOWNLOAD changes.
    int unknown = 0;
    const int changing = m_session.wordsDifferingFromDevice(&unknown);
    if (m_session.isOpen() && unknown < RegisterImage::kWordCount && changing + unknown > 0) {
        QString text = WindowText::tr("DOWNLOAD changes %n of the 256 words on the device.", nullptr, changing);
        if (unknown > 0)
            text += QLatin1Char(' ')
                + WindowText::tr("%n more word(s) were never read from it and are overwritten too.", nullptr, unknown);
        if (!Prompts::current().confirm(this, QStringLiteral("DOWNLOAD"), text, WindowText::tr("Download")))
            return;
    }
    const RegisterImage::Words sent = m_session.image().words();
    if (m_session.writeAll())
        m_compare->verifyDownload(sent);
}

void MainWindow::connectSession()
{
    connect(&m_session, &CodecSession::opened, this, &MainWindow::onOpened);
    connect(&m_session, &CodecSession::commandFinished, this, &MainWindow::onCommandFinished);
    connect(&m_session, &CodecSession::writeFailed, this, [this](int index, uint32_t, const QString& reason) {
        ui->statusbar->showMessage(WindowText::tr("The device did not take word %1: %2").arg(index).arg(reason));
    });
    connect(&m_session, &CodecSession::reportTraffic, m_trafficModel, &TrafficLogModel::addReport);
    connect(&m_session, &CodecSession::wordsChanged, this, &MainWindow::onWordsChanged);
}

void MainWindow::onOpened(bool ok, const QString& path, const QString& reason)
{
    if (!ok) {
        // With nothing listed there was nothing to open, and nothing to explain.
        if (path.isEmpty())
            return;
        ui->statusbar->showMessage(WindowText::tr("OPEN failed: %1").arg(reason));
        Prompts::current().warning(this, QStringLiteral("OPEN"), reason);
        return;
    }
    m_openPath = path;
    const int listed = ui->comboBox_LIST->findData(path);
    m_openName = listed >= 0 ? ui->comboBox_LIST->itemText(listed) : path;
    m_lostPath.clear();
    ui->statusbar->showMessage(WindowText::tr("打开成功"));
    ui->pushButton_OPEN->setText(closeText());
    m_status->updateDeviceState();
}

void MainWindow::onWordsChanged(int first, int last, QObject* source)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    // A page's own edit is already on show; anything else (SYNC, an import) repaints the
    // page on show, and only that page.
    if (source != ui->stackedWidget->currentWidget() && !m_buildingPages)
        refreshCurrentPage();
}

void MainWindow::on_action_export_factory_triggered()
{
    exportProgramFile(this, m_session);
}

void MainWindow::on_action_import_factory_triggered()
{
    // The session's change signal repaints the page on show.
    importProgramFile(this, m_session);
}
