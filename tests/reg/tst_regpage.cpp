// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/reg/registerpage.h"
#include "tests/support/testsupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using Protocol::Command;

namespace
{

// Selects how failureShowsError breaks the exchange with the device; each value is set up on the
// fixture before the button is clicked.
enum class Fault {
    NoDevice, // nothing opened
    Silent, // the device never answers
    WrongStatus, // "W" answered with something other than 0x4F
    Unplugged, // every write and read fails
};

// Takes the image by value and overwrites text.size() bytes from byteOffset, so the returned copy
// keeps its length and the caller's array stays unchanged.
QByteArray imageWithText(QByteArray image, int byteOffset, const QByteArray& text)
{
    image.replace(byteOffset, text.size(), text);
    return image;
}

// Lays out 256 words as a 1024-byte image, word i at byte 4 × i written by writeLe32, so a word
// table can be handed to code that takes bytes.
QByteArray wordsToBytes(const std::array<uint32_t, 256>& words)
{
    QByteArray out(1024, '\0');
    for (int i = 0; i < 256; ++i)
        writeLe32(reinterpret_cast<uint8_t*>(out.data()) + 4 * i, words[size_t(i)]);
    return out;
}

} // namespace

// Registered so Command and Fault can be columns of QTest data tables and read back with QFETCH.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Fault)

class TestRegPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { failOnNoMatchingSignal(); }

    // Each test gets a fresh fixture and page; the address box is set to "0" and the value box
    // emptied so no text carries over between rows.
    void init()
    {
        m_fx = std::make_unique<VirtualDeviceFixture>(false);
        m_page.reset(new RegisterPage(m_fx->session()));
        m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_addr"))->setText(QStringLiteral("0"));
        m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_value"))->clear();
    }

    // Builds its own page instead of using m_page, so it sees the state right after construction,
    // before init edits the boxes.
    void startsEmpty()
    {
        RegisterPage page(m_fx->session());
        QCOMPARE(page.objectName(), QStringLiteral("REG"));
        QCOMPARE(page.size(), QSize(1006, 596));
        QTableWidget* table = page.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->columnCount(), 0);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(table->horizontalHeader()->isHidden());
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("lineEdit_addr"))->text(), QStringLiteral("0"));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("lineEdit_value"))->text(), QString());
    }

    void identificationTable_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QStringList>("values");

        // The virtual device's factory words go through wordsToBytes, so this row checks the table
        // against the texts its default image carries.
        QTest::newRow("virtual device's identification") << wordsToBytes(
            VirtualCodec::factoryWords()) << QStringList { "V1.3", "Dec 15 2026", "12:00:00", "g7f3a9c2", "103" };

        const QByteArray zero(1024, '\0');
        // With every byte zero, each text ends at its first byte and the protocol word reads as 0.
        QTest::newRow("all zero: empty texts, protocol 0") << zero << QStringList { "", "", "", "", "0" };

        QByteArray protocol = zero;
        // Byte 4 is word 1; the protocol row shows it in lowercase hexadecimal without
        // zero-filling, so 0x1A2B appears as "1a2b".
        writeLe32(reinterpret_cast<uint8_t*>(protocol.data()) + 4, 0x1A2B);
        QTest::newRow("protocol 0x1A2B") << protocol << QStringList { "", "", "", "", "1a2b" };

        // Words 4 to 7 full with no zero byte; DATE right behind must not run into the version.
        const QByteArray noZero = imageWithText(imageWithText(zero, 16, "ABCDEFGHIJKLMNOP"), 32, "Dec");
        QTest::newRow("version area with no zero byte")
            << noZero << QStringList { "ABCDEFGHIJKLMNOP", "Dec", "", "", "0" };

        // GIT with no zero byte up to word 23, followed by a non-zero equalizer header in word 24.
        const QByteArray longGit = imageWithText(imageWithText(zero, 64, QByteArray(32, 'g')), 96, "\x01\x02\x03\x04");
        // Bytes 64 to 95 are all 'g', so GIT is 32 characters long and must stop at byte 96, word
        // 24, even though that byte is non-zero.
        QTest::newRow("GIT with no zero byte") << longGit << QStringList { "", "", "", QString(32, 'g'), "0" };

        QTest::newRow("UTF-8 version text")
            << imageWithText(zero, 16, QStringLiteral("版本1").toUtf8()) << QStringList { "版本1", "", "", "", "0" };
    }

    void identificationTable()
    {
        QFETCH(QByteArray, image);
        QFETCH(QStringList, values);
        VirtualDeviceFixture& fx = *m_fx;
        fx.open();
        // The table is built from the host image alone: the checks below find no command sent and
        // the image unchanged.
        fx.image().setBytes(image);

        m_page->showFromModel();
        m_page->showFromModel(); // rebuilt, not appended to

        QTableWidget* table = m_page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->columnCount(), 2);
        // The first column carries these labels in this order; the second carries the text decoded
        // for each.
        const QStringList labels { "协议版本", "DATE", "TIME", "GIT", "Protocol" };
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(table->item(row, 0)->text(), labels[row]);
            QCOMPARE(table->item(row, 1)->text(), values[row]);
        }
        // Building the table must neither send anything to the device nor write to the image.
        QVERIFY(fx.codec().received().isEmpty());
        QCOMPARE(fx.image().bytes(), image);
    }

    void validators_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The same four rows run against both boxes, since both carry the same validator and
        // length limit.
        for (const QString& box : { QStringLiteral("lineEdit_addr"), QStringLiteral("lineEdit_value") }) {
            QTest::addRow("%s: hexadecimal digits, both cases", qPrintable(box))
                << box << QStringLiteral("aB09fF") << QStringLiteral("aB09fF");
            // Typing is filtered key by key: the 'x' is rejected, so "0x1f" ends as "01f".
            QTest::addRow("%s: no 0x prefix", qPrintable(box))
                << box << QStringLiteral("0x1f") << QStringLiteral("01f");
            // The length limit of 8 drops the ninth key press.
            QTest::addRow("%s: at most eight digits", qPrintable(box))
                << box << QStringLiteral("123456789") << QStringLiteral("12345678");
            // The minus sign, the space and the 'g' are each rejected, leaving "12".
            QTest::addRow("%s: no sign or space", qPrintable(box))
                << box << QStringLiteral("-1 2g") << QStringLiteral("12");
        }
    }

    void validators()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit* edit = m_page->findChild<QLineEdit*>(box);
        QCOMPARE(edit->maxLength(), 8);
        auto* validator = qobject_cast<const QRegularExpressionValidator*>(edit->validator());
        QVERIFY(validator);
        // The pattern asks for exactly eight digits, yet a shorter prefix still counts as
        // intermediate input and is kept while typing, which is why two-digit results appear
        // above.
        QCOMPARE(validator->regularExpression().pattern(), QStringLiteral("[a-fA-F0-9]{8}"));
        // Cleared first so the typed keys start from an empty box.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    // Addresses are hexadecimal texts: up to 0x100 they go out as ReadWord, above it as
    // ReadChipRegister, and an empty address reads word 0.
    void read_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<Command>("command");
        QTest::addColumn<uint>("sentAddress");
        QTest::addColumn<uint>("deviceValue");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty address reads word 0")
            << QString() << Command::ReadWord << 0u << 0x1234u << QStringLiteral("00001234");
        QTest::newRow("ff reads word 255")
            << QStringLiteral("ff") << Command::ReadWord << 255u << 0xABCDu << QStringLiteral("0000abcd");
        // read() seeds only words below 256, so word 256 is left unseeded and the device's answer
        // is expected as eight zeros.
        QTest::newRow("100 reads word 256")
            << QStringLiteral("100") << Command::ReadWord << 256u << 0u << QStringLiteral("00000000");
        QTest::newRow("101 reads chip register 257")
            << QStringLiteral("101") << Command::ReadChipRegister << 257u << 0xABCDu << QStringLiteral("0000abcd");
        // The address is typed in upper case and still parses; the value is shown in lower case.
        QTest::newRow("ffffffff reads a chip register") << QStringLiteral("FFFFFFFF") << Command::ReadChipRegister
                                                        << 0xFFFFFFFFu << 0xDEADBEEFu << QStringLiteral("deadbeef");
    }

    void read()
    {
        QFETCH(QString, address);
        QFETCH(Command, command);
        QFETCH(uint, sentAddress);
        QFETCH(uint, deviceValue);
        QFETCH(QString, shown);
        VirtualDeviceFixture& fx = *m_fx;
        fx.open();
        // Only the device side is seeded, so the value shown can come only from the device's
        // answer.
        if (command == Command::ReadWord && sentAddress < 256)
            fx.codec().setWord(int(sentAddress), deviceValue);
        else if (command == Command::ReadChipRegister)
            fx.codec().setChipRegister(sentAddress, deviceValue);
        // The host's word 0 differs from the device's, so the empty-address row proves the value
        // comes from the device, and the later check proves a read leaves the image untouched.
        fx.image().setWord(0, 0x5555AAAA);
        const QByteArray imageBefore = fx.image().bytes();
        addressBox()->setText(address);
        // Prefilled with "error" so a box the read never updated cannot pass as a result.
        valueBox()->setText(QStringLiteral("error"));

        QTest::mouseClick(button("pushButton_read"), Qt::LeftButton);
        fx.session().waitForIdle(); // the answer comes back from the I/O thread

        QCOMPARE(valueBox()->text(), shown);
        // Exactly one command per click, carrying the parsed address.
        QCOMPARE(fx.codec().received().size(), 1);
        QCOMPARE(fx.codec().received().first().command, uint8_t(command));
        QCOMPARE(fx.codec().received().first().address, uint32_t(sentAddress));
        QCOMPARE(fx.image().bytes(), imageBefore);
    }

    // Every row sends one write; the address picks WriteWord up to 0x100 and WriteChipRegister
    // above, and an empty box in either field is sent as 0.
    void write_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("value");
        QTest::addColumn<Command>("command");
        QTest::addColumn<uint>("sentAddress");
        QTest::addColumn<uint>("sentValue");
        QTest::newRow("word 5") << QStringLiteral("5") << QStringLiteral("CAFEf00d") << Command::WriteWord << 5u
                                << 0xCAFEF00Du;
        QTest::newRow("empty address writes word 0")
            << QString() << QStringLiteral("12") << Command::WriteWord << 0u << 0x12u;
        QTest::newRow("empty value writes 0") << QStringLiteral("7") << QString() << Command::WriteWord << 7u << 0u;
        QTest::newRow("100 writes word 256")
            << QStringLiteral("100") << QStringLiteral("1") << Command::WriteWord << 256u << 1u;
        QTest::newRow("101 writes chip register 257")
            << QStringLiteral("101") << QStringLiteral("abcd") << Command::WriteChipRegister << 257u << 0xABCDu;
    }

    void write()
    {
        QFETCH(QString, address);
        QFETCH(QString, value);
        QFETCH(Command, command);
        QFETCH(uint, sentAddress);
        QFETCH(uint, sentValue);
        VirtualDeviceFixture& fx = *m_fx;
        fx.open();
        // Word 5 holds a known value beforehand, so the "word 5" row shows it replaced and the
        // other rows show it left alone.
        fx.image().setWord(5, 0x11111111);
        const QByteArray imageBefore = fx.image().bytes();
        addressBox()->setText(address);
        valueBox()->setText(value);

        QTest::mouseClick(button("pushButton_write"), Qt::LeftButton);
        fx.session().waitForIdle();

        // Success changes nothing on screen; a word of the image is kept in the host's image
        // too (a later DOWNLOAD or export carries it), and nothing else changes there.
        QCOMPARE(addressBox()->text(), address);
        QCOMPARE(valueBox()->text(), value);
        // Expected image: the snapshot from before the click with only the written word's four
        // bytes taken from the current image; for word 5 that is bytes 20 to 23.
        QByteArray imageAfter = imageBefore;
        // Word 256 and chip registers lie outside the 256-word image, so for them the whole image
        // must match the snapshot.
        if (command == Command::WriteWord && sentAddress < 256) {
            QCOMPARE(fx.image().word(int(sentAddress)), uint32_t(sentValue));
            imageAfter.replace(int(sentAddress) * 4, 4, fx.image().bytes().mid(int(sentAddress) * 4, 4));
        }
        QCOMPARE(fx.image().bytes(), imageAfter);
        QCOMPARE(fx.codec().received().size(), 1);
        const CommandReport sent = fx.codec().received().first();
        QCOMPARE(sent.command, uint8_t(command));
        QCOMPARE(sent.address, uint32_t(sentAddress));
        QCOMPARE(sent.value, uint32_t(sentValue));
        // Checks the virtual device stored the value where the command pointed.
        if (command == Command::WriteWord && sentAddress < 256)
            QCOMPARE(fx.codec().word(int(sentAddress)), uint32_t(sentValue));
        else if (command == Command::WriteChipRegister)
            QCOMPARE(fx.codec().chipRegister(sentAddress), uint32_t(sentValue));
    }

    // Addresses are hexadecimal: "10" is word 0x10 = 16, and "200" is 0x200 = 512, above 0x100, so
    // a chip register.
    void failureShowsError_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("address");
        QTest::addColumn<Fault>("fault");
        QTest::newRow("read word, no device open") << "pushButton_read"
                                                   << "10" << Fault::NoDevice;
        QTest::newRow("read chip register, no device open") << "pushButton_read"
                                                            << "200" << Fault::NoDevice;
        QTest::newRow("read word, device silent") << "pushButton_read"
                                                  << "10" << Fault::Silent;
        QTest::newRow("read chip register, device silent") << "pushButton_read"
                                                           << "200" << Fault::Silent;
        QTest::newRow("write word, no device open") << "pushButton_write"
                                                    << "10" << Fault::NoDevice;
        QTest::newRow("write word, wrong status") << "pushButton_write"
                                                  << "10" << Fault::WrongStatus;
        QTest::newRow("write chip register, no device open") << "pushButton_write"
                                                             << "200" << Fault::NoDevice;
        QTest::newRow("write chip register, unplugged") << "pushButton_write"
                                                        << "200" << Fault::Unplugged;
    }

    void failureShowsError()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, address);
        QFETCH(Fault, fault);
        VirtualDeviceFixture& fx = *m_fx;
        // NoDevice leaves the fixture unopened; each other fault opens it and then sets one
        // failure on the codec.
        if (fault != Fault::NoDevice)
            fx.open();
        if (fault == Fault::Silent)
            fx.codec().setSilentFrom(0);
        else if (fault == Fault::WrongStatus)
            fx.codec().setStatus(0x45);
        else if (fault == Fault::Unplugged)
            fx.codec().setUnplugged(true);
        fx.image().setWord(10, 0x22222222);
        const QByteArray imageBefore = fx.image().bytes();
        addressBox()->setText(address);
        // The value box holds a real value, so finding "error" afterwards proves the page replaced
        // it; for a word write it is also the value expected in the image.
        valueBox()->setText(QStringLiteral("1234"));

        QTest::mouseClick(button(qPrintable(buttonName)), Qt::LeftButton);
        fx.session().waitForIdle();

        // Every failure, read or write, puts "error" in the value box and leaves the address box
        // as typed.
        QCOMPARE(valueBox()->text(), QStringLiteral("error"));
        QCOMPARE(addressBox()->text(), address);
        // Only a word write may change the host image; reads and chip register writes must leave
        // it as it was.
        const bool wordWrite = buttonName == QLatin1String("pushButton_write") && address == QLatin1String("10");
        if (!wordWrite) {
            QCOMPARE(fx.image().bytes(), imageBefore);
            return;
        }
        // A word written by hand stays in the image even when the device did not take it;
        // with a device that was open, it counts as not on the device until sent again.
        QCOMPARE(fx.image().word(0x10), 0x1234u);
        QCOMPARE(fx.session().unsentWords().contains(0x10), fault != Fault::NoDevice);
    }

    void cleanup()
    {
        // The page is destroyed before the fixture that supplies its session.
        m_page.reset();
        m_fx.reset();
    }

private:
    // Widgets are looked up by object name on each call; none is cached.
    QLineEdit* addressBox() const { return m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_addr")); }
    QLineEdit* valueBox() const { return m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_value")); }
    QPushButton* button(const char* name) const { return m_page->findChild<QPushButton*>(QString::fromLatin1(name)); }

    std::unique_ptr<VirtualDeviceFixture> m_fx;
    QScopedPointer<RegisterPage> m_page;
};

QTEST_MAIN(TestRegPage)
#include "tst_regpage.moc"
