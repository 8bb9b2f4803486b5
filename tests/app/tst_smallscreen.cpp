// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"
#include "app/mainwindow.h"
#include "pages/eq/eqpage.h"
#include "pages/eq/eqplotsurface.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

// The window on small screens: at the sizes of common laptop and netbook screens it takes the
// size it is given, and the equalizer page keeps its controls apart and its plot whole.
class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    // All tests share one temporary working directory, set once here, so any files the window
    // writes to relative paths land there.
    void initTestCase()
    {
        failOnNoMatchingSignal();
        QVERIFY(m_workDir.isValid());
        QVERIFY(QDir::setCurrent(m_workDir.path()));
    }

    void equalizerPageAtSize_data()
    {
        QTest::addColumn<QSize>("size");
        // A window manager may force a window below its minimum size (a maximised window on a
        // screen that small): the rows marked so emulate that.
        QTest::addColumn<bool>("forced");
        QTest::newRow("1024x640") << QSize(1024, 640) << false;
        QTest::newRow("1280x720") << QSize(1280, 720) << false;
        QTest::newRow("1280x690") << QSize(1280, 690) << false;
        QTest::newRow("1024x640 forced by the window manager") << QSize(1024, 640) << true;
        QTest::newRow("1280x690 forced by the window manager") << QSize(1280, 690) << true;
    }

    void equalizerPageAtSize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, forced);
        // Every row builds its own fixture and window, so no state carries from one row to the
        // next.
        VirtualDeviceFixture fx(false);
        MainWindow window(fx.session());
        // Lowering the minimum to 1x1 lets resize() apply a size below the layout's minimum, as a
        // window manager would force it.
        if (forced)
            window.setMinimumSize(1, 1);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<QToolButton*>(QStringLiteral("toolButton_EQ"))->click();
        auto* page = window.findChild<EqPage*>();
        QVERIFY(page && page->isVisible());
        // Lets pending layout and resize events run before any size or position is read.
        QCoreApplication::processEvents();
        // The window must take exactly the requested size. In the unforced rows, this shows that
        // its minimum fits the screen size.
        QCOMPARE(window.size(), size);

        // The type and EN buttons of the band columns on show, in page coordinates.
        QVector<QPair<QString, QRect>> buttons;
        // The pattern matches the EN and filter-type buttons followed by an underscore and a band
        // index, for example pushButtonLP_3.
        for (QPushButton* b : page->findChildren<QPushButton*>(
                 QRegularExpression(QStringLiteral("^pushButton(EN|P|LP|HP|LS|HS)_\\d+$")))) {
            // Buttons the page hides are skipped, so only columns on show are compared.
            if (b->isVisibleTo(page))
                buttons << qMakePair(b->objectName(), QRect(b->mapTo(page, QPoint(0, 0)), b->size()));
        }
        // At least 25 buttons (5 x 5) must be on show for the overlap check to mean something.
        QVERIFY(buttons.size() >= 5 * 5);
        // Each pair is compared once, because j starts after i. An empty rectangle would never
        // intersect anything, so every rectangle is first checked to have a size.
        for (int i = 0; i < buttons.size(); ++i) {
            QVERIFY2(!buttons[i].second.isEmpty(), qPrintable(buttons[i].first));
            for (int j = i + 1; j < buttons.size(); ++j)
                QVERIFY2(!buttons[i].second.intersects(buttons[j].second),
                    qPrintable(buttons[i].first + QStringLiteral(" overlaps ") + buttons[j].first));
        }

        // The plot keeps its axes: a drawing area of positive size, and the margins around it
        // that hold the tick labels inside the plot widget.
        EqPlotSurface* plot = page->plotSurface();
        QCPAxisRect* axes = plot->axisRect();
        QVERIFY2(axes->width() > 0 && axes->height() > 0,
            qPrintable(QStringLiteral("axis rect %1x%2").arg(axes->width()).arg(axes->height())));
        const QRect inside(QPoint(0, 0), plot->size());
        QVERIFY2(inside.contains(axes->outerRect()),
            qPrintable(QStringLiteral("axis rect with its tick labels %1,%2 %3x%4 outside the plot %5x%6")
                           .arg(axes->outerRect().x())
                           .arg(axes->outerRect().y())
                           .arg(axes->outerRect().width())
                           .arg(axes->outerRect().height())
                           .arg(plot->width())
                           .arg(plot->height())));
        // The bottom margin must hold one line of x tick labels, and the left margin the width of
        // the text -12dB in the y tick label font.
        QVERIFY(axes->outerRect().bottom() - axes->bottom() >= QFontMetrics(plot->xAxis->tickLabelFont()).height());
        QVERIFY(axes->left() - axes->outerRect().left()
            >= QFontMetrics(plot->yAxis->tickLabelFont()).horizontalAdvance(QStringLiteral("-12dB")));
    }

    // The band controls and the whole plot are on show together, with no scrolling, in either
    // language (Chinese has the taller font).
    void bandsAndPlotTogether_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QSize>("size");
        // Two sizes, each in both languages; rows are named like "Chinese, 1024x640".
        for (const QSize& size : { QSize(1024, 640), QSize(1280, 820) }) {
            const QString s = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(QStringLiteral("English, ") + s)) << int(UiLanguage::English) << size;
            QTest::newRow(qPrintable(QStringLiteral("Chinese, ") + s)) << int(UiLanguage::Chinese) << size;
        }
    }

    void bandsAndPlotTogether()
    {
        QFETCH(int, language);
        QFETCH(QSize, size);
        // The language is applied before the window is built, so the window is created with that
        // language's text and font.
        applyLanguage(UiLanguage(language));
        VirtualDeviceFixture fx(false);
        MainWindow window(fx.session());
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<QToolButton*>(QStringLiteral("toolButton_EQ"))->click();
        auto* area = window.findChild<QScrollArea*>(QStringLiteral("scrollArea_pages"));
        // Polls until the layout settles; a visible vertical bar would mean the page did not fit.
        QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        auto* page = window.findChild<EqPage*>();
        const QRect shown = area->viewport()->rect();
        // A widget counts as in view only if its whole rectangle, mapped into viewport
        // coordinates, lies inside the viewport.
        const auto inView
            = [&](QWidget* w) { return shown.contains(QRect(w->mapTo(area->viewport(), QPoint(0, 0)), w->size())); };
        QVERIFY(inView(page->plotSurface()));
        QVERIFY(page->plotSurface()->height() >= 120);
        for (int band = 0; band < 5; ++band) {
            // Checks the gain, frequency and Q boxes for bands 0 through 4.
            for (const QString& name : { QStringLiteral("spinBox_gain_%1"), QStringLiteral("spinBox_FRQ_%1"),
                     QStringLiteral("spinBox_QV_%1") })
                QVERIFY2(inView(page->findChild<QWidget*>(name.arg(band))), qPrintable(name.arg(band)));
        }
        // Restores English for the tests that follow.
        applyLanguage(UiLanguage::English);
    }

    // The visible widget that asks for the most width, to name in a failure.
    static QString widestPart(QWidget* window)
    {
        QString name;
        int widest = -1;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // The larger of the size hint and any explicit minimum width is what the widget needs.
            const int least = qMax(w->minimumSizeHint().width(), w->minimumWidth());
            // Hidden widgets are skipped. The strict comparison keeps the first widget found when
            // two are equally wide.
            if (w->isVisible() && least > widest) {
                widest = least;
                const auto* button = qobject_cast<QAbstractButton*>(w);
                const auto* label = qobject_cast<QLabel*>(w);
                // Builds a message of the form: class, object name, quoted button or label text,
                // then the width, for example QPushButton ok "OK" at least 300 wide.
                name = QStringLiteral("%1 %2 \"%3\" at least %4 wide")
                           .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                               button ? button->text() : label ? label->text() : QString())
                           .arg(least);
            }
        }
        return name;
    }

    // Every dialog fits a 1024x640 screen, in either language, and Escape closes it, wherever
    // its focus is.
    void dialogsFitAndCloseWithEscape_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("file"); // chosen in the file dialog; empty: none
        QTest::addColumn<QString>("dialog");
        // These three contents are written to a file and offered to the dialogs of the rows that
        // need one.
        const QByteArray eqText = "Preamp: -6.2 dB\nFilter 1: ON PK Fc 105 Hz Gain 5.3 dB Q 0.44\n";
        const QByteArray target = "20,3\n1000,0\n20000,-3\n";
        const QByteArray program(8192, '\xff');
        // Every dialog is checked in both languages.
        for (const int language : { int(UiLanguage::English), int(UiLanguage::Chinese) }) {
            const QString tag
                = language == int(UiLanguage::English) ? QStringLiteral("English, ") : QStringLiteral("Chinese, ");
            // The tag is copied by newRow(); the bytes must live until then.
            const auto row = [&](const char* name) { return (tag + QLatin1String(name)).toUtf8(); };
            // Each row names the action to trigger and the object name of the dialog it should
            // open.
            QTest::newRow(row("about").constData()) << language << "action_about" << QByteArray() << "dialog_ABOUT";
            QTest::newRow(row("history").constData()) << language << "action_history" << QByteArray() << "dialog_HISTORY";
            QTest::newRow(row("EQ analysis").constData()) << language << "action_eq_analysis" << QByteArray() << "EqAnalysisDialog";
            QTest::newRow(row("EQ import").constData()) << language << "action_import_eq_text" << eqText << "EqImportDialog";
            QTest::newRow(row("fit").constData()) << language << "action_fit_to_target" << target << "FitDialog";
            QTest::newRow(row("compare").constData()) << language << "action_compare_file" << program << "CompareView";
            QTest::newRow(row("measure").constData()) << language << "action_measure" << QByteArray() << "MeasureDialog";
        }
    }

    void dialogsFitAndCloseWithEscape()
    {
        QFETCH(int, language);
        QFETCH(QString, action);
        QFETCH(QByteArray, file);
        QFETCH(QString, dialog);
        applyLanguage(UiLanguage(language));
        ScriptedPrompts prompts;
        VirtualDeviceFixture fx(false);
        MainWindow window(fx.session(), nullptr, MainWindow::PageBuild::AllAtOnce);
        window.resize(1024, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!file.isEmpty()) {
            // The input goes into the shared working directory, overwriting the previous row's
            // file.
            QFile f(m_workDir.filePath(QStringLiteral("input")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
            // The path queued here is the file the row's dialog receives as chosen in the file
            // dialog.
            prompts.fileNames << f.fileName();
        }
        window.findChild<QAction*>(action)->trigger();
        QDialog* shown = nullptr;
        // The dialog is looked up by object name among the window's children and polled until it
        // exists and is visible.
        QTRY_VERIFY((shown = window.findChild<QDialog*>(dialog)) != nullptr && shown->isVisible());
        // On failure, the message names the widest visible child to point at the cause.
        QVERIFY2(shown->width() <= 1024 && shown->height() <= 640,
            qPrintable(QStringLiteral("%1x%2; widest part: %3").arg(shown->width()).arg(shown->height()).arg(widestPart(shown))));
        const QSize least = shown->minimumSizeHint();
        // Even the dialog's minimum size must fit within 1008x600, that is 1024-16 by 640-40.
        QVERIFY2(least.width() <= 1024 - 16 && least.height() <= 640 - 40,
            qPrintable(QStringLiteral("at least %1x%2").arg(least.width()).arg(least.height())));
        // Escape goes to the focused child when there is one. A focused editor that swallowed the
        // key would fail the check.
        QWidget* focus = shown->focusWidget() ? shown->focusWidget() : shown;
        QTest::keyClick(focus, Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
        applyLanguage(UiLanguage::English);
    }

    // The frequency box shows its longest kilohertz text whole, and the step buttons of the
    // spin boxes carry the style sheet's arrows.
    void frequencyBoxAndArrows_data()
    {
        // Rows cover a short kilohertz text, the longest one, 20.00 kHz, and a value below 1000
        // Hz.
        QTest::addColumn<double>("hertz");
        QTest::newRow("1.17 kHz") << 1170.0;
        QTest::newRow("20.00 kHz") << 20000.0;
        QTest::newRow("999 Hz") << 999.0;
    }

    void frequencyBoxAndArrows()
    {
        QFETCH(double, hertz);
        VirtualDeviceFixture fx(false);
        MainWindow window(fx.session());
        window.resize(1024, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<QToolButton*>(QStringLiteral("toolButton_EQ"))->click();
        // Band 2's frequency box.
        auto* box = window.findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_FRQ_2"));
        QVERIFY(box && box->isVisible());
        box->setValue(hertz);
        // At 1000 Hz and above, the box must show its value in kilohertz.
        if (hertz >= 1000.0)
            QVERIFY(box->text().endsWith(QStringLiteral(" kHz")));
        // Lets the box relayout for its new text before the edit's width is measured.
        QCoreApplication::processEvents();
        QLineEdit* edit = box->findChild<QLineEdit*>();
        // The whole text must fit the line edit's contents rectangle, measured in the edit's own
        // font.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(box->text()) <= edit->contentsRect().width(),
            qPrintable(box->text()));

        // The up and down buttons show the arrow images, drawn in #575959.
        const QImage image = box->grab().toImage();
        QStyleOptionSpinBox option;
        option.initFrom(box);
        // Marking every subcontrol present lets subControlRect() return real rectangles for the up
        // and down buttons.
        option.subControls = QStyle::SC_All;
        for (const QStyle::SubControl button : { QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown }) {
            const QRect r = box->style()->subControlRect(QStyle::CC_SpinBox, &option, button, box);
            // Counts pixels exactly equal to 0x575959 inside each button's rectangle; each button
            // needs at least 8 of them.
            int arrowPixels = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x)
                    arrowPixels += image.pixelColor(x, y) == QColor(0x57, 0x59, 0x59);
            }
            QVERIFY2(arrowPixels >= 8, qPrintable(QString::number(arrowPixels)));
        }
    }

    // A page scrolls only when it is larger than the page area: a small page does not scroll
    // to the extent of a large one.
    void scrollBarsFollowThePageOnShow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("pageButton");
        QTest::addColumn<bool>("vertical");
        // 855x674 is the form size; the other rows use common screen sizes.
        QTest::newRow("VOLUME, form size") << QSize(855, 674) << "toolButton_VOLUME" << false;
        QTest::newRow("VOLUME, 1024x640") << QSize(1024, 640) << "toolButton_VOLUME" << false;
        QTest::newRow("REG, 1280x720") << QSize(1280, 720) << "toolButton_REG" << false;
        // The dynamics plots shrink before the page scrolls.
        QTest::newRow("DRC, form size") << QSize(855, 674) << "toolButton_DRC" << false;
        QTest::newRow("DRC, 1024x640") << QSize(1024, 640) << "toolButton_DRC" << false;
        // At 400 pixels of height the dynamics plots can shrink no further, so the page must
        // scroll.
        QTest::newRow("DRC, 1024x400") << QSize(1024, 400) << "toolButton_DRC" << true;
        // The buttons are clicked in order. After the larger DRC page, VOLUME must not keep its
        // scroll range.
        QTest::newRow("back to VolumePage after DRC") << QSize(855, 674) << "toolButton_DRC,toolButton_VOLUME" << false;
    }

    void scrollBarsFollowThePageOnShow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, pageButton);
        QFETCH(bool, vertical);
        VirtualDeviceFixture fx(false);
        MainWindow window(fx.session());
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const QString& name : pageButton.split(QLatin1Char(',')))
            window.findChild<QToolButton*>(name)->click();
        QCoreApplication::processEvents();
        auto* area = window.findChild<QScrollArea*>(QStringLiteral("scrollArea_pages"));
        // Polls until the scroll bar's visibility matches, since the scroll area updates it
        // through events.
        QTRY_COMPARE(area->verticalScrollBar()->isVisible(), vertical);
    }

private:
    // Created with the test object, shared by every test, and removed when the object is
    // destroyed.
    QTemporaryDir m_workDir;
};

// A full GUI main, because the tests build and show widgets.
QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
