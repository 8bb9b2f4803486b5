// SPDX-License-Identifier: GPL-3.0-or-later
// What only the Windows build has: the program's version information and icon as Explorer
// reads them, and the virtual codec's flash in the user's Windows application data folder.
#include "device/virtualcodec.h"

#include <QDir>
#include <QtTest>

#include <windows.h>

// Checks the built Windows program at KORVI_PROGRAM and the virtual codec's flash folder; it runs
// without a GUI.
class TestWindowsProgram : public QObject
{
    Q_OBJECT

private slots:
    void versionInformation_data();
    void versionInformation();
    void icon();
    void flashInTheUsersApplicationData();

private:
    // Gives KORVI_PROGRAM as a native path in the wide form that the W functions of the Windows
    // API take.
    static std::wstring program() { return QDir::toNativeSeparators(QStringLiteral(KORVI_PROGRAM)).toStdWString(); }
};

void TestWindowsProgram::versionInformation_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ProductName") << "ProductName" << "velmo EQ Korvi";
    QTest::newRow("ProductVersion") << "ProductVersion" << KORVI_VERSION;
    QTest::newRow("FileVersion") << "FileVersion" << KORVI_VERSION;
    QTest::newRow("OriginalFilename") << "OriginalFilename" << "velmo-korvi.exe";
    QTest::newRow("LegalCopyright") << "LegalCopyright" << "GPL-3.0-or-later";
}

void TestWindowsProgram::versionInformation()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    DWORD ignored = 0;
    // The first call gives the size of the version block, and the second fills a buffer of that
    // size.
    const DWORD size = GetFileVersionInfoSizeW(program().c_str(), &ignored);
    QVERIFY2(size > 0, "the program has no version information");
    QByteArray block(int(size), '\0');
    QVERIFY(GetFileVersionInfoW(program().c_str(), 0, size, block.data()));

    // The numeric version that Windows compares (installers, Explorer).
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path "\\" gives the VS_FIXEDFILEINFO; its first three numbers must match
    // KORVI_VERSION split at dots, so "1.4.2" needs 1, 4 and 2, and a missing part counts as 0.
    QVERIFY(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const QStringList parts = QStringLiteral(KORVI_VERSION).split(QLatin1Char('.'));
    QCOMPARE(HIWORD(fixed->dwFileVersionMS), parts.value(0).toUInt());
    QCOMPARE(LOWORD(fixed->dwFileVersionMS), parts.value(1).toUInt());
    QCOMPARE(HIWORD(fixed->dwFileVersionLS), parts.value(2).toUInt());

    // The string fields are read from one language and code page block of StringFileInfo; a value
    // of length 0 fails just like a missing one.
    const std::wstring key = (QStringLiteral("\\StringFileInfo\\040904B0\\") + field).toStdWString();
    wchar_t* value = nullptr;
    QVERIFY2(VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) && length > 0,
        qPrintable(field));
    QCOMPARE(QString::fromWCharArray(value), expected);
}

void TestWindowsProgram::icon()
{
    // nIconIndex -1 with no output arrays: the number of icons in the file.
    QVERIFY(ExtractIconExW(program().c_str(), -1, nullptr, nullptr, 0) >= 1);
}

void TestWindowsProgram::flashInTheUsersApplicationData()
{
    // The name is set before defaultFlashFolder() is asked, since the folder is expected to carry
    // it.
    QCoreApplication::setApplicationName(QStringLiteral("velmo-korvi")); // as the programs do
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QVERIFY(!appData.isEmpty());
    const QString folder = QDir::fromNativeSeparators(VirtualCodec::defaultFlashFolder());
    // The slash after APPDATA stops a sibling folder that merely shares the prefix from passing;
    // case is ignored because Windows paths ignore it.
    QVERIFY2(folder.startsWith(appData + QLatin1Char('/'), Qt::CaseInsensitive), qPrintable(folder));
    QVERIFY2(folder.contains(QLatin1String("velmo-korvi")), qPrintable(folder));
}

QTEST_GUILESS_MAIN(TestWindowsProgram)
#include "tst_windowsprogram.moc"
