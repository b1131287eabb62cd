#include "images/gonflement_png.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <optional>
#include <zlib.h>

namespace {

constexpr qint64 taille_signature = 8;
constexpr qint64 taille_debut_bloc = 8;  // length and type of a chunk
constexpr qint64 taille_crc = 4;
constexpr qint64 taille_ihdr = 13;
constexpr qint64 taille_morceau = 64 * 1024;

// A row of raw PNG data is a filter byte and at most 8 bytes a pixel
// (16-bit RGBA, the widest format); interlacing adds a filter byte to each
// row of its seven passes, less than doubling that. Twice the widest rows
// never refuses a true picture, and bounds what a crafted one costs to
// about 1 MiB of inflating for the largest entry kept, 256 px. A header
// claiming 2^32 px both ways would pass 64 bits: the bound then has no end.
qint64 gonflement_max(quint32 largeur, quint32 hauteur) {
    qint64 borne = 0;
    if (__builtin_mul_overflow(2 * qint64{hauteur}, 1 + 8 * qint64{largeur}, &borne)) {
        return std::numeric_limits<qint64>::max();
    }
    return borne;
}

// The picture's data inflated into a scratch block, only to count it, and
// no further than the bound.
class Inflation {
public:
    explicit Inflation(qint64 borne) : borne_(borne), pret_(inflateInit(&flux_) == Z_OK), ok_(pret_) {}
    ~Inflation() {
        if (pret_) {
            inflateEnd(&flux_);
        }
    }
    Inflation(const Inflation&) = delete;
    Inflation& operator=(const Inflation&) = delete;

    // False once the stream has ended, is damaged or has passed the bound.
    bool ajouter(const QByteArray& donnees) {
        flux_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(donnees.constData()));
        flux_.avail_in = static_cast<uInt>(donnees.size());
        while (ok_ && flux_.avail_in > 0 && !depassee()) {
            flux_.next_out = brouillon_.data();
            flux_.avail_out = static_cast<uInt>(brouillon_.size());
            const int etat = inflate(&flux_, Z_NO_FLUSH);
            ok_ = etat == Z_OK;
            if (etat == Z_BUF_ERROR) {  // no progress possible: wants more input
                ok_ = true;
                break;
            }
        }
        return ok_ && !depassee();
    }
    bool depassee() const { return static_cast<qint64>(flux_.total_out) > borne_; }

private:
    qint64 borne_;
    z_stream flux_{};
    bool pret_;  // the stream was set up: it has to be freed, however it ended
    bool ok_;    // set up, neither ended nor damaged
    // Written by zlib before it is read, and only counted: left unfilled.
    std::array<Bytef, taille_morceau> brouillon_;
};

// The chunks that make a picture's pixels, which libpng reads at a size
// bounded by the picture itself.
bool fait_les_pixels(const QByteArray& type) {
    for (const char* garde : {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}) {
        if (type == garde) {
            return true;
        }
    }
    return false;
}

}  // namespace

PngBorne lire_png_borne(QIODevice& fichier, qint64 debut) {
    PngBorne png;
    if (!fichier.seek(debut)) {
        return png;
    }
    png.octets = fichier.read(taille_signature);
    std::optional<Inflation> inflation;  // from an IHDR, which comes first
    bool suivie = true;                  // the data so far inflates whole, within its bound
    for (QByteArray type; type != "IEND";) {
        const QByteArray entete = fichier.read(taille_debut_bloc);
        if (entete.size() != taille_debut_bloc) {
            break;
        }
        const qint64 longueur = qFromBigEndian<quint32>(entete.constData());
        type = entete.mid(4);
        if (!fait_les_pixels(type)) {
            fichier.skip(longueur + taille_crc);
            continue;
        }
        png.octets += entete;
        // By blocks: a length claimed past the end of the file costs no
        // more than the file.
        for (qint64 reste = longueur; reste > 0;) {
            const QByteArray morceau = fichier.read(std::min(reste, taille_morceau));
            if (morceau.isEmpty()) {
                return png;
            }
            png.octets += morceau;
            reste -= morceau.size();
            if (type == "IDAT" && inflation && suivie) {
                suivie = inflation->ajouter(morceau);
                if (inflation->depassee()) {
                    png.trop_gonfle = true;
                    return png;
                }
            }
        }
        if (type == "IHDR" && longueur == taille_ihdr) {
            const char* ihdr = png.octets.constData() + png.octets.size() - taille_ihdr;
            inflation.emplace(gonflement_max(qFromBigEndian<quint32>(ihdr), qFromBigEndian<quint32>(ihdr + 4)));
            suivie = true;
        }
        png.octets += fichier.read(taille_crc);
    }
    return png;
}
