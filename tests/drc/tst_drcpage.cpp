// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drc/dynamicsmodel.h"
#include "core/drc/transfercurves.h"
#include "core/memoryregistermodel.h"
#include "core/registerimage.h"
#include "pages/drc/drcpage.h"
#include "pages/drc/transferplot.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>
#include <cmath>
#include <memory>
#include <qcustomplot.h>

namespace
{
using WordList = QVector<QPair<uint32_t, uint32_t>>;

// Finds the named area widget anywhere under the page, then looks only at its direct QCustomPlot
// child. Returns null when the area is missing or holds no plot directly inside it.
QCustomPlot* plotIn(DrcPage& page, const QString& area)
{
    auto* host = page.findChild<QWidget*>(area);
    return host ? host->findChild<QCustomPlot*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Finds a page descendant of type T by object name. Callers dereference the result at once, so a
// wrong name or type shows up as a null pointer.
template <typename T> T* control(DrcPage& page, const char* name)
{
    return page.findChild<T*>(QString::fromLatin1(name));
}

// Walks the graph's data container in its own order, which QCustomPlot keeps sorted by key.
// Comparisons against expected vectors therefore rely on that order.
QVector<double> keys(const QCPGraph* graph)
{
    QVector<double> out;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        out << it->key;
    return out;
}

// Uses the same walk as keys() but takes the values, so index i of both vectors belongs to the
// same data point.
QVector<double> values(const QCPGraph* graph)
{
    QVector<double> out;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        out << it->value;
    return out;
}

// Shows the page on the block's sub-page, so the plot has its real size and axis layout.
QCustomPlot* showBlock(DrcPage& page, int index, const QString& area)
{
    page.show();
    page.showSection(index);
    // Without this pass the pending show, section switch and layout events stay unhandled, and
    // pixelAt would map coordinates against the plot's unlaid-out geometry.
    QCoreApplication::processEvents();
    return plotIn(page, area);
}

// Converts plot coordinates to widget pixels with the axes' current ranges and axis rectangle. The
// result is only right once the plot has its final size, which is why drags go through showBlock.
QPointF pixelAt(const QCustomPlot* plot, double x, double y)
{
    return { plot->xAxis->coordToPixel(x), plot->yAxis->coordToPixel(y) };
}

void sendMouse(QWidget* target, QEvent::Type type, const QPointF& pos, Qt::MouseButton button)
{
    // On release no button is held any more, since the released one is up. On press and move the
    // given button is held, so a move reads as a drag with it down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // The event carries the local position, the same point in the top-level window and on screen.
    // A move reports NoButton as the button that changed while still listing the held one.
    QMouseEvent event(type, pos, target->mapTo(target->window(), pos.toPoint()), target->mapToGlobal(pos.toPoint()),
        type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    // sendEvent delivers synchronously, so the page has reacted by the time the helper returns and
    // the test can check controls straight away.
    QApplication::sendEvent(target, &event);
}

void press(QCustomPlot* plot, double x, double y, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(plot, QEvent::MouseButtonPress, pixelAt(plot, x, y), button);
}

void moveTo(QCustomPlot* plot, double x, double y)
{
    // Every move holds the left button, whatever button was pressed. In pressButtons this means
    // only the press decides whether a drag starts.
    sendMouse(plot, QEvent::MouseMove, pixelAt(plot, x, y), Qt::LeftButton);
}

void release(QCustomPlot* plot, double x, double y, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(plot, QEvent::MouseButtonRelease, pixelAt(plot, x, y), button);
}

TransferPlot* limiterPlot(DrcPage& page)
{
    // qobject_cast gives null if the limiter area holds a plain QCustomPlot rather than a
    // TransferPlot, or holds no plot at all.
    return qobject_cast<TransferPlot*>(plotIn(page, QStringLiteral("LimiterPlot")));
}

void setWords(VirtualDeviceFixture& fx, std::initializer_list<QPair<int, uint32_t>> words)
{
    // Writes each (word, value) pair into the fixture image in list order, so a repeated word
    // keeps its last value.
    for (const auto& w : words)
        fx.setImageWord(w.first, w.second);
}
} // namespace

// Qt Test class: each private slot is one test. A slot with a _data twin runs once per row added
// there and reads that row's columns with QFETCH.
class TestDrcPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void controls_data();
    void controls();
    void freshPlots_data();
    void freshPlots();
    void selector();
    void plotsFollowThePageHeight();

    void storedEdits_data();
    void storedEdits();
    void thresholdGuard_data();
    void thresholdGuard();
    void curvesFollowEdits();
    void unstoredEditsSendNothing_data();
    void unstoredEditsSendNothing();

    void loadAllZeroImage();
    void loadLimiterPoint0x80();
    void loadedSoftBitAloneRedrawsNothing();
    void keptBitsSurviveLoadsAndEdits();
    void loadAnnouncesRewrittenWordsOnly_data();
    void loadAnnouncesRewrittenWordsOnly();

    void pressButtons_data();
    void pressButtons();
    void pressWindow_data();
    void pressWindow();
    void releaseAnyButtonEndsDrag_data();
    void releaseAnyButtonEndsDrag();
    void limiterDragBounds();
    void compressorDragTruncates();
    void noiseGateCrossing();
    void noiseGateWeightedPick();

    void followsOutsideChanges_data();
    void followsOutsideChanges();
    void editIsOneStore();
};

// Runs once before the first test: a page built on a fresh fixture carries the object name checked
// below.
void TestDrcPage::initTestCase()
{
    failOnNoMatchingSignal();
    VirtualDeviceFixture fx(false);
    DrcPage page(fx.session());
    QCOMPARE(page.objectName(), QStringLiteral("DrcModule"));
}

// Each row names a control and gives its expected range, single step, value on a fresh page and
// suffix. The row name is the control name itself.
void TestDrcPage::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("initial");
    QTest::addColumn<QString>("suffix");

