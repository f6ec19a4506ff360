#!/usr/bin/env bash
# Builds the browser version of the game into build/web/: index.html, volleyhold.js, volleyhold.wasm and
# volleyhold.data (the resources the native asset pipeline draws, preloaded by the page).
#
# Everything is compiled with Debian's Emscripten. The libraries the game links come from Debian's source
# packages, fetched with `apt-get source` through a sources list kept inside build/web/apt (the machine's
# apt configuration is never touched), and each is built once into build/web/prefix; a library is built
# again only when its stamp file in build/web/prefix/stamps is removed. Emscripten's own ports are never
# used: they download at build time.
#
# Usage: scripts/web-build.sh [--libs-only]
# Needs: the packages of scripts/packages-web.txt, network access to deb.debian.org for the first run,
# and the native build (build/default) for the resources; it is configured and built if missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web="$root/build/web"
src="$web/src"
prefix="$web/prefix"
stamps="$prefix/stamps"
jobs="${VH_WEB_JOBS:-4}"
mkdir -p "$src" "$prefix/lib/pkgconfig" "$prefix/include" "$stamps"

# Debian's emcc runs its JavaScript tools with the node on the PATH, which does not look where Debian's
# node modules live.
acorn_dir="$(dpkg -L node-acorn | grep -m1 -E '/acorn$' | grep -v /doc/ || true)"
export NODE_PATH="${acorn_dir%/acorn}${NODE_PATH:+:$NODE_PATH}"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""

apt_opts=(
  -o "Dir::Etc::SourceList=$web/apt/sources.list"
  -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$web/apt/lists"
  -o "Dir::Cache=$web/apt/cache"
  -o "Debug::NoLocking=1"
)

log() { echo "web-build: $*"; }

fetch_sources() {
  mkdir -p "$web/apt/lists/partial" "$web/apt/cache/archives/partial"
  # bookworm's libunibreak source (1.1) is missing from the archive's pool; trixie's builds the same way.
  printf '%s\n' "deb-src http://deb.debian.org/debian bookworm main" \
    "deb-src http://deb.debian.org/debian trixie main" >"$web/apt/sources.list"
  if [ ! -e "$web/apt/updated" ]; then
    apt-get "${apt_opts[@]}" update
    touch "$web/apt/updated"
  fi
}

release_of() {
  case "$1" in libunibreak) echo trixie ;; *) echo bookworm ;; esac
}

# Fetches Debian source package $1 into build/web/src/$1 (once) and prints that folder.
source_dir() {
  local pkg="$1"
  if [ ! -d "$src/$pkg" ]; then
    fetch_sources >&2
    local tmp="$src/.fetch-$pkg"
    rm -rf "$tmp" && mkdir -p "$tmp"
    (cd "$tmp" && apt-get "${apt_opts[@]}" source "$pkg/$(release_of "$pkg")" >&2)
    local dir
    dir="$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    mv "$dir" "$src/$pkg"
    rm -rf "$tmp"
  fi
  echo "$src/$pkg"
}

# Configure checks run their test programs with plain node: emcmake's default adds a flag newer node
# versions refuse, and every size check then fails.
# Configures, builds and installs a CMake project into the prefix: cmake_lib NAME SOURCE [CMAKE ARGS...]
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  [ -e "$stamps/$name" ] && return 0
  log "building $name"
  local build="$web/libbuild/$name"
  rm -rf "$build" && mkdir -p "$web/libbuild"
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" "$@" >"$build.log" 2>&1 ||
    { tail -n 40 "$build.log"; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -n 40 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 40 "$build.log"; return 1; }
  touch "$stamps/$name"
}

