#include "project/new_project_defaults.h"

#include "project/flavour_definition.h"
#include "project/pendax_project_resource_manager.h"

#include "model/audio_buses.h"
#include "model/brisol_config_data.h"
#include "model/custom_properties.h"
#include "model/dali_project_properties.h"
#include "model/dali_scene_directory.h"
#include "model/direct_connect_addresses.h"
#include "model/ethernet_sources.h"
#include "model/fix_or_group_key.h"
#include "model/fixture_tool_tip_options_state.h"
#include "model/group.h"
#include "model/gui_features.h"
#include "model/integrations/integration_property_library.h"
#include "model/io_m_type_tracker.h"
#include "model/object_folder.h"
#include "model/onboarding_state.h"
#include "model/plan_item_mask_state.h"
#include "model/programming/browser_state.h"
#include "model/programming/colour_data_state.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/dali_view_state.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/export_wizard_state.h"
#include "model/programming/fx_table.h"
#include "model/programming/interface_manager_state.h"
#include "model/programming/layout_manager_state.h"
#include "model/programming/patch_view_state.h"
#include "model/programming/pixel_matrix_view_state.h"
#include "model/programming/playback_group.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/report_widget_state.h"
#include "model/programming/schedule_view_state.h"
#include "model/programming/text_slot_values.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_view_state.h"
#include "model/programming/trigger_view_state.h"
#include "model/project_cloud_connection.h"
#include "model/project_properties.h"
#include "model/project_provenance.h"
#include "model/project_replication.h"
#include "model/rdm_project_properties.h"
#include "model/simple_ethernet_api_settings.h"
#include "model/timecode_buses.h"
#include "model/trigger_directory.h"
#include "model/web_interface_properties.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/object_iterator.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QChar>
#include <QColor>
#include <QObject>
#include <QString>

void addDefaultPlaybackGroups(int dbId)
{
    for (std::uint32_t number = 1; number <= 8; ++number) {
        auto group = Archive::ObjectPtr<PlaybackGroup>::create();
        group->setNumber(number);
        group->setUserName(QString(QChar(char16_t(64 + number))));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<PlaybackGroup>(), id, group, dbId);
    }
}

std::vector<std::uint32_t> defaultPaletteColours()
{
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 12; ++i)
        colours.push_back(QColor::fromHsvF(i / 12.0, 1.0, 1.0, 1.0).rgba());
    colours.push_back(0xFFFFFFFFu);
    return colours;
}

void writeDefaultColourList(int dbId)
{
    if (auto palette =
            Archive::ObjectPtr<ColourDataState>::edit(ColourDataState::singletonId, dbId))
        palette->setPaletteColours(defaultPaletteColours());
}

