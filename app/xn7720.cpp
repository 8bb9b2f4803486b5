#include "xn7720.h"
#include "ui_xn7720.h"

#include "config.h"
#include "devicelink.h"
#include "drcmodule.h"
#include "eqmodule.h"
#include "filemenu.h"
#include "pageescapefilter.h"
#include "reg.h"
#include "registerimage.h"
#include "settings.h"
#include "volume.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSysInfo>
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

XN7720::XN7720(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui::XN7720)
{
    initResources();
    ui->setupUi(this);
    initSettings();
    initDeviceLibrary();
    applyStyleSheet();

    m_volume = new VOLUME(this);
    ui->stackedWidget->addWidget(m_volume);
    m_eq = new EqModule(this);
    ui->stackedWidget->addWidget(m_eq);
    m_drc = new DrcModule(this);
    ui->stackedWidget->addWidget(m_drc);
    m_reg = new REG(this);
    ui->stackedWidget->addWidget(m_reg);
    m_config = new Config(this);
    ui->stackedWidget->addWidget(m_config);
    ui->stackedWidget->setCurrentIndex(0);
    auto* escapeFilter = new PageEscapeFilter(this);
    for (QWidget* page : { static_cast<QWidget*>(m_volume), static_cast<QWidget*>(m_eq), static_cast<QWidget*>(m_drc),
             static_cast<QWidget*>(m_reg), static_cast<QWidget*>(m_config) })
        page->installEventFilter(escapeFilter);

    for (QToolButton* b :
        { ui->toolButton_VOLUME, ui->toolButton_EQ, ui->toolButton_DRC, ui->toolButton_CONFIG, ui->toolButton_REG })
        connect(b, &QToolButton::clicked, this, &XN7720::TabClick);
    ui->toolButton_VOLUME->setChecked(true);
    fillStatusBar();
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
    const QString name = sender() ? sender()->objectName() : QString();
    QWidget* page = nullptr;
    if (name == QLatin1String("toolButton_VOLUME"))
        page = m_volume;
    else if (name == QLatin1String("toolButton_EQ"))
        page = m_eq;
    else if (name == QLatin1String("toolButton_DRC"))
        page = m_drc;
    else if (name == QLatin1String("toolButton_REG"))
        page = m_reg;
    else if (name == QLatin1String("toolButton_CONFIG"))
        page = m_config;
    if (page)
        ui->stackedWidget->setCurrentWidget(page);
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
    for (const QString& entry : enumerateDevices(vendorId)) {
        const int bar = entry.indexOf(QLatin1Char('|'));
        ui->comboBox_LIST->addItem(entry.left(bar), entry.mid(bar + 1));
    }
}

void XN7720::on_pushButton_OPEN_clicked()
{
    if (ui->pushButton_OPEN->text() == kOpenText) {
        const QString path = ui->comboBox_LIST->currentData(Qt::UserRole).toString();
        if (!openDevice(path))
            return;
        ui->statusbar->showMessage(QStringLiteral("打开成功"));
        ui->pushButton_OPEN->setText(kCloseText);
    } else {
        closeDevice();
        ui->pushButton_OPEN->setText(kOpenText);
    }
}

void XN7720::on_pushButton_SYNC_clicked()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The words go into a staging copy first: a failed SYNC leaves the image as it was,
    // never half device and half host.
    RegisterImage& image = RegisterImage::instance();
    std::array<uint32_t, RegisterImage::kWordCount> staging {};
    for (int i = 0; i < RegisterImage::kWordCount; ++i)
        staging[size_t(i)] = image.word(i);
    for (int i = 0; i < RegisterImage::kWordCount; ++i) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!readWord(uint32_t(i), &staging[size_t(i)])) {
            QGuiApplication::restoreOverrideCursor();
            ui->statusbar->showMessage(QStringLiteral("同步失败"));
            return;
        }
    }
    for (int i = 0; i < RegisterImage::kWordCount; ++i)
        image.setWord(i, staging[size_t(i)]);
    QGuiApplication::restoreOverrideCursor();
    refreshCurrentPage();
    ui->statusbar->showMessage(QStringLiteral("同步成功"));
}

void XN7720::on_pushButton_CLEAR_clicked()
{
    clearFlash();
}

void XN7720::on_pushButton_SAVE_clicked()
{
    saveToFlash();
}

void XN7720::on_pushButton_DOWNLOAD_clicked()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const RegisterImage& image = RegisterImage::instance();
    for (int i = 0; i < RegisterImage::kWordCount; ++i)
        writeWord(uint32_t(i), image.word(i));
    QGuiApplication::restoreOverrideCursor();
}

void XN7720::on_action_export_factory_triggered()
{
    exportProgramFile(this);
}

void XN7720::on_action_import_factory_triggered()
{
    if (importProgramFile(this))
        refreshCurrentPage();
}
