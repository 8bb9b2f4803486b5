// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/volume/volumepage.h"

#include "core/memoryregistermodel.h"
#include "core/volume/gainsmodel.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>
#include <memory>

using WordList = QVector<QPair<uint32_t, uint32_t>>;

namespace
{
// Looks up a named child widget of the page and stops the whole test run with qFatal when it is
// missing, so a renamed widget fails loudly instead of crashing later on a null pointer.
template <typename T> T* child(QWidget* page, const char* name)
{
    T* w = page->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Fixture shared by the helpers below; it is created in init() and destroyed in cleanup(), so
// image(), session() and openedFixture() are usable only inside a test function.
std::unique_ptr<VirtualDeviceFixture> g_fx;

ImageAccess image()
{
    return g_fx->image();
}

CodecSession& session()
{
    return g_fx->session();
}

// The test's fixture with the virtual codec opened.
VirtualDeviceFixture& openedFixture()
{
    // Most tests call this after building the page, so the stores made while the page is being
    // constructed are not in writtenWords(); the offline half of constructionStoresMuteOnce shows
    // that nothing is recorded while the fixture is closed.
    g_fx->open();
    return *g_fx;
}
} // namespace

class TestVolumePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void constructionStoresMuteOnce();
    void digitalGainFromBox_data();
    void digitalGainFromBox();
    void unchangedCodeIsSentAgain();
    void sliderGivesWholeDecibels_data();
    void sliderGivesWholeDecibels();
    void channelLayout_data();
    void channelLayout();
    void analogGainShown_data();
    void analogGainShown();
    void analogGainChosen();
    void analogIndexOutsideList_data();
    void analogIndexOutsideList();
    void storedCodeOutsideRange_data();
    void storedCodeOutsideRange();
    void repaintSendsNothing();
    void followsOutsideChanges_data();
    void followsOutsideChanges();
    void editIsOneStore();
};

void TestVolumePage::initTestCase()
{
    failOnNoMatchingSignal();
}

void TestVolumePage::init()
{
    // A fresh fixture for every test and every data row, so image words and recorded writes never
    // carry over from one row to the next.
    g_fx = std::make_unique<VirtualDeviceFixture>(false);
}

void TestVolumePage::cleanup()
{
    g_fx.reset();
}

