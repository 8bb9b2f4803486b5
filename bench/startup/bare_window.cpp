// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for velmo-korvi's start-up: a bare main window started the same way - the
// same application set-up and style sheet, a menu bar and a status bar with a text, so it
// loads the fonts any window with text loads - but without the device session and the pages.
#include "common/firstpaintexit.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    Q_INIT_RESOURCE(resources);
    QGuiApplication::setDesktopSettingsAware(false);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication app(argc, argv);
    QMainWindow window;
    QFile sheet(QStringLiteral(":/blacksoft.css"));
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromLatin1(sheet.readAll()));
    window.menuBar()->addMenu(QStringLiteral("文件"));
    window.statusBar()->showMessage(QStringLiteral("velmo EQ Korvi"));
    window.setWindowTitle(QStringLiteral("velmo EQ Korvi"));
    window.resize(855, 674);
    FirstPaintExit::installIfAsked(&window);
    window.show();
    return app.exec();
}
