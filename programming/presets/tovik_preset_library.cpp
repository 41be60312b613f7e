#include "programming/presets/tovik_preset_library.h"

#include "programming/presets/acid_symmetry_preset_template.h"
#include "programming/presets/amorphous_preset_template.h"
#include "programming/presets/aurora_preset_template.h"
#include "programming/presets/barcode_preset_template.h"
#include "programming/presets/brimstone_preset_template.h"
#include "programming/presets/built_in_templates.h"
#include "programming/presets/chase_preset_template.h"
#include "programming/presets/cold_water_preset_template.h"
#include "programming/presets/colour_blur_preset_template.h"
#include "programming/presets/colour_sample_preset_template.h"
#include "programming/presets/colour_sequence_chase_preset_template.h"
#include "programming/presets/colour_sequence_halo_preset_template.h"
#include "programming/presets/colour_sequence_preset_template.h"
#include "programming/presets/colour_sequence_wipe_preset_template.h"
#include "programming/presets/colour_storm_preset_template.h"
#include "programming/presets/curtains_in_the_breeze_preset_template.h"
#include "programming/presets/display_names.h"
#include "programming/presets/dreaming_city_preset_template.h"
#include "programming/presets/escape_velocity_preset_template.h"
#include "programming/presets/flicker_preset_template.h"
#include "programming/presets/fluctuation_preset_template.h"
#include "programming/presets/follow_preset_template.h"
#include "programming/presets/gradient_preset_template.h"
#include "programming/presets/halo_preset_template.h"
#include "programming/presets/lumidot_preset_template.h"
#include "programming/presets/magma_flow_preset_template.h"
#include "programming/presets/media_preset_template.h"
#include "programming/presets/nebula_preset_template.h"
#include "programming/presets/neo_preset_template.h"
#include "programming/presets/oscillate_preset_template.h"
#include "programming/presets/outbreak_preset_template.h"
#include "programming/presets/plasma_web_preset_template.h"
#include "programming/presets/radar_preset_template.h"
#include "programming/presets/radioactive_decay_preset_template.h"
#include "programming/presets/rainbow_chase_preset_template.h"
#include "programming/presets/rainbow_halo_preset_template.h"
#include "programming/presets/rainbow_preset_template.h"
#include "programming/presets/rainbow_wipe_preset_template.h"
#include "programming/presets/raindrops_preset_template.h"
#include "programming/presets/revolution_preset_template.h"
#include "programming/presets/shimmer_preset_template.h"
#include "programming/presets/show_the_way_preset_template.h"
#include "programming/presets/single_chase_preset_template.h"
#include "programming/presets/single_colour_preset_template.h"
#include "programming/presets/single_halo_preset_template.h"
#include "programming/presets/single_wipe_preset_template.h"
#include "programming/presets/static_scene_preset_template.h"
#include "programming/presets/steam_cloud_preset_template.h"
#include "programming/presets/stripes_preset_template.h"
#include "programming/presets/strobe_preset_template.h"
#include "programming/presets/sunshot_preset_template.h"
#include "programming/presets/vignette_preset_template.h"
#include "programming/presets/white_preset_template.h"
#include "programming/presets/wipe_preset_template.h"
#include "programming/presets/yin_yang_preset_template.h"

#include "model/media_clip.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"

#include "archive/array_change_signal.h"
#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int colourSequenceRow = 11;

PresetTemplates::PresetTemplateId lowestUnusedId(const std::vector<bool>& used)
{
    for (std::size_t id = 0; id < PresetTemplates::noPresetTemplateId; ++id) {
        if (!used[id])
            return PresetTemplates::PresetTemplateId(id);
    }
    return PresetTemplates::noPresetTemplateId;
}

bool isStaticScene(const Archive::ConstObjectPtr<Scene>& scene)
{
    return scene && scene->type() == Scene::Static;
}

} // namespace

TovikPresetLibrary::TovikPresetLibrary(MediaMetaDataProvider& mediaMetaData)
    : m_mediaMetaData(mediaMetaData)
{
    registerBuiltInTemplates();
    m_builtInTemplateCount = entries().size();
}

TovikPresetLibrary::~TovikPresetLibrary() = default;

