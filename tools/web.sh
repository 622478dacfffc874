#!/usr/bin/env bash
# The game in a browser, built with Emscripten against Debian's library sources.
#
#   tools/web.sh build   builds the libraries once (into the cache) and the page into build/web/site
#   tools/web.sh serve   serves build/web/site on 127.0.0.1 and prints the address (PORT=8080 to choose)
#   tools/web.sh test    builds, serves and drives the page in headless Chromium as a phone
#
# The libraries' sources come from Debian's archive through a private apt configuration, so the machine's
# own package setup is left as it was. TESSEL_WEB_CACHE (default ~/.cache/tessel-web) keeps them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${TESSEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessel-web}"
prefix="$cache/prefix"
site="$root/build/web/site"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-8}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

need_packages()
{
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt with its own source list, lists and cache under $cache/apt: only deb-src entries, used for this
# download alone.
apt_private()
{
    local a="$cache/apt"
    mkdir -p "$a/lists/partial" "$a/archives/partial" "$a/sources.list.d"
    if [ ! -f "$a/sources.list" ]; then
        local key=/usr/share/keyrings/debian-archive-keyring.gpg
        {
            echo "deb-src [signed-by=$key] http://deb.debian.org/debian bookworm main"
            echo "deb-src [signed-by=$key] http://deb.debian.org/debian bookworm-updates main"
            echo "deb-src [signed-by=$key] http://deb.debian.org/debian-security bookworm-security main"
        } >"$a/sources.list"
    fi
    apt-get -o Dir::Etc::SourceList="$a/sources.list" -o Dir::Etc::SourceParts="$a/sources.list.d" \
        -o Dir::State::Lists="$a/lists" -o Dir::Cache="$a" -o Dir::Cache::archives="$a/archives" \
        -o APT::Sandbox::User=root "$@"
}

# The source packages, unpacked (with Debian's patches) under $cache/src/<package>.
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz fribidi box2d sqlite3)
fetch_sources()
{
    local fetched="$cache/src/.fetched"
    [ -f "$fetched" ] && return 0
    echo "Fetching the library sources from Debian's archive"
    apt_private update -qq
    rm -rf "$cache/src" "$cache/dl"
    mkdir -p "$cache/src" "$cache/dl"
    (cd "$cache/dl" && apt_private source --download-only -qq "${sources[@]}" >/dev/null)
    for dsc in "$cache"/dl/*.dsc; do
        local name
        name="$(basename "$dsc" | sed 's/_.*//')"
        (cd "$cache/dl" && dpkg-source --no-check -x "$dsc" "$cache/src/$name" >/dev/null)
    done
    touch "$fetched"
}

# Runs one library's build once; its stamp says it is in the prefix.
once()
{
    local name="$1"
    shift
    [ -f "$prefix/.done-$name" ] && return 0
    echo "Building $name with Emscripten (log: $cache/logs/$name.log)"
    mkdir -p "$cache/logs"
    if ! ("$@") >"$cache/logs/$name.log" 2>&1; then
        tail -40 "$cache/logs/$name.log"
        echo "building $name failed" >&2
        exit 1
    fi
    touch "$prefix/.done-$name"
}

cmake_lib()
{
    local name="$1"
    shift
    local b="$cache/obj/$name"
    rm -rf "$b"
    emcmake cmake -S "$cache/src/$name" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
    cmake --build "$b" -j "$jobs"
    cmake --install "$b"
}

build_sdl2()
{
    cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_freetype()
{
    cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_harfbuzz()
{
    cmake_lib harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
        -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
        -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
}
build_fribidi()
{
    local b="$cache/obj/fribidi"
    rm -rf "$b"
    cp -a "$cache/src/fribidi" "$b"
    cd "$b"
    emconfigure ./configure --prefix="$prefix" --disable-shared --enable-static --disable-docs --host=wasm32
    emmake make -j "$jobs" -C lib
    emmake make -C lib install
}
build_box2d()
{
    cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_sqlite()
{
    # The one-file form is generated with the host's compiler and Tcl, then compiled for the web.
    local b="$cache/obj/sqlite3"
    rm -rf "$b"
    mkdir -p "$b" "$prefix/lib" "$prefix/include"
    cd "$b"
    "$cache/src/sqlite3/configure" --disable-tcl >/dev/null
    make sqlite3.c sqlite3.h
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h "$prefix/include/"
}
build_sdl2_image()
{
    cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_GIF=OFF
}
build_sdl2_ttf()
{
    cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
        -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
}
build_sdl2_mixer()
{
    # The game's sounds are WAVE files, which SDL_mixer reads by itself.
    cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
}
# The header-only libraries are taken as Debian installs them.
copy_headers()
{
    mkdir -p "$prefix/include"
    for d in nlohmann glm CLI; do
        rm -rf "${prefix:?}/include/$d"
        cp -a "/usr/include/$d" "$prefix/include/$d"
    done
}

build_deps()
{
    need_packages emscripten dpkg-dev tcl build-essential cmake ninja-build pkg-config nlohmann-json3-dev \
        libglm-dev libcli11-dev debian-archive-keyring
    fetch_sources
    mkdir -p "$prefix"
    once headers copy_headers
    once sdl2 build_sdl2
    once freetype build_freetype
    once harfbuzz build_harfbuzz
    once fribidi build_fribidi
    once box2d build_box2d
    once sqlite build_sqlite
    once sdl2_image build_sdl2_image
    once sdl2_ttf build_sdl2_ttf
    once sdl2_mixer build_sdl2_mixer
}

build_game()
{
    export TESSEL_WEB_PREFIX="$prefix"
    # Emscripten's JavaScript tools need Debian's node modules, which a node from elsewhere does not look in.
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    cd "$root"
    cmake --preset web >/dev/null
    cmake --build --preset web
    rm -rf "$site"
    mkdir -p "$site"
    cp build/web/app/tessel.js build/web/app/tessel.wasm build/web/app/tessel.data "$site/"
    cp tools/web/index.html "$site/index.html"
    echo "The page is in $site"
}

case "${1:-}" in
deps) build_deps ;;
build)
    build_deps
    build_game
    ;;
serve)
    [ -f "$site/index.html" ] || { echo "no page yet: run tools/web.sh build" >&2; exit 1; }
    exec node "$root/tools/web/serve.mjs" "$site" "${PORT:-8080}"
    ;;
test)
    build_deps
    build_game
    need_packages chromium
    # A node from elsewhere brings its own npm; Debian's packages only where there is none.
    command -v node >/dev/null || need_packages nodejs
    command -v npm >/dev/null || need_packages npm
    (cd "$root/tools/web/test" && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --silent; })
    node "$root/tools/web/test/phone.mjs" "$site"
    ;;
*)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
