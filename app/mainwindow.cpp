// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "ui_xn7720.h"

#include "app/appmenus.h"
#include "app/compareactions.h"
#include "app/devicebar.h"
#include "app/filemenu.h"
#include "app/pageescapefilter.h"
#include "app/presetactions.h"
#include "app/settings.h"
#include "app/transferstatus.h"
#include "app/unsavededitsguard.h"
#include "common/prompts.h"
#include "common/retranslate.h"
#include "common/screenfit.h"
#include "device/codecsession.h"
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
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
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

} // namespace

MainWindow::MainWindow(CodecSession& session, QWidget* parent, PageBuild build)
    : QMainWindow(parent)
    , ui(new Ui::XN7720)
    , m_session(session)
{
    initResources();
    ScreenFit::install();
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
    connect(m_unsavedGuard, &UnsavedEditsGuard::quitNow, this, &MainWindow::close);

    m_deviceBar = new DeviceBar(m_session, this,
        { ui->comboBox_LIST, ui->pushButton_OPEN, ui->pushButton_REFRESH, ui->statusbar }, *m_unsavedGuard, *m_status);

    connectSession();
    AppMenus::addEditMenu(this, m_session, ui->menu_COMPARE);
    m_status->updateDeviceState();
    new PresetActions(m_session, this, ui->menu_FILE, menuBar());
    ui->menu_FILE->addSeparator();
    QAction* quit = ui->menu_FILE->addAction(QString());
    quit->setObjectName(QStringLiteral("action_quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, &QWidget::close); // asks first when edits are not in flash
    AppMenus::addLanguageMenu(this);
    AppMenus::addHelpMenu(this);
    AppMenus::applyDeviceBarShortcuts(this);
    retranslateCodeTexts();
    Retranslate::later(this, [this] { retranslate(); });
    // Last: every control built so far takes the style sheet's look in one pass.
    applyStyleSheet();
    m_status->keepHeight();
}

void MainWindow::retranslate()
{
    // The form's texts come back as the form has them: the title main() gave, the OPEN
    // button's state and the device-bar keys in the tool tips are put back.
    const QString title = windowTitle();
    ui->retranslateUi(this);
    setWindowTitle(title);
    m_deviceBar->retranslate();
    AppMenus::applyDeviceBarShortcuts(this);
    AppMenus::makeUndoActions(this);
    retranslateCodeTexts();
}

void MainWindow::retranslateCodeTexts()
{
    AppMenus::retranslateEditMenu(this);
    findChild<QAction*>(QStringLiteral("action_quit"))->setText(WindowText::tr("Quit"));
    m_status->retranslate();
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
    m_deviceBar->stop(); // its polling thread enumerates through the session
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

void MainWindow::startHotplugMonitor(bool preferAnnouncements)
{
    m_deviceBar->startHotplugMonitor(preferAnnouncements);
}

HotplugMonitor* MainWindow::hotplugMonitor() const
{
    return m_deviceBar->hotplugMonitor();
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
    connect(&m_session, &CodecSession::commandFinished, this, &MainWindow::onCommandFinished);
    connect(&m_session, &CodecSession::writeFailed, this, [this](int index, uint32_t, const QString& reason) {
        ui->statusbar->showMessage(WindowText::tr("The device did not take word %1: %2").arg(index).arg(reason));
    });
    connect(&m_session, &CodecSession::reportTraffic, m_trafficModel, &TrafficLogModel::addReport);
    connect(&m_session, &CodecSession::wordsChanged, this, &MainWindow::onWordsChanged);
}

void MainWindow::onWordsChanged(int first, int last, QObject* source)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    // A page's own edit is already on show; anything else (SYNC, an import) repaints the
    // page on show, and only that page, unless it follows its model by itself.
    QWidget* current = ui->stackedWidget->currentWidget();
    if (source == current || m_buildingPages)
        return;
    auto* page = dynamic_cast<PageView*>(current);
    if (page && !page->followsOutsideChanges())
        page->showFromModel();
}

void MainWindow::on_action_export_factory_triggered()
{
    // The file dialog opens an existing file: what is written, and where, is said here too.
    ui->statusbar->showMessage(
        WindowText::tr("生成源文件：选择用户程序文件；配置写入它旁边的新文件 <文件名>_new.bin，所选文件不变"));
    const QString written = exportProgramFile(this, m_session);
    if (written.isEmpty())
        ui->statusbar->clearMessage();
    else
        ui->statusbar->showMessage(WindowText::tr("Program file written: %1").arg(QDir::toNativeSeparators(written)));
}

void MainWindow::on_action_import_factory_triggered()
{
    // The session's change signal repaints the page on show.
    importProgramFile(this, m_session);
}
