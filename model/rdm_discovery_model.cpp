#include "model/rdm_discovery_model.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "archive/object_access.h"
#include "protocols/rdm_uid.h"
#include "zelkor_core/logging.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <tuple>

namespace Rdm {

namespace {

constexpr unsigned systemCategory = 0;
constexpr unsigned extendedLevel = 3;

// The universe's channels, one bit each.
class ChannelSet
{
public:
    // Channels past the universe's end are ignored.
    void add(std::uint32_t first, std::uint32_t count)
    {
        const std::uint32_t end = std::min<std::uint32_t>(first + count, channels);
        for (std::uint32_t channel = first; channel < end; ++channel)
            m_words[channel / 64] |= std::uint64_t(1) << (channel % 64);
    }
    bool contains(std::uint32_t channel) const
    {
        return channel < channels && (m_words[channel / 64] >> (channel % 64) & 1) != 0;
    }
    // Whether any channel of [first, first + count) is in the set; the range lies inside.
    bool intersects(std::uint32_t first, std::uint32_t count) const
    {
        for (std::uint32_t channel = first; channel < first + count; ++channel) {
            if (contains(channel))
                return true;
        }
        return false;
    }

    static constexpr std::uint32_t channels = DiscoveryModel::universeChannels;

private:
    std::array<std::uint64_t, channels / 64> m_words{};
};

// Fixture, mode, start and footprint of a patched fixture.
using Placement = std::tuple<std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t>;

// The footprint of the entry's fixture in the entry's mode; 0 without fixture or model.
std::uint32_t placementFootprint(const PatchRecordContainer::Entry& entry)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(entry.fixtureId);
    if (!fixture)
        return 0;
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId());
    return model ? model->patchGroupChannels(int(entry.patchGroup), true) : 0;
}

bool sameKind(const DiscoveryModel::DiscoveredDevice& a, const DiscoveryModel::DiscoveredDevice& b)
{
    return a.rdmKey == b.rdmKey && a.footprint == b.footprint;
}

bool runsPastUniverse(const DiscoveryModel::DiscoveredDevice& device)
{
    return std::uint64_t(device.startAddress) + device.footprint > ChannelSet::channels;
}

} // namespace

DiscoveryModel::DiscoveryModel() : m_freeRanges{FreeRange{0, universeChannels, 0}} {}

DiscoveryModel::~DiscoveryModel() = default;

void DiscoveryModel::setDevices(const std::vector<DeviceInfo>& records,
                                const FixtureOfUid& fixtureOfUid)
{
    m_devices.clear();
    for (const DeviceInfo& record : records) {
        if (record.footprint == 0)
            continue;
        auto device = std::make_unique<DiscoveredDevice>();
        device->uid = record.uid;
        device->rdmKey = RdmKey(record.uid.manufacturer, record.model, record.personality);
        device->footprint = record.footprint;
        // RDM addresses run from 1 to 512; anything else is no address.
        const bool addressed = record.startAddress >= 1 && record.startAddress <= universeChannels;
        device->startAddress = addressed ? record.startAddress - 1u : noStartAddress;
        device->newStartAddress = device->startAddress;
        if (fixtureOfUid)
            device->fixtureId = fixtureOfUid(record.uid);
        m_devices.push_back(std::move(device));
    }
    std::stable_sort(m_devices.begin(), m_devices.end(), [](const auto& a, const auto& b) {
        return std::tie(a->startAddress, a->rdmKey) < std::tie(b->startAddress, b->rdmKey);
    });
    markClashes();
}

void DiscoveryModel::markClashes()
{
    // The devices that may still overlap the next one; only trimmed at the front, so a device
    // that ended behind a longer one stays, and what it meets then overlaps the longer one too.
    std::deque<DiscoveredDevice*> active;
    for (const auto& owned : m_devices) {
        DiscoveredDevice& device = *owned;
        while (!active.empty() &&
               device.startAddress >= active.front()->startAddress + active.front()->footprint)
            active.pop_front();
        for (DiscoveredDevice* other : active) {
            const bool perfect = sameKind(device, *other) &&
                                 device.startAddress == other->startAddress &&
                                 device.fixtureId == other->fixtureId;
            const std::uint8_t flag = perfect ? PerfectClash : Overlapping;
            device.flags |= flag;
            other->flags |= flag;
        }
        active.push_back(&device);
    }
}

PatchRecordContainer DiscoveryModel::applyExistingPatch(PatchRecordContainer::UniverseRange records,
                                                        bool keepExistingPatch)
{
    ChannelSet occupied;
    std::set<Placement> placements;
    PatchRecordContainer discarded;
    for (auto entry = records.first; entry != records.second; ++entry) {
        if (!keepExistingPatch) {
            discarded.insert(*entry);
            continue;
        }
        occupied.add(entry->address, entry->channelCount);
        // An element's entry starts at its offset within the fixture's footprint.
        if (entry->isFixtureEntry() && entry->channelOffset <= entry->address)
            placements.emplace(entry->fixtureId, entry->patchGroup,
                               std::uint32_t(entry->address - entry->channelOffset),
                               placementFootprint(*entry));
    }

    m_freeRanges.clear();
    for (std::uint32_t channel = 0; channel < ChannelSet::channels;) {
        if (occupied.contains(channel)) {
            ++channel;
            continue;
        }
        const std::uint32_t start = channel;
        while (channel < ChannelSet::channels && !occupied.contains(channel))
            ++channel;
        m_freeRanges.push_back(FreeRange{int(start), int(channel - start), int(start)});
    }

    for (const auto& owned : m_devices) {
        DiscoveredDevice& device = *owned;
        if (keepExistingPatch &&
            placements.count(Placement{device.fixtureId, device.mode, device.startAddress,
                                       device.footprint}) != 0) {
            device.flags |= AlreadyPatched | Skipped;
            continue;
        }
        const bool conflict =
            runsPastUniverse(device) || occupied.intersects(device.startAddress, device.footprint);
        if (conflict)
            device.flags |= PatchConflict;
        else
            device.flags &= std::uint8_t(~PatchConflict);
    }
    return discarded;
}

