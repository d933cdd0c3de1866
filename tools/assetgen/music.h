// SPDX-License-Identifier: MIT
// The two music tracks: 0 plays during the waves, 1 on the configuration screen.
#pragma once

#include <vector>

namespace assetgen {

constexpr int kMusicRate = 48000;
// The game loops each track back to 1 ms after its end; at 48 kHz that is exactly 48 frames.
constexpr int kLoopStartFrames = kMusicRate / 1000;

// Interleaved stereo samples of track n. The track's last frame is followed seamlessly by
// frame kLoopStartFrames: the music is one loop period long plus the 1 ms lead-in.
std::vector<float> MakeTrack(int n);

}  // namespace assetgen
