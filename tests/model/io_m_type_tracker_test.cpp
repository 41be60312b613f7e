#include "model/io_m_type_tracker.h"
#include "model/io_module.h"

#include "array_database_fixture.h"
#include "model_stream_support.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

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

namespace {

class IoMTypeTrackerModuleTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {40, 0xBFFFFFFFu, QStringLiteral("io_module"), 100}, {-1, 0, QString(), 0}};
        return definitions;
    }
};

} // namespace

TEST_F(IoMTypeTrackerModuleTest, RegisteringAndReleasingAModuleKeepsOwnersAndFreeIdsInStep)
{
    IoModule module;
    module.assignTemplateId(IoMTypeKey(16, 0), 0);
    module.assignTemplateId(IoMTypeKey(16, 2), 1);
    module.assignTemplateId(IoMTypeKey(18, 5), 0);
    // Kind 19 has no bit set: one is made, empty, and no bit changes.
    module.assignTemplateId(IoMTypeKey(19, 1), 0);
    const Archive::ObjectId moduleId = add(module, 6);

    IoMTypeTracker tracker = newProjectTracker();
    tracker.registerModule(std::int32_t(moduleId), dbId);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 0)), 6);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 2)), 6);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(18, 5)), 6);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(19, 1)), 6);
    ASSERT_EQ(tracker.freeIds().count(19), 1u);
    EXPECT_EQ(tracker.freeIds().at(19).size(), 0u);
    EXPECT_FALSE(tracker.freeIds().at(16).test(0));
    EXPECT_TRUE(tracker.freeIds().at(16).test(1));
    EXPECT_FALSE(tracker.freeIds().at(18).test(5));
    EXPECT_EQ(tracker.allocateId(16, 9), 1);
    EXPECT_EQ(tracker.allocateId(16, 9), 3);

    tracker.releaseModule(std::int32_t(moduleId), dbId);
    for (const IoMTypeKey& key :
         {IoMTypeKey(16, 0), IoMTypeKey(16, 2), IoMTypeKey(18, 5), IoMTypeKey(19, 1)})
        EXPECT_EQ(tracker.ownerOf(key), -1) << key.kind << "/" << key.id;
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 1)), 9);
    EXPECT_TRUE(tracker.freeIds().at(16).test(0));
    EXPECT_TRUE(tracker.freeIds().at(18).test(5));
    // The released id is the lowest free one again.
    EXPECT_EQ(tracker.allocateId(16, 4), 0);
}

TEST_F(IoMTypeTrackerModuleTest, RegisteringSeesThePendingModuleReleasingTheCommittedOne)
{
    const Archive::ObjectId moduleId = add(IoModule(), 2);
    IoMTypeTracker tracker = newProjectTracker();
    {
        Archive::EditTransaction transaction(dbId);
        auto pending = Archive::ObjectPtr<IoModule>::edit(moduleId, dbId);
        pending->assignTemplateId(IoMTypeKey(17, 4), 0);
        tracker.registerModule(std::int32_t(moduleId), dbId);
        EXPECT_EQ(tracker.ownerOf(IoMTypeKey(17, 4)), 2);
        // The committed module still has no keys.
        tracker.releaseModule(std::int32_t(moduleId), dbId);
        EXPECT_EQ(tracker.ownerOf(IoMTypeKey(17, 4)), 2);
        transaction.commit();
    }
    tracker.releaseModule(std::int32_t(moduleId), dbId);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(17, 4)), -1);
    EXPECT_TRUE(tracker.freeIds().at(17).test(4));
}

TEST_F(IoMTypeTrackerModuleTest, AnIdBeyondTheBitSetAndAMissingModuleChangeNoBit)
{
    IoModule module;
    module.assignTemplateId(IoMTypeKey(16, 40000), 0);
    const Archive::ObjectId moduleId = add(module);
    IoMTypeTracker tracker = newProjectTracker();
    tracker.registerModule(std::int32_t(moduleId), dbId);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 40000)), std::int32_t(moduleId));
    EXPECT_EQ(tracker.freeIds().at(16).size(), 32768u);
    EXPECT_TRUE(tracker.freeIds().at(16).all());
    const IoMTypeTracker before = tracker;
    tracker.registerModule(77, dbId);
    tracker.releaseModule(77, dbId);
    EXPECT_EQ(tracker.typeOwners(), before.typeOwners());
    EXPECT_EQ(tracker.freeIds(), before.freeIds());
}

TEST(IoModuleTemplateIdsTest, BothMapsDescribeTheSamePairsAndTravelInTheStream)
{
    IoModule module;
    EXPECT_EQ(module.templateIndex(IoMTypeKey(16, 3)), IoModule::noTemplateIndex);
    EXPECT_EQ(module.assignTemplateId(IoMTypeKey(16, 3), 2), 3);
    module.assignTemplateId(IoMTypeKey(18, 9), 0);
    module.assignTemplateId(IoMTypeKey(16, 3), 1);
    EXPECT_EQ(module.templateIndex(IoMTypeKey(16, 3)), 1);
    EXPECT_EQ(module.templateIds().at(16).at(1), 3);
    EXPECT_EQ(module.templateIds().at(18).at(0), 9);
    const auto copy = ModelTest::objectRoundTrip(module);
    EXPECT_EQ(copy->templateIndices(), module.templateIndices());
    EXPECT_EQ(copy->templateIds(), module.templateIds());
    module.clearTemplateIds();
    EXPECT_TRUE(module.templateIndices().empty());
    EXPECT_TRUE(module.templateIds().empty());
}
