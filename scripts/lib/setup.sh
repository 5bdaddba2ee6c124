# Shared by scripts/run and scripts/test: installs what the build needs on Debian 12,
# then configures and builds into build/. Quick when everything is in place already.

brevix_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
brevix_build="$brevix_root/build"

# libssl3 and ca-certificates: https weather sites (Qt's TLS backend loads OpenSSL);
# openssl: the weather tests make a throwaway certificate for their https server.
# libturbojpeg0-dev: backgrounds decode straight into the board's own picture.
# postgresql and libqt6sql6-psql: chains run on a database server; the tests start their own.
# iproute2: scripts/test brings up loopback in the tests' own network namespace.
# libxext-dev: the board turns the display off through the X server's DPMS extension.
# libcsv-dev: the admin program reads menu items from spreadsheets' CSV files.
brevix_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libqt6sql6-sqlite libxcb1-dev libxext-dev
    dbus-daemon qt6-base-private-dev
    libssl-dev libssl3 ca-certificates openssl
    libturbojpeg0-dev
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
    postgresql libqt6sql6-psql
    iproute2
    libcsv-dev
)

brevix_install_packages() {
    local missing=()
    local package
    for package in "${brevix_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing Debian packages (${missing[*]}): run this as root, or install sudo." >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# ON or OFF as BREVIX_WERROR asks (CI sets ON), or empty when it is not set.
brevix_wanted_werror() {
    case "${BREVIX_WERROR:-}" in
        "") ;;
        1 | [Oo][Nn] | [Tt][Rr][Uu][Ee] | [Yy][Ee][Ss]) echo ON ;;
        *) echo OFF ;;
    esac
}

brevix_build() {
    local werror cached
    werror="$(brevix_wanted_werror)"
    # A configure that failed half way leaves a cache but no build file: configure again.
    if [ ! -f "$brevix_build/build.ninja" ]; then
        cmake -S "$brevix_root" -B "$brevix_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            ${werror:+-DBREVIX_WERROR="$werror"}
    elif [ -n "$werror" ]; then
        # Unset, the build keeps what it was configured with; set, an existing build follows it.
        cached="$(sed -n 's/^BREVIX_WERROR:BOOL=//p' "$brevix_build/CMakeCache.txt")"
        if [ "$cached" != "$werror" ]; then
            cmake -S "$brevix_root" -B "$brevix_build" -DBREVIX_WERROR="$werror"
        fi
    fi
    cmake --build "$brevix_build"
}

brevix_setup() {
    brevix_install_packages
    brevix_build
}
