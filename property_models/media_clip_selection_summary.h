// What the media clip property model condenses from the selected clips: the common name and
// the facts of one clip's media file (the highest selected clip whose record is known).
#pragma once

#include "programming/presets/common_value.h"

#include <QString>

#include <chrono>

struct MediaClipSelectionSummary
{
    CommonValue<QString> name;
    CommonValue<bool> defaultName;
    CommonValue<QString> format;
    CommonValue<QString> resolution;
    CommonValue<std::chrono::milliseconds> duration;
    CommonValue<double> frameRate;
    CommonValue<double> bitRate;
};
