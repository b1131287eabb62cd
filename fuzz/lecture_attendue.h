#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What the turn-limit entry must make of `texte`, worked out another way than
// the game does: each character becomes the letter of its class, the letters
// must match the accepted form as a whole, and the digits are read back as
// ASCII by the standard library.
std::optional<std::int64_t> lecture_attendue(const QString& texte);
