// The README's pictures, taken from the game's real window: an Xvfb the
// size of the window, the game started in a scratch folder with the
// pictures of img/, played by clicks from the main menu to the turn-limit
// screen and back, then to the player's second turn and to the recap.
//   captures <game> <img folder> <output folder>
// writes menu.png, nb_tours.png, partie.png and recap.png in the output
// folder.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "partie_lanceur.h"
#include "reperes.h"
#include "serveur_x.h"

namespace {

// The recap pauses one second before it shows its chart.
constexpr int attente_recap_ms = 2500;
constexpr int attente_ecran_ms = 800;

bool enregistrer(const ServeurX& serveur, const QString& chemin) {
    if (!serveur.capture().save(chemin)) {
        std::fprintf(stderr, "captures : %s non enregistree\n", qPrintable(chemin));
        return false;
    }
    std::printf("%s\n", qPrintable(chemin));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage : captures <jeu> <dossier img> <dossier de sortie>\n");
        return 2;
    }
    const QString sortie = arguments.at(3);
    QTemporaryDir dossier;
    if (!dossier.isValid() || !QDir().mkpath(dossier.filePath(QStringLiteral("img"))) || !QDir().mkpath(sortie)) {
        std::fprintf(stderr, "captures : dossiers impossibles a creer\n");
        return 1;
    }
    for (const char* image : {"bg.jpg", "bg2.jpg", "logo.ico"}) {
        const QString nom = QString::fromLatin1(image);
        if (!QFile::copy(QDir(arguments.at(2)).filePath(nom), dossier.filePath(QStringLiteral("img/") + nom))) {
            std::fprintf(stderr, "captures : %s introuvable\n", image);
            return 1;
        }
    }

    const ServeurX serveur({800, 600});
    if (!serveur.erreur().isEmpty()) {
        std::fprintf(stderr, "captures : %s\n", qPrintable(serveur.erreur()));
        return 1;
    }
    PartieLanceur partie(serveur, QFileInfo(arguments.at(1)).absoluteFilePath(),
                         QProcessEnvironment::systemEnvironment(), dossier.path());
    const QString menu = partie.attendre_menu();
    if (!menu.isEmpty()) {
        std::fprintf(stderr, "captures : %s\n", qPrintable(menu));
        return 1;
    }
    const auto capturer = [&serveur, &sortie](const char* nom) {
        QThread::msleep(attente_ecran_ms);
        return enregistrer(serveur, QDir(sortie).filePath(QString::fromLatin1(nom)));
    };
    const auto cliquer = [&partie](QPoint bouton) {
        QThread::msleep(attente_ecran_ms);
        return partie.cliquer(bouton);
    };
    // Each click once its screen shows: the turn-limit screen and back,
    // then a dart each and the player's second turn.
    if (!capturer("menu.png") || !cliquer(clic::jouer) || !cliquer(clic::tours_definis) || !capturer("nb_tours.png") ||
        !cliquer(clic::retour_des_tours) || !cliquer(clic::jouer) || !cliquer(clic::tours_infinis) ||
        !cliquer(clic::zone_a) || !cliquer(clic::suivant_ou_recap) || !cliquer(clic::suivant_ou_recap) ||
        !capturer("partie.png")) {
        std::fprintf(stderr, "captures : un clic ou une capture a echoue\n");
        return 1;
    }
    if (!cliquer(clic::stop) || !cliquer(clic::suivant_ou_recap)) {
        std::fprintf(stderr, "captures : un clic a echoue\n");
        return 1;
    }
    QThread::msleep(attente_recap_ms);
    // The game, in a window of its own since RETOUR, ends with `partie`.
    return capturer("recap.png") ? 0 : 1;
}
