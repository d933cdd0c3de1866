// SPDX-License-Identifier: MIT
#include "behaviour/enemies.h"

#include <algorithm>
#include <cstdint>

#include "behaviour/art.h"
#include "behaviour/attributes.h"
#include "behaviour/draw.h"
#include "behaviour/enemy_kinds.h"
#include "behaviour/game_view.h"
#include "behaviour/mothership_patterns.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "mathx/angle.h"
#include "mathx/random.h"
#include "sound/sound.h"

namespace behaviour {
namespace {

// How an enemy's drawing angle starts and turns.
enum class Turning { heading, none, drone, pellet };

// What touching the planet does to it, besides the motherships' own rule.
enum class Contact { hit, nothing, grab };

// One row of numbers and rules for a kind, read at two different times. SpawnEnemy copies the
// numbers into the new entity's attributes, so a later change of type word leaves its hp, radius
// and flags alone. The update and contact fields are looked up by sub-kind each frame, so the same
// change does switch its behaviour.
struct EnemyKind {
    bool listed;  // made by SpawnEnemy with the row's numbers
    int32_t hp;
    // Multiplied by the wave level at creation: a mothership made at level 5 starts with 12000 +
    // 400 * 5 = 14000.
    int32_t hpPerLevel;
    int32_t radius;
    int32_t flags;
    int32_t image;
    int32_t colour;  // -1: the creation's untinted white
    int32_t deathSound;
    Turning turning;
    void (*update)(int id);  // nullptr: does nothing
    Contact contact;
};

constexpr int32_t kEnemy = flag::countsAsEnemy | flag::hitByClassB;
constexpr int32_t kNoSound = 0;
constexpr int32_t kMothershipHp = 12000;
constexpr int32_t kWreckHp = 20000;
constexpr int32_t kHpPerLevel = 400;

// Every kind in the mothership table; its colour is the kind's.
constexpr EnemyKind kMothershipKind = {.listed = true,
                                       .hp = kMothershipHp,
                                       .hpPerLevel = kHpPerLevel,
                                       .radius = 32,
                                       .flags = kEnemy,
                                       .image = kDrawMothership,
                                       .colour = -1,
                                       .deathSound = kNoSound,
                                       .turning = Turning::heading,
                                       .update = nullptr,
                                       .contact = Contact::hit};

// By sub-kind, apart from the motherships. 7 is a claw that has grabbed the planet; the empty
// rows are never made.
constexpr EnemyKind kEnemyKinds[kind::subKinds] = {
    {true, 120, 0, 16, kEnemy, gfx::kImageDrone, -1, sound::kEffectSmallBlast, Turning::drone,
     UpdateDrone, Contact::hit},
    {},
    {},
    {},
    {},
    // The bomb's hitByClassA is looked for by nothing among enemies.
    {true, 20000, 0, 32, kEnemy | flag::noKnockback | flag::hitByClassA, gfx::kImageBomb, -1,
     sound::kEffectSmallBlast, Turning::none, UpdateBomb, Contact::nothing},
    {true, 4000, 0, 16, kEnemy | flag::noKnockback, gfx::kImageClawOpen, -1,
     sound::kEffectSmallBlast, Turning::heading, UpdateClaw, Contact::grab},
    {false, 0, 0, 0, 0, 0, 0, 0, Turning::heading, UpdateClaw, Contact::nothing},
    {},
    {},
    {},
    {},
    {},
    {},
    // Shots pass through a wreck; it only keeps the wave open.
    {true, kWreckHp, kHpPerLevel, 0, flag::countsAsEnemy, kDrawMothership, -1,
     sound::kEffectBigBlast, Turning::heading, UpdateWreck, Contact::nothing},
    {true, 30, 0, 16, kEnemy, Additive(gfx::kImagePellet), 0x007FFFFF, kNoSound, Turning::pellet,
     UpdatePellet, Contact::hit},
};

// Motherships are tested first because their own rows in kEnemyKinds are empty. Any other sub
// indexes the table unchecked, so it must lie between 0 and kind::subKinds - 1.
const EnemyKind& KindOf(int sub) {
    return IsMothership(sub) ? kMothershipKind : kEnemyKinds[sub];
}

constexpr int32_t kDroneSpin = 3000;    // angle units per frame, either way
constexpr int32_t kPelletSpin = 12000;  // angle units per frame

constexpr int32_t kKillBonus = 4;
constexpr int32_t kPlanetReach = 136 * 136;  // squared pixels
constexpr int32_t kBounceCost = 10;          // a bounce costs a tenth of the mothership's life
constexpr int32_t kBounceLift = 48;          // pixels the planet is pushed back down
constexpr int32_t kBounceSpeed = -2048;      // 8 pixels a frame back up
// Counted down by UpdateEnemy. Until it reaches 0 the mothership can stay within reach without
// bouncing again, and its idle pattern chooses no attack.
constexpr int32_t kBounceCooldown = 60;

// kMothershipKind has no update of its own, so motherships are sent to UpdateMothership by this
// test, not through the table.
void RunSubKind(int sub, int id) {
    if (IsMothership(sub)) {
        UpdateMothership(id);
    } else if (kEnemyKinds[sub].update != nullptr) {
        kEnemyKinds[sub].update(id);
    }
}

// Reached only when hp is at or below 0. Enemies that crash into the planet, hit a player unit or
// fall away set the kill flag directly, so they earn no bonus and a mothership lost that way
// leaves no wreck.
void Die(int id, int sub, entity::Pos p) {
    const int32_t sound = entity::GetCur(attr::deathSound);
    if (sound > 0) sound::PlayEffect(sound);
    entity::SetFlagsCur(flag::kill);
    entity::SpawnSparkBurst(p.x, p.y, kSparkLayer, kEmberSpark, 16, 1200);
    if (IsMothership(sub)) {
        const int wreck = SpawnEnemy(p.x, p.y, 0, 0, type::wreck);
        // The wreck's row is untinted, so it takes over the dying ship's colour. The check is
        // needed because SpawnEnemy returns -1 when the table is full.
        if (entity::IsEntity(wreck)) entity::Set(attr::colour, wreck, entity::GetCur(attr::colour));
        // A mothership shot down in mid-attack no longer gets to release the lock itself.
        // Comparing with id keeps a lock held by another ship.
        if (entity::GetGame(attr::attackLock) == id) entity::SetGame(attr::attackLock, 0);
    }
    // Capped at full life: 6398 becomes 6400, not 6402.
    entity::SetGame(attr::hp, std::min(entity::GetGame(attr::hp) + kKillBonus, kPlanetFullLife));
}

void HitPlanet(entity::Pos p, int32_t cost) {
    sound::PlayEffect(sound::kEffectSmallBlast);
    sound::PlayEffect(sound::kEffectPlanetHit);
    entity::SpawnSparkBurst(p.x, p.y, kSparkLayer, kFlareSpark, 32, 600);
    // Set, not added to, so hits in quick succession restart the 30 frames instead of piling up.
    entity::SetGame(attr::planetHitTimer, kPlanetHitFrames);
    entity::AddGame(attr::hp, -cost);
}

// Motherships must return before the switch: their table rows are empty, and an empty row's
// contact reads as Contact::hit, the first value of the enum.
void TouchPlanet(int id, int sub, entity::Pos p) {
    if (IsMothership(sub)) {
        if (entity::GetCur(attr::pattern) == kPatternDive) {
            // The damage is the hp it has left, so shooting a diver first pays off: with 3000 left
            // it costs the planet 3000.
            HitPlanet(p, entity::GetCur(attr::hp));
            entity::SetFlagsCur(flag::kill);
        } else if (entity::GetCur(attr::bounceCooldown) < 1) {
            HitPlanet(p, entity::GetCur(attr::hp) / kBounceCost);
            entity::AddGame(attr::y, kBounceLift);
            // This comes after UpdateMothership has stored the frame's velocity, so it is not
            // overwritten. HoverStep then leaves the upward speed alone until the ship is above
            // its line.
            entity::SetCur(attr::vy, kBounceSpeed);
            entity::SetCur(attr::bounceCooldown, kBounceCooldown);
        }
        return;
    }
    switch (kEnemyKinds[sub].contact) {
        case Contact::nothing:
            return;
        case Contact::grab: {
            const int mothership = entity::GetParent(id);
            if (!entity::IsEntity(mothership)) {
                entity::SetFlagsCur(flag::kill);
                return;
            }
            // The new type word selects the row with Contact::nothing, so a claw grabs once, and
            // the mothership's Claw routine goes over to pulling when it sees it.
            entity::SetCur(attr::type, type::clawGrabbed);
            // Linked again so the role records the new type word.
            entity::LinkChild(id, mothership, role::claw);
            entity::SetCur(attr::image, gfx::kImageClawClosed);
            sound::PlayEffect(sound::kEffectLaunch);
            entity::SpawnSparkRing(p.x, p.y, kSparkLayer, kFlareSpark, 32, 600);
            return;
        }
        case Contact::hit:
            HitPlanet(p, entity::GetCur(attr::hp));
            entity::SetFlagsCur(flag::kill);
            return;
    }
}

}  // namespace

int SpawnEnemy(int32_t x, int32_t y, int32_t heading, int32_t speed, int32_t typeWord) {
    const int id = entity::CreateMovingEntity(x, y, kEnemyLayer, 0, heading, speed, typeWord);
    if (!entity::IsEntity(id)) return -1;
    const int sub = kind::SubKindOf(typeWord);
    const EnemyKind& k = KindOf(sub);
    // An unlisted kind keeps just what CreateMovingEntity gave it.
    if (!k.listed) return id;
    const int32_t hp = k.hp + k.hpPerLevel * WaveLevel();
    entity::Set(attr::hp, id, hp);
    // Full width of the life bar, and the basis of the dive: 12000 with a diveDivisor of 8 allows
    // it once age passes 1500.
    if (IsMothership(sub)) entity::Set(attr::hpMax, id, hp);
    entity::Set(attr::radius, id, k.radius);
    entity::Set(attr::flags, id, k.flags);
    entity::Set(attr::image, id, k.image);
    entity::Set(attr::colour, id,
                IsMothership(sub) ? static_cast<int32_t>(MothershipColour(sub)) : k.colour);
    entity::Set(attr::deathSound, id, k.deathSound);
    // Only the turning enemies draw, the angle first: their order is part of the balance.
    switch (k.turning) {
        case Turning::heading:
            break;
        case Turning::none:
            entity::Set(attr::angle, id, 0);
            break;
        case Turning::drone:
            entity::Set(attr::angle, id, mathx::Random(mathx::fullTurn));
            // Random(1) gives 0 or 1, so the spin is -3000 or 3000 and never 0. UpdateDrone speeds
            // up the fall only while spin is not 0.
            entity::Set(attr::spin, id, kDroneSpin * (2 * mathx::Random(1) - 1));
            break;
        case Turning::pellet:
            entity::Set(attr::angle, id, mathx::Random(mathx::fullTurn));
            entity::Set(attr::spin, id, kPelletSpin);
            break;
    }
    return id;
}

// The order matters. Timers count down first, and a dead enemy returns before it can act or touch
// the planet. The position is read once, before the sub-kind moves the enemy, and serves death,
// contact and falling away alike.
void UpdateEnemy() {
    const int id = entity::Current();
    entity::DecToZeroCur(attr::flash);
    entity::DecToZeroCur(attr::bounceCooldown);
    const entity::Pos p = entity::GetPosCur();
    const int sub = kind::SubKindOf(entity::GetCur(attr::type));

    if (entity::GetCur(attr::hp) <= 0) {
        Die(id, sub, p);
        return;
    }

    RunSubKind(sub, id);

    // Where it stood before its own behaviour moved it.
    const entity::Pos planet = entity::GetPos(entity::GameEntityId());
    // Both sides are squared, which saves a root: 135 pixels gives 18225, below 18496, while
    // exactly 136 is out of reach.
    if (mathx::DistanceSquared(p.x, p.y, planet.x, planet.y) < kPlanetReach) {
        TouchPlanet(id, sub, p);
    }
    if (p.y > kFallenAwayY) entity::SetFlagsCur(flag::kill);
}

void DrawMothership() {
    const entity::Pos p = entity::GetPosCur();
    const int layer = entity::GetCur(attr::layer);
    const int32_t t = entity::GetCur(attr::age);
    // The upper part bobs: 4 pixels up for 6 frames in every 21.
    const int bob = (t / 3) % 7 < 2 ? 4 : 0;
    gfx::PushRotatedImage(p.x, p.y - 32 - bob, layer, gfx::kImageDrone, gfx::kDefaultScale, 0);
    const int body =
        gfx::PushRotatedImage(p.x, p.y, layer, gfx::kImageMothershipBody, gfx::kDefaultScale, 0);
    gfx::SetColourWord(body, static_cast<uint32_t>(entity::GetCur(attr::colour)));

    const int32_t hpMax = entity::GetCur(attr::hpMax);
    if (entity::GetCur(attr::flash) > 0 && hpMax > 0) {
        // Percent of life as pixels: 7000 of 14000 fills 50 of the frame's 100. The product is
        // widened to 64 bits before the division, and the hpMax test above rules out dividing by
        // 0.
        const int w = static_cast<int>(int64_t{entity::GetCur(attr::hp)} * 100 / hpMax);
        const int bar = gfx::PushRect(p.x - 50, p.y - 64, p.x - 50 + w, p.y - 60, kHudLayer, 1);
        gfx::SetColourWord(bar, 0xFF7F7FFF);
        const int frame = gfx::PushRect(p.x - 50, p.y - 64, p.x + 50, p.y - 60, kHudLayer, 1);
        gfx::SetColourWord(frame, 0x7F7FFFFF);
    }
}

}  // namespace behaviour
