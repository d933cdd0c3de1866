// SPDX-License-Identifier: MIT
// The motherships' attack patterns, frame by frame: when each attack fires and how much, the
// attack lock, the waves that bar an attack, the claw, and the dive.
#include "behaviour/mothership_patterns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "enemy_scene.h"
#include "entity/queries.h"
#include "entity/scene.h"
#include "gfx/images.h"

namespace {

// Layer 11 lies just behind the enemies' layer 12, and a layer's additive commands go to sub-list
// 2L + 1, here 23. The claw's own picture is not counted with its chain.
constexpr int kSubListBehindEnemiesAdditive = 2 * 11 + 1;  // chains and trails

// All shots share one type word, so their value tells a fan bullet from a ring shot. Slots are
// reused, so the serial and not the id decides what is new; a shot already gone again is not
// counted.
int CountShotsSince(int32_t shotType, int32_t serial) {
    int n = 0;
    for (int id = entity::firstGameSlot; id <= entity::lastSlot; ++id) {
        if (entity::Get(attr::type, id) == type::shot && entity::Get(attr::value, id) == shotType &&
            entity::Get(attr::serial, id) >= serial) {
            ++n;
        }
    }
    return n;
}

// What one frame of a mothership made, by the pattern timer it ran with.
struct Tick {
    // Read before the frame, because the frame itself advances the timer.
    int32_t T;
    // 0 is idle, so this is 0 in the frame that ends the attack.
    int patternAfter;
    int pellets, drones, bombs, fans, rings;
};

// The tests give a settled ship a pattern, let RunPattern step it and note in a Tick what each
// frame made, then reduce the ticks with When to the timer values at which something fired. Those
// lists are compared with a Range or a written-out schedule, so both a missing and an extra firing
// frame fail.
class PatternTest : public scene::Enemies {
  protected:
    // Runs frames until the ship's pattern has returned to idle (or `limit` frames).
    std::vector<Tick> RunPattern(int ship, int limit = 400) {
        std::vector<Tick> ticks;
        for (int i = 0; i < limit; ++i) {
            // Taken before the frame, so everything made in it has this serial or a later one and
            // nothing older is counted twice.
            const int32_t serial = entity::AllocationSerial();
            Tick k{};
            k.T = entity::Get(attr::patternTimer, ship);
            Frame();
            k.patternAfter = entity::Get(attr::pattern, ship);
            k.pellets = scene::CountMadeSince(type::pellet, serial);
            k.drones = scene::CountMadeSince(type::drone, serial);
            k.bombs = scene::CountMadeSince(type::bomb, serial);
            k.fans = CountShotsSince(shot::aimedFan, serial);
            k.rings = CountShotsSince(shot::ring, serial);
            ticks.push_back(k);
            // The tick is stored first, so the last one describes the frame that went back to
            // idle. If the limit is hit instead, the last patternAfter is not 0.
            if (k.patternAfter == 0) break;
        }
        return ticks;
    }

