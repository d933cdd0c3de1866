// SPDX-License-Identifier: MIT
// The recording double of font.h.
#include "platform/font.h"

#include "platform/recording_internal.h"

namespace plat {

using recording::Op;
using recording::detail::Record;
namespace rec = recording;

// Logs font settings and text drawing without rendering or measuring text. Only MakeFont changes
// state: it hands out handles that DrawStringWithFont later checks, while the calls without a
// handle succeed whatever the current font settings are.
void SetFontSize(int size) {
    Record(Op::SetFontSize, {size});
}
void SetFontThickness(int thickness) {
    Record(Op::SetFontThickness, {thickness});
}
// Which face stands in for which is the SDL backend's business; nothing to record.
void SetFontStandIn(const char*, const char*) {}

void ChangeFont(const char* face) {
    Record(Op::ChangeFont, {}, face);
}
void ChangeFontType(int type) {
    Record(Op::ChangeFontType, {type});
}

int MakeFont(const char* face, int size, int thickness, int type) {
    rec::Call& c = Record(Op::MakeFont, {size, thickness, type}, face);
    int handle = -1;
    // The face is not checked, so an unknown name still gets a handle. A size of 0 or less answers
    // -1 and leaves the counter where it was.
    if (rec::nextFont < rec::kMaxFonts && size > 0) {
        handle = rec::nextFont++;
        rec::fonts[handle] = true;
    }
    c.result = handle;
    return handle;
}

int PrepareString(const char* text, Colour colour, Colour edgeColour) {
    Record(Op::PrepareString, {colour, edgeColour}, text);
    return 0;
}

int DrawString(int x, int y, const char* text, Colour colour, Colour edgeColour) {
    Record(Op::DrawString, {x, y, colour, edgeColour}, text);
    return 0;
}

int DrawStringWithFont(int x, int y, const char* text, Colour colour, int font, Colour edgeColour) {
    rec::Call& c = Record(Op::DrawStringWithFont, {x, y, colour, font, edgeColour}, text);
    // The range test must come before the array read, since callers may pass the -1 of a failed
    // MakeFont.
    int result = font >= 0 && font < rec::kMaxFonts && rec::fonts[font] ? 0 : -1;
    c.result = result;
    return result;
}

}  // namespace plat
