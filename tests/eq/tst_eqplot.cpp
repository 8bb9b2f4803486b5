// SPDX-License-Identifier: GPL-3.0-or-later
// The equalizer's response plot: band points, labels, the info label and picking and
// dragging with mouse events sent to the drawing surface.
#include "core/eq/eqbanddesign.h"
#include "core/eq/eqregisters.h"
#include "core/eq/filterdesign.h"
#include "pages/eq/eqpage.h"
#include "pages/eq/eqplotsurface.h"
#include "tests/support/banddesignfromvalues.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

class TestEqPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void axisTickFont();
    void curveAndPointsFollowTheBands();
    void curveIsDesignedFromTheStoredFields();
    void loadedCurveIsDesignedFromTheStoredFields();
    void infoLabelDescribesTheCurrentBand();
    void labelOffsetFollowsThePlotHeight();
    void bypassNotice();
    void pick_data();
    void pick();
    void drag_data();
    void drag();
    void nothingAfterRelease();
    void switchedOffBand();

private:
    QDoubleSpinBox* box(const char* kind, int band) const
    {
        auto* b = m_page->findChild<QDoubleSpinBox*>(QLatin1String(kind) + QString::number(band));
        if (!b)
            qFatal("no %s%d", kind, band);
        return b;
    }
    EqPlotSurface* surface() const { return m_page->plotSurface(); }
    uint32_t word(int index) const { return m_fx->imageWord(index); }
    // Each band's response designed from the set's words in the image.
    std::vector<std::vector<double>> storedResponses(int set) const
    {
        std::vector<std::vector<double>> responses;
        for (int k = 0; k < EqRegisters::kBandsPerSet; ++k) {
            responses.push_back(bandResponse(EqBandDesign::fromWords(
                word(EqRegisters::gainFrequencyWord(set, k)), word(EqRegisters::qTypeWord(set, k)))));
        }
        return responses;
    }
    QPointF pixelOf(double frequency, double gain) const
    {
        return QPointF(surface()->xAxis->coordToPixel(frequency), surface()->yAxis->coordToPixel(gain));
    }
    void send(QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // QTest::mouseMove moves the cursor instead of sending an event, so the surface
        // would see no move: send the events directly.
        QMouseEvent event(type, at, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(surface(), &event);
    }
    void press(const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, at, button, button);
    }
    void move(const QPointF& at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void setBand(int band, double frequency, double gain)
    {
        // The box takes a value in its current unit: switch it to hertz first, as a drag does.
        box("spinBox_FRQ_", band)->setSuffix(QStringLiteral(" Hz"));
        box("spinBox_FRQ_", band)->setValue(frequency);
        box("spinBox_gain_", band)->setValue(gain);
    }

    std::unique_ptr<VirtualDeviceFixture> m_fx;
    std::unique_ptr<EqPage> m_page;
};

void TestEqPlot::initTestCase()
{
    failOnNoMatchingSignal();
    QLocale::setDefault(QLocale::c());
}

void TestEqPlot::init()
{
    m_fx = std::make_unique<VirtualDeviceFixture>();
    m_page = std::make_unique<EqPage>(m_fx->session());
    m_page->resize(1208, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->showFromModel();
    // Pixel conversions need the axis rectangle laid out once.
    surface()->replot();
    m_fx->codec().clearReceived();
}

void TestEqPlot::cleanup()
{
    m_page.reset();
    m_fx.reset();
}

void TestEqPlot::axisTickFont()
{
    // Named weights keep the labels extra bold under both Qt 5 (81) and Qt 6 (800).
    for (QCPAxis* axis : { surface()->xAxis, surface()->yAxis }) {
        const QFont font = axis->tickLabelFont();
        QCOMPARE(font.family(), QStringLiteral("Microsoft YaHei"));
        QCOMPARE(font.pointSize(), 10);
        QCOMPARE(int(font.weight()), int(QFont::ExtraBold));
    }
}

void TestEqPlot::curveAndPointsFollowTheBands()
{
    setBand(1, 1000.0, 6.0);
    QCPGraph* curve = surface()->curveGraph();
    QCOMPARE(curve->dataCount(), 767);
    // A single +6 dB peak at 1 kHz: the summed curve peaks there at about 6 dB.
    double peak = -100.0;
    double peakAt = 0.0;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it) {
        if (it->value > peak) {
            peak = it->value;
            peakAt = it->key;
        }
    }
    QVERIFY2(qAbs(peak - 6.0) < 0.05, qPrintable(QString::number(peak)));
    QVERIFY2(peakAt > 990.0 && peakAt < 1010.0, qPrintable(QString::number(peakAt)));
    QCOMPARE(m_page->totalCurve().size(), 767);

    QCPGraph* points = surface()->pointsGraph();
    QCOMPARE(points->dataCount(), 5);
    for (int k = 0; k < EqPage::kSlotCount; ++k) {
        QCPItemText* label = surface()->bandLabel(k);
        QCOMPARE(label->visible(), k < 5);
        if (k >= 5)
            continue;
        QCOMPARE(label->text(), QString::number(k + 1)); // numbered 1 to 5, as everywhere else
        QCOMPARE(label->position->key(), m_page->bandFrequency(k));
        QCOMPARE(label->position->value(), m_page->bandGain(k));
    }
}

