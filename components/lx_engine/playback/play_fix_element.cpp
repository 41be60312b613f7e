#include "components/lx_engine/playback/play_fix_element.h"

#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/hue_table_play_param.h"
#include "components/lx_engine/playback/intensity_play_param.h"
#include "components/lx_engine/playback/other_colour_play_param.h"
#include "components/lx_engine/playback/output_store.h"
#include "components/lx_engine/playback/plan_feedback_record.h"
#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/play_param_walk.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/playback_placements.h"

#include "model/fixture.h"
#include "model/parameter.h"

#include "zelkor_core/colour_conversion.h"
#include "zelkor_core/logging.h"

#include <algorithm>

namespace {

constexpr std::int64_t unitFraction = 0x10000;

// The parameter's first value range; the channel's full range when it has none.
ParamRange firstRangeOf(const PlayParamBase& param)
{
    if (param.info != nullptr && !param.info->ranges.empty())
        return param.info->ranges.front();
    return ParamRange(0, std::uint16_t(param.maxValue()));
}

// The output the parameter sends (its source's) as a fraction of its first range.
std::int64_t outputPosition(const PlayParamBase* param)
{
    if (param == nullptr)
        return 0;
    const PlayParamBase& sent = param->source != nullptr ? *param->source : *param;
    return firstRangeOf(*param).fractionOf(sent.output);
}

std::uint16_t firstRangeValue(const PlayParamBase& param, std::int64_t fraction)
{
    return firstRangeOf(param).valueOf(
        std::uint32_t(std::clamp<std::int64_t>(fraction, 0, unitFraction)));
}

bool isWheelFunction(std::uint32_t functionId)
{
    return functionId == PlayFixElement::Colour || functionId == PlayFixElement::Colour2 ||
           functionId == PlayFixElement::Gobo || functionId == PlayFixElement::Gobo2;
}

} // namespace

PlayFixElement::PlayFixElement(PlaybackEngine& engine,
                               Archive::ConstObjectPtr<FixtureElement> fixtureElement)
    : element(std::move(fixtureElement)), m_engine(engine)
{
    if (element)
        elementIndex = element->elementIndex();
}

// The masters belong to the engine's fader table, which detaches them itself.
PlayFixElement::~PlayFixElement()
{
    PlaybackPlacements::forget(*this);
}

std::int32_t PlayFixElement::objectId() const
{
    return element ? std::int32_t(element->id) : -1;
}

PlayParamBase* PlayFixElement::param(std::uint32_t functionId) const
{
    // Most models number their first functions from 0 without a gap (intensity and the colour
    // functions the overrides and completions ask for): such a function sits at its own index.
    if (functionId < params.size()) {
        const auto at = params.nth(functionId);
        if (at->first == functionId)
            return at->second.get();
    }
    const auto it = params.find(functionId);
    return it != params.end() ? it->second.get() : nullptr;
}

const FixtureModelElement* PlayFixElement::modelElement() const
{
    if (!model || elementIndex >= model->elements().size())
        return nullptr;
    return &model->elements()[elementIndex];
}

Archive::ConstObjectPtr<Fixture> PlayFixElement::loadFixtureAndModel()
{
    PlayParamBase::countLayoutChange();
    auto fixture = element ? Archive::ConstObjectPtr<Fixture>::find(element->fixtureId())
                           : Archive::ConstObjectPtr<Fixture>();
    model = fixture ? Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId())
                    : Archive::ConstObjectPtr<FixtureModel>();
    const FixtureModelElement* definition = modelElement();
    flags = definition != nullptr ? definition->flags : 0;
    fixtureScale = fixture ? std::int32_t(fixture->maximumIntensity()) : fullScale;
    return fixture;
}

