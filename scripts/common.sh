# Shared by scripts/run and scripts/test: where the sources and build folders are.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

configure_and_build() {
    # configure_and_build <build-dir> <target|all> [cmake options...]
    local dir="$1" target="$2"
    shift 2
    cmake -S "$root" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs" --target "$target"
}
