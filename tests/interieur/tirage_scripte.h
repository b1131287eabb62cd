#pragma once

#include <QtTest>
#include <deque>
#include <utility>

#include "match/moteur.h"
#include "match/tirage.h"

// Hands out the scripted values in order and remembers each asked range.
class TirageScripte final : public SourceTirage {
public:
    void ajouter(std::initializer_list<int> valeurs) { valeurs_.insert(valeurs_.end(), valeurs); }

    int tirer(int min, int max) override {
        plages.emplace_back(min, max);
        if (valeurs_.empty()) {
            qFatal("no scripted draw left for %d..%d", min, max);
        }
        const int valeur = valeurs_.front();
        valeurs_.pop_front();
        return valeur;
    }

    std::vector<std::pair<int, int>> plages;

private:
    std::deque<int> valeurs_;
};

// For each test function: a fresh script, the one the engine draws from.
inline void nouveau_tirage(TirageScripte& tirage) {
    tirage = TirageScripte{};
    installer_tirage(tirage);
}