    // T values of the frames in which `made` was above 0.
    template <typename F>
    static std::vector<int32_t> When(const std::vector<Tick>& ticks, F made) {
        std::vector<int32_t> out;
        for (const Tick& k : ticks) {
            // Asks only whether something was made; how many per frame has to be checked
            // separately.
            if (made(k) > 0) out.push_back(k.T);
        }
        return out;
    }
};

// Both ends are included: Range(90, 179) has 90 values.
std::vector<int32_t> Range(int32_t from, int32_t to, int32_t step = 1) {
    std::vector<int32_t> v;
    for (int32_t t = from; t <= to; t += step)
        v.push_back(t);
    return v;
}

TEST_F(PatternTest, PelletRainsByMothershipAndLevel) {
    struct Case {
        int32_t ship;
        int32_t level;
        int32_t first, last;  // T of the first and last pellet
        int32_t idleAt;       // T of the frame that ends the rain
    };
    // The first pellet falls four frames sooner per level, but not before 30: level 10 gives 90 -
    // 40 = 50, and level 30 would give -30. The third mothership starts 30 frames later and rains
    // for 120 frames instead of 90. The rain ends 31 frames after its last pellet.
    const Case cases[] = {
        {type::mothership1, 0, 90, 179, 210},  {type::mothership2, 0, 90, 179, 210},
        {type::mothership3, 0, 120, 239, 270}, {type::mothership1, 10, 50, 139, 170},
        {type::mothership2, 10, 50, 139, 170}, {type::mothership3, 10, 80, 199, 230},
        {type::mothership1, 30, 30, 119, 150},  // never sooner than T = 30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ship << " level " << c.level);
        SetUp();
        SetLevel(c.level);
        // Pattern 2 is the pellet rain for all three motherships.
        const int ship = SettledMothership(c.ship, 2);
        const std::vector<Tick> ticks = RunPattern(ship);
        // Equality with the unbroken range means that no frame between the first and last pellet
        // is skipped.
        EXPECT_EQ(When(ticks, [](const Tick& k) { return k.pellets; }), Range(c.first, c.last));
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.back().T, c.idleAt);
        EXPECT_EQ(ticks.back().patternAfter, 0);
        // A lock left behind would make later rains be refused.
        EXPECT_EQ(entity::Get(attr::attackLock, game), 0);
    }
}

TEST_F(PatternTest, RainHoldsTheLockAndASecondRainIsRefused) {
    // Both ships start their rain with the same timer, so they reach the lock in the same frame
    // and the one updated first wins.
    const int first = SettledMothership(type::mothership1, 2, 0);
    const int second = SettledMothership(type::mothership2, 2, 1);
    Frames(4);  // T = 0..3
    EXPECT_EQ(entity::Get(attr::attackLock, game), 0);
    Frame();  // T = 4: the first takes the lock, the second finds it taken
    EXPECT_EQ(entity::Get(attr::attackLock, game), first);
    EXPECT_EQ(entity::Get(attr::pattern, first), 2);
    EXPECT_EQ(entity::Get(attr::pattern, second), 0);
    // Refusing leaves the holder's lock alone, and the holder rains alone.
    int pellets = 0;
    for (int i = 0; i < 300; ++i) {
        const int32_t serial = entity::AllocationSerial();
        Frame();
        pellets += scene::CountMadeSince(type::pellet, serial);
        // Must come before the lock check, since the frame that ends the rain also releases the
        // lock. The pellets of that frame are already added.
        if (entity::Get(attr::pattern, first) == 0) break;
        EXPECT_EQ(entity::Get(attr::attackLock, game), first);
    }
    // One ship's rain, T = 90 to 179 at one pellet a frame; had both rained there would be 180.
    EXPECT_EQ(pellets, 90);
    EXPECT_EQ(entity::Get(attr::attackLock, game), 0);
}

TEST_F(PatternTest, VolleyFansAtTheGunnerAndRingsAtTheBeamer) {
    struct Case {
        int32_t level;
        int fanBullets;
        int ringShots;  // directions x speeds
    };
    // The fans fit 3 + 2 x (level / 3), so their number stays odd and one bullet flies straight at
    // the gunner: level 10 gives 3 + 2 x 3 = 9. The rings fit 16 + 4 x (level / 3) directions at 4
    // + level / 10 speeds.
    const Case cases[] = {{0, 3, 16 * 4}, {10, 9, 28 * 5}, {30, 23, 56 * 7}};
    // Two bursts of four fans, eight frames apart. The second burst opens in the same frame as the
    // second ring, T = 120.
    const std::vector<int32_t> fanTimes = {64, 72, 80, 88, 120, 128, 136, 144};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        SetLevel(c.level);
        // The fans aim at the gunner and the rings belong to the beamer, so both must be linked to
        // the game entity before the pattern starts.
        Unit(type::gunner, 100, 600, role::gunner);
        Unit(type::beamer, 60, 680, role::beamer);
        const int ship = SettledMothership(type::mothership1, 3);
        const std::vector<Tick> ticks = RunPattern(ship);
        EXPECT_EQ(When(ticks, [](const Tick& k) { return k.fans; }), fanTimes);
        EXPECT_EQ(When(ticks, [](const Tick& k) { return k.rings; }),
                  (std::vector<int32_t>{30, 120}));
        for (const Tick& k : ticks) {
            // Frames without a fan are skipped here; the list of times above has already settled
            // which frames must have one.
            if (k.fans) {
                EXPECT_EQ(k.fans, c.fanBullets) << k.T;
            }
            if (k.rings) {
                EXPECT_EQ(k.rings, c.ringShots) << k.T;
            }
        }
        EXPECT_EQ(ticks.back().T, 180);
        EXPECT_EQ(entity::Get(attr::attackLock, game), 0);
    }
}

