# Shared by run.sh, test.sh and screenshot.sh: where the build lives and how
# a step is shown. Source it from the repository root.

BUILD_DIR=${BUILD_DIR:-build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# step <title> <log name> <command...>
# Prints "==> title", sends the command's output to $BUILD_DIR/<log name>,
# and on failure shows the log's tail and where the whole log is.
step() {
    local title=$1 log=$2
    shift 2
    mkdir -p "$BUILD_DIR"
    local logfile
    logfile="$(cd "$BUILD_DIR" && pwd)/$log"
    echo "==> $title"
    if ! "$@" >"$logfile" 2>&1; then
        echo
        echo "---- last lines of $logfile ----"
        tail -n 40 "$logfile"
        echo "----"
        echo "FAILED: $title"
        echo "Full log: $logfile"
        exit 1
    fi
}

install_packages() {
    # Installing needs root; a machine that already has everything does not.
    if ! bash scripts/setup-debian.sh; then
        echo "FAILED: installing packages (run as root on Debian 12)"
        exit 1
    fi
}

configure() {
    step "Configuring ($BUILD_DIR)" configure.log \
        cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@"
}

# build [targets...]: all targets when none are named.
build() {
    local args=()
    for t in "$@"; do args+=(--target "$t"); done
    step "Building (this takes a few minutes; log in $BUILD_DIR/build.log)" build.log \
        cmake --build "$BUILD_DIR" --parallel "$JOBS" "${args[@]}"
}

# qt_windows_in_background: when this machine has no Qt for Windows yet,
# starts building it now, beside whatever comes next, so the Windows part
# finds it done or nearly. It runs at the lowest priority, so the Linux
# build and the tests that watch a countdown tick keep the processor they
# need, and it fills the time those tests spend waiting. The build stops
# with this script (ninja resumes it next time); windows_configure waits
# for it.
qt_windows_in_background() {
    bash scripts/build-qt-windows.sh --cached >/dev/null 2>&1 && return 0
    mkdir -p "$BUILD_DIR"
    local log
    log="$(cd "$BUILD_DIR" && pwd)/qt-windows-background.log"
    echo "==> Building Qt for Windows in the background, once per machine (log in $log)"
    setsid nice -n 19 bash scripts/build-qt-windows.sh >"$log" 2>&1 &
    QT_WINDOWS_BUILDER=$!
    trap 'kill -- -"$QT_WINDOWS_BUILDER" 2>/dev/null || true' EXIT
}

# windows_configure: Qt for Windows (built into the cache when missing, with
# its progress shown), then the project's tree configured for Windows in
# $BUILD_DIR. Sets QT_WINDOWS_PREFIX.
windows_configure() {
    mkdir -p "$BUILD_DIR"
    local log
    log="$(cd "$BUILD_DIR" && pwd)/qt-windows.log"
    echo "==> Qt for Windows (built once per machine; see scripts/build-qt-windows.sh)"
    bash scripts/build-qt-windows.sh | tee "$log"
    QT_WINDOWS_PREFIX=$(tail -n 1 "$log")
    if [ ! -f "$QT_WINDOWS_PREFIX/.complete" ]; then
        echo "FAILED: no Qt for Windows (see $log)"
        exit 1
    fi
    # The QR code library, built once per machine into the same cache.
    echo "==> The QR code library for Windows (see scripts/build-qrcodegen-windows.sh)"
    bash scripts/build-qrcodegen-windows.sh | tee "$log.qrcodegen"
    local qrcodegen_prefix
    qrcodegen_prefix=$(tail -n 1 "$log.qrcodegen")
    if [ ! -f "$qrcodegen_prefix/.complete" ]; then
        echo "FAILED: no QR code library for Windows (see $log.qrcodegen)"
        exit 1
    fi
    # Boost's network headers are the same for every system: a folder that
    # holds only them, so the cross-compiler sees none of Linux's headers.
    local boost_include
    boost_include="${QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/scoreboard}/boost-headers/include"
    mkdir -p "$boost_include"
    ln -sfn /usr/include/boost "$boost_include/boost"
    step "Configuring the Windows tree ($BUILD_DIR)" configure.log \
        cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.cmake" \
        -DCMAKE_PREFIX_PATH="$QT_WINDOWS_PREFIX;$qrcodegen_prefix" -DQT_HOST_PATH=/usr \
        -DBoost_INCLUDE_DIR="$boost_include" -DBoost_NO_BOOST_CMAKE=ON \
        -DQRCODEGEN_STATIC="$qrcodegen_prefix/lib/libqrcodegencpp.a" \
        -DQRCODEGEN_INCLUDE="$qrcodegen_prefix/include" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
}
