#include "zelkor_widgets/colour_value.h"

QColor qColourOf(const RGBData& colour)
{
    constexpr std::uint8_t needed =
        RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit | RGBData::LevelBit;
    if ((colour.mask & needed) != needed)
        return QColor();
    return QColor(colour.red, colour.green, colour.blue, colour.level);
}
