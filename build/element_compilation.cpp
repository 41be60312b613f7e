#include "build/element_compilation.h"

#include "build/emission_loops.h"
#include "build/look_builder.h"
#include "build/precedence_keys.h"
#include "build/resolved_targets.h"

#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/burst_preset.h"
#include "programming/presets/chase_2d_preset.h"
#include "programming/presets/chase_preset.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/colour_preset.h"
#include "programming/presets/crossfade_preset.h"
#include "programming/presets/effect_helpers.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/gradient_preset.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/random_preset.h"
#include "programming/presets/sparkle_preset.h"
#include "programming/presets/strobe_preset.h"
#include "programming/presets/tiles_preset.h"

#include "appengine/usage_tracker.h"
#include "components/lx_engine/playback/element_skew.h"
#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/programming/burst_params.h"
#include "model/programming/chase_params.h"
#include "model/programming/colour_params.h"
#include "model/programming/fireflies_params.h"
#include "model/programming/gradient_mesh_params.h"
#include "model/programming/gradient_params.h"
#include "model/programming/look.h"
#include "model/programming/media_params.h"
#include "model/programming/perlin_noise_params.h"
#include "model/programming/rainbow_params.h"
#include "model/programming/random_params.h"
#include "model/programming/ripple_params.h"
#include "model/programming/starfield_params.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/wave_params.h"
#include "model/space.h"

#include "archive/object_access.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace TimelineBuilder {

namespace {

constexpr std::uint8_t compileStaticSceneKind = 5;
constexpr std::uint8_t compileSpaceKind = 22;
// The parameter of a static-scene reference record that stands for every part.
constexpr std::uint8_t compileAllParts = 0x3F;
constexpr std::uint8_t compileAllDaliParts = 0xFF;
// Entries of a flicker element's colour table.
constexpr std::int32_t flickerColourCount = 20;

// Records keep the low 12 bits of the precedence key, so -1 is stored as 4095.
std::uint32_t compileStoredPrecedence(std::int32_t precedence)
{
    return std::uint32_t(precedence) & 0xFFF;
}

// Element times are milliseconds, record times hundredths; a negative time counts as 0.
std::int32_t compileHundredths(std::int32_t ms)
{
    return std::max(ms, 0) / 10;
}

std::int32_t compileLength(const TimelineFragment& fragment)
{
    return fragment.end - fragment.start;
}

// The precedence key of a static scene played on the target: spaces, static-scene targets and
// groups; false for every other kind and for a space or group that does not exist.
bool staticScenePrecedence(const FixOrGroupKey& target, std::int32_t& precedence)
{
    switch (target.kind()) {
    case compileSpaceKind:
        precedence = spacePrecedence(std::uint16_t(target.id()));
        return bool(Archive::ConstObjectPtr<Space>::find(target.id()));
    case compileStaticSceneKind:
        precedence = 1024 - std::int32_t(target.id());
        return true;
    case FixOrGroupKey::Group:
        precedence = groupPrecedence(std::uint16_t(target.id()));
        return bool(Archive::ConstObjectPtr<Group>::find(target.id()));
    default:
        return false;
    }
}

// The static scene of a scene element with its first target; false when either is missing.
bool staticSceneOf(const TimelineFragment& fragment, Archive::ConstObjectPtr<StaticScene>& scene,
                   FixOrGroupKey& target, std::int32_t& precedence)
{
    const TimelineEl& element = fragment.getTimelineEl();
    scene = Archive::ConstObjectPtr<StaticScene>::find(element.value.staticSceneId());
    if (!scene || element.linkedRows.empty())
        return false;
    target = *element.linkedRows.begin();
    return staticScenePrecedence(target, precedence);
}

void addFixtureElementsTo(std::uint32_t fixtureId, bitvector& elements)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    if (!fixture)
        return;
    for (const std::uint32_t elementId : fixture->elementIds())
        Zelkor::setBit(elements, elementId, false);
}

