// SPDX-License-Identifier: MIT
// Which images animate, and into what.
#include "gfx/images.h"

namespace gfx {

// Three chains of eight frames, four frames a step; each ends in no image.
const AnimationStep animationTable[] = {
    {896, 897, 4}, {897, 898, 4}, {898, 899, 4}, {899, 900, 4},
    {900, 901, 4}, {901, 902, 4}, {902, 903, 4}, {903, 0, kPeriodNever},
    {904, 905, 4}, {905, 906, 4}, {906, 907, 4}, {907, 908, 4},
    {908, 909, 4}, {909, 910, 4}, {910, 911, 4}, {911, 0, kPeriodNever},
    {912, 913, 4}, {913, 914, 4}, {914, 915, 4}, {915, 916, 4},
    {916, 917, 4}, {917, 918, 4}, {918, 919, 4}, {919, 0, kPeriodNever},
    {-1, 0, 0},
};

}  // namespace gfx
