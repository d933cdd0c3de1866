// SPDX-License-Identifier: MIT
#include "platform/soft_blit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::soft {

namespace {

// Texel coordinates in 16.16 fixed point, 64 bits wide so that no scale can overflow them.
constexpr int kFracBits = 16;
constexpr int64_t kOne = int64_t{1} << kFracBits;

// RGBA bytes read as one little-endian word: red in the low byte, alpha in the high one.
using Texel = uint32_t;
static_assert(std::endian::native == std::endian::little);

[[gnu::always_inline]] inline Texel Load(const uint8_t* p) {
    Texel t;
    std::memcpy(&t, p, sizeof t);  // one load; the texel bytes are red first on this machine
    return t;
}

// x / 255, exact for 0 <= x < 65535.
[[gnu::always_inline]] inline int Div255(int x) {
    return (x + 1 + (x >> 8)) >> 8;
}

[[gnu::always_inline]] inline Texel Nearest(const Source& s, int64_t u, int64_t v) {
    const int x = static_cast<int>(u >> kFracBits);
    const int y = static_cast<int>(v >> kFracBits);
    return Load(s.rgba + static_cast<std::ptrdiff_t>(y) * s.pitch + x * 4);
}

// Two channels at once, in the low bytes of each half of the word; f of 256.
[[maybe_unused, gnu::always_inline]] inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t f) {
    const uint32_t rb = (((p & 0xFF00FFu) * (256 - f) + (q & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    const uint32_t ga =
        ((((p >> 8) & 0xFF00FFu) * (256 - f) + ((q >> 8) & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    return rb | ga << 8;
}

// Between the four texels round the point, the image's edges clamped to themselves so that a
// cut-out never takes on the colours beside it on its sheet. Where SSE2 is there, BilinearSimd
// below draws in its place, and the plain per-pixel form still uses this one to check it.
template <Blend kBlend>
[[maybe_unused, gnu::always_inline]] inline Texel Bilinear(const Source& s, int64_t u, int64_t v) {
    u -= kOne / 2;
    v -= kOne / 2;
    const int64_t maxU = static_cast<int64_t>(s.w - 1) << kFracBits;
    const int64_t maxV = static_cast<int64_t>(s.h - 1) << kFracBits;
    u = std::clamp<int64_t>(u, 0, maxU);
    v = std::clamp<int64_t>(v, 0, maxV);
    const int x0 = static_cast<int>(u >> kFracBits);
    const int y0 = static_cast<int>(v >> kFracBits);
    const int x1 = std::min(x0 + 1, s.w - 1);
    const int y1 = std::min(y0 + 1, s.h - 1);
    const auto fu = static_cast<uint32_t>((u >> (kFracBits - 8)) & 255);
    const auto fv = static_cast<uint32_t>((v >> (kFracBits - 8)) & 255);
    const uint8_t* r0 = s.rgba + static_cast<std::ptrdiff_t>(y0) * s.pitch;
    const uint8_t* r1 = s.rgba + static_cast<std::ptrdiff_t>(y1) * s.pitch;
    const Texel p00 = Load(r0 + x0 * 4), p10 = Load(r0 + x1 * 4);
    const Texel p01 = Load(r1 + x0 * 4), p11 = Load(r1 + x1 * 4);
    // Keyed-out texels all round, where only a copy shows their colours, or one colour all round
    // (the inside of most sprites): nothing to weigh.
    if (kBlend != Blend::copy && ((p00 | p10 | p01 | p11) >> 24) == 0) return 0;
    if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
    return Lerp(Lerp(p00, p10, fu), Lerp(p01, p11, fu), fv);
}

// SDL's software blit arithmetic: modulate, then for blending and adding weigh the colour by its
// alpha, then blend (d = s + d (255 - a) / 255) or add (clamped).
template <Blend kBlend>
[[gnu::always_inline]] inline void Put(uint32_t* d, Texel t, const Paint& p) {
    int r = static_cast<int>(t & 255);
    int g = static_cast<int>((t >> 8) & 255);
    int b = static_cast<int>((t >> 16) & 255);
    if (p.r != 255) r = Div255(r * p.r);
    if (p.g != 255) g = Div255(g * p.g);
    if (p.b != 255) b = Div255(b * p.b);
    if constexpr (kBlend == Blend::copy) {
        *d = static_cast<uint32_t>(r << 16 | g << 8 | b);
    } else {
        int a = static_cast<int>(t >> 24);
        if (p.alpha != 255) a = Div255(a * p.alpha);
        if (a == 0) return;
        if (kBlend == Blend::blend && a == 255) {
            *d = static_cast<uint32_t>(r << 16 | g << 8 | b);
            return;
        }
        if (a < 255) {
            r = Div255(r * a);
            g = Div255(g * a);
            b = Div255(b * a);
        }
        const uint32_t old = *d;
        int dr = static_cast<int>((old >> 16) & 255);
        int dg = static_cast<int>((old >> 8) & 255);
        int db = static_cast<int>(old & 255);
        if constexpr (kBlend == Blend::blend) {
            dr = r + Div255((255 - a) * dr);
            dg = g + Div255((255 - a) * dg);
            db = b + Div255((255 - a) * db);
        } else {
            dr = std::min(r + dr, 255);
            dg = std::min(g + dg, 255);
            db = std::min(b + db, 255);
        }
        *d = static_cast<uint32_t>(dr << 16 | dg << 8 | db);
    }
}

#if defined(__SSE2__)
// The same arithmetic four channels at a time, in 16-bit lanes (red, green, blue, alpha). Results
// are those of the plain code above, to the bit.
struct Simd {
    __m128i mod;  // colour modulation and the alpha modulation, by lane
};

[[gnu::always_inline]] inline __m128i Div255x(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

[[gnu::always_inline]] inline __m128i Widen(uint32_t v) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}

template <Blend kBlend>
[[gnu::always_inline]] inline Texel BilinearSimd(const Source& s, int64_t u, int64_t v) {
    u -= kOne / 2;
    v -= kOne / 2;
    u = std::clamp<int64_t>(u, 0, static_cast<int64_t>(s.w - 1) << kFracBits);
    v = std::clamp<int64_t>(v, 0, static_cast<int64_t>(s.h - 1) << kFracBits);
    const int x0 = static_cast<int>(u >> kFracBits);
    const int y0 = static_cast<int>(v >> kFracBits);
    const int x1 = std::min(x0 + 1, s.w - 1);
    const int y1 = std::min(y0 + 1, s.h - 1);
    const uint8_t* r0 = s.rgba + static_cast<std::ptrdiff_t>(y0) * s.pitch;
    const uint8_t* r1 = s.rgba + static_cast<std::ptrdiff_t>(y1) * s.pitch;
    const Texel p00 = Load(r0 + x0 * 4), p10 = Load(r0 + x1 * 4);
    const Texel p01 = Load(r1 + x0 * 4), p11 = Load(r1 + x1 * 4);
    if (kBlend != Blend::copy && ((p00 | p10 | p01 | p11) >> 24) == 0) return 0;
    if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
    const int fu = static_cast<int>((u >> (kFracBits - 8)) & 255);
    const int fv = static_cast<int>((v >> (kFracBits - 8)) & 255);
    // Both rows side by side: [p00 p01] and [p10 p11], weighed across, then down.
    const __m128i left = _mm_unpacklo_epi64(Widen(p00), Widen(p01));
    const __m128i right = _mm_unpacklo_epi64(Widen(p10), Widen(p11));
    const __m128i across = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(static_cast<short>(256 - fu))),
                      _mm_mullo_epi16(right, _mm_set1_epi16(static_cast<short>(fu)))),
        8);
    const __m128i down = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(across, _mm_set1_epi16(static_cast<short>(256 - fv))),
                      _mm_mullo_epi16(_mm_unpackhi_epi64(across, across),
                                      _mm_set1_epi16(static_cast<short>(fv)))),
        8);
    return static_cast<Texel>(_mm_cvtsi128_si32(_mm_packus_epi16(down, down)));
}

template <Blend kBlend>
[[gnu::always_inline]] inline void PutSimd(uint32_t* d, Texel t, const Simd& m) {
    // Modulated colour and alpha; then turned round to the frame's order (blue first).
    __m128i c = Div255x(_mm_mullo_epi16(Widen(t), m.mod));
    if constexpr (kBlend == Blend::copy) {
        c = _mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 0, 1, 2));
        *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c))) & 0xFFFFFFu;
    } else {
        const int a = _mm_extract_epi16(c, 3);
        if (a == 0) return;
        if (a < 255)
            c = Div255x(_mm_mullo_epi16(c, _mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3))));
        c = _mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 0, 1, 2));
        if (kBlend == Blend::blend && a == 255) {
            *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c))) & 0xFFFFFFu;
            return;
        }
        const __m128i old = Widen(*d);
        __m128i out;
        if constexpr (kBlend == Blend::blend) {
            out = _mm_add_epi16(
                c, Div255x(_mm_mullo_epi16(old, _mm_set1_epi16(static_cast<short>(255 - a)))));
        } else {
            out = _mm_add_epi16(c, old);  // the pack below clamps to 255
        }
        *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out))) & 0xFFFFFFu;
    }
}
#endif

