#!/usr/bin/env bash
# Makes the Debian package from this build's programs, checks its control fields and contents,
# unpacks it into a scratch root and draws the sample slides with the packaged render tool from
# a fresh data folder. Usage: tst_package.sh SOURCE BUILD VERSION
set -euo pipefail
source_dir="$1" build="$2" version="$3"

for tool in dpkg dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIP: $tool is missing: install Debian's dpkg-dev (scripts/package does)."
        exit 77
    fi
done
source "$source_dir/scripts/lib/package.sh"
source "$source_dir/scripts/lib/isolation.sh"
# The sample slides show the temperature: the programs run where a weather site is unreachable
# at once (scripts/test's own namespace, or one made here), not on the internet.
[ -n "${BREVIX_TEST_ISOLATED:-}" ] || brevix_isolation_pick
offline() { "${brevix_isolation[@]}" "$@"; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

deb="$(brevix_package_make "$build" "$scratch/make" | tail -n 1)"
arch="$(dpkg --print-architecture)"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = brevix ] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version"-[0-9]* ]] || fail "Version: $(field Version)"
[ "$(basename "$deb")" = "brevix_$(field Version)_${arch}.deb" ] || fail "package file $deb"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Recommends)" = libqt6sql6-psql ] || fail "Recommends: $(field Recommends)"
# Computed from the programs' libraries, plus the SQLite driver they load as a plugin.
for needed in libqt6core6 libqt6widgets6 libturbojpeg0 libc6 libqt6sql6-sqlite; do
    [[ "$(field Depends)" =~ (^|, )$needed( |,|$) ]] || fail "Depends lacks $needed: $(field Depends)"
done

# Mode and path of each thing the package must hold, as dpkg-deb lists them.
contents="$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6, $7, $8 }')"
while read -r mode path; do
    grep -q -- "^$mode root/root ./$path\( \|$\)" <<< "$contents" || fail "no $mode $path"
done << 'TABLE'
-rwxr-xr-x usr/lib/brevix/Board-Brevix
-rwxr-xr-x usr/lib/brevix/Admin-Brevix
-rwxr-xr-x usr/lib/brevix/brevix-render
-rwxr-xr-x usr/lib/brevix/PowerSettings-ALLAlwaysOn.sh
-rwxr-xr-x usr/lib/brevix/Set-Screen-Saver-To-None.sh
-rw-r--r-- usr/lib/brevix/brevix-board.service
-rw-r--r-- usr/lib/brevix/brevix-board.desktop
lrwxrwxrwx usr/bin/Board-Brevix -> ../lib/brevix/Board-Brevix
lrwxrwxrwx usr/bin/Admin-Brevix -> ../lib/brevix/Admin-Brevix
lrwxrwxrwx usr/bin/brevix-render -> ../lib/brevix/brevix-render
-rw-r--r-- usr/share/brevix/sample/BrevixDB.mdb
-rw-r--r-- usr/share/brevix/sample/DefaultBoard.jpg
drwxr-xr-x usr/share/brevix/sample/backgrounds/
-rw-r--r-- usr/lib/systemd/user/brevix-board.service
-rw-r--r-- usr/share/applications/brevix-admin.desktop
-rw-r--r-- usr/share/applications/brevix-board.desktop
-rw-r--r-- usr/share/icons/hicolor/scalable/apps/brevix-admin.svg
-rw-r--r-- usr/share/icons/hicolor/scalable/apps/brevix-board.svg
-rw-r--r-- usr/share/man/man1/Board-Brevix.1.gz
-rw-r--r-- usr/share/man/man1/Admin-Brevix.1.gz
-rw-r--r-- usr/share/man/man1/brevix-render.1.gz
-rw-r--r-- usr/share/doc/brevix/copyright
-rw-r--r-- usr/share/doc/brevix/changelog.Debian.gz
TABLE
# The programs' folder holds no data: a database there would be taken for the user's.
if grep -q '/usr/lib/brevix/BrevixDB.mdb' <<< "$contents"; then
    fail "a database beside the packaged programs"
fi

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
grep -qx 'ExecStart=/usr/lib/brevix/Board-Brevix' "$root/usr/lib/systemd/user/brevix-board.service" ||
    fail "the packaged unit does not start the packaged board"
for entry in "$root"/usr/share/applications/*.desktop; do
    command="$(sed -n 's/^Exec=//p' "$entry")"
    [ -L "$root/usr/bin/$command" ] || fail "$(basename "$entry") runs $command, not on the path"
done

# A user who never ran Brevix: the first start lays the data folder out from the sample.
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
offline "$root/usr/bin/Admin-Brevix" --export-items "$scratch/items.csv" ||
    fail "the packaged admin program ended with $? on a fresh data folder"
offline "$root/usr/bin/brevix-render" "$XDG_DATA_HOME/brevix" "$scratch/packaged" --all > /dev/null ||
    fail "the packaged render tool ended with $? on the fresh data folder"
offline "$build/bin/brevix-render" "$build/bin" "$scratch/built" --all > /dev/null
drawn="$(ls "$scratch/packaged" 2> /dev/null || true)"
[ -n "$drawn" ] && [ "$drawn" = "$(ls "$scratch/built")" ] ||
    fail "the packaged sample's slides are not the build's: '$drawn'"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: $(basename "$deb")"
