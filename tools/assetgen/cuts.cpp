// SPDX-License-Identifier: MIT
#include <vector>

#include "gfx/cut_table.h"
#include "sheet.h"

namespace assetgen {

namespace {

// What each run of image numbers shows, for the contact sheet's labels.
const char* NameOf(int image) {
    struct Range {
        int first, last;
        const char* name;
    };
    static const Range names[] = {
        {1, 1, "fps label"},
        {2, 2, "solid block"},
        {4, 4, "title"},
        {5, 5, "reload marker"},
        {896, 903, "spark chain 1"},
        {904, 911, "spark chain 2"},
        {912, 919, "spark chain 3"},
        {2048, 2051, "gunner"},
        {2052, 2052, "left gun"},
        {2053, 2053, "right gun"},
        {2054, 2054, "gunner glow"},
        {2056, 2059, "beamer"},
        {2560, 2560, "gunner shot"},
        {2562, 2562, "beam orb"},
        {2576, 2619, "bullet"},
        {4352, 4352, "drone / mothership top"},
        {4353, 4353, "mothership body"},
        {4354, 4354, "pellet"},
        {4357, 4357, "bomb"},
        {4358, 4358, "claw open"},
        {4359, 4359, "claw closed"},
        {6144, 6144, "backdrop tile"},
        {6145, 6145, "planet"},
    };
    // A number in no range gets an empty label rather than null, so the result can always be
    // printed with %s.
    for (const Range& r : names)
        if (image >= r.first && image <= r.last) return r.name;
    return "";
}

// The game's own table, less row 0 (image 0, which has no picture).
std::vector<Cut> BuildCuts() {
    std::vector<Cut> c;
    for (const gfx::CutRow& row : gfx::cutTable) {
        // A negative sheet number ends the game's table.
        if (row.sheet < 0) break;
        // The image field also carries the kCutWhole flag. It is masked off here to get the plain
        // number and tested separately below to fill in whole.
        const int image = row.image & ~gfx::kCutWhole;
        if (image == 0) continue;
        c.push_back({image, row.x, row.y, row.width, row.height, (row.image & gfx::kCutWhole) != 0,
                     NameOf(image)});
    }
    // End marker: callers walk the array until image is negative and never learn its size, so it
    // must stay last.
    c.push_back({-1, 0, 0, 0, 0, false, ""});
    return c;
}

}  // namespace

const Cut* CutTable() {
    // Built once, on the first call. The vector is never changed afterwards, so the returned
    // pointer stays good for the rest of the run.
    static const std::vector<Cut> table = BuildCuts();
    return table.data();
}

}  // namespace assetgen
