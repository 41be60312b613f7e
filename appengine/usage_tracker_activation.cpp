// The rebuild at project activation: every usage record is created when missing and filled from
// the project's committed objects, array by array in a fixed order, by the same registrations
// that the project operations make one object at a time. It runs inside the activation step's
// transaction, commits nothing and catches nothing: a failure leaves the transaction to roll
// back every record change.
//
// Numbers and ids come from project files. A number at or above its pool's size and an id at or
// above its set's size are ignored by the pools and sets themselves; nothing is sized from a
// stored number.
#include "appengine/usage_tracker_access.h"

#include "model/adjustment.h"
#include "model/composition.h"
#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/dali_scene.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/function.h"
#include "model/group.h"
#include "model/integrations/integration_binding.h"
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_control.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_page_switcher.h"
#include "model/io_m_instance.h"
#include "model/io_module.h"
#include "model/kinet_power_supply.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/object_folder.h"
#include "model/pixel_matrix.h"
#include "model/pixture_container.h"
#include "model/pixture_group.h"
#include "model/programming/custom_preset.h"
#include "model/programming/dmx_recording.h"
#include "model/programming/font_data.h"
#include "model/programming/playback_group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/project_properties.h"
#include "model/project_replication.h"
#include "model/remote_device.h"
#include "model/space.h"
#include "model/station.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/trigger_script.h"
#include "model/universe.h"

#include "scheduling/scheduling_event.h"

#include "archive/object_iterator.h"

#include <algorithm>
#include <limits>

using namespace UsageAccess;

