// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/programfile.h"

namespace ProgramFile
{

QByteArray patched(const QByteArray& program, const QByteArray& image)
{
    Q_ASSERT(image.size() == kRegionSize);
    // When the program is shorter than kRegionOffset, left() returns all of it and filler pads the
    // rest. A 100-byte program, for example, gets 3996 filler bytes before the image.
    QByteArray out = program.left(kRegionOffset);
    if (out.size() < kRegionOffset)
        out.append(QByteArray(kRegionOffset - out.size(), kFiller));
    out.append(image);
    // A program of kRegionEnd bytes or fewer has nothing after the region, so the output ends with
    // the image at exactly kRegionEnd bytes.
    if (program.size() > kRegionEnd)
        out.append(program.constData() + kRegionEnd, program.size() - kRegionEnd);
    return out;
}

bool holdsRegion(const QByteArray& program)
{
    return program.size() >= kRegionEnd;
}

QByteArray extractRegion(const QByteArray& program)
{
    if (!holdsRegion(program))
        return {};
    return program.mid(kRegionOffset, kRegionSize);
}

QString patchedFileName(const QString& programFileName)
{
    return programFileName + QStringLiteral("_new.bin");
}

} // namespace ProgramFile
