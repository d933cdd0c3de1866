// SPDX-License-Identifier: MIT
// The draw layers the game puts things on, back to front (0..31; a higher layer is drawn later).
#pragma once

namespace screen::layer {

constexpr int backdrop = 0;
constexpr int waveOpening = 6;  // the dark rectangle that opens a wave
constexpr int playerShots = 7;
constexpr int units = 8;
constexpr int claw = 11;  // the claw, its chain and the motherships' exhaust, behind the enemies
constexpr int enemies = 12;
constexpr int cursorBar = 19;  // also the ring of sparks that opens a wave
constexpr int hud = 20;        // the game entity, texts, the clock, the menus
constexpr int sparks = 24;
constexpr int countdown = 26;  // the beamer's reload digit
constexpr int notice = 27;     // "PLANET DAMAGED" / "RECOVERY"
constexpr int enemyShots = 28;
constexpr int overlay = 31;  // the game over's white veil, drawn last

}  // namespace screen::layer
