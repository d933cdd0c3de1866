// The float environment that library code was compiled for. The game runs its thread under its
// own (truncation, and 24-bit precision on the x87), which garbles what a decoder or a mixer
// computes; such code puts the C library's default rounding and precision in place for its
// stretch and the caller's back after, whichever thread it runs on. Exception masks and flags
// are left alone. Two register reads when the environment is already the default, as on the
// audio threads; fegetenv and fesetenv cost a microsecond each here.
#pragma once

#include <cfenv>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace plat {

class DefaultFloatScope {
  public:
#if defined(__x86_64__) || defined(__i386__)
    DefaultFloatScope() {
        asm volatile("fnstcw %0" : "=m"(x87_));
        sse_ = _mm_getcsr();
        // x87 precision and rounding (bits 8-11): 64 bits, to nearest. MXCSR rounding (13-14):
        // to nearest.
        changed_ = (x87_ & 0x0F00) != 0x0300 || (sse_ & 0x6000) != 0;
        if (!changed_) return;
        uint16_t cw = static_cast<uint16_t>((x87_ & ~0x0F00) | 0x0300);
        asm volatile("fldcw %0" : : "m"(cw));
        _mm_setcsr(sse_ & ~0x6000u);
    }
    ~DefaultFloatScope() {
        if (!changed_) return;
        _mm_setcsr(sse_);
        asm volatile("fldcw %0" : : "m"(x87_));
    }
#else
    DefaultFloatScope() : rounding_(std::fegetround()) {
        if (rounding_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    }
    ~DefaultFloatScope() {
        if (rounding_ != FE_TONEAREST) std::fesetround(rounding_);
    }
#endif
    DefaultFloatScope(const DefaultFloatScope&) = delete;
    DefaultFloatScope& operator=(const DefaultFloatScope&) = delete;

  private:
#if defined(__x86_64__) || defined(__i386__)
    uint16_t x87_ = 0;
    uint32_t sse_ = 0;
    bool changed_ = false;
#else
    int rounding_;
#endif
};

}  // namespace plat