std::unique_ptr<PlayParamBase>
PlayFixElement::createParam(std::uint32_t functionId, const Parameter& info, const Fixture& fixture)
{
    const auto curve = std::uint16_t(fixture.getDimmerCurve());
    if (model && model->hasHueTable(functionId))
        return std::make_unique<HueTablePlayParam>(functionId, *this, info, curve, false);
    switch (functionId) {
    case Intensity:
        return std::make_unique<IntensityPlayParam>(functionId, *this, info, curve, false);
    case Amber:
    case White:
    case WarmWhite:
    case CoolWhite:
    case Hue:
    case Saturation:
    case Brightness:
        return std::make_unique<OtherColourPlayParam>(functionId, *this, info, curve, false);
    case Pan:
        return std::make_unique<PlayParam>(functionId, *this, info, curve, fixture.invertPan());
    case Tilt:
        return std::make_unique<PlayParam>(functionId, *this, info, curve, fixture.invertTilt());
    default:
        return std::make_unique<PlayParam>(functionId, *this, info, curve, false);
    }
}

void PlayFixElement::addParam(std::uint32_t functionId, const Parameter& info,
                              const Fixture& fixture)
{
    std::unique_ptr<PlayParamBase> created = createParam(functionId, info, fixture);
    // A function present twice keeps its first parameter.
    if (created && params.count(functionId) == 0) {
        created->owningElement = this;
        params.emplace(functionId, std::move(created));
    }
}

void PlayFixElement::bindQuickReferences()
{
    intensityParam = param(Intensity);
    cyanParam = param(Cyan);
    magentaParam = param(Magenta);
    yellowParam = param(Yellow);
}

void PlayFixElement::bindPanAndTilt(const Fixture& fixture, bool setInversion)
{
    auto* pan = dynamic_cast<PlayParam*>(param(Pan));
    auto* tilt = dynamic_cast<PlayParam*>(param(Tilt));
    if (pan == nullptr || tilt == nullptr)
        return;
    if (setInversion) {
        pan->setInverted(fixture.invertPan());
        tilt->setInverted(fixture.invertTilt());
    }
    // Swapped axes: each channel sends the other axis's output.
    pan->setSource(fixture.swapPanTilt() ? static_cast<PlayParamBase&>(*tilt) : *pan);
    tilt->setSource(fixture.swapPanTilt() ? static_cast<PlayParamBase&>(*pan) : *tilt);
}

// Hue, saturation and brightness follow the mix only when all three channels exist.
void PlayFixElement::checkHueSaturationBrightness()
{
    if (hasFlag(HueSaturationBrightness) &&
        (param(Hue) == nullptr || param(Saturation) == nullptr || param(Brightness) == nullptr))
        flags = std::uint16_t(flags & ~HueSaturationBrightness);
}

std::set<std::uint32_t> PlayFixElement::hueTableFunctions() const
{
    std::set<std::uint32_t> functions;
    if (model) {
        for (const HueTable& table : model->hueTables())
            functions.insert(table.functionNumber);
    }
    return functions;
}

void PlayFixElement::setup()
{
    const Archive::ConstObjectPtr<Fixture> fixture = loadFixtureAndModel();
    intensityParam = cyanParam = magentaParam = yellowParam = nullptr;
    params.clear();
    const FixtureModelElement* definition = modelElement();
    if (fixture && definition != nullptr) {
        for (const auto& [functionId, info] : definition->parameters)
            addParam(functionId, info, *fixture);
        bindPanAndTilt(*fixture, false);
    }
    bindQuickReferences();
    checkHueSaturationBrightness();
}

