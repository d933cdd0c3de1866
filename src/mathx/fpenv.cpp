/*
 * Switches the processor to truncating float maths, either for good or for the life of a scope
 * object. The scope saves the caller's state, switches only if it differs, and restores it on
 * destruction; builds for other processors use the standard rounding calls instead.
 */
#include "mathx/fpenv.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#define SKYVORDEN_X86 1
#endif

namespace mathx {

namespace {

#if defined(SKYVORDEN_X86)
// x87 control word: precision control bits 8-9 (00 = 24 bits), rounding bits 10-11 (11 = toward
// zero). MXCSR: rounding bits 13-14 (11 = toward zero). Exception masks stay as they are.
constexpr uint16_t x87Fields = 0x0F00;
constexpr uint16_t x87Game = 0x0C00;
constexpr uint32_t sseRounding = 0x6000;

uint16_t ReadX87() {
    uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}
void WriteX87(uint16_t cw) {
    asm volatile("fldcw %0" : : "m"(cw));
}
#endif

}  // namespace

void SetGameFloatEnvironment() {
#if defined(SKYVORDEN_X86)
    WriteX87(static_cast<uint16_t>((ReadX87() & ~x87Fields) | x87Game));
    // OR alone is enough here, since truncation is both rounding bits set; the x87 field must be
    // cleared first because its precision bits have to become 0.
    _mm_setcsr(_mm_getcsr() | sseRounding);
#else
    std::fesetround(FE_TOWARDZERO);
#endif
}

GameFloatScope::GameFloatScope() : savedSse_(0), savedX87_(0), changed_(false) {
#if defined(SKYVORDEN_X86)
    savedSse_ = _mm_getcsr();
    savedX87_ = ReadX87();
    changed_ = (savedSse_ & sseRounding) != sseRounding || (savedX87_ & x87Fields) != x87Game;
#else
    savedSse_ = static_cast<uint32_t>(std::fegetround());
    changed_ = std::fegetround() != FE_TOWARDZERO;
#endif
    if (changed_) SetGameFloatEnvironment();
}

GameFloatScope::~GameFloatScope() {
    // With nothing switched at entry there is nothing to put back.
    if (!changed_) return;
#if defined(SKYVORDEN_X86)
    _mm_setcsr(savedSse_);
    WriteX87(savedX87_);
#else
    std::fesetround(static_cast<int>(savedSse_));
#endif
}

}  // namespace mathx