TEST_F(PatternTest, AFanIsCentredOnTheGunnerTenDegreesApartWithLopsidedSpins) {
    const int gunner = Unit(type::gunner, 30, 600, role::gunner);
    const int ship = SettledMothership(type::mothership1, 3);
    // Starts right at the first fan, past the ring at T = 30, so the only shots in the table are
    // the three of this fan.
    entity::Set(attr::patternTimer, ship, 64);
    const int32_t serial = entity::AllocationSerial();
    Frame();
    std::vector<int> fan;
    for (int id = entity::firstGameSlot; id <= entity::lastSlot; ++id) {
        if (entity::Get(attr::type, id) == type::shot && entity::Get(attr::serial, id) >= serial)
            fan.push_back(id);
    }
    // The loop below indexes three bullets, so a wrong count has to stop the test. It also takes
    // them in slot order as the order of firing.
    ASSERT_EQ(fan.size(), 3u);
    const int32_t aim = entity::AngleBetween(ship, gunner);
    for (int i = 0; i < 3; ++i) {
        // A degree is 600 units, so 6000 is ten degrees: the headings are aim - 6000, aim and aim
        // + 6000.
        EXPECT_EQ(entity::Get(attr::heading, fan[i]), aim - 6000 + 6000 * i);
        // Gives -3000, 3000 and 9000, so the spins are not symmetric about the middle bullet
        // although the headings are.
        EXPECT_EQ(entity::Get(attr::spin, fan[i]), 3000 * (2 * i - 1));
        // The bullets have already moved once in the frame that made them. Taking back vy / 256
        // pixels gives the starting point, 16 below the ship's centre.
        EXPECT_EQ(entity::Get(attr::y, fan[i]) - entity::Get(attr::vy, fan[i]) / 256,
                  entity::Get(attr::y, ship) + 16);
    }
}

TEST_F(PatternTest, BombRunLinesUpOverTheBeamerAndDrops) {
    struct Case {
        int32_t level;
        int32_t dropAt;
    };
    // The rows fit 60 - 4 x level, held at 30: level 3 gives 48, while level 10 would give 20 and
    // is stopped at 30.
    for (const Case c : {Case{0, 60}, Case{10, 30}, Case{3, 48}}) {
        SCOPED_TRACE(c.level);
        SetUp();
        SetLevel(c.level, 1);
        Unit(type::beamer, 40, 680, role::beamer);
        const int ship = SettledMothership(type::mothership1, 4);
        const std::vector<Tick> ticks = RunPattern(ship);
        // A list with one entry: bombs fall in a single frame of the run.
        EXPECT_EQ(When(ticks, [](const Tick& k) { return k.bombs; }),
                  (std::vector<int32_t>{c.dropAt}));
        // The run lasts equally long at each level; only the drop comes sooner.
        EXPECT_EQ(ticks.back().T, 120);
        // The ship began at 100 and has moved across to the beamer's column.
        EXPECT_EQ(entity::Get(attr::x, ship), 40);
    }
}