bool DiscoveryModel::hasClashes() const
{
    return std::any_of(m_devices.begin(), m_devices.end(), [](const auto& device) {
        return !(device->flags & Skipped) &&
               (device->flags & (Overlapping | PerfectClash | PatchConflict)) != 0;
    });
}

bool DiscoveryModel::hasPerfectClashes() const
{
    return std::any_of(m_devices.begin(), m_devices.end(), [](const auto& device) {
        return (device->flags & PerfectClash) && !(device->flags & Skipped);
    });
}

void DiscoveryModel::revertAddresses()
{
    for (const auto& device : m_devices)
        device->newStartAddress = device->startAddress;
}

bool DiscoveryModel::needsAddressing(bool keepPerfectClashes) const
{
    return std::any_of(m_devices.begin(), m_devices.end(), [&](const auto& device) {
        if (device->flags & Skipped)
            return false;
        return (device->flags & (Overlapping | PatchConflict)) != 0 ||
               (!keepPerfectClashes && (device->flags & PerfectClash) != 0);
    });
}

std::vector<DiscoveryModel::AddressGroup> DiscoveryModel::makeGroups(bool keepPerfectClashes)
{
    std::vector<AddressGroup> groups;
    for (const auto& owned : m_devices) {
        DiscoveredDevice& device = *owned;
        if (device.flags & Skipped)
            continue;
        // A kept perfect clash shares one address.
        if (keepPerfectClashes && !groups.empty()) {
            AddressGroup& last = groups.back();
            if (last.rdmKey == device.rdmKey && last.footprint == device.footprint &&
                last.devices.front()->startAddress == device.startAddress) {
                last.devices.push_back(&device);
                continue;
            }
        }
        groups.push_back(AddressGroup{device.rdmKey, device.footprint, {&device}});
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const AddressGroup& a, const AddressGroup& b) {
                         if (a.footprint != b.footprint)
                             return a.footprint > b.footprint;
                         return a.rdmKey < b.rdmKey;
                     });
    return groups;
}

DiscoveryModel::FreeRange* DiscoveryModel::bestRange(std::size_t n, std::uint32_t m)
{
    // For one range the least room is left by taking min(n, room / m) groups; ranges left with
    // equal room go to the lowest start, which is the first in ascending order.
    FreeRange* best = nullptr;
    std::int64_t bestLeftover = 0;
    for (FreeRange& range : m_freeRanges) {
        const std::int64_t room = std::max(0, range.start + range.length - range.cursor);
        const std::int64_t taken = std::min<std::int64_t>(std::int64_t(n), room / m);
        if (taken == 0)
            continue;
        const std::int64_t leftover = room - taken * m;
        if (!best || leftover < bestLeftover) {
            best = &range;
            bestLeftover = leftover;
        }
    }
    return best;
}

bool DiscoveryModel::autoAddress(bool keepPerfectClashes)
{
    std::vector<AddressGroup> groups = makeGroups(keepPerfectClashes);
    for (FreeRange& range : m_freeRanges)
        range.cursor = range.start;
    std::size_t next = 0;
    while (next < groups.size()) {
        const std::uint32_t m = groups[next].footprint;
        if (m == 0) {
            gDebugLog(systemCategory, extendedLevel,
                      "Fixtures with a footprint of 0 found during auto-address, skipping them");
            return true;
        }
        std::size_t runEnd = next;
        while (runEnd < groups.size() && groups[runEnd].footprint == m)
            ++runEnd;
        while (next < runEnd) {
            FreeRange* range = bestRange(runEnd - next, m);
            if (!range) {
                if (next == 0)
                    return false;
                placeUnfitting(groups, next);
                return true;
            }
            const std::size_t fits =
                std::size_t(std::max(0, range->start + range->length - range->cursor)) / m;
            const std::size_t placed = std::min(runEnd - next, fits);
            for (std::size_t i = 0; i < placed; ++i, ++next) {
                for (DiscoveredDevice* device : groups[next].devices)
                    device->newStartAddress = std::uint32_t(range->cursor);
                range->cursor += int(m);
            }
        }
    }
    return true;
}

void DiscoveryModel::placeUnfitting(std::vector<AddressGroup>& groups, std::size_t first)
{
    const std::uint32_t address = groups[first - 1].devices.front()->newStartAddress;
    gDebugLog(systemCategory, extendedLevel, "Auto-address out of space, can't fit:\n");
    for (std::size_t i = first; i < groups.size(); ++i) {
        for (DiscoveredDevice* device : groups[i].devices) {
            device->newStartAddress = address;
            gDebugLog(systemCategory, extendedLevel, "\t%s\n",
                      qPrintable(uidToString(device->uid)));
        }
    }
}

bool DiscoveryModel::isReaddressed(const DiscoveredDevice& device)
{
    return device.newStartAddress != device.startAddress;
}

bool DiscoveryModel::isToBePatched(const DiscoveredDevice& device)
{
    return !(device.flags & AlreadyPatched) && device.fixtureType.isComplete() &&
           device.mode != noMode;
}

} // namespace Rdm
