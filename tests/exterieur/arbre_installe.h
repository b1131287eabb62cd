#pragma once

#include <QString>

#include "commande_externe.h"

// The build tree as `cmake --install` lays it under a prefix: GNUInstallDirs'
// folders, as this build was configured with.
namespace installe {

inline const QString identifiant = QStringLiteral("fr.zelk.flechettes");
inline const QString lanceur = QStringLiteral(ZELK_BINDIR "/zelk-flechettes");
inline const QString jeu = QStringLiteral(ZELK_LIBEXECDIR "/zelk-flechettes/zelk-flechettes");
inline const QString images = QStringLiteral(ZELK_DATADIR "/zelk-flechettes/img");
inline const QString entree_menu =
    QStringLiteral(ZELK_DATADIR "/applications/") + identifiant + QStringLiteral(".desktop");
inline const QString metadonnees =
    QStringLiteral(ZELK_DATADIR "/metainfo/") + identifiant + QStringLiteral(".metainfo.xml");

// Installs this build under `prefixe`.
inline ResultatCommande installer(const QString& prefixe) {
    return executer(QStringLiteral(ZELK_CMAKE),
                    {QStringLiteral("--install"), QStringLiteral(ZELK_BUILD_DIR), QStringLiteral("--prefix"), prefixe});
}

}  // namespace installe
