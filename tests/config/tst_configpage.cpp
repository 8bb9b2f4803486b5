// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/config/configpage.h"

#include "core/memoryregistermodel.h"
#include "core/usb/usbidentitymodel.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>
#include <memory>

namespace
{
template <typename T> T* child(QWidget* page, const QString& name)
{
    T* w = page->findChild<T*>(name);
    if (!w)
        qFatal("no child %s", qPrintable(name));
    return w;
}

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
    g_fx->open();
    return *g_fx;
}

// The 32 bytes of the text area starting at `firstWord`.
QByteArray area(int firstWord)
{
    return image().bytes().mid(firstWord * 4, 32);
}

void setArea(int firstWord, const QByteArray& bytes)
{
    QByteArray all = image().bytes();
    all.replace(firstWord * 4, 32, bytes.leftJustified(32, '\0', true));
    image().setBytes(all);
}

// Types `text` one key at a time, as a keyboard with any layout would deliver it.
void typeText(QWidget* edit, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

void clickConfigure(QWidget* page)
{
    QTest::mouseClick(child<QPushButton>(page, "pushButton_USbCfg"), Qt::LeftButton);
}
} // namespace

class TestConfigPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void vidPidRoundTrip();
    void textStored_data();
    void textStored();
    void typedText_data();
    void typedText();
    void deviceString_data();
    void deviceString();
    void followsOutsideChanges_data();
    void followsOutsideChanges();
    void applyIsOneChange();

private:
    const QString kConfigured = QStringLiteral("information|提示|配置成功");
};

void TestConfigPage::initTestCase()
{
    failOnNoMatchingSignal();
}

void TestConfigPage::init()
{
    g_fx = std::make_unique<VirtualDeviceFixture>(false);
}

void TestConfigPage::cleanup()
{
    g_fx.reset();
}

void TestConfigPage::vidPidRoundTrip()
{
    ScriptedPrompts prompts;
    VirtualDeviceFixture& fx = openedFixture();
    ConfigPage page(session());
    image().setWord(91, 0xFFFFFFFF);
    child<QSpinBox>(&page, "spinBox_VID")->setValue(0x1234);
    child<QSpinBox>(&page, "spinBox_PID")->setValue(0xABCD);
    clickConfigure(&page);

    QCOMPARE(image().word(91), 0xABCD1234u);
    QCOMPARE(prompts.messages, QStringList { kConfigured });
    QVERIFY(fx.codec().received().isEmpty()); // the page only changes the image

    child<QSpinBox>(&page, "spinBox_VID")->setValue(0);
    child<QSpinBox>(&page, "spinBox_PID")->setValue(0);
    page.showFromModel();
    QCOMPARE(child<QSpinBox>(&page, "spinBox_VID")->text(), QStringLiteral("0x 1234"));
    QCOMPARE(child<QSpinBox>(&page, "spinBox_PID")->text(), QStringLiteral("0x abcd"));
}

void TestConfigPage::textStored_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("firstWord");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes"); // bytes 0 to 27 of the area afterwards

    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::newRow("manufacturer ACME in word 64, word 65 zero")
        << "lineEdit_Usbmanufact" << 64 << "ACME" << QByteArray("ACME").leftJustified(28, '\0');
    QTest::newRow("product of 26 characters, bytes 26 and 27 zero")
        << "lineEdit_UsbProduct" << 72 << alphabet << alphabet.toLatin1() + QByteArray(2, '\0');
    QTest::newRow("empty serial zeroes bytes 0 to 27") << "lineEdit_SERIAL" << 80 << "" << QByteArray(28, '\0');
    QTest::newRow("e acute stored as 0xE9")
        << "lineEdit_Usbmanufact" << 64 << QStringLiteral("Caf\u00e9") << QByteArray("Caf\xe9").leftJustified(28, '\0');
    QTest::newRow("Latin-1 symbols beside ASCII") << "lineEdit_SERIAL" << 80 << QStringLiteral("SN\u00b0\u00b1\u00ff1")
                                                  << QByteArray("SN\xb0\xb1\xff"
                                                                "1")
                                                         .leftJustified(28, '\0');
}

// The stored bytes, the device's last word kept, and the text painted back unchanged.
void TestConfigPage::textStored()
{
    QFETCH(QString, edit);
    QFETCH(int, firstWord);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    ScriptedPrompts prompts;
    ConfigPage page(session());
    for (int w = 64; w < 88; ++w)
        image().setWord(w, 0xA5A5A5A5u + uint32_t(w)); // stale text everywhere, device words 71, 79, 87
    child<QLineEdit>(&page, edit)->setText(text);
    clickConfigure(&page);

    QCOMPARE(area(firstWord).left(28), bytes);
    QCOMPARE(image().word(firstWord + 7), 0xA5A5A5A5u + uint32_t(firstWord + 7));
    QCOMPARE(prompts.messages, QStringList { kConfigured });

    child<QLineEdit>(&page, edit)->setText(QStringLiteral("other"));
    page.showFromModel();
    QCOMPARE(child<QLineEdit>(&page, edit)->text(), text);
}

void TestConfigPage::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ASCII") << "ACME"
                           << "ACME";
    QTest::newRow("e acute accepted") << QStringLiteral("caf\u00e9") << QStringLiteral("caf\u00e9");
    QTest::newRow("omega refused, the rest kept") << QStringLiteral("a\u03a9b") << "ab";
    QTest::newRow("euro sign refused") << QStringLiteral("5\u20ac") << "5";
    QTest::newRow("30 typed, 26 kept") << QString(30, QLatin1Char('z')) << QString(26, QLatin1Char('z'));
}

