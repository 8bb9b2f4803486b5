// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/hidapibackend.h"
#include "device/openfailure.h"

#include <QtTest>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>

// Wine's ntdll exports its version; Windows' does not.
static bool underWine()
{
    // GetModuleHandleW only looks up a module already loaded in the process and returns null
    // otherwise, so this check loads nothing.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
#endif

class TestOpenFailure : public QObject
{
    Q_OBJECT

private slots:
    // A known non-zero errno decides the kind even against a contradicting text. With errno 0, the
    // kind comes from matching the text, both for strerror-style messages and for the Windows
    // system messages.
    void classify_data()
    {
        QTest::addColumn<int>("errnoValue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<OpenFailureKind>("expected");

        // The reason sits at the end of a longer message that names the device path, so the
        // classifier has to find it inside the string.
        const QString hidraw = QStringLiteral("Failed to open a device with path '/dev/hidraw3': %1");
        QTest::newRow("EACCES") << EACCES << hidraw.arg("Permission denied") << OpenFailureKind::PermissionDenied;
        QTest::newRow("EPERM") << EPERM << QString() << OpenFailureKind::PermissionDenied;
        QTest::newRow("EBUSY") << EBUSY << QString() << OpenFailureKind::Busy;
        QTest::newRow("ENOENT") << ENOENT << hidraw.arg("No such file or directory") << OpenFailureKind::Gone;
        QTest::newRow("ENODEV") << ENODEV << QString() << OpenFailureKind::Gone;
        QTest::newRow("ENXIO") << ENXIO << QString() << OpenFailureKind::Gone;
        QTest::newRow("errno lost, strerror text of EACCES")
            << 0 << hidraw.arg("Permission denied") << OpenFailureKind::PermissionDenied;
        QTest::newRow("errno lost, strerror text of EBUSY")
            << 0 << hidraw.arg("Device or resource busy") << OpenFailureKind::Busy;
        QTest::newRow("errno lost, strerror text of ENODEV")
            << 0 << hidraw.arg("No such device") << OpenFailureKind::Gone;
        QTest::newRow("Windows access denied")
            << 0 << QStringLiteral("CreateFile: (0x00000005) Access is denied.") << OpenFailureKind::PermissionDenied;
        QTest::newRow("Windows sharing violation")
            << 0 << QStringLiteral("The process cannot access the file because it is being used by another process.")
            << OpenFailureKind::Busy;
        QTest::newRow("Windows not connected")
            << 0 << QStringLiteral("The device is not connected.") << OpenFailureKind::Gone;
        QTest::newRow("errno wins over a misleading text")
            << EBUSY << QStringLiteral("Permission denied") << OpenFailureKind::Busy;
        QTest::newRow("unrelated errno, unknown text")
            << EIO << QStringLiteral("Input/output error") << OpenFailureKind::Other;
        QTest::newRow("nothing known") << 0 << QString() << OpenFailureKind::Other;
    }

    void classify()
    {
        QFETCH(int, errnoValue);
        QFETCH(QString, text);
        QFETCH(OpenFailureKind, expected);
        QCOMPARE(OpenFailureText::classify(errnoValue, text), expected);
    }

    // Each row lists pieces the explanation must contain. The permission text has to name the udev
    // rule file, the install command and udevadm trigger. Every row with a detail must show it
    // after "Reason: ".
    void explain_data()
    {
        QTest::addColumn<OpenFailure>("failure");
        QTest::addColumn<QStringList>("mustContain");

        QTest::newRow("permission names the udev rule and the install command")
            << OpenFailure { OpenFailureKind::PermissionDenied, QStringLiteral("Permission denied") }
            << QStringList { "70-velmo-korvi.rules", "sudo cmake --install build", "udevadm trigger",
                   "Reason: Permission denied" };
        QTest::newRow("busy") << OpenFailure { OpenFailureKind::Busy, QString() } << QStringList { "busy" };
        QTest::newRow("gone keeps the backend reason") << OpenFailure { OpenFailureKind::Gone,
            QStringLiteral("No such device") } << QStringList { "gone", "Reason: No such device" };
        QTest::newRow("other shows the backend reason") << OpenFailure { OpenFailureKind::Other,
            QStringLiteral("hid_open_path: weird") } << QStringList { "did not open", "Reason: hid_open_path: weird" };
    }

    void explain()
    {
        QFETCH(OpenFailure, failure);
        QFETCH(QStringList, mustContain);
        const QString text = OpenFailureText::explain(failure);
        // QVERIFY2 prints the whole explanation when a piece is missing.
        for (const QString& part : mustContain)
            QVERIFY2(text.contains(part), qPrintable(text));
        // A default-constructed failure yields no explanation at all.
        QVERIFY(OpenFailureText::explain({}).isEmpty());
    }

    // The real hidapi backend keeps the reason of a failed open instead of dropping it: a node
    // that went away between listing and opening.
    void hidapiBackendKeepsTheReason()
    {
        // The temporary folder exists but holds no hidraw9, so the open fails because the node is
        // absent.
        QTemporaryDir dir;
        HidapiBackend backend;
#ifdef Q_OS_WIN
        // Only a failed init under Wine is skipped; elsewhere a failed init still fails the test
        // at the next check.
        if (underWine() && !backend.init())
            QSKIP("Wine's configuration manager lacks functions that hidapi's Windows backend loads");
#endif
        QVERIFY(backend.init());
        QVERIFY(!backend.open(QFile::encodeName(dir.filePath(QStringLiteral("hidraw9")))));
        // A missing node is classified as Gone, and its detail must keep the system's own reason
        // text, compared without regard to case.
        QCOMPARE(backend.lastOpenFailure().kind, OpenFailureKind::Gone);
#ifdef Q_OS_WIN
        const QLatin1String reason("cannot find the file"); // the system's text for ERROR_FILE_NOT_FOUND
#else
        const QLatin1String reason("No such file");
#endif
        QVERIFY2(backend.lastOpenFailure().detail.contains(reason, Qt::CaseInsensitive),
            qPrintable(backend.lastOpenFailure().detail));
        // lastError and the failure detail carry the same string, so either can be shown to the
        // user.
        QCOMPARE(backend.lastOpenFailure().detail, backend.lastError());
    }
};

QTEST_GUILESS_MAIN(TestOpenFailure)
#include "tst_openfailure.moc"
