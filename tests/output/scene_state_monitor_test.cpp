// The scene state monitor: the edited scene while editing, the engine's space states while the
// project is simulated, resets on mode changes, ids of 500 and more ignored, removed scenes.
#include "output/scene_state_monitor.h"

#include "support/kind_table_database.h"

#include "components/lx_engine/playback/space_states_change_event.h"

#include "model/space.h"

#include "archive/object_access.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using S = PlaybackAPI::SceneState;
using Emitted = std::vector<std::pair<Archive::ObjectId, int>>;

class SceneStateMonitorTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        QObject::connect(&monitor, &SceneStateMonitor::sceneStateChanged,
                         [this](Archive::ObjectId id, S state) {
                             emitted.emplace_back(id, static_cast<int>(state));
                         });
    }
    void addSpaces(std::initializer_list<Archive::ObjectId> ids)
    {
        edit([&] {
            for (Archive::ObjectId id : ids) {
                Archive::ObjectId added = id;
                Archive::addObject(getArrayIdForType<Space>(), added,
                                   Archive::ObjectPtr<Space>::create());
            }
        });
    }
    Emitted take() { return std::exchange(emitted, {}); }

    std::map<std::int32_t, SpaceState> spaces;
    SceneStateMonitor monitor{[this](std::int32_t id) {
        const auto found = spaces.find(id);
        return found == spaces.end() ? SpaceState() : found->second;
    }};
    Emitted emitted;
};

SpaceState playing(std::int32_t scene, bool ownOverride = false, bool held = false)
{
    SpaceState state;
    state.sceneId = scene;
    state.overridden = ownOverride ? 1 : 0;
    state.heldByAncestor = held ? 1 : 0;
    return state;
}

TEST_F(SceneStateMonitorTest, EditedSceneIsShown)
{
    monitor.onCurrentSceneChanged(12);
    EXPECT_TRUE(take().empty());
    monitor.setMode(SceneStateMonitor::SceneEditing);
    monitor.onCurrentSceneChanged(12);
    EXPECT_EQ(take(), (Emitted{{12, 1}}));
    monitor.onCurrentSceneChanged(14);
    EXPECT_EQ(take(), (Emitted{{12, 0}, {14, 1}}));
    monitor.onCurrentSceneChanged(700);
    EXPECT_EQ(take(), (Emitted{{14, 0}}));
    monitor.setMode(SceneStateMonitor::Idle);
    monitor.onCurrentSceneChanged(3);
    EXPECT_TRUE(take().empty());
}

TEST_F(SceneStateMonitorTest, SimulationShowsWhatTheSpacesPlay)
{
    addSpaces({0, 1, 2, 3, 4, 5});
    spaces[0] = playing(7, false, true);
    spaces[1] = playing(8, true);
    spaces[2] = playing(9, true, true);
    spaces[3] = playing(10);
    spaces[4] = playing(500);
    spaces[5] = playing(-1);
    // A space the project does not hold is not asked.
    spaces[6] = playing(11);
    monitor.setMode(SceneStateMonitor::ProjectSimulation);
    EXPECT_EQ(take(), (Emitted{{7, 3}, {8, 2}, {9, 3}, {10, 1}}));
}

TEST_F(SceneStateMonitorTest, SpaceEventsOnlyWhileSimulating)
{
    const PlaybackAPI::SpaceStatesChangeEvent event(
        {0, 1}, {{0, 4, S::Active}, {1, 499, S::Modified}, {1, 500, S::Active}, {0, 4, S::Active}});
    monitor.onSpaceStatesChange(event);
    EXPECT_TRUE(take().empty());
    monitor.setMode(SceneStateMonitor::ProjectSimulation);
    monitor.onSpaceStatesChange(event);
    EXPECT_EQ(take(), (Emitted{{4, 1}, {499, 2}}));
    EXPECT_EQ(monitor.state(499), S::Modified);
    EXPECT_EQ(monitor.state(500), S::Inactive);
}

TEST_F(SceneStateMonitorTest, ModeChangeResetsInAscendingIdOrder)
{
    monitor.setMode(SceneStateMonitor::ProjectSimulation);
    monitor.onSpaceStatesChange(PlaybackAPI::SpaceStatesChangeEvent(
        {}, {{0, 30, S::Overridden}, {0, 2, S::Active}, {0, 17, S::Modified}}));
    take();
    monitor.setMode(SceneStateMonitor::ProjectSimulation);
    EXPECT_TRUE(take().empty());
    monitor.setMode(SceneStateMonitor::Idle);
    EXPECT_EQ(take(), (Emitted{{2, 0}, {17, 0}, {30, 0}}));
    monitor.setMode(7);
    EXPECT_EQ(monitor.mode(), SceneStateMonitor::Idle);
}

TEST_F(SceneStateMonitorTest, RemovedScenesGoBackToNotShown)
{
    monitor.setMode(SceneStateMonitor::SceneEditing);
    monitor.onCurrentSceneChanged(5);
    take();
    monitor.onScenesRemoved({5, 6, 900});
    EXPECT_EQ(take(), (Emitted{{5, 0}}));
}

} // namespace
