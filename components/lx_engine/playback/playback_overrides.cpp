// Fixed override values and DALI targets of PlaybackBase: fixed-level LTP elements on a fixture
// element's intensity, colour and colour-temperature parameters, and DALI elements through the
// play element factory.
#include "components/lx_engine/playback/abstract_play_element_factory.h"
#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/completion_level_el.h"
#include "components/lx_engine/playback/dali_play_el.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/override_data.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/dali_el.h"
#include "model/parameter.h"
#include "protocols/dali_fade_times.h"

#include <new>
#include <set>

namespace {

constexpr std::int32_t overrideHoldCode = -2;
constexpr std::int32_t overrideDefaultCode = -3;
constexpr std::int32_t overrideFullFraction = 0x10000;

// The fade and path of the list forms: 0x7fffffff is no fade, -1 no path.
std::int32_t listFade(const UserApi::OverrideData& values)
{
    return values.fade == PlaybackBase::ownFade ? 0 : values.fade;
}

std::int32_t listPath(const UserApi::OverrideData& values)
{
    return values.crossfadePath == -1 ? 0 : values.crossfadePath;
}

} // namespace

void PlaybackBase::setOverride(std::int32_t fixtureElementId, std::int32_t fade, std::int32_t path,
                               const UserApi::OverrideData& given, UserApi::OverrideData* snapshot,
                               std::uint32_t clearFunctions, bool inCompletion)
{
    const auto clear = [clearFunctions](std::uint32_t function) {
        return ((clearFunctions >> function) & 1u) != 0;
    };
    PlayFixElement* fixture = m_engine.playFixElement(fixtureElementId);
    if (!fixture)
        return;
    // The snapshot may be the values record itself.
    const UserApi::OverrideData values = given;
    IntensityChange change = IntensityChange::LevelToLevel;

    if (PlayParamBase* intensity = fixture->param(PlayFixElement::Intensity)) {
        const std::int32_t a = values.intensity;
        const bool fromDark = intensity->output == 0 && runningEffectTable(*intensity) == 0;
        std::int32_t partFade = fade;
        std::int32_t partPath = path;
        std::uint16_t level = 0;
        bool apply = true;
        if (a == 0) {
            level = defaultRangeValue(*intensity, 0);
            change = IntensityChange::DownToDark;
        } else if (a == overrideHoldCode) {
            level = intensity->output;
            partFade = partPath = 0;
            if (snapshot)
                snapshot->intensity = defaultRangeFraction(*intensity, level);
        } else if (a == overrideDefaultCode) {
            level = intensity->info ? intensity->info->defaultValue : 0;
            change = level == 0 ? IntensityChange::DownToDark
                     : fromDark ? IntensityChange::UpFromDark
                                : IntensityChange::LevelToLevel;
        } else if (a > 0) {
            level = defaultRangeValue(*intensity, a);
            change = fromDark ? IntensityChange::UpFromDark : IntensityChange::LevelToLevel;
        } else {
            // -1, and any other negative code, leaves the intensity alone.
            apply = false;
        }
        if (apply)
            addLevelElement(level, partFade, partPath, change, *fixture, *intensity,
                            clear(PlayFixElement::Intensity), inCompletion);
    }

    // Colour is held subtractively: the parameters of functions 1 to 3 hold 0x10000 - red,
    // green and blue; colour temperature is held as it is.
    struct Part
    {
        std::uint32_t function;
        std::int32_t value;
        std::int32_t* snapshotField;
        bool complemented;
    };
    const Part parts[] = {
        {PlayFixElement::Cyan, values.red, snapshot ? &snapshot->red : nullptr, true},
        {PlayFixElement::Magenta, values.green, snapshot ? &snapshot->green : nullptr, true},
        {PlayFixElement::Yellow, values.blue, snapshot ? &snapshot->blue : nullptr, true},
        {PlayFixElement::ColourTemperature, values.temperature,
         snapshot ? &snapshot->temperature : nullptr, false}};
    for (const Part& part : parts) {
        PlayParamBase* param = fixture->param(part.function);
        const std::int32_t a = part.value;
        if (!param || (a < 0 && a != overrideHoldCode && a != overrideDefaultCode))
            continue;
        std::int32_t partFade = fade;
        std::int32_t partPath = path;
        std::uint16_t level = 0;
        if (a == overrideDefaultCode) {
            level = param->info ? param->info->defaultValue : 0;
        } else if (a == overrideHoldCode) {
            level = param->output;
            partFade = partPath = 0;
            if (part.snapshotField) {
                const std::int32_t fraction = defaultRangeFraction(*param, level);
                *part.snapshotField =
                    part.complemented ? overrideFullFraction - fraction : fraction;
            }
        } else {
            level = defaultRangeValue(*param, part.complemented ? overrideFullFraction - a : a);
        }
        addLevelElement(level, partFade, partPath, change, *fixture, *param, clear(part.function),
                        inCompletion);
    }

    if (fixture->hasFlag(PlayFixElement::HueTables) && fixture->model) {
        for (const std::uint32_t function : fixture->hueTableFunctions()) {
            if (PlayParamBase* param = fixture->param(function))
                addLevelElement(0, fade, path, change, *fixture, *param, false, inCompletion);
        }
    }
}

