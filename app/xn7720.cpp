#include "xn7720.h"
#include "ui_xn7720.h"

#include "codecsession.h"
#include "config.h"
#include "drcmodule.h"
#include "eqmodule.h"
#include "filemenu.h"
#include "pageescapefilter.h"
#include "reg.h"
#include "settings.h"
#include "undorecorder.h"
#include "volume.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSysInfo>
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
const QString kOpenText = QStringLiteral("OPEN");
const QString kCloseText = QStringLiteral("CLOSE");
} // namespace

XN7720::XN7720(CodecSession& session, QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui::XN7720)
    , m_session(session)
{
    initResources();
    ui->setupUi(this);
    putPagesInScrollArea();
    initSettings();
    m_session.initBackends();
    applyStyleSheet();

    m_volume = new VOLUME(m_session, this);
    ui->stackedWidget->addWidget(m_volume);
    m_eq = new EqModule(m_session, this);
    ui->stackedWidget->addWidget(m_eq);
    m_drc = new DrcModule(m_session, this);
    ui->stackedWidget->addWidget(m_drc);
    m_reg = new REG(m_session, this);
    ui->stackedWidget->addWidget(m_reg);
    m_config = new Config(m_session, this);
    ui->stackedWidget->addWidget(m_config);
    ui->stackedWidget->setCurrentIndex(0);
    fitPagesToSmallScreens();
    m_pageButtons = {
        { ui->toolButton_VOLUME, m_volume },
        { ui->toolButton_EQ, m_eq },
        { ui->toolButton_DRC, m_drc },
        { ui->toolButton_REG, m_reg },
        { ui->toolButton_CONFIG, m_config },
    };
    auto* escapeFilter = new PageEscapeFilter(this);
    for (const PageButton& entry : m_pageButtons) {
        entry.page->installEventFilter(escapeFilter);
        connect(entry.button, &QToolButton::clicked, this, &XN7720::TabClick);
    }
    ui->toolButton_VOLUME->setChecked(true);
    fillStatusBar();
    connectSession();
    buildEditMenu();
}

namespace
{
// A form laid out by absolute positions has no minimum size of its own: give it the extent
// of its controls, so a scroll area shows scroll bars instead of cutting them off.
void setMinimumToContents(QWidget* form)
{
    constexpr int kMargin = 5; // px right of and below the last control
    const QRect contents = form->childrenRect();
    if (contents.isValid())
        form->setMinimumSize(contents.right() + 1 + kMargin, contents.bottom() + 1 + kMargin);
}
} // namespace

void XN7720::fitPagesToSmallScreens()
{
    for (int i = 0; i < ui->stackedWidget->count(); ++i) {
        QWidget* page = ui->stackedWidget->widget(i);
        if (!page->layout())
            setMinimumToContents(page);
        for (QStackedWidget* inner : page->findChildren<QStackedWidget*>()) {
            for (int k = 0; k < inner->count(); ++k) {
                if (!inner->widget(k)->layout())
                    setMinimumToContents(inner->widget(k));
            }
        }
    }
    // The stack asks for the size of the page on show only, so a small page does not scroll
    // to the extent of a large one.
    auto sizeToCurrentPage = [this](int current) {
        for (int i = 0; i < ui->stackedWidget->count(); ++i) {
            const auto policy = i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            ui->stackedWidget->widget(i)->setSizePolicy(policy, policy);
        }
    };
    sizeToCurrentPage(ui->stackedWidget->currentIndex());
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, sizeToCurrentPage);
}

void XN7720::putPagesInScrollArea()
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