void PlayFixElement::update(Archive::ConstObjectPtr<FixtureElement> newElement)
{
    // The old model stays alive until every kept parameter reads the new channel record.
    const Archive::ConstObjectPtr<FixtureModel> oldModel = model;
    const Archive::ConstObjectPtr<FixtureElement> oldElement = element;
    element = std::move(newElement);
    elementIndex = element ? element->elementIndex() : 0;
    const Archive::ConstObjectPtr<Fixture> fixture = loadFixtureAndModel();
    const FixtureModelElement* definition = fixture ? modelElement() : nullptr;
    static const FixtureModelElement::ParameterMap noParameters;
    const FixtureModelElement::ParameterMap& wanted =
        definition != nullptr ? definition->parameters : noParameters;
    for (auto it = params.begin(); it != params.end();) {
        const auto kept = wanted.find(it->first);
        if (kept == wanted.end()) {
            it = params.erase(it);
            continue;
        }
        if (auto* playParam = dynamic_cast<PlayParam*>(it->second.get()))
            playParam->setInfo(kept->second);
        ++it;
    }
    if (fixture) {
        for (const auto& [functionId, info] : wanted) {
            if (params.count(functionId) == 0)
                addParam(functionId, info, *fixture);
        }
        bindPanAndTilt(*fixture, true);
    }
    bindQuickReferences();
    checkHueSaturationBrightness();
    // A renamed wheel slot changes the plan's text though no value changed.
    for (const std::uint32_t wheel : {Gobo, Gobo2, Colour, Colour2}) {
        auto* wheelParam = dynamic_cast<PlayParam*>(param(wheel));
        if (wheelParam == nullptr)
            continue;
        const auto before =
            oldElement ? oldElement->rangeNamesFor(wheel) : std::map<std::uint32_t, QString>();
        const auto after =
            element ? element->rangeNamesFor(wheel) : std::map<std::uint32_t, QString>();
        if (before != after)
            wheelParam->markDirty();
    }
}

void PlayFixElement::setCurve(std::uint16_t curve)
{
    for (auto& entry : params) {
        if (auto* playParam = dynamic_cast<PlayParam*>(entry.second.get()))
            playParam->setCurve(curve);
    }
}

void PlayFixElement::releasePlayback(PlaybackBase& playback, std::int32_t time, std::int32_t fade)
{
    forEachParamFetchingAhead([&](std::uint32_t, PlayParamBase& param) {
        param.releasePlayback(playback, time, fade);
    });
}

void PlayFixElement::detachPlayback(PlaybackBase& playback)
{
    for (auto& entry : params)
        entry.second->restackPlayback(playback);
}

void PlayFixElement::removePlayback(PlaybackBase& playback)
{
    forEachParamFetchingAhead([&playback](std::uint32_t, PlayParamBase& param) {
        param.removePlayback(playback);
    });
}

PlayParamBase* const* PlayFixElement::walkFromHere(std::ptrdiff_t& left) const
{
    if (m_walkAhead == nullptr || m_walkLayout != PlayParamBase::layoutCount() ||
        m_walkGeneration != m_engine.playFixElements().generation())
        return nullptr;
    left = m_walkEnd - m_walkAhead;
    return m_walkAhead;
}

void PlayFixElement::fetchAheadFor(PlayParamBase* const* walk, std::ptrdiff_t left,
                                   std::ptrdiff_t at)
{
    // Each parameter's first line 16 parameters ahead and its block 8 ahead, the block once the
    // parameter has mostly arrived.
    constexpr std::ptrdiff_t paramAhead = 16;
    constexpr std::ptrdiff_t blockAhead = 8;
    if (at + paramAhead < left)
        __builtin_prefetch(&walk[at + paramAhead]->elements, 1);
    if (at + blockAhead < left)
        walk[at + blockAhead]->elements.prefetchBlock();
}

GroupFader* PlayFixElement::addMaster(GroupFader& master)
{
    // Counted once per element, so that removeMaster balances it.
    if (std::find(masters.begin(), masters.end(), &master) == masters.end()) {
        masters.insert(masters.begin(), &master);
        ++master.users;
    }
    return &master;
}

void PlayFixElement::removeMaster(GroupFader& master)
{
    const auto it = std::find(masters.begin(), masters.end(), &master);
    if (it == masters.end())
        return;
    masters.erase(it);
    --master.users;
}

void PlayFixElement::clearMasters()
{
    for (GroupFader* master : masters)
        --master->users;
    masters.clear();
}

