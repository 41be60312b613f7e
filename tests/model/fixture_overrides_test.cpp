// RDM UID overrides: the stored forms before and after version 658, the revision check that
// ties an entry to one revision of a fixture's slot, and the UIDs a fixture then uses.
#include "model_database_fixture.h"
#include "model_stream_support.h"

#include "model/fixture.h"
#include "model/fixture_overrides.h"

#include <memory>

using namespace ModelTest;

namespace {

const std::vector<std::uint64_t> controllerUids = {0x4D4100000001ull, 0x4D4100000002ull};

} // namespace

TEST(FixtureOverridesTest, EmptyMapStoresTagCountAndClose)
{
    const FixtureOverrides overrides;
    EXPECT_EQ(overrides.id, Archive::INVALID_OBJECT);
    EXPECT_EQ(writeBytes([&](OutStream& out) { overrides.streamOut(out); }),
              Bytes().block(8, 0).bytes());
    EXPECT_TRUE(objectRoundTrip(overrides)->entries().empty());
}

TEST(FixtureOverridesTest, CurrentFormHoldsEntryBlocksInKeyOrder)
{
    FixtureOverrides overrides;
    overrides.setUids(9, {0x1234});
    overrides.setUids(5, controllerUids);
    // Outside a database no fixture has a revision.
    EXPECT_EQ(overrides.findEntry(5)->check, FixtureOverrideEntry::noRevision);

    const QByteArray expected = Bytes()
                                    .block(8, 2)
                                    .u32(5)
                                    .tag(692)
                                    .block(6, 2)
                                    .u64(controllerUids[0])
                                    .u64(controllerUids[1])
                                    .u32(0xFFFFFFFFu)
                                    .u32(9)
                                    .tag(692)
                                    .block(6, 1)
                                    .u64(0x1234)
                                    .u32(0xFFFFFFFFu)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { overrides.streamOut(out); }), expected);

    const auto copy = objectRoundTrip(overrides);
    EXPECT_EQ(copy->entries(), overrides.entries());
    EXPECT_EQ(textRoundTrip(overrides)->entries(), overrides.entries());
    std::unique_ptr<FixtureOverrides> clone(overrides.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->entries(), overrides.entries());
    EXPECT_EQ(overrides.findEntry(6), nullptr);
}

TEST(FixtureOverridesTest, RepeatedKeyReplacesTheEntry)
{
    const QByteArray bytes = Bytes()
                                 .block(8, 2)
                                 .u32(5)
                                 .tag(692)
                                 .block(6, 1)
                                 .u64(1)
                                 .u32(3)
                                 .u32(5)
                                 .tag(692)
                                 .block(6, 1)
                                 .u64(2)
                                 .u32(4)
                                 .bytes();
    FixtureOverrides overrides;
    ASSERT_TRUE(readBytes(bytes, 658, [&](InStream& in) { overrides.streamIn(in); }));
    ASSERT_EQ(overrides.entries().size(), 1u);
    EXPECT_EQ(overrides.findEntry(5)->uids, (std::vector<std::uint64_t>{2}));
    EXPECT_EQ(overrides.findEntry(5)->check, 4u);
}

TEST(FixtureOverridesTest, Version657EntriesHaveNoCheck)
{
    const QByteArray bytes = Bytes()
                                 .block(8, 1)
                                 .u32(5)
                                 .block(6, 2)
                                 .u64(controllerUids[0])
                                 .u64(controllerUids[1])
                                 .bytes();
    FixtureOverrides overrides;
    ASSERT_TRUE(readBytes(bytes, 657, [&](InStream& in) { overrides.streamIn(in); }));
    ASSERT_NE(overrides.findEntry(5), nullptr);
    EXPECT_EQ(overrides.findEntry(5)->uids, controllerUids);
    EXPECT_EQ(overrides.findEntry(5)->check, FixtureOverrideEntry::noRevision);
    // The same bytes are not the current form.
    EXPECT_FALSE(errorOf([&] {
                     readBytes(bytes, 658, [&](InStream& in) { overrides.streamIn(in); });
                 }).empty());
}

TEST(FixtureOverridesTest, ClaimedCountBeyondTheStreamIsRefused)
{
    FixtureOverrides overrides;
    overrides.setUids(1, {7});
    const QByteArray bytes =
        Bytes().block(8, 1).u32(5).tag(692).block(6, 0x7FFFFFFF).u64(1).bytes();
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes, currentVersion, [&](InStream& in) { overrides.streamIn(in); });
              }),
              "Error reading from file");
    EXPECT_NE(overrides.findEntry(1), nullptr);
}

