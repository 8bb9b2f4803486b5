#pragma once

#include <QDialog>

// Placeholder page: its controls arrive with the page's own work.
class Config : public QDialog {
    Q_OBJECT

public:
    explicit Config(QWidget* parent = nullptr);

    // Repaints every control from the register image.
    void loadFromImage();
};