namespace {

constexpr Archive::ArrayId miscArray = 0;
constexpr Archive::ArrayId transientArray = 37;
constexpr Archive::ArrayId viewStateArray = 35;

// Whether the committed object at (array, id) is a T.
template <class T>
bool hasCommittedDefault(Archive::ArrayId arrayId, Archive::ObjectId id, int dbId)
{
    const auto object = Archive::findObject(arrayId, id, dbId);
    return dynamic_cast<const T*>(object.get()) != nullptr;
}

// Adds a default-constructed T under exactly that id unless a committed T is there; the add
// raises archive_exception when the id is taken by an object of another class.
template <class T>
bool ensureDefaultObject(Archive::ArrayId arrayId, Archive::ObjectId id, int dbId)
{
    if (hasCommittedDefault<T>(arrayId, id, dbId))
        return false;
    Archive::ObjectId slot = id;
    Archive::addObject(arrayId, slot, Archive::ObjectPtr<T>::create(), dbId);
    return true;
}

Archive::ObjectPtr<Group> makeBuiltInGroup(const QString& name)
{
    auto group = Archive::ObjectPtr<Group>::create(Group::BuiltIn);
    group->setUserName(name);
    return group;
}

// Groups 5/0 "All Groups", 5/1 "All Fixtures" (joining group 0 when made) and 5/2.
void ensureBuiltInGroups(int dbId)
{
    const Archive::ArrayId groups = getArrayIdForType<Group>();
    if (!hasCommittedDefault<Group>(groups, 0, dbId)) {
        Archive::ObjectId id = 0;
        Archive::addObject(groups, id, makeBuiltInGroup(QObject::tr("All Groups")), dbId);
    }
    if (!hasCommittedDefault<Group>(groups, 1, dbId)) {
        Archive::ObjectId id = 1;
        Archive::addObject(groups, id, makeBuiltInGroup(QObject::tr("All Fixtures")), dbId);
        if (auto allGroups = Archive::ObjectPtr<Group>::edit(0, dbId))
            allGroups->insertMember(FixOrGroupKey::group(1), -1);
    }
    if (!hasCommittedDefault<Group>(groups, 2, dbId)) {
        Archive::ObjectId id = 2;
        Archive::addObject(groups, id, makeBuiltInGroup(QObject::tr("All Pixel Matrices")), dbId);
    }
}

void ensureViewStates(int dbId)
{
    ensureDefaultObject<ColourDataState>(viewStateArray, 0, dbId);
    ensureDefaultObject<BrowserState>(viewStateArray, 1, dbId);
    ensureDefaultObject<LayoutManagerState>(viewStateArray, 2, dbId);
    ensureDefaultObject<InterfaceManagerState>(viewStateArray, 3, dbId);
    ensureDefaultObject<ReportWidgetState>(viewStateArray, 4, dbId);
    ensureDefaultObject<ExportWizardState>(viewStateArray, 5, dbId);
    ensureDefaultObject<PixelMatrixViewState>(viewStateArray, 6, dbId);
    ensureDefaultObject<DaliViewState>(viewStateArray, 7, dbId);
    ensureDefaultObject<ScheduleViewState>(viewStateArray, 12, dbId);
    ensureDefaultObject<TimelineViewState>(viewStateArray, 8, dbId);
    ensureDefaultObject<TriggerViewState>(viewStateArray, 9, dbId);
    ensureDefaultObject<PatchViewState>(viewStateArray, 11, dbId);
    ensureDefaultObject<OnboardingState>(viewStateArray, 13, dbId);
    ensureDefaultObject<PlanItemMaskState>(viewStateArray, 14, dbId);
    ensureDefaultObject<FixtureToolTipOptionsState>(viewStateArray, 15, dbId);
}

// One default cue list for every timeline that has none under its own id.
void ensureTimelineCuelists(int dbId)
{
    const Archive::ArrayId cuelists = getArrayIdForType<Cuelist>();
    std::vector<Archive::ObjectId> timelineIds;
    Archive::ObjectIterator<Timeline> timelines(dbId);
    while (timelines.next())
        timelineIds.push_back(timelines.id());
    for (const Archive::ObjectId id : timelineIds)
        ensureDefaultObject<Cuelist>(cuelists, id, dbId);
}

} // namespace

