// SPDX-License-Identifier: MIT
// Platform fonts: faces found through fontconfig, drawn with SDL2_ttf. Strings are rendered once
// in white (with a one-pixel outline alongside) and kept as textures, so text drawn every frame
// (the quit box) costs two copies and no rendering.
#include <SDL.h>
#include <SDL_ttf.h>
#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/font.h"
#include "platform/sdl_state.h"

namespace plat {

using detail::backend;

namespace {

struct FontRequest {
    char face[128];
    int size;
    int thickness;
    int type;
};

struct Font {
    bool used;
    FontRequest request;
    TTF_Font* fill;
    TTF_Font* edge;  // the same face with a one-pixel outline
};

// Handle 0 is the default font of DrawString; MakeFont hands out 1, 2, ...
constexpr int kMaxFonts = 64;
Font fonts[kMaxFonts];
int nextFont = 1;
FontRequest defaultRequest = {"sans-serif", 16, 6, 0};
bool defaultDirty = true;
bool ttfStarted;

constexpr int kCacheSize = 128;
struct CachedString {
    bool used;
    bool kept;  // prepared ahead: never given up for another string
    int font;
    std::string text;
    SDL_Texture* fill;
    SDL_Texture* edge;
    int w, h, edgeW, edgeH;
    uint64_t lastUse;
};
CachedString cache[kCacheSize];
uint64_t useClock;

bool StartTtf() {
    if (!ttfStarted && TTF_Init() == 0) ttfStarted = true;
    return ttfStarted;
}

// Faces a caller named with the face fontconfig is to try first in their place.
constexpr int kMaxStandIns = 8;
struct StandIn {
    char face[64];
    char standIn[64];
};
StandIn standIns[kMaxStandIns];
int standInCount = 0;

#if defined(__EMSCRIPTEN__)
// A page has no fontconfig and only the face shipped beside it: the one fontconfig picks on the
// desktop for every face the game names (IPA P Gothic, kana and all), so text looks the same.
bool FindFontFile(const FontRequest&, std::string* file, int* index) {
    *file = "/fonts/ipagp.ttf";
    *index = 0;
    return true;
}
#else
// Japanese text needs a face with kana: asking for the face with lang=ja makes fontconfig pick
// one that covers Japanese when the named face is not installed.
bool FindFontFile(const FontRequest& want, std::string* file, int* index) {
    FcPattern* pat = FcPatternCreate();
    if (pat == nullptr) return false;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(want.face));
    for (int i = 0; i < standInCount; ++i)
        if (std::strcmp(want.face, standIns[i].face) == 0)
            FcPatternAddString(pat, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(standIns[i].standIn));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pat, FC_WEIGHT, want.thickness >= 10 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (match == nullptr) return false;
    FcChar8* path = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr;
    if (ok) {
        *file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    }
    FcPatternDestroy(match);
    return ok;
}
#endif

void CloseFont(Font* f) {
    if (f->fill != nullptr) TTF_CloseFont(f->fill);
    if (f->edge != nullptr) TTF_CloseFont(f->edge);
    f->fill = f->edge = nullptr;
    f->used = false;
}

void ForgetStrings(int font) {
    for (CachedString& c : cache) {
        if (!c.used || (font >= 0 && c.font != font)) continue;
        if (c.fill != nullptr) SDL_DestroyTexture(c.fill);
        if (c.edge != nullptr) SDL_DestroyTexture(c.edge);
        c.used = false;
        c.kept = false;
        c.fill = c.edge = nullptr;
        c.text.clear();
    }
}

bool OpenFont(const FontRequest& want, Font* f) {
    if (!StartTtf() || want.size <= 0 || want.size > 512) return false;
    std::string file;
    int index = 0;
    if (!FindFontFile(want, &file, &index)) return false;
    f->fill = TTF_OpenFontIndex(file.c_str(), want.size, index);
    f->edge = TTF_OpenFontIndex(file.c_str(), want.size, index);
    if (f->fill == nullptr || f->edge == nullptr) {
        CloseFont(f);
        return false;
    }
    // The game's font size is the height of a line, as on the system it was made for; a face's
    // point size is smaller than its line. Shrunk until a line fits, so the quit box's question
    // stays inside its box.
    for (int pt = want.size; pt > 1 && TTF_FontHeight(f->fill) > want.size; --pt) {
        TTF_SetFontSize(f->fill, pt - 1);
        TTF_SetFontSize(f->edge, pt - 1);
    }
    // VL Gothic has no bold face of its own; thick text is emboldened.
    int style = want.thickness >= 10 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    TTF_SetFontStyle(f->fill, style);
    TTF_SetFontStyle(f->edge, style);
    TTF_SetFontOutline(f->edge, 1);
    TTF_SetFontHinting(f->fill, TTF_HINTING_NORMAL);
    TTF_SetFontHinting(f->edge, TTF_HINTING_NORMAL);
    f->request = want;
    f->used = true;
    return true;
}

Font* GetFont(int handle) {
    if (handle == 0 && defaultDirty && backend.started) {
        ForgetStrings(0);
        CloseFont(&fonts[0]);
        defaultDirty = false;
        OpenFont(defaultRequest, &fonts[0]);
    }
    if (handle < 0 || handle >= kMaxFonts || !fonts[handle].used) return nullptr;
    return &fonts[handle];
}

SDL_Texture* RenderWhite(TTF_Font* font, const char* text, int* w, int* h) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(backend.renderer, s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    return t;
}

const CachedString* GetString(int font, Font* f, const char* text) {
    ++useClock;
    // A free entry, or else the one unused longest.
    CachedString* victim = nullptr;
    for (CachedString& c : cache) {
        if (c.used && c.font == font && c.text == text) {
            c.lastUse = useClock;
            return &c;
        }
        if (c.kept) continue;
        if (victim == nullptr || (victim->used && (!c.used || c.lastUse < victim->lastUse)))
            victim = &c;
    }
    if (victim == nullptr) return nullptr;
    if (victim->used) {
        if (victim->fill != nullptr) SDL_DestroyTexture(victim->fill);
        if (victim->edge != nullptr) SDL_DestroyTexture(victim->edge);
    }
    CachedString& c = *victim;
    c = CachedString{};
    c.fill = RenderWhite(f->fill, text, &c.w, &c.h);
    c.edge = RenderWhite(f->edge, text, &c.edgeW, &c.edgeH);
    if (c.fill == nullptr || c.edge == nullptr) {
        if (c.fill != nullptr) SDL_DestroyTexture(c.fill);
        if (c.edge != nullptr) SDL_DestroyTexture(c.edge);
        c = CachedString{};
        return nullptr;
    }
    c.used = true;
    c.font = font;
    c.text = text;
    c.lastUse = useClock;
    return &c;
}

void DrawTinted(SDL_Texture* t, int x, int y, int w, int h, Colour colour) {
    int mode = 0, param = 255, br = 255, bg = 255, bb = 255;
    detail::CurrentDrawState(&mode, &param, &br, &bg, &bb);
    SDL_SetTextureColorMod(t, static_cast<Uint8>(((colour >> 16) & 255) * br / 255),
                           static_cast<Uint8>(((colour >> 8) & 255) * bg / 255),
                           static_cast<Uint8>((colour & 255) * bb / 255));
    SDL_SetTextureBlendMode(t, mode == kBlendAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(mode == kBlendNone ? 255 : param));
    SDL_Rect dst = {x, y, w, h};
    SDL_RenderCopy(backend.renderer, t, nullptr, &dst);
}

int Draw(int x, int y, const char* text, Colour colour, int font, Colour edgeColour) {
    if (text == nullptr) return -1;
    if (!backend.started || backend.renderer == nullptr) return -1;
    Font* f = GetFont(font);
    if (f == nullptr) return -1;
    if (text[0] == '\0' || backend.noRender || detail::DrawingClippedAway()) return 0;
    const CachedString* s = GetString(font, f, text);
    if (s == nullptr) return -1;
    // The outline is drawn first, one pixel up and left, and the letters over it.
    DrawTinted(s->edge, x - 1, y - 1, s->edgeW, s->edgeH, edgeColour);
    DrawTinted(s->fill, x, y, s->w, s->h, colour);
    return 0;
}

}  // namespace