    const auto row = [](const char* name, double lo, double hi, double step, double initial, const char* suffix) {
        QTest::newRow(name) << QString::fromLatin1(name) << lo << hi << step << initial << QString::fromLatin1(suffix);
    };
    row("spinBox_NOISEGATE_THlow", -100, -20, 1, -70, " dB");
    row("spinBox_NOISEGATE_THhigh", -100, -20, 1, -50, " dB");
    row("spinBox_NOISEGATE_GateVol", -60, 0, 1, 0, " dB");
    row("spinBox_NOISEGATE_AT", 0, 65535, 1, 0, " ms");
    row("spinBox_NOISEGATE_RT", 0, 65535, 1, 0, " ms");
    row("spinBox_NOISEGATE_noiseT", 0, 65535, 1, 0, " ms");
    // The limiter point box has a 0.1 step and tops out at -0.5 dB rather than 0. It is one of the
    // two double boxes, the other being the AGC gmax box.
    row("doubleSpinBox_LIMTER_point", -40, -0.5, 0.1, -0.5, " dB");
    row("spinBox_LIMTER_AT", 0, 65535, 1, 0, " ms");
    row("spinBox_LIMTER_RT", 0, 65535, 1, 0, " ms");
    // The AGC, expander and compressor point boxes have no suffix. Their ratios differ: the AGC
    // ratio runs to 100 with no suffix, while the expander and compressor ratios run 1 to 99 in
    // percent.
    row("spinBox_point_agc", -80, 0, 1, 0, "");
    row("spinBox_ratio_agc", 1, 100, 1, 1, "");
    row("doubleSpinBox_gmax_agc", 1, 48, 0.5, 1, " dB");
    row("spinBox_AT_agc", 0, 6000, 1, 0, " ms");
    row("spinBox_RT_agc", 0, 6000, 1, 0, " ms");
    row("spinBox_hold_agc", 0, 6000, 1, 0, " ms");
    row("spinBox_E_point", -80, 0, 1, 0, "");
    row("spinBox_E_ratio", 1, 99, 1, 1, " %");
    row("spinBox_E_AT", 0, 65535, 1, 0, " ms");
    row("spinBox_E_RT", 0, 65535, 1, 0, " ms");
    row("spinBox_C_point", -80, 0, 1, 0, "");
    row("spinBox_C_ratio", 1, 99, 1, 1, " %");
    row("spinBox_C_AT", 0, 65535, 1, 0, " ms");
    row("spinBox_C_RT", 0, 65535, 1, 0, " ms");
}

void TestDrcPage::controls()
{
    QFETCH(QString, name);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(double, initial);
    QFETCH(QString, suffix);

    VirtualDeviceFixture fx(false);
    DrcPage page(fx.session());
    // Looking up QAbstractSpinBox finds both integer and double boxes; the cast below decides
    // which accessors apply.
    auto* box = page.findChild<QAbstractSpinBox*>(name);
    QVERIFY(box);
    // With keyboard tracking off, typed digits emit valueChanged only on Enter or focus loss, so a
    // half-typed value never reaches the page's edit handling.
    QVERIFY(!box->keyboardTracking());
    if (auto* s = qobject_cast<QSpinBox*>(box)) {
        QCOMPARE(double(s->minimum()), minimum);
        QCOMPARE(double(s->maximum()), maximum);
        QCOMPARE(double(s->singleStep()), step);
        QCOMPARE(double(s->value()), initial);
        QCOMPARE(s->suffix(), suffix);
    } else {
        // Anything that is not a QSpinBox must be a QDoubleSpinBox; QVERIFY(d) fails the row for
        // any other spin box type.
        auto* d = qobject_cast<QDoubleSpinBox*>(box);
        QVERIFY(d);
        QCOMPARE(d->decimals(), 1);
        QCOMPARE(d->minimum(), minimum);
        QCOMPARE(d->maximum(), maximum);
        QCOMPARE(d->singleStep(), step);
        QCOMPARE(d->value(), initial);
        QCOMPARE(d->suffix(), suffix);
    }
}

void TestDrcPage::freshPlots_data()
{
    // Columns: one range used for both axes, curve pen colour, number of curve graphs after the
    // marker graph, marker positions (key equals value) and the grid the curves must equal.
    QTest::addColumn<QString>("area");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("curves");
    QTest::addColumn<QVector<double>>("markers");
    QTest::addColumn<QVector<double>>("grid");

    // Every block but the noise gate has a single marker at -10 dB. The noise gate has two
    // markers, at the initial THlow of -70 and THhigh of -50.
    const QVector<double> one { -10.0 };
    // Comparing a curve's values with the grid it was built on checks an identity line: output
    // equals input before any edit.
    QTest::newRow("limiter") << "LimiterPlot" << -45.0 << 5.0 << QColor(255, 170, 0) << 1 << one << limiterGrid();
    QTest::newRow("compressor") << "CompanderPlot" << -85.0 << 5.0 << QColor(0, 170, 0) << 1 << one << levelGrid();
    QTest::newRow("expander") << "ExpanderPlot" << -85.0 << 5.0 << QColor(85, 170, 255) << 1 << one << levelGrid();
    QTest::newRow("AGC") << "AgcPlot" << -85.0 << 5.0 << QColor(216, 123, 255) << 1 << one << levelGrid();
    QTest::newRow("noise gate") << "NoisegatePlot" << -105.0 << -15.0 << QColor(255, 0, 127) << 2
                                << QVector<double> { -70.0, -50.0 } << noiseGateGrid();
}

// A freshly built page shows the identity line and the initial markers on every plot,
// whatever the point controls show.
void TestDrcPage::freshPlots()
{
    QFETCH(QString, area);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QColor, colour);
    QFETCH(int, curves);
    QFETCH(QVector<double>, markers);
    QFETCH(QVector<double>, grid);

    VirtualDeviceFixture fx(false);
    DrcPage page(fx.session());
    // The page is never shown in this test, so the sizes below are the sizes before layout.
    QCustomPlot* plot = plotIn(page, area);
    QVERIFY(plot);
    // Before the page is laid out the plot has its smallest height; it grows with the page.
    QCOMPARE(plot->size(), QSize(890, 180));
    // As numbers: printing the flags by name needs QCP's meta-object, which the Windows DLL
    // of QCustomPlot does not export.
    QCOMPARE(int(plot->interactions()), int(QCP::Interactions()));
    // Both axes share the same range, white pen, white tick labels and tick-label font.
    for (QCPAxis* axis : { plot->xAxis, plot->yAxis }) {
        QCOMPARE(axis->range().lower, lower);
        QCOMPARE(axis->range().upper, upper);
        QCOMPARE(axis->basePen().color(), QColor(Qt::white));
        QCOMPARE(axis->tickLabelColor(), QColor(Qt::white));
        QCOMPARE(axis->tickLabelFont().family(), QStringLiteral("Microsoft YaHei"));
        QCOMPARE(int(axis->tickLabelFont().weight()), int(QFont::ExtraBold)); // 81 in Qt 5, 800 in Qt 6
    }
    QCOMPARE(plot->xAxis->label(), QStringLiteral("增益"));
    QCOMPARE(plot->graphCount(), 1 + curves);

    // Graph 0 is the marker graph: no connecting line, only 25 px red circles. Graphs 1 to curves
    // are the transfer curves.
    QCPGraph* marker = plot->graph(0);
    QCOMPARE(marker->lineStyle(), QCPGraph::lsNone);
    QCOMPARE(marker->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    QCOMPARE(marker->scatterStyle().size(), 25.0);
    QCOMPARE(marker->scatterStyle().brush().color(), QColor(Qt::red));
    QCOMPARE(keys(marker), markers);
    QCOMPARE(values(marker), markers);
    // Each curve uses the block's colour at width 2, and matches the grid in both keys and values.
    for (int i = 1; i <= curves; ++i) {
        QCOMPARE(plot->graph(i)->pen().color(), colour);
        QCOMPARE(plot->graph(i)->pen().width(), 2);
        QCOMPARE(keys(plot->graph(i)), grid);
        QCOMPARE(values(plot->graph(i)), grid);
    }
}

