// What starts a time-of-day tag: a sun event, or a fixed time of day (2). Stored as one byte;
// the display names are translated in the context "AstronomicalEvent".
#pragma once

#include <QString>

#include <cstdint>

enum class AstronomicalEvent : std::uint8_t {
    Sunrise = 0,
    Sunset = 1,
    FixedTime = 2,
    CivilDawn = 3,
    CivilDusk = 4,
    NauticalDawn = 5,
    NauticalDusk = 6
};

// The display name of an event; empty for a value outside the list.
QString astronomicalEventName(AstronomicalEvent event);
