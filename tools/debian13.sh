#!/bin/sh
# Runs a command (by default `make test`) in this work tree's files, copied
# into a fresh Debian 13 system: a minimal base (debootstrap's minbase) with
# only make added, as a new user's machine would be before the README's
# commands. Needs root, as the package installs already do.
#   tools/debian13.sh [COMMAND...]
#
# The base system and the packages downloaded into it are kept between runs
# in CACHE (default /var/cache/zelk-flechettes/debian13); the base is made
# again once it is a week old. Each run unpacks the base into a new folder
# and throws that folder away afterwards, whatever happened.
#
# Everything runs in a mount and process namespace of its own: the mounts the
# system needs (/proc, /sys, /dev, /dev/pts, /dev/shm, the package cache) and
# every process started inside vanish with it, even when the run is killed,
# so nothing is ever left mounted on the machine.
set -eu
source=$(cd -- "$(dirname -- "$0")/.." && pwd)
cache=${CACHE:-/var/cache/zelk-flechettes/debian13}
base=$cache/base.tar
archives=$cache/archives

[ "$(id -u)" -eq 0 ] || { echo "debian13.sh : il faut être root (chroot, mount)" >&2; exit 1; }
"$source/tools/paquets-manquants.sh" debian13

mkdir -p "$archives/partial"
if [ -z "$(find "$base" -mtime -7 2>/dev/null)" ]; then
    neuve=$(mktemp -d /var/tmp/zelk-debian13-base.XXXXXX)
    debootstrap --variant=minbase trixie "$neuve/racine"
    tar -C "$neuve/racine" -cf "$base.tmp" .
    mv "$base.tmp" "$base"
    rm -rf --one-file-system "$neuve"
fi

racine=$(mktemp -d /var/tmp/zelk-debian13.XXXXXX)
trap 'rm -rf --one-file-system "$racine"' EXIT
tar -C "$racine" -xf "$base"
cp /etc/resolv.conf "$racine/etc/resolv.conf"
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
