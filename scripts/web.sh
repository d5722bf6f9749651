#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/, a folder of only the site's files to
# put on any static host (web/README.md gives the headers); --serve then serves it on localhost
# as such a host would (web/serve.py) and prints the address. The C libraries (SDL2 and
# friends, FreeType, Mbed TLS's AES) come from Debian's source packages and are built once into
# a cache folder (CRUMBLE_WEB_CACHE, default ~/.cache/crumble-web). The assets are baked by the
# desktop build (BUILD_DIR, default build/), which is built first as far as they need.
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
scripts/need-packages.sh emscripten node-acorn fonts-dejavu-core xz-utils fonttools brotli pngquant vorbis-tools librsvg2-bin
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

# --- the assets, baked by the desktop build and made small for the browser --------------
cmake -S . -B "$host_build" -G Ninja >/dev/null
cmake --build "$host_build" --target crumble_levels crumble_pictures >/dev/null
# stage/main becomes the package the first frame waits for, stage/sounds the one fetched after
# it; stage/small keeps the pictures and sounds made small, redone only where a source changed.
stage=$out/stage
main=$stage/main
small=$stage/small
rm -rf "$main" "$stage/sounds" && mkdir -p "$main/Fonts" "$stage/sounds" "$small/Pictures" "$small/Sounds"
# Everything the game reads, without the sources baked elsewhere, build scripts or notes.
tar -C assets --exclude=./levels --exclude=./pictures --exclude=./Sounds --exclude=./Fonts \
  --exclude=CMakeLists.txt --exclude='*.cmake' --exclude='*.py' --exclude='*.sh' --exclude='*.md' \
  -cf - . | tar -C "$main" -xf -
cp -r "$host_build/assets/Levels" "$main/"
# Pictures at the full size only: a phone's screen has far more than the 700 pixels below which
# the half-size set would be used, and where it is not packed the full pictures are drawn.
# Each is cut to a palette of at most 256 colours (pngquant), kept as it was where that would
# show or not pay.
pictures=$host_build/assets/Pictures
(cd "$pictures" && find . -name '*.png') | while read -r f; do
  [ "$small/Pictures/$f" -nt "$pictures/$f" ] || printf '%s\0' "$f"
done | (cd "$pictures" && xargs -0 -r -n 8 -P "$(nproc)" sh -c '
  for f; do
    mkdir -p "$(dirname "$0/$f")"
    pngquant --quality 70-95 --speed 6 --skip-if-larger --force -o "$0/$f" "$f" 2>/dev/null || cp "$f" "$0/$f"
  done' "$small/Pictures")
(cd "$small/Pictures" && find . -name '*.png') | while read -r f; do
  [ -f "$pictures/$f" ] || rm -f "$small/Pictures/$f"
done
cp -r "$small/Pictures" "$main/"
# Sounds as Ogg Vorbis at 32 kHz (a phone's speaker holds nothing above 16 kHz; the game finds
# Sounds/NAME with any of its extensions): effects at quality 2, the long music loops at 0.
for f in assets/Sounds/*.wav assets/Sounds/*.ogg; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  ogg=$small/Sounds/${name%.*}.ogg
  if [ ! "$ogg" -nt "$f" ]; then
    case "$f" in
      *.wav) oggenc -Q -q 2 --resample 32000 -o "$ogg" "$f" ;;
      *.ogg) oggdec -Q -o "$small/Sounds/decoded.wav" "$f" &&
        oggenc -Q -q 0 --resample 32000 -o "$ogg" "$small/Sounds/decoded.wav" && rm "$small/Sounds/decoded.wav" ;;
    esac
  fi
  cp "$ogg" "$stage/sounds/"
done
# Every font cut to the characters the game's texts and a European keyboard can hold.
fonts=(assets/Fonts/*.ttf assets/Fonts/*.otf)
[ -f assets/Fonts/main.ttf ] || fonts+=(/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
python3 - "$stage/characters.txt" assets src <<'PY'
import sys
from pathlib import Path
out, roots = sys.argv[1], sys.argv[2:]
chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x180)) | set(range(0x2010, 0x2028)) | set(range(0x2030, 0x203B))
chars |= {0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2713, 0x2715, 0xFFFD}
for root in roots:
    for f in Path(root).rglob("*"):
        if f.suffix in (".json", ".txt", ".cpp", ".h") and f.is_file():
            chars |= {ord(c) for c in f.read_text(errors="ignore") if ord(c) > 0x7F}
Path(out).write_text("\n".join(f"U+{c:04X}" for c in sorted(chars)) + "\n")
PY
for f in "${fonts[@]}"; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  [ "$f" = /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] && name=main.ttf
  pyftsubset "$f" --unicodes-file="$stage/characters.txt" --layout-features='kern,liga' --no-hinting \
    --desubroutinize --output-file="$main/Fonts/$name"
done
cp assets/Fonts/LICENSE* "$main/Fonts/" 2>/dev/null || true

# --- the game --------------------------------------------------------------------------
# -Os, not -O2: Debian's clang 14 crashes splitting some of our coroutines at -O2 for wasm.
emcmake cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Os -DCRUMBLE_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$out/cmake" --target crumble
# The packager reminds every run of a link setting the game has (-sFORCE_FILESYSTEM); only
# other messages are shown. It runs in the stage so that no path of this machine is written in.
pack() {
  (cd "$stage" && python3 /usr/share/emscripten/tools/file_packager.py "$1.data" --preload "$2" \
    --js-output="$3" >/dev/null 2>packager.log) || { cat "$stage/packager.log" >&2; exit 1; }
  grep -v '^Remember to build the main file with `-sFORCE_FILESYSTEM`' "$stage/packager.log" >&2 || true
}
pack crumble main@/assets crumble-data.js
pack crumble-sounds sounds@/assets/Sounds crumble-sounds.js
python3 web/make-icon.py assets/pictures "$stage/icon.svg"
python3 web/make-icon.py assets/pictures "$stage/icon-maskable.svg" --maskable
rsvg-convert -w 192 -h 192 -o "$stage/icon-192.png" "$stage/icon.svg"
rsvg-convert -w 512 -h 512 -o "$stage/icon-512.png" "$stage/icon.svg"
rsvg-convert -w 512 -h 512 -o "$stage/icon-maskable.png" "$stage/icon-maskable.svg"
for f in "$stage"/icon-*.png; do pngquant --quality 80-98 --speed 3 --force --skip-if-larger -o "$f" "$f" || true; done
# Only the site's files go into build-web/site/, each hashed file named by its content.
python3 web/make-site.py --site "$out/site" --web web --stage "$stage" \
  "$out/cmake/src/app/crumble.js" "$out/cmake/src/app/crumble.wasm" \
  "$stage"/{crumble-data.js,crumble.data,crumble-sounds.js,crumble-sounds.data,icon-192.png,icon-512.png,icon-maskable.png}
echo "build-web/site/ is ready (the table is in build-web/sizes.md)"

if [ $serve -eq 1 ]; then
  shown=$host
  case "$host" in
    127.0.0.1) shown=localhost ;;
    0.0.0.0 | ::) shown=$(hostname -I 2>/dev/null | awk '{print $1}'); shown=${shown:-localhost} ;;
  esac
  echo "Serving the game at http://$shown:$port/ (Ctrl-C stops)"
  exec python3 web/serve.py "$out/site" --port "$port" --host "$host" >/dev/null
fi
