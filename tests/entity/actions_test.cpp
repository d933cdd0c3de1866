// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "mathx/angle.h"
#include "scene.h"

using namespace entity;
using scene::Alpha;
using scene::Frame;
using scene::Frames;

namespace {

// A new entity reads 0 here, and the actions add 1 per run, so the value read back is the number
// of runs.
constexpr int tally = 100;  // an attribute no entity uses, counted up by the actions under test

class ActionsTest : public scene::Table {};

// Who books the action, relative to the target's update.
enum class Booker { betweenFrames, stateMachine, ownBehaviour, earlierEntity, laterEntity };

// Behaviours and the state routine take no arguments, so the operands of the booking wait here
// until the chosen booker calls BookOnce.
int bookTarget = 0;
int32_t bookDelay = 0;
int32_t bookDuration = 0;
bool booked = false;

// An installed routine is called again in every frame. Without the guard each call would add
// another row, and the tally would mix several windows.
void BookOnce() {
    if (booked) return;
    booked = true;
    ScheduleAction(bookTarget, ActAddAttribute, bookDelay, bookDuration, tally, 1);
}

// A window covers the target's ages from booking age + delay to booking age + delay + duration,
// both included. Booked at age 3 with delay 0 and duration 3, that is ages 3 to 6. A booker that
// comes before the target's age advances misses age 3 and gets three runs; one that comes after
// it, such as the state machine or a later entity, gets all four in the same frame's walk.
TEST_F(ActionsTest, AnActionRunsOncePerAgeOfItsWindow) {
    const struct {
        Booker booker;
        int32_t delay, duration;
        int runs, runsInTheFirstFrame;
    } cases[] = {
        {Booker::betweenFrames, 2, 3, 4, 0}, {Booker::ownBehaviour, 1, 3, 4, 1},
        {Booker::stateMachine, 0, 3, 4, 1},  {Booker::laterEntity, 0, 3, 4, 1},
        {Booker::betweenFrames, 0, 3, 3, 1}, {Booker::ownBehaviour, 0, 3, 3, 1},
        {Booker::earlierEntity, 0, 3, 3, 1}, {Booker::stateMachine, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        // A routine left from the previous case would book again as soon as booked is false,
        // already during the ageing frames below.
        ClearRoutines();
        ResetEntities();
        booked = false;
        bookDelay = c.delay;
        bookDuration = c.duration;
        const int game = CreateEntity(100, 720, 0, 0, type::game);
        SetGameEntityId(game);
        // One entity on each side of the target: the list is walked in kind order, so the player
        // unit updates before the drone and the shot after it.
        CreateEntity(0, 0, 0, 0, type::gunner);
        bookTarget = CreateEntity(0, 0, 0, 0, type::drone);
        CreateEntity(0, 0, 0, 0, type::shot);
        // With an age above 0 at booking, a window wrongly counted from age 0 would give other
        // numbers of runs.
        Frames(3);  // the target is some frames old
        switch (c.booker) {
            case Booker::betweenFrames:
                BookOnce();
                break;
            case Booker::stateMachine:
                SetGameStateRoutine(BookOnce);
                break;
            case Booker::ownBehaviour:
                SetBehaviour(kind::enemy, BookOnce);
                break;
            case Booker::earlierEntity:
                SetBehaviour(kind::player, BookOnce);
                break;
            case Booker::laterEntity:
                SetBehaviour(kind::shot, BookOnce);
                break;
        }
        Frame();
        EXPECT_EQ(Get(tally, bookTarget), c.runsInTheFirstFrame)
            << static_cast<int>(c.booker) << " delay " << c.delay;
        // The longest window ends five ages after booking, so these frames also show that no run
        // follows the last one.
        Frames(20);
        EXPECT_EQ(Get(tally, bookTarget), c.runs)
            << static_cast<int>(c.booker) << " delay " << c.delay;
        // A finished window must give its row back, or the table would slowly fill up.
        EXPECT_EQ(BookedActionCount(), 0);
    }
}

int fadeTarget = 0;
// The state routine is called every frame, so a nonzero fadeTarget marks the effect as made.
// FadeIn clears the alpha at booking, before any step has run, so the effect does not show at full
// strength first.
void CreateAndFadeIn() {
    if (fadeTarget) return;
    fadeTarget = CreateEffect(50, 50, 30, 3);
    FadeIn(fadeTarget, 0, 16);
    EXPECT_EQ(Alpha(fadeTarget), 0);
}

TEST_F(ActionsTest, AFadeInBookedByTheStateMachineStepsInTheSameFrame) {
    // An id left from an earlier run would make CreateAndFadeIn return at once.
    fadeTarget = 0;
    SetGameEntityId(CreateEntity(100, 720, 0, 0, type::game));
    SetGameStateRoutine(CreateAndFadeIn);
    std::vector<int> alphas;
    for (int i = 0; i < 18; ++i) {
        Frame();
        alphas.push_back(Alpha(fadeTarget));
    }
    // Each frame adds 256 / 16 = 16. The sixteenth step would give 256, which the byte holds as
    // 255, and the two frames after it change nothing.
    EXPECT_EQ(alphas, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208,
                                        224, 240, 255, 255, 255}));
    // Setting the low byte hides the alpha, so -1 means that the three upper bytes are all still
    // 0xFF.
    EXPECT_EQ(Get(attr::colour, fadeTarget) | 0xFF, -1);  // the colour bytes stay
    EXPECT_EQ(BookedActionCount(), 0);
}

