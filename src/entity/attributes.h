// SPDX-License-Identifier: MIT
// The engine's attributes, flag bits, kinds and type words: what the table, the update pass, the
// actions and the queries read. The game's own meanings of the other attributes are in
// behaviour/attributes.h.
//
// These namespaces are top-level so that code reads `attr::x`, `flag::kill`, `kind::enemy`
// wherever it stands, and the game's header adds to the same ones. A bare attribute number
// anywhere else is a bug.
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
constexpr int radius = 47;  // collision radius, pixels
constexpr int parent = 51;
constexpr int parentSerial = 52;
constexpr int flags = 53;  // flag:: bits

// Role r of a parent lives in child0 + r and childType0 + r.
constexpr int childRoles = 6;

}  // namespace attr

// Bits of attr::flags.
namespace flag {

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
constexpr int subKinds = 16;  // within kinds 2 and 3

constexpr int Of(int32_t typeWord) {
    return (typeWord >> 28) & 7;
}
// Picks the behaviour within kinds 2 and 3.
constexpr int SubKindOf(int32_t typeWord) {
    return typeWord & 0xF;
}
constexpr int32_t TypeWord(int kind, int subKind) {
    return static_cast<int32_t>(kind) << 28 | subKind;
}

}  // namespace kind

// Type words (attr::type).
namespace type {

constexpr int32_t game = 0x10000001;
constexpr int32_t effect = 0x60000000;
constexpr int32_t marker = 0x70000000;  // head and tail sentinels and the kind markers

}  // namespace type