std::int32_t PlayFixElement::masterScale(std::int32_t value) const
{
    std::int64_t product = unitFraction;
    for (const GroupFader* master : masters)
        product = scaleFixed(product, master->current);
    return std::int32_t(scaleFixed(value, scaleFixed(product, fixtureScale)));
}

std::int32_t PlayFixElement::scaleLevel(std::int32_t value, bool is16Bit) const
{
    if (hasFlag(HueSaturationBrightness))
        return value;
    const std::int64_t scale = intensityScale;
    const std::int64_t scaled = scaleFixed(value, scale);
    if (!hasFlag(InvertIntensity))
        return std::int32_t(scaled);
    const std::int64_t max = is16Bit ? 0xFFFF : 0xFF;
    return std::int32_t(scaleFixed(max, unitFraction - scale) + scaled);
}

// The colour mix as hue, saturation and value: red, green and blue are 1 - cyan, magenta, yellow.
void PlayFixElement::mixHsv(std::uint32_t& h, std::uint32_t& s, std::uint32_t& v) const
{
    rgbToHsv16(std::uint32_t(unitFraction - outputPosition(cyanParam)),
               std::uint32_t(unitFraction - outputPosition(magentaParam)),
               std::uint32_t(unitFraction - outputPosition(yellowParam)), &h, &s, &v);
}

void PlayFixElement::fillHueLevels()
{
    m_hueLevelsComputed = true;
    hueLevels.clear();
    if (!model)
        return;
    std::uint32_t h = 0;
    std::uint32_t s = 0;
    std::uint32_t v = 0;
    mixHsv(h, s, v);
    if (h > 0xFFFF)
        h = 0;
    const std::uint32_t step = h / 32;
    const std::uint32_t within = h % 32;
    for (const HueTable& table : model->hueTables()) {
        const std::int64_t a = table.steps[step];
        const std::int64_t b = table.steps[(step + 1) % HueTable::stepCount];
        const std::int64_t x = (a * (32 - within) + b * within) >> 5;
        const std::int64_t saturated =
            (std::int64_t(s) * x + (unitFraction - s) * table.whiteLevel) >> 16;
        hueLevels[table.functionNumber] = std::uint8_t((std::int64_t(v) * saturated) >> 16);
    }
}

std::uint8_t PlayFixElement::hueLevel(std::uint32_t functionId)
{
    if (!m_hueLevelsComputed)
        fillHueLevels();
    const auto it = hueLevels.find(functionId);
    return it != hueLevels.end() ? it->second : 0;
}

PlayParam* PlayFixElement::derivable(std::uint32_t functionId) const
{
    PlayParamBase* found = param(functionId);
    if (found == nullptr || (found->ownerElement != nullptr && found->ownerElement->isDmxRecord()))
        return nullptr;
    return dynamic_cast<PlayParam*>(found);
}

void PlayFixElement::refresh()
{
    computeOutputs();
    publishOutputs();
}

void PlayFixElement::publishOutputs()
{
    // The slots' addresses, in function order beside the parameters, so that publishing reads
    // nothing of a parameter but its output; read again after any parameter was made, destroyed
    // or given another record.
    const std::uint64_t layout = PlayParamBase::layoutCount();
    if (layout != m_outputSlotsLayout || m_outputSlots.size() != params.size()) {
        m_outputSlots.clear();
        for (const auto& entry : params)
            m_outputSlots.push_back(OutputStore::slot(entry.second->outputSlot));
        m_outputSlotsLayout = layout;
    }
    std::uint16_t* const* slot = m_outputSlots.data();
    for (const auto& entry : params)
        **slot++ = entry.second->output;
}

inline void PlayFixElement::refreshParam(PlayParamBase& param)
{
    // Of exactly that class, as the test says: the virtual call would take the same steps.
    if (isOfExactClass<PlayParam>(param))
        static_cast<PlayParam&>(param).refreshInline(*this);
    else
        param.refresh(*this);
}

