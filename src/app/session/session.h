// SPDX-License-Identifier: MIT
// What both programs can write about a session: a trace of the game's state, one JSON line a
// frame, and a recording of the keys held in each frame as a headless input script. A session
// recorded in the window and replayed by the headless runner gives the same trace.
//
// Tool code: it may allocate as it likes; the game does not depend on it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/session/options.h"

namespace app::session {

// Opens the trace and the recording asked for, each replacing what its name held (a link there
// is replaced, not written through). false with a message when one cannot be written, or when
// two outputs, these or the program's `others` ({option, path}), name one file.
bool OpenSession(const options::SessionRequest& request,
                 const std::vector<std::pair<std::string, std::string>>& others,
                 std::string* error);

// After each present: the state as the frame left it. `frame` counts input samples from 1.
// Each line reaches the disk as its frame ends.
void TraceFrame(int64_t frame);
// After each input sample: what it took in. Each step reaches the disk as soon as it ends, and
// a long one in pieces at least once a second, so a program killed at any moment leaves a
// recording that replays to within a second of its end.
void RecordFrame();

// Catches the signals that would end the program (SIGHUP, SIGINT, SIGTERM, SIGQUIT and the
// rest) so that the frame loop can end the session whole; a second one ends it at once. A fault
// (SIGSEGV, SIGABRT...) writes out what is buffered before the program goes down. Signals that
// something else has taken already are left to it.
void CatchSignals();
// The ending signal caught, or 0: the program is to end at the next frame.
int EndingSignal();
// "SIGTERM" and the like.
const char* SignalText(int sig);

bool Tracing();
bool Recording();

// False with a message once a write of either has failed (a full disk), so that a run can stop
// there instead of ending as if all were well.
bool WritesOk(std::string* error);
// Ends and closes both; the recording's last line says how the session ended (`ending`, or
// the signal caught). false when a write failed, then or earlier.
bool CloseSession(const std::string& ending, std::string* error);

}  // namespace app::session