void TestEqPlot::curveIsDesignedFromTheStoredFields()
{
    // Q 32.3 is stored as 32300: the curve must be that filter, not one for 32299.
    setBand(1, 1000.0, 6.0);
    box("spinBox_QV_", 1)->setValue(32.3);
    QCOMPARE(word(EqRegisters::qTypeWord(0, 1)) & EqRegisters::kQMask, 32300u);

    std::vector<std::vector<double>> responses = storedResponses(0);
    const std::vector<double> expected = summedCurve(responses, responses.size());
    QCOMPARE(std::vector<double>(m_page->totalCurve().begin(), m_page->totalCurve().end()), expected);

    // The truncated control value designs a different filter, so the comparison above can fail.
    responses[1] = bandResponse(makeBandDesign(1000.0, 6.0, 32.3, EqFilterType::Peak));
    QVERIFY(summedCurve(responses, responses.size()) != expected);
}

void TestEqPlot::loadedCurveIsDesignedFromTheStoredFields()
{
    // A DAC set whose words the controls cannot all hold: +20 dB at 1 kHz with Q 0.707 on a
    // low-pass, a 30 kHz high shelf with Q 65.535, Q 32.299 on a peak. The repaint brings
    // them to what it shows and draws exactly the filters those words describe.
    m_fx->setImageWord(EqRegisters::gainFrequencyWord(1, 0), 0x03E800C8u);
    m_fx->setImageWord(EqRegisters::qTypeWord(1, 0), 0x000102C3u);
    m_fx->setImageWord(EqRegisters::gainFrequencyWord(1, 1), 0x75300023u);
    m_fx->setImageWord(EqRegisters::qTypeWord(1, 1), 0x0004FFFFu);
    m_fx->setImageWord(EqRegisters::gainFrequencyWord(1, 2), 0x0BB8FFC4u);
    m_fx->setImageWord(EqRegisters::qTypeWord(1, 2), 32299u);
    m_page->findChild<QComboBox*>(QStringLiteral("comboBox_TYPE"))->setCurrentIndex(1);

    QCOMPARE(word(EqRegisters::gainFrequencyWord(1, 0)), 0x03E80078u);
    QCOMPARE(word(EqRegisters::qTypeWord(1, 0)), 0x000102BCu);
    QCOMPARE(word(EqRegisters::qTypeWord(1, 2)), 32300u);
    const std::vector<std::vector<double>> responses = storedResponses(1);
    QCOMPARE(std::vector<double>(m_page->totalCurve().begin(), m_page->totalCurve().end()),
        summedCurve(responses, responses.size()));
    // The last band of the set is the current one.
    QCOMPARE(surface()->currentGraph()->data()->constBegin()->key, 15.0);
    QVERIFY(m_fx->codec().received().isEmpty());
}

