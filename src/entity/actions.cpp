// SPDX-License-Identifier: MIT
#include "entity/actions.h"

#include <initializer_list>

#include "entity/attributes.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "mathx/angle.h"

namespace entity {

namespace {

struct Row {
    int32_t target;  // 0: free
    int32_t opcode;
    int32_t start;  // target ages start..end
    int32_t end;
    int32_t p;
    int32_t q;
    int32_t targetSerial;
    int32_t next;
    int32_t prev;
};

constexpr int rowCount = 8000;
constexpr int headRow = 0;
constexpr int tailRow = 1;
constexpr int firstRow = 2;
constexpr int lastRow = 7997;
constexpr int32_t listOpcode = 31;  // head and tail rows; never run

// Head and tail rows are built in from the start, so a walk before the first reset is empty.
Row rows[rowCount] = {{1, listOpcode, 0, 0, 0, 0, 0, tailRow, headRow},
                      {1, listOpcode, 0, 0, 0, 0, 0, tailRow, headRow}};
int rowCursor = firstRow;
// The row the walk goes on with; removing that row moves it along, so a kill that drops rows
// ahead of the walk never leaves it on a dead row.
int walkNext = -1;
void (*playSound)(int) = nullptr;

// Beside the list, each entity slot chains the rows aimed at it, so that a kill drops its rows
// without looking at all 8000. 0 ends a chain (row 0 is the head, never booked).
int32_t firstOfTarget[slotCount];
int32_t chainNext[rowCount];
int32_t chainPrev[rowCount];

void Chain(int r, int target) {
    chainPrev[r] = 0;
    chainNext[r] = firstOfTarget[target];
    if (chainNext[r] != 0) chainPrev[chainNext[r]] = r;
    firstOfTarget[target] = r;
}

void Unchain(int r, int target) {
    if (chainPrev[r] != 0) {
        chainNext[chainPrev[r]] = chainNext[r];
    } else {
        firstOfTarget[target] = chainNext[r];
    }
    if (chainNext[r] != 0) chainPrev[chainNext[r]] = chainPrev[r];
    chainNext[r] = chainPrev[r] = 0;
}

// The allocator's scan over the booking rows.
int FindFreeRow() {
    const int start = rowCursor;
    bool firstPass = true;
    while (rowCursor < start - 1 || firstPass) {
        if (rows[rowCursor].target == 0) return rowCursor;
        if (++rowCursor > lastRow) {
            rowCursor = firstRow;
            firstPass = false;
        }
    }
    return -1;
}

void RemoveRow(int r) {
    Row& row = rows[r];
    if (r == walkNext) walkNext = row.next;
    Unchain(r, row.target);
    rows[row.prev].next = row.next;
    rows[row.next].prev = row.prev;
    row = Row{};
}

int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t ClampByte(int64_t v) {
    return v < 0 ? 0 : v > 255 ? 255 : static_cast<int32_t>(v);
}

// Colour bytes by shift: red 24, green 16, blue 8, alpha 0.
void SetColourByte(int shift, int64_t value) {
    const uint32_t c = static_cast<uint32_t>(GetCur(attr::colour));
    const uint32_t b = static_cast<uint32_t>(ClampByte(value)) << shift;
    SetCur(attr::colour, static_cast<int32_t>((c & ~(0xFFu << shift)) | b));
}
int64_t ColourByte(int shift) {
    return (static_cast<uint32_t>(GetCur(attr::colour)) >> shift) & 0xFFu;
}

void SetOrClearFlag(int32_t bit, int32_t on) {
    if (on != 0) {
        SetFlagsCur(bit);
    } else {
        ClearFlagsCur(bit);
    }
}

// One small function per operation code; the table below is the interpreter.
using Operation = void (*)(const Row& row, int32_t age);

void OpNothing(const Row&, int32_t) {}
void OpSetHeading(const Row& row, int32_t) {
    SetCur(attr::heading, row.p);
}
void OpAddHeading(const Row& row, int32_t) {
    AddCur(attr::heading, row.p);
}
void OpSetSpeed(const Row& row, int32_t) {
    SetCur(attr::speed, row.p);
}
void OpAddSpeed(const Row& row, int32_t) {
    AddCur(attr::speed, row.p);
}
void OpSetPosition(const Row& row, int32_t) {
    SetPosCur(row.p, row.q);
}
void OpScreenFixed(const Row& row, int32_t) {
    SetOrClearFlag(flag::screenFixed, row.p);
}
void OpSetVelocity(const Row& row, int32_t) {
    SetCur(attr::vx, row.p);
    SetCur(attr::vy, row.q);
}
void OpAddVelocity(const Row& row, int32_t) {
    AddCur(attr::vx, row.p);
    AddCur(attr::vy, row.q);
}
void OpSetScale(const Row& row, int32_t) {
    SetCur(attr::scale, row.p);
}
void OpAddScale(const Row& row, int32_t) {
    AddCur(attr::scale, row.p);
}
template <int shift>
void OpSetColourByte(const Row& row, int32_t) {
    SetColourByte(shift, row.p);
}
template <int shift>
void OpAddColourByte(const Row& row, int32_t) {
    SetColourByte(shift, ColourByte(shift) + row.p);
}
void OpSetImage(const Row& row, int32_t) {
    SetCur(attr::image, row.p);
}
void OpAngleFollows(const Row& row, int32_t) {
    SetOrClearFlag(flag::angleFollowsHeading, row.p);
}
void OpSetAngle(const Row& row, int32_t) {
    SetCur(attr::angle, row.p);
}
void OpAddAngle(const Row& row, int32_t) {
    AddCur(attr::angle, row.p);
}
void OpSetAttribute(const Row& row, int32_t) {
    SetCur(row.p, row.q);
}
void OpAddAttribute(const Row& row, int32_t) {
    AddCur(row.p, row.q);
}
void OpStepAttribute(const Row& row, int32_t age) {
    // A step of 0 frames would never come round; it does nothing.
    if (row.q == 0) return;
    const int64_t n = row.q < 0 ? -static_cast<int64_t>(row.q) : row.q;
    const int64_t since = static_cast<int64_t>(age) - row.start;
    if (since % n == n - 1) AddCur(row.p, row.q > 0 ? 1 : -1);
}
void OpSetFlags(const Row& row, int32_t) {
    SetFlagsCur(row.p);
}
void OpClearFlags(const Row& row, int32_t) {
    ClearFlagsCur(row.p);
}
void OpPlaySound(const Row& row, int32_t) {
    if (playSound) playSound(row.p);
}

constexpr int operationCount = 31;
// ActKill never reaches the table: RunAction kills before it would look.
constexpr Operation operations[operationCount] = {
    OpSetHeading,        OpAddHeading,        OpSetSpeed,          OpAddSpeed,
    OpSetPosition,       OpScreenFixed,       OpSetVelocity,       OpAddVelocity,
    OpSetScale,          OpAddScale,          OpNothing,           OpSetColourByte<24>,
    OpAddColourByte<24>, OpSetColourByte<16>, OpAddColourByte<16>, OpSetColourByte<8>,
    OpAddColourByte<8>,  OpSetColourByte<0>,  OpAddColourByte<0>,  OpSetImage,
    OpAngleFollows,      OpSetAngle,          OpAddAngle,          OpSetAttribute,
    OpAddAttribute,      OpStepAttribute,     OpSetFlags,          OpClearFlags,
    OpNothing,           OpNothing,           OpPlaySound,
};
static_assert(ActAddScale == 9 && ActSetRed == 11 && ActSetImage == 19 && ActStepAttribute == 25 &&
              ActClearFlags == 27 && ActKill == 29 && ActPlaySound == 30);

void Execute(const Row& row, int32_t age) {
    if (row.opcode >= 0 && row.opcode < operationCount) operations[row.opcode](row, age);
}

bool Steers(int opcode) {
    return opcode >= ActSetHeading && opcode <= ActAddSpeed;
}
bool TurnsAngle(int opcode) {
    return opcode == ActSetHeading || opcode == ActAddHeading || opcode == ActSetVelocity ||
           opcode == ActAddVelocity;
}

void RunAction(int r) {
    const Row& row = rows[r];
    const int e = row.target;
    const int32_t age = Get(attr::age, e);
    if (age < row.start) return;
    // A free slot reads serial 0, the same as the first entity handed out after a reset.
    if (Get(attr::type, e) == 0 || Get(attr::serial, e) != row.targetSerial) {
        RemoveRow(r);
        return;
    }
    SetCurrent(e);
    if (row.opcode == ActKill) {
        KillEntity(e);  // takes this row with the entity's others
        return;
    }
    Execute(row, age);
    const bool last = age >= row.end;
    if (!last && Steers(row.opcode)) {
        const mathx::Vec2 v = mathx::PolarToXY(GetCur(attr::heading), GetCur(attr::speed));
        SetCur(attr::vx, v.x);
        SetCur(attr::vy, v.y);
    }
    if (TurnsAngle(row.opcode) && (GetCur(attr::flags) & flag::angleFollowsHeading)) {
        SetCur(attr::angle, GetCur(attr::heading));
    }
    if (last) RemoveRow(r);
}

}  // namespace

void ResetActions() {
    for (Row& row : rows)
        row = Row{};
    for (int r : {headRow, tailRow}) {
        rows[r].target = headSentinel;
        rows[r].opcode = listOpcode;
        rows[r].next = tailRow;
        rows[r].prev = headRow;
    }
    for (int32_t& r : firstOfTarget)
        r = 0;
    for (int r = 0; r < rowCount; ++r)
        chainNext[r] = chainPrev[r] = 0;
    rowCursor = firstRow;
    walkNext = -1;
}

void ScheduleAction(int target, int opcode, int32_t delay, int32_t duration, int32_t p, int32_t q) {
    if (Get(attr::type, target) == 0) return;
    const int r = FindFreeRow();
    if (r < 0) return;
    const int32_t age = Get(attr::age, target);
    Row& row = rows[r];
    row.target = target;
    row.opcode = opcode;
    row.start = WrapAdd(age, delay);
    row.p = p;
    row.q = q;
    row.targetSerial = Get(attr::serial, target);
    const int last = rows[tailRow].prev;
    rows[last].next = r;
    row.next = tailRow;
    row.prev = last;
    rows[tailRow].prev = r;
    Chain(r, target);
    if (delay < 0) {
        row.end = 0;
        // The booker may be a behaviour that goes on with its own entity as the current one.
        const int booker = Current();
        RunAction(r);
        SetCurrent(booker);
    } else {
        row.end = WrapAdd(row.start, duration);
    }
}

void ScheduleAction(int target, int opcode, int32_t delay, int32_t duration, int32_t p) {
    ScheduleAction(target, opcode, delay, duration, p, 0);
}

void ScheduleAction(int target, int opcode, int32_t delay) {
    ScheduleAction(target, opcode, delay, 1, 0, 0);
}

void FadeIn(int id, int32_t delay, int32_t duration) {
    if (Get(attr::type, id) == 0) return;
    Set(attr::colour, id, Get(attr::colour, id) & ~0xFF);
    if (duration < 1) {
        ScheduleAction(id, ActSetAlpha, delay, 0, 255);
        return;
    }
    ScheduleAction(id, ActAddAlpha, delay, duration, 256 / duration);
}

void FadeOutAndKill(int id, int32_t delay, int32_t duration) {
    if (duration < 1) {
        ScheduleAction(id, ActKill, WrapAdd(delay, 1));
        return;
    }
    ScheduleAction(id, ActAddAlpha, delay, duration, -256 / duration);
    ScheduleAction(id, ActKill, WrapAdd(WrapAdd(delay, duration), 1));
}

void RunActions() {
    int r = rows[headRow].next;
    // The list holds each row at most once; the bound keeps a damaged list from hanging a frame.
    for (int steps = 0; r != tailRow && steps < rowCount; ++steps) {
        walkNext = rows[r].next;
        RunAction(r);
        r = walkNext;
    }
    walkNext = -1;
}

void DropActions(int id) {
    // Free rows carry target 0, and the head and tail rows name slot 1 without being bookings.
    if (id <= 0 || id >= slotCount) return;
    // The order rows leave in does not matter: the list keeps its order and the walk goes on
    // with the first row after its place that is still booked.
    while (firstOfTarget[id] != 0)
        RemoveRow(firstOfTarget[id]);
}

int BookedActionCount() {
    int n = 0;
    for (int r = rows[headRow].next; r != tailRow && n < rowCount; r = rows[r].next) {
        ++n;
    }
    return n;
}

void SetPlaySoundHook(void (*playEffect)(int effect)) {
    playSound = playEffect;
}

const char* CheckActionList() {
    int booked = 0;
    int prev = headRow;
    for (int r = rows[headRow].next; r != tailRow; r = rows[r].next) {
        if (r < firstRow || r > lastRow || ++booked > lastRow - firstRow + 1)
            return "a link leaves the booking rows";
        if (rows[r].prev != prev) return "a row's link back is not the row before it";
        const Row& row = rows[r];
        if (row.target <= 0 || row.target >= slotCount) return "a row is aimed at no slot";
        if (Get(attr::type, row.target) == 0) return "a row is aimed at a free slot";
        if (Get(attr::serial, row.target) != row.targetSerial)
            return "a row is aimed at another entity than it was booked on";
        prev = r;
    }
    if (rows[tailRow].prev != prev) return "the tail's link back is not the last row";
    int chained = 0;
    for (int id = 0; id < slotCount; ++id) {
        for (int r = firstOfTarget[id]; r != 0; r = chainNext[r]) {
            if (r < firstRow || r > lastRow || ++chained > booked)
                return "an entity's chain of rows is longer than the list";
            if (rows[r].target != id) return "an entity's chain holds a row aimed elsewhere";
        }
    }
    if (chained != booked) return "the entities' chains hold other rows than the list";
    for (int r = firstRow; r <= lastRow; ++r) {
        if (rows[r].target == 0 && (rows[r].next != 0 || rows[r].prev != 0 || rows[r].opcode != 0))
            return "a free row is not cleared";
    }
    return nullptr;
}

void VisitActionState(void (*visit)(void* data, size_t bytes, void* context), void* context) {
    visit(rows, sizeof rows, context);
    visit(&rowCursor, sizeof rowCursor, context);
    visit(&walkNext, sizeof walkNext, context);
    visit(firstOfTarget, sizeof firstOfTarget, context);
    visit(chainNext, sizeof chainNext, context);
    visit(chainPrev, sizeof chainPrev, context);
}

}  // namespace entity