TEST_F(PatternTest, BombRunIsBarredInWavesZeroSixSevenAndNine) {
    for (int32_t wave = 0; wave < 16; ++wave) {
        SCOPED_TRACE(wave);
        SetUp();
        SetLevel(0, wave);
        const int ship = SettledMothership(type::mothership1, 4);
        entity::Set(attr::attackLock, game, 0);
        // The bar is checked in the very first frame, T = 0, so one frame is enough to see the
        // pattern refused.
        Frame();
        const bool barred = wave == 0 || wave == 6 || wave == 7 || wave == 9;
        EXPECT_EQ(entity::Get(attr::pattern, ship), barred ? 0 : 4);
        // An idle ship chooses again after thirty frames and may pick the bomb run once more
        // within the hundred, so a repeated refusal is covered too.
        if (barred) {
            // Back to idle after one frame; nothing dropped, no lock taken, later or ever.
            Frames(100);
            EXPECT_EQ(scene::CountLive(type::bomb), 0);
        }
    }
}

TEST_F(PatternTest, GreenBurstRainsGreenPelletsUnderALockTakenWithoutLooking) {
    struct Case {
        int32_t level;
        int32_t first;
    };
    // The start fits 30 - level / 3, held at 20: level 10 gives 27, and level 60 would give 10.
    for (const Case c : {Case{0, 30}, Case{10, 27}, Case{60, 20}}) {
        SCOPED_TRACE(c.level);
        SetUp();
        SetLevel(c.level, 1);
        const int ship = SettledMothership(type::mothership3, 3);
        entity::Set(attr::attackLock, game, 999);  // someone else's
        std::vector<int32_t> greens;
        int32_t lockAt5 = 0;
        for (int i = 0; i < 200 && entity::Get(attr::pattern, ship) == 3; ++i) {
            const int32_t T = entity::Get(attr::patternTimer, ship);
            const int32_t serial = entity::AllocationSerial();
            Frame();
            // Sampled once the pattern has had its chance at T = 4: by then the foreign 999 must
            // have been replaced by this ship's id.
            if (T == 5) lockAt5 = entity::Get(attr::attackLock, game);
            for (int id = entity::firstGameSlot; id <= entity::lastSlot; ++id) {
                if (entity::Get(attr::type, id) == type::pellet &&
                    entity::Get(attr::serial, id) >= serial) {
                    // Pellets are spawned as 0x007FFFFF, so the burst recolours each one after
                    // making it.
                    EXPECT_EQ(static_cast<uint32_t>(entity::Get(attr::colour, id)), 0x00FF7FFFu);
                    // One entry per pellet, not per frame, so the comparison below also proves
                    // exactly one pellet in each of the thirty frames.
                    greens.push_back(T);
                }
            }
            if (entity::Get(attr::pattern, ship) != 3) {
                // The pattern runs on for sixty frames after its last pellet, then ends.
                EXPECT_EQ(T, c.first + 90);
            }
        }
        EXPECT_EQ(lockAt5, ship);
        EXPECT_EQ(greens, Range(c.first, c.first + 29));
        // The burst leaves the lock free; the holder it displaced does not get it back.
        EXPECT_EQ(entity::Get(attr::attackLock, game), 0);
    }
}

TEST_F(PatternTest, GreenBurstIsBarredInWavesTwoSixSevenAndNine) {
    for (int32_t wave = 0; wave < 16; ++wave) {
        SCOPED_TRACE(wave);
        SetUp();
        SetLevel(0, wave);
        const int ship = SettledMothership(type::mothership3, 3);
        // Runs T = 0 to 4, the last being the frame that takes the lock. An idle ship waits thirty
        // frames, so a barred one cannot have begun another attack yet.
        Frames(5);
        // Not the bomb run's list: wave 0 is allowed here and wave 2 is barred.
        const bool barred = wave == 2 || wave == 6 || wave == 7 || wave == 9;
        EXPECT_EQ(entity::Get(attr::attackLock, game), barred ? 0 : ship);
    }
}