void TovikPresetLibrary::registerBuiltInTemplates()
{
    // One addBuiltInTemplate per catalogue class, in the order of builtInTemplates().
    addBuiltInTemplate<AcidSymmetryPresetTemplate>(AcidSymmetryPresetTemplate::getName,
                                                   AcidSymmetryPresetTemplate::uuid());
    addBuiltInTemplate<AmorphousPresetTemplate>(AmorphousPresetTemplate::getName,
                                                AmorphousPresetTemplate::uuid());
    addBuiltInTemplate<AuroraPresetTemplate>(AuroraPresetTemplate::getName,
                                             AuroraPresetTemplate::uuid());
    addBuiltInTemplate<BarcodePresetTemplate>(BarcodePresetTemplate::getName,
                                              BarcodePresetTemplate::uuid());
    addBuiltInTemplate<BrimstonePresetTemplate>(BrimstonePresetTemplate::getName,
                                                BrimstonePresetTemplate::uuid());
    addBuiltInTemplate<ChasePresetTemplate>(ChasePresetTemplate::getName,
                                            ChasePresetTemplate::uuid());
    addBuiltInTemplate<ColdWaterPresetTemplate>(ColdWaterPresetTemplate::getName,
                                                ColdWaterPresetTemplate::uuid());
    addBuiltInTemplate<ColourBlurPresetTemplate>(ColourBlurPresetTemplate::getName,
                                                 ColourBlurPresetTemplate::uuid());
    addBuiltInTemplate<ColourSamplePresetTemplate>(ColourSamplePresetTemplate::getName,
                                                   ColourSamplePresetTemplate::uuid());
    addBuiltInTemplate<ColourSequenceChasePresetTemplate>(
        ColourSequenceChasePresetTemplate::getName, ColourSequenceChasePresetTemplate::uuid());
    addBuiltInTemplate<ColourSequenceHaloPresetTemplate>(ColourSequenceHaloPresetTemplate::getName,
                                                         ColourSequenceHaloPresetTemplate::uuid());
    addBuiltInTemplate<ColourSequencePresetTemplate>(ColourSequencePresetTemplate::getName,
                                                     ColourSequencePresetTemplate::uuid());
    addBuiltInTemplate<ColourSequenceWipePresetTemplate>(ColourSequenceWipePresetTemplate::getName,
                                                         ColourSequenceWipePresetTemplate::uuid());
    addBuiltInTemplate<ColourStormPresetTemplate>(ColourStormPresetTemplate::getName,
                                                  ColourStormPresetTemplate::uuid());
    addBuiltInTemplate<CurtainsInTheBreezePresetTemplate>(
        CurtainsInTheBreezePresetTemplate::getName, CurtainsInTheBreezePresetTemplate::uuid());
    addBuiltInTemplate<DreamingCityPresetTemplate>(DreamingCityPresetTemplate::getName,
                                                   DreamingCityPresetTemplate::uuid());
    addBuiltInTemplate<EscapeVelocityPresetTemplate>(EscapeVelocityPresetTemplate::getName,
                                                     EscapeVelocityPresetTemplate::uuid());
    addBuiltInTemplate<FlickerPresetTemplate>(FlickerPresetTemplate::getName,
                                              FlickerPresetTemplate::uuid());
    addBuiltInTemplate<FluctuationPresetTemplate>(FluctuationPresetTemplate::getName,
                                                  FluctuationPresetTemplate::uuid());
    addBuiltInTemplate<FollowPresetTemplate>(FollowPresetTemplate::getName,
                                             FollowPresetTemplate::uuid());
    addBuiltInTemplate<GradientPresetTemplate>(GradientPresetTemplate::getName,
                                               GradientPresetTemplate::uuid());
    addBuiltInTemplate<HaloPresetTemplate>(HaloPresetTemplate::getName, HaloPresetTemplate::uuid());
    addBuiltInTemplate<LumidotPresetTemplate>(LumidotPresetTemplate::getName,
                                              LumidotPresetTemplate::uuid());
    addBuiltInTemplate<MagmaFlowPresetTemplate>(MagmaFlowPresetTemplate::getName,
                                                MagmaFlowPresetTemplate::uuid());
    addBuiltInTemplate<NebulaPresetTemplate>(NebulaPresetTemplate::getName,
                                             NebulaPresetTemplate::uuid());
    addBuiltInTemplate<NeoPresetTemplate>(NeoPresetTemplate::getName, NeoPresetTemplate::uuid());
    addBuiltInTemplate<OscillatePresetTemplate>(OscillatePresetTemplate::getName,
                                                OscillatePresetTemplate::uuid());
    addBuiltInTemplate<OutbreakPresetTemplate>(OutbreakPresetTemplate::getName,
                                               OutbreakPresetTemplate::uuid());
    addBuiltInTemplate<PlasmaWebPresetTemplate>(PlasmaWebPresetTemplate::getName,
                                                PlasmaWebPresetTemplate::uuid());
    addBuiltInTemplate<RadarPresetTemplate>(RadarPresetTemplate::getName,
                                            RadarPresetTemplate::uuid());
    addBuiltInTemplate<RadioactiveDecayPresetTemplate>(RadioactiveDecayPresetTemplate::getName,
                                                       RadioactiveDecayPresetTemplate::uuid());
    addBuiltInTemplate<RainbowChasePresetTemplate>(RainbowChasePresetTemplate::getName,
                                                   RainbowChasePresetTemplate::uuid());
    addBuiltInTemplate<RainbowHaloPresetTemplate>(RainbowHaloPresetTemplate::getName,
                                                  RainbowHaloPresetTemplate::uuid());
    addBuiltInTemplate<RainbowPresetTemplate>(RainbowPresetTemplate::getName,
                                              RainbowPresetTemplate::uuid());
    addBuiltInTemplate<RainbowWipePresetTemplate>(RainbowWipePresetTemplate::getName,
                                                  RainbowWipePresetTemplate::uuid());
    addBuiltInTemplate<RaindropsPresetTemplate>(RaindropsPresetTemplate::getName,
                                                RaindropsPresetTemplate::uuid());
    addBuiltInTemplate<RevolutionPresetTemplate>(RevolutionPresetTemplate::getName,
                                                 RevolutionPresetTemplate::uuid());
    addBuiltInTemplate<ShimmerPresetTemplate>(ShimmerPresetTemplate::getName,
                                              ShimmerPresetTemplate::uuid());
    addBuiltInTemplate<ShowTheWayPresetTemplate>(ShowTheWayPresetTemplate::getName,
                                                 ShowTheWayPresetTemplate::uuid());
    addBuiltInTemplate<SingleChasePresetTemplate>(SingleChasePresetTemplate::getName,
                                                  SingleChasePresetTemplate::uuid());
    addBuiltInTemplate<SingleColourPresetTemplate>(SingleColourPresetTemplate::getName,
                                                   SingleColourPresetTemplate::uuid());
    addBuiltInTemplate<SingleHaloPresetTemplate>(SingleHaloPresetTemplate::getName,
                                                 SingleHaloPresetTemplate::uuid());
    addBuiltInTemplate<SingleWipePresetTemplate>(SingleWipePresetTemplate::getName,
                                                 SingleWipePresetTemplate::uuid());
    addBuiltInTemplate<SteamCloudPresetTemplate>(SteamCloudPresetTemplate::getName,
                                                 SteamCloudPresetTemplate::uuid());
    addBuiltInTemplate<StripesPresetTemplate>(StripesPresetTemplate::getName,
                                              StripesPresetTemplate::uuid());
    addBuiltInTemplate<StrobePresetTemplate>(StrobePresetTemplate::getName,
                                             StrobePresetTemplate::uuid());
    addBuiltInTemplate<SunshotPresetTemplate>(SunshotPresetTemplate::getName,
                                              SunshotPresetTemplate::uuid());
    addBuiltInTemplate<VignettePresetTemplate>(VignettePresetTemplate::getName,
                                               VignettePresetTemplate::uuid());
    addBuiltInTemplate<WhitePresetTemplate>(WhitePresetTemplate::getName,
                                            WhitePresetTemplate::uuid());
    addBuiltInTemplate<WipePresetTemplate>(WipePresetTemplate::getName, WipePresetTemplate::uuid());
    addBuiltInTemplate<YinYangPresetTemplate>(YinYangPresetTemplate::getName,
                                              YinYangPresetTemplate::uuid());
}

