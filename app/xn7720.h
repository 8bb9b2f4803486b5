#pragma once

#include <QMainWindow>
#include <vector>

namespace Ui
{
class XN7720;
}
class VOLUME;
class EqModule;
class DrcModule;
class REG;
class Config;
class QToolButton;

// The main window: device bar, page selector, the five pages and the status bar.
// The text of pushButton_OPEN is the session state: "OPEN" while no device is open.
class XN7720 : public QMainWindow
{
    Q_OBJECT

public:
    explicit XN7720(QWidget* parent = nullptr);
    ~XN7720() override;

    // Repaints the page on show, and only that page, from the register image.
    void refreshCurrentPage();

private slots:
    void TabClick();
    void on_pushButton_REFRESH_clicked();
    void on_pushButton_OPEN_clicked();
    void on_pushButton_SYNC_clicked();
    void on_pushButton_CLEAR_clicked();
    void on_pushButton_SAVE_clicked();
    void on_pushButton_DOWNLOAD_clicked();
    void on_action_export_factory_triggered();
    void on_action_import_factory_triggered();

private:
    void applyStyleSheet();
    void fillStatusBar();

    Ui::XN7720* ui;
    VOLUME* m_volume = nullptr;
    EqModule* m_eq = nullptr;
    DrcModule* m_drc = nullptr;
    REG* m_reg = nullptr;
    Config* m_config = nullptr;

    // Which page each selector button shows.
    struct PageButton {
        QToolButton* button;
        QWidget* page;
    };
    std::vector<PageButton> m_pageButtons;
};
