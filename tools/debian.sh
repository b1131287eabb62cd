#!/bin/sh
# Runs a command (by default `make test`) in this work tree's files, copied
# into a fresh system of the Debian release RELEASE (a suite or code name
# that debootstrap knows: trixie, bookworm, testing...): a minimal base
# (debootstrap's minbase) with only make added, as a new user's machine
# would be before the README's commands. Needs root, as the package installs
# already do.
#   tools/debian.sh RELEASE [COMMAND...]
#
# The base system and the packages downloaded into it are kept between runs
# in CACHE (default /var/cache/zelk-flechettes/ and a folder for the release:
# debian13 for trixie, debian12 for bookworm, debian-RELEASE for any other);
# the base is made again once it is a week old. Each run unpacks the base
# into a new folder and throws that folder away afterwards, whatever
# happened.
#
# Everything runs in a mount and process namespace of its own: the mounts the
# system needs (/proc, /sys, /dev, /dev/pts, /dev/shm, the package cache) and
# every process started inside vanish with it, even when the run is killed,
# so nothing is ever left mounted on the machine.
set -eu
source=$(cd -- "$(dirname -- "$0")/.." && pwd)
[ $# -gt 0 ] || { echo "usage : tools/debian.sh RELEASE [COMMANDE...]" >&2; exit 2; }
release=$1
shift
case $release in
    trixie) dossier=debian13 ;;
    bookworm) dossier=debian12 ;;
    *) dossier=debian-$release ;;
esac
cache=${CACHE:-/var/cache/zelk-flechettes/$dossier}
base=$cache/base.tar
archives=$cache/archives

[ "$(id -u)" -eq 0 ] || { echo "debian.sh : il faut être root (chroot, mount)" >&2; exit 1; }
"$source/tools/paquets-manquants.sh" debootstrap

mkdir -p "$archives/partial"
if [ -z "$(find "$base" -mtime -7 2>/dev/null)" ]; then
    neuve=$(mktemp -d /var/tmp/zelk-$dossier-base.XXXXXX)
    debootstrap --variant=minbase "$release" "$neuve/racine"
    tar -C "$neuve/racine" -cf "$base.tmp" .
    mv "$base.tmp" "$base"
    rm -rf --one-file-system "$neuve"
fi

racine=$(mktemp -d /var/tmp/zelk-$dossier.XXXXXX)
trap 'rm -rf --one-file-system "$racine"' EXIT
tar -C "$racine" -xf "$base"
cp /etc/resolv.conf "$racine/etc/resolv.conf"
# A frozen copy of the archive (the one reachable here) keeps Release files
# whose Valid-Until date has passed, and apt refuses them as stale. Told not
# to check that date, apt in this system only, and only for such a release:
# a stable release's Release file carries no Valid-Until.
maintenant=$(date +%s)
for publication in "$racine"/var/lib/apt/lists/*_Release; do
    limite=$(sed -n 's/^Valid-Until: //p' "$publication")
    if [ -n "$limite" ] && [ "$(date -d "$limite" +%s)" -lt "$maintenant" ]; then
        echo 'Acquire::Check-Valid-Until "false";' >"$racine/etc/apt/apt.conf.d/99zelk-archive-figee"
    fi
done
# The files git would commit from this work tree, as a fresh clone has them.
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$source" --null -T - -cf - | (mkdir -p "$racine/root/zelk" && tar -C "$racine/root/zelk" -xf -)

[ $# -gt 0 ] || set -- make test
# The command, quoted once for the shell inside.
commande=$(for mot; do printf "'%s' " "$(printf '%s' "$mot" | sed "s/'/'\\\\''/g")"; done)

unshare --mount --pid --fork --kill-child --propagation private sh -eu -c '
    racine=$1 archives=$2 commande=$3
    mount -t proc proc "$racine/proc"
    mount --rbind /sys "$racine/sys"
    mount --bind /dev "$racine/dev"
    mount --bind /dev/pts "$racine/dev/pts"
    mount -t tmpfs -o mode=1777 shm "$racine/dev/shm"
    mount --bind "$archives" "$racine/var/cache/apt/archives"
    exec chroot "$racine" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        sh -eu -c "apt-get update -qq
                   DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends make >/dev/null
                   cd /root/zelk
                   $commande"
' sh "$racine" "$archives" "$commande" &
enfant=$!
# A signal to this script ends the namespace, and with it everything inside
# (unshare itself ignores INT and TERM while it waits, hence KILL);
# the folder goes only once nothing runs in it any more.
trap 'kill -KILL "$enfant" 2>/dev/null' INT TERM HUP
statut=0
wait "$enfant" || statut=$?
while kill -0 "$enfant" 2>/dev/null; do
    wait "$enfant" || statut=$?
done
exit "$statut"
