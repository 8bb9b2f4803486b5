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
// identity reaches the device with the whole-image write. A view of the USB identity model.
class ConfigPage : public QDialog, public PageView
{
    Q_OBJECT

public:
    explicit ConfigPage(RegisterModel& registers, QWidget* parent = nullptr);
    ~ConfigPage() override;

    // Repaints the controls from the register image. No control has a change handler,
    // so writeThrough is not involved.
    void showFromModel() override;

private slots:
    void on_pushButton_USbCfg_clicked();

private:
    Ui::Config* ui;
    UsbIdentityModel* m_model;
    // The manufacturer, product and serial areas as last loaded: a string the user did not
    // edit is stored back with exactly these bytes.
    QByteArray m_loadedManufacturer;
    QByteArray m_loadedProduct;
    QByteArray m_loadedSerial;
};
