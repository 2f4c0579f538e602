#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the address and
# undefined-behaviour sanitizers, then runs each for RUNS inputs (default a
# million) and prints libFuzzer's figures. fuzz_page_cleaning is a script
# of the page's own cleaning, run by Node.js; fuzz_page_cleaning_engine runs
# the same cleaning in the engine, built with the benchmarks (the engine is
# not built for the sanitizers). fuzz_editing_engine, editing with real keys
# on generated pages, runs only when named: RUNS is its number of cases,
# FUZZ_SEED its first seed (else one from the clock, which it names). Not
# part of CI.
#
#   bench/fuzz/run.sh [RUNS] [TARGET...]
#   FUZZ_SEED=1 bench/fuzz/run.sh 10000 fuzz_editing_engine
#
# BUILD_DIR (default: build-fuzz) names the build folder of the sanitizer
# build, ENGINE_BUILD_DIR (default: build) the engine target's; JOBS
# (default: 2) caps the parallel compile jobs. New inputs that reach new
# code are kept in $BUILD_DIR/corpus/<target>; the seeds in
# bench/fuzz/corpus/<target>.
set -euo pipefail

cd "$(dirname "$0")/../.."
RUNS="${1:-1000000}"
shift || true
BUILD_DIR="${BUILD_DIR:-build-fuzz}"
ENGINE_BUILD_DIR="${ENGINE_BUILD_DIR:-build}"
JOBS="${JOBS:-2}"
TARGETS=("$@")
if [ "${#TARGETS[@]}" -eq 0 ]; then
  TARGETS=(fuzz_document fuzz_colors fuzz_entities fuzz_page_editor_packets
           fuzz_style_sheet_editor_packets fuzz_page_cleaning fuzz_page_cleaning_engine)
fi
# What the sanitizer build makes; the page assets bring the script target's
# parser.
BUILT=()
for target in "${TARGETS[@]}"; do
  case "$target" in
    fuzz_page_cleaning) BUILT+=(page_assets) ;;
    fuzz_page_cleaning_engine|fuzz_editing_engine) ;;
    *) BUILT+=("$target") ;;
  esac
done

if [ "${#BUILT[@]}" -gt 0 ]; then
  if ! command -v clang++ >/dev/null 2>&1 \
     || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    echo "Installing clang with libFuzzer"
    if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q clang libclang-rt-14-dev
  fi
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAGELOOM_FUZZ=ON \
    -DPAGELOOM_BUILD_TESTS=OFF -DPAGELOOM_BUILD_BENCH=OFF
  cmake --build "$BUILD_DIR" --parallel "$JOBS" --target "${BUILT[@]}"
fi

for target in "${TARGETS[@]}"; do
  if [ "$target" = fuzz_page_cleaning ]; then
    echo "== $target"
    BUILD_DIR="$BUILD_DIR" node bench/fuzz/fuzz_page_cleaning.js "$RUNS"
    continue
  fi
  if [ "$target" = fuzz_page_cleaning_engine ] || [ "$target" = fuzz_editing_engine ]; then
    cmake -S . -B "$ENGINE_BUILD_DIR" -G Ninja
    cmake --build "$ENGINE_BUILD_DIR" --parallel "$JOBS" --target "$target"
    echo "== $target"
    # The engine's sandbox cannot run as root.
    if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}" \
      "$ENGINE_BUILD_DIR/bin/$target" "$RUNS"
    continue
  fi
  case "$target" in
    *_packets) dictionary=bench/fuzz/json.dict ;;
    *) dictionary=bench/fuzz/html.dict ;;
  esac
  corpus="$BUILD_DIR/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target"
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/$target" -runs="$RUNS" -max_len=8192 \
    -dict="$dictionary" -print_final_stats=1 "$corpus" "bench/fuzz/corpus/$target"
done
