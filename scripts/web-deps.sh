#!/usr/bin/env bash
# Builds the C and C++ libraries the web build links, for WebAssembly, from Debian's own
# source packages: Debian's emscripten cannot fetch its usual library ports. The sources
# come through a private apt folder (the system's apt setup is left alone) and everything
# lands in one cache folder, each library behind a stamp, so a second run does nothing.
#
#   scripts/web-deps.sh [CACHE]    CACHE defaults to build/web-deps, or GLIMMER_WEB_DEPS;
#                                  a cache elsewhere (outside the clone, to outlive it) is
#                                  linked from build/web-deps, where the web preset looks
set -euo pipefail
cd "$(dirname "$0")/.."

cache=$(realpath -m "${1:-${GLIMMER_WEB_DEPS:-build/web-deps}}")
prefix=$cache/prefix
sources=$cache/src
stamps=$cache/stamps
aptdir=$cache/apt
jobs=${WEB_DEPS_JOBS:-3}
mkdir -p "$prefix" "$sources" "$stamps" "$aptdir/lists/partial"
if [ "$cache" != "$(realpath -m build/web-deps)" ]; then
  mkdir -p build
  if [ -L build/web-deps ] || [ ! -e build/web-deps ]; then
    ln -sfn "$cache" build/web-deps
  else
    echo "web-deps: build/web-deps exists; the web preset will not see $cache" >&2
  fi
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if ! command -v emcmake >/dev/null; then
  echo "Installing emscripten"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends emscripten ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends emscripten; }
fi
# emcc's JavaScript passes need Debian's acorn, which a node from outside Debian's
# packages does not look for.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
for tool in dpkg-source cmake make; do
  command -v "$tool" >/dev/null || { echo "web-deps: $tool is missing" >&2; exit 1; }
done

# The source entries mirror the system's binary ones, read from a folder of our own.
apt_private=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$aptdir"
  -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache")
if [ ! -e "$stamps/apt-lists" ]; then
  cat >"$aptdir/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  mkdir -p "$aptdir/cache/archives/partial"
  apt-get "${apt_private[@]}" update
  touch "$stamps/apt-lists"
fi

# fetch PACKAGE: unpacks Debian's source package once; prints its folder.
fetch() {
  local pkg=$1 dir
  if [ ! -e "$stamps/src-$pkg" ]; then
    rm -rf "${sources:?}/$pkg"
    mkdir -p "$sources/$pkg"
    (cd "$sources/$pkg" && apt-get "${apt_private[@]}" source --download-only "$pkg" >&2 &&
      dpkg-source --no-check -x ./*.dsc >&2)
    touch "$stamps/src-$pkg"
  fi
  dir=$(find "$sources/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$dir" ] || { echo "web-deps: no source folder for $pkg" >&2; exit 1; }
  echo "$dir"
}

# cmake_lib NAME PACKAGE [CMAKE OPTIONS...]: configures, builds and installs one library.
cmake_lib() {
  local name=$1 pkg=$2
  shift 2
  [ -e "$stamps/$name" ] && return 0
  local src started
  src=$(fetch "$pkg")
  started=$(date +%s)
  echo "== $name from $(basename "$src")"
  rm -rf "$cache/trees/$name"
  emcmake cmake -S "$src" -B "$cache/trees/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/log-$name.log"
  cmake --build "$cache/trees/$name" -j "$jobs" >>"$cache/log-$name.log"
  cmake --install "$cache/trees/$name" >>"$cache/log-$name.log"
  echo "$(basename "$src")" >"$stamps/$name"
  echo "   $(($(date +%s) - started)) s"
}

# configure_lib NAME PACKAGE [CONFIGURE OPTIONS...]: the same for a library built with its
# configure script, in a copy of its sources (zlib's only builds inside them).
configure_lib() {
  local name=$1 pkg=$2
  shift 2
  [ -e "$stamps/$name" ] && return 0
  local src started
  src=$(fetch "$pkg")
  started=$(date +%s)
  echo "== $name from $(basename "$src")"
  rm -rf "$cache/trees/$name"
  mkdir -p "$cache/trees"
  cp -a "$src" "$cache/trees/$name"
  (cd "$cache/trees/$name" && emconfigure ./configure --prefix="$prefix" "$@" &&
    emmake make -j "$jobs" && emmake make install) >"$cache/log-$name.log" 2>&1
  echo "$(basename "$src")" >"$stamps/$name"
  echo "   $(($(date +%s) - started)) s"
}

# zlib's CMake file names Windows resources that Debian's sources leave out.
configure_lib zlib zlib --static
cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_ROOT="$prefix"
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF
cmake_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
# The SDL2 add-ons name their static targets only by their static names: the plain names
# too, as the desktop's packages (and SDL2 itself) have them.
for lib in SDL2_ttf SDL2_image SDL2_mixer; do
  config=$prefix/lib/cmake/$lib/${lib}Config.cmake
  grep -q "add_library($lib::$lib INTERFACE" "$config" && continue
  cat >>"$config" <<EOF

if(TARGET $lib::$lib-static AND NOT TARGET $lib::$lib)
  add_library($lib::$lib INTERFACE IMPORTED)
  set_target_properties($lib::$lib PROPERTIES INTERFACE_LINK_LIBRARIES $lib::$lib-static)
endif()
EOF
done
cmake_lib simdjson simdjson -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF
cmake_lib fmt fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_lib nlohmann_json nlohmann-json3 -DJSON_BuildTests=OFF
cmake_lib cli11 cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF

# libmd builds with autotools; only its MD5 is used, but the whole library is small.
configure_lib libmd libmd --host=i686-pc-linux-gnu --disable-shared --enable-static

# stb ships as headers; its image decoder is compiled here the way Debian's libstb holds it.
if [ ! -e "$stamps/stb" ]; then
  src=$(fetch libstb)
  mkdir -p "$prefix/include/stb" "$prefix/lib/pkgconfig" "$cache/trees/stb"
  cp "$src"/stb_*.h "$prefix/include/stb/"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb_image.h"\n' >"$cache/trees/stb/stb.c"
  emcc -O2 -I"$prefix/include/stb" -c "$cache/trees/stb/stb.c" -o "$cache/trees/stb/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$cache/trees/stb/stb.o"
  cat >"$prefix/lib/pkgconfig/stb.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: stb
Description: single-file image decoder
Version: $(basename "$src")
Cflags: -I\${includedir}/stb
Libs: -L\${libdir} -lstb
EOF
  echo "$(basename "$src")" >"$stamps/stb"
fi

echo "web libraries in $prefix:"
cat "$stamps"/[a-z]* 2>/dev/null | grep -v '^$' | sort -u | sed 's/^/  /'
