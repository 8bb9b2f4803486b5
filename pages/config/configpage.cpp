// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/config/configpage.h"
#include "ui_config.h"

#include "common/retranslate.h"

#include "common/prompts.h"
#include "core/usb/usbidentity.h"
#include "core/usb/usbidentitymodel.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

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
    connect(m_model, &UsbIdentityModel::identityChanged, this, &ConfigPage::followModel);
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

    {
        const QScopedValueRollback<bool> editing(m_editing, true);
        m_model->apply(vid, pid, manufacturer, product, serial, this);
    }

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
    const std::pair<QLineEdit*, const QByteArray*> texts[] = {
        { ui->lineEdit_Usbmanufact, &m_loadedManufacturer },
        { ui->lineEdit_UsbProduct, &m_loadedProduct },
        { ui->lineEdit_SERIAL, &m_loadedSerial },
    };
    for (const auto& [edit, area] : texts) {
        const QString text = decodeText(*area);
        if (edit->text() != text)
            edit->setText(text);
    }
}

bool ConfigPage::followsOutsideChanges() const
{
    return isVisible();
}

// The page's own apply is shown as stored; a change from elsewhere repaints the page when it
// is on screen, otherwise the window repaints it when it comes on show.
void ConfigPage::followModel()
{
    if (m_editing || followsOutsideChanges())
        showFromModel();
}