// A length of 3 takes 255 / 3 = 85 off per frame: 170, 85, 0. The kill follows one frame after the
// alpha reaches 0, so the effect still exists for one fully transparent frame.
TEST_F(ActionsTest, AFadeOutStepsDownThenKills) {
    const int id = CreateEffect(0, 0, 0, 300);
    FadeOutAndKill(id, 0, 3);
    Frame();
    EXPECT_EQ(Alpha(id), 255 - 85);
    Frames(2);
    EXPECT_EQ(Alpha(id), 0);
    EXPECT_EQ(Get(attr::type, id), type::effect);
    Frame();
    EXPECT_EQ(Get(attr::type, id), 0);
}

// A length of 0 or less must not be used as a divisor. The fade in jumps from 0 to 255 when its
// delay is over, and the fade out still ends in its kill.
TEST_F(ActionsTest, FadesOfNoLengthDoNoHarm) {
    const int in = CreateEffect(0, 0, 0, 300);
    const int out = CreateEffect(0, 0, 0, 300);
    const int negative = CreateEffect(0, 0, 0, 300);
    FadeIn(in, 2, 0);
    FadeOutAndKill(out, 2, 0);
    FadeOutAndKill(negative, 0, -5);
    EXPECT_EQ(Alpha(in), 0);
    Frames(2);
    EXPECT_EQ(Alpha(in), 255);
    // The kill comes one frame after the fade's end, so with delay 2 the effect is still there
    // after the second frame and gone after the third.
    EXPECT_EQ(Get(attr::type, out), type::effect);
    EXPECT_EQ(Get(attr::type, negative), 0);
    Frame();
    EXPECT_EQ(Get(attr::type, out), 0);
    // A free slot takes no fade.
    FadeIn(out, 0, 4);
    EXPECT_EQ(Get(attr::colour, out), 0);
    EXPECT_EQ(BookedActionCount(), 0);
}