// Ordinals of the mask's elements: by fixture user number, a fixture's elements in the order of
// its own element list. Elements without a fixture get none.
std::map<std::uint32_t, std::uint32_t> staticSceneOrdinals(const bitvector& mask)
{
    struct FixtureMembers
    {
        Archive::ConstObjectPtr<Fixture> fixture;
        std::vector<std::uint32_t> members;
    };
    // {user number, fixture id} -> its members in the mask.
    std::map<std::pair<std::uint32_t, std::uint32_t>, FixtureMembers> byFixture;
    for (const std::size_t elementId : Zelkor::setBitIds(mask)) {
        const auto element = Archive::ConstObjectPtr<FixtureElement>::find(elementId);
        if (!element)
            continue;
        auto fixture = Archive::ConstObjectPtr<Fixture>::find(element->fixtureId());
        if (!fixture)
            continue;
        FixtureMembers& entry = byFixture[{fixture->userId().number(), element->fixtureId()}];
        entry.members.push_back(std::uint32_t(elementId));
        entry.fixture = std::move(fixture);
    }
    std::map<std::uint32_t, std::uint32_t> ordinals;
    std::uint32_t next = 0;
    for (const auto& [key, entry] : byFixture) {
        if (entry.members.size() > 1) {
            for (const std::uint32_t elementId : entry.fixture->elementIds())
                if (std::binary_search(entry.members.begin(), entry.members.end(), elementId))
                    ordinals.emplace(elementId, next++);
        }
        // A member its fixture does not list (or a single one) follows in id order.
        for (const std::uint32_t elementId : entry.members)
            if (ordinals.emplace(elementId, next).second)
                ++next;
    }
    return ordinals;
}

void compileStaticSceneRelease(const TimelineFragment& fragment, LookBuilder& builder)
{
    Archive::ConstObjectPtr<StaticScene> scene;
    FixOrGroupKey target;
    std::int32_t precedence = 0;
    if (!staticSceneOf(fragment, scene, target, precedence))
        return;
    const bitvector mask = staticSceneElementMask(scene->look(), target);
    Lkel release;
    release.setType(LKEL_RELEASE);
    release.setXfadePath(1);
    release.setSourceNumber(compileStoredPrecedence(precedence));
    release.setFadeTime(compileHundredths(fragment.release));
    for (const Lkel& lkel : scene->look().lkels) {
        if (!Zelkor::testBit(mask, lkel.getElementId()))
            continue;
        release.setElementId(lkel.getElementId());
        release.setParamIndex(lkel.getParamIndex());
        builder.addRelease(release);
    }
}

void compileStaticSceneStart(const TimelineFragment& fragment, LookBuilder& builder)
{
    Archive::ConstObjectPtr<StaticScene> scene;
    FixOrGroupKey target;
    std::int32_t precedence = 0;
    if (!staticSceneOf(fragment, scene, target, precedence))
        return;
    const std::uint16_t sceneId = std::uint16_t(scene.id());
    const std::int32_t length = compileLength(fragment);
    const bitvector mask = staticSceneElementMask(scene->look(), target);
    const std::map<std::uint32_t, std::uint32_t> ordinals = staticSceneOrdinals(mask);
    ElementSkew skew;
    skew.fromTimelineElement(fragment.getTimelineEl(), fragment.getId(),
                             std::uint32_t(mask.count()), ElementSkew::oneDimension);
    for (const auto& [elementId, ordinal] : ordinals) {
        std::int32_t fade = compileHundredths(fragment.fadeIn);
        std::int32_t delay = 0;
        skew.skewElement(ordinal, fade, delay);
        Lkel reference;
        reference.setElementId(std::uint16_t(elementId));
        reference.setSourceNumber(compileStoredPrecedence(precedence));
        reference.setParamIndex(compileAllParts);
        reference.setType(LKEL_REFERENCE);
        reference.setValue(sceneId);
        reference.setFadeTime(fade);
        reference.setDelayTime(delay);
        builder.addStart(reference, length);
    }
    if (!scene->look().daliEls.empty()) {
        Lkel tables = Lkel::makeReference(sceneId);
        tables.setParamIndex(compileAllDaliParts);
        builder.addStart(tables, length);
    }
}

