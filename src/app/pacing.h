// SPDX-License-Identifier: MIT
// Frame pacing: 60 frames a second by the clock or the vertical blank, frame skipping, the
// measured frame rate and the floating-point reset after every frame.
#pragma once

namespace app {

void ResetFramePacing();

// True on the frames that frame skipping leaves undrawn.
bool IsSkippedFrame();

// The render pass, unless this frame is skipped.
void RenderIfShown();

// Ends every frame of a run and of the quit box.
void EndFrame();

// Frames per second x 100 over the last complete window of 60 frames.
int MeasureFrameRate();

void PresentFrame(int periodMs);

// Fast-forward by n (1: normal speed): only every n-th frame is shown and paced, the others go
// out at once, unseen. For watching a recording; the game never asks for it.
void SetFastForward(int n);

}  // namespace app