namespace {

// Every committed object of T's array in ascending id order (objects of other classes in the
// array are skipped).
template <class T, class F> void forEachActivatedObject(F&& visit)
{
    Archive::ObjectIterator<T> objects;
    while (objects.next())
        visit(*objects.get());
}

// One more than the highest number, 1 when there is none; the highest possible number keeps
// the counter there rather than wrapping to 0.
std::uint32_t counterAfter(std::uint32_t highest, bool any)
{
    if (!any)
        return 1;
    return highest == std::numeric_limits<std::uint32_t>::max() ? highest : highest + 1;
}

// The next-number counter over the user numbers that `numberOf` reads of every T.
template <class T, class N> std::uint32_t activationCounter(N&& numberOf)
{
    std::uint32_t highest = 0;
    bool any = false;
    forEachActivatedObject<T>([&](const T& object) {
        highest = std::max(highest, std::uint32_t(numberOf(object)));
        any = true;
    });
    return counterAfter(highest, any);
}

template <class T, class F> void countFeatureForEach(int feature, F&& counts)
{
    forEachActivatedObject<T>([&](const T& object) {
        if (counts(object))
            UsageTracker::addGuiFeatureUsage(feature);
    });
}

template <class T> void countFeatureForEvery(int feature)
{
    countFeatureForEach<T>(feature, [](const T&) { return true; });
}

// The pool of a parent in a per-parent pool map, made with 100000 numbers when new.
FreeUserNumbers& activationParentPool(FreeUserNumbersByParent& pools, std::uint32_t parentId)
{
    auto found = pools.find(parentId);
    if (found == pools.end())
        found = pools.emplace(parentId, FreeUserNumbers(usageNumberPoolSize)).first;
    return found->second;
}

// Steps 2 and 3: the project properties' features and the project's own background elements.
void rebuildProjectPropertyUsage()
{
    const Archive::ConstObjectPtr<ProjectProperties> properties =
        Archive::findObject<ProjectProperties>(0);
    if (!properties)
        return;
    if (properties->timelineAudio())
        UsageTracker::addGuiFeatureUsage(32);
    if (!properties->remoteSiteLinkText().isEmpty())
        UsageTracker::addGuiFeatureUsage(37);
    for (std::uint32_t elementId : properties->layoutTemplate().backgroundElementIds)
        UsageTracker::setBackgroundElementOwner(elementId, 0, 0);
}

// Step 4: function ids 32 ... 63 free, less those of the project's functions.
void rebuildFunctionUsage()
{
    const Archive::ObjectPtr<FunctionUsage> record = edit<FunctionUsage>();
    if (!record)
        return;
    bitvector& free = record->freeFunctionIds;
    free.set();
    for (std::size_t id = 0; id < 32 && id < free.size(); ++id)
        free.reset(id);
    forEachActivatedObject<Function>(
        [&](const Function& function) { assignBit(free, function.id, false); });
}

// Step 7: the layout counter, each layout's space, and the background elements of layouts
// (an element the project names keeps the project as its owner).
void rebuildLayoutUsage()
{
    const std::uint32_t next =
        activationCounter<Layout>([](const Layout& layout) { return layout.userId().number(); });
    if (const Archive::ObjectPtr<LayoutUsage> record = edit<LayoutUsage>())
        record->nextLayoutNumber = next;
    forEachActivatedObject<Layout>([](const Layout& layout) {
        UsageTracker::addLayoutSpace(layout);
        for (std::uint32_t elementId : layout.getBackgroundElementIds())
            UsageTracker::setBackgroundElementOwner(elementId, 23, layout.id);
    });
}

// Steps 8 to 10: fixture models, fixtures (numbers from a reset pool), instances.
void rebuildFixtureUsage()
{
    forEachActivatedObject<FixtureModel>(
        [](const FixtureModel& model) { UsageTracker::addFixtureModel(model); });
    if (const Archive::ObjectPtr<FixtureUsage> record = edit<FixtureUsage>())
        record->userNumbers.reset();
    forEachActivatedObject<Fixture>(
        [](const Fixture& fixture) { UsageTracker::addFixture(fixture); });
    forEachActivatedObject<FixtureInstance>(
        [](const FixtureInstance& instance) { UsageTracker::addFixtureInstance(instance); });
}

// Step 12, for one group.
void registerActivatedGroup(const Group& group)
{
    if (group.kind() == Group::FixtureModel) {
        if (const FixtureModelKey* key = group.getFixtureModelKey())
            UsageTracker::setModelGroup(*key, group.id);
        return;
    }
    const std::uint32_t number = group.userId().number();
    if (number != 0) {
        if (const Archive::ObjectPtr<GroupUsage> record = edit<GroupUsage>())
            record->userNumbers.markUsed(number, true);
    }
    if (group.kind() == Group::Ordinary) {
        for (const FixOrGroupKey& member : group.members()) {
            if (member.kind() == FixOrGroupKey::Group)
                UsageTracker::addReference(5, member.id(), 5, group.id);
        }
    }
    if (group.kind() == Group::Space && group.getPixelMatrixId() != Archive::INVALID_OBJECT)
        UsageTracker::setPixelMatrixOwner(group.getPixelMatrixId(), SamplerOwner{5, group.id});
}

void rebuildGroupUsage()
{
    if (const Archive::ObjectPtr<GroupUsage> record = edit<GroupUsage>())
        record->userNumbers.reset();
    forEachActivatedObject<Group>(registerActivatedGroup);
}

// Step 13: power supplies by number (the first holder keeps one) and by address.
void rebuildKinetPowerSupplyUsage()
{
    if (const Archive::ObjectPtr<KinetPowerSupplyUsage> record = edit<KinetPowerSupplyUsage>())
        record->userNumbers.reset();
    forEachActivatedObject<KinetPowerSupply>([](const KinetPowerSupply& supply) {
        if (supply.number() != 0) {
            if (const Archive::ObjectPtr<KinetPowerSupplyUsage> record =
                    edit<KinetPowerSupplyUsage>()) {
                record->suppliesByNumber.emplace(supply.number(), supply.id);
                record->userNumbers.markUsed(supply.number(), true);
            }
        }
        UsageTracker::setKinetPowerSupplyAddress(supply.ipAddress(), supply.id, true);
    });
}

// Step 15: the pixel-matrix counter and one use of feature 39 per matrix.
void rebuildPixelMatrixUsage()
{
    const std::uint32_t next = activationCounter<PixelMatrix>(
        [](const PixelMatrix& matrix) { return matrix.userId().number(); });
    if (const Archive::ObjectPtr<PixelMatrixUsage> record = edit<PixelMatrixUsage>())
        record->nextNumber = next;
    countFeatureForEvery<PixelMatrix>(39);
}

// Steps 17 and 18: compositions and adjustments, numbered within their parent.
void rebuildCompositionUsage()
{
    if (const Archive::ObjectPtr<CompositionUsage> record = edit<CompositionUsage>())
        record->numberPools.clear();
    forEachActivatedObject<Composition>([](const Composition& composition) {
        if (const Archive::ObjectPtr<CompositionUsage> record = edit<CompositionUsage>()) {
            const std::uint32_t parentId = composition.controllerId();
            if (composition.userId().number() != 0)
                activationParentPool(record->numberPools, parentId)
                    .markUsed(composition.userId().number(), true);
            record->childrenByParent[parentId].insert(composition.id);
        }
        for (std::uint8_t index = 0; index < 8; ++index) {
            if (composition.containsTarget(index))
                UsageTracker::countContentTargetGuiFeatures(index, true);
        }
    });
}

void rebuildAdjustmentUsage()
{
    if (const Archive::ObjectPtr<AdjustmentUsage> record = edit<AdjustmentUsage>())
        record->numberPools.clear();
    forEachActivatedObject<Adjustment>([](const Adjustment& adjustment) {
        const Archive::ObjectPtr<AdjustmentUsage> record = edit<AdjustmentUsage>();
        if (!record)
            return;
        if (adjustment.userId.number() != 0)
            activationParentPool(record->numberPools, adjustment.ownerId)
                .markUsed(adjustment.userId.number(), true);
        record->childrenByParent[adjustment.ownerId].insert(adjustment.id);
    });
}

// Step 19.
void rebuildMediaClipUsage()
{
    const std::uint32_t next =
        activationCounter<MediaClip>([](const MediaClip& clip) { return clip.userId().number(); });
    if (const Archive::ObjectPtr<MediaClipUsage> record = edit<MediaClipUsage>())
        record->nextNumber = next;
}

// Step 20: numbers, the playback group each scene plays in, feature 6.
void rebuildStaticSceneUsage()
{
    if (const Archive::ObjectPtr<StaticSceneUsage> record = edit<StaticSceneUsage>())
        record->userNumbers.reset();
    forEachActivatedObject<StaticScene>([](const StaticScene& scene) {
        const std::uint32_t number = scene.userObjectId().number();
        if (number != 0) {
            if (const Archive::ObjectPtr<StaticSceneUsage> record = edit<StaticSceneUsage>())
                record->userNumbers.markUsed(number, true);
        }
        UsageTracker::addReference(54, scene.secondNumber(), 6, scene.id);
        UsageTracker::addGuiFeatureUsage(6);
    });
}

// Step 21: after the groups, so that a space owns a pixel matrix that a group names too.
void rebuildSpaceUsage()
{
    if (const Archive::ObjectPtr<SpaceUsage> record = edit<SpaceUsage>())
        record->userNumbers.reset();
    forEachActivatedObject<Space>([](const Space& space) {
        if (const Archive::ObjectPtr<SpaceUsage> record = edit<SpaceUsage>())
            record->userNumbers.markUsed(space.userId().number(), true);
        UsageTracker::addSpace(space);
    });
}

// Step 23.
void rebuildFontUsage()
{
    const std::uint32_t next =
        activationCounter<FontData>([](const FontData& font) { return font.identity().number(); });
    if (const Archive::ObjectPtr<FontUsage> record = edit<FontUsage>())
        record->nextFontNumber = next;
}

// Step 26: each folder's items of the four foldered kinds; a later (higher-id) folder wins.
void rebuildObjectFolderUsage()
{
    const Archive::ObjectPtr<ObjectFolderUsage> record = edit<ObjectFolderUsage>();
    if (!record)
        return;
    forEachActivatedObject<ObjectFolder>([&](const ObjectFolder& folder) {
        for (const Archive::ObjectTag& item : folder.items()) {
            std::map<std::uint32_t, std::uint32_t>* folders = nullptr;
            switch (item.arrayId) {
            case 6:
                folders = &record->staticSceneFolders;
                break;
            case 7:
                folders = &record->mediaClipFolders;
                break;
            case 10:
                folders = &record->customPresetFolders;
                break;
            case 55:
                folders = &record->dmxRecordingFolders;
                break;
            default:
                break;
            }
            if (folders)
                (*folders)[item.objectId] = folder.id;
        }
    });
}

// Steps 27 to 30.
void rebuildDeviceSideUsage()
{
    countFeatureForEach<ProjectReplication>(
        30, [](const ProjectReplication& replication) { return replication.id != 0; });
    forEachActivatedObject<Universe>(
        [](const Universe& universe) { UsageTracker::addUniverse(universe); });
    forEachActivatedObject<RemoteDevice>([](const RemoteDevice& device) {
        UsageTracker::addRemoteDevice(device);
        const std::uint8_t type = device.deviceType();
        if (type >= 116 && type <= 118 && device.ipAddress() != Archive::INVALID_OBJECT)
            UsageTracker::setInterfaceRemoteDevice(device.ipAddress(), device.id, true);
    });
    countFeatureForEvery<CustomPreset>(20);
}

// Step 33: the tag record starts over, then every set and its tags register.
void rebuildTagUsage()
{
    if (const Archive::ObjectPtr<TagUsage> record = edit<TagUsage>()) {
        record->tagSetNumbers.reset();
        record->tagNumbers.clear();
        record->tagSetOfTag.clear();
        record->taggedObjects.clear();
        record->stationsWithSkinTag.clear();
        record->dayOfWeekTags.fill(-1);
        record->eventsForTagLookup.clear();
    }
    forEachActivatedObject<TagSet>([](const TagSet& tagSet) {
        UsageTracker::addTagSet(tagSet);
        for (std::uint32_t tagId : tagSet.tagIds()) {
            const Archive::ConstObjectPtr<Tag> tag = Archive::findObject<Tag>(tagId);
            if (tag)
                UsageTracker::addTag(*tag, tagSet.id);
        }
    });
}

// Step 36: stations (number 0 included) with their number pairs.
void rebuildStationUsage()
{
    if (const Archive::ObjectPtr<StationUsage> record = edit<StationUsage>())
        record->userNumbers.reset();
    forEachActivatedObject<Station>([](const Station& station) {
        const std::uint32_t number = station.userObjectId().number();
        if (const Archive::ObjectPtr<StationUsage> record = edit<StationUsage>())
            record->userNumbers.markUsed(number, true);
        UsageTracker::registerNumberOwner(50, station.id, number);
        UsageTracker::addStation(station);
    });
}

// Steps 37 to 39.
void rebuildClosingUsage()
{
    countFeatureForEvery<IntegrationBinding>(46);
    if (const Archive::ObjectPtr<PlaybackGroupUsage> record = edit<PlaybackGroupUsage>())
        record->userNumbers.reset();
    forEachActivatedObject<PlaybackGroup>([](const PlaybackGroup& group) {
        if (const Archive::ObjectPtr<PlaybackGroupUsage> record = edit<PlaybackGroupUsage>())
            record->userNumbers.markUsed(group.getNumber(), true);
    });
    forEachActivatedObject<DmxRecording>([](const DmxRecording& recording) {
        UsageTracker::addDmxRecordingUuid(recording.identifier(), recording.id);
    });
}

// Step 24: IO modules (the last module with a uuid wins) with their instance pools, then the
// instances as users of their module, numbered in its pool without moving the hint.
void rebuildIoModuleUsage()
{
    forEachActivatedObject<IoModule>([](const IoModule& module) {
        UsageTracker::addGuiFeatureUsage(27);
        UsageTracker::setIoModuleUuid(module.id, module.package().uuid);
        if (const Archive::ObjectPtr<IoMInstanceUsage> record = edit<IoMInstanceUsage>())
            record->instanceNumbers.emplace(module.id,
                                            FreeUserNumbers(moduleInstanceNumberPoolSize));
    });
    forEachActivatedObject<IoMInstance>([](const IoMInstance& instance) {
        UsageTracker::addReference(40, instance.moduleId(), 41, instance.id);
        const Archive::ObjectPtr<IoMInstanceUsage> record = edit<IoMInstanceUsage>();
        if (!record)
            return;
        const auto pool = record->instanceNumbers.find(instance.moduleId());
        if (pool != record->instanceNumbers.end())
            pool->second.markUsed(instance.number(), false);
    });
}

// Step 31.
void rebuildTriggerScriptUsage()
{
    const std::uint32_t next = activationCounter<TriggerScript>(
        [](const TriggerScript& script) { return script.number(); });
    if (const Archive::ObjectPtr<TriggerScriptUsage> record = edit<TriggerScriptUsage>())
        record->nextNumber = next;
    countFeatureForEvery<TriggerScript>(19);
}

// Step 32, configurations: the counter, the objects of the numbered slots (a later
// configuration takes an object over) and one use of feature 8 each.
void rebuildInterfaceConfigurationUsage()
{
    const std::uint32_t next = activationCounter<InterfaceConfiguration>(
        [](const InterfaceConfiguration& configuration) { return configuration.number(); });
    const std::uint32_t nextFont =
        activationCounter<InterfaceFont>([](const InterfaceFont& font) { return font.number(); });
    if (const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>()) {
        record->nextInterfaceConfigurationNumber = next;
        record->nextInterfaceFontNumber = nextFont;
    }
    forEachActivatedObject<InterfaceConfiguration>([](const InterfaceConfiguration& configuration) {
        if (const Archive::ObjectPtr<InterfaceControlUsage> record =
                edit<InterfaceControlUsage>()) {
            for (int slot = 0; slot <= 3; ++slot) {
                const std::uint32_t objectId = configuration.getSlotObject(slot);
                if (objectId != Archive::INVALID_OBJECT)
                    record->slotObjectConfigurations[objectId] = configuration.id;
            }
        }
        UsageTracker::addGuiFeatureUsage(8);
    });
}

// Step 32, pages and page switchers: numbers within their configuration, the pages of each
// switcher they show, and the assignments and names of each page's controls.
void rebuildInterfacePageUsage()
{
    forEachActivatedObject<InterfacePage>([](const InterfacePage& page) {
        if (const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>())
            activationParentPool(record->pageNumbers, page.configurationId())
                .markUsed(page.number(), true);
        if (page.pageSwitcherId() != Archive::INVALID_OBJECT)
            UsageTracker::setLinkedPage(page.pageSwitcherId(), page.id, true);
        for (std::uint32_t controlId : page.controlIds()) {
            const Archive::ConstObjectPtr<InterfaceControl> control =
                Archive::findObject<InterfaceControl>(controlId);
            if (!control)
                continue;
            UsageTracker::addControlAssignments(page.configurationId(), *control);
            UsageTracker::addNamedControl(page.configurationId(), control->name(), controlId);
        }
    });
    forEachActivatedObject<InterfacePageSwitcher>([](const InterfacePageSwitcher& switcher) {
        if (const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>())
            activationParentPool(record->pageSwitcherNumbers, switcher.configurationId())
                .markUsed(switcher.number(), true);
    });
}

// Step 34: scene numbers (0 takes none), each scene's registration, and the timeline that a
// Dynamic or Timeline scene plays (the first scene keeps a timeline).
void rebuildSceneUsage()
{
    if (const Archive::ObjectPtr<SceneUsage> record = edit<SceneUsage>())
        record->userNumbers.reset();
    forEachActivatedObject<Scene>([](const Scene& scene) {
        const std::uint32_t number = scene.userObjectId().number();
        if (number != 0) {
            if (const Archive::ObjectPtr<SceneUsage> record = edit<SceneUsage>())
                record->userNumbers.markUsed(number, true);
            UsageTracker::registerNumberOwner(48, scene.id, number);
        }
        UsageTracker::addScene(scene);
        if (scene.type() == Scene::Dynamic || scene.type() == Scene::Timeline)
            UsageTracker::setSceneOfTimeline(scene.content(), scene.id);
    });
}

// Step 35: events that set a tag or recall a scene.
void rebuildSchedulingEventUsage()
{
    forEachActivatedObject<Tovik::SchedulingEvent>([](const Tovik::SchedulingEvent& event) {
        if (event.targetType() == Tovik::SchedulingEvent::tagTarget) {
            bitvector tags(800);
            assignBit(tags, event.targetId(), true);
            UsageTracker::addEventTagUsage(tags, event.id);
        } else if (event.targetType() == Tovik::SchedulingEvent::sceneTarget) {
            UsageTracker::addSceneEvent(event.id, event.targetId());
        }
    });
}

} // namespace

