#pragma once

#include <sys/types.h>

#include <string>

// A private Xvfb on a display it picks free itself, for as long as the
// object lives; stopped by its own process id.
class ServeurXvfb {
public:
    ServeurXvfb();  // throws when the server is not ready within a few seconds
    ~ServeurXvfb();
    ServeurXvfb(const ServeurXvfb&) = delete;
    ServeurXvfb& operator=(const ServeurXvfb&) = delete;

    // ":N", for DISPLAY.
    const std::string& affichage() const { return affichage_; }

private:
    pid_t pid_ = -1;
    std::string affichage_;
};
