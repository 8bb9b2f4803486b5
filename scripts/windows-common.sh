# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/windows-toolchain and scripts/windows: where the Windows toolchain lives
# and how Debian's source packages are reached.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The libraries built for Windows live outside the repository, one folder per package and
# version, so that every clone and worktree on the machine reuses them.
win_cache="${KORVI_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmo-korvi/windows}"
win_host=x86_64-w64-mingw32

# Debian's source packages through an apt configuration of our own: the machine's sources
# and package lists stay as they are.
win_apt_dir="$win_cache/apt"
win_apt() {
    local tool="$1"
    shift
    "$tool" -o Dir::Etc::SourceList="$win_apt_dir/sources.list" \
        -o Dir::Etc::SourceParts="$win_apt_dir/sources.list.d" \
        -o Dir::Etc::Preferences="$win_apt_dir/preferences" \
        -o Dir::Etc::PreferencesParts="$win_apt_dir/preferences.d" \
        -o Dir::State::Lists="$win_apt_dir/lists" \
        -o Dir::Cache="$win_apt_dir/cache" \
        -o APT::Sandbox::User="$(id -un)" \
        "$@"
}

win_apt_update() {
    mkdir -p "$win_apt_dir"/{lists/partial,cache/archives/partial,sources.list.d,preferences.d}
    : > "$win_apt_dir/preferences"
    # The suites of the machine's own Debian release, as source entries.
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    cat > "$win_apt_dir/sources.list" <<SOURCES
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
deb-src http://deb.debian.org/debian-security $codename-security main
SOURCES
    win_apt apt-get update -qq
}

# The newest version of a source package in the private lists.
win_source_version() {
    win_apt apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

# The cross compiler's identity, part of every cache folder's name.
win_compiler_key() {
    local gcc crt
    gcc="$("$win_host-g++-posix" -dumpversion)"
    crt="$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev 2>/dev/null || echo unknown)"
    echo "gcc$gcc-crt$crt"
}

# The Windows packages in build order: Debian source package and the folder name it gets.
win_packages=(qtbase-opensource-src qcustomplot hidapi nlopt fftw3 rtaudio)
