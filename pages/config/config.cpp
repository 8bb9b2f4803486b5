#include "config.h"
#include "ui_config.h"

#include "retranslate.h"

#include "codecsession.h"
#include "prompts.h"
#include "usbidentity.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

using namespace UsbIdentity;

Config::Config(CodecSession& session, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::Config)
    , m_session(session)
{
    ui->setupUi(this);
    // The descriptor texts being typed stay as they are.
    Retranslate::form(this, [this] { ui->retranslateUi(this); }, [] {});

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

Config::~Config()
{
    delete ui;
}

void Config::on_pushButton_USbCfg_clicked()
{
    const auto vid = static_cast<uint16_t>(ui->spinBox_VID->value());
    const auto pid = static_cast<uint16_t>(ui->spinBox_PID->value());
    const QByteArray manufacturer = bytesToStore(ui->lineEdit_Usbmanufact->text(), m_loadedManufacturer);
    const QByteArray product = bytesToStore(ui->lineEdit_UsbProduct->text(), m_loadedProduct);
    const QByteArray serial = bytesToStore(ui->lineEdit_SERIAL->text(), m_loadedSerial);

    m_session.setImageWords(kWordVidPid, { packVidPid(vid, pid) }, this);

    // Words 0-6 of each area are rewritten whole (text, then zeros to byte 27); word 7 of
    // each area is the device's and stays.
    const std::pair<int, const QByteArray*> areas[] = {
        { kWordManufacturer, &manufacturer },
        { kWordProduct, &product },
        { kWordSerial, &serial },
    };
    for (const auto& area : areas) {
        const auto words = packText(*area.second);
        m_session.setImageWords(area.first, QVector<uint32_t>(words.begin(), words.begin() + kStoredWords), this);
    }

    Prompts::current().information(nullptr, tr("提示"), tr("配置成功"));
}

void Config::loadFromImage()
{
    const RegisterImage& image = m_session.image();
    const uint32_t ids = image.word(kWordVidPid);
    ui->spinBox_PID->setValue(pidOf(ids));
    ui->spinBox_VID->setValue(vidOf(ids));

    // The line edits keep at most 26 characters of a longer device string.
    const QByteArray bytes = image.bytes();
    m_loadedManufacturer = bytes.mid(kWordManufacturer * 4, kAreaBytes);
    m_loadedProduct = bytes.mid(kWordProduct * 4, kAreaBytes);
    m_loadedSerial = bytes.mid(kWordSerial * 4, kAreaBytes);
    ui->lineEdit_Usbmanufact->setText(decodeText(m_loadedManufacturer));
    ui->lineEdit_UsbProduct->setText(decodeText(m_loadedProduct));
    ui->lineEdit_SERIAL->setText(decodeText(m_loadedSerial));
}
