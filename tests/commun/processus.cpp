/*
 * Starts a child program with an adjusted environment and descriptors, then waits for its end
 * under a deadline and measures what it used. The pid from the launch goes to the wait, which also
 * reaps the child, so it can be waited for only once. The caller notes the start time itself and
 * passes it in; it serves for the duration alone, while the delay runs from the call to poll.
 */
#include "processus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

// Without an '=', find gives npos and the whole string is the name.
std::string nom_de(const std::string& variable) { return variable.substr(0, variable.find('=')); }

// Ours, less those `variables` sets, then `variables`.
std::vector<std::string> environnement_avec(const std::vector<std::string>& variables) {
    std::vector<std::string> resultat;
    for (char** courante = environ; *courante != nullptr; ++courante) {
        const std::string existante = *courante;
        // Whole names are compared: "PATH=/x" replaces PATH but leaves PATHEXT alone.
        const bool remplacee = std::any_of(variables.begin(), variables.end(),
                                           [&](const std::string& v) { return nom_de(v) == nom_de(existante); });
        if (!remplacee) {
            resultat.push_back(existante);
        }
    }
    resultat.insert(resultat.end(), variables.begin(), variables.end());
    return resultat;
}

// The pointers lead into `chaines`, which must outlive them unchanged; the closing null marks the
// end of the array for exec.
std::vector<char*> pointeurs(std::vector<std::string>& chaines) {
    std::vector<char*> resultat;
    for (std::string& chaine : chaines) {
        resultat.push_back(chaine.data());
    }
    resultat.push_back(nullptr);
    return resultat;
}

}  // namespace

pid_t lancer_processus(const std::vector<std::string>& arguments, const std::vector<std::string>& variables, bool muet,
                       int transmis) {
    std::vector<std::string> args = arguments;
    std::vector<std::string> env = environnement_avec(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (muet) {
        // The actions run in this order in the child, so standard error copies an output already
        // sent to /dev/null.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    if (transmis != -1) {
        posix_spawn_file_actions_adddup2(&actions, transmis, 3);
    }
    pid_t pid = -1;
    // Both temporary pointer arrays last until the call returns. The error comes back as the
    // result, not through errno.
    const int erreur =
        posix_spawnp(&pid, args.front().c_str(), &actions, nullptr, pointeurs(args).data(), pointeurs(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0) {
        throw std::runtime_error("lancement de " + args.front() + " impossible : " + std::strerror(erreur));
    }
    return pid;
}

std::optional<FinProcessus> attendre_processus(pid_t pid, std::chrono::steady_clock::time_point debut,
                                               std::chrono::milliseconds delai) {
    // A pidfd turns the child's end into something poll can wait on, with a
    // deadline and without a sleep loop blurring the time.
    const int descripteur = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (descripteur == -1) {
        throw std::runtime_error(std::string("pidfd_open : ") + std::strerror(errno));
    }
    pollfd attente{descripteur, POLLIN, 0};
    const int pret = poll(&attente, 1, static_cast<int>(delai.count()));
    // Read before the reaping, which therefore adds nothing to the duration.
    const auto fin = std::chrono::steady_clock::now();
    close(descripteur);
    // Either 0, the deadline, or -1, a failed poll, ends in a kill, so that wait4 below cannot
    // block on a program still running.
    if (pret != 1) {
        kill(pid, SIGKILL);
    }
    int statut = 0;
    rusage usage{};
    wait4(pid, &statut, 0, &usage);
    if (pret != 1) {
        return std::nullopt;
    }
    // 1 s and 250000 µs give 1250000 µs.
    const auto cpu = [](const timeval& temps) {
        return std::chrono::seconds(temps.tv_sec) + std::chrono::microseconds(temps.tv_usec);
    };
    return FinProcessus{statut, fin - debut, cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}
