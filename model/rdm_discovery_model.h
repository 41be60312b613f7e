// What RDM discovery found on one universe, judged for patching: one record per device with a
// footprint, sorted by start address and type, with the overlaps between devices marked, the
// universe's existing patch kept or discarded, the channels it leaves free, and new start
// addresses packed into them best-fit by footprint when devices clash. The RDM discovery
// helper's list model derives from it and drives it; sending the new addresses is the helper's.
// Plain C++; start addresses are 0-based channels here.
#pragma once

#include "model/fixture_model_key.h"
#include "model/patch_record_container.h"
#include "model/rdm_key.h"
#include "protocols/rdm_keys.h"

#include <boost/range/adaptor/filtered.hpp>
#include <boost/range/adaptor/indirected.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Rdm {

class DiscoveryModel
{
public:
    static constexpr int universeChannels = 512;
    static constexpr std::uint32_t noStartAddress = 0xFFFF;
    static constexpr std::uint64_t noMode = 256;
    static constexpr std::uint32_t noFixture = 0xFFFFFFFFu;

    enum Flag : std::uint8_t {
        // Overlaps a device that differs from it in type, footprint, address or fixture.
        Overlapping = 0x01,
        // Overlaps a device equal to it in all of those.
        PerfectClash = 0x02,
        // Conflicts with the kept patch or runs past the universe's last channel.
        PatchConflict = 0x04,
        // Its fixture is patched exactly so already.
        AlreadyPatched = 0x08,
        // Left out of addressing and of the clash questions.
        Skipped = 0x10
    };

    struct DiscoveredDevice
    {
        DeviceId uid;
        // Manufacturer of the UID, model id and current personality.
        RdmKey rdmKey;
        // Invalid until the helper chooses a type.
        FixtureModelKey fixtureType;
        std::uint32_t footprint = 0;
        // noStartAddress for a device without one.
        std::uint32_t startAddress = noStartAddress;
        std::uint64_t mode = noMode;
        std::uint32_t fixtureId = noFixture;
        std::uint32_t newStartAddress = noStartAddress;
        std::uint8_t flags = 0;
    };

    struct FreeRange
    {
        int start = 0;
        int length = 0;
        // The next channel to hand out.
        int cursor = 0;
    };

    // Devices that get one start address together.
    struct AddressGroup
    {
        RdmKey rdmKey;
        std::uint32_t footprint = 0;
        std::vector<DiscoveredDevice*> devices;
    };

    using Devices = std::vector<std::unique_ptr<DiscoveredDevice>>;
    // The project fixture that carries a UID, noFixture for none.
    using FixtureOfUid = std::function<unsigned(const DeviceId&)>;

    DiscoveryModel();
    virtual ~DiscoveryModel();
    DiscoveryModel(const DiscoveryModel&) = delete;
    DiscoveryModel& operator=(const DiscoveryModel&) = delete;

    // Rebuilds the device list from discovery's records (those with footprint 0 are left out),
    // sorts it and marks the overlaps.
    void setDevices(const std::vector<DeviceInfo>& records, const FixtureOfUid& fixtureOfUid = {});

    auto devices() { return m_devices | boost::adaptors::indirected; }
    auto devices() const { return m_devices | boost::adaptors::indirected; }

    // Keeps the universe's patch (its channels occupied, its fixture placements recognised) or
    // discards it; answers the records to discard. Recomputes the free ranges and flag 0x04,
    // and adds 0x18 to devices already patched so.
    PatchRecordContainer applyExistingPatch(PatchRecordContainer::UniverseRange records,
                                            bool keepExistingPatch);
    const std::vector<FreeRange>& freeRanges() const { return m_freeRanges; }

    bool hasClashes() const;
    bool hasPerfectClashes() const;
    void revertAddresses();
    bool needsAddressing(bool keepPerfectClashes) const;
    // Packs the groups into the free ranges, largest footprint first. False, changing nothing,
    // when the first group fits nowhere; when a later one does not, it and all after it take
    // the previous group's address (logged) and the answer is true.
    bool autoAddress(bool keepPerfectClashes);

    // Lazy views in list order, valid until the list is rebuilt.
    auto devicesToReaddress() const
    {
        return devices() | boost::adaptors::filtered(&isReaddressed);
    }
    auto devicesToPatch() const { return devices() | boost::adaptors::filtered(&isToBePatched); }

private:
    static bool isReaddressed(const DiscoveredDevice& device);
    static bool isToBePatched(const DiscoveredDevice& device);
    void markClashes();
    std::vector<AddressGroup> makeGroups(bool keepPerfectClashes);
    // The range with the least room left after taking as many of the n groups of footprint m
    // as fit (ties: the lowest start); null when none takes one.
    FreeRange* bestRange(std::size_t n, std::uint32_t m);
    // Gives the groups from `first` on the address of the group before it, logging their UIDs.
    static void placeUnfitting(std::vector<AddressGroup>& groups, std::size_t first);

    Devices m_devices;
    std::vector<FreeRange> m_freeRanges;
};

} // namespace Rdm
