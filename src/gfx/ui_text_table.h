// SPDX-License-Identifier: MIT
// The texts the game shows, by UI text index. Plain data in a header of its own, so that the asset
// generator's contact sheet shows exactly the texts the game draws.
#pragma once

namespace gfx {

constexpr int kUiTextCount = 64;

inline constexpr const char* kUiTextTable[kUiTextCount] = {
    "",
    "GAME OVER",
    "YES",
    "NON",
    "VAGUE",
    "START",
    "CONFIG",
    "QUIT",
    "UNE",
    "DEUX",
    "TROIS",
    "QUATRE",
    "CINQ",
    "SIX",
    "SEPT",
    "HUIT",
    "NEUF",
    "DIX",
    "ONZE",
    "DOUZE",
    "TREIZE",
    "QUATORZE",
    "QUINZE",
    "SEIZE",
    "GUUNER RELOAD",
    "BEAMER RELOAD",
    "PLANET DAMAGED",
    "DESPARAISO",
    "EXIT",
    "SHOT",
    "BEAMER LEFT",
    "BEAMER RIGHT",
    "DEFAULT",
    "VOLUME SE",
    "VOLUME BGM",
    "SHOOT BEAM",
    "GOOD",
    "GREAT",
    "WONDERFUL",
    "CONGRATULATIONS",
    "     RECOVERY",
    // 41..63 are empty.
};

}  // namespace gfx