namespace detail {

void StopFonts() {
    ForgetStrings(-1);
    for (Font& f : fonts)
        CloseFont(&f);
    nextFont = 1;
    defaultDirty = true;
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
}

}  // namespace detail

void SetFontSize(int size) {
    defaultRequest.size = size;
    defaultDirty = true;
}

void SetFontThickness(int thickness) {
    defaultRequest.thickness = thickness;
    defaultDirty = true;
}

void SetFontStandIn(const char* face, const char* standIn) {
    if (face == nullptr || standIn == nullptr || standInCount >= kMaxStandIns) return;
    StandIn& s = standIns[standInCount++];
    std::snprintf(s.face, sizeof s.face, "%s", face);
    std::snprintf(s.standIn, sizeof s.standIn, "%s", standIn);
}

void ChangeFont(const char* face) {
    if (face == nullptr) return;
    std::snprintf(defaultRequest.face, sizeof defaultRequest.face, "%s", face);
    defaultDirty = true;
}

void ChangeFontType(int type) {
    defaultRequest.type = type;
    defaultDirty = true;
}

int MakeFont(const char* face, int size, int thickness, int type) {
    if (face == nullptr || !backend.started || nextFont >= kMaxFonts) return -1;
    FontRequest want{};
    std::snprintf(want.face, sizeof want.face, "%s", face);
    want.size = size;
    want.thickness = thickness;
    want.type = type;
    if (!OpenFont(want, &fonts[nextFont])) return -1;
    return nextFont++;
}

int PrepareString(const char* text, Colour colour, Colour edgeColour) {
    if (text == nullptr || !backend.started || backend.renderer == nullptr) return -1;
    Font* f = GetFont(0);
    if (f == nullptr) return -1;
    if (text[0] == '\0' || backend.noRender) return 0;
    // Found or made; either way kept.
    auto* s = const_cast<CachedString*>(GetString(0, f, text));
    if (s == nullptr) return -1;
    s->kept = true;
    // SDL sets up a copy between two pictures (on the heap) on its first copy; done here.
    int mode = 0, param = 255, br = 255, bg = 255, bb = 255;
    detail::CurrentDrawState(&mode, &param, &br, &bg, &bb);
    SetBlendMode(kBlendNone, 255);
    SetDrawBrightness(255, 255, 255);
    int drawn = Draw(1, 1, text, colour, 0, edgeColour);
    SetBlendMode(mode, param);
    SetDrawBrightness(br, bg, bb);
    return drawn;
}

int DrawString(int x, int y, const char* text, Colour colour, Colour edgeColour) {
    return Draw(x, y, text, colour, 0, edgeColour);
}

int DrawStringWithFont(int x, int y, const char* text, Colour colour, int font, Colour edgeColour) {
    if (font <= 0) return -1;
    return Draw(x, y, text, colour, font, edgeColour);
}

}  // namespace plat
