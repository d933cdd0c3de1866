// SPDX-License-Identifier: MIT
#include "app/headless/autopilot.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "entity/update.h"
#include "gfx/draw_queue.h"
#include "input/input.h"
#include "mathx/random.h"
#include "platform/headless.h"
#include "settings/game_state.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace headless::autopilot {
namespace {

namespace ph = plat::headless;

// Frames a chosen plan is held before the next look-ahead, and how far each plan is played.
constexpr int kReplanEvery = 4;
constexpr int kHorizon = 36;
// How long a plan's first keys are held before it rests, in frames.
constexpr int kHolds[] = {kReplanEvery, 12, kHorizon};

constexpr uint32_t kDirections[] = {
    0,
    input::kUp,
    input::kDown,
    input::kLeft,
    input::kRight,
    input::kUp | input::kLeft,
    input::kUp | input::kRight,
    input::kDown | input::kLeft,
    input::kDown | input::kRight,
};
constexpr uint32_t kBeamerMoves[] = {0, input::kBeamerLeft, input::kBeamerRight,
                                     input::kBeamerLeft | input::kBeamerRight};

// Frames of the title and the ends of a game before shot is taken (the game's own waits).
constexpr int kMenuWait = 30;
constexpr int kEndWait = 90;

// Planet life below which each point is worth more, and more again.
constexpr int64_t kPlanetLow = 2000;
constexpr int64_t kPlanetLast = 800;

// What a mothership's age is divided by to give the age it dives at, by sub-kind.
constexpr int kDiveDivisor[4] = {0, 9, 8, 7};

// A plan: `first` held for `frames`, then `rest` to the end of the horizon. Shot is always held.
struct Plan {
    uint32_t first;
    int frames;
    uint32_t rest;
};

struct Block {
    void* data;
    size_t bytes;
};

struct Pilot {
    uint32_t seed = 0;
    std::vector<Block> blocks;
    std::vector<std::byte> copy;
    int32_t allocationCursor = 0;
    int32_t allocationSerial = 0;
    uint32_t* previousWord = nullptr;
    uint32_t* currentWord = nullptr;
    std::vector<Block> inputBlocks;
    // The plan being held, and for how many more frames.
    Plan plan{0, 0, 0};
    int left = 0;
    uint32_t beamerMove = 0;
    uint32_t lastWord = 0;
    uint32_t decisions = 0;
};

Pilot pilot;

void AddBlock(void* data, size_t bytes, void* blocks) {
    static_cast<std::vector<Block>*>(blocks)->push_back({data, bytes});
}

// The game's whole state, as the update pass and the actions see it.
void SaveGame() {
    size_t at = 0;
    for (const Block& b : pilot.blocks) {
        std::memcpy(pilot.copy.data() + at, b.data, b.bytes);
        at += b.bytes;
    }
    pilot.allocationCursor = entity::AllocationCursor();
    pilot.allocationSerial = entity::AllocationSerial();
}

void RestoreGame() {
    size_t at = 0;
    for (const Block& b : pilot.blocks) {
        std::memcpy(b.data, pilot.copy.data() + at, b.bytes);
        at += b.bytes;
    }
    entity::SetAllocationCursor(pilot.allocationCursor);
    entity::SetAllocationSerial(pilot.allocationSerial);
}

// One frame of the game as the frame loop runs it, minus what only the screen and the speakers
// see, with `word` as the frame's input.
void StepAhead(uint32_t word) {
    *pilot.previousWord = *pilot.currentWord;
    *pilot.currentWord = word;
    entity::UpdateEntities();
    entity::RunActions();
    gfx::ResetDrawQueue();
}

int32_t Game(int a) {
    return entity::Get(a, entity::GameEntityId());
}

bool Alive(int id) {
    return entity::IsEntity(id) && entity::Get(attr::type, id) != 0;
}

// Frames a mothership has left before it dives, 0 once it does.
int32_t FramesToDive(int id) {
    if (entity::Get(attr::pattern, id) == 9) return 0;
    const int sub = kind::SubKindOf(entity::Get(attr::type, id));
    const int32_t left =
        entity::Get(attr::hpMax, id) / kDiveDivisor[sub] - entity::Get(attr::age, id);
    return left > 0 ? left : 0;
}

bool IsMothership(int32_t t) {
    return t == type::mothership1 || t == type::mothership2 || t == type::mothership3;
}

// The mothership to bring down first: a diving one, else the one nearest its end, as the frames
// the guns need to bring it down (less) and the frames it has before it dives (more); 0 for none.
int Target() {
    int best = 0;
    int64_t bestScore = 0;
    for (int id = entity::firstSlot; id <= entity::lastSlot; ++id) {
        if (!IsMothership(entity::Get(attr::type, id))) continue;
        const int64_t left = FramesToDive(id);
        const int64_t s = left == 0 ? -1000000 : entity::Get(attr::hp, id) / 30 + left / 4;
        if (best == 0 || s < bestScore) {
            best = id;
            bestScore = s;
        }
    }
    return best;
}

// Planet life in hundredths, worth more the less of it is left: the last of it is the game, and
// the beam must not spend it.
int64_t PlanetWorth(int64_t planet) {
    if (planet <= 0) return -100000000 + planet * 100;
    int64_t worth = planet * 100;
    if (planet < kPlanetLow) worth -= (kPlanetLow - planet) * 150;
    if (planet < kPlanetLast) worth -= (kPlanetLast - planet) * 400;
    return worth;
}

// How much better off the game is, in hundredths of planet life: the planet first, then the units
// able to fight, then the motherships' and the claws' life left, then what is still falling on
// the planet, and last where the units stand to go on.
int64_t Score(int target) {
    const int game = entity::GameEntityId();
    const int64_t planet = entity::Get(attr::hp, game);
    const int64_t planetY = entity::Get(attr::y, game);
    int64_t score = PlanetWorth(planet);
    // Life spent on motherships pays by how soon they would dive and how much the planet has to
    // spend on the beam.
    const int64_t baseWeight = planet > 3000 ? 30 : (planet > 1200 ? 20 : 10);
    for (int id = entity::firstSlot; id <= entity::lastSlot; ++id) {
        const int32_t t = entity::Get(attr::type, id);
        if (kind::Of(t) != kind::enemy) continue;
        const int64_t hp = entity::Get(attr::hp, id);
        if (IsMothership(t)) {
            const int32_t left = FramesToDive(id);
            int64_t weight = baseWeight;
            if (left == 0) {
                weight = 130;
            } else if (hp > int64_t{left} * 24) {
                weight += 25;
            }
            score -= hp * weight;
        } else if (t == type::claw) {
            score -= hp * 30;
        } else if (t == type::clawGrabbed) {
            score -= hp * 60;
        } else if (t == type::pellet || t == type::drone) {
            // Whatever falls reaches the planet unless something stops it.
            score -= hp * 90;
        }
    }
    score -= (720 - planetY) * 4000;
    const int gunner = entity::GetChild(game, role::gunner);
    const int beamer = entity::GetChild(game, role::beamer);
    if (Alive(gunner)) {
        const int64_t h = entity::Get(attr::hp, gunner);
        if (h <= 0) {
            score -= 200000;
        } else {
            score -= (900 - h) * 25;
        }
        if (Alive(target)) {
            const int64_t dx =
                std::abs(entity::Get(attr::x, gunner) - entity::Get(attr::x, target));
            score -= dx * 25;
        }
    }
    if (Alive(beamer)) {
        if (entity::Get(attr::hp, beamer) <= 0) score -= 40000;
        if (Alive(target)) {
            const int64_t dx =
                std::abs(entity::Get(attr::x, beamer) - entity::Get(attr::x, target));
            score -= dx * 10;
        }
    }
    return score;
}

uint32_t Mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

int64_t PlayAhead(const Plan& p, int target, uint32_t tieBreak) {
    RestoreGame();
    for (int f = 0; f < kHorizon; ++f)
        StepAhead((f < p.frames ? p.first : p.rest) | input::kShot);
    // The seed's own small preferences between plans that come out the same.
    return Score(target) + static_cast<int64_t>(Mix(pilot.seed, tieBreak) % 64);
}

uint32_t PlayWaves() {
    if (pilot.left > 0) {
        --pilot.left;
        return (pilot.plan.frames > 0 ? pilot.plan.first : pilot.plan.rest) | input::kShot;
    }
    ++pilot.decisions;
    SaveGame();
    ph::HoldSound(true);
    const int target = Target();
    uint32_t steer = 0;
    int steerFrames = kHorizon;
    int64_t best = 0;
    bool any = false;
    uint32_t n = pilot.decisions * 64;
    // The gunner's way first, with the beamer doing what it did; then the beamer's, with the
    // gunner going its chosen way.
    for (uint32_t d : kDirections) {
        for (int hold : kHolds) {
            if (d == 0 && hold != kHorizon) continue;
            const Plan p{d | pilot.beamerMove, hold, pilot.beamerMove};
            const int64_t s = PlayAhead(p, target, ++n);
            if (!any || s > best) {
                best = s;
                steer = d;
                steerFrames = hold;
                any = true;
            }
        }
    }
    uint32_t move = pilot.beamerMove;
    int moveFrames = kHorizon;
    for (uint32_t m : kBeamerMoves) {
        for (int hold : {kReplanEvery, kHorizon}) {
            if (m == 0 && hold != kHorizon) continue;
            if (m == pilot.beamerMove && hold == kHorizon) continue;  // played above
            // The beamer's and the gunner's holds run side by side; a plan keeps one hold, so the
            // shorter of the two stands for both.
            const int frames = hold < steerFrames ? hold : steerFrames;
            const uint32_t first = steer | m;
            const uint32_t rest = (hold > frames ? m : 0) | (steerFrames > frames ? steer : 0);
            const Plan p{first, frames, frames == kHorizon ? first : rest};
            const int64_t s = PlayAhead(p, target, ++n);
            if (s > best) {
                best = s;
                move = m;
                moveFrames = hold;
            }
        }
    }
    RestoreGame();
    ph::HoldSound(false);
    // Both hold their choice until the next look-ahead; the beamer keeps its move after that too
    // unless it chose a short one.
    pilot.beamerMove = moveFrames == kHorizon ? move : 0;
    pilot.plan = Plan{steer | move, kReplanEvery, steer | move};
    pilot.left = kReplanEvery - 1;
    return pilot.plan.first | input::kShot;
}

// Presses `bit` in every other frame, so that each press is a new one.
uint32_t Tap(uint32_t bit) {
    return (pilot.lastWord & bit) != 0 ? 0 : bit;
}

uint32_t ChooseWord() {
    const int game = entity::GameEntityId();
    if (!entity::IsEntity(game) || entity::Get(attr::type, game) != type::game) return 0;
    const int32_t state = settings::VarGet(settings::slot::gameState);
    const int32_t age = Game(attr::age);
    switch (state) {
        case settings::StateTitle:
            if (Game(attr::menuConfirm) > 0) return 0;
            if (Game(attr::menuCursor) != 0) return Tap(input::kUp);
            return age >= kMenuWait ? Tap(input::kShot) : 0;
        case settings::StateConfig:
            // The EXIT row takes any button.
            return Game(attr::configCursor) != 0 ? Tap(input::kUp) : Tap(input::kShot);
        case settings::StateWaves:
            return PlayWaves();
        case settings::StateGameOver:
        case settings::StateEnding:
            pilot.left = 0;
            pilot.beamerMove = 0;
            return age >= kEndWait ? Tap(input::kShot) : 0;
        default:
            return 0;
    }
}

// The keys that give the game these bits under the assignment in the variable store: the
// keyboard's where one gives that button, the first pad's otherwise.
Held KeysFor(uint32_t word) {
    Held held;
    if (word & input::kUp) held.keys |= ph::kKeyUp;
    if (word & input::kDown) held.keys |= ph::kKeyDown;
    if (word & input::kLeft) held.keys |= ph::kKeyLeft;
    if (word & input::kRight) held.keys |= ph::kKeyRight;
    struct Button {
        uint32_t bit;
        int slot;
    };
    constexpr Button kButtons[] = {{input::kShot, settings::slot::keyShot},
                                   {input::kBeamerLeft, settings::slot::keyBeamerLeft},
                                   {input::kBeamerRight, settings::slot::keyBeamerRight}};
    // Pad buttons 1..10 as the keyboard gives them; 9 is Escape, which the quit box also hears.
    constexpr uint32_t kKeyOfButton[] = {ph::kKeyZ, ph::kKeyX, ph::kKeyC, ph::kKeyA, ph::kKeyS,
                                         ph::kKeyD, ph::kKeyQ, ph::kKeyW, 0,         ph::kKeySpace};
    for (const Button& b : kButtons) {
        if ((word & b.bit) == 0) continue;
        const uint32_t raw = static_cast<uint32_t>(settings::VarGet(b.slot));
        uint32_t key = 0;
        for (int k = 0; k < 10; ++k)
            if (raw == plat::PadButton(k + 1)) key = kKeyOfButton[k];
        if (key != 0) {
            held.keys |= key;
        } else if (raw != static_cast<uint32_t>(settings::kNoButton)) {
            held.pads[0] |= raw;
        }
    }
    return held;
}

}  // namespace

