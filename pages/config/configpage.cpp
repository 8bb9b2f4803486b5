#include "pages/config/configpage.h"
#include "ui_config.h"

#include "common/retranslate.h"

#include "common/prompts.h"
#include "core/usb/usbidentity.h"
#include "core/usb/usbidentitymodel.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

using namespace UsbIdentity;

ConfigPage::ConfigPage(RegisterModel& registers, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::Config)
    , m_model(new UsbIdentityModel(registers, this))
{
    ui->setupUi(this);
    // The descriptor texts being typed stay as they are.
    Retranslate::form(
        this, [this] { ui->retranslateUi(this); }, [] {});

    // The device takes one byte per character, so only U+0001..U+00FF can be typed: a
    // wider character would not survive the store, and a zero byte would end the text.
    const QRegularExpression oneByteText(QStringLiteral("[\\x{0001}-\\x{00FF}]*"));
    for (QLineEdit* edit : { ui->lineEdit_Usbmanufact, ui->lineEdit_UsbProduct, ui->lineEdit_SERIAL })
        edit->setValidator(new QRegularExpressionValidator(oneByteText, edit));
    // The id boxes' own style sheet gives their step buttons no width; without buttons the
    // application style sheet draws no arrows on their right edge either.
    for (QAbstractSpinBox* box : { ui->spinBox_VID, ui->spinBox_PID })
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
}

ConfigPage::~ConfigPage()
{
    delete ui;
}

void ConfigPage::on_pushButton_USbCfg_clicked()
{
    const auto vid = static_cast<uint16_t>(ui->spinBox_VID->value());
    const auto pid = static_cast<uint16_t>(ui->spinBox_PID->value());
    const QByteArray manufacturer = bytesToStore(ui->lineEdit_Usbmanufact->text(), m_loadedManufacturer);
    const QByteArray product = bytesToStore(ui->lineEdit_UsbProduct->text(), m_loadedProduct);
    const QByteArray serial = bytesToStore(ui->lineEdit_SERIAL->text(), m_loadedSerial);

    m_model->apply(vid, pid, manufacturer, product, serial, this);

    Prompts::current().information(
        nullptr, QCoreApplication::translate("Config", "提示"), QCoreApplication::translate("Config", "配置成功"));
}

void ConfigPage::showFromModel()
{
    ui->spinBox_PID->setValue(m_model->productId());
    ui->spinBox_VID->setValue(m_model->vendorId());

    // The line edits keep at most 26 characters of a longer device string.
    m_loadedManufacturer = m_model->area(UsbIdentityModel::Text::Manufacturer);
    m_loadedProduct = m_model->area(UsbIdentityModel::Text::Product);
    m_loadedSerial = m_model->area(UsbIdentityModel::Text::Serial);
    ui->lineEdit_Usbmanufact->setText(decodeText(m_loadedManufacturer));
    ui->lineEdit_UsbProduct->setText(decodeText(m_loadedProduct));
    ui->lineEdit_SERIAL->setText(decodeText(m_loadedSerial));
}
