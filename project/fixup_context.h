// What the steps of the project fix-ups share: their inputs (database, loaded archive version,
// legacy data, project folder, optional timeline change report, fixture library, services) and
// the working data that one step leaves for a later one. Made by fixupProject for one run.
#pragma once

#include "model/fix_or_group_key.h"
#include "model/programming/timeline_builder_operations.h"

#include "scheduling/free_user_numbers.h"
#include "zelkor_core/containers/bitvector.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <map>

class FixtureLibraryAccess;
class FixupServices;
class LegacyStreamedData;
class NewProjectOperations;

// Timeline id -> the change codes of that timeline.
using TimelineChangeReport = std::map<std::uint32_t, TimelineBuilder::Operations>;

struct FixupContext
{
    // Layout ids (typed array 23 holds at most 30 objects).
    static constexpr std::size_t layoutIdCount = 30;
    // Fixture ids (typed array 2 holds at most 2000 objects).
    static constexpr std::size_t fixtureIdCount = 2000;

    FixupContext(int dbId, quint16 archiveVersion, LegacyStreamedData& legacy,
                 const QString& projectFolder, TimelineChangeReport* timelineChanges,
                 const FixtureLibraryAccess& fixtureLibrary, FixupServices& services);

    int dbId;
    quint16 archiveVersion;
    LegacyStreamedData& legacy;
    const QString& projectFolder;
    // Filled by the timeline target step when given; null when the caller wants no report.
    TimelineChangeReport* timelineChanges;
    const FixtureLibraryAccess& fixtureLibrary;
    FixupServices& services;
    // The Off-scene and space-outline operations; fixupProject takes the installed ones.
    NewProjectOperations* newProjectOperations = nullptr;
    // The operations above; std::logic_error when none are installed.
    NewProjectOperations& operations() const;

    // Steps 2 and 3: the user numbers of KiNET power supplies (1 to 99999).
    FreeUserNumbers kinetNumbers = FreeUserNumbers(100000);
    // Step 1: the layouts that video controllers (kinds 4 and 5) use as their canvas; steps 4
    // and 35 leave them alone. Empty from version 300 on.
    bitvector videoControllerLayouts = bitvector(layoutIdCount);
    // Step 18: the fixtures whose DALI device type is not 255 (read by step 33).
    bitvector daliFixtures = bitvector(fixtureIdCount);
    // Step 18 (up to 299): fixture-model id -> fixture user number -> the fixture's DALI key
    // (kind 7, fixture id, DALI device type); step 31 makes one group per model from it.
    std::map<std::uint32_t, std::map<std::uint32_t, FixOrGroupKey>> modelFixtureKeys;
    // Step 46: trigger number -> trigger id (read by step 47).
    std::map<std::uint16_t, std::uint32_t> triggerIds;
    // GUI feature flags gathered by steps 40, 45, 46 and 47 and applied by step 48: A turns
    // feature 34 on, B feature 35.
    bool featureFlagA = false;
    bool featureFlagB = false;
};
