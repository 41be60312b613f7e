// The conversions that preset templates share when they exchange property values with the
// editors: reading a QVariant as the alternative's type (a number, time or colour read always
// gives a value: one that does not convert, an invalid QVariant included, gives 0 or the default
// black RGBData, which the template then limits like any other value; a boolean read gives
// nothing for a value that does not convert, and the set is ignored; non-finite or out-of-range
// numbers are limited, never undefined), limiting to a range, and the stored forms of angles,
// speeds and fade fractions.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace PresetTemplates {

// max(low, min(value, high)).
template <class T> constexpr T limitedTo(T value, T low, T high)
{
    return value < low ? low : (high < value ? high : value);
}

// As QVariant::toUInt: doubles rounded, negative numbers wrapping round to the top of the range,
// text only as an unsigned whole number (else 0). Numbers outside -2^31..2^32-1 and infinities
// are limited to that range first; NaN, and a value that does not convert, read 0.
std::optional<std::uint32_t> unsignedFromVariant(const QVariant& value);
// As QVariant::toDouble; NaN, and a value that does not convert, read 0.
std::optional<double> doubleFromVariant(const QVariant& value);
std::optional<bool> boolFromVariant(const QVariant& value);
// The count of a std::chrono::milliseconds, else the value converted to a whole number (0 when
// it does not convert).
std::optional<std::int64_t> millisecondsFromVariant(const QVariant& value);
// An RGBData, all six bytes; the default RGBData (black, level 255, temperature 128, only level
// and temperature set) for a value that does not convert.
std::optional<RGBData> colourFromVariant(const QVariant& value);
QVariant colourVariant(const RGBData& colour);

// trunc(x) limited to the range of the stored field; NaN is 0.
std::uint32_t truncatedUnsigned(double number);
std::int32_t truncatedSigned(double number);
std::uint16_t truncatedUnsigned16(double number);

// The angle shown and the contour angle stored map onto each other by (450 - x) mod 360.
std::uint32_t mirroredAngle(std::int64_t degrees);

// A speed s (limited to 0.02..1) as the period trunc(a - 100000 s), and back.
std::uint32_t periodForSpeed(double speed, double a);
double speedForPeriod(std::uint32_t period, double a);

// The whole milliseconds of one step of n: periodOrCount div n, 0 when periodOrCount < n.
std::uint32_t stepTime(std::uint32_t periodOrCount, std::size_t n);
// trunc(fraction x step), the fraction limited to 0..1.
std::int32_t fadeTimeForFraction(double fraction, std::uint32_t step);
// fadeTime / (periodOrCount / n) in double arithmetic; 0 when that step is 0.
double fadeFractionOf(std::int32_t fadeTime, std::uint32_t periodOrCount, std::size_t n);

} // namespace PresetTemplates
