#!/bin/sh
# Installs those of the given Debian packages that are missing, as root or
# through sudo. Does nothing when all are there.
set -eu
manquants=""
for paquet in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed"; then
        manquants="$manquants $paquet"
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