// Types whose starts hand their whole parameter to the controller-rendered targets.
bool storesTargetParameters(std::int32_t type)
{
    switch (type) {
    case RandomPresetType:
    case RainbowPresetType:
    case StrobePresetType:
    case SparklePresetType:
    case ChasePresetType:
    case WhitePresetType:
    case ColourPresetType:
    case CrossfadePresetType:
        return true;
    default:
        return false;
    }
}

void setWholeParameter(const FixOrGroupKey& target, const TimelineFragment& fragment,
                       LookBuilder& builder)
{
    builder.setTargetParameter(target, fragment.getTimelineEl(),
                               std::uint32_t(compileHundredths(compileLength(fragment))),
                               std::uint32_t(compileHundredths(fragment.fadeIn)));
}

// The element's effect module over its targets. Effects without a module contribute no look
// elements.
void emitEffect(const TimelineFragment& fragment, const ResolvedTargets& targets,
                LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    switch (element.type()) {
    case WhitePresetType:
    case ColourPresetType:
        if (const auto* colour = element.value.recordAs<ColourParams>())
            emitElementList<ColourPreset>(
                fragment, targets, colour->value4, colour->value5,
                [&](ColourPreset::State& state) { return ColourPreset::init(state, fragment); },
                builder);
        break;
    case CrossfadePresetType:
        emitElementListUngrouped<CrossfadePreset>(
            fragment, targets,
            [&](CrossfadePreset::State& state) { return CrossfadePreset::init(state, fragment); },
            builder);
        break;
    case BurstPresetType:
        if (const auto* burst = element.value.recordAs<BurstParams>())
            emitElementList<BurstPreset>(
                fragment, targets, burst->buddy, burst->repeat,
                [&](BurstPreset::State& state) {
                    return BurstPreset::init(state, fragment, EmissionRun::positionsOf(targets));
                },
                builder);
        break;
    case WavePresetType:
        if (const auto* wave = element.value.recordAs<WaveParams>()) {
            const auto init = [&](ColourOnColourPreset::State& state) {
                return ColourOnColourPreset::init(state, fragment);
            };
            // Buddies move together in groups; without them every target has its own phase.
            if (wave->value1 != 0)
                emitElementList<ColourOnColourPreset>(fragment, targets, wave->value1,
                                                      wave->repeatCount, init, builder);
            else
                emitElementListUngrouped<ColourOnColourPreset>(fragment, targets, init, builder);
        }
        break;
    case ChasePresetType:
        // The buddy and repeat words.
        if (const auto* chase = element.value.recordAs<ChaseParams>())
            emitElementList<ChasePreset>(
                fragment, targets, chase->value2, chase->value3,
                [&](ChasePreset::State& state) {
                    return ChasePreset::init(state, fragment, builder);
                },
                builder);
        break;
    case GradientPresetType:
        if (const auto* gradient = element.value.recordAs<GradientParams>())
            emitElementList<GradientPreset>(
                fragment, targets, gradient->value1, gradient->value2,
                [&](GradientPreset::State& state) { return GradientPreset::init(state, fragment); },
                builder);
        break;
    case RandomPresetType:
        if (const auto* random = element.value.recordAs<RandomParams>())
            emitElementList<RandomPreset>(
                fragment, targets, random->value2, random->value3,
                [&](RandomPreset::State& state) {
                    return RandomPreset::init(state, fragment, builder);
                },
                builder);
        break;
    case RainbowPresetType:
        if (const auto* rainbow = element.value.recordAs<RainbowParams>())
            emitElementList<RainbowPreset>(
                fragment, targets, rainbow->value2, rainbow->value3,
                [&](RainbowPreset::State& state) { return RainbowPreset::init(state, fragment); },
                builder);
        break;
    case StrobePresetType:
        emitElementListUngrouped<StrobePreset>(
            fragment, targets,
            [&](StrobePreset::State& state) { return StrobePreset::init(state, fragment); },
            builder);
        break;
    case SparklePresetType: {
        // The generator's seed takes the number of target positions and the first element.
        const bool byOrdinal = !targets.ordinals.empty();
        const auto count =
            std::uint32_t(byOrdinal ? targets.ordinals.size() : targets.elements.size());
        std::uint32_t first = 0;
        if (byOrdinal && !targets.ordinals.begin()->second.empty())
            first = targets.ordinals.begin()->second.front();
        else if (!byOrdinal && !targets.elements.empty())
            first = targets.elements.front();
        emitElementListUngrouped<SparklePreset>(
            fragment, targets,
            [&](SparklePreset::State& state) {
                return SparklePreset::init(state, fragment, count, first);
            },
            builder);
        break;
    }
    case FlickerPresetType:
        emitElementListUngrouped<FlickerPreset>(
            fragment, targets,
            [&](FlickerPreset::State& state) {
                state.colourCount = flickerColourCount;
                return FlickerPreset::init(state, fragment, builder);
            },
            builder);
        break;
    default:
        break;
    }
}

