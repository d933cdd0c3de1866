// SPDX-License-Identifier: MIT
// Graphics drawn on the CPU. The game draws into a frame of our own of the size it asked for (the
// back buffer), images by our blitter (soft_blit.h), boxes and strings by SDL's software renderer
// on the same pixels; a flip copies it into a second one (the front buffer, what the player
// sees), which the backend then hands to its window, if it has one.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/image_decode.h"
#include "platform/sdl_files.h"
#include "platform/sdl_state.h"
#include "platform/soft_blit.h"
#include "platform/system.h"
#include "platform/video.h"

namespace plat {

namespace detail {
Backend backend;
}

using detail::backend;

namespace {

constexpr int kMaxGraphics = 16384;
constexpr int kMaxTextures = 4096;
// JPEG blurs the key colour; pixels this close to it still count as the key.
constexpr int kJpegKeyTolerance = 40;

struct Texture {
    SDL_Texture* tex;
    int w, h;
    // A loaded picture's pixels, kept for the cut-outs that need a texture of their own; empty
    // for graphics whose pixels change (screen copies).
    std::vector<uint8_t> pixels;
};

struct Graphic {
    bool used;
    int texture;
    int x, y, w, h;
    int own;  // texture of its own for filtered draws; -1 not made yet, -2 none to be had
    // The blitter's view of its pixels, with the box of those not keyed out found on its first
    // draw and again after its pixels change.
    soft::Source seen;
    int border;  // where its bordered copy lies in borderPool; -1 not made yet, -2 none to be had
};

Texture textures[kMaxTextures];
int textureCount;
Graphic graphics[kMaxGraphics];
int nextGraphic = 1;

// The bordered copies of the graphics the blitter filters near their edges, each made on its
// first such draw: a fixed pool, so that no draw allocates, whose pages cost only once used.
constexpr int kBorderPoolBytes = 1 << 20;
alignas(16) uint8_t borderPool[kBorderPoolBytes];
int borderPoolUsed = 0;

int keyR = 0, keyG = 255, keyB = 0;
bool graphicAlpha = true;

int blendMode = kBlendNone;
int blendParam = 255;
int brightR = 255, brightG = 255, brightB = 255;
SDL_Rect clip = {0, 0, 0, 0};  // set when the video starts
bool clipEmpty = false;
int drawTarget = kBackBuffer;

// Screen read-backs land here; sized once so a frame's capture allocates nothing.
std::vector<uint32_t> readBack;

// The software frame: the renderer draws into `drawn`, which holds whichever buffer is the draw
// target; `other` holds the other one. Making the front buffer the target swaps their pixels, so
// the renderer never has to move to another surface.
SDL_Surface* drawn = nullptr;
SDL_Surface* other = nullptr;
bool frontDrawn = false;
bool sdlBlits = false;  // headless::UseSdlBlits

SDL_Surface* SurfaceOf(int buffer) {
    return (buffer == kFrontBuffer) == frontDrawn ? drawn : other;
}

void SwapSoftBuffers() {
    auto* a = static_cast<uint8_t*>(drawn->pixels);
    auto* b = static_cast<uint8_t*>(other->pixels);
    std::swap_ranges(a, a + static_cast<size_t>(drawn->pitch) * drawn->h, b);
    frontDrawn = !frontDrawn;
}

bool Drawing() {
    return backend.started && !backend.noRender && backend.renderer != nullptr;
}

Graphic* Find(int handle) {
    if (handle < 0 || handle >= kMaxGraphics || !graphics[handle].used) return nullptr;
    return &graphics[handle];
}

void ApplyClip() {
    if (!clipEmpty) SDL_RenderSetClipRect(backend.renderer, &clip);
}

int NewGraphic(int texture, int x, int y, int w, int h) {
    if (nextGraphic >= kMaxGraphics) return -1;
    int handle = nextGraphic++;
    graphics[handle] = {true, texture, x, y, w, h, -1, {}, -1};
    return handle;
}

// RGBA rows `pitch` bytes apart.
int NewTexture(const uint8_t* pixels, int w, int h, int pitch) {
    if (textureCount >= kMaxTextures) return -1;
    SDL_Texture* t =
        SDL_CreateTexture(backend.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr) return -1;
    if (SDL_UpdateTexture(t, nullptr, pixels, pitch) != 0) {
        SDL_DestroyTexture(t);
        return -1;
    }
    SDL_SetTextureScaleMode(t, backend.drawMode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    textures[textureCount] = {t, w, h, {}};
    return textureCount++;
}

int NewTexture(const image::Rgba& img) {
    return NewTexture(img.pixels.data(), img.width, img.height, img.width * 4);
}

// Where a graphic's top-left pixel lies in its texture's kept pixels.
const uint8_t* KeptPixels(const Graphic& g) {
    const Texture& t = textures[g.texture];
    return &t.pixels[(size_t{static_cast<size_t>(g.y)} * static_cast<size_t>(t.w) +
                      static_cast<size_t>(g.x)) *
                     4];
}

// Brightness multiplies; SetDrawBrightness takes 0..255 per channel.
Uint8 Bright(int channel, int bright) {
    return static_cast<Uint8>(channel * bright / 255);
}

// The blend mode and modulation for an image. An opaque draw without blending copies the pixels
// as they are; with alpha or additive blending the image's own alpha always takes part.
void Prepare(SDL_Texture* t, bool transparent) {
    SDL_SetTextureColorMod(t, static_cast<Uint8>(brightR), static_cast<Uint8>(brightG),
                           static_cast<Uint8>(brightB));
    switch (blendMode) {
        case kBlendAlpha:
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(t, static_cast<Uint8>(blendParam));
            break;
        case kBlendAdd:
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
            SDL_SetTextureAlphaMod(t, static_cast<Uint8>(blendParam));
            break;
        default:
            SDL_SetTextureBlendMode(t, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureAlphaMod(t, 255);
            break;
    }
}

int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The rectangle of the back or front buffer, in `format`.
bool ReadRect(int buffer, const SDL_Rect& r, uint32_t format, void* pixels, int pitch) {
    SDL_RenderFlush(backend.renderer);
    const SDL_Surface* s = SurfaceOf(buffer);
    const auto* from = static_cast<const uint8_t*>(s->pixels) +
                       static_cast<std::ptrdiff_t>(r.y) * s->pitch +
                       static_cast<std::ptrdiff_t>(r.x) * s->format->BytesPerPixel;
    // Our frame into RGBA bytes, as the quit box's capture takes it, without SDL's conversion:
    // that one makes surfaces of its own on the heap every time.
    const uint32_t own = s->format->format;
    if (format == SDL_PIXELFORMAT_RGBA32 &&
        (own == SDL_PIXELFORMAT_ARGB8888 || own == SDL_PIXELFORMAT_XRGB8888)) {
        const uint32_t alpha = own == SDL_PIXELFORMAT_ARGB8888 ? 0 : 0xFF000000u;
        for (int y = 0; y < r.h; ++y) {
            const auto* in =
                reinterpret_cast<const uint32_t*>(from + static_cast<std::ptrdiff_t>(y) * s->pitch);
            auto* out = reinterpret_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
            for (int x = 0; x < r.w; ++x) {
                const uint32_t p = in[x] | alpha;
                out[4 * x] = static_cast<uint8_t>(p >> 16);
                out[4 * x + 1] = static_cast<uint8_t>(p >> 8);
                out[4 * x + 2] = static_cast<uint8_t>(p);
                out[4 * x + 3] = static_cast<uint8_t>(p >> 24);
            }
        }
        return true;
    }
    return SDL_ConvertPixels(r.w, r.h, s->format->format, from, s->pitch, format, pixels, pitch) ==
           0;
}

struct Depth16 {
    uint8_t five[256], six[256];
};
constexpr Depth16 MakeDepth16() {
    Depth16 d{};
    for (int v = 0; v < 256; ++v) {
        d.five[v] = static_cast<uint8_t>((v >> 3) * 255 / 31);
        d.six[v] = static_cast<uint8_t>((v >> 2) * 255 / 63);
    }
    return d;
}
constexpr Depth16 kDepth16 = MakeDepth16();

bool ClampToScreen(int x1, int y1, int x2, int y2, SDL_Rect* r) {
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > backend.screenW) x2 = backend.screenW;
    if (y2 > backend.screenH) y2 = backend.screenH;
    if (x2 <= x1 || y2 <= y1) return false;
    *r = {x1, y1, x2 - x1, y2 - y1};
    return true;
}

}  // namespace

namespace detail {

bool StartVideo() {
    // The frame is 32-bit whatever the colour depth: 16-bit colour is a conversion of it at the
    // flip (CopyBackToFront), not a frame of its own.
    for (SDL_Surface** s : {&drawn, &other}) {
        *s = SDL_CreateRGBSurfaceWithFormat(0, backend.screenW, backend.screenH, 32,
                                            SDL_PIXELFORMAT_RGB888);
        if (*s == nullptr) return false;
        SDL_FillRect(*s, nullptr, 0);
    }
    frontDrawn = false;
    backend.renderer = SDL_CreateSoftwareRenderer(drawn);
    if (backend.renderer == nullptr) return false;
    readBack.assign(static_cast<size_t>(backend.screenW) * static_cast<size_t>(backend.screenH), 0);
    blendMode = kBlendNone;
    blendParam = 255;
    brightR = brightG = brightB = 255;
    clip = {0, 0, backend.screenW, backend.screenH};
    clipEmpty = false;
    drawTarget = kBackBuffer;
    ApplyClip();
    return true;
}

void StopVideo() {
    for (int i = 0; i < textureCount; ++i) {
        SDL_DestroyTexture(textures[i].tex);
        textures[i] = Texture{};
    }
    textureCount = 0;
    for (Graphic& g : graphics)
        g = Graphic{};
    nextGraphic = 1;
    borderPoolUsed = 0;
    // The renderer draws into our surface, so it goes first.
    if (backend.renderer != nullptr) SDL_DestroyRenderer(backend.renderer);
    backend.renderer = nullptr;
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(other);
    drawn = other = nullptr;
    frontDrawn = false;
}

SDL_Surface* ShownFrame() {
    if (drawn == nullptr) return nullptr;
    SDL_RenderFlush(backend.renderer);
    return SurfaceOf(kFrontBuffer);
}

int Letterbox(int outW, int outH, const SDL_Rect& picture, SDL_Rect bars[4]) {
    int n = 0;
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) bars[n++] = {x, y, w, h};
    };
    add(0, 0, outW, picture.y);
    add(0, picture.y + picture.h, outW, outH - picture.y - picture.h);
    add(0, picture.y, picture.x, picture.h);
    add(picture.x + picture.w, picture.y, outW - picture.x - picture.w, picture.h);
    return n;
}

SDL_Rect FitPicture(int outW, int outH) {
    if (outW <= 0 || outH <= 0) return {0, 0, 0, 0};
    double fit = std::fmin(static_cast<double>(outW) / backend.screenW,
                           static_cast<double>(outH) / backend.screenH);
    // Whole-pixel scaling keeps the pixel art crisp; take it when it gives up little size.
    double whole = std::floor(fit);
    double scale = whole >= 1.0 && whole >= fit * 0.8 ? whole : fit;
    int w = static_cast<int>(backend.screenW * scale),
        h = static_cast<int>(backend.screenH * scale);
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

}  // namespace detail

Colour MakeColour(int r, int g, int b) {
    return (static_cast<Colour>(r & 255) << 16) | (static_cast<Colour>(g & 255) << 8) |
           static_cast<Colour>(b & 255);
}

void SetTransparentColour(int r, int g, int b) {
    keyR = r;
    keyG = g;
    keyB = b;
}

void SetGraphicAlpha(bool alpha) {
    graphicAlpha = alpha;
}

int LoadGraphic(const char* gamePath) {
    if (!backend.started) return -1;
    std::vector<uint8_t> file;
    if (!ReadGameFile(gamePath, &file)) return -1;
    image::Rgba img;
    if (!image::Decode(file.data(), file.size(), &img)) {
        detail::RememberUnusableGameFile(gamePath);
        return -1;
    }
    if (!graphicAlpha)
        for (size_t i = 3; i < img.pixels.size(); i += 4)
            img.pixels[i] = 255;
    image::KeyOut(&img, keyR, keyG, keyB,
                  image::IsJpeg(file.data(), file.size()) ? kJpegKeyTolerance : 0);
    int t = NewTexture(img);
    if (t < 0) return -1;
    textures[t].pixels = std::move(img.pixels);
    return NewGraphic(t, 0, 0, img.width, img.height);
}

int DeriveGraphic(int x, int y, int w, int h, int parent) {
    const Graphic* p = Find(parent);
    if (p == nullptr || w <= 0 || h <= 0 || x < 0 || y < 0 || x > p->w - w || y > p->h - h)
        return -1;
    return NewGraphic(p->texture, p->x + x, p->y + y, w, h);
}

int MakeGraphic(int w, int h, bool withAlpha) {
    if (!backend.started || w <= 0 || h <= 0 || w > 8192 || h > 8192) return -1;
    image::Rgba img;
    img.width = w;
    img.height = h;
    img.pixels.assign(size_t{static_cast<size_t>(w)} * static_cast<size_t>(h) * 4, 0);
    if (!withAlpha)
        for (size_t i = 3; i < img.pixels.size(); i += 4)
            img.pixels[i] = 255;
    int t = NewTexture(img);
    if (t < 0) return -1;
    // The blitter draws from the kept pixels, which screen copies keep up to date.
    textures[t].pixels = std::move(img.pixels);
    return NewGraphic(t, 0, 0, w, h);
}

bool GetGraphicSize(int handle, int* w, int* h) {
    const Graphic* g = Find(handle);
    if (g == nullptr) return false;
    if (w != nullptr) *w = g->w;
    if (h != nullptr) *h = g->h;
    return true;
}

void SetBlendMode(int mode, int param) {
    blendMode = mode == kBlendAlpha || mode == kBlendAdd ? mode : kBlendNone;
    blendParam = Clamp255(param);
}

void SetDrawBrightness(int r, int g, int b) {
    brightR = Clamp255(r);
    brightG = Clamp255(g);
    brightB = Clamp255(b);
}

void SetDrawArea(int x1, int y1, int x2, int y2) {
    SDL_Rect r;
    const bool empty = !ClampToScreen(x1, y1, x2, y2, &r);
    // The render pass sets each layer's clip, nearly always the same: a batch goes on through.
    if (empty == clipEmpty && (empty || SDL_RectEquals(&r, &clip))) return;
    clipEmpty = empty;
    if (!clipEmpty) clip = r;
    if (backend.started && backend.renderer != nullptr) ApplyClip();
}

void SetDrawTarget(int target) {
    drawTarget = target == kFrontBuffer ? kFrontBuffer : kBackBuffer;
    if (!backend.started || backend.renderer == nullptr) return;
    SDL_RenderFlush(backend.renderer);
    if ((drawTarget == kFrontBuffer) != frontDrawn) SwapSoftBuffers();
}

namespace {

// SDL's bilinear filter (headless::UseSdlBlits) reads past the edge of a rectangle cut from a
// larger texture, so a stretched cut-out takes on the colours around it on the sheet (a solid
// block grows clear, fading edges). Filtered draws of a cut-out use a copy of its pixels
// instead, whose edges clamp to themselves.
const Texture* OwnTexture(Graphic* g) {
    const Texture& parent = textures[g->texture];
    if (backend.drawMode != 1 || parent.pixels.empty() ||
        (g->x == 0 && g->y == 0 && g->w == parent.w && g->h == parent.h))
        return nullptr;
    if (g->own == -1) {
        int t = NewTexture(KeptPixels(*g), g->w, g->h, parent.w * 4);
        g->own = t >= 0 ? t : -2;
    }
    return g->own >= 0 ? &textures[g->own] : nullptr;
}

// Gives the graphic a bordered copy from the pool, or none when the pool is full.
void Border(Graphic* g) {
    const int bytes = (soft::BorderedBytes(g->w, g->h) + 15) & ~15;
    if (bytes > kBorderPoolBytes - borderPoolUsed) {
        g->border = -2;
        return;
    }
    g->border = borderPoolUsed;
    borderPoolUsed += bytes;
    g->seen = soft::Bordered(g->seen, &borderPool[g->border]);
}

// Draws by our own blitter; false where SDL is to draw instead (headless::UseSdlBlits).
bool SoftCopy(Graphic* g, const SDL_Rect& dst, double radians, int flip, bool transparent,
              bool filtered) {
    if (sdlBlits || drawn == nullptr) return false;
    const Texture& t = textures[g->texture];
    if (t.pixels.empty()) return false;
    SDL_RenderFlush(backend.renderer);  // what SDL was asked to draw lies underneath
    soft::Frame f{static_cast<uint32_t*>(drawn->pixels),
                  drawn->pitch / 4,
                  clip.x,
                  clip.y,
                  clip.x + clip.w,
                  clip.y + clip.h};
    if (!g->seen.seenKnown) {
        g->seen = soft::Source{KeptPixels(*g), t.w * 4, g->w, g->h};
        soft::FindSeenBox(&g->seen);
        if (g->border >= 0) g->seen = soft::Bordered(g->seen, &borderPool[g->border]);
    }
    soft::Paint paint{};
    paint.r = brightR;
    paint.g = brightG;
    paint.b = brightB;
    paint.alpha = blendMode == kBlendNone ? 255 : blendParam;
    paint.blend = blendMode == kBlendAlpha ? soft::Blend::blend
                  : blendMode == kBlendAdd ? soft::Blend::add
                  : transparent            ? soft::Blend::blend
                                           : soft::Blend::copy;
    paint.filtered = filtered && backend.drawMode == 1;
    const bool stepped = radians != 0.0 || dst.w != g->w || dst.h != g->h;
    if (g->border == -1 && paint.filtered && stepped && paint.blend != soft::Blend::copy &&
        soft::ShowsAtItsEdges(g->seen))
        Border(g);
    soft::DrawAffine(f, g->seen, dst.x, dst.y, dst.w, dst.h, radians,
                     (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0, paint);
    return true;
}

// SDL's software renderer places a float rectangle at whole pixels by truncation; the software
// frame's blitter does the same, so both draw a sprite on the same pixels.
SDL_Rect Truncated(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
            static_cast<int>(r.h)};
}

// `radians` clockwise on screen, as SDL turns for positive degrees.
void Copy(Graphic* g, const SDL_FRect& dst, double radians, SDL_RendererFlip flip, bool transparent,
          bool filtered) {
    if (SoftCopy(g, Truncated(dst), radians, flip, transparent, filtered)) return;
    const Texture* own = filtered ? OwnTexture(g) : nullptr;
    const Texture& tex = own != nullptr ? *own : textures[g->texture];
    SDL_Rect src = own != nullptr ? SDL_Rect{0, 0, g->w, g->h} : SDL_Rect{g->x, g->y, g->w, g->h};
    Prepare(tex.tex, transparent);
    SDL_RenderCopyExF(backend.renderer, tex.tex, &src, &dst, radians * 180.0 / M_PI, nullptr, flip);
}

}  // namespace

void DrawGraphic(int x, int y, int handle, bool transparent) {
    Graphic* g = Find(handle);
    if (!Drawing() || clipEmpty || g == nullptr) return;
    SDL_Rect dst = {x, y, g->w, g->h};
    // SDL's software blit remakes its blit map (an allocation) whenever the modulation or blend
    // of a texture changes, which the render pass does all the time.
    if (SoftCopy(g, dst, 0.0, SDL_FLIP_NONE, transparent, false)) return;
    SDL_Texture* t = textures[g->texture].tex;
    Prepare(t, transparent);
    SDL_Rect src = {g->x, g->y, g->w, g->h};
    SDL_RenderCopy(backend.renderer, t, &src, &dst);
}

void DrawMirroredGraphic(int x, int y, int handle, bool transparent) {
    Graphic* g = Find(handle);
    if (!Drawing() || clipEmpty || g == nullptr) return;
    SDL_FRect dst = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(g->w),
                     static_cast<float>(g->h)};
    Copy(g, dst, 0.0, SDL_FLIP_HORIZONTAL, transparent, false);
}

