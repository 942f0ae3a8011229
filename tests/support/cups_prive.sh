#!/bin/sh
# A private CUPS server for the tests, never the system's: its configuration,
# spool, logs, socket and the queues' output live in one fresh folder of /tmp
# (mktemp -d), which the server's filters can reach whatever the folder of
# the clone (they run as another user: a clone in root's home, mode 700,
# would leave every job waiting). FOLDER (build/cups) holds only the file
# "serveur", which names that folder; the tests find it there.
#
#   cups_prive.sh start FOLDER        starts it, with the queues below
#   cups_prive.sh stop FOLDER         stops it (by its process id) and deletes
#                                     its folder (kept with TROVANE_CUPS_GARDE=1)
#   cups_prive.sh file FOLDER NAME OUTPUT [A4|Letter|A5] [jet|laser|marges|cotes]
#                                     adds a queue writing PostScript to OUTPUT
#   cups_prive.sh dossier FOLDER      names the server's folder
#
# A queue takes the PPD of a common inkjet ("jet"), whose sheet has margins
# the printer cannot reach (A4 "18 36 577 806", Letter "18 36 594 756", in
# points), or of a laser with wide uneven ones ("laser": A4 "14 50 570 800",
# Letter "14 50 587 750"), or of a printer that cannot print within an inch
# of the top and bottom edges ("marges": A4 "18 72 577 770", Letter
# "18 72 594 720"), or of one that also keeps 60 points from the sides
# ("cotes": A4 "60 72 535 770", Letter "60 72 552 720"). The server starts
# with four of them: "trovane_jet" (inkjet, A4 by default), "trovane_lettre"
# (inkjet, Letter by default), "trovane_laser" (laser, A4 by default) and
# "trovane_cotes" (wide sides, A4 by default), writing to
# <server folder>/sorties/NAME.ps.
#
# Without cupsd the start says so and succeeds, so that the other tests still
# run (those that need the server skip); with TROVANE_CUPS_EXIGE=1 it fails.
set -u
action="${1:-}"
dossier="${2:-}"
[ -n "$action" ] && [ -n "$dossier" ] || { echo "usage: $0 start|stop|file|dossier FOLDER ..." >&2; exit 2; }
mkdir -p "$dossier"
fiche="$(cd "$dossier" && pwd)/serveur"
# The server's folder, once started.
serveur=""
[ -f "$fiche" ] && serveur=$(cat "$fiche")
prise="$serveur/cups.sock"
export CUPS_SERVER="$prise"

ppd() {  # ppd FILE DEFAULT_SIZE jet|laser|marges|cotes
    if [ "$3" = cotes ]; then
        modele="Trovane cotes larges d'essai"; zone_a4="60 72 535 770"; zone_lettre="60 72 552 720"
    elif [ "$3" = laser ]; then
        modele="Trovane laser d'essai"; zone_a4="14 50 570 800"; zone_lettre="14 50 587 750"
    elif [ "$3" = marges ]; then
        modele="Trovane marges larges d'essai"; zone_a4="18 72 577 770"; zone_lettre="18 72 594 720"
    else
        modele="Trovane jet d'encre d'essai"; zone_a4="18 36 577 806"; zone_lettre="18 36 594 756"
    fi
    zone_a5=$(echo "$zone_a4" | awk '{ print $1, $2, $3 - 175, $4 - 247 }')  # A5: A4's margins (inkjet "18 36 402 559")
    cat > "$1" <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TROVJET.PPD"
*Manufacturer: "Trovane"
*Product: "($modele)"
*ModelName: "$modele"
*ShortNickName: "$modele"
*NickName: "$modele"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: $2
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: $2
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageRegion A5/A5: "<</PageSize[420 595]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: $2
*ImageableArea A4/A4: "$zone_a4"
*ImageableArea Letter/US Letter: "$zone_lettre"
*ImageableArea A5/A5: "$zone_a5"
*DefaultPaperDimension: $2
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A5/A5: "420 595"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
PPD
}

file() {  # file NAME OUTPUT [A4|Letter] [jet|laser|marges|cotes]
    sortie="$2"
    mkdir -p "$(dirname "$sortie")"
    chmod a+x "$(dirname "$sortie")"
    : > "$sortie"
    chmod 666 "$sortie"
    ppd "$serveur/$1.ppd" "${3:-A4}" "${4:-jet}"
    lpadmin -p "$1" -E -v "file:$sortie" -P "$serveur/$1.ppd" \
        -o pdftops-renderer-default=pdftocairo 2>/dev/null
    # The queue answers once it is listed.
    lpstat -p "$1" >/dev/null 2>&1
}