void TestVolumePage::constructionStoresMuteOnce()
{
    VirtualDeviceFixture& fx = openedFixture();
    image().setWord(59, 7);
    image().setWord(58, 5);
    // Built with the fixture open: word 59 starts at 7 and word 58 at 5, and only word 59 is
    // expected to change, to 0, which the DAC list shows as "mute".
    VolumePage page(session());
    // The DAC list's first item runs the handler once; the ADC list is filled silently.
    QCOMPARE(fx.writtenWords(), (WordList { { 59u, 0u } }));
    QCOMPARE(image().word(59), 0u);
    QCOMPARE(image().word(58), 5u);

    auto* adc = child<QComboBox>(&page, "comboBox_A_ADC");
    auto* dac = child<QComboBox>(&page, "comboBox_A_DAC");
    QCOMPARE(adc->count(), 8);
    QCOMPARE(adc->currentText(), QStringLiteral("0 dB"));
    QCOMPARE(dac->count(), 16);
    QCOMPARE(dac->currentText(), QStringLiteral("mute"));
    QCOMPARE(child<QLabel>(&page, "label_DIG_L")->text(), QStringLiteral("DACL"));
    // A freshly built page shows the two-channel layout: the left label reads DACL and the right
    // box is visible.
    QVERIFY(!child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_DACR")->isHidden());

    // Without a device the same store happens and nothing fails.
    fx.codec().clearReceived();
    fx.close();
    image().setWord(59, 7);
    // The same construction with the fixture closed still sets word 59 to 0 in the image but sends
    // nothing.
    VolumePage offline(session());
    QCOMPARE(image().word(59), 0u);
    QVERIFY(fx.writtenWords().isEmpty());
}

void TestVolumePage::digitalGainFromBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("word");
    QTest::addColumn<uint>("before");
    QTest::addColumn<double>("dB");
    QTest::addColumn<uint>("after");

    // The ADC code sits in the low byte of word 101 as a signed half-decibel count: -60.0 dB times
    // 2 is -120, which is 0x88 as a byte, and the upper 24 bits of the old word survive unchanged.
    QTest::newRow("ADC -60.0 dB stores 0x88, bits 8-31 kept")
        << "doubleSpinBox_DIG_ADC"
        << "horizontalSlider_D_ADC" << 101 << 0xDEADBE00u << -60.0 << 0xDEADBE88u;
    QTest::newRow("ADC +12.0 dB stores 0x18") << "doubleSpinBox_DIG_ADC"
                                              << "horizontalSlider_D_ADC" << 101 << 0x00000000u << 12.0 << 0x00000018u;
    // -0.5 dB gives -1, that is 0xFF, while -0.4 dB gives -0.8, which becomes 0; the code is
    // truncated toward zero rather than rounded.
    QTest::newRow("ADC -0.5 dB stores 0xFF") << "doubleSpinBox_DIG_ADC"
                                             << "horizontalSlider_D_ADC" << 101 << 0x12345600u << -0.5 << 0x123456FFu;
    QTest::newRow("ADC -0.4 dB stores 0x00") << "doubleSpinBox_DIG_ADC"
                                             << "horizontalSlider_D_ADC" << 101 << 0x123456AAu << -0.4 << 0x12345600u;
    // -59.9 dB times 2 is -119.8, truncated to -119 (0x89), so the stored code means -59.5 dB and
    // not -60.0 dB.
    QTest::newRow("ADC -59.9 dB stores -119") << "doubleSpinBox_DIG_ADC"
                                              << "horizontalSlider_D_ADC" << 101 << 0x00000000u << -59.9 << 0x00000089u;
    // Word 102 holds both DAC channels: left in bits 0-7 (-3.0 dB gives -6, 0xFA) and right in
    // bits 8-15, which must be left as they were.
    QTest::newRow("DAC left -3.0 dB keeps bits 8-31, right code among them")
        << "doubleSpinBox_DIG_DACL"
        << "horizontalSlider_D_DACL" << 102 << 0xA5C31E00u << -3.0 << 0xA5C31EFAu;
    // The right channel's 1.5 dB becomes 3 in bits 8-15 (0x1E becomes 0x03), while the left code
    // 0x7F and bits 16-31 stay as they were.
    QTest::newRow("DAC right 1.5 dB keeps bits 0-7 and 16-31")
        << "doubleSpinBox_DIG_DACR"
        << "horizontalSlider_D_DACR" << 102 << 0xA5C31E7Fu << 1.5 << 0xA5C3037Fu;
}

void TestVolumePage::digitalGainFromBox()
{
    QFETCH(QString, box);
    QFETCH(QString, slider);
    QFETCH(int, word);
    QFETCH(uint, before);
    QFETCH(double, dB);
    QFETCH(uint, after);

    // The page is built before the fixture is opened, so the one write the test expects is the
    // write caused by the box edit.
    VolumePage page(session());
    VirtualDeviceFixture& fx = openedFixture();
    image().setWord(word, before);
    auto* spin = child<QDoubleSpinBox>(&page, qPrintable(box));
    spin->setValue(dB);

    QCOMPARE(image().word(word), after);
    QCOMPARE(fx.writtenWords(), (WordList { { uint32_t(word), after } }));
    // The slider works in tenths of a decibel and follows the box: -60.0 dB puts it at -600.
    QCOMPARE(child<QSlider>(&page, qPrintable(slider))->value(), qRound(dB * 10));
}

void TestVolumePage::unchangedCodeIsSentAgain()
{
    VolumePage page(session());
    VirtualDeviceFixture& fx = openedFixture();
    image().setWord(101, 0x55000000);
    // 0.1 dB times 2 is 0.2, which truncates to code 0, the same as the stored low byte; the word
    // is still written to the device.
    child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_ADC")->setValue(0.1);
    QCOMPARE(fx.writtenWords(), (WordList { { 101u, 0x55000000u } }));
}