QUuid TovikPresetLibrary::defaultPresetTemplateUuid() const
{
    return PresetTemplates::builtInTemplateUuid(colourSequenceRow);
}

void TovikPresetLibrary::addMediaPresetTemplate(unsigned int clipId)
{
    const auto clip = Archive::ConstObjectPtr<MediaClip>::find(clipId);
    if (!clip)
        return;
    const QUuid uuid = clip->resourceId();
    auto name = [clipId] { return PresetTemplates::DisplayNames::mediaName(int(clipId)); };
    using Factory = PresetTemplates::ConcreteFactory<MediaPresetTemplate, decltype(name)>;
    addPresetTemplate(
        Entry(uuid, std::make_unique<Factory>(name, uuid, clipId, std::ref(m_mediaMetaData))));
}

void TovikPresetLibrary::addScenePresetTemplate(unsigned int sceneId)
{
    const auto scene = Archive::ConstObjectPtr<Scene>::find(sceneId);
    if (!scene)
        return;
    const QUuid uuid = presetUuidFromNumber(sceneId);
    unsigned int staticSceneId = Archive::INVALID_OBJECT;
    if ((scene->type() == Scene::Static || scene->type() == Scene::Off) &&
        Archive::ConstObjectPtr<StaticScene>::find(scene->content()))
        staticSceneId = scene->content();
    auto name = [sceneId] { return PresetTemplates::DisplayNames::sceneName(int(sceneId)); };
    using Factory = PresetTemplates::ConcreteFactory<StaticScenePresetTemplate, decltype(name)>;
    addPresetTemplate(Entry(uuid, std::make_unique<Factory>(name, uuid, staticSceneId)));
}

