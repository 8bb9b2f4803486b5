// SPDX-License-Identifier: GPL-3.0-or-later
// The equalizer page driven through its own controls: what lands in the register image and
// what the (virtual) device receives, word by word.
#include "core/eq/eqsetload.h"
#include "core/eq/frequencydisplay.h"
#include "pages/eq/eqpage.h"
#include "pages/eq/eqplotsurface.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <memory>

using WordList = QVector<QPair<uint32_t, uint32_t>>;
// Registers the word list with Qt's meta-type system, which QTest::addColumn needs before
// reset_data can use it as a data column.
Q_DECLARE_METATYPE(WordList)

namespace
{
// Sentinels written into the word after each set's header (25 = 25 + 12·0 for ADC, 37 = 25 + 12·1
// for DAC); cleanup fails the test if the page changed either.
constexpr uint32_t kSpareAdc = 0x5A5A1234u; // word 25
constexpr uint32_t kSpareDac = 0xA5A54321u; // word 37

// Builds one (word index, value) entry in the form writtenWords() returns, so expected sends can
// be written as lists.
QPair<uint32_t, uint32_t> w(uint32_t index, uint32_t value)
{
    return qMakePair(index, value);
}
} // namespace

// Each test gets a fresh device fixture and a fresh page from init(), and cleanup() checks the
// spare words before both are torn down.
class TestEqPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionStoresDefaultsSilently();
    void gainAndFrequencyThroughControls_data();
    void gainAndFrequencyThroughControls();
    void qThroughControl_data();
    void qThroughControl();
    void typeButtons_data();
    void typeButtons();
    void highShelfOnlyByHandOnBandZero();
    void sliderStepWritesOnce_data();
    void sliderStepWritesOnce();
    void gainMirrorsIntoSlider_data();
    void gainMirrorsIntoSlider();
    void reset_data();
    void reset();
    void switchingSetsSendsNothing();
    void loadNormalises_data();
    void loadNormalises();
    void allEnable_data();
    void allEnable();
    void frequencyDisplayMode_data();
    void frequencyDisplayMode();
    void hiddenColumnsStoreNothing();
    void controlsHoldWhatLoadingAssumes();
    void loadShowsTheFiveBandsOnly();

private:
    // Looks a control up by object name and stops the whole run with qFatal if it is missing, so a
    // renamed form control fails loudly instead of giving a null pointer.
    template <typename T> T* control(const QString& name) const
    {
        T* c = m_page->findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    // Names are the kind followed by the column number, e.g. "spinBox_gain_" and 3 give
    // "spinBox_gain_3".
    QDoubleSpinBox* box(const char* kind, int band) const
    {
        return control<QDoubleSpinBox>(QLatin1String(kind) + QString::number(band));
    }
    // Button names put the kind between the prefix and an underscore, e.g. "HP" and 2 give
    // "pushButtonHP_2".
    QPushButton* button(const QString& kind, int band) const
    {
        return control<QPushButton>(QStringLiteral("pushButton") + kind + QLatin1Char('_') + QString::number(band));
    }
    // Index 0 is the ADC set (words 24..35) and index 1 the DAC set (words 36..47), as the row
    // names and word indices throughout show.
    void selectSet(int set) { control<QComboBox>(QStringLiteral("comboBox_TYPE"))->setCurrentIndex(set); }
    uint32_t word(int index) const { return m_fx->imageWord(index); }
    void setWord(int index, uint32_t value) { m_fx->setImageWord(index, value); }
    // After a repaint the page's edits reach the device again: ALL_EN on and off sends the
    // current set's header twice and leaves it as it was.
    void checkEditsAreSent(int set)
    {
        // The set's header word is 24 for ADC and 36 for DAC; bit 0 of it is what ALL_EN toggles.
        const uint32_t index = uint32_t(24 + 12 * set);
        const uint32_t header = word(int(index));
        // Clearing first means writtenWords() afterwards holds only the two ALL_EN sends, e.g.
        // header 0xC0000018 gives 0xC0000019 then 0xC0000018.
        m_fx->codec().clearReceived();
        auto* allEn = control<QPushButton>(QStringLiteral("pushButton_ALLEN"));
        allEn->click();
        // The first toggle must reach the device before the second, so the two sends are seen as
        // two separate words.
        QVERIFY(m_fx->session().waitForIdle());
        allEn->click();
        QCOMPARE(m_fx->writtenWords(), (WordList { w(index, header ^ 1u), w(index, header) }));
        m_fx->codec().clearReceived();
    }
    // Types into a spin box and confirms with Return, as a user does (keyboard tracking is off).
    static void typeInto(QDoubleSpinBox* b, const QString& text)
    {
        // Selecting all first makes the typed text replace the value instead of being appended to
        // it; Return then commits it.
        b->selectAll();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }

    // Declared before the page, which is built on the fixture's session; cleanup() still resets
    // the page first so its last writes land before the spare words are checked.
    std::unique_ptr<VirtualDeviceFixture> m_fx;
    std::unique_ptr<EqPage> m_page;
};

