// The float environment the game's conversions run under: 24-bit x87 precision and rounding
// toward zero on both x87 and SSE. The frame end sets it; exception masks are left alone.
#pragma once

#include <cstdint>

namespace mathx {

void SetGameFloatEnvironment();

// Runs a stretch of code under the game's float environment and puts the caller's back after,
// for conversions called outside the frame (start-up, tests). Costs two register reads when the
// environment is already the game's.
class GameFloatScope {
  public:
    GameFloatScope();
    ~GameFloatScope();
    GameFloatScope(const GameFloatScope&) = delete;
    GameFloatScope& operator=(const GameFloatScope&) = delete;

  private:
    uint32_t savedSse_;
    uint16_t savedX87_;
    bool changed_;
};

}  // namespace mathx
