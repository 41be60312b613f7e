#include "programming/presets/property_values.h"

#include "programming/presets/preset_meta_types.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool holdsFloatingPoint(const QVariant& value)
{
    const int type = value.userType();
    return type == QMetaType::Double || type == QMetaType::Float;
}

// A finite double limited to the range of T and truncated; NaN is 0.
template <class T> T truncatedInto(double number)
{
    if (std::isnan(number))
        return 0;
    const double low = double(std::numeric_limits<T>::min());
    const double high = double(std::numeric_limits<T>::max());
    if (number <= low)
        return std::numeric_limits<T>::min();
    if (number >= high)
        return std::numeric_limits<T>::max();
    return T(number);
}

bool holdsUnsignedWide(const QVariant& value)
{
    const int type = value.userType();
    return type == QMetaType::ULongLong || type == QMetaType::ULong;
}

// A whole number as QVariant::toUInt gives it (modulo 2^32, so -1 reads 0xFFFFFFFF), limited
// first to -2^31..2^32-1 so that no higher bits are cut off.
std::uint32_t wrappedUnsignedNumber(qlonglong number)
{
    return std::uint32_t(PresetTemplates::limitedTo<qlonglong>(number, INT32_MIN, 0xFFFFFFFFll));
}

// A double rounded as QVariant::toUInt rounds it, limited the same way; NaN is 0.
std::uint32_t roundedUnsignedNumber(double number)
{
    if (std::isnan(number))
        return 0;
    return wrappedUnsignedNumber(
        qRound64(PresetTemplates::limitedTo(number, double(INT32_MIN), 4294967295.0)));
}

} // namespace

namespace PresetTemplates {

std::optional<std::uint32_t> unsignedFromVariant(const QVariant& value)
{
    if (!value.isValid())
        return 0u;
    if (holdsFloatingPoint(value))
        return roundedUnsignedNumber(value.toDouble());
    if (holdsUnsignedWide(value))
        return std::uint32_t(std::min<qulonglong>(value.toULongLong(), 0xFFFFFFFFull));
    switch (value.userType()) {
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
        return wrappedUnsignedNumber(value.toLongLong());
    default:
        break;
    }
    if (!value.canConvert<uint>())
        return 0u;
    if (value.userType() == QMetaType::QString || value.userType() == QMetaType::QByteArray) {
        // Text: an unsigned whole number; anything else is 0.
        bool ok = false;
        const qulonglong number = value.toULongLong(&ok);
        return ok ? std::uint32_t(std::min<qulonglong>(number, 0xFFFFFFFFull)) : 0u;
    }
    return value.toUInt();
}

std::optional<double> doubleFromVariant(const QVariant& value)
{
    if (!value.isValid() || !value.canConvert<double>())
        return 0.0;
    const double number = value.toDouble();
    return std::isnan(number) ? 0.0 : number;
}

std::optional<bool> boolFromVariant(const QVariant& value)
{
    if (!value.isValid() || !value.canConvert<bool>())
        return std::nullopt;
    if (holdsFloatingPoint(value)) {
        const double number = value.toDouble();
        return !std::isnan(number) && number != 0.0;
    }
    return value.toBool();
}

std::optional<std::int64_t> millisecondsFromVariant(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    if (value.userType() == qMetaTypeId<std::chrono::milliseconds>())
        return std::int64_t(value.value<std::chrono::milliseconds>().count());
    if (holdsFloatingPoint(value))
        return truncatedInto<std::int64_t>(value.toDouble());
    if (holdsUnsignedWide(value))
        return std::int64_t(std::min<qulonglong>(value.toULongLong(), qulonglong(LLONG_MAX)));
    if (!value.canConvert<qlonglong>())
        return 0;
    if (value.userType() == QMetaType::QString || value.userType() == QMetaType::QByteArray) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? truncatedInto<std::int64_t>(number) : 0;
    }
    return std::int64_t(value.toLongLong());
}

std::optional<RGBData> colourFromVariant(const QVariant& value)
{
    // A value that does not convert gives the default RGBData: black, level 255, temperature
    // 128, only level and temperature marked set.
    if (value.userType() != qMetaTypeId<RGBData>() && !value.canConvert<RGBData>())
        return RGBData();
    return value.value<RGBData>();
}

QVariant colourVariant(const RGBData& colour)
{
    return QVariant::fromValue(colour);
}

std::uint32_t truncatedUnsigned(double number)
{
    return truncatedInto<std::uint32_t>(number);
}

std::int32_t truncatedSigned(double number)
{
    return truncatedInto<std::int32_t>(number);
}

std::uint16_t truncatedUnsigned16(double number)
{
    return truncatedInto<std::uint16_t>(number);
}

std::uint32_t mirroredAngle(std::int64_t degrees)
{
    // Reduced to one turn first, so that no angle overflows.
    const std::int64_t turned = (450 - degrees % 360) % 360;
    return std::uint32_t(turned < 0 ? turned + 360 : turned);
}

std::uint32_t periodForSpeed(double speed, double a)
{
    const double s = limitedTo(std::isnan(speed) ? 0.0 : speed, 0.02, 1.0);
    return truncatedInto<std::uint32_t>(std::trunc(a - 100000.0 * s));
}

double speedForPeriod(std::uint32_t period, double a)
{
    return (a - double(period)) / 100000.0;
}

std::uint32_t stepTime(std::uint32_t periodOrCount, std::size_t n)
{
    if (n == 0 || periodOrCount < n)
        return 0;
    return std::uint32_t(periodOrCount / n);
}

std::int32_t fadeTimeForFraction(double fraction, std::uint32_t step)
{
    const double f = limitedTo(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    return truncatedInto<std::int32_t>(std::trunc(f * double(step)));
}

double fadeFractionOf(std::int32_t fadeTime, std::uint32_t periodOrCount, std::size_t n)
{
    if (n == 0 || periodOrCount == 0)
        return 0.0;
    return double(fadeTime) / (double(periodOrCount) / double(n));
}

} // namespace PresetTemplates