void PlaybackBase::completeColour(PlayFixElement& fixture, std::int32_t fade,
                                  const ColourCompletion& parts)
{
    IntensityChange change = IntensityChange::LevelToLevel;
    const auto complete = [&](std::uint32_t function) {
        PlayParamBase& param = *parts.params[function];
        const std::uint16_t level = param.info ? param.info->defaultValue : 0;
        if (function == PlayFixElement::Intensity) {
            const bool fromDark = param.output == 0 && runningEffectTable(param) == 0;
            change = level == 0 ? IntensityChange::DownToDark
                     : fromDark ? IntensityChange::UpFromDark
                                : IntensityChange::LevelToLevel;
        }
        if (((parts.clear >> function) & 1u) != 0) {
            if (const PlayParam* playParam = param.asPlayParam())
                param.addToClearListAt(
                    parts.places[function],
                    makeCompletionElement(level, fade, 0, change, fixture, *playParam));
        } else {
            addLevelElement(level, fade, 0, change, fixture, param, false, true);
        }
    };
    // setOverride's order: the intensity (whose start kind the colour parts take), then cyan,
    // magenta, yellow and colour temperature.
    const std::uint32_t completed = parts.absent | parts.clear;
    for (std::uint32_t function = PlayFixElement::Intensity;
         function <= PlayFixElement::ColourTemperature; ++function) {
        if (((completed >> function) & 1u) != 0)
            complete(function);
    }
}

void PlaybackBase::setOverrides(const std::vector<std::int32_t>& fixtureElementIds,
                                UserApi::OverrideData values)
{
    const std::int32_t fade = listFade(values);
    const std::int32_t path = listPath(values);
    bool first = true;
    for (const std::int32_t id : fixtureElementIds) {
        // The first element's held outputs replace the -2 values for all that follow.
        setOverride(id, fade, path, values, first ? &values : nullptr);
        first = false;
    }
}

void PlaybackBase::setOverridesInSet(const bitvector& fixtureElements,
                                     const UserApi::OverrideData& values)
{
    const std::int32_t fade = listFade(values);
    const std::int32_t path = listPath(values);
    for (const std::size_t id : Zelkor::setBitIds(fixtureElements))
        setOverride(std::int32_t(id), fade, path, values, nullptr);
}

void PlaybackBase::setOverridesInList(const std::vector<std::int32_t>& fixtureElementIds,
                                      const bitvector& fixtureElements,
                                      const UserApi::OverrideData& values)
{
    const std::int32_t fade = listFade(values);
    const std::int32_t path = listPath(values);
    for (const std::int32_t id : fixtureElementIds) {
        if (id >= 0 && Zelkor::testBit(fixtureElements, std::size_t(id)))
            setOverride(id, fade, path, values, nullptr);
    }
}

namespace {

// A level element of class El, from its pool or the playback's completion storage.
template <class El>
std::unique_ptr<PlayEl> makeFixedLevel(PlaybackBase& playback, void* storage,
                                       const PlayParam& param, std::uint16_t level,
                                       std::int32_t fade, std::int32_t path, IntensityChange change,
                                       PlayFixElement& fixture)
{
    constexpr std::uint32_t fixedLevelId = 0xFFFFFFFF;
    std::unique_ptr<El> element(storage != nullptr
                                    ? ::new (storage) El(playback, fixedLevelId, &playback.fxTimer)
                                    : new El(playback, fixedLevelId, &playback.fxTimer));
    element->initialise(param, level, playback.position, fade, std::uint32_t(path), change,
                        &fixture);
    return element;
}

} // namespace

std::unique_ptr<PlayEl> PlaybackBase::makeLevelElement(std::uint16_t level, std::int32_t fade,
                                                       std::int32_t path, IntensityChange change,
                                                       PlayFixElement& fixture,
                                                       PlayParamBase& param, bool inCompletion)
{
    // The parameter's own answer, not a cast: a scene's mask completion asks it for every
    // channel it completes.
    const PlayParam* playParam = param.asPlayParam();
    if (!playParam)
        return nullptr;
    // A mask completion's element is the completion's own level element, in its storage.
    if (inCompletion)
        return makeCompletionElement(level, fade, path, change, fixture, *playParam);
    if (param.is16Bit())
        return makeFixedLevel<LtpPlayEl<std::uint16_t>>(*this, nullptr, *playParam, level, fade,
                                                        path, change, fixture);
    return makeFixedLevel<LtpPlayEl<std::uint8_t>>(*this, nullptr, *playParam, level, fade, path,
                                                   change, fixture);
}

