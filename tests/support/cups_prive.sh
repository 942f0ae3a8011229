#!/bin/sh
# A private CUPS server for the tests, never the system's: its configuration,
# spool, logs and socket live in one folder (under the build folder), and
# only a client given CUPS_SERVER=<folder>/cups.sock reaches it.
#
#   cups_prive.sh start FOLDER        starts it, with the queues below
#   cups_prive.sh stop FOLDER         stops it (by its process id)
#   cups_prive.sh file FOLDER NAME OUTPUT [A4|Letter]
#                                     adds a queue writing PostScript to OUTPUT
#
# Every queue takes the PPD of a common inkjet, whose sheet has margins the
# printer cannot reach (A4 "18 36 577 806", Letter "18 36 594 756", in
# points). The server starts with two of them: "trovane_jet" (A4 by default)
# and "trovane_lettre" (Letter by default), writing to FOLDER/sorties/NAME.ps.
#
# Without cupsd the start says so and succeeds, so that the other tests still
# run (those that need the server skip); with TROVANE_CUPS_EXIGE=1 it fails.
set -u
action="${1:-}"
dossier="${2:-}"
[ -n "$action" ] && [ -n "$dossier" ] || { echo "usage: $0 start|stop|file FOLDER ..." >&2; exit 2; }
mkdir -p "$dossier"
dossier=$(cd "$dossier" && pwd)
prise="$dossier/cups.sock"
export CUPS_SERVER="$prise"

ppd() {  # ppd FILE DEFAULT_SIZE
    cat > "$1" <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TROVJET.PPD"
*Manufacturer: "Trovane"
*Product: "(Jet d'encre d'essai)"
*ModelName: "Trovane jet d'encre d'essai"
*ShortNickName: "Trovane jet d'encre d'essai"
*NickName: "Trovane jet d'encre d'essai"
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
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: $2
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: $2
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/US Letter: "18 36 594 756"
*DefaultPaperDimension: $2
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
PPD
}

file() {  # file NAME OUTPUT [A4|Letter]
    sortie="$2"
    mkdir -p "$(dirname "$sortie")"
    chmod a+x "$(dirname "$sortie")"
    : > "$sortie"
    chmod 666 "$sortie"
    ppd "$dossier/$1.ppd" "${3:-A4}"
    lpadmin -p "$1" -E -v "file:$sortie" -P "$dossier/$1.ppd" \
        -o pdftops-renderer-default=pdftocairo 2>/dev/null
    # The queue answers once it is listed.
    lpstat -p "$1" >/dev/null 2>&1
}

en_marche() {
    [ -f "$dossier/cupsd.pid" ] && kill -0 "$(cat "$dossier/cupsd.pid")" 2>/dev/null
}

case "$action" in
start)
    if ! command -v cupsd >/dev/null 2>&1 && [ ! -x /usr/sbin/cupsd ]; then
        echo "cupsd introuvable (paquets cups-daemon, cups-client, cups-filters) : les impressions par CUPS ne sont pas essayées" >&2
        [ "${TROVANE_CUPS_EXIGE:-0}" = 1 ] && exit 1
        exit 0
    fi
    PATH="$PATH:/usr/sbin"
    en_marche && "$0" stop "$dossier"
    rm -rf "$dossier/journaux" "$dossier/spool" "$dossier/cache" "$dossier/etat" "$dossier/tmp" "$dossier/sorties" "$dossier/ppd" \
        "$dossier"/*.ppd "$dossier/printers.conf"*
    mkdir -p "$dossier/spool/tmp" "$dossier/cache" "$dossier/etat/certs" "$dossier/journaux" "$dossier/sorties" \
        "$dossier/ppd"
    # The filters run as another user.
    chmod a+x "$dossier" "$dossier/spool"
    chmod 1777 "$dossier/spool/tmp" "$dossier/sorties"
    cat > "$dossier/cupsd.conf" <<CONF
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
    cat > "$dossier/cups-files.conf" <<CONF
ServerRoot $dossier
RequestRoot $dossier/spool
CacheDir $dossier/cache
StateDir $dossier/etat
TempDir $dossier/spool/tmp
AccessLog $dossier/journaux/access_log
ErrorLog $dossier/journaux/error_log
PageLog $dossier/journaux/page_log
SystemGroup root
FileDevice Yes
CONF
    cupsd -f -c "$dossier/cupsd.conf" -s "$dossier/cups-files.conf" >>"$dossier/journaux/cupsd.out" 2>&1 &
    echo $! > "$dossier/cupsd.pid"
    # Ready once it answers (ten seconds at most).
    i=0
    until lpstat -r >/dev/null 2>&1; do
        i=$((i + 1))
        if [ "$i" -gt 100 ] || ! en_marche; then
            echo "Le serveur CUPS privé n'a pas démarré (voir $dossier/journaux)" >&2
            "$0" stop "$dossier"
            [ "${TROVANE_CUPS_EXIGE:-0}" = 1 ] && exit 1
            exit 0
        fi
        sleep 0.1
    done
    file trovane_jet "$dossier/sorties/trovane_jet.ps" A4
    file trovane_lettre "$dossier/sorties/trovane_lettre.ps" Letter
    echo "Serveur CUPS privé : CUPS_SERVER=$prise"
    ;;
stop)
    if en_marche; then
        pid=$(cat "$dossier/cupsd.pid")
        kill "$pid" 2>/dev/null
        i=0
        while kill -0 "$pid" 2>/dev/null && [ "$i" -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
        kill -9 "$pid" 2>/dev/null
    fi
    rm -f "$dossier/cupsd.pid" "$prise"
    ;;
file)
    shift 2
    [ "$#" -ge 2 ] || { echo "usage: $0 file FOLDER NAME OUTPUT [A4|Letter]" >&2; exit 2; }
    PATH="$PATH:/usr/sbin"
    file "$@"
    ;;
*)
    echo "usage: $0 start|stop|file FOLDER ..." >&2; exit 2 ;;
esac