void XN7720::buildEditMenu()
{
    m_undoStack = new QUndoStack(this);
    m_undo = new UndoRecorder(m_session, *m_undoStack, this);
    // Undo and redo write to the device: not while the whole image is on its way. The group's
    // actions are off while it has no active stack.
    auto* group = new QUndoGroup(this);
    group->addStack(m_undoStack);
    group->setActiveStack(m_undoStack);
    QMenu* edit = menuBar()->addMenu(tr("Edit"));
    edit->setObjectName(QStringLiteral("menu_EDIT"));
    QAction* undo = group->createUndoAction(this, tr("Undo"));
    undo->setObjectName(QStringLiteral("action_undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = group->createRedoAction(this, tr("Redo"));
    redo->setObjectName(QStringLiteral("action_redo"));
    redo->setShortcuts({ QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo });
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction* history = edit->addAction(tr("History..."));
    history->setObjectName(QStringLiteral("action_history"));
    connect(history, &QAction::triggered, this, [this] {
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
    connect(&m_session, &CodecSession::transferStarted, group, [group] { group->setActiveStack(nullptr); });
    connect(&m_session, &CodecSession::transferFinished, group, [this, group] { group->setActiveStack(m_undoStack); });
}

XN7720::~XN7720()
{
    delete ui;
}

void XN7720::applyStyleSheet()
{
    QFile file(QStringLiteral(":/blacksoft.css"));
    if (!file.open(QIODevice::ReadOnly))
        return; // Qt's default look, nothing reported
    const QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    qApp->setStyleSheet(QString::fromLatin1(end < 0 ? bytes : bytes.left(end)));
}

void XN7720::fillStatusBar()
{
    ui->statusbar->setSizeGripEnabled(false);
    // SYNC and DOWNLOAD show their progress here, with a way to stop them.
    m_progress = new QProgressBar(this);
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
    const auto entry = std::find_if(m_pageButtons.cbegin(), m_pageButtons.cend(),
        [this](const PageButton& candidate) { return candidate.button == sender(); });
    if (entry != m_pageButtons.cend())
        ui->stackedWidget->setCurrentWidget(entry->page);
    refreshCurrentPage();
}

void XN7720::on_pushButton_REFRESH_clicked()
{
    ui->comboBox_LIST->clear();
    // Only the low 16 bits of the setting are a vendor id; 0 lists every vendor.
    const auto vendorId = static_cast<uint16_t>(readIntSetting(SettingsKeys::kCustomVid));
    const QString filterText = readStringSetting(SettingsKeys::kCustomVid);
    if (!vendorFilterUnderstood(filterText))
        ui->statusbar->showMessage(
            QStringLiteral("设置中的 CustomVID \"%1\" 无法识别，按厂商 %2 列出设备（0 为所有厂商）")
                .arg(filterText)
                .arg(vendorId));
    for (const QString& entry : m_session.enumerateDevices(vendorId)) {
        const int bar = entry.indexOf(QLatin1Char('|'));
        ui->comboBox_LIST->addItem(entry.left(bar), entry.mid(bar + 1));
    }
}

void XN7720::on_pushButton_OPEN_clicked()
{
    if (ui->pushButton_OPEN->text() == kOpenText) {
        m_session.open(ui->comboBox_LIST->currentData(Qt::UserRole).toString());
    } else {
        m_session.close();
        ui->pushButton_OPEN->setText(kOpenText);
    }
}

void XN7720::on_pushButton_SYNC_clicked()
{
    m_session.readAll();
}

void XN7720::on_pushButton_CLEAR_clicked()
{
    m_session.clear();
}

void XN7720::on_pushButton_SAVE_clicked()
{
    m_session.save();
}

void XN7720::on_pushButton_DOWNLOAD_clicked()
{
    m_session.writeAll();
}

void XN7720::connectSession()
{
    connect(&m_session, &CodecSession::opened, this, &XN7720::onOpened);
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
    Q_UNUSED(path)
    Q_UNUSED(reason)
    if (!ok)
        return;
    ui->statusbar->showMessage(QStringLiteral("打开成功"));
    ui->pushButton_OPEN->setText(kCloseText);
}

void XN7720::onWordsChanged(int first, int last, QObject* source)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    // A page's own edit is already on show; anything else (SYNC, an import) repaints the
    // page on show, and only that page.
    if (source != ui->stackedWidget->currentWidget())
        refreshCurrentPage();
}

void XN7720::onTransferStarted(int transfer)
{
    Q_UNUSED(transfer)
    // The pages are read-only while the whole image moves: their input is held back (the
    // session refuses edits as well). Greying them out would repaint every control twice.
    ui->stackedWidget->installEventFilter(this);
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
    m_progress->setMaximum(total);
    m_progress->setValue(done);
}

void XN7720::onTransferFinished(int transfer, bool ok, bool cancelled, int stoppedAt)
{
    ui->stackedWidget->removeEventFilter(this);
    for (QWidget* w : ui->stackedWidget->findChildren<QWidget*>())
        w->removeEventFilter(this);
    ui->stackedWidget->unsetCursor();
    ui->pushButton_SYNC->setEnabled(true);
    ui->pushButton_DOWNLOAD->setEnabled(true);
    m_progress->hide();
    m_cancel->hide();
    if (CodecSession::Transfer(transfer) == CodecSession::Transfer::ReadAll) {
        if (ok)
            ui->statusbar->showMessage(QStringLiteral("同步成功"));
        else if (cancelled)
            ui->statusbar->showMessage(tr("SYNC cancelled at word %1 of 256; the image is unchanged.").arg(stoppedAt));
        else
            ui->statusbar->showMessage(QStringLiteral("同步失败"));
        return;
    }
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