void TestEqPage::initTestCase()
{
    failOnNoMatchingSignal();
    // The C locale makes "3.5" parse with a dot and makes display texts such as "1.50 kHz" compare
    // the same on every machine.
    QLocale::setDefault(QLocale::c());
}

void TestEqPage::init()
{
    m_fx = std::make_unique<VirtualDeviceFixture>();
    // The spares are seeded before the page exists, so a write made during construction would also
    // be caught.
    setWord(25, kSpareAdc);
    setWord(37, kSpareDac);
    m_page = std::make_unique<EqPage>(m_fx->session());
    // Construction traffic is dropped so every test starts with an empty received list.
    m_fx->codec().clearReceived();
}

void TestEqPage::cleanup()
{
    // Destroying the page before the checks means anything it writes on the way out is counted
    // too.
    m_page.reset();
    // Nothing on this page may touch the spare word of either set.
    QCOMPARE(word(25), kSpareAdc);
    QCOMPARE(word(37), kSpareDac);
    m_fx.reset();
}

void TestEqPage::constructionStoresDefaultsSilently()
{
    m_page.reset();
    // Every word 24..47 gets a distinct value 0xC0000000 + index, so any word the constructor
    // touches, and any field within it, shows up.
    for (int i = 24; i <= 47; ++i)
        setWord(i, 0xC0000000u + uint32_t(i));
    m_fx->codec().clearReceived();
    m_page = std::make_unique<EqPage>(m_fx->session());

    // Construction stores into the image but sends nothing to the device.
    QVERIFY(m_fx->codec().received().isEmpty());
    const uint32_t frequencies[5] = { 61, 122, 184, 248, 316 };
    for (int j = 0; j < 5; ++j) {
        // Only the fields RESET changes: frequency and Q; gain and type were 0 already on the
        // controls, so their words keep the old gain bits and type bits.
        QCOMPARE(word(26 + 2 * j) >> 16, frequencies[j]);
        // The Q field holds thousandths, so 700 is Q 0.7.
        QCOMPARE(word(27 + 2 * j) & 0xFFFFu, 700u);
        // The upper half of the second word (type bits and above) keeps the old 0xC000.
        QCOMPARE(word(27 + 2 * j) & 0xFFFF0000u, 0xC0000000u);
        QCOMPARE(m_page->bandFrequency(j), double(frequencies[j]));
        QCOMPARE(m_page->bandQ(j), 0.7);
        QCOMPARE(m_page->bandGain(j), 0.0);
    }
    // The ADC header and spare word are left as seeded.
    QCOMPARE(word(24), 0xC0000018u);
    QCOMPARE(word(25), 0xC0000019u);
    // Construction touches only the ADC set; every DAC word 36..47 is unchanged.
    for (int i = 36; i <= 47; ++i)
        QCOMPARE(word(i), 0xC0000000u + uint32_t(i));
    // Proves the page still sends edits after a silent construction: header 0xC0000018 goes out as
    // 0xC0000019 and back.
    checkEditsAreSent(0);
    // This test overwrote the spares itself, so they are restored for cleanup()'s check.
    setWord(25, kSpareAdc);
    setWord(37, kSpareDac);
}

void TestEqPage::gainAndFrequencyThroughControls_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<uint32_t>("expected");
    // Expected word is frequency << 16 | gain in tenths of a dB as int16: 1000 Hz is 0x03E8 and
    // +3.5 dB is 35 = 0x0023.
    QTest::newRow("DAC band 2 +3.5 dB 1000 Hz") << 1 << 2 << 3.5 << 1000.0 << 0x03E80023u;
    // -3.5 dB is -35, whose low 16 bits are 0xFFDD.
    QTest::newRow("DAC band 2 -3.5 dB 1000 Hz") << 1 << 2 << -3.5 << 1000.0 << 0x03E8FFDDu;
    // 15 Hz is 0x000F and -12.0 dB is -120 = 0xFF88.
    QTest::newRow("ADC band 0 -12.0 dB 15 Hz") << 0 << 0 << -12.0 << 15.0 << 0x000FFF88u;
    // 20000 Hz is 0x4E20 and +12.0 dB is 120 = 0x0078.
    QTest::newRow("ADC band 4 +12.0 dB 20000 Hz") << 0 << 4 << 12.0 << 20000.0 << 0x4E200078u;
    // -0.1 dB is -1 = 0xFFFF and 999 Hz is 0x03E7.
    QTest::newRow("DAC band 0 -0.1 dB 999 Hz") << 1 << 0 << -0.1 << 999.0 << 0x03E7FFFFu;
}

