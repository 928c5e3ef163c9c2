#!/usr/bin/env bash
# Builds Gorvane for phone browsers (WebAssembly, WebGL2, touch) into build-web/ and serves it.
#   ./web.sh                set everything up, build, serve on http://127.0.0.1:8080/ (Ctrl+C stops)
#   ./web.sh --port N       serve on port N (0 takes any free port)
#   ./web.sh --build-only   set up and build, serve nothing
# Emscripten and Chromium come from Debian (tools/web/packages.txt), Bullet from Debian's source
# package, built here; the build folder is reused between runs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

port=8080
serve=1
while (($# > 0)); do
    case "$1" in
    --build-only) serve=0 ;;
    --port)
        [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || { echo "web: --port needs a number" >&2; exit 2; }
        port="$2"
        shift
        ;;
    --port=*)
        port="${1#--port=}"
        [[ "$port" =~ ^[0-9]+$ ]] || { echo "web: --port needs a number" >&2; exit 2; }
        ;;
    -h | --help)
        sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "web: unknown option '$1' (see --help)" >&2
        exit 2
        ;;
    esac
    shift
done

site="$PWD/build-web"
work="$site/work"
deps="$work/deps"

tools/web/setup.sh
# emcc's optimising link steps load node modules from Debian's folder.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Dependencies: Bullet from Debian's sources, stb and the JSON headers from Debian's packages.
tools/web/bullet.sh "$work"
mkdir -p "$deps/include" "$deps/lib"
ln -sfn /usr/include/stb "$deps/include/stb"
ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
ln -sfn "$work/bullet/install" "$deps/bullet"
if [[ ! -f "$deps/lib/libstb.a" || tools/web/stb.c -nt "$deps/lib/libstb.a" ]]; then
    emcc -O2 -I"$deps/include" -c tools/web/stb.c -o "$deps/lib/stb.o"
    rm -f "$deps/lib/libstb.a"
    emar rcs "$deps/lib/libstb.a" "$deps/lib/stb.o"
fi

# The game, from the same sources and entry point as the desktop's; warnings that only this
# compiler gives are errors here too.
emcmake cmake -S . -B "$work/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGORVANE_TESTS=OFF -DGORVANE_WERROR=ON \
    -DGORVANE_BENCH=OFF -DCMAKE_PROJECT_INCLUDE="$PWD/cmake/Web.cmake" -DGORVANE_WEB_DEPS="$deps" \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work/game" -j "$(nproc)" --target gorvane

# The site: the page, the program, and the content packed for the browser's memory file system.
/usr/share/emscripten/tools/file_packager "$site/gorvane.data" --preload "$PWD/content@/content" \
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf" \
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf" --js-output="$site/content.js" \
    >"$work/pack.log" 2>&1 || { cat "$work/pack.log" >&2; exit 1; }
cp "$work/game/app/gorvane/gorvane.js" "$work/game/app/gorvane/gorvane.wasm" "$site/"
cp tools/web/index.html "$site/index.html"
# The home-screen pieces: the manifest, its icons, and the service worker that keeps the build
# for offline play, stamped with this build's files so a new build replaces the cached one.
cp tools/web/manifest.json "$site/manifest.json"
for size in 180 192 512; do
    cp "tools/install/icons/gorvane-$size.png" "$site/icon-$size.png"
done
stamp="$(cat "$site/index.html" "$site/content.js" "$site/gorvane.data" "$site/gorvane.js" "$site/gorvane.wasm" \
    "$site/manifest.json" | sha256sum | cut -c1-16)"
sed "s/@BUILD@/$stamp/" tools/web/sw.js >"$site/sw.js"
# A default remote configuration, so the page's request for it finds one; a deployment replaces it.
if [[ ! -f "$site/remote_config.json" ]]; then
    cp tools/web/remote_config.json "$site/remote_config.json"
fi

total=0
parts=()
for file in index.html content.js gorvane.data gorvane.js gorvane.wasm sw.js manifest.json; do
    bytes="$(gzip -9 -c "$site/$file" | wc -c)"
    total=$((total + bytes))
    parts+=("$file $((bytes / 1024)) KiB")
done
echo "web: built $site ($((total / 1024)) KiB to download, gzipped: $(IFS=,; echo "${parts[*]}" | sed 's/,/, /g'))"

if ((serve == 0)); then
    exit 0
fi
exec node tools/web/serve.mjs --root "$site" --port "$port"
