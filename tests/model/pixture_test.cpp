// Pixtures, pixture containers and pixture groups: the record's version gates, slot and page
// rules, the three stored container forms (the legacy table below 72, global slots from 72 to
// 197, pages from 198) with their refusals, the legacy upgrade helpers, group membership and the
// group's stored forms.
#include "array_database_fixture.h"
#include "model_stream_support.h"
#include "plan_test_support.h"

#include "model/controller.h"
#include "model/fixture_model.h"
#include "model/pixture.h"
#include "model/pixture_container.h"
#include "model/pixture_group.h"

#include "archive/registry.h"

#include <memory>
#include <vector>

using namespace ModelTest;
using PlanTest::f64;

namespace {

Pixture numberedPixture(std::uint32_t number, std::uint16_t model = Pixture::noModel)
{
    Pixture pixture;
    pixture.setNumber(number);
    pixture.fixtureModelId = model;
    return pixture;
}

// The stored bytes of a pixture block at the current version.
QByteArray pixtureBlock(const Pixture& p)
{
    return Bytes()
        .tag(256)
        .u32(p.number())
        .u16(p.extraByte())
        .i32(p.valueA)
        .i32(p.valueB)
        .raw(f64(p.valueC))
        .u16(p.fixtureModelId)
        .bytes();
}

// A bit vector block of the size with every bit set except the listed ones.
QByteArray freeBitsBlock(std::uint32_t size, std::initializer_list<std::uint32_t> used)
{
    QByteArray bits((size + 7) / 8, '\xFF');
    if (size % 8)
        bits[bits.size() - 1] = char((1 << (size % 8)) - 1);
    for (std::uint32_t slot : used)
        bits[int(slot / 8)] = char(bits[int(slot / 8)] & ~(1 << (slot % 8)));
    return Bytes().tag(24).u32(size).raw(bits).bytes();
}

} // namespace

// ---- Pixture records --------------------------------------------------------------------------

TEST(PixtureTest, DefaultsAndPackedNumber)
{
    Pixture pixture;
    EXPECT_EQ(pixture.number(), 0u);
    EXPECT_EQ(pixture.extraByte(), 255);
    EXPECT_EQ(pixture.fixtureModelId, 0xFFFF);
    pixture.setNumber(0x12345678u);
    EXPECT_EQ(pixture.number(), 0x345678u);
    EXPECT_EQ(pixture.extraByte(), 255);
    pixture.setExtraByte(7);
    EXPECT_EQ(pixture.number(), 0x345678u);
    EXPECT_EQ(pixture.extraByte(), 7);
}

TEST(PixtureTest, StoredFieldsByVersion)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        std::uint32_t number;
        std::uint8_t extra;
        float valueC;
    };
    const QByteArray tail = Bytes().i32(-3).i32(4).bytes();
    const Case cases[] = {
        {67, tail + Bytes().u16(9).u16(5).bytes(), 0, 255, 9.0f},
        {68, Bytes().u32(0xAB000010u).bytes() + tail + Bytes().u16(9).u16(5).bytes(), 0x10, 255,
         9.0f},
        {198, Bytes().u32(0x10).u16(0x1234).bytes() + tail + Bytes().u16(9).u16(5).bytes(), 0x10,
         0x34, 9.0f},
        {300, Bytes().u32(0x10).u16(2).bytes() + tail + f64(2.5) + Bytes().u16(5).bytes(), 0x10, 2,
         2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Pixture pixture;
        ASSERT_TRUE(readBytes(c.bytes, c.version, [&](InStream& in) { pixture.read(in); }));
        EXPECT_EQ(pixture.number(), c.number);
        EXPECT_EQ(pixture.extraByte(), c.extra);
        EXPECT_EQ(pixture.valueA, -3);
        EXPECT_EQ(pixture.valueB, 4);
        EXPECT_EQ(pixture.valueC, c.valueC);
        EXPECT_EQ(pixture.fixtureModelId, 5);
    }

    Pixture written = numberedPixture(77, 3);
    written.setExtraByte(1);
    written.valueC = 0.25f;
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, written); }),
              pixtureBlock(written));
    EXPECT_EQ(binaryRoundTrip(written), written);

    std::unique_ptr<Pixture> made(static_cast<Pixture*>(Archive::Registry::create(256)));
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, Pixture());
}

