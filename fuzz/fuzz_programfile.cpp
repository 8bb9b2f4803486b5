// SPDX-License-Identifier: GPL-3.0-or-later
// Program-file patch and extract on any program bytes: the region goes in at 4096, the
// program's own bytes around it stay, and extracting gives the image back.
#include "fuzz/fuzzcheck.h"
#include "imagefile/programfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // The first 1024 bytes (zero-filled when short) are the image, the rest the program.
    QByteArray image = consumeBytes(in, ProgramFile::kRegionSize);
    image.append(QByteArray(ProgramFile::kRegionSize - image.size(), '\0'));
    const QByteArray program = consumeBytes(in, in.remaining_bytes());

    const QByteArray out = ProgramFile::patched(program, image);
    FUZZ_CHECK(out.size() == qMax(program.size(), ProgramFile::kRegionEnd));
    FUZZ_CHECK(ProgramFile::holdsRegion(out));
    FUZZ_CHECK(ProgramFile::extractRegion(out) == image);
    // The program's bytes before the region, padded with the filler, and after it.
    const int head = qMin(program.size(), ProgramFile::kRegionOffset);
    FUZZ_CHECK(out.left(head) == program.left(head));
    FUZZ_CHECK(out.mid(head, ProgramFile::kRegionOffset - head)
        == QByteArray(ProgramFile::kRegionOffset - head, ProgramFile::kFiller));
    FUZZ_CHECK(out.mid(ProgramFile::kRegionEnd) == program.mid(ProgramFile::kRegionEnd));
    // Patching is idempotent, and patching a whole program back with its own region is a no-op.
    FUZZ_CHECK(ProgramFile::patched(out, image) == out);
    if (ProgramFile::holdsRegion(program)) {
        FUZZ_CHECK(ProgramFile::extractRegion(program).size() == ProgramFile::kRegionSize);
        FUZZ_CHECK(ProgramFile::patched(program, ProgramFile::extractRegion(program)) == program);
    } else {
        FUZZ_CHECK(ProgramFile::extractRegion(program).isEmpty());
    }
    return 0;
}
