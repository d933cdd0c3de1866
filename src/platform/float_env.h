// The float environment that library code was compiled for. The game runs its thread under its
// own (truncation, and 24-bit precision on the x87), which garbles what a decoder or a mixer
// computes; such code puts the C library's default in place for its stretch and the caller's
// back after, whichever thread it runs on.
#pragma once

#include <cfenv>

namespace plat {

class DefaultFloatScope {
  public:
    DefaultFloatScope() {
        std::fegetenv(&saved_);
        std::fesetenv(FE_DFL_ENV);
    }
    ~DefaultFloatScope() { std::fesetenv(&saved_); }
    DefaultFloatScope(const DefaultFloatScope&) = delete;
    DefaultFloatScope& operator=(const DefaultFloatScope&) = delete;

  private:
    std::fenv_t saved_;
};

}  // namespace plat
