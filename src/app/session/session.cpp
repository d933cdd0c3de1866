// SPDX-License-Identifier: MIT
#include "app/session/session.h"

#include <csignal>
#include <cstdio>
#include <memory>

#include "app/headless/script.h"
#include "app/session/replay.h"
#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "gfx/draw_queue.h"
#include "platform/input.h"
#include "platform/output_file.h"
#include "settings/varstore.h"

namespace app::session {
namespace {

struct Session {
    FILE* trace = nullptr;
    bool traceEntities = false;
    std::string tracePath;
    FILE* record = nullptr;
    std::string recordPath;
    std::unique_ptr<headless::ScriptWriter> writer;
    std::unique_ptr<char[]> traceBuffer;
};

Session session;

// The trace goes out a whole line at a time, as each frame ends: a program killed at any
// moment leaves whole lines up to its last frame, and a watcher sees each frame as it comes. Its
// buffer is far larger than a line, so stdio never writes part of one.
constexpr size_t kTraceBuffer = size_t{4} << 20;

volatile std::sig_atomic_t endingSignal = 0;
volatile std::sig_atomic_t writing = 0;  // inside a write of ours: a crash there flushes nothing

struct SignalName {
    int number;
    const char* name;
};
// The signals that end a program unless caught, and can be: they end the session at the next
// frame, as a closed window does, so that what it wrote is whole and says how it ended.
constexpr SignalName kEndingSignals[] = {
    {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"},     {SIGTERM, "SIGTERM"},
    {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"},     {SIGPIPE, "SIGPIPE"},
    {SIGXCPU, "SIGXCPU"}, {SIGXFSZ, "SIGXFSZ"}, {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"},
};
// The ones a fault raises: the program cannot go on, so what is buffered is written at once.
constexpr SignalName kFaultSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"},
    {SIGABRT, "SIGABRT"}, {SIGTRAP, "SIGTRAP"}, {SIGSYS, "SIGSYS"},
};

const char* NameOf(int sig) {
    for (const SignalName& s : kEndingSignals)
        if (s.number == sig) return s.name;
    for (const SignalName& s : kFaultSignals)
        if (s.number == sig) return s.name;
    return "a signal";
}

void OnEndingSignal(int sig) {
    // A second one is not waited on: the default action at once.
    if (endingSignal != 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    endingSignal = sig;
}

void OnFault(int sig) {
    std::signal(sig, SIG_DFL);
    // Not safe in general, but the program is lost anyway; only not from inside our own writes.
    if (writing == 0) {
        writing = 1;
        if (session.trace != nullptr) std::fflush(session.trace);
        if (session.writer != nullptr) {
            char ending[32];
            std::snprintf(ending, sizeof ending, "signal %s", NameOf(sig));
            session.writer->Finish(ending);
        }
    }
    std::raise(sig);
}

// Only where nobody else has taken the signal (a sanitizer's fault handler, a profiler).
void Catch(int sig, void (*handler)(int)) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
    struct sigaction now {};
    now.sa_handler = handler;
    sigemptyset(&now.sa_mask);
    now.sa_flags = SA_RESTART;
    sigaction(sig, &now, nullptr);
}

void WriteTraceLine(FILE* f, int64_t frame);

bool Open(const std::string& path, FILE** file, std::string* error) {
    *file = plat::OpenOutputFile(path, nullptr);
    if (*file == nullptr) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

void WriteEntities(FILE* f) {
    std::fputs(",\"entities\":[", f);
    bool first = true;
    // The update list, head to tail; the markers and sentinels are kind 7.
    int guard = entity::slotCount;
    for (int id = entity::Get(attr::next, entity::headSentinel);
         id > 0 && id < entity::slotCount && id != entity::tailSentinel && guard-- > 0;
         id = entity::Get(attr::next, id)) {
        int k = kind::Of(entity::Get(attr::type, id));
        if (k < kind::game || k > kind::effect) continue;
        std::fprintf(f, "%s{\"id\":%d,\"type\":%d,\"x\":%d,\"y\":%d,\"hp\":%d}", first ? "" : ",",
                     id, entity::Get(attr::type, id), entity::Get(attr::x, id),
                     entity::Get(attr::y, id), entity::Get(attr::hp, id));
        first = false;
    }
    std::fputc(']', f);
}

bool OpenTrace(const std::string& path, bool withEntities, std::string* error) {
    session.traceEntities = withEntities;
    session.tracePath = path;
    if (!Open(path, &session.trace, error)) return false;
    // A buffer of our own: given none, stdio keeps its small one whatever size is asked.
    session.traceBuffer = std::make_unique<char[]>(kTraceBuffer);
    std::setvbuf(session.trace, session.traceBuffer.get(), _IOFBF, kTraceBuffer);
    return true;
}

bool OpenRecording(const std::string& path, std::string* error) {
    session.recordPath = path;
    if (!Open(path, &session.record, error)) return false;
    session.writer = std::make_unique<headless::ScriptWriter>(session.record);
    StartNotes(session.record);
    // Escape and Return are then seen as a replay sees them: as they were at the sample.
    plat::SetKeyDownFromSample(true);
    return true;
}

}  // namespace

bool OpenSession(const options::SessionRequest& request,
                 const std::vector<std::pair<std::string, std::string>>& others,
                 std::string* error) {
    std::vector<std::pair<std::string, std::string>> outputs = {{"--trace", request.trace},
                                                                {"--record", request.record}};
    outputs.insert(outputs.end(), others.begin(), others.end());
    if (!options::DistinctOutputs(outputs, error)) return false;
    return (request.trace.empty() || OpenTrace(request.trace, request.traceEntities, error)) &&
           (request.record.empty() || OpenRecording(request.record, error));
}

void CatchSignals() {
    for (const SignalName& s : kEndingSignals)
        Catch(s.number, OnEndingSignal);
    for (const SignalName& s : kFaultSignals)
        Catch(s.number, OnFault);
}

int EndingSignal() {
    return endingSignal;
}

const char* SignalText(int sig) {
    return NameOf(sig);
}

bool Tracing() {
    return session.trace != nullptr;
}

bool Recording() {
    return session.writer != nullptr;
}

void TraceFrame(int64_t frame) {
    FILE* f = session.trace;
    if (f == nullptr) return;
    writing = 1;
    WriteTraceLine(f, frame);
    std::fflush(f);
    writing = 0;
}

void RecordFrame() {
    if (session.writer == nullptr) return;
    const plat::SampledInput in = plat::LastSampledInput();
    headless::Held held;
    held.keys = in.keys;
    for (int pad = 0; pad < 4; ++pad)
        held.pads[pad] = in.pads[pad];
    writing = 1;
    NoteFrame();
    session.writer->Frame(held);
    writing = 0;
}

namespace {

// One line of the trace: the state as the frame left it.
void WriteTraceLine(FILE* f, int64_t frame) {
    int game = entity::GameEntityId();
    auto g = [game](int a) { return entity::IsEntity(game) ? entity::Get(a, game) : 0; };
    int kinds[kind::count] = {};
    for (int id = 0; id < entity::slotCount; ++id) {
        int32_t t = entity::Get(attr::type, id);
        if (t != 0) ++kinds[kind::Of(t)];
    }
    std::fprintf(f,
                 "{\"frame\":%lld,\"gameState\":%d,\"age\":%d,\"hp\":%d,\"y\":%d,"
                 "\"waveIndex\":%d,\"waveLevel\":%d,\"playTime\":%d,\"exitRequest\":%d,"
                 "\"planetHitTimer\":%d,\"kinds\":[",
                 static_cast<long long>(frame), settings::VarGet(slot::gameState), g(attr::age),
                 g(attr::hp), g(attr::y), g(attr::waveIndex), g(attr::waveLevel), g(attr::playTime),
                 g(attr::exitRequest), g(attr::planetHitTimer));
    for (int k = 0; k < kind::count; ++k)
        std::fprintf(f, k ? ",%d" : "%d", kinds[k]);
    std::fprintf(f, "],\"actions\":%d,\"drawCommands\":%d", entity::BookedActionCount(),
                 gfx::DrawCommandCount());
    if (session.traceEntities) WriteEntities(f);
    std::fputs("}\n", f);
}

}  // namespace

bool WritesOk(std::string* error) {
    if (session.record != nullptr && std::ferror(session.record) != 0) {
        *error = "cannot write " + session.recordPath;
        return false;
    }
    if (session.trace != nullptr && std::ferror(session.trace) != 0) {
        *error = "cannot write " + session.tracePath;
        return false;
    }
    return true;
}

bool CloseSession(const std::string& ending, std::string* error) {
    bool ok = true;
    writing = 1;
    if (session.writer != nullptr) {
        std::string how = ending;
        if (endingSignal != 0) how = std::string("signal ") + NameOf(endingSignal);
        if (!session.writer->Finish(how.c_str())) {
            ok = false;
            *error = "cannot write " + session.recordPath;
        }
        session.writer.reset();
        StopNotes();
        plat::SetKeyDownFromSample(false);
    }
    // A write that failed earlier may leave nothing for the close to fail on.
    if (ok && !WritesOk(error)) ok = false;
    if (session.record != nullptr && std::fclose(session.record) != 0 && ok) {
        ok = false;
        *error = "cannot write " + session.recordPath;
    }
    session.record = nullptr;
    if (session.trace != nullptr && std::fclose(session.trace) != 0 && ok) {
        ok = false;
        *error = "cannot write " + session.tracePath;
    }
    session.trace = nullptr;
    writing = 0;
    return ok;
}

}  // namespace app::session