struct Mapping {
    // Texel coordinates, in 16.16, of the centre of the first pixel of row y1, and their steps:
    // every pixel's coordinates are the first pixel's plus whole steps along and down, so that a
    // run along any row can be found exactly.
    int64_t uFirst, vFirst;
    int64_t du, dv;        // along a row
    int64_t duRow, dvRow;  // down a row
    int x1, y1, x2, y2;    // pixels to look at, right and bottom exclusive
};

// std::llround without the library call, to the same result: the fraction left after the
// truncation is exact below 2^52.
[[gnu::always_inline]] inline int64_t RoundHalfAway(double x) {
    auto r = static_cast<int64_t>(x);
    const double fraction = x - static_cast<double>(r);
    if (fraction >= 0.5) ++r;
    if (fraction <= -0.5) --r;
    return r;
}

// Texel coordinates, in 16.16, of the centre of the box's first pixel on row y. Every pixel of
// the row is this plus its whole steps, wherever a run along it starts.
[[gnu::always_inline]] inline void RowOrigin(const Mapping& m, int y, int64_t* u, int64_t* v) {
    *u = m.uFirst + (y - m.y1) * m.duRow;
    *v = m.vFirst + (y - m.y1) * m.dvRow;
}

// Where a pixel's texel coordinates, in 16.16, must lie for it to be drawn: inside the image,
// and for a blend or an add near enough a texel that is not keyed out to reach it.
struct Reach {
    int64_t lowU, limitU, lowV, limitV;
};

