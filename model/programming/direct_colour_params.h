// The parameters of the "Direct Colour" preset type (14): an ordered list of named channel
// values, each holding no value, a mixed marker or a uint32 value. Only entries with a value
// are stored.
#pragma once

#include "model/programming/preset_record_fields.h"

#include <QString>

#include <vector>

class DirectColourParams : public PresetFields::Record<DirectColourParams>
{
public:
    enum class State : std::uint8_t { NoValue, Mixed, Value };

    struct Entry
    {
        QString channel;
        State state = State::NoValue;
        std::uint32_t value = 0;

        bool operator==(const Entry& other) const
        {
            return channel == other.channel && state == other.state &&
                   (state != State::Value || value == other.value);
        }
    };

    std::vector<Entry> entries;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const DirectColourParams& other) const { return entries == other.entries; }
    // The union of both lists by name: names of other first, in its order, then those only this
    // list held, as mixed.
    void merge(const DirectColourParams& other);
    // An empty merged list empties this one; otherwise every merged value is set by name.
    void apply(const DirectColourParams& merged);
};
