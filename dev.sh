#!/usr/bin/env bash
# Sets up a Debian machine for KEGLOMAT, builds it, and starts it or tests it.
#   ./dev.sh start   install what is missing, build, start the program
#   ./dev.sh test    install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake make pkg-config libncurses-dev libgtest-dev tmux clang libclang-rt-14-dev
          dpkg-dev file libcairo2-dev fonts-dejavu-core poppler-utils python3)
jobs=$(nproc 2>/dev/null || echo 2)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

build() {  # build <dir> [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

run_tests() {  # run_tests <dir>
    (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

# Each reader of outside input (menu, help and league files) gets a fixed
# short run of its fuzzer, starting from real files of each kind.
fuzz_seconds=${KEGL_FUZZ_SECONDS:-30}
run_fuzzers() {
    CXX=clang++ build build-fuzz -DKEGL_FUZZ=ON -DKEGL_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
    local f name corpus
    for f in build-fuzz/tests/fuzz/*_fuzz; do
        name=$(basename "$f" _fuzz)
        corpus=build-fuzz/corpus/$name
        mkdir -p "$corpus"
        cp tests/fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
        case "$name" in
            menu) cp build-fuzz/data/KEGL.MNU "$corpus"/ ;;
            help) cp build-fuzz/data/KEGLHELP.HLP "$corpus"/ 2>/dev/null || true ;;
        esac
        echo "Fuzzing the $name reader for $fuzz_seconds seconds"
        if ! "$f" -max_total_time="$fuzz_seconds" -timeout=10 "$corpus" >"build-fuzz/$name.log" 2>&1; then
            tail -n 40 "build-fuzz/$name.log" >&2
            echo "The $name fuzzer found a fault" >&2
            exit 1
        fi
    done
}

case "${1:-start}" in
    start)
        install_missing
        build build
        # The program starts in the sample league's folder, so the first
        # thing it offers is that league to open.
        cd build/sample
        exec ../keglomat
        ;;
    test)
        install_missing
        export LANG=C.UTF-8
        build build
        run_tests build
        # The same suite once more under the address and undefined-behaviour
        # sanitizers. ncurses keeps its terminal tables until the process ends.
        export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        build build-asan -DKEGL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
        run_tests build-asan
        run_fuzzers
        echo "All tests passed."
        ;;
    *)
        echo "usage: $0 start|test" >&2
        exit 2
        ;;
esac
