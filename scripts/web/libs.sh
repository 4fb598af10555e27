#!/usr/bin/env bash
# Builds the libraries of the browser build with emcc from Debian's source packages, at the
# versions the desktop build links (read from the installed -dev packages), and caches each one
# outside the clone:
#   ${XDG_CACHE_HOME:-~/.cache}/duskhouse-web/<lib>-<version>/{include,lib}
# A library is rebuilt only when its version, the emcc version or its recipe below changes (the
# stamp file records all three), so only a machine's first build takes long.
# Prints the prefixes as CMake -D options on the last line for scripts/web/build.sh.
#
#   scripts/web/libs.sh [--print]      build what is missing; --print only prints the prefixes
# JOBS (default 4) sets the parallel compile jobs; each library's build time goes to stderr.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/duskhouse-web
jobs=${JOBS:-4}
print_only=0
[ "${1:-}" = "--print" ] && print_only=1
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EMCC_SKIP_SANITY_CHECK=1

emcc_version=$(emcc --version 2>/dev/null | head -1 | sed -E 's/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/')
[ -n "$emcc_version" ] || { echo "web libs: emcc not found (scripts/web/install.sh)" >&2; exit 1; }

# The version of a source package: the one the desktop -dev package was built from, else the
# newest the archive offers.
src_version() {  # <source package> <binary -dev package>
  local v
  v=$(dpkg-query -W -f='${source:Version}' "$2" 2>/dev/null || true)
  if [ -z "$v" ]; then
    v=$(apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | head -1)
  fi
  [ -n "$v" ] || { echo "web libs: no version of $1 found (is the deb-src entry there?)" >&2; exit 1; }
  printf '%s' "$v"
}

# Unpacks the Debian source (patches applied) into a fresh folder and prints its path.
fetch_source() {  # <source package> <version> <work dir>
  local work=$3
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -qq "$1=$2" >/dev/null 2>"$work/apt.log") || {
    cat "$work/apt.log" >&2; echo "web libs: apt-get source $1=$2 failed" >&2; exit 1; }
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Every recipe: configure and build one library into $prefix. $src is the unpacked source,
# $bld a scratch build folder.
cmake_common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

recipe_sdl2() {
  # SDL's own Emscripten backend (video, audio through Web Audio, events); no threads, the
  # game runs everything on the main loop.
  nice emcmake cmake -S "$src" -B "$bld" "${cmake_common[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >/dev/null
  nice cmake --build "$bld" -j"$jobs" >/dev/null
  cmake --install "$bld" >/dev/null
}

recipe_freetype() {
  # TrueType collections only: no compressed fonts, no PNG glyphs, no shaping.
  nice emcmake cmake -S "$src" -B "$bld" "${cmake_common[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE >/dev/null
  nice cmake --build "$bld" -j"$jobs" >/dev/null
  cmake --install "$bld" >/dev/null
}

# The SDL2 add-ons find SDL2 (and FreeType) in the prefixes built before them.
addon_paths() {
  local roots="$1"
  echo "-DCMAKE_PREFIX_PATH=$roots" "-DCMAKE_FIND_ROOT_PATH=$roots"
}

recipe_sdl2_ttf() {
  # Chinese text needs no shaping, so no HarfBuzz.
  # shellcheck disable=SC2046
  nice emcmake cmake -S "$src" -B "$bld" "${cmake_common[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    $(addon_paths "$(prefix_of sdl2);$(prefix_of freetype)") \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF >/dev/null
  nice cmake --build "$bld" -j"$jobs" >/dev/null
  cmake --install "$bld" >/dev/null
}

recipe_sdl2_mixer() {
  # Our sounds are synthesised and played as raw chunks: no decoder at all.
  # shellcheck disable=SC2046
  nice emcmake cmake -S "$src" -B "$bld" "${cmake_common[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    $(addon_paths "$(prefix_of sdl2)") \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF >/dev/null
  nice cmake --build "$bld" -j"$jobs" >/dev/null
  cmake --install "$bld" >/dev/null
}

# Bullet and Recast: only the libraries the game links, headers laid out as Debian does
# (include/bullet, include/recastnavigation) so the game's includes stay the same.
copy_headers() {  # <from> <to>
  mkdir -p "$2"
  (cd "$1" && find . -name '*.h' -exec install -D -m644 {} "$2/{}" \;)
}

recipe_bullet() {
  nice emcmake cmake -S "$src" -B "$bld" "${cmake_common[@]}" \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=OFF >/dev/null
  nice cmake --build "$bld" -j"$jobs" --target LinearMath BulletCollision BulletDynamics >/dev/null
  mkdir -p "$prefix/lib"
  for l in LinearMath BulletCollision BulletDynamics; do
    cp "$(find "$bld" -name "lib$l.a" | head -1)" "$prefix/lib/"
  done
  copy_headers "$src/src" "$prefix/include/bullet"
}

recipe_recast() {
  nice emcmake cmake -S "$src" -B "$bld" "${cmake_common[@]}" \
    -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF >/dev/null
  nice cmake --build "$bld" -j"$jobs" --target Recast Detour DetourCrowd >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include/recastnavigation"
  for l in Recast Detour DetourCrowd; do
    cp "$(find "$bld" -name "lib$l.a" | head -1)" "$prefix/lib/"
    cp "$src/$l/Include/"*.h "$prefix/include/recastnavigation/"
  done
}

# name  source-package  desktop -dev package, in build order.
libs=(
  "sdl2 libsdl2 libsdl2-dev"
  "freetype freetype libfreetype-dev"
  "sdl2_ttf libsdl2-ttf libsdl2-ttf-dev"
  "sdl2_mixer libsdl2-mixer libsdl2-mixer-dev"
  "bullet bullet libbullet-dev"
  "recast recastnavigation librecast-dev"
)

declare -A prefixes
prefix_of() { printf '%s' "${prefixes[$1]}"; }

for entry in "${libs[@]}"; do
  read -r name srcpkg devpkg <<<"$entry"
  version=$(src_version "$srcpkg" "$devpkg")
  prefix="$cache/$name-$version"
  prefixes[$name]=$prefix
  [ $print_only -eq 1 ] && continue
  # The stamp names what built it: the recipe's own text and the compiler.
  want="emcc $emcc_version; $(declare -f "recipe_$name" | sha256sum | cut -c1-16)"
  if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$want" ]; then
    continue
  fi
  start=$SECONDS
  work="$cache/.work/$name"
  src=$(fetch_source "$srcpkg" "$version" "$work")
  bld="$work/build"
  rm -rf "$prefix"
  echo "web libs: building $name $version" >&2
  if ! ( "recipe_$name" ); then
    echo "web libs: $name $version failed to build (rerun with the recipe's output: bash -x $0)" >&2
    exit 1
  fi
  printf '%s' "$want" >"$prefix/.built"
  rm -rf "$work"
  echo "web libs: $name $version built in $((SECONDS - start)) s" >&2
done

printf -- '-DDH_WEB_SDL2=%s -DDH_WEB_FREETYPE=%s -DDH_WEB_SDL2_TTF=%s -DDH_WEB_SDL2_MIXER=%s -DDH_WEB_BULLET=%s -DDH_WEB_RECAST=%s\n' \
  "${prefixes[sdl2]}" "${prefixes[freetype]}" "${prefixes[sdl2_ttf]}" "${prefixes[sdl2_mixer]}" \
  "${prefixes[bullet]}" "${prefixes[recast]}"
