// PlayFixElement: the engine's state for one fixture element of the project. It owns one play
// parameter per function of the element's fixture model element and is the unit the engine
// refreshes every tick: the parameters compute their outputs, then the element derives the
// channels that follow others (intensity from colour, white, amber, hue/saturation/brightness
// and warm/cool white from the colour mix). It holds the intensity masters that scale the
// element, the virtual intensity scale and release hold its intensity parameter sets for the
// other channels, and the per-tick hue-level cache of hue-table fixtures; and it answers the
// plan view's question what a channel is doing.
//
// Engine thread only, except fillFeedback (the plan's thread, under the engine's change mutex).
#pragma once

#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"

#include "archive/const_object_ptr.h"

#include <boost/container/flat_map.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class Fixture;
class Parameter;
class PlaybackBase;
class PlaybackEngine;
class PlaybackPlacements;
class PlayParam;
class PlayParamBase;
struct GroupFader;
struct PlanFeedbackRecord;

class PlayFixElement
{
public:
    // The model element's mixing flags as the engine reads them.
    enum Flag : std::uint16_t {
        VirtualRgb = FixtureModelElement::AddedVirtualParameter,
        ColourTemperatureMix = FixtureModelElement::TunableWhite,
        WhiteSubtractive = FixtureModelElement::SubtractiveWhite,
        WhiteAdditive = FixtureModelElement::AdditiveWhite,
        InvertIntensity = FixtureModelElement::InvertIntensity,
        HueSaturationBrightness = FixtureModelElement::HueSaturationBrightness,
        HasWhite = FixtureModelElement::HasWhite,
        HasAmber = FixtureModelElement::HasAmber,
        HueTables = FixtureModelElement::HueTables
    };
    static constexpr std::int32_t fullScale = 0x10000;
    // Function ids read here.
    enum Function : std::uint32_t {
        Intensity = 0,
        Cyan = 1,
        Magenta = 2,
        Yellow = 3,
        ColourTemperature = 4,
        Amber = 5,
        White = 6,
        Pan = 8,
        Tilt = 9,
        Colour = 11,
        Colour2 = 13,
        Gobo = 15,
        Gobo2 = 19,
        WarmWhite = 23,
        CoolWhite = 24,
        Hue = 25,
        Saturation = 26,
        Brightness = 27
    };
    // In function order, in one contiguous array: every tick walks all of them, and looks find
    // theirs by function id.
    using ParamMap = boost::container::flat_map<std::uint32_t, std::unique_ptr<PlayParamBase>>;

    // Keeps the element object; setup reads its fixture and model.
    PlayFixElement(PlaybackEngine& engine, Archive::ConstObjectPtr<FixtureElement> element);
    virtual ~PlayFixElement();
    PlayFixElement(const PlayFixElement&) = delete;
    PlayFixElement& operator=(const PlayFixElement&) = delete;

    // Once per tick: every parameter in function order, then the derived channels; then the
    // outputs are published for the drivers.
    virtual void refresh();
    // The play parameter of one function (its channel record, the element's fixture).
    virtual std::unique_ptr<PlayParamBase>
    createParam(std::uint32_t functionId, const Parameter& info, const Fixture& fixture);

    // Loads fixture and model and creates the parameters of the model element.
    void setup();
    // After a change of the element, its fixture or its model: re-reads them and brings the
    // parameters in line with the model element, keeping the ones that stay.
    void update(Archive::ConstObjectPtr<FixtureElement> newElement);
    void setCurve(std::uint16_t curve);

    // The element-list operations of every parameter for one playback.
    void releasePlayback(PlaybackBase& playback, std::int32_t time, std::int32_t fade);
    void detachPlayback(PlaybackBase& playback);
    void removePlayback(PlaybackBase& playback);
    // Visits every parameter in function order as visit(function, parameter), for a change by
    // a playback that reads each parameter's list (a release, a removal, a mask completion):
    // where the engine's walk order holds (see setWalkAhead), the parameters that follow in it,
    // this element's and the next elements', are fetched ahead, and their lists' blocks. The
    // visit changes lists only, never the parameters.
    template <class Visit> void forEachParamFetchingAhead(Visit&& visit);

    // Intensity masters and group faders: added at the front unless present (counting the use),
    // removed, or all dropped.
    GroupFader* addMaster(GroupFader& master);
    void removeMaster(GroupFader& master);
    void clearMasters();

