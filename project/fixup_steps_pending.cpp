// Steps of the other half of the fix-ups, empty until that half lands.
#include "project/fixup_context.h"
#include "project/fixup_steps.h"

void fixupScheduleEndDates(FixupContext&) {}
void fixupTagSets(FixupContext&) {}
void removeDefaultSceneTags(FixupContext&) {}
void fixupTimelineSceneOptions(FixupContext&) {}
void fixupStaticScenePresetKeys(FixupContext&) {}
void fixupTouchStationDevices(FixupContext&) {}
void fixupPlaybackGroupsAndObsoleteObjects(FixupContext&) {}
void addDaliInterfaceUniverses(FixupContext&) {}
void restoreLegacyPatchEntries(FixupContext&) {}
void repairUniversePatches(FixupContext&) {}
void addControllerOutputUniverses(FixupContext&) {}
void repairProjectController(FixupContext&) {}
void fixupProjectFlagsAndCanvas(FixupContext&) {}
void fixupProjectWord(FixupContext&) {}
void fixupProjectIdentifier(FixupContext&) {}
void fixupPageSwitchers(FixupContext&) {}
void fixupPageActions(FixupContext&) {}
void fixupCompositionActionsAndFonts(FixupContext&) {}
void addVideoControllerCompositions(FixupContext&) {}
void convertLegacyAdjustments(FixupContext&) {}
void rebuildAdjustmentMasks(FixupContext&) {}
void collectCompositionLayerFlag(FixupContext&) {}
void fixupTriggers(FixupContext&) {}
void repairTriggerActions(FixupContext&) {}
void applyGuiFeatureDefaults(FixupContext&) {}
void rebuildStaticSceneLooks(FixupContext&) {}
void restoreStaticSceneDaliValues(FixupContext&) {}
void fixupViewStates(FixupContext&) {}
void rebuildLookDaliKeys(FixupContext&) {}
void fixupTimelineTargets(FixupContext&) {}
