// The images of an interface theme from an archive up to version 694, which stored them as
// image data: the two single images and the four numbered image tables. Kept in the load's
// `LegacyStreamedData` under the theme's object id; the theme itself keeps none of them.
#pragma once

#include "model/interface/shared_image_data.h"

#include <array>
#include <cstdint>
#include <map>

struct LegacyThemeImages
{
    using ImageTable = std::map<std::int32_t, SharedImageData>;

    SharedImageData image1;
    SharedImageData image2;
    std::array<ImageTable, 4> tables;
};
