#include "ui/images/balayages_jpeg.h"

#include <QByteArray>
#include <algorithm>

namespace {

constexpr qint64 taille_bloc = 64 * 1024;

// The file's bytes one by one, read by blocks.
class Octets {
public:
    explicit Octets(QIODevice& fichier) : fichier_(fichier) {}

    // The next byte, or -1 at the end of the file.
    int suivant() {
        if (position_ == bloc_.size()) {
            bloc_ = fichier_.read(taille_bloc);
            position_ = 0;
            if (bloc_.isEmpty()) {
                return -1;
            }
        }
        return static_cast<uchar>(bloc_[position_++]);
    }

    void sauter(qint64 nombre) {
        const qint64 dans_le_bloc = std::min(nombre, qint64{bloc_.size() - position_});
        position_ += dans_le_bloc;
        if (nombre > dans_le_bloc) {
            fichier_.skip(nombre - dans_le_bloc);
        }
    }

private:
    QIODevice& fichier_;
    QByteArray bloc_;
    qsizetype position_ = 0;
};

// Markers that stand alone, with no length after them: the file's start and
// end, the restart markers inside a scan's data, and TEM.
bool sans_longueur(int marqueur) {
    return marqueur == 0xD8 || marqueur == 0xD9 || (marqueur >= 0xD0 && marqueur <= 0xD7) || marqueur == 0x01;
}

constexpr int debut_de_balayage = 0xDA;  // SOS
constexpr int fin_d_image = 0xD9;        // EOI

}  // namespace

bool trop_de_balayages(QIODevice& fichier) {
    Octets octets(fichier);
    if (octets.suivant() != 0xFF || octets.suivant() != 0xD8) {
        return false;
    }
    int balayages = 0;
    // Between segments, and in a scan's data, where a 0xFF byte of the data
    // is followed by 0x00 or by a restart marker: only a real marker ends it.
    for (int octet = octets.suivant(); octet >= 0; octet = octets.suivant()) {
        if (octet != 0xFF) {
            continue;
        }
        int marqueur = octets.suivant();
        while (marqueur == 0xFF) {  // fill bytes before a marker
            marqueur = octets.suivant();
        }
        if (marqueur == fin_d_image || marqueur < 0) {
            break;
        }
        if (marqueur == 0x00 || sans_longueur(marqueur)) {
            continue;
        }
        if (marqueur == debut_de_balayage && ++balayages > balayages_jpeg_max) {
            return true;
        }
        const int fort = octets.suivant();
        const int faible = octets.suivant();
        if (faible < 0) {
            break;
        }
        octets.sauter(std::max(0, (fort << 8 | faible) - 2));  // the segment, past its length
    }
    return false;
}