// A full table: the pellets are not made, nothing is written through a failed id, and the lock
// is still released when the burst ends.
TEST_F(PatternTest, GreenBurstWithAFullTableStillReleasesTheLock) {
    const int ship = SettledMothership(type::mothership3, 3);
    // The ship already has its slot; what fails is each pellet it tries to make.
    scene::FillTableExcept(0);
    // A write through id -1 would land on the word just below slot 0's colour.
    const int32_t below = entity::Get(attr::image2, entity::slotCount - 1);
    int frames = 0;
    while (entity::Get(attr::pattern, ship) == 3 && frames < 200) {
        Frame();
        ++frames;
        if (frames == 6) {
            EXPECT_EQ(entity::Get(attr::attackLock, game), ship);
        }
    }
    // T = 0 to 120: first pellet due at 30, end 90 later, the same length as with room in the
    // table.
    EXPECT_EQ(frames, 121);
    EXPECT_EQ(entity::Get(attr::attackLock, game), 0);
    EXPECT_EQ(entity::Get(attr::image2, entity::slotCount - 1), below);
    EXPECT_EQ(entity::Get(attr::colour, 0), 0);
}

TEST_F(PatternTest, DroneSwaysReleaseOnTheirBeat) {
    struct Case {
        int32_t ship;
        int32_t level;
        int32_t every;
        int perRelease;
    };
    // The beat shortens with the level: the first and third motherships' rows fit 16 - level / 3,
    // held at 8, the second's 16 - level / 2, held at 6. The second lets go two drones at a time.
    const Case cases[] = {
        {type::mothership1, 0, 16, 1},  {type::mothership2, 0, 16, 2},
        {type::mothership3, 0, 16, 1},  {type::mothership1, 10, 13, 1},
        {type::mothership2, 10, 11, 2}, {type::mothership3, 30, 8, 1},
        {type::mothership2, 30, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ship << " level " << c.level);
        SetUp();
        SetLevel(c.level);
        const int ship = SettledMothership(c.ship, 1);
        const std::vector<Tick> ticks = RunPattern(ship);
        std::vector<int32_t> beat;
        // The beat is counted on the timer itself, not from the start at 30: with 16 the releases
        // fall on 32, 48 and so on to 240, which is also the frame that ends the pattern.
        for (int32_t T = 30; T <= 240; ++T) {
            if (T % c.every == 0) beat.push_back(T);
        }
        EXPECT_EQ(When(ticks, [](const Tick& k) { return k.drones; }), beat);
        for (const Tick& k : ticks) {
            if (k.drones) {
                EXPECT_EQ(k.drones, c.perRelease);
            }
        }
        EXPECT_EQ(ticks.back().T, 240);
    }
}

TEST_F(PatternTest, SwayingSwingsSixtyPixelsEachWayOverOneHundredAndTwentyFrames) {
    const int ship = SettledMothership(type::mothership2, 1);
    // A sine of 60 pixels about x = 100. At T = 15 it is 42.4, cut to 42; the extremes read 159
    // and 41 because a value just under 60 is truncated towards zero.
    const struct {
        int32_t T;
        int32_t x;
    } cases[] = {{0, 100}, {15, 142}, {30, 159}, {60, 100}, {90, 41}, {120, 100}};
    int32_t T = 0;
    for (const auto& c : cases) {
        // T carries on from one case to the next, and the frame run with T = c.T is included
        // before the position is read.
        while (T <= c.T) {
            Frame();
            ++T;
        }
        EXPECT_EQ(entity::Get(attr::x, ship), c.x) << c.T;
    }
}

