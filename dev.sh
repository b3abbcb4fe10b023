#!/usr/bin/env bash
# Sets up a Debian machine for KEGLOMAT, builds it, and starts it or tests it.
#   ./dev.sh start   install what is missing, build, start the program
#   ./dev.sh test    install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

# What building the program needs, one package a line.
build_packages=(
    g++
    cmake
    make
    pkg-config
    libncurses-dev
    libcairo2-dev
    libcli11-dev
    libcsv-dev
    libcups2-dev
    libpaper-dev
    libcurl4-openssl-dev
    fonts-dejavu-core
)
# What the tests need besides: GoogleTest, a real terminal, the checked
# build's compiler, the package tools, the readers of PDF and HTML sheets, a
# print scheduler of their own, a browser, an SMTP server on the loopback
# with a certificate made for it; the terminal emulator the pty benchmark
# counts bytes with.
test_packages=(
    libgtest-dev
    tmux
    clang
    libclang-rt-14-dev
    dpkg-dev
    file
    lintian
    poppler-utils
    python3
    python3-pyte
    cups
    cups-client
    cups-bsd
    cups-filters
    printer-driver-cups-pdf
    chromium
    python3-aiosmtpd
    openssl
)
jobs=$(nproc 2>/dev/null || echo 2)

install_missing() {  # install_missing <package>...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

configure() {  # configure <dir> [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

build() {  # build <dir> [cmake options...]
    configure "$@"
    cmake --build "$1" -j "$jobs"
}

run_tests() {  # run_tests <dir>
    (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

# Each reader of outside input (menu, help, league, picture, roster and mail.conf files) gets a fixed
# run of its fuzzers, all at the same time, starting from real files
# of each kind and the inputs make_seeds writes. A target named
# <kind>_<what>_fuzz (league_reader) starts from the files of its kind, as
# <kind>_fuzz does. The fuzzers are built in the checked tree; run at once
# they share the machine, so more targets do not make the stage longer.
fuzz_seconds=${KEGL_FUZZ_SECONDS:-30}
run_fuzzers() {  # run_fuzzers <dir>
    local dir=$1 f name kind corpus
    local names=() pids=()
    "$dir"/tests/fuzz/make_seeds "$dir/seeds"
    for f in "$dir"/tests/fuzz/*_fuzz; do
        name=$(basename "$f" _fuzz)
        kind=${name%%_*}
        corpus=$dir/corpus/$name
        mkdir -p "$corpus"
        cp tests/fuzz/seeds/"$kind"/* "$dir/seeds/$kind"/* "$corpus"/ 2>/dev/null || true
        local options=()
        case "$kind" in
            menu) cp "$dir"/data/KEGL.MNU "$corpus"/ ;;
            # Room for a topic of the largest picture a help file may hold.
            help) options+=(-max_len=16384) ;;
            picture) cp "$dir"/data/KEGL.PIC "$corpus"/ ;;
            league)
                cp "$dir"/tools/sample/00START.KGL "$corpus"/
                if [ "$name" = league_reader ]; then
                    # Short inputs, for many runs a second: with its
                    # items empty a league reaches the last slot of each
                    # table in 4 KB (make_seeds writes such leagues).
                    options+=(-max_len=4096)
                else
                    # A full league is about 65 KB, one with long numbers more.
                    options+=(-max_len=100000)
                fi
                ;;
            roster) cp tests/league/files/roster/*.csv "$corpus"/ ;;
        esac
        "$f" -max_total_time="$fuzz_seconds" -timeout=10 "${options[@]}" "$corpus" >"$dir/$name.fuzz.log" 2>&1 &
        names+=("$name")
        pids+=($!)
    done
    echo "Running the fuzzers ${names[*]} for $fuzz_seconds seconds"
    local i failed=0
    for i in "${!pids[@]}"; do
        name=${names[$i]}
        if wait "${pids[$i]}"; then
            echo "  $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$dir/$name.fuzz.log" || echo done)"
        else
            tail -n 40 "$dir/$name.fuzz.log" >&2
            echo "The $name fuzzer found a fault" >&2
            failed=1
        fi
    done
    return $failed
}

case "${1:-start}" in
    start)
        install_missing "${build_packages[@]}"
        # Only what the program needs; the tests are built by ./dev.sh test.
        configure build -DKEGL_TESTS=OFF
        cmake --build build -j "$jobs" --target program
        # The program starts in the sample league's folder, so the first
        # thing it offers is that league to open.
        cd build/sample
        exec ../keglomat
        ;;
    test)
        install_missing "${build_packages[@]}" "${test_packages[@]}"
        export LANG=C.UTF-8
        build build -DKEGL_TESTS=ON
        run_tests build
        # The same suite once more, built by clang under the address and
        # undefined-behaviour sanitizers, in the tree that also holds the
        # fuzz targets. Libraries that keep their tables until the process
        # ends (ncurses, fontconfig) are not leaks.
        export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        CXX=clang++ build build-check -DKEGL_SANITIZE=ON -DKEGL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
        run_tests build-check
        run_fuzzers build-check
        echo "All tests passed."
        ;;
    *)
        echo "usage: $0 start|test" >&2
        exit 2
        ;;
esac
