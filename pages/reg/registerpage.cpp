// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/reg/registerpage.h"
#include "ui_reg.h"

#include "common/retranslate.h"

#include "core/reg/regfields.h"
#include "device/codecsession.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

RegisterPage::RegisterPage(CodecSession& session, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::REG)
    , m_session(session)
{
    // The widgets exist only after setupUi, so the retranslation hook, the validators and the
    // table setup all have to follow it.
    ui->setupUi(this);
    // The address and value being typed stay as they are.
    Retranslate::form(
        this,
        [this] {
            // The two typed entries are saved before retranslateUi resets the form's texts and are
            // written back after it.
            const QString address = ui->lineEdit_addr->text();
            const QString value = ui->lineEdit_value->text();
            ui->retranslateUi(this);
            ui->lineEdit_addr->setText(address);
            ui->lineEdit_value->setText(value);
        },
        [] {});
    // The session may emit these from another thread; Qt's default connection then queues the
    // call, so both slots run in this page's thread.
    connect(&m_session, &CodecSession::registerRead, this, &RegisterPage::showRead);
    connect(&m_session, &CodecSession::registerWritten, this, &RegisterPage::showWritten);

    // Both fields accept the same hexadecimal pattern, but each has its own validator, and the
    // page owns both as their parent.
    const QRegularExpression hex(QString::fromLatin1(RegFields::kHexPattern));
    m_addressValidator = new QRegularExpressionValidator(hex, this);
    m_valueValidator = new QRegularExpressionValidator(hex, this);
    ui->lineEdit_addr->setValidator(m_addressValidator);
    ui->lineEdit_value->setValidator(m_valueValidator);

    ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter);
}

RegisterPage::~RegisterPage()
{
    delete ui;
}

void RegisterPage::showFromModel()
{
    // Each call rebuilds the whole two-column table from the current image bytes, and the table
    // takes ownership of every new item.
    const QVector<RegFields::Row> rows = RegFields::identificationRows(m_session.image().bytes());
    ui->tableWidget->setRowCount(rows.size());
    ui->tableWidget->setColumnCount(2);
    for (int row = 0; row < rows.size(); ++row) {
        ui->tableWidget->setItem(row, 0, new QTableWidgetItem(rows[row].label));
        ui->tableWidget->setItem(row, 1, new QTableWidgetItem(rows[row].value));
    }
}

void RegisterPage::on_pushButton_read_clicked()
{
    // parseHex gives 0 for empty or unparsable text, so such a field reads address 0;
    // isWordAddress decides whether that is a word or a chip register.
    const uint32_t address = RegFields::parseHex(ui->lineEdit_addr->text());
    m_session.readRegister(
        RegFields::isWordAddress(address) ? CodecSession::Register::Word : CodecSession::Register::Chip, address);
}

void RegisterPage::showRead(uint32_t address, bool ok, uint32_t value)
{
    // Whatever address the answer belongs to, it fills the value field, so a late answer
    // overwrites whatever is there.
    Q_UNUSED(address)
    ui->lineEdit_value->setText(ok ? RegFields::formatValue(value) : QCoreApplication::translate("REG", "error"));
}

void RegisterPage::on_pushButton_write_clicked()
{
    const uint32_t address = RegFields::parseHex(ui->lineEdit_addr->text());
    // An empty or unparsable value field writes 0.
    const uint32_t value = RegFields::parseHex(ui->lineEdit_value->text());
    m_session.writeRegister(
        RegFields::isWordAddress(address) ? CodecSession::Register::Word : CodecSession::Register::Chip, address,
        value);
}

// A successful write leaves the value field as typed; only a failure replaces it with the
// translated "error".
void RegisterPage::showWritten(uint32_t address, bool ok)
{
    Q_UNUSED(address)
    if (!ok)
        ui->lineEdit_value->setText(QCoreApplication::translate("REG", "error"));
}