// The plot fills the page below the controls: from 180 px, which still shows the axes and the
// markers, up to the form's 390 px; the page asks for no more than the smaller plot.
void TestDrcPage::plotsFollowThePageHeight()
{
    VirtualDeviceFixture fx(false);
    DrcPage page(fx.session());
    QCustomPlot* plot = plotIn(page, QStringLiteral("NoisegatePlot"));
    QVERIFY(plot);
    // The plot's parent is the area widget; the checks below show the area takes exactly the
    // plot's size at both ends of the range.
    QWidget* area = plot->parentWidget();
    page.resize(1000, 900);
    page.show();
    // QTRY_ waits for the layout events that follow show and resize before comparing.
    QTRY_COMPARE(plot->size(), QSize(890, 390));
    QCOMPARE(area->size(), plot->size());
    page.resize(1000, 480);
    // At 480 px the plot shrinks to somewhere between its bounds, and the area's bottom edge stays
    // inside its parent.
    QTRY_VERIFY(plot->height() < 390);
    QVERIFY(plot->height() >= 180);
    QVERIFY(area->geometry().bottom() < area->parentWidget()->height());
    page.resize(1000, 200);
    // At 200 px the page is too short for the controls plus plot, so the plot stops at its 180 px
    // minimum instead of shrinking further.
    QTRY_COMPARE(plot->height(), 180);
    QCOMPARE(area->size(), plot->size());
}

void TestDrcPage::selector()
{
    VirtualDeviceFixture fx(false);
    DrcPage page(fx.session());
    page.show();
    auto* stack = control<QStackedWidget>(page, "stackedWidget");
    auto* noisegate = control<QPushButton>(page, "pushButton_noisegate");
    auto* limiter = control<QPushButton>(page, "pushButton_limiter");
    // Index 0 is the noise gate sub-page, and its button starts checked.
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(noisegate->isChecked());
    // Three selector buttons are hidden, so only noise gate and limiter are offered; QVERIFY2
    // names whichever button fails.
    for (const char* hidden : { "pushButton_agc", "pushButton_expander", "pushButton_compressor" })
        QVERIFY2(control<QPushButton>(page, hidden)->isHidden(), hidden);
    QVERIFY(!noisegate->isHidden() && !limiter->isHidden());

    // A click switches the stack and checks the limiter button while unchecking the noise gate
    // one, so the buttons act as an exclusive group.
    QTest::mouseClick(limiter, Qt::LeftButton);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_limiter"));
    QVERIFY(limiter->isChecked());
    QVERIFY(!noisegate->isChecked());

    // showSection can still reach a block whose button is hidden: index 2 is the AGC sub-page.
    page.showSection(2);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_agc"));
    QTest::mouseClick(noisegate, Qt::LeftButton);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_noisegate"));
}

void TestDrcPage::storedEdits_data()
{
    // Each row edits one control once on a known base word and expects the whole new word. Across
    // the rows, word 113 holds signed bytes THlow (bits 0-7), THhigh (8-15) and GateVol (16-23),
    // plus enable at bit 31. Word 114 holds AT in its low half and RT in its high half. Word 115
    // holds noiseT in its high half. Word 120 holds the limiter point (bits 0-7), soft (bit 30)
    // and enable (bit 31). Word 121 holds AT low and RT high.
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("before"); // NaN: no earlier edit
    QTest::addColumn<double>("value"); // buttons: clicked once
    QTest::addColumn<int>("word");
    QTest::addColumn<uint32_t>("base");
    QTest::addColumn<uint32_t>("expected");

    const double none = qQNaN();
    QTest::newRow("noise gate EN on") << "pushButton_NOISEGATE_EN" << none << 1.0 << 113 << 0x7F00CEBAu << 0xFF00CEBAu;
    // -80 is 0xB0 as a signed byte. It replaces only the low byte 0xBA of the base word.
    QTest::newRow("THlow -80") << "spinBox_NOISEGATE_THlow" << none << -80.0 << 113 << 0x7F3CCEBAu << 0x7F3CCEB0u;
    QTest::newRow("THhigh -30") << "spinBox_NOISEGATE_THhigh" << none << -30.0 << 113 << 0x80000000u << 0x8000E200u;
    QTest::newRow("GateVol -60") << "spinBox_NOISEGATE_GateVol" << none << -60.0 << 113 << 0x7F0000FFu << 0x7FC400FFu;
    QTest::newRow("noise gate AT 65535") << "spinBox_NOISEGATE_AT" << none << 65535.0 << 114 << 0x12340000u
                                         << 0x1234FFFFu;
    // 1234 is 0x04D2 and lands in the high half; the low half 0xBEEF passes through untouched.
    QTest::newRow("noise gate RT 1234") << "spinBox_NOISEGATE_RT" << none << 1234.0 << 114 << 0x0000BEEFu
                                        << 0x04D2BEEFu;
    QTest::newRow("noiseT 40000 keeps bits 0-15")
        << "spinBox_NOISEGATE_noiseT" << none << 40000.0 << 115 << 0x0000ABCDu << 0x9C40ABCDu;
    QTest::newRow("limiter EN on") << "pushButton_LIMTER_EN" << none << 1.0 << 120 << 0x3FFFFF00u << 0xBFFFFF00u;
    QTest::newRow("limiter SOFT on") << "pushButton_LIMTER_SOFT" << none << 1.0 << 120 << 0x3FFFFF00u << 0x7FFFFF00u;
    // -12.7 is stored truncated toward zero as -12, which is the byte 0xF4.
    QTest::newRow("limiter -12.7 stores 0xF4")
        << "doubleSpinBox_LIMTER_point" << none << -12.7 << 120 << 0x3FFFFF00u << 0x3FFFFFF4u;
    QTest::newRow("limiter -40.0 stores 0xD8")
        << "doubleSpinBox_LIMTER_point" << none << -40.0 << 120 << 0xC0000000u << 0xC00000D8u;
    // -3.0 is applied first so that -0.5 is a real change, because a spin box emits nothing when
    // set to its current value. -0.5 then truncates to 0, giving low byte 00.
    QTest::newRow("limiter back to -0.5 stores 0")
        << "doubleSpinBox_LIMTER_point" << -3.0 << -0.5 << 120 << 0x3FFFFF00u << 0x3FFFFF00u;
    // The base halves are all ones or all zeros, so a write outside the edited field would show up
    // in the result.
    QTest::newRow("limiter AT 7") << "spinBox_LIMTER_AT" << none << 7.0 << 121 << 0xFFFF0000u << 0xFFFF0007u;
    QTest::newRow("limiter RT 300") << "spinBox_LIMTER_RT" << none << 300.0 << 121 << 0x0000FFFFu << 0x012CFFFFu;
}

