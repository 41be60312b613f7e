// The parameter map of a custom preset, by parameter name: the values of a `CustomPreset` and of
// the custom preset type's elements. `mergeDefinitions` refreshes a map from its preset's
// definitions; `markDifferences` and `applyEdits` fold and apply the maps of several selected
// elements.
#pragma once

#include "model/programming/custom_preset_value.h"

#include <QString>

#include <map>

class CustomPresetParameters
{
public:
    using Values = std::map<QString, CustomPresetValue>;

    static constexpr int staticTypeCode() { return 183; }

    Values values;

    // Sizes differ, or walking both maps a name or a value (`operator==`) differs.
    bool operator!=(const CustomPresetParameters& other) const;
    bool operator==(const CustomPresetParameters& other) const { return !(*this != other); }

    void write(OutStream& out) const;
    // Empties the map, then reads every entry into a new value (a name read twice keeps the
    // value read first, read over by the later entry).
    void read(InStream& in);
};

// Gives target exactly the definition's names: a value of the same kind keeps its current value
// and takes the definition's attribute and definition values; any other takes the definition's
// value.
void mergeDefinitions(CustomPresetParameters& target, const CustomPresetParameters& definition);
// Clears `common` on every common entry of a that b lacks or holds differently.
void markDifferences(CustomPresetParameters& a, const CustomPresetParameters& b);
// Rebuilds target from edited: common edited values, else target's own value where it has one.
void applyEdits(CustomPresetParameters& target, const CustomPresetParameters& edited);