void TestConfigPage::typedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    ScriptedPrompts prompts;
    ConfigPage page(session());
    for (const char* name : { "lineEdit_Usbmanufact", "lineEdit_UsbProduct", "lineEdit_SERIAL" }) {
        auto* edit = child<QLineEdit>(&page, QLatin1String(name));
        typeText(edit, typed);
        QCOMPARE(edit->text(), shown);
    }
    clickConfigure(&page);
    QVERIFY(!area(64).contains('?'));
    QCOMPARE(area(64).left(shown.size()), shown.toLatin1());
}

void TestConfigPage::deviceString_data()
{
    QTest::addColumn<QByteArray>("stored"); // the 32 bytes of the product area
    QTest::addColumn<QString>("shown");

    QTest::newRow("30 characters show the first 26") << QByteArray(30, 'p') << QString(26, QLatin1Char('p'));
    QTest::newRow("no zero byte: the area only, first 26")
        << QByteArray("0123456789abcdefghijklmnopqrstuv") << QStringLiteral("0123456789abcdefghijklmnop");
    QTest::newRow("UTF-8 from the device") << QByteArray("\xce\xa9mega") << QStringLiteral("\u03a9mega");
    // Characters U+0080..U+00FF fit one byte, yet a UTF-8 string stays UTF-8 and a Latin-1
    // string stays Latin-1 when the user did not edit it.
    QTest::newRow("UTF-8 U+0080..U+00FF from the device")
        << QByteArray("\xc3\xa9t\xc3\xa9") << QStringLiteral("\u00e9t\u00e9");
    QTest::newRow("Latin-1 from the device") << QByteArray("\xe9t\xe9") << QStringLiteral("\u00e9t\u00e9");
}

// Strings the device supplies: shown as far as the box holds, and a press of the button
// (to change the VID, say) leaves an untouched UTF-8 string's bytes as they were.
void TestConfigPage::deviceString()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);

    ScriptedPrompts prompts;
    ConfigPage page(session());
    setArea(72, stored);
    image().setWord(80, 0x53535353); // the serial area follows the product area at once
    page.showFromModel();
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_UsbProduct")->text(), shown);

    clickConfigure(&page);
    const QByteArray expected = stored.size() <= 26 ? stored : QString(shown).toUtf8().left(26);
    QCOMPARE(area(72).left(28).toHex(), expected.leftJustified(28, '\0').toHex());
}

// A change of an identity word from elsewhere (a file, undo, SYNC) reaches the page on screen
// through its model's one signal; a page not on screen waits for its next show; another word
// says nothing.
void TestConfigPage::followsOutsideChanges_data()
{
    QTest::addColumn<bool>("onScreen");
    QTest::addColumn<int>("word");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QString>("vid");
    QTest::addColumn<QString>("product");

    QTest::newRow("ids") << true << 91 << 0xABCD1234u << 1 << "0x 1234"
                         << "";
    QTest::newRow("product text") << true << 72 << 0x454D4341u << 1 << "0x 0"
                                  << "ACME";
    QTest::newRow("not on screen") << false << 72 << 0x454D4341u << 1 << "0x 0"
                                   << "";
    QTest::newRow("another word") << true << 90 << 0xFFFFFFFFu << 0 << "0x 0"
                                  << "";
}

void TestConfigPage::followsOutsideChanges()
{
    QFETCH(bool, onScreen);
    QFETCH(int, word);
    QFETCH(uint, value);
    QFETCH(int, changes);
    QFETCH(QString, vid);
    QFETCH(QString, product);

    MemoryRegisterModel registers;
    ConfigPage page(registers);
    page.showFromModel();
    if (onScreen)
        page.show();
    QSignalSpy changed(page.findChild<UsbIdentityModel*>(), &UsbIdentityModel::identityChanged);

    registers.setImageWords(word, { value }, nullptr, RegisterModel::Change::Load);

    QCOMPARE(changed.count(), changes);
    QCOMPARE(child<QSpinBox>(&page, "spinBox_VID")->text(), vid);
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_UsbProduct")->text(), product);
    QVERIFY(registers.stored().isEmpty());
}

// The page's apply is one change of the model, in the image only; the controls keep what
// was typed, which is what the words now hold.
void TestConfigPage::applyIsOneChange()
{
    ScriptedPrompts prompts;
    MemoryRegisterModel registers;
    ConfigPage page(registers);
    page.show();
    QSignalSpy changed(page.findChild<UsbIdentityModel*>(), &UsbIdentityModel::identityChanged);
    QSignalSpy words(&registers, &RegisterModel::wordsChanged);
    child<QSpinBox>(&page, "spinBox_VID")->setValue(0x1234);
    auto* serial = child<QLineEdit>(&page, "lineEdit_SERIAL");
    serial->setText(QStringLiteral("SN-1"));
    clickConfigure(&page);

    QCOMPARE(changed.count(), 1);
    QCOMPARE(words.count(), 4); // the ids and the three text areas
    QVERIFY(registers.stored().isEmpty());
    QCOMPARE(registers.word(91), 0x00001234u);
    QCOMPARE(registers.word(80), 0x312D4E53u);
    QCOMPARE(serial->text(), QStringLiteral("SN-1"));
    QCOMPARE(child<QSpinBox>(&page, "spinBox_VID")->text(), QStringLiteral("0x 1234"));
    QCOMPARE(prompts.messages, QStringList { kConfigured });
}

QTEST_MAIN(TestConfigPage)
#include "tst_configpage.moc"
