// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "core/registerimage.h"
#include "imagefile/programfile.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace
{

// The caption says which file to choose and that the copy is written beside it.
const QString kExportCaption
    = QStringLiteral("请先选择用户程序文件（不会改动它：配置写入同一文件夹中的新文件 <文件名>_new.bin）");
// The caption the import dialog must show; each import test compares the prompts' recorded
// captions with it.
const QString kImportCaption = QStringLiteral("请先选择程序文件");
// The one filter both the export and the import dialogs must be opened with.
const QString kFilter = QStringLiteral("Bin File(*.bin)");

// Bytes that change from position to position and with the seed, so two programs of different
// seeds differ and a block moved out of place shows. Every value stays below 251; with seed 3,
// byte 0 is 3 and byte 1 is 16.
QByteArray programBytes(int size, int seed)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 13 + seed) % 251);
    return out;
}

// Sets every word of the session's image to the seed XOR the index times 0x01010101, which for
// indices below 256 repeats the index in each byte. For example, word 0x2B with seed 0x11111111
// becomes 0x11111111 ^ 0x2B2B2B2B = 0x3A3A3A3A.
void fillImage(CodecSession& session, uint32_t seed)
{
    RegisterImage::Words words {};
    for (int i = 0; i < RegisterImage::kWordCount; ++i)
        words[size_t(i)] = seed ^ (uint32_t(i) * 0x01010101u);
    session.loadImage(words);
}

// Returns false when the file cannot be opened or fewer bytes than given were written, so a
// QVERIFY on it stops the test before the action runs.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, so a missing copy fails the size checks
// instead of throwing.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of a folder with its contents ("<dir>" for a folder), to show that a failed
// operation left everything as it was and no temporary file behind.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> out;
    const QDir dir(folder);
    // Hidden entries are included so that a temporary file left behind would also change the
    // snapshot; NoDotAndDotDot keeps "." and ".." out of it.
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        out.insert(info.fileName(), info.isDir() ? QByteArray("<dir>") : readFile(info.filePath()));
    return out;
}

// A file of `size` bytes that takes no room on disk (a hole), for sizes no test should write.
bool makeSparseFile(const QString& path, qint64 size)
{
    QFile f(path);
    // resize extends the empty file with zeros that are never written out; false if either the
    // open or the resize fails.
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

} // namespace

// Drives the main window's export and import actions against a virtual device fixture. The prompts
// object is fed the file names the dialog should answer with, and afterwards the captions,
// folders, filters, messages and opened URLs it recorded are compared.
class TestFileMenu : public QObject
{
    Q_OBJECT

private slots:
    // One fixture and one window serve every test; only the per-test folder and the prompts are
    // renewed in init().
    void initTestCase()
    {
        QVERIFY(m_workDir.isValid());
        QVERIFY(QDir::setCurrent(m_workDir.path())); // the settings file lands here
        // The fixture is made before the window because the window is built on the fixture's
        // session.
        m_fx.reset(new VirtualDeviceFixture);
        m_window.reset(new MainWindow(m_fx->session()));
    }

    // Runs before each test: a fresh folder, fresh prompts, and a cleared record of what the codec
    // received, so each test's "nothing sent" check sees only its own traffic.
    void init()
    {
        // A "#" in the folder name would be cut off if the folder were taken for a URL.
        m_dir.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/korvi #files-XXXXXX")));
        QVERIFY(m_dir->isValid());
        m_prompts.reset(new ScriptedPrompts);
        m_fx->codec().clearReceived();
    }

    // The folder is kept until the next init() replaces it; resetting the prompts here keeps one
    // test's recordings and queued answers out of the next.
    void cleanup() { m_prompts.reset(); }

    void cleanupTestCase()
    {
        // The window is destroyed before the fixture whose session it was built on, the reverse of
        // the creation order.
        m_window.reset();
        m_fx.reset();
    }

