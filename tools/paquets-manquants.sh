#!/bin/sh
# Installs the missing Debian packages of the given groups of
# tools/paquets-debian, as root or through sudo. Does nothing when all are
# there. A group's line for this Debian release ("groupe@12") stands in for
# its plain line, which names today's packages; on testing, "groupe@forky"
# (its code name) does.
#   tools/paquets-manquants.sh GROUPE...
set -eu
liste="$(dirname -- "$0")/paquets-debian"
# Debian's major release, or for testing, which has no number yet, its
# code name (forky); empty elsewhere, which takes the plain lines.
version=$(. /etc/os-release 2>/dev/null && [ "${ID:-}" = debian ] &&
    echo "${VERSION_ID:-${VERSION_CODENAME:-}}") || version=""
paquets=""
for groupe in "$@"; do
    ligne=$(awk -v groupe="$groupe" -v propre="$groupe@$version" '
        $1 == propre { $1 = ""; lignes[1] = $0 }
        $1 == groupe { $1 = ""; lignes[0] = $0 }
        END { if (1 in lignes) print lignes[1]; else if (0 in lignes) print lignes[0]; else exit 1 }' "$liste") ||
        { echo "paquets-manquants.sh : groupe inconnu « $groupe »" >&2; exit 2; }
    paquets="$paquets $ligne"
done

# One query for all: a package dpkg has never heard of is simply absent.
# shellcheck disable=SC2086
installes=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' $paquets 2>/dev/null | awk '$2 == "installed" { print $1 }')
manquants=""
for paquet in $paquets; do
    if ! printf '%s\n' "$installes" | grep -qxF -- "$paquet"; then
        case " $manquants " in
            *" $paquet "*) ;;
            *) manquants="$manquants $paquet" ;;
        esac
    fi
done
[ -z "$manquants" ] && exit 0
echo "Installation des paquets manquants :$manquants"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $manquants
