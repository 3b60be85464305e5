#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer,
# freetype, Box2D) with emscripten from Debian's source packages, the same versions as the
# native -dev packages, and GoogleTest (for the tests under node) from the source Debian's
# googletest package ships, into a cache folder outside the source tree. A prefix is keyed by those
# versions, the emscripten version and this script, so it is built once and reused until one
# of them changes. Prints the prefix on its last line.
#   tools/web/build-libs.sh [JOBS]
set -euo pipefail
jobs="${1:-$(nproc)}"
cache="${EIGHTFOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/eightfold-web}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emcc's node needs Debian's acorn

# The source package behind each native -dev package, at the installed version.
devs=(libsdl2-dev libfreetype-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev)
sources=()
for d in "${devs[@]}"; do
  sources+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "$d")")
done
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
emcc_version="$(emcc --version)"
key="$( { printf '%s\n' "${sources[@]}" "googletest=$gtest_version" "${emcc_version%%$'\n'*}"; cat "$0"; } | sha256sum | cut -c1-16)"
prefix="$cache/libs-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log="$cache/libs-$key.log"
mkdir -p "$cache/src" "$prefix"
echo "building the browser libraries into $prefix (log: $log)" >&2
: > "$log"
start=$SECONDS

# Unpacked source of package=version, with Debian's patches applied.
unpack() { "$(dirname "$0")/../debian-source.sh" "$1" "$cache/src" 2>>"$log"; }

# A CMake project for emscripten in a build folder of its own: configured, then compiled with
# JOBS compilers and installed into the prefix. Its output goes to a log of its own, added to
# the whole log at the end.
folder() { echo "$cache/build/$key/$(basename "$1")"; }
failed() { echo "failed: $(basename "$1"); the end of $2:" >&2; tail -30 "$2" >&2; return 1; }
configure() {
  local src="$1" b
  b="$(folder "$src")"
  shift
  rm -rf "$b"
  mkdir -p "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 || failed "$src" "$b.log"
}
compile_install() {
  local jobs="$1" src="$2" b
  b="$(folder "$src")"
  { cmake --build "$b" -j "$jobs" && cmake --install "$b"; } >>"$b.log" 2>&1 || failed "$src" "$b.log"
  cat "$b.log" >>"$log"
  echo "  $(basename "$src") (done at $((SECONDS - start)) s)" >&2
}
build() {
  local jobs="$1" src="$2"
  shift 2
  configure "$src" "$@" && compile_install "$jobs" "$src"
}

sdl="$(unpack "${sources[0]}")"
freetype="$(unpack "${sources[1]}")"
ttf="$(unpack "${sources[2]}")"
image="$(unpack "${sources[3]}")"
mixer="$(unpack "${sources[4]}")"
box2d="$(unpack "${sources[5]}")"

# SDL's configure runs some three hundred checks one after the other, each a start of emcc: the
# libraries that need nothing else are built meanwhile, with one compiler less, so that JOBS
# still bounds every compiler the script runs.
configure "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF & sdl_pid=$!
meanwhile=$((jobs > 1 ? jobs - 1 : 1))
{
  build "$meanwhile" "$freetype" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE &&
  build "$meanwhile" "$box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF &&
  # The tests catch exceptions, so GoogleTest is built with them.
  build "$meanwhile" /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions
} & rest_pid=$!
status=0
wait "$sdl_pid" || status=1
wait "$rest_pid" || status=1
[ "$status" -eq 0 ] || exit 1
# Then one library at a time, each with all the jobs.
compile_install "$jobs" "$sdl" || exit 1
build "$jobs" "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF || exit 1
# PNG through the built-in decoder and writer; nothing else is read.
build "$jobs" "$image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=OFF || exit 1
# WAV clips only.
build "$jobs" "$mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON || exit 1

# nlohmann-json is headers only: the Debian package's, in a folder of their own.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"
printf '%s\n' "${sources[@]}" "googletest=$gtest_version" > "$prefix/.complete"
echo "libraries built in $((SECONDS - start)) s" >&2
echo "$prefix"
