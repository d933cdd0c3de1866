// SPDX-License-Identifier: MIT
// The waves as the real program plays them on the headless platform, from the title's START: the
// banners and the opening, a mothership swaying with its drones, a pellet rain, a mothership
// bursting into its wreck, and in the next wave a claw hauling the planet up. The attacks are
// picked for the pictures by setting the mothership's pattern; everything else runs as in play.
// Each picture is left as PNG beside the test program for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_tap.h"
#include "app/startup.h"
#include "behaviour/attributes.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "platform/headless.h"
#include "settings/game_state.h"
#include "settings/varstore.h"
#include "support/bmp.h"
#include "support/picture_colours.h"

namespace {

namespace ph = plat::headless;
using pictures::Bright;
using pictures::Load;
using pictures::Picture;
using pictures::Rgb;

constexpr int kStartPressed = 40;  // START; the waves begin 30 frames later
constexpr int kGiveUpAfter = 3000;

// What the run saw at each picture, for the checks after it.
struct Sighting {
    int32_t x = 0, y = 0;  // the mothership, or the claw
    std::vector<entity::Pos> drones;
    int32_t planetY = 0;
    bool taken = false;
};

struct Scenes {
    int frame = 0;
    bool pulled = false;
    Sighting banners, sway, rain, wreck, claw;
};
Scenes run;

void BeforeInput() {
    ++run.frame;
    ph::SetHeldKeys(run.frame == kStartPressed ? static_cast<uint32_t>(ph::kKeyZ) : 0u);
}

int FindOfType(int32_t typeWord) {
    for (int id = entity::firstGameSlot; id <= entity::lastSlot; ++id) {
        if (entity::Get(attr::type, id) == typeWord) return id;
    }
    return 0;
}

void Force(int ship, int pattern) {
    entity::Set(attr::pattern, ship, pattern);
    entity::Set(attr::patternTimer, ship, 0);
    entity::SetGame(attr::attackLock, 0);
}

// The picture shown after this frame is the one the previous frame queued.
void Take(const char* name, Sighting* s, int subject) {
    EXPECT_EQ(ph::SaveShownPicture((std::string(name) + ".bmp").c_str()), 0);
    ph::SaveShownPicture((std::string(name) + ".png").c_str());
    if (subject > 0) {
        s->x = entity::Get(attr::x, subject);
        s->y = entity::Get(attr::y, subject);
    }
    for (int id = entity::firstGameSlot; id <= entity::lastSlot; ++id) {
        if (entity::Get(attr::type, id) == type::drone) s->drones.push_back(entity::GetPos(id));
    }
    s->planetY = entity::GetGame(attr::y);
    s->taken = true;
}

bool AfterFrame() {
    if (settings::VarGet(slot::gameState) != settings::StateWaves) return run.frame > kGiveUpAfter;
    // Nobody defends the planet here; keep it alive for the pictures.
    entity::SetGame(attr::hp, 6400);
    const int32_t t = entity::GetGame(attr::age);
    const int32_t wave = entity::GetGame(attr::waveIndex);
    if (wave == 0) {
        const int ship = FindOfType(type::mothership1);
        if (t == 21) Take("waves-banners", &run.banners, 0);
        if (t == 200) Force(ship, 1);
        if (t == 320) Take("mothership-swaying", &run.sway, ship);
        if (t == 400) Force(ship, 2);
        if (t == 540) Take("pellet-rain", &run.rain, ship);
        if (t == 620) entity::Set(attr::hp, ship, 0);
        if (t == 640) Take("mothership-wreck", &run.wreck, FindOfType(type::wreck));
    }
    if (wave == 1) {
        const int ship = FindOfType(type::mothership2);
        if (t == 240) Force(ship, 3);
        const int claw = FindOfType(type::clawGrabbed);
        if (claw && !run.pulled && entity::GetGame(attr::y) <= 620) {
            run.pulled = true;
            Take("claw-pulling", &run.claw, claw);
        }
    }
    return run.pulled || run.frame > kGiveUpAfter;
}

bool DarkBlue(Rgb c) {
    return c.b > 60 && c.r < 40 && c.g < 40;
}
bool Reddish(Rgb c) {
    return c.r > 150 && c.r > c.g + 50 && c.r > c.b + 20;
}
bool Blueish(Rgb c) {
    return c.b > 150 && c.b > c.r + 60;
}
bool PlanetLike(Rgb c) {
    return c.r + c.g + c.b > 120;  // the backdrop's sky is far darker than any of the planet
}

TEST(EnemiesPictures, TheWavesAsTheProgramPlaysThem) {
    std::filesystem::create_directories("enemies");
    std::filesystem::current_path("enemies");
    ph::SetGameFileRoot(SKYVORDEN_DATA_ROOT);
    run = Scenes{};
    app::SetFrameTap({BeforeInput, AfterFrame});
    EXPECT_EQ(app::ProgramMain(), 0);
    app::SetFrameTap({nullptr, nullptr});

    ASSERT_TRUE(run.banners.taken);
    Picture banners = Load("waves-banners");
    // The dark blue opening around the middle, "VAGUE" and "UNE" lettered across it.
    EXPECT_GT(Count(banners, 0, 300, 200, 420, DarkBlue), 8000);
    EXPECT_GT(Count(banners, 0, 316, 200, 350, Bright), 60);
    EXPECT_LT(Count(banners, 0, 100, 200, 200, DarkBlue), 200) << "opened only so far";

    ASSERT_TRUE(run.sway.taken);
    Picture sway = Load("mothership-swaying");
    const Sighting& s = run.sway;
    EXPECT_GT(Count(sway, s.x - 40, s.y - 20, s.x + 40, s.y + 20, Reddish), 400) << "its body";
    ASSERT_GE(s.drones.size(), 3u);
    int seen = 0;
    for (const entity::Pos& d : s.drones)
        seen += Count(sway, d.x - 20, d.y - 20, d.x + 20, d.y + 20, Bright) > 20 ? 1 : 0;
    EXPECT_GE(seen, static_cast<int>(s.drones.size()) - 1) << "drones drawn where they fly";

    ASSERT_TRUE(run.rain.taken);
    Picture rain = Load("pellet-rain");
    const Sighting& r = run.rain;
    // A column of blue pellets from the bay down towards the planet, and sky beside it.
    EXPECT_GT(Count(rain, r.x - 10, r.y + 60, r.x + 10, 560, Blueish), 1500);
    EXPECT_LT(Count(rain, r.x + 40, r.y + 60, r.x + 60, 560, Blueish), 300);

    ASSERT_TRUE(run.wreck.taken);
    Picture wreck = Load("mothership-wreck");
    const Sighting& w = run.wreck;
    EXPECT_GT(Count(wreck, w.x - 60, w.y - 60, w.x + 60, w.y + 60, Bright), 300)
        << "bursts all round it";
    EXPECT_GT(Count(wreck, w.x - 40, w.y - 20, w.x + 40, w.y + 20, Reddish), 200)
        << "still in its colour";

    ASSERT_TRUE(run.claw.taken) << "no claw pulled the planet up";
    Picture claw = Load("claw-pulling");
    const Sighting& c = run.claw;
    // The planet's top now stands 100 pixels higher than at rest, and the chain hangs above
    // the claw.
    EXPECT_LE(c.planetY, 620);
    EXPECT_GT(Count(claw, 60, c.planetY - 100, 140, c.planetY - 80, PlanetLike), 1000);
    EXPECT_GT(Count(claw, c.x - 6, c.y - 160, c.x + 6, c.y - 40, Bright), 40) << "the chain";
}

}  // namespace