void TestEqPage::gainAndFrequencyThroughControls()
{
    QFETCH(int, set);
    QFETCH(int, band);
    QFETCH(double, gain);
    QFETCH(double, frequency);
    QFETCH(uint32_t, expected);
    selectSet(set);
    // Selecting a set loads it without sending anything.
    QVERIFY(m_fx->codec().received().isEmpty());
    // First word of the band, e.g. DAC band 2 is 26 + 12 + 4 = 42.
    const uint32_t index = uint32_t(26 + 12 * set + 2 * band);
    const uint32_t before = word(int(index));

    box("spinBox_gain_", band)->setValue(gain);
    // The second edit comes after the first reached the device, as a user's would.
    QVERIFY(m_fx->session().waitForIdle());
    box("spinBox_FRQ_", band)->setValue(frequency);

    QCOMPARE(word(int(index)), expected);
    // One word per edit: first the gain field alone, then the frequency field.
    const WordList sent { w(index, (before & 0xFFFF0000u) | (expected & 0xFFFFu)), w(index, expected) };
    QCOMPARE(m_fx->writtenWords(), sent);
    // The device's own copy of the word ends up equal to the image.
    QCOMPARE(m_fx->codec().word(int(index)), expected);
    QCOMPARE(m_page->bandGain(band), gain);
    QCOMPARE(m_page->bandFrequency(band), frequency);

    // And it loads back as it was set.
    selectSet(1 - set);
    selectSet(set);
    QCOMPARE(box("spinBox_gain_", band)->value(), gain);
    QCOMPARE(m_page->bandFrequency(band), frequency);
}

void TestEqPage::qThroughControl_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("q");
    QTest::addColumn<uint32_t>("field");
    // The field is Q in thousandths: 60.0 gives 60000 = 0xEA60 and 12.3 gives 12300.
    QTest::newRow("Q 60.0 on DAC band 1") << 1 << 1 << 60.0 << 0xEA60u;
    QTest::newRow("Q 0.7 on ADC band 3") << 0 << 3 << 0.7 << 700u;
    QTest::newRow("Q 0.2 on ADC band 0") << 0 << 0 << 0.2 << 200u;
    QTest::newRow("Q 12.3 on DAC band 4") << 1 << 4 << 12.3 << 12300u;
}

void TestEqPage::qThroughControl()
{
    QFETCH(int, set);
    QFETCH(int, band);
    QFETCH(double, q);
    QFETCH(uint32_t, field);
    const int index = 27 + 12 * set + 2 * band;
    // High-pass, Q 1.0, and device bits 19..31 that the page must keep.
    setWord(index, 0xFFF80000u | (2u << 16) | 1000u);
    selectSet(set);
    // Setting a combo box to the index it already shows emits no change, so the reload is forced
    // for set 0.
    m_page->showFromModel();
    QVERIFY(button(QStringLiteral("HP"), band)->isChecked());
    QVERIFY(m_fx->codec().received().isEmpty());

    box("spinBox_QV_", band)->setValue(q);

    // Only the low 16 bits change; the device bits and the HP type come back untouched.
    const uint32_t expected = 0xFFF80000u | (2u << 16) | field;
    QCOMPARE(word(index), expected);
    QCOMPARE(m_fx->writtenWords(), WordList { w(uint32_t(index), expected) });
    QCOMPARE(m_page->bandQ(band), q);

    selectSet(1 - set);
    selectSet(set);
    QCOMPARE(box("spinBox_QV_", band)->value(), q);
    QCOMPARE(word(index), expected);
}

void TestEqPage::typeButtons_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("first"); // clicked before the count starts, or empty
    QTest::addColumn<QString>("kind");
    QTest::addColumn<uint32_t>("type");
    // The type codes this data expects are P 0, LP 1, HP 2, LS 3, HS 4, stored in bits 16..18 of
    // the band's second word.
    QTest::newRow("LS on ADC band 0") << 0 << 0 << QString() << "LS" << 3u;
    // High shelf is only tried on band 0, the one column whose HS button is enabled.
    QTest::newRow("HS on ADC band 0") << 0 << 0 << QString() << "HS" << 4u;
    QTest::newRow("LP on ADC band 2") << 0 << 2 << QString() << "LP" << 1u;
    QTest::newRow("HP on DAC band 4") << 1 << 4 << QString() << "HP" << 2u;
    QTest::newRow("P after LS on DAC band 3") << 1 << 3 << "LS"
                                              << "P" << 0u;
}