namespace {

// The heap block of the parameter's list, where the last walk went on past its first element
// (the walk marker lies elsewhere): the walk of this tick mostly does the same.
inline void prefetchBlockIfWalkedPast(const PlayParamBase& param)
{
    if (param.currentElement != param.elements.front().get())
        param.elements.prefetchBlock();
}

} // namespace

void PlayFixElement::refreshParamsFetchingAhead()
{
    if (m_walkAhead != nullptr && m_walkLayout == PlayParamBase::layoutCount() &&
        m_walkGeneration == m_engine.playFixElements().generation()) {
        refreshParamsFetchingAcross();
        return;
    }
    // Each list's first element is asked for four parameters ahead, and the heap block of the
    // entries after it eight ahead where the last walk went past the first element (mostly it
    // stops there, and fetching every block cost more than the walks that go on wait for theirs).
    constexpr std::size_t blockAhead = 8;
    constexpr std::size_t elementAhead = 4;
    const auto first = params.begin();
    const std::size_t count = params.size();
    const auto param = [&first](std::size_t i) -> const PlayParamBase& {
        return *first[std::ptrdiff_t(i)].second;
    };
    for (std::size_t i = 0; i < std::min(blockAhead, count); ++i)
        prefetchBlockIfWalkedPast(param(i));
    for (std::size_t i = 0; i < std::min(elementAhead, count); ++i)
        param(i).elements.prefetchFirst();
    bool onHeap = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + blockAhead < count)
            prefetchBlockIfWalkedPast(param(i + blockAhead));
        if (i + elementAhead < count)
            param(i + elementAhead).elements.prefetchFirst();
        PlayParamBase& param = *first[std::ptrdiff_t(i)].second;
        refreshParam(param);
        onHeap |= param.elements.onHeap();
    }
    // The parameters made again (a changed fixture or model) hold inline lists.
    m_listsOnHeap = onHeap;
}

void PlayFixElement::refreshParamsFetchingAcross()
{
    // As refreshParamsFetchingAhead, further ahead and through the parameters of the elements
    // that follow in the engine's walk: each parameter's first two lines 24 parameters ahead, its
    // block 12 ahead where the last walk went past the first element, and its first element 6
    // ahead, each step once the parameter has mostly arrived.
    constexpr std::ptrdiff_t paramAhead = 24;
    constexpr std::ptrdiff_t blockAhead = 12;
    constexpr std::ptrdiff_t elementAhead = 6;
    PlayParamBase* const* const walk = m_walkAhead;
    const std::ptrdiff_t left = m_walkEnd - walk;
    const auto first = params.begin();
    const std::size_t count = params.size();
    bool onHeap = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::ptrdiff_t at = std::ptrdiff_t(i);
        if (at + paramAhead < left) {
            const auto* line = reinterpret_cast<const char*>(walk[at + paramAhead]);
            __builtin_prefetch(line);
            __builtin_prefetch(line + 64);
        }
        if (at + blockAhead < left)
            prefetchBlockIfWalkedPast(*walk[at + blockAhead]);
        if (at + elementAhead < left)
            walk[at + elementAhead]->elements.prefetchFirst();
        PlayParamBase& param = *first[at].second;
        refreshParam(param);
        onHeap |= param.elements.onHeap();
    }
    m_listsOnHeap = onHeap;
}

