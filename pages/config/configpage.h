// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/pageview.h"

#include <QByteArray>
#include <QDialog>

class RegisterModel;
class UsbIdentityModel;

namespace Ui
{
class Config;
}

// The USB identity the device presents: vendor ID, product ID and the manufacturer,
// product and serial-number strings. The page only changes the register image; the
// identity reaches the device with the whole-image write. A view of the USB identity model:
// the controls follow its identityChanged (the page's own apply, and changes from outside
// while the page is on screen).
class ConfigPage : public QDialog, public PageView
{
    Q_OBJECT

public:
    explicit ConfigPage(RegisterModel& registers, QWidget* parent = nullptr);
    ~ConfigPage() override;

    // Repaints the controls from the register image. No control has a change handler; a
    // control that shows its value already is left as it is.
    void showFromModel() override;
    bool followsOutsideChanges() const override;

private slots:
    void on_pushButton_USbCfg_clicked();

private:
    void followModel();

    Ui::Config* ui;
    UsbIdentityModel* m_model;
    // The manufacturer, product and serial areas as last loaded: a string the user did not
    // edit is stored back with exactly these bytes.
    QByteArray m_loadedManufacturer;
    QByteArray m_loadedProduct;
    QByteArray m_loadedSerial;
    bool m_editing = false; // the page's apply is being stored
};
