// An in-memory index of patch records: which fixture element (or pixture) sends how many
// channels from which address of which universe. The patch cache keeps one of every record of
// the open project; patch edits and capacity checks build their own to describe what they add,
// move or remove. Five orders are kept consistent on every insert and erase: by universe and
// address, by element, by fixture and pixture container, a unique identity, and insertion order.
#pragma once

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include "model/patch_record.h"
#include "model/zrm_patch_record.h"

#include <cstdint>
#include <set>
#include <utility>

class PatchRecordContainer
{
public:
    static constexpr std::uint32_t none = 0xFFFFFFFFu;

    struct Entry
    {
        // The fixture id; for a pixture entry the pixture's index in its container.
        std::uint32_t fixtureId = none;
        // The fixture element; none for a pixture entry.
        std::uint32_t elementId = none;
        // The pixture container; none for a fixture entry.
        std::uint32_t pixtureContainerId = none;
        std::uint32_t universeId = none;
        std::uint64_t patchGroup = 0;
        // First channel on the universe, counted from 0 (as the stored patch records hold it).
        std::uint16_t address = 0;
        std::uint16_t channelCount = 0;
        // Channels that count against capacity (the element's less its duplicated channels).
        std::uint16_t countedChannels = 0;
        // The element's first channel within the fixture's patch group.
        std::uint16_t channelOffset = 0;

        bool isFixtureEntry() const { return pixtureContainerId == none; }
        bool operator==(const Entry& other) const;
        bool operator!=(const Entry& other) const { return !(*this == other); }
    };

    struct ByUniverse
    {
    };
    struct ByElement
    {
    };
    struct ByFixture
    {
    };
    struct ByIdentity
    {
    };
    struct BySequence
    {
    };

    using Container = boost::multi_index_container<
        Entry,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByUniverse>,
                boost::multi_index::composite_key<
                    Entry, boost::multi_index::member<Entry, std::uint32_t, &Entry::universeId>,
                    boost::multi_index::member<Entry, std::uint16_t, &Entry::address>>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByElement>,
                boost::multi_index::member<Entry, std::uint32_t, &Entry::elementId>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByFixture>,
                boost::multi_index::composite_key<
                    Entry, boost::multi_index::member<Entry, std::uint32_t, &Entry::fixtureId>,
                    boost::multi_index::member<Entry, std::uint32_t, &Entry::pixtureContainerId>>>,
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ByIdentity>,
                boost::multi_index::composite_key<
                    Entry, boost::multi_index::member<Entry, std::uint32_t, &Entry::fixtureId>,
                    boost::multi_index::member<Entry, std::uint32_t, &Entry::elementId>,
                    boost::multi_index::member<Entry, std::uint32_t, &Entry::pixtureContainerId>,
                    boost::multi_index::member<Entry, std::uint32_t, &Entry::universeId>,
                    boost::multi_index::member<Entry, std::uint64_t, &Entry::patchGroup>,
                    boost::multi_index::member<Entry, std::uint16_t, &Entry::address>,
                    boost::multi_index::member<Entry, std::uint16_t, &Entry::channelCount>>>,
            boost::multi_index::sequenced<boost::multi_index::tag<BySequence>>>>;

    using UniverseIndex = Container::index<ByUniverse>::type;
    using ElementIndex = Container::index<ByElement>::type;
    using FixtureIndex = Container::index<ByFixture>::type;
    using SequenceIndex = Container::index<BySequence>::type;
    using UniverseRange = std::pair<UniverseIndex::const_iterator, UniverseIndex::const_iterator>;
    using ElementRange = std::pair<ElementIndex::const_iterator, ElementIndex::const_iterator>;
    using FixtureRange = std::pair<FixtureIndex::const_iterator, FixtureIndex::const_iterator>;

    PatchRecordContainer() = default;

    // Appends the entry; false, leaving the container unchanged, when its identity is present.
    bool insert(const Entry& entry);
    // Erases the entry with the same identity; false when there is none.
    bool erase(const Entry& entry);
    // Erases every entry of the universe.
    void removeUniverse(std::uint32_t universeId);
    // Erases every entry of the universe that starts at the address.
    void removeAt(std::uint32_t universeId, std::uint16_t address);
    // Erases the entries that stand for the given records of the universe: same element (or
    // pixture index), patch group, address and channel count. Another record that starts at
    // the same address stays.
    void removeAt(std::uint32_t universeId, const std::set<PatchRecord>& records);
    void removeAt(std::uint32_t universeId, const std::set<ZrmPatchRecord>& records);

    // Entries made from project objects, as the calling thread sees them (pending edits
    // first). Duplicates are refused one by one.
    // One fixture entry per patch record of a universe. A record whose element, fixture or
    // model is missing still gets an entry (no fixture, nothing counted against capacity).
    void addUniverseRecords(std::uint32_t universeId, const std::set<PatchRecord>& records);
    // The whole fixture at a start address: one entry per element with channels in the group,
    // at the start plus the element's offset within the group.
    void addFixturePatch(std::uint32_t fixtureId, std::uint64_t patchGroup,
                         std::uint32_t universeId, std::uint16_t startAddress);
    // One pixture entry; false when the key names no pixture with a fixture model.
    bool addPixturePatch(std::uint32_t pixtureKey, std::uint64_t patchGroup,
                         std::uint32_t universeId, std::uint16_t address);
    // One pixture entry per record of a universe, in the given container (none allowed).
    void addZrmRecords(std::uint32_t pixtureContainerId, std::uint32_t universeId,
                       const std::set<ZrmPatchRecord>& records);
    void clear() { m_entries.clear(); }

    bool contains(const Entry& entry) const;
    UniverseRange universeRange(std::uint32_t universeId) const;
    ElementRange elementRange(std::uint32_t elementId) const;
    // The fixture entries of a fixture (pixture container none).
    FixtureRange fixtureRange(std::uint32_t fixtureId) const;
    // A pixture key packs the index in its upper 24 bits and the container in its low 8 bits;
    // an index of 0xFFFFFF or a container of 255 stands for none.
    FixtureRange pixtureRange(std::uint32_t pixtureKey) const;
    static std::pair<std::uint32_t, std::uint32_t> unpackPixtureKey(std::uint32_t pixtureKey);
    // The entry a universe's patch record stands for, as the calling thread sees the project.
    static Entry entryOf(std::uint32_t universeId, const PatchRecord& record);

    std::uint32_t countedChannelsOnUniverse(std::uint32_t universeId) const;
    bool hasUniverseEntries(std::uint32_t universeId) const;
    // The first entry of the universe order at or after (universe, address).
    UniverseIndex::const_iterator lowerBound(std::uint32_t universeId, std::uint16_t address) const;
    UniverseIndex::const_iterator universeEnd() const;

    // Insertion order.
    SequenceIndex::const_iterator begin() const;
    SequenceIndex::const_iterator end() const;
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

private:
    Container m_entries;
};