void DrawRotatedGraphic(int cx, int cy, double scale, double angle, int handle, bool transparent,
                        bool mirrored) {
    Graphic* g = Find(handle);
    if (!Drawing() || clipEmpty || g == nullptr || !(scale > 0.0) || !std::isfinite(angle)) return;
    const double w = g->w * scale, h = g->h * scale;
    if (w > 65536.0 || h > 65536.0) return;
    SDL_FRect dst = {static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2),
                     static_cast<float>(w), static_cast<float>(h)};
    Copy(g, dst, angle, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, transparent, true);
}

void DrawStretchedGraphic(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    Graphic* g = Find(handle);
    if (!Drawing() || clipEmpty || g == nullptr || x1 == x2 || y1 == y2) return;
    // A rectangle given right to left (or bottom up) draws the picture turned over.
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_FRect dst = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                     static_cast<float>(y2 - y1)};
    Copy(g, dst, 0.0, static_cast<SDL_RendererFlip>(flip), transparent, true);
}

void DrawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled) {
    if (!Drawing() || clipEmpty || x2 <= x1 || y2 <= y1) return;
    SDL_Renderer* r = backend.renderer;
    const Uint8 cr = Bright((colour >> 16) & 255, brightR);
    const Uint8 cg = Bright((colour >> 8) & 255, brightG);
    const Uint8 cb = Bright(colour & 255, brightB);
    SDL_BlendMode mode = blendMode == kBlendAlpha ? SDL_BLENDMODE_BLEND
                         : blendMode == kBlendAdd ? SDL_BLENDMODE_ADD
                                                  : SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawBlendMode(r, mode);
    SDL_SetRenderDrawColor(r, cr, cg, cb,
                           static_cast<Uint8>(mode == SDL_BLENDMODE_NONE ? 255 : blendParam));
    // Far-off corners are pulled in to just outside the screen: the sides that lay off screen
    // stay off screen, and the sizes stay sane.
    auto pull = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    x1 = pull(x1, -1, backend.screenW + 1);
    x2 = pull(x2, -1, backend.screenW + 1);
    y1 = pull(y1, -1, backend.screenH + 1);
    y2 = pull(y2, -1, backend.screenH + 1);
    if (x2 <= x1 || y2 <= y1) return;
    SDL_Rect box = {x1, y1, x2 - x1, y2 - y1};
    if (filled) {
        SDL_RenderFillRect(r, &box);
    } else if (box.w <= 2 || box.h <= 2) {
        SDL_RenderFillRect(r, &box);
    } else {
        // Four bands rather than SDL_RenderDrawRect, so corners are not blended twice.
        SDL_Rect sides[4] = {{box.x, box.y, box.w, 1},
                             {box.x, box.y + box.h - 1, box.w, 1},
                             {box.x, box.y + 1, 1, box.h - 2},
                             {box.x + box.w - 1, box.y + 1, 1, box.h - 2}};
        SDL_RenderFillRects(r, sides, 4);
    }
}