// ---- Containers without a database ------------------------------------------------------------

TEST(PixtureContainerTest, NewContainerAndSlotRules)
{
    PixtureContainer container;
    EXPECT_EQ(container.getCapacity(), 0u);
    EXPECT_EQ(container.count(), 0u);
    EXPECT_EQ(container.elementTotal(), 0u);
    EXPECT_EQ(container.firstUsed(), -1);
    EXPECT_EQ(container.endIndex(), 0);
    for (const PixturePage& page : container.pages())
        EXPECT_TRUE(page.entries().empty());
    EXPECT_EQ(PixtureContainer(256000).getCapacity(), 256000u);

    FixtureModel model;
    model.setElements(std::vector<FixtureModelElement>(3));
    EXPECT_EQ(container.add(-1, numberedPixture(1), &model), 0);
    EXPECT_EQ(container.elementTotal(), 3u);
    EXPECT_EQ(container.pages()[0].entries().size(), 10240u);
    EXPECT_EQ(container.add(-1, numberedPixture(2), &model), 1);
    EXPECT_EQ(container.add(10245, numberedPixture(3), nullptr), 10245);
    EXPECT_EQ(container.count(), 3u);
    EXPECT_EQ(container.endIndex(), 10246);
    EXPECT_EQ(container.firstUsed(), 0);
    EXPECT_EQ(container.nextUsed(0), 1);
    EXPECT_EQ(container.nextUsed(1), 10245);
    EXPECT_EQ(container.nextUsed(10245), -1);
    EXPECT_EQ(container.nextUsed(511999), -1);
    EXPECT_EQ(container.entryAt(10245)->number(), 3u);
    EXPECT_EQ(container.entryAt(20480), nullptr);

    // Refused: a used slot, indexes outside the 50 pages; nothing changes.
    EXPECT_EQ(container.add(1, numberedPixture(9), &model), -1);
    EXPECT_EQ(container.add(512000, numberedPixture(9), &model), -1);
    EXPECT_EQ(container.add(-2, numberedPixture(9), &model), -1);
    EXPECT_EQ(container.count(), 3u);
    EXPECT_EQ(container.elementTotal(), 6u);
    EXPECT_EQ(container.entryAt(1)->number(), 2u);
}

TEST(PixtureContainerTest, RemovingLowersTheHighestSlotAndReleasesEmptyPages)
{
    PixtureContainer container;
    container.add(3, numberedPixture(1), nullptr);
    container.add(7, numberedPixture(2), nullptr);
    container.remove(7);
    EXPECT_EQ(container.pages()[0].highestUsed(), 3);
    EXPECT_EQ(container.endIndex(), 4);
    EXPECT_FALSE(container.isUsed(7));
    EXPECT_EQ(container.pages()[0].entries()[7].fixtureModelId, Pixture::noModel);
    container.remove(7); // already free: nothing
    EXPECT_EQ(container.count(), 1u);
    container.remove(3);
    EXPECT_FALSE(container.pages()[0].holdsPixtures());
    EXPECT_TRUE(container.pages()[0].entries().empty());
    EXPECT_TRUE(container.pages()[0].freeSlots().empty());
    EXPECT_EQ(container.endIndex(), 0);
}

