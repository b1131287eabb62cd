#include "serveur_xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "processus.h"

namespace {

using namespace std::chrono_literals;

constexpr auto delai_demarrage = 10s;
constexpr auto delai_arret = 5s;

// Xvfb writes its display number, then a newline, to the descriptor given
// by -displayfd once it accepts clients; nothing comes if it dies first.
std::string lire_numero(int descripteur) {
    std::string numero;
    const auto limite = std::chrono::steady_clock::now() + delai_demarrage;
    while (numero.empty() || numero.back() != '\n') {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            limite - std::chrono::steady_clock::now());
        pollfd attente{descripteur, POLLIN, 0};
        char lu[16];
        ssize_t taille = 0;
        if (reste.count() <= 0 || poll(&attente, 1, static_cast<int>(reste.count())) != 1 ||
            (taille = read(descripteur, lu, sizeof lu)) <= 0) {
            throw std::runtime_error("Xvfb ne demarre pas");
        }
        numero.append(lu, static_cast<std::size_t>(taille));
    }
    numero.pop_back();
    return numero;
}

}  // namespace

ServeurXvfb::ServeurXvfb(int largeur, int hauteur) {
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe impossible");
    }
    const std::string ecran = std::to_string(largeur) + 'x' + std::to_string(hauteur) + "x24";
    pid_ = lancer_processus({"Xvfb", "-displayfd", "3", "-screen", "0", ecran, "-nolisten", "tcp"}, {}, true,
                            tube[1]);
    close(tube[1]);
    try {
        affichage_ = ":" + lire_numero(tube[0]);
    } catch (...) {
        close(tube[0]);
        kill(pid_, SIGKILL);
        attendre_processus(pid_, std::chrono::steady_clock::now(), delai_arret);
        throw;
    }
    close(tube[0]);
    // mkdtemp makes it readable by its owner alone, as a runtime folder must be.
    std::string modele = (std::filesystem::temp_directory_path() / "zelk-session.XXXXXX").string();
    if (mkdtemp(modele.data()) == nullptr) {
        kill(pid_, SIGKILL);
        attendre_processus(pid_, std::chrono::steady_clock::now(), delai_arret);
        throw std::runtime_error("dossier de session impossible");
    }
    runtime_ = modele;
}

ServeurXvfb::~ServeurXvfb() {
    kill(pid_, SIGTERM);
    attendre_processus(pid_, std::chrono::steady_clock::now(), delai_arret);
    std::error_code ignoree;
    std::filesystem::remove_all(runtime_, ignoree);
}
