#include "behaviour/mothership_patterns.h"

#include <algorithm>
#include <cstdint>

#include "behaviour/attributes.h"
#include "behaviour/enemies.h"
#include "behaviour/enemy_art.h"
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
constexpr int kDive = 9;

constexpr int32_t kShotAimedFan = 36;
constexpr int32_t kShotRing = 40;

constexpr int32_t kDown = 54000;
constexpr int32_t kUp = 162000;
constexpr int32_t kCentreX = 100;
constexpr int32_t kBayDrop = 32;     // pixels from the centre down to the launch bay
constexpr int32_t kGunDrop = 16;     // pixels from the centre down to the guns
constexpr int32_t kSpeedStep = 256;  // slow-down and dive, per frame
constexpr int32_t kPelletSpeed = 4000;

// One mothership's frame as its patterns see it: read after the hover step, written back after.
struct Ship {
    int id;
    int sub;  // 1..3
    int32_t x, y, vx, vy;
    int p;      // the pattern to be in after this frame
    int32_t T;  // frames spent in the pattern
    int32_t last;
    int32_t age;
    int32_t L;  // the wave's level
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
    if (entity::GetGame(attr::attackLock) != 0) {
        s.p = kIdle;
        return false;
    }
    entity::SetGame(attr::attackLock, s.id);
    return true;
}

// Whoever holds it: an attack that runs out frees the lock unconditionally.
void EndAndRelease(Ship& s) {
    s.p = kIdle;
    entity::SetGame(attr::attackLock, 0);
}

// Wider and wider as the attack nears; not while drifting.
void ChargeSparks(const Ship& s, int32_t x, int32_t y, int32_t image) {
    if (s.vx == 0) entity::SpawnSparkBurst(x, y, kBehindEnemyLayer, image, 8, 20 * s.T);
}

