#include "app/session/session.h"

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
};

Session session;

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
    return Open(path, &session.trace, error);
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

bool Tracing() {
    return session.trace != nullptr;
}

bool Recording() {
    return session.writer != nullptr;
}

void TraceFrame(int64_t frame) {
    FILE* f = session.trace;
    if (f == nullptr) return;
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

void RecordFrame() {
    if (session.writer == nullptr) return;
    const plat::SampledInput in = plat::LastSampledInput();
    headless::Held held;
    held.keys = in.keys;
    for (int pad = 0; pad < 4; ++pad)
        held.pads[pad] = in.pads[pad];
    NoteFrame();
    session.writer->Frame(held);
}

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

bool CloseSession(std::string* error) {
    bool ok = true;
    if (session.writer != nullptr) {
        if (!session.writer->Finish()) {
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
    return ok;
}

}  // namespace app::session
