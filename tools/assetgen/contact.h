// SPDX-License-Identifier: MIT
// A contact sheet of sheet 0 for people to look at: every cut, glyph and animation chain at
// 2x on a dark and a light ground, each with its image number.
#pragma once

#include "image.h"

namespace assetgen {

Image MakeContactSheet(const Image& sheet);

}  // namespace assetgen
