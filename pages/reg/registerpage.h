// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/pageview.h"

#include <QDialog>

namespace Ui
{
class REG;
}
class CodecSession;
class QRegularExpressionValidator;

// The engineering page: the device's identification texts and protocol word from the
// register image, and a read or write of one word or chip register by hexadecimal address,
// straight to the device. The page never changes the register image. The answers arrive
// from the session's I/O thread.
class RegisterPage : public QDialog, public PageView
{
    Q_OBJECT

public:
    explicit RegisterPage(CodecSession& session, QWidget* parent = nullptr);
    ~RegisterPage() override;

    // Rebuilds the identification table from the register image; sends nothing.
    void showFromModel() override;

private slots:
    void on_pushButton_read_clicked();
    void on_pushButton_write_clicked();

private:
    void showRead(uint32_t address, bool ok, uint32_t value);
    void showWritten(uint32_t address, bool ok);

    Ui::REG* ui;
    CodecSession& m_session;
    QRegularExpressionValidator* m_addressValidator = nullptr;
    QRegularExpressionValidator* m_valueValidator = nullptr;
};
