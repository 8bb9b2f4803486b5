// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/codecsession.h"

#include <QHash>
#include <QMainWindow>
#include <array>

namespace Ui
{
class XN7720;
}
class CompareActions;
class DeviceBar;
class TransferStatus;
class UnsavedEditsGuard;
class HotplugMonitor;
class TrafficDock;
class TrafficLogModel;
class VolumePage;
class EqPage;
class DrcPage;
class RegisterPage;
class ConfigPage;
class QPushButton;
class QToolButton;

// The main window: device bar, page selector, the five pages and the status bar.
// The text of pushButton_OPEN is the session state: "OPEN" while no device is open.
// Device requests go to the codec session; their results come back as its signals, so the
// window stays live while the device works.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // How the pages are built: all in the constructor, or the page on show first and the
    // others as soon as the window's first picture is out (the program's start: the window
    // appears sooner, and the pages are all there before any input is taken).
    enum class PageBuild { AllAtOnce, ShownPageFirst };
    explicit MainWindow(CodecSession& session, QWidget* parent = nullptr, PageBuild build = PageBuild::AllAtOnce);
    ~MainWindow() override;

    // Repaints the page on show, and only that page, from the register image.
    void refreshCurrentPage();

    // Lets the device list follow plugging by itself: the system's announcements (udev, Windows'
    // device-change messages) when `preferAnnouncements` and they are there, else polling the
    // session's listing. An open device that leaves
    // the list is closed. main() starts it; the monitor() can be tuned before.
    void startHotplugMonitor(bool preferAnnouncements = true);
    HotplugMonitor* hotplugMonitor() const;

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
    void showPageOfButton();
    void on_pushButton_SYNC_clicked();
    void on_pushButton_CLEAR_clicked();
    void on_pushButton_SAVE_clicked();
    void on_pushButton_DOWNLOAD_clicked();
    void on_action_export_factory_triggered();
    void on_action_import_factory_triggered();

private:
    void applyStyleSheet();
    void putPagesInScrollArea();
    void addPage(QWidget* page);
    // The four pages after the first, in their order; does nothing once they are built.
    void buildHiddenPages();
    void fitPageToSmallScreens(QWidget* page);
    void sizeStackToCurrentPage(int current);
    void connectSession();
    void retranslate();
    void retranslateCodeTexts();
    void onWordsChanged(int first, int last, QObject* source);
    void onCommandFinished(CodecSession::Command command, bool ok, const QString& reason);

    Ui::XN7720* ui;
    CodecSession& m_session;
    VolumePage* m_volume = nullptr;
    EqPage* m_eq = nullptr;
    DrcPage* m_drc = nullptr;
    RegisterPage* m_reg = nullptr;
    ConfigPage* m_config = nullptr;
    TransferStatus* m_status = nullptr;
    DeviceBar* m_deviceBar = nullptr;
    TrafficLogModel* m_trafficModel = nullptr;
    TrafficDock* m_trafficDock = nullptr;
    CompareActions* m_compare = nullptr;
    UnsavedEditsGuard* m_unsavedGuard = nullptr;

    // The page selector's buttons, in the order of the pages in the stack.
    std::array<QToolButton*, 5> m_pageButtons {};
    QObject* m_escapeFilter = nullptr;
    QHash<QWidget*, QSize> m_pageMinimum; // of the pages laid out by absolute positions
    bool m_buildingPages = false;
    bool m_pageBuildQueued = false;
    // How long a window shown but not painted waits before it builds the other pages.
    static constexpr int kPageBuildFallbackMs = 1000;
};