// An edit changes only its field in the image and sends that whole word at once.
void TestDrcPage::storedEdits()
{
    QFETCH(QString, name);
    QFETCH(double, before);
    QFETCH(double, value);
    QFETCH(int, word);
    QFETCH(uint32_t, base);
    QFETCH(uint32_t, expected);

    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    // The base word is written only after the page exists, so the edit must combine its field with
    // the image's current word.
    fx.setImageWord(word, base);
    QObject* target = page.findChild<QObject*>(name);
    QVERIFY(target);
    // Buttons ignore v and toggle once; integer boxes take int(v), double boxes take v as is.
    const auto apply = [target](double v) {
        if (auto* b = qobject_cast<QPushButton*>(target))
            b->click();
        else if (auto* s = qobject_cast<QSpinBox*>(target))
            s->setValue(int(v));
        else
            qobject_cast<QDoubleSpinBox*>(target)->setValue(v);
    };
    // NaN marks rows with no preparatory edit.
    if (!std::isnan(before))
        apply(before);
    // Clearing after the preparatory edit leaves only the edit under test in the received log, and
    // the image snapshot is taken at the same point.
    fx.codec().clearReceived();
    QByteArray image = fx.imageBytes();

    apply(value);

    QCOMPARE(fx.imageWord(word), expected);
    // Exactly one word is written, and it is the complete expected word rather than just the
    // field.
    QCOMPARE(fx.writtenWords(), (WordList { { uint32_t(word), expected } }));
    QCOMPARE(fx.codec().word(word), expected);
    // Each word occupies 4 bytes of the image, so splicing the new word into the snapshot gives
    // the expected image only if no other byte changed.
    image.replace(4 * word, 4, fx.imageBytes().mid(4 * word, 4));
    QCOMPARE(fx.imageBytes(), image);
}

void TestDrcPage::thresholdGuard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");

    // The fresh page has THlow -70 and THhigh -50. The rows cover both equality and crossing, from
    // each side.
    QTest::newRow("THlow equal to THhigh") << "spinBox_NOISEGATE_THlow" << -50;
    QTest::newRow("THlow above THhigh") << "spinBox_NOISEGATE_THlow" << -30;
    QTest::newRow("THhigh equal to THlow") << "spinBox_NOISEGATE_THhigh" << -70;
    QTest::newRow("THhigh below THlow") << "spinBox_NOISEGATE_THhigh" << -90;
}

// A threshold edit that breaks THlow < THhigh is shown but neither stored, sent nor drawn.
void TestDrcPage::thresholdGuard()
{
    QFETCH(QString, name);
    QFETCH(int, value);

    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    fx.setImageWord(113, 0x7F00CEBA);
    QCustomPlot* plot = plotIn(page, QStringLiteral("NoisegatePlot"));

    // setValue emits valueChanged; the page's handler is what refuses the value.
    page.findChild<QSpinBox*>(name)->setValue(value);

    // The control keeps the refused value rather than snapping back.
    QCOMPARE(page.findChild<QSpinBox*>(name)->value(), value);
    QCOMPARE(fx.imageWord(113), 0x7F00CEBAu);
    QVERIFY(fx.codec().received().isEmpty());
    // The markers stay at the last accepted pair, and the first curve still equals the identity
    // grid.
    QCOMPARE(keys(plot->graph(0)), (QVector<double> { -70.0, -50.0 }));
    QCOMPARE(values(plot->graph(1)), noiseGateGrid());
}

// Accepted edits move the marker and draw the block's curve from the controls' values.
void TestDrcPage::curvesFollowEdits()
{
    VirtualDeviceFixture fx;
    DrcPage page(fx.session());

    // GateVol is set first, then THlow -80 and THhigh -40. Each step keeps THlow below THhigh (-80
    // < -50, then -80 < -40), so no edit is refused.
    control<QSpinBox>(page, "spinBox_NOISEGATE_GateVol")->setValue(-30);
    control<QSpinBox>(page, "spinBox_NOISEGATE_THlow")->setValue(-80);
    control<QSpinBox>(page, "spinBox_NOISEGATE_THhigh")->setValue(-40);
    QCustomPlot* gate = plotIn(page, QStringLiteral("NoisegatePlot"));
    QVector<double> y1;
    QVector<double> y2;
    // The expected curves come from the same transfercurves functions, fed with the control
    // values; the noise gate has two curves.
    noiseGateCurves(noiseGateGrid(), y1, y2, -80.0f, -40.0f, -30.0f);
    QCOMPARE(keys(gate->graph(0)), (QVector<double> { -80.0, -40.0 }));
    QCOMPARE(values(gate->graph(1)), y1);
    QCOMPARE(values(gate->graph(2)), y2);

    // Soft is switched on before the point, so the curve at -12.7 uses soft = true. The marker
    // keeps the tenth of a dB even though storage truncates it.
    control<QPushButton>(page, "pushButton_LIMTER_SOFT")->click();
    control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point")->setValue(-12.7);
    QVector<double> y;
    limiterCurve(limiterGrid(), y, -12.7f, true);
    QCustomPlot* limiter = plotIn(page, QStringLiteral("LimiterPlot"));
    QCOMPARE(keys(limiter->graph(0)), QVector<double> { -12.7 });
    QCOMPARE(values(limiter->graph(1)), y);

    // The ratio is set before the point. Compander soft was never clicked, so the expected curve
    // uses false.
    control<QSpinBox>(page, "spinBox_C_ratio")->setValue(4);
    control<QSpinBox>(page, "spinBox_C_point")->setValue(-30);
    compressorCurve(levelGrid(), y, -30.0f, 4.0f, false);
    QCOMPARE(values(plotIn(page, QStringLiteral("CompanderPlot"))->graph(1)), y);

    control<QPushButton>(page, "pushButton_expanderSOFT")->click();
    // The expander ratio box is in percent, so 50 reaches the curve as 0.5.
    control<QSpinBox>(page, "spinBox_E_ratio")->setValue(50);
    control<QSpinBox>(page, "spinBox_E_point")->setValue(-40);
    expanderCurve(levelGrid(), y, -40.0f, 0.5f, true);
    QCOMPARE(keys(plotIn(page, QStringLiteral("ExpanderPlot"))->graph(0)), QVector<double> { -40.0 });
    QCOMPARE(values(plotIn(page, QStringLiteral("ExpanderPlot"))->graph(1)), y);

    control<QSpinBox>(page, "spinBox_ratio_agc")->setValue(2);
    control<QDoubleSpinBox>(page, "doubleSpinBox_gmax_agc")->setValue(10.0);
    control<QSpinBox>(page, "spinBox_point_agc")->setValue(-20);
    agcCurve(levelGrid(), y, -20.0f, 2.0f, 10.0f);
    QCOMPARE(values(plotIn(page, QStringLiteral("AgcPlot"))->graph(1)), y);
}