// The colour word holds red, green, blue and alpha from the top byte down. Results are held to
// 0..255 and not masked: 0x1AB becomes 0xFF, not 0xAB, and 0xFA + 10 = 260 becomes 0xFF with no
// carry into red.
TEST_F(ActionsTest, ColourOperationsClampTheirByteAndKeepTheOthers) {
    const struct {
        int opcode;
        int32_t p;
        uint32_t before, after;
    } cases[] = {
        {ActAddRed, 300, 0xC8643210u, 0xFF643210u},   {ActAddRed, -300, 0xC8643210u, 0x00643210u},
        {ActSetRed, 17, 0xC8643210u, 0x11643210u},    {ActSetGreen, -5, 0xC8643210u, 0xC8003210u},
        {ActAddGreen, 10, 0xC8FA3210u, 0xC8FF3210u},  {ActSetBlue, 0x1AB, 0xC8643210u, 0xC864FF10u},
        {ActAddBlue, -1, 0xC8640010u, 0xC8640010u},   {ActSetAlpha, 7, 0xFFFFFFFFu, 0xFFFFFF07u},
        {ActAddAlpha, -32, 0xFFFFFF10u, 0xFFFFFF00u}, {ActAddAlpha, 256, 0x00000000u, 0x000000FFu},
    };
    const int id = CreateEffect(0, 0, 0, 300);
    for (const auto& c : cases) {
        Set(attr::colour, id, static_cast<int32_t>(c.before));
        // A delay of -1 applies the action inside the call, so no frame is needed between writing
        // the colour and reading it.
        ScheduleAction(id, c.opcode, -1, 0, c.p);
        EXPECT_EQ(static_cast<uint32_t>(Get(attr::colour, id)), c.after)
            << "opcode " << c.opcode << " p " << c.p;
    }
    EXPECT_EQ(BookedActionCount(), 0);
}

// Each case writes its own start value, since the same effect serves them all. Actions with two
// operands are checked through one attribute per case. Positions are stored in 1/256 pixel, so y =
// -4 gives fy = -1024, and a heading of 3 - 4 stays -1 without being wrapped.
TEST_F(ActionsTest, EachOperationChangesItsAttribute) {
    const struct {
        int opcode;
        int32_t p, q;
        int attribute;
        int32_t before, after;
    } cases[] = {
        {ActSetScale, 500, 0, attr::scale, 1000, 500},
        {ActAddScale, -100, 0, attr::scale, 1000, 900},
        {ActSetImage, 2600, 0, attr::image, 300, 2600},
        {ActSetAngle, 1234, 0, attr::angle, 5, 1234},
        {ActAddAngle, 100, 0, attr::angle, 5, 105},
        {ActSetAttribute, attr::hp, 77, attr::hp, 3, 77},
        {ActAddAttribute, attr::hp, -3, attr::hp, 10, 7},
        {ActSetFlags, 0x800, 0, attr::flags, 0x100, 0x900},
        {ActClearFlags, 0x900, 0, attr::flags, 0xD00, 0x400},
        {ActScreenFixed, 1, 0, attr::flags, 0x100, 0x100 | flag::screenFixed},
        {ActScreenFixed, 0, 0, attr::flags, flag::screenFixed | 0x20, 0x20},
        {ActAngleFollows, 5, 0, attr::flags, 0, flag::angleFollowsHeading},
        {ActAngleFollows, 0, 0, attr::flags, flag::angleFollowsHeading, 0},
        {ActSetVelocity, 2048, -7, attr::vx, 3, 2048},
        {ActSetVelocity, 2048, -7, attr::vy, 3, -7},
        {ActAddVelocity, 2, -7, attr::vy, 3, -4},
        {ActSetSpeed, 640, 0, attr::speed, 3, 640},
        {ActAddSpeed, -3, 0, attr::speed, 3, 0},
        {ActSetHeading, 54000, 0, attr::heading, 3, 54000},
        {ActAddHeading, -4, 0, attr::heading, 3, -1},
        {ActSetPosition, 3, -4, attr::fy, 0, -1024},
    };
    const int id = CreateEffect(0, 0, 0, 300);
    for (const auto& c : cases) {
        Set(c.attribute, id, c.before);
        ScheduleAction(id, c.opcode, -1, 0, c.p, c.q);
        EXPECT_EQ(Get(c.attribute, id), c.after) << "opcode " << c.opcode;
    }
}

