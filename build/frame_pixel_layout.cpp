#include "build/frame_pixel_layout.h"

#include "project/fixture_element_lookup.h"

#include "model/fixture_model_element.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/well_known_function.h"

#include <algorithm>

namespace {

// The capability bits that make an element colour-capable for the frames.
constexpr std::uint16_t frameColourFlags =
    FixtureModelElement::ColourMixing | FixtureModelElement::AddedVirtualParameter;

// The level range of a colour part: its parameter's default (preferred) range.
const ParamRange* colourRange(const FixtureModelElement& definition, std::uint32_t function)
{
    const Parameter* parameter = definition.parameter(function);
    return parameter ? parameter->defaultRange() : nullptr;
}

} // namespace

void FramePixelLayout::build(const PixelOccupancy::Cells& matrixCells)
{
    modelColours.clear();
    pixelCount = 0;
    cells.assign(matrixCells.size(), CellPixels());
    FixtureElementLookup lookup;
    std::size_t index = 0;
    for (const auto& [position, occupants] : matrixCells) {
        for (const PixelOccupant& occupant : occupants) {
            if (occupant.elementId >= elementIdLimit)
                continue;
            lookup.load(occupant.elementId);
            const FixtureModelElement* definition = lookup.modelElement();
            if (definition)
                registerPixel(index, lookup.model.id(), *definition);
        }
        ++index;
    }
}

void FramePixelLayout::registerPixel(std::size_t cell, std::uint32_t modelId,
                                     const FixtureModelElement& definition)
{
    if (cell >= cells.size())
        return;
    if (modelColours.count(modelId) == 0) {
        if ((definition.flags & 0xFF & frameColourFlags) == 0)
            return;
        ModelColourRange range;
        struct Part
        {
            std::uint32_t function;
            std::uint16_t* low;
            std::uint16_t* high;
            std::uint8_t invertBit;
        };
        const Part parts[] = {
            {FunctionCyan, &range.redLow, &range.redHigh, 0x01},
            {FunctionMagenta, &range.greenLow, &range.greenHigh, 0x02},
            {FunctionYellow, &range.blueLow, &range.blueHigh, 0x04},
        };
        for (const Part& part : parts) {
            if (const ParamRange* channel = colourRange(definition, part.function)) {
                *part.low = channel->from;
                *part.high = channel->to;
                if (channel->isInverted())
                    range.invertMask |= part.invertBit;
            }
        }
        modelColours.emplace(modelId, range);
    }
    CellPixels& pixels = cells[cell];
    if (pixels.models.empty())
        pixels.firstPixel = pixelCount;
    else if (std::find(pixels.models.begin(), pixels.models.end(), modelId) != pixels.models.end())
        return;
    ++pixelCount;
    pixels.models.push_back(modelId);
}

std::uint8_t FramePixelLayout::mapLevel(std::uint8_t level, std::uint16_t low, std::uint16_t high,
                                        bool inverted)
{
    std::int64_t a = std::int64_t(level) * 65536 / 255;
    if (inverted)
        a = 65536 - a;
    const std::int64_t out = low + (((std::int64_t(high) - low) * a + 32768) >> 16);
    return std::uint8_t(out & 0xFF);
}
