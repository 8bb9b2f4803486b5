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

# The sanitizer pass and the fuzzers build with clang and these checks: AddressSanitizer,
# UndefinedBehaviorSanitizer, and (clang only, beyond "undefined") float-to-int overflow,
# float division by zero, implicit integer truncation and sign changes, local bounds.
sanitizers="address,undefined,float-cast-overflow,float-divide-by-zero,implicit-integer-truncation,implicit-integer-sign-change,local-bounds"
