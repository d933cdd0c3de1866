// SPDX-License-Identifier: MIT
// Scheduled attribute actions: bookings on an entity that run during a window of its age, walked
// once per frame after the update pass.
#pragma once

#include <cstddef>
#include <cstdint>

namespace entity {

// Operation codes. 10 and 28 do nothing, as does anything outside 0..30.
constexpr int ActSetHeading = 0;  // heading = p; steers
constexpr int ActAddHeading = 1;
constexpr int ActSetSpeed = 2;  // speed = p; steers
constexpr int ActAddSpeed = 3;
constexpr int ActSetPosition = 4;  // x, y = p, q
constexpr int ActScreenFixed = 5;  // p != 0 sets flag::screenFixed, 0 clears it
constexpr int ActSetVelocity = 6;  // vx, vy = p, q
constexpr int ActAddVelocity = 7;
constexpr int ActSetScale = 8;
constexpr int ActAddScale = 9;
constexpr int ActSetRed = 11;  // colour bytes, clamped to 0..255
constexpr int ActAddRed = 12;
constexpr int ActSetGreen = 13;
constexpr int ActAddGreen = 14;
constexpr int ActSetBlue = 15;
constexpr int ActAddBlue = 16;
constexpr int ActSetAlpha = 17;
constexpr int ActAddAlpha = 18;
constexpr int ActSetImage = 19;
constexpr int ActAngleFollows = 20;  // p != 0 sets flag::angleFollowsHeading, 0 clears it
constexpr int ActSetAngle = 21;
constexpr int ActAddAngle = 22;
constexpr int ActSetAttribute = 23;   // attribute p = q
constexpr int ActAddAttribute = 24;   // attribute p += q
constexpr int ActStepAttribute = 25;  // attribute p += sign(q) once every |q| frames
constexpr int ActSetFlags = 26;
constexpr int ActClearFlags = 27;
constexpr int ActKill = 29;
constexpr int ActPlaySound = 30;  // sound effect p

// Books an action on target for its ages age+delay .. age+delay+duration. A negative delay runs
// it once at once. Ignored when the target's slot is free or the table is full.
void ScheduleAction(int target, int opcode, int32_t delay, int32_t duration, int32_t p, int32_t q);
void ScheduleAction(int target, int opcode, int32_t delay, int32_t duration, int32_t p);
void ScheduleAction(int target, int opcode, int32_t delay);  // duration 1, no operands

// Alpha to 0 now, then up by 256 / duration a frame. With a duration below 1 the entity shows at
// full alpha once the delay has passed.
void FadeIn(int id, int32_t delay, int32_t duration);
// Alpha down by 256 / duration a frame, then the kill. A duration below 1 kills without a fade.
void FadeOutAndKill(int id, int32_t delay, int32_t duration);

// The per-frame walk; right after UpdateEntities.
void RunActions();
// Empties the table.
void ResetActions();
// Removes every booking aimed at id.
void DropActions(int id);
// Bookings in the list now.
int BookedActionCount();

// ActPlaySound goes through this; without a hook it is silent.
void SetPlaySoundHook(void (*playEffect)(int effect));

// What is wrong with the booking list, for the runner's table checks: a link that does not come
// back, a row aimed at a free slot or at another entity than it was booked on, a chain beside the
// list that disagrees with it. nullptr when the list is sound.
const char* CheckActionList();

// Hands every block of the table's memory to `visit`, for a tool that plays ahead on a copy of
// the game and puts it back after.
void VisitActionState(void (*visit)(void* data, size_t bytes, void* context), void* context);

}  // namespace entity