void compileEffectStart(const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const ResolvedTargets targets(element);
    if (!targets.elements.empty() || !targets.ordinals.empty())
        emitEffect(fragment, targets, builder);
    if (storesTargetParameters(element.type()))
        for (const FixOrGroupKey& target : targets.otherTargets)
            setWholeParameter(target, fragment, builder);
}

bool isFrameArrayType(std::int32_t type)
{
    switch (type) {
    case MediaPresetType:
    case StarfieldPresetType:
    case PerlinNoisePresetType:
    case FirefliesPresetType:
    case RipplePresetType:
    case GradientMeshPresetType:
        return true;
    default:
        return false;
    }
}

bool isMatrixEffectType(std::int32_t type)
{
    switch (type) {
    case Rainbow2DPresetType:
    case Gradient2DPresetType:
    case Wave2DPresetType:
    case Chase2DPresetType:
    case TilesPresetType:
    case Burst2DPresetType:
        return true;
    default:
        return false;
    }
}

// The matrix effect's module over one pixel matrix. Effects without a module contribute no look
// elements there.
void emitMatrixEffect(const TimelineFragment& fragment, LookBuilder& builder,
                      std::int32_t precedence, std::uint32_t pixelMatrixId)
{
    switch (fragment.getTimelineEl().type()) {
    case Burst2DPresetType:
        emitMatrix<Burst2dPreset>(
            fragment, builder, precedence, pixelMatrixId,
            [&](Burst2dPreset::State& state, std::uint32_t width, std::uint32_t height) {
                return Burst2dPreset::init(state, fragment, width, height);
            });
        break;
    case Wave2DPresetType:
        emitMatrix<ColourOnColour2dPreset>(
            fragment, builder, precedence, pixelMatrixId,
            [&](ColourOnColour2dPreset::State& state, std::uint32_t width, std::uint32_t height) {
                return ColourOnColour2dPreset::init(state, fragment, width, height);
            });
        break;
    case Chase2DPresetType:
        emitMatrix<Chase2dPreset>(
            fragment, builder, precedence, pixelMatrixId,
            [&](Chase2dPreset::State& state, std::uint32_t width, std::uint32_t height) {
                return Chase2dPreset::init(state, fragment, width, height, builder);
            });
        break;
    case Rainbow2DPresetType:
        emitMatrix<Rainbow2dPreset>(
            fragment, builder, precedence, pixelMatrixId,
            [&](Rainbow2dPreset::State& state, std::uint32_t width, std::uint32_t height) {
                return Rainbow2dPreset::init(state, fragment, width, height);
            });
        break;
    case Gradient2DPresetType:
        emitMatrix<Gradient2dPreset>(
            fragment, builder, precedence, pixelMatrixId,
            [&](Gradient2dPreset::State& state, std::uint32_t width, std::uint32_t height) {
                return Gradient2dPreset::init(state, fragment, width, height);
            });
        break;
    case TilesPresetType:
        emitMatrix<TilesPreset>(
            fragment, builder, precedence, pixelMatrixId,
            [&](TilesPreset::State& state, std::uint32_t width, std::uint32_t height) {
                return TilesPreset::init(state, fragment, width, height, builder);
            });
        break;
    default:
        break;
    }
}

