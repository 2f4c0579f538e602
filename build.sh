#!/usr/bin/env bash
# Builds Pageloom on Debian 12, installing whatever is missing first.
#
#   ./build.sh run     build the program, then start Pageloom
#   ./build.sh test    build the program and its tests, then run every test
#   ./build.sh build   build everything (benchmarks too), run nothing
#
# BUILD_DIR (default: build) names the build folder; JOBS (default: all
# processors) caps the parallel compile and test jobs.
set -euo pipefail

cd "$(dirname "$0")"
ACTION="${1:-build}"
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-$(nproc)}"

APT_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-svg-dev qt6-declarative-dev qt6-pdf-dev
  nlohmann-json3-dev libgl-dev
  xvfb xauth fonts-dejavu-core fonts-liberation2
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for pkg in "${APT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$pkg")
  done
  # Node.js with npm builds the page assets; any installed Node.js 18 or newer will do.
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
  fi
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  fi
}

# Builds the named targets, or every target when none is named.
build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  local targets=()
  if [ "$#" -gt 0 ]; then targets=(--target "$@"); fi
  cmake --build "$BUILD_DIR" --parallel "$JOBS" "${targets[@]}"
}

# The web engine's sandbox cannot run as root; headless machines get a
# virtual display.
engine_env() {
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
}

case "$ACTION" in
  build)
    install_missing
    build
    ;;
  run)
    install_missing
    # The program and what it loads; tests and benchmarks wait for "test"
    # and "build".
    build pageloom
    engine_env
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      exec xvfb-run -a -s "-screen 0 1600x1000x24" "$BUILD_DIR/bin/pageloom"
    fi
    exec "$BUILD_DIR/bin/pageloom"
    ;;
  test)
    install_missing
    build pageloom_tests
    engine_env
    cd "$BUILD_DIR"
    ctest --output-on-failure --parallel "$JOBS" --timeout 900
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
