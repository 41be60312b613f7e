// What a device discovery found on one universe: one entry per group of devices at the same
// start address with the same fixture model and footprint, and the map of the channels the
// entries use, with the channels claimed by more than one entry. The discovery wizards fill it;
// CommitDiscoveredFixturesCommand turns it into patched fixtures.
#pragma once

#include "model/fixture_model_key.h"

#include <bitset>
#include <cstdint>
#include <vector>

class DiscoveredFixtures
{
public:
    static constexpr std::size_t channelCount = 512;

    struct Entry
    {
        // First channel, counted from 0 (for DALI the short address).
        std::uint32_t address = 0;
        std::uint32_t footprint = 0;
        // The patch group of the model that is patched; 256 when not fixed.
        std::uint64_t personality = 256;
        FixtureModelKey modelKey;
        // RDM UIDs of the entry's devices; empty for DALI.
        std::vector<std::uint64_t> deviceKeys;
        // An existing fixture to re-patch, or -1 for a new one.
        std::uint32_t fixtureId = 0xFFFFFFFFu;
    };

    struct ChannelMap
    {
        std::bitset<channelCount> used;
        std::bitset<channelCount> clashes;
    };

    // Appends the entry and marks its channels; a channel already used becomes a clash.
    void addEntry(const Entry& entry)
    {
        for (std::uint64_t channel = entry.address;
             channel < std::uint64_t(entry.address) + entry.footprint && channel < channelCount;
             ++channel) {
            if (m_channels.used.test(std::size_t(channel)))
                m_channels.clashes.set(std::size_t(channel));
            m_channels.used.set(std::size_t(channel));
        }
        m_entries.push_back(entry);
    }

    const std::vector<Entry>& entries() const { return m_entries; }
    const ChannelMap& channelMap() const { return m_channels; }

private:
    std::vector<Entry> m_entries;
    ChannelMap m_channels;
};
