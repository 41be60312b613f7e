#include "project/project_fixups.h"

#include "project/fixup_context.h"
#include "project/fixup_services.h"
#include "project/fixup_steps.h"
#include "project/pendax_project_resource_manager.h"
#include "project/upgrade_passes.h"

#include "model/interface/interface_theme.h"
#include "model/legacy_streamed_data.h"
#include "model/pixel_matrix.h"
#include "model/trigger_action_data.h"

#include "archive/const_object_ptr.h"

#include <array>

namespace {

struct FixupStep
{
    // Whether the step runs for a project of the archive version.
    bool (*runs)(quint16 version);
    void (*run)(FixupContext& context);
};

template <quint16 limit> bool fixupUpTo(quint16 version)
{
    return version <= limit;
}

bool fixupAlways(quint16)
{
    return true;
}

bool pixelMatrixGroupVersions(quint16 version)
{
    return version >= 300 && version <= 308;
}

bool pageSwitcherVersions(quint16 version)
{
    return version < 54 || (version >= 60 && version <= 62);
}

// Every version whose actions park a page or a composition converts them: 62 and 63 park pages
// too, 84 compositions.
bool pageIdVersions(quint16 version)
{
    return version <= 58 || TriggerActionData::storesPageObject(version);
}

bool compositionIdVersions(quint16 version)
{
    return version <= 83 || TriggerActionData::storesCompositionObject(version);
}

// Step 14: the playback groups and obsolete objects, then the models embedded in fixtures.
void fixupPlaybackGroupsAndModels(FixupContext& context)
{
    fixupPlaybackGroupsAndObsoleteObjects(context);
    if (context.archiveVersion <= 61)
        convertEmbeddedFixtureModels(context);
}

// Step 32: the member of a missing group 3, then the looks of static scenes.
void fixupGroupThreeAndStaticLooks(FixupContext& context)
{
    removeMissingGroupThreeMember(context);
    if (context.archiveVersion <= 261)
        rebuildStaticSceneLooks(context);
}

// Step 39: DALI fixture keys of group members, then of looks.
void rebuildDaliKeys(FixupContext& context)
{
    rebuildGroupDaliKeys(context);
    rebuildLookDaliKeys(context);
}

// The steps in the order they run; the position is the step number.
const std::array<FixupStep, fixupStepCount>& fixupSteps()
{
    static const std::array<FixupStep, fixupStepCount> steps = {{
        {fixupAlways, fixupResourceKeys},                         // 0
        {fixupUpTo<299>, collectVideoControllerLayouts},          // 1
        {fixupUpTo<33>, markKinetPowerSupplyNumbers},             // 2
        {fixupUpTo<100>, fixupKinetPowerSupplies},                // 3
        {fixupUpTo<299>, convertLayoutsToSpaces},                 // 4
        {pixelMatrixGroupVersions, removeUngroupedPixelMatrices}, // 5
        {fixupUpTo<356>, addSpaceOffScenes},                      // 6
        {fixupUpTo<430>, closeSpaceOutlines},                     // 7
        {fixupUpTo<367>, fixupScheduleEndDates},                  // 8
        {fixupAlways, fixupTagSets},                              // 9
        {fixupUpTo<400>, removeDefaultSceneTags},                 // 10
        {fixupUpTo<504>, fixupTimelineSceneOptions},              // 11
        {fixupUpTo<709>, fixupStaticScenePresetKeys},             // 12
        {fixupUpTo<655>, fixupTouchStationDevices},               // 13
        {fixupUpTo<522>, fixupPlaybackGroupsAndModels},           // 14
        {fixupUpTo<538>, repairFixtureModelElements},             // 15
        {fixupUpTo<586>, refreshManufacturerNames},               // 16
        {fixupAlways, fixupDaliFixtureDefaults},                  // 17
        {fixupUpTo<500>, collectDaliFixtures},                    // 18
        {fixupUpTo<736>, repairFixtureQuantities},                // 19
        {fixupUpTo<730>, fixupGroups},                            // 20
        {fixupUpTo<273>, removeStalePixelMatrixMembers},          // 21
        {fixupUpTo<392>, addDaliInterfaceUniverses},              // 22
        {fixupUpTo<361>, restoreLegacyPatchEntries},              // 23
        {fixupAlways, repairUniversePatches},                     // 24
        {fixupAlways, rebuildPixelMatrixTables},                  // 25
        {fixupAlways, repairProjectController},                   // 26
        {fixupUpTo<464>, fixupProjectFlagsAndCanvas},             // 27
        {fixupAlways, fixupProjectWord},                          // 28
        {fixupUpTo<653>, fixupProjectIdentifier},                 // 29
        {fixupUpTo<35>, warnChangedFixtureTypes},                 // 30
        {fixupUpTo<299>, fixupModelGroups},                       // 31
        {fixupUpTo<306>, fixupGroupThreeAndStaticLooks},          // 32
        {fixupUpTo<501>, restoreStaticSceneDaliValues},           // 33
        {fixupAlways, fixupPixtureContainerBudgets},              // 34
        {fixupAlways, fixupViewStates},                           // 35
        {pageSwitcherVersions, fixupPageSwitchers},               // 36
        {pageIdVersions, fixupPageActions},                       // 37
        {compositionIdVersions, fixupCompositionActionsAndFonts}, // 38
        {fixupUpTo<149>, rebuildDaliKeys},                        // 39
        {fixupAlways, fixupTimelineTargets},                      // 40
        {fixupUpTo<81>, addVideoControllerCompositions},          // 41
        {fixupUpTo<171>, convertLegacyAdjustments},               // 42
        {fixupAlways, rebuildAdjustmentMasks},                    // 43
        {fixupAlways, fixupFrameArrays},                          // 44
        {fixupUpTo<199>, collectCompositionLayerFlag},            // 45
        {fixupUpTo<532>, fixupTriggers},                          // 46
        {fixupAlways, repairTriggerActions},                      // 47
        {fixupAlways, applyGuiFeatureDefaults},                   // 48
        {fixupUpTo<271>, addControllerOutputUniverses},           // 49
    }};
    return steps;
}

} // namespace

