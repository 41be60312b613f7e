// Every step of the project fix-ups after loading, in the order fixupProject runs them. A step
// takes the run's shared context; fixupProject checks the version condition of its table row
// before calling it, and a step checks the inner version conditions of its own parts. Steps
// read objects as the open edit transaction sees them and let database errors pass.
#pragma once

#include <QtGlobal>

struct FixupContext;

// ---- Steps of the neighbouring passes ----
// Step 0: old layout backgrounds and media clips move into the resources folder (up to 61).
void fixupResourceKeys(FixupContext& context);
// Step 17: DALI device types (up to 379) and default DALI fixture properties (up to 737).
void fixupDaliFixtureDefaults(FixupContext& context);
// Step 25: every pixel matrix rebuilds its derived member tables.
void rebuildPixelMatrixTables(FixupContext& context);
// Step 34: pixture containers get the memory budget of their video controller (up to 71).
void fixupPixtureContainerBudgets(FixupContext& context);
// Step 44: timeline and frame-array repairs.
void fixupFrameArrays(FixupContext& context);

// ---- KiNET power supplies ----
// Step 2 (up to 33): the user numbers of all power supplies are marked used.
void markKinetPowerSupplyNumbers(FixupContext& context);
// Step 3 (up to 100): numbers for number-less supplies (up to 33), old type indexes converted.
void fixupKinetPowerSupplies(FixupContext& context);

// ---- Layouts and spaces ----
// Step 1 (up to 299): the layouts of video controllers.
void collectVideoControllerLayouts(FixupContext& context);
// Step 4 (up to 299): every other layout becomes a space; layout sizes times 10.
void convertLayoutsToSpaces(FixupContext& context);
// Step 5 (300 to 308): pixel matrices outside group 2 go with their samplers.
void removeUngroupedPixelMatrices(FixupContext& context);
// Step 6 (up to 356): every space gets an Off scene with a static scene.
void addSpaceOffScenes(FixupContext& context);
// Step 7 (up to 430): open space outlines are closed.
void closeSpaceOutlines(FixupContext& context);

// ---- Tag sets, schedule and scenes ----
// Step 8 (up to 367): astronomical end dates of scheduling events.
void fixupScheduleEndDates(FixupContext& context);
// Step 9: tag-set capacity check, conversions by type and schedule rebuild.
void fixupTagSets(FixupContext& context);
// Step 10 (up to 400): scenes lose the default tags of Emergency and RotaryDial tag sets.
void removeDefaultSceneTags(FixupContext& context);
// Step 11 (up to 504): option flags of the timelines of timeline scenes.
void fixupTimelineSceneOptions(FixupContext& context);
// Step 12 (up to 709): static scenes get preset keys in the preset-template state.
void fixupStaticScenePresetKeys(FixupContext& context);

// ---- Fixtures and fixture models ----
// Step 14, last part (up to 61): fixture models embedded in fixtures become FixtureModels.
void convertEmbeddedFixtureModels(FixupContext& context);
// Step 15 (up to 538): fixture-model element repairs.
void repairFixtureModelElements(FixupContext& context);
// Step 16 (up to 586): manufacturer names from the fixture library.
void refreshManufacturerNames(FixupContext& context);
// Step 18 (up to 500): the DALI fixture set; up to 299 also their keys per fixture model.
void collectDaliFixtures(FixupContext& context);
// Step 19 (up to 736): used fixtures whose quantity lies outside 1 to 2000 get 1.
void repairFixtureQuantities(FixupContext& context);
// Step 30 (up to 35): warning about fixture types changed during beta, colour functions added.
void warnChangedFixtureTypes(FixupContext& context);

// ---- Groups ----
// Step 20 (up to 730): space-bound pixel-matrix groups, model keys and members.
void fixupGroup(quint16 archiveVersion, int dbId);
void fixupGroups(FixupContext& context);
// Step 21 (up to 273): pixel matrices lose members of vanished fixtures and elements.
void removeStalePixelMatrixMembers(FixupContext& context);
// Step 31: group 3 removed (up to 299), "All %1" groups per fixture model from step 18.
void fixupModelGroups(FixupContext& context);
// Step 32, first part (up to 306): group 0 drops its member for a missing group 3.
void removeMissingGroupThreeMember(FixupContext& context);
// Step 39, first part (up to 149): DALI fixture keys of group members.
void rebuildGroupDaliKeys(FixupContext& context);

// ---- Controllers, stations and universes ----
// Step 13 (up to 655): touch stations and their remote devices.
void fixupTouchStationDevices(FixupContext& context);
// Step 14, first parts (up to 522): default playback groups, group 4 (up to 26), the IO-module
// manager view state (up to 140).
void fixupPlaybackGroupsAndObsoleteObjects(FixupContext& context);
// Step 22 (up to 392): DALI interfaces get universes; old DALI patch moved into them.
void addDaliInterfaceUniverses(FixupContext& context);
// Step 23 (up to 361): old universe patch entries re-added.
void restoreLegacyPatchEntries(FixupContext& context);
// Step 24: universe patch repair.
void repairUniversePatches(FixupContext& context);
// Step 49 (up to 271): controllers get their missing output universes.
void addControllerOutputUniverses(FixupContext& context);

// ---- Project, interfaces, triggers and features ----
// Step 26: the project controller id names an existing controller.
void repairProjectController(FixupContext& context);
// Step 27 (up to 464): project flag 0x20; up to 303 canvas size and grid times 10.
void fixupProjectFlagsAndCanvas(FixupContext& context);
// Step 28: a zero project word becomes 1.
void fixupProjectWord(FixupContext& context);
// Step 29 (up to 653): project flag 0x80 (up to 607) and a random project identifier.
void fixupProjectIdentifier(FixupContext& context);
// Step 36 (below 54, 60 to 62): touch-interface page switchers.
void fixupPageSwitchers(FixupContext& context);
// Step 37 (up to 58, and 62, 63): page actions from the legacy data.
void fixupPageActions(FixupContext& context);
// Step 38 (up to 84): composition actions; up to 127 interface fonts.
void fixupCompositionActionsAndFonts(FixupContext& context);
// Step 41 (up to 81): compositions for video controllers.
void addVideoControllerCompositions(FixupContext& context);
// Step 42 (up to 171): adjustments from the legacy data.
void convertLegacyAdjustments(FixupContext& context);
// Step 43: adjustments of the legacy adjustment set rebuild their masks.
void rebuildAdjustmentMasks(FixupContext& context);
// Step 45 (up to 199): compositions with layers 2 to 7 raise feature flag B.
void collectCompositionLayerFlag(FixupContext& context);
// Step 46 (up to 532): the trigger number table; up to 153 owner repairs.
void fixupTriggers(FixupContext& context);
// Step 47: trigger actions repaired by type.
void repairTriggerActions(FixupContext& context);
// Step 48: GUI feature defaults by version.
void applyGuiFeatureDefaults(FixupContext& context);

// ---- View states, looks and timelines ----
// Step 32, second part (up to 261): static-scene looks rebuilt.
void rebuildStaticSceneLooks(FixupContext& context);
// Step 33 (up to 501): DALI values of static scenes from the legacy data.
void restoreStaticSceneDaliValues(FixupContext& context);
// Step 35: view states.
void fixupViewStates(FixupContext& context);
// Step 39, second part (up to 149): DALI fixture keys of static-scene and cue looks.
void rebuildLookDaliKeys(FixupContext& context);
// Step 40: timeline element targets.
void fixupTimelineTargets(FixupContext& context);
