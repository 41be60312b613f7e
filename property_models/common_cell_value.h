// How the property models read their summary cells and build flags: a Common cell as its value
// in a QVariant, None and Mixed as an invalid one; Visible and Enabled from two conditions.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include "programming/presets/common_value.h"

#include <QVariant>

template <class T> QVariant commonCellValue(const CommonValue<T>& cell)
{
    return cell.hasValue() ? QVariant::fromValue(cell.value()) : QVariant();
}

inline AbstractPropertyModel::Flags visibleEnabledFlags(bool visible, bool enabled)
{
    AbstractPropertyModel::Flags flags;
    if (visible)
        flags |= AbstractPropertyModel::Visible;
    if (enabled)
        flags |= AbstractPropertyModel::Enabled;
    return flags;
}
