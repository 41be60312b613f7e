// RGBData and lists of it as Qt meta-types ("RGBData", "std::vector<RGBData>"), so that colours
// travel in signals and QVariants between the colour widgets, the editors and their models.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <QMetaType>

#include <vector>

Q_DECLARE_METATYPE(RGBData)
Q_DECLARE_METATYPE(std::vector<RGBData>)

// Registers both names once; safe to call any number of times.
inline void registerRgbDataMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<RGBData>("RGBData");
        qRegisterMetaType<std::vector<RGBData>>("std::vector<RGBData>");
        return true;
    }();
    (void)registered;
}
