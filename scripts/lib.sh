# Shared by scripts/run and scripts/test: install what is missing, then build.
# Quiet when everything is already in place.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

# Qt wants a private runtime folder; a root shell or CI job often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

APT_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev qt6-pdf-dev qt6-multimedia-dev qt6-tools-dev-tools
  libgl-dev libjpeg62-turbo-dev zlib1g-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick fonts-dejavu fonts-liberation2
)

ensure_packages() {
  local missing=()
  for p in "${APT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

build() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
  cmake --build "$BUILD" --parallel 2 -- --quiet | { grep -v '^ninja: no work to do' || true; }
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