void TestEqPlot::infoLabelDescribesTheCurrentBand()
{
    setBand(3, 1000.0, 3.0);
    QCPItemText* info = surface()->infoLabel();
    QVERIFY(info->visible());
    QCOMPARE(info->text(), QStringLiteral("3.0 dB\n1.00 kHz\nQ: 0.7"));
    QCOMPARE(info->position->key(), 1000.0);
    QCOMPARE(info->position->value(), 3.0 - m_page->labelOffset());
    QCOMPARE(surface()->currentGraph()->dataCount(), 1);
    QCOMPARE(surface()->currentGraph()->data()->constBegin()->key, 1000.0);

    box("spinBox_gain_", 3)->setValue(-4.0);
    QCOMPARE(info->position->value(), -4.0 + m_page->labelOffset());
}

void TestEqPlot::labelOffsetFollowsThePlotHeight()
{
    auto* area = m_page->findChild<QWidget*>(QStringLiteral("eqPlot"));
    QVERIFY(area);
    QCOMPARE(surface()->size(), area->size());
    QCOMPARE(m_page->labelOffset(), 9.0 - 0.01 * area->height());

    // Shrink the page until the plot area sits at its minimum height of 120 px, which still
    // shows both axes and every band point: the labels keep their distance from the points.
    m_page->resize(1208, 200);
    QTRY_COMPARE(area->height(), 120);
    QCOMPARE(surface()->size(), area->size());
    QCOMPARE(m_page->labelOffset(), 9.0 - 0.01 * 120);
    setBand(2, 2000.0, 6.0);
    QCOMPARE(surface()->infoLabel()->position->value(), 6.0 - m_page->labelOffset());
    setBand(2, 2000.0, -6.0);
    QCOMPARE(surface()->infoLabel()->position->value(), -6.0 + m_page->labelOffset());
    QCOMPARE(surface()->infoLabel()->position->key(), 2000.0);

    // Tall enough for a large plot with any system's font (Windows' controls are taller).
    m_page->resize(1208, 800);
    QTRY_VERIFY2(area->height() > 300, qPrintable(QString::number(area->height())));
    QCOMPARE(surface()->size(), area->size());
    QCOMPARE(m_page->labelOffset(), 9.0 - 0.01 * area->height());
}

void TestEqPlot::bypassNotice()
{
    const QByteArray before = m_fx->imageBytes();
    auto* pass = m_page->findChild<QPushButton*>(QStringLiteral("pushButton_pass"));
    QCPItemText* notice = surface()->bypassNotice();
    QVERIFY(!notice->visible());
    pass->click();
    QVERIFY(notice->visible());
    QCOMPARE(notice->text(), QStringLiteral("BYPASS"));
    QCOMPARE(notice->position->key(), 480.0);
    QCOMPARE(notice->position->value(), 0.0);
    // Drawn before the curve, the points and their numbers, so it hides none of them.
    for (QCPLayerable* above : std::initializer_list<QCPLayerable*> {
             surface()->curveGraph(), surface()->pointsGraph(), surface()->currentGraph(), surface()->bandLabel(0) })
        QVERIFY(notice->layer()->index() < above->layer()->index());
    pass->click();
    QVERIFY(!notice->visible());
    QCOMPARE(m_fx->imageBytes(), before);
    QVERIFY(m_fx->codec().received().isEmpty());
}

void TestEqPlot::pick_data()
{
    // Band 2 sits at 1000 Hz, +3 dB; the others keep their defaults far below.
    QTest::addColumn<double>("frequencyFactor"); // cursor frequency = 1000 Hz * factor
    QTest::addColumn<double>("gainOffset"); // cursor gain = 3 dB + offset
    QTest::addColumn<bool>("twin"); // band 3 placed on band 2's point
    QTest::addColumn<int>("button"); // Qt::MouseButton
    QTest::addColumn<int>("picked");
    const int left = Qt::LeftButton;
    QTest::newRow("on the point") << 1.0 << 0.0 << false << left << 2;
    QTest::newRow("4 % above, 1 dB above") << 1.0 / 0.96 << 1.0 << false << left << 2;
    QTest::newRow("4 % below, 1 dB below") << 1.0 / 1.04 << -1.0 << false << left << 2;
    QTest::newRow("6 % above") << 1.0 / 0.94 << 0.0 << false << left << -1;
    QTest::newRow("6 % below") << 1.0 / 1.06 << 0.0 << false << left << -1;
    QTest::newRow("2 dB above") << 1.0 << 2.0 << false << left << -1;
    QTest::newRow("two points in one place: the lower band") << 1.01 << 0.2 << true << left << 2;
    QTest::newRow("right button picks as well") << 1.0 << 0.5 << false << int(Qt::RightButton) << 2;
}

