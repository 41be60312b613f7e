// The patch records a discovery or patch tool proposes for one output universe, before anything
// is written to the project: per record its start channel, channel count and kind, fixture
// model, the existing fixture type it belongs to and the discovered devices it stands for.
// While records are added it keeps which channels are taken and which are taken twice, and
// whether the records agree on model, channel kind, channel count and fixture. The RDM and DALI
// discovery tools, the command that commits discovered fixtures and the patch capacity check
// use it. A plain value, used on one thread at a time.
#pragma once

#include "programming/presets/common_value.h"

#include <bitset>
#include <cstdint>
#include <vector>

class FixtureModelKey;

namespace ProposedPatch {

class PatchRecordContainer
{
public:
    static constexpr int universeChannels = 512;
    // The channel kind of a fixture whose model has no single kind of channels.
    static constexpr std::uint64_t noSingleChannelKind = 256;
    using Channels = std::bitset<universeChannels>;
    // A discovered device or another item of the proposing tool; never looked into here.
    using Source = void*;

    struct Entry
    {
        // Start channel counted from 0 (a DMX start address minus 1).
        std::int32_t address = 0;
        std::int32_t channelCount = 0;
        std::uint64_t channelKind = 0;
        // The fixture model's identification (its key's value).
        std::int32_t model = 0;
        std::vector<Source> sources;
        // The project fixture type the record belongs to; -1 when it needs a new one.
        std::int32_t fixture = -1;
    };

    struct Occupancy
    {
        // Channels covered by at least one record, and those covered more than once.
        Channels used;
        Channels overlap;
    };

    PatchRecordContainer() = default;

    // The other's entries, each moved to the address at its place and marked; the summary
    // columns stay unset. Empty when the counts differ.
    static PatchRecordContainer withNewAddresses(const PatchRecordContainer& other,
                                                 const std::vector<std::uint32_t>& addresses);
    // Every record of a uniform container merged into one record at the address that holds all
    // their sources (the common fixture type kept). Empty when the other is not uniform.
    static PatchRecordContainer collapsedTo(const PatchRecordContainer& other,
                                            std::int32_t address);

    // A record with no fixture type, holding the source unless it is null.
    void addRecord(std::int32_t address, std::int32_t channelCount, std::uint64_t channelKind,
                   const FixtureModelKey& model, Source source = nullptr);
    // A record of an existing project fixture: its model's single channel kind (or
    // noSingleChannelKind), that kind's channel count over the model and the model's key. False,
    // adding nothing, when the fixture or its model is missing.
    bool addFixture(std::uint32_t fixtureId, std::int32_t address, Source source);

    // One model, channel kind and channel count, and no two fixture types.
    bool isUniform() const;
    int countNewFixtureRecords() const;
    // Exactly one record, and it needs a new fixture type.
    bool isSingleNewRecord() const;

    const std::vector<Entry>& entries() const { return m_entries; }
    const Occupancy& occupancy() const { return m_occupancy; }
    const CommonValue<std::int32_t>& models() const { return m_models; }
    const CommonValue<std::uint64_t>& channelKinds() const { return m_channelKinds; }
    const CommonValue<std::int32_t>& channelCounts() const { return m_channelCounts; }
    // Over the records that belong to a fixture type.
    const CommonValue<std::int32_t>& fixtures() const { return m_fixtures; }

private:
    // Summarises the entry, then merges its sources into the first record at its address when
    // that has the same channel count and model, else appends it and marks its channels.
    void add(const Entry& entry);
    void markChannels(std::int32_t address, std::int32_t count);

    std::vector<Entry> m_entries;
    Occupancy m_occupancy;
    CommonValue<std::int32_t> m_models;
    CommonValue<std::uint64_t> m_channelKinds;
    CommonValue<std::int32_t> m_channelCounts;
    CommonValue<std::int32_t> m_fixtures;
};

} // namespace ProposedPatch