void PlayFixElement::computeOutputs()
{
    releaseHold = false;
    hueLevels.clear();
    m_hueLevelsComputed = false;
    // Intensity (function 0) comes first, so its release state is known to the others.
    // A channel's elements lie where the pools had room when they were made, which after scene
    // changes follows nothing of the parameters' order: where lists have grown past two (under
    // the scenes of spaces) the walk would wait for each first element in turn, so they are
    // fetched ahead. Elsewhere the parameters' own order serves the processor's prefetch, and
    // the loop asks nothing more.
    if (m_listsOnHeap) {
        refreshParamsFetchingAhead();
    } else {
        for (auto& entry : params)
            refreshParam(*entry.second);
    }
    if (hasFlag(HueTables))
        return;
    auto* intensity = !hasFlag(VirtualRgb) || params.empty()
                          ? nullptr
                          : dynamic_cast<IntensityPlayParam*>(params.begin()->second.get());
    if (intensity != nullptr) {
        doVirtualRGB(*intensity);
        if (PlayParam* white = hasFlag(HasWhite) ? derivable(White) : nullptr)
            followIntensityWithWhite(*intensity, *white);
    } else if (PlayParam* white = hasFlag(HasWhite) ? derivable(White) : nullptr) {
        deriveWhite(*white);
    }
    if (PlayParam* amber = hasFlag(HasAmber) ? derivable(Amber) : nullptr)
        deriveAmber(*amber);
    if (hasFlag(HueSaturationBrightness))
        deriveHueSaturationBrightness();
    else if (hasFlag(ColourTemperatureMix))
        mixColourTemperature();
}

void PlayFixElement::doVirtualRGB(PlayParam& intensity)
{
    const bool wide = intensity.is16Bit();
    const std::int64_t max = wide ? 0xFFFF : 0xFF;
    PlayParamBase* const colours[3] = {cyanParam, magentaParam, yellowParam};
    std::int64_t mix[3] = {0, 0, 0};
    std::int64_t luminance = 0;
    for (int i = 0; i < 3; ++i) {
        const PlayParamBase* colour = colours[i];
        std::int64_t x = 0;
        if (colour != nullptr) {
            x = (colour->source != nullptr ? colour->source : colour)->output;
            // Widen or narrow the colour to the intensity's width.
            if (wide && !colour->is16Bit())
                x |= x << 8;
            else if (!wide && colour->is16Bit())
                x >>= 8;
        }
        mix[i] = x;
        luminance += scaleFixed(((max - x) * 65536) / max, lumaWeights[i]);
    }
    const std::int64_t before = intensity.output;
    const std::int64_t scaled = scaleFixed(luminance, before);
    intensity.output = std::uint16_t(intensity.applyCurve(*this, std::int32_t(scaled)));
    intensity.refreshFeedback(*this);
    if constexpr (PlayParam::traceEnabled)
        _gDebugTrace(0, "PlayParam::doVirtualRGB - %x,%x,%x -> %x * %x -> %x\n", unsigned(mix[0]),
                     unsigned(mix[1]), unsigned(mix[2]), unsigned(luminance), unsigned(before),
                     unsigned(intensity.output));
}

// The white channel follows the intensity: its position in the intensity's range.
void PlayFixElement::followIntensityWithWhite(PlayParam& intensity, PlayParam& white)
{
    white.output = firstRangeValue(white, outputPosition(&intensity));
}

void PlayFixElement::deriveWhite(PlayParam& white)
{
    if (cyanParam == nullptr || magentaParam == nullptr || yellowParam == nullptr)
        return;
    const std::int64_t c = outputPosition(cyanParam);
    const std::int64_t m = outputPosition(magentaParam);
    const std::int64_t y = outputPosition(yellowParam);
    const std::int64_t w = std::min({unitFraction - c, unitFraction - m, unitFraction - y});
    if (w <= 0) {
        white.output = 0;
    } else {
        white.output = firstRangeValue(white, w);
        // Except in additive mode the white is taken out of the colour mix.
        if (!hasFlag(WhiteAdditive)) {
            cyanParam->output = firstRangeValue(*cyanParam, c + w);
            magentaParam->output = firstRangeValue(*magentaParam, m + w);
            yellowParam->output = firstRangeValue(*yellowParam, y + w);
        }
    }
    if constexpr (PlayParam::traceEnabled)
        _gDebugTrace(0, "PlayParam::refresh - White %x\n", unsigned(white.output));
}

