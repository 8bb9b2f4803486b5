// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "app/settings.h"
#include "tests/support/testsupport.h"
#include "tests/support/windowrig.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace
{

// Records the vendor ids REFRESH asks for and lists nothing.
class RecordingBackend : public HidBackend
{
public:
    std::vector<HidDeviceRecord> enumerate(uint16_t vendorId, uint16_t) override
    {
        // Each call's vendor argument is recorded, and the product id is ignored.
        vendorIds << vendorId;
        return {};
    }
    std::unique_ptr<HidHandle> open(const QByteArray&) override { return nullptr; }
    QVector<uint16_t> vendorIds;
};

void fillImage(CodecSession& session, uint32_t seed)
{
    // Word i gets seed + i * 0x01010101, wrapping in 32 bits; with seed 7, word 2 is 0x02020209.
    // Distinct words let order and index mistakes show.
    RegisterImage::Words words {};
    for (int i = 0; i < RegisterImage::kWordCount; ++i)
        words[size_t(i)] = seed + uint32_t(i) * 0x01010101u;
    session.loadImage(words);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        failOnNoMatchingSignal();
        QVERIFY(m_workDir.isValid());
        QVERIFY(QDir::setCurrent(m_workDir.path()));
    }

    void init() { m_rig.init(); }

    void cleanup() { m_rig.cleanup(); }

    void startState()
    {
        // Once the window is built, its settings file exists in the working directory that
        // initTestCase set.
        QVERIFY(QFile::exists(QStringLiteral("velmoKorvi_1.0.11.ini")));
        QCOMPARE(combo()->count(), 0);
        QCOMPARE(button("pushButton_OPEN")->text(), QStringLiteral("OPEN"));
        QCOMPARE(statusBar()->currentMessage(), QString());
        QCOMPARE(stack()->currentIndex(), 0);
        QVERIFY(tool("toolButton_VOLUME")->isChecked());
        QCOMPARE(stack()->count(), 5);
        const QStringList pageNames { "VolumePage", "EqPage", "DrcPage", "RegisterPage", "ConfigPage" };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(stack()->widget(i)->metaObject()->className(), qPrintable(pageNames[i]));
        // Direct children only, so labels nested inside other status-bar widgets are not checked.
        const QList<QLabel*> labels = statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QStringList texts;
        for (QLabel* l : labels)
            texts << l->text();
        // Only what helps: no operating-system version, no blank or empty boxes.
        QVERIFY(!texts.contains(QStringLiteral("  ") + QSysInfo::productVersion() + QStringLiteral("  ")));
        for (QLabel* l : labels)
            QVERIFY2(!l->text().trimmed().isEmpty() || l->isHidden(), qPrintable(l->objectName()));
        QVERIFY(!qApp->styleSheet().isEmpty());
        // The style sheet is set on the whole application and must carry this colour value.
        QVERIFY(qApp->styleSheet().contains(QLatin1String("#2caa6f")));

        // OPEN with an empty list fails silently.
        QTest::mouseClick(button("pushButton_OPEN"), Qt::LeftButton);
        QCOMPARE(button("pushButton_OPEN")->text(), QStringLiteral("OPEN"));
        QCOMPARE(statusBar()->currentMessage(), QString());
        QVERIFY(!m_fx->session().isOpen());
    }

    void refreshOpenClose()
    {
        click("pushButton_REFRESH");
        QCOMPARE(combo()->count(), 1);
        QCOMPARE(combo()->itemText(0), QString::fromLatin1(VirtualCodec::kProduct));
        QCOMPARE(combo()->itemData(0).toString(), QString::fromLatin1(VirtualCodec::kPath));

        click("pushButton_OPEN");
        QVERIFY(m_fx->session().isOpen());
        QCOMPARE(statusBar()->currentMessage(), QStringLiteral("打开成功"));
        QCOMPARE(button("pushButton_OPEN")->text(), QStringLiteral("CLOSE"));

        click("pushButton_REFRESH"); // an open device stays open
        QVERIFY(m_fx->session().isOpen());
        QCOMPARE(button("pushButton_OPEN")->text(), QStringLiteral("CLOSE"));
        QCOMPARE(combo()->currentIndex(), 0);

        click("pushButton_OPEN");
        QVERIFY(!m_fx->session().isOpen());
        QCOMPARE(button("pushButton_OPEN")->text(), QStringLiteral("OPEN"));
        // Closing leaves OPEN's message in the status bar unchanged.
        QCOMPARE(statusBar()->currentMessage(), QStringLiteral("打开成功"));
    }

    // A filter that is not understood is still read by the old rule, and the status bar
    // says so; an understood one leaves the status bar alone.
    void refreshUsesTheVendorSetting_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<uint16_t>("vendorId");
        QTest::addColumn<QString>("message");
        const auto notUnderstood = [](const char* text, int id) {
            return QStringLiteral("设置中的 CustomVID \"%1\" 无法识别，按厂商 %2 列出设备（0 为所有厂商）")
                .arg(QLatin1String(text))
                .arg(id);
        };
        // 70000 does not fit in 16 bits; its low 16 bits are 70000 - 65536 = 4464. In the same way
        // -1 becomes 0xFFFF, and "0x1234" counts as 0 because only decimal text is understood.
        QTest::newRow("70000 keeps its low 16 bits")
            << QByteArray("70000") << uint16_t(4464) << notUnderstood("70000", 4464);
        QTest::newRow("4660") << QByteArray("4660") << uint16_t(4660) << QString();
        QTest::newRow("0") << QByteArray("0") << uint16_t(0) << QString();
        QTest::newRow("junk counts as 0") << QByteArray("abc") << uint16_t(0) << notUnderstood("abc", 0);
        QTest::newRow("hexadecimal counts as 0") << QByteArray("0x1234") << uint16_t(0) << notUnderstood("0x1234", 0);
        QTest::newRow("-1 keeps its low 16 bits")
            << QByteArray("-1") << uint16_t(0xFFFF) << notUnderstood("-1", 0xFFFF);
    }

    void refreshUsesTheVendorSetting()
    {
        QFETCH(QByteArray, text);
        QFETCH(uint16_t, vendorId);
        QFETCH(QString, message);
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[XN_CONFIG]\nCustomVID=" + text + "\n");
        file.close();
        // A fresh session holding only the recording backend, and a window built after the file is
        // written, keep the rig's virtual device out of this REFRESH.
        CodecSession session;
        auto recording = std::make_unique<RecordingBackend>();
        RecordingBackend& backend = *recording;
        session.addBackend(std::move(recording));
        m_window.reset(new MainWindow(session));
        // Clearing the status bar first means any message seen below came from REFRESH.
        statusBar()->clearMessage();
        click("pushButton_REFRESH");
        QCOMPARE(backend.vendorIds, QVector<uint16_t>({ vendorId }));
        QCOMPARE(combo()->count(), 0);
        QCOMPARE(statusBar()->currentMessage(), message);
        QVERIFY(file.remove());
        // The window was given the local session, so it is destroyed here before that session goes
        // out of scope.
        m_window.reset();
    }

    void syncReadsEveryWord()
    {
        openVirtualDevice();
        // Device values from 0xA0000000 upward, against a differently filled image, make every
        // word's change visible.
        for (int i = 0; i < 256; ++i)
            m_fx->codec().setWord(i, 0xA0000000u + uint32_t(i));
        fillImage(m_fx->session(), 7);
        m_fx->codec().clearReceived();
        // The register page never stores into the image, so what SYNC read stays visible.
        QTest::mouseClick(tool(QStringLiteral("toolButton_REG")), Qt::LeftButton);
        click("pushButton_SYNC");
        QCOMPARE(statusBar()->currentMessage(), QStringLiteral("同步成功"));
        // One ReadWord per word, in address order.
        const auto reads = m_fx->codec().receivedCommands(Protocol::Command::ReadWord);
        QCOMPARE(reads.size(), 256);
        for (int i = 0; i < 256; ++i) {
            QCOMPARE(reads[i].address, uint32_t(i));
            QCOMPARE(m_fx->image().word(i), 0xA0000000u + uint32_t(i));
        }
        // No override cursor may remain once SYNC has ended.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void failedSyncLeavesTheImage_data()
    {
        QTest::addColumn<int>("failingWord");
        QTest::newRow("silent from word 10") << 10;
        QTest::newRow("silent from word 0") << 0;
        QTest::newRow("silent at the last word") << 255;
        QTest::newRow("no device open") << -1;
    }

    void failedSyncLeavesTheImage()
    {
        QFETCH(int, failingWord);
        // Silence starts after the exchanges already counted, so failingWord is an offset into
        // SYNC's own reads; -1 leaves the device closed.
        if (failingWord >= 0) {
            openVirtualDevice();
            m_fx->codec().setSilentFrom(m_fx->codec().exchangeCount() + failingWord);
        }
        for (int i = 0; i < 256; ++i)
            m_fx->codec().setWord(i, 0xB0000000u + uint32_t(i));
        fillImage(m_fx->session(), 3);
        const QByteArray before = m_fx->imageBytes();
        click("pushButton_SYNC");
        QCOMPARE(statusBar()->currentMessage(), QStringLiteral("同步失败"));
        QCOMPARE(m_fx->imageBytes(), before);
        QVERIFY(!QGuiApplication::overrideCursor());
        if (failingWord >= 0) // it stopped at the failing word
            QCOMPARE(m_fx->codec().receivedCommands(Protocol::Command::ReadWord).size(), failingWord + 1);
    }

    void syncRepaintsOnlyThePageOnShow()
    {
        openVirtualDevice();
        // Image word 59 set to 1 shows as DAC gain index 1; word 1 is 0, so the register table
        // cannot show 1a2b yet.
        m_fx->image().setWord(1, 0);
        m_fx->image().setWord(59, 1);
        QTest::mouseClick(tool(QStringLiteral("toolButton_VOLUME")), Qt::LeftButton);
        QCOMPARE(dacGain()->currentIndex(), 1);
        QVERIFY(!regTableShows(QStringLiteral("1a2b")));

        m_fx->codec().setWord(1, 0x1A2B);
        m_fx->codec().setWord(59, 5);
        click("pushButton_SYNC");
        QCOMPARE(statusBar()->currentMessage(), QStringLiteral("同步成功"));
        QCOMPARE(dacGain()->currentIndex(), 5); // the volume page on show repainted
        QVERIFY(!regTableShows(QStringLiteral("1a2b"))); // the register page did not
        QTest::mouseClick(tool(QStringLiteral("toolButton_REG")), Qt::LeftButton);
        QVERIFY(regTableShows(QStringLiteral("1a2b"))); // until it was shown
    }

    void failedSyncDoesNotRepaint()
    {
        openVirtualDevice();
        m_fx->image().setWord(59, 2);
        QTest::mouseClick(tool(QStringLiteral("toolButton_VOLUME")), Qt::LeftButton);
        m_fx->codec().setWord(59, 7);
        // Silence begins 100 exchanges into SYNC, so the reads stop partway and both the image and
        // the page keep the old value 2.
        m_fx->codec().setSilentFrom(m_fx->codec().exchangeCount() + 100);
        click("pushButton_SYNC");
        QCOMPARE(statusBar()->currentMessage(), QStringLiteral("同步失败"));
        QCOMPARE(dacGain()->currentIndex(), 2);
        QCOMPARE(m_fx->image().word(59), 2u);
    }

    void clickingThePageOnShowRepaintsIt()
    {
        // No device is open: the page repaints from the image whenever its button is clicked, even
        // when that page is already shown.
        m_fx->image().setWord(59, 3);
        QTest::mouseClick(tool(QStringLiteral("toolButton_VOLUME")), Qt::LeftButton);
        QCOMPARE(dacGain()->currentIndex(), 3);
        m_fx->image().setWord(59, 9);
        QTest::mouseClick(tool(QStringLiteral("toolButton_VOLUME")), Qt::LeftButton);
        QCOMPARE(dacGain()->currentIndex(), 9);
        QCOMPARE(stack()->currentIndex(), 0);
    }

    void escapeKeepsThePageOnShow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("focusClass");
        QTest::newRow("volume page") << "toolButton_VOLUME"
                                     << "QComboBox";
        QTest::newRow("equalizer page, spin box focused") << "toolButton_EQ"
                                                          << "QDoubleSpinBox";
        QTest::newRow("register page, line edit focused") << "toolButton_REG"
                                                          << "QLineEdit";
    }

    void escapeKeepsThePageOnShow()
    {
        QFETCH(QString, button);
        QFETCH(QString, focusClass);
        m_window->show();
        QTest::mouseClick(tool(button), Qt::LeftButton);
        QWidget* page = stack()->currentWidget();
        QWidget* target = page;
        // Focus goes to the first visible widget of the given class, or to the page itself when
        // none is found.
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (QString::fromLatin1(w->metaObject()->className()) == focusClass && w->isVisibleTo(page)) {
                target = w;
                break;
            }
        }
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(page->isVisible());
        QCOMPARE(stack()->currentWidget(), page);
    }

    // Undo and Redo work from a field that has focus, Redo from Ctrl+Shift+Z and Ctrl+Y.
    void undoKeysFromAField_data()
    {
        QTest::addColumn<QKeySequence>("redo");
        QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
    }

    void undoKeysFromAField()
    {
        QFETCH(QKeySequence, redo);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        tool("toolButton_EQ")->click();
        auto* gain = m_window->findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_gain_0"));
        gain->setFocus();
        QTRY_VERIFY(gain->hasFocus());
        // Word 26 is read before and after the edit to see that spinBox_gain_0 stored a change.
        const uint32_t before = m_fx->session().image().word(26);
        gain->selectAll();
        QTest::keyClicks(gain, QStringLiteral("6.5"));
        QTest::keyClick(gain, Qt::Key_Return);
        const uint32_t after = m_fx->session().image().word(26);
        QVERIFY(after != before);
        QTest::keySequence(gain, QKeySequence(QKeySequence::Undo));
        // QTRY allows the undo to take effect through the event loop.
        QTRY_COMPARE(m_fx->session().image().word(26), before);
        QTest::keySequence(gain, redo);
        QTRY_COMPARE(m_fx->session().image().word(26), after);
    }

    // File → Quit (Ctrl+Q) closes the window, asking first about edits not in flash.
    void quit()
    {
        auto* quit = m_window->findChild<QAction*>(QStringLiteral("action_quit"));
        QVERIFY(quit);
        QCOMPARE(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(m_window->findChild<QMenu*>(QStringLiteral("menu_FILE"))->actions().contains(quit));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTest::keySequence(m_window.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QTRY_VERIFY(!m_window->isVisible());
    }

    void downloadSendsEveryWordInOrder()
    {
        openVirtualDevice();
        fillImage(m_fx->session(), 0x11);
        const QByteArray before = m_fx->imageBytes();
        m_fx->codec().clearReceived();
        click("pushButton_DOWNLOAD");
        // writtenWords gives (index, value) pairs in the order the codec received them, so index i
        // at position i proves the order.
        const auto writes = m_fx->writtenWords();
        QCOMPARE(writes.size(), 256);
        for (int i = 0; i < 256; ++i) {
            QCOMPARE(writes[i].first, uint32_t(i));
            QCOMPARE(writes[i].second, m_fx->image().word(i));
            QCOMPARE(m_fx->codec().word(i), m_fx->image().word(i));
        }
        QCOMPARE(m_fx->imageBytes(), before);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void saveAndClearLeaveTheImage()
    {
        openVirtualDevice();
        fillImage(m_fx->session(), 0x22);
        const QByteArray before = m_fx->imageBytes();
        m_fx->codec().clearReceived();
        click("pushButton_SAVE");
        QVERIFY(m_fx->codec().flashHoldsConfiguration());
        m_prompts->confirmAnswers << true; // CLEAR asks before it erases
        click("pushButton_CLEAR");
        QVERIFY(!m_fx->codec().flashHoldsConfiguration());
        QCOMPARE(m_fx->codec().receivedCommands(Protocol::Command::SaveFlash).size(), 1);
        QCOMPARE(m_fx->codec().receivedCommands(Protocol::Command::ClearFlash).size(), 1);
        // Two exchanges in all, the two flash commands, so neither SAVE nor CLEAR reads or writes
        // words.
        QCOMPARE(m_fx->codec().exchangeCount(), 2);
        QCOMPARE(m_fx->imageBytes(), before);
    }

    void tabClickShowsThePage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("index");
        QTest::newRow("EQ") << "toolButton_EQ" << 1;
        QTest::newRow("DRC") << "toolButton_DRC" << 2;
        QTest::newRow("REG") << "toolButton_REG" << 3;
        QTest::newRow("CONFIG") << "toolButton_CONFIG" << 4;
        QTest::newRow("VOLUME") << "toolButton_VOLUME" << 0;
    }

    void tabClickShowsThePage()
    {
        QFETCH(QString, button);
        QFETCH(int, index);
        // For VOLUME another page is shown first, because VOLUME is already the page on show at
        // start.
        if (index == 0)
            QTest::mouseClick(tool("toolButton_REG"), Qt::LeftButton);
        QTest::mouseClick(tool(button), Qt::LeftButton);
        QCOMPARE(stack()->currentIndex(), index);
        QVERIFY(tool(button)->isChecked());
        // The page is checked alone among the five buttons.
        int checked = 0;
        for (const char* name :
            { "toolButton_VOLUME", "toolButton_EQ", "toolButton_DRC", "toolButton_REG", "toolButton_CONFIG" })
            checked += tool(QString::fromLatin1(name))->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
    }

private:
    void openVirtualDevice()
    {
        click("pushButton_REFRESH");
        click("pushButton_OPEN");
        QVERIFY(m_fx->session().isOpen());
    }
    QPushButton* button(const char* name) const { return m_window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QToolButton* tool(const QString& name) const { return m_window->findChild<QToolButton*>(name); }
    QComboBox* combo() const { return m_window->findChild<QComboBox*>(QStringLiteral("comboBox_LIST")); }
    QStackedWidget* stack() const { return m_window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget")); }
    QComboBox* dacGain() const { return m_window->findChild<QComboBox*>(QStringLiteral("comboBox_A_DAC")); }
    bool regTableShows(const QString& text) const
    {
        auto* table = m_window->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        return table && !table->findItems(text, Qt::MatchExactly).isEmpty();
    }
    QStatusBar* statusBar() const { return m_window->statusBar(); }
    void click(const char* name)
    {
        QPushButton* b = button(name);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        // The window does not wait for the device; the test does, and takes its answers.
        m_fx->session().waitForIdle();
    }

    QTemporaryDir m_workDir;
    WindowRig m_rig;
    // These are references to the rig's own pointers, so they follow each object that init
    // replaces.
    std::unique_ptr<ScriptedPrompts>& m_prompts = m_rig.prompts;
    std::unique_ptr<VirtualDeviceFixture>& m_fx = m_rig.fx;
    std::unique_ptr<MainWindow>& m_window = m_rig.window;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
