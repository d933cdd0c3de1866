// What each of an entity's 128 attributes means, the flag bits of `flags`, and the type words.
//
// These three namespaces are top-level so that game code reads `attr::hp`, `flag::kill`,
// `type::gunner` wherever it stands. A bare attribute number anywhere else is a bug.
#pragma once

#include <cstdint>

namespace attr {

constexpr int count = 128;

constexpr int type = 0;  // type word; 0 = free slot. Stored unmasked
constexpr int prev = 1;  // update list links. Stored unmasked
constexpr int next = 2;
constexpr int age = 3;    // updates received; actions are timed against it. Stored unmasked
constexpr int layer = 4;  // draw layer 0..31
constexpr int x = 5;      // whole pixels, recomputed from fx/fy/fz while moving
constexpr int y = 6;
constexpr int z = 7;
constexpr int vx = 8;  // 1/256 pixel per frame
constexpr int vy = 9;
constexpr int vz = 10;
constexpr int accel = 11;  // added to speed every frame
constexpr int turn = 12;   // added to heading every frame
constexpr int spin = 13;   // added to angle every frame
constexpr int fx = 17;     // 1/256 pixel
constexpr int fy = 18;
constexpr int fz = 19;
constexpr int speed = 20;    // 1/256 pixel per frame, for actions that steer by heading
constexpr int heading = 21;  // angle units
constexpr int angle = 22;    // drawing rotation, angle units
constexpr int scale = 23;    // thousandths; the right edge for draw routine 2
constexpr int y2 = 24;       // bottom edge for draw routine 2
constexpr int image = 26;    // image word; 1..127 picks a draw routine, 0 draws nothing
constexpr int image2 = 27;   // drawn by draw routine 1
constexpr int colour = 28;   // 0xRRGGBBAA
constexpr int serial = 31;   // allocation serial stamped when the slot was handed out
constexpr int child0 = 32;   // child0..child5 = 32..37: child id in role 0..5
constexpr int child1 = 33;
constexpr int child2 = 34;
constexpr int child3 = 35;
constexpr int child4 = 36;
constexpr int child5 = 37;
constexpr int childType0 = 38;  // childType0..childType5 = 38..43: its type word when linked
constexpr int childType1 = 39;
constexpr int childType2 = 40;
constexpr int childType3 = 41;
constexpr int childType4 = 42;
constexpr int childType5 = 43;
constexpr int deathSound = 44;  // effect played when an enemy dies, 0 for none
constexpr int hp = 45;          // hit points; damage for shots; planet life on the game entity
constexpr int hpMax = 46;
constexpr int radius = 47;  // collision radius, pixels
constexpr int hoverRow = 48;
constexpr int flash = 50;  // frames of hit flash left
constexpr int parent = 51;
constexpr int parentSerial = 52;
constexpr int flags = 53;           // flag:: bits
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

// Role r of a parent lives in child0 + r and childType0 + r.
constexpr int childRoles = 6;

}  // namespace attr

// Bits of attr::flags.
namespace flag {

constexpr int32_t noKnockback = 0x00000020;
constexpr int32_t countsAsEnemy = 0x00000100;
constexpr int32_t playerUnit = 0x00000200;
constexpr int32_t hitByClassA = 0x00000400;  // on a shot: looks for kind-2 targets
constexpr int32_t hitByClassB = 0x00000800;  // on a shot: looks for kind-3 targets
constexpr int32_t angleFollowsHeading = 0x00008000;
constexpr int32_t screenFixed = 0x00010000;
constexpr int32_t depthDrawn = 0x00020000;
constexpr int32_t animated = 0x00040000;
constexpr int32_t noDrawRoutine = 0x00080000;
constexpr int32_t noMotion = 0x02000000;
constexpr int32_t persistent = 0x10000000;
constexpr int32_t offscreenKill = 0x40000000;
constexpr int32_t kill = static_cast<int32_t>(0x80000000u);

}  // namespace flag

// Entity kinds, bits 28-30 of the type word. They order the update list and pick the behaviour.
namespace kind {

constexpr int none0 = 0;  // unused by the game
constexpr int game = 1;   // game entity and backdrop
constexpr int player = 2;
constexpr int enemy = 3;
constexpr int shot = 4;
constexpr int none5 = 5;  // unused by the game
constexpr int effect = 6;
constexpr int marker = 7;  // sentinels and kind markers
constexpr int count = 8;

constexpr int Of(int32_t typeWord) {
    return (typeWord >> 28) & 7;
}
// Picks the behaviour within kinds 2 and 3.
constexpr int SubKindOf(int32_t typeWord) {
    return typeWord & 0xF;
}

}  // namespace kind

// Type words (attr::type).
namespace type {

constexpr int32_t game = 0x10000001;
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
constexpr int32_t effect = 0x60000000;
constexpr int32_t marker = 0x70000000;  // head and tail sentinels and the kind markers

}  // namespace type
