// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/filemenu.h"

#include "common/prompts.h"
#include "device/codecsession.h"
#include "imagefile/programfile.h"
#include "presets/fileaccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace
{

// The translation context of the file commands' texts.
struct FileMenu {
    Q_DECLARE_TR_FUNCTIONS(FileMenu)
};

QString filter()
{
    return FileMenu::tr("Bin File(*.bin)");
}
QString exportTitle()
{
    return FileMenu::tr("生成源文件");
}
QString importTitle()
{
    return FileMenu::tr("导入源文件");
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString tooLarge(qint64 size)
{
    return FileMenu::tr("文件有 %1 字节，超过程序文件的上限 %2 字节").arg(size).arg(ProgramFile::kMaxFileSize);
}

// Reads the whole file, or fails with the reason: a file larger than a program file can be
// is refused before reading (QIODevice::readAll gives an empty array for 2 GiB and more, with
// no error), and a read that brings fewer bytes than the file holds is an error.
bool readWholeFile(const QString& path, QByteArray* bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const qint64 size = file.isSequential() ? 0 : file.size();
    if (size > ProgramFile::kMaxFileSize) {
        *error = tooLarge(size);
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    if (bytes->size() > ProgramFile::kMaxFileSize) {
        *error = tooLarge(bytes->size());
        return false;
    }
    if (!file.isSequential() && bytes->size() != size) {
        *error = FileMenu::tr("只读到 %1 字节，文件有 %2 字节").arg(bytes->size()).arg(size);
        return false;
    }
    return true;
}

} // namespace

QString exportCaption()
{
    // The dialog opens an existing file: it says what is written, and where.
    return FileMenu::tr("请先选择用户程序文件（不会改动它：配置写入同一文件夹中的新文件 <文件名>_new.bin）");
}

QString exportProgramFile(QWidget* parent, const CodecSession& session)
{
    const QString source = Prompts::current().openFileName(parent, exportCaption(), QStringLiteral("."), filter());
    if (source.isEmpty())
        return QString();

    QByteArray program;
    QString error;
    if (!readWholeFile(source, &program, &error)) {
        Prompts::current().warning(
            parent, exportTitle(), FileMenu::tr("无法读取文件 \"%1\"：%2").arg(shown(source), error));
        return QString();
    }

    const QString target = ProgramFile::patchedFileName(source);
    const QByteArray patched = ProgramFile::patched(program, session.image().bytes());
    if (!FileAccess::writeWholeFile(target, patched, &error)) {
        Prompts::current().warning(
            parent, exportTitle(), FileMenu::tr("无法写入文件 \"%1\"：%2").arg(shown(target), error));
        return QString();
    }

    // A local path, never parsed as a URL: a name holding "#" or "?" still opens its folder.
    Prompts::current().openUrl(QUrl::fromLocalFile(QFileInfo(target).absolutePath()));
    return QFileInfo(target).absoluteFilePath();
}

bool readProgramFileWords(
    QWidget* parent, const QString& caption, const QString& title, RegisterImage::Words* words, QString* fileName)
{
    const QString source = Prompts::current().openFileName(parent, caption, QStringLiteral("."), filter());
    if (source.isEmpty())
        return false;

    QByteArray program;
    QString error;
    if (!readWholeFile(source, &program, &error)) {
        Prompts::current().warning(parent, title, FileMenu::tr("无法读取文件 \"%1\"：%2").arg(shown(source), error));
        return false;
    }
    if (!ProgramFile::holdsRegion(program)) {
        Prompts::current().warning(parent, title,
            FileMenu::tr("文件 \"%1\" 只有 %2 字节，不足 %3 字节，没有完整的配置区；配置未改变。")
                .arg(shown(source))
                .arg(program.size())
                .arg(ProgramFile::kRegionEnd));
        return false;
    }

    RegisterImage image;
    image.setBytes(ProgramFile::extractRegion(program));
    *words = image.words();
    if (fileName)
        *fileName = source;
    return true;
}

bool importProgramFile(QWidget* parent, CodecSession& session)
{
    RegisterImage::Words words {};
    return readProgramFileWords(parent, FileMenu::tr("请先选择程序文件"), importTitle(), &words)
        && session.loadImage(words, parent);
}