void Start(uint32_t seed) {
    pilot = Pilot{};
    pilot.seed = seed;
    std::vector<Block>& b = pilot.blocks;
    b.push_back({entity::detail::table, sizeof entity::detail::table});
    b.push_back({&entity::detail::current, sizeof entity::detail::current});
    b.push_back({&entity::detail::gameEntity, sizeof entity::detail::gameEntity});
    entity::VisitActionState(AddBlock, &b);
    mathx::VisitRandomState(AddBlock, &b);
    b.push_back({settings::VarStore, sizeof settings::VarStore});
    sound::VisitSoundState(AddBlock, &b);
    input::VisitInputState(AddBlock, &pilot.inputBlocks);
    // The previous word, then the current one.
    pilot.previousWord = static_cast<uint32_t*>(pilot.inputBlocks[0].data);
    pilot.currentWord = static_cast<uint32_t*>(pilot.inputBlocks[1].data);
    b.insert(b.end(), pilot.inputBlocks.begin(), pilot.inputBlocks.end());
    size_t bytes = 0;
    for (const Block& block : b)
        bytes += block.bytes;
    pilot.copy.resize(bytes);
}

Held Decide() {
    const uint32_t word = ChooseWord();
    pilot.lastWord = word;
    return KeysFor(word);
}

}  // namespace headless::autopilot
