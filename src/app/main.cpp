// The game's settings all live in the save file. The command line has options for testing and
// for bug reports: a per-frame trace of the game's state, and a recording of the keys held in
// each frame that the headless runner replays frame for frame.
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/frame_tap.h"
#include "app/session/options.h"
#include "app/session/session.h"
#include "app/startup.h"

namespace {

int64_t frame = 0;  // input samples so far, as the headless runner counts them

void BeforeInput() {
    ++frame;
}

bool AfterFrame() {
    app::session::TraceFrame(frame);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    app::options::SessionRequest session;
    std::vector<app::options::Option> options = app::options::SessionOptions(&session);
    int parsed = app::options::Parse("skyvorden", argc, argv, options);
    if (parsed != 0) return parsed == 1 ? 0 : parsed;

    std::string error;
    if (!app::session::OpenSession(session, {}, &error)) {
        std::fprintf(stderr, "skyvorden: %s\n", error.c_str());
        return 2;
    }
    if (app::session::Tracing() || app::session::Recording())
        app::SetFrameTap({BeforeInput, AfterFrame, app::session::RecordFrame});

    int result = app::ProgramMain();

    if (!app::session::CloseSession(&error)) {
        std::fprintf(stderr, "skyvorden: %s\n", error.c_str());
        if (result == 0) return 3;
    }
    return result;
}