Reach ReachOf(const Source& s, Blend blend) {
    Reach r{0, static_cast<int64_t>(s.w) << kFracBits, 0, static_cast<int64_t>(s.h) << kFracBits};
    if (blend == Blend::copy || !s.seenKnown) return r;
    if (s.seenX1 >= s.seenX2 || s.seenY1 >= s.seenY2) return {0, 0, 0, 0};
    // A filtered pixel at u reads the texels at u - 1/2 and the one after, so it reaches a seen
    // texel from half a texel before the box to half a texel after it; a nearest one only
    // inside it.
    r.lowU = std::max(r.lowU, (static_cast<int64_t>(s.seenX1) << kFracBits) - kOne / 2);
    r.limitU = std::min(r.limitU, (static_cast<int64_t>(s.seenX2) << kFracBits) + kOne / 2);
    r.lowV = std::max(r.lowV, (static_cast<int64_t>(s.seenY1) << kFracBits) - kOne / 2);
    r.limitV = std::min(r.limitV, (static_cast<int64_t>(s.seenY2) << kFracBits) + kOne / 2);
    return r;
}

// floor(n / p) for a divisor p > 0, rounding down for a negative n too.
int64_t FloorDiv(int64_t n, int64_t p) {
    const int64_t q = n / p;
    return q - (n % p != 0 && n < 0 ? 1 : 0);
}

// floor((n + j dn) / p) for rows j = 0, 1, 2...: the quotient and the remainder are carried
// from row to row, so that no row divides.
class FloorSteps {
  public:
    FloorSteps(int64_t n, int64_t dn, int64_t p)
        : p_(p), q_(FloorDiv(n, p)), r_(n - q_ * p), dq_(FloorDiv(dn, p)), dr_(dn - dq_ * p) {}
    int64_t Value() const { return q_; }
    [[gnu::always_inline]] void Next() {
        q_ += dq_;
        r_ += dr_;
        const bool carry = r_ >= p_;
        q_ += carry ? 1 : 0;
        r_ -= carry ? p_ : 0;
    }

  private:
    int64_t p_, q_, r_, dq_, dr_;
};

// The whole steps k along each row, row after row, for which first + j down + k step lies in
// [low, limit): the least and the greatest, exact.
class AxisRun {
  public:
    AxisRun(int64_t first, int64_t down, int64_t step, int64_t low, int64_t limit)
        : still_(step == 0),
          at_(first),
          down_(down),
          low_(low),
          limit_(limit),
          // Stepping up: the least k with first + k step >= low, the greatest with < limit.
          // Stepping down, by -step: the greatest k with first - k (-step) >= low, the least
          // with < limit.
          least_(step > 0   ? FloorSteps(low - first + step - 1, -down, step)
                 : step < 0 ? FloorSteps(first - limit, down, -step)
                            : FloorSteps(0, 0, 1)),
          greatest_(step > 0   ? FloorSteps(limit - first + step - 1, -down, step)
                    : step < 0 ? FloorSteps(first - low, down, -step)
                               : FloorSteps(0, 0, 1)),
          leastBias_(step < 0 ? 1 : 0),
          greatestBias_(step > 0 ? -1 : 0) {}

    // This row's steps (any, for a coordinate that stays put and is inside), then on to the
    // next row.
    [[gnu::always_inline]] void Take(int64_t* least, int64_t* greatest) {
        if (still_) {
            if (at_ < low_ || at_ >= limit_) *greatest = *least - 1;
            at_ += down_;
            return;
        }
        *least = std::max(*least, least_.Value() + leastBias_);
        *greatest = std::min(*greatest, greatest_.Value() + greatestBias_);
        least_.Next();
        greatest_.Next();
    }

  private:
    bool still_;
    int64_t at_, down_, low_, limit_;
    FloorSteps least_, greatest_;
    int64_t leastBias_, greatestBias_;
};

// The pixels [from, to) of each row, top to bottom, whose texel coordinates lie inside the
// reach: exact, so nothing at either end of a run needs testing.
class RowRuns {
  public:
    RowRuns(const Mapping& m, const Reach& r)
        : x1_(m.x1),
          last_(m.x2 - m.x1 - 1),
          u_(m.uFirst, m.duRow, m.du, r.lowU, r.limitU),
          v_(m.vFirst, m.dvRow, m.dv, r.lowV, r.limitV) {}

    // The next row's run; false for a row that misses the reach.
    [[gnu::always_inline]] bool Next(int* from, int* to) {
        int64_t least = 0, greatest = last_;
        u_.Take(&least, &greatest);
        v_.Take(&least, &greatest);
        if (least > greatest) return false;
        *from = x1_ + static_cast<int>(least);
        *to = x1_ + static_cast<int>(greatest) + 1;
        return true;
    }