    void wordWrittenOnTheRegisterPageIsExported()
    {
        // Word 0x2A written by hand on the register page reaches the device and the image, so
        // the exported program file carries it (a DOWNLOAD would too).
        const QString source = m_dir->filePath(QStringLiteral("fw.bin"));
        // At 6000 bytes the program is longer than 5120, so the whole region from 4096 to 5119
        // lies inside it.
        QVERIFY(writeFile(source, programBytes(6000, 3)));
        // Filling the image first gives word 0x2B a known value to check that only 0x2A changed.
        fillImage(m_fx->session(), 0x11111111);
        QTest::mouseClick(toolButton("toolButton_REG"), Qt::LeftButton);
        m_window->findChild<QLineEdit*>(QStringLiteral("lineEdit_addr"))->setText(QStringLiteral("2A"));
        m_window->findChild<QLineEdit*>(QStringLiteral("lineEdit_value"))->setText(QStringLiteral("CAFEF00D"));
        QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("pushButton_write")), Qt::LeftButton);
        // Waits until the session has finished the write, so the codec and the image hold the new
        // word before the checks.
        QVERIFY(m_fx->session().waitForIdle());
        QCOMPARE(m_fx->codec().word(0x2A), 0xCAFEF00Du);

        // The queued name is what the export's file dialog answers with.
        m_prompts->fileNames << source;
        action("action_export_factory")->trigger();
        // The copy's name is the source's full name with "_new.bin" appended; its region is bytes
        // 4096 to 5119.
        const QByteArray region = readFile(m_dir->filePath(QStringLiteral("fw.bin_new.bin"))).mid(4096, 1024);
        QCOMPARE(region.size(), 1024);
        // Word 0x2A sits at byte 4 × 0x2A = 168 of the region and is read little-endian.
        QCOMPARE(readLe32(reinterpret_cast<const uint8_t*>(region.constData()) + 4 * 0x2A), 0xCAFEF00Du);
        // The neighbouring word keeps the fill value: 0x11111111 ^ 0x2B2B2B2B = 0x3A3A3A3A.
        QCOMPARE(readLe32(reinterpret_cast<const uint8_t*>(region.constData()) + 4 * 0x2B),
            0x11111111u ^ (0x2Bu * 0x01010101u));
    }

    void exportWritesPatchedCopyAndOpensItsFolder()
    {
        const QString source = m_dir->filePath(QStringLiteral("fw.bin"));
        const QString copy = m_dir->filePath(QStringLiteral("fw.bin_new.bin"));
        const QByteArray program = programBytes(10000, 1);
        QVERIFY(writeFile(source, program));
        fillImage(m_fx->session(), 0xA5A5A5A5);
        // The image's bytes are taken before the export, to compare with the region written into
        // the copy.
        const QByteArray image = m_fx->session().image().bytes();

        m_prompts->fileNames << source;
        action("action_export_factory")->trigger();

        // A single caption means the dialog was opened exactly once.
        QCOMPARE(m_prompts->captions, QStringList { kExportCaption });
        // The dialog starts in ".", the current directory set in initTestCase.
        QCOMPARE(m_prompts->dirs, QStringList { "." });
        // The status bar says where the copy went.
        QCOMPARE(m_window->statusBar()->currentMessage(),
            QStringLiteral("Program file written: %1")
                .arg(QDir::toNativeSeparators(QFileInfo(copy).absoluteFilePath())));
        QCOMPARE(m_prompts->filters, QStringList { kFilter });
        // A successful export shows no message box.
        QCOMPARE(m_prompts->messages, QStringList());
        // The copy's folder is opened once, as a local-file URL.
        QCOMPARE(m_prompts->openedUrls, QList<QUrl> { QUrl::fromLocalFile(m_dir->path()) });
        // Converting the URL back must give the same path, so the "#" in the folder name is not
        // lost to a URL fragment.
        QCOMPARE(m_prompts->openedUrls.first().toLocalFile(), m_dir->path());
        const QByteArray written = readFile(copy);
        // A 10000-byte source yields 10000 bytes: the first 4096 are kept, 4096 to 5119 hold the
        // image, and everything from 5120 on is kept.
        QCOMPARE(written.size(), 10000);
        QCOMPARE(written.left(4096), program.left(4096));
        QCOMPARE(written.mid(4096, 1024), image);
        QCOMPARE(written.mid(5120), program.mid(5120));
        // The source itself is never modified.
        QCOMPARE(readFile(source), program);

        // A second export from a shorter program replaces the longer copy completely.
        const QByteArray shortProgram = programBytes(3000, 2);
        // 3000 bytes ends before the region's start at 4096, so the copy needs filler.
        QVERIFY(writeFile(source, shortProgram));
        fillImage(m_fx->session(), 0x5A5A5A5A);
        m_prompts->fileNames << source;
        action("action_export_factory")->trigger();

        const QByteArray rewritten = readFile(copy);
        // 5120 bytes is 3000 of program, then 4096 − 3000 = 1096 spaces, then the 1024-byte image;
        // nothing of the earlier 10000-byte copy remains.
        QCOMPARE(rewritten.size(), 5120);
        QCOMPARE(rewritten.left(3000), shortProgram);
        QCOMPARE(rewritten.mid(3000, 1096), QByteArray(1096, ' '));
        QCOMPARE(rewritten.mid(4096), m_fx->session().image().bytes());
        // Each export opens the folder again, so the count is now 2.
        QCOMPARE(m_prompts->openedUrls.size(), 2);
        QCOMPARE(
            QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), (QStringList { "fw.bin", "fw.bin_new.bin" }));
        // Exporting reads the session's image only and sends nothing to the codec.
        QVERIFY(m_fx->codec().received().isEmpty());
    }

    // "kind" picks how the folder is prepared in exportFailure; "warned" says whether exactly one
    // warning is expected.
    void exportFailure_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("warned");
        QTest::newRow("dialog cancelled: nothing happens") << "cancel" << false;
        QTest::newRow("program file missing") << "missing" << true;
        QTest::newRow("program path is a folder") << "folder" << true;
        QTest::newRow("copy's name taken by a folder") << "copy is folder" << true;
        QTest::newRow("copy cannot be written: earlier copy kept") << "name too long" << true;
        // The copy's bytes do not all fit: no short copy is left, an earlier one stays.
        QTest::newRow("disk fills while writing the copy") << "disk full" << true;
        QTest::newRow("disk fills while writing the copy: earlier copy kept") << "disk full, earlier copy" << true;
        // Too large to be a program file: refused, never read as empty.
        QTest::newRow("program of 2 GiB") << "2 GiB" << true;
        QTest::newRow("program of 3 GiB") << "3 GiB" << true;
        QTest::newRow("program one byte above the size limit") << "above limit" << true;
    }

    void exportFailure()
    {
        QFETCH(QString, kind);
        QFETCH(bool, warned);
        QString source = m_dir->filePath(QStringLiteral("fw.bin"));
        // Defaults to the source; in the cases where writing the copy fails, the message must name
        // the copy instead.
        QString named = source; // the file the message must name
        if (kind == QLatin1String("cancel")) {
            // No name is queued for the dialog, which is the cancel case, even though a valid
            // program exists.
            QVERIFY(writeFile(source, programBytes(6000, 3)));
        } else if (kind == QLatin1String("missing")) {
            // The name is queued but the file is never written.
            m_prompts->fileNames << source;
        } else if (kind == QLatin1String("folder")) {
            // A folder takes the program's name, so there is no file to read.
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("fw.bin")));
            m_prompts->fileNames << source;
        } else if (kind == QLatin1String("copy is folder")) {
            QVERIFY(writeFile(source, programBytes(6000, 3)));
            // A folder takes the copy's name, so the copy cannot be created there.
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("fw.bin_new.bin")));
            m_prompts->fileNames << source;
            named = source + QStringLiteral("_new.bin");
        } else if (kind == QLatin1String("name too long")) {
            // The copy's name just fits the file system's 255 bytes; the temporary file
            // written next to it does not, so the write fails even with full permissions.
            source = m_dir->filePath(QString(242, QLatin1Char('p')) + QStringLiteral(".bin"));
            QVERIFY(writeFile(source, programBytes(6000, 3)));
            // This earlier copy must survive the failed write unchanged.
            QVERIFY(writeFile(source + QStringLiteral("_new.bin"), "earlier copy"));
            m_prompts->fileNames << source;
            named = source + QStringLiteral("_new.bin");
        } else if (kind.startsWith(QLatin1String("disk full"))) {
            QVERIFY(writeFile(source, programBytes(6000, 3)));
            // Only the "disk full, earlier copy" row writes a copy beforehand.
            if (kind.endsWith(QLatin1String("earlier copy")))
                QVERIFY(writeFile(source + QStringLiteral("_new.bin"), "earlier copy"));
            m_prompts->fileNames << source;
            named = source + QStringLiteral("_new.bin");
        } else {
            // 2 GiB is 2 << 30 = 2147483648 bytes, 3 GiB is 3221225472, and the last case is
            // kMaxFileSize + 1.
            const qint64 size = kind == QLatin1String("2 GiB") ? (qint64(2) << 30)
                : kind == QLatin1String("3 GiB")               ? (qint64(3) << 30)
                                                               : ProgramFile::kMaxFileSize + 1;
            // Sparse, so these sizes are reached without writing gigabytes.
            QVERIFY(makeSparseFile(source, size));
            m_prompts->fileNames << source;
        }
        // A known image and a snapshot of the folder taken now are compared after the action, to
        // show that neither changed.
        fillImage(m_fx->session(), 0x3C3C3C3C);
        const QByteArray image = m_fx->session().image().bytes();
        const QMap<QString, QByteArray> before = snapshot(m_dir->path());

        if (kind.startsWith(QLatin1String("disk full"))) {
            // The limit object is held only for the export triggered within this block.
            FileSizeLimit limit(4096); // the 6000-byte copy stops after 4096 bytes
            // If the limit cannot be set, the row is skipped rather than run without a full disk.
            if (!limit.active())
                QSKIP("the file size limit cannot be set here");
            action("action_export_factory")->trigger();
        } else {
            action("action_export_factory")->trigger();
        }

        // In every case, including the cancel case, the dialog was opened once.
        QCOMPARE(m_prompts->captions, QStringList { kExportCaption });
        // A failed export opens no folder.
        QCOMPARE(m_prompts->openedUrls, QList<QUrl>());
        // The folder is byte for byte as before: no partial copy, no temporary file, and any
        // earlier copy kept.
        QCOMPARE(snapshot(m_dir->path()), before);
        QCOMPARE(m_fx->session().image().bytes(), image);
        // A cancel is silent: no message at all.
        if (!warned) {
            QCOMPARE(m_prompts->messages, QStringList());
            return;
        }
        QCOMPARE(m_prompts->messages.size(), 1);
        // Messages are recorded as "<kind>|<text>", so the prefix shows that a warning was used.
        QVERIFY2(
            m_prompts->messages.first().startsWith(QLatin1String("warning|")), qPrintable(m_prompts->messages.first()));
        // The message names the file in the platform's native separators.
        QVERIFY2(m_prompts->messages.first().contains(QDir::toNativeSeparators(named)),
            qPrintable(m_prompts->messages.first()));
    }

    void importReplacesImageAndRepaints()
    {
        // The register page is shown so that the repaint after the import can be seen in its
        // table.
        toolButton("toolButton_REG")->click(); // the register page is on show
        fillImage(m_fx->session(), 0xEEEEEEEE);
        QByteArray program = programBytes(6000, 4);
        // Bytes 4100 to 4103 are word 1 of the region (4096 + 4); 34 12 00 00 read little-endian
        // is 0x1234.
        program.replace(4100, 4, QByteArray::fromHex("34120000"));
        const QString source = m_dir->filePath(QStringLiteral("in.bin"));
        QVERIFY(writeFile(source, program));

        m_prompts->fileNames << source;
        action("action_import_factory")->trigger();

        QCOMPARE(m_prompts->captions, QStringList { kImportCaption });
        QCOMPARE(m_prompts->dirs, QStringList { "." });
        QCOMPARE(m_prompts->filters, QStringList { kFilter });
        QCOMPARE(m_prompts->messages, QStringList());
        QCOMPARE(m_fx->session().image().word(1), 0x1234u);
        // The whole image is replaced by the file's bytes 4096 to 5119.
        QCOMPARE(m_fx->session().image().bytes(), program.mid(4096, 1024));
        // The Protocol row reads "1234" after the import, which shows the page was repainted.
        QCOMPARE(protocolShown(), QStringLiteral("1234"));
        // Importing leaves the source file unchanged.
        QCOMPARE(readFile(source), program);
        // Nothing is sent to the codec; the import only changes the session's image.
        QVERIFY(m_fx->codec().received().isEmpty());
    }

    // A fileSize of -1 means no file is created; "chosen" false leaves the dialog without an
    // answer, the cancel case.
    void importFailure_data()
    {
        QTest::addColumn<qint64>("fileSize"); // -1: no such file
        QTest::addColumn<bool>("chosen");
        QTest::newRow("dialog cancelled: nothing happens") << qint64(6000) << false;
        QTest::newRow("file missing") << qint64(-1) << true;
        // 5119 bytes ends one byte short of the region's end at 5120, so the file holds no full
        // region.
        QTest::newRow("5119 bytes: one short of a region") << qint64(5119) << true;
        QTest::newRow("4096 bytes: no region at all") << qint64(4096) << true;
        QTest::newRow("empty file") << qint64(0) << true;
        QTest::newRow("one byte above the size limit") << ProgramFile::kMaxFileSize + 1 << true;
        QTest::newRow("2 GiB") << (qint64(2) << 30) << true;
        QTest::newRow("3 GiB") << (qint64(3) << 30) << true;
    }

    void importFailure()
    {
        QFETCH(qint64, fileSize);
        QFETCH(bool, chosen);
        toolButton("toolButton_REG")->click();
        fillImage(m_fx->session(), 0x77777777);
        const QString shownBefore = protocolShown();
        const QByteArray image = m_fx->session().image().bytes();
        const QString source = m_dir->filePath(QStringLiteral("in.bin"));
        // Files above 1000000 bytes are made sparse; smaller ones are written out as bytes of
        // 0x11.
        if (fileSize > 1000000)
            QVERIFY(makeSparseFile(source, fileSize));
        else if (fileSize >= 0)
            QVERIFY(writeFile(source, QByteArray(int(fileSize), '\x11')));
        if (chosen)
            m_prompts->fileNames << source;
        // Taken after the file is made, so the later comparison shows that the import wrote
        // nothing into the folder.
        const QMap<QString, QByteArray> before = snapshot(m_dir->path());

        action("action_import_factory")->trigger();

        QCOMPARE(m_prompts->captions, QStringList { kImportCaption });
        // On every failure the image, the shown table, the folder and the codec's received record
        // are unchanged.
        QCOMPARE(m_fx->session().image().bytes(), image);
        QCOMPARE(protocolShown(), shownBefore);
        QCOMPARE(snapshot(m_dir->path()), before);
        QVERIFY(m_fx->codec().received().isEmpty());
        if (!chosen) {
            QCOMPARE(m_prompts->messages, QStringList());
            return;
        }
        QCOMPARE(m_prompts->messages.size(), 1);
        QVERIFY2(
            m_prompts->messages.first().startsWith(QLatin1String("warning|")), qPrintable(m_prompts->messages.first()));
        QVERIFY2(m_prompts->messages.first().contains(QDir::toNativeSeparators(source)),
            qPrintable(m_prompts->messages.first()));
        // A file too large to be a program is refused with its real size, not read as empty.
        if (fileSize > ProgramFile::kMaxFileSize)
            QVERIFY2(m_prompts->messages.first().contains(QString::number(fileSize)),
                qPrintable(m_prompts->messages.first()));
    }

private:
    // Looks the action up by its object name among the window's children.
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    QToolButton* toolButton(const char* name) const
    {
        return m_window->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // The register page's Protocol row (empty before its first repaint).
    QString protocolShown() const
    {
        // Reads row 4, column 1 of the register table; an empty string if the table or that cell
        // does not exist.
        auto* table = m_window->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        return table && table->item(4, 1) ? table->item(4, 1)->text() : QString();
    }

    // Becomes the current directory for the whole run; declared first, so it is destroyed after
    // every other member.
    QTemporaryDir m_workDir;
    QScopedPointer<VirtualDeviceFixture> m_fx;
    QScopedPointer<MainWindow> m_window;
    // Replaced in each init(), which deletes the previous folder.
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<ScriptedPrompts> m_prompts;
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