void TestEqPage::typeButtons()
{
    QFETCH(int, set);
    QFETCH(int, band);
    QFETCH(QString, first);
    QFETCH(QString, kind);
    QFETCH(uint32_t, type);
    const int index = 27 + 12 * set + 2 * band;
    // 0xABC8 sets bits above the type field (bit 19 upward) with type 0; the expected word ORs the
    // new type in beside them.
    setWord(index, 0xABC80000u | 700u);
    selectSet(set);
    // Clicking another type first makes the measured click also switch that one off, and that must
    // not produce a second word.
    if (!first.isEmpty())
        button(first, band)->click();
    // The preparatory click's send is dropped so only the measured click counts.
    m_fx->codec().clearReceived();

    button(kind, band)->click();

    // The switched-off button sends nothing: exactly one word goes out.
    const uint32_t expected = 0xABC80000u | (type << 16) | 700u;
    QCOMPARE(m_fx->writtenWords(), WordList { w(uint32_t(index), expected) });
    QCOMPARE(word(index), expected);
    QCOMPARE(m_page->bandType(band), int(type));
    // The five type buttons of a band act exclusively: exactly one is checked afterwards.
    int checked = 0;
    for (const char* k : { "P", "LP", "HP", "LS", "HS" })
        checked += button(QLatin1String(k), band)->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
}

void TestEqPage::highShelfOnlyByHandOnBandZero()
{
    QVERIFY(button(QStringLiteral("HS"), 0)->isEnabled());
    for (int n = 1; n <= 4; ++n)
        QVERIFY(!button(QStringLiteral("HS"), n)->isEnabled());
    // A high shelf in the image still shows on a band whose button is disabled.
    setWord(31, (4u << 16) | 700u);
    m_page->showFromModel();
    QVERIFY(button(QStringLiteral("HS"), 2)->isChecked());
    QVERIFY(!button(QStringLiteral("HS"), 2)->isEnabled());
    QCOMPARE(m_page->bandType(2), 4);
    QVERIFY(m_fx->codec().received().isEmpty());

    // ... and is drawn lit under the program's style sheet, like an enabled checked button.
    Q_INIT_RESOURCE(resources);
    QFile sheet(QStringLiteral(":/blacksoft.css"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    const QString css = QString::fromLatin1(sheet.readAll());
    // Renders the button under the sheet, returns the share of its pixels exactly equal to one
    // colour, then clears the sheet so later tests render unstyled.
    const auto litShare = [&](QPushButton* b) {
        b->setStyleSheet(css);
        const QImage image = b->grab().toImage();
        int lit = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                lit += image.pixelColor(x, y) == QColor(0x2c, 0xaa, 0x6f) ? 1 : 0;
        }
        b->setStyleSheet(QString());
        return double(lit) / (image.width() * image.height());
    };
    QVERIFY(!button(QStringLiteral("LP"), 0)->isChecked());
    // An unchecked button stays under a 0.1 share, while lit buttons must exceed 0.3; QVERIFY2
    // prints the measured share on failure.
    QVERIFY(litShare(button(QStringLiteral("LP"), 0)) < 0.1); // not checked, not lit
    QVERIFY(button(QStringLiteral("P"), 1)->isChecked());
    const double enabled = litShare(button(QStringLiteral("P"), 1));
    QVERIFY2(enabled > 0.3, qPrintable(QString::number(enabled)));
    const double disabled = litShare(button(QStringLiteral("HS"), 2));
    QVERIFY2(disabled > 0.3, qPrintable(QString::number(disabled)));
}

void TestEqPage::sliderStepWritesOnce_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<double>("gain");
    // One slider step must move the gain by exactly 1 dB.
    QTest::newRow("one step up") << int(QAbstractSlider::SliderSingleStepAdd) << 1.0;
    QTest::newRow("one step down") << int(QAbstractSlider::SliderSingleStepSub) << -1.0;
}

void TestEqPage::sliderStepWritesOnce()
{
    QFETCH(int, action);
    QFETCH(double, gain);
    auto* slider = control<QSlider>(QStringLiteral("Slider_Gain_1"));
    // Word 28 is ADC band 1's first word.
    const uint32_t before = word(28);
    slider->triggerAction(QAbstractSlider::SliderAction(action));

    QCOMPARE(box("spinBox_gain_", 1)->value(), gain);
    // The cast through int16_t keeps the sign: -1.0 dB is -10, whose low 16 bits are 0xFFF6; the
    // frequency bits stay as before.
    const uint32_t expected = (before & 0xFFFF0000u) | (uint32_t(int16_t(gain * 10)) & 0xFFFFu);
    QCOMPARE(m_fx->writtenWords(), WordList { w(28, expected) });
    QCOMPARE(word(28), expected);
}

void TestEqPage::gainMirrorsIntoSlider_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("gain");
    QTest::addColumn<int>("slider");
    // The slider shows the gain truncated toward zero, not rounded: -0.9 shows 0 and -3.5 shows
    // -3.
    QTest::newRow("3.5 dB shows 3") << "3.5" << 3.5 << 3;
    QTest::newRow("-3.5 dB shows -3") << "-3.5" << -3.5 << -3;
    QTest::newRow("-0.9 dB shows 0") << "-0.9" << -0.9 << 0;
    QTest::newRow("12 dB shows 12") << "12" << 12.0 << 12;
}

