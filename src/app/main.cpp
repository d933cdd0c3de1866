// SPDX-License-Identifier: MIT
// The game's settings all live in the save file. The command line has options for testing and
// for bug reports: a per-frame trace of the game's state, and a recording of the keys held in
// each frame that the headless runner replays frame for frame.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frame_tap.h"
#include "app/install/data_folder.h"
#include "app/session/options.h"
#include "app/session/replay.h"
#include "app/session/session.h"
#include "app/startup.h"
#include "platform/files.h"

namespace {

// After the options, in --help: what the program is and how it ends.
const char kAbout[] =
    "\nA small vertical shooting game: defend the planet from sixteen waves of motherships.\n"
    "The save file skyvorden.sav and the screenshots in userdata/ are kept in the working\n"
    "directory; the installed skyvorden command starts the game in ~/.local/share/skyvorden.\n\n"
    "Exit status: 0 after a normal end, 1 when the game data is missing, 2 for a bad command\n"
    "line, 3 when a trace or recording could not be written to the end, 128 + the signal that\n"
    "ended a recording or traced session, 255 when the window cannot be opened. See\n"
    "skyvorden(6).\n";
const char kVersion[] = "skyvorden " SKYVORDEN_VERSION
                        "\nCopyright (c) 2027 the skyvorden developers.\n"
                        "License MIT: <https://opensource.org/license/mit>.\n"
                        "This is free software: you are free to change and redistribute it.\n"
                        "There is NO WARRANTY, to the extent permitted by law.\n";

int64_t frame = 0;  // input samples so far, as the headless runner counts them

void BeforeInput() {
    ++frame;
}

// A signal caught ends the program at the next frame, its trace and recording whole; in the
// pause, at the pause's next frame.
bool SignalCaught() {
    return app::session::EndingSignal() != 0;
}

bool AfterFrame() {
    app::session::TraceFrame(frame);
    return SignalCaught();
}

// Watching a recording: its keys in place of the player's, frame for frame.
void BeforeReplayInput() {
    app::session::BeforeReplayInput();
    frame = app::session::ReplayFrame();
}

bool AfterReplayFrame() {
    app::session::TraceFrame(frame);
    return app::session::ReplayEnds() || SignalCaught();
}

int Run(int argc, char** argv) {
    app::options::SessionRequest session;
    std::vector<app::options::Option> options = app::options::SessionOptions(&session);
    bool help = false;
    bool version = false;
    std::string replay;
    auto flag = [](bool* on) {
        return [on](const std::string&, std::string*) { return *on = true; };
    };
    options.push_back({"-h", "", "the same as --help", flag(&help)});
    options.push_back(
        {"--version", "", "show the version and the licence, and end", flag(&version)});
    options.push_back({"--replay", "FILE",
                       "watch a recording in the window (hold Space: 4x, Escape: leave)",
                       [&replay](const std::string& v, std::string*) {
                           replay = v;
                           return true;
                       }});
    int parsed = app::options::Parse("skyvorden", argc, argv, options);
    if (parsed > 1) return parsed;
    if (parsed == 1 || help) {
        if (help) std::fputs(app::options::Usage("skyvorden", options).c_str(), stdout);
        std::fputs(kAbout, stdout);
        return 0;
    }
    if (version) {
        std::fputs(kVersion, stdout);
        return 0;
    }

    std::string data;
    std::string error;
    // Before any window: without its data the game would show a blank one.
    if (!app::install::FindGameData(app::install::ProgramFolder(argv[0]), &data, &error)) {
        std::fprintf(stderr, "skyvorden: %s\n", error.c_str());
        return 1;
    }
    plat::SetGameFileRoot(data.c_str());
    if (!replay.empty() && !session.record.empty()) {
        std::fputs("skyvorden: --replay plays a recording, it cannot make one (--record)\n",
                   stderr);
        return 2;
    }
    if (!replay.empty() && !app::session::LoadReplay(replay, &error)) {
        std::fprintf(stderr, "skyvorden: %s\n", error.c_str());
        return 2;
    }
    if (!app::session::OpenSession(session, {}, &error)) {
        std::fprintf(stderr, "skyvorden: %s\n", error.c_str());
        return 2;
    }
    if (app::session::Tracing() || app::session::Recording()) app::session::CatchSignals();
    if (!replay.empty()) {
        app::SetFrameTap({BeforeReplayInput, AfterReplayFrame, nullptr, SignalCaught});
    } else if (app::session::Tracing() || app::session::Recording()) {
        app::SetFrameTap({BeforeInput, AfterFrame, app::session::RecordFrame, SignalCaught});
    }

    int result = app::ProgramMain();

    if (!app::session::CloseSession(app::ProgramEnding(), &error)) {
        std::fprintf(stderr, "skyvorden: %s\n", error.c_str());
        if (result == 0) return 3;
    }
    if (int sig = app::session::EndingSignal()) {
        std::fprintf(stderr, "skyvorden: ended by %s after frame %lld\n",
                     app::session::SignalText(sig), static_cast<long long>(frame));
        return 128 + sig;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    int code = Run(argc, argv);
#ifdef __EMSCRIPTEN__
    // A main that has waited for the browser returns to no one, and the page would never hear
    // that the game ended (nor with what): exit tells it.
    std::exit(code);
#endif
    return code;
}
