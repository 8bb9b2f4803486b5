// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/parentconsole.h"

#ifdef _WIN32
#include <cstdio>
#include <windows.h>

namespace
{
bool redirected(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    // True when the handle is set and of a known type, i.e. stdout or stderr already points
    // somewhere.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
} // namespace

void useParentConsole()
{
    const bool out = redirected(STD_OUTPUT_HANDLE), err = redirected(STD_ERROR_HANDLE);
    // Nothing is done when both streams already point somewhere or there is no parent console;
    // only streams not yet pointing anywhere are reopened onto it.
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    FILE* stream = nullptr;
    if (!out)
        freopen_s(&stream, "CONOUT$", "w", stdout);
    if (!err)
        freopen_s(&stream, "CONOUT$", "w", stderr);
}
#else
void useParentConsole()
{
}
#endif
