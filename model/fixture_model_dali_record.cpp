#include "model/fixture_model_dali_record.h"

#include "model/fixture_model.h"
#include "model/fixture_model_element.h"

FixtureModelDaliRecord FixtureModelDaliRecord::fromElement(const FixtureModelElement& element)
{
    FixtureModelDaliRecord record;
    record.flags = element.flags;
    for (const PatchPointData& point : element.patchPoints)
        record.parts.push_back({point.group, point.channels});
    for (const auto& [functionId, parameter] : element.parameters) {
        // DALI kinds are function ids; a function beyond a byte is no DALI parameter.
        const bool noChannel =
            parameter.isVirtual || parameter.patchOffset == Parameter::noPatchOffset;
        record.parameters.push_back(
            {std::uint8_t(functionId), parameter.patchOffset, noChannel || functionId > 0xFF});
    }
    return record;
}

std::optional<FixtureModelDaliRecord> daliRecordAt(const FixtureModel& model, int daliIndex)
{
    if (daliIndex < 0 || std::size_t(daliIndex) >= model.elements().size())
        return std::nullopt;
    return FixtureModelDaliRecord::fromElement(model.elements()[std::size_t(daliIndex)]);
}