  private:
    int x1_;
    int64_t last_;
    AxisRun u_, v_;
};

// Source and paint are taken by value: the frame's pixels could alias their ints, and copies
// keep the compiler from reading them again after every pixel written.
//
// Every pixel of the box tested on its own, in plain C: the reference the SSE2 paths must match
// to the bit, and the path where SSE2 is not there.
template <Blend kBlend, bool kFiltered>
void RunPerPixel(const Frame& f, const Source s, const Mapping& m, const Paint p) {
    const int64_t limitU = static_cast<int64_t>(s.w) << kFracBits;
    const int64_t limitV = static_cast<int64_t>(s.h) << kFracBits;
    for (int y = m.y1; y < m.y2; ++y) {
        int64_t u = 0, v = 0;
        RowOrigin(m, y, &u, &v);
        uint32_t* d = f.pixels + static_cast<std::ptrdiff_t>(y) * f.pitch;
        for (int x = m.x1; x < m.x2; ++x, u += m.du, v += m.dv) {
            if (u < 0 || v < 0 || u >= limitU || v >= limitV) continue;
            const Texel t = kFiltered ? Bilinear<kBlend>(s, u, v) : Nearest(s, u, v);
            if (kBlend != Blend::copy && (t >> 24) == 0) continue;
            Put<kBlend>(d + x, t, p);
        }
    }
}

#if defined(__SSE2__)
// Where a filtered pixel reads: its top-left texel and the weights of the texels right of and
// below it, 0..256. Bilinear's clamping to the image's edges, put so that the texel right of
// and below are always inside the image too: at the last column the pair read is the last two,
// weighed 0 and 256, which is the last texel alone as the clamped lookup has it. The image is
// at least 2 x 2.
struct Tap {
    const uint8_t* p;
    int fu, fv;
};

[[gnu::always_inline]] inline Tap TapAt(const Source& s, int64_t u, int64_t v) {
    u = std::clamp<int64_t>(u - kOne / 2, 0, static_cast<int64_t>(s.w - 1) << kFracBits);
    v = std::clamp<int64_t>(v - kOne / 2, 0, static_cast<int64_t>(s.h - 1) << kFracBits);
    const int x0 = std::min(static_cast<int>(u >> kFracBits), s.w - 2);
    const int y0 = std::min(static_cast<int>(v >> kFracBits), s.h - 2);
    return {s.rgba + static_cast<std::ptrdiff_t>(y0) * s.pitch + x0 * 4,
            static_cast<int>((u - (static_cast<int64_t>(x0) << kFracBits)) >> (kFracBits - 8)),
            static_cast<int>((v - (static_cast<int64_t>(y0) << kFracBits)) >> (kFracBits - 8))};
}

// x / 255 again, exact for every 16-bit x, in two steps: (x * 0x8081) >> 23.
[[gnu::always_inline]] inline __m128i Div255Mul(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two filtered pixels at once, blended or added onto d[0] and d[1], or with kOne only a onto
// d[0]. The arithmetic is BilinearSimd's and PutSimd's lane for lane, without their early outs:
// weighing four equal texels gives the texel back, and a pixel whose alpha comes to 0 keeps its
// old word whole, as one never written.
//
// PairWeighed is the same with the quads' top-left texels at pa and pb and the weights already
// spread over each pixel's four lanes (a's in 0-3, b's in 4-7).
template <Blend kBlend, bool kTinted, bool kOne = false>
[[gnu::always_inline]] inline void PairWeighed(uint32_t* d, int pitch, const uint8_t* pa,
                                               const uint8_t* pb, __m128i fu, __m128i fv,
                                               __m128i mod) {
    // A texel and its right-hand neighbour in one load, the row below in another.
    auto pairAt = [](const uint8_t* p) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    };
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi32(pairAt(pa), pairAt(pb));
    const __m128i bottom = _mm_unpacklo_epi32(pairAt(pa + pitch), pairAt(pb + pitch));
    // Lanes 0-3 pixel a, 4-7 pixel b: its left texels, its right ones.
    const __m128i topL = _mm_unpacklo_epi8(top, zero), topR = _mm_unpackhi_epi8(top, zero);
    const __m128i botL = _mm_unpacklo_epi8(bottom, zero), botR = _mm_unpackhi_epi8(bottom, zero);
    const __m128i k256 = _mm_set1_epi16(256);
    const __m128i gu = _mm_sub_epi16(k256, fu), gv = _mm_sub_epi16(k256, fv);
    const __m128i upper =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(topL, gu), _mm_mullo_epi16(topR, fu)), 8);
    const __m128i lower =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(botL, gu), _mm_mullo_epi16(botR, fu)), 8);
    const __m128i t =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, gv), _mm_mullo_epi16(lower, fv)), 8);
    // Modulate, weigh by alpha, turn round to blue first.
    __m128i c = t;
    if constexpr (kTinted) c = Div255Mul(_mm_mullo_epi16(t, mod));  // else x 255 / 255
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
    c = Div255Mul(_mm_mullo_epi16(c, alpha));
    c = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 0, 1, 2)),
                            _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i oldBytes = kOne ? _mm_cvtsi32_si128(static_cast<int>(*d))
                                  : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d));
    const __m128i old = _mm_unpacklo_epi8(oldBytes, zero);
    __m128i out;
    if constexpr (kBlend == Blend::blend) {
        out = _mm_add_epi16(
            c, Div255Mul(_mm_mullo_epi16(old, _mm_sub_epi16(_mm_set1_epi16(255), alpha))));
    } else {
        out = _mm_add_epi16(c, old);  // the pack below clamps to 255
    }
    // Where alpha comes to 0 the colour comes to 0, and the sum (every lane, the unused top byte
    // too) is the old word as it was: keep it whole there, clear the top byte elsewhere.
    const __m128i unseen = _mm_packs_epi16(_mm_cmpeq_epi16(alpha, zero), zero);
    const __m128i kept =
        _mm_and_si128(_mm_packus_epi16(out, out), _mm_or_si128(unseen, _mm_set1_epi32(0x00FFFFFF)));
    if constexpr (kOne) {
        *d = static_cast<uint32_t>(_mm_cvtsi128_si32(kept));
    } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), kept);
    }
}

