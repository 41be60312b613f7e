// Counts the channels patched on one controller's output universes, the figure that patch edits
// compare against the controller's channel capacity: each fixture element once however often it
// is patched, each pixture record in full, and three channels per element that the controller
// drives through pixel mapping without patch. DVI, DALI and Orlume Dovrel universes count
// nothing. Callers add the patch they are about to make and compare `total` themselves; the
// figure of UsageTracker::getControllerPatchUsage comes from here too. Main thread only: it
// reads the patch cache without its lock, as the cache's writers run there.
#pragma once

#include "model/patch_record_container.h"
#include "operations/patch_usage_sink.h"

#include "archive/object_base.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <functional>
#include <set>

class PatchUsageCalculator : public PatchUsageSink
{
public:
    struct Options
    {
        // When set, a universe counts only if it answers true.
        std::function<bool(Archive::ObjectId)> universeFilter;
        // When set, an entry of a counted universe counts only if it answers true.
        std::function<bool(const PatchRecordContainer::Entry&)> entryFilter;
    };

    // Counts the controller's patch at once; options (not owned) may be null.
    PatchUsageCalculator(std::uint32_t controllerId, const Options* options = nullptr);

    // Counts the entries of another container that lie on the counted universes, in its
    // insertion order, without the filters.
    void addContainer(const PatchRecordContainer& container);
    // A fixture still to be created, count times: per patch group of the model its channels
    // less duplicated channels.
    void addFixtureModel(std::uint32_t fixtureModelId, std::uint32_t count);
    // The elements of an existing fixture not counted yet, with their channels in the group.
    void addFixtureElements(std::uint32_t fixtureId, std::uint64_t patchGroup);
    // PatchUsageSink: the fixture's elements when the universe is one of the counted ones.
    void addFixture(std::uint32_t fixtureId, std::uint32_t universeId, std::uint16_t startAddress,
                    std::uint32_t elementField) override;

    const std::set<Archive::ObjectId>& universes() const { return m_universes; }

    // Installs (removes) this count as the usage tracker's controller patch usage.
    static void installUsageFunction();
    static void removeUsageFunction();

    // The count; callers may add channels of their own.
    std::uint32_t total = 0;

private:
    void count(const PatchRecordContainer::Entry& entry);
    void addPixelMapping(std::uint32_t controllerId);

    const Options* m_options = nullptr;
    std::set<Archive::ObjectId> m_universes;
    // Fixture elements counted (2000 bits, whatever the controller's kind).
    boost::dynamic_bitset<> m_countedElements;
    // Pixtures counted, by index: sized for the pixture container of a kind-4 or kind-5
    // controller, empty otherwise.
    boost::dynamic_bitset<> m_countedPixtures;
};

// The capacity check of the fixture patch commands: counts controller 0's patch without the
// records in `existing` (those the edit replaces), lets addNew add the new patch, and refuses
// with the capacity message when the total exceeds the controller's channel capacity. A total
// equal to the capacity passes; capacity 0 never refuses.
bool checkPatchCapacity(const PatchRecordContainer& existing,
                        const std::function<void(PatchUsageCalculator&)>& addNew);
