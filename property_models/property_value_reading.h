// How the selection models read the values their editors hand them and how they give the cached
// cells back: finite numbers only, colours only when they convert, enumerations only within
// their range, and a cell's value only while every selected object agrees. Used by the space,
// group, media clip and scene property models.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include "programming/presets/common_value.h"

#include "zelkor_core/chrono_meta_type.h"

#include <QColor>
#include <QVariant>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

namespace PropertyValueReading {

// A finite number; nothing for values that are no number, NaN or infinite.
inline std::optional<double> finiteNumber(const QVariant& value)
{
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A whole number within [lowest, highest], truncated toward zero; nothing outside.
inline std::optional<std::int64_t> wholeNumber(const QVariant& value, std::int64_t lowest,
                                               std::int64_t highest)
{
    const std::optional<double> number = finiteNumber(value);
    if (!number || *number < double(lowest) || *number >= double(highest) + 1.0)
        return std::nullopt;
    return std::int64_t(std::trunc(*number));
}

// A colour carried as itself or as a text Qt reads as one; nothing for anything else, so that a
// typing error never becomes opaque black.
inline std::optional<QColor> colourValue(const QVariant& value)
{
    const QColor colour = value.userType() == QMetaType::QColor ? value.value<QColor>()
                          : value.canConvert<QColor>()          ? value.value<QColor>()
                                                                : QColor();
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

// An enumeration carried as itself or as a number below its count.
template <class Enum> std::optional<Enum> enumerationValue(const QVariant& value, int count)
{
    if (value.userType() == qMetaTypeId<Enum>())
        return value.value<Enum>();
    const std::optional<std::int64_t> number = wholeNumber(value, 0, count - 1);
    if (!number)
        return std::nullopt;
    return Enum(*number);
}

// A duration carried as milliseconds or as a number of them, from 0 to 2^31 - 1 ms (the
// timelines store 32-bit lengths); nothing for negative, unconvertible or larger values.
inline std::optional<std::chrono::milliseconds> durationValue(const QVariant& value)
{
    constexpr std::int64_t longest = 0x7FFFFFFF;
    if (value.userType() == qMetaTypeId<std::chrono::milliseconds>()) {
        const auto time = value.value<std::chrono::milliseconds>();
        if (time.count() < 0 || time.count() > longest)
            return std::nullopt;
        return time;
    }
    const std::optional<std::int64_t> number = wholeNumber(value, 0, longest);
    if (!number)
        return std::nullopt;
    return std::chrono::milliseconds(*number);
}

template <class T> QVariant cellValue(const CommonValue<T>& cell)
{
    return cell.hasValue() ? QVariant::fromValue(cell.value()) : QVariant();
}

inline AbstractPropertyModel::Flags visibleEnabled(bool visible, bool enabled)
{
    AbstractPropertyModel::Flags flags;
    if (visible)
        flags |= AbstractPropertyModel::Visible;
    if (enabled)
        flags |= AbstractPropertyModel::Enabled;
    return flags;
}

// The placeholder mark of a name whose default-name cell holds true.
inline AbstractPropertyModel::Flags withPlaceholder(AbstractPropertyModel::Flags flags,
                                                    const CommonValue<bool>& defaultName)
{
    if (defaultName.hasValue() && defaultName.value())
        flags |= AbstractPropertyModel::Placeholder;
    return flags;
}

// Stores next into stored when they differ; true when it did.
template <class T> bool storeChanged(T& stored, const T& next)
{
    if (stored == next)
        return false;
    stored = next;
    return true;
}

} // namespace PropertyValueReading