TEST_F(PatternTest, TheIdleChoiceNeverRepeatsAnAttack) {
    for (int32_t sub : {type::mothership1, type::mothership2, type::mothership3}) {
        SCOPED_TRACE(sub);
        SetUp();
        const int ship = SettledMothership(sub, 0);
        int seen[4] = {};
        int last = 0;
        for (int i = 0; i < 300; ++i) {
            // Puts the ship back to idle at the earliest timer that may choose. lastPattern is
            // left alone, as it is what the choice has to avoid.
            entity::Set(attr::pattern, ship, 0);
            entity::Set(attr::patternTimer, ship, 30);
            Frame();
            const int p = entity::Get(attr::pattern, ship);
            ASSERT_GE(p, 1);
            // The first mothership has four attacks, the others three. The dive, 9, cannot turn
            // up: 300 frames stay well below the age at which it is due.
            ASSERT_LE(p, sub == type::mothership1 ? 4 : 3);
            EXPECT_NE(p, last);
            EXPECT_EQ(entity::Get(attr::lastPattern, ship), p);
            // The choice leaves the ship without sideways speed.
            EXPECT_EQ(entity::Get(attr::vx, ship), 0);
            last = p;
            ++seen[p - 1];
        }
        for (int p = 0; p < (sub == type::mothership1 ? 4 : 3); ++p)
            EXPECT_GT(seen[p], 0) << "pattern " << p + 1;
    }
}

TEST_F(PatternTest, IdleWaitsThirtyFramesAndForTheBounceCooldown) {
    struct Case {
        int32_t T;
        int32_t cooldown;
        int32_t state;
        bool chooses;
    };
    // The bounce cooldown is counted down before it is tested, so 1 becomes 0 and lets the ship
    // choose, while 2 becomes 1 and holds it back. A game over keeps it idle however long it has
    // waited.
    const Case cases[] = {
        {29, 0, settings::StateWaves, false}, {30, 0, settings::StateWaves, true},
        {30, 2, settings::StateWaves, false},  // 1 after this frame's count-down
        {30, 1, settings::StateWaves, true},  {30, 0, settings::StateGameOver, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " cooldown " << c.cooldown);
        SetUp();
        settings::VarSet(slot::gameState, c.state);
        const int ship = SettledMothership(type::mothership1, 0);
        entity::Set(attr::patternTimer, ship, c.T);
        entity::Set(attr::bounceCooldown, ship, c.cooldown);
        Frame();
        EXPECT_EQ(entity::Get(attr::pattern, ship) != 0, c.chooses);
    }
}

TEST_F(PatternTest, TheDiveComesAtTheFirstIdleChoiceAfterItsAge) {
    struct Case {
        int32_t ship;
        int32_t age;  // hpMax / D at level 0
    };
    // With 12000 life at level 0 the divisors are 9, 8 and 7: 12000 / 9 = 1333, 12000 / 8 = 1500,
    // 12000 / 7 = 1714, all rounded down.
    const Case cases[] = {
        {type::mothership1, 1333}, {type::mothership2, 1500}, {type::mothership3, 1714}};
    for (const Case& c : cases) {
        // The age must be above the limit: at exactly 1333 the first mothership still makes an
        // ordinary choice, at 1334 it dives.
        for (int32_t age : {c.age, c.age + 1}) {
            SCOPED_TRACE(testing::Message() << c.ship << " age " << age);
            SetUp();
            const int ship = SettledMothership(c.ship, 0);
            entity::Set(attr::age, ship, age);
            entity::Set(attr::patternTimer, ship, 30);
            Frame();
            const int p = entity::Get(attr::pattern, ship);
            if (age == c.age) {
                EXPECT_NE(p, 9);
                EXPECT_NE(p, 0);
            } else {
                EXPECT_EQ(p, 9);
            }
        }
    }
}

