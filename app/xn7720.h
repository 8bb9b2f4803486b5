#pragma once

#include <QMainWindow>
#include <vector>

namespace Ui
{
class XN7720;
}
class CodecSession;
class VOLUME;
class EqModule;
class DrcModule;
class REG;
class Config;
class QProgressBar;
class QUndoStack;
class UndoRecorder;
class QPushButton;
class QToolButton;

// The main window: device bar, page selector, the five pages and the status bar.
// The text of pushButton_OPEN is the session state: "OPEN" while no device is open.
// Device requests go to the codec session; their results come back as its signals, so the
// window stays live while the device works.
class XN7720 : public QMainWindow
{
    Q_OBJECT

public:
    explicit XN7720(CodecSession& session, QWidget* parent = nullptr);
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyStyleSheet();
    void putPagesInScrollArea();
    void fitPagesToSmallScreens();
    void fillStatusBar();
    void connectSession();
    void buildEditMenu();
    void onOpened(bool ok, const QString& path, const QString& reason);
    void onWordsChanged(int first, int last, QObject* source);
    void onTransferStarted(int transfer);
    void onTransferProgress(int done, int total);
    void onTransferFinished(int transfer, bool ok, bool cancelled, int stoppedAt);

    Ui::XN7720* ui;
    CodecSession& m_session;
    VOLUME* m_volume = nullptr;
    EqModule* m_eq = nullptr;
    DrcModule* m_drc = nullptr;
    REG* m_reg = nullptr;
    Config* m_config = nullptr;
    QUndoStack* m_undoStack = nullptr;
    UndoRecorder* m_undo = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;

    // Which page each selector button shows.
    struct PageButton {
        QToolButton* button;
        QWidget* page;
    };
    std::vector<PageButton> m_pageButtons;
};