void TestVolumePage::sliderGivesWholeDecibels_data()
{
    QTest::addColumn<double>("boxBefore");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("boxAfter");
    QTest::addColumn<int>("sliderAfter");
    QTest::addColumn<int>("sentWords");

    // Position -155 is -15.5 dB, cut to the whole decibel -15; the box then changes, one word is
    // sent, and the slider is set back to -150.
    QTest::newRow("-155 from 0 dB: -15.0 dB, slider snaps to -150") << 0.0 << -155 << -15.0 << -150 << 1;
    // The box already holds -15.0, so the whole-decibel value does not change, the box emits no
    // valueChanged, nothing is sent, and the slider keeps -155.
    QTest::newRow("-155 while the box holds -15.0: nothing sent, slider stays") << -15.0 << -155 << -15.0 << -155 << 0;
    QTest::newRow("-5 from 0 dB: still 0 dB, slider stays") << 0.0 << -5 << 0.0 << -5 << 0;
}

void TestVolumePage::sliderGivesWholeDecibels()
{
    QFETCH(double, boxBefore);
    QFETCH(int, position);
    QFETCH(double, boxAfter);
    QFETCH(int, sliderAfter);
    QFETCH(int, sentWords);

    VolumePage page(session());
    auto* box = child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_DACL");
    auto* slider = child<QSlider>(&page, "horizontalSlider_D_DACL");
    box->setValue(boxBefore);
    image().setWord(102, 0x00AB0000u | (static_cast<uint8_t>(int(boxBefore * 2)) & 0xFFu));

    VirtualDeviceFixture& fx = openedFixture();
    slider->setValue(position);

    QCOMPARE(box->value(), boxAfter);
    QCOMPARE(slider->value(), sliderAfter);
    QCOMPARE(fx.writtenWords().size(), sentWords);
    if (sentWords) {
        // The sent left code must equal the new box value times 2 truncated to a byte, for example
        // -15.0 dB gives -30, which is 0xE2.
        QCOMPARE(image().word(102) & 0xFFu, static_cast<uint32_t>(uint8_t(int(boxAfter * 2))));
        QCOMPARE(fx.writtenWords().first(), qMakePair(102u, image().word(102)));
        QCOMPARE(image().word(102) & 0xFFFFFF00u, 0x00AB0000u);
    }
}

void TestVolumePage::channelLayout_data()
{
    QTest::addColumn<uint>("word1");
    QTest::addColumn<bool>("single");
    // Word 1 chooses the DAC layout: 0x200 gives a single row labelled "DAC", and both 0x300 and 0
    // give two rows.
    QTest::newRow("0x200: one DAC row labelled DAC") << 0x200u << true;
    QTest::newRow("0x300: DACL and DACR") << 0x300u << false;
    QTest::newRow("0: DACL and DACR") << 0x0u << false;
}

