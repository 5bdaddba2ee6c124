#!/usr/bin/env bash
# The board against a browser-kiosk player and a native image slideshow, on the same slides, in one run.
# usage: bench/side_by_side.sh INSTALL_FOLDER [SECONDS] [WxH]
# Each player gets its own Xvfb of WxH, all slides at 2 s; prints one line per player from proctree.py
# (whole process tree: CPU seconds, mean and peak PSS) and the ratios board/peer.
# Installs Debian's xvfb, chromium, feh and sqlite3 itself when they are missing (they are the
# benchmark's, never the product's). The board gets a private runtime folder, so a board already
# running elsewhere on the machine does not stop it.
set -u
need=()
for p in xvfb chromium feh sqlite3 python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
inst=$(readlink -f "$1"); secs=${2:-60}; size=${3:-1920x1080}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/sbs.XXXX)
cp -a "$inst" "$work/inst"
sqlite3 "$work/inst/BrevixDB.mdb" "UPDATE BoardSlides SET SlideSpeed='2';"
python3 "$here/slides_to_html.py" "$work/inst" "$work/page.html" >/dev/null

run() { # name display command...
  local name=$1 d=$2; shift 2
  Xvfb "$d" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 & local x=$!
  sleep 1
  local out; out=$(DISPLAY=$d python3 "$here/proctree.py" "$secs" -- "$@")
  kill "$x" 2>/dev/null; wait "$x" 2>/dev/null
  echo "$name $out"
}
mkdir -m 700 "$work/rt"
board=$(XDG_RUNTIME_DIR=$work/rt run board :71 "$work/inst/Board-Brevix")
# The flags keep the browser off the network it would otherwise try at every start.
chrome=$(run chromium :72 chromium --kiosk --no-first-run --no-sandbox --disable-gpu --user-data-dir="$work/chr" \
        --disable-background-networking --disable-component-update --disable-sync --disable-quic \
        --allow-file-access-from-files "file://$work/page.html")
feh=$(run feh :73 feh --fullscreen --slideshow-delay 2 --auto-zoom "$work/inst/backgrounds")
printf '%s\n%s\n%s\n' "$board" "$chrome" "$feh"
val() { sed -n "s/.*$2=\([0-9.]*\).*/\1/p" <<<"$1"; }
python3 - "$(val "$board" cpu_s)" "$(val "$chrome" cpu_s)" "$(val "$feh" cpu_s)" \
          "$(val "$board" pss_mean_mb)" "$(val "$chrome" pss_mean_mb)" "$(val "$feh" pss_mean_mb)" <<'PY'
import sys
b, c, f, bm, cm, fm = map(float, sys.argv[1:])
print("cpu board/chromium=%.3f board/feh=%.2f  pss board/chromium=%.3f board/feh=%.2f" % (b / c, b / f, bm / cm, bm / fm))
PY
rm -rf "$work"
