// SPDX-License-Identifier: MIT
#include "entity/update.h"

#include "entity/attributes.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "screen/screen.h"

namespace entity {

namespace {

constexpr int drawRoutineCount = 128;  // image values below this pick a routine

Behaviour behaviours[kind::count];
DrawRoutine drawRoutines[drawRoutineCount];
DrawRoutine defaultDraw = nullptr;
GameStateRoutine gameState = nullptr;
AnimationStep animationStep = nullptr;

// Fine position plus velocity for x, y, z, then speed, heading and angle by their rates. A
// component at rest keeps its whole-pixel value even if its fine value was changed.
void Move(int id) {
    for (int j = 0; j < 6; ++j) {
        const int32_t rate = Get(attr::vx + j, id);
        if (rate == 0) continue;
        const int32_t moved = static_cast<int32_t>(static_cast<uint32_t>(Get(attr::fx + j, id)) +
                                                   static_cast<uint32_t>(rate));
        Set(attr::fx + j, id, moved);
        if (j < 3) Set(attr::x + j, id, moved / 256);
    }
}

void Draw(int32_t image) {
    if (image <= 0) return;
    const DrawRoutine routine = image < drawRoutineCount ? drawRoutines[image] : defaultDraw;
    if (routine) routine();
}

}  // namespace

void SetBehaviour(int k, Behaviour behaviour) {
    SKYVORDEN_CHECK(k >= 0 && k < kind::count);
    behaviours[k] = behaviour;
}

void SetDrawRoutine(int image, DrawRoutine routine) {
    SKYVORDEN_CHECK(image >= 1 && image < drawRoutineCount);
    drawRoutines[image] = routine;
}

void SetDefaultDrawRoutine(DrawRoutine routine) {
    defaultDraw = routine;
}
void SetGameStateRoutine(GameStateRoutine routine) {
    gameState = routine;
}
void SetAnimationStep(AnimationStep step) {
    animationStep = step;
}

void ClearRoutines() {
    for (Behaviour& b : behaviours) {
        b = nullptr;
    }
    for (DrawRoutine& d : drawRoutines) {
        d = nullptr;
    }
    defaultDraw = nullptr;
    gameState = nullptr;
    animationStep = nullptr;
}

void UpdateEntities() {
    // Read before the walk: a game entity made during this frame is first driven in the next.
    const int game = GameEntityId();
    const bool gameLive = IsEntity(game) && Get(attr::type, game) == type::game;

    int cur = headSentinel;
    for (int steps = 0; cur != tailSentinel && steps < maxWalkSteps; ++steps) {
        const int next = Get(attr::next, cur);
        const int32_t typeWord = Get(attr::type, cur);
        if (typeWord != 0) {
            SetCurrent(cur);
            int32_t flags = GetCur(attr::flags);
            if (!(flags & flag::kill)) {
                if (!(flags & flag::noMotion)) Move(cur);
                if ((flags & flag::animated) && animationStep) {
                    SetCur(attr::image, animationStep(GetCur(attr::image), GetCur(attr::age)));
                }
                if (const Behaviour b = behaviours[kind::Of(typeWord)]) b();
                // An action booked to run at once can have killed it already; its freed slot
                // must stay all zeros for the next entity that gets it.
                if (Get(attr::type, cur) == 0) {
                    cur = next;
                    continue;
                }
                flags = GetCur(attr::flags);
            }
            const bool strayed = (flags & flag::offscreenKill) &&
                                 screen::IsOutsidePlayfield(GetCur(attr::x), GetCur(attr::y));
            if ((flags & flag::kill) || strayed) {
                KillEntity(cur);
            } else {
                if (!(flags & flag::noDrawRoutine)) Draw(GetCur(attr::image));
                IncCur(attr::age);
            }
        }
        cur = next;
    }

    // A game entity killed during the walk has a free slot now; its state machine must not write
    // into it. The current entity stays on the last node walked: the state machine works
    // through the game-entity accessors.
    if (gameLive && Get(attr::type, game) == type::game && gameState) gameState();
}

}  // namespace entity