TEST_F(ActionsTest, UnusedOpcodesChangeNothing) {
    const int id = CreateMovingEffect(10, 20, 3, 300, 1000, 500);
    Set(attr::hp, id, 9);
    // The copy is taken after hp is set and no frame runs afterwards, so not even the age may
    // differ from it.
    int32_t before[attr::count];
    for (int a = 0; a < attr::count; ++a)
        before[a] = Get(a, id);
    for (int opcode : {10, 28, 31, 32, 1000, -1}) {
        // The operands would be valid for setting an attribute: an opcode that fell through to
        // that action would turn hp from 9 into 55.
        ScheduleAction(id, opcode, -1, 0, attr::hp, 55);
        for (int a = 0; a < attr::count; ++a) {
            EXPECT_EQ(Get(a, id), before[a]) << "opcode " << opcode << " attribute " << a;
        }
    }
    EXPECT_EQ(BookedActionCount(), 0);
}

// A full turn is 216000, so 54000 is a quarter. A steering action must recompute vx and vy from
// heading and speed, while the drawn angle changes only on the entity with the flag.
TEST_F(ActionsTest, SteeringRecomputesTheVelocityAndTheAngleCanFollow) {
    const int plain = CreateMovingEffect(100, 100, 0, 300, 0, 256);
    const int follows = CreateMovingEffect(100, 100, 0, 300, 0, 256);
    Set(attr::flags, follows, flag::angleFollowsHeading);
    for (int id : {plain, follows})
        ScheduleAction(id, ActAddHeading, 0, 5, 54000);
    Frame();
    for (int id : {plain, follows}) {
        EXPECT_EQ(Get(attr::heading, id), 54000);
        EXPECT_EQ(Get(attr::vx, id), mathx::PolarToXY(54000, 256).x);
        EXPECT_EQ(Get(attr::vy, id), mathx::PolarToXY(54000, 256).y);
    }
    EXPECT_EQ(Get(attr::angle, plain), 0);
    EXPECT_EQ(Get(attr::angle, follows), 54000);

    // The heading row is still in its window and was booked first, so this frame adds another
    // 54000 before the speed grows. The velocity must come from 108000 and 512 together.
    ScheduleAction(follows, ActAddSpeed, 0, 5, 256);
    Frame();
    EXPECT_EQ(Get(attr::speed, follows), 512);
    EXPECT_EQ(Get(attr::vx, follows), mathx::PolarToXY(108000, 512).x);
}

void ZeroVelocity() {
    SetCur(attr::vx, 0);
}

// The behaviour clears vx in the update and the action walk then writes it again, so every frame
// ends at 2048. Booked between frames, ages 0 to 9 give nine runs.
TEST_F(ActionsTest, ASetVelocityWindowKeepsForcingItsValue) {
    SetBehaviour(kind::enemy, ZeroVelocity);
    const int id = CreateEntity(100, 100, 0, 0, type::drone);
    ScheduleAction(id, ActSetVelocity, 0, 9, 2048, 0);
    for (int i = 0; i < 9; ++i) {
        Frame();
        EXPECT_EQ(Get(attr::vx, id), 2048) << "frame " << i;
    }
    // With the window over, the behaviour would clear vx for good. Once it is removed, the last
    // forced value stays, as the end of a window restores nothing.
    SetBehaviour(kind::enemy, nullptr);
    Frames(3);
    EXPECT_EQ(Get(attr::vx, id), 2048);
    EXPECT_EQ(BookedActionCount(), 0);
}

// The sign of q gives the direction and its size the spacing in ages. With q = -4 and a start at
// age 2, the steps fall on ages 5, 9 and 13, each the last of a group of four. With q = -1 all 13
// ages from 2 to 14 count, so 100 ends at 87.
TEST_F(ActionsTest, StepAttributeCountsOneEveryFewFramesOfItsWindow) {
    const struct {
        int32_t q;
        std::vector<int32_t> hpAfterEachFrame;
    } cases[] = {
        // Start at age 2, last run at age 14.
        {-4, {100, 100, 100, 100, 99, 99, 99, 99, 98, 98, 98, 98, 97, 97, 97, 97}},
        {3, {100, 100, 100, 101, 101, 101, 102, 102, 102, 103, 103, 103, 104, 104, 104, 104}},
        {0, std::vector<int32_t>(16, 100)},  // never due; must not fault
        {-1, {100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89, 88, 87, 87, 87}},
    };
    for (const auto& c : cases) {
        ResetEntities();
        const int id = CreateEffect(0, 0, 0, 0);
        Set(attr::hp, id, 100);
        ScheduleAction(id, ActStepAttribute, 2, 12, attr::hp, c.q);
        std::vector<int32_t> hp;
        for (int i = 0; i < 16; ++i) {
            Frame();
            hp.push_back(Get(attr::hp, id));
        }
        EXPECT_EQ(hp, c.hpAfterEachFrame) << "q " << c.q;
    }
}