int TovikPresetLibrary::sceneOfTemplate(PresetTemplates::PresetTemplateId id) const
{
    return sceneOfRow(rowOfTemplate(id));
}

int TovikPresetLibrary::sceneOfRow(int row) const
{
    if (row < 0 || std::size_t(row) >= entries().size())
        return -1;
    const std::int32_t number = presetNumberFromUuid(entries()[std::size_t(row)].uuid);
    return number < 0 ? -1 : int(number);
}

int TovikPresetLibrary::sceneSpaceOfTemplate(PresetTemplates::PresetTemplateId id) const
{
    return sceneSpaceOfRow(rowOfTemplate(id));
}

int TovikPresetLibrary::sceneSpaceOfRow(int row) const
{
    const int sceneId = sceneOfRow(row);
    if (sceneId < 0)
        return -1;
    const auto scene = Archive::ConstObjectPtr<Scene>::find(Archive::ObjectId(sceneId));
    return scene ? int(scene->location().spaceId) : -1;
}

void TovikPresetLibrary::ensurePresetTemplateIds()
{
    const auto current =
        Archive::ConstObjectPtr<PresetTemplateState>::findCurrent(PresetTemplateState::fixedId);
    if (!current)
        return;
    // A state that already names every template is left unedited: an open commits nothing new.
    const auto& known = current->templateIds;
    const auto& all = entries();
    if (std::all_of(all.begin(), all.end(),
                    [&](const Entry& entry) { return known.count(entry.uuid) != 0; }))
        return;
    const auto state = Archive::editObject<PresetTemplateState>(PresetTemplateState::fixedId);
    if (!state)
        return;
    std::vector<bool> used(0x10000, false);
    for (const auto& item : state->templateIds)
        used[item.second] = true;
    PresetTemplates::PresetTemplateId next = nextFreePresetKey(*state);
    for (const Entry& entry : entries()) {
        if (state->templateIds.count(entry.uuid) != 0)
            continue;
        // 0xFFFF means no id, and an id in use would name two templates.
        if (next == PresetTemplates::noPresetTemplateId || used[next])
            next = lowestUnusedId(used);
        if (next == PresetTemplates::noPresetTemplateId)
            return;
        state->templateIds.emplace(entry.uuid, next);
        used[next] = true;
        ++next;
    }
}