void ensureProjectDefaults(int dbId, const FlavourDefinition& flavour,
                           const std::function<std::uint32_t()>& randomSeed)
{
    bool addedFeatures = false;
    if (!hasCommittedDefault<GuiFeatures>(miscArray, GuiFeatures::singletonId, dbId)) {
        auto features = Archive::ObjectPtr<GuiFeatures>::create();
        flavour.applyGuiFeatureDefaults(*features);
        Archive::ObjectId id = GuiFeatures::singletonId;
        Archive::addObject(miscArray, id, features, dbId);
        addedFeatures = true;
    }

    if (!hasCommittedDefault<ProjectProperties>(miscArray, ProjectProperties::singletonId, dbId)) {
        auto properties = Archive::ObjectPtr<ProjectProperties>::create();
        properties->setScrambleSeed(randomSeed ? randomSeed()
                                               : ProjectProperties::drawScrambleSeed());
        Archive::ObjectId id = ProjectProperties::singletonId;
        Archive::addObject(miscArray, id, properties, dbId);
    }

    ensureDefaultObject<TimecodeBuses>(miscArray, 3, dbId);
    ensureDefaultObject<AudioBuses>(miscArray, 4, dbId);
    ensureDefaultObject<EthernetSources>(miscArray, 5, dbId);
    ensureDefaultObject<WebInterfaceProperties>(miscArray, 6, dbId);
    ensureDefaultObject<Archive::ArchiveDirectory<Trigger, 16u>>(miscArray, triggerDirectoryId,
                                                                 dbId);
    ensureDefaultObject<Archive::ArchiveDirectory<DaliScene, 13u>>(miscArray,
                                                                   DaliSceneTable::tableId, dbId);
    ensureDefaultObject<DaliProjectProperties>(miscArray, 9, dbId);
    ensureDefaultObject<CustomProperties>(miscArray, 10, dbId);
    ensureDefaultObject<TextSlotValues>(miscArray, 11, dbId);
    ensureDefaultObject<DirectConnectAddresses>(miscArray, 13, dbId);
    ensureDefaultObject<ProjectProvenance>(miscArray, 15, dbId);
    ensureDefaultObject<BrisolConfigData>(miscArray, 17, dbId);
    ensureDefaultObject<PresetTemplateState>(miscArray, 18, dbId);
    ensureDefaultObject<RdmProjectProperties>(miscArray, 21, dbId);
    ensureDefaultObject<PendaxProjectResourceManager>(transientArray, 27, dbId);

    if (!hasCommittedDefault<IoMTypeTracker>(miscArray, IoMTypeTracker::singletonId, dbId)) {
        auto tracker = Archive::ObjectPtr<IoMTypeTracker>::create();
        tracker->initialise(IoMTypeTracker::projectIdCount, IoMTypeTracker::projectIdCount,
                            IoMTypeTracker::projectIdCount);
        Archive::ObjectId id = IoMTypeTracker::singletonId;
        Archive::addObject(miscArray, id, tracker, dbId);
    }

    // The second look at the features sees this transaction's own pending object.
    if (!addedFeatures) {
        const auto current = Archive::findCurrentObject(miscArray, GuiFeatures::singletonId, dbId);
        if (!dynamic_cast<const GuiFeatures*>(current.get())) {
            Archive::ObjectId id = GuiFeatures::singletonId;
            Archive::addObject(miscArray, id, Archive::ObjectPtr<GuiFeatures>::create(), dbId);
        }
    }

    const Archive::ArrayId replications = getArrayIdForType<ProjectReplication>();
    if (!hasCommittedDefault<ProjectReplication>(replications, 0, dbId)) {
        auto replication = Archive::ObjectPtr<ProjectReplication>::create();
        replication->setUuid(Archive::Database::uuid(dbId));
        Archive::ObjectId id = 0;
        Archive::addObject(replications, id, replication, dbId);
    }

    ensureBuiltInGroups(dbId);

    const Archive::ArrayId folders = getArrayIdForType<ObjectFolder>();
    for (Archive::ObjectId id = 0; id <= 3; ++id)
        ensureDefaultObject<ObjectFolder>(folders, id, dbId);

    ensureViewStates(dbId);
    ensureTimelineCuelists(dbId);

    CrossfadePath::ensureDefaults(dbId);
    FxTable::ensureDefaults(dbId);
    DimmerCurve::ensureDefaults(dbId);

    ensureDefaultObject<IntegrationPropertyLibrary>(transientArray,
                                                    IntegrationPropertyLibrary::fixedId, dbId);
    ensureDefaultObject<ProjectCloudConnection>(transientArray, ProjectCloudConnection::fixedId,
                                                dbId);
    ensureDefaultObject<SimpleEthernetApiSettings>(miscArray,
                                                   SimpleEthernetApiSettings::singletonId, dbId);
}
