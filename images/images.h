#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <optional>

#include "plateforme/systeme.h"

// Pictures of img/. A file that cannot be read gives a null picture and one
// line on standard error naming it with the reason: once, and again only
// after the file has been read since. The screen still gets its widgets.

// The recap chart read back, decoded exactly, bounded as a background is:
// only when the file holds `ecrit`, the bytes just written there. A file put
// in its place is refused undecoded, however small or large.
QPixmap lire_image(const QString& chemin, const QByteArray& ecrit);

// A picture kept with the identity of the file it came from. Read again, an
// unchanged file costs one open and one fstat; a changed or replaced one is
// decoded anew, so it shows at once. The old picture is let go before the
// new one is decoded.
struct FondLu {
    QPixmap image;
    std::optional<Empreinte> empreinte;  // of the last regular file read, readable or not
};

struct IconeLue {
    QIcon image;
    std::optional<Empreinte> empreinte;
    int cote_max = 0;  // the largest entry side it was read for: another scale reads it anew
};

// A background, decoded with the fast integer transform: the difference
// does not show there. Of a picture larger than `visible`, only the centred
// part of that size, the part a window of that size can show, is decoded.
// A JPEG of more scans than any encoder writes, or one whose whole-picture
// buffers would pass their bound, is refused undecoded. So is a file larger
// than any picture, and, decoded or not, one that is no JPEG.
void relire_fond(FondLu& fond, const QString& chemin, QSize visible);

// The window icon: its entries up to 64 px times the screen's scale, what
// title and task bars show at most; larger ones only when the file has no
// smaller one. Bounded as lire_ico() says, with a line for each bound passed.
void relire_icone(IconeLue& icone, const QString& chemin, qreal echelle);
