// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "entity/check.h"
#include "scene.h"

using namespace entity;
using scene::FillTableExcept;

namespace {

// Checks the storage under the entities: handing out slots, serial numbers, the masked form of
// stored words, and the accessors for the current entity, the game entity and an entity given by
// id. Allocation depends on a cursor and a serial that persist between calls, so tests set them
// directly to reach the edges of the table. The accessor tests first choose the current or game
// entity, because the Cur and Game functions act on whatever was set last.
class TableTest : public scene::Table {};

// Slots 1 to 10 belong to the sentinels and markers. Serials start at 0 after a reset and go up by
// one for each entity made.
TEST_F(TableTest, SlotsAreHandedOutUpwardFromElevenWithRisingSerials) {
    const int a = CreateEffect(0, 0, 0, 0);
    const int b = CreateEffect(0, 0, 0, 0);
    const int c = CreateEffect(0, 0, 0, 0);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(c, 13);
    EXPECT_EQ(Get(attr::serial, a), 0);
    EXPECT_EQ(Get(attr::serial, b), 1);
    EXPECT_EQ(Get(attr::serial, c), 2);
}

// AllocateSlot does not reserve anything: a slot counts as free while its type word is 0. A caller
// must write the type before allocating again, or two entities would share one slot.
TEST_F(TableTest, AllocateSlotOffersTheSameSlotUntilItsTypeWordIsWritten) {
    const int first = AllocateSlot();
    EXPECT_EQ(AllocateSlot(), first);
    Set(attr::type, first, type::effect);
    EXPECT_EQ(AllocateSlot(), first + 1);
}

TEST_F(TableTest, TheLastRemovedSlotIsReusedWithANewSerial) {
    CreateEffect(0, 0, 0, 0);
    const int last = CreateEffect(0, 0, 0, 0);
    // Read before the removal, which clears the slot's attributes.
    const int32_t oldSerial = Get(attr::serial, last);
    RemoveEntity(last);
    const int again = CreateEffect(0, 0, 0, 0);
    EXPECT_EQ(again, last);
    EXPECT_EQ(Get(attr::serial, again), oldSerial + 1);
}

// A failed attempt must not use up a serial, so the number stays the same across the -1.
TEST_F(TableTest, AFullTableGivesMinusOneAndKeepsTheSerial) {
    int made = 0;
    while (CreateEffect(0, 0, 0, 0) > 0)
        ++made;
    EXPECT_EQ(made, lastSlot - firstGameSlot + 1);
    const int32_t serial = AllocationSerial();
    EXPECT_EQ(AllocateSlot(), -1);
    EXPECT_EQ(AllocationSerial(), serial);
}

// With one free slot at the far end, this fails if the scan stops one slot short.
TEST_F(TableTest, AScanFromTheFirstSlotReachesTheLastOne) {
    FillTableExcept(lastSlot);
    SetAllocationCursor(firstSlot);
    EXPECT_EQ(AllocateSlot(), lastSlot);
}

TEST_F(TableTest, AScanWrapsToTheLowSlots) {
    FillTableExcept(20);
    SetAllocationCursor(1500);
    EXPECT_EQ(AllocateSlot(), 20);
}

// A scan starting at 500 wraps round and ends before it tests 499, but leaves the cursor there, so
// the next call finds it. A single -1 therefore does not prove that the table is full.
TEST_F(TableTest, TheSlotJustBelowTheStartWaitsForTheNextCall) {
    FillTableExcept(499);
    SetAllocationCursor(500);
    EXPECT_EQ(AllocateSlot(), -1);
    EXPECT_EQ(AllocationCursor(), 499);
    EXPECT_EQ(AllocateSlot(), 499);
}

// The serial after 0x3FFFFFFF would be 0x40000000, which needs a 31st bit, so it returns to 0.
TEST_F(TableTest, TheSerialWrapsAtThirtyBits) {
    SetAllocationSerial(0x3FFFFFFF);
    const int a = CreateEffect(0, 0, 0, 0);
    const int b = CreateEffect(0, 0, 0, 0);
    EXPECT_EQ(Get(attr::serial, a), 0x3FFFFFFF);
    EXPECT_EQ(Get(attr::serial, b), 0);
}

TEST_F(TableTest, AFreshSlotReadsZeroInEveryAttributeButItsSerial) {
    // Dirty a slot in every attribute, free it, and take it again.
    const int id = CreateEffect(5, 6, 7, 8);
    // The value -1 - a is never 0 and differs for each attribute, so anything left behind shows up
    // below.
    for (int a = 0; a < attr::count; ++a)
        Set(a, id, -1 - a);
    RemoveEntity(id);
    SetAllocationCursor(id);
    // Uses AllocateSlot rather than CreateEffect so that creation does not fill in attributes
    // before they are checked.
    ASSERT_EQ(AllocateSlot(), id);
    for (int a = 0; a < attr::count; ++a) {
        if (a != attr::serial) {
            EXPECT_EQ(Get(a, id), 0) << "attribute " << a;
        }
    }
}

// StoredWord reads the word as it lies in the table, while Get undoes the mask. Attributes 0 to 3
// must look the same both ways; the others must differ in storage and still read back unchanged.
TEST_F(TableTest, OnlyTheFirstFourAttributesAreStoredPlain) {
    const int id = CreateEffect(0, 0, 0, 0);
    std::set<int32_t> storedZeros;
    for (int a = 0; a < attr::count; ++a) {
        Set(a, id, 0x1234);
        if (a < 4) {
            EXPECT_EQ(StoredWord(a, id), 0x1234) << "attribute " << a;
        } else {
            EXPECT_NE(StoredWord(a, id), 0x1234) << "attribute " << a;
        }
        EXPECT_EQ(Get(a, id), 0x1234) << "attribute " << a;
        Set(a, id, 0);
        // A set keeps equal words once, so its size reaches the number of masked attributes only
        // if their stored zeros are all different.
        if (a >= 4) storedZeros.insert(StoredWord(a, id));
    }
    // A mask that ignored the attribute would store the same word for every zero.
    EXPECT_EQ(storedZeros.size(), static_cast<size_t>(attr::count - 4));
}

// Both effects hold the same hp, so the slot alone can make the stored words differ.
TEST_F(TableTest, TheMaskDependsOnTheSlot) {
    const int a = CreateEffect(0, 0, 0, 0);
    const int b = CreateEffect(0, 0, 0, 0);
    EXPECT_NE(StoredWord(attr::hp, a), StoredWord(attr::hp, b));
}

// Id 0 stands for "no entity" in the links, so reading through it must give 0. Its stored words
// are plain zeros, unlike the masked zeros of a used slot.
TEST_F(TableTest, SlotZeroIsStoredAsZerosAndReadsZero) {
    for (int a = 0; a < attr::count; ++a) {
        EXPECT_EQ(StoredWord(a, 0), 0) << "attribute " << a;
        EXPECT_EQ(Get(a, 0), 0) << "attribute " << a;
    }
}

// One entity is addressed as current, as game entity and by id, so the three variants are held to
// the same rule: only a positive value goes down. A negative one such as -5 stays and is not
// raised to 0.
TEST_F(TableTest, DecToZeroStopsAtZero) {
    const struct { int32_t before, after; } cases[] = {{0, 0}, {-5, -5}, {1, 0}, {7, 6}};
    const int id = CreateEffect(0, 0, 0, 0);
    SetCurrent(id);
    SetGameEntityId(id);
    for (const auto& c : cases) {
        SetCur(attr::flash, c.before);
        DecToZeroCur(attr::flash);
        EXPECT_EQ(GetCur(attr::flash), c.after) << c.before;
        Set(attr::hp, id, c.before);
        DecToZero(attr::hp, id);
        EXPECT_EQ(Get(attr::hp, id), c.after) << c.before;
        SetGame(attr::planetHitTimer, c.before);
        DecToZeroGame(attr::planetHitTimer);
        EXPECT_EQ(GetGame(attr::planetHitTimer), c.after) << c.before;
    }
}

// In the first case 0x0E00 holds both bits asked for and one more, 0x0200, which must remain. In
// the second neither bit is set and the word stays as it was.
TEST_F(TableTest, ClearFlagsCurActsOnlyWhenOneOfTheBitsIsSet) {
    const struct {
        int32_t flags, bits, after;
    } cases[] = {
        {0x0E00, 0x400 | 0x800, 0x0200},
        {0x0100, 0x400 | 0x800, 0x0100},
        {flag::kill | flag::offscreenKill, flag::kill, flag::offscreenKill},
    };
    SetCurrent(CreateEffect(0, 0, 0, 0));
    for (const auto& c : cases) {
        SetCur(attr::flags, c.flags);
        ClearFlagsCur(c.bits);
        EXPECT_EQ(GetCur(attr::flags), c.after) << std::hex << c.flags << " " << c.bits;
    }
}

TEST_F(TableTest, SetFlagsAddsBitsToWhatIsThere) {
    const int id = CreateEffect(0, 0, 0, 0);
    Set(attr::flags, id, 0x100);
    SetFlags(0x800, id);
    SetCurrent(id);
    SetFlagsCur(flag::kill);
    EXPECT_EQ(Get(attr::flags, id), 0x900 | flag::kill);
}

// The fine position must follow each placement, because motion adds to it: left stale, the entity
// would jump back on its next move. Here 4 * 256 = 1024 and -2 * 256 = -512, while velocities are
// stored as given.
TEST_F(TableTest, SetPosWritesTheFinePositionToo) {
    SetCurrent(CreateEffect(0, 0, 0, 0));
    SetPosCur(-3, 7);
    EXPECT_EQ(GetCur(attr::fx), -768);
    EXPECT_EQ(GetCur(attr::fy), 1792);
    SetPosVelCur(4, -2, 300, -40);
    const PosVel pv = GetPosVelCur();
    EXPECT_EQ(pv.x, 4);
    EXPECT_EQ(pv.y, -2);
    EXPECT_EQ(pv.vx, 300);
    EXPECT_EQ(pv.vy, -40);
    EXPECT_EQ(GetCur(attr::fx), 1024);
    EXPECT_EQ(GetCur(attr::fy), -512);
    SetCur(attr::z, 9);
    const Pos3 p = GetPos3Cur();
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, -2);
    EXPECT_EQ(p.z, 9);
    const Pos q = GetPos(Current());
    EXPECT_EQ(q.x, 4);
    EXPECT_EQ(q.y, -2);
}

