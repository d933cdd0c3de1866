// SPDX-License-Identifier: MIT
// Screenshots of the front buffer, numbered on from the last one in the folder.
#pragma once

namespace app {

// True when a file was written.
bool TakeScreenshot();

}  // namespace app
