// PlayFixElement: the engine's state for one fixture element of the project. It owns one play
// parameter per function of the element's fixture model element and is the unit the engine
// refreshes every tick; it holds the intensity masters that scale the element, the virtual
// intensity scale and release hold its intensity parameter sets for the other channels, and the
// per-tick hue-level cache of hue-table fixtures.
#pragma once

#include "model/fixture_element.h"
#include "model/fixture_model.h"

#include "archive/const_object_ptr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct GroupFader;
class PlaybackEngine;
class PlayParamBase;

class PlayFixElement
{
public:
    // The model element's mixing flags as the engine reads them.
    enum Flag : std::uint16_t {
        VirtualRgb = 0x0004,
        ColourTemperatureMix = 0x0020,
        WhiteSubtractive = 0x0040,
        WhiteAdditive = 0x0080,
        InvertIntensity = 0x0100,
        HueSaturationBrightness = 0x0200,
        HasWhite = 0x0400,
        HasAmber = 0x0800,
        HueTables = 0x1000
    };
    static constexpr std::int32_t fullScale = 0x10000;

    PlayFixElement(PlaybackEngine& engine, Archive::ConstObjectPtr<FixtureElement> element);
    virtual ~PlayFixElement();
    PlayFixElement(const PlayFixElement&) = delete;
    PlayFixElement& operator=(const PlayFixElement&) = delete;

    PlaybackEngine& engine() const { return m_engine; }
    // The fixture element object's id, or -1 without an object.
    std::int32_t objectId() const;
    bool hasFlag(Flag flag) const { return (flags & flag) != 0; }

    // The value scaled by the product of the master levels and by the fixture's own scale.
    std::int32_t masterScale(std::int32_t value) const;
    // The value scaled by the virtual intensity (pulled towards the maximum with
    // InvertIntensity; unchanged with HueSaturationBrightness).
    std::int32_t scaleLevel(std::int32_t value, bool is16Bit) const;
    // The 8-bit emitter level of a hue-table function from the cyan, magenta and yellow mix;
    // computed at most once per refresh; 0 for a function without a table.
    std::uint8_t hueLevel(std::uint32_t functionId);

    Archive::ConstObjectPtr<FixtureElement> element;
    std::uint16_t elementIndex = 0;
    Archive::ConstObjectPtr<FixtureModel> model;
    std::map<std::uint32_t, std::unique_ptr<PlayParamBase>> params;
    PlayParamBase* intensityParam = nullptr;
    PlayParamBase* cyanParam = nullptr;
    PlayParamBase* magentaParam = nullptr;
    PlayParamBase* yellowParam = nullptr;
    std::int32_t intensityScale = fullScale;
    bool releaseHold = false;
    std::vector<GroupFader*> masters;
    std::int32_t fixtureScale = fullScale;
    std::uint16_t flags = 0;
    std::map<std::uint32_t, std::uint8_t> hueLevels;
    std::int32_t lumaWeights[3] = {19595, 38470, 7471};

private:
    void fillHueLevels();

    PlaybackEngine& m_engine;
};
