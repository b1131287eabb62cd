#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What the picture targets share: a headless application, which a pixmap
// needs, the decoders' warnings silenced, and the input as the game meets
// it, a device or a file of img/.

// Once, before the first input.
void preparer_essais_images();

// The input as a read-only device, over its bytes.
class EssaiEnMemoire {
public:
    EssaiEnMemoire(const std::uint8_t* donnees, std::size_t taille);
    QIODevice& appareil() { return tampon_; }

private:
    QByteArray octets_;
    QBuffer tampon_;
};

// The input written as img/`nom` in a folder of the run's own: its path.
QString ecrire_essai(const QString& nom, const std::uint8_t* donnees, std::size_t taille);