void PlayFixElement::deriveAmber(PlayParam& amber)
{
    if (cyanParam == nullptr || magentaParam == nullptr)
        return;
    std::int32_t level = std::min(cyanParam->output, magentaParam->output);
    if (!amber.is16Bit())
        level = std::min(level, 0xFF);
    amber.output = std::uint16_t(level);
    if constexpr (PlayParam::traceEnabled)
        _gDebugTrace(0, "PlayParam::refresh - Amber %x\n", unsigned(amber.output));
}

void PlayFixElement::deriveHueSaturationBrightness()
{
    PlayParamBase* hue = param(Hue);
    PlayParamBase* saturation = param(Saturation);
    PlayParamBase* brightness = param(Brightness);
    if (hue == nullptr || saturation == nullptr || brightness == nullptr)
        return;
    if (hue->ownerElement != nullptr && hue->ownerElement->isDmxRecord())
        return;
    std::uint32_t h = 0;
    std::uint32_t s = 0;
    std::uint32_t v = 0;
    mixHsv(h, s, v);
    if (intensityParam != nullptr && intensityParam->info != nullptr &&
        intensityParam->info->isVirtual)
        v = std::uint32_t(scaleFixed(v, intensityScale));
    // A hue of a full turn is red, as 0.
    if (h == 0x10000)
        h = 0;
    hue->output = firstRangeValue(*hue, h);
    saturation->output = firstRangeValue(*saturation, s);
    brightness->output = firstRangeValue(*brightness, v);
}

void PlayFixElement::mixColourTemperature()
{
    const PlayParamBase* temperature = param(ColourTemperature);
    if (temperature == nullptr)
        return;
    const std::int64_t g = outputPosition(temperature);
    auto* warmWhite = dynamic_cast<PlayParam*>(param(WarmWhite));
    auto* coolWhite = dynamic_cast<PlayParam*>(param(CoolWhite));
    PlayParam* warm = nullptr;
    PlayParam* cool = nullptr;
    PlayParam* middle = nullptr;
    std::int64_t level = 0;
    bool curves = true;
    if (hasFlag(HasWhite)) {
        auto* white = dynamic_cast<PlayParam*>(param(White));
        if (white == nullptr)
            return;
        level = white->output;
        if (warmWhite != nullptr && coolWhite != nullptr) {
            warm = warmWhite;
            cool = coolWhite;
            middle = white;
        } else {
            warm = warmWhite != nullptr ? warmWhite : white;
            cool = coolWhite != nullptr ? coolWhite : white;
        }
    } else {
        warm = warmWhite;
        cool = coolWhite;
        if (warm == nullptr || cool == nullptr)
            return;
        if (intensityParam != nullptr && intensityParam->info != nullptr &&
            intensityParam->info->isVirtual) {
            level = intensityParam->output;
        } else {
            // Full level of the warm channel's width, without curves.
            level = warm->maxValue();
            curves = false;
        }
    }
    if (warm == nullptr || cool == nullptr || warm == cool ||
        (warm->ownerElement != nullptr && warm->ownerElement->isDmxRecord()))
        return;
    std::int64_t f = 0;
    std::int64_t e = 0;
    if (middle != nullptr && !hasFlag(WhiteSubtractive)) {
        f = g < 0x8000 ? unitFraction - 2 * g : 0;
        e = g < 32769 ? 0 : 2 * g - unitFraction;
    } else if (middle == nullptr && hasFlag(WhiteAdditive)) {
        e = g;
        f = unitFraction - g;
    } else {
        f = g < 32769 ? unitFraction : 0x20000 - 2 * g;
        e = g < 0x8000 ? 2 * g : unitFraction;
    }
    const auto share = [&](PlayParam& channel, std::int64_t fraction) {
        const auto value = std::int32_t(scaleFixed(fraction, level));
        channel.output = std::uint16_t(curves ? channel.applyCurve(*this, value) : value);
    };
    share(*warm, f);
    share(*cool, e);
    if (middle != nullptr) {
        const std::int64_t t = g < 32769 ? 2 * g : 0x20000 - 2 * g;
        middle->output = std::uint16_t(hasFlag(WhiteAdditive) ? level : scaleFixed(level, t));
    }
}