void TestEqPage::gainMirrorsIntoSlider()
{
    QFETCH(QString, typed);
    QFETCH(double, gain);
    QFETCH(int, slider);
    typeInto(box("spinBox_gain_", 3), typed);
    QCOMPARE(box("spinBox_gain_", 3)->value(), gain);
    QCOMPARE(control<QSlider>(QStringLiteral("Slider_Gain_3"))->value(), slider);
    // Mirroring into the slider must not come back as a second edit.
    QCOMPARE(m_fx->writtenWords().size(), 1);
    QCOMPARE(m_fx->writtenWords().first().first, 32u);
    // The low half read as int16 is the gain in tenths, e.g. -3.5 gives -35.
    QCOMPARE(int(int16_t(word(32) & 0xFFFF)), qRound(gain * 10));
}

void TestEqPage::reset_data()
{
    QTest::addColumn<QString>("change"); // what is changed before RESET
    QTest::addColumn<WordList>("sent");
    QTest::newRow("at the defaults") << QString() << WordList {};
    // Word 33 is ADC band 3's second word; band 3 is still Peak, so only Q 700 is left in it.
    QTest::newRow("after one Q change") << "Q" << WordList { w(33, 700u) };
    // One click is one edit: a word whose frequency and gain both go back is sent once, with
    // both fields reset; words go out in the order RESET reaches them.
    QTest::newRow("after gain and frequency of one band") << "gain+frequency" << WordList { w(30, 0x00B80000u) };
    // Word 26 is band 0's first word: 61 Hz = 0x003D with gain 0, sent before band 3's word 33.
    QTest::newRow("after band 3's Q and band 0's gain") << "Q+gain" << WordList { w(26, 0x003D0000u), w(33, 700u) };
}

void TestEqPage::reset()
{
    QFETCH(QString, change);
    QFETCH(WordList, sent);
    // A low shelf and ALL_EN are set up first so the test can confirm RESET leaves both alone.
    button(QStringLiteral("LS"), 2)->click();
    control<QPushButton>(QStringLiteral("pushButton_ALLEN"))->click();
    // Both "Q" and "Q+gain" change band 3's Q.
    if (change.startsWith(QLatin1String("Q")))
        box("spinBox_QV_", 3)->setValue(2.0);
    if (change == QLatin1String("Q+gain"))
        box("spinBox_gain_", 0)->setValue(-2.0);
    if (change == QLatin1String("gain+frequency")) {
        box("spinBox_gain_", 2)->setValue(-2.0);
        box("spinBox_FRQ_", 2)->setValue(5000.0);
    }
    // Setup sends are dropped so only RESET's words are compared.
    m_fx->codec().clearReceived();

    control<QPushButton>(QStringLiteral("pushButton_reset"))->click();

    QCOMPARE(m_fx->writtenWords(), sent);
    // The received count matching the expected list shows RESET sends nothing beyond these words.
    QCOMPARE(m_fx->codec().received().size(), sent.size());
    const double frequencies[5] = { 61, 122, 184, 248, 316 };
    for (int j = 0; j < 5; ++j) {
        QCOMPARE(m_page->bandFrequency(j), frequencies[j]);
        QCOMPARE(m_page->bandQ(j), 0.7);
        QCOMPARE(m_page->bandGain(j), 0.0);
    }
    // Types and ALL_EN stay.
    QVERIFY(button(QStringLiteral("LS"), 2)->isChecked());
    QVERIFY(control<QPushButton>(QStringLiteral("pushButton_ALLEN"))->isChecked());
}

void TestEqPage::switchingSetsSendsNothing()
{
    // A non-default ADC value, to check it survives a round trip through the DAC set.
    box("spinBox_gain_", 1)->setValue(4.5);
    const uint32_t adcBand1 = word(28);
    m_fx->codec().clearReceived();
    // Counts image changes, separately from what is sent to the device.
    QSignalSpy changes(&m_fx->session(), &CodecSession::wordsChanged);

    selectSet(1);
    QVERIFY(m_fx->codec().received().isEmpty());
    // The set's words are brought to what the controls show in one change of the image, not
    // echoed back field by field.
    QCOMPARE(changes.count(), 1);
    // The single change covers the whole DAC set, words 36 through 47.
    QCOMPARE(changes.first().at(0).toInt(), 36);
    QCOMPARE(changes.first().at(1).toInt(), 47);
    // An all-zero set shows 15 Hz, 0 dB, Q 0.2, Peak, and is stored back that way.
    for (int j = 0; j < 5; ++j) {
        QCOMPARE(box("spinBox_FRQ_", j)->text(), QStringLiteral("15 Hz"));
        QCOMPARE(box("spinBox_gain_", j)->value(), 0.0);
        QCOMPARE(box("spinBox_QV_", j)->value(), 0.2);
        QVERIFY(button(QStringLiteral("P"), j)->isChecked());
        // 0x000F0000 is 15 Hz with gain 0; 200 below is Q 0.2 with type 0, Peak.
        QCOMPARE(word(38 + 2 * j), 0x000F0000u);
        QCOMPARE(word(39 + 2 * j), 200u);
    }

    changes.clear();
    selectSet(0);
    QVERIFY(m_fx->codec().received().isEmpty());
    QCOMPARE(changes.count(), 0); // the ADC set is already as the controls show it
    QCOMPARE(box("spinBox_gain_", 1)->value(), 4.5);
    QCOMPARE(box("spinBox_FRQ_", 1)->text(), QStringLiteral("122 Hz"));
    QCOMPARE(word(28), adcBand1);
    // After the set switches, edits to the ADC set still go out to the device.
    checkEditsAreSent(0);
}