void UsageTracker::activateProject()
{
    ensureUsageRecords();
    rebuildProjectPropertyUsage();
    rebuildFunctionUsage();
    rebuildDaliInterfaceUsage();
    rebuildControllerUsage();
    rebuildLayoutUsage();
    rebuildFixtureUsage();
    forEachActivatedObject<PixtureContainer>(
        [](const PixtureContainer& container) { addPixtureContainer(container); });
    rebuildGroupUsage();
    rebuildKinetPowerSupplyUsage();
    countFeatureForEvery<DaliScene>(5);
    rebuildPixelMatrixUsage();
    forEachActivatedObject<PixtureGroup>([](const PixtureGroup& group) { addPixtureGroup(group); });
    rebuildCompositionUsage();
    rebuildAdjustmentUsage();
    rebuildMediaClipUsage();
    rebuildStaticSceneUsage();
    rebuildSpaceUsage();
    rebuildTimelineUsage();
    rebuildFontUsage();
    rebuildIoModuleUsage();
    rebuildTriggerUsage();
    rebuildObjectFolderUsage();
    rebuildDeviceSideUsage();
    rebuildTriggerScriptUsage();
    rebuildInterfaceConfigurationUsage();
    rebuildInterfacePageUsage();
    rebuildTagUsage();
    rebuildSceneUsage();
    rebuildSchedulingEventUsage();
    rebuildStationUsage();
    rebuildClosingUsage();
}

void UsageTracker::rebuildDaliInterfaceUsage()
{
    const std::uint32_t next = activationCounter<DaliInterface>(
        [](const DaliInterface& interface) { return interface.number(); });
    if (const Archive::ObjectPtr<DaliInterfaceUsage> record = edit<DaliInterfaceUsage>())
        record->nextDaliInterfaceNumber = next;
    countFeatureForEvery<DaliInterface>(5);
}
