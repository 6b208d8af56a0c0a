#!/usr/bin/env bash
# Builds SDL2, Bullet and SQLite for the browser with emscripten, from Debian's source packages
# (Debian's patches applied by dpkg-source), and gathers the header-only libraries the game
# uses. Everything lands in one prefix under build/ and each library is built once: a later run
# finds its stamp and does nothing.
#
#   tools/build-web-deps.sh [PREFIX_DIR]     (default build/web-deps)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-build/web-deps}")
PREFIX=$OUT/prefix
SRC=$OUT/src
APT=$OUT/apt
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$SRC" "$APT/lists/partial" "$APT/cache/archives/partial"

log() { echo "web-deps: $*"; }

# Sources come from Debian's archive through a private source list, so the system's own apt
# lists are left alone; apt checks each file against the archive's signed index.
fetch_sources() {
    local need=()
    for pkg in libsdl2 bullet sqlite3; do
        compgen -G "$SRC/${pkg}_*.dsc" >/dev/null || need+=("$pkg")
    done
    [ ${#need[@]} -eq 0 ] && return
    log "fetching Debian sources: ${need[*]}"
    echo 'deb-src http://deb.debian.org/debian bookworm main' >"$APT/src.list"
    local opts=(-o "Dir::Etc::SourceList=$APT/src.list" -o Dir::Etc::SourceParts=/nonexistent
        -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache")
    apt-get "${opts[@]}" -qq update
    (cd "$SRC" && apt-get "${opts[@]}" -qq source --download-only "${need[@]}")
}

# Unpacks (and patches) one source package into $SRC/<name>; echoes the folder.
unpack() {
    local pkg=$1 dir=$SRC/$1
    if [ ! -d "$dir" ]; then
        local dsc
        dsc=$(ls "$SRC/${pkg}"_*.dsc | head -1)
        dpkg-source -x "$dsc" "$dir" >/dev/null
    fi
    echo "$dir"
}

# Runs the build step `name` (the rest of the line) once: its stamp in $OUT marks it done.
once() {
    local name=$1
    shift
    [ -f "$OUT/$name.done" ] && return
    "$@"
    touch "$OUT/$name.done"
    log "$name: done"
}

# Configures the CMake source package `pkg` for the web in $OUT/<name>-build; the rest of the
# line are its options.
configure_for_web() {
    local name=$1 pkg=$2
    shift 2
    emcmake cmake -S "$(unpack "$pkg")" -B "$OUT/$name-build" -DCMAKE_BUILD_TYPE=Release "$@" \
        >"$OUT/$name-configure.log" 2>&1
}

build_sdl2() {
    log "SDL2: configuring (a few minutes: its checks run one after another)"
    configure_for_web sdl2 libsdl2 -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF \
        -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
    cmake --build "$OUT/sdl2-build" -j "$JOBS" >"$OUT/sdl2-build.log" 2>&1
    cmake --install "$OUT/sdl2-build" >>"$OUT/sdl2-build.log" 2>&1
}

build_bullet() {
    log "Bullet: building"
    configure_for_web bullet bullet -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
        -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
        -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=OFF
    cmake --build "$OUT/bullet-build" -j "$JOBS" --target BulletDynamics BulletCollision LinearMath \
        >"$OUT/bullet-build.log" 2>&1
    find "$OUT/bullet-build" -name 'lib*.a' -exec cp {} "$PREFIX/lib/" \;
    # The headers keep their layout under include/bullet, as Debian installs them.
    (cd "$(unpack bullet)/src" && find . -name '*.h' -exec install -D -m 644 {} "$PREFIX/include/bullet/{}" \;)
}

build_sqlite() {
    local dir
    dir=$(unpack sqlite3)
    log "SQLite: making the amalgamation natively, then compiling it for the web"
    mkdir -p "$OUT/sqlite-build"
    (cd "$OUT/sqlite-build" && "$dir/configure" --disable-tcl >"$OUT/sqlite-configure.log" 2>&1 &&
        make -j "$JOBS" sqlite3.c >"$OUT/sqlite-build.log" 2>&1)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$OUT/sqlite-build/sqlite3.c" -o "$OUT/sqlite-build/sqlite3.o"
    emar rcs "$PREFIX/lib/libsqlite3.a" "$OUT/sqlite-build/sqlite3.o"
    cp "$OUT/sqlite-build/sqlite3.h" "$PREFIX/include/"
}

# Header-only libraries are copied from the installed Debian packages: emcc must not see
# /usr/include itself, whose glibc headers clash with the web's C library.
copy_headers() {
    for dir in /usr/include/nlohmann /usr/include/glm /usr/include/stb; do
        [ -d "$dir" ] || { echo "web-deps: $dir is missing (run tools/install-deps.sh)" >&2; exit 1; }
        rm -rf "${PREFIX:?}/include/$(basename "$dir")"
        cp -r "$dir" "$PREFIX/include/"
    done
}

command -v emcmake >/dev/null || { echo "web-deps: emscripten is missing (run tools/install-deps.sh web)" >&2; exit 1; }
fetch_sources
once headers copy_headers
# SDL2's configure is the slow part and runs on one core; the other two build beside it.
once sdl2 build_sdl2 &
sdl=$!
once bullet build_bullet
once sqlite build_sqlite
wait "$sdl"
log "all built in $PREFIX"
