#!/usr/bin/env bash
# The game in a web browser. Installs what is missing (Emscripten, Chromium, Node), builds
# the libraries the game links (SDL2 and its companions, FreeType, JsonCpp, SQLite) from
# Debian's own sources for WebAssembly into a cache folder once, builds the game's assets
# natively and the game itself into build-web/.
#
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build-web/ on 127.0.0.1 (prints the address)
#   scripts/web.sh --test     build, then run the browser test (tests/web/)
#
# GLIMMORA_WEB_CACHE names the library cache (default ~/.cache/glimmora-web); PORT the
# port for --serve (default 8080).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

mode=build
for arg in "$@"; do
  case "$arg" in
    --serve) mode=serve ;;
    --test) mode=test ;;
    -h|--help) sed -n '2,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web: unknown argument $arg (try --help)" >&2; exit 2 ;;
  esac
done

say() { echo "web: $*"; }

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  SUDO=(false)
fi
apt() {
  if [ "${SUDO[*]:-}" = false ]; then
    echo "web: apt-get $1 needs root or sudo, and neither is available" >&2
    exit 1
  fi
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# --- packages ------------------------------------------------------------------------------
# The native build (it draws the art and writes the levels and the database) comes first.
bash "$root/scripts/setup.sh"
# A tool already on PATH is kept (node may come with its own npm from elsewhere).
missing=()
want() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
want emcc emscripten
want chromium chromium
want node nodejs
want npm npm
want dpkg-source dpkg-dev
want xz xz-utils
want tclsh tcl
# The page's files are served precompressed.
want brotli brotli
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  apt update -q
  apt install -y -q --no-install-recommends "${missing[@]}"
fi

# --- Debian's sources ----------------------------------------------------------------------
# apt-get source needs a deb-src entry; one is added for the suites the machine already
# uses, so the sources match the packages. The entry is world-readable: apt run by any
# user reads every list.
add_deb_src() {
  local out=/etc/apt/sources.list.d/glimmora-deb-src
  # An entry an earlier run left readable by root alone is opened up.
  local f
  for f in "$out.sources" "$out.list"; do
    if [ -f "$f" ] && [ "$(stat -c %a "$f")" != 644 ]; then
      "${SUDO[@]}" chmod 0644 "$f"
    fi
  done
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  say "adding deb-src entries for the suites in use"
  local tmp
  tmp="$(mktemp)"
  if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
    for f in /etc/apt/sources.list.d/*.sources; do
      [ "$f" = "$out.sources" ] && continue
      # Only Debian's own archives (their keyring): other vendors ship no sources.
      if grep -q 'debian-archive-keyring' "$f"; then
        sed -E 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
        echo >>"$tmp"
      fi
    done
    if [ -s "$tmp" ]; then
      "${SUDO[@]}" install -m 0644 "$tmp" "$out.sources"
    fi
  fi
  if [ ! -s "$tmp" ] && [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' >"$tmp" || true
    if [ -s "$tmp" ]; then
      "${SUDO[@]}" install -m 0644 "$tmp" "$out.list"
    fi
  fi
  rm -f "$tmp"
}

# True when apt has the index of every deb-src entry (an entry added by hand, or by an
# earlier run that stopped before its update, has none yet).
have_source_lists() {
  local files
  files="$(apt-get indextargets --format '$(FILENAME)' 'Created-By: Sources' 2>/dev/null)" || return 1
  [ -n "$files" ] || return 1
  local f
  while read -r f; do
    compgen -G "$f*" >/dev/null || return 1
  done <<<"$files"
}

ensure_deb_src() {
  add_deb_src
  if ! have_source_lists; then
    say "reading the source lists"
    apt update -q
  fi
}

# Emscripten's JavaScript tools need Debian's node modules (acorn); a node from
# elsewhere does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

cache="${GLIMMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmora-web}"
emver="$(emcc --version | head -1 | sed -E 's/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/')"
prefix="$cache/emscripten-$emver"
src="$cache/src"
mkdir -p "$prefix" "$src" "$cache/build"
jobs="$(nproc)"

# Debian's Emscripten has its system libraries built in a frozen cache under /usr/share;
# a private cache of links to it keeps the lock file where any user may write it.
export EM_CACHE="$cache/emcache"
if [ ! -f "$EM_CACHE/.linked" ]; then
  rm -rf "$EM_CACHE"
  mkdir -p "$EM_CACHE"
  cp -rs /usr/share/emscripten/cache/. "$EM_CACHE/"
  rm -f "$EM_CACHE/cache.lock"
  touch "$EM_CACHE/cache.lock" "$EM_CACHE/.linked"
fi

# Unpacks Debian's source package $1 into $src once; prints the folder.
fetch_source() {
  local name="$1"
  local dir
  dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -1)"
  if [ -z "$dir" ]; then
    # Only the folder goes to standard output: the caller reads it from there.
    ensure_deb_src >&2
    # A mirror may lack the upstream signature a source lists beside its tarball (the
    # signature is not checked here anyway): what did come is unpacked, and
    # dpkg-source still fails on a missing tarball.
    (cd "$src" && { apt-get source -q --download-only "$name" >&2 \
        || echo "web: not every file of $name's source came; unpacking what did" >&2; } \
      && for dsc in "$name"_*.dsc; do dpkg-source -x --no-check "$dsc" >&2; done)
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -1)"
  fi
  [ -n "$dir" ] || { echo "web: no source for $name" >&2; exit 1; }
  echo "$dir"
}

# Configures, builds and installs a CMake project for WebAssembly into $prefix, once
# (CMAKE_SUBDIR names where in the source its CMake build lives, when not at the top).
build_cmake() {
  local name="$1"; shift
  local stamp="$prefix/.built-$name"
  [ -f "$stamp" ] && return
  local dir
  dir="$(fetch_source "$name")${CMAKE_SUBDIR:+/$CMAKE_SUBDIR}"
  say "building $name for WebAssembly"
  local b="$cache/build/$name"
  rm -rf "$b"
  emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$name.log" 2>&1 \
    || { tail -40 "$cache/build/$name.log" >&2; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$cache/build/$name.log" 2>&1 \
    && cmake --install "$b" >>"$cache/build/$name.log" 2>&1 \
    || { tail -40 "$cache/build/$name.log" >&2; exit 1; }
  touch "$stamp"
}

build_sqlite() {
  local stamp="$prefix/.built-sqlite3"
  [ -f "$stamp" ] && return
  local dir
  dir="$(fetch_source sqlite3)"
  say "building sqlite3 for WebAssembly"
  local b="$cache/build/sqlite3"
  rm -rf "$b"
  mkdir -p "$b" "$prefix/include" "$prefix/lib"
  local amalgamation="$dir/sqlite3.c"
  if [ ! -f "$amalgamation" ]; then
    # The source tree makes its single-file form with a native build step first.
    (cd "$b" && "$dir/configure" >"$b.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$b.log" 2>&1) \
      || { tail -40 "$b.log" >&2; exit 1; }
    amalgamation="$b/sqlite3.c"
  fi
  emcc -O2 -c "$amalgamation" -o "$b/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$(dirname "$amalgamation")/sqlite3.h" "$prefix/include/"
  touch "$stamp"
}

build_libraries() {
  build_cmake libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  build_cmake freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_cmake libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  build_cmake libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
  # The music streams through libmpg123, as in the native build: plain C, no
  # threads, no assembly (WebAssembly takes its generic decoder), and only what the
  # game asks of it (layer III to float samples; SDL resamples), which keeps the
  # program under 100 KB larger for it. Its CMake port
  # calls check_type_size without including it, and that check cannot run its probe
  # here: the sizes are WebAssembly's own (32-bit long, 64-bit off_t).
  echo 'include(CheckTypeSize)' >"$cache/build/mpg123-checks.cmake"
  CMAKE_SUBDIR=ports/cmake build_cmake mpg123 -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF \
    -DNETWORK=OFF -DNO_ICY=ON -DNO_MOREINFO=ON -DNO_EQUALIZER=ON -DNO_LAYER1=ON -DNO_LAYER2=ON \
    -DNO_NTOM=ON -DNO_DOWNSAMPLE=ON -DNO_8BIT=ON -DNO_16BIT=ON -DNO_32BIT=ON -DNO_ID3V2=ON \
    -DNO_STRING=ON -DNO_MESSAGES=ON \
    -DCMAKE_PROJECT_INCLUDE="$cache/build/mpg123-checks.cmake" \
    -DHAVE_SIZEOF_LONG=TRUE -DSIZEOF_LONG=4 -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8
  build_cmake libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  build_cmake libjsoncpp -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
    -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF -DBUILD_OBJECT_LIBS=OFF -DBUILD_STATIC_LIBS=ON
  build_sqlite
}

build_libraries

# --- the game ------------------------------------------------------------------------------
# The art, sound, levels and database come from the native tools.
native="$root/build"
if [ ! -f "$native/build.ninja" ]; then
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIMMORA_BUILD_TESTS=OFF
fi
say "building the game's assets natively in $native"
cmake --build "$native" --target resources desktop_icon glimmora
# The menu's picture, published beside the page for the software centres' entry.
shot="$native/screenshots/menu.png"
if [ ! -f "$shot" ] || [ "$native/glimmora" -nt "$shot" ]; then
  mkdir -p "$native/screenshots"
  scratch="$(mktemp -d)"
  "$native/glimmora" --headless --mute --lang en --seed 1 --frames 120 --data-dir "$scratch" \
    --screenshot "$shot" >"$scratch/log" 2>&1 || { cat "$scratch/log" >&2; rm -rf "$scratch"; exit 1; }
  rm -rf "$scratch"
fi

web="$root/build-web"
if [ ! -f "$web/build.ninja" ]; then
  # The launchers carry the cache and node settings, so that `cmake --build build-web`
  # works by itself too.
  launch="env;EM_CACHE=$EM_CACHE;NODE_PATH=$NODE_PATH"
  emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER_LAUNCHER="$launch" -DCMAKE_CXX_COMPILER_LAUNCHER="$launch" \
    -DCMAKE_CXX_LINKER_LAUNCHER="$launch" \
    -DGLIMMORA_WEB_PREFIX="$prefix" -DGLIMMORA_WEB_RESOURCES="$native/Resources" \
    -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a"
fi
say "building the game for the browser in $web"
cmake --build "$web"
say "built: $(cd "$web" && du -h index.html glimmora.js glimmora.wasm glimmora.data | tr '\t\n' ' ')"
if [ -f "$web/glimmora.data.br" ]; then
  say "sent compressed: $(cd "$web" && du -h glimmora.wasm.br glimmora.data.br | tr '\t\n' ' ')"
fi

case "$mode" in
  serve) exec node "$root/tests/web/server.mjs" "$web" "${PORT:-8080}" ;;
  test) exec bash "$root/tests/web/run.sh" "$web" ;;
esac