# zlib's CMake project wants the Windows resource file the Debian source leaves out; its sources are few.
build_zlib() {
  [ -e "$stamps/zlib" ] && return 0
  log "building zlib"
  local dir build="$web/libbuild/zlib"
  dir="$(source_dir zlib)"
  rm -rf "$build" && mkdir -p "$build"
  # The sources are compiled from a copy, beside the zconf.h zlib's configure would write on a system with
  # unistd.h and stdarg.h (the source tree's own zconf.h, found first otherwise, is the unconfigured one).
  cp "$dir"/*.c "$dir"/*.h "$build/"
  sed -e 's/#ifdef HAVE_UNISTD_H.*/#if 1/' -e 's/#ifdef HAVE_STDARG_H.*/#if 1/' "$dir/zconf.h.in" >"$build/zconf.h"
  local name
  for name in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
    trees uncompr zutil; do
    emcc -O2 -c "$build/$name.c" -o "$build/$name.o"
  done
  emar rcs "$prefix/lib/libz.a" "$build"/*.o
  cp "$dir/zlib.h" "$build/zconf.h" "$prefix/include/"
  write_pc zlib 1.2.13 -lz
  touch "$stamps/zlib"
}

build_sqlite() {
  [ -e "$stamps/sqlite3" ] && return 0
  log "building sqlite3"
  local dir build="$web/libbuild/sqlite3"
  dir="$(source_dir sqlite3)"
  rm -rf "$build" && mkdir -p "$build"
  # The source tree generates its single-file form with tclsh; the web build compiles that one file.
  (cd "$build" && "$dir/configure" --disable-tcl >"$build.log" 2>&1 && make sqlite3.c >>"$build.log" 2>&1) ||
    { tail -n 40 "$build.log"; return 1; }
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
  write_pc sqlite3 3.40.1 -lsqlite3
  touch "$stamps/sqlite3"
}

# Writes a pkg-config file for a library built without one: write_pc NAME VERSION LIBS [INCLUDE FOLDER]
write_pc() {
  local cflags='-I${prefix}/include'
  if [ -n "${4:-}" ]; then cflags="$cflags -I\${prefix}/include/$4"; fi
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 for the web build
Version: $2
Libs: -L\${prefix}/lib $3
Cflags: $cflags
EOF
}

# libunibreak's sources are a handful of C files (its autotools files would need regenerating).
build_unibreak() {
  [ -e "$stamps/libunibreak" ] && return 0
  log "building libunibreak"
  local dir build="$web/libbuild/libunibreak"
  dir="$(source_dir libunibreak)"
  rm -rf "$build" && mkdir -p "$build"
  # The library's own list (src/Makefile.am); the other *data.c files are included by these.
  local name
  for name in unibreakbase unibreakdef linebreak linebreakdata linebreakdef eastasianwidthdef emojidef \
    graphemebreak wordbreak; do
    emcc -O2 -I"$dir/src" -c "$dir/src/$name.c" -o "$build/$name.o"
  done
  emar rcs "$prefix/lib/libunibreak.a" "$build"/*.o
  cp "$dir"/src/*.h "$prefix/include/"
  write_pc libunibreak 6.1 -lunibreak
  touch "$stamps/libunibreak"
}

# RapidJSON is headers only; the game's CMake finds it through the config file Debian's package installs.
build_rapidjson() {
  [ -e "$stamps/rapidjson-config" ] && return 0
  local dir
  dir="$(source_dir rapidjson)"
  rm -rf "$prefix/include/rapidjson"
  cp -r "$dir/include/rapidjson" "$prefix/include/"
  mkdir -p "$prefix/lib/cmake/RapidJSON"
  echo "set(RAPIDJSON_INCLUDE_DIRS \"$prefix/include\")" >"$prefix/lib/cmake/RapidJSON/RapidJSONConfig.cmake"
  touch "$stamps/rapidjson-config"
}

build_libraries() {
  build_zlib
  cmake_lib libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  cmake_lib freetype "$(source_dir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
  build_sqlite
  cmake_lib tinyxml2 "$(source_dir tinyxml2)" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
  build_rapidjson
  build_unibreak
  cmake_lib SDL2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake_lib SDL2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF
  cmake_lib SDL2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF
  # Text is shaped with HarfBuzz, as Debian's SDL2_ttf does: without it glyph advances, and so the
  # widths of labels, differ from the desktop build's by a pixel here and there.
  cmake_lib harfbuzz "$(source_dir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
  cmake_lib SDL2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=ON
  # The SDL_* libraries install no pkg-config file when cross-compiled.
  local name
  for name in SDL2_image SDL2_mixer SDL2_ttf; do
    write_pc "$name" 2 "-l$name" SDL2
  done
}

build_libraries
[ "${1:-}" = --libs-only ] && exit 0

# The resources come from the native build, which draws them.
native="$root/build/default"
if [ ! -e "$native/Resources/res/file_list.json" ]; then
  log "building the native resources (build/default)"
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$jobs" --target vh_assets
fi

log "building the game"
game="$web/game"
# Warnings in our code are errors here as in CI's desktop build (Emscripten's clang warns where the
# desktop's compiler does not: long is 32 bits wide in a browser); the libraries' own are not ours.
# dpkg-buildflags' hardening is the desktop package's, not a browser's.
emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVH_BUILD_TESTS=OFF -DVH_BUILD_BENCH=OFF \
  -DVH_WARNINGS_AS_ERRORS=ON -DVH_HARDENING=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DVH_RESOURCES_DIR="$native/Resources" >"$web/game.log" 2>&1 ||
  { tail -n 40 "$web/game.log"; exit 1; }
cmake --build "$game" -j "$jobs" --target volleyhold_web
site="$game/site"
for name in index.html index.js index.wasm index.data; do
  cp "$site/$name" "$web/$name"
done
cp "$native/Resources/desktop/volleyhold_128.png" "$web/icon.png"
log "done: $web/index.html (serve it with scripts/web-serve.sh)"