TEST_F(ActionsTest, ANegativeDelayRunsAtOnceAndLeavesNoRow) {
    const int id = CreateEffect(0, 0, 0, 0);
    Frames(5);
    // The duration of 10 has no effect here: the action runs once inside the call and nothing is
    // left for later frames.
    ScheduleAction(id, ActAddAttribute, -3, 10, tally, 1);
    EXPECT_EQ(Get(tally, id), 1);
    EXPECT_EQ(BookedActionCount(), 0);
    Frames(5);
    EXPECT_EQ(Get(tally, id), 1);
}

int immediateTarget = 0;
// The immediate action works on another entity while this behaviour is running. If the current
// entity were not put back, the 10 would land on immediateTarget, which would read 11.
void BookAtOnceOnAnotherThenCountOnSelf() {
    ScheduleAction(immediateTarget, ActAddAttribute, -1, 0, tally, 1);
    AddCur(tally, 10);
}

TEST_F(ActionsTest, AnActionRunAtOnceLeavesTheBookersCurrentEntityAlone) {
    SetBehaviour(kind::enemy, BookAtOnceOnAnotherThenCountOnSelf);
    const int booker = CreateEntity(0, 0, 0, 0, type::drone);
    immediateTarget = CreateEffect(0, 0, 0, 0);
    Frame();
    EXPECT_EQ(Get(tally, immediateTarget), 1);
    EXPECT_EQ(Get(tally, booker), 10);
}

// Speed and heading change on every run, but vx and vy are recomputed only when another run is
// still to come. Adding 256 twice gives speeds 512 and 768, and the velocity stays at the 512 of
// the first run. A window with a single run therefore turns the angle and leaves the velocity as
// it was.
TEST_F(ActionsTest, SteeringSkipsTheLastRunButTheAngleFollowsThroughIt) {
    // The effect starts at heading 0, speed 256: vx 256, vy 0, angle 0.
    const struct {
        int opcode;
        int32_t delay, duration, p;
        int32_t vx, vy, speed, angle;
    } cases[] = {
        {ActSetHeading, -1, 0, 54000, 256, 0, 256, 54000},  // its one run is the last
        {ActSetHeading, 0, 1, 54000, 256, 0, 256, 54000},   // booked between frames: one run
        {ActSetHeading, 0, 2, 54000, 0, 255, 256, 54000},   // the first of two runs steers
        {ActAddSpeed, -1, 0, 256, 256, 0, 512, 0},
        {ActAddSpeed, 0, 2, 256, 512, 0, 768, 0},  // steered at 512, not after the last add
    };
    for (const auto& c : cases) {
        ResetEntities();
        const int id = CreateMovingEffect(100, 100, 0, 300, 0, 256);
        Set(attr::flags, id, flag::angleFollowsHeading);
        ScheduleAction(id, c.opcode, c.delay, c.duration, c.p);
        Frames(3);
        EXPECT_EQ(Get(attr::vx, id), c.vx) << "opcode " << c.opcode << " duration " << c.duration;
        EXPECT_EQ(Get(attr::vy, id), c.vy) << "opcode " << c.opcode << " duration " << c.duration;
        EXPECT_EQ(Get(attr::speed, id), c.speed) << "opcode " << c.opcode;
        EXPECT_EQ(Get(attr::angle, id), c.angle) << "opcode " << c.opcode;
    }
    EXPECT_EQ(BookedActionCount(), 0);
}