template <Blend kBlend, bool kTinted, bool kOne = false>
[[gnu::always_inline]] inline void Pair(uint32_t* d, const Source& s, Tap a, Tap b, __m128i mod) {
    auto spread = [](int wa, int wb) {
        const __m128i w = _mm_cvtsi32_si128(wa | wb << 16);
        const __m128i pairs = _mm_unpacklo_epi16(w, w);
        return _mm_unpacklo_epi32(pairs, pairs);
    };
    PairWeighed<kBlend, kTinted, kOne>(d, s.pitch, a.p, b.p, spread(a.fu, b.fu), spread(a.fv, b.fv),
                                       mod);
}

// Row by row, each row's run of pixels that can show found first, so no pixel in it is tested;
// filtered blends and adds go two pixels at a time. Every pixel comes out as RunPerPixel makes
// it.
template <Blend kBlend, bool kFiltered, bool kTinted>
void RunSpans(const Frame& f, const Source s, const Mapping& m, const Paint p) {
    const Simd simd{_mm_setr_epi16(static_cast<short>(p.r), static_cast<short>(p.g),
                                   static_cast<short>(p.b), static_cast<short>(p.alpha), 0, 0, 0,
                                   0)};
    const __m128i mod2 = _mm_unpacklo_epi64(simd.mod, simd.mod);
    const Reach reach = ReachOf(s, kBlend);
    if (reach.lowU >= reach.limitU || reach.lowV >= reach.limitV) return;  // nothing to show
    const int64_t du = m.du, dv = m.dv;
    const bool pairs = kFiltered && kBlend != Blend::copy && s.w >= 2 && s.h >= 2;
    // Well inside, where a filtered pixel's taps need no clamping: less half a texel, the
    // coordinates lie in [0, size - 1). Most sprites keep a keyed-out rim, so that every pixel
    // that can show is well inside, and a bordered copy reads its border in place of clamping;
    // for the others it is a second, narrower run.
    const Reach inner{std::max(reach.lowU, kOne / 2),
                      std::min(reach.limitU, (static_cast<int64_t>(s.w) << kFracBits) - kOne / 2),
                      std::max(reach.lowV, kOne / 2),
                      std::min(reach.limitV, (static_cast<int64_t>(s.h) << kFracBits) - kOne / 2)};
    const bool allWellInside =
        s.bordered || (inner.lowU == reach.lowU && inner.limitU == reach.limitU &&
                       inner.lowV == reach.lowV && inner.limitV == reach.limitV);
    const bool innerToo = pairs && !allWellInside;
    RowRuns runs(m, reach);
    RowRuns innerRuns(m, inner);
    // The runs of a batch of rows are worked out first, in a loop of their own: stepped between
    // the rows' pixels, their state would not stay in registers.
    constexpr int kBatch = 64;
    struct Span {
        int from, to;  // none when to <= from
    };
    Span outer[kBatch], inside[kBatch];
    for (int y = m.y1; y < m.y2; ++y) {
        const int j = (y - m.y1) % kBatch;
        if (j == 0) {
            const int rows = std::min(kBatch, m.y2 - y);
            for (int i = 0; i < rows; ++i) {
                if (!runs.Next(&outer[i].from, &outer[i].to)) outer[i] = {0, 0};
                if (innerToo && !innerRuns.Next(&inside[i].from, &inside[i].to)) inside[i] = {0, 0};
            }
        }
        const int from = outer[j].from, to = outer[j].to;
        if (to <= from) continue;
        const bool anyInner = innerToo && inside[j].to > inside[j].from;
        const int innerFrom = anyInner ? inside[j].from : 0;
        const int innerTo = anyInner ? inside[j].to : 0;
        int64_t ku = 0, kv = 0;
        RowOrigin(m, y, &ku, &kv);
        ku += (from - m.x1) * du;
        kv += (from - m.x1) * dv;
        const int n = to - from;
        uint32_t* d = f.pixels + static_cast<std::ptrdiff_t>(y) * f.pitch + from;
        int k = 0;
        if (pairs) {
            // Clamped taps up to the run well inside (the pair that straddles its start too),
            // plain ones through it, clamped again after it.
            const int i1 = allWellInside ? 0 : anyInner ? innerFrom - from : n;
            const int i2 = allWellInside ? n : anyInner ? innerTo - from : n;
            for (; k < i1 && k + 1 < n; k += 2, ku += 2 * du, kv += 2 * dv)
                Pair<kBlend, kTinted>(d + k, s, TapAt(s, ku, kv), TapAt(s, ku + du, kv + dv), mod2);
            if (k + 1 < i2) {
                // Well inside, nothing needs clamping: less half a texel, the coordinates lie in
                // [0, size - 1), their whole texels are the quad's top left and their fractions
                // its weights. The weights of both pixels are worked side by side, [ua ub va vb]:
                // only the bits below the whole texels count, so 32 bits of each are enough.
                int64_t iu = ku - kOne / 2, iv = kv - kOne / 2;
                auto low32 = [](int64_t x) { return static_cast<int>(static_cast<uint32_t>(x)); };
                __m128i uv = _mm_setr_epi32(low32(iu), low32(iu + du), low32(iv), low32(iv + dv));
                const __m128i uvStep =
                    _mm_setr_epi32(low32(2 * du), low32(2 * du), low32(2 * dv), low32(2 * dv));
                for (; k + 1 < i2; k += 2, iu += 2 * du, iv += 2 * dv) {
                    const __m128i fractions =
                        _mm_and_si128(_mm_srli_epi32(uv, kFracBits - 8), _mm_set1_epi32(255));
                    const __m128i words = _mm_packs_epi32(fractions, fractions);
                    const __m128i doubled = _mm_unpacklo_epi16(words, words);
                    uv = _mm_add_epi32(uv, uvStep);
                    const auto row = [&](int64_t v) { return s.rgba + (v >> kFracBits) * s.pitch; };
                    PairWeighed<kBlend, kTinted>(
                        d + k, s.pitch, row(iv) + (iu >> kFracBits) * 4,
                        row(iv + dv) + ((iu + du) >> kFracBits) * 4,
                        _mm_shuffle_epi32(doubled, _MM_SHUFFLE(1, 1, 0, 0)),
                        _mm_shuffle_epi32(doubled, _MM_SHUFFLE(3, 3, 2, 2)), mod2);
                }
                ku = iu + kOne / 2;
                kv = iv + kOne / 2;
            }
            for (; k + 1 < n; k += 2, ku += 2 * du, kv += 2 * dv)
                Pair<kBlend, kTinted>(d + k, s, TapAt(s, ku, kv), TapAt(s, ku + du, kv + dv), mod2);
            if (k < n) {
                const Tap t = TapAt(s, ku, kv);
                Pair<kBlend, kTinted, true>(d + k, s, t, t, mod2);
            }
            continue;
        }
        for (; k < n; ++k, ku += du, kv += dv) {
            const Texel t = kFiltered ? BilinearSimd<kBlend>(s, ku, kv) : Nearest(s, ku, kv);
            if (kBlend != Blend::copy && (t >> 24) == 0) continue;
            PutSimd<kBlend>(d + k, t, simd);
        }
    }
}
#endif

