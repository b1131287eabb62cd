#!/bin/sh
# Times the development loop beside a fixed reference, as
# docs/developpement.md gives the figures: compiling one file that includes
# <QtWidgets> (with the developers' flags), `make test` in a fresh clone of this checkout's HEAD
# (its packages already installed), then `make test` again once one source
# file of ui/ has changed. The reference is timed before and after each
# run, and each run is given in references too, so that figures taken on
# machines of other speeds or loads compare.
#   tools/mesurer-boucle.sh [FOLDER]    (the clone goes in FOLDER/zelk; default a new temporary folder)
set -eu
source=$(cd -- "$(dirname -- "$0")/.." && pwd)
clone=${1:-$(mktemp -d)}/zelk
qt=/usr/include/$(gcc -print-multiarch)/qt6

maintenant() { date +%s.%N; }
duree() { awk -v debut="$1" -v fin="$2" 'BEGIN { printf "%.1f", fin - debut }'; }

reference() {
    debut=$(maintenant)
    printf '#include <QtWidgets>\n' |
        g++ -std=c++20 -O2 -g -fPIC -I"$qt" -I"$qt/QtCore" -I"$qt/QtGui" -I"$qt/QtWidgets" -x c++ -c - -o /dev/null
    duree "$debut" "$(maintenant)"
}

# make test in the clone, its log beside it; prints its seconds, then the
# reference's mean around it, then their ratio.
mesurer() {
    avant=$(reference)
    debut=$(maintenant)
    make -C "$clone" test >"$clone.$1.log" 2>&1 || { echo "make test a échoué : $clone.$1.log" >&2; exit 1; }
    secondes=$(duree "$debut" "$(maintenant)")
    apres=$(reference)
    awk -v nom="$1" -v s="$secondes" -v a="$avant" -v b="$apres" \
        'BEGIN { r = (a + b) / 2; printf "%-28s %7.1f s   reference %4.1f s   %6.1f references\n", nom, s, r, s / r }'
}

rm -rf -- "$clone"
git clone -q -- "$source" "$clone"
mesurer "make test, fresh clone"
touch -- "$clone/ui/styles.cpp"
mesurer "make test, one file changed"
