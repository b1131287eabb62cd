#include "images/marqueurs_jpeg.h"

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

    // The next `nombre` bytes, fewer at the end of the file.
    QByteArray lire(qint64 nombre) {
        QByteArray octets;
        for (int octet = 0; octets.size() < nombre && (octet = suivant()) >= 0;) {
            octets.append(static_cast<char>(octet));
        }
        return octets;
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
// end, the restart markers inside a scan's data, and every marker below
// 0xC0 (TEM and the reserved ones), which libjpeg refuses between segments
// and skips, lengthless, inside a scan's data when it looks for a restart
// marker. Taking them to carry a length would skip the scans that follow.
bool sans_longueur(int marqueur) { return marqueur < 0xC0 || (marqueur >= 0xD0 && marqueur <= 0xD9); }

// SOF0 to SOF15, without DHT, JPG and DAC, which share their range.
bool debut_de_trame(int marqueur) {
    return marqueur >= 0xC0 && marqueur <= 0xCF && marqueur != 0xC4 && marqueur != 0xC8 && marqueur != 0xCC;
}
bool trame_progressive(int marqueur) { return (marqueur & 0x03) == 2; }  // SOF2, SOF6, SOF10, SOF14

// The byte at `i` of a segment, 0 past its end.
int octet_de(const QByteArray& segment, qsizetype i) { return i < segment.size() ? static_cast<uchar>(segment[i]) : 0; }

// The samples of a frame header (after its length): each component's
// share of the picture's width and height, by its sampling factors.
qint64 echantillons_de_trame(const QByteArray& trame) {
    const auto octet = [&trame](qsizetype i) { return octet_de(trame, i); };
    const qint64 hauteur = octet(1) << 8 | octet(2);
    const qint64 largeur = octet(3) << 8 | octet(4);
    const int composantes = octet(5);
    int h_max = 1;
    int v_max = 1;
    for (int c = 0; c < composantes; ++c) {
        h_max = std::max(h_max, octet(7 + 3 * c) >> 4);
        v_max = std::max(v_max, octet(7 + 3 * c) & 0x0F);
    }
    qint64 echantillons = 0;
    for (int c = 0; c < composantes; ++c) {
        const int h = octet(7 + 3 * c) >> 4;
        const int v = octet(7 + 3 * c) & 0x0F;
        echantillons += (largeur * h + h_max - 1) / h_max * ((hauteur * v + v_max - 1) / v_max);
    }
    return echantillons;
}

constexpr int debut_de_balayage = 0xDA;  // SOS
constexpr int fin_d_image = 0xD9;        // EOI

}  // namespace

MarqueursJpeg lire_marqueurs_jpeg(QIODevice& fichier) {
    MarqueursJpeg marqueurs;
    // Of the frame read last, until its first scan says how it is decoded.
    int composantes = 0;
    qint64 echantillons = 0;
    bool premier_balayage_attendu = false;
    const auto tamponner = [&] {
        marqueurs.tamponnee = true;
        marqueurs.echantillons = std::max(marqueurs.echantillons, echantillons);
    };
    Octets octets(fichier);
    if (octets.suivant() != 0xFF || octets.suivant() != 0xD8) {
        return marqueurs;
    }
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
        if (sans_longueur(marqueur)) {
            continue;
        }
        if (marqueur == debut_de_balayage && ++marqueurs.balayages > balayages_jpeg_max) {
            break;
        }
        const int fort = octets.suivant();
        const int faible = octets.suivant();
        if (faible < 0) {
            break;
        }
        const int longueur = std::max(0, (fort << 8 | faible) - 2);  // the segment, past its length
        if (debut_de_trame(marqueur)) {
            const QByteArray trame = octets.lire(longueur);
            composantes = octet_de(trame, 5);
            echantillons = echantillons_de_trame(trame);
            premier_balayage_attendu = !trame_progressive(marqueur);
            if (trame_progressive(marqueur)) {
                marqueurs.progressif = true;
                tamponner();
            }
        } else if (marqueur == debut_de_balayage && premier_balayage_attendu) {
            // Its first byte: how many components the scan holds.
            const QByteArray balayage = octets.lire(std::min(longueur, 1));
            octets.sauter(longueur - balayage.size());
            premier_balayage_attendu = false;
            if (octet_de(balayage, 0) < composantes) {
                tamponner();
            }
        } else {
            octets.sauter(longueur);
        }
    }
    return marqueurs;
}
