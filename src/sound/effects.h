// SPDX-License-Identifier: MIT
// The game's sound effects by number. The number is the file's ("se%02d"), so the asset
// generator and the game read the same table.
#pragma once

namespace sound {

constexpr int kEffectCount = 32;

constexpr int kEffectCursor = 0;    // a menu cursor moves or a value steps
constexpr int kEffectConfirm = 1;   // a menu choice is taken
constexpr int kEffectUnassign = 2;  // a button taken off a key slot
constexpr int kEffectScreenshot = 3;
constexpr int kEffectBlipHigh = 4;    // spare
constexpr int kEffectBlipLow = 5;     // spare
constexpr int kEffectLaunch = 6;      // a claw or a bomb leaves its mothership
constexpr int kEffectChime = 7;       // spare
constexpr int kEffectSoftZap = 8;     // spare
constexpr int kEffectRise = 9;        // spare
constexpr int kEffectWaveStart = 10;  // a wave or a big attack begins
constexpr int kEffectTick = 11;       // spare
constexpr int kEffectPuff = 12;       // spare
constexpr int kEffectBeam = 13;       // the beam, and a diving mothership's roar
constexpr int kEffectRelease = 14;    // a charged attack lets go
constexpr int kEffectGunnerShot = 15;
constexpr int kEffectAlarm = 16;    // a mothership starts an attack
constexpr int kEffectPing = 17;     // spare
constexpr int kEffectThud = 18;     // spare
constexpr int kEffectFall = 19;     // spare
constexpr int kEffectDrone = 20;    // drones released
constexpr int kEffectSparkle = 21;  // spare
constexpr int kEffectVolley = 22;   // a fan of bullets
constexpr int kEffectClawPull = 23;
constexpr int kEffectBigBlast = 24;  // a mothership or the planet goes up
constexpr int kEffectSmallBlast = 25;
constexpr int kEffectWhoosh = 26;  // spare
constexpr int kEffectRing = 27;    // spare
constexpr int kEffectGameOver = 28;
constexpr int kEffectGunnerLost = 29;
constexpr int kEffectBeamerLost = 30;
constexpr int kEffectPlanetHit = 31;

}  // namespace sound
