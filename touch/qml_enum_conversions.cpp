#include "touch/qml_enum_conversions.h"

namespace Touch {
namespace V1 {

namespace {

template <class E> int raw(E value)
{
    return int(value);
}

// The single bits 1, 2, 4, ... of a byte as ordinals 1, 2, 3, ...; 0 for no bit, several bits
// or a bit at or above `count`.
int ordinalOfBit(std::uint8_t bit, int count)
{
    for (int n = 0; n < count; ++n)
        if (bit == (1u << n))
            return n + 1;
    return 0;
}

std::uint8_t bitOfOrdinal(int ordinal, int count)
{
    return ordinal >= 1 && ordinal <= count ? std::uint8_t(1u << (ordinal - 1)) : 0;
}

} // namespace

Orientation toQml(Touch::Orientation value)
{
    switch (value) {
    case Touch::Orientation::Landscape:
        return Orientation::Landscape;
    case Touch::Orientation::Portrait:
        return Orientation::Portrait;
    default:
        return Orientation::Unspecified;
    }
}

Touch::Orientation fromQml(Orientation value)
{
    switch (value) {
    case Orientation::Landscape:
        return Touch::Orientation::Landscape;
    case Orientation::Portrait:
        return Touch::Orientation::Portrait;
    default:
        return Touch::Orientation::Unspecified;
    }
}

GraphicsQuality toQml(Touch::GraphicsQuality value)
{
    switch (value) {
    case Touch::GraphicsQuality::Low:
        return GraphicsQuality::Low;
    case Touch::GraphicsQuality::High:
        return GraphicsQuality::High;
    default:
        return GraphicsQuality::Unspecified;
    }
}

Touch::GraphicsQuality fromQml(GraphicsQuality value)
{
    return value == GraphicsQuality::High ? Touch::GraphicsQuality::High
                                          : Touch::GraphicsQuality::Low;
}

PageTemplateType toQml(Touch::PageTemplateType value)
{
    const int v = raw(value);
    if (v >= 0 && v <= 4)
        return PageTemplateType(v + 1);
    if (v >= 200 && v <= 204)
        return PageTemplateType(v - 194);
    return PageTemplateType::Invalid;
}

Touch::PageTemplateType fromQml(PageTemplateType value)
{
    const int v = raw(value);
    if (v >= 1 && v <= 5)
        return Touch::PageTemplateType(v - 1);
    if (v >= 6 && v <= 10)
        return Touch::PageTemplateType(v + 194);
    return Touch::PageTemplateType::Invalid;
}

PageTemplateOptionFlags toQml(Touch::PageTemplateOptionFlags value)
{
    return PageTemplateOptionFlags(int(value) & 3);
}

Touch::PageTemplateOptionFlags fromQml(PageTemplateOptionFlags value)
{
    return Touch::PageTemplateOptionFlags(int(value) & 3);
}

SceneState toQml(Touch::SceneState value)
{
    const int v = raw(value);
    return v >= 0 && v <= 4 ? SceneState(v + 1) : SceneState::Invalid;
}

Touch::SceneState fromQml(SceneState value)
{
    const int v = raw(value);
    return v >= 2 && v <= 5 ? Touch::SceneState(v - 1) : Touch::SceneState::Inactive;
}

WelcomePageZoneMode toQml(Touch::WelcomePageZoneMode value)
{
    const int v = raw(value);
    return v <= 5 ? WelcomePageZoneMode(v) : WelcomePageZoneMode::Nothing;
}

Touch::WelcomePageZoneMode fromQml(WelcomePageZoneMode value)
{
    const int v = raw(value);
    return v >= 0 && v <= 5 ? Touch::WelcomePageZoneMode(v) : Touch::WelcomePageZoneMode::Nothing;
}

TimeType toQml(Scheduling::TimeType value)
{
    return value == Scheduling::TimeType::Astronomical ? TimeType::Astronomical : TimeType::Time;
}

Scheduling::TimeType fromQml(TimeType value)
{
    switch (value) {
    case TimeType::Time:
        return Scheduling::TimeType::Time;
    case TimeType::Astronomical:
        return Scheduling::TimeType::Astronomical;
    default:
        return noTimeType;
    }
}

AstroType toQml(Scheduling::AstroType value)
{
    const int v = raw(value);
    return v <= 5 ? AstroType(v) : AstroType::Sunrise;
}

Scheduling::AstroType fromQml(AstroType value)
{
    return Scheduling::AstroType(std::uint8_t(value));
}

EventEndType toQml(Scheduling::EventEndType value)
{
    const int v = raw(value);
    return v <= 2 ? EventEndType(v + 1) : EventEndType::Invalid;
}

Scheduling::EventEndType fromQml(EventEndType value)
{
    const int v = raw(value);
    return v >= 2 && v <= 3 ? Scheduling::EventEndType(v - 1) : Scheduling::EventEndType::Duration;
}

RecurrenceType toQml(Scheduling::RecurrenceType value)
{
    const int v = raw(value);
    return v >= 1 && v <= 7 ? RecurrenceType(v) : RecurrenceType::None;
}

Scheduling::RecurrenceType fromQml(RecurrenceType value)
{
    const int v = raw(value);
    return v >= 0 && v <= 7 ? Scheduling::RecurrenceType(v) : Scheduling::RecurrenceType::None;
}

RecurrenceEndType toQml(Scheduling::RecurrenceEndType value)
{
    return RecurrenceEndType(raw(value));
}

Scheduling::RecurrenceEndType fromQml(RecurrenceEndType value)
{
    return Scheduling::RecurrenceEndType(std::uint8_t(value));
}

DayFlag toQml(std::uint8_t dayBit, Scheduling::DayFlags)
{
    return DayFlag(ordinalOfBit(dayBit, 7));
}

std::uint8_t fromQml(DayFlag value)
{
    return bitOfOrdinal(raw(value), 7);
}

WeekFlag toQml(std::uint8_t weekBit, Scheduling::WeekFlags)
{
    return WeekFlag(ordinalOfBit(weekBit, 5));
}

std::uint8_t fromQml(WeekFlag value)
{
    return bitOfOrdinal(raw(value), 5);
}

} // namespace V1
} // namespace Touch
