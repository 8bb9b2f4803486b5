# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the "posix" threads model, which
# std::thread and std::mutex need). KORVI_WINDOWS_PREFIXES lists the folders that
# scripts/windows-toolchain built the libraries into; test programs and other built programs
# run through Wine (dist/windows/wine-run), so ctest works as on Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(korvi_win_host x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${korvi_win_host}-gcc-posix)
set(CMAKE_CXX_COMPILER ${korvi_win_host}-g++-posix)
set(CMAKE_RC_COMPILER ${korvi_win_host}-windres)

# try_compile projects see the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORVI_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH ${KORVI_WINDOWS_PREFIXES} /usr/${korvi_win_host})
set(CMAKE_PREFIX_PATH ${KORVI_WINDOWS_PREFIXES})
# Programs (moc, uic, rcc, lrelease, makensis) are the machine's; libraries, headers and
# packages only the Windows ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the Windows libraries' .pc files only.
set(korvi_pc_dirs)
foreach(prefix IN LISTS KORVI_WINDOWS_PREFIXES)
    list(APPEND korvi_pc_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" korvi_pc_dirs "${korvi_pc_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${korvi_pc_dirs}")
set(ENV{PKG_CONFIG_PATH} "")

# The wrapper that runs a Windows program under Wine with the libraries on its path, in the
# Wine prefix KORVI_WINE_PREFIX (default: one in the build folder).
if(NOT KORVI_WINE_PREFIX)
    set(KORVI_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORVI_WINE_PREFIX)
string(REPLACE ";" ":" korvi_prefixes_joined "${KORVI_WINDOWS_PREFIXES}")
set(CMAKE_CROSSCOMPILING_EMULATOR env "KORVI_WINDOWS_PREFIXES=${korvi_prefixes_joined}"
    "WINEPREFIX=${KORVI_WINE_PREFIX}" ${CMAKE_CURRENT_LIST_DIR}/wine-run)

# Qt's host tools: moc, uic and rcc come with the Windows Qt (built for this machine on the
# way); lrelease and lupdate are the machine's Qt 5 tools (Debian: qttools5-dev-tools).
if(NOT Qt5LinguistTools_DIR)
    file(GLOB korvi_host_linguist /usr/lib/*/cmake/Qt5LinguistTools/Qt5LinguistToolsConfig.cmake)
    if(korvi_host_linguist)
        list(GET korvi_host_linguist 0 korvi_host_linguist)
        get_filename_component(korvi_host_linguist ${korvi_host_linguist} DIRECTORY)
        set(Qt5LinguistTools_DIR ${korvi_host_linguist} CACHE PATH "The machine's Qt 5 LinguistTools package")
    endif()
endif()
