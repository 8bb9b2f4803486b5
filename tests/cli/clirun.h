// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What one run of korvi-cli gave: its exit code (-1 when it crashed or hung) and its output.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// Runs korvi-cli (KORVI_CLI_PATH) as a user does, in `folder`, with the software codec's flash
// in folder/flash and no display. Text on a Windows console or pipe ends its lines with CR LF;
// it is read as lines.
inline CliRun runCli(const QString& folder, const QStringList& args, int timeoutMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVI_VIRTUAL_FLASH_DIR"), folder + QStringLiteral("/flash"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(KORVI_CLI_PATH), args);
    if (!p.waitForFinished(timeoutMs))
        return {};
    const auto text = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, text(p.readAllStandardOutput()),
        text(p.readAllStandardError()) };
}
