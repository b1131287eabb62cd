#pragma once

#include <random>

// Where the engine's throws come from; a test scripts its own.
class SourceTirage {
public:
    virtual ~SourceTirage() = default;
    /* uniform over min..max, both included */
    virtual int tirer(int min, int max) = 0;
};

// The game's own source: seeded differently on every run.
class TirageAleatoire final : public SourceTirage {
public:
    explicit TirageAleatoire(std::mt19937::result_type graine = std::random_device{}()) : generateur_(graine) {}

    int tirer(int min, int max) override { return std::uniform_int_distribution<int>(min, max)(generateur_); }

private:
    std::mt19937 generateur_;
};
