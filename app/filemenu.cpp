#include "filemenu.h"

#include "codecsession.h"
#include "programfile.h"
#include "prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>

namespace
{

const QString kFilter = QStringLiteral("Bin File(*.bin)");
const QString kExportTitle = QStringLiteral("生成源文件");
const QString kImportTitle = QStringLiteral("导入源文件");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool readWholeFile(const QString& path, QByteArray* bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Writes through a temporary file that replaces the target only once complete, so a failed
// write never leaves a truncated copy, nor destroys an earlier one.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = file.errorString();
    return false;
}

} // namespace

void exportProgramFile(QWidget* parent, const CodecSession& session)
{
    const QString source
        = Prompts::current().openFileName(parent, QStringLiteral("请先选择用户程序文件"), QStringLiteral("."), kFilter);
    if (source.isEmpty())
        return;

    QByteArray program;
    QString error;
    if (!readWholeFile(source, &program, &error)) {
        Prompts::current().warning(
            parent, kExportTitle, QStringLiteral("无法读取文件 \"%1\"：%2").arg(shown(source), error));
        return;
    }

    const QString target = ProgramFile::patchedFileName(source);
    const QByteArray patched = ProgramFile::patched(program, session.image().bytes());
    if (!writeWholeFile(target, patched, &error)) {
        Prompts::current().warning(
            parent, kExportTitle, QStringLiteral("无法写入文件 \"%1\"：%2").arg(shown(target), error));
        return;
    }

    // A local path, never parsed as a URL: a name holding "#" or "?" still opens its folder.
    Prompts::current().openUrl(QUrl::fromLocalFile(QFileInfo(target).absolutePath()));
}

bool readProgramFileWords(
    QWidget* parent, const QString& caption, const QString& title, RegisterImage::Words* words, QString* fileName)
{
    const QString source = Prompts::current().openFileName(parent, caption, QStringLiteral("."), kFilter);
    if (source.isEmpty())
        return false;

    QByteArray program;
    QString error;
    if (!readWholeFile(source, &program, &error)) {
        Prompts::current().warning(parent, title, QStringLiteral("无法读取文件 \"%1\"：%2").arg(shown(source), error));
        return false;
    }
    if (!ProgramFile::holdsRegion(program)) {
        Prompts::current().warning(parent, title,
            QStringLiteral("文件 \"%1\" 只有 %2 字节，不足 %3 字节，没有完整的配置区；配置未改变。")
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
    return readProgramFileWords(parent, QStringLiteral("请先选择程序文件"), kImportTitle, &words)
        && session.loadImage(words, parent);
}
