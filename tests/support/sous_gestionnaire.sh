#!/bin/sh
# Runs a command on the X server of $DISPLAY under a window manager (openbox,
# or the one named by GESTIONNAIRE: fluxbox, icewm), as a desktop has one: it frames
# the windows and tells their frame's size once they are shown. The
# command's status is the script's; it finds the manager's name in
# GESTIONNAIRE_FENETRES.
nom="${GESTIONNAIRE:-openbox}"
pret=$(mktemp -u)
case "$nom" in
    openbox)
        openbox --sm-disable --startup "touch $pret" >/dev/null 2>&1 &
        ;;
    fluxbox)
        # Its own settings in a folder of its own, its toolbar along the
        # bottom edge as it comes.
        reglages=$(mktemp -d)
        HOME="$reglages" fluxbox >/dev/null 2>&1 &
        ;;
    icewm)
        reglages=$(mktemp -d)
        HOME="$reglages" icewm >/dev/null 2>&1 &
        ;;
    *)
        echo "Gestionnaire de fenêtres inconnu : $nom" >&2
        exit 2
        ;;
esac
gestionnaire=$!
# Ready once it has run its start-up command or named itself on the root
# window (a minute at most, on a loaded machine).
i=0
while [ "$i" -lt 600 ]; do
    [ -e "$pret" ] && break
    if [ "$nom" != openbox ] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        break
    fi
    sleep 0.1
    i=$((i + 1))
done
rm -f "$pret"
GESTIONNAIRE_FENETRES="$nom" "$@"
statut=$?
# Asked to end, a manager can hang in its own handler (fluxbox, caught inside
# a request to the server): killed outright after five seconds.
kill "$gestionnaire" 2>/dev/null
( sleep 5; kill -KILL "$gestionnaire" 2>/dev/null ) >/dev/null 2>&1 &
garde=$!
wait "$gestionnaire" 2>/dev/null
kill "$garde" 2>/dev/null
[ -n "${reglages:-}" ] && rm -rf "$reglages"
exit "$statut"
