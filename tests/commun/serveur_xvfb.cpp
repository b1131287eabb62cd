#include "serveur_xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "processus.h"

namespace {

using namespace std::chrono_literals;

constexpr auto delai_demarrage = 10s;
constexpr auto delai_arret = 5s;

// The first line the program writes to `descripteur`; it comes once the
// program accepts clients, and nothing comes if it dies first.
std::string lire_ligne(int descripteur, const std::string& programme) {
    std::string ligne;
    const auto limite = std::chrono::steady_clock::now() + delai_demarrage;
    while (ligne.empty() || ligne.back() != '\n') {
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        pollfd attente{descripteur, POLLIN, 0};
        char lu[256];
        ssize_t taille = 0;
        if (reste.count() <= 0 || poll(&attente, 1, static_cast<int>(reste.count())) != 1 ||
            (taille = read(descripteur, lu, sizeof lu)) <= 0) {
            throw std::runtime_error(programme + " ne demarre pas");
        }
        ligne.append(lu, static_cast<std::size_t>(taille));
    }
    ligne.pop_back();
    return ligne;
}

void arreter(pid_t pid, int signal) {
    if (pid != -1) {
        kill(pid, signal);
        attendre_processus(pid, std::chrono::steady_clock::now(), delai_arret);
    }
}

// The program is given descriptor 3 to write its first line to, once ready.
pid_t demarrer(const std::vector<std::string>& arguments, std::string& ligne,
               const std::vector<std::string>& variables = {}) {
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe impossible");
    }
    const pid_t pid = lancer_processus(arguments, variables, true, tube[1]);
    close(tube[1]);
    try {
        ligne = lire_ligne(tube[0], arguments.front());
    } catch (...) {
        close(tube[0]);
        arreter(pid, SIGKILL);
        throw;
    }
    close(tube[0]);
    return pid;
}

}  // namespace

ServeurXvfb::ServeurXvfb(int largeur, int hauteur) {
    // mkdtemp makes it readable by its owner alone, as a runtime folder must be.
    std::string modele = (std::filesystem::temp_directory_path() / "zelk-session.XXXXXX").string();
    if (mkdtemp(modele.data()) == nullptr) {
        throw std::runtime_error("dossier de session impossible");
    }
    runtime_ = modele;
    try {
        const std::string ecran = std::to_string(largeur) + 'x' + std::to_string(hauteur) + "x24";
        std::string numero;
        pid_xvfb_ = demarrer({"Xvfb", "-displayfd", "3", "-screen", "0", ecran, "-nolisten", "tcp"}, numero);
        affichage_ = ":" + numero;
        // The session's bus where a desktop session has it: in its runtime
        // folder. The services it starts see this session, as a desktop's
        // do: the accessibility bus, which a screen reader starts through
        // it, then keeps its socket in this runtime folder rather than in
        // the user's home, where two sessions would share it.
        pid_bus_ = demarrer(
            {"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + runtime_ + "/bus", "--print-address=3"},
            bus_, {"DISPLAY=" + affichage_, "XDG_RUNTIME_DIR=" + runtime_});
    } catch (...) {
        arreter_tout();
        throw;
    }
}

ServeurXvfb::~ServeurXvfb() { arreter_tout(); }

void ServeurXvfb::arreter_tout() {
    arreter(pid_bus_, SIGTERM);
    arreter(pid_xvfb_, SIGTERM);
    std::error_code ignoree;
    std::filesystem::remove_all(runtime_, ignoree);
}

std::vector<std::string> ServeurXvfb::environnement() const {
    return {"DISPLAY=" + affichage_, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + runtime_,
            "DBUS_SESSION_BUS_ADDRESS=" + bus_};
}