void CopyScreenToGraphic(int x1, int y1, int x2, int y2, int handle) {
    const Graphic* g = Find(handle);
    SDL_Rect r;
    if (!backend.started || backend.renderer == nullptr || g == nullptr ||
        !ClampToScreen(x1, y1, x2, y2, &r))
        return;
    if (r.w > g->w) r.w = g->w;
    if (r.h > g->h) r.h = g->h;
    if (!ReadRect(drawTarget, r, SDL_PIXELFORMAT_RGBA32, readBack.data(), r.w * 4)) return;
    SDL_Rect into = {g->x, g->y, r.w, r.h};
    Texture& tex = textures[g->texture];
    SDL_UpdateTexture(tex.tex, &into, readBack.data(), r.w * 4);
    if (tex.pixels.empty()) return;
    // A picture with cut-outs of their own: those copies follow the new pixels.
    for (int row = 0; row < r.h; ++row)
        std::memcpy(&tex.pixels[(size_t{static_cast<size_t>(into.y + row)} * tex.w +
                                 static_cast<size_t>(into.x)) *
                                4],
                    &readBack[size_t{static_cast<size_t>(row)} * r.w],
                    size_t{static_cast<size_t>(r.w)} * 4);
    for (Graphic& other : graphics) {
        if (!other.used || other.texture != g->texture) continue;
        other.seen.seenKnown = false;
        if (other.own >= 0)
            SDL_UpdateTexture(textures[other.own].tex, nullptr, KeptPixels(other), tex.w * 4);
    }
}