void TestVolumePage::channelLayout()
{
    QFETCH(uint, word1);
    QFETCH(bool, single);

    VolumePage page(session());
    // Start from the other layout so that every widget has to change.
    image().setWord(1, single ? 0x300u : 0x200u);
    page.showFromModel();
    image().setWord(1, word1);
    page.showFromModel();

    QCOMPARE(child<QLabel>(&page, "label_DIG_L")->text(), single ? QStringLiteral("DAC") : QStringLiteral("DACL"));
    QCOMPARE(child<QLabel>(&page, "label_DIG_R")->isHidden(), single);
    QCOMPARE(child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_DACR")->isHidden(), single);
    QCOMPARE(child<QSlider>(&page, "horizontalSlider_D_DACR")->isHidden(), single);
    if (!single)
        QCOMPARE(child<QLabel>(&page, "label_DIG_R")->text(), QStringLiteral("DACR"));
    // Showing the layout only reads word 1; it is never written back.
    QCOMPARE(image().word(1), word1);
}

void TestVolumePage::analogGainShown_data()
{
    QTest::addColumn<uint>("word57");
    QTest::addColumn<uint>("word58");
    QTest::addColumn<uint>("word59");
    QTest::addColumn<QString>("adcText");
    QTest::addColumn<QString>("dacText");

    // ADC items come from word 58 and DAC items from word 59. The DAC list runs from "mute" at
    // index 0 through -18.0 dB at index 1, in 1.5 dB steps up to 3.0 dB at index 15.
    QTest::newRow("base list index 0, DAC index 13") << 0u << 0u << 13u << "0 dB"
                                                     << "0.0 dB";
    QTest::newRow("shifted list index 0, DAC mute") << 1u << 0u << 0u << "-6 dB"
                                                    << "mute";
    QTest::newRow("base list index 7, DAC index 15") << 0u << 7u << 15u << "44 dB"
                                                     << "3.0 dB";
    // Any nonzero word 57, even one with only the top bit set, selects the shifted ADC list, where
    // index 7 reads "38 dB" instead of "44 dB".
    QTest::newRow("any nonzero word 57 shifts, DAC index 1") << 0x80000000u << 7u << 1u << "38 dB"
                                                             << "-18.0 dB";
    QTest::newRow("base list index 1 lies below index 0") << 0u << 1u << 2u << "-6 dB"
                                                          << "-16.5 dB";
}

void TestVolumePage::analogGainShown()
{
    QFETCH(uint, word57);
    QFETCH(uint, word58);
    QFETCH(uint, word59);
    QFETCH(QString, adcText);
    QFETCH(QString, dacText);

    VolumePage page(session());
    VirtualDeviceFixture& fx = openedFixture();
    image().setWord(57, word57);
    image().setWord(58, word58);
    image().setWord(59, word59);
    page.showFromModel();

    QCOMPARE(child<QComboBox>(&page, "comboBox_A_ADC")->currentText(), adcText);
    QCOMPARE(child<QComboBox>(&page, "comboBox_A_DAC")->currentText(), dacText);
    QCOMPARE(image().word(57), word57);
    QCOMPARE(image().word(58), word58);
    QCOMPARE(image().word(59), word59);
    // showFromModel fills both lists from the words without writing any of them back and without
    // sending anything.
    QVERIFY(fx.writtenWords().isEmpty());
}

void TestVolumePage::analogGainChosen()
{
    VolumePage page(session());
    VirtualDeviceFixture& fx = openedFixture();
    child<QComboBox>(&page, "comboBox_A_ADC")->setCurrentIndex(6);
    child<QComboBox>(&page, "comboBox_A_DAC")->setCurrentIndex(13);
    QCOMPARE(image().word(58), 6u);
    QCOMPARE(image().word(59), 13u);
    // Each choice of item stores its index as the word and sends one write, in the order the
    // choices were made.
    QCOMPARE(fx.writtenWords(), (WordList { { 58u, 6u }, { 59u, 13u } }));
}

void TestVolumePage::analogIndexOutsideList_data()
{
    QTest::addColumn<uint>("word58");
    QTest::addColumn<uint>("word59");
    // One past the end of each list (8 items for ADC, 16 for DAC) must already count as outside
    // the list.
    QTest::newRow("one past each list") << 8u << 16u;
    // Huge stored values, including ones that are negative as a signed 32-bit int, must not select
    // any item either.
    QTest::newRow("all bits set") << 0xFFFFFFFFu << 0xFFFFFFFFu;
    QTest::newRow("sign bit only") << 0x80000000u << 0x80000000u;
}

// A stored index outside the list leaves the box without an item, names the stored value,
// and keeps the word as it is; choosing an item afterwards stores it as usual.
void TestVolumePage::analogIndexOutsideList()
{
    QFETCH(uint, word58);
    QFETCH(uint, word59);

    VolumePage page(session());
    VirtualDeviceFixture& fx = openedFixture();
    // A valid index is shown first, so the second show has to take an existing selection away
    // rather than start from an empty box.
    image().setWord(58, 3);
    image().setWord(59, 5);
    page.showFromModel();
    image().setWord(58, word58);
    image().setWord(59, word59);
    page.showFromModel();

    auto* adc = child<QComboBox>(&page, "comboBox_A_ADC");
    auto* dac = child<QComboBox>(&page, "comboBox_A_DAC");
    QCOMPARE(adc->currentIndex(), -1);
    QCOMPARE(dac->currentIndex(), -1);
    QVERIFY(adc->placeholderText().contains(QString::number(word58)));
    QVERIFY(dac->placeholderText().contains(QString::number(word59)));
    // The placeholder is painted, not only kept: another placeholder looks different.
    // (An empty one would make Qt pick item 0.)
    for (QComboBox* box : { adc, dac }) {
        const QImage painted = box->grab().toImage();
        const QString placeholder = box->placeholderText();
        box->setPlaceholderText(QStringLiteral("-"));
        // Painting the box with "-" as placeholder must give a different image than the
        // placeholder that names the stored value.
        QVERIFY2(box->grab().toImage() != painted, qPrintable(box->objectName()));
        box->setPlaceholderText(placeholder);
    }
    QCOMPARE(image().word(58), word58);
    QCOMPARE(image().word(59), word59);
    QVERIFY(fx.writtenWords().isEmpty());

    // After an out-of-range show, choosing an item stores and sends it as usual.
    dac->setCurrentIndex(2);
    QCOMPARE(image().word(59), 2u);
    QCOMPARE(fx.writtenWords(), (WordList { { 59u, 2u } }));

    // A valid index again shows its item.
    image().setWord(58, 4);
    page.showFromModel();
    QCOMPARE(adc->currentText(), QStringLiteral("20 dB"));
}

void TestVolumePage::storedCodeOutsideRange_data()
{
    QTest::addColumn<uint>("word101");
    QTest::addColumn<uint>("word102");
    QTest::addColumn<double>("adcDb");
    QTest::addColumn<double>("dacrDb");
    QTest::addColumn<double>("daclDb");
    QTest::addColumn<uint>("after101");
    QTest::addColumn<uint>("after102");

    QTest::newRow("ADC 0x80 (-64 dB) repaints -60.0 and stores 0x88")
        << 0x12345680u << 0x00000000u << -60.0 << 0.0 << 0.0 << 0x12345688u << 0x00000000u;
    QTest::newRow("ADC 0x7F (+63.5 dB) repaints 12.0 and stores 0x18")
        << 0x0000007Fu << 0x00000000u << 12.0 << 0.0 << 0.0 << 0x00000018u << 0x00000000u;
    // 0x19 is 25, that is +12.5 dB, clamped to 12.0 dB (0x18) in bits 8-15, while the left code
    // 0xF6 (-5.0 dB) stays.
    QTest::newRow("DAC right 0x19 (+12.5 dB) repaints 12.0, left code kept")
        << 0x00000000u << 0xCAFE19F6u << 0.0 << 12.0 << -5.0 << 0x00000000u << 0xCAFE18F6u;
    // 0x87 is -121, that is -60.5 dB, clamped to -60.0 dB (0x88), while the right code 0x0C (6.0
    // dB) stays.
    QTest::newRow("DAC left 0x87 (-60.5 dB) repaints -60.0, right code kept")
        << 0x00000000u << 0x00000C87u << 0.0 << 6.0 << -60.0 << 0x00000000u << 0x00000C88u;
}

void TestVolumePage::storedCodeOutsideRange()
{
    QFETCH(uint, word101);
    QFETCH(uint, word102);
    QFETCH(double, adcDb);
    QFETCH(double, dacrDb);
    QFETCH(double, daclDb);
    QFETCH(uint, after101);
    QFETCH(uint, after102);

    VolumePage page(session());
    VirtualDeviceFixture& fx = openedFixture();
    image().setWord(101, word101);
    image().setWord(102, word102);
    // The words hold codes outside what the boxes accept; the show clamps them into range and
    // writes the clamped codes into the image, but sends nothing.
    page.showFromModel();

    QCOMPARE(child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_ADC")->value(), adcDb);
    QCOMPARE(child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_DACR")->value(), dacrDb);
    QCOMPARE(child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_DACL")->value(), daclDb);
    QCOMPARE(child<QSlider>(&page, "horizontalSlider_D_ADC")->value(), qRound(adcDb * 10));
    QCOMPARE(child<QSlider>(&page, "horizontalSlider_D_DACR")->value(), qRound(dacrDb * 10));
    QCOMPARE(child<QSlider>(&page, "horizontalSlider_D_DACL")->value(), qRound(daclDb * 10));
    QCOMPARE(image().word(101), after101);
    QCOMPARE(image().word(102), after102);
    QVERIFY(fx.writtenWords().isEmpty());
}

// A repaint sends nothing, leaves writeThrough set afterwards, and puts every slider at
// its box's value, even one the user had left between whole decibels.
void TestVolumePage::repaintSendsNothing()
{
    VolumePage page(session());
    VirtualDeviceFixture& fx = openedFixture();
    auto* slider = child<QSlider>(&page, "horizontalSlider_D_ADC");
    // -7 is -0.7 dB, which truncates to 0 dB; the box value does not change, so nothing is sent
    // and the slider keeps -7.
    slider->setValue(-7); // box stays at 0.0 dB
    QCOMPARE(slider->value(), -7);

    image().setWord(1, 0x200);
    image().setWord(57, 1);
    image().setWord(58, 2);
    image().setWord(59, 14);
    image().setWord(101, 0xFF000000);
    // Low byte 0xF4 is -12, so DACL shows -6.0 dB; bits 8-15 hold 0xE2, which is -30, so DACR
    // shows -15.0 dB. Word 101 has a zero low byte, so ADC shows 0 dB.
    image().setWord(102, 0x0000E2F4);
    page.showFromModel();

    QVERIFY(fx.writtenWords().isEmpty());
    QCOMPARE(slider->value(), 0);
    QCOMPARE(child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_DACL")->value(), -6.0);
    QCOMPARE(child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_DACR")->value(), -15.0);
    QCOMPARE(child<QSlider>(&page, "horizontalSlider_D_DACR")->value(), -150);
    QCOMPARE(child<QComboBox>(&page, "comboBox_A_ADC")->currentText(), QStringLiteral("2 dB"));
    QCOMPARE(child<QComboBox>(&page, "comboBox_A_DAC")->currentText(), QStringLiteral("1.5 dB"));
    const uint32_t image101 = image().word(101);
    const uint32_t image102 = image().word(102);
    QCOMPARE(image101, 0xFF000000u);
    QCOMPARE(image102, 0x0000E2F4u);

    // After the repaint edits reach the device again.
    child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_DACL")->setValue(-1.0);
    // -1.0 dB gives code -2 (0xFE) in the left byte, while the right code 0xE2 from the repaint is
    // kept.
    QCOMPARE(fx.writtenWords(), (WordList { { 102u, 0x0000E2FEu } }));
}

// A change of a gains word from elsewhere (a file, undo, SYNC) reaches the page through its
// model's one signal: the page on screen shows it at once and stores nothing of its own (a
// code beyond the box is brought into range in the image, as on a fresh show); a page not on
// screen waits for its next show; another word says nothing.
void TestVolumePage::followsOutsideChanges_data()
{
    QTest::addColumn<bool>("onScreen");
    QTest::addColumn<int>("word");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("changes"); // gainsChanged signals
    QTest::addColumn<double>("adcDb"); // what the ADC digital box shows afterwards
    QTest::addColumn<int>("dacIndex"); // the DAC analog box's item
    QTest::addColumn<uint>("imageAfter");

    QTest::newRow("ADC digital -5 dB") << true << 101 << 0x123456F6u << 1 << -5.0 << 0 << 0x123456F6u;
    QTest::newRow("DAC analog item 3") << true << 59 << 3u << 1 << 0.0 << 3 << 3u;
    // The outside store of 0x7F is followed by the page clamping it to 0x18 in the image; the row
    // expects two gainsChanged signals while stored() still holds only the outside store.
    QTest::newRow("code beyond the box: normalised, image only")
        << true << 101 << 0x0000007Fu << 2 << 12.0 << 0 << 0x00000018u;
    QTest::newRow("not on screen: shown later") << false << 101 << 0x000000F6u << 1 << 0.0 << 0 << 0x000000F6u;
    // Word 100 lies outside the gains words: no signal, and the widgets keep their defaults.
    QTest::newRow("another word") << true << 100 << 0xFFFFFFFFu << 0 << 0.0 << 0 << 0xFFFFFFFFu;
}

void TestVolumePage::followsOutsideChanges()
{
    QFETCH(bool, onScreen);
    QFETCH(int, word);
    QFETCH(uint, value);
    QFETCH(int, changes);
    QFETCH(double, adcDb);
    QFETCH(int, dacIndex);
    QFETCH(uint, imageAfter);

    MemoryRegisterModel registers;
    VolumePage page(registers);
    // Only a shown page repaints at once; without show() the widgets keep their construction
    // values.
    if (onScreen)
        page.show();
    // Drops the construction-time store so that stored() holds only the store made by this test.
    registers.clearStored();
    QSignalSpy changed(page.findChild<GainsModel*>(), &GainsModel::gainsChanged);

    registers.storeWord(word, value);

    QCOMPARE(changed.count(), changes);
    QCOMPARE(registers.stored(), (QVector<QPair<int, uint32_t>> { { word, value } }));
    QCOMPARE(registers.word(word), imageAfter);
    QCOMPARE(child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_ADC")->value(), adcDb);
    QCOMPARE(child<QSlider>(&page, "horizontalSlider_D_ADC")->value(), qRound(adcDb * 10));
    QCOMPARE(child<QComboBox>(&page, "comboBox_A_DAC")->currentIndex(), dacIndex);
}

// A control's edit is one store and one change signal; the box keeps the value it gave while
// the code holds it (-59.9 dB is stored as -59.5 dB) and a fresh show paints the code's value.
void TestVolumePage::editIsOneStore()
{
    MemoryRegisterModel registers;
    VolumePage page(registers);
    page.show();
    registers.clearStored();
    QSignalSpy changed(page.findChild<GainsModel*>(), &GainsModel::gainsChanged);
    auto* box = child<QDoubleSpinBox>(&page, "doubleSpinBox_DIG_DACL");
    auto* slider = child<QSlider>(&page, "horizontalSlider_D_DACL");

    box->setValue(-59.9);
    // -59.9 dB is stored as 0x89 (-119, that is -59.5 dB), yet the box keeps -59.9 and the slider
    // -599, because this edit is not repainted from the code.
    QCOMPARE(registers.stored(), (QVector<QPair<int, uint32_t>> { { 102, 0x00000089u } }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box->value(), -59.9);
    QCOMPARE(slider->value(), -599);

    // -300 is -30.0 dB, so the code is -60 (0xC4); one more store and one more signal.
    slider->setValue(-300);
    QCOMPARE(registers.stored().size(), 2);
    QCOMPARE(registers.stored().last(), (QPair<int, uint32_t>(102, 0x000000C4u)));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(box->value(), -30.0);

    child<QComboBox>(&page, "comboBox_A_ADC")->setCurrentIndex(4);
    QCOMPARE(registers.stored().last(), (QPair<int, uint32_t>(58, 4u)));
    QCOMPARE(registers.stored().size(), 3);
    QCOMPARE(changed.count(), 3);

    // The box goes from -30.0 back to -59.9, which is a fourth store; the following show repaints
    // the box from code 0x89 as -59.5.
    box->setValue(-59.9);
    page.showFromModel();
    QCOMPARE(box->value(), -59.5);
    QCOMPARE(registers.stored().size(), 4);
}

QTEST_MAIN(TestVolumePage)
#include "tst_volumepage.moc"