int DropPellet(int32_t x, int32_t y) {
    return SpawnEnemy(x, y, kDown, kPelletSpeed, type::pellet);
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

// Frames of life per hit point before a mothership gives up attacking and dives.
int32_t DiveDivisor(int sub) {
    return sub == 1 ? 9 : sub == 2 ? 8 : 7;
}

// Never the same attack twice in a row. Mothership 2 only reaches its claw on a second draw.
int ChooseAttack(const Ship& s) {
    int p;
    switch (s.sub) {
        case 1:
            do {
                p = 1 + mathx::Random(3);
            } while (p == s.last);
            return p;
        case 2:
            p = 1 + mathx::Random(1);
            while (p == s.last)
                p = 1 + mathx::Random(2);
            return p;
        default:
            do {
                p = 1 + mathx::Random(2);
            } while (p == s.last);
            return p;
    }
}

void Idle(Ship& s) {
    for (int i = 0; i < 4; ++i) {
        if (s.x < kCentreX) s.x += 1;
        if (s.x > kCentreX) s.x -= 1;
    }
    SlowDown(s);
    if (IsGameOver() || s.T <= 29 || entity::GetCur(attr::bounceCooldown) >= 1) return;
    if (s.age > entity::GetCur(attr::hpMax) / DiveDivisor(s.sub)) {
        s.p = kDive;
    } else {
        s.p = ChooseAttack(s);
        entity::SetCur(attr::lastPattern, s.p);
    }
    s.vx = 0;
}

// ---- drones

void Sway(Ship& s) {
    // +-60 pixels round the middle, 120 frames a swing.
    s.x = kCentreX + mathx::ScaledSin(60, s.T, 60);
    const int32_t lean = 600 * (s.x - kCentreX);  // drones fan out the further it has swung
    int32_t every;
    switch (s.sub) {
        case 1:
            every = AtLeast(16 - s.L / 3, 8);
            break;
        case 2:
            every = AtLeast(16 - s.L / 2, 6);
            break;
        default:
            every = AtLeast(16 - s.L / 3, 8);
            break;
    }
    if (s.T > 29 && s.T % every == 0) {
        switch (s.sub) {
            case 1:
                SpawnEnemy(s.x, s.y, kDown, 512, type::drone);
                break;
            case 2:
                SpawnEnemy(s.x, s.y, kDown - lean, 1024, type::drone);
                SpawnEnemy(s.x, s.y, kDown + lean, 1024, type::drone);
                break;
            default:
                SpawnEnemy(s.x, s.y, kDown - lean, 512, type::drone);
                break;
        }
        sound::PlayEffect(sound::kEffectDrone);
    }
    if (s.T > 239) s.p = kIdle;
}

// ---- pellet rains

struct RainShape {
    int startSound;
    int32_t start;  // rain begins at T = start - 4 x level, not before 30
    int32_t chargeDrop;
    int32_t pelletDrop;
    int32_t frames;
    int32_t endsAfter;  // frames after the rain began
};

constexpr RainShape kRain12 = {sound::kEffectAlarm, 90, kBayDrop, 0, 90, 119};
constexpr RainShape kRain3 = {sound::kEffectWaveStart, 120, 0, kBayDrop, 120, 149};

void Rain(Ship& s, const RainShape& r) {
    SlowDown(s);
    if (s.T == 4) {
        sound::PlayEffect(r.startSound);
        Drift(s);
        if (!TakeLock(s)) return;
    }
    const int32_t e = AtLeast(r.start - 4 * s.L, 30);
    if (s.T > 3 && s.T < e) ChargeSparks(s, s.x, s.y + r.chargeDrop, kEmberSpark);
    if (s.T == e) sound::PlayEffect(sound::kEffectRelease);
    if (s.T >= e && s.T < e + r.frames) DropPellet(s.x, s.y + r.pelletDrop);
    if (s.T > e + r.endsAfter) EndAndRelease(s);
}

// ---- mothership 1

void FireFan(const Ship& s) {
    const int32_t a = entity::AngleBetween(s.id, Gunner());
    const int n = 2 * (s.L / 3) + 3;
    // 10 degrees apart, centred on the gunner.
    for (int i = 0; i < n; ++i) {
        const int shot =
            SpawnShot(s.x, s.y + kGunDrop, a - 3000 * (n - 1) + 6000 * i, 1200, kShotAimedFan);
        if (shot >= 1) entity::Set(attr::spin, shot, 3000 * (2 * i - 1));
    }
    sound::PlayEffect(sound::kEffectVolley);
}

// Concentric rings of different speeds, one direction pointing at the beamer.
void FireRing(const Ship& s) {
    const int32_t a = entity::AngleBetween(s.id, Beamer());
    const int count = std::min(4 * (s.L / 3) + 16, 64);
    const int32_t step = mathx::fullTurn / count;
    const int speeds = s.L / 8 + 4;
    for (int k = 0; k < count; ++k) {
        for (int j = 0; j < speeds; ++j)
            SpawnShot(s.x, s.y + kGunDrop, a + k * step, 1200 + 400 * j, kShotRing);
    }
    sound::PlayEffect(sound::kEffectRelease);
}

void Volley(Ship& s) {
    SlowDown(s);
    if (s.T == 4) {
        sound::PlayEffect(sound::kEffectAlarm);
        Drift(s);
        if (!TakeLock(s)) return;
    }
    if (((s.T > 59 && s.T < 90) || (s.T > 119 && s.T < 150)) && s.T % 8 == 0) FireFan(s);
    if (s.T == 30 || s.T == 120) FireRing(s);
    if (s.T > 179) EndAndRelease(s);
}

void BombRun(Ship& s) {
    if (InWaves(entity::GetGame(attr::waveIndex), {0, 6, 7, 9})) {
        s.p = kIdle;
        return;
    }
    if (s.T == 4) {
        sound::PlayEffect(sound::kEffectAlarm);
        if (!TakeLock(s)) return;
    }
    if (s.T > 4 && s.T < 30) {
        // Lines up over the beamer at up to 8 pixels a frame.
        const int32_t target = entity::GetPos(Beamer()).x;
        for (int i = 0; i < 8; ++i) {
            if (s.x < target) s.x += 1;
            if (s.x > target) s.x -= 1;
        }
    }
    const int32_t g = AtLeast(60 - 4 * s.L, 30);
    if (s.T > 3 && s.T < g) ChargeSparks(s, s.x, s.y + kBayDrop, kFlareSpark);
    if (s.T == g) {
        sound::PlayEffect(sound::kEffectLaunch);
        SpawnEnemy(s.x, s.y, kDown, 3200, type::bomb);
    }
    if (s.T > 119) EndAndRelease(s);
}

// ---- mothership 2

void Claw(Ship& s) {
    SlowDown(s);
    if (s.T < 4) return;
    if (s.T == 4) {
        sound::PlayEffect(sound::kEffectAlarm);
        sound::PlayEffect(sound::kEffectLaunch);
        Drift(s);
        const int made = SpawnEnemy(s.x, s.y + kBayDrop, 0, 0, type::claw);
        if (made >= 1) {
            entity::LinkChild(made, s.id, role::claw);
            entity::Set(attr::layer, made, entity::Get(attr::layer, made) - 1);
        }
    }
    const int claw = entity::GetChild(s.id, role::claw);
    // Shot down: nothing left to lower or to hang a chain on.
    if (claw == 0) {
        s.p = kIdle;
        return;
    }
    if (entity::Get(attr::type, claw) == type::clawGrabbed) {
        s.p = kPull;
    } else {
        // It hangs under the bay, then shoots down 32 pixels a frame.
        const int32_t k = AtLeast(120 - 4 * s.L, 30);
        const int32_t drop = s.T <= k ? 0 : 32 * (s.T - k);
        entity::SetPos(s.x, s.y + kBayDrop + drop, claw);
    }
    DrawChain(s, entity::Get(attr::y, claw));
}

void Pull(Ship& s) {
    SlowDown(s);
    const int claw = entity::GetChild(s.id, role::claw);
    // Shot down mid-pull: the planet stays where it was hauled.
    if (claw == 0) {
        s.p = kIdle;
        return;
    }
    entity::Pos c = entity::GetPos(claw);
    if (s.T % 8 == 0) {
        c.y -= s.L + 1;
        entity::AddGame(attr::y, -(s.L + 1));
    }
    entity::SetPos(c.x, c.y, claw);
    if (c.y < s.y + kBayDrop) {
        // Home: the planet is let go where it hangs.
        entity::UnlinkChild(s.id, role::claw);
        entity::SetFlags(flag::kill, claw);
        s.p = kIdle;
    }
    if (s.T % 32 == 0) sound::PlayEffect(sound::kEffectClawPull);
    DrawChain(s, c.y);
}

// ---- mothership 3

void GreenBurst(Ship& s) {
    if (InWaves(entity::GetGame(attr::waveIndex), {2, 6, 7, 9})) {
        s.p = kIdle;
        return;
    }
    SlowDown(s);
    if (s.T == 4) {
        sound::PlayEffect(sound::kEffectWaveStart);
        Drift(s);
        // Taken without looking.
        entity::SetGame(attr::attackLock, s.id);
    }
    const int32_t g = AtLeast(30 - s.L / 3, 20);
    if (s.T > 3 && s.T < g) ChargeSparks(s, s.x, s.y, kEmberSpark);
    if (s.T == g) sound::PlayEffect(sound::kEffectRelease);
    if (s.T >= g && s.T < g + 30) {
        const int pellet = DropPellet(s.x, s.y + kBayDrop);
        if (pellet >= 1) entity::Set(attr::colour, pellet, 0x00FF7FFF);
    }
    if (s.T > g + 89) EndAndRelease(s);
}

// ---- all three

// Falls until it reaches the planet, is shot down or falls away; never ends by itself.
void Dive(Ship& s) {
    SlowDown(s);
    if (s.T == 4) {
        sound::PlayEffect(sound::kEffectWaveStart);
        Drift(s);
    }
    entity::SpawnSpark(s.x, s.y, kBehindEnemyLayer, kFlareSpark, kUp, 2400, 2000);
    const int32_t k = AtLeast(120 - 4 * s.L, 30);
    if (s.T >= k) {
        s.vy += kSpeedStep;
        if (s.T % 8 == 0) sound::PlayEffect(sound::kEffectBeam);
    }
}

void RunPattern(Ship& s) {
    if (s.p == kDive) return Dive(s);
    if (s.p == kSway) return Sway(s);
    switch (s.sub) {
        case 1:
            if (s.p == kRain) return Rain(s, kRain12);
            if (s.p == kVolley) return Volley(s);
            if (s.p == kBombRun) return BombRun(s);
            break;
        case 2:
            if (s.p == kRain) return Rain(s, kRain12);
            if (s.p == kClaw) return Claw(s);
            if (s.p == kPull) return Pull(s);
            break;
        default:
            if (s.p == kRain) return Rain(s, kRain3);
            if (s.p == kBurst) return GreenBurst(s);
            break;
    }
    Idle(s);
}

void MothershipFrame(int id, int sub) {
    if (entity::GetCur(attr::pattern) != kDive) HoverStep(id);
    const entity::PosVel m = entity::GetPosVelCur();
    Ship s{id,
           sub,
           m.x,
           m.y,
           m.vx,
           m.vy,
           entity::GetCur(attr::pattern),
           entity::GetCur(attr::patternTimer),
           entity::GetCur(attr::lastPattern),
           entity::GetCur(attr::age),
           WaveLevel()};
    const int old = s.p;
    RunPattern(s);
    // After the pattern ran: one more frame of it once the game is over.
    if (IsGameOver()) s.p = kIdle;
    entity::SetCur(attr::patternTimer, s.T + 1);
    if (s.p != old) {
        entity::SetCur(attr::pattern, s.p);
        entity::SetCur(attr::patternTimer, 0);
    }
    entity::SetPosVelCur(s.x, s.y, s.vx, s.vy);
}

}  // namespace

void UpdateMothership1(int id) {
    MothershipFrame(id, 1);
}
void UpdateMothership2(int id) {
    MothershipFrame(id, 2);
}
void UpdateMothership3(int id) {
    MothershipFrame(id, 3);
}

}  // namespace behaviour