void TovikPresetLibrary::assignProjectIds()
{
    const auto state =
        Archive::ConstObjectPtr<PresetTemplateState>::find(PresetTemplateState::fixedId);
    assignPresetTemplateIds(state ? state->templateIds : PresetTemplateState::TemplateIds());
}

void TovikPresetLibrary::addProjectTemplates()
{
    Archive::ObjectIterator<MediaClip> clips;
    while (clips.next())
        addMediaPresetTemplate(clips.id());
    Archive::ObjectIterator<Scene> scenes;
    while (scenes.next()) {
        if (isStaticScene(scenes.get()))
            addScenePresetTemplate(scenes.id());
    }
    assignProjectIds();
}

void TovikPresetLibrary::removeProjectTemplate(const QUuid& uuid)
{
    if (!PresetTemplates::isBuiltInTemplateUuid(uuid))
        removePresetTemplate(uuid);
}

void TovikPresetLibrary::removeProjectTemplates()
{
    Archive::ObjectIterator<MediaClip> clips;
    while (clips.next())
        removeProjectTemplate(clips.get()->resourceId());
    Archive::ObjectIterator<Scene> scenes;
    while (scenes.next()) {
        if (isStaticScene(scenes.get()))
            removeProjectTemplate(presetUuidFromNumber(scenes.id()));
    }
    // Entries whose clip or scene went without a change batch go too.
    std::vector<QUuid> leftovers;
    for (const Entry& entry : entries()) {
        if (!PresetTemplates::isBuiltInTemplateUuid(entry.uuid))
            leftovers.push_back(entry.uuid);
    }
    for (const QUuid& uuid : leftovers)
        removePresetTemplate(uuid);
    clearPresetTemplateIds();
}

void TovikPresetLibrary::onMediaClipsChanged(const Archive::ArrayChangeSignal& change)
{
    if (!change.changes)
        return;
    std::vector<Archive::ObjectId> added;
    std::vector<std::pair<Archive::ConstObjectPtr<MediaClip>, Archive::ConstObjectPtr<MediaClip>>>
        changed;
    bool membershipChanged = false;
    for (const Archive::ArrayObjectChange& item : *change.changes) {
        const Archive::ConstObjectPtr<MediaClip> before(item.oldVersion);
        const Archive::ConstObjectPtr<MediaClip> after(item.newVersion);
        // A clip given another resource is a new template under the new uuid.
        const bool replaced = before && after && before->resourceId() != after->resourceId();
        if (before && (!after || replaced)) {
            removeProjectTemplate(before->resourceId());
            membershipChanged = true;
        }
        if (after && (!before || replaced)) {
            added.push_back(item.objectId);
            membershipChanged = true;
        }
        if (before && after && !replaced)
            changed.emplace_back(before, after);
    }
    for (const Archive::ObjectId clipId : added)
        addMediaPresetTemplate(clipId);
    if (membershipChanged)
        assignProjectIds();
    for (const auto& pair : changed) {
        if (pair.first->getUserName() != pair.second->getUserName()) {
            emit presetDataChanged();
            break;
        }
    }
}

void TovikPresetLibrary::onScenesChanged(const Archive::ArrayChangeSignal& change)
{
    if (!change.changes)
        return;
    std::vector<Archive::ObjectId> added;
    bool membershipChanged = false;
    bool shownDataChanged = false;
    for (const Archive::ArrayObjectChange& item : *change.changes) {
        const Archive::ConstObjectPtr<Scene> before(item.oldVersion);
        const Archive::ConstObjectPtr<Scene> after(item.newVersion);
        // A scene that stops or starts being Static leaves or joins the templates.
        if (isStaticScene(before) && !isStaticScene(after)) {
            removeProjectTemplate(presetUuidFromNumber(item.objectId));
            membershipChanged = true;
        }
        if (isStaticScene(after) && !isStaticScene(before)) {
            added.push_back(item.objectId);
            membershipChanged = true;
        }
        if (before && after &&
            (before->getUserName() != after->getUserName() ||
             before->userObjectId().number() != after->userObjectId().number()))
            shownDataChanged = true;
    }
    for (const Archive::ObjectId sceneId : added)
        addScenePresetTemplate(sceneId);
    if (membershipChanged)
        assignProjectIds();
    if (shownDataChanged)
        emit presetDataChanged();
}