void TestEqPlot::pick()
{
    QFETCH(double, frequencyFactor);
    QFETCH(double, gainOffset);
    QFETCH(bool, twin);
    QFETCH(int, button);
    QFETCH(int, picked);
    setBand(2, 1000.0, 3.0);
    if (twin)
        setBand(3, 1000.0, 3.0);
    setBand(4, 8000.0, 0.0); // keep band 4 away from band 3's old place
    m_fx->codec().clearReceived();

    press(pixelOf(1000.0 * frequencyFactor, 3.0 + gainOffset), Qt::MouseButton(button));
    QCOMPARE(m_page->selectedBand(), picked);
    if (picked >= 0) {
        QCOMPARE(surface()->currentGraph()->data()->constBegin()->key, 1000.0);
        QVERIFY(surface()->infoLabel()->text().startsWith(QLatin1String("3.0 dB\n1.00 kHz")));
    }
    // A pick alone changes nothing.
    QVERIFY(m_fx->codec().received().isEmpty());
    release(pixelOf(1000.0, 3.0), Qt::MouseButton(button));
    QCOMPARE(m_page->selectedBand(), -1);
}

void TestEqPlot::drag_data()
{
    // Band 2 picked at its point, then moved once. Targets outside the axis range are given
    // in pixels beyond the axis rectangle's edge.
    QTest::addColumn<double>("start"); // Hz
    QTest::addColumn<double>("frequency"); // Hz target, or 0: beyond the left edge, -1: right
    QTest::addColumn<double>("gain"); // dB target, or 99: above the top, -99: below the bottom
    QTest::addColumn<double>("expectedFrequency");
    QTest::addColumn<double>("expectedGain");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("to 5 kHz, -6 dB") << 1000.0 << 5000.0 << -6.0 << 5000.0 << -6.0 << " kHz";
    QTest::newRow("to 200 Hz, +9 dB") << 1000.0 << 200.0 << 9.0 << 200.0 << 9.0 << " Hz";
    QTest::newRow("beyond the right end holds 20000 Hz") << 1000.0 << -1.0 << 0.0 << 20000.0 << 0.0 << " kHz";
    QTest::newRow("beyond the left end holds 15 Hz") << 1000.0 << 0.0 << 0.0 << 15.0 << 0.0 << " Hz";
    QTest::newRow("from 15 kHz beyond the left end") << 15000.0 << 0.0 << 0.0 << 15.0 << 0.0 << " Hz";
    QTest::newRow("above the top holds +12 dB") << 2000.0 << 2000.0 << 99.0 << 2000.0 << 12.0 << " kHz";
    QTest::newRow("below the bottom holds -12 dB") << 2000.0 << 2000.0 << -99.0 << 2000.0 << -12.0 << " kHz";
}