// The solid block that filled rectangles stretch: every pixel it covers gets the one colour.
template <Blend kBlend>
void Fill(const Frame& f, Texel t, const Mapping& m, const Paint p, int x, int y, int w, int h) {
    const int x1 = std::max(m.x1, x), x2 = std::min(m.x2, x + w);
    const int y1 = std::max(m.y1, y), y2 = std::min(m.y2, y + h);
    // Copied, or blended and opaque, as the black behind the whole playfield: what was there
    // does not matter, so one word is worked out once and written throughout.
    const bool solid =
        kBlend == Blend::copy || (kBlend == Blend::blend && p.alpha == 255 && (t >> 24) == 255);
    uint32_t word = 0;
    Put<kBlend>(&word, t, p);
    for (int row = y1; row < y2; ++row) {
        uint32_t* d = f.pixels + static_cast<std::ptrdiff_t>(row) * f.pitch;
        if (solid && x2 > x1) {
            std::fill(d + x1, d + x2, word);
            continue;
        }
        for (int col = x1; col < x2; ++col)
            Put<kBlend>(d + col, t, p);
    }
}

// One colour in every texel of a small source, or false.
bool Uniform(const Source& s, Texel* t) {
    if (s.w * s.h > 64) return false;
    const Texel first = Load(s.rgba);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (Load(s.rgba + static_cast<std::ptrdiff_t>(y) * s.pitch + x * 4) != first)
                return false;
    *t = first;
    return true;
}