void TestEqPage::loadNormalises_data()
{
    // DAC band 3 (words 44 and 45), loaded after the ADC band 3 was set to 15 kHz, Q 2.0, low
    // shelf. A control whose value does not change runs no handler, so only fields that differ
    // from what the controls showed are stored back.
    QTest::addColumn<uint32_t>("first");
    QTest::addColumn<uint32_t>("second");
    QTest::addColumn<double>("gain");
    QTest::addColumn<QString>("frequencyText");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("q");
    QTest::addColumn<int>("type");
    QTest::addColumn<uint32_t>("storedFirst");
    QTest::addColumn<uint32_t>("storedSecond");
    // The box already showing the value does not keep the stored word as it was.
    QTest::newRow("Q 2003 while the box shows 2.0 becomes 2000")
        << 0x3A980000u << 0x000307D3u << 0.0 << "15.00 kHz" << 15000.0 << 2.0 << 3 << 0x3A980000u << 0x000307D0u;
    QTest::newRow("Q 707 shows 0.7, stored as 700")
        << 0x03E80023u << 0x000102C3u << 3.5 << "1.00 kHz" << 1000.0 << 0.7 << 1 << 0x03E80023u << 0x000102BCu;
    QTest::newRow("frequency 0 becomes 15 Hz")
        << 0x00000000u << 200u << 0.0 << "15 Hz" << 15.0 << 0.2 << 0 << 0x000F0000u << 200u;
    QTest::newRow("15 Hz after 15.00 kHz")
        << 0x000F0000u << 700u << 0.0 << "15 Hz" << 15.0 << 0.7 << 0 << 0x000F0000u << 700u;
    QTest::newRow("-12.0 dB loads as -12.0")
        << 0x01F4FF88u << 700u << -12.0 << "500 Hz" << 500.0 << 0.7 << 0 << 0x01F4FF88u << 700u;
    QTest::newRow("+20 dB clamps to +12")
        << 0x01F400C8u << 700u << 12.0 << "500 Hz" << 500.0 << 0.7 << 0 << 0x01F40078u << 700u;
    QTest::newRow("-25.6 dB clamps to -12")
        << 0x01F4FF00u << 700u << -12.0 << "500 Hz" << 500.0 << 0.7 << 0 << 0x01F4FF88u << 700u;
    QTest::newRow("30000 Hz clamps to 20000")
        << 0x75300000u << 700u << 0.0 << "20.00 kHz" << 20000.0 << 0.7 << 0 << 0x4E200000u << 700u;
    QTest::newRow("Q 65.535 clamps to 60")
        << 0x01F40000u << 0x0000FFFFu << 0.0 << "500 Hz" << 500.0 << 60.0 << 0 << 0x01F40000u << 0x0000EA60u;
    QTest::newRow("Q 0.1 clamps to 0.2") << 0x01F40000u << 100u << 0.0 << "500 Hz" << 500.0 << 0.2 << 0 << 0x01F40000u
                                         << 200u;
    QTest::newRow("Q 60.0 loads back") << 0x01F40000u << 0x0000EA60u << 0.0 << "500 Hz" << 500.0 << 60.0 << 0
                                       << 0x01F40000u << 0x0000EA60u;
    QTest::newRow("type 6 keeps the band's type and the field")
        << 0x01F40000u << 0x000602BCu << 0.0 << "500 Hz" << 500.0 << 0.7 << 3 << 0x01F40000u << 0x000602BCu;
    QTest::newRow("type 7 with device bits keeps both")
        << 0x01F40000u << 0xFFFF02BCu << 0.0 << "500 Hz" << 500.0 << 0.7 << 3 << 0x01F40000u << 0xFFFF02BCu;
    QTest::newRow("high shelf on band 3")
        << 0x01F40000u << 0x000402BCu << 0.0 << "500 Hz" << 500.0 << 0.7 << 4 << 0x01F40000u << 0x000402BCu;
    QTest::newRow("same values as the ADC band change nothing")
        << 0x3A980000u << 0x000307D0u << 0.0 << "15.00 kHz" << 15000.0 << 2.0 << 3 << 0x3A980000u << 0x000307D0u;
}

