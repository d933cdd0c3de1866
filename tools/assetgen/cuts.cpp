#include "sheet.h"

#include <vector>

namespace assetgen {

namespace {
std::vector<Cut> BuildCuts() {
    std::vector<Cut> c;
    c.push_back({1, 104, 0, 24, 16, true, "fps label"});
    c.push_back({2, 36, 4, 8, 8, true, "solid block"});
    c.push_back({4, 0, 448, 256, 64, false, "title"});
    c.push_back({5, 129, 64, 48, 48, false, "reload marker"});
    const int xs[4] = {4, 36, 68, 100};
    const struct {
        int first, y0, y1;
        const char* name;
    } chains[3] = {{896, 324, 356, "spark chain 1"},
                   {904, 420, 452, "spark chain 2"},
                   {912, 260, 292, "spark chain 3"}};
    for (const auto& ch : chains)
        for (int i = 0; i < 8; ++i)
            c.push_back({ch.first + i, xs[i % 4], i < 4 ? ch.y0 : ch.y1, 24, 24, false, ch.name});
    for (int i = 0; i < 4; ++i)
        c.push_back({2048 + i, 32 * i, 64, 32, 48, false, "gunner"});
    c.push_back({2052, 0, 160, 32, 16, false, "left gun"});
    c.push_back({2053, 0, 176, 32, 16, false, "right gun"});
    c.push_back({2054, 128, 384, 64, 64, false, "gunner glow"});
    for (int i = 0; i < 4; ++i)
        c.push_back({2056 + i, 32 * i, 112, 32, 48, false, "beamer"});
    c.push_back({2560, 224, 256, 32, 16, false, "gunner shot"});
    c.push_back({2562, 128, 320, 64, 64, false, "beam orb"});
    for (int i = 0; i < 44; ++i)
        c.push_back({2576 + i, 192 + 16 * (i % 4), 272 + 16 * (i / 4), 16, 16, false, "bullet"});
    c.push_back({4352, 128, 264, 48, 56, false, "drone / mothership top"});
    c.push_back({4353, 0, 192, 96, 64, false, "mothership body"});
    c.push_back({4354, 128, 320, 64, 64, false, "pellet"});
    c.push_back({4357, 96, 192, 64, 64, false, "bomb"});
    c.push_back({4358, 80, 160, 48, 32, false, "claw open"});
    c.push_back({4359, 32, 160, 48, 32, false, "claw closed"});
    c.push_back({6144, 256, 0, 256, 256, true, "backdrop tile"});
    c.push_back({6145, 256, 256, 256, 256, true, "planet"});
    c.push_back({-1, 0, 0, 0, 0, false, ""});
    return c;
}
}  // namespace

const Cut* CutTable() {
    static const std::vector<Cut> table = BuildCuts();
    return table.data();
}

}  // namespace assetgen
