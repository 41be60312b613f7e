// Takes fixtures out of the project objects that must not keep fixtures gone from the plan:
// pixel matrices, static scenes, DALI scenes and space groups, keeping what it changed so that
// an undo puts everything back, and collecting the timeline points to rebuild. The fixture
// deletion embeds one; commands that take fixtures off the plan keep their own. It holds only
// ids and copied values, so it stays valid across commits. Runs inside the caller's edit
// transaction.
#pragma once

#include "operations/group_member_removal.h"
#include "operations/pixel_matrix_contents.h"

#include "model/dali_scene.h"
#include "model/programming/look.h"
#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>

namespace PendaxOperations {

class FixtureCleaner
{
public:
    // Pixel matrices, static scenes and DALI scenes.
    void removeFromScenesAndMatrices(const bitvector& fixtures,
                                     TimelineBuilder::OperationsMap& operations);
    // Space groups (group kind 3) only.
    void removeFromSpaceGroups(const bitvector& fixtures,
                               TimelineBuilder::OperationsMap& operations);
    void restoreScenesAndMatrices(TimelineBuilder::OperationsMap& operations);
    // The pixel-matrix step of restoreScenesAndMatrices alone.
    void restoreMatrices(TimelineBuilder::OperationsMap& operations);
    void restoreSpaceGroups(TimelineBuilder::OperationsMap& operations);
    void clear();

    bool operator==(const FixtureCleaner& other) const;

    // DALI scene id -> its whole level map before the change.
    std::map<std::uint32_t, DaliScene::Levels> savedDaliScenes;
    // Pixel matrix id -> the cells taken out of it.
    std::map<std::uint32_t, PixelMatrixCells> removedMatrixCells;
    // Static scene id -> its whole look before the change.
    std::map<std::uint32_t, Look> savedStaticSceneLooks;
    // Group id -> the members taken out, with their former positions.
    GroupMemberRemovals removedGroupMembers;
};

// Fixture id -> the effect order it had.
using SavedFixtureOrder = std::map<unsigned, int>;

// Takes every fixture of the set out of the effect order (-1) and answers the former values.
SavedFixtureOrder clearFixtureOrder(const bitvector& fixtures);
void restoreFixtureOrder(const SavedFixtureOrder& saved);

} // namespace PendaxOperations