void TestEqPage::loadNormalises()
{
    QFETCH(uint32_t, first);
    QFETCH(uint32_t, second);
    QFETCH(double, gain);
    QFETCH(QString, frequencyText);
    QFETCH(double, frequency);
    QFETCH(double, q);
    QFETCH(int, type);
    QFETCH(uint32_t, storedFirst);
    QFETCH(uint32_t, storedSecond);
    // ADC band 3 becomes LS, 15 kHz, Q 2.0, so these are the values the controls show when the DAC
    // words load.
    button(QStringLiteral("LS"), 3)->click();
    box("spinBox_FRQ_", 3)->setValue(15000.0);
    box("spinBox_QV_", 3)->setValue(2.0);
    QCOMPARE(box("spinBox_FRQ_", 3)->text(), QStringLiteral("15.00 kHz"));
    setWord(44, first);
    setWord(45, second);
    m_fx->codec().clearReceived();

    selectSet(1);

    QVERIFY(m_fx->codec().received().isEmpty());
    QCOMPARE(box("spinBox_gain_", 3)->value(), gain);
    QCOMPARE(box("spinBox_FRQ_", 3)->text(), frequencyText);
    QCOMPARE(box("spinBox_QV_", 3)->value(), q);
    QCOMPARE(m_page->bandGain(3), gain);
    QCOMPARE(m_page->bandFrequency(3), frequency);
    QCOMPARE(m_page->bandQ(3), q);
    QCOMPARE(m_page->bandType(3), type);
    const char* kinds[5] = { "P", "LP", "HP", "LS", "HS" };
    // The type code indexes the kind names in the same P, LP, HP, LS, HS order.
    QVERIFY(button(QLatin1String(kinds[type]), 3)->isChecked());
    QCOMPARE(word(44), storedFirst);
    QCOMPARE(word(45), storedSecond);
    // The normalised set still sends later edits, using the DAC header at word 36.
    checkEditsAreSent(1);
}

void TestEqPage::allEnable_data()
{
    QTest::addColumn<int>("set");
    QTest::newRow("ADC") << 0;
    QTest::newRow("DAC") << 1;
}

void TestEqPage::allEnable()
{
    QFETCH(int, set);
    const int index = 24 + 12 * set;
    // Bit 0 is clear, so ALL_EN loads unchecked; each click flips only bit 0 and keeps the other
    // 31 bits.
    setWord(index, 0xFEDCBA98u);
    selectSet(set);
    // Forced reload, since selecting the set already shown emits no change.
    m_page->showFromModel();
    auto* allEn = control<QPushButton>(QStringLiteral("pushButton_ALLEN"));
    QVERIFY(!allEn->isChecked());
    m_fx->codec().clearReceived();

    allEn->click();
    QCOMPARE(m_fx->writtenWords(), WordList { w(uint32_t(index), 0xFEDCBA99u) });
    allEn->click();
    QCOMPARE(m_fx->writtenWords(), (WordList { w(uint32_t(index), 0xFEDCBA99u), w(uint32_t(index), 0xFEDCBA98u) }));

    // Loading a set bit checks the button and sends nothing.
    setWord(index, 0x00000001u);
    m_fx->codec().clearReceived();
    m_page->showFromModel();
    QVERIFY(allEn->isChecked());
    QVERIFY(m_fx->codec().received().isEmpty());
    QCOMPARE(word(index), 0x00000001u);
}

void TestEqPage::frequencyDisplayMode_data()
{
    // Typed one after another into band 1's frequency box, which starts at 122 Hz.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<uint32_t>("stored");
    // 1500 typed in Hz mode moves the box to kHz display.
    QTest::newRow("1500 in Hz shows 1.50 kHz") << QStringList { "1500" } << "1.50 kHz" << 1500.0 << 1500u;
    // Once the box shows kHz, the next number typed is read as kHz: 0.5 is 500 Hz.
    QTest::newRow("0.5 in kHz shows 500 Hz") << QStringList { "1500", "0.5" } << "500 Hz" << 500.0001 << 500u;
    // 0 kHz is below the band range and is stored as 15 Hz.
    QTest::newRow("0 in kHz gives 15 Hz") << QStringList { "1500", "0" } << "15 Hz" << 15.0 << 15u;
    // 300 kHz clamps to the 20000 Hz maximum.
    QTest::newRow("300 in kHz gives 20000 Hz") << QStringList { "1500", "300" } << "20.00 kHz" << 20000.0 << 20000u;
    QTest::newRow("1.23 in kHz keeps the hertz fraction")
        << QStringList { "1500", "1.23" } << "1.23 kHz" << 1230.0001 << 1230u;
    QTest::newRow("999 in Hz stays in Hz") << QStringList { "999" } << "999 Hz" << 999.0 << 999u;
    QTest::newRow("1000 in Hz goes to kHz") << QStringList { "1000" } << "1.00 kHz" << 1000.0 << 1000u;
}