    // The value scaled by the product of the master levels and by the fixture's own scale.
    std::int32_t masterScale(std::int32_t value) const;
    // The value scaled by the virtual intensity (pulled towards the maximum with
    // InvertIntensity; unchanged with HueSaturationBrightness).
    std::int32_t scaleLevel(std::int32_t value, bool is16Bit) const;
    // The 8-bit emitter level of a hue-table function from the cyan, magenta and yellow mix;
    // computed at most once per refresh; 0 for a function without a table.
    std::uint8_t hueLevel(std::uint32_t functionId);
    // Whether the hue levels have been computed since the last refresh began.
    bool hasHueLevels() const { return m_hueLevelsComputed; }
    // Told by a parameter whose element list moved to a heap block (it keeps the block while it
    // lives): the refresh then fetches the lists' first elements ahead.
    void listMovedToHeap() { m_listsOnHeap = true; }
    // The engine's walk order of every parameter (its tick refreshes the elements one after
    // another), from this element's first parameter to the end, as it stood at the layout count
    // and the engine's element table generation given: the refresh fetches the parameters,
    // blocks and elements ahead of it through the following elements' parameters too, so that
    // the fetches run on across the elements. Null (or another layout count or generation)
    // fetches within the element only.
    void setWalkAhead(PlayParamBase* const* first, PlayParamBase* const* end, std::uint64_t layout,
                      std::uint64_t generation)
    {
        m_walkAhead = first;
        m_walkEnd = end;
        m_walkLayout = layout;
        m_walkGeneration = generation;
    }

    // The plan's view of one function: range name, percentage, type word, next slot.
    void fillFeedback(std::uint32_t functionId, PlanFeedbackRecord& record) const;

    PlaybackEngine& engine() const { return m_engine; }
    // The fixture element object's id, or -1 without an object.
    std::int32_t objectId() const;
    bool hasFlag(Flag flag) const { return (flags & flag) != 0; }
    // The distinct hue-table functions of the element's model, ascending.
    std::set<std::uint32_t> hueTableFunctions() const;
    PlayParamBase* param(std::uint32_t functionId) const;

    Archive::ConstObjectPtr<FixtureElement> element;
    std::uint16_t elementIndex = 0;
    Archive::ConstObjectPtr<FixtureModel> model;
    ParamMap params;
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
    // The placement lists of the playbacks that placed play elements here (PlaybackPlacements
    // keeps them).
    std::vector<PlaybackPlacements*> placedBy;

    // The element's description in its fixture model, or null.
    const FixtureModelElement* modelElement() const;

private:
    Archive::ConstObjectPtr<Fixture> loadFixtureAndModel();
    void addParam(std::uint32_t functionId, const Parameter& info, const Fixture& fixture);
    void bindQuickReferences();
    void bindPanAndTilt(const Fixture& fixture, bool setInversion);
    void checkHueSaturationBrightness();
    void mixHsv(std::uint32_t& h, std::uint32_t& s, std::uint32_t& v) const;
    void fillHueLevels();

    // Refresh without the publishing: the parameters, then the derived channels.
    void computeOutputs();
    // One parameter's refresh, inline in computeOutputs' loops.
    [[gnu::always_inline]] inline void refreshParam(PlayParamBase& param);
    // The parameters' refresh with their lists' heap blocks and first elements fetched ahead.
    [[gnu::noinline]] void refreshParamsFetchingAhead();
    // The same through the engine's walk order (setWalkAhead).
    void refreshParamsFetchingAcross();
    // The engine's walk order from this element's first parameter and the number of parameters
    // left in it, where it holds (the layout count and table generation it was made at are
    // today's); null elsewhere.
    PlayParamBase* const* walkFromHere(std::ptrdiff_t& left) const;
    // The fetches of forEachParamFetchingAhead ahead of the parameter at walk position at.
    static void fetchAheadFor(PlayParamBase* const* walk, std::ptrdiff_t left, std::ptrdiff_t at);
    // Copies every parameter's output to its slot of the output store, where the drivers read.
    void publishOutputs();
    // The derived channels of refresh.
    void doVirtualRGB(PlayParam& intensity);
    void followIntensityWithWhite(PlayParam& intensity, PlayParam& white);
    void deriveWhite(PlayParam& white);
    void deriveAmber(PlayParam& amber);
    void deriveHueSaturationBrightness();
    void mixColourTemperature();
    // A parameter of the element that no recorded DMX values drive, or null.
    PlayParam* derivable(std::uint32_t functionId) const;

    PlaybackEngine& m_engine;
    bool m_hueLevelsComputed = false;
    // Whether a parameter's element list lies in a heap block.
    bool m_listsOnHeap = false;
    std::vector<std::uint16_t*> m_outputSlots;
    std::uint64_t m_outputSlotsLayout = 0;
    PlayParamBase* const* m_walkAhead = nullptr;
    PlayParamBase* const* m_walkEnd = nullptr;
    std::uint64_t m_walkLayout = 0;
    std::uint64_t m_walkGeneration = 0;
};

template <class Visit> void PlayFixElement::forEachParamFetchingAhead(Visit&& visit)
{
    std::ptrdiff_t left = 0;
    PlayParamBase* const* const walk = walkFromHere(left);
    const auto first = params.begin();
    const std::ptrdiff_t count = std::ptrdiff_t(params.size());
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (walk != nullptr)
            fetchAheadFor(walk, left, i);
        visit(first[i].first, *first[i].second);
    }
}