TEST(PixtureContainerTest, CapacityBelowTheCountEmptiesEveryPage)
{
    FixtureModel model;
    model.setElements(std::vector<FixtureModelElement>(2));
    PixtureContainer container(10);
    for (int i = 0; i < 3; ++i)
        container.add(-1, numberedPixture(std::uint32_t(i)), &model);
    container.setCapacity(3);
    EXPECT_EQ(container.count(), 3u);
    container.setCapacity(2);
    EXPECT_EQ(container.getCapacity(), 2u);
    EXPECT_EQ(container.count(), 0u);
    EXPECT_EQ(container.elementTotal(), 0u);
    EXPECT_FALSE(container.pages()[0].holdsPixtures());
}

TEST(PixtureContainerTest, FullContainerTakesNoMore)
{
    PixtureContainer container(PixtureContainer::slotLimit);
    for (int i = 0; i < int(PixtureContainer::slotLimit); ++i)
        ASSERT_EQ(container.add(i, Pixture(), nullptr), i);
    EXPECT_EQ(container.count(), 512000u);
    EXPECT_EQ(container.add(-1, Pixture(), nullptr), -1);
    EXPECT_EQ(container.count(), 512000u);
    EXPECT_EQ(container.endIndex(), 512000);
    // Iteration answers -1 while no stored model has elements.
    EXPECT_EQ(container.firstUsed(), -1);
}

// ---- Stored forms -----------------------------------------------------------------------------

TEST(PixtureContainerTest, CurrentFormByteForByteAndRoundTrip)
{
    FixtureModel model;
    model.setElements(std::vector<FixtureModelElement>(4));
    PixtureContainer container(5000);
    container.add(2, numberedPixture(11, 6), &model);
    container.add(9, numberedPixture(12, 6), &model);

    Bytes expected;
    expected.u32(5000).u16(2).block(6, 10240);
    for (std::uint32_t slot = 0; slot < 10240; ++slot)
        expected.raw(pixtureBlock(slot == 2   ? numberedPixture(11, 6)
                                  : slot == 9 ? numberedPixture(12, 6)
                                              : Pixture()));
    expected.raw(freeBitsBlock(10240, {2, 9})).i16(9);
    for (int page = 1; page < 50; ++page)
        expected.u16(0);
    expected.u32(8);
    EXPECT_EQ(writeBytes([&](OutStream& out) { container.streamOut(out); }), expected.bytes());

    const auto copy = objectRoundTrip(container);
    EXPECT_EQ(*copy, container);
    EXPECT_EQ(copy->elementTotal(), 8u);
    std::unique_ptr<PixtureContainer> clone(container.clone());
    EXPECT_EQ(*clone, container);
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    // The text stream holds no raw bytes: only a container without pixtures goes through it.
    EXPECT_EQ(*textRoundTrip(PixtureContainer(7)), PixtureContainer(7));
}

TEST(PixtureContainerTest, GlobalSlotFormOfVersions72To197)
{
    // 10245 records, used at 2 and 10243 (page 1, slot 3).
    Bytes bytes;
    bytes.u32(700).block(6, 10245);
    for (std::uint32_t i = 0; i < 10245; ++i)
        bytes.tag(256)
            .u32(i == 2       ? 5
                 : i == 10243 ? 6
                              : 0)
            .i32(0)
            .i32(0)
            .u16(1)
            .u16(i == 2 || i == 10243 ? 3 : 0xFFFF);
    bytes.raw(freeBitsBlock(10245, {2, 10243})).u32(41);

    PixtureContainer container;
    ASSERT_TRUE(readBytes(bytes.bytes(), 100, [&](InStream& in) { container.streamIn(in); }));
    EXPECT_EQ(container.getCapacity(), 700u);
    EXPECT_EQ(container.count(), 2u);
    EXPECT_TRUE(container.isUsed(2));
    EXPECT_TRUE(container.isUsed(10243));
    EXPECT_EQ(container.pages()[1].highestUsed(), 3);
    EXPECT_EQ(container.entryAt(2)->number(), 5u);
    EXPECT_EQ(container.entryAt(2)->extraByte(), 255); // no extra byte before 198
    EXPECT_EQ(container.entryAt(10243)->valueC, 1.0f);
    EXPECT_EQ(container.elementTotal(), 41u);
    EXPECT_EQ(container.endIndex(), 10244);
}

