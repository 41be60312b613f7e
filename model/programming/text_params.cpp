#include "model/programming/text_params.h"

#include "model/programming/preset_colours.h"
#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    textRecordRegistrar(TextPresetType, &PresetParameterRecords::makeRecord<TextParams>);

} // namespace

void TextParams::read(InStream& in)
{
    if (in.version <= 102) {
        quint8 flag = 0;
        in >> flag;
        firstColour = legacyElementColour(in, 0);
        if (flag != 0) {
            secondColour = firstColour;
            firstColour.level = 0;
            firstColour.mask = std::uint8_t(firstColour.mask | RGBData::LevelBit);
        } else {
            secondColour.red = secondColour.green = secondColour.blue = 0;
            secondColour.level = 0;
            secondColour.mask =
                std::uint8_t(secondColour.mask | RGBData::RedBit | RGBData::GreenBit |
                             RGBData::BlueBit | RGBData::LevelBit);
        }
    } else {
        readColour(in, firstColour, 0);
        readColour(in, secondColour, 1);
    }
    period.read(in);
    in >> textSlot;
    Archive::readValue(in, text);
    Archive::readValue(in, properties);
}

void TextParams::write(OutStream& out) const
{
    out << firstColour << secondColour;
    period.write(out);
    out << quint16(textSlot);
    Archive::writeValue(out, text);
    Archive::writeValue(out, properties);
}

bool TextParams::operator==(const TextParams& other) const
{
    return firstColour == other.firstColour && secondColour == other.secondColour &&
           period == other.period && textSlot == other.textSlot && text == other.text &&
           properties == other.properties;
}

void TextParams::merge(const TextParams& other)
{
    mergeColour(firstColour, other.firstColour);
    mergeColour(secondColour, other.secondColour);
    period.mergeMixed(other.period);
    textSlot = mixed16;
    if (!text.isMixed() && text != other.text)
        text.setMixed();
    properties.mergeMixed(other.properties);
}

void TextParams::apply(const TextParams& merged)
{
    applyColour(firstColour, merged.firstColour);
    applyColour(secondColour, merged.secondColour);
    period.applyDefined(merged.period);
    applyField(textSlot, merged.textSlot, mixed16);
    if (!merged.text.isMixed() && merged.text != text)
        text = merged.text;
    properties.applyDefined(merged.properties);
}