void ClearDrawScreen() {
    if (!Drawing()) return;
    // SDL clears a surface with streaming stores, which push the whole frame out of the cache
    // just before the frame is drawn into it again; plain stores leave it there.
    SDL_RenderFlush(backend.renderer);
    auto* p = static_cast<uint32_t*>(drawn->pixels);
    std::fill(p, p + static_cast<size_t>(drawn->pitch / 4) * static_cast<size_t>(drawn->h),
              SDL_MapRGBA(drawn->format, 0, 0, 0, 255));
}

int SaveScreenBmp(int x1, int y1, int x2, int y2, const char* path) {
    SDL_Rect r;
    if (!backend.started || backend.renderer == nullptr || path == nullptr ||
        !ClampToScreen(x1, y1, x2, y2, &r))
        return -1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 24, SDL_PIXELFORMAT_BGR24);
    if (s == nullptr) return -1;
    int result = -1;
    if (ReadRect(kBackBuffer, r, SDL_PIXELFORMAT_BGR24, s->pixels, s->pitch))
        result = detail::WriteBmp(s, path);
    SDL_FreeSurface(s);
    return result;
}

namespace detail {

int WriteBmp(SDL_Surface* s, const char* path) {
    // Into memory first, then written whole, so a full disk leaves no broken picture. The
    // headers take at most a few hundred bytes; rows are padded to four.
    std::vector<uint8_t> bmp(size_t{1024} + size_t(s->w * 4 + 4) * static_cast<size_t>(s->h));
    SDL_RWops* mem = SDL_RWFromMem(bmp.data(), static_cast<int>(bmp.size()));
    if (mem == nullptr) return -1;
    int result = -1;
    if (SDL_SaveBMP_RW(s, mem, 0) == 0) {
        Sint64 size = SDL_RWtell(mem);
        if (size > 0 && WritePlainFileAtomic(path, bmp.data(), static_cast<size_t>(size)) == size)
            result = 0;
    }
    SDL_RWclose(mem);
    return result;
}

void CurrentDrawState(int* mode, int* param, int* r, int* g, int* b) {
    *mode = blendMode;
    *param = blendParam;
    *r = brightR;
    *g = brightG;
    *b = brightB;
}

bool DrawingClippedAway() {
    return clipEmpty;
}

// Headless: the picture of the last flip, for tests and tools.
bool ReadShownPicture(image::Rgba* out) {
    if (!backend.started || backend.renderer == nullptr) return false;
    out->width = backend.screenW;
    out->height = backend.screenH;
    out->pixels.resize(static_cast<size_t>(backend.screenW) * static_cast<size_t>(backend.screenH) *
                       4);
    SDL_Rect all = {0, 0, backend.screenW, backend.screenH};
    return ReadRect(kFrontBuffer, all, SDL_PIXELFORMAT_RGBA32, out->pixels.data(),
                    backend.screenW * 4);
}

void CopyBackToFront() {
    SDL_RenderFlush(backend.renderer);
    const SDL_Surface* back = SurfaceOf(kBackBuffer);
    SDL_Surface* front = SurfaceOf(kFrontBuffer);
    const size_t n = static_cast<size_t>(back->pitch / 4) * static_cast<size_t>(back->h);
    const auto* from = static_cast<const uint32_t*>(back->pixels);
    auto* to = static_cast<uint32_t*>(front->pixels);
    if (backend.colourDepth != 16) {
        // The two are made alike; a plain copy keeps the picture in the cache (SDL's blit
        // streams it past).
        std::memcpy(to, from, n * 4);
        return;
    }
    // 16-bit colour: each channel keeps its top five bits (six for green), read back as an
    // RGB565 screen's are, scaled to 0..255.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = from[i];
        to[i] = (uint32_t{kDepth16.five[(p >> 16) & 255]} << 16) |
                (uint32_t{kDepth16.six[(p >> 8) & 255]} << 8) | kDepth16.five[p & 255];
    }
}

}  // namespace detail

namespace detail {

void UseSdlBlits(bool on) {
    sdlBlits = on;
}

}  // namespace detail

}  // namespace plat