// An image at its own size, unturned: texel for pixel, no stepping. Without modulation the
// opaque texels (most of them) are copied as they are.
template <Blend kBlend>
void Straight(const Frame& f, const Source s, const Mapping& m, const Paint p, int x, int y,
              bool mirrorX) {
    const bool plain = p.r == 255 && p.g == 255 && p.b == 255 && p.alpha == 255;
#if defined(__SSE2__)
    const Simd simd{_mm_setr_epi16(static_cast<short>(p.r), static_cast<short>(p.g),
                                   static_cast<short>(p.b), static_cast<short>(p.alpha), 0, 0, 0,
                                   0)};
#endif
    for (int row = m.y1; row < m.y2; ++row) {
        const uint8_t* from = s.rgba + static_cast<std::ptrdiff_t>(row - y) * s.pitch;
        uint32_t* d = f.pixels + static_cast<std::ptrdiff_t>(row) * f.pitch;
        int col = m.x1;
#if defined(__SSE2__)
        // Unmodulated and unmirrored, four texels at a time where they are copied whatever they
        // hold, blended and all opaque, or all keyed out; the others one by one.
        if (plain && !mirrorX) {
            const __m128i alphaBits = _mm_set1_epi32(-16777216);
            const __m128i lowByte = _mm_set1_epi32(0xFF);
            for (; col + 3 < m.x2; col += 4) {
                const __m128i t =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + (col - x) * 4));
                const int opaque =
                    _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, alphaBits), alphaBits));
                if (kBlend == Blend::copy || (kBlend == Blend::blend && opaque == 0xFFFF)) {
                    const __m128i swapped =
                        _mm_or_si128(_mm_or_si128(_mm_and_si128(t, _mm_set1_epi32(0xFF00)),
                                                  _mm_slli_epi32(_mm_and_si128(t, lowByte), 16)),
                                     _mm_and_si128(_mm_srli_epi32(t, 16), lowByte));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + col), swapped);
                    continue;
                }
                const int clear = _mm_movemask_epi8(
                    _mm_cmpeq_epi32(_mm_and_si128(t, alphaBits), _mm_setzero_si128()));
                if (clear == 0xFFFF) continue;
                for (int k = 0; k < 4; ++k) {
                    const Texel one = Load(from + (col + k - x) * 4);
                    if (kBlend == Blend::blend && (one >> 24) == 255) {
                        d[col + k] = (one & 0xFF00u) | (one & 0xFFu) << 16 | (one >> 16 & 0xFFu);
                    } else if ((one >> 24) != 0) {
                        PutSimd<kBlend>(d + col + k, one, simd);
                    }
                }
            }
        }
#endif
        for (; col < m.x2; ++col) {
            const int sx = mirrorX ? s.w - 1 - (col - x) : col - x;
            const Texel t = Load(from + sx * 4);
            if (plain && (kBlend == Blend::copy || (kBlend == Blend::blend && (t >> 24) == 255))) {
                d[col] = (t & 0xFF00u) | (t & 0xFFu) << 16 | (t >> 16 & 0xFFu);
                continue;
            }
            if (kBlend != Blend::copy && (t >> 24) == 0) continue;
#if defined(__SSE2__)
            PutSimd<kBlend>(d + col, t, simd);
#else
            Put<kBlend>(d + col, t, p);
#endif
        }
    }
}

template <Blend kBlend>
void RunBlend(const Frame& f, const Source& s, const Mapping& m, const Paint& p, double angle,
              int x, int y, int w, int h, bool mirrorX, bool mirrorY, bool perPixel) {
    Texel t = 0;
    // The plain form skips the shortcuts too, so that they are checked against it.
    if (!perPixel && angle == 0.0 && w == s.w && h == s.h && !mirrorY) {
        Mapping box = m;
        box.x1 = std::max(m.x1, x);
        box.x2 = std::min(m.x2, x + w);
        box.y1 = std::max(m.y1, y);
        box.y2 = std::min(m.y2, y + h);
        Straight<kBlend>(f, s, box, p, x, y, mirrorX);
        return;
    }
    if (!perPixel && angle == 0.0 && Uniform(s, &t)) {
        if (kBlend == Blend::copy || (t >> 24) != 0) Fill<kBlend>(f, t, m, p, x, y, w, h);
        return;
    }
#if defined(__SSE2__)
    if (!perPixel) {
        // Untinted and opaque, the modulation changes nothing and the pairs skip it.
        const bool tinted = p.r != 255 || p.g != 255 || p.b != 255 || p.alpha != 255;
        if (!p.filtered) {
            RunSpans<kBlend, false, true>(f, s, m, p);
        } else if (tinted) {
            RunSpans<kBlend, true, true>(f, s, m, p);
        } else {
            RunSpans<kBlend, true, false>(f, s, m, p);
        }
        return;
    }
#endif
    if (p.filtered) {
        RunPerPixel<kBlend, true>(f, s, m, p);
    } else {
        RunPerPixel<kBlend, false>(f, s, m, p);
    }
}