// The effect period of a pre-rendered element and its colour-temperature level.
struct FrameReferenceTiming
{
    std::int32_t period = 1;
    std::uint16_t level = 0x8080;
    std::uint8_t flags = 0;
};

template <class Params>
FrameReferenceTiming framePeriodOf(const PresetParameterValue& value, std::int32_t length)
{
    FrameReferenceTiming timing;
    if (const auto* params = value.recordAs<Params>())
        timing.period = PresetTemplates::cycleLength(
            params->period.periodMode, std::int32_t(params->period.periodOrCount), length);
    return timing;
}

FrameReferenceTiming frameReferenceTiming(const PresetParameterValue& value, std::int32_t length)
{
    switch (value.type()) {
    case MediaPresetType: {
        FrameReferenceTiming timing = framePeriodOf<MediaParams>(value, length);
        if (const auto* media = value.recordAs<MediaParams>()) {
            timing.level = std::uint16_t(
                std::min<std::uint32_t>(std::uint32_t(media->colourTemperature) * 257, 0xFFFF));
            if (media->playMode == 1)
                timing.flags = PresetTemplates::ReverseFlag;
            else if (media->playMode == 2)
                timing.flags = 0x04;
        }
        return timing;
    }
    case StarfieldPresetType: {
        FrameReferenceTiming timing;
        if (const auto* starfield = value.recordAs<StarfieldParams>())
            timing.period = PresetTemplates::cycleLength(true, starfield->time, length);
        return timing;
    }
    case PerlinNoisePresetType:
        return framePeriodOf<PerlinNoiseParams>(value, length);
    case FirefliesPresetType:
        return framePeriodOf<FirefliesParams>(value, length);
    case RipplePresetType:
        return framePeriodOf<RippleParams>(value, length);
    case GradientMeshPresetType:
        return framePeriodOf<GradientMeshParams>(value, length);
    default:
        return FrameReferenceTiming();
    }
}

} // namespace

bitvector staticSceneElementMask(const Look& sceneLook, const FixOrGroupKey& target)
{
    bitvector mask = sceneLook.getKeyMask();
    if (mask.size() > ResolvedTargets::elementCapacity)
        mask.resize(ResolvedTargets::elementCapacity);
    bitvector covered;
    if (target.kind() == compileSpaceKind) {
        covered.resize(ResolvedTargets::elementCapacity);
        const bitvector fixtures = UsageTracker::getFixturesInSpace(target.id(), 2);
        for (const std::size_t fixtureId : Zelkor::setBitIds(fixtures))
            addFixtureElementsTo(std::uint32_t(fixtureId), covered);
    } else if (target.kind() == FixOrGroupKey::Group) {
        covered.resize(ResolvedTargets::elementCapacity);
        if (const auto group = Archive::ConstObjectPtr<Group>::find(target.id()))
            group->collectElements(covered);
    } else {
        return mask;
    }
    covered.resize(mask.size());
    return mask & covered;
}