void TestEqPlot::drag()
{
    QFETCH(double, start);
    QFETCH(double, frequency);
    QFETCH(double, gain);
    QFETCH(double, expectedFrequency);
    QFETCH(double, expectedGain);
    QFETCH(QString, suffix);
    setBand(2, start, 3.0);
    press(pixelOf(start, 3.0));
    QCOMPARE(m_page->selectedBand(), 2);
    m_fx->codec().clearReceived();

    const QRect r = surface()->axisRect()->rect();
    QPointF target = pixelOf(frequency > 0 ? frequency : 1000.0, qBound(-12.0, gain, 12.0));
    if (frequency == 0.0)
        target.setX(r.left() - 40);
    if (frequency < 0.0)
        target.setX(r.right() + 40);
    if (gain > 12.0)
        target.setY(r.top() - 40);
    if (gain < -12.0)
        target.setY(r.bottom() + 40);
    move(target);

    // The cursor lands on whole pixels: within about one pixel's worth of frequency and gain;
    // at the bounds the values are held exactly.
    const double f = m_page->bandFrequency(2);
    const double g = m_page->bandGain(2);
    QVERIFY2(qAbs(f / expectedFrequency - 1.0) < 0.01, qPrintable(QString::number(f)));
    QVERIFY2(qAbs(g - expectedGain) < 0.15, qPrintable(QString::number(g)));
    if (expectedFrequency == 15.0 || expectedFrequency == 20000.0)
        QCOMPARE(f, expectedFrequency);
    if (qAbs(expectedGain) == 12.0)
        QCOMPARE(g, expectedGain);
    QDoubleSpinBox* frq = box("spinBox_FRQ_", 2);
    QCOMPARE(frq->suffix(), suffix);
    QCOMPARE(frq->decimals(), suffix == QLatin1String(" kHz") ? 2 : 0);
    QVERIFY2(qAbs(frq->value() * (suffix == QLatin1String(" kHz") ? 1000.0 : 1.0) - f) < 5.0, qPrintable(frq->text()));

    // One move is one edit: band 2's first word (30) is written once, with both the new
    // frequency and the new gain, and the device ends with what the image holds.
    const auto sent = m_fx->writtenWords();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().first, 30u);
    QCOMPARE(sent.first().second, word(30));
    QCOMPARE(word(30) >> 16, uint32_t(f));
    QCOMPARE(int(int16_t(word(30) & 0xFFFF)), qRound(g * 10));
    release(target);
}

void TestEqPlot::nothingAfterRelease()
{
    setBand(2, 1000.0, 3.0);
    press(pixelOf(1000.0, 3.0));
    move(pixelOf(1200.0, 4.0));
    QVERIFY(m_page->bandFrequency(2) > 1100.0);
    release(pixelOf(1200.0, 4.0));
    QCOMPARE(m_page->selectedBand(), -1);
    const double f = m_page->bandFrequency(2);
    const double g = m_page->bandGain(2);
    m_fx->codec().clearReceived();

    move(pixelOf(3000.0, -5.0));
    move(pixelOf(100.0, 8.0));
    QCOMPARE(m_page->bandFrequency(2), f);
    QCOMPARE(m_page->bandGain(2), g);
    QVERIFY(m_fx->codec().received().isEmpty());

    // A press away from every point picks nothing, so a move after it changes nothing either.
    press(pixelOf(5000.0, -10.0));
    QCOMPARE(m_page->selectedBand(), -1);
    move(pixelOf(6000.0, -9.0));
    QVERIFY(m_fx->codec().received().isEmpty());
}

void TestEqPlot::switchedOffBand()
{
    // The EN buttons are hidden in use; switched off, a band drops out of the curve, the
    // points and the picking, its controls are disabled and nothing is stored.
    setBand(2, 1000.0, 6.0);
    auto* en = m_page->findChild<QPushButton*>(QStringLiteral("pushButtonEN_2"));
    QVERIFY(en && en->isHidden());
    const QByteArray image = m_fx->imageBytes();
    m_fx->codec().clearReceived();
    en->setChecked(true); // checked: on, as the band already was
    en->setChecked(false);

    QVERIFY(!surface()->bandLabel(2)->visible());
    QVERIFY(!box("spinBox_gain_", 2)->isEnabled());
    QVERIFY(!box("spinBox_FRQ_", 2)->isEnabled());
    QCOMPARE(surface()->pointsGraph()->dataCount(), 4);
    double largest = 0.0;
    for (double v : m_page->totalCurve())
        largest = qMax(largest, qAbs(v));
    QVERIFY2(largest < 0.01, qPrintable(QString::number(largest))); // the other bands are flat
    press(pixelOf(1000.0, 6.0));
    QCOMPARE(m_page->selectedBand(), -1);
    QVERIFY(m_fx->codec().received().isEmpty());
    QCOMPARE(m_fx->imageBytes(), image);

    en->setChecked(true);
    QVERIFY(surface()->bandLabel(2)->visible());
    QVERIFY(box("spinBox_gain_", 2)->isEnabled());
    QCOMPARE(surface()->pointsGraph()->dataCount(), 5);
    QVERIFY(*std::max_element(m_page->totalCurve().begin(), m_page->totalCurve().end()) > 5.9);
}

QTEST_MAIN(TestEqPlot)
#include "tst_eqplot.moc"