TEST(PixtureContainerTest, LegacyTableGoesToTheCollector)
{
    auto legacyTable = [](quint16 version) {
        Bytes bytes;
        bytes.block(34, 3);
        for (std::uint16_t model : {std::uint16_t(0xFFFF), std::uint16_t(4), std::uint16_t(4)}) {
            bytes.tag(256);
            if (version >= 68)
                bytes.u32(20);
            bytes.i32(1).i32(2).u16(3).u16(model);
        }
        bytes.tag(254).raw(freeBitsBlock(100000, {0})).u32(1).u32(1).u32(100000);
        if (version >= 68)
            bytes.u32(99);
        return bytes.bytes();
    };
    for (quint16 version : {quint16(67), quint16(71)}) {
        SCOPED_TRACE(version);
        auto legacy = std::make_shared<LegacyStreamedData>();
        PixtureContainer container;
        ASSERT_TRUE(readBytes(
            legacyTable(version), version, [&](InStream& in) { container.streamIn(in); }, legacy,
            3));
        EXPECT_EQ(container.count(), 0u);
        EXPECT_EQ(container.elementTotal(), 0u);
        ASSERT_EQ(legacy->legacyPixtures.count(3), 1u);
        const std::vector<Pixture>& table = legacy->legacyPixtures.at(3);
        ASSERT_EQ(table.size(), 3u);
        EXPECT_EQ(table[1].fixtureModelId, 4);
        EXPECT_EQ(table[1].number(), version >= 68 ? 20u : 0u);
    }
    // Without a collector the table is read and dropped.
    PixtureContainer container;
    EXPECT_TRUE(readBytes(legacyTable(71), 71, [&](InStream& in) { container.streamIn(in); }));
}

TEST(PixtureContainerTest, CountsBeyondTheContainerAreRefused)
{
    struct Case
    {
        const char* name;
        quint16 version;
        QByteArray bytes;
    };
    const QByteArray oneRecord = pixtureBlock(Pixture());
    Bytes shortPage;
    shortPage.u32(10).u16(1).block(6, 10239);
    const Case cases[] = {
        {"legacy table past 256000", 71, Bytes().block(34, 256001).raw(oneRecord).bytes()},
        {"global slots past 512000", 100, Bytes().u32(0).block(6, 512001).raw(oneRecord).bytes()},
        {"used page of 10239 entries", 738, shortPage.bytes()},
        {"used page of 10241 entries", 738, Bytes().u32(10).u16(1).block(6, 10241).bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixtureContainer container;
        EXPECT_EQ(errorOf([&] {
                      readBytes(c.bytes, c.version, [&](InStream& in) { container.streamIn(in); });
                  }),
                  "Error reading from file");
    }

    // A used page whose free bits are not 10240 long.
    Bytes wrongBits;
    wrongBits.u32(10).u16(1).block(6, 10240);
    for (int i = 0; i < 10240; ++i)
        wrongBits.raw(oneRecord);
    wrongBits.raw(freeBitsBlock(16, {0})).i16(0);
    PixtureContainer container;
    EXPECT_EQ(errorOf([&] {
                  readBytes(wrongBits.bytes(), 738, [&](InStream& in) { container.streamIn(in); });
              }),
              "Error reading from file");
}

TEST(PixtureContainerTest, StoredUsedCountAndHighestSlotFollowTheFreeBits)
{
    Bytes bytes;
    bytes.u32(10).u16(5).block(6, 10240); // claims five used slots
    for (int i = 0; i < 10240; ++i)
        bytes.raw(pixtureBlock(Pixture()));
    bytes.raw(freeBitsBlock(10240, {4, 6})).i16(100);
    for (int page = 1; page < 50; ++page)
        bytes.u16(0);
    bytes.u32(0);
    PixtureContainer container;
    ASSERT_TRUE(readBytes(bytes.bytes(), 738, [&](InStream& in) { container.streamIn(in); }));
    EXPECT_EQ(container.count(), 2u);
    EXPECT_EQ(container.pages()[0].highestUsed(), 6);
}

// ---- With a database --------------------------------------------------------------------------

// A database with the controller and fixture model arrays.
class PixtureDatabaseTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {19, 0xBFFFFFFFu, QStringLiteral("controller"), 100},
            {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 1000},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    Archive::ObjectId addVideoController(HardwareType kind, std::uint32_t containerId)
    {
        Controller controller;
        controller.setKind(kind);
        controller.setVideoPatchId(containerId);
        return add(controller);
    }

    std::uint16_t addModelWithElements(std::size_t count)
    {
        FixtureModel model;
        model.setElements(std::vector<FixtureModelElement>(count));
        return std::uint16_t(add(model));
    }
};

