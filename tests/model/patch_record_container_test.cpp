#include "model/patch_record_container.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Entry = PatchRecordContainer::Entry;

Entry fixtureEntry(std::uint32_t fixture, std::uint32_t element, std::uint32_t universe,
                   std::uint16_t address, std::uint16_t count, std::uint16_t counted = 0,
                   std::uint64_t group = 0)
{
    Entry e;
    e.fixtureId = fixture;
    e.elementId = element;
    e.universeId = universe;
    e.address = address;
    e.channelCount = count;
    e.countedChannels = counted ? counted : count;
    e.patchGroup = group;
    return e;
}

Entry pixtureEntry(std::uint32_t index, std::uint32_t container, std::uint32_t universe,
                   std::uint16_t address, std::uint16_t count)
{
    Entry e;
    e.fixtureId = index;
    e.pixtureContainerId = container;
    e.universeId = universe;
    e.address = address;
    e.channelCount = count;
    e.countedChannels = count;
    return e;
}

template <class Range> std::vector<Entry> entriesOf(const Range& range)
{
    return std::vector<Entry>(range.first, range.second);
}

TEST(PatchRecordContainerTest, EntryIsAThirtyTwoBytePlainValue)
{
    EXPECT_EQ(sizeof(Entry), 32u);
    const Entry e;
    EXPECT_EQ(e.elementId, 0xFFFFFFFFu);
    EXPECT_EQ(e.pixtureContainerId, 0xFFFFFFFFu);
    EXPECT_TRUE(e.isFixtureEntry());
}

TEST(PatchRecordContainerTest, DuplicateIdentityIsRefusedAndLeavesContainerUnchanged)
{
    PatchRecordContainer c;
    const Entry a = fixtureEntry(1, 10, 3, 1, 4);
    EXPECT_TRUE(c.insert(a));
    Entry sameIdentity = a;
    sameIdentity.countedChannels = 1; // not part of the identity
    sameIdentity.channelOffset = 9;
    EXPECT_FALSE(c.insert(sameIdentity));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(*c.begin(), a);
    EXPECT_TRUE(c.contains(sameIdentity));

    // Each identity field on its own makes a new entry.
    std::vector<Entry> variants(7, a);
    variants[0].fixtureId = 2;
    variants[1].elementId = 11;
    variants[2].pixtureContainerId = 5;
    variants[3].universeId = 4;
    variants[4].patchGroup = 1;
    variants[5].address = 2;
    variants[6].channelCount = 5;
    for (const Entry& v : variants) {
        EXPECT_FALSE(c.contains(v));
        EXPECT_TRUE(c.insert(v));
    }
    EXPECT_EQ(c.size(), 8u);
}

TEST(PatchRecordContainerTest, SequenceKeepsInsertionOrder)
{
    PatchRecordContainer c;
    const std::vector<Entry> inserted = {fixtureEntry(5, 50, 9, 100, 3),
                                         fixtureEntry(1, 10, 1, 1, 3),
                                         fixtureEntry(3, 30, 4, 20, 3)};
    for (const Entry& e : inserted)
        c.insert(e);
    EXPECT_EQ(std::vector<Entry>(c.begin(), c.end()), inserted);
}

TEST(PatchRecordContainerTest, RangesByUniverseElementFixtureAndPixture)
{
    PatchRecordContainer c;
    const Entry u1high = fixtureEntry(1, 10, 1, 40, 3);
    const Entry u1low = fixtureEntry(2, 20, 1, 4, 3);
    const Entry u2 = fixtureEntry(1, 11, 2, 1, 3);
    const Entry again = fixtureEntry(2, 20, 2, 10, 3);
    const Entry pix = pixtureEntry(1, 7, 1, 100, 6);
    for (const Entry& e : {u1high, u1low, u2, again, pix})
        c.insert(e);

    EXPECT_EQ(entriesOf(c.universeRange(1)), (std::vector<Entry>{u1low, u1high, pix}));
    EXPECT_EQ(entriesOf(c.universeRange(2)), (std::vector<Entry>{u2, again}));
    EXPECT_TRUE(entriesOf(c.universeRange(3)).empty());
    EXPECT_EQ(entriesOf(c.elementRange(20)).size(), 2u);
    // The fixture range holds only fixture entries, never the pixture with index 1.
    const auto ofFixture1 = entriesOf(c.fixtureRange(1));
    EXPECT_EQ(ofFixture1.size(), 2u);
    for (const Entry& e : ofFixture1)
        EXPECT_TRUE(e.isFixtureEntry());
    EXPECT_EQ(entriesOf(c.pixtureRange((1u << 8) | 7u)), (std::vector<Entry>{pix}));
    EXPECT_TRUE(entriesOf(c.pixtureRange((1u << 8) | 8u)).empty());
}

