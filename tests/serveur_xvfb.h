#pragma once

#include <sys/types.h>

#include <string>

// A private Xvfb with one screen of the given size, on a display it picks
// free itself, for as long as the object lives; stopped by its own process
// id. The tests' real windows and the benchmarks both run on it, each in a
// session of its own: a program that keeps one game per session (in its
// XDG_RUNTIME_DIR) finds only the ones started on this server.
class ServeurXvfb {
public:
    // Throws when the server is not ready within a few seconds.
    explicit ServeurXvfb(int largeur = 1280, int hauteur = 1024);
    ~ServeurXvfb();
    ServeurXvfb(const ServeurXvfb&) = delete;
    ServeurXvfb& operator=(const ServeurXvfb&) = delete;

    // ":N", for DISPLAY.
    const std::string& affichage() const { return affichage_; }
    // The session's runtime folder, for XDG_RUNTIME_DIR: private to the
    // user, removed with the server.
    const std::string& runtime() const { return runtime_; }

private:
    pid_t pid_ = -1;
    std::string affichage_;
    std::string runtime_;
};
