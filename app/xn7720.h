#pragma once

#include "registerimage.h"
#include "worddiff.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <deque>
#include <optional>

namespace Ui
{
class XN7720;
}
class CodecSession;
class CompareView;
class HotplugMonitor;
class TrafficDock;
class TrafficLogModel;
class QLabel;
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
    // How the pages are built: all in the constructor, or the page on show first and the
    // others as soon as the window's first picture is out (the program's start: the window
    // appears sooner, and the pages are all there before any input is taken).
    enum class PageBuild { AllAtOnce, ShownPageFirst };
    explicit XN7720(CodecSession& session, QWidget* parent = nullptr, PageBuild build = PageBuild::AllAtOnce);
    ~XN7720() override;

    // Repaints the page on show, and only that page, from the register image.
    void refreshCurrentPage();

    // Lets the device list follow plugging by itself: udev announcements when `preferUdev`
    // and a udev daemon runs, else polling the session's listing. An open device that leaves
    // the list is closed. main() starts it; the monitor() can be tuned before.
    void startHotplugMonitor(bool preferUdev = true);
    HotplugMonitor* hotplugMonitor() const { return m_hotplug; }

    // Whether the five pages are built; pagesComplete() is sent when the last ones are.
    bool pagesAreComplete() const;

signals:
    void pagesComplete();

protected:
    // Quitting with edits the open device has not stored in its flash asks first.
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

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
    void on_action_compare_device_triggered();
    void on_action_compare_file_triggered();
    void on_action_compare_device_file_triggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyStyleSheet();
    void putPagesInScrollArea();
    void addPage(QWidget* page);
    // The four pages after the first, in their order; does nothing once they are built.
    void buildHiddenPages();
    void fitPageToSmallScreens(QWidget* page);
    void sizeStackToCurrentPage(int current);
    void fillStatusBar();
    void connectSession();
    void buildEditMenu();
    void onOpened(bool ok, const QString& path, const QString& reason);
    void onWordsChanged(int first, int last, QObject* source);
    void onTransferStarted(int transfer);
    void onTransferProgress(int done, int total);
    void onTransferFinished(int transfer, bool ok, bool cancelled, int stoppedAt);

    // What to do once a SAVE asked for by the unsaved-edits question succeeded.
    enum class AfterSave { None, CloseDevice, Quit };
    bool guardUnsaved(AfterSave then);
    // A close or quit asked for while DOWNLOAD runs: waits for it or stops it first.
    bool guardDownload(AfterSave then);
    void finishCloseAfterDownload(AfterSave then, bool ok, int stoppedAt);
    void onCommandFinished(int command, bool ok);
    void closeDevice();
    void updateDeviceState();
    void listDevices();
    void onDevicesChanged();

    // Why the device's words are read back: to verify a DOWNLOAD against the words sent,
    // or to compare them with the host image or a program file.
    struct ReadBack {
        enum class Purpose { Verify, CompareHost, CompareFile } purpose;
        RegisterImage::Words other; // the words sent, or the file's
        QString otherName;
    };
    void readBack(ReadBack request);
    void onDeviceWordsRead(bool ok, const RegisterImage::Words& words);
    // Opens the compare view; choices are stored through the session (image and device).
    // `takeLeft`/`takeRight`: whether the left/right value may be taken into the other side.
    CompareView* showCompare(const QString& leftName, const RegisterImage::Words& left, const QString& rightName,
        const RegisterImage::Words& right, bool takeLeft, bool takeRight);
    void storeChosen(const WordValues& takeLeft, const WordValues& takeRight);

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
    QLabel* m_notInFlash = nullptr;
    QLabel* m_unsent = nullptr;
    QPushButton* m_resend = nullptr;
    HotplugMonitor* m_hotplug = nullptr;
    TrafficLogModel* m_trafficModel = nullptr;
    TrafficDock* m_trafficDock = nullptr;
    QPointer<CompareView> m_compare;

    QString m_openPath; // the device open now, and its listed name
    QString m_openName;
    QString m_lostPath; // the device that was unplugged while open
    QString m_lastLinkError;
    AfterSave m_afterSave = AfterSave::None;
    AfterSave m_afterDownload = AfterSave::None; // the close or quit waiting for DOWNLOAD's end
    bool m_quitConfirmed = false;
    std::optional<RegisterImage::Words> m_downloadSent; // DOWNLOAD's words, verified once it is done
    std::deque<ReadBack> m_readBacks; // one per readDeviceWords() asked for, in order

    // The page selector's buttons, in the order of the pages in the stack.
    std::array<QToolButton*, 5> m_pageButtons {};
    QObject* m_escapeFilter = nullptr;
    QHash<QWidget*, QSize> m_pageMinimum; // of the pages laid out by absolute positions
    bool m_buildingPages = false;
    bool m_pageBuildQueued = false;
    // How long a window shown but not painted waits before it builds the other pages.
    static constexpr int kPageBuildFallbackMs = 1000;
};
