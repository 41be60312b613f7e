// Leaving "Arrange" for the scene editor ends patch highlighting and keeps live output.
#include "recording_mode_state_host.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/live_output_manager_link.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "output/live_output_manager.h"
#include "output/live_output_node_access.h"
#include "output/live_output_node_watch.h"
#include "output/output_live.h"
#include "output/patch_highlight_source.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

class SilentNodeAccess : public LiveOutputNodeAccess
{
public:
    void sendLiveFrame(const NodeKey&, const LiveOutputFrame&) override {}
    void stopLiveOutput(const NodeKey&) override {}
    bool sendDaliCommand(const NodeKey&, std::array<std::uint8_t, 2>, std::uint8_t,
                         const Dali::BackwardsMessage&, std::uint8_t) override
    {
        return false;
    }
    void addPendingRequest(const NodeKey&, std::uint16_t, int, std::uint8_t, int, std::uint8_t,
                           const QByteArray&, std::uint8_t) override
    {
    }
    void removePendingRequests(const NodeKey&, std::uint16_t, int) override {}
};

class FixedNodeWatch : public LiveOutputNodeWatch
{
public:
    void setWatchedKey(const NodeKey&) override {}
    bool isLocal() const override { return false; }
    bool isUsable() const override { return false; }
    bool hasBothStatusFlags() const override { return false; }
    QUuid projectUuid() const override { return {}; }
    bool isAuthenticated() const override { return false; }
};

class NoPatchSource : public PatchHighlightSource
{
public:
    std::int32_t currentUniverse() const override { return -1; }
    std::vector<int> selectedRows() const override { return {}; }
    bool rowChannels(int, RowChannels&) const override { return false; }
};

TEST(LiveOutputManagerLinkTest, LeavingArrangeEndsHighlighting)
{
    RecordingModeStateHost host;
    TovikStateMachine machine(host);
    SilentNodeAccess nodes;
    FixedNodeWatch watch;
    NoPatchSource patch;
    QObject receiver;
    LiveOutputManager manager(nodes, &receiver, watch, patch);
    manager.setHelperCheck([](LiveOutputManager::Mode) { return true; });
    LiveOutputManagerLink::connect(manager, machine);
    machine.start();
    flushQueuedCalls(&machine);
    machine.openProject();
    flushQueuedCalls(&machine);

    manager.highlightAction()->setChecked(true);
    ASSERT_EQ(manager.mode(), LiveOutputManager::PatchHighlight);
    machine.postEvent(new ActivateSceneEditorEvent);
    flushQueuedCalls(&machine);
    EXPECT_EQ(manager.mode(), LiveOutputManager::Off);
    EXPECT_FALSE(manager.highlightAction()->isChecked());

    machine.postEvent(new DeactivateSceneEditorEvent);
    flushQueuedCalls(&machine);
    manager.liveOutputAction()->setChecked(true);
    machine.postEvent(new ActivateSceneEditorEvent);
    flushQueuedCalls(&machine);
    EXPECT_EQ(manager.mode(), LiveOutputManager::LiveOutput);
    manager.liveOutputAction()->setChecked(false);
    OutputLive::setReceiver(nullptr);
}

} // namespace
