// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>
#include <qcustomplot.h>

namespace
{
// Takes the picture the window put on screen in its first paint, once that pass is over and
// before anything queued after it runs; notes whether all pages were built by then.
class FirstPicture : public QObject
{
public:
    explicit FirstPicture(MainWindow* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }
    QImage image;
    bool pagesCompleteAtPaint = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_asked) {
            m_asked = true;
            pagesCompleteAtPaint = m_window->pagesAreComplete();
            QMetaObject::invokeMethod(
                this, [this] { image = m_window->screen()->grabWindow(m_window->winId()).toImage(); },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow* m_window;
    bool m_asked = false;
};

// Drops the window's paint events, as for a window that is shown but never drawn.
class NoPaint : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
};

QStringList pageClasses(MainWindow& window)
{
    QStringList names;
    auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    for (int i = 0; i < stack->count(); ++i)
        names << QString::fromLatin1(stack->widget(i)->metaObject()->className());
    return names;
}

const QStringList kPageClasses { "VolumePage", "EqPage", "DrcPage", "RegisterPage", "ConfigPage" };
} // namespace

// What the window does before its first paint: the plots of the pages not on show are not
// drawn, and a page's plots are drawn, laid out, when it is shown. The program's start builds
// the page on show, paints, then builds the other pages: the same picture, image, device
// traffic and pages as a window built all at once.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        failOnNoMatchingSignal();
        QVERIFY(m_workDir.isValid());
        QVERIFY(QDir::setCurrent(m_workDir.path()));
    }

    void hiddenPlotsWaitUntilShown_data()
    {
        QTest::addColumn<QString>("pageButton");
        QTest::addColumn<QString>("page");
        QTest::newRow("EQ") << "toolButton_EQ"
                            << "EqModule";
        QTest::newRow("DRC") << "toolButton_DRC"
                             << "DrcModule";
    }

    void hiddenPlotsWaitUntilShown()
    {
        QFETCH(QString, pageButton);
        QFETCH(QString, page);
        VirtualDeviceFixture fx(false);
        MainWindow window(fx.session());
        const QList<QCustomPlot*> plots = window.findChild<QWidget*>(page)->findChildren<QCustomPlot*>();
        QVERIFY(!plots.isEmpty());
        QHash<QCustomPlot*, int> replots;
        for (QCustomPlot* plot : plots)
            connect(plot, &QCustomPlot::afterReplot, this, [&replots, plot] { ++replots[plot]; });

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        for (QCustomPlot* plot : plots)
            QVERIFY2(replots.value(plot) == 0, qPrintable(plot->objectName()));

        window.findChild<QToolButton*>(pageButton)->click();
        QCoreApplication::processEvents();
        int shown = 0;
        for (QCustomPlot* plot : plots) {
            if (!plot->isVisible()) {
                QCOMPARE(replots.value(plot), 0);
                continue;
            }
            ++shown;
            QVERIFY2(replots.value(plot) >= 1, qPrintable(plot->objectName()));
            QVERIFY(plot->axisRect()->width() > 0 && plot->axisRect()->height() > 0);
        }
        QVERIFY(shown >= 2); // the form's plot area and the plot drawn on it
    }

    void shownPageFirstStartsAsAllAtOnce_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("form size") << QSize(855, 674);
        QTest::newRow("small screen") << QSize(1024, 640);
        QTest::newRow("wide") << QSize(1280, 720);
    }

    void shownPageFirstStartsAsAllAtOnce()
    {
        QFETCH(QSize, size);
        struct Start {
            QImage picture;
            QImage settled; // once the pages are built and every update is drawn
            bool pagesAtPaint = false;
            QStringList pages;
            QByteArray image;
            QVector<QPair<uint32_t, uint32_t>> written;
            int undoSteps = -1;
        };
        auto start = [&size](MainWindow::PageBuild build) {
            VirtualDeviceFixture fx; // open: what the pages store reaches the device
            fx.codecNow().clearReceived();
            Start result;
            MainWindow window(fx.session(), nullptr, build);
            window.resize(size);
            auto* first = new FirstPicture(&window);
            window.show();
            if (!QTest::qWaitFor([&] { return !first->image.isNull(); }))
                return result;
            if (!QTest::qWaitFor([&] { return window.pagesAreComplete(); }))
                return result;
            QTest::qWait(100);
            result.settled = window.screen()->grabWindow(window.winId()).toImage();
            result.picture = first->image;
            result.pagesAtPaint = first->pagesCompleteAtPaint;
            result.pages = pageClasses(window);
            result.image = fx.imageBytes();
            result.written = fx.writtenWords();
            result.undoSteps = window.findChild<QUndoStack*>()->count();
            return result;
        };
        const Start atOnce = start(MainWindow::PageBuild::AllAtOnce);
        const Start shownFirst = start(MainWindow::PageBuild::ShownPageFirst);

        QVERIFY(atOnce.pagesAtPaint);
        QVERIFY(!shownFirst.pagesAtPaint);
        QVERIFY(!atOnce.settled.isNull());
        // The first picture is the one that stays, and the one a window built at once settles to.
        QCOMPARE(shownFirst.picture.size(), atOnce.settled.size());
        QVERIFY2(shownFirst.picture == shownFirst.settled, "the first picture changes once the pages are built");
        QVERIFY2(shownFirst.settled == atOnce.settled, "the windows settle to different pictures");
        QCOMPARE(atOnce.pages, kPageClasses);
        QCOMPARE(shownFirst.pages, kPageClasses);
        QCOMPARE(shownFirst.image, atOnce.image);
        QVERIFY(!atOnce.written.isEmpty()); // the volume page's gain
        QCOMPARE(shownFirst.written, atOnce.written);
        QCOMPARE(atOnce.undoSteps, 0);
        QCOMPARE(shownFirst.undoSteps, 0);
    }

    void pagesAreBuiltWithoutAPaint_data()
    {
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("click");
        QTest::newRow("page button before the first paint") << false << "toolButton_DRC";
        QTest::newRow("shown, never painted") << true << "";
    }

    void pagesAreBuiltWithoutAPaint()
    {
        QFETCH(bool, show);
        QFETCH(QString, click);
        VirtualDeviceFixture fx(false);
        MainWindow window(fx.session(), nullptr, MainWindow::PageBuild::ShownPageFirst);
        QCOMPARE(pageClasses(window), QStringList { "VolumePage" });
        QSignalSpy complete(&window, &MainWindow::pagesComplete);
        NoPaint noPaint;
        window.installEventFilter(&noPaint);
        if (show)
            window.show();
        if (!click.isEmpty()) {
            window.findChild<QToolButton*>(click)->click();
            QCOMPARE(window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))
                         ->currentWidget()
                         ->metaObject()
                         ->className(),
                "DrcPage");
        }
        QTRY_VERIFY(window.pagesAreComplete());
        QCOMPARE(pageClasses(window), kPageClasses);
        QCOMPARE(complete.count(), 1);
    }

private:
    QTemporaryDir m_workDir;
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
