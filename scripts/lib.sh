# Shared by scripts/run and scripts/test: install what is missing, then build.
# Quiet when everything is already in place.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
BUILD_SANITIZED="$ROOT/build-asan"
BUILD_FUZZ="$ROOT/build-fuzz"

# Qt wants a private runtime folder; a root shell or CI job often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

APT_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-pdf-dev qt6-multimedia-dev qt6-tools-dev-tools
  libgl-dev libjpeg62-turbo-dev zlib1g-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick fonts-dejavu fonts-liberation2
)

# The Flash player (Ruffle, self-hosted build); CMake copies it beside the program.
RUFFLE_PACKAGE="@ruffle-rs/ruffle@0.6.0"
RUFFLE_DIR="$ROOT/third_party/ruffle"

# Only scripts/fuzz and the CI fuzz check need these: libFuzzer comes with clang.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# ensure_packages [PACKAGE...]: the given ones, by default APT_PACKAGES.
ensure_packages() {
  local wanted=("$@") missing=()
  ((${#wanted[@]})) || wanted=("${APT_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  (($#)) || ensure_flash_player  # with the program's own packages
}

# Its install scripts are not run: the package is plain files.
ensure_flash_player() {
  if ! compgen -G "$RUFFLE_DIR/node_modules/@ruffle-rs/ruffle/*.wasm" >/dev/null; then
    echo "Installing the Flash player: $RUFFLE_PACKAGE"
    if ! command -v npm >/dev/null; then  # a nodejs from elsewhere may bring its own npm
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm >/dev/null
    fi
    mkdir -p "$RUFFLE_DIR"
    npm install --prefix "$RUFFLE_DIR" --ignore-scripts --no-save --no-audit --no-fund "$RUFFLE_PACKAGE" >/dev/null
  fi
}

build() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(launcher) "$@" >/dev/null
  fi
  cmake --build "$BUILD" --parallel 2 -- --quiet | { grep -v '^ninja: no work to do' || true; }
  return "${PIPESTATUS[0]}"
}

# The compiler cache, when the machine has one: CI builds the program three
# times (plain, sanitized, fuzz). Paths are hashed relative to the tree, so a
# fresh clone in another folder reuses what an earlier build left.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
launcher() {
  if command -v ccache >/dev/null; then echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
}

# The whole suite compiled with AddressSanitizer and UndefinedBehaviorSanitizer.
# -O1 -g1 keeps the build and the run short with line numbers in reports;
# benchmarks and fuzz targets are not needed here.
build_sanitized() {
  if [ ! -f "$BUILD_SANITIZED/build.ninja" ]; then
    local flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    cmake -S "$ROOT" -B "$BUILD_SANITIZED" -G Ninja $(launcher) \
      -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DZORVAN_BENCH=OFF -DZORVAN_FUZZ=OFF >/dev/null
  fi
  cmake --build "$BUILD_SANITIZED" --parallel 2 -- --quiet | { grep -v '^ninja: no work to do' || true; }
  return "${PIPESTATUS[0]}"
}

# How the sanitizers report: stop at the first error of either, with a stack;
# leaks inside Qt and the web engine are suppressed (see the file), ours are not.
sanitizer_environment() {
  local supp="$ROOT/scripts/sanitizers"
  # new_delete_type_mismatch=0: the web engine (Chromium) frees objects with a size
  # that differs from the one it allocated them with (WebContentsAdapter's teardown);
  # ASan has no per-library suppression for that check, so it is off for everyone.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:check_initialization_order=1:new_delete_type_mismatch=0"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
}

# The fuzz targets, built with clang; every library of the tree is compiled with
# the fuzzer's coverage and the sanitizers, only the fuzz targets are built.
build_fuzz() {
  ensure_packages "${FUZZ_PACKAGES[@]}"
  if [ ! -f "$BUILD_FUZZ/build.ninja" ]; then
    local flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    cmake -S "$ROOT" -B "$BUILD_FUZZ" -G Ninja $(launcher) \
      -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DZORVAN_TESTS=OFF -DZORVAN_BENCH=OFF >/dev/null
  fi
  cmake --build "$BUILD_FUZZ" --parallel 2 --target fuzz_targets -- --quiet | { grep -v '^ninja: no work to do' || true; }
  return "${PIPESTATUS[0]}"
}

# Packs a course folder into its interface.dat when any file in it is newer.
pack_course() {
  local dir="$1" src="$1/archive"
  [ -d "$src" ] || return 0
  if [ ! -f "$dir/interface.dat" ] || [ -n "$(find "$src" -newer "$dir/interface.dat" -print -quit)" ]; then
    "$BUILD/bin/zorvan-pack" create "$dir/interface.dat" "$src" --scramble '*.htm' --scramble '*.html'
  fi
}
