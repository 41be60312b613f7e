// FramePixelLayout: which pixels an unfiltered frame-array file holds for the cells of a pixel
// matrix. A cell gets one pixel per distinct fixture model among its colour-capable elements,
// consecutive and in the order the models are first met, cell after cell in the matrix's order;
// each model's red, green and blue channel ranges say how a level becomes the stored byte. The
// frame-array writer fills a file in this layout and the controller filter reads it back.
#pragma once

#include "model/fixture_element.h"
#include "model/pixel_occupancy.h"

#include <cstdint>
#include <map>
#include <vector>

class FixtureModelElement;

class FramePixelLayout
{
public:
    // Fixture element ids from here on are foreign to a project and are passed over.
    static constexpr std::uint32_t elementIdLimit = FixtureElement::idCapacity;

    struct ModelColourRange
    {
        std::uint16_t redLow = 0;
        std::uint16_t redHigh = 0;
        std::uint16_t greenLow = 0;
        std::uint16_t greenHigh = 0;
        std::uint16_t blueLow = 0;
        std::uint16_t blueHigh = 0;
        // Bit 0 red, bit 1 green, bit 2 blue.
        std::uint8_t invertMask = 0;
    };
    struct CellPixels
    {
        std::uint32_t firstPixel = 0;
        std::vector<std::uint32_t> models;
    };

    // Lays the cells out afresh, loading every element with its fixture and model.
    void build(const PixelOccupancy::Cells& cells);
    // Gives cell `cell` a pixel for the model unless it has one, when the model is known or its
    // element definition mixes colour (capability bit 0 or 2).
    void registerPixel(std::size_t cell, std::uint32_t modelId,
                       const FixtureModelElement& definition);
    // The stored byte of a level 0..255 through a range: its low byte of
    // low + ((high - low) * a + 32768) >> 16, a = v * 65536 / 255, inverted 65536 - a.
    static std::uint8_t mapLevel(std::uint8_t level, std::uint16_t low, std::uint16_t high,
                                 bool inverted);

    std::map<std::uint32_t, ModelColourRange> modelColours;
    std::uint32_t pixelCount = 0;
    std::vector<CellPixels> cells;
};