void Draw(const Frame& frame, const Source& src, int x, int y, int w, int h, double angle,
          bool mirrorX, bool mirrorY, const Paint& paint, bool perPixel) {
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0 || !std::isfinite(angle)) return;
    // Faded out to nothing, as a spark is at the end of its life: every pixel keeps its word,
    // as the plain form, which goes through them all, shows.
    if (!perPixel && paint.blend != Blend::copy && paint.alpha == 0) return;
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    const double c = std::cos(angle);
    const double sn = std::sin(angle);
    // The turned rectangle's box on screen.
    const double hw = w / 2.0, hh = h / 2.0;
    const double ex = std::fabs(c) * hw + std::fabs(sn) * hh;
    const double ey = std::fabs(sn) * hw + std::fabs(c) * hh;
    Mapping m{};
    m.x1 = std::max(frame.clipX1, static_cast<int>(std::floor(cx - ex)));
    m.y1 = std::max(frame.clipY1, static_cast<int>(std::floor(cy - ey)));
    m.x2 = std::min(frame.clipX2, static_cast<int>(std::ceil(cx + ex)) + 1);
    m.y2 = std::min(frame.clipY2, static_cast<int>(std::ceil(cy + ey)) + 1);
    if (m.x1 >= m.x2 || m.y1 >= m.y2) return;
    // A screen offset (dx, dy) from the centre lies at (dx c + dy s, -dx s + dy c) in the
    // unturned rectangle; texels are that over the scale, from the image's centre.
    const double sx = static_cast<double>(src.w) / w;
    const double sy = static_cast<double>(src.h) / h;
    const double fx = mirrorX ? -1.0 : 1.0;
    const double fy = mirrorY ? -1.0 : 1.0;
    const double dx = m.x1 + 0.5 - cx;
    const double dy = m.y1 + 0.5 - cy;
    m.uFirst = RoundHalfAway((src.w / 2.0 + fx * sx * (dx * c + dy * sn)) * kOne);
    m.vFirst = RoundHalfAway((src.h / 2.0 + fy * sy * (-dx * sn + dy * c)) * kOne);
    m.du = RoundHalfAway(fx * sx * c * kOne);
    m.dv = RoundHalfAway(-fy * sy * sn * kOne);
    m.duRow = RoundHalfAway(fx * sx * sn * kOne);
    m.dvRow = RoundHalfAway(fy * sy * c * kOne);
    Paint p = paint;
    // An image at its own size and unturned lands on whole texels, where filtering changes
    // nothing.
    if (angle == 0.0 && w == src.w && h == src.h) p.filtered = false;
    switch (p.blend) {
        case Blend::copy:
            RunBlend<Blend::copy>(frame, src, m, p, angle, x, y, w, h, mirrorX, mirrorY, perPixel);
            break;
        case Blend::blend:
            RunBlend<Blend::blend>(frame, src, m, p, angle, x, y, w, h, mirrorX, mirrorY, perPixel);
            break;
        case Blend::add:
            RunBlend<Blend::add>(frame, src, m, p, angle, x, y, w, h, mirrorX, mirrorY, perPixel);
            break;
    }
}

}  // namespace

void FindSeenBox(Source* src) {
    int x1 = src->w, y1 = src->h, x2 = 0, y2 = 0;
    for (int y = 0; y < src->h; ++y) {
        const uint8_t* row = src->rgba + static_cast<std::ptrdiff_t>(y) * src->pitch;
        for (int x = 0; x < src->w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x1 = std::min(x1, x);
            x2 = std::max(x2, x + 1);
            y1 = std::min(y1, y);
            y2 = y + 1;
        }
    }
    if (x1 >= x2) x1 = y1 = x2 = y2 = 0;  // keyed out throughout
    src->seenKnown = true;
    src->seenX1 = x1;
    src->seenY1 = y1;
    src->seenX2 = x2;
    src->seenY2 = y2;
}

bool ShowsAtItsEdges(const Source& src) {
    if (!src.seenKnown) return true;
    if (src.seenX1 >= src.seenX2) return false;
    return src.seenX1 == 0 || src.seenY1 == 0 || src.seenX2 == src.w || src.seenY2 == src.h;
}

Source Bordered(const Source& src, uint8_t* out) {
    const int pitch = (src.w + 2) * 4;
    for (int y = -1; y <= src.h; ++y) {
        const uint8_t* from =
            src.rgba + static_cast<std::ptrdiff_t>(std::clamp(y, 0, src.h - 1)) * src.pitch;
        uint8_t* to = out + static_cast<std::ptrdiff_t>(y + 1) * pitch;
        std::memcpy(to, from, 4);
        std::memcpy(to + 4, from, static_cast<size_t>(src.w) * 4);
        std::memcpy(to + 4 + static_cast<std::ptrdiff_t>(src.w) * 4, from + (src.w - 1) * 4, 4);
    }
    Source copy = src;
    copy.rgba = out + pitch + 4;
    copy.pitch = pitch;
    copy.bordered = true;
    return copy;
}

void DrawAffine(const Frame& frame, const Source& src, int x, int y, int w, int h, double angle,
                bool mirrorX, bool mirrorY, const Paint& paint) {
    Draw(frame, src, x, y, w, h, angle, mirrorX, mirrorY, paint, false);
}

namespace detail {

void DrawAffinePerPixel(const Frame& frame, const Source& src, int x, int y, int w, int h,
                        double angle, bool mirrorX, bool mirrorY, const Paint& paint) {
    Draw(frame, src, x, y, w, h, angle, mirrorX, mirrorY, paint, true);
}

}  // namespace detail

}  // namespace plat::soft
