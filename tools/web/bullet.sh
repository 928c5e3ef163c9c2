#!/usr/bin/env bash
# Builds Bullet for the browser from Debian's source package of bullet, the same version as the
# desktop's libbullet-dev when that is installed. Usage: tools/web/bullet.sh WORK_DIR
# The sources come through a private apt configuration under WORK_DIR/apt (deb-src for the
# machine's own Debian mirror); nothing in /etc is touched. Installs to WORK_DIR/bullet/install
# (static libraries and bullet.pc) and does nothing when that is already there.
set -euo pipefail

work="$(mkdir -p "$1" && cd "$1" && pwd)"
apt_dir="$work/apt"
bullet_dir="$work/bullet"
install_dir="$bullet_dir/install"
stamp="$install_dir/.built"

if [[ -f "$stamp" ]]; then
    exit 0
fi

# The first Debian archive the machine's own apt sources name (deb822 or one-line format).
mirror_uri=""
mirror_suite=""
keyring="/usr/share/keyrings/debian-archive-keyring.gpg"
for sources in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$sources" ]] || continue
    uri="$(awk 'tolower($1)=="uris:" {print $2; exit}' "$sources")"
    suite="$(awk 'tolower($1)=="suites:" {print $2; exit}' "$sources")"
    if [[ -n "$uri" && -n "$suite" && "$uri" != *security* && "$suite" != *security* ]]; then
        mirror_uri="$uri"
        mirror_suite="$suite"
        break
    fi
done
if [[ -z "$mirror_uri" && -f /etc/apt/sources.list ]]; then
    read -r mirror_uri mirror_suite < <(awk '$1=="deb" && $0 !~ /security/ {
        for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i, $(i+1); exit } }' \
        /etc/apt/sources.list) || true
fi
if [[ -z "$mirror_uri" ]]; then
    mirror_uri="http://deb.debian.org/debian"
    mirror_suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
fi

mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
{
    echo "Types: deb deb-src"
    echo "URIs: $mirror_uri"
    echo "Suites: $mirror_suite"
    echo "Components: main"
    if [[ -f "$keyring" ]]; then
        echo "Signed-By: $keyring"
    fi
} >"$apt_dir/sources/debian-src.sources"
apt_options=(-q -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
if [[ "$(id -u)" == "0" ]]; then
    # apt's download user cannot write into a root-owned build folder.
    apt_options+=(-o "APT::Sandbox::User=root")
fi

source_dir="$(find "$bullet_dir/src" -mindepth 1 -maxdepth 1 -type d -name 'bullet-*' 2>/dev/null | head -n 1 || true)"
if [[ -z "$source_dir" ]]; then
    echo "web: fetching Bullet's Debian sources from $mirror_uri $mirror_suite"
    apt-get "${apt_options[@]}" update >"$apt_dir/update.log" 2>&1 ||
        { cat "$apt_dir/update.log" >&2; exit 1; }
    version="$(dpkg-query -W -f='${source:Version}' libbullet-dev 2>/dev/null || true)"
    request="bullet"
    if [[ -n "$version" ]]; then
        request="bullet=$version"
    fi
    rm -rf "$bullet_dir/src"
    mkdir -p "$bullet_dir/src"
    (cd "$bullet_dir/src" && apt-get "${apt_options[@]}" source "$request" >"$apt_dir/source.log" 2>&1) ||
        (cd "$bullet_dir/src" && apt-get "${apt_options[@]}" source bullet >"$apt_dir/source.log" 2>&1) ||
        { cat "$apt_dir/source.log" >&2; exit 1; }
    source_dir="$(find "$bullet_dir/src" -mindepth 1 -maxdepth 1 -type d -name 'bullet-*' | head -n 1)"
fi

echo "web: building Bullet ($(basename "$source_dir")) for WebAssembly"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S "$source_dir" -B "$bullet_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$install_dir" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON >"$bullet_dir/configure.log" 2>&1 ||
    { cat "$bullet_dir/configure.log" >&2; exit 1; }
cmake --build "$bullet_dir/build" -j "$(nproc)" >"$bullet_dir/build.log" 2>&1 ||
    { tail -n 40 "$bullet_dir/build.log" >&2; exit 1; }
cmake --install "$bullet_dir/build" >"$bullet_dir/install.log" 2>&1 ||
    { cat "$bullet_dir/install.log" >&2; exit 1; }
touch "$stamp"
