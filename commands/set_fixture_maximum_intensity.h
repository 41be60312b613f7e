// "Set Maximum Intensity For Fixture": gives fixtures one ceiling of their output level, in
// units of 1/65536 of full output. Each fixture that changes keeps its own former value, so
// undo restores every fixture's own. Never merges.
#pragma once

#include "commands/exchange_command.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_key.h"

#include <cstdint>
#include <utility>
#include <vector>

class SetFixtureMaximumIntensity
    : public ExchangeCommand<std::vector<std::pair<Archive::ObjectId, std::uint32_t>>>
{
public:
    using Changes = std::vector<std::pair<Archive::ObjectId, std::uint32_t>>;

    SetFixtureMaximumIntensity(const bitvector& fixtures, int value);
    ~SetFixtureMaximumIntensity() override;

    bool prepare() override;

    // In ascending fixture id, the value that the next step writes.
    const Changes& changes() const { return stored(); }

protected:
    void exchange(Changes& values, TimelineBuilder::OperationsMap& rebuilds) override;
};
