#!/bin/sh
# Switches the screen saver and its lock off so that nothing covers the board. Run by the admin
# program; every step is skipped quietly where its tool or desktop is missing, and the script
# never fails.

# "a && b || true" is meant throughout: a step that fails must not end the script.
# shellcheck disable=SC2015

have() { command -v "$1" >/dev/null 2>&1; }

done_list=""
did() { done_list="${done_list:+$done_list, }$1"; }

# Sets a GNOME key only where the schema and the key exist and are not locked.
gset() {
    have gsettings || return 1
    [ "$(gsettings writable "$1" "$2" 2>/dev/null)" = "true" ] || return 1
    gsettings set "$1" "$2" "$3" >/dev/null 2>&1
}

# Sets an Xfce screen saver property, creating it when the saver never wrote it.
xfset() {
    xfconf-query -c xfce4-screensaver -p "$1" -n -t bool -s "$2" >/dev/null 2>&1
}

if [ -n "${DISPLAY:-}" ] && have xset; then
    xset s off >/dev/null 2>&1 && xset s noblank >/dev/null 2>&1 &&
        did "X screen saver off" || true
fi

saver=org.gnome.desktop.screensaver
gnome=""
gset "$saver" idle-activation-enabled false && gnome=yes
gset "$saver" lock-enabled false && gnome=yes
[ -n "$gnome" ] && did "GNOME screen saver and lock off" || true

if have xfconf-query && xfconf-query -c xfce4-screensaver -l >/dev/null 2>&1; then
    xfset /saver/enabled false && xfset /lock/enabled false &&
        did "Xfce screen saver and lock off" || true
fi

# Only succeeds when an xscreensaver daemon runs for this display.
have xscreensaver-command && xscreensaver-command -exit >/dev/null 2>&1 &&
    did "xscreensaver stopped" || true

echo "Set-Screen-Saver-To-None: ${done_list:-no screen saver settings found to change}"
exit 0
