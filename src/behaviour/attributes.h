// SPDX-License-Identifier: MIT
// The game's meanings: the attributes the behaviours, the draw routines and the game flow give
// their own sense to, the game entity's game-wide state, the game's flag bits and the type words
// of its units, enemies and shots. They add to the engine's namespaces of entity/attributes.h.
#pragma once

#include <cstdint>

#include "entity/attributes.h"

namespace attr {

constexpr int deathSound = 44;  // effect played when an enemy dies, 0 for none
constexpr int hp = 45;          // hit points; damage for shots; planet life on the game entity
constexpr int hpMax = 46;
constexpr int hoverRow = 48;
constexpr int flash = 50;           // frames of hit flash left
constexpr int bounceCooldown = 54;  // frames
constexpr int pattern = 59;
constexpr int patternTimer = 60;
constexpr int lastPattern = 63;
constexpr int value = 64;        // UI text index or number shown; a shot's type
constexpr int gunCooldown = 64;  // `value` on the player units
constexpr int digits = 65;

// The game entity's own meanings.
constexpr int menuConfirm = 60;
constexpr int menuCursor = 63;
constexpr int configCursor = 64;
constexpr int planetHitTimer = 108;  // frames of screen shake
constexpr int waveLevel = 111;
constexpr int waveIndex = 113;   // 0..15
constexpr int attackLock = 114;  // mothership holding the exclusive attack, 0 for none
constexpr int playTime = 121;    // frames
constexpr int spawnCursor = 122;
constexpr int exitRequest = 127;  // 512 new run, 8192 quit, 0 while the run goes on

}  // namespace attr

// Child roles the game links in.
namespace role {

constexpr int claw = 0;      // a mothership's claw
constexpr int gunner = 1;    // on the game entity
constexpr int beamer = 2;    // on the game entity
constexpr int backdrop = 3;  // on the game entity

}  // namespace role

namespace flag {

constexpr int32_t noKnockback = 0x00000020;
constexpr int32_t countsAsEnemy = 0x00000100;
constexpr int32_t playerUnit = 0x00000200;
constexpr int32_t hitByClassA = 0x00000400;  // on a shot: looks for kind-2 targets
constexpr int32_t hitByClassB = 0x00000800;  // on a shot: looks for kind-3 targets

}  // namespace flag

namespace type {

constexpr int32_t backdrop = 0x10000002;
constexpr int32_t gunner = 0x20000001;
constexpr int32_t beamer = 0x20000002;
constexpr int32_t drone = 0x30000000;
constexpr int32_t mothership1 = 0x30000001;
constexpr int32_t mothership2 = 0x30000002;
constexpr int32_t mothership3 = 0x30000003;
constexpr int32_t bomb = 0x30000005;
constexpr int32_t claw = 0x30000006;
constexpr int32_t clawGrabbed = 0x30000007;  // a claw holding the planet
constexpr int32_t wreck = 0x3000000E;
constexpr int32_t pellet = 0x3000000F;
constexpr int32_t shot = 0x40000001;  // every shot, player's and enemies'

}  // namespace type

// Shot types (a shot's `value`): its image is gfx::kImageShots + the type.
namespace shot {

constexpr int32_t gunner = 0;
constexpr int32_t harmless = 1;  // fired by nothing
constexpr int32_t beam = 2;
constexpr int32_t aimedFan = 36;  // mothership 1's fans at the gunner
constexpr int32_t ring = 40;      // mothership 1's rings round the beamer

}  // namespace shot
