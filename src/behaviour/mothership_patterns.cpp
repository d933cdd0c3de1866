// SPDX-License-Identifier: MIT
#include "behaviour/mothership_patterns.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "behaviour/art.h"
#include "behaviour/attributes.h"
#include "behaviour/enemies.h"
#include "behaviour/game_view.h"
#include "behaviour/hover.h"
#include "behaviour/spawn.h"
#include "entity/lifecycle.h"
#include "entity/queries.h"
#include "entity/table.h"
#include "gfx/draw_queue.h"
#include "mathx/angle.h"
#include "mathx/random.h"
#include "sound/sound.h"

namespace behaviour {
namespace {

// Pattern numbers. Every number a mothership has no pattern for behaves as idle.
constexpr int kIdle = 0;
constexpr int kSway = 1;
constexpr int kRain = 2;
constexpr int kVolley = 3;  // mothership 1
constexpr int kClaw = 3;    // mothership 2
constexpr int kBurst = 3;   // mothership 3
constexpr int kBombRun = 4;
constexpr int kPull = 8;
constexpr int kDive = kPatternDive;

constexpr int32_t kCentreX = 100;
constexpr int32_t kBayDrop = 32;     // pixels from the centre down to the launch bay
constexpr int32_t kGunDrop = 16;     // pixels from the centre down to the guns
constexpr int32_t kSpeedStep = 256;  // slow-down and dive, per frame
constexpr int32_t kPelletSpeed = 4000;

struct Ship;

// How a kind's drone sway releases its drones.
struct SwayShape {
    int32_t levelDivisor;  // one drone every 16 - level / levelDivisor frames,
    int32_t fastest;       // but not more often than every `fastest`
    int32_t speed;
    int drones;
    int32_t leans[2];  // each drone's heading: straight down plus lean x 600 x (x - 100)
};

struct RainShape {
    int startSound;
    int32_t start;  // rain begins at T = start - 4 x level, not before 30
    int32_t chargeDrop;
    int32_t pelletDrop;
    int32_t frames;
    int32_t endsAfter;  // frames after the rain began
};

// A pattern number a kind gives a routine of its own.
struct OwnPattern {
    int pattern;
    void (*run)(Ship& s);  // nullptr: an unused place in the row
};

// One row per mothership kind. Sway, rain, idle and the dive are the same routines for all.
struct MothershipKind {
    int subKind;
    int32_t diveDivisor;  // it dives at the first idle choice after age > hpMax / this
    int32_t firstDraw;    // an attack is 1 + Random(firstDraw),
    int32_t reDraw;       // drawn again as 1 + Random(reDraw) while it repeats the last one
    SwayShape sway;
    RainShape rain;
    OwnPattern own[2];
    uint32_t colour;  // of the body and the wreck
};

// One mothership's frame as its patterns see it: read after the hover step, written back after.
struct Ship {
    int id;
    const MothershipKind& kind;
    int32_t x, y, vx, vy;
    int next;       // the pattern to be in after this frame
    int32_t timer;  // frames spent in the pattern
    int32_t lastAttack;
    int32_t age;
    int32_t level;  // the wave's
};

void SlowDown(Ship& s) {
    if (s.vx > 0) s.vx -= kSpeedStep;
    if (s.vx < 0) s.vx += kSpeedStep;
}

// A sideways push of up to 12 pixels a frame that the slow-down then takes away.
void Drift(Ship& s) {
    s.vx = (mathx::Random(24) - 12) * 256;
}

// At an attack's fourth frame. A taken lock ends the attack at once, leaving the lock as it is.
bool TakeLock(Ship& s) {
    if (entity::IsEntity(entity::GetGame(attr::attackLock))) {
        s.next = kIdle;
        return false;
    }
    entity::SetGame(attr::attackLock, s.id);
    return true;
}

// Whoever holds it: an attack that runs out frees the lock unconditionally.
void EndAndRelease(Ship& s) {
    s.next = kIdle;
    entity::SetGame(attr::attackLock, 0);
}

// Wider and wider as the attack nears; not while drifting.
void ChargeSparks(const Ship& s, int32_t x, int32_t y, int32_t image) {
    if (s.vx == 0) entity::SpawnSparkBurst(x, y, kBehindEnemyLayer, image, 8, 20 * s.timer);
}

int DropPellet(int32_t x, int32_t y) {
    return SpawnEnemy(x, y, mathx::down, kPelletSpeed, type::pellet);
}

int32_t AtLeast(int32_t v, int32_t floor) {
    return std::max(v, floor);
}

bool InWaves(int32_t wave, std::initializer_list<int32_t> waves) {
    return std::find(waves.begin(), waves.end(), wave) != waves.end();
}

int Gunner() {
    return entity::GetChild(entity::GameEntityId(), role::gunner);
}
int Beamer() {
    return entity::GetChild(entity::GameEntityId(), role::beamer);
}

// The claw's chain, a link every 8 pixels from the mothership down to the claw.
void DrawChain(const Ship& s, int32_t clawY) {
    for (int32_t o = s.y; o < clawY; o += 8) {
        const int32_t spin = static_cast<int32_t>(int64_t{3000} * (s.age + o) % mathx::fullTurn);
        gfx::PushRotatedImage(s.x + mathx::Random(4) - 2, o, kBehindEnemyLayer,
                              static_cast<uint32_t>(kChainLink), gfx::kDefaultScale, spin);
    }
}

// ---- idle and the choice of attack

// Never the same attack twice in a row.
int ChooseAttack(const Ship& s) {
    int p = 1 + mathx::Random(s.kind.firstDraw);
    while (p == s.lastAttack)
        p = 1 + mathx::Random(s.kind.reDraw);
    return p;
}

void Idle(Ship& s) {
    for (int i = 0; i < 4; ++i) {
        if (s.x < kCentreX) s.x += 1;
        if (s.x > kCentreX) s.x -= 1;
    }
    SlowDown(s);
    if (IsGameOver() || s.timer <= 29 || entity::GetCur(attr::bounceCooldown) >= 1) return;
    if (s.age > entity::GetCur(attr::hpMax) / s.kind.diveDivisor) {
        s.next = kDive;
    } else {
        s.next = ChooseAttack(s);
        entity::SetCur(attr::lastPattern, s.next);
    }
    s.vx = 0;
}

// ---- drones

void Sway(Ship& s) {
    // +-60 pixels round the middle, 120 frames a swing.
    s.x = kCentreX + mathx::ScaledSin(60, s.timer, 60);
    const int32_t lean = 600 * (s.x - kCentreX);  // drones fan out the further it has swung
    const SwayShape& w = s.kind.sway;
    const int32_t every = AtLeast(16 - s.level / w.levelDivisor, w.fastest);
    if (s.timer > 29 && s.timer % every == 0) {
        for (int i = 0; i < w.drones; ++i)
            SpawnEnemy(s.x, s.y, mathx::down + w.leans[i] * lean, w.speed, type::drone);
        sound::PlayEffect(sound::kEffectDrone);
    }
    if (s.timer > 239) s.next = kIdle;
}

// ---- pellet rains

void Rain(Ship& s) {
    const RainShape& r = s.kind.rain;
    SlowDown(s);
    if (s.timer == 4) {
        sound::PlayEffect(r.startSound);
        Drift(s);
        if (!TakeLock(s)) return;
    }
    const int32_t rainAt = AtLeast(r.start - 4 * s.level, 30);
    if (s.timer > 3 && s.timer < rainAt) ChargeSparks(s, s.x, s.y + r.chargeDrop, kEmberSpark);
    if (s.timer == rainAt) sound::PlayEffect(sound::kEffectRelease);
    if (s.timer >= rainAt && s.timer < rainAt + r.frames) DropPellet(s.x, s.y + r.pelletDrop);
    if (s.timer > rainAt + r.endsAfter) EndAndRelease(s);
}

// ---- mothership 1

void FireFan(const Ship& s) {
    const int32_t a = entity::AngleBetween(s.id, Gunner());
    const int n = 2 * (s.level / 3) + 3;
    // 10 degrees apart, centred on the gunner.
    for (int i = 0; i < n; ++i) {
        const int shot =
            SpawnShot(s.x, s.y + kGunDrop, a - 3000 * (n - 1) + 6000 * i, 1200, shot::aimedFan);
        if (entity::IsEntity(shot)) entity::Set(attr::spin, shot, 3000 * (2 * i - 1));
    }
    sound::PlayEffect(sound::kEffectVolley);
}

// Concentric rings of different speeds, one direction pointing at the beamer.
void FireRing(const Ship& s) {
    const int32_t a = entity::AngleBetween(s.id, Beamer());
    const int count = std::min(4 * (s.level / 3) + 16, 64);
    const int32_t step = mathx::fullTurn / count;
    const int speeds = s.level / 8 + 4;
    for (int k = 0; k < count; ++k) {
        for (int j = 0; j < speeds; ++j)
            SpawnShot(s.x, s.y + kGunDrop, a + k * step, 1200 + 400 * j, shot::ring);
    }
    sound::PlayEffect(sound::kEffectRelease);
}

void Volley(Ship& s) {
    SlowDown(s);
    if (s.timer == 4) {
        sound::PlayEffect(sound::kEffectAlarm);
        Drift(s);
        if (!TakeLock(s)) return;
    }
    if (((s.timer > 59 && s.timer < 90) || (s.timer > 119 && s.timer < 150)) && s.timer % 8 == 0)
        FireFan(s);
    if (s.timer == 30 || s.timer == 120) FireRing(s);
    if (s.timer > 179) EndAndRelease(s);
}

void BombRun(Ship& s) {
    if (InWaves(entity::GetGame(attr::waveIndex), {0, 6, 7, 9})) {
        s.next = kIdle;
        return;
    }
    if (s.timer == 4) {
        sound::PlayEffect(sound::kEffectAlarm);
        if (!TakeLock(s)) return;
    }
    if (s.timer > 4 && s.timer < 30) {
        // Lines up over the beamer at up to 8 pixels a frame.
        const int32_t target = entity::GetPos(Beamer()).x;
        for (int i = 0; i < 8; ++i) {
            if (s.x < target) s.x += 1;
            if (s.x > target) s.x -= 1;
        }
    }
    const int32_t dropAt = AtLeast(60 - 4 * s.level, 30);
    if (s.timer > 3 && s.timer < dropAt) ChargeSparks(s, s.x, s.y + kBayDrop, kFlareSpark);
    if (s.timer == dropAt) {
        sound::PlayEffect(sound::kEffectLaunch);
        SpawnEnemy(s.x, s.y, mathx::down, 3200, type::bomb);
    }
    if (s.timer > 119) EndAndRelease(s);
}

// ---- mothership 2

void Claw(Ship& s) {
    SlowDown(s);
    if (s.timer < 4) return;
    if (s.timer == 4) {
        sound::PlayEffect(sound::kEffectAlarm);
        sound::PlayEffect(sound::kEffectLaunch);
        Drift(s);
        const int made = SpawnEnemy(s.x, s.y + kBayDrop, 0, 0, type::claw);
        if (entity::IsEntity(made)) {
            entity::LinkChild(made, s.id, role::claw);
            entity::Set(attr::layer, made, entity::Get(attr::layer, made) - 1);
        }
    }
    const int claw = entity::GetChild(s.id, role::claw);
    // Shot down: nothing left to lower or to hang a chain on.
    if (!entity::IsEntity(claw)) {
        s.next = kIdle;
        return;
    }
    if (entity::Get(attr::type, claw) == type::clawGrabbed) {
        s.next = kPull;
    } else {
        // It hangs under the bay, then shoots down 32 pixels a frame.
        const int32_t dropAt = AtLeast(120 - 4 * s.level, 30);
        const int32_t drop = s.timer <= dropAt ? 0 : 32 * (s.timer - dropAt);
        entity::SetPos(s.x, s.y + kBayDrop + drop, claw);
    }
    DrawChain(s, entity::Get(attr::y, claw));
}

void Pull(Ship& s) {
    SlowDown(s);
    const int claw = entity::GetChild(s.id, role::claw);
    // Shot down mid-pull: the planet stays where it was hauled.
    if (!entity::IsEntity(claw)) {
        s.next = kIdle;
        return;
    }
    entity::Pos c = entity::GetPos(claw);
    if (s.timer % 8 == 0) {
        c.y -= s.level + 1;
        entity::AddGame(attr::y, -(s.level + 1));
    }
    entity::SetPos(c.x, c.y, claw);
    if (c.y < s.y + kBayDrop) {
        // Home: the planet is let go where it hangs.
        entity::UnlinkChild(s.id, role::claw);
        entity::SetFlags(flag::kill, claw);
        s.next = kIdle;
    }
    if (s.timer % 32 == 0) sound::PlayEffect(sound::kEffectClawPull);
    DrawChain(s, c.y);
}

// ---- mothership 3

void GreenBurst(Ship& s) {
    if (InWaves(entity::GetGame(attr::waveIndex), {2, 6, 7, 9})) {
        s.next = kIdle;
        return;
    }
    SlowDown(s);
    if (s.timer == 4) {
        sound::PlayEffect(sound::kEffectWaveStart);
        Drift(s);
        // Taken without looking.
        entity::SetGame(attr::attackLock, s.id);
    }
    const int32_t burstAt = AtLeast(30 - s.level / 3, 20);
    if (s.timer > 3 && s.timer < burstAt) ChargeSparks(s, s.x, s.y, kEmberSpark);
    if (s.timer == burstAt) sound::PlayEffect(sound::kEffectRelease);
    if (s.timer >= burstAt && s.timer < burstAt + 30) {
        const int pellet = DropPellet(s.x, s.y + kBayDrop);
        if (entity::IsEntity(pellet)) entity::Set(attr::colour, pellet, 0x00FF7FFF);
    }
    if (s.timer > burstAt + 89) EndAndRelease(s);
}

// ---- all three

// Falls until it reaches the planet, is shot down or falls away; never ends by itself.
void Dive(Ship& s) {
    SlowDown(s);
    if (s.timer == 4) {
        sound::PlayEffect(sound::kEffectWaveStart);
        Drift(s);
    }
    entity::SpawnSpark(s.x, s.y, kBehindEnemyLayer, kFlareSpark, mathx::up, 2400, 2000);
    const int32_t fallAt = AtLeast(120 - 4 * s.level, 30);
    if (s.timer >= fallAt) {
        s.vy += kSpeedStep;
        if (s.timer % 8 == 0) sound::PlayEffect(sound::kEffectBeam);
    }
}

constexpr RainShape kRainShort = {sound::kEffectAlarm, 90, kBayDrop, 0, 90, 119};
constexpr RainShape kRainLong = {sound::kEffectWaveStart, 120, 0, kBayDrop, 120, 149};

// In the order the wave table counts them: entry e sends in row e. A new kind is a row here, its
// own attack routines above and its entries in the wave table.
constexpr MothershipKind kMotherships[] = {
    {.subKind = 1,
     .diveDivisor = 9,
     .firstDraw = 3,
     .reDraw = 3,
     .sway = {.levelDivisor = 3, .fastest = 8, .speed = 512, .drones = 1, .leans = {0, 0}},
     .rain = kRainShort,
     .own = {{kVolley, Volley}, {kBombRun, BombRun}},
     .colour = 0xFF7F7FFF},  // reddish
    // Its claw comes only on a second draw.
    {.subKind = 2,
     .diveDivisor = 8,
     .firstDraw = 1,
     .reDraw = 2,
     .sway = {.levelDivisor = 2, .fastest = 6, .speed = 1024, .drones = 2, .leans = {-1, 1}},
     .rain = kRainShort,
     .own = {{kClaw, Claw}, {kPull, Pull}},
     .colour = 0x7FFF7FFF},  // greenish
    {.subKind = 3,
     .diveDivisor = 7,
     .firstDraw = 2,
     .reDraw = 2,
     .sway = {.levelDivisor = 3, .fastest = 8, .speed = 512, .drones = 1, .leans = {-1, 0}},
     .rain = kRainLong,
     .own = {{kBurst, GreenBurst}, {}},
     .colour = 0x7F7FFFFF},  // bluish
};

const MothershipKind* FindKind(int subKind) {
    for (const MothershipKind& k : kMotherships) {
        if (k.subKind == subKind) return &k;
    }
    return nullptr;
}

void RunPattern(Ship& s) {
    if (s.next == kDive) return Dive(s);
    if (s.next == kSway) return Sway(s);
    if (s.next == kRain) return Rain(s);
    for (const OwnPattern& o : s.kind.own) {
        if (o.run != nullptr && o.pattern == s.next) return o.run(s);
    }
    Idle(s);
}

}  // namespace

bool IsMothership(int subKind) {
    return FindKind(subKind) != nullptr;
}

uint32_t MothershipColour(int subKind) {
    return FindKind(subKind)->colour;
}

int MothershipKindCount() {
    return static_cast<int>(std::size(kMotherships));
}

int32_t MothershipType(int32_t entry) {
    return kind::TypeWord(kind::enemy, kMotherships[entry].subKind);
}

void UpdateMothership(int id) {
    if (entity::GetCur(attr::pattern) != kDive) HoverStep(id);
    const entity::PosVel m = entity::GetPosVelCur();
    Ship s{id,
           *FindKind(kind::SubKindOf(entity::GetCur(attr::type))),
           m.x,
           m.y,
           m.vx,
           m.vy,
           entity::GetCur(attr::pattern),
           entity::GetCur(attr::patternTimer),
           entity::GetCur(attr::lastPattern),
           entity::GetCur(attr::age),
           WaveLevel()};
    const int old = s.next;
    RunPattern(s);
    // After the pattern ran: one more frame of it once the game is over.
    if (IsGameOver()) s.next = kIdle;
    entity::SetCur(attr::patternTimer, s.timer + 1);
    if (s.next != old) {
        entity::SetCur(attr::pattern, s.next);
        entity::SetCur(attr::patternTimer, 0);
    }
    entity::SetPosVelCur(s.x, s.y, s.vx, s.vy);
}

}  // namespace behaviour
