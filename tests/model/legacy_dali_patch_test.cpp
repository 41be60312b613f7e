// The old patch lists of DALI interfaces: the entries of both old forms, their place in the
// load's collector, and the patch records the fix-ups make of them.
#include "model_stream_support.h"

#include "model/legacy_dali_patch_list.h"

#include <map>

using namespace ModelTest;

namespace {

std::vector<LegacyDaliPatchEntry> listRead(const QByteArray& bytes, quint16 version,
                                           quint32 interfaceId = 3)
{
    const auto legacy = std::make_shared<LegacyStreamedData>();
    EXPECT_TRUE(readBytes(
        bytes, version, [](InStream& in) { readLegacyDaliPatchList(in); }, legacy, interfaceId));
    const auto found = legacy->daliPatchLists.find(interfaceId);
    return found == legacy->daliPatchLists.end() ? std::vector<LegacyDaliPatchEntry>()
                                                 : found->second;
}

} // namespace

TEST(LegacyDaliPatchEntryTest, DefaultsAndOneEntry)
{
    const LegacyDaliPatchEntry entry;
    EXPECT_EQ(entry.fixtureId, 0xFFFFFFFFu);
    EXPECT_EQ(entry.slot, 256u);

    LegacyDaliPatchEntry read;
    ASSERT_TRUE(readBytes(Bytes().u32(7).u32(4294967295u).bytes(), 300,
                          [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.fixtureId, 7u);
    EXPECT_EQ(read.slot, std::uint64_t(4294967295u)); // zero-extended, not -1
}

TEST(LegacyDaliPatchListTest, EntryListFromVersion166To363)
{
    const QByteArray bytes = Bytes()
                                 .block(6, 3)
                                 .tag(400)
                                 .u32(7)
                                 .u32(256)
                                 .tag(400)
                                 .u32(0xFFFFFFFFu)
                                 .u32(256)
                                 .tag(400)
                                 .u32(9)
                                 .u32(4294967295u)
                                 .bytes();
    for (quint16 version : {quint16(166), quint16(363)}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(listRead(bytes, version), (std::vector<LegacyDaliPatchEntry>{
                                                {7, 256}, {0xFFFFFFFFu, 256}, {9, 4294967295u}}));
    }
}

TEST(LegacyDaliPatchListTest, IdListUpToVersion165GivesSlotOne)
{
    const QByteArray bytes = Bytes().block(6, 2).u32(7).u32(0xFFFFFFFFu).bytes();
    EXPECT_EQ(listRead(bytes, 165), (std::vector<LegacyDaliPatchEntry>{{7, 1}, {0xFFFFFFFFu, 1}}));
    EXPECT_EQ(listRead(bytes, 1), (std::vector<LegacyDaliPatchEntry>{{7, 1}, {0xFFFFFFFFu, 1}}));
}

TEST(LegacyDaliPatchListTest, NoListFromVersion364AndNoCollectorDropsIt)
{
    const auto legacy = std::make_shared<LegacyStreamedData>();
    EXPECT_TRUE(readBytes(
        QByteArray(), 364, [](InStream& in) { readLegacyDaliPatchList(in); }, legacy));
    EXPECT_TRUE(legacy->daliPatchLists.empty());

    const QByteArray bytes = Bytes().block(6, 1).tag(400).u32(7).u32(256).bytes();
    EXPECT_TRUE(readBytes(bytes, 300, [](InStream& in) { readLegacyDaliPatchList(in); }));

    // A later list of the same interface replaces the earlier one.
    const auto collector = std::make_shared<LegacyStreamedData>();
    collector->daliPatchLists[3] = {{1, 1}, {2, 1}};
    EXPECT_TRUE(readBytes(
        bytes, 300, [](InStream& in) { readLegacyDaliPatchList(in); }, collector, 3));
    EXPECT_EQ(collector->daliPatchLists.at(3), (std::vector<LegacyDaliPatchEntry>{{7, 256}}));
}

TEST(LegacyDaliPatchListTest, ClaimedCountBeyondTheStreamIsRefused)
{
    for (quint16 version : {quint16(165), quint16(300)}) {
        const auto legacy = std::make_shared<LegacyStreamedData>();
        Bytes bytes;
        bytes.block(6, 0xFFFFFFFFu);
        if (version > 165)
            bytes.tag(400).u32(7).u32(256);
        else
            bytes.u32(7);
        EXPECT_EQ(errorOf([&] {
                      readBytes(
                          bytes.bytes(), version, [](InStream& in) { readLegacyDaliPatchList(in); },
                          legacy);
                  }),
                  "Error reading from file")
            << version;
        EXPECT_TRUE(legacy->daliPatchLists.empty());
    }
}

TEST(LegacyDaliPatchListTest, PatchRecordsTakeTheirPositionAsAddress)
{
    const std::map<std::uint32_t, std::uint32_t> firstElements = {{7, 70}, {9, 90}};
    const auto firstElementOf = [&](std::uint32_t fixtureId) {
        const auto found = firstElements.find(fixtureId);
        return found == firstElements.end() ? 0xFFFFFFFFu : found->second;
    };
    const std::vector<LegacyDaliPatchEntry> entries = {
        {7, 256}, {0xFFFFFFFFu, 256}, {9, 0x100000005ull}, {12, 256}, {7, 1}};
    EXPECT_EQ(legacyDaliPatchRecords(entries, firstElementOf),
              (std::vector<PatchRecord>{{70, 256, 0, 1}, {90, 5, 2, 1}, {70, 1, 4, 1}}));
    EXPECT_TRUE(legacyDaliPatchRecords({}, firstElementOf).empty());
}