TEST_F(PixtureDatabaseTest, SetAndRemoveCountTheModelsElements)
{
    const std::uint16_t model = addModelWithElements(5);
    PixtureContainer container;
    EXPECT_EQ(container.set(40, numberedPixture(1, model), dbId), 40);
    EXPECT_EQ(container.set(41, numberedPixture(2, 999), dbId), 41); // no such model
    EXPECT_EQ(container.elementTotal(), 5u);
    container.remove(41, dbId);
    EXPECT_EQ(container.elementTotal(), 5u);
    container.remove(40, dbId);
    EXPECT_EQ(container.elementTotal(), 0u);
    EXPECT_EQ(container.count(), 0u);
}

TEST_F(PixtureDatabaseTest, LegacyCapacitiesComeFromTheVideoControllers)
{
    addVideoController(4, 1);
    addVideoController(5, 2);
    addVideoController(5, 3);
    addVideoController(4, 3); // a later controller with the same container overwrites
    addVideoController(1, 4); // not a video controller
    EXPECT_EQ(PixtureContainer::legacyCapacity(1, dbId), 256000u);
    EXPECT_EQ(PixtureContainer::legacyCapacity(2, dbId), 512000u);
    EXPECT_EQ(PixtureContainer::legacyCapacity(3, dbId), 256000u);
    EXPECT_EQ(PixtureContainer::legacyCapacity(4, dbId), 256000u);
    EXPECT_EQ(PixtureContainer::legacyCapacity(9, dbId), 256000u);
}

TEST_F(PixtureDatabaseTest, LegacyRecordsAreRestoredAtTheirIndexes)
{
    const std::uint16_t model = addModelWithElements(2);
    std::vector<Pixture> table(20000);
    table[5] = numberedPixture(70, model);
    table[5].setExtraByte(9);
    table[15000] = numberedPixture(71, model);
    table[7].setNumber(3); // names no model: skipped

    for (quint16 version : {quint16(67), quint16(71)}) {
        SCOPED_TRACE(version);
        PixtureContainer container;
        container.setCapacity(PixtureContainer::legacyCapacity(0, dbId));
        container.restoreLegacyPixtures(table, version, dbId);
        EXPECT_EQ(container.getCapacity(), 256000u);
        EXPECT_EQ(container.count(), 2u);
        EXPECT_FALSE(container.isUsed(7));
        EXPECT_EQ(container.elementTotal(), 4u);
        EXPECT_EQ(container.entryAt(5)->number(), version <= 67 ? 6u : 70u);
        EXPECT_EQ(container.entryAt(5)->extraByte(), 9);
        EXPECT_EQ(container.entryAt(15000)->number(), version <= 67 ? 15001u : 71u);
    }
}

// ---- Groups -----------------------------------------------------------------------------------

