#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Pictures of img/. A missing or broken file gives a null picture and one
// line on standard error naming it: the screen still gets its widgets.
QPixmap lire_image(const QString& chemin);
QIcon lire_icone(const QString& chemin);
