#include "model/programming/timeline_builder_operations.h"

namespace TimelineBuilder {

void Operations::addTimePoint(std::uint32_t time, bool secondClass)
{
    const std::uint32_t kind = secondClass ? SecondClassTimePoint : TimePoint;
    m_codes.insert((kind << 28) | (time & payloadMask));
}

void Operations::addElementFrameArray(std::uint32_t frameArrayId, std::uint32_t elementId)
{
    m_codes.insert((std::uint32_t(ElementFrameArray) << 28) | (frameArrayId << 16) | elementId);
}

void Operations::addTextSlot(std::uint32_t slot)
{
    m_codes.insert((std::uint32_t(TextSlot) << 28) | (slot & payloadMask));
}

void Operations::addFrameArrayCreated(std::uint32_t frameArrayId)
{
    m_codes.insert((std::uint32_t(FrameArrayCreated) << 28) | frameArrayId);
}

} // namespace TimelineBuilder
