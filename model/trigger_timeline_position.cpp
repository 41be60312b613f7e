#include "model/trigger_timeline_position.h"

namespace {

TriggerTimelinePosition makePosition(std::uint8_t kind, std::int16_t variable, std::int32_t value)
{
    TriggerTimelinePosition position;
    position.positionKind = kind;
    position.positionVariable = variable;
    position.positionValue = value;
    return position;
}

} // namespace

TriggerTimelinePosition TriggerTimelinePosition::time(std::int32_t hundredths)
{
    return makePosition(timeKind, noVariable, hundredths);
}

TriggerTimelinePosition TriggerTimelinePosition::timeFromVariable(std::int16_t variable)
{
    return makePosition(timeKind, variable, timePlaceholder);
}

TriggerTimelinePosition TriggerTimelinePosition::relative(std::int32_t fraction)
{
    return makePosition(relativeKind, noVariable, fraction);
}

TriggerTimelinePosition TriggerTimelinePosition::relativeFromVariable(std::int16_t variable)
{
    return makePosition(relativeKind, variable, relativePlaceholder);
}

TriggerTimelinePosition TriggerTimelinePosition::flag(std::int32_t flagId)
{
    return makePosition(flagKind, noVariable, flagId);
}

std::int32_t TriggerTimelinePosition::fixedTime() const
{
    return positionKind == timeKind && !hasVariable() ? positionValue : timePlaceholder;
}

std::int32_t TriggerTimelinePosition::fixedRelative() const
{
    return positionKind == relativeKind && !hasVariable() ? positionValue : relativePlaceholder;
}

bool TriggerTimelinePosition::operator==(const TriggerTimelinePosition& other) const
{
    if (positionKind != other.positionKind)
        return false;
    if (hasVariable() || other.hasVariable())
        return positionVariable == other.positionVariable;
    return positionKind <= flagKind && positionValue == other.positionValue;
}
