// SPDX-License-Identifier: MIT
// The gunner and the beamer as the real program draws them on the headless platform: whole and
// firing, damaged and flashing, and both reloading. Each picture is left as PNG beside the test
// program for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/frame_tap.h"
#include "app/startup.h"
#include "behaviour/attributes.h"
#include "behaviour/player_units.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "platform/headless.h"
#include "support/bmp.h"
#include "support/picture_colours.h"

namespace {

namespace ph = plat::headless;
using pictures::Bright;
using pictures::Load;
using pictures::Picture;
using pictures::Rgb;
using pictures::White;

constexpr int kUnitsAt = 40;  // the frame after which the units are made, as the title would
constexpr int kGunnerX = 60;
constexpr int kGunnerY = 420;
constexpr int kBeamerX = 140;
constexpr int kBeamerY = 680;

struct Picturing {
    int frame = 0;
    int gunner = 0;
    int beamer = 0;
};
Picturing run;

// Frames 41-80: fire both; 90: the gunner hit down to 400; 120: both destroyed.
void BeforeInput() {
    ++run.frame;
    uint32_t keys = 0;
    if (run.frame > kUnitsAt && run.frame <= 80) keys = ph::kKeyZ | ph::kKeyS | ph::kKeyD;
    ph::SetHeldKeys(keys);
}

void SavePicture(const char* name) {
    EXPECT_EQ(ph::SaveShownPicture((std::string(name) + ".bmp").c_str()), 0);
    ph::SaveShownPicture((std::string(name) + ".png").c_str());
}

bool AfterFrame() {
    const int game = entity::GameEntityId();
    if (run.frame == kUnitsAt) {
        run.gunner =
            entity::CreateEntity(kGunnerX, kGunnerY, 8, behaviour::kDrawGunner, type::gunner);
        entity::Set(attr::hp, run.gunner, behaviour::kGunnerHp);
        entity::Set(attr::radius, run.gunner, 16);
        entity::Set(attr::flags, run.gunner, flag::playerUnit | behaviour::kUnitTargetFlags);
        entity::LinkChild(run.gunner, game, 1);
        run.beamer =
            entity::CreateEntity(kBeamerX, kBeamerY, 8, behaviour::kDrawGunner, type::beamer);
        entity::Set(attr::hp, run.beamer, behaviour::kBeamerHp);
        entity::Set(attr::flags, run.beamer, flag::playerUnit | behaviour::kUnitTargetFlags);
        entity::LinkChild(run.beamer, game, 2);
    }
    if (run.frame == 90) {
        entity::Set(attr::hp, run.gunner, 400);
        entity::Set(attr::flash, run.gunner, 30);
    }
    if (run.frame == 120) {
        entity::Set(attr::hp, run.gunner, 0);
        entity::Set(attr::hp, run.beamer, 0);
    }
    // The picture shown after frame n is the one drawn from frame n - 1's queue.
    if (run.frame == 70) SavePicture("units-firing");
    if (run.frame == 96) SavePicture("gunner-damaged");
    if (run.frame == 170) SavePicture("units-reloading");
    return run.frame >= 170;
}

bool Blueish(Rgb c) {
    return c.b > 110 && c.b > c.r + 20;
}
bool Red(Rgb c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}

TEST(UnitsPictures, FiringDamagedAndReloading) {
    std::filesystem::create_directories("units");
    std::filesystem::current_path("units");
    ph::SetGameFileRoot(SKYVORDEN_DATA_ROOT);
    run = Picturing{};
    app::SetFrameTap({BeforeInput, AfterFrame});
    EXPECT_EQ(app::ProgramMain(), 0);
    app::SetFrameTap({nullptr, nullptr});

    Picture firing = Load("units-firing");
    // The ship over its spot, its pair of shots in a column above it, and the beam standing
    // above the beamer.
    EXPECT_GT(Count(firing, kGunnerX - 16, kGunnerY - 24, kGunnerX + 16, kGunnerY + 24, Bright),
              60);
    // The gunner's shots are drawn half transparent: fainter than the beam, but well above the
    // sky beside them.
    const int shotColumn = Count(firing, kGunnerX - 12, 40, kGunnerX + 12, kGunnerY - 40, Blueish);
    const int skyColumn = Count(firing, 0, 40, 24, kGunnerY - 40, Blueish);
    EXPECT_GT(shotColumn, skyColumn + 100) << shotColumn << " against " << skyColumn;
    EXPECT_GT(Count(firing, kBeamerX - 16, kBeamerY - 24, kBeamerX + 16, kBeamerY + 24, Bright),
              40);
    EXPECT_GT(Count(firing, kBeamerX - 12, 300, kBeamerX + 12, kBeamerY - 40, Bright), 100);

    // 400 of 900: a red bar of 22 pixels under the ship in its black frame.
    Picture damaged = Load("gunner-damaged");
    EXPECT_NEAR(Count(damaged, kGunnerX - 25, kGunnerY + 25, kGunnerX + 25, kGunnerY + 27, Red),
                2 * 22, 4);

    // Both notices and progress bars, top for the gunner, bottom for the beamer.
    Picture reloading = Load("units-reloading");
    EXPECT_GT(Count(reloading, 4, 24, 150, 38, White), 40) << "GUUNER RELOAD";
    EXPECT_GT(Count(reloading, 5, 41, 60, 43, Red), 40);
    EXPECT_GT(Count(reloading, 4, 644, 150, 658, White), 40) << "BEAMER RELOAD";
    EXPECT_GT(Count(reloading, 5, 661, 60, 663, Red), 40);
    EXPECT_LT(Count(reloading, kGunnerX - 25, kGunnerY + 24, kGunnerX + 25, kGunnerY + 28, Red), 5)
        << "no damage bar while away";
}

}  // namespace
