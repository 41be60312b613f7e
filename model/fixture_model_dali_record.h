// The DALI view of one element of a fixture model, as a DALI play fixture element reads it: the
// element's flag word (0x04 no colour parameters of its own, 0x20 tunable white, 0x480 white
// extraction), its device parts in order (patch group key and channel count) and its parameter
// entries (DALI kind = function id, channel index, skipped when the parameter has no channel).
// Derived from the model element that sits at the fixture element's DALI index; not stored.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class FixtureModel;
class FixtureModelElement;

struct FixtureModelDaliRecord
{
    struct DevicePart
    {
        std::uint64_t key = 0;
        std::uint32_t channelCount = 0;
    };
    struct ParameterEntry
    {
        std::uint8_t kind = 0;
        std::uint32_t channelIndex = 0;
        bool skip = false;
    };

    std::uint16_t flags = 0;
    std::vector<DevicePart> parts;
    std::vector<ParameterEntry> parameters;

    static FixtureModelDaliRecord fromElement(const FixtureModelElement& element);
};

// The record of the model's element at a DALI index; nothing for an index outside the model.
std::optional<FixtureModelDaliRecord> daliRecordAt(const FixtureModel& model, int daliIndex);
