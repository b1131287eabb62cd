// `make run` on a built tree, as a player types it: from the command to the
// game's first painted window, median of several runs under a private Xvfb.
// The window is watched from outside, as the screen shows it. The game's
// window is centred, and Qt maps it unpainted (the server keeps what lay
// under it), so the first change of the pixels at the screen's centre is
// its first painted frame. The window is then closed as a window manager
// would, and make ends with the game.
//
//   bench_make_run [-n LANCEMENTS] DOSSIER_DU_PROJET
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lancements.h"
#include "processus.h"
#include "serveur_xvfb.h"

namespace {

using namespace std::chrono_literals;

constexpr double cible_ms = 1000.0;
// The first run may configure and build the game's own tree.
constexpr auto delai_rodage = 30min;
constexpr auto delai_fenetre = 30s;
constexpr int cote_sonde = 16;

template <typename Reponse>
std::unique_ptr<Reponse, decltype(&std::free)> garder(Reponse* reponse) {
    return {reponse, &std::free};
}

struct Ecran {
    xcb_connection_t* connexion;
    xcb_window_t racine;
    int16_t x;  // top-left corner of the probe at the centre
    int16_t y;

    std::vector<uint8_t> sonde() const {
        const auto image = garder(xcb_get_image_reply(
            connexion, xcb_get_image(connexion, XCB_IMAGE_FORMAT_Z_PIXMAP, racine, x, y, cote_sonde, cote_sonde, ~0U),
            nullptr));
        if (!image) {
            return {};
        }
        const uint8_t* octets = xcb_get_image_data(image.get());
        return {octets, octets + xcb_get_image_data_length(image.get())};
    }

    xcb_atom_t atome(const char* nom) const {
        const auto reponse = garder(xcb_intern_atom_reply(
            connexion, xcb_intern_atom(connexion, 0, static_cast<uint16_t>(std::strlen(nom)), nom), nullptr));
        return reponse ? reponse->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // WM_DELETE_WINDOW to every window shown on the screen: the game's.
    void fermer_fenetres() const {
        const xcb_atom_t protocoles = atome("WM_PROTOCOLS");
        const xcb_atom_t fermeture = atome("WM_DELETE_WINDOW");
        const auto arbre = garder(xcb_query_tree_reply(connexion, xcb_query_tree(connexion, racine), nullptr));
        if (!arbre) {
            return;
        }
        const xcb_window_t* fenetres = xcb_query_tree_children(arbre.get());
        for (int i = 0; i < xcb_query_tree_children_length(arbre.get()); ++i) {
            const auto attributs = garder(
                xcb_get_window_attributes_reply(connexion, xcb_get_window_attributes(connexion, fenetres[i]), nullptr));
            if (!attributs || attributs->map_state != XCB_MAP_STATE_VIEWABLE) {
                continue;
            }
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = fenetres[i];
            message.type = protocoles;
            message.data.data32[0] = fermeture;
            message.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(connexion, 0, fenetres[i], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        }
        xcb_flush(connexion);
    }
};

struct Echec {
    std::string raison;
};

// One `make run`: milliseconds from its start to the first painted frame.
double mesurer(const std::string& projet, const ServeurXvfb& serveur, const Ecran& ecran,
               std::chrono::milliseconds delai) {
    const std::vector<uint8_t> avant = ecran.sonde();
    const auto debut = std::chrono::steady_clock::now();
    // A make of its own, not a sub-make of whoever runs the benchmark.
    std::vector<std::string> environnement = serveur.environnement();
    environnement.insert(environnement.end(), {"MAKEFLAGS=", "MAKELEVEL=", "MFLAGS="});
    const pid_t pid = lancer_processus({"make", "-s", "-C", projet, "run"}, environnement, true);
    while (ecran.sonde() == avant) {
        if (std::chrono::steady_clock::now() - debut > delai) {
            throw Echec{"aucune fenetre peinte a temps"};
        }
        std::this_thread::sleep_for(1ms);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    ecran.fermer_fenetres();
    const auto fin = attendre_processus(pid, std::chrono::steady_clock::now(), delai_fenetre);
    if (!fin || !WIFEXITED(fin->statut) || WEXITSTATUS(fin->statut) != 0) {
        throw Echec{"make run a echoue"};
    }
    return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
    const auto [lancements, projets] = lire_lancements(argc, argv, 10);
    if (projets.size() != 1) {
        std::fprintf(stderr, "usage : %s [-n LANCEMENTS] DOSSIER_DU_PROJET\n", argv[0]);
        return 2;
    }
    try {
        const ServeurXvfb serveur;
        xcb_connection_t* connexion = xcb_connect(serveur.affichage().c_str(), nullptr);
        if (xcb_connection_has_error(connexion) != 0) {
            throw Echec{"connexion impossible a " + serveur.affichage()};
        }
        const xcb_screen_t* racine = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data;
        const Ecran ecran{connexion, racine->root, static_cast<int16_t>(racine->width_in_pixels / 2 - cote_sonde / 2),
                          static_cast<int16_t>(racine->height_in_pixels / 2 - cote_sonde / 2)};

        std::printf("make run : rodage (configure et construit le jeu seul au besoin)...\n");
        std::fflush(stdout);
        mesurer(projets.front(), serveur, ecran, delai_rodage);
        std::vector<double> mesures;
        for (int i = 0; i < lancements; ++i) {
            mesures.push_back(mesurer(projets.front(), serveur, ecran, delai_fenetre));
        }
        xcb_disconnect(connexion);

        const auto [min, max] = std::minmax_element(mesures.begin(), mesures.end());
        const double milieu = mediane(mesures);
        std::printf("make run sur un arbre construit, de la commande a la premiere image, %d lancements :\n",
                    lancements);
        std::printf("%-24s %8.1f ms   (min %.1f, max %.1f)   cible <= %.0f : %s\n", "make_run_premiere_image", milieu,
                    *min, *max, cible_ms, milieu <= cible_ms ? "atteinte" : "MANQUEE");
    } catch (const Echec& echec) {
        std::fprintf(stderr, "%s\n", echec.raison.c_str());
        return 1;
    } catch (const std::exception& erreur) {
        std::fprintf(stderr, "%s\n", erreur.what());
        return 1;
    }
    return 0;
}
