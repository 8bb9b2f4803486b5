// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/fileaccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVector>

namespace
{
QString tr(const char* text)
{
    return QCoreApplication::translate("FileAccess", text);
}
} // namespace

namespace FileAccess
{

bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error)
{
    // Asked before opening: opening a FIFO for reading waits until someone writes to it.
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = tr("no such file");
        return false;
    }
    if (!info.isFile()) {
        *error = info.isDir() ? tr("a folder, not a file") : tr("not a regular file (a pipe or a device)");
        return false;
    }
    if (info.size() > maxBytes) {
        *error = tr("%1 bytes, more than the %2 bytes a file of this kind can have").arg(info.size()).arg(maxBytes);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // The file may have changed since it was looked at: never read more than allowed.
    *bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    if (bytes->size() > maxBytes) {
        *error = tr("more than the %1 bytes a file of this kind can have").arg(maxBytes);
        return false;
    }
    return true;
}

bool isPlainText(const QString& text, QString* error)
{
    const int nul = text.indexOf(QChar(0));
    if (nul < 0)
        return true;
    const int line = int(text.left(nul).count(QLatin1Char('\n'))) + 1;
    *error = tr("line %1: binary content (a NUL byte), not a text file").arg(line);
    return false;
}

bool readTextFile(const QString& path, qint64 maxBytes, QString* text, QString* error)
{
    QByteArray bytes;
    if (!readRegularFile(path, maxBytes, &bytes, error))
        return false;
    const auto startsWith = [&](const char* mark) { return bytes.startsWith(QByteArray(mark)); };
    QString decoded;
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        const bool little = startsWith("\xFF\xFE");
        QVector<char16_t> units;
        for (int i = 2; i + 1 < bytes.size(); i += 2) {
            const auto lo = uchar(bytes.at(little ? i : i + 1));
            const auto hi = uchar(bytes.at(little ? i + 1 : i));
            units.append(char16_t(lo | (hi << 8)));
        }
        decoded = QString::fromUtf16(units.constData(), units.size());
    } else if (bytes.size() >= 4 && (bytes.at(0) == 0) != (bytes.at(1) == 0) && (bytes.at(2) == 0) != (bytes.at(3) == 0)
        && (bytes.at(0) == 0) == (bytes.at(2) == 0)) {
        // Every other byte NUL: UTF-16 without its byte order mark, which cannot be told apart
        // from binary data for sure.
        *error = tr("UTF-16 text without a byte order mark is not supported; save the file as UTF-8");
        return false;
    } else {
        // With its size: Qt 5 reads a QByteArray only up to its first NUL.
        const int skip = startsWith("\xEF\xBB\xBF") ? 3 : 0;
        decoded = QString::fromUtf8(bytes.constData() + skip, bytes.size() - skip);
    }
    if (!isPlainText(decoded, error))
        return false;
    *text = decoded;
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Unbuffered, so that a full disk shows as a failed write here: a buffered write succeeds
    // and the short write is only met while committing, which in Qt 5 still renames the short
    // file into place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        // A short write is followed by another for the rest, which reports the reason.
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            *error = file.errorString();
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    // The temporary file must hold every byte before it takes the place of the old one.
    if (!file.flush() || file.size() != bytes.size()) {
        *error = file.error() != QFileDevice::NoError
            ? file.errorString()
            : tr("only %1 of %2 bytes were written").arg(file.size()).arg(bytes.size());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace FileAccess
