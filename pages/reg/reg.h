#pragma once

#include <QDialog>

namespace Ui
{
class REG;
}
class QRegularExpressionValidator;

// The engineering page: the device's identification texts and protocol word from the
// register image, and a read or write of one word or chip register by hexadecimal address,
// straight to the device. The page never changes the register image.
class REG : public QDialog
{
    Q_OBJECT

public:
    explicit REG(QWidget* parent = nullptr);
    ~REG() override;

    // Rebuilds the identification table from the register image; sends nothing.
    void loadFromImage();

private slots:
    void on_pushButton_read_clicked();
    void on_pushButton_write_clicked();

private:
    Ui::REG* ui;
    QRegularExpressionValidator* m_addressValidator = nullptr;
    QRegularExpressionValidator* m_valueValidator = nullptr;
};