TEST(PatchRecordContainerTest, PixtureKeyUnpacksNoneFields)
{
    const struct
    {
        std::uint32_t key;
        std::uint32_t index;
        std::uint32_t container;
    } cases[] = {
        {(5u << 8) | 3u, 5u, 3u},
        {0xFFFFFF00u | 3u, 0xFFFFFFFFu, 3u},
        {(5u << 8) | 0xFFu, 5u, 0xFFFFFFFFu},
        {0u, 0u, 0u},
    };
    for (const auto& c : cases) {
        const auto [index, container] = PatchRecordContainer::unpackPixtureKey(c.key);
        EXPECT_EQ(index, c.index) << c.key;
        EXPECT_EQ(container, c.container) << c.key;
    }
}

TEST(PatchRecordContainerTest, RemovalKeepsEveryIndexConsistent)
{
    PatchRecordContainer c;
    const Entry a = fixtureEntry(1, 10, 1, 1, 3);
    const Entry b = fixtureEntry(2, 20, 1, 1, 2); // same universe and address
    const Entry d = fixtureEntry(1, 11, 1, 7, 3);
    const Entry e = fixtureEntry(3, 30, 2, 1, 3);
    for (const Entry& x : {a, b, d, e})
        c.insert(x);

    c.removeAt(1, 1);
    EXPECT_EQ(std::vector<Entry>(c.begin(), c.end()), (std::vector<Entry>{d, e}));
    EXPECT_TRUE(entriesOf(c.elementRange(20)).empty());
    EXPECT_FALSE(c.contains(a));
    EXPECT_TRUE(c.insert(a)); // the identity is free again

    EXPECT_TRUE(c.erase(d));
    EXPECT_FALSE(c.erase(d));
    EXPECT_EQ(entriesOf(c.fixtureRange(1)), (std::vector<Entry>{a}));

    c.removeUniverse(1);
    EXPECT_EQ(std::vector<Entry>(c.begin(), c.end()), (std::vector<Entry>{e}));
    EXPECT_FALSE(c.hasUniverseEntries(1));
    EXPECT_TRUE(c.hasUniverseEntries(2));
    c.clear();
    EXPECT_TRUE(c.empty());
}

TEST(PatchRecordContainerTest, CountedChannelsAndLowerBound)
{
    PatchRecordContainer c;
    c.insert(fixtureEntry(1, 10, 1, 1, 6, 4));
    c.insert(fixtureEntry(1, 11, 1, 7, 6, 6));
    c.insert(pixtureEntry(0, 2, 1, 200, 9));
    c.insert(fixtureEntry(2, 20, 2, 1, 3));
    EXPECT_EQ(c.countedChannelsOnUniverse(1), 19u);
    EXPECT_EQ(c.countedChannelsOnUniverse(2), 3u);
    EXPECT_EQ(c.countedChannelsOnUniverse(9), 0u);

    auto it = c.lowerBound(1, 2);
    ASSERT_NE(it, c.universeEnd());
    EXPECT_EQ(it->address, 7);
    it = c.lowerBound(1, 7);
    EXPECT_EQ(it->address, 7);
    it = c.lowerBound(1, 201);
    ASSERT_NE(it, c.universeEnd());
    EXPECT_EQ(it->universeId, 2u); // walks on to the next universe
    EXPECT_EQ(c.lowerBound(2, 2), c.universeEnd());
}

} // namespace