void TestDrcPage::unstoredEditsSendNothing_data()
{
    QTest::addColumn<QString>("name");
    // These are the AGC, expander and compander controls: editing them changes curves at most,
    // never the image or the device.
    for (const char* name : { "pushButton_agcEN", "spinBox_point_agc", "spinBox_ratio_agc", "doubleSpinBox_gmax_agc",
             "spinBox_AT_agc", "spinBox_RT_agc", "spinBox_hold_agc", "pushButton_expanderEN", "pushButton_expanderSOFT",
             "spinBox_E_point", "spinBox_E_ratio", "spinBox_E_AT", "spinBox_E_RT", "pushButton_companderEN",
             "pushButton_companderSOFT", "spinBox_C_point", "spinBox_C_ratio", "spinBox_C_AT", "spinBox_C_RT" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDrcPage::unstoredEditsSendNothing()
{
    QFETCH(QString, name);

    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    // Every word gets a distinct pattern, so a stray write of any value would change the image.
    for (int i = 0; i < RegisterImage::kWordCount; ++i)
        fx.setImageWord(i, 0x01010101u * uint32_t(i));
    const QByteArray image = fx.imageBytes();

    QObject* target = page.findChild<QObject*>(name);
    QVERIFY(target);
    if (auto* b = qobject_cast<QPushButton*>(target)) {
        b->click();
        QVERIFY(b->isChecked());
    } else if (auto* s = qobject_cast<QSpinBox*>(target)) {
        // Jumping to whichever bound differs from the current value guarantees valueChanged fires.
        s->setValue(s->value() == s->minimum() ? s->maximum() : s->minimum());
    } else {
        auto* d = qobject_cast<QDoubleSpinBox*>(target);
        // gmax starts at its minimum of 1, so its maximum is a real change.
        d->setValue(d->maximum());
    }

    QVERIFY(fx.codec().received().isEmpty());
    QCOMPARE(fx.imageBytes(), image);
}

// THhigh clamps from 0 to -20 and is taken against THlow -70 (rewritten, not sent); THlow
// then clamps to -20 as well and is refused, so its bits stay 0 while the control shows -20.
void TestDrcPage::loadAllZeroImage()
{
    VirtualDeviceFixture fx;
    DrcPage page(fx.session());

    page.showFromModel();

    QVERIFY(fx.codec().received().isEmpty());
    // Only THhigh's byte is rewritten, to 0xEC (-20). THlow is refused, so its bits stay 0.
    QCOMPARE(fx.imageWord(113), 0x0000EC00u);
    QCOMPARE(control<QSpinBox>(page, "spinBox_NOISEGATE_THhigh")->value(), -20);
    QCOMPARE(control<QSpinBox>(page, "spinBox_NOISEGATE_THlow")->value(), -20);
    QCOMPARE(control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point")->value(), -0.5);
    // THlow's marker keeps -70 from before the load because the refused value is not drawn;
    // THhigh's marker moves to -20.
    QCOMPARE(keys(plotIn(page, QStringLiteral("NoisegatePlot"))->graph(0)), (QVector<double> { -70.0, -20.0 }));
    // Every other word stays zero; the limiter's zero point byte is accepted without a rewrite.
    for (int i = 0; i < RegisterImage::kWordCount; ++i) {
        if (i != 113)
            QCOMPARE(fx.imageWord(i), 0u);
    }

    // The repaint is over: the next edit is sent again.
    control<QPushButton>(page, "pushButton_NOISEGATE_EN")->click();
    // Once the repaint is done, the EN click sends the whole repaired word with bit 31 added.
    QCOMPARE(fx.writtenWords(), (WordList { { 113u, 0x8000EC00u } }));
}

void TestDrcPage::loadLimiterPoint0x80()
{
    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    // Read as a signed byte, 0x80 is -128, below the limiter's -40 minimum. The load clamps it and
    // rewrites only the low byte to 0xD8, keeping the other bits.
    setWords(fx, { { 120, 0x3FFFFF80u } });

    page.showFromModel();

    QCOMPARE(control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point")->value(), -40.0);
    QCOMPARE(fx.imageWord(120), 0x3FFFFFD8u);
    QVERIFY(fx.codec().received().isEmpty());
    QCustomPlot* plot = plotIn(page, QStringLiteral("LimiterPlot"));
    QCOMPARE(keys(plot->graph(0)), QVector<double> { -40.0 });
    QVector<double> y;
    limiterCurve(limiterGrid(), y, -40.0f, false);
    QCOMPARE(values(plot->graph(1)), y);
}

void TestDrcPage::loadedSoftBitAloneRedrawsNothing()
{
    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    // Sets enable (bit 31) and soft (bit 30), with a zero point byte.
    setWords(fx, { { 120, 0xC0000000u } });

    page.showFromModel();

    QVERIFY(control<QPushButton>(page, "pushButton_LIMTER_SOFT")->isChecked());
    QVERIFY(control<QPushButton>(page, "pushButton_LIMTER_EN")->isChecked());
    QCustomPlot* plot = plotIn(page, QStringLiteral("LimiterPlot"));
    // The marker keeps the fresh page's -10 and the curve stays the identity line: checking the
    // soft button during a load redraws nothing.
    QCOMPARE(keys(plot->graph(0)), QVector<double> { -10.0 });
    QCOMPARE(values(plot->graph(1)), limiterGrid());
    // The load leaves the word as it found it and sends nothing.
    QCOMPARE(fx.imageWord(120), 0xC0000000u);
    QVERIFY(fx.codec().received().isEmpty());
}

// Bits the page does not own (113: 24-30, 115: 0-15, 120: 8-29) pass through loads and edits.
void TestDrcPage::keptBitsSurviveLoadsAndEdits()
{
    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    // THlow -60, THhigh -30, GateVol -10; noiseT 100; limiter -10 dB.
    const uint32_t w113 = 0x7FF6E2C4u;
    const uint32_t w115 = 0x0064FFFFu;
    const uint32_t w120 = 0x3FFFFFF6u;
    // Words 114 and 121 carry AT 1 / RT 2 and AT 3 / RT 4 in their low and high halves.
    setWords(fx, { { 113, w113 }, { 114, 0x00020001u }, { 115, w115 }, { 120, w120 }, { 121, 0x00040003u } });

    page.showFromModel();

    // Every field is in range, so the load rewrites and sends nothing.
    QVERIFY(fx.codec().received().isEmpty());
    QCOMPARE(control<QSpinBox>(page, "spinBox_NOISEGATE_THlow")->value(), -60);
    QCOMPARE(control<QSpinBox>(page, "spinBox_NOISEGATE_THhigh")->value(), -30);
    QCOMPARE(control<QSpinBox>(page, "spinBox_NOISEGATE_GateVol")->value(), -10);
    QCOMPARE(control<QSpinBox>(page, "spinBox_NOISEGATE_AT")->value(), 1);
    QCOMPARE(control<QSpinBox>(page, "spinBox_NOISEGATE_RT")->value(), 2);
    QCOMPARE(control<QSpinBox>(page, "spinBox_NOISEGATE_noiseT")->value(), 100);
    QCOMPARE(control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point")->value(), -10.0);
    QCOMPARE(control<QSpinBox>(page, "spinBox_LIMTER_AT")->value(), 3);
    QCOMPARE(control<QSpinBox>(page, "spinBox_LIMTER_RT")->value(), 4);
    QCOMPARE(fx.imageWord(113), w113);
    QCOMPARE(fx.imageWord(115), w115);
    QCOMPARE(fx.imageWord(120), w120);

    // THlow -70 goes below the current THhigh of -30 first, then THhigh -25 goes above it, so
    // neither edit is refused.
    control<QSpinBox>(page, "spinBox_NOISEGATE_THlow")->setValue(-70);
    control<QSpinBox>(page, "spinBox_NOISEGATE_THhigh")->setValue(-25);
    control<QSpinBox>(page, "spinBox_NOISEGATE_GateVol")->setValue(-5);
    control<QPushButton>(page, "pushButton_NOISEGATE_EN")->click();
    control<QSpinBox>(page, "spinBox_NOISEGATE_noiseT")->setValue(5);
    control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point")->setValue(-20.5);
    control<QPushButton>(page, "pushButton_LIMTER_SOFT")->click();
    control<QPushButton>(page, "pushButton_LIMTER_EN")->click();
    // In 0xFFFBE7BA, BA is -70, E7 is -25 and FB is -5. The kept 0x7F plus the enable bit make the
    // top byte 0xFF.
    QCOMPARE(fx.imageWord(113), 0xFFFBE7BAu);
    QCOMPARE(fx.imageWord(115), 0x0005FFFFu);
    // EC is -20, from -20.5 truncated. Soft and enable fill bits 30-31 above the kept bits, which
    // are all ones.
    QCOMPARE(fx.imageWord(120), 0xFFFFFFECu);
    QCOMPARE(fx.codec().word(113), 0xFFFBE7BAu);
    QCOMPARE(fx.codec().word(115), 0x0005FFFFu);
    QCOMPARE(fx.codec().word(120), 0xFFFFFFECu);

    // A load over other values keeps them too.
    setWords(fx, { { 113, 0x7F00CEBAu }, { 115, 0x0000FFFFu }, { 120, 0x3FFFFF00u } });
    page.showFromModel();
    QCOMPARE(fx.imageWord(113), 0x7F00CEBAu);
    QCOMPARE(fx.imageWord(115), 0x0000FFFFu);
    QCOMPARE(fx.imageWord(120), 0x3FFFFF00u);
}

void TestDrcPage::loadAnnouncesRewrittenWordsOnly_data()
{
    QTest::addColumn<uint32_t>("w113");
    QTest::addColumn<uint32_t>("w120");
    QTest::addColumn<QVector<int>>("announced");

    // These are the in-range words from keptBitsSurviveLoadsAndEdits, so nothing is rewritten.
    QTest::newRow("in-range words: nothing") << 0x7FF6E2C4u << 0x3FFFFFF6u << QVector<int> {};
    // All zero: only 113 needs rewriting (the THhigh clamp), and a zero limiter byte needs none.
    QTest::newRow("all zero: THhigh's word once") << 0u << 0u << QVector<int> { 113 };
    // 0x9C in GateVol's byte is -100, below its -60 minimum. 0x80 is the limiter clamp seen
    // earlier.
    QTest::newRow("GateVol -100 and limiter 0x80: each word once")
        << 0x7F9CE2C4u << 0x3FFFFF80u << QVector<int> { 113, 120 };
}

// A repaint sets the controls without running their edits: only a word the load rewrites is
// announced, once, as the page's own change, and nothing reaches the device.
void TestDrcPage::loadAnnouncesRewrittenWordsOnly()
{
    QFETCH(uint32_t, w113);
    QFETCH(uint32_t, w120);
    QFETCH(QVector<int>, announced);

    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    setWords(fx, { { 113, w113 }, { 114, 0x00020001u }, { 115, 0x0064FFFFu }, { 120, w120 }, { 121, 0x00040003u } });
    // The loop checks that each emission covers a single word (its first two arguments match) and
    // names the page as its source in the third.
    QSignalSpy changes(&fx.session(), &CodecSession::wordsChanged);

    page.showFromModel();

    QVector<int> seen;
    for (const QList<QVariant>& change : changes) {
        QCOMPARE(change.at(0).toInt(), change.at(1).toInt());
        QCOMPARE(change.at(2).value<QObject*>(), static_cast<QObject*>(&page));
        seen << change.at(0).toInt();
    }
    QCOMPARE(seen, announced);
    QVERIFY(fx.codec().received().isEmpty());
}

void TestDrcPage::pressButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("drags");

    QTest::newRow("left drags") << int(Qt::LeftButton) << true;
    QTest::newRow("right starts nothing") << int(Qt::RightButton) << false;
    QTest::newRow("middle starts nothing") << int(Qt::MiddleButton) << false;
}

void TestDrcPage::pressButtons()
{
    QFETCH(int, button);
    QFETCH(bool, drags);

    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    QCustomPlot* plot = showBlock(page, 1, QStringLiteral("LimiterPlot"));
    auto* point = control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point");

    // The press lands on the fresh marker at (-10, -10).
    press(plot, -10.0, -10.0, Qt::MouseButton(button));
    moveTo(plot, -20.5, -10.0);

    if (drags) {
        // The 0.11 tolerance allows for the pointer position losing a little to pixel rounding.
        QVERIFY2(std::fabs(point->value() - -20.5) < 0.11, qPrintable(QString::number(point->value())));
        // -20.5 is stored as a whole -20 (0xEC) on a fresh word. The move stores at once, without
        // waiting for release.
        QCOMPARE(fx.writtenWords(), (WordList { { 120u, 0xECu } }));
    } else {
        // The control keeps its initial -0.5, and the page sends nothing.
        QCOMPARE(point->value(), -0.5);
        QVERIFY(fx.codec().received().isEmpty());
    }
}

void TestDrcPage::pressWindow_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<bool>("grabs");

    // Offsets in dB from the marker at (-10, -10): 4 dB on both axes still grabs, while 5.5 dB
    // along any single axis misses.
    QTest::newRow("4 dB right and below grabs") << 4.0 << -4.0 << true;
    QTest::newRow("5.5 dB right misses") << 5.5 << 0.0 << false;
    QTest::newRow("5.5 dB left misses") << -5.5 << 0.0 << false;
    QTest::newRow("5.5 dB above misses") << 0.0 << 5.5 << false;
    QTest::newRow("5.5 dB below misses") << 0.0 << -5.5 << false;
}

// A press that misses the marker starts no drag, and its release stores nothing either.
void TestDrcPage::pressWindow()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(bool, grabs);

    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    QCustomPlot* plot = showBlock(page, 1, QStringLiteral("LimiterPlot"));
    auto* point = control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point");

    press(plot, -10.0 + dx, -10.0 + dy);
    moveTo(plot, -20.5, -10.0);
    release(plot, -20.5, -10.0);

    if (grabs) {
        QVERIFY2(std::fabs(point->value() - -20.5) < 0.11, qPrintable(QString::number(point->value())));
        QCOMPARE(fx.writtenWords(), (WordList { { 120u, 0xECu } }));
    } else {
        QCOMPARE(point->value(), -0.5);
        QVERIFY(fx.codec().received().isEmpty());
        // The marker also stays at its fresh -10.
        QCOMPARE(keys(plot->graph(0)), QVector<double> { -10.0 });
    }
}

void TestDrcPage::releaseAnyButtonEndsDrag_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left release") << int(Qt::LeftButton);
    QTest::newRow("right release") << int(Qt::RightButton);
    QTest::newRow("middle release") << int(Qt::MiddleButton);
}

void TestDrcPage::releaseAnyButtonEndsDrag()
{
    QFETCH(int, button);

    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    QCustomPlot* plot = showBlock(page, 1, QStringLiteral("LimiterPlot"));
    auto* point = control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point");

    press(plot, -10.0, -10.0);
    moveTo(plot, -20.5, -10.0);
    // The value taken during the drag; nothing after the release may change it.
    const double dropped = point->value();
    // The press was left, but releasing with any button ends the drag.
    release(plot, -20.5, -10.0, Qt::MouseButton(button));
    moveTo(plot, -30.5, -10.0);

    QCOMPARE(point->value(), dropped);
    QCOMPARE(keys(plot->graph(0)), QVector<double> { dropped });
    // Only the drag move's single write is seen.
    QCOMPARE(fx.writtenWords().size(), 1);
}

// Positions right of -0.5 dB or left of -40 dB are ignored; the marker and control stay put.
void TestDrcPage::limiterDragBounds()
{
    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    QCustomPlot* plot = showBlock(page, 1, QStringLiteral("LimiterPlot"));
    auto* point = control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point");

    press(plot, -10.0, -10.0);
    // -0.2 lies right of the -0.5 maximum and -41 left of the -40 minimum. Both moves are ignored
    // rather than clamped to the bound.
    moveTo(plot, -0.2, -10.0);
    moveTo(plot, -41.0, -10.0);
    QCOMPARE(point->value(), -0.5);
    QCOMPARE(keys(plot->graph(0)), QVector<double> { -10.0 });
    QVERIFY(fx.codec().received().isEmpty());

    // The drag survives the ignored moves, so this in-range move is taken.
    moveTo(plot, -25.5, -10.0);
    const double taken = point->value();
    QVERIFY2(std::fabs(taken - -25.5) < 0.11, qPrintable(QString::number(taken)));
    moveTo(plot, -0.3, -10.0);
    moveTo(plot, -42.0, -10.0);
    // The release at an out-of-range point stores nothing more.
    release(plot, -42.0, -10.0);

    QCOMPARE(point->value(), taken);
    QCOMPARE(keys(plot->graph(0)), QVector<double> { taken });
    // -25.5 is stored truncated as -25, which is 0xE7, in a single write.
    QCOMPARE(fx.writtenWords(), (WordList { { 120u, 0xE7u } }));
}

// The whole-dB point control truncates the pointer position; the marker snaps to the control.
void TestDrcPage::compressorDragTruncates()
{
    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    // The ratio is set before the section is shown, so the curve checked below uses 4.
    control<QSpinBox>(page, "spinBox_C_ratio")->setValue(4);
    QCustomPlot* plot = showBlock(page, 4, QStringLiteral("CompanderPlot"));

    press(plot, -10.0, -10.0);
    // -30.6 truncates toward zero to -30. The pointer's y of -50 plays no part: the marker sits on
    // the identity line at (-30, -30).
    moveTo(plot, -30.6, -50.0);

    QCOMPARE(control<QSpinBox>(page, "spinBox_C_point")->value(), -30);
    QCOMPARE(keys(plot->graph(0)), QVector<double> { -30.0 });
    QCOMPARE(values(plot->graph(0)), QVector<double> { -30.0 });
    QVector<double> y;
    compressorCurve(levelGrid(), y, -30.0f, 4.0f, false);
    QCOMPARE(values(plot->graph(1)), y);
    release(plot, -30.6, -50.0);
    QCOMPARE(control<QSpinBox>(page, "spinBox_C_point")->value(), -30);
    // Compander edits are not stored, so nothing is sent, even after the release.
    QVERIFY(fx.codec().received().isEmpty());
}

// Dragging THlow past THhigh: the crossing move reaches the marker and the control but is
// refused (not stored, not drawn); later moves wait until a threshold edit restores the order.
void TestDrcPage::noiseGateCrossing()
{
    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    // THlow -70 (0xBA) and THhigh -50 (0xCE).
    fx.setImageWord(113, 0x7F00CEBAu);
    QCustomPlot* plot = showBlock(page, 0, QStringLiteral("NoisegatePlot"));
    auto* thLow = control<QSpinBox>(page, "spinBox_NOISEGATE_THlow");
    auto* thHigh = control<QSpinBox>(page, "spinBox_NOISEGATE_THhigh");

    // The press lands on the THlow marker.
    press(plot, -70.0, -70.0);
    moveTo(plot, -45.3, -70.0);
    // -45.3 truncates to -45, which is not below THhigh's -50, so the edit is refused.
    QCOMPARE(thLow->value(), -45);
    QCOMPARE(fx.imageWord(113), 0x7F00CEBAu);
    QVERIFY(fx.codec().received().isEmpty());
    QCOMPARE(keys(plot->graph(0)), (QVector<double> { -70.0, -50.0 }));

    // After the refusal, moves are dropped and the control still shows -45.
    moveTo(plot, -60.3, -70.0);
    QCOMPARE(thLow->value(), -45);

    // THhigh -40 is accepted because it lies above both -45 and the stored -70. Its byte becomes
    // 0xD8.
    thHigh->setValue(-40);
    QCOMPARE(fx.writtenWords(), (WordList { { 113u, 0x7F00D8BAu } }));
    // The same move is now taken: -60 is stored as 0xC4 in THlow's byte.
    moveTo(plot, -60.3, -70.0);
    QCOMPARE(thLow->value(), -60);
    QCOMPARE(keys(plot->graph(0)), (QVector<double> { -60.0, -40.0 }));
    QCOMPARE(fx.writtenWords(), (WordList { { 113u, 0x7F00D8BAu }, { 113u, 0x7F00D8C4u } }));

    // The release ends the drag, so the later move changes nothing.
    release(plot, -60.3, -70.0);
    moveTo(plot, -80.3, -70.0);
    QCOMPARE(thLow->value(), -60);
}

// The horizontal distance counts divided by the position, so a press closer to THhigh in
// x but closer to THlow in y takes the THlow marker.
void TestDrcPage::noiseGateWeightedPick()
{
    VirtualDeviceFixture fx;
    DrcPage page(fx.session());
    QCustomPlot* plot = showBlock(page, 0, QStringLiteral("NoisegatePlot"));
    auto* thLow = control<QSpinBox>(page, "spinBox_NOISEGATE_THlow");
    auto* thHigh = control<QSpinBox>(page, "spinBox_NOISEGATE_THhigh");
    // THhigh -66 puts the second marker close to THlow's -70.
    thHigh->setValue(-66);

    // In x the press is 0.5 dB from THhigh and 3.5 dB from THlow; in y it is 3 dB from THhigh's
    // -66 and 1 dB from THlow's -70.
    press(plot, -66.5, -69.0);
    moveTo(plot, -75.3, -69.0);

    // THlow follows the move while THhigh stays untouched.
    QCOMPARE(thLow->value(), -75);
    QCOMPARE(thHigh->value(), -66);
    QCOMPARE(keys(plot->graph(0)), (QVector<double> { -75.0, -66.0 }));
}

// A change of a dynamics word from elsewhere (a file, undo, SYNC) reaches the page on screen
// through its model's one signal and is drawn; a page not on screen waits for its next show;
// another word says nothing. Nothing of the page's own is stored.
void TestDrcPage::followsOutsideChanges_data()
{
    QTest::addColumn<bool>("onScreen");
    QTest::addColumn<int>("word");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("changes");
    QTest::addColumn<double>("point"); // the limiter point box and marker afterwards
    QTest::addColumn<bool>("soft");

    const double start = -10.0;
    // 0x400000EC sets the soft bit (30) and the point byte 0xEC (-20).
    QTest::newRow("limiter point -20, soft") << true << DrcWord::kLimiter << 0x400000ECu << 1 << -20.0 << true;
    // The same write to a hidden page still emits the signal, but the controls stay at -10.
    QTest::newRow("not on screen") << false << DrcWord::kLimiter << 0x400000ECu << 1 << start << false;
    QTest::newRow("another word") << true << 130 << 0xFFFFFFFFu << 0 << start << false;
}

void TestDrcPage::followsOutsideChanges()
{
    QFETCH(bool, onScreen);
    QFETCH(int, word);
    QFETCH(uint, value);
    QFETCH(int, changes);
    QFETCH(double, point);
    QFETCH(bool, soft);

    // MemoryRegisterModel replaces the device fixture; stored() lists the words the page stores
    // through it.
    MemoryRegisterModel registers;
    registers.setImageWords(DrcWord::kLimiter, { 0x000000F6u }); // -10 dB
    DrcPage page(registers);
    // The load comes before any show, so every row starts with the controls at -10.
    page.showFromModel();
    if (onScreen)
        page.show();
    // Clearing here makes stored() show only what the outside change causes.
    registers.clearStored();
    QSignalSpy changed(page.findChild<DynamicsModel*>(), &DynamicsModel::dynamicsChanged);

    // A Load change with a null source, so the change does not come from the page.
    registers.setImageWords(word, { value }, nullptr, RegisterModel::Change::Load);

    QCOMPARE(changed.count(), changes);
    QVERIFY(registers.stored().isEmpty());
    QCOMPARE(control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point")->value(), point);
    QCOMPARE(control<QPushButton>(page, "pushButton_LIMTER_SOFT")->isChecked(), soft);
    // The limiter marker follows whatever the point box ends up showing.
    QCOMPARE(limiterPlot(page)->marker(0), point);
}

// A control's edit is one store and one change signal, and the block is drawn from what the
// control holds (the limiter point to 0.1 dB, stored in whole dB).
void TestDrcPage::editIsOneStore()
{
    MemoryRegisterModel registers;
    DrcPage page(registers);
    page.show();
    // Loading after show puts the page on screen with the model's values before the edit.
    page.showFromModel();
    registers.clearStored();
    QSignalSpy changed(page.findChild<DynamicsModel*>(), &DynamicsModel::dynamicsChanged);

    // -3.5 truncates to -3, which is stored as 0xFD.
    control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point")->setValue(-3.5);

    QCOMPARE(registers.stored(), (QVector<QPair<int, uint32_t>> { { DrcWord::kLimiter, 0x000000FDu } }));
    QCOMPARE(changed.count(), 1);
    // The control and the marker keep -3.5 rather than the stored whole -3.
    QCOMPARE(control<QDoubleSpinBox>(page, "doubleSpinBox_LIMTER_point")->value(), -3.5);
    QCOMPARE(limiterPlot(page)->marker(0), -3.5);

    // An edit in another dynamics word adds exactly one more store, for the noise gate times word,
    // and one more signal.
    control<QSpinBox>(page, "spinBox_NOISEGATE_AT")->setValue(5);
    QCOMPARE(registers.stored().size(), 2);
    QCOMPARE(registers.stored().last().first, int(DrcWord::kNoiseGateTimes));
    QCOMPARE(changed.count(), 2);
}

// QTEST_MAIN creates the QApplication the widgets need and runs every slot. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestDrcPage)
#include "tst_drcpage.moc"