TEST_F(ActionsTest, AnActionOutlivingItsTargetIsDroppedWhenTheSlotsNewEntityReachesIt) {
    const int old = CreateEffect(0, 0, 0, 0);
    ScheduleAction(old, ActAddAttribute, 5, 10, tally, 1);
    RemoveEntity(old);  // not a kill: the row stays
    // Moving the cursor makes the next creation take the same slot, so the old row now points at a
    // different entity.
    SetAllocationCursor(old);
    ASSERT_EQ(CreateEffect(0, 0, 0, 0), old);
    // The row waits for age 5, and the new entity starts again at 0. The mismatch is noticed only
    // when that age is reached, so the row is still counted after four frames.
    Frames(4);
    EXPECT_EQ(BookedActionCount(), 1);
    Frame();
    EXPECT_EQ(BookedActionCount(), 0);
    EXPECT_EQ(Get(tally, old), 0);
}

TEST_F(ActionsTest, AnActionWhoseTargetsSlotIsFreeIsDroppedWithoutWritingThere) {
    // The first entity after a reset has serial 0, which is also what a free slot reads.
    const int gone = CreateEffect(0, 0, 0, 0);
    // The case depends on this 0: comparing serials alone would take the empty slot for the booked
    // entity, so the slot must also be seen to be free.
    ASSERT_EQ(Get(attr::serial, gone), 0);
    ScheduleAction(gone, ActAddAttribute, 0, 10, tally, 1);
    RemoveEntity(gone);
    Frame();
    EXPECT_EQ(BookedActionCount(), 0);
    for (int a = 0; a < attr::count; ++a)
        EXPECT_EQ(Get(a, gone), 0) << "attribute " << a;
}

// The kill runs from a row in the middle of the walk and removes two rows still ahead of it. The
// walk must continue at the row of the entity after, not follow a row that was just given back.
TEST_F(ActionsTest, AKillDropsTheTargetsLaterRowsAndTheWalkGoesOn) {
    const int before = CreateEffect(0, 0, 0, 0);
    const int doomed = CreateEffect(0, 0, 0, 0);
    const int after = CreateEffect(0, 0, 0, 0);
    ScheduleAction(before, ActAddAttribute, 0, 10, tally, 1);
    ScheduleAction(doomed, ActKill, 0);
    ScheduleAction(doomed, ActAddAttribute, 0, 10, tally, 1);
    ScheduleAction(doomed, ActAddAttribute, 0, 10, tally, 1);
    ScheduleAction(after, ActAddAttribute, 0, 10, tally, 1);
    Frame();
    EXPECT_EQ(Get(attr::type, doomed), 0);
    EXPECT_EQ(Get(tally, before), 1);
    EXPECT_EQ(Get(tally, after), 1);
    EXPECT_EQ(BookedActionCount(), 2);
}

// The table holds 7996 bookings; one more is dropped without a sign to the caller.
TEST_F(ActionsTest, AFullTableDropsFurtherBookings) {
    const int id = CreateEffect(0, 0, 0, 0);
    for (int i = 0; i < 7996; ++i)
        ScheduleAction(id, ActAddAttribute, 1000, 1, tally, 1);
    EXPECT_EQ(BookedActionCount(), 7996);
    // Even an action due at once needs a free row, so with a full table it does not run at all.
    ScheduleAction(id, ActAddAttribute, -1, 0, tally, 1);
    EXPECT_EQ(BookedActionCount(), 7996);
    EXPECT_EQ(Get(tally, id), 0);
    // One row given back is found again, wherever the scan stands.
    const int other = CreateEffect(0, 0, 0, 0);
    // All rows belong to id, so this empties the table and the count of 1 below is the new booking
    // alone.
    DropActions(id);
    ScheduleAction(other, ActAddAttribute, 0, 1, tally, 1);
    EXPECT_EQ(BookedActionCount(), 1);
}