bool fixupStepRuns(int step, quint16 archiveVersion)
{
    if (step < 0 || step >= fixupStepCount)
        return false;
    return fixupSteps()[std::size_t(step)].runs(archiveVersion);
}

void fixupProject(int dbId, quint16 archiveVersion, LegacyStreamedData& legacy,
                  const QString& projectFolder, TimelineChangeReport* timelineChanges,
                  const FixtureLibraryAccess& fixtureLibrary, FixupServices& services,
                  const FixupStepObserver& observer)
{
    FixupContext context(dbId, archiveVersion, legacy, projectFolder, timelineChanges,
                         fixtureLibrary, services);
    const auto& steps = fixupSteps();
    for (std::size_t step = 0; step < steps.size(); ++step) {
        if (!steps[step].runs(archiveVersion))
            continue;
        if (observer)
            observer(int(step));
        steps[step].run(context);
    }
    services.reportDroppedLegacyData(droppedLegacyData(dbId, legacy));
}

QStringList droppedLegacyData(int dbId, const LegacyStreamedData& legacy)
{
    QStringList items;
    for (const auto& entry : legacy.themeImages) {
        const LegacyThemeImages& images = entry.second;
        int count = 0;
        for (const SharedImageData* image : {&images.image1, &images.image2})
            count += image->data && !image->data->bytes.isEmpty() ? 1 : 0;
        for (const auto& table : images.tables)
            for (const auto& indexed : table)
                count += indexed.second.data && !indexed.second.data->bytes.isEmpty() ? 1 : 0;
        if (count == 0)
            continue;
        const auto theme = Archive::ConstObjectPtr<InterfaceTheme>::findCurrent(entry.first, dbId);
        const QString name = theme ? theme->name() : QString::number(entry.first);
        items << (count == 1
                      ? FixupServices::tr("The image of the interface theme \"%1\"").arg(name)
                      : FixupServices::tr("The %1 images of the interface theme \"%2\"")
                            .arg(count)
                            .arg(name));
    }
    return items;
}

void fixupResourceKeys(FixupContext& context)
{
    PendaxProjectResourceManager().upgradeLegacyResources(context.projectFolder, context.dbId,
                                                          context.archiveVersion, context.legacy);
}

void fixupDaliFixtureDefaults(FixupContext& context)
{
    upgradeDaliFixtures(context.archiveVersion, context.dbId, context.legacy);
}

void rebuildPixelMatrixTables(FixupContext& context)
{
    rebuildAllPixelMatrices(context.dbId, PixelMatrix::ElementFilter());
}

void fixupPixtureContainerBudgets(FixupContext& context)
{
    upgradePixtureContainers(context.archiveVersion, context.dbId, context.legacy);
}

void fixupFrameArrays(FixupContext& context)
{
    upgradeFrameArrays(context.archiveVersion, context.dbId);
}