en_marche() {
    [ -n "$serveur" ] && [ -f "$serveur/cupsd.pid" ] && kill -0 "$(cat "$serveur/cupsd.pid")" 2>/dev/null
}

case "$action" in
start)
    if ! command -v cupsd >/dev/null 2>&1 && [ ! -x /usr/sbin/cupsd ]; then
        echo "cupsd introuvable (paquets cups-daemon, cups-client, cups-filters) : les impressions par CUPS ne sont pas essayées" >&2
        [ "${TROVANE_CUPS_EXIGE:-0}" = 1 ] && exit 1
        exit 0
    fi
    PATH="$PATH:/usr/sbin"
    # A server left by an earlier run goes first, with its folder.
    [ -n "$serveur" ] && "$0" stop "$dossier"
    serveur=$(mktemp -d /tmp/trovane-cups.XXXXXX) || exit 1
    chmod 755 "$serveur"
    echo "$serveur" > "$fiche"
    prise="$serveur/cups.sock"
    export CUPS_SERVER="$prise"
    mkdir -p "$serveur/spool/tmp" "$serveur/cache" "$serveur/etat/certs" "$serveur/journaux" "$serveur/sorties" \
        "$serveur/ppd"
    # The filters run as another user.
    chmod a+x "$serveur/spool"
    chmod 1777 "$serveur/spool/tmp" "$serveur/sorties"
    cat > "$serveur/cupsd.conf" <<CONF
Listen $prise
Browsing No
WebInterface No
LogLevel warn
MaxJobs 0
PreserveJobHistory Yes
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
    cat > "$serveur/cups-files.conf" <<CONF
ServerRoot $serveur
RequestRoot $serveur/spool
CacheDir $serveur/cache
StateDir $serveur/etat
TempDir $serveur/spool/tmp
AccessLog $serveur/journaux/access_log
ErrorLog $serveur/journaux/error_log
PageLog $serveur/journaux/page_log
SystemGroup root
FileDevice Yes
CONF
    cupsd -f -c "$serveur/cupsd.conf" -s "$serveur/cups-files.conf" >>"$serveur/journaux/cupsd.out" 2>&1 &
    echo $! > "$serveur/cupsd.pid"
    # Ready once it answers (ten seconds at most).
    i=0
    until lpstat -r >/dev/null 2>&1; do
        i=$((i + 1))
        if [ "$i" -gt 100 ] || ! en_marche; then
            echo "Le serveur CUPS privé n'a pas démarré (voir $serveur/journaux)" >&2
            "$0" stop "$dossier"
            [ "${TROVANE_CUPS_EXIGE:-0}" = 1 ] && exit 1
            exit 0
        fi
        sleep 0.1
    done
    file trovane_jet "$serveur/sorties/trovane_jet.ps" A4
    file trovane_lettre "$serveur/sorties/trovane_lettre.ps" Letter
    file trovane_laser "$serveur/sorties/trovane_laser.ps" A4 laser
    file trovane_cotes "$serveur/sorties/trovane_cotes.ps" A4 cotes
    echo "Serveur CUPS privé : CUPS_SERVER=$prise"
    ;;
stop)
    if en_marche; then
        pid=$(cat "$serveur/cupsd.pid")
        kill "$pid" 2>/dev/null
        i=0
        while kill -0 "$pid" 2>/dev/null && [ "$i" -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
        kill -9 "$pid" 2>/dev/null
    fi
    rm -f "$fiche"
    # Only a folder this script made; TROVANE_CUPS_GARDE=1 keeps what the
    # queues printed, to look at it.
    case "$serveur" in
    /tmp/trovane-cups.*)
        if [ "${TROVANE_CUPS_GARDE:-0}" = 1 ]; then
            rm -f "$serveur/cupsd.pid" "$prise"
            echo "Ce que les files ont imprimé reste dans $serveur/sorties"
        else
            rm -rf "$serveur"
        fi ;;
    esac
    ;;
file)
    shift 2
    [ "$#" -ge 2 ] || { echo "usage: $0 file FOLDER NAME OUTPUT [A4|Letter] [jet|laser|marges|cotes]" >&2; exit 2; }
    [ -n "$serveur" ] || { echo "Le serveur CUPS privé n'est pas démarré" >&2; exit 1; }
    PATH="$PATH:/usr/sbin"
    file "$@"
    ;;
dossier)
    [ -n "$serveur" ] || exit 1
    echo "$serveur"
    ;;
*)
    echo "usage: $0 start|stop|file|dossier FOLDER ..." >&2; exit 2 ;;
esac
