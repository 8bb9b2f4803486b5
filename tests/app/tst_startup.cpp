#include "testsupport.h"
#include "xn7720.h"

#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <qcustomplot.h>

// What the window does before its first paint: the plots of the pages not on show are not
// drawn, and a page's plots are drawn, laid out, when it is shown.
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
        XN7720 window(fx.session());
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

private:
    QTemporaryDir m_workDir;
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