void TestEqPage::frequencyDisplayMode()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, text);
    QFETCH(double, frequency);
    QFETCH(uint32_t, stored);
    QDoubleSpinBox* frq = box("spinBox_FRQ_", 1);
    for (const QString& t : typed) {
        typeInto(frq, t);
        // Each value typed reaches the device before the next one is typed.
        QVERIFY(m_fx->session().waitForIdle());
    }
    // Word 28 is band 1's first word, with the frequency in its upper 16 bits.
    QCOMPARE(frq->text(), text);
    QVERIFY(qAbs(m_page->bandFrequency(1) - frequency) < 1e-9);
    QCOMPARE(word(28) >> 16, stored);
    // One word goes out per value typed.
    QCOMPARE(m_fx->writtenWords().size(), typed.size());
    QCOMPARE(frq->maximum(), 20000.0);
    // The maximum is 20000 in both modes; the minimum is 0 while the box shows kHz and 15 in Hz.
    QCOMPARE(frq->minimum(), text.endsWith(QLatin1String("kHz")) ? 0.0 : 15.0);
}

void TestEqPage::hiddenColumnsStoreNothing()
{
    // Columns 5..14 belong to no set: their controls must never write a word (band 7 of the
    // ADC set would otherwise land on word 40, in the DAC set).
    m_page->showFromModel();
    // A byte copy of the whole image catches a write anywhere, not just in the two sets.
    const QByteArray before = m_fx->imageBytes();
    m_fx->codec().clearReceived();
    box("spinBox_gain_", 7)->setValue(5.0);
    box("spinBox_FRQ_", 7)->setValue(800.0);
    box("spinBox_QV_", 14)->setValue(3.0);
    button(QStringLiteral("LP"), 9)->click();
    QVERIFY(m_fx->codec().received().isEmpty());
    QCOMPARE(m_fx->imageBytes(), before);
}

void TestEqPage::controlsHoldWhatLoadingAssumes()
{
    // Loading normalises the words to what the controls hold: the form's ranges and decimals
    // must be the ones the core step uses.
    for (int n = 0; n < EqPage::kSlotCount; ++n) {
        const QDoubleSpinBox* gain = box("spinBox_gain_", n);
        QCOMPARE(gain->minimum(), EqSetLoad::kMinGainDb);
        QCOMPARE(gain->maximum(), EqSetLoad::kMaxGainDb);
        QCOMPARE(gain->decimals(), EqSetLoad::kGainDecimals);
        const QDoubleSpinBox* q = box("spinBox_QV_", n);
        QCOMPARE(q->minimum(), EqSetLoad::kMinQ);
        QCOMPARE(q->maximum(), EqSetLoad::kMaxQ);
        QCOMPARE(q->decimals(), EqSetLoad::kQDecimals);
        QCOMPARE(box("spinBox_FRQ_", n)->maximum(), FrequencyDisplay::kMaximumHz);
    }
}

void TestEqPage::loadShowsTheFiveBandsOnly()
{
    // Column n's controls, its plot label, and whether each is hidden.
    const auto column = [this](int n) {
        const QString number = QString::number(n);
        QVector<bool> hidden;
        for (const char* kind : { "spinBox_gain_", "spinBox_FRQ_", "spinBox_QV_" })
            hidden << box(kind, n)->isHidden();
        hidden << control<QSlider>(QStringLiteral("Slider_Gain_") + number)->isHidden();
        hidden << control<QGroupBox>(QStringLiteral("groupBox_") + QString::number(n + 1))->isHidden();
        hidden << !m_page->plotSurface()->bandLabel(n)->visible();
        return hidden;
    };
    const QVector<bool> shown(6, false);
    const QVector<bool> gone(6, true);
    // Until the first load every column and every EN button is there.
    for (int n = 0; n < EqPage::kSlotCount; ++n) {
        QCOMPARE(column(n), shown);
        QVERIFY(!button(QStringLiteral("EN"), n)->isHidden());
    }
    // For both sets, five columns stay visible and the rest hide, and the EN buttons hide in every
    // column.
    for (int set : { 0, 1 }) {
        selectSet(set);
        // Forced reload, because selecting set 0 when it is already current emits no change.
        m_page->showFromModel();
        for (int n = 0; n < EqPage::kSlotCount; ++n) {
            QCOMPARE(column(n), n < 5 ? shown : gone);
            QVERIFY(button(QStringLiteral("EN"), n)->isHidden());
        }
    }
}

// Builds the application object, runs the private slots in order, and includes the moc output
// needed by the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestEqPage)
#include "tst_eqpage.moc"
