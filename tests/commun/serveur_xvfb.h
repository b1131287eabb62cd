#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A private Xvfb with one screen of the given size, on a display it picks
// free itself, for as long as the object lives; stopped, with its bus, by
// their own process ids. The tests' real windows and the benchmarks both run
// on it, each in a session of its own, with its runtime folder and its
// session bus: a program that keeps one game per session (on its session
// bus) finds only the ones started on this server.
class ServeurXvfb {
public:
    // Throws when the server or its bus is not ready within a few seconds.
    explicit ServeurXvfb(int largeur = 1280, int hauteur = 1024);
    ~ServeurXvfb();
    ServeurXvfb(const ServeurXvfb&) = delete;
    ServeurXvfb& operator=(const ServeurXvfb&) = delete;

    // ":N", for DISPLAY.
    const std::string& affichage() const { return affichage_; }
    // What a program needs to run in this session, as NAME=value: the
    // display, the xcb platform, the session's runtime folder (private to the
    // user, removed with the server) and its own bus (stopped with it).
    std::vector<std::string> environnement() const;

private:
    void arreter_tout();

    pid_t pid_xvfb_ = -1;
    pid_t pid_bus_ = -1;
    std::string affichage_;
    std::string runtime_;
    std::string bus_;
};