namespace {

constexpr std::int32_t fullPercent = 100 * 65536;
// Range type bits of the wheel ranges that spin or index rather than sit between two slots.
constexpr std::uint16_t continuousWheelTypes = 0x1C;

// The position of a fraction p in a centred range, 0 to 0x10000 with the centre at 0x8000.
std::int64_t centredPosition(const ParamRange& range, std::int64_t p)
{
    const std::int64_t span = std::int64_t(range.to) - range.from;
    // A range of one value has nothing but its centre.
    if (span <= 0)
        return 0x8000;
    const std::int64_t k = ((span & ~std::int64_t(1)) * 0x8000) / span;
    const std::int64_t n = 0x20000 - 2 * k;
    return p > k ? 0x8000 + ((p - k) * 65536) / n : 0x8000 - ((k - p) * 65536) / n;
}

} // namespace

void PlayFixElement::fillFeedback(std::uint32_t functionId, PlanFeedbackRecord& record) const
{
    const FixtureModelElement* definition = modelElement();
    const Parameter* info = definition != nullptr ? definition->parameter(functionId) : nullptr;
    PlayParamBase* channel = param(functionId);
    if (info == nullptr || channel == nullptr) {
        record.text.clear();
        record.position = 0;
        record.rangeType = 0;
        record.nextText.clear();
        return;
    }
    PlayParamBase& source = channel->source != nullptr ? *channel->source : *channel;
    // The next change is reported again.
    source.notified = false;
    if (!source.feedbackEnabled) {
        record = PlanFeedbackRecord();
        record.position = PlanFeedbackRecord::noValue;
        return;
    }
    const std::uint16_t v = source.lastOutput;
    const std::int64_t max = channel->maxValue();
    const int index = info->rangeIndexFor(v, true);
    if (index < 0) {
        // No ranges: the value over the channel's full range.
        record.text.clear();
        record.nextText.clear();
        record.rangeType = 0;
        record.position = std::int32_t(std::min<std::int64_t>(v, max) * unitFraction / max * 100);
        return;
    }
    const auto& ranges = info->ranges;
    const ParamRange& range = ranges[std::size_t(index)];
    const std::int64_t p = range.fractionOf(v);
    record.text = range.displayName();
    record.nextText.clear();
    std::int64_t q = p;
    std::int64_t position = p * 100;
    if (range.hasFlag(ParamRange::Centred)) {
        q = centredPosition(range, p);
        position = q * 200 - fullPercent;
    }
    record.rangeType = range.mode.bits;
    if (range.hasFlag(ParamRange::NameMarker))
        position = fullPercent / 2;
    if (isWheelFunction(functionId)) {
        const auto slotName = [&](std::int64_t slot) {
            const auto count = std::int64_t(ranges.size());
            const auto wrapped = std::uint32_t(((slot % count) + count) % count);
            return element ? element->displayRangeName(functionId, wrapped)
                           : ranges[wrapped].displayName();
        };
        record.text = slotName(index);
        if (record.rangeType & continuousWheelTypes) {
            record.percent = range.from >= range.to ? 100 : std::int32_t((q * 100) >> 16);
        } else {
            // Between two slots: both names and the share of this one.
            if (range.hasFlag(ParamRange::Wraps)) {
                record.nextText = record.text;
                record.text = slotName(index - 1);
                position = fullPercent / 2 - position / 2;
            } else if (position == 0) {
                position = fullPercent;
            } else if (position < 0) {
                record.nextText = record.text;
                record.text = slotName(index - 1);
                position = -position / 2;
            } else {
                record.nextText = slotName(index + 1);
                position = fullPercent - position / 2;
            }
            record.percent = std::int32_t((std::int64_t(v) * 100 + max - 1) / max);
        }
    }
    record.position = std::int32_t(position);
}