TEST(PixtureGroupTest, DisplayNameAndMembership)
{
    PixtureGroup group;
    group.setNumber(4);
    EXPECT_EQ(group.displayName(), QStringLiteral("Group 4"));
    group.setName(QStringLiteral("Facade\nleft"));
    EXPECT_EQ(group.displayName(), QStringLiteral("Facade left"));
    EXPECT_EQ(group.containerId(), Archive::INVALID_OBJECT);

    group.assignMembers({5, 6, 7});
    group.insertMember(1, 0);
    group.insertMember(9, -1);
    group.insertMember(8, 99);
    EXPECT_EQ(group.members(), (PixtureGroup::Members{1, 5, 6, 7, 9, 8}));
    group.insertMembers({2, 2}, 1);
    group.insertMembers({3}, 100);
    EXPECT_EQ(group.members(), (PixtureGroup::Members{1, 2, 2, 5, 6, 7, 9, 8, 3}));
    EXPECT_EQ(group.memberAt(3), 5);
    EXPECT_EQ(group.memberAt(9), -1);
    EXPECT_EQ(group.memberAt(-1), -1);
    EXPECT_EQ(group.indexOf(2), 1);
    EXPECT_EQ(group.removeMember(2), 1);
    EXPECT_EQ(group.removeMember(42), -1);
    EXPECT_TRUE(group.contains(2));

    group.moveMember(0, 3); // 1 to index 3
    EXPECT_EQ(group.members(), (PixtureGroup::Members{2, 5, 6, 1, 7, 9, 8, 3}));
    group.moveMember(6, 1); // 8 to index 1
    EXPECT_EQ(group.members(), (PixtureGroup::Members{2, 8, 5, 6, 1, 7, 9, 3}));
    group.moveMember(0, 8); // outside: nothing
    EXPECT_EQ(group.memberCount(), 8);

    group.removeMembers(PixtureGroup::Members{8, 9, 100});
    EXPECT_EQ(group.members(), (PixtureGroup::Members{2, 5, 6, 1, 7, 3}));
    bitvector ids(8);
    ids.set(5);
    ids.set(7);
    group.removeMembers(ids);
    EXPECT_EQ(group.members(), (PixtureGroup::Members{2, 6, 1, 3}));
    group.setMembers(ids);
    EXPECT_EQ(group.members(), (PixtureGroup::Members{5, 7}));
}

TEST(PixtureGroupTest, StoredFormsByVersion)
{
    PixtureGroup group;
    group.setUserId(UserObjectId(3, QStringLiteral("Ring")));
    group.setGroupFlag(2);
    group.setContainerId(1);
    group.assignMembers({10, 10, 4});
    const QByteArray expected = Bytes()
                                    .tag(441)
                                    .u32(3)
                                    .text(QStringLiteral("Ring"))
                                    .u8(2)
                                    .u32(1)
                                    .block(6, 3)
                                    .u32(10)
                                    .u32(10)
                                    .u32(4)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { group.streamOut(out); }), expected);
    EXPECT_EQ(*objectRoundTrip(group), group);
    EXPECT_EQ(*textRoundTrip(group), group);
    std::unique_ptr<PixtureGroup> clone(group.clone());
    EXPECT_EQ(*clone, group);

    const QByteArray members = Bytes().u32(1).block(6, 1).u32(8).bytes();
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        std::uint8_t flag;
    };
    const Case cases[] = {
        {299, Bytes().u32(3).text(QStringLiteral("Ring")).bytes() + members, 0},
        {534, Bytes().tag(441).u32(3).text(QStringLiteral("Ring")).bytes() + members, 0},
        {535, Bytes().tag(441).u32(3).text(QStringLiteral("Ring")).u8(6).bytes() + members, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        PixtureGroup read;
        read.setGroupFlag(9);
        ASSERT_TRUE(readBytes(c.bytes, c.version, [&](InStream& in) { read.streamIn(in); }));
        EXPECT_EQ(read.userId(), UserObjectId(3, QStringLiteral("Ring")));
        EXPECT_EQ(read.groupFlag(), c.flag);
        EXPECT_EQ(read.containerId(), 1u);
        EXPECT_EQ(read.members(), PixtureGroup::Members{8});
    }
}
