#!/bin/sh
# Keeps the display and the machine awake so that the board stays on screen: no display power
# saving, no idle dimming, no automatic suspend or hibernation. Run by the admin program; every
# step is skipped quietly where its tool or desktop is missing, and the script never fails.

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

# Sets an Xfce power manager property, creating it when the manager never wrote it.
xfset() {
    xfconf-query -c xfce4-power-manager -p "/xfce4-power-manager/$1" -n -t "$2" -s "$3" \
        >/dev/null 2>&1
}

if [ -n "${DISPLAY:-}" ] && have xset; then
    xset -dpms >/dev/null 2>&1 && xset s off >/dev/null 2>&1 && xset s noblank >/dev/null 2>&1 &&
        did "X display power saving and blanking off" || true
fi

power=org.gnome.settings-daemon.plugins.power
gnome=""
gset "$power" sleep-inactive-ac-type "'nothing'" && gnome=yes
gset "$power" sleep-inactive-battery-type "'nothing'" && gnome=yes
gset "$power" idle-dim false && gnome=yes
[ -n "$gnome" ] && did "GNOME automatic sleep and dimming off" || true
gset org.gnome.desktop.session idle-delay 0 && did "GNOME idle blanking off" || true

if have xfconf-query && xfconf-query -c xfce4-power-manager -l >/dev/null 2>&1; then
    xfset dpms-enabled bool false && xfset blank-on-ac int 0 &&
        xfset dpms-on-ac-sleep int 0 && xfset dpms-on-ac-off int 0 &&
        did "Xfce display power management off" || true
fi

# Masking the sleep targets needs root; without a password-free sudo it is left alone. It only
# means something on a machine started by systemd.
mask_sleep() {
    "$@" systemctl mask sleep.target suspend.target hibernate.target hybrid-sleep.target \
        >/dev/null 2>&1
}
if [ -d /run/systemd/system ] && have systemctl; then
    if [ "$(id -u 2>/dev/null)" = "0" ]; then
        mask_sleep && did "system sleep and hibernation masked" || true
    elif have sudo && sudo -n true >/dev/null 2>&1; then
        mask_sleep sudo -n && did "system sleep and hibernation masked" || true
    fi
fi

echo "PowerSettings-ALLAlwaysOn: ${done_list:-no power saving settings found to change}"
exit 0
