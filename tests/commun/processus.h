#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program started with the given arguments and extra environment
// variables ("NAME=value", overriding ours). Its standard output and error
// go to /dev/null when `muet`. `transmis`, if not -1, is one of our
// descriptors that the program gets as descriptor 3.
pid_t lancer_processus(const std::vector<std::string>& arguments, const std::vector<std::string>& variables, bool muet,
                       int transmis = -1);

struct FinProcessus {
    int statut;                      // as waitpid gives it
    std::chrono::nanoseconds duree;  // from `debut` to the moment it ended
    std::chrono::microseconds cpu;   // user and system time it used
    long pic_memoire_kio;            // peak resident memory
};

// Waits at most `delai` for the program to end; past that, kills it and
// gives nothing.
std::optional<FinProcessus> attendre_processus(pid_t pid, std::chrono::steady_clock::time_point debut,
                                               std::chrono::milliseconds delai);