TEST_F(PatternTest, ADiveFallsEverFasterFromItsWindUpAndHitsThePlanetWithAllItHas) {
    struct Case {
        int32_t level;
        int32_t fallsFrom;
    };
    // The wind-up fits 120 - 4 x level, held at 30: level 10 gives 80, and level 30 would give 0.
    for (const Case c : {Case{0, 120}, Case{10, 80}, Case{30, 30}}) {
        SCOPED_TRACE(c.level);
        SetUp();
        SetLevel(c.level);
        const int ship = SettledMothership(type::mothership1, 9);
        // Kept from before the dive, because the ship and its attributes are gone by the time the
        // cost is checked.
        const int32_t hp = entity::Get(attr::hp, ship);
        int32_t vyBefore = 0;
        int32_t T = 0;
        while (entity::Get(attr::type, ship) == type::mothership1 && T < 400) {
            Frame();
            const int32_t vy = entity::Get(attr::vy, ship);
            // In the frame of impact the ship's slot is freed and its speed means nothing any
            // more, so leave before comparing it.
            if (entity::Get(attr::type, ship) != type::mothership1) break;
            // From the end of the wind-up the speed grows by one pixel a frame in each frame;
            // before that the ship does not fall at all.
            EXPECT_EQ(vy - vyBefore, T >= c.fallsFrom ? 256 : 0) << T;
            vyBefore = vy;
            ++T;
        }
        // Gone into the planet, at the cost of all its life, and no wreck.
        EXPECT_EQ(entity::Get(attr::hp, game), 6400 - hp);
        EXPECT_EQ(scene::CountLive(type::wreck), 0);
        EXPECT_EQ(entity::Get(attr::planetHitTimer, game), 30);
    }
}

// ---- the claw and the pull

class ClawTest : public PatternTest {
  protected:
    // Gives 0 when the ship has no claw, which is also a real slot number, so the result has to be
    // checked before it is used.
    int ClawOf(int ship) { return entity::GetChild(ship, role::claw); }
};

TEST_F(ClawTest, TheClawHangsUnderTheBayThenShootsDown) {
    struct Case {
        int32_t level;
        int32_t k;
    };
    for (const Case c : {Case{0, 120}, Case{10, 80}}) {
        SCOPED_TRACE(c.level);
        SetUp();
        SetLevel(c.level);
        const int ship = SettledMothership(type::mothership2, 3);
        Frames(4);  // T = 0..3
        EXPECT_EQ(ClawOf(ship), 0);
        Frame();  // T = 4
        const int claw = ClawOf(ship);
        ASSERT_GT(claw, 0);
        EXPECT_EQ(entity::Get(attr::type, claw), type::claw);
        EXPECT_EQ(entity::Get(attr::layer, claw), 11);
        EXPECT_EQ(entity::Get(attr::image, claw), gfx::kImageClawOpen);
        // Covers the whole wait up to k and three frames of the drop. The ship's position is read
        // afresh each time, because the claw hangs from where the ship is now.
        for (int32_t T = 5; T <= c.k + 3; ++T) {
            Frame();
            const entity::Pos s = entity::GetPos(ship);
            // 32 pixels a frame once T passes k, so the last frame looked at, k + 3, has the claw
            // 96 lower.
            const int32_t drop = T <= c.k ? 0 : 32 * (T - c.k);
            EXPECT_EQ(entity::Get(attr::x, claw), s.x) << T;
            EXPECT_EQ(entity::Get(attr::y, claw), s.y + 32 + drop) << T;
        }
        // Four chain links down to a claw 32 pixels below, one more for every 8 it drops.
        const int32_t gap = entity::Get(attr::y, claw) - entity::Get(attr::y, ship);
        // One link per 8 pixels, rounded up: the final gap of 32 + 96 = 128 makes 16. Each frame
        // clears the queue, so only the last frame's links are there.
        EXPECT_EQ(scene::CountInSubList(kSubListBehindEnemiesAdditive), (gap + 7) / 8);
    }
}

