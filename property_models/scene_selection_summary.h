// What the scene property model condenses from the shown scenes (the edited scene, else the
// selected ones): one common-value cell per property, whether the off scene is among them and
// whether a timeline scene can be cropped to its content.
#pragma once

#include "programming/presets/common_value.h"

#include <QString>

#include <chrono>
#include <cstdint>

struct SceneSelectionSummary
{
    CommonValue<std::uint8_t> kind;
    bool hasOffScene = false;
    CommonValue<QString> name;
    CommonValue<bool> defaultName;
    // The off scene is left out.
    CommonValue<unsigned int> number;
    CommonValue<bool> visible;
    CommonValue<unsigned int> space;
    CommonValue<double> x;
    CommonValue<double> y;
    // From static, off and dynamic scenes.
    CommonValue<std::chrono::milliseconds> fadeTime;
    // From timeline scenes.
    CommonValue<std::chrono::milliseconds> length;
    bool croppable = false;
    // From static scenes.
    CommonValue<bool> recordable;
};