TEST(FixtureOverrideEntryTest, OnlyTheLowTwentyFourBitsOfTheRevisionCount)
{
    FixtureOverrideEntry unrecorded;
    EXPECT_FALSE(unrecorded.matchesRevision(0xFFFFFFFFu));
    EXPECT_FALSE(unrecorded.matchesRevision(0x00FFFFFFu));
    struct Case
    {
        std::uint32_t revision;
        bool matches;
    };
    const Case cases[] = {
        {0x01000005u, true},                        // the recorded revision
        {0x05000005u, true},                        // top eight bits differ only
        {0x00000005u, true},                        // top eight bits differ only
        {0xFF000005u, true},                        // top eight bits differ only
        {0x01000006u, false},                       // edited once since
        {0x01FFFFFFu, false}, {0x01000004u, false}, // another edit count
        {0x02000006u, false},                       // another edit count and slot re-use
    };
    FixtureOverrideEntry entry;
    entry.check = 0x01000005u;
    for (const Case& test : cases)
        EXPECT_EQ(entry.matchesRevision(test.revision), test.matches) << std::hex << test.revision;
}

class FixtureOverridesDatabaseTest : public ModelDatabaseTest
{
protected:
    Archive::ObjectId addFixtureWithUids(const std::vector<std::uint64_t>& uids)
    {
        Fixture fixture;
        for (std::uint64_t uid : uids)
            fixture.addRdmUid(uid);
        return add(fixture, 2);
    }

    void editFixture(Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Fixture>::edit(id)->setInvertPan(true);
        transaction.commit();
    }
};

TEST_F(FixtureOverridesDatabaseTest, EntryAppliesWhileTheFixtureRevisionMatches)
{
    const Archive::ObjectId id = addFixtureWithUids({0x99});
    FixtureOverrides overrides;
    overrides.setUids(id, controllerUids);
    EXPECT_EQ(overrides.findEntry(id)->check, fixture(id).sequence());
    EXPECT_EQ(FixtureOverrides::effectiveRdmUids(fixture(id), &overrides), controllerUids);
    EXPECT_EQ(FixtureOverrides::effectiveRdmUids(fixture(id), nullptr),
              (std::vector<std::uint64_t>{0x99}));

    // Only the low 24 bits of the revision count: a check that differs in the top eight bits
    // alone still matches; one recorded before a later edit (the low bits differ) is stale.
    FixtureOverrides reused;
    const_cast<FixtureOverrides::Entries&>(reused.entries())[id] = {
        controllerUids, fixture(id).sequence() ^ 0xFF000000u};
    EXPECT_EQ(FixtureOverrides::effectiveRdmUids(fixture(id), &reused), controllerUids);
    editFixture(id);
    EXPECT_EQ(FixtureOverrides::effectiveRdmUids(fixture(id), &overrides),
              (std::vector<std::uint64_t>{0x99}));
    EXPECT_TRUE(
        FixtureOverrides::effectiveRdmUids(Archive::ConstObjectPtr<Fixture>(), &overrides).empty());
}

TEST_F(FixtureOverridesDatabaseTest, OldEntryWithoutCheckChangesNothing)
{
    const Archive::ObjectId first = addFixtureWithUids({});
    Archive::ObjectId id = addFixtureWithUids({0x42});
    while (id < 5)
        id = addFixtureWithUids({0x42});
    ASSERT_EQ(id, 5u);
    (void)first;
    const QByteArray bytes = Bytes()
                                 .block(8, 1)
                                 .u32(5)
                                 .block(6, 2)
                                 .u64(controllerUids[0])
                                 .u64(controllerUids[1])
                                 .bytes();
    FixtureOverrides overrides;
    ASSERT_TRUE(readBytes(bytes, 657, [&](InStream& in) { overrides.streamIn(in); }));
    EXPECT_EQ(FixtureOverrides::effectiveRdmUids(fixture(5), &overrides),
              (std::vector<std::uint64_t>{0x42}));
}

TEST_F(FixtureOverridesDatabaseTest, SetUidsOfAnAbsentFixtureRecordsNoRevision)
{
    FixtureOverrides overrides;
    overrides.setUids(77, controllerUids);
    EXPECT_EQ(overrides.findEntry(77)->check, FixtureOverrideEntry::noRevision);
    EXPECT_EQ(overrides.findEntry(77)->uids, controllerUids);
}