TEST_F(ClawTest, TheClawGrabsThePlanetAndThePullHaulsItUp) {
    const int ship = SettledMothership(type::mothership2, 3);
    int claw = 0;
    int frames = 0;
    // Pattern 8 is the pull, which the ship enters once its claw has hold of the planet.
    while (entity::Get(attr::pattern, ship) != 8 && frames < 300) {
        Frame();
        ++frames;
        // Remembered from its first appearance, to show afterwards that the grabbing claw is the
        // same entity and not a new one.
        if (!claw) claw = ClawOf(ship);
    }
    ASSERT_EQ(entity::Get(attr::pattern, ship), 8);
    ASSERT_GT(claw, 0);
    EXPECT_EQ(ClawOf(ship), claw);  // the role follows the new type word
    EXPECT_EQ(entity::Get(attr::type, claw), type::clawGrabbed);
    EXPECT_EQ(entity::Get(attr::image, claw), gfx::kImageClawClosed);
    const int32_t grabbedAt = entity::Get(attr::y, claw);
    // The grab happens inside the planet's 136-pixel reach, below y = 584.
    EXPECT_GT(grabbedAt, 720 - 136);

    // Level 0: one pixel every 8 frames, the planet with it.
    Frames(64);
    EXPECT_EQ(entity::Get(attr::y, game), 720 - 8);
    EXPECT_EQ(entity::Get(attr::y, claw), grabbedAt - 8);
    EXPECT_EQ(entity::Get(attr::pattern, ship), 8);

    // Shot down mid-pull (the ship still hauls at T = 64, before the claw's own update): the
    // ship gives up and the planet stays where it was hauled.
    entity::Set(attr::hp, claw, 0);
    // In the first frame the ship hauls a ninth pixel and then the claw dies; only in the second
    // does the ship find its claw missing and go idle.
    Frames(2);
    EXPECT_EQ(entity::Get(attr::type, claw), 0);
    EXPECT_EQ(entity::Get(attr::pattern, ship), 0);
    EXPECT_EQ(entity::Get(attr::y, game), 720 - 9);
    // Long enough for several more steps of the pull, had it gone on.
    Frames(40);
    EXPECT_EQ(entity::Get(attr::y, game), 720 - 9);
}

TEST_F(ClawTest, AClawHauledHomeLetsGo) {
    SetLevel(3);
    const int ship = SettledMothership(type::mothership2, 8);
    // A claw as it is once it has grabbed: made as a claw, then turned.
    const int claw = behaviour::SpawnEnemy(100, 80 + 32, 0, 0, type::claw);
    entity::Set(attr::type, claw, type::clawGrabbed);
    entity::LinkChild(claw, ship, role::claw);
    // The bound shows the haul is faster than at level 0, where eight frames move the planet a
    // single pixel.
    for (int i = 0; i < 8 && entity::Get(attr::pattern, ship) == 8; ++i)
        Frame();
    EXPECT_EQ(entity::Get(attr::pattern, ship), 0);
    // Letting go cuts the link first; the claw itself is still to be removed in its own update.
    EXPECT_EQ(ClawOf(ship), 0);
    // Four pixels of hauling close the gap from 32 to 28, and there the ship lets go.
    EXPECT_EQ(entity::Get(attr::y, game), 720 - 4);
    Frame();
    EXPECT_EQ(entity::Get(attr::type, claw), 0);
}

// With no claw to lower (never made, or shot down), the pattern ends without touching slot 0 or
// drawing a chain.
TEST_F(ClawTest, NoClawMeansNoLoweringAndNoChain) {
    for (bool tableFull : {true, false}) {
        SCOPED_TRACE(tableFull ? "never made" : "shot down");
        SetUp();
        const int ship = SettledMothership(type::mothership2, 3);
        Frames(4);
        if (tableFull) {
            // Filled just before T = 4, the frame in which the claw would be made.
            scene::FillTableExcept(0);
            Frame();  // T = 4
        } else {
            Frames(3);
            ASSERT_GT(ClawOf(ship), 0);
            entity::Set(attr::hp, ClawOf(ship), 0);
            Frame();  // the claw dies at the end of this frame's walk
            // The ship is updated before its claw, so it needs this further frame to see that the
            // claw is gone.
            Frame();
        }
        EXPECT_EQ(entity::Get(attr::pattern, ship), 0);
        EXPECT_EQ(scene::CountInSubList(kSubListBehindEnemiesAdditive), 0);
        // A missing child reads as id 0, so lowering it without a check would write a position
        // into slot 0. These three words must still be zero.
        EXPECT_EQ(entity::Get(attr::x, 0), 0);
        EXPECT_EQ(entity::Get(attr::y, 0), 0);
        EXPECT_EQ(entity::Get(attr::fy, 0), 0);
    }
}

}  // namespace
