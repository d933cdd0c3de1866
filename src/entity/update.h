// SPDX-License-Identifier: MIT
// The per-frame update pass and the dispatch tables it calls through.
#pragma once

#include <cstdint>

namespace entity {

// Works on the current entity (Current() is its id).
using Behaviour = void (*)();
using DrawRoutine = void (*)();
using GameStateRoutine = void (*)();
// Returns the image word after one frame of animation for an entity of the given age.
using AnimationStep = int32_t (*)(int32_t imageWord, int32_t age);

// kind 0..7; sub-kinds are the behaviour's own business. nullptr: the kind only moves.
void SetBehaviour(int kind, Behaviour behaviour);
// image 1..127 selects a draw routine instead of an image.
void SetDrawRoutine(int image, DrawRoutine routine);
// Draws every entity whose image is an image word (128 and above).
void SetDefaultDrawRoutine(DrawRoutine routine);
// Runs after the walk while the game entity is live.
void SetGameStateRoutine(GameStateRoutine routine);
// Without one, animated entities keep their image.
void SetAnimationStep(AnimationStep step);
// Forgets every routine and hook above; for tests that install their own.
void ClearRoutines();

// One frame of every entity in list order: motion, animation, behaviour, removal of killed and
// strayed entities, drawing, age; then the game state routine.
void UpdateEntities();

}  // namespace entity