// The game entity and the current one are different here, so a write to the wrong one would show:
// 6400 - 4 = 6396 on the game entity, 30 + 1 = 31 on the other.
TEST_F(TableTest, TheAddFamiliesChangeOnlyTheirTarget) {
    const int game = CreateEntity(100, 720, 0, 7, type::game);
    const int other = CreateEffect(0, 0, 0, 0);
    SetGameEntityId(game);
    SetCurrent(other);
    AddGame(attr::hp, 6400);
    AddGame(attr::hp, -4);
    IncGame(attr::playTime);
    AddCur(attr::hp, 30);
    IncCur(attr::hp);
    EXPECT_EQ(GetGame(attr::hp), 6396);
    EXPECT_EQ(GetGame(attr::playTime), 1);
    EXPECT_EQ(Get(attr::hp, other), 31);
    EXPECT_EQ(GetCur(attr::playTime), 0);
}

#if defined(SKYVORDEN_CHECKS)
using TableDeathTest = TableTest;

// The ids tried lie just past either end of the table. The last call uses the valid slot 11, so
// only the attribute can be at fault. Each statement dies in a child process, which leaves this
// one running.
TEST_F(TableDeathTest, OutOfRangeIdsAndAttributesStopTheProgram) {
    EXPECT_DEATH(Get(attr::hp, slotCount), "entity check failed");
    EXPECT_DEATH(Get(attr::hp, -1), "entity check failed");
    EXPECT_DEATH(Set(attr::count, 11, 0), "entity check failed");
}
#endif

}  // namespace
