#include "mathx/angle.h"

#include <cmath>

#include "mathx/fpenv.h"

namespace mathx {

namespace {

// The compiler does not see the rounding mode as an input of float arithmetic, so values pass
// through these to pin the arithmetic between the mode switches.
inline void Pin(float& v) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("" : "+x"(v));
#else
    asm volatile("" : "+m"(v));
#endif
}
inline void Pin(int32_t& v) {
    asm volatile("" : "+r"(v));
}

}  // namespace

int32_t NormalizeAngle(int32_t a) {
    return static_cast<int32_t>((static_cast<int64_t>(a) + fullTurn) % fullTurn);
}

float Sin(float radians) {
    return std::sin(radians);
}
float Cos(float radians) {
    return std::cos(radians);
}

Vec2 PolarToXY(int32_t angle, int32_t length) {
    GameFloatScope scope;
    float a = static_cast<float>(angle);
    float len = static_cast<float>(length);
    Pin(a);
    Pin(len);
    const float theta = a * pi / 108000.0f;
    float cx = Cos(theta) * len;
    float sy = Sin(theta) * len;
    Pin(cx);
    Pin(sy);
    Vec2 v{static_cast<int32_t>(cx), static_cast<int32_t>(sy)};
    Pin(v.x);
    Pin(v.y);
    return v;
}

int32_t ScaledSin(int32_t amplitude, int32_t step, int32_t divisor) {
    GameFloatScope scope;
    float t = static_cast<float>(step);
    float d = static_cast<float>(divisor);
    float a = static_cast<float>(amplitude);
    Pin(t);
    Pin(d);
    Pin(a);
    float v = a * Sin(t * pi / d);
    Pin(v);
    int32_t r = static_cast<int32_t>(v);
    Pin(r);
    return r;
}

int32_t AngleTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    int32_t a;
    if (dx == 0) {
        a = dy < 0 ? up : down;
    } else if (dy == 0) {
        a = dx < 0 ? halfTurn : 0;
    } else {
        a = static_cast<int32_t>(std::atan2(dy, dx) * 108000.0 / static_cast<double>(pi));
    }
    return NormalizeAngle(a);
}

int32_t DistanceSquared(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const uint32_t dx = static_cast<uint32_t>(x1) - static_cast<uint32_t>(x2);
    const uint32_t dy = static_cast<uint32_t>(y1) - static_cast<uint32_t>(y2);
    return static_cast<int32_t>(dx * dx + dy * dy);
}

int BitIndex(int32_t v) {
    if (v <= 0 || (v & (v - 1)) != 0) return -1;
    return __builtin_ctz(static_cast<uint32_t>(v));
}

}  // namespace mathx
