#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html, crumble.js, crumble.wasm and the
# packed assets crumble.data); --serve then serves it on localhost and prints the address.
# The C libraries (SDL2 and friends, FreeType, Mbed TLS's AES) come from Debian's source
# packages and are built once into a cache folder reused by every later run:
# CRUMBLE_WEB_CACHE, default ~/.cache/crumble-web. The assets are baked by the desktop build
# (BUILD_DIR, default build/), which is built first as far as they need.
# Usage: scripts/web.sh [--serve [PORT]] [--host ADDRESS]
#   --host 0.0.0.0 lets a phone on the same network open the page (the default is this machine only).
set -euo pipefail
trap 'echo "scripts/web.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/.."
root=$PWD
serve=0
port=8080
host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port=$2; shift; fi
      ;;
    --host)
      [ -n "${2:-}" ] || { echo "web.sh: --host needs an address" >&2; exit 2; }
      host=$2
      shift
      ;;
    -h | --help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

scripts/install-deps.sh test
scripts/need-packages.sh emscripten node-acorn fonts-dejavu-core xz-utils
# Debian's emscripten finds its JavaScript helpers among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
out=$root/build-web
host_build=${BUILD_DIR:-build}

# --- the libraries, once --------------------------------------------------------------
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype mbedtls)
cache=${CRUMBLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/crumble-web}
# Source packages need deb-src lines, which a fresh Debian leaves out: they are added for the
# Debian suites this machine already installs from, before anything reads the sources, so the
# key below is the same on the first run and every later one.
source_versions() {
  apt-cache showsrc "${packages[@]}" 2>/dev/null | awk '/^Package:/ {p=$2} /^Version:/ {print p, $2}' | sort -u || true
}
all_sources_known() { [ "$(source_versions | cut -d' ' -f1 | sort -u | wc -l)" -eq ${#packages[@]} ]; }
if ! all_sources_known; then
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  list=/etc/apt/sources.list.d/crumble-deb-src.sources
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  # One stanza per archive address, with the Debian suites (codename, -updates, -security) it serves.
  stanzas=$(apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE)' | sort -u |
    awk -v c="$codename" '$1 == "deb" && ($3 == c || $3 == c "-updates" || $3 == c "-security") {
        if (!($2 in suites)) order[++n] = $2
        suites[$2] = suites[$2] " " $3
      }
      END { for (i = 1; i <= n; ++i) printf "Types: deb-src\nURIs: %s\nSuites:%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n", order[i], suites[order[i]] }')
  [ -n "$stanzas" ] || { echo "web.sh: apt installs from no Debian $codename archive; cannot add its source lines" >&2; exit 1; }
  echo "Adding Debian's source package lines ($list)"
  printf '%s' "$stanzas" | $sudo tee "$list" >/dev/null
  scripts/need-packages.sh --update
  all_sources_known || {
    echo "web.sh: apt finds no source package for some of ${packages[*]}; it knows:" >&2
    source_versions >&2
    exit 1
  }
fi
# The key changes with the library recipe, the compiler and the source versions.
versions=$(source_versions)
key=$( (cat web/libraries/*; emcc --version | sed -n 1p; echo "$versions") | sha1sum | cut -c1-12)
prefix=$cache/prefix-$key
if [ ! -f "$prefix/done" ]; then
  echo "Building the browser libraries into $prefix (once)"
  sources=$cache/src
  rm -rf "$sources" && mkdir -p "$sources"
  (cd "$sources" && apt-get source --download-only -qq -o APT::Sandbox::User=root "${packages[@]}" >/dev/null) ||
    { echo "web.sh: apt-get source failed for ${packages[*]}" >&2; exit 1; }
  unpacked=$cache/unpacked-$key
  rm -rf "$unpacked" && mkdir -p "$unpacked"
  for tarball in "$sources"/*.orig.tar.*; do
    case "$tarball" in *.asc) continue ;; esac
    tar -C "$unpacked" -xf "$tarball"
  done
  rm -rf "$cache/build-$key" "$prefix"
  emcmake cmake -S web/libraries -B "$cache/build-$key" -G Ninja -DSRC_ROOT="$unpacked" \
    -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$cache/build-$key" >/dev/null
  cmake --install "$cache/build-$key" >/dev/null
  # The JSON library is header-only: the browser build takes a copy of Debian's headers.
  cp -r /usr/include/nlohmann "$prefix/include/"
  rm -rf "$cache/build-$key" "$unpacked"
  touch "$prefix/done"
fi

# --- the assets, baked by the desktop build --------------------------------------------
cmake -S . -B "$host_build" -G Ninja >/dev/null
cmake --build "$host_build" --target crumble_levels crumble_pictures >/dev/null
stage=$out/cmake/assets
rm -rf "$stage" && mkdir -p "$stage/Fonts"
tar -C assets --exclude=./levels --exclude=./pictures --exclude=CMakeLists.txt --exclude='*.cmake' \
  --exclude='README.md' -cf - . | tar -C "$stage" -xf -
cp -r "$host_build/assets/Levels" "$host_build/assets/Pictures" "$host_build/assets/360p" "$stage/"
[ -f "$stage/Fonts/main.ttf" ] || cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$stage/Fonts/main.ttf"

# --- the game --------------------------------------------------------------------------
# -Os, not -O2: Debian's clang 14 crashes splitting some of our coroutines at -O2 for wasm.
emcmake cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Os -DCRUMBLE_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$out/cmake" --target crumble
# The packager reminds every run of a link setting the game has (-sFORCE_FILESYSTEM); only
# other messages are shown.
python3 /usr/share/emscripten/tools/file_packager.py "$out/crumble.data" --preload "$stage@/assets" \
  --js-output="$out/crumble-data.js" >/dev/null 2>"$out/cmake/packager.log" || { cat "$out/cmake/packager.log" >&2; exit 1; }
grep -v '^Remember to build the main file with `-sFORCE_FILESYSTEM`' "$out/cmake/packager.log" >&2 || true
cp "$out/cmake/src/app/crumble.js" "$out/cmake/src/app/crumble.wasm" "$out/"
cp web/index.html "$out/index.html"

total=0
for f in index.html crumble-data.js crumble.js crumble.wasm crumble.data; do
  total=$((total + $(gzip -9 -c "$out/$f" | wc -c)))
done
echo "build-web/ is ready: $(du -ch "$out"/*.{html,js,wasm,data} | tail -1 | cut -f1) ($((total / 1024)) KiB compressed)"

if [ $serve -eq 1 ]; then
  shown=$host
  case "$host" in
    127.0.0.1) shown=localhost ;;
    0.0.0.0 | ::) shown=$(hostname -I 2>/dev/null | awk '{print $1}'); shown=${shown:-localhost} ;;
  esac
  echo "Serving the game at http://$shown:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind "$host" --directory "$out"
fi
