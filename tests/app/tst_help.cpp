// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/aboutdialog.h"
#include "app/korviversion.h"
#include "app/mainwindow.h"
#include "tests/support/testsupport.h"
#include "tests/support/windowrig.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <qcustomplot.h>

namespace
{
// Plots and tables count as controls too, so they also need a tool tip.
bool isControl(QWidget* w)
{
    // Named widgets only: a spin box's own line edit and a table's scroll bars are parts of
    // their control, not controls of the form.
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w)
        || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QCustomPlot*>(w)
        || qobject_cast<QTableWidget*>(w);
}

// A range bound as a tool tip writes it: shortest decimal form ("20000", "-0.5", "12").
QString bound(double value, int base = 10)
{
    // Hexadecimal boxes are written in base 16 with no prefix, so 255 becomes "ff"; other bounds
    // use QString::number's shortest form, as "-0.5".
    return base == 16 ? QString::number(qint64(value), 16) : QString::number(value);
}
} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        failOnNoMatchingSignal();
        QVERIFY(m_workDir.isValid());
        QVERIFY(QDir::setCurrent(m_workDir.path()));
    }

    void init() { m_rig.init(false); }

    void cleanup() { m_rig.cleanup(); }

    // Every control of the device bar, the page selector and the five pages (hidden sub-pages
    // too) explains itself; a spin box's tip names its range and its unit.
    void everyControlHasATooltip()
    {
        // Only the central widget's children are searched, which leaves out menus and the status
        // bar.
        const QList<QWidget*> widgets = m_window->centralWidget()->findChildren<QWidget*>();
        int controls = 0;
        QStringList without, rangeMissing;
        for (QWidget* w : widgets) {
            if (!isControl(w))
                continue;
            ++controls;
            const QString tip = w->toolTip();
            if (tip.trimmed().isEmpty()) {
                without << w->objectName();
                continue;
            }
            QString minimum, maximum, unit;
            // Bounds and the trimmed suffix are looked for case-insensitively; a box with no
            // suffix gives an empty unit, and every tip contains an empty string.
            if (auto* box = qobject_cast<QSpinBox*>(w)) {
                minimum = bound(box->minimum(), box->displayIntegerBase());
                maximum = bound(box->maximum(), box->displayIntegerBase());
                unit = box->suffix().trimmed();
            } else if (auto* box = qobject_cast<QDoubleSpinBox*>(w)) {
                minimum = bound(box->minimum());
                maximum = bound(box->maximum());
                unit = box->suffix().trimmed();
            } else {
                // Controls other than spin boxes only need a tip that is not blank.
                continue;
            }
            for (const QString& part : { minimum, maximum, unit })
                if (!tip.contains(part, Qt::CaseInsensitive))
                    rangeMissing << w->objectName() + QStringLiteral(": \"") + part + QStringLiteral("\" not in \"")
                            + tip + QLatin1Char('"');
        }
        QVERIFY2(without.isEmpty(), qPrintable(QStringLiteral("no tool tip: ") + without.join(QStringLiteral(", "))));
        QVERIFY2(rangeMissing.isEmpty(), qPrintable(rangeMissing.join(QLatin1Char('\n'))));
        // The window has its device bar, five page buttons and the pages' many controls.
        QVERIFY2(controls > 200, qPrintable(QString::number(controls)));
    }

    void shortcutsPressTheButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Refresh: F5") << "pushButton_REFRESH" << QKeySequence(Qt::Key_F5);
        QTest::newRow("OPEN: Ctrl+Shift+O") << "pushButton_OPEN" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
        QTest::newRow("SYNC: Ctrl+R") << "pushButton_SYNC" << QKeySequence(Qt::CTRL | Qt::Key_R);
        QTest::newRow("DOWNLOAD: Ctrl+D") << "pushButton_DOWNLOAD" << QKeySequence(Qt::CTRL | Qt::Key_D);
        QTest::newRow("SAVE: Ctrl+Shift+F") << "pushButton_SAVE" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
    }

    void shortcutsPressTheButtons()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, keys);
        auto* b = m_window->findChild<QPushButton*>(button);
        QVERIFY(b);
        // The tip must show the key in native text, the form the platform displays.
        QVERIFY2(b->toolTip().contains(keys.toString(QKeySequence::NativeText)), qPrintable(b->toolTip()));
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        // From a page control, as the user would be typing somewhere in the window.
        QWidget* focus = m_window->findChild<QWidget*>(QStringLiteral("doubleSpinBox_DIG_ADC"));
        focus->setFocus();
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(), keys);
        // The click may arrive through the event loop, so the spy waits up to two seconds before
        // the count is checked.
        QVERIFY(clicked.count() == 1 || clicked.wait(2000));
        QCOMPARE(clicked.count(), 1);
    }

    // No key serves two commands of the window.
    void noShortcutServesTwoCommands()
    {
        QMap<QString, QString> owner;
        QStringList clashes;
        auto claim = [&](const QKeySequence& keys, const QString& who) {
            if (keys.isEmpty())
                return;
            // Portable text is the map key, so the same keys from actions and from buttons compare
            // equal.
            const QString k = keys.toString(QKeySequence::PortableText);
            // The same owner claiming a key again is no clash, as with an action that lists one
            // key twice.
            if (owner.contains(k) && owner[k] != who)
                clashes << k + QStringLiteral(": ") + owner[k] + QStringLiteral(", ") + who;
            owner[k] = who;
        };
        for (QAction* a : m_window->findChildren<QAction*>())
            for (const QKeySequence& keys : a->shortcuts())
                claim(keys, a->objectName().isEmpty() ? a->text() : a->objectName());
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>())
            claim(b->shortcut(), b->objectName());
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
        // Requiring at least seven distinct keys keeps the test from passing when the search finds
        // almost nothing.
        QVERIFY(owner.size() >= 5 + 2);
    }

    void aboutShowsTheVersions()
    {
        auto* about = m_window->findChild<QAction*>(QStringLiteral("action_about"));
        QVERIFY(about);
        about->trigger();
        auto* dialog = m_window->findChild<AboutDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        const QString text = dialog->findChild<QLabel*>(QStringLiteral("label_ABOUT"))->text();
        QVERIFY2(text.contains(QStringLiteral(KORVI_VERSION_TEXT)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("QCustomPlot " QCUSTOMPLOT_VERSION_STR)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("hidapi " KORVI_HIDAPI_VERSION)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("GPL-3.0-or-later")), qPrintable(text));
        // A second request shows the same dialog again.
        dialog->hide();
        about->trigger();
        // A count of one shows that the dialog is reused rather than made anew.
        QCOMPARE(m_window->findChildren<AboutDialog*>().size(), 1);
        QVERIFY(dialog->isVisible());
    }

private:
    QTemporaryDir m_workDir;
    WindowRig m_rig;
    std::unique_ptr<MainWindow>& m_window = m_rig.window;
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