TEST_F(ActionsTest, BookingsOnAFreeSlotAreIgnored) {
    ScheduleAction(500, ActAddAttribute, 0, 10, tally, 1);
    // Slot 0 stands for no entity, so an id that was never filled in cannot book a kill.
    ScheduleAction(0, ActKill, 0);
    EXPECT_EQ(BookedActionCount(), 0);
    Frame();
    EXPECT_EQ(Get(tally, 500), 0);
}

TEST_F(ActionsTest, DropActionsRemovesOnlyThatTargetsRows) {
    const int a = CreateEffect(0, 0, 0, 0);
    const int b = CreateEffect(0, 0, 0, 0);
    ScheduleAction(a, ActAddAttribute, 0, 10, tally, 1);
    ScheduleAction(b, ActAddAttribute, 0, 10, tally, 1);
    ScheduleAction(a, ActAddAttribute, 0, 10, tally, 1);
    DropActions(a);
    DropActions(0);
    DropActions(headSentinel);  // names the head and tail rows, which are not bookings
    EXPECT_EQ(BookedActionCount(), 1);
    Frame();
    EXPECT_EQ(Get(tally, a), 0);
    EXPECT_EQ(Get(tally, b), 1);
}

std::vector<int> played;
void Play(int effect) {
    played.push_back(effect);
}

TEST_F(ActionsTest, PlaySoundGoesThroughTheHook) {
    played.clear();
    const int id = CreateEffect(0, 0, 0, 0);
    ScheduleAction(id, ActPlaySound, -1, 0, 12);  // no hook: silent
    SetPlaySoundHook(Play);
    // A delay of 1 booked between frames falls due in the next frame, by which time the hook is
    // installed.
    ScheduleAction(id, ActPlaySound, 1, 0, 13);
    Frame();
    EXPECT_EQ(played, std::vector<int>{13});
}

}  // namespace

namespace {

// Rows of many entities interleaved, some of them killed by an earlier row of the same walk: the
// rows left run in booking order, every frame, and each kill takes exactly its target's rows.
TEST_F(ActionsTest, KillsAmongInterleavedRowsKeepTheOrderOfTheRest) {
    played.clear();
    SetPlaySoundHook(Play);
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(CreateEffect(0, 0, 0, 0));
    // Three rounds of one row each; entity 1 and 4 die in the first walk, from a row that stands
    // between their own.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6; ++i) {
            // The number tells round and entity: 12 is round 1, entity 2. The kill for entity i +
            // 1 is booked right after row i, so it stands just ahead of its victim's own row of
            // that round.
            ScheduleAction(ids[i], ActPlaySound, 0, 5, 10 * round + i);
            if (round == 1 && (i == 0 || i == 3)) ScheduleAction(ids[i + 1], ActKill, 0);
        }
    }
    Frame();
    // Round 0 plays in full, as the kills come later in the walk. They then remove 11 and 21, and
    // 14 and 24, before their turn.
    const std::vector<int> first = {0, 1, 2, 3, 4, 5, 10, 12, 13, 15, 20, 22, 23, 25};
    EXPECT_EQ(played, first);
    played.clear();
    Frame();
    const std::vector<int> second = {0, 2, 3, 5, 10, 12, 13, 15, 20, 22, 23, 25};
    EXPECT_EQ(played, second);
    // Four entities are left with three rows each, all still inside their windows.
    EXPECT_EQ(BookedActionCount(), 12);
    EXPECT_EQ(Get(attr::type, ids[1]), 0);
    EXPECT_EQ(Get(attr::type, ids[4]), 0);
    // A slot's chain outlives a mere removal: the new entity's kill drops the old rows too, as a
    // look at every row would.
    RemoveEntity(ids[2]);
    SetAllocationCursor(ids[2]);
    ASSERT_EQ(CreateEffect(0, 0, 0, 0), ids[2]);
    // Entity 2 had three rows, so 12 - 3 = 9 remain.
    KillEntity(ids[2]);
    EXPECT_EQ(BookedActionCount(), 9);
    SetPlaySoundHook(nullptr);
}

}  // namespace
