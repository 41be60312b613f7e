#include "model/io_m_type_tracker.h"

#include "model_stream_support.h"

#include <gtest/gtest.h>

#include <memory>

using ModelTest::Bytes;

namespace {

IoMTypeTracker newProjectTracker()
{
    IoMTypeTracker tracker;
    tracker.initialise(IoMTypeTracker::projectIdCount, IoMTypeTracker::projectIdCount,
                       IoMTypeTracker::projectIdCount);
    return tracker;
}

} // namespace

TEST(IoMTypeTrackerTest, AllocatesTheLowestFreeId)
{
    IoMTypeTracker tracker = newProjectTracker();
    EXPECT_EQ(tracker.allocateId(16, 4), 0);
    EXPECT_EQ(tracker.allocateId(16, 4), 1);
    EXPECT_EQ(tracker.allocateId(16, 5), 2);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 2)), 5);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 3)), -1);
    EXPECT_EQ(tracker.allocateId(17, 4), 0);
    EXPECT_EQ(tracker.allocateId(19, 4), IoMTypeTracker::noTypeId);
    EXPECT_EQ(tracker.typeOwners().size(), 4u);
}

TEST(IoMTypeTrackerTest, AFullKindGivesNoId)
{
    IoMTypeTracker tracker = newProjectTracker();
    for (std::uint32_t i = 0; i < IoMTypeTracker::projectIdCount; ++i)
        ASSERT_EQ(tracker.allocateId(18, 1), i);
    EXPECT_EQ(tracker.allocateId(18, 1), IoMTypeTracker::noTypeId);
    EXPECT_EQ(tracker.typeOwners().size(), IoMTypeTracker::projectIdCount);
}

TEST(IoMTypeTrackerTest, InitialiseLeavesExistingKinds)
{
    IoMTypeTracker tracker = newProjectTracker();
    tracker.allocateId(16, 1);
    const auto before = tracker.freeIds();
    tracker.initialise(10, 10, 10);
    EXPECT_EQ(tracker.freeIds(), before);
    EXPECT_EQ(tracker.freeIds().at(17).size(), 32768u);
}

TEST(IoMTypeTrackerTest, StreamFormAndTheDiscardedMap)
{
    IoMTypeTracker tracker;
    tracker.initialise(3, 0, 0);
    tracker.allocateId(16, 9);
    Bytes expected;
    expected.block(8, 1).tag(331).u32(16).u16(0).u32(9);
    expected.block(8, 3).u32(16).tag(24).u32(3).u8(0x06).u32(17).tag(24).u32(0);
    expected.u32(18).tag(24).u32(0);
    const QByteArray bytes = ModelTest::writeBytes([&](OutStream& out) { tracker.streamOut(out); });
    EXPECT_EQ(bytes, expected.bytes());

    Bytes v121;
    v121.block(8, 1).tag(331).u32(16).u16(0).u32(9);
    v121.block(8, 1).uuid(QUuid::createUuid()).u32(4);
    v121.block(8, 3).u32(16).tag(24).u32(3).u8(0x06).u32(17).tag(24).u32(0);
    v121.u32(18).tag(24).u32(0);
    IoMTypeTracker old;
    EXPECT_TRUE(ModelTest::readBytes(v121.bytes(), 121, [&](InStream& in) { old.streamIn(in); }));
    EXPECT_EQ(old.typeOwners(), tracker.typeOwners());
    EXPECT_EQ(old.freeIds(), tracker.freeIds());

    tracker.id = 14;
    std::unique_ptr<IoMTypeTracker> copy(tracker.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->freeIds(), tracker.freeIds());
    EXPECT_EQ(copy->typeCode(), 284);
}