std::unique_ptr<PlayEl> PlaybackBase::makeCompletionElement(std::uint16_t level, std::int32_t fade,
                                                            std::int32_t path,
                                                            IntensityChange change,
                                                            PlayFixElement& fixture,
                                                            const PlayParam& param)
{
    if (param.is16Bit()) {
        void* const storage = completions.allocateWide();
        if (storage == nullptr)
            throw std::bad_alloc();
        return std::unique_ptr<PlayEl>(CompletionLevelEl<std::uint16_t>::makeAt(
            storage, *this, param, level, position, fade, std::uint32_t(path), change, &fixture));
    }
    void* const storage = completions.allocateNarrow();
    if (storage == nullptr)
        throw std::bad_alloc();
    return std::unique_ptr<PlayEl>(CompletionLevelEl<std::uint8_t>::makeAt(
        storage, *this, param, level, position, fade, std::uint32_t(path), change, &fixture));
}

void PlaybackBase::addLevelElement(std::uint16_t level, std::int32_t fade, std::int32_t path,
                                   IntensityChange change, PlayFixElement& fixture,
                                   PlayParamBase& param, bool clearList, bool inCompletion)
{
    std::unique_ptr<PlayEl> element =
        makeLevelElement(level, fade, path, change, fixture, param, inCompletion);
    if (!element)
        return;
    if (clearList)
        param.addToClearList(std::move(element));
    else
        param.addElement(std::move(element), false);
}

void PlaybackBase::addDaliTargets(std::int32_t fixtureElementId, const DaliEl& targets,
                                  std::optional<std::uint8_t> fadeCode)
{
    PlayFixElement* fixture = m_engine.playFixElement(fixtureElementId);
    AbstractPlayElementFactory* factory = m_engine.playElementFactory();
    if (!fixture || !factory)
        return;
    const std::uint8_t fadeByte = fadeCode ? *fadeCode : targets.fadeTimeCode();
    // What the device is told follows the parameters' lists: a component whose new element
    // went under another playback's keeps the value of the element above it, and a set whose
    // every placed component went under is not sent at all.
    DaliEl sent = targets;
    std::optional<std::uint8_t> sentFade = fadeCode;
    bool placed = false;
    bool onTop = false;
    // Amber and white have no parameter: they go with the colour (with the level on a device
    // without colour), from the element that gives it.
    const std::uint8_t extrasKind = targets.has(DaliEl::FirstColour)    ? DaliEl::FirstColour
                                    : targets.has(DaliEl::SecondColour) ? DaliEl::SecondColour
                                    : targets.has(DaliEl::ThirdColour)  ? DaliEl::ThirdColour
                                                                        : DaliEl::Level;
    const DaliPlayEl* extrasFrom = nullptr;
    for (const auto& [kind, value] : targets.components()) {
        // Kinds 1 to 3 are the colour components, held subtractively.
        const bool colour = kind >= DaliEl::FirstColour && kind <= DaliEl::ThirdColour;
        auto* param = dynamic_cast<PlayParam*>(fixture->param(kind));
        if (!param)
            continue;
        auto element = factory->createDaliElement(
            *this, kind, *param, colour ? std::uint8_t(255 - value) : value, fadeByte, position);
        if (!element)
            continue;
        if (auto* dali = dynamic_cast<DaliPlayEl*>(element.get()))
            dali->keepExtraComponents(targets);
        const PlayEl* added = element.get();
        param->addElement(std::move(element), false);
        placed = true;
        const PlayEl* top = param->elements.empty() ? nullptr : param->elements[0].get();
        if (top == added) {
            onTop = true;
            continue;
        }
        const auto* above = dynamic_cast<const DaliPlayEl*>(top);
        if (above == nullptr)
            continue;
        sent.set(kind, colour ? std::uint8_t(255 - above->target) : above->target);
        if (kind == extrasKind)
            extrasFrom = above;
        // One command carries one fade: a level taken from above goes with the rest of that
        // element's fade, so the ballast arrives with the list instead of jumping there.
        if (kind == DaliEl::Level) {
            if (const std::int32_t left = above->fadeLeft(); left > 0)
                sentFade = std::uint8_t(daliFadeTimeCode(left));
        }
    }
    if (placed && !onTop)
        return;
    if (extrasFrom != nullptr) {
        DaliEl withExtras;
        for (const auto& [kind, value] : sent.components()) {
            if (kind != DaliEl::FourthColour && kind != DaliEl::FifthColour)
                withExtras.set(kind, value);
        }
        extrasFrom->putExtraComponents(withExtras);
        withExtras.setFadeTimeCode(sent.fadeTimeCode());
        withExtras.setHasExtraComponents(sent.hasExtraComponents());
        sent = std::move(withExtras);
    }
    factory->applyDaliTargets(*fixture, sent, sentFade);
}
