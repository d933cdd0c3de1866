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

void Execute(const Row& row, int32_t age) {
    const int32_t p = row.p;
    const int32_t q = row.q;
    switch (row.opcode) {
        case ActSetHeading:
            SetCur(attr::heading, p);
            break;
        case ActAddHeading:
            AddCur(attr::heading, p);
            break;
        case ActSetSpeed:
            SetCur(attr::speed, p);
            break;
        case ActAddSpeed:
            AddCur(attr::speed, p);
            break;
        case ActSetPosition:
            SetPosCur(p, q);
            break;
        case ActScreenFixed:
            SetOrClearFlag(flag::screenFixed, p);
            break;
        case ActSetVelocity:
            SetCur(attr::vx, p);
            SetCur(attr::vy, q);
            break;
        case ActAddVelocity:
            AddCur(attr::vx, p);
            AddCur(attr::vy, q);
            break;
        case ActSetScale:
            SetCur(attr::scale, p);
            break;
        case ActAddScale:
            AddCur(attr::scale, p);
            break;
        case ActSetRed:
            SetColourByte(24, p);
            break;
        case ActAddRed:
            SetColourByte(24, ColourByte(24) + p);
            break;
        case ActSetGreen:
            SetColourByte(16, p);
            break;
        case ActAddGreen:
            SetColourByte(16, ColourByte(16) + p);
            break;
        case ActSetBlue:
            SetColourByte(8, p);
            break;
        case ActAddBlue:
            SetColourByte(8, ColourByte(8) + p);
            break;
        case ActSetAlpha:
            SetColourByte(0, p);
            break;
        case ActAddAlpha:
            SetColourByte(0, ColourByte(0) + p);
            break;
        case ActSetImage:
            SetCur(attr::image, p);
            break;
        case ActAngleFollows:
            SetOrClearFlag(flag::angleFollowsHeading, p);
            break;
        case ActSetAngle:
            SetCur(attr::angle, p);
            break;
        case ActAddAngle:
            AddCur(attr::angle, p);
            break;
        case ActSetAttribute:
            SetCur(p, q);
            break;
        case ActAddAttribute:
            AddCur(p, q);
            break;
        case ActStepAttribute: {
            // A step of 0 frames would never come round; it does nothing.
            if (q == 0) break;
            const int64_t n = q < 0 ? -static_cast<int64_t>(q) : q;
            const int64_t since = static_cast<int64_t>(age) - row.start;
            if (since % n == n - 1) AddCur(p, q > 0 ? 1 : -1);
            break;
        }
        case ActSetFlags:
            SetFlagsCur(p);
            break;
        case ActClearFlags:
            ClearFlagsCur(p);
            break;
        case ActPlaySound:
            if (playSound) playSound(p);
            break;
        default:
            break;
    }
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
    if (id <= 0) return;
    for (int r = firstRow; r <= lastRow; ++r) {
        if (rows[r].target == id) RemoveRow(r);
    }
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

}  // namespace entity