void compileElementRelease(const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const std::int32_t type = element.type();
    if (type == ScenePresetType) {
        compileStaticSceneRelease(fragment, builder);
        return;
    }
    const bool effect = type >= GradientPresetType && type <= RecordingPresetType;
    if (!effect && !is2DPresetType(std::uint32_t(type)))
        return;
    const std::int32_t release = compileHundredths(fragment.release);
    const ResolvedTargets targets(element);
    if (!targets.elements.empty() || !targets.ordinals.empty())
        builder.addReleaseSet(compileStoredPrecedence(targets.precedence), release,
                              targets.elementSet);
    for (const FixOrGroupKey& target : targets.otherTargets)
        builder.setTargetParameter(target, TimelineEl(), 0, std::uint32_t(release));
}

void compileElementStart(const TimelineFragment& fragment, LookBuilder& builder)
{
    const std::int32_t type = fragment.getTimelineEl().type();
    if (type == ScenePresetType)
        compileStaticSceneStart(fragment, builder);
    else if (type >= GradientPresetType && type <= CrossfadePresetType && type != HueFadePresetType)
        compileEffectStart(fragment, builder);
    else if (isFrameArrayType(type))
        forEachPixelTarget(fragment, builder, &addFrameReference);
    else if (isMatrixEffectType(type))
        forEachPixelTarget(fragment, builder, &emitMatrixEffect);
}

void forEachPixelTarget(const TimelineFragment& fragment, LookBuilder& builder,
                        const PixelTargetEmitter& emitter)
{
    // A target whose pixel matrix does not exist plays nothing.
    const auto emitOnMatrix = [&](std::int32_t precedence, std::uint32_t pixelMatrixId) {
        if (Archive::ConstObjectPtr<PixelMatrix>::find(pixelMatrixId))
            emitter(fragment, builder, precedence, pixelMatrixId);
    };
    for (const FixOrGroupKey& key : fragment.getTimelineEl().linkedRows) {
        FixOrGroupKey whole;
        if (ResolvedTargets::otherTargetOf(key, whole)) {
            setWholeParameter(whole, fragment, builder);
        } else if (key.kind() == FixOrGroupKey::Group) {
            const auto group = Archive::ConstObjectPtr<Group>::find(key.id());
            if (group && group->isSpaceGroup())
                emitOnMatrix(groupPrecedence(std::uint16_t(key.id())), group->getPixelMatrixId());
        } else if (key.kind() == FixOrGroupKey::PixelMatrix) {
            emitOnMatrix(pixelMatrixPrecedence(std::uint16_t(key.id())), key.id());
        } else if (key.kind() == compileSpaceKind) {
            if (const auto space = Archive::ConstObjectPtr<Space>::find(key.id()))
                emitOnMatrix(spacePrecedence(std::uint16_t(key.id())), space->getPixelMatrixId());
        }
    }
}

void addFrameReference(const TimelineFragment& fragment, LookBuilder& builder,
                       std::int32_t precedence, std::uint32_t pixelMatrixId)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const std::int32_t length = compileLength(fragment);
    const FrameReferenceTiming timing = frameReferenceTiming(element.value, length);
    // The 2D skew: the angle in the low half of the direction, the fade percent in the high.
    const auto direction = std::uint32_t(element.skewDirection);
    Lkel reference;
    reference.setElementId(std::uint16_t(direction & 0xFFFF));
    reference.setSourceNumber(compileStoredPrecedence(precedence));
    reference.setXfadePath(std::uint8_t(element.xfadePath & 0xF));
    reference.setParamIndex(std::uint8_t(pixelMatrixId & 0xFF));
    reference.setType(LKEL_PIXEL_MATRIX);
    reference.setValue(timing.level);
    reference.setFxTiming(timing.period, 0, 0);
    reference.setFxMode(std::uint8_t(element.skewType));
    reference.setFxFlags(timing.flags);
    reference.setFxSize(std::uint8_t(direction >> 16));
    reference.setFadeTime(compileHundredths(fragment.fadeIn));
    // The delay slot names the frame array to play.
    reference.setDelayTimeCode(std::uint16_t(fragment.frameArray & 0xFFFF));
    builder.addStart(reference, length);
}

} // namespace TimelineBuilder
