# Shared by scripts/package and the package test: makes the Debian package from a configured
# and built CMake build folder with Debian's own tools (dpkg-shlibdeps, dpkg-deb).

# Tools the package needs beyond the build's; only scripts/package installs them.
brevix_packaging_packages=(dpkg-dev lintian)

# brevix_package_make BUILD OUTPUT: stages the build's "package" install component in
# OUTPUT/root and writes OUTPUT/brevix_<version>_<arch>.deb, whose path it prints last.
brevix_package_make() {
    local build output root arch depends size control
    build="$(realpath "$1")" || return 1
    mkdir -p "$2" && output="$(realpath "$2")" || return 1
    root="$output/root"
    rm -rf "$root"
    mkdir -p "$root/DEBIAN"
    DESTDIR="$root" cmake --install "$build" --component package --prefix /usr --strip \
        > /dev/null || return 1
    # Folders come out as the umask says; a package's are 0755 whatever it is.
    find "$root" -type d -exec chmod 0755 {} +
    arch="$(dpkg --print-architecture)"
    depends="$(brevix_package_shlibs "$root")" || return 1
    size="$(du -s --block-size=1024 --exclude=DEBIAN "$root" | cut -f1)"
    control="$(< "$build/packaging/control")"
    control="${control//'${Architecture}'/$arch}"
    control="${control//'${Installed-Size}'/$size}"
    control="${control//'${shlibs:Depends}'/$depends}"
    printf '%s\n' "$control" > "$root/DEBIAN/control"
    (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
    chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
    local version
    version="$(sed -n 's/^Version: //p' "$root/DEBIAN/control")"
    local deb="$output/brevix_${version}_${arch}.deb"
    rm -f "$deb"
    dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > /dev/null || return 1
    echo "$deb"
}

# The libraries the programs link, as package dependencies. dpkg-shlibdeps reads the package's
# name from a debian/control, so it runs in a scratch folder that has one.
brevix_package_shlibs() {
    local root="$1" scratch
    scratch="$(mktemp -d)"
    mkdir "$scratch/debian"
    printf 'Source: brevix\n\nPackage: brevix\nArchitecture: any\n' > "$scratch/debian/control"
    local substvars
    substvars="$(cd "$scratch" && dpkg-shlibdeps -O "$root"/usr/lib/brevix/Board-Brevix \
        "$root"/usr/lib/brevix/Admin-Brevix "$root"/usr/lib/brevix/brevix-render)"
    local status=$?
    rm -rf "$scratch"
    [ $status -eq 0 ] || return $status
    sed -n 's/^shlibs:Depends=//p' <<< "$substvars"
}
